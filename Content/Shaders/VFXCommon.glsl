// The effects' colour treatments and the material intrinsics their
// expressions compile to.
#ifndef VFX_COMMON_GLSL
#define VFX_COMMON_GLSL

// c moved toward its luminance (weights rgb of LuminanceFactors) by Percent,
// clamped to 0..1.
vec3 VFXDesaturate(vec3 C, vec4 LuminanceFactors, float Percent)
{
    float L = dot(C, LuminanceFactors.rgb);
    return mix(C, vec3(L), clamp(Percent, 0.0, 1.0));
}

// Desaturation, then the move toward the background colour.
vec3 VFXApplyBGColor(vec3 C, vec4 LuminanceFactors, float DesaturationPercent, vec4 BGColor, float BGPercent)
{
    return mix(VFXDesaturate(C, LuminanceFactors, DesaturationPercent), BGColor.rgb, clamp(BGPercent, 0.0, 1.0));
}

// The status rim: (status colour + fresnel colour x rim) x percent while the
// flag is set, else black. A zero normal stands for +Z.
vec3 GetVFXStatus(vec3 TangentCameraVector, float Flag, vec3 FresnelColor, float Exponent, vec3 Normal,
                  vec3 StatusColor, float ClampMin, float Percent)
{
    if (Flag == 0.0)
        return vec3(0.0);
    vec3 N = Normal == vec3(0.0) ? vec3(0.0, 0.0, 1.0) : Normal;
    float Rim = pow(max(1.0 - clamp(dot(N, TangentCameraVector), 0.0, 1.0), ClampMin), Exponent);
    return (StatusColor + FresnelColor * Rim) * Percent;
}

// The background-colour treatment of a material colour while the flag is set.
vec3 GetVFXBGColor(float Flag, vec3 AddColor, vec3 MulColor, vec3 InputColor)
{
    return Flag != 0.0 ? InputColor * MulColor + AddColor : InputColor;
}

#endif
