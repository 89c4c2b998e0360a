/*
 * Checks the battle HUD's number windows by running them under the window manager and looking at
 * what comes out: glyphs drawn, sounds played, window states and effect components. The simple
 * pop-ups share one templated walk through their life, from creation to removal. The link number
 * has tests of its own, because it reads its count from the encounter sheet and adds a sound, a
 * particle effect and a timed close. Sheet rows and scene widgets are altered before the window is
 * created, and recorded glyphs or sounds are emptied just before the step being measured.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"

#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
class PellBattleHudNumbersTest : public FPellBattleHudTest
{
protected:
    // The digit tiles drawn by the window's draw alone.
    std::vector<FDrawnGlyph> DrawOnly(UPellWindow* Window)
    {
        // Throws away the glyphs recorded so far, so that the second call returns those of this
        // one draw and not those of earlier frames.
        Glyphs();
        Window->Draw(Canvas.get());
        return Glyphs();
    }

    // Takes one pop-up class from creation to removal. Digits is the number of glyphs expected for
    // Value, such as 4 for 1500. A failed ASSERT leaves this helper alone, so the caller still
    // goes on to the next class.
    template <class T> void PopsUpOnceAndGoes(int32 Value, int32 Digits)
    {
        SCOPED_TRACE(T::StaticClass()->GetName().ToUtf8());
        const int32 Id = Windows->CreateWindow<T>();
        T* Popup = Windows->FindWindow<T>(Id);
        ASSERT_NE(Popup, nullptr);
        EXPECT_EQ(Popup->UIScene, Menu->GetUIScene(T::Widgets.Scene));
        EXPECT_TRUE(Popup->AreLayersBound());
        EXPECT_EQ(Popup->GetState(), PELLWINDOW_UNOPENED);
        EXPECT_TRUE(DrawOnly(Popup).empty()) << "nothing before SetNumber";

        Popup->SetNumber(Value);
        EXPECT_EQ(Popup->m_Number, Value);
        EXPECT_EQ(Popup->GetState(), PELLWINDOW_OPENING);
        EXPECT_EQ(int32(DrawOnly(Popup).size()), Digits) << "shown while it opens";

        // The tick that finds it fully open starts its close: it is never seen resting.
        bool bSeenOpen = false;
        // The limit of 200 frames ends the loop when a window fails to close. The window is looked
        // up by id on each pass because Popup may not be read once the manager has removed it.
        for (int32 I = 0; I < 200 && Windows->FindWindow(Id); ++I)
        {
            Frame();
            // Looked up again after the frame, since that frame may have been the one that removed
            // the window.
            if (Windows->FindWindow(Id))
                bSeenOpen |= Popup->GetState() == PELLWINDOW_OPEN;
        }
        EXPECT_FALSE(bSeenOpen);
        EXPECT_EQ(Windows->FindWindow(Id), nullptr) << "removed once closed";
    }
};

TEST_F(PellBattleHudNumbersTest, EachSimplePopupShowsItsNumberWhileOpeningAndIsRemovedOnceClosed)
{
    PopsUpOnceAndGoes<UPellBattleApRecoverNum>(42, 2);
    PopsUpOnceAndGoes<UPellBattleChainBonusMoney>(1500, 4);
    PopsUpOnceAndGoes<UPellBattleChainBonusNum>(7, 1);
}

TEST_F(PellBattleHudNumbersTest, NumbersAreCappedAtTheDigitCountWithoutLeadingZeros)
{
    struct FCase
    {
        int32 Value;
        std::string Shown; // the digits drawn, left to right
    };
    // The AP widget has three digits.
    const FCase Cases[] = {{12345, "999"}, {999, "999"}, {40, "40"}, {0, "0"}};
    // Confirms what the cases rest on: 12345 turns into 999 because the widget has three digits.
    auto* Widget = SceneWidget<UPellUIBitmapFont>(PELLHUDNUM_AP_SCENE, 302);
    ASSERT_NE(Widget, nullptr);
    ASSERT_EQ(Widget->m_DigitCount, 3);
    for (const FCase& Case : Cases)
    {
        auto* Popup = Create<UPellBattleApRecoverNum>();
        Popup->SetValue(Case.Value);
        // The digit strip is four cells wide: a digit's cell starts at U = (digit % 4) / 4.
        std::u16string Expected;
        // Each glyph is compared by its U, counted in 256ths, so one cell is 64. For a 9, 9 % 4 =
        // 1 gives 64, and "999" expects 64 three times; "40" expects 0 twice.
        for (char Digit : Case.Shown)
            Expected.push_back(TCHAR(((Digit - '0') % 4) * 64));
        EXPECT_EQ(Chars(DrawOnly(Popup)), Expected) << Case.Value;
        int32 Id = Popup->WindowId;
        // Each case starts from a new pop-up, with nothing left over from the value before.
        Windows->DestroyWindow(Id);
    }
}

TEST_F(PellBattleHudNumbersTest, NumberDrawsAtTheWindowPlusItsPlaceInTheReferencePanelInTheWindowColour)
{
    auto* Popup = Create<UPellBattleChainBonusNum>();
    auto* Widget = SceneWidget<UPellUIBitmapFont>(PELLHUDNUM_BONUS_SCENE, 122);
    ASSERT_NE(Widget, nullptr);
    Popup->SetNumber(5);
    Popup->SetPosition(300.0f, 200.0f);
    Popup->SetColor(1.0f, 1.0f, 1.0f, 0.5f);
    const std::vector<FDrawnGlyph> Drawn = DrawOnly(Popup);
    ASSERT_EQ(Drawn.size(), 1u);
    // Right-aligned in three cells of 16 x 2 texels: the last cell.
    EXPECT_NEAR(Drawn[0].X, 300.0f + Widget->Position.X + 2 * 32.0f, 0.5f);
    EXPECT_NEAR(Drawn[0].Y, 200.0f + Widget->Position.Y, 0.5f);
    // The window's colour multiplies the widget's channel by channel: alpha is halved by 0.5,
    // while red keeps the widget's value because the window's red is 1.
    EXPECT_NEAR(Drawn[0].Color.A, Widget->GetColor().A * 0.5f, 1e-3f);
    EXPECT_NEAR(Drawn[0].Color.R, Widget->GetColor().R, 1e-3f);
}

TEST_F(PellBattleHudNumbersTest, LinkNumberOfThreePlaysItsSoundShowsTheEffectAtOnceAndGoesAfterTwoSeconds)
{
    // The count is put in the encounter row before the window is created, so it is there whenever
    // the window reads it.
    SetLinkCount(3);
    const int32 Id = Windows->CreateWindow<UPellBattleLinkNum>();
    auto* Link = Windows->FindWindow<UPellBattleLinkNum>(Id);
    ASSERT_NE(Link, nullptr);
    ASSERT_NE(Link->m_PSC, nullptr);
    EXPECT_TRUE(IsOnEffectActor(Link->m_PSC));
    // The effect component is made and attached along with the window but stays idle until
    // Display.
    EXPECT_FALSE(Link->m_PSC->bIsActive);
    // Empties the sound record, so the next check hears Display's cue alone.
    Played();

    Link->Display();
    EXPECT_EQ(Played(), (std::vector<int32>{PELLHUDNUM_LINK_SOUND}));
    EXPECT_EQ(Link->GetState(), PELLWINDOW_OPENING);
    EXPECT_TRUE(Link->AreLayersBound());
    EXPECT_TRUE(Link->m_PSC->bIsActive);
    EXPECT_EQ(Link->m_Number, 3);

    // The effect at the centre of widget 19 at once; number and label only later.
    auto* Effect = Cast<UPellUIVFX>(Link->FindChildWidget(19));
    ASSERT_NE(Effect, nullptr);
    EXPECT_TRUE(DrawOnly(Link).empty());
    const FVector At = GetComponentScreenPosition(*Link->m_PSC);
    EXPECT_NEAR(At.X, Link->X + Effect->Position.X + Effect->Size.X * 0.5f, 0.5f);
    EXPECT_NEAR(At.Y, Link->Y + Effect->Position.Y + Effect->Size.Y * 0.5f, 0.5f);

    // Three frames of 0.05 s step through the lead time. After the second nothing is drawn yet;
    // after the third StateTimer has passed the lead, and digit and label appear together while
    // the window is still opening.
    Frame({}, 0.05f); // the open delay
    Frame({}, 0.05f);
    ASSERT_EQ(Link->GetState(), PELLWINDOW_OPENING);
    EXPECT_TRUE(DrawOnly(Link).empty()) << "not yet";
    Frame({}, 0.05f);
    ASSERT_EQ(Link->GetState(), PELLWINDOW_OPENING);
    ASSERT_GT(Link->StateTimer, PELLHUDNUM_LINK_LEAD_SECONDS);
    EXPECT_EQ(DrawOnly(Link).size(), 2u) << "the digit and the label";
    FramesUntil(Link, PELLWINDOW_OPEN);
    EXPECT_EQ(DrawOnly(Link).size(), 2u) << "still there once open";

    // Closed once more than two seconds of display have been counted.
    float Shown = 0.0f;
    // m_ShowTime is copied after every frame, so Shown ends as the time counted when the close
    // began. The upper bound checked below leaves room for about three of these 0.1 s frames.
    for (int32 I = 0; I < 100 && Link->GetState() != PELLWINDOW_CLOSING; ++I)
    {
        Frame({}, 0.1f);
        Shown = Link->m_ShowTime;
    }
    EXPECT_EQ(Link->GetState(), PELLWINDOW_CLOSING);
    EXPECT_GT(Shown, PELLHUDNUM_LINK_SHOW_SECONDS);
    EXPECT_LT(Shown, PELLHUDNUM_LINK_SHOW_SECONDS + 0.35f);
    // Both pointers are taken while the window still exists, as Link may not be read after its
    // removal. Psc is afterwards compared as an address and never followed.
    UParticleSystemComponent* Psc = Link->m_PSC;
    AActor* Holder = EffectActor();
    for (int32 I = 0; I < 100 && Windows->FindWindow(Id); ++I)
        Frame({}, 0.1f);
    EXPECT_EQ(Windows->FindWindow(Id), nullptr);
    const TArray<UActorComponent*>& Left = Holder->GetComponents();
    EXPECT_EQ(std::find(Left.begin(), Left.end(), Psc), Left.end()) << "the effect is off the UI effect actor";
}

TEST_F(PellBattleHudNumbersTest, LinkCountOfOneOrNoneLeavesTheWindowUnopenedAndSilent)
{
    for (int32 Count : {0, 1})
    {
        SetLinkCount(uint8(Count));
        auto* Link = Create<UPellBattleLinkNum>();
        Played();
        Link->Display();
        EXPECT_TRUE(Played().empty()) << Count;
        EXPECT_EQ(Link->GetState(), PELLWINDOW_UNOPENED) << Count;
        // Either no component or an idle one is accepted here.
        EXPECT_FALSE(Link->m_PSC && Link->m_PSC->bIsActive) << Count;
        EXPECT_TRUE(DrawOnly(Link).empty()) << Count;
    }
}

TEST_F(PellBattleHudNumbersTest, MissingWidgetsAndSheetsDropTheirElementsWithoutCrashing)
{
    // No effect template: no effect, the number still shows.
    auto* Effect = SceneWidget<UPellUIVFX>(PELLHUDNUM_LINK_SCENE, 19);
    ASSERT_NE(Effect, nullptr);
    // Cleared in the scene before the window is created, because m_PSC is already settled when
    // Create returns.
    Effect->m_Template = nullptr;
    SetLinkCount(4);
    auto* Link = Create<UPellBattleLinkNum>();
    EXPECT_EQ(Link->m_PSC, nullptr);
    Link->Display();
    FramesUntil(Link, PELLWINDOW_OPEN);
    EXPECT_EQ(DrawOnly(Link).size(), 2u);

    // No work sheet: a count of 0.
    Sheets.SetRows(QuorPlanSheet::t_encount_info, 0, 0);
    // Read without a window: the lookup itself has to cope with a sheet of no rows.
    EXPECT_EQ(UPellBattleLinkNum::ReadLinkCount(), 0);

    // A pop-up whose scene lacks its widgets opens and closes, drawing nothing.
    auto* Popup = Create<UPellBattleApRecoverNum>();
    // Scene and child list are both emptied, so the number widget can be found through neither.
    Popup->UIScene = nullptr;
    Popup->ChildWidgets.clear();
    Popup->SetNumber(3);
    EXPECT_TRUE(DrawOnly(Popup).empty());
}
} // namespace
