// The point light's pass with the game's desaturation: the engine's light
// pixel shader (same defines), then the colour effect on its result.
#define VFX_LIGHT_BGCOLOR 0
#define Main EngineLightMain
#include "LightPixelShader.glsl"
#undef Main
#include "VFXLightCommon.glsl"

void Main()
{
    EngineLightMain();
    OutColor.rgb = VFXApplyLightColorEffect(OutColor.rgb);
}
