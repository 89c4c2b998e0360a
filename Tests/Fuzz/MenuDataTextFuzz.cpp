// Menu-data ".mxl" texts from bytes, as the editor's import reads them: the
// reader either refuses the text with a reason and no cells, or its cells lie
// row by row in the table the factory fills, each cell reading back as the
// last text set there.
#include "Development/Src/QuorEditor/MenuData/MenuDataFactory.h"
#include "Development/Src/QuorEditor/MenuData/MenuDataMxl.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <map>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static UPellMenuDataFactory* Factory = nullptr;
    static UPackage* Package = nullptr;
    if (!Factory)
    {
        Fuzz_QuietLog();
        UObject::StaticInitClasses();
        Factory = ConstructObject<UPellMenuDataFactory>(GetTransientPackage());
        Factory->AddToRoot();
        Package = CreatePackage(TEXT("FUZZ_MENU_DATA"));
        Package->AddToRoot();
    }
    if (Size > (1u << 16))
        return 0;
    const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));

    TArray<FMenuDataMxlCell> Cells;
    FString Error;
    if (!MenuData_ReadMxl(Text.Str(), Cells, Error))
    {
        FUZZ_CHECK(!Error.IsEmpty(), "a refused text gave no reason");
        FUZZ_CHECK(Cells.empty(), "a refused text gave cells");
        return 0;
    }
    std::map<std::pair<int32, int32>, FString> Last;
    int32 Row = 0;
    for (const FMenuDataMxlCell& Cell : Cells)
    {
        FUZZ_CHECK(Cell.Row >= Row && Cell.Column >= 0, "a cell lies before the one set earlier");
        Row = Cell.Row;
        FUZZ_CHECK(Cell.Text.Str().find_first_of(u"\t\n") == std::u16string::npos,
                   "a cell holds a separator");
        FUZZ_CHECK(Cell.Text.Str().find(u'\0') == std::u16string::npos, "a cell holds a NUL");
        Last[{Cell.Row, Cell.Column}] = Cell.Text;
    }

    const std::u16string_view View = Text.Str();
    UObject* Made = Factory->CreateFromText(nullptr, Package, FName(TEXT("fuzz")), RF_Public, nullptr,
                                            TEXT("mxl"), View.data(), View.data() + View.size());
    FUZZ_CHECK(Made && Made->IsA(UPellMenuData::StaticClass()), "a text that reads made no table");
    const UPellMenuData* Table = static_cast<UPellMenuData*>(Made);
    FUZZ_CHECK(Table->GetRowCount() == (Cells.empty() ? 0 : Cells.back().Row + 1),
               "the table has other rows");
    for (const auto& [Place, Cell] : Last)
        FUZZ_CHECK(Table->GetCell(Place.first, Place.second) == Cell, "a cell does not read back");
    return 0;
}
