/*
 * Turns a list of paths into one binary file of name-and-digest records. Main reads the list, then
 * takes each path through two steps: MakeHash_ReadContent fetches the bytes, and
 * MakeHash_AppendRecord adds them to a shared buffer as a record. An entry that fails either step
 * is left out while the loop goes on. The buffer is saved once, after the last entry, so the
 * output is not opened while entries are still being read.
 */
#include "Development/Src/QuorEditor/ContentTools/MakeHash.h"

#include "Development/Src/QuorEditor/ContentTools/CompressedFile.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Sha1.h"

IMPLEMENT_CLASS(UQvMakeHashCommandlet)

namespace
{
// Ends in a backslash, because file names are appended to it directly.
const TCHAR* const BuildDir = TEXT("..\\QuorGame\\Build\\");
// A record's name buffer holds 259 bytes with the terminating zero.
constexpr size_t MaxRecordName = 258;
} // namespace

TArray<FString> MakeHash_ParseList(const FString& Text)
{
    std::u16string Clean;
    Clean.reserve(Text.Str().size());
    for (TCHAR C : Text.Str())
        if (C != u'\r')
            Clean += C;
    return FString(std::move(Clean)).Split(TEXT("\n"), true);
}

bool MakeHash_AppendRecord(const FString& Path, const TArray<uint8>& Content, TArray<uint8>& Out)
{
    // The limit counts converted bytes, not characters: 130 kanji take 260 bytes in code page 932
    // and are refused. The test comes before the first insert, so a refused path leaves no partial
    // record.
    const std::string Name = appToCP932(Path);
    if (Name.size() > MaxRecordName)
        return false;
    uint8 Digest[20];
    FSHA1::HashBuffer(Content.data(), Content.size(), Digest);
    Out.insert(Out.end(), Name.begin(), Name.end());
    Out.push_back(0);
    // A record is the name length plus 21 bytes, so a 10-byte name gives 31. Nothing separates
    // records, and a digest may itself contain zero bytes, so a reader must step over exactly 20
    // bytes after the name's zero.
    Out.insert(Out.end(), Digest, Digest + 20);
    return true;
}

bool MakeHash_ReadContent(const FString& Path, TArray<uint8>& OutContent, FString& OutError)
{
    OutContent.clear();
    FString SizeText;
    // The side file alone decides whether the content counts as compressed; the stored bytes are
    // not inspected for it.
    if (GFileManager->LoadFileToString(SizeText, Path + TEXT(".uncompressed_size")))
    {
        TArray<uint8> Stored;
        if (!GFileManager->LoadFileToArray(Stored, Path))
            return false;
        // The size reads as the C run-time's string-to-int does; no digits give 0.
        const int64 Size = int64(SizeText.ToInt());
        if (!ReadCompressedFile(Stored, Size, OutContent, OutError))
        {
            // Drops whatever was unpacked before the failure, so a false answer comes with no
            // content.
            OutContent.clear();
            return false;
        }
        return !OutContent.empty();
    }
    return GFileManager->LoadFileToArray(OutContent, Path) && !OutContent.empty();
}

bool IsPathInsideFolder(const FString& Name)
{
    if (Name.IsEmpty() || Name[0] == u'\\' || Name[0] == u'/' || Name.InStr(TEXT(":")) >= 0)
        return false;
    // Slashes become backslashes first, so "a/../b" is caught as well. Whole parts are compared:
    // "a..b" passes, while "a\..\b" is refused even though it would end up inside.
    for (const FString& Part : Name.Replace(TEXT("/"), TEXT("\\")).Split(TEXT("\\")))
        if (Part == TEXT(".."))
            return false;
    return true;
}

int32 UQvMakeHashCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (Tokens.size() != 1)
    {
        warnf(TEXT("QvMakeHash: usage: QvMakeHash <output file in %s>"), BuildDir);
        return -1;
    }
    if (!IsPathInsideFolder(Tokens[0]))
    {
        GLog->Logf(NAME_Error, TEXT("QvMakeHash: the output %s leaves %s"), *Tokens[0], BuildDir);
        return -1;
    }

    FString ListText;
    const TArray<FString> List =
        GFileManager->LoadFileToString(ListText, FString(BuildDir) + TEXT("Hashes.src"))
            ? MakeHash_ParseList(ListText)
            : TArray<FString>();
    TArray<uint8> Records;
    for (const FString& Path : List)
    {
        TArray<uint8> Content;
        FString Error;
        if (!MakeHash_ReadContent(Path, Content, Error))
        {
            // An empty Error marks a file that is passed over silently; text in it marks one that
            // did not decompress.
            if (!Error.IsEmpty())
                GLog->Logf(NAME_Error, TEXT("QvMakeHash: %s: %s; no record written"), *Path, *Error);
            continue;
        }
        if (!MakeHash_AppendRecord(Path, Content, Records))
            GLog->Logf(NAME_Error,
                       TEXT("QvMakeHash: %s: the name is longer than %d bytes; no record written"), *Path,
                       int32(MaxRecordName));
    }

    const FString OutPath = FString(BuildDir) + Tokens[0];
    GFileManager->MakeDirectory(BuildDir);
    if (!GFileManager->SaveArrayToFile(Records, OutPath))
    {
        GLog->Logf(NAME_Error, TEXT("QvMakeHash: %s cannot be written"), *OutPath);
        return 1;
    }
    return 0;
}
