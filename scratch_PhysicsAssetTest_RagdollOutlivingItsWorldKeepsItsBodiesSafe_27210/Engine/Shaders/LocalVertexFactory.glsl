// Static meshes: position, normal, colour and one texture coordinate,
// placed by LocalToWorld.
#if VERTEXSHADER
layout(location = 0) in vec4 Position;
layout(location = 1) in vec3 TangentZ;
layout(location = 4) in vec4 VertexColor;
layout(location = 7) in vec2 TexCoord0;
uniform mat4 LocalToWorld;
vec4 VertexFactoryGetWorldPosition() { return LocalToWorld * Position; }
vec3 VertexFactoryGetWorldNormal() { return normalize((LocalToWorld * vec4(TangentZ, 0.0)).xyz); }
vec4 VertexFactoryGetColor() { return VertexColor; }
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
#endif
