/*
 * Raises or lowers a pawn's mesh so that its feet meet the ground, and answers ground material,
 * animation and effect requests for it. Setting up an animation tree collects the foot controls
 * with their bones; each physics step with placement enabled then traces under those feet and
 * moves the mesh towards the height found, carrying the smoothed world height over to the next
 * step. Effect plays draw on one budget shared by the pawns, kept as a queue of time slots. The
 * derived pawn adds a companion clock and an idle check to its tick, and free functions pass LOD
 * and shadow settings to the body mesh and its attachments.
 */
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnFootstep.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cmath>
#include <deque>

IMPLEMENT_CLASS(AQuorPawnBase)
IMPLEMENT_CLASS(AQuorPawn)
IMPLEMENT_CLASS(AQuorPawnMonsterBase)
IMPLEMENT_CLASS(UQuorPhysicalMaterialProperty)
IMPLEMENT_CLASS(UDummySkelControlFootPlacement)

namespace
{
// Foot update constants.
constexpr float FootGroundBias = 3.4f;
// A larger gap between the smoothed height and its target is closed in one update instead of being
// eased.
constexpr float FootSnapDistance = 100.0f;
constexpr float FootSnapDelta = 999.0f;
// Counted in foot updates, not in seconds.
constexpr int32 FootStillFrameLimit = 8;
constexpr float RestSnapDistance = 30.0f;
constexpr float RestSnapDelta = 0.1f;
constexpr float BaseMoveThreshold = 0.5f;
constexpr float MovingTraceExtent = 0.1f;
constexpr float MaterialTraceRise = 16.0f;

// The limiter's time slots: start time and plays in it, oldest first.
struct FVorlSlot
{
    double Start = 0.0;
    int32 Plays = 0;
};
// A function-local static: the queue is made on first use and is the same one for every caller,
// whichever pawn asks.
std::deque<FVorlSlot>& VorlSlots()
{
    static std::deque<FVorlSlot> Slots;
    return Slots;
}

// A pawn without a controller is no player pawn, so Controller may be used unchecked once this has
// returned true.
bool IsPlayerPawn(const APawn* Pawn)
{
    return Pawn->Controller && Pawn->Controller->IsA(APlayerController::StaticClass());
}
} // namespace

void AQuorPawnBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorPawnBase, PawnFlags, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, MeshBaseZ, CPF_Edit);
    VDK_PROPERTY(AQuorPawnBase, MeshBaseZAlt, CPF_Edit);
    VDK_PROPERTY(AQuorPawnBase, UnitIndex, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, CharacterId, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, WeaponType, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, MotionVariant, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, ModelGroup, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, CollisionRadius, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, CollisionHeight, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, MeshAlpha, CPF_None);
}

void AQuorPawnBase::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (USkelControlFootPlacement* Control : FootControls)
        Out.push_back(Control);
    if (Footstep)
        Out.push_back(Footstep);
    // LastBase outlives the step that stored it, because the next foot update compares it with the
    // current base.
    if (LastBase)
        Out.push_back(LastBase);
    Out.push_back(PhysicsAsset);
    Out.push_back(KeptCollisionComponent);
    for (const FQuorWeaponSlot& Slot : WeaponSlots)
    {
        if (Slot.Mesh)
            Out.push_back(Slot.Mesh);
        if (Slot.EquipVorl)
            Out.push_back(Slot.EquipVorl);
    }
    for (const FQuorPawnAttachment& A : Attachments)
        if (A.Actor)
            Out.push_back(A.Actor);
    for (UObject* Resource : CharacterResources)
        if (Resource)
            Out.push_back(Resource);
    for (UPrimitiveComponent* Component : AttachedComponents)
        if (Component)
            Out.push_back(Component);
    for (UVFXVorlComponent* Play : {IndicatorTimeline, WalkTimeline, PlaceTimeline})
        if (Play)
            Out.push_back(Play);
}

USkeletalMeshComponent* AQuorPawnBase::GetBodyMesh() const
{
    return Cast<USkeletalMeshComponent>(Mesh);
}

// The cylinder in use wins over the pawn's own value, so the foot and material traces follow a
// cylinder whose height changes.
float AQuorPawnBase::GetPawnCollisionHeight() const
{
    const UCylinderComponent* Cylinder = Cast<UCylinderComponent>(CollisionComponent);
    return Cylinder ? Cylinder->CollisionHeight : CollisionHeight;
}

void AQuorPawnBase::PostInitAnimTreeFunction(USkeletalMeshComponent* SkelComp)
{
    // Cleared before the checks, so a mesh without a tree leaves both lists empty and
    // UpdateFootPlacement returns at once instead of using controls of an earlier tree.
    FootControls.clear();
    FootBones.clear();
    const UAnimTree* Tree = SkelComp ? Cast<UAnimTree>(SkelComp->Animations) : nullptr;
    if (!Tree || !SkelComp->SkeletalMesh)
        return;
    const TArray<FMeshBone>& Ref = SkelComp->SkeletalMesh->RefSkeleton;
    for (const FSkelControlListHead& Head : Tree->SkelControlLists)
    {
        const int32 Bone = SkelComp->MatchRefBone(Head.BoneName);
        for (USkelControlBase* C = Head.ControlHead; C; C = C->NextControl)
        {
            USkelControlFootPlacement* Foot = Cast<USkelControlFootPlacement>(C);
            if (Foot && Foot->ControlName.ToString().InStr(TEXT("FOOT_IK")) >= 0 && Bone != INDEX_NONE &&
                size_t(Bone) < Ref.size())
            {
                FootControls.push_back(Foot);
                FootBones.push_back({Bone, Ref[size_t(Bone)].ParentIndex});
            }
            // Ends the walk when the chain leads back to its head, which would otherwise loop
            // forever.
            if (C->NextControl == Head.ControlHead)
                break;
        }
    }
}

void AQuorPawnBase::SetIkEnable(bool bEnable)
{
    PawnFlags = bEnable ? (PawnFlags | PAWNFLAG_FootIk) : (PawnFlags & ~PAWNFLAG_FootIk);
}

// The order of the tests sets the priority: the actor flag that keeps placement off beats the one
// that forces it on, and forcing still needs foot controls and the pawn's own foot flag. Forcing
// skips just the physics and movement state tests.
bool AQuorPawnBase::UseFootPlacementThisTick()
{
    if (FootControls.empty() || (ActorFlags & ACTORFLAG_NoFootPlacement) || !(PawnFlags & PAWNFLAG_FootIk))
        return false;
    if (ActorFlags & ACTORFLAG_ForceFootPlacement)
        return true;
    const bool bWalkingState =
        Physics == PHYS_Walking || Physics == PHYS_Falling || Physics == PHYS_Interpolating;
    return bWalkingState && !(MoveState & PAWNMOVE_Alternate);
}

void AQuorPawnBase::ForceUpdateFootPlacement()
{
    // A delta of 1000 is above both snap limits, 999 for planted feet and 0.1 for the resting
    // height, so the mesh lands on its target in this call whichever branch runs. The still count
    // restarts so that lowering works again afterwards.
    StillFrames = 0;
    UpdateFootPlacement(UseFootPlacementThisTick(), 1000.0f);
}

FName AQuorPawnBase::GetSpecialMaterialName() const
{
    return FName(TEXT("sp"));
}

FName AQuorPawnBase::GetMaterialBelowFeet(FName Bone)
{
    USkeletalMeshComponent* SkelComp = GetBodyMesh();
    UWorld* World = GetWorld();
    if (!SkelComp || !World)
        return NAME_None;
    const FVector Foot = SkelComp->GetBoneLocation(Bone);
    // The line starts above the bone, so a foot slightly sunk into the floor still hits it. With a
    // half height of 22 it runs from 16 above the bone to 28 below it.
    const FVector Start = Foot + FVector(0.0f, 0.0f, MaterialTraceRise);
    const FVector End = Start - FVector(0.0f, 0.0f, 2.0f * GetPawnCollisionHeight());
    return TraceGroundMaterialName(this, Start, End, TRACE_World);
}

const UQuorPhysicalMaterialProperty* TraceGroundMaterial(AActor* Source, const FVector& Start,
                                                         const FVector& End, uint32 Flags)
{
    UWorld* World = Source ? Source->GetWorld() : nullptr;
    FCheckResult Hit;
    // SingleLineCheck returns true when the line is clear, so a true result here means there is no
    // ground to ask.
    if (!World || World->SingleLineCheck(Hit, Source, End, Start, Flags | TRACE_Material) ||
        !Hit.PhysMaterial)
        return nullptr;
    return Cast<UQuorPhysicalMaterialProperty>(Hit.PhysMaterial->GetPhysicalMaterialProperty());
}

FName TraceGroundMaterialName(AActor* Source, const FVector& Start, const FVector& End, uint32 Flags)
{
    const UQuorPhysicalMaterialProperty* Property = TraceGroundMaterial(Source, Start, End, Flags);
    return Property ? Property->MaterialName : NAME_None;
}

// Nodes with no weight never win, since the best weight starts at 0 and has to be exceeded. Of two
// nodes with equal weight the one listed first is kept.
int32 AQuorPawnBase::GetCurrentActionID() const
{
    const USkeletalMeshComponent* SkelComp = GetBodyMesh();
    if (!SkelComp || !SkelComp->Animations)
        return -1;
    TArray<UAnimNode*> Nodes;
    SkelComp->Animations->GetNodes(Nodes);
    int32 Best = -1;
    float BestWeight = 0.0f;
    for (const UAnimNode* Node : Nodes)
        if (Node->ActionId >= 0 && Node->NodeTotalWeight > BestWeight)
        {
            Best = Node->ActionId;
            BestWeight = Node->NodeTotalWeight;
        }
    return Best;
}

bool AQuorPawnBase::PlayVorl(UObject* Vorl, int32 Value, int32 Data)
{
    // The play is charged to the shared budget before the link is called, so true means that the
    // limiter let it through, not that an effect is known to run.
    if (!PawnVorl_TakePlay())
        return false;
    CallFieldLink(GetFieldLinks().PlayPawnVorl, this, Vorl, Value, Data);
    return true;
}

bool AQuorPawnBase::CanPlayFootStep() const
{
    // Without a field manager nothing mutes the footsteps.
    return !(GQuorField && GQuorField->FootstepMute);
}

float AQuorPawnBase::GetFootStepRange() const
{
    return GQuorField ? GQuorField->FootstepRange : 0.0f;
}

float AQuorPawnBase::GetTalkRangeSquared() const
{
    return GQuorField ? GQuorField->TalkRangeSquared : 0.0f;
}

void AQuorPawnBase::performPhysics(float DeltaSeconds)
{
    // The movement comes first, because the foot traces start from the location and base the pawn
    // has after it.
    Super::performPhysics(DeltaSeconds);
    UpdateFootPlacement(UseFootPlacementThisTick(), DeltaSeconds);
}

// Works in world heights: finds the ground under the feet, derives a target for the mesh, moves
// FootSmoothZ towards it and writes the difference to the bottom of the collision cylinder into
// the mesh's translation. When disabled it only eases the mesh back to its resting offset.
void AQuorPawnBase::UpdateFootPlacement(bool bEnabled, float DeltaSeconds)
{
    if (FootControls.empty())
        return;
    USkeletalMeshComponent* SkelComp = GetBodyMesh();
    if (!SkelComp)
        return;
    // One control out of step is enough to switch them all, after which the search has nothing
    // left to find.
    for (USkelControlFootPlacement* Control : FootControls)
        if (Control->IsActive() != bEnabled)
        {
            for (USkelControlFootPlacement* Each : FootControls)
                Each->SetSkelControlActive(bEnabled);
            break;
        }

    const float Rest = (MoveState & PAWNMOVE_Alternate) ? MeshBaseZAlt : MeshBaseZ;
    const float Height = GetPawnCollisionHeight();
    if (!bEnabled)
    {
        const float Diff = Rest - SkelComp->Translation.Z;
        if (std::fabs(Diff) >= 0.0001f)
        {
            // Each step covers ten times the delta of the remaining way: with 20 units left and a
            // delta of 0.02 the mesh moves 4. At a delta of 0.1 the step is the whole way and a
            // longer one would overshoot, hence the jump.
            const bool bAtOnce = std::fabs(Diff) >= RestSnapDistance || DeltaSeconds >= RestSnapDelta;
            SkelComp->Translation.Z = bAtOnce ? Rest : SkelComp->Translation.Z + DeltaSeconds * 10.0f * Diff;
            SkelComp->Reattach();
        }
        StillFrames = 0;
        return;
    }

    const bool bMoving = !Velocity.IsZero() || !Acceleration.IsZero();
    // Only a player pawn standing still collects still frames. For other pawns the count stays 0,
    // so their mesh keeps being eased downwards.
    StillFrames = (!IsPlayerPawn(this) || Physics == PHYS_Interpolating || bMoving) ? 0 : StillFrames + 1;
    for (USkelControlFootPlacement* Control : FootControls)
        Control->bMoving = bMoving;
    const float Speed = Min(FVector(Velocity.X, Velocity.Y, 0.0f).Size2D(), GetGroundSpeed());

    bool bSnap = DeltaSeconds >= FootSnapDelta;
    if (Base)
    {
        // Heights are compared only while the pawn stays on the same base, since the heights of
        // two different actors say nothing about movement. A lift that rises by 3 in one step
        // passes the 0.5 limit and makes the mesh snap along with it; smaller changes are left to
        // the smoothing.
        if (Base == LastBase && std::fabs(Base->Location.Z - LastBaseZ) > BaseMoveThreshold)
        {
            const float Change = Base->Location.Z - LastBaseZ;
            FootBaseZ += Change;
            FootSmoothZ += Change;
            bSnap = true;
        }
        LastBase = Base;
        LastBaseZ = Base->Location.Z;
    }

    // The lowest foot's ground, kept within reach of the highest.
    UWorld* World = GetWorld();
    bool bAnyHit = false;
    float Lowest = 0.0f, Highest = 0.0f, Reach = 0.0f;
    // The bottom of the collision cylinder, which also stands in as the ground when no trace hits.
    const float Feet = Location.Z - Height;
    for (size_t I = 0; I < FootControls.size() && World; ++I)
    {
        const USkelControlFootPlacement* Control = FootControls[I];
        const FVector Bone = SkelComp->GetBoneMatrix(FootBones[I].Foot).GetOrigin();
        const float R = Control->GetReach();
        // The line begins one reach above the feet, so that ground higher than the pawn's own
        // floor, such as a step, is found too.
        const FVector Start(Bone.X, Bone.Y, Feet + R);
        const FVector End(Bone.X, Bone.Y, Feet - 3.0f * GetMaxStepHeight() - R);
        const float E = Speed > 1.0f ? MovingTraceExtent : 0.0f;
        FCheckResult Hit;
        if (World->SingleLineCheck(Hit, this, End, Start, TRACE_World, FVector(E, E, E)))
            continue;
        // Time is the hit's fraction along the line, so the foot offset counts almost fully for
        // ground near the start and fades to nothing at the end.
        const float Ground = Hit.Location.Z - (1.0f - Hit.Time) * Control->FootOffset;
        if (!bAnyHit)
            Lowest = Highest = Ground;
        Lowest = Min(Lowest, Ground);
        Highest = Max(Highest, Ground);
        Reach = Max(Reach, R);
        bAnyHit = true;
    }
    // With grounds at 0 and 30 and a reach of 20 the result is 10: at 0 the upper foot would have
    // to be lifted by 30, more than its control can reach.
    const float Ground = bAnyHit ? Max(Lowest, Highest - Reach) : Feet;
    const float Target = Ground - FootGroundBias + Rest;

    float Smooth = FootSmoothZ;
    // Rising is faster than sinking. At speed 0 and a delta of 0.02 the mesh climbs up to 4 units
    // but sinks at most 2, and Min and Max stop it at the target. A pawn that stands still sinks
    // gradually for seven updates, takes the target on the eighth and then holds its height
    // against lower targets, while higher ones still lift it.
    if (std::fabs(Target - Smooth) > FootSnapDistance || bSnap)
        Smooth = Target;
    else if (Target > Smooth)
        Smooth = Min(Target, Smooth + (Speed * 50.0f + 200.0f) * DeltaSeconds);
    else if (StillFrames < FootStillFrameLimit)
        Smooth = Max(Target, Smooth - (Speed * 2.0f + 100.0f) * DeltaSeconds);
    else if (StillFrames == FootStillFrameLimit)
        Smooth = Target;

    const float Offset = Smooth - Feet;
    if (Offset != SkelComp->Translation.Z)
    {
        SkelComp->Translation = FVector(SkelComp->Translation.X, SkelComp->Translation.Y, Offset);
        SkelComp->Reattach();
    }
    // Kept as world heights, so the next step smooths against where the mesh really was and not
    // against an offset that moved with the pawn.
    FootBaseZ = Location.Z;
    FootSmoothZ = Feet + Offset;
}

// ---- AQuorPawn ----

void AQuorPawn::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (Companion)
        Out.push_back(Companion);
}

void AQuorPawn::Tick(float DeltaSeconds)
{
    // The companion's clock follows the pawn's own time scaling: at a TimeFactor of 0.5 and no
    // other dilation it gains half the delta.
    if (Companion)
        CompanionTime += DeltaSeconds * TimeFactor * CustomTimeDilation;
    Super::Tick(DeltaSeconds);
    UpdatePawn(DeltaSeconds);
}

void AQuorPawn::UpdatePawn(float /*DeltaSeconds*/)
{
    if (!IsPlayerPawn(this) || Physics != PHYS_Walking)
        return;
    const double Now = appSeconds();
    // A negative IdleSince means that the clock has not started. The first check, and each one
    // that finds a new location or desired rotation, stores the pose and starts timing from now.
    if (IdleSince < 0.0 || !(Location == IdleLocation) || !(DesiredRotation == IdleRotation))
    {
        IdleLocation = Location;
        IdleRotation = DesiredRotation;
        IdleSince = Now;
        return;
    }
    if (Now - IdleSince >= PAWN_IDLE_SECONDS)
    {
        Controller->ControllerFlags |= CONTROLLERFLAG_Idle;
        // Restarting the clock makes the flag be set again only after another full idle period.
        IdleSince = Now;
    }
}

void AQuorPawn::InitPhysicsSetup()
{
    // An existing companion is kept when the set-up runs again; its clock restarts either way.
    if (!Companion)
        Companion = ConstructObject<UObject>(this);
    CompanionTime = 0.0f;
}

void AQuorPawn::TermPhysicsSetup()
{
    Companion = nullptr;
}

void UQuorPhysicalMaterialProperty::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQuorPhysicalMaterialProperty, MaterialName, CPF_Edit);
}

// ---- The PlayVorl limiter ----

void PawnVorl_ResetLimiter()
{
    VorlSlots().clear();
}

// Adds up the plays of the slots still inside the window and grants one more while the sum is
// below the limit. Plays are grouped in slots of 1/30 s, which holds the queue to about 150
// entries. After 160 plays in a slot begun at 10.0 s, further ones are refused until that slot is
// dropped, just after 15.0 s.
bool PawnVorl_TakePlay()
{
    std::deque<FVorlSlot>& Slots = VorlSlots();
    const double Now = appSeconds();
    while (!Slots.empty() && Now - Slots.front().Start > PAWN_VORL_WINDOW)
        Slots.pop_front();
    int32 Budget = PAWN_VORL_MAX_PLAYS;
    for (const FVorlSlot& Slot : Slots)
        Budget -= Slot.Plays;
    // A new slot is opened before the budget test, so the queue is never empty when back() is used
    // below. A refused play leaves its slot at 0 and costs nothing later.
    if (Slots.empty() || Now - Slots.back().Start >= PAWN_VORL_SLOT)
        Slots.push_back({Now, 0});
    if (Budget <= 0)
        return false;
    ++Slots.back().Plays;
    return true;
}

// ---- Quality ----

namespace
{
// Calls Fn for the body mesh first and then for what is attached directly to it; attachments of
// attachments are not visited. A null pawn or one without a skeletal body is skipped.
template <class TFn> void ForPawnMeshes(AQuorPawnBase* Pawn, TFn&& Fn)
{
    USkeletalMeshComponent* SkelComp = Pawn ? Pawn->GetBodyMesh() : nullptr;
    if (!SkelComp)
        return;
    Fn(*SkelComp);
    for (const FAttachment& A : SkelComp->GetAttachments())
        if (A.Component)
            Fn(*A.Component);
}
} // namespace

void SetPawnForcedLod(AQuorPawnBase* Pawn, int32 Level)
{
    ForPawnMeshes(Pawn, [Level](UPrimitiveComponent& C) { C.SetForcedLodModel(Level); });
}

void SetPawnShadowMode(AQuorPawnBase* Pawn, uint8 Mode)
{
    ForPawnMeshes(Pawn,
                  [Mode](UPrimitiveComponent& C)
                  {
                      // A component already in the mode is left alone. For the others the stored
                      // mode is cleared first, so the setter starts from the unset state and not
                      // from the old mode.
                      if (C.ShadowMode == Mode)
                          return;
                      C.ShadowMode = SHADOWMODE_Unset;
                      C.SetShadowMode(Mode);
                  });
}
