/*
 * Builds the list of adventures that a guild counter offers and carries out the clearing of a
 * listed one. Making a list empties t_guild_adventure_list, tests each adventure row against the
 * counter's guild types and its own conditions, and writes those that pass with their progress and
 * new mark. What must outlast a list, namely that an adventure was listed or cleared, is kept in
 * t_guild_adventure_progress, and later lists read it back. Clearing takes a list row rather than
 * an adventure, so a list has to be made first. Row 0 of the debug sheet can force adventures into
 * the list or override their progress.
 */
#include "Development/Src/QuorGame/Battle/Party/GuildAdventure.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/MonsterKillCount.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"

namespace
{
using FAdventureRow = FQuorPlanDataoutlet_guild_adventureSt;
using FCounterRow = FQuorPlanDataoutlet_shop_ctrl_guild_suSt;
using FProgressRow = FQuorPlanDatat_guild_adventure_progressSt;
using FListRow = FQuorPlanDatat_guild_adventure_listSt;
using FDaijiRow = FQuorPlanDataitem_daijiSt;
using FDebugSwitchRow = FQuorPlanDatat_debug_varnikSt;

// The global flag whose value is compared with the story window of an adventure.
constexpr int32 StoryFlag = 0;
constexpr int32 AchievementAdventureCleared = 9;
// Progress in a list row is 0 while the requirements are not met, 1 once they are and 2 after
// clearing. The debug switch may put in another value.
constexpr int32 ProgressCleared = 2;

const FAdventureRow* _Adventure(int32 A)
{
    return BattleRecord_FindRow<const FAdventureRow>(PLANDTID_outlet_guild_adventure, A);
}
FListRow* _ListRow(int32 Row)
{
    return BattleRecord_FindRow<FListRow>(PLANDTID_t_guild_adventure_list, Row);
}
// The progress row of an adventure, reported when missing.
FProgressRow* _Progress(int32 A)
{
    // Progress rows are found by their km_ad_label, not by position, so the adventure number must
    // not be used as a row of this sheet.
    return BattleRecord_FindRow<FProgressRow>(PLANDTID_t_guild_adventure_progress,
                                              GuildAdventure_SetList_GetSlabel_t_guild_adventure_progress(A));
}
// True when a debug switch names the adventure (-1 names every adventure).
bool _Forced(int32 FlagOf(const FDebugSwitchRow&), int32 A)
{
    // FlagOf picks which id of the debug row is compared, so listing and clearing are forced
    // independently. Without the row nothing is forced.
    const FDebugSwitchRow* D = BattleRecord_FindRow<const FDebugSwitchRow>(PLANDTID_t_debug_varnik, 0);
    if (!D)
        return false;
    const int32 Id = FlagOf(*D);
    return Id == A || Id == -1;
}
int32 _MakeId(const FDebugSwitchRow& D)
{
    return D.km_guild_make_id;
}
int32 _ClearId(const FDebugSwitchRow& D)
{
    return D.km_guild_clear_id;
}
int32 _AdventureKind(const FAdventureRow& R, int32 Kind)
{
    // Kind is used as an index without a check, so callers must keep it from 0 to GUILD_KIND_COUNT
    // - 1.
    const u_char Kinds[GUILD_KIND_COUNT] = {R.km_guild_type_0, R.km_guild_type_1, R.km_guild_type_2};
    return Kinds[Kind];
}
} // namespace

bool Guild_InWindow(int32 Value, int32 Lowest, int32 Highest)
{
    // A bound of 0 means no limit on that side and both bounds are inclusive: 30 passes 10 to 0
    // and fails 0 to 25. A highest value of 0 therefore cannot demand that the value be 0.
    return (Lowest == 0 || Value >= Lowest) && (Highest == 0 || Value <= Highest);
}

bool Guild_FlagInWindow(int32 FlagId, int32 Lowest, int32 Highest)
{
    // Flag id -1 stands for no condition and passes without reading a flag.
    return FlagId == -1 ||
           Guild_InWindow(Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, FlagId), Lowest, Highest);
}

bool Guild_OwnsKeyItem(int32 DaijiRow)
{
    // An item key holds the sheet id in its upper 16 bits and the row in the lower ones, so the
    // bare row has to be widened before the possession check.
    return ItemCheck_IsPossesion_PartyItem((PLANDTID_item_daiji << 16) + DaijiRow) == 1;
}

int32 Guild_CounterKind(int32 Counter, int32 Kind)
{
    const FCounterRow* C =
        BattleRecord_FindRow<const FCounterRow>(PLANDTID_outlet_shop_ctrl_guild_su, Counter);
    // An unknown counter or kind reads as 0, which the callers treat as not handled.
    if (!C || Kind < 0 || Kind >= GUILD_KIND_COUNT)
        return 0;
    const u_char Kinds[GUILD_KIND_COUNT] = {C->km_guild_type_0, C->km_guild_type_1, C->km_guild_type_2};
    return Kinds[Kind];
}

int32 GuildAdventure_SetList(int32 Counter)
{
    // The old entries must go first, since pushing only fills void rows and would otherwise append
    // to the previous list.
    GuildAdventure_SetList_InitList();
    // The result is 0 as soon as one adventure was listed and 1 when the list stayed empty.
    int32 Result = 1;
    const int32 Count = PartyData_RowCount(PLANDTID_outlet_guild_adventure);
    // Adventures are pushed in sheet order into the first void row, so the list keeps that order.
    // The push runs only for those that pass the check.
    for (int32 A = 0; A < Count; ++A)
        if (GuildAdventure_SetList_CheckCanListUp(Counter, A) && GuildAdventure_SetList_PushList(A) == 0)
            Result = 0;
    return Result;
}
BATTLE_FUNCTION(GuildAdventure_SetList, 1)

int32 Script_GuildAdventure_SetList(int32 Counter)
{
    return GuildAdventure_SetList(Counter);
}
BATTLE_FUNCTION(Script_GuildAdventure_SetList, 1)

int32 GuildAdventure_SetList_InitList()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_guild_adventure_list);
    for (int32 Row = 0; Row < Count; ++Row)
        if (FListRow* L = _ListRow(Row))
        {
            *L = FListRow{};
            // A void row is marked by -1 and not by the 0 that the reset leaves, because 0 is the
            // number of the first adventure.
            L->km_adventure = -1;
        }
    return -1;
}
BATTLE_FUNCTION(GuildAdventure_SetList_InitList, 0)

int32 GuildAdventure_SetList_FindVoidSlot()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_guild_adventure_list);
    for (int32 Row = 0; Row < Count; ++Row)
        if (const FListRow* L = _ListRow(Row); L && L->km_adventure == -1)
            return Row;
    // A full list is reported and gives -1, which makes the push fail before any flag of the
    // adventure is touched.
    Battle_Assert(0, "t_guild_adventure_list is full!");
    return -1;
}
BATTLE_FUNCTION(GuildAdventure_SetList_FindVoidSlot, 0)

int32 GuildAdventure_SetList_CheckCanListUp(int32 Counter, int32 Adventure)
{
    // Both checks must pass. An adventure that skips its conditions, because it was cleared for
    // example, still needs a counter of a fitting guild type.
    return GuildAdventure_SetList_CheckCanListUp_CheckGuildType(Counter, Adventure) &&
                   GuildAdventure_SetList_CheckCanListUp_CheckCondition(Adventure)
               ? 1
               : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckCanListUp, 2)

int32 GuildAdventure_SetList_CheckCanListUp_CheckGuildType(int32 Counter, int32 Adventure)
{
    if (_Forced(_MakeId, Adventure))
        return 1;
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return 0;
    // One kind set to 1 on both sides is enough: a counter with 1, 0, 1 and an adventure with 0,
    // 0, 1 match on kind 2.
    for (int32 Kind = 0; Kind < GUILD_KIND_COUNT; ++Kind)
        if (Guild_CounterKind(Counter, Kind) == 1 && _AdventureKind(*R, Kind) == 1)
            return 1;
    return 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckCanListUp_CheckGuildType, 2)

int32 GuildAdventure_SetList_CheckCanListUp_CheckCondition(int32 Adventure)
{
    // Adventures already cleared, or listed before and marked for relisting, stay available even
    // when the story, flag, item or rank conditions no longer hold.
    if (_Forced(_MakeId, Adventure) || GuildAdventure_SetList_CheckAlreadyClear(Adventure) == 1 ||
        GuildAdventure_SetList_CheckCanSkip_ReListUp(Adventure) == 1)
        return 1;
    return GuildAdventure_SetList_CheckScenarioFlag(Adventure) &&
                   GuildAdventure_SetList_CheckEvFlag(Adventure) &&
                   GuildAdventure_SetList_CheckItemDaiji(Adventure) &&
                   GuildAdventure_SetList_CheckBtlRank(Adventure)
               ? 1
               : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckCanListUp_CheckCondition, 1)

int32 GuildAdventure_SetList_CheckScenarioFlag(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return 0;
    // A story switch of -1 turns the window off, so its bounds are not looked at.
    if (R->km_story_switch == -1)
        return 1;
    return Guild_InWindow(Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, StoryFlag), R->km_story_min,
                          R->km_story_max)
               ? 1
               : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckScenarioFlag, 1)

int32 GuildAdventure_SetList_CheckEvFlag(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    return R && Guild_FlagInWindow(R->km_ev_flag, R->km_ev_min, R->km_ev_max) ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckEvFlag, 1)

int32 GuildAdventure_SetList_CheckItemDaiji(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return 0;
    // Row -1 means that no key item is needed.
    return R->km_daiji_row == -1 || Guild_OwnsKeyItem(R->km_daiji_row) ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckItemDaiji, 1)

int32 GuildAdventure_SetList_CheckBtlRank(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    return R && Guild_InWindow(SystemWork_GetBattleRank(), R->km_btl_rank_min, R->km_btl_rank_max) ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckBtlRank, 1)

int32 GuildAdventure_SetList_PushList(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return -1;
    // Progress and new mark are worked out before the listed flag is set below. Setting it earlier
    // would make each adventure look old on its first listing.
    const int32 Result = GuildAdventure_SetList_PushList_Raw(
        Adventure, R->km_name_key, R->km_text_key, R->km_disp_1, R->km_disp_0,
        GuildAdventure_SetList_GetExtraFlag(Adventure), GuildAdventure_SetList_GetProgress(Adventure),
        GuildAdventure_SetList_GetNewFlag(Adventure));
    if (Result != 0)
        return Result;
    // The global flag has to be written before the listed flag, because WriteFlag does nothing for
    // an adventure that counts as listed.
    GuildAdventure_SetList_WriteFlag(Adventure);
    GuildAdventure_SetList_SetListedFlag(Adventure);
    return 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_PushList, 1)

int32 GuildAdventure_SetList_PushList_Raw(int32 Adventure, int32 Key0, int32 Key1, int32 Disp0, int32 Disp1,
                                          int32 Extra, int32 Progress, int32 New)
{
    // Without a void row the slot is -1, no list row is found and the push returns -1.
    FListRow* L = _ListRow(GuildAdventure_SetList_FindVoidSlot());
    if (!L)
        return -1;
    // The list row has narrow fields, so the values are cut to 16 or 8 bits here.
    L->km_adventure = s_short(Adventure);
    L->km_disp_key_0 = s_short(Key0);
    L->km_disp_key_1 = s_short(Key1);
    L->km_disp_0 = u_char(Disp0);
    L->km_disp_1 = u_char(Disp1);
    L->km_extra_flag = u_char(Extra);
    L->km_progress = u_char(Progress);
    L->km_new_flag = u_char(New);
    return 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_PushList_Raw, 8)

int32 GuildAdventure_SetList_WriteFlag(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    // The flag is written on the first listing only. A value that changes afterwards is not
    // overwritten when the adventure is listed again.
    if (R && GuildAdventure_SetList_CheckAlreadyListUp(Adventure) == 0)
        GuildAdventure_SetList_WriteFlag_Raw(R->km_list_flag_id, R->km_list_flag_value);
    return -1;
}
BATTLE_FUNCTION(GuildAdventure_SetList_WriteFlag, 1)

int32 GuildAdventure_SetList_WriteFlag_Raw(int32 Id, int32 Value)
{
    // Id -1 means that the adventure has no flag to write.
    if (Id != -1)
        Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, Id, Value);
    return -1;
}
BATTLE_FUNCTION(GuildAdventure_SetList_WriteFlag_Raw, 2)

int32 GuildAdventure_SetList_GetProgress(int32 Adventure)
{
    if (_Forced(_ClearId, Adventure))
    {
        // The row needs no null check, since _Forced returns true only after finding this same
        // row.
        const FDebugSwitchRow* D = BattleRecord_FindRow<const FDebugSwitchRow>(PLANDTID_t_debug_varnik, 0);
        return D->km_guild_clear_progress;
    }
    // The cleared flag is asked before the requirements, so a cleared adventure stays at 2 even if
    // the demanded items are gone by now.
    if (GuildAdventure_SetList_CheckAlreadyClear(Adventure) == 1)
        return ProgressCleared;
    return GuildAdventure_Clear_CanClear(Adventure) ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_GetProgress, 1)

int32 GuildAdventure_SetList_GetNewFlag(int32 Adventure)
{
    // An adventure counts as new while its progress row has no listed flag, thus only in the first
    // list that takes it in.
    return GuildAdventure_SetList_CheckAlreadyListUp(Adventure) == 0 ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_GetNewFlag, 1)

int32 GuildAdventure_SetList_CheckAlreadyListUp(int32 Adventure)
{
    const FProgressRow* P = _Progress(Adventure);
    // A missing progress row reads as not listed, after the look-up has reported it.
    return P ? P->km_listed : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckAlreadyListUp, 1)

int32 GuildAdventure_SetList_CheckAlreadyClear(int32 Adventure)
{
    const FProgressRow* P = _Progress(Adventure);
    return P ? P->km_cleared : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckAlreadyClear, 1)

int32 GuildAdventure_SetList_SetListedFlag(int32 Adventure)
{
    if (FProgressRow* P = _Progress(Adventure))
        P->km_listed = 1;
    return -1;
}
BATTLE_FUNCTION(GuildAdventure_SetList_SetListedFlag, 1)

int32 GuildAdventure_SetList_SetClearFlag(int32 Adventure)
{
    if (FProgressRow* P = _Progress(Adventure))
        P->km_cleared = 1;
    return -1;
}
BATTLE_FUNCTION(GuildAdventure_SetList_SetClearFlag, 1)

int32 GuildAdventure_SetList_CheckCanSkip_ReListUp(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    // Relisting needs both an earlier listing and the adventure's own km_relist. That value is
    // returned as it stands, and the caller accepts only 1.
    return R && GuildAdventure_SetList_CheckAlreadyListUp(Adventure) == 1 ? R->km_relist : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_CheckCanSkip_ReListUp, 1)

int32 GuildAdventure_SetList_GetExtraFlag(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    // The extra flag belongs to the demanded key item and not to the adventure, so an adventure
    // without one gets 0.
    if (!R || R->km_daiji_row == -1)
        return 0;
    const FDaijiRow* D = BattleRecord_FindRow<const FDaijiRow>(PLANDTID_item_daiji, R->km_daiji_row);
    return D ? D->km_extra_flag : 0;
}
BATTLE_FUNCTION(GuildAdventure_SetList_GetExtraFlag, 1)

int32 GuildAdventure_SetList_GetSlabel_t_guild_adventure_progress(int32 Label)
{
    // Searches the rows for the label and returns the row number. A label without a row is
    // reported and gives -1.
    const int32 Count = PartyData_RowCount(PLANDTID_t_guild_adventure_progress);
    for (int32 Row = 0; Row < Count; ++Row)
        if (const FProgressRow* P =
                BattleRecord_FindRow<const FProgressRow>(PLANDTID_t_guild_adventure_progress, Row);
            P && P->km_ad_label == Label)
            return Row;
    Battle_Assert(0, "Invalid Work(t_guild_adventure_progress)! can't find ad_label %d", Label);
    return -1;
}
BATTLE_FUNCTION(GuildAdventure_SetList_GetSlabel_t_guild_adventure_progress, 1)

int32 GuildAdventure_SetOffNewFlag(int32 ListRow)
{
    // Only the current list row changes. The next list leaves the mark off by itself, because the
    // listed flag was set when the adventure was pushed. A missing row also returns 0.
    if (FListRow* L = _ListRow(ListRow))
        L->km_new_flag = 0;
    return 0;
}
BATTLE_FUNCTION(GuildAdventure_SetOffNewFlag, 1)

int32 Script_GuildAdventure_SetOffNewFlag(int32 ListRow)
{
    return GuildAdventure_SetOffNewFlag(ListRow);
}
BATTLE_FUNCTION(Script_GuildAdventure_SetOffNewFlag, 1)

int32 GuildAdventure_Clear_CanClear(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return 0;
    // Each target type has its own test. A type outside the enumerators leaves the switch, is
    // reported and counts as not met.
    switch (EGuildTarget(R->km_target_type))
    {
        case EGuildTarget::Monsters:
            return GuildAdventure_Clear_CanClearMons(Adventure);
        case EGuildTarget::Items:
            return GuildAdventure_Clear_CanClearItem(Adventure);
        case EGuildTarget::Characters:
            return GuildAdventure_Clear_CanClearUnit(Adventure);
        case EGuildTarget::Chain:
            return GuildAdventure_Clear_CanClearChain(Adventure);
        case EGuildTarget::Treasures:
            return GuildAdventure_Clear_CanClearTreasure(Adventure);
    }
    Battle_Assert(0, "Invalid adventure target_type! (outlet_guild_adventure.target_type = %d)",
                  R->km_target_type);
    return 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClear, 1)

int32 GuildAdventure_Clear_CanClearMons(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return 0;
    // The kill count is kept per monster label, so its row has to be found first. A negative row
    // means not met, and the count is then not asked for.
    const int32 Row = MonsKillCount_GetSlabel_t_monster_kill_count(R->km_mons_label);
    return Row >= 0 && MonsKillCount_CheckMeetNeedKillCount(Row, R->km_mons_num) ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearMons, 1)

int32 GuildAdventure_Clear_CanClearItem(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return 0;
    // The sheet part of the item key decides how to count: equipment goes by category, stackable
    // items by plain number, and other sheets are reported as invalid.
    const int32 Sheet = ItemKey_Sheet(R->km_item_key);
    if (Sheet == PLANDTID_equipment_data)
        return GuildAdventure_Clear_CanClearItem_Equip(Adventure) != 0 ? 1 : 0;
    if (PartyItems_IsStackSheet(Sheet))
        return GuildAdventure_Clear_CanClearItem_NotEquip(Adventure);
    Battle_Assert(0, "Invalid need item! (outlet_guild_adventure.type2_item = %d)", R->km_item_key);
    return 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearItem, 1)

int32 GuildAdventure_Clear_CanClearItem_Equip(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return 0;
    const int32 Category = Weapon_GetEqCategory(Weapon_GetEqType_from_Globalkey(R->km_item_key));
    switch (Category)
    {
        // Weapons and shields count only if they also reach km_item_req_value in the demanded
        // parameter. Accessories below are counted by key alone.
        case EQUIPMENT_CATEGORY_WEAPON:
        case EQUIPMENT_CATEGORY_SHIELD:
            return ItemCheck_CountItemFull_MeetRequirementWeapon(R->km_item_key, R->km_item_req_param,
                                                                 R->km_item_req_value) >= R->km_item_num
                       ? 1
                       : 0;
        case EQUIPMENT_CATEGORY_ACCESSORY:
            return ItemCheck_CountItemFull(R->km_item_key) >= R->km_item_num ? 1 : 0;
        default:
            // Equipment of another category cannot be demanded. It is reported and the adventure
            // stays uncleared.
            Battle_Assert(0, "Invalid item! (%d)", Category);
            return 0;
    }
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearItem_Equip, 1)

int32 GuildAdventure_Clear_CanClearItem_NotEquip(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    // For stackable items only the number owned matters, and exactly km_item_num is enough.
    return R && ItemCheck_CountItemFull(R->km_item_key) >= R->km_item_num ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearItem_NotEquip, 1)

int32 GuildAdventure_Clear_CanClearUnit(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return 0;
    int32 Counted = 0;
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    // One character must meet all three tests to be counted. Two members who each meet only a part
    // of them do not add up to one.
    for (int32 C = 0; C < Count; ++C)
        if (GuildAdventure_Clear_IsTargetUnit(C) &&
            GuildAdventure_Clear_CanClearUnit_Class(C, R->km_class_type) &&
            GuildAdventure_Clear_CanClearUnit_Param(C, R->km_unit_param, R->km_unit_param_value))
            ++Counted;
    // With a demanded number of 0 this holds even if nobody was counted.
    return Counted >= R->km_unit_num ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearUnit, 1)

int32 GuildAdventure_Clear_IsTargetUnit(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Only party members count, and guests are left out even while they are in the party.
    return C && C->km_is_party_member == 1 && !PlatyerUnit_IsGuestUnit(Character) ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_IsTargetUnit, 1)

int32 GuildAdventure_Clear_CanClearUnit_Class(int32 Character, int32 ClassType)
{
    // A class type outside the unit_class_type sheet, such as -1, means that each class will do.
    if (ClassType < 0 || ClassType >= PartyData_RowCount(PLANDTID_unit_class_type))
        return 1;
    const FUnitParamRow* C = PartyData_Character(Character);
    using FClassRow = FQuorPlanDataunit_classSt;
    // The character holds only a class id, and the type comes from that row of unit_class. A
    // missing character or class fails the test.
    const FClassRow* K =
        C ? BattleRecord_FindRow<const FClassRow>(PLANDTID_unit_class, C->km_class_id) : nullptr;
    return K && K->km_class_type == ClassType ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearUnit_Class, 2)

int32 GuildAdventure_Clear_CanClearUnit_Param(int32 Character, int32 Param, int32 Value)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 0;
    int32 Now = 0;
    switch (Param)
    {
        // Parameter -1 demands nothing and passes before Value is looked at.
        case -1:
            return 1;
        case 0:
            Now = C->km_hp_now;
            break;
        case 1:
            Now = C->km_ap_now;
            break;
        case 2:
            Now = C->km_str_now;
            break;
        case 3:
            Now = C->km_mgc_now;
            break;
        case 4:
            Now = C->km_spd_now;
            break;
        // Only types 0 to 4 can be demanded, so UNQ (5) ends here as well, is reported and fails.
        default:
            Battle_Assert(0, "Invalid Unit Param Id (%d)", Param);
            return 0;
    }
    // Reaching the value exactly is enough.
    return Now >= Value ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearUnit_Param, 3)

int32 GuildAdventure_Clear_CanClearChain(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    // Compares the highest battle chain on record and not the running one, so a broken chain does
    // not undo the requirement.
    return R && SystemWork_GetBattleChainCount_Max() >= R->km_chain_num ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearChain, 1)

int32 GuildAdventure_Clear_CanClearTreasure(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    return R && SystemWork_GetTreasureCount() >= R->km_treasure_num ? 1 : 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear_CanClearTreasure, 1)

// A list row naming no adventure is refused with 1 and changes nothing.
int32 GuildAdventure_Clear(int32 ListRow)
{
    FListRow* L = _ListRow(ListRow);
    // A void list row holds -1, finds no adventure and is refused here along with rows outside the
    // list.
    if (!L || !_Adventure(L->km_adventure))
    {
        Battle_Assert(0, "Invalid t_guild_adventure_list row! (%d)", ListRow);
        return 1;
    }
    const int32 Adventure = L->km_adventure;
    // The reward work is made from the adventure's reward row before the adventure is marked as
    // cleared.
    GuildAdventure_Clear_WriteRewardWork(Adventure);
    // Updates the list on hand, so it shows the adventure as cleared without being made again.
    // SetClearFlag below records the same for later lists.
    L->km_progress = ProgressCleared;
    // Each accepted call adds one to the achievement count.
    Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementAdventureCleared, 1);
    GuildAdventure_SetList_SetClearFlag(Adventure);
    return 0;
}
BATTLE_FUNCTION(GuildAdventure_Clear, 1)

int32 Script_GuildAdventure_Clear(int32 ListRow)
{
    return GuildAdventure_Clear(ListRow);
}
BATTLE_FUNCTION(Script_GuildAdventure_Clear, 1)

int32 GuildAdventure_Clear_WriteRewardWork(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    // A missing adventure passes reward row -1 on to the reward function.
    return GuildAdventure_Clear_WriteRewardWork_Raw(R ? R->km_reward_row : -1);
}
BATTLE_FUNCTION(GuildAdventure_Clear_WriteRewardWork, 1)

int32 GuildAdventure_Clear_WriteRewardWork_Raw(int32 Reward)
{
    return FieldReward_MakeRewardWork_GuildAdventureReward(Reward);
}
BATTLE_FUNCTION(GuildAdventure_Clear_WriteRewardWork_Raw, 1)
