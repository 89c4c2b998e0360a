/*
 * Describes the display adapter from what the kernel exposes in sysfs. DisplayCards lists and
 * orders the cards, and appQueryVideoAdapter reports identity, shader capabilities and memory for
 * the first one only, with the others merely counted. The readable name comes from the system's
 * PCI name list and the driver version from the loaded module's entry. Each missing file leaves
 * its fact empty or at its default instead of failing the query.
 */
#include "Platform/D3D9/HardwareFacts.h"

#include "Platform/D3D9/SysFiles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
struct FCard
{
    int32 Number = 0;
    // The card's "device" entry in sysfs, from which its identity, driver and memory are read.
    std::string DeviceDir;
    bool bBootDisplay = false;
};

// Kernel display drivers of hardware that renders shader model 3 or better.
constexpr std::array<const char*, 5> ShaderModel3Drivers = {"amdgpu", "i915", "xe", "nouveau", "nvidia"};

// The DRM cards that are display controllers (PCI class 0x03), in number order.
std::vector<FCard> DisplayCards(const std::string& Root)
{
    std::vector<FCard> Cards;
    std::error_code Error;
    // With the error code, a missing directory gives an empty loop instead of an exception.
    for (const fs::directory_entry& Entry : fs::directory_iterator(Root + "/sys/class/drm", Error))
    {
        const std::string Name = Entry.path().filename().string();
        // Accepts "card0" but not connectors such as "card0-DP-1" or nodes such as "renderD128".
        if (Name.size() <= 4 || !Name.starts_with("card") ||
            !std::all_of(Name.begin() + 4, Name.end(),
                         [](char C) { return std::isdigit(static_cast<unsigned char>(C)); }))
            continue;
        FCard Card;
        Card.DeviceDir = Entry.path().string() + "/device";
        const std::optional<uint64> Class = SysFiles::ReadNumber(Card.DeviceDir + "/class");
        // The class value has three bytes with the base class on top: 0x030000 >> 16 is 3.
        if (!Class || (*Class >> 16) != 0x03)
            continue;
        std::from_chars(Name.data() + 4, Name.data() + Name.size(), Card.Number);
        // A missing boot_vga file compares unequal to 1, so such a card simply counts as not the
        // boot display.
        Card.bBootDisplay = SysFiles::ReadNumber(Card.DeviceDir + "/boot_vga") == std::optional<uint64>(1);
        Cards.push_back(Card);
    }
    // Directory order is unspecified, so sort by number first; the stable partition then keeps
    // that order within both groups. With cards 0, 1, 2 and card 1 as boot display the result is
    // 1, 0, 2.
    std::sort(Cards.begin(), Cards.end(), [](const FCard& A, const FCard& B) { return A.Number < B.Number; });
    // The card that started the display comes first.
    std::stable_partition(Cards.begin(), Cards.end(), [](const FCard& C) { return C.bBootDisplay; });
    return Cards;
}

std::string DriverName(const std::string& DeviceDir)
{
    std::error_code Error;
    const fs::path Target = fs::read_symlink(DeviceDir + "/driver", Error);
    // The link points at the driver's directory, whose last path element is the driver's name.
    // Without a link the name is empty.
    return Error ? std::string() : Target.filename().string();
}

// "535.104.05" -> 535, 104, 5, 0 in four 16-bit parts.
uint64 ParseDriverVersion(std::string_view Text)
{
    uint64 Packed = 0;
    int32 Parts = 0;
    while (Parts < 4 && !Text.empty())
    {
        uint32 Value = 0;
        const auto R = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
        if (R.ec != std::errc())
            break;
        // A part too large for 16 bits is capped at 0xFFFF, so it cannot spill into its neighbour.
        Packed = (Packed << 16) | std::min<uint32>(Value, 0xFFFF);
        ++Parts;
        Text.remove_prefix(static_cast<size_t>(R.ptr - Text.data()));
        if (Text.empty() || Text.front() != '.')
            break;
        Text.remove_prefix(1);
    }
    // Moves the parts read to the top: after three parts the value shifts by 16 more bits, leaving
    // the fourth as zero. No parts returns early, since a shift by 64 bits is undefined.
    return Parts == 0 ? 0 : Packed << (16 * (4 - Parts));
}

bool ParseHex4(std::string_view Text, uint32& Out)
{
    if (Text.size() < 4)
        return false;
    const auto R = std::from_chars(Text.data(), Text.data() + 4, Out, 16);
    // All four characters must be hexadecimal digits. A line like "C 03" stops after one digit and
    // is rejected.
    return R.ec == std::errc() && R.ptr == Text.data() + 4;
}

// "<vendor> <device>" from the PCI name list, when the system has one.
std::string PciName(const std::string& Root, uint32 VendorId, uint32 DeviceId)
{
    for (const char* List : {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"})
    {
        const std::optional<std::string> Text = SysFiles::Read(Root + List);
        if (!Text)
            continue;
        std::string_view Rest = *Text;
        std::string Vendor;
        while (!Rest.empty())
        {
            const size_t End = Rest.find('\n');
            const std::string_view Line = Rest.substr(0, End);
            Rest = End == std::string_view::npos ? std::string_view() : Rest.substr(End + 1);
            if (Line.empty() || Line.front() == '#')
                continue;
            uint32 Id = 0;
            // Vendor lines start at the margin, device lines with one tab, and subsystem lines
            // with two.
            if (Line.front() != '\t')
            {
                if (!Vendor.empty())
                    break; // past the vendor's devices
                if (ParseHex4(Line, Id) && Id == VendorId)
                    Vendor = SysFiles::Trim(Line.substr(4));
                continue;
            }
            // Device identifiers repeat between vendors, so a device line counts only once the
            // right vendor has been found above it.
            if (!Vendor.empty() && Line.size() > 1 && Line[1] != '\t' && ParseHex4(Line.substr(1), Id) &&
                Id == DeviceId)
                return Vendor + " " + SysFiles::Trim(Line.substr(5));
        }
        // The vendor is listed but the device is not: the vendor's name alone is the answer, and
        // the second list is not tried.
        if (!Vendor.empty())
            return Vendor;
    }
    return std::string();
}
} // namespace

FVideoAdapterFacts appQueryVideoAdapter(const std::string& Root)
{
    FVideoAdapterFacts Facts;
    const std::vector<FCard> Cards = DisplayCards(Root);
    // Without a display card all facts keep their defaults, bHasDirect3D included.
    if (Cards.empty())
        return Facts;
    const FCard& First = Cards.front();
    Facts.bHasDirect3D = true;
    Facts.AdapterCount = static_cast<uint32>(Cards.size());

    FD3DAdapterIdentifier& Id = Facts.Identifier;
    Id.VendorId = static_cast<uint32>(SysFiles::ReadNumber(First.DeviceDir + "/vendor").value_or(0));
    Id.DeviceId = static_cast<uint32>(SysFiles::ReadNumber(First.DeviceDir + "/device").value_or(0));
    Id.Driver = DriverName(First.DeviceDir);
    Id.Description = PciName(Root, Id.VendorId, Id.DeviceId);
    if (!Id.Driver.empty())
        Id.DriverVersion = ParseDriverVersion(
            SysFiles::ReadLine(Root + "/sys/module/" + Id.Driver + "/version").value_or(""));

    // Capabilities are inferred from the driver's name, not measured. A driver outside the list
    // leaves bHasCaps at its default.
    if (std::find(ShaderModel3Drivers.begin(), ShaderModel3Drivers.end(), Id.Driver) !=
        ShaderModel3Drivers.end())
    {
        Facts.bHasCaps = true;
        Facts.Caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
        Facts.Caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
        Facts.Caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    }

    // Dedicated memory, where the driver tells it; shared memory is not counted.
    if (const std::optional<uint64> Vram = SysFiles::ReadNumber(First.DeviceDir + "/mem_info_vram_total"))
    {
        Facts.bHasDirectDraw = true;
        // One total fills every entry and the local memory alike; it is the card's full size, not
        // what is free at the moment.
        Facts.AvailableVideoMemory.fill(*Vram);
        Facts.bHasDirectDraw2 = true;
        Facts.LocalVideoMemory = *Vram;
    }
    return Facts;
}

FMachineFacts appQueryMachineFacts()
{
    FMachineFacts Facts;
    Facts.Video = appQueryVideoAdapter();
    Facts.Processor = appQueryProcessor();
    Facts.System = appQuerySystem();
    return Facts;
}
