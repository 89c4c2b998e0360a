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

TEST(ByteOrderTests, SixteenAndSixtyFourBitWords)
{
    std::array<uint8, 10> Bytes{};
    appStoreLittle16(Bytes.data(), 0xBEEFu);
    appStoreLittle64(Bytes.data() + 2, 0x0123456789ABCDEFull);
    EXPECT_EQ(Bytes, (std::array<uint8, 10>{0xEF, 0xBE, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}));
    EXPECT_EQ(appLoadLittle16(Bytes.data()), 0xBEEFu);
    EXPECT_EQ(appLoadLittle64(Bytes.data() + 2), 0x0123456789ABCDEFull);
}
