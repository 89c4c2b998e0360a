/*
 * Calls into the battle or movie code once, when the track's instance starts, with CallbackId
 * choosing the call. Ids that need their own handling are served in a switch and return there; the
 * others are looked up in a table whose rows give a script function, the kind of argument to pass
 * and whether the stage end is raised.
 */
#include "Development/Src/VFX/Vorl/VFXTrackJxCallBack.h"

#include "Development/Src/QuorGame/Field/Encounter/QuorEncounterMovie.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/EngineGlobals.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXTrackJxCallBack)
IMPLEMENT_CLASS(UVFXTrackInstanceJxCallBack)

namespace
{
// An id without a row gives null, and the track then does nothing.
const FVorlCallbackRow* _FindCallback(uint8 Id)
{
    const auto* Row = std::find_if(std::begin(VorlCallbackTable), std::end(VorlCallbackTable),
                                   [Id](const FVorlCallbackRow& R) { return R.Id == Id; });
    return Row != std::end(VorlCallbackTable) ? Row : nullptr;
}

// The battle logic tells whether the row is to be aborted (an odd answer).
void _PoisonTick(AQuorPawnBase* Caster)
{
    AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor();
    if (!Battle || !Caster)
        return;
    int32 Result = 0;
    // A failed call leaves the abort flag as it was. After a successful one just the lowest bit
    // counts: 3 sets the flag, 2 clears it.
    if (!VorlBattle_Call("Script_PoisonDamageCallback",
                         {Caster->UnitIndex, Battle->CurrentIndex, Battle->SequenceEntryCount}, &Result))
        return;
    if (Result & 1)
        Battle->BattleState.Flags |= AVFXBattleActor::FlagAbortRow;
    else
        Battle->BattleState.Flags &= ~AVFXBattleActor::FlagAbortRow;
}

void _Summon(const UVFXTrackInstance* Instance, FVorlPlayParam& Request)
{
    // A missing source leaves its default value in the call. Position is truncated to whole units,
    // and of the rotation the script gets the yaw alone.
    FVector Location;
    if (Instance->LocationSource)
        Instance->LocationSource->GetLocation(Location);
    FRotator Rotation;
    if (Instance->RotationSource)
        Instance->RotationSource->GetRotation(Rotation);
    int32 Unit = -1;
    // SummonedUnit is written only when the call succeeds, so a failed summon keeps the earlier
    // value.
    if (VorlBattle_Call(
            "Script_CreateBattleUnionSummon",
            {Request.SeqIdx, appTrunc(Location.X), appTrunc(Location.Y), appTrunc(Location.Z), Rotation.Yaw},
            &Unit))
        Request.SummonedUnit = Unit;
}
} // namespace

void UVFXTrackJxCallBack::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackJxCallBack, CallbackId, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackJxCallBack::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceJxCallBack>(this, Outer);
}

void UVFXTrackJxCallBack::OnInstanceStart(UVFXTrackInstance* Instance)
{
    // Timelines previewed in the editor call nothing.
    if (GIsEditor || !Instance || !Instance->Owner)
        return;
    // Taken by reference, because the summon stores its unit in the play's own parameters.
    FVorlPlayParam& Request = Instance->Owner->GetPlayParam();
    AQuorPawnBase* Caster = Cast<AQuorPawnBase>(Request.Caster);
    // These cases return and so skip the table below, including its stage end.
    switch (CallbackId)
    {
        case VORLCB_PlayMovie:
            Encounter_PlayMovie(0);
            return;
        case VORLCB_EndMovie:
            Encounter_EndMovie();
            return;
        case VORLCB_Poison:
            _PoisonTick(Caster);
            return;
        case VORLCB_Summon:
            _Summon(Instance, Request);
            return;
        case VORLCB_MotionSet:
            // Without a game pawn as caster neither the state bit nor the motion set is touched.
            if (Caster)
            {
                Caster->BattleStateBits &= ~BATTLESTATE_LowHp;
                SwitchMotionSetNumber(Caster->GetBodyMesh(), VORLCB_MotionSetFrom, VORLCB_MotionSetTo);
            }
            return;
        default:
            break;
    }
    const FVorlCallbackRow* Row = _FindCallback(CallbackId);
    if (!Row)
        return;
    // A row may have no function and serve just to raise the stage end.
    if (Row->Function)
    {
        switch (Row->Arg)
        {
            case EVorlCallbackArg::None:
                VorlBattle_Call(Row->Function, {});
                break;
            case EVorlCallbackArg::SeqIdx:
                VorlBattle_Call(Row->Function, {Request.SeqIdx});
                break;
            case EVorlCallbackArg::CasterUnit:
                // Leaving here skips the stage end as well, so such a row has no effect without a
                // caster.
                if (!Caster)
                    return;
                VorlBattle_Call(Row->Function, {Caster->UnitIndex});
                break;
        }
    }
    // Comes after the script call and does not depend on its result.
    if (Row->bSetsStageEnd)
        GVorlStageEnd = 1;
}
