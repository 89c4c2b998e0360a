// Entry of unions: monster replacement, group entry with free-row checks,
// board placement on the 9-row group board and the 5-row formation board,
// empty slots and names, weapon model slots, party unions and summons.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionEntry.h"

#include "Development/Src/QuorGame/Battle/Unit/BattleUnitEntry.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleEntryTestSupport.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleUnitBuildFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using FPositionRow = FQuorPlanDataentry_positionSt;

// Checks how unions and their units are entered from the sheets: monster groups, single monster
// unions, event entries, party unions and summons. Group, JinCells and LeaveFree prepare the rows
// first, then an entry function is called and the union rows, unit rows and recorded builtin calls
// are compared with the expected values. Enemy unions use rows 8 to 15 and union N owns the units
// from N * 5, so the first enemy leader is unit 40. Rows taken by one entry stay taken, so loops
// that expect a fixed row free them first.
bool Reported(const FRecordingBuiltins& B, const std::string& Text)
{
    return EntryTest_Reported(B, Text);
}

// Board points: x = 1000 x rows + cell, y = interval + angle / 100, so a
// test can tell which board, cell, spacing and turn a position came from.
int32 BoardPoint(const BuiltinArgs& A)
{
    const int32 X = 1000 * A.Int(2) + A.Int(1);
    const int32 Y = A.Int(4) + A.Int(3) / 100;
    // One return value carries both coordinates, y in the upper 16 bits and x in the lower. Cell
    // 17 on 9 rows with interval 400 and angle 1800 gives x = 9017 and y = 418. The mask keeps x
    // from spilling into y.
    return (Y << 16) | (X & 0xFFFF);
}

class BattleUnionEntryTest : public FBattleUnitBuildTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the lines below use Sheets and Builtins.
        FBattleUnitBuildTest::SetUp();
        Sheets->Rows<FEntryRow>(PLANDTID_entry_monster_union, 20);
        Sheets->Rows<FPositionRow>(PLANDTID_entry_position, 4);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, 2);
        // Zero is a valid monster number, so an unused slot needs -1; a zeroed row would enter
        // monster 0.
        for (int32 R = 0; R < 20; ++R)
        {
            Entry(R).km_mons_id = -1;
            Entry(R).km_replace1_mons_id = -1;
            Entry(R).km_replace2_mons_id = -1;
        }
        for (int32 P = 0; P < 4; ++P)
            Sheets->Row<FPositionRow>(PLANDTID_entry_position, P).km_position = u_char(0x10 * P + P);
        Builtins->Answer(EBuiltin::_Prog_GetBoardPosition, BoardPoint);
        Monster(1).km_chara_id = 1;
        Monster(2).km_chara_id = 2;
        // Both monsters start without weapons; the weapon tests set these fields themselves.
        Monster(1).km_eq_main = -1;
        Monster(1).km_eq_sub = -1;
        Monster(2).km_eq_main = -1;
        Monster(2).km_eq_sub = -1;
        Character(1).km_name_id = 71;
        Character(1).km_name_type_id = 5;
    }
    // A group at Head of Unions unions, each with a leader (monster 1) and a
    // second unit (monster 2) in slot 1.
    void Group(int32 Head, int32 Unions)
    {
        // The group's size is held on its head row and counts entry rows, five to a union: two
        // unions give 10.
        Entry(Head).km_check_num = u_char(Unions * 5);
        Entry(Head).km_position_label_id = 0;
        Entry(Head).km_position_interval = 400;
        for (int32 K = 0; K < Unions; ++K)
        {
            // Each union starts five rows after the one before, and its first row holds the leader
            // as well as the union's own settings.
            FEntryRow& U = Entry(Head + 5 * K);
            U.km_jin_id = 0;
            U.km_jin_interval = 60;
            U.km_jin_interval_y = 50;
            U.km_name_id = u_short(10 + K);
            U.km_union_type = 5;
            U.km_option = 100;
            // Equal limits fix the level at 3 whatever the random draw gives.
            U.km_lv_min = U.km_lv_max = 3;
            U.km_mons_id = 1;
            Entry(Head + 5 * K + 1).km_mons_id = 2;
            Entry(Head + 5 * K + 1).km_lv_min = Entry(Head + 5 * K + 1).km_lv_max = 3;
        }
    }
    // Slot K of formation 0 lies in board cell Cells[K].
    void JinCells(int32 J, std::initializer_list<int32> Cells)
    {
        // Formation 0 begins at cell row 0, so the cells are written from there in slot order.
        Jin(J).km_formation_label_id = 0;
        int32 K = 0;
        for (int32 Cell : Cells)
            Sheets->Row<FJinCellRow>(PLANDTID_battle_jin_formation, K++).km_position = u_char(Cell);
    }
    // Marks all but Free enemy rows as taken.
    void LeaveFree(int32 Free)
    {
        // Rows are taken from 8 upwards, so the free ones are the last: with Free = 3, rows 8 to
        // 12 are taken and 13 to 15 stay open. It does not reopen rows that are already taken.
        for (int32 N = 8; N < 16 - Free; ++N)
            Sheets->Union(N).km_is_enable = 1;
    }
};

TEST_F(BattleUnionEntryTest, ReplacementFollowsThePartyLevel)
{
    struct FCase
    {
        int32 Value1, Mons1, Value2, Mons2, Level, Expected;
    };
    // A threshold counts as reached when the level equals it: level 10 reaches 10, level 9 does
    // not and falls back to the first replacement. The result is the number of the replacement, 1
    // or 2, or 0 for the original monster.
    const FCase Cases[] = {
        {5, 7, 10, 8, 10, 2},  // both reached: the second
        {5, 7, 10, -1, 10, 1}, // second has no monster: the first
        {5, -1, 10, -1, 10, 0}, {5, 7, 10, 8, 9, 1},
        {5, 7, 10, 8, 4, 0},    {0, 7, 0, 8, 99, 0}, // 0 never applies
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Value1 << "/" << C.Value2 << " at " << C.Level);
        // All four fields are written in each case, because the cases share entry row 3.
        Entry(3).km_replace1_value = u_char(C.Value1);
        Entry(3).km_replace1_mons_id = s_short(C.Mons1);
        Entry(3).km_replace2_value = u_char(C.Value2);
        Entry(3).km_replace2_mons_id = s_short(C.Mons2);
        EXPECT_EQ(EntryMonsterUnion_GetMonsterReplaceID(3, C.Level), C.Expected);
    }
}

TEST_F(BattleUnionEntryTest, GroupNeedsOneFreeRowBesidesItsUnions)
{
    // The two groups overlap. The second call rewrites rows 5 and 6 but sets km_check_num on row 0
    // alone, so the group at 5 still counts three unions.
    Group(5, 3);
    Group(0, 2);
    LeaveFree(3);
    // Three unions would fill the three free rows exactly and are refused before any is created.
    // Two unions leave row 15 open, so they enter at 13 and 14 and the call returns their number.
    EXPECT_EQ(EntryMonsterUnion_EntryAllUnion(5, 1, 0, 0, 0, 4), -1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_NotifyCreateUnion), 0);
    EXPECT_EQ(EntryMonsterUnion_EntryAllUnion(0, 1, 0, 0, 0, 4), 2);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_NotifyCreateUnion), 2);
    EXPECT_EQ(Sheets->Union(13).km_is_enable, 1);
    EXPECT_EQ(Sheets->Union(14).km_is_enable, 1);
    EXPECT_EQ(Sheets->Union(15).km_is_enable, 0);
}

TEST_F(BattleUnionEntryTest, BadGroupHeadEntersTheFirstGroup)
{
    Group(0, 1);
    Group(10, 2);
    // Row 12 is not the head of a group. The result 1 is the size of the group at row 0; the group
    // at 10 would have given 2.
    EXPECT_EQ(EntryMonsterUnion_EntryAllUnion(12, 1, 0, 0, 0, 0), 1);
    EXPECT_EQ(Sheets->Union(8).km_entry_monster_union_id, 0);
}

TEST_F(BattleUnionEntryTest, UnionsAndUnitsArePlacedOnTheirBoards)
{
    Group(0, 2);
    // Slot and cell numbers agree here, so slot 1 should show up as cell 1 in the unit's position.
    JinCells(0, {0x00, 0x01, 0x02, 0x03, 0x04});
    Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_turn = 6;
    ASSERT_EQ(EntryMonsterUnion_EntryAllUnion(0, 1, 10000, 20000, 1800, 4), 2);
    // Union k stands at entry_position k on the 9-row board, spaced 400.
    for (int32 K = 0; K < 2; ++K)
    {
        SCOPED_TRACE(K);
        const FUnionBattleRow& N = Sheets->Union(8 + K);
        // Base, board and cell add up: 19000 for the first union in cell 0x00 and 19017 for the
        // second in cell 0x11. In y, 20000 + 400 for the interval + 18 for the angle 1800 gives
        // 20418.
        EXPECT_EQ(N.km_pos_x, 10000 + 9000 + 0x11 * K);
        EXPECT_EQ(N.km_pos_y, 20000 + 400 + 18);
        EXPECT_EQ(N.km_fpp_gid, 5);
        // The box is five times the formation's spacing: 60 * 5 = 300 wide and 50 * 5 = 250 high.
        EXPECT_EQ(N.km_fpp_bw, 300);
        EXPECT_EQ(N.km_fpp_bh, 250);
        EXPECT_EQ(N.km_sort_id, K);
        EXPECT_EQ(N.km_entry_turn_no, 6);
        EXPECT_EQ(N.km_map_symbol_id, 4);
        EXPECT_EQ(N.km_radius, 500);
    }
    // The leader of union 8 on the 5-row board: turned world offset, unturned local one.
    const FUnitBattleRow& Leader = Unit(40);
    // The unit's offset is added to its union's position: 19000 + 5000 = 24000, and 20418 + 60 +
    // 18 = 20496. The local position below lacks the 18, since it is taken without the turn.
    EXPECT_EQ(Leader.km_pos_x, 10000 + 9000 + 5000);
    EXPECT_EQ(Leader.km_pos_y, 20000 + 418 + 60 + 18);
    EXPECT_EQ(Leader.km_pos_jin_x, 5000);
    EXPECT_EQ(Leader.km_pos_jin_y, 60);
    EXPECT_EQ(Unit(41).km_pos_jin_x, 5001);
    // Counts unions, not units: two unions with two units each were entered.
    EXPECT_EQ(
        Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_monster_entry_count,
        2);
}

TEST_F(BattleUnionEntryTest, EmptySlotsNamesAndMissingLeader)
{
    Group(0, 1);
    // Differs from the leader's type 5, so a union that took its name type from the second unit
    // would be noticed.
    Character(2).km_name_type_id = 9;
    struct FCase
    {
        const char* Name;
        int32 LeaderMonster;
        int32 UnionType;
        int32 NameId;
        int32 ExpectedName;
        int32 ExpectedNameType;
        bool bLeaderReport;
    };
    // A name number holds the word table in its upper 16 bits and the row in the lower. With
    // 0x8000 the union takes its leader's character name, row 71, instead of a union name. The
    // lone union of type 3 gets name type 1 although its leader has 5. The -1 in the name type
    // column means that it is not checked.
    const FCase Cases[] = {
        {"named union", 1, 5, 10, (PLANDTID_word_battle_union << 16) | 10, 5, false},
        {"leader's name", 1, 5, 0x8000, (PLANDTID_word_character << 16) | 71, 5, false},
        {"lone union of type 3", 1, 3, 10, (PLANDTID_word_battle_union << 16) | 10, 1, false},
        {"missing leader", -1, 5, 10, (PLANDTID_word_battle_union << 16) | 10, -1, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Builtins->Clear();
        // Frees the enemy rows, so that each case enters at union 8 again.
        for (int32 N = 8; N < 16; ++N)
            Sheets->Union(N).km_is_enable = 0;
        Entry(0).km_mons_id = s_short(C.LeaderMonster);
        Entry(0).km_union_type = s_short(C.UnionType);
        Entry(0).km_name_id = u_short(C.NameId);
        // The lone-union case keeps only the leader.
        Entry(1).km_mons_id = s_short(C.UnionType == 3 ? -1 : 2);
        ASSERT_EQ(EntryMonsterUnion_EntryUnion(0, 1, 0, 0, 0, 0, 0, 0), 8);
        const FUnionBattleRow& N = Sheets->Union(8);
        EXPECT_EQ(N.km_name_id, C.ExpectedName);
        if (C.ExpectedNameType >= 0)
        {
            EXPECT_EQ(N.km_name_type_id, C.ExpectedNameType);
        }
        // A missing leader leaves slot 0 empty and is reported, but the second unit still enters
        // as 41 and does not move up.
        EXPECT_EQ(N.km_unit_id0, C.LeaderMonster < 0 ? -1 : 40);
        EXPECT_EQ(N.km_unit_id1, C.UnionType == 3 ? -1 : 41);
        EXPECT_EQ(N.km_unit_id2, -1);
        EXPECT_EQ(Reported(*Builtins, "Invalid Leader Found!(LeaderUnit is not exist) (SLabel = %d)"),
                  C.bLeaderReport);
    }
}

// The main weapon's two models take slots 0 and 1, the sub weapon's slots 2
// and 3, as on the party and summon paths.
TEST_F(BattleUnionEntryTest, MonsterWeaponModelSlots)
{
    Group(0, 1);
    Equipment(1).km_model_row = 11;
    Equipment(1).km_model_row_2 = 12;
    Equipment(2).km_model_row = 21;
    Equipment(2).km_model_row_2 = 22;
    struct FCase
    {
        int32 Main, Sub;
        std::vector<int32> Models;
    };
    // A weapon that is missing leaves its own two slots at -1; the sub weapon's models stay in
    // slots 2 and 3 even without a main weapon.
    const FCase Cases[] = {
        {1, 2, {11, 12, 21, 22}},
        {1, -1, {11, 12, -1, -1}},
        {-1, 2, {-1, -1, 21, 22}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Main << "/" << C.Sub);
        Builtins->Clear();
        Monster(1).km_eq_main = s_short(C.Main);
        Monster(1).km_eq_sub = s_short(C.Sub);
        // The 2 is counted within the enemy side: union 8 + 2 = 10, whose slot 0 is unit 50. The
        // final 1 reappears as the unit's km_create_type.
        EXPECT_EQ(EntryMonsterUnion_EntryUnit(0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1), 0);
        const auto Calls = Builtins->CallsOf(EBuiltin::_Prog_PreLoadUnitCharacter);
        ASSERT_EQ(Calls.size(), 1u);
        EXPECT_EQ(Calls[0].Args,
                  (std::vector<int32>{1, C.Models[0], C.Models[1], C.Models[2], C.Models[3], 50}));
        EXPECT_EQ(Unit(50).km_create_type, 1);
    }
}

TEST_F(BattleUnionEntryTest, LevelsAreRolledAndForcedIntoRange)
{
    Group(0, 1);
    struct FCase
    {
        int32 Min, Max, Draw, Level;
    };
    // The draw is added to the minimum: 3 + 2 = 5 and 250 + 5 = 255. A sum of 0 is raised to 1.
    const FCase Cases[] = {{3, 7, 2, 5}, {0, 0, 0, 1}, {250, 255, 5, 255}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Draw);
        Builtins->Clear();
        Entry(0).km_lv_min = u_char(C.Min);
        Entry(0).km_lv_max = u_char(C.Max);
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Draw});
        EntryMonsterUnion_EntryUnit(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        const auto Draws = Builtins->CallsOf(EBuiltin::_Prog_GetRandom);
        // The level is the first draw of the entry; later ones are not looked at. The range handed
        // over is maximum - minimum + 1, so 3 to 7 asks for 5.
        ASSERT_FALSE(Draws.empty());
        EXPECT_EQ(Draws[0].Args[0], C.Max - C.Min + 1);
        EXPECT_EQ(Unit(40).km_btl_lv, C.Level);
    }
}

TEST_F(BattleUnionEntryTest, EventEntryTakesOneUnionGroups)
{
    Group(0, 1);
    Group(5, 2);
    // Unlike the group entry, which returns how many unions came in, this one returns the union's
    // number, or -1 when no row is free.
    EXPECT_EQ(EntryMonsterUnion_EntryUnion_for_Event(0, 0, 0, 0), 8);
    EXPECT_EQ(Unit(40).km_create_type, 2);
    // A larger group is reported; its first union still enters.
    EXPECT_EQ(EntryMonsterUnion_EntryUnion_for_Event(5, 0, 0, 0), 9);
    EXPECT_TRUE(Reported(*Builtins, "too many union entry detected.\n"));
    // Marks every enemy row as taken, so the failure comes from the lack of a row and not from the
    // group.
    LeaveFree(0);
    EXPECT_EQ(EntryMonsterUnion_EntryUnion_for_Event(0, 0, 0, 0), -1);
    EXPECT_TRUE(Reported(*Builtins, "too many union already entried."));
}

TEST_F(BattleUnionEntryTest, GroupCountsReportBadRows)
{
    struct FCase
    {
        int32 Head, CheckNum, Count;
        const char* Report;
    };
    // The count is km_check_num / 5 rounded down, so 12 gives 2 and 3 gives 0, both with a report
    // because they are no multiple of five. Row 6 cannot start a union; it is reported, yet its 5
    // rows still count as one.
    const FCase Cases[] = {
        {5, 10, 2, nullptr},
        {5, 3, 0, "Invalid check_num detected(%d)"},
        {5, 12, 2, "Invalud check_num detecetd(%d)"},
        {6, 5, 1, "Invalid SLabel_sENTRY_MONS detected.(%d)"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.CheckNum);
        Builtins->Clear();
        Entry(C.Head).km_check_num = u_char(C.CheckNum);
        EXPECT_EQ(EntryMonsterUnion_GetUnionCount(C.Head), C.Count);
        if (!C.Report)
        {
            EXPECT_TRUE(Builtins->FailedAsserts().empty());
        }
        else
            EXPECT_TRUE(Reported(*Builtins, C.Report));
    }
    // An invalid position number is reported and gives the packed value 0, which reads as x = 0
    // and y = 0.
    EXPECT_EQ(Script_BattleEntryPosition_GetPositionXY(0, 10, 100, 0), 0);
    EXPECT_TRUE(Reported(*Builtins, "Invalid Position ID (%d)\n"));
}

TEST_F(BattleUnionEntryTest, PartyUnionCapsItsValues)
{
    FUnionParamRow& P = Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, 1);
    // Slots 0 and 2 are filled with a gap between them, which shows whether units keep their slot
    // or close up.
    P.km_charcter_id0 = 2;
    P.km_charcter_id1 = -1;
    P.km_charcter_id2 = 3;
    P.km_charcter_id3 = -1;
    P.km_charcter_id4 = -1;
    P.km_hp_now = 12000;
    P.km_ap_now = 1500;
    P.km_ap_charge_now = 1200;
    P.km_tension_now = 400;
    JinCells(0, {0x00, 0x01, 0x02, 0x03, 0x04});
    // The first argument is the union and the second the parameter row, so union 3 is built from
    // row 1 with units from 15 onwards.
    BattleUnionPlayer_SetupParam(3, 1, 0, 77, 1, 100, 200, 0, 0, 750, 750, 0);
    const FUnionBattleRow& N = Sheets->Union(3);
    EXPECT_EQ(N.km_is_enable, 1);
    EXPECT_EQ(N.km_unit_id0, 15);
    EXPECT_EQ(N.km_unit_id1, -1);
    EXPECT_EQ(N.km_unit_id2, 17);
    EXPECT_EQ(N.km_hp_max, 9999);
    EXPECT_EQ(N.km_hp_now, 9999);
    EXPECT_EQ(N.km_ap_max, 999);
    EXPECT_EQ(N.km_ap_charge, 999);
    // This is the charge of 1200 before the cut: km_ap_charge is limited to 999, km_ap_now is not.
    EXPECT_EQ(N.km_ap_now, 1200);
    EXPECT_EQ(N.km_tension_menu, 400);
    EXPECT_EQ(N.km_sort_id, 3);
    EXPECT_EQ(N.km_fpp_bw, 750);
    EXPECT_EQ(Unit(15).km_id_pc, 2);
    EXPECT_EQ(Unit(17).km_id_pc, 3);
    EXPECT_EQ(Unit(17).km_pos_jin_x, 5002);
    // The box height of 750 spread over five rows gives a spacing of 150; the x value shows that
    // slot 2 used cell 2.
    EXPECT_EQ(Unit(17).km_pos_jin_y, 150);
    EXPECT_EQ(Unit(16).km_is_entry, 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_NotifyCreateUnion), 1);
}

TEST_F(BattleUnionEntryTest, MonsterUnionSumsItsUnits)
{
    Sheets->EnterUnit(45, -1, 1);
    Sheets->EnterUnit(46, -1, 2);
    Unit(45).km_hp_max = 8000;
    Unit(46).km_hp_max = 7000;
    Unit(45).km_hp_now = 8000;
    Unit(46).km_hp_now = 100;
    Unit(45).km_str = 200;
    Unit(46).km_str = 100;
    Unit(45).km_tension = 200;
    Unit(46).km_tension = 100;
    Unit(45).km_ap_charge = 3;
    Unit(46).km_ap_charge = 4;
    // The leading 1 is the union's number within the enemy side, so row 9 is filled from units 45
    // and 46, which have to be entered beforehand.
    BattleUnionMonster_SetupParam(1, 5, 1, 2, 0, 0, 0, 0, 3, 0, 7, 4, 300, 250);
    const FUnionBattleRow& N = Sheets->Union(9);
    EXPECT_EQ(N.km_hp_max, 15000); // no cap on the monsters' side
    EXPECT_EQ(N.km_hp_now, 8100);
    // 200 + 100 = 300 is cut to 255. Tension adds up to the same 300 below and is kept whole.
    EXPECT_EQ(N.km_str, 255);
    EXPECT_EQ(N.km_tension, 300);
    EXPECT_EQ(N.km_ap_now, 7);
    // The tension moves to the union: once summed, the unit's own value is set to 0.
    EXPECT_EQ(Unit(45).km_tension, 0);
    EXPECT_EQ(N.km_unit_id0, 45);
    EXPECT_EQ(N.km_unit_id2, -1);
    EXPECT_EQ(N.km_sort_id, 7);
}

TEST_F(BattleUnionEntryTest, SummonActionsChooseTheCreature)
{
    // The sheets have to reach the creature's row: monster row 1496 for an enemy caster and unit
    // parameter row 402 for a party caster.
    Sheets->Rows<FUnitMonsterRow>(PLANDTID_unit_battle_monster, 1913);
    Sheets->Rows<FUnitParamRow>(PLANDTID_t_unit_param, 404);
    Sheets->Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 2);
    Monster(1496).km_chara_id = 3;
    Monster(1496).km_eq_main = 1;
    Monster(1496).km_eq_sub = -1;
    Equipment(1).km_model_row = 11;
    Equipment(1).km_model_row_2 = 12;
    Character(3).km_lockup_max = 2;
    Sheets->Row<FUnitParamRow>(PLANDTID_t_unit_param, 402).km_chara_pc_id = 2;
    struct FCase
    {
        int32 Caster;
        int32 Action;
        int32 Result;
        std::vector<int32> Preload;
    };
    // The result packs the union into the upper 16 bits and its first unit into the lower, so an
    // enemy caster gives union 8 with unit 40. The same action chooses another creature for a
    // caster of the party, and an unknown action gives -1.
    const FCase Cases[] = {
        {45, 2600, 40 | (8 << 16), {3, 11, -1, 12, -1, 40}},
        {3, 2600, 0 | (0 << 16), {2}},
        {3, 77, -1, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Caster << " " << C.Action);
        Builtins->Clear();
        auto& Line = Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 1);
        Line.km_caster_unit = C.Caster;
        Line.km_action = C.Action;
        // Frees the rows of both sides, so a summon takes the first row of its side in each case.
        for (int32 N = 0; N < 16; ++N)
            Sheets->Union(N).km_is_enable = 0;
        EXPECT_EQ(Script_CreateBattleUnionSummon(1, 0, 0, 0, 0), C.Result);
        const auto Calls = Builtins->CallsOf(EBuiltin::_Prog_PreLoadUnitCharacter);
        if (C.Preload.empty())
        {
            EXPECT_TRUE(Calls.empty());
            EXPECT_TRUE(Reported(*Builtins, "Invalid summon call action detected.(ActionIdx = %d)\n"));
            // A result of -1 holds no union or unit number, so the row checks below cannot be used
            // for it.
            continue;
        }
        ASSERT_EQ(Calls.size(), 1u);
        // Compares just the leading arguments listed in the case; the party case names the
        // character alone.
        EXPECT_EQ(std::vector<int32>(Calls[0].Args.begin(), Calls[0].Args.begin() + int32(C.Preload.size())),
                  C.Preload);
        const FUnionBattleRow& N = Sheets->Union(C.Result >> 16);
        // Units below 40 belong to unions 0 to 7, the party's side. That side decides the union
        // type, and the lock-up limit of 2 comes from the enemy creature's character row.
        EXPECT_EQ(N.km_union_type, C.Caster < 40 ? 2 : 4);
        EXPECT_EQ(N.km_lockup_max, C.Caster < 40 ? 1 : 2);
        EXPECT_EQ(N.km_name_type_id, 1);
        EXPECT_EQ(Unit(C.Result & 0xFFFF).km_is_entry_model, 2);
    }
}
} // namespace
