// Lines read against a format as the C run-time's wide scanf reads them: a
// blank of the format matches any run of white space, a conversion skips
// white space first, each value is stored as it is read, and the scan stops
// at the first mismatch. The conversions: %d a sign and at least one digit,
// %f a finite float (one too small for a float reads as 0 or a denormal),
// %s a run without white space.
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

// What %d does with a number beyond 32 bits.
enum class EScanIntRange : uint8
{
    Wrap,  // as the run-time's unchecked conversion: modulo 2^32
    Clamp, // held at the int32 limits
};

// Where the values go: each conversion stores into the next of its kind.
struct FLineScanTargets
{
    float* const* Floats = nullptr;
    int32* const* Ints = nullptr;
    FString* Word = nullptr; // every %s
    EScanIntRange IntRange = EScanIntRange::Clamp;
};

void appScanLine(std::u16string_view Line, std::u16string_view Format, const FLineScanTargets& Targets);

// The single conversions at At, which moves past what they read; false (At
// unchanged) when nothing fits.
void appScanSkipWhitespace(std::u16string_view Line, size_t& At);
bool appScanInt(std::u16string_view Line, size_t& At, int32& Out, EScanIntRange Range);
bool appScanFloat(std::u16string_view Line, size_t& At, float& Out);
