// 32-bit signed arithmetic that wraps as the original's did: sums, products
// and shifts go through unsigned arithmetic, never undefined behaviour.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 appWrapAdd(int32 A, int32 B)
{
    return int32(uint32(A) + uint32(B));
}
inline constexpr int32 appWrapSub(int32 A, int32 B)
{
    return int32(uint32(A) - uint32(B));
}
inline constexpr int32 appWrapMul(int32 A, int32 B)
{
    return int32(uint32(A) * uint32(B));
}
inline constexpr int32 appWrapNeg(int32 A)
{
    return int32(0u - uint32(A));
}
// Shift counts are taken modulo 32, as the x86 shift does.
inline constexpr int32 appWrapShl(int32 A, int32 B)
{
    return int32(uint32(A) << (uint32(B) & 31u));
}
inline constexpr int32 appShr(int32 A, int32 B)
{
    return A >> (uint32(B) & 31u);
}
// Truncates toward zero; a zero divisor gives Otherwise, and INT32_MIN / -1
// wraps to INT32_MIN.
inline constexpr int32 appWrapDiv(int32 A, int32 B, int32 Otherwise)
{
    if (B == 0)
        return Otherwise;
    if (B == -1)
        return appWrapNeg(A);
    return A / B;
}
// The remainder's sign follows the dividend; a zero divisor gives Otherwise,
// and INT32_MIN % -1 is 0.
inline constexpr int32 appWrapRem(int32 A, int32 B, int32 Otherwise)
{
    if (B == 0)
        return Otherwise;
    if (B == -1)
        return 0;
    return A % B;
}
