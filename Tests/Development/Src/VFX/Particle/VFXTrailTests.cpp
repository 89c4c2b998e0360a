// Trail recording on hand-made histories, strip vertices built from them,
// and the trail kinds end to end from type data to render data.
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXSceneProxy.h"
#include "Development/Src/VFX/Particle/VFXTrailRenderData.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <memory>

namespace
{
// One particle's history, released when the test ends.
struct FHistory
{
    // Kept with the history so that each later record uses the settings its blocks were sized for.
    FVFXTrailSettings Settings;
    FVFXTrailPayload Payload;

    // A failed set-up is reported but does not stop the test, because a constructor cannot return
    // early through ASSERT.
    FHistory(const FVFXTrailSettings& S, const FVector& Start) : Settings(S)
    {
        EXPECT_TRUE(InitTrailPayload(Payload, Settings, Start));
    }
    ~FHistory() { ReleaseTrailBlocks(Payload); }
    void Record(const FVector& Location, float SizeZ = 1.0f, float DeltaTime = 1.0f / 30.0f)
    {
        // The two edges are constants two units apart along Y. A test that needs edges differing
        // from record to record calls RecordTrail itself.
        RecordTrail(Payload, Settings, Location, SizeZ, FVector(0, -1, 0), FVector(0, 1, 0), DeltaTime);
    }
};

// P control points with S points between neighbours give (P - 1) x (S + 1) + 1 points in all: P =
// 4 and S = 2 make 3 x 3 + 1 = 10, and without subdivision the count is P itself.
FVFXTrailSettings Settings(int32 Mode, int32 P, int32 S, float Interval, bool bEdges = false)
{
    FVFXTrailSettings Out;
    Out.RecordMode = Mode;
    Out.ControlCount = P;
    Out.Subdivision = S;
    Out.Interval = Interval;
    Out.bEdges = bEdges;
    return Out;
}

// Compares component by component and goes on after a mismatch, so one call can report up to three
// failures.
void ExpectNear(const FVector& A, const FVector& B, float Tolerance = 1e-4f)
{
    EXPECT_NEAR(A.X, B.X, Tolerance);
    EXPECT_NEAR(A.Y, B.Y, Tolerance);
    EXPECT_NEAR(A.Z, B.Z, Tolerance);
}
} // namespace

// ---- Recording ----

TEST(VFXTrailRecording, NewHistoriesStartAtTheParticleOrOnAVerticalLine)
{
    struct FCase
    {
        int32 Mode, P, S;
        int32 N, Valid;
        float LastZ; // the tail's height above the start
    };
    // The time history starts with all its points on the particle. The other two start as a
    // vertical line of one-unit steps, so the last of N points stands N - 1 above the start: 4 for
    // five points, 9 for ten. With two subdivisions four points already count as valid, otherwise
    // only the head does.
    const FCase Cases[] = {
        {VFXTRAIL_Time, 5, 0, 5, 1, 0.0f},
        {VFXTRAIL_Distance, 5, 0, 5, 1, 4.0f},
        {VFXTRAIL_Travelled, 4, 2, 10, 4, 9.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Mode);
        FHistory H(Settings(C.Mode, C.P, C.S, 1.0f, true), FVector(1, 2, 3));
        EXPECT_EQ(H.Settings.PointCount(), C.N);
        EXPECT_EQ(H.Payload.ValidCount, C.Valid);
        // Stays 0 until the first record, which is how that record can be told from later ones.
        EXPECT_EQ(H.Payload.Initialised, 0);
        ExpectNear(H.Payload.Points[C.N - 1], FVector(1, 2, 3 + C.LastZ));
        ExpectNear(H.Payload.OldPoints[C.N - 1], FVector(1, 2, 3 + C.LastZ));
        // Control points get a block only when there is subdivision; otherwise the pointer stays
        // null and the points are recorded directly.
        EXPECT_EQ(H.Payload.ControlPoints != nullptr, C.S > 0);
        // Fatal, since the next check reads through the edge blocks that the same setting asks
        // for.
        ASSERT_NE(H.Payload.EdgesA, nullptr);
        // Edges start at zero, so a point that no record has reached yet has a cross-section of no
        // width.
        ExpectNear(H.Payload.EdgesB[C.N - 1], FVector());
    }
}

TEST(VFXTrailRecording, TimeModeRecordsOnTheFirstUpdateThenEveryIntervalOfSizeZ)
{
    // Valid counts after each of six updates a frame apart.
    struct FCase
    {
        float Interval; // seconds
        float SizeZ;
        // Starts from one valid point, grows by one with each record and stops at the history's
        // six points.
        int32 Valid[6];
    };
    // The interval e is Interval x size Z, and a frame is about 0.033 s. In the first row the
    // clock has reached 0.033 at the second update, 0.067 at the third and 0.1 at the fourth,
    // which is the first to pass 0.09 and so gives the third valid point.
    const FCase Cases[] = {
        // e = 0.09 s: the first update records, the next when three frames have passed.
        {0.09f, 1.0f, {2, 2, 2, 3, 3, 3}},
        // size Z 0.25: e = 0.025 s, below a frame.
        {0.1f, 0.25f, {2, 3, 4, 5, 6, 6}},
        // size Z 0: e = 0, every frame.
        {10.0f, 0.0f, {2, 3, 4, 5, 6, 6}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.SizeZ);
        // Six points, so that the rows recording every frame reach the full count at the fifth
        // update and show that the sixth does not exceed it.
        FHistory H(Settings(VFXTRAIL_Time, 6, 0, C.Interval), FVector());
        for (int32 F = 0; F < 6; ++F)
        {
            H.Record(FVector(float(F + 1), 0, 0), C.SizeZ);
            EXPECT_EQ(H.Payload.ValidCount, C.Valid[F]) << "frame " << F;
        }
        EXPECT_EQ(H.Payload.Initialised, 1);
    }
}

// With an interval of 0 both updates record. The X values go from 0, 0, 0 to 1, 0, 0 and then to
// 2, 1, 0, head first, and the edges move along with their points.
TEST(VFXTrailRecording, TimeModeShiftsPointsAndEdgesTowardsTheTail)
{
    FHistory H(Settings(VFXTRAIL_Time, 3, 0, 0.0f, true), FVector());
    H.Record(FVector(1, 0, 0));
    // Called directly to give edges unlike those of the first record; equal edges would not show
    // whether they were shifted.
    RecordTrail(H.Payload, H.Settings, FVector(2, 0, 0), 1.0f, FVector(0, 0, -5), FVector(0, 0, 5), 0.1f);
    ExpectNear(H.Payload.Points[0], FVector(2, 0, 0));
    ExpectNear(H.Payload.Points[1], FVector(1, 0, 0));
    // The old points are the positions before the latest update: 1, 0, 0 against the current 2, 1,
    // 0.
    ExpectNear(H.Payload.OldPoints[0], FVector(1, 0, 0));
    ExpectNear(H.Payload.OldPoints[2], FVector(0, 0, 0));
    ExpectNear(H.Payload.EdgesA[0], FVector(0, 0, -5));
    ExpectNear(H.Payload.EdgesA[1], FVector(0, -1, 0));
    ExpectNear(H.Payload.EdgesB[2], FVector()); // the first record's value has not reached it
    // A record restarts the clock, yet the time of the update that made it already counts towards
    // the next one, so the clock reads 0.1 and not 0.
    EXPECT_FLOAT_EQ(H.Payload.TimeSinceRecord, 0.1f);
}

TEST(VFXTrailRecording, APointCountOfOneIsOnlyTheHeadAndDrawsNothing)
{
    FHistory H(Settings(VFXTRAIL_Time, 1, 0, 0.0f), FVector());
    for (int32 F = 0; F < 3; ++F)
        H.Record(FVector(float(F), 0, 0));
    // The interval of 0 makes each update record, but with room for one point the count cannot
    // grow and the head is simply overwritten.
    EXPECT_EQ(H.Payload.ValidCount, 1);
    ExpectNear(H.Payload.Points[0], FVector(2, 0, 0));

    FVFXStripInput In;
    In.Points = H.Payload.Points;
    In.OldPoints = H.Payload.OldPoints;
    In.Count = H.Payload.ValidCount;
    In.Size = FVector(1, 1, 1);
    In.EdgeB = FVector(0, 1, 0);
    FVFXStrip Strip;
    BuildTrailStrip(In, FVFXStripShape(), Strip);
    // One point still gives its pair of vertices. A strip of n points has 2n - 2 triangles, which
    // is 0 here.
    EXPECT_EQ(Strip.Vertices.size(), 2u);
    EXPECT_EQ(Strip.Primitives(), 0);
}

TEST(VFXTrailRecording, DistanceModeKeepsARestingTrailAndStretchesAFastOneToItsLimit)
{
    const float E = 2.0f;
    const int32 N = 5;
    FHistory H(Settings(VFXTRAIL_Distance, N, 0, E), FVector());
    // At rest: the initial one-unit steps are below e and stay.
    for (int32 F = 0; F < 4; ++F)
        H.Record(FVector());
    // The head was recorded four times at the same place. The links are one unit long, under the
    // limit of 2, so nothing is pulled and the vertical starting line is still there.
    for (int32 I = 1; I < N; ++I)
        ExpectNear(H.Payload.Points[I], FVector(0, 0, float(I)));
    EXPECT_EQ(H.Payload.ValidCount, 1);

    // Fast along X: every link is pulled to e behind where the head was
    // (the head moves after the chain), so the chain is (N - 1) x e long.
    for (int32 F = 1; F <= 20; ++F)
        H.Record(FVector(10.0f * float(F), 0, 0));
    EXPECT_EQ(H.Payload.ValidCount, N);
    // Measured from the old head: after the last update the head is at X = 200, while the first
    // link was pulled towards 190 and ends 2 units from there.
    EXPECT_NEAR((H.Payload.Points[1] - H.Payload.OldPoints[0]).Size(), E, 1e-3f);
    for (int32 I = 2; I < N; ++I)
        EXPECT_NEAR((H.Payload.Points[I] - H.Payload.Points[I - 1]).Size(), E, 1e-3f) << I;
    // The straight distance from end to end equals 4 x 2 = 8 only if the chain has lost its
    // vertical start and lies in line, which the twenty fast updates bring about. The tolerance is
    // wider than for single links to allow for what bend remains.
    EXPECT_NEAR((H.Payload.Points[N - 1] - H.Payload.OldPoints[0]).Size(), float(N - 1) * E, 0.05f);
}

// Locations repeat in the steps because a move is judged one update late: the head must be
// recorded again at the same place before its last move can add a point.
TEST(VFXTrailRecording, TravelledModeRecordsOnlyPastTheDistanceAndKeepsItsClock)
{
    FHistory H(Settings(VFXTRAIL_Travelled, 4, 0, 1.0f), FVector());
    struct FStep
    {
        float X; // head location
        int32 Valid;
    };
    // The head's last move counts on the next update: 0 -> 1 (exactly e: no record), then 1 -> 2.5.
    const FStep Steps[] = {{1.0f, 1}, {2.5f, 1}, {2.5f, 2}, {2.5f, 2}, {4.0f, 2}, {4.0f, 3}};
    for (const FStep& S : Steps)
    {
        H.Record(FVector(S.X, 0, 0), 1.0f, 0.25f);
        EXPECT_EQ(H.Payload.ValidCount, S.Valid) << S.X;
    }
    // Six updates of 0.25 s make 1.5 s. Two of them recorded, so in this mode a record does not
    // restart the clock.
    EXPECT_FLOAT_EQ(H.Payload.TimeSinceRecord, 1.5f);
}

TEST(VFXTrailRecording, OneSubdivisionPlacesEarlyControlPointsTowardsTheOrigin)
{
    // P = 4, S = 1: N = 7, valid count 3 before any control point moved.
    FHistory H(Settings(VFXTRAIL_Distance, 4, 1, 100.0f), FVector());
    // (4 - 1) x 2 + 1 = 7 points.
    ASSERT_EQ(H.Settings.PointCount(), 7);
    EXPECT_EQ(H.Payload.ValidCount, 3);
    // The limit of 100 is far above this move of about 22 units, so no control point is dragged
    // along by distance and the placement checked below is that of the first update alone.
    H.Record(FVector(10, 20, 0));
    const FVector Head(10, 20, 0);
    ExpectNear(H.Payload.ControlPoints[0], Head);
    // Each further control point takes a fifth less of the head's position: 0.8, 0.6 and 0.4 of
    // (10, 20, 0), so the third is at (6, 12, 0).
    ExpectNear(H.Payload.ControlPoints[1], Head * 0.8f);
    ExpectNear(H.Payload.ControlPoints[2], Head * 0.6f);
    ExpectNear(H.Payload.ControlPoints[3], Head * 0.4f);
    // Control indices hold their points; the others come from the spline.
    ExpectNear(H.Payload.Points[0], Head);
    FVector Mid;
    // Point 1 lies midway between control points 0 and 1, hence the parameter 0.5 on the first
    // stretch of the curve.
    FVFXUtility::EvaluateSpline(Mid, H.Payload.ControlPoints, 4, 0.5f, 0.0f);
    ExpectNear(H.Payload.Points[1], Mid);
    EXPECT_EQ(H.Payload.Initialised, 1);

    // With S = 2 the valid count starts at 4: the control points stay at the head.
    FHistory Two(Settings(VFXTRAIL_Distance, 4, 2, 100.0f), FVector());
    EXPECT_EQ(Two.Payload.ValidCount, 4);
    Two.Record(Head);
    ExpectNear(Two.Payload.ControlPoints[2], Head);
}

// The amplitude runs evenly from head to tail, 0, 1 and 2 over three points, and the age is chosen
// so that the sine is 1 and each point moves by its whole amplitude along Y.
TEST(VFXTrailRecording, Trail2DriftsEveryPointButTheHeadAndWavesByAmplitude)
{
    FVFXTrailPayload T;
    ASSERT_TRUE(InitTrailPayload(T, Settings(VFXTRAIL_Time, 3, 0, 10.0f), FVector()));
    FVFXTrail2Motion M;
    M.Drift = FVector(0, 0, 1);
    M.AmplitudeHead = 0.0f;
    M.AmplitudeTail = 2.0f;
    M.Frequency = 1.0f;
    M.Axis = FVector(0, 1, 0);
    M.Age = 0.5f * PI; // sin = 1
    // The step of 0.1 s does not scale the drift or the wave: each update adds the full (0, 0, 1)
    // and the full amplitude.
    RecordTrail2(T, VFXTRAIL_Time, 3, 10.0f, M, true, FVector(5, 0, 0), 0.1f);
    // Shifted on the first update, then drift + amplitude j x 1.
    ExpectNear(T.Points[0], FVector(5, 0, 0));
    ExpectNear(T.Points[1], FVector(0, 1, 1));
    ExpectNear(T.Points[2], FVector(0, 2, 1));
    EXPECT_EQ(T.ValidCount, 2);
    // Not the first, below the interval: no shift, but drift and wave accumulate.
    RecordTrail2(T, VFXTRAIL_Time, 3, 10.0f, M, false, FVector(6, 0, 0), 0.1f);
    // Added on top of the last positions: (0, 1, 1) plus (0, 1, 1) for the middle point, and (0,
    // 2, 1) plus (0, 2, 1) for the tail.
    ExpectNear(T.Points[1], FVector(0, 2, 2));
    ExpectNear(T.Points[2], FVector(0, 4, 2));
    EXPECT_EQ(T.ValidCount, 2);
    // This payload is not held by an FHistory, so its blocks are released by hand. The checks
    // after its set-up are all non-fatal, so a failed one does not skip this line.
    ReleaseTrailBlocks(T);
}

// ---- Strips ----

namespace
{
// A straight trail along -X from the origin, camera above at +Z.
struct FStraightTrail
{
    FVector Points[3] = {FVector(0, 0, 0), FVector(-10, 0, 0), FVector(-20, 0, 0)};
    FVFXStripInput In;
    FVFXStripShape Shape;
    FStraightTrail()
    {
        // The input points into this object's own array, so the struct must be used in place: a
        // copy would still read the original's points. Equal old and new points mean a trail
        // without motion.
        In.Points = In.OldPoints = Points;
        In.Count = 3;
        In.Size = FVector(2, 2, 2);
        // A U range of 0.6 rather than 1 shows that columns divide the given range, not the whole
        // texture.
        In.U0 = 0.0f, In.U1 = 0.6f, In.V0 = 0.0f, In.V1 = 1.0f;
        In.Head = FLinearColor(1, 1, 1, 1);
        In.Tail = FLinearColor(0, 0, 0, 0);
        In.EdgeA = FVector(0, -1, 0);
        In.EdgeB = FVector(0, 1, 0);
        // Seen from straight above, a ribbon along X has to spread along Y to face the camera, so
        // the tests can read its width from Y alone.
        Shape.ViewOrigin = FVector(0, 0, 1000);
        Shape.ViewUp = FVector(1, 0, 0);
    }
};
} // namespace

TEST(VFXTrailStrip, ACameraFacingRibbonRunsHeadToTailWithColourVAndWidth)
{
    FStraightTrail T;
    T.Shape.HeadWidth = 1.0f;
    T.Shape.TailWidth = 0.0f;
    FVFXStrip S;
    BuildTrailStrip(T.In, T.Shape, S);
    ASSERT_EQ(S.Vertices.size(), 6u);
    // Three points make six vertices and 2 x 3 - 2 = 4 triangles.
    EXPECT_EQ(S.Primitives(), 4);
    // w = |B - A| x size X = 4; widths 1, 0.5, 0 across Y.
    const float HalfWidths[3] = {2.0f, 1.0f, 0.0f};
    // At the middle point the width is 4 x 0.5 = 2 and V and the alpha are both 0.5; at the tail
    // the two vertices meet and the alpha is 0.
    for (int32 I = 0; I < 3; ++I)
    {
        SCOPED_TRACE(I);
        const FVFXStripVertex& A = S.Vertices[size_t(2 * I)];
        const FVFXStripVertex& B = S.Vertices[size_t(2 * I + 1)];
        EXPECT_NEAR(std::fabs(A.Position.Y - B.Position.Y), 2.0f * HalfWidths[I], 1e-4f);
        EXPECT_NEAR(A.Position.X, T.Points[I].X, 1e-4f);
        EXPECT_FLOAT_EQ(A.V, 0.5f * float(I));
        EXPECT_FLOAT_EQ(A.U, 0.0f);
        EXPECT_FLOAT_EQ(B.U, 0.6f);
        EXPECT_NEAR(A.Colour.A, 1.0f - 0.5f * float(I), 1e-6f);
        EXPECT_EQ(A.Rotation, 0.0f);
    }
}

TEST(VFXTrailStrip, ThreeColumnsEachTakeAThirdOfTheWidthAndOfU)
{
    FStraightTrail T;
    T.Shape.Columns = 3;
    FVFXStrip S;
    BuildTrailStrip(T.In, T.Shape, S);
    // The range of 0.6 over three columns.
    EXPECT_FLOAT_EQ(S.UStep, 0.2f);
    // Full width 4 (w x 1); each column 4 / 3, side by side.
    float Left = S.Vertices[0].Position.Y;
    for (int32 J = 0; J < 3; ++J)
    {
        SCOPED_TRACE(J);
        // The columns share one set of vertices, which each call rewrites, so a column must be
        // read before the next is written. BuildTrailStrip has to come first, as it prepares what
        // the columns are cut from.
        WriteStripColumn(T.In, J, S);
        // The second point's pair is compared with an edge first read at the head, which works
        // because the width is the same along the whole trail.
        const FVFXStripVertex& A = S.Vertices[2];
        const FVFXStripVertex& B = S.Vertices[3];
        EXPECT_NEAR(A.Position.Y, Left, 1e-4f);
        EXPECT_NEAR(std::fabs(B.Position.Y - A.Position.Y), 4.0f / 3.0f, 1e-4f);
        EXPECT_NEAR(A.U, 0.2f * float(J), 1e-6f);
        EXPECT_NEAR(B.U, 0.2f * float(J + 1), 1e-6f);
        // The right edge of this column must be the left edge of the next, so a gap or an overlap
        // fails the next pass. The loop has to go through the columns in order.
        Left = B.Position.Y;
    }
}

TEST(VFXTrailStrip, ATangentTowardsTheCameraTurnsFlatToTheViewUpWithinTheFacingAngle)
{
    // The trail points straight at the camera above it.
    FVector Points[2] = {FVector(0, 0, 0), FVector(0, 0, -10)};
    FVFXStripInput In;
    In.Points = In.OldPoints = Points;
    In.Count = 2;
    In.Size = FVector(1, 1, 1);
    In.EdgeA = FVector(0, -1, 0);
    In.EdgeB = FVector(0, 1, 0);
    FVFXStripShape Shape;
    // Half a unit off the trail's axis, which makes the angle between trail and view about 0.0005
    // radians. That is well within 0.1 but not zero, so with a limit of 0 the two directions still
    // have a cross product, along Y, to spread the ribbon on.
    Shape.ViewOrigin = FVector(0.5f, 0, 1000);
    Shape.ViewUp = FVector(1, 0, 0);
    struct FCase
    {
        float MaxAngle;
        bool bUp;
    };
    for (const FCase C : {FCase{0.1f, true}, FCase{0.0f, false}})
    {
        SCOPED_TRACE(C.MaxAngle);
        Shape.MaxFacingAngle = C.MaxAngle;
        FVFXStrip S;
        BuildTrailStrip(In, Shape, S);
        const FVector Across = S.Vertices[1].Position - S.Vertices[0].Position;
        if (C.bUp)
            ExpectNear(Across.SafeNormal(), FVector(-1, 0, 0));
        else
            EXPECT_NEAR(std::fabs(Across.SafeNormal().Y), 1.0f, 1e-3f);
    }
}

// In this mode the sections lie along the recorded edges, here Z, even though that is the
// direction of the camera. The width is the edge difference times size X: 2 x 2 = 4 at the head
// and 4 x 2 = 8 at the next point.
TEST(VFXTrailStrip, RecordedEdgesGiveEachPointItsOwnCrossSection)
{
    FStraightTrail T;
    FVector A[3] = {FVector(0, 0, -1), FVector(0, 0, -2), FVector(0, 0, 0)};
    FVector B[3] = {FVector(0, 0, 1), FVector(0, 0, 2), FVector(0, 0, 0)};
    T.In.EdgesA = A;
    T.In.EdgesB = B;
    T.Shape.SpaceMode = 1;
    FVFXStrip S;
    BuildTrailStrip(T.In, T.Shape, S);
    EXPECT_NEAR(std::fabs(S.Vertices[1].Position.Z - S.Vertices[0].Position.Z), 4.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(S.Vertices[3].Position.Z - S.Vertices[2].Position.Z), 8.0f, 1e-4f);
    // A zero edge difference collapses the section instead of dividing by it.
    ExpectNear(S.Vertices[5].Position, S.Vertices[4].Position);
}

// The same vertex is evaluated with and without motion, so that subtracting the two leaves only
// the push.
TEST(VFXTrailStrip, BlurPairFollowsScreenMotionAndBlurVectorTheSides)
{
    const FMatrix Identity;
    FSceneViewFamily Family;
    Family.TargetSizeX = 100;
    Family.TargetSizeY = 100;
    FSceneView View(&Family, 0, 0, 100, 100, FMatrix(), MakeOrthoProjection(50.0f, 50.0f, 0.0f, 1000.0f));
    // Maps the middle of the screen to 0.5, 0.5, which is why a still vertex on the view axis
    // gives that pair.
    View.ScreenPositionScaleBias = FVector4(0.5f, -0.5f, 0.5f, 0.5f);
    // A still vertex: no push, the pair is its screen coordinates.
    const FVector2D Still =
        ComputeTrailBlurPair(FVector(0, 0, 10), FVector(0, 0, 10), Identity, View, 1.0f, 0.0f);
    EXPECT_NEAR(Still.X, 0.5f, 1e-4f);
    EXPECT_NEAR(Still.Y, 0.5f, 1e-4f);
    // Moving: pushed 0.01 x length against the motion.
    const FVector2D Moving =
        ComputeTrailBlurPair(FVector(10, 0, 10), FVector(0, 0, 10), Identity, View, 2.0f, 0.0f);
    FVector2D Before, Now;
    ASSERT_TRUE(View.WorldToPixel(FVector(0, 0, 10), Before));
    ASSERT_TRUE(View.WorldToPixel(FVector(10, 0, 10), Now));
    // The push follows the direction of the motion in pixels and not its distance, so the expected
    // offset is 0.01 x 2 = 0.02 however far the vertex moved.
    const FVector2D Q = (Now - Before).SafeNormal();
    const FVector2D Base =
        ComputeTrailBlurPair(FVector(10, 0, 10), FVector(10, 0, 10), Identity, View, 2.0f, 0.0f);
    EXPECT_NEAR(Moving.X - Base.X, -0.02f * Q.X, 1e-5f);
    EXPECT_NEAR(Moving.Y - Base.Y, -0.02f * Q.Y, 1e-5f);

    // The vector: the mean side, normalised, times -0.01 x length, w = 1.
    const TArray<FVector> Sides = {FVector(0, 2, 0), FVector(0, 4, 0)};
    const FVector4 V = ComputeTrailBlurVector(Sides, 3.0f, 0.0f);
    // The mean of the sides is (0, 3, 0), normalised (0, 1, 0), and times -0.01 x 3 gives -0.03.
    // Without the normalising it would be -0.09.
    EXPECT_NEAR(V.Y, -0.03f, 1e-6f);
    EXPECT_NEAR(V.X, 0.0f, 1e-6f);
    EXPECT_EQ(V.W, 1.0f);
    // The angle is in half turns of the roll's degrees: 180 / pi gives a 180-degree roll.
    const FVector4 Turned = ComputeTrailBlurVector(Sides, 3.0f, 180.0f / PI);
    // Half a turn reverses the vector, so -0.03 becomes 0.03.
    EXPECT_NEAR(Turned.Y, 0.03f, 1e-4f);
}

// ---- The kinds end to end ----

// The engine asks the manager for sub-UV render data, as in the game.
class VFXTrailKindTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        Manager = std::make_unique<CVFXManager>(false);
        SetVFXHook(Manager.get());
        // Saved before the entry below is replaced; taken afterwards, the copy would hold the
        // test's own hook and TearDown would put that back.
        SavedHooks = GetParticleSystemHooks();
        // The lambda captures nothing and looks the manager up at each call, so it follows
        // whatever hook is set at that moment.
        GetParticleSystemHooks().CreateSubUVEmitterDynamicData =
            [](FParticleEmitterInstance* I, int32 A, int32 S, bool B, const FMaterialRenderProxy* M)
        { return GetVFXHookOrDefaults().CreateSubUVEmitterDynamicData(I, A, S, B, M); };
    }
    // Undoes SetUp in reverse. The engine's hooks go back and the manager is unhooked before it is
    // destroyed, so that no hook is left pointing at it.
    void TearDown() override
    {
        GetParticleSystemHooks() = SavedHooks;
        SetVFXHook(nullptr);
        Manager.reset();
        FVFXTest::TearDown();
    }
    std::unique_ptr<CVFXManager> Manager;
    FParticleSystemHooks SavedHooks;
};

TEST_F(VFXTrailKindTest, PointCountEditsKeepTheLimits)
{
    auto* Trail = Make<UVFXParticleModuleTypeDataTrail>();
    Trail->m_iNumPolygon = 2;
    Trail->m_iNumColumn = 0;
    Trail->m_iNumSubdivision = 1;
    FProperty* Other = Trail->GetClass()->FindProperty(FString(TEXT("m_iNumColumn")));
    FProperty* Points = Trail->GetClass()->FindProperty(FString(TEXT("m_iNumPolygon")));
    ASSERT_NE(Points, nullptr);
    // An edit of the column count must leave the point count alone, even though 2 is below the
    // limit.
    Trail->PostEditChange(Other);
    EXPECT_EQ(Trail->m_iNumPolygon, 2);
    Trail->PostEditChange(Points);
    // With subdivision the spline needs four control points, so editing the count itself raises 2
    // to 4.
    EXPECT_EQ(Trail->m_iNumPolygon, 4);
    EXPECT_EQ(Trail->m_iNumColumn, 1);

    // Loaded content with a zero count records at least the limits too.
    Trail->m_iNumPolygon = 0;
    Trail->m_iNumSubdivision = 2;
    // Settings apply the limits themselves, since loading does not pass through an edit: a count
    // of 0 gives 4 with subdivision and 1 without.
    EXPECT_EQ(Trail->GetSettings().ControlCount, 4);
    Trail->m_iNumSubdivision = 0;
    EXPECT_EQ(Trail->GetSettings().ControlCount, 1);

    auto* Trail2 = Make<UVFXParticleModuleTypeDataTrail2>();
    Trail2->m_iNumPolygon = -3;
    Trail2->PostEditChange(Trail2->GetClass()->FindProperty(FString(TEXT("m_iNumPolygon"))));
    EXPECT_EQ(Trail2->m_iNumPolygon, 1);
}

TEST_F(VFXTrailKindTest, EachTypeDataPlaysItsInstanceAndRenderData)
{
    struct FCase
    {
        UClass* TypeClass;
        const FParticleEmitterInstanceType* Instance;
        bool bFlagOnTypeData;
        // Kept apart from the flag on the type data because the two differ for Trail2, which has
        // no such flag to set.
        bool bDrawFlag; // the render data's transform flag
        bool bBlur;
    };
    const FCase Cases[] = {
        {UVFXParticleModuleTypeDataTrail::StaticClass(), &FVFXParticleTrailEmitterInstance::StaticType, false,
         false, false},
        {UVFXParticleModuleTypeDataTrail::StaticClass(), &FVFXParticleTrailEmitterInstance::StaticType, true,
         true, false},
        {UVFXParticleModuleTypeDataTrail3::StaticClass(), &FVFXParticleTrail3EmitterInstance::StaticType,
         false, false, false},
        {UVFXParticleModuleTypeDataTrailBlur::StaticClass(),
         &FVFXParticleTrailBlurEmitterInstance::StaticType, false, false, true},
        // Trail2 has no flag and draws as if it were set.
        {UVFXParticleModuleTypeDataTrail2::StaticClass(), &FVFXParticleTrail2EmitterInstance::StaticType,
         false, true, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Instance->Name).ToUtf8());
        FEffect E = MakeEffect(30.0f);
        auto* TypeData = Cast<UParticleModuleTypeDataBase>(StaticConstructObject(C.TypeClass, E.Emitter));
        ASSERT_NE(TypeData, nullptr);
        if (auto* Trail = Cast<UVFXParticleModuleTypeDataTrail>(TypeData))
        {
            Trail->m_bUseParticleTransform = C.bFlagOnTypeData;
            Trail->m_iNumPolygon = 4;
        }
        if (auto* Trail2 = Cast<UVFXParticleModuleTypeDataTrail2>(TypeData))
            Trail2->m_iNumPolygon = 4;
        // Must be set before Play, which creates the instance from the type data it finds on the
        // level.
        E.Level->TypeDataModule = TypeData;
        auto* Component = Play(E);
        ASSERT_FALSE(Component->EmitterInstances.empty());
        FParticleEmitterInstance* Instance = Component->EmitterInstances[0];
        // Fatal, because the static_cast below is only valid for an instance of this type.
        ASSERT_TRUE(Instance->IsA(C.Instance));
        auto* Trail = static_cast<FVFXParticleTrailEmitterInstance*>(Instance);
        // Two vertices for each of the four points.
        EXPECT_EQ(Trail->TrailVertexCount, 8);
        // The history's payload is the last thing in the bytes the instance asks for in each
        // particle, so its offset is the end of those bytes less its own size.
        EXPECT_EQ(Trail->GetTrailBlockOffset(),
                  Trail->PayloadOffset + int32(Trail->RequiredBytes()) - int32(sizeof(FVFXTrailPayload)));
        for (int32 F = 0; F < 4; ++F)
            Instance->Tick(1.0f / 30.0f, false);
        ASSERT_GT(Instance->ActiveParticles, 0);

        std::unique_ptr<FDynamicEmitterDataBase> Data(Instance->GetDynamicData(false));
        ASSERT_NE(Data, nullptr);
        ASSERT_EQ(Data->EmitterType, VFXDET_Trail);
        auto* Render = static_cast<FDynamicVFXTrailEmitterData*>(Data.get());
        EXPECT_EQ(Render->bUseParticleTransform, C.bDrawFlag);
        EXPECT_EQ(dynamic_cast<FDynamicVFXTrailBlurEmitterData*>(Render) != nullptr, C.bBlur);
        EXPECT_EQ(dynamic_cast<FDynamicVFXTrail2EmitterData*>(Render) != nullptr,
                  C.Instance == &FVFXParticleTrail2EmitterInstance::StaticType);
        // The copies point into the render data's own blocks, never the live ones.
        ASSERT_EQ(Render->ParticleValues.size(), size_t(Render->Source.ActiveParticleCount));
        for (int32 I = 0; I < Render->Source.ActiveParticleCount; ++I)
        {
            const FVFXTrailPayload Copy =
                LoadTrailPayload(Render->GetMutableParticle(I), Trail->TrailPayloadOffset);
            // Together with the next check this places the pointer inside the render data's own
            // array. A pointer to the live block would be left dangling once the particle died.
            EXPECT_GE(Copy.Points, Render->TrailPoints.data());
            EXPECT_LT(Copy.Points, Render->TrailPoints.data() + Render->TrailPoints.size());
            // Drawing needs only the finished points, so the copy carries no control points.
            EXPECT_EQ(Copy.ControlPoints, nullptr);
            const FVFXTrailPayload Live =
                LoadTrailPayload(*Instance->GetParticle(I), Trail->TrailPayloadOffset);
            // The same position read from two separate blocks: the copy has its own memory but the
            // live values.
            ExpectNear(Copy.Points[0], Live.Points[0]);
        }
        // Every particle goes; the blocks are freed (the leak check sees the rest).
        Instance->KillParticlesForced();
        EXPECT_EQ(Instance->ActiveParticles, 0);
    }
}

// The curves are evaluated when the render data is made, so an edit made after that must not show
// in what is drawn.
TEST_F(VFXTrailKindTest, CurveValuesAreTakenOnTheGameThreadAtEachParticlesTime)
{
    FEffect E = MakeEffect(30.0f);
    auto* TypeData = Make<UVFXParticleModuleTypeDataTrail>(E.Emitter);
    TypeData->m_iNumPolygon = 3;
    SetVector(TypeData->m_distHeadColor, TypeData, FVector(1, 0.5f, 0.25f));
    SetFloat(TypeData->m_distHeadAlpha, TypeData, 0.75f);
    SetVector(TypeData->m_distEdgeOffsetB, TypeData, FVector(0, 3, 0));
    E.Level->TypeDataModule = TypeData;
    FParticleEmitterInstance* Instance = Play(E)->EmitterInstances.at(0);
    for (int32 F = 0; F < 3; ++F)
        Instance->Tick(1.0f / 30.0f, false);
    std::unique_ptr<FDynamicEmitterDataBase> Data(Instance->GetDynamicData(false));
    ASSERT_NE(Data, nullptr);
    auto* Render = static_cast<FDynamicVFXTrailEmitterData*>(Data.get());
    ASSERT_FALSE(Render->ParticleValues.empty());
    // Edits after the copy do not reach the frame's values.
    SetFloat(TypeData->m_distHeadAlpha, TypeData, 0.0f);
    const FVFXTrailParticleValues& V = Render->ParticleValues[0];
    EXPECT_FLOAT_EQ(V.Head.G, 0.5f);
    // Still the value from before the edit; reading the curve at drawing time would give 0.
    EXPECT_FLOAT_EQ(V.Head.A, 0.75f);
    ExpectNear(V.EdgeB, FVector(0, 3, 0));
    // The instance goes with its particles alive: their histories go too
    // (the leak check sees any left).
}

namespace
{
// Stands in for the renderer and notes what each mesh draw was given, without drawing anything.
class FStripPDI : public FPrimitiveDrawInterface
{
public:
    struct FDraw
    {
        uint32 Vertices, Primitives;
        EPrimitiveType Type;
        float FirstU;
        bool bReverseCulling;
    };
    FStripPDI() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement& Mesh) override
    {
        const auto* V = static_cast<const FVFXStripVertex*>(Mesh.DynamicVertexData);
        // Takes the numbers and not the vertex pointer, because the columns of a ribbon are
        // written into the same vertices one after another. A U of -1 marks a draw that came
        // without vertices.
        Draws.push_back({Mesh.NumDynamicVertices, Mesh.NumPrimitives, Mesh.Type, V ? V[0].U : -1.0f,
                         Mesh.bReverseCulling});
    }
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    std::vector<FDraw> Draws;
};

} // namespace

TEST_F(VFXTrailKindTest, EachRibbonDrawsOneStripPerColumnAndSkipsHiddenParticles)
{
    FEffect E = MakeEffect(30.0f);
    auto* TypeData = Make<UVFXParticleModuleTypeDataTrail>(E.Emitter);
    TypeData->m_iNumPolygon = 4;
    TypeData->m_iNumColumn = 3;
    // Edge A keeps its default; moving B gives the ribbon a width to divide into columns.
    SetVector(TypeData->m_distEdgeOffsetB, TypeData, FVector(0, 1, 0));
    E.Level->TypeDataModule = TypeData;
    FParticleEmitterInstance* Instance = Play(E)->EmitterInstances.at(0);
    for (int32 F = 0; F < 6; ++F)
        Instance->Tick(1.0f / 30.0f, false);
    // One particle is hidden below, so at least two are needed for anything to be left to draw.
    ASSERT_GE(Instance->ActiveParticles, 2);
    std::unique_ptr<FDynamicEmitterDataBase> Data(Instance->GetDynamicData(false));
    ASSERT_NE(Data, nullptr);
    auto* Render = static_cast<FDynamicVFXTrailEmitterData*>(Data.get());
    FPassMaterial Material;
    Render->Source.MaterialProxy = &Material;
    // Without extra passes each column is drawn once, which the expected count relies on.
    Render->MaterialPasses.clear();
    Render->Flags |= VFXRF_Visible;
    const auto* Trail = static_cast<FVFXParticleTrailEmitterInstance*>(Instance);
    // The first particle is hidden from drawing.
    Render->GetMutableParticle(0).Flags |= VFXPF_TransformSkipped;
    // Gathered in particle order from index 1, as the hidden particle must add no draws. The
    // counts are capped at the ribbon's four points.
    TArray<int32> Valid;
    for (int32 I = 1; I < Render->Source.ActiveParticleCount; ++I)
        Valid.push_back(
            Min(LoadTrailPayload(Render->GetMutableParticle(I), Trail->TrailPayloadOffset).ValidCount, 4));

    FSceneViewFamily Family;
    Family.TargetSizeX = Family.TargetSizeY = 64;
    Family.Views.emplace_back(&Family, 0.0f, 0.0f, 64.0f, 64.0f, FMatrix(),
                              MakePerspectiveProjection(PI / 4.0f, 1.0f, 1.0f));
    FStripPDI PDI;
    Render->Render(nullptr, &PDI, &Family.Views[0], 0);

    // A history of one point has no triangles and is skipped; any longer one gives three draws.
    // Valid counts of 4, 3 and 1 would expect 6.
    size_t Expected = 0;
    for (int32 C : Valid)
        Expected += C > 1 ? 3 : 0;
    // Fatal, since the loop below indexes the draws by this count.
    ASSERT_EQ(PDI.Draws.size(), Expected);
    size_t D = 0;
    // D runs on across particles, so this also checks the order: all columns of one ribbon before
    // the next ribbon. A ribbon of four points has 8 vertices and 6 triangles in each column, and
    // the columns start at U = 0, 1/3 and 2/3.
    for (int32 C : Valid)
        for (int32 J = 0; C > 1 && J < 3; ++J, ++D)
        {
            EXPECT_EQ(PDI.Draws[D].Type, PT_TriangleStrip);
            EXPECT_EQ(PDI.Draws[D].Vertices, uint32(2 * C));
            EXPECT_EQ(PDI.Draws[D].Primitives, uint32(2 * C - 2));
            EXPECT_NEAR(PDI.Draws[D].FirstU, float(J) / 3.0f, 1e-5f);
        }
    Instance->KillParticlesForced();
}

TEST_F(VFXTrailKindTest, TrailContentPlaysEachKindAndRecords)
{
    struct FCase
    {
        // A file with several emitters has one row for each of them, as the blur file does for its
        // two modes.
        const char* File;
        size_t Emitter;
        const FParticleEmitterInstanceType* Instance;
        int32 Points; // N
        bool bEdges;
        int32 BlurMode; // -1: not the blur kind
    };
    const FCase Cases[] = {
        {"VFX_TrailTime.t3d", 0, &FVFXParticleTrailEmitterInstance::StaticType, 8, false, -1},
        {"VFX_TrailDistance.t3d", 0, &FVFXParticleTrailEmitterInstance::StaticType, 16, true, -1},
        {"VFX_Trail2.t3d", 0, &FVFXParticleTrail2EmitterInstance::StaticType, 10, false, -1},
        {"VFX_Trail3.t3d", 0, &FVFXParticleTrail3EmitterInstance::StaticType, 6, false, -1},
        {"VFX_TrailBlur.t3d", 0, &FVFXParticleTrailBlurEmitterInstance::StaticType, 6, false, 1},
        {"VFX_TrailBlur.t3d", 1, &FVFXParticleTrailBlurEmitterInstance::StaticType, 6, false, 0},
    };
    std::map<std::string, UVFXParticleSystem*> Systems; // each file is read once
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string(C.File) + " " + std::to_string(C.Emitter));
        // A reference to the map's slot, which is null the first time a file is named; filling it
        // in lets later rows find the loaded system.
        UVFXParticleSystem*& System = Systems[C.File];
        if (!System)
            System = Keep(Cast<UVFXParticleSystem>(ImportEffect(ReadEffect(C.File))));
        ASSERT_NE(System, nullptr);
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(System);
        Component->ActivateSystem();
        // Twenty frames, about 0.67 s, give the first particle time to record more than its head.
        for (int32 F = 0; F < 20; ++F)
            Component->Tick(1.0f / 30.0f);
        ASSERT_GT(Component->EmitterInstances.size(), C.Emitter);
        FParticleEmitterInstance* Instance = Component->EmitterInstances[C.Emitter];
        ASSERT_TRUE(Instance->IsA(C.Instance));
        auto* Trail = static_cast<FVFXParticleTrailEmitterInstance*>(Instance);
        // Two vertices for each point, so this checks the point count that the settings in the
        // file lead to.
        EXPECT_EQ(Trail->TrailVertexCount, 2 * C.Points);
        EXPECT_EQ(Trail->RecordsEdges(), C.bEdges);
        ASSERT_GT(Instance->ActiveParticles, 0);
        const FVFXTrailPayload Live = LoadTrailPayload(*Instance->GetParticle(0), Trail->TrailPayloadOffset);
        ASSERT_NE(Live.Points, nullptr);
        EXPECT_GT(Live.ValidCount, 1);
        // Edge blocks exist exactly when the instance says it records edges.
        EXPECT_EQ(Live.EdgesA != nullptr, C.bEdges);
        std::unique_ptr<FDynamicEmitterDataBase> Data(Instance->GetDynamicData(false));
        ASSERT_NE(Data, nullptr);
        ASSERT_EQ(Data->EmitterType, VFXDET_Trail);
        auto* Blur = dynamic_cast<FDynamicVFXTrailBlurEmitterData*>(Data.get());
        // The cast gives null for the other kinds, which turns into the -1 in their rows, so one
        // check covers both the kind of render data and its mode.
        EXPECT_EQ(Blur ? Blur->BlurMode : -1, C.BlurMode);
    }
}
