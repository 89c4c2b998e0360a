/*
 * Evaluates a graph of animation nodes that ends in one pose, an array of bone atoms. InitAnim
 * links nodes to their mesh component and parents, TickAnim passes time and weight down from
 * parent to child, and GetBoneAtoms pulls poses up and mixes them by child weight. A node may have
 * several parents, so the component's tick tag keeps blend nodes from advancing twice in one tick.
 * Blend nodes change their weights before ticking their children; the weights then stay in the
 * children entries until the pose is asked for.
 */
#include "Platform/Engine/AnimNode.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>

IMPLEMENT_STRUCT(FAnimExpressionBinding)
IMPLEMENT_CLASS(UAnimNode)
IMPLEMENT_STRUCT(FAnimBlendChild)
IMPLEMENT_CLASS(UAnimNodeBlendBase)
IMPLEMENT_CLASS(UAnimNodeBlend)
IMPLEMENT_CLASS(UAnimNodeBlendList)
IMPLEMENT_CLASS(UAnimNodeBlendPerBone)
IMPLEMENT_CLASS(UAnimNodeCrossfader)
IMPLEMENT_STRUCT(FAimRotation)
IMPLEMENT_STRUCT(FAimComponent)
IMPLEMENT_STRUCT(FAimOffsetProfile)
IMPLEMENT_CLASS(UAnimNodeAimOffset)
IMPLEMENT_CLASS(UAnimNodeScalePlayRate)

// ---- UAnimNode ----

void FAnimExpressionBinding::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimExpressionBinding, ValueIndex, CPF_Edit);
    VDK_PROPERTY(FAnimExpressionBinding, ValueSubIndex, CPF_Edit);
    VDK_PROPERTY(FAnimExpressionBinding, EntryName, CPF_Edit);
    VDK_PROPERTY(FAnimExpressionBinding, Kind, CPF_Edit);
    VDK_PROPERTY(FAnimExpressionBinding, Scale, CPF_Edit);
}

void UAnimNode::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNode, NodeName, CPF_Edit);
    VDK_PROPERTY(UAnimNode, ActionId, CPF_Edit);
    VDK_PROPERTY(UAnimNode, ExpressionBindings, CPF_Edit);
    VDK_PROPERTY(UAnimNode, NodePosX, CPF_None);
    VDK_PROPERTY(UAnimNode, NodePosY, CPF_None);
}

void UAnimNode::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    // A node with two parents is initialised once by each, so the list is kept while the component
    // stays the same and emptied only for a new one. Clearing it on each call would lose the first
    // parent.
    if (SkelComponent != MeshComp)
        ParentNodes.clear();
    SkelComponent = MeshComp;
    if (Parent && std::find(ParentNodes.begin(), ParentNodes.end(), Parent) == ParentNodes.end())
        ParentNodes.push_back(Parent);
    // Forgets the last tick, so that the next one is accepted.
    NodeTickTag = 0;
}

void UAnimNode::TickAnim(float, float TotalWeight)
{
    NodeTotalWeight = TotalWeight;
}

// Claims the current tick for this node. With tag 7, the first call stores 7 and returns true, and
// a second call through another parent returns false. Tag 0 stands for no tick to compare with, so
// without a component each call succeeds.
bool UAnimNode::TakeTick()
{
    const uint32 Tag = SkelComponent ? SkelComponent->GetTickTag() : 0;
    if (Tag != 0 && NodeTickTag == Tag)
        return false;
    NodeTickTag = Tag;
    return true;
}

void UAnimNode::FillRefPose(TArray<FBoneAtom>& Atoms) const
{
    const USkeletalMesh* Mesh = SkelComponent ? SkelComponent->SkeletalMesh : nullptr;
    // Without a mesh the pose is empty, which also keeps the loop below from touching the null
    // Mesh.
    Atoms.resize(Mesh ? Mesh->RefSkeleton.size() : 0);
    for (size_t I = 0; I < Atoms.size(); ++I)
    {
        Atoms[I].Rotation = Mesh->RefSkeleton[I].Orientation;
        Atoms[I].Translation = Mesh->RefSkeleton[I].Position;
        Atoms[I].Scale = 1.0f;
    }
}

void UAnimNode::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    FillRefPose(Atoms);
}

void UAnimNode::GetNodes(TArray<UAnimNode*>& Nodes)
{
    // The list doubles as the record of visited nodes, so a node reached along two paths is listed
    // once.
    if (std::find(Nodes.begin(), Nodes.end(), this) == Nodes.end())
        Nodes.push_back(this);
}

float UAnimNode::GetExpressionValue(int32, int32) const
{
    return 0.0f;
}

UAnimNode* UAnimNode::FindAnimNode(FName InNodeName)
{
    if (InNodeName.IsNone())
        return nullptr;
    TArray<UAnimNode*> Nodes;
    GetNodes(Nodes);
    // If several nodes share the name, the first in GetNodes order is returned; a blend node lists
    // itself before its children.
    for (UAnimNode* Node : Nodes)
        if (Node->NodeName == InNodeName)
            return Node;
    return nullptr;
}

void UAnimNode::GetAnimSeqNodes(TArray<UAnimNodeSequence*>& Out)
{
    TArray<UAnimNode*> Nodes;
    GetNodes(Nodes);
    for (UAnimNode* Node : Nodes)
        if (UAnimNodeSequence* Seq = Cast<UAnimNodeSequence>(Node))
            Out.push_back(Seq);
}

void UAnimNode::GetNodesByClass(TArray<UAnimNode*>& Out, UClass* Class)
{
    TArray<UAnimNode*> Nodes;
    GetNodes(Nodes);
    for (UAnimNode* Node : Nodes)
        if (Class && Node->IsA(Class))
            Out.push_back(Node);
}

float UAnimNode::GetSliderPosition(int32, int32) const
{
    return 0.0f;
}

void UAnimNode::HandleSliderMove(int32, int32, float) {}

FString UAnimNode::GetSliderDrawValue(int32) const
{
    return FString();
}

float UAnimNode::GetFloatControl(int32, int32) const
{
    return 0.0f;
}

void UAnimNode::SetFloatControl(int32, int32, float) {}

bool UAnimNode::HasTickedThisFrame() const
{
    const uint32 Tag = SkelComponent ? SkelComponent->GetTickTag() : 0;
    // Only reads the tag, unlike TakeTick, so asking does not use up the tick.
    return Tag != 0 && NodeTickTag == Tag;
}

// Sums the weight a node receives from all its parents in one tick. The first call under a new tag
// starts from zero and later ones add: shares of 0.3 and 0.5 give 0.8. With tag 0 each call starts
// again.
void UAnimNode::AccumulateTotalWeight(float Weight)
{
    const uint32 Tag = SkelComponent ? SkelComponent->GetTickTag() : 0;
    if (Tag == 0 || AccumulatorTickTag != Tag)
        TotalWeightAccumulator = 0.0f;
    // Kept apart from NodeTickTag, because a parent adds its share before the child has taken its
    // own tick.
    AccumulatorTickTag = Tag;
    TotalWeightAccumulator += Weight;
}

// ---- UAnimNodeBlendBase ----

void FAnimBlendChild::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimBlendChild, Name, CPF_Edit);
    VDK_PROPERTY(FAnimBlendChild, Anim, CPF_Edit);
    VDK_PROPERTY(FAnimBlendChild, Weight, CPF_Edit);
}

void UAnimNodeBlendBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeBlendBase, Children, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendBase, bFixNumChildren, CPF_Edit);
}

void UAnimNodeBlendBase::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    Super::InitAnim(MeshComp, Parent);
    // Recurses with this node as the parent; slots without a node are allowed here and in the
    // other loops over Children.
    for (FAnimBlendChild& Child : Children)
        if (Child.Anim)
            Child.Anim->InitAnim(MeshComp, this);
}

void UAnimNodeBlendBase::TickAnim(float DeltaSeconds, float TotalWeight)
{
    // A second parent's call in the same tick ends here, so the whole branch below advances once.
    if (!TakeTick())
        return;
    TickChildren(DeltaSeconds, TotalWeight);
}

void UAnimNodeBlendBase::TickChildren(float DeltaSeconds, float TotalWeight)
{
    // Sets the tag again for callers that come here without going through TakeTick.
    NodeTickTag = SkelComponent ? SkelComponent->GetTickTag() : 0;
    // Must run before the loop: it stores NodeTotalWeight, from which each child's share is worked
    // out.
    Super::TickAnim(DeltaSeconds, TotalWeight);
    // The scale affects the children's time only; blend timers of this node run on the unscaled
    // DeltaSeconds.
    const float ChildDelta = DeltaSeconds * GetChildDeltaScale();
    for (size_t I = 0; I < Children.size(); ++I)
        if (UAnimNode* Child = Children[I].Anim)
            Child->TickAnim(ChildDelta, SetChildrenTotalWeightAccumulator(int32(I)));
}

// Works out a child's share of this node's weight, adds it to the child's accumulator and returns
// it. A node at 0.5 with a child at 0.4 hands on 0.2. The child weight is used as it stands, not
// divided by the sum as in GetBoneAtoms.
float UAnimNodeBlendBase::SetChildrenTotalWeightAccumulator(int32 ChildIndex)
{
    if (ChildIndex < 0 || size_t(ChildIndex) >= Children.size())
        return 0.0f;
    const FAnimBlendChild& Child = Children[size_t(ChildIndex)];
    const float Share = NodeTotalWeight * Child.Weight;
    if (Child.Anim)
        Child.Anim->AccumulateTotalWeight(Share);
    return Share;
}

FName UAnimNodeBlendBase::GetChildName(int32 ChildIndex) const
{
    // Names count from one: index 0 gives Child1.
    return FName(*FString::Printf(TEXT("Child%d"), ChildIndex + 1));
}

bool UAnimNodeBlendBase::ChildrenCanBlendTo()
{
    // One refusing child is enough for false; empty slots have no say, and a node without children
    // returns true.
    for (const FAnimBlendChild& Child : Children)
        if (Child.Anim && !Child.Anim->CanBlendTo())
            return false;
    return true;
}

bool UAnimNodeBlendBase::ChildrenCanBlendOutFrom()
{
    for (const FAnimBlendChild& Child : Children)
        if (Child.Anim && !Child.Anim->CanBlendOutFrom())
            return false;
    return true;
}

// Mixes the children's poses in proportion to their weights. The weights need not add up to 1, as
// each is divided by their sum: 0.5 and 1.5 count as 0.25 and 0.75. Children without a node or
// with no positive weight are left out and not evaluated.
void UAnimNodeBlendBase::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    float Total = 0.0f;
    for (const FAnimBlendChild& Child : Children)
        if (Child.Anim && Child.Weight > 0.0f)
            Total += Child.Weight;
    // Nothing contributes, so the reference pose stands in; this also avoids dividing by zero
    // below.
    if (Total <= 0.0f)
    {
        FillRefPose(Atoms);
        return;
    }
    bool bFirst = true;
    TArray<FBoneAtom> ChildAtoms;
    for (const FAnimBlendChild& Child : Children)
    {
        if (!Child.Anim || Child.Weight <= 0.0f)
            continue;
        const float W = Child.Weight / Total;
        // A sole contributor writes straight into the output, which saves the copy and the mixing.
        if (bFirst && W >= 1.0f)
        {
            Child.Anim->GetBoneAtoms(Atoms);
            return;
        }
        Child.Anim->GetBoneAtoms(ChildAtoms);
        if (bFirst)
        {
            // The first contributing pose sets the number of bones; later poses are added only as
            // far as both arrays reach.
            Atoms.assign(ChildAtoms.size(), FBoneAtom());
            for (size_t I = 0; I < Atoms.size(); ++I)
            {
                Atoms[I].Rotation = ChildAtoms[I].Rotation * W;
                Atoms[I].Translation = ChildAtoms[I].Translation * W;
                Atoms[I].Scale = ChildAtoms[I].Scale * W;
            }
            bFirst = false;
            continue;
        }
        for (size_t I = 0; I < Atoms.size() && I < ChildAtoms.size(); ++I)
        {
            // A quaternion and its negative are the same rotation. Adding two that point opposite
            // ways would make them cancel out, so the new one is flipped to the side of the
            // running sum.
            const float Sign = (Atoms[I].Rotation | ChildAtoms[I].Rotation) < 0.0f ? -1.0f : 1.0f;
            Atoms[I].Rotation = Atoms[I].Rotation + ChildAtoms[I].Rotation * (W * Sign);
            Atoms[I].Translation += ChildAtoms[I].Translation * W;
            Atoms[I].Scale += ChildAtoms[I].Scale * W;
        }
    }
    // A weighted sum of unit quaternions is generally shorter than 1 and is no rotation until
    // normalised. Translation and scale need no such step, since the weights used add up to 1.
    for (FBoneAtom& A : Atoms)
        A.Rotation.Normalize();
}

void UAnimNodeBlendBase::GetNodes(TArray<UAnimNode*>& Nodes)
{
    if (std::find(Nodes.begin(), Nodes.end(), this) != Nodes.end())
        return;
    // Added before the children are visited, so that the check above also ends the recursion if
    // the graph leads back here.
    Nodes.push_back(this);
    for (FAnimBlendChild& Child : Children)
        if (Child.Anim)
            Child.Anim->GetNodes(Nodes);
}

void UAnimNodeBlendBase::AddChild(FName ChildName, UAnimNode* Child)
{
    FAnimBlendChild C;
    C.Name = ChildName;
    C.Anim = Child;
    // The first child gets full weight and later ones none, so adding a child does not change the
    // pose until a blend brings it in.
    C.Weight = Children.empty() ? 1.0f : 0.0f;
    // The name must be made before push_back, while the size is still the index of the new child.
    if (C.Name.IsNone())
        C.Name = GetChildName(int32(Children.size()));
    Children.push_back(C);
    OnAddChild(int32(Children.size()) - 1);
}

void UAnimNodeBlendBase::RemoveChild(int32 ChildIndex)
{
    if (ChildIndex < 0 || size_t(ChildIndex) >= Children.size())
        return;
    Children.erase(Children.begin() + ChildIndex);
    // Called after the erase, so ChildIndex now refers to the next child, or to the end of the
    // list.
    OnRemoveChild(ChildIndex);
}

// ---- UAnimNodeBlend ----

void UAnimNodeBlend::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeBlend, Child2Weight, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlend, Child2WeightTarget, CPF_Edit);
}

void UAnimNodeBlend::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    Super::InitAnim(MeshComp, Parent);
    // Child weights saved with the node may not match Child2Weight, so they are worked out again
    // at the start.
    ApplyChildWeights();
}

// Child2Weight is the value to change; the weights of the first two children follow from it and
// add up to 1. Each change of Child2Weight has to be followed by this call, or the pose keeps the
// old mix. With fewer than two children it does nothing.
void UAnimNodeBlend::ApplyChildWeights()
{
    if (Children.size() >= 2)
    {
        Children[0].Weight = 1.0f - Child2Weight;
        Children[1].Weight = Child2Weight;
    }
}

// Moves Value toward Target so that it arrives when TimeToGo runs out.
static void BlendToward(float& Value, float Target, float& TimeToGo, float DeltaSeconds)
{
    // Landing exactly on Target avoids rounding drift, and a TimeToGo of zero never reaches the
    // division.
    if (TimeToGo <= DeltaSeconds)
    {
        Value = Target;
        TimeToGo = 0.0f;
        return;
    }
    // Covering a share of the remaining way gives even steps: from 0 to 1 with 0.4 s left, a 0.1 s
    // tick adds 0.25, and the next adds a third of the remaining 0.75, again 0.25.
    Value += (Target - Value) * (DeltaSeconds / TimeToGo);
    TimeToGo -= DeltaSeconds;
}

void UAnimNodeBlend::TickAnim(float DeltaSeconds, float TotalWeight)
{
    // Compares the tag but leaves it alone. TakeTick, called inside Super::TickAnim, has to be the
    // one that claims it, or the children would not be ticked. Without the check, a node with two
    // parents would blend at double speed.
    if (NodeTickTag != (SkelComponent ? SkelComponent->GetTickTag() : 0) && BlendTimeToGo > 0.0f)
    {
        BlendToward(Child2Weight, Child2WeightTarget, BlendTimeToGo, DeltaSeconds);
        ApplyChildWeights();
    }
    Super::TickAnim(DeltaSeconds, TotalWeight);
}

void UAnimNodeBlend::SetBlendTarget(float BlendTarget, float BlendTime)
{
    Child2WeightTarget = Clamp(BlendTarget, 0.0f, 1.0f);
    // A positive time leaves the current weight in place for TickAnim to move; zero or less jumps
    // to the target at once.
    BlendTimeToGo = Max(BlendTime, 0.0f);
    if (BlendTimeToGo <= 0.0f)
        Child2Weight = Child2WeightTarget;
    ApplyChildWeights();
}

// ---- UAnimNodeBlendList ----

void UAnimNodeBlendList::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeBlendList, ActiveChildIndex, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendList, bPlayActiveChild, CPF_Edit);
}

void UAnimNodeBlendList::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    Super::InitAnim(MeshComp, Parent);
    // With no children the upper limit below would be -1, and there would be no entry to index.
    if (Children.empty())
        return;
    ActiveChildIndex = Clamp(ActiveChildIndex, 0, int32(Children.size()) - 1);
    float Total = 0.0f;
    for (const FAnimBlendChild& C : Children)
        Total += C.Weight;
    // Weights that were already set are kept; only when they add up to nothing is the active child
    // shown in full.
    if (Total <= 0.0f)
        Children[size_t(ActiveChildIndex)].Weight = 1.0f;
}

void UAnimNodeBlendList::TickAnim(float DeltaSeconds, float TotalWeight)
{
    if (NodeTickTag != (SkelComponent ? SkelComponent->GetTickTag() : 0) && BlendTimeToGo > 0.0f)
    {
        // The last step is exactly 1, so the weights end on 0 and 1 without a remainder.
        const float Step = BlendTimeToGo <= DeltaSeconds ? 1.0f : DeltaSeconds / BlendTimeToGo;
        for (size_t I = 0; I < Children.size(); ++I)
        {
            const float Target = int32(I) == ActiveChildIndex ? 1.0f : 0.0f;
            // All weights cover the same fraction of their way, so a sum of 1 stays 1. From 1, 0,
            // 0 with child 2 active and a step of 0.25, the result is 0.75, 0, 0.25. A blend
            // interrupted by a new choice goes on from the weights it had reached.
            Children[I].Weight += (Target - Children[I].Weight) * Step;
        }
        BlendTimeToGo = Max(0.0f, BlendTimeToGo - DeltaSeconds);
    }
    Super::TickAnim(DeltaSeconds, TotalWeight);
}

void UAnimNodeBlendList::SetActiveChild(int32 ChildIndex, float BlendTime)
{
    // A bad index is reported and the running blend is left as it was.
    if (ChildIndex < 0 || size_t(ChildIndex) >= Children.size())
    {
        warnf(TEXT("%s: no child %d to make active (%d children)"), *GetPathName(), ChildIndex,
              int32(Children.size()));
        return;
    }
    ActiveChildIndex = ChildIndex;
    BlendTimeToGo = Max(BlendTime, 0.0f);
    if (BlendTimeToGo <= 0.0f)
        for (size_t I = 0; I < Children.size(); ++I)
            Children[I].Weight = int32(I) == ChildIndex ? 1.0f : 0.0f;
    // Restarts the child with its own looping flag and rate, even if it was active already. Only a
    // sequence that is a direct child is started, not one further down under another blend node.
    if (bPlayActiveChild)
        if (UAnimNodeSequence* Seq = Cast<UAnimNodeSequence>(Children[size_t(ChildIndex)].Anim))
            Seq->PlayAnim(Seq->bLooping, Seq->Rate, 0.0f);
}

// ---- UAnimNodeBlendPerBone ----

void UAnimNodeBlendPerBone::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeBlendPerBone, BranchStartBoneName, CPF_Edit);
}

void UAnimNodeBlendPerBone::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    Super::InitAnim(MeshComp, Parent);
    const USkeletalMesh* Mesh = MeshComp ? MeshComp->SkeletalMesh : nullptr;
    // Sized by the mesh's skeleton and filled only here, so another mesh needs another InitAnim.
    // Starting from zero also removes the marks of an earlier call.
    Child2PerBoneWeight.assign(Mesh ? Mesh->RefSkeleton.size() : 0, 0.0f);
    if (!Mesh)
        return;
    for (FName Start : BranchStartBoneName)
    {
        const int32 StartIndex = MeshComp->MatchRefBone(Start);
        if (StartIndex == INDEX_NONE)
            continue;
        // For a skeleton of root 0, spine 1, arm 2 under the spine and leg 3 under the root,
        // starting at the spine marks 1 and 2 and leaves 0 and 3. The pass begins after the start
        // bone, so the root's parent index is not read.
        Child2PerBoneWeight[size_t(StartIndex)] = 1.0f;
        // Parents come before children, so one pass marks the branch.
        for (size_t I = size_t(StartIndex) + 1; I < Mesh->RefSkeleton.size(); ++I)
            if (Child2PerBoneWeight[size_t(Mesh->RefSkeleton[I].ParentIndex)] > 0.0f)
                Child2PerBoneWeight[I] = 1.0f;
    }
}

void UAnimNodeBlendPerBone::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    // Without both children there is nothing to layer, so the ordinary weighted blend decides.
    if (Children.size() < 2 || !Children[0].Anim || !Children[1].Anim)
    {
        Super::GetBoneAtoms(Atoms);
        return;
    }
    Children[0].Anim->GetBoneAtoms(Atoms);
    // With the branch faded out, the second child's pose is not needed and not evaluated.
    if (Child2Weight <= 0.0f)
        return;
    TArray<FBoneAtom> Branch;
    Children[1].Anim->GetBoneAtoms(Branch);
    // The poses and the mask may differ in length, so the loop ends with the shortest. Bones
    // outside the branch keep the first child's pose whatever Child2Weight is.
    for (size_t I = 0; I < Atoms.size() && I < Branch.size() && I < Child2PerBoneWeight.size(); ++I)
        if (Child2PerBoneWeight[I] > 0.0f)
            Atoms[I] = FBoneAtom::Blend(Atoms[I], Branch[I], Child2Weight * Child2PerBoneWeight[I]);
}

// ---- UAnimNodeCrossfader ----

void UAnimNodeCrossfader::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeCrossfader, bDontBlendOutOneShot, CPF_Edit);
    VDK_PROPERTY(UAnimNodeCrossfader, PendingBlendOutTime, CPF_Edit);
}

UAnimNodeSequence* UAnimNodeCrossfader::ChildSequence(int32 Index) const
{
    // The cast turns a negative index into a huge one, so a single comparison covers both ends. A
    // child that is not a sequence gives null as well.
    return size_t(Index) < Children.size() ? Cast<UAnimNodeSequence>(Children[size_t(Index)].Anim) : nullptr;
}

// Starts an animation on the child that is fading out or hidden, then blends over to it. All
// conditions are tested before anything changes, so false means that the current animation goes on
// untouched.
bool UAnimNodeCrossfader::PlayOnHiddenChild(FName AnimName, float BlendInTime, bool bLoop, float Rate)
{
    if (Children.size() != 2 || !ChildSequence(0) || !ChildSequence(1) || !SkelComponent ||
        !SkelComponent->FindAnimSequence(AnimName))
        return false;
    // The child not shown now: child 1 while the target is below one half.
    const int32 Hidden = Child2WeightTarget < 0.5f ? 1 : 0;
    UAnimNodeSequence* Seq = ChildSequence(Hidden);
    Seq->SetAnim(AnimName);
    Seq->PlayAnim(bLoop, Rate, 0.0f);
    // Going by the target rather than the current weight makes the children alternate even when a
    // blend is cut short: with target 1, child 0 gets the new animation and the target becomes 0.
    SetBlendTarget(Hidden == 1 ? 1.0f : 0.0f, BlendInTime);
    return true;
}

bool UAnimNodeCrossfader::PlayOneShotAnim(FName AnimName, float BlendInTime, float BlendOutTime,
                                          bool bDontBlendOut, float Rate)
{
    if (!PlayOnHiddenChild(AnimName, BlendInTime, false, Rate))
        return false;
    // Set only after the animation has started, so a failed call does not disturb the one-shot
    // already running.
    bDontBlendOutOneShot = bDontBlendOut;
    PendingBlendOutTime = BlendOutTime;
    bPlayingOneShot = true;
    return true;
}

bool UAnimNodeCrossfader::BlendToLoopingAnim(FName AnimName, float BlendInTime, float Rate)
{
    if (!PlayOnHiddenChild(AnimName, BlendInTime, true, Rate))
        return false;
    bDontBlendOutOneShot = true;
    PendingBlendOutTime = 0.0f;
    // Ends any one-shot still being tracked, so that TickAnim does not blend away from the loop.
    bPlayingOneShot = false;
    return true;
}

FName UAnimNodeCrossfader::GetAnimName() const
{
    // Goes by the blend target, so during a crossfade this is already the animation coming in.
    const UAnimNodeSequence* Shown = ChildSequence(Child2WeightTarget < 0.5f ? 0 : 1);
    return Shown ? Shown->AnimSeqName : FName();
}

void UAnimNodeCrossfader::TickAnim(float DeltaSeconds, float TotalWeight)
{
    // The sequence has to advance first, so that the time left is measured after this tick.
    Super::TickAnim(DeltaSeconds, TotalWeight);
    if (!bPlayingOneShot || bDontBlendOutOneShot)
        return;
    const int32 Shown = Child2WeightTarget < 0.5f ? 0 : 1;
    const UAnimNodeSequence* Seq = ChildSequence(Shown);
    if (!Seq)
        return;
    const float Rate = Seq->GetEffectiveRate();
    // Converts what is left of the animation into seconds of play: length 2.0, position 1.7 and
    // rate 1.5 leave 0.2 s. A rate of zero or less counts as no time left and is kept out of the
    // division.
    const float TimeLeft = Rate > 0.0f ? (Seq->GetAnimPlaybackLength() - Seq->CurrentTime) / Rate : 0.0f;
    if (!Seq->bPlaying || TimeLeft <= PendingBlendOutTime)
    {
        // Back to the other child, which still plays what was there before.
        SetBlendTarget(Shown == 1 ? 0.0f : 1.0f, Min(PendingBlendOutTime, Max(TimeLeft, 0.0f)));
        // Cleared so that the blend back starts once rather than again on each later tick.
        bPlayingOneShot = false;
    }
}

// ---- UAnimNodeAimOffset ----

void FAimRotation::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAimRotation, Pitch, CPF_Edit);
    VDK_PROPERTY(FAimRotation, Yaw, CPF_Edit);
    VDK_PROPERTY(FAimRotation, Roll, CPF_Edit);
}

void FAimComponent::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAimComponent, BoneName, CPF_Edit);
    VDK_PROPERTY(FAimComponent, LU, CPF_Edit);
    VDK_PROPERTY(FAimComponent, LC, CPF_Edit);
    VDK_PROPERTY(FAimComponent, LD, CPF_Edit);
    VDK_PROPERTY(FAimComponent, CU, CPF_Edit);
    VDK_PROPERTY(FAimComponent, CC, CPF_Edit);
    VDK_PROPERTY(FAimComponent, CD, CPF_Edit);
    VDK_PROPERTY(FAimComponent, RU, CPF_Edit);
    VDK_PROPERTY(FAimComponent, RC, CPF_Edit);
    VDK_PROPERTY(FAimComponent, RD, CPF_Edit);
}

void FAimOffsetProfile::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAimOffsetProfile, ProfileName, CPF_Edit);
    VDK_PROPERTY(FAimOffsetProfile, AimComponents, CPF_Edit);
}

void UAnimNodeAimOffset::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeAimOffset, AimX, CPF_Edit);
    VDK_PROPERTY(UAnimNodeAimOffset, AimY, CPF_Edit);
    VDK_PROPERTY(UAnimNodeAimOffset, Profiles, CPF_Edit);
    VDK_PROPERTY(UAnimNodeAimOffset, CurrentProfileIndex, CPF_Edit);
    VDK_PROPERTY(UAnimNodeAimOffset, TemplateNode, CPF_Edit);
}

const TArray<FAimOffsetProfile>& UAnimNodeAimOffset::GetProfiles() const
{
    // The template's profiles win if it has any; a node naming itself as template uses its own.
    // CurrentProfileIndex counts in whichever list is returned here.
    return TemplateNode && TemplateNode != this && !TemplateNode->Profiles.empty() ? TemplateNode->Profiles
                                                                                   : Profiles;
}

bool UAnimNodeAimOffset::SetActiveProfileByName(FName ProfileName)
{
    const TArray<FAimOffsetProfile>& P = GetProfiles();
    // The first match wins, and an unknown name leaves the current profile in place.
    for (size_t I = 0; I < P.size(); ++I)
        if (P[I].ProfileName == ProfileName)
        {
            CurrentProfileIndex = int32(I);
            return true;
        }
    return false;
}

static FQuat AimQuat(const FAimRotation& R)
{
    return FQuat(FRotator(R.Pitch, R.Yaw, R.Roll));
}

// Bilinear over the 3 x 3 grid: X from left (-1) to right (1), Y from down (-1) to up (1).
static FQuat InterpolateAim(const FAimComponent& C, float X, float Y)
{
    // Rows follow Y from down to up and columns follow X from left to right, so the index order is
    // Y first.
    const FAimRotation* Grid[3][3] = {{&C.LD, &C.CD, &C.RD}, {&C.LC, &C.CC, &C.RC}, {&C.LU, &C.CU, &C.RU}};
    const float GX = Clamp(X, -1.0f, 1.0f) + 1.0f, GY = Clamp(Y, -1.0f, 1.0f) + 1.0f;
    // The lower cell index stops at 1 so that index + 1 stays in the grid. X = 0.5 gives GX 1.5,
    // cell 1 and AX 0.5, halfway from centre to right; X = 1 gives GX 2, cell 1 and AX 1, fully
    // right.
    const int32 X0 = Min(int32(GX), 1), Y0 = Min(int32(GY), 1);
    const float AX = GX - float(X0), AY = GY - float(Y0);
    const FQuat Bottom = SlerpQuat(AimQuat(*Grid[Y0][X0]), AimQuat(*Grid[Y0][X0 + 1]), AX);
    const FQuat Top = SlerpQuat(AimQuat(*Grid[Y0 + 1][X0]), AimQuat(*Grid[Y0 + 1][X0 + 1]), AX);
    return SlerpQuat(Bottom, Top, AY);
}

void UAnimNodeAimOffset::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    Super::GetBoneAtoms(Atoms);
    const TArray<FAimOffsetProfile>& P = GetProfiles();
    // An index outside the list leaves the blended pose without any aim offset.
    if (!SkelComponent || CurrentProfileIndex < 0 || size_t(CurrentProfileIndex) >= P.size())
        return;
    for (const FAimComponent& C : P[size_t(CurrentProfileIndex)].AimComponents)
    {
        const int32 Bone = SkelComponent->MatchRefBone(C.BoneName);
        if (Bone == INDEX_NONE || size_t(Bone) >= Atoms.size())
            continue;
        // The aim rotation is the left factor; quaternion products depend on order, so swapping
        // them would turn the bone differently. Two components naming the same bone both apply,
        // the second on top of the first.
        FQuat Turned = InterpolateAim(C, AimX, AimY) * Atoms[size_t(Bone)].Rotation;
        Turned.Normalize();
        Atoms[size_t(Bone)].Rotation = Turned;
    }
}

void UAnimNodeScalePlayRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeScalePlayRate, ScaleByValue, CPF_Edit);
}
