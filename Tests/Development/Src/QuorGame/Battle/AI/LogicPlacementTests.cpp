/*
 * Tests CQuorAIPath on small boards of open and blocked cells: adding and clamping nodes, moving
 * them to open cells, pushing overlaps apart, turning segments, and finding open spots. Most tests
 * draw an FAImapCells, pass it to Solver, add nodes, run one operation and read the nodes back
 * through GetNode. Expected results are worked out in world units or in cell boxes, where cell y
 * runs against world x and cell x runs along world y. Solver replaces the fixture's current solver
 * on each call, so what a test needs from an earlier one must be copied first.
 */
#include "Development/Src/QuorGame/Battle/AI/LogicPlacement.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/AImapFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
class LogicPlacementTest : public ::testing::Test
{
protected:
    // gtest makes a new fixture for each test and calls this before the body, so the classes are
    // set up before Solver makes a map, and no solver carries over between tests.
    void SetUp() override { UObject::StaticInitClasses(); }
    void TearDown() override { UObject::StaticExit(); }

    // A solver over cells drawn by the test, board centred on the world origin.
    CQuorAIPath& Solver(const FAImapCells& Cells)
    {
        Map = MakeAImap(Cells);
        // The assignment destroys the previous solver, so references returned by earlier calls,
        // and node references taken from them, dangle from here on. Map must be set first because
        // the solver is built on it.
        Path = std::make_unique<CQuorAIPath>(*Map);
        return *Path;
    }
    // The world box that a cell box converts back to.
    FQuorAINode Snapped(const FAImapCellBox& B) const
    {
        FQuorAINode N;
        // Cell y and world x run in opposite directions, so the larger row Y1 gives min_x. Row 256
        // becomes -(25600 + 50) + 25600 = -50, and row 255 becomes 50.
        N.min_x = -(float(B.Y1) * 100.0f + 50.0f) + 25600.0f;
        N.max_x = -(float(B.Y0) * 100.0f + 50.0f) + 25600.0f;
        N.min_y = float(B.X0) * 100.0f + 50.0f - 25600.0f;
        N.max_y = float(B.X1) * 100.0f + 50.0f - 25600.0f;
        return N;
    }
    static FAImapCells Blocked() { return FAImapCells(); }
    // Fill includes both end cells, so 0 to 511 opens all 512 columns and rows.
    static FAImapCells Open() { return FAImapCells().Fill(0, 0, 511, 511, 1); }
    static void FillBox(FAImapCells& Cells, const FAImapCellBox& B, uint8 Value)
    {
        // A cell box excludes its end while Fill includes it, hence the - 1. A box whose start
        // equals its end still covers one cell: {10, 20, 12, 20} fills columns 10 and 11 of row
        // 20.
        Cells.Fill(B.X0, B.Y0, B.X1 == B.X0 ? B.X0 : B.X1 - 1, B.Y1 == B.Y0 ? B.Y0 : B.Y1 - 1, Value);
    }
    static FAImapCellBox Moved(FAImapCellBox B, int32 Dx, int32 Dy)
    {
        return {B.X0 + Dx, B.Y0 + Dy, B.X1 + Dx, B.Y1 + Dy};
    }

    UQuorBattleAImap* Map = nullptr;
    std::unique_ptr<CQuorAIPath> Path;
};

TEST_F(LogicPlacementTest, AddNodeClampsThePositionIntoTheBoard)
{
    CQuorAIPath& P = Solver(Open());
    // A centre at +25500 or beyond, or below -25500, is put back to 25500 minus the radius, here
    // 25400. Inside those limits it stays even if its box reaches past them: 25499 is kept, and so
    // is exactly -25500, while exactly +25500 is moved.
    const struct
    {
        float X, Y, R;
        float WantX, WantY;
    } Cases[] = {
        {25590.0f, 0.0f, 100.0f, 25400.0f, 0.0f},
        {-25590.0f, 0.0f, 100.0f, -25400.0f, 0.0f},
        {0.0f, 25500.0f, 100.0f, 0.0f, 25400.0f},
        {0.0f, 25499.0f, 100.0f, 0.0f, 25499.0f},
        {-25500.0f, -25500.0f, 100.0f, -25500.0f, -25500.0f},
        {0.0f, -25501.0f, 100.0f, 0.0f, -25400.0f},
    };
    for (const auto& C : Cases)
    {
        const int32 I = P.AddNode(C.X, C.Y, 9.0f, C.R, 7, false);
        const FQuorAINode& N = P.GetNode(I);
        EXPECT_FLOAT_EQ(N.CenterX(), C.WantX) << C.X << "," << C.Y;
        EXPECT_FLOAT_EQ(N.CenterY(), C.WantY) << C.X << "," << C.Y;
        EXPECT_FLOAT_EQ(N.max_x - N.min_x, 2.0f * C.R);
        EXPECT_EQ(N.id, 7);
    }
    const FQuorAINode& Fixed = P.GetNode(P.AddNode(0.0f, 0.0f, 0.0f, 10.0f, 3, true));
    EXPECT_EQ(Fixed.fixed, 1);
    EXPECT_EQ(Fixed.placed, 1);
    P.Clear();
    EXPECT_EQ(P.GetNodeCount(), 0);
}

TEST_F(LogicPlacementTest, CellBoxesCoverTheirColumnsAndRows)
{
    FAImapCells Cells = Open();
    Cells.Fill(10, 20, 10, 20, 0);
    CQuorAIPath& P = Solver(Cells);
    // From here on this lambda hides the fixture's Open(), so the board has to be drawn before it.
    auto Open = [](int32 V) { return UQuorBattleAImap::IsOpenCellValue(V); };
    const struct
    {
        FAImapCellBox Box;
        int32 Blocked;
    } Cases[] = {
        {{10, 20, 10, 20}, 1},                        // one column and row alone
        {{9, 19, 11, 21}, 1},  {{9, 19, 10, 21}, 0},  // column 10 is the box's end, not covered
        {{10, 19, 11, 20}, 0}, {{511, 0, 512, 1}, 0}, // column 511 alone
        {{512, 0, 513, 1}, 1}, {{-1, 0, -1, 0}, 1},   // off the board
    };
    for (const auto& C : Cases)
        EXPECT_EQ(P.IsBoxBlocked(C.Box, Open), C.Blocked) << C.Box.X0 << "," << C.Box.Y0;
}

TEST_F(LogicPlacementTest, NodeOnOpenGroundIsLeftWhereItIs)
{
    CQuorAIPath& P = Solver(Open());
    P.AddNode(123.0f, -77.0f, 0.0f, 140.0f, 1, false);
    // A copy, since MoveNodeToOpenCell changes the node in place. The exact comparisons below
    // would show even a snap to cell edges: min_x is 123 - 140 = -17, which no cell edge matches.
    const FQuorAINode Before = P.GetNode(0);
    EXPECT_EQ(P.MoveNodeToOpenCell(0), 0);
    EXPECT_EQ(P.GetNode(0).min_x, Before.min_x);
    EXPECT_EQ(P.GetNode(0).max_y, Before.max_y);
}

TEST_F(LogicPlacementTest, RingSearchReachesEveryPositionOfTheFirstTwoRings)
{
    // For each position at Chebyshev distance 1 or 2, a board open only there.
    FAImapCells Probe = Blocked();
    CQuorAIPath& Probing = Solver(Probe);
    Probing.AddNode(1234.0f, -2345.0f, 0.0f, 140.0f, 0, false);
    // Held by value because the solver it comes from is destroyed by the first Solver call in the
    // loop.
    const FAImapCellBox Start = Probing.NodeCellBox(Probing.GetNode(0));
    ASSERT_NE(Start.X1, Start.X0);
    for (int32 Ring = 1; Ring <= 2; ++Ring)
        for (int32 Dy = -Ring; Dy <= Ring; ++Dy)
            for (int32 Dx = -Ring; Dx <= Ring; ++Dx)
            {
                // Keeps only the rim of the square, which leaves 8 positions for ring 1 and 25 - 9
                // = 16 for ring 2.
                if (Max(Abs(Dx), Abs(Dy)) != Ring)
                    continue;
                FAImapCells Cells = Blocked();
                const FAImapCellBox Want = Moved(Start, Dx, Dy);
                // The open area is exactly as large as the node's box, so at any other offset the
                // box would cover a blocked cell. A move therefore proves that this very position
                // was tried.
                FillBox(Cells, Want, 1);
                CQuorAIPath& P = Solver(Cells);
                P.AddNode(1234.0f, -2345.0f, 0.0f, 140.0f, 0, false);
                ASSERT_EQ(P.MoveNodeToOpenCell(0), 1) << Dx << "," << Dy;
                const FQuorAINode Expected = Snapped(Want);
                const FQuorAINode& N = P.GetNode(0);
                EXPECT_EQ(N.min_x, Expected.min_x) << Dx << "," << Dy;
                EXPECT_EQ(N.max_x, Expected.max_x) << Dx << "," << Dy;
                EXPECT_EQ(N.min_y, Expected.min_y) << Dx << "," << Dy;
                EXPECT_EQ(N.max_y, Expected.max_y) << Dx << "," << Dy;
                // Only the box is snapped. Its sides become whole hundreds, so they no longer
                // equal twice the radius, which keeps its value of 140.
                EXPECT_EQ(N.radius, 140.0f);
            }
}

TEST_F(LogicPlacementTest, RingSidesAreTriedInTableOrder)
{
    FAImapCells Probe = Blocked();
    CQuorAIPath& Probing = Solver(Probe);
    Probing.AddNode(0.0f, 0.0f, 0.0f, 40.0f, 0, false);
    const FAImapCellBox Start = Probing.NodeCellBox(Probing.GetNode(0));
    // The offsets below are single cells, so the node's box must cover just one column for an open
    // cell to hold it.
    ASSERT_EQ(Start.X1, Start.X0);

    const struct
    {
        const char* Name;
        // Several positions are open at once, and the one chosen shows the order. Cases three and
        // four together place (1, 1) after (1, 0) but before (-1, 0), so that corner is tried with
        // the cell x plus side and not with the cell y plus side.
        std::vector<std::pair<int32, int32>> Open; // offsets from the start box
        int32 Dx, Dy;                              // where the node goes
    } Cases[] = {
        {"cell y plus first", {{0, 1}, {0, -1}, {1, 0}, {-1, 0}}, 0, 1},
        {"then cell y minus", {{0, -1}, {1, 0}, {-1, 0}}, 0, -1},
        {"then cell x plus", {{1, 0}, {-1, 0}, {1, 1}}, 1, 0},
        {"a side's centre before its corners", {{-1, 0}, {1, 1}}, 1, 1},
        {"ring 1 before ring 2", {{0, 2}, {-1, -1}}, -1, -1},
        {"plus offsets before minus ones", {{-1, 2}, {1, 2}}, 1, 2},
    };
    for (const auto& C : Cases)
    {
        FAImapCells Cells = Blocked();
        for (const auto& [Dx, Dy] : C.Open)
            FillBox(Cells, Moved(Start, Dx, Dy), 1);
        CQuorAIPath& P = Solver(Cells);
        P.AddNode(0.0f, 0.0f, 0.0f, 40.0f, 0, false);
        ASSERT_EQ(P.MoveNodeToOpenCell(0), 1) << C.Name;
        // A moved node reads back one row higher in cell y than the box it was put on, while cell
        // x reads back unchanged. In the first case the node goes to offset (0, 1) and NodeCellBox
        // gives (0, 2).
        EXPECT_EQ(P.NodeCellBox(P.GetNode(0)), Moved(Start, C.Dx, C.Dy + 1))
            << C.Name; // +1: the stated offset
    }
}

TEST_F(LogicPlacementTest, NoOpenGroundLeavesTheNodeUnchanged)
{
    CQuorAIPath& P = Solver(Blocked());
    P.AddNode(500.0f, 500.0f, 0.0f, 40.0f, 0, false);
    // 0 means that the node was not moved, whether it already stood on open ground or, as here, no
    // open ground exists.
    EXPECT_EQ(P.MoveNodeToOpenCell(0), 0);
    EXPECT_FLOAT_EQ(P.GetNode(0).CenterX(), 500.0f);
    FAImapCellBox Box{0, 0, 1, 1};
    // Here 1 goes with a box that is left alone, unlike MoveNodeToOpenCell, where 1 means that the
    // node moved.
    EXPECT_EQ(P.TryRingSide(Box, 1, 1), 1); // off the board at cell y -1
    EXPECT_EQ(Box, (FAImapCellBox{0, 0, 1, 1}));
}

TEST_F(LogicPlacementTest, OverlapsArePushedApartByPlacement)
{
    const struct
    {
        const char* Name;
        bool bFixedA, bFixedB;
        float Bx;
        // Both radii are 100 and the gap aimed at is 200.4. Two free nodes at 0 and 50 each go
        // 100.2 from the midpoint 25, to -75.2 and 125.2. Beside a placed node the free one goes
        // the full 200.4, still measured from the midpoint, so it ends at -175.4. Centres exactly
        // 200 apart do not count as overlapping.
        float WantA, WantB; // centres along world x
    } Cases[] = {
        {"two free nodes at one centre part along x", false, false, 0.0f, -100.2f, 100.2f},
        {"two free nodes part around their midpoint", false, false, 50.0f, 25.0f - 100.2f, 25.0f + 100.2f},
        {"a free node leaves a placed one", false, true, 50.0f, 25.0f - 200.4f, 50.0f},
        {"a placed node stays for a free one", true, false, 50.0f, 0.0f, 25.0f + 200.4f},
        {"two placed nodes stay", true, true, 50.0f, 0.0f, 50.0f},
        {"apart enough: untouched", false, false, 200.0f, 0.0f, 200.0f},
    };
    for (const auto& C : Cases)
    {
        CQuorAIPath& P = Solver(Open());
        P.AddNode(0.0f, 300.0f, 0.0f, 100.0f, 0, C.bFixedA);
        P.AddNode(C.Bx, 300.0f, 0.0f, 100.0f, 1, C.bFixedB);
        P.ResolveOverlaps();
        EXPECT_NEAR(P.GetNode(0).CenterX(), C.WantA, 1e-3) << C.Name;
        EXPECT_NEAR(P.GetNode(1).CenterX(), C.WantB, 1e-3) << C.Name;
        EXPECT_FLOAT_EQ(P.GetNode(0).CenterY(), 300.0f) << C.Name;
        EXPECT_FLOAT_EQ(P.GetNode(1).CenterY(), 300.0f) << C.Name;
    }
}

TEST_F(LogicPlacementTest, FreeNodesMoveOntoOpenGroundAndFixedOnesNever)
{
    // Blocked cells 200-311 on both axes: world x -5550 to 5650, world y -5550 to 5650.
    FAImapCells Cells = Open();
    Cells.Fill(200, 200, 311, 311, 0);
    auto IsOpen = [](int32 V) { return UQuorBattleAImap::IsOpenCellValue(V); };
    CQuorAIPath& P = Solver(Cells);
    // This node stands in the blocked area, so only its fixed flag keeps it there.
    P.AddNode(0.0f, 0.0f, 0.0f, 100.0f, 0, true);
    P.AddNode(-5000.0f, 3000.0f, 0.0f, 100.0f, 1, false); // nearest open ground at cell y 312 and above
    P.ResolveOverlaps();
    EXPECT_FLOAT_EQ(P.GetNode(0).CenterX(), 0.0f);
    EXPECT_FLOAT_EQ(P.GetNode(0).CenterY(), 0.0f);
    EXPECT_EQ(P.GetNode(0).placed, 1);
    const FQuorAINode& Free = P.GetNode(1);
    // The node left toward world -x, and the one-row shift on reading back also points that way,
    // away from the block. Its box therefore reads as open and the next pass leaves it alone.
    EXPECT_EQ(P.IsBoxBlocked(P.NodeCellBox(Free), IsOpen), 0);
    EXPECT_FLOAT_EQ(Free.CenterY(), 2950.0f); // snapped to cell edges
    EXPECT_LT(Free.max_x, -5550.0f);
    EXPECT_EQ(Free.placed, 0); // the last pass found it on open ground

    // Leaving toward world +x, the box read back one cell toward world -x
    // touches the block again, so every pass moves it once more.
    CQuorAIPath& Q = Solver(Cells);
    Q.AddNode(5000.0f, 3000.0f, 0.0f, 100.0f, 1, false);
    Q.ResolveOverlaps();
    // Unlike the node above, this one was still being moved in the last pass, so placed stays 1.
    EXPECT_EQ(Q.GetNode(0).placed, 1);
    EXPECT_GT(Q.GetNode(0).min_x, 5550.0f - 200.0f);
    EXPECT_FLOAT_EQ(Q.GetNode(0).CenterY(), 2950.0f);
}

TEST_F(LogicPlacementTest, SegmentsTurnAwayFromBlockedGround)
{
    // A wall along cell column 256 (world y 0 to 100) over cell rows 200-311.
    FAImapCells Cells = Open();
    Cells.Fill(256, 200, 257, 311, 0);
    CQuorAIPath& P = Solver(Cells);
    const UQuorBattleAImap& M = P.GetMap();

    // Clear of the wall: unchanged.
    P.AddNode(0.0f, 0.0f, 0.0f, 0.0f, 0, false);
    FQuorAINode& Clear = P.GetNode(0);
    // OrientNodeSegment treats the min and max fields as the two ends of a segment, not as a
    // sorted box, so min_y may be larger than max_y, as in the second case below.
    Clear.min_x = 1000.0f, Clear.min_y = -2000.0f, Clear.max_x = 1000.0f, Clear.max_y = -1000.0f,
    Clear.radius = 300.0f;
    const FQuorAINode Before = Clear;
    P.OrientNodeSegment(0, false);
    EXPECT_EQ(P.GetNode(0).min_y, Before.min_y);
    EXPECT_EQ(P.GetNode(0).max_y, Before.max_y);

    // Across the wall: turned about its midpoint or its end until fewer blocked cells lie under it.
    const struct
    {
        bool bPivotAtEnd;
        float Y0, Y1; // the segment along world y at x 0
        float PivotY; // what stays: the midpoint or the end
    } Cases[] = {{false, -1000.0f, 300.0f, -350.0f}, {true, 900.0f, -400.0f, -400.0f}};
    for (const auto& C : Cases)
    {
        // The previous case has turned this same node, so both ends and the radius are set again.
        FQuorAINode& Across = P.GetNode(0);
        Across.min_x = 0.0f, Across.min_y = C.Y0, Across.max_x = 0.0f, Across.max_y = C.Y1,
        Across.radius = 300.0f;
        const int32 Blocked = M.CountBlockedInSweep(0.0f, C.Y0, 0.0f, C.Y1, 300.0f);
        // Makes sure that the wall lies under the segment at the start; otherwise the zero count
        // below would hold without any turn.
        ASSERT_GT(Blocked, 0);
        P.OrientNodeSegment(0, C.bPivotAtEnd);
        const FQuorAINode& N = P.GetNode(0);
        EXPECT_EQ(M.CountBlockedInSweep(N.min_x, N.min_y, N.max_x, N.max_y, 300.0f), 0) << C.bPivotAtEnd;
        // Turning must keep the length: both cases start 1300 long, from -1000 to 300 and from 900
        // to -400.
        EXPECT_NEAR(std::hypot(N.max_x - N.min_x, N.max_y - N.min_y), 1300.0f, 1.0f) << C.bPivotAtEnd;
        const float Px = C.bPivotAtEnd ? N.max_x : (N.min_x + N.max_x) * 0.5f;
        const float Py = C.bPivotAtEnd ? N.max_y : (N.min_y + N.max_y) * 0.5f;
        EXPECT_NEAR(Px, 0.0f, 1e-2) << C.bPivotAtEnd;
        EXPECT_NEAR(Py, C.PivotY, 1e-2) << C.bPivotAtEnd;
    }
}

TEST_F(LogicPlacementTest, OpenSpotsAndEdgeEntries)
{
    FString Error;
    UQuorBattleAImap* Sample = LoadBuiltSampleBoard(&Error);
    ASSERT_NE(Sample, nullptr) << Error.ToUtf8();
    CQuorAIPath P(*Sample);
    FVector OnOpen(100.0f, 100.0f, 5.0f);
    P.FindOpenSpot(OnOpen, 100.0f);
    EXPECT_EQ(OnOpen.X, 100.0f);
    EXPECT_EQ(OnOpen.Y, 100.0f);
    // The search leaves no node behind in the solver.
    EXPECT_EQ(P.GetNodeCount(), 0);

    FVector InSquare(-2000.0f, 2000.0f, 5.0f); // inside the blocked square
    P.FindOpenSpot(InSquare, 100.0f);
    EXPECT_NE(InSquare.X, -2000.0f);
    EXPECT_EQ(Sample->GetCellAtWorld(InSquare.X, InSquare.Y), 1);
    EXPECT_EQ(InSquare.Z, 5.0f);

    // From the edge at angle 0 (world +x) toward the origin: the first open row.
    FAImapPoint Out;
    EXPECT_EQ(P.FindOpenFromEdge(0, 100.0f, Out), 1);
    // By the conversion in Snapped, 6350 is row 192 and the -50 below is column 255.
    EXPECT_FLOAT_EQ(Out.X, 6350.0f);
    EXPECT_FLOAT_EQ(Out.Y, -50.0f);
    CQuorAIPath None(*MakeAImap(Blocked()));
    // With no open cell on the board the search reports 0.
    EXPECT_EQ(None.FindOpenFromEdge(16384, 100.0f, Out), 0);
}
} // namespace
