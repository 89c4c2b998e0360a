/*
 * Turns raw platform facts about the display adapter and the processor into the figures that the
 * compatibility rating reads. Each record owns a copy of its facts, and its Probe resets the
 * results, then decodes them step by step. A fact that is absent ends or skips a step and leaves
 * the initial value, so a zero stands for something that could not be found out. The getters have
 * meaning only after Probe.
 */
#include "Development/Src/QuorGame/Core/QuorHardwareProbe.h"

#include "Platform/Core/CodePage.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr uint64 MB = 1ull << 20;
constexpr int32 MaxNameLength = 511;
constexpr uint32 NvidiaMultiGpuBit = 0x10000000;

// The major version is one byte of the Direct3D version word: 0xFFFF0300 gives 3, while a major of
// 4 gives 0.
int32 ShaderMajor(uint32 Version)
{
    const int32 Major = static_cast<int32>(D3DSHADER_VERSION_MAJOR(Version));
    return Major > 3 ? 0 : Major;
}

// Narrow adapter text as wide text, at most 511 characters.
FString WideName(const std::string& Narrow, const TCHAR* Unknown)
{
    if (Narrow.empty())
        return FString(Unknown);
    // The cut comes after the conversion, so the limit counts wide characters and cannot split a
    // double-byte one.
    FString Wide = appFromCP932(Narrow);
    return Wide.Len() > MaxNameLength ? Wide.Left(MaxNameLength) : Wide;
}

bool IsIntel(const std::string& Vendor)
{
    return Vendor == "GenuineIntel";
}

bool IsAmd(const std::string& Vendor)
{
    return Vendor == "AuthenticAMD";
}
} // namespace

uint64 VideoDevice::RoundVideoMemory(uint64 Bytes)
{
    // The step depends on the size: 10 MB becomes 16, 60 MB becomes 64 and 65 MB becomes 128.
    // Exactly 64 MB still uses the 32 MB step and stays 64.
    const uint64 Step = Bytes > 64 * MB ? 64 * MB : (Bytes > 16 * MB ? 32 * MB : 8 * MB);
    return (Bytes + Step - 1) / Step * Step;
}

// Leaves both memory figures at 0 when there is no DirectDraw or no non-zero answer.
void VideoDevice::ProbeVideoMemory()
{
    if (!Facts.bHasDirectDraw)
        return;
    // The smallest answer that is not 0.
    uint64 Total = 0;
    for (uint64 Answer : Facts.AvailableVideoMemory)
        if (Answer != 0 && (Total == 0 || Answer < Total))
            Total = Answer;
    if (Total == 0)
        return;
    VideoMemoryMB = static_cast<int32>(RoundVideoMemory(Total) / MB);
    // A non-zero total proves that there is at least one answer, so taking the last one is valid.
    // Unlike the total, the local figure is not rounded up; a part of a megabyte is dropped.
    const uint64 Local = Facts.bHasDirectDraw2 ? Facts.LocalVideoMemory : Facts.AvailableVideoMemory.back();
    LocalVideoMemoryMB = static_cast<int32>(Local / MB);
}

// The facts are moved into a fresh record and come back with the assignment, so they are usable
// again below. The multi-GPU flags are set before the Direct3D test and are therefore known even
// without it.
void VideoDevice::Probe()
{
    // Start from a clean record, so that probing again gives the same.
    *this = VideoDevice(std::move(Facts));

    bNvidiaMultiGpu = Facts.NvidiaGpuCount && *Facts.NvidiaGpuCount > 0 && Facts.NvidiaMultiGpuState &&
                      (*Facts.NvidiaMultiGpuState & NvidiaMultiGpuBit) != 0;
    bAtiMultiGpu = Facts.AtiMultiGpuCount && *Facts.AtiMultiGpuCount > 1;
    if (!Facts.bHasDirect3D)
        return;

    ProbeVideoMemory();

    AdapterCount = Facts.AdapterCount;
    const FD3DAdapterIdentifier& Id = Facts.Identifier;
    Description = WideName(Id.Description, TEXT("Unknown Video Card"));
    DriverName = WideName(Id.Driver, TEXT("Unknown Video Driver"));
    VendorId = Id.VendorId;
    DeviceId = Id.DeviceId;
    // Four 16-bit parts, the highest first: 0x0007000F000B0064 reads as 7.15.11.100.
    for (int32 I = 0; I < 4; ++I)
        DriverVersion[I] = static_cast<int32>((Id.DriverVersion >> (48 - 16 * I)) & 0xFFFF);
    DriverVersionText = FString::Printf(TEXT("%d.%d.%d.%d"), DriverVersion[0], DriverVersion[1],
                                        DriverVersion[2], DriverVersion[3]);

    // Without capabilities the identification above is kept, but both shader majors stay 0, which
    // makes the shader and chip ratings 0.
    if (!Facts.bHasCaps)
        return;
    bHardwareTransformAndLight = (Facts.Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    PixelShaderMajor = ShaderMajor(Facts.Caps.PixelShaderVersion);
    VertexShaderMajor = ShaderMajor(Facts.Caps.VertexShaderVersion);
}

void ProcessorDevice::Probe()
{
    *this = ProcessorDevice(std::move(Facts));

    // Identification.
    Vendor = Facts.Vendor;
    // The signature packs all these fields: 0x000106A5 holds stepping 5, base model 10, base
    // family 6 and extended model 1. The combined model is then 26, or 10 for an AMD processor,
    // where the extended part counts only with base family 15.
    const uint32 Signature = Facts.Leaf1.Eax;
    const int32 BaseFamily = static_cast<int32>((Signature >> 8) & 0xF);
    const int32 BaseModel = static_cast<int32>((Signature >> 4) & 0xF);
    const int32 ExtendedFamily = static_cast<int32>((Signature >> 20) & 0xFF);
    const int32 ExtendedModel = static_cast<int32>((Signature >> 16) & 0xF);
    Stepping = static_cast<int32>(Signature & 0xF);
    Family = BaseFamily == 15 ? 15 + ExtendedFamily : BaseFamily;
    if (IsAmd(Vendor))
        Model = BaseFamily == 15 ? (ExtendedModel << 4) | BaseModel : BaseModel;
    else
        Model = BaseFamily == 15 || BaseFamily == 6 ? (ExtendedModel << 4) | BaseModel : BaseModel;

    const bool bThreadBit = ((Facts.Leaf1.Edx >> 28) & 1) != 0;
    const uint32 LeafLogical = (Facts.Leaf1.Ebx >> 16) & 0xFF;
    bHyperThreading = IsIntel(Vendor) && (BaseFamily == 15 || ExtendedFamily != 0) && bThreadBit;

    // Logical processors per package: the count is kept only when some
    // processor's local identifier has bits below the package part.
    LogicalPerPackage = 1;
    if (bHyperThreading && LeafLogical > 1)
    {
        // Width is the number of identifier bits that tell logical processors of one package
        // apart. For a count of 2 it is 1 and the mask is 0xFE, so identifiers 0 and 1 confirm the
        // count, while 0 and 2 bring it back to 1.
        const int32 Width = std::bit_width(LeafLogical - 1);
        const uint32 PackageMask = (0xFFu << Width) & 0xFF;
        const bool bEnabled =
            std::any_of(Facts.LocalApicIds.begin(), Facts.LocalApicIds.end(),
                        [PackageMask](uint32 Id) { return (Id & 0xFF & ~PackageMask) != 0; });
        LogicalPerPackage = bEnabled ? static_cast<int32>(LeafLogical) : 1;
    }

    // Cores per package.
    const bool bHasLeaf4 = Facts.MaxLeaf >= 4;
    // The field stores the core count minus one. Adding 1 also keeps the division below from
    // dividing by zero.
    const int32 Leaf4Cores = static_cast<int32>((Facts.Leaf4.Eax >> 26) & 0x3F) + 1;
    if (IsAmd(Vendor))
        CoresPerPackage =
            Facts.MaxExtendedLeaf >= 0x80000008 ? static_cast<int32>(Facts.Extended8.Ecx & 0xFF) + 1 : 1;
    else
        CoresPerPackage = bHasLeaf4 ? Leaf4Cores : 1;

    // Physical cores: a single-core Intel package with more logical
    // processors than cores halves the system's count.
    const bool bMoreThreadsThanCores =
        bHasLeaf4 ? static_cast<int32>(LeafLogical) / Leaf4Cores > 1 : bThreadBit;
    // With one core, two logical processors per package and four processors in the system, the
    // result is 4 / 2 / 1 = 2. The lower bound of 1 covers a system that reports a single
    // processor.
    if (CoresPerPackage < 2 && IsIntel(Vendor) && bThreadBit && bMoreThreadsThanCores)
        PhysicalCoreCount = std::max(1, Facts.ProcessorCount / 2 / CoresPerPackage);
    else
        PhysicalCoreCount = CoresPerPackage;

    MaxClockMHz = static_cast<int32>(Facts.MaxClockMHz);
    CurrentClockMHz = static_cast<int32>(Facts.CurrentClockMHz);
}
