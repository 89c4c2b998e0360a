// The base pass with the material's desaturation: the engine's base pass for
// the same defines, its colour moved toward its luminance.
#define Main EngineBasePassMain
#include "BasePassPixelShader.glsl"
#undef Main
#include "VFXCommon.glsl"

uniform float VFXDesaturationPercent;
uniform vec4 VFXLuminanceFactors;

void Main()
{
    EngineBasePassMain();
    OutColor.rgb = VFXDesaturate(OutColor.rgb, VFXLuminanceFactors, VFXDesaturationPercent);
}
