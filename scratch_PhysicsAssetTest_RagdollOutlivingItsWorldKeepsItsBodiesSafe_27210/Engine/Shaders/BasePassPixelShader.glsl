// The base pass: ambient and sky light, the light map (LIGHTMAP_POLICY) and
// the material's emission. Translucent materials draw with it alone.
#include "Material.glsl"
#include "VertexFactory.glsl"
#include "MeshPassCommon.glsl"

uniform vec4 AmbientColor;
uniform vec4 SkyColor;
uniform vec4 LightMapScale;
uniform sampler2D LightMapTexture;
uniform float OpacityMaskClipValue;
out vec4 OutColor;

void Main()
{
    FMaterialPixelParameters P = GetMeshPixelParameters();
#if MATERIALBLENDING_MASKED
    if (GetMaterialOpacityMask(P) < OpacityMaskClipValue)
        discard;
#endif
#if MATERIAL_LIGHTINGMODEL_UNLIT
    vec3 C = GetMaterialEmissiveColor(P);
#else
    vec3 N = GetMeshNormal();
    vec3 Light = AmbientColor.rgb + SkyColor.rgb * (0.5 + 0.5 * N.z);
#if LIGHTMAP_POLICY == 1 || LIGHTMAP_POLICY == 2
    Light += InterpolatedColor.rgb * LightMapScale.rgb;
#elif LIGHTMAP_POLICY == 3 || LIGHTMAP_POLICY == 4
    Light += texture(LightMapTexture, TexCoord).rgb * LightMapScale.rgb;
#endif
    vec3 C = GetMaterialDiffuseColor(P) * Light + GetMaterialEmissiveColor(P);
#endif
#if MATERIALBLENDING_TRANSLUCENT || MATERIALBLENDING_ADDITIVE || MATERIALBLENDING_MODULATE
    float Alpha = GetMaterialOpacity(P);
#else
    float Alpha = 1.0;
#endif
    OutColor = vec4(C, Alpha);
}
