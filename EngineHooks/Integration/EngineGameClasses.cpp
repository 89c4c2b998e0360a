#include "EngineHooks/Integration/EngineGameClasses.h"

#include "EngineHooks/Integration/EngineGameClassList.h"
#include "Development/Src/VFX/Particle/VFXMaterialExpressions.h"
#include "EngineHooks/Integration/ParticleComponentNatives.h"
#include "Platform/Engine/InterpAnimNotify.h"
#include "Platform/Engine/Engine.h"

#include <vector>

namespace
{
// A table keeps its end row (no text) last.
struct FEngineNativeTable
{
    std::string_view Class;
    std::vector<FNativeTableRow> Rows;
};

FEngineNativeTable MakeTable(std::string_view Class, std::initializer_list<const ANSICHAR*> Texts)
{
    FEngineNativeTable Table{Class, {}};
    for (const ANSICHAR* Text : Texts)
        Table.Rows.push_back({Text, nullptr});
    Table.Rows.push_back({nullptr, nullptr});
    return Table;
}

enum EEngineNativeTable : size_t
{
    ENT_USkeletalMeshComponent,
    ENT_UAnimNodeQuorBlendPerBone,
    ENT_UParticleSystemComponent,
    ENT_UOrvoSeqEvent_HitIndiv,
    ENT_UQvFBXCameraData,
    ENT_Count
};

std::vector<FEngineNativeTable>& Tables()
{
    static std::vector<FEngineNativeTable> All = []
    {
        std::vector<FEngineNativeTable> T(ENT_Count);
        // The game's natives lead the table; the engine's own natives (not
        // here) follow, SetQuorBattleNoFixed among them.
        T[ENT_USkeletalMeshComponent] =
            MakeTable("USkeletalMeshComponent", {"intUSkeletalMeshComponentexecQuorFaceFxSetBlendMain",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxSetBlendGame",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxExecTickFunc",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxFinish",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxSetAnimTime",
                                                 "intUSkeletalMeshComponentexecQuorFaceFxBegin",
                                                 "intUSkeletalMeshComponentexecAnimControlSetBlendMain",
                                                 "intUSkeletalMeshComponentexecAnimControlSetBlendGame",
                                                 "intUSkeletalMeshComponentexecAnimControlExecTickFunc",
                                                 "intUSkeletalMeshComponentexecAnimControlFinish",
                                                 "intUSkeletalMeshComponentexecAnimControlSetAnimWeights",
                                                 "intUSkeletalMeshComponentexecAnimControlSetAnimPosition",
                                                 "intUSkeletalMeshComponentexecAnimControlBegin",
                                                 "intUSkeletalMeshComponentexecSetQuorBattleNoFixed"});
        T[ENT_UAnimNodeQuorBlendPerBone] =
            MakeTable("UAnimNodeQuorBlendPerBone", {"intUAnimNodeQuorBlendPerBoneexecSetMaskWeight"});
        // Filled by the particle hooks (SetParticleSystemComponentNatives).
        T[ENT_UParticleSystemComponent] = MakeTable("UParticleSystemComponent", {});
        T[ENT_UOrvoSeqEvent_HitIndiv] =
            MakeTable("UOrvoSeqEvent_HitIndiv", {"intUOrvoSeqEvent_HitIndivexecCheckHitIndivActivate"});
        T[ENT_UQvFBXCameraData] = MakeTable(
            "UQvFBXCameraData", {"intUQvFBXCameraDataexecCalc", "intUQvFBXCameraDataexecCalcMatrix",
                                 "intUQvFBXCameraDataexecEvalCurve", "intUQvFBXCameraDataexecFindClip",
                                 "intUQvFBXCameraDataexecFindCamera", "intUQvFBXCameraDataexecFindModel",
                                 "intUQvFBXCameraDataexecGetDuration"});
        return T;
    }();
    return All;
}

template <EEngineNativeTable Table> FNativeThunk LookupEngineNative(const ANSICHAR* Text)
{
    const FNativeTableRow* Row = FindNativeTableRow(Tables()[Table].Rows.data(), Text);
    return Row ? Row->Handler : nullptr;
}

#define VDK_CLASS_BUILT(TClass, Config)                                                                      \
    FClassListRow{EClassListStep::Class, TEXT(#TClass), TEXT(#Config), &TClass::StaticClass, nullptr},
#define VDK_CLASS_PENDING(TClass, Config)                                                                    \
    FClassListRow{EClassListStep::Class, TEXT(#TClass), TEXT(#Config), nullptr, nullptr},
#define VDK_CLASS_NATIVES(TClass)                                                                            \
    FClassListRow{EClassListStep::Natives, TEXT(#TClass), nullptr, nullptr,                                  \
                  &LookupEngineNative<ENT_##TClass>},

constexpr FClassListRow EngineGameClasses[] = {
    VDK_ENGINE_GAME_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};
constexpr FClassListRow EngineTrailingClasses[] = {
    VDK_ENGINE_TRAILING_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};

#undef VDK_CLASS_BUILT
#undef VDK_CLASS_PENDING
#undef VDK_CLASS_NATIVES

#define VDK_ENGINE_NAME_ROW(Name) FScriptNameRow{TEXT(#Name), &ENGINE_##Name},
const FScriptNameRow EngineGameNames[] = {VDK_ENGINE_GAME_NAME_LIST(VDK_ENGINE_NAME_ROW)};
#undef VDK_ENGINE_NAME_ROW
} // namespace

#define VDK_DEFINE_ENGINE_NAME(Name) FName ENGINE_##Name;
VDK_ENGINE_GAME_NAME_LIST(VDK_DEFINE_ENGINE_NAME)
#undef VDK_DEFINE_ENGINE_NAME

FClassList GetEnginePackageGameClassList()
{
    return {TEXT("Engine"), EngineGameClasses};
}

FClassList GetEnginePackageTrailingClassList()
{
    return {TEXT("Engine"), EngineTrailingClasses};
}

void RegisterEnginePackageGameClasses(int32& LookupCount)
{
    RunClassList(GetEnginePackageGameClassList(), LookupCount);
    RegisterParticleComponentNatives();
    RunClassList(GetEnginePackageTrailingClassList(), LookupCount);
}

void EnginePackageGameClassRegistrant()
{
    int32 Count = int32(GetNativeLookups().size());
    RegisterEnginePackageGameClasses(Count);
}

std::span<const FNativeTableRow> GetEngineNativeTable(std::string_view ClassName)
{
    for (const FEngineNativeTable& Table : Tables())
        if (Table.Class == ClassName)
            return std::span<const FNativeTableRow>(Table.Rows.data(), Table.Rows.size() - 1);
    return {};
}

void SetParticleSystemComponentNatives(std::span<const FNativeTableRow> Rows)
{
    std::vector<FNativeTableRow>& Table = Tables()[ENT_UParticleSystemComponent].Rows;
    for (const FNativeTableRow& Row : Rows)
    {
        if (!Row.Text)
            continue;
        const FNativeTableRow* Found = FindNativeTableRow(Table.data(), Row.Text);
        if (Found)
            Table[size_t(Found - Table.data())].Handler = Row.Handler;
        else
            Table.insert(Table.end() - 1, Row);
    }
}

FNameList GetEnginePackageGameNameList()
{
    return {TEXT("Engine"), EngineGameNames};
}

void RegisterEnginePackageNames()
{
    RunNameList(GetEnginePackageGameNameList());
}
