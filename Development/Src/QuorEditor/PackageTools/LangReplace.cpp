/*
 * Retargets a package by loading it through import rows that were rewritten beforehand and saving
 * it over the same file. Main checks the language key, reads the stored tables, builds one row per
 * import and gives them to FLangReplaceHelper, which lays them over the loader's rows during
 * LoadPackage. The rows must be complete before the helper is installed, and the previous helper
 * returns right after the load.
 */
#include "Development/Src/QuorEditor/PackageTools/LangReplace.h"

#include "Development/Src/QuorEditor/BinToPackage/EditorLanguage.h"
#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"
#include "Development/Src/QuorEditor/PackageTools/PackageToolsCommon.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/PackageFileCache.h"

#include <string>

IMPLEMENT_CLASS(UQuorLangReplaceCommandlet)

namespace
{
const TCHAR* const HelpText =
    TEXT("--------------------------------- Help -----------------------------------\n"
         "QuorGame.exe QuorLangReplace TargetPackageFile.upk TargetLangKey(JA) [option]\n\n"
         "[option]\n"
         "    -autocheckout\n"
         "    -noautoexit\n"
         "--------------------------------------------------------------------------");

void _Log(const FString& Text)
{
    GLog->Log(NAME_Log, Text);
}

// Logs the text as an error and gives the -1 that Main returns, so a failing step can log and
// leave in one statement.
int32 _Fail(const FString& Text)
{
    GLog->Log(NAME_Error, Text);
    return -1;
}

FString _Rule()
{
    return FString(std::u16string(74, u'-').c_str());
}

bool _StartsWith(const FString& S, const TCHAR* Prefix)
{
    return S.StartsWith(Prefix, ESearchCase::CaseSensitive);
}

// The rewritten rows of the target package, laid over its loader's rows.
class FLangReplaceHelper : public FFixupImportMapHelper
{
public:
    FString TargetFile;
    TArray<FPackageImportRow> Rows;

    void FixupImportMap(FLinkerLoad* Linker) override
    {
        // Loading the target can open loaders for the packages it imports, and the helper sees
        // those as well, so it acts on the target file alone. Rows pair up by index, which holds
        // only while both tables have the same size; otherwise the loader's rows stay as they were
        // read.
        if (!Linker || !Linker->FileName.Equals(TargetFile) || Linker->ImportMap.size() != Rows.size())
            return;
        for (size_t I = 0; I < Rows.size(); ++I)
        {
            const FLinkerImport& Old = Linker->ImportMap[I];
            const FPackageImportRow& New = Rows[I];
            // These are the two fields Main may change. Class name and outer index are passed
            // through, and as no row is added or moved, references between rows stay valid.
            if (Old.ClassPackage != New.ClassPackage || Old.ObjectName != New.ObjectName)
                SetImportRow(Linker, int32(I), New.ClassPackage, New.ClassName, New.ObjectName, New.OuterIndex);
        }
    }
};
} // namespace

bool QuorLangReplace_ReplaceSuffix(const FString& Name, const FString& Key, FString& Out)
{
    // The result is an index into GEditorLanguageCodes, negative when no code fits; Out is then
    // left untouched.
    const int32 Code = FindLanguageSuffix(Name);
    if (Code < 0)
        return false;
    // The extra 1 covers the underscore. With INT among the codes, "Voice_INT" and the key "JPN"
    // cut 4 of 9 characters, leaving "Voice" and giving "Voice_JPN".
    const int32 SuffixLen = int32(std::char_traits<TCHAR>::length(GEditorLanguageCodes[Code])) + 1;
    Out = FString::Printf(TEXT("%s_%s"), *Name.Left(Name.Len() - SuffixLen), *Key);
    return true;
}

int32 UQuorLangReplaceCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (Tokens.size() != 2)
    {
        _Log(HelpText);
        return -1;
    }
    bool bAutoCheckout = false;
    for (const FString& S : Switches)
    {
        if (_StartsWith(S, TEXT("autocheckout")))
            bAutoCheckout = true;
        // "noautoexit": the run returns to the engine either way.
    }
    FString File = Tokens[0];
    // The upper-case key is also what gets written into the names, whatever case the old suffix
    // had.
    const FString Key = Tokens[1].ToUpper();
    // An existing path is used as given. Otherwise only a plain file name is looked up in the
    // package cache, which is filled first.
    if (!GFileManager->FileExists(File))
    {
        FPackageFileCache::Get().CachePaths();
        FString Found;
        if (!PackageTools_IsPlainFileName(File) || !FPackageFileCache::Get().FindPackageFile(File, Found))
            return _Fail(FString::Printf(TEXT("    ERROR: Target File not exist! (%s)"), *Tokens[0]));
        File = Found;
    }

    _Log(TEXT("    Language Check"));
    bool bKnown = false;
    for (const TCHAR* Code : GEditorLanguageCodes)
    {
        const FString Upper = FString(Code).ToUpper();
        _Log(FString::Printf(TEXT("        %s =? %s"), *Upper, *Key));
        if (Upper.Equals(Key))
        {
            bKnown = true;
            break;
        }
    }
    if (!bKnown)
        return _Fail(FString::Printf(TEXT("    ERROR: [%s] is unknown langage keyword!"), *Key));
    _Log(TEXT("        ok!"));
    // The run's language; the one before comes back when the run ends.
    FScopedEngineLanguage Language(Key);

    _Log(_Rule());
    _Log(FString::Printf(TEXT("[QuorLangReplace] Start\n    TargetPackageFileName: %s\n\n"), *File));

    FPackageTables Tables;
    FString Error;
    // Reads the tables straight from the file, so the new rows are ready before a loader for it is
    // made.
    if (!ReadPackageTables(File, Tables, Error))
        return _Fail(FString::Printf(TEXT("    ERROR: don't exist target package file! (%s)"), *Error));
    for (size_t I = 0; I < Tables.Names.size(); ++I)
        _Log(FString::Printf(TEXT("    [%d/%d] NameMap = %s"), int32(I), int32(Tables.Names.size()),
                             *Tables.Names[I]));

    FLangReplaceHelper Helper;
    Helper.TargetFile = File;
    for (size_t I = 0; I < Tables.Imports.size(); ++I)
    {
        FPackageImportRow Row = Tables.Imports[I];
        _Log(FString::Printf(TEXT("    ImportMap(%d) > %s / %s / %s"), int32(I), *Row.ClassPackage.ToString(),
                             *Row.ClassName.ToString(), *Row.ObjectName.ToString()));
        FString New;
        // The two fields are tested separately, and New counts only after a true result. An
        // imported package is itself a row with its name in ObjectName, so changing "Sounds_INT"
        // there also carries along the rows below it, which refer to it by index.
        if (QuorLangReplace_ReplaceSuffix(Row.ClassPackage.ToString(), Key, New))
        {
            _Log(FString::Printf(TEXT("        ClassPackage / %s -> %s"), *Row.ClassPackage.ToString(), *New));
            Row.ClassPackage = FName(New);
        }
        if (QuorLangReplace_ReplaceSuffix(Row.ObjectName.ToString(), Key, New))
        {
            _Log(FString::Printf(TEXT("        ObjectName / %s -> %s"), *Row.ObjectName.ToString(), *New));
            Row.ObjectName = FName(New);
        }
        // Unchanged rows are added too, because the helper needs one row per import at the same
        // index.
        Helper.Rows.push_back(Row);
    }

    _Log(FString::Printf(TEXT("    Exec OpenPackage. %s"), *File));
    // Helper is a local object, so its pointer must be out of the loaders before Main returns.
    // That is why the previous helper goes back before the load result is checked.
    FFixupImportMapHelper* const Previous = GImportMapFixupHelper;
    ResetPackageLoaders(nullptr, &Helper);
    UPackage* Package = LoadPackage(File, &Error);
    ResetPackageLoaders(nullptr, Previous);
    if (!Package)
        return _Fail(FString::Printf(TEXT("    ERROR: don't exist target package file! (%s)"), *Error));

    _Log(FString::Printf(TEXT("    Exec SavePackage. %s"), *File));
    // By now the package is rewritten in memory only; leaving here keeps the file as it was.
    if (GFileManager->IsReadOnly(File))
    {
        if (!bAutoCheckout)
            return _Fail(TEXT("    ERROR: Couldn't write! (read only)"));
        // There is no source control to check the file out of.
        return _Fail(TEXT("    ERROR: Couldn't create SourceControlIntegration!"));
    }
    if (!SavePackage(Package, File, SAVE_None, &Error))
        return _Fail(FString::Printf(TEXT("    ERROR: %s"), *Error));

    _Log(TEXT("[QuorLangReplace] Complete"));
    _Log(_Rule());
    return 0;
}
