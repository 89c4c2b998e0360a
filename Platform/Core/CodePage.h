// The system's narrow code page, CP932 (Japanese Shift-JIS as Windows has it).
#pragma once

#include "Platform/Core/FString.h"

#include <string>
#include <string_view>

// Bytes that are not valid CP932 and characters CP932 cannot hold become '?'.
FString appFromCP932(std::string_view Bytes);
std::string appToCP932(const FString& Text);
