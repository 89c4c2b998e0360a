// The vertex shader of every mesh pass: the vertex factory gives the world
// position, normal, colour and texture coordinate.
#include "Common.glsl"
#include "VertexFactory.glsl"
#include "MeshPassCommon.glsl"

uniform mat4 ViewProjectionMatrix;
invariant gl_Position;

void Main()
{
    vec4 World = VertexFactoryGetWorldPosition();
    WorldPosition = World.xyz;
    WorldNormal = VertexFactoryGetWorldNormal();
    InterpolatedColor = VertexFactoryGetColor();
    TexCoord = VertexFactoryGetTexCoord();
    gl_Position = ViewProjectionMatrix * World;
    ClipPosition = gl_Position;
}
