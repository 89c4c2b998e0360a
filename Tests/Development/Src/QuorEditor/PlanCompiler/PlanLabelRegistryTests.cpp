/*
 * Checks the two registries that prescanning fills: one holds the defines and the label tables,
 * the other holds a table per label column and serves as a check registry. Both are global and
 * gather entries from sheet to sheet until PlanData_ResetRegistries frees them, so the expected
 * counts and table indexes depend on the order of the Prescan calls within a test.
 */
#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

using namespace PlanTest;

namespace
{
class PlanRegistryTest : public FPlanTest
{
protected:
    // Id ends up as the SheetId of the tables made from the text. The result is false for a sheet
    // without a #TYPE line.
    bool Prescan(const std::u16string& Text, int32 Id, FPlanSheetBuild* Build = nullptr)
    {
        return PlanData_PrescanSheet(Text, FString(u"t"), Build, Id);
    }
    static TArray<FString> Labels(std::initializer_list<const char16_t*> L)
    {
        TArray<FString> Out;
        for (const char16_t* S : L)
            Out.emplace_back(S);
        return Out;
    }
};

TEST_F(PlanRegistryTest, DefinesAreGlobalToTheRunAndTheFirstValueStays)
{
    Prescan(Btx({"#DEFINE\tCOUNT\t3", "#DEFINE\tHEX\t0x10", "#TYPE\tINT", "#DATA", "#DEFINE\tLATE\t1"}), 0);
    Prescan(Btx({"#DEFINE\tcount\t9", "#TYPE\tINT"}), 1);
    ASSERT_NE(GPlanLabelRegistry->FindDefine(u"COUNT"), nullptr);
    EXPECT_EQ(GPlanLabelRegistry->FindDefine(u"Count")->Value.Str(), u"3");
    EXPECT_EQ(GPlanLabelRegistry->FindDefine(u"LATE"), nullptr); // after #DATA
    EXPECT_EQ(GPlanLabelRegistry->FindDefine(u"unknown_name"), nullptr);
    // The one message comes from the second COUNT, whose value 9 is dropped.
    EXPECT_EQ(Messages.Lines.size(), 1u);

    // "0x10" starts with a digit, so it is a define, and it reads as 0.
    FPlanSheetBuild B;
    Prescan(Btx({"#DIM\tHEX", "#TYPE\tUCHAR\tUCHAR"}), 2, &B);
    ASSERT_EQ(B.Members.size(), 2u);
    EXPECT_EQ(B.Members[0].Count, 0);
}

TEST_F(PlanRegistryTest, LabelTablesFromPrefixLinesAndDataRows)
{
    // A second #PREFIX line within the data starts a new table. An empty cell is kept as an empty
    // label, but a row that ends early adds nothing, so the row with Three is at index 2 in
    // ELabels and at index 1 in SLabels.
    Prescan(Btx({"#TYPE\tELabel\tUCHAR\tSlabel", "#PREFIX\ta_\t\tA", "#DATA", "\tone\t1\tOne", "\ttwo\t2",
                 "\t\t3\tThree", "#PREFIX\tb_\t\tB", "\tx\t4\tX", "#END", "\tafter\t5\tAfter"}),
            7);
    const auto& Tables = GPlanLabelRegistry->Tables;
    ASSERT_EQ(Tables.size(), 2u);
    EXPECT_EQ(Tables[0].EPrefix.Str(), u"a_");
    EXPECT_EQ(Tables[0].SPrefix.Str(), u"A");
    EXPECT_EQ(Tables[0].SheetId, 7);
    EXPECT_EQ(Tables[0].ELabels, Labels({u"one", u"two", u""}));
    EXPECT_EQ(Tables[0].SLabels, Labels({u"One", u"Three"})); // the short row has no S cell
    EXPECT_EQ(Tables[1].ELabels, Labels({u"x"}));
    EXPECT_EQ(Tables[1].SLabels, Labels({u"X"}));

    // The check registry: one table per label column.
    const auto& Checked = GPlanLabelCheckRegistry->Tables;
    // Two prefixes by two label columns make four. A check table keeps its prefix and labels in
    // the E fields even for an Slabel column, as index 0 shows.
    ASSERT_EQ(Checked.size(), 4u);
    EXPECT_EQ(Checked[0].EPrefix.Str(), u"A");
    EXPECT_EQ(Checked[2].EPrefix.Str(), u"a_");
}

TEST_F(PlanRegistryTest, SheetsWithoutBothLabelColumnsOrWithEarlyPrefixGetNoMainTable)
{
    Prescan(Btx({"#TYPE\tSlabel\tUCHAR", "#PREFIX\tONLY", "#DATA", "\tx\t1"}), 0);
    EXPECT_TRUE(GPlanLabelRegistry->Tables.empty());
    ASSERT_EQ(GPlanLabelCheckRegistry->Tables.size(), 1u);
    EXPECT_EQ(GPlanLabelCheckRegistry->Tables[0].ELabels, Labels({u"x"}));

    // A #PREFIX line ahead of #TYPE adds no table to either registry; the count of 1 is left from
    // the first sheet.
    Prescan(Btx({"#PREFIX\tP\tp_", "#TYPE\tSlabel\tELabel", "#DATA", "\tx\tx"}), 1);
    EXPECT_TRUE(GPlanLabelRegistry->Tables.empty());
    EXPECT_EQ(GPlanLabelCheckRegistry->Tables.size(), 1u);

    EXPECT_FALSE(Prescan(Btx({"#PREFIX\tQ\tq_", "#DATA", "\tx\tx"}), 2)); // no #TYPE: no labels at all
    EXPECT_EQ(GPlanLabelCheckRegistry->Tables.size(), 1u);
}

TEST_F(PlanRegistryTest, FindsTablesByPrefix)
{
    Prescan(Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tPC\tpc_"}), 0);
    Prescan(Btx({"#TYPE\tELabel\tSlabel", "#PREFIX\t\tANY"}), 1);
    // The whole E prefix has to match, in any letter case. The S prefix is not searched, so pc
    // finds nothing although table 0 has PC there.
    EXPECT_EQ(GPlanLabelRegistry->FindTable(u"PC_"), 0);
    EXPECT_EQ(GPlanLabelRegistry->FindTable(u""), 1);
    EXPECT_EQ(GPlanLabelRegistry->FindTable(u"pc"), -1);
    // The prefix may stand anywhere in the text, and the earlier table wins over the empty prefix
    // of table 1.
    EXPECT_EQ(GPlanLabelRegistry->FindTableInText(u"xpc_y"), 0);
    EXPECT_EQ(GPlanLabelRegistry->FindTableInText(u"PC_y"),
              1); // case-sensitive; the empty prefix matches all
}

TEST_F(PlanRegistryTest, LookupOfNumbersContinuationAndLabels)
{
    FPlanLabelTable T;
    T.EPrefix = FString(u"p_");
    for (const char16_t* L : {u"zero", u"one", u"One", u"@", u"five"})
        T.ELabels.emplace_back(L);
    const FString Name(u"t");
    const FPlanTextContext At{&Name, 1, 2};
    // A number is read from its leading digits and becomes LastValue; @ then returns that 12 and
    // not its own index 3. A label gives its index and sets LastValue as well.
    EXPECT_EQ(T.Lookup(u"12abc", At, true), 12);
    EXPECT_EQ(T.Lookup(u"@", At, true), 12);
    EXPECT_EQ(T.Lookup(u"FIVE", At, true), 4);
    EXPECT_EQ(T.Lookup(u"@", At, true), 4);
    EXPECT_EQ(T.Lookup(u"one", At, true), 1); // the first of equal labels
    EXPECT_EQ(T.Lookup(u"-3", At, true), -3);
    EXPECT_TRUE(Messages.Lines.empty());
    // The last argument decides whether a miss is reported; the result is -1 either way.
    EXPECT_EQ(T.Lookup(u"missing", At, false), -1);
    EXPECT_EQ(T.Lookup(u"", At, false), -1);
    EXPECT_TRUE(Messages.Lines.empty());
    EXPECT_EQ(T.LastValue, -3); // a failed lookup keeps the last value
    EXPECT_EQ(T.Lookup(u"missing", At, true), -1);
    ASSERT_EQ(Messages.Lines.size(), 1u);
    EXPECT_EQ(Messages.Lines[0].Str(), u"BTX [t:l=1:c=B] で SPECIAL [p_] で [missing] が見つからない");
}

TEST_F(PlanRegistryTest, ContinuationLabelsMayRepeatOtherLabelsMayNot)
{
    Prescan(Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tS\ts_", "#DATA", "\ta\ta", "\t@\t@", "\t@\t@", "\tA\tb",
                 "\ta\tc"}),
            0);
    // "a" appears three times: the second repeat reports both earlier ones.
    ASSERT_EQ(Messages.Lines.size(), 3u);
    EXPECT_EQ(Messages.Lines[0].Str(), u"BTX [t:l=7:c=B] prefix[S] でラベル名 [A] が再定義されている");
    EXPECT_EQ(Messages.Lines[1].Str(), u"BTX [t:l=8:c=B] prefix[S] でラベル名 [a] が再定義されている");
    EXPECT_EQ(Messages.Lines[2].Str(), u"BTX [t:l=8:c=B] prefix[S] でラベル名 [a] が再定義されている");
}

TEST_F(PlanRegistryTest, ResetFreesBothRegistries)
{
    Prescan(Btx({"#DEFINE\tX\t1", "#TYPE\tSlabel\tELabel", "#PREFIX\tS\ts_"}), 0);
    ASSERT_TRUE(GPlanLabelRegistry);
    PlanData_ResetRegistries();
    EXPECT_FALSE(GPlanLabelRegistry);
    EXPECT_FALSE(GPlanLabelCheckRegistry);
    // This prescan creates the registry anew. X can be defined again without a message because its
    // old value went with the reset.
    Prescan(Btx({"#DEFINE\tX\t2", "#TYPE\tINT"}), 0);
    EXPECT_TRUE(Messages.Lines.empty());
    EXPECT_EQ(GPlanLabelRegistry->FindDefine(u"X")->Value.Str(), u"2");
}
} // namespace
