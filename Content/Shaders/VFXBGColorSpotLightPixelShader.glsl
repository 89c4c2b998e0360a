// The spot light pass with the game's background colour.
#define VFX_LIGHT_BGCOLOR 1
#include "VFXLightPixelShader.glsl"
