/*
 * Finds a commandlet by name, runs it under the modes its flags ask for, and offers the helpers
 * that import commandlets share. RunCommandlet splits the name from the command line, makes the
 * object, switches the global run modes around Main and may turn logged errors into a failing
 * result. Importers take their parameters through ParseCommandLine and SwitchValue, collect files
 * with FindImportSources and compile them one by one. ReadPackageSource is the opening step for a
 * compile function that makes a package from one file.
 */
#include "Platform/Editor/Commandlet.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/EngineGlobals.h"

#include <algorithm>
#include <fstream>
#include <iterator>

IMPLEMENT_CLASS(UCommandlet)

bool GIsServer = false;
bool GIsClient = false;

namespace
{
// Counts the error lines logged while it is attached.
class FErrorCounter : public FOutputDevice
{
public:
    // Attached for exactly the object's lifetime, so the scope it is declared in decides which
    // lines are counted.
    FErrorCounter() { GLog->AddOutputDevice(this); }
    ~FErrorCounter() override { GLog->RemoveOutputDevice(this); }
    void Serialize(const TCHAR*, FName Category) override
    {
        // The text is ignored; the category alone decides, so a warning that mentions an error
        // isn't counted.
        if (Category == NAME_Error || Category == NAME_Critical)
            ++Count;
    }
    int32 Count = 0;
};
} // namespace

int32 UCommandlet::Main(const FString& /*Params*/)
{
    return 0;
}

TArray<FString> UCommandlet::SwitchValues(const TArray<FString>& Switches, const char* Key)
{
    // The "=" is part of the prefix, so the key "out" doesn't match "output=x". The match is
    // case-sensitive and must start at the switch's first character.
    const std::string Prefix = std::string(Key) + "=";
    TArray<FString> Values;
    for (const FString& S : Switches)
    {
        const std::string A = S.ToUtf8();
        if (A.rfind(Prefix, 0) == 0)
            Values.push_back(FString::FromUtf8(A.substr(Prefix.size())));
    }
    return Values;
}

FString UCommandlet::SwitchValue(const TArray<FString>& Switches, const char* Key, const FString& Default)
{
    const TArray<FString> Values = SwitchValues(Switches, Key);
    // The last one wins: "-out=a -out=b" gives b. A bare "-out=" counts as given and answers an
    // empty string, not Default.
    return Values.empty() ? Default : Values.back();
}

void UCommandlet::ParseCommandLine(const TCHAR* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches)
{
    // Cleared before the null test, so a null command line leaves both lists empty rather than
    // holding old entries.
    Tokens.clear();
    Switches.clear();
    if (!CmdLine)
        return;
    const TCHAR* Stream = CmdLine;
    FString Token;
    while (ParseToken(Stream, Token))
    {
        // A quoted empty string can yield an empty token, and Token[0] below needs a first
        // character.
        if (Token.IsEmpty())
            continue;
        // "-source=Art" is stored as "source=Art", the form SwitchValues expects. A path that
        // begins with "/" also lands among the switches.
        if (Token[0] == u'-' || Token[0] == u'/')
            Switches.push_back(Token.Mid(1));
        else
            Tokens.push_back(Token);
    }
}

bool FindImportSources(const FString& Dir, std::initializer_list<std::string_view> Extensions,
                       bool bRecursive, const TCHAR* Importer, TArray<std::filesystem::path>& OutFiles)
{
    OutFiles.clear();
    TArray<std::filesystem::path> Skipped;
    const auto Take = [&](const std::filesystem::directory_entry& Entry)
    {
        std::error_code Ec;
        // Folders, and entries whose type can't be read, are dropped here without a warning; only
        // regular files reach either list.
        if (!Entry.is_regular_file(Ec))
            return;
        const std::string Extension = Entry.path().extension().string();
        if (std::find(Extensions.begin(), Extensions.end(), Extension) != Extensions.end())
            OutFiles.push_back(Entry.path());
        else
            Skipped.push_back(Entry.path());
    };
    // Shared by opening and stepping the iterator, so a failure halfway through the walk ends the
    // loop and is seen below. The error-code overloads also keep a missing folder from throwing.
    std::error_code Ec;
    if (bRecursive)
    {
        for (auto It = std::filesystem::recursive_directory_iterator(Dir.ToUtf8(), Ec);
             !Ec && It != std::filesystem::recursive_directory_iterator(); It.increment(Ec))
            Take(*It);
    }
    else
    {
        for (auto It = std::filesystem::directory_iterator(Dir.ToUtf8(), Ec);
             !Ec && It != std::filesystem::directory_iterator(); It.increment(Ec))
            Take(*It);
    }
    // A walk that broke off may have found some files; the partial list is dropped so that a
    // caller can't import half a folder.
    if (Ec)
    {
        OutFiles.clear();
        return false;
    }
    // Directory iteration has no specified order, so both the result and the warnings are sorted
    // to be repeatable.
    std::sort(OutFiles.begin(), OutFiles.end());
    std::sort(Skipped.begin(), Skipped.end());
    FString Takes;
    for (const std::string_view Extension : Extensions)
        Takes += (Takes.IsEmpty() ? TEXT("") : TEXT(", ")) + FString::FromUtf8(std::string(Extension));
    for (const std::filesystem::path& File : Skipped)
        GLog->Logf(NAME_Warning, TEXT("%s: %s is skipped: only %s files are imported"), Importer,
                   *FString::FromUtf8(File.string()), *Takes);
    return true;
}

UClass* FindCommandletClass(const FString& Name)
{
    if (Name.IsEmpty())
        return nullptr;
    // For "Foo", FooCommandlet is tried first, then Foo. A candidate that exists but is abstract
    // or no commandlet doesn't end the search.
    for (const FString& Candidate : {Name + TEXT("Commandlet"), Name})
    {
        UClass* Class = FindClass(Candidate);
        if (Class && Class->IsChildOf(UCommandlet::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract))
            return Class;
    }
    return nullptr;
}

int32 RunCommandlet(const FString& CommandLine)
{
    // ParseToken moves Stream past the name, so what remains becomes the parameters: "Foo -a b"
    // gives the name Foo and "-a b". Stream points into CommandLine, which must outlive it.
    const TCHAR* Stream = *CommandLine;
    FString Name;
    if (!ParseToken(Stream, Name))
    {
        appEditorMessage(TEXT("No commandlet given. Usage: VendrakeEd <Commandlet> [parameters]"));
        return 1;
    }
    UClass* Class = FindCommandletClass(Name);
    if (!Class)
    {
        appEditorMessage(FString::Printf(TEXT("Can't find commandlet %s"), *Name));
        return 1;
    }
    UCommandlet* Commandlet = ConstructObject<UCommandlet>(Class);
    if (!Commandlet)
    {
        appEditorMessage(FString::Printf(TEXT("Can't make commandlet %s"), *Name));
        return 1;
    }
    const FString Params = FString(Stream).Trim();
    GLog->Logf(NAME_Log, TEXT("Running commandlet %s"), *Class->GetName());

    // Read from the finished object, since subclasses set their flags in the constructor.
    const uint32 Flags = Commandlet->CommandletFlags;
    const bool SavedServer = GIsServer, SavedClient = GIsClient, SavedEditor = GIsEditor;
    const bool SavedCommandlet = GIsRunningCommandlet;
    GIsRunningCommandlet = true;
    GIsServer = (Flags & CMDLET_Server) != 0;
    GIsClient = (Flags & CMDLET_Client) != 0;
    GIsEditor = (Flags & CMDLET_Editor) != 0;
    const bool bQuiet = (Flags & CMDLET_LogToConsole) == 0;
    if (bQuiet)
        GLog->SetEcho(false);

    int32 Result = 0;
    int32 Errors = 0;
    {
        // The inner scope detaches the counter as soon as Main is done, so later lines aren't
        // counted; Count is copied out before the counter goes.
        FErrorCounter Counter;
        Result = Commandlet->Main(Params);
        Errors = Counter.Count;
    }

    // The echo returns before the summary below, so a quiet commandlet's failure warning can still
    // reach the terminal.
    if (bQuiet)
        GLog->SetEcho(true);
    GIsServer = SavedServer;
    GIsClient = SavedClient;
    GIsEditor = SavedEditor;
    GIsRunningCommandlet = SavedCommandlet;
    // Only a result of 0 is changed: 0 with three errors becomes 1, while 2 with three errors
    // stays 2.
    if (Result == 0 && Errors > 0 && (Flags & CMDLET_CountErrors))
    {
        GLog->Logf(NAME_Warning, TEXT("%s: %d error(s) logged; the run fails"), *Class->GetName(), Errors);
        Result = 1;
    }
    return Result;
}

int32 RunPackagePerFileImport(const FString& Params, const TCHAR* Importer, std::string_view Extension,
                              const TCHAR* Kind,
                              bool (*Compile)(const FString& SourceFile, const FString& OutPath, FString& OutError))
{
    TArray<FString> Tokens, Switches;
    UCommandlet::ParseCommandLine(*Params, Tokens, Switches);
    const FString SourceDir = UCommandlet::SwitchValue(Switches, "source");
    const FString OutDir = UCommandlet::SwitchValue(Switches, "out", TEXT("..\\QuorGame\\CookedPC"));
    if (SourceDir.IsEmpty())
    {
        GLog->Logf(NAME_Error, TEXT("%s: -source=<dir> is needed"), Importer);
        return 1;
    }
    TArray<std::filesystem::path> Files; // sorted, so every machine writes in the same order
    // An unreadable folder and one without matching files end in the same message and result.
    // Sub-folders aren't searched.
    if (!FindImportSources(SourceDir, {Extension}, false, Importer, Files) || Files.empty())
    {
        GLog->Logf(NAME_Error, TEXT("%s: %s holds no %s (%s)"), Importer, *SourceDir, Kind,
                   *FString::FromUtf8(std::string(Extension)));
        return 1;
    }
    for (const std::filesystem::path& File : Files)
    {
        const FString Name = FString::FromUtf8(File.stem().string());
        FString Error;
        // Rock.tga with -out=Cooked goes to Cooked\Rock.upk. A failure ends the loop, and what was
        // done for earlier files isn't undone here.
        if (!Compile(FString::FromUtf8(File.string()), OutDir + TEXT("\\") + Name + TEXT(".upk"), Error))
        {
            GLog->Logf(NAME_Error, TEXT("%s: %s"), Importer, *Error);
            return 1;
        }
    }
    return 0;
}

bool ReadPackageSource(const FString& SourceFile, FString& OutPackageName, std::string& OutText,
                       FString& OutError)
{
    const std::filesystem::path File(SourceFile.ToUtf8());
    OutPackageName = FString::FromUtf8(File.stem().string());
    // The null outer looks for a top-level package. OutPackageName is already set when this fails,
    // but OutText is untouched.
    if (FindObject<UPackage>(nullptr, OutPackageName))
    {
        OutError = SourceFile + FString::Printf(TEXT(": the package %s is in memory already"), *OutPackageName);
        return false;
    }
    // Binary mode keeps the bytes as they are; text mode on Windows would translate line endings.
    std::ifstream In(File, std::ios::binary);
    if (!In)
    {
        OutError = SourceFile + TEXT(": does not read");
        return false;
    }
    // Replaces what OutText held. An empty file succeeds with empty text.
    OutText.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    return true;
}
