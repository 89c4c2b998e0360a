// The field manager's saved state, as far as the save file reaches it: the
// state block of 97136 bytes and the boolean work flags the slot header reads.
// So far the block holds nothing: it is written as zeros and accepted as given.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <span>

inline constexpr uint32 QUOR_FIELD_STATE_SIZE = 97136;

uint32 QuorField_GetFieldStateSize();
// Copies the state block into the first QUOR_FIELD_STATE_SIZE bytes of Out;
// 1, or 0 when Out is shorter (nothing written).
int32 QuorField_SaveFieldState(std::span<uint8> Out);
// Whether a stored block can be loaded; nothing is changed.
bool QuorField_CheckFieldState(std::span<const uint8> In);
// Replaces the state with the block; 1, or 0 when In is shorter (nothing changed).
int32 QuorField_LoadFieldState(std::span<const uint8> In);

// Boolean work of a kind (0-15) and an index (0-255): 0 or 1; 0 outside the
// store. Setting outside the store does nothing.
int32 QuorField_GetBoolWork(int32 Kind, int32 Index);
void QuorField_SetBoolWork(int32 Kind, int32 Index, bool bValue);
