// The growth and draw built-ins over the sheets that the content build
// compiles into the game tree.
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Object/Package.h"

#include "ScriptTestFixture.h"

#include <string>

namespace
{
using namespace QuorPlanSheet;

// Loads the real compiled sheet set for each test and installs it as the set the built-ins read.
// The game tree must have been built with its sheets, or SetUp fails.
class CompiledSheets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Classes have to be registered before a package can be loaded, and the base directory set
        // before the search paths are rebuilt from it.
        UObject::StaticInitClasses();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        FString Error;
        Set = PlanData_LoadSheetSet(TEXT("JA"), &Error);
        ASSERT_NE(Set, nullptr) << Error.ToUtf8();
        // Rooting the set keeps the garbage collector from taking it while only the fixture's
        // plain pointer refers to it.
        Set->AddToRoot();
        PlanData_SetSheetSet(Set);
    }
    void TearDown() override
    {
        // The set is withdrawn before it is unrooted and the object system shut down, so the
        // built-ins are not left with a dead pointer. Set is still null if loading failed, because
        // TearDown runs even after a fatal failure in SetUp.
        PlanData_SetSheetSet(nullptr);
        if (Set)
            Set->RemoveFromRoot();
        UObject::StaticExit();
        GFileManager->SetBaseDir(FString());
    }
    // A missing name is recorded as a failure and member 0 is returned in its place, so the
    // reference stays valid. This needs a sheet with at least one member.
    const FQuorPlanMember& MemberOf(int32 Sheet, const TCHAR* Name) const
    {
        const int32 M = Set->FindMember(Sheet, Name);
        EXPECT_GE(M, 0) << FString(Name).ToUtf8();
        return Set->Sheets[size_t(Sheet)].Members[size_t(M < 0 ? 0 : M)];
    }

    UQuorPlanDataBase* Set = nullptr;
};

TEST_F(CompiledSheets, GrowthRowsAreRunsOfEightByteLevelRecords)
{
    const FQuorPlanSheet& Growth = Set->Sheets[unit_growth_para];
    EXPECT_EQ(Growth.CastCount, 100);
    EXPECT_EQ(Growth.CastBase, 0);
    EXPECT_EQ(Growth.CastStride, 8);
    // 100 level records of 8 bytes each make up the row of one growth type.
    EXPECT_EQ(Growth.RowSize, 800);
    EXPECT_GE(Growth.RowCount, 3);
    // The record sheet names the growth sheet as its alias and describes a single record, so the
    // offsets 0 and 4 below count from the start of a record, not of the row.
    EXPECT_EQ(Set->Sheets[t_cast_unit_growth_para].AliasSheet, int32(unit_growth_para));
    const FQuorPlanMember& Exp = MemberOf(t_cast_unit_growth_para, TEXT("km_need_exp"));
    const FQuorPlanMember& Percent = MemberOf(t_cast_unit_growth_para, TEXT("km_hosei"));
    EXPECT_EQ(Exp.Offset, 0);
    EXPECT_EQ(Exp.Type, QPMT_SInt);
    EXPECT_EQ(Percent.Offset, 4);
    EXPECT_EQ(Percent.Type, QPMT_UShort);
}

TEST_F(CompiledSheets, GrowthBuiltinsReadTheSampleRows)
{
    // Growth type t: level k + 1 needs s k (k + 1) / 2 experience with a
    // correction of min(p k, cap) percent; (s, p, cap) = (10, 1, 50), (16, 2, 100), (25, 3, 150).
    const int32 Levels[][3] = {{0, -1, 0}, {0, 0, 1},  {0, 9, 1},  {0, 10, 2}, {0, 29, 2},
                               {0, 30, 3}, {2, 24, 1}, {2, 25, 2}, {1, 15, 1}, {1, 10'000'000, 99}};
    // For type 0 the thresholds are 0, 10, 30 and so on, so 29 experience is still level 2. Type 1
    // needs 16 * 99 * 100 / 2 = 79200 for level 100; ten million passes that, yet the answer stops
    // at 99.
    for (const auto& L : Levels)
        EXPECT_EQ(Battle_CallBuiltin(_Prog_GrowthParam_GetLevelByExp, 2, L[0], L[1]), L[2])
            << "type " << L[0] << ", exp " << L[1];

    // Type 1 at level 3 has k = 2 and so 4 percent: 200 + 8 = 208. Type 2 at level 100 would reach
    // 297 percent but is capped at 150: 200 + 300 = 500. Level 100 can still be looked up here,
    // although the level lookup never answers it.
    const int32 Corrections[][4] = {{0, 1, 200, 200}, {1, 3, 200, 208}, {0, 100, 10, 15}, {2, 100, 200, 500}};
    for (const auto& C : Corrections)
        EXPECT_EQ(Battle_CallBuiltin(_Prog_GrowthPara_GetCorrectionByLevel, 3, C[0], C[1], C[2]), C[3])
            << "type " << C[0] << ", level " << C[1];
}

TEST_F(CompiledSheets, DrawSheetHoldsACountSixtyFourValuesAndTheirWeights)
{
    const FQuorPlanSheet& Draw = Set->Sheets[t_battle_logic_number_calc];
    EXPECT_TRUE(Draw.IsWorkSheet());
    // The count takes 4 bytes and each array 64 * 4 = 256, which puts the weights at 4 + 256 =
    // 260.
    EXPECT_EQ(Draw.RowSize, 4 + 64 * 4 + 64 * 4);
    EXPECT_EQ(MemberOf(t_battle_logic_number_calc, TEXT("km_count")).Offset, 0);
    const FQuorPlanMember& Value = MemberOf(t_battle_logic_number_calc, TEXT("km_value"));
    const FQuorPlanMember& Weight = MemberOf(t_battle_logic_number_calc, TEXT("km_weight"));
    EXPECT_EQ(Value.Offset, 4);
    EXPECT_EQ(Value.Extent, 64);
    EXPECT_EQ(Weight.Offset, 260);
    EXPECT_EQ(Weight.Extent, 64);

    // The sample row: one entry, value 7.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetLogicNumberCalc, 0), 7);
    // Filled as the battle logic fills it: entry 63 alone has a weight.
    Set->WriteMember(t_battle_logic_number_calc, 0,
                     Set->FindMember(t_battle_logic_number_calc, TEXT("km_count")), 64);
    // The last two arguments are the value and the array element. Taking away the weight of the
    // sample's entry leaves 63 as the only one that can be drawn, so the result needs no fixed
    // seed.
    Set->WriteMember(t_battle_logic_number_calc, 0,
                     Set->FindMember(t_battle_logic_number_calc, TEXT("km_weight")), 0, 0);
    Set->WriteMember(t_battle_logic_number_calc, 0,
                     Set->FindMember(t_battle_logic_number_calc, TEXT("km_value")), 99, 63);
    Set->WriteMember(t_battle_logic_number_calc, 0,
                     Set->FindMember(t_battle_logic_number_calc, TEXT("km_weight")), 4, 63);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetLogicNumberCalc, 0), 99);
}
} // namespace
