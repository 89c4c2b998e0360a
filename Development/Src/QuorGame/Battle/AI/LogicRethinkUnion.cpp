// Re-thinks of whole unions: the check before the moves and after each
// sequence, the re-target in a VS sequence, and their shared clean-ups.
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicBookkeeping.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/AI/LogicRethink.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicThink.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
constexpr int32 UNION_STATUS_SP_LISTED = 63;
constexpr int32 UNIT_STATUS_LATEST_ORDER = 59;
constexpr int32 UNION_STATUS_ANIMATE = 13;
constexpr int32 NEAR_DISTANCE = 6000;
// The LTU that goes with a default target after a failed LTUo search. It is a real id, unlike -1,
// which stands for no LTU.
constexpr int32 LTU_NONE = 1;

bool _IsEnabledUnion(int32 Union)
{
    // The range test comes first, so -1 from an unset target is not passed on to
    // BattleUnion_IsEnable.
    return Union >= 0 && Union < BATTLE_UNION_COUNT && BattleUnion_IsEnable(Union) == 1;
}

// A re-decision of the union.
struct FDecision
{
    // Decisions are built with positional braces in this order, so moving a field silently changes
    // their meaning. An Ltuo of -1 marks a decision that did not come from an LTUo.
    int32 Command = -1;
    int32 Target = -1;
    int32 Sub = -1;
    int32 Ltuo = -1;
    int32 Ltu = -1;
};

// The union's LTUo search with logic_flag bit 1 set around it.
int32 _RethinkSearch(int32 Union, int32 Ltuo)
{
    // The bit is raised just for the search and must be dropped again, or later searches of this
    // union would run with it too. _RethinkFromBase searches without it.
    BattleUnion_LogicFlag_bOn(Union, 1);
    const int32 Found = LogicTargetUnion_SelectTarget(Union, Ltuo);
    BattleUnion_LogicFlag_bOff(Union, 1);
    return Found;
}

FDecision _FromTemp(const FUnionBattleRow& U, int32 Ltuo, int32 Ltu)
{
    // The searches leave their choice in the km_temp fields, so this has to run before another
    // search overwrites them.
    return {U.km_temp_command, U.km_temp_target_union_id, U.km_temp_sub_target_union_id, Ltuo, Ltu};
}

// The lowest member of Set for which the key action can be used.
int32 _KeySub(int32 Union, int32 Target, int32 Ltu, int32 Set)
{
    // Set is a bit mask of union numbers: 20 (binary 10100) tries union 2, then union 4. Bit 31 is
    // left out because callers treat a set below 1 as empty.
    for (int32 N = 0; N < 31; ++N)
        if ((Set >> N & 1) && LogicTargetUnit_CanUseKeyAction(Union, Target, Ltu, N, 1) != 0)
            return N;
    return -1;
}

int32 _NearestEnemy(int32 Union)
{
    return LogicTargetUnion_SelectTargetKC(Union, 15, 10, -1, -1);
}

// Tries the LTC against the nearest candidate unions; true with a decision.
bool _TryOtherTargets(int32 Union, int32 Ltc, int32 Command, int32 Ltu, bool bAnimate, FDecision& Out)
{
    // Candidates come nearest first, and the first one that yields a usable set wins. For a
    // candidate Y, the attribute check returns the set of unions the LTC could act on; the
    // decision is then built from Y and one member of that set.
    const bool bSubCommand = LogicCommand_isSubTarget(Command) == 1;
    for (int32 K = 0; K < BATTLE_UNION_COUNT; ++K)
    {
        const int32 Y = LogicCommon_GetUnionCandidate(K, Union, Ltc);
        if (Y == -1)
            break;
        BattleUnion_LogicFlag_bOn(Union, 1);
        const int32 Set = LogicCommand_SelectCommand_AttrCheck(
            Union, Y, 0, Ltc, LogicCommandAttr_isOnlyNearTarget(Ltc) == 1 ? 0 : 1);
        BattleUnion_LogicFlag_bOff(Union, 1);
        if (Set < 1)
            continue;
        const int32 S = LogicCommon_BITFLG_GET_RAND(Set);
        // With Y 8 and a draw S of 4, a sub-target command gets target 8 and sub target 4, while
        // another command gets 4 for both. An animated caster also keeps Y as its main target.
        const int32 Target = bSubCommand || bAnimate ? Y : S;
        int32 Sub = S;
        if (LogicCommandAttr_IsNeedKeyAction(Ltc) == 1)
        {
            // A key action must really be usable on the sub target, so the random draw is replaced
            // by the lowest member that passes; if none does, the next candidate is tried.
            Sub = _KeySub(Union, Target, Ltu, Set);
            if (Sub < 0)
                continue;
        }
        // The choice rests on a command rather than an LTUo, so _Apply will clear the union's
        // LTUo.
        Out = {Command, Target, Sub, -1, Ltu};
        return true;
    }
    return false;
}

// The tail of every re-decision path.
int32 _Tail(int32 Union, FUnionBattleRow& U, int32 Result, int32 Ltuo)
{
    // Taken before the loop, because the loop may replace the actions of units that cannot think.
    const int32 Insync = LogicCommon_CheckCommandInsync(Union);
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32 Unit, FUnitBattleRow&)
                                  {
                                      if (BattleUnit_IsBadStatus_NoThink(Unit) == 1)
                                          LogicThink_SetSelfAction(Union, Unit, AI_ACTION_NONE);
                                      if (Insync == -1)
                                          BattleUnit_CommandInfo_bOff(Unit, 4);
                                  });
    // Folded once the loop has settled which units act. The two status clears that follow read the
    // union's current command, so a new decision must have been applied before _Tail runs.
    LogicThink_FoldApReservation(Union);
    LogicCommon_SPCommandStatusClear(Union);
    LogicCommon_LatestOrderStatusClear(Union);
    Battle_Trace(8, 0,
                 "LogicCommon_Think_PreMoveCheck(%d) result = %d, result_LTUo_id = %d, decided_command = %d, "
                 "decided_target = %d, decided_subtarget = %d\n",
                 Union, Result, Ltuo, int32(U.km_command), int32(U.km_target_union_id),
                 int32(U.km_sub_target_union_id));
    return Result;
}

// Applies a re-decision: the union's fields, then every unit's re-think.
void _Apply(int32 Union, FUnionBattleRow& U, const FDecision& D, bool bDropUnitLtu)
{
    // The old target must be released before the fields below are overwritten. It is counted down
    // just when main and sub target are the same living, enabled union, and not below zero.
    const int32 Old = U.km_target_union_id;
    if (_IsEnabledUnion(Old) && LogicThink_IsAliveUnion(Old) && Old == U.km_sub_target_union_id)
    {
        Battle_Assert(BattleUnion_GetTargetedCount(Old) > 0 ? 1 : 0,
                      "BattleUnion_DecreaseTargetedCount underflow!");
        if (BattleUnion_GetTargetedCount(Old) > 0)
            BattleUnion_DecreaseTargetedCount(Old);
    }
    // Written before the units re-think: LogicCommon_Think_TargetUnit2 gets only the union number,
    // so it has to find the new command and targets in the union's own data.
    U.km_logic_target_unit = s_short(D.Ltu);
    U.km_logic_target_union_id = s_short(D.Ltuo);
    BattleUnion_SetCommandDirect(Union, D.Command);
    U.km_target_union_id = s_short(D.Target);
    BattleUnion_SetSubTarget(Union, D.Sub);
    const int32 KeyMax = LogicTargetUnionData_GetKeyCntMax(D.Ltuo);
    // Units are handled in turn, and each is told how many before it ended up with a key action,
    // next to the maximum of the LTUo. If the first unit takes one, the second is called with a
    // count of 1.
    int32 KeyCount = 0;
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32 Unit, FUnitBattleRow& R)
                                  {
                                      // Without its old LTU the unit chooses afresh; otherwise it
                                      // may carry on with the same LTU against the new target.
                                      if (bDropUnitLtu)
                                          R.km_logic_target_unit_id = -1;
                                      LogicCommon_Think_TargetUnit2(Union, Unit, KeyMax, KeyCount, 1);
                                      if (LogicTargetUnit_IsKeyAction(R.km_logic_target_unit_id) == 1)
                                          ++KeyCount;
                                      BattleUnit_CommandInfo_bOff(Unit, 6);
                                      LogicThink_MarkAnonymous(Unit);
                                  });
    Battle_Assert(D.Target >= 0 ? 1 : 0, "rethink is true but decided_target is not enable.");
    LogicThink_CheckTargetSides(Union);
}

// Re-think from the union's base LTUo; bDefault set when it fell back.
FDecision _RethinkFromBase(int32 Union, FUnionBattleRow& U, bool& bDefault)
{
    // The units' planned actions are given back before the search, so that it does not count
    // bookings that are about to be replaced.
    LogicCommon_ForecastClear(Union);
    const int32 Found = LogicTargetUnion_SelectTarget(Union, LogicTargetUnion_GetLTUo(Union));
    int32 Ltu = -1;
    // Three outcomes: -1 falls back to the default target with LTU_NONE, a found LTUo brings its
    // own LTU, and another negative result leaves the LTU at -1.
    if (Found == -1)
    {
        LogicTargetUnion_SelectTargetDefault(Union);
        Ltu = LTU_NONE;
        bDefault = true;
    }
    else if (Found >= 0)
        Ltu = LogicTargetUnionData_GetLTU(Found);
    // A move is not accepted as the outcome of this re-think. The default search overwrites the
    // km_temp fields that _FromTemp reads below, while Found is still handed on as the LTUo.
    if (LogicCommand_isMove(U.km_temp_command) == 1)
    {
        LogicTargetUnion_SelectTargetDefault(Union);
        Ltu = LTU_NONE;
        bDefault = true;
    }
    return _FromTemp(U, Found, Ltu);
}
} // namespace

int32 LogicCommon_IsAllUnitCantThink(int32 Union)
{
    bool bAny = false;
    LogicThink_ForEachEnabledUnit(Union, [&](int32 Unit, FUnitBattleRow&)
                                  { bAny = bAny || BattleUnit_IsBadStatus_NoThink(Unit) != 1; });
    return bAny ? 0 : 1;
}
// The number after the name equals the function's parameter count, here and in the registrations
// below; change both together.
BATTLE_FUNCTION(LogicCommon_IsAllUnitCantThink, 1)

int32 LogicCommon_ForecastClear(int32 Union)
{
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32 Unit, FUnitBattleRow& R) {
                                      LogicThink_GiveBackPlanned(Union, Unit, R.km_command, R.km_target_unit);
                                  });
    return -1;
}
BATTLE_FUNCTION(LogicCommon_ForecastClear, 1)

int32 LogicCommon_PostForecastClear(int32 Union)
{
    // The counterpart of LogicCommon_ForecastClear for the post action, which is planned in fields
    // of its own.
    LogicThink_ForEachEnabledUnit(
        Union, [&](int32 Unit, FUnitBattleRow& R)
        { LogicThink_GiveBackPlanned(Union, Unit, R.km_post_command, R.km_post_target_unit_id); });
    return -1;
}
BATTLE_FUNCTION(LogicCommon_PostForecastClear, 1)

int32 LogicCommon_SPCommandStatusClear(int32 Union)
{
    if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) != 1)
        return -1;
    const int32 Ltc = LogicCommand_GetLTC(BattleUnion_GetCommandDirect(Union));
    // The status outlives a change of command only if the new command also maps to an SP action; a
    // command without an LTC counts as not being one. The union status and the decided status are
    // dropped together.
    if (Ltc < 0 || LogicCommandAttr_isSPAction(Ltc) != 1)
    {
        StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_LISTED);
        LogicThink_ClearSPDecidedStatus(Union);
    }
    return -1;
}
BATTLE_FUNCTION(LogicCommon_SPCommandStatusClear, 1)

int32 LogicCommon_LatestOrderStatusClear(int32 Union)
{
    const int32 Command = BattleUnion_GetCommandDirect(Union);
    // Under commands 85 and 86 the units keep this status; a change to another command ends it.
    if (Command == 85 || Command == 86)
        return -1;
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32 Unit, FUnitBattleRow&)
                                  {
                                      if (BattleUnit_IsBadStatus(Unit, UNIT_STATUS_LATEST_ORDER) == 1)
                                          StatusControl_ResetUnitStatus(Unit, UNIT_STATUS_LATEST_ORDER);
                                  });
    return -1;
}
BATTLE_FUNCTION(LogicCommon_LatestOrderStatusClear, 1)

namespace
{
// Other-side unions that have not ended their turn, limited by Only, get a
// re-think request.
void _RequestRethink(int32 Union, bool bOnlySubTargets)
{
    for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
    {
        const FUnionBattleRow* O = BattleUnion_FindRow(Other);
        if (!O || BattleUnion_IsEnable(Other) != 1 || O->km_is_turn_end != 0 ||
            BattleUnion_IsAllyUnion(Other) == BattleUnion_IsAllyUnion(Union))
            continue;
        // The request is just a flag: LogicCommon_Think_PreMoveCheck of the other union clears bit
        // 4 and then treats its target as lost. Nothing is decided again here.
        if (!bOnlySubTargets || O->km_sub_target_union_id == Union)
            BattleUnion_LogicFlag_bOn(Other, 4);
    }
}
} // namespace

int32 LogicCommon_ThinkStatus_SetDecoy(int32 Union)
{
    Battle_Trace(8, 0, "LogicCommon_ThinkStatus_SetDecoy : CALLED. union_id = %d\n", Union);
    // Every opposing union still to finish its turn is asked, whatever it aims at, since the
    // change may draw it away from its present target.
    _RequestRethink(Union, false);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_ThinkStatus_SetDecoy, 1)

int32 LogicCommon_ThinkStatus_SetStealth(int32 Union)
{
    Battle_Trace(8, 0, "LogicCommon_ThinkStatus_SetStealth : CALLED. union_id = %d\n", Union);
    // Only unions that have this one as their sub target are asked; the others lose nothing by the
    // change.
    _RequestRethink(Union, true);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_ThinkStatus_SetStealth, 1)

int32 LogicCommon_GetUnionCandidate(int32 K, int32 Union, int32 Ltc)
{
    // The list is built and sorted anew on each call, so K counts within the present state. A
    // caller that walks K from 0 must not change distances, sides or enabled unions on the way, or
    // it may skip or repeat a union.
    const bool bNear = LogicCommandAttr_isOnlyNearTarget(Ltc) == 1;
    std::vector<std::pair<int32, int32>> Candidates; // (distance, union)
    for (int32 J = 0; J < BATTLE_UNION_COUNT; ++J)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(J);
        if (!R || BattleUnion_IsEnable(J) != 1 ||
            BattleUnion_IsAllyUnion(J) == BattleUnion_IsAllyUnion(Union) || R->km_union_type == 6)
            continue;
        const int32 D = Battle_Builtin(EBuiltin::_Prog_GetUnionDistance, 2, Union, J);
        // The limit itself is out: 5999 is near, 6000 is not.
        if (bNear && D >= NEAR_DISTANCE)
            continue;
        Candidates.emplace_back(D, J);
    }
    // A selection by swaps: equal distances keep no fixed order among
    // themselves, as the stored lists rely on.
    for (size_t I = 0; I < Candidates.size(); ++I)
        for (size_t J = I + 1; J < Candidates.size(); ++J)
            if (Candidates[J].first < Candidates[I].first)
                std::swap(Candidates[I], Candidates[J]);
    // With unions 9, 12 and 10 at distances 300, 100 and 200, K 0 gives 12, K 1 gives 10, K 2
    // gives 9 and K 3 gives -1, which ends the caller's loop.
    return K >= 0 && size_t(K) < Candidates.size() ? Candidates[size_t(K)].second : -1;
}
BATTLE_FUNCTION(LogicCommon_GetUnionCandidate, 3)

int32 LogicCommon_FixMovingUnionTarget(int32 Dead, int32 NewTarget)
{
    for (int32 I = 0; I < BATTLE_UNION_COUNT; ++I)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(I);
        if (!R || BattleUnion_IsEnable(I) != 1 || LogicCommand_isMove(R->km_command) != 1 ||
            R->km_sub_target_union_id != Dead)
            continue;
        Battle_Trace(8, 0, "LogicCommon_FixMovingUnionTarget : Move target changed %d -> %d\n", Dead,
                     NewTarget);
        BattleUnion_SetSubTarget(I, NewTarget);
        // The move command depends on the side of the new target: 10 toward a union on the mover's
        // own side, 9 toward one on the other side. The main target field is not written here.
        BattleUnion_SetCommandDirect(I, BattleUnion_IsAllyUnion(NewTarget) == BattleUnion_IsAllyUnion(I) ? 10
                                                                                                         : 9);
        LogicThink_ForEachEnabledUnit(
            I,
            [&](int32 Unit, FUnitBattleRow& U)
            {
                if (!LogicThink_IsAliveUnit(Unit) || BattleUnit_IsBadStatus_NoThink(Unit) == 1)
                    return;
                // The action is given back while km_command and km_target_unit still name it; only
                // then is it replaced by AI_ACTION_NONE.
                if (U.km_command >= 0)
                    LogicThink_GiveBackAction(I, Unit, U.km_command, U.km_target_unit, true);
                LogicThink_SetSelfAction(I, Unit, AI_ACTION_NONE);
            });
    }
    return -1;
}
BATTLE_FUNCTION(LogicCommon_FixMovingUnionTarget, 2)

int32 LogicCommon_Think_PreMoveCheck(int32 Union)
{
    // Works in three stages. First it collects reasons to think again in bLost and bForced, then
    // it settles on H, an LTUo to search from, or -1. Last, one of three branches fills D: a
    // search from H, a repair of a command that is out of step, or a replacement for a lost
    // target. Paths with nothing to change return 0 before _Apply.
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U)
        return 0;
    // Copies of the present decision, needed for the comparison with the new one after the
    // searches and setters have changed the row.
    const int32 Cmd = U->km_command, Tgt = U->km_target_union_id, Sub = U->km_sub_target_union_id;
    const int32 Ltuo = U->km_logic_target_union_id, Ltu = U->km_logic_target_unit;
    Battle_Trace(8, 0,
                 "LogicCommon_Think_PreMoveCheck(%d) called. current : cmd = %d, tgt = %d, sub = %d, LTUo_id "
                 "= %d, LTU "
                 "= %d\n",
                 Union, Cmd, Tgt, Sub, Ltuo, Ltu);
    if (Cmd < 0)
    {
        Battle_Builtin(EBuiltin::_Prog_Warning, 2, 0, "No Logics");
        return 0;
    }
    const int32 Base = LogicTargetUnion_GetLTUo(Union);
    const int32 Insync = LogicCommon_CheckCommandInsync(Union);
    // bLost alone asks for another target and tries to keep the command. bForced goes further: it
    // rules out the cheap repairs of the main target, and sends a PC command through the same LTUo
    // checks as an automatic one.
    bool bLost = Tgt < 0 || Sub < 0 || BattleUnion_IsLostTarget(Union) == 1 ||
                 BattleUnion_IsBadStatus(Sub, UNION_STATUS_ANIMATE) == 1;
    bool bForced = false, bDefault = false;
    int32 Rethink = -1;
    const bool bAnimate = BattleUnion_IsBadStatus(Union, UNION_STATUS_ANIMATE) == 1;
    bool bChanged = false;
    // Bit 9 of each unit remembers that the union's animate status has been noticed. A re-think
    // thus follows when the status starts and again when it ends, but not at every check in
    // between.
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32 Unit, FUnitBattleRow&)
                                  {
                                      const bool bSeen = BattleUnit_CommandInfo_bCheck(Unit, 9) == 1;
                                      if (bAnimate && !bSeen)
                                      {
                                          BattleUnit_CommandInfo_bOff(Unit, 5);
                                          BattleUnit_CommandInfo_bOn(Unit, 9);
                                          bChanged = true;
                                      }
                                      else if (!bAnimate && bSeen)
                                      {
                                          BattleUnit_CommandInfo_bOff(Unit, 9);
                                          bChanged = true;
                                      }
                                  });
    if (bChanged)
    {
        bLost = bForced = true;
        Rethink = Base;
    }
    // Comes after the animate check on purpose: if no unit can think, LTUo 0 replaces the base
    // LTUo as the starting point.
    if (LogicCommon_IsAllUnitCantThink(Union) == 1)
    {
        bLost = bForced = true;
        Rethink = 0;
    }
    if (BattleUnion_LogicFlag_bCheck(Union, 4) == 1)
    {
        // Cleared as soon as it is read, so one request causes one re-think.
        BattleUnion_LogicFlag_bOff(Union, 4);
        bLost = bForced = true;
    }

    // Rethink is set only along with bForced, so it is not missed by a PC command, which then
    // takes the first branch as well.
    int32 H = -1;
    if (LogicCommand_isPCCommand(Cmd) != 1 || bForced)
    {
        H = Rethink;
        if (Ltuo >= 0)
        {
            if (LogicTargetUnionData_IsForceRethinkLTUo(Ltuo) == 1)
                H = Base;
            else if (LogicTargetUnionData_IsRethinkLTUo(Ltuo) == 1)
            {
                const int32 Set =
                    LogicTargetUnion_SelectTarget_AttrCheck(Union, -1, 0, Ltuo, bAnimate ? 1 : 0);
                // The present sub target must still be in the set its own LTUo would give now.
                // With unions 1 and 6 in Set, a sub target of 6 stays and one of 4 is lost.
                if (Set < 1 || LogicCommon_BITFLG_CHK(Set, Sub) == 0)
                    bLost = bForced = true;
                else if (LogicTargetUnionData_IsNeedKeyAction(Ltuo) == 1)
                {
                    Battle_Assert(Ltu >= 0 ? 1 : 0,
                                  "IKENAI LOGIC DATA! LTUo have need key action flag but union LTU is null.");
                    if (LogicTargetUnit_CanUseKeyAction(Union, Tgt, Ltu, Sub, 0) == 0)
                        bLost = true;
                }
            }
        }
    }
    else
    {
        // An unforced PC command is judged by its own data: its re-think LTUo if it names one,
        // else whether the key action it depends on can still be used.
        H = LogicCommand_GetRethinkLTUo(Cmd);
        const int32 Ltc = LogicCommand_GetLTC(Cmd);
        if (H < 0 && Ltc >= 0 && LogicCommandAttr_IsCheckAttrAtRethink(Ltc) == 1 &&
            LogicCommandAttr_IsNeedKeyAction(Ltc) == 1 &&
            LogicTargetUnit_CanUseKeyAction(Union, Tgt, Ltu, Sub, 0) == 0)
            bLost = bForced = true;
    }

    FDecision D;
    int32 Result = 0;
    if (H != -1)
    {
        Battle_Trace(8, 0,
                     "LogicCommon_Think_PreMoveCheck(%d) : Union have a Rethink LTU, start rethink check.\n",
                     Union);
        // The bookings go back before the search, as in _RethinkFromBase.
        LogicCommon_ForecastClear(Union);
        const int32 Found = _RethinkSearch(Union, H);
        int32 NewLtu = -1;
        if (Found == -1)
        {
            LogicTargetUnion_SelectTargetDefault(Union);
            NewLtu = LTU_NONE;
        }
        else if (Found >= 0)
            NewLtu = LogicTargetUnionData_GetLTU(Found);
        D = _FromTemp(*U, Found, NewLtu);
        // The same command, targets and LTUo came out again, so _Apply is skipped and the units
        // are not re-thought. The LTU is not part of the comparison.
        if (D.Command == Cmd && D.Target == Tgt && D.Sub == Sub && D.Ltuo == Ltuo)
        {
            U->km_ap_reservation = 0;
            return _Tail(Union, *U, 0, D.Ltuo);
        }
        Result = 1;
    }
    else if (!bLost)
    {
        // The target is fine, so the last question is whether the units still match the union's
        // command; only a result of -1 starts a re-think.
        if (Insync != -1)
            return _Tail(Union, *U, 0, Ltuo);
        Battle_Trace(8, 0, "LogicCommon_Think_PreMoveCheck(%d) : Command Insync Broken, rethink start.\n",
                     Union);
        D = _RethinkFromBase(Union, *U, bDefault);
        Result = 1;
    }
    else
    {
        // Main and sub target differ and the sub target is still there, so it may be enough to
        // replace the main target.
        if (Tgt != Sub && _IsEnabledUnion(Sub) && BattleUnion_IsEnable(Sub) == 1)
        {
            if (BattleUnion_IsBadStatus_LogicActNoTarget(Sub) != 1 && !bForced)
            {
                Battle_Trace(
                    8, 0, "LogicCommon_Think_PreMoveCheck(%d) : Sub target is enable, replace main target.\n",
                    Union);
                // Only the main target changes. This return skips _Tail and leaves the units'
                // planned actions booked.
                BattleUnion_SetTargetUnionDirect(Union, _NearestEnemy(Union));
                return 0;
            }
            if (Union != Sub)
            {
                const bool bWatch = LogicCommandAttr_isWatchCantTargetStatus(LogicCommand_GetLTC(Cmd)) == 1 ||
                                    LogicTargetUnionData_IsWatchCantTargetStatus(Ltuo) == 1;
                // When the command or the LTUo watches the sub target's status itself, that status
                // is no reason to drop it, so again just the main target is replaced.
                if (bWatch && !bForced)
                {
                    BattleUnion_SetTargetUnionDirect(Union, _NearestEnemy(Union));
                    return 0;
                }
                if (LogicTargetUnit_IsEnableTopLTU_id(Union, Tgt, Sub) == 1)
                {
                    // Command and sub target stay, with the nearest enemy as the new main target.
                    // Setting Result to 1 makes the searches below stand aside, and bDefault makes
                    // the units choose their LTU again.
                    D = {Cmd, _NearestEnemy(Union), Sub, -1, BattleUnion_GetLTU(Union)};
                    Result = 1;
                    bDefault = true;
                }
            }
        }
        // Placed after the early returns, which keep the planned actions; from here on a new
        // decision is certain.
        LogicCommon_ForecastClear(Union);
        if (LogicCommand_isPCCommand(Cmd) == 1 && Result == 0)
        {
            Battle_Trace(
                8, 0,
                "LogicCommon_Think_PreMoveCheck(%d) : Target Losted[%d], Check PCCommand to other union.\n",
                Union, Tgt);
            const int32 Ltc = LogicCommand_GetLTC(Cmd);
            Battle_Assert(Ltc >= 0 ? 1 : 0, "Can't get LTC_id. current_command = %d", Cmd);
            // A command limited to far targets is not offered to other unions, since the
            // candidates are tried from the nearest outward; it goes straight to the default
            // target.
            if (LogicCommandAttr_isOnlyFarTarget(Ltc) == 1)
            {
                LogicTargetUnion_SelectTargetDefault(Union);
                D = _FromTemp(*U, -1, LTU_NONE);
                Result = 1;
                // The default comes with another LTU, so the units must not hold on to theirs.
                bDefault = true;
            }
            else if (Ltc >= 0 && _TryOtherTargets(Union, Ltc, Cmd, Ltu, bAnimate, D))
            {
                Battle_Trace(
                    8, 0,
                    "LogicCommon_Think_PreMoveCheck(%d) :Found Other Target and Same Command. tgt %d[%d] ltu "
                    "%d\n",
                    Union, D.Target, D.Sub, D.Ltu);
                Result = 1;
            }
            else if (Ltc >= 0)
            {
                // The same command found no target, so the other members of its group are tried in
                // table order. With Top 20, Count 4 and Ltc 21, the loop visits 20, 22 and 23 and
                // stops at the first success.
                const int32 Top = LogicCommandAttr_GetTopLTC(Ltc);
                const int32 Count = LogicCommandAttr_GetGroupNum(Top);
                const bool bLocked = U->km_lockup[0] >= 0 || U->km_lockup[1] >= 0 || U->km_lockup[2] >= 0;
                for (int32 W = Top; Top >= 0 && W < Top + Count && Result == 0; ++W)
                {
                    const int32 Other = LogicCommandAttr_GetCommand(W);
                    // While one of the three lockup slots is filled, commands with a separate sub
                    // target are passed over.
                    if (W == Ltc || (bLocked && LogicCommand_isSubTarget(Other) == 1))
                        continue;
                    // The old LTU belonged to the old command, so each member brings its own.
                    const int32 OtherLtu = LogicCommand_GetCommandGambitId_Direct(Other);
                    if (_TryOtherTargets(Union, W, Other, OtherLtu, bAnimate, D))
                    {
                        if (LogicCommand_isSubTarget(Other) == 1 && LogicCommandAttr_IsNeedKeyAction(W) == 1)
                            bDefault = true;
                        Battle_Trace(8, 0,
                                     "LogicCommon_Think_PreMoveCheck(%d) :Found Other Target at Same Group "
                                     "Command. tgt "
                                     "%d[%d] cmd %d ltu %d\n",
                                     Union, D.Target, D.Sub, D.Command, D.Ltu);
                        Result = 1;
                    }
                }
            }
        }
        else if (Result == 0)
        {
            Battle_Trace(8, 0,
                         "LogicCommon_Think_PreMoveCheck(%d) : Auto : Target Losted[%d], Check LTUo_id to "
                         "other union.   "
                         "bLostTarget2 %d\n",
                         Union, Tgt, int32(bForced));
            if (Ltuo >= 0)
            {
                // An automatic command keeps both command and LTUo and asks that LTUo for other
                // targets, this time with its target maximum passed in.
                const int32 Max = LogicTargetUnionData_GetTargetMax(Ltuo);
                BattleUnion_LogicFlag_bOn(Union, 1);
                const int32 Set =
                    LogicTargetUnion_SelectTarget_AttrCheck(Union, -1, Max, Ltuo, bAnimate ? 1 : 0);
                BattleUnion_LogicFlag_bOff(Union, 1);
                if (Set >= 1)
                {
                    const int32 S = LogicCommon_BITFLG_GET_RAND(Set);
                    const bool bSubCommand = LogicCommand_isSubTarget(Cmd) == 1;
                    // As in _TryOtherTargets, a sub-target command or an animated caster keeps an
                    // enemy as main target and puts the found union in the sub target; here that
                    // enemy is simply the nearest one.
                    const int32 Target = bSubCommand || bAnimate ? _NearestEnemy(Union) : S;
                    const int32 UnionLtu = BattleUnion_GetLTU(Union);
                    const int32 NewSub = LogicTargetUnionData_IsNeedKeyAction(Ltuo) == 1
                                             ? _KeySub(Union, Target, UnionLtu, Set)
                                             : S;
                    // Without a member on which the key action works, Result stays 0 and the full
                    // re-think below takes over.
                    if (NewSub >= 0)
                    {
                        D = {Cmd, Target, NewSub, Ltuo, UnionLtu};
                        Result = 1;
                    }
                }
            }
        }
        // The last resort for both kinds of command: start over from the base LTUo, which falls
        // back to the default target, so a decision always comes out.
        if (Result == 0)
        {
            Battle_Trace(
                8, 0,
                "LogicCommon_Think_PreMoveCheck(%d) : Target Losted[%d] and cant target change, rethink "
                "start.\n",
                Union, Tgt);
            bDefault = true;
            D = _RethinkFromBase(Union, *U, bDefault);
            Result = 1;
        }
    }
    // Units drop their LTU after a fresh search or a default. If the same command merely moved to
    // another union, H is -1 and bDefault false, and they keep it.
    _Apply(Union, *U, D, H != -1 || bDefault);
    return _Tail(Union, *U, Result, D.Ltuo);
}
BATTLE_FUNCTION(LogicCommon_Think_PreMoveCheck, 1)

int32 LogicCommon_Think_TargetUnion(int32 Caster, int32 Met)
{
    // Met is forced on the caster as its target, and the question is only whether its command
    // survives. A caster without a command searches for one and accepts just a lockup; one with a
    // command keeps it if it is a suitable lockup. In the other cases the command becomes 0
    // without LTUo or LTU, and the units re-think. A negative Met leaves command and targets alone
    // and only re-thinks the units.
    Battle_Trace(8, 0, "LogicCommon_Think_TargetUnion called : caster_union_id = %d, target_union_id = %d\n",
                 Caster, Met);
    FUnionBattleRow* U = BattleUnion_FindRow(Caster);
    if (!U)
        return -1;
    if (Caster == Met)
    {
        Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0, "caster_union_id == target_union_id == %d", Caster);
        return -1;
    }
    // Saved because the row is rewritten below while the later tests still need the old values.
    const int32 OldCommand = U->km_command, OldLtuo = U->km_logic_target_union_id;
    if (OldCommand == -1)
        Battle_Trace(8, 0, " Union Re-Action Think Mode.\n");
    {
        const int32 Old = U->km_target_union_id;
        // The old target is released before Met takes its place, under the same condition as in
        // _Apply: main and sub target are one living union.
        if (Old >= 0 && Old == U->km_sub_target_union_id && LogicThink_IsAliveUnion(Old))
            BattleUnion_DecreaseTargetedCount(Old);
    }
    LogicCommon_ForecastClear(Caster);
    bool bReaction = false;
    int32 Found = OldLtuo;
    if (Met >= 0)
    {
        int32 Command = OldCommand;
        if (OldCommand == -1)
        {
            // Met is entered before the search, so the search already runs with it as the target.
            // Afterwards only the command, the LTUo and its LTU are taken over; the target the
            // search chose is not.
            U->km_target_union_id = s_short(Met);
            BattleUnion_SetSubTarget(Caster, Met);
            Found = LogicTargetUnion_SelectTarget(Caster, LogicTargetUnion_GetLTUo(Caster));
            if (Found == -1)
                LogicTargetUnion_SelectTargetDefault(Caster);
            if (LogicCommand_isLockup(U->km_temp_command) != 0)
            {
                U->km_logic_target_union_id = s_short(Found);
                if (Found == -1)
                    Battle_Trace(8, 0,
                                 " LogicCommon_Think_TargetUnion : [%d] : target cant find, set LTU none!\n",
                                 Caster);
                U->km_logic_target_unit =
                    s_short(Found == -1 ? LTU_NONE : LogicTargetUnionData_GetLTU(Found));
                Command = U->km_temp_command;
            }
            else
            {
                U->km_logic_target_union_id = U->km_logic_target_unit = -1;
                Command = 0;
            }
            bReaction = true;
        }
        else
        {
            Battle_Assert(BattleUnion_IsEnable(Met), "DAMEPO target_union_id = %d hennna shoutotu po", Met);
            U->km_target_union_id = s_short(Met);
            BattleUnion_SetSubTarget(Caster, Met);
            const bool bPlayerLockup =
                LogicCommand_isPCCommand(OldCommand) == 1 && LogicCommand_isLockup(OldCommand) == 1;
            // A lockup chosen by an LTUo survives unless its LTU is 1 or the command is 3. With an
            // LTU of 5 the caster keeps its command against Met; with an LTU of 1 it drops to
            // command 0.
            const bool bRuleLockup = OldLtuo >= 0 && LogicCommand_isLockup(OldCommand) == 1 &&
                                     LogicTargetUnionData_GetLTU(OldLtuo) != 1 && OldCommand != 3;
            if (!bPlayerLockup && !bRuleLockup)
            {
                U->km_logic_target_union_id = U->km_logic_target_unit = -1;
                Command = 0;
                bReaction = true;
                if (DebugOstra_DebugFlg_Check(1) == 1 && !(Caster == 8 && DebugOstra_DebugFlg_Check(3) == 1))
                    BattleUnion_SetLTU(Caster, 1);
            }
        }
        BattleUnion_SetCommandDirect(Caster, Command);
    }
    const int32 Target = U->km_target_union_id, Sub = U->km_sub_target_union_id;
    // Main and sub target may differ only when they are on opposite sides.
    Battle_Assert(Target == Sub || BattleUnion_IsAllyUnion(Target) != BattleUnion_IsAllyUnion(Sub) ? 1 : 0,
                  "main to sub ga tigau.dec = %d, sub = %d, ltuoid = %d, result = %d, ccom = %d", Target, Sub,
                  OldLtuo, -1, OldCommand);
    const int32 KeyMax = LogicTargetUnionData_GetKeyCntMax(Found);
    int32 KeyCount = 0;
    LogicThink_ForEachEnabledUnit(
        Caster,
        [&](int32 Unit, FUnitBattleRow& R)
        {
            if ((bReaction || R.km_command == AI_ACTION_NONE))
            {
                // A unit without an action reads 0 instead of indexing the action table with a
                // negative number, and so loses its LTU. Units whose action has bit 22 or 23 set
                // keep theirs even in a reaction.
                const uint32 Seigyo = R.km_command >= 0 ? BattleActionData_Row(R.km_command).km_seigyo : 0u;
                if (!((Seigyo >> 22) & 1u) && !((Seigyo >> 23) & 1u))
                    R.km_logic_target_unit_id = -1;
            }
            LogicCommon_Think_TargetUnit2(Caster, Unit, KeyMax, KeyCount, 1);
            // Counted as in _Apply, so later units learn how many key actions are already taken.
            if (LogicTargetUnit_IsKeyAction(R.km_logic_target_unit_id) == 1)
                ++KeyCount;
            BattleUnit_CommandInfo_bOff(Unit, 6);
            LogicThink_MarkAnonymous(Unit);
        });
    // Checked after the loop, because the units have only now received the actions that are
    // compared with the command.
    if (LogicCommon_CheckCommandInsync(Caster) == -1)
        LogicThink_ForEachEnabledUnit(Caster, [](int32 Unit, FUnitBattleRow&)
                                      { BattleUnit_CommandInfo_bOff(Unit, 4); });
    // Both clears look at the command set above, so they have to come last.
    LogicCommon_SPCommandStatusClear(Caster);
    LogicCommon_LatestOrderStatusClear(Caster);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_Think_TargetUnion, 2)
