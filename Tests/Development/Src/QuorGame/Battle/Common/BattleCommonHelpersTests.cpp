#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <functional>

namespace
{
constexpr const char* Overflow = "BIT ctrl overflow detected.\n";

class BattleCommonHelpers : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 3);
    }
    s_int* TempRow(int32 Row)
    {
        return Sheets->Row<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, Row).km_value;
    }
};

TEST(BattleCommonRanges, OpenAndClosedRangesAndLimits)
{
    struct FCase
    {
        int32 A, B, C;
        int32 InRange, InRangeEQ, Limit; // Limit is Common_GetLimitVal(A, B, C)
    };
    const FCase Cases[] = {
        {1, 1, 5, 0, 1, 1},   // a bound is only in the closed range
        {1, 3, 5, 1, 1, 3},   //
        {1, 5, 5, 0, 1, 5},   //
        {5, 10, 3, 0, 0, 10}, // min above max: the minimum is tested first
        {-3, -10, 0, 0, 0, -3}, {7, 0, 5, 0, 0, 5},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Common_IsInRange(C.A, C.B, C.C), C.InRange) << C.A << " " << C.B << " " << C.C;
        EXPECT_EQ(Common_IsInRangeEQ(C.A, C.B, C.C), C.InRangeEQ) << C.A << " " << C.B << " " << C.C;
        EXPECT_EQ(Common_GetLimitVal(C.A, C.B, C.C), C.Limit) << C.A << " " << C.B << " " << C.C;
    }
}

// The full turn is 65535 units both ways; divisions truncate toward zero.
TEST(BattleCommonAngles, DegreesAndRotationUnits)
{
    const std::pair<int32, int32> ToUnits[] = {{90, 16383},   {180, 32767}, {359, 65352}, {360, 0},
                                               {-90, -16383}, {-30, -5461}, {725, 910}};
    for (const auto& [Degrees, Units] : ToUnits)
        EXPECT_EQ(Common_Rad2Unreal(Degrees), Units) << Degrees;
    const std::pair<int32, int32> ToDegrees[] = {
        {16384, 90}, {65535, 360}, {65536, 0}, {-1, 360}, {0x12345, 49}};
    for (const auto& [Units, Degrees] : ToDegrees)
        EXPECT_EQ(Common_Unreal2Rad(Units), Degrees) << Units;
}

TEST_F(BattleCommonHelpers, FlagBitsReportBitsOutsideZeroToThirtyAndMaskThem)
{
    struct FCase
    {
        const char* Name;
        std::function<int32()> Call;
        int32 Expected;
        bool bReported;
    };
    const FCase Cases[] = {
        {"part 0", [] { return Common_BITFLG_PART(0); }, 1, false},
        {"part 30", [] { return Common_BITFLG_PART(30); }, 1 << 30, false},
        {"part 33", [] { return Common_BITFLG_PART(33); }, 2, true},
        {"on 31", [] { return Common_BITFLG_ON(0, 31); }, int32(0x80000000u), true},
        {"on -1", [] { return Common_BITFLG_ON(0, -1); }, int32(0x80000000u), true},
        {"on 4", [] { return Common_BITFLG_ON(1, 4); }, 17, false},
        {"off 0", [] { return Common_BITFLG_OFF(-1, 0); }, -2, false},
        {"off 32", [] { return Common_BITFLG_OFF(3, 32); }, 2, true},
        {"check 30", [] { return Common_BITFLG_CHK(-1, 30); }, 1, false},
        {"check 31 of a negative word", [] { return Common_BITFLG_CHK(int32(0x80000000u), 31); }, 1, true},
        {"check clear bit", [] { return Common_BITFLG_CHK(5, 1); }, 0, false},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(C.Call(), C.Expected) << C.Name;
        EXPECT_EQ(Builtins->FailedAsserts(),
                  C.bReported ? std::vector<std::string>{Overflow} : std::vector<std::string>{})
            << C.Name;
    }
}

// equipment_data has 8 rows in the fixture.
TEST_F(BattleCommonHelpers, GlobalKeysNameASheetAndOneOfItsRows)
{
    EXPECT_EQ(Common_MakeGlobalKey(127, -1), 0x7FFFFF) << "the row is cut to 16 bits";
    EXPECT_EQ(Common_MakeGlobalKey(137, 2), 0x890002);
    struct FCase
    {
        int32 Key;
        int32 Expected;
    };
    const FCase Cases[] = {
        {Common_MakeGlobalKey(127, 3), 3},  {Common_MakeGlobalKey(127, 7), 7},
        {Common_MakeGlobalKey(127, 8), -1}, {Common_MakeGlobalKey(127, 0xFFFF), -1},
        {Common_MakeGlobalKey(137, 3), -2}, {-1, -2},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Common_IsInvalidGlobalKey(C.Key, PLANDTID_equipment_data), C.Expected) << std::hex << C.Key;
    EXPECT_EQ(Common_IsInvalidExcelIndex(PLANDTID_equipment_data, 0), 0);
    EXPECT_EQ(Common_IsInvalidExcelIndex(PLANDTID_equipment_data, -1), 1);
    EXPECT_EQ(Common_IsInvalidExcelIndex(PLANDTID_equipment_data, 8), 1);
    EXPECT_TRUE(Builtins->FailedAsserts().empty()) << "the key checks only answer";
}

TEST_F(BattleCommonHelpers, TempArrayRowsHoldSixteenInts)
{
    EXPECT_EQ(Common_SetTempArray(1, 15, 44), -1);
    EXPECT_EQ(Common_GetTempArray(1, 15), 44);
    EXPECT_EQ(TempRow(1)[15], 44);
    EXPECT_EQ(Common_ClearTempArray(2, -1), -1);
    for (int32 I = 0; I < TEMP_WORK_VALUE_COUNT; ++I)
        EXPECT_EQ(TempRow(2)[I], -1) << I;
    EXPECT_EQ(TempRow(1)[15], 44) << "another row is untouched";
    EXPECT_EQ(Common_ZeroClearTempArrayAll(), -1);
    EXPECT_EQ(TempRow(1)[15], 0);
    EXPECT_EQ(TempRow(2)[0], 0);
}

// Rows and indices reach these helpers from work rows: outside the sheet they
// are reported, reads answer 0 and writes land nowhere.
TEST_F(BattleCommonHelpers, TempArrayOutsideTheSheetIsReportedAndTouchesNothing)
{
    TempRow(0)[0] = 9;
    const std::pair<int32, int32> Bad[] = {{0, 16}, {0, -1}, {3, 0}, {-1, 0}};
    for (const auto& [Row, Index] : Bad)
    {
        Builtins->Clear();
        Common_SetTempArray(Row, Index, 77);
        EXPECT_EQ(Common_GetTempArray(Row, Index), 0) << Row << "," << Index;
        EXPECT_EQ(Builtins->FailedAsserts().size(), 2u) << Row << "," << Index;
    }
    Builtins->Clear();
    Common_ClearTempArray(3, 5);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u);
    const FQuorPlanSheet& S = Sheets->Set->Sheets[PLANDTID_t_temp_work];
    EXPECT_EQ(std::count(S.Rows.begin(), S.Rows.end(), 77), 0);
    EXPECT_EQ(TempRow(0)[0], 9);
}

TEST_F(BattleCommonHelpers, SheetDumpGoesToTheDumpBuiltinForAValidId)
{
    DebugCommon_DumpSheet(-1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_DumpBattleWork), 0);
    DebugCommon_DumpSheet(PLANDTID_t_temp_work);
    const auto Dumps = Builtins->CallsOf(EBuiltin::_Prog_DumpBattleWork);
    ASSERT_EQ(Dumps.size(), 1u);
    EXPECT_EQ(Dumps[0].Args, std::vector<int32>{PLANDTID_t_temp_work});
}

TEST(BattleCommonTable, HelpersAreCallableByName)
{
    const std::pair<const char*, int32> Entries[] = {{"Common_IsInRange", 3},
                                                     {"Common_GetLimitVal", 3},
                                                     {"Common_Rad2Unreal", 1},
                                                     {"Common_BITFLG_ON", 2},
                                                     {"Common_IsInvalidGlobalKey", 2},
                                                     {"Common_ZeroClearTempArrayAll", 0},
                                                     {"DebugCommon_BITFLG_OUTPUT_with_CL", 2}};
    for (const auto& [Name, Args] : Entries)
    {
        const FBattleFunctionEntry* E = BattleFunction_Find(Name);
        ASSERT_NE(E, nullptr) << Name;
        EXPECT_EQ(E->ArgCount, Args) << Name;
    }
    const int32 Values[] = {100, 5, 10};
    int32 Result = 0;
    ASSERT_TRUE(BattleFunction_Call("Common_GetLimitVal", Values, 3, Result));
    EXPECT_EQ(Result, 10);
}
} // namespace
