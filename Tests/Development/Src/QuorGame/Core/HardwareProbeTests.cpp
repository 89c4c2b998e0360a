/*
 * Checks how raw answers about the video card and the processor become the values the rest of the
 * program reads. Each test fills a plain struct of facts, builds a device object from it, runs
 * Probe() and then compares the getters, so no real hardware is asked. Helper functions supply a
 * complete set of facts, and a case changes just what it is about. The video tests cover memory,
 * names, versions and multi-GPU flags; the processor tests cover decoding the signature and
 * counting physical cores.
 */
#include "Development/Src/QuorGame/Core/QuorHardwareProbe.h"

#include "Platform/Core/CodePage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
constexpr uint64 MB = 1ull << 20;

TEST(VideoMemoryRoundingTest, RoundsByTheSizeOfTheTotal)
{
    // The step grows with the size: one byte becomes 8 MB, 12 MB becomes 16, 17 becomes 32 and 65
    // becomes 128. Sizes already on a step, such as 16 and 64 MB, stay as they are, and 0 stays 0
    // instead of rising to the smallest step.
    const std::vector<std::pair<uint64, uint64>> Cases = {
        {240 * MB, 256 * MB}, {20 * MB, 32 * MB},  {12 * MB, 16 * MB},
        {64 * MB, 64 * MB},   {65 * MB, 128 * MB}, {16 * MB, 16 * MB},
        {17 * MB, 32 * MB},   {1, 8 * MB},         {0, 0}};
    for (const auto& [Bytes, Expected] : Cases)
        EXPECT_EQ(VideoDevice::RoundVideoMemory(Bytes), Expected) << Bytes / MB << " MB";
}

// A working adapter with complete identity and capabilities but no memory answers; tests that need
// memory fill those in. The Identity case checks these exact values, so both must be changed
// together.
FVideoAdapterFacts Adapter()
{
    FVideoAdapterFacts F;
    F.bHasDirect3D = true;
    F.AdapterCount = 1;
    F.Identifier.VendorId = 0x1002;
    F.Identifier.DeviceId = 0x9400;
    F.Identifier.Description = "Radeon HD 2900 XT";
    F.Identifier.Driver = "atiumdag.dll";
    // Four 16-bit parts with the highest first, as Direct3D reports it: 6, 14, 11 and 7707 read
    // back as "6.14.11.7707".
    F.Identifier.DriverVersion = (6ull << 48) | (14ull << 32) | (11ull << 16) | 7707ull;
    F.bHasCaps = true;
    F.Caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    F.Caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    F.Caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    return F;
}

struct FMemoryCase
{
    const char* Name;
    bool bDirectDraw;
    // In bytes. A zero means no usable answer and must not win as the smallest.
    std::array<uint64, 4> Answers;
    bool bSecondInterface;
    uint64 Local;
    // VideoMB is rounded up to a usual card size, LocalMB is not: 12 MB gives 16 and 12.
    int32 VideoMB;
    int32 LocalMB;
};

void PrintTo(const FMemoryCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class VideoMemoryProbeTest : public ::testing::TestWithParam<FMemoryCase>
{
};
} // namespace

TEST_P(VideoMemoryProbeTest, TakesTheSmallestAnswerThatIsNotZero)
{
    const FMemoryCase& C = GetParam();
    FVideoAdapterFacts F = Adapter();
    F.bHasDirectDraw = C.bDirectDraw;
    F.AvailableVideoMemory = C.Answers;
    F.bHasDirectDraw2 = C.bSecondInterface;
    F.LocalVideoMemory = C.Local;
    VideoDevice Device(F);
    // The getters are read after Probe(), which is what turns the facts into values.
    Device.Probe();
    EXPECT_EQ(Device.GetVideoMemory(), C.VideoMB);
    EXPECT_EQ(Device.GetLocalVideoMemory(), C.LocalMB);
}

// In the first row the smallest nonzero answer, 240 MB, is rounded to 256, while the local size
// stays 230. If all four answers are zero, the local size is 0 too, even though the second
// interface offered 256 MB. Without the second interface the local size comes from the four
// answers: here 100 MB, the fourth, while the rounded total is 128. Without DirectDraw both are 0,
// although the answers are filled in.
INSTANTIATE_TEST_SUITE_P(
    Answers, VideoMemoryProbeTest,
    ::testing::Values(
        FMemoryCase{"ZerosAreSkipped", true, {0, 240 * MB, 256 * MB, 0}, true, 230 * MB, 256, 230},
        FMemoryCase{"AllZero", true, {0, 0, 0, 0}, true, 256 * MB, 0, 0},
        FMemoryCase{"NoSecondInterfaceTakesTheLastAnswer",
                    true,
                    {300 * MB, 200 * MB, 0, 100 * MB},
                    false,
                    0,
                    128,
                    100},
        FMemoryCase{"NoDirectDraw", false, {256 * MB, 256 * MB, 256 * MB, 256 * MB}, true, 256 * MB, 0, 0},
        FMemoryCase{"SmallCard", true, {12 * MB, 12 * MB, 12 * MB, 12 * MB}, true, 12 * MB, 16, 12}),
    [](const ::testing::TestParamInfo<FMemoryCase>& Info) { return std::string(Info.param.Name); });

namespace
{
struct FAdapterCase
{
    const char* Name;
    // May be empty, which leaves the adapter unchanged. Check has no such test before its call, so
    // each row must supply one.
    std::function<void(FVideoAdapterFacts&)> Change;
    std::function<void(const VideoDevice&)> Check;
};

void PrintTo(const FAdapterCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class VideoDeviceProbeTest : public ::testing::TestWithParam<FAdapterCase>
{
};
} // namespace

TEST_P(VideoDeviceProbeTest, FillsTheRecord)
{
    FVideoAdapterFacts F = Adapter();
    if (GetParam().Change)
        GetParam().Change(F);
    VideoDevice Device(F);
    Device.Probe();
    GetParam().Check(Device);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, VideoDeviceProbeTest,
    ::testing::Values(
        FAdapterCase{"Identity",
                     {},
                     [](const VideoDevice& D)
                     {
                         EXPECT_EQ(D.GetVendorId(), 0x1002u);
                         EXPECT_EQ(D.GetDeviceId(), 0x9400u);
                         EXPECT_EQ(D.GetAdapterCount(), 1u);
                         EXPECT_EQ(D.GetDescription().ToUtf8(), "Radeon HD 2900 XT");
                         EXPECT_EQ(D.GetDriverName().ToUtf8(), "atiumdag.dll");
                         EXPECT_EQ(D.GetDriverVersionText().ToUtf8(), "6.14.11.7707");
                         // The same version as numbers, so that it can be compared part by part.
                         EXPECT_EQ(D.GetDriverVersion(), (std::array<int32, 4>{6, 14, 11, 7707}));
                         EXPECT_EQ(D.GetPixelShaderMajor(), 3);
                         EXPECT_EQ(D.GetVertexShaderMajor(), 3);
                         EXPECT_TRUE(D.HasHardwareTransformAndLight());
                     }},
        FAdapterCase{"ShaderMajorAboveThreeCountsAsZero",
                     [](FVideoAdapterFacts& F)
                     {
                         // Major versions above 3 are reported as 0 and not limited to 3. The
                         // vertex version is set to 2 to show that the two are judged separately.
                         F.Caps.PixelShaderVersion = D3DPS_VERSION(4, 0);
                         F.Caps.VertexShaderVersion = D3DVS_VERSION(2, 0);
                         F.Caps.DevCaps = 0;
                     },
                     [](const VideoDevice& D)
                     {
                         EXPECT_EQ(D.GetPixelShaderMajor(), 0);
                         EXPECT_EQ(D.GetVertexShaderMajor(), 2);
                         EXPECT_FALSE(D.HasHardwareTransformAndLight());
                     }},
        FAdapterCase{"NoCapabilities", [](FVideoAdapterFacts& F) { F.bHasCaps = false; },
                     [](const VideoDevice& D)
                     {
                         EXPECT_EQ(D.GetPixelShaderMajor(), 0);
                         // Missing capabilities cost the shader versions but not the identity,
                         // which is a separate answer.
                         EXPECT_EQ(D.GetVendorId(), 0x1002u);
                     }},
        FAdapterCase{"NoAdapterLeavesEverythingZero",
                     [](FVideoAdapterFacts& F)
                     {
                         F.bHasDirect3D = false;
                         F.bHasDirectDraw = true;
                         // Filled in on purpose: without Direct3D the probe must ignore these
                         // answers too, and the adapter count reads 0 although the facts still say
                         // 1.
                         F.AvailableVideoMemory.fill(256 * MB);
                     },
                     [](const VideoDevice& D)
                     {
                         EXPECT_EQ(D.GetVendorId(), 0u);
                         EXPECT_EQ(D.GetPixelShaderMajor(), 0);
                         EXPECT_EQ(D.GetVideoMemory(), 0);
                         EXPECT_EQ(D.GetAdapterCount(), 0u);
                     }},
        FAdapterCase{"UnknownNames",
                     [](FVideoAdapterFacts& F)
                     {
                         // Empty names are replaced by fixed texts, so readers of the two getters
                         // get something to show.
                         F.Identifier.Description.clear();
                         F.Identifier.Driver.clear();
                     },
                     [](const VideoDevice& D)
                     {
                         EXPECT_EQ(D.GetDescription().ToUtf8(), "Unknown Video Card");
                         EXPECT_EQ(D.GetDriverName().ToUtf8(), "Unknown Video Driver");
                     }},
        FAdapterCase{"NarrowNamesAreConvertedAndCut",
                     [](FVideoAdapterFacts& F)
                     {
                         // The driver facts hold narrow strings. This one is encoded in code page
                         // 932 and must come back unchanged, which fails if the probe reads the
                         // bytes as UTF-8.
                         F.Identifier.Description = appToCP932(FString::FromUtf8("ビデオ"));
                         F.Identifier.Driver = std::string(600, 'd');
                     },
                     [](const VideoDevice& D)
                     {
                         EXPECT_EQ(D.GetDescription().ToUtf8(), "ビデオ");
                         // 600 characters go in and 511 are kept.
                         EXPECT_EQ(D.GetDriverName().Len(), 511);
                     }}),
    [](const ::testing::TestParamInfo<FAdapterCase>& Info) { return std::string(Info.param.Name); });

TEST(VideoDeviceMultiGpuTest, FlagsFollowTheControlPanelAnswers)
{
    struct FCase
    {
        // An empty optional means the control panel gave no answer, which is different from an
        // answer of 0.
        std::optional<int32> NvCount;
        std::optional<uint32> NvState;
        std::optional<int32> AtiCount;
        bool bNvidia;
        bool bAti;
    };
    // The NVIDIA flag needs both a GPU count and a state with bit 0x10000000 set: state 1, a count
    // of 0 or a missing state each leave it off. The ATI flag needs a count above 1.
    for (const FCase& C :
         {FCase{2, 0x10000000u, std::nullopt, true, false}, FCase{2, 0x00000001u, std::nullopt, false, false},
          FCase{0, 0x10000000u, std::nullopt, false, false},
          FCase{2, std::nullopt, std::nullopt, false, false},
          FCase{std::nullopt, std::nullopt, 2, false, true},
          FCase{std::nullopt, std::nullopt, 1, false, false}})
    {
        // The adapter carries ATI's vendor id in all rows, so the NVIDIA flag evidently follows
        // the answers and not the vendor.
        FVideoAdapterFacts F = Adapter();
        F.NvidiaGpuCount = C.NvCount;
        F.NvidiaMultiGpuState = C.NvState;
        F.AtiMultiGpuCount = C.AtiCount;
        VideoDevice Device(F);
        Device.Probe();
        EXPECT_EQ(Device.IsNvidiaMultiGpu(), C.bNvidia);
        EXPECT_EQ(Device.IsAtiMultiGpu(), C.bAti);
    }
}

namespace
{
// The expected values are per package except PhysicalCores, which covers the whole machine: two
// single-core sockets give CoresPerPackage 1 and PhysicalCores 2.
struct FProcessorCase
{
    const char* Name;
    FProcessorFacts Facts;
    int32 Family;
    int32 Model;
    int32 Stepping;
    bool bHyperThreading;
    int32 LogicalPerPackage;
    int32 CoresPerPackage;
    int32 PhysicalCores;
};

void PrintTo(const FProcessorCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

// Builds CPUID answers from readable numbers. Count is how many processors the system reports,
// while LogicalCount is what the chip claims for a package; the two differ when hyper-threading is
// switched off.
FProcessorFacts Cpu(const char* Vendor, uint32 Signature, uint32 Edx, uint32 LogicalCount, uint32 MaxLeaf,
                    uint32 Leaf4Cores, int32 Count, std::vector<uint32> ApicIds = {})
{
    FProcessorFacts F;
    F.bHasCpuId = true;
    F.Vendor = Vendor;
    F.MaxLeaf = MaxLeaf;
    F.Leaf1.Eax = Signature;
    // Leaf 1 keeps the logical processor count in bits 16 to 23 of EBX.
    F.Leaf1.Ebx = LogicalCount << 16;
    F.Leaf1.Edx = Edx;
    // Leaf 4 stores the number of cores minus one in its top six bits. The check keeps a count of
    // 0, meaning no leaf 4 data, from wrapping around to a huge value.
    if (Leaf4Cores > 0)
        F.Leaf4.Eax = (Leaf4Cores - 1) << 26;
    F.ProcessorCount = Count;
    F.LocalApicIds = std::move(ApicIds);
    // The two clocks differ so that mixing them up would fail the test.
    F.MaxClockMHz = 2800;
    F.CurrentClockMHz = 1400;
    return F;
}

// AMD rows give their core count in extended leaf 0x80000008, again as one less than the real
// number, and have no leaf 4 data. The system count stays at 2 for both, yet the row with 3 here
// must still give four cores.
FProcessorFacts Amd(uint32 Signature, uint32 CoresMinusOne)
{
    FProcessorFacts F = Cpu("AuthenticAMD", Signature, 1u << 28, 2, 1, 0, 2);
    F.MaxExtendedLeaf = 0x80000008;
    F.Extended8.Ecx = CoresMinusOne;
    return F;
}

// Bit 28 of EDX in leaf 1. It says that a package may hold several logical processors, which is
// also true of multi-core chips, so it does not prove hyper-threading: CoreTwoDuo has it set and
// expects false.
constexpr uint32 ThreadBit = 1u << 28;

class ProcessorProbeTest : public ::testing::TestWithParam<FProcessorCase>
{
};
} // namespace

TEST_P(ProcessorProbeTest, CountsPhysicalCores)
{
    const FProcessorCase& C = GetParam();
    ProcessorDevice P(C.Facts);
    P.Probe();
    EXPECT_EQ(P.GetFamily(), C.Family);
    EXPECT_EQ(P.GetModel(), C.Model);
    EXPECT_EQ(P.GetStepping(), C.Stepping);
    EXPECT_EQ(P.SupportsHyperThreading(), C.bHyperThreading);
    EXPECT_EQ(P.GetLogicalPerPackage(), C.LogicalPerPackage);
    EXPECT_EQ(P.GetCoresPerPackage(), C.CoresPerPackage);
    EXPECT_EQ(P.GetPhysicalCoreCount(), C.PhysicalCores);
    EXPECT_EQ(P.GetMaxClock(), static_cast<int32>(C.Facts.MaxClockMHz));
    EXPECT_EQ(P.GetCurrentClock(), static_cast<int32>(C.Facts.CurrentClockMHz));
}

// Signatures hold stepping, model and family in the low three hex digits, with extensions above.
// 0x000906EA gives stepping 10, model 0x9E and family 6; 0x00100F42 adds extended family 1 to 15
// and gives 16. The two-socket row has four processors with two per package and one core each,
// hence 2 cores. Rows with several cores expect no hyper-threading, even where 16 processors share
// 8 cores. With nothing known the counts are 1, not 0, so later arithmetic still has one core.
INSTANTIATE_TEST_SUITE_P(
    Processors, ProcessorProbeTest,
    ::testing::Values(
        // Pentium 4 with hyper-threading on: two logical processors, one core.
        FProcessorCase{"HyperThreadedPentium4",
                       Cpu("GenuineIntel", 0x00000F29, ThreadBit, 2, 2, 0, 2, {0, 1}), 15, 2, 9, true, 2, 1,
                       1},
        // The same processor with hyper-threading off in the firmware: one
        // processor; halving it would rate no core at all.
        FProcessorCase{"HyperThreadingSwitchedOff",
                       Cpu("GenuineIntel", 0x00000F29, ThreadBit, 2, 2, 0, 1, {0}), 15, 2, 9, true, 1, 1, 1},
        FProcessorCase{"TwoHyperThreadedSockets",
                       Cpu("GenuineIntel", 0x00000F41, ThreadBit, 2, 5, 1, 4, {0, 1, 6, 7}), 15, 4, 1, true,
                       2, 1, 2},
        FProcessorCase{"CoreTwoDuo", Cpu("GenuineIntel", 0x000006F6, ThreadBit, 2, 10, 2, 2), 6, 15, 6, false,
                       1, 2, 2},
        FProcessorCase{"CurrentIntelWithExtendedModel",
                       Cpu("GenuineIntel", 0x000906EA, ThreadBit, 16, 22, 8, 16), 6, 0x9E, 10, false, 1, 8,
                       8},
        FProcessorCase{"Athlon64X2", Amd(0x00020FB1, 1), 15, 0x2B, 1, false, 1, 2, 2},
        FProcessorCase{"PhenomFamily16", Amd(0x00100F42, 3), 16, 4, 2, false, 1, 4, 4},
        FProcessorCase{"NothingKnown", FProcessorFacts(), 0, 0, 0, false, 1, 1, 1}),
    [](const ::testing::TestParamInfo<FProcessorCase>& Info) { return std::string(Info.param.Name); });
