/*
 * Turns a parameter string into one saved or unsaved package per requested language. The setting
 * switches come off first, because the language is read from the end of what remains. Each
 * language then gets its own log, its own list of source paths and one import through the
 * factories. The structure records are filled once, before the first language is imported, and
 * stay in place for the later ones. Errors are counted over the whole run and can turn the result
 * into a failure even when each import succeeded.
 */
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataImport.h"

#include "Development/Src/QuorEditor/PlanCompiler/BatchImport.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataBattleHead.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataSources.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Factory.h"

IMPLEMENT_CLASS(UOrvoPlanDataImportCommandlet)

TArray<FPlanSheetBuild> GPlanSheetBuilds;
int32 GPlanDataLanguageIndex = 0;

namespace
{
constexpr const TCHAR* Usage =
    TEXT("Usage: VendrakeEd OrvoPlanDataImport <ja|us|fr|de|it|es|all> [-source=<dir>]");

// Frees the structure records whatever way the run ends.
struct FSheetBuildsScope
{
    ~FSheetBuildsScope()
    {
        GPlanSheetBuilds.clear();
        // Clearing alone keeps the capacity, so this asks for the memory back as well.
        GPlanSheetBuilds.shrink_to_fit();
    }
};

bool _Prescan()
{
    PlanData_ResetRegistries();
    // Room for all sheets is taken up front, so the record address handed to the prescan does not
    // move when later records are added.
    GPlanSheetBuilds.reserve(size_t(PlanData_GetSheetCount()));
    for (int32 I = 0; I < PlanData_GetSheetCount(); ++I)
    {
        const FString Path = PlanData_GetSourcePath(I);
        FString Text;
        if (!PlanData_LoadSheetText(Text, Path))
        {
            appEditorMessage(FString::Printf(TEXT("cannot open %s\n"), *Path));
            return false;
        }
        GPlanSheetBuilds.emplace_back();
        PlanData_PrescanSheet(Text.Str(), Path, &GPlanSheetBuilds.back(), I);
    }
    return true;
}
} // namespace

bool PlanData_ParseLanguages(const FString& Params, TArray<FString>& OutLanguages)
{
    OutLanguages.clear();
    const FString Text = Params.Trim();
    if (Text.Len() >= 3 && Text.Right(3).Equals(TEXT("all")))
    {
        for (const TCHAR* Language : PlanDataLanguages)
            OutLanguages.emplace_back(Language);
        return true;
    }
    if (Text.Len() < 2)
        return false;
    // Only the end of the text counts: "xx us" gives "US". A switch left behind the language would
    // hide it.
    const FString Language = Text.Right(2).ToUpper();
    for (const TCHAR* Known : PlanDataLanguages)
        if (Language == Known)
        {
            OutLanguages.push_back(Language);
            return true;
        }
    return false;
}

FString PlanData_ApplySettingSwitches(const FString& Params)
{
    FString Rest;
    const TCHAR* Stream = *Params;
    FString Word;
    while (ParseToken(Stream, Word))
    {
        // Both spellings are eight characters long, so Mid(8) leaves just the directory; the
        // "-out=" pair has five.
        if (Word.StartsWith(TEXT("-source=")) || Word.StartsWith(TEXT("/source=")))
            PlanData_SetSourceDir(Word.Mid(8));
        else if (Word.StartsWith(TEXT("-out=")) || Word.StartsWith(TEXT("/out=")))
            PlanData_SetGeneratedSourceDir(Word.Mid(5));
        else
        {
            if (!Rest.IsEmpty())
                Rest += TEXT(" ");
            Rest += Word;
        }
    }
    return Rest;
}

int32 PlanData_Import(bool bSave, const FString& Params)
{
    // Declared before any return, so the early exits below free the records too.
    FSheetBuildsScope BuildsScope;
    GPlanSheetBuilds.clear();

    TArray<FString> Languages;
    if (!PlanData_ParseLanguages(Params, Languages))
    {
        appEditorMessage(Usage);
        return -1;
    }

    GPlanDataErrorCount = 0;
    GPlanDataLanguageIndex = 0;
    bool bOk = true;
    for (const FString& Language : Languages)
    {
        const FString LogPath = FString::Printf(TEXT("QuorPlanDataLog%s.txt"), *Language);
        if (!PlanData_OpenLog(LogPath))
        {
            appEditorMessage(FString::Printf(TEXT("cannot open %s\n"), *LogPath));
            return 1;
        }
        // The prescan runs once per run, after the first log is open and before the first import
        // needs the records. On failure that log must be closed here, since the end of the loop is
        // not reached.
        if (GPlanDataLanguageIndex == 0 && !_Prescan())
        {
            PlanData_CloseLog();
            return 1;
        }

        TArray<FString> Files;
        for (int32 I = 0; I < PlanData_GetSheetCount(); ++I)
            Files.push_back(PlanData_GetSourcePath(I, *Language));
        const TArray<UFactory*> Factories = MakeImportFactoryList();
        const FString PackageName = FString(TEXT("PLAN_BTL_DT_")) + Language;
        bool bImported = false;
        ImportFilesToPackage(Files, Factories, PackageName, bSave, &bImported);
        // A failed language marks the run as failed but does not stop the languages after it.
        bOk &= bImported;

        PlanData_CloseLog();
        ++GPlanDataLanguageIndex;
    }

    // Reported errors fail the run even when every package was imported.
    if (GPlanDataErrorCount != 0)
    {
        appEditorMessage(FString::Printf(TEXT("コンバートで %d 個のエラーがあります"), GPlanDataErrorCount));
        GPlanDataErrorCount = 0;
        bOk = false;
    }
    return bOk ? 0 : 1;
}

int32 UOrvoPlanDataImportCommandlet::Main(const FString& Params)
{
    return PlanData_Import(true, PlanData_ApplySettingSwitches(Params));
}
