// 32-bit handles for object references kept in 32-bit fields.
#pragma once

#include "Platform/Core/CoreTypes.h"

// A new handle for Ptr; 0 for nullptr or when the table is full. 0 is never
// a handle. Registering the same pointer twice gives two handles.
uint32 appRegisterHandle(void* Ptr);
// The pointer of a live handle; nullptr for 0, unknown or released handles.
void* appResolveHandle(uint32 Handle);
// Frees the handle; it then resolves to nullptr, even after its slot is reused.
void appReleaseHandle(uint32 Handle);

// Handle layout: the low bits are the slot + 1, the high bits a generation
// count that changes each time a slot is released.
inline constexpr uint32 HANDLE_SLOT_BITS = 20;
inline constexpr uint32 HANDLE_MAX_SLOTS = (1u << HANDLE_SLOT_BITS) - 1;
