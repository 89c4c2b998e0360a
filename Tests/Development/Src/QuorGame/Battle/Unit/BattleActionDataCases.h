// Table-driven checks of sheet readers, shared by the action-data, action-status
// and unit-class tests: fields by byte offset, flag bits and registration.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

// A reader of one field: what is stored at Offset (Width bytes) and what it reads as.
struct FFieldReadCase
{
    const char* Name;
    int32 (*Read)(int32);
    int32 Offset, Width;
    uint32 Stored;
    int32 Expected;
};

// Each case reads its value from row Row, and 0 from row Row + 1.
inline void ExpectFieldReads(FBattleSheetSet& Sheets, int32 Sheet, int32 Row,
                             std::span<const FFieldReadCase> Cases)
{
    auto Store = [&](const FFieldReadCase& C, uint32 Value)
    {
        if (C.Width == 1)
            Sheets.Poke<uint8>(Sheet, Row, C.Offset, uint8(Value));
        else
            Sheets.Poke<uint16>(Sheet, Row, C.Offset, uint16(Value));
    };
    for (const FFieldReadCase& C : Cases)
    {
        Store(C, C.Stored);
        EXPECT_EQ(C.Read(Row), C.Expected) << C.Name;
        EXPECT_EQ(C.Read(Row + 1), 0) << C.Name << ": another row";
        Store(C, 0);
    }
}

// A test of bit Bit of the 32-bit word at Offset.
struct FBitCase
{
    const char* Name;
    int32 (*Test)(int32);
    int32 Offset, Bit;
};

// Each test answers 1 with only its bit set, and 0 with every other bit of
// the flag words of the row set.
inline void ExpectBitTests(FBattleSheetSet& Sheets, int32 Sheet, int32 Row,
                           std::initializer_list<int32> Words, std::span<const FBitCase> Cases)
{
    for (const FBitCase& C : Cases)
    {
        const uint32 Bit = 1u << C.Bit;
        for (int32 W : Words)
            Sheets.Poke<uint32>(Sheet, Row, W, 0u);
        Sheets.Poke<uint32>(Sheet, Row, C.Offset, Bit);
        EXPECT_EQ(C.Test(Row), 1) << C.Name;
        for (int32 W : Words)
            Sheets.Poke<uint32>(Sheet, Row, W, W == C.Offset ? ~Bit : ~0u);
        EXPECT_EQ(C.Test(Row), 0) << C.Name << ": every other bit set";
    }
}

// Every name stands in the battle-function table with its argument count.
inline void ExpectRegistered(const std::vector<std::pair<std::string, int32>>& Names)
{
    for (const auto& [Name, Count] : Names)
    {
        const FBattleFunctionEntry* E = BattleFunction_Find(Name.c_str());
        ASSERT_NE(E, nullptr) << Name;
        EXPECT_EQ(E->ArgCount, Count) << Name;
    }
}

// Adds the functions of an X-list of one-argument readers to a name list.
#define VDK_ONE_ARGUMENT_NAME(Function, ...) Names.emplace_back(#Function, 1);
