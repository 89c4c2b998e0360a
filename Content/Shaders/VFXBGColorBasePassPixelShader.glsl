// The base pass under the screen's background colour: the engine's base pass
// for the same defines, desaturated, then moved toward the background colour.
#define Main EngineBasePassMain
#include "BasePassPixelShader.glsl"
#undef Main
#include "VFXCommon.glsl"

uniform float VFXDesaturationPercent;
uniform vec4 VFXLuminanceFactors;
uniform float VFXBGColorPercent;
uniform vec4 VFXBGColor;

void Main()
{
    EngineBasePassMain();
    OutColor.rgb =
        VFXApplyBGColor(OutColor.rgb, VFXLuminanceFactors, VFXDesaturationPercent, VFXBGColor, VFXBGColorPercent);
}
