/*
 * Checks the battle AI map from its stored bytes up to the questions asked of a board. Cells are
 * stored as runs, decoded into a flat array of 512 x 512 values row by row, and addressed by a
 * cell index or by a world point turned a quarter against the grid. The line walk carries the
 * searches and counts tested after it, so its habit of visiting the end cell twice shows up in
 * their results. The last tests load the sample board through its package and compare it with its
 * text.
 */
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/AImapFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BattleAImapTest : public ::testing::Test
{
protected:
    // The classes must be registered before MakeAImap can construct a map.
    void SetUp() override { UObject::StaticInitClasses(); }
    // The tests root their maps and do not unroot them; the object system is shut down after each
    // test instead.
    void TearDown() override { UObject::StaticExit(); }
};

std::vector<uint8> Stream(std::initializer_list<int> Bytes)
{
    // Each int is narrowed to a byte, so the lists have to stay within 0 to 255.
    return std::vector<uint8>(Bytes.begin(), Bytes.end());
}

// A stream is a run count in four bytes, low byte first, then a value and a length for each run. A
// length is one non-zero byte; or 0 and two bytes, high byte first; or 0, 0 and three bytes. So 0,
// 1, 0 is 256 and 0, 0, 4, 0, 0 is 0x040000 = 262,144, the whole board. The lengths must add up to
// exactly that, with no byte left over.
TEST_F(BattleAImapTest, RunStreamsDecodeToExactlyTheBoardOrAreRefused)
{
    struct FCase
    {
        const char* Name;
        std::vector<uint8> Bytes;
        bool bOk;
        const char* Error; // part of the message when refused
        uint8 First, Last; // cell 0 and cell 262,143 when decoded
    } Cases[] = {
        {"one run of five bytes fills the board", Stream({1, 0, 0, 0, 1, 0, 0, 4, 0, 0}), true, "", 1, 1},
        {"a three-byte length, then a five-byte one", Stream({2, 0, 0, 0, 5, 0, 1, 0, 0, 0, 0, 3, 255, 0}),
         true, "", 5, 0},
        {"a run of length 0 is skipped",
         Stream({3, 0, 0, 0, 7, 0, 0, 0, 0, 0, 9, 0, 0, 4, 0, 0, 7, 0, 0, 0, 0, 0}), true, "", 9, 9},
        {"one byte lengths", Stream({2, 0, 0, 0, 3, 1, 1, 0, 0, 3, 255, 255}), true, "", 3, 1},
        {"short: 256 cells", Stream({1, 0, 0, 0, 5, 0, 1, 0}), false, "fill 256 cells, not 262144", 0, 0},
        {"long: one cell too many", Stream({2, 0, 0, 0, 1, 0, 0, 4, 0, 0, 1, 1}), false, "fills more than", 0,
         0},
        {"no runs at all", Stream({0, 0, 0, 0}), false, "fill 0 cells", 0, 0},
        {"no run count", Stream({1, 0, 0}), false, "no run count", 0, 0},
        {"count promises a run that is missing", Stream({2, 0, 0, 0, 1, 0, 0, 4, 0, 0}), false,
         "ends inside run 1", 0, 0},
        {"cut inside a length", Stream({1, 0, 0, 0, 1, 0, 0, 4}), false, "ends inside run 0", 0, 0},
        {"bytes after the last run", Stream({1, 0, 0, 0, 1, 0, 0, 4, 0, 0, 9}), false,
         "1 bytes after its last run", 0, 0},
        {"a huge count on a short stream", Stream({255, 255, 255, 255, 1, 1}), false, "ends inside run 1", 0,
         0},
    };
    for (const FCase& C : Cases)
    {
        // Starts with three stale cells, so a refused stream has to empty the array and a good one
        // has to replace them.
        TArray<uint8> Cells(3, 1);
        FString Error;
        const bool bOk = UQuorBattleAImap::DecodeCells(C.Bytes.data(), C.Bytes.size(), Cells, Error);
        EXPECT_EQ(bOk, C.bOk) << C.Name;
        if (C.bOk)
        {
            // The size is asserted before front and back are read, which an empty array would not
            // allow.
            ASSERT_EQ(Cells.size(), size_t(AIMAP_CELL_COUNT)) << C.Name;
            EXPECT_EQ(Cells.front(), C.First) << C.Name;
            EXPECT_EQ(Cells.back(), C.Last) << C.Name;
        }
        else
        {
            EXPECT_TRUE(Cells.empty()) << C.Name;
            // Only a part of the message is compared. Runs are numbered from 0 in it, so a stream
            // that stops after one whole run ends inside run 1.
            EXPECT_NE(Error.ToUtf8().find(C.Error), std::string::npos) << C.Name << ": " << Error.ToUtf8();
        }
    }
}

TEST_F(BattleAImapTest, ThreeByteRunAddsItsLengthOfCells)
{
    const std::vector<uint8> Bytes = Stream({2, 0, 0, 0, 5, 0, 1, 0, 1, 0, 0, 3, 255, 0});
    TArray<uint8> Cells;
    FString Error;
    ASSERT_TRUE(UQuorBattleAImap::DecodeCells(Bytes.data(), Bytes.size(), Cells, Error)) << Error.ToUtf8();
    // The first run covers cells 0 to 255, so the next value begins at cell 256. Reading the
    // length bytes in the wrong order would put the change at cell 1.
    EXPECT_EQ(Cells[255], 5);
    EXPECT_EQ(Cells[256], 1);
}

TEST_F(BattleAImapTest, EncodedCellsDecodeBackUnchanged)
{
    FAImapCells Drawn;
    // Later fills overwrite earlier ones, and runs go on across row ends. This gives runs of 512
    // cells (row 0), 291 (10 to 300 in a row), 221 (the gap to the next row) and 1 (the 7 and the
    // last cell).
    Drawn.Fill(0, 0, 511, 0, 1).Fill(10, 10, 300, 400, 1).Fill(20, 20, 20, 20, 7).Fill(511, 511, 511, 511, 2);
    const TArray<uint8> Bytes = UQuorBattleAImap::EncodeCells(Drawn.Cells);
    TArray<uint8> Back;
    FString Error;
    ASSERT_TRUE(UQuorBattleAImap::DecodeCells(Bytes.data(), Bytes.size(), Back, Error)) << Error.ToUtf8();
    EXPECT_EQ(Back, Drawn.Cells);
}

// The size counts both end cells at 100 units each: x from 10 to 19 is 10 cells, 1000 units, and y
// from 100 to 139 is 40 cells, 4000 units.
TEST_F(BattleAImapTest, UsedAreaSpansTheNonZeroCells)
{
    struct FCase
    {
        int32 X0, Y0, X1, Y1;
        float SizeX, SizeY;
    } Cases[] = {
        {-1, 0, 0, 0, 100.0f, 100.0f}, // all zero
        {5, 7, 5, 7, 100.0f, 100.0f},
        {0, 0, 511, 511, 51200.0f, 51200.0f},
        {10, 100, 19, 139, 1000.0f, 4000.0f},
    };
    for (const FCase& C : Cases)
    {
        FAImapCells Drawn;
        // The row with -1 draws nothing. Such a board still gets the size of one cell, not 0.
        if (C.X0 >= 0)
            Drawn.Fill(C.X0, C.Y0, C.X1, C.Y1, 3);
        const UQuorBattleAImap* Map = MakeAImap(Drawn);
        ASSERT_NE(Map, nullptr);
        EXPECT_EQ(Map->size_x, C.SizeX) << C.X0 << "," << C.Y0;
        EXPECT_EQ(Map->size_y, C.SizeY) << C.X0 << "," << C.Y0;
    }
}

TEST_F(BattleAImapTest, CellsOffTheBoardReadBlocked)
{
    FAImapCells Drawn;
    // With every cell set to 1, a 0 can only come from the range check. Without it, x 512 in row 3
    // would read cell 0 of row 4 in the flat array.
    Drawn.Fill(0, 0, 511, 511, 1);
    const UQuorBattleAImap* Map = MakeAImap(Drawn);
    ASSERT_NE(Map, nullptr);
    const struct
    {
        int32 X, Y;
        uint8 Value;
    } Cases[] = {{-1, 0, 0}, {512, 3, 0}, {0, -1, 0}, {3, 512, 0}, {0, 0, 1}, {511, 511, 1}};
    for (const auto& C : Cases)
        EXPECT_EQ(Map->GetCell(C.X, C.Y), C.Value) << C.X << "," << C.Y;
    // Being open is not the same as being equal to 1: 0x101 is open too, while 2 is not.
    EXPECT_TRUE(UQuorBattleAImap::IsOpenCellValue(0x101));
    EXPECT_FALSE(UQuorBattleAImap::IsOpenCellValue(2));
}

TEST_F(BattleAImapTest, WorldAndCellsAreAQuarterTurnApart)
{
    // With this origin, cell x is (world y - 1050) / 100 and cell y is (-world x - 1950) / 100,
    // both cut toward zero. The point (-12000, 21100) gives 200.5 and 100.5, so cell (200, 100).
    // Cell 0 is therefore almost two cells wide: world y from 951 to 1149 falls in it.
    const UQuorBattleAImap* Map = MakeAImap(FAImapCells(), 1000.0f, 2000.0f);
    ASSERT_NE(Map, nullptr);
    const struct
    {
        float X, Y;
        int16 Cx, Cy;
    } Cases[] = {
        {-1950.0f, 1050.0f, 0, 0}, // the lower world-y edge of cell 0
        {-1950.0f, 1150.0f, 1, 0}, // the next cell's edge
        {-1950.0f, 1149.0f, 0, 0},
        {-1950.0f, 1049.0f, 0, 0}, // truncation toward zero keeps cell 0 below the edge
        {-1950.0f, 951.0f, 0, 0},
        {-1950.0f, 949.0f, -1, 0},
        {-2050.0f, 1050.0f, 0, 1}, // cell y follows world -x
        {-12000.0f, 21100.0f, 200, 100},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Map->WorldToCell(C.X, C.Y), (FAImapCell{C.Cx, C.Cy})) << C.X << "," << C.Y;

    FAImapPoint F{-2100.0f, 1100.0f};
    // Converts the point in place with the same formula but keeps the fraction: (1100 - 1050) /
    // 100 = 0.5 and (2100 - 1950) / 100 = 1.5.
    Map->WorldToCellF(F);
    EXPECT_FLOAT_EQ(F.X, 0.5f);
    EXPECT_FLOAT_EQ(F.Y, 1.5f);
}

TEST_F(BattleAImapTest, CellToWorldAndBackComesBackOneCellHigherInY)
{
    const UQuorBattleAImap* Map = MakeAImap(FAImapCells(), -25600.0f, -25600.0f);
    ASSERT_NE(Map, nullptr);
    for (const FAImapCell Cell : {FAImapCell{0, 0}, FAImapCell{256, 256}, FAImapCell{17, 400}})
    {
        FAImapPoint P;
        Map->CellIndexToWorld(Cell, P);
        EXPECT_FLOAT_EQ(P.X, 25600.0f - float(Cell.Y) * 100.0f - 50.0f);
        EXPECT_FLOAT_EQ(P.Y, float(Cell.X) * 100.0f + 50.0f - 25600.0f);
        // Cell (17, 400) becomes the point (-14450, -23850), which reads back as (17, 401). Code
        // that turns a cell into a point and back has to allow for this extra row.
        EXPECT_EQ(Map->WorldToCell(P.X, P.Y), (FAImapCell{Cell.X, int16(Cell.Y + 1)}));
    }
}

// Records every visited cell.
std::vector<std::pair<int32, int32>> GVisits;
// WalkLine takes a plain function, so the visits go into a global, which has to be cleared before
// each walk. The cell is recorded before the count is compared, so a StopAt of 0 never matches and
// the walk runs to its end.
int32 RecordVisit(const UQuorBattleAImap&, int32 X, int32 Y, int32 StopAt, int32*)
{
    GVisits.emplace_back(X, Y);
    return int32(GVisits.size()) == StopAt ? 1 : 0;
}

TEST_F(BattleAImapTest, LineWalksVisitTheStartOnceAndTheEndTwice)
{
    const UQuorBattleAImap* Map = MakeAImap(FAImapCells());
    ASSERT_NE(Map, nullptr);
    using V = std::vector<std::pair<int32, int32>>;
    const struct
    {
        FAImapCell Start, End;
        int32 StopAt;
        int32 Result;
        V Visits;
    } Cases[] = {
        {{4, 4}, {4, 4}, 0, 0, V{{4, 4}, {4, 4}}},
        {{0, 0}, {3, 0}, 0, 0, V{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}}},
        {{0, 0}, {-2, 0}, 0, 0, V{{0, 0}, {-1, 0}, {-2, 0}, {-2, 0}}},
        {{0, 0}, {4, 2}, 0, 0, V{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {4, 2}}},
        {{0, 0}, {2, 2}, 0, 0, V{{0, 0}, {1, 1}, {2, 2}, {2, 2}}}, // a tie walks y-major
        {{0, 0}, {1, -3}, 0, 0, V{{0, 0}, {0, -1}, {1, -2}, {1, -3}, {1, -3}}},
        {{0, 0}, {5, 0}, 2, 1, V{{0, 0}, {1, 0}}}, // the visitor stops the walk
    };
    for (const auto& C : Cases)
    {
        GVisits.clear();
        FAImapCell Current;
        EXPECT_EQ(Map->WalkLine(&RecordVisit, C.Start, C.End, C.StopAt, Current), C.Result);
        EXPECT_EQ(GVisits, C.Visits) << C.End.X << "," << C.End.Y;
        // Current is left at the last visited cell, also when the visitor stopped the walk.
        EXPECT_EQ(Current, (FAImapCell{int16(GVisits.back().first), int16(GVisits.back().second)}));
    }
}

class BattleAImapBoardTest : public BattleAImapTest
{
protected:
    void SetUp() override
    {
        BattleAImapTest::SetUp();
        // Open cells 100-199 on both axes, with blocked column 150.
        FAImapCells Drawn;
        // The wall has to be drawn second, since it overwrites a column of the open square.
        Drawn.Fill(100, 100, 199, 199, 1).Fill(150, 100, 150, 199, 0);
        Map = MakeAImap(Drawn, 0.0f, 0.0f);
        // A fatal failure in SetUp keeps the test body from running, so the tests use Map without
        // checking it again.
        ASSERT_NE(Map, nullptr);
    }
    // The world point of a cell's centre-ish corner (the inverse of WorldToCell).
    static FAImapPoint At(int32 Cx, int32 Cy)
    {
        // For cell (120, 130) this is (-13000, 12050), which reads back as row 130.5, cut to 130.
        // Without the + 50 at the end it would read back as row 131, as CellIndexToWorld's points
        // do.
        return {-(float(Cy) * 100.0f + 50.0f) + 50.0f, float(Cx) * 100.0f + 50.0f};
    }
    UQuorBattleAImap* Map = nullptr;
};

TEST_F(BattleAImapBoardTest, LineSearchesStopAtTheFirstFittingPatch)
{
    ASSERT_EQ(Map->WorldToCell(At(120, 130).X, At(120, 130).Y), (FAImapCell{120, 130}));
    FAImapPoint Out;
    // From open ground toward the wall: the first cell whose 1-cell patch touches column 150 is 149.
    EXPECT_EQ(Map->FindFirstBlockedAlongLine(At(120, 130), At(180, 130), 150.0f, Out), 1);
    // The patch around 148 covers 147 to 149 and is still clear; the one around 149 reaches 150.
    // The row reads 131 instead of 130 because Out was made from a cell and is turned back into
    // one.
    EXPECT_EQ(Map->WorldToCell(Out.X, Out.Y), (FAImapCell{149, 131}));
    // Width below 150 tests single cells: the wall itself.
    EXPECT_EQ(Map->FindFirstBlockedAlongLine(At(120, 130), At(180, 130), 100.0f, Out), 1);
    EXPECT_EQ(Map->WorldToCell(Out.X, Out.Y), (FAImapCell{150, 131}));
    // From off the board inward: the first open cell.
    EXPECT_EQ(Map->FindFirstOpenAlongLine(At(20, 130), At(120, 130), 100.0f, Out), 1);
    EXPECT_EQ(Map->WorldToCell(Out.X, Out.Y), (FAImapCell{100, 131}));
    // Cells 20 to 60 of this row all hold 0, so nothing is found and the result is 0.
    EXPECT_EQ(Map->FindFirstOpenAlongLine(At(20, 130), At(60, 130), 100.0f, Out), 0);
    // Counting: the wall once, and the end cell twice when it is blocked.
    EXPECT_EQ(Map->CountBlockedAlongLine(At(120, 130), At(180, 130), 0.0f, Out), 1);
    // Here the line ends on the wall, and the walk visits its end twice, so one blocked cell
    // counts as 2.
    EXPECT_EQ(Map->CountBlockedAlongLine(At(120, 130), At(150, 130), 0.0f, Out), 2);
}

TEST_F(BattleAImapBoardTest, SweepsCountBlockedCellsOverBandsOfLines)
{
    // Both ends lie on open ground and the rows around 130 are open apart from column 150, so the
    // counts come from the wall alone.
    const FAImapPoint A = At(120, 130), B = At(180, 130);
    const struct
    {
        float Width;
        int32 Count;
    } Cases[] = {{99.0f, 0}, {100.0f, 1}, {175.0f, 2}, {525.0f, 9}};
    for (const auto& C : Cases)
        EXPECT_EQ(Map->CountBlockedInSweep(A.X, A.Y, B.X, B.Y, C.Width), C.Count) << C.Width;
    // A band reaching off the open ground counts the blocked cells there too.
    const FAImapPoint Edge0 = At(110, 101), Edge1 = At(140, 101);
    // These lines stop at x 140, short of the wall. What is counted lies in the rows below 100,
    // which the wide band reaches from row 101.
    EXPECT_GT(Map->CountBlockedInSweep(Edge0.X, Edge0.Y, Edge1.X, Edge1.Y, 500.0f), 0);
    // A sweep without length counts nothing, whatever its width.
    EXPECT_EQ(Map->CountBlockedInSweep(A.X, A.Y, A.X, A.Y, 300.0f), 0);
}

// The package the build writes from Content/AImap, found in the game tree's
// search paths, decodes to the cells of the text it came from.
TEST_F(BattleAImapTest, BuiltPackageHoldsTheSampleBoardAsItsText)
{
    FString Error;
    const UQuorBattleAImap* Built = LoadBuiltSampleBoard(&Error);
    ASSERT_NE(Built, nullptr) << Error.ToUtf8();
    TArray<UObject*> Objects;
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(ReadSampleBoardText()), nullptr, Objects, Error))
        << Error.ToUtf8();
    // The text holds the run stream, so it is decoded first and the comparison is between cells,
    // not between two encodings.
    const UQuorBattleAImap* FromText = UQuorBattleAImap::CreateDecoded(*Cast<UQuorBattleAImap>(Objects[0]));
    ASSERT_NE(FromText, nullptr);
    EXPECT_EQ(Built->cells, FromText->cells);
    EXPECT_EQ(Built->cell_origin_x, FromText->cell_origin_x);
    EXPECT_EQ(Built->cell_origin_y, FromText->cell_origin_y);
    // 128 cells of 100 units.
    EXPECT_EQ(Built->size_x, 12800.0f);
    EXPECT_EQ(Built->size_y, 12800.0f);
}

// The text path: the sample board read into memory as the package.
TEST_F(BattleAImapTest, LoadAIMapDecodesThePackagedBoardAndLeavesTheStoredOne)
{
    // The package is made in memory under the name that stands before the dot in the asset path,
    // which is how LoadAIMap finds the board here.
    UPackage* Package = CreatePackage(TEXT("PLAN_BTL_AIMAP"));
    TArray<UObject*> Objects;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(ReadSampleBoardText()), Package, Objects, Error))
        << Error.ToUtf8();
    ASSERT_EQ(Objects.size(), 1u);
    // Noted before loading: the stored object must keep its run stream, while the caller gets a
    // separate, decoded map.
    const size_t StoredSize = Cast<UQuorBattleAImap>(Objects[0])->cells.size();

    EXPECT_EQ(UQuorBattleAImap::GetAssetPath(1).ToUtf8(), "PLAN_BTL_AIMAP.BB_0001");
    UQuorBattleAImap* Map = UQuorBattleAImap::LoadAIMap(UQuorBattleAImap::GetAssetPath(1), &Error);
    ASSERT_NE(Map, nullptr) << Error.ToUtf8();
    EXPECT_NE(Map, Objects[0]);
    EXPECT_EQ(Map->cells.size(), size_t(AIMAP_CELL_COUNT));
    EXPECT_EQ(Cast<UQuorBattleAImap>(Objects[0])->cells.size(), StoredSize);
    EXPECT_EQ(Map->size_x, 12800.0f);
    EXPECT_EQ(Map->size_y, 12800.0f);
    EXPECT_EQ(Map->GetCellAtWorld(0.0f, 0.0f), 1);
    EXPECT_EQ(Map->GetCellAtWorld(-2000.0f, 2000.0f), 0); // the blocked square
    EXPECT_EQ(Map->GetCellAtWorldXY(7000, 0), 0);

    // No second board was imported, so the load fails and the message names the path's object.
    EXPECT_EQ(UQuorBattleAImap::LoadAIMap(UQuorBattleAImap::GetAssetPath(2), &Error), nullptr);
    EXPECT_NE(Error.ToUtf8().find("BB_0002"), std::string::npos) << Error.ToUtf8();

    // Cutting one byte off the stored stream makes the next load fail, which shows that each load
    // decodes the stored object anew and does not hand out the earlier map.
    Cast<UQuorBattleAImap>(Objects[0])->cells.pop_back();
    EXPECT_EQ(UQuorBattleAImap::LoadAIMap(UQuorBattleAImap::GetAssetPath(1), &Error), nullptr);
    EXPECT_NE(Error.ToUtf8().find("BB_0001: AI map stream ends inside run"), std::string::npos)
        << Error.ToUtf8();
}
} // namespace
