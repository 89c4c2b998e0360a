// A unit's impression slots and the sums and tests over their rows.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <array>
#include <string>
#include <vector>

namespace
{
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;
constexpr int32 UNIT = 3;
// Also used as the first row number past the sheet, to fill a slot that names no row.
constexpr int32 ROWS = 5;

// Rows 0-4 of battle_specials_impress: row r has param[5] (SPD, code 5) = 10 r + 1,
// leanon_ap (code 1800) = r, and no breed, category or repealed status.
class BattleUnitImpress : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FImpressRow>(PLANDTID_battle_specials_impress, ROWS);
        for (int32 R = 0; R < ROWS; ++R)
        {
            FImpressRow& I = Row(R);
            // The values 1, 11, 21, 31 and 41 let a sum show which rows went into it: 62 is row 3
            // twice.
            I.km_param[5] = u_char(10 * R + 1);
            I.km_leanon_ap = u_char(R);
            // The value -1 means none. A field left at 0 would match key 0, which the "union
            // status not repealed" case expects to find nowhere.
            I.km_sp_breed = I.km_sp_breed_category = -1;
            I.km_repeal_unit_status = I.km_repeal_union_status = -1;
        }
        Sheets->EnterUnit(UNIT, 0);
    }
    FImpressRow& Row(int32 R) { return Sheets->Row<FImpressRow>(PLANDTID_battle_specials_impress, R); }
    void Slots(std::initializer_list<std::pair<int32, int32>> SlotRows)
    {
        // Empties the slots first, so a call replaces the whole set and does not add to the last
        // one.
        for (s_short& S : Sheets->Unit(UNIT).km_add_impress)
            S = -1;
        for (const auto& [Slot, Impress] : SlotRows)
            Sheets->Unit(UNIT).km_add_impress[Slot] = s_short(Impress);
    }
};

TEST_F(BattleUnitImpress, SlotsZeroToTenAreReadAndWritten)
{
    // These successful writes return -1 just as the refused ones below do, so the stored values
    // and the asserts have to tell them apart.
    EXPECT_EQ(BattleUnit_SetBtlImpress(UNIT, 0, 4), -1);
    EXPECT_EQ(BattleUnit_SetBtlImpress(UNIT, 10, 2), -1);
    // The slots are 16-bit values starting at byte 118, so slot 10 is at 118 + 10 * 2 = 138. Slot
    // 11 would be at 140, outside the array.
    EXPECT_EQ(Sheets->Peek<int16>(PLANDTID_t_unit_battle, UNIT, 118), 4);
    EXPECT_EQ(Sheets->Peek<int16>(PLANDTID_t_unit_battle, UNIT, 138), 2);
    EXPECT_EQ(BattleUnit_GetBtlImpress(UNIT, 10), 2);
    EXPECT_EQ(BattleUnit_GetBtlImpress(UNIT, 5), -1);
    EXPECT_TRUE(Builtins->FailedAsserts().empty());

    // Slot 11 would be the next field (hp_max_base): reported, nothing written.
    EXPECT_EQ(BattleUnit_SetBtlImpress(UNIT, 11, 4), -1);
    EXPECT_EQ(BattleUnit_SetBtlImpress(UNIT, -1, 4), -1);
    EXPECT_EQ(BattleUnit_GetBtlImpress(UNIT, 11), -1);
    EXPECT_EQ(Sheets->Unit(UNIT).km_hp_max_base, 0);
    // One report for each refused call, in call order: two writes with slot and value, then one
    // read with the slot alone.
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"id error(id = %d, value = %d)\n", "id error(id = %d, value = %d)\n",
                                        "id error(id = %d)\n"}));
    // The first two arguments are skipped; the rest are the values for the message, here slot 11
    // and impression 4.
    const auto Asserts = Builtins->CallsOf(EBuiltin::_Prog_Assert);
    EXPECT_EQ(std::vector<int32>(Asserts[0].Args.begin() + 2, Asserts[0].Args.end()),
              (std::vector<int32>{11, 4}));

    // Looks for the impression in the unit's slots: 4 is still in slot 0 and 3 is in none. Unit 80
    // does not exist and answers 0.
    EXPECT_EQ(BattleUnit_IsImpressXX(UNIT, 4), 1);
    EXPECT_EQ(BattleUnit_IsImpressXX(UNIT, 3), 0);
    EXPECT_EQ(BattleUnit_IsImpressXX(80, 4), 0);
}

TEST_F(BattleUnitImpress, SumsAddEveryFilledSlotOfTheirRange)
{
    struct FCase
    {
        const char* Name;
        std::vector<std::pair<int32, int32>> Slots; // slot, impression
        int32 Spd, Ap, CommandSpd;
    };
    // The general sum covers slots 0 to 10, the command sum only 9 and 10. In the slot 8 case that
    // is 41 + 11 + 21 = 73 against 11 + 21 = 32. In the last case row 40 does not exist, so both
    // give 41 - 1 = 40.
    const FCase Cases[] = {
        {"empty", {}, 0, 0, 0},
        {"one", {{0, 2}}, 21, 2, 0},
        {"the same row twice counts twice", {{1, 3}, {6, 3}}, 62, 6, 0},
        {"a row past the sheet adds -1", {{2, 1}, {3, ROWS}}, 10, 0, 0},
        {"a negative row adds -1", {{2, 1}, {3, -5}}, 10, 0, 0},
        {"slot 8 is not a command slot", {{8, 4}, {9, 1}, {10, 2}}, 73, 7, 32},
        {"command and action slots", {{9, 4}, {10, 40}}, 40, 3, 40},
    };
    for (const FCase& C : Cases)
    {
        for (s_short& S : Sheets->Unit(UNIT).km_add_impress)
            S = -1;
        for (const auto& [Slot, Impress] : C.Slots)
            Sheets->Unit(UNIT).km_add_impress[Slot] = s_short(Impress);
        EXPECT_EQ(BattleUnit_MakeParam_GetImpressHosei(UNIT, 5), C.Spd) << C.Name;
        EXPECT_EQ(BattleUnit_MakeParam_GetImpressHosei(UNIT, 1800), C.Ap) << C.Name;
        EXPECT_EQ(BattleUnit_MakeParam_GetCommandActHosei(UNIT, 5), C.CommandSpd) << C.Name;
    }
    // Relies on the slots left by the last case above, where two are filled: -1 for each makes -2.
    // A case added after it with another number of slots changes this result.
    EXPECT_EQ(BattleUnit_MakeParam_GetImpressHosei(UNIT, 7), -2)
        << "a code not in the table reads -1 per slot";
    EXPECT_EQ(BattleUnit_MakeParam_GetImpressHosei(80, 5), 0) << "no unit";
}

TEST_F(BattleUnitImpress, BreedCategoryAndRepealTestsMatchTheirField)
{
    Row(1).km_sp_breed = 20;
    Row(1).km_sp_breed_num = 30;
    Row(2).km_sp_breed = 20;
    Row(2).km_sp_breed_num = 5;
    Row(2).km_sp_breed_category = 7;
    Row(2).km_sp_breed_category_num = 12;
    Row(3).km_sp_breed_category = 7;
    Row(3).km_sp_breed_category_num = 0;
    Row(3).km_repeal_unit_status = 9;
    Row(4).km_repeal_union_status = 9;
    // Slots 0, 4, 7 and 10 are spread over the range, so a search that stopped early would miss a
    // row. Breed 20 adds rows 1 and 2, 30 + 5 = 35; category 7 adds rows 2 and 3, 12 + 0 = 12.
    Slots({{0, 1}, {4, 2}, {10, 3}, {7, 4}});
    struct FCase
    {
        const char* Name;
        int32 (*Op)(int32, int32);
        int32 Key, Expected;
    };
    const FCase Cases[] = {
        {"breed", BattleUnit_MakeParam_CheckSpBreed, 20, 1},
        {"breed num", BattleUnit_MakeParam_GetSpBreedNum, 20, 35},
        {"other breed", BattleUnit_MakeParam_CheckSpBreed, 21, 0},
        {"other breed num", BattleUnit_MakeParam_GetSpBreedNum, 21, 0},
        {"category", BattleUnit_MakeParam_CheckSpBreedCategory, 7, 1},
        {"category num", BattleUnit_MakeParam_GetSpBreedCategoryNum, 7, 12},
        {"unit status", BattleUnit_MakeParam_GetRepealUnitStatus, 9, 1},
        {"unit status not repealed", BattleUnit_MakeParam_GetRepealUnitStatus, 8, 0},
        {"union status", BattleUnit_MakeParam_GetRepealUnionStatus, 9, 1},
        {"union status not repealed", BattleUnit_MakeParam_GetRepealUnionStatus, 0, 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Op(UNIT, C.Key), C.Expected) << C.Name;

    // A category matched only by a row with value 0 is still special.
    Slots({{5, 3}});
    EXPECT_EQ(BattleUnit_MakeParam_CheckSpBreedCategory(UNIT, 7), 1);
    EXPECT_EQ(BattleUnit_MakeParam_GetSpBreedCategoryNum(UNIT, 7), 0);

    // A slot naming no row reads -1 for the field and for its value.
    Slots({{0, 1}, {1, ROWS}});
    EXPECT_EQ(BattleUnit_MakeParam_GetSpBreedNum(UNIT, 20), 30);
    // Row 1 has breed 20 and does not match -1. The missing row reads -1 as its breed, so it
    // matches, and adds the -1 read as its value.
    EXPECT_EQ(BattleUnit_MakeParam_GetSpBreedNum(UNIT, -1), -1);
    EXPECT_EQ(BattleUnit_MakeParam_CheckSpBreed(UNIT, -1), 1);
}

TEST_F(BattleUnitImpress, AUnitWithoutImpressionsIsSpecialInNothing)
{
    Slots({});
    // The eight functions share one signature, unit and key, so one loop can run them all.
    const std::array<int32 (*)(int32, int32), 8> Ops = {
        BattleUnit_MakeParam_GetImpressHosei,      BattleUnit_MakeParam_GetCommandActHosei,
        BattleUnit_MakeParam_CheckSpBreed,         BattleUnit_MakeParam_GetSpBreedNum,
        BattleUnit_MakeParam_CheckSpBreedCategory, BattleUnit_MakeParam_GetSpBreedCategoryNum,
        BattleUnit_MakeParam_GetRepealUnitStatus,  BattleUnit_MakeParam_GetRepealUnionStatus,
    };
    // Key -1 is the important one: an empty slot also holds -1 and must be skipped before a row is
    // read, or it would match like the missing row in the test above.
    for (size_t I = 0; I < Ops.size(); ++I)
        for (int32 Key : {-1, 0, 5})
            EXPECT_EQ(Ops[I](UNIT, Key), 0) << I << "/" << Key;
}
} // namespace
