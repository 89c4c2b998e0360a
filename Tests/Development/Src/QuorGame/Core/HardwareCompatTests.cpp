/*
 * Checks how a machine is rated from 0 to 5 and how the rating is turned into settings. The tests
 * follow the data: threshold counting and single ratings first, then the combined rating whose
 * lowest part decides the level, then the same result starting from raw machine facts. The last
 * tests turn a level into a resolution and other settings and write them to configuration files.
 * Most cases are table rows, and the rating rows start from one reference machine and change a few
 * values. The writing test changes global file and configuration state and puts it back at the
 * end.
 */
#include "Development/Src/QuorGame/Core/QuorHardwareCompat.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/D3D9/HardwareFacts.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace
{
// 64 bits wide, because 2048 * MB is already 2^31 and would not fit a signed 32-bit number.
constexpr uint64 MB = 1ull << 20;

struct FThresholdCase
{
    const char* Name;
    std::array<int32, 5> Thresholds;
    int64 Value;
    int32 Expected;
};

// gtest finds this through the parameter's type and prints the name on failure instead of the raw
// bytes of the struct.
void PrintTo(const FThresholdCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class HardwareThresholdTest : public ::testing::TestWithParam<FThresholdCase>
{
};
} // namespace

// The rating is the number of thresholds that the value reaches, where being equal counts as
// reaching.
TEST_P(HardwareThresholdTest, CountsTheThresholdsReached)
{
    EXPECT_EQ(HardwareCompat_CountReached(GetParam().Thresholds, GetParam().Value), GetParam().Expected);
}

// A threshold may be repeated to skip a rating. With {512, 1024, 1024, 2048, 3072} a value of 1023
// reaches one entry and 1024 reaches three, so no amount of memory rates 2. In the shader table a
// value of 2 reaches the three leading entries and gives 3.
INSTANTIATE_TEST_SUITE_P(
    Tables, HardwareThresholdTest,
    ::testing::Values(FThresholdCase{"ProcessorBelowAll", {2048, 2560, 3072, 3584, 4096}, 2047, 0},
                      FThresholdCase{"ProcessorExactlyFirst", {2048, 2560, 3072, 3584, 4096}, 2048, 1},
                      FThresholdCase{"ProcessorBetween", {2048, 2560, 3072, 3584, 4096}, 3000, 2},
                      FThresholdCase{"ProcessorAboveAll", {2048, 2560, 3072, 3584, 4096}, 40000, 5},
                      FThresholdCase{"MemoryJustBelowTheRepeat", {512, 1024, 1024, 2048, 3072}, 1023, 1},
                      FThresholdCase{"MemoryReachesBothRepeats", {512, 1024, 1024, 2048, 3072}, 1024, 3},
                      FThresholdCase{"VideoMemoryReachesBothFirst", {128, 128, 256, 512, 512}, 128, 2},
                      FThresholdCase{"VideoMemoryReachesAll", {128, 128, 256, 512, 512}, 512, 5},
                      FThresholdCase{"ShaderModelTwo", {2, 2, 2, 3, 3}, 2, 3},
                      FThresholdCase{"ShaderModelZero", {2, 2, 2, 3, 3}, 0, 0}),
    [](const ::testing::TestParamInfo<FThresholdCase>& Info) { return std::string(Info.param.Name); });

TEST(HardwareMemoryTest, RoundsUpToAMultipleOf32MB)
{
    // The size is cut to whole megabytes before it is rounded up, so one byte over 2048 MB still
    // gives 2048, while 2049 MB goes to the next step, 2080. 1000 MB is 31.25 steps of 32 and
    // becomes 32 steps, or 1024.
    const std::vector<std::pair<uint64, int32>> Cases = {
        {1000 * MB, 1024}, {2048 * MB, 2048}, {2048 * MB + 1, 2048}, {2049 * MB, 2080}, {0, 0},
        {31 * MB, 32}};
    for (const auto& [Bytes, Expected] : Cases)
        EXPECT_EQ(HardwareCompat_PhysicalMemoryMB(Bytes), Expected) << Bytes;
}

namespace
{
struct FChipCase
{
    const char* Name;
    uint32 Vendor;
    uint32 Device;
    // Major version of the pixel shader model; below 2 the rows expect 0 whatever the memory size.
    int32 PixelShader;
    // In megabytes. It decides between 1 and 2 for unlisted chips with shader model 3.
    int32 LocalMB;
    int32 Expected;
};

void PrintTo(const FChipCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class HardwareChipTest : public ::testing::TestWithParam<FChipCase>
{
};
} // namespace

TEST_P(HardwareChipTest, RatesTheChip)
{
    const FChipCase& C = GetParam();
    EXPECT_EQ(HardwareCompat_RateChip(C.Vendor, C.Device, C.PixelShader, C.LocalMB), C.Expected);
}

// Listed devices get the rating of their list. An unlisted ATI or NVIDIA chip gets 2 with shader
// model 3 and enough local memory, otherwise 1: for ATI 256 MB is enough and 127 MB is not. A chip
// of another vendor gets 1 even with shader model 3 and 512 MB.
INSTANTIATE_TEST_SUITE_P(Chips, HardwareChipTest,
                         ::testing::Values(FChipCase{"ShaderModelOneIsZero", 0x10DE, 0x0191, 1, 512, 0},
                                           FChipCase{"NoShadersIsZero", 0x8086, 0x2A42, 0, 0, 0},
                                           FChipCase{"AtiListTwo", 0x1002, 0x554F, 2, 256, 2},
                                           FChipCase{"AtiListTwoLast", 0x1002, 0x554E, 3, 256, 2},
                                           FChipCase{"AtiListThree", 0x1002, 0x7102, 3, 256, 3},
                                           FChipCase{"AtiListFour", 0x1002, 0x7100, 3, 256, 4},
                                           FChipCase{"AtiListFive", 0x1002, 0x9400, 3, 512, 5},
                                           FChipCase{"AtiUnlistedModelThree", 0x1002, 0x73BF, 3, 256, 2},
                                           FChipCase{"AtiUnlistedModelTwo", 0x1002, 0x73BF, 2, 256, 1},
                                           FChipCase{"AtiUnlistedLittleMemory", 0x1002, 0x73BF, 3, 127, 1},
                                           FChipCase{"NvidiaListThree", 0x10DE, 0x00C8, 3, 256, 3},
                                           FChipCase{"NvidiaListFour", 0x10DE, 0x0402, 3, 256, 4},
                                           FChipCase{"NvidiaListFive", 0x10DE, 0x0194, 3, 768, 5},
                                           FChipCase{"NvidiaUnlisted", 0x10DE, 0x1234, 3, 256, 2},
                                           FChipCase{"NvidiaUnlistedLittleMemory", 0x10DE, 0x1234, 3, 64, 1},
                                           FChipCase{"OtherVendor", 0x8086, 0x2A42, 3, 512, 1}),
                         [](const ::testing::TestParamInfo<FChipCase>& Info)
                         { return std::string(Info.param.Name); });

TEST(HardwareSystemTest, AdmitsXpAndLater)
{
    struct FCase
    {
        uint32 Major, Minor;
        int32 Expected;
    };
    // The major and minor numbers are judged together: 5.1 passes and 5.0 does not, and the high
    // minor number of 4.10 does not help it. The rating is either full or zero in these rows, so a
    // system that fails pulls the whole level to 0.
    for (const FCase& C :
         {FCase{6, 0, 5}, FCase{6, 1, 5}, FCase{5, 1, 5}, FCase{5, 2, 5}, FCase{5, 0, 0}, FCase{4, 10, 0}})
        EXPECT_EQ(HardwareCompat_RateSystem(C.Major, C.Minor), C.Expected) << C.Major << "." << C.Minor;
}

namespace
{
// One 3.0 GHz core, 2 GB, 256 MB video memory, shader model 3, an unlisted
// NVIDIA chip with 256 MB local video memory, a current system.
FHardwareRatingInputs ReferenceMachine()
{
    // Rates {2, 4, 3, 5, 2, 5}. 3000 MHz passes 2048 and 2560, 2048 MB passes four memory
    // thresholds, 256 MB passes three video memory thresholds, and the unlisted chip gives 2.
    // Changing a value here shifts the expected ratings of the rows below.
    FHardwareRatingInputs In;
    In.PhysicalCores = 1;
    In.MaxClockMHz = 3000;
    In.PhysicalMemoryMB = 2048;
    In.VideoMemoryMB = 256;
    In.LocalVideoMemoryMB = 256;
    In.PixelShaderMajor = 3;
    In.VertexShaderMajor = 3;
    In.VendorId = 0x10DE;
    In.DeviceId = 0x1234;
    In.SystemMajorVersion = 6;
    In.SystemMinorVersion = 0;
    return In;
}

struct FRateCase
{
    const char* Name;
    // Edits a copy of the reference machine. Left empty when the machine is used as it is; the
    // test checks for that, because calling an empty std::function throws.
    std::function<void(FHardwareRatingInputs&)> Change;
    std::array<int32, 6> Ratings; // processor, memory, video memory, shader, chip, system
    int32 Level;
    // On a tie this is the first of the lowest in the order of Ratings. The reference machine has
    // 2 for both processor and chip and reports Processor; with all six at 5 the answer is
    // Processor too.
    EHardwareRating Lowest;
};

void PrintTo(const FRateCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class HardwareRateTest : public ::testing::TestWithParam<FRateCase>
{
};
} // namespace

TEST_P(HardwareRateTest, LevelIsTheLowestRating)
{
    FHardwareRatingInputs In = ReferenceMachine();
    if (GetParam().Change)
        GetParam().Change(In);
    const FHardwareRatings R = HardwareCompat_Rate(In);
    // The whole array is compared, so a row also catches a change in a rating that does not decide
    // the level.
    EXPECT_EQ(R.Ratings, GetParam().Ratings);
    EXPECT_EQ(R.Level, GetParam().Level);
    EXPECT_EQ(R.Lowest, GetParam().Lowest);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, HardwareRateTest,
    ::testing::Values(FRateCase{"ReferenceMachine", {}, {2, 4, 3, 5, 2, 5}, 2, EHardwareRating::Processor},
                      FRateCase{"MemoryOf1000MBRoundedTo1024",
                                [](FHardwareRatingInputs& In)
                                { In.PhysicalMemoryMB = HardwareCompat_PhysicalMemoryMB(1000 * MB); },
                                {2, 3, 3, 5, 2, 5},
                                2,
                                EHardwareRating::Processor},
                      FRateCase{"TwoCoresCountTwice",
                                [](FHardwareRatingInputs& In)
                                {
                                    // Clock speed is multiplied by the number of cores: 2 * 2400
                                    // is 4800, above the last threshold of 4096, so the processor
                                    // rates 5. The chip's 2 is then the lowest on its own.
                                    In.PhysicalCores = 2;
                                    In.MaxClockMHz = 2400;
                                },
                                {5, 4, 3, 5, 2, 5},
                                2,
                                EHardwareRating::Chip},
                      FRateCase{"VertexShaderTwoLimitsTheShaderModel",
                                [](FHardwareRatingInputs& In)
                                {
                                    In.PhysicalCores = 4;
                                    // The lower of the two shader versions counts. Pixel 3 and
                                    // vertex 2 give model 2, which rates 3 instead of 5.
                                    In.VertexShaderMajor = 2;
                                },
                                {5, 4, 3, 3, 2, 5},
                                2,
                                EHardwareRating::Chip},
                      FRateCase{"PixelShaderOneGivesZero",
                                [](FHardwareRatingInputs& In)
                                {
                                    // Drops two ratings at once: the shader model reaches no
                                    // threshold, and the chip rates 0 because its pixel shader is
                                    // below 2. ShaderModel comes first in the order, so it is the
                                    // one reported.
                                    In.PixelShaderMajor = 1;
                                    In.VertexShaderMajor = 1;
                                },
                                {2, 4, 3, 0, 0, 5},
                                0,
                                EHardwareRating::ShaderModel},
                      FRateCase{"Windows2000GivesZero",
                                [](FHardwareRatingInputs& In)
                                {
                                    In.SystemMajorVersion = 5;
                                    In.SystemMinorVersion = 0;
                                },
                                {2, 4, 3, 5, 2, 0},
                                0,
                                EHardwareRating::System},
                      FRateCase{"StrongMachine",
                                [](FHardwareRatingInputs& In)
                                {
                                    In.PhysicalCores = 4;
                                    In.PhysicalMemoryMB = 4096;
                                    In.VideoMemoryMB = 1024;
                                    // Without this listed device the chip would hold the level at
                                    // 2, however strong the rest is.
                                    In.DeviceId = 0x0193;
                                },
                                {5, 5, 5, 5, 5, 5},
                                5,
                                EHardwareRating::Processor}),
    [](const ::testing::TestParamInfo<FRateCase>& Info) { return std::string(Info.param.Name); });

namespace
{
// The reference machine again, but as raw answers before probing: sizes in bytes and versions
// packed the way the system and Direct3D report them. It must stay in step with
// ReferenceMachine(), since the test below expects the same inputs and level 2.
FMachineFacts ReferenceFacts()
{
    FMachineFacts F;
    F.Processor.bHasCpuId = true;
    F.Processor.Vendor = "GenuineIntel";
    F.Processor.MaxLeaf = 4;
    F.Processor.Leaf1.Eax = 0x000006F6; // family 6
    F.Processor.ProcessorCount = 1;
    F.Processor.MaxClockMHz = 3000;
    F.System.TotalPhysicalMemory = 2048 * MB;
    F.System.MajorVersion = 6;
    F.Video.bHasDirect3D = true;
    F.Video.AdapterCount = 1;
    F.Video.Identifier.VendorId = 0x10DE;
    F.Video.Identifier.DeviceId = 0x1234;
    F.Video.bHasCaps = true;
    // The macro packs the major version into bits 8 to 15, so the probe has to unpack it before
    // rating.
    F.Video.Caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    F.Video.Caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    F.Video.bHasDirectDraw = true;
    F.Video.AvailableVideoMemory = {256 * MB, 256 * MB, 256 * MB, 256 * MB};
    F.Video.bHasDirectDraw2 = true;
    F.Video.LocalVideoMemory = 256 * MB;
    return F;
}
} // namespace

TEST(HardwareComputeLevelTest, ProbesTheFactsAndRatesThem)
{
    FMachineFacts F = ReferenceFacts();
    // The gathered inputs are checked apart from the level, so a failure shows whether probing or
    // rating went wrong.
    const FHardwareRatingInputs In = HardwareCompat_GatherInputs(F);
    EXPECT_EQ(In.PhysicalCores, 1);
    EXPECT_EQ(In.MaxClockMHz, 3000);
    EXPECT_EQ(In.PhysicalMemoryMB, 2048);
    EXPECT_EQ(In.VideoMemoryMB, 256);
    EXPECT_EQ(In.LocalVideoMemoryMB, 256);
    EXPECT_EQ(HardwareCompat_ComputeLevel(F), 2);

    // A reported shader major of 4 counts as 0: chip and level 0.
    F.Video.Caps.PixelShaderVersion = D3DPS_VERSION(4, 0);
    EXPECT_EQ(HardwareCompat_ComputeLevel(F), 0);

    // A machine that tells nothing rates 0, without failing.
    EXPECT_EQ(HardwareCompat_ComputeLevel(FMachineFacts()), 0);
}

namespace
{
// Level is what the caller asks for, Applied the level used after limiting it to 1 to 5.
struct FLevelCase
{
    const char* Name;
    int32 Level;
    int32 Applied;
    int32 ResX;
    int32 ResY;
};

void PrintTo(const FLevelCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class CompatLevelSettingsTest : public ::testing::TestWithParam<FLevelCase>
{
};
} // namespace

TEST_P(CompatLevelSettingsTest, ClampsAndPicksTheResolution)
{
    const FCompatLevelSettings S = HardwareCompat_GetLevelSettings(GetParam().Level, FSystemFacts());
    EXPECT_EQ(S.Level, GetParam().Applied);
    EXPECT_EQ(S.ResX, GetParam().ResX);
    EXPECT_EQ(S.ResY, GetParam().ResY);
}

// Rating 0 is a valid result of the rating but has no settings of its own, so 0 and below use
// level 1. Above 5 the settings of 5 apply. Levels 1 and 2 get 800x600, and level 3 is where
// 1024x768 begins.
INSTANTIATE_TEST_SUITE_P(
    Levels, CompatLevelSettingsTest,
    ::testing::Values(FLevelCase{"ZeroCountsAsOne", 0, 1, 800, 600}, FLevelCase{"Negative", -3, 1, 800, 600},
                      FLevelCase{"Two", 2, 2, 800, 600}, FLevelCase{"Three", 3, 3, 1024, 768},
                      FLevelCase{"Five", 5, 5, 1024, 768}, FLevelCase{"AboveFive", 9, 5, 1024, 768}),
    [](const ::testing::TestParamInfo<FLevelCase>& Info) { return std::string(Info.param.Name); });

// gtest puts the prefix Levels/ before the parameterized suite, so this plain test under the same
// name is separate from it and needs no parameter.
TEST(CompatLevelSettingsTest, LargeMemoryNeedsA32BitProgramOnACurrent64BitSystemWithOver3GB)
{
    struct FCase
    {
        bool b32On64;
        uint32 Major;
        uint64 Memory;
        bool Expected;
    };
    // 0xC0000000 is exactly 3 GB and qualifies; one byte less does not. Each of the three false
    // rows breaks one condition and meets the other two, so none can be dropped unnoticed.
    for (const FCase& C : {FCase{true, 6, 0xC0000000ull, true}, FCase{true, 6, 0xBFFFFFFFull, false},
                           FCase{true, 5, 0x100000000ull, false}, FCase{false, 6, 0x100000000ull, false}})
    {
        FSystemFacts System;
        System.b32BitProcessOn64BitSystem = C.b32On64;
        System.MajorVersion = C.Major;
        System.TotalPhysicalMemory = C.Memory;
        EXPECT_EQ(HardwareCompat_GetLevelSettings(3, System).bLargeMemory, C.Expected)
            << C.b32On64 << " " << C.Major << " " << C.Memory;
    }
}

TEST(CompatLevelApplyTest, WritesTheResolutionAndThePreset)
{
    const FTestScratchDir Scratch;
    const fs::path& Root = Scratch.Path;
    fs::create_directories(Root / "Binaries");
    // The two ini names below are relative and start by going up one directory, so they end up
    // inside the scratch directory as long as the base is its Binaries folder.
    GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
    GConfig->Reset();
    GEngineIni = TEXT("..\\QuorGame\\Config\\QuorEngine.ini");
    GSystemSettingsIni = TEXT("..\\QuorGame\\Config\\QuorSystemSettings.ini");

    EXPECT_TRUE(HardwareCompat_ApplyLevel(3, FSystemFacts()));
    // Written to disk and then dropped from memory, so the values read below come from the files
    // and not from what ApplyLevel left in the cache.
    GConfig->Flush(false);
    GConfig->Reset();
    int32 X = 0, Y = 0, ResX = 0, Detail = 0;
    // Started at the opposite of what is expected, so a read that leaves them untouched fails the
    // checks below.
    UBOOL bFull = 1, bShadows = 0;
    EXPECT_TRUE(GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX"), X, GEngineIni));
    EXPECT_TRUE(GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY"), Y, GEngineIni));
    EXPECT_TRUE(GConfig->GetBool(TEXT("WinDrv.WindowsClient"), TEXT("StartupFullscreen"), bFull, GEngineIni));
    EXPECT_TRUE(GConfig->GetInt(TEXT("SystemSettings"), TEXT("ResX"), ResX, GSystemSettingsIni));
    EXPECT_TRUE(GConfig->GetInt(TEXT("SystemSettings"), TEXT("DetailMode"), Detail, GSystemSettingsIni));
    EXPECT_TRUE(
        GConfig->GetBool(TEXT("SystemSettings"), TEXT("DynamicShadows"), bShadows, GSystemSettingsIni));
    EXPECT_EQ(X, 1024);
    EXPECT_EQ(Y, 768);
    EXPECT_EQ(bFull, 0u);
    EXPECT_EQ(ResX, 1024);
    // Taken from the settings function rather than written as a number: what counts here is that
    // the preset's value arrives in the file.
    EXPECT_EQ(Detail, HardwareCompat_GetLevelSettings(3, FSystemFacts()).DetailMode);
    EXPECT_NE(bShadows, 0u);

    // These globals would otherwise keep naming paths in this test's scratch directory when later
    // tests run.
    GConfig->Reset();
    GEngineIni = FString();
    GSystemSettingsIni = FString();
    GFileManager->SetBaseDir(FString());
}
