// The interpolants every mesh pass hands from its vertex shader to its pixel
// shader, and the material's pixel parameters made from them.
#ifndef MESH_PASS_COMMON_GLSL
#define MESH_PASS_COMMON_GLSL

#if VERTEXSHADER
#define MESH_INTERPOLANT out
#else
#define MESH_INTERPOLANT in
#endif
MESH_INTERPOLANT vec3 WorldPosition;
MESH_INTERPOLANT vec3 WorldNormal;
MESH_INTERPOLANT vec4 InterpolatedColor;
MESH_INTERPOLANT vec2 TexCoord;
MESH_INTERPOLANT vec4 ClipPosition;

#if PIXELSHADER
uniform vec3 CameraPosition;

FMaterialPixelParameters GetMeshPixelParameters()
{
    FMaterialPixelParameters P = MakeDefaultMaterialPixelParameters();
    for (int I = 0; I < NUM_MATERIAL_TEXCOORDS; ++I)
        P.TexCoords[I] = TexCoord;
    P.VertexColor = InterpolatedColor;
    P.ScreenPosition = ClipPosition;
    P.CameraVector = SafeNormalize(CameraPosition - WorldPosition);
    // A tangent frame around the interpolated normal (meshes carry no tangents).
    vec3 N = SafeNormalize(WorldNormal);
    vec3 T = normalize(cross(abs(N.z) < 0.999 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0), N));
    P.TangentCameraVector = vec3(dot(P.CameraVector, T), dot(P.CameraVector, cross(N, T)), dot(P.CameraVector, N));
    return P;
}

vec3 GetMeshNormal()
{
    vec3 N = normalize(WorldNormal);
#if MATERIAL_TWOSIDED
    if (!gl_FrontFacing)
        N = -N;
#endif
    return N;
}
#endif

#endif
