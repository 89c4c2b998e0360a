/*
 * Each tool takes a row number, looks the row up and writes the game state that row asks for:
 * global flags, a key item, the battle rank, counters or unit values. The two combined tools only
 * pass the number on, so every step finds its row again and a number without a row writes nothing.
 * A list row is first turned into its adventure and then goes through the same mission switch.
 * Battle rank, chain maximum and treasure count share row 0 of t_system_work, while list pushes go
 * through the game's own list functions. As every path returns -1, the result does not tell
 * whether anything was written.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugGuildAdventure.h"

#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"

namespace
{
using FAdventureRow = FQuorPlanDataoutlet_guild_adventureSt;
using FGuildRow = FQuorPlanDataoutlet_shop_ctrl_guild_suSt;
using FListRow = FQuorPlanDatat_guild_adventure_listSt;
using FKillCountRow = FQuorPlanDatat_monster_kill_countSt;

// Compared with the column cast to uint16, so a stored -1 also counts as no key item.
constexpr int32 NO_KEY_ITEM = 0xFFFF;
constexpr int32 MAX_PROGRESS = 2;

// Values of km_target_type in the adventure table. The later names count up from 1, so a name put
// in the middle would shift the rest away from the table's data.
enum EMission : int32
{
    MISSION_MONSTERS = 1,
    MISSION_ITEMS,
    MISSION_UNITS,
    MISSION_CHAIN,
    MISSION_TREASURE,
};

// Null when the lookup gives no row; the callers test for that before they use it.
const FAdventureRow* _Adventure(int32 Adventure)
{
    return DebugConsole_Row<const FAdventureRow>(PLANDTID_outlet_guild_adventure, Adventure, "DebugGuildAdv");
}

// Writable, unlike the adventure rows: the rank, chain and treasure tools change this row in
// place.
FSystemWorkRow* _SystemWork()
{
    return DebugConsole_Row<FSystemWorkRow>(PLANDTID_t_system_work, 0, "DebugGuildAdv");
}

// A flag window: a value below a set minimum is raised to it; with no
// minimum, a value above a set maximum is lowered to it.
void _MeetFlag(int32 FlagId, int32 Lowest, int32 Highest)
{
    // -1 means the adventure has no such flag; leaving here keeps -1 from being used as a flag
    // number.
    if (FlagId == -1)
        return;
    const int32 Value = Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, FlagId);
    // A limit of 0 counts as not set. With Lowest 30, a flag of 10 becomes 30 and one of 45 stays;
    // with Lowest 0 and Highest 50, a flag of 60 becomes 50.
    if (Lowest != 0)
    {
        // The braces around this test matter: without them the else below would pair with it
        // instead of with the minimum test.
        if (Value < Lowest)
            Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, FlagId, Lowest);
    }
    else if (Highest != 0 && Value > Highest)
        Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, FlagId, Highest);
}

// Runs Visit on every adventure row of one of the guild's kinds.
template <class F> void _ForEachGuildAdventure(const FGuildRow& Guild, F&& Visit)
{
    const int32 Count = DebugConsole_RowCount(PLANDTID_outlet_guild_adventure);
    // The kind tests are joined into one condition, so an adventure that shares two kinds with the
    // guild is still visited once. Missing rows are skipped.
    for (int32 A = 0; A < Count; ++A)
        if (const FAdventureRow* R =
                BattleRecord_FindRow<const FAdventureRow>(PLANDTID_outlet_guild_adventure, A))
            if ((Guild.km_guild_type_2 == 1 && R->km_guild_type_2 == 1) ||
                (Guild.km_guild_type_1 == 1 && R->km_guild_type_1 == 1) ||
                (Guild.km_guild_type_0 == 1 && R->km_guild_type_0 == 1))
                Visit(A);
}
} // namespace

// ---- Listing conditions ----

int32 DebugGuildAdv_SetPartyListUp(int32 Adventure)
{
    // The scenario window is applied before the individual one, so if both columns name the same
    // flag, the second works on the result of the first.
    DebugGuildAdv_SetPartyListUp_Scenario(Adventure);
    DebugGuildAdv_SetPartyListUp_IndivFlag(Adventure);
    DebugGuildAdv_SetPartyListUp_Daiji(Adventure);
    DebugGuildAdv_SetPartyListUp_BtlRank(Adventure);
    return -1;
}
// The number is the function's parameter count and has to change with the signature.
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp, 1)

int32 Script_DebugGuildAdv_SetPartyListUp(int32 Adventure)
{
    return DebugGuildAdv_SetPartyListUp(Adventure);
}
BATTLE_FUNCTION(Script_DebugGuildAdv_SetPartyListUp, 1)

int32 DebugGuildAdv_SetPartyListUp_Scenario(int32 Adventure)
{
    if (const FAdventureRow* R = _Adventure(Adventure))
        _MeetFlag(R->km_story_switch, R->km_story_min, R->km_story_max);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp_Scenario, 1)

int32 DebugGuildAdv_SetPartyListUp_IndivFlag(int32 Adventure)
{
    if (const FAdventureRow* R = _Adventure(Adventure))
        _MeetFlag(R->km_ev_flag, R->km_ev_min, R->km_ev_max);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp_IndivFlag, 1)

int32 DebugGuildAdv_SetPartyListUp_Daiji(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R || uint16(R->km_daiji_row) == NO_KEY_ITEM)
        return -1;
    // A global key has the sheet in its upper 16 bits and the row in the lower 16. The uint16 cast
    // keeps a negative column value from changing the sheet part.
    const int32 Key = (PLANDTID_item_daiji << 16) + int32(uint16(R->km_daiji_row));
    // The item is added only if the party lacks it, so running the tool twice does not stack a
    // second one.
    if (Battle_CallByName("ItemCheck_IsPossesion_PartyItem", 0, Key) != 1)
        Battle_CallByName("ItemAdd_PartyItem_WriteStackItem", -1, Key, 1);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp_Daiji, 1)

int32 DebugGuildAdv_SetPartyListUp_BtlRank(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    // The system row is fetched only for a valid adventure, so the single test of W below covers R
    // as well.
    FSystemWorkRow* W = R ? _SystemWork() : nullptr;
    if (!W)
        return -1;
    // Unlike in _MeetFlag, the maximum still counts when a minimum is set. With limits 10 and 20,
    // rank 5 becomes 10, 25 becomes 20 and 15 stays.
    if (R->km_btl_rank_min != 0 && W->km_battle_rank < R->km_btl_rank_min)
        W->km_battle_rank = s_short(R->km_btl_rank_min);
    else if (R->km_btl_rank_max != 0 && W->km_battle_rank > R->km_btl_rank_max)
        W->km_battle_rank = s_short(R->km_btl_rank_max);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp_BtlRank, 1)

// ---- Missions ----

int32 DebugGuildAdv_SetPartyClear(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return -1;
    switch (R->km_target_type)
    {
        case MISSION_MONSTERS:
            return DebugGuildAdv_SetPartyClear_Mons(Adventure);
        case MISSION_ITEMS:
            return DebugGuildAdv_SetPartyClear_Item(Adventure);
        case MISSION_UNITS:
            return DebugGuildAdv_SetPartyClear_Unit(Adventure);
        case MISSION_CHAIN:
            return DebugGuildAdv_SetPartyClear_Chain(Adventure);
        case MISSION_TREASURE:
            return DebugGuildAdv_SetPartyClear_Treasure(Adventure);
        default:
            return -1;
    }
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear, 1)

int32 Script_DebugGuildAdv_SetPartyClear(int32 Adventure)
{
    return DebugGuildAdv_SetPartyClear(Adventure);
}
BATTLE_FUNCTION(Script_DebugGuildAdv_SetPartyClear, 1)

int32 DebugGuildAdv_SetPartyClear_Mons(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return -1;
    // The adventure holds a monster label, not a row number; the named function turns it into the
    // row of the kill count sheet.
    const int32 Row =
        Battle_CallByName("MonsKillCount_GetSlabel_t_monster_kill_count", -1, int32(R->km_mons_label));
    // The count is raised, never lowered: with 10 kills asked for, 4 becomes 10 and 12 stays. A
    // label without a count row writes nothing.
    if (FKillCountRow* K = BattleRecord_FindRow<FKillCountRow>(PLANDTID_t_monster_kill_count, Row);
        K && K->km_kill_count < R->km_mons_num)
        K->km_kill_count = R->km_mons_num;
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Mons, 1)

int32 DebugGuildAdv_SetPartyClear_Item(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return -1;
    constexpr int32 ITEM_LEVEL = 9;
    // One call for each piece: an adventure asking for 3 makes three adds of 1. What the party
    // already holds is not looked at, so each run adds the full number again.
    for (int32 I = 0; I < R->km_item_num; ++I)
        Battle_CallByName("ShopScript_AddItem", -1, R->km_item_key, 1, ITEM_LEVEL);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Item, 1)

int32 DebugGuildAdv_SetPartyClear_Unit(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (!R)
        return -1;
    int32 Left = R->km_unit_num;
    DebugConsole_ForEachPartyMember(
        [&](int32 Character, FUnitParamRow&)
        {
            // The visitor returns nothing and so cannot end the walk; members beyond the needed
            // number are visited but left alone. With 2 units asked for, the first two members
            // change.
            if (Left <= 0)
                return;
            --Left;
            DebugGuildAdv_SetPartyClear_Unit_Raw(Character, Adventure);
        });
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Unit, 1)

int32 DebugGuildAdv_SetPartyClear_Unit_Raw(int32 Unit, int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    FUnitParamRow* P =
        R ? DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "DebugGuildAdv") : nullptr;
    if (!P)
        return -1;
    // The class and the chosen value are overwritten, not raised, so a unit that was above the
    // asked value is brought down to it.
    P->km_class_id = R->km_class_type;
    const int32 Value = R->km_unit_param_value;
    // Ids 0 to 4 pick the field that takes Value, narrowed to that field's own type. The class
    // above is written whatever the id is.
    switch (R->km_unit_param)
    {
        case 0:
            P->km_hp_now = decltype(P->km_hp_now)(Value);
            break;
        case 1:
            P->km_ap_now = decltype(P->km_ap_now)(Value);
            break;
        case 2:
            P->km_str_now = decltype(P->km_str_now)(Value);
            break;
        case 3:
            P->km_mgc_now = decltype(P->km_mgc_now)(Value);
            break;
        case 4:
            P->km_spd_now = decltype(P->km_spd_now)(Value);
            break;
        default:
            Battle_Assert(0, "Invalid Unit Param Id (%d)", int32(R->km_unit_param));
            break;
    }
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Unit_Raw, 2)

int32 DebugGuildAdv_SetPartyClear_Chain(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    // Set outright, not raised like the kill count: with 25 asked for, a chain maximum of 40
    // becomes 25. The treasure count is handled the same way.
    if (FSystemWorkRow* W = R ? _SystemWork() : nullptr)
        W->km_battle_chain_count_max = s_short(R->km_chain_num);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Chain, 1)

int32 DebugGuildAdv_SetPartyClear_Treasure(int32 Adventure)
{
    const FAdventureRow* R = _Adventure(Adventure);
    if (FSystemWorkRow* W = R ? _SystemWork() : nullptr)
        W->km_treasure_count = R->km_treasure_num;
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Treasure, 1)

int32 DebugGuildAdv_SetPartyClear_ByList(int32 ListRow)
{
    const FListRow* L =
        DebugConsole_Row<const FListRow>(PLANDTID_t_guild_adventure_list, ListRow, "DebugGuildAdv");
    // -1 marks a list row that holds no adventure.
    if (L && L->km_adventure != -1)
        DebugGuildAdv_SetPartyClear(L->km_adventure);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_ByList, 1)

int32 Script_DebugGuildAdv_SetPartyClear_ByList(int32 ListRow)
{
    return DebugGuildAdv_SetPartyClear_ByList(ListRow);
}
BATTLE_FUNCTION(Script_DebugGuildAdv_SetPartyClear_ByList, 1)

// ---- The list ----

int32 DebugGuildAdv_SetListProgress(int32 ListRow, int32 Progress)
{
    // The unsigned compare also catches negatives, since -1 becomes 4294967295. It has to come
    // before the narrowing to u_char, which would turn 256 into a valid-looking 0.
    if (uint32(Progress) > uint32(MAX_PROGRESS))
        return -1;
    if (FListRow* L = DebugConsole_Row<FListRow>(PLANDTID_t_guild_adventure_list, ListRow, "DebugGuildAdv"))
        L->km_progress = u_char(Progress);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetListProgress, 2)

int32 Script_DebugGuildAdv_SetListProgress(int32 ListRow, int32 Progress)
{
    return DebugGuildAdv_SetListProgress(ListRow, Progress);
}
BATTLE_FUNCTION(Script_DebugGuildAdv_SetListProgress, 2)

int32 DebugGuildAdv_SetListUp(int32 Adventure)
{
    Battle_CallByName("GuildAdventure_SetList_PushList", -1, Adventure);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetListUp, 1)

int32 Script_DebugGuildAdv_SetListUp(int32 Adventure)
{
    return DebugGuildAdv_SetListUp(Adventure);
}
BATTLE_FUNCTION(Script_DebugGuildAdv_SetListUp, 1)

int32 DebugGuildAdv_SetListUp_Full(int32 Guild)
{
    const FGuildRow* G =
        DebugConsole_Row<const FGuildRow>(PLANDTID_outlet_shop_ctrl_guild_su, Guild, "DebugGuildAdv");
    // Tested before the list is emptied, so a wrong guild number leaves the current list as it
    // was.
    if (!G)
        return -1;
    // Has to run before the pushes, or the guild's adventures would be added behind whatever the
    // list already holds.
    Battle_CallByName("GuildAdventure_SetList_InitList", -1);
    _ForEachGuildAdventure(*G, [](int32 A) { DebugGuildAdv_SetListUp(A); });
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetListUp_Full, 1)

int32 Script_DebugGuildAdv_SetListUp_Full(int32 Guild)
{
    return DebugGuildAdv_SetListUp_Full(Guild);
}
BATTLE_FUNCTION(Script_DebugGuildAdv_SetListUp_Full, 1)
