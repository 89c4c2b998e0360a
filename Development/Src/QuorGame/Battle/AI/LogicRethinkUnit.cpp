// Re-thinks of single units while sequences are made and played.
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicBookkeeping.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitExtra.h"
#include "Development/Src/QuorGame/Battle/AI/LogicRethink.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicThink.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

namespace
{
constexpr int32 UNION_STATUS_ANIMATE = 13;
constexpr int32 ACTION_NOTHING = 3;
constexpr int32 ACTION_AP_SHORT = 7;
constexpr int32 ACTION_ITEM_SHORT = 8;
constexpr int32 ACTION_STUNNED = 11;
constexpr int32 ACTION_FUMBLE = 14;
constexpr int32 ACTION_FORBIDDEN_A = 16;
constexpr int32 ACTION_FORBIDDEN_B = 18;
constexpr int32 ACTION_ANIMATE = 25;
constexpr int32 LTU_COMBO_FINISH = 12;

bool _Bit(uint32 Word, int32 Bit)
{
    return ((Word >> Bit) & 1u) != 0;
}

// A calculation function of one unit, reached by name (the calculation is
// built above the AI); 0 when it is not linked in.
int32 _CalcOfUnit(const char* Name, int32 Unit)
{
    int32 Result = 0;
    return BattleFunction_Call(Name, &Unit, 1, Result) ? Result : 0;
}

int32 _ActionType(int32 Action)
{
    // Negative actions never reach the action table; they share the type -1, so two of them
    // compare as the same type.
    return Action < 0 ? -1 : BattleActionData_GetBtlActTypeId(Action);
}

// Gives the unit's action back and puts it on Action against itself, marked
// as a forced change.
void _ForceAction(int32 Union, int32 Unit, int32 Action, int32 NewAction)
{
    // The old action is given back first because that needs the target still stored in the row,
    // which the self action then replaces. Without a row nothing is changed.
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return;
    LogicThink_GiveBackAction(Union, Unit, Action, R->km_target_unit, true);
    LogicThink_SetSelfAction(Union, Unit, NewAction);
    // LogicCommon_Think_StatusCheck reads flag 5 at its end, so a unit forced here can still be
    // reported as changed there.
    BattleUnit_CommandInfo_bOn(Unit, 5);
}

// The unit fields of a pre (type 1) or post sequence.
struct FSequenceFields
{
    // The members are references into the unit's row: assigning to one changes the plan itself,
    // and the struct must not be used after the row is gone.
    s_short& Command;
    s_short& Ltu;
    s_short& ToUnion;
    s_short& ToUnit;
};
FSequenceFields _Fields(FUnitBattleRow& R, int32 Type)
{
    // Any type other than 1 selects the post fields, so a caller has to sort out invalid types
    // first.
    if (Type == 1)
        return {R.km_pre_command, R.km_pre_logic_target_unit_id, R.km_pre_target_union_id,
                R.km_pre_target_unit_id};
    return {R.km_post_command, R.km_post_logic_target_unit_id, R.km_post_target_union_id,
            R.km_post_target_unit_id};
}

void _ClearUnionSequence(FUnionBattleRow& U, int32 Type)
{
    // Clears the plan of the union only. The command and target fields in the unit rows keep their
    // values.
    if (Type == 1)
        U.km_pre_command = U.km_pre_target_union_id = U.km_pre_sub_target_union_id =
            U.km_pre_logic_target_union_id = -1;
    else
        U.km_post_command = U.km_post_target_union_id = U.km_post_sub_target_union_id =
            U.km_post_logic_target_union_id = -1;
}
} // namespace

int32 LogicCommon_Think_TargetUnit2(int32 Union, int32 Unit, int32 KeyMax, int32 KeyCount, int32 bForecast)
{
    // Tries to keep the unit's action and move only its target; if that fails, the core makes a
    // complete new choice. Returns the old rule id after a pure target change, otherwise the
    // core's result, and -1 when a row is missing.
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!R || !U)
        return -1;
    // These are copies because the row is overwritten below, while the old action is still needed
    // for the forecast and for the comparison with the new one.
    const int32 Action = R->km_command, Target = R->km_target_unit, Ltu = R->km_logic_target_unit_id;
    const int32 Sub1 = R->km_command_sub1;
    const int32 G = U->km_target_union_id, H = U->km_sub_target_union_id;
    // The reservations and the targeted count on the old target are withdrawn before a new one is
    // looked for; the target-only path books the action again on its new target. A unit aiming at
    // itself is not taken off its own count.
    if (Target != -1)
    {
        if (Action >= 0)
        {
            const int32 TargetUnion = LogicThink_UnionOfTarget(Target);
            LogicArrayUnion_STSet_Cancel(TargetUnion, Action);
            LogicArrayUnion_STReset_Cancel(TargetUnion, Action);
            LogicArrayUnit_STSet_Cancel(Target, Action);
            LogicArrayUnit_STReset_Cancel(Target, Action);
        }
        if (Target != Unit && LogicThink_IsAliveUnit(Target))
            BattleUnit_DecreaseTargetedCount(Target);
    }
    // Read before the core runs, since the flag may be lowered further down. While it is set, this
    // function leaves the AP and item forecasts alone, both when adding and when subtracting.
    const bool bNewAction = BattleUnit_CommandInfo_bCheck(Unit, 0) == 1;
    // Without a rule or a real action there is nothing to re-aim. Logic flag 1, which
    // LogicCommon_Think_PreSequenceCheck raises around its call, also sends rules marked as
    // ignoring a rethink straight to the core.
    const bool bTry = !(Ltu < 0 || Action == -1 || Action == ACTION_NOTHING ||
                        (_Bit(uint32(U->km_logic_flag), 1) && LogicTargetUnit_isIgnoreRethink(Ltu) == 1));
    if (bTry)
    {
        // The candidate array has to be rebuilt before the selection, because the bits of Set are
        // positions in it. Rule 2 draws on the main target union, the others on the sub target
        // union.
        LogicTargetUnit_MakeTargetUnitCandidate(Union, G, Ltu == 2 ? G : H);
        const int32 Set = LogicTargetUnit_SelectTarget_AttrCheck(Union, Unit, H, 0, Ltu, 0, Action, 0);
        const int32 Key = LogicTargetUnit_IsKeyAction(Ltu);
        // Set is a bit mask: 5 means that candidates 0 and 2 are allowed, and 0 that none is. With
        // bForecast 1 the unit must also pass the AP and item check for the action, or the core
        // takes over.
        if (Set >= 1 && (bForecast != 1 || LogicAction_CheckAPDougu2(Union, Unit, Action, Key) == 1))
        {
            const int32 NewTarget =
                BattleUnion_GetTargetUnitArrayDirect(Union, LogicCommon_BITFLG_GET_RAND(Set));
            R->km_target_unit = s_short(NewTarget);
            R->km_target_union = s_short(LogicThink_UnionOfTarget(NewTarget));
            LogicArray_STReservationAll(NewTarget, Action);
            // The action itself has not changed, so with bForecast 0 the forecast already holds
            // its cost and must not be charged twice.
            if (bForecast == 1 && !bNewAction)
                LogicActionForecast_Subtract(Union, Unit, Action, Key);
            Battle_Trace(8, 0, " LogicCommon_Think_TargetUnit : TARGET CHANGE ONLY. %d -> %d!\n", Target,
                         NewTarget);
            return Ltu;
        }
    }
    // Reached only when the action may be replaced: its cost goes back into both forecasts before
    // the core chooses. The target-only path has returned by now and keeps its booking.
    if (bForecast == 0 && !bNewAction)
    {
        LogicAction_PartyDouguForecast_AddForecast(Union, Unit, Action);
        LogicAction_APForecast_AddForecast(Union, Unit, Action);
    }
    const int32 Result = LogicCommon_Think_TargetUnit_Core(Union, Unit, KeyMax, KeyCount);
    const int32 NewAction = R->km_command, NewTarget = R->km_target_unit;
    // No usable action or target came out, so every flag of the unit is dropped, not just those
    // handled here.
    if (NewAction < 0 || NewTarget < 0)
        R->km_command_info = 0;
    else if (Action >= 0)
    {
        // Flag 6 records that the action type changed: going from type 3 to type 4 raises it, from
        // one type 3 action to another does not. When flag 0 was set and the core succeeded, the
        // earlier action is instead put back if it fits the rule just found, with the new target
        // kept.
        if (Result < 0 || !bNewAction)
        {
            if (_ActionType(Action) != _ActionType(NewAction))
                BattleUnit_CommandInfo_bOn(Unit, 6);
        }
        else if (LogicAction_CheckActionAttr_fromLTUid(Unit, Result, Action, 0, 1) == 1)
            R->km_command = s_short(Action);
        else
        {
            // The earlier action does not fit the new rule. The first substitute, saved on entry,
            // is tried next; if it fails too, the core's action stays and counts as a type change.
            BattleUnit_CommandInfo_bOff(Unit, 0);
            if (Sub1 >= 0 && LogicAction_CheckActionAttr_fromLTUid(Unit, Result, Sub1, 0, 1) == 1)
                R->km_command = s_short(Sub1);
            else
                BattleUnit_CommandInfo_bOn(Unit, 6);
        }
    }
    Battle_Trace(8, 0, "LogicCommon_Think_TargetUnit2 : END. r = %d\n", Result);
    return Result;
}
// The number equals the function's parameter count, here and in the registrations below, so it has
// to follow any change of signature.
BATTLE_FUNCTION(LogicCommon_Think_TargetUnit2, 5)

int32 LogicCommon_Think_TargetUnit(int32 Union, int32 Unit)
{
    // Wraps LogicCommon_Think_TargetUnit2 and reduces its outcome to 0 for same action and target,
    // or 1 for a change, a failed rethink or a missing row.
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return 1;
    const int32 Action = R->km_command, Target = R->km_target_unit;
    const int32 Result = LogicCommon_Think_TargetUnit2(Union, Unit, 0, 0, 0);
    if (Result == -1 || R->km_command == AI_ACTION_NONE)
    {
        R->km_target_unit = -1;
        return 1;
    }
    // Both values must match: action 40 on unit 3 that becomes action 40 on unit 4 returns 1.
    if (R->km_command == Action && R->km_target_unit == Target)
        return 0;
    // Doing nothing needs no target. As this follows the comparison, a unit that was already idle
    // and did not change leaves above with its target as it was.
    if (R->km_command == ACTION_NOTHING)
        R->km_target_unit = -1;
    return 1;
}
BATTLE_FUNCTION(LogicCommon_Think_TargetUnit, 2)

int32 LogicCommon_Think_PreSequenceCheck(int32 Union, int32 Unit)
{
    // Runs in stages: forced actions return at once, then the current target is checked or
    // rethought, then late conditions override the result. Returns 1 for a change, 0 when a
    // checked target is kept, and -1 when no check was needed or a rethink ended where it began.
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!R || !U)
        return -1;
    // Saved before the rethink rewrites the row. E and A are the old action and target that the
    // outcome is compared with, D is the old rule and F the first substitute action.
    const int32 E = R->km_command, A = R->km_target_unit, D = R->km_logic_target_unit_id,
                F = R->km_command_sub1;
    const int32 B = U->km_target_union_id, C = U->km_sub_target_union_id;
    const int32 Survivors = LogicCommon_GetSurvivedUnionNum(Union, BattleUnion_IsPCUnion(Union) == 1 ? 0 : 1);
    Battle_Trace(8, 0,
                 "LogicCommon_Think_PreSequenceCheck called : caster_union_id = %d, caster_unit_id = %d, "
                 "sub_target_union_id = %d, action = %d, union_ap = %d, forecast_ap = %d, action_ap = %d, "
                 "current_LTU_id = %d\n",
                 Union, Unit, C, E, int32(U->km_ap_now), int32(U->km_ap_forecast),
                 LogicAction_GetActionApCost(Unit, E), D);
    const bool bNewAction = BattleUnit_CommandInfo_bCheck(Unit, 0) == 1;
    // True when the union has a unit rule set or is not an ally union. Otherwise the cases marked
    // bRuledOnly ask for a rethink instead of forcing an action.
    const bool bRuled = U->km_logic_target_unit >= 0 || BattleUnion_IsAllyUnion(Union) != 1;
    const FActionDataRow& Row = BattleActionData_Row(E);
    // The order of the entries is their priority, as the first one that applies ends the function.
    // All conditions are evaluated while the array is built, so the checks of later entries run
    // even when an earlier one wins.
    struct FForced
    {
        bool bWhen;
        bool bRuledOnly;
        int32 Action;
    } Forced[] = {
        {BattleUnion_IsBadStatus(Union, 3) == 1 && _CalcOfUnit("CalcFunc_GetFambleState", Unit) == 1, false,
         ACTION_FUMBLE},
        {BattleUnion_IsBadStatus(Union, 5) == 1 && E >= 0 && _Bit(Row.km_act_seigyo, 14) && !bNewAction, true,
         ACTION_FORBIDDEN_A},
        {BattleUnion_IsBadStatus(Union, 6) == 1 && E >= 0 && _Bit(Row.km_act_seigyo, 15) && !bNewAction, true,
         ACTION_FORBIDDEN_B},
        {!bNewAction && LogicAction_CheckAP_Direct(Union, Unit, E) == 0, true, ACTION_AP_SHORT},
        {!bNewAction && LogicAction_CheckDougu_Direct(Union, Unit, E) == 0, true, ACTION_ITEM_SHORT},
    };
    bool bRetarget = false;
    for (const FForced& Case : Forced)
    {
        if (!Case.bWhen)
            continue;
        // For a union without rules only the fumble entry can force an action: an AP shortage, for
        // example, just sets bRetarget and the loop goes on.
        if (Case.bRuledOnly && !bRuled)
        {
            bRetarget = true;
            continue;
        }
        // Lowering flag 9 drops the pending switch to km_command_sub2. The return also skips the
        // battle flags set at the end of the function.
        _ForceAction(Union, Unit, E, Case.Action);
        BattleUnit_CommandInfo_bOff(Unit, 9);
        return 1;
    }
    if (E >= 0)
    {
        // The combo finish rule is stored before the rethink that bRetarget brings about, so it is
        // in place when the core chooses.
        if (_ActionType(E) == 3 && _CalcOfUnit("BattleCalc_Get_action_final_combo_flag", Unit) == 1)
        {
            BattleUnit_SetLogicArray(Unit, 6, LTU_COMBO_FINISH);
            bRetarget = true;
        }
        if (LogicGambit_CheckGattaiArts(Union, _ActionType(E)) == 0)
            bRetarget = true;
    }
    // Index is the current target's position among the new candidates, negative if it is not one
    // of them. It must come from the same array as the mask it is tested against below.
    LogicTargetUnit_MakeTargetUnitCandidate(Union, B, D == 2 ? B : C);
    const int32 Index = BattleUnion_GetTargetUnitArrayIndex(Union, A);
    int32 Result = -1;
    const bool bRecheck = D >= 0 && LogicTargetUnit_isRethinkCheck(D) == 1;
    if (bRecheck || bRetarget || Survivors == 0)
    {
        bool bKept = false;
        // Setting the rule to -1 makes LogicCommon_Think_TargetUnit2 skip its target-only attempt,
        // so the unit gets a full rethink.
        if ((D >= 0 && LogicTargetUnit_isForceRethink(D) == 1) || bRetarget || Survivors == 0)
            R->km_logic_target_unit_id = -1;
        else if (D >= 0)
        {
            // The target stays if its bit is set: with Index 2, a Set of 6 (binary 110) keeps it,
            // while a Set of 3 (binary 011) leads to a rethink.
            const int32 Set = LogicTargetUnit_SelectTarget_AttrCheck(Union, Unit, C, 0, D, 0, E, 0);
            bKept = Set > 0 && Index >= 0 && ((Set >> Index) & 1);
        }
        if (bKept)
            Result = 0;
        else
        {
            // The flag is up only during this call, where it rules out the target-only attempt for
            // some rules. Left on, it would affect later rethinks of the union as well.
            BattleUnion_LogicFlag_bOn(Union, 1);
            LogicCommon_Think_TargetUnit2(Union, Unit, 0, 0, 0);
            BattleUnion_LogicFlag_bOff(Union, 1);
            int32 Q = R->km_command;
            const int32 NewTarget = R->km_target_unit;
            // If the rethink only swapped a heal for a lower grade one and the old heal can still
            // be paid for, the old one is restored on the new target. This is not done under
            // bRetarget, where the old action was itself the reason to rethink.
            if (LogicAction_IsGradeDownHealAction(E, Q) == 1 &&
                LogicAction_CheckAP_Direct(Union, Unit, E) == 1 &&
                LogicAction_CheckDougu_Direct(Union, Unit, E) == 1 && !bRetarget)
            {
                Battle_Trace(8, 0, "LogicCommon_Think_PreSequenceCheck : Continue Heal Action\n");
                // The replacement is given back before the old heal is reserved and charged, so
                // the unit does not hold both. Flag 6 is lowered because the old action is back in
                // place.
                LogicThink_GiveBackAction(Union, Unit, Q, NewTarget, true);
                LogicArray_STReservationAll(NewTarget, E);
                LogicActionForecast_Subtract(Union, Unit, E, 0);
                R->km_command = s_short(E);
                BattleUnit_CommandInfo_bOff(Unit, 6);
                Q = E;
            }
            // A new action of the same type as the first substitute does not count as a type
            // change. Flag 0 is lowered whether or not the types match.
            if (F >= 0 && BattleUnit_CommandInfo_bCheck(Unit, 6) == 1)
            {
                if (_ActionType(F) == _ActionType(Q))
                    BattleUnit_CommandInfo_bOff(Unit, 6);
                BattleUnit_CommandInfo_bOff(Unit, 0);
            }
            // The same action on the same target gives -1, as if no rethink had happened; a new
            // target alone is enough for 1.
            Result = Q == E && NewTarget == A ? -1 : 1;
        }
    }
    // A unit with flag 9 set relies on km_command_sub2, which must hold an action by now; the
    // animate status replaces it. The result becomes 1 even if the target was kept.
    if (BattleUnit_CommandInfo_bCheck(Unit, 9) == 1)
    {
        if (BattleUnion_IsBadStatus(Union, UNION_STATUS_ANIMATE) == 1)
            R->km_command_sub2 = s_short(ACTION_ANIMATE);
        Battle_Assert(R->km_command_sub2 >= 0 ? 1 : 0, "haa? command sub 2 nurupo.");
        Result = 1;
    }
    if (LogicCommon_SuddenlyInsync(Union) == 1)
        Result = 1;
    // Read again from the row, since the rethink may have changed the action. These ids raise
    // flags for the whole battle, and 2145 and 30 share flag 1.
    const int32 Now = R->km_command;
    if (Now == 2145 || Now == 30)
        BattleMain_LogicFlag_bOn(1);
    else if (Now == 2146)
        BattleMain_LogicFlag_bOn(2);
    else if (Now == 2147)
        BattleMain_LogicFlag_bOn(3);
    Battle_Trace(8, 0, "LogicCommon_Think_PreSequenceCheck END : r = %d\n", Result);
    return Result;
}
BATTLE_FUNCTION(LogicCommon_Think_PreSequenceCheck, 2)

int32 LogicCommon_Think_StatusCheck(int32 Union, int32 Unit)
{
    Battle_Trace(8, 0, "LogicCommon_Think_StatusCheck called : caster_union_id = %d, caster_unit_id = %d\n",
                 Union, Unit);
    // Puts bad statuses into effect on actions already chosen. Returns 1 if an action was replaced
    // or, under the animate status, if the unit already carries the forced mark; otherwise 0.
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (BattleUnion_IsEnable(Union) != 1 || BattleUnit_IsEnable(Unit) != 1 || !R)
        return 0;
    int32 Result = 0;
    // Leaving out units already on the stunned action keeps a repeated call from giving an action
    // back twice.
    if (BattleUnit_IsBadStatus(Unit, 5) == 1 && R->km_command >= 0 && R->km_command != ACTION_STUNNED)
    {
        _ForceAction(Union, Unit, R->km_command, ACTION_STUNNED);
        Battle_Trace(8, 0, "                                     : PIYORI CANCEL!\n");
        Result = 1;
    }
    if (BattleUnion_IsBadStatus(Union, UNION_STATUS_ANIMATE) == 1)
    {
        // The animate status belongs to the union, so every enabled member is switched, not just
        // Unit, and all of them are aimed at Unit. Members with flag 9, without an action or
        // already switched are passed over.
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 Member = BattleRecord_UnitOfSlot(Union, Slot);
            FUnitBattleRow* M = BattleUnit_IsEnable(Member) == 1 ? BattleUnit_FindRow(Member) : nullptr;
            if (!M || BattleUnit_CommandInfo_bCheck(Member, 9) == 1 || M->km_command < 0 ||
                M->km_command == ACTION_ANIMATE)
                continue;
            // Must come before the assignments below, as it needs the member's old action and
            // target.
            LogicThink_GiveBackAction(Union, Member, M->km_command, M->km_target_unit, true);
            M->km_command = s_short(ACTION_ANIMATE);
            M->km_target_unit = s_short(Unit);
            M->km_target_union = s_short(Union);
            M->km_logic_target_unit_id = -1;
            BattleUnit_CommandInfo_bOn(Member, 5);
            Battle_Trace(8, 0, "                                     : ANIMATE CANCEL!\n");
            Result = 1;
        }
        // Covers a repeated call: the loop finds nothing left to switch, but the unit's earlier
        // forced change is still reported.
        if (BattleUnit_CommandInfo_bCheck(Unit, 5) == 1)
            Result = 1;
    }
    return Result;
}
BATTLE_FUNCTION(LogicCommon_Think_StatusCheck, 2)

int32 LogicCommon_ThinkSPSEQ_CheckBeforeExec_Core(int32 Union, int32 Unit, int32 Action, int32 Target,
                                                  int32 Ltu)
{
    // Checks one planned action without touching the plan. Returns -1 if it cannot be carried out,
    // 0 to keep the target, or 1 with a new target left in the unit's temporary field for the
    // caller to copy.
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U || BattleUnit_IsBadStatus_NoThink(Unit) == 1 || Ltu < 0 ||
        LogicAction_CheckAP_Direct(Union, Unit, Action) == 0)
        return -1;
    const int32 Sub = U->km_sub_target_union_id;
    LogicTargetUnit_MakeTargetUnitCandidate(Union, U->km_target_union_id, Sub);
    // A target that is no longer enabled gets -1 and needs a replacement. The next test tells it
    // apart from an enabled target that is merely not a candidate, which is kept.
    const int32 Index =
        BattleUnit_IsEnable(Target) == 1 ? BattleUnion_GetTargetUnitArrayIndex(Union, Target) : -1;
    const int32 Set = LogicTargetUnit_SelectTarget_AttrCheck(Union, Unit, Sub, 0, Ltu, 0, Action, 0);
    if (BattleUnit_IsEnable(Target) == 1 && Index < 0)
        return 0;
    // A target among the candidates also stays when the rule allows nobody. With Index 1, a Set of
    // 0 or 2 keeps it, while a Set of 4 moves on to choosing another.
    if (Index >= 0 && (Set < 1 || ((Set >> Index) & 1)))
        return 0;
    if (Set <= 0)
        return -1;
    BattleUnit_SetTargetUnitTempDirect(
        Unit, BattleUnion_GetTargetUnitArrayDirect(Union, LogicCommon_BITFLG_GET_RAND(Set)));
    return 1;
}
BATTLE_FUNCTION(LogicCommon_ThinkSPSEQ_CheckBeforeExec_Core, 5)

int32 LogicCommon_ThinkSPSEQ_CheckBeforeExec(int32 Union, int32 Unit, int32 SequenceType)
{
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return 0;
    // Types other than 1 are treated as post here. The references mean that the assignments below
    // rewrite the stored plan directly.
    const FSequenceFields S = _Fields(*R, SequenceType == 1 ? 1 : 2);
    Battle_Trace(
        8, 0,
        "LogicCommon_ThinkSPSEQ_CheckBeforeExec called. caster_union_id = %d, caster_unit_id = %d, "
        "sequence_type = %d ... current_action = %d, current_target_unit = %d, current_LTU_id = %d\n",
        Union, Unit, SequenceType, int32(S.Command), int32(S.ToUnit), int32(S.Ltu));
    if (S.Command == -1)
        return 0;
    const int32 Result = LogicCommon_ThinkSPSEQ_CheckBeforeExec_Core(Union, Unit, S.Command, S.ToUnit, S.Ltu);
    // The sequence is not removed: the unit does nothing, aimed at itself, and the gambit step
    // below is skipped.
    if (Result == -1)
    {
        S.Command = s_short(ACTION_NOTHING);
        S.ToUnion = s_short(Union);
        S.ToUnit = s_short(Unit);
    }
    else if (Result == 1)
    {
        // Despite its name the temporary field is used as a unit id: it becomes the target unit,
        // and the union is derived from it.
        S.ToUnit = R->km_target_union_temp;
        S.ToUnion = s_short(LogicThink_UnionOfTarget(R->km_target_union_temp));
    }
    Battle_Trace(8, 0, "LogicCommon_ThinkSPSEQ_CheckBeforeExec end. r = %d\n", Result);
    // S refers to the row, so a target replaced just above is already the one passed on.
    if (Result >= 0)
        LogicTargetUnit_ExecGambit2(Unit, S.ToUnit, S.Ltu);
    return Result;
}
BATTLE_FUNCTION(LogicCommon_ThinkSPSEQ_CheckBeforeExec, 3)

int32 LogicCommon_ThinkSPSEQ_CheckBeforeMake(int32 Union, int32 SequenceType)
{
    Battle_Trace(8, 0,
                 "LogicCommon_ThinkSPSEQ_CheckBeforeMake called. caster_union_id = %d, sequence_type = %d\n",
                 Union, SequenceType);
    // Decides whether a planned pre or post sequence can still be made. Returns -1 after dropping
    // it, 1 when something was chosen anew and 0 when the plan stands. Invalid input returns -1
    // without clearing anything.
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    Battle_Assert(U && BattleUnion_IsEnable(Union) == 1 ? 1 : 0, "caster_union_id is not enable.");
    Battle_Assert(SequenceType == 1 || SequenceType == 2 ? 1 : 0, "sequence_type is invalid value.");
    if (!U || (SequenceType != 1 && SequenceType != 2))
        return -1;
    const bool bPost = SequenceType == 2;
    // Common exit for a sequence that is given up. For a post sequence the forecast is cleared
    // while the union's planned fields are still filled in.
    auto Cancel = [&]()
    {
        if (bPost)
            LogicCommon_PostForecastClear(Union);
        _ClearUnionSequence(*U, SequenceType);
        Battle_Trace(8, 0, "LogicCommon_ThinkSPSEQ_CheckBeforeMake end. r = %d\n", -1);
        return -1;
    };
    const int32 Leader = U->km_unit_id0;
    // The unit in the first slot stands for the union: if it is disabled or cannot think, the
    // sequence is dropped even when other members could act.
    if (BattleUnion_IsBadStatus(Union, 1) == 1 || BattleUnion_IsBadStatus(Union, 3) == 1 ||
        BattleUnion_IsBadStatus(Union, UNION_STATUS_ANIMATE) == 1 || BattleUnit_IsEnable(Leader) != 1 ||
        BattleUnit_IsBadStatus_NoThink(Leader) == 1)
        return Cancel();
    const int32 Target = bPost ? U->km_post_target_union_id : U->km_pre_target_union_id;
    const int32 Sub = bPost ? U->km_post_sub_target_union_id : U->km_pre_sub_target_union_id;
    const int32 Ltuo = bPost ? U->km_post_logic_target_union_id : U->km_pre_logic_target_union_id;
    // The range test comes first, so the status lookups only ever get valid union numbers.
    auto Unusable = [](int32 N)
    {
        return N < 0 || N >= BATTLE_UNION_COUNT || BattleUnion_IsEnable(N) != 1 ||
               BattleUnion_IsBadStatus_LogicActNoTarget(N) == 1;
    };
    int32 Result = 0;
    // A lost target union, main or sub, or a rule that demands a rethink means choosing for the
    // whole union again. Otherwise the plan stays and is checked unit by unit.
    if (Unusable(Target) || Unusable(Sub) || LogicTargetUnionData_IsForceRethinkLTUo(Ltuo) == 1)
    {
        const int32 Rule = bPost ? BattleUnion_GetPostSPLogicTargetUnion(Union)
                                 : BattleUnion_GetPreSPLogicTargetUnion(Union);
        if (Rule < 0)
            return Cancel();
        LogicCommon_PostForecastClear(Union);
        const int32 Found = LogicTargetUnion_SelectTarget(Union, Rule);
        if (Found < 0)
            return Cancel();
        // The setters take over the selection's temporary command and targets, and they have to do
        // so before the units are chosen for the new plan.
        if (bPost)
        {
            BattleUnion_SetPostSPLTUoID(Union, Found);
            BattleUnion_SetPostSPCommand_FromTemp(Union);
            BattleUnion_SetPostSPTargetUnion_FromTemp(Union);
            BattleUnion_SetPostSPSubTargetUnion_FromTemp(Union);
        }
        else
        {
            BattleUnion_SetPreSPLTUoID(Union, Found);
            BattleUnion_SetPreSPCommand_FromTemp(Union);
            BattleUnion_SetPreSPTargetUnion_FromTemp(Union);
            BattleUnion_SetPreSPSubTargetUnion_FromTemp(Union);
        }
        // A new target is of no use if no unit can take part, so the sequence is dropped.
        if (LogicThink_ChooseUnitsSP(Union, bPost, true) == 0)
            return Cancel();
        Result = 1;
    }
    else
    {
        int32 Kept = 0, Changed = 0, Failed = 0, Units = 0;
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
            FUnitBattleRow* R = BattleUnit_IsEnable(Unit) == 1 ? BattleUnit_FindRow(Unit) : nullptr;
            if (!R)
                continue;
            ++Units;
            const FSequenceFields S = _Fields(*R, SequenceType);
            const int32 Check =
                LogicCommon_ThinkSPSEQ_CheckBeforeExec_Core(Union, Unit, S.Command, S.ToUnit, S.Ltu);
            if (Check == -1)
            {
                // Only this unit's closing action is given back: the others
                // keep theirs and the AP it needs.
                if (bPost)
                    LogicThink_GiveBackPlanned(Union, Unit, S.Command, S.ToUnit);
                // The planned action must be given back before this overwrites it. Unlike the
                // check before execution, the unit is left with no action at all rather than the
                // one for doing nothing.
                S.Command = s_short(AI_ACTION_NONE);
                S.ToUnion = s_short(Union);
                S.ToUnit = s_short(Unit);
                ++Failed;
            }
            else if (Check == 1)
            {
                S.ToUnit = R->km_target_union_temp;
                S.ToUnion = s_short(LogicThink_UnionOfTarget(R->km_target_union_temp));
                ++Changed;
            }
            else
                ++Kept;
        }
        // One unit that can still act is enough to go on: of three units, two failed and one kept
        // gives 0, two failed and one changed gives 1, three failed cancels. A union with no
        // enabled unit also cancels, as all counts are 0.
        if (Changed == 0 && Kept == 0 && Failed == Units)
            return Cancel();
        Result = Changed > 0 ? 1 : 0;
    }
    Battle_Trace(8, 0, "LogicCommon_ThinkSPSEQ_CheckBeforeMake end. r = %d\n", Result);
    return Result;
}
BATTLE_FUNCTION(LogicCommon_ThinkSPSEQ_CheckBeforeMake, 2)
