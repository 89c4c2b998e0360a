// Sub-UV particle sprites: the sprite corner, with texture coordinates in
// the sub-image sheet; the corner's number places it on the quad.
#if VERTEXSHADER
#include "ParticleSpriteCommon.glsl"
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 OldPosition;
layout(location = 2) in vec3 Size;
layout(location = 7) in vec2 TexCoord0;
layout(location = 8) in vec2 InterpAndCorner;
layout(location = 9) in vec2 SubImageSize;
layout(location = 10) in vec2 TexCoord1;
layout(location = 5) in float Rotation;
layout(location = 4) in vec4 ParticleColor;

vec2 ParticleCorner()
{
    float N = InterpAndCorner.y;
    return vec2((N > 0.5 && N < 2.5) ? 1.0 : 0.0, N > 1.5 ? 1.0 : 0.0);
}

vec4 VertexFactoryGetWorldPosition()
{
    return LocalToWorld *
           vec4(Position + ParticleSpriteOffset(Position, OldPosition, Size, Rotation, ParticleCorner()), 1.0);
}
vec3 VertexFactoryGetWorldNormal() { return SafeNormalize(cross(SpriteUp, SpriteRight)); }
vec4 VertexFactoryGetColor() { return ParticleColor; }
// The first sub-image; the blend weight to the second is InterpAndCorner.x.
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
#endif
