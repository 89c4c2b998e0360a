// Beam and trail vertices: positions already in world space, with a
// texture coordinate pair and a colour.
#if VERTEXSHADER
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 OldPosition;
layout(location = 2) in vec3 Size;
layout(location = 7) in vec2 TexCoord0;
layout(location = 5) in float Rotation;
layout(location = 8) in vec4 TrailColor;
uniform mat4 LocalToWorld;
vec4 VertexFactoryGetWorldPosition() { return LocalToWorld * vec4(Position, 1.0); }
vec3 VertexFactoryGetWorldNormal() { return SafeNormalize(cross(OldPosition, Size)); }
vec4 VertexFactoryGetColor() { return TrailColor; }
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
#endif
