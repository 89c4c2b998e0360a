/*
 * Imports the battle-script sources into one package, either from the browser's menu or as a
 * commandlet. Main reads the optional source folder, sets it for the length of the run and hands
 * over to PlanScript_Import, which checks that the files exist before the batch import starts.
 */
#include "Development/Src/QuorEditor/Commandlets/PlanScriptImport.h"

#include "Development/Src/QuorEditor/PlanCompiler/BatchImport.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Factory.h"

IMPLEMENT_CLASS(UOrvoPlanScriptImportCommandlet)

namespace
{
constexpr const TCHAR* Usage = TEXT("Usage: VendrakeEd OrvoPlanScriptImport [-source=<dir>]");

// The source folder of one run; the setting is read again afterwards.
struct FScriptSourceScope
{
    explicit FScriptSourceScope(const FString& Dir) { PlanScript_SetSourceDir(Dir); }
    ~FScriptSourceScope() { PlanScript_SetSourceDir(FString()); }
};
} // namespace

bool PlanScript_Import(bool bSave)
{
    TArray<FString> Files;
    // Every path is checked before anything is imported, so one missing file ends the call with
    // the package untouched.
    for (int32 I = 0; I < PlanScript_GetSourceCount(); ++I)
    {
        const FString Path = PlanScript_GetSourcePath(I);
        if (!GFileManager->FileExists(Path))
        {
            appEditorMessage(FString::Printf(TEXT("cannot open %s\n"), *Path));
            return false;
        }
        Files.push_back(Path);
    }
    const TArray<UFactory*> Factories = MakeImportFactoryList();
    bool bOk = false;
    ImportFilesToPackage(Files, Factories, PlanScriptPackageName, bSave, &bOk);
    return bOk;
}

int32 UOrvoPlanScriptImportCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens;
    TArray<FString> Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    const TArray<FString> SourceDirs = SwitchValues(Switches, "source");
    // When -source= is given several times the last one counts; a value of blanks alone is
    // refused.
    if (!SourceDirs.empty() && SourceDirs.back().Trim().IsEmpty())
    {
        appEditorMessage(FString::Printf(TEXT("%s: -source= names no folder"), Usage));
        return -1;
    }
    // A named local, so the folder stays set until PlanScript_Import has returned; an unnamed
    // temporary would reset it at the end of this statement.
    FScriptSourceScope Source(SourceDirs.empty() ? FString() : SourceDirs.back());
    return PlanScript_Import(true) ? 0 : 1;
}
