// Component help: the battle actions of component items and the party members
// who can use them, sorted by party order.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"

#include <array>
#include <cstdint>

namespace
{
using FHelpRow = FQuorPlanDatat_component_helpSt;

// Number of entries searched in one row of the temp work, and so the largest group that one temp
// row can hold in a sort.
constexpr int32 TEMP_ENTRIES = 16;
// A union row keeps its members in five separate fields, which ComponentHelp_GetUnitNumber_Raw
// gathers into an array.
constexpr int32 UNION_MEMBERS = 5;
constexpr int32 GUEST_UNION_TYPE = 1;
// Starting value for the smallest-key search, the largest int32.
constexpr int32 NO_ORDER = 0x7FFFFFFF;

// Null means there is no such row; readers then answer -1 and writers do nothing.
FHelpRow* _Help(int32 Row)
{
    return BattleRecord_FindRow<FHelpRow>(PLANDTID_t_component_help, Row);
}

// Slot of an action or member list of a row; nullptr outside the row or list.
template <size_t N> s_short* _Slot(int32 Row, s_short (FHelpRow::*List)[N], int32 Slot)
{
    // The list is given as a member pointer, so one bounds check serves both the action and the
    // member list, and N is taken from the list's own length.
    FHelpRow* R = _Help(Row);
    return R && Slot >= 0 && Slot < int32(N) ? &(R->*List)[Slot] : nullptr;
}

int32 _HelpRows()
{
    return PartyData_RowCount(PLANDTID_t_component_help);
}

// Also the limit on how many different union orders ComponentHelp_SortUnitId_Raw can keep apart.
int32 _TempRows()
{
    return PartyData_RowCount(PLANDTID_t_temp_work);
}

const FUnitParamRow* _Param(int32 Character)
{
    return BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character);
}

const FUnionParamRow* _UnionParam(int32 Union)
{
    return BattleRecord_FindRow<FUnionParamRow>(PLANDTID_t_union_param, Union);
}

// A party member: in the party and not in a guest union.
bool _IsPartyMember(int32 Character)
{
    const FUnitParamRow* P = _Param(Character);
    // The flag has to be exactly 1.
    if (!P || P->km_is_party_member != 1)
        return false;
    // A character without a union, or whose union row is missing, still counts as a party member;
    // only a union of the guest type rules one out.
    const FUnionParamRow* U = P->km_union_id < 0 ? nullptr : _UnionParam(P->km_union_id);
    return !U || U->km_union_type != GUEST_UNION_TYPE;
}

// Order key of a member within its group: its number in its union, or its
// own menu order without a union.
int32 _OrderKey(int32 Character)
{
    // Positions in a union run from 1 to 5. A member whose union does not list it gets -1 and so
    // sorts ahead of those.
    return ComponentHelp_GetUnitNumber(Character);
}

// menu_sort_id of a member's union; INT32_MIN without a union row.
int32 _UnionOrder(int32 Character)
{
    // The union row is tested first because ComponentHelp_GetUnionSortId answers -1 for a missing
    // row, which would pass for a real order. INT32_MIN is kept apart as the mark for none.
    const int32 Union = Character < 0 ? -1 : ComponentHelp_GetUnionNumber(Character);
    return Union >= 0 && _UnionParam(Union) ? ComponentHelp_GetUnionSortId(Union) : INT32_MIN;
}

// The smallest union order above Last among a row's members; INT32_MIN for none.
int32 _NextUnionOrder(int32 Row, int32 Last)
{
    // Feeding each result back as Last walks the distinct orders upwards. With orders 7, 3, 7 the
    // calls give 3, then 7, then INT32_MIN. The strict comparison with Last is what keeps a shared
    // order from coming up twice.
    int32 Next = INT32_MIN;
    for (int32 Slot = 0; Slot < COMPONENT_HELP_UNITS; ++Slot)
    {
        const int32 Order = _UnionOrder(ComponentHelp_GetUnitId(Row, Slot));
        if (Order != INT32_MIN && Order > Last && (Next == INT32_MIN || Order < Next))
            Next = Order;
    }
    return Next;
}

// Index of the entry with the smallest order key (the earlier on a tie), -1 when empty.
template <class FGet> int32 _PrimaryOf(int32 Count, FGet Get)
{
    // Negative entries are holes and are skipped. The test on Best lets the first real entry win
    // whatever its key, and the strict comparison keeps the earlier one on a tie: keys 4, 2, 2
    // give index 1.
    int32 Best = -1;
    int32 BestKey = NO_ORDER;
    for (int32 I = 0; I < Count; ++I)
    {
        const int32 Character = Get(I);
        if (Character < 0)
            continue;
        const int32 Key = _OrderKey(Character);
        if (Best < 0 || Key < BestKey)
        {
            Best = I;
            BestKey = Key;
        }
    }
    return Best;
}
} // namespace

// ---- Work clearing and slots ----

int32 ComponentHelp_InitComponentHelpWork_ActionId(int32 Row)
{
    // -1 marks a void slot; 0 cannot serve, as it is a valid action row.
    if (FHelpRow* R = _Help(Row))
        for (s_short& A : R->km_action_id)
            A = -1;
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_InitComponentHelpWork_ActionId, 1)

int32 ComponentHelp_InitComponentHelpWork_UnitNum(int32 Row)
{
    return ComponetHelp_SetUseUnitNum_WriteNum(Row, 0);
}
BATTLE_FUNCTION(ComponentHelp_InitComponentHelpWork_UnitNum, 1)

int32 ComponentHelp_InitComponentHelpWork_UnitId(int32 Row)
{
    if (FHelpRow* R = _Help(Row))
        for (s_short& U : R->km_unit_id)
            U = -1;
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_InitComponentHelpWork_UnitId, 1)

int32 ComponentHelp_InitComponentHelpWork()
{
    // Empties actions and members alike. The actions must be filled again before the members,
    // since the members are found through the actions.
    for (int32 Row = 0; Row < _HelpRows(); ++Row)
    {
        ComponentHelp_InitComponentHelpWork_ActionId(Row);
        ComponentHelp_InitComponentHelpWork_UnitNum(Row);
        ComponentHelp_InitComponentHelpWork_UnitId(Row);
    }
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_InitComponentHelpWork, 0)

int32 ComponentHelp_SetUseUnit_InitUnit()
{
    // Leaves the action lists alone, because ComponentHelp_SetUseUnit reads them right afterwards
    // to find the members.
    for (int32 Row = 0; Row < _HelpRows(); ++Row)
    {
        ComponentHelp_InitComponentHelpWork_UnitNum(Row);
        ComponentHelp_InitComponentHelpWork_UnitId(Row);
    }
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_InitUnit, 0)

int32 ComponentHelp_GetActionId(int32 Row, int32 Slot)
{
    const s_short* A = _Slot(Row, &FHelpRow::km_action_id, Slot);
    // -1 stands for a void slot as well as for a row or slot out of range, so a caller that must
    // tell them apart has to test the row itself.
    return A ? int32(*A) : -1;
}
BATTLE_FUNCTION(ComponentHelp_GetActionId, 2)

int32 ComponentHelp_GetUnitId(int32 Row, int32 Slot)
{
    const s_short* U = _Slot(Row, &FHelpRow::km_unit_id, Slot);
    return U ? int32(*U) : -1;
}
BATTLE_FUNCTION(ComponentHelp_GetUnitId, 2)

int32 ComponentHelp_SetUseAction_WriteAction_Raw(int32 Row, int32 Slot, int32 Action)
{
    // Overwrites whatever the slot holds; looking for a free slot is the job of
    // ComponentHelp_SetUseAction_WriteAction.
    if (s_short* A = _Slot(Row, &FHelpRow::km_action_id, Slot))
        *A = s_short(Action);
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseAction_WriteAction_Raw, 3)

int32 ComponentHelp_SetUseAction_FindVoidActionSlot(int32 Row)
{
    for (int32 Slot = 0; Slot < COMPONENT_HELP_ACTIONS; ++Slot)
        if (_Help(Row) && ComponentHelp_GetActionId(Row, Slot) == -1)
            return Slot;
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseAction_FindVoidActionSlot, 1)

int32 ComponentHelp_SetUseAction_WriteAction(int32 Row, int32 Action)
{
    // Actions are appended in the first void slot, which keeps the list packed from the front.
    // When the list is full the action is reported and left out.
    const int32 Slot = ComponentHelp_SetUseAction_FindVoidActionSlot(Row);
    if (Slot < 0)
        Battle_Assert(0, "btl_action slot is short in t_component_help");
    else
        ComponentHelp_SetUseAction_WriteAction_Raw(Row, Slot, Action);
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseAction_WriteAction, 2)

int32 ComponentHelp_SetUseUnit_WriteUnit_Raw(int32 Row, int32 Slot, int32 Character)
{
    // Takes -1 as well, which is how the sort empties a slot after moving its member to the temp
    // work.
    if (s_short* U = _Slot(Row, &FHelpRow::km_unit_id, Slot))
        *U = s_short(Character);
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_WriteUnit_Raw, 3)

int32 ComponentHelp_FindSameUnitSlot(int32 Row, int32 Character)
{
    for (int32 Slot = 0; Slot < COMPONENT_HELP_UNITS; ++Slot)
        if (_Help(Row) && ComponentHelp_GetUnitId(Row, Slot) == Character)
            return Slot;
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_FindSameUnitSlot, 2)

int32 ComponentHelp_FindVoidUnotSlot(int32 Row)
{
    // A void slot holds -1, so looking for the member -1 finds the first free one.
    return ComponentHelp_FindSameUnitSlot(Row, -1);
}
BATTLE_FUNCTION(ComponentHelp_FindVoidUnotSlot, 1)

int32 ComponentHelp_SetUseUnit_WriteUnit(int32 Row, int32 Character)
{
    // Returns 1 only when the character was really added. A character already listed or a full
    // list gives 0, and ComponentHelp_SetUseUnit_GetNewSkill relies on this to skip rows that did
    // not change.
    if (ComponentHelp_FindSameUnitSlot(Row, Character) >= 0)
        return 0;
    const int32 Slot = ComponentHelp_FindVoidUnotSlot(Row);
    if (Slot < 0)
        return 0;
    ComponentHelp_SetUseUnit_WriteUnit_Raw(Row, Slot, Character);
    return 1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_WriteUnit, 2)

int32 ComponentHelp_SetUseUnitNum_CountNum(int32 Row)
{
    int32 Count = 0;
    // Counting stops at the first void slot, so the list must have no gaps. A list that begins 4,
    // 9, -1 counts 2, whatever follows.
    while (Count < COMPONENT_HELP_UNITS && ComponentHelp_GetUnitId(Row, Count) != -1)
        ++Count;
    return Count;
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnitNum_CountNum, 1)

int32 ComponetHelp_SetUseUnitNum_WriteNum(int32 Row, int32 Count)
{
    if (FHelpRow* R = _Help(Row))
        R->km_unit_num = u_char(Count);
    return -1;
}
BATTLE_FUNCTION(ComponetHelp_SetUseUnitNum_WriteNum, 2)

int32 ComponentHelp_SetUseUnitNum(int32 Row)
{
    // The stored number does not follow the list by itself, so this has to be called after members
    // are added.
    return ComponetHelp_SetUseUnitNum_WriteNum(Row, ComponentHelp_SetUseUnitNum_CountNum(Row));
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnitNum, 1)

// ---- Items and actions ----

int32 ComponentHelp_GetItemId(int32 Row)
{
    const FHelpRow* R = _Help(Row);
    return R ? R->km_item_id : -1;
}
BATTLE_FUNCTION(ComponentHelp_GetItemId, 1)

int32 ComponentHelp_GetItemLabel(int32 Row)
{
    const int32 Key = ComponentHelp_GetItemId(Row);
    // Only keys of the item_dougu sheet are accepted, and the row part of the key is returned. Any
    // other key, -1 included, is reported and gives -1.
    if (Key == -1 || ItemKey_Sheet(Key) != PLANDTID_item_dougu)
    {
        Battle_Assert(0, "t_component_help.item_id is wrong! (%d)", Key);
        return -1;
    }
    return ItemKey_Row(Key);
}
BATTLE_FUNCTION(ComponentHelp_GetItemLabel, 1)

int32 ComponentHelp_GetBtlActionType_from_item_dougu(int32 ItemRow, int32 Number)
{
    const auto* I = BattleRecord_FindRow<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, ItemRow);
    // Numbers run from 1 to 3, one for each type field of the item. A missing item row quietly
    // gives -1, while a number outside the range is reported.
    switch (Number)
    {
        case 1:
            return I ? int32(I->km_btl_act_type_1) : -1;
        case 2:
            return I ? int32(I->km_btl_act_type_2) : -1;
        case 3:
            return I ? int32(I->km_btl_act_type_3) : -1;
        default:
            Battle_Assert(0, "Invalid Jx! wrong act_type_number (%d)", Number);
            return -1;
    }
}
BATTLE_FUNCTION(ComponentHelp_GetBtlActionType_from_item_dougu, 2)

int32 ComponentHelp_GetBtlActionType_from_battle_action_data(int32 Action)
{
    const auto* A =
        BattleRecord_FindRow<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, Action);
    return A ? int32(A->km_btl_act_type_id) : -1;
}
BATTLE_FUNCTION(ComponentHelp_GetBtlActionType_from_battle_action_data, 1)

int32 ComponentHelp_SetUseAction_Raw(int32 Row)
{
    // Collects the battle actions that share one of the item's types. They are listed by type
    // number first and by action row second: with types 12, -1 and 30, the actions of type 12 come
    // before those of type 30.
    const int32 Item = ComponentHelp_GetItemLabel(Row);
    if (Item < 0)
        return -1;
    const int32 Actions = PartyData_RowCount(PLANDTID_battle_action_data);
    for (int32 Number = 1; Number <= 3; ++Number)
    {
        const int32 Type = ComponentHelp_GetBtlActionType_from_item_dougu(Item, Number);
        // An unused type must be skipped, because an action with no type also reads as -1 and
        // would match it.
        if (Type == -1)
            continue;
        for (int32 Action = 0; Action < Actions; ++Action)
            if (ComponentHelp_GetBtlActionType_from_battle_action_data(Action) == Type)
                ComponentHelp_SetUseAction_WriteAction(Row, Action);
    }
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseAction_Raw, 1)

int32 ComponentHelp_SetUseAction()
{
    // The clearing comes first because the writes below only append; a second run would otherwise
    // add the same actions again. It also empties the members, so ComponentHelp_SetUseUnit is
    // needed before they can be shown.
    ComponentHelp_InitComponentHelpWork();
    for (int32 Row = 0; Row < _HelpRows(); ++Row)
        ComponentHelp_SetUseAction_Raw(Row);
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseAction, 0)

int32 Script_ComponentHelp_SetUseAction()
{
    return ComponentHelp_SetUseAction();
}
BATTLE_FUNCTION(Script_ComponentHelp_SetUseAction, 0)

// ---- Members ----

int32 ComponentHelp_CheckSkillUsable(int32 Action, int32 Character)
{
    // The search returns a position, and position 0 is a hit, hence the comparison with 0. The two
    // arguments change places in the call.
    return SkillGrowth_SkillUsable_FindSameSkill(Character, Action) >= 0 ? 1 : 0;
}
BATTLE_FUNCTION(ComponentHelp_CheckSkillUsable, 2)

int32 Script_ComponentHelp_CheckSkillUsable(int32 Action, int32 Character)
{
    return ComponentHelp_CheckSkillUsable(Action, Character);
}
BATTLE_FUNCTION(Script_ComponentHelp_CheckSkillUsable, 2)

int32 ComponentHelp_SetUseUnit_Raw2nd(int32 Row, int32 Action)
{
    const int32 Characters = PartyData_RowCount(PLANDTID_t_unit_param);
    // A character who can use several of the row's actions is offered once for each, and
    // ComponentHelp_SetUseUnit_WriteUnit refuses the repeats.
    for (int32 Character = 0; Character < Characters; ++Character)
        if (_IsPartyMember(Character) && ComponentHelp_CheckSkillUsable(Action, Character))
            ComponentHelp_SetUseUnit_WriteUnit(Row, Character);
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_Raw2nd, 2)

int32 ComponentHelp_SetUseUnit_Raw(int32 Row)
{
    for (int32 Slot = 0; Slot < COMPONENT_HELP_ACTIONS; ++Slot)
    {
        const int32 Action = ComponentHelp_GetActionId(Row, Slot);
        // The action list is packed, so the first void slot ends it.
        if (Action == -1)
            break;
        ComponentHelp_SetUseUnit_Raw2nd(Row, Action);
    }
    // Counted once after the last action, when the member list is complete.
    return ComponentHelp_SetUseUnitNum(Row);
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_Raw, 1)

int32 ComponentHelp_SetUseUnit()
{
    // Rebuilds the members from nothing: clear, collect for each row, then sort. The numbers are
    // stored before the sort, which rearranges the members without adding or dropping any.
    ComponentHelp_SetUseUnit_InitUnit();
    for (int32 Row = 0; Row < _HelpRows(); ++Row)
        ComponentHelp_SetUseUnit_Raw(Row);
    return ComponentHelp_SortUnitId();
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnit, 0)

int32 Script_ComponentHelp_SetUseUnit()
{
    return ComponentHelp_SetUseUnit();
}
BATTLE_FUNCTION(Script_ComponentHelp_SetUseUnit, 0)

int32 ComponentHelp_SetUseUnit_GetNewSkill_CheckIsTargetAction(int32 Row, int32 Action)
{
    for (int32 Slot = 0; Slot < COMPONENT_HELP_ACTIONS; ++Slot)
    {
        const int32 Listed = ComponentHelp_GetActionId(Row, Slot);
        // The end of the list is tested before the match, so asking for action -1 gives 0.
        if (Listed == -1)
            return 0;
        if (Listed == Action)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_GetNewSkill_CheckIsTargetAction, 2)

int32 ComponentHelp_SetUseUnit_GetNewSkill(int32 Character, int32 Action)
{
    // Adds one character after a new skill without rebuilding the whole help. Someone outside the
    // party is ignored here and is picked up by a later ComponentHelp_SetUseUnit after joining.
    if (!_IsPartyMember(Character))
        return -1;
    for (int32 Row = 0; Row < _HelpRows(); ++Row)
        if (ComponentHelp_SetUseUnit_GetNewSkill_CheckIsTargetAction(Row, Action) &&
            ComponentHelp_SetUseUnit_WriteUnit(Row, Character))
        {
            ComponentHelp_SetUseUnitNum(Row);
            ComponentHelp_SortUnitId_Raw(Row);
        }
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_GetNewSkill, 2)

// ---- Party order ----

int32 ComponentHelp_GetUnionNumber(int32 Character)
{
    const FUnitParamRow* P = _Param(Character);
    // A missing character row gives -1, the same answer as a character without a union.
    return P ? int32(P->km_union_id) : -1;
}
BATTLE_FUNCTION(ComponentHelp_GetUnionNumber, 1)

int32 ComponentHelp_GetUnionSortId(int32 Union)
{
    const FUnionParamRow* U = _UnionParam(Union);
    return U ? int32(U->km_menu_sort_id) : -1;
}
BATTLE_FUNCTION(ComponentHelp_GetUnionSortId, 1)

int32 ComponentHelp_GetUnitSrotId(int32 Character)
{
    const FUnitParamRow* P = _Param(Character);
    return P ? int32(P->km_menu_sort_id) : -1;
}
BATTLE_FUNCTION(ComponentHelp_GetUnitSrotId, 1)

int32 ComponentHelp_GetUnitNumber_Raw(int32 Character, int32 Union)
{
    const FUnionParamRow* U = _UnionParam(Union);
    if (!U)
        return -1;
    // The position counts from 1, so the member in the third field gets 3. A missing union or an
    // unlisted character gives -1.
    const s_short Members[UNION_MEMBERS] = {U->km_charcter_id0, U->km_charcter_id1, U->km_charcter_id2,
                                            U->km_charcter_id3, U->km_charcter_id4};
    for (int32 I = 0; I < UNION_MEMBERS; ++I)
        if (Members[I] == Character)
            return I + 1;
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_GetUnitNumber_Raw, 2)

int32 ComponentHelp_GetUnitNumber(int32 Character)
{
    const int32 Union = ComponentHelp_GetUnionNumber(Character);
    // Two kinds of number come out of here: the position within the union, or the character's own
    // menu order when there is no union.
    return Union < 0 ? ComponentHelp_GetUnitSrotId(Character)
                     : ComponentHelp_GetUnitNumber_Raw(Character, Union);
}
BATTLE_FUNCTION(ComponentHelp_GetUnitNumber, 1)

int32 ComponentHelp_SortUnitId_InitTempWork()
{
    // Sets the whole temp work to -1, the same void mark the help lists use.
    for (int32 Row = 0; Row < _TempRows(); ++Row)
        Common_ClearTempArray(Row, -1);
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId_InitTempWork, 0)

int32 ComponentHelp_SortUnitId_GetUnitTempWork(int32 TempRow, int32 Index)
{
    return Common_GetTempArray(TempRow, Index);
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId_GetUnitTempWork, 2)

int32 ComponentHelp_SortUnitId_WriteUnitTempWork(int32 TempRow, int32 Index, int32 Value)
{
    return Common_SetTempArray(TempRow, Index, Value);
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId_WriteUnitTempWork, 3)

int32 ComponentHelp_SortUnitId_FindVoidTempWork(int32 TempRow)
{
    // -1 means that the temp row is full; the sort asks this before it moves a member.
    for (int32 Index = 0; Index < TEMP_ENTRIES; ++Index)
        if (ComponentHelp_SortUnitId_GetUnitTempWork(TempRow, Index) == -1)
            return Index;
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId_FindVoidTempWork, 1)

int32 ComponentHelp_SortUnitId_SetUnitTempWork(int32 TempRow, int32 Character)
{
    const int32 Index = ComponentHelp_SortUnitId_FindVoidTempWork(TempRow);
    // A full temp row drops the character without a report, so room has to be checked beforehand.
    if (Index >= 0)
        ComponentHelp_SortUnitId_WriteUnitTempWork(TempRow, Index, Character);
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId_SetUnitTempWork, 2)

int32 ComponentHelp_SortUnitId_GetPrimaryUnitSlot(int32 TempRow)
{
    // Gives the entry's index, not the character; -1 tells the sort that the group is used up.
    return _PrimaryOf(TEMP_ENTRIES,
                      [TempRow](int32 I) { return ComponentHelp_SortUnitId_GetUnitTempWork(TempRow, I); });
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId_GetPrimaryUnitSlot, 1)

int32 ComponentHelp_SortUnitId_GetUnionSortIdPrimary(int32 Row)
{
    // Smallest menu order among the unions of the row's members. Members without a union are
    // passed over, and -1 remains when no listed member has one.
    int32 Best = -1;
    for (int32 Slot = 0; Slot < COMPONENT_HELP_UNITS; ++Slot)
    {
        const int32 Character = ComponentHelp_GetUnitId(Row, Slot);
        const int32 Union = Character < 0 ? -1 : ComponentHelp_GetUnionNumber(Character);
        if (Union < 0)
            continue;
        const int32 Order = ComponentHelp_GetUnionSortId(Union);
        if (Best < 0 || Order < Best)
            Best = Order;
    }
    return Best;
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId_GetUnionSortIdPrimary, 1)

int32 ComponentHelp_SortUnitId_Raw(int32 Row)
{
    // Sorts by union order, then by position in the union, with the members without a union last.
    // Take 7, 3, 5, 9, where 7 and 5 are positions 2 and 1 of a union of order 20, 3 belongs to a
    // union of order 10 and 9 has none. Temp row 0 gets 3, temp row 1 gets 7 and 5, and 9 stays
    // loose, so the list becomes 3, 5, 7, 9.
    if (!_Help(Row))
        return -1;
    // Needed for each help row, since entries left from an earlier sort would be written into this
    // one.
    ComponentHelp_SortUnitId_InitTempWork();
    std::array<int32, COMPONENT_HELP_UNITS> Loose;
    Loose.fill(-1);
    // Groups by ascending union order, one temp row per order value. Members
    // that find no room in the temp work stay listed and are sorted with the
    // members without a union, so none is lost.
    int32 Groups = 0;
    // Starts below any real order, so the first search finds the smallest.
    for (int32 Last = INT32_MIN;;)
    {
        const int32 Order = _NextUnionOrder(Row, Last);
        if (Order == INT32_MIN)
            break;
        // With the temp rows used up the remaining groups stay in the list and are gathered as
        // loose members below.
        if (Groups >= _TempRows())
        {
            Battle_Assert(0, "t_temp_work is short for the component help sort.(row = %d)\n", Row);
            break;
        }
        for (int32 Slot = 0; Slot < COMPONENT_HELP_UNITS; ++Slot)
        {
            const int32 Character = ComponentHelp_GetUnitId(Row, Slot);
            // A member stays where it is when it belongs to another group or when the temp row is
            // full.
            if (_UnionOrder(Character) != Order || Order == INT32_MIN ||
                ComponentHelp_SortUnitId_FindVoidTempWork(Groups) < 0)
                continue;
            ComponentHelp_SortUnitId_SetUnitTempWork(Groups, Character);
            // The slot is emptied once the member is in the temp work, so it is not gathered a
            // second time as loose.
            ComponentHelp_SetUseUnit_WriteUnit_Raw(Row, Slot, -1);
        }
        ++Groups;
        Last = Order;
    }
    // Whatever is still listed is copied, packed from the front and in its present order, which
    // decides ties later.
    for (int32 Slot = 0, Next = 0; Slot < COMPONENT_HELP_UNITS; ++Slot)
    {
        const int32 Character = ComponentHelp_GetUnitId(Row, Slot);
        if (Character >= 0)
            Loose[size_t(Next++)] = Character;
    }
    // Cleared only now, when each remaining member is held in the temp work or in Loose; the
    // writes below then fill the list from slot 0.
    ComponentHelp_InitComponentHelpWork_UnitId(Row);
    // Takes the member with the smallest key out of the group until none is left. Voiding the
    // entry after writing it is what makes the inner loop end.
    for (int32 Group = 0; Group < Groups; ++Group)
        for (int32 I = ComponentHelp_SortUnitId_GetPrimaryUnitSlot(Group); I >= 0;
             I = ComponentHelp_SortUnitId_GetPrimaryUnitSlot(Group))
        {
            ComponentHelp_SetUseUnit_WriteUnit(Row, ComponentHelp_SortUnitId_GetUnitTempWork(Group, I));
            ComponentHelp_SortUnitId_WriteUnitTempWork(Group, I, -1);
        }
    // The same selection for the loose members, which places them behind the groups.
    for (int32 I = _PrimaryOf(COMPONENT_HELP_UNITS, [&](int32 K) { return Loose[size_t(K)]; }); I >= 0;
         I = _PrimaryOf(COMPONENT_HELP_UNITS, [&](int32 K) { return Loose[size_t(K)]; }))
    {
        ComponentHelp_SetUseUnit_WriteUnit(Row, Loose[size_t(I)]);
        Loose[size_t(I)] = -1;
    }
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId_Raw, 1)

int32 ComponentHelp_SortUnitId()
{
    // Each row is sorted on its own, reusing the same temp work in turn.
    for (int32 Row = 0; Row < _HelpRows(); ++Row)
        ComponentHelp_SortUnitId_Raw(Row);
    return -1;
}
BATTLE_FUNCTION(ComponentHelp_SortUnitId, 0)

int32 Script_ComponentHelp_SortUnitId()
{
    return ComponentHelp_SortUnitId();
}
BATTLE_FUNCTION(Script_ComponentHelp_SortUnitId, 0)
