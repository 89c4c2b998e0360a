// The AI think driver and the steps the AI's decisions share.
#include "Development/Src/QuorGame/Battle/AI/LogicThink.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicBookkeeping.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

namespace
{
// While set, SetupAll_AfterCommand turns it into status 21 at the end, so paths that end up with
// another kind of command clear it first.
constexpr int32 UNION_STATUS_SP_LISTED = 63;
constexpr int32 UNION_STATUS_SP_DECIDED = 21;
constexpr int32 UNIT_STATUS_LATEST_ORDER = 59;
// Unit lists given to a union whose target search found nothing: 1 in the monster and
// reinforcement paths, 23 for player unions.
constexpr int32 LTU_NONE_MONSTER = 1;
constexpr int32 LTU_NONE_PLAYER = 23;
// Union rule that an automatic player union gets under enemy advantage, in place of its own.
constexpr int32 LTUO_ENEMY_ADVANTAGE = 1;
// With this command the union's unit list is set to -1 instead of the command's own list.
constexpr int32 COMMAND_NO_SUB_RULE = 11;
// Encounter count for which the summon draw is random instead of derived from the count.
constexpr int32 SUMMON_DRAW_SPECIAL_COUNT = 9999;

// The eight pre and post fields of a union := -1.
void _ClearUnionSP(FUnionBattleRow& U)
{
    U.km_pre_command = U.km_pre_logic_target_union_id = U.km_pre_target_union_id =
        U.km_pre_sub_target_union_id = -1;
    U.km_post_command = U.km_post_logic_target_union_id = U.km_post_target_union_id =
        U.km_post_sub_target_union_id = -1;
}

// Clears one half and leaves the other, so choosing the post action does not wipe a pre action
// that is already decided.
void _ClearUnitSP(FUnitBattleRow& R, bool bPost)
{
    if (bPost)
        R.km_post_command = R.km_post_logic_target_unit_id = R.km_post_target_union_id =
            R.km_post_target_unit_id = -1;
    else
        R.km_pre_command = R.km_pre_logic_target_unit_id = R.km_pre_target_union_id =
            R.km_pre_target_unit_id = -1;
}

// The unit's own LTU for the new-action test of a menu command.
int32 _OwnLtu(int32 Unit)
{
    return BattleUnit_GetLogicTargetUnit(Unit);
}

// The union's LTU after a union search answered Ltuo (-1: none found).
int32 _LtuOfSearch(int32 Union, int32 Ltuo, int32 LtuNone)
{
    // Only -1 means "nothing found" and brings in the default target and LtuNone; other negative
    // values give no list at all.
    if (Ltuo == -1)
    {
        LogicTargetUnion_SelectTargetDefault(Union);
        return LtuNone;
    }
    return Ltuo < 0 ? -1 : LogicTargetUnionData_GetLTU(Ltuo);
}

// The union's command and targets from its last search.
void _TakeUnionSearch(int32 Union, FUnionBattleRow& U)
{
    // Reads the temp fields that a union search leaves in the row, so it must run before another
    // search for this union. The side check comes last because it needs both targets in place.
    BattleUnion_SetCommandDirect(Union, U.km_temp_command);
    U.km_target_union_id = U.km_temp_target_union_id;
    BattleUnion_SetSubTarget(Union, U.km_temp_sub_target_union_id);
    LogicThink_CheckTargetSides(Union);
}

// The automatic decision of a union from Ltuo.
void _AutoCommand(int32 Union, FUnionBattleRow& U, int32 Ltuo, int32 LtuNone, const char* NoneTrace,
                  bool bMark)
{
    // The order matters: the unit step reads the list, target and sub-target from the union's row,
    // so the search result has to be stored there first.
    const int32 Found = LogicTargetUnion_SelectTarget(Union, Ltuo);
    U.km_logic_target_union_id = s_short(Found);
    if (Found == -1)
        Battle_Trace(8, 0, NoneTrace, Union);
    U.km_logic_target_unit = s_short(_LtuOfSearch(Union, Found, LtuNone));
    _TakeUnionSearch(Union, U);
    LogicThink_ThinkUnits(Union, Found, bMark);
}

// A player union with a command decided in the menu; false when the list
// holds no option of that command for the decided target.
bool _DecidedCommand(int32 Union, FUnionBattleRow& U, int32 Command, int32 Target)
{
    FCommandRecord* Record = nullptr;
    int32 Option = -1;
    // Takes the first record for the decided target, then the first option in it that carries the
    // command.
    for (int32 Entry = 0; Entry < COMMAND_RECORD_COUNT && !Record; ++Entry)
        if (FCommandRecord* R = LogicCommand_ListRecord(Union, Entry); R && R->km_target_union == Target)
            Record = R;
    for (int32 O = 0; Record && O < COMMAND_OPTION_COUNT && Option < 0; ++O)
        if (Record->km_option_command[O] == Command)
            Option = O;
    // Nothing has been written up to here, so after false the caller can still run the automatic
    // decision on an unchanged union.
    if (Option < 0)
        return false;

    BattleUnion_SetCommandDirect(Union, Command);
    U.km_target_union_id = s_short(Target);
    U.km_logic_target_unit =
        s_short(Command == COMMAND_NO_SUB_RULE ? -1 : LogicCommand_GetCommandGambitId_Direct(Command));
    const int32 Sub = Record->km_option_sub_target[Option];
    BattleUnion_SetSubTarget(Union, Sub);
    // A command that is not an SP action drops status 63; otherwise the end of
    // SetupAll_AfterCommand would turn it into status 21.
    if (LogicCommandAttr_isSPAction(LogicCommand_GetLTC(Command)) != 1 &&
        BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) == 1)
        StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_LISTED);

    // Chooses the list tested for a new action: 0 takes the option's rule if that is a key row,
    // else the command's list; 1 takes the unit's own list; other values skip the test and keep
    // the menu's choice.
    const int32 Look = LogicCommand_isLookSeltLTUforNewAction(Command);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        FUnitBattleRow* R = BattleUnit_IsEnable(Unit) == 1 ? BattleUnit_FindRow(Unit) : nullptr;
        if (!R)
            continue;
        const FCommandSlotWords W = LogicCommand_Slot(*Record, Slot);
        int32 Action = W.Action[Option], TargetUnit = W.Target[Option], Ltu = W.Ltu[Option];
        int32 TestLtu = -1;
        if (Look == 0)
            TestLtu = Ltu >= 0 && LogicTargetUnit_IsKeyAction(Ltu) == 1
                          ? Ltu
                          : LogicCommand_GetCommandGambitId_Direct(Command);
        else if (Look == 1)
            TestLtu = _OwnLtu(Unit);
        const int32 New =
            Look == 0 || Look == 1 ? LogicAction_isEnableNewAction(Union, Unit, Target, TestLtu, Sub) : -1;
        if (New >= 0)
        {
            // A new action replaces the planned one. Bit 0 records the swap, which makes
            // GiveBackPlanned leave this unit alone, and km_command_sub1 keeps the action from the
            // menu.
            BattleUnit_CommandInfo_bOn(Unit, 0);
            R->km_command_sub1 = s_short(Action);
            Action = R->km_command_temp;
            TargetUnit = R->km_target_union_temp;
            Ltu = New;
        }
        else
        {
            if (Action == AI_ACTION_UNKNOWN)
            {
                // An unknown action without a force-unknown rule is decided afresh. That call
                // stores command and targets itself, so the writes at the end of the loop are
                // skipped.
                if (Ltu < 0 || LogicTargetUnit_isForceUnknown(Ltu) != 1)
                {
                    LogicCommon_Think_TargetUnit_Core(Union, Unit, 0, 0);
                    continue;
                }
                // The rule fixes the real action through its key, while bit 1 and km_command_sub1
                // keep it marked as unknown.
                Action = LogicAction_KeyRow(LogicTargetUnit_GetBtlAction(Ltu));
                BattleUnit_CommandInfo_bOn(Unit, 1);
                R->km_command_sub1 = s_short(AI_ACTION_UNKNOWN);
            }
            // Books the option's own action; the branch for a new action does not pass through
            // here.
            LogicActionForecast_Subtract(Union, Unit, Action, 0);
        }
        LogicArray_STReservationAll(TargetUnit, Action);
        BattleUnit_SetCommand_Direct(Unit, Action);
        BattleUnit_SetTargetUnit_Direct(Unit, TargetUnit);
        // The target union is derived from the unit, so the two cannot disagree; a negative target
        // unit gives union -1.
        BattleUnit_SetTargetUnion_Direct(Unit, LogicThink_UnionOfTarget(TargetUnit));
        R->km_logic_target_unit_id = s_short(Ltu);
    }
    return true;
}

// Unit status 59 for the units of a latest-order command whose action is of
// the kind that filter 17 names and of none that filters 16, 21 and 1 name.
void _MarkLatestOrder(int32 Union)
{
    // True when all bits of Filter are in Attr: 6 contains 2, but 4 does not contain 6. A filter
    // of 0 is contained in anything.
    auto All = [](int32 Attr, int32 Filter) { return (Attr & Filter) == Filter; };
    const int32 F16 = LogicActionAttr_GetActionBitfilter(16), F21 = LogicActionAttr_GetActionBitfilter(21);
    const int32 F1 = LogicActionAttr_GetActionBitfilter(1), F17 = LogicActionAttr_GetActionBitfilter(17);
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32 Unit, FUnitBattleRow& R)
                                  {
                                      if (LogicAction_CheckStatus(Union, Unit, R.km_command) != 1)
                                          return;
                                      const int32 Attr = BattleActionData_GetLogicActionAttr(R.km_command);
                                      // Filter 17 can be an "or" filter, where one shared bit is
                                      // enough; otherwise all of its bits are required.
                                      const bool b17 =
                                          LogicActionAttr_IsOr(17) == 1 ? (Attr & F17) != 0 : All(Attr, F17);
                                      if (!All(Attr, F16) && !All(Attr, F21) && !All(Attr, F1) && b17)
                                          StatusControl_SetUnitStatus(Unit, UNIT_STATUS_LATEST_ORDER);
                                  });
}

int32 _SummonDraw()
{
    // The remainder keeps the draw in 0 to 2 and repeatable for the same encounter count: 7 gives
    // 1, 9 gives 0.
    const int32 Count = SystemWork_GetBattleCount_Encount();
    return Count == SUMMON_DRAW_SPECIAL_COUNT ? Battle_Random(3) : Count % 3;
}
} // namespace

int32 LogicThink_UnionOfTarget(int32 Unit)
{
    // A negative id means no target and is answered before any row is looked up.
    return Unit < 0 ? -1 : BattleRecord_UnionOfUnit(Unit);
}

bool LogicThink_IsAliveUnit(int32 Unit)
{
    return BattleUnit_IsBadStatus_Dead(Unit) == 0;
}

bool LogicThink_IsAliveUnion(int32 Union)
{
    return BattleUnion_IsBadStatus_Dead(Union) == 0;
}

// Writes the decided fields directly, past the search's temp fields, and clears the rule id
// because no rule chose this action.
void LogicThink_SetSelfAction(int32 Union, int32 Unit, int32 Action)
{
    if (FUnitBattleRow* R = BattleUnit_FindRow(Unit))
    {
        R->km_command = s_short(Action);
        R->km_target_unit = s_short(Unit);
        R->km_target_union = s_short(Union);
        R->km_logic_target_unit_id = -1;
    }
}

// Commits what SelectTarget left in the temp fields. With Ltu -1 those hold the fallback action,
// so the unit still receives a command.
void LogicThink_TakeSearchResult(int32 Unit, int32 Ltu)
{
    if (FUnitBattleRow* R = BattleUnit_FindRow(Unit))
    {
        R->km_command = R->km_command_temp;
        // km_target_union_temp holds a unit id in spite of its name, which is why the union has to
        // be looked up from it.
        R->km_target_unit = R->km_target_union_temp;
        R->km_target_union = s_short(LogicThink_UnionOfTarget(R->km_target_union_temp));
        R->km_logic_target_unit_id = s_short(Ltu);
    }
}

void LogicThink_MarkAnonymous(int32 Unit)
{
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (R && R->km_command >= 0 && BattleAcitionData_IsAnonymous(R->km_command) == 1)
    {
        // The real action stays in km_command; bit 1 and km_command_sub1 add the mark that it is
        // to count as unknown.
        BattleUnit_CommandInfo_bOn(Unit, 1);
        R->km_command_sub1 = s_short(AI_ACTION_UNKNOWN);
    }
}

// With bForecast false only the reservation on the target is cancelled, and the item and AP
// forecasts stay as they are.
void LogicThink_GiveBackAction(int32 Union, int32 Unit, int32 Action, int32 Target, bool bForecast)
{
    if (bForecast)
    {
        LogicAction_PartyDouguForecast_AddForecast(Union, Unit, Action);
        LogicAction_APForecast_AddForecast(Union, Unit, Action);
    }
    LogicArray_STCancelAll(Target, Action);
}

void LogicThink_GiveBackPlanned(int32 Union, int32 Unit, int32 Action, int32 Target)
{
    // Skips a unit without an action or target, and one whose planned action was replaced by a new
    // one (bit 0).
    if (Action >= 0 && Target >= 0 && BattleUnit_CommandInfo_bCheck(Unit, 0) != 1)
        LogicThink_GiveBackAction(Union, Unit, Action, Target, true);
}

void LogicThink_FoldApReservation(int32 Union)
{
    if (BattleUnion_GetApReservationDirect(Union) >= 1)
        LogicAction_APForecast_ReturnReserve(Union);
}

void LogicThink_CheckTargetSides(int32 Union)
{
    const int32 Main = BattleUnion_GetTargetUnionDirect(Union);
    const int32 Sub = BattleUnion_GetSubTarget(Union);
    // Main and sub-target must be the same union or stand on opposite sides. Two different unions
    // of one side trip the assert.
    Battle_Assert(Main == Sub || BattleUnion_IsAllyUnion(Main) != BattleUnion_IsAllyUnion(Sub) ? 1 : 0,
                  "main to sub ga tigau. union = %d, main = %d, sub = %d", Union, Main, Sub);
}

void LogicThink_ClearSPDecidedStatus(int32 Union)
{
    // Flag 3 records that SetupAll_AfterCommand set status 21. Without the flag the status came
    // from elsewhere and is left alone.
    if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_DECIDED) == 1 &&
        BattleUnion_LogicFlag_bCheck(Union, 3) == 1)
    {
        BattleUnion_LogicFlag_bOff(Union, 3);
        StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_DECIDED);
    }
}

// Stores the result of a union search as the pre or post action. Without a rule or a target the
// fields keep their old values, so callers clear them first.
void LogicThink_ChooseUnionSP(int32 Union, bool bPost)
{
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    const int32 Rule =
        bPost ? BattleUnion_GetPostSPLogicTargetUnion(Union) : BattleUnion_GetPreSPLogicTargetUnion(Union);
    if (!U || Rule < 0)
        return;
    const int32 Found = LogicTargetUnion_SelectTarget(Union, Rule);
    if (Found < 0)
        return;
    (bPost ? U->km_post_logic_target_union_id : U->km_pre_logic_target_union_id) = s_short(Found);
    (bPost ? U->km_post_command : U->km_pre_command) = U->km_temp_command;
    (bPost ? U->km_post_target_union_id : U->km_pre_target_union_id) = U->km_temp_target_union_id;
    (bPost ? U->km_post_sub_target_union_id : U->km_pre_sub_target_union_id) = U->km_temp_sub_target_union_id;
}

// Gives each enabled unit its pre or post action from the union's choice and answers how many
// units found a rule. ChooseUnionSP must have run before, since the list and the targets are read
// from its fields.
int32 LogicThink_ChooseUnitsSP(int32 Union, bool bPost, bool bRethink)
{
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U)
        return 0;
    const int32 Ltuo = bPost ? U->km_post_logic_target_union_id : U->km_pre_logic_target_union_id;
    const int32 Target = bPost ? U->km_post_target_union_id : U->km_pre_target_union_id;
    const int32 Sub = bPost ? U->km_post_sub_target_union_id : U->km_pre_sub_target_union_id;
    const int32 Ltu = Ltuo >= 0 ? LogicTargetUnionData_GetLTU(Ltuo) : -1;
    const int32 KeyMax = LogicTargetUnionData_GetKeyCntMax(Ltuo);
    int32 KeyCount = 0, Found = 0;
    LogicThink_ForEachEnabledUnit(
        Union,
        [&](int32 Unit, FUnitBattleRow& R)
        {
            // Done before the test for a list, so old unit choices disappear even when the union
            // has no pre or post action.
            _ClearUnitSP(R, bPost);
            if (Ltu < 0)
                return;
            // Union logic flag 1 makes SelectTarget skip rows with bit 6. It is on for this one
            // search and must be off again before normal thinking.
            if (bRethink)
                BattleUnion_LogicFlag_bOn(Union, 1);
            const int32 Rule =
                LogicTargetUnit_SelectTarget(Union, Unit, Target, Ltu, Sub, 0, KeyMax, KeyCount);
            if (bRethink)
                BattleUnion_LogicFlag_bOff(Union, 1);
            s_short& Command = bPost ? R.km_post_command : R.km_pre_command;
            s_short& ToUnion = bPost ? R.km_post_target_union_id : R.km_pre_target_union_id;
            s_short& ToUnit = bPost ? R.km_post_target_unit_id : R.km_pre_target_unit_id;
            if (Rule < 0)
            {
                // The unit waits with itself as target; its rule id keeps the -1 written by
                // _ClearUnitSP.
                Command = s_short(AI_ACTION_NONE);
                ToUnion = s_short(Union);
                ToUnit = s_short(Unit);
                return;
            }
            ++Found;
            // The count carries over to the next unit, so the cap holds for the whole union: with
            // KeyMax 1, once one unit fires a key row the later ones skip such rows.
            if (LogicTargetUnit_IsKeyAction(Rule) == 1)
                ++KeyCount;
            Command = R.km_command_temp;
            ToUnit = R.km_target_union_temp;
            ToUnion = s_short(LogicThink_UnionOfTarget(R.km_target_union_temp));
            (bPost ? R.km_post_logic_target_unit_id : R.km_pre_logic_target_unit_id) = s_short(Rule);
        });
    // A union action that no unit can carry out is withdrawn, so the union does not keep a pre or
    // post command without any unit acting on it.
    if (Ltuo >= 0 && Found == 0)
    {
        if (bPost)
            U->km_post_command = U->km_post_logic_target_union_id = U->km_post_target_union_id =
                U->km_post_sub_target_union_id = -1;
        else
            U->km_pre_command = U->km_pre_logic_target_union_id = U->km_pre_target_union_id =
                U->km_pre_sub_target_union_id = -1;
    }
    return Found;
}

void LogicThink_ThinkUnits(int32 Union, int32 Ltuo, bool bMarkAnonymous)
{
    const int32 KeyMax = LogicTargetUnionData_GetKeyCntMax(Ltuo);
    int32 KeyCount = 0;
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32 Unit, FUnitBattleRow& R)
                                  {
                                      LogicCommon_Think_TargetUnit_Core(Union, Unit, KeyMax, KeyCount);
                                      // Reads the rule id that the call above has just stored, so
                                      // the count must come after it.
                                      if (LogicTargetUnit_IsKeyAction(R.km_logic_target_unit_id) == 1)
                                          ++KeyCount;
                                      if (bMarkAnonymous)
                                          LogicThink_MarkAnonymous(Unit);
                                  });
}

int32 LogicCommon_BattleStartInitialize()
{
    LogicArrayMain_AllReset();
    BattleMain_LogicFlag_Clear();
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (FUnionBattleRow* U = BattleUnion_FindRow(Union))
        {
            for (s_int& Word : U->km_logic_array)
                Word = 0;
            U->km_logic_flag = 0;
        }
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
        if (FUnitBattleRow* R = BattleUnit_FindRow(Unit))
        {
            LogicArrayUnit_AllReset(Unit);
            R->km_logic_flag = 0;
            // Slot 6 overrides the union's list when it is 0 or more. It needs -1 after the reset,
            // since 0 would name list 0.
            R->km_logic_array[6] = -1;
        }
    // Stored after LogicArrayMain_AllReset, so the reset does not touch the new draw.
    BattleMain_SetLogicArray(0, _SummonDraw());
    return -1;
}
BATTLE_FUNCTION(LogicCommon_BattleStartInitialize, 0)

int32 LogicCommon_RottoSummonId()
{
    BattleMain_SetLogicArray(0, _SummonDraw());
    return -1;
}
BATTLE_FUNCTION(LogicCommon_RottoSummonId, 0)

int32 LogicCommon_Think_TargetUnit_Core(int32 Union, int32 Unit, int32 KeyMax, int32 KeyCount)
{
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!R || !U)
        return -1;
    // The old choice is kept for the comparison at the end, because the search result overwrites
    // both fields.
    const int32 Action = R->km_command, Target = R->km_target_unit;
    if (BattleUnit_IsBadStatus_NoThink(Unit) == 1)
    {
        // -2 tells the caller that nothing changed; here the unit is already idle.
        if (Action == AI_ACTION_NONE)
            return -2;
        LogicThink_SetSelfAction(Union, Unit, AI_ACTION_NONE);
        return -1;
    }
    // A list in slot 6 of the unit goes before the union's list. If both are -1, SelectTarget
    // falls back to the unit's own list.
    const int32 Rule = R->km_logic_array[6] >= 0 ? R->km_logic_array[6] : U->km_logic_target_unit;
    const int32 Found = LogicTargetUnit_SelectTarget(Union, Unit, U->km_target_union_id, Rule,
                                                     U->km_sub_target_union_id, 0, KeyMax, KeyCount);
    if (Found == -1)
    {
        // When no rule fires, the previous command and target are saved; this must happen before
        // TakeSearchResult replaces them.
        R->km_last_target_unit = R->km_target_unit;
        R->km_last_command = R->km_command;
    }
    LogicThink_TakeSearchResult(Unit, Found);
    // Answers the rule only if command or target differs from before, else -2. A change to the
    // fallback action answers -1.
    return R->km_command != Action || R->km_target_unit != Target ? Found : -2;
}
BATTLE_FUNCTION(LogicCommon_Think_TargetUnit_Core, 4)

int32 LogicCommon_SetupAll_AfterCommand()
{
    // Counts, reservations and item forecasts are shared between unions, so they are reset once
    // before the first union decides and not inside the loop.
    BattleUnion_ClearTargetedCount_All();
    BattleUnit_ClearTargetedCount_All();
    LogicArray_STReserve_AllClear();
    LogicAction_PartyDouguForecast_ResetGlobal();
    LogicAction_PartyDouguForecast_CopyGlobal2Local();
    Battle_Trace(8, 0, "LogicCommon_SetupAll_AfterCommand : START.\n");

    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        FUnionBattleRow* U = BattleUnion_FindRow(Union);
        if (!U)
            continue;
        _ClearUnionSP(*U);
        if (BattleUnion_IsEnable(Union) != 1)
            continue;
        U->km_logic_target_union_id = -1;
        // The AP values must be fresh before the SP choices, because the unit search tests costs
        // against them and books what it picks.
        BattleUnion_ResetApForecast(Union);
        U->km_ap_reservation = 0;
        // Pre and post are chosen for the union first, then for its units, and both come before
        // the main command, which therefore gets the AP left over.
        for (bool bPost : {false, true})
            LogicThink_ChooseUnionSP(Union, bPost);
        for (bool bPost : {false, true})
            LogicThink_ChooseUnitsSP(Union, bPost, false);

        const bool bPlayer = BattleUnion_IsAllyUnion(Union) == 1;
        const FCommandListRow* L = bPlayer ? LogicCommand_ListRow(Union) : nullptr;
        const int32 Decided = L ? L->km_decide_command : -1;
        const int32 DecidedTarget = L ? L->km_decide_target : -1;
        // _DecidedCommand stands last because it changes the union; it runs once the command and
        // its target are known to be usable. When it succeeds, the automatic decision is skipped.
        if (Decided >= 0 && DecidedTarget != -1 && LogicCommand_isPCCommand(Decided) != 0 &&
            _DecidedCommand(Union, *U, Decided, DecidedTarget))
            continue;
        if (bPlayer)
        {
            // An automatic player union starts without status 63, so the loop at the end does not
            // take over a mark from before.
            if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) == 1)
                StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_LISTED);
            int32 Ltuo = LTUO_ENEMY_ADVANTAGE;
            if (BattleMain_IsEnemyAdvantage() == 1)
                Battle_Trace(
                    8, 0,
                    " LogicCommon_SetupAll_AfterCommand : PC AUTO COMMAND : ENEMY ADVANTAGE! SET ANMOKU "
                    "LTUo!\n");
            else
                Ltuo = LogicTargetUnion_GetLTUo(Union);
            _AutoCommand(Union, *U, Ltuo, LTU_NONE_PLAYER,
                         " LogicCommon_SetupAll_AfterCommand : PC[%d] AUTO COMMAND : target cant find, set "
                         "LTU none!\n",
                         false);
        }
        else
            _AutoCommand(
                Union, *U, LogicTargetUnion_GetLTUo(Union), LTU_NONE_MONSTER,
                " LogicCommon_SetupAll_AfterCommand : MONS[%d] AUTO COMMAND : target cant find, set LTU "
                "none!\n",
                true);
        // After all units of the union have chosen, a reservation of 1 or more goes back to the
        // forecast.
        LogicThink_FoldApReservation(Union);
    }

    UnitGrowth_Ready();
    // Cleared for all unions, enabled or not, before the closing loop starts.
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        BattleUnion_LogicFlag_bOff(Union, 6);
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* U = BattleUnion_FindRow(Union);
        if (!U || BattleUnion_IsEnable(Union) != 1)
            continue;
        if (U->km_union_type == 0)
            LogicCommon_CommandInsync(Union);
        // Status 63 becomes status 21 unless that is set already. Flag 3 is raised along with it,
        // so ClearSPDecidedStatus can later tell this status 21 from one set elsewhere.
        if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) == 1 &&
            BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_DECIDED) != 1)
        {
            BattleUnion_LogicFlag_bOn(Union, 3);
            StatusControl_SetUnionStatus(Union, UNION_STATUS_SP_DECIDED);
        }
        if (U->km_command == 85 || U->km_command == 86)
            _MarkLatestOrder(Union);
    }
    // Item reserves return to the forecast after all unions have decided, so no ordinary action
    // above could draw on them.
    LogicAction_PartyDouguForecast_AddReserve2Forecast();
    BattleMain_LogicFlag_bOff(0);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_SetupAll_AfterCommand, 0)

int32 LogicCommon_Setup_Reinforced(int32 Union, int32 bThink)
{
    Battle_Trace(8, 0, "LogicCommon_Setup_Reinforced called. caster_union_id = %d, isEnableThink = %d\n",
                 Union, bThink);
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    Battle_Assert(U && BattleUnion_IsEnable(Union) == 1 ? 1 : 0, "caster_union_id is not enable.");
    if (!U)
        return -1;
    // Battle logic flag 0 stays on for the whole setup, which keeps rows with bit 5 out of the
    // unit searches. The early return lies before it, so the flag cannot be left on that way.
    BattleMain_LogicFlag_bOn(0);
    _ClearUnionSP(*U);
    LogicArrayUnion_AllReset(Union);
    // Sets the whole word, so bit 0 is on and the other logic flags of the union are gone.
    U->km_logic_flag = 1;
    U->km_logic_target_union_id = -1;
    BattleUnion_ResetApForecast(Union);
    U->km_ap_reservation = 0;
    LogicArray_STReserve_AllClear();

    for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
    {
        FUnionBattleRow* O = BattleUnion_FindRow(Other);
        if (!O || BattleUnion_IsEnable(Other) != 1)
            continue;
        // Enabled unions that still aim at this id lose that target, so an old choice does not
        // carry over to the union being set up.
        if (O->km_target_union_id == Union)
            O->km_target_union_id = -1;
        if (O->km_sub_target_union_id == Union)
            BattleUnion_SetSubTarget(Other, -1);
    }
    // A reinforcement gets a post action but no pre action; the pre fields stay cleared.
    if (bThink == 1)
        LogicThink_ChooseUnionSP(Union, true);
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32 Unit, FUnitBattleRow& R)
                                  {
                                      // Both halves and the logic array are cleared before
                                      // ChooseUnitsSP below writes the new post choices.
                                      _ClearUnitSP(R, false);
                                      _ClearUnitSP(R, true);
                                      LogicArrayUnit_AllReset(Unit);
                                      R.km_logic_flag = 0;
                                  });
    if (bThink == 1)
        LogicThink_ChooseUnitsSP(Union, true, false);

    // Clears the main command and targets but not the post fields, which were decided just before
    // and must survive.
    U->km_command = U->km_logic_target_union_id = U->km_last_command = U->km_target_union_id =
        U->km_last_target_union_id = U->km_logic_target_unit = -1;
    BattleUnion_SetSubTarget(Union, -1);
    int32 Ltuo = -1;
    if (bThink == 1)
    {
        Ltuo = LogicTargetUnion_SelectTarget(Union, LogicTargetUnion_GetLTUo(Union));
        U->km_logic_target_union_id = s_short(Ltuo);
        if (Ltuo == -1)
            Battle_Trace(8, 0, " LogicCommon_Setup_Reinforced : [%d] : target cant find, set LTU none!\n",
                         Union);
        // The monster list is the fallback here for either side.
        U->km_logic_target_unit = s_short(_LtuOfSearch(Union, Ltuo, LTU_NONE_MONSTER));
        BattleUnion_SetCommandDirect(Union, U->km_temp_command);
        U->km_target_union_id = U->km_temp_target_union_id;
        BattleUnion_SetSubTarget(Union, U->km_temp_sub_target_union_id);
        Battle_Trace(
            8, 0,
            " LogicCommon_Setup_Reinforced : SET PC AUTO COMMAND : decided target union = %d, decided sub "
            "target union = %d\n",
            int32(U->km_target_union_id), int32(U->km_sub_target_union_id));
        LogicThink_CheckTargetSides(Union);
    }
    LogicThink_ForEachEnabledUnit(Union,
                                  [&](int32, FUnitBattleRow& R)
                                  {
                                      // Must come before ThinkUnits: clearing km_command_info
                                      // later would erase the anonymous mark, and clearing the
                                      // commands later would drop the new decisions.
                                      R.km_command = R.km_command_sub1 = R.km_command_sub2 =
                                          R.km_logic_target_unit_id = -1;
                                      R.km_command_info = 0;
                                      R.km_target_unit = R.km_target_union = R.km_last_target_unit =
                                          R.km_last_command = -1;
                                  });
    // Units of a union that is not an ally get the anonymous mark. Without bThink the union keeps
    // no command until something else decides one.
    if (bThink == 1)
        LogicThink_ThinkUnits(Union, Ltuo, BattleUnion_IsAllyUnion(Union) != 1);
    BattleMain_LogicFlag_bOff(0);
    Battle_Trace(8, 0, "LogicCommon_Setup_Reinforced : END.\n");
    return -1;
}
BATTLE_FUNCTION(LogicCommon_Setup_Reinforced, 2)
