// 32-bit battle arithmetic: sums and products wrap through unsigned
// arithmetic as the original's did, never undefined behaviour.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 Calc_Add(int32 A, int32 B)
{
    return int32(uint32(A) + uint32(B));
}
inline constexpr int32 Calc_Sub(int32 A, int32 B)
{
    return int32(uint32(A) - uint32(B));
}
inline constexpr int32 Calc_Mul(int32 A, int32 B)
{
    return int32(uint32(A) * uint32(B));
}
// Truncates toward zero; a zero divisor gives Otherwise, and INT32_MIN / -1
// wraps to INT32_MIN.
inline constexpr int32 Calc_Div(int32 A, int32 B, int32 Otherwise)
{
    if (B == 0)
        return Otherwise;
    if (B == -1)
        return Calc_Sub(0, A);
    return A / B;
}
