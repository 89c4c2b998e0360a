// Fixed-width types and the few macros every file of the tree uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using BYTE = uint8;
using WORD = uint16;
using DWORD = uint32;
using QWORD = uint64;
using SQWORD = int64;
using FLOAT = float;
using DOUBLE = double;
using SIZE_T = std::size_t;
using PTRINT = std::intptr_t;
using UPTRINT = std::uintptr_t;

// The engine's boolean: a 32-bit value, non-zero is true.
using UBOOL = uint32;

// Text is UTF-16 throughout the engine and the game.
using TCHAR = char16_t;
using ANSICHAR = char;
#define TEXT(s) u##s

inline constexpr int32 INDEX_NONE = -1;

template <class T> using TArray = std::vector<T>;

#define ARRAY_COUNT(a) (sizeof(a) / sizeof((a)[0]))
