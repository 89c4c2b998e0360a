/*
 * Rates the machine in six categories and takes the weakest as its level, then turns a level into
 * engine settings. Machine facts pass through the two probes into one plain input record, the
 * rating functions turn that record into numbers without asking the machine again, and the minimum
 * becomes the level. Applying a level is a separate path that starts from a number, looks up a
 * preset row and writes it to the configuration. The functions share no mutable state of their
 * own, so both paths can run on made-up facts.
 */
#include "Development/Src/QuorGame/Core/QuorHardwareCompat.h"

#include "Development/Src/QuorGame/Core/QuorHardwareProbe.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/D3D9/HardwareFacts.h"

#include <algorithm>

namespace
{
// Each threshold table must stay in ascending order, because the count is found by binary search.
// Two cores at 1800 MHz give 3600, which reaches four entries and rates 4.
constexpr std::array<int32, 5> ProcessorThresholds = {2048, 2560, 3072, 3584, 4096}; // cores x MHz
// A repeated entry makes the rating jump: 1023 MB rates 1, while 1024 MB reaches two equal entries
// at once and rates 3.
constexpr std::array<int32, 5> MemoryThresholds = {512, 1024, 1024, 2048, 3072};     // MB
constexpr std::array<int32, 5> VideoMemoryThresholds = {128, 128, 256, 512, 512};    // MB
// With these repeats the outcome is 0 below major 2, 3 for major 2 and 5 for major 3.
constexpr std::array<int32, 5> ShaderModelThresholds = {2, 2, 2, 3, 3};

constexpr uint32 VendorAti = 0x1002;
constexpr uint32 VendorNvidia = 0x10DE;

// The digit in a list's name is the rating its device ids receive.
constexpr std::array<uint16, 29> AtiList2 = {0x554F, 0x556F, 0x4A48, 0x4A6F, 0x4A4C, 0x5548, 0x4A6C, 0x4A6A,
                                             0x5568, 0x556E, 0x554D, 0x4A4F, 0x556D, 0x554B, 0x556B, 0x4A49,
                                             0x5549, 0x5569, 0x4A69, 0x4A4A, 0x4A54, 0x4A74, 0x4A4B, 0x5D57,
                                             0x4A50, 0x554A, 0x4A70, 0x556A, 0x554E};
constexpr std::array<uint16, 35> AtiList3 = {
    0x5D4D, 0x4B4B, 0x4B6C, 0x5D6D, 0x4B6B, 0x5D4F, 0x5D6F, 0x4B4A, 0x4B6A, 0x4B49, 0x4B69, 0x5D52,
    0x5D72, 0x4B4C, 0x7102, 0x7101, 0x7284, 0x7188, 0x718A, 0x71C0, 0x7181, 0x71CD, 0x71C2, 0x71E2,
    0x7160, 0x71E0, 0x71A1, 0x71ED, 0x7291, 0x72B1, 0x71C6, 0x71C1, 0x71C7, 0x71E6, 0x71E1};
constexpr std::array<uint16, 40> AtiList4 = {0x7100, 0x7108, 0x7109, 0x710A, 0x710B, 0x710C, 0x7120, 0x7128,
                                             0x712A, 0x7129, 0x712B, 0x712C, 0x7240, 0x7243, 0x7244, 0x7245,
                                             0x7246, 0x7247, 0x7248, 0x7249, 0x724A, 0x724B, 0x724C, 0x724D,
                                             0x724E, 0x724F, 0x7260, 0x7263, 0x7264, 0x7265, 0x7266, 0x7267,
                                             0x7268, 0x7269, 0x726A, 0x726B, 0x726C, 0x726D, 0x726E, 0x726F};
constexpr std::array<uint16, 4> AtiList5 = {0x7280, 0x72A0, 0x7288, 0x9400};
constexpr std::array<uint16, 29> NvidiaList3 = {
    0x00C8, 0x00C9, 0x0211, 0x0041, 0x00C1, 0x0212, 0x00C2, 0x0042, 0x0215, 0x0045,
    0x0047, 0x00F6, 0x00C0, 0x0043, 0x0048, 0x0218, 0x00C3, 0x0040, 0x00F0, 0x00F9,
    0x0092, 0x0090, 0x0091, 0x00F5, 0x0098, 0x0099, 0x0291, 0x0292, 0x0298};
constexpr std::array<uint16, 12> NvidiaList4 = {0x0290, 0x0293, 0x0294, 0x0295, 0x02E4, 0x0299,
                                                0x0297, 0x0402, 0x0400, 0x0407, 0x0425, 0x0409};
constexpr std::array<uint16, 3> NvidiaList5 = {0x0191, 0x0193, 0x0194};

// The comparison is done at full width, so a device id above 0xFFFF matches no entry instead of
// being cut down to one.
template <size_t N> bool Holds(const std::array<uint16, N>& List, uint32 Device)
{
    return std::find(List.begin(), List.end(), Device) != List.end();
}

// Rates a chip of a known vendor that is in none of the lists, never above 2. Major 3 with 256 MB
// of local memory gives 2; the same chip with 64 MB, or any chip of major 2, gives 1.
int32 ChipFallback(int32 PixelShaderMajor, int32 LocalVideoMemoryMB)
{
    if (PixelShaderMajor < 3)
        return 1;
    if (LocalVideoMemoryMB < 128)
        return 1;
    return 2;
}

// One row of settings per level; the row index is the level minus 1.
struct FDetailPreset
{
    int32 ResX;
    int32 ResY;
    int32 DetailMode;
    bool bDynamicShadows;
    bool bBloom;
    int32 MaxAnisotropy;
};

// Levels 1 to 5.
constexpr std::array<FDetailPreset, 5> DetailPresets = {{
    {800, 600, 1, false, false, 0},
    {800, 600, 1, false, true, 2},
    {1024, 768, 2, true, true, 4},
    {1024, 768, 3, true, true, 8},
    {1024, 768, 3, true, true, 16},
}};

constexpr const TCHAR* SystemSettingsSection = TEXT("SystemSettings");
constexpr const TCHAR* WindowSection = TEXT("WinDrv.WindowsClient");
} // namespace

// The search finds the first threshold greater than Value, and its index equals the number of
// thresholds at or below it. A value equal to a threshold therefore counts as reaching it, and one
// above them all gives 5.
int32 HardwareCompat_CountReached(const std::array<int32, 5>& Thresholds, int64 Value)
{
    return static_cast<int32>(std::upper_bound(Thresholds.begin(), Thresholds.end(), Value,
                                               [](int64 V, int32 T) { return V < T; }) -
                              Thresholds.begin());
}

int32 HardwareCompat_PhysicalMemoryMB(uint64 TotalBytes)
{
    // The fraction of a megabyte is dropped first, then the rest is rounded up. A machine that
    // reports 1000 MB becomes 1024 and so still reaches the 1024 thresholds; 992 is already a
    // multiple of 32 and stays.
    const uint64 MB = ((TotalBytes >> 20) + 31) & ~uint64(31);
    // The cap is itself a multiple of 32, so a huge total keeps the rounding rule and fits the
    // signed result.
    return static_cast<int32>(std::min<uint64>(MB, INT32_MAX & ~31));
}

// Looks the device id up in the vendor's lists from the lowest rating to the highest, so an id
// present in two lists would get the lower one.
int32 HardwareCompat_RateChip(uint32 VendorId, uint32 DeviceId, int32 PixelShaderMajor,
                              int32 LocalVideoMemoryMB)
{
    // This test comes before the lists, so even a listed chip rates 0 here. It also catches a
    // major of 0, which the probe leaves when it could not read the capabilities.
    if (PixelShaderMajor <= 1)
        return 0;
    if (VendorId == VendorAti)
    {
        if (Holds(AtiList2, DeviceId))
            return 2;
        if (Holds(AtiList3, DeviceId))
            return 3;
        if (Holds(AtiList4, DeviceId))
            return 4;
        if (Holds(AtiList5, DeviceId))
            return 5;
        return ChipFallback(PixelShaderMajor, LocalVideoMemoryMB);
    }
    if (VendorId == VendorNvidia)
    {
        if (Holds(NvidiaList3, DeviceId))
            return 3;
        if (Holds(NvidiaList4, DeviceId))
            return 4;
        if (Holds(NvidiaList5, DeviceId))
            return 5;
        return ChipFallback(PixelShaderMajor, LocalVideoMemoryMB);
    }
    // Any other vendor gets 1 whatever its memory or shader model, which holds the whole level to
    // 1 at most.
    return 1;
}

int32 HardwareCompat_RateSystem(uint32 MajorVersion, uint32 MinorVersion)
{
    // A pass-or-fail rating: 5.0 gives 0, while 5.1 and 6.0 give 5. It either leaves the level to
    // the other ratings or forces it to 0.
    return MajorVersion > 5 || (MajorVersion == 5 && MinorVersion != 0) ? 5 : 0;
}

// Ratings of 4, 3, 5, 5, 2 and 5 give level 2 with the chip as the lowest.
FHardwareRatings HardwareCompat_Rate(const FHardwareRatingInputs& In)
{
    FHardwareRatings R;
    // Every enumerator before Count needs a value from here; one left out would stay 0 and pull
    // the level down to 0.
    const auto Set = [&R](EHardwareRating Which, int32 Value)
    { R.Ratings[static_cast<size_t>(Which)] = Value; };
    // Both factors are widened before the multiplication, so the product cannot overflow 32 bits.
    Set(EHardwareRating::Processor,
        HardwareCompat_CountReached(ProcessorThresholds, int64(In.PhysicalCores) * int64(In.MaxClockMHz)));
    Set(EHardwareRating::Memory, HardwareCompat_CountReached(MemoryThresholds, In.PhysicalMemoryMB));
    Set(EHardwareRating::VideoMemory, HardwareCompat_CountReached(VideoMemoryThresholds, In.VideoMemoryMB));
    // The weaker of the two shader majors decides: pixel 3 with vertex 2 is rated as 2.
    Set(EHardwareRating::ShaderModel,
        HardwareCompat_CountReached(ShaderModelThresholds,
                                    std::min(In.PixelShaderMajor, In.VertexShaderMajor)));
    Set(EHardwareRating::Chip,
        HardwareCompat_RateChip(In.VendorId, In.DeviceId, In.PixelShaderMajor, In.LocalVideoMemoryMB));
    Set(EHardwareRating::System, HardwareCompat_RateSystem(In.SystemMajorVersion, In.SystemMinorVersion));
    // The first of equal minimums is found, so a tie names the rating that comes first in the
    // enumeration.
    const auto Lowest = std::min_element(R.Ratings.begin(), R.Ratings.end());
    R.Level = *Lowest;
    R.Lowest = static_cast<EHardwareRating>(Lowest - R.Ratings.begin());
    return R;
}

// Each probe works on its own copy of the facts. Probe has to run before the getters are read, as
// until then they answer their initial zeros.
FHardwareRatingInputs HardwareCompat_GatherInputs(const FMachineFacts& Facts)
{
    ProcessorDevice Processor(Facts.Processor);
    Processor.Probe();
    VideoDevice Video(Facts.Video);
    Video.Probe();

    FHardwareRatingInputs In;
    In.PhysicalCores = Processor.GetPhysicalCoreCount();
    In.MaxClockMHz = Processor.GetMaxClock();
    In.PhysicalMemoryMB = HardwareCompat_PhysicalMemoryMB(Facts.System.TotalPhysicalMemory);
    In.VideoMemoryMB = Video.GetVideoMemory();
    In.LocalVideoMemoryMB = Video.GetLocalVideoMemory();
    In.PixelShaderMajor = Video.GetPixelShaderMajor();
    In.VertexShaderMajor = Video.GetVertexShaderMajor();
    In.VendorId = Video.GetVendorId();
    In.DeviceId = Video.GetDeviceId();
    In.SystemMajorVersion = Facts.System.MajorVersion;
    In.SystemMinorVersion = Facts.System.MinorVersion;
    return In;
}

int32 HardwareCompat_ComputeLevel(const FMachineFacts& Facts)
{
    return HardwareCompat_Rate(HardwareCompat_GatherInputs(Facts)).Level;
}

// The clamp has to come before the table lookup, since it keeps the row index within 0 to 4.
FCompatLevelSettings HardwareCompat_GetLevelSettings(int32 Level, const FSystemFacts& System)
{
    FCompatLevelSettings S;
    S.Level = std::clamp(Level, 1, 5);
    const FDetailPreset& P = DetailPresets[static_cast<size_t>(S.Level - 1)];
    S.ResX = P.ResX;
    S.ResY = P.ResY;
    S.DetailMode = P.DetailMode;
    S.bDynamicShadows = P.bDynamicShadows;
    S.bBloom = P.bBloom;
    S.MaxAnisotropy = P.MaxAnisotropy;
    // The limit is one byte below 3 GB, so a total of exactly 3 GB already passes.
    S.bLargeMemory = System.b32BitProcessOn64BitSystem && System.MajorVersion > 5 &&
                     System.TotalPhysicalMemory > 0xBFFFFFFFull;
    return S;
}

// Writes configuration values only and does not touch a running window. The resolution and the
// windowed mode go to both ini files and must agree there.
bool HardwareCompat_ApplyLevel(int32 Level, const FSystemFacts& System)
{
    const FCompatLevelSettings S = HardwareCompat_GetLevelSettings(Level, System);
    GConfig->SetInt(WindowSection, TEXT("StartupResolutionX"), S.ResX, GEngineIni);
    GConfig->SetInt(WindowSection, TEXT("StartupResolutionY"), S.ResY, GEngineIni);
    GConfig->SetBool(WindowSection, TEXT("StartupFullscreen"), false, GEngineIni);

    GConfig->SetInt(SystemSettingsSection, TEXT("ResX"), S.ResX, GSystemSettingsIni);
    GConfig->SetInt(SystemSettingsSection, TEXT("ResY"), S.ResY, GSystemSettingsIni);
    GConfig->SetBool(SystemSettingsSection, TEXT("Fullscreen"), false, GSystemSettingsIni);
    GConfig->SetInt(SystemSettingsSection, TEXT("DetailMode"), S.DetailMode, GSystemSettingsIni);
    GConfig->SetBool(SystemSettingsSection, TEXT("DynamicShadows"), S.bDynamicShadows, GSystemSettingsIni);
    GConfig->SetBool(SystemSettingsSection, TEXT("Bloom"), S.bBloom, GSystemSettingsIni);
    GConfig->SetInt(SystemSettingsSection, TEXT("MaxAnisotropy"), S.MaxAnisotropy, GSystemSettingsIni);
    GConfig->SetBool(SystemSettingsSection, TEXT("bLargeMemory"), S.bLargeMemory, GSystemSettingsIni);
    return true;
}

// Queries and rates the machine anew at each call. It keeps the full ratings instead of just the
// level, so that the log shows which of them holds the level down.
int32 HardwareProbe_GetLevel()
{
    const FMachineFacts Facts = appQueryMachineFacts();
    const FHardwareRatings R = HardwareCompat_Rate(HardwareCompat_GatherInputs(Facts));
    GLog->Logf(
        NAME_Init,
        TEXT("Hardware compatibility level %d (processor %d, memory %d, video memory %d, shader model %d, "
             "chip %d, system %d)"),
        R.Level, R.Get(EHardwareRating::Processor), R.Get(EHardwareRating::Memory),
        R.Get(EHardwareRating::VideoMemory), R.Get(EHardwareRating::ShaderModel),
        R.Get(EHardwareRating::Chip), R.Get(EHardwareRating::System));
    return R.Level;
}

// Only the system facts are queried, because the large-memory switch is the one setting that
// depends on the machine as well as on the level.
bool CompatLevel_Apply(int32 Level)
{
    return HardwareCompat_ApplyLevel(Level, appQuerySystem());
}
