/*
 * Drives parts of a group actor, the effects hook or a camera from the curves and keys of a
 * cinematic. The tracks share one life cycle: the instance's InitTrackInst prepares the target and
 * usually notes its state, UpdateTrack writes the value for the new position, and TermTrackInst
 * undoes the change, in several tracks only when the restore flag is set. Most curve tracks also
 * get a first key at time 0 during initialisation if they have none. Animation nodes are looked up
 * by name on each call instead of being cached, and saved node values are matched to nodes by
 * their place in that search. Editor previews run the same update and then refresh the pose or
 * components where needed.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"

#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Anim/SkelControlSingleBoneQuor.h"
#include "Development/Src/QuorGame/Field/LookAt/QuorLookAt.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(UInterpTrackQuorFloatCurve)
IMPLEMENT_CLASS(UInterpTrackQuorVectorCurve)
IMPLEMENT_CLASS(UInterpTrackQuorForceLod)
IMPLEMENT_CLASS(UInterpTrackInstQuorForceLod)
IMPLEMENT_CLASS(UInterpTrackAnimNodeCtrlFloat)
IMPLEMENT_CLASS(UInterpTrackInstAnimNodeCtrlFloat)
IMPLEMENT_CLASS(UInterpTrackAnimTreePlayRate)
IMPLEMENT_CLASS(UInterpTrackInstAnimTreePlayRate)
IMPLEMENT_CLASS(UInterpTrackAnimCtrlMerge)
IMPLEMENT_CLASS(UInterpTrackInstAnimCtrlMerge)
IMPLEMENT_CLASS(UInterpTrackBoneCtrlQuor)
IMPLEMENT_CLASS(UInterpTrackInstBoneCtrlQuor)
IMPLEMENT_CLASS(UInterpTrackQuorEyeCtrl)
IMPLEMENT_CLASS(UInterpTrackInstQuorEyeCtrl)
IMPLEMENT_CLASS(UInterpTrackAimLookAtQuor)
IMPLEMENT_CLASS(UInterpTrackInstAimLookAtQuor)
IMPLEMENT_CLASS(UInterpTrackQuorVFXSlomo)
IMPLEMENT_CLASS(UInterpTrackInstQuorVFXSlomo)
IMPLEMENT_CLASS(UInterpTrackVfxMapColor)
IMPLEMENT_CLASS(UInterpTrackInstVfxMapColor)
IMPLEMENT_CLASS(UInterpTrackOverridePostProcess)
IMPLEMENT_CLASS(UInterpTrackInstOverridePostProcess)
IMPLEMENT_STRUCT(FAnimNodeCtrlIntKey)
IMPLEMENT_CLASS(UInterpTrackAnimNodeCtrlInt)
IMPLEMENT_CLASS(UInterpTrackInstAnimNodeCtrlInt)

// ---- Shared ----

void QuorInterp_PreviewEventUpdate(UInterpTrack* Track, float NewPosition, UInterpTrackInst* TrInst)
{
    if (!Track || !TrInst)
        return;
    // A missing action counts as not playing, so the update is then a jump. While the sequence
    // plays, the preview behaves like a normal update.
    const USeqAct_Interp* Action = TrInst->GetInterpAction();
    Track->UpdateTrack(NewPosition, TrInst, !(Action && Action->bIsPlaying));
}

FString QuorInterp_EdHelperClassName(const UClass* TrackClass)
{
    if (!TrackClass)
        return FString();
    // For a class whose GetName() returns X the result is "UnrealEd.XHelper", so renaming a track
    // class also changes the helper class it asks for.
    return FString(TEXT("UnrealEd.")) + TrackClass->GetName() + TEXT("Helper");
}

UMaterial* QuorInterp_LoadEventIcon()
{
    // The unchecked cast rests on the load being requested for UMaterial's own class.
    return static_cast<UMaterial*>(
        StaticLoadObject(UMaterial::StaticClass(), nullptr, QuorInterpEventIconPath));
}

USkeletalMeshComponent* QuorInterp_GetSkelMesh(AActor* Actor)
{
    if (!Actor)
        return nullptr;
    // The status mesh wins over a pawn's own mesh. Null comes back for any other actor and for a
    // pawn whose mesh is not skeletal, so callers test the result before use.
    if (USkeletalMeshComponent* Mesh = Actor->GetStatusMeshComponent())
        return Mesh;
    if (APawn* Pawn = Cast<APawn>(Actor))
        return Cast<USkeletalMeshComponent>(Pawn->Mesh);
    return nullptr;
}

void QuorInterp_FindNamedNodes(USkeletalMeshComponent* Mesh, FName NodeName, UClass* Class, TArray<UAnimNode*>& Out)
{
    // Cleared before the checks, so a caller that reuses its array gets an empty result, not an
    // old one, when there is no mesh, tree or class.
    Out.clear();
    if (!Mesh || !Mesh->Animations || !Class)
        return;
    TArray<UAnimNode*> Nodes;
    Mesh->Animations->GetNodesByClass(Nodes, Class);
    // Several nodes may carry the same name, and all of them are returned in the order the tree
    // lists them. The save and restore code of the instances depends on that order staying the
    // same.
    for (UAnimNode* Node : Nodes)
    {
        if (Node && Node->NodeName == NodeName)
            Out.push_back(Node);
    }
}

namespace
{
// The editor's refresh of an animation-tree track: nodes ticked by 0 s,
// the pose recomputed and, when attached, the component updated.
void _RefreshAnimTree(UInterpTrackInst* TrInst)
{
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(TrInst ? TrInst->GetGroupActor() : nullptr);
    if (!Mesh || !Mesh->Animations)
        return;
    // The order matters: the pose is built from the nodes, and the component update then passes on
    // the new pose. The zero step keeps a preview from advancing the animations.
    Mesh->TickAnimNodes(0.0f);
    Mesh->UpdateSkeletonPose();
    if (Mesh->IsAttached())
        Mesh->UpdateTransforms();
}

void _RefreshActorComponents(UInterpTrackInst* TrInst)
{
    if (AActor* Actor = TrInst ? TrInst->GetGroupActor() : nullptr)
        Actor->ForceUpdateComponents();
}

template <class NodeClass>
void _FindNodes(UInterpTrackInst* TrInst, FName NodeName, TArray<NodeClass*>& Out)
{
    TArray<UAnimNode*> Nodes;
    // The search was limited to NodeClass, which is what makes the static_cast below valid. The
    // order of the nodes is kept.
    QuorInterp_FindNamedNodes(QuorInterp_GetSkelMesh(TrInst ? TrInst->GetGroupActor() : nullptr), NodeName,
                              NodeClass::StaticClass(), Nodes);
    Out.clear();
    for (UAnimNode* Node : Nodes)
        Out.push_back(static_cast<NodeClass*>(Node));
}
} // namespace

// ---- Curve bases ----

int32 UInterpTrackQuorFloatCurve::AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode)
{
    // The value is read before the point goes in, so by default a key added to an existing curve
    // lies on that curve and does not bend it at that time.
    const float Start = GetStartValue(Time, TrInst);
    const int32 Index = AddCurvePoint(Time, Start, InitInterpMode);
    UpdateKeyframe(Index, TrInst);
    return Index;
}

float UInterpTrackQuorFloatCurve::GetStartValue(float Time, UInterpTrackInst*) const
{
    // The default passed along is 1.0, full weight or normal speed for tracks that use the curve
    // as a factor.
    return EvalCurve(Time, 1.0f);
}

void UInterpTrackQuorFloatCurve::AddInitialKey(UInterpTrackInst* TrInst)
{
    // Only an empty curve is touched, so authored keys are kept. The point goes into the track
    // itself, not the instance, and a later initialisation therefore finds it and adds nothing.
    if (FloatTrack.Points.empty())
        AddKeyframe(0.0f, TrInst, QuorInterpInitKeyMode);
}

void UInterpTrackQuorFloatCurve::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    // The update comes first because the refresh is there to show what it has just written.
    UpdateTrack(NewPosition, TrInst, false);
    RefreshPreview(TrInst);
}

// Empty by default; tracks that change a mesh or its nodes refresh them in their own version.
void UInterpTrackQuorFloatCurve::RefreshPreview(UInterpTrackInst*) {}

int32 UInterpTrackQuorVectorCurve::AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode)
{
    const int32 Index = AddCurvePoint(Time, GetStartValue(Time, TrInst), InitInterpMode);
    UpdateKeyframe(Index, TrInst);
    return Index;
}

FVector UInterpTrackQuorVectorCurve::GetStartValue(float, UInterpTrackInst*) const
{
    // In a look-at curve this means straight ahead at full weight: X and Y are the turn and Z is
    // the weight.
    return FVector(0, 0, 1);
}

void UInterpTrackQuorVectorCurve::AddInitialKey(UInterpTrackInst* TrInst)
{
    if (VectorTrack.Points.empty())
        AddKeyframe(0.0f, TrInst, QuorInterpInitKeyMode);
}

void UInterpTrackQuorVectorCurve::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    UpdateTrack(NewPosition, TrInst, false);
    RefreshPreview(TrInst);
}

void UInterpTrackQuorVectorCurve::RefreshPreview(UInterpTrackInst*) {}

// ---- Forced level of detail ----

UInterpTrackQuorForceLod::UInterpTrackQuorForceLod()
{
    // The instance class must match the one UpdateTrack casts to, or each update returns without
    // effect. The same holds for the other tracks here.
    TrackInstClass = UInterpTrackInstQuorForceLod::StaticClass();
    TrackTitle = TEXT("ForceLod");
}

int32 QuorForceLod_RoundLevel(float Value)
{
    // Rounds to the nearest whole number, but exact halves go towards zero, where lround alone
    // would move away from it. So 1.5 gives 1, 2.5 gives 2 and -0.5 gives 0, while 1.6 still gives
    // 2.
    const float Whole = std::trunc(Value);
    if (std::fabs(Value - Whole) == 0.5f)
        return int32(Whole);
    return int32(std::lround(Value));
}

void UInterpTrackQuorForceLod::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    if (!Cast<UInterpTrackInstQuorForceLod>(TrInst))
        return;
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(TrInst->GetGroupActor());
    if (!Mesh)
        return;
    // A negative level leaves the mesh as it is. A curve value of -1 thus means no change at this
    // position, while -0.4 rounds to 0 and is applied.
    const int32 Level = QuorForceLod_RoundLevel(EvalCurve(NewPosition));
    if (Level >= 0)
        Mesh->SetForcedLodModel(Level);
}

void UInterpTrackQuorForceLod::RefreshPreview(UInterpTrackInst* TrInst)
{
    _RefreshActorComponents(TrInst);
}

void UInterpTrackInstQuorForceLod::InitTrackInst(UInterpTrack* Track)
{
    if (auto* LodTrack = Cast<UInterpTrackQuorForceLod>(Track))
        LodTrack->AddInitialKey(this);
    // Saved before the first update can force a level. TermTrackInst puts this value back without
    // asking for a restore flag.
    if (USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(GetGroupActor()))
        SavedForcedLod = Mesh->ForcedLodModel;
}

void UInterpTrackInstQuorForceLod::TermTrackInst(UInterpTrack*)
{
    if (USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(GetGroupActor()))
        Mesh->SetForcedLodModel(SavedForcedLod);
}

// ---- Node float control ----

UInterpTrackAnimNodeCtrlFloat::UInterpTrackAnimNodeCtrlFloat()
{
    TrackInstClass = UInterpTrackInstAnimNodeCtrlFloat::StaticClass();
    TrackTitle = TEXT("AnimNodeCtrlFloat");
}

void UInterpTrackAnimNodeCtrlFloat::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackAnimNodeCtrlFloat, NodeName, CPF_Edit);
    VDK_PROPERTY(UInterpTrackAnimNodeCtrlFloat, ParamIndex, CPF_Edit);
    VDK_PROPERTY(UInterpTrackAnimNodeCtrlFloat, ParamSubIndex, CPF_Edit);
    VDK_PROPERTY(UInterpTrackAnimNodeCtrlFloat, TrackFlags, CPF_Edit);
}

void UInterpTrackAnimNodeCtrlFloat::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    if (!Cast<UInterpTrackInstAnimNodeCtrlFloat>(TrInst))
        return;
    // Looked up anew at each update, so no node pointer is held from one update to the next. Every
    // node with the name gets the same value.
    TArray<UAnimNode*> Nodes;
    _FindNodes(TrInst, NodeName, Nodes);
    const float Value = EvalCurve(NewPosition);
    for (UAnimNode* Node : Nodes)
        Node->SetFloatControl(ParamIndex, ParamSubIndex, Value);
}

void UInterpTrackAnimNodeCtrlFloat::RefreshPreview(UInterpTrackInst* TrInst)
{
    _RefreshAnimTree(TrInst);
}

void UInterpTrackInstAnimNodeCtrlFloat::InitTrackInst(UInterpTrack* Track)
{
    // Emptied first so that a repeated initialisation does not append to old values, which would
    // shift the pairing with the nodes.
    SavedValues.clear();
    auto* CtrlTrack = Cast<UInterpTrackAnimNodeCtrlFloat>(Track);
    if (!CtrlTrack)
        return;
    CtrlTrack->AddInitialKey(this);
    TArray<UAnimNode*> Nodes;
    _FindNodes(this, CtrlTrack->NodeName, Nodes);
    // Saved whether or not the restore flag is set; the flag is read at the end, so changing it
    // during playback still counts.
    for (UAnimNode* Node : Nodes)
        SavedValues.push_back(Node->GetFloatControl(CtrlTrack->ParamIndex, CtrlTrack->ParamSubIndex));
}

void UInterpTrackInstAnimNodeCtrlFloat::TermTrackInst(UInterpTrack* Track)
{
    auto* CtrlTrack = Cast<UInterpTrackAnimNodeCtrlFloat>(Track);
    // Without the flag the nodes keep the last value the curve gave them.
    if (!CtrlTrack || !(CtrlTrack->TrackFlags & QUORINTERP_RESTORE_AT_END))
        return;
    TArray<UAnimNode*> Nodes;
    _FindNodes(this, CtrlTrack->NodeName, Nodes);
    // Values and nodes are paired by position, and both sizes bound the loop in case the tree has
    // changed. With three values saved and two nodes found, the first two are written and the
    // third value is ignored.
    for (size_t i = 0; i < Nodes.size() && i < SavedValues.size(); ++i)
        Nodes[i]->SetFloatControl(CtrlTrack->ParamIndex, CtrlTrack->ParamSubIndex, SavedValues[i]);
}

// ---- Tree play rate ----

UInterpTrackAnimTreePlayRate::UInterpTrackAnimTreePlayRate()
{
    TrackInstClass = UInterpTrackInstAnimTreePlayRate::StaticClass();
    TrackTitle = TEXT("AnimTreePlayRate");
}

void UInterpTrackAnimTreePlayRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackAnimTreePlayRate, NodeName, CPF_Edit);
    VDK_PROPERTY(UInterpTrackAnimTreePlayRate, TrackFlags, CPF_Edit);
}

float UInterpTrackAnimTreePlayRate::GetStartValue(float, UInterpTrackInst* TrInst) const
{
    TArray<UAnimNodeScalePlayRate*> Nodes;
    _FindNodes(TrInst, NodeName, Nodes);
    // A new key takes the current rate of the first matching node, so adding it does not change
    // the speed. When no node matches, the key's value is 0.
    return Nodes.empty() ? 0.0f : Nodes.front()->ScaleByValue;
}

void UInterpTrackAnimTreePlayRate::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    if (!Cast<UInterpTrackInstAnimTreePlayRate>(TrInst))
        return;
    TArray<UAnimNodeScalePlayRate*> Nodes;
    _FindNodes(TrInst, NodeName, Nodes);
    const float Rate = EvalCurve(NewPosition);
    // The rate is written straight into each matching node, replacing whatever was there, which is
    // why the instance saves it beforehand.
    for (UAnimNodeScalePlayRate* Node : Nodes)
        Node->ScaleByValue = Rate;
}

void UInterpTrackAnimTreePlayRate::RefreshPreview(UInterpTrackInst* TrInst)
{
    _RefreshAnimTree(TrInst);
}

void UInterpTrackInstAnimTreePlayRate::InitTrackInst(UInterpTrack* Track)
{
    SavedRates.clear();
    auto* RateTrack = Cast<UInterpTrackAnimTreePlayRate>(Track);
    if (!RateTrack)
        return;
    RateTrack->AddInitialKey(this);
    TArray<UAnimNodeScalePlayRate*> Nodes;
    _FindNodes(this, RateTrack->NodeName, Nodes);
    // One rate per node in search order, the order TermTrackInst relies on when it writes them
    // back.
    for (UAnimNodeScalePlayRate* Node : Nodes)
        SavedRates.push_back(Node->ScaleByValue);
}

void UInterpTrackInstAnimTreePlayRate::TermTrackInst(UInterpTrack* Track)
{
    auto* RateTrack = Cast<UInterpTrackAnimTreePlayRate>(Track);
    if (!RateTrack || !(RateTrack->TrackFlags & QUORINTERP_RESTORE_AT_END))
        return;
    TArray<UAnimNodeScalePlayRate*> Nodes;
    _FindNodes(this, RateTrack->NodeName, Nodes);
    for (size_t i = 0; i < Nodes.size() && i < SavedRates.size(); ++i)
        Nodes[i]->ScaleByValue = SavedRates[i];
}

// ---- Event animation merge ----

UInterpTrackAnimCtrlMerge::UInterpTrackAnimCtrlMerge()
{
    TrackInstClass = UInterpTrackInstAnimCtrlMerge::StaticClass();
    TrackTitle = TEXT("AnimCtrlMerge");
}

void UInterpTrackAnimCtrlMerge::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    if (!Cast<UInterpTrackInstAnimCtrlMerge>(TrInst))
        return;
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(TrInst->GetGroupActor());
    // The hub is found by its fixed name and must also be of the hub class; a mesh without one is
    // left alone.
    auto* Hub = Cast<UAnimNodeQuorHub>(Mesh ? Mesh->FindAnimNode(FName(QuorEventAnimHubName)) : nullptr);
    if (!Hub)
        return;
    // The curve itself shapes the fade, so the target is set with a blend time of 0. Values
    // outside the range are cut off: 1.3 becomes 1 and -0.2 becomes 0.
    Hub->SetBlendTarget(std::clamp(EvalCurve(NewPosition, 1.0f), 0.0f, 1.0f), 0.0f);
}

void UInterpTrackAnimCtrlMerge::RefreshPreview(UInterpTrackInst* TrInst)
{
    _RefreshAnimTree(TrInst);
}

void UInterpTrackInstAnimCtrlMerge::InitTrackInst(UInterpTrack* Track)
{
    // Just the first key is prepared here; the hub's present weight is not saved.
    if (auto* MergeTrack = Cast<UInterpTrackAnimCtrlMerge>(Track))
        MergeTrack->AddInitialKey(this);
}

// ---- Single bone control ----

UInterpTrackBoneCtrlQuor::UInterpTrackBoneCtrlQuor()
{
    TrackInstClass = UInterpTrackInstBoneCtrlQuor::StaticClass();
    TrackTitle = TEXT("BoneCtrl");
}

void UInterpTrackBoneCtrlQuor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackBoneCtrlQuor, BoneName, CPF_Edit);
    VDK_PROPERTY(UInterpTrackBoneCtrlQuor, TrackFlags, CPF_Edit);
}

namespace
{
void _ApplyBoneFlags(USkelControlSingleBoneQuor* Control, uint32 Flags)
{
    // One flag chooses between the two modes, so a controller applies either translation or
    // rotation and never both. The add flag is copied to both modes but matters only for the one
    // in use.
    const bool bRotation = (Flags & QUORBONECTRL_ROTATION) != 0;
    const bool bAdd = (Flags & QUORBONECTRL_ADD) != 0;
    Control->bApplyTranslation = !bRotation;
    Control->bAddTranslation = bAdd;
    Control->bApplyRotation = bRotation;
    Control->bAddRotation = bAdd;
}
} // namespace

void UInterpTrackBoneCtrlQuor::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    auto* Inst = Cast<UInterpTrackInstBoneCtrlQuor>(TrInst);
    // The controller exists only between a successful initialisation and the end, so an update
    // outside that span does nothing.
    if (!Inst || !Inst->BoneController)
        return;
    const FVector Value = EvalCurve(NewPosition);
    USkelControlSingleBoneQuor* Control = Inst->BoneController;
    // Rotation keys count in quarter turns, as 65536 units make a full turn: 0.5 becomes 8192, or
    // 45 degrees. X, Y and Z are pitch, yaw and roll, and the fraction is cut off. Translation
    // keys count in tens of units, so 0.5 moves the bone by 5.
    if (TrackFlags & QUORBONECTRL_ROTATION)
        Control->BoneRotation = FRotator(int32(Value.X * 16384.0f), int32(Value.Y * 16384.0f),
                                         int32(Value.Z * 16384.0f));
    else
        Control->BoneTranslation = Value * 10.0f;
    // Set again at each update so that a flag edited on the track takes hold without a new
    // initialisation.
    _ApplyBoneFlags(Control, TrackFlags);
}

void UInterpTrackBoneCtrlQuor::RefreshPreview(UInterpTrackInst* TrInst)
{
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(TrInst ? TrInst->GetGroupActor() : nullptr);
    if (!Mesh)
        return;
    // The pose is recomputed before the components are updated, so that they pick up the moved
    // bone.
    Mesh->UpdateSkeletonPose();
    _RefreshActorComponents(TrInst);
}

void UInterpTrackInstBoneCtrlQuor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackInstBoneCtrlQuor, BoneController, CPF_Transient);
}

void UInterpTrackInstBoneCtrlQuor::InitTrackInst(UInterpTrack* Track)
{
    auto* BoneTrack = Cast<UInterpTrackBoneCtrlQuor>(Track);
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(GetGroupActor());
    if (!BoneTrack || !Mesh)
        return;
    // Each instance makes its own controller with the mesh as its outer object. It is noted in
    // BoneController because TermTrackInst must find this exact one again.
    BoneController = ConstructObject<USkelControlSingleBoneQuor>(Mesh);
    if (!BoneController)
        return;
    // The bone name is copied once, so a change to the track's BoneName takes effect at the next
    // initialisation.
    BoneController->ControlledBoneName = BoneTrack->BoneName;
    _ApplyBoneFlags(BoneController, BoneTrack->TrackFlags);
    // Starts with no offset, so the bone holds its place until the first update writes a curve
    // value.
    BoneController->BoneTranslation = FVector(0, 0, 0);
    BoneController->BoneRotation = FRotator();
    BoneController->SetSkelControlActive(true);
    // The strength goes to full over 0.2 seconds instead of at once, which softens the start.
    BoneController->SetSkelControlStrength(1.0f, 0.2f);
    // Added last, once the controller is fully set up. The list belongs to the mesh and may hold
    // other controllers, and each entry added here needs a matching TermTrackInst.
    Mesh->GameBoneControllers.push_back(BoneController);
}

void UInterpTrackInstBoneCtrlQuor::TermTrackInst(UInterpTrack*)
{
    if (!BoneController)
        return;
    if (USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(GetGroupActor()))
    {
        auto& List = Mesh->GameBoneControllers;
        // Removes this instance's controller alone and leaves the others on the mesh in place. It
        // goes at once, with no blend out.
        List.erase(std::remove(List.begin(), List.end(), BoneController), List.end());
    }
    // Cleared even when the mesh is no longer found, so later updates and a second call do
    // nothing.
    BoneController = nullptr;
}

// ---- Eyes and head ----

float QuorInterp_LookWeight(float Z)
{
    const float Weight = std::clamp(Z, 0.0f, 1.0f);
    // Tiny weights become exactly 0, so callers can test for "greater than 0" without acting on
    // rounding remains: 0.00005 gives 0, 0.3 stays and 1.5 has already been cut to 1.
    return Weight < 0.0001f ? 0.0f : Weight;
}

FVector QuorInterp_LookPoint(AActor* Actor, USkeletalMeshComponent* Mesh, float X, float Y)
{
    if (!Actor || !Mesh)
        return FVector();
    // Limits the turn to a quarter turn to either side and up or down.
    X = std::clamp(X, -1.0f, 1.0f);
    Y = std::clamp(Y, -1.0f, 1.0f);
    // The turn is relative to the actor's rotation, not the head's, so the aim does not chase the
    // head it is moving. X = 1 gives a yaw of -16384 and Y = 0.5 a pitch of 8192, which is 45
    // degrees up.
    const FRotator Turn = Actor->Rotation + FRotator(int32(Y * 16384.0f), int32(-X * 16384.0f), 0);
    // Only the direction matters to the look-at; the point is put 1000 units from the head bone
    // along it.
    return Mesh->GetBoneLocation(FName(TEXT("head"))) + Turn.Vector() * 1000.0f;
}

UInterpTrackQuorEyeCtrl::UInterpTrackQuorEyeCtrl()
{
    TrackInstClass = UInterpTrackInstQuorEyeCtrl::StaticClass();
    TrackTitle = TEXT("EyeCtrl");
}

void UInterpTrackQuorEyeCtrl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQuorEyeCtrl, LookAtActor, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQuorEyeCtrl, LookAtBoneName, CPF_Edit);
}

void UInterpTrackQuorEyeCtrl::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    auto* Inst = Cast<UInterpTrackInstQuorEyeCtrl>(TrInst);
    if (!Inst)
        return;
    APawn* Pawn = Cast<APawn>(Inst->GetGroupActor());
    // A group actor that is not a pawn gives a null pawn and so a null mesh, and the whole aiming
    // part is skipped.
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(Pawn);
    if (Pawn && Mesh)
    {
        const FVector Now = EvalCurve(NewPosition);
        const float Weight = QuorInterp_LookWeight(Now.Z);
        // The previous weight is not stored but read from the curve at the last position, which is
        // why that position is updated at the very end.
        const float LastWeight = QuorInterp_LookWeight(EvalCurve(Inst->LastUpdatePosition).Z);
        if (Weight > 0.0f)
        {
            // With a target actor the curve's X and Y are ignored and Z alone counts, as the
            // strength. Without one, X and Y choose the point to look at.
            if (LookAtActor)
            {
                LookAt_AimEyesAtBone(Pawn, LookAtActor, LookAtBoneName, Weight, 0.0f, false);
                LookAt_AimHeadAtBone(Pawn, LookAtActor, LookAtBoneName, Weight, 0.0f, false, 0.0f, 0.0f, false);
            }
            else
            {
                const FVector Point = QuorInterp_LookPoint(Pawn, Mesh, Now.X, Now.Y);
                LookAt_AimEyesAtPoint(Pawn, Point, Weight, 0.0f, false);
                LookAt_AimHeadAtPoint(Pawn, Point, Weight, 0.0f, false, 0.0f, 0.0f, false);
            }
        }
        else if (LastWeight > 0.0f)
        {
            // Reached on the update where the weight drops to 0, not on those after it. If the
            // weight is 0.3 at 1.0 and 0 from 1.1 on, the step to 1.1 resets the eyes and the step
            // to 1.2 leaves them alone, free for other code to steer.
            LookAt_ResetEyeOffset(Pawn, false);
        }
    }
    Inst->LastUpdatePosition = NewPosition;
}

void UInterpTrackQuorEyeCtrl::RefreshPreview(UInterpTrackInst* TrInst)
{
    _RefreshActorComponents(TrInst);
}

void UInterpTrackInstQuorEyeCtrl::InitTrackInst(UInterpTrack* Track)
{
    if (auto* EyeTrack = Cast<UInterpTrackQuorEyeCtrl>(Track))
        EyeTrack->AddInitialKey(this);
    // The first update therefore compares its weight with the curve's value at time 0.
    LastUpdatePosition = 0.0f;
}

void UInterpTrackInstQuorEyeCtrl::TermTrackInst(UInterpTrack*)
{
    // Reset whatever the weight is, because the sequence can end or be skipped while the eyes are
    // still held.
    if (APawn* Pawn = Cast<APawn>(GetGroupActor()))
        LookAt_ResetEyeOffset(Pawn, false);
}

UInterpTrackAimLookAtQuor::UInterpTrackAimLookAtQuor()
{
    TrackInstClass = UInterpTrackInstAimLookAtQuor::StaticClass();
    TrackTitle = TEXT("AimLookAt");
}

void UInterpTrackAimLookAtQuor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackAimLookAtQuor, LookAtActor, CPF_Edit);
    VDK_PROPERTY(UInterpTrackAimLookAtQuor, LookAtBoneName, CPF_Edit);
}

void UInterpTrackAimLookAtQuor::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    auto* Inst = Cast<UInterpTrackInstAimLookAtQuor>(TrInst);
    if (!Inst)
        return;
    APawn* Pawn = Cast<APawn>(Inst->GetGroupActor());
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(Pawn);
    const FVector Now = EvalCurve(NewPosition);
    const float Weight = QuorInterp_LookWeight(Now.Z);
    // At zero weight nothing is sent, and the head control stays switched on until TermTrackInst
    // turns it off.
    if (Pawn && Mesh && Weight > 0.0f)
    {
        // Enabled before the aim is given and repeated at each weighted update. Unlike the eye
        // track, this one steers the head alone.
        LookAt_EnableHeadControl(Pawn, true);
        if (LookAtActor)
            LookAt_AimHeadAtBone(Pawn, LookAtActor, LookAtBoneName, Weight, 0.0f, true, Weight, 0.0f, false);
        else
            LookAt_AimHeadAtPoint(Pawn, QuorInterp_LookPoint(Pawn, Mesh, Now.X, Now.Y), Weight, 0.0f, true,
                                  Weight, 0.0f, false);
    }
    Inst->LastUpdatePosition = NewPosition;
}

void UInterpTrackAimLookAtQuor::RefreshPreview(UInterpTrackInst* TrInst)
{
    _RefreshActorComponents(TrInst);
}

void UInterpTrackInstAimLookAtQuor::InitTrackInst(UInterpTrack* Track)
{
    if (auto* AimTrack = Cast<UInterpTrackAimLookAtQuor>(Track))
        AimTrack->AddInitialKey(this);
    LastUpdatePosition = 0.0f;
}

void UInterpTrackInstAimLookAtQuor::TermTrackInst(UInterpTrack*)
{
    // Ends the head control that the weighted updates switched on; it is called even if none of
    // them did.
    if (APawn* Pawn = Cast<APawn>(GetGroupActor()))
        LookAt_EnableHeadControl(Pawn, false);
}

// ---- Effects' slow motion ----

UInterpTrackQuorVFXSlomo::UInterpTrackQuorVFXSlomo()
{
    TrackInstClass = UInterpTrackInstQuorVFXSlomo::StaticClass();
    TrackTitle = TEXT("VFXSlomo");
}

void UInterpTrackQuorVFXSlomo::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQuorVFXSlomo, TrackFlags, CPF_Edit);
}

void UInterpTrackQuorVFXSlomo::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    // The effects hook is global, so the rate applies to the effects as a whole and not to the
    // group actor. Without a hook the track does nothing.
    CVFXAbstractClass* Hook = GetVFXHook();
    if (!Cast<UInterpTrackInstQuorVFXSlomo>(TrInst) || !Hook)
        return;
    Hook->SetTimeScale(EvalCurve(NewPosition, 1.0f));
}

void UInterpTrackQuorVFXSlomo::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    // Goes straight to the update, as there is no mesh or component to refresh for a time scale.
    UpdateTrack(NewPosition, TrInst, true);
}

void UInterpTrackQuorVFXSlomo::SetTrackToSensibleDefault()
{
    // Throws away all existing points and leaves a single one at time 0 with rate 1, normal speed.
    FloatTrack.Points.clear();
    AddCurvePoint(0.0f, 1.0f, QuorInterpInitKeyMode);
}

void UInterpTrackInstQuorVFXSlomo::InitTrackInst(UInterpTrack*)
{
    // Normal speed is assumed until SaveActorState reads the real rate; an ending without that
    // call would restore 1.
    SavedSlomo = 1.0f;
}

void UInterpTrackInstQuorVFXSlomo::TermTrackInst(UInterpTrack* Track)
{
    CVFXAbstractClass* Hook = GetVFXHook();
    auto* SlomoTrack = Cast<UInterpTrackQuorVFXSlomo>(Track);
    if (!Hook || !SlomoTrack)
        return;
    // In the editor outside a game the rate always returns to normal, whatever the flag says, so a
    // preview cannot leave the effects slowed. In the game the saved rate returns only if the flag
    // asks for it.
    if (GIsEditor && !GIsGame)
        Hook->SetTimeScale(1.0f);
    else if (SlomoTrack->TrackFlags & QUORINTERP_RESTORE_AT_END)
        Hook->SetTimeScale(SavedSlomo);
}

void UInterpTrackInstQuorVFXSlomo::SaveActorState(UInterpTrack*)
{
    // The value saved here serves both RestoreActorState and the flagged restore at the end, so it
    // has to be taken before the first update changes the rate.
    if (CVFXAbstractClass* Hook = GetVFXHook())
        SavedSlomo = Hook->GetTimeScale();
}

void UInterpTrackInstQuorVFXSlomo::RestoreActorState(UInterpTrack*)
{
    // Written back without looking at the track's restore flag.
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->SetTimeScale(SavedSlomo);
}

// ---- Effects' map colour ----

UInterpTrackVfxMapColor::UInterpTrackVfxMapColor()
{
    TrackInstClass = UInterpTrackInstVfxMapColor::StaticClass();
    TrackTitle = TEXT("VfxMapColor");
}

void UInterpTrackVfxMapColor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackVfxMapColor, TrackFlags, CPF_Edit);
}

FVector UInterpTrackVfxMapColor::GetStartValue(float, UInterpTrackInst*) const
{
    // A new key takes the colour now in use, so adding it does not alter the picture; without a
    // hook it is white.
    const CVFXAbstractClass* Hook = GetVFXHook();
    const FLinearColor Colour = Hook ? Hook->MapColour : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    return FVector(Colour.R, Colour.G, Colour.B);
}

void UInterpTrackVfxMapColor::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    CVFXAbstractClass* Hook = GetVFXHook();
    if (!Cast<UInterpTrackInstVfxMapColor>(TrInst) || !Hook)
        return;
    const FVector Colour = EvalCurve(NewPosition, FVector(1.0f, 1.0f, 1.0f));
    // The curve has three channels, so the present alpha is passed back unchanged.
    Hook->SetMapColour(Colour.X, Colour.Y, Colour.Z, Hook->MapColour.A);
}

void UInterpTrackInstVfxMapColor::InitTrackInst(UInterpTrack* Track)
{
    if (auto* ColourTrack = Cast<UInterpTrackVfxMapColor>(Track))
        ColourTrack->AddInitialKey(this);
    // Saved with its alpha before the updates begin, so that all four channels can be put back at
    // the end.
    if (const CVFXAbstractClass* Hook = GetVFXHook())
        SavedMapColor = Hook->MapColour;
}

void UInterpTrackInstVfxMapColor::TermTrackInst(UInterpTrack* Track)
{
    CVFXAbstractClass* Hook = GetVFXHook();
    auto* ColourTrack = Cast<UInterpTrackVfxMapColor>(Track);
    // Without the flag the last colour of the curve stays in force after the sequence.
    if (Hook && ColourTrack && (ColourTrack->TrackFlags & QUORINTERP_RESTORE_AT_END))
        Hook->SetMapColour(SavedMapColor.R, SavedMapColor.G, SavedMapColor.B, SavedMapColor.A);
}

// ---- Camera post-process override ----

UInterpTrackOverridePostProcess::UInterpTrackOverridePostProcess()
{
    TrackInstClass = UInterpTrackInstOverridePostProcess::StaticClass();
    TrackTitle = TEXT("OverridePostProcess");
}

void UInterpTrackOverridePostProcess::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackOverridePostProcess, PostProcessSettings, CPF_Edit);
}

void UInterpTrackOverridePostProcess::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    if (!Cast<UInterpTrackInstOverridePostProcess>(TrInst))
        return;
    // Switches just the camera's override flag; the settings themselves were copied during
    // initialisation, so edits to the track's settings reach the camera the next time that runs.
    if (ACameraActor* Cam = Cast<ACameraActor>(TrInst->GetGroupActor()))
        Cam->bCamOverridePostProcess = IsOverrideOn(NewPosition);
}

void UInterpTrackInstOverridePostProcess::InitTrackInst(UInterpTrack* Track)
{
    auto* PPTrack = Cast<UInterpTrackOverridePostProcess>(Track);
    if (!PPTrack)
        return;
    PPTrack->AddInitialKey(this);
    ACameraActor* Cam = Cast<ACameraActor>(GetGroupActor());
    if (!Cam)
        return;
    // Sets or clears the one bit that records the camera's flag and keeps the other bits of
    // InstFlags. It must run before the next line overwrites that flag.
    InstFlags = Cam->bCamOverridePostProcess ? (InstFlags | QUOROVERRIDEPP_SAVED_OVERRIDE)
                                             : (InstFlags & ~QUOROVERRIDEPP_SAVED_OVERRIDE);
    // The override stays off until an update turns it on.
    Cam->bCamOverridePostProcess = false;
    Cam->CamOverridePostProcess = PPTrack->PostProcessSettings;
}

void UInterpTrackInstOverridePostProcess::TermTrackInst(UInterpTrack* Track)
{
    if (!Cast<UInterpTrackOverridePostProcess>(Track))
        return;
    // Returns the camera's flag to its recorded state; no restore flag on the track is asked.
    if (ACameraActor* Cam = Cast<ACameraActor>(GetGroupActor()))
        Cam->bCamOverridePostProcess = (InstFlags & QUOROVERRIDEPP_SAVED_OVERRIDE) != 0;
}

// ---- Node child keys ----

void FAnimNodeCtrlIntKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimNodeCtrlIntKey, Time, CPF_Edit);
    VDK_PROPERTY(FAnimNodeCtrlIntKey, Duration, CPF_Edit);
    VDK_PROPERTY(FAnimNodeCtrlIntKey, ChildIndex, CPF_Edit);
    VDK_PROPERTY(FAnimNodeCtrlIntKey, BlendTime, CPF_Edit);
}

UInterpTrackAnimNodeCtrlInt::UInterpTrackAnimNodeCtrlInt()
{
    TrackInstClass = UInterpTrackInstAnimNodeCtrlInt::StaticClass();
    TrackTitle = TEXT("AnimNodeCtrlInt");
}

void UInterpTrackAnimNodeCtrlInt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackAnimNodeCtrlInt, NodeName, CPF_Edit);
    VDK_PROPERTY(UInterpTrackAnimNodeCtrlInt, Keys, CPF_Edit);
    VDK_PROPERTY(UInterpTrackAnimNodeCtrlInt, TrackFlags, CPF_Edit);
}

void UInterpTrackAnimNodeCtrlInt::GetTimeRange(float& StartTime, float& EndTime) const
{
    // Reports an empty range whatever the keys are, so they do not count towards the length of the
    // track.
    StartTime = 0.0f;
    EndTime = 0.0f;
}

float UInterpTrackAnimNodeCtrlInt::GetKeyframeTime(int32 KeyIndex) const
{
    return QuorKeys_GetTime(Keys, KeyIndex);
}

int32 UInterpTrackAnimNodeCtrlInt::AddKeyframe(float Time, UInterpTrackInst*, uint8)
{
    FAnimNodeCtrlIntKey Key;
    Key.Time = Time;
    // Appended without sorting, unlike the tracks that keep time order. Existing key indices stay
    // valid, and FindActiveKey does not need sorted keys.
    Keys.push_back(Key);
    return int32(Keys.size()) - 1;
}

int32 UInterpTrackAnimNodeCtrlInt::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool)
{
    // The key keeps its place even if its new time passes a neighbour's, so the index returned is
    // the one given. An invalid index changes nothing and is returned as it came.
    if (QuorKeys_IsValid(Keys, KeyIndex))
        Keys[size_t(KeyIndex)].Time = NewKeyTime;
    return KeyIndex;
}

void UInterpTrackAnimNodeCtrlInt::RemoveKeyframe(int32 KeyIndex)
{
    QuorKeys_Remove(Keys, KeyIndex);
}

int32 UInterpTrackAnimNodeCtrlInt::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)
{
    if (!QuorKeys_IsValid(Keys, KeyIndex))
        return INDEX_NONE;
    // Copied by value first, because push_back may move the array and a reference into it would
    // then dangle. Duration, child and blend time carry over.
    FAnimNodeCtrlIntKey Copy = Keys[size_t(KeyIndex)];
    Copy.Time = NewKeyTime;
    Keys.push_back(Copy);
    return int32(Keys.size()) - 1;
}

int32 UInterpTrackAnimNodeCtrlInt::FindActiveKey(float Position) const
{
    for (int32 i = 0; i < int32(Keys.size()); ++i)
    {
        const FAnimNodeCtrlIntKey& Key = Keys[size_t(i)];
        // Both ends of the span count, and on an overlap the key earlier in the array wins, not
        // the one that starts later. With key 0 at 1.0 and key 1 at 2.0, each lasting 2.0,
        // position 2.5 and even 3.0 give key 0, and 3.5 gives key 1. A key of zero duration
        // matches only its exact time.
        if (Key.Time <= Position && Position <= Key.Time + Key.Duration)
            return i;
    }
    return INDEX_NONE;
}

void UInterpTrackAnimNodeCtrlInt::ApplyKey(float NewPosition, UInterpTrackInst* TrInst, bool bPreview)
{
    if (!Cast<UInterpTrackInstAnimNodeCtrlInt>(TrInst))
        return;
    const int32 KeyIndex = FindActiveKey(NewPosition);
    // Between keys nothing is changed, so the nodes keep the child chosen last.
    if (KeyIndex == INDEX_NONE)
        return;
    const FAnimNodeCtrlIntKey& Key = Keys[size_t(KeyIndex)];
    TArray<UAnimNodeChangeByIdleType*> Nodes;
    _FindNodes(TrInst, NodeName, Nodes);
    // A preview that is not playing and the editor outside a game switch without a blend, since a
    // jump in position leaves no time for a cross-fade to run.
    const bool bAtOnce = bPreview || (GIsEditor && !GIsGame);
    for (UAnimNodeChangeByIdleType* Node : Nodes)
    {
        if (bAtOnce)
        {
            Node->SetActiveChild(Key.ChildIndex, 0.0f);
            continue;
        }
        // A cross-fade in progress is left to finish.
        if (Node->BlendTime > Node->BlendElapsed || Node->ActiveChildIndex == Key.ChildIndex)
            continue;
        // A node skipped above is tried again at each update while the key's span lasts. If 0.1 of
        // a 0.3 second blend has elapsed, the change waits until that blend is done, and it is
        // lost if the span ends first.
        Node->SetActiveChild(Key.ChildIndex, Key.BlendTime);
    }
}

void UInterpTrackAnimNodeCtrlInt::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    const USeqAct_Interp* Action = TrInst ? TrInst->GetInterpAction() : nullptr;
    // Does not use the shared preview helper, since here the playing state decides whether to
    // switch at once and the tree has to be refreshed afterwards. A null instance passes through
    // and has no effect.
    ApplyKey(NewPosition, TrInst, !(Action && Action->bIsPlaying));
    _RefreshAnimTree(TrInst);
}

void UInterpTrackAnimNodeCtrlInt::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    ApplyKey(NewPosition, TrInst, false);
}

void UInterpTrackInstAnimNodeCtrlInt::InitTrackInst(UInterpTrack* Track)
{
    // No first key is made for this track: with no keys it leaves the nodes alone. The children
    // are saved in search order for the restore.
    SavedChildren.clear();
    auto* CtrlTrack = Cast<UInterpTrackAnimNodeCtrlInt>(Track);
    if (!CtrlTrack)
        return;
    TArray<UAnimNodeChangeByIdleType*> Nodes;
    _FindNodes(this, CtrlTrack->NodeName, Nodes);
    for (UAnimNodeChangeByIdleType* Node : Nodes)
        SavedChildren.push_back(Node->ActiveChildIndex);
}

void UInterpTrackInstAnimNodeCtrlInt::TermTrackInst(UInterpTrack* Track)
{
    auto* CtrlTrack = Cast<UInterpTrackAnimNodeCtrlInt>(Track);
    if (!CtrlTrack || !(CtrlTrack->TrackFlags & QUORINTERP_RESTORE_AT_END))
        return;
    TArray<UAnimNodeChangeByIdleType*> Nodes;
    _FindNodes(this, CtrlTrack->NodeName, Nodes);
    // The old children come back at once, without a blend, paired by position as in the float
    // track.
    for (size_t i = 0; i < Nodes.size() && i < SavedChildren.size(); ++i)
        Nodes[i]->SetActiveChild(SavedChildren[i], 0.0f);
}
