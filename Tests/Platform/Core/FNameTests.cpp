#include "Platform/Core/Archive.h"
#include "Platform/Core/FName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(FNameTable, FixedNamesComeFirstInEnumOrder)
{
    const struct
    {
        EName Name;
        const TCHAR* Text;
    } Cases[] = {
        {NAME_None, u"None"},         {NAME_Log, u"Log"},         {NAME_Warning, u"Warning"},
        {NAME_Error, u"Error"},       {NAME_Init, u"Init"},       {NAME_Exit, u"Exit"},
        {NAME_Cmd, u"Cmd"},           {NAME_Title, u"Title"},     {NAME_Critical, u"Critical"},
        {NAME_DevLoad, u"DevLoad"},   {NAME_DevSave, u"DevSave"}, {NAME_Game, u"Game"},
        {NAME_Engine, u"Engine"},     {NAME_Core, u"Core"},       {NAME_Script, u"Script"},
        {NAME_PlanData, u"PlanData"}, {NAME_Launch, u"Launch"},
    };
    ASSERT_EQ(int(ARRAY_COUNT(Cases)), int(NAME_FixedCount));
    for (const auto& C : Cases)
    {
        EXPECT_EQ(FName(C.Name).ToString().Str(), std::u16string(C.Text));
        EXPECT_EQ(FName(C.Text, FNAME_Find).GetIndex(), int32(C.Name)) << FString(C.Text).ToUtf8();
    }
    EXPECT_TRUE(FName(u"none").IsNone());
    EXPECT_GE(FName::GetNameCount(), int32(NAME_FixedCount));
}

TEST(FNameTable, CaseInsensitiveAndFirstSpellingKept)
{
    const FName First(u"QuorTestActorName");
    const FName Second(u"QUORTESTACTORNAME");
    EXPECT_EQ(First, Second);
    EXPECT_EQ(Second.ToString().Str(), u"QuorTestActorName");
    EXPECT_EQ(FName(u"quortestactorname", FNAME_Find), First);
    const FName FullWidth(u"Ｑｕｏｒ", FNAME_Add);
    EXPECT_EQ(FName(u"ｑＵＯＲ", FNAME_Find), FullWidth);
}

TEST(FNameTable, FindMissesGiveNoneAndAddNothing)
{
    const int32 Before = FName::GetNameCount();
    const FName Missing(u"NeverAddedAnywhere_Name", FNAME_Find);
    EXPECT_TRUE(Missing.IsNone());
    EXPECT_EQ(FName(u"NeverAddedEither_7", FNAME_Find), FName());
    EXPECT_EQ(FName::GetNameCount(), Before);
    EXPECT_TRUE(FName(u"").IsNone());
    EXPECT_TRUE(FName(static_cast<const TCHAR*>(nullptr)).IsNone());
}

TEST(FNameNumber, TrailingNumberSplit)
{
    const struct
    {
        const TCHAR* Text;
        const TCHAR* Plain;
        int32 Number;
    } Cases[] = {
        {u"A_0", u"A", 1},
        {u"Actor_3", u"Actor", 4},
        {u"A_01", u"A_01", 0}, // leading zero: part of the text
        {u"A_", u"A_", 0},
        {u"_5", u"_5", 0}, // no text before the number
        {u"A_B_12", u"A_B", 13},
        {u"A_2147483646", u"A", INT32_MAX},
        {u"A_2147483647", u"A_2147483647", 0}, // number + 1 would not fit
        {u"A_1x", u"A_1x", 0},
        {u"Plain", u"Plain", 0},
    };
    for (const auto& C : Cases)
    {
        const FName N(C.Text);
        EXPECT_EQ(N.GetPlainName().Str(), std::u16string(C.Plain)) << FString(C.Text).ToUtf8();
        EXPECT_EQ(N.GetNumber(), C.Number) << FString(C.Text).ToUtf8();
        EXPECT_EQ(N.ToString().Str(), std::u16string(C.Text)) << FString(C.Text).ToUtf8();
    }
    EXPECT_EQ(FName(u"Actor_3"), FName(u"Actor", 4, FNAME_Add));
    EXPECT_NE(FName(u"Actor_3"), FName(u"Actor"));
    EXPECT_FALSE(FName(u"None_0").IsNone());
}

TEST(FNameTable, InvalidIndexGivesEmptyText)
{
    EXPECT_FALSE(FName::IsValidIndex(-1));
    EXPECT_FALSE(FName::IsValidIndex(FName::GetNameCount()));
    EXPECT_TRUE(FName::GetEntry(1 << 30).IsEmpty());
}

TEST(FNameArchive, DefaultArchiveStoresText)
{
    TArray<uint8> Bytes;
    FMemoryWriter Writer(Bytes);
    FName Out(u"Stored_Name_4");
    Writer << Out;
    // int32 length + "Stored_Name_4" in UTF-16.
    EXPECT_EQ(Bytes.size(), 4u + 2u * 13u);
    FMemoryReader Reader(Bytes);
    FName In;
    Reader << In;
    EXPECT_FALSE(Reader.IsError());
    EXPECT_EQ(In, Out);
    EXPECT_EQ(In.GetNumber(), 5);
}
// ---- Hard-coded names ----

TEST(FNameHardcoded, EnteredAtTheirIndicesWhileTextNamesStartAfterTheKeptRange)
{
    const FHardcodedName Names[] = {{1700, u"QuorFixedNameA"}, {1702, u"QuorFixedNameB"}};
    FString Error;
    ASSERT_TRUE(FName::AddHardcodedNames(Names, Error)) << Error.ToUtf8();
    EXPECT_EQ(FName::GetEntry(1700).ToUtf8(), "QuorFixedNameA");
    EXPECT_EQ(FName::GetEntry(1701).ToUtf8(), "");
    EXPECT_EQ(FName(u"quorfixednameb", FNAME_Find), FName(u"QuorFixedNameB", 0, FNAME_Find));
    EXPECT_EQ(FName(u"quorfixednameb", FNAME_Find).GetIndex(), 1702);
    EXPECT_GT(FName(u"QuorTextNameAfterFixed").GetIndex(), NAME_MaxHardcodedIndex);
    // The same names again: nothing changes, the table does not grow.
    const int32 Count = FName::GetNameCount();
    EXPECT_TRUE(FName::AddHardcodedNames(Names, Error)) << Error.ToUtf8();
    EXPECT_EQ(FName::GetNameCount(), Count);
}

TEST(FNameHardcoded, ARepeatedIndexOrTextIsRefusedNamingBothAndEntersNothing)
{
    FString Error;
    const FHardcodedName Taken[] = {{1710, u"QuorClashTaken"}};
    ASSERT_TRUE(FName::AddHardcodedNames(Taken, Error));
    const FName ByText(u"QuorClashByText"); // a name entered by text first
    struct FCase
    {
        const char* What;
        std::vector<FHardcodedName> Names;
        std::vector<std::string> Named; // both entries appear in the error
    };
    const FCase Cases[] = {
        {"index of another name",
         {{1711, u"QuorClashFree1"}, {1710, u"QuorClashOther"}},
         {"1710 \"QuorClashOther\"", "1710 \"QuorClashTaken\""}},
        {"text at another index, other case",
         {{1712, u"QUORCLASHTAKEN"}},
         {"1712 \"QUORCLASHTAKEN\"", "1710 \"QuorClashTaken\""}},
        {"text entered as a name by text",
         {{1713, u"QuorClashByText"}},
         {"1713 \"QuorClashByText\"", "\"QuorClashByText\""}},
        {"index twice in the list",
         {{1714, u"QuorClashFree2"}, {1714, u"QuorClashFree3"}},
         {"1714 \"QuorClashFree3\"", "1714 \"QuorClashFree2\""}},
        {"text twice in the list",
         {{1715, u"QuorClashFree4"}, {1716, u"quorclashfree4"}},
         {"1716 \"quorclashfree4\"", "1715 \"QuorClashFree4\""}},
        {"index past the kept range", {{NAME_MaxHardcodedIndex + 1, u"QuorClashFree5"}}, {"2001"}},
        {"no text", {{1717, u""}}, {"1717"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const int32 Count = FName::GetNameCount();
        Error.Empty();
        EXPECT_FALSE(FName::AddHardcodedNames(C.Names, Error));
        for (const std::string& Part : C.Named)
            EXPECT_NE(Error.ToUtf8().find(Part), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(FName::GetNameCount(), Count);
        EXPECT_EQ(FName::GetEntry(1710).ToUtf8(), "QuorClashTaken");
        for (const FHardcodedName& N : C.Names)
        {
            if (N.Index != 1710 && N.Index <= NAME_MaxHardcodedIndex)
            {
                EXPECT_EQ(FName::GetEntry(N.Index).ToUtf8(), "") << N.Index;
            }
        }
    }
    EXPECT_GT(ByText.GetIndex(), NAME_MaxHardcodedIndex);
}
} // namespace
