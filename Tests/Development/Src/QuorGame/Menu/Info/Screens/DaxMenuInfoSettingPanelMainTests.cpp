// The settings main panel's class: its first initialisation over the
// content's scene, the page scroll, the row form of the draw step, closing
// and what ten openings leave behind.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMainTestKit.h"

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

// The kit header declares the probe's class but holds no definition of it, and the fixture's SetUp
// asks for its StaticClass, so a source file linked into the tests has to define it; a second
// definition elsewhere would clash at link time.
IMPLEMENT_CLASS(UDaxSettingPageProbe)

namespace
{
// Adds nothing to the kit's fixture; it gives the tests below a suite name of their own while each
// still gets a fresh fixture with its SetUp and TearDown.
class DaxMenuInfoSettingPanelMainTest : public FSettingPanelMainTest
{
};

TEST_F(DaxMenuInfoSettingPanelMainTest, InitMakesTheTextsEffectsAndBandOfTheScreensSceneOnce)
{
    UDaxMenuInfoSettingCtrl* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    // Counted after the screen has opened, because the screen's own main panel already holds a
    // full set of texts and effects. The differences below are then those of the second panel
    // alone.
    const int32 TextsBefore = LiveTexts();
    const size_t ComponentsBefore = EffectComponents();
    // A panel made as the controller makes it, looked at before it draws.
    auto* Panel = Create<UDaxMenuInfoSettingPanelMain>();
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Panel->UIScene, Screen->GetScene());
    EXPECT_EQ(LiveTexts(), TextsBefore + DAXSETTINGMAIN_TEXTS);
    EXPECT_EQ(EffectComponents(), ComponentsBefore + DAXSETTINGMAIN_EFFECTS);
    EXPECT_EQ(Panel->GetLayer(), 8);
    EXPECT_FALSE(Panel->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
    ASSERT_EQ(Panel->OwnedTexts.size(), size_t(DAXSETTINGMAIN_TEXTS));
    // Text number, widget, whether a text box.
    const struct
    {
        int32 N, Widget;
        // A sample of the texts, since the widget number can't be worked out from the text number:
        // 96 sits on 10096 and 357 on 10357, but 583 sits on 5005 and 624 on 627.
        bool bBox;
    } Rows[] = {{0, 10, false},     {1, 14, false},     {2, 27, true},       {3, 544, false},
                {6, 17, true},      {15, 684, true},    {96, 10096, true},   {97, 10097, true},
                {98, 10098, false}, {357, 10357, true}, {386, 10386, true},  {387, 10387, false},
                {583, 5005, true},  {591, 10591, true}, {592, 10592, false}, {624, 627, false}};
    for (const auto& R : Rows)
    {
        const UPellGeneralWindow::FOwnedText& Entry = Panel->OwnedTexts[size_t(R.N)];
        EXPECT_GT(Entry.Handle, 0) << R.N;
        EXPECT_EQ(Entry.Value1 & 1, 1) << R.N;
        EXPECT_EQ(Entry.Value2, R.Widget) << R.N;
        UUIObject* Widget = Panel->FindChildWidget(R.Widget);
        EXPECT_EQ(Cast<UPellUITextBox>(Widget) != nullptr, R.bBox) << R.N;
        // The kind of widget decides the starting text. Of the rows without a box only text 1 has
        // its label in the command sheet that SetWords fills, so the others come out blank.
        if (R.bBox)
            EXPECT_EQ(TextOf(Panel, R.N), Unknown()) << "a value text starts as \"unknown\": " << R.N;
        else
            EXPECT_EQ(TextOf(Panel, R.N),
                      R.N == 1 ? Word(TEXT("ks_setting_page")) : PellMenuScreen_BlankText())
                << "a text starts as its label, blank without a row: " << R.N;
    }
    // Counts over every owned text, so a widget that turned into a box, or stopped being one,
    // shows up even when it isn't among the rows sampled above.
    int32 Boxes = 0;
    for (const auto& Entry : Panel->OwnedTexts)
        Boxes += Cast<UPellUITextBox>(Panel->FindChildWidget(Entry.Value2)) ? 1 : 0;
    EXPECT_EQ(Boxes, 173);

    ASSERT_EQ(Panel->Effects.size(), size_t(DAXSETTINGMAIN_EFFECTS));
    AActor* Actor = PellUI_GetEffectActor();
    // The position in this list is the effect's slot, the number that SetEffectOn and PlaceEffect
    // take, so the order matters as much as the widgets do.
    const int32 Widgets[] = {5621, 5622, 690, 689, 886, 887, 857, 856, 865, 866};
    for (int32 Slot = 0; Slot < DAXSETTINGMAIN_EFFECTS; ++Slot)
    {
        const auto& Entry = Panel->Effects[size_t(Slot)];
        ASSERT_NE(Entry.Component, nullptr) << Slot;
        EXPECT_EQ(Entry.WidgetId, Widgets[Slot]);
        EXPECT_EQ(Entry.Flags & DAXSETTINGMAIN_EFFECT_PLACED, DAXSETTINGMAIN_EFFECT_PLACED);
        EXPECT_EQ(Entry.Component->GetOwner(), Actor);
        EXPECT_FALSE(Entry.Component->bIsActive);
    }
    // Panels 624 (140 high 24) and 625 (588 high 24), the second moved down 8.
    EXPECT_FLOAT_EQ(Panel->m_FadeBand[0], 140.0f);
    // The band runs top limit, fade-in end, fade-out start, bottom limit. Panel 624 gives 140 and
    // 140 + 24 = 164; panel 625, moved down, gives 588 + 8 = 596 and 596 + 24 = 620.
    EXPECT_FLOAT_EQ(Panel->m_FadeBand[1], 164.0f);
    EXPECT_FLOAT_EQ(Panel->m_FadeBand[2], 596.0f);
    EXPECT_FLOAT_EQ(Panel->m_FadeBand[3], 620.0f);

    const int32 Texts = LiveTexts();
    const size_t Components = EffectComponents();
    // Both calls are repeated with the scene the panel already has. If either made its objects
    // again, the counts would rise by a full set of texts or effects.
    Panel->Init();
    Panel->AttachScene(Screen->GetScene());
    EXPECT_EQ(LiveTexts(), Texts) << "a second Init makes nothing";
    EXPECT_EQ(EffectComponents(), Components);
    EXPECT_EQ(Panel->OwnedTexts.size(), size_t(DAXSETTINGMAIN_TEXTS));
}

TEST_F(DaxMenuInfoSettingPanelMainTest, APanelWithoutAScenesWidgetsSkipsThemAndKeepsItsBandAtZero)
{
    // Made while no settings screen is open: no scene, no texts, no effects.
    auto* Panel = Create<UDaxMenuInfoSettingPanelMain>();
    ASSERT_NE(Panel, nullptr);
    EXPECT_TRUE(Panel->OwnedTexts.empty());
    EXPECT_TRUE(Panel->Effects.empty());
    for (float Value : Panel->m_FadeBand)
        EXPECT_EQ(Value, 0.0f);
    EXPECT_FALSE(Panel->HasText(0));
    // -1 is the handle for "no text"; a number below or beyond the list gives it rather than
    // reading outside the list.
    EXPECT_EQ(Panel->GetTextHandle(-1), -1);
    EXPECT_EQ(Panel->GetTextHandle(700), -1);
    // With no effects made, switching a slot on has to pass without touching a component, and
    // placing one reports false.
    Panel->SetEffectOn(3, true);
    EXPECT_FALSE(Panel->PlaceEffect(3, 0.0f, 0.0f));
    // Drawing without a controller draws the frame and calls no cursor.
    Panel->BindAnimations();
    UntilOpen(Panel);
    DrawOnly(Panel);
    EXPECT_TRUE(CursorPlaces.empty());
}

TEST_F(DaxMenuInfoSettingPanelMainTest, TheScrollMovesTwiceTheDistanceASecondAndAtLeast800)
{
    UDaxMenuInfoSettingCtrl* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    UDaxMenuInfoSettingPanelMain* Panel = Screen->GetMainPanel();
    // Start, target, frame time, after one tick (menu speed factor 1: the
    // table gives none, which counts as 1).
    const struct
    {
        // The step is the larger of twice the distance and 800, times the frame time, and it stops
        // at the target. From 0 to 1000 it is 2000 * 0.1 = 200. From 0 to 100 twice the distance
        // is only 200, so the minimum gives 800 * 0.1 = 80. From 0 to 50 those 80 would overshoot,
        // so the scroll ends on 50; 300 to 280 ends on its target the same way going back.
        float From, To, Dt, After;
    } Cases[] = {
        {0.0f, 1000.0f, 0.1f, 200.0f},   {0.0f, 50.0f, 0.1f, 50.0f},     {0.0f, 100.0f, 0.1f, 80.0f},
        {0.0f, -1000.0f, 0.1f, -200.0f}, {300.0f, 280.0f, 0.1f, 280.0f}, {10.0f, 10.0f, 0.1f, 10.0f},
    };
    // Each case runs on each page in turn, with the other pages resting at 0, so a tick that moved
    // the wrong list or all of them at once would fail.
    for (const auto& C : Cases)
        for (int32 Page = 0; Page < DAXSETTINGMAIN_PAGES; ++Page)
        {
            // Position and target are both cleared, since the page tested before may still be on
            // its way and would move again in this tick.
            for (int32 I = 0; I < DAXSETTINGMAIN_PAGES; ++I)
                Panel->m_PageScroll[I] = Panel->m_PageScrollTarget[I] = 0.0f;
            Panel->m_PageScroll[Page] = C.From;
            Panel->m_PageScrollTarget[Page] = C.To;
            Panel->Tick(C.Dt);
            for (int32 I = 0; I < DAXSETTINGMAIN_PAGES; ++I)
                EXPECT_FLOAT_EQ(Panel->m_PageScroll[I], I == Page ? C.After : 0.0f)
                    << C.From << " to " << C.To << " on page " << Page;
        }
}

TEST_F(DaxMenuInfoSettingPanelMainTest, TheMenuSpeedFactorScalesTheScroll)
{
    auto* Table = ConstructObject<UPellMenuData>(
        UPellMenuData::StaticClass(), CreatePackage(TEXT("DEFINE_MENU") + Pell_CurrentLanguageSuffix()),
        FName(TEXT("define_menu")));
    Table->SetCell(9, 1, TEXT("2.0"));
    // The table has to be filled before the menu restarts; the check after it shows that the new
    // factor has arrived, so a wrong scroll below can't be blamed on the table.
    RestartMenu();
    ASSERT_FLOAT_EQ(Menu->Resources.GetConstants().GetDefineMenuFloat(9), 2.0f);
    UDaxMenuInfoSettingCtrl* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    UDaxMenuInfoSettingPanelMain* Panel = Screen->GetMainPanel();
    Panel->m_PageScrollTarget[1] = 1000.0f;
    Panel->Tick(0.1f);
    // Twice the distance of 1000, times factor 2, times 0.1 seconds gives 400, against 200 with
    // factor 1.
    EXPECT_FLOAT_EQ(Panel->m_PageScroll[1], 400.0f);
}

TEST_F(DaxMenuInfoSettingPanelMainTest, TheFadeBandScalesTheAlphaByTheWidgetsPlaceInTheList)
{
    // Top limit 100, fade-in end 120, fade-out start 200, bottom limit 220.
    const float Band[4] = {100.0f, 120.0f, 200.0f, 220.0f};
    const struct
    {
        // The top edge counts for the fade-in and the bottom edge for the fade-out. Y 110 gives
        // (110 - 100) / 20 = 0.5. Y 195 with height 10 ends at 205, which gives (220 - 205) / 20 =
        // 0.75. At Y 210 the bottom edge is on the limit of 220 and the factor is already 0.
        float Y, H, Factor;
    } Cases[] = {
        {110.0f, 10.0f, 0.5f}, {99.0f, 10.0f, 0.0f},   {100.0f, 10.0f, 0.0f}, {120.0f, 10.0f, 1.0f},
        {150.0f, 10.0f, 1.0f}, {195.0f, 10.0f, 0.75f}, {211.0f, 10.0f, 0.0f}, {210.0f, 10.0f, 0.0f},
    };
    for (const auto& C : Cases)
        EXPECT_FLOAT_EQ(PellMenuScreen_FadeFactor(Band, C.Y, C.H), C.Factor) << C.Y;
    // No band means no fading at all, even for a place far above the screen.
    EXPECT_FLOAT_EQ(PellMenuScreen_FadeFactor(nullptr, -500.0f, 10.0f), 1.0f);
}

TEST_F(DaxMenuInfoSettingPanelMainTest, ARowImageKeepsItsSlotNumberWhetherDrawnOrNot)
{
    UDaxMenuInfoSettingCtrl* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    UDaxMenuInfoSettingPanelMain* Panel = Screen->GetMainPanel();
    Canvas = std::make_unique<FCanvas>(&Target);
    // Widget 651: 1120 x 2 at (80, 618); the band is 140, 164, 596, 620.
    const struct
    {
        // The offset moves the image from 618. At -600 it lies at 18, above the band; at 0 its
        // bottom edge is 620, exactly the lower limit, so it isn't drawn either. At -466 it lies
        // at 152 and gets (152 - 140) / 24 = 0.5.
        float OffsetY;
        bool bDrawn;
        float Alpha;
    } Cases[] = {{-600.0f, false, 0.0f}, {0.0f, false, 0.0f}, {-300.0f, true, 1.0f}, {-466.0f, true, 0.5f}};
    for (const auto& C : Cases)
    {
        int32 Slot = 2000;
        Glyphs();
        EXPECT_EQ(
            Panel->DrawRowImage(Canvas.get(), 651, &Slot, FVector2D(0.0f, C.OffsetY), FVector2D(0.0f, 0.0f)),
            C.bDrawn)
            << C.OffsetY;
        // The number goes up by one even when the image is skipped, so the images after it keep
        // their slots while rows scroll in and out of the band.
        EXPECT_EQ(Slot, 2001) << C.OffsetY;
        const std::vector<FDrawnGlyph> Tiles = TilesAt(Glyphs(), 80.0f, 618.0f + C.OffsetY, 1120.0f, 2.0f);
        // An image faded to nothing must add no tile, not a tile with alpha 0.
        ASSERT_EQ(Tiles.size(), C.bDrawn ? 1u : 0u) << C.OffsetY;
        if (C.bDrawn)
        {
            EXPECT_NEAR(Tiles[0].Color.A, C.Alpha, 0.01f) << C.OffsetY;
        }
    }
    int32 Slot = 5;
    EXPECT_FALSE(
        Panel->DrawRowImage(Canvas.get(), 99999, &Slot, FVector2D(0.0f, 0.0f), FVector2D(0.0f, 0.0f)));
    EXPECT_EQ(Slot, 6) << "a missing image keeps the numbering too";
    // A text number outside the list, on either side, draws nothing and returns false.
    EXPECT_FALSE(Panel->DrawRowText(Canvas.get(), 700, FVector2D(0.0f, 0.0f), FVector2D(0.0f, 0.0f)));
    EXPECT_FALSE(Panel->DrawRowText(Canvas.get(), -1, FVector2D(0.0f, 0.0f), FVector2D(0.0f, 0.0f)));
}

TEST_F(DaxMenuInfoSettingPanelMainTest, ATextureRectangleKeepsASizeOfAHundredthTowardTheInside)
{
    auto* Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), GetTransientPackage());
    TArray<uint8> Pixels(200 * 100 * 4, 255);
    // Width and height differ, so dividing by the wrong one would change the results.
    Texture->Init(200, 100, Pixels, false);
    auto* Component =
        ConstructObject<UUIComp_DrawImage>(UUIComp_DrawImage::StaticClass(), GetTransientPackage());
    Component->SetImage(Texture);
    Component->StyleFlags = UIIMAGESTYLE_OverrideCoordinates;
    // Texel rectangle, then U, UL, V, VL.
    const struct
    {
        // The input goes U, V, UL, VL while the results go U, UL, V, VL. In the first case U is
        // 199 / 200 = 0.995 and the width 0 becomes 0.01; 0.995 + 0.01 would pass 1, so the size
        // turns negative and reaches inward. In the second, U 0.5 has room and keeps +0.01. The
        // full texture ends exactly on 1 and stays as it is.
        float U, V, UL, VL;
        float OutU, OutUL, OutV, OutVL;
    } Cases[] = {
        {199.0f, 0.0f, 0.0f, 50.0f, 0.995f, -0.01f, 0.0f, 0.5f},
        {100.0f, 99.5f, 0.0f, 0.0f, 0.5f, 0.01f, 0.995f, -0.01f},
        {0.0f, 0.0f, 200.0f, 100.0f, 0.0f, 1.0f, 0.0f, 1.0f},
    };
    for (const auto& C : Cases)
    {
        Component->Coordinates.U = C.U;
        Component->Coordinates.V = C.V;
        Component->Coordinates.UL = C.UL;
        Component->Coordinates.VL = C.VL;
        float U, V, UL, VL;
        PellMenuScreen_ImageCoordinates(*Component, U, V, UL, VL);
        EXPECT_FLOAT_EQ(U, C.OutU);
        EXPECT_FLOAT_EQ(UL, C.OutUL);
        EXPECT_FLOAT_EQ(V, C.OutV);
        EXPECT_FLOAT_EQ(VL, C.OutVL);
    }
}

TEST_F(DaxMenuInfoSettingPanelMainTest, ClosingLetsTheSceneGoOnlyOnceTheCloseAnimationHasEnded)
{
    UDaxMenuInfoSettingCtrl* Screen = OpenScreen();
    ASSERT_NE(Screen, nullptr);
    UDaxMenuInfoSettingPanelMain* Panel = Screen->GetMainPanel();
    // Gives the list somewhere to go; with the target at 0 the last check would hold even if a
    // closed panel still scrolled.
    Panel->m_PageScrollTarget[0] = 500.0f;
    Panel->Close();
    EXPECT_EQ(Panel->GetState(), PELLWINDOW_CLOSING);
    int32 Ticks = 0;
    // The limit of 100 ticks turns a close that never ends into a failed check instead of a hang.
    // The scene is looked at before each tick, because the tick that ends the animation also lets
    // it go.
    for (; Ticks < 100 && Panel->GetState() == PELLWINDOW_CLOSING; ++Ticks)
    {
        EXPECT_NE(Panel->UIScene, nullptr) << "held while the close plays";
        Panel->Tick(1.0f / 30.0f);
    }
    EXPECT_GT(Ticks, 1);
    ASSERT_EQ(Panel->GetState(), PELLWINDOW_CLOSED);
    EXPECT_EQ(Panel->UIScene, nullptr);
    const float Scroll = Panel->m_PageScroll[0];
    Panel->Tick(1.0f / 30.0f);
    EXPECT_EQ(Panel->m_PageScroll[0], Scroll) << "a closed panel's lists stay";
}

TEST_F(DaxMenuInfoSettingPanelMainTest, TenOpeningsLeaveTheEffectActorAndTheTextsAsTheyWere)
{
    // Both baselines are taken before the first opening. EffectComponents gives 0 while there is
    // no effect actor, so the comparison works then too.
    const size_t Components = EffectComponents();
    const int32 Texts = LiveTexts();
    for (int32 Opening = 0; Opening < 10; ++Opening)
    {
        UDaxMenuInfoSettingCtrl* Screen = OpenScreen();
        ASSERT_NE(Screen, nullptr);
        // The handle is kept instead of the panel's pointer, because it can still be looked up
        // after the window has gone.
        const int32 MainHandle = Screen->PanelHandles[DAXSETTING_PANEL_MAIN];
        EXPECT_EQ(EffectComponents(), Components + DAXSETTINGMAIN_EFFECTS);
        // Only a lower bound, since the screen's opening may bring texts besides the main panel's;
        // the effects above are compared exactly.
        EXPECT_GE(LiveTexts(), Texts + DAXSETTINGMAIN_TEXTS);
        DaxMenuInfo_SetSettingOpen(0);
        // Closing takes several frames, so the loop runs until the window list no longer knows the
        // panel, at most 200 frames.
        for (int32 I = 0; I < 200 && Windows->FindWindow(MainHandle); ++I)
            Frame();
        ASSERT_EQ(Windows->FindWindow(MainHandle), nullptr);
        // Compared with the first baseline in every round, so whatever one opening leaves behind
        // is reported with the number of that opening.
        EXPECT_EQ(EffectComponents(), Components) << "opening " << Opening;
        EXPECT_EQ(LiveTexts(), Texts) << "opening " << Opening;
    }
}
} // namespace
