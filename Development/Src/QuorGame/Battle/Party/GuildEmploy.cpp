/*
 * Fills a guild counter's offer of characters, hires and dismisses them, and runs down the waits a
 * dismissed character must serve. A listing empties the offer, takes the counted battles and
 * minutes off the waits, then tests guild rows against the counter and writes passing characters
 * into free slots. Hiring marks the character as a member and gives it a menu sort id; dismissing
 * removes it and loads its waits from its guild row. State is shared through the unit, offer and
 * system work rows, so the listing must settle the counters before it checks anyone.
 */
#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/GuildAdventure.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartySet.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/UnitPreset.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FGuildRow = FQuorPlanDataoutlet_guild_unitSt;
using FCounterRow = FQuorPlanDataoutlet_shop_ctrl_guild_suSt;
using FEmployRow = FQuorPlanDatat_guild_employ_listSt;

// Bounds both km_group and km_list_switch, which is read three entries to a group, so the switch
// array needs 30 entries.
constexpr int32 GroupCount = 10;
// Value of km_daiji_row that asks for no key item. It is 65535 here, not the -1 that other fields
// use for none.
constexpr int32 NoDaiji = 0xFFFF;
constexpr int32 AchievementFirstLeader = 10;

const FGuildRow* _Guild(int32 Row)
{
    return BattleRecord_FindRow<const FGuildRow>(PLANDTID_outlet_guild_unit, Row);
}
FEmployRow* _Offer(int32 Slot)
{
    return BattleRecord_FindRow<FEmployRow>(PLANDTID_t_guild_employ_list, Slot);
}
// The guild row of a character, nullptr without one.
const FGuildRow* _GuildOf(int32 Character)
{
    return _Guild(GuildPartyOut_GetSlabel_outlet_guild_unit(Character));
}
bool _IsLeader(const FUnitParamRow& C)
{
    return C.km_is_party_leader == 1;
}
} // namespace

// An unknown counter still empties the offer and settles the waits, then answers 1 because the
// loop never starts.
int32 GuildEmploy_ListUp(int32 Counter)
{
    // The clearing must come first, since free slots are found by their -1 mark. The waits must be
    // settled before the checks, because a re-employment is allowed only once they have run out.
    GuildEmploy_InitList();
    GuildEmploy_ReEmployCountControl();
    const FCounterRow* K =
        BattleRecord_FindRow<const FCounterRow>(PLANDTID_outlet_shop_ctrl_guild_su, Counter);
    int32 Result = 1;
    const int32 Rows = PartyData_RowCount(PLANDTID_outlet_guild_unit);
    for (int32 Row = 0; K && Row < Rows; ++Row)
    {
        const FGuildRow* G = _Guild(Row);
        bool bListed = false;
        for (int32 Group = 0; G && Group < GroupCount && !bListed; ++Group)
            for (int32 Kind = 0; Kind < GUILD_KIND_COUNT && !bListed; ++Kind)
            {
                // The switches lie flat, three to a group: group 2 with kind 1 reads entry 7. A
                // row is tried only where its own switch, the counter's group and the counter's
                // kind are all 1.
                if (G->km_list_switch[3 * Group + Kind] != 1 || K->km_group[Group] != 1 ||
                    Guild_CounterKind(Counter, Kind) != 1)
                    continue;
                const int32 Check = GuildEmploy_ListUp_UnitCheck(Row);
                // A full offer ends the whole listing. The characters already written stay in
                // their slots.
                if (Check == -1)
                    return -1;
                if (Check == 0)
                {
                    Result = 0;
                    // Ends both inner loops, so a listed row is not added again through another
                    // matching group or kind.
                    bListed = true;
                }
            }
    }
    return Result;
}
BATTLE_FUNCTION(GuildEmploy_ListUp, 1)

int32 Script_GuildEmploy_ListUp(int32 Counter)
{
    return GuildEmploy_ListUp(Counter);
}
BATTLE_FUNCTION(Script_GuildEmploy_ListUp, 1)

// The result of the last character checked; a full list answers at once.
int32 GuildEmploy_ListUp_UnitCheck(int32 Row)
{
    const FGuildRow* G = _Guild(Row);
    if (!G)
        return 1;
    int32 Result = 1;
    // One guild row can match several characters, as every unit row with the same pc id is
    // checked. Current party members are passed over.
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 C = 0; C < Count; ++C)
    {
        const FUnitParamRow* P = PartyData_Character(C);
        if (!P || P->km_btl_pc_id != G->km_pc_id || P->km_is_party_member == 1)
            continue;
        // km_is_party_in stays 1 after a first hire, so it parts newcomers, who face the five
        // checks, from returning characters, who face only the re-employ switch and their waits.
        Result = P->km_is_party_in == 1 ? GuildEmploy_ListUp_UnitCheck_ReEmploy(C, G->km_pc_id, Row)
                                        : GuildEmploy_ListUp_UnitCheck_FirstEmploy(C, G->km_pc_id, Row);
        if (Result == -1)
            return -1;
    }
    return Result;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck, 1)

int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy(int32 Character, int32 PcId, int32 Row)
{
    (void)PcId;
    const FGuildRow* G = _Guild(Row);
    const FUnitParamRow* C = PartyData_Character(Character);
    // A character offered once before skips the five checks when its row has km_relist 1. The mark
    // is set by GuildEmploy_ListUp_UnitCheck_AddUnit_Raw; with any other km_relist the checks run
    // at every listing.
    if (G && C && G->km_relist == 1 && C->km_is_employ_list_up == 1)
        return GuildEmploy_ListUp_UnitCheck_AddUnit(Character, Row);
    return GuildEmploy_ListUp_UnitCheck_FirstEmploy_Raw(Character, Row);
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_FirstEmploy, 3)

int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_Raw(int32 Character, int32 Row)
{
    // The checks stop at the first failure. A failure answers 1 and not -1, so the listing goes on
    // with other characters.
    if (GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckScenario(Character, Row) &&
        GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckUnique(Character, Row) &&
        GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckDaiji(Character, Row) &&
        GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckBtlRank(Character, Row) &&
        GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckAdventureClear(Character, Row))
        return GuildEmploy_ListUp_UnitCheck_AddUnit(Character, Row);
    return 1;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_FirstEmploy_Raw, 2)

int32 GuildEmploy_ListUp_UnitCheck_ReEmploy(int32 Character, int32 PcId, int32 Row)
{
    (void)PcId;
    const FGuildRow* G = _Guild(Row);
    const FUnitParamRow* C = PartyData_Character(Character);
    // Both waits must have run out: 0 battles with 1 minute left still keeps the character off the
    // list.
    if (G && C && G->km_re_employ == 1 && C->km_need_play_time <= 0 && C->km_need_battle_count <= 0)
        return GuildEmploy_ListUp_UnitCheck_AddUnit(Character, Row);
    return 1;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_ReEmploy, 3)

int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckScenario(int32 Character, int32 Row)
{
    (void)Character;
    const FGuildRow* G = _Guild(Row);
    // A flag id of -1 passes without reading a flag; a missing guild row fails.
    return G && Guild_FlagInWindow(G->km_scenario_flag, G->km_scenario_min, G->km_scenario_max) ? 1 : 0;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckScenario, 2)

int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckUnique(int32 Character, int32 Row)
{
    (void)Character;
    const FGuildRow* G = _Guild(Row);
    return G && Guild_FlagInWindow(G->km_unique_flag, G->km_unique_min, G->km_unique_max) ? 1 : 0;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckUnique, 2)

int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckDaiji(int32 Character, int32 Row)
{
    (void)Character;
    const FGuildRow* G = _Guild(Row);
    if (!G)
        return 0;
    return G->km_daiji_row == NoDaiji || Guild_OwnsKeyItem(G->km_daiji_row) ? 1 : 0;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckDaiji, 2)

int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckBtlRank(int32 Character, int32 Row)
{
    (void)Character;
    const FGuildRow* G = _Guild(Row);
    // Tests the battle rank at the time of listing, not the km_out_btl_rank stored on the
    // character.
    return G && Guild_InWindow(SystemWork_GetBattleRank(), G->km_btl_rank_min, G->km_btl_rank_max) ? 1 : 0;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckBtlRank, 2)

int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckAdventureClear(int32 Character, int32 Row)
{
    (void)Character;
    const FGuildRow* G = _Guild(Row);
    if (!G)
        return 0;
    // Label -1 asks for no adventure. Any other label must already be marked as cleared.
    return G->km_adventure_label == -1 || GuildAdventure_SetList_CheckAlreadyClear(G->km_adventure_label) == 1
               ? 1
               : 0;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckAdventureClear, 2)

int32 GuildEmploy_ListUp_UnitCheck_AddUnit_Raw(int32 Slot, int32 Character, int32 Price)
{
    // The slot is -1 when the offer is full. That ends here as -1 and travels back up to stop
    // GuildEmploy_ListUp.
    FEmployRow* E = _Offer(Slot);
    if (!E)
    {
        Battle_Assert(0, "Invalid write slot (t_guild_employ_list (%d))", Slot);
        return -1;
    }
    // The unit index is kept in 16 bits, and -1 is reserved as the mark of a free slot.
    E->km_unit = s_short(Character);
    E->km_price = Price;
    // Listing changes the character as well as the offer. The preset runs at every listing, also
    // for relisted and returning characters, before any hire has taken place.
    PlayerUnitPresetParam(Character, 1);
    if (FUnitParamRow* C = PartyData_Character(Character))
    {
        C->km_is_employ_list_up = 1;
        C->km_out_btl_rank = u_char(SystemWork_GetBattleRank());
    }
    return 0;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_AddUnit_Raw, 3)

int32 GuildEmploy_ListUp_UnitCheck_AddUnit(int32 Character, int32 Row)
{
    const FGuildRow* G = _Guild(Row);
    // Without a guild row the price is 0.
    return GuildEmploy_ListUp_UnitCheck_AddUnit_Raw(GuildEmploy_ListUp_FindVoidSlot(), Character,
                                                    G ? G->km_price : 0);
}
BATTLE_FUNCTION(GuildEmploy_ListUp_UnitCheck_AddUnit, 2)

int32 GuildEmploy_InitList()
{
    // Only km_unit decides whether a slot is free; the price is reset along with it. The -1
    // returned at the end is the normal answer, not an error.
    const int32 Count = PartyData_RowCount(PLANDTID_t_guild_employ_list);
    for (int32 Slot = 0; Slot < Count; ++Slot)
        if (FEmployRow* E = _Offer(Slot))
        {
            E->km_unit = -1;
            E->km_price = 0;
        }
    return -1;
}
BATTLE_FUNCTION(GuildEmploy_InitList, 0)

int32 GuildEmploy_ListUp_FindVoidSlot()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_guild_employ_list);
    for (int32 Slot = 0; Slot < Count; ++Slot)
        if (const FEmployRow* E = _Offer(Slot); E && E->km_unit == -1)
            return Slot;
    return -1;
}
BATTLE_FUNCTION(GuildEmploy_ListUp_FindVoidSlot, 0)

int32 Script_GuildEmploy_EmployUnit(int32 Character)
{
    // Neither the price nor the number of free places is looked at here. Paying and counting
    // places are separate script calls.
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
    {
        Battle_Assert(0, "Invalid unit_param index (%d)", Character);
        return -1;
    }
    if (C->km_is_party_member == 1)
    {
        Battle_Assert(0, "this member is already party in!");
        return -1;
    }
    // Must run before km_is_party_in is set below, or no hire would count. A leader who returns
    // already has the flag at 1 and is not counted again.
    if (C->km_is_party_in == 0 && _IsLeader(*C))
        Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementFirstLeader, 1);
    C->km_is_party_member = 1;
    C->km_union_id = -1;
    C->km_is_appear = 1;
    C->km_is_party_in = 1;
    Party_CallByName("ComponentHelp_SetUseUnit", -1);
    PlayerUnit_AutoEquip_DaijiEq(Character);
    // Numbers the new member behind the highest sort id of its own kind, leader or trooper.
    GuildEmploy_EmployUnit_SetUnitSortId(Character);
    return 0;
}
BATTLE_FUNCTION(Script_GuildEmploy_EmployUnit, 1)

int32 Script_GuildEmploy_SetPartyInFlag(int32 Character)
{
    // Marks the character as having joined without making it a member, so its next listing takes
    // the re-employment path.
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_is_party_in = 1;
    return -1;
}
BATTLE_FUNCTION(Script_GuildEmploy_SetPartyInFlag, 1)

int32 Script_GuildEmploy_DecMoney(int32 Amount)
{
    return DelMoney_from_PartyMoney(Amount);
}
BATTLE_FUNCTION(Script_GuildEmploy_DecMoney, 1)

int32 Script_GuildEmploy_GetEnableEmployUnitCount()
{
    // Only leaders take up these places: a maximum of 7 with 3 leaders leaves 4. Troopers are
    // counted against their own limit in GuildEmploy_GetEnableEmployCorvelCount.
    return appWrapSub(SystemWork_GetPartyUnitMax(), PlayerUnit_GetLeaderUnitCount());
}
BATTLE_FUNCTION(Script_GuildEmploy_GetEnableEmployUnitCount, 0)

int32 GuildEmploy_GetEnableEmployCorvelCount()
{
    return appWrapSub(SystemWork_GetTrooperCount(), PlayerUnit_GetTrooperUnitCount());
}
BATTLE_FUNCTION(GuildEmploy_GetEnableEmployCorvelCount, 0)

int32 Script_GuildEmploy_GetEnableEmployCorvelCount()
{
    return GuildEmploy_GetEnableEmployCorvelCount();
}
BATTLE_FUNCTION(Script_GuildEmploy_GetEnableEmployCorvelCount, 0)

int32 GuildPartyOut(int32 Character)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C || !GuildPartyOut_CanLeave(Character))
        return 1;
    // The removal takes the pc id, while the calls after it take the unit row index.
    Script_PartySet_Remove_Unit(C->km_btl_pc_id);
    GuildPartyOut_SetBattleCount(Character);
    GuildPartyOut_SetPlayTime(Character);
    // Overwrites the rank stored when the character was listed. The value is cut to 8 bits.
    C->km_out_btl_rank = u_char(SystemWork_GetBattleRank());
    return 0;
}
BATTLE_FUNCTION(GuildPartyOut, 1)

int32 Script_GuildPartyOut(int32 Character)
{
    return GuildPartyOut(Character);
}
BATTLE_FUNCTION(Script_GuildPartyOut, 1)

int32 GuildPartyOut_CanLeave(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Only a lock value of exactly 1 holds a member back.
    return C && C->km_is_party_member == 1 && GuildPartyOut_CheckIsPartyLock(Character) != 1 ? 1 : 0;
}
BATTLE_FUNCTION(GuildPartyOut_CanLeave, 1)

int32 GuildPartyOut_CheckIsPartyLock(int32 Character)
{
    const FPartyPcRow* P = PartyData_PcRow(Character);
    // A character without a pc row counts as unlocked.
    return P ? P->km_party_lock : 0;
}
BATTLE_FUNCTION(GuildPartyOut_CheckIsPartyLock, 1)

int32 GuildPartyOut_CountCanLeave()
{
    int32 Count = 0;
    const int32 Rows = PartyData_RowCount(PLANDTID_t_unit_param);
    // The row can be dereferenced without a test, because GuildPartyOut_CanLeave answers 1 only
    // for a row that exists. Troopers who may leave are not counted.
    for (int32 C = 0; C < Rows; ++C)
        if (GuildPartyOut_CanLeave(C) && _IsLeader(*PartyData_Character(C)))
            ++Count;
    return Count;
}
BATTLE_FUNCTION(GuildPartyOut_CountCanLeave, 0)

int32 Script_GuildPartyOut_CountCanLeave()
{
    return GuildPartyOut_CountCanLeave();
}
BATTLE_FUNCTION(Script_GuildPartyOut_CountCanLeave, 0)

int32 GuildEmploy_GetUnitSortIdMax_t_unit_param(int32 Character)
{
    const FUnitParamRow* Of = PartyData_Character(Character);
    if (!Of)
        return -1;
    const bool bLeader = _IsLeader(*Of);
    int32 Highest = -1;
    const int32 Rows = PartyData_RowCount(PLANDTID_t_unit_param);
    // Every unit row of the same kind takes part, members or not, including the character itself.
    for (int32 C = 0; C < Rows; ++C)
    {
        const FUnitParamRow* P = PartyData_Character(C);
        if (P && (bLeader ? P->km_is_party_leader == 1 : P->km_is_party_leader == 0))
            Highest = Max<int32>(Highest, P->km_menu_sort_id);
    }
    // Lifts troopers into their own range, which starts at 4096. If all troopers hold 0, the
    // highest becomes 4096 and the next hire gets 4097; a highest of 4100 is left alone and gives
    // 4101.
    if (!bLeader && Highest < PARTY_TROOPER_SORT_BASE)
        Highest += PARTY_TROOPER_SORT_BASE;
    return Highest;
}
BATTLE_FUNCTION(GuildEmploy_GetUnitSortIdMax_t_unit_param, 1)

int32 GuildEmploy_EmployUnit_SetUnitSortId(int32 Character)
{
    return GuildEmploy_SetUnitSortId(Character, GuildEmploy_GetUnitSortIdMax_t_unit_param(Character) + 1);
}
BATTLE_FUNCTION(GuildEmploy_EmployUnit_SetUnitSortId, 1)

int32 GuildEmploy_SetUnitSortId(int32 Character, int32 Value)
{
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_menu_sort_id = s_short(Value);
    return -1;
}
BATTLE_FUNCTION(GuildEmploy_SetUnitSortId, 2)

int32 GuildPartyOut_ResetSortId(int32 Character)
{
    FUnitParamRow* Of = PartyData_Character(Character);
    if (!Of)
        return -1;
    // Both values are copied before the loop so that every row is compared with the id being given
    // up.
    const int32 Leader = Of->km_is_party_leader;
    const int32 Sort = Of->km_menu_sort_id;
    const int32 Rows = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 C = 0; C < Rows; ++C)
    {
        FUnitParamRow* P = PartyData_Character(C);
        // Closes the gap among members of the same kind. With leaders at 0, 1, 2 and 3, resetting
        // the one at 1 moves 2 to 1 and 3 to 2. The character's own id is not above itself, so it
        // stays until it is set to 0 below.
        if (P && P->km_is_party_member == 1 && P->km_is_party_leader == Leader && P->km_menu_sort_id > Sort)
            --P->km_menu_sort_id;
    }
    Of->km_menu_sort_id = 0;
    return -1;
}
BATTLE_FUNCTION(GuildPartyOut_ResetSortId, 1)

int32 GuildEmploy_AddEncountNum()
{
    SystemWork_SetEncountForEmploy(appWrapAdd(SystemWork_GetEncountForEmploy(), 1));
    return -1;
}
BATTLE_FUNCTION(GuildEmploy_AddEncountNum, 0)

int32 Script_GuildEmploy_AddEncountNum()
{
    return GuildEmploy_AddEncountNum();
}
BATTLE_FUNCTION(Script_GuildEmploy_AddEncountNum, 0)

int32 GuildEmploy_AddPlayTime()
{
    // Adds one second; GuildEmploy_ReEmployCountControl later divides the total by 60.
    return GuildEmploy_AddPlayTime2(1);
}
BATTLE_FUNCTION(GuildEmploy_AddPlayTime, 0)

// The sum is taken wide so that a large addition holds at the top.
int32 GuildEmploy_AddPlayTime2(int32 Seconds)
{
    // Time is dropped, not saved up, while the add mode is not 1.
    if (SystemWork_GetPlayTimeAddMode() != 1)
        return -1;
    const int64 Sum = int64(SystemWork_GetPlayTime()) + Seconds;
    // The lower limit keeps a negative addition from taking the play time under 0.
    SystemWork_SetPlayTime(int32(Clamp<int64>(Sum, 0, SYSTEM_WORK_PLAY_TIME_MAX)));
    return -1;
}
BATTLE_FUNCTION(GuildEmploy_AddPlayTime2, 1)

int32 GuildEmploy_InitWork_NewGame()
{
    SystemWork_SetPlayTimeAddMode(1);
    SystemWork_SetEncountForEmploy(0);
    SystemWork_SetPlayTime(0);
    return -1;
}
BATTLE_FUNCTION(GuildEmploy_InitWork_NewGame, 0)

int32 Script_GuildEmploy_InitWork_NewGame()
{
    return GuildEmploy_InitWork_NewGame();
}
BATTLE_FUNCTION(Script_GuildEmploy_InitWork_NewGame, 0)

int32 GuildEmploy_ReEmployCountControl()
{
    // Stops GuildEmploy_AddPlayTime2 from adding while the counters are read and reset. The mode
    // must be set back to 1 at the end, or play time would stand still.
    SystemWork_SetPlayTimeAddMode(0);
    const int32 Battles = SystemWork_GetEncountForEmploy();
    // Whole minutes only: 150 seconds take 2 minutes off each wait, and the other 30 are dropped
    // by the reset below.
    const int32 Minutes = SystemWork_GetPlayTime() / 60;
    const int32 Rows = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        FUnitParamRow* C = PartyData_Character(Row);
        if (!C)
            continue;
        // Waits already at 0 or less are left alone, and the rest stop at 0: a wait of 3 after 5
        // battles becomes 0, not -2.
        if (C->km_need_battle_count > 0)
            C->km_need_battle_count = Max(appWrapSub(C->km_need_battle_count, Battles), 0);
        if (C->km_need_play_time > 0)
            C->km_need_play_time = Max(appWrapSub(C->km_need_play_time, Minutes), 0);
    }
    // Without this reset the same battles and time would be taken off again at the next listing.
    SystemWork_SetEncountForEmploy(0);
    SystemWork_SetPlayTime(0);
    SystemWork_SetPlayTimeAddMode(1);
    return -1;
}
BATTLE_FUNCTION(GuildEmploy_ReEmployCountControl, 0)

int32 GuildPartyOut_GetSlabel_outlet_guild_unit(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    const int32 Rows = PartyData_RowCount(PLANDTID_outlet_guild_unit);
    // The first matching row wins, so when several guild rows share a pc id, that row alone sets
    // the waits, whichever row the character was listed through.
    for (int32 Row = 0; Row < Rows; ++Row)
        if (const FGuildRow* G = _Guild(Row); G && G->km_pc_id == C->km_btl_pc_id)
            return Row;
    return -1;
}
BATTLE_FUNCTION(GuildPartyOut_GetSlabel_outlet_guild_unit, 1)

int32 GuildPartyOut_GetNeedBattleCount(int32 Character)
{
    const FGuildRow* G = _GuildOf(Character);
    // Without a guild row there is no wait.
    return G ? G->km_need_battle : 0;
}
BATTLE_FUNCTION(GuildPartyOut_GetNeedBattleCount, 1)

int32 GuildPartyOut_GetNeedPlayTime(int32 Character)
{
    const FGuildRow* G = _GuildOf(Character);
    // Counted in minutes, as GuildEmploy_ReEmployCountControl takes whole minutes off it.
    return G ? G->km_need_play_time : 0;
}
BATTLE_FUNCTION(GuildPartyOut_GetNeedPlayTime, 1)

int32 GuildPartyOut_SetBattleCount(int32 Character)
{
    // Replaces whatever was left of an earlier wait rather than adding to it.
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_need_battle_count = GuildPartyOut_GetNeedBattleCount(Character);
    return -1;
}
BATTLE_FUNCTION(GuildPartyOut_SetBattleCount, 1)

int32 GuildPartyOut_SetPlayTime(int32 Character)
{
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_need_play_time = GuildPartyOut_GetNeedPlayTime(Character);
    return -1;
}
BATTLE_FUNCTION(GuildPartyOut_SetPlayTime, 1)
