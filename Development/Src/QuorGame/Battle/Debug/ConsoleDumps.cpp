/*
 * Prints battle tables, party data and growth figures to the debug console, and the functions
 * registered with BATTLE_FUNCTION are its entry points. Each one reads rows through
 * BattleRecord_FindRow or the DebugConsole helpers, prints what it finds and returns -1, so the
 * output is the printed text and not the return value. The helpers in the unnamed namespaces turn
 * ids into names and print the blocks that several dumps share. Missing rows are skipped or shown
 * as -1. The two class checks are the exception to plain reading: they write trial classes into
 * the member's live row while following the rank-up chain, and must put the own class back before
 * moving on.
 */
#include "Development/Src/QuorGame/Battle/Debug/ConsoleDumps.h"

#include "Development/Src/QuorGame/Battle/Debug/ConsolePartyTools.h"
#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugPrint.h"
#include "Platform/Core/Math.h"

using FNewSkillRow = FQuorPlanDatat_unit_battle_new_skillSt;
using FMonsterUnionRow = FQuorPlanDataentry_monster_unionSt;

namespace
{
// Members per page of DebugOstra_ClassCheck, counted over party members and not over table rows:
// page 2 starts at the 101st member.
constexpr int32 ClassPageSize = 50;
// Bit 15 (32768) of km_class_flags marks the classes that IsSpecialClass picks out.
constexpr int32 SpecialClassBit = 1 << 15;

// Reads row 0 of the system work table. A missing row also gives 0, so a printed rank of 0 does
// not prove that the row exists.
int32 BattleRank()
{
    const FSystemWorkRow* W = BattleRecord_FindRow<FSystemWorkRow>(PLANDTID_t_system_work, 0);
    return W ? int32(W->km_battle_rank) : 0;
}

void PrintCharacterName(int32 Character)
{
    DebugConsole_PrintWord(PLANDTID_word_character, DebugConsole_CharacterWordRow(Character));
}

// Takes two steps: the class row gives the label, and the label is the row in the word sheet. An
// unknown class is passed on as label -1.
void PrintClassName(int32 Class)
{
    const FClassRow* C = BattleRecord_FindRow<FClassRow>(PLANDTID_unit_class, Class);
    DebugConsole_PrintWord(PLANDTID_word_unit_class, C ? int32(C->km_name_label) : -1);
}

// Splits the key into a sheet and a row with two builtins, then calls the print book that belongs
// to that sheet. DebugOstra_CheckAimEquipmentTable shows how a key is built: sheet id in the upper
// 16 bits, row in the lower 16.
void PrintItemName(int32 Key)
{
    const int32 Sheet = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Key);
    const int32 Row = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, Key);
    const char* Book = Sheet == PLANDTID_item_material    ? "__BookDebug_Print_ItemMaterial"
                       : Sheet == PLANDTID_item_daiji     ? "__BookDebug_Print_ItemDaiji"
                       : Sheet == PLANDTID_item_dougu     ? "__BookDebug_Print_ItemDougu"
                       : Sheet == PLANDTID_item_mons      ? "__BookDebug_Print_ItemMons"
                       : Sheet == PLANDTID_equipment_data ? "__BookDebug_Print_ItemEquipment"
                                                          : nullptr;
    // A key from a sheet that is not listed above, or one that resolves to a negative row, prints
    // nothing, so callers may pass empty item slots without checking them first.
    if (Book && Row >= 0)
        Battle_CallByName(Book, -1, Row);
}

// Prints the highest bit first, with leading zeros: Word 6 with Bits 4 gives 0110. The word is
// unsigned, so the shift brings in zeros and not copies of a sign bit.
void PrintBits(uint32 Word, int32 Bits)
{
    for (int32 B = Bits - 1; B >= 0; --B)
        Battle_DebugPrintf("%d", int32(Word >> B & 1u));
}

// "current[..] <name> recommend[..] <name>" of a class check.
void PrintClassChange(int32 Own, int32 Recommend)
{
    Battle_DebugPrintf("current[%3d] ", Own);
    PrintClassName(Own);
    Battle_DebugPrintf("recommend[%3d] ", Recommend);
    PrintClassName(Recommend);
}

// An unknown class counts as not special, so callers need no separate check for a missing row.
bool IsSpecialClass(int32 Class)
{
    const FClassRow* C = BattleRecord_FindRow<FClassRow>(PLANDTID_unit_class, Class);
    return C && (C->km_class_flags & SpecialClassBit) != 0;
}

// Follows the rank-up chain from the member's current class as far as it
// goes (writing each step into class_id); answers the last class.
int32 FollowRankUp(int32 Character, FUnitParamRow& R, bool bSkipSpecial)
{
    // The caller has to keep the class it found here, because the loop below overwrites
    // km_class_id. Both class checks save it first and write it back after printing.
    int32 Class = R.km_class_id;
    // A chain without repeats cannot have more steps than there are class rows, so this bound only
    // matters when the data leads round in a circle; without it such a chain would loop forever.
    for (int32 Guard = 0; Guard < DebugConsole_RowCount(PLANDTID_unit_class) + 1; ++Guard)
    {
        const int32 Next = Battle_CallByName("UnitGrowth_ClassChange_RankUp_GetNewClass", -1, Character);
        // The chain ends on a negative answer, on an answer equal to the present class, or, when
        // asked, just before a special class. The class already reached is kept in all three
        // cases.
        if (Next < 0 || Next == Class || (bSkipSpecial && IsSpecialClass(Next)))
            break;
        Class = Next;
        // The rank-up call is given the character and not the class, so the step is stored in the
        // row before the next pass asks again.
        R.km_class_id = s_short(Class);
    }
    return Class;
}

// The exp lines of the style and category tables of a character.
struct FCategoryGroup
{
    int32 Sheet;
    // Pointer to the member of the param row that holds this group's growth index, which lets one
    // loop serve four different fields.
    s_short FUnitParamRow::*Growth;
    const char* Title;
    // Printf formats, one for each category and each taking a single int. The order is the
    // category index within the cast record.
    const char* const* Names;
    // Has to equal the length of the Names array, since the print loop indexes Names up to this
    // number.
    int32 Count;
};
// The last format of each of these four arrays carries the line break that ends the group, so a
// new category goes before it and the group's Count has to grow with it.
const char* const StyleNames[] = {"oh_oh %6d ", "oh_th %6d ", "oh_ww %6d ", "th_th %6d ",
                                  "s_fw %6d ",  "s_oh %6d ",  "s_th %6d \n"};
const char* const WeaponNames[] = {"Sword %6d ", "Katan %6d ", "Axe   %6d ",
                                   "Hamme %6d ", "Spear %6d ", "Staff %6d \n"};
const char* const MagicNames[] = {"Totug %6d ", "Sogek %6d ", "Kousa %6d ",  "Kyujo %6d ",
                                  "Senju %6d ", "Senry %6d ", "Kinki %6d \n"};
const char* const ItemNames[] = {"Yakus %6d ", "Potio %6d ", "Nuri  %6d ",
                                 "Bakuy %6d ", "Mahen %6d ", "Speci %6d \n"};

void PrintCategoryExps(int32 Character, const FUnitParamRow& R, bool bWithLevels)
{
    // Built on each call, but it holds only pointers and numbers. The row order here is the order
    // of the printed groups.
    const FCategoryGroup Groups[] = {
        {PLANDTID_t_unit_skill_eqstyle, &FUnitParamRow::km_eqstyle_growth, " STYLE : ", StyleNames, 7},
        {PLANDTID_t_unit_skill_eqcategory, &FUnitParamRow::km_eqcategory_growth,
         "         WEPON_CATEGORY : ", WeaponNames, 6},
        {PLANDTID_t_unit_skill_mgc_category, &FUnitParamRow::km_mgccategory_growth,
         "         MAGIC_CATEGORY : ", MagicNames, 7},
        {PLANDTID_t_unit_skill_item_category, &FUnitParamRow::km_itemcategory_growth,
         "          ITEM_CATEGORY : ", ItemNames, 6},
    };
    (void)Character;
    for (const FCategoryGroup& G : Groups)
    {
        Battle_DebugPrintf(G.Title);
        for (int32 C = 0; C < G.Count; ++C)
        {
            // All four sheets are read through the eqstyle record type, so their rows must keep
            // km_exp and km_lv_base at the same place as that type does. A record that cannot be
            // found prints as -1, which differs from a real exp of 0.
            const auto* Rec =
                DebugConsole_CastRecord<FQuorPlanDatat_cast_unit_skill_eqstyleSt>(G.Sheet, R.*G.Growth, C);
            Battle_DebugPrintf(G.Names[C], Rec ? Rec->km_exp : -1);
            if (bWithLevels)
                Battle_DebugPrintf("[%3d]", Rec ? int32(Rec->km_lv_base) : -1);
        }
    }
}
} // namespace

int32 DebugOstra_DumpFlag_32bit()
{
    DebugConsole_Print(0, 8, "DumpFlag 32bit : target = battle_action_data.seigyo\n");
    // A fixed window of 35 action rows, both ends included. Rows that cannot be found leave no
    // line, so the row number is printed with each word.
    for (int32 Row = 1804; Row <= 1838; ++Row)
        if (const FActionRow* A = BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, Row))
        {
            Battle_DebugPrintf("[%4d] ", Row);
            // The cast to unsigned keeps bit 31 an ordinary digit, which is the first one printed.
            PrintBits(uint32(A->km_action_attr), 32);
            Battle_DebugPrintf("\n");
        }
    return -1;
}
// The number matches the parameter count of the function, as in the other registrations below, so
// a changed signature needs a changed number here.
BATTLE_FUNCTION(DebugOstra_DumpFlag_32bit, 0)

int32 DebugOstra_DumpFlag_16bit()
{
    DebugConsole_Print(0, 8, "DumpFlag 16bit : target = battle_command_attr.logic_ctrl\n");
    for (int32 Row = 0; Row < DebugConsole_RowCount(PLANDTID_battle_command_attr); ++Row)
        if (const auto* C =
                BattleRecord_FindRow<FQuorPlanDatabattle_command_attrSt>(PLANDTID_battle_command_attr, Row))
        {
            Battle_DebugPrintf("[%4d] ", Row);
            // Only the low 16 bits are printed, so widening the field to 32 bits cannot change the
            // output.
            PrintBits(C->km_logic_ctrl, 16);
            Battle_DebugPrintf("\n");
        }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpFlag_16bit, 0)

int32 DebugOstra_DumpPartyDouguForecast()
{
    using FForecastRow = FQuorPlanDatat_battle_party_dougu_forecastSt;
    // Taken from the declared array, so enlarging km_forecast moves the limit without an edit
    // here. km_reserved is indexed with the same limit and has to be at least as long.
    constexpr int32 Slots = int32(std::extent_v<decltype(FForecastRow::km_forecast)>);
    const int32 Items = DebugConsole_RowCount(PLANDTID_item_dougu);
    // The forecast arrays are indexed by item row, so each row of item_dougu needs its own slot.
    Battle_Assert(Items <= Slots, "t_battle_party_dougu_forecast : please enlarge the forecast array (%d)",
                  Items);
    // Row 0 holds the global forecast and row 1 the local one. Both are needed for a line, so the
    // dump stops if either is missing.
    const FForecastRow* Global =
        BattleRecord_FindRow<FForecastRow>(PLANDTID_t_battle_party_dougu_forecast, 0);
    const FForecastRow* Local = BattleRecord_FindRow<FForecastRow>(PLANDTID_t_battle_party_dougu_forecast, 1);
    if (!Global || !Local)
        return -1;
    // Bounded by the slots as well as the items, so the loop stays inside km_forecast even if
    // execution goes on after a failed assert.
    for (int32 I = 0; I < Items && I < Slots; ++I)
        Battle_DebugPrintf("[%3d] GLOBAL F = %3d, R = %3d, LOCAL F = %3d, R = %3d\n", I,
                           Global->km_forecast[I], Global->km_reserved[I], Local->km_forecast[I],
                           Local->km_reserved[I]);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpPartyDouguForecast, 0)

int32 DebugOstra_DumpNaviParam()
{
    Battle_DebugPrintf("DumpNaviParam-------------------------------------------------------------------\n");
    for (int32 U = 0; U < DebugConsole_RowCount(PLANDTID_t_union_battle); ++U)
    {
        const FUnionBattleRow* R = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, U);
        // Unions whose menu is not enabled are left out, so gaps in the printed union numbers are
        // normal.
        if (R && R->km_is_enable_menu != 0)
        {
            // Position and angle are four ints in a row at indexes 68 to 71, and P[3] is index 71.
            // Looking up both the first and the last index checks the two ends before P is read as
            // an array. A changed row layout needs both numbers changed.
            const int32* P = DebugConsole_RowInt(PLANDTID_t_union_battle, U, 68);
            const int32* A = DebugConsole_RowInt(PLANDTID_t_union_battle, U, 71);
            if (P && A)
                Battle_DebugPrintf("DumpNaviParam[%2d] pos_x %8d, pos_y %8d, pos_z %8d, angle %8d\n", U, P[0],
                                   P[1], P[2], P[3]);
        }
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpNaviParam, 0)

int32 DebugOstra_DumpPartyTalkMsg()
{
    for (int32 Row = 0; Row < DebugConsole_RowCount(PLANDTID_t_party_talk_msg); ++Row)
    {
        // Starts at zero, so a column that cannot be read prints as 0 and looks the same as a
        // stored 0.
        int32 V[16] = {};
        for (int32 I = 0; I < 16; ++I)
            if (const int32* P = DebugConsole_RowInt(PLANDTID_t_party_talk_msg, Row, I))
                V[I] = *P;
        Battle_DebugPrintf("%d %d %d %d %d %d %d %d ", V[0], V[1], V[2], V[3], V[4], V[5], V[6], V[7]);
        Battle_DebugPrintf("%d %d %d %d %d %d %d %d\n", V[8], V[9], V[10], V[11], V[12], V[13], V[14], V[15]);
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpPartyTalkMsg, 0)

int32 DebugOstra_CalcActingCost_Rand(int32 /*Ignored*/, int32 Limit)
{
    Battle_DebugPrintf("--------------------------------------------------\n");
    for (int32 I = 0; I < 20; ++I)
    {
        // Twenty draws with the same limit, to show the spread. The drawn number is the result
        // itself, so both printed figures are equal, and the first argument has no effect.
        const int32 R = Battle_Random(Limit);
        Battle_DebugPrintf("result [%2d] = %d, rand_value = %d\n", I, R, R);
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_CalcActingCost_Rand, 2)

int32 DebugOstra_DumpNewSkill(int32 Unit)
{
    const FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "DebugOstra_DumpNewSkill");
    // The unit's param row holds the index of its new-skill row, so there are two checked lookups,
    // and the second is made only if the first succeeded.
    const FNewSkillRow* N = R ? DebugConsole_Row<FNewSkillRow>(PLANDTID_t_unit_battle_new_skill,
                                                               R->km_new_skill, "DebugOstra_DumpNewSkill")
                              : nullptr;
    if (!N)
        return -1;
    constexpr int32 Entries = int32(std::extent_v<decltype(FNewSkillRow::km_action)>);
    for (int32 I = 0; I < Entries; ++I)
    {
        const int32 Action = N->km_action[I];
        // A negative action is an empty entry. The loop goes on past it, because filled entries
        // may follow.
        if (Action < 0)
            continue;
        const FActionRow* A = BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, Action);
        // Type, level and direction come from the action table and show -1 when the action has no
        // row there; the done count comes from the new-skill row and is printed either way.
        Battle_DebugPrintf(" %d[type : %d, lv = %d, dir = %d], done : %d\n", Action,
                           A ? A->km_btl_act_type_id : -1, A ? A->km_skill_lv : -1, A ? A->km_dir_level : -1,
                           int32(N->km_do_number[I]));
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpNewSkill, 1)

int32 DebugOstra_PrintItemName(int32 Key)
{
    PrintItemName(Key);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_PrintItemName, 1)

int32 DebugOstra_PrintUnitClass(int32 Class)
{
    // The row is fetched only to refuse a bad class number; PrintClassName looks it up again.
    if (!DebugConsole_Row<FClassRow>(PLANDTID_unit_class, Class, "DebugOstra_PrintUnitClass"))
        return -1;
    PrintClassName(Class);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_PrintUnitClass, 1)

int32 DebugOstra_DumpUnitUsableSkills(int32 Union)
{
    if (!DebugConsole_CheckUnion(Union, "DebugOstra_DumpUnitUsableSkills"))
        return -1;
    // Dereferenced without a null check, so the union check above has to stay in front of it.
    const FUnionBattleRow& R = *BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_SlotUnit(R, Slot);
        // A slot without a usable unit is passed over, and the slots after it are still read.
        if (Unit < 0 || Unit >= BATTLE_UNIT_COUNT)
            continue;
        // Unions below PARTY_UNION_COUNT are asked for player actions, and the others for action
        // packs, since the two sides keep their skills in different places.
        if (Union < PARTY_UNION_COUNT)
        {
            // Probes 200 indexes one by one. A negative answer does not end the search, so the
            // printed index may jump.
            for (int32 I = 0; I < 200; ++I)
            {
                const int32 Action = Battle_CallByName("L_BattleUnit_GetUsableActionPC", -1, Unit, I);
                if (Action >= 0)
                    Battle_DebugPrintf("DumpUnitUsableSkills : PC : [%03d] %d\n", I, Action);
            }
            continue;
        }
        for (int32 Pack = 0; Pack < 4; ++Pack)
        {
            // The answer is a row number of the action package table. It may lead to no row, and
            // then this pack prints nothing.
            const int32 Row = Battle_CallByName("L_BattleUnit_GetActionPack", -1, Unit, Pack);
            const auto* P = BattleRecord_FindRow<FQuorPlanDatalogic_target_actionpkgSt>(
                PLANDTID_logic_target_actionpkg, Row);
            if (P)
                Battle_DebugPrintf("DumpUnitUsableSkills : MONS : [%03d] %d, r %d -> %d [now %d]\n", Pack,
                                   int32(P->km_action), int32(P->km_lv_min), int32(P->km_lv_max), Row);
        }
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpUnitUsableSkills, 1)

int32 DebugOstra_DumpUnitHaveItem()
{
    DebugConsole_Print(0, 8, "=== DebugOstra_DumpUnitHaveItem ===   Current : Rank = %d\n", BattleRank());
    DebugConsole_ForEachPartyMember(
        [](int32 I, FUnitParamRow& R)
        {
            // The slot is searched only for a member who is in a union; otherwise -1 is printed as
            // the slot.
            const int32 Slot = R.km_union_id >= 0
                                   ? Battle_CallByName("PlayerUnion_SearchUnit", -1, int32(R.km_union_id), I)
                                   : -1;
            Battle_DebugPrintf("[%3d.%2d.%2d] ", I, int32(R.km_union_id), Slot);
            PrintCharacterName(I);
            // The row keeps items and counts in separately named fields, so they are paired here
            // to let one loop print them. Pair K goes with format K below, whose label is K + 1.
            const std::pair<int32, int32> Items[8] = {{R.km_item1, R.km_num1}, {R.km_item2, R.km_num2},
                                                      {R.km_item3, R.km_num3}, {R.km_item4, R.km_num4},
                                                      {R.km_item5, R.km_num5}, {R.km_item6, R.km_num6},
                                                      {R.km_item7, R.km_num7}, {R.km_item8, R.km_num8}};
            static const char* const Lines[8] = {" 1: %8d x %2d x ", " 2: %8d x %2d x ", " 3: %8d x %2d x ",
                                                 " 4: %8d x %2d x ", " 5: %8d x %2d x ", " 6: %8d x %2d x ",
                                                 " 7: %8d x %2d x ", " 8: %8d x %2d x "};
            for (int32 K = 0; K < 8; ++K)
            {
                Battle_DebugPrintf(Lines[K], Items[K].first, Items[K].second);
                PrintItemName(Items[K].first);
                Battle_DebugPrintf("\n");
            }
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpUnitHaveItem, 0)

namespace
{
void WarnAimsClosed()
{
    // Each flag's value goes to the warning together with its message. Nothing is returned, so the
    // aim dumps carry on whatever the flags say.
    DebugConsole_Warn(Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, 108108),
                      "reward contest is not open... try gw rewardcontest_open 1\n");
    DebugConsole_Warn(Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, 108109),
                      "party talk is not open... try gw partytalk_open 1\n");
}
// One aim's line and its needed items with their names.
void PrintAim(const char* Format, int32 Weapon, int32 Cast, int32 Customise, int32 Mode, int32 Money,
              const std::array<std::pair<int32, int32>, 4>& Needs)
{
    // Each format handed in needs six int conversions in this order. The fifth figure is a
    // constant 0 and not read from the member.
    Battle_DebugPrintf(Format, Weapon, Cast, Customise, Mode, 0, Money);
    for (const auto& [Item, Num] : Needs)
    {
        Battle_DebugPrintf("   %8d %2d x ", Item, Num);
        PrintItemName(Item);
    }
}
bool HasAim(const FUnitParamRow& R)
{
    // Two values stand for no aim, 0 and 255, so a test against 0 alone would let the second one
    // through.
    return R.km_aim_type != 0 && R.km_aim_type != 255;
}
} // namespace

int32 DebugOstra_AimEquipment()
{
    WarnAimsClosed();
    DebugConsole_Print(0, 8, "=== DebugOstra_AimEquipment ===   Current : Rank = %d\n", BattleRank());
    DebugConsole_ForEachPartyMember(
        [](int32 I, FUnitParamRow& R)
        {
            PrintCharacterName(I);
            if (!HasAim(R))
            {
                Battle_DebugPrintf(" NO EQ AIMING.\n");
                // Leaves only the lambda, so the dump goes on with the next member.
                return;
            }
            Battle_DebugPrintf(
                "\n type = %2d, help_mode_main = %2d, help_mode_sub = %2d, cast_number_main = %d, "
                "cast_number_sub = %d\n",
                int32(R.km_aim_type), int32(R.km_need_money_mode_main), int32(R.km_need_money_mode_sub),
                int32(R.km_aim_main), int32(R.km_aim_sub));
            PrintAim(" MAIN %8d %3d %4d %2d %2d %8d ", R.km_aim_main_weapon_id, R.km_aim_main,
                     R.km_aim_main_customise, R.km_need_money_mode_main, R.km_need_money_main,
                     DebugConsole_AimNeeds(R, true));
            PrintAim("  SUB %8d %3d %4d %2d %2d %8d ", R.km_aim_sub_weapon_id, R.km_aim_sub,
                     R.km_aim_sub_customise, R.km_need_money_mode_sub, R.km_need_money_sub,
                     DebugConsole_AimNeeds(R, false));
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AimEquipment, 0)

int32 DebugOstra_CheckInitAiming()
{
    WarnAimsClosed();
    DebugConsole_Print(0, 8, "=== DebugOstra_AimEquipment ===   Current : Rank = %d\n", BattleRank());
    DebugConsole_ForEachPartyMember(
        [](int32 I, FUnitParamRow& R)
        {
            if (!HasAim(R))
                return;
            PrintCharacterName(I);
            // Another member of the union (not a leader) with the same aim.
            DebugConsole_ForEachPartyMember(
                [&](int32 J, FUnitParamRow& O)
                {
                    // The leader test applies to the other member only. Two non-leaders with the
                    // same aim are therefore reported under both names, while a leader and a
                    // follower with the same aim are reported under the leader alone. Each match
                    // prints its own mark.
                    if (J != I && O.km_union_id == R.km_union_id && O.km_is_party_leader == 0 &&
                        O.km_aim_type == R.km_aim_type && O.km_aim_main == R.km_aim_main)
                        Battle_DebugPrintf("   NOT UNIQUE   ");
                });
            // The cast makes a stored -1 and a stored 255 compare alike, so the check does not
            // depend on the field being signed. The sub aim below is tested the same way.
            if (uint8(R.km_aim_main) == 255)
                Battle_DebugPrintf(" MAIN AIMING TABLE BROKEN.\n");
            if (uint8(R.km_aim_sub) == 255)
                Battle_DebugPrintf(" SUB AIMING TABLE BROKEN.\n");
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_CheckInitAiming, 0)

int32 DebugOstra_CheckAimEquipmentTable()
{
    using FAimRow = FQuorPlanDataunit_growth_aim_weaponSt;
    // Casts per row. At two 16-bit values per cast, the lookup below covers the first 60 bytes of
    // the row.
    constexpr int32 Casts = 15;
    for (int32 Row = 0; Row < DebugConsole_RowCount(PLANDTID_unit_growth_aim_weapon); ++Row)
    {
        const FAimRow* A = BattleRecord_FindRow<FAimRow>(PLANDTID_unit_growth_aim_weapon, Row);
        if (!A)
            continue;
        // Cast c holds the main (a) and sub (b) equipment as signed 16-bit pairs from the row's start.
        const auto Equip = [Row](int32 Cast, int32 Side)
        { return DebugConsole_RowShort(PLANDTID_unit_growth_aim_weapon, Row, 4 * Cast + 2 * Side); };
        // Equipment without a row ranks -1, below the real ranks as long as those are not
        // negative.
        const auto Rank = [](int32 Equipment)
        {
            const auto* E =
                BattleRecord_FindRow<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, Equipment);
            return E ? int32(E->km_eq_rank) : -1;
        };
        for (int32 Side = 0; Side < 2; ++Side)
            for (int32 C = 0; C < Casts; ++C)
            {
                const int32 Own = Equip(C, Side);
                if (Own < 0)
                    continue;
                // Empty casts are skipped, so a cast is compared with the next filled one and not
                // simply with its neighbour.
                int32 Next = C + 1;
                while (Next < Casts && Equip(Next, Side) < 0)
                    ++Next;
                // A pair is reported unless the rank rises, so equal ranks are reported too. With
                // ranks 3, empty, 3, 5 in casts 0 to 3, the pair 0 -> 2 is printed and 2 -> 3 is
                // not. The last filled cast has nothing to be compared with.
                if (Next >= Casts || Rank(Equip(Next, Side)) > Rank(Own))
                    continue;
                Battle_DebugPrintf(Side == 0 ? "FOUND DAMEPO DATA at %3d [type %1d] : MAIN cast %2d -> %2d "
                                             : "FOUND DAMEPO DATA at %3d [type %1d] : SUB  cast %2d -> %2d ",
                                   Row, Side, C, Next);
                // Builds the key that PrintItemName takes apart. The cast to uint16 keeps the row
                // inside the lower half, so it cannot disturb the sheet id above it.
                PrintItemName(int32(uint32(PLANDTID_equipment_data) << 16 | uint16(Own)));
                Battle_DebugPrintf(" [%3d] ", Rank(Own));
                PrintItemName(int32(uint32(PLANDTID_equipment_data) << 16 | uint16(Equip(Next, Side))));
                Battle_DebugPrintf(" [%3d] \n", Rank(Equip(Next, Side)));
            }
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_CheckAimEquipmentTable, 0)

int32 DebugOstra_DumpUnitSkillParam()
{
    Battle_DebugPrintf(
        " | ohoh ohth ohww thth s_fw s_oh s_th | swor kata axee hamm spea mace | tots soge kous kyuj "
        "senj senr | yaku poti nuri baku mahe spec |\n");
    DebugConsole_ForEachPartyMember(
        [](int32 I, FUnitParamRow& R)
        {
            int32 Totals[4] = {};
            // Skill categories are numbered from 1 across all groups: 1 to 7 style, 8 to 13
            // equipment, 14 to 20 magic, 21 to 26 item. Each First is the previous First plus its
            // Count, so a longer group shifts those after it.
            static const int32 First[4] = {1, 8, 14, 21}, Count[4] = {7, 6, 7, 6};
            PrintCharacterName(I);
            for (int32 G = 0; G < 4; ++G)
            {
                Battle_DebugPrintf(" |");
                for (int32 K = First[G]; K < First[G] + Count[G]; ++K)
                {
                    const int32 Lv = DebugPrint_GetSkillCategoryLevel(I, K);
                    // Levels below zero are printed as they are but add nothing: 3, -1 and 2 give
                    // a total of 5.
                    Totals[G] += Lv > 0 ? Lv : 0;
                    Battle_DebugPrintf("   %2d", Lv);
                }
            }
            Battle_DebugPrintf(" |\n");
            // The combined sum leaves out the style total, which appears only as a figure of its
            // own.
            Battle_DebugPrintf(
                "total_style = %d, total_eq = %d, total_mgc = %d, total_item = %d, eq + mgc + item = %d\n",
                Totals[0], Totals[1], Totals[2], Totals[3], Totals[1] + Totals[2] + Totals[3]);
            Battle_DebugPrintf("b_wep_bias = %d, b_mgc_bias = %d, b_itm_bias = %d\n\n", Totals[1], Totals[2],
                               Totals[3]);
            // The base values are kept in hundredths and cut down by integer division, so 1250
            // prints as 12. DebugOstra_ClassCheck compares the same shortened values.
            Battle_DebugPrintf("str : %d, mgc : %d\n", R.km_str_base / 100, R.km_mgc_base / 100);
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpUnitSkillParam, 0)

int32 DebugOstra_DumpExp2nd()
{
    Battle_DebugPrintf("=== DebugOstra_DumpExp2nd ===\n");
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        const FUnitBattleRow* B = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, U);
        if (!B || B->km_is_entry == 0)
            continue;
        // The battle row is indexed by unit, but names and growth belong to the character, so the
        // lookups below use this id and not U.
        const int32 Character = B->km_id_pc;
        // The slot within the union is the remainder of the unit index, which relies on units
        // being stored in blocks of UNION_SLOT_COUNT.
        Battle_DebugPrintf("[%3d:Union %2d.%2d] ", U, BattleRecord_UnionOfUnit(U), U % UNION_SLOT_COUNT);
        PrintCharacterName(Character);
        Battle_DebugPrintf("|  HP  |  AP  | STR  | MGC  | SPD  | UNQ  | WEP1 | WEP2 |\n");
        Battle_DebugPrintf("|%6d|%6d|%6d|%6d|%6d|%6d|%6d|%6d|\n", B->km_hp_exp2, B->km_ap_exp2,
                           B->km_str_exp2, B->km_mgc_exp2, B->km_spd_exp2, B->km_idn_exp2, B->km_main_exp2,
                           B->km_sub_exp2);
        if (const FUnitParamRow* R = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character))
            PrintCategoryExps(Character, *R, false);
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpExp2nd, 0)

namespace
{
void ParamGrowthHeader()
{
    const FSystemWorkRow* W = BattleRecord_FindRow<FSystemWorkRow>(PLANDTID_t_system_work, 0);
    DebugConsole_Print(0, 8,
                       "=== DebugOstra_DumpUnitParamGrowth ===   Current : Rank = %d, Encount Count = %d\n",
                       BattleRank(), W ? int32(W->km_battle_count_encount) : 0);
}
void ParamLine(int32 I)
{
    // The position in this array is also the parameter number given to UnitParam_CalcParam, so the
    // order is fixed: 0 is HP and 5 is UNQ. The last format ends the line.
    static const char* const Lines[6] = {"  HP %4d[EXTRA = %4d] ", "  AP %4d[EXTRA = %4d] ",
                                         " STR %4d[EXTRA = %4d] ", " MGC %4d[EXTRA = %4d] ",
                                         " SPD %4d[EXTRA = %4d] ", " UNQ %4d[EXTRA = %4d]\n"};
    Battle_DebugPrintf(" PARAM     : ");
    // Each parameter is calculated twice, and the last argument selects the figure: 0 for the main
    // value, 1 for the one shown as EXTRA.
    for (int32 P = 0; P < 6; ++P)
        Battle_DebugPrintf(Lines[P], Battle_CallByName("UnitParam_CalcParam", -1, I, P, 0),
                           Battle_CallByName("UnitParam_CalcParam", -1, I, P, 1));
}
} // namespace

int32 DebugOstra_DumpUnitParamGrowth()
{
    ParamGrowthHeader();
    DebugConsole_ForEachPartyMember(
        [](int32 I, FUnitParamRow& R)
        {
            PrintCharacterName(I);
            Battle_DebugPrintf(" PARAM EXP : ");
            Battle_DebugPrintf("  HP %6d [%3d]  AP %6d [%3d]", R.km_hp_exp, int32(R.km_hp_level), R.km_ap_exp,
                               int32(R.km_ap_level));
            Battle_DebugPrintf(" STR %6d [%3d] MGC %6d [%3d] SPD %6d [%3d] UNQ %6d [%3d]\n", R.km_str_exp,
                               int32(R.km_str_level), R.km_mgc_exp, int32(R.km_mgc_level), R.km_spd_exp,
                               int32(R.km_spd_level), R.km_idn_exp, int32(R.km_idn_level));
            ParamLine(I);
            PrintCategoryExps(I, R, true);
            // The weapon row is looked up with the member's own index, and a missing row prints -1
            // for both exp and level.
            const auto* Main = BattleRecord_FindRow<FQuorPlanDatat_unit_equipment_weaponSt>(
                PLANDTID_t_unit_equipment_weapon, I);
            Battle_DebugPrintf("   EQ : ");
            Battle_DebugPrintf("MAIN : %6d[%3d]   SUB : %6d[%3d]\n", Main ? Main->km_eq_exp : -1,
                               Main ? int32(Main->km_eq_lv) : -1, -1, -1);
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpUnitParamGrowth, 0)

int32 DebugOstra_DumpUnitParamGrowth2()
{
    ParamGrowthHeader();
    // Prints only the calculated parameters, one line per member in party order and without names,
    // for a shorter list than DebugOstra_DumpUnitParamGrowth.
    DebugConsole_ForEachPartyMember([](int32 I, FUnitParamRow&) { ParamLine(I); });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DumpUnitParamGrowth2, 0)

int32 DebugOstra_ClassCheck(int32 Page)
{
    TArray<int32> Members;
    // The indexes are collected first because a page counts members, and their row indexes may
    // have gaps.
    DebugConsole_ForEachPartyMember([&](int32 I, FUnitParamRow&) { Members.push_back(I); });
    const int32 Count = int32(Members.size());
    // Page -1 means all members. With 120 members, page 2 covers positions 100 to 119, and page 3
    // is refused because 150 is not below 120. The product is taken in 64 bits so that a huge page
    // number cannot overflow and slip past the test. An empty party refuses page 0 but accepts -1,
    // which prints nothing.
    if (Page < -1 || (Page >= 0 && int64(Page) * ClassPageSize >= Count))
    {
        DebugConsole_Print(0, 8, "page oor\n");
        return -1;
    }
    const int32 First = Page == -1 ? 0 : Page * ClassPageSize;
    const int32 Last = Page == -1 ? Count : Min(Count, First + ClassPageSize);
    for (int32 M = First; M < Last; ++M)
    {
        const int32 I = Members[size_t(M)];
        FUnitParamRow& R = *BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, I);
        const int32 Own = R.km_class_id;
        const bool bSpecial = IsSpecialClass(Own);
        // Special classes are judged by number alone, and those below 264 are listed. Other
        // classes are listed when either the unit or the skill check answers 0, and the skill
        // check runs only if the unit check did not.
        const bool bListed =
            bSpecial ? Own < 264
                     : (Battle_CallByName("UnitGrowth_ClassChange_CheckUnitParam", 1, I, Own) == 0 ||
                        Battle_CallByName("UnitGrowth_ClassChange_CheckSkillParam", 1, I, Own, 0) == 0);
        if (!bListed)
            continue;
        const int32 S = R.km_str_base / 100, Mg = R.km_mgc_base / 100;
        // The recommendation is worked out from a starting class and not from the present one: 180
        // if magic is higher than strength and the member can use magic skills, otherwise 0.
        // Strength 12 against magic 15 can start at 180, while equal values start at 0. This
        // overwrites the member's real class for a moment.
        R.km_class_id = s_short(S < Mg && DebugOstra_IsMgcSkillUsable(I) == 1 ? 180 : 0);
        const int32 Recommend = FollowRankUp(I, R, false);
        if (bSpecial)
            Battle_DebugPrintf("REAL NI ");
        Battle_DebugPrintf("NG CLASS : unit[%3d] ", I);
        PrintCharacterName(I);
        Battle_DebugPrintf("str : %d, mgc : %d, sbias : %d, mbias : %d", S, Mg, 0, 0);
        PrintClassChange(Own, Recommend);
        // Puts the real class back after the trial walk. The skip above comes before the first
        // write, so no path leaves a trial class in the row; an early exit added in between would.
        R.km_class_id = s_short(Own);
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ClassCheck, 1)

int32 DebugOstra_ClassCheck2()
{
    DebugConsole_ForEachPartyMember(
        [](int32 I, FUnitParamRow& R)
        {
            const int32 Own = R.km_class_id;
            // Unlike DebugOstra_ClassCheck, the walk starts at the present class and stops before
            // a special one, so it shows how far the member could rank up now.
            const int32 Recommend = FollowRankUp(I, R, true);
            if (Recommend != Own)
            {
                Battle_DebugPrintf("CLASS CHANGE Enable: unit[%3d] ", I);
                PrintCharacterName(I);
                PrintClassChange(Own, Recommend);
            }
            // Stands outside the test so that the class is written back whether or not a change
            // was printed.
            R.km_class_id = s_short(Own);
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ClassCheck2, 0)

int32 DebugPavo_EnumratesUnitCharacters(int32 First, int32 Last)
{
    Battle_DebugPrintf("---DebugPavo_EnumratesUnitCharacters() --------------------\n");
    Battle_DebugPrintf("    : Start = %d\n", First);
    Battle_DebugPrintf("    : end   = %d\n", Last);
    const int32 Rows = DebugConsole_RowCount(PLANDTID_entry_monster_union);
    // The loop has no step of its own, because each pass decides how far to move. A negative start
    // is raised to 0, and Last is included.
    for (int32 Row = Max(First, 0); Row <= Last && Row < Rows;)
    {
        const FMonsterUnionRow* Head =
            BattleRecord_FindRow<FMonsterUnionRow>(PLANDTID_entry_monster_union, Row);
        const int32 Cnn = Head ? int32(Head->km_check_num) : 0;
        // The head row tells how many rows its group takes, which must be a positive multiple of
        // the union size. On anything else the search moves on by one row until it meets a valid
        // head. Refusing 0 also matters for the step at the end, which would otherwise stay on the
        // same row.
        if (Cnn <= 0 || Cnn % UNION_SLOT_COUNT != 0)
        {
            Battle_DebugPrintf("Invalid data detected.(%d)\n", Row);
            ++Row;
            continue;
        }
        Battle_DebugPrintf("    : EntryMonsterUnionId = %d, cnn = %d\n", Row, Cnn);
        for (int32 U = 0; U < Cnn / UNION_SLOT_COUNT; ++U)
        {
            Battle_DebugPrintf("        : Union : %d\n", U);
            for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            {
                // Rows lie union by union and slot by slot behind the head, so U and Slot together
                // run through exactly Cnn rows, the head being the first.
                const FMonsterUnionRow* M = BattleRecord_FindRow<FMonsterUnionRow>(
                    PLANDTID_entry_monster_union, Row + U * UNION_SLOT_COUNT + Slot);
                const auto* Mons = M ? BattleRecord_FindRow<FQuorPlanDataunit_battle_monsterSt>(
                                           PLANDTID_unit_battle_monster, M->km_mons_id)
                                     : nullptr;
                // A slot whose row or monster cannot be found is left out without a message, so a
                // union may show fewer lines than it has slots.
                if (Mons)
                    Battle_DebugPrintf("             : unit_characters_id = %d(RLevel = %d)\n",
                                       int32(Mons->km_chara_id), int32(M->km_lv_min));
            }
        }
        // Jumps past the whole group to the next head. Last is tested only at a head, so a group
        // that starts at or before Last is printed to its end even if it reaches beyond.
        Row += Cnn;
    }
    Battle_DebugPrintf("----------------------------------------------------------\n");
    return -1;
}
BATTLE_FUNCTION(DebugPavo_EnumratesUnitCharacters, 2)
