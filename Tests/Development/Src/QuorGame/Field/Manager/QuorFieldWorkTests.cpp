/*
 * Exercises the field manager's work store, which keeps integers and flags under a kind and an
 * index. Values are written through one form of address, such as a decimal id, a packed id or a
 * label, and read back by kind and index, so a wrong decode shows up in the store itself. Later
 * tests load small text tables and check the operations that write works from their rows. The
 * tests share Field from the base fixture, and loops reset it or clear their writes where one case
 * could satisfy the next.
 */
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"

#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <bit>
#include <string>

namespace
{
class FieldWorkTest : public FFieldTest
{
protected:
    // The work-label table of a map, loaded into the manager.
    void LoadWorkLabels(std::string_view Rows)
    {
        PutTableText(TEXT("ABC_0010_DATA_000"),
                     "Table ABC_0010_WORK_LABEL\nColumn text LABEL\nColumn int KIND\n"
                     "Column int INDEX\n" +
                         std::string(Rows) + "End\n");
        // A failed assertion leaves only this helper; the calling test goes on with the failure
        // already recorded.
        ASSERT_TRUE(Field->Tables.WorkLabels.LoadMapWorkLabels(TEXT("ABC_0010")));
    }
};

TEST_F(FieldWorkTest, NumericIdsNameIntOrBoolWorkByKindAndIndex)
{
    // An id is kind * 1000 + index, with 100000 added for a flag. 107190 loses 100000, and 7190
    // then splits into kind 7 and index 190.
    struct FCase
    {
        int32 Id;
        bool bBool;
        int32 Kind, Index;
    } const Cases[] = {
        {0, false, 0, 0},     {1005, false, 1, 5},     {15255, false, 15, 255}, {100000, true, 0, 0},
        {101005, true, 1, 5}, {115255, true, 15, 255}, {7190, false, 7, 190},   {107190, true, 7, 190},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Id);
        Field->SetWorkById(C.Id, 7);
        if (C.bBool)
        {
            EXPECT_EQ(Field->GetBoolWork(C.Kind, C.Index), 1); // any non-zero value sets
            // Integers and flags have separate stores, so the same position in the other store
            // must stay 0.
            EXPECT_EQ(Field->GetIntWork(C.Kind, C.Index), 0);
            EXPECT_EQ(Field->GetWorkById(C.Id), 1);
            Field->SetWorkById(C.Id, 0);
            EXPECT_EQ(Field->GetBoolWork(C.Kind, C.Index), 0);
        }
        else
        {
            EXPECT_EQ(Field->GetIntWork(C.Kind, C.Index), 7);
            EXPECT_EQ(Field->GetWorkById(C.Id), 7);
            // Cleared because the flag cases reuse these positions: 107190 expects the integer at
            // kind 7, index 190 to be 0 after 7190 wrote it.
            Field->SetIntWork(C.Kind, C.Index, 0);
        }
    }
}

TEST_F(FieldWorkTest, FlagsShareAWordOfFourBits)
{
    // SetBoolWork returns the whole word after the write. Indexes 0, 2 and 3 give 1 + 4 + 8 = 0xD,
    // index 1 adds 2 for 0xF, and clearing it brings back 0xD.
    EXPECT_EQ(Field->SetBoolWork(4, 0, true), 0x1u);
    EXPECT_EQ(Field->SetBoolWork(4, 2, true), 0x5u);
    EXPECT_EQ(Field->SetBoolWork(4, 3, true), 0xDu);
    EXPECT_EQ(Field->SetBoolWork(4, 1, true), 0xFu);
    EXPECT_EQ(Field->SetBoolWork(4, 1, false), 0xDu);
    EXPECT_EQ(Field->SetBoolWork(4, 4, true), 0x1u); // the next word
    // Four flags to a word make 64 words for the 256 indexes of a kind, so kind 4 begins at word
    // 256 and its index 4 is bit 0 of word 257.
    EXPECT_EQ(Field->GetState().BoolWork[4 * 64], 0xDu);
    EXPECT_EQ(Field->GetState().BoolWork[4 * 64 + 1], 0x1u);
    for (const auto& [Index, On] : {std::pair{0, 1}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 0}})
        EXPECT_EQ(Field->GetBoolWork(4, Index), On) << Index;
}

TEST_F(FieldWorkTest, PositionsOutsideTheArraysReadZeroAndDropWrites)
{
    // The limit applies to the flat position kind * 256 + index. Kind 15, index 255 is 4095, the
    // last one inside; index 256 makes 4096 and is refused.
    struct FCase
    {
        int32 Kind, Index;
        bool bInside;
    } const Cases[] = {
        {15, 255, true},           {0, 256, true}, // an index above 255 reaches the next kind
        {15, 256, false},          {16, 0, false}, {-1, 0, false}, {0, -1, false}, {3, 100000, false},
        {0x40000000 | 1, 0, true}, // read and write masks drop the top bits
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Kind << "," << C.Index);
        TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
        Field->SetIntWork(C.Kind, C.Index, 99);
        Field->SetBoolWork(C.Kind, C.Index, true);
        EXPECT_EQ(Field->GetIntWork(C.Kind, C.Index), C.bInside ? 99 : 0);
        EXPECT_EQ(Field->GetBoolWork(C.Kind, C.Index), C.bInside ? 1 : 0);
        // Outside the arrays, the two writes and the two reads above warn once each.
        EXPECT_EQ(Warnings.Lines.size(), C.bInside ? 0u : 4u);
        Field->ResetFieldState();
    }
    Field->SetIntWork(0, 256, 5);
    EXPECT_EQ(Field->GetIntWork(1, 0), 5);
    // A kind bit above the read mask but inside the write mask.
    Field->SetIntWork(0x400001, 0, 3);
    // If the write mask dropped bit 0x400000 too, the 3 would have landed on kind 1, index 0 and
    // replaced the 5.
    EXPECT_EQ(Field->GetIntWork(1, 0), 5);
}

TEST_F(FieldWorkTest, PartyKindAnswersThePartyNotTheStoredBits)
{
    SetPartyMemberQuery([](const FString& Label)
                        { return Label == TEXT("C0003") ? 0 : (Label == TEXT("C0004") ? 1 : -1); });
    for (int32 I = 0; I < 8; ++I)
        Field->SetBoolWork(PARTY_WORK_KIND, I, true);
    EXPECT_EQ(Field->GetState().BoolWork[PARTY_WORK_KIND * 64], 0xFu); // written like any kind
    // The stored bit of index 0 is set above, yet its answer is -1: a read of this kind takes the
    // query's answer and ignores the store.
    const std::pair<int32, int32> Cases[] = {{0, -1}, {2, 0}, {3, 1}, {40, -1}, {41, -1}, {-1, -1}};
    for (const auto& [Index, Answer] : Cases)
    {
        EXPECT_EQ(Field->GetBoolWork(PARTY_WORK_KIND, Index), Answer) << Index;
        // A negative index has no decimal id: 102000 - 1 is 101999, which belongs to kind 1.
        if (Index >= 0)
        {
            EXPECT_EQ(Field->GetWorkById(102000 + Index), Answer) << Index;
        }
        EXPECT_EQ(GetPartyMemberFlag(Index), Answer) << Index;
    }
    EXPECT_STREQ(GetPartyMemberLabel(40), "None");
    EXPECT_EQ(GetPartyMemberLabel(41), nullptr);
}

TEST_F(FieldWorkTest, PackedIdsKeepTheKindInTheTopByte)
{
    // Bit 0x1000 marks a flag. 0x03001005 is therefore the flag of kind 3 at index 5, while
    // 0x03000005 is the integer at the same position.
    struct FCase
    {
        int32 Packed;
        bool bBool;
        int32 Kind, Index;
    } const Cases[] = {
        {0x03000005, false, 3, 5},
        {0x03001005, true, 3, 5},
        {0x03001F05, true, 3, 5}, // bits 8-11 of a bool id are ignored
        {0x0F0000FF, false, 15, 255},
        {0x00000100, false, 1, 0}, // an int index above 255 reaches the next kind
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Packed);
        Field->SetWorkByPackedId(C.Packed, 9);
        EXPECT_EQ(C.bBool ? Field->GetBoolWork(C.Kind, C.Index) : Field->GetIntWork(C.Kind, C.Index),
                  C.bBool ? 1 : 9);
        EXPECT_EQ(Field->GetWorkByPackedId(C.Packed), C.bBool ? 1 : 9);
        // The second and third cases name the same flag, so without the reset a dropped write
        // could pass on the value left behind.
        Field->ResetFieldState();
    }
    TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
    const int32 Negative = int32(0x80000005u);
    Field->SetWorkByPackedId(Negative, 4);
    EXPECT_EQ(Field->GetWorkByPackedId(Negative), 0);
    // Without its sign bit the id would mean kind 0, index 5, so a write that slipped through
    // would show here.
    EXPECT_EQ(Field->GetIntWork(0, 5), 0);
    EXPECT_TRUE(Warnings.Lines.empty()); // never even looked at
}

TEST_F(FieldWorkTest, LabelsResolveThroughTheWorkLabelTable)
{
    // With no label table loaded, reads give the same answers as for an unknown label, and the
    // write below has no effect.
    EXPECT_EQ(Field->GetWorkByLabel(TEXT("ANY")), -1);
    EXPECT_EQ(Field->GetWorkIdByLabel(TEXT("ANY")), WORK_ID_UNKNOWN_LABEL);
    Field->SetWorkByLabel(TEXT("ANY"), 1);

    // The INDEX cell carries the flag bit 0x1000 as well: 0x1005 is flag 5 of kind 3, with decimal
    // id 100000 + 3000 + 5, and a plain 17 is an integer. Labels match in either case.
    LoadWorkLabels("Row \"TALKED\" 3 0x1005\nRow \"COUNT\" 2 17\nRow \"ALPHA\" 1 0x1FFF\n");
    Field->SetWorkByLabel(TEXT("talked"), 5);
    Field->SetWorkByLabel(TEXT("COUNT"), 12);
    EXPECT_EQ(Field->GetBoolWork(3, 5), 1);
    EXPECT_EQ(Field->GetIntWork(2, 17), 12);
    EXPECT_EQ(Field->GetWorkByLabel(TEXT("Talked")), 1);
    EXPECT_EQ(Field->GetWorkByLabel(TEXT("COUNT")), 12);
    EXPECT_EQ(Field->GetWorkIdByLabel(TEXT("TALKED")), 103005);
    EXPECT_EQ(Field->GetWorkIdByLabel(TEXT("COUNT")), 2017);
    EXPECT_EQ(Field->GetWorkByLabel(TEXT("MISSING")), -1);
    EXPECT_EQ(Field->GetWorkIdByLabel(TEXT("MISSING")), WORK_ID_UNKNOWN_LABEL);
    int32 Kind = 0, Index = 0;
    bool bBool = false;
    // The lookup hands back the index without a range check; the limit applies only when the work
    // is written.
    ASSERT_TRUE(Field->FindWorkByLabel(TEXT("ALPHA"), Kind, Index, bBool));
    EXPECT_EQ(Kind, 1);
    EXPECT_EQ(Index, 0xFFF);
    EXPECT_TRUE(bBool);
    {
        // Index 4095 of kind 1 lies outside: dropped with a warning.
        TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
        Field->SetWorkByLabel(TEXT("ALPHA"), 1);
        EXPECT_EQ(Warnings.Lines.size(), 1u);
    }
}

TEST_F(FieldWorkTest, FlagSetsWriteTheirPairsAndClearTheirWorks)
{
    PutTableText(QUEST_DATA_PACKAGE, R"(
Table QUEST_FLAG_SET
Column cond VALID
Column none
Column none
Column int W0
Column int V0
Column int W1
Column int V1
Column int W2
Column int V2
Column int W3
Column int V3
Row { bool(3, 1) } 0x03000000 4 0x03001010 1 -1 0 0x03000009 9
Row { 0 } 0x03000001 5 -1 0 -1 0 -1 0
Row - 0x03000002 6 0x03000003 7 0x03000004 8 0x03000005 9
End
)");
    ASSERT_TRUE(Field->Tables.QuestFlagSets.Load(QUEST_DATA_PACKAGE, TEXT("QUEST_FLAG_SET")));
    // The first row's condition reads this flag, so it must be set before the flag sets are
    // applied.
    Field->SetBoolWork(3, 1, true);
    Field->ApplyQuestFlagSet();
    EXPECT_EQ(Field->GetIntWork(3, 0), 4);
    // 0x03001010 is a flag of kind 3 at index 0x10, which is 16.
    EXPECT_EQ(Field->GetBoolWork(3, 16), 1);
    EXPECT_EQ(Field->GetIntWork(3, 9), 0); // after the negative id
    EXPECT_EQ(Field->GetIntWork(3, 1), 0); // the row's condition fails
    EXPECT_EQ(Field->GetIntWork(3, 2), 6);
    EXPECT_EQ(Field->GetIntWork(3, 5), 9);
    EXPECT_EQ(Field->GetIntWork(3, 4), 8);

    PutTableText(FIELD_DATA_PACKAGE, "Table LOCA_FLAG_SET\nColumn int W\nRow 0x03000000\nRow 0x03001010\n"
                                     "Row -1\nRow 0x03000002\nEnd\n");
    ASSERT_TRUE(Field->Tables.LocationFlagSets.Load(FIELD_DATA_PACKAGE, TEXT("LOCA_FLAG_SET")));
    Field->ClearLocationFlagSet();
    EXPECT_EQ(Field->GetIntWork(3, 0), 0);
    EXPECT_EQ(Field->GetBoolWork(3, 16), 0);
    // The -1 row ends the list, so the work named after it keeps the 6 from the third quest row.
    EXPECT_EQ(Field->GetIntWork(3, 2), 6);
}

TEST_F(FieldWorkTest, VisitedMapSetsTheWorkOfItsMapRow)
{
    PutTableText(FIELD_DATA_PACKAGE, R"(
Table DATA_MAP
Column text NAME
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column int VISITED
Row "TST_0010" 0x03001001
Row "TST_0020" 0x05000007
Row "TST_0030" -1
Row "TST_0040" 0x0500FFFF
End
)");
    ASSERT_TRUE(Field->Tables.Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
    Field->Tables.Maps.SortByText(1);
    Field->CurrentMapName = TEXT("TST_0010");
    Field->MarkMapVisited();
    // The name differs from its row in case and still matches. The -1 row and the unknown name
    // further down write nothing.
    Field->CurrentMapName = TEXT("tst_0020");
    Field->MarkMapVisited();
    Field->CurrentMapName = TEXT("TST_0030");
    Field->MarkMapVisited();
    Field->CurrentMapName = TEXT("TST_9999");
    Field->MarkMapVisited();
    EXPECT_EQ(Field->GetBoolWork(3, 1), 1);
    EXPECT_EQ(Field->GetIntWork(5, 7), 1);
    {
        // Index 0xFFF of kind 5 lies outside the store: dropped.
        TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
        Field->CurrentMapName = TEXT("TST_0040");
        Field->MarkMapVisited();
        EXPECT_EQ(Warnings.Lines.size(), 1u);
    }
    // Counts the set bits of the whole flag store: only kind 3, index 1 may be on, since TST_0020
    // names an integer work.
    int32 Set = 0;
    for (uint32 W : Field->GetState().BoolWork)
        Set += std::popcount(W);
    EXPECT_EQ(Set, 1);
}

TEST_F(FieldWorkTest, CarryOverWorksSurviveAReset)
{
    const int32 Ids[] = {108107, 107195, 107197, 107198};
    for (const int32 Id : Ids)
        Field->SetWorkById(Id, 1);
    // Index 196 shares a word with 197 and 198 (196 / 4 = 49, as for the other two), so restoring
    // whole words would wrongly bring it back.
    Field->SetWorkById(107196, 1);
    Field->SaveCarryOverWorks();
    Field->ResetFieldState();
    EXPECT_EQ(Field->GetWorkById(108107), 0);
    Field->RestoreCarryOverWorks();
    for (const int32 Id : Ids)
        EXPECT_EQ(Field->GetWorkById(Id), 1) << Id;
    EXPECT_EQ(Field->GetWorkById(107196), 0);
    // Not among the works set above, and cleared by the reset, so the restore itself turns this
    // flag on.
    EXPECT_EQ(Field->GetBoolWork(7, 190), 1);
}
} // namespace
