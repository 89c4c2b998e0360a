/*
 * Feeds small hand-made sheets and unit records with known faults to the battle data checks, then
 * compares the warnings, failed assertions and return values. The helpers write single fields into
 * sheets that must already have been laid out with Rows. Messages are compared as unexpanded
 * format strings, so FailedValues supplies the reported number where a test must know which row
 * was at fault. A test that compares messages case by case clears the recorder in between, as
 * calls would otherwise pile up.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugDataChecks.h"

#include "BattleDebugFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <string>
#include <vector>

namespace
{
using FJinRow = FQuorPlanDatabattle_jin_dataSt;
using FStrings = std::vector<std::string>;

class DebugDataChecks : public FBattleDebugTest
{
protected:
    // A formation row: its level (byte 5) and its thirteen requirements.
    void Jin(int32 Row, int32 Level, std::initializer_list<int32> Needs)
    {
        auto& R = *reinterpret_cast<FJinRow*>(Set->Sheets[PLANDTID_battle_jin_data].GetRow(Row));
        R.km_jin_lv = u_char(Level);
        // Needs must not be longer than km_need_hero_point. Entries that a shorter list does not
        // reach keep their old values.
        int32 I = 0;
        for (int32 N : Needs)
            R.km_need_hero_point[I++] = u_char(N);
    }
    // Reward K (1-4) of an event_reward row.
    void Reward(int32 Row, int32 K, int32 Key, int32 Level, int32 Count)
    {
        // The four rewards lie 8 bytes apart, starting at byte 4: K = 3 has its key at byte 20,
        // its level at 24 and its count at 25.
        Poke<int32>(PLANDTID_event_reward, Row, 4 + 8 * (K - 1), Key);
        Poke<int8>(PLANDTID_event_reward, Row, 8 + 8 * (K - 1), int8(Level));
        Poke<uint8>(PLANDTID_event_reward, Row, 9 + 8 * (K - 1), uint8(Count));
    }
    // Prices have the same spacing as rewards but no level, so the count sits where a reward has
    // its level: K = 2 has its key at byte 12 and its count at 16.
    void Price(int32 Row, int32 K, int32 Key, int32 Count)
    {
        Poke<int32>(PLANDTID_event_price, Row, 4 + 8 * (K - 1), Key);
        Poke<uint8>(PLANDTID_event_price, Row, 8 + 8 * (K - 1), uint8(Count));
    }
    // One event_reward and one event_price row with every reward empty, and
    // two pieces of equipment: row 0 of a levelled category, row 1 of a type-4 one.
    void EventSheets()
    {
        Rows(PLANDTID_event_reward, 40, 1, false);
        Rows(PLANDTID_event_price, 40, 1, false);
        for (int32 K = 1; K <= 4; ++K)
        {
            // A key of -1 means empty. A case that fills one reward or price then has nothing to
            // report from the other three.
            Reward(0, K, -1, 0, 0);
            Price(0, K, -1, 0);
        }
        Rows(PLANDTID_equipment_data, 40, 2, false);
        Rows(PLANDTID_equipment_category_size, 8, 2, false);
        // Equipment names its category in the int16 at byte 36, and the category holds its type in
        // the int16 at byte 4. Equipment row 0 thus ends up with type 2 and row 1 with type 4.
        Poke<int16>(PLANDTID_equipment_data, 0, 36, 0);
        Poke<int16>(PLANDTID_equipment_data, 1, 36, 1);
        Poke<int16>(PLANDTID_equipment_category_size, 0, 4, 2);
        Poke<int16>(PLANDTID_equipment_category_size, 1, 4, 4);
    }
    // First value of every failed call of Id (condition 0), in call order.
    std::vector<int32> FailedValues(EBuiltin Id) const
    {
        std::vector<int32> Out;
        // A recorded call has its condition in Args[0] and its first printed value in Args[2]. The
        // size test skips messages without a value, which have no Args[2] to read.
        for (const FBuiltinCall& C : Builtins.CallsOf(Id))
            if (C.Args.size() > 2 && C.Args[0] == 0)
                Out.push_back(C.Args[2]);
        return Out;
    }
    FRecordingBuiltins Builtins;
};

// Each row of the table breaks one rule of a formation row that follows a
// row of all zeros at the same level, and expects exactly its warning.
TEST_F(DebugDataChecks, FormationRowWithOneFaultGivesItsWarning)
{
    struct FCase
    {
        std::initializer_list<int32> Needs;
        FStrings Warnings;
    };
    // Several limits work on sums. Entries 3 and 4 with 3 + 3 reach 6 and are reported, as are
    // entries 5 to 7 with 2 + 2 + 2. Entries 6 and 7 with 2 + 2 pass alone, but not once entry 4
    // adds another 2. A 6 in entry 0 breaks its own limit and that of the first three entries
    // together, hence two warnings. The all-zero row is reported because it equals row 0.
    const FCase Cases[] = {
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"All same data detected.(index = %d)\n"}},
        {{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"Invalid unique count detected.(index = %d)\n",
          "Invalid unique + leader + thedrostkin count detected.(index = %d)\n"}},
        // The three counts together reach 6 although each is below it.
        {{1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"Invalid unique + leader + thedrostkin count detected.(index = %d)\n"}},
        {{0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0}, {"Invalid sex amount detected.(index = %d)\n"}},
        {{0, 0, 0, 0, 2, 0, 2, 2, 0, 0, 0, 0, 0}, {"Invalid breed conbine detected.(index = %d)\n"}},
        {{0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0}, {}},
        {{0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0}, {"Invalid breed amount detected.(%d)\n"}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {"Invalid recover(param) count detected.(indx = %d)\n"}},
    };
    for (const FCase& C : Cases)
    {
        Rows(PLANDTID_battle_jin_data, int32(sizeof(FJinRow)), 2, false);
        Jin(0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        Jin(1, 1, C.Needs);
        Builtins.Calls.clear();
        // The return value is the number of rows walked, not of faults, so it is 2 for every case.
        EXPECT_EQ(DebugBattle_CheckJinParam(), 2);
        EXPECT_EQ(Builtins.Warnings(), C.Warnings) << C.Needs.begin()[0] << "," << C.Needs.begin()[2];
    }
}

TEST_F(DebugDataChecks, FormationRequirementsMayOnlyFallWhereANewGroupStarts)
{
    Rows(PLANDTID_battle_jin_data, int32(sizeof(FJinRow)), 3, false);
    // From row 0 to row 1 the first need falls from 2 to 1 while the second rises from 2 to 3, so
    // just one field is at fault. Row 2 drops to zeros without a warning because its level goes
    // back from 2 to 1.
    Jin(0, 1, {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Jin(1, 2, {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Jin(2, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(DebugBattle_CheckJinParam(), 3);
    // Row 1 lowers need_hero01 within its group; row 2 starts a new group.
    EXPECT_EQ(Builtins.Warnings(), (FStrings{"Invalid need_hero01 detected.(index = %d)\n"}));
    EXPECT_EQ(FailedValues(EBuiltin::_Prog_Warning), (std::vector<int32>{1}));
}

TEST_F(DebugDataChecks, EventRewardFaultsAreAssertedOrCounted)
{
    struct FCase
    {
        const char* Name;
        int32 Key, Level, Count;
        FStrings Asserts;
        int32 Counted;
    };
    // The upper bits of a key name the sheet and the low 16 bits the row, so 0x7F0000 and 0x7F0001
    // are the two pieces from EventSheets. Level 10 is a fault for the first, of type 2, but not
    // for the second, of type 4. The empty reward is passed over in spite of its level of 50.
    const FCase Cases[] = {
        {"empty reward", -1, 50, 0, {}, 0},
        {"key item", 0x880001, 0, 1, {}, 0},
        {"no count",
         0x890001,
         0,
         0,
         {"Event Reward Num%d Error(DataLine = %d)\n Please contact Hadlow.\n"},
         0},
        {"equipment level",
         0x7F0000,
         10,
         1,
         {"Event Reward eqlv%d Error(DataLine = %d)\n Please contact Hadlow.\n"},
         1},
        {"type-4 equipment", 0x7F0001, 10, 1, {}, 0},
        {"monster item", 0x8B0001, 0, 1, {"Invalid item%d found.(DataLine = %d)"}, 1},
    };
    for (const FCase& C : Cases)
    {
        EventSheets();
        // The third reward is used, so the check has to go on past two empty ones to find the
        // fault.
        Reward(0, 3, C.Key, C.Level, C.Count);
        Builtins.Calls.clear();
        // Argument 0 asserts on a fault and returns 0, while argument 1 returns the number of
        // faults and asserts nothing. A missing count is the exception: it is asserted but not
        // counted.
        EXPECT_EQ(DebugDataCheck_EventReward(0), 0) << C.Name;
        EXPECT_EQ(Builtins.FailedAsserts(), C.Asserts) << C.Name;
        Builtins.Calls.clear();
        EXPECT_EQ(DebugDataCheck_EventReward(1), C.Counted) << C.Name;
        EXPECT_TRUE(Builtins.FailedAsserts().empty()) << C.Name;
    }
}

TEST_F(DebugDataChecks, EventPriceCountZeroFailsOnlyWhenAsserting)
{
    struct FCase
    {
        int32 Key, Count;
        size_t Asserts;
        int32 Counted;
    };
    // Counts of 1 and 100 pass and 101 fails both ways, so 100 is the last valid one. Key 0x7F0000
    // fails although its count of 5 is in range, so the fault is the kind of key. With key -1 the
    // count of 0 is not looked at.
    const FCase Cases[] = {{0x8A0001, 1, 0, 0},   {0x8A0001, 100, 0, 0}, {0x8A0001, 0, 1, 0},
                           {0x8A0001, 101, 1, 1}, {0x7F0000, 5, 1, 1},   {-1, 0, 0, 0}};
    for (const FCase& C : Cases)
    {
        EventSheets();
        Price(0, 2, C.Key, C.Count);
        Builtins.Calls.clear();
        DebugDataCheck_EventPrice(0);
        // Read before the counting call below, so the number covers the asserting call alone.
        EXPECT_EQ(Builtins.FailedAsserts().size(), C.Asserts) << C.Key << " x" << C.Count;
        EXPECT_EQ(DebugDataCheck_EventPrice(1), C.Counted) << C.Key << " x" << C.Count;
    }
}

// Starts from a consistent party item table, so that a case has to change just one slot to break
// it.
class PartyItemLabel : public DebugDataChecks
{
protected:
    void SetUp() override
    {
        DebugDataChecks::SetUp();
        // One row in each of the four item sheets and one party slot for each.
        const int32 Sheets[4] = {PLANDTID_item_dougu, PLANDTID_item_mons, PLANDTID_item_material,
                                 PLANDTID_item_daiji};
        Rows(PLANDTID_t_party_item, int32(sizeof(FQuorPlanDatat_party_itemSt)), 4);
        for (int32 I = 0; I < 4; ++I)
        {
            Rows(Sheets[I], 8, 1, false);
            // Key of row 0 in that slot's sheet: the sheet id in the upper bits and the row, here
            // 0, in the low 16.
            Slot(I).km_globalkey = Sheets[I] << 16;
        }
    }
    FQuorPlanDatat_party_itemSt& Slot(int32 Row)
    {
        return *reinterpret_cast<FQuorPlanDatat_party_itemSt*>(
            Set->Sheets[PLANDTID_t_party_item].GetRow(Row));
    }
};

TEST_F(PartyItemLabel, ConsistentTablePasses)
{
    EXPECT_EQ(Debug_Check_PartyItemLabel(), 0);
    EXPECT_TRUE(Builtins.Warnings().empty());
}

TEST_F(PartyItemLabel, FirstBadSlotIsNamedAndStops)
{
    struct FCase
    {
        int32 Slot, Key;
        FStrings Warnings;
    };
    // The first three keys are invalid for different reasons: a row past the end of a one-row
    // sheet, a sheet that is not one of the four item sheets, and the empty key.
    const FCase Cases[] = {
        {2, (PLANDTID_item_material << 16) + 1, {"Invalid Globalkey in t_party_item slot %d"}},
        {1, 0x7F0000, {"Invalid Globalkey in t_party_item slot %d"}},
        {0, -1, {"Invalid Globalkey in t_party_item slot %d"}},
        // Two key items: both name rows that exist, but the tools have no slot.
        {0, PLANDTID_item_daiji << 16, {"item_dougu is lacking in t_party_item"}},
    };
    for (const FCase& C : Cases)
    {
        // Builds the table afresh. Without this the last case would still contain the bad keys
        // that earlier cases left in slots 1 and 2.
        SetUp();
        Builtins.Calls.clear();
        Slot(C.Slot).km_globalkey = C.Key;
        EXPECT_EQ(Debug_Check_PartyItemLabel(), 1) << C.Key;
        EXPECT_EQ(Builtins.Warnings(), C.Warnings) << C.Key;
        // Only this message carries a slot number; the one about a lacking sheet has no value to
        // compare.
        if (C.Warnings[0].starts_with("Invalid"))
        {
            EXPECT_EQ(FailedValues(EBuiltin::_Prog_Warning), (std::vector<int32>{C.Slot}));
        }
    }
}

TEST_F(DebugDataChecks, MonsterUnionHeadRows)
{
    Rows(PLANDTID_entry_monster_union, 24, 15, false);
    Poke<uint8>(PLANDTID_entry_monster_union, 5, 2, 4);
    Poke<uint8>(PLANDTID_entry_monster_union, 10, 2, 10);
    // Rows 0 and 10 get the same value at byte 20 and row 5 keeps another, which is the single
    // fault the interval check finds. Rows that are not multiples of 5 are not counted, though
    // they differ as well.
    Poke<int16>(PLANDTID_entry_monster_union, 0, 20, 300);
    Poke<int16>(PLANDTID_entry_monster_union, 10, 20, 300);
    struct FCase
    {
        int32 Row, Invalid;
    };
    // Row 10 is valid with a count of 10. Row 5 fails with a count of 4, row 7 is not a multiple
    // of 5, and row 0 has no count.
    for (const FCase C : {FCase{5, 1}, FCase{10, 0}, FCase{7, 1}, FCase{0, 1}})
        EXPECT_EQ(DebugBattle_EmuCheckIsInvalidLabel(C.Row), C.Invalid) << C.Row;
    EXPECT_EQ(DebugBattle_Check_EMUInterval(), 1) << "row 5 only";
}

// A head row with a count of 0 is reported and the walk still ends.
TEST_F(DebugDataChecks, MonsterUnionWalkReportsBadCountsAndEnds)
{
    Rows(PLANDTID_entry_monster_union, 24, 12, false);
    Poke<uint8>(PLANDTID_entry_monster_union, 0, 2, 5);
    Poke<uint8>(PLANDTID_entry_monster_union, 5, 2, 3);
    // The walk advances by the count it reads: 5 leads from row 0 to row 5, and 3 from there to
    // row 8. Where the count is 0 it moves on by one row, since adding 0 would keep it on row 8
    // for ever.
    EXPECT_EQ(Debug_EMUData(), -1);
    // Row 5 holds 3 (not a multiple of 5); rows 8-11 hold 0.
    EXPECT_EQ(FailedValues(EBuiltin::_Prog_Assert), (std::vector<int32>{5, 8, 9, 10, 11}));
}

TEST_F(DebugDataChecks, ExtraPositionBlockWithWrongSlotIdIsNamed)
{
    constexpr int32 Sheet = PLANDTID_entry_extra_battle_position;
    Rows(Sheet, 8, 11, false);
    // A block of eight has to carry the ids -10 down to -17 at byte 4. Row 6 would hold -16 and is
    // given -1 instead. The block of three that starts at row 8 has none of these ids and is not
    // reported.
    Poke<uint8>(Sheet, 0, 2, 8);
    for (int32 I = 0; I < 8; ++I)
        Poke<int16>(Sheet, I, 4, int16(-10 - I));
    Poke<int16>(Sheet, 6, 4, -1);
    Poke<uint8>(Sheet, 8, 2, 3);
    DebugBattle_CheckEntryExtraBattlePosition();
    EXPECT_EQ(Builtins.FailedAsserts(), (FStrings{"Check -10 : Now = %d"}));
    EXPECT_EQ(FailedValues(EBuiltin::_Prog_Assert), (std::vector<int32>{6}));
}

TEST_F(DebugDataChecks, CommandEqualToASubCommandIsWarned)
{
    FUnitBattleRow& U = *BattleRecord_UnitBattle(7);
    U.km_is_entry = 1;
    U.km_is_entry_model = 1;
    U.km_id_pc = 3;
    U.km_command = 12;
    U.km_command_sub1 = 12;
    U.km_command_sub2 = 12;
    // Takes the other units out of the battle, so that each warning must come from unit 7.
    for (int32 I = 0; I < BATTLE_UNIT_COUNT; ++I)
        if (I != 7)
            BattleRecord_UnitBattle(I)->km_is_entry = 0;
    DebugBattleMain_CheckCommnadAndSubEtc();
    // With 12 in all three fields each of the three pairs collides, and each pair has its own
    // message.
    EXPECT_EQ(Builtins.Warnings(), (FStrings{"UnitCommand & Sub1 is same id.(%d, %d/%d)\n",
                                             "UnitCommand & Sub2 is same id.(%d, %d/%d)\n",
                                             "Unit sub1/2 command is same id(%d, %d/%d)\n"}));
    // The two sub commands are equal again, but -1 means no command and must not count as a clash.
    U.km_command_sub1 = -1;
    U.km_command_sub2 = -1;
    Builtins.Calls.clear();
    DebugBattleMain_CheckCommnadAndSubEtc();
    EXPECT_TRUE(Builtins.Warnings().empty()) << "both sub commands empty";
}

TEST_F(DebugDataChecks, MaterialSourcesAreFoundByTheirFields)
{
    Rows(PLANDTID_unit_battle_monster, 200, 2, false);
    Rows(PLANDTID_item_mons, 52, 1, false);
    Rows(PLANDTID_map_saisyu, 32, 1, false);
    Rows(PLANDTID_map_zaiho, 48, 1, false);
    Rows(PLANDTID_map_treasure, 32, 1, false);
    // Each key is put in the last four bytes of its row (196 of 200, 48 of 52, 44 of 48), so a
    // search that stops one field short would miss it. The monster key is also in the last row of
    // its sheet.
    Poke<int32>(PLANDTID_unit_battle_monster, 1, 196, 0x8A0001);
    Poke<int32>(PLANDTID_item_mons, 0, 48, 0x8A0002);
    Poke<int32>(PLANDTID_map_zaiho, 0, 44, 0x8A0003);
    EXPECT_EQ(DebugCheck_MaterialIsMonsterDrop(0x8A0001), 1);
    EXPECT_EQ(DebugCheck_MaterialIsMonsterDrop(0x8A0002), 0);
    EXPECT_EQ(DebugCheck_MaterialIsMonsterBreak(0x8A0002), 1);
    EXPECT_EQ(DebugCheck_MaterialIsZaiho(0x8A0003), 1);
    // The field reward check covers the zaiho sheet too, so the same key is found by both
    // functions.
    EXPECT_EQ(DebugCheck_MaterialIsFieldReward(0x8A0003), 1);
    EXPECT_EQ(DebugCheck_MaterialIsFieldReward(0x8A0001), 0);
}

TEST_F(DebugDataChecks, AimRescueReportsOrRepairs)
{
    // Values on both sides of the valid range: 16 and -2 are faults, while 15 is the highest one
    // kept. Argument 1 only warns about them, and argument 2 replaces them with -1.
    BattleRecord_UnitParam(1)->km_aim_main = 16;
    BattleRecord_UnitParam(2)->km_aim_main = 15;
    BattleRecord_UnitParam(3)->km_aim_main = -2;
    DebugBattle_SavedataRescue(1);
    EXPECT_EQ(Builtins.Warnings().size(), 2u);
    EXPECT_EQ(BattleRecord_UnitParam(1)->km_aim_main, 16) << "reporting only";
    Builtins.Calls.clear();
    DebugBattle_SavedataRescue(2);
    EXPECT_TRUE(Builtins.Warnings().empty()) << "repairs silently";
    EXPECT_EQ(BattleRecord_UnitParam(1)->km_aim_main, -1);
    EXPECT_EQ(BattleRecord_UnitParam(2)->km_aim_main, 15);
    EXPECT_EQ(BattleRecord_UnitParam(3)->km_aim_main, -1);
    DebugBattle_SaveDataRescue2(2, 4);
    EXPECT_EQ(BattleRecord_UnitParam(2)->km_aim_main, 4);
    DebugBattle_SaveDataRescue2(99, 4);
    // The silent repair left no warnings behind, so the single one counted here belongs to row 99.
    EXPECT_EQ(Builtins.Warnings().size(), 1u) << "a row the table lacks is refused";
}

TEST_F(DebugDataChecks, CharacterCountSelectsBreedsAndSex)
{
    using FPcRow = FQuorPlanDataunit_battle_pcSt;
    using FCharacterRow = FQuorPlanDataunit_charactersSt;
    Rows(PLANDTID_unit_battle_pc, int32(sizeof(FPcRow)), 4, false);
    Rows(PLANDTID_unit_characters, int32(sizeof(FCharacterRow)), 4, false);
    struct FChara
    {
        int32 Category, Female, Leader;
    };
    // Category 0 answers to mask bit 0x01 or, when female, 0x02, and category 3 answers to 0x10.
    // Category 5 has no bit, so even the full mask 0x1F counts only 3 of the 4 characters.
    const FChara Charas[4] = {{0, 0, 1}, {0, 1, 0}, {3, 0, 1}, {5, 0, 1}};
    for (int32 I = 0; I < 4; ++I)
    {
        // The battle row leads to the character row through this id, so the fields set below
        // belong to battle character I.
        reinterpret_cast<FPcRow*>(Set->Sheets[PLANDTID_unit_battle_pc].GetRow(I))->km_chara_id = u_short(I);
        auto& C = *reinterpret_cast<FCharacterRow*>(Set->Sheets[PLANDTID_unit_characters].GetRow(I));
        C.km_breed_category = s_short(Charas[I].Category);
        C.km_sex_type = u_char(Charas[I].Female);
        C.km_is_leader = u_char(Charas[I].Leader);
    }
    // With leaders only, mask 0x03 gives 1 and not 2, because the female of category 0 is no
    // leader.
    struct FCase
    {
        int32 LeadersOnly, Breeds, Count;
    };
    for (const FCase C : {FCase{0, 0x1F, 3}, FCase{0, 0x01, 1}, FCase{0, 0x02, 1}, FCase{1, 0x03, 1},
                          FCase{1, 0x10, 1}, FCase{0, 0x0C, 0}})
        EXPECT_EQ(DebugBattle_UnitCountCheck(C.LeadersOnly, C.Breeds), C.Count) << C.Breeds;
}
} // namespace
