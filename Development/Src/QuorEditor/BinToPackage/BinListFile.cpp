/*
 * Turns a list text or a pair of typed names into import entries, and typed names into paths.
 * QuorBin2Upk_ReadList cuts the text into lines, QuorBin2Upk_ParseListLine cleans and splits each
 * one, and QuorBin2Upk_MakeEntry fills the entry. The entries keep the names as typed, so the two
 * resolve functions are a separate step that needs the base folder. Nothing is shared between
 * calls.
 */
#include "Development/Src/QuorEditor/BinToPackage/BinListFile.h"

namespace
{
bool _IsSeparator(TCHAR Ch)
{
    return Ch == u'\\' || Ch == u'/';
}

// "\x", "/x" and "C:x" are absolute.
bool _IsAbsolutePath(const FString& Path)
{
    return (!Path.IsEmpty() && _IsSeparator(Path[0])) || (Path.Len() >= 2 && Path[1] == u':');
}

FString _JoinPath(const FString& BaseDir, const FString& Rest)
{
    // An empty base becomes ".", since a bare leading separator would make the result absolute:
    // "a.upk" gives ".\a.upk", not "\a.upk".
    return (BaseDir.IsEmpty() ? FString(TEXT(".")) : BaseDir) + TEXT("\\") + Rest;
}
} // namespace

void QuorBin2Upk_SplitFileName(const FString& FileName, FString& OutBaseName, FString& OutExtension)
{
    FString Name = FileName;
    const int32 Slash = Name.InStr(TEXT("/"), true);
    if (Slash >= 0)
        Name = Name.Mid(Slash + 1);
    const int32 Backslash = Name.InStr(TEXT("\\"), true);
    if (Backslash >= 0)
        Name = Name.Mid(Backslash + 1);
    // The folder is gone by now, so its dots don't count. The first dot cuts: "x\a.tar.gz" gives
    // "a" and "tar.gz".
    const int32 Dot = Name.InStr(TEXT("."));
    if (Dot < 0)
    {
        OutBaseName = Name;
        return;
    }
    OutBaseName = Name.Left(Dot);
    OutExtension = Name.Mid(Dot + 1);
}

FQuorBinImportEntry QuorBin2Upk_MakeEntry(const FString& Source, const FString& Target, const FString& Group,
                                          const FString& Resource)
{
    FQuorBinImportEntry Entry;
    Entry.SrcBinaryFileName = Source;
    Entry.AddPackageFileName = Target;
    // The defaults must be set before the splits, which write an extension only when they find a
    // dot. "Voice" keeps "bin", while "Voice." gets an empty extension.
    Entry.BinaryExtension = GQuorBinDefaultBinaryExtension;
    Entry.PackageExtension = GQuorBinDefaultPackageExtension;
    QuorBin2Upk_SplitFileName(Source, Entry.BinaryBaseName, Entry.BinaryExtension);
    QuorBin2Upk_SplitFileName(Target, Entry.PackageBaseName, Entry.PackageExtension);
    Entry.GroupName = Group;
    Entry.ResourceName = Resource.IsEmpty() ? Entry.BinaryBaseName : Resource;
    return Entry;
}

FString QuorBin2Upk_CleanListLine(const FString& Line)
{
    FString Out;
    for (const TCHAR Ch : Line.Str())
        if (Ch != u'\n' && Ch != u'\r' && Ch != u'\t')
            Out += Ch;
    // Only spaces beside a comma go: "a , b" becomes "a, b", then "a,b". Spaces inside a name or
    // at either end of the line stay.
    return Out.Replace(TEXT(" ,"), TEXT(",")).Replace(TEXT(", "), TEXT(",")).Replace(TEXT(" , "), TEXT(","));
}

EQuorBinListLine QuorBin2Upk_ParseListLine(const FString& Line, FQuorBinImportEntry& OutEntry)
{
    // The C runtime would hand a longer line over in pieces, each read as a
    // line of its own; such a line is refused whole instead.
    if (Line.Len() > GQuorBinListMaxLineLength)
        return EQuorBinListLine::FormatError;
    const FString Clean = QuorBin2Upk_CleanListLine(Line);
    // A tab before "#" was removed above, so that line is still a comment; with a space before it,
    // the line is read as fields.
    if (Clean.IsEmpty() || Clean[0] == u'#')
        return EQuorBinListLine::Skipped;
    TArray<FString> Fields = Clean.Split(TEXT(","), false);
    if (Fields.size() > 4)
        Fields.resize(4);
    // Pads short lines, so that Fields[2] and Fields[3] exist: "a.bin,b.upk" gets an empty group
    // and resource, and the resource then becomes "a".
    Fields.resize(4);
    if (Fields[0].IsEmpty() || Fields[1].IsEmpty())
        return EQuorBinListLine::FormatError;
    OutEntry = QuorBin2Upk_MakeEntry(Fields[0], Fields[1], Fields[2], Fields[3]);
    return EQuorBinListLine::Entry;
}

void QuorBin2Upk_ReadList(std::u16string_view Text, TArray<FQuorBinImportEntry>& OutEntries,
                          TArray<FString>& OutBadLines)
{
    OutEntries.clear();
    OutBadLines.clear();
    size_t Begin = 0;
    while (Begin < Text.size())
    {
        size_t End = Text.find(u'\n', Begin);
        // Next is fixed before End drops the CR, and is always past Begin, so the loop ends. For
        // "a\r\nb", End is 2 and Next 3; End then falls to 1 and the line is "a".
        const size_t Next = End == std::u16string_view::npos ? Text.size() : End + 1;
        if (End == std::u16string_view::npos)
            End = Text.size();
        // End > Begin keeps an empty line from reading the character before its start.
        if (End > Begin && Text[End - 1] == u'\r')
            --End;
        const FString Line(Text.substr(Begin, End - Begin));
        FQuorBinImportEntry Entry;
        switch (QuorBin2Upk_ParseListLine(Line, Entry))
        {
            case EQuorBinListLine::Entry:
                OutEntries.push_back(std::move(Entry));
                break;
            case EQuorBinListLine::FormatError:
                OutBadLines.push_back(Line);
                break;
            case EQuorBinListLine::Skipped:
                break;
        }
        Begin = Next;
    }
}

bool QuorBin2Upk_ResolveOutputPath(const FString& BaseDir, const FString& Typed, FString& OutPath,
                                   FString& OutError)
{
    if (_IsAbsolutePath(Typed))
    {
        OutError = FString::Printf(TEXT("%s is not a path inside its folder"), *Typed);
        return false;
    }
    TArray<FString> Parts;
    for (const FString& Part : Typed.Replace(TEXT("/"), TEXT("\\")).Split(TEXT("\\")))
    {
        if (Part == TEXT("."))
            continue;
        if (Part == TEXT(".."))
        {
            // Checked at each step, not on the final result: "a\..\b.upk" gives "b.upk", but
            // "..\a\b.upk" fails at its first part.
            if (Parts.empty())
            {
                OutError = FString::Printf(TEXT("%s leaves its folder"), *Typed);
                return false;
            }
            Parts.pop_back();
            continue;
        }
        Parts.push_back(Part);
    }
    // Reached when the parts cancel out, as in "a\..", or when there were only "." parts.
    if (Parts.empty())
    {
        OutError = FString::Printf(TEXT("\"%s\" names no file"), *Typed);
        return false;
    }
    FString Rest;
    for (const FString& Part : Parts)
        Rest += (Rest.IsEmpty() ? TEXT("") : TEXT("\\")) + Part;
    OutPath = _JoinPath(BaseDir, Rest);
    return true;
}

FString QuorBin2Upk_ResolveSourcePath(const FString& BaseDir, const FString& Typed)
{
    // With an empty base the typed name is returned unchanged, without the ".\" that output paths
    // get.
    if (BaseDir.IsEmpty() || _IsAbsolutePath(Typed))
        return Typed;
    return BaseDir + TEXT("\\") + Typed;
}
