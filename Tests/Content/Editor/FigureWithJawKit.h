// The sample figure with a jaw, for the cinematics that move its face.
#pragma once

#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMesh.h"

// The reference pose of a mesh in component space.
inline TArray<FMatrix> ReferenceBases(const USkeletalMesh& Mesh)
{
    // The loop fills this in bone order, and each bone reads its parent's finished matrix, so a
    // parent must stand before its children in RefSkeleton. An empty skeleton gives an empty
    // array.
    TArray<FMatrix> Bases(Mesh.RefSkeleton.size());
    for (size_t I = 0; I < Bases.size(); ++I)
    {
        const FMeshBone& Bone = Mesh.RefSkeleton[I];
        const FMatrix Local = FBoneAtom{Bone.Orientation, Bone.Position, 1.0f}.ToMatrix();
        // Bone 0 is taken as the root and its ParentIndex is not read. For the others the local
        // matrix stands on the left, so a point goes through the bone first and then through its
        // parent.
        Bases[I] = I == 0 ? Local : Local * Bases[size_t(Bone.ParentIndex)];
    }
    return Bases;
}

// The sample figure has no jaw. A copy of its mesh gets one: a bone "jaw"
// under "head" at the middle height of the head's own corners, carrying the
// lower half of them. A copy of its tree nods the head (the face set's
// "Idle_01" on the face hub's head branch), under an expression node that
// plays Expression when one is given. Both go into Package as
// "CC0010_SK_00" and "CC0010_AT_00".
inline bool MakeFigureWithJaw(UPackage* Package, UAnimExpressionAsset* Expression, FString& OutError)
{
    auto* SourceMesh = LoadObject<USkeletalMesh>(TEXT("CC0010_00_00"), TEXT("CC0010_SK_00"), &OutError);
    auto* SourceTree = LoadObject<UAnimTree>(TEXT("CC0010_MOT_0"), TEXT("CC0010_AT_00"), &OutError);
    if (!SourceMesh || !SourceTree)
        return false;
    // Both name checks run before anything is constructed in Package.
    const int32 Head = SourceMesh->MatchRefBone(FName(TEXT("head")));
    if (Head == INDEX_NONE || SourceMesh->MatchRefBone(FName(TEXT("jaw"))) != INDEX_NONE)
    {
        OutError = TEXT("the sample figure has no head, or has a jaw already");
        return false;
    }
    auto* Mesh = ConstructObject<USkeletalMesh>(Package, FName(TEXT("CC0010_SK_00")));
    Mesh->RefSkeleton = SourceMesh->RefSkeleton;
    Mesh->Sockets = SourceMesh->Sockets;
    Mesh->Materials = SourceMesh->Materials;
    Mesh->LODInfo = SourceMesh->LODInfo;
    Mesh->LODModels = SourceMesh->LODModels;
    Mesh->BoundsRadius = SourceMesh->BoundsRadius;
    Mesh->FootBoneNames = SourceMesh->FootBoneNames;

    // The head's own corners (bound to it alone) and their middle height.
    auto OnHeadAlone = [&](const FSkelMeshSection& Section, const FSoftSkinVertex& V)
    {
        // Weights are bytes, so 255 in the first slot is the full weight. InfluenceBones holds a
        // slot in the section's BoneMap, not a skeleton index, hence the range check and the
        // lookup before comparing with Head.
        return V.InfluenceWeights[0] == 255 && V.InfluenceBones[0] < Section.BoneMap.size() &&
               Section.BoneMap[V.InfluenceBones[0]] == Head;
    };
    // The sum runs over the vertices of all LOD models together, so one height splits the head at
    // every level of detail.
    double SumZ = 0.0;
    int32 Count = 0;
    for (FStaticLODModel& Model : Mesh->LODModels)
        for (const FSkelMeshSection& Section : Model.Sections)
            for (uint32 I = Section.BaseVertexIndex; I < Section.BaseVertexIndex + Section.NumVertices; ++I)
                if (OnHeadAlone(Section, Model.Vertices[I]))
                    SumZ += Model.Vertices[I].Position.Z, ++Count;
    // Keeps the division below from dividing by zero.
    if (Count == 0)
    {
        OutError = TEXT("no corner of the figure is on its head alone");
        return false;
    }
    // This is the mean, not half of the extent: corners at 150, 152 and 160 give 154, and the
    // first two go to the jaw.
    const float MiddleZ = float(SumZ / Count);
    const TArray<FMatrix> Bases = ReferenceBases(*SourceMesh);
    // The hinge keeps the head bone's X and Y and takes only its height from the corners. A bone's
    // Position is relative to its parent, so the point is then brought from component space into
    // the head's space.
    FVector Hinge = Bases[size_t(Head)].GetOrigin();
    Hinge.Z = MiddleZ;
    const FVector4 InHead = Bases[size_t(Head)].Inverse().TransformFVector(Hinge);
    FMeshBone Jaw;
    Jaw.Name = FName(TEXT("jaw"));
    Jaw.ParentIndex = Head;
    Jaw.Position = FVector(InHead.X, InHead.Y, InHead.Z);
    // Appending leaves the existing bone indices, and so the BoneMaps, valid, and puts the jaw
    // after its parent.
    Mesh->RefSkeleton.push_back(Jaw);
    // Has to follow the push, so that the jaw is among the bones it works from.
    Mesh->CalculateInvRefMatrices();
    const uint16 JawBone = uint16(Mesh->RefSkeleton.size() - 1);
    int32 Moved = 0;
    for (FStaticLODModel& Model : Mesh->LODModels)
        for (FSkelMeshSection& Section : Model.Sections)
        {
            // The slot belongs to one section and is added at its first moved corner, so sections
            // without such corners keep their BoneMap as it was.
            int32 JawSlot = INDEX_NONE;
            for (uint32 I = Section.BaseVertexIndex; I < Section.BaseVertexIndex + Section.NumVertices; ++I)
            {
                FSoftSkinVertex& V = Model.Vertices[I];
                if (!OnHeadAlone(Section, V) || V.Position.Z >= MiddleZ)
                    continue;
                if (JawSlot == INDEX_NONE)
                {
                    if (int32(Section.BoneMap.size()) >= USkeletalMesh::MaxBonesPerSection)
                    {
                        OutError = TEXT("a section of the head has no room for the jaw");
                        return false;
                    }
                    JawSlot = int32(Section.BoneMap.size());
                    Section.BoneMap.push_back(JawBone);
                }
                // Only the slot changes. The weight stays 255, so the corner now follows the jaw
                // alone.
                V.InfluenceBones[0] = uint8(JawSlot);
                ++Moved;
            }
        }
    FString Invalid;
    // With Moved at 0, Validate is not run and Invalid adds nothing to the message.
    if (Moved == 0 || !Mesh->Validate(Invalid))
    {
        OutError = TEXT("the jaw carries no corner, or the mesh is not sound: ") + Invalid;
        return false;
    }

    auto* Tree = Cast<UAnimTree>(StaticDuplicateObject(SourceTree, Package, FName(TEXT("CC0010_AT_00"))));
    // A failed duplicate leaves Hub null as well, so the test below returns before it touches
    // Tree.
    auto* Hub = Tree ? Cast<UAnimNodeBlendPerBone>(Tree->FindAnimNode(FName(TEXT("FaceAnimHub")))) : nullptr;
    if (!Hub || Hub->Children.size() != 2 || Tree->Children.empty())
    {
        OutError = TEXT("the figure's tree has no face hub of two children");
        return false;
    }
    auto* Nod = ConstructObject<UAnimNodeSequence>(Tree, FName(TEXT("HeadNod")));
    Nod->NodeName = FName(TEXT("HeadNod"));
    Nod->AnimSeqName = FName(TEXT("Idle_01"));
    Nod->bPlaying = Nod->bLooping = true;
    Hub->Children[1].Anim = Nod;
    // Weight and target are set alike, so the nod is at full strength from the start.
    Hub->Child2Weight = Hub->Child2WeightTarget = 1.0f;
    if (Expression)
    {
        auto* Follow = ConstructObject<UAnimNodeExpression>(Tree, FName(TEXT("JawExpression")));
        Follow->NodeName = FName(TEXT("JawExpression"));
        Follow->ExpressionAsset = Expression;
        // The old first child must be taken as input before the next line replaces it; the other
        // way round, the node would become its own child.
        Follow->Children = {{FName(TEXT("Input")), Tree->Children[0].Anim, 1.0f}};
        Tree->Children[0].Anim = Follow;
    }
    return true;
}
