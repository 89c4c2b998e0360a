// Particle sprites: each vertex is one corner of a particle's quad; the
// corner's texture coordinate places it on the quad.
#if VERTEXSHADER
#include "ParticleSpriteCommon.glsl"
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 OldPosition;
layout(location = 2) in vec3 Size;
layout(location = 7) in vec2 TexCoord0;
layout(location = 5) in float Rotation;
layout(location = 4) in vec4 ParticleColor;

vec4 VertexFactoryGetWorldPosition()
{
    return LocalToWorld * vec4(Position + ParticleSpriteOffset(Position, OldPosition, Size, Rotation, TexCoord0), 1.0);
}
vec3 VertexFactoryGetWorldNormal() { return SafeNormalize(cross(SpriteUp, SpriteRight)); }
vec4 VertexFactoryGetColor() { return ParticleColor; }
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
#endif
