// The hardware probe: a video device and a processor record, each filled by
// its Probe from what the platform tells of the machine.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/D3D9/HardwareFacts.h"

#include <array>

class BaseDevice
{
public:
    virtual ~BaseDevice() = default;
    virtual void Probe() = 0;
};

// The first display adapter.
class VideoDevice : public BaseDevice
{
public:
    explicit VideoDevice(FVideoAdapterFacts InFacts) : Facts(std::move(InFacts)) {}
    void Probe() override;

    uint32 GetVendorId() const { return VendorId; }
    uint32 GetDeviceId() const { return DeviceId; }
    // 0 to 3; a reported major above 3 counts as 0.
    int32 GetPixelShaderMajor() const { return PixelShaderMajor; }
    int32 GetVertexShaderMajor() const { return VertexShaderMajor; }
    bool HasHardwareTransformAndLight() const { return bHardwareTransformAndLight; }
    // Rounded up: above 64 MB to 64 MB, above 16 MB to 32 MB, else to 8 MB.
    int32 GetVideoMemory() const { return VideoMemoryMB; }
    int32 GetLocalVideoMemory() const { return LocalVideoMemoryMB; }
    uint32 GetAdapterCount() const { return AdapterCount; }
    bool IsNvidiaMultiGpu() const { return bNvidiaMultiGpu; }
    bool IsAtiMultiGpu() const { return bAtiMultiGpu; }
    const FString& GetDescription() const { return Description; }
    const FString& GetDriverName() const { return DriverName; }
    const FString& GetDriverVersionText() const { return DriverVersionText; }
    const std::array<int32, 4>& GetDriverVersion() const { return DriverVersion; }

    // The rounding of a total of video memory, in bytes.
    static uint64 RoundVideoMemory(uint64 Bytes);

private:
    void ProbeVideoMemory();

    FVideoAdapterFacts Facts;
    uint32 VendorId = 0;
    uint32 DeviceId = 0;
    int32 PixelShaderMajor = 0;
    int32 VertexShaderMajor = 0;
    bool bHardwareTransformAndLight = false;
    int32 VideoMemoryMB = 0;
    int32 LocalVideoMemoryMB = 0;
    uint32 AdapterCount = 0;
    bool bNvidiaMultiGpu = false;
    bool bAtiMultiGpu = false;
    FString Description;
    FString DriverName;
    FString DriverVersionText;
    std::array<int32, 4> DriverVersion{};
};

// The processor record.
class ProcessorDevice : public BaseDevice
{
public:
    explicit ProcessorDevice(FProcessorFacts InFacts) : Facts(std::move(InFacts)) {}
    void Probe() override;

    int32 GetPhysicalCoreCount() const { return PhysicalCoreCount; }
    int32 GetMaxClock() const { return MaxClockMHz; }
    int32 GetCurrentClock() const { return CurrentClockMHz; }
    const std::string& GetVendor() const { return Vendor; }
    int32 GetFamily() const { return Family; }
    int32 GetModel() const { return Model; }
    int32 GetStepping() const { return Stepping; }
    int32 GetLogicalPerPackage() const { return LogicalPerPackage; }
    int32 GetCoresPerPackage() const { return CoresPerPackage; }
    bool SupportsHyperThreading() const { return bHyperThreading; }

private:
    FProcessorFacts Facts;
    std::string Vendor;
    int32 Family = 0;
    int32 Model = 0;
    int32 Stepping = 0;
    int32 LogicalPerPackage = 0;
    int32 CoresPerPackage = 0;
    bool bHyperThreading = false;
    int32 PhysicalCoreCount = 0;
    int32 MaxClockMHz = 0;
    int32 CurrentClockMHz = 0;
};
