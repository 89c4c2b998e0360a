/*
 * Poses a skeletal mesh and feeds the pose to a render proxy. A tick runs the anim tree and the
 * bone controls, builds LocalAtoms (bones relative to their parents) and composes them into
 * SpaceBases (component space), which controls and physics then alter. Attached components, socket
 * queries and skinning matrices read SpaceBases, so they show the pose of the last update. The
 * proxy copies one LOD's vertices when it is made and afterwards receives matrices and status
 * values through render commands, so a change of mesh or material needs a new proxy.
 */
#include "Platform/Engine/SkeletalMeshComponent.h"

#include "Platform/Engine/AnimNodeBlendBySpeed.h"
#include "Platform/Engine/EngineHooks.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Render/RenderingThread.h"

#include <algorithm>

IMPLEMENT_CLASS(USkeletalMeshComponent)

FSkeletalMeshHooks& GetSkeletalMeshHooks()
{
    static TNoDestroy<FSkeletalMeshHooks> Hooks;
    return Hooks.Get();
}

// ---- The game's animation overlays: each operation runs the installed overlays ----

#define VDK_OVERLAY_CALL(Call)                                                                               \
    if (FSkeletalMeshOverlays* Overlays = GetSkeletalMeshHooks().Overlays)                                   \
        Overlays->Call;

// Like the forwarders below, this does nothing when no overlays are installed.
void USkeletalMeshComponent::AnimControlBegin(const TArray<UAnimSet*>& InAnimSets)
{
    VDK_OVERLAY_CALL(AnimControlBegin(*this, InAnimSets))
}
void USkeletalMeshComponent::AnimControlSetAnimPosition(FName SlotName, int32 /*Unused*/, FName AnimName,
                                                        float Position, bool bFireNotifies)
{
    VDK_OVERLAY_CALL(AnimControlSetAnimPosition(*this, SlotName, AnimName, Position, bFireNotifies))
}
void USkeletalMeshComponent::AnimControlFinish()
{
    VDK_OVERLAY_CALL(AnimControlFinish(*this))
}
void USkeletalMeshComponent::AnimControlExecTickFunc()
{
    VDK_OVERLAY_CALL(AnimControlExecTickFunc(*this))
}
void USkeletalMeshComponent::AnimControlSetBlendGame(float Weight, float BlendTime)
{
    VDK_OVERLAY_CALL(AnimControlSetBlendGame(*this, Weight, BlendTime))
}
void USkeletalMeshComponent::AnimControlSetBlendMain(float Weight, float BlendTime)
{
    VDK_OVERLAY_CALL(AnimControlSetBlendMain(*this, Weight, BlendTime))
}
void USkeletalMeshComponent::QuorFaceFxBegin(UAnimSet* AnimSet)
{
    VDK_OVERLAY_CALL(QuorFaceFxBegin(*this, AnimSet))
}
void USkeletalMeshComponent::QuorFaceFxSetAnimTime(bool bMain, FName GroupName, FName AnimName, float Time)
{
    VDK_OVERLAY_CALL(QuorFaceFxSetAnimTime(*this, bMain, GroupName, AnimName, Time))
}
void USkeletalMeshComponent::QuorFaceFxFinish()
{
    VDK_OVERLAY_CALL(QuorFaceFxFinish(*this))
}
void USkeletalMeshComponent::QuorFaceFxExecTickFunc()
{
    VDK_OVERLAY_CALL(QuorFaceFxExecTickFunc(*this))
}
void USkeletalMeshComponent::QuorFaceFxSetBlendGame(float Weight, float BlendTime)
{
    VDK_OVERLAY_CALL(QuorFaceFxSetBlendGame(*this, Weight, BlendTime))
}
void USkeletalMeshComponent::QuorFaceFxSetBlendMain(float Weight, float BlendTime)
{
    VDK_OVERLAY_CALL(QuorFaceFxSetBlendMain(*this, Weight, BlendTime))
}
#undef VDK_OVERLAY_CALL

void USkeletalMeshComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USkeletalMeshComponent, SkeletalMesh, CPF_Edit);
    VDK_PROPERTY(USkeletalMeshComponent, AnimTreeTemplate, CPF_Edit);
    VDK_PROPERTY(USkeletalMeshComponent, AnimSets, CPF_Edit);
    VDK_PROPERTY(USkeletalMeshComponent, Materials, CPF_Edit);
    VDK_PROPERTY(USkeletalMeshComponent, GlobalAnimRateScale, CPF_Edit);
    VDK_PROPERTY(USkeletalMeshComponent, bForceRefpose, CPF_Edit);
    VDK_PROPERTY(USkeletalMeshComponent, Animations, CPF_Transient);
}

void USkeletalMeshComponent::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Reports objects held in members that StaticRegisterProperties does not list, so that the
    // collector keeps them alive. A new object pointer in this class needs either a property or a
    // line here.
    for (UAnimNode* Node : AnimTickArray)
        Out.push_back(Node);
    for (USkelControlBase* Control : GameBoneControllers)
        Out.push_back(Control);
    for (const FAttachment& A : Attachments)
        Out.push_back(A.Component);
    Out.push_back(PhysicsAsset);
    Out.push_back(PhysicsAssetInstance);
    Out.push_back(AnimExpressionAsset);
    // The game's animation overlays.
    Out.push_back(FaceOverlayAnimSet);
    Out.push_back(SavedTreeFaceAnimSet);
    for (UAnimSet* AnimSet : EventOverlayAnimSets)
        Out.push_back(AnimSet);
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh)
{
    if (NewMesh == SkeletalMesh)
        return;
    SkeletalMesh = NewMesh;
    // The old pose is sized for the old skeleton, and the old LOD level may not exist in the new
    // mesh, so both start over before the tree and the pose are built again.
    LocalAtoms.clear();
    SpaceBases.clear();
    PredictedLODLevel = 0;
    if (Animations)
        InitAnimTree();
    UpdateSkeletonPose();
    // The proxy is made again for the new mesh (the first one when the
    // component was attached without a mesh).
    Reattach();
}

void USkeletalMeshComponent::SetAnimTreeTemplate(UAnimTree* NewTemplate)
{
    AnimTreeTemplate = NewTemplate;
    // InitAnimTree keeps a tree that is already there, so the old instance has to go before the
    // new template can be used. A null template leaves no tree, and the next pose update gives the
    // reference pose.
    Animations = nullptr;
    AnimTickArray.clear();
    SkelControls.clear();
    InitAnimTree();
}

void USkeletalMeshComponent::InstanceAnimTree()
{
    if (!AnimTreeTemplate)
        return;
    // Nodes and controls are inner objects of the tree: the copy takes them
    // along, and references among them point into the copy.
    // An earlier copy gives up the template's name (the collector frees it).
    if (UObject* Old = StaticFindObject(UAnimTree::StaticClass(), this, AnimTreeTemplate->GetName()))
    {
        Old->Rename(MakeUniqueObjectName(this, Old->GetClass()));
        Old->MarkPendingKill();
    }
    UAnimTree* Copy =
        Cast<UAnimTree>(StaticDuplicateObject(AnimTreeTemplate, this, AnimTreeTemplate->GetFName()));
    if (!Copy)
    {
        warnf(TEXT("%s: anim tree %s does not instance"), *GetPathName(), *AnimTreeTemplate->GetPathName());
        Animations = nullptr;
        return;
    }
    Animations = Copy;
}

void USkeletalMeshComponent::InitAnimTree()
{
    if (!Animations)
        InstanceAnimTree();
    // Both lists point into the tree, so they are emptied before the check: when instancing fails,
    // no pointer to a former node stays behind.
    AnimTickArray.clear();
    SkelControls.clear();
    if (!Animations)
        return;
    Animations->InitAnim(this, nullptr);
    Animations->GetNodes(AnimTickArray);
    if (UAnimTree* Tree = Cast<UAnimTree>(Animations))
        Tree->GetSkelControls(SkelControls);
}

void USkeletalMeshComponent::TickAnimNodes(float DeltaSeconds)
{
    // When the counter wraps it goes on to 1, so no tick carries the tag 0.
    if (++TickTag == 0)
        TickTag = 1;
    // Pausing stops the tree alone; the controls below go on ticking.
    if (Animations && !bPauseAnims)
        Animations->TickAnim(DeltaSeconds, 1.0f);
    for (USkelControlBase* Control : SkelControls)
        Control->TickSkelControl(DeltaSeconds, this);
    for (USkelControlBase* Control : GameBoneControllers)
        if (Control)
            Control->TickSkelControl(DeltaSeconds, this);
}

void USkeletalMeshComponent::TickAnimation(float DeltaSeconds)
{
    // The order matters: the nodes advance, the pose is read from them, and only then can
    // attachments and skinning matrices follow the new pose.
    TickAnimNodes(DeltaSeconds);
    UpdateSkeletonPose();
    UpdateTransforms();
}

// Rebuilds the pose in stages: local atoms, pose expressions, composition into component space,
// bone controls, physics. Since SpaceBases is composed afresh here, the results of controls do not
// build up from one call to the next.
void USkeletalMeshComponent::UpdateSkeletonPose()
{
    if (!SkeletalMesh)
    {
        LocalAtoms.clear();
        SpaceBases.clear();
        return;
    }
    const TArray<FMeshBone>& Ref = SkeletalMesh->RefSkeleton;
    if (Animations && !bForceRefpose)
        Animations->GetBoneAtoms(LocalAtoms);
    // A tree that gives another number of atoms than the skeleton has bones is ignored as a whole,
    // because the composition indexes both lists by the same bone number.
    if (!Animations || bForceRefpose || LocalAtoms.size() != Ref.size())
    {
        LocalAtoms.resize(Ref.size());
        for (size_t I = 0; I < Ref.size(); ++I)
            LocalAtoms[I] = {Ref[I].Orientation, Ref[I].Position, 1.0f};
    }
    // The hook runs before the composition, so changes it makes to LocalAtoms carry through to
    // child bones.
    if (const auto& PoseExpressions = GetSkeletalMeshHooks().PoseExpressions)
        PoseExpressions(*this);
    SpaceBases.resize(Ref.size());
    // One pass is enough because parents come before their children: in the chain 0, 1, 2, bone 2
    // gets Local2 * Local1 * Local0. The root is its own parent and would be multiplied by its own
    // entry, so it is handled apart.
    for (size_t I = 0; I < Ref.size(); ++I)
        SpaceBases[I] = I == 0 ? LocalAtoms[0].ToMatrix()
                               : LocalAtoms[I].ToMatrix() * SpaceBases[size_t(Ref[I].ParentIndex)];
    // Physics comes last and blends over what the controls produced. It also runs with
    // bForceRefpose, while ApplySkelControls returns early then.
    ApplySkelControls();
    if (bHasPhysicsAssetInstance)
        BlendPhysicsBones();
}

// Component-space blend of two transforms by Alpha.
static FMatrix BlendMatrices(const FMatrix& A, const FMatrix& B, float Alpha)
{
    // Going through atoms interpolates the rotation as a quaternion instead of mixing matrix
    // elements. Both sides are given scale 1, so the result holds rotation and translation only.
    FBoneAtom AA{FQuat(A), A.GetOrigin(), 1.0f}, BB{FQuat(B), B.GetOrigin(), 1.0f};
    return FBoneAtom::Blend(AA, BB, Alpha).ToMatrix();
}

// Runs the tree's control lists first, then the game's controllers, so a later control starts from
// the bones an earlier one has moved. Needs a mesh and a SpaceBases of the skeleton's size, which
// UpdateSkeletonPose sets up before the call.
void USkeletalMeshComponent::ApplySkelControls()
{
    if (bForceRefpose)
        return;
    const TArray<FMeshBone>& Ref = SkeletalMesh->RefSkeleton;
    TArray<uint8> Changed(Ref.size(), 0);
    if (const UAnimTree* Tree = Cast<UAnimTree>(Animations))
        for (const FSkelControlListHead& Head : Tree->SkelControlLists)
        {
            if (Head.BoneIndex == INDEX_NONE || size_t(Head.BoneIndex) >= Ref.size())
                continue;
            // The chain is gathered before it runs, and gathering stops at a control already in
            // it: links A, B, A give A, B instead of an endless loop.
            TArray<USkelControlBase*> Chain;
            for (USkelControlBase* C = Head.ControlHead;
                 C && std::find(Chain.begin(), Chain.end(), C) == Chain.end(); C = C->NextControl)
                Chain.push_back(C);
            for (USkelControlBase* Control : Chain)
                ApplySkelControl(Control, Head.BoneIndex, Changed);
        }
    for (USkelControlBase* Control : GameBoneControllers)
    {
        // A null controller or one without a bone name ends up with INDEX_NONE and is skipped. The
        // mesh is asked directly because the component's own MatchRefBone would warn about a
        // missing bone.
        const FName BoneName = Control ? Control->GetControlledBoneName() : FName();
        const int32 Bone = BoneName.IsNone() ? INDEX_NONE : SkeletalMesh->MatchRefBone(BoneName);
        if (Bone != INDEX_NONE)
            ApplySkelControl(Control, Bone, Changed);
    }
}

// Replaces or blends the bones a control affects, then lets their descendants follow. Changed is
// scratch space, cleared for each control that gets that far; it marks bones set by this control
// or moved along with a parent.
void USkeletalMeshComponent::ApplySkelControl(USkelControlBase* Control, int32 BoneIndex, TArray<uint8>& Changed)
{
    if (Control->ControlStrength <= 0.0f)
        return;
    const TArray<FMeshBone>& Ref = SkeletalMesh->RefSkeleton;
    TArray<int32> Affected;
    TArray<FMatrix> NewTransforms;
    Control->GetAffectedBones(BoneIndex, this, Affected);
    Control->CalculateNewBoneTransforms(BoneIndex, this, NewTransforms);
    // Both lists are read by the same index, so a control whose lists differ in length changes
    // nothing.
    if (Affected.size() != NewTransforms.size())
        return;
    // Starts past the last bone, so that the loop over the children does not run when no affected
    // index is valid.
    int32 First = int32(Ref.size());
    Changed.assign(Ref.size(), 0);
    for (size_t I = 0; I < Affected.size(); ++I)
    {
        // A negative index turns into a huge unsigned value and is dropped by the same test as one
        // past the end.
        const size_t B = size_t(Affected[I]);
        if (B >= Ref.size())
            continue;
        // At full strength the new matrix is taken as it is; below that it is blended, so 0.25
        // moves the bone a quarter of the way from its present transform.
        SpaceBases[B] = Control->ControlStrength >= 1.0f
                            ? NewTransforms[I]
                            : BlendMatrices(SpaceBases[B], NewTransforms[I], Control->ControlStrength);
        Changed[B] = 1;
        First = Min(First, Affected[I]);
    }
    // Children of a replaced bone follow it.
    for (size_t I = size_t(First) + 1; I < Ref.size(); ++I)
        if (!Changed[I] && Changed[size_t(Ref[I].ParentIndex)])
        {
            // A bone marked here counts as a changed parent further on, so one pass reaches whole
            // limbs: if bone 1 is replaced in the chain 0 to 3, the loop starts at 2 and then
            // moves 3. The child is composed again from LocalAtoms, which replaces what an earlier
            // control did to it.
            SpaceBases[I] = LocalAtoms[I].ToMatrix() * SpaceBases[size_t(Ref[I].ParentIndex)];
            Changed[I] = 1;
        }
}

void USkeletalMeshComponent::UpdateTransforms()
{
    // Runs after the pose update, as GetBoneMatrix reads SpaceBases. An attachment whose bone is
    // not in the mesh keeps the transform it had.
    for (FAttachment& A : Attachments)
    {
        const int32 Bone = SkeletalMesh ? SkeletalMesh->MatchRefBone(A.BoneName) : INDEX_NONE;
        if (A.Component && Bone != INDEX_NONE)
            A.Component->SetTransform(A.RelativeTransform * GetBoneMatrix(Bone));
    }
    SendSkinningToProxy();
}

FMatrix USkeletalMeshComponent::GetBoneMatrix(int32 BoneIndex) const
{
    // An index out of range gives the identity and not LocalToWorld, which is why GetBoneLocation
    // handles a missing bone itself.
    if (BoneIndex < 0 || size_t(BoneIndex) >= SpaceBases.size())
        return FMatrix::Identity;
    return SpaceBases[size_t(BoneIndex)] * LocalToWorld;
}

int32 USkeletalMeshComponent::MatchRefBone(FName BoneName) const
{
    const int32 Index = SkeletalMesh ? SkeletalMesh->MatchRefBone(BoneName) : INDEX_NONE;
    // The mesh is named as the owner when there is one, so components that share a mesh share one
    // warning per bone name.
    if (Index == INDEX_NONE)
        WarnMissingAnimName(TEXT("bone"), BoneName,
                            SkeletalMesh ? static_cast<const UObject*>(SkeletalMesh) : this);
    return Index;
}

FVector USkeletalMeshComponent::GetBoneLocation(FName BoneName) const
{
    const int32 Index = MatchRefBone(BoneName);
    return Index == INDEX_NONE ? LocalToWorld.GetOrigin() : GetBoneMatrix(Index).GetOrigin();
}

UAnimNode* USkeletalMeshComponent::FindAnimNode(FName NodeName) const
{
    return Animations ? Animations->FindAnimNode(NodeName) : nullptr;
}

USkelControlBase* USkeletalMeshComponent::FindSkelControl(FName ControlName) const
{
    const UAnimTree* Tree = Cast<UAnimTree>(Animations);
    return Tree ? Tree->FindSkelControl(ControlName) : nullptr;
}

UAnimSequence* USkeletalMeshComponent::FindAnimSequence(FName SequenceName, UAnimSet** OutSet) const
{
    // Searches from the last set to the first, so a later set overrides a sequence of the same
    // name in an earlier one. OutSet is left untouched when nothing is found.
    for (auto It = AnimSets.rbegin(); It != AnimSets.rend(); ++It)
        if (*It)
            if (UAnimSequence* Seq = (*It)->FindSequenceByName(SequenceName))
            {
                if (OutSet)
                    *OutSet = *It;
                return Seq;
            }
    WarnMissingAnimName(TEXT("sequence"), SequenceName, this);
    return nullptr;
}

bool USkeletalMeshComponent::GetSocketMatrix(FName SocketName, FMatrix& OutMatrix) const
{
    OutMatrix = FMatrix::Identity;
    const USkeletalMeshSocket* Socket = SkeletalMesh ? SkeletalMesh->FindSocket(SocketName) : nullptr;
    if (!Socket)
        return false;
    const int32 Bone = MatchRefBone(Socket->BoneName);
    if (Bone == INDEX_NONE)
        return false;
    // Goes from the socket to its bone and on to the world. The failing paths above leave the
    // identity in OutMatrix.
    OutMatrix = Socket->GetLocalMatrix() * GetBoneMatrix(Bone);
    return true;
}

bool USkeletalMeshComponent::GetSocketWorldLocationAndRotation(FName SocketName, FVector& OutLocation,
                                                               FRotator* OutRotation) const
{
    FMatrix M;
    const bool bFound = GetSocketMatrix(SocketName, M);
    OutLocation = bFound ? M.GetOrigin() : LocalToWorld.GetOrigin();
    if (OutRotation)
        *OutRotation = bFound ? M.Rotator() : FRotator();
    return bFound;
}

bool USkeletalMeshComponent::AttachComponentToSocket(UPrimitiveComponent* Component, FName SocketName)
{
    const USkeletalMeshSocket* Socket = SkeletalMesh ? SkeletalMesh->FindSocket(SocketName) : nullptr;
    // The socket's local matrix is taken once, so later edits of the socket do not move a
    // component attached before.
    return Socket && AttachComponent(Component, Socket->BoneName, Socket->GetLocalMatrix());
}

bool USkeletalMeshComponent::AttachComponent(UPrimitiveComponent* Component, FName BoneName,
                                             const FMatrix& Relative)
{
    if (!Component || Component == this || MatchRefBone(BoneName) == INDEX_NONE)
        return false;
    // Detaching first keeps one entry per component, so attaching again moves it to the new bone.
    // It comes after the checks, so a refused call leaves an existing attachment alone.
    DetachComponent(Component);
    Attachments.push_back({Component, BoneName, Relative});
    UpdateTransforms();
    // It draws in this component's scene unless it is attached on its own.
    if (bAttached && AttachedScene && !Component->IsAttached())
        Component->AttachToScene(AttachedScene);
    return true;
}

void USkeletalMeshComponent::DetachComponent(UPrimitiveComponent* Component)
{
    const auto Removed =
        std::erase_if(Attachments, [Component](const FAttachment& A) { return A.Component == Component; });
    if (Removed && !Component->IsAttached())
        Component->DetachFromScene();
}

void USkeletalMeshComponent::UpdateLODStatus(float ScreenSize)
{
    const int32 NumLODs = SkeletalMesh ? int32(SkeletalMesh->LODModels.size()) : 0;
    if (NumLODs == 0)
    {
        PredictedLODLevel = 0;
        return;
    }
    // ForcedLodModel counts from 1, and 0 or less leaves the choice to the screen size. With three
    // LODs, 1 gives LOD 0 and 5 is held to LOD 2.
    if (ForcedLodModel > 0)
    {
        PredictedLODLevel = Min(ForcedLodModel - 1, NumLODs - 1);
        return;
    }
    const TArray<FSkeletalMeshLODInfo>& Info = SkeletalMesh->LODInfo;
    int32 NewLOD = 0;
    // The last LOD that matches wins. With DisplayFactor 0.5 and LODHysteresis 0.1 for LOD 1, the
    // component goes from LOD 0 to 1 below 0.4 and returns at 0.6 or more; at 0.5 it keeps its
    // present level. LODs without an LODInfo entry are not chosen by size.
    for (int32 L = 1; L < NumLODs && size_t(L) < Info.size(); ++L)
    {
        // Keep a finer present LOD until the size passes the band.
        const float Band =
            L <= PredictedLODLevel ? Info[size_t(L)].LODHysteresis : -Info[size_t(L)].LODHysteresis;
        if (ScreenSize < Info[size_t(L)].DisplayFactor + Band)
            NewLOD = L;
    }
    PredictedLODLevel = NewLOD;
}

float SkeletalLODMeasure(float BoundsRadius, float ProjectedW, float ScreenExtent, float LODScale)
{
    // ProjectedW is held to at least 1, which rules out a division by zero. Radius 100, ProjectedW
    // 1000, extent 1280 and LODScale 1 give 100 / 1000 * 1280 * 0.003125 = 0.4, before the model
    // LOD factor.
    const float Measure = float(double(BoundsRadius) / double(Max(ProjectedW, 1.0f)) * double(ScreenExtent) *
                                double(LODScale) * 0.003125);
    return Measure * appGetModelLodFactor();
}

void USkeletalMeshComponent::UpdateDesiredLOD(float BoundsRadius, float ProjectedW, float ScreenExtent,
                                              float LODScale)
{
    UpdateLODStatus(SkeletalLODMeasure(BoundsRadius, ProjectedW, ScreenExtent, LODScale));
}

void USkeletalMeshComponent::GetSkinningMatrices(int32 LODIndex, int32 SectionIndex,
                                                 TArray<FMatrix>& Out) const
{
    Out.clear();
    if (!SkeletalMesh || LODIndex < 0 || size_t(LODIndex) >= SkeletalMesh->LODModels.size())
        return;
    const FStaticLODModel& Model = SkeletalMesh->LODModels[size_t(LODIndex)];
    if (SectionIndex < 0 || size_t(SectionIndex) >= Model.Sections.size())
        return;
    // Takes a vertex from mesh space into its bone's reference space and out through the posed
    // bone, still in component space; in the reference pose the two cancel out. A bone out of
    // range adds an identity, because vertices address this list by position in the BoneMap.
    for (uint16 Bone : Model.Sections[size_t(SectionIndex)].BoneMap)
        Out.push_back(Bone < SpaceBases.size() && Bone < SkeletalMesh->RefBasesInvMatrix.size()
                          ? SkeletalMesh->RefBasesInvMatrix[Bone] * SpaceBases[Bone]
                          : FMatrix::Identity);
}

// Skins LOD 0 on the CPU, in component space. Section ranges must lie inside the vertex list;
// vertices that no section covers stay at zero.
void USkeletalMeshComponent::ComputeSkinnedPositions(TArray<FVector>& Out) const
{
    Out.clear();
    if (!SkeletalMesh || SkeletalMesh->LODModels.empty())
        return;
    const FStaticLODModel& Model = SkeletalMesh->LODModels[0];
    Out.assign(Model.Vertices.size(), FVector(0, 0, 0));
    TArray<FMatrix> Matrices;
    for (size_t S = 0; S < Model.Sections.size(); ++S)
    {
        GetSkinningMatrices(0, int32(S), Matrices);
        const FSkelMeshSection& Section = Model.Sections[S];
        for (uint32 V = Section.BaseVertexIndex; V < Section.BaseVertexIndex + Section.NumVertices; ++V)
        {
            const FSoftSkinVertex& Vert = Model.Vertices[V];
            FVector Sum(0, 0, 0);
            // The weights are bytes that sum to 255, so 128 and 127 count as about 0.502 and
            // 0.498.
            for (int32 I = 0; I < 4; ++I)
                if (Vert.InfluenceWeights[I] && Vert.InfluenceBones[I] < Matrices.size())
                    Sum += FVector(Matrices[Vert.InfluenceBones[I]].TransformFVector(Vert.Position)) *
                           (Vert.InfluenceWeights[I] / 255.0f);
            Out[V] = Sum;
        }
    }
}

void USkeletalMeshComponent::AddNotifyReceiver(FAnimNotifyReceiver* Receiver)
{
    if (Receiver &&
        std::find(NotifyReceivers.begin(), NotifyReceivers.end(), Receiver) == NotifyReceivers.end())
        NotifyReceivers.push_back(Receiver);
}

void USkeletalMeshComponent::RemoveNotifyReceiver(FAnimNotifyReceiver* Receiver)
{
    std::erase(NotifyReceivers, Receiver);
}

void USkeletalMeshComponent::NotifyAnim(UAnimNodeSequence* Node, const FAnimNotifyEvent& Notify)
{
    const TArray<FAnimNotifyReceiver*> Receivers = NotifyReceivers; // a receiver may remove itself
    // A receiver that another one removes during this loop is still called from the copy, so it
    // has to live until the loop ends.
    for (FAnimNotifyReceiver* R : Receivers)
        R->OnAnimNotify(Node, Notify);
}

FPrimitiveSceneProxy* USkeletalMeshComponent::CreateSceneProxy()
{
    if (!SkeletalMesh || SkeletalMesh->LODModels.empty())
    {
        SceneProxy = nullptr;
        return nullptr;
    }
    // The same clamp as in the proxy's constructor, so that ProxyLODIndex names the LOD whose
    // vertices the proxy copies. A later change of PredictedLODLevel does not alter an existing
    // proxy.
    const size_t LOD = size_t(Min<int32>(PredictedLODLevel, int32(SkeletalMesh->LODModels.size()) - 1));
    ProxyLODIndex = int32(LOD);
    SceneProxy = new FSkeletalMeshSceneProxy(this, int32(SkeletalMesh->LODModels[LOD].Sections.size()));
    InitProxy(*SceneProxy);
    return SceneProxy;
}

void USkeletalMeshComponent::SendSkinningToProxy()
{
    if (!SceneProxy || !GetScene() || !SkeletalMesh || SkeletalMesh->LODModels.empty())
        return;
    // The proxy holds the vertices of the LOD it was made for.
    const int32 LOD = Min<int32>(ProxyLODIndex, int32(SkeletalMesh->LODModels.size()) - 1);
    TArray<TArray<FMatrix>> Sections(SkeletalMesh->LODModels[size_t(LOD)].Sections.size());
    for (size_t S = 0; S < Sections.size(); ++S)
        GetSkinningMatrices(LOD, int32(S), Sections[S]);
    // The matrices are moved into the command, so the render thread does not read SpaceBases while
    // the game thread changes it.
    FSkeletalMeshSceneProxy* Proxy = SceneProxy;
    ENQUEUE_UNIQUE_RENDER_COMMAND(UpdateSkinMatrices, [Proxy, LOD, Copy = std::move(Sections)]() mutable
                                  { Proxy->UpdateBoneMatrices(LOD, std::move(Copy)); });
}

FVFXStatusBlock FVFXStatusAccumulator::MakeBlock() const
{
    FVFXStatusBlock Block;
    // Without contributions the divisions below are skipped, and the block keeps its defaults
    // apart from the first three status colour values.
    if (ContributionCount < 1)
    {
        Block.StatusColour[0] = Block.StatusColour[1] = Block.StatusColour[2] = 0.0f;
        return Block;
    }
    const float N = float(ContributionCount);
    const float InvN = 1.0f / N;
    // The two colours and StatusSwitch pass through as accumulated, while the other values are
    // averaged: a Percent of 1.5 from 3 contributions gives 0.5.
    for (int32 I = 0; I < 4; ++I)
    {
        Block.StatusColour[I] = StatusColour[I];
        Block.FresnelColour[I] = FresnelColour[I];
        Block.LuminanceFactors[I] = LuminanceFactors[I] * InvN;
    }
    Block.FresnelExponent = FresnelExponent / N;
    Block.ClampMin = ClampMin / N;
    Block.Percent = Percent / N;
    Block.DesaturationPercent = DesaturationPercent / N;
    Block.StatusSwitch = StatusSwitch;
    return Block;
}

void USkeletalMeshComponent::SendVFXStatus()
{
    // Returning here leaves the accumulator as it is, so its contributions wait for a later send
    // or are cleared by OnAttach.
    if (!SceneProxy || !GetScene())
        return;
    const FVFXStatusBlock Block = VFXStatus.MakeBlock();
    // Reset once the block is taken, so the next send covers only the contributions made after
    // this one.
    VFXStatus.Reset();
    FSkeletalMeshSceneProxy* Proxy = SceneProxy;
    ENQUEUE_UNIQUE_RENDER_COMMAND(FSetVFXStatusRenderCommand,
                                  [Proxy, Block] { Proxy->UpdateVFXStatus(Block); });
}

void USkeletalMeshComponent::OnAttach(FSceneInterface* InScene)
{
    UPrimitiveComponent::OnAttach(InScene);
    AnimExpressionAsset = SkeletalMesh ? SkeletalMesh->AnimExpressionAsset : nullptr;
    VFXStatus.Reset();
    for (const FAttachment& A : Attachments)
        if (InScene && !A.Component->IsAttached())
            A.Component->AttachToScene(InScene);
}

void USkeletalMeshComponent::OnDetach()
{
    // Attachments that entered the scene through this component leave it before the component
    // itself does.
    for (const FAttachment& A : Attachments)
        if (!A.Component->IsAttached())
            A.Component->DetachFromScene();
    UPrimitiveComponent::OnDetach();
}

FSkeletalMeshSceneProxy::FSkeletalMeshSceneProxy(const USkeletalMeshComponent* Component, int32 NumSections)
    : FPrimitiveSceneProxy(Component, Component->DepthPriorityGroup)
{
    LODIndex = Component->SkeletalMesh ? Min<int32>(Component->PredictedLODLevel,
                                                    int32(Component->SkeletalMesh->LODModels.size()) - 1)
                                       : 0;
    const FStaticLODModel* Model = Component->SkeletalMesh && LODIndex >= 0
                                       ? &Component->SkeletalMesh->LODModels[size_t(LODIndex)]
                                       : nullptr;
    if (Model)
    {
        for (const FSoftSkinVertex& V : Model->Vertices)
        {
            FGPUVertex& Out = Vertices.Data.emplace_back();
            Out.Position = V.Position;
            Out.TangentZ = V.TangentZ;
            Out.Color = FColor(255, 255, 255, 255);
            std::copy(std::begin(V.InfluenceBones), std::end(V.InfluenceBones), Out.BoneIndices);
            std::copy(std::begin(V.InfluenceWeights), std::end(V.InfluenceWeights), Out.BoneWeights);
            Out.U = V.U, Out.V = V.V;
        }
        Indices.Data = Model->Indices;
    }
    const UMaterialInterface* Fallback = UMaterial::GetDefaultMaterial();
    for (int32 S = 0; S < NumSections; ++S)
    {
        // Both entries are added before a section can be skipped, so Factories and Sections keep
        // the section's index, by which DrawDynamicElements and UpdateBoneMatrices find them.
        auto& Factory = Factories.emplace_back(std::make_unique<FGPUSkinVertexFactory>());
        FSectionDraw& Draw = Sections.emplace_back();
        if (!Model || size_t(S) >= Model->Sections.size())
            continue;
        const FSkelMeshSection& Section = Model->Sections[size_t(S)];
        // The reference pose until the first skinning arrives.
        Factory->BoneMatrices.assign(Min<size_t>(Section.BoneMap.size(), FGPUSkinVertexFactory::MaxBones),
                                     FMatrix::Identity);
        // Sections that reach past the lists are not drawn.
        const bool bInside =
            uint64(Section.BaseIndex) + uint64(Section.NumTriangles) * 3 <= Indices.Data.size() &&
            uint64(Section.BaseVertexIndex) + Section.NumVertices <= Vertices.Data.size();
        // The sums above are made in 64 bits because 32 could wrap: 1431655766 triangles times 3
        // would become 2. An empty section is skipped because its last vertex, base plus count
        // minus one, would come before its first.
        if (!bInside || Section.NumVertices == 0)
            continue;
        Draw.FirstIndex = Section.BaseIndex;
        Draw.NumTriangles = Section.NumTriangles;
        Draw.MinVertex = Section.BaseVertexIndex;
        Draw.MaxVertex = Section.BaseVertexIndex + Section.NumVertices - 1;
        const UMaterialInterface* Material = Component->GetMaterial(Section.MaterialIndex);
        if (!Material)
            Material = Fallback;
        Draw.Material = Material ? Material->GetRenderProxy() : nullptr;
    }
}

FSkeletalMeshSceneProxy::~FSkeletalMeshSceneProxy()
{
    // The checks are needed because CreateRenderThreadResources makes nothing for an empty mesh.
    // Factories go before the buffers their streams point to.
    for (auto& Factory : Factories)
        if (Factory->IsInitialized())
            Factory->ReleaseResource();
    if (Indices.IsInitialized())
        Indices.ReleaseResource();
    if (Vertices.IsInitialized())
        Vertices.ReleaseResource();
}

void FSkeletalMeshSceneProxy::FVertices::InitRHI()
{
    VertexBufferRHI = RHICreateVertexBuffer(uint32(Data.size() * sizeof(FGPUVertex)), Data.data(), false);
}

void FSkeletalMeshSceneProxy::FIndices::InitRHI()
{
    IndexBufferRHI = RHICreateIndexBuffer(4, uint32(Data.size() * 4), Data.data(), false);
}

void FSkeletalMeshSceneProxy::CreateRenderThreadResources()
{
    // DrawDynamicElements recognises this case by the index buffer not being initialised.
    if (Vertices.Data.empty() || Indices.Data.empty())
        return;
    Vertices.InitResource();
    Indices.InitResource();
    FGPUSkinVertexFactory::SkinDataType Data;
    // Stride and offsets are held in a uint8, so FGPUVertex has to stay below 256 bytes.
    const uint8 Stride = sizeof(FGPUVertex);
    Data.PositionComponent = {&Vertices, uint8(offsetof(FGPUVertex, Position)), Stride, VET_Float3};
    Data.TangentBasisComponents[1] = {&Vertices, uint8(offsetof(FGPUVertex, TangentZ)), Stride, VET_Float3};
    Data.ColorComponent = {&Vertices, uint8(offsetof(FGPUVertex, Color)), Stride, VET_Color};
    Data.TextureCoordinates.push_back({&Vertices, uint8(offsetof(FGPUVertex, U)), Stride, VET_Float2});
    // Bone indices reach the shader as whole numbers, weights as fractions with 255 read as 1.0.
    Data.BoneIndices = {&Vertices, uint8(offsetof(FGPUVertex, BoneIndices)), Stride, VET_UByte4};
    Data.BoneWeights = {&Vertices, uint8(offsetof(FGPUVertex, BoneWeights)), Stride, VET_UByte4N};
    for (auto& Factory : Factories)
    {
        Factory->SetSkinData(Data);
        Factory->InitResource();
    }
}

void FSkeletalMeshSceneProxy::DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView*,
                                                  uint32 DPGIndex)
{
    if (!PDI || DPGIndex != GetDepthPriorityGroup() || !Indices.IsInitialized())
        return;
    for (size_t S = 0; S < Sections.size(); ++S)
    {
        const FSectionDraw& Draw = Sections[S];
        if (!Draw.NumTriangles || !Draw.Material)
            continue;
        FMeshElement Mesh;
        Mesh.VertexFactory = Factories[S].get();
        Mesh.MaterialRenderProxy = Draw.Material;
        Mesh.LocalToWorld = LocalToWorld;
        Mesh.IndexBuffer = &Indices;
        Mesh.FirstIndex = Draw.FirstIndex;
        Mesh.NumPrimitives = Draw.NumTriangles;
        Mesh.MinVertexIndex = Draw.MinVertex;
        Mesh.MaxVertexIndex = Draw.MaxVertex;
        Mesh.DepthPriorityGroup = uint8(DPGIndex);
        PDI->DrawMesh(Mesh);
    }
}

void FSkeletalMeshSceneProxy::UpdateBoneMatrices(int32 InLODIndex, TArray<TArray<FMatrix>>&& SectionMatrices)
{
    // Another LOD's bone maps do not fit this LOD's vertices.
    if (InLODIndex != LODIndex)
        return;
    // Sections without new matrices keep their former ones. The cut to MaxBones matches the limit
    // set in the constructor.
    for (size_t S = 0; S < Factories.size() && S < SectionMatrices.size(); ++S)
    {
        TArray<FMatrix>& M = SectionMatrices[S];
        if (M.size() > FGPUSkinVertexFactory::MaxBones)
            M.resize(FGPUSkinVertexFactory::MaxBones);
        Factories[S]->BoneMatrices = std::move(M);
    }
}

void appRegisterAnimationClasses()
{
    // The calls are made for their side effect and the results dropped. UAnimNode and
    // USkelControlBase come ahead of the node and control classes.
    USkeletalMesh::StaticClass();
    USkeletalMeshSocket::StaticClass();
    UStaticMesh::StaticClass();
    UStaticMeshComponent::StaticClass();
    UAnimSet::StaticClass();
    UAnimSequence::StaticClass();
    UAnimSequenceExtraData::StaticClass();
    UAnimNode::StaticClass();
    UAnimNodeBlendBase::StaticClass();
    UAnimNodeBlend::StaticClass();
    UAnimNodeBlendList::StaticClass();
    UAnimNodeBlendBySpeed::StaticClass();
    UAnimNodeBlendPerBone::StaticClass();
    UAnimNodeCrossfader::StaticClass();
    UAnimNodeAimOffset::StaticClass();
    UAnimNodeScalePlayRate::StaticClass();
    UAnimNodeSequence::StaticClass();
    UAnimNodeFaceFX::StaticClass();
    UAnimTree::StaticClass();
    USkelControlBase::StaticClass();
    USkelControlLookAt::StaticClass();
    USkelControlLimb::StaticClass();
    USkelControlFootPlacement::StaticClass();
    USkeletalMeshComponent::StaticClass();
}

int32 USkeletalMeshComponent::GetNumMaterials() const
{
    return SkeletalMesh ? int32(SkeletalMesh->Materials.size()) : 0;
}

UMaterialInterface* USkeletalMeshComponent::GetMaterial(int32 Slot) const
{
    // A null override counts as not set, so the mesh's material shows through. GetNumMaterials is
    // 0 without a mesh, which guards the access below.
    if (Slot >= 0 && Slot < int32(Materials.size()) && Materials[size_t(Slot)])
        return Materials[size_t(Slot)];
    return Slot >= 0 && Slot < GetNumMaterials() ? SkeletalMesh->Materials[size_t(Slot)] : nullptr;
}

void USkeletalMeshComponent::SetMaterial(int32 Slot, UMaterialInterface* Material)
{
    if (Slot < 0)
        return;
    // Setting slot 2 on an empty list gives three entries, of which 0 and 1 are null and fall back
    // to the mesh's materials.
    if (Slot >= int32(Materials.size()))
        Materials.resize(size_t(Slot) + 1, nullptr);
    if (Materials[size_t(Slot)] == Material)
        return;
    Materials[size_t(Slot)] = Material;
    // The proxy took its sections' materials when it was made.
    if (FSceneInterface* Current = GetScene())
        AttachToScene(Current);
}
