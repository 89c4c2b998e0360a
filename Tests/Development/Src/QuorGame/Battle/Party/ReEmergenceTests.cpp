// Re-emergence experience: the amounts for the rise of the battle rank and
// the parameter experience they give.
#include "Development/Src/QuorGame/Battle/Party/ReEmergence.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

#include <gtest/gtest.h>

namespace
{
using FReRow = FQuorPlanDataunit_growth_reemergence_expSt;

class ReEmergence : public FPartyTest
{
protected:
    static constexpr int32 Cap = 5000; // experience of level 99

    void SetUp() override
    {
        FPartyTest::SetUp();
        // Rises 0, 10 and 10 again (the later row counts); type 1 doubles.
        Sheets->Rows<FReRow>(PLANDTID_unit_growth_reemergence_exp, 3);
        Row(0) = {0, {}, 100, 50, 3, 2, 1, 200, 100, 6, 4, 2};
        Row(1) = {10, {}, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        Row(2) = {10, {}, 300, -20, 0, 0, 0, 600, -40, 0, 0, 0};
        // Character 0 grows by growth type 1, whose level 99 needs 5000.
        Sheets->Rows<FQuorPlanDataunit_growth_paraSt>(PLANDTID_unit_growth_para, 2);
        Sheets->Cast(PLANDTID_unit_growth_para, 100, 0, 8);
        Sheets->Poke<s_int>(PLANDTID_unit_growth_para, 1, 98 * 8, Cap);
        Sheets->Rows<FPartyPcRow>(PLANDTID_unit_battle_pc, 1);
        for (s_short& G : Sheets->Row<FPartyPcRow>(PLANDTID_unit_battle_pc, 0).km_growth_type)
            G = 1;
        Sheets->Param(0).km_btl_pc_id = 0;
        Sheets->Param(0).km_out_btl_rank = 10;
    }
    FReRow& Row(int32 R) { return Sheets->Row<FReRow>(PLANDTID_unit_growth_reemergence_exp, R); }
    FUnitParamRow& C() { return Sheets->Param(0); }
};

TEST_F(ReEmergence, AmountsOfTheRiseOrOfTheLastRow)
{
    struct FCase
    {
        int32 Rise, Type, HpAp, Others;
    };
    const FCase Cases[] = {{0, 0, 100, 50}, {0, 1, 200, 100}, {10, 0, 300, -20}, {30, 0, 300, -20}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(PlayerUnit_GetReEmergenceExp_GetHpApExp(Case.Rise, Case.Type), Case.HpAp) << Case.Rise;
        EXPECT_EQ(PlayerUnit_GetReEmergenceExp_GetOthersExp(Case.Rise, Case.Type), Case.Others) << Case.Rise;
    }
    EXPECT_EQ(PlayerUnit_GetReEmergenceExp_GetSkillExp(0, 1), 4);
    EXPECT_EQ(PlayerUnit_GetReEmergenceExp_GetSkillDirExp(0, 0), 1);
    EXPECT_EQ(PlayerUnit_GetReEmergenceExp_GetHpApExp(0, 2), 0);
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"Invalid exp_type (%d)"}));
}

TEST_F(ReEmergence, ParametersGrowByPositiveAmountsUpToTheCap)
{
    struct FCase
    {
        const char* Name;
        int32 Rank;
        int32 HpBefore, Hp, Ap, Str;
    };
    const FCase Cases[] = {
        {"back at the rank it left", 10, 0, 100, 100, 50},
        {"ten ranks later, the others' amount is negative", 20, 0, 300, 300, 0},
        {"at rank 40 the last row serves", 40, 0, 300, 300, 0},
        {"HP stops at the cap", 20, 4900, Cap, 300, 0},
        {"the rank fell", 5, 7, 7, 0, 0},
    };
    for (const FCase& Case : Cases)
    {
        Work().km_battle_rank = s_short(Case.Rank);
        C().km_hp_exp = Case.HpBefore;
        C().km_ap_exp = 0;
        C().km_str_exp = 0;
        PlayerUnit_GetReEmergenceExp(0, 0);
        EXPECT_EQ(C().km_hp_exp, Case.Hp) << Case.Name;
        EXPECT_EQ(C().km_ap_exp, Case.Ap) << Case.Name;
        EXPECT_EQ(C().km_str_exp, Case.Str) << Case.Name;
    }
}
} // namespace
