// What every fuzz target shares: the libFuzzer entry points, a quiet log, a
// scratch game tree of the running process and inputs made at replay time.
#pragma once

#include "Platform/Core/FString.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

// An input too large to keep as a file, made when the replay runs.
struct FFuzzInput
{
    std::string Name;
    std::vector<uint8_t> Bytes;
};

// The inputs a target makes at replay time (none unless the target defines it).
std::vector<FFuzzInput> FuzzGeneratedInputs();

// Mutes the log (stdout echo and the warning categories) unless
// VDK_FUZZ_VERBOSE is set. Every target calls it once.
void Fuzz_QuietLog();

// A fresh folder of this process below the system's temporary folder, laid
// out like the game tree (Binaries/, QuorGame/Config/, QuorGame/CookedPC/,
// QuorGame/Localization/INT/), with the file manager's base directory in
// Binaries/. Removed when the process exits normally.
const std::filesystem::path& Fuzz_ScratchTree();

// Writes Bytes to a file below the scratch tree (path with '/').
void Fuzz_WriteScratchFile(const std::string& Rel, const uint8_t* Data, size_t Size);

// Stops the process with a message naming the broken promise; the fuzzer
// keeps the input as a crash.
[[noreturn]] void Fuzz_Fail(const char* What);
#define FUZZ_CHECK(Cond, What)                                                                               \
    do                                                                                                       \
    {                                                                                                        \
        if (!(Cond))                                                                                         \
            Fuzz_Fail(What);                                                                                 \
    } while (0)

// Little-endian writer for hand-made inputs.
struct FFuzzBytes
{
    std::vector<uint8_t> Bytes;
    FFuzzBytes& U8(uint8_t V);
    FFuzzBytes& U16(uint16_t V);
    FFuzzBytes& U32(uint32_t V);
    FFuzzBytes& I32(int32_t V) { return U32(uint32_t(V)); }
    FFuzzBytes& U64(uint64_t V);
    FFuzzBytes& Raw(std::string_view Text);
    FFuzzBytes& Raw(const std::vector<uint8_t>& More);
};
