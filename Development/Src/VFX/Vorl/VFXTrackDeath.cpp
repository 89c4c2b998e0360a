/*
 * Applies a unit's death at most once per reset instance, from an update or, failing that, from
 * the stop. The unit loses its idle timelines and idle state bit; when the play's hit root has a
 * director instance, the pawn is also hidden and queued in that director's OwnedUnits, which the
 * director walks at its own stop.
 */
#include "Development/Src/VFX/Vorl/VFXTrackDeath.h"

#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/EngineGlobals.h"

IMPLEMENT_CLASS(UVFXTrackDeath)
IMPLEMENT_CLASS(UVFXTrackInstanceDeath)

void UVFXTrackDeath::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackDeath, UnitSelector, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackDeath::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceDeath>(this, Outer);
}

void UVFXTrackDeath::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    ApplyDeath(Instance);
}

void UVFXTrackDeath::OnInstanceStop(UVFXTrackInstance* Instance)
{
    ApplyDeath(Instance);
}

void UVFXTrackDeath::ApplyDeath(UVFXTrackInstance* Instance)
{
    auto* Death = Cast<UVFXTrackInstanceDeath>(Instance);
    if (!Death || Death->IsApplied())
        return;
    // Set ahead of the checks below, so a death that finds no battle, owner or unit still counts
    // as applied: it is not retried, and IsFinished can turn true.
    Death->DeathState |= VORLDEATH_Applied;
    if (GIsEditor || !Death->Owner || !FVFXVorlManager::GetQuorBattle())
        return;
    auto* Pawn = Cast<AQuorPawnBase>(Death->Owner->GetUnit(UnitSelector));
    if (!Pawn)
        return;
    if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
        Battle->StopIdleTimelinesOf(Pawn);
    Pawn->BattleStateBits &= ~BATTLESTATE_Idle;

    const UVFXVorlComponent* Root = Death->Owner->GetPlayParam().HitRoot;
    UVFXTrackInstanceDirector* Director = Root ? Root->GetDirectorInstance() : nullptr;
    if (!Director)
    {
        Pawn->ActorFlags |= ACTORBATTLE_DeadWithoutDirector;
        return;
    }
    // Faded out now; it leaves the battle at the director's stop.
    Pawn->ActorAlpha = 0.0f;
    Pawn->ActorFlags &= ~ACTORBATTLE_Shown;
    Pawn->MeshAlpha = 0.0f;
    // The pawn must stay in this list until the director's OnInstanceStop, which passes it to
    // DeleteUnitPawn.
    Director->OwnedUnits.push_back(Pawn);
}
