// Command lists of the player unions and the command choice.
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

#include <array>
#include <cstddef>

namespace
{
using FCommandRow = FQuorPlanDatabattle_commandSt;
using FAttrRow = FQuorPlanDatabattle_command_attrSt;

// The slot words of a record lie in three arrays of five per slot.
constexpr std::ptrdiff_t SLOT_STRIDE =
    (offsetof(FCommandRecord, km_slot1_action) - offsetof(FCommandRecord, km_slot0_action)) / sizeof(s_int);
// LogicCommand_Slot reaches the target and ltu words by adding five and ten to the action pointer.
// These checks stop the build if the record layout no longer has the three arrays directly behind
// each other.
static_assert(offsetof(FCommandRecord, km_slot0_target) - offsetof(FCommandRecord, km_slot0_action) ==
              COMMAND_OPTION_COUNT * sizeof(s_int));
static_assert(offsetof(FCommandRecord, km_slot0_ltu) - offsetof(FCommandRecord, km_slot0_target) ==
              COMMAND_OPTION_COUNT * sizeof(s_int));
static_assert(sizeof(FCommandRecord) == 384, "a command record is 96 words");

// A union at exactly 6000 counts as near: the near test rejects distances above it, the far test
// rejects distances up to and including it.
constexpr int32 NEAR_DISTANCE = 6000;
constexpr int32 UNION_STATUS_SP_LISTED = 63;
constexpr int32 UNION_STATUS_SP_DECIDED = 21;
constexpr int32 UNION_STATUS_ANIMATE = 13;
constexpr int32 UNKNOWN_ACTION = 5;
constexpr int32 DEBUG_SWITCH_WAIT_OPTION = 2;
constexpr int32 WAIT_COMMAND = 8;

// Bits of logic_ctrl.
enum : int32
{
    // The row takes option 0, empties options 1 to 4 and ends the build of the record.
    LTC_EXCLUSIVE = 0,
    LTC_NEED_KEY = 1,
    LTC_WATCH_NO_TARGET = 2,
    // Skips the checks against commands and gambits already offered, and the later comparison of
    // action types.
    LTC_ALLOW_REPEATS = 3,
    // Wins over LTC_KEY_MAX_1 when both are set. With neither bit the limit handed to the target
    // selection is 0.
    LTC_KEY_MAX_2 = 4,
    LTC_KEY_MAX_1 = 5,
    LTC_RETHINK_CHECK = 6,
    // Drops the two gambit comparisons but still refuses the same command with the same sub
    // target.
    LTC_SKIP_SAME_GAMBIT = 7,
    LTC_SP_ACTION = 13,
    LTC_ONLY_NEAR = 14,
    LTC_ONLY_FAR = 15,
};

bool _Bit(uint32 Word, int32 Bit)
{
    return ((Word >> Bit) & 1u) != 0;
}

// A negative id means "no command" and gives null silently. Other ids go through the reporting
// search.
const FCommandRow* _Command(int32 Command)
{
    if (Command < 0)
        return nullptr;
    return BattleRecord_FindRowReported<const FCommandRow>(PLANDTID_battle_command, Command,
                                                           "battle_command row %d is out of range");
}

const FAttrRow* _Attr(int32 Ltc)
{
    if (Ltc < 0)
        return nullptr;
    return BattleRecord_FindRowReported<const FAttrRow>(PLANDTID_battle_command_attr, Ltc,
                                                        "battle_command_attr row %d is out of range");
}

int32 _AttrCount()
{
    // LogicCommand_GetLTC and LogicCommand_SelectCommand use rows below this count without a null
    // test. An invalid sheet, or one whose rows are shorter than FAttrRow, therefore counts as
    // empty.
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(PLANDTID_battle_command_attr))
        return 0;
    const FQuorPlanSheet& S = Set->Sheets[SIZE_T(PLANDTID_battle_command_attr)];
    return S.RowSize >= int32(sizeof(FAttrRow)) ? S.RowCount : 0;
}

int32 _CtrlBit(int32 Ltc, int32 Bit)
{
    const FAttrRow* R = _Attr(Ltc);
    return R && _Bit(R->km_logic_ctrl, Bit) ? 1 : 0;
}

// Missing is what the caller gets for a negative id or a row that isn't found. Getters whose field
// can validly be 0 pass -1 so that the two cases stay apart.
template <class F> int32 _CommandField(int32 Command, F Read, int32 Missing = 0)
{
    const FCommandRow* R = _Command(Command);
    return R ? int32(Read(*R)) : Missing;
}

int32 _ActionType(int32 Action)
{
    return Action < 0 ? -1 : BattleActionData_GetBtlActTypeId(Action);
}

// The curved mark is a flag and goes to 0. The other words are ids or amounts where 0 can be real,
// so they go to -1.
void _ClearOption(FCommandRecord& R, int32 Option)
{
    R.km_option_command[Option] = -1;
    R.km_option_ap_left[Option] = -1;
    R.km_option_sub_target[Option] = -1;
    R.km_option_navi_curved[Option] = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const FCommandSlotWords W = LogicCommand_Slot(R, Slot);
        W.Action[Option] = W.Target[Option] = W.Ltu[Option] = -1;
    }
}

// The same option (command) of the five options of each list record.
template <class FDo> bool _AnyListOption(int32 Union, FDo Match)
{
    // Looks in the finished list records, not in the temp record under construction. Cleared
    // options are passed to Match too, so Match has to reject command -1 itself.
    for (int32 Entry = 0; Entry < COMMAND_RECORD_COUNT; ++Entry)
        if (FCommandRecord* R = LogicCommand_ListRecord(Union, Entry))
            for (int32 O = 0; O < COMMAND_OPTION_COUNT; ++O)
                if (Match(*R, O))
                    return true;
    return false;
}

// The gambit evaluation of one LTC's clauses.
struct FAttrEval
{
    int32 Caster;
    int32 Target;
    int32 MaxTargeted;
    int32 KeepNoTarget;
    // Reaches the first clause; the other two are evaluated with 1.
    int32 NoDistance;
    int32 Ltc;
    // Address of the first clause, used to recognise it during evaluation. It must point into the
    // same array that is given to LogicTarget_CombinePass.
    const FGambitCondition* First;
};

int32 _AttrEvaluate(const void* Context, const FGambitCondition& C, int32 Mask)
{
    const auto& E = *static_cast<const FAttrEval*>(Context);
    // The clause is recognised by its address, not by its contents. If a copy of the first clause
    // were passed here, the caller's distance setting would be replaced by 1.
    return LogicGambit_Core(0, Mask, E.Caster, E.Target, -1, C.Type, C.Subject, C.Value1, C.Value2,
                            E.MaxTargeted, E.KeepNoTarget, &C == E.First ? E.NoDistance : 1, 0, 0, -1, 1);
}

bool _AttrFound(const void* Context, const FGambitCondition& C)
{
    const auto& E = *static_cast<const FAttrEval*>(Context);
    // Uses the full mask -1 instead of the mask narrowed by other clauses, and takes every
    // non-zero result as found.
    return LogicGambit_Core(2, -1, E.Caster, E.Target, -1, C.Type, C.Subject, C.Value1, C.Value2, 0,
                            E.KeepNoTarget, 1, 0, 0, -1, 1) != 0;
}

void _AttrConflict(const void* Context)
{
    const auto& E = *static_cast<const FAttrEval*>(Context);
    Battle_Assert(0, "OR and SUB coudnt use at once! caster_union_id = %d, logic_target_union pos %d",
                  E.Caster, E.Ltc);
}

// The options made so far in one record build.
struct FBuild
{
    int32 Caster;
    int32 Target;
    // Number of options made, which is also the index of the next one. It becomes -1 once an
    // exclusive row has taken the record, and that stops the row loop.
    int32 Made = 0;
    // Counts options whose command has a sub target. Once it is 2, further rows with such commands
    // are refused.
    int32 SubTargetOptions = 0;
    // -1 while no SP row has made an option. An exclusive row stores 0 and other rows store the
    // count after adding theirs, so compare it with -1 and don't use it as an index.
    int32 SpOption = -1;
    bool bIcon5 = false;
};

// Tries LTC row Ltc for the record; true when it made an option.
bool _TryRow(FBuild& B, FCommandRecord& Temp, int32 Ltc)
{
    // The row passes its cheap filters first, then the attribute check, then the repeat checks. Up
    // to there Temp is unchanged. After that the option is written at N and each unit of the
    // caster picks its action for it. A false result lets the caller try the next row of the same
    // group.
    const FAttrRow* A = _Attr(Ltc);
    FUnionBattleRow* U = BattleUnion_FindRow(B.Caster);
    if (!A || !U)
        return false;
    const uint32 Ctrl = A->km_logic_ctrl;
    const int32 Command = A->km_command;
    // A draw of 30 passes a ratio of 31 but not one of 30. The draw comes before the other
    // filters, so a row rejected later has still used up a random number.
    if (!(Battle_Random(100) < A->km_select_ratio))
        return false;
    if (_Bit(Ctrl, LTC_ONLY_NEAR) || _Bit(Ctrl, LTC_ONLY_FAR))
    {
        const int32 D = Battle_Builtin(EBuiltin::_Prog_GetUnionDistance, 2, B.Caster, B.Target);
        // With both bits set the near rule decides and the far rule is not looked at.
        if (_Bit(Ctrl, LTC_ONLY_NEAR) ? D > NEAR_DISTANCE : D <= NEAR_DISTANCE)
            return false;
    }
    const bool bRepeats = _Bit(Ctrl, LTC_ALLOW_REPEATS);
    // The search covers the records already copied for earlier targets, with whatever sub target.
    // An SP command is thus offered against the first target it fits and not repeated for later
    // ones.
    if (_Bit(Ctrl, LTC_SP_ACTION) && !bRepeats && LogicCommand_isExistCommand(B.Caster, -1, Command, -1, -1))
        return false;
    const bool bSubCommand = LogicCommand_isSubTarget(Command) == 1;
    int32 NoDistance = 1;
    if (bSubCommand)
    {
        if (B.SubTargetOptions > 1)
            return false;
        // Distance filtering is turned on (0) just for a near-only row whose command has a sub
        // target. Other rows pass 1.
        NoDistance = _Bit(Ctrl, LTC_ONLY_NEAR) ? 0 : 1;
    }
    // bIcon5 covers the record being built, which the list search can't see yet. The search covers
    // the records of earlier targets.
    if (A->km_one_icon5 == 1 && (B.bIcon5 || LogicCommand_isExistCommand(B.Caster, -1, -1, 5, -1)))
        return false;
    // The check returns a bit mask. Zero means no candidate, and a value with the top bit set is
    // negative and also ends the row. Afterwards Sub holds the one candidate drawn from the mask.
    int32 Sub = LogicCommand_SelectCommand_AttrCheck(B.Caster, B.Target, 0, Ltc, NoDistance);
    if (Sub < 1)
        return false;
    Sub = LogicCommon_BITFLG_GET_RAND(Sub);

    // Forecasts and reservations from the previously tried row are dropped first, so this row's
    // units plan from a fresh state. The party item forecast is worked on in a local copy, which
    // goes back to the global reservation only if the row makes an option.
    BattleUnion_ResetApForecast(B.Caster);
    U->km_ap_reservation = 0;
    LogicArray_STReserve_AllClear();
    LogicAction_PartyDouguForecast_CopyGlobal2Local();

    const int32 Gambit = LogicCommand_GetCommandGambitId_Direct(Command);
    if (_Bit(Ctrl, LTC_NEED_KEY) && LogicTargetUnit_CanUseKeyAction(B.Caster, B.Target, Gambit, Sub, 1) == 0)
        return false;
    if (!bRepeats)
    {
        // Refuses the same command on the same sub target in a record of an earlier target.
        if (LogicCommand_isExistCommand(B.Caster, Sub, Command, -1, -1))
            return false;
        if (!_Bit(Ctrl, LTC_SKIP_SAME_GAMBIT))
        {
            // Different commands can share a gambit, so the pair of gambit and sub target is
            // compared as well.
            if (Sub >= 0 && Gambit >= 0 && LogicCommand_isExistCommand(B.Caster, Sub, -1, -1, Gambit))
                return false;
            if (B.Made > 0)
            {
                // Without a gambit there is nothing to compare with the options already in this
                // record, so such a row can only supply the first option.
                if (Gambit < 0)
                    return false;
                // Compares with the options of the record being built. A command without a sub
                // target has stored the target union in this word, so it matches when Sub is that
                // union.
                for (int32 O = 0; O < B.Made && O < COMMAND_OPTION_COUNT; ++O)
                    if (Temp.km_option_sub_target[O] == Sub &&
                        LogicCommand_GetCommandGambitId_Direct(Temp.km_option_command[O]) == Gambit)
                        return false;
            }
        }
    }

    const bool bExclusive = _Bit(Ctrl, LTC_EXCLUSIVE);
    // An exclusive row writes over option 0, even if earlier rows have already made options.
    const int32 N = bExclusive ? 0 : B.Made;
    if (Command == 228 || Command == 239 || Command == 240 || Command == 241)
        BattleMain_LogicFlag_bOn(4);
    Temp.km_option_command[N] = Command;
    if (bSubCommand)
        ++B.SubTargetOptions;
    // Commands without a sub target keep the main target here, so later comparisons find a union
    // in this word for both kinds.
    Temp.km_option_sub_target[N] = bSubCommand ? Sub : B.Target;
    Temp.km_option_navi_curved[N] = LogicCommand_isNaviCurved(Command);

    // The targeted counts are emptied before the slots choose and raised after each choice below.
    // Later slots therefore see the picks of earlier slots of this option, and none left from
    // another option.
    BattleUnit_ClearTargetedCount_All();
    // The union carries the command while its units select and gives it up after the slot loop.
    // Building the list must not leave a command looking as if it were chosen.
    BattleUnion_SetCommandDirect(B.Caster, Command);
    const int32 KeyMax = _Bit(Ctrl, LTC_KEY_MAX_2) ? 2 : _Bit(Ctrl, LTC_KEY_MAX_1) ? 1 : 0;
    int32 KeyCount = 0;
    bool bUnknown = false;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(B.Caster, Slot);
        if (Unit < 0)
            continue;
        // Slots choose in order, and KeyCount tells a unit how many key actions the slots before
        // it have taken. Changing the slot order can change which unit gets the key action.
        const int32 Ltu =
            LogicTargetUnit_SelectTarget(B.Caster, Unit, B.Target, Gambit, Sub, 1, KeyMax, KeyCount);
        FUnitBattleRow* R = BattleUnit_FindRow(Unit);
        if (!R)
            continue;
        if (Ltu >= 0 && LogicTargetUnit_IsKeyAction(Ltu) == 1)
            ++KeyCount;
        // Overwrites the action just selected, so it has to come after the selection and before
        // the words are copied into the record.
        if (Ltu >= 0 && LogicTargetUnit_isForceUnknown(Ltu) == 1)
            R->km_command_temp = s_short(UNKNOWN_ACTION);
        const FCommandSlotWords W = LogicCommand_Slot(Temp, Slot);
        W.Action[N] = R->km_command_temp;
        W.Target[N] = R->km_target_union_temp;
        W.Ltu[N] = Ltu;
        bUnknown = bUnknown || R->km_command_temp == UNKNOWN_ACTION;
        if (R->km_target_union_temp >= 0)
            BattleUnit_IncreaseTargetedCount(R->km_target_union_temp);
    }
    U->km_command = -1;
    // One unknown action is enough to make the AP of the whole option unknown (-1). No total is
    // computed then.
    if (bUnknown)
        Temp.km_option_ap_left[N] = -1;
    else
    {
        // The reserve is returned before the total is read, because both work on the same union's
        // forecast.
        LogicAction_APForecast_ReturnReserve(B.Caster);
        Temp.km_option_ap_left[N] = BattleUnion_GetTotalApForecast(B.Caster);
    }

    if (bExclusive)
    {
        // The field is more than a yes/no value: 2 marks a command that is decided at once. This
        // happens for the default target alone, so a record for another target can't change the
        // decision.
        if (LogicCommand_isPCCommand(Command) == 2 && B.Target == U->km_target_union_id_default)
        {
            Battle_Assert(
                BattleUnion_IsEnable(B.Caster),
                "BattleUnion_SetDefaultTargetUnionDirect : DAMEPO SLabel_sUNION_BATTLE_WORK[%d] is not "
                "enable",
                B.Caster);
            if (FCommandListRow* L = LogicCommand_ListRow(B.Caster))
            {
                L->km_decide_command = Command;
                L->km_decide_target = B.Target;
            }
        }
        // Options from rows tried earlier are removed, which leaves the exclusive command as the
        // single choice.
        for (int32 O = 1; O < COMMAND_OPTION_COUNT; ++O)
            _ClearOption(Temp, O);
        // Marks the record as closed although option 0 is filled. The loop in
        // LogicCommand_SelectCommand stops on this value, and no debug wait option is added.
        B.Made = -1;
        B.SpOption = _Bit(Ctrl, LTC_SP_ACTION) ? 0 : -1;
    }
    else
    {
        // From the second option on, an option aimed at the main target must differ from the
        // earlier ones in what the units do, not just in its command.
        if (N >= 1 && !bRepeats && Temp.km_option_sub_target[N] == B.Target)
        {
            std::array<int32, UNION_SLOT_COUNT> Types{};
            // Types are compared rather than action ids, so two actions of one type count as
            // equal. An empty slot gives -1 and equals another empty slot.
            for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
                Types[size_t(Slot)] = _ActionType(LogicCommand_Slot(Temp, Slot).Action[N]);
            for (int32 O = 0; O < N; ++O)
            {
                bool bSame = true;
                for (int32 Slot = 0; Slot < UNION_SLOT_COUNT && bSame; ++Slot)
                    bSame = _ActionType(LogicCommand_Slot(Temp, Slot).Action[O]) == Types[size_t(Slot)];
                if (bSame)
                {
                    // The option is already written at N, so it has to be emptied again. Made has
                    // not been raised yet, so the next row reuses the same index.
                    _ClearOption(Temp, N);
                    Temp.km_option_ap_left[N] = -1;
                    return false;
                }
            }
        }
        B.Made = N + 1;
        // Keeps the running option count in the union while rows are tried.
        // LogicCommand_SelectCommand sets it to 0 first, and exclusive rows don't touch it.
        U->km_logic_array[4] = B.Made;
        if (_Bit(Ctrl, LTC_SP_ACTION) && B.SpOption == -1)
            B.SpOption = B.Made;
    }
    if (Command > 0 && LogicCommand_GetIconID(Command) == 5)
        B.bIcon5 = true;
    // Reached only by rows that made an option, so rejected rows leave the global reservation as
    // it was.
    LogicAction_PartyDouguForecast_SetMaxLocalValue2GlobalReserved();
    return true;
}
} // namespace

FCommandSlotWords LogicCommand_Slot(FCommandRecord& Record, int32 Slot)
{
    // For option 3 the action is at Base + 3, the target at Base + 8 and the ltu at Base + 13. The
    // pointers lead into the record, so writing through them changes it. Slot is not checked and
    // must be from 0 to UNION_SLOT_COUNT - 1.
    s_int* Base = Record.km_slot0_action + SLOT_STRIDE * Slot;
    return {Base, Base + COMMAND_OPTION_COUNT, Base + 2 * COMMAND_OPTION_COUNT};
}

FCommandRecord* LogicCommand_TempRecord()
{
    // There is one temp record for all unions, so a result must be copied to the list before the
    // next build starts.
    return BattleRecord_FindRow<FCommandRecord>(PLANDTID_t_battle_menu_command_temp, 0);
}

FCommandListRow* LogicCommand_ListRow(int32 Union)
{
    return BattleRecord_FindRow<FCommandListRow>(PLANDTID_t_battle_menu_command_list, Union);
}

FCommandRecord* LogicCommand_ListRecord(int32 Union, int32 Entry)
{
    if (!LogicCommand_ListRow(Union) || Entry < 0 || Entry >= COMMAND_RECORD_COUNT)
        return nullptr;
    const FQuorPlanSheet& S = PlanData_GetSheetSet()->Sheets[SIZE_T(PLANDTID_t_battle_menu_command_list)];
    // Makes sure the whole record lies inside the row. With a base of 12 and a stride of 384,
    // entry 1 needs a row of at least 12 + 2 * 384 = 780 bytes.
    if (Entry >= S.CastCount || S.CastStride < int32(sizeof(FCommandRecord)) || S.CastBase < 0 ||
        S.CastBase + (Entry + 1) * S.CastStride > S.RowSize)
        return nullptr;
    return static_cast<FCommandRecord*>(
        PlanSheet_GetCastRecord(PLANDTID_t_battle_menu_command_list, Union, Entry));
}

void LogicCommand_ClearRecord(FCommandRecord& Record)
{
    // A target of -1 marks the record as unused; the count over the list skips it.
    Record.km_target_union = -1;
    for (int32 O = 0; O < COMMAND_OPTION_COUNT; ++O)
        _ClearOption(Record, O);
}

int32 LogicCommand_GetIconID(int32 Command)
{
    // Command 0 gives -1 as well, unlike the other getters, which look up row 0.
    return Command < 1 ? -1
                       : _CommandField(
                             Command, [](const FCommandRow& R) { return R.km_icon_id; }, -1);
}
BATTLE_FUNCTION(LogicCommand_GetIconID, 1)

int32 LogicCommand_isPCCommand(int32 Command)
{
    return _CommandField(Command, [](const FCommandRow& R) { return R.km_is_pc_command; });
}
BATTLE_FUNCTION(LogicCommand_isPCCommand, 1)

int32 LogicCommand_isLockup(int32 Command)
{
    return _CommandField(Command, [](const FCommandRow& R) { return R.km_can_lockup; });
}
BATTLE_FUNCTION(LogicCommand_isLockup, 1)

int32 LogicCommand_isLostLockup(int32 Command)
{
    return _CommandField(Command, [](const FCommandRow& R) { return R.km_lost_lockup; });
}
BATTLE_FUNCTION(LogicCommand_isLostLockup, 1)

int32 LogicCommand_isSubTarget(int32 Command)
{
    return _CommandField(Command, [](const FCommandRow& R) { return R.km_is_sub_target; });
}
BATTLE_FUNCTION(LogicCommand_isSubTarget, 1)

int32 LogicCommand_isBackmostOrder(int32 Command)
{
    return _CommandField(Command, [](const FCommandRow& R) { return R.km_is_backmost_order; });
}
BATTLE_FUNCTION(LogicCommand_isBackmostOrder, 1)

int32 LogicCommand_isLookSeltLTUforNewAction(int32 Command)
{
    return _CommandField(Command, [](const FCommandRow& R) { return R.km_look_self_ltu; });
}
BATTLE_FUNCTION(LogicCommand_isLookSeltLTUforNewAction, 1)

int32 LogicCommand_isMove(int32 Command)
{
    // A negative command gives -1, while a missing row gives 0.
    return Command < 0 ? -1 : _CommandField(Command, [](const FCommandRow& R) { return R.km_is_move; });
}
BATTLE_FUNCTION(LogicCommand_isMove, 1)

int32 LogicCommand_isNaviCurved(int32 Command)
{
    return _CommandField(Command,
                         [](const FCommandRow& R) { return R.km_aim_side == 1 || R.km_aim_rear == 1; });
}
BATTLE_FUNCTION(LogicCommand_isNaviCurved, 1)

int32 LogicCommand_GetAddSelectFrontRatio(int32 Command)
{
    return _CommandField(Command, [](const FCommandRow& R) { return R.km_add_select_front_ratio; });
}
BATTLE_FUNCTION(LogicCommand_GetAddSelectFrontRatio, 1)

int32 LogicCommand_GetAddSelectedFrontRatio(int32 Command)
{
    return _CommandField(Command, [](const FCommandRow& R) { return R.km_add_selected_front_ratio; });
}
BATTLE_FUNCTION(LogicCommand_GetAddSelectedFrontRatio, 1)

int32 LogicCommand_GetCommandGambitId_Direct(int32 Command)
{
    // -1 means no gambit, since callers treat 0 and above as a real one.
    return _CommandField(
        Command, [](const FCommandRow& R) { return R.km_gambit_id; }, -1);
}
BATTLE_FUNCTION(LogicCommand_GetCommandGambitId_Direct, 1)

int32 LogicCommand_GetRethinkLTUo(int32 Command)
{
    return _CommandField(
        Command, [](const FCommandRow& R) { return R.km_rethink_ltuo; }, -1);
}
BATTLE_FUNCTION(LogicCommand_GetRethinkLTUo, 1)

int32 LogicCommandAttr_GetCommand(int32 Ltc)
{
    const FAttrRow* R = _Attr(Ltc);
    return R ? R->km_command : -1;
}
BATTLE_FUNCTION(LogicCommandAttr_GetCommand, 1)

int32 LogicCommandAttr_IsNeedKeyAction(int32 Ltc)
{
    return _CtrlBit(Ltc, LTC_NEED_KEY);
}
BATTLE_FUNCTION(LogicCommandAttr_IsNeedKeyAction, 1)

int32 LogicCommandAttr_isWatchCantTargetStatus(int32 Ltc)
{
    return _CtrlBit(Ltc, LTC_WATCH_NO_TARGET);
}
BATTLE_FUNCTION(LogicCommandAttr_isWatchCantTargetStatus, 1)

int32 LogicCommandAttr_IsCheckAttrAtRethink(int32 Ltc)
{
    return _CtrlBit(Ltc, LTC_RETHINK_CHECK);
}
BATTLE_FUNCTION(LogicCommandAttr_IsCheckAttrAtRethink, 1)

int32 LogicCommandAttr_isSPAction(int32 Ltc)
{
    return _CtrlBit(Ltc, LTC_SP_ACTION);
}
BATTLE_FUNCTION(LogicCommandAttr_isSPAction, 1)

int32 LogicCommandAttr_isOnlyNearTarget(int32 Ltc)
{
    return _CtrlBit(Ltc, LTC_ONLY_NEAR);
}
BATTLE_FUNCTION(LogicCommandAttr_isOnlyNearTarget, 1)

int32 LogicCommandAttr_isOnlyFarTarget(int32 Ltc)
{
    return _CtrlBit(Ltc, LTC_ONLY_FAR);
}
BATTLE_FUNCTION(LogicCommandAttr_isOnlyFarTarget, 1)

int32 LogicCommand_GetLTC(int32 Command)
{
    // Returns the lowest row with this command. Further rows that use the same command are not
    // reported.
    const int32 Count = _AttrCount();
    for (int32 Ltc = 0; Ltc < Count; ++Ltc)
        if (_Attr(Ltc)->km_command == Command)
            return Ltc;
    return -1;
}
BATTLE_FUNCTION(LogicCommand_GetLTC, 1)

int32 LogicCommandAttr_GetTopLTC(int32 Ltc)
{
    // Only the first row of a group carries a group number, so the search walks back to the
    // nearest row where it isn't 0. If row 10 holds 3, rows 11 and 12 lead to 10. The groups at 86
    // and 116 are treated as parts of the one at 82. A row outside the table is reported and gives
    // -1.
    for (int32 Row = Ltc < _AttrCount() ? Ltc : -1; Row >= 0; --Row)
        if (_Attr(Row)->km_group_num != 0)
            return Row == 86 || Row == 116 ? 82 : Row;
    Battle_Assert(0, "can't find LTC top...");
    return -1;
}
BATTLE_FUNCTION(LogicCommandAttr_GetTopLTC, 1)

int32 LogicCommandAttr_GetGroupNum(int32 Ltc)
{
    auto Count = [](int32 Row)
    {
        const FAttrRow* R = _Attr(Row);
        return R ? int32(R->km_group_num) : 0;
    };
    // Row 82 answers for the three groups that LogicCommandAttr_GetTopLTC joins under it. A row
    // inside a group gives 0, so pass the top row.
    return Ltc == 82 ? Count(82) + Count(116) + Count(86) : Count(Ltc);
}
BATTLE_FUNCTION(LogicCommandAttr_GetGroupNum, 1)

int32 LogicCommand_ClearTempCommandList()
{
    if (FCommandRecord* Temp = LogicCommand_TempRecord())
        LogicCommand_ClearRecord(*Temp);
    return -1;
}
BATTLE_FUNCTION(LogicCommand_ClearTempCommandList, 0)

int32 LogicCommand_ClearMenuCommandList()
{
    LogicCommand_ClearTempCommandList();
    // The end of the sheet is found by the first union without a row, so no union count is needed.
    for (int32 Union = 0; FCommandListRow* L = LogicCommand_ListRow(Union); ++Union)
    {
        L->km_union_id = L->km_decide_command = L->km_decide_target = -1;
        for (int32 Entry = 0; Entry < COMMAND_RECORD_COUNT; ++Entry)
            if (FCommandRecord* R = LogicCommand_ListRecord(Union, Entry))
                LogicCommand_ClearRecord(*R);
    }
    return -1;
}
BATTLE_FUNCTION(LogicCommand_ClearMenuCommandList, 0)

int32 LogicCommand_CopyMenuCommandList(int32 Union, int32 Entry)
{
    const bool bRow = LogicCommand_ListRow(Union) != nullptr;
    Battle_Assert(bRow ? 1 : 0, "BattleLogic_CopyMenuCommandWork : command data range over! %d", Union);
    const bool bEntry = Entry >= 0 && Entry < COMMAND_RECORD_COUNT;
    Battle_Assert(bEntry ? 1 : 0, "BattleLogic_CopyMenuCommandWork : cast range over! %d", Entry);
    FCommandRecord* Temp = LogicCommand_TempRecord();
    FCommandRecord* Out = bRow && bEntry ? LogicCommand_ListRecord(Union, Entry) : nullptr;
    // The record is copied by value, so the temp record can be cleared straight afterwards. A bad
    // union or entry is reported and nothing is copied.
    if (Temp && Out)
        *Out = *Temp;
    return -1;
}
BATTLE_FUNCTION(LogicCommand_CopyMenuCommandList, 2)

int32 LogicCommand_isExistCommand(int32 Union, int32 SubTarget, int32 Command, int32 Icon, int32 GambitId)
{
    return _AnyListOption(Union,
                          [&](const FCommandRecord& R, int32 O)
                          {
                              const int32 C = R.km_option_command[O];
                              const int32 S = R.km_option_sub_target[O];
                              // The arguments left at -1 choose one of three questions, tested in
                              // this order. The first asks for a command, with a negative
                              // SubTarget accepting each sub target; Icon is ignored.
                              if (GambitId == -1 && Command >= 0)
                                  return C == Command && (SubTarget < 0 || S == SubTarget);
                              // The second asks for an icon on whichever command and sub target.
                              if (SubTarget == -1 && Command == -1 && GambitId == -1 && Icon >= 0)
                                  return C >= 0 && LogicCommand_GetIconID(C) == Icon;
                              // The third asks for a gambit together with one sub target. Other
                              // combinations of arguments find nothing.
                              if (SubTarget >= 0 && Command == -1 && GambitId >= 0)
                                  return S == SubTarget && C >= 0 &&
                                         LogicCommand_GetCommandGambitId_Direct(C) == GambitId;
                              return false;
                          })
               ? 1
               : 0;
}
BATTLE_FUNCTION(LogicCommand_isExistCommand, 5)

namespace
{
int32 _RevealmentCount(FCommandRecord& R, int32 Slot, int32 Type)
{
    int32 Count = 0;
    const FCommandSlotWords W = LogicCommand_Slot(R, Slot);
    // Empty words are skipped before the types are compared, because their type of -1 would equal
    // that of an action without a type.
    for (int32 O = 0; O < COMMAND_OPTION_COUNT; ++O)
        if (W.Action[O] >= 0 && _ActionType(W.Action[O]) == Type)
            ++Count;
    return Count;
}
} // namespace

int32 LogicCommand_GetActionRevealmentCountInCmdTemp(int32 Unit, int32 Action)
{
    FCommandRecord* Temp = LogicCommand_TempRecord();
    // Negative units must be turned away here, as the remainder below would give a negative slot.
    if (Action == -1 || !Temp || Unit < 0)
        return 0;
    return _RevealmentCount(*Temp, Unit % UNION_SLOT_COUNT, _ActionType(Action));
}
BATTLE_FUNCTION(LogicCommand_GetActionRevealmentCountInCmdTemp, 2)

int32 LogicCommand_GetActionRevealmentCountInCmdList(int32 Unit, int32 Action)
{
    if (Action == -1 || Unit < 0)
        return 0;
    const int32 Type = _ActionType(Action);
    int32 Count = 0;
    // Counts over the finished records of the unit's union. The record being built is counted by
    // the CmdTemp function above until it is copied.
    for (int32 Entry = 0; Entry < COMMAND_RECORD_COUNT; ++Entry)
        if (FCommandRecord* R = LogicCommand_ListRecord(BattleRecord_UnionOfUnit(Unit), Entry))
            if (R->km_target_union != -1)
                Count += _RevealmentCount(*R, Unit % UNION_SLOT_COUNT, Type);
    return Count;
}
BATTLE_FUNCTION(LogicCommand_GetActionRevealmentCountInCmdList, 2)

int32 LogicCommand_SelectCommand_AttrCheck(int32 Caster, int32 Target, int32 MaxTargeted, int32 Ltc,
                                           int32 bNoDistanceFilter)
{
    const FAttrRow* A = _Attr(Ltc);
    const FUnionBattleRow* U = BattleUnion_FindRow(Caster);
    if (!A || !U)
        return 0;
    // Status 13 on the target forces the setting to 1, whatever the row's own bit says.
    const int32 KeepNoTarget =
        BattleUnion_IsBadStatus(Target, UNION_STATUS_ANIMATE) == 1 ? 1 : _CtrlBit(Ltc, LTC_WATCH_NO_TARGET);
    int32 Subject1 = A->km_cond1_subject;
    bool bAlone = false;
    // With this union flag set, a row whose first subject is 593 or 594 is judged by that clause
    // alone, and subject 401 is read as 344. The row itself is not changed.
    if (_Bit(uint32(U->km_logic_flag), 1))
    {
        bAlone = Subject1 == 593 || Subject1 == 594;
        if (Subject1 == 401)
            Subject1 = 344;
    }
    // A row without a first subject can't be chosen; the result 0 makes _TryRow refuse it.
    if (Subject1 == -1)
        return 0;
    // Clauses two and three are switched off by giving them subject -1. The array must outlive the
    // call below, since the evaluation context keeps a pointer to its first entry.
    const std::array<FGambitCondition, 3> Conditions{{
        {A->km_cond1_kind, Subject1, A->km_cond1_value1, A->km_cond1_value2},
        {A->km_cond2_kind, bAlone ? -1 : A->km_cond2_subject, A->km_cond2_value1, A->km_cond2_value2},
        {A->km_cond3_kind, bAlone ? -1 : A->km_cond3_subject, A->km_cond3_value1, A->km_cond3_value2},
    }};
    const FAttrEval E{Caster, Target, MaxTargeted, KeepNoTarget, bNoDistanceFilter, Ltc, &Conditions[0]};
    const FGambitPass Pass{&_AttrEvaluate, &_AttrFound, &_AttrConflict, &E};
    return LogicTarget_CombinePass(Conditions, A->km_logic_ctrl, -1, Pass);
}
BATTLE_FUNCTION(LogicCommand_SelectCommand_AttrCheck, 5)

int32 LogicCommand_SelectCommand(int32 Caster, int32 Target)
{
    FCommandRecord* Temp = LogicCommand_TempRecord();
    FUnionBattleRow* U = BattleUnion_FindRow(Caster);
    if (!Temp || !U)
        return -1;
    // The record is expected to be clear already: this function writes the options it makes and
    // doesn't empty the rest. The target is stored before the range check, so an invalid target
    // still shows in the record.
    Temp->km_target_union = Target;
    U->km_logic_array[4] = 0;
    // A target that is no union gets an empty record rather than distances
    // and searches against a row outside the record.
    if (Target < 0 || Target >= BATTLE_UNION_COUNT)
    {
        Battle_Assert(0, "LogicCommand_SelectCommand : invalid target union %d", Target);
        return -1;
    }
    FBuild B{Caster, Target};
    const int32 Count = _AttrCount();
    // Each group of rows gives at most one option. A group of 3 at row 10 tries rows 10, 11 and 12
    // up to the first success, then goes on at row 13. The loop ends at five options or after an
    // exclusive row.
    for (int32 Row = 0; Row < Count && B.Made != -1 && B.Made <= 4;)
    {
        int32 Group = _Attr(Row)->km_group_num;
        if (Group == 0)
        {
            Battle_Assert(0, "grp_num is zero! %d", Row);
            // Without this the row index would not advance and the loop would not end.
            Group = 1;
        }
        // The second bound stops a last group whose number reaches beyond the table.
        for (int32 R = Row; R < Row + Group && R < Count; ++R)
            if (_TryRow(B, *Temp, R))
                break;
        Row += Group;
    }
    if (DebugOstra_DebugFlg_Check(DEBUG_SWITCH_WAIT_OPTION) == 1 && B.Made != -1)
    {
        // The wait option goes behind the ones made, and replaces the last if the record is full:
        // with 2 made it becomes option 2, with 5 made option 4.
        const int32 N = B.Made < 4 ? B.Made : 4;
        Temp->km_option_command[N] = WAIT_COMMAND;
        Temp->km_option_sub_target[N] = Caster;
        Temp->km_option_ap_left[N] = 0;
        Temp->km_option_navi_curved[N] = 0;
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 Unit = BattleUnion_IsUnitEnableDirect(Caster, Slot);
            if (Unit < 0)
                continue;
            const FCommandSlotWords W = LogicCommand_Slot(*Temp, Slot);
            W.Action[N] = 6;
            W.Target[N] = Unit;
            W.Ltu[N] = 1;
        }
    }
    LogicAction_PartyDouguForecast_CutGlobalForecast();
    // One SP option in one of the union's records is enough to set the status.
    // LogicCommand_MakeCommandList takes it away before the first record of the union is built.
    if (B.SpOption != -1 && BattleUnion_IsBadStatus(Caster, UNION_STATUS_SP_LISTED) != 1)
        StatusControl_SetUnionStatus(Caster, UNION_STATUS_SP_LISTED);
    return -1;
}
BATTLE_FUNCTION(LogicCommand_SelectCommand, 2)

int32 LogicCommand_MakeCommandList()
{
    // Old lists have to go first, because the repeat checks search them and would refuse commands
    // offered last time.
    LogicCommand_ClearMenuCommandList();
    LogicAction_PartyDouguForecast_ResetGlobal();
    BattleMain_LogicFlag_bOn(0);
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
        if (FUnitBattleRow* R = BattleUnit_FindRow(Unit))
            R->km_command_sub1 = R->km_command_sub2 = -1;
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
        if (BattleUnit_IsEnable(Unit) == 1 &&
            BattleUnion_IsBadStatus(BattleRecord_UnionOfUnit(Unit), UNION_STATUS_ANIMATE) == 1)
            BattleUnit_CommandInfo_bOn(Unit, 9);
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        FUnionBattleRow* U = BattleUnion_FindRow(Union);
        if (!U || BattleUnion_IsEnable(Union) != 1 || U->km_union_type != 0)
            continue;
        if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) == 1)
            StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_LISTED);
        // The decided status is lifted only together with logic flag 3. Without the flag it stays
        // on through this rebuild.
        if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_DECIDED) == 1 &&
            BattleUnion_LogicFlag_bCheck(Union, 3))
        {
            BattleUnion_LogicFlag_bOff(Union, 3);
            StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_DECIDED);
        }
        if (FCommandListRow* L = LogicCommand_ListRow(Union))
            L->km_union_id = Union;
        const int32 Default = U->km_target_union_id_default;
        // The default target is built first and becomes entry 0. Commands that may be offered once
        // per union, such as SP ones, therefore get their chance against it before other targets.
        LogicCommand_SelectCommand(Union, Default);
        LogicCommand_CopyMenuCommandList(Union, 0);
        LogicCommand_ClearTempCommandList();
        int32 Entry = 1;
        // The other targets follow in union order without gaps. With default 5 and enabled enemies
        // 3, 5 and 7, the entries are 5, 3 and 7.
        for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
        {
            if (Other == Default || BattleUnion_IsEnable(Other) != 1 || BattleUnion_IsAllyUnion(Other) == 1)
                continue;
            LogicCommand_SelectCommand(Union, Other);
            LogicCommand_CopyMenuCommandList(Union, Entry);
            // Needed between two builds, or options left from this target would show up in the
            // record of the next.
            LogicCommand_ClearTempCommandList();
            ++Entry;
        }
        // Drops the union's temporary selection, which could refer to an option of the old list.
        U->km_temp_target_union_id = U->km_temp_command = U->km_temp_sub_target_union_id = -1;
    }
    return -1;
}
BATTLE_FUNCTION(LogicCommand_MakeCommandList, 0)
