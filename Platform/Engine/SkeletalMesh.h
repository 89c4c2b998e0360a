// Skeletal meshes: a reference skeleton, sockets on its bones, LOD
// settings and the skinned vertices of each LOD in sections of at most
// MaxBonesPerSection bones.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Render/VertexFactory.h"

#include <unordered_map>

// A bone's local transform: rotation, then uniform scale, then translation.
struct FBoneAtom
{
    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector(0, 0, 0);
    float Scale = 1.0f;

    static const FBoneAtom Identity;
    FMatrix ToMatrix() const;
    // The weighted sum of A (1 - Alpha) and B (Alpha); rotations take the
    // shorter arc and are normalised.
    static FBoneAtom Blend(const FBoneAtom& A, const FBoneAtom& B, float Alpha);
    bool Equals(const FBoneAtom& B, float Tolerance = KINDA_SMALL_NUMBER) const;
};

struct FMeshBone
{
    FName Name;
    int32 ParentIndex = 0; // the root is its own parent (index 0)
    FQuat Orientation = FQuat::Identity;
    FVector Position = FVector(0, 0, 0);
};

// Display settings of one LOD: shown while the screen size is above
// DisplayFactor, switching with a band of LODHysteresis.
struct FSkeletalMeshLODInfo
{
    DECLARE_STRUCT(FSkeletalMeshLODInfo)
    static void StaticRegisterProperties(UScriptStruct*);
    float DisplayFactor = 0.0f;
    float LODHysteresis = 0.0f;
};

// A vertex bound to up to four bones of its section's bone map.
struct FSoftSkinVertex
{
    FVector Position = FVector(0, 0, 0);
    FVector TangentZ = FVector(0, 0, 1);
    float U = 0.0f, V = 0.0f;
    uint8 InfluenceBones[4] = {0, 0, 0, 0};     // into the section's BoneMap
    uint8 InfluenceWeights[4] = {255, 0, 0, 0}; // sum 255
};

// Vertices that share a bone map; triangles index the LOD's vertex list.
struct FSkelMeshSection
{
    TArray<uint16> BoneMap; // section bone -> skeleton bone
    uint32 BaseVertexIndex = 0;
    uint32 NumVertices = 0;
    uint32 BaseIndex = 0;
    uint32 NumTriangles = 0;
    uint16 MaterialIndex = 0;
};

struct FStaticLODModel
{
    TArray<FSkelMeshSection> Sections;
    TArray<FSoftSkinVertex> Vertices;
    TArray<uint32> Indices;
};

// A named place on a bone, relative to it.
class USkeletalMeshSocket : public UObject
{
    DECLARE_CLASS(USkeletalMeshSocket, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void Serialize(FArchive& Ar) override;
    // The socket relative to its bone.
    FMatrix GetLocalMatrix() const;

    FName SocketName;
    FName BoneName;
    FVector RelativeLocation = FVector(0, 0, 0);
    FRotator RelativeRotation;
    FVector RelativeScale = FVector(1, 1, 1);
};

class UMaterialInterface;

class USkeletalMesh : public UObject
{
    DECLARE_CLASS(USkeletalMesh, UObject, CLASS_None, Engine)
public:
    // Bones a section may use; the importer splits larger sections.
    static constexpr int32 MaxBonesPerSection =
        FGPUSkinVertexFactory::MaxBones < 75 ? int32(FGPUSkinVertexFactory::MaxBones) : 75;

    static void StaticRegisterProperties(UClass*);
    void Serialize(FArchive& Ar) override;
    void PostLoad() override;

    // The index of the bone of that name, INDEX_NONE when none.
    int32 MatchRefBone(FName BoneName) const;
    // The socket of that name, nullptr (with one warning per name) when none.
    USkeletalMeshSocket* FindSocket(FName SocketName) const;
    // Rebuilds the inverse reference matrices and the name lookup; after
    // changing RefSkeleton.
    void CalculateInvRefMatrices();
    // Checks the skeleton and the LOD models: parents before children,
    // sections inside the vertex and index lists, bone maps inside the
    // skeleton. False with the reason otherwise.
    bool Validate(FString& OutError) const;

    TArray<FMeshBone> RefSkeleton;
    TArray<FMatrix> RefBasesInvMatrix; // mesh space -> bone space of the reference pose
    TArray<USkeletalMeshSocket*> Sockets;
    TArray<UMaterialInterface*> Materials; // one per material slot
    TArray<FSkeletalMeshLODInfo> LODInfo;
    TArray<FStaticLODModel> LODModels;
    float BoundsRadius = 100.0f;
    TArray<FName> FootBoneNames; // the feet of footstep notifies, by foot number
    // The game's animation expression asset (UAnimExpressionAsset); the
    // components take it when they are attached.
    UObject* AnimExpressionAsset = nullptr;

    // Changes whenever the skeleton is rebuilt; never the same for two
    // skeletons (caches keyed by a mesh check it).
    uint32 GetSkeletonSerial() const { return SkeletonSerial; }

private:
    std::unordered_map<FName, int32, FNameHash> NameToIndex;
    uint32 SkeletonSerial = 0;
};

// One warning per (kind, name, owner) for a missing bone, socket or
// sequence; the caller then gives the neutral answer.
void WarnMissingAnimName(const TCHAR* Kind, FName Name, const UObject* Owner);
