// Move files of the move-script commandlet: every entry read has four
// non-empty names and moves something, and the fix-up over an import table
// naming those classes never leaves a row pointing outside the table.
// Seeds: the editor fixture's move file, a UTF-16 file, quotes and "|".
#include "Development/Src/QuorEditor/PackageTools/MoveScript.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), true);
    (void)Ready;
    if (Size > (1u << 16))
        return 0;
    Fuzz_WriteScratchFile("moves.txt", Data, Size);
    TArray<FQvScriptMoveEntry> Table;
    FUZZ_CHECK(QvMoveScript_LoadMoveTable(TEXT("..\\moves.txt"), Table), "a written move file does not read");

    const FName Core(TEXT("Core")), Class(TEXT("Class")), Package(TEXT("Package"));
    FLinkerLoad Linker;
    for (const FQvScriptMoveEntry& E : Table)
    {
        FUZZ_CHECK(!E.SrcPackage.IsNone() && !E.SrcClass.IsNone() && !E.DstPackage.IsNone() && !E.DstClass.IsNone(),
                   "an entry has an empty name");
        FUZZ_CHECK(!E.SrcPackage.ToString().Equals(E.DstPackage.ToString()) ||
                       !E.SrcClass.ToString().Equals(E.DstClass.ToString()),
                   "an entry moves nothing");
        const int32 PackageRow = int32(Linker.ImportMap.size());
        Linker.ImportMap.push_back({E.SrcPackage, 0, Core, Package, nullptr, INDEX_NONE});
        Linker.ImportMap.push_back({E.SrcClass, -(PackageRow + 1), Core, Class, nullptr, INDEX_NONE});
        Linker.ImportMap.push_back({FName(TEXT("Thing")), -(PackageRow + 1), E.SrcPackage, E.SrcClass, nullptr,
                                    INDEX_NONE});
    }
    Linker.Summary.ImportCount = int32(Linker.ImportMap.size());
    const size_t Before = Linker.ImportMap.size();
    QvMoveScriptHelper Helper(&Table);
    Helper.FixupImportMap(&Linker);
    FUZZ_CHECK(Linker.ImportMap.size() >= Before, "the fix-up removed a row");
    FUZZ_CHECK(Linker.Summary.ImportCount == int32(Linker.ImportMap.size()), "the import count is off");
    for (const FLinkerImport& Row : Linker.ImportMap)
        FUZZ_CHECK(Row.OuterIndex <= 0 && -int64(Row.OuterIndex) <= int64(Linker.ImportMap.size()),
                   "a row's outer lies outside the table");
    return 0;
}
