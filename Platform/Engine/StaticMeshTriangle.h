// The raw triangles a static mesh LOD is built from, as its importers make
// them, and the normals an importer brings for them.
#pragma once

#include "Platform/Core/Math.h"

inline constexpr int32 MaxStaticMeshTexCoords = 8;

struct FStaticMeshTriangle
{
    FVector Vertices[3];
    FVector2D UVs[3][MaxStaticMeshTexCoords];
    FColor Colors[3] = {FColor(255, 255, 255, 255), FColor(255, 255, 255, 255), FColor(255, 255, 255, 255)};
    int32 MaterialIndex = 0;
    uint32 SmoothingMask = 0;
    int32 NumUVs = 0; // channels of UVs that hold data
};

// The corner normals of one raw triangle, as the file gave them.
struct FStaticMeshImportedNormal
{
    uint16 TriangleIndex = 0; // into the LOD's raw triangles
    FVector Normals[3];
};
