#include "Development/Src/QuorGame/Battle/AI/LogicFormationLayout.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/AImapFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Battle records with no lock-ups, an open board whose used area is 1400
// units square, and the stand-in pawn table as the battle host.
class LogicFormationLayoutTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
            for (s_char& L : Sheets->Union(U).km_lockup)
                L = -1;
        Map = MakeAImap(FAImapCells().Fill(249, 249, 262, 262, 1));
        ASSERT_NE(Map, nullptr);
        Board = std::make_unique<FBattlePawnTable>(*Map);
    }
    void TearDown() override
    {
        Board.reset();
        FBattleTest::TearDown();
    }
    CQuorAIPath& Path() { return *Board->GetAIPath(); }
    FUnionBattleRow& Union(int32 U) { return Sheets->Union(U); }
    FUnitBattleRow& Unit(int32 U) { return Sheets->Unit(U); }
    // Union U in formation group Key at formation centre (Cx, Cy), Size wide and high.
    void Formation(int32 U, int32 Key, int32 Cx, int32 Cy, int32 Size)
    {
        Union(U).km_is_enable = 1;
        Union(U).km_fpp_gid = Key;
        Union(U).km_fpp_cx = Cx;
        Union(U).km_fpp_cy = Cy;
        Union(U).km_fpp_bw = Size;
        Union(U).km_fpp_bh = Size;
    }
    void Lockup(int32 A, int32 SlotA, int32 B, int32 SlotB)
    {
        Union(A).km_lockup[SlotA] = s_char(B);
        Union(B).km_lockup[SlotB] = s_char(A);
    }
    void Place(int32 U, int32 X, int32 Y, int32 Radius)
    {
        Union(U).km_is_enable = 1;
        Union(U).km_pos_x = X;
        Union(U).km_pos_y = Y;
        Union(U).km_radius = Radius;
        Union(U).km_sub_target_union_id = -1;
    }

    UQuorBattleAImap* Map = nullptr;
    std::unique_ptr<FBattlePawnTable> Board;
};

TEST_F(LogicFormationLayoutTest, EntryWithoutAMainGroupChangesNothing)
{
    Formation(0, 1, 0, 0, 400);
    Formation(8, 2, 1000, 0, 400);
    Union(0).km_pos_x = 77;
    Path().LayoutEntry();
    EXPECT_EQ(Union(0).km_pos_x, 77);
    EXPECT_EQ(Union(8).km_pos_x, 0);
    EXPECT_EQ(Path().groups.size(), 0u);
}

TEST_F(LogicFormationLayoutTest, EntrySpreadsTheGroupsAndFitsThemIntoTheMap)
{
    const struct
    {
        const char* Name;
        int32 EnemyCy; // the enemy group's formation cy, which becomes world x
        int32 WantX;   // the enemy union's world x after the layout
    } Cases[] = {
        {"clear of the main group: only fitted", 1000, 1000}, // box -200..1200: 1400 fits 1400
        {"overlapping: spread by (4 * 400) / (2 * 300), then fitted by 1400 / 1200", 300, 933},
    };
    for (const auto& C : Cases)
    {
        Formation(0, 0, 50, 20, 400); // moved to the origin
        Formation(8, 1, 0, C.EnemyCy, 400);
        Sheets->EnterUnit(40, -1, 3);
        Unit(40).km_pos_jin_x = 100;
        Union(8).km_angle = 0;
        FBattlePawn& Pawn = Board->AddPawn(40, 0.0f, 0.0f, 33.0f, 50.0f);
        Path().LayoutEntry();
        EXPECT_EQ(Union(0).km_pos_x, 0) << C.Name;
        EXPECT_EQ(Union(0).km_pos_y, 0) << C.Name;
        EXPECT_EQ(Union(8).km_pos_x, C.WantX) << C.Name;
        EXPECT_EQ(Union(8).km_center_pos_x, C.WantX) << C.Name;
        EXPECT_EQ(Union(8).km_pos_y, 0) << C.Name;
        EXPECT_EQ(Board->GetUnionMove(8)->Position.X, float(C.WantX) + (C.WantX == 933 ? 1.0f / 3.0f : 0.0f))
            << C.Name;
        // The unit stands at its formation offset, facing back along the union's angle.
        EXPECT_EQ(Unit(40).km_pos_x, C.WantX + 100) << C.Name;
        EXPECT_EQ(Unit(40).km_navi_pos_x, C.WantX + 100) << C.Name;
        EXPECT_EQ(Unit(40).km_angle, 32768) << C.Name;
        EXPECT_EQ(Pawn.Location.X, float(C.WantX + 100)) << C.Name;
        EXPECT_EQ(Pawn.Location.Z, 33.0f) << C.Name;
        EXPECT_EQ(Pawn.Yaw, 32768) << C.Name;
        EXPECT_TRUE(Path().groups.empty());
    }
}

TEST_F(LogicFormationLayoutTest, AGroupCentredOnTheMainOneIsPushedOffNotSpreadWithoutBound)
{
    // No direction to spread along: the spread stays 1 and the sweep moves the group off
    // along y (y -200..200 becomes 300..700), then the layout is fitted by 1400 / 900.
    Formation(0, 0, 0, 0, 400);
    Formation(8, 1, 0, 0, 400);
    Path().LayoutEntry();
    EXPECT_EQ(Union(0).km_pos_x, 0);
    EXPECT_EQ(Union(0).km_pos_y, 0);
    EXPECT_EQ(Union(8).km_pos_x, 0);
    EXPECT_EQ(Union(8).km_pos_y, appTrunc(500.0f * (1400.0f / 900.0f)));
}

TEST_F(LogicFormationLayoutTest, OverlappingGroupsSeparateByOneSweep)
{
    const struct
    {
        const char* Name;
        float AreaA, AreaB;
        float Bx, By;         // B's box corner (A's is 0, 0; both 100 square)
        float WantAx, WantAy; // A's box corner after the sweep
        float WantBx, WantBy;
    } Cases[] = {
        {"equal areas: the first visited moves", 10, 10, 50, 0, -150, 0, 50, 0},
        {"the smaller moves", 10, 5, 50, 0, 0, 0, 200, 0},
        {"along the larger offset", 10, 5, 10, -60, 0, 0, 10, -200},
        {"y on a tie", 10, 5, 30, 30, 0, 0, 30, 200},
        {"touching counts", 10, 5, 100, 0, 0, 0, 200, 0},
    };
    for (const auto& C : Cases)
    {
        CQuorAIPath& P = Path();
        P.Clear();
        FQuorAIGroup& A = P.AddToGroup(50, 50, 50, 50, 0, 1);
        A.area = C.AreaA;
        FQuorAIGroup& B = P.AddToGroup(C.Bx + 50, C.By + 50, 50, 50, 5, 2);
        B.area = C.AreaB;
        P.SeparateGroups();
        EXPECT_FLOAT_EQ(P.groups[0].min_x, C.WantAx) << C.Name;
        EXPECT_FLOAT_EQ(P.groups[0].min_y, C.WantAy) << C.Name;
        EXPECT_FLOAT_EQ(P.groups[1].min_x, C.WantBx) << C.Name;
        EXPECT_FLOAT_EQ(P.groups[1].min_y, C.WantBy) << C.Name;
        EXPECT_FLOAT_EQ(P.groups[1].entries[0].x, C.WantBx + 50) << C.Name; // entries move with the box
    }
}

TEST_F(LogicFormationLayoutTest, GroupsGrowAroundTheirEntries)
{
    CQuorAIPath& P = Path();
    P.AddToGroup(0, 0, 100, 50, 0, 7);
    P.AddToGroup(300, -20, 10, 10, 5, 7);
    P.AddToGroup(0, 0, 1, 1, 10, 3);
    ASSERT_EQ(P.groups.size(), 2u);
    EXPECT_EQ(P.groups[0].entries.size(), 2u);
    EXPECT_FLOAT_EQ(P.groups[0].min_x, -100.0f);
    EXPECT_FLOAT_EQ(P.groups[0].max_x, 310.0f);
    EXPECT_FLOAT_EQ(P.groups[0].min_y, -50.0f);
    EXPECT_FLOAT_EQ(P.groups[0].max_y, 50.0f);
    P.groups[0].MoveTo(0, 0);
    EXPECT_FLOAT_EQ(P.groups[0].entries[1].x, 300.0f - 105.0f);
}

TEST_F(LogicFormationLayoutTest, TwoPlayerUnionsAndOneEnemyGatherAroundTheEnemy)
{
    Place(0, 500, 0, 40);
    Place(1, 500, 10, 40);
    Place(8, 0, 0, 40);
    Lockup(0, 0, 8, 0);
    Lockup(1, 0, 8, 1);
    Board->GetUnionMove(8)->MeetX = 0.0f; // the anchor's meeting point
    Board->GetUnionMove(8)->MeetY = 0.0f;
    Board->GetUnionMove(0)->MeetX = 9999.0f; // not used: the player side outnumbers
    Path().LayoutLockupGroups();

    EXPECT_EQ(Union(8).km_pos_x, 0);
    EXPECT_EQ(Union(8).km_pos_y, 0);
    for (const int32 U : {0, 1})
    {
        const float D = std::hypot(float(Union(U).km_pos_x), float(Union(U).km_pos_y));
        EXPECT_GE(D, 99.0f) << U;
        EXPECT_LE(D, 110.0f) << U;
        EXPECT_EQ(Union(U).km_navi_pos_x, Union(U).km_pos_x);
        EXPECT_EQ(Union(U).km_center_pos_y, Union(U).km_pos_y);
    }
    EXPECT_GT(std::hypot(float(Union(0).km_pos_x - Union(1).km_pos_x),
                         float(Union(0).km_pos_y - Union(1).km_pos_y)),
              80.0f);
    EXPECT_EQ(appTrunc(Board->GetUnionMove(0)->Position.X), Union(0).km_pos_x);
    EXPECT_TRUE(Path().nodes.empty());
}

TEST_F(LogicFormationLayoutTest, LockedUpUnionsFaceTheirFirstPartner)
{
    // A 1 against 1 pair, the partner only in slot 2; the meeting point between them.
    Place(2, -300, 0, 40);
    Place(9, 300, 0, 40);
    Lockup(2, 2, 9, 2);
    Board->GetUnionMove(2)->MeetX = 0.0f;
    Board->GetUnionMove(2)->MeetY = 0.0f;
    Sheets->EnterUnit(10, 0);
    Unit(10).km_pos_jin_x = 50; // in front of its union
    FBattlePawn& Pawn = Board->AddPawn(10, 0.0f, 0.0f, 70.0f, 20.0f);
    Pawn.bPendingTurn = true;
    Path().LayoutLockupGroups();

    // Both went 100 units out from the centre toward where they stood.
    EXPECT_EQ(Union(2).km_pos_x, -100);
    EXPECT_EQ(Union(9).km_pos_x, 100);
    // Union 9 is laid out last and faces union 2: angle 32768 read through 65535 per turn.
    EXPECT_EQ(Union(9).km_angle, 32768);
    EXPECT_EQ(Union(9).km_navi_angle, 0);
    EXPECT_EQ(Union(2).km_angle, 0);
    EXPECT_EQ(Union(2).km_navi_angle, 32768);
    // The unit faces with its union, its offset turned round, on the ground.
    EXPECT_EQ(Unit(10).km_angle, Union(2).km_angle);
    EXPECT_EQ(Unit(10).km_pos_x, -100 - 50);
    EXPECT_EQ(Pawn.Location.X, -150.0f);
    EXPECT_EQ(Pawn.Location.Z, 0.0f);
    EXPECT_EQ(Pawn.Yaw, Union(2).km_angle);
    EXPECT_FALSE(Pawn.bPendingTurn);
}

TEST_F(LogicFormationLayoutTest, LoneUnionStaysFixedWhenItsSubTargetIsItself)
{
    Place(3, 100, 0, 40);
    Place(4, 100, 0, 40);
    Union(3).km_sub_target_union_id = 3;
    Path().LayoutLockupGroups();
    EXPECT_EQ(Union(3).km_pos_x, 100);
    EXPECT_NEAR(Union(4).km_pos_x, 100 + 80, 1); // pushed the whole way off the fixed one
}

TEST_F(LogicFormationLayoutTest, NothingIsLaidOutWhileTheMainMenuIsOpen)
{
    Place(0, 500, 0, 40);
    Board->bMainMenuOpen = true;
    Path().LayoutLockupGroups();
    EXPECT_EQ(Union(0).km_pos_x, 500);
}

TEST_F(LogicFormationLayoutTest, RelayoutPushesModelsApart)
{
    Board->AddPawn(0, 0.0f, 0.0f, 5.0f, 30.0f).bPendingTurn = true;
    Board->AddPawn(41, 0.0f, 0.0f, 5.0f, 20.0f);
    Unit(0).km_pos_x = 10;
    Unit(41).km_pos_x = 10;
    Unit(41).km_pos_z = 9;
    Path().RelayoutUnits();
    EXPECT_EQ(Unit(0).km_pos_x, appTrunc(10.0f - 0.501f * 50.0f));
    EXPECT_EQ(Unit(41).km_pos_x, appTrunc(10.0f + 0.501f * 50.0f));
    EXPECT_EQ(Unit(41).km_navi_pos_x, Unit(41).km_pos_x);
    EXPECT_EQ(Unit(41).km_pos_z, 0);
    EXPECT_NEAR(Board->GetUnitPawn(0)->Location.X, 10.0f - 25.05f, 1e-3);
    EXPECT_FALSE(Board->GetUnitPawn(0)->bPendingTurn);
    EXPECT_EQ(Board->GetUnitPawn(0)->Location.Z, 5.0f);
    EXPECT_EQ(Path().GetNodeCount(), 0);
}

TEST_F(LogicFormationLayoutTest, TurningAllUnionsTwiceRestoresEveryAngle)
{
    Sheets->EnterUnit(5, 1);
    Sheets->EnterUnit(45, -1, 2);
    Union(1).km_angle = 1000;
    Union(1).km_pos_x = 200;
    Union(9).km_angle = -5;
    Unit(5).km_pos_jin_x = 100;
    EXPECT_EQ(TurnAllUnionsAround(), -1);
    EXPECT_EQ(Union(1).km_angle, 33768);
    EXPECT_EQ(Union(1).km_navi_angle, 33768);
    EXPECT_EQ(Unit(5).km_angle, 1000);
    EXPECT_EQ(Unit(5).km_pos_x, 200 + appTrunc(100.0f * GMath.CosTab(33768)));
    TurnAllUnionsAround();
    EXPECT_EQ(Union(1).km_angle, 1000);
    EXPECT_EQ(Union(9).km_angle, 65531); // masked to 16 bits
    EXPECT_EQ(Unit(45).km_angle, Layout_TurnRound(65531));
    EXPECT_EQ(Unit(5).km_pos_x, 200 + appTrunc(100.0f * GMath.CosTab(1000)));
}
} // namespace
