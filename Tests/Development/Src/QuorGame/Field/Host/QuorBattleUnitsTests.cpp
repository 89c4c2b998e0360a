/*
 * Drives the battle host's unit and union functions on real pawns and compares the pawns, the
 * host's tables and the integer rows afterwards. Unit slots fall into unions by fives, so slot 17
 * belongs to union 3, and slots 80 to 89 form the demise ring. In a walk StepUnionMove advances
 * the union's point first and StepUnitMove then leads each pawn towards its place by it, while
 * MoveUnitPawn settles what happens when pawns meet. Navigation angles in the rows lie half a turn
 * (0x8000) away from pawn yaw. Tests swap single links of the host to fix layout offsets, options
 * or the running sequence.
 */
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"

#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

namespace
{
using QuorBattleUnitsTest = FBattleHostTest;

TEST_F(QuorBattleUnitsTest, CreatingInAnOccupiedSlotLeavesTheFirstPawn)
{
    AQuorPawnBase* First = Pawn(7, 100.0f, 200.0f);
    ASSERT_NE(First, nullptr);
    // The second request names another place, so the location check below also shows that a
    // refused creation does not move the pawn already there.
    EXPECT_EQ(CreateBattleUnitPawn(*Host, 7, -1, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(Host->GetUnitPawn(7), First);
    EXPECT_EQ(First->UnitIndex, 7);
    EXPECT_EQ(First->Location, FVector(100.0f, 200.0f, 0.0f));
    EXPECT_EQ(First->BattleStateBits & BATTLESTATE_DistanceHide, BATTLESTATE_DistanceHide);
    EXPECT_FALSE(First->PawnFlags & PAWNFLAG_FootIk);
    // These are the nearest indices on either side of the valid range 0 to 89.
    for (int32 Bad : {-1, 90})
        EXPECT_EQ(CreateBattleUnitPawn(*Host, Bad, -1, 0.0f, 0.0f), nullptr) << Bad;
}

TEST_F(QuorBattleUnitsTest, LeaderIsTheFirstPawnOfTheUnionAndLookupsOutsideAnswerNull)
{
    // Slot 12 is filled before slot 11, yet 11 leads: the leader is the lowest occupied slot of
    // the union, not the pawn created first. Unit 13 has no pawn itself and still finds the
    // leader, since only its union (13 / 5 = 2) counts.
    Pawn(12, 0.0f, 0.0f);
    AQuorPawnBase* Leader = Pawn(11, 0.0f, 0.0f);
    EXPECT_EQ(Host->GetUnionLeaderPawn(13), Leader);
    EXPECT_EQ(Host->GetUnionLeaderPawn(0), nullptr);
    EXPECT_EQ(Host->GetUnionLeaderPawn(90), nullptr) << "union 18";
    EXPECT_EQ(Host->GetUnionMove(16), nullptr);
    // There are move rows for unions 0 to 15 only, so unit 79 (79 / 5 = 15) reaches the last one
    // and union 16 gets null.
    EXPECT_EQ(Host->GetUnionMoveOfUnit(79), &Host->UnionMoves[15]);
    EXPECT_EQ(Host->UnionMoves[3].FirstUnit, 15);
}

TEST_F(QuorBattleUnitsTest, TheEleventhPawnInTheDemiseRingRemovesTheOneMovedTenMovesEarlier)
{
    TArray<AQuorPawnBase*> Dying;
    for (int32 I = 0; I < 11; ++I)
        Dying.push_back(Pawn(I, float(I) * 200.0f, 0.0f));
    // Each move empties the unit's own slot, puts the pawn in ring slot 80 + DemiseRingIndex and
    // advances the index. After ten moves the index has wrapped from 9 to 0.
    for (int32 I = 0; I < 10; ++I)
        EXPECT_EQ(MoveUnitPawnToDemiseRing(*Host, Dying[size_t(I)]), 80 + I);
    EXPECT_EQ(Host->DemiseRingIndex, 0) << "back to the first ring slot";
    for (int32 I = 0; I < 10; ++I)
        EXPECT_EQ(Host->GetUnitPawn(I), nullptr) << "unit slot free for a new pawn";
    EXPECT_FALSE(Dying[0]->ActorFlags & ACTORBATTLE_Shown);

    // The index points at slot 80 again, so its occupant, the pawn moved first, is destroyed to
    // make room. That pawn keeps its old UnitIndex of 80, so after a removal the index alone
    // doesn't tell who holds a slot.
    EXPECT_EQ(MoveUnitPawnToDemiseRing(*Host, Dying[10]), 80);
    EXPECT_EQ(Host->GetUnitPawn(80), Dying[10]);
    EXPECT_TRUE(Dying[0]->IsPendingKill());
    EXPECT_EQ(Dying[0]->UnitIndex, 80);
    EXPECT_TRUE(Dying[0]->BattleStateBits & BATTLESTATE_Removed);
    EXPECT_FALSE(Dying[1]->IsPendingKill());

    // A new pawn takes the freed unit slot; removing the ringed pawn leaves it.
    AQuorPawnBase* Fresh = Pawn(1, 0.0f, 0.0f);
    // Gives the ringed pawn the index of a slot that Fresh now holds. RemoveUnitPawn may clear a
    // slot only if the pawn being removed is the one stored there; otherwise it would drop Fresh
    // from the table.
    Dying[1]->UnitIndex = 1;
    RemoveUnitPawn(*Host, Dying[1], true);
    EXPECT_EQ(Host->GetUnitPawn(1), Fresh);
}

TEST_F(QuorBattleUnitsTest, SharedCharacterResourcesOutliveOneOfTwoPawns)
{
    AActor* Weapon = World->SpawnActor(AActor::StaticClass());
    AQuorPawnBase* A = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* B = Pawn(1, 500.0f, 0.0f);
    A->CharacterId = B->CharacterId = 4;
    A->CharacterResources[0] = B->CharacterResources[0] = Weapon;
    // Pawn A loses its own pointer at once, but the weapon actor must survive as long as B still
    // refers to it. Only the second removal destroys it.
    RemoveUnitPawn(*Host, A, false);
    EXPECT_FALSE(Weapon->IsPendingKill());
    EXPECT_EQ(A->CharacterResources[0], nullptr);
    RemoveUnitPawn(*Host, B, false);
    EXPECT_TRUE(Weapon->IsPendingKill()) << "the last user takes it along";
}

// The blocker's share of a push, and what the blocker then moves.
TEST_F(QuorBattleUnitsTest, PushSharesTheMoveByCollisionWeight)
{
    struct FCase
    {
        int16 Mover, Blocker;
        float Share;
    };
    // The share is the part of the mover's step that the blocker takes over. In the last two rows
    // the halves are the mover's weight over the blocker's: 1 / 2 = 0.5 and -1 / 2 = -0.5. A
    // weight of -1 therefore shields a pawn only as the blocker; as the mover it still pushes.
    const FCase Cases[] = {
        {1, -1, 0.0f},   // never pushed
        {0, 3, 0.5f},    // a zero weight halves
        {3, 0, 0.5f},    //
        {2, 2, 0.5f},    // equal
        {2, 1, 0.75f},   // heavier mover: (2 + 1) / 4
        {1, 2, 0.625f},  // lighter mover: 1 - (0.5 + 1) / 4
        {-1, 2, 0.875f}, // as written: 1 - (-0.5 + 1) / 4
    };
    for (const FCase& C : Cases)
    {
        EXPECT_FLOAT_EQ(PushShare(C.Mover, C.Blocker), C.Share) << C.Mover << ":" << C.Blocker;
        AQuorPawnBase* A = Pawn(0, 0.0f, 0.0f, C.Mover);
        AQuorPawnBase* B = Pawn(1, 100.0f, 0.0f, C.Blocker);
        // The same share is checked through a real move: with weights 2 and 1 the blocker goes
        // from 100 to 107.5.
        MoveUnitPawn(*Host, A, FVector(10.0f, 0.0f, 0.0f), true, false);
        EXPECT_FLOAT_EQ(B->Location.X, 100.0f + 10.0f * C.Share) << C.Mover << ":" << C.Blocker;
        // Head-on there is nothing to slide along: the mover keeps its move
        // unless the blocker takes none of it.
        EXPECT_FLOAT_EQ(A->Location.X, C.Share > 0.0f ? 10.0f : 0.0f) << C.Mover << ":" << C.Blocker;
        // The row holds whole numbers, so each move writes the pawn's place cut to an integer.
        EXPECT_EQ(Unit(0).km_pos_x, int32(A->Location.X));
        // Both slots must be emptied before the next case, because creating a pawn in an occupied
        // slot returns null.
        RemoveUnitPawn(*Host, A, true);
        RemoveUnitPawn(*Host, B, true);
    }
}

TEST_F(QuorBattleUnitsTest, PushChainStopsAtTheFourthLevel)
{
    struct FCase
    {
        int32 Pawns;
        float Moved[5];
    };
    // Equal weights: each level passes half its move on.
    const FCase Cases[] = {
        {4, {10.0f, 5.0f, 2.5f, 1.25f}}, {5, {10.0f, 5.0f, 2.5f, 0.0f, 0.0f}}, // the fourth push gives up
    };
    // Four pawns need three pushes, and the last one moves 1.25. With five, the fourth pawn would
    // have to push the fifth; that push is refused, so the fourth is blocked and neither moves.
    // The pawns in front keep their steps, since each had already handed on a share.
    for (const FCase& C : Cases)
    {
        TArray<AQuorPawnBase*> Line;
        for (int32 I = 0; I < C.Pawns; ++I)
            Line.push_back(Pawn(I, float(I) * 100.0f, 0.0f));
        MoveUnitPawn(*Host, Line[0], FVector(10.0f, 0.0f, 0.0f), true, false);
        for (int32 I = 0; I < C.Pawns; ++I)
            EXPECT_FLOAT_EQ(Line[size_t(I)]->Location.X - float(I) * 100.0f, C.Moved[I])
                << C.Pawns << " pawn " << I;
        // MoveDepth counts the nesting of pushes and is shared by all moves of the host. It has to
        // return to 0 even when a chain gives up, or later chains would start part way to the
        // limit.
        EXPECT_EQ(Host->MoveDepth, 0);
        for (AQuorPawnBase* P : Line)
            RemoveUnitPawn(*Host, P, true);
    }
}

TEST_F(QuorBattleUnitsTest, PushLeavesMoveLockedHiddenAndUnpushedPawnsOrStopsTheMover)
{
    AQuorPawnBase* A = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* B = Pawn(1, 100.0f, 0.0f);
    // With pushing off, a blocked head-on move is dropped whole: the mover does not creep up to
    // the blocker.
    MoveUnitPawn(*Host, A, FVector(10.0f, 0.0f, 0.0f), false, false);
    EXPECT_EQ(A->Location.X, 0.0f) << "blocked without pushing";
    EXPECT_EQ(B->Location.X, 100.0f);
    B->ActorFlags &= ~ACTORBATTLE_Shown;
    MoveUnitPawn(*Host, A, FVector(10.0f, 0.0f, 0.0f), true, false);
    EXPECT_EQ(A->Location.X, 10.0f) << "a hidden pawn does not block";
    // The lock holds the pawn against its own move as well, even with nothing visible in its way.
    A->BattleStateBits |= BATTLESTATE_MoveLocked;
    MoveUnitPawn(*Host, A, FVector(10.0f, 0.0f, 0.0f), true, true);
    EXPECT_EQ(A->Location.X, 10.0f);
}

TEST_F(QuorBattleUnitsTest, UnionWalkWaitsItsDelayThenWalksAtMostFourHundredASecond)
{
    Union(0).km_is_enable = 1;
    Union(0).km_target_union_id = 1;
    Union(1).km_is_enable = 1;
    AQuorPawnBase* Walker = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* Leader = Host->GetUnionLeaderPawn(0);
    FQuorUnionMove& Move = Host->UnionMoves[0];
    Host->UnionMoves[1].AnchorPos[0] = 1000.0f;
    Move.RunState = 1;

    // Seeding right before the step lets the test seed again with the same value below and repeat
    // the draw, which gives the expected delay. An additional draw in StepUnionMove ahead of the
    // delay would break the match.
    appSRand(1);
    // The first step of a run only sets it up: it gives the walkers their delays, marks them
    // walking and raises the leader's scene count. The union's point does not move yet, which is
    // why the frame count below starts after it.
    StepUnionMove(*Host, 0, 1.0f / 30.0f);
    EXPECT_EQ(Move.RunStage, 1);
    EXPECT_EQ(Walker->WalkState, 1);
    EXPECT_EQ(Leader->SceneCount, 1);
    appSRand(1);
    const float Delay = float(appRand()) / 32767.0f;
    EXPECT_FLOAT_EQ(Walker->WalkDelay, Delay) << "one draw of the shared generator";

    // Frames as the host runs them: the union's point, then the unit.
    constexpr float Dt = 1.0f / 30.0f;
    int32 Frames = 0;
    while (Walker->WalkDelay >= 0.0f && Frames < 100)
    {
        EXPECT_EQ(Walker->Location.X, 0.0f) << "nothing moves while it waits";
        StepUnionMove(*Host, 0, Dt);
        StepUnitMove(*Host, 0, Dt);
        ++Frames;
    }
    // The wait ends once the delay falls below zero. With a delay of 0.05 and frames of 0.0333 it
    // runs 0.05, 0.0167, -0.0167, which is floor(1.5) + 1 = 2 frames.
    EXPECT_EQ(Frames, int32(std::floor(Delay / Dt)) + 1);
    EXPECT_NEAR(Move.MovePoint.X, 400.0f * Dt * float(Frames), 1e-3)
        << "400 a second towards the target union";
    EXPECT_EQ(Move.MovePoint.Y, 0.0f);
    EXPECT_EQ(Union(0).km_navi_angle, (0 - 0x8000) & 0xFFFF);
    // The point has been moving throughout the wait, so the walker starts behind it. It covers one
    // frame's distance, 400 / 30 = 13.33, and doesn't jump to the point; the row then holds 13.
    EXPECT_NEAR(Walker->Location.X, 400.0f * Dt, 1e-3) << "the frame the wait ends it walks";
    EXPECT_EQ(Unit(0).km_pos_x, int32(Walker->Location.X));
    EXPECT_EQ(Walker->Rotation.Yaw, 0);
    StepUnionMove(*Host, 0, Dt);
    StepUnitMove(*Host, 0, Dt);
    EXPECT_NEAR(Walker->Location.X, 800.0f * Dt, 1e-3);

    // Once no unit walks, the union stops and the leader's scene count goes back.
    Walker->WalkState = 0;
    // The union looks at its units' walk states on each step, so the end of the run shows only at
    // the step after the last unit stops.
    StepUnionMove(*Host, 0, Dt);
    EXPECT_EQ(Move.RunState, 0);
    EXPECT_EQ(Leader->SceneCount, 0);
}

TEST_F(QuorBattleUnitsTest, UnionWalkingPointStopsAtTheTargetAnchor)
{
    struct FCase
    {
        const char* What;
        float TargetX, TargetY; // the target union's anchor; the own one is (100, 100)
        float StartX, StartY;   // the walking point before the step
        float Delta;
        float EndX, EndY;
    };
    // A step is 400 * Delta long. On the first diagonal the way is (300, 400), 500 long, and half
    // a second covers 200 of it: 0.4 * (300, 400) = (120, 160), which leads to (220, 260). On the
    // second only 100 remain for a step of 400, so the point lands on the anchor.
    const FCase Cases[] = {
        {"a short frame moves by its share", 1100.0f, 100.0f, 100.0f, 100.0f, 0.5f, 300.0f, 100.0f},
        {"a long frame stops at the anchor", 1100.0f, 100.0f, 900.0f, 100.0f, 2.0f, 1100.0f, 100.0f},
        {"at the anchor it stays", 1100.0f, 100.0f, 1100.0f, 100.0f, 1.0f, 1100.0f, 100.0f},
        {"a point pushed past the anchor is not pulled back", 1100.0f, 100.0f, 1200.0f, 100.0f, 1.0f, 1200.0f,
         100.0f},
        {"diagonal: 3-4-5", 400.0f, 500.0f, 100.0f, 100.0f, 0.5f, 220.0f, 260.0f},
        {"diagonal past the anchor", 400.0f, 500.0f, 340.0f, 420.0f, 1.0f, 400.0f, 500.0f},
        {"no time, no step", 1100.0f, 100.0f, 100.0f, 100.0f, 0.0f, 100.0f, 100.0f},
    };
    Union(0).km_is_enable = 1;
    Union(0).km_target_union_id = 1;
    Union(1).km_is_enable = 1;
    AQuorPawnBase* Walker = Pawn(0, 100.0f, 100.0f);
    FQuorUnionMove& Move = Host->UnionMoves[0];
    Move.AnchorPos[0] = Move.AnchorPos[1] = 100.0f;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Host->UnionMoves[1].AnchorPos[0] = C.TargetX;
        Host->UnionMoves[1].AnchorPos[1] = C.TargetY;
        Move.RunState = 1;
        // Stage 1 skips the set-up step, which would hand out new delays and leave the point where
        // it is.
        Move.RunStage = 1;
        Walker->WalkState = 1; // still walking: the union keeps running
        // Set for each case, because the step before has moved the point.
        Move.MovePoint = FVector(C.StartX, C.StartY, 0.0f);
        StepUnionMove(*Host, 0, C.Delta);
        EXPECT_NEAR(Move.MovePoint.X, C.EndX, 1e-3);
        EXPECT_NEAR(Move.MovePoint.Y, C.EndY, 1e-3);
        EXPECT_EQ(Move.RunState, 1);
    }
}

TEST_F(QuorBattleUnitsTest, AUnionRunEndsWithItsUnitsOnTheirPlacesAtTheTargetAnchor)
{
    Union(0).km_is_enable = 1;
    Union(0).km_target_union_id = 1;
    Union(1).km_is_enable = 1;
    // Unit 1 walks 100 to the side of the union's point.
    GetBattleHostLinks().RotateUnitLayoutPosition = [](int32 Unit, int32)
    { return Unit == 1 ? FVector(0.0f, 100.0f, 0.0f) : FVector(); };
    AQuorPawnBase* Front = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* Side = Pawn(1, 0.0f, 100.0f);
    FQuorUnionMove& Move = Host->UnionMoves[0];
    Host->UnionMoves[1].AnchorPos[0] = 300.0f;
    Move.RunState = 1;

    appSRand(1); // unit 0 waits less than a frame, so it is level with the point at once
    constexpr float Dt = 1.0f / 30.0f;
    int32 Frames = 0;
    // The cap of 300 frames only keeps a run that never ends from hanging the test. The expected
    // time is 300 / 400 = 0.75 s of walking plus a wait below 1 s, about 53 frames, which leaves a
    // margin under the 90 checked below.
    for (; Move.RunState == 1 && Frames < 300; ++Frames)
    {
        StepUnionMove(*Host, 0, Dt);
        for (const int32 Unit : {0, 1})
            StepUnitMove(*Host, Unit, Dt);
        EXPECT_LE(Move.MovePoint.X, 300.0f) << "frame " << Frames;
    }
    EXPECT_EQ(Move.RunState, 0) << "the union stops by itself once its units stand";
    EXPECT_LT(Frames, 90) << "300 at 400 a second, after waits below a second";
    EXPECT_FLOAT_EQ(Move.MovePoint.X, 300.0f);
    // Unit 0 catches up with the point long before the point reaches the anchor. Meeting it there
    // must not end the walk, or the pawn would stand while the point goes on.
    EXPECT_NEAR(Front->Location.X, 300.0f, 1.0f) << "not left behind where it first met the point";
    EXPECT_NEAR(Side->Location.X, 300.0f, 1.0f);
    EXPECT_NEAR(Side->Location.Y, 100.0f, 1.0f);
    EXPECT_EQ(Front->WalkState, 0);
    EXPECT_EQ(Side->WalkState, 0);
}

TEST_F(QuorBattleUnitsTest, WalkTurnsAtMost1024AStepAndArrivesWithinOne)
{
    Union(0).km_is_enable = 1;
    AQuorPawnBase* Walker = Pawn(0, 0.0f, 0.0f);
    Walker->WalkState = 1;
    // A negative delay means that the wait is over, so the pawn walks on the very next step.
    Walker->WalkDelay = -1.0f;
    Host->UnionMoves[0].MovePoint = FVector(0.0f, 10.0f, 0.0f); // a quarter turn away
    // The goal lies at yaw 16384, but one step turns by 1024 at most, even with a Delta of a whole
    // second: the limit is per step, not per second. The 10 units of distance are well within a
    // step of 400, so the pawn arrives while still facing almost its old way.
    StepUnitMove(*Host, 0, 1.0f);
    EXPECT_EQ(Walker->Rotation.Yaw, 1024);
    EXPECT_EQ(Walker->WalkState, 2);
    // Yaw 1024 is stored as 1024 + 32768 = 33792, the half-turn offset wrapped to 16 bits.
    EXPECT_EQ(Unit(0).km_navi_angle, (1024 - 0x8000) & 0xFFFF);
    // Arrived while its union still runs: it stands.
    Host->UnionMoves[0].RunState = 1;
    StepUnitMove(*Host, 0, 1.0f);
    EXPECT_EQ(Walker->WalkState, 0);
}

TEST_F(QuorBattleUnitsTest, HideNearKeepsTheKeepersAndShowAllGroupsUnhidesThem)
{
    AQuorPawnBase* Near = Pawn(0, 100.0f, 0.0f);
    AQuorPawnBase* Keeper = Pawn(1, 0.0f, 100.0f);
    AQuorPawnBase* Far = Pawn(2, 5000.0f, 0.0f);
    // Near and Keeper are both 100 from the centre, so only the keeper argument tells them apart.
    // The second keeper may be null.
    HideUnitsNear(*Host, 3, FVector(), 2000.0f, Keeper, nullptr);
    EXPECT_FALSE(Near->ActorFlags & ACTORBATTLE_Shown);
    // The pawn remembers which group hid it, so that showing one group does not reveal pawns
    // hidden by another. Zero means that no group hides it.
    EXPECT_EQ(Near->HideGroup, 3);
    EXPECT_TRUE(Keeper->ActorFlags & ACTORBATTLE_Shown);
    EXPECT_TRUE(Far->ActorFlags & ACTORBATTLE_Shown);
    EXPECT_EQ(Far->HideGroup, 0);

    ShowHiddenUnits(*Host, 20, 1.5f);
    EXPECT_FALSE(Near->ActorFlags & ACTORBATTLE_Shown) << "group 20 is not group 3";
    ShowHiddenUnits(*Host, 3, 1.5f);
    EXPECT_TRUE(Near->ActorFlags & ACTORBATTLE_Shown);
    EXPECT_EQ(Near->HideGroup, 0);
    EXPECT_FLOAT_EQ(Near->FadeRate, 1.5f);
}

TEST_F(QuorBattleUnitsTest, LodAndShadowModesFollowTheHighlightAndTheOption)
{
    struct FCase
    {
        bool bHighLod;
        int32 Mode;
        int32 HighLod, OtherLod;
        uint8 HighShadow, OtherShadow;
        bool bStillHighlighted;
    };
    // Mode 1 raises the highlighted pawn's forced LOD to 1 whatever the option says. The option
    // decides the shadows: when on, mode 1 splits them into 0 and 2 and mode 0 gives both pawns 1;
    // when off, both take the link's default of 3. Mode 0 also removes the highlight.
    const FCase Cases[] = {
        {true, 1, 1, 0, 0, 2, true},
        {true, 0, 0, 0, 1, 1, false},
        {false, 1, 1, 0, 3, 3, true}, // the quality setting's default shadow mode
        {false, 0, 0, 0, 3, 3, false},
    };
    AQuorPawnBase* High = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* Other = Pawn(1, 500.0f, 0.0f);
    for (AQuorPawnBase* P : {High, Other})
        P->Mesh = ConstructObject<UCylinderComponent>(P);
    GetBattleHostLinks().DefaultShadowMode = [] { return uint8(3); };
    for (const FCase& C : Cases)
    {
        GetBattleHostLinks().IsHighLodOption = [&C] { return C.bHighLod; };
        // Mode 0 clears this bit, so each case has to set it again.
        High->BattleStateBits |= BATTLESTATE_Highlighted;
        SetLodAndShadowMode(*Host, C.Mode);
        EXPECT_EQ(Host->LodMode, C.Mode);
        // The forced LOD is limited by the number of LODs the component reports, so the
        // expectation applies the same limit.
        EXPECT_EQ(High->Mesh->ForcedLodModel, Min(C.HighLod, High->Mesh->GetNumLODs()))
            << C.bHighLod << C.Mode;
        EXPECT_EQ(Other->Mesh->ForcedLodModel, C.OtherLod);
        EXPECT_EQ(High->Mesh->ShadowMode, C.HighShadow) << C.bHighLod << C.Mode;
        EXPECT_EQ(Other->Mesh->ShadowMode, C.OtherShadow) << C.bHighLod << C.Mode;
        EXPECT_EQ((High->BattleStateBits & BATTLESTATE_Highlighted) != 0, C.bStillHighlighted);
    }
    // Mode 2 changes nothing but the remembered mode; a scene forces mode 0.
    High->BattleStateBits |= BATTLESTATE_Highlighted;
    SetLodAndShadowMode(*Host, 2);
    EXPECT_EQ(Host->LodMode, 2);
    EXPECT_TRUE(High->BattleStateBits & BATTLESTATE_Highlighted);
    // The value is left from the last case, which shows that mode 2 did not touch the meshes.
    EXPECT_EQ(High->Mesh->ShadowMode, 3);
    Host->BattleFlags |= QBATTLE_Scene;
    SetLodAndShadowMode(*Host, 1);
    EXPECT_EQ(Host->LodMode, 0);
    EXPECT_FALSE(High->BattleStateBits & BATTLESTATE_Highlighted);
}

TEST_F(QuorBattleUnitsTest, TurnEndAndScenePlacementSetTheTurnStageBits)
{
    AQuorPawnBase* P = Pawn(0, 0.0f, 0.0f);
    // The foot IK bit is unrelated to turn stages and is there to show that both calls change the
    // stage bits alone.
    P->PawnFlags = PAWNFLAG_TurnStageA | PAWNFLAG_TurnStageB | PAWNFLAG_FootIk;
    P->TimeFactor = 0.5f;
    ResetUnitPawnsAfterTurn(*Host);
    EXPECT_EQ(P->PawnFlags, PAWNFLAG_TurnStageEnd | PAWNFLAG_FootIk);
    EXPECT_EQ(P->TimeFactor, 1.0f);
    // The union is placed at (1000, 0) with yaw 0x4000, a quarter turn, which looks along +Y. Its
    // navigation goal lies 300 ahead, at (1000, 300), and the stored angle is 0x4000 - 0x8000,
    // wrapped to 0xC000. Placing also clears the end-of-turn bit set above.
    PlaceUnionForScene(*Host, 0, FVector(1000.0f, 0.0f, 0.0f), 0x4000, 0, 300.0f);
    EXPECT_EQ(P->PawnFlags, PAWNFLAG_FootIk);
    EXPECT_EQ(Union(0).km_navi_pos_x, 1000);
    EXPECT_EQ(Union(0).km_navi_pos_y, 300);
    EXPECT_EQ(Union(0).km_orvo_lockup_angle, (0x4000 - 0x8000) & 0xFFFF);
    // No placement row: the union is hidden for the scene.
    PlaceUnionForScene(*Host, 0, FVector(), 0, -1, 0.0f);
    EXPECT_TRUE(P->ActorFlags & ACTORBATTLE_SceneHidden);
}

TEST_F(QuorBattleUnitsTest, IdleStepMarksEveryPawnPlacedAndKeepsTheSequencesPawnsBusy)
{
    AQuorPawnBase* Caster = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* Bystander = Pawn(5, 500.0f, 0.0f);
    FQuorSceneRecord Entry;
    Entry[FQuorSceneRecord::SceneKind] = BTLSEQ_CMDTYPE_SINGLE;
    GetBattleHostLinks().CurrentSequenceEntry = [&Entry] { return &Entry; };
    // The sequence names pawn 0 as its caster and has no target; a null target must be accepted.
    GetBattleHostLinks().CurrentSequencePawns = [Caster](AActor*& C, AActor*& T)
    {
        C = Caster;
        T = nullptr;
    };
    Caster->Velocity = FVector(1.0f, 0.0f, 0.0f);
    UpdateIdleAndStopPawns(*Host, 1.0f / 30.0f);
    EXPECT_FALSE(Caster->BattleStateBits & BATTLESTATE_Idle) << "the sequence's pawns stay not idle";
    EXPECT_TRUE(Bystander->BattleStateBits & BATTLESTATE_Idle);
    for (AQuorPawnBase* P : {Caster, Bystander})
        EXPECT_TRUE(P->StatusByte & PAWNSTATUS_Placed);
    // Staying busy does not keep a pawn moving: its velocity is cleared like any other's.
    EXPECT_EQ(Caster->Velocity, FVector());
}

TEST_F(QuorBattleUnitsTest, FinishSceneTypes)
{
    struct FCase
    {
        int32 Type;
        bool bPlaced;    // the union's placed bit
        bool bWalksBack; // union A back on the scene position
    };
    // Types 0 and 2 put union A back on its scene position, 11 and 16 only mark it as placed, and
    // 5 and 17 do neither.
    const FCase Cases[] = {{0, false, true},  {2, false, true},  {11, true, false},
                           {16, true, false}, {5, false, false}, {17, false, false}};
    for (const FCase& C : Cases)
    {
        // Clears what the case before left in the tables. Type 5 runs right after type 16, which
        // sets the placed bit, and expects to find it clear.
        Host->ResetUnitTables(true);
        Union(0).km_pos_x = Union(1).km_pos_x = 0;
        Union(1).km_pos_x = 2000;
        FQuorUnionMove& Move = Host->UnionMoves[0];
        Move.ScenePos[0] = 700.0f;
        Move.ScenePos[1] = 300.0f;
        FQuorSceneRecord Record;
        Record[FQuorSceneRecord::FinishType] = C.Type;
        Record[FQuorSceneRecord::UnionA] = 0;
        Record[FQuorSceneRecord::UnionB] = 1;
        FinishScene(*Host, Record);
        EXPECT_EQ((Move.MoveFlags & UNIONMOVE_PlacedByScene) != 0, C.bPlaced) << C.Type;
        // The row and the walking point have to agree, or the union's next walk would start from a
        // different place than its row shows.
        EXPECT_EQ(Union(0).km_pos_x == 700 && Move.MovePoint.X == 700.0f, C.bWalksBack) << C.Type;
    }
}

TEST_F(QuorBattleUnitsTest, FinishSceneStandsEachPairInACircleAroundTheMeetingPoint)
{
    AQuorPawnBase* A = Pawn(0, 0.0f, 0.0f);
    // Slot 40 is the first of union 8 (40 / 5), the second union of the record.
    AQuorPawnBase* B = Pawn(40, 0.0f, 0.0f);
    Union(0).km_pos_x = 0;
    Union(8).km_pos_x = 1000;
    // With both radii at 0 the meeting point is the plain midpoint, (0 + 1000) / 2 = 500.
    Union(0).km_radius = Union(8).km_radius = 0;
    GetBattleHostLinks().PairEntries = [](TArray<std::pair<int32, int32>>& Out) { Out = {{0, 40}}; };
    FQuorSceneRecord Record;
    Record[FQuorSceneRecord::FinishType] = 5;
    Record[FQuorSceneRecord::UnionA] = 0;
    Record[FQuorSceneRecord::UnionB] = 8;
    FinishScene(*Host, Record);
    // One cluster of two at the midpoint, 3 x radius 50 out, facing each other.
    EXPECT_NEAR(A->Location.X, 500.0f + 150.0f, 1e-2);
    EXPECT_NEAR(B->Location.X, 500.0f - 150.0f, 1e-2);
    EXPECT_EQ(A->Rotation.Yaw, 0x8000);
    EXPECT_EQ(B->Rotation.Yaw, 0);
    EXPECT_EQ(Unit(40).km_navi_pos_x, int32(B->Location.X));
}

TEST_F(QuorBattleUnitsTest, RestoreUnionLayoutPutsBackOnlyPlacedUnions)
{
    Host->ResetUnitTables(true);
    for (int32 U : {0, 1})
    {
        // Both unions get the same saved layout, so the placed bit alone decides which one is
        // restored. Union 1 keeps its 9.
        Host->UnionMoves[size_t(U)].SavedPos[0] = 123.0f;
        Host->UnionMoves[size_t(U)].SavedAngle = 0x1000;
        Union(U).km_pos_x = 9;
    }
    Host->UnionMoves[0].MoveFlags |= UNIONMOVE_PlacedByScene;
    RestoreUnionLayout(*Host);
    EXPECT_EQ(Union(0).km_pos_x, 123);
    EXPECT_EQ(Union(0).km_navi_angle, (0x1000 - 0x8000) & 0xFFFF);
    EXPECT_EQ(Host->UnionMoves[0].MovePoint.X, 123.0f);
    EXPECT_EQ(Union(1).km_pos_x, 9);
}
} // namespace

namespace
{
TEST_F(QuorBattleUnitsTest, MeshLodsFollowTheCharacterRowUntilTheLastPawnOfTheMeshGoes)
{
    // The model's mesh, loaded already under the name its code builds.
    auto* Mesh =
        ConstructObject<USkeletalMesh>(CreatePackage(TEXT("MA001_00_00")), FName(TEXT("MA001_SK_00")));
    Mesh->LODInfo.resize(4);
    for (size_t L = 0; L < 4; ++L)
    {
        // The four LODs get distinct factors, 0.5 to 3.5, so a value restored to the wrong level
        // would show.
        Mesh->LODInfo[L].DisplayFactor = 0.5f + float(L);
        Mesh->LODInfo[L].LODHysteresis = 0.25f;
    }
    AQuorPawnBase* A = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* B = Pawn(1, 500.0f, 0.0f);
    // The two pawns share one mesh object, and the first set-up already overwrites its LOD values.
    // The second must not record those zeros as the originals, or the restore at the end would
    // bring back zeros.
    for (AQuorPawnBase* P : {A, B})
        SetupUnitPawnModel(P, TEXT("MA001"));
    auto* Body = Cast<USkeletalMeshComponent>(A->Mesh);
    ASSERT_NE(Body, nullptr);
    EXPECT_EQ(Body->SkeletalMesh, Mesh);
    EXPECT_EQ(Body->ShadowMode, 1);
    // No LOD table in the character sheet: every value read is 0.
    for (size_t L = 0; L < 4; ++L)
    {
        EXPECT_EQ(Mesh->LODInfo[L].LODHysteresis, 0.0f) << L;
        // Only the first three display factors come from the sheet; the last level keeps its own
        // 3.5, while hysteresis is replaced on all four.
        EXPECT_EQ(Mesh->LODInfo[L].DisplayFactor, L < 3 ? 0.0f : 3.5f) << L;
    }
    RemoveUnitPawn(*Host, A, true);
    EXPECT_EQ(Mesh->LODInfo[0].DisplayFactor, 0.0f) << "the other pawn still uses the mesh";
    RemoveUnitPawn(*Host, B, true);
    for (size_t L = 0; L < 4; ++L)
    {
        EXPECT_EQ(Mesh->LODInfo[L].DisplayFactor, 0.5f + float(L)) << L;
        EXPECT_EQ(Mesh->LODInfo[L].LODHysteresis, 0.25f) << L;
    }

    AQuorPawnBase* Family = Pawn(2, 0.0f, 0.0f);
    Family->CharacterId = 9;
    // Setting up this model drops the character id the pawn had, 9, and leaves -1.
    SetupUnitPawnModel(Family, TEXT("FA010"));
    EXPECT_EQ(Family->CharacterId, -1);
}
} // namespace

namespace
{
TEST_F(QuorBattleUnitsTest, TheWorldsTraceOfPawnCylindersFindsTheBlocker)
{
    // Without a move link MoveUnitPawn falls back on the world's own trace, so here the collision
    // cylinders decide what blocks.
    GetBattleHostLinks().TraceMove = nullptr;
    AQuorPawnBase* A = Pawn(0, 0.0f, 0.0f);
    AQuorPawnBase* B = Pawn(1, 120.0f, 0.0f);
    MoveUnitPawn(*Host, A, FVector(30.0f, 0.0f, 0.0f), true, false);
    // The blocker takes half of the whole step of 30, not half of what is left after the two
    // touch.
    EXPECT_FLOAT_EQ(B->Location.X, 120.0f + 15.0f) << "equal weights: half the push";
    // A step of zero length changes nothing; the pawn stands at 30, the full distance of the move
    // before.
    MoveUnitPawn(*Host, A, FVector(0.0f, 0.0f, 0.0f), true, false);
    EXPECT_FLOAT_EQ(A->Location.X, 30.0f);
    // Far apart: nothing blocks.
    RemoveUnitPawn(*Host, B, true);
    MoveUnitPawn(*Host, A, FVector(30.0f, 0.0f, 0.0f), true, false);
    EXPECT_FLOAT_EQ(A->Location.X, 60.0f);
}
} // namespace

namespace
{
TEST_F(QuorBattleUnitsTest, UnionPositionAndFacingComeFromTheUnionsRow)
{
    Union(3).km_pos_x = 120;
    Union(3).km_pos_y = -40;
    Union(3).km_angle = 0x2000;
    AQuorPawnBase* Member = Pawn(17, 0.0f, 0.0f);
    AQuorPawnBase* Extra = Pawn(84, 0.0f, 0.0f); // union 16: no row
    // Positions come from the union's row, not from the pawn, which stands at the origin. A pawn
    // whose union has no row and a null pawn both get the zero place, still with a Z of 1.
    EXPECT_EQ(GetUnionPosition(Member), FVector(120.0f, -40.0f, 1.0f));
    EXPECT_EQ(GetUnionFacing(Member).Yaw, 0x2000);
    EXPECT_EQ(GetUnionPosition(Extra), FVector(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(GetUnionFacing(Extra).Yaw, 0);
    EXPECT_EQ(GetUnionPosition(nullptr), FVector(0.0f, 0.0f, 1.0f));

    // Committing writes only the walking unions' points.
    Host->UnionMoves[3].RunState = 1;
    Host->UnionMoves[3].MovePoint = FVector(900.0f, 10.0f, 0.0f);
    Union(3).km_navi_angle = 0x6000;
    // Union 4 has a walking point but is not running, so its row must stay as it is.
    Host->UnionMoves[4].MovePoint = FVector(5.0f, 5.0f, 0.0f);
    CommitUnionMoves(*Host);
    EXPECT_EQ(Union(3).km_pos_x, 900);
    // The commit turns the navigation angle back into a facing by undoing the half-turn offset:
    // 0x6000 + 0x8000 = 0xE000.
    EXPECT_EQ(Union(3).km_angle, 0xE000);
    EXPECT_EQ(Union(4).km_pos_x, 0);
    MarkSequenceListFinished(*Host);
    EXPECT_TRUE(Host->BattleFlags & QBATTLE_SequenceFinished);
}
} // namespace
