/*
 * Builds and maintains the rows behind the battle menu: an action order list derived from the
 * sequence list, and the command and target chosen for each union. Creation gives each accepted
 * sequence entry the next row and place, while renewal leaves the rows where they are and rewrites
 * place, flags and action ids from a later stretch of the sequence list. Both use the same
 * helpers, whose answers differ between place 1 and the later places. The battle main row is the
 * shared state: it holds the sequence count, the tension gauge, and the marked and active unions.
 * Active unions are left out of influence lists, so the markers have to be set before a list is
 * built for that to take effect.
 */
#include "Development/Src/QuorGame/Battle/Flow/BattleMenuList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/Math.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
using FActionRow = FQuorPlanDatat_battle_menu_action_listSt;
using FCommandListRow = FQuorPlanDatat_battle_menu_command_listSt;
using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;
using FCommandRow = FQuorPlanDatabattle_commandSt;

// Only entries of this type and of the message type below take a place in the order; other types,
// lock-up moves included, are passed over without using up a number.
constexpr int32 SequenceSingle = 0;
constexpr int32 SequenceMessageCommand = 100;
constexpr int32 SequenceLockupMove = 1000;
// Renewal hands out places 1 to 10 at most; rows whose caster has no entry among those ten drop
// out of the order with turn 0.
constexpr int32 RenewMax = 10;
// The bytes from target to the end of the row that a clear fills with -1.
constexpr size_t InfluenceFirst = offsetof(FActionRow, km_target);
// The clear runs to the end of the row, so a field added after km_target is wiped along with the
// influence list.
constexpr size_t InfluenceEnd = sizeof(FActionRow);
constexpr int32 MarkerCasterColour = int32(0xFF0000FF);
// As 32 bits this is 0xFFFF0000; the negative form keeps it within int32.
constexpr int32 MarkerTargetColour = -0x10000;
constexpr int32 ReplacementCommand = 104;

FActionRow* _Action(int32 Row)
{
    return BattleRecord_FindRow<FActionRow>(PLANDTID_t_battle_menu_action_list, Row);
}
FCommandListRow* _CommandList(int32 Row)
{
    return BattleRecord_FindRow<FCommandListRow>(PLANDTID_t_battle_menu_command_list, Row);
}
// Do(row) for the rows of the list (row 0 is not part of it).
template <class FDo> void _ForEachListRow(FDo Do)
{
    // The walk ends at the first index without a row. Starting at 1 matches the places, which also
    // count from 1, and leaves row 0 in its cleared state.
    for (int32 I = 1; FActionRow* R = _Action(I); ++I)
        Do(*R, I);
}
template <class FDo> void _ForEachUsedCommandRow(FDo Do)
{
    // Unlike the action list, row 0 counts here. A negative union id marks a free row, which is
    // skipped rather than ending the walk, so gaps between used rows do no harm.
    for (int32 I = 0; FCommandListRow* R = _CommandList(I); ++I)
        if (R->km_union_id >= 0)
            Do(*R, I);
}
const FSequenceRow* _Sequence(int32 Index)
{
    return BattleRecord_FindRow<FSequenceRow>(PLANDTID_t_battle_sequence_list, Index);
}
int32 _SequenceCount()
{
    return BattleMain_GetRow().km_sequence_count;
}
const FCommandRow* _Command(int32 Command)
{
    // A negative command means none chosen and gives null without a lookup, so callers have to
    // test the pointer.
    return Command < 0 ? nullptr : BattleRecord_FindRow<FCommandRow>(PLANDTID_battle_command, Command);
}

void _ClearInfluence(FActionRow& R)
{
    // Filling with 0xFF bytes makes signed integers of any width read -1. It also resets
    // km_target, so callers that need the target must write or restore it afterwards.
    std::memset(reinterpret_cast<uint8*>(&R) + InfluenceFirst, 0xFF, InfluenceEnd - InfluenceFirst);
}
// Appends Union to the row's influence list (ends with -1).
void _AddInfluence(FActionRow& R, int32 Union)
{
    // Takes the first negative slot, which keeps the used slots packed at the front. When no slot
    // is free the union is silently dropped.
    for (s_short& Slot : R.km_influence_union)
        if (Slot < 0)
        {
            Slot = s_short(Union);
            return;
        }
}
// True for the caster or target union last stored in the battle main row. Influence lists leave
// both out.
bool _IsActiveUnion(int32 Union)
{
    const FBattleMainWorkRow& Main = BattleMain_GetRow();
    return Union == Main.km_active_union_caster || Union == Main.km_active_union_target;
}
// In the battle and neither dead nor escaped.
bool _IsInPlay(int32 Union)
{
    return BattleUnion_IsEnable(Union) && !BattleUnion_IsBadStatus(Union, UNION_STATUS_DEAD) &&
           !BattleUnion_IsBadStatus(Union, UNION_STATUS_ESCAPED);
}
// Adds the unions First to End - 1 that are in play and not active, in ascending order. The row is
// not cleared first, so the caller must have done that.
void _ListUnions(int32 Row, int32 First, int32 End)
{
    FActionRow* R = _Action(Row);
    if (!R)
        return;
    for (int32 Union = First; Union < End; ++Union)
        if (_IsInPlay(Union) && !_IsActiveUnion(Union))
            _AddInfluence(*R, Union);
}

// Writes the stopped unit's row (Report takes unit, action, turn and row).
int32 _StopRow(int32 Unit, const char* Report)
{
    // Only a row whose turn is not 0 is found, so a row already stopped is not stopped again and
    // its saved place survives.
    const int32 Row = BattleMenu_ActionList_SearchByCaster(Unit);
    if (Row < 0)
        return Row;
    FActionRow& R = *_Action(Row);
    const int32 Command = BattleUnit_GetCommand_Direct(Unit);
    Battle_Assert(Command >= 0, Report, Unit, Command, R.km_turn, Row);
    R.km_sp_flag = ACTION_LIST_STOPPED;
    R.km_action_id = Command;
    // The old place has to be saved before the turn is zeroed. A row at place 3 ends with
    // km_turn_temp 3 and km_turn 0, which takes it out of later searches by caster.
    R.km_turn_temp = R.km_turn;
    R.km_turn = 0;
    return Row;
}
} // namespace

// ---- Action order list ----

int32 BattleMenu_ActionList_Clear()
{
    for (int32 I = 0; FActionRow* R = _Action(I); ++I)
    {
        // Unused fields hold -1, but the flags start at 0 because they are tested bit by bit.
        R->km_caster = -1;
        R->km_action_id = -1;
        R->km_turn = -1;
        R->km_turn_temp = -1;
        R->km_sp_flag = 0;
        R->km_sp_action_id = -1;
        _ClearInfluence(*R);
    }
    return -1;
}
// The second argument matches the number of parameters of the function, here and below, so a
// changed signature needs a changed number.
BATTLE_FUNCTION(BattleMenu_ActionList_Clear, 0)

int32 BattleMenu_ActionList_Create()
{
    BattleMenu_ActionList_Clear();
    // Place is both the row index and the turn number. With entries of type 0, 1000 and 100, the
    // first gets place 1, the lock-up move none, and the message entry place 2.
    int32 Place = 1;
    const int32 Count = _SequenceCount();
    for (int32 J = 0; J < Count; ++J)
    {
        const FSequenceRow* S = _Sequence(J);
        FActionRow* R = _Action(Place);
        // Stops when either list runs out of rows, so entries beyond the capacity of the action
        // list are not shown.
        if (!S || !R)
            break;
        const int32 Caster = S->km_caster_unit;
        const int32 Flags = S->km_list_ctrl;
        if (S->km_command_type == SequenceSingle)
        {
            R->km_caster = s_short(Caster);
            R->km_turn = R->km_turn_temp = Place;
            R->km_sp_action_id = BattleMenu_ActionList_CreateSpBActionId(Caster, Flags, Place);
            // The reference union is 0 here, so at creation the units of union 0 carry the
            // own-union flag.
            R->km_sp_flag = BattleMenu_ActionList_CreateListCtrlFlag(Caster, Flags, Place, 0);
            // The stopped and hidden bits can come only from the command info, which is read at
            // place 1 alone. Such a row keeps action id -1 from the clear, with its command held
            // in km_sp_action_id if one was given.
            if (!(R->km_sp_flag & (ACTION_LIST_STOPPED | ACTION_LIST_HIDDEN)))
                R->km_action_id =
                    BattleMenu_ActionList_CreateBattleActionId(Caster, Flags, R->km_sp_flag, Place);
            // Only the first place shows whom its action affects. This has to run before the
            // target is stored below, because building the influence list resets km_target to -1.
            if (Place == 1)
                BattleMenu_ActionList_CreateInfluenceUnionId(J, 1);
            R->km_target = s_short(S->km_target_unit);
            ++Place;
        }
        else if (S->km_command_type == SequenceMessageCommand)
        {
            R->km_caster = s_short(Caster);
            // A message entry shows its command directly and targets its own caster, with no flags
            // and no special action.
            R->km_action_id = BattleMenu_ActionList_CreateBattleActionId(Caster, Flags, 0, Place);
            R->km_turn = R->km_turn_temp = Place;
            R->km_sp_flag = 0;
            R->km_sp_action_id = -1;
            R->km_target = s_short(Caster);
            ++Place;
        }
    }
    DebugBattleMenu_ActionList_Dump(0, 0, 0);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_Create, 0)

int32 BattleMenu_Action_List_Renew_Done2(int32 First, int32 Count, int32 ReferenceUnion)
{
    std::vector<int32> Entries;
    // Count is the end index, not a length: First 3 and Count 6 look at entries 3, 4 and 5. A
    // negative First is raised to 0.
    for (int32 J = Max(First, 0); J < Count && int32(Entries.size()) < RenewMax; ++J)
    {
        const FSequenceRow* S = _Sequence(J);
        if (!S)
            break;
        // Entries without a caster are left out, so a free row with caster -1 cannot match one and
        // ends with turn 0.
        if ((S->km_command_type == SequenceSingle || S->km_command_type == SequenceMessageCommand) &&
            S->km_caster_unit >= 0)
            Entries.push_back(J);
    }
    _ForEachListRow(
        [&](FActionRow& R, int32 Row)
        {
            // Keeps the previous place of every row, including rows that are about to leave the
            // order.
            R.km_turn_temp = R.km_turn;
            for (size_t K = 0; K < Entries.size(); ++K)
            {
                const FSequenceRow& S = *_Sequence(Entries[K]);
                // The first matching entry decides and the lambda then returns, so rows with the
                // same caster all receive the place of that caster's earliest entry.
                if (S.km_caster_unit != R.km_caster)
                    continue;
                // Places count from the first collected entry. If entries 3 and 5 were collected,
                // their casters get places 1 and 2.
                const int32 Place = int32(K) + 1;
                R.km_turn = Place;
                R.km_sp_flag = BattleMenu_ActionList_CreateListCtrlFlag(S.km_caster_unit, S.km_list_ctrl,
                                                                        Place, ReferenceUnion);
                R.km_sp_action_id =
                    BattleMenu_ActionList_CreateSpBActionId(S.km_caster_unit, S.km_list_ctrl, Place);
                // A special action goes straight into the shown action id here, whereas creation
                // leaves it in km_sp_action_id until the refresh moves it over.
                R.km_action_id = R.km_sp_action_id >= 0
                                     ? R.km_sp_action_id
                                     : BattleMenu_ActionList_CreateBattleActionId(
                                           S.km_caster_unit, S.km_list_ctrl, R.km_sp_flag, Place);
                if (Place == 1)
                {
                    // The influence rebuild clears from km_target onward, so the target is saved
                    // and put back. Create instead writes its target after that call.
                    const s_short Target = R.km_target;
                    BattleMenu_ActionList_CreateInfluenceUnionId(Entries[K], Row);
                    R.km_target = Target;
                }
                Battle_Assert(R.km_action_id >= 0,
                              "[BMA0] : Invalid ActionIdx detected.(unitIdx = %d, ActionIdx = %d)\n",
                              S.km_caster_unit, R.km_action_id);
                return;
            }
            // No collected entry names this caster, so the row leaves the order but keeps its
            // caster, action and flags.
            R.km_turn = 0;
        });
    return -1;
}
BATTLE_FUNCTION(BattleMenu_Action_List_Renew_Done2, 3)

int32 BattleMenu_ActionList_Renew_BeforeMenuUpdate(int32 First, int32 Count, int32 ReferenceUnion)
{
    // The renewal must come first so that the trace shows the new places.
    BattleMenu_Action_List_Renew_Done2(First, Count, ReferenceUnion);
    DebugBattleMenu_ActionList_Dump(0, 1, 0);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_Renew_BeforeMenuUpdate, 3)

int32 BattleMenu_ActionList_SearchByCaster(int32 Unit)
{
    int32 Found = -1;
    _ForEachListRow(
        [&](const FActionRow& R, int32 Row)
        {
            // The lowest row wins when a caster is listed more than once. Turn 0 means out of the
            // order and is not a match.
            if (Found < 0 && R.km_caster == Unit && R.km_turn != 0)
                Found = Row;
        });
    return Found;
}
BATTLE_FUNCTION(BattleMenu_ActionList_SearchByCaster, 1)

int32 BattleMenu_ActionList_UpdateByUnitActionStop(int32 Unit)
{
    const int32 Row = _StopRow(Unit, "Invalid changed action detected.\n");
    // The menu is refreshed even when the unit had no listed row and nothing was written.
    BattleMain_UpdateMenu();
    return Row;
}
BATTLE_FUNCTION(BattleMenu_ActionList_UpdateByUnitActionStop, 1)

int32 BattleMenu_ActionList_UpdateByUnionActionStop(int32 Unit)
{
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    // Each slot's unit is stopped in its own row, and the menu is refreshed once after the loop
    // rather than per unit.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        _StopRow(
            BattleRecord_UnitOfSlot(Union, Slot),
            "Invalid animate Change action detected(unitIdx = %d, actionIdx = %d / trun = %d listid = %d)\n");
    BattleMain_UpdateMenu();
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_UpdateByUnionActionStop, 1)

int32 BattleMenu_ActionList_SPFlagReset()
{
    for (int32 I = 0; FActionRow* R = _Action(I); ++I)
        R->km_sp_flag = 0;
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_SPFlagReset, 0)

int32 BattleMenu_ActionList_SPBactionRefresh()
{
    // Moves waiting special actions into the shown id: with action -1 and special action 7 the row
    // ends with 7 and -1. Because the source is reset, a second call changes nothing.
    for (int32 I = 0; FActionRow* R = _Action(I); ++I)
        if (R->km_sp_action_id >= 0)
        {
            R->km_action_id = R->km_sp_action_id;
            R->km_sp_action_id = -1;
        }
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_SPBactionRefresh, 0)

int32 BattleMenu_ActionList_IsIgnoreData(int32 Sequence)
{
    const FSequenceRow* S = _Sequence(Sequence);
    return S && S->km_command_type == SequenceLockupMove ? 1 : 0;
}
BATTLE_FUNCTION(BattleMenu_ActionList_IsIgnoreData, 1)

int32 BattleMenu_ActionList_CreateListCtrlFlag(int32 Unit, int32 SequenceFlags, int32 Place,
                                               int32 ReferenceUnion)
{
    // The command info contributes only at place 1; later places start from 0. Sequence flags
    // 0x4006 add just 6, since the mask lets through bits 2, 4 and 8.
    int32 Flag = Place == 1 ? BattleUnit_GetCommandInfo(Unit) : 0;
    Flag |= SequenceFlags & (2 | 4 | 8);
    if (BattleRecord_UnionOfUnit(Unit) == ReferenceUnion)
        Flag |= ACTION_LIST_OWN_UNION;
    return Flag;
}
BATTLE_FUNCTION(BattleMenu_ActionList_CreateListCtrlFlag, 4)

int32 BattleMenu_ActionList_CreateBattleActionId(int32 Unit, int32 SequenceFlags, int32, int32 Place)
{
    // The pre-command bit is tested before the post-command bit, so it wins when both are set.
    // Both apply at any place.
    if (SequenceFlags & SEQUENCE_SHOWS_PRE_COMMAND)
        return BattleUnit_GetPreSPCommand(Unit);
    if (SequenceFlags & SEQUENCE_SHOWS_POST_COMMAND)
        return BattleUnit_GetPostSPCommand(Unit);
    const int32 Command = BattleUnit_GetCommand_Direct(Unit);
    // The first place shows the command itself. Later places prefer the first sub command and fall
    // back to the direct command when that is negative.
    if (Place == 1)
    {
        Battle_Assert(Command >= 0, "Invalid command detected.(%d)\n", Command);
        return Command;
    }
    const int32 Sub = BattleUnit_GetCommandSub1(Unit);
    return Sub >= 0 ? Sub : Command;
}
BATTLE_FUNCTION(BattleMenu_ActionList_CreateBattleActionId, 4)

int32 BattleMenu_ActionList_CreateSpBActionId(int32 Unit, int32 SequenceFlags, int32 Place)
{
    // Entries that show a pre or post command, or that forbid special actions, never yield one,
    // whatever the command info says.
    if (SequenceFlags &
        (SEQUENCE_SHOWS_PRE_COMMAND | SEQUENCE_SHOWS_POST_COMMAND | SEQUENCE_NO_SPECIAL_ACTION))
        return -1;
    const int32 Info = BattleUnit_GetCommandInfo(Unit);
    // Bits 0x3 count only at place 1, while 0x60, the stopped and hidden bits, count at every
    // place. Info 0x1 at place 2 gives -1, but info 0x20 at place 2 gives the command.
    if (((Info & 0x3) && Place == 1) || (Info & 0x60))
        return BattleUnit_GetCommand_Direct(Unit);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_CreateSpBActionId, 3)

int32 BattleMenu_ActionList_CreateInfluenceUnionId(int32 Sequence, int32 Row)
{
    FActionRow* R = _Action(Row);
    const FSequenceRow* S = _Sequence(Sequence);
    if (!R)
        return -1;
    // Cleared before the entry is checked, so a missing entry or one of another type leaves an
    // empty list rather than the previous one.
    _ClearInfluence(*R);
    if (!S || S->km_command_type != SequenceSingle)
        return -1;
    const int32 Action = S->km_action;
    const int32 Target = S->km_target_unit;
    if (BattleActionData_IsMultiAttackAction(Action))
    {
        const bool bUnion = BattleActionData_IsMultiAttackAction_vs_Union(Action) != 0;
        const bool bTeam = BattleActionData_IsMultiAttackAction_vs_Team(Action) != 0;
        const bool bAny = BattleActionData_IsMultiAttackAction_vs_Any(Action) != 0;
        Battle_Assert(bUnion || bTeam || bAny, "IKENAI MULTIATTACK ACTION DATA!\nSLabelID = %d\n", Action);
        // The narrowest scope wins: an action flagged for both union and team lists only the
        // target's union. Team is likewise tested before any, and single-target actions skip this
        // block.
        if (!bUnion && bTeam)
            return BattleMenu_ActionList_CreateInfluenceUnionId_vs_Team(Row, Target);
        if (!bUnion && bAny)
            return BattleMenu_ActionList_CreateInfluenceUnionId_vs_Any(Row);
    }
    return BattleMenu_ActionList_CreateInfluenceUnionId_vs_Union(Row, 0, Target);
}
BATTLE_FUNCTION(BattleMenu_ActionList_CreateInfluenceUnionId, 2)

int32 BattleMenu_ActionList_CreateInfluenceUnionId_vs_Union(int32 Row, int32, int32 Unit)
{
    FActionRow* R = _Action(Row);
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    // A negative unit means no target and adds nothing. The active target union is not added
    // either, so an ordinary attack on it leaves the list empty.
    if (R && Unit >= 0 && !_IsActiveUnion(Union))
        _AddInfluence(*R, Union);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_CreateInfluenceUnionId_vs_Union, 3)

int32 BattleMenu_ActionList_CreateInfluenceUnionId_vs_Team(int32 Row, int32 Unit)
{
    // The side listed is that of the target unit, not of the caster: unit numbers below
    // PLAYER_UNIT_COUNT select the party unions, others the unions after them.
    const bool bPlayer = Unit < PLAYER_UNIT_COUNT;
    _ListUnions(Row, bPlayer ? 0 : PARTY_UNION_COUNT, bPlayer ? PARTY_UNION_COUNT : BATTLE_UNION_COUNT);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_CreateInfluenceUnionId_vs_Team, 2)

int32 BattleMenu_ActionList_CreateInfluenceUnionId_vs_Any(int32 Row)
{
    _ListUnions(Row, 0, BATTLE_UNION_COUNT);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_ActionList_CreateInfluenceUnionId_vs_Any, 1)

// ---- Command list ----

int32 Script_BattleMenu_SetTarget_and_Command(int32 ListRow, int32 Target, int32 Command)
{
    FCommandListRow* R = _CommandList(ListRow);
    Battle_Assert(R != nullptr, "Invalid command list detected.(%d)\n", ListRow);
    if (!R)
        return -1;
    // The choice is kept in the list row for the checks below and also written to the union, so
    // the two agree after this call.
    R->km_decide_command = Command;
    R->km_decide_target = Target;
    return BattleMenu_SetTargetCommand(R->km_union_id, Target, Command);
}
BATTLE_FUNCTION(Script_BattleMenu_SetTarget_and_Command, 3)

int32 BattleMenu_SetTargetCommand(int32 Union, int32 Target, int32 Command)
{
    BattleUnion_WriteField<&FUnionBattleRow::km_target_union_id>(Union, Target);
    BattleUnion_SetCommandDirect(Union, Command);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_SetTargetCommand, 3)

int32 BattleMenu_CheckContainHealCommand()
{
    int32 Found = 0;
    // Looks at the commands stored in the list rows, not at those held by the unions.
    _ForEachUsedCommandRow(
        [&](const FCommandListRow& R, int32)
        {
            const FCommandRow* C = _Command(R.km_decide_command);
            if (C && C->km_is_heal)
                Found = 1;
        });
    return Found;
}
BATTLE_FUNCTION(BattleMenu_CheckContainHealCommand, 0)

int32 BattleMenu_CheckContainMenuInterruptCommand()
{
    int32 Found = -1;
    _ForEachUsedCommandRow(
        [&](const FCommandListRow& R, int32)
        {
            const FCommandRow* C = _Command(R.km_decide_command);
            // The first used row with an interrupting command decides, and the answer is its union
            // id rather than its row; -1 means none.
            if (Found < 0 && C && C->km_menu_interrupt)
                Found = R.km_union_id;
        });
    return Found;
}
BATTLE_FUNCTION(BattleMenu_CheckContainMenuInterruptCommand, 0)

int32 BattleMenu_CheckInvalidData()
{
    return 0;
}
BATTLE_FUNCTION(BattleMenu_CheckInvalidData, 0)

// ---- Side tension gauge ----

int32 BattleMenu_SetMainTensionGauge(int32 Value)
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    // Both copies get the same clamped value, so setting the gauge also ends any difference
    // between the internal and the shown value.
    Main.km_tension_internal = Main.km_tension_menu = Clamp(Value, 0, BATTLE_TENSION_MAX);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_SetMainTensionGauge, 1)

int32 BattleMenu_AddMainTensionGauge(int32 Delta)
{
    // Adds to the shown value, not the internal one, and then writes both. An internal change not
    // yet copied to the menu is therefore overwritten.
    return BattleMenu_SetMainTensionGauge(appWrapAdd(BattleMain_GetRow().km_tension_menu, Delta));
}
BATTLE_FUNCTION(BattleMenu_AddMainTensionGauge, 1)

int32 BattleMenu_CopyInternal2Disp()
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    Main.km_tension_menu = Main.km_tension_internal;
    return -1;
}
BATTLE_FUNCTION(BattleMenu_CopyInternal2Disp, 0)

// ---- Union markers ----

int32 Script_BattleMenu_SetUnionMarker(int32 Caster, int32 Target)
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    // Marker and active unions are set together. The active pair is also what influence lists
    // leave out, so the next list built follows this choice.
    Main.km_marker_union_caster = Main.km_active_union_caster = Caster;
    Main.km_marker_union_target = Main.km_active_union_target = Target;
    Battle_Builtin(EBuiltin::_Prog_RunUnionCameraVorl, 3, Caster, Target, UNION_CAMERA_VORL);
    // The sequence camera is cut only once the turn is not 0, and the flag keeps later marker
    // changes from cutting it again while it stays set.
    if (!Main.km_sequence_cut_camera && Main.km_turn != 0)
    {
        Battle_Builtin(EBuiltin::_Prog_CutSequenceVorlCamera, 0);
        Main.km_sequence_cut_camera = 1;
    }
    // No caster means no single union to centre on, so the centre is computed over all unions and
    // nobody is turned. Returning here also keeps -1 from being used as a union below.
    if (Caster == -1)
    {
        BattleMain_CalcAllCenterUnionXY();
        return -1;
    }
    Main.km_all_union_center_x = s_short(BattleUnion_ReadField<&FUnionBattleRow::km_navi_pos_x>(Caster, 0));
    Main.km_all_union_center_y = s_short(BattleUnion_ReadField<&FUnionBattleRow::km_navi_pos_y>(Caster, 0));
    IdleBattle_Turn2Target(Caster, Target);
    return -1;
}
BATTLE_FUNCTION(Script_BattleMenu_SetUnionMarker, 2)

int32 BattleMenu_DrawUnionMarker()
{
    const FBattleMainWorkRow& Main = BattleMain_GetRow();
    // Caster and target are tested separately, so either marker can be drawn without the other.
    if (Main.km_marker_union_caster >= 0)
        BattleMenu_DrawUnionMarker_Raw(Main.km_marker_union_caster, MarkerCasterColour, 0);
    if (Main.km_marker_union_target >= 0)
        BattleMenu_DrawUnionMarker_Raw(Main.km_marker_union_target, MarkerTargetColour, 1);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_DrawUnionMarker, 0)

int32 BattleMenu_DrawUnionMarker_Raw(int32 Union, int32 Colour, int32 Mode)
{
    if (!BattleUnion_IsEnable(Union))
        return -1;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        Battle_Builtin(EBuiltin::_Prog_DrawUnitIndicater, 3, BattleRecord_UnitOfSlot(Union, Slot), Colour,
                       Mode);
    return -1;
}
BATTLE_FUNCTION(BattleMenu_DrawUnionMarker_Raw, 3)

// ---- Debug ----

int32 DebugBattleMenu_ActionList_Dump(int32, int32, int32 bFirstOnly)
{
    if (!Battle_TraceIsOn())
        return -1;
    _ForEachListRow(
        [&](const FActionRow& R, int32 Row)
        {
            // Restricts the trace to rows at place 1, which is what the turn 1 variant below asks
            // for.
            if (bFirstOnly && R.km_turn != 1)
                return;
            Battle_TraceLine(
                0, 0,
                "List:%02d, ActionId = %d, SPActionId = %d, caster:%02d, Turn : %02d, TurnTemp : %d, "
                "SPFlag : %d\n",
                Row, R.km_action_id, R.km_sp_action_id, R.km_caster, R.km_turn, R.km_turn_temp, R.km_sp_flag);
        });
    return -1;
}
BATTLE_FUNCTION(DebugBattleMenu_ActionList_Dump, 3)

int32 DebugBattleMenu_ActionList_DumpTurn1()
{
    return DebugBattleMenu_ActionList_Dump(0, 0, 1);
}
BATTLE_FUNCTION(DebugBattleMenu_ActionList_DumpTurn1, 0)

int32 DbgBattleMenu_CheckValidation()
{
    // Reports used rows that still lack a command or a target; it changes nothing, unlike the
    // replacement below.
    _ForEachUsedCommandRow(
        [](const FCommandListRow& R, int32 Row)
        {
            Battle_Assert(R.km_decide_command >= 0,
                          "Invalid decide_command detected(ListId = %d, unionId = %d, commandId = %d)", Row,
                          R.km_union_id, R.km_decide_command);
            Battle_Assert(R.km_decide_target >= 0,
                          "Invalid decide_target detected(ListId = %d, unionId = %d, targetId = %d)", Row,
                          R.km_union_id, R.km_decide_target);
        });
    return -1;
}
BATTLE_FUNCTION(DbgBattleMenu_CheckValidation, 0)

int32 DbgBattleMenu_ReplaceInvlidCommand()
{
    // The write-out has to run before its count and first id are read, because those describe its
    // result.
    BattleUnion_WriteOutEnableUnion(2);
    const int32 First =
        BattleUnion_GetWriteOutEnableUnionCount() > 0 ? BattleUnion_GetWriteOutEnableUnionId(0) : -1;
    _ForEachUsedCommandRow(
        [&](FCommandListRow& R, int32)
        {
            // One missing value replaces both, so a valid command with no target is overwritten
            // too. Only the list row changes; the union's own command and target are not written
            // here.
            if (R.km_decide_command < 0 || R.km_decide_target < 0)
            {
                R.km_decide_command = ReplacementCommand;
                // With no union written out, First is -1 and the row still has no target.
                R.km_decide_target = First;
            }
        });
    return -1;
}
BATTLE_FUNCTION(DbgBattleMenu_ReplaceInvlidCommand, 0)
