/*
 * Builds small fake system trees in a scratch directory and checks what the hardware queries read
 * from them. Each test first writes the files it needs, then passes the root to
 * appQueryVideoAdapter, appQueryProcessor or appQuerySystem; a file that was not written stands
 * for a fact the system does not tell. The last two tests use no tree: one fills in processor
 * feature bits by hand, the other asks the real machine.
 */
#include "Platform/D3D9/HardwareFacts.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Indentation carries the meaning in this format: a vendor starts the line, its devices have one
// tab and their subsystems two. The subsystem line begins with 1002 like the vendor, so a reader
// that ignored the tabs would confuse them.
constexpr const char* PciIds = "# PCI names\n"
                               "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
                               "\t73bf  Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]\n"
                               "\t\t1002 0e3a  Radeon RX 6900 XT\n"
                               "10de  NVIDIA Corporation\n"
                               "\t2684  AD102 [GeForce RTX 4090]\n"
                               "8086  Intel Corporation\n";

// A made-up machine's /sys, /proc and /usr, built per test.
class HardwareFactsTest : public ::testing::Test
{
protected:
    void Write(const std::string& Rel, const std::string& Text) { Scratch.Write(Rel, Text); }
    // A DRM card with its PCI device and, when named, its kernel driver.
    void Card(const std::string& Name, const std::string& Class, const std::string& Vendor,
              const std::string& Device, const std::string& Driver, bool bBoot)
    {
        const std::string Dir = "sys/class/drm/" + Name + "/device/";
        Write(Dir + "class", Class + "\n");
        Write(Dir + "vendor", Vendor + "\n");
        Write(Dir + "device", Device + "\n");
        Write(Dir + "boot_vga", bBoot ? "1\n" : "0\n");
        if (!Driver.empty())
        {
            // The driver is named by the last part of the link's target, as in the real sysfs.
            // With an empty Driver no link is made at all.
            fs::create_directories(Root / "sys/bus/pci/drivers" / Driver);
            fs::create_symlink(Root / "sys/bus/pci/drivers" / Driver, Root / (Dir + "driver"));
        }
    }
    std::string RootText() const { return Root.string(); }

    // Must stay declared before Root, which is a reference to its Path and is bound in declaration
    // order.
    FTestScratchDir Scratch;
    const fs::path& Root = Scratch.Path;
};
} // namespace

TEST_F(HardwareFactsTest, NoDisplayCardAnswersNothing)
{
    // The top byte of a PCI class is its kind: 0x03 is a display controller, 0x04 is multimedia.
    Card("card0", "0x040300", "0x8086", "0x1234", "snd_hda_intel", false); // audio, not display
    const FVideoAdapterFacts F = appQueryVideoAdapter(RootText());
    EXPECT_FALSE(F.bHasDirect3D);
    EXPECT_EQ(F.AdapterCount, 0u);
    EXPECT_EQ(F.Identifier.VendorId, 0u);
}

TEST_F(HardwareFactsTest, FirstDisplayCardGivesIdentityCapabilitiesAndMemory)
{
    Card("card0", "0x030000", "0x1002", "0x73bf", "amdgpu", true);
    Write("sys/class/drm/card0/device/mem_info_vram_total", "17163091968\n");
    Write("sys/class/drm/card0-DP-1/status", "connected\n"); // a connector, not a card
    // Class 0x0380 is also a display controller, so the adapter count becomes 2. Identity and
    // memory still come from card0, which is the boot display.
    Card("card1", "0x038000", "0x8086", "0x4680", "", false);
    Write("usr/share/misc/pci.ids", PciIds);

    const FVideoAdapterFacts F = appQueryVideoAdapter(RootText());
    EXPECT_TRUE(F.bHasDirect3D);
    EXPECT_EQ(F.AdapterCount, 2u);
    EXPECT_EQ(F.Identifier.VendorId, 0x1002u);
    EXPECT_EQ(F.Identifier.DeviceId, 0x73BFu);
    EXPECT_EQ(F.Identifier.Driver, "amdgpu");
    EXPECT_EQ(F.Identifier.Description,
              "Advanced Micro Devices, Inc. [AMD/ATI] Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]");
    // No version file was written for the amdgpu module, so the version stays 0 while the rest of
    // the identity is filled in.
    EXPECT_EQ(F.Identifier.DriverVersion, 0u);
    EXPECT_TRUE(F.bHasCaps);
    EXPECT_EQ(D3DSHADER_VERSION_MAJOR(F.Caps.PixelShaderVersion), 3u);
    EXPECT_EQ(D3DSHADER_VERSION_MAJOR(F.Caps.VertexShaderVersion), 3u);
    EXPECT_NE(F.Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
    EXPECT_TRUE(F.bHasDirectDraw);
    // The driver's one total, in bytes, serves as the answer to each of the memory questions. It
    // is above 4 GB, so it would not survive a 32-bit field.
    for (uint64 Answer : F.AvailableVideoMemory)
        EXPECT_EQ(Answer, 17163091968ull);
    EXPECT_TRUE(F.bHasDirectDraw2);
    EXPECT_EQ(F.LocalVideoMemory, 17163091968ull);
    EXPECT_FALSE(F.NvidiaGpuCount.has_value());
}

TEST_F(HardwareFactsTest, BootDisplayComesFirstAndTheModuleGivesTheDriverVersion)
{
    // The lower card number belongs to the card that is not the boot display, so picking by number
    // alone would give Intel here.
    Card("card0", "0x030000", "0x8086", "0x4680", "i915", false);
    Card("card1", "0x030000", "0x10de", "0x2684", "nvidia", true);
    Write("sys/module/nvidia/version", "535.104.05\n");
    // A different directory from the previous test: the name list is looked for in both places.
    Write("usr/share/hwdata/pci.ids", PciIds);

    const FVideoAdapterFacts F = appQueryVideoAdapter(RootText());
    EXPECT_EQ(F.Identifier.VendorId, 0x10DEu);
    EXPECT_EQ(F.Identifier.Description, "NVIDIA Corporation AD102 [GeForce RTX 4090]");
    // The version is packed as four 16-bit fields from the top down: 535, 104, 5 and 0. The "05"
    // in the file is read as decimal 5.
    EXPECT_EQ(F.Identifier.DriverVersion, (535ull << 48) | (104ull << 32) | (5ull << 16));
    // The driver does not tell its memory: nothing to answer.
    EXPECT_FALSE(F.bHasDirectDraw);
}

TEST_F(HardwareFactsTest, UnknownDriverAndNameListLeaveCapabilitiesAndNameUnanswered)
{
    // The card is found, but its driver is not a known one and no name list exists. The
    // capabilities must then be marked as missing, not guessed.
    Card("card0", "0x030000", "0x1af4", "0x1050", "virtio-pci", true);
    const FVideoAdapterFacts F = appQueryVideoAdapter(RootText());
    EXPECT_TRUE(F.bHasDirect3D);
    EXPECT_FALSE(F.bHasCaps);
    EXPECT_EQ(F.Caps.PixelShaderVersion, 0u);
    EXPECT_TRUE(F.Identifier.Description.empty());
}

TEST_F(HardwareFactsTest, ProcessorCountsIdentifiersAndClocksComeFromTheSystemFiles)
{
    Write("proc/cpuinfo",
          "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu MHz\t\t: 2793.438\ninitial apicid\t: 0\n\n"
          "processor\t: 1\nvendor_id\t: GenuineIntel\ncpu MHz\t\t: 2793.438\ninitial apicid\t: 1\n\n");
    // These files count in kHz, so 3500000 is 3500 MHz. They win over the 2793.438 MHz listed in
    // cpuinfo, which would otherwise serve for both clocks.
    Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3500000\n");
    Write("sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "1200000\n");
    const FProcessorFacts F = appQueryProcessor(RootText());
    EXPECT_EQ(F.ProcessorCount, 2);
    EXPECT_EQ(F.LocalApicIds, (std::vector<uint32>{0, 1}));
    EXPECT_EQ(F.MaxClockMHz, 3500u);
    EXPECT_EQ(F.CurrentClockMHz, 1200u);
    EXPECT_FALSE(F.Vendor.empty());
}

TEST_F(HardwareFactsTest, WithoutFrequencyFilesTheListedClockServesForBoth)
{
    // The identifier is given here as "apicid", in the previous test as "initial apicid"; either
    // is accepted. The clock is rounded, not cut: 2793.6 becomes 2794.
    Write("proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 2793.6\napicid\t\t: 4\n");
    const FProcessorFacts F = appQueryProcessor(RootText());
    EXPECT_EQ(F.MaxClockMHz, 2794u);
    EXPECT_EQ(F.CurrentClockMHz, 2794u);
    EXPECT_EQ(F.LocalApicIds, (std::vector<uint32>{4}));
}

TEST_F(HardwareFactsTest, NothingToReadAnswersZero)
{
    // The scratch tree is empty. Missing files give zero counts and empty lists, and the queries
    // still return.
    const FProcessorFacts P = appQueryProcessor(RootText());
    EXPECT_EQ(P.ProcessorCount, 0);
    EXPECT_EQ(P.MaxClockMHz, 0u);
    EXPECT_TRUE(P.LocalApicIds.empty());
    const FSystemFacts S = appQuerySystem(RootText());
    EXPECT_EQ(S.TotalPhysicalMemory, 0u);
}

TEST_F(HardwareFactsTest, SystemMemoryAndVersion)
{
    Write("proc/meminfo", "MemTotal:        2048000 kB\nMemFree:          100 kB\n");
    const FSystemFacts S = appQuerySystem(RootText());
    // The kB of meminfo are units of 1024 bytes. The product is taken in 64 bits, as memory sizes
    // in bytes soon pass the range of 32.
    EXPECT_EQ(S.TotalPhysicalMemory, 2048000ull * 1024);
    // Nothing in the tree states a version, so 6.0 does not come from the files written here.
    EXPECT_EQ(S.MajorVersion, 6u);
    EXPECT_EQ(S.MinorVersion, 0u);
}

TEST(ProcessorFeatureTest, ReadsTheFeatureBits)
{
    struct FCase
    {
        uint32 Ecx;
        uint32 Edx;
        EProcessorFeature Feature;
        bool Expected;
    };
    // The bits are those of CPUID leaf 1: SSE is bit 25 of EDX, SSE2 bit 26, HyperThreading bit
    // 28, and SSE3 is bit 0 of ECX. The second case makes sure that SSE alone is not taken for
    // SSE2.
    for (const FCase& C :
         {FCase{0, 1u << 25, EProcessorFeature::SSE, true},
          FCase{0, 1u << 25, EProcessorFeature::SSE2, false},
          FCase{0, 1u << 26, EProcessorFeature::SSE2, true}, FCase{1, 0, EProcessorFeature::SSE3, true},
          FCase{0, 1u << 28, EProcessorFeature::HyperThreading, true},
          FCase{0, 0, EProcessorFeature::HyperThreading, false}})
    {
        FProcessorFacts F;
        F.Leaf1.Ecx = C.Ecx;
        F.Leaf1.Edx = C.Edx;
        EXPECT_EQ(appHasProcessorFeature(F, C.Feature), C.Expected) << int(C.Feature);
    }
}

TEST(MachineFactsTest, ThisMachineAnswersWithoutFailing)
{
    // Runs on whatever machine builds the tests, so only lower bounds can be checked, not exact
    // values.
    const FMachineFacts F = appQueryMachineFacts();
    EXPECT_GE(F.Processor.ProcessorCount, 1);
    EXPECT_GT(F.System.TotalPhysicalMemory, 0u);
    EXPECT_FALSE(F.Processor.Vendor.empty());
}
