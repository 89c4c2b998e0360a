/*
 * Loading reads the bones and LOD models, checks every index that links them, and on failure drops
 * both lists. PostLoad then derives the inverse reference matrices and the name lookup, which are
 * not written by Serialize. Those steps build on each other: the matrices are composed in one
 * forward pass, which works only because validation puts each parent before its children. Bone
 * transforms are kept as rotation, translation and one uniform scale, and become matrices when
 * they are composed. Failed socket lookups are reported once per name and owner.
 */
#include "Platform/Engine/SkeletalMesh.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/StaticMesh.h"

#include <set>

IMPLEMENT_STRUCT(FSkeletalMeshLODInfo)
IMPLEMENT_CLASS(USkeletalMeshSocket)
IMPLEMENT_CLASS(USkeletalMesh)

const FBoneAtom FBoneAtom::Identity{};

FMatrix FBoneAtom::ToMatrix() const
{
    FMatrix M = Rotation.ToMatrix();
    // Scales the rotation part only, before the origin is set, so the translation is not scaled.
    for (int32 R = 0; R < 3; ++R)
        for (int32 C = 0; C < 3; ++C)
            M.M[R][C] *= Scale;
    M.SetOrigin(Translation);
    return M;
}

FBoneAtom FBoneAtom::Blend(const FBoneAtom& A, const FBoneAtom& B, float Alpha)
{
    // The ends return their input untouched, without the rounding of a blend and renormalization.
    if (Alpha <= 0.0f)
        return A;
    if (Alpha >= 1.0f)
        return B;
    FBoneAtom Out;
    // A quaternion and its negative are the same rotation. Flipping the sign of B when the dot
    // product is negative blends along the shorter way round; without it two nearly equal poses
    // could swing through a long turn.
    const float Sign = (A.Rotation | B.Rotation) < 0.0f ? -1.0f : 1.0f;
    Out.Rotation = A.Rotation * (1.0f - Alpha) + B.Rotation * (Alpha * Sign);
    // A weighted sum of two unit quaternions is shorter than 1, so it has to be normalized before
    // it is a rotation again.
    Out.Rotation.Normalize();
    Out.Translation = A.Translation * (1.0f - Alpha) + B.Translation * Alpha;
    Out.Scale = A.Scale * (1.0f - Alpha) + B.Scale * Alpha;
    return Out;
}

bool FBoneAtom::Equals(const FBoneAtom& B, float Tolerance) const
{
    const bool SameRotation =
        Rotation.Equals(B.Rotation, Tolerance) || Rotation.Equals(B.Rotation * -1.0f, Tolerance);
    return SameRotation && Translation.Equals(B.Translation, Tolerance) && Abs(Scale - B.Scale) <= Tolerance;
}

static FArchive& operator<<(FArchive& Ar, FMeshBone& B)
{
    // The same operator reads and writes, so the order of fields here and in the operators below
    // is the stored layout. Changing it makes saved meshes unreadable.
    return Ar << B.Name << B.ParentIndex << B.Orientation << B.Position;
}
static FArchive& operator<<(FArchive& Ar, FSoftSkinVertex& V)
{
    Ar << V.Position << V.TangentZ << V.U << V.V;
    // Each bone index is stored next to its weight, not as four indices followed by four weights.
    for (int32 I = 0; I < 4; ++I)
        Ar << V.InfluenceBones[I] << V.InfluenceWeights[I];
    return Ar;
}
static FArchive& operator<<(FArchive& Ar, FSkelMeshSection& S)
{
    return Ar << S.BoneMap << S.BaseVertexIndex << S.NumVertices << S.BaseIndex << S.NumTriangles
              << S.MaterialIndex;
}
static FArchive& operator<<(FArchive& Ar, FStaticLODModel& L)
{
    return Ar << L.Sections << L.Vertices << L.Indices;
}

void FSkeletalMeshLODInfo::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FSkeletalMeshLODInfo, DisplayFactor, CPF_Edit);
    VDK_PROPERTY(FSkeletalMeshLODInfo, LODHysteresis, CPF_Edit);
}

void USkeletalMeshSocket::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USkeletalMeshSocket, SocketName, CPF_Edit);
    VDK_PROPERTY(USkeletalMeshSocket, BoneName, CPF_Edit);
}

void USkeletalMeshSocket::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar << RelativeLocation << RelativeRotation << RelativeScale;
}

FMatrix USkeletalMeshSocket::GetLocalMatrix() const
{
    // Vectors multiply from the left, so the scale acts first and does not stretch
    // RelativeLocation.
    return FScaleMatrix(RelativeScale) * FRotationTranslationMatrix(RelativeRotation, RelativeLocation);
}

void USkeletalMesh::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USkeletalMesh, Sockets, CPF_Edit);
    VDK_PROPERTY(USkeletalMesh, Materials, CPF_Edit);
    VDK_PROPERTY(USkeletalMesh, LODInfo, CPF_Edit);
    VDK_PROPERTY(USkeletalMesh, FootBoneNames, CPF_Edit);
    VDK_PROPERTY(USkeletalMesh, BoundsRadius, CPF_Edit);
    VDK_PROPERTY(USkeletalMesh, AnimExpressionAsset, CPF_Edit);
}

void USkeletalMesh::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar << RefSkeleton << LODModels;
    // Saving needs no check, and after a read error the lists may be incomplete, so only a clean
    // load is validated.
    if (!Ar.IsLoading() || Ar.IsError())
        return;
    FString Error;
    if (!Validate(Error))
    {
        Ar.SetError(FString::Printf(TEXT("skeletal mesh %s: %s"), *GetPathName(), *Error));
        // Both lists go together, since sections refer to bones by index. PostLoad on such a mesh
        // simply builds empty tables.
        RefSkeleton.clear();
        LODModels.clear();
    }
}

void USkeletalMesh::PostLoad()
{
    Super::PostLoad();
    CalculateInvRefMatrices();
}

bool USkeletalMesh::Validate(FString& OutError) const
{
    for (size_t I = 0; I < RefSkeleton.size(); ++I)
    {
        const int32 Parent = RefSkeleton[I].ParentIndex;
        // Bone 0 must name itself as parent and every other bone an earlier one: bone 3 may have
        // parent 0, 1 or 2. This rules out cycles and lets CalculateInvRefMatrices use a parent's
        // matrix before reaching the child.
        if (I == 0 ? Parent != 0 : (Parent < 0 || size_t(Parent) >= I))
        {
            OutError = FString::Printf(TEXT("bone %d has parent %d"), int32(I), Parent);
            return false;
        }
    }
    for (size_t L = 0; L < LODModels.size(); ++L)
    {
        const FStaticLODModel& Model = LODModels[L];
        if (!ValidateMeshIndices(Model.Indices, Model.Vertices.size(), int32(L), OutError))
            return false;
        for (const FSkelMeshSection& S : Model.Sections)
        {
            // Widened to 64 bits so that a huge base plus a count cannot wrap around to a small
            // number and pass.
            const bool VerticesFit = uint64(S.BaseVertexIndex) + S.NumVertices <= Model.Vertices.size();
            const bool IndicesFit = uint64(S.BaseIndex) + uint64(S.NumTriangles) * 3 <= Model.Indices.size();
            if (!VerticesFit || !IndicesFit || S.BoneMap.size() > size_t(MaxBonesPerSection))
            {
                OutError = FString::Printf(TEXT("LOD %d: a section lies outside its lists"), int32(L));
                return false;
            }
            // Bones are reached in two steps: a vertex influence indexes the section's BoneMap,
            // and the map entry indexes the skeleton. With a map of {0, 4, 7}, influence 2 means
            // bone 7.
            for (uint16 Bone : S.BoneMap)
                if (Bone >= RefSkeleton.size())
                {
                    OutError =
                        FString::Printf(TEXT("LOD %d: section bone %d past the skeleton"), int32(L), Bone);
                    return false;
                }
            for (uint32 V = S.BaseVertexIndex; V < S.BaseVertexIndex + S.NumVertices; ++V)
                for (uint8 B : Model.Vertices[V].InfluenceBones)
                    if (B >= S.BoneMap.size() && !S.BoneMap.empty())
                    {
                        OutError = FString::Printf(TEXT("LOD %d: vertex %u uses bone %d of %d"), int32(L), V,
                                                   B, int32(S.BoneMap.size()));
                        return false;
                    }
        }
    }
    return true;
}

void USkeletalMesh::CalculateInvRefMatrices()
{
    const size_t N = RefSkeleton.size();
    TArray<FMatrix> RefBases(N);
    RefBasesInvMatrix.assign(N, FMatrix::Identity);
    NameToIndex.clear();
    static uint32 NextSerial = 0;
    // Every rebuild takes a new number from a counter shared by all meshes, so a kept serial shows
    // whether the tables have been rebuilt since.
    SkeletonSerial = ++NextSerial;
    for (size_t I = 0; I < N; ++I)
    {
        FBoneAtom Atom;
        Atom.Rotation = RefSkeleton[I].Orientation;
        Atom.Translation = RefSkeleton[I].Position;
        // A bone's position and orientation are relative to its parent, so multiplying by the
        // parent's finished matrix gives the component-space one. Bone 0 names itself as parent
        // and must not be multiplied, as its own entry is not yet filled.
        RefBases[I] =
            I == 0 ? Atom.ToMatrix() : Atom.ToMatrix() * RefBases[size_t(RefSkeleton[I].ParentIndex)];
        RefBasesInvMatrix[I] = RefBases[I].InverseSafe();
        // A repeated name is not inserted again, so the map keeps the first bone and ends up
        // smaller than the skeleton.
        NameToIndex.emplace(RefSkeleton[I].Name, int32(I));
    }
}

int32 USkeletalMesh::MatchRefBone(FName BoneName) const
{
    // Differing sizes mean that the map is not built yet or that names repeat. Three bones of
    // which two share a name give a map of 2, and the scan returns the first match. A rename that
    // keeps the count is not noticed here, so CalculateInvRefMatrices must run again after it.
    if (NameToIndex.size() != RefSkeleton.size())
    {
        for (size_t I = 0; I < RefSkeleton.size(); ++I)
            if (RefSkeleton[I].Name == BoneName)
                return int32(I);
        return INDEX_NONE;
    }
    const auto It = NameToIndex.find(BoneName);
    return It == NameToIndex.end() ? INDEX_NONE : It->second;
}

USkeletalMeshSocket* USkeletalMesh::FindSocket(FName SocketName) const
{
    // The first socket of that name wins, and null entries are passed over. A miss logs a warning
    // and returns null, which callers must handle.
    for (USkeletalMeshSocket* Socket : Sockets)
        if (Socket && Socket->SocketName == SocketName)
            return Socket;
    WarnMissingAnimName(TEXT("socket"), SocketName, this);
    return nullptr;
}

void WarnMissingAnimName(const TCHAR* Kind, FName Name, const UObject* Owner)
{
    static std::set<FString> Warned;
    const FString Owned = Owner ? Owner->GetPathName() : FString(TEXT("None"));
    const FString Key = FString::Printf(TEXT("%s %s %s"), Kind, *Name.ToString(), *Owned);
    // The insert tells whether the key is new, so a lookup repeated each frame warns once. The set
    // lasts as long as the process, and another owner or kind with the same name still gets its
    // own warning.
    if (Warned.insert(Key).second)
        warnf(TEXT("%s: no %s named %s"), *Owned, Kind, *Name.ToString());
}
