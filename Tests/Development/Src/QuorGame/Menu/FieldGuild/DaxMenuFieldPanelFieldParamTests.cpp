/*
 * Drives the dash gauge panel through the player's DashGauge value and sprint bit, then reads back
 * what the panel made of them: material parameters, the sprint effect and the count of refill
 * sounds. The fixture opens the panel before each test and counts the sounds of the opening apart
 * from the test's own. A frame ticks before it draws, so a refill requested while drawing is
 * played only by the following tick; tests that count sounds run one more frame first.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldParam.h"

#include "Platform/Engine/MaterialInstance.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActStatusTestKit.h"

namespace
{
class DaxMenuFieldPanelFieldParamTest : public FFieldHudPanelTest
{
protected:
    void SetUp() override
    {
        FFieldHudPanelTest::SetUp();
        Gauge = OpenPanel<UDaxMenuFieldPanelFieldParam>();
        ASSERT_NE(Gauge, nullptr);
        RefillsWhileOpening = CountPlayed(DAXFIELDPARAM_REFILL_SOUND);
    }
    // The player's gauge at V for one frame (tick, then draw).
    void GaugeAt(float V, bool bSprinting = false)
    {
        Player->DashGauge = V;
        // Only the QPCA_DASH bit changes; the other bits of StateA stay as they were.
        Player->StateA = bSprinting ? (Player->StateA | QPCA_DASH) : (Player->StateA & ~QPCA_DASH);
        Frame();
    }
    FLinearColor Vector(const TCHAR* Name) const
    {
        // Without a gauge material the -1 comes back, which no test expects; a default of 0 would
        // pass for the walking anim_switch.
        FLinearColor Out(-1, -1, -1, -1);
        if (const UMaterialInstanceConstant* Own = Gauge->GetGaugeMaterial())
            Own->GetVectorParameterValue(FName(Name), Out);
        return Out;
    }
    float Scalar(const TCHAR* Name) const
    {
        float Out = -1.0f;
        if (const UMaterialInstanceConstant* Own = Gauge->GetGaugeMaterial())
            Own->GetScalarParameterValue(FName(Name), Out);
        return Out;
    }

    UDaxMenuFieldPanelFieldParam* Gauge = nullptr;
    int32 RefillsWhileOpening = -1;
};

TEST_F(DaxMenuFieldPanelFieldParamTest, NewGaugeAtFullPlaysNoRefill)
{
    // The player's gauge was full while the panel opened and drew.
    EXPECT_EQ(RefillsWhileOpening, 0);
    EXPECT_FALSE(Gauge->IsRefillRequested());
    EXPECT_FLOAT_EQ(Gauge->GaugeValue, 1.0f);
}

TEST_F(DaxMenuFieldPanelFieldParamTest, RefillPlaysOnceWhenTheGaugeBecomesFull)
{
    struct FCase
    {
        const char* Name;
        std::vector<float> Values; // one a frame; a negative value resets the gauge instead
        // Counts are per case, not a running total. In the third case 0 to 1 and 0.2 to 1 are the
        // two rises, and the repeated 1.0 adds none. In the last, the reset drops the 0.5, so the
        // 1.0 after it is no rise.
        int32 Refills;
    } Cases[] = {
        {"0.98 to full, then kept full", {0.98f, 1.0f, 1.0f, 1.0f}, 1},
        {"full all along", {1.0f, 1.0f, 1.0f}, 0},
        {"empty, full, empty, full", {0.0f, 1.0f, 1.0f, 0.2f, 1.0f, 1.0f}, 2},
        {"reset below full", {0.5f, -1.0f, 1.0f, 1.0f}, 0},
    };
    for (const FCase& C : Cases)
    {
        // The last value of the previous case must not decide whether this case's first one is a
        // rise.
        Gauge->ResetGauge();
        for (float V : C.Values)
        {
            if (V < 0.0f)
                Gauge->ResetGauge();
            else
                GaugeAt(V);
        }
        Frame(); // a request of the last drawing is served by the next tick
        EXPECT_EQ(CountPlayed(DAXFIELDPARAM_REFILL_SOUND), C.Refills) << C.Name;
        EXPECT_FALSE(Gauge->IsRefillRequested()) << C.Name;
    }
}

TEST_F(DaxMenuFieldPanelFieldParamTest, RefillWaitsUntilThePanelIsOpen)
{
    // Leaves a value below full as the last one drawn, so the 1.0 set while hidden counts as a
    // rise once the panel draws again.
    GaugeAt(0.3f);
    Gauge->Hide();
    UntilState(Gauge, PELLWINDOW_HIDDEN);
    // Hidden, the gauge does not draw, so nothing asks for the refill yet.
    GaugeAt(1.0f);
    EXPECT_FALSE(Gauge->IsRefillRequested());
    Gauge->Show();
    UntilOpen(Gauge);
    Frame();
    EXPECT_EQ(CountPlayed(DAXFIELDPARAM_REFILL_SOUND), 1);
}

TEST_F(DaxMenuFieldPanelFieldParamTest, BarMaterialAndSprintEffectFollowThePlayer)
{
    // dash_Panel at (1176, 360); the sprint effect's widget 16 is 28 x 12 at (18, 4);
    // the bar is 180 high; its image colour (0.25, 0.35, 0.40).
    struct FCase
    {
        const char* Name;
        bool bPlayer;
        bool bSprinting;
        float V;
        float Switch;
        // The image colour times (1.5, 2, 2.5) walking and (0.75, 3, 0) sprinting: 0.35 * 3 =
        // 1.05, so green may pass 1.
        FLinearColor Colour;
        bool bEffectShown;
    } Cases[] = {
        {"walking, half", true, false, 0.5f, 0.0f, FLinearColor(0.375f, 0.7f, 1.0f, 1.0f), false},
        {"sprinting, half", true, true, 0.5f, 1.0f, FLinearColor(0.1875f, 1.05f, 0.0f, 1.0f), true},
        {"sprinting, a quarter", true, true, 0.25f, 1.0f, FLinearColor(0.1875f, 1.05f, 0.0f, 1.0f), true},
        {"no player", false, false, 1.0f, 0.0f, FLinearColor(0.375f, 0.7f, 1.0f, 1.0f), false},
    };
    for (const FCase& C : Cases)
    {
        // The player is not made again, so the case without one has to stay last. It expects a
        // full bar with the walking look.
        if (!C.bPlayer && Player)
        {
            World->DestroyActor(Player);
            Player = nullptr;
        }
        if (Player)
            GaugeAt(C.V, C.bSprinting);
        else
            Frame();
        EXPECT_FLOAT_EQ(Scalar(TEXT("anim_switch")), C.Switch) << C.Name;
        const FLinearColor Scale = Vector(TEXT("Scale"));
        EXPECT_FLOAT_EQ(Scale.G, C.V) << C.Name;
        EXPECT_FLOAT_EQ(Scale.R, 1.0f) << C.Name;
        const FLinearColor Colour = Vector(TEXT("Color"));
        EXPECT_NEAR(Colour.R, C.Colour.R, 1e-4f) << C.Name;
        EXPECT_NEAR(Colour.G, C.Colour.G, 1e-4f) << C.Name;
        EXPECT_NEAR(Colour.B, C.Colour.B, 1e-4f) << C.Name;
        UParticleSystemComponent* Sprint = Gauge->GetSprintEffect();
        ASSERT_NE(Sprint, nullptr);
        EXPECT_EQ(Sprint->IsDisp(), C.bEffectShown) << C.Name;
        if (C.bEffectShown)
        {
            // At the top of the bar: the widget's centre moved down by the cut.
            const FVector At = GetComponentScreenPosition(*Sprint);
            // The widget's centre is (18 + 14, 4 + 6) = (32, 10). At half the cut is 90, giving Y
            // 460; at a quarter it is 135, giving Y 505.
            EXPECT_NEAR(At.X, 1176.0f + 32.0f, 0.01f) << C.Name;
            EXPECT_NEAR(At.Y, 360.0f + 10.0f + 180.0f * (1.0f - C.V), 0.01f) << C.Name;
            EXPECT_TRUE(Sprint->bIsActive) << C.Name;
        }
    }
}

TEST_F(DaxMenuFieldPanelFieldParamTest, GaugeOutsideItsRangeDrawsWithinTheFrame)
{
    for (const auto& [V, Shown] : {std::pair{-0.5f, 0.0f}, std::pair{1.5f, 1.0f}})
    {
        GaugeAt(V);
        EXPECT_FLOAT_EQ(Vector(TEXT("Scale")).G, Shown) << V;
    }
}

TEST_F(DaxMenuFieldPanelFieldParamTest, SprintEffectLeavesTheEffectActorWithThePanel)
{
    UParticleSystemComponent* Sprint = Gauge->GetSprintEffect();
    ASSERT_NE(Sprint, nullptr);
    AActor* Holder = PellUI_GetEffectActor();
    ASSERT_EQ(Sprint->GetOwner(), Holder);
    // The id is kept because the window is looked up after closing, when the panel pointer may no
    // longer be used.
    const int32 Id = Gauge->WindowId;
    Gauge->Close();
    Gauge = nullptr;
    // Closed, the window manager removes the panel (it is removed when closed).
    for (int32 I = 0; I < 200 && Windows->FindWindow(Id); ++I)
        Frame();
    EXPECT_EQ(Windows->FindWindow(Id), nullptr);
    for (UActorComponent* Component : Holder->GetComponents())
        EXPECT_NE(Component, static_cast<UActorComponent*>(Sprint));
}
} // namespace
