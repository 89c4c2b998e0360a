// Static meshes: rigid triangle lists in LODs, a material per section; the
// component draws one LOD, chosen or forced.
#pragma once

#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/StaticMeshTriangle.h"

#include <functional>
#include <memory>

struct FStaticMeshVertex
{
    FVector Position = FVector(0, 0, 0);
    FVector TangentZ = FVector(0, 0, 1); // the normal
    float U = 0.0f, V = 0.0f;            // UV channel 0
    FVector TangentX = FVector(1, 0, 0);
    FVector TangentY = FVector(0, 1, 0);
    FColor Color = FColor(255, 255, 255, 255);
    // Channels 1 to the LOD's NumTexCoords - 1.
    FVector2D ExtraUVs[MaxStaticMeshTexCoords - 1];

    FVector2D GetUV(int32 Channel) const { return Channel == 0 ? FVector2D(U, V) : ExtraUVs[Channel - 1]; }
    void SetUV(int32 Channel, const FVector2D& UV);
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
    int32 NumTexCoords = 1; // UV channels of the vertices, 1 to MaxStaticMeshTexCoords
    // What the build makes the above from (empty for a LOD made as it is).
    TArray<FStaticMeshTriangle> RawTriangles;
    TArray<FStaticMeshImportedNormal> ImportedNormals;
};

// How the build decides that a neighbour's tangents join a corner's.
enum class ETangentCalculationMethod : uint8
{
    UE3 = 0,    // same handedness and the same UVs
    QUOR_0 = 1, // faces not opposed and UVs a whole number apart (tiling seams)
};

// The build's options word: bits 24-31 `CalculationMethod`, bits 16-23
// `ReferenceUVChannel` (its low 8 bits), bit 0 `bDiscardUVChannel`. Options
// 0: channel 0, the "UE3" rule, no channel discarded.
uint32 MakeStaticMeshBuildOptions(ETangentCalculationMethod CalculationMethod, int32 ReferenceUVChannel,
                                  bool bDiscardUVChannel);

// Builds the vertices, indices and sections of LOD from its raw triangles:
// a tangent basis per triangle from the reference UV channel, the bases
// smoothed over the triangles that share a corner's position and a smoothing
// group, the imported normals in place of the smoothed ones, then equal
// corners welded into one vertex and the triangles drawn in sections by
// material. The raw triangles are left as they are. An imported normal that
// names no triangle drops every imported normal of the LOD and adds the
// message "<MeshName>:invalid vertex normal" to OutMessages.
void BuildStaticMeshLOD(FStaticMeshLODModel& LOD, uint32 Options, const FString& MeshName,
                        TArray<FString>& OutMessages);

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
    // Builds every LOD that has raw triangles (BuildStaticMeshLOD), and the
    // bounds from LOD 0 when it was built. The messages are logged as
    // warnings and added to OutMessages when given.
    void Build(uint32 Options, TArray<FString>* OutMessages = nullptr);
    // BoundsRadius: the farthest vertex of LOD 0 from the origin.
    void UpdateBounds();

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
