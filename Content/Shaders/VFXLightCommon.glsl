// The colour effects of the game's light passes. With c the lit colour and
// L = dot(c, VFXLuminanceFactors.rgb): desaturation gives mix(c, L, D);
// background colour gives that times (1 - P), so the light passes and the
// base pass (which moves toward VFXBGColor by P) add up to the one-pass
// result and several lights never add the colour twice. D and P are
// clamped to 0..1; alpha is left as it is.
uniform float VFXDesaturationPercent;
uniform vec4 VFXLuminanceFactors;

vec3 VFXDesaturate(vec3 C)
{
    float L = dot(C, VFXLuminanceFactors.rgb);
    return mix(C, vec3(L), clamp(VFXDesaturationPercent, 0.0, 1.0));
}

#if VFX_LIGHT_BGCOLOR
uniform float VFXBGColorPercent;
uniform vec4 VFXBGColor;

vec3 VFXApplyLightColorEffect(vec3 C)
{
    return VFXDesaturate(C) * (1.0 - clamp(VFXBGColorPercent, 0.0, 1.0));
}
#else
vec3 VFXApplyLightColorEffect(vec3 C)
{
    return VFXDesaturate(C);
}
#endif
