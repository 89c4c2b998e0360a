// Binary-to-package list files from bytes, decoded as the commandlet reads
// them: every entry names a source and a target, its base names hold no
// folder, and a target that resolves stays below its list's folder.
#include "Development/Src/QuorEditor/BinToPackage/BinListFile.h"
#include "Platform/Core/FileManager.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), true);
    (void)Ready;
    if (Size > (1u << 16))
        return 0;
    const ETextEncoding Encoding = appTextEncodingOf(Data, Size);
    const size_t Mark = appTextMark(Encoding).size();
    const std::u16string Text = appDecodeText(Data + Mark, Size - Mark, Encoding);

    TArray<FQuorBinImportEntry> Entries;
    TArray<FString> Bad;
    QuorBin2Upk_ReadList(Text, Entries, Bad);
    FUZZ_CHECK(Entries.size() + Bad.size() <= Text.size() + 1, "more lines than the text holds");
    for (const FString& Line : Bad)
        FUZZ_CHECK(Line.InStr(TEXT("\n")) < 0, "a bad line holds a line feed");
    for (const FQuorBinImportEntry& E : Entries)
    {
        FUZZ_CHECK(!E.SrcBinaryFileName.IsEmpty() && !E.AddPackageFileName.IsEmpty(),
                   "an entry without a name");
        FUZZ_CHECK(!E.ResourceName.IsEmpty() || E.BinaryBaseName.IsEmpty(), "an entry without a resource");
        for (const FString* Name : {&E.BinaryBaseName, &E.PackageBaseName})
            FUZZ_CHECK(Name->InStr(TEXT("\\")) < 0 && Name->InStr(TEXT("/")) < 0 &&
                           Name->InStr(TEXT(".")) < 0,
                       "a base name holds a folder or a dot");
        FUZZ_CHECK(E.SrcBinaryFileName.InStr(TEXT("\t")) < 0 && E.AddPackageFileName.InStr(TEXT("\r")) < 0,
                   "a name kept a tab or a line end");
        FString Path, Error;
        if (QuorBin2Upk_ResolveOutputPath(TEXT("lists"), E.AddPackageFileName, Path, Error))
        {
            FUZZ_CHECK(Path.StartsWith(TEXT("lists\\"), ESearchCase::CaseSensitive),
                       "a target left its folder");
            for (const FString& Part : Path.Split(TEXT("\\")))
                FUZZ_CHECK(Part != TEXT(".."), "a resolved target still climbs");
        }
        else
            FUZZ_CHECK(!Error.IsEmpty(), "a refused target gave no reason");
    }
    return 0;
}
