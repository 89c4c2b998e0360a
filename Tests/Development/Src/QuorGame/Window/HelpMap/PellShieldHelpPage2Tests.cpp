#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellShieldHelpPageTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>

class PellShieldHelpPage2Test : public FPellShieldHelpPageTest
{
protected:
    // Which arrow of value I is up on screen after a draw: 1 up, -1 down, 0 none.
    int32 ShownArrow(int32 I)
    {
        const UParticleSystemComponent* Up = Page2()->m_UpArrows[size_t(I)];
        const UParticleSystemComponent* Down = Page2()->m_DownArrows[size_t(I)];
        EXPECT_FALSE(Up->IsDisp() && Down->IsDisp());
        return Up->IsDisp() ? 1 : Down->IsDisp() ? -1 : 0;
    }
};

TEST_F(PellShieldHelpPage2Test, TypeSizeAndImpressWordsWithAnEmptySizeWordWithoutASizeFlag)
{
    constexpr size_t Sizes[] = {
        offsetof(FPellTestCategory, km_size_0), offsetof(FPellTestCategory, km_size_1),
        offsetof(FPellTestCategory, km_size_2), offsetof(FPellTestCategory, km_size_3)};
    const struct
    {
        std::vector<int32> Flags; // indexes into Sizes
        std::u16string Word;
    } Cases[] = {
        {{2}, u"L"}, {{}, u""}, {{0}, u"S"}, {{3}, u"H"}, {{1, 2}, u"M"}, {{2, 3}, u"L"}, {{}, u""},
    };
    for (const auto& C : Cases)
    {
        for (size_t Flag : Sizes)
            SetCategory(PELLSHIELDTEST_SHIELD_CATEGORY, Flag, uint8(0));
        for (int32 Flag : C.Flags)
            SetCategory(PELLSHIELDTEST_SHIELD_CATEGORY, Sizes[Flag], uint8(1));
        ShowShield(PELLSHIELDTEST_SHIELD);
        EXPECT_EQ(WidgetText(Page2(), 81), C.Word) << C.Flags.size();
        EXPECT_EQ(WidgetText(Page2(), 85), u"Guard");
        EXPECT_EQ(WidgetText(Page2(), 56), u"Wall");
    }
    // A size label that its word sheet lacks: no size word either.
    SetLabel(QuorPlanSheet::word_equipment_size, 2, TEXT("Big"));
    SetCategory(PELLSHIELDTEST_SHIELD_CATEGORY, Sizes[2], uint8(1));
    ShowShield(PELLSHIELDTEST_SHIELD);
    EXPECT_EQ(WidgetText(Page2(), 81), u"");
}

TEST_F(PellShieldHelpPage2Test, ZeroEvasionsAndTheNoneImpressAreDimmedWithTheirLabels)
{
    SetItemValues(PELLSHIELDTEST_SHIELD, {.PhyEva = 0, .MgcEva = 12}, 3);
    SetItemValues(PELLSHIELDTEST_OTHER_SHIELD, {.PhyEva = 7, .MgcEva = 0});
    ShowShield(PELLSHIELDTEST_SHIELD, 3);
    EXPECT_EQ(StepIds(Page2()), (std::vector<int32>{86, 85, 82, 81, 54, 80, 66, 78, 62, 76, 52, 57, 56}));
    using S = FPellShieldHelpStep;
    EXPECT_EQ(StepOf(Page2(), 66), (S{66, S::Number, true, 0})) << "the level's values";
    EXPECT_EQ(StepOf(Page2(), 78), (S{78, S::Widget, true}));
    EXPECT_EQ(StepOf(Page2(), 62), (S{62, S::Number, false, 12}));
    EXPECT_EQ(StepOf(Page2(), 76), (S{76, S::Widget, false}));
    EXPECT_FALSE(StepOf(Page2(), 57).bDimmed || StepOf(Page2(), 56).bDimmed) << "impress guard";

    ShowShield(PELLSHIELDTEST_OTHER_SHIELD, 0);
    EXPECT_EQ(StepOf(Page2(), 66), (S{66, S::Number, false, 7}));
    EXPECT_EQ(StepOf(Page2(), 62), (S{62, S::Number, true, 0}));
    EXPECT_EQ(StepOf(Page2(), 76), (S{76, S::Widget, true}));
    EXPECT_TRUE(StepOf(Page2(), 57).bDimmed && StepOf(Page2(), 56).bDimmed) << "impress none";
    EXPECT_EQ(WidgetText(Page2(), 56), u"None");
    // The values are asked at the shown level of the row.
    const std::pair<int32, int32> Asked{PELLSHIELDTEST_SHIELD, 3};
    EXPECT_NE(std::find(Answers().ValueCalls.begin(), Answers().ValueCalls.end(), Asked),
              Answers().ValueCalls.end());
}

TEST_F(PellShieldHelpPage2Test, ADimmedNumberIsDrawnAtAQuarterOfTheWindowAlpha)
{
    GiveDigits(64);
    SetItemValues(PELLSHIELDTEST_SHIELD, {.PhyEva = 0, .MgcEva = 12});
    ShowShield(PELLSHIELDTEST_SHIELD);
    DrawPage(Page2());
    const std::vector<FDrawnGlyph> Glyphs = this->Glyphs();
    auto Alphas = [&](int32 Id)
    {
        std::vector<float> Out;
        const UUIObject* Widget = Page2()->FindChildWidget(Id);
        const FVector2D At = PellWindow_ScenePosition(Widget);
        for (const FDrawnGlyph& Tile : Glyphs)
            if (Tile.X >= At.X - 0.5f && Tile.X < At.X + Widget->Size.X && Tile.Y >= At.Y - 0.5f &&
                Tile.Y < At.Y + Widget->Size.Y)
                Out.push_back(Tile.Color.A);
        return Out;
    };
    const std::vector<float> Zero = Alphas(66), Twelve = Alphas(62);
    ASSERT_FALSE(Zero.empty());
    ASSERT_EQ(Twelve.size(), 2u) << "two digits";
    const float Full = Cast<UPellUIBitmapFont>(Page2()->FindChildWidget(62))->GetColor().A * Page2()->Color.A;
    for (float A : Twelve)
        EXPECT_FLOAT_EQ(A, Full);
    const float Quarter =
        Cast<UPellUIBitmapFont>(Page2()->FindChildWidget(66))->GetColor().A * Page2()->Color.A * 0.25f;
    for (float A : Zero)
        EXPECT_FLOAT_EQ(A, Quarter);
}

TEST_F(PellShieldHelpPage2Test, ArrowsCompareWithAShieldInTheSubSlotThatTheHeroMayReplace)
{
    enum ESub
    {
        Empty,
        AWeapon,
        AShield,
        TheSame
    };
    const struct
    {
        const char* Name;
        bool bDetail, bModelView;
        ESub Sub;
        int32 Check;      // the equip check's answer for the shown shield
        int32 Carried[2]; // evasions of what the sub slot holds
        int32 Arrows[2];  // physical, magic
    } Cases[] = {
        {"lower and equal", true, false, AShield, 0, {10, 30}, {1, 0}},
        {"higher and lower", true, false, AShield, 0, {25, 5}, {-1, 1}},
        {"the same shield carried", true, false, TheSame, -1, {10, 40}, {1, -1}},
        {"detail off", false, false, AShield, 0, {10, 5}, {0, 0}},
        {"model view", true, true, AShield, 0, {10, 5}, {0, 0}},
        {"a weapon carried", true, false, AWeapon, 0, {10, 5}, {0, 0}},
        {"nothing carried", true, false, Empty, 0, {10, 5}, {0, 0}},
        {"may not wear it", true, false, AShield, -1, {10, 5}, {0, 0}},
    };
    SetItemValues(PELLSHIELDTEST_SHIELD, {.PhyEva = 20, .MgcEva = 30});
    for (const auto& C : Cases)
    {
        const int32 Key = C.Sub == AWeapon   ? PellShieldTest_Key(PELLSHIELDTEST_WEAPON)
                          : C.Sub == AShield ? PellShieldTest_Key(PELLSHIELDTEST_OTHER_SHIELD)
                          : C.Sub == TheSame ? PellShieldTest_Key(PELLSHIELDTEST_SHIELD)
                                             : -1;
        SetHeroSlot(EPellHelpTestSlot::Sub, Key, 0, {.PhyEva = C.Carried[0], .MgcEva = C.Carried[1]});
        Answers().EquipChecks[{1, PellShieldTest_Key(PELLSHIELDTEST_SHIELD)}] = C.Check;
        SetDisplay(C.bDetail, C.bModelView);
        ShowShield(PELLSHIELDTEST_SHIELD);
        for (int32 I = 0; I < 2; ++I)
            EXPECT_EQ(Page2()->GetArrow(I), C.Arrows[I]) << C.Name << ", value " << I;
        if (!C.bModelView)
        {
            DrawPage(Page2());
            for (int32 I = 0; I < 2; ++I)
                EXPECT_EQ(ShownArrow(I), C.Arrows[I]) << C.Name << ", value " << I << " on screen";
        }
    }
}

TEST_F(PellShieldHelpPage2Test, AnArrowShowsAtItsAnchorOnlyWithHelpInputAndNeverOnAHiddenPage)
{
    SetItemValues(PELLSHIELDTEST_SHIELD, {.PhyEva = 20, .MgcEva = 30});
    SetHeroSlot(EPellHelpTestSlot::Sub, PellShieldTest_Key(PELLSHIELDTEST_OTHER_SHIELD), 0,
                {.PhyEva = 10, .MgcEva = 30});
    ShowShield(PELLSHIELDTEST_SHIELD);
    DrawPage(Page2());
    ASSERT_EQ(ShownArrow(0), 1);
    const auto* Anchor = Cast<UPellUIVFX>(Page2()->FindChildWidget(150));
    ASSERT_NE(Anchor, nullptr);
    const FVector2D At = PellWindow_ScenePosition(Anchor);
    // At rest the page draws at the scene's places: the anchor's centre.
    const FVector Placed = Page2()->m_UpArrows[0]->Translation;
    EXPECT_FLOAT_EQ(Placed.X, ScaleScreenX(At.X + Anchor->Size.X * 0.5f - 640.0f));
    EXPECT_FLOAT_EQ(Placed.Y, ScaleScreenY(At.Y + Anchor->Size.Y * 0.5f - 360.0f));
    EXPECT_FLOAT_EQ(Page2()->m_UpArrows[0]->Scale, Anchor->m_Scale);

    Help->SetMenuFlag(false);
    DrawPage(Page2());
    EXPECT_EQ(ShownArrow(0), 0) << "no help input";
    Help->SetMenuFlag(true);
    DrawPage(Page2());
    ASSERT_EQ(ShownArrow(0), 1);
    Shield->HidePages();
    Settle();
    DrawPage(Page2());
    EXPECT_EQ(ShownArrow(0), 0) << "the hidden page";
}

TEST_F(PellShieldHelpPage2Test, WithoutTheHeroThereIsNoSubSlotToCompare)
{
    SetItemValues(PELLSHIELDTEST_SHIELD, {.PhyEva = 20, .MgcEva = 30});
    SetHeroSlot(EPellHelpTestSlot::Sub, PellShieldTest_Key(PELLSHIELDTEST_OTHER_SHIELD), 0,
                {.PhyEva = 10, .MgcEva = 10});
    LoseHero();
    ShowShield(PELLSHIELDTEST_SHIELD);
    EXPECT_FALSE(Shield->HasFlag(PELLSHIELDHELP_SUB_HELD));
    EXPECT_EQ(Page2()->m_HeroPhyEva, 0);
    EXPECT_EQ(Page2()->GetArrow(0), 0);
    EXPECT_EQ(Page2()->GetArrow(1), 0);
}

TEST_F(PellShieldHelpPage2Test, TheRemovedPageReleasesItsArrows)
{
    ShowShield(PELLSHIELDTEST_SHIELD);
    ASSERT_EQ(Page2()->m_UpArrows.size(), 2u);
    ASSERT_EQ(Page2()->m_DownArrows.size(), 2u);
    std::vector<UParticleSystemComponent*> Arrows(Page2()->m_UpArrows.begin(), Page2()->m_UpArrows.end());
    Arrows.insert(Arrows.end(), Page2()->m_DownArrows.begin(), Page2()->m_DownArrows.end());
    for (UParticleSystemComponent* Arrow : Arrows)
        EXPECT_TRUE(Arrow && Arrow->HasAnyFlags(RF_RootSet) && (Arrow->VFXFlags & PELLHELP_EFFECT_FLAG))
            << "a rooted window effect";
    Page2()->OnRemove();
    EXPECT_TRUE(Page2()->m_UpArrows.empty());
    EXPECT_TRUE(Page2()->m_DownArrows.empty());
    for (UParticleSystemComponent* Arrow : Arrows)
        EXPECT_TRUE(Arrow->IsPendingKill() && !Arrow->HasAnyFlags(RF_RootSet));
}
