// Packages from bytes: the whole loader (summary, tables, imports, tagged
// properties, native data), then what a loaded sheet set feeds: the sheet
// save layout, which must be quick to work out.
#include "Development/Src/QuorGame/Field/Battle/QuorSheetSaveData.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Core/PlatformTime.h"
#include "Tests/Fuzz/Support/FuzzClasses.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace
{
constexpr double SheetPassSeconds = 2.0;

void CheckSheetSet(UQuorPlanDataBase* Set)
{
    const double Start = appSeconds();
    const uint32 Size = GetSheetSaveSize(Set);
    (void)GetSheetSaveLayoutKey(Set);
    if (Size <= (16u << 20))
    {
        std::vector<uint8> Block(Size);
        if (WriteSheetSaveData(Block, Set))
            ReadSheetSaveData(Block, Set);
    }
    FUZZ_CHECK(appSeconds() - Start < SheetPassSeconds,
               "the sheet save passes of a loaded sheet set are slow");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = []
    {
        Fuzz_QuietLog();
        Fuzz_ScratchTree();
        UQuorPlanDataBase::StaticClass();
        Fuzz_InitClasses();
        return true;
    }();
    (void)Ready;

    Fuzz_WriteScratchFile("QuorGame/CookedPC/FuzzInput.upk", Data, Size);
    FString Error;
    if (UPackage* Package = LoadPackage(TEXT("..\\QuorGame\\CookedPC\\FuzzInput.upk"), &Error))
    {
        for (TObjectIterator<UObject> It; It; ++It)
        {
            if (It->GetOutermost() != Package || *It == Package)
                continue;
            (void)ExportObjectText(*It);
            if (UQuorPlanDataBase* Set = Cast<UQuorPlanDataBase>(*It))
                CheckSheetSet(Set);
        }
    }
    else
        FUZZ_CHECK(!Error.IsEmpty(), "a refused package names no fault");
    Fuzz_CollectObjects();
    return 0;
}

// A package whose array property's element type nests a million levels deep,
// made from the stored package with a byte array inside an array.
std::vector<FFuzzInput> FuzzGeneratedInputs()
{
    std::ifstream In(VDK_FIXTURE_DIR "/Fuzz/Package/record.upk", std::ios::binary);
    std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), {}};
    if (Bytes.size() < FPackageSummary::SerializedSize)
        Fuzz_Fail("the stored package record.upk is missing");
    // The tag of Blobs: type Array, size, index 0, then the detail Array, Byte.
    const uint8_t A = uint8_t(EPropertyType::Array), B = uint8_t(EPropertyType::Byte);
    size_t At = 0;
    for (size_t I = 0; I + 11 <= Bytes.size(); ++I)
        if (Bytes[I] == A && Bytes[I + 5] == 0 && Bytes[I + 6] == 0 && Bytes[I + 7] == 0 &&
            Bytes[I + 8] == 0 && Bytes[I + 9] == A && Bytes[I + 10] == B)
        {
            At = I + 10;
            break;
        }
    if (At == 0)
        Fuzz_Fail("record.upk holds no array of byte arrays");
    constexpr size_t Depth = 1000000;
    Bytes.insert(Bytes.begin() + std::ptrdiff_t(At), Depth, A);
    // The export that holds the tag grows; the data of those after it moves.
    auto Add = [&](size_t Offset, uint32 Delta)
    { appStoreLittle32(&Bytes[Offset], appLoadLittle32(&Bytes[Offset]) + Delta); };
    Add(36, uint32(Depth)); // TotalSize
    const uint32 ExportCount = appLoadLittle32(&Bytes[28]);
    const uint32 ExportOffset = appLoadLittle32(&Bytes[32]);
    for (uint32 I = 0; I < ExportCount; ++I)
    {
        const size_t Entry = ExportOffset + size_t(I) * 36;
        const uint32 Offset = appLoadLittle32(&Bytes[Entry + 28]);
        const uint32 SerialSize = appLoadLittle32(&Bytes[Entry + 32]);
        if (Offset > At)
            Add(Entry + 28, uint32(Depth));
        else if (Offset + SerialSize > At)
            Add(Entry + 32, uint32(Depth));
    }
    return {{"package-array-type-nested-a-million-deep", std::move(Bytes)}};
}
