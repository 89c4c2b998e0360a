#include "Platform/Core/Math.h"

#include "Platform/Core/Archive.h"

#include <array>

// ---------------------------------------------------------------------------
// Scalars

int32 appTrunc(float F)
{
    // Outside the int32 range (and NaN) x86 answers the "integer indefinite" value.
    if (!(F > -2147483904.0f && F < 2147483648.0f))
        return INT32_MIN;
    return int32(F);
}

int32 appFloor(float F)
{
    return appTrunc(std::floor(F));
}

int32 appCeil(float F)
{
    return appTrunc(std::ceil(F));
}

int32 appRound(float F)
{
    return appTrunc(std::floor(F + 0.5f));
}

const float* FGlobalMath::Table()
{
    static const std::array<float, NUM_ANGLES> Sines = []
    {
        std::array<float, NUM_ANGLES> T{};
        for (int32 I = 0; I < NUM_ANGLES; ++I)
            T[size_t(I)] = float(std::sin(double(I) * 2.0 * 3.14159265358979323846 / NUM_ANGLES));
        return T;
    }();
    return Sines.data();
}

// ---------------------------------------------------------------------------
// Vectors

FVector FVector::SafeNormal(float Tolerance) const
{
    const float SquareSum = SizeSquared();
    if (!(SquareSum >= Tolerance) || SquareSum == 0.0f)
        return FVector();
    return *this * (1.0f / std::sqrt(SquareSum));
}

bool FVector::Normalize(float Tolerance)
{
    const float SquareSum = SizeSquared();
    if (!(SquareSum >= Tolerance) || SquareSum == 0.0f)
        return false;
    *this *= 1.0f / std::sqrt(SquareSum);
    return true;
}

FRotator FVector::Rotation() const
{
    return FRotator(appRound(std::atan2(Z, std::sqrt(X * X + Y * Y)) * RadToUnits),
                    appRound(std::atan2(Y, X) * RadToUnits), 0);
}

FVector2D FVector2D::SafeNormal(float Tolerance) const
{
    const float SquareSum = SizeSquared();
    if (!(SquareSum >= Tolerance) || SquareSum == 0.0f)
        return FVector2D();
    return *this * (1.0f / std::sqrt(SquareSum));
}

FArchive& operator<<(FArchive& Ar, FVector& V)
{
    return Ar << V.X << V.Y << V.Z;
}

FArchive& operator<<(FArchive& Ar, FVector2D& V)
{
    return Ar << V.X << V.Y;
}

FArchive& operator<<(FArchive& Ar, FVector4& V)
{
    return Ar << V.X << V.Y << V.Z << V.W;
}

// ---------------------------------------------------------------------------
// Rotators

FVector FRotator::Vector() const
{
    const float CP = GMath.CosTab(Pitch), SP = GMath.SinTab(Pitch);
    const float CY = GMath.CosTab(Yaw), SY = GMath.SinTab(Yaw);
    return FVector(CP * CY, CP * SY, SP);
}

FArchive& operator<<(FArchive& Ar, FRotator& R)
{
    return Ar << R.Pitch << R.Yaw << R.Roll;
}

// ---------------------------------------------------------------------------
// Matrices

const FMatrix FMatrix::Identity;

FMatrix::FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
{
    SetAxis(0, InX);
    SetAxis(1, InY);
    SetAxis(2, InZ);
    SetAxis(3, InW);
    M[0][3] = M[1][3] = M[2][3] = 0;
    M[3][3] = 1;
}

void FMatrix::SetAxis(int32 I, const FVector& V)
{
    M[I][0] = V.X;
    M[I][1] = V.Y;
    M[I][2] = V.Z;
}

FMatrix FMatrix::operator*(const FMatrix& B) const
{
    FMatrix R;
    for (int I = 0; I < 4; ++I)
    {
        for (int J = 0; J < 4; ++J)
            R.M[I][J] = M[I][0] * B.M[0][J] + M[I][1] * B.M[1][J] + M[I][2] * B.M[2][J] + M[I][3] * B.M[3][J];
    }
    return R;
}

bool FMatrix::operator==(const FMatrix& B) const
{
    for (int I = 0; I < 4; ++I)
    {
        for (int J = 0; J < 4; ++J)
        {
            if (M[I][J] != B.M[I][J])
                return false;
        }
    }
    return true;
}

bool FMatrix::Equals(const FMatrix& B, float Tolerance) const
{
    for (int I = 0; I < 4; ++I)
    {
        for (int J = 0; J < 4; ++J)
        {
            if (!(Abs(M[I][J] - B.M[I][J]) <= Tolerance))
                return false;
        }
    }
    return true;
}

FVector4 FMatrix::TransformFVector4(const FVector4& V) const
{
    FVector4 R;
    for (int J = 0; J < 4; ++J)
        R[J] = V.X * M[0][J] + V.Y * M[1][J] + V.Z * M[2][J] + V.W * M[3][J];
    return R;
}

FMatrix FMatrix::Transpose() const
{
    FMatrix R;
    for (int I = 0; I < 4; ++I)
    {
        for (int J = 0; J < 4; ++J)
            R.M[I][J] = M[J][I];
    }
    return R;
}

namespace
{
// Cofactor expansion of the 4x4 matrix (in double for a stable inverse).
struct FCofactors
{
    double C[4][4];
    double Det;
};

FCofactors Cofactors(const float (&M)[4][4])
{
    auto Minor = [&](int Row, int Col)
    {
        double S[3][3];
        for (int I = 0, R = 0; I < 4; ++I)
        {
            if (I == Row)
                continue;
            for (int J = 0, C = 0; J < 4; ++J)
            {
                if (J == Col)
                    continue;
                S[R][C++] = M[I][J];
            }
            ++R;
        }
        return S[0][0] * (S[1][1] * S[2][2] - S[1][2] * S[2][1]) -
               S[0][1] * (S[1][0] * S[2][2] - S[1][2] * S[2][0]) +
               S[0][2] * (S[1][0] * S[2][1] - S[1][1] * S[2][0]);
    };
    FCofactors F;
    for (int I = 0; I < 4; ++I)
    {
        for (int J = 0; J < 4; ++J)
            F.C[I][J] = ((I + J) % 2 ? -1.0 : 1.0) * Minor(I, J);
    }
    F.Det = M[0][0] * F.C[0][0] + M[0][1] * F.C[0][1] + M[0][2] * F.C[0][2] + M[0][3] * F.C[0][3];
    return F;
}
} // namespace

float FMatrix::Determinant() const
{
    return float(Cofactors(M).Det);
}

FMatrix FMatrix::InverseSafe() const
{
    const FCofactors F = Cofactors(M);
    if (!(std::fabs(F.Det) > 1e-12) || !std::isfinite(F.Det))
        return Identity;
    FMatrix R;
    for (int I = 0; I < 4; ++I)
    {
        for (int J = 0; J < 4; ++J)
            R.M[I][J] = float(F.C[J][I] / F.Det);
    }
    return R;
}

FRotator FMatrix::Rotator() const
{
    const FVector XAxis = GetAxis(0), YAxis = GetAxis(1), ZAxis = GetAxis(2);
    const int32 Pitch =
        appRound(std::atan2(XAxis.Z, std::sqrt(XAxis.X * XAxis.X + XAxis.Y * XAxis.Y)) * RadToUnits);
    const int32 Yaw = appRound(std::atan2(XAxis.Y, XAxis.X) * RadToUnits);
    // The Y axis with no roll; roll is the angle from it to the real Y axis.
    const FVector NoRollY = FRotationMatrix(FRotator(Pitch, Yaw, 0)).GetAxis(1);
    const int32 Roll = appRound(std::atan2(ZAxis | NoRollY, YAxis | NoRollY) * RadToUnits);
    return FRotator(Pitch, Yaw, Roll);
}

FArchive& operator<<(FArchive& Ar, FMatrix& Mat)
{
    for (auto& Row : Mat.M)
    {
        for (float& V : Row)
            Ar << V;
    }
    return Ar;
}

// Roll about X, then pitch about Y (raising X towards Z), then yaw about Z.
FRotationMatrix::FRotationMatrix(const FRotator& R)
{
    const float SR = GMath.SinTab(R.Roll), CR = GMath.CosTab(R.Roll);
    const float SP = GMath.SinTab(R.Pitch), CP = GMath.CosTab(R.Pitch);
    const float SY = GMath.SinTab(R.Yaw), CY = GMath.CosTab(R.Yaw);
    M[0][0] = CP * CY;
    M[0][1] = CP * SY;
    M[0][2] = SP;
    M[1][0] = SR * SP * CY - CR * SY;
    M[1][1] = SR * SP * SY + CR * CY;
    M[1][2] = -SR * CP;
    M[2][0] = -(CR * SP * CY + SR * SY);
    M[2][1] = CY * SR - CR * SP * SY;
    M[2][2] = CR * CP;
}

FTranslationMatrix::FTranslationMatrix(const FVector& T)
{
    SetOrigin(T);
}

FScaleMatrix::FScaleMatrix(const FVector& S)
{
    M[0][0] = S.X;
    M[1][1] = S.Y;
    M[2][2] = S.Z;
}

FRotationTranslationMatrix::FRotationTranslationMatrix(const FRotator& R, const FVector& T)
    : FMatrix(FRotationMatrix(R))
{
    SetOrigin(T);
}

// ---------------------------------------------------------------------------
// Quaternions

const FQuat FQuat::Identity(0, 0, 0, 1);

FQuat::FQuat(const FMatrix& Mat)
{
    // R[i][j] of the column-vector form is M[j][i].
    const auto& M = Mat.M;
    const float Trace = M[0][0] + M[1][1] + M[2][2];
    if (Trace > 0.0f)
    {
        const float S = 0.5f / std::sqrt(Trace + 1.0f);
        W = 0.25f / S;
        X = (M[1][2] - M[2][1]) * S;
        Y = (M[2][0] - M[0][2]) * S;
        Z = (M[0][1] - M[1][0]) * S;
    }
    else if (M[0][0] >= M[1][1] && M[0][0] >= M[2][2])
    {
        const float S = 2.0f * std::sqrt(Max(0.0f, 1.0f + M[0][0] - M[1][1] - M[2][2]));
        W = (M[1][2] - M[2][1]) / S;
        X = 0.25f * S;
        Y = (M[1][0] + M[0][1]) / S;
        Z = (M[2][0] + M[0][2]) / S;
    }
    else if (M[1][1] >= M[2][2])
    {
        const float S = 2.0f * std::sqrt(Max(0.0f, 1.0f + M[1][1] - M[0][0] - M[2][2]));
        W = (M[2][0] - M[0][2]) / S;
        X = (M[1][0] + M[0][1]) / S;
        Y = 0.25f * S;
        Z = (M[2][1] + M[1][2]) / S;
    }
    else
    {
        const float S = 2.0f * std::sqrt(Max(0.0f, 1.0f + M[2][2] - M[0][0] - M[1][1]));
        W = (M[0][1] - M[1][0]) / S;
        X = (M[2][0] + M[0][2]) / S;
        Y = (M[2][1] + M[1][2]) / S;
        Z = 0.25f * S;
    }
    Normalize();
}

FQuat::FQuat(const FRotator& R) : FQuat(FRotationMatrix(R)) {}

FQuat::FQuat(const FVector& Axis, float AngleRad)
{
    const FVector N = Axis.SafeNormal();
    const float S = std::sin(AngleRad * 0.5f);
    X = N.X * S;
    Y = N.Y * S;
    Z = N.Z * S;
    W = std::cos(AngleRad * 0.5f);
}

FQuat FQuat::operator*(const FQuat& Q) const
{
    return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                 W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
}

bool FQuat::Equals(const FQuat& Q, float Tolerance) const
{
    return Abs(X - Q.X) <= Tolerance && Abs(Y - Q.Y) <= Tolerance && Abs(Z - Q.Z) <= Tolerance &&
           Abs(W - Q.W) <= Tolerance;
}

void FQuat::Normalize(float Tolerance)
{
    const float SquareSum = *this | *this;
    if (SquareSum >= Tolerance)
        *this = *this * (1.0f / std::sqrt(SquareSum));
    else
        *this = Identity;
}

FVector FQuat::RotateVector(const FVector& V) const
{
    const FVector U(X, Y, Z);
    const FVector T = (U ^ V) * 2.0f;
    return V + T * W + (U ^ T);
}

FMatrix FQuat::ToMatrix() const
{
    FMatrix R;
    const float X2 = X + X, Y2 = Y + Y, Z2 = Z + Z;
    const float XX = X * X2, XY = X * Y2, XZ = X * Z2;
    const float YY = Y * Y2, YZ = Y * Z2, ZZ = Z * Z2;
    const float WX = W * X2, WY = W * Y2, WZ = W * Z2;
    R.M[0][0] = 1.0f - (YY + ZZ);
    R.M[0][1] = XY + WZ;
    R.M[0][2] = XZ - WY;
    R.M[1][0] = XY - WZ;
    R.M[1][1] = 1.0f - (XX + ZZ);
    R.M[1][2] = YZ + WX;
    R.M[2][0] = XZ + WY;
    R.M[2][1] = YZ - WX;
    R.M[2][2] = 1.0f - (XX + YY);
    return R;
}

FQuat SlerpQuat(const FQuat& A, const FQuat& B, float Alpha)
{
    float Cos = A | B;
    FQuat End = B;
    if (Cos < 0.0f)
    {
        Cos = -Cos;
        End = B * -1.0f;
    }
    float WA, WB;
    if (Cos < 0.9999f)
    {
        const float Omega = std::acos(Cos);
        const float InvSin = 1.0f / std::sin(Omega);
        WA = std::sin((1.0f - Alpha) * Omega) * InvSin;
        WB = std::sin(Alpha * Omega) * InvSin;
    }
    else
    {
        WA = 1.0f - Alpha; // nearly the same: linear is exact enough
        WB = Alpha;
    }
    FQuat R = A * WA + End * WB;
    R.Normalize();
    return R;
}

FArchive& operator<<(FArchive& Ar, FQuat& Q)
{
    return Ar << Q.X << Q.Y << Q.Z << Q.W;
}

// ---------------------------------------------------------------------------
// Colours

const FLinearColor FLinearColor::White(1, 1, 1, 1);
const FLinearColor FLinearColor::Black(0, 0, 0, 1);

FColor FLinearColor::Quantize() const
{
    auto Q = [](float V)
    { return uint8(appTrunc(Clamp(appIsNaN(V) ? 0.0f : V, 0.0f, 1.0f) * 255.0f + 0.5f)); };
    return FColor(Q(R), Q(G), Q(B), Q(A));
}

FColor FLinearColor::ToColor() const
{
    auto Byte = [](float V) { return uint8(appTrunc(Clamp(appIsNaN(V) ? 0.0f : V * 255.0f, 0.0f, 255.0f))); };
    auto Display = [&](float V) { return Byte(V > 0.0f ? appPow(V, 1.0f / 2.2f) : 0.0f); };
    return FColor(Display(R), Display(G), Display(B), Byte(A));
}

FArchive& operator<<(FArchive& Ar, FColor& C)
{
    return Ar << C.B << C.G << C.R << C.A;
}

FArchive& operator<<(FArchive& Ar, FLinearColor& C)
{
    return Ar << C.R << C.G << C.B << C.A;
}
