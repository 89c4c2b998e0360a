// The adventure screen's panels: the list's first row, scroll and fade
// rules, its cursor clamp, empty list and row effects; the tab names and
// dimming; the detail panel's icons and clear effect; the mask's place.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvTestKit.h"

#include "Development/Src/QuorGame/Window/PellMessageManager.h"

#include <cmath>

namespace
{
// Six steps make 0.2 s and twelve make 0.4 s, which is how the effect test lands on either side of
// an effect of 0.3 s.
constexpr float Dt = 1.0f / 30.0f;

TEST(DaxGuildAdvListRules, FirstVisibleRowFollowsTheCursorOneRowAtATime)
{
    // n = 20, R = 8: the page stays until the cursor reaches row 8, then
    // follows it as cursor - 7 and ends at 12.
    int32 First = 0;
    // Each result is fed back as the next call's first row, as the panel does from frame to frame;
    // the rule depends on where the page already is.
    std::vector<int32> Seen;
    for (int32 Cursor = 0; Cursor < 20; ++Cursor)
        Seen.push_back(First = DaxGuildAdvList_FirstVisibleRow(Cursor, 20, 8, First));
    EXPECT_EQ(Seen, (std::vector<int32>{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    struct FCase
    {
        int32 Cursor, Count, Rows, First, Expected;
    };
    // The first row moves just enough to keep the cursor on the page and never goes past Count -
    // Rows. Row 19 needs 19 - 7 = 12; 10 rows allow at most 10 - 8 = 2, so a first row of 6 falls
    // back to 2; 5 rows fit on one page, so it stays 0.
    const FCase Cases[] = {
        {19, 20, 8, 0, 12}, // a jump to the last row shows the last page at once
        {4, 5, 8, 0, 0},    // fewer rows than a page
        {3, 20, 8, 10, 3},  // above the page
        {5, 10, 8, 6, 2},   // a page past the end comes back
        {0, 20, 8, 9, 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(DaxGuildAdvList_FirstVisibleRow(C.Cursor, C.Count, C.Rows, C.First), C.Expected)
            << C.Cursor << " of " << C.Count;
}

TEST(DaxGuildAdvListRules, ScrollStepsAreTheLargerOfTenAndTheDistanceTimesFifteen)
{
    struct FCase
    {
        // This Dt hides the file's constant inside the struct; the cases step by 1/60 s.
        float Offset, Target, Dt, Expected;
    };
    // The speed follows the distance but never drops below that of a distance of 10, so the end of
    // a scroll does not crawl. With 5 to go the step is still 2.5; with 100 to go it is 25, from
    // -100 to -75. With 0.5 to go the step of 2.5 would overshoot and is cut at the target.
    const FCase Cases[] = {
        {0.0f, -5.0f, 1.0f / 60.0f, -2.5f},    // 10 x 1/60 x 15
        {0.0f, -200.0f, 1.0f / 60.0f, -50.0f}, // 200 x 1/60 x 15
        {-100.0f, 0.0f, 1.0f / 60.0f, -75.0f},
        {0.0f, -0.5f, 1.0f / 60.0f, -0.5f}, // a step past the target stops on it
        {-3.0f, -3.0f, 1.0f / 60.0f, -3.0f},
    };
    for (const FCase& C : Cases)
        EXPECT_FLOAT_EQ(DaxGuildAdvList_StepScroll(C.Offset, C.Target, C.Dt), C.Expected) << C.Target;
}

// The tests open the whole screen, set the controller's fields directly and run frames, then look
// at what was drawn and at the texts the panels own. Some call a panel's Show, Tick and Draw
// themselves to see it in a state the controller would not leave it in.
class DaxMenuGuildAdvPanelsTest : public FGuildAdvTest
{
protected:
    // The tiles of the last frame whose rectangle is W x H.
    std::vector<FDrawnGlyph> TilesOfSize(const std::vector<FDrawnGlyph>& Tiles, float W, float H)
    {
        // Drawn tiles carry no name, so a test finds them by size: 580 x 44 for the cursor bar, 32
        // x 32 for tab images and detail icons. Where two kinds share a size the caller has to
        // part them by position.
        std::vector<FDrawnGlyph> Out;
        for (const FDrawnGlyph& T : Tiles)
            if (std::fabs(T.W - W) < 0.01f && std::fabs(T.H - H) < 0.01f)
                Out.push_back(T);
        return Out;
    }
    std::u16string TextOf(UPellGeneralWindow* Window, int32 Record)
    {
        const FPellTextEntry* Entry =
            PellMessageManager::Get().FindText(Window->OwnedTexts[size_t(Record)].Handle);
        return Entry ? std::u16string(*PellMessageManager::ToPlainText(Entry->Codes)) : u"<none>";
    }
};

TEST_F(DaxMenuGuildAdvPanelsTest, TheListKeepsTheCursorOnItAndTellsWhereItsRowIs)
{
    SetAdventures(std::vector<FAdvSpec>(5));
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuGuildAdvPanelAdvList* List = ListPanel(Ctrl);
    // With 5 rows the range is 0 to 4: -1 comes up to 0, 9 goes down to 4, and 2 is left as it is.
    // The panel writes the result back to the controller.
    for (const auto& [Set, Expected] : {std::pair{-1, 0}, std::pair{9, 4}, std::pair{2, 2}})
    {
        Ctrl->Cursor = Set;
        Frame();
        EXPECT_EQ(Ctrl->Cursor, Expected) << "cursor " << Set;
    }
    // Row 2 of the list widget (10, 16 in the panel at 60, 150; 48 a row).
    Frame();
    // With the panel at 60, 150 this is 70 across and 150 + 16 + 96 = 262 down, in screen
    // coordinates; the mask is placed from this point.
    EXPECT_FLOAT_EQ(Ctrl->CursorRowPosition.X, List->X + 10.0f);
    EXPECT_FLOAT_EQ(Ctrl->CursorRowPosition.Y, List->Y + 16.0f + 2 * 48.0f);
}

TEST_F(DaxMenuGuildAdvPanelsTest, AnEmptyListShowsItsTextAndNoRowsAndNoHand)
{
    SetAdventures({});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuGuildAdvPanelAdvList* List = ListPanel(Ctrl);
    // Left-overs of a longer list scrolled by two rows, 2 x 48 = 96; an empty list has to drop
    // both values.
    List->ScrollTarget = -96.0f;
    List->FirstVisibleRow = 2;
    Frame();
    // The first frame may still have drawn for the old state, so only the hands of the second one
    // count.
    Hands.clear();
    Frame();
    EXPECT_EQ(List->FirstVisibleRow, 0);
    EXPECT_EQ(List->ScrollTarget, 0.0f);
    EXPECT_TRUE(Hands.empty());
    // Record 0 is the text of the empty list and is owned even then; each row would add two more.
    EXPECT_EQ(List->OwnedTexts.size(), 1u) << "only the empty-list text";
    EXPECT_GT(List->OwnedTexts[0].Handle, 0);
    // No cursor bar (580 x 44) is drawn.
    EXPECT_TRUE(TilesOfSize(Glyphs(), 580.0f, 44.0f).empty());
}

TEST_F(DaxMenuGuildAdvPanelsTest, RowsFadeInTheBandsOfTheList)
{
    SetAdventures({{}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuGuildAdvPanelAdvList* List = ListPanel(Ctrl);
    // The root is 460 high: the band runs from 0 to 440, fading in over 15
    // and out from 425.
    EXPECT_FLOAT_EQ(List->FadeOutStart, 425.0f);
    // 440 is the root's height less 20, and the fade out begins 15 above it.
    EXPECT_FLOAT_EQ(List->FadeBottom, 440.0f);
    // GetFadeFactor takes screen positions, so the cases add the panel's own top.
    const float Top = List->Y;
    struct FCase
    {
        float Y, H, Alpha;
    };
    // The upper edge decides the fade in and the lower edge the fade out. A top at 7.5 is halfway
    // through the 15, giving 0.5; a row from 420 to 432.5 has 7.5 left before 440, again 0.5. A
    // row that reaches 450 is gone altogether, as is one that starts above the band.
    const FCase Cases[] = {
        {Top + 7.5f, 10.0f, 0.5f},   {Top + 100.0f, 40.0f, 1.0f}, {Top - 1.0f, 10.0f, 0.0f},
        {Top + 420.0f, 12.5f, 0.5f}, {Top + 430.0f, 20.0f, 0.0f},
    };
    for (const FCase& C : Cases)
        EXPECT_FLOAT_EQ(List->GetFadeFactor(C.Y, C.H), C.Alpha) << C.Y - Top;
}

TEST_F(DaxMenuGuildAdvPanelsTest, OnlyTenFullyVisibleAchievedRowsShowTheirEffect)
{
    // Every row is achieved and there are more rows than effects, so first the band and then the
    // number of effects sets the limit.
    SetAdventures(std::vector<FAdvSpec>(12, FAdvSpec{DAXGUILD_ADV_STATE_ACHIEVED}));
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuGuildAdvPanelAdvList* List = ListPanel(Ctrl);
    auto Shown = [&]
    {
        int32 N = 0;
        // Element 0 belongs to the decide effect; the row effects start at 1.
        for (size_t K = 1; K < List->Effects.size(); ++K)
            N += List->Effects[K] && List->Effects[K]->IsDisp() ? 1 : 0;
        return N;
    };
    Frame();
    // Rows start 16 down and are 48 high: row 7 ends at 400, inside the full band, while row 8
    // would end at 448, past the start of the fade at 425.
    EXPECT_EQ(Shown(), 8) << "the eight rows of the page";
    // A band tall enough for every row: still ten effects, no more.
    List->FadeOutStart = 2000.0f;
    // Both edges are moved, so that all 12 rows are fully visible and only the stock of effects
    // still limits the count.
    List->FadeBottom = 2100.0f;
    Frame();
    EXPECT_EQ(Shown(), DAXGUILDADV_ROW_EFFECTS);
    // Effects go off with the frame they are not drawn in.
    Ctrl->Tab = 2;
    Frame();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(DaxMenuGuildAdvPanelsTest, SwitchingTabsRetitlesTheRowsAndReusesTheirTexts)
{
    SetAdventures(
        {{DAXGUILD_ADV_STATE_ACHIEVED}, {DAXGUILD_ADV_STATE_ENTERED}, {DAXGUILD_ADV_STATE_CLEARED}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuGuildAdvPanelAdvList* List = ListPanel(Ctrl);
    // One text for the empty list and two for each of the three rows: record 1 is the first row's
    // caption and record 2 its title.
    ASSERT_EQ(List->OwnedTexts.size(), 7u) << "the empty text and two per row";
    const int32 Caption = List->OwnedTexts[1].Handle;
    const int32 Title = List->OwnedTexts[2].Handle;
    EXPECT_EQ(TextOf(List, 2), u"adv 0");
    // One value for each row of the shown tab, 1 where the adventure can be reported.
    EXPECT_EQ(List->RowReportable, (TArray<float>{1.0f, 0.0f, 0.0f}));
    Ctrl->Tab = DAXGUILD_ADV_CLEARED;
    Frame();
    // The handles stay and only the content changes, so switching tabs does not use up new texts
    // each time.
    EXPECT_EQ(List->OwnedTexts[1].Handle, Caption);
    EXPECT_EQ(List->OwnedTexts[2].Handle, Title);
    EXPECT_EQ(TextOf(List, 2), u"adv 2");
    // Shrinks with the list: the cleared tab has one row, and that row has nothing left to report.
    EXPECT_EQ(List->RowReportable, (TArray<float>{0.0f}));
    EXPECT_EQ(List->TabSeen, DAXGUILD_ADV_CLEARED);
}

TEST_F(DaxMenuGuildAdvPanelsTest, ACursorBarOnARowWithNothingToReportIsGrey)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ENTERED}, {DAXGUILD_ADV_STATE_ACHIEVED}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    for (const auto& [Row, Grey] : {std::pair{0, true}, std::pair{1, false}})
    {
        Ctrl->Cursor = Row;
        Frame();
        // The second frame starts with the cursor already moved, so the bar read from it belongs
        // to the new row.
        Frame();
        const std::vector<FDrawnGlyph> Bars = TilesOfSize(Glyphs(), 580.0f, 44.0f);
        // Exactly one bar, so the old row must have lost its own.
        ASSERT_EQ(Bars.size(), 1u) << Row;
        const FLinearColor C = Bars[0].Color;
        if (Grey)
        {
            // Equal channels make the grey, and the alpha stays full, so the bar is dimmed and not
            // made transparent.
            EXPECT_FLOAT_EQ(C.R, 0.5f);
            EXPECT_FLOAT_EQ(C.G, 0.5f);
            EXPECT_FLOAT_EQ(C.B, 0.5f);
            EXPECT_FLOAT_EQ(C.A, 1.0f);
        }
        else
            EXPECT_NE(C.R, C.G) << "the widget's own gold";
    }
}

TEST_F(DaxMenuGuildAdvPanelsTest, TheTabShowsTheNameOfItsListFromTheFirstFrame)
{
    // The words have to be in the sheet before the screen opens, because the first name is checked
    // without running a frame.
    SheetRows(QuorPlanSheet::word_menu_command,
              {{TEXT("ga_category_all"), FCodes().Text(u"All").End()},
               {TEXT("ga_category_entry"), FCodes().Text(u"Entered").End()},
               {TEXT("ga_category_clear"), FCodes().Text(u"Cleared").End()}});
    SetAdventures({{}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    auto* Tab = Panel<UDaxMenuGuildAdvPanelAdvTab>(Ctrl, DAXGUILDADV_PANEL_TAB);
    ASSERT_NE(Tab, nullptr);
    EXPECT_EQ(TextOf(Tab, 0), u"All");
    // The order 2, 0, 1 makes every pass a real change of tab, starting from the opening's 0.
    for (const auto& [To, Name] : {std::pair{2, u"Cleared"}, std::pair{0, u"All"}, std::pair{1, u"Entered"}})
    {
        Ctrl->Tab = To;
        Frame();
        EXPECT_EQ(TextOf(Tab, 0), std::u16string(Name));
        // The tab images (32 x 32): the shown one at its colour, the others at a quarter.
        std::vector<FDrawnGlyph> Tabs = TilesOfSize(Glyphs(), 32.0f, 32.0f);
        // Tiles come in drawing order; sorted by X, the index of a tab image matches its tab
        // number.
        std::sort(Tabs.begin(), Tabs.end(),
                  [](const FDrawnGlyph& A, const FDrawnGlyph& B) { return A.X < B.X; });
        // At least three and not exactly three, because the detail's icons have the same size and
        // may be drawn as well.
        ASSERT_GE(Tabs.size(), 3u);
        for (int32 I = 0; I < 3; ++I)
            EXPECT_FLOAT_EQ(Tabs[size_t(I)].Color.R, I == To ? 1.0f : DAXGUILDADV_TAB_DIM)
                << "tab " << I << " showing " << To;
    }
}

TEST_F(DaxMenuGuildAdvPanelsTest, TheTitleShowsTheAdventureWord)
{
    SheetRows(QuorPlanSheet::word_menu_command,
              {{TEXT("guild_adventure"), FCodes().Text(u"Adventures").End()}});
    SetAdventures({{}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    auto* Title = Panel<UDaxMenuGuildAdvPanelTitle>(Ctrl, DAXGUILDADV_PANEL_TITLE);
    ASSERT_NE(Title, nullptr);
    // The title sits in a layer of its own, which decides what it is drawn over.
    EXPECT_EQ(Title->GetLayer(), DAXGUILDADV_TITLE_LAYER);
    EXPECT_EQ(TextOf(Title, 0), u"Adventures");
}

TEST_F(DaxMenuGuildAdvPanelsTest, TabHintsRunOnlyWhileTheListTakesInput)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ACHIEVED}});
    SetReportEffects(TimedTemplate(5.0f), nullptr);
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    auto* Tab = Panel<UDaxMenuGuildAdvPanelAdvTab>(Ctrl, DAXGUILDADV_PANEL_TAB);
    Frame();
    ASSERT_EQ(Tab->Effects.size(), 2u);
    // Two hints, both on while the list takes keys.
    for (UParticleSystemComponent* Effect : Tab->Effects)
        EXPECT_TRUE(Effect && Effect->IsDisp());
    // Current and requested state are set together, so no change of state is left pending that
    // could undo this.
    Ctrl->CurrentState = DAXGUILDADV_STATE_REWARD;
    Ctrl->RequestedState = DAXGUILDADV_STATE_REWARD;
    // Shown and drawn directly instead of through a frame, so the controller does not run and
    // react to a reward state without a reward window. The panel is up here, so the hints are off
    // because of the state and not because the panel is hidden.
    Tab->Show();
    Tab->Draw(Canvas.get());
    for (UParticleSystemComponent* Effect : Tab->Effects)
        EXPECT_FALSE(Effect->IsDisp());
}

TEST_F(DaxMenuGuildAdvPanelsTest, TheDetailShowsAsManyIconsAsTheSecondValueUpToItsList)
{
    // Seven is more than the detail's list of 5 can hold, 0 draws nothing, and 3 shows the plain
    // case.
    SetAdventures({{DAXGUILD_ADV_STATE_ENTERED, false, 7},
                   {DAXGUILD_ADV_STATE_ENTERED, false, 0},
                   {DAXGUILD_ADV_STATE_ACHIEVED, false, 3}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuGuildAdvPanelHelp* Help = HelpPanel(Ctrl);
    // Icons are 32 x 32 in the detail's list of 5 items, which starts 20 in.
    const float IconRowY = Help->Y + 400.0f + 4.0f;
    for (const auto& [Row, Icons] : {std::pair{0, 5}, std::pair{1, 0}, std::pair{2, 3}})
    {
        Ctrl->Cursor = Row;
        Frame();
        Frame();
        int32 N = 0;
        // The tab images are also 32 x 32, so the icon row's height tells the two apart; half a
        // unit of difference is allowed.
        for (const FDrawnGlyph& T : TilesOfSize(Glyphs(), 32.0f, 32.0f))
            N += std::fabs(T.Y - IconRowY) < 0.5f ? 1 : 0;
        EXPECT_EQ(N, Icons) << "row " << Row;
        EXPECT_EQ(TextOf(Help, 1), std::u16string(*FString::Printf(TEXT("text %d"), Row)));
        // Only row 2 is achieved, so moving the cursor has to switch the hint both off and on.
        EXPECT_EQ(Help->Effects[1]->IsDisp(), Row == 2) << "the achieved hint";
    }
}

TEST_F(DaxMenuGuildAdvPanelsTest, TheClearEffectIsDoneOnceAllItsEmittersHaveCompleted)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ACHIEVED}});
    SetReportEffects(TimedTemplate(0.3f), TimedTemplate(0.3f));
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuGuildAdvPanelHelp* Help = HelpPanel(Ctrl);
    UDaxMenuGuildAdvPanelAdvList* List = ListPanel(Ctrl);
    // An effect that was never started counts as done; otherwise a screen without effects would
    // wait for the full time limit.
    EXPECT_TRUE(Help->IsClearEffectDone()) << "no effect yet";
    EXPECT_TRUE(List->IsDecideEffectDone());
    Help->StartClearEffect();
    List->StartDecideEffect();
    ASSERT_NE(Help->Effects[0], nullptr);
    // 6 x 1/30 = 0.2 s, still short of the 0.3 s that the emitters run.
    for (int32 I = 0; I < 6; ++I)
    {
        Help->Effects[0]->Tick(Dt);
        List->Effects[0]->Tick(Dt);
    }
    EXPECT_FALSE(Help->IsClearEffectDone());
    EXPECT_FALSE(List->IsDecideEffectDone());
    // Six more steps make 0.4 s in all, past the end of both effects.
    for (int32 I = 0; I < 6; ++I)
    {
        Help->Effects[0]->Tick(Dt);
        List->Effects[0]->Tick(Dt);
    }
    EXPECT_TRUE(Help->IsClearEffectDone());
    EXPECT_TRUE(List->IsDecideEffectDone());
}

TEST_F(DaxMenuGuildAdvPanelsTest, TheMaskCentresOnTheCursorRowAndGoesAboveTheScreenWithoutOne)
{
    SetAdventures({});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    auto* Mask = Panel<UDaxMenuGuildAdvPanelSubMenuMask>(Ctrl, DAXGUILDADV_PANEL_MASK);
    ASSERT_NE(Mask, nullptr);
    Ctrl->Cursor = -1;
    Frame();
    // Without a row the position is parked above the screen, and whatever follows it goes there
    // too instead of staying at the last row.
    EXPECT_EQ(Ctrl->CursorRowPosition.X, 0.0f);
    EXPECT_EQ(Ctrl->CursorRowPosition.Y, -100.0f);
    // The list state keeps the mask hidden, so the test shows, ticks and draws it itself; the
    // ticks give its opening time to pass.
    Mask->Show();
    for (int32 I = 0; I < 10; ++I)
        Mask->Tick(Dt);
    Mask->Draw(Canvas.get());
    // The mask image is 590 x 48.
    EXPECT_FLOAT_EQ(Mask->LastDrawnAt.X, -295.0f);
    // The position is the image's centre, so half its size comes off: 0 - 295 across and -100 - 24
    // = -124 down. The image ends at -76, wholly out of view.
    EXPECT_FLOAT_EQ(Mask->LastDrawnAt.Y, -124.0f);
}

TEST_F(DaxMenuGuildAdvPanelsTest, TheBannerKeepsTheNumberAndShowsAnEmptyTitleAsEmpty)
{
    SetAdventures({{}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    auto* Banner = Panel<UDaxMenuGuildAdvPanelClearTitle>(Ctrl, DAXGUILDADV_PANEL_CLEAR_TITLE);
    ASSERT_NE(Banner, nullptr);
    // A title is set first, so that the empty one below has something to replace.
    Banner->SetTitle(7, FCodes().Text(u"Title").End());
    EXPECT_EQ(TextOf(Banner, 1), u"Title");
    Banner->SetTitle(12, FPellCodes());
    EXPECT_EQ(Banner->Number, 12);
    EXPECT_EQ(TextOf(Banner, 1), u"");
}
} // namespace
