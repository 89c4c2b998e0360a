// What the particle sprite factories share: the offset of a quad corner
// from the particle along the sprite's right and up axes (camera-facing,
// locked, or along the velocity), turned by the particle's rotation.
#ifndef PARTICLE_SPRITE_COMMON_GLSL
#define PARTICLE_SPRITE_COMMON_GLSL
uniform mat4 LocalToWorld;
uniform vec3 SpriteRight;
uniform vec3 SpriteUp;
uniform vec3 SpriteCameraPosition;
uniform float SpriteVelocityAligned;

vec3 ParticleSpriteOffset(vec3 Position, vec3 OldPosition, vec3 Size, float Rotation, vec2 Corner)
{
    vec3 Right = SpriteRight;
    vec3 Up = SpriteUp;
    if (SpriteVelocityAligned > 0.5)
    {
        Up = SafeNormalize(Position - OldPosition);
        Right = SafeNormalize(cross(Up, SpriteCameraPosition - Position));
    }
    float S = sin(Rotation);
    float C = cos(Rotation);
    vec3 R = Right * C + Up * S;
    vec3 U = Up * C - Right * S;
    return R * (Size.x * (Corner.x - 0.5)) + U * (Size.y * (0.5 - Corner.y));
}
#endif
