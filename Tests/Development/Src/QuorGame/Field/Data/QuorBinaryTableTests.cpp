/*
 * Exercises a table held as one binary image, with a header, column descriptors, rows, strings and
 * condition programs. Most tests turn a short text description into an image, alter some of its
 * bytes if needed, hand it to the table with Assign or Load and then read cells through the
 * selected row. Columns count from 1, and a cell that cannot be read gives an empty value.
 * Searches by sorted key depend on the matching sort having been run before. Condition programs
 * are evaluated against the field's work values, which those tests set up first.
 */
#include "Development/Src/QuorGame/Field/Data/QuorBinaryTable.h"

#include "Platform/Core/ByteOrder.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
class BinaryTableTest : public FFieldTest
{
};

// Columns: 1 int, 2 byte, 3 (padding before) int, 4 text, 5 none, 6 real,
// 7 cond, 8 inline:8 (at 24). Row size 32.
constexpr std::string_view Mixed = R"(
Table MIXED
Column int ID
Column byte SMALL
Column int AFTER_PAD
Column text LABEL
Column none
Column real SCALE
Column cond VALID
Column inline:8 SHORT
Row 7 200 -3 "alpha" 1.5 { 1 } "in"
Row -9 0 123456 - -2.25 - "seven.."
End
)";

// Each case reads the same cell in all the ways the table offers, so it states what the fitting
// getter returns and also what the others make of the same bytes.
struct FCellCase
{
    const char* Name;
    int32 Row;
    int32 Column;
    int32 Int;
    uint8 Byte;
    const char* Text; // null: no text
    float Real;
};

class BinaryTableCells : public FFieldTest, public ::testing::WithParamInterface<FCellCase>
{
};

TEST_P(BinaryTableCells, ReadEveryKindAndAbsentColumnsAsEmpty)
{
    const FCellCase& C = GetParam();
    FQuorBinaryTable Table;
    ParseTable(Table, Mixed);
    Table.SetRow(C.Row);
    EXPECT_EQ(Table.GetInt(C.Column), C.Int);
    EXPECT_EQ(Table.GetByte(C.Column), C.Byte);
    const char* Text = Table.GetText(C.Column);
    if (C.Text)
        EXPECT_STREQ(Text, C.Text);
    else
        EXPECT_EQ(Text, nullptr);
    // Compared as bits because some expected values are not ordinary numbers: -1 read as a float
    // is a NaN, which is unequal even to itself.
    EXPECT_EQ(std::bit_cast<uint32>(Table.GetFloat(C.Column)), std::bit_cast<uint32>(C.Real));
}

// Gives the float that has the same 32 bits as V, which is what GetFloat returns for a cell
// holding an integer.
float Bits(int32 V)
{
    float F;
    std::memcpy(&F, &V, 4);
    return F;
}

// GetByte takes the low byte of a wider cell: -9 gives 0xF7, and 123456, which is 0x1E240, gives
// 0x40. A text cell holds an offset, so the first string reads as 0 and an absent one as -1. Row 2
// is past the two rows of the table, so no row is selected and the cell reads as empty.
INSTANTIATE_TEST_SUITE_P(Cases, BinaryTableCells,
                         ::testing::Values(FCellCase{"int", 0, 1, 7, 7, nullptr, Bits(7)},
                                           FCellCase{"negative int", 1, 1, -9, 0xF7, nullptr, Bits(-9)},
                                           // A byte column is narrower than an int: it reads as a byte only.
                                           FCellCase{"byte", 0, 2, 0, 200, nullptr, 0.0f},
                                           FCellCase{"int after padding", 1, 3, 123456, 0x40, nullptr,
                                                     Bits(123456)},
                                           FCellCase{"text", 0, 4, 0, 0, "alpha", 0.0f},
                                           FCellCase{"no text", 1, 4, -1, 0xFF, nullptr, Bits(-1)},
                                           FCellCase{"none column", 0, 5, 0, 0, nullptr, 0.0f},
                                           FCellCase{"real", 1, 6, int32(0xC0100000), 0, nullptr, -2.25f},
                                           FCellCase{"column 0", 0, 0, 0, 0, nullptr, 0.0f},
                                           FCellCase{"above the count", 0, 9, 0, 0, nullptr, 0.0f},
                                           FCellCase{"far above", 0, 40000, 0, 0, nullptr, 0.0f},
                                           FCellCase{"no row selected", 2, 1, 0, 0, nullptr, 0.0f}),
                         [](const auto& Info)
                         {
                             std::string N = Info.param.Name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The cast keeps a negative char out of isalnum, where it
                             // would be undefined.
                             for (char& Ch : N)
                                 if (!std::isalnum(uint8(Ch)))
                                     Ch = '_';
                             return N;
                         });

TEST_F(BinaryTableTest, SetRowClampsBelowAndSelectsNothingPastTheEnd)
{
    FQuorBinaryTable Table;
    ParseTable(Table, Mixed);
    // Pairs of the row asked for and the row then current. Numbers below zero select the first
    // row, while those from the row count up select none, shown as -1.
    const std::pair<int32, int32> Cases[] = {{-5, 0}, {0, 0}, {1, 1}, {2, -1}, {1000, -1}};
    for (const auto& [Asked, Index] : Cases)
    {
        SCOPED_TRACE(Asked);
        Table.SetRow(Asked);
        EXPECT_EQ(Table.GetCurrentRowIndex(), Index);
        EXPECT_EQ(Table.GetInt(1), Index == 0 ? 7 : (Index == 1 ? -9 : 0));
        // Both rows have inline text, so an empty answer can come only from there being no
        // selected row.
        EXPECT_EQ(Table.GetInlineText(8).empty(), Index < 0);
        EXPECT_TRUE(Table.EvalCondition(7)); // no program holds
    }
}

TEST_F(BinaryTableTest, InlineTextEndsAtItsTerminatorOrTheRowEnd)
{
    FQuorBinaryTable Table;
    std::vector<uint8> Image = TableImage(Mixed);
    ASSERT_TRUE(Table.Assign(&Image));
    // No SetRow is needed first, since a successful Assign leaves row 0 selected.
    EXPECT_EQ(Table.GetInlineText(8), "in");
    // The search ignores letter case but wants the whole text: seven alone does not match the cell
    // that goes on with two dots.
    EXPECT_EQ(Table.FindRowByInlineText(8, u"SEVEN.."), 1);
    EXPECT_EQ(Table.FindRowByInlineText(8, u"seven"), -1);
    // A full inline cell without terminator at the row's end stops there.
    const uint32 RowsAt = appLoadLittle32(Image.data() + 12);
    // The cell starts at byte 24 of a 32 byte row and is 8 long. With all 8 bytes filled, reading
    // on to a zero would run into the next row.
    std::memset(Image.data() + RowsAt + 24, 'z', 8);
    // The altered image has to be assigned again, because the table works on bytes of its own and
    // not on this vector.
    ASSERT_TRUE(Table.Assign(&Image));
    EXPECT_EQ(Table.GetInlineText(8), "zzzzzzzz");
}

TEST_F(BinaryTableTest, ParseZeroesPaddingAndIgnoresATrailingPartNode)
{
    std::vector<uint8> Image = TableImage(Mixed);
    const uint32 RowsAt = appLoadLittle32(Image.data() + 12);
    Image[RowsAt + 5] = 0xAB; // between the byte cell (4) and the int at 8
    // A condition node takes 8 bytes, so 7 extra ones cannot form another node. They stay part of
    // the stored size but are cleared to zero.
    for (int32 I = 0; I < 7; ++I)
        Image.push_back(0xEE);
    FQuorBinaryTable Table;
    ASSERT_TRUE(Table.Assign(&Image));
    EXPECT_EQ(Table.GetBytes().size(), Image.size());
    EXPECT_EQ(Table.GetBytes()[RowsAt + 5], 0);
    for (size_t I = Image.size() - 7; I < Image.size(); ++I)
        EXPECT_EQ(Table.GetBytes()[I], 0) << I;
    EXPECT_EQ(Table.GetRowCount(), 2u);
    EXPECT_TRUE(Table.EvalCondition(7));
}

// ---- Malformed images -------------------------------------------------------

struct FMalformedCase
{
    const char* Name;
    // A plain function pointer is enough because the lambdas in the list capture nothing; each
    // gets a fresh image to damage.
    void (*Spoil)(std::vector<uint8>&);
    const char* Why; // part of the error
};

// Writes V low byte first at byte offset At. There is no bounds check, so the image must have four
// bytes from there on.
void _Put32(std::vector<uint8>& I, size_t At, uint32 V)
{
    appStoreLittle32(I.data() + At, V);
}

// The offsets follow the header: a 48 byte directory, the column count at 48, the row size at 50,
// then 4 bytes for each column, its offset and its size. 52 + 4 * 2 is therefore the offset of
// column 3; set to 30, its 4 bytes end at 34 in a 32 byte row. 54 + 4 * 7 is the size of column 8;
// 24 + 9 is 33, one byte too many. Cutting the image to 51 bytes leaves it one short of the fixed
// 52.
const FMalformedCase MalformedCases[] = {
    {"short", [](std::vector<uint8>& I) { I.resize(51); }, "shorter than the table header"},
    {"row size 0", [](std::vector<uint8>& I) { appStoreLittle16(I.data() + 50, 0); }, "row size is 0"},
    {"no strings", [](std::vector<uint8>& I) { _Put32(I, 16, 9); }, "strings section is missing"},
    {"strings offset 0", [](std::vector<uint8>& I) { _Put32(I, 20, 0); }, "strings section is missing"},
    {"empty directory", [](std::vector<uint8>& I) { std::fill_n(I.begin(), 48, uint8(0)); }, "missing"},
    {"rows past the image", [](std::vector<uint8>& I) { _Put32(I, 12, uint32(I.size() + 1)); },
     "past the image"},
    {"conditions before strings",
     [](std::vector<uint8>& I) { _Put32(I, 28, appLoadLittle32(I.data() + 20) - 1); }, "not in the order"},
    {"columns moved", [](std::vector<uint8>& I) { _Put32(I, 4, 52); }, "does not follow the directory"},
    {"descriptors past the columns", [](std::vector<uint8>& I) { appStoreLittle16(I.data() + 48, 40); },
     "column descriptors"},
    {"column past the row", [](std::vector<uint8>& I) { appStoreLittle16(I.data() + 52 + 4 * 2, 30); },
     "runs past the row"},
    {"size past the row", [](std::vector<uint8>& I) { appStoreLittle16(I.data() + 54 + 4 * 7, 9); },
     "runs past the row"},
};

TEST_F(BinaryTableTest, MalformedImagesAreRefusedAndTheOldRowsStay)
{
    FQuorBinaryTable Table;
    ParseTable(Table, Mixed);
    // Row 1 is chosen because a refused image must keep the selection as well as the rows, and row
    // 0 would look the same after a reset.
    Table.SetRow(1);
    for (const FMalformedCase& C : MalformedCases)
    {
        SCOPED_TRACE(C.Name);
        std::vector<uint8> Image = TableImage(Mixed);
        C.Spoil(Image);
        FString Error;
        EXPECT_FALSE(Table.Assign(&Image, &Error));
        EXPECT_NE(Error.ToUtf8().find(C.Why), std::string::npos) << Error.ToUtf8();
        // These checks run after every refusal on the same table, so each case also shows that the
        // one before it left nothing half replaced.
        EXPECT_EQ(Table.GetRowCount(), 2u);
        EXPECT_EQ(Table.GetCurrentRowIndex(), 1);
        EXPECT_EQ(Table.GetInt(1), -9);
    }
}

TEST_F(BinaryTableTest, TextCellsOutsideTheStringsReadAsNone)
{
    std::vector<uint8> Image = TableImage(Mixed);
    const uint32 RowsAt = appLoadLittle32(Image.data() + 12);
    const uint32 StringsAt = appLoadLittle32(Image.data() + 20);
    const uint32 ConditionsAt = appLoadLittle32(Image.data() + 28);
    FQuorBinaryTable Table;
    // A text cell is an offset from the start of the strings. The first value is the first offset
    // past that section, and the other two are far outside, the last of them negative when taken
    // as signed.
    for (const uint32 Cell : {ConditionsAt - StringsAt, 0x7FFFFFFFu, 0x80000000u})
    {
        _Put32(Image, RowsAt + 12, Cell);
        // A bad cell does not make the image invalid: Assign still succeeds, and only this one
        // text is treated as absent, by the getter and by the search.
        ASSERT_TRUE(Table.Assign(&Image));
        EXPECT_EQ(Table.GetText(4), nullptr) << Cell;
        EXPECT_EQ(Table.FindRowByLabel(4, u"alpha"), -1);
    }
    // A last string without its terminator ends nowhere: none.
    Image[ConditionsAt - 1] = 'x';
    // Offset 0 is the start of the string again, but the byte that closed the section is no longer
    // zero, so reading it would run on into the conditions.
    _Put32(Image, RowsAt + 12, 0);
    ASSERT_TRUE(Table.Assign(&Image));
    EXPECT_EQ(Table.GetText(4), nullptr);
}

// ---- Loading ----------------------------------------------------------------

TEST_F(BinaryTableTest, LoadCopiesTheAssetDropsItAndKeepsOldRowsOnFailure)
{
    const std::vector<uint8> First = TableImage("Table A\nColumn int X\nRow 1\nRow 2\nEnd\n");
    const std::vector<uint8> Second = TableImage("Table B\nColumn int X\nRow 5\nEnd\n");
    PutTableAsset(TEXT("P_TEST"), TEXT("FIRST"), First);
    PutTableAsset(TEXT("P_TEST"), TEXT("SECOND"), Second);
    std::vector<uint8> Bad = Second;
    // The row size becomes 0, which Assign refuses. The asset itself can be found, so this load
    // fails later than one with a missing name.
    appStoreLittle16(Bad.data() + 50, 0);
    PutTableAsset(TEXT("P_TEST"), TEXT("BAD"), Bad);

    FQuorBinaryTable Table;
    EXPECT_FALSE(Table.Load(TEXT("P_TEST"), TEXT("MISSING")));
    EXPECT_FALSE(Table.IsLoaded());
    ASSERT_TRUE(Table.Load(TEXT("P_TEST"), TEXT("FIRST")));
    EXPECT_EQ(Table.GetRowCount(), 2u);
    // The loaded bytes belong to the table by now. The asset object is no longer found under its
    // name, and the rows must not depend on it.
    EXPECT_EQ(FindObject<UQuorBinaryResource>(nullptr, TEXT("P_TEST.FIRST")), nullptr);

    // Moving off row 0 makes it visible below that failed loads keep the selection.
    Table.SetRow(1);
    {
        TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
        // On a table that already has rows, Load answers true even when nothing new was loaded.
        // The result says that the table can be used, not that this asset was read.
        EXPECT_TRUE(Table.Load(TEXT("P_TEST"), TEXT("MISSING")));
        EXPECT_TRUE(Table.Load(TEXT("P_TEST"), TEXT("BAD")));
        EXPECT_TRUE(Table.Load(TEXT("P_NOWHERE"), TEXT("FIRST")));
    }
    EXPECT_EQ(Table.GetCurrentRowIndex(), 1);
    EXPECT_EQ(Table.GetInt(1), 2);
    ASSERT_TRUE(Table.Load(TEXT("P_TEST"), TEXT("SECOND")));
    // A successful load starts again at row 0, whatever row was selected before.
    EXPECT_EQ(Table.GetCurrentRowIndex(), 0);
    EXPECT_EQ(Table.GetInt(1), 5);

    Table.Assign(nullptr);
    EXPECT_EQ(Table.GetRowCount(), 0u);
    // Assigning null removes the rows, yet the table still counts as loaded; reads then give the
    // empty values.
    EXPECT_TRUE(Table.IsLoaded());
    EXPECT_EQ(Table.GetInt(1), 0);
}

// ---- Searches and sorts -----------------------------------------------------

constexpr std::string_view Words = R"(
Table WORDS
Column int KEY
Column text WORD
Row 40 "delta"
Row -7 "Alpha"
Row 12 "CHARLIE"
Row 12 "x_y"
Row 99 -
Row 3 "bravo"
End
)";

TEST_F(BinaryTableTest, TextSearchesFoldOnlyAToZ)
{
    FQuorBinaryTable Table;
    ParseTable(Table, Words);
    // Whole words are compared, so neither a shorter nor a longer label matches. An empty label
    // finds nothing, not even the row that has no text.
    struct FCase
    {
        std::u16string Label;
        int32 Linear; // FindRowByLabel before sorting
    } const Cases[] = {{u"ALPHA", 1}, {u"charlie", 2}, {u"X_Y", 3},   {u"x_Y", 3},
                       {u"echo", -1}, {u"", -1},       {u"alph", -1}, {u"alphax", -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(Table.FindRowByLabel(2, C.Label), C.Linear) << FString(C.Label).ToUtf8();

    Table.SortByText(2);
    EXPECT_EQ(Table.GetCurrentRowIndex(), 0);
    EXPECT_EQ(Table.GetText(2), nullptr); // rows without text first
    for (const FCase& C : Cases)
    {
        // Sorting moves the rows, so the index from the linear search no longer applies. Only
        // found or not found is compared, and then the text of the row that was found.
        const int32 Row = Table.FindRowSorted(2, C.Label);
        ASSERT_EQ(Row >= 0, C.Linear >= 0) << FString(C.Label).ToUtf8();
        if (Row >= 0)
        {
            EXPECT_EQ(CompareTableText(Table.GetTextAt(Row, 2), C.Label), 0);
        }
    }
    // A letter outside A-Z folds to nothing: 0xE0 matches only itself.
    std::vector<uint8> Image = TableImage("Table T\nColumn text W\nRow \"aBC\"\nEnd\n");
    const uint32 StringsAt = appLoadLittle32(Image.data() + 20);
    // The first byte of the stored word becomes 0xE0. The rest still folds, so a search with the
    // same first letter and lower case bc succeeds, while the upper case form 0xC0 does not match.
    Image[StringsAt] = 0xE0;
    ASSERT_TRUE(Table.Assign(&Image));
    EXPECT_EQ(Table.FindRowByLabel(1, u"\u00E0bc"), 0);
    EXPECT_EQ(Table.FindRowByLabel(1, u"\u00C0BC"), -1);
}

TEST_F(BinaryTableTest, SortedSearchesFindEveryRowOfLargeTables)
{
    // The counts cover an empty table, a single row, odd and even sizes, both sides of a power of
    // two and more than 256 rows.
    for (const int32 Count : {0, 1, 2, 3, 4, 7, 8, 100, 257})
    {
        SCOPED_TRACE(Count);
        std::string Text = "Table T\nColumn int KEY\nColumn text LABEL\n";
        // Keys in scrambled order, labels of different case.
        for (int32 I = 0; I < Count; ++I)
        {
            // 37 shares no factor with these counts, so the remainder takes each value from 0 to
            // Count - 1 once. Keys are distinct and 3 apart from -50 on: four rows give -50, -47,
            // -44 and -41.
            const int32 Key = (I * 37) % std::max(Count, 1) * 3 - 50;
            Text += "Row " + std::to_string(Key) + " \"" + (I % 2 ? "k" : "K") + std::to_string(Key) + "\"\n";
        }
        FQuorBinaryTable Table;
        ParseTable(Table, Text + "End\n");
        Table.SortByInt(1);
        for (uint32 R = 1; R < Table.GetRowCount(); ++R)
            ASSERT_LE(Table.GetIntAt(int32(R - 1), 1), Table.GetIntAt(int32(R), 1));
        // Distinct keys allow an exact check: each one must be found at its own row, including the
        // first and the last.
        for (uint32 R = 0; R < Table.GetRowCount(); ++R)
            EXPECT_EQ(Table.FindRowByInt(1, Table.GetIntAt(int32(R), 1)), int32(R));
        // The three misses fall in different places: -51 is below every key, 1 << 30 above them,
        // and -49 in the gap between -50 and -47.
        EXPECT_EQ(Table.FindRowByInt(1, -51), -1);
        EXPECT_EQ(Table.FindRowByInt(1, 1 << 30), -1);
        EXPECT_EQ(Table.FindRowByInt(1, -49), -1);

        Table.SortByText(2);
        for (uint32 R = 0; R < Table.GetRowCount(); ++R)
        {
            // The labels are raised to upper case before the search, while every second stored
            // label begins with a lower case k, so sort and search must agree on the folding.
            std::u16string Label = FString::FromUtf8(Table.GetTextAt(int32(R), 2)).Str();
            for (char16_t& Ch : Label)
                Ch = appToUpper(Ch);
            EXPECT_EQ(Table.FindRowSorted(2, Label), int32(R));
        }
        EXPECT_EQ(Table.FindRowSorted(2, u"K-51"), -1);
        EXPECT_EQ(Table.FindRowSorted(2, u"zzz"), -1);
        EXPECT_EQ(Table.FindRowSorted(3, u"K0"), -1); // an absent column
    }
}

// Two rows share the key 12. Which of them is found depends on how the search halves the table, so
// the test asks only for a row with that key.
TEST_F(BinaryTableTest, EqualKeysFindOneOfTheirRows)
{
    FQuorBinaryTable Table;
    ParseTable(Table, Words);
    Table.SortByInt(1);
    const int32 Row = Table.FindRowByInt(1, 12);
    ASSERT_GE(Row, 0);
    EXPECT_EQ(Table.GetIntAt(Row, 1), 12);
}

TEST(BinarySearchTest, ProbesInTheStoredOrder)
{
    // Seven records 0..6: the first probe is the middle one, then halves.
    const uint8 Records[] = {0, 1, 2, 3, 4, 5, 6};
    std::vector<uint8> Probes;
    const uint8* Found = BinarySearch(Records, 7, 1,
                                      [&](const uint8* R)
                                      {
                                          Probes.push_back(*R);
                                          // The callback compares the wanted key with the record:
                                          // negative means look before it, positive after it, zero
                                          // found. For key 5 the first probe is 3, then the middle
                                          // of 4 to 6, which is 5 itself.
                                          return 5 < *R ? -1 : (5 > *R ? 1 : 0);
                                      });
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(*Found, 5);
    EXPECT_EQ(Probes, (std::vector<uint8>{3, 5}));
    // An even count probes the lower middle.
    Probes.clear();
    (void)BinarySearch(Records, 6, 1,
                       [&](const uint8* R)
                       {
                           Probes.push_back(*R);
                           return -1;
                       });
    // Six records have two middle ones, 2 and 3, and the lower is taken. The answer -1 leaves
    // records 0 and 1, where the lower is 0, and after that nothing is left.
    EXPECT_EQ(Probes, (std::vector<uint8>{2, 0}));
}

// ---- Conditions ---------------------------------------------------------------

// A table of one condition column whose program is Nodes.
std::vector<uint8> ProgramImage(const std::vector<FQuorConditionNode>& Nodes)
{
    std::vector<uint8> Image = TableImage("Table C\nColumn cond P\nRow { 0 }\nEnd\n");
    // The text form yields one placeholder node at the end of the image. It is cut off and the
    // given nodes take its place, so the row's cell still points to the first of them.
    Image.resize(Image.size() - CONDITION_NODE_SIZE);
    for (const FQuorConditionNode& N : Nodes)
    {
        // A node is stored as four single bytes followed by its value in four more, low byte
        // first. The order must match what the table reads, since the bytes are appended raw.
        const uint8 Head[] = {N.Operation, N.Left, N.Right, N.WorkKind};
        Image.insert(Image.end(), Head, Head + 4);
        uint8 Value[4];
        appStoreLittle32(Value, uint32(N.Value));
        Image.insert(Image.end(), Value, Value + 4);
    }
    return Image;
}

// Left and Right of a node are indexes into the same list, with node 0 as the root. Fields left
// out are 0, so a bare CO_Constant is the constant 0.
struct FProgramCase
{
    const char* Name;
    std::vector<FQuorConditionNode> Nodes;
    int32 Result;
};

TEST_F(BinaryTableTest, ConditionProgramsEvaluateAsTheNodesSay)
{
    // The bool and the int share kind 3 and index 5 but are stored apart. In a node's value 0x1000
    // picks the bool, so 0x1005 reads true and 5 reads 42.
    Field->SetBoolWork(3, 5, true);
    Field->SetIntWork(3, 5, 42);
    // A cycle or a child outside the list makes the whole program answer 0, not just that operand:
    // equal with itself, or 0 against a missing node 9, would give 1 if the bad side merely
    // counted as 0. The or with a true left side also gives 0, so its right side is still
    // evaluated. Children of a constant are not looked at, which is why 200 does no harm there.
    const FProgramCase Cases[] = {
        {"greater 5 7", {{CO_Greater, 1, 2}, {CO_Constant, 0, 0, 0, 5}, {CO_Constant, 0, 0, 0, 7}}, 0},
        {"greater 7 5", {{CO_Greater, 1, 2}, {CO_Constant, 0, 0, 0, 7}, {CO_Constant, 0, 0, 0, 5}}, 1},
        {"bool work", {{CO_Work, 0, 0, 3, 0x1005}}, 1},
        {"bool work ignores bits 8-11", {{CO_Work, 0, 0, 3, 0x1F05}}, 1},
        {"int work", {{CO_Work, 0, 0, 3, 5}}, 42},
        {"unknown operation", {{11, 1, 2}, {CO_Constant, 0, 0, 0, 1}, {CO_Constant, 0, 0, 0, 1}}, -1},
        {"operation 0", {{0, 1, 1}, {CO_Constant}}, -1},
        {"or of zeros", {{CO_Or, 1, 1}, {CO_Constant}}, 0},
        {"and", {{CO_And, 1, 2}, {CO_Constant, 0, 0, 0, -3}, {CO_Work, 0, 0, 3, 0x1005}}, 1},
        {"self cycle", {{CO_Equal, 0, 0}}, 0},
        {"two-node cycle under a true branch",
         {{CO_Or, 1, 2}, {CO_Constant, 0, 0, 0, 1}, {CO_NotEqual, 3, 3}, {CO_Equal, 2, 2}},
         0},
        {"stray child", {{CO_Equal, 1, 9}, {CO_Constant}}, 0},
        {"leaf children ignored", {{CO_Constant, 200, 200, 0, 9}}, 9},
    };
    FQuorBinaryTable Table;
    for (const FProgramCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const std::vector<uint8> Image = ProgramImage(C.Nodes);
        ASSERT_TRUE(Table.Assign(&Image));
        const FQuorConditionProgram Program = Table.GetConditionProgram(1);
        ASSERT_TRUE(Program);
        EXPECT_EQ(Program.NodeCount, int32(C.Nodes.size()));
        EXPECT_EQ(EvalWorkCondition(Program, 0), C.Result);
        // The table turns the number into a yes or no by testing for nonzero, so a program that
        // answers -1 for an unknown operation counts as holding.
        EXPECT_EQ(Table.EvalCondition(1), C.Result != 0);
    }
}

TEST_F(BinaryTableTest, AChainDeeperThanTheLimitAnswersZero)
{
    // 256 nodes: a chain of 254 "equal" nodes down to two constants is fine;
    // one more level of nesting through a back edge is not.
    std::vector<FQuorConditionNode> Nodes;
    // Each node asks whether the one below it differs from node 255, the constant 0. Node 254 is
    // 1, so every step gives 1 and the root answers 1 only if the whole chain was followed. Child
    // indexes are single bytes, which makes 256 nodes the most that can be reached.
    for (int32 I = 0; I < 254; ++I)
        Nodes.push_back({CO_NotEqual, uint8(I + 1), uint8(255)});
    Nodes.push_back({CO_Constant, 0, 0, 0, 1});
    Nodes.push_back({CO_Constant, 0, 0, 0, 0});
    FQuorBinaryTable Table;
    std::vector<uint8> Image = ProgramImage(Nodes);
    ASSERT_TRUE(Table.Assign(&Image));
    EXPECT_EQ(EvalWorkCondition(Table.GetConditionProgram(1), 0), 1);
    Nodes[253].Left = 0; // back to the root: a cycle
    Image = ProgramImage(Nodes);
    ASSERT_TRUE(Table.Assign(&Image));
    EXPECT_EQ(EvalWorkCondition(Table.GetConditionProgram(1), 0), 0);
}

TEST_F(BinaryTableTest, ConditionCellsOutsideTheNodesHaveNoProgram)
{
    std::vector<uint8> Image = TableImage("Table C\nColumn cond P\nRow { 0 }\nEnd\n");
    const uint32 RowsAt = appLoadLittle32(Image.data() + 12);
    FQuorBinaryTable Table;
    // The cell is a byte offset into the nodes, and there is just one node of 8 bytes. 8 lies
    // right behind it, 4 in its middle, 0xFFFFFFF8 would be 8 bytes before it, and -1 means no
    // program.
    for (const uint32 Cell : {8u, 4u, 0xFFFFFFF8u, uint32(-1)})
    {
        appStoreLittle32(Image.data() + RowsAt, Cell);
        ASSERT_TRUE(Table.Assign(&Image));
        EXPECT_FALSE(Table.GetConditionProgram(1)) << Cell;
        // A condition without a program holds, so a cell that points nowhere lets the row pass and
        // does not block it.
        EXPECT_TRUE(Table.EvalCondition(1));
    }
}

TEST_F(BinaryTableTest, PartyWorkOfANodeReadsMinusOneAsZero)
{
    // Label 0 has no battle unit (-1); label 1 is in the party.
    SetPartyMemberQuery([](const FString& Label) { return Label == TEXT("C0002") ? 1 : -1; });
    FQuorBinaryTable Table;
    // Pairs of index and expected answer. The query knows only C0002, which is index 1; for index
    // 0 its -1 has to become 0, since -1 would count as true in a condition.
    for (const auto& [Index, Result] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{40, 0}})
    {
        const std::vector<uint8> Image = ProgramImage({{CO_Work, 0, 0, PARTY_WORK_KIND, 0x1000 | Index}});
        ASSERT_TRUE(Table.Assign(&Image));
        EXPECT_EQ(EvalWorkCondition(Table.GetConditionProgram(1), 0), Result) << Index;
    }
    // With no field at all there is no work to read, and the node must give 0 without touching the
    // missing object.
    GQuorField = nullptr;
    const std::vector<uint8> Image = ProgramImage({{CO_Work, 0, 0, 3, 5}});
    ASSERT_TRUE(Table.Assign(&Image));
    EXPECT_EQ(EvalWorkCondition(Table.GetConditionProgram(1), 0), 0);
}
} // namespace
