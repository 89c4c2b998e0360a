#include "Platform/Core/ByteOrder.h"

#include <gtest/gtest.h>

#include <array>

TEST(ByteOrderTests, StoresLowestByteFirstAndReadsItBack)
{
    std::array<uint8, 6> Bytes{0xEE, 0, 0, 0, 0, 0xEE};
    appStoreLittle32(Bytes.data() + 1, 0x89ABCDEFu);
    EXPECT_EQ(Bytes, (std::array<uint8, 6>{0xEE, 0xEF, 0xCD, 0xAB, 0x89, 0xEE}));
    EXPECT_EQ(appLoadLittle32(Bytes.data() + 1), 0x89ABCDEFu);
    EXPECT_EQ(appLoadLittle32(Bytes.data()), 0xABCDEFEEu);
}
