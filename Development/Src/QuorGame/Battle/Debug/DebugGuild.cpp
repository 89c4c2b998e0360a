/*
 * Alters game state so that a guild adventure becomes available or counts as fulfilled, and edits
 * the guild's adventure list. The row of an adventure supplies the conditions: one group of tools
 * moves story flags, key items and battle rank to meet its listing terms, the other picks a
 * mission kind from the row and sets the matching counters, items or unit parameters. Tools with a
 * combined effect check the row and then call the single-step tools, which look it up again and
 * can also be run alone. Changes go into the live tables or through routines called by name, and
 * the tools return -1 whatever happened.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugGuild.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugDataSupport.h"

namespace
{
using FAdventureRow = FQuorPlanDataoutlet_guild_adventureSt;
using FListRow = FQuorPlanDatat_guild_adventure_listSt;
using FGuildRow = FQuorPlanDataoutlet_shop_ctrl_guild_suSt;
using FKillCountRow = FQuorPlanDatat_monster_kill_countSt;

// An item key is this base plus a 16-bit row number, so row 5 gives 0x880005.
constexpr int32 KeyItemKeyBase = 0x880000;
constexpr int32 NoKeyItem = 0xFFFF;

// The battle scripts' name of a tool: the same operation under another name.
#define VDK_DEBUG_SCRIPT_FORM(Name, Tool, Count, Params, ...)                                                \
    int32 Name Params                                                                                        \
    {                                                                                                        \
        return Tool(__VA_ARGS__);                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, Count)

// The values are those of km_target_type in the adventure row, counted from 1, so the order of the
// names must stay as it is.
enum class EMission : int32
{
    Monsters = 1,
    Items,
    Units,
    Chain,
    Treasure
};

// Null for a row the table does not hold. Tool is the name of the calling tool, handed to the row
// check.
const FAdventureRow* Adventure(int32 Row, const char* Tool)
{
    return DebugConsole_Row<FAdventureRow>(PLANDTID_outlet_guild_adventure, Row, Tool);
}

FSystemWorkRow* Work()
{
    return BattleRecord_FindRow<FSystemWorkRow>(PLANDTID_t_system_work, 0);
}

// A flag into its window: raised to a set minimum, else lowered to a set maximum.
void FlagIntoWindow(int32 Flag, int32 Lowest, int32 Highest)
{
    // A flag number of -1 means the adventure sets no condition on a flag.
    if (Flag == -1)
        return;
    const int32 Value = Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, Flag);
    // A bound of 0 counts as not set. With Lowest 10, a value of 5 becomes 10; with Lowest 0 and
    // Highest 20, a value of 30 becomes 20. A value that already fits is not written.
    if (Lowest != 0)
    {
        if (Value < Lowest)
            Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, Flag, Lowest);
    }
    else if (Highest != 0 && Value > Highest)
        Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, Flag, Highest);
}
} // namespace

int32 DebugGuildAdv_SetPartyListUp_Scenario(int32 Row)
{
    if (const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyListUp_Scenario"))
        FlagIntoWindow(A->km_story_switch, A->km_story_min, A->km_story_max);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp_Scenario, 1)

int32 DebugGuildAdv_SetPartyListUp_IndivFlag(int32 Row)
{
    if (const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyListUp_IndivFlag"))
        FlagIntoWindow(A->km_ev_flag, A->km_ev_min, A->km_ev_max);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp_IndivFlag, 1)

int32 DebugGuildAdv_SetPartyListUp_Daiji(int32 Row)
{
    const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyListUp_Daiji");
    // The mask makes a stored -1 and a stored 0xFFFF compare alike, whichever sign the field has.
    if (!A || (A->km_daiji_row & 0xFFFF) == NoKeyItem)
        return -1;
    const int32 Key = KeyItemKeyBase + (A->km_daiji_row & 0xFFFF);
    // The item is added when the party does not hold it yet, so running the tool again does not
    // pile up copies.
    if (Battle_CallByName("ItemCheck_IsPossesion_PartyItem", 0, Key) != 1)
        Battle_CallByName("ItemAdd_PartyItem_WriteStackItem", 1, Key, 1);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp_Daiji, 1)

int32 DebugGuildAdv_SetPartyListUp_BtlRank(int32 Row)
{
    const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyListUp_BtlRank");
    FSystemWorkRow* W = Work();
    if (!A || !W)
        return -1;
    // The same rule as FlagIntoWindow, with 0 for an unset bound, but applied to the battle rank
    // in the system work row instead of a global flag.
    if (A->km_btl_rank_min != 0)
    {
        if (W->km_battle_rank < A->km_btl_rank_min)
            W->km_battle_rank = s_short(A->km_btl_rank_min);
    }
    else if (A->km_btl_rank_max != 0 && W->km_battle_rank > A->km_btl_rank_max)
        W->km_battle_rank = s_short(A->km_btl_rank_max);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp_BtlRank, 1)

int32 DebugGuildAdv_SetPartyListUp(int32 Row)
{
    // Tested up front so that a bad row stops here, under this tool's name, before the four steps
    // each look it up again.
    if (!Adventure(Row, "DebugGuildAdv_SetPartyListUp"))
        return -1;
    DebugGuildAdv_SetPartyListUp_Scenario(Row);
    DebugGuildAdv_SetPartyListUp_IndivFlag(Row);
    DebugGuildAdv_SetPartyListUp_Daiji(Row);
    DebugGuildAdv_SetPartyListUp_BtlRank(Row);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyListUp, 1)

VDK_DEBUG_SCRIPT_FORM(Script_DebugGuildAdv_SetPartyListUp, DebugGuildAdv_SetPartyListUp, 1, (int32 Row), Row)

int32 DebugGuildAdv_SetPartyClear_Mons(int32 Row)
{
    const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyClear_Mons");
    if (!A)
        return -1;
    // The kill counter's row is not stored in the adventure; it is looked up from the monster
    // label.
    const int32 Count =
        Battle_CallByName("MonsKillCount_GetSlabel_t_monster_kill_count", -1, A->km_mons_label);
    // The count is raised to the number asked for and not lowered: with 5 needed, 3 becomes 5 and
    // 8 stays 8.
    if (FKillCountRow* K = BattleRecord_FindRow<FKillCountRow>(PLANDTID_t_monster_kill_count, Count);
        K && K->km_kill_count < A->km_mons_num)
        K->km_kill_count = A->km_mons_num;
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Mons, 1)

int32 DebugGuildAdv_SetPartyClear_Item(int32 Row)
{
    if (const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyClear_Item"))
        for (int32 I = 0; I < A->km_item_num; ++I)
            Battle_CallByName("ShopScript_AddItem", 1, A->km_item_key, 1, 9);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Item, 1)

int32 DebugGuildAdv_SetPartyClear_Unit_Raw(int32 Unit, int32 Row)
{
    const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyClear_Unit_Raw");
    FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "DebugGuildAdv_SetPartyClear_Unit_Raw");
    // Both rows must exist before anything is written, so a bad unit or adventure leaves the
    // parameters as they were.
    if (!A || !R)
        return -1;
    const int32 Value = A->km_unit_param_value;
    switch (A->km_unit_param)
    {
        case 0:
            R->km_hp_now = s_short(Value);
            break;
        case 1:
            R->km_ap_now = s_short(Value);
            break;
        case 2:
            // Strength, magic and speed are stored in one byte, so a value above 255 loses its
            // high bits: 300 would be stored as 44. HP and AP above are 16 bits wide.
            R->km_str_now = u_char(Value);
            break;
        case 3:
            R->km_mgc_now = u_char(Value);
            break;
        case 4:
            R->km_spd_now = u_char(Value);
            break;
        default:
            Battle_Assert(0, "Invalid Unit Param Id (%d)", int32(A->km_unit_param));
            // Leaves before the class is set, so an unknown parameter id changes nothing on the
            // unit.
            return -1;
    }
    // The class is set along with the parameter, whichever of the five was chosen.
    R->km_class_id = A->km_class_type;
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Unit_Raw, 2)

int32 DebugGuildAdv_SetPartyClear_Unit(int32 Row)
{
    const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyClear_Unit");
    if (!A)
        return -1;
    // Members still to be changed. The walk over the party has no early exit here, so once this
    // reaches 0 the remaining members are visited but left alone. A party smaller than the number
    // asked for is changed as a whole.
    int32 Left = A->km_unit_num;
    DebugConsole_ForEachPartyMember(
        [&](int32 I, FUnitParamRow&)
        {
            if (Left > 0)
            {
                DebugGuildAdv_SetPartyClear_Unit_Raw(I, Row);
                --Left;
            }
        });
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Unit, 1)

int32 DebugGuildAdv_SetPartyClear_Chain(int32 Row)
{
    const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyClear_Chain");
    // The stored maximum is overwritten, not compared, so a higher earlier chain count is replaced
    // as well.
    if (FSystemWorkRow* W = Work(); A && W)
        W->km_battle_chain_count_max = s_short(A->km_chain_num);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Chain, 1)

int32 DebugGuildAdv_SetPartyClear_Treasure(int32 Row)
{
    const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyClear_Treasure");
    if (FSystemWorkRow* W = Work(); A && W)
        W->km_treasure_count = A->km_treasure_num;
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_Treasure, 1)

int32 DebugGuildAdv_SetPartyClear(int32 Row)
{
    const FAdventureRow* A = Adventure(Row, "DebugGuildAdv_SetPartyClear");
    if (!A)
        return -1;
    // A target type outside 1 to 5 matches no case and falls through to the -1 below without
    // changing anything.
    switch (EMission(A->km_target_type))
    {
        case EMission::Monsters:
            return DebugGuildAdv_SetPartyClear_Mons(Row);
        case EMission::Items:
            return DebugGuildAdv_SetPartyClear_Item(Row);
        case EMission::Units:
            return DebugGuildAdv_SetPartyClear_Unit(Row);
        case EMission::Chain:
            return DebugGuildAdv_SetPartyClear_Chain(Row);
        case EMission::Treasure:
            return DebugGuildAdv_SetPartyClear_Treasure(Row);
    }
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear, 1)

VDK_DEBUG_SCRIPT_FORM(Script_DebugGuildAdv_SetPartyClear, DebugGuildAdv_SetPartyClear, 1, (int32 Row), Row)

int32 DebugGuildAdv_SetPartyClear_ByList(int32 ListRow)
{
    const FListRow* L = DebugConsole_Row<FListRow>(PLANDTID_t_guild_adventure_list, ListRow,
                                                   "DebugGuildAdv_SetPartyClear_ByList");
    // An adventure of -1 marks a list entry that holds none.
    if (L && L->km_adventure != -1)
        DebugGuildAdv_SetPartyClear(L->km_adventure);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetPartyClear_ByList, 1)

VDK_DEBUG_SCRIPT_FORM(Script_DebugGuildAdv_SetPartyClear_ByList, DebugGuildAdv_SetPartyClear_ByList, 1,
                      (int32 ListRow), ListRow)

int32 DebugGuildAdv_SetListProgress(int32 ListRow, int32 Progress)
{
    // The unsigned comparison rejects negative values too: -1 becomes 4294967295, which is above
    // 2. What remains is 0, 1 and 2.
    if (uint32(Progress) > 2u)
        return -1;
    if (FListRow* L = DebugConsole_Row<FListRow>(PLANDTID_t_guild_adventure_list, ListRow,
                                                 "DebugGuildAdv_SetListProgress"))
        L->km_progress = u_char(Progress);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetListProgress, 2)

VDK_DEBUG_SCRIPT_FORM(Script_DebugGuildAdv_SetListProgress, DebugGuildAdv_SetListProgress, 2,
                      (int32 ListRow, int32 Progress), ListRow, Progress)

int32 DebugGuildAdv_SetListUp(int32 Row)
{
    Battle_CallByName("GuildAdventure_SetList_PushList", -1, Row);
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetListUp, 1)

VDK_DEBUG_SCRIPT_FORM(Script_DebugGuildAdv_SetListUp, DebugGuildAdv_SetListUp, 1, (int32 Row), Row)

int32 DebugGuildAdv_SetListUp_Full(int32 Guild)
{
    const FGuildRow* G = DebugConsole_Row<FGuildRow>(PLANDTID_outlet_shop_ctrl_guild_su, Guild,
                                                     "DebugGuildAdv_SetListUp_Full");
    // Checked before the list is initialised, so a bad guild row leaves the present list
    // untouched.
    if (!G)
        return -1;
    // Must come before the loop, which pushes the new entries one by one onto the list.
    Battle_CallByName("GuildAdventure_SetList_InitList", -1);
    const int32 Rows = DebugConsole_RowCount(PLANDTID_outlet_guild_adventure);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const FAdventureRow* A = BattleRecord_FindRow<FAdventureRow>(PLANDTID_outlet_guild_adventure, Row);
        // The guild's type bytes and the adventure's are named alike.
        if (A && ((G->km_guild_type_2 == 1 && A->km_guild_type_2 == 1) ||
                  (G->km_guild_type_1 == 1 && A->km_guild_type_1 == 1) ||
                  (G->km_guild_type_0 == 1 && A->km_guild_type_0 == 1)))
            DebugGuildAdv_SetListUp(Row);
    }
    return -1;
}
BATTLE_FUNCTION(DebugGuildAdv_SetListUp_Full, 1)

VDK_DEBUG_SCRIPT_FORM(Script_DebugGuildAdv_SetListUp_Full, DebugGuildAdv_SetListUp_Full, 1, (int32 Guild),
                      Guild)
