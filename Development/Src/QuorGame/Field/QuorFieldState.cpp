/*
 * Checks and fills the fixed-size field state block, and keeps boolean flags in a separate static
 * array. The flags are not written into the block.
 */
#include "Development/Src/QuorGame/Field/QuorFieldState.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int32 BoolWorkKinds = 16;
constexpr int32 BoolWorkIndices = 256;

std::array<bool, BoolWorkKinds * BoolWorkIndices>& _BoolWork()
{
    static std::array<bool, BoolWorkKinds * BoolWorkIndices> Work{};
    return Work;
}

// Both ranges matter: kind 2, index 5 is entry 517, but index 256 would land on the next kind's
// first flag.
bool _InStore(int32 Kind, int32 Index)
{
    return Kind >= 0 && Kind < BoolWorkKinds && Index >= 0 && Index < BoolWorkIndices;
}
} // namespace

uint32 QuorField_GetFieldStateSize()
{
    return QUOR_FIELD_STATE_SIZE;
}

int32 QuorField_SaveFieldState(std::span<uint8> Out)
{
    if (Out.size() < QUOR_FIELD_STATE_SIZE)
        return 0;
    // Bytes beyond the block's size are left untouched.
    std::fill_n(Out.begin(), QUOR_FIELD_STATE_SIZE, uint8(0));
    return 1;
}

bool QuorField_CheckFieldState(std::span<const uint8> In)
{
    return In.size() >= QUOR_FIELD_STATE_SIZE;
}

int32 QuorField_LoadFieldState(std::span<const uint8> In)
{
    return In.size() >= QUOR_FIELD_STATE_SIZE ? 1 : 0;
}

int32 QuorField_GetBoolWork(int32 Kind, int32 Index)
{
    // The range test must come first, as it guards the array access.
    return _InStore(Kind, Index) && _BoolWork()[size_t(Kind * BoolWorkIndices + Index)] ? 1 : 0;
}

void QuorField_SetBoolWork(int32 Kind, int32 Index, bool bValue)
{
    if (_InStore(Kind, Index))
        _BoolWork()[size_t(Kind * BoolWorkIndices + Index)] = bValue;
}
