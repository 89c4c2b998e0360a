// The model-view page tests of the weapon and shield helps: over the page
// kit, the effects' canvas scene (the menu scene the models are shown in)
// and timeline manager, the two weapon meshes of the content (WLA001 and
// WMB002) with their equipment_model rows, an equipment effect, equipment
// rows naming them, and a preload service that records what it is asked and
// answers only the handles the test lets finish.
#pragma once

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpPageTestKit.h"

#include <climits>
#include <memory>
#include <set>
#include <vector>

// equipment_model rows: 0 the long sword, 1 the medium axe.
inline constexpr int32 PELLMODELTEST_SWORD_MODEL = 0;
inline constexpr int32 PELLMODELTEST_AXE_MODEL = 1;
// define_eqbind_effect row 0: the glow.
inline constexpr int32 PELLMODELTEST_GLOW = 0;

// A preload that answers later: each request gets the next handle from 10,
// and a handle is done once the test lets it finish.
struct FPellRecordingPreload
{
    std::vector<int32> AskedRows;
    std::vector<int32> PolledHandles;
    std::set<int32> Finished;
    int32 NextHandle = 10;

    void Install()
    {
        FMenuModelPreloadService& Service = MenuModel_GetPreloadService();
        Service.Preload = [this](int32 Row)
        {
            AskedRows.push_back(Row);
            return NextHandle++;
        };
        Service.IsPreloadDone = [this](int32 Handle)
        {
            PolledHandles.push_back(Handle);
            return Finished.count(Handle) ? 1 : -1;
        };
    }
    static void Uninstall() { MenuModel_GetPreloadService() = {}; }
};

class FPellHelpModelTest : public FPellHelpPageTest
{
protected:
    void SetUp() override
    {
        FPellHelpPageTest::SetUp();
        if (HasFatalFailure())
            return;
        VFX = std::make_unique<CVFXManager>(false);
        SetVFXHook(VFX.get());
        VFX->CreateCanvasScene();
        Vorls = std::make_unique<FVFXVorlManager>();
        ResetScreenLayout();
        MakeWeaponMeshes();
        MakeModelRows();
    }
    void TearDown() override
    {
        FPellRecordingPreload::Uninstall();
        FPellHelpPageTest::TearDown();
        ResetScreenLayout();
        Vorls.reset();
        SetVFXHook(nullptr);
        VFX.reset();
    }

    // An equipment_data row with up to two models: (model row, variation,
    // effect row) each; -1 rows for none.
    void SetEquipmentModels(int32 Row, int32 ModelA, int32 VariationA, int32 EffectA, int32 ModelB = -1,
                            int32 VariationB = 0, int32 EffectB = -1)
    {
        using FRow = FQuorPlanDataequipment_dataSt;
        constexpr int32 S = QuorPlanSheet::equipment_data;
        Grow(S, int32(sizeof(FRow)), Row + 1);
        SetField<int16>(S, Row, offsetof(FRow, km_model_row), int16(ModelA));
        SetField<uint8>(S, Row, offsetof(FRow, km_model_flag), uint8(VariationA));
        SetField<int16>(S, Row, offsetof(FRow, km_vorl_id), int16(EffectA));
        SetField<int16>(S, Row, offsetof(FRow, km_model_row_2), int16(ModelB));
        SetField<uint8>(S, Row, offsetof(FRow, km_model_flag_2), uint8(VariationB));
        SetField<int16>(S, Row, offsetof(FRow, km_vorl_id_2), int16(EffectB));
    }
    // The model view's placement of an equipment_model row.
    void SetModelPlacement(int32 Row, int32 Scale, int32 OffsetX, int32 OffsetY)
    {
        using FRow = FQuorPlanDataequipment_modelSt;
        constexpr int32 S = QuorPlanSheet::equipment_model;
        SetField<uint16>(S, Row, offsetof(FRow, km_view_scale), uint16(Scale));
        SetField<int16>(S, Row, offsetof(FRow, km_view_offset_x), int16(OffsetX));
        SetField<int16>(S, Row, offsetof(FRow, km_view_offset_y), int16(OffsetY));
    }
    // The help of Kind shown for Item, in model view or not, and the frames
    // run until its pages rest (and the pages have had their ticks).
    void ShowHelp(int32 Kind, int32 Item, bool bModelView)
    {
        SetDisplay(true, bModelView);
        Help->SetHelpTarget(Kind, Item, 0, 1);
        Settle();
        Frame();
    }

    // ---- What the menu models are ----
    static AVFXGlobalActor* Global() { return FVFXVorlManager::GetVFXGlobalActor(); }
    // Menu models that exist, in slot order.
    static std::vector<AQuorMenuSkeletalMeshActor*> LiveModels()
    {
        std::vector<AQuorMenuSkeletalMeshActor*> Out;
        AVFXGlobalActor* G = Global();
        for (int32 Slot = 0; G && Slot < int32(G->MenuModels.size()); ++Slot)
            if (AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Slot))
                Out.push_back(Actor);
        return Out;
    }
    static USkeletalMeshComponent* MeshOf(int32 Model)
    {
        AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Model);
        return Actor ? Actor->SkeletalMeshComponent : nullptr;
    }
    // The model is drawn: its mesh in the menu (canvas) scene.
    bool IsInMenuScene(int32 Model) const
    {
        const USkeletalMeshComponent* Mesh = MeshOf(Model);
        return Mesh && Mesh->IsAttached() && Mesh->GetScene() == MenuScene();
    }
    static UVFXVorlComponent* EffectOf(int32 Model)
    {
        AVFXGlobalActor* G = Global();
        return G && Model >= 0 && Model < int32(G->MenuModels.size()) && MenuModel_GetActor(Model)
                   ? G->MenuModels[size_t(Model)].Effect
                   : nullptr;
    }
    FSceneInterface* MenuScene() const { return static_cast<FSceneInterface*>(VFX->GetCanvasScene()); }

    // The layout screen as the display scales it.
    static void SetLayout(float Scale, float OffsetX, float OffsetY)
    {
        GScreenScaleX = GScreenScaleY = Scale;
        GScreenOffsetX = OffsetX;
        GScreenOffsetY = OffsetY;
    }

    std::unique_ptr<CVFXManager> VFX;
    std::unique_ptr<FVFXVorlManager> Vorls;
    USkeletalMesh* SwordMesh = nullptr;
    USkeletalMesh* AxeMesh = nullptr;
    UVFXVorl* Glow = nullptr;
    FPellRecordingPreload Preload;

private:
    // The two weapon meshes, each with a level of detail (so that it enters
    // a scene), and the glow timeline.
    void MakeWeaponMeshes()
    {
        SwordMesh = Made<USkeletalMesh>(TEXT("WP_000000000"), TEXT("WLA001_Zw_00"));
        AxeMesh = Made<USkeletalMesh>(TEXT("WP_000000000"), TEXT("WMB002_Zw_00"));
        for (USkeletalMesh* Mesh : {SwordMesh, AxeMesh})
            if (Mesh->LODModels.empty())
                Mesh->LODModels.emplace_back();
        Glow = Made<UVFXVorl>(TEXT("EF_EQ_01"), TEXT("EqGlow"));
    }
    // The object of the package, made (and kept for the program) the first time.
    template <class T> static T* Made(const TCHAR* Package, const TCHAR* Name)
    {
        UPackage* Outer = CreatePackage(Package);
        if (T* Found = FindObject<T>(Outer, Name))
            return Found;
        T* Object = ConstructObject<T>(Outer, FName(Name), RF_Public);
        Object->AddToRoot();
        return Object;
    }
    // equipment_model rows 0 and 1 with their names and the content's
    // placement; define_eqbind_effect row 0 the glow.
    void MakeModelRows()
    {
        constexpr int32 M = QuorPlanSheet::equipment_model;
        Grow(M, int32(sizeof(FQuorPlanDataequipment_modelSt)), 2);
        if (Set->FindMember(M, TEXT("model_name")) < 0)
            Sheets.AddMember(M, TEXT("model_name"), QPMT_String, 0, INT_MIN, INT_MAX);
        SetField<int32>(M, PELLMODELTEST_SWORD_MODEL, 0, AddName("WP_WLA001"));
        SetField<int32>(M, PELLMODELTEST_AXE_MODEL, 0, AddName("WP_WMB002"));
        SetModelPlacement(PELLMODELTEST_SWORD_MODEL, 300, 150, 150);
        SetModelPlacement(PELLMODELTEST_AXE_MODEL, 250, 90, 120);
        constexpr int32 E = QuorPlanSheet::define_eqbind_effect;
        Grow(E, int32(sizeof(FQuorPlanDatadefine_eqbind_effectSt)), 1);
        if (Set->FindMember(E, TEXT("vorl_name")) < 0)
            Sheets.AddMember(E, TEXT("vorl_name"), QPMT_String, 0, INT_MIN, INT_MAX);
        SetField<int32>(E, PELLMODELTEST_GLOW, 0, AddName("EF_EQ_01.EqGlow"));
    }
    int32 AddName(const std::string& Text)
    {
        std::string Bytes = Text;
        Bytes.push_back('\0');
        return Sheets.AddString(Bytes);
    }
};
