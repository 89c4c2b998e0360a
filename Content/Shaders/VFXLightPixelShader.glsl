// The body of the game's light pixel shaders: the engine's light pixel
// shader under the same defines, then the colour effect of
// VFX_LIGHT_BGCOLOR (0 desaturation, 1 background colour) on its result.
#define Main EngineLightMain
#include "LightPixelShader.glsl"
#undef Main
#include "VFXLightCommon.glsl"

void Main()
{
    EngineLightMain();
    OutColor.rgb = VFXApplyLightColorEffect(OutColor.rgb);
}
