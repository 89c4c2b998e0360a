/*
 * Drives the pawn of one role from the rotation and location sources its instance holds. Reset and
 * start both look the pawn up, but only the start records its placement counter. Updates compare
 * that stamp and leave the pawn alone once the counter has changed; stop brings the pawn to rest.
 */
#include "Development/Src/VFX/Vorl/VFXTrackCharaMove.h"

#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UVFXTrackChara)
IMPLEMENT_CLASS(UVFXTrackInstanceChara)

namespace
{
// The pawn while the track may drive it: a battle pawn in play that the
// battle has not placed since the start.
AQuorPawnBase* _DrivenPawn(const UVFXTrackInstanceChara* Inst)
{
    auto* Pawn = Cast<AQuorPawnBase>(Inst->Pawn);
    // Both tests are made anew on each update. A move lock pauses the driving until the bit
    // clears, but a changed counter, say 5 against a stamp of 4, ends it until the next start
    // takes a new stamp.
    if (!Pawn || (Pawn->BattleStateBits & BATTLESTATE_MoveLocked) ||
        Pawn->PlacementCounter != Inst->PlacementStamp)
        return nullptr;
    return Pawn;
}
} // namespace

void UVFXTrackChara::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackChara, Role, CPF_Edit);
}

void UVFXTrackInstanceChara::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceChara, Pawn, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceChara, PlacementStamp, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceChara, CharaState, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackChara::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceChara>(this, Outer);
}

void UVFXTrackChara::ResetInstance(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceChara>(Instance);
    if (!Inst)
        return;
    // The pawn is refreshed but the stamp is not, so a reset alone does not win back a pawn that
    // was placed since the start.
    Inst->Pawn = Inst->Owner ? Inst->Owner->GetUnit(Role) : nullptr;
    Inst->CharaState |= VORLCHARA_Reset;
}

void UVFXTrackChara::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceChara>(Instance);
    if (!Inst)
        return;
    Inst->Pawn = Inst->Owner ? Inst->Owner->GetUnit(Role) : nullptr;
    if (const auto* Pawn = Cast<AQuorPawnBase>(Inst->Pawn))
        Inst->PlacementStamp = Pawn->PlacementCounter;
}

void UVFXTrackChara::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Inst = Cast<UVFXTrackInstanceChara>(Instance);
    AQuorPawnBase* Pawn = Inst ? _DrivenPawn(Inst) : nullptr;
    if (!Pawn)
        return;
    // The sources are independent: a pawn can be turned without being moved, and the reverse.
    if (Inst->RotationSource)
    {
        Inst->RotationSource->GetRotation(Inst->Rotation);
        Pawn->SetRotation(Inst->Rotation);
    }
    if (!Inst->LocationSource)
        return;
    Inst->LocationSource->GetLocation(Inst->Location);
    // The move is horizontal: the ground keeps the pawn's height.
    const FVector Move(Inst->Location.X - Pawn->Location.X, Inst->Location.Y - Pawn->Location.Y, 0.0f);
    // Applied even when the move turns out to be zero, or when there is no battle to move in.
    Pawn->SetPhysics(PHYS_Walking);
    Pawn->SetBase(nullptr);
    if (Move.IsZero() || !FVFXVorlManager::GetQuorBattle())
        return;
    const FVorlBattleActorLinks& Links = GetBattleActorLinks();
    // The linked function receives a displacement, not a destination. A pawn at (100, 50, 20) with
    // a source at (130, 50, 80) gets (30, 0, 0), and the fallback puts it at (130, 50, 20).
    if (Links.MovePawn)
        Links.MovePawn(Pawn, Move);
    else
        Pawn->SetLocation(Pawn->Location + Move);
}

void UVFXTrackChara::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceChara>(Instance);
    auto* Pawn = Inst ? Cast<AQuorPawnBase>(Inst->Pawn) : nullptr;
    // The placement stamp is not compared here, so a pawn that was placed anew is halted too; a
    // move-locked one keeps its motion.
    if (!Pawn || (Pawn->BattleStateBits & BATTLESTATE_MoveLocked))
        return;
    Pawn->Velocity = FVector();
    Pawn->Acceleration = FVector();
}
