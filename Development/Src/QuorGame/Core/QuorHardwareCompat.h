// The hardware compatibility level: the machine rated from 1 (weakest) to 5
// (strongest) as the lowest of six partial ratings (processor, memory, video
// memory, shader model, graphics chip, operating system), and the
// application of a level to the engine's resolution and detail settings.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <array>

struct FMachineFacts;
struct FSystemFacts;

// What the ratings read, as the probe found it.
struct FHardwareRatingInputs
{
    int32 PhysicalCores = 0;
    int32 MaxClockMHz = 0;
    int32 PhysicalMemoryMB = 0; // rounded up to a multiple of 32
    int32 VideoMemoryMB = 0;
    int32 LocalVideoMemoryMB = 0;
    int32 PixelShaderMajor = 0;
    int32 VertexShaderMajor = 0;
    uint32 VendorId = 0;
    uint32 DeviceId = 0;
    uint32 SystemMajorVersion = 0;
    uint32 SystemMinorVersion = 0;
};

enum class EHardwareRating : uint8
{
    Processor,
    Memory,
    VideoMemory,
    ShaderModel,
    Chip,
    System,
    Count
};

struct FHardwareRatings
{
    std::array<int32, static_cast<size_t>(EHardwareRating::Count)> Ratings{};
    int32 Level = 0;
    EHardwareRating Lowest = EHardwareRating::Processor; // the first rating with the level's value

    int32 Get(EHardwareRating R) const { return Ratings[static_cast<size_t>(R)]; }
};

// How many of the thresholds Value reaches (Value >= threshold), 0 to 5.
int32 HardwareCompat_CountReached(const std::array<int32, 5>& Thresholds, int64 Value);
// Total physical memory in MB, rounded up to a multiple of 32.
int32 HardwareCompat_PhysicalMemoryMB(uint64 TotalBytes);
int32 HardwareCompat_RateChip(uint32 VendorId, uint32 DeviceId, int32 PixelShaderMajor,
                              int32 LocalVideoMemoryMB);
int32 HardwareCompat_RateSystem(uint32 MajorVersion, uint32 MinorVersion);
FHardwareRatings HardwareCompat_Rate(const FHardwareRatingInputs& Inputs);

// Runs the video and processor probes over the facts and gathers what the ratings read.
FHardwareRatingInputs HardwareCompat_GatherInputs(const FMachineFacts& Facts);
// The level 0 to 5 of a machine.
int32 HardwareCompat_ComputeLevel(const FMachineFacts& Facts);

// What a level sets: the resolution (windowed) and the detail preset.
struct FCompatLevelSettings
{
    int32 Level = 1;
    int32 ResX = 800;
    int32 ResY = 600;
    int32 DetailMode = 1;
    bool bDynamicShadows = false;
    bool bBloom = false;
    int32 MaxAnisotropy = 0;
    // A 32-bit program on a 64-bit current system with more than 3 GB.
    bool bLargeMemory = false;
};

// The settings of a level, clamped to 1..5 (0 counts as 1).
FCompatLevelSettings HardwareCompat_GetLevelSettings(int32 Level, const FSystemFacts& System);
// Writes a level's settings: the start-up resolution of the engine ini
// ([WinDrv.WindowsClient]) and the system settings ([SystemSettings] of the
// system-settings ini). Answers true.
bool HardwareCompat_ApplyLevel(int32 Level, const FSystemFacts& System);

// Start-up: this machine's level (logged with its ratings), and the
// application of a level to this machine's engine settings.
int32 HardwareProbe_GetLevel();
bool CompatLevel_Apply(int32 Level);
