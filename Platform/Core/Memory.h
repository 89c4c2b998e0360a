// Block memory helpers.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Zeroes Count bytes at Dest through the C library's memset. A memset of a
// known size is otherwise expanded inline as a string instruction, which is
// several times slower on processors without fast "rep stos".
void appMemzero(void* Dest, SIZE_T Count);
