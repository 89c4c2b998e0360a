/*
 * Tests the calculation temp row by writing through its accessors and reading the sheet row
 * directly, or the other way round, so both views must agree on one piece of storage. The fixture
 * clears the row before each of its tests, and the debug work values are then set to force rates
 * and counts. Scripted random numbers and recorded built-in calls show how many rolls were made
 * and what was logged. The last test builds its own fixtures, because it needs one sheet set to
 * end before the next begins.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcFormula.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <cstring>

namespace
{
class CalcTempWork : public FBattleTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the clear writes into a row of the sheets.
        // Tests then start from zeros, with -1 in the two resist works.
        FBattleTest::SetUp();
        CalcTemp_Clear();
    }
    FDebugWorkRow& Debug6() { return Sheets->DebugWork(6); }
};
} // namespace

TEST_F(CalcTempWork, ClearSetsResistWorksToMinusOne)
{
    // Non-zero values go in first, otherwise the zero checks after the clear would prove nothing.
    BattleCalc_Set_BTL_AP(0, 5);
    BattleCalc_Set_Calc_temp_work(77);
    CalcTemp_SetActResult(3);
    CalcTemp_Clear();
    EXPECT_EQ(BattleCalc_Get_BTL_AP(0), 0);
    EXPECT_EQ(BattleCalc_Get_Calc_temp_work(0), 0);
    EXPECT_EQ(CalcTemp_GetActResult(), 0);
    EXPECT_EQ(BattleCalc_Get_resist_butsu_work(0), -1);
    EXPECT_EQ(BattleCalc_Get_resist_mgc_work(0), -1);
}

TEST_F(CalcTempWork, ClearZeroesEveryByteOfTheRowButTheResistWorks)
{
    FCalcTempRow& Row = CalcTemp_Row();
    // The fill reaches padding and unnamed bytes as well as fields, so a clear that misses some of
    // them leaves 0xAB behind. This test must change if the row gains another field whose cleared
    // value is not zero.
    std::memset(&Row, 0xAB, sizeof(Row));
    CalcTemp_Clear();
    FCalcTempRow Expected{};
    Expected.km_resist_butsu_work = -1;
    Expected.km_resist_mgc_work = -1;
    const auto* Got = reinterpret_cast<const uint8*>(&Row);
    const auto* Want = reinterpret_cast<const uint8*>(&Expected);
    // Comparing bytes rather than fields also covers areas without a name, and the assert stops at
    // the first difference, so the message gives its offset.
    for (std::size_t I = 0; I < sizeof(Row); ++I)
        ASSERT_EQ(Got[I], Want[I]) << "byte " << I;
}

// Each set takes 16 bytes, so 4 * 16 + 12 addresses the last 32-bit word of the fifth set. Filling
// only the upper half of that word must still count as no status.
TEST_F(CalcTempWork, AnyStatusInAnyOfTheFiveSets)
{
    EXPECT_FALSE(CalcTemp_HasAnyStatus());
    // The upper half of a set's word holds no status.
    CalcSheet_WriteAt<uint32>(CalcTemp_Row().km_pad_160, 4 * 16 + 12, 0xFFFF0000u);
    EXPECT_FALSE(CalcTemp_HasAnyStatus());
    for (ECalcStatusSet Set :
         {ECalcStatusSet::CasterUnitReset, ECalcStatusSet::TargetUnitSet, ECalcStatusSet::TargetUnitReset,
          ECalcStatusSet::UnionSet, ECalcStatusSet::UnionReset})
        for (int32 Status : {0, 17, 63})
        {
            // Without this clear, a status left by an earlier pass would satisfy the check even if
            // the current set were never looked at.
            CalcTemp_Clear();
            CalcTemp_AddStatus(Set, Status);
            EXPECT_TRUE(CalcTemp_HasAnyStatus()) << int32(Set) << " " << Status;
        }
}

// The flags share one word, with GO_TO_SUM at bit 17 and disp_damage_flag at bit 18. Values such
// as 42 and -3 are reduced to 1 before they are stored, so they can't spill into neighbouring
// bits, and clearing bit 17 leaves bit 18 set.
TEST_F(CalcTempWork, FlagsSetByAnyNonZeroValue)
{
    BattleCalc_Set_GO_TO_SUM(0, 42);
    EXPECT_EQ(BattleCalc_Get_GO_TO_SUM(0), 1);
    EXPECT_EQ(CalcTemp_GetFlags(), 1u << 17);
    BattleCalc_Set_disp_damage_flag(-3);
    EXPECT_EQ(BattleCalc_Get_disp_damage_flag(0), 1);
    BattleCalc_Set_GO_TO_SUM(0, 0);
    EXPECT_EQ(CalcTemp_GetFlags(), 1u << 18);
    EXPECT_EQ(Sheets->Temp().km_flag_disp_damage_flag, 1u) << "the generated bit member sees it";
}

// The result is one value and not a set of bits: weapon guard writes 4, dodge with flag 0 leaves
// that 4 alone, and even then replaces it with 2 instead of combining to 6.
TEST_F(CalcTempWork, ResultSettersOnlyWriteForANonZeroFlag)
{
    BattleCalc_Set_ACT_result_weapon_guard(0, 1);
    BattleCalc_Set_ACT_result_dodge(0, 0);
    EXPECT_EQ(CalcTemp_GetActResult(), 4);
    BattleCalc_Set_ACT_result_even(0, 7);
    EXPECT_EQ(CalcTemp_GetActResult(), 2);
}

// Six setters run but only three leave a trace: curse_hit_rate, HP_DAMAGE_UNIT and
// MORAL_DAMAGE_TEAM store silently. For HP_DAMAGE_BASE the first argument selects both the slot
// and the logged stem, 1 for CT and 0 for TG, which is why 40 and 41 are read back separately.
TEST_F(CalcTempWork, SettersLogTheirStemAndMoraleSettersReturnMinusOne)
{
    EXPECT_EQ(BattleCalc_Set_BTL_AP(0, 12), 0);
    EXPECT_EQ(BattleCalc_Set_curse_hit_rate(0, 3), 0);
    EXPECT_EQ(BattleCalc_Set_HP_DAMAGE_BASE(1, 40), 0);
    EXPECT_EQ(BattleCalc_Set_HP_DAMAGE_BASE(0, 41), 0);
    EXPECT_EQ(BattleCalc_Set_HP_DAMAGE_UNIT(0, 9), 0);
    EXPECT_EQ(BattleCalc_Set_MORAL_DAMAGE_TEAM(0, 5), -1);
    const auto Traces = Builtins->Traces();
    ASSERT_EQ(Traces.size(), 3u);
    EXPECT_EQ(Traces[0], "\t:BattleCalc_Set_BTL_AP -> %d.\n");
    EXPECT_EQ(Traces[1], "\t:BattleCalc_Set_HP_DAMAGE_BASE_CT -> %d.\n");
    EXPECT_EQ(Traces[2], "\t:BattleCalc_Set_HP_DAMAGE_BASE_TG -> %d.\n");
    const auto Calls = Builtins->CallsOf(EBuiltin::_Prog_Printff);
    EXPECT_EQ(Calls[0].Args.size(), 4u);
    EXPECT_EQ(Calls[0].Args[0], 1);
    EXPECT_EQ(Calls[0].Args[1], 0x4040);
    EXPECT_EQ(Calls[0].Args[3], 12);
    EXPECT_EQ(BattleCalc_Get_HP_DAMAGE_BASE(1), 40);
    EXPECT_EQ(BattleCalc_Get_HP_DAMAGE_BASE(0), 41);
    EXPECT_EQ(Sheets->Temp().km_MORAL_DAMAGE_TEAM, 5);
}

// ForceReaction names one reaction: 2 even, 3 avoid, 4 weapon guard, 5 shield guard. The matching
// getter returns 100, the others return 0, and a setting of 0 returns the stored rate. A stored 0
// stays 0 even when forced, so forcing can't enable something that had no chance. ForceCT packs
// its choices: 1 << 2 forces CT1 to 100, 2 << 2 forces it to 0, and 1 << 4 concerns CT2 alone. The
// critical hit rate ignores both settings.
TEST_F(CalcTempWork, RateGettersApplyTheDebugForcing)
{
    struct
    {
        int32 (*Set)(int32, int32);
        int32 (*Get)(int32);
        int32 ForceCT, ForceReaction, Stored, Expected;
    } Cases[] = {
        {&BattleCalc_Set_avoid_accrual_rate, &BattleCalc_Get_avoid_accrual_rate, 0, 3, 0, 0},
        {&BattleCalc_Set_avoid_accrual_rate, &BattleCalc_Get_avoid_accrual_rate, 0, 3, 40, 100},
        {&BattleCalc_Set_avoid_accrual_rate, &BattleCalc_Get_avoid_accrual_rate, 0, 2, 40, 0},
        {&BattleCalc_Set_avoid_accrual_rate, &BattleCalc_Get_avoid_accrual_rate, 0, 0, 40, 40},
        {&BattleCalc_Set_even_accrual_rate, &BattleCalc_Get_even_accrual_rate, 0, 2, 7, 100},
        {&BattleCalc_Set_weapon_guard_accrual_rate, &BattleCalc_Get_weapon_guard_accrual_rate, 0, 4, 7, 100},
        {&BattleCalc_Set_shield_guard_accrual_rate, &BattleCalc_Get_shield_guard_accrual_rate, 0, 5, 7, 100},
        {&BattleCalc_Set_shield_guard_accrual_rate, &BattleCalc_Get_shield_guard_accrual_rate, 0, 4, 7, 0},
        {&BattleCalc_Set_CT1_accrual_rate, &BattleCalc_Get_CT1_accrual_rate, 1 << 2, 0, 30, 100},
        {&BattleCalc_Set_CT1_accrual_rate, &BattleCalc_Get_CT1_accrual_rate, 2 << 2, 0, 30, 0},
        {&BattleCalc_Set_CT1_accrual_rate, &BattleCalc_Get_CT1_accrual_rate, 1 << 4, 0, 30, 30},
        {&BattleCalc_Set_CT2_accrual_rate, &BattleCalc_Get_CT2_accrual_rate, 1 << 4, 0, 30, 100},
        {&BattleCalc_Set_CT2_accrual_rate, &BattleCalc_Get_CT2_accrual_rate, 1 << 4, 0, 0, 0},
        {&BattleCalc_Set_critical_hit_rate, &BattleCalc_Get_critical_hit_rate, 0xFF, 3, 30, 30},
    };
    // Both settings are written on every pass, so no case inherits the forcing of the one before.
    for (const auto& C : Cases)
    {
        *DebugWorkInts::ForceCT = C.ForceCT;
        *DebugWorkInts::ForceReaction = C.ForceReaction;
        C.Set(0, C.Stored);
        EXPECT_EQ(C.Get(0), C.Expected) << C.ForceCT << "/" << C.ForceReaction << "/" << C.Stored;
    }
}

// A positive force gives 100, a negative one 0, and zero keeps the stored 25. A hit flag of -1
// switches the forcing off, so force 1 still reads 25 there.
TEST_F(CalcTempWork, StatusAttackRateForcing)
{
    struct
    {
        int32 HitFlag, Force, Expected;
    } Cases[] = {{-1, 1, 25}, {0, -1, 0}, {0, 1, 100}, {0, 0, 25}, {1, 5, 100}};
    for (const auto& C : Cases)
    {
        BattleCalc_Set_status_attack_rate(0, 25);
        BattleCalc_Set_status_hit_flag(0, C.HitFlag);
        *DebugWorkInts::ForceStatusHit = C.Force;
        EXPECT_EQ(BattleCalc_Get_status_attack_rate(0), C.Expected) << C.HitFlag << "/" << C.Force;
    }
}

// TADAN indices run from 1 to 32 and TUIGEKI indices end at 4. A write outside the range is
// dropped and a read outside it gives 0. The check on element 0 shows that index 0 doesn't land in
// the array's first slot.
TEST_F(CalcTempWork, IndexedFamiliesIgnoreIndicesOutsideTheirRange)
{
    BattleCalc_Set_TADAN_DAMAGE(0, 0, 5);
    BattleCalc_Set_TADAN_DAMAGE(0, 33, 5);
    BattleCalc_Set_TADAN_DAMAGE(0, 32, 8);
    BattleCalc_Set_TUIGEKI_DAMAGE(0, 4, 9);
    BattleCalc_Set_TUIGEKI_DAMAGE(0, 5, 9);
    EXPECT_EQ(BattleCalc_Get_TADAN_DAMAGE(0, 33), 0);
    EXPECT_EQ(BattleCalc_Get_TADAN_DAMAGE(0, 32), 8);
    EXPECT_EQ(Sheets->Temp().km_TADAN_DAMAGE[0], 0);
    EXPECT_EQ(BattleCalc_Get_TUIGEKI_DAMAGE(0, 4), 9);
    EXPECT_EQ(BattleCalc_Get_TUIGEKI_DAMAGE(0, 5), 0);
    EXPECT_EQ(BattleCalc_Set_Calc_temp_work(1234), 1234);
}

TEST_F(CalcTempWork, AdditionalAttacks)
{
    BattleCalc_Set_tuigeki_rate(0, 50);
    // A roll succeeds when it is below the rate. Against 50, the rolls 10 and 49 count while 50
    // and 99 don't, giving 2. All four rolls are made, so a failure doesn't end the sequence.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {10, 50, 49, 99});
    EXPECT_EQ(BattleCalc_Get_PROG_TUIGEKI_NUM(0), 2);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 4);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args[0], 100);
    EXPECT_EQ(Sheets->Temp().km_tuigeki_num, 0) << "the count is not stored";

    BattleCalc_Set_tuigeki_num(0, 3);
    EXPECT_EQ(BattleCalc_Get_tuigeki_num(0), 3);
    *DebugWorkInts::ForceAddDamageNum = 2;
    // The same 3 is set again with the debug setting at 2, and now reads back as 1.
    BattleCalc_Set_tuigeki_num(0, 3);
    EXPECT_EQ(BattleCalc_Get_tuigeki_num(0), 1);
}

// Three entries need only two rolls, because the last one is kept without a roll. Here the entry
// worth 20 is lost: its damage becomes 0 and the base falls from 60 to 40, which is the 10 and 30
// that remain.
TEST_F(CalcTempWork, MultiHitLandingRollsAllButTheLastEntry)
{
    auto& Temp = Sheets->Temp();
    Sheets->Poke<uint8>(PLANDTID_battle_action_data, 1, 158, 50);
    Temp.km_tadan_num = 3;
    Temp.km_TADAN_DAMAGE[0] = 10;
    Temp.km_TADAN_DAMAGE[1] = 20;
    Temp.km_TADAN_DAMAGE[2] = 30;
    Temp.km_HP_DAMAGE_BASE = 60;
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {70, 10});
    BattleCalc_Get_PROG_CALC_TADAN_HIT(0, 3, 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 2);
    EXPECT_EQ(CalcTemp_GetHitMask(), 1);
    EXPECT_EQ(Temp.km_TADAN_DAMAGE[1], 0);
    EXPECT_EQ(Temp.km_HP_DAMAGE_BASE, 40);
    EXPECT_EQ(Builtins->Traces().back(), "\t:BattleCalc_Set_HP_DAMAGE_BASE_TG -> %d.\n");

    // A guard result skips the rolls.
    Builtins->Clear();
    // 4 is the value that the weapon guard setter writes.
    CalcTemp_SetActResult(4);
    BattleCalc_Get_PROG_CALC_TADAN_HIT(0, 3, 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
}

// A formula looks its temp row up once; after it the accessors must find the
// row of whatever sheet set is loaded then, not the one the formula had.
TEST(CalcTempWorkRow, AFormulaLeavesNoRowBehindIt)
{
    {
        // The inner braces destroy this fixture before the next one is built. A row pointer kept
        // from the formula call would then refer to sheets that are gone.
        FBattleFixture Before;
        Battle_CalcFuncCallMain(0, -1, -1, -1, 0);
    }
    FBattleFixture After;
    // One value goes in through the sheet and out through the accessor, the next takes the
    // opposite way, so reads and writes are both checked against the new row.
    After.Temp().km_BTL_AP = 5;
    EXPECT_EQ(BattleCalc_Get_BTL_AP(0), 5);
    BattleCalc_Set_BTL_AT(0, 6);
    EXPECT_EQ(After.Temp().km_BTL_AT, 6);
}
