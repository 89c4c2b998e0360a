// What every modulated-shadow pixel shader declares: the modulate colour,
// the screen-to-world transform and the light type's parameters
// (MODSHADOW_LIGHTTYPE_DIRECTIONAL, _POINT or _SPOT).
uniform vec4 ShadowModulateColor;
uniform mat4 ScreenToWorld;
#if defined(MODSHADOW_LIGHTTYPE_POINT) || defined(MODSHADOW_LIGHTTYPE_SPOT)
uniform vec3 LightPosition;
uniform float FalloffExponent;
#endif
#if defined(MODSHADOW_LIGHTTYPE_SPOT)
uniform vec3 SpotDirection;
uniform vec4 SpotAngles;
#endif
out vec4 OutColor;

// Lit where Shadow is 1, the modulate colour where it is 0.
vec4 ModShadowColor(float Shadow)
{
    return mix(ShadowModulateColor, vec4(1.0), Shadow);
}
