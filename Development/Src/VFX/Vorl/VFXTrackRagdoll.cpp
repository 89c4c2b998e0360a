/*
 * Drops a battle unit into physics and later brings it back to its feet, with one timeline track
 * for each half. In both, UpdateInstance advances the state in the normal tick, while
 * PostPhysicsUpdate, reached through the global effect actor's pass, follows the falling body or
 * picks the get-up motion once physics has stepped. Settings sit on the track, progress on its
 * instance. Starting a get-up stops the damage tracks of the same pawn, and the return position
 * stored when the body drops is read back when the get-up ends.
 */
#include "Development/Src/VFX/Vorl/VFXTrackRagdoll.h"

#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cmath>

IMPLEMENT_CLASS(UVFXTrackDmgRagDoll)
IMPLEMENT_CLASS(UVFXTrackInstanceDmgRagDoll)
IMPLEMENT_CLASS(UVFXTrackGetUpRagDoll)
IMPLEMENT_CLASS(UVFXTrackInstanceGetUpRagDoll)

void UVFXTrackDmgRagDoll::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackDmgRagDoll, RagdollUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackDmgRagDoll, RagdollTimeLimit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackDmgRagDoll, RagdollFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackDmgRagDoll, LandEventCode, CPF_Edit);
}

void UVFXTrackInstanceDmgRagDoll::StaticRegisterProperties(UClass*)
{
    // Run state is transient, unlike the track's editable settings, so it is not kept with a saved
    // asset; CreateInstance sets where it starts.
    VDK_PROPERTY(UVFXTrackInstanceDmgRagDoll, RagdollState, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceDmgRagDoll, LastCentre, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceDmgRagDoll, RestCount, CPF_Transient);
}

void UVFXTrackGetUpRagDoll::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackGetUpRagDoll, GetUpUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackGetUpRagDoll, GetUpBlendTime, CPF_Edit);
}

void UVFXTrackInstanceGetUpRagDoll::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceGetUpRagDoll, GetUpState, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceGetUpRagDoll, Ticket, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceGetUpRagDoll, GetUpAnim, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceGetUpRagDoll, Timer, CPF_Transient);
}

namespace
{
AActor* _Unit(const UVFXTrackInstance* Instance, uint8 Which)
{
    // Null when the instance or its owner is missing, so callers test the result or send it
    // through Cast, which passes null on.
    return Instance && Instance->Owner ? Instance->Owner->GetUnit(Which) : nullptr;
}

void _ClearFrameBit(AActor* Unit)
{
    // Works on pawns only; null and other actors fall through. The bit is cleared once per call,
    // so the tracks repeat this on their updates to hold it down.
    if (auto* Pawn = Cast<AQuorPawnBase>(Unit))
        Pawn->BattleStateBits &= ~BATTLESTATE_Idle;
}

// The play's own component joins the global effect actor's post-physics pass.
void _RegisterPostPhysics(UVFXVorlComponent* Component)
{
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
        Global->AddPostPhysicsVorl(Component);
}

// The unit's weapon meshes (four slots at most).
template <class F> void _ForEachEquipMesh(AQuorPawnBase* Pawn, F&& Fn)
{
    if (Pawn)
        for (FQuorWeaponSlot& Slot : Pawn->WeaponSlots)
            if (Slot.Mesh)
                Fn(Slot.Mesh);
}

// A position packed by the battle logic: x in the high 16 bits, y in the low, both signed.
FVector2D _UnpackPosition(int32 Packed)
{
    // Going through uint16 to int16 restores the sign of each half: 0xFF9C0032 gives x = -100 and
    // y = 50.
    return FVector2D(float(int16(uint16(uint32(Packed) >> 16))), float(int16(uint16(uint32(Packed)))));
}
} // namespace

// ---- Damage ragdoll ----

UVFXTrackInstance* UVFXTrackDmgRagDoll::CreateInstance(UObject* Outer)
{
    auto* Instance = MakeTrackInstance<UVFXTrackInstanceDmgRagDoll>(this, Outer);
    if (Instance)
    {
        Instance->RagdollState &= ~VORLRAGDOLL_StateMask;
        // RestCount has two uses: it counts consecutive quiet physics steps, and it holds
        // VORL_RagdollFinished once the track is over.
        Instance->RestCount = 0;
    }
    return Instance;
}

void UVFXTrackDmgRagDoll::OnInstanceStart(UVFXTrackInstance* Instance)
{
    if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
        Battle->StopIdleTimelinesOf(_Unit(Instance, RagdollUnit));
}

void UVFXTrackDmgRagDoll::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Inst = Cast<UVFXTrackInstanceDmgRagDoll>(Instance);
    if (!Inst)
        return;
    // The body is started once, on the first update at or past StartTime; Started is set before
    // the unit is looked up, so a missing unit ends the track instead of being retried.
    if (Inst->HasState(VORLRAGDOLL_Started))
        _ClearFrameBit(_Unit(Inst, RagdollUnit));
    else if (Inst->LocalTime >= StartTime)
    {
        Inst->RagdollState |= VORLRAGDOLL_Started;
        AActor* Unit = _Unit(Inst, RagdollUnit);
        if (!Unit)
        {
            Inst->RestCount = VORL_RagdollFinished;
            return;
        }
        StartBody(Inst, Unit);
    }
    // Done is raised by PostPhysicsUpdate and acted on here, in the normal tick. The test on
    // RestCount lets the physics be stopped only once, since the next line stores the finished
    // mark.
    if (Inst->HasState(VORLRAGDOLL_Done))
    {
        if (Inst->RestCount != VORL_RagdollFinished && (RagdollFlags & VORLRAGDOLL_RestoreAtEnd))
            StopPawnPhysics(Cast<AQuorPawnBase>(_Unit(Inst, RagdollUnit)));
        Inst->RestCount = VORL_RagdollFinished;
    }
}

void UVFXTrackDmgRagDoll::StartBody(UVFXTrackInstanceDmgRagDoll* Inst, AActor* Unit) const
{
    auto* Pawn = Cast<AQuorPawnBase>(Unit);
    USkeletalMeshComponent* Mesh = GetSkeletalComponent(Unit);
    // Out of actor collision, the weapons with it.
    Unit->ActorFlags2 &= ~(ACTORFLAG2_CollideActors | ACTORFLAG2_BlockActors);
    Unit->SetCollision(false, false);
    if (Mesh)
        Mesh->ComponentFlags &= ~COMPFLAG_Collision;
    // The weapon meshes take their collision bits from the actor's flags as they stand after
    // SetCollision, so this has to follow that call.
    const uint32 Collision = ((Unit->ActorFlags2 & ACTORFLAG2_CollideActors) ? (1u << 20) : 0u) |
                             ((Unit->ActorFlags2 & ACTORFLAG2_BlockActors) ? (1u << 21) : 0u);
    _ForEachEquipMesh(Pawn, [&](USkeletalMeshComponent* Equip)
                      { Equip->ComponentFlags = (Equip->ComponentFlags & ~COMPFLAG_Collision) | Collision; });
    Unit->ForceUpdateComponents(false, false);

    // Only unit indices 0 to 79 have their position stored. The coordinates are cut to whole
    // units, so 12.7 becomes 12 and -12.7 becomes -12.
    if (Pawn && Pawn->UnitIndex >= 0 && Pawn->UnitIndex < 80)
        VorlBattle_Call("Script_SetUnitRetPosition_Direct",
                        {Pawn->UnitIndex, int32(Unit->Location.X), int32(Unit->Location.Y)});
    _RegisterPostPhysics(Inst->Owner);

    // Location and BaseLocation rise by the same amount, which keeps the offset between them. This
    // comes before the component update, so the ragdoll starts from the lifted pose.
    Unit->Location.Z += 5.0f;
    if (Pawn)
        Pawn->BaseLocation.Z += 5.0f;
    UWorld* World = Unit->GetWorld();
    Unit->ForceUpdateComponents(World && !World->IsPaused(), true);
    // Gives the first speed measurement in PostPhysicsUpdate a starting point; it is the actor's
    // location, not yet the centre bone's.
    Inst->LastCentre = Unit->Location;

    if (Pawn)
    {
        StartRagdoll(Pawn, Pawn->PhysicsAsset);
        PrepareRagdollEquipment(Pawn);
        // Owner needs no test here: the unit was found through it.
        const FVorlPlayParam& Request = Inst->Owner->GetPlayParam();
        ApplyRagdollImpulse(Pawn, Request.ImpulseOrigin, VORL_RagdollImpulseRadius, 0,
                            Request.ImpulseStrength);
    }
    if (Mesh)
        Mesh->WakeRigidBodies();
    _ForEachEquipMesh(Pawn, [](USkeletalMeshComponent* Equip) { Equip->WakeRigidBodies(); });
}

void UVFXTrackDmgRagDoll::PostPhysicsUpdate(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstanceDmgRagDoll>(Instance);
    if (!Inst || Inst->HasState(VORLRAGDOLL_Done))
        return;
    // The limit is compared with LocalTime itself, not with the time since StartTime. It stands
    // before the delta test, so it still ends the track on a step of zero length.
    if (Inst->LocalTime >= RagdollTimeLimit)
        Inst->RagdollState |= VORLRAGDOLL_Done;
    // The speed below divides by DeltaSeconds, so near-zero steps are left out.
    if (DeltaSeconds <= 0.0001f)
        return;
    AActor* Unit = _Unit(Inst, RagdollUnit);
    if (!Unit)
    {
        Inst->RagdollState |= VORLRAGDOLL_Done;
        return;
    }
    const FVector Centre = GetPosedBoneMatrix(GetSkeletalComponent(Unit), NAME_RagdollCentreBone).GetOrigin();

    if (const auto* Pawn = Cast<AQuorPawnBase>(Unit))
    {
        const float Ground = Pawn->GroundOffset;
        // Above the ground no rest is counted. A pawn becomes airborne only when more than 50 over
        // its offset: with a GroundOffset of 20, a centre at 60 just returns, while 71 sets the
        // bit. Other actors use a fixed height of 100 for both tests.
        if (Centre.Z > Ground)
        {
            if (Centre.Z - 50.0f > Ground)
                Inst->RagdollState |= VORLRAGDOLL_Airborne;
            return;
        }
    }
    else if (Centre.Z > 100.0f)
    {
        Inst->RagdollState |= VORLRAGDOLL_Airborne;
        return;
    }

    // The landing event needs an earlier airborne step and fires once, because Landed blocks later
    // bounces. A body that never rose high enough sends none.
    if (Inst->HasState(VORLRAGDOLL_Airborne) && !Inst->HasState(VORLRAGDOLL_Landed))
    {
        Inst->RagdollState |= VORLRAGDOLL_Landed;
        if (Inst->Owner)
            Inst->Owner->DispatchEvent(Inst->Owner, m_strName, 0.0f, LandEventCode);
    }
    const FVector Velocity = (Centre - Inst->LastCentre) / DeltaSeconds;
    // Each axis must stay within 1 unit per second. Over a 0.02 s step, a move of 0.01 is 0.5 and
    // counts as rest; 0.03 is 1.5 and resets the count, so the quiet steps must be consecutive.
    if (std::fabs(Velocity.X) <= 1.0f && std::fabs(Velocity.Y) <= 1.0f && std::fabs(Velocity.Z) <= 1.0f)
    {
        if (++Inst->RestCount >= VORL_RagdollRestSteps)
            Inst->RagdollState |= VORLRAGDOLL_Done;
    }
    else
        Inst->RestCount = 0;
    Inst->LastCentre = Centre;
}

// ---- Get-up ----

UVFXTrackInstance* UVFXTrackGetUpRagDoll::CreateInstance(UObject* Outer)
{
    auto* Instance = MakeTrackInstance<UVFXTrackInstanceGetUpRagDoll>(this, Outer);
    if (Instance)
        Instance->GetUpState = VORLGETUP_Register;
    return Instance;
}

void UVFXTrackGetUpRagDoll::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceGetUpRagDoll>(Instance);
    auto* Pawn = Cast<AQuorPawnBase>(_Unit(Instance, GetUpUnit));
    if (!Inst || !Pawn)
        return;
    // The damage track must let go of the pawn first, or both tracks would drive the same body.
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
        Global->StopVorlTracksOfOwner(Pawn, UVFXTrackDmgRagDoll::StaticClass());
    // The newest get-up on a pawn holds the ticket equal to the counter; OnInstanceStop uses this
    // to tell whether it still owns the animation state.
    Inst->Ticket = ++Pawn->GetUpCounter;
    if (USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh())
        Mesh->GlobalAnimRateScale = 1.0f;
}

void UVFXTrackGetUpRagDoll::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstanceGetUpRagDoll>(Instance);
    if (!Inst)
        return;
    auto* Pawn = Cast<AQuorPawnBase>(_Unit(Inst, GetUpUnit));
    if (!Pawn)
    {
        Inst->GetUpState = VORLGETUP_NoUnit;
        return;
    }
    _ClearFrameBit(Pawn);
    // States run Register, WaitStep, Blending, Playing. WaitStep falls to the default here,
    // because only PostPhysicsUpdate moves it on.
    switch (Inst->GetUpState)
    {
        case VORLGETUP_Register:
            Inst->GetUpState = VORLGETUP_WaitStep;
            _RegisterPostPhysics(Inst->Owner);
            return;
        case VORLGETUP_Playing:
            Inst->Timer += DeltaSeconds;
            return;
        case VORLGETUP_Blending:
            break;
        default:
            return;
    }
    Inst->Timer += DeltaSeconds;
    USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh();
    const float T = GetUpBlendTime;
    // Physics fades out as the animation speeds up: with T = 0.5 and Timer = 0.125 the weight is
    // 0.75 and the rate 0.25. A blend time of zero skips this branch, so there is no division by
    // it.
    if (Inst->Timer < T)
    {
        if (Mesh)
        {
            Mesh->PhysicsWeight = 1.0f - Inst->Timer / T;
            Mesh->GlobalAnimRateScale = Inst->Timer / T;
        }
        return;
    }
    if (Mesh)
        Mesh->GlobalAnimRateScale = 1.0f;
    // The timer restarts so that Playing measures the motion alone, which IsFinished compares with
    // the sequence length.
    Inst->Timer = 0.0f;
    Inst->GetUpState = VORLGETUP_Playing;
    StopRagdoll(Pawn);
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* First = nullptr;
    UAnimNodeSequence* Second = nullptr;
    if (!FindVFXBlendNode(Mesh, Blend, First, Second))
    {
        Inst->GetUpState = VORLGETUP_NoBlendNode;
        return;
    }
    // The held get-up motion plays from here.
    for (UAnimNodeSequence* Node : {First, Second})
        if (Node)
            Node->Rate = 1.0f;
}

void UVFXTrackGetUpRagDoll::PostPhysicsUpdate(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Inst = Cast<UVFXTrackInstanceGetUpRagDoll>(Instance);
    auto* Pawn = Inst ? Cast<AQuorPawnBase>(_Unit(Inst, GetUpUnit)) : nullptr;
    // Runs once per get-up, since the state leaves WaitStep straight away.
    if (!Pawn || Inst->GetUpState != VORLGETUP_WaitStep)
        return;
    Inst->GetUpState = VORLGETUP_Blending;
    FName Name;
    GetUpFromRagdoll(Pawn, Name);
    // The name chosen for this pose is kept on the instance so IsFinished can look up its length,
    // and on the pawn until OnInstanceStop clears it.
    Inst->GetUpAnim = Name;
    Pawn->TimelineAnimName = Name;
    UAnimSet* Set = nullptr;
    UAnimSequence* Sequence = nullptr;
    if (Inst->Owner && FindAnimInSkeletalComponent(Pawn->GetBodyMesh(), Name, Set, Sequence))
        AddUnique(Inst->Owner->AnimSets, Set);
    Inst->Timer = 0.0f;
}

void UVFXTrackGetUpRagDoll::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceGetUpRagDoll>(Instance);
    auto* Pawn = Inst ? Cast<AQuorPawnBase>(_Unit(Inst, GetUpUnit)) : nullptr;
    if (!Pawn)
        return;
    Pawn->BattleStateBits &= ~BATTLESTATE_MoveLocked;
    // If tickets 4 and 5 were given out, the counter is 5, so stopping the first leaves the blend
    // node and animation name to the second. The move lock above is released either way.
    if (Inst->Ticket != Pawn->GetUpCounter)
        return; // a newer get-up took over
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* First = nullptr;
    UAnimNodeSequence* Second = nullptr;
    if (FindVFXBlendNode(Pawn->GetBodyMesh(), Blend, First, Second))
        Blend->SetBlendAlpha(0.0f, 1.0f);
    Pawn->TimelineAnimName = NAME_None;
}

// Despite being const, this does the final placement of the pawn when the motion has run out, so
// calling it has side effects. States outside the normal sequence, such as NoUnit and NoBlendNode,
// finish without that placement.
bool UVFXTrackInstanceGetUpRagDoll::IsFinished() const
{
    if (!Super::IsFinished())
        return false;
    switch (GetUpState)
    {
        case VORLGETUP_Register:
        case VORLGETUP_WaitStep:
        case VORLGETUP_Blending:
            return false;
        case VORLGETUP_Playing:
            break;
        default:
            return true;
    }
    const UAnimSequence* Sequence = Owner ? Owner->FindAnimSequence(GetUpAnim) : nullptr;
    // A missing sequence counts as played out, so the track cannot hang on it.
    if (Sequence && Sequence->SequenceLength > Timer)
        return false;
    const auto* GetUp = Cast<UVFXTrackGetUpRagDoll>(Track);
    auto* Pawn = Cast<AQuorPawnBase>(_Unit(this, GetUp ? GetUp->GetUpUnit : 0));
    if (!Pawn)
        return true;
    // Back at the return position, on the ground, standing and shown.
    int32 Packed = 0;
    const bool bKnown = VorlBattle_Call("Script_GetUnitRetPosition_Direct", {Pawn->UnitIndex}, &Packed);
    Pawn->ActorFlags &= ~(ACTORBATTLE_SceneHidden | ACTORBATTLE_Shown);
    // Without a stored position the pawn stays at its current X and Y.
    if (bKnown)
    {
        const FVector2D At = _UnpackPosition(Packed);
        Pawn->Location.X = At.X;
        Pawn->Location.Y = At.Y;
    }
    Pawn->BaseLocation = Pawn->Location;
    FVector Ground;
    FVFXVorlManager::GetPawnGroundLocation(Pawn, Ground);
    Pawn->ActorFlags2 |= ACTORFLAG2_Standing;
    Pawn->ActorFlags |= ACTORBATTLE_Shown;
    Pawn->BaseLocation = Pawn->Location;
    Pawn->ForceUpdateComponents();
    return true;
}
