/*
 * Checks the catalogue that maps sheet ids to names, and the accessors bound to one fixed sheet.
 * The plain tests need no loaded data: they examine the name array, the lookup in both directions
 * and the split of the sheet list by accessor. The fixture tests load an empty catalogue, give
 * rows to a few sheets, and compare the fixed accessors with access by id or with raw row
 * addresses. A sheet id is a position in the set, so the catalogue must be added before rows are
 * assigned.
 */
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"

#include "PlanDataFixture.h"

#include <set>

namespace
{
TEST(PlanDataCatalogue, HoldsThreeHundredTwentyNamesThenAnEmptyEnd)
{
    EXPECT_EQ(QUOR_PLAN_SHEET_COUNT, 320);
    EXPECT_EQ(FString(GQuorPlanSheetNames[0]).ToUtf8(), "msg_active_help");
    EXPECT_EQ(FString(GQuorPlanSheetNames[319]).ToUtf8(), "t_battle_calc_temp");
    // The array has one entry more than the count. That entry is an empty string rather than a
    // null pointer, which the assert establishes before the next line dereferences it.
    ASSERT_NE(GQuorPlanSheetNames[320], nullptr);
    EXPECT_EQ(GQuorPlanSheetNames[320][0], u'\0');

    // Folding to lower case makes names that differ only in case collapse into one entry. Lookup
    // ignores case, so such a pair could not keep two distinct ids.
    std::set<std::string> Lower;
    for (int32 I = 0; I < QUOR_PLAN_SHEET_COUNT; ++I)
    {
        ASSERT_NE(GQuorPlanSheetNames[I][0], u'\0') << I;
        Lower.insert(FString(GQuorPlanSheetNames[I]).ToLower().ToUtf8());
    }
    EXPECT_EQ(Lower.size(), 320u);
}

TEST(PlanDataCatalogue, FixedIdsOfWellKnownSheets)
{
    struct
    {
        int32 Id;
        const char* Name;
    } const Cases[] = {
        {0, "msg_active_help"},        {25, "msg_menu_tips_title"},     {26, "word_battle_act_category_eq"},
        {36, "word_character"},        {63, "word_menu_tips_title"},    {64, "battle_lockup"},
        {72, "battle_action_data"},    {141, "logic_target_actionpkg"}, {143, "logic_target_object"},
        {157, "outlet_shop_ASC"},      {171, "outlet_shop_VAL"},        {172, "t_accessory_get_log"},
        {182, "t_battle_mainwork"},    {215, "t_debug_work"},           {234, "t_system_work"},
        {236, "t_union_battle"},       {237, "t_union_param"},          {238, "t_unit_battle"},
        {245, "t_unit_param"},         {278, "t_debug_varnik"},         {290, "battle_only_resident"},
        {292, "t_battle_calc_damage"}, {309, "t_vdk360_results"},       {319, "t_battle_calc_temp"},
    };
    for (const auto& C : Cases)
    {
        EXPECT_EQ(FString(PlanData_GetCatalogueName(C.Id)).ToUtf8(), C.Name);
        EXPECT_EQ(PlanData_FindCatalogueId(*FString::FromUtf8(C.Name)), C.Id);
    }
    EXPECT_EQ(QuorPlanSheet::t_unit_battle, 238);
    EXPECT_EQ(PlanData_FindCatalogueId(TEXT("T_UNIT_PARAM")), 245);
    EXPECT_EQ(PlanData_FindCatalogueId(TEXT("t_unit_param_x")), -1);
    EXPECT_EQ(PlanData_FindCatalogueId(nullptr), -1);
    // 320 is the index of the empty end entry, yet it is no valid id, so the result is null and
    // not an empty string.
    EXPECT_EQ(PlanData_GetCatalogueName(320), nullptr);
    EXPECT_EQ(PlanData_GetCatalogueName(-1), nullptr);
}

TEST(PlanDataCatalogue, AllButThreeSheetsHaveAccessors)
{
    std::vector<int32> WithAccessors, WithoutAccessors;
// The list passes ids with accessors to its first argument and the others to its second, so 317 +
// 3 accounts for the 320 sheets.
#define COUNT_WITH(Id, Name) WithAccessors.push_back(Id);
#define COUNT_WITHOUT(Id, Name) WithoutAccessors.push_back(Id);
    QUOR_PLAN_SHEET_LIST(COUNT_WITH, COUNT_WITHOUT)
#undef COUNT_WITH
#undef COUNT_WITHOUT
    EXPECT_EQ(WithAccessors.size(), 317u);
    EXPECT_EQ(WithoutAccessors, (std::vector<int32>{141, 142, 143}));
}

// The full catalogue, with rows where a case needs them.
class FAccessorTest : public FPlanDataTest
{
protected:
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        // This must run before SetRows, which indexes the set by catalogue id.
        Build().AddCatalogue();
        B.SetRows(QuorPlanSheet::t_debug_work, 36, 7);
        B.SetRows(QuorPlanSheet::t_unit_param, 200, 3);
        B.SetRows(QuorPlanSheet::t_vdk360_results, 8, 4);
        B.SetLabels(QuorPlanSheet::t_vdk360_results,
                    {TEXT("best"), TEXT("@"), TEXT("last"), TEXT("hero_run")});
        B.SetRows(QuorPlanSheet::word_character, 4, 2);
        B.Poke<int32>(QuorPlanSheet::word_character, 1, 0, B.AddString("Quor"));
        // A cast sheet viewing the rows of t_unit_skill_arts.
        B.SetRows(QuorPlanSheet::t_unit_skill_arts, 64, 80);
        // One row here against 80 in the aliased sheet lets a test tell whose count is returned.
        B.SetRows(QuorPlanSheet::t_cast_unit_skill_arts, 8, 1);
        Set->Sheets[QuorPlanSheet::t_cast_unit_skill_arts].AliasSheet = QuorPlanSheet::t_unit_skill_arts;
    }
};

TEST_F(FAccessorTest, CountAndRowReadTheFixedSheet)
{
    EXPECT_EQ(PlanSheet_GetCount_t_debug_work(), 7);
    EXPECT_EQ(PlanSheet_GetCount_msg_active_help(), 0);
    EXPECT_EQ(PlanSheet_GetCount_t_battle_calc_temp(), 0);
    EXPECT_EQ(PlanSheet_GetRow_t_unit_param(2), PlanSheet_GetRow(245, 2));
    EXPECT_EQ(PlanSheet_GetRow_t_unit_param(2), Set->Sheets[245].Rows.data() + 400);
    // Row 6 of 36-byte rows starts at 6 * 36 = 216.
    EXPECT_EQ(PlanSheet_GetRow_t_debug_work(6), Set->Sheets[215].Rows.data() + 216);
    // An aliased sheet counts its own rows.
    EXPECT_EQ(PlanSheet_GetCount_t_cast_unit_skill_arts(), 1);
    EXPECT_EQ(PlanSheet_GetRow_t_cast_unit_skill_arts(0),
              Set->Sheets[QuorPlanSheet::t_cast_unit_skill_arts].Rows.data());
}

TEST_F(FAccessorTest, LabelLookupsSearchTheFixedSheet)
{
    const FName Best(TEXT("best"));
    EXPECT_EQ(PlanSheet_FindRow_t_vdk360_results(Best, 0), PlanSheet_GetRow_t_vdk360_results(0));
    EXPECT_EQ(PlanSheet_FindRow_t_vdk360_results(Best, 1), PlanSheet_GetRow_t_vdk360_results(1));
    // With the last argument true, a row matches when the requested name ends in its label:
    // "my_hero_run" ends in "hero_run".
    EXPECT_EQ(PlanSheet_FindRow_t_vdk360_results(FName(TEXT("my_hero_run")), 0, true),
              PlanSheet_GetRow_t_vdk360_results(3));
    EXPECT_EQ(PlanSheet_FindRow_t_vdk360_results(FName(TEXT("nobody")), 0), nullptr);
    EXPECT_EQ(PlanSheet_FindRowIndex_t_vdk360_results(FName(TEXT("LAST")), 0), 2);
    EXPECT_EQ(PlanSheet_FindRowIndex_t_vdk360_results(Best, 1), 1);
    // The "best" group is row 0 plus its "@" row 1. Row 2 carries a label of its own, so a third
    // row does not exist.
    EXPECT_EQ(PlanSheet_FindRowIndex_t_vdk360_results(Best, 2), -1);
    EXPECT_EQ(PlanSheet_FindRowIndex_t_vdk360_results(FName(TEXT("nobody")), 0), -1);
    // Index lookups never use suffix mode.
    EXPECT_EQ(PlanSheet_FindRowIndex_t_vdk360_results(FName(TEXT("my_hero_run")), 0), -1);
}

TEST_F(FAccessorTest, CharacterWordReadsTheStringOfItsRow)
{
    EXPECT_EQ(PlanData_GetCharacterWordText(1).ToUtf8(), "Quor");
    EXPECT_EQ(PlanData_GetCharacterWord(1), (TArray<uint8>{'Q', 'u', 'o', 'r'}));
    EXPECT_TRUE(FReportRecorder::Take().empty());
}
} // namespace
