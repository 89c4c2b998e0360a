// Depth only: colour writes are off; masked materials cut their holes.
#include "Material.glsl"
#include "VertexFactory.glsl"
#include "MeshPassCommon.glsl"

uniform float OpacityMaskClipValue;
out vec4 OutColor;

void Main()
{
#if MATERIALBLENDING_MASKED
    if (GetMaterialOpacityMask(GetMeshPixelParameters()) < OpacityMaskClipValue)
        discard;
#endif
    OutColor = vec4(0.0);
}
