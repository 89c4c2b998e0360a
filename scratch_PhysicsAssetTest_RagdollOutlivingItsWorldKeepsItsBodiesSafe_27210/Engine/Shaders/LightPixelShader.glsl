// One light's pass over lit opaque meshes, added to the scene colour:
// Lambert diffuse plus Phong specular, attenuated by radius and cone.
// LIGHT_TYPE: 0 directional, 1 point, 2 spot. STATIC_SHADOWING: 0 none,
// 1 shadow texture, 2 shadow vertex buffer (the vertex colour's alpha).
#include "Material.glsl"
#include "VertexFactory.glsl"
#include "MeshPassCommon.glsl"

uniform vec4 LightColor;
uniform vec3 LightPosition;
uniform vec3 LightDirection;
uniform vec4 LightAttenuation; // radius, falloff exponent, cos outer cone, 1 / (cos inner - cos outer)
uniform sampler2D ShadowTexture;
out vec4 OutColor;

void Main()
{
    FMaterialPixelParameters P = GetMeshPixelParameters();
    vec3 N = GetMeshNormal();
#if LIGHT_TYPE == 0
    vec3 L = -LightDirection;
    float Attenuation = 1.0;
#else
    vec3 ToLight = LightPosition - WorldPosition;
    float Distance = length(ToLight);
    vec3 L = ToLight / max(Distance, 1e-4);
    float Ratio = Distance / LightAttenuation.x;
    float Attenuation = pow(clamp(1.0 - Ratio * Ratio, 0.0, 1.0), LightAttenuation.y);
#if LIGHT_TYPE == 2
    float Cone = clamp((dot(-L, LightDirection) - LightAttenuation.z) * LightAttenuation.w, 0.0, 1.0);
    Attenuation *= Cone * Cone;
#endif
#endif
#if STATIC_SHADOWING == 1
    Attenuation *= texture(ShadowTexture, TexCoord).r;
#elif STATIC_SHADOWING == 2
    Attenuation *= InterpolatedColor.a;
#endif
    float NdotL = max(dot(N, L), 0.0);
    vec3 V = normalize(CameraPosition - WorldPosition);
    float Power = max(GetMaterialSpecularPower(P), 1.0);
    float Specular = NdotL > 0.0 ? pow(max(dot(reflect(-L, N), V), 0.0), Power) : 0.0;
    vec3 C = GetMaterialDiffuseColor(P) * NdotL + GetMaterialSpecularColor(P) * Specular;
    OutColor = vec4(C * LightColor.rgb * Attenuation, 0.0);
}
