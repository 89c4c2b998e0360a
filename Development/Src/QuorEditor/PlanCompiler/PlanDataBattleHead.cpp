#include "Development/Src/QuorEditor/PlanCompiler/PlanDataBattleHead.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataImport.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataSources.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"
#include "Platform/Editor/EditorMessage.h"

IMPLEMENT_CLASS(UOrvoQuorPlanBattleHeadMakeCommandlet)

namespace
{
constexpr const TCHAR* UcHead =
    TEXT("// Auto Generate function OnImportQuorPlanBattleHead\n\nclass QuorPlanDataBase "
         "extends Object\n\tnative\n\thidecategories(Object);\n\n`include("
         "QuorPlanDataBaseTop.uci)\n\n");
constexpr const TCHAR* UcTail = TEXT("\n\n`include(QuorPlanDataBaseBottom.uci)\n\n");
constexpr const TCHAR* IdHead =
    TEXT("#ifndef QUOR_PLAN_DATA_ID_H_\n#define QUOR_PLAN_DATA_ID_H_\n\nenum {\n");
constexpr const TCHAR* IdTail = TEXT("};\n\n#endif\n\n");
constexpr const TCHAR* HeadHead = TEXT("#ifndef QUOR_PLAN_DATA_HEAD_H_\n#define QUOR_PLAN_DATA_HEAD_H_\n\n"
                                       "typedef unsigned char\t\tu_char;\ntypedef unsigned short\tu_short;\n"
                                       "typedef unsigned int\t\tu_int;\ntypedef signed char\t\ts_char;\n"
                                       "typedef signed short\t\ts_short;\ntypedef signed int\t\ts_int;\n"
                                       "typedef unsigned int\t\tBITFIELD;\n\n\n");
constexpr const TCHAR* HeadTail = TEXT("\n\n#endif\n\n");
} // namespace

int32 PlanData_MakeBattleHead()
{
    const FString Root = PlanData_GetGeneratedSourceDir();
    const FString ClassesDir = PlanData_JoinPath(Root, TEXT("QuorGame\\Classes"));
    const FString IncDir = PlanData_JoinPath(Root, TEXT("QuorGame\\Inc"));

    GPlanDataErrorCount = 0;
    PlanData_ResetRegistries();

    // Prescan of every base file; the texts are kept for the struct pass.
    TArray<FString> Texts;
    Texts.reserve(size_t(PlanData_GetSheetCount()));
    for (int32 I = 0; I < PlanData_GetSheetCount(); ++I)
    {
        const FString Path = PlanData_GetSourcePath(I);
        FString Text;
        if (!PlanData_LoadSheetText(Text, Path))
        {
            appEditorMessage(FString::Printf(TEXT("cannot open %s\n"), *Path));
            return 1;
        }
        PlanData_PrescanSheet(Text.Str(), Path, nullptr, I);
        Texts.push_back(std::move(Text));
    }

    std::unique_ptr<FPlanOutputFile> Uc =
        PlanData_OpenOutputFile(PlanData_JoinPath(ClassesDir, TEXT("QuorPlanDataBase.uc")));
    std::unique_ptr<FPlanOutputFile> Id =
        PlanData_OpenOutputFile(PlanData_JoinPath(IncDir, TEXT("QuorPlanDataID.h")));
    std::unique_ptr<FPlanOutputFile> Head =
        PlanData_OpenOutputFile(PlanData_JoinPath(IncDir, TEXT("QuorPlanDataHead.h")));
    Uc->Write(UcHead);
    Id->Write(IdHead);
    Head->Write(HeadHead);

    // Structs and ids. A sheet's id is its place in the sheet table, also
    // after a sheet without a layout.
    for (int32 I = 0; I < PlanData_GetSheetCount(); ++I)
    {
        const FString Name = PlanData_GetSheetNameFromPath(PlanData_GetSourcePath(I));
        if (PlanData_WriteSheetStruct(*Head, *Uc, ClassesDir, Name, Texts[size_t(I)].Str()))
            Id->Printf(TEXT("\tPLANDTID_%s=%d,\n"), PlanData_GetSheetName(I), I);
    }

    Head->Write(HeadTail);
    Id->Write(IdTail);
    Uc->Write(UcTail);
    bool bOk = Head->Close();
    bOk &= Id->Close();
    bOk &= Uc->Close();

    std::unique_ptr<FPlanOutputFile> Labels =
        PlanData_OpenOutputFile(PlanData_JoinPath(IncDir, TEXT("QuorPlanLabelDefine.h")));
    if (GPlanLabelRegistry)
        GPlanLabelRegistry->WriteLabelHeader(*Labels);
    bOk &= Labels->Close();

    if (GPlanDataErrorCount != 0)
    {
        appEditorMessage(FString::Printf(TEXT("コンバートで %d 個のエラーがあります"), GPlanDataErrorCount));
        bOk = false;
    }
    return bOk ? 0 : 1;
}

int32 UOrvoQuorPlanBattleHeadMakeCommandlet::Main(const FString& Params)
{
    const FString Rest = PlanData_ApplySettingSwitches(Params);
    if (!Rest.IsEmpty())
    {
        appEditorMessage(TEXT("Usage: VendrakeEd OrvoQuorPlanBattleHeadMake [-source=<dir>] [-out=<dir>]"));
        return -1;
    }
    return PlanData_MakeBattleHead();
}
