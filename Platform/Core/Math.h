// Vectors, rotators, matrices, quaternions, colours, the engine sine table
// and interpolation curves. Matrices take row vectors: v' = v * M.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cmath>

class FArchive;
struct FRotator;

inline constexpr float PI = 3.1415926535897932f;
inline constexpr float SMALL_NUMBER = 1.e-8f;
inline constexpr float KINDA_SMALL_NUMBER = 1.e-4f;
inline constexpr float BIG_NUMBER = 3.4e+38f;

// ---------------------------------------------------------------------------
// Scalars

template <class T> constexpr T Abs(const T A)
{
    // Negative zero passes the test A >= 0 and comes back unchanged, sign included.
    return A >= T(0) ? A : -A;
}
template <class T> constexpr T Square(const T A)
{
    return A * A;
}
template <class T> constexpr T Max(const T A, const T B)
{
    // A NaN makes the comparison false, so B is returned: Max(NaN, 2) is 2, but Max(2, NaN) is
    // NaN. Min behaves the same way.
    return A >= B ? A : B;
}
template <class T> constexpr T Min(const T A, const T B)
{
    return A <= B ? A : B;
}
template <class T> constexpr T Clamp(const T X, const T Lo, const T Hi)
{
    // Needs Lo <= Hi. A NaN in X fails both comparisons and yields Hi, so the result lies within
    // the bounds even then.
    return X < Lo ? Lo : (X < Hi ? X : Hi);
}
template <class T, class U> constexpr T Lerp(const T& A, const T& B, const U& Alpha)
{
    // Alpha is not clamped, so values outside 0..1 extrapolate. Lerp(10.0f, 20.0f, 0.25f) is 10 +
    // 10 * 0.25 = 12.5. T needs only +, - and a product with U, which is how the vector, colour
    // and curve types use it.
    return A + (B - A) * Alpha;
}

// Float to int32 as the x86 conversion does it: out of range and NaN give INT32_MIN.
int32 appTrunc(float F);
int32 appFloor(float F);
int32 appCeil(float F);
int32 appRound(float F); // halves round up: appRound(-1.5f) == -1
inline float appSqrt(float F)
{
    return std::sqrt(F);
}
inline float appInvSqrt(float F)
{
    // Zero gives infinity and a negative input gives NaN; callers have to rule out zero lengths
    // first.
    return 1.0f / std::sqrt(F);
}
inline float appSin(float F)
{
    return std::sin(F);
}
inline float appCos(float F)
{
    return std::cos(F);
}
inline float appTan(float F)
{
    return std::tan(F);
}
inline float appAcos(float F)
{
    // The dot product of two unit vectors can round to slightly more than 1, for which std::acos
    // returns NaN. The clamp turns such a value into an angle of 0.
    return std::acos(Clamp(F, -1.0f, 1.0f));
}
inline float appAsin(float F)
{
    // Clamped for the same reason as appAcos: 1.0000001f gives PI / 2 and not NaN.
    return std::asin(Clamp(F, -1.0f, 1.0f));
}
inline float appAtan(float F)
{
    return std::atan(F);
}
inline float appAtan2(float Y, float X)
{
    // Y comes first. The signs of both arguments pick the quadrant, so the result covers -PI..PI,
    // where appAtan covers only half a turn.
    return std::atan2(Y, X);
}
inline float appFmod(float Y, float X)
{
    // Y is the dividend and X the divisor. The result takes the sign of Y, so appFmod(-1, 3) is -1
    // and not 2; X == 0 gives NaN.
    return std::fmod(Y, X);
}
inline float appPow(float A, float B)
{
    return std::pow(A, B);
}
inline float appExp(float F)
{
    return std::exp(F);
}
inline float appLoge(float F)
{
    // Natural logarithm: zero gives minus infinity, a negative input NaN.
    return std::log(F);
}
inline bool appIsNaN(float F)
{
    return std::isnan(F);
}
inline bool appIsFinite(float F)
{
    return std::isfinite(F);
}

// ---------------------------------------------------------------------------
// The engine's sine table: 16384 entries over a full turn, read with angles
// in 65536 units a turn; the two low bits of the angle are dropped.

struct FGlobalMath
{
    // Must stay a power of two, because SinTab wraps the index by masking with NUM_ANGLES - 1.
    static constexpr int32 NUM_ANGLES = 16384;
    // The unsigned cast makes the shift and the mask wrap negative angles correctly. 16384 units,
    // a quarter turn, read entry 4096; -16384 reads entry 12288, three quarters of a turn.
    float SinTab(int32 Units) const { return Table()[(uint32(Units) >> 2) & (NUM_ANGLES - 1)]; }
    // The cosine is the sine a quarter turn later. The 16384 here is in angle units, not the table
    // size, and the addition is unsigned so that it wraps near INT32_MAX.
    float CosTab(int32 Units) const { return SinTab(int32(uint32(Units) + 16384u)); }
    static const float* Table();
};
// Holds no data of its own: the entries are reached through the static Table(), so this constant
// costs nothing to share between translation units.
inline constexpr FGlobalMath GMath{};

// ---------------------------------------------------------------------------
// Vectors

struct FVector4;

struct FVector
{
    float X = 0, Y = 0, Z = 0;

    constexpr FVector() = default;
    constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
    FVector(const FVector4& V); // drops W

    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    // Component-wise with no test for zero: a zero component in V gives infinity or NaN on that
    // axis.
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator*(float S) const { return {X * S, Y * S, Z * S}; }
    constexpr FVector operator/(float S) const { return {X / S, Y / S, Z / S}; }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }
    friend constexpr FVector operator*(float S, const FVector& V) { return V * S; }
    FVector& operator+=(const FVector& V) { return *this = *this + V; }
    FVector& operator-=(const FVector& V) { return *this = *this - V; }
    FVector& operator*=(const FVector& V) { return *this = *this * V; }
    FVector& operator*=(float S) { return *this = *this * S; }
    FVector& operator/=(float S) { return *this = *this / S; }
    // Exact comparison, so a vector holding a NaN is not equal to itself. Use Equals for computed
    // values.
    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FVector& V) const { return !(*this == V); }

    // Dot product.
    constexpr float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product.
    constexpr FVector operator^(const FVector& V) const
    {
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    float& operator[](int32 I) { return (&X)[I]; }
    float operator[](int32 I) const { return (&X)[I]; }

    float Size() const { return std::sqrt(X * X + Y * Y + Z * Z); }
    // Saves the square root when lengths are only compared; the other side of the comparison must
    // then be squared as well.
    constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z; }
    float Size2D() const { return std::sqrt(X * X + Y * Y); }
    constexpr float SizeSquared2D() const { return X * X + Y * Y; }
    bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }
    bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
    {
        // Tests each axis, not the length: (0.00009, 0.00009, 0.00009) passes at the default
        // tolerance although its length is about 0.00016. The comparison is strict, so a tolerance
        // of 0 rejects even the zero vector.
        return Abs(X) < Tolerance && Abs(Y) < Tolerance && Abs(Z) < Tolerance;
    }
    bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        // As in IsNearlyZero, the tolerance is an absolute distance per axis and must be above 0
        // for equal vectors to match. For large coordinates the default can be finer than the
        // spacing of floats.
        return Abs(X - V.X) < Tolerance && Abs(Y - V.Y) < Tolerance && Abs(Z - V.Z) < Tolerance;
    }
    // Unit length, or the zero vector when too short to normalise.
    FVector SafeNormal(float Tolerance = SMALL_NUMBER) const;
    // Normalises in place; false (and unchanged) when too short.
    bool Normalize(float Tolerance = SMALL_NUMBER);
    // The rotator that points along this vector (no roll).
    FRotator Rotation() const;

    friend FArchive& operator<<(FArchive& Ar, FVector& V);
};

inline float FDist(const FVector& A, const FVector& B)
{
    return (B - A).Size();
}

struct FVector2D
{
    float X = 0, Y = 0;

    constexpr FVector2D() = default;
    constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(float S) const { return {X * S, Y * S}; }
    constexpr FVector2D operator/(float S) const { return {X / S, Y / S}; }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    friend constexpr FVector2D operator*(float S, const FVector2D& V) { return V * S; }
    FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    FVector2D& operator*=(float S) { return *this = *this * S; }
    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
    constexpr float operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    // The z of the 3D cross product.
    constexpr float operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }

    float Size() const { return std::sqrt(X * X + Y * Y); }
    constexpr float SizeSquared() const { return X * X + Y * Y; }
    FVector2D SafeNormal(float Tolerance = SMALL_NUMBER) const;

    friend FArchive& operator<<(FArchive& Ar, FVector2D& V);
};

// An axis-aligned box; invalid (empty) until a point is added.
struct FBox
{
    FVector Min;
    FVector Max;
    bool IsValid = false;

    FBox() = default;
    // The corners are taken as given and the box is valid at once, so the caller must pass InMin
    // <= InMax on every axis.
    FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(true) {}
    FBox& operator+=(const FVector& P)
    {
        // The first point replaces both corners. Merging it with the default zeros would wrongly
        // stretch the box to the origin.
        if (!IsValid)
        {
            Min = Max = P;
            IsValid = true;
            return *this;
        }
        // The members Min and Max hide the function templates of the same names, so the calls need
        // the leading ::.
        Min = {::Min(Min.X, P.X), ::Min(Min.Y, P.Y), ::Min(Min.Z, P.Z)};
        Max = {::Max(Max.X, P.X), ::Max(Max.Y, P.Y), ::Max(Max.Z, P.Z)};
        return *this;
    }
    FBox& operator+=(const FBox& B)
    {
        // Adding an empty box changes nothing; its zero corners are not real points. For a valid
        // box the two opposite corners are enough to cover it.
        if (B.IsValid)
        {
            *this += B.Min;
            *this += B.Max;
        }
        return *this;
    }
    // An empty box answers the origin, since both corners default to zero; test IsValid when that
    // matters.
    FVector GetCenter() const { return (Min + Max) * 0.5f; }
    // Half the size, measured from the centre to a face: corners (0, 0, 0) and (10, 20, 30) give
    // (5, 10, 15).
    FVector GetExtent() const { return (Max - Min) * 0.5f; }
};

struct FVector4
{
    float X = 0, Y = 0, Z = 0, W = 0;

    constexpr FVector4() = default;
    constexpr FVector4(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    // Converts implicitly with W = 1, so a plain FVector passed as an FVector4 counts as a point
    // and picks up translation. Pass 0 for a direction.
    constexpr FVector4(const FVector& V, float InW = 1.0f) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}

    constexpr FVector4 operator+(const FVector4& V) const { return {X + V.X, Y + V.Y, Z + V.Z, W + V.W}; }
    constexpr FVector4 operator-(const FVector4& V) const { return {X - V.X, Y - V.Y, Z - V.Z, W - V.W}; }
    constexpr FVector4 operator*(float S) const { return {X * S, Y * S, Z * S, W * S}; }
    constexpr bool operator==(const FVector4& V) const
    {
        return X == V.X && Y == V.Y && Z == V.Z && W == V.W;
    }
    constexpr bool operator!=(const FVector4& V) const { return !(*this == V); }
    float& operator[](int32 I) { return (&X)[I]; }
    float operator[](int32 I) const { return (&X)[I]; }

    friend FArchive& operator<<(FArchive& Ar, FVector4& V);
};

inline FVector::FVector(const FVector4& V) : X(V.X), Y(V.Y), Z(V.Z) {}
inline constexpr float Dot3(const FVector4& A, const FVector4& B)
{
    // Ignores W on both sides, so points and directions give the same result for equal X, Y and Z.
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}
inline constexpr float Dot4(const FVector4& A, const FVector4& B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
}

// ---------------------------------------------------------------------------
// Rotators: 65536 units a turn. Arithmetic wraps like 32-bit integers.

struct FRotator
{
    int32 Pitch = 0, Yaw = 0, Roll = 0;

    constexpr FRotator() = default;
    constexpr FRotator(int32 InPitch, int32 InYaw, int32 InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}

    constexpr FRotator operator+(const FRotator& R) const
    {
        // The sums are made unsigned because signed overflow is undefined. Wrapping at 2^32 does
        // not change the angle, as 2^32 is a whole number of 65536-unit turns.
        return {Wrap(uint32(Pitch) + uint32(R.Pitch)), Wrap(uint32(Yaw) + uint32(R.Yaw)),
                Wrap(uint32(Roll) + uint32(R.Roll))};
    }
    constexpr FRotator operator-(const FRotator& R) const
    {
        return {Wrap(uint32(Pitch) - uint32(R.Pitch)), Wrap(uint32(Yaw) - uint32(R.Yaw)),
                Wrap(uint32(Roll) - uint32(R.Roll))};
    }
    // Subtracting from zero goes through the wrapping path, so even INT32_MIN negates without
    // signed overflow.
    constexpr FRotator operator-() const { return FRotator() - *this; }
    FRotator operator*(float S) const
    {
        // Scaling passes through float, which is exact only up to 16777216 units, and then
        // truncates towards zero: 3 * 0.5 gives 1. Unlike addition it does not wrap, so normalise
        // large angles first.
        return {appTrunc(float(Pitch) * S), appTrunc(float(Yaw) * S), appTrunc(float(Roll) * S)};
    }
    friend FRotator operator*(float S, const FRotator& R) { return R * S; }
    FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
    constexpr bool operator==(const FRotator& R) const
    {
        // Compares raw units, so 0 and 65536 differ although they face the same way. To compare
        // directions, use IsZero on the difference.
        return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll;
    }
    constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

    // True when every component is a whole number of turns.
    constexpr bool IsZero() const { return ((Pitch | Yaw | Roll) & 0xFFFF) == 0; }
    // One axis to -32768..32767.
    static constexpr int32 NormalizeAxis(int32 Angle)
    {
        // The mask first brings any angle, negative ones included, to 0..65535; the upper half
        // then moves down one turn. 40000 becomes -25536, 32768 becomes -32768, and -16384 goes
        // through 49152 back to -16384.
        const int32 A = int32(uint32(Angle) & 0xFFFF);
        return A > 32767 ? A - 65536 : A;
    }
    // Every axis to -32768..32767.
    constexpr FRotator Normalize() const
    {
        return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)};
    }
    // Every axis to 0..65535.
    constexpr FRotator Clamp() const { return {Pitch & 0xFFFF, Yaw & 0xFFFF, Roll & 0xFFFF}; }
    // The unit direction the rotator faces (through the sine table).
    FVector Vector() const;

    friend FArchive& operator<<(FArchive& Ar, FRotator& R);

private:
    static constexpr int32 Wrap(uint32 V) { return int32(V); }
};

// Radians and rotator units.
inline constexpr float RadToUnits = 32768.0f / PI;
// The inverse of RadToUnits: 16384 units times this is PI / 2.
inline constexpr float UnitsToRad = PI / 32768.0f;

// ---------------------------------------------------------------------------
// Matrices: rows X, Y, Z axes, then the translation.

struct FMatrix
{
    // Indexed as M[row][column], so with row vectors the translation sits in M[3][0] to M[3][2].
    float M[4][4];

    // A default matrix is the identity, not zeros, so it can start a chain of products.
    FMatrix() : M{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
    FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW);
    static const FMatrix Identity;

    // A then B: (v * A) * B == v * (A * B).
    FMatrix operator*(const FMatrix& B) const;
    FMatrix& operator*=(const FMatrix& B) { return *this = *this * B; }
    bool operator==(const FMatrix& B) const;
    bool operator!=(const FMatrix& B) const { return !(*this == B); }
    bool Equals(const FMatrix& B, float Tolerance = KINDA_SMALL_NUMBER) const;

    FVector4 TransformFVector4(const FVector4& V) const;
    // A point: (V, 1) * M.
    FVector4 TransformFVector(const FVector& V) const { return TransformFVector4(FVector4(V, 1.0f)); }
    // A direction: (V, 0) * M.
    FVector TransformNormal(const FVector& V) const { return TransformFVector4(FVector4(V, 0.0f)); }

    FMatrix Transpose() const;
    float Determinant() const;
    // The inverse; Identity when the matrix cannot be inverted.
    FMatrix InverseSafe() const;
    // Same as InverseSafe, so a caller cannot tell a singular matrix from one whose inverse really
    // is Identity; check Determinant when that matters.
    FMatrix Inverse() const { return InverseSafe(); }

    FVector GetAxis(int32 I) const { return {M[I][0], M[I][1], M[I][2]}; }
    void SetAxis(int32 I, const FVector& V);
    FVector GetOrigin() const { return {M[3][0], M[3][1], M[3][2]}; }
    void SetOrigin(const FVector& V) { SetAxis(3, V); }
    // The rotator of the rotation part (axes assumed orthonormal).
    FRotator Rotator() const;

    friend FArchive& operator<<(FArchive& Ar, FMatrix& Mat);
};

// This type and the other derived matrix types add constructors but no data, so copying one into a
// plain FMatrix loses nothing.
struct FRotationMatrix : FMatrix
{
    explicit FRotationMatrix(const FRotator& R);
};

struct FTranslationMatrix : FMatrix
{
    explicit FTranslationMatrix(const FVector& T);
};

struct FScaleMatrix : FMatrix
{
    explicit FScaleMatrix(const FVector& S);
    explicit FScaleMatrix(float S) : FScaleMatrix(FVector(S, S, S)) {}
};

// Rotation, then translation.
struct FRotationTranslationMatrix : FMatrix
{
    FRotationTranslationMatrix(const FRotator& R, const FVector& T);
};

// ---------------------------------------------------------------------------
// Quaternions (X, Y, Z, W). A * B rotates by B first, then by A.

struct FQuat
{
    // The defaults form the identity rotation; a quaternion of all zeros would not be a rotation.
    float X = 0, Y = 0, Z = 0, W = 1;

    constexpr FQuat() = default;
    constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    explicit FQuat(const FMatrix& M);
    explicit FQuat(const FRotator& R);
    FQuat(const FVector& Axis, float AngleRad);
    static const FQuat Identity;

    FQuat operator*(const FQuat& Q) const;
    // Sums and scaled quaternions are in general no longer of unit length. Normalise the result
    // before using it as a rotation.
    constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
    constexpr FQuat operator*(float S) const { return {X * S, Y * S, Z * S, W * S}; }
    constexpr float operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
    // Exact, and by component: Q and -Q describe the same rotation but compare unequal.
    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const;

    // This is the conjugate, which equals the inverse only at unit length. A quaternion of length
    // 2 would give four times its true inverse.
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; } // unit quaternions
    void Normalize(float Tolerance = SMALL_NUMBER);
    FVector RotateVector(const FVector& V) const;
    // The row-vector rotation matrix: V * ToMatrix() == RotateVector(V).
    FMatrix ToMatrix() const;
    FRotator Rotator() const { return ToMatrix().Rotator(); }

    friend FArchive& operator<<(FArchive& Ar, FQuat& Q);
};

// Spherical interpolation along the shorter arc; the result is normalised.
FQuat SlerpQuat(const FQuat& A, const FQuat& B, float Alpha);

// ---------------------------------------------------------------------------
// Colours

// Bytes in the engine's order B, G, R, A; DWord() is 0xAARRGGBB.
struct FColor
{
    // The declaration order is the byte order in memory. On a little-endian machine those four
    // bytes read as one uint32 equal DWord().
    uint8 B = 0, G = 0, R = 0, A = 0;

    constexpr FColor() = default;
    // Takes red first although blue is stored first. FColor(255, 0, 0) has a DWord() of
    // 0xFFFF0000, because alpha defaults to opaque.
    constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
    explicit constexpr FColor(uint32 Color)
        : B(uint8(Color)), G(uint8(Color >> 8)), R(uint8(Color >> 16)), A(uint8(Color >> 24))
    {
    }
    // Each byte is widened to uint32 before shifting. A uint8 would promote to signed int, and an
    // alpha of 128 or more shifted by 24 would not fit in it.
    constexpr uint32 DWord() const { return uint32(A) << 24 | uint32(R) << 16 | uint32(G) << 8 | uint32(B); }
    constexpr bool operator==(const FColor& C) const { return DWord() == C.DWord(); }
    constexpr bool operator!=(const FColor& C) const { return !(*this == C); }

    friend FArchive& operator<<(FArchive& Ar, FColor& C);
};

struct FLinearColor
{
    // A default colour has alpha 0, whereas the constructor taking R, G and B defaults alpha to 1.
    float R = 0, G = 0, B = 0, A = 0;

    constexpr FLinearColor() = default;
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA)
    {
    }
    // Each byte / 255, no gamma.
    constexpr FLinearColor(const FColor& C)
        : R(C.R / 255.0f), G(C.G / 255.0f), B(C.B / 255.0f), A(C.A / 255.0f)
    {
    }
    // Each channel clamped to 0..1, times 255, rounded.
    FColor Quantize() const;
    // For display: R, G and B raised to 1/2.2, each channel times 255,
    // truncated and saturated to 0..255 (alpha without gamma).
    FColor ToColor() const;

    constexpr FLinearColor operator+(const FLinearColor& C) const
    {
        return {R + C.R, G + C.G, B + C.B, A + C.A};
    }
    constexpr FLinearColor operator-(const FLinearColor& C) const
    {
        return {R - C.R, G - C.G, B - C.B, A - C.A};
    }
    constexpr FLinearColor operator*(const FLinearColor& C) const
    {
        return {R * C.R, G * C.G, B * C.B, A * C.A};
    }
    // Alpha is scaled as well. Lerp and CubicInterp need this to blend all four channels, but code
    // that only darkens a colour must restore alpha afterwards.
    constexpr FLinearColor operator*(float S) const { return {R * S, G * S, B * S, A * S}; }
    friend constexpr FLinearColor operator*(float S, const FLinearColor& C) { return C * S; }
    constexpr bool operator==(const FLinearColor& C) const
    {
        return R == C.R && G == C.G && B == C.B && A == C.A;
    }
    constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }

    static const FLinearColor White;
    static const FLinearColor Black;

    friend FArchive& operator<<(FArchive& Ar, FLinearColor& C);
};

// ---------------------------------------------------------------------------
// Interpolation curves

enum EInterpCurveMode : uint8
{
    CIM_Linear,
    CIM_CurveAuto,
    CIM_Constant,
    CIM_CurveUser,
    CIM_CurveBreak,
    CIM_CurveAutoClamped,
};

// Hermite cubic from P0 (tangent T0) to P1 (tangent T1) at A in 0..1.
template <class T> T CubicInterp(const T& P0, const T& T0, const T& P1, const T& T1, float A)
{
    // The tangents are per unit of A, not per unit of curve input. The weights give exactly P0 at
    // A = 0 and P1 at A = 1; at A = 0.5 they are 0.5 for each point, 0.125 for T0 and -0.125 for
    // T1.
    const float A2 = A * A;
    const float A3 = A2 * A;
    return P0 * (2 * A3 - 3 * A2 + 1) + T0 * (A3 - 2 * A2 + A) + T1 * (A3 - A2) + P1 * (-2 * A3 + 3 * A2);
}

template <class T> struct FInterpCurvePoint
{
    // Position of the key on the input axis; FInterpCurve::Eval needs the points in ascending
    // order of it.
    float InVal = 0;
    T OutVal{};
    // Slopes in output per unit of InVal. Arrive shapes the segment ending at this point and Leave
    // the one starting here; if they differ, the curve has a corner at the key.
    T ArriveTangent{};
    T LeaveTangent{};
    uint8 InterpMode = CIM_Linear;

    // Defined by exclusion, so a mode added to the enum counts as a curve key unless it is also
    // excluded here.
    bool IsCurveKey() const { return InterpMode != CIM_Linear && InterpMode != CIM_Constant; }
};

// Two vectors curved together (a range: V1 the upper, V2 the lower bound).
struct FTwoVectors
{
    FVector V1;
    FVector V2;

    // Sum, difference and scaling are what Lerp and CubicInterp ask of a value type, so these
    // operators let FInterpCurve evaluate this one.
    FTwoVectors operator+(const FTwoVectors& O) const { return {V1 + O.V1, V2 + O.V2}; }
    FTwoVectors operator-(const FTwoVectors& O) const { return {V1 - O.V1, V2 - O.V2}; }
    FTwoVectors operator*(float S) const { return {V1 * S, V2 * S}; }
    bool operator==(const FTwoVectors& O) const { return V1 == O.V1 && V2 == O.V2; }
};

// The float components of a curve's value type, by number: what bounds,
// tangents and the curve editor's sub-curves work on.
template <class T> struct TCurveComponents;
// The primary template is only declared, so a curve type without a specialisation fails to compile
// where its components are used. A single float ignores the index.
template <> struct TCurveComponents<float>
{
    static constexpr int32 Num = 1;
    static float Get(const float& V, int32) { return V; }
    static void Set(float& V, int32, float F) { V = F; }
};
template <> struct TCurveComponents<FVector>
{
    static constexpr int32 Num = 3;
    // Indices other than 0 and 1 read Z, so loops must stay below Num.
    static float Get(const FVector& V, int32 I) { return I == 0 ? V.X : I == 1 ? V.Y : V.Z; }
    // The conditional yields a reference to the chosen member, which is why it can stand on the
    // left of the assignment.
    static void Set(FVector& V, int32 I, float F) { (I == 0 ? V.X : I == 1 ? V.Y : V.Z) = F; }
};
template <> struct TCurveComponents<FVector2D>
{
    static constexpr int32 Num = 2;
    static float Get(const FVector2D& V, int32 I) { return I == 0 ? V.X : V.Y; }
    static void Set(FVector2D& V, int32 I, float F) { (I == 0 ? V.X : V.Y) = F; }
};
template <> struct TCurveComponents<FLinearColor>
{
    static constexpr int32 Num = 4;
    static float Get(const FLinearColor& V, int32 I)
    {
        return I == 0 ? V.R : I == 1 ? V.G : I == 2 ? V.B : V.A;
    }
    static void Set(FLinearColor& V, int32 I, float F)
    {
        (I == 0 ? V.R : I == 1 ? V.G : I == 2 ? V.B : V.A) = F;
    }
};
// V1.X, V1.Y, V1.Z, V2.X, V2.Y, V2.Z.
template <> struct TCurveComponents<FTwoVectors>
{
    static constexpr int32 Num = 6;
    static float Get(const FTwoVectors& V, int32 I)
    {
        // The quotient picks the vector and the remainder its axis: component 4 is in V2, and 4 %
        // 3 = 1 makes it V2.Y.
        return TCurveComponents<FVector>::Get(I < 3 ? V.V1 : V.V2, I % 3);
    }
    static void Set(FTwoVectors& V, int32 I, float F)
    {
        TCurveComponents<FVector>::Set(I < 3 ? V.V1 : V.V2, I % 3, F);
    }
};

// Keeps keyed values sorted by InVal and evaluates between them. AddPoint and MovePoint preserve
// the order that Eval relies on; code that edits Points directly must do the same. Neither
// recomputes tangents, so call AutoSetTangents after changing keys, values or modes.
template <class T> struct FInterpCurve
{
    TArray<FInterpCurvePoint<T>> Points;

    // The smallest and largest output of the points, per component;
    // Default for both when there are none.
    void CalcBounds(T& OutMin, T& OutMax, const T& Default = T{}) const
    {
        if (Points.empty())
        {
            OutMin = OutMax = Default;
            return;
        }
        // Seeding from a real point keeps zero out of the result: outputs 5 and 7 give 5..7, not
        // 0..7. Only the keys are measured, and a cubic segment may swing beyond them.
        OutMin = OutMax = Points[0].OutVal;
        for (const FInterpCurvePoint<T>& P : Points)
            for (int32 C = 0; C < TCurveComponents<T>::Num; ++C)
            {
                const float V = TCurveComponents<T>::Get(P.OutVal, C);
                TCurveComponents<T>::Set(OutMin, C, Min(TCurveComponents<T>::Get(OutMin, C), V));
                TCurveComponents<T>::Set(OutMax, C, Max(TCurveComponents<T>::Get(OutMax, C), V));
            }
    }

    // Tangents of the automatic points (CurveAuto, CurveAutoClamped): the
    // slope from the previous to the next point scaled by 1 - Tension, flat
    // at both ends; a clamped point at a local extreme (per component) is
    // flat too. Linear and constant points get flat tangents; user and
    // broken ones keep theirs.
    void AutoSetTangents(float Tension = 0.0f)
    {
        // The loop tests I + 1 < N instead of I < N - 1, because N is unsigned and N - 1 would
        // wrap to a huge value for an empty curve.
        const size_t N = Points.size();
        for (size_t I = 0; I < N; ++I)
        {
            FInterpCurvePoint<T>& P = Points[I];
            if (P.InterpMode == CIM_CurveUser || P.InterpMode == CIM_CurveBreak)
                continue;
            // Starts flat. Linear and constant points as well as both ends skip the block below
            // and store this zero.
            T Tangent{};
            if (P.IsCurveKey() && I > 0 && I + 1 < N)
            {
                const FInterpCurvePoint<T>& Prev = Points[I - 1];
                const FInterpCurvePoint<T>& Next = Points[I + 1];
                // Neighbours may share an InVal; the floor keeps the division below from being by
                // zero.
                const float TimeDiff = Max(Next.InVal - Prev.InVal, KINDA_SMALL_NUMBER);
                for (int32 C = 0; C < TCurveComponents<T>::Num; ++C)
                {
                    const float A = TCurveComponents<T>::Get(Prev.OutVal, C);
                    const float B = TCurveComponents<T>::Get(P.OutVal, C);
                    const float D = TCurveComponents<T>::Get(Next.OutVal, C);
                    // Ties count as extremes, so 2, 2, 5 is flat at the middle point. That keeps a
                    // clamped curve from leaving a plateau early.
                    const bool bExtreme = (B >= A && B >= D) || (B <= A && B <= D);
                    // With neighbours (0, 0) and (4, 8) and Tension 0 the slope is 8 / 4 = 2;
                    // Tension 0.5 halves it to 1. The point's own value matters only for the
                    // extreme test.
                    const float Slope = P.InterpMode == CIM_CurveAutoClamped && bExtreme
                                            ? 0.0f
                                            : (1.0f - Tension) * (D - A) / TimeDiff;
                    TCurveComponents<T>::Set(Tangent, C, Slope);
                }
            }
            // Equal arrive and leave slopes make the curve pass through an automatic key without a
            // corner.
            P.ArriveTangent = Tangent;
            P.LeaveTangent = Tangent;
        }
    }

    // Moves point Index to NewInVal keeping InVal order; answers its new index
    // (Index unchanged when out of range).
    int32 MovePoint(int32 Index, float NewInVal)
    {
        // The sign is tested before the cast, as a negative index would turn into a huge size_t.
        if (Index < 0 || size_t(Index) >= Points.size())
            return Index;
        // A copy and not a reference, because the erase below destroys the element.
        FInterpCurvePoint<T> P = Points[size_t(Index)];
        Points.erase(Points.begin() + Index);
        // AddPoint is used here to find the slot. With keys at 0, 1 and 2, moving index 0 to 1.5
        // leaves 1 and 2, and the point returns at index 1.
        const int32 NewIndex = AddPoint(NewInVal, P.OutVal, P.InterpMode);
        // AddPoint built a fresh point with zero tangents; writing the saved copy over it restores
        // them.
        Points[size_t(NewIndex)] = P;
        // The copy still carries the old InVal, so this must follow the assignment above.
        Points[size_t(NewIndex)].InVal = NewInVal;
        return NewIndex;
    }

    // Inserts a point keeping InVal order (after points with the same InVal); answers its index.
    int32 AddPoint(float InVal, const T& OutVal, uint8 Mode = CIM_Linear)
    {
        size_t I = 0;
        // The <= steps past equal keys, so points added at the same InVal keep the order in which
        // they were added.
        while (I < Points.size() && Points[I].InVal <= InVal)
            ++I;
        // Tangents start at zero, so a new curve key is flat until they are set.
        FInterpCurvePoint<T> P;
        P.InVal = InVal;
        P.OutVal = OutVal;
        P.InterpMode = Mode;
        Points.insert(Points.begin() + I, P);
        return int32(I);
    }

    // The value at InVal; before the first point the first value, after the last the last.
    T Eval(float InVal, const T& Default = T{}) const
    {
        const size_t N = Points.size();
        if (N == 0)
            return Default;
        if (N == 1 || InVal <= Points[0].InVal)
            return Points[0].OutVal;
        // With this and the test above, an ordinary InVal lies strictly between the first and last
        // key, so the search below always leaves a point I + 1 to read.
        if (InVal >= Points[N - 1].InVal)
            return Points[N - 1].OutVal;
        size_t I = 0;
        // Among keys sharing an InVal the last one wins, which makes a step possible: with keys at
        // 0, 1, 1 and 2, evaluating at 1 stops at index 2.
        while (I + 1 < N && Points[I + 1].InVal <= InVal)
            ++I;
        const FInterpCurvePoint<T>& P0 = Points[I];
        const FInterpCurvePoint<T>& P1 = Points[I + 1];
        const float Diff = P1.InVal - P0.InVal;
        // Written as !(Diff > 0) so that a NaN is caught together with zero before the division. A
        // constant point holds its value until the next key is reached.
        if (!(Diff > 0.0f) || P0.InterpMode == CIM_Constant)
            return P0.OutVal;
        const float Alpha = (InVal - P0.InVal) / Diff;
        if (P0.InterpMode == CIM_Linear)
            return Lerp(P0.OutVal, P1.OutVal, Alpha);
        // The stored tangents are per unit of InVal while the cubic runs over 0..1, hence the
        // factor Diff: a slope of 2 across a segment 4 long becomes 8.
        return CubicInterp(P0.OutVal, P0.LeaveTangent * Diff, P1.OutVal, P1.ArriveTangent * Diff, Alpha);
    }
};

using FInterpCurveFloat = FInterpCurve<float>;
using FInterpCurveVector = FInterpCurve<FVector>;
using FInterpCurveVector2D = FInterpCurve<FVector2D>;
using FInterpCurveLinearColor = FInterpCurve<FLinearColor>;
using FInterpCurveTwoVectors = FInterpCurve<FTwoVectors>;
