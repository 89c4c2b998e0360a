// The flags, width and precision of one printf conversion, parsed in one
// place for every formatter (length modifiers and conversions stay each
// formatter's own).
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <string_view>

struct FPrintfConversionPrefix
{
    std::u16string_view Flags; // any of "-+ #0", as written
    bool bLeftAlign = false;   // '-' is among the flags
    bool bWidthStar = false;   // the width is the next argument
    std::u16string_view WidthDigits;
    int32 Width = -1;            // from the digits, at most the limit; -1 when none
    bool bPrecision = false;     // a '.' was written
    bool bPrecisionStar = false; // the precision is the next argument
    std::u16string_view PrecisionDigits;
    int32 Precision = -1; // from the digits (0 for a lone '.'), at most the limit; -1 when none
};

// Parses the flags, width and precision that start at Text[At], just after
// the '%'; numbers are held at MaxField. Answers the index after them.
size_t appParsePrintfPrefix(std::u16string_view Text, size_t At, int32 MaxField,
                            FPrintfConversionPrefix& Out);
