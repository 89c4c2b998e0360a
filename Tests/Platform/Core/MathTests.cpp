#include "Platform/Core/Archive.h"
#include "Platform/Core/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectVector(const FVector& Got, const FVector& Want, float Tol = 1e-4f)
{
    EXPECT_NEAR(Got.X, Want.X, Tol);
    EXPECT_NEAR(Got.Y, Want.Y, Tol);
    EXPECT_NEAR(Got.Z, Want.Z, Tol);
}

TEST(MathScalar, RoundingAndConversions)
{
    const struct
    {
        float F;
        int32 Trunc, Floor, Ceil, Round;
    } Cases[] = {
        {1.5f, 1, 1, 2, 2},
        {-1.5f, -1, -2, -1, -1},
        {2.49f, 2, 2, 3, 2},
        {-0.2f, 0, -1, 0, 0},
        {0.0f, 0, 0, 0, 0},
        {1e10f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {-3e9f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
    };
    for (const auto& C : Cases)
    {
        EXPECT_EQ(appTrunc(C.F), C.Trunc) << C.F;
        EXPECT_EQ(appFloor(C.F), C.Floor) << C.F;
        EXPECT_EQ(appCeil(C.F), C.Ceil) << C.F;
        EXPECT_EQ(appRound(C.F), C.Round) << C.F;
    }
    EXPECT_EQ(appTrunc(std::nanf("")), INT32_MIN);
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Square(-3), 9);
    EXPECT_EQ(Abs(-2.5f), 2.5f);
}

TEST(MathSineTable, QuarterTurnsAndStepping)
{
    const struct
    {
        int32 Units;
        float Sin, Cos;
    } Cases[] = {
        {0, 0, 1},
        {16384, 1, 0},
        {32768, 0, -1},
        {49152, -1, 0},
        {65536, 0, 1},
        {-16384, -1, 0},
        {8192, 0.70710678f, 0.70710678f},
    };
    for (const auto& C : Cases)
    {
        EXPECT_NEAR(GMath.SinTab(C.Units), C.Sin, 1e-6f) << C.Units;
        EXPECT_NEAR(GMath.CosTab(C.Units), C.Cos, 1e-6f) << C.Units;
    }
    // The two low bits of the angle are dropped.
    EXPECT_EQ(GMath.SinTab(1000), GMath.SinTab(1003));
    EXPECT_NE(GMath.SinTab(1000), GMath.SinTab(1004));
    EXPECT_FLOAT_EQ(GMath.SinTab(4), float(std::sin(2.0 * 3.14159265358979 / 16384)));
}

TEST(MathVector, Products)
{
    const FVector A(1, 2, 3), B(4, 5, 6);
    EXPECT_EQ(A | B, 32.0f);
    EXPECT_EQ(A ^ B, FVector(-3, 6, -3));
    EXPECT_EQ(FVector(1, 0, 0) ^ FVector(0, 1, 0), FVector(0, 0, 1));
    EXPECT_EQ(A + B, FVector(5, 7, 9));
    EXPECT_EQ(B - A, FVector(3, 3, 3));
    EXPECT_EQ(A * 2.0f, FVector(2, 4, 6));
    EXPECT_EQ(FVector(3, 4, 0).Size(), 5.0f);
    EXPECT_EQ(FVector(3, 4, 12).SizeSquared(), 169.0f);
    ExpectVector(FVector(0, 3, 4).SafeNormal(), FVector(0, 0.6f, 0.8f));
    EXPECT_EQ(FVector(1e-5f, 0, 0).SafeNormal(), FVector());
    EXPECT_EQ(FVector2D(3, 4).SafeNormal(), FVector2D(0.6f, 0.8f));
}

TEST(MathRotator, DirectionsAndNormalisation)
{
    const struct
    {
        FRotator R;
        FVector Dir;
    } Cases[] = {
        {FRotator(0, 0, 0), FVector(1, 0, 0)},
        {FRotator(0, 16384, 0), FVector(0, 1, 0)},
        {FRotator(0, 32768, 0), FVector(-1, 0, 0)},
        {FRotator(0, -16384, 0), FVector(0, -1, 0)},
        {FRotator(16384, 0, 0), FVector(0, 0, 1)},
        {FRotator(0, 8192, 9999), FVector(0.70710678f, 0.70710678f, 0)},
    };
    for (const auto& C : Cases)
        ExpectVector(C.R.Vector(), C.Dir);

    EXPECT_EQ(FRotator(65536 + 5, 40000, -40000).Normalize(), FRotator(5, 40000 - 65536, 65536 - 40000));
    EXPECT_EQ(FRotator(32768, 32767, -32768).Normalize(), FRotator(-32768, 32767, -32768));
    EXPECT_EQ(FRotator(-1, 65536, 70000).Clamp(), FRotator(65535, 0, 70000 - 65536));
    EXPECT_EQ(FRotator(INT32_MAX, 0, 0) + FRotator(1, 0, 0), FRotator(INT32_MIN, 0, 0)); // wraps
    EXPECT_TRUE(FRotator(65536, -65536, 0).IsZero());
    EXPECT_EQ(FVector(0, 10, 0).Rotation(), FRotator(0, 16384, 0));
    EXPECT_EQ(FVector(1, 0, 1).Rotation(), FRotator(8192, 0, 0));
}

TEST(MathMatrix, RowVectorConventionAndInverse)
{
    const FMatrix Yaw = FRotationMatrix(FRotator(0, 16384, 0));
    ExpectVector(Yaw.TransformFVector(FVector(1, 0, 0)), FVector(0, 1, 0));
    ExpectVector(Yaw.GetAxis(0), FRotator(0, 16384, 0).Vector());

    // Rotate, then translate: the translation row applies last.
    const FMatrix RT = Yaw * FTranslationMatrix(FVector(10, 0, 0));
    ExpectVector(RT.TransformFVector(FVector(1, 0, 0)), FVector(10, 1, 0));
    ExpectVector(RT.TransformNormal(FVector(1, 0, 0)), FVector(0, 1, 0));
    ExpectVector(FRotationTranslationMatrix(FRotator(0, 16384, 0), FVector(10, 0, 0))
                     .TransformFVector(FVector(1, 0, 0)),
                 FVector(10, 1, 0));
    ExpectVector(FScaleMatrix(FVector(2, 3, 4)).TransformFVector(FVector(1, 1, 1)), FVector(2, 3, 4));

    const FMatrix M = FScaleMatrix(FVector(2, 0.5f, 3)) * FRotationMatrix(FRotator(1000, 20000, -3000)) *
                      FTranslationMatrix(FVector(5, -7, 11));
    EXPECT_TRUE((M * M.InverseSafe()).Equals(FMatrix::Identity, 1e-5f));
    EXPECT_TRUE((M.InverseSafe() * M).Equals(FMatrix::Identity, 1e-5f));
    EXPECT_NEAR(M.Determinant(), 3.0f, 1e-4f);
    const FVector P(1, 2, 3);
    ExpectVector(M.InverseSafe().TransformFVector(M.TransformFVector(P)), P);

    // A singular matrix gives Identity instead of infinities.
    EXPECT_EQ(FScaleMatrix(FVector(1, 0, 1)).InverseSafe(), FMatrix::Identity);

    const FRotator R(3000, -12000, 5000);
    EXPECT_EQ(FRotationMatrix(R).Rotator(), R);
    EXPECT_EQ(FRotationMatrix(R).Transpose().Transpose(), FRotationMatrix(R));
}

TEST(MathQuat, MatrixRotatorAndSlerp)
{
    const FRotator Rotators[] = {
        FRotator(0, 0, 0),     FRotator(0, 16384, 0),          FRotator(3000, -12000, 5000),
        FRotator(0, 32768, 0), FRotator(-16000, 30000, 32000), FRotator(8000, 0, -30000)};
    const FVector V(1, 2, 3);
    for (const FRotator& R : Rotators)
    {
        const FMatrix M = FRotationMatrix(R);
        const FQuat Q(R);
        ExpectVector(Q.RotateVector(V), M.TransformNormal(V));
        EXPECT_TRUE(Q.ToMatrix().Equals(M, 1e-4f));
        const FRotator Back = Q.Rotator();
        ExpectVector(Back.Vector(), R.Vector(), 1e-3f);
    }
    const FQuat A(FRotator(0, 0, 0)), B(FRotator(0, 16384, 0));
    ExpectVector(SlerpQuat(A, B, 0.5f).RotateVector(FVector(1, 0, 0)), FVector(0.70710678f, 0.70710678f, 0));
    EXPECT_TRUE(SlerpQuat(A, B, 0.0f).Equals(A));
    EXPECT_TRUE(SlerpQuat(A, B, 1.0f).Equals(B));
    // The shorter way round, even when B is given with the opposite sign.
    ExpectVector(SlerpQuat(A, B * -1.0f, 0.5f).RotateVector(FVector(1, 0, 0)),
                 FVector(0.70710678f, 0.70710678f, 0));
    // Composition: A * B rotates by B first.
    const FQuat Yaw(FVector(0, 0, 1), PI / 2), Pitch(FVector(0, 1, 0), -PI / 2);
    ExpectVector((Yaw * Pitch).RotateVector(FVector(1, 0, 0)),
                 Yaw.RotateVector(Pitch.RotateVector(FVector(1, 0, 0))));
}

TEST(MathColor, ByteOrderAndLinear)
{
    const FColor C(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(C.DWord(), 0x44112233u);
    EXPECT_EQ(FColor(0x44112233u), C);
    const uint8* Bytes = reinterpret_cast<const uint8*>(&C);
    EXPECT_EQ(Bytes[0], 0x33); // B first
    EXPECT_EQ(Bytes[2], 0x11);
    const FLinearColor L(FColor(255, 0, 51, 102));
    EXPECT_EQ(L, FLinearColor(1.0f, 0.0f, 0.2f, 0.4f));
    EXPECT_EQ(L.Quantize(), FColor(255, 0, 51, 102));
    EXPECT_EQ(FLinearColor(2.0f, -1.0f, 0.5f, 1.0f).Quantize(), FColor(255, 0, 128, 255));

    TArray<uint8> Stored;
    FMemoryWriter W(Stored);
    FColor Out = C;
    W << Out;
    EXPECT_EQ(Stored, (TArray<uint8>{0x33, 0x22, 0x11, 0x44}));
}

TEST(MathColor, ToColorRaisesRgbToOneOverTwoPointTwoAndSaturatesEveryChannel)
{
    struct FCase
    {
        FLinearColor In;
        FColor Out;
    };
    const FCase Cases[] = {
        {{0.0f, 1.0f, 0.5f, 1.0f}, {0, 255, 186, 255}},    // 0.5^(1/2.2) = 0.7297 -> 186 (truncated)
        {{0.2f, 0.05f, 0.9f, 0.5f}, {122, 65, 243, 127}},  // alpha linear
        {{2.0f, -1.0f, 1.0f, 255.0f}, {255, 0, 255, 255}}, // above 1 and below 0 saturate
        {{NAN, 0.0f, 0.0f, NAN}, {0, 0, 0, 0}},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.In.ToColor(), C.Out) << C.In.R << " " << C.In.G << " " << C.In.B << " " << C.In.A;
}

TEST(MathInterpCurve, LinearConstantAndCurve)
{
    FInterpCurveFloat Curve;
    EXPECT_EQ(Curve.Eval(1.0f, 7.0f), 7.0f); // no points: the default
    Curve.AddPoint(1.0f, 10.0f);
    Curve.AddPoint(0.0f, 0.0f, CIM_Constant);
    const int32 Last = Curve.AddPoint(2.0f, 30.0f, CIM_CurveUser);
    Curve.AddPoint(3.0f, 30.0f);
    Curve.Points[size_t(Last)].LeaveTangent = 0.0f;
    Curve.Points[3].ArriveTangent = 0.0f;
    ASSERT_EQ(Curve.Points.size(), 4u);
    EXPECT_EQ(Curve.Points[0].InVal, 0.0f);

    const struct
    {
        float In, Out;
    } Cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f},   {0.5f, 0.0f},  // constant segment
        {1.0f, 10.0f}, {1.25f, 15.0f}, {1.5f, 20.0f}, // linear
        {2.0f, 30.0f}, {2.5f, 30.0f},                 // flat curve
        {3.0f, 30.0f}, {9.0f, 30.0f},
    };
    for (const auto& C : Cases)
        EXPECT_FLOAT_EQ(Curve.Eval(C.In), C.Out) << C.In;

    FInterpCurveFloat Smooth;
    Smooth.AddPoint(0.0f, 0.0f, CIM_CurveUser);
    Smooth.AddPoint(2.0f, 1.0f, CIM_CurveUser);
    EXPECT_FLOAT_EQ(Smooth.Eval(1.0f), 0.5f);     // zero tangents: symmetric ease
    EXPECT_FLOAT_EQ(Smooth.Eval(0.5f), 0.15625f); // 3t^2 - 2t^3 at t = 0.25
    Smooth.Points[0].LeaveTangent = 0.5f;
    Smooth.Points[1].ArriveTangent = 0.5f;
    EXPECT_FLOAT_EQ(Smooth.Eval(0.5f), 0.25f); // tangents of the straight line

    FInterpCurveVector Path;
    Path.AddPoint(0.0f, FVector(0, 0, 0));
    Path.AddPoint(1.0f, FVector(2, 4, 6));
    EXPECT_EQ(Path.Eval(0.5f), FVector(1, 2, 3));
}
} // namespace
