/*
 * Gathers processor facts from two sources: the cpuid instruction where the build target has it,
 * and the system's text files under a given root. appQueryProcessor runs the cpuid part first,
 * then fills what is still missing from /proc/cpuinfo and takes clock speeds from cpufreq, with
 * cpuinfo as the fallback. The feature test works purely on the registers stored in the facts, so
 * it can run at any time after the query.
 */
#include "Platform/D3D9/HardwareFacts.h"

#include "Platform/D3D9/SysFiles.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define VDK_HAS_CPUID 1
#else
#define VDK_HAS_CPUID 0
#endif

namespace
{
FCpuIdRegisters CpuId(uint32 Leaf, uint32 SubLeaf = 0)
{
    FCpuIdRegisters R;
#if VDK_HAS_CPUID
    __cpuid_count(Leaf, SubLeaf, R.Eax, R.Ebx, R.Ecx, R.Edx);
#else
    (void)Leaf;
    (void)SubLeaf;
#endif
    return R;
}

void ReadCpuId(FProcessorFacts& Facts)
{
#if VDK_HAS_CPUID
    // A maximum leaf of zero here means cpuid cannot be used, so bHasCpuId and the registers keep
    // their defaults.
    if (__get_cpuid_max(0, nullptr) == 0)
        return;
    const FCpuIdRegisters Leaf0 = CpuId(0);
    Facts.bHasCpuId = true;
    Facts.MaxLeaf = Leaf0.Eax;
    // Twelve characters plus the terminating zero. The vendor text lies in Ebx, Edx, Ecx, in that
    // order, not in register order.
    char Vendor[13] = {};
    std::memcpy(Vendor, &Leaf0.Ebx, 4);
    std::memcpy(Vendor + 4, &Leaf0.Edx, 4);
    std::memcpy(Vendor + 8, &Leaf0.Ecx, 4);
    Facts.Vendor = Vendor;
    // A leaf above the reported maximum does not return data of its own, so each one is asked for
    // only when the processor announces it.
    if (Facts.MaxLeaf >= 1)
        Facts.Leaf1 = CpuId(1);
    if (Facts.MaxLeaf >= 4)
        Facts.Leaf4 = CpuId(4, 0);
    const uint32 MaxExtended = CpuId(0x80000000).Eax;
    // The extended range has its own maximum; a smaller answer means that the range does not
    // exist.
    if (MaxExtended >= 0x80000000)
    {
        Facts.MaxExtendedLeaf = MaxExtended;
        if (MaxExtended >= 0x80000001)
            Facts.Extended1 = CpuId(0x80000001);
        if (MaxExtended >= 0x80000008)
            Facts.Extended8 = CpuId(0x80000008);
    }
#else
    (void)Facts;
#endif
}

uint32 ParseMHz(const std::string& Text)
{
    double MHz = 0.0;
    const auto R = std::from_chars(Text.data(), Text.data() + Text.size(), MHz);
    // Rounds to the nearest whole number: "2894.561" gives 2895. Text that is not a positive
    // number gives 0, which the caller treats as unknown.
    return R.ec == std::errc() && MHz > 0.0 ? static_cast<uint32>(MHz + 0.5) : 0;
}
} // namespace

bool appHasProcessorFeature(const FProcessorFacts& Facts, EProcessorFeature Feature)
{
    switch (Feature)
    {
        case EProcessorFeature::SSE:
            return (Facts.Leaf1.Edx >> 25) & 1;
        case EProcessorFeature::SSE2:
            return (Facts.Leaf1.Edx >> 26) & 1;
        case EProcessorFeature::SSE3:
            return Facts.Leaf1.Ecx & 1;
        case EProcessorFeature::HyperThreading:
            return (Facts.Leaf1.Edx >> 28) & 1;
    }
    return false;
}

FProcessorFacts appQueryProcessor(const std::string& Root)
{
    FProcessorFacts Facts;
    ReadCpuId(Facts);

    const std::string CpuInfo = SysFiles::Read(Root + "/proc/cpuinfo").value_or("");
    // The cpuid vendor wins; cpuinfo is asked only when there is none.
    if (Facts.Vendor.empty())
    {
        const std::vector<std::string> Vendors = SysFiles::Values(CpuInfo, "vendor_id");
        Facts.Vendor = Vendors.empty() || Vendors.front().empty() ? "unknown" : Vendors.front();
    }
    Facts.ProcessorCount = static_cast<int32>(SysFiles::Values(CpuInfo, "processor").size());
    // The running system is asked only for the real root, so a count is not mixed into another
    // root's facts. sysconf can return -1, hence the floor of 1.
    if (Facts.ProcessorCount == 0 && Root.empty())
        Facts.ProcessorCount = static_cast<int32>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));

    // The system lists each processor's local identifier; no need to move
    // the thread from processor to processor to read them.
    std::vector<std::string> Ids = SysFiles::Values(CpuInfo, "initial apicid");
    if (Ids.empty())
        Ids = SysFiles::Values(CpuInfo, "apicid");
    for (const std::string& Id : Ids)
    {
        // Identifiers that do not parse are skipped, so this list can be shorter than
        // ProcessorCount.
        uint32 Value = 0;
        if (std::from_chars(Id.data(), Id.data() + Id.size(), Value).ec == std::errc())
            Facts.LocalApicIds.push_back(Value);
    }

    const std::string Freq = Root + "/sys/devices/system/cpu/cpu0/cpufreq/";
    // cpufreq counts in kHz: 3600000 becomes 3600 MHz.
    if (const std::optional<uint64> MaxKHz = SysFiles::ReadNumber(Freq + "cpuinfo_max_freq"))
        Facts.MaxClockMHz = static_cast<uint32>(*MaxKHz / 1000);
    if (const std::optional<uint64> CurKHz = SysFiles::ReadNumber(Freq + "scaling_cur_freq"))
        Facts.CurrentClockMHz = static_cast<uint32>(*CurKHz / 1000);
    const std::vector<std::string> MHz = SysFiles::Values(CpuInfo, "cpu MHz");
    if (!MHz.empty())
    {
        // The current clock must be settled first, because the maximum falls back to it.
        if (Facts.CurrentClockMHz == 0)
            Facts.CurrentClockMHz = ParseMHz(MHz.front());
        if (Facts.MaxClockMHz == 0)
            Facts.MaxClockMHz = Facts.CurrentClockMHz;
    }
    return Facts;
}
