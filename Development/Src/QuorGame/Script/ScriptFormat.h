// printf-style formatting of narrow texts with values from built-in slots.
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

// Where the texts of %s conversions come from: native callers pass
// addresses, scripts pass byte offsets into their text blob.
struct FScriptTextSource
{
    bool bFromBlob = false; // values are offsets into Blob, else addresses
    const uint8* Blob = nullptr;
    int32 BlobSize = 0;

    // The zero-terminated text a value names; empty when a blob offset does
    // not name a whole text inside the blob.
    std::string_view Resolve(PTRINT Value) const;
};

// Formats Format (each byte becomes one character of the same code) with
// Values. Each conversion takes the next value: d i u x X o c as 32-bit
// integers, s S as a text of Source, p as an address, e f g as the integer's
// value; '*' widths and precisions take a value too. Length modifiers are
// accepted and ignored. A value past Count reads as 0; an unknown conversion
// is copied as written; a missing text is empty. The format is cut at MaxFormatChars characters and
// the result at MaxChars.
FString Script_FormatNarrow(std::string_view Format, const PTRINT* Values, int32 Count,
                            const FScriptTextSource& Source, int32 MaxFormatChars, int32 MaxChars);

// Each byte becomes one character of the same code (0-255).
FString Script_WidenBytewise(std::string_view Text);
