// One ".btx" sheet from bytes, read as the compiler reads its files: the
// prescan (defines, structure, labels), the row pass and both generated
// struct texts. Every compiled row has exactly the sheet's row size.
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataRows.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataSources.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/EditorMessage.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

namespace
{
// A sheet of the catalogue that is not localised.
constexpr int32 SheetId = 64;
// Rows are only compiled for sheets that fit in this many bytes.
constexpr int64 MaxSheetBytes = 16 << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = []
    {
        Fuzz_QuietLog();
        Fuzz_ScratchTree();
        UObject::StaticInitClasses();
        appSetEditorMessageSink([](const FString&) {});
        return true;
    }();
    (void)Ready;

    Fuzz_WriteScratchFile("QuorGame/FuzzSheet.btx", Data, Size);
    FString Text;
    if (!GFileManager->LoadFileToString(Text, TEXT("..\\QuorGame\\FuzzSheet.btx")))
        return 0;
    const FString Name = TEXT("..\\QuorGame\\FuzzSheet.btx");

    PlanData_ResetRegistries();
    FPlanSheetBuild Build;
    if (PlanData_PrescanSheet(Text.Str(), Name, &Build, SheetId))
    {
        FUZZ_CHECK(Build.RowSize >= 0 && Build.RowCount >= 0, "a compiled sheet has a negative size");
        if (int64(Build.RowSize) * int64(Build.RowCount) <= MaxSheetBytes)
        {
            TArray<TArray<uint8>> StringTable;
            PlanData_CompileRows(Name, Build, StringTable, Text.Str());
            for (const FPlanRowBuild& Row : Build.Rows)
                FUZZ_CHECK(int64(Row.Bytes.size()) == Build.RowSize, "a compiled row is not the row size");
        }
        (void)PlanData_MakeNativeStruct(Build, TEXT("fuzz_sheet"));
        (void)PlanData_MakeUnrealScriptStruct(Build, TEXT("fuzz_sheet"));
    }
    PlanData_ResetRegistries();
    return 0;
}
