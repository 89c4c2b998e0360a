// What the vertex set editor's tests share: the 12-vertex plate of
// Content/Effects/Meshes and a vertex set on it.
#pragma once

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/StaticMesh.h"

#include <gtest/gtest.h>

// The plate mesh (vertex i at column i % 4, row i / 4), rooted; null with a
// failure when it does not import.
inline UStaticMesh* LoadVertexPlate()
{
    FMeshImportOptions Options;
    Options.MeshName = TEXT("SM_VertexPlate");
    FMeshImportResult Result;
    FString Error;
    EXPECT_TRUE(
        ImportMeshFile(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Effects/Meshes/SM_VertexPlate.gltf"),
                       GetTransientPackage(), Options, Result, Error))
        << Error.ToUtf8();
    if (Result.StaticMesh)
        Result.StaticMesh->AddToRoot();
    return Result.StaticMesh;
}

// A rooted set on Mesh with the given {vertex, weight} entries.
inline UVFXVertexSet* MakeVertexSet(UStaticMesh* Mesh,
                                    std::initializer_list<std::pair<int32, int32>> Entries = {})
{
    auto* Set = ConstructObject<UVFXVertexSet>(GetTransientPackage(), FName(TEXT("PlateSet")));
    Set->AddToRoot();
    Set->Mesh = Mesh;
    for (const auto& [Vertex, Weight] : Entries)
    {
        FVFXVertexSetEntry Entry;
        Entry.VertexIndex = Vertex;
        Entry.Weight = Weight;
        Set->Entries.push_back(Entry);
        Set->TotalWeight += Weight;
    }
    return Set;
}
