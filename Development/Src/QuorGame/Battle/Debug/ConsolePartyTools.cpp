/*
 * Runs console commands that rewrite or query the live party's battle records: equipment stores,
 * classes, learned skills, aim items, guild progress, talk counters and message flags. Rows are
 * looked up and edited in place, while item and skill-list changes go to battle functions called
 * by name. The equipment wrappers clear a store before a page is written, because the page writer
 * counts as if the store were empty. The arts command builds one candidate list, then tests it
 * against each target unit. A result of -1 is both a refusal and the normal end of commands that
 * only act.
 */
#include "Development/Src/QuorGame/Battle/Debug/ConsolePartyTools.h"

#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"
#include "Platform/Core/Math.h"

using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FCategorySizeRow = FQuorPlanDataequipment_category_sizeSt;

namespace
{
// A store key is its base plus the row position, so weapon store row 5 is 0xE80005.
// EquipmentKeyBase works the same way over the rows of the equipment sheet, and is the key form
// used when a new item is added.
constexpr int32 WeaponStoreKeyBase = 0xE80000;
constexpr int32 AccessoryStoreKeyBase = 0xE70000;
constexpr int32 EquipmentKeyBase = 0x7F0000;
constexpr int32 HealAction = 1763;
constexpr int32 SipooAction = 1868;
constexpr int32 ResurrectionAction = 1788;
constexpr int32 MaxCandidates = 256;

// Gives null when the lookup finds no row, and the callers here test for that before they touch a
// field. Tool is the name of the calling command.
FUnitParamRow* Member(int32 Unit, const char* Tool)
{
    return DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, Tool);
}

// The stored key of store row Row (int 0), -1 when the row is missing.
int32 StoreKey(int32 Store, int32 Row)
{
    const int32* Key = DebugConsole_RowInt(Store, Row, 0);
    return Key ? *Key : -1;
}

// The stored key only tells whether the row is occupied. The key handed to the delete script is
// rebuilt from the row position, so KeyBase must belong to the same store as Store.
void ClearStore(int32 Store, int32 KeyBase)
{
    for (int32 I = 0; I < DebugConsole_RowCount(Store); ++I)
        if (StoreKey(Store, I) != -1)
            Battle_CallByName("Script_ItemDel", -1, KeyBase + I, 1);
}

// The store kind of an equipment row: byte 13 of its category-size row, -1
// for a category size of -1 or less (or a missing row).
int32 StoreKind(const FEquipmentRow& E)
{
    if (E.km_category_size_row < 0)
        return -1;
    const auto* Size =
        BattleRecord_FindRow<FCategorySizeRow>(PLANDTID_equipment_category_size, E.km_category_size_row);
    return Size ? int32(Size->km_category_other_7) : -1;
}

// The weapon level counter: up by one, from 10 back to -9.
int32 NextLevel(int32 N)
{
    // The cycle has 19 values: 8 gives 9, 9 gives -9, and -1 gives 0.
    return N + 1 >= 10 ? -9 : N + 1;
}

// Learning has two parts: the level in the unit's skill record, and the entry in the usable list.
// The level is set to 1 whatever it was before, so a higher one is lowered.
void Teach(int32 Unit, int32 Action)
{
    const auto* A = BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, Action);
    const int32 Row = Battle_CallByName("SkillGetSlabel_t_unit_skill_magic_From_BtlAction", -1, Unit, Action);
    // The skill number of the action picks the cast record inside the unit's row. Without an
    // action row there is no number to pick with, so the level write is skipped.
    if (auto* Skill = A ? DebugConsole_CastRecord<FQuorPlanDatat_cast_unit_skill_magicSt>(
                              PLANDTID_t_unit_skill_magic, Row, A->km_skill_number)
                        : nullptr)
        Skill->km_lv = 1;
    // The usable list, the skill's category and the new-skill help.
    Battle_CallByName("SkillGrowth_SkillUsable_AddSkill", -1, Unit, Action, 1);
}

void TeachUnion(int32 Union, int32 Action)
{
    DebugConsole_ForEachPartyMember(
        [&](int32 I, FUnitParamRow& R)
        {
            // With -1 the test is membership of some union; otherwise the id must match exactly.
            // Unlike InEnabledUnion, it does not ask whether the union is enabled.
            if (Union == -1 ? R.km_union_id >= 0 : R.km_union_id == Union)
                Teach(I, Action);
        });
}

// Writes the class directly, without testing whether the unit could earn it. The id is stored
// before the calls that follow, so whatever they read from the unit's row is already the new
// class.
void GiveClass(int32 Unit, FUnitParamRow& R, int32 Class)
{
    R.km_class_id = s_short(Class);
    Battle_CallByName("PlayerUnit_SetClassBtlImpress", -1, Unit);
    const auto* Message = BattleRecord_FindRow<FQuorPlanDatadefine_battle_sys_gr_messageSt>(
        PLANDTID_define_battle_sys_gr_message, 12);
    // The growth log entry depends on the display switch in message row 12. A missing row counts
    // as switched off.
    if (Message && Message->km_gr_disp != 0)
        Battle_CallByName("UnitGrowth_ClassChange_SetGrowthLog_Raw", -1, Unit, Class);
    Battle_CallByName("EqStyle_EnableCheck", -1, Unit);
}

// Whether a member of an enabled party union.
bool InEnabledUnion(const FUnitParamRow& R)
{
    // A negative union id means the member has no union, so it is never used as a row number.
    const FUnionParamRow* U =
        R.km_union_id >= 0 ? BattleRecord_FindRow<FUnionParamRow>(PLANDTID_t_union_param, R.km_union_id)
                           : nullptr;
    return U && U->km_enable != 0;
}

// The arts candidates of DebugOstra_ApplyAction, one per action type.
struct FCandidates
{
    // Actions and Types are parallel arrays, and just their first Count entries are set. Readers
    // must stay below Count.
    int32 Actions[MaxCandidates];
    int32 Types[MaxCandidates];
    int32 Count = 0;
};

// Walks the action types and picks at most one action for each, at the wanted level and direction.
// The first action row of a type stands for the whole type when its category and rank are judged.
FCandidates MakeCandidates(int32 Level, int32 Direction)
{
    FCandidates C;
    const int32 ActionCount = DebugConsole_RowCount(PLANDTID_battle_action_data);
    for (int32 Type = 0; Type < DebugConsole_RowCount(PLANDTID_battle_action_type); ++Type)
    {
        if (Type == 0 || Type == 1 || Type == 2 || Type == 80)
            continue;
        // First stays -1 until a row of this type is found, which also ends the search. The row
        // was non-null when found, so it can be dereferenced below.
        int32 First = -1;
        for (int32 I = 0; I < ActionCount && First < 0; ++I)
            if (const FActionRow* A = BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, I);
                A && A->km_btl_act_type_id == Type)
                First = I;
        if (First < 0)
            continue;
        const FActionRow& F = *BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, First);
        const int32 Category = F.km_category_sub;
        // A negative rank rules a type out unless its sub category is 26. Sub categories -1, 0, 23
        // and 24 are ruled out whatever the rank.
        if ((F.km_skill_rank < 0 && Category != 26) || Category == 0 || Category == 23 || Category == 24 ||
            Category == -1)
            continue;
        const int32 Main = Battle_CallByName("BattleActionData_GetMainCategory", -1, First);
        // Level applies to main categories 1 to 3, and Direction to main category 1 alone. Values
        // that do not apply fall back to level 1 and direction 0. With Level 5 and Direction 7,
        // main category 1 looks for level 5, direction 0, while main category 4 looks for level 1,
        // direction 0.
        const int32 Rank = Main >= 1 && Main <= 3 && Level > 0 ? Level : 1;
        const int32 Dir = Main == 1 && Direction >= -2 && Direction <= 2 ? Direction : 0;
        // The variants of a type are expected within 24 rows of its first one: with First at 100,
        // rows 100 to 123 are tried. A type with no exact match there adds no candidate.
        for (int32 I = First; I < First + 24 && I < ActionCount; ++I)
        {
            const FActionRow* A = BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, I);
            if (!A || A->km_btl_act_type_id != Type || A->km_skill_lv != Rank || A->km_dir_level != Dir)
                continue;
            // The check comes before the write, so the 257th match warns and returns the 256
            // already collected instead of writing past the arrays.
            if (C.Count >= MaxCandidates)
            {
                DebugConsole_Warn(0, "USABLE SKILL OVER.");
                return C;
            }
            C.Actions[C.Count] = I;
            C.Types[C.Count] = Type;
            ++C.Count;
            break;
        }
    }
    return C;
}

// An action whose style is -1 needs no equipment style and passes for every unit. A missing action
// row fails.
bool StyleEnabled(int32 Unit, int32 Action)
{
    const FActionRow* A = BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, Action);
    return A && (A->km_action_eq_style == -1 ||
                 DebugOstra_UnitParam_IsEnableEQStyleXX(Unit, A->km_action_eq_style) != 0);
}

// Gives an action to a unit's usable list with its category and help.
void GiveAction(int32 Unit, int32 Action)
{
    Battle_CallByName("SkillGrowth_SkillUsable_AddSkill", -1, Unit, Action, 1);
}

// Type -1 hands out random arts; another value asks for one art of that type. The random path
// tests the equipment style alone, while the single path also tests for duplicates, character and
// equipment limits and free room, and warns with the first reason that fails.
void ApplyActionTo(int32 Unit, int32 Type, const FCandidates& C)
{
    if (Type == -1)
    {
        Battle_Assert(C.Count >= 1, "p0 < 1 dayo...random dekine-");
        if (C.Count < 1)
            return;
        // These are 32 draws, not 32 skills: the same candidate can come up again, and a draw that
        // fails the style test is not replaced.
        for (int32 I = 0; I < 32; ++I)
        {
            const int32 Action = C.Actions[Battle_Random(C.Count)];
            if (StyleEnabled(Unit, Action))
                GiveAction(Unit, Action);
        }
        return;
    }
    int32 Action = -1;
    // The list holds at most one entry per type, so running on to the end cannot replace a match
    // with a different one.
    for (int32 I = 0; I < C.Count; ++I)
        if (C.Types[I] == Type)
            Action = C.Actions[I];
    if (Action < 0)
        return DebugConsole_Warn(0, "INVALID ARTS.");
    if (Battle_CallByName("SkillGrowth_SkillUsable_FindSameSkill", -1, Unit, Action) >= 0)
        return DebugConsole_Warn(0, "ALREADY GOTTEN ACTION.");
    const FActionRow& A = *BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, Action);
    if (A.km_only_chara != -1 && Battle_CallByName("SkillGrowthCommon_CheckCharaOnly", 0, Unit, Action) != 1)
        return DebugConsole_Warn(0, "CANT MATCH CHARA ONLY.");
    if (!StyleEnabled(Unit, Action))
        return DebugConsole_Warn(0, "CANT MATCH EQ STYLE..");
    if (A.km_only_eq != -1 && Battle_CallByName("SkillGrowthCommon_CheckEqOnly", 0, Unit, Action) != 1)
        return DebugConsole_Warn(0, "CANT MATCH EQUIPMENT.");
    // The search for a free entry must come before the add, so that a full list ends in a warning.
    if (Battle_CallByName("SkillGrowth_SkillUsable_FindVoidDim", -1, Unit) < 0)
        return DebugConsole_Warn(0,
                                 "t_unit_skill_usable is full! please fix dim_number in t_unit_skill_usable");
    GiveAction(Unit, Action);
}
} // namespace

// ---- Party equipment stores ----

int32 DebugOstraPartyEquipmentClearWep()
{
    ClearStore(PLANDTID_t_party_equipment_weapon, WeaponStoreKeyBase);
    return -1;
}
// The number given with a registration equals the function's parameter count, here and in the
// registrations below. Change both together.
BATTLE_FUNCTION(DebugOstraPartyEquipmentClearWep, 0)

int32 DebugOstraPartyEquipmentClearAcc()
{
    ClearStore(PLANDTID_t_party_equipment_accessory, AccessoryStoreKeyBase);
    return -1;
}
BATTLE_FUNCTION(DebugOstraPartyEquipmentClearAcc, 0)

int32 DebugOstraPartyEquipmentWrite(int32 Page, int32 Kind, int32 Level)
{
    // Kind 1 means accessories, and any other value is treated as weapons.
    const bool bAccessory = Kind == 1;
    const int32 Store = bAccessory ? PLANDTID_t_party_equipment_accessory : PLANDTID_t_party_equipment_weapon;
    // One page is as long as the store has rows, so a full page fills the whole store.
    const int32 PageSize = DebugConsole_RowCount(Store);
    const int32 WantKind = bAccessory ? 1 : 0;
    if (PageSize <= 0 || Page < 0)
    {
        DebugConsole_Print(0, 8, "DebugPartyEquipment_Write : Invalid Page Number %d\n", Page);
        return -1;
    }
    // N is the weapon level passed with each item and stays 0 for accessories. Qualifying counts
    // sheet rows that pass the filter, on every page; Added counts items given on this page.
    int32 N = 0, Qualifying = 0, Added = 0;
    for (int32 Row = 0; Row < DebugConsole_RowCount(PLANDTID_equipment_data); ++Row)
    {
        const FEquipmentRow* E = BattleRecord_FindRow<FEquipmentRow>(PLANDTID_equipment_data, Row);
        if (!E || StoreKind(*E) != WantKind || E->km_no_menu_flag != 0)
            continue;
        // The counter must go up for rows of other pages too, as it decides which page a row falls
        // on. With a store of 100 rows, page 1 takes qualifying rows 100 to 199, counted from 0.
        if (Qualifying++ / PageSize != Page)
            continue;
        Battle_CallByName("ShopScript_AddItem", -1, EquipmentKeyBase + Row, 1, N);
        ++Added;
        // A Level outside -9 to 9 selects the running cycle. DebugOstra_CusTest passes 10 for
        // this, so its weapons get 0, 1, 2 and so on to 9, then -9, -8 and up again.
        if (!bAccessory)
            N = Level >= -9 && Level <= 9 ? Level : NextLevel(N);
    }
    // Besides reporting a page beyond the last item, this return keeps Walk above zero for the
    // remainder taken below.
    if (Added == 0)
    {
        DebugConsole_Print(0, 8, "DebugPartyEquipment_Write : Invalid Page Number %d\n", Page);
        return -1;
    }
    // Fill the rest of the page with copies: walk the rows written (0 up to
    // the number added, and back to 0, again and again) until the page is full.
    const int32 Walk = Added;
    // Walk stays fixed while Added grows, so copies are taken from the original rows and not from
    // earlier copies. Copied starts at 1 so that the check at the start of the first walk does not
    // end the loop.
    for (int32 Step = 0, Copied = 1; Added < PageSize; ++Step)
    {
        // One walk is 2 * Walk steps, up and then down, with each end row visited twice in a row.
        // With Walk 3 the phases 0 to 5 read rows 0, 1, 2, 2, 1, 0.
        const int32 Phase = Step % (2 * Walk);
        if (Phase == 0)
        {
            if (Copied == 0)
                break; // a whole walk found nothing to copy
            Copied = 0;
        }
        const int32 Row = Phase < Walk ? Phase : 2 * Walk - 1 - Phase;
        const int32 Key = StoreKey(Store, Row);
        // An empty row uses up a step but adds nothing. If every row were empty, Added would never
        // grow, which is why a walk without a copy ends the loop.
        if (Key == -1)
            continue;
        Battle_CallByName("ShopScript_AddItem", -1, Key, 1, N);
        ++Added;
        ++Copied;
        if (!bAccessory)
            N = NextLevel(N);
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstraPartyEquipmentWrite, 3)

int32 DebugOstraPartyEquipmentWriteWep(int32 Page, int32 Level)
{
    DebugOstraPartyEquipmentClearWep();
    return DebugOstraPartyEquipmentWrite(Page, 0, Level);
}
BATTLE_FUNCTION(DebugOstraPartyEquipmentWriteWep, 2)

int32 DebugOstraPartyEquipmentWriteAcc(int32 Page)
{
    DebugOstraPartyEquipmentClearAcc();
    return DebugOstraPartyEquipmentWrite(Page, 1, 0);
}
BATTLE_FUNCTION(DebugOstraPartyEquipmentWriteAcc, 1)

int32 DebugOstra_CusTest()
{
    Battle_CallByName("DebugBattleWork_QuorWeaponAttach", -1);
    DebugOstraPartyEquipmentWriteWep(0, 10);
    DebugOstraPartyEquipmentWriteAcc(0);
    Battle_CallByName("DebugItem_WriteMaterialAll", -1, 100);
    Battle_CallByName("AddMoney_to_PartyMoney", -1, 99999999);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_CusTest, 0)

// ---- Parameters, classes and skills ----

int32 DebugOstra_Saikyo()
{
    DebugConsole_ForEachPartyMember(
        [](int32, FUnitParamRow& R)
        {
            R.km_hp_exp = R.km_ap_exp = R.km_str_exp = 99999;
            R.km_mgc_exp = R.km_spd_exp = R.km_idn_exp = 99999;
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_Saikyo, 0)

int32 DebugOstra_ResetClass()
{
    DebugConsole_ForEachPartyMember(
        [](int32, FUnitParamRow& R)
        {
            // Puts back the starting class id alone, without the follow-up calls GiveClass makes.
            // A member with no matching row in the PC sheet keeps its present class.
            if (const auto* Pc = BattleRecord_FindRow<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc,
                                                                                     R.km_btl_pc_id))
                R.km_class_id = Pc->km_class_start;
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ResetClass, 0)

int32 DebugOstra_ApplyClass(int32 Unit, int32 Class)
{
    // For a random class, Range becomes the number of rows before the first one of class type 0,
    // or before the end of the sheet. If row 40 is the first of type 0, Range is 40 and that row
    // and those after it are left out.
    int32 Range = 0;
    if (Class == -1)
        while (const FClassRow* C = BattleRecord_FindRow<FClassRow>(PLANDTID_unit_class, Range))
        {
            if (C->km_class_type == 0)
                break;
            ++Range;
        }
    else if (!BattleRecord_FindRow<FClassRow>(PLANDTID_unit_class, Class))
    {
        DebugConsole_Refuse("DebugOstra_ApplyClass : Invalid class %d\n", Class);
        return -1;
    }
    // Pick runs once per unit, so with Class -1 each party member gets a draw of its own.
    const auto Pick = [&]() { return Class == -1 ? Battle_Random(Range) : Class; };
    if (Unit == -1)
    {
        DebugConsole_ForEachPartyMember([&](int32 I, FUnitParamRow& R) { GiveClass(I, R, Pick()); });
        return -1;
    }
    if (FUnitParamRow* R = Member(Unit, "DebugOstra_ApplyClass"))
        GiveClass(Unit, *R, Pick());
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ApplyClass, 2)

int32 DebugOstra_ApplyClass_Real()
{
    DebugConsole_ForEachPartyMember([](int32 I, FUnitParamRow&)
                                    { Battle_CallByName("UnitGrowth_ClassChange_Raw", -1, I); });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ApplyClass_Real, 0)

int32 DebugOstra_SearchTargetClassAncestry(int32 Unit)
{
    const FUnitParamRow* R = Member(Unit, "DebugOstra_SearchTargetClassAncestry");
    if (!R)
        return -1;
    const int32 S = R->km_str_base / 100, M = R->km_mgc_base / 100;
    // The lead needed grows with the total. Bases of 6000 and 4000 give S 60, M 40 and D 6, and
    // the lead of 20 returns 1. Bases of 5200 and 4800 also give D 6, but a lead of 4 is too small
    // for either side.
    const int32 D = (S + M) / 20 + 1;
    if (D < S - M)
        return 1;
    if (D < M - S)
        return 5;
    const FClassRow* Own = BattleRecord_FindRow<FClassRow>(PLANDTID_unit_class, R->km_class_id);
    const int32 L = Own ? Own->km_class_ancestry : -1;
    bool bLine4 = false, bLine2 = false, bLineL = false;
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_unit_class); ++I)
    {
        if (Battle_CallByName("UnitGrowth_ClassChange_RankUp_CheckCanGet", 0, Unit, I, 3) == 1)
            return 3;
        bLine4 = bLine4 || Battle_CallByName("UnitGrowth_ClassChange_RankUp_CheckCanGet", 0, Unit, I, 4) == 1;
        bLine2 = bLine2 || Battle_CallByName("UnitGrowth_ClassChange_RankUp_CheckCanGet", 0, Unit, I, 2) == 1;
        // L is -1 when the unit's present class has no row, and then its own line is not asked
        // about.
        bLineL = bLineL || (L != -1 && Battle_CallByName("UnitGrowth_ClassChange_RankUp_CheckCanGet", 0, Unit,
                                                         I, L) == 1);
    }
    return bLine4 ? 4 : bLine2 ? 2 : bLineL ? L : -1;
}
BATTLE_FUNCTION(DebugOstra_SearchTargetClassAncestry, 1)

int32 DebugOstra_ResetActionAll()
{
    const FSystemWorkRow* W = BattleRecord_FindRow<FSystemWorkRow>(PLANDTID_t_system_work, 0);
    // Without a system work row the preset skills are set for battle rank 0.
    const int32 Rank = W ? W->km_battle_rank : 0;
    DebugConsole_ForEachPartyMember(
        [Rank](int32 I, FUnitParamRow& R)
        { Battle_CallByName("PlayerUnitPresetSkill_Raw", -1, I, int32(R.km_btl_pc_id), Rank); });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ResetActionAll, 0)

// One skill taught to a union's members (-1: every member in a union).
#define VDK_TEACH_COMMAND(Name, Action)                                                                      \
    int32 Name(int32 Union)                                                                                  \
    {                                                                                                        \
        TeachUnion(Union, Action);                                                                           \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_TEACH_COMMAND(DebugOstra_GetHealSkill, HealAction)
VDK_TEACH_COMMAND(DebugOstra_GetSipoo, SipooAction)
VDK_TEACH_COMMAND(DebugPavo_GetSkill_Resulection, ResurrectionAction)
#undef VDK_TEACH_COMMAND

int32 DebugOstra_ApplyAction(int32 Unit, int32 Type, int32 Level, int32 Direction)
{
    if (Unit != -1 && !Member(Unit, "DebugOstra_ApplyAction"))
        return -1;
    // The list depends on Level and Direction but not on the unit, so it is built once and shared
    // by all targets.
    const FCandidates C = MakeCandidates(Level, Direction);
    if (Unit != -1)
    {
        ApplyActionTo(Unit, Type, C);
        return -1;
    }
    DebugConsole_ForEachPartyMember(
        [&](int32 I, FUnitParamRow& R)
        {
            // The enabled-union test applies to the whole-party form. A unit named directly is
            // served whether or not its union is enabled.
            if (InEnabledUnion(R))
                ApplyActionTo(I, Type, C);
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ApplyAction, 4)

int32 DebugOstra_IsMgcSkillUsable(int32 Unit)
{
    const FUnitParamRow* R = Member(Unit, "DebugOstra_IsMgcSkillUsable");
    if (!R || R->km_mgccategory_growth == -1)
        return 0;
    int32 Sum = 0;
    for (int32 C = 0; C < DebugConsole_RowCount(PLANDTID_battle_act_skill_category); ++C)
    {
        const auto* K = BattleRecord_FindRow<FQuorPlanDatabattle_act_skill_categorySt>(
            PLANDTID_battle_act_skill_category, C);
        if (C == 0 || C == 20 || !K || K->km_is_magic_category != 1)
            continue;
        // Magic categories 14-20 are casts 0-6 of the growth row.
        Sum += Max(
            DebugConsole_CategoryLevel(PLANDTID_t_unit_skill_mgc_category, R->km_mgccategory_growth, C - 14),
            0);
    }
    return Sum > 0 ? 1 : 0;
}
BATTLE_FUNCTION(DebugOstra_IsMgcSkillUsable, 1)

int32 DebugOstra_UnitParam_IsEnableEQStyleXX(int32 Unit, int32 Style)
{
    const FUnitParamRow* R = Member(Unit, "DebugOstra_UnitParam_IsEnableEQStyleXX");
    if (!R)
        return 0;
    // The position in this list is the style number: style 0 reads km_style_oh_oh and style 6
    // reads km_style_s_th. Reordering it would change what an action's style id means. Numbers
    // outside 0 to 6 give 0.
    const uint32 Bits[7] = {R->km_style_oh_oh, R->km_style_oh_th, R->km_style_oh_ww, R->km_style_th_th,
                            R->km_style_s_fw,  R->km_style_s_oh,  R->km_style_s_th};
    return Style >= 0 && Style < 7 ? int32(Bits[Style]) : 0;
}
BATTLE_FUNCTION(DebugOstra_UnitParam_IsEnableEQStyleXX, 2)

int32 DebugOstra_UnitParam_GetUsableActionPC(int32 Unit, int32 N)
{
    const FUnitParamRow* R = Member(Unit, "DebugOstra_UnitParam_GetUsableActionPC");
    if (!R || R->km_skill_usable < 0)
        return -1;
    const auto* U = DebugConsole_Row<FQuorPlanDatat_unit_skill_usableSt>(
        PLANDTID_t_unit_skill_usable, R->km_skill_usable, "DebugOstra_UnitParam_GetUsableActionPC");
    if (!U)
        return -1;
    // The bound comes from the array's own type, so it follows the record if the number of entries
    // changes.
    constexpr int32 Entries = int32(std::extent_v<decltype(U->km_action)>);
    if (N < 0 || N >= Entries)
    {
        DebugConsole_Refuse("DebugOstra_UnitParam_GetUsableActionPC : Invalid entry %d\n", N);
        return -1;
    }
    return U->km_action[N];
}
BATTLE_FUNCTION(DebugOstra_UnitParam_GetUsableActionPC, 2)

// ---- Aims, guild, talk and system work ----

int32 DebugOstra_AimEquipment_ResetHelpMode()
{
    DebugConsole_ForEachPartyMember(
        [](int32, FUnitParamRow& R)
        {
            R.km_need_money_mode_main = 0;
            R.km_need_money_mode_sub = 0;
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AimEquipment_ResetHelpMode, 0)

int32 DebugOstra_AimEquipment_SetBattleCount()
{
    DebugConsole_ForEachPartyMember([](int32, FUnitParamRow& R) { R.km_style_eqs_reserve = 1; });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AimEquipment_SetBattleCount, 0)

int32 DebugOstra_AimEquipment_PutItem(int32 Aim, int32 Unit, int32 Count)
{
    const auto Put = [Aim, Count](int32 I, const FUnitParamRow& R)
    {
        // Aim 0 asks for one set of needs and any other value for the other. The need's own number
        // just decides whether the item is given; the amount is Count, so a need of 3 with Count
        // 10 reserves 10.
        for (const auto& [Item, Num] : DebugConsole_AimNeeds(R, Aim == 0))
            if (Item >= 0 && Num > 0)
                Battle_CallByName("BattleReward_SetReserve_GetPersonal_Item", -1, I, Item, Count);
    };
    if (Unit < 0)
        DebugConsole_ForEachPartyMember(Put);
    else if (const FUnitParamRow* R = Member(Unit, "DebugOstra_AimEquipment_PutItem"))
        Put(Unit, *R);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AimEquipment_PutItem, 3)

int32 DebugOstra_GuildAdv_AllClear()
{
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_t_guild_adventure_progress); ++I)
        // The adventure's two clear marks: bytes 2 and 3 of the row's word.
        for (int32 Offset : {2, 3})
            if (uint8* P = DebugConsole_RowByte(PLANDTID_t_guild_adventure_progress, I, Offset))
                *P = 1;
    return -1;
}
BATTLE_FUNCTION(DebugOstra_GuildAdv_AllClear, 0)

int32 DebugOstra_PTalkCount(int32 Kind, int32 N)
{
    static const char* const Counts[4] = {"PartyTalk_CountMaterial", "PartyTalk_CountEquip",
                                          "PartyTalk_CountTraining", "PartyTalk_CountAdvise"};
    // Kind 0 raises all four counters, and 1 to 4 raise one each: Kind 3 matches C 2, the training
    // counter.
    if (Kind < 0 || Kind > 4)
    {
        DebugConsole_Refuse("DebugOstra_PTalkCount : Invalid kind %d\n", Kind);
        return -1;
    }
    for (int32 Repeat = 0; Repeat < N; ++Repeat)
        DebugConsole_ForEachPartyMember(
            [Kind](int32 I, FUnitParamRow& R)
            {
                // Unit 0 is passed over, as are members outside an enabled union and those whose
                // talk work is -1. An N of 0 or less counts nothing.
                if (I == 0 || !InEnabledUnion(R) || R.km_party_talk_work == -1)
                    return;
                for (int32 C = 0; C < 4; ++C)
                    if (Kind == 0 || Kind == C + 1)
                        Battle_CallByName(Counts[C], -1, I);
            });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_PTalkCount, 2)

int32 DebugOstra_SystemWork_SetBtlMsg_Reset()
{
    FSystemWorkRow* W =
        DebugConsole_Row<FSystemWorkRow>(PLANDTID_t_system_work, 0, "DebugOstra_SystemWork_SetBtlMsg_Reset");
    if (!W)
        return -1;
    // The flags are cleared through their addresses, so a new message flag has to be added to this
    // list to be reset as well.
    for (s_char* Flag :
         {&W->km_btl_msg_guest_union, &W->km_btl_msg_critical_trigger, &W->km_btl_msg_enemy_advantage,
          &W->km_btl_msg_dead, &W->km_btl_msg_fumble, &W->km_btl_msg_side_attack, &W->km_btl_msg_rear_assault,
          &W->km_btl_msg_massive_strike, &W->km_btl_msg_intercept, &W->km_btl_msg_charge})
        *Flag = 0;
    return -1;
}
BATTLE_FUNCTION(DebugOstra_SystemWork_SetBtlMsg_Reset, 0)
