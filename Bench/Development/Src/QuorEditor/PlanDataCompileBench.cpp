// A full compile of the game's plan data (Content/PlanData): the prescan, the
// rows of every sheet into the sheet store, and the generated struct text.
#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"
#include "Development/Src/QuorEditor/Browser/QuorPlanDataFactory.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataImport.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataSources.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"

#include <benchmark/benchmark.h>

namespace
{
const FString& ContentDir()
{
    // Built once from the source directory that the build passes in as a macro, so the benchmark
    // does not depend on the working directory.
    static const FString Dir = FString::FromUtf8(VDK_SOURCE_DIR) + u"/Content/PlanData";
    return Dir;
}

// The base texts of every sheet, read once.
const TArray<FString>& ContentTexts()
{
    static const TArray<FString> Texts = []
    {
        // The source directory is set before any sheet path is asked for.
        PlanData_SetSourceDir(ContentDir());
        TArray<FString> Out;
        for (int32 I = 0; I < PlanData_GetSheetCount(); ++I)
        {
            FString Text;
            GFileManager->LoadFileToString(Text, PlanData_GetSourcePath(I));
            // One text is pushed per sheet, so a text's index is the sheet's index. Prescan and
            // the loops below rely on that when they pair a text with a sheet's name or path.
            Out.push_back(std::move(Text));
        }
        return Out;
    }();
    return Texts;
}

// Puts the registries and build records back to empty and scans every sheet again, so that an
// iteration does not build on the one before it.
void Prescan()
{
    PlanData_ResetRegistries();
    GPlanSheetBuilds.clear();
    // The clear above matters because a resize to the same size would keep the old records. The
    // full size is set before the loop because the scan gets pointers to the elements, which a
    // growing array would move.
    GPlanSheetBuilds.resize(ContentTexts().size());
    for (size_t I = 0; I < ContentTexts().size(); ++I)
        PlanData_PrescanSheet(ContentTexts()[I].Str(), PlanData_GetSourcePath(int32(I)), &GPlanSheetBuilds[I],
                              int32(I));
}

void BM_PrescanContent(benchmark::State& State)
{
    GLog->SetEcho(false);
    for (auto _ : State)
        Prescan();
    // An item is one sheet here, not one row.
    State.SetItemsProcessed(State.iterations() * int64(ContentTexts().size()));
}
BENCHMARK(BM_PrescanContent)->Unit(benchmark::kMillisecond);

// Prescan, then every sheet's rows through the factory into a store in memory.
void BM_CompileContentToStore(benchmark::State& State)
{
    GLog->SetEcho(false);
    QuorEditor_RegisterClasses();
    UObject::StaticInitClasses();
    for (auto _ : State)
    {
        // Part of the timed work: every iteration starts from fresh registries and build records.
        Prescan();
        UPackage* Package = CreatePackage(FString(u"PLAN_BENCH"));
        UQuorPlanDataFactory* Factory = ConstructObject<UQuorPlanDataFactory>();
        for (int32 I = 0; I < PlanData_GetSheetCount(); ++I)
        {
            // A reference into the cached texts, which live until the program ends, so the begin
            // and end pointers passed to the factory stay valid.
            const std::u16string& Text = ContentTexts()[size_t(I)].Str();
            Factory->CreateFromText(UQuorPlanDataBase::StaticClass(), Package,
                                    FName(PlanData_GetSheetName(I)), RF_Public | RF_Standalone, nullptr,
                                    u"btx", Text.data(), Text.data() + Text.size());
        }
        benchmark::DoNotOptimize(Package);
        // Package and factory go at the end of each iteration, so objects do not pile up and the
        // next one can make its package under the same name. This cleanup is timed too.
        UObject::StaticDestroyObject(Package);
        UObject::StaticDestroyObject(Factory);
    }
    State.SetItemsProcessed(State.iterations() * int64(ContentTexts().size()));
}
BENCHMARK(BM_CompileContentToStore)->Unit(benchmark::kMillisecond);

// The whole import as the build runs it, file reads included, without saving.
void BM_ImportContent(benchmark::State& State)
{
    GLog->SetEcho(false);
    QuorEditor_RegisterClasses();
    UObject::StaticInitClasses();
    // This benchmark does not go through ContentTexts, which sets the directory for the others, so
    // it sets it itself and can run alone.
    PlanData_SetSourceDir(ContentDir());
    for (auto _ : State)
    {
        const int32 Result = PlanData_Import(false, FString(u"JA"));
        if (Result != 0)
            State.SkipWithError("the content did not compile");
        // The imported package is looked up by name and destroyed, so the next iteration does not
        // find the last one's result. Nothing is destroyed when the lookup gives null.
        if (UPackage* Package = FindObject<UPackage>(nullptr, u"PLAN_BTL_DT_JA"))
            UObject::StaticDestroyObject(Package);
    }
}
BENCHMARK(BM_ImportContent)->Unit(benchmark::kMillisecond);

// The struct text of every sheet (the largest part of the header generation).
void BM_StructTextOfContent(benchmark::State& State)
{
    GLog->SetEcho(false);
    // Done once outside the timed loop, so only the writing of the struct text is measured.
    Prescan();
    for (auto _ : State)
    {
        // Both outputs are shared by all sheets of one pass and made anew for the next, so text
        // does not carry over from one iteration to another.
        FPlanOutputFile Head(FString(u"unused"));
        FPlanOutputFile Uc(FString(u"unused"));
        for (int32 I = 0; I < PlanData_GetSheetCount(); ++I)
            PlanData_WriteSheetStruct(Head, Uc, FString(u"unused"), FString(PlanData_GetSheetName(I)),
                                      ContentTexts()[size_t(I)].Str());
        benchmark::DoNotOptimize(Head.GetText().Len());
    }
}
BENCHMARK(BM_StructTextOfContent)->Unit(benchmark::kMillisecond);
} // namespace
