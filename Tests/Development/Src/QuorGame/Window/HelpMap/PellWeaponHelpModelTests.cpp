#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpModelTestKit.h"

#include <vector>

namespace
{
// equipment_data rows: 1 the sword (with the glow), 2 a pair (sword and axe,
// the glow on the axe), 3 an item without models.
constexpr int32 SWORD = 0x00E80001, PAIR = 0x00E80002, NO_MODELS = 0x00E80003;
constexpr uint8 KEY_MODEL_VIEW = 38;

class PellWeaponHelpModelTest : public FPellHelpModelTest
{
protected:
    void SetUp() override
    {
        FPellHelpModelTest::SetUp();
        if (HasFatalFailure())
            return;
        SetEquipmentModels(1, PELLMODELTEST_SWORD_MODEL, 0, PELLMODELTEST_GLOW);
        SetEquipmentModels(2, PELLMODELTEST_SWORD_MODEL, 0, -1, PELLMODELTEST_AXE_MODEL, 1, PELLMODELTEST_GLOW);
        SetEquipmentModels(3, -1, 0, -1);
    }
    UPellWeaponHelpWindow4* Page() const { return Weapon->GetPageWindow4(); }
    void ShowWeapon(int32 Item, bool bModelView) { ShowHelp(PELLHELP_KIND_WEAPON, Item, bModelView); }
    std::vector<int32> Models() const { return {Page()->m_Models[0], Page()->m_Models[1]}; }
};

// Where each model stands: the anchor (280 alone; 279 and 277 for a pair),
// the row's offsets and scale, or the override's, through the display's
// screen scale and offsets.
TEST_F(PellWeaponHelpModelTest, ModelsStandAtTheirAnchorsInScreenSpace)
{
    struct FPlaced
    {
        FVector Origin;
        float AxisScale;
    };
    struct FCase
    {
        const char* Name;
        int32 Item;
        float Scale, OffsetX, OffsetY; // the display
        bool bOverride;
        std::vector<FPlaced> Expected; // A, then B
    };
    const FCase Cases[] = {
        // 280 at (880, 326) plus (150, 150); scale 300.
        {"alone at 1280 x 720", SWORD, 1.0f, 0.0f, 0.0f, false, {{{1030, -476, 1280}, 3.0f}}},
        // A: 279 at (840, 326) plus (150, 150); B: 277 at (1040, 326) plus (90, 120), scale 250.
        {"a pair", PAIR, 1.0f, 0.0f, 0.0f, false, {{{990, -476, 1280}, 3.0f}, {{1130, -446, 1280}, 2.5f}}},
        {"alone at 1920 x 1080", SWORD, 1.5f, 0.0f, 0.0f, false, {{{1545, -714, 1920}, 4.5f}}},
        {"letterboxed", SWORD, 1.0f, 0.0f, 60.0f, false, {{{1030, -536, 1280}, 3.0f}}},
        // The override's (10, -20) and 50 for every model.
        {"overridden", PAIR, 1.0f, 0.0f, 0.0f, true, {{{850, -306, 1280}, 0.5f}, {{1050, -306, 1280}, 0.5f}}},
    };
    const FMatrix Turn = FRotationMatrix(FRotator(0, -9102, 32768));
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetLayout(C.Scale, C.OffsetX, C.OffsetY);
        Menu->ModelPlacementOverride = {};
        if (C.bOverride)
            Menu->ModelPlacementOverride = {1u, 10.0f, -20.0f, 50.0f};
        ShowWeapon(C.Item, true);
        for (size_t N = 0; N < 2; ++N)
        {
            const int32 Model = Page()->m_Models[N];
            if (N >= C.Expected.size())
            {
                EXPECT_EQ(Model, -1) << "slot " << N;
                continue;
            }
            ASSERT_GE(Model, 0) << "slot " << N;
            ASSERT_TRUE(IsInMenuScene(Model)) << "slot " << N;
            const FMatrix M = MeshOf(Model)->GetParentToWorld();
            EXPECT_TRUE(M.GetOrigin().Equals(C.Expected[N].Origin, 1e-2f))
                << "slot " << N << ": " << M.GetOrigin().X << ", " << M.GetOrigin().Y << ", " << M.GetOrigin().Z;
            for (int32 Axis = 0; Axis < 3; ++Axis)
            {
                EXPECT_NEAR(M.GetAxis(Axis).Size(), C.Expected[N].AxisScale, 1e-4f) << "slot " << N;
                EXPECT_TRUE(M.GetAxis(Axis).SafeNormal().Equals(Turn.GetAxis(Axis), 1e-4f))
                    << "slot " << N << " axis " << Axis;
            }
            const float Stored = C.Expected[N].AxisScale / C.Scale;
            EXPECT_TRUE(MenuModel_GetActor(Model)->DrawScale3D.Equals(FVector(Stored, Stored, Stored), 1e-4f));
        }
        // The next case starts from no models.
        Help->SetHelpTarget(PELLHELP_KIND_WEAPON, NO_MODELS, 0, 1);
        ASSERT_TRUE(LiveModels().empty());
    }
    // A page moved off its place (as an animation moves it) takes its models
    // along, as it does its widgets.
    SetLayout(1.0f, 0.0f, 0.0f);
    Menu->ModelPlacementOverride = {};
    ShowWeapon(SWORD, true);
    Page()->X += 40.0f;
    Page()->Y -= 10.0f;
    Page()->PlaceModel(Page()->m_Models[0]);
    EXPECT_TRUE(MeshOf(Page()->m_Models[0])->GetParentToWorld().GetOrigin().Equals(FVector(1070, -466, 1280), 1e-2f));
}

TEST_F(PellWeaponHelpModelTest, TheSameItemKeepsItsModelsAndAnotherReplacesThem)
{
    Preload.Install();
    Preload.Finished = {10, 11, 12, 13};
    ShowWeapon(SWORD, true);
    const int32 Sword = Page()->m_Models[0];
    AQuorMenuSkeletalMeshActor* SwordActor = MenuModel_GetActor(Sword);
    ASSERT_NE(SwordActor, nullptr);
    ASSERT_NE(EffectOf(Sword), nullptr) << "the sword's glow";
    EXPECT_EQ(EffectOf(Sword)->GetAsset(), Glow);
    EXPECT_EQ(Preload.AskedRows, std::vector<int32>{PELLMODELTEST_SWORD_MODEL});

    Help->SetHelpTarget(PELLHELP_KIND_WEAPON, SWORD, 0, 1);
    Settle();
    Frame();
    EXPECT_EQ(MenuModel_GetActor(Page()->m_Models[0]), SwordActor) << "kept";
    EXPECT_EQ(Preload.AskedRows, std::vector<int32>{PELLMODELTEST_SWORD_MODEL}) << "no new preload";

    UVFXVorlComponent* SwordGlow = EffectOf(Sword);
    Help->SetHelpTarget(PELLHELP_KIND_WEAPON, PAIR, 0, 1);
    EXPECT_TRUE(SwordActor->bDeleteMe) << "the old model is removed at once";
    EXPECT_TRUE(SwordGlow->IsStopped()) << "with its effect";
    Settle();
    Frame();
    EXPECT_EQ(Preload.AskedRows,
              (std::vector<int32>{PELLMODELTEST_SWORD_MODEL, PELLMODELTEST_SWORD_MODEL, PELLMODELTEST_AXE_MODEL}));
    ASSERT_EQ(LiveModels().size(), 2u);
    EXPECT_EQ(MeshOf(Page()->m_Models[0])->SkeletalMesh, SwordMesh);
    EXPECT_EQ(MeshOf(Page()->m_Models[1])->SkeletalMesh, AxeMesh);
    EXPECT_EQ(EffectOf(Page()->m_Models[0]), nullptr) << "model A of the pair has no effect row";
    EXPECT_NE(EffectOf(Page()->m_Models[1]), nullptr);

    Help->SetHelpTarget(PELLHELP_KIND_WEAPON, NO_MODELS, 0, 1);
    Settle();
    Frame();
    EXPECT_TRUE(LiveModels().empty());
    EXPECT_EQ(Models(), (std::vector<int32>{-1, -1}));
}

// Out of model view an item's models wait; the model-view key makes them.
TEST_F(PellWeaponHelpModelTest, OutOfModelViewTheModelsWaitForTheModelViewKey)
{
    Preload.Install();
    Preload.Finished = {10};
    ShowWeapon(SWORD, false);
    for (int32 I = 0; I < 3; ++I)
        Frame();
    EXPECT_TRUE(Preload.AskedRows.empty());
    EXPECT_TRUE(LiveModels().empty());
    EXPECT_EQ(Page()->ShownItem, SWORD) << "the page knows its item while hidden";

    Frame({KEY_MODEL_VIEW});
    EXPECT_EQ(Preload.AskedRows, std::vector<int32>{PELLMODELTEST_SWORD_MODEL}) << "at the key";
    Frame();
    ASSERT_GE(Page()->m_Models[0], 0);
    EXPECT_TRUE(IsInMenuScene(Page()->m_Models[0]));

    // Setting the model-view flag alone changes nothing until the next fill.
    Frame({KEY_MODEL_VIEW});
    Settle();
    Frame();
    Help->SetHelpTarget(PELLHELP_KIND_WEAPON, PAIR, 0, 1);
    Settle();
    Help->SetModelViewFlag(1);
    for (int32 I = 0; I < 3; ++I)
        Frame();
    EXPECT_EQ(Preload.AskedRows.size(), 1u);
    EXPECT_TRUE(LiveModels().empty());
}

// A hidden page takes its models out of the menu scene and keeps them; the
// help's shutdown removes models and effects, whatever state the page is in.
TEST_F(PellWeaponHelpModelTest, ModelsLeaveTheSceneWhileHiddenAndNothingOutlivesTheHelp)
{
    struct FCase
    {
        const char* Name;
        bool bHideFirst;
    };
    for (const FCase& C : {FCase{"shown", false}, FCase{"hidden", true}})
    {
        SCOPED_TRACE(C.Name);
        ShowWeapon(PAIR, true);
        const std::vector<int32> Made = Models();
        ASSERT_EQ(LiveModels().size(), 2u);
        UVFXVorlComponent* AxeGlow = EffectOf(Made[1]);
        ASSERT_NE(AxeGlow, nullptr);
        EXPECT_TRUE(IsInMenuScene(Made[0]) && IsInMenuScene(Made[1]));

        if (C.bHideFirst)
        {
            Help->HideCurrentHelp();
            Settle();
            Frame();
            EXPECT_EQ(Models(), Made) << "kept";
            EXPECT_FALSE(IsInMenuScene(Made[0]));
            EXPECT_FALSE(IsInMenuScene(Made[1]));
            Help->ShowCurrentHelp();
            Frame();
            EXPECT_TRUE(IsInMenuScene(Made[0]) && IsInMenuScene(Made[1])) << "back with the page";
            Help->HideCurrentHelp();
            Settle();
            Frame();
        }
        std::vector<AQuorMenuSkeletalMeshActor*> Actors = LiveModels();
        Menu->ReleaseHelpMenu();
        EXPECT_TRUE(LiveModels().empty());
        for (AQuorMenuSkeletalMeshActor* Actor : Actors)
            EXPECT_TRUE(Actor->bDeleteMe);
        EXPECT_TRUE(AxeGlow->IsStopped());
        Menu->CreateHelpMenu();
        Help = Menu->GetHelpMenu();
        Weapon = Help->GetWeaponHelp();
    }
}

TEST_F(PellWeaponHelpModelTest, LeavingModelViewTakesTheModelsOffTheScreen)
{
    ShowWeapon(SWORD, true);
    const int32 Sword = Page()->m_Models[0];
    ASSERT_TRUE(IsInMenuScene(Sword));
    Frame({KEY_MODEL_VIEW});
    EXPECT_FALSE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW));
    Settle();
    Frame();
    EXPECT_EQ(Page()->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_EQ(Page()->m_Models[0], Sword);
    EXPECT_FALSE(IsInMenuScene(Sword));
    // Another help's target hides the weapon pages the same way.
    Frame({KEY_MODEL_VIEW});
    Frame();
    ASSERT_TRUE(IsInMenuScene(Sword));
    Help->SetHelpTarget(7, SWORD, 0, 1);
    Settle();
    Frame();
    EXPECT_FALSE(IsInMenuScene(Sword));
}

// The help is busy while both slots wait for their preloads, with a preload
// that answers later.
TEST_F(PellWeaponHelpModelTest, TheHelpIsBusyWhileBothPreloadsArePending)
{
    Preload.Install();
    ShowWeapon(PAIR, true);
    EXPECT_EQ(Preload.AskedRows, (std::vector<int32>{PELLMODELTEST_SWORD_MODEL, PELLMODELTEST_AXE_MODEL}));
    EXPECT_EQ(Page()->m_PreloadHandles[0], 10);
    EXPECT_EQ(Page()->m_PreloadHandles[1], 11);
    EXPECT_TRUE(Weapon->IsModelLoading());
    EXPECT_TRUE(Help->IsWeaponOrShieldHelpBusy());
    EXPECT_TRUE(LiveModels().empty()) << "nothing is made before the preload is done";

    Preload.Finished = {11};
    Frame();
    EXPECT_EQ(Page()->m_PreloadHandles[1], -1);
    EXPECT_GE(Page()->m_Models[1], 0) << "B is made";
    EXPECT_EQ(Page()->m_Models[0], -1);
    EXPECT_FALSE(Weapon->IsModelLoading()) << "one pending preload is not busy";
    EXPECT_FALSE(Help->IsWeaponOrShieldHelpBusy());

    Preload.Finished = {10, 11};
    Frame();
    EXPECT_GE(Page()->m_Models[0], 0);
    EXPECT_EQ(LiveModels().size(), 2u);

    // A model view of one model is never busy.
    Help->SetHelpTarget(PELLHELP_KIND_WEAPON, SWORD, 0, 1);
    EXPECT_EQ(Page()->m_PreloadHandles[0], 12);
    EXPECT_EQ(Page()->m_PreloadHandles[1], -1);
    EXPECT_FALSE(Weapon->IsModelLoading());
}

// A ready handle (-2) makes its model at the next tick without asking the
// preload; with the preload answering at once the models come a tick after
// the load starts.
TEST_F(PellWeaponHelpModelTest, AReadyHandleMakesTheModelWithoutAsking)
{
    ShowWeapon(SWORD, false);
    Preload.Install();
    Page()->m_PreloadHandles[0] = -2;
    Frame();
    EXPECT_TRUE(Preload.PolledHandles.empty());
    EXPECT_GE(Page()->m_Models[0], 0);
    EXPECT_EQ(Page()->m_PreloadHandles[0], -1);

    FPellRecordingPreload::Uninstall();
    Help->SetHelpTarget(PELLHELP_KIND_WEAPON, PAIR, 0, 1);
    Page()->StartModelLoad();
    EXPECT_EQ(Page()->m_PreloadHandles[0], 0);
    EXPECT_EQ(Page()->m_PreloadHandles[1], 0);
    EXPECT_TRUE(Weapon->IsModelLoading());
    Frame();
    EXPECT_FALSE(Weapon->IsModelLoading());
    EXPECT_EQ(LiveModels().size(), 2u);
}

// A closed page removes itself before its model work: no model is made from
// a preload that is done.
TEST_F(PellWeaponHelpModelTest, AClosedPageRemovesItselfBeforeItsModelWork)
{
    ShowWeapon(PAIR, false);
    Page()->m_PreloadHandles[0] = Page()->m_PreloadHandles[1] = -2;
    Page()->SetState(PELLWINDOW_CLOSED);
    Frame();
    EXPECT_EQ(Page()->UIScene, nullptr) << "removed";
    EXPECT_EQ(Page()->m_PreloadHandles[0], -2) << "the model work did not run";
    EXPECT_EQ(Page()->m_PreloadHandles[1], -2);
    EXPECT_TRUE(LiveModels().empty());
    EXPECT_EQ(Models(), (std::vector<int32>{-1, -1}));
}
} // namespace
