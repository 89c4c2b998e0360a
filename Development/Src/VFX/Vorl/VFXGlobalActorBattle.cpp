// The global effect actor's battle steps: the host's centres, the pass over
// the world's actors and the lead camera timeline's unit.
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/World.h"

#include <algorithm>

namespace
{
// Rotations compared as the engine's 16-bit angles.
bool SameAngles(const FRotator& A, const FRotator& B)
{
    // Casting to uint16 folds whole turns, so a yaw of 65536 equals 0 and -16384 equals 49152. An
    // actor wound round by full turns therefore doesn't count as turned.
    return uint16(A.Pitch) == uint16(B.Pitch) && uint16(A.Yaw) == uint16(B.Yaw) &&
           uint16(A.Roll) == uint16(B.Roll);
}
} // namespace

void AVFXGlobalActor::RegisterPawn(AActor* Pawn)
{
    // Outside the game nothing is registered. The search keeps a pawn from being listed twice.
    if (Pawn && FVFXVorlManager::IsInGame() &&
        std::find(RegisteredPawns.begin(), RegisteredPawns.end(), Pawn) == RegisteredPawns.end())
        RegisteredPawns.push_back(Pawn);
}

void AVFXGlobalActor::CollectFlaggedPawns(TArray<AActor*>& Out) const
{
    // Out is added to, not cleared: what the caller already put there stays and isn't entered a
    // second time.
    for (AActor* Pawn : RegisteredPawns)
        if (Pawn && (Pawn->ActorFlags & 0x1) && std::find(Out.begin(), Out.end(), Pawn) == Out.end())
            Out.push_back(Pawn);
}

void AVFXGlobalActor::UpdateBattleCentres()
{
    if (!FVFXVorlManager::IsInGame() || !FVFXVorlManager::GetQuorBattle())
        return;
    if (FVorlBattleHostView* Host = FVFXVorlManager::GetBattleHostView())
        Host->UpdateBattleCentres();
}

void AVFXGlobalActor::RunActorPass()
{
    UWorld* World = GetWorld();
    if (!World)
        return;
    FVorlBattleHostView* Host = FVFXVorlManager::GetBattleHostView();
    // Deleting changes the world's list: the dead are deleted after the pass.
    TArray<AQuorPawnBase*> Dead;
    for (AActor* Actor : World->GetActors())
    {
        if (!Actor || Actor->bDeleteMe)
            continue;
        auto* Pawn = Cast<AQuorPawnBase>(Actor);
        // Both bits are needed. A pawn that is dead but not marked as spawned goes on to the
        // movement check below.
        if (Pawn && (Pawn->ActorFlags & ACTORBATTLE_Spawned) &&
            (Pawn->ActorFlags & ACTORBATTLE_DeadWithoutDirector))
        {
            Dead.push_back(Pawn);
            continue;
        }
        if (!(Actor->ActorFlags & ACTORBATTLE_MovedByTimeline) || (!Pawn && !Cast<ASkeletalMeshActor>(Actor)))
            continue;
        bool bUpdated = false;
        // A changed location saves the rotation too. Otherwise a move with a turn would be seen
        // again as a turn on the next pass and update the components twice.
        if (Actor->Location != Actor->SavedLocation)
        {
            Actor->SavedLocation = Actor->Location;
            Actor->SavedRotation = Actor->Rotation;
            bUpdated = true;
        }
        else if (!SameAngles(Actor->Rotation, Actor->SavedRotation))
        {
            Actor->SavedRotation = Actor->Rotation;
            bUpdated = true;
        }
        if (bUpdated)
            Actor->ForceUpdateComponents();
    }
    // Without a host the dead pawns stay in the world. Dead is local, so the next pass gathers
    // them anew.
    if (Host)
        for (AQuorPawnBase* Pawn : Dead)
            Host->DeleteUnitPawn(Pawn, true);
}

void AVFXGlobalActor::RetargetLeadUnit()
{
    AQuorBattle* Battle = FVFXVorlManager::GetQuorBattle();
    if (!Battle)
        return;
    UVFXVorlComponent* Lead = nullptr;
    // The loop runs to the end, so if two plays carried the same serial the later one would lead.
    for (UVFXVorlComponent* Play : RunningVorls)
        if (Play && Play->Serial == Battle->EntryCameraHandle)
            Lead = Play;
    if (!Lead)
        return;
    AActor* Unit = nullptr;
    // A forced unit of 0 or more is taken as it is, with no look at its removed bit. A negative
    // value picks the first pawn in slot order that isn't removed.
    if (Battle->MoveCameraForceUnit >= 0)
        Unit = Battle->GetUnitPawn(Battle->MoveCameraForceUnit);
    else
        for (AQuorPawnBase* Pawn : Battle->UnitPawns)
            if (Pawn && !(Pawn->BattleStateBits & BATTLESTATE_Removed))
            {
                Unit = Pawn;
                break;
            }
    // Written even when no pawn was found, so the lead then plays with a null caster instead of
    // keeping its previous one.
    Lead->GetPlayParam().Caster = Unit;
}
