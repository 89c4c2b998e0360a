#include "Development/Src/VFX/Vorl/Builtins/VFXBattleActorBuiltins.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceKinds.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"

#include <cmath>

namespace
{
// The battle logic's functions the actor calls (a layer above the timeline).
FBattleFunctionRef GIsStopRequesting{"Script_BattleSequence_IsStopRequesting", 0};
FBattleFunctionRef GNextCallback{"Script_BattleSequence_Next_Callback", 2};
FBattleFunctionRef GPlayVorlCallback{"Script_BattleSequence_PlayVorl_Callback", 2};
FBattleFunctionRef GActionCount{"Script_GetSequenceActionCnt", 1};
FBattleFunctionRef GEndCallback{"Script_BattleSequence_End_Callback", 2};
FBattleFunctionRef GIsMultiAttack{"BattleActionData_IsMultiAttackAction", 1};
FBattleFunctionRef GReinforceReady{"Battle_Reinforce_IsReady", 1};
FBattleFunctionRef GMoraleReinforce{"Script_BattleMoralCtrl_Reinforce", 1};
FBattleFunctionRef GWaitingDone{"Script_WaitingSequenceCallBack", 1};
FBattleFunctionRef GIdleEnd{"IdleBattle_ActionEndCallBack", 2};
FBattleFunctionRef GActionRange{"Script_GetBattleActionRange", 1};

template <class... A> int32 _Call(FBattleFunctionRef& Function, A... Args)
{
    int32 Result = 0;
    Function.Call(Result, Args...);
    return Result;
}

AVFXBattleActor* _Actor()
{
    return FVFXVorlManager::GetBattleActor();
}

AQuorBattle* _Host()
{
    return FVFXVorlManager::GetQuorBattle();
}

FQuorSceneRecord _Record(const int32* Row)
{
    FQuorSceneRecord Record;
    std::copy(Row, Row + FQuorSceneRecord::Words, Record.Word);
    return Record;
}

// The current entry's row as the host reads it (kept until the next ask).
const FQuorSceneRecord* _CurrentEntry()
{
    static FQuorSceneRecord Record;
    const AVFXBattleActor* Actor = _Actor();
    const int32* Row = Actor ? Actor->CurrentRow() : nullptr;
    if (!Row)
        return nullptr;
    Record = _Record(Row);
    return &Record;
}

void _Relayout()
{
    if (const auto& Relayout = GetBattleHostLinks().RelayoutUnits)
        Relayout();
}

// Another unit's cylinder overlapping the pawn's at its place.
bool _IsPlaceBlocked(AActor* Actor)
{
    const auto* Pawn = Cast<AQuorPawnBase>(Actor);
    AQuorBattle* Host = _Host();
    if (!Pawn || !Host)
        return false;
    for (int32 Slot = 0; Slot < QUOR_UNIT_SLOTS; ++Slot)
    {
        const AQuorPawnBase* Other = Host->GetUnitPawn(Slot);
        if (!Other || Other == Pawn)
            continue;
        const float DX = Other->Location.X - Pawn->Location.X, DY = Other->Location.Y - Pawn->Location.Y;
        const float Limit = Other->CollisionRadius + Pawn->CollisionRadius;
        if (DX * DX + DY * DY < Limit * Limit)
            return true;
    }
    return false;
}

// Whether a cell of the AI map under the box is not open ground.
bool _IsAreaBlocked(const FVector& Min, const FVector& Max)
{
    const AQuorBattle* Host = _Host();
    const UQuorBattleAImap* Map = Host ? Host->AIMap : nullptr;
    if (!Map)
        return false;
    const FAImapCell A = Map->WorldToCell(Min.X, Min.Y), B = Map->WorldToCell(Max.X, Max.Y);
    for (int32 X = std::min(A.X, B.X); X <= std::max(A.X, B.X); ++X)
        for (int32 Y = std::min(A.Y, B.Y); Y <= std::max(A.Y, B.Y); ++Y)
            if (X >= 0 && Y >= 0 && X < 512 && Y < 512 &&
                !UQuorBattleAImap::IsOpenCellValue(Map->GetCell(X, Y)))
                return true;
    return false;
}

void _ClearCloseUpMarks()
{
    if (AQuorBattle* Host = _Host())
        for (AQuorPawnBase* P : Host->UnitPawns)
            if (P)
                P->BattleStateBits &= ~BATTLESTATE_Highlighted;
}

template <class TFn> auto _WithHost(TFn&& Fn)
{
    return [Fn]
    {
        if (AQuorBattle* Host = _Host())
            Fn(*Host);
    };
}
} // namespace

void VFXVorl_InstallBattleActorLinks()
{
    FVorlBattleActorLinks& A = GetBattleActorLinks();
    A.IsStopRequesting = [] { return _Call(GIsStopRequesting); };
    A.NextCallback = [](int32 Index, int32 Count) { return _Call(GNextCallback, Index, Count); };
    A.PlayVorlCallback = [](int32 Index, int32 Count) { _Call(GPlayVorlCallback, Index, Count); };
    A.GetSequenceActionCount = [](int32 Index) { return _Call(GActionCount, Index); };
    A.EndCallback = [](int32 Index, int32 Count) { _Call(GEndCallback, Index, Count); };
    A.IsMultiAttackAction = [](int32 Action) { return _Call(GIsMultiAttack, Action) != 0; };
    A.IsReinforceReady = [](int32 Union) { return _Call(GReinforceReady, Union) != 0; };
    A.MoraleReinforce = [](int32 Index) { _Call(GMoraleReinforce, Index); };
    A.WaitingSequenceDone = [](int32 Unit) { _Call(GWaitingDone, Unit); };
    A.IdleActionEnd = [](int32 Slot, int32 bCompleted) { return _Call(GIdleEnd, Slot, bCompleted); };
    A.GetBattleActionRange = [](int32 SeqIdx) { return _Call(GActionRange, SeqIdx); };
    A.FindSceneActor = [](int32 Unit) -> AActor*
    {
        AQuorBattle* Host = _Host();
        return Host ? Host->GetUnitPawn(Unit) : nullptr;
    };
    A.HideUnitsAroundPoint = [](int32 Group, const FVector& Point, float Radius, AActor* KeepA, AActor* KeepB)
    {
        if (AQuorBattle* Host = _Host())
            HideUnitsNear(*Host, Group, Point, Radius, KeepA, KeepB);
    };
    A.ResetUnitPawnsAfterTurn = _WithHost([](AQuorBattle& Host) { ResetUnitPawnsAfterTurn(Host); });
    A.CommitUnionMoves = _WithHost([](AQuorBattle& Host) { CommitUnionMoves(Host); });
    A.MarkSequenceListFinished = _WithHost([](AQuorBattle& Host) { MarkSequenceListFinished(Host); });
    A.ClearUnitCloseUpMarks = &_ClearCloseUpMarks;
    A.NoteActingUnions = [] { GetQuorBattleHost().UpdateSequenceUnions(); };
    A.RelayoutUnits = &_Relayout;
    A.StartEventRow = [](const int32* Row) { GetQuorBattleHost().StartLockupScene(_Record(Row)); };
    A.StartReinforcementRow = [](const int32* Row) { GetQuorBattleHost().StartReinforceScene(_Record(Row)); };
    A.MovePawn = [](AQuorPawnBase* Pawn, const FVector& Move)
    {
        if (AQuorBattle* Host = _Host())
            MoveUnitPawn(*Host, Pawn, Move, false, false);
    };
    A.IsPlaceBlocked = &_IsPlaceBlocked;
    A.IsAreaBlocked = &_IsAreaBlocked;
    A.OpenSeqMessage = [](int32 Message)
    {
        if (IPellBattleMenu* Menu = PellMenu_GetBtlMenu())
            Menu->OpenSeqMsg(Message);
    };
    A.CloseSeqMessage = [](int32 /*Message*/)
    {
        if (IPellBattleMenu* Menu = PellMenu_GetBtlMenu())
            Menu->CloseSeqMsg();
    };

    FQuorBattleHostLinks& H = GetBattleHostLinks();
    // The battle menu: made at the battle's start when a menu manager came
    // only after it, and its sequence message closed when the host's timed
    // one runs out.
    H.WindowLogicReady = []
    {
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            Menus->CreateBtlMenu();
    };
    H.CloseSequenceMessage = []
    {
        if (IPellBattleMenu* Menu = PellMenu_GetBtlMenu())
            Menu->CloseSeqMsg();
    };
    // At a battle's start: the battle effect actor made to exist (it plays
    // the sequence list), with one idle slot per idle-list row.
    H.PrepareIdleSlots = [](int32 Rows)
    {
        if (AVFXBattleActor* Actor = FVFXVorlManager::PrepareBattleActor())
            Actor->PrepareIdleSlots(Rows);
    };
    H.IdleStep = [](float Delta, int32 Row)
    {
        if (AVFXBattleActor* Actor = _Actor())
            Actor->UpdateIdleSlot(Delta, Row);
    };
    H.SequenceNext = []
    {
        if (AVFXBattleActor* Actor = _Actor())
            Actor->AdvanceSequence();
    };
    H.CurrentSequenceEntry = &_CurrentEntry;
    H.CurrentSequencePawns = [](AActor*& Caster, AActor*& Target)
    {
        Caster = Target = nullptr;
        const AVFXBattleActor* Actor = _Actor();
        if (Actor && Actor->CurrentRow())
        {
            const FVorlPlayParam& Entry = Actor->PlayRequests[size_t(Actor->CurrentIndex)];
            Caster = Entry.Caster;
            Target = Entry.Target;
        }
    };
    H.CurrentSequenceIndex = []
    {
        const AVFXBattleActor* Actor = _Actor();
        return Actor ? Actor->CurrentIndex : -1;
    };
    H.PairEntries = [](TArray<std::pair<int32, int32>>& Out)
    {
        if (const AVFXBattleActor* Actor = _Actor())
            for (const FVorlPlayParam& Entry : Actor->PlayRequests)
                if (const int32* Row = Entry.SequenceCommand; Row && Row[0] == BTLSEQ_CMDTYPE_SINGLE)
                    Out.emplace_back(Row[3], Row[5]);
    };
    H.RemovePawnFromLists = [](AQuorPawnBase* Pawn)
    {
        AVFXBattleActor* Actor = _Actor();
        if (!Actor || !Pawn)
            return;
        Actor->StopIdleTimelinesOf(Pawn);
        for (FVorlPlayParam& Entry : Actor->PlayRequests)
            for (AActor** Slot : {&Entry.Caster, &Entry.Target})
                if (*Slot == Pawn)
                    *Slot = nullptr;
    };
    H.LeaveIdleList = [](AQuorPawnBase* Pawn)
    {
        if (AVFXBattleActor* Actor = _Actor())
            Actor->StopIdleTimelinesOf(Pawn);
    };
}

namespace VorlBuiltins
{
int32 _Prog_InitBtlCmdSeq()
{
    return -1;
}
BATTLE_SERVICE(_Prog_InitBtlCmdSeq, 0)

int32 _Prog_RunBtlCmdSeq()
{
    if (AVFXBattleActor* Actor = _Actor())
        Actor->StartCommandSequence();
    if (FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera())
        Camera->ResetBattleCamera(0);
    _Relayout();
    return -1;
}
BATTLE_SERVICE(_Prog_RunBtlCmdSeq, 0)

int32 _Prog_IsRunBtlCmdSeq()
{
    const AVFXBattleActor* Actor = _Actor();
    return Actor ? Actor->IsCommandSeqRunning() : 0;
}
BATTLE_SERVICE(_Prog_IsRunBtlCmdSeq, 0)

int32 _Prog_SetBackBtlCmd(int32 Row)
{
    if (AVFXBattleActor* Actor = _Actor())
        Actor->SetBackCommand(Row);
    return -1;
}
BATTLE_SERVICE(_Prog_SetBackBtlCmd, 1)

int32 _Prog_RefreshBtlCmd()
{
    if (AVFXBattleActor* Actor = _Actor())
        Actor->RefreshCommandSequence();
    return -1;
}
BATTLE_SERVICE(_Prog_RefreshBtlCmd, 0)

int32 _Prog_CutSequenceList(int32 N)
{
    if (AVFXBattleActor* Actor = _Actor())
        Actor->CutSequenceList(N);
    return -1;
}
BATTLE_SERVICE(_Prog_CutSequenceList, 1)

int32 _Prog_TurnStart()
{
    if (AVFXBattleActor* Actor = _Actor())
        Actor->TurnStart();
    return -1;
}
BATTLE_SERVICE(_Prog_TurnStart, 0)

int32 _Prog_TurnEnd()
{
    if (AQuorBattle* Host = _Host())
        ResetUnitPawnsAfterTurn(*Host);
    return -1;
}
BATTLE_SERVICE(_Prog_TurnEnd, 0)

int32 _Prog_TurnEnd_0()
{
    if (AVFXBattleActor* Actor = _Actor())
        Actor->TurnEnd();
    return -1;
}
BATTLE_SERVICE(_Prog_TurnEnd_0, 0)

int32 _Prog_StartCriticalTriggerInput(int32 Unit, int32 bOpenMenu, int32 A, int32 B, int32 C, int32 D,
                                      int32 E)
{
    // Owner, button, window start and end, length, chance, option.
    if (AVFXBattleActor* Actor = _Actor())
        Actor->CriticalTrigger.Start(Actor->BattleState.Flags, Unit, bOpenMenu, A, B, C, D, E);
    return -1;
}
BATTLE_SERVICE(_Prog_StartCriticalTriggerInput, 7)
} // namespace VorlBuiltins
