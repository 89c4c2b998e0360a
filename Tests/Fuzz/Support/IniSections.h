// The section names of an ini text, found the way a reader of the file sees
// them: lines "[Name]" after the text is decoded.
#pragma once

#include "Platform/Core/FString.h"

#include <cstddef>
#include <cstdint>

TArray<FString> Fuzz_IniSectionNames(const uint8_t* Data, size_t Size);

// Whether a section or key name can be asked for through the getters, which
// take zero-terminated names.
bool Fuzz_IsAskableName(const FString& Name);
