// Static meshes: rigid triangle lists in LODs, a material per section; the
// component draws one LOD, chosen or forced.
#pragma once

#include "Platform/Engine/PrimitiveComponent.h"

#include <functional>
#include <memory>

struct FStaticMeshVertex
{
    FVector Position = FVector(0, 0, 0);
    FVector TangentZ = FVector(0, 0, 1);
    float U = 0.0f, V = 0.0f;
};

// Triangles [FirstIndex / 3, + NumTriangles) drawn with one material.
struct FStaticMeshSection
{
    uint32 FirstIndex = 0;
    uint32 NumTriangles = 0;
    uint16 MaterialIndex = 0;
};

struct FStaticMeshLODModel
{
    TArray<FStaticMeshVertex> Vertices;
    TArray<uint32> Indices;
    TArray<FStaticMeshSection> Sections;
};

// Every index below NumVertices; false with the first that is not.
bool ValidateMeshIndices(const TArray<uint32>& Indices, size_t NumVertices, int32 LODIndex,
                         FString& OutError);

class UStaticMesh : public UObject
{
    DECLARE_CLASS(UStaticMesh, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void Serialize(FArchive& Ar) override;
    // Indices inside the vertices, sections inside the indices; false with
    // the reason otherwise.
    bool Validate(FString& OutError) const;

    TArray<FStaticMeshLODModel> LODModels;
    TArray<FName> MaterialNames; // per material index, as imported
    float BoundsRadius = 100.0f;
    // The distance LOD choice: LODs share the range LODMaxRange x
    // LODDistanceRatio evenly.
    float LODDistanceRatio = 1.0f;
    float LODMaxRange = 2000.0f;
};

// Per-LOD data of a component: vertex colours painted over the mesh's
// (shared: the entry drops its reference, the colours go with the last).
struct FStaticMeshComponentLODInfo
{
    std::shared_ptr<const TArray<FColor>> OverrideVertexColors;
};

class UStaticMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UStaticMeshComponent, UPrimitiveComponent, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    // The LOD drawn: ForcedLodModel - 1 when forced (clamped), else 0.
    int32 GetLODIndex() const;
    // The LOD for a view Distance away (view origin to bounds origin):
    // forced as above, else distance x NumLODs / (F x range x ratio)
    // truncated, F the model LOD factor; 0 when range or ratio is 0.
    int32 ChooseLOD(float Distance) const;

    UStaticMesh* StaticMesh = nullptr;
    int32 ForcedLodModel = 0; // 0 automatic, N: LOD N - 1
    TArray<FStaticMeshComponentLODInfo> LODData;

protected:
    // The game's check of the LOD data first (GetStaticMeshHooks().Attach).
    void OnAttach(FSceneInterface* InScene) override;
};

// Where the game changes the static mesh component: Attach runs first in
// its attach (nothing when empty).
struct FStaticMeshHooks
{
    std::function<void(UStaticMeshComponent& Component)> Attach;
};
FStaticMeshHooks& GetStaticMeshHooks();
