#include "Platform/Engine/DebugLines.h"

#include <gtest/gtest.h>

namespace
{
TEST(DebugLinesTest, LinesStayPerWorldUntilTheirKindIsFlushed)
{
    UWorld* const A = reinterpret_cast<UWorld*>(0x10);
    UWorld* const B = reinterpret_cast<UWorld*>(0x20);
    DrawDebugLine(A, {0, 0, 0}, {1, 0, 0}, FColor(255, 0, 0), false);
    DrawDebugLine(A, {0, 0, 0}, {0, 1, 0}, FColor(0, 255, 0), true);
    DrawDebugLine(B, {0, 0, 0}, {0, 0, 1}, FColor(0, 0, 255), false);
    DrawDebugLine(nullptr, {0, 0, 0}, {0, 0, 1}, FColor(0, 0, 255), false);
    ASSERT_EQ(GetDebugLines(A).size(), 2u);
    EXPECT_EQ(GetDebugLines(A)[1].End.Y, 1.0f);
    EXPECT_TRUE(GetDebugLines(nullptr).empty());

    FlushDebugLines(A, false);
    ASSERT_EQ(GetDebugLines(A).size(), 1u);
    EXPECT_TRUE(GetDebugLines(A)[0].bPersistent);
    EXPECT_EQ(GetDebugLines(B).size(), 1u);
    FlushDebugLines(A, true);
    FlushDebugLines(B, false);
    EXPECT_TRUE(GetDebugLines(A).empty());
    EXPECT_TRUE(GetDebugLines(B).empty());
}
} // namespace
