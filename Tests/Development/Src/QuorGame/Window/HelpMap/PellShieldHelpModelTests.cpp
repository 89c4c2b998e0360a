#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpModelTestKit.h"

#include <vector>

namespace
{
// equipment_data rows: 4 a shield of one model (the sword mesh stands in),
// 5 one of two models (sword and axe, the glow on the first).
constexpr int32 SHIELD = 0x00E80004, SHIELD_PAIR = 0x00E80005;
constexpr uint8 KEY_MODEL_VIEW = 38;

class PellShieldHelpModelTest : public FPellHelpModelTest
{
protected:
    void SetUp() override
    {
        FPellHelpModelTest::SetUp();
        if (HasFatalFailure())
            return;
        SetEquipmentModels(4, PELLMODELTEST_SWORD_MODEL, 0, -1);
        SetEquipmentModels(5, PELLMODELTEST_SWORD_MODEL, 0, PELLMODELTEST_GLOW, PELLMODELTEST_AXE_MODEL, 0, -1);
        // Scale 200, 30 above the anchor's centre; the axe's row differs.
        SetModelPlacement(PELLMODELTEST_SWORD_MODEL, 200, 0, -30);
    }
    UPellShieldHelpWindow4* Page() const { return Shield->GetPageWindow4(); }
    void ShowShield(int32 Item, bool bModelView) { ShowHelp(PELLHELP_KIND_SHIELD, Item, bModelView); }
};

// Both models stand at the centre of anchor 280, (1030, 476), moved by the
// first model's row (or the override), turned a quarter about the roll.
TEST_F(PellShieldHelpModelTest, BothModelsStandAtTheAnchorsCentreByTheFirstRow)
{
    struct FCase
    {
        const char* Name;
        int32 Item;
        float Scale;
        bool bOverride;
        FVector Origin;
        float AxisScale;
    };
    const FCase Cases[] = {
        {"one model", SHIELD, 1.0f, false, {1030, -446, 1280}, 2.0f},
        {"two models", SHIELD_PAIR, 1.0f, false, {1030, -446, 1280}, 2.0f},
        {"at 1920 x 1080", SHIELD, 1.5f, false, {1545, -669, 1920}, 3.0f},
        // The override's (10, -20) and 50.
        {"overridden", SHIELD_PAIR, 1.0f, true, {1040, -456, 1280}, 0.5f},
    };
    const FMatrix Turn = FRotationMatrix(FRotator(0, 0, 16384));
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetLayout(C.Scale, 0.0f, 0.0f);
        Menu->ModelPlacementOverride = {};
        if (C.bOverride)
            Menu->ModelPlacementOverride = {1u, 10.0f, -20.0f, 50.0f};
        ShowShield(C.Item, true);
        const size_t Count = C.Item == SHIELD_PAIR ? 2 : 1;
        ASSERT_EQ(LiveModels().size(), Count);
        for (size_t N = 0; N < Count; ++N)
        {
            const int32 Model = Page()->m_Models[N];
            ASSERT_TRUE(IsInMenuScene(Model)) << "model " << N;
            const FMatrix M = MeshOf(Model)->GetParentToWorld();
            EXPECT_TRUE(M.GetOrigin().Equals(C.Origin, 1e-2f))
                << "model " << N << ": " << M.GetOrigin().X << ", " << M.GetOrigin().Y << ", " << M.GetOrigin().Z;
            for (int32 Axis = 0; Axis < 3; ++Axis)
            {
                EXPECT_NEAR(M.GetAxis(Axis).Size(), C.AxisScale, 1e-4f) << "model " << N;
                EXPECT_TRUE(M.GetAxis(Axis).SafeNormal().Equals(Turn.GetAxis(Axis), 1e-4f))
                    << "model " << N << " axis " << Axis;
            }
        }
        // Shields without models: the next case starts from none.
        SetEquipmentModels(6, -1, 0, -1);
        Help->SetHelpTarget(PELLHELP_KIND_SHIELD, 0x00E80006, 0, 1);
        ASSERT_TRUE(LiveModels().empty());
    }
}

// The shield's model view as a person reaches it: the key on page 1 starts
// the preloads, the help is busy until both are done, the models follow the
// page off the screen and go with the help.
TEST_F(PellShieldHelpModelTest, TheModelViewKeyLoadsTheModelsAndTheHelpTakesThemAway)
{
    Preload.Install();
    ShowShield(SHIELD_PAIR, false);
    EXPECT_TRUE(Preload.AskedRows.empty());
    Frame({KEY_MODEL_VIEW});
    EXPECT_TRUE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW));
    EXPECT_EQ(Preload.AskedRows, (std::vector<int32>{PELLMODELTEST_SWORD_MODEL, PELLMODELTEST_AXE_MODEL}));
    EXPECT_TRUE(Shield->IsModelLoading());
    EXPECT_TRUE(Help->IsWeaponOrShieldHelpBusy());
    Frame();
    EXPECT_TRUE(LiveModels().empty()) << "still loading";

    Preload.Finished = {10, 11};
    Frame();
    EXPECT_FALSE(Help->IsWeaponOrShieldHelpBusy());
    ASSERT_EQ(LiveModels().size(), 2u);
    const int32 First = Page()->m_Models[0], Second = Page()->m_Models[1];
    EXPECT_EQ(MeshOf(First)->SkeletalMesh, SwordMesh);
    EXPECT_EQ(MeshOf(Second)->SkeletalMesh, AxeMesh);
    ASSERT_NE(EffectOf(First), nullptr);
    EXPECT_EQ(EffectOf(Second), nullptr);
    UVFXVorlComponent* FirstGlow = EffectOf(First);
    Settle();
    Frame();
    EXPECT_TRUE(IsInMenuScene(First) && IsInMenuScene(Second));

    // The cursor on a weapon hides the shield pages: the models leave the
    // screen and stay made.
    Help->SetHelpTarget(PELLHELP_KIND_WEAPON, 0x00E80001, 0, 1);
    Settle();
    Frame();
    EXPECT_FALSE(IsInMenuScene(First));
    EXPECT_FALSE(IsInMenuScene(Second));
    EXPECT_EQ(LiveModels().size(), 2u);

    std::vector<AQuorMenuSkeletalMeshActor*> Actors = LiveModels();
    Menu->ReleaseHelpMenu();
    EXPECT_TRUE(LiveModels().empty());
    for (AQuorMenuSkeletalMeshActor* Actor : Actors)
        EXPECT_TRUE(Actor->bDeleteMe);
    EXPECT_TRUE(FirstGlow->IsStopped());
}

TEST_F(PellShieldHelpModelTest, TheSameShieldKeepsItsModelsAndAClosedPageMakesNone)
{
    ShowShield(SHIELD, true);
    AQuorMenuSkeletalMeshActor* Made = MenuModel_GetActor(Page()->m_Models[0]);
    ASSERT_NE(Made, nullptr);
    Help->SetHelpTarget(PELLHELP_KIND_SHIELD, SHIELD, 0, 1);
    Settle();
    Frame();
    EXPECT_EQ(MenuModel_GetActor(Page()->m_Models[0]), Made);

    Help->SetHelpTarget(PELLHELP_KIND_SHIELD, SHIELD_PAIR, 0, 1);
    EXPECT_TRUE(Made->bDeleteMe);
    Page()->m_PreloadHandles[0] = Page()->m_PreloadHandles[1] = -2;
    Page()->SetState(PELLWINDOW_CLOSED);
    Frame();
    EXPECT_EQ(Page()->UIScene, nullptr);
    EXPECT_EQ(Page()->m_PreloadHandles[0], -2) << "the model work did not run";
    EXPECT_TRUE(LiveModels().empty());
}
} // namespace
