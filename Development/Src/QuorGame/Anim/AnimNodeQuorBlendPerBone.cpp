/*
 * Blends child poses bone by bone: child 0 is the source pose, and child C above it is laid over
 * it through Masks[C - 1], whose per-bone weights are worked out ahead from the skeleton. TickAnim
 * moves the child weights towards the masks' targets; GetBoneAtoms then reads those weights, mixes
 * the children's poses from the highest child down, and keeps the result and its root motion for
 * the tick. InitAnim has to run first, since it pairs masks with children, fills the bone weights
 * and resolves the nodes that the rules test.
 */
#include "Development/Src/QuorGame/Anim/AnimNodeQuorBlendPerBone.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>

IMPLEMENT_STRUCT(FQuorMaskBranch)
IMPLEMENT_STRUCT(FQuorMaskRuleHalf)
IMPLEMENT_STRUCT(FQuorMaskRule)
IMPLEMENT_STRUCT(FQuorBlendMask)
IMPLEMENT_CLASS(UAnimNodeQuorBlendPerBone)

namespace
{
// A weight at or below this counts as nothing, and one at or above FullWeight as the whole, so
// rounding in the float sums decides neither case.
constexpr float WeightEpsilon = 0.00001f;
constexpr float FullWeight = 0.99999f;
// In seconds; TickMask also uses it as the smallest weight difference worth blending over time.
constexpr float MinBlendTime = 0.0001f;

bool _Weighted(float Weight)
{
    return Weight > WeightEpsilon;
}

// The rotation of Q as a matrix without translation.
FMatrix _RotationOf(const FQuat& Q)
{
    FMatrix M = Q.ToMatrix();
    M.SetOrigin(FVector(0, 0, 0));
    return M;
}

// Adds Atom x Weight to Sum, the quaternion turned to Sum's hemisphere.
void _AddWeighted(FBoneAtom& Sum, const FBoneAtom& Atom, float Weight)
{
    // Q and -Q are the same rotation, but summed with opposite signs they cancel. The sum is left
    // unnormalized, so the caller normalizes it after the last atom.
    const float Sign = (Sum.Rotation | Atom.Rotation) < 0.0f ? -1.0f : 1.0f;
    Sum.Rotation = Sum.Rotation + Atom.Rotation * (Weight * Sign);
    Sum.Translation += Atom.Translation * Weight;
    Sum.Scale += Atom.Scale * Weight;
}

// Starts a weighted sum: the first atom goes in through here and sets the hemisphere that
// _AddWeighted turns later ones to.
FBoneAtom _Scaled(const FBoneAtom& Atom, float Weight)
{
    FBoneAtom Out;
    Out.Rotation = Atom.Rotation * Weight;
    Out.Translation = Atom.Translation * Weight;
    Out.Scale = Atom.Scale * Weight;
    return Out;
}
} // namespace

// ---- Records ----

void FQuorMaskBranch::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorMaskBranch, BoneName, CPF_Edit);
    VDK_PROPERTY(FQuorMaskBranch, PerBoneWeightIncrease, CPF_Edit);
}

void FQuorMaskRuleHalf::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorMaskRuleHalf, NodeName, CPF_Edit);
    VDK_PROPERTY(FQuorMaskRuleHalf, ResolvedNode, CPF_Transient);
    VDK_PROPERTY(FQuorMaskRuleHalf, WeightTest, CPF_Edit);
    VDK_PROPERTY(FQuorMaskRuleHalf, TestedChild, CPF_Edit);
}

// Tests the weight that the resolved node gives one of its children. An unresolved half returns
// false, so TickMask checks ResolvedNode first to tell "no node" from "test failed".
bool FQuorMaskRuleHalf::Holds() const
{
    if (!ResolvedNode)
        return false;
    // A child the node lacks weighs nothing.
    const float Weight = TestedChild >= 0 && size_t(TestedChild) < ResolvedNode->Children.size()
                             ? ResolvedNode->Children[size_t(TestedChild)].Weight
                             : 0.0f;
    // Full and NotFull split at FullWeight, Some and Nothing at WeightEpsilon, so the tests of a
    // pair never both hold. A weight of 0.5 passes NotFull and Some.
    switch (WeightTest)
    {
        case MASKTEST_Full:
            return Weight >= FullWeight;
        case MASKTEST_NotFull:
            return Weight < FullWeight;
        case MASKTEST_Some:
            return Weight > WeightEpsilon;
        case MASKTEST_Nothing:
            return Weight <= WeightEpsilon;
        default:
            return false;
    }
}

void FQuorMaskRule::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorMaskRule, First, CPF_Edit);
    VDK_PROPERTY(FQuorMaskRule, Second, CPF_Edit);
}

void FQuorBlendMask::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorBlendMask, Branches, CPF_Edit);
    VDK_PROPERTY(FQuorBlendMask, TargetWeight, CPF_Edit);
    VDK_PROPERTY(FQuorBlendMask, BlendTimeToGo, CPF_Edit);
    VDK_PROPERTY(FQuorBlendMask, NodeRules, CPF_Edit);
    VDK_PROPERTY(FQuorBlendMask, bRulesDecide, CPF_Edit);
    VDK_PROPERTY(FQuorBlendMask, bLocalPlayerOnly, CPF_Edit);
    VDK_PROPERTY(FQuorBlendMask, bBlendPending, CPF_Edit);
}

// ---- UAnimNodeQuorBlendPerBone ----

void UAnimNodeQuorBlendPerBone::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeQuorBlendPerBone, Masks, CPF_Edit);
    VDK_PROPERTY(UAnimNodeQuorBlendPerBone, RotationBlendType, CPF_Edit);
}

// Brings derived data back in line after an edit. The increases are clamped before the rebuild
// that reads them, and RotationBlendType needs a rebuild because ChangeBones is filled for type 1
// alone.
void UAnimNodeQuorBlendPerBone::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    if (!PropertyThatChanged)
        return;
    const FString Name = PropertyThatChanged->Name.ToString();
    for (size_t M = 0; M < Masks.size(); ++M)
    {
        FQuorBlendMask& Mask = Masks[M];
        if (Name == TEXT("PerBoneWeightIncrease"))
            for (FQuorMaskBranch& Branch : Mask.Branches)
                Branch.PerBoneWeightIncrease = Clamp(Branch.PerBoneWeightIncrease, 0.0f, 1.0f);
        // An edited time starts a new blend, so TickMask has to ask the child for leave again.
        if (Name == TEXT("BlendTimeToGo"))
            Mask.bBlendPending = true;
        if (Name == TEXT("BoneName") || Name == TEXT("PerBoneWeightIncrease") ||
            Name == TEXT("RotationBlendType"))
            RebuildMaskWeights(int32(M));
    }
    if (Name == TEXT("NodeName"))
        ResolveRuleNodes();
}

void UAnimNodeQuorBlendPerBone::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    Super::InitAnim(MeshComp, Parent);
    // One mask for each child but the source. A count that does not match replaces all masks with
    // defaults, dropping their settings, and this comes before the loop that builds their weights.
    const size_t Wanted = Children.empty() ? 0 : Children.size() - 1;
    if (Masks.size() != Wanted)
        Masks.assign(Wanted, FQuorBlendMask());
    for (size_t M = 0; M < Masks.size(); ++M)
        RebuildMaskWeights(int32(M));
    ResolveRuleNodes();
    // A pose cached before this point may belong to another mesh or other masks.
    bCacheValid = false;
}

// Turns the mask's branches into one weight per bone, growing down the hierarchy, and for
// mesh-space blending lists the bones to blend that way. Must run again when the mesh, a branch or
// RotationBlendType changes.
void UAnimNodeQuorBlendPerBone::RebuildMaskWeights(int32 MaskIndex)
{
    if (MaskIndex < 0 || size_t(MaskIndex) >= Masks.size())
        return;
    FQuorBlendMask& Mask = Masks[size_t(MaskIndex)];
    Mask.BoneWeights.clear();
    Mask.ChangeBones.clear();
    // Without a mesh the lists stay empty, and ComputeBoneAtoms reads a missing bone weight as 0.
    const USkeletalMesh* Mesh = SkelComponent ? SkelComponent->SkeletalMesh : nullptr;
    if (!Mesh)
        return;
    const TArray<FMeshBone>& Bones = Mesh->RefSkeleton;
    Mask.BoneWeights.assign(Bones.size(), 0.0f);
    // Whether bone I is Top or below it (parents come before children).
    const auto IsInBranch = [&](size_t I, int32 Top)
    {
        for (int32 B = int32(I);; B = Bones[size_t(B)].ParentIndex)
        {
            if (B == Top)
                return true;
            if (B == 0 || B == Bones[size_t(B)].ParentIndex)
                return false;
        }
    };
    for (size_t I = 0; I < Bones.size(); ++I)
        for (const FQuorMaskBranch& Branch : Mask.Branches)
        {
            if (Branch.BoneName.IsNone())
                continue;
            const int32 Top = Mesh->MatchRefBone(Branch.BoneName);
            if (Top == INDEX_NONE || !IsInBranch(I, Top))
                continue;
            float& W = Mask.BoneWeights[I];
            // The parent's weight is already final because parents come first. With one branch and
            // an increase of 0.25, the branch top gets 0 + 0.25, its child 0.5, the next 0.75,
            // then 1 from there down. The root's ParentIndex must be a valid index too, as it is
            // used here.
            W = Clamp(Mask.BoneWeights[size_t(Bones[I].ParentIndex)] + Branch.PerBoneWeightIncrease + W, 0.0f,
                      1.0f);
        }
    if (RotationBlendType != 1)
        return;
    // Where the weight changes, then every parent of those bones.
    TArray<bool> Listed(Bones.size(), false);
    // Compares with the bone before it in the array, not with the parent: weights 0, 0, 1, 1, 0
    // mark bones 2 and 4.
    float Last = Mask.BoneWeights.empty() ? 0.0f : Mask.BoneWeights[0];
    for (size_t I = 1; I < Bones.size(); ++I)
        if (Mask.BoneWeights[I] != Last)
        {
            Last = Mask.BoneWeights[I];
            // Stops at the first bone already listed, whose parents were listed with it. The
            // parents are needed because a mesh-space rotation is built from the parent's, which
            // the blend computes for listed bones alone.
            for (size_t B = I; !Listed[B]; B = size_t(Bones[B].ParentIndex))
                Listed[B] = true;
        }
    // Indices are bytes: bones past 255 blend in their parent frame.
    for (size_t B = 0; B < Listed.size() && B < 256; ++B)
        if (Listed[B])
            Mask.ChangeBones.push_back(uint8(B));
}

// Looks the rule nodes up by name once, so ticking needs no search. The old pointer is cleared
// first: a name that is None, not found or not a blend node leaves null, which TickMask passes
// over.
void UAnimNodeQuorBlendPerBone::ResolveRuleNodes()
{
    for (FQuorBlendMask& Mask : Masks)
        for (FQuorMaskRule& Rule : Mask.NodeRules)
            for (FQuorMaskRuleHalf* Half : {&Rule.First, &Rule.Second})
            {
                Half->ResolvedNode = nullptr;
                if (!Half->NodeName.IsNone())
                    Half->ResolvedNode = Cast<UAnimNodeBlendBase>(FindAnimNode(Half->NodeName));
            }
}

void UAnimNodeQuorBlendPerBone::SetMaskWeight(int32 MaskIndex, float Weight, float BlendTime)
{
    if (MaskIndex < 0 || size_t(MaskIndex) >= Masks.size() || size_t(MaskIndex) + 1 >= Children.size())
        return;
    FQuorBlendMask& Mask = Masks[size_t(MaskIndex)];
    FAnimBlendChild& Child = Children[size_t(MaskIndex) + 1];
    Mask.TargetWeight = Clamp(Weight, 0.0f, 1.0f);
    const float Diff = Mask.TargetWeight - Child.Weight;
    const float Time = Abs(Diff) * BlendTime;
    bool bAllowed = true;
    if (Child.Anim)
        bAllowed = Diff > 0.0f   ? Child.Anim->CanBlendTo()
                   : Diff < 0.0f ? Child.Anim->CanBlendOutFrom()
                                 : true;
    if (Time < MinBlendTime)
    {
        if (bAllowed)
        {
            Mask.BlendTimeToGo = 0.0f;
            Child.Weight = Mask.TargetWeight;
        }
        else
            Mask.BlendTimeToGo = MinBlendTime; // the next tick applies it
        return;
    }
    // Makes TickMask hold the blend until the child allows it; the weight itself does not move
    // here.
    Mask.bBlendPending = true;
    Mask.BlendTimeToGo = Time;
}

// False when any link from component to owner, pawn and controller is missing, and for a pawn
// whose controller is not a player controller.
bool UAnimNodeQuorBlendPerBone::IsLocallyControlled() const
{
    AActor* Owner = SkelComponent ? SkelComponent->GetOwner() : nullptr;
    APawn* Pawn = Owner ? Owner->GetAPawn() : nullptr;
    const auto* Player = Pawn ? Cast<APlayerController>(Pawn->Controller) : nullptr;
    return Player && Player->IsLocalPlayerController();
}

// Settles one child's weight for this tick: the local-player test comes first, then the rules,
// then the timed blend. MaskIndex must be valid for both Masks and Children, which TickAnim's loop
// ensures.
void UAnimNodeQuorBlendPerBone::TickMask(int32 MaskIndex, float DeltaSeconds)
{
    FQuorBlendMask& Mask = Masks[size_t(MaskIndex)];
    FAnimBlendChild& Child = Children[size_t(MaskIndex) + 1];
    if (Mask.bLocalPlayerOnly && !IsLocallyControlled())
    {
        // Switches off at once but leaves BlendTimeToGo alone, so a blend under way goes on from 0
        // with its remaining time once the pawn is locally controlled.
        Child.Weight = 0.0f;
        return;
    }
    // With no rules, or none with a resolved node, bOn stays false and the mask weighs nothing.
    if (Mask.bRulesDecide)
    {
        // On as soon as one half of a rule fails; a half without a node is
        // passed over.
        bool bOn = false;
        for (const FQuorMaskRule& Rule : Mask.NodeRules)
        {
            for (const FQuorMaskRuleHalf* Half : {&Rule.First, &Rule.Second})
                if (Half->ResolvedNode && !Half->Holds())
                {
                    bOn = true;
                    break;
                }
            if (bOn)
                break;
        }
        if (!bOn)
        {
            Child.Weight = 0.0f;
            return;
        }
        if (Mask.BlendTimeToGo == 0.0f)
            Child.Weight = Mask.TargetWeight;
    }
    // With no blend running the weight is pinned to the target, so a changed TargetWeight shows on
    // the next tick.
    if (Mask.BlendTimeToGo == 0.0f)
    {
        Child.Weight = Mask.TargetWeight;
        return;
    }
    const float Diff = Mask.TargetWeight - Child.Weight;
    if (Mask.bBlendPending && Child.Anim)
    {
        const bool bAllowed = Diff > 0.0f   ? Child.Anim->CanBlendTo()
                              : Diff < 0.0f ? Child.Anim->CanBlendOutFrom()
                                            : true;
        // While the child refuses, neither the weight nor the remaining time moves. Once it
        // agrees, the flag is cleared and it is not asked again during this blend.
        if (!bAllowed)
            return;
    }
    Mask.bBlendPending = false;
    if (Abs(Diff) > MinBlendTime && DeltaSeconds < Mask.BlendTimeToGo)
    {
        // Dividing by the time left keeps the speed constant. From 0.2 to 0.8 with 0.3 seconds
        // left, a 0.1 second tick adds 0.6 / 0.3 * 0.1 = 0.2; the next adds 0.4 / 0.2 * 0.1 = 0.2
        // again.
        Child.Weight += Diff / Mask.BlendTimeToGo * DeltaSeconds;
        Mask.BlendTimeToGo -= DeltaSeconds;
    }
    else
    {
        // The last step lands exactly on the target, so no rounding error stays behind and a long
        // tick cannot overshoot.
        Child.Weight = Mask.TargetWeight;
        Mask.BlendTimeToGo = 0.0f;
    }
}

void UAnimNodeQuorBlendPerBone::TickAnim(float DeltaSeconds, float TotalWeight)
{
    // A second call in the same frame would advance the blends twice.
    if (HasTickedThisFrame())
        return;
    // The masks move before the children tick, so that the children are ticked under this frame's
    // weights.
    for (size_t M = 0; M < Masks.size() && M + 1 < Children.size(); ++M)
        TickMask(int32(M), DeltaSeconds);
    TickChildren(DeltaSeconds, TotalWeight);
}

bool UAnimNodeQuorBlendPerBone::CanBlendTo()
{
    return ChildrenCanBlendTo();
}

bool UAnimNodeQuorBlendPerBone::CanBlendOutFrom()
{
    return ChildrenCanBlendOutFrom();
}

float UAnimNodeQuorBlendPerBone::SetChildrenTotalWeightAccumulator(int32 ChildIndex)
{
    if (ChildIndex < 0 || size_t(ChildIndex) >= Children.size())
        return 0.0f;
    const FAnimBlendChild& Child = Children[size_t(ChildIndex)];
    // The source gets the node's whole weight because masks cover it per bone, not as a whole. The
    // shares can thus add up to more than the node's: at 0.5, a mask child of weight 0.4 gets 0.2
    // and the source still 0.5.
    const float Share = ChildIndex == 0 ? NodeTotalWeight : Child.Weight * NodeTotalWeight;
    if (Child.Anim)
        Child.Anim->AccumulateTotalWeight(Share);
    return Share;
}

void UAnimNodeQuorBlendPerBone::OnAddChild(int32 ChildIndex)
{
    Super::OnAddChild(ChildIndex);
    if (ChildIndex <= 0)
        return;
    const size_t At = std::min(size_t(ChildIndex - 1), Masks.size());
    Masks.insert(Masks.begin() + ptrdiff_t(At), FQuorBlendMask());
    RebuildMaskWeights(int32(At));
}

void UAnimNodeQuorBlendPerBone::OnRemoveChild(int32 ChildIndex)
{
    Super::OnRemoveChild(ChildIndex);
    // Removing child 3 erases mask 2. Removing the source erases mask 0, since the child that
    // follows becomes the source and needs no mask.
    const size_t At = size_t(Max(ChildIndex - 1, 0));
    if (At < Masks.size())
        Masks.erase(Masks.begin() + ptrdiff_t(At));
}

FName UAnimNodeQuorBlendPerBone::GetChildName(int32 ChildIndex) const
{
    if (ChildIndex <= 0)
        return FName(TEXT("Source"));
    // The number is padded to two places, so child 1 is "Mask  0" with two spaces.
    return FName(*FString::Printf(TEXT("Mask %2d"), ChildIndex - 1));
}

// Reports what the last ComputeBoneAtoms left, so it has to be asked after GetBoneAtoms. OutDelta
// is the identity when there is none.
bool UAnimNodeQuorBlendPerBone::GetRootMotion(FBoneAtom& OutDelta) const
{
    OutDelta = bCachedRootMotion ? CachedRootMotion : FBoneAtom::Identity;
    return bCachedRootMotion;
}

void UAnimNodeQuorBlendPerBone::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    const uint32 Tag = SkelComponent ? SkelComponent->GetTickTag() : 0;
    // Tag 0 stands for no component to take a tick from, and is never served from the cache.
    if (bCacheValid && Tag != 0 && Tag == CachedTickTag)
    {
        Atoms = CachedAtoms;
        return;
    }
    if (!SkelComponent || !SkelComponent->SkeletalMesh)
        return;
    ComputeBoneAtoms(Atoms);
    CachedAtoms = Atoms;
    CachedTickTag = Tag;
    bCacheValid = Tag != 0;
}

// Collects the poses of the weighted children, then walks the bones from the root, mixing each one
// from the highest child down to the source. Needs a component with a mesh, which GetBoneAtoms
// checks.
void UAnimNodeQuorBlendPerBone::ComputeBoneAtoms(TArray<FBoneAtom>& A)
{
    const USkeletalMesh* Mesh = SkelComponent->SkeletalMesh;
    const TArray<FMeshBone>& Bones = Mesh->RefSkeleton;
    const size_t NumBones = Bones.size();
    bCachedRootMotion = false;
    CachedRootMotion = FBoneAtom::Identity;

    // A child's pose (the reference pose without a node) and its root motion.
    TArray<FBoneAtom> ChildRoot(Children.size(), FBoneAtom::Identity);
    TArray<bool> ChildHasRoot(Children.size(), false);
    const auto FillChild = [&](size_t C, TArray<FBoneAtom>& Out)
    {
        UAnimNode* Node = Children[C].Anim;
        if (!Node)
        {
            FillRefPose(Out);
            return;
        }
        Node->GetBoneAtoms(Out);
        // A child may return without filling the array; the loops below index it by mesh bone, so
        // it must have the full size.
        if (Out.size() != NumBones)
            FillRefPose(Out);
        // Asked after GetBoneAtoms because a node such as this one settles its root motion while
        // computing its pose.
        if (const auto* Source = dynamic_cast<const IQuorRootMotionSource*>(Node))
            ChildHasRoot[C] = Source->GetRootMotion(ChildRoot[C]);
    };

    if (Children.empty())
    {
        FillRefPose(A);
        return;
    }
    // The highest weighted child; the source counts as always weighted.
    size_t L = 0;
    // Children without a mask are skipped. As L itself has one, every index from 1 to L does, and
    // Masks[C - 1] needs no further check below.
    for (size_t C = Children.size() - 1; C > 0; --C)
        if (C - 1 < Masks.size() && _Weighted(Children[C].Weight))
        {
            L = C;
            break;
        }
    // With no mask in play the source's pose and root motion pass through unblended.
    if (L == 0)
    {
        FillChild(0, A);
        bCachedRootMotion = ChildHasRoot[0];
        CachedRootMotion = ChildRoot[0];
        return;
    }

    const bool bMeshSpaceBlend = RotationBlendType == 1;
    const auto Weighted = [&](size_t C) { return C == 0 || _Weighted(Children[C].Weight); };
    for (size_t C = L; C >= 1; --C)
    {
        // A skipped child's buffers keep old data, so the loops below must apply the same Weighted
        // test.
        if (!Weighted(C))
            continue;
        FQuorBlendMask& Mask = Masks[C - 1];
        Mask.MaskAtoms.resize(NumBones);
        FillChild(C, Mask.MaskAtoms);
        if (bMeshSpaceBlend)
        {
            // The cursor follows B through ChangeBones and has to start over with each evaluation.
            Mask.ChangeCursor = 0;
            Mask.MaskMeshRotations.resize(NumBones);
        }
    }
    SourceAtoms.resize(NumBones);
    if (bMeshSpaceBlend)
    {
        SourceMeshRotations.resize(NumBones);
        BlendedMeshRotations.resize(NumBones);
    }
    FillChild(0, SourceAtoms);
    A.assign(NumBones, FBoneAtom::Identity);

    const auto AtomsOf = [&](size_t C) -> TArray<FBoneAtom>&
    { return C == 0 ? SourceAtoms : Masks[C - 1].MaskAtoms; };
    const auto MeshRotationsOf = [&](size_t C) -> TArray<FMatrix>&
    { return C == 0 ? SourceMeshRotations : Masks[C - 1].MaskMeshRotations; };

    TArray<float> RootShare(Children.size(), 0.0f);
    float RootTotal = 0.0f;
    bool bRootMotion = false;
    for (size_t B = 0; B < NumBones; ++B)
    {
        const size_t Parent = size_t(Bones[B].ParentIndex);
        bool bMeshSpaceBone = false;
        if (bMeshSpaceBlend)
            for (size_t C = L; C >= 1; --C)
            {
                if (!Weighted(C))
                    continue;
                FQuorBlendMask& Mask = Masks[C - 1];
                // Works because ChangeBones is ascending, like B. There is no break on a match:
                // each mask's cursor must step past the bone, or it would stick there. One mask
                // listing the bone is enough to blend it in mesh space for all children.
                if (Mask.ChangeCursor < int32(Mask.ChangeBones.size()) &&
                    Mask.ChangeBones[size_t(Mask.ChangeCursor)] == B)
                {
                    ++Mask.ChangeCursor;
                    bMeshSpaceBone = true;
                }
            }

        float Used = 0.0f;
        bool bAdded = false;
        // The source comes last because it takes what the masks leave.
        for (size_t C = L + 1; C-- > 0;)
        {
            if (!Weighted(C))
                continue;
            float W;
            if (C == 0)
                W = Clamp(1.0f - Used, 0.0f, 1.0f);
            else
            {
                const TArray<float>& BoneWeights = Masks[C - 1].BoneWeights;
                const float BoneWeight = B < BoneWeights.size() ? BoneWeights[B] : 0.0f;
                // A mask takes its part of what higher masks left. With bone weights of 1 and
                // child weights of 0.6 above 0.5, the upper takes 0.6, the lower 0.5 * 0.4 = 0.2,
                // and the source the remaining 0.2.
                W = Clamp(BoneWeight * Children[C].Weight * (1.0f - Used), 0.0f, 1.0f);
                Used += W;
            }
            if (B == 0 && ChildHasRoot[C])
            {
                RootShare[C] = W;
                RootTotal += W;
                bRootMotion = true;
            }
            FBoneAtom& Atom = AtomsOf(C)[B];
            // Done before the small-weight test below, since a bone further down may need this
            // child's rotation even if the child adds nothing here. The parent's entry is from
            // this same pass, because ChangeBones holds the parents too.
            if (bMeshSpaceBone)
            {
                TArray<FMatrix>& MeshRotations = MeshRotationsOf(C);
                MeshRotations[B] = _RotationOf(Atom.Rotation);
                if (B > 0)
                    MeshRotations[B] = MeshRotations[B] * MeshRotations[Parent];
            }
            if (W <= WeightEpsilon)
                continue;
            // Swaps in the mesh-space rotation for the blend; the root is left out because its
            // local and mesh rotations are the same.
            if (bMeshSpaceBone && B > 0)
                Atom.Rotation = FQuat(MeshRotationsOf(C)[B]);
            if (W >= FullWeight)
                A[B] = Atom;
            else if (!bAdded)
            {
                A[B] = _Scaled(Atom, W);
                bAdded = true;
            }
            else
                _AddWeighted(A[B], Atom, W);
        }
        // A weighted sum of quaternions is generally shorter than unit length. A pose copied at
        // full weight needs no such step.
        if (bAdded)
            A[B].Rotation.Normalize();

        if (bMeshSpaceBone)
        {
            BlendedMeshRotations[B] = _RotationOf(A[B].Rotation);
            if (B > 0)
            {
                // The mesh rotation is local times parent, so multiplying by the parent's inverse,
                // for a rotation its transpose, gives the local one back. About a shared axis, 50
                // degrees under a blended parent at 20 becomes 30.
                FQuat Local(BlendedMeshRotations[B] * BlendedMeshRotations[Parent].Transpose());
                Local.Normalize();
                A[B].Rotation = Local;
            }
        }

        // The root bone's weights decide how root motion is shared, and they are complete once its
        // child loop has ended.
        if (B == 0 && bRootMotion)
        {
            bCachedRootMotion = true;
            int32 Sources = 0;
            size_t Only = 0;
            for (size_t C = 0; C <= L; ++C)
                if (Weighted(C) && ChildHasRoot[C])
                {
                    ++Sources;
                    Only = C;
                }
            // Happens when the children with root motion weigh nothing on the root bone; the node
            // still reports root motion, but an identity one.
            if (RootTotal <= 0.0f)
                CachedRootMotion = FBoneAtom::Identity; // no share to divide by
            else if (Sources == 1)
                CachedRootMotion = ChildRoot[Only];
            else
            {
                bool bFirst = true;
                for (size_t C = L + 1; C-- > 0;)
                {
                    if (!Weighted(C) || !ChildHasRoot[C])
                        continue;
                    // Shares are taken among the children with root motion alone: root weights of
                    // 0.3 and 0.1 become 0.75 and 0.25, so the motion is not weakened by a child
                    // that has none.
                    const float Share = RootShare[C] / RootTotal;
                    if (bFirst)
                        CachedRootMotion = _Scaled(ChildRoot[C], Share);
                    else
                        _AddWeighted(CachedRootMotion, ChildRoot[C], Share);
                    bFirst = false;
                }
                CachedRootMotion.Rotation.Normalize();
            }
        }
    }
}
