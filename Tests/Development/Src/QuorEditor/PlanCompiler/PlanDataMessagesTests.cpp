// Bad sheet snippets and the exact messages the compiler gives for them.
#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataRows.h"

#include <optional>
#include <vector>

using namespace PlanTest;

namespace
{
struct FMessageCase
{
    const char* What;
    std::u16string Text;
    std::vector<std::u16string> Expected;
    // Sheets prescanned before Text: (sheet id, text).
    std::vector<std::pair<int32, std::u16string>> Before = {};
    // When set, the rows are compiled from this text on Text's structure.
    std::optional<std::u16string> RowsText = std::nullopt;
};

std::vector<std::u16string> Times(int32 N, const std::u16string& Line)
{
    return std::vector<std::u16string>(size_t(N), Line);
}

class PlanMessagesTest : public FPlanTest
{
protected:
    void SetUp() override
    {
        FPlanTest::SetUp();
        PlanData_SetSourceDir(FString(u"src"));
    }

    std::vector<std::u16string> Run(const FMessageCase& C)
    {
        for (const auto& [Id, Text] : C.Before)
            PlanData_PrescanSheet(Text, FString(u"before"), nullptr, Id);
        Messages.Lines.clear();
        FPlanSheetBuild Build;
        PlanData_PrescanSheet(C.Text, FString(u"t"), &Build, 0);
        TArray<TArray<uint8>> Strings;
        PlanData_CompileRows(FString(u"t"), Build, Strings, C.RowsText ? *C.RowsText : C.Text);
        std::vector<std::u16string> Out;
        for (const FString& L : Messages.Lines)
            Out.push_back(L.Str());
        PlanData_ResetRegistries();
        return Out;
    }
};

TEST_F(PlanMessagesTest, EachBadSnippetGivesItsExactMessages)
{
    const std::u16string BitArrays = u"BTX [t:l=3:c=C] で ビットフィールドで配列を使っている";
    const std::u16string BitMax = u"BTX [t:l=3:c=C] ULONG で MAX(2) 指定が 1 より大きい";
    const FMessageCase Cases[] = {
        // Structure.
        {"negative #DIM",
         Btx({"#DIM\t-2", "#TYPE\tUCHAR"}),
         {u"BTX [t:l=1:c=B] で #DIM の値が -2 でおかしい"}},
        {"unknown #STRUCT_ONLY sheet",
         Btx({"#STRUCT_ONLY\tnope", "#TYPE\tUCHAR"}),
         {u"BTX [t:l=1:c=B] で #STRUCT_ONLY の シート名 nope がおかしい"}},
        {"unknown type word",
         Btx({"#TYPE\tUCHAR\tFLOAT"}),
         {u"BTX [t:l=1:c=C] で メンバー変数の タイプ FLOAT がおかしい"}},
        {"8bit in a design sheet",
         Btx({"#TYPE\t8bit\tg"}),
         {u"BTX [t:l=1:c=B] で メンバー変数の タイプ 8bit はデータシートでは禁止です"}},
        {"BIT arrays are refused", Btx({"#TYPE\tBIT"}), {u"BTX [t:l=1:c=B] で 変数タイプ BIT は使用禁止"}},
        {"bit group with #DIM", Btx({"#WORK", "#DIM\t\t2", "#TYPE\t16bit\tg"}), Times(16, BitArrays)},
        {"unequal cast groups",
         Btx({"#CAST\t0\t\t1\t\t\t2", "#TYPE\tINT\tINT\tINT\tINT\tINT\tINT"}),
         {u"BTX [t:l=2:c=G] で #CAST 8 byte != 12 byte キャストサイズ がおかしい"}},
        {"cast numbers out of order",
         Btx({"#CAST\t0\t2", "#TYPE\tINT\tINT"}),
         {u"BTX [t:l=2:c=C] で #CAST キャスト番号 2 がおかしい"}},
        {"MAX below MIN",
         Btx({"#MIN\t5", "#MAX\t3", "#TYPE\tUCHAR"}),
         {u"BTX [t:l=3:c=B] MIN MAX 指定 MIN より MAX が小さい"}},
        {"byte ranges",
         Btx({"#MAX\t256\t-1", "#MIN\t-1\t-200", "#TYPE\tUCHAR\tCHAR"}),
         {u"BTX [t:l=3:c=B] UCHAR で MIN(-1) 指定が 0 より小さい",
          u"BTX [t:l=3:c=B] UCHAR で MAX(256) 指定が 255 より大きい",
          u"BTX [t:l=3:c=C] SCHAR で MIN(-200) 指定が -128 より小さい"}},
        {"short and long ranges",
         Btx({"#MIN\t-1\t-40000\t-1\t-2147483647", "#MAX\t70000\t40000\t2147483647\t2147483647",
              "#TYPE\tUSHORT\tSHORT\tULONG\tLONG"}),
         {u"BTX [t:l=3:c=B] USHORT で MIN(-1) 指定が 0 より小さい",
          u"BTX [t:l=3:c=B] USHORT で MAX(70000) 指定が 65535 より大きい",
          u"BTX [t:l=3:c=C] SSHORT で MIN(-40000) 指定が -32768 より小さい",
          u"BTX [t:l=3:c=C] SSHORT で MAX(40000) 指定が 32768 より大きい",
          u"BTX [t:l=3:c=D] ULONG で MIN(-1) 指定が 0 より小さい",
          u"BTX [t:l=3:c=D] ULONG で MAX(2147483647) 指定が 2147483646 より大きい",
          u"BTX [t:l=3:c=E] SLONG で MIN(-2147483647) 指定が -2147483646 より小さい",
          u"BTX [t:l=3:c=E] SLONG で MAX(2147483647) 指定が 2147483646 より大きい"}},
        {"bit ranges come from the group-name column", Btx({"#WORK", "#MAX\t\t2", "#TYPE\t8bit\tg"}),
         Times(8, BitMax)},
        {"member names",
         Btx({"#TYPE\tUCHAR\tUCHAR", "#MEMBER\ta-b\tok\tghost"}),
         {u"BTX [t:l=2:c=B] で メンバー変数 a-b の名前がおかしい",
          u"BTX [t:l=2:c=D] で メンバー変数 ghost の型宣言がおかしい"}},
        // Defines.
        {"defines",
         Btx({"#DEFINE\tmax\t4", "#DEFINE\tX\t0x10", "#DEFINE\tY\t\tabc", "#TYPE\tINT"}),
         {u"BTX [t:l=1:c=B] で #DEFINE で max はすでに定義されている",
          u"BTX [t:l=3:c=D] で #DEFINE で abc １０進数の数値じゃない"},
         {{5, Btx({"#DEFINE\tMAX\t3", "#TYPE\tINT"})}}},
        // Labels.
        {"label checks",
         Btx({"#TYPE\tSlabel\tELabel\tUCHAR", "#PREFIX\tlock\tmine_", "#DATA", "\t1st\tA\t0", "\tAa\tB\t0",
              "\taa\tC\t0", "\t@\t@\t0", "\t@\t@\t0", "\t+x\tD\t0"}),
         {u"BTX [t:l=2:c=B] prefix[lock] は既に シート[src\\battle_lockup.btx] で使われています",
          u"BTX [t:l=4:c=B] prefix[lock] でラベル名 [1st] の先頭が数値",
          u"BTX [t:l=6:c=B] prefix[lock] でラベル名 [aa] が再定義されている",
          u"BTX [t:l=9:c=B] prefix[lock] でラベル名 [+x] の先頭が数値"},
         {{64, Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tLOCK\tlock_"})}}},
        {"a sheet's two prefixes are equal",
         Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tsame\tSAME"}),
         {u"BTX [t:l=2:c=C] prefix[SAME] は既に シート[src\\msg_active_help.btx] で使われています"}},
        {"an empty prefix",
         Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\t\tp_"}),
         {u"BTX [t:l=2:c=B] prefix[] は既に シート[src\\msg_active_help.btx] で使われています"}},
        // Rows.
        {"value overflow",
         Btx({"#TYPE\tUCHAR\tUSHORT\tCHAR\tSHORT\tINT", "#DATA", "\t256\t65536\t128\t32768\t99999999999",
              "\t-1\t-1\t-1\t-1\t-1", "\t-2\t-2\t-129\t-32769\t0"}),
         {u"BTX [t:l=3:c=B] で 型 UCHAR が 256 でオーバーしている",
          u"BTX [t:l=3:c=C] で 型 USHORT が 65536 でオーバーしている",
          u"BTX [t:l=3:c=D] で 型 SCHAR が 128 でオーバーしている",
          u"BTX [t:l=3:c=E] で 型 SSHORT が 32768 でオーバーしている",
          u"BTX [t:l=5:c=B] で 型 UCHAR が -2 でオーバーしている",
          u"BTX [t:l=5:c=C] で 型 USHORT が -2 でオーバーしている",
          u"BTX [t:l=5:c=D] で 型 SCHAR が -129 でオーバーしている",
          u"BTX [t:l=5:c=E] で 型 SSHORT が -32769 でオーバーしている"}},
        {"space in a row label",
         Btx({"#TYPE\tSlabel\tUCHAR", "#DATA", "\tbad label\t1"}),
         {u"BTX [t:l=3:c=B] で sLabel (bad label) に空白が含まれている"}},
        {"unknown #SPECIAL tables",
         Btx({"#TYPE\tUCHAR\tGLOBAL", "#SPECIAL\tnone_\tnone_;other_", "#DATA"}),
         {u"BTX [t:l=2:c=B] で SPECIAL [none_] が見つからない",
          u"BTX [t:l=2:c=C] で SPECIAL [none_] が見つからない",
          u"BTX [t:l=2:c=C] で SPECIAL [other_] が見つからない"}},
        {"label lookups",
         Btx({"#TYPE\tUCHAR\tGLOBAL", "#SPECIAL\tgrow_\tgrow_", "#DATA", "\tzz\tgrow_zz", "\t\tother_a",
              "\t@\t5"}),
         {u"BTX [t:l=4:c=B] で SPECIAL [grow_] で [zz] が見つからない",
          u"BTX [t:l=4:c=C] で SPECIAL [grow_] で [zz] が見つからない",
          u"BTX [t:l=5:c=B] で SPECIAL [grow_] 何も入力されていません",
          u"BTX [t:l=5:c=C] で other_a は GLOBAL 使用宣言されてないラベル"},
         {{73, Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tGROW\tgrow_", "#DATA", "\ta\ta", "\tb\tb"})}}},
        {"unit number outside the board",
         Btx({"#TYPE\tUCHAR", "#SPECIAL\tUNION_BOARD3", "#DATA", "#\tUB_START", "\t4", "#\tUB_END"}),
         {u"BTX [t:l=5:c=B] で UNION_BOARD の値が 4 でおかしい"}},
        {"board larger than the table",
         Btx({"#TYPE\tUCHAR", "#SPECIAL\tUNION_BOARD300"}),
         {u"BTX [t:l=2:c=B] UNION_BOARD size 300 is above 255"}},
        {"more data lines than the base file's rows",
         Btx({"#TYPE\tUCHAR", "#DATA", "\t1", "#END"}),
         {u"BTX [t:l=4:c=A] で 日本語版(1行)よりデータ行が長いです"},
         {},
         Btx({"#TYPE\tUCHAR", "#DATA", "\t1", "\t2", "#END"})},
        {"a write outside the row",
         Btx({"#DIM\t0", "#TYPE\tUCHAR", "#DATA", "\t5"}),
         {u"BTX [t:l=4:c=B] で size=0 dtype.m_dtSize=0 を超えた"}},
        {"wide characters in a byte string",
         Btx({"#TYPE\tstring", "#DATA", "\t日本"}),
         {u"BTX [t:l=3:c=B] string 日本 has characters that do not fit in one byte"}},
        {"over-long line",
         u"#TYPE\tUCHAR\n#DATA\n\t" + std::u16string(5000, u'7') + u"\n",
         {u"BTX [t:l=3:c=B] line with a cell longer than 4095 characters is refused"}},
    };
    for (const FMessageCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(Run(C), C.Expected);
    }
}

TEST_F(PlanMessagesTest, ReportsAreCountedAndTheSheetStillCompiles)
{
    FPlanSheetBuild Build;
    const std::u16string Text = Btx({"#TYPE\tUCHAR\tFLOAT\tUCHAR", "#DATA", "\t300\t\t2"});
    EXPECT_TRUE(PlanData_PrescanSheet(Text, FString(u"t"), &Build, 0));
    TArray<TArray<uint8>> Strings;
    PlanData_CompileRows(FString(u"t"), Build, Strings, Text);
    EXPECT_EQ(GPlanDataErrorCount, 2);
    ASSERT_EQ(Build.Rows.size(), 1u);
    EXPECT_EQ(Build.Rows[0].Bytes, (TArray<uint8>{44, 2, 0, 0})); // 300 kept truncated
}
} // namespace
