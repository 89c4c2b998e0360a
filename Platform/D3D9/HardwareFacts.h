// What the hardware probe can learn about the machine, in the terms of the
// Windows calls it stands for: the first display adapter's identity,
// capabilities and video memory (Direct3D 9, DirectDraw), the processor
// identification instruction, and the system's memory and version. Read
// from what Linux offers; anything Linux does not tell stays 0, empty or
// unanswered, and nothing fails. The probe takes these records as they are,
// so tests hand it made-up machines.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The adapter identifier record.
struct FD3DAdapterIdentifier
{
    std::string Description; // in the system's narrow code page; empty when unknown
    std::string Driver;
    uint64 DriverVersion = 0; // four 16-bit parts, highest first
    uint32 VendorId = 0;
    uint32 DeviceId = 0;
};

// The device capabilities the probe reads.
inline constexpr uint32 D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000;
constexpr uint32 D3DPS_VERSION(uint32 Major, uint32 Minor)
{
    return 0xFFFF0000u | (Major << 8) | Minor;
}
constexpr uint32 D3DVS_VERSION(uint32 Major, uint32 Minor)
{
    return 0xFFFE0000u | (Major << 8) | Minor;
}
constexpr uint32 D3DSHADER_VERSION_MAJOR(uint32 Version)
{
    return (Version >> 8) & 0xFF;
}

struct FD3DCaps
{
    uint32 DevCaps = 0;
    uint32 PixelShaderVersion = 0;
    uint32 VertexShaderVersion = 0;
};

// The surface kinds the available video memory is asked for, in this order.
enum class EVideoMemoryKind : uint8
{
    PrimarySurface,
    LocalTexture3D,
    LocalTexture,
    LocalOffscreenPlain,
    Count
};

struct FVideoAdapterFacts
{
    bool bHasDirect3D = false; // there is a display adapter to ask
    uint32 AdapterCount = 0;
    FD3DAdapterIdentifier Identifier; // adapter 0
    bool bHasCaps = false;
    FD3DCaps Caps; // adapter 0, hardware device
    bool bHasDirectDraw = false;
    std::array<uint64, static_cast<size_t>(EVideoMemoryKind::Count)> AvailableVideoMemory{}; // bytes
    bool bHasDirectDraw2 = false;
    uint64 LocalVideoMemory = 0; // bytes, the second interface's answer
    // The graphics vendors' control-panel queries: the number of graphics
    // processors and the multi-GPU state word (NVIDIA), the multi-GPU count (ATI).
    std::optional<int32> NvidiaGpuCount;
    std::optional<uint32> NvidiaMultiGpuState;
    std::optional<int32> AtiMultiGpuCount;
};

struct FCpuIdRegisters
{
    uint32 Eax = 0;
    uint32 Ebx = 0;
    uint32 Ecx = 0;
    uint32 Edx = 0;
};

enum class EProcessorFeature : uint8
{
    SSE,            // leaf 1 EDX bit 25
    SSE2,           // leaf 1 EDX bit 26
    SSE3,           // leaf 1 ECX bit 0
    HyperThreading, // leaf 1 EDX bit 28
};

struct FProcessorFacts
{
    bool bHasCpuId = false;
    std::string Vendor; // "GenuineIntel", "AuthenticAMD", ...; "unknown" when not told
    uint32 MaxLeaf = 0;
    uint32 MaxExtendedLeaf = 0; // 0x80000000 and up, 0 when none
    FCpuIdRegisters Leaf1;
    FCpuIdRegisters Leaf4;            // sub-leaf 0, when MaxLeaf >= 4
    FCpuIdRegisters Extended1;        // 0x80000001
    FCpuIdRegisters Extended8;        // 0x80000008
    std::vector<uint32> LocalApicIds; // one per processor, when the system lists them
    int32 ProcessorCount = 0;         // processors the system runs
    uint32 MaxClockMHz = 0;
    uint32 CurrentClockMHz = 0;
};

bool appHasProcessorFeature(const FProcessorFacts& Facts, EProcessorFeature Feature);

struct FSystemFacts
{
    uint64 TotalPhysicalMemory = 0; // bytes
    // The system version in the numbering the compatibility rules read
    // (major 5 minor 1 was the oldest system they admit). Linux reports 6.0:
    // every system this program runs on is current in their terms.
    uint32 MajorVersion = 0;
    uint32 MinorVersion = 0;
    // A 32-bit program on a 64-bit system (it may use 4 GB of addresses).
    bool b32BitProcessOn64BitSystem = false;
};

struct FMachineFacts
{
    FVideoAdapterFacts Video;
    FProcessorFacts Processor;
    FSystemFacts System;
};

// Read the machine. Root is put before every /sys, /proc and /usr path
// (tests point it at a made-up tree); the processor identification
// instruction and the system's own counts are read as they are.
FVideoAdapterFacts appQueryVideoAdapter(const std::string& Root = std::string());
FProcessorFacts appQueryProcessor(const std::string& Root = std::string());
FSystemFacts appQuerySystem(const std::string& Root = std::string());
FMachineFacts appQueryMachineFacts();
