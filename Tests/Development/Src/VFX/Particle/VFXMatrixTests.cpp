/*
 * Checks the functions that build rotation, composed, camera-facing and screen matrices, and the
 * UVFXMatrix node that draws its values from distributions. Order tests push a probe point through
 * single matrices one after another with Through and expect the combined matrix to give the same
 * point, so they don't depend on how the product is formed. The node tests use a fixture that
 * fills translation, rotation and scale with constants, and then cover caching, forced draws,
 * velocity and saved play state.
 */
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "VFXTestKit.h"

#include "Platform/Render/SceneView.h"

namespace
{
// Angles (degrees) of one axis each, distinct so that every order differs.
const FVector Angles(30.0f, 45.0f, 90.0f);
// Rotators count 65536 units to a turn, so one degree is about 182.04445 units: 30 degrees gives
// 5461.33, cut to 5461. FRotator takes pitch, yaw, roll, so X goes in the third place, Y in the
// first and Z in the second.
const FMatrix Rx = FRotationMatrix(FRotator(0, 0, appTrunc(30.0f * 182.04445f)));
const FMatrix Ry = FRotationMatrix(FRotator(appTrunc(45.0f * 182.04445f), 0, 0));
const FMatrix Rz = FRotationMatrix(FRotator(0, appTrunc(90.0f * 182.04445f), 0));

// V through A, then B, then C.
FVector Through(const FVector& V, const FMatrix& A, const FMatrix& B, const FMatrix& C)
{
    // The innermost call runs first, so A acts before B and B before C. TransformFVector treats V
    // as a point, so translations count.
    return FVector(C.TransformFVector(FVector(B.TransformFVector(FVector(A.TransformFVector(V))))));
}

class VFXMatrixTest : public FVFXTest
{
protected:
    // Velocity is left without a distribution, which the velocity test relies on for its first
    // step.
    UVFXMatrix* MakeNode(const FVector& T, const FVector& R, const FVector& S)
    {
        UVFXMatrix* Node = Make<UVFXMatrix>();
        Node->Translation.Distribution = MakeConstant(T);
        Node->Rotation.Distribution = MakeConstant(R);
        Node->Scale.Distribution = MakeConstant(S);
        return Node;
    }
    UDistributionVectorConstant* MakeConstant(const FVector& V)
    {
        auto* D = Make<UDistributionVectorConstant>();
        D->Constant = V;
        return D;
    }
};
} // namespace

TEST(VFXMatrixBuilders, RotationOrdersApplyTheAxesInTurn)
{
    const FVector Probe(1.0f, 2.0f, 3.0f);
    struct FCase
    {
        int32 Order;
        const FMatrix* First;
        const FMatrix* Second;
        const FMatrix* Third;
    };
    // Each row gives the axes in the order they act: order 1 turns about X, then Z, then Y. Order
    // 0 has no row and is compared with the engine's own rotation below.
    const FCase Cases[] = {
        {1, &Rx, &Rz, &Ry}, {2, &Ry, &Rx, &Rz}, {3, &Ry, &Rz, &Rx}, {4, &Rz, &Rx, &Ry}, {5, &Rz, &Ry, &Rx}};
    for (const FCase& C : Cases)
    {
        FMatrix Out;
        MakeRotationMatrix(Out, Angles, C.Order);
        const FVector Expected = Through(Probe, *C.First, *C.Second, *C.Third);
        EXPECT_TRUE(FVector(Out.TransformFVector(Probe)).Equals(Expected, 1e-4f)) << "order " << C.Order;
    }
    FMatrix Engine;
    MakeRotationMatrix(Engine, Angles, 0);
    // The angles 30, 45 and 90 in rotator units: pitch 8192, yaw 16384, roll 5461.
    EXPECT_TRUE(Engine.Equals(FRotationMatrix(FRotator(8192, 16384, 5461)), 1e-6f));
}

TEST(VFXMatrixBuilders, OrdersDifferFromEachOtherAndOrderFiveYawMatchesTheEngine)
{
    FMatrix Products[6];
    for (int32 Order = 0; Order < 6; ++Order)
        MakeRotationMatrix(Products[Order], Angles, Order);
    // Compares the ten pairs among orders 1 to 5; order 0 is built but takes no part.
    for (int32 A = 1; A < 6; ++A)
        for (int32 B = A + 1; B < 6; ++B)
            EXPECT_FALSE(Products[A].Equals(Products[B], 1e-3f)) << A << " and " << B;

    FMatrix Yaw;
    MakeRotationMatrix(Yaw, FVector(0, 0, 90), 5);
    EXPECT_TRUE(Yaw.Equals(FRotationMatrix(FRotator(0, 16384, 0)), 1e-6f));
}

TEST(VFXMatrixBuilders, CompositionOrdersApplyTranslationRotationAndScaleInTurn)
{
    const FMatrix T = FTranslationMatrix(FVector(10, 20, 30));
    const FMatrix R = FRotationMatrix(FRotator(0, 16384, 0));
    // The scale differs per axis because a uniform one would commute with the rotation, and orders
    // that differ only in those two could not be told apart.
    const FMatrix S = FScaleMatrix(FVector(2, 3, 4));
    const FVector Probe(1.0f, 1.0f, 1.0f);
    struct FCase
    {
        int32 Order;
        const FMatrix* First;
        const FMatrix* Second;
        const FMatrix* Third;
    };
    // For order 0 the probe (1,1,1) is scaled to (2,3,4), turned to (-3,2,4) and moved to
    // (7,22,34); order 5 ends at (-42,33,124) instead.
    const FCase Cases[] = {{0, &S, &R, &T}, {1, &S, &T, &R}, {2, &R, &T, &S},
                           {3, &R, &S, &T}, {4, &T, &S, &R}, {5, &T, &R, &S}};
    for (const FCase& C : Cases)
    {
        FMatrix Out;
        ComposeTransform(Out, T, R, S, C.Order);
        const FVector Expected = Through(Probe, *C.First, *C.Second, *C.Third);
        EXPECT_TRUE(FVector(Out.TransformFVector(Probe)).Equals(Expected, 1e-3f)) << "order " << C.Order;
    }
}

TEST(VFXMatrixBuilders, UnknownOrdersLeaveTheOutputAlone)
{
    // Both builders know orders 0 to 5. The marker is not the identity, so a function that reset
    // its output before rejecting the order would be caught.
    const FMatrix Marker = FTranslationMatrix(FVector(7, 7, 7));
    FMatrix Out = Marker;
    MakeRotationMatrix(Out, Angles, 6);
    EXPECT_EQ(Out, Marker);
    ComposeTransform(Out, FMatrix::Identity, FMatrix::Identity, FMatrix::Identity, 9);
    EXPECT_EQ(Out, Marker);
}

TEST(VFXMatrixBuilders, BuildTransformUsesBothOrders)
{
    const FVector Probe(1.0f, 0.0f, 0.0f);
    FMatrix Out;
    // Rotation order 5 yaw 90, transform order 4 (T S R): translate, scale, then turn.
    BuildTransform(Out, FVector(1, 0, 0), FVector(0, 0, 90), FVector(2, 2, 2), 5, 4);
    // The probe goes from (1,0,0) to (2,0,0) by translation, to (4,0,0) by scale, and the quarter
    // turn puts it on Y.
    EXPECT_TRUE(FVector(Out.TransformFVector(Probe)).Equals(FVector(0, 4, 0), 1e-4f));
    // Order 0: scale, rotate, then translate.
    BuildTransform(Out, FVector(1, 0, 0), FVector(0, 0, 90), FVector(2, 2, 2), 5, 0);
    // Now scale gives (2,0,0), the turn (0,2,0), and the translation comes last and unscaled:
    // (1,2,0).
    EXPECT_TRUE(FVector(Out.TransformFVector(Probe)).Equals(FVector(1, 2, 0), 1e-4f));
}

TEST_F(VFXMatrixTest, AnUntransformedNodeIsTheIdentityInEveryMode)
{
    UVFXMatrix* Node = MakeNode(FVector(), FVector(), FVector(1, 1, 1));
    FSceneViewFamily Family;
    const FSceneView View(&Family, 0, 0, 1280, 720, FMatrix::Identity, FMatrix::Identity);
    for (int32 Mode : {0, 1, 2})
    {
        // Starts away from the identity, so the node has to write its result and cannot pass by
        // leaving Out alone.
        FMatrix Out = FTranslationMatrix(FVector(5, 5, 5));
        Node->GetNodeMatrix(Out, &View, Mode);
        EXPECT_EQ(Out, FMatrix::Identity) << "mode " << Mode;
    }
    UVFXMatrix* Moved = MakeNode(FVector(1, 2, 3), FVector(), FVector(1, 1, 1));
    FMatrix Out = FMatrix::Identity;
    Moved->GetNodeMatrix(Out, &View, 1);
    EXPECT_EQ(Out.GetOrigin(), FVector(1, 2, 3));
    const FMatrix Marker = FTranslationMatrix(FVector(9, 9, 9));
    Out = Marker;
    // Mode 2 leaves the output untouched for a node that has a translation, although it wrote the
    // identity for the untransformed one.
    Moved->GetNodeMatrix(Out, &View, 2);
    EXPECT_EQ(Out, Marker);
}

TEST_F(VFXMatrixTest, CachedValuesAndSingleEvaluationCurves)
{
    UVFXMatrix* Node = MakeNode(FVector(1, 2, 3), FVector(), FVector(1, 1, 1));
    EXPECT_EQ(Node->GetTranslationAt(0.5f, false), FVector(1, 2, 3));
    Node->MatrixFlags = VFXMATRIX_UseCached;
    Node->CachedTranslation = FVector(9, 9, 9);
    // With the flag set the cached value wins even when the call asks for a forced evaluation.
    EXPECT_EQ(Node->GetTranslationAt(0.5f, true), FVector(9, 9, 9));
    Node->MatrixFlags = 0;

    // A baked random range is drawn only when forced.
    auto* Range = Make<UDistributionVectorUniform>();
    Range->Min = FVector(0, 0, 0);
    Range->Max = FVector(10, 10, 10);
    Node->Rotation.Distribution = Range;
    // Initialize must follow the change of distribution, since the next check expects the property
    // to be recognised as a single-evaluation range.
    Node->Rotation.Initialize();
    ASSERT_TRUE(IsSingleEvaluation(Node->Rotation));
    // Lies outside the range of 0 to 10, so a drawn value can never be mistaken for it.
    Node->CachedRotation = FVector(-1, -1, -1);
    EXPECT_EQ(Node->GetRotationAt(0.0f, false), FVector(-1, -1, -1));
    const FVector Drawn = Node->GetRotationAt(0.0f, true);
    EXPECT_NE(Drawn, FVector(-1, -1, -1));
    // A forced draw is stored, and unforced reads return that same value until the next forced
    // one.
    EXPECT_EQ(Node->GetRotationAt(0.0f, false), Drawn);
}

TEST_F(VFXMatrixTest, VelocityIntegratesAtThirtyFramesASecond)
{
    UVFXMatrix* Node = MakeNode(FVector(), FVector(), FVector(1, 1, 1));
    FVector Velocity;
    Node->IntegrateVelocity(0.0f, 1.0f / 30.0f, Velocity, false); // no velocity curve: nothing
    EXPECT_EQ(Node->AccumulatedOffset, FVector());
    Node->Velocity.Distribution = MakeConstant(FVector(1, 0, 0));
    Node->IntegrateVelocity(0.0f, 1.0f / 30.0f, Velocity, false);
    // The offset grows by velocity × time × 30: 1 × 1/30 × 30 = 1.
    EXPECT_NEAR(Node->AccumulatedOffset.X, 1.0f, 1e-6f);

    // A random range velocity keeps what the caller holds unless forced.
    auto* Range = Make<UDistributionVectorUniform>();
    // Equal limits make the random draw predictable.
    Range->Min = Range->Max = FVector(0, 3, 0);
    Node->Velocity.Distribution = Range;
    Node->Velocity.Initialize();
    FVector Held(2, 0, 0);
    Node->AccumulatedOffset = FVector();
    Node->IntegrateVelocity(0.0f, 1.0f, Held, false);
    // Unforced, the step uses the caller's (2,0,0) and not the range: 2 × 1 × 30 = 60.
    EXPECT_TRUE(Node->AccumulatedOffset.Equals(FVector(60, 0, 0)));
    Node->IntegrateVelocity(0.0f, 1.0f, Held, true);
    EXPECT_TRUE(Held.Equals(FVector(0, 3, 0)));
    // Forced, the draw replaces Held with (0,3,0), and 3 × 30 = 90 is added on Y to the 60 already
    // gathered on X.
    EXPECT_TRUE(Node->AccumulatedOffset.Equals(FVector(60, 90, 0)));
}

TEST_F(VFXMatrixTest, PlayStateRoundTrips)
{
    UVFXMatrix* Node = Make<UVFXMatrix>();
    // The vectors all differ, so a mix-up between the checked fields would show.
    const FVFXMatrixPlayState State{FVector(1, 2, 3), FVector(4, 5, 6), FVector(7, 8, 9), FVector(1, 1, 1),
                                    2.5f};
    Node->SetPlayState(State);
    const FVFXMatrixPlayState Back = Node->GetPlayState();
    EXPECT_EQ(Back.CachedRotation, State.CachedRotation);
    EXPECT_EQ(Back.AccumulatedOffset, State.AccumulatedOffset);
    EXPECT_EQ(Back.DefaultTime, 2.5f);
    EXPECT_EQ(Node->DefaultTime, 2.5f);
}

TEST(VFXMatrixBuilders, FacingAndScreenMatrices)
{
    FSceneViewFamily Family;
    // The camera sits at the origin and looks along +X with Z up, so forward distances can be read
    // straight from X.
    const FMatrix ViewMatrix = MakeLookAtViewMatrix(FVector(0, 0, 0), FVector(1, 0, 0), FVector(0, 0, 1));
    const FSceneView View(&Family, 0, 0, 1280, 720, ViewMatrix,
                          MakePerspectiveProjection(PI / 4.0f, 1280.0f / 720.0f, 1.0f));
    FMatrix Facing;
    MakeCameraFacingMatrix(Facing, View, FVector(100, 0, 0), FVector(), FVector(1, 1, 1), false);
    EXPECT_TRUE(Facing.GetAxis(0).Equals(FVector(1, 0, 0))); // X points away from the camera
    EXPECT_EQ(Facing.GetOrigin(), FVector(100, 0, 0));
    FMatrix Upright;
    MakeUprightFacingMatrix(Upright, View, FVector(100, 0, 50), FVector(), FVector(1, 1, 1), true);
    // The target lies 50 above the camera, yet the facing axis must stay level. With the last
    // argument true the origin is zero, while the call above passes false and keeps its position.
    EXPECT_NEAR(Upright.GetAxis(0).Z, 0.0f, 1e-6f);
    EXPECT_EQ(Upright.GetOrigin(), FVector());

    FMatrix Anchored;
    MakeScreenAnchoredMatrix(Anchored, View, 0.0f, 0.0f, 0.0f);
    // Screen position (0,0) is straight ahead, so it is measured from the centre of the view.
    // Depth 0 lands 200 units in front, and the depth of 100 below gives 300.
    EXPECT_TRUE(Anchored.GetOrigin().Equals(FVector(200, 0, 0), 1e-3f));
    EXPECT_TRUE(Anchored.GetAxis(0).Equals(FVector(1, 0, 0), 1e-5f));
    FMatrix Aligned;
    MakeScreenAlignedMatrix(Aligned, View, 640.0f, 0.0f, 100.0f);
    EXPECT_GT(Aligned.GetAxis(0).Y, 0.0f); // the ray leans right of forward
    EXPECT_NEAR(Aligned.GetOrigin().X, 300.0f, 1e-3f);
}
