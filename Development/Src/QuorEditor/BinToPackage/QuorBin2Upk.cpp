#include "Development/Src/QuorEditor/BinToPackage/QuorBin2Upk.h"

#include "Development/Src/QuorEditor/BinToPackage/EditorLanguage.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Factory.h"
#include "Platform/Engine/EngineGlobals.h"

#include <algorithm>
#include <filesystem>
#include <optional>

IMPLEMENT_CLASS(UQuorBin2UpkCommandlet)

namespace
{
constexpr const TCHAR* EntryRule =
    TEXT("    ----------------------------------------------------------------------");

// Characters an object name may not hold.
constexpr std::u16string_view InvalidObjectNameCharacters = u"\"' ,/.\n\r\t";

void _Log(const FString& Text)
{
    GLog->Log(NAME_Log, Text);
}

// A fault of an entry or of the run: counted by the commandlet runner.
void _Error(const FString& Text)
{
    GLog->Log(NAME_Error, Text);
}

void _ShowUsage()
{
    const FString Usage = QuorBin2Upk_GetUsage();
    if (!GIsUnattended)
    {
        appMessageBox(AMT_OK, TEXT("appDebugMessagef"), Usage);
        return;
    }
    // Nobody sees a box in an unattended run: the text goes to the log.
    TArray<FString> Lines = Usage.Split(TEXT("\n"), false);
    Lines.pop_back(); // after the last line feed
    for (const FString& Line : Lines)
        _Log(Line);
}

// Whether a switch begins with Key (letter case counts).
bool _HasSwitch(const TArray<FString>& Switches, const TCHAR* Key)
{
    for (const FString& Switch : Switches)
        if (Switch.StartsWith(Key, ESearchCase::CaseSensitive))
            return true;
    return false;
}

bool _IsObjectName(const FString& Name)
{
    return !Name.IsEmpty() && Name.Str().find_first_of(InvalidObjectNameCharacters) == std::u16string::npos;
}

// "dir\name.ext" -> "name": the package name a language suffix is looked for in.
FString _NameBeforeLastDot(const FString& FileName)
{
    FString Name = FileName;
    const int32 Slash = std::max(Name.InStr(TEXT("/"), true), Name.InStr(TEXT("\\"), true));
    if (Slash >= 0)
        Name = Name.Mid(Slash + 1);
    const int32 Dot = Name.InStr(TEXT("."), true);
    return Dot >= 0 ? Name.Left(Dot) : Name;
}

// The folder of a game path ("" for a plain file name).
FString _FolderOf(const FString& Path)
{
    const int32 Slash = std::max(Path.InStr(TEXT("/"), true), Path.InStr(TEXT("\\"), true));
    return Slash >= 0 ? Path.Left(Slash) : FString();
}

// Whether one of the factory's formats has exactly the file's extension.
bool _FactoryCanImport(const UFactory* Factory, const FString& File)
{
    const FString Extension = appGetFileExtension(File);
    if (Extension.IsEmpty())
        return false;
    for (const FString& Format : Factory->Formats)
    {
        const int32 Semicolon = Format.InStr(TEXT(";"));
        if ((Semicolon >= 0 ? Format.Left(Semicolon) : Format).Equals(Extension))
            return true;
    }
    return false;
}

// The object named by GroupName inside Package ("A.B": B inside A), or the
// package itself for no group. Packages hold no packages: as in the browser,
// a group names an object already in the package. Null with OutError when
// there is none.
UObject* _FindGroup(UPackage* Package, const FString& GroupName, FString& OutError)
{
    if (GroupName.IsEmpty())
        return Package;
    for (const FString& Part : GroupName.Split(TEXT("."), false))
        if (!_IsObjectName(Part))
        {
            OutError = FString::Printf(TEXT("\"%s\" is not a group name"), *GroupName);
            return nullptr;
        }
    UObject* Group = StaticFindObject(nullptr, Package, GroupName);
    if (!Group)
        OutError =
            FString::Printf(TEXT("%s has no %s to hold the new object"), *Package->GetName(), *GroupName);
    return Group;
}

// What one entry carries over to the next.
struct FRunState
{
    FString BaseDir; // the list's folder; empty in direct mode
    bool bAutoCheckout = false;
    UPackage* PreviousPackage = nullptr;
    int32 PreviousPackageIndex = INDEX_NONE;
    FString PreviousPackagePath;
    UFactory* PreviousFactory = nullptr;
};

void _LogEntryBlock(const FQuorBinImportEntry& E)
{
    const auto OrNone = [](const FString& S) { return S.IsEmpty() ? FString(TEXT("---")) : S; };
    _Log(EntryRule);
    _Log(FString::Printf(TEXT("         SrcBinaryFileName: %s"), *E.SrcBinaryFileName));
    _Log(FString::Printf(TEXT("        AddPackageFileName: %s"), *E.AddPackageFileName));
    _Log(FString::Printf(TEXT("            BinaryBaseName: %s (%s)"), *E.BinaryBaseName, *E.BinaryExtension));
    _Log(FString::Printf(TEXT("           PackageBaseName: %s (%s)"), *E.PackageBaseName,
                         *E.PackageExtension));
    _Log(FString::Printf(TEXT("    GroupName/ResourceName: %s / %s"), *OrNone(E.GroupName),
                         *OrNone(E.ResourceName)));
}

// The package of the target: the previous entry's when it is the same file,
// else the file's, else a new one when the file does not exist. Null (with
// the reason logged) when the file exists but does not load: it is then left
// as it is.
UPackage* _OpenPackage(const FQuorBinImportEntry& E, const FString& TargetPath, FRunState& S)
{
    if (S.PreviousPackage && S.PreviousPackagePath.Equals(TargetPath) &&
        appIsSameLiveObject(S.PreviousPackage, S.PreviousPackageIndex, UPackage::StaticClass()))
        return S.PreviousPackage;
    // One name, one package in memory: another file of that name is not
    // written with its objects.
    UPackage* InMemory = FindObject<UPackage>(nullptr, E.PackageBaseName);
    if (InMemory && !InMemory->GetFileName().IsEmpty() &&
        GFileManager->ToNativePath(InMemory->GetFileName()) != GFileManager->ToNativePath(TargetPath))
    {
        _Error(FString::Printf(TEXT("        ERROR: the package %s is open from %s!"), *InMemory->GetName(),
                               *InMemory->GetFileName()));
        return nullptr;
    }
    UPackage* Package = nullptr;
    if (GFileManager->FileExists(TargetPath))
    {
        FString Error;
        Package = LoadPackage(TargetPath, &Error);
        if (!Package)
        {
            _Error(FString::Printf(TEXT("        ERROR: couldn't load the package; its file is kept! (%s)"),
                                   *Error));
            return nullptr;
        }
    }
    else
    {
        _Log(FString::Printf(TEXT("        exec CreatePackage because not exist. %s"), *E.PackageBaseName));
        Package = CreatePackage(E.PackageBaseName);
        if (!Package)
        {
            _Error(FString::Printf(TEXT("        ERROR: couldn't create package! (%s)"), *E.PackageBaseName));
            return nullptr;
        }
    }
    // Our packages load whole: there is never a partly loaded one to finish.
    S.PreviousPackage = Package;
    S.PreviousPackageIndex = Package->GetIndex();
    S.PreviousPackagePath = TargetPath;
    return Package;
}

// Imports and saves one entry; false (with the fault logged) when it fails.
bool _RunEntry(const FQuorBinImportEntry& E, FRunState& S)
{
    _LogEntryBlock(E);

    // A target "..._xx" imports in that language, for this entry only.
    std::optional<FScopedEngineLanguage> Language;
    const int32 LanguageIndex = FindLanguageSuffix(_NameBeforeLastDot(E.AddPackageFileName));
    if (LanguageIndex >= 0)
        Language.emplace(GEditorLanguageCodes[LanguageIndex]);

    const FString SourcePath = QuorBin2Upk_ResolveSourcePath(S.BaseDir, E.SrcBinaryFileName);
    if (!GFileManager->FileExists(SourcePath))
    {
        _Error(FString::Printf(TEXT("    ERROR: import file not exist! (%s)"), *E.SrcBinaryFileName));
        return false;
    }

    _Log(TEXT("    read System Data."));
    TArray<FString> Allowed;
    TArray<UFactory*> Candidates;
    for (UFactory* Factory : GetImportFactories())
    {
        // Each format is "ext;description[;ext;description...]".
        for (const FString& Format : Factory->Formats)
        {
            const TArray<FString> Parts = Format.Split(TEXT(";"), false);
            for (size_t I = 0; I < Parts.size(); I += 2)
                Allowed.push_back(Parts[I]);
        }
        if (Factory->HandlesExtension(E.BinaryExtension))
            Candidates.push_back(Factory);
    }

    _Log(TEXT("    check Import File."));
    const bool bAllowed = std::any_of(Allowed.begin(), Allowed.end(),
                                      [&](const FString& Ext) { return Ext.Equals(E.BinaryExtension); });
    if (!bAllowed)
    {
        FString All;
        for (const FString& Ext : Allowed)
            All += (All.IsEmpty() ? TEXT("") : TEXT(",")) + Ext;
        _Error(FString::Printf(TEXT("        ERROR: import file ext(%s) is not allow!"), *E.BinaryExtension));
        _Error(FString::Printf(TEXT("                  %s"), *All));
        return false;
    }
    if (Candidates.empty())
    {
        _Error(FString::Printf(TEXT("        ERROR: import file ext(%s) don't match factory!"),
                               *E.BinaryExtension));
        return false;
    }

    _Log(TEXT("    exec Open Package."));
    FString TargetPath, PathError;
    if (!QuorBin2Upk_ResolveOutputPath(S.BaseDir, E.AddPackageFileName, TargetPath, PathError))
    {
        _Error(FString::Printf(TEXT("        ERROR: %s"), *PathError));
        return false;
    }
    UPackage* Package = _OpenPackage(E, TargetPath, S);
    if (!Package)
        return false;

    _Log(TEXT("    exec File Import."));
    _Log(TEXT("        search match factory."));
    UFactory* Factory = nullptr;
    if (S.PreviousFactory && _FactoryCanImport(S.PreviousFactory, SourcePath))
        Factory = S.PreviousFactory;
    for (UFactory* Candidate : Candidates)
        if (!Factory && _FactoryCanImport(Candidate, SourcePath))
            Factory = Candidate;
    if (!Factory)
        Factory = Candidates[0];
    S.PreviousFactory = Factory;

    _Log(TEXT("        setup import obj."));
    if (!_IsObjectName(E.ResourceName))
    {
        _Error(FString::Printf(TEXT("        ERROR: \"%s\" is not an object name!"), *E.ResourceName));
        return false;
    }
    FString GroupError;
    UObject* Outer = _FindGroup(Package, E.GroupName, GroupError);
    if (!Outer)
    {
        _Error(FString::Printf(TEXT("        ERROR: %s!"), *GroupError));
        return false;
    }
    UObject* Imported =
        UFactory::StaticImportObject(Factory->ResolveSupportedClass(), Outer, FName(E.ResourceName),
                                     RF_Public | RF_Standalone, SourcePath, nullptr, Factory);
    if (!Imported)
    {
        _Error(TEXT("        ERROR: CreateImportObject Faild!"));
        return false;
    }
    _Log(TEXT("        add object."));

    _Log(TEXT("    exec Save Package."));
    if (GFileManager->IsReadOnly(TargetPath))
    {
        if (!S.bAutoCheckout)
        {
            _Error(TEXT("        ERROR: couldn't write! (read only)"));
            return false;
        }
        // Source control is not part of this editor: the check-out changes nothing.
        _Log(TEXT("        start Auto Checkout."));
        _Log(TEXT("        complete Auto Checkout."));
        if (GFileManager->IsReadOnly(TargetPath))
        {
            _Error(TEXT("        ERROR: try checkout ok, but read only still!"));
            return false;
        }
    }
    _Log(TEXT("        start Save."));
    FString SaveError;
    if (!SavePackage(Package, TargetPath, SAVE_None, &SaveError))
    {
        _Error(FString::Printf(TEXT("        ERROR: couldn't save! (%s)"), *SaveError));
        return false;
    }
    _Log(TEXT("        complete Save."));
    return true;
}
} // namespace

FString QuorBin2Upk_GetUsage()
{
    static constexpr const TCHAR* Lines[] = {
        TEXT("QuorGame.exe QuorBin2Upk AddBinFile.*** TargetUpkFile.upk [option]"),
        TEXT("QuorGame.exe QuorBin2Upk WorkListFile.lst [option]"),
        TEXT(""),
        TEXT("[option]"),
        TEXT("    -group=***"),
        TEXT("    -resource=***"),
        TEXT("    -autocheckout"),
        TEXT("    -noautoexit"),
        TEXT(""),
        TEXT("[list file format]"),
        TEXT("    AddBinFile.*** , TargetUpkFile.upk , GroupName , ResourceName"),
        TEXT("    AddBinFile.*** , TargetUpkFile.upk , GroupName"),
        TEXT("    AddBinFile.*** , TargetUpkFile.upk , , ResourceName"),
        TEXT("    AddBinFile.*** , TargetUpkFile.upk"),
    };
    FString Out;
    for (const TCHAR* Line : Lines)
        (Out += Line) += TEXT("\n");
    return Out;
}

int32 UQuorBin2UpkCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);

    bool bListMode = false;
    if (Tokens.size() == 1)
    {
        // The list's own name decides, so folders with dots ("..\lists") do not.
        FString Base, Extension;
        QuorBin2Upk_SplitFileName(Tokens[0], Base, Extension);
        if (!Extension.Equals(TEXT("lst")))
        {
            GLog->Logf(NAME_Warning, TEXT("Warning: is this list file? (%s)"), *Tokens[0]);
            _ShowUsage();
            return -1;
        }
        bListMode = true;
    }
    else if (Tokens.size() != 2)
    {
        GLog->Logf(NAME_Warning, TEXT("Warning: token num is not 2 (%d)"), int32(Tokens.size()));
        _ShowUsage();
        return -1;
    }

    _Log(TEXT("[QuorBin2Upk] start"));
    FRunState State;
    State.bAutoCheckout = _HasSwitch(Switches, TEXT("autocheckout"));

    TArray<FQuorBinImportEntry> Entries;
    if (!bListMode)
    {
        Entries.push_back(QuorBin2Upk_MakeEntry(Tokens[0], Tokens[1], SwitchValue(Switches, "group"),
                                                SwitchValue(Switches, "resource")));
    }
    else
    {
        _Log(TEXT("    read list file."));
        FString Text;
        if (!GFileManager->LoadFileToString(Text, Tokens[0]))
        {
            _Error(FString::Printf(TEXT("    ERROR: couldn't open list file! (%s)"), *Tokens[0]));
            return -1;
        }
        TArray<FString> BadLines;
        QuorBin2Upk_ReadList(Text.Str(), Entries, BadLines);
        for (const FString& Line : BadLines)
            _Error(FString::Printf(TEXT("    lst format error -> %s"), *Line));
        _Log(FString::Printf(TEXT("    list data num = %d"), int32(Entries.size())));
        State.BaseDir = _FolderOf(Tokens[0]);
    }

    if (State.bAutoCheckout)
        _Log(TEXT("    setup SourceControl."));

    for (const FQuorBinImportEntry& Entry : Entries)
        _RunEntry(Entry, State);

    _Log(EntryRule);
    _Log(TEXT("[QuorBin2Upk] complete"));
    return 0;
}
