/*
 * Reports a fixed system version, the physical memory and whether a 32-bit process runs on a
 * 64-bit kernel.
 */
#include "Platform/D3D9/HardwareFacts.h"

#include "Platform/D3D9/SysFiles.h"

#include <charconv>
#include <cstring>

#include <sys/utsname.h>
#include <unistd.h>

FSystemFacts appQuerySystem(const std::string& Root)
{
    FSystemFacts Facts;
    Facts.MajorVersion = 6;
    Facts.MinorVersion = 0;

    const std::vector<std::string> Total =
        SysFiles::Values(SysFiles::Read(Root + "/proc/meminfo").value_or(""), "MemTotal");
    uint64 KiB = 0;
    // Parsing stops at the unit: "16384 kB" gives 16384, stored as 16777216 bytes.
    if (!Total.empty() &&
        std::from_chars(Total.front().data(), Total.front().data() + Total.front().size(), KiB).ec ==
            std::errc())
        Facts.TotalPhysicalMemory = KiB * 1024;
    else if (Root.empty())
    {
        const long Pages = sysconf(_SC_PHYS_PAGES);
        const long PageSize = sysconf(_SC_PAGESIZE);
        // sysconf returns -1 on failure, which would turn into a huge number in the unsigned
        // product.
        if (Pages > 0 && PageSize > 0)
            Facts.TotalPhysicalMemory = static_cast<uint64>(Pages) * static_cast<uint64>(PageSize);
    }

    // Decided when compiling: a 64-bit build leaves the flag at its default.
    if constexpr (sizeof(void*) == 4)
    {
        utsname Name{};
        if (uname(&Name) == 0)
            Facts.b32BitProcessOn64BitSystem =
                std::strcmp(Name.machine, "x86_64") == 0 || std::strcmp(Name.machine, "aarch64") == 0;
    }
    return Facts;
}
