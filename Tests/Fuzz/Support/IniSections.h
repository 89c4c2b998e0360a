// The section names of an ini text, found the way a reader of the file sees
// them: lines "[Name]" after the text is decoded.
#pragma once

#include "Platform/Core/FString.h"

#include <utility>

#include <cstddef>
#include <cstdint>

TArray<FString> Fuzz_IniSectionNames(const uint8_t* Data, size_t Size);

// The key=value pairs of Section in File, in file order, without the keys
// that the getters cannot ask for (they take zero-terminated names).
TArray<std::pair<FString, FString>> Fuzz_AskablePairs(const FString& Section, const FString& File);
