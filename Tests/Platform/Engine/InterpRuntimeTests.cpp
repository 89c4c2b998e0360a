// The Matinee runtime beyond the groups: curve bases, the move, fade, sound
// and event tracks, the director's view target, blend keys and the skips.
#include "SequenceTestKit.h"

#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SoundNode.h"
#include "Tests/Platform/Audio/AudioToneFixture.h"

#include <string>

namespace
{
// Shared by UTestLogTrack and the native functions of ATestBlendActor, whose lambdas capture
// nothing and so need a global to write to.
std::string GLog;

// Two fixed decimals keep small float errors out of the exact text comparisons.
std::string Num(float V)
{
    char Text[32];
    std::snprintf(Text, sizeof(Text), "%.2f", V);
    return Text;
}

// A vector track of the test's own (the base is abstract).
class UTestVectorTrack : public UInterpTrackVectorBase
{
    DECLARE_CLASS(UTestVectorTrack, UInterpTrackVectorBase, CLASS_None, Engine)
};
IMPLEMENT_CLASS(UTestVectorTrack)

// Writes every update to the log; a subtitle track when asked.
class UTestLogTrack : public UInterpTrack
{
    DECLARE_CLASS(UTestLogTrack, UInterpTrack, CLASS_None, Engine)

public:
    // One entry for each update, such as "track 4.00 jump;". The jump mark lets a test tell a skip
    // from normal play.
    void UpdateTrack(float NewPosition, UInterpTrackInst*, bool bJump) override
    {
        GLog += Label + " " + Num(NewPosition) + (bJump ? " jump" : "") + ";";
    }
    bool IsSubtitleTrack() const override { return bSubtitle; }

    std::string Label;
    bool bSubtitle = false;
};
IMPLEMENT_CLASS(UTestLogTrack)

// An actor whose controlling object holds a pending offset.
class ATestHeldActor : public AActor
{
    DECLARE_CLASS(ATestHeldActor, AActor, CLASS_None, Engine)

public:
    // Hands out the address of Pending itself, so that the move can clear the offset once it is
    // used up. Null means that there is no controlling object.
    FVector* GetInterpMovePendingOffset() override { return bHasOffset ? &Pending : nullptr; }

    FVector Pending;
    bool bHasOffset = false;
};
IMPLEMENT_CLASS(ATestHeldActor)

// An actor with the animation-control events, logged.
class ATestBlendActor : public AActor
{
    DECLARE_CLASS(ATestBlendActor, AActor, CLASS_None, Engine)

public:
    // The class outlives a single call, so finding SetAnimPosition there means that both functions
    // were added before, and a second call adds nothing.
    static void Register()
    {
        UClass* C = StaticClass();
        if (C->FindFunction(FName(TEXT("SetAnimPosition"))))
            return;
        C->AddNativeFunction(FName(TEXT("SetAnimPosition")),
                             [](UObject*, void* P)
                             {
                                 // The parameters arrive as an untyped block. The cast is
                                 // unchecked and must name the very struct that the caller of this
                                 // event fills in.
                                 const auto& A = *static_cast<FAnimControlSetPositionParams*>(P);
                                 GLog += A.SlotName.ToString().ToUtf8() + " " +
                                         A.AnimSeqName.ToString().ToUtf8() + " " + Num(A.Position) + ";";
                             });
        C->AddNativeFunction(FName(TEXT("AnimControlSetBlendMain")),
                             [](UObject*, void* P)
                             {
                                 const auto& B = *static_cast<FAnimControlBlendParams*>(P);
                                 GLog += "main " + Num(B.Weight) + ";";
                             });
    }
};
IMPLEMENT_CLASS(ATestBlendActor)

class InterpRuntimeTest : public FSequenceTest
{
protected:
    void RegisterTestClasses() override
    {
        UTestVectorTrack::StaticClass();
        UTestLogTrack::StaticClass();
        ATestHeldActor::StaticClass();
        ATestBlendActor::StaticClass();
        AQUORDirectionalLightForMatinee::StaticClass();
        ATestBlendActor::Register();
        // The log is global, so text left by an earlier test would break the exact comparisons.
        GLog.clear();
    }
    void SetUp() override
    {
        FSequenceTest::SetUp();
        GWorld = World;
        Data = Add<UInterpData>("Data");
        // Seconds. Many expectations rest on this length: a skip lands on 4.00, and one second of
        // reverse play from the end reaches 3.00.
        Data->InterpLength = 4.0f;
        Interp = Add<USeqAct_Interp>("Matinee");
        LinkVar(Interp, TEXT("Data"), Data);
    }
    void TearDown() override
    {
        // The hooks are global, and the fade test installs lambdas that refer to its local
        // variables. They must not remain for the next test.
        GetInterpFadeHooks() = FInterpFadeHooks();
        FSequenceTest::TearDown();
    }
    // The object's name is also the group's name, by which Bind and InstOf find it. Tests that
    // build groups in a loop therefore use a different name in each pass.
    UInterpGroup* Group(const char* Name, UClass* Class = UInterpGroup::StaticClass())
    {
        UInterpGroup* G = ConstructObject<UInterpGroup>(Class, Data, FName(FString::FromUtf8(Name)));
        G->GroupName = G->GetFName();
        Data->InterpGroups.push_back(G);
        return G;
    }
    // Appends, so the order of the calls is the track index that InstOf takes.
    template <class T> T* Track(UInterpGroup* G)
    {
        T* Tr = ConstructObject<T>(G);
        G->InterpTracks.push_back(Tr);
        return Tr;
    }
    // The actor is tied to the group by name alone: the variable link carries the group's name.
    void Bind(UInterpGroup* G, AActor* A) { LinkVar(Interp, *G->GroupName.ToString(), ObjectVar(A)); }
    // Null when the group has no instance or has no track of that index, so callers check the
    // result before they use it.
    UInterpTrackInst* InstOf(UInterpGroup* G, size_t Track = 0)
    {
        UInterpGroupInst* GI = Interp->FindFirstGroupInst(G->GroupName);
        return GI && Track < GI->TrackInst.size() ? GI->TrackInst[Track] : nullptr;
    }
    // Moves 120 units along X in one second, so the place at time t is 120 t: 30 at 0.25 and 60 at
    // 0.5. Euler keys are in degrees with yaw in Z; 90 degrees are 16384 rotator units.
    UInterpTrackMove* MoveTrack(UInterpGroup* G)
    {
        UInterpTrackMove* M = Track<UInterpTrackMove>(G);
        M->PosTrack.AddPoint(0.0f, FVector(0, 0, 0));
        M->PosTrack.AddPoint(1.0f, FVector(120, 0, 0));
        M->EulerTrack.AddPoint(0.0f, FVector(0, 0, 0));
        M->EulerTrack.AddPoint(1.0f, FVector(0, 0, 90)); // yaw a quarter turn
        return M;
    }

    UInterpData* Data = nullptr;
    USeqAct_Interp* Interp = nullptr;
};

// ---- Curve bases ----

TEST_F(InterpRuntimeTest, CurveKeysAddMoveDuplicateRemoveAndSnap)
{
    auto* T = ConstructObject<UTestVectorTrack>();
    EXPECT_EQ(T->GetNumKeyframes(), 0);
    float Start = -1.0f, End = -1.0f;
    T->GetTimeRange(Start, End);
    // An empty track must write zeros to both, not leave the -1 values it was given.
    EXPECT_EQ(Start, 0.0f);
    EXPECT_EQ(End, 0.0f);
    float Snap = -1.0f;
    EXPECT_FALSE(T->GetClosestSnapPosition(1.0f, {}, Snap));

    EXPECT_EQ(T->AddCurvePoint(1.0f, FVector(1, 0, 0), CIM_Linear), 0);
    EXPECT_EQ(T->AddCurvePoint(3.0f, FVector(3, 0, 0), CIM_Linear), 1);
    // The engine's curves keep a new point after the points at its time.
    EXPECT_EQ(T->AddCurvePoint(1.0f, FVector(9, 0, 0), CIM_Constant), 1);
    // The new key landed at index 1, so the keys are now at 1, 1 and 3 seconds with the values 1,
    // 9 and 3.
    EXPECT_EQ(T->VectorTrack.Points[1].InterpMode, CIM_Constant);
    T->GetTimeRange(Start, End);
    EXPECT_EQ(Start, 1.0f);
    EXPECT_EQ(End, 3.0f);

    // Move with and without re-sorting; bad indices change nothing.
    EXPECT_EQ(T->SetKeyframeTime(0, 5.0f, true), 2);
    // The first key moved behind the others and took its value along: the values are now 9, 3 and
    // 1 at 1, 3 and 5 seconds.
    EXPECT_EQ(T->VectorTrack.Points[2].OutVal, FVector(1, 0, 0));
    EXPECT_EQ(T->SetKeyframeTime(0, 0.5f, false), 0);
    EXPECT_EQ(T->GetKeyframeTime(0), 0.5f);
    EXPECT_EQ(T->SetKeyframeTime(7, 2.0f, true), 7);
    // Reading the time of a key that does not exist gives 0, which alone cannot be told from a key
    // at 0.
    EXPECT_EQ(T->GetKeyframeTime(7), 0.0f);
    EXPECT_EQ(T->DuplicateKeyframe(-1, 2.0f), INDEX_NONE);
    EXPECT_EQ(T->DuplicateKeyframe(1, 2.0f), 1); // 0.5, 3, 5 -> 0.5, 2, 3, 5
    // The copy takes the value of the key at 3 seconds, not the curve's value at its new time.
    EXPECT_EQ(T->VectorTrack.Points[1].OutVal, FVector(3, 0, 0));
    ASSERT_EQ(T->GetNumKeyframes(), 4);
    T->RemoveKeyframe(9);
    EXPECT_EQ(T->GetNumKeyframes(), 4);

    // Snapping: the nearest key, the first of a tie, skipping ignored ones.
    const struct
    {
        float Position;
        TArray<int32> Ignore;
        float Expected;
    } Cases[] = {{1.9f, {}, 2.0f}, {1.25f, {}, 0.5f}, {2.1f, {1}, 3.0f}, {10.0f, {}, 5.0f}};
    // The keys are at 0.5, 2, 3 and 5. Position 1.25 is 0.75 away from both 0.5 and 2, and the
    // earlier one wins. From 2.1 the nearest key is index 1, but it is ignored, so the snap goes
    // on to 3.
    for (const auto& C : Cases)
    {
        ASSERT_TRUE(T->GetClosestSnapPosition(C.Position, C.Ignore, Snap)) << C.Position;
        EXPECT_FLOAT_EQ(Snap, C.Expected) << C.Position;
    }
    // With all four keys ignored there is nothing to snap to, the same result as for an empty
    // track.
    EXPECT_FALSE(T->GetClosestSnapPosition(1.0f, {0, 1, 2, 3}, Snap));
    T->RemoveKeyframe(0);
    EXPECT_EQ(T->GetKeyframeTime(0), 2.0f);
}

TEST_F(InterpRuntimeTest, CurvesEvaluateConstantLinearCubicAndClampTheEnds)
{
    auto* F = ConstructObject<UInterpTrackFade>();
    EXPECT_EQ(F->EvalCurve(1.0f, 0.25f), 0.25f); // no points: the default
    // A key's mode shapes the stretch that follows it. The constant key holds 0 until 2 s, so 1.5
    // gives 0; the linear one falls from 1 to 0, so 2.5 gives 0.5.
    F->AddCurvePoint(1.0f, 0.0f, CIM_Constant);
    F->AddCurvePoint(2.0f, 1.0f, CIM_Linear);
    F->AddCurvePoint(3.0f, 0.0f, CIM_CurveAuto);
    F->AddCurvePoint(4.0f, 1.0f, CIM_Linear);
    const struct
    {
        float Time;
        float Expected;
    } Cases[] = {{0.0f, 0.0f}, {1.5f, 0.0f}, {2.5f, 0.5f}, {3.0f, 0.0f}, {3.5f, 0.5f}, {9.0f, 1.0f}};
    // The times 0 and 9 lie outside the keys and give the first and the last value, with no
    // extrapolation.
    for (const auto& C : Cases)
        EXPECT_NEAR(F->EvalCurve(C.Time), C.Expected, 1e-4f) << C.Time;
    // The automatic point is a local low: flat tangents, so the cubic passes
    // 3.5 s at the midpoint, and tension scales non-extreme tangents.
    EXPECT_EQ(F->FloatTrack.Points[2].LeaveTangent, 0.0f);
    auto* V = ConstructObject<UTestVectorTrack>();
    // Set before the keys go in: the tangent is read below with no further call, so it is worked
    // out while the points are added.
    V->CurveTension = 0.5f;
    V->AddCurvePoint(0.0f, FVector(0, 0, 0), CIM_CurveAuto);
    V->AddCurvePoint(1.0f, FVector(1, 0, 0), CIM_CurveAuto);
    V->AddCurvePoint(2.0f, FVector(2, 0, 0), CIM_CurveAuto);
    EXPECT_FLOAT_EQ(V->VectorTrack.Points[1].LeaveTangent.X, 0.5f); // (1 - 0.5) x 2 / 2
}

// ---- Move ----

TEST_F(InterpRuntimeTest, TheMoveTrackPlacesTheActorAndSamplesAheadWithTheFlag)
{
    for (const bool bAhead : {false, true})
    {
        SCOPED_TRACE(bAhead ? "look-ahead" : "plain");
        auto* M = ConstructObject<UInterpTrackMove>();
        M->PosTrack.AddPoint(0.0f, FVector(0, 0, 0));
        M->PosTrack.AddPoint(1.0f, FVector(120, 0, 0));
        M->bLookAhead = bAhead;
        // Look-ahead samples 1/120 s later. At 120 units a second that is one unit further, hence
        // 61 in place of 60 below.
        const float Sample = M->GetSampleTime(0.5f);
        EXPECT_FLOAT_EQ(Sample, bAhead ? 0.5f + 1.0f / 120.0f : 0.5f);
        AActor* A = World->SpawnActor<AActor>();
        A->MoveWithInterpMoveTrack(M, nullptr, 0.5f, 0.1f);
        EXPECT_NEAR(A->Location.X, bAhead ? 61.0f : 60.0f, 1e-3f);
        M->bDisableTrack = true;
        // A disabled track samples at 0, whatever time is asked and with or without look-ahead.
        EXPECT_EQ(M->GetSampleTime(0.5f), 0.0f);
    }
}

TEST_F(InterpRuntimeTest, PlayingMovesWithVelocityAndAJumpHasNone)
{
    UInterpGroup* G = Group("Mover");
    MoveTrack(G);
    AActor* A = World->SpawnActor<AActor>();
    // A place that the track never passes, so the restore at the end cannot be mistaken for a
    // sampled position.
    A->SetLocation(FVector(5, 5, 5));
    Bind(G, A);
    Interp->ActivateInput(0);
    Seq->UpdateOp(0.5f); // the start jump to 0, then played to 0.5
    EXPECT_NEAR(A->Location.X, 60.0f, 1e-3f);
    // 60 units in a step of half a second. The velocity comes from the played step alone, not from
    // the jump out of (5, 5, 5).
    EXPECT_NEAR(A->Velocity.X, 120.0f, 1e-2f);
    // Half of the quarter turn: 45 degrees are 8192 units, with 65536 to a full turn.
    EXPECT_NEAR(float(A->Rotation.Yaw), 8192.0f, 1.0f);
    Interp->SetPosition(0.25f, true);
    EXPECT_NEAR(A->Location.X, 30.0f, 1e-3f);
    // A jump covers its distance in no time, so the velocity left from the play before must be
    // cleared, not kept.
    EXPECT_EQ(A->Velocity, FVector());

    // The instance keeps the place it began at, for the restore.
    auto* Inst = Cast<UInterpTrackInstMove>(InstOf(G));
    ASSERT_NE(Inst, nullptr);
    Inst->RestoreActorState(G->InterpTracks[0]);
    EXPECT_EQ(A->Location, FVector(5, 5, 5));
}

TEST_F(InterpRuntimeTest, APendingOffsetBoundsOnlyShortMovesAndIsUsedUp)
{
    auto* M = ConstructObject<UInterpTrackMove>();
    M->PosTrack.AddPoint(0.0f, FVector(0, 0, 0));
    M->PosTrack.AddPoint(1.0f, FVector(400, 0, 0));
    const struct
    {
        float Time;
        FVector Offset;
        float ExpectedX;
        bool bCleared;
    } Cases[] = {
        {0.25f, FVector(10, 0, 0), 10.0f, true},   // 100 units asked, 10 allowed
        {0.25f, FVector(0, 300, 0), 100.0f, true}, // the offset is longer than the move
        {0.75f, FVector(10, 0, 0), 300.0f, false}, // 300 units: not a short move
    };
    for (const auto& C : Cases)
    {
        // A new actor for each case, so that the move starts from the origin and its length is 400
        // times the case's time.
        auto* A = World->SpawnActor<ATestHeldActor>();
        A->bHasOffset = true;
        A->Pending = C.Offset;
        A->MoveWithInterpMoveTrack(M, nullptr, C.Time, 0.1f);
        EXPECT_NEAR(A->Location.X, C.ExpectedX, 1e-3f) << C.Time;
        // Both short moves use the offset up, even the second, where 300 exceeds the 100 units of
        // the move and so does not shorten it. The long move leaves the offset pending.
        EXPECT_EQ(A->Pending == FVector(), C.bCleared) << C.Time;
    }
    // A plain actor has no controlling object: the move is the track's.
    AActor* Plain = World->SpawnActor<AActor>();
    EXPECT_EQ(Plain->GetInterpMovePendingOffset(), nullptr);
    Plain->MoveWithInterpMoveTrack(M, nullptr, 0.25f, 0.1f);
    EXPECT_NEAR(Plain->Location.X, 100.0f, 1e-3f);
}

TEST_F(InterpRuntimeTest, TheMatineeLightTakesTheRotationOnlyWhenItChanges)
{
    auto* M = ConstructObject<UInterpTrackMove>();
    M->EulerTrack.AddPoint(0.0f, FVector(0, 0, 0));
    M->EulerTrack.AddPoint(1.0f, FVector(0, 45, 90)); // pitch 45, yaw 90
    auto* Light = World->SpawnActor<AQUORDirectionalLightForMatinee>();
    EXPECT_EQ(CastToQUORDirectionalLightForMatinee(Light), Light);
    // An ordinary directional light is refused, and so is null, which makes the result usable as a
    // test of the kind.
    EXPECT_EQ(CastToQUORDirectionalLightForMatinee(World->SpawnActor<ADirectionalLight>()), nullptr);
    EXPECT_EQ(CastToQUORDirectionalLightForMatinee(nullptr), nullptr);

    Light->MoveWithInterpMoveTrack(M, nullptr, 0.0f, 0.0f); // no change
    // The track's rotation at 0 equals the one the light already has, so the move must not trigger
    // a refresh.
    EXPECT_EQ(Light->RefreshCount, 0);
    Light->MoveWithInterpMoveTrack(M, nullptr, 1.0f, 0.1f);
    EXPECT_EQ(Light->RefreshCount, 1);
    // Pitch 45 and yaw 90 degrees in rotator units; FRotator takes pitch first, while the track's
    // key holds pitch in Y and yaw in Z.
    EXPECT_EQ(Light->MatineeRotation, FRotator(8192, 16384, 0));
    EXPECT_EQ(Light->Rotation, Light->MatineeRotation);
    Light->MoveWithInterpMoveTrack(M, nullptr, 1.0f, 0.1f);
    // The same time sampled again gives the same rotation, so the count stays at 1.
    EXPECT_EQ(Light->RefreshCount, 1);
}

TEST_F(InterpRuntimeTest, MoveKeysKeepBothCurvesTogether)
{
    auto* M = ConstructObject<UInterpTrackMove>();
    AActor* A = World->SpawnActor<AActor>();
    UInterpGroup* G = Group("Mover");
    G->InterpTracks.push_back(M);
    Bind(G, A);
    // Makes the instances without playing. AddKeyframe needs one, as it reads the place and
    // rotation of the instance's actor.
    Interp->InitInterp();
    A->SetLocation(FVector(1, 2, 3));
    A->SetRotation(FRotator(0, 16384, 0));
    // The key at 2 s records (1, 2, 3) and yaw 90. The next one, at 1 s, sorts in front of it and
    // so also returns 0.
    EXPECT_EQ(M->AddKeyframe(2.0f, InstOf(G), CIM_Linear), 0);
    A->SetLocation(FVector(7, 7, 7));
    EXPECT_EQ(M->AddKeyframe(1.0f, InstOf(G), CIM_Linear), 0);
    // Index 1 is the older key, pushed back by the insertion; its 16384 units are stored as 90
    // degrees.
    EXPECT_NEAR(M->EulerTrack.Points[1].OutVal.Z, 90.0f, 1e-3f);
    // The key at 1 s goes past the one at 2 s, in the position and the rotation curve alike. A
    // curve that was missed would pair places with the wrong rotations.
    EXPECT_EQ(M->SetKeyframeTime(0, 3.0f, true), 1);
    EXPECT_EQ(M->PosTrack.Points[1].OutVal, FVector(7, 7, 7));
    EXPECT_EQ(M->EulerTrack.Points[1].InVal, 3.0f);
    EXPECT_EQ(M->DuplicateKeyframe(0, 0.5f), 0);
    EXPECT_EQ(M->EulerTrack.Points.size(), 3u);
    // Takes out the copy just made at 0.5, which leaves (1, 2, 3) at 2 s and (7, 7, 7) at 3 s.
    M->RemoveKeyframe(0);
    EXPECT_EQ(M->PosTrack.Points.size(), 2u);
    EXPECT_EQ(M->EulerTrack.Points.size(), 2u);
    // Records the actor again into an existing key: the first key held (1, 2, 3) and now takes the
    // actor's present place.
    M->UpdateKeyframe(0, InstOf(G));
    EXPECT_EQ(M->PosTrack.Points[0].OutVal, FVector(7, 7, 7));
    // The matinee was never played, so no end of play ends its instances; the test has to do it.
    Interp->TermInterp();
}

// ---- Director ----

TEST_F(InterpRuntimeTest, TheDirectorsCutsSetThePlayersViewTargetAndTheEndGivesItBack)
{
    APlayerController* PC = World->SpawnActor<APlayerController>();
    AActor* CamA = World->SpawnActor<AActor>(FName(TEXT("CamA")));
    AActor* CamB = World->SpawnActor<AActor>(FName(TEXT("CamB")));
    UInterpGroup* Director = Group("Director", UInterpGroupDirector::StaticClass());
    auto* Cuts = Track<UInterpTrackDirector>(Director);
    // Each cut names a group, and the view goes to the actor bound to that group. The third names
    // a group that has none.
    Cuts->CutTrack = {
        {1.0f, FName(TEXT("ShotA"))}, {2.0f, FName(TEXT("ShotB"))}, {3.0f, FName(TEXT("Nobody"))}};
    Bind(Group("ShotA"), CamA);
    Bind(Group("ShotB"), CamB);
    Group("Nobody"); // a group without an actor
    const AActor* Before = PC->GetViewTarget();

    Interp->ActivateInput(0);
    EXPECT_EQ(PC->GetViewTarget(), Before); // before the first cut
    const struct
    {
        float Step;
        AActor* Expected;
    } Steps[] = {{0.5f, nullptr}, {0.6f, CamA}, {0.5f, CamA}, {0.5f, CamB}, {1.0f, nullptr}};
    // The steps add up to 0.5, 1.1, 1.6, 2.1 and 3.1 seconds. A null entry stands for the view
    // target from before the play: the first has not reached a cut, and the last has cut to the
    // group without an actor.
    for (const auto& S : Steps)
    {
        Seq->UpdateOp(S.Step);
        EXPECT_EQ(PC->GetViewTarget(), S.Expected ? S.Expected : Before) << Interp->Position;
    }
    Seq->UpdateOp(1.0f); // the end
    EXPECT_FALSE(Interp->bActive);
    EXPECT_EQ(PC->GetViewTarget(), Before);
}

// A director without cuts never takes the view: a camera that takes it
// while the cinematic plays keeps it, through the play and after its end.
TEST_F(InterpRuntimeTest, ADirectorWithoutCutsLeavesTheViewToWhoeverTakesIt)
{
    APlayerController* PC = World->SpawnActor<APlayerController>();
    AActor* Camera = World->SpawnActor<AActor>(FName(TEXT("BattleCamera")));
    Track<UInterpTrackDirector>(Group("Director", UInterpGroupDirector::StaticClass()));

    Interp->ActivateInput(0);
    // Taken after the play has begun, so a director that saved the old target at the start and put
    // it back at the end would fail here.
    PC->SetViewTarget(Camera);
    for (int32 Step = 0; Step < 4; ++Step)
    {
        Seq->UpdateOp(0.5f);
        EXPECT_EQ(PC->GetViewTarget(), Camera) << Interp->Position;
    }
    Seq->UpdateOp(10.0f); // the end
    EXPECT_FALSE(Interp->bActive);
    EXPECT_EQ(PC->GetViewTarget(), Camera);
}

// ---- Skips ----

TEST_F(InterpRuntimeTest, TheSkipsJumpToTheEndAndFinishWithCompleted)
{
    for (const bool bSubtitleAware : {false, true})
    {
        SCOPED_TRACE(bSubtitleAware ? "subtitle-aware" : "plain");
        GLog.clear();
        // The same matinee is used for both passes, so the groups of the first are dropped before
        // new ones are made.
        Data->InterpGroups.clear();
        UInterpGroup* G = Group(bSubtitleAware ? "Aware" : "Plain");
        Track<UTestLogTrack>(G)->Label = "track";
        auto* Sub = Track<UTestLogTrack>(G);
        Sub->Label = "subtitle";
        Sub->bSubtitle = true;
        // An enabled track without a label would still log its position, so the expected text also
        // shows that the skips pass over disabled tracks.
        Track<UTestLogTrack>(G)->bDisableTrack = true;

        Interp->ActivateInput(0);
        Seq->UpdateOp(1.0f);
        // Drops the updates of normal play, so that the comparison sees only what the skip itself
        // does.
        GLog.clear();
        if (bSubtitleAware)
            Interp->SkipToEndSubtitleAware();
        else
            Interp->SkipToEnd();
        // The plain skip jumps both enabled tracks to the end; the subtitle-aware one leaves the
        // subtitle track where it is.
        EXPECT_EQ(GLog, bSubtitleAware ? "track 4.00 jump;" : "track 4.00 jump;subtitle 4.00 jump;");
        EXPECT_FLOAT_EQ(Interp->Position, 4.0f);
        EXPECT_FALSE(Interp->bIsPlaying);
        // Cleared so that the impulse checked below can only come from the update that follows the
        // skip.
        Interp->OutputLinks[0].bHasImpulse = false;
        Seq->UpdateOp(0.1f);
        EXPECT_FALSE(Interp->bActive);
        // Output 0 is Completed and output 1 is Reversed; a skip must raise the first and not the
        // second.
        EXPECT_TRUE(Interp->OutputLinks[0].bHasImpulse);
        EXPECT_FALSE(Interp->OutputLinks[1].bHasImpulse);
    }
    GLog.clear();
    Interp->SkipToEnd(); // not playing: nothing
    EXPECT_EQ(GLog, "");
}

TEST_F(InterpRuntimeTest, ASkipWhileReversingStillEndsAtTheLength)
{
    UInterpGroup* G = Group("G");
    Track<UTestLogTrack>(G)->Label = "t";
    // Reverse starts from the length, 4, so one second of play leaves the position at 3.
    Interp->ActivateInput(1); // Reverse from the end
    Seq->UpdateOp(1.0f);
    ASSERT_FLOAT_EQ(Interp->Position, 3.0f);
    GLog.clear();
    Interp->SkipToEnd();
    // The jump goes to 4 although the play was heading for 0: a skip ignores the direction.
    EXPECT_EQ(GLog, "t 4.00 jump;");
    Seq->UpdateOp(0.1f);
    EXPECT_TRUE(Interp->OutputLinks[0].bHasImpulse); // Completed, not Reversed
}

// Position 0 is the start of forward play and the end of reverse play. A step without time cannot
// move off it, so the direction has to decide whether the play is over.
TEST_F(InterpRuntimeTest, AFrameWithoutTimeDoesNotEndThePlay)
{
    UInterpGroup* G = Group("G");
    Track<UTestLogTrack>(G)->Label = "t";
    Interp->ActivateInput(0);
    Seq->UpdateOp(0.0f); // at the start, forwards
    EXPECT_TRUE(Interp->bIsPlaying);
    Seq->UpdateOp(1.0f);
    EXPECT_FLOAT_EQ(Interp->Position, 1.0f);
    // One second forwards and one second back bring the position to 0 again, now as an end.
    Interp->ActivateInput(1); // Reverse
    Seq->UpdateOp(1.0f);
    Seq->UpdateOp(0.0f); // at the start, backwards: the end of a reverse play
    EXPECT_FALSE(Interp->bActive);
    EXPECT_TRUE(Interp->OutputLinks[1].bHasImpulse);
}

// ---- Fade ----

TEST_F(InterpRuntimeTest, TheFadeGoesToTheHookAndClearsUnlessItPersists)
{
    std::string Fades;
    // Captures the local text by reference; TearDown removes the hook before another test can call
    // it.
    GetInterpFadeHooks().SetFade = [&](float Amount, const FLinearColor& Color)
    { Fades += Num(Amount) + "/" + Num(Color.R) + ";"; };
    GetInterpFadeHooks().ClearFade = [&] { Fades += "clear;"; };
    for (const bool bPersist : {false, true})
    {
        SCOPED_TRACE(bPersist ? "persist" : "clear");
        Fades.clear();
        Data->InterpGroups.clear();
        auto* Fade = Track<UInterpTrackFade>(
            Group(bPersist ? "DirectorP" : "DirectorC", UInterpGroupDirector::StaticClass()));
        Fade->FadeColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
        Fade->bPersistFade = bPersist;
        Fade->AddCurvePoint(0.0f, 0.0f, CIM_Linear);
        Fade->AddCurvePoint(2.0f, 2.0f, CIM_Linear); // over 1: clamped
        // The curve's amount equals the time, up to 2. Three updates give four fades: 0.00 from
        // the start, 0.50 at 0.5 s, then 1.00 at 2 s and at the end, where the amount of 2 is
        // clamped. The clear comes last, and only when the fade does not persist.
        Interp->ActivateInput(0);
        Seq->UpdateOp(0.5f);
        Seq->UpdateOp(1.5f);
        Seq->UpdateOp(3.0f);
        EXPECT_FALSE(Interp->bActive);
        EXPECT_EQ(Fades,
                  std::string("0.00/1.00;0.50/1.00;1.00/1.00;1.00/1.00;") + (bPersist ? "" : "clear;"));
    }
    // A new key takes the curve's amount at its time.
    auto* Fade = ConstructObject<UInterpTrackFade>();
    EXPECT_EQ(Fade->AddKeyframe(1.0f, nullptr, CIM_Linear), 0);
    // Only this key exists, so the curve is 0.8 at all times, and the key added at 3 s must take
    // that value, not a default of 0.
    Fade->FloatTrack.Points[0].OutVal = 0.8f;
    EXPECT_EQ(Fade->AddKeyframe(3.0f, nullptr, CIM_Linear), 1);
    EXPECT_FLOAT_EQ(Fade->FloatTrack.Points[1].OutVal, 0.8f);
}

TEST_F(InterpRuntimeTest, WithoutAHookTheFadeTrackDoesNothing)
{
    auto* Fade = Track<UInterpTrackFade>(Group("Director", UInterpGroupDirector::StaticClass()));
    Fade->AddCurvePoint(0.0f, 1.0f, CIM_Linear);
    Interp->ActivateInput(0);
    // Longer than the matinee, so the track is updated through to the end with no hook set.
    Seq->UpdateOp(5.0f);
    EXPECT_FALSE(Interp->bActive);
}

// ---- Event ----

TEST_F(InterpRuntimeTest, EventKeysFireTheActionsOutputOfTheirName)
{
    // Outputs 0 and 1 are Completed and Reversed, so these two become 2 and 3, the indices that
    // the links below use.
    Interp->OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Boom"))});
    Interp->OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Bang"))});
    // These serve as counters: each activation that arrives raises ActivateCount.
    USeqAct_Interp* Boomed = Add<USeqAct_Interp>("Boomed");
    USeqAct_Interp* Banged = Add<USeqAct_Interp>("Banged");
    Link(Interp, 2, Boomed, 3); // Pause input: leaves them idle
    Link(Interp, 3, Banged, 3);
    auto* Events = Track<UInterpTrackEvent>(Group("Events"));
    Events->EventTrack = {{0.0f, FName(TEXT("Bang"))}, // fires as play begins
                          {0.5f, FName(TEXT("Boom"))},
                          {1.0f, FName(TEXT("Bang"))},
                          {1.2f, FName(TEXT("Boom"))},
                          {2.0f, FName(TEXT("Nothing"))}}; // no output of that name

    Interp->ActivateInput(0);
    Seq->UpdateOp(0.4f);
    EXPECT_EQ(Boomed->ActivateCount, 0);
    // The key at 0 counts as passed when play begins, though the position only moves away from it.
    EXPECT_EQ(Banged->ActivateCount, 1);
    // Passes 0.5, 1.0 and 1.2: all fire (the two impulses of one frame on
    // one output make one activation).
    Seq->UpdateOp(1.0f);
    EXPECT_EQ(Boomed->ActivateCount, 1);
    EXPECT_EQ(Banged->ActivateCount, 2);
    Interp->SetPosition(3.0f, true); // a jump fires nothing
    Interp->SetPosition(0.0f, true);
    EXPECT_EQ(Boomed->ActivateCount, 1);
    EXPECT_EQ(Banged->ActivateCount, 2);
    Seq->UpdateOp(0.0f); // played again from the start: the key at 0 fires again
    EXPECT_EQ(Banged->ActivateCount, 3);
    // Playing backwards fires what it passes.
    Interp->SetPosition(1.5f, true);
    Interp->ChangeDirection();
    // Steps back over one Boom and one Bang, so each counter goes up by one.
    Seq->UpdateOp(0.6f); // 1.5 back to 0.9: 1.2, then 1.0
    EXPECT_EQ(Banged->ActivateCount, 4);
    EXPECT_EQ(Boomed->ActivateCount, 2);

    // Keys go after the keys at their time.
    EXPECT_EQ(Events->AddKeyframe(1.0f, nullptr, 0), 3);
    EXPECT_EQ(Events->DuplicateKeyframe(9, 1.0f), INDEX_NONE);
    // With the key added at 1.0 there are six. The Boom at 0.5 moves behind all of them, to index
    // 5, and keeps its name.
    EXPECT_EQ(Events->SetKeyframeTime(1, 9.0f, true), 5);
    EXPECT_EQ(Events->EventTrack[5].EventName, FName(TEXT("Boom")));
}

// ---- Animation blend keys ----

TEST_F(InterpRuntimeTest, ABlendKeyCrossFadesMainToBlendUntilTheNextKey)
{
    UInterpGroup* G = Group("Hero");
    auto* Anim = Track<UInterpTrackAnimControl>(G);
    Anim->SlotName = FName(TEXT("FullBody"));
    // The third value is the place in the sequence where it starts: run begins at 0.5, so 0.6 s
    // after its key it stands at 1.10.
    Anim->AnimSeqs = {{0.0f, FName(TEXT("walk")), 0.0f, 0.0f, 1.0f, true},
                      {1.0f, FName(InterpAnimBlendKeyName), 0.0f, 0.0f, 1.0f, false},
                      {2.0f, FName(TEXT("run")), 0.5f, 0.0f, 1.0f, true},
                      {3.0f, FName(InterpAnimBlendKeyName), 0.0f, 0.0f, 1.0f, false}};
    // A blend lasts until the next key, here from 1 to 2 s. The last key has none after it and
    // gets half a second, from 3 to 3.5.
    EXPECT_FLOAT_EQ(Anim->GetBlendKeyEndTime(1), 2.0f);
    EXPECT_FLOAT_EQ(Anim->GetBlendKeyEndTime(3), 3.5f);
    Bind(G, World->SpawnActor<ATestBlendActor>());
    Interp->InitInterp();
    UInterpTrackInst* Inst = InstOf(G);

    const struct
    {
        float Position;
        const char* Expected;
    } Cases[] = {
        {0.5f, "FullBody walk 0.50;"},
        // Walk plays on in Main, run waits at its start in Blend.
        {1.25f, "Main walk 1.25;Blend run 0.50;main 0.75;"},
        {1.75f, "Main walk 1.75;Blend run 0.50;main 0.25;"},
        // Past the blend: Main has the whole weight again.
        {2.5f, "main 1.00;FullBody run 1.00;"},
        {2.6f, "FullBody run 1.10;"},
        // The last blend key fades out over half a second, nothing to blend to.
        {3.25f, "Main run 1.75;main 0.50;"},
    };
    // The order of the cases matters, since they share one instance: the main weight goes back to
    // 1.00 once, on the first update after a blend, and is not sent again at 2.6. Within a blend
    // it falls in a straight line: at 1.25 a quarter has passed, so 0.75 is left; at 3.25 half of
    // the half second has passed, so 0.50.
    for (const auto& C : Cases)
    {
        GLog.clear();
        Anim->UpdateTrack(C.Position, Inst, false);
        EXPECT_EQ(GLog, C.Expected) << C.Position;
    }
    Interp->TermInterp();
}

TEST_F(InterpRuntimeTest, AnimationKeysAddMoveDuplicateRemoveAndSnapInTimeOrder)
{
    auto* Anim = ConstructObject<UInterpTrackAnimControl>();
    float Start = -1.0f, End = -1.0f;
    Anim->GetTimeRange(Start, End);
    EXPECT_EQ(Start, 0.0f);
    EXPECT_EQ(End, 0.0f);

    // A new key plays nothing yet at the normal rate, after the keys at its time.
    EXPECT_EQ(Anim->AddKeyframe(2.0f, nullptr, CIM_Linear), 0);
    EXPECT_EQ(Anim->AddKeyframe(1.0f, nullptr, CIM_Linear), 0);
    // Named so that this key can be followed through the moves and copies below; the others keep
    // the none name.
    Anim->AnimSeqs[0].AnimSeqName = FName(TEXT("walk"));
    EXPECT_EQ(Anim->AddKeyframe(1.0f, nullptr, CIM_Linear), 1);
    EXPECT_TRUE(Anim->AnimSeqs[1].AnimSeqName.IsNone());
    EXPECT_FLOAT_EQ(Anim->AnimSeqs[1].AnimPlayRate, 1.0f);
    ASSERT_EQ(Anim->GetNumKeyframes(), 3);
    Anim->GetTimeRange(Start, End);
    EXPECT_EQ(Start, 1.0f);
    EXPECT_EQ(End, 2.0f);
    EXPECT_FLOAT_EQ(Anim->GetTrackEndTime(), 2.0f);

    // A moved key keeps its sequence; without re-sorting only its time changes.
    EXPECT_EQ(Anim->SetKeyframeTime(0, 3.0f, true), 2);
    EXPECT_EQ(Anim->AnimSeqs[2].AnimSeqName, FName(TEXT("walk")));
    // Finds the last key at or before the time: at 3.5 that is walk, now at 3 s.
    EXPECT_EQ(Anim->FindKeyAt(3.5f), 2);
    // Leaves the keys out of time order, at 1, 2 and 0.5. The call after the check puts the key
    // back to 3, so that the calls below start from sorted keys.
    EXPECT_EQ(Anim->SetKeyframeTime(2, 0.5f, false), 2);
    EXPECT_FLOAT_EQ(Anim->GetKeyframeTime(2), 0.5f);
    EXPECT_EQ(Anim->SetKeyframeTime(2, 3.0f, false), 2);
    EXPECT_EQ(Anim->SetKeyframeTime(5, 1.0f, true), 5);
    EXPECT_EQ(Anim->GetKeyframeTime(-1), 0.0f);

    // 1, 2, 3(walk): a copy of walk at 2 goes after the key at 2.
    EXPECT_EQ(Anim->DuplicateKeyframe(2, 2.0f), 2);
    // The keys are now at 1, 2, 2 and 3, and the later key at 2 is the copy. The original at 3
    // stays.
    EXPECT_EQ(Anim->AnimSeqs[2].AnimSeqName, FName(TEXT("walk")));
    // Index 4 is one past the last of the four keys and must be refused without adding anything.
    EXPECT_EQ(Anim->DuplicateKeyframe(4, 2.0f), INDEX_NONE);
    ASSERT_EQ(Anim->GetNumKeyframes(), 4);

    float Snap = -1.0f;
    // The key at 3 is the nearest to 2.9, but it is ignored, so the next nearest, at 2, is taken.
    ASSERT_TRUE(Anim->GetClosestSnapPosition(2.9f, {3}, Snap));
    EXPECT_FLOAT_EQ(Snap, 2.0f);

    // Removing: a bad index is ignored, the others close up in order.
    Anim->RemoveKeyframe(4);
    Anim->RemoveKeyframe(-1);
    EXPECT_EQ(Anim->GetNumKeyframes(), 4);
    Anim->RemoveKeyframe(1);
    ASSERT_EQ(Anim->GetNumKeyframes(), 3);
    EXPECT_FLOAT_EQ(Anim->GetKeyframeTime(0), 1.0f);
    EXPECT_FLOAT_EQ(Anim->GetKeyframeTime(1), 2.0f);
    EXPECT_FLOAT_EQ(Anim->GetKeyframeTime(2), 3.0f);
    // Two keys stood at 2 s, so the times alone do not show which one went; the name shows that
    // the copy of walk stayed.
    EXPECT_EQ(Anim->AnimSeqs[1].AnimSeqName, FName(TEXT("walk")));
}

// ---- Sound ----

class InterpSoundTest : public InterpRuntimeTest
{
protected:
    void SetUp() override
    {
        InterpRuntimeTest::SetUp();
        ASSERT_TRUE(Device.Init(false));
        auto* Wave = ConstructObject<USoundNodeWave>();
        // Rooted, as the plain pointers held here do not protect it from garbage collection;
        // TearDown undoes this through Kept.
        Wave->AddToRoot();
        FString Error;
        ASSERT_TRUE(Wave->SetOggData(ReadTone("tone1000_long"), Error)) << Error.ToUtf8();
        Cue = ConstructObject<USoundCue>();
        Cue->AddToRoot();
        Cue->FirstNode = Wave;
        Cue->SoundClass = FName(TEXT("SE"));
        Kept = {Wave, Cue};
    }
    void TearDown() override
    {
        // Goes first: a sound may still be playing when a test ends, and it uses the cue and the
        // wave that lose their roots below.
        Device.Teardown();
        for (UObject* O : Kept)
            O->RemoveFromRoot();
        InterpRuntimeTest::TearDown();
    }
    FAudioDevice Device;
    USoundCue* Cue = nullptr;
    TArray<UObject*> Kept;
};

TEST_F(InterpSoundTest, ASoundKeyAtTheStartPlaysAsPlayBegins)
{
    UInterpGroup* G = Group("Speaker");
    // The key lies exactly where play begins. A check for times strictly after the old position
    // would miss it.
    Track<UInterpTrackSound>(G)->Sounds = {{0.0f, 1.0f, 1.0f, Cue}};
    Interp->ActivateInput(0);
    Seq->UpdateOp(0.1f);
    auto* Inst = Cast<UInterpTrackInstSound>(InstOf(G));
    ASSERT_NE(Inst, nullptr);
    ASSERT_NE(Inst->PlayAudioComp, nullptr); // a group without an actor: unplaced
    EXPECT_TRUE(Inst->PlayAudioComp->IsPlaying());
}

TEST_F(InterpSoundTest, AJumpBackBeforeTheKeyStopsTheSoundAndPlayStartsItAgain)
{
    UInterpGroup* G = Group("Speaker");
    Track<UInterpTrackSound>(G)->Sounds = {{1.0f, 1.0f, 1.0f, Cue}};
    Interp->ActivateInput(0);
    // Passes the key at 1 s, so the sound is already playing when the jumps begin.
    Seq->UpdateOp(1.25f);
    auto* Inst = Cast<UInterpTrackInstSound>(InstOf(G));
    ASSERT_NE(Inst, nullptr);
    ASSERT_NE(Inst->PlayAudioComp, nullptr);
    Interp->SetPosition(1.1f, true); // still after the key: plays on
    EXPECT_FALSE(Inst->PlayAudioComp->IsFinished());
    Interp->SetPosition(0.5f, true);
    // 0.5 is before the key, where no sound should be heard, so the jump stops it.
    EXPECT_TRUE(Inst->PlayAudioComp->IsFinished());
    // From 0.5 to 1.5 the play passes the key once more, which must start the sound anew.
    Seq->UpdateOp(1.0f);
    EXPECT_FALSE(Inst->PlayAudioComp->IsFinished());
    EXPECT_TRUE(Inst->PlayAudioComp->IsPlaying());
}

TEST_F(InterpSoundTest, ASoundKeyPlaysOnceAndASkipFadesItOut)
{
    UInterpGroup* G = Group("Speaker");
    auto* Sound = Track<UInterpTrackSound>(G);
    // The second value is the volume, checked below as the component's multiplier of 0.5.
    Sound->Sounds = {{1.0f, 0.5f, 1.0f, Cue}};
    Bind(G, World->SpawnActor<AActor>());
    Interp->ActivateInput(0);
    Seq->UpdateOp(0.5f);
    auto* Inst = Cast<UInterpTrackInstSound>(InstOf(G));
    ASSERT_NE(Inst, nullptr);
    EXPECT_EQ(Inst->PlayAudioComp, nullptr);
    // No sound has started yet, so there is nothing to fade, and the result says so.
    EXPECT_FALSE(Inst->FadeOutForSkip());
    Seq->UpdateOp(0.75f);
    ASSERT_NE(Inst->PlayAudioComp, nullptr);
    UAudioComponent* Comp = Inst->PlayAudioComp;
    EXPECT_TRUE(Comp->IsPlaying());
    EXPECT_FLOAT_EQ(Comp->VolumeMultiplier, 0.5f);
    // Moves the audio itself on; the sequence's updates alone do not, so Played stays comparable
    // below.
    Device.Update(0.25f);
    const float Played = Comp->GetPlaybackTime();
    EXPECT_GT(Played, 0.0f);
    Seq->UpdateOp(0.5f); // no key passed: it plays on, not started again
    EXPECT_EQ(Inst->PlayAudioComp, Comp);
    // A sound started again would have gone back to its beginning; the unchanged time and the same
    // component rule that out.
    EXPECT_EQ(Comp->GetPlaybackTime(), Played);

    // The skip leaves the sound to the caller, which fades it out.
    Interp->SkipToEnd();
    // The jump to the end must not cut the sound off, or there would be nothing left to fade.
    EXPECT_TRUE(Comp->IsPlaying());
    EXPECT_TRUE(Inst->FadeOutForSkip(0.5f));
    EXPECT_FLOAT_EQ(Comp->GetFadeTargetLevel(), 0.0f);
    // The end leaves the fade to finish, which stops it.
    Seq->UpdateOp(0.1f);
    EXPECT_FALSE(Interp->bActive);
    // The matinee is over, but the component lives on until its fade is done.
    EXPECT_FALSE(Comp->IsFinished());
    // Twenty steps of 0.05 s make one second, enough for the fade of half a second to run out and
    // stop the sound.
    for (int32 I = 0; I < 20; ++I)
        Device.Update(0.05f);
    EXPECT_TRUE(Comp->IsFinished());
}

TEST_F(InterpSoundTest, TheEndOfTheMatineeStopsItsSound)
{
    UInterpGroup* G = Group("Speaker");
    Track<UInterpTrackSound>(G)->Sounds = {{0.5f, 1.0f, 1.0f, Cue}};
    Interp->ActivateInput(0);
    Seq->UpdateOp(1.0f);
    auto* Inst = Cast<UInterpTrackInstSound>(InstOf(G));
    ASSERT_NE(Inst, nullptr);
    // Kept apart from the instance, so the check after the end does not have to go through Inst.
    UAudioComponent* Comp = Inst->PlayAudioComp;
    ASSERT_NE(Comp, nullptr);
    Seq->UpdateOp(5.0f);
    EXPECT_FALSE(Interp->bActive);
    // Without a fade under way, the end of the play stops the sound at once, in contrast to the
    // skipped case.
    EXPECT_TRUE(Comp->IsFinished());
}
} // namespace
