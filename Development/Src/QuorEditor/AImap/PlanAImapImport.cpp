#include "Development/Src/QuorEditor/AImap/PlanAImapImport.h"

#include "Development/Src/QuorEditor/AImap/AImapFactory.h"
#include "Development/Src/QuorEditor/PlanCompiler/BatchImport.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Factory.h"

#include <cstdio>

IMPLEMENT_CLASS(UOrvoPlanAImapImportCommandlet)

namespace
{
constexpr const TCHAR* Usage = TEXT("Usage: VendrakeEd OrvoPlanAImapImport [-source=<dir>]");
constexpr const TCHAR* LogName = TEXT("AImapErrorLog.txt");
constexpr const TCHAR* PackageName = TEXT("PLAN_BTL_AIMAP");

// Keeps a -source= folder for one run only.
class FSourceDirScope
{
public:
    explicit FSourceDirScope(const FString& Dir) : bSet(!Dir.IsEmpty())
    {
        if (bSet)
            Previous = AImap_SetSourceDir(Dir);
    }
    ~FSourceDirScope()
    {
        if (bSet)
            AImap_SetSourceDir(Previous);
    }
    FSourceDirScope(const FSourceDirScope&) = delete;
    FSourceDirScope& operator=(const FSourceDirScope&) = delete;

private:
    bool bSet;
    FString Previous;
};
} // namespace

int32 PlanAImap_Import(bool bSave)
{
    const FString Dir = AImap_GetSourceDir();
    if (!GFileManager->DirectoryExists(Dir))
    {
        appEditorMessage(FString::Printf(TEXT("cannot open %s: there is no such folder\n"), *Dir));
        return 1;
    }
    // Sub-folders are left out, whatever their names.
    TArray<FString> Files;
    for (const FString& Name : GFileManager->FindFiles(PlanData_JoinPath(Dir, TEXT("*.aim"))))
    {
        std::printf("%s\n", Name.ToUtf8().c_str());
        Files.push_back(PlanData_JoinPath(Dir, Name));
    }
    std::fflush(stdout);

    const TArray<UFactory*> Factories = MakeImportFactoryList();
    if (!PlanData_OpenLog(LogName))
    {
        appEditorMessage(FString::Printf(TEXT("cannot open %s\n"), LogName));
        return 1;
    }
    const int32 ErrorsBefore = GPlanDataErrorCount;
    bool bImported = false;
    ImportFilesToPackage(Files, Factories, PackageName, bSave, &bImported);
    PlanData_CloseLog();
    if (Files.empty())
        appEditorMessage(FString::Printf(TEXT("%s holds no .aim file: %s is not made\n"), *Dir, PackageName));
    return bImported && GPlanDataErrorCount == ErrorsBefore ? 0 : 1;
}

int32 UOrvoPlanAImapImportCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    bool bUsable = Tokens.empty();
    for (const FString& Switch : Switches)
        bUsable &= Switch.StartsWith(TEXT("source=")) && Switch.Len() > 7;
    if (!bUsable)
    {
        appEditorMessage(Usage);
        return -1;
    }
    FSourceDirScope SourceDir(SwitchValue(Switches, "source"));
    return PlanAImap_Import(true);
}
