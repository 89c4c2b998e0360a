/*
 * Rewrites packages that refer to script classes which have moved. Main reads a text table of
 * source and destination classes, installs a QvMoveScriptHelper that fixes rows while packages
 * load, and loads the script packages. It then scans the stored tables of the remaining files with
 * QvMoveScript_RefersToMovedClass and loads and saves just those with a hit. The helper and its
 * table are locals of Main, so each return goes through _Finish, which uninstalls the helper.
 */
#include "Development/Src/QuorEditor/PackageTools/MoveScript.h"

#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"
#include "Development/Src/QuorEditor/PackageTools/PackageToolsCommon.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/PackageFileCache.h"

IMPLEMENT_CLASS(UQvMoveScriptCommandlet)

namespace
{
const TCHAR* const UsageWithFilter =
    TEXT("file:ScriptPackageName.ClassName(Src) ScriptPackageName.ClassName(Dst) [package ...]");
const TCHAR* const UsageNoFile = TEXT("file:ScriptPackageName.ClassName(Src) ScriptPackageName.ClassName(Dst)");

// The engine's line parser: a line ends at CR, LF or "|" outside quotes,
// and "//" outside quotes drops the rest of the line. Quotes are kept.
TArray<FString> _SplitLines(const FString& Text)
{
    TArray<FString> Lines;
    std::u16string Line;
    bool bQuote = false;
    bool bComment = false;
    const std::u16string_view S(*Text, size_t(Text.Len()));
    for (size_t I = 0; I < S.size(); ++I)
    {
        const char16_t C = S[I];
        // Tested before the comment flag, so "|" ends a comment as well: "A.B C.D // note|E.F G.H"
        // gives two usable lines. CR LF yields an extra empty line, which the table reader drops.
        // Resetting both flags keeps an unclosed quote from running into the next line.
        if (C == u'\r' || C == u'\n' || (C == u'|' && !bQuote))
        {
            Lines.push_back(FString(Line.c_str()));
            Line.clear();
            bQuote = false;
            bComment = false;
            continue;
        }
        if (bComment)
            continue;
        if (C == u'"')
            bQuote = !bQuote;
        if (!bQuote && C == u'/' && I + 1 < S.size() && S[I + 1] == u'/')
        {
            bComment = true;
            continue;
        }
        Line.push_back(C);
    }
    // The last line may have no terminator; an empty text gives one empty line.
    Lines.push_back(FString(Line.c_str()));
    return Lines;
}

// The engine's word splitter: words between blanks and tabs.
TArray<FString> _SplitWords(const FString& Line)
{
    TArray<FString> Words;
    std::u16string Word;
    for (int32 I = 0; I <= Line.Len(); ++I)
    {
        // The loop runs one step past the end and sees a blank there, which flushes a word that
        // reaches the end of the line.
        const TCHAR C = I < Line.Len() ? Line[I] : u' ';
        if (C == u' ' || C == u'\t')
        {
            // Runs of blanks would otherwise produce empty words and upset the count of two that
            // the table reader expects.
            if (!Word.empty())
                Words.push_back(FString(Word.c_str()));
            Word.clear();
        }
        else
            Word.push_back(C);
    }
    return Words;
}

bool _SplitClassPath(const FString& Word, FString& OutPackage, FString& OutClass)
{
    // The first dot splits, so "Pkg.A.B" gives "Pkg" and "A.B".
    const int32 Dot = Word.InStr(TEXT("."));
    if (Dot < 0)
        return false;
    OutPackage = Word.Left(Dot);
    OutClass = Word.Mid(Dot + 1);
    // "Pkg." and ".Name" are refused, although both outputs have been written by then.
    return !OutPackage.IsEmpty() && !OutClass.IsEmpty();
}

const FName& _NameCore()
{
    static const FName N(TEXT("Core"));
    return N;
}
const FName& _NameClass()
{
    static const FName N(TEXT("Class"));
    return N;
}
const FName& _NamePackage()
{
    static const FName N(TEXT("Package"));
    return N;
}

// Whether a file passes the package filter: its base name, or else its
// file name with the extension, is one of the entries (without case).
bool _PassesFilter(const FString& Path, const TArray<FString>& Filter)
{
    if (Filter.empty())
        return true;
    // Main has put the filter entries in upper case, so the path's parts must be too.
    // "Maps/Town.upk" passes for the entry TOWN or TOWN.UPK.
    const FString Base = PackageTools_BaseName(Path).ToUpper();
    const FString Ext = PackageTools_Extension(Path);
    const FString WithExt = (Ext.IsEmpty() ? Base : Base + TEXT(".") + Ext).ToUpper();
    for (const FString& F : Filter)
        if (F.Equals(Base) || F.Equals(WithExt))
            return true;
    return false;
}

// The end of every run: the helper uninstalled.
int32 _Finish(int32 Result)
{
    ResetPackageLoaders(nullptr, nullptr);
    return Result;
}
} // namespace

TArray<FQvScriptMoveEntry> QvMoveScript_ReadMoveTable(const FString& Text)
{
    TArray<FQvScriptMoveEntry> Table;
    for (const FString& Line : _SplitLines(Text))
    {
        const TArray<FString> Words = _SplitWords(Line);
        // Blank lines, pure comments and lines with extra words are passed over without an error.
        if (Words.size() != 2)
            continue;
        FString SrcPackage, SrcClass, DstPackage, DstClass;
        if (!_SplitClassPath(Words[0], SrcPackage, SrcClass) || !_SplitClassPath(Words[1], DstPackage, DstClass))
            continue;
        // A class moved onto itself would still match in the reference scan, and every package
        // using it would be saved for nothing.
        if (SrcPackage.Equals(DstPackage) && SrcClass.Equals(DstClass))
            continue;
        // FNAME_Add creates a name that does not exist yet, so an entry can match packages that
        // are loaded later.
        Table.push_back({FName(SrcPackage, FNAME_Add), FName(SrcClass, FNAME_Add), FName(DstPackage, FNAME_Add),
                         FName(DstClass, FNAME_Add)});
    }
    return Table;
}

bool QvMoveScript_LoadMoveTable(const FString& File, TArray<FQvScriptMoveEntry>& OutTable)
{
    FString Text;
    // False means that the file could not be read. A readable file without usable lines gives true
    // and an empty table, which Main treats as a successful run with nothing to do.
    if (!GFileManager->LoadFileToString(Text, File, EUnmarkedText::Bytewise))
        return false;
    OutTable = QvMoveScript_ReadMoveTable(Text);
    return true;
}

// Looks for the kinds of reference that QvMoveScriptHelper rewrites: the class object, objects of
// the class, and exports. A kind added to the helper has to be added here too, or packages holding
// only that kind are skipped.
bool QvMoveScript_RefersToMovedClass(const FPackageTables& Tables, const TArray<FQvScriptMoveEntry>& MoveTable)
{
    const TArray<FPackageImportRow>& Rows = Tables.Imports;
    for (const FPackageImportRow& R : Rows)
    {
        // The class object itself, inside its script package's row.
        if (R.ClassPackage == _NameCore() && R.ClassName == _NameClass() && R.OuterIndex < 0 &&
            -int64(R.OuterIndex) - 1 < int64(Rows.size()))
        {
            // The class name alone is not enough, since another package may have a class of the
            // same name; the outer row must be the source package. Outer -1 is row 0.
            const FPackageImportRow& O = Rows[size_t(-int64(R.OuterIndex) - 1)];
            if (O.ClassPackage == _NameCore() && O.ClassName == _NamePackage())
                for (const FQvScriptMoveEntry& E : MoveTable)
                    if (E.SrcClass == R.ObjectName && E.SrcPackage == O.ObjectName)
                        return true;
        }
        for (const FQvScriptMoveEntry& E : MoveTable)
            if (E.SrcPackage == R.ClassPackage && E.SrcClass == R.ClassName)
                return true;
    }
    // Our exports name their class directly.
    for (const FPackageExportRow& R : Tables.Exports)
        for (const FQvScriptMoveEntry& E : MoveTable)
            if (E.SrcPackage == R.ClassPackage && E.SrcClass == R.ClassName)
                return true;
    return false;
}

int32 UQvMoveScriptCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (Tokens.empty())
    {
        PackageTools_DebugMessage(UsageWithFilter);
        return _Finish(-1);
    }
    TArray<FString> Filter;
    // Token 0 is the table file. Without further tokens the filter stays empty and lets every file
    // through.
    for (size_t I = 1; I < Tokens.size(); ++I)
        Filter.push_back(Tokens[I].ToUpper());

    TArray<FQvScriptMoveEntry> MoveTable;
    if (!QvMoveScript_LoadMoveTable(Tokens[0], MoveTable))
    {
        PackageTools_DebugMessage(UsageNoFile);
        return _Finish(-1);
    }
    if (MoveTable.empty())
    {
        PackageTools_DebugMessage(FString());
        return _Finish(0);
    }

    QvMoveScriptHelper Helper(&MoveTable);
    FPackageFileCache::Get().CachePaths();
    const TArray<FString> Files = FPackageFileCache::Get().GetAllPackageFiles();
    ResetPackageLoaders(nullptr, &Helper);

    // Script packages first: their loaders are fixed up as they are made.
    for (const FString& File : Files)
        if (PackageTools_Extension(File).Equals(TEXT("u")))
            LoadPackage(PackageTools_BaseName(File));

    for (const FString& File : Files)
    {
        // Script packages were loaded above regardless of the filter, and this loop does not save
        // them.
        if (PackageTools_Extension(File).Equals(TEXT("u")) || !_PassesFilter(File, Filter))
            continue;
        TArray<uint8> Bytes;
        // An unreadable file ends the whole run, while a package that fails to load further down
        // is just skipped. Packages saved before this point stay saved.
        if (!GFileManager->LoadFileToArray(Bytes, File))
        {
            PackageTools_DebugMessage(FString::Printf(TEXT("can not load package:%s"), *File));
            return _Finish(-1);
        }
        // The stored tables: a loader's own rows are rewritten as it reads them.
        FPackageTables Tables;
        FString Error;
        if (!ReadPackageTables(File, Tables, Error))
            continue; // not one of our packages (a map's text, a damaged file)
        if (!QvMoveScript_RefersToMovedClass(Tables, MoveTable))
            continue;

        const FString Name = PackageTools_BaseName(File);
        // An earlier load may have brought this package in already, so its loader is reset before
        // it is opened from the file. When it is not in memory, FindObject gives null, the same
        // argument as in the call before the loops.
        ResetPackageLoaders(FindObject<UPackage>(nullptr, Name), &Helper);
        UPackage* Package = LoadPackage(File, &Error);
        if (!Package)
        {
            warnf(TEXT("QvMoveScript: %s does not load with the moved classes, not saved: %s"), *File, *Error);
            continue;
        }
        // A failed save neither stops the loop nor changes the result; the log line marks the
        // files that were written.
        if (SaveContentPackage(TEXT("QvMoveScript"), Package, File))
            GLog->Logf(NAME_Log, TEXT("QvMoveScript: saved %s"), *File);
    }
    return _Finish(0);
}
