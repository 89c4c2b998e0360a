/*
 * Drives the total tension gauge through a battle scene and checks what it shows: a bar in two
 * parts, an icon at the boundary between them, and one burst effect each for a rise and a fall. A
 * test sets the tension, opens a gauge, advances frames and then reads the gauge's counter, its
 * own material instances and the screen positions of its effects. Tension runs from 0 to 1000 and
 * the fill is tension times 0.001, so 800 fills 0.8 of the bar. A tension set before opening is
 * shown at once; one set later is counted to over several frames and starts a burst.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"

#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class PellBattleTotalTensionGaugeTest : public FPellBattleHudTest
{
protected:
    void SetUp() override
    {
        // The two templates are kept by pointer so that a test can compare a burst's Template with
        // them by identity, or rename one so that the gauge's lookup by name misses it.
        FPellBattleHudTest::SetUp();
        Rise = System(TEXT("MENU_1030_00_INTER"), TEXT("ui_vfx_moraleicon_002"));
        Fall = System(TEXT("MENU_1030_00_INTER"), TEXT("ui_vfx_moraleicon_003"));
    }

    // An open gauge at the tension given.
    UPellBattleTotalTensionGauge* OpenAt(int32 Tension)
    {
        // Set before the window exists, so the gauge opens on this value. Set after opening, it
        // would count as a change and start a burst.
        SetTension(Tension);
        auto* Gauge = Create<UPellBattleTotalTensionGauge>();
        Gauge->Open();
        UntilOpen(Gauge);
        return Gauge;
    }

    // The widget's material as the gauge draws it: its own instance of the
    // scene's shared one.
    static UMaterialInstanceConstant* OwnMaterial(UPellBattleTotalTensionGauge* Gauge, UUIObject* Widget)
    {
        // Widget 17 is the filled part and 16 the empty one. Any other widget gives null, which
        // ScaleOf reports as -1.
        if (Widget == Gauge->FindChildWidget(17))
            return Gauge->m_FilledMatIns;
        return Widget == Gauge->FindChildWidget(16) ? Gauge->m_EmptyMatIns : nullptr;
    }
    static UMaterialInstanceConstant* SharedMaterial(UUIObject* Widget)
    {
        // The widget's surface stays the shared instance even while the gauge draws with its own,
        // so this still reaches the material that other windows write to.
        auto* Image = Cast<UUIImage>(Widget);
        return Image ? Cast<UMaterialInstanceConstant>(Image->GetSurface()) : nullptr;
    }
    static float ScaleOf(UPellBattleTotalTensionGauge* Gauge, UUIObject* Widget)
    {
        UMaterialInstanceConstant* Material = OwnMaterial(Gauge, Widget);
        // Starts at -1, outside the 0 to 1 range of a fill, so a missing instance cannot pass for
        // an empty part. The bar scales sideways, hence R alone.
        FLinearColor Scale(-1, -1, -1, -1);
        if (Material)
            Material->GetVectorParameterValue(FName(TEXT("Scale")), Scale);
        return Scale.R;
    }
    // A null effect counts as not shown, so a dropped effect can be passed without a check.
    static bool Shown(const UParticleSystemComponent* Effect) { return Effect && Effect->bDisp; }

    // Where the bar's boundary lies at a fill ratio.
    FVector2D Boundary(UPellBattleTotalTensionGauge* Gauge, float Ratio)
    {
        // Measured from the filled part's left edge over its full width. With the gauge at X 100,
        // the part at 10 and 200 wide, a ratio of 0.5 gives 100 + 10 + 100 = 210.
        UUIObject* Filled = Gauge->FindChildWidget(17);
        UUIObject* Empty = Gauge->FindChildWidget(16);
        return {Gauge->X + Filled->Position.X + Filled->Size.X * Ratio,
                Gauge->Y + Filled->Position.Y + Empty->Size.Y * 0.5f};
    }

    UParticleSystem* Rise = nullptr;
    UParticleSystem* Fall = nullptr;
};

TEST_F(PellBattleTotalTensionGaugeTest, InitMakesTheIconAndBothBurstsHiddenOnTheUIEffectActor)
{
    // Created but not opened: the effects must exist already at this point, and stay hidden.
    auto* Gauge = Create<UPellBattleTotalTensionGauge>();
    EXPECT_EQ(Gauge->UIScene, Menu->GetUIScene(PELLGAUGE_SCENE));
    EXPECT_TRUE(Gauge->AreLayersBound());
    ASSERT_NE(Gauge->m_MoralIcon, nullptr);
    EXPECT_EQ(Gauge->m_MoralIcon->Template, SceneWidget<UPellUIVFX>(PELLGAUGE_SCENE, 23)->m_Template);
    ASSERT_EQ(Gauge->m_MoraleBursts.size(), 2u);
    EXPECT_EQ(Gauge->m_MoraleBursts[0]->Template, Rise);
    EXPECT_EQ(Gauge->m_MoraleBursts[1]->Template, Fall);
    for (UParticleSystemComponent* Effect :
         {Gauge->m_MoralIcon, Gauge->m_MoraleBursts[0], Gauge->m_MoraleBursts[1]})
    {
        EXPECT_TRUE(IsOnEffectActor(Effect));
        EXPECT_FALSE(Shown(Effect));
    }
    // Index 0 is also the rise burst, so the index alone does not tell that a burst has played;
    // the tests look at visibility as well.
    EXPECT_EQ(Gauge->m_BurstIndex, 0);
    EXPECT_FLOAT_EQ(Gauge->m_TensionCount.Duration, PELLGAUGE_COUNT_SECONDS);
}

TEST_F(PellBattleTotalTensionGaugeTest, OpeningAtFiveHundredIsHalfFilledAtOnceWithoutABurst)
{
    UPellBattleTotalTensionGauge* Gauge = OpenAt(500);
    Frame();
    EXPECT_FLOAT_EQ(Gauge->GetRatio(), 0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(Gauge, Gauge->FindChildWidget(17)), 0.5f);
    // The two parts' scales add up to 1, so together they cover the bar without a gap or an
    // overlap.
    EXPECT_FLOAT_EQ(ScaleOf(Gauge, Gauge->FindChildWidget(16)), 0.5f);
    EXPECT_FALSE(Shown(Gauge->m_MoraleBursts[0]));
    EXPECT_FALSE(Shown(Gauge->m_MoraleBursts[1]));
    EXPECT_TRUE(Shown(Gauge->m_MoralIcon));
    const FVector Icon = GetComponentScreenPosition(*Gauge->m_MoralIcon);
    const FVector2D Expected = Boundary(Gauge, 0.5f);
    EXPECT_NEAR(Icon.X, Expected.X, 0.5f);
    EXPECT_NEAR(Icon.Y, Expected.Y, 0.5f);
}

TEST_F(PellBattleTotalTensionGaugeTest,
       ARiseOrFallPlaysItsBurstAtTheBoundaryAndTheFillArrivesWithinHalfASecond)
{
    struct FCase
    {
        int32 From, To, Burst;
    };
    // A long way and a short one: 300 units over 15 frames is 20 a frame, while 10 units over 15
    // frames would be less than one, so the fall shows that the count still moves by a whole unit
    // each frame.
    for (const FCase& Case : {FCase{500, 800, PELLGAUGE_BURST_RISE}, FCase{800, 790, PELLGAUGE_BURST_FALL}})
    {
        SCOPED_TRACE(Case.To);
        UPellBattleTotalTensionGauge* Gauge = OpenAt(Case.From);
        Frame();
        SetTension(Case.To);
        Frame();
        EXPECT_EQ(Gauge->m_BurstIndex, Case.Burst);
        EXPECT_TRUE(Shown(Gauge->m_MoraleBursts[size_t(Case.Burst)]));
        // 1 - Burst names the other effect because the two burst indexes are 0 and 1.
        EXPECT_FALSE(Shown(Gauge->m_MoraleBursts[size_t(1 - Case.Burst)]));
        EXPECT_FALSE(Gauge->m_TensionCount.IsChanged()) << "the burst is started once";
        int32 Last = Gauge->m_TensionCount.GetValue();
        // Starts at 1 because the frame after SetTension has already counted once. The limit of 40
        // ends the loop if the count never arrives.
        int32 Frames = 1;
        for (; Frames < 40 && Gauge->m_TensionCount.GetValue() != Case.To; ++Frames)
        {
            Frame();
            const int32 Now = Gauge->m_TensionCount.GetValue();
            EXPECT_GE(std::abs(Now - Last), 1) << "at least one unit a frame";
            Last = Now;
        }
        EXPECT_EQ(Gauge->m_TensionCount.GetValue(), Case.To);
        EXPECT_LE(Frames, 16) << "within half a second of 1/30 s frames";
        Frame();
        EXPECT_NEAR(ScaleOf(Gauge, Gauge->FindChildWidget(17)), Case.To * 0.001f, 1e-5f);
        const FVector Burst = GetComponentScreenPosition(*Gauge->m_MoraleBursts[size_t(Case.Burst)]);
        EXPECT_NEAR(Burst.X, Boundary(Gauge, Case.To * 0.001f).X, 0.5f);
        // Each case destroys its window, so the next one starts from a new gauge with a fresh
        // counter and no burst shown.
        int32 Id = Gauge->WindowId;
        Windows->DestroyWindow(Id);
    }
}

TEST_F(PellBattleTotalTensionGaugeTest, AnEmptyOrFullBarPutsTheIconAtItsEnd)
{
    // The two ends: at 0 the boundary is the filled part's left edge and the empty part has scale
    // 1; at 1000 it is the right edge and the empty part has scale 0.
    for (int32 Tension : {0, 1000})
    {
        UPellBattleTotalTensionGauge* Gauge = OpenAt(Tension);
        Frame();
        const float R = Tension * 0.001f;
        EXPECT_FLOAT_EQ(ScaleOf(Gauge, Gauge->FindChildWidget(17)), R);
        EXPECT_FLOAT_EQ(ScaleOf(Gauge, Gauge->FindChildWidget(16)), 1.0f - R);
        EXPECT_NEAR(GetComponentScreenPosition(*Gauge->m_MoralIcon).X, Boundary(Gauge, R).X, 0.5f) << Tension;
        int32 Id = Gauge->WindowId;
        Windows->DestroyWindow(Id);
    }
}

// The bar's materials are shared with other windows, which set their colour
// as they draw (as late as a closing fade to nothing); drawn every frame, the
// bar keeps the colours of its materials and its parts' widths.
TEST_F(PellBattleTotalTensionGaugeTest,
       EveryFrameTheBarDrawsInItsOwnColoursWhateverOthersLeaveOnTheSharedMaterials)
{
    const FName NColor(TEXT("Color"));
    UPellBattleTotalTensionGauge* Gauge = OpenAt(400);
    UUIObject* Parts[2] = {Gauge->FindChildWidget(17), Gauge->FindChildWidget(16)};
    FLinearColor Scene[2] = {FLinearColor(1, 1, 1, 1), FLinearColor(1, 1, 1, 1)}; // white unless set
    for (int32 I = 0; I < 2; ++I)
    {
        ASSERT_NE(OwnMaterial(Gauge, Parts[I]), nullptr) << I;
        EXPECT_EQ(OwnMaterial(Gauge, Parts[I])->Parent, SharedMaterial(Parts[I])) << I;
        // Read before the loop below overwrites the shared colours; these are the colours the bar
        // has to keep.
        SharedMaterial(Parts[I])->GetVectorParameterValue(NColor, Scene[I]);
    }
    for (int32 Step = 0; Step < 3; ++Step)
    {
        SCOPED_TRACE(Step);
        // Another window's last draw: a transparent red on both shared instances.
        for (UUIObject* Part : Parts)
            SharedMaterial(Part)->SetVectorParameterValue(NColor, FLinearColor(0.9f, 0.3f, 0.3f, 0.0f));
        Frame();
        // At tension 400 the filled part draws 0.4 of its width and the empty part 0.6 of its own:
        // 80 and 120 for parts 200 wide.
        const float Widths[2] = {Parts[0]->Size.X * 0.4f, Parts[1]->Size.X * 0.6f};
        for (int32 I = 0; I < 2; ++I)
        {
            UMaterialInstanceConstant* Own = OwnMaterial(Gauge, Parts[I]);
            FLinearColor Drawn(-1, -1, -1, -1);
            ASSERT_TRUE(Own->GetVectorParameterValue(NColor, Drawn));
            EXPECT_EQ(Drawn, Scene[I]) << "part " << I;
            // Batches are matched by the own instance's render proxy and read four vertices to a
            // quad, so a part drawn with the shared material would leave the count at 0.
            int32 Quads = 0;
            for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
                if (Batch.Material == Own->GetRenderProxy())
                    for (size_t V = 0; V + 3 < Batch.Vertices.size(); V += 4, ++Quads)
                    {
                        // The width comes from the smallest and largest X, so it does not depend
                        // on the order of the quad's corners.
                        float MinX = 1e9f, MaxX = -1e9f;
                        for (size_t J = V; J < V + 4; ++J)
                        {
                            MinX = std::min(MinX, Batch.Vertices[J].Position.X);
                            MaxX = std::max(MaxX, Batch.Vertices[J].Position.X);
                        }
                        EXPECT_NEAR(MaxX - MinX, Widths[I], 0.5f) << "part " << I;
                    }
            EXPECT_EQ(Quads, 1) << "part " << I << " drawn once, with its own instance";
        }
    }
}

TEST_F(PellBattleTotalTensionGaugeTest, CommandInputLowersTheGaugeAndEnablesItsMenuEntry)
{
    UPellBattleTotalTensionGauge* Gauge = OpenAt(500);
    struct FCase
    {
        int32 Situation;
        float OffsetY;
        int32 Enable;
    };
    // The command situation comes first, so the later cases also show the menu entry being
    // switched off again.
    for (const FCase& Case : {FCase{PELLGAUGE_COMMAND_SITUATION, 0.0f, 1}, FCase{5, PELLGAUGE_OFFSET_Y, 0},
                              FCase{10, PELLGAUGE_OFFSET_Y, 0}})
    {
        Gauge->SetSituation(Case.Situation);
        EXPECT_FLOAT_EQ(Gauge->DrawOffsetX, 0.0f) << Case.Situation;
        EXPECT_FLOAT_EQ(Gauge->DrawOffsetY, Case.OffsetY) << Case.Situation;
        EXPECT_EQ(Menu->GetMenuEnable(PELLGAUGE_MENU_ENABLE), Case.Enable) << Case.Situation;
    }
    // The last situation, 10, left the entry at 0; Show sets it to 1 all the same.
    Gauge->Hide();
    EXPECT_EQ(Menu->GetMenuEnable(PELLGAUGE_MENU_ENABLE), 0);
    Gauge->Show();
    EXPECT_EQ(Menu->GetMenuEnable(PELLGAUGE_MENU_ENABLE), 1);
}

TEST_F(PellBattleTotalTensionGaugeTest, AHiddenGaugeHoldsItsValueAndCatchesUpWithABurstOnceShown)
{
    UPellBattleTotalTensionGauge* Gauge = OpenAt(500);
    Frame();
    Gauge->Hide();
    // The gauge must be fully hidden before the tension changes, or a frame of the hiding could
    // still take the new value.
    FramesUntil(Gauge, PELLWINDOW_HIDDEN);
    ASSERT_EQ(Gauge->GetState(), PELLWINDOW_HIDDEN);
    SetTension(300);
    // Twenty frames are longer than the half second of a count, so a value still at 500 is held
    // and not merely slow.
    for (int32 I = 0; I < 20; ++I)
        Frame();
    EXPECT_EQ(Gauge->m_TensionCount.GetValue(), 500);
    Gauge->Show();
    for (int32 I = 0; I < 20; ++I)
        Frame();
    EXPECT_EQ(Gauge->m_TensionCount.GetValue(), 300);
    EXPECT_EQ(Gauge->m_BurstIndex, PELLGAUGE_BURST_FALL);
    EXPECT_TRUE(Shown(Gauge->m_MoraleBursts[1]));
}

TEST_F(PellBattleTotalTensionGaugeTest, ClosingReleasesEveryEffectAndTheScene)
{
    UPellBattleTotalTensionGauge* Gauge = OpenAt(500);
    // Copied first because closing clears the members. Afterwards the pointers are only compared
    // with the actor's list, not followed.
    std::vector<UParticleSystemComponent*> Effects = {Gauge->m_MoralIcon, Gauge->m_MoraleBursts[0],
                                                      Gauge->m_MoraleBursts[1]};
    Gauge->Close();
    FramesUntil(Gauge, PELLWINDOW_CLOSED);
    EXPECT_EQ(Gauge->m_MoralIcon, nullptr);
    EXPECT_EQ(Gauge->GetBurst(0), nullptr);
    EXPECT_EQ(Gauge->GetBurst(1), nullptr);
    EXPECT_EQ(Gauge->UIScene, nullptr);
    EXPECT_EQ(Gauge->m_FilledMatIns, nullptr);
    EXPECT_EQ(Gauge->m_EmptyMatIns, nullptr);
    const TArray<UActorComponent*>& Left = EffectActor()->GetComponents();
    for (UParticleSystemComponent* Effect : Effects)
        EXPECT_EQ(std::find(Left.begin(), Left.end(), Effect), Left.end());
}

TEST_F(PellBattleTotalTensionGaugeTest, MissingTemplatesDropTheirEffectsAndTheBarStillDraws)
{
    // Both templates go missing before the gauge is created, since creation is when it makes its
    // effects.
    SceneWidget<UPellUIVFX>(PELLGAUGE_SCENE, 23)->m_Template = nullptr;
    Rise->Rename(FName(TEXT("ui_vfx_moraleicon_002_gone")));
    UPellBattleTotalTensionGauge* Gauge = OpenAt(500);
    EXPECT_EQ(Gauge->m_MoralIcon, nullptr);
    EXPECT_EQ(Gauge->GetBurst(PELLGAUGE_BURST_RISE), nullptr);
    ASSERT_NE(Gauge->GetBurst(PELLGAUGE_BURST_FALL), nullptr);
    // A rise, whose burst is missing: the fall burst must not play in its place, and the bar must
    // still count up to 0.9.
    SetTension(900);
    for (int32 I = 0; I < 20; ++I)
        Frame();
    EXPECT_FLOAT_EQ(ScaleOf(Gauge, Gauge->FindChildWidget(17)), 0.9f);
    EXPECT_FALSE(Shown(Gauge->GetBurst(PELLGAUGE_BURST_FALL)));

    // A gauge never initialised draws and ticks nothing.
    auto* Bare = ConstructObject<UPellBattleTotalTensionGauge>();
    // Put in the open state without being initialised, so the state alone does not keep it from
    // ticking and drawing.
    Bare->SetState(PELLWINDOW_OPEN);
    Bare->Tick(0.1f);
    Bare->Draw(Canvas.get());
    EXPECT_EQ(Bare->m_BurstIndex, 0);
}
} // namespace
