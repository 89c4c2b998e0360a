// Small readers of the system's text files (/sys, /proc), shared by the
// hardware queries of this module.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SysFiles
{
// The whole file, or nothing when it cannot be read.
std::optional<std::string> Read(const std::string& Path);
// The first line without surrounding white space.
std::optional<std::string> ReadLine(const std::string& Path);
// A number in the file's first line: decimal, or hexadecimal with "0x".
std::optional<uint64> ReadNumber(const std::string& Path);
std::string Trim(std::string_view Text);
// "key : value" lines as /proc/cpuinfo and /proc/meminfo write them; the
// values of every line whose key is Key, in order.
std::vector<std::string> Values(std::string_view Text, std::string_view Key);
} // namespace SysFiles
