/*
 * Checks the data book's growth calculation on a single character built by hand. SetUp writes the
 * corrections and the starting values into the sheets, and the tests then ask for parameters by
 * index. An unknown parameter and an unknown character both give -1, the parameter with a failed
 * assertion as well.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugDataBook.h"

#include "BattleDebugFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

namespace
{
using FPcRow = FQuorPlanDataunit_battle_pcSt;
using FGrowthRow = FQuorPlanDataunit_growth_paraSt;

// One character with three growth levels of one growth type whose
// corrections are +10 %, +5 % and 0 (in thousandths).
class DebugDataBook : public FBattleDebugTest
{
protected:
    void SetUp() override
    {
        FBattleDebugTest::SetUp();
        Rows(PLANDTID_unit_battle_pc, int32(sizeof(FPcRow)), 1, false);
        Rows(PLANDTID_unit_growth_para, int32(sizeof(FGrowthRow)), 1, false);
        Cast(PLANDTID_unit_growth_para, int32(sizeof(FGrowthRow)) / 8, 0, 8);
        const int32 Hosei[3] = {100, 50, 0};
        // Each level takes 8 bytes of the growth row with its correction at byte 4, so the third
        // level's lies at 2 * 8 + 4 = 20.
        for (int32 L = 0; L < 3; ++L)
            Poke<uint8>(PLANDTID_unit_growth_para, 0, L * 8 + 4, uint8(Hosei[L]));
        FPcRow& P = *reinterpret_cast<FPcRow*>(Set->Sheets[PLANDTID_unit_battle_pc].GetRow(0));
        P.km_param_lv_start = 3;
        P.km_hp_start = 1000;
        P.km_ap_start = 10;
        P.km_str_start = 20;
        P.km_unq_start = 7;
    }
    FRecordingBuiltins Builtins;
};

TEST_F(DebugDataBook, GrowthCompoundsEveryLevelAndTruncates)
{
    struct FCase
    {
        int32 Param, Value;
    };
    // HP 1000 -> 1100 -> 1155; AP 10000 -> 11550 (11); STR 20000 -> 23100 (23);
    // unique 7000 -> 7700 -> 8085 (8); AP charge (11 + 10) / 10.
    for (const FCase C : {FCase{0, 1155}, FCase{1, 11}, FCase{2, 2}, FCase{3, 23}, FCase{7, 8}, FCase{4, 0}})
        EXPECT_EQ(DebugBook_GetBTLPCGrowthParam(0, C.Param), C.Value) << C.Param;
    // This is the sum before the division: 11 + 10 = 21, where parameter 2 above gives 21 / 10 =
    // 2.
    EXPECT_EQ(DebugBook_GetBTLPCAPCharge(0), 21);
    EXPECT_TRUE(Builtins.FailedAsserts().empty());
}

TEST_F(DebugDataBook, UnknownParameterOrCharacterGivesMinusOne)
{
    // Index 6 lies between the known 4 and 7, so a plain range check would not be enough to refuse
    // it.
    for (int32 Param : {6, 8, -1})
        EXPECT_EQ(DebugBook_GetBTLPCGrowthParam(0, Param), -1) << Param;
    EXPECT_EQ(Builtins.FailedAsserts(), (std::vector<std::string>(3, "invalid paramIdx detected.\n")));
    // The sheet has row 0 only, so 5 names a character it lacks.
    EXPECT_EQ(DebugBook_GetBTLPCGrowthParam(5, 0), -1);
    EXPECT_EQ(DebugBook_GetBTLPCAPCharge(5), -1);
    EXPECT_EQ(DebugBook_PrintBTLPCParamFENQFormat(5), -1);
    EXPECT_EQ(Builtins.Warnings().size(), 2u);
}
} // namespace
