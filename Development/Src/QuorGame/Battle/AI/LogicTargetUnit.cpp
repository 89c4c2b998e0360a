// Unit gambit lists and unit target selection.
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitExtra.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

#include "Platform/Core/WrapMath.h"

#include <algorithm>

namespace
{
using FUnitRuleRow = FQuorPlanDatalogic_target_unitSt;
// Highest index that AddUnion fills in km_target_unit_array, so a union lists at most 31
// candidates, 0 to 30. SelectTarget handles the found targets as an int32 with one bit per index
// and takes 0 or below as empty, so a candidate at index 31 would land on the sign bit and read as
// no target.
constexpr int32 CANDIDATE_LAST = 30;
// Union bad status under which MakeTargetUnitCandidate can leave out the caster's own units.
constexpr int32 UNION_STATUS_OWN_EXCLUDED = 13;
// The list whose candidate list takes the target union as sub-target too.
constexpr int32 LTU_TARGET_AS_SUB = 2;
// A row whose action_key is the plain attack type marks a list's after-row.
constexpr uint32 AFTER_ROW_KEY = (75u << 16) | 3u;
// The unit's fallback actions: nothing fired, or it cannot think.
constexpr int32 ACTION_NONE_FIRED = 3;
constexpr int32 ACTION_CANT_THINK = 6;
// A km_rate of 101 is not a chance itself: SelectTarget then asks LogicGambit_GetWeaponArtsRatio
// for one.
constexpr int32 WEAPON_ARTS_RATE = 101;

// Bit counts from 0 at the low end and must stay within 0 to 31. With the word 0x8040, bits 6 and
// 15 answer true.
bool _Bit(uint32 Word, int32 Bit)
{
    return ((Word >> Bit) & 1u) != 0;
}

// Answers null, with a report, for an id that has no row. Callers must test the result before they
// read a field.
const FUnitRuleRow* _Rule(int32 Id)
{
    return BattleRecord_FindRowReported<const FUnitRuleRow>(PLANDTID_logic_target_unit, Id,
                                                            "logic_target_unit pos %d is out of range");
}

int32 _FlagBit(int32 Id, int32 Bit)
{
    // Units and unions store -1 for "no rule". Answering 0 here keeps that ordinary value from
    // being reported as a row out of range.
    if (Id < 0)
        return 0;
    const FUnitRuleRow* R = _Rule(Id);
    return R && _Bit(R->km_flags, Bit) ? 1 : 0;
}

bool _IsActionSubject(int32 Subject)
{
    return Subject >= 441 && Subject <= 443;
}

// What the condition callbacks need besides the condition itself. AttrCheck builds it on its stack
// and FGambitPass carries it as an untyped pointer, so it must not be kept after
// LogicTarget_CombinePass returns.
struct FUnitEval
{
    int32 Union;
    int32 Unit;
    // The union the conditions are asked about; the callers in this file pass their sub-target
    // union.
    int32 Given;
    // Limit taken from the row's flags, used by _UnitEvaluate alone; _UnitFound passes 0 in its
    // place.
    int32 MaxTargeted;
    int32 KeepNoTarget;
    int32 Invert;
    // The action being tested, or -1 when CanUseKeyAction asks before an action has been chosen.
    int32 Action;
    int32 Context;
    int32 Id;
};

// Runs one condition in mode 1 and answers a set of candidates, starting from those in Mask.
int32 _UnitEvaluate(const void* Context, const FGambitCondition& C, int32 Mask)
{
    const auto& E = *static_cast<const FUnitEval*>(Context);
    return LogicGambit_Core(1, Mask, E.Union, E.Given, E.Unit, C.Type, C.Subject, C.Value1, C.Value2,
                            E.MaxTargeted, E.KeepNoTarget, 1, 0, E.Invert, E.Action, E.Context);
}

// Runs one condition in mode 2 over all candidates (mask -1) and reduces the answer to found or
// not found.
bool _UnitFound(const void* Context, const FGambitCondition& C)
{
    const auto& E = *static_cast<const FUnitEval*>(Context);
    return LogicGambit_Core(2, -1, E.Union, E.Given, E.Unit, C.Type, C.Subject, C.Value1, C.Value2, 0,
                            E.KeepNoTarget, 1, 0, E.Invert, E.Action, E.Context) != 0;
}

// The assert condition is the constant 0, so reaching this callback is itself the error; the unit
// and row id are there to locate the bad data.
void _UnitConflict(const void* Context)
{
    const auto& E = *static_cast<const FUnitEval*>(Context);
    Battle_Assert(0, "OR and SUB coudnt use at once! caster_unit_id = %d, logic_target_unit pos %d", E.Unit,
                  E.Id);
}

// Bit 9 of the unit's km_command_info as 0 or 1; a unit without a row counts as not inverted.
int32 _Invert(int32 Unit)
{
    const FUnitBattleRow* R = BattleRecord_UnitBattle(Unit);
    return R && _Bit(uint32(R->km_command_info), 9) ? 1 : 0;
}

// The unit set of a row's condition 1 when its subject asks for an action
// effect (441-443), else 0.
int32 _EffectUnits(const FUnitRuleRow& R, int32 Union, int32 Unit)
{
    return _IsActionSubject(R.km_cond1_subject)
               ? LogicGambit_MakeBit_Unit(Union, Unit, R.km_cond1_type, _Invert(Unit))
               : 0;
}

// The unit's fallback when no row fires: Action with itself as target.
int32 _Fallback(int32 Unit, int32 Action)
{
    // Both temp fields are filled even though the answer is -1, because
    // LogicThink_TakeSearchResult copies them whether or not a row fired.
    BattleUnit_SetTargetUnitTempDirect(Unit, Unit);
    BattleUnit_SetCommandTempDirect(Unit, Action);
    return -1;
}

// Whether the row's items are at hand for a party union: a key row may use
// the reserved items, any row the forecast (no item used passes both).
bool _ItemsAtHand(const FUnionBattleRow& U, int32 Unit, int32 Action, bool bKey)
{
    // Unions of other types are not held to the party's item forecast.
    if (U.km_union_type != UNION_TYPE_PARTY)
        return true;
    if (bKey && LogicAction_PartyDouguForecast_CanUseAction_Reserved(Action, Unit) != 0)
        return true;
    return LogicAction_PartyDouguForecast_CanUseAction_Forecast(Action, Unit) != 0;
}
} // namespace

// Answers the id just past the list, not its last row. A head at 10 with a count of 4 gives 14,
// for rows 10 to 13. A count of 0, or a missing row, is taken as a single row and gives 11.
int32 LogicTargetUnit_GetMaxLTU(int32 Id)
{
    const FUnitRuleRow* R = _Rule(Id);
    const int32 Count = R ? R->km_list_count : 0;
    return Id + (Count == 0 ? 1 : Count);
}
// The second argument matches the function's parameter count; change both together.
BATTLE_FUNCTION(LogicTargetUnit_GetMaxLTU, 1)

int32 LogicTargetUnit_GetAfterLTU_id(int32 Id)
{
    if (Id < 0)
        return -1;
    // Going down from the last row lets the latest match win: in a list 10 to 13 with matches at
    // 11 and 13, the answer is 13.
    for (int32 I = LogicTargetUnit_GetMaxLTU(Id) - 1; I >= Id; --I)
    {
        const FUnitRuleRow* R = _Rule(I);
        if (R && R->km_action_key == AFTER_ROW_KEY)
            return I;
    }
    return Id;
}
BATTLE_FUNCTION(LogicTargetUnit_GetAfterLTU_id, 1)

int32 LogicTargetUnit_GetBtlAction(int32 Id)
{
    // The answer is the raw action key, not an action id; LogicThink.cpp turns it into an action
    // through LogicAction_KeyRow.
    const FUnitRuleRow* R = _Rule(Id);
    return R ? int32(R->km_action_key) : -1;
}
BATTLE_FUNCTION(LogicTargetUnit_GetBtlAction, 1)

// Flag accessors: X(name, bit of flags).
#define VDK_LTU_FLAG_ACCESSORS(X)                                                                            \
    X(LogicTargetUnit_isRethinkCheck, 4)                                                                     \
    X(LogicTargetUnit_isIgnoreRethink, 6)                                                                    \
    X(LogicTargetUnit_isForceRethink, 7)                                                                     \
    X(LogicTargetUnit_isForceUnknown, 13)                                                                    \
    X(LogicTargetUnit_IsKeyAction, 15)
#define VDK_LTU_FLAG_DEFINE(Name, Bit)                                                                       \
    int32 Name(int32 Id)                                                                                     \
    {                                                                                                        \
        return _FlagBit(Id, Bit);                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_LTU_FLAG_ACCESSORS(VDK_LTU_FLAG_DEFINE)
#undef VDK_LTU_FLAG_DEFINE

int32 LogicTargetUnit_IsSTSP(int32 Id)
{
    if (Id < 0)
        return 0;
    const FUnitRuleRow* R = _Rule(Id);
    return R && R->km_cond1_subject == 441 ? 1 : 0;
}
BATTLE_FUNCTION(LogicTargetUnit_IsSTSP, 1)

int32 LogicTargetUnit_ClearTargetUnitCandidate(int32 Union)
{
    // Targets are later picked by index, so entries left from an earlier, longer list must not
    // remain behind the new ones.
    if (FUnionBattleRow* U = BattleUnion_FindRow(Union))
        std::fill(std::begin(U->km_target_unit_array), std::end(U->km_target_unit_array), s_short(-1));
    return -1;
}
BATTLE_FUNCTION(LogicTargetUnit_ClearTargetUnitCandidate, 1)

int32 LogicTargetUnit_TargetUnitCandidate_AddUnion(int32 Caster, int32 Union, int32 Count)
{
    // The assert reports a caster that is not enabled; what ends the call below is a missing row
    // or an unusable Union, and then Count comes back unchanged.
    Battle_Assert(BattleUnion_IsEnable(Caster) == 1,
                  "LogicTargetUnit_TargetUnitCandidate_AddUnion : DAMEPO caster_union_id[%d] is not enable",
                  Caster);
    FUnionBattleRow* C = BattleUnion_FindRow(Caster);
    if (!C || Union < 0 || Union >= BATTLE_UNION_COUNT || BattleUnion_IsEnable(Union) != 1)
        return Count;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        // Despite its name this answers the unit id in the slot, or -1 when there is no enabled
        // unit in it.
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit == -1)
            continue;
        // Count is not advanced for a skipped unit, so once the list is full the remaining units
        // are skipped too, each with its own trace.
        if (Count < 0 || Count > CANDIDATE_LAST)
        {
            Battle_Trace(
                0, 0,
                "LogicTargetUnit_TargetUnitCandidate_AddUnion : target unit count overflow! skip add "
                "target.\n");
            continue;
        }
        C->km_target_unit_array[Count++] = s_short(Unit);
    }
    // The next free index, which the caller hands to its next AddUnion call so that the unions
    // follow one another without gaps.
    return Count;
}
BATTLE_FUNCTION(LogicTargetUnit_TargetUnitCandidate_AddUnion, 3)

int32 LogicTargetUnit_MakeTargetUnitCandidate(int32 Caster, int32 Target, int32 SubTarget)
{
    const FUnionBattleRow* C = BattleUnion_FindRow(Caster);
    if (!C)
        return -1;
    // -1 asks for the sub-target already stored on the caster.
    if (SubTarget == -1)
        SubTarget = C->km_sub_target_union_id;
    LogicTargetUnit_ClearTargetUnitCandidate(Caster);
    int32 Count = 0;
    // The caster's units come first. Status 13 removes them unless main and sub-target are the
    // same union or the caster is its own sub-target. With caster 0 under the status, target 5 and
    // sub-target 6 leave them out, while target 5 and sub-target 5 keep them.
    const bool OwnExcluded = BattleUnion_IsBadStatus(Caster, UNION_STATUS_OWN_EXCLUDED) == 1;
    if (!OwnExcluded || Target == SubTarget || Caster == SubTarget)
        Count = LogicTargetUnit_TargetUnitCandidate_AddUnion(Caster, Caster, Count);
    // A caster that is its own sub-target was listed just above and must not be entered twice.
    if (SubTarget != Caster)
        Count = LogicTargetUnit_TargetUnitCandidate_AddUnion(Caster, SubTarget, Count);
    // With one union as both main and sub-target, the unions in its km_lockup join the list. The
    // caster is passed over here because its units were handled first.
    if (Target == SubTarget)
        if (const FUnionBattleRow* B = BattleUnion_FindRow(SubTarget))
            for (s_char Partner : B->km_lockup)
                if (Partner >= 0 && Partner < BATTLE_UNION_COUNT && Partner != Caster &&
                    BattleUnion_IsEnable(Partner) == 1)
                    Count = LogicTargetUnit_TargetUnitCandidate_AddUnion(Caster, Partner, Count);
    return -1;
}
BATTLE_FUNCTION(LogicTargetUnit_MakeTargetUnitCandidate, 3)

int32 LogicTargetUnit_SelectTarget_AttrCheck(int32 Union, int32 Unit, int32 Given, int32 MaxTargeted,
                                             int32 Id, int32 NoActionSubjects, int32 Action, int32 Context)
{
    const FUnitRuleRow* R = _Rule(Id);
    if (!R)
        return 0;
    auto Conditions = LogicTarget_Conditions(*R);
    // Used when no action is known yet: a first condition about an action effect is replaced by
    // subject 0 in the working conditions, while the rule row stays as it is. The later conditions
    // are not changed.
    if (NoActionSubjects == 1 && _IsActionSubject(Conditions[0].Subject))
        Conditions[0].Subject = 0;
    const FUnitEval E{Union,         Unit,   Given,   MaxTargeted, _Bit(R->km_flags, 3) ? 1 : 0,
                      _Invert(Unit), Action, Context, Id};
    const FGambitPass Pass{&_UnitEvaluate, &_UnitFound, &_UnitConflict, &E};
    return LogicTarget_CombinePass(Conditions, R->km_flags, -1, Pass);
}
BATTLE_FUNCTION(LogicTargetUnit_SelectTarget_AttrCheck, 8)

int32 LogicTargetUnit_SelectTarget(int32 Union, int32 Unit, int32 Target, int32 Id, int32 SubTarget,
                                   int32 ActionArg, int32 KeyMax, int32 KeyCount)
{
    // Tested before anything else, so a unit that cannot think leaves the union's candidate list
    // and the random sequence untouched.
    if (BattleUnit_IsBadStatus_NoThink(Unit) == 1)
        return _Fallback(Unit, ACTION_CANT_THINK);
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    Battle_Assert(U != nullptr, "LogicTargetUnit_SelectTarget : Invalid union %d", Union);
    if (!U)
        return -1;
    if (Id == -1)
        Id = BattleUnit_GetLogicTargetUnit(Unit);
    // The candidate list lives in the union's row and is shared by its units. It is rebuilt on
    // each call, and the indices found below are valid only until the next rebuild.
    LogicTargetUnit_MakeTargetUnitCandidate(Union, Target, Id == LTU_TARGET_AS_SUB ? Target : SubTarget);
    const FUnitRuleRow* Head = _Rule(Id);
    if (!Head)
        return _Fallback(Unit, ACTION_NONE_FIRED);
    const int32 End = Id + Head->km_list_count;
    // The enemies of the union (the other side of it, whichever side it is on).
    const int32 Enemies = LogicCommon_GetSurvivedUnionNum(Union, 0);
    // The walk normally starts at the head. If the enemy sub-target has no surviving unit while
    // several enemy unions remain, it starts at the after-row; with no enemies left it starts at
    // End, so no row is tried and the fallback applies.
    int32 Start = Id;
    const bool bSubTargetEnemy =
        SubTarget >= 0 && (SubTarget < PARTY_UNION_COUNT) != (Union < PARTY_UNION_COUNT);
    if (Enemies > 1 && bSubTargetEnemy && LogicCommon_GetSurvivedUnitNumInUnion(SubTarget) == 0)
        Start = LogicTargetUnit_GetAfterLTU_id(Id);
    else if (Enemies == 0)
        Start = End;

    int32 MaxTargeted = 0;
    for (int32 I = Start; I < End; ++I)
    {
        const FUnitRuleRow* R = _Rule(I);
        if (!R)
            break;
        const bool bKey = _Bit(R->km_flags, 15);
        // Three reasons to pass over a row: bit 6 while union logic flag 1 is on, as ChooseUnitsSP
        // sets it for a rethink; a key row once the cap is reached; bit 5 while battle logic flag
        // 0 is on, as during Setup_Reinforced. A KeyMax of 0 means no cap.
        if ((_Bit(uint32(U->km_logic_flag), 1) && _Bit(R->km_flags, 6)) ||
            (bKey && KeyMax > 0 && KeyCount >= KeyMax) ||
            (_Bit(R->km_flags, 5) && BattleMain_LogicFlag_bCheck(0) == 1))
            continue;
        const int32 Action =
            LogicAction_SelectAction(Union, Unit, int32(R->km_action_key), ActionArg, SubTarget,
                                     _EffectUnits(*R, Union, Unit), R->km_cond1_subject);
        if (Action == -1)
            continue;
        const int32 Cost = LogicAction_GetActionApCost(Unit, Action);
        // A key row may pay from the reservation or from the forecast, but the two are not added
        // up: cost 5 with reservation 3 and forecast 4 is refused.
        if (!((bKey && U->km_ap_reservation >= Cost) || U->km_ap_forecast >= Cost))
            continue;
        if (!_ItemsAtHand(*U, Unit, Action, bKey))
            continue;
        if (LogicAction_CheckStatus(Union, Unit, Action) == 0 ||
            LogicGambit_CheckGattaiArts(Union, BattleActionData_Row(Action).km_btl_act_type_id) == 0)
            continue;
        // A key row with its AP or item already reserved skips the chance roll. Cost must be above
        // 0, since a free action would otherwise count as reserved with an empty reservation.
        const bool bReserved =
            bKey && ((U->km_ap_reservation >= Cost && Cost > 0) ||
                     LogicAction_PartyDouguForecast_CanUseAction_Reserved(Action, Unit) == 1);
        if (!bReserved)
        {
            const int32 Chance =
                R->km_rate == WEAPON_ARTS_RATE ? LogicGambit_GetWeaponArtsRatio(Union) : R->km_rate;
            // The draw must be below the chance: with a chance of 30, a draw of 29 passes and 30
            // fails. It comes after the usability tests, so rows refused above use up no draw
            // here.
            if (!(Chance > Battle_Random(100)))
                continue;
            MaxTargeted = LogicTarget_MaxTargetedOfFlags(R->km_flags);
        }
        const int32 Set =
            LogicTargetUnit_SelectTarget_AttrCheck(Union, Unit, SubTarget, MaxTargeted, I, 0, Action, 1);
        if (Set <= 0)
            continue;
        // Set holds positions in the candidate list, not unit ids, so the picked bit is translated
        // through the union's target array.
        const int32 Chosen = BattleUnion_GetTargetUnitArrayDirect(Union, LogicCommon_BITFLG_GET_RAND(Set));
        BattleUnit_SetTargetUnitTempDirect(Unit, Chosen);
        BattleUnit_SetCommandTempDirect(Unit, Action);
        // The cost is booked at once, so the units that choose after this one see what is left.
        // LogicThink_GiveBackAction makes the opposite calls when the choice is dropped.
        LogicArray_STReservationAll(Chosen, Action);
        LogicActionForecast_Subtract(Union, Unit, Action, bKey ? 1 : 0);
        return I;
    }
    return _Fallback(Unit, ACTION_NONE_FIRED);
}
BATTLE_FUNCTION(LogicTargetUnit_SelectTarget, 8)

int32 LogicTargetUnit_CanUseKeyAction(int32 Union, int32 Target, int32 Id, int32 SubTarget, int32 Commit)
{
    LogicTargetUnit_MakeTargetUnitCandidate(Union, Target, Id == 2 ? Target : SubTarget);
    const FUnitRuleRow* Head = _Rule(Id);
    if (!Head || Head->km_list_count == 0)
        return 0;
    int32 Result = 0;
    for (int32 I = Id; I < Id + Head->km_list_count; ++I)
    {
        const FUnitRuleRow* R = _Rule(I);
        if (!R)
            break;
        // Key rows alone matter here; the others are left to the normal walk in SelectTarget.
        if (!_Bit(R->km_flags, 15) || (_Bit(R->km_flags, 5) && BattleMain_LogicFlag_bCheck(0) == 1))
            continue;
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 W = BattleUnion_IsUnitEnableDirect(Union, Slot);
            if (W == -1 || BattleUnit_IsBadStatus_NoThink(W) == 1)
                continue;
            // No action has been selected at this point, so the conditions run with Action -1 and
            // without a first condition on action effects.
            if (LogicTargetUnit_SelectTarget_AttrCheck(Union, W, SubTarget, 0, I, 1, -1, 1) <= 0)
                continue;
            const int32 Units = _EffectUnits(*R, Union, W);
            // The loops do not stop at the first success, so with Commit set each further row and
            // unit that passes is handed on as well.
            if (LogicAction_CanUseKeyAction(Union, W, int32(R->km_action_key), Commit, SubTarget, Units,
                                            Commit, R->km_cond1_subject) == 1)
                Result = 1;
        }
    }
    if (Result == 1 && Commit == 1)
        if (FUnionBattleRow* U = BattleUnion_FindRow(Union))
        {
            // What was reserved leaves the free forecast, so ordinary rows cannot spend it:
            // forecast 10 and reservation 4 leave 6. A negative rest is raised to 0 with a
            // warning.
            int32 Left = appWrapSub(U->km_ap_forecast, U->km_ap_reservation);
            if (Left < 0)
            {
                Battle_Builtin(EBuiltin::_Prog_Warning, 1, "minus value! set ZERO.");
                Left = 0;
            }
            U->km_ap_forecast = Left;
            LogicAction_PartyDouguForecast_CutReserveFromForecast();
        }
    return Result;
}
BATTLE_FUNCTION(LogicTargetUnit_CanUseKeyAction, 5)

int32 LogicTargetUnit_IsEnableTopLTU_id(int32 Union, int32 Target, int32 SubTarget)
{
    const FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U || U->km_logic_target_unit < 0)
        return 0;
    const int32 Top = U->km_logic_target_unit;
    const FUnitRuleRow* R = _Rule(Top);
    if (!R)
        return 0;
    // Rewrites the union's candidate list as a side effect, so an index set from an earlier list
    // no longer applies after this call.
    LogicTargetUnit_MakeTargetUnitCandidate(Union, Target, SubTarget);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 W = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (W == -1 || BattleUnit_IsBadStatus_NoThink(W) == 1)
            continue;
        const int32 Action = LogicAction_SelectAction(Union, W, int32(R->km_action_key), 0, SubTarget, 0, -1);
        if (Action == -1 || LogicAction_CheckAP_Direct(Union, W, Action) == 0 ||
            LogicAction_PartyDouguForecast_CanUseAction_Forecast(Action, W) == 0 ||
            LogicAction_CheckStatus(Union, W, Action) == 0)
            continue;
        // Tests the top row alone, not the rows after it, and without the chance roll.
        if (LogicTargetUnit_SelectTarget_AttrCheck(Union, W, SubTarget, 0, Top, 0, Action, 0) > 0)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(LogicTargetUnit_IsEnableTopLTU_id, 3)

int32 LogicTargetUnit_ExecGambit2(int32 Unit, int32 Other, int32 Id)
{
    if (Id < 0)
        return -1;
    const FUnitRuleRow* R = _Rule(Id);
    // A km_exec_kind of -1 marks a row with nothing to execute. The answer is -1 in either case,
    // so it does not tell whether something ran.
    if (R && R->km_exec_kind != -1)
        LogicGambit_Exec(BattleRecord_UnionOfUnit(Unit), Unit, BattleRecord_UnionOfUnit(Other), Other,
                         R->km_exec_type, R->km_exec_kind, R->km_exec_index, R->km_exec_value);
    return -1;
}
BATTLE_FUNCTION(LogicTargetUnit_ExecGambit2, 3)

int32 LogicTargetUnit_ExecGambit(int32 Unit, int32 Other)
{
    // Uses the rule that was stored on Unit when its command was decided; a stored -1 ends in
    // ExecGambit2 without effect.
    const FUnitBattleRow* R = BattleRecord_UnitBattle(Unit);
    return R ? LogicTargetUnit_ExecGambit2(Unit, Other, R->km_logic_target_unit_id) : -1;
}
BATTLE_FUNCTION(LogicTargetUnit_ExecGambit, 2)
