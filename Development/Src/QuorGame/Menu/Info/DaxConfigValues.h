// The record of the configuration screen's options, 48 bytes. So far no
// option is read or applied: both operations leave everything as it is.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <array>

struct FDaxConfigValues
{
    // Item numbers 0..16 name one option; any other number means all of them.
    static constexpr int32 AllItems = -1;

    std::array<uint8, 48> Bytes{};

    // Copies an item (or all) of the running game's settings into the record.
    static void Read(FDaxConfigValues& Record, int32 Item);
    // Puts an item (or all) of the record into the running game's settings.
    static void Apply(const FDaxConfigValues& Record, int32 Item);
};
static_assert(sizeof(FDaxConfigValues) == 48);
