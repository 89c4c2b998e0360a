// The character move track: a battle pawn walked toward the location point
// through the host's swept move and turned to the rotation point.
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Vorl/VFXTrackCharaMove.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"

#include <string>

namespace
{
// One recorded call of the host's move, kept so that tests can check the pawn and the exact step
// and not only where the pawn ended up.
struct FMoveCall
{
    AQuorPawnBase* Pawn;
    FVector Move;
};

// A 2 s play of the move track "Move" (Role, points "P" and "R") with the
// host's swept move recorded.
class VFXTrackCharaMoveTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        FVorlBattleTrackTest::SetUp();
        // The links are shared by everything that moves battle pawns, so the whole set is copied
        // before one entry is replaced.
        SavedLinks = GetBattleActorLinks();
        GetBattleActorLinks().MovePawn = [this](AQuorPawnBase* Pawn, const FVector& Move)
        {
            Moves.push_back({Pawn, Move});
            // Applies the whole step without sweeping, so a pawn reaches its point in one frame
            // and later frames have no distance left.
            Pawn->Location += Move;
        };
    }
    void TearDown() override
    {
        GetBattleActorLinks() = SavedLinks;
        FVorlBattleTrackTest::TearDown();
    }
    // Points is pasted into the track's text as property lines. A test leaves out a line, or
    // passes an empty string, to get a track with that point unset.
    UVFXVorlComponent* PlayMove(int32 Role,
                                const std::string& Points = "LocationPoint=P\n        RotationPoint=R\n")
    {
        UVFXVorl* Asset =
            MakeVorl(VorlText("VT_CharaMove", 2.0f,
                              {{"VorlTestTrack", "P", VORLTRACK_Enabled, 0.0f, 2.0f},
                               {"VorlTestTrack", "R", VORLTRACK_Enabled, 0.0f, 2.0f},
                               {"VFXTrackChara", "Move", VORLTRACK_Enabled, 0.0f, 1.0f,
                                "        Role=" + std::to_string(Role) + "\n        " + Points}}));
        // Kept in the fixture because MoveInst, Frames and Point all act on the latest play.
        Play = Asset ? PlayVorl(Asset, Request()) : nullptr;
        return Play;
    }
    UVFXTrackInstanceChara* MoveInst() const
    {
        return Cast<UVFXTrackInstanceChara>(InstanceOf(Play, "Move"));
    }
    void Frames(int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
            Frame(Play, 0.1f);
    }
    // Writes to the running instances of the two point tracks, so a play must have been started
    // first; the move track picks the values up on the next frame.
    void Point(const FVector& Location, const FRotator& Rotation = FRotator())
    {
        InstanceOf(Play, "P")->Location = Location;
        InstanceOf(Play, "R")->Rotation = Rotation;
    }

    UVFXVorlComponent* Play = nullptr;
    TArray<FMoveCall> Moves;
    FVorlBattleActorLinks SavedLinks;
};

TEST_F(VFXTrackCharaMoveTest, ThePawnWalksHorizontallyTowardThePointAndTurnsWithTheRotationPoint)
{
    struct FCase
    {
        const char* Name;
        int32 Role;
        FVector Start;
        FVector Point;
        bool bMove;
        FVector Move;
    };
    // The step is the horizontal difference from start to point: for the target, (130, 60) minus
    // (100, 100) gives (30, -40). A point straight above the pawn leaves no step, so the host
    // isn't called, yet the pawn is still set walking.
    const FCase Cases[] = {
        {"the caster", 0, FVector(0, 0, 0), FVector(30, -40, 0), true, FVector(30, -40, 0)},
        {"the target", 1, FVector(100, 100, 0), FVector(130, 60, 0), true, FVector(30, -40, 0)},
        {"a height difference is ignored", 0, FVector(0, 0, 50), FVector(10, 0, 500), true,
         FVector(10, 0, 0)},
        {"already there: no move, still walking", 0, FVector(5, 5, 0), FVector(5, 5, 90), false, FVector()},
    };
    MakeBattle();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Moves.clear();
        AQuorPawnBase* Pawn = C.Role ? Target : Caster;
        Pawn->Location = C.Start;
        // Cleared so that the walking state found afterwards must come from this play.
        Pawn->Physics = PHYS_None;
        PlayMove(C.Role);
        Point(C.Point, FRotator(0, 8192, 0));
        Frame(Play, 0.1f);
        EXPECT_EQ(Pawn->Rotation, FRotator(0, 8192, 0));
        EXPECT_EQ(InstanceOf(Play, "Move")->Rotation, FRotator(0, 8192, 0));
        // The instance reports the point with its full height, although the pawn's own step drops
        // it.
        EXPECT_EQ(InstanceOf(Play, "Move")->Location, C.Point);
        EXPECT_EQ(Pawn->Physics, PHYS_Walking);
        // Asserted because the lines below read Moves[0], which an empty list doesn't have.
        ASSERT_EQ(Moves.size(), C.bMove ? 1u : 0u);
        if (C.bMove)
        {
            EXPECT_EQ(Moves[0].Pawn, Pawn);
            EXPECT_EQ(Moves[0].Move, C.Move);
        }
        Play->StopAll();
    }
}

TEST_F(VFXTrackCharaMoveTest, TheTrackLetsGoOnceTheBattlePlacesThePawn)
{
    MakeBattle();
    // Starting at 255, the increment below wraps to 0. The track must therefore compare the stamp
    // for equality, since a test for a greater counter would miss the change.
    Caster->PlacementCounter = 255; // the stamp is a wrapping byte
    PlayMove(0);
    Point(FVector(10, 0, 0));
    Frame(Play, 0.1f);
    ASSERT_EQ(Moves.size(), 1u);
    EXPECT_EQ(MoveInst()->Pawn, Caster);
    EXPECT_EQ(MoveInst()->PlacementStamp, 255);
    ++Caster->PlacementCounter; // the battle turned the pawn
    // A new point and rotation that the track would follow if it still had hold of the pawn, so
    // the unchanged place and yaw prove it let go.
    Point(FVector(50, 0, 0), FRotator(0, 100, 0));
    Frames(3);
    EXPECT_EQ(Moves.size(), 1u);
    EXPECT_EQ(Caster->Location, FVector(10, 0, 0));
    EXPECT_EQ(Caster->Rotation, FRotator());
    // Back at 255 the counter matches the stamp from the start, and the pawn walks again, here the
    // 40 units left to x = 50. Had the track taken the 0 as its new stamp, this frame would move
    // nothing.
    --Caster->PlacementCounter; // the stamp is not taken again
    Frames(1);
    EXPECT_EQ(Moves.size(), 2u);
}

TEST_F(VFXTrackCharaMoveTest, NoHostNoPointsOrAPawnOutOfPlayMoveNothing)
{
    struct FCase
    {
        const char* Name;
        bool bHost;
        bool bOutOfPlay;
        const char* Points;
        bool bTurned;
        bool bWalking;
    };
    // Turning depends on the rotation point and walking on the location point, each by itself. The
    // host is needed only for the actual move, while a locked pawn is left alone altogether.
    const FCase Cases[] = {
        {"no battle host: turned and walking, not moved", false, false,
         "LocationPoint=P\n        RotationPoint=R\n", true, true},
        {"no location point: only turned", true, false, "RotationPoint=R\n", true, false},
        {"no points at all", true, false, "", false, false},
        {"out of play", true, true, "LocationPoint=P\n        RotationPoint=R\n", false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UseBattle(C.bHost);
        Moves.clear();
        // The pawn is put back by hand in each case, as its place, rotation and physics are what
        // the checks compare.
        Caster->Location = FVector();
        Caster->Rotation = FRotator();
        Caster->Physics = PHYS_None;
        Caster->BattleStateBits = C.bOutOfPlay ? BATTLESTATE_MoveLocked : 0;
        PlayMove(0, C.Points);
        Point(FVector(10, 0, 0), FRotator(0, 4096, 0));
        Frames(2);
        EXPECT_TRUE(Moves.empty());
        EXPECT_EQ(Caster->Location, FVector());
        EXPECT_EQ(Caster->Rotation, C.bTurned ? FRotator(0, 4096, 0) : FRotator());
        EXPECT_EQ(Caster->Physics, C.bWalking ? PHYS_Walking : PHYS_None);
        Play->StopAll();
    }
}

TEST_F(VFXTrackCharaMoveTest, TheStopEndsThePawnsMotionUnlessItIsOutOfPlay)
{
    MakeBattle();
    for (const bool bOutOfPlay : {false, true})
    {
        SCOPED_TRACE(bOutOfPlay);
        // The lock is set before the play starts, so the track finds the pawn out of play from its
        // first frame to its stop.
        Caster->BattleStateBits = bOutOfPlay ? BATTLESTATE_MoveLocked : 0;
        // Nonzero motion given beforehand: the stop has to clear it for a free pawn, and leave it
        // to whoever else controls a locked one.
        Caster->Velocity = FVector(1, 2, 3);
        Caster->Acceleration = FVector(4, 5, 6);
        PlayMove(0);
        Frames(1);
        Play->StopAll();
        EXPECT_EQ(Caster->Velocity, bOutOfPlay ? FVector(1, 2, 3) : FVector());
        EXPECT_EQ(Caster->Acceleration, bOutOfPlay ? FVector(4, 5, 6) : FVector());
    }
}
} // namespace
