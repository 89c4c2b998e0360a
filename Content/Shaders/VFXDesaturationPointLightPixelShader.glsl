// The point light pass with the game's desaturation.
#define VFX_LIGHT_BGCOLOR 0
#include "VFXLightPixelShader.glsl"
