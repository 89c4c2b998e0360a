// Skinned meshes: the local factory's inputs plus four bone indices and
// weights a vertex, blended from the bone matrices.
#if VERTEXSHADER
layout(location = 0) in vec4 Position;
layout(location = 1) in vec3 TangentZ;
layout(location = 4) in vec4 VertexColor;
layout(location = 5) in vec4 BlendWeights;
layout(location = 6) in vec4 BlendIndices;
layout(location = 7) in vec2 TexCoord0;
uniform mat4 LocalToWorld;
uniform mat4 BoneMatrices[64];
mat4 SkinMatrix()
{
    return BoneMatrices[int(BlendIndices.x)] * BlendWeights.x + BoneMatrices[int(BlendIndices.y)] * BlendWeights.y +
           BoneMatrices[int(BlendIndices.z)] * BlendWeights.z + BoneMatrices[int(BlendIndices.w)] * BlendWeights.w;
}
vec4 VertexFactoryGetWorldPosition() { return LocalToWorld * (SkinMatrix() * Position); }
vec3 VertexFactoryGetWorldNormal() { return normalize((LocalToWorld * (SkinMatrix() * vec4(TangentZ, 0.0))).xyz); }
vec4 VertexFactoryGetColor() { return VertexColor; }
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
#endif
