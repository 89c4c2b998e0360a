/*
 * Pins int32 results where the plain C++ operators would overflow or have no defined answer.
 */
#include "Platform/Core/WrapMath.h"

#include <gtest/gtest.h>

#include <climits>

TEST(WrapMathTests, WrapsAtTheEdgesOfInt32)
{
    EXPECT_EQ(appWrapAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(appWrapSub(INT_MIN, 1), INT_MAX);
    EXPECT_EQ(appWrapMul(0x10000, 0x10000), 0);
    EXPECT_EQ(appWrapNeg(INT_MIN), INT_MIN);
    // Shift counts wrap at 32, so 33 shifts by 1.
    EXPECT_EQ(appWrapShl(1, 33), 2);
    EXPECT_EQ(appShr(-8, 33), -4);
}

TEST(WrapMathTests, DivisionAndRemainderGuards)
{
    // The third argument is the answer for a zero divisor.
    EXPECT_EQ(appWrapDiv(7, 0, -1), -1);
    EXPECT_EQ(appWrapDiv(INT_MIN, -1, 0), INT_MIN);
    EXPECT_EQ(appWrapDiv(-7, 2, 0), -3);
    EXPECT_EQ(appWrapRem(7, 0, 9), 9);
    EXPECT_EQ(appWrapRem(INT_MIN, -1, 9), 0);
    EXPECT_EQ(appWrapRem(-7, 2, 0), -1);
}
