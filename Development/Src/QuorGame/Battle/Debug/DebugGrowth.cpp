/*
 * Fills the battle growth log with made-up entries, runs growth steps on demand, and grants skills
 * or rewrites usable-skill tables. Much of the work is done by growth routines called by name; the
 * code here picks units, rows and arguments, and writes some table rows directly. Skill entries
 * reach the log through one writer that must be given a log row: a single entry asks for a free
 * row first, while the bulk fill initialises the log and counts rows up itself. Usable-skill
 * tables are found through the character's parameter row and are initialised before they are
 * filled.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugGrowth.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugDataSupport.h"

#include <algorithm>
#include <iterator>

namespace
{
using FGrowthLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;
using FUsableRow = FQuorPlanDatat_unit_skill_usableSt;
using FChanceFlagRow = FQuorPlanDatat_unit_magic_chance_flagSt;
using FChanceSkillRow = FQuorPlanDatat_unit_magic_chance_get_skillSt;

constexpr int32 ClassMessage = 12;
constexpr int32 MgcChanceSkill = 1658;
constexpr int32 RandomActionCount = 2028;
// Number of draws, not of distinct skills: a repeated draw lands in the slot it already has.
constexpr int32 RandomSkillsPerCharacter = 20;

// The message id of a message kind (define_battle_sys_gr_message row), -1 without one.
int32 MessageId(int32 Kind)
{
    const FMessageRow* M = BattleRecord_FindRow<FMessageRow>(PLANDTID_define_battle_sys_gr_message, Kind);
    return M ? int32(M->km_gr_message_id) : -1;
}

// The skill category of an action: its 16-bit field 6, -1 without the row.
int32 ActionCategory(int32 Action)
{
    // The last argument is a byte offset: 16-bit field 6 starts at byte 6 * 2 = 12.
    return DebugConsole_RowShort(PLANDTID_battle_action_data, Action, 12);
}

// Whether an action may be drawn as a random usable skill: its category's
// battle_act_category_sub row has a non-zero 16-bit field 3.
bool IsDrawable(int32 Action)
{
    return DebugConsole_RowShort(PLANDTID_battle_act_category_sub, ActionCategory(Action), 6, 0) != 0;
}

// Follows the character's parameter row to its usable-skill row. Null when the parameter row is
// missing or the linked row is not found, so callers test it before writing.
FUsableRow* Usable(int32 Character)
{
    const FUnitParamRow* R = BattleRecord_UnitParam(Character);
    return R ? BattleRecord_FindRow<FUsableRow>(PLANDTID_t_unit_skill_usable, R->km_skill_usable) : nullptr;
}

FChanceSkillRow* ChanceSkills(int32 Character)
{
    const FUnitParamRow* R = BattleRecord_UnitParam(Character);
    // A link of -1 means the character has no magic-chance row, so it is tested before the lookup.
    return R && R->km_magic_chance_get_skill != -1
               ? BattleRecord_FindRow<FChanceSkillRow>(PLANDTID_t_unit_magic_chance_get_skill,
                                                       R->km_magic_chance_get_skill)
               : nullptr;
}

// Usable slot Slot of a character holds Action, usable in battle and shown.
void PutUsable(FUsableRow& U, int32 Slot, int32 Action)
{
    // Slot is not checked here; the caller must pass an index inside the arrays. The action's
    // category is not recorded either, so callers add it themselves.
    U.km_action[Slot] = s_short(Action);
    U.km_usable_battle[Slot] = 1;
    U.km_menu_disp[Slot] = 1;
}

// Gives a character a skill it lacks; 1 when it already had it.
int32 GrantSkill(int32 Character, int32 Action)
{
    // A result of -1 means the character lacks the skill. Returning early keeps a repeated grant
    // from running the growth and preset routines again.
    if (Battle_CallByName("SkillGrowth_SkillUsable_FindSameSkill", -1, Character, Action) != -1)
        return 1;
    Battle_CallByName("SkillGrowth_GetNewSkill", -1, Character, Action);
    Battle_CallByName("PlayerUnitPresetParam_SkillParam", -1, Character);
    return 0;
}

// Twenty random drawable skills into a character's usable table.
void RandomUsableSkills(int32 Character, const std::vector<int32>& Drawable)
{
    // The table is initialised before the draws, so the slots filled below do not add to an
    // earlier fill.
    Battle_CallByName("SkillGrowthCommon_InitSkillUsable", -1, Character);
    FUsableRow* U = Usable(Character);
    if (!U)
        return;
    for (int32 N = 0; N < RandomSkillsPerCharacter; ++N)
    {
        // Draws again until the action is in Drawable. The list must therefore be non-empty, or
        // this loop would not end, and sorted ascending, as binary_search requires;
        // Script_Debug_SetSkillUsable guarantees both.
        int32 Action = 0;
        do
            Action = Battle_Random(RandomActionCount) + 1;
        while (!std::binary_search(Drawable.begin(), Drawable.end(), Action));
        // An action that is already in the table gives its own slot back and is rewritten there,
        // so duplicates do not use up free slots.
        int32 Slot = Battle_CallByName("SkillGrowth_SkillUsable_FindSameIdSkill", -1, Character, Action);
        if (Slot < 0 || Slot >= int32(std::size(U->km_action)))
        {
            // An action of -1 marks a free slot. The first free one is taken, and reaching the end
            // of the array means the table is full.
            const auto* Empty = std::find(std::begin(U->km_action), std::end(U->km_action), s_short(-1));
            Slot = Empty == std::end(U->km_action) ? -1 : int32(Empty - std::begin(U->km_action));
        }
        if (Slot < 0)
        {
            Battle_Assert(0, "t_unit_skill_usable is full! please fix dim_number in t_unit_skill_usable");
            // Goes on with the next draw instead of stopping, since a later draw may repeat an
            // action that already has a slot.
            continue;
        }
        PutUsable(*U, Slot, Action);
        const int32 Category = ActionCategory(Action);
        // A category is added once, when the list does not hold it yet; -1 stands for an action
        // without a data row and is not added.
        if (Category != -1 && std::find(std::begin(U->km_usable_category), std::end(U->km_usable_category),
                                        s_short(Category)) == std::end(U->km_usable_category))
            Battle_CallByName("SkillGrowthUsable_WriteSkillCategory", -1, Character, Category);
        Battle_CallByName("ComponentHelp_SetUseUnit_GetNewSkill", -1, Character, Action);
    }
}
} // namespace

// ---- Growth log ----

int32 Debug_WriteGrowthLog(int32 Unit, int32 Message, int32 Value, int32 Flag, int32 Row)
{
    // The skill result log's own entry writer, for a row the log holds.
    if (DebugConsole_Row<FGrowthLogRow>(PLANDTID_t_unit_battle_growth_log, Row, "Debug_WriteGrowthLog"))
        Battle_CallByName("SkillGrowth_SetResultLog_MakeResultLog_Raw", -1, Unit, Message, Value, Flag, Row);
    // The result is -1 whether or not an entry was written, so callers cannot tell a refused row
    // from a written one.
    return -1;
}
// The number is the tool's parameter count and has to change together with the signature.
BATTLE_FUNCTION(Debug_WriteGrowthLog, 5)

int32 Debug_SetGrowthLog_Param(int32 Unit)
{
    Battle_CallByName("UnitGrowthParam_SetResultLog", -1, Unit, Battle_Random(6));
    return -1;
}
BATTLE_FUNCTION(Debug_SetGrowthLog_Param, 1)

int32 Debug_SetGrowthLog_Skill(int32 Unit, int32 Type)
{
    struct FEntry
    {
        int32 Value, bNeedsOtherUnit, Flag;
    };
    // Types 1-10: the value, whether unit 0 takes the magic-chance form, the flag.
    static constexpr FEntry Entries[10] = {
        {0x1D02F5, 0, 0}, {0x1D0674, 1, 1}, {0x1D070A, 0, 0}, {0x1D02FF, 0, 0}, {0x1D02F9, 0, 0},
        {0x1D0676, 1, 1}, {0x1D070C, 0, 0}, {0x1D0585, 0, 0}, {-1, 0, 0},       {-1, 0, 0}};
    // The magic-chance actions that unit 0 gets in place of types 2 and 6.
    static constexpr int32 ChanceActions[2][3] = {{1878, 1853, 1828}, {1880, 1855, 1830}};
    // The free row is sought before anything else, so with a full log the call ends without adding
    // magic-chance actions.
    const int32 Row = Battle_CallByName("UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork", -1);
    if (Row < 0)
        return -1;
    // Other types still use up the row, with an entry that has neither message nor value.
    if (Type < 1 || Type > 10)
        return Debug_WriteGrowthLog(Unit, -1, -1, 0, Row);
    const FEntry& E = Entries[Type - 1];
    if (E.bNeedsOtherUnit && Unit == 0)
    {
        // Types 2 and 6 are the two entries with bNeedsOtherUnit set, so anything but 2 means 6
        // here. Marking another type would need its own row in ChanceActions and a new index rule.
        for (int32 Action : ChanceActions[Type == 2 ? 0 : 1])
            Battle_CallByName("SkillGrowth_MagicChance_AddAction", -1, 0, Action);
        return Debug_WriteGrowthLog(Unit, -1, -1, 1, Row);
    }
    // For example, unit 3 with type 2 logs message kind 2 with value 0x1D0674 and flag 1. Types 9
    // and 10 log a message with value -1.
    return Debug_WriteGrowthLog(Unit, MessageId(Type), E.Value, E.Flag, Row);
}
BATTLE_FUNCTION(Debug_SetGrowthLog_Skill, 2)

int32 Debug_SetGrowthLog_Eq(int32 Unit)
{
    const FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "Debug_SetGrowthLog_Eq");
    if (!R)
        return -1;
    const int32 Key = DebugData_S32(PLANDTID_t_unit_equipment_weapon, R->km_eq_id_main, 0);
    // The key is read from the main weapon's equipment row, and its low 16 bits are passed on: a
    // key of 0x12345 would arrive as 0x2345.
    Battle_CallByName("EquipGrowth_SetResultLog", -1, Unit, Key & 0xFFFF);
    return -1;
}
BATTLE_FUNCTION(Debug_SetGrowthLog_Eq, 1)

int32 Debug_SetGrowthLog_Class(int32 Unit)
{
    const FMessageRow* M =
        BattleRecord_FindRow<FMessageRow>(PLANDTID_define_battle_sys_gr_message, ClassMessage);
    // The class entry depends on its message row: without the row, or with km_gr_disp at 0,
    // nothing is logged.
    if (M && M->km_gr_disp != 0)
        Battle_CallByName("UnitGrowth_ClassChange_SetGrowthLog_Raw", -1, Unit,
                          Battle_Random(DebugConsole_RowCount(PLANDTID_unit_class)));
    return -1;
}
BATTLE_FUNCTION(Debug_SetGrowthLog_Class, 1)

int32 DebugScript_SetSelectedGrowthLog(int32 Unit, int32 Type)
{
    if (Type == 0)
        return Debug_SetGrowthLog_Param(Unit);
    // Type goes through unchanged because the skill entries are numbered from 1 as well; 0, 11 and
    // 12 select the other three kinds of entry.
    if (Type >= 1 && Type <= 10)
        return Debug_SetGrowthLog_Skill(Unit, Type);
    if (Type == 11)
        return Debug_SetGrowthLog_Eq(Unit);
    if (Type == 12)
        return Debug_SetGrowthLog_Class(Unit);
    return -1;
}
BATTLE_FUNCTION(DebugScript_SetSelectedGrowthLog, 2)

int32 Script_Debug_SetGrowthLog()
{
    Battle_CallByName("UnitGrowth_InitBeforeBattle_InitBattleGrowthLog", -1);
    if (FChanceSkillRow* S = ChanceSkills(0))
        std::fill(std::begin(S->km_get_skill), std::end(S->km_get_skill), s_short(-1));
    // Counts the rows used so far. Write captures it by reference and moves it on with each entry,
    // so the entries lie one after another from row 0. A unit adds at most 12, which makes 120 at
    // most for the ten units.
    int32 Row = 0;
    const auto Write = [&Row](int32 Unit, int32 Message, int32 Value, int32 Flag)
    { Debug_WriteGrowthLog(Unit, Message, Value, Flag, Row++); };
    // An entry of a message kind, one time in four.
    const auto Maybe = [&](int32 Unit, int32 Kind, int32 Value, int32 Flag = 0)
    {
        if (Battle_Random(100) < 25)
            Write(Unit, MessageId(Kind), Value, Flag);
    };
    for (int32 U = 0; U < 10; ++U)
    {
        // These six values share message kind 0, and each gets its own one-in-four chance.
        for (int32 Value : {0x36004F, 0x360050, 0x360051, 0x360052, 0x360053, 0x3E0077})
            Maybe(U, 0, Value);
        Maybe(U, 1, 0x1D0421);
        Maybe(U, 5, 0x1D03FB);
        if (U == 0)
        {
            if (auto* S = BattleRecord_FindRow<FChanceSkillRow>(PLANDTID_t_unit_magic_chance_get_skill, 0))
                for (int32 I = 0; I < 20; ++I)
                    S->km_get_skill[I] = s_short(1659 + I);
            // Written without the random test, so unit 0 gets this entry on every run, in place of
            // the kind 2 entry the other units may get.
            Write(0, -1, -1, 1);
        }
        else
            Maybe(U, 2, 0x1D05A2, 1);
        Maybe(U, 3, 0x1D0688);
        Maybe(U, 7, 0x1D0685);
        Maybe(U, 11, 0x250005);
    }
    return -1;
}
BATTLE_FUNCTION(Script_Debug_SetGrowthLog, 0)

// ---- Growth steps and skills ----

int32 DebugScript_DoGrowthAction(int32 Unit, int32, int32 Action, int32, int32 Count)
{
    // A Count of 0 or less does nothing. The two unnamed parameters are ignored but still count
    // towards the five registered below.
    for (int32 I = 0; I < Count; ++I)
        Battle_CallByName("UnitGrowth", -1, Unit, Action);
    return -1;
}
BATTLE_FUNCTION(DebugScript_DoGrowthAction, 5)

int32 Debug_UlfTest_InitUsableWork(int32 Unit)
{
    Battle_CallByName("SkillGrowthCommon_InitSkillUsable", -1, Unit);
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_InitUsableWork, 1)

int32 Debug_UlfTest_InitMagicChanceWork(int32 Unit)
{
    const FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "Debug_UlfTest_InitMagicChanceWork");
    if (!R)
        return -1;
    // The flags and the skill list hang on separate links, so each is reset on its own when the
    // other is absent.
    if (R->km_magic_chance_flag != -1)
        if (auto* F = BattleRecord_FindRow<FChanceFlagRow>(PLANDTID_t_unit_magic_chance_flag,
                                                           R->km_magic_chance_flag))
            F->km_chance_on = F->km_chance_force = F->km_chance_me_effect = 0;
    if (FChanceSkillRow* S = ChanceSkills(Unit))
        std::fill(std::begin(S->km_get_skill), std::end(S->km_get_skill), s_short(-1));
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_InitMagicChanceWork, 1)

int32 Debug_UlfTest_InitBattleNewSkill()
{
    Battle_CallByName("SkillGrowth_InitUnitSkill_BeforeBattle_InitBattleNewSkill", -1);
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_InitBattleNewSkill, 0)

int32 Debug_UlfTest_SetOffDoneFlag(int32 Skill)
{
    Battle_CallByName("Script_SkillGrowth_SetOffDoneFlag", -1, 0, Skill);
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_SetOffDoneFlag, 1)

int32 DebugBattle_GetNewSkill(int32 Unit, int32 Action)
{
    // Skill type 1 is learned through the magic-chance routines, with the flag check run before
    // the action is added; other types take the ordinary path.
    if (Battle_CallByName("SkillGetData_GetSkillType", -1, Action) == 1)
    {
        Battle_CallByName("SkillGrowth_MagicChance_GetFlagCheck", -1, Unit, 3);
        Battle_CallByName("SkillGrowth_MagicChance_AddAction", -1, Unit, Action);
    }
    else
        Battle_CallByName("SkillGrowth_GetNewSkill", -1, Unit, Action);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_GetNewSkill, 2)

int32 DebugScript_GetNewSkill(int32 Unit, int32 Action)
{
    if (!DebugConsole_CheckUnit(Unit, "DebugScript_GetNewSkill"))
        return -1;
    // The tool takes a battle unit, but skills belong to characters, so the unit's km_id_pc is
    // what is passed on. The check above has to come first because the row is dereferenced
    // directly.
    return GrantSkill(BattleRecord_UnitBattle(Unit)->km_id_pc, Action);
}
BATTLE_FUNCTION(DebugScript_GetNewSkill, 2)

int32 DebugScript_GetMgcChance(int32 Count)
{
    // The result is ignored: it does not matter whether character 0 had the skill before, as long
    // as the grant comes ahead of the growth steps.
    GrantSkill(0, MgcChanceSkill);
    // The style, category and individual growth of one action.
    for (int32 I = 0; I < Count; ++I)
        Battle_CallByName("Script_SkillGrowth", -1, 0, MgcChanceSkill);
    return -1;
}
BATTLE_FUNCTION(DebugScript_GetMgcChance, 1)

int32 Script_Debug_SetSkillUsable()
{
    std::vector<int32> Drawable;
    // Covers the same range, 1 to RandomActionCount, that the draws come from, and going upwards
    // leaves the list sorted for the binary search.
    for (int32 Action = 1; Action <= RandomActionCount; ++Action)
        if (IsDrawable(Action))
            Drawable.push_back(Action);
    // Drawing until a drawable action comes needs one to exist.
    if (Drawable.empty())
    {
        DebugConsole_Refuse("Script_Debug_SetSkillUsable : No action to draw\n");
        return -1;
    }
    const int32 Rows = DebugConsole_RowCount(PLANDTID_t_unit_param);
    for (int32 Row = 0; Row < Rows; ++Row)
        RandomUsableSkills(Row, Drawable);
    return -1;
}
BATTLE_FUNCTION(Script_Debug_SetSkillUsable, 0)

int32 DebugScript_SkillGrowth_SetSkillUsable()
{
    Battle_CallByName("SkillGrowthCommon_InitSkillUsable", -1, 0);
    FUsableRow* U = Usable(0);
    if (!U)
        return -1;
    const int32 Actions[2] = {258, MgcChanceSkill};
    for (int32 Slot = 0; Slot < 2; ++Slot)
    {
        PutUsable(*U, Slot, Actions[Slot]);
        // Categories go straight into the slot of the same index, without the search for an
        // existing entry that the random fill makes.
        U->km_usable_category[Slot] = s_short(ActionCategory(Actions[Slot]));
    }
    return -1;
}
BATTLE_FUNCTION(DebugScript_SkillGrowth_SetSkillUsable, 0)

VDK_DEBUG_EMPTY_TOOL(Debug_UlfTest_InitPlayerSkill)
VDK_DEBUG_EMPTY_TOOL(DebugScript_SetErrorSkillUsable)
VDK_DEBUG_EMPTY_TOOL(Script_Debug_CustomiseImpro)
