// The guild adventure screen's controller, opened through the guild manager
// and driven by keys: panels by state, the cursor, page and tab keys, the
// new bit, the report of an achieved adventure and its reward, leaving.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvTestKit.h"

// The kit header is shared with the panels tests, so the class registration sits in this source
// file and not in the header, where each includer would define it again.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
// One step is about 0.033 s, so the 2 * Dt in the report cases means two frames and their
// tolerance of 3 * Dt is 0.1 s.
constexpr float Dt = 1.0f / 30.0f;

// The kit opens the screen and feeds it keys; this fixture adds a view of which panels are up.
// Panels animate in and out, so a test calls Settle before it compares ShownSlots with a full set
// such as ListShown.
class DaxMenuGuildAdvCtrlTest : public FGuildAdvTest
{
protected:
    // Whether the panel of each slot 1 to 6 is showing (active), as a bit set.
    uint32 ShownSlots(UDaxMenuGuildAdvCtrl* Ctrl)
    {
        // The bit number is the slot number, so the result compares directly with masks built as
        // 1u << DAXGUILDADV_PANEL_...; slots 1 and 3 alone would give 2 | 8 = 10. Bit 0 stays
        // clear. A handle that finds no window counts as not shown.
        uint32 Bits = 0;
        for (int32 Slot = 1; Slot <= 6; ++Slot)
            if (UPellWindow* W = Windows->FindWindow(Ctrl->PanelHandles[size_t(Slot)]); W && W->IsActive())
                Bits |= 1u << Slot;
        return Bits;
    }
    // Frames until the hide and show animations are over.
    void Settle()
    {
        // A fixed number of frames, not a wait on a condition: an animation made longer than this
        // would leave ShownSlots reading a half-changed screen.
        for (int32 I = 0; I < 20; ++I)
            Frame();
    }
};

// Compared for equality, so it also demands that the banner and the mask are hidden.
constexpr uint32 ListShown = (1u << DAXGUILDADV_PANEL_LIST) | (1u << DAXGUILDADV_PANEL_TAB) |
                             (1u << DAXGUILDADV_PANEL_TITLE) | (1u << DAXGUILDADV_PANEL_HELP);
// The detail panel is the one panel common to both sets; list, tab and title have to go when the
// reward opens.
constexpr uint32 RewardShown = (1u << DAXGUILDADV_PANEL_CLEAR_TITLE) | (1u << DAXGUILDADV_PANEL_HELP);
// Tested with & rather than equality, because the mask comes up beside other panels while a report
// is waiting.
constexpr uint32 MaskShown = 1u << DAXGUILDADV_PANEL_MASK;

TEST_F(DaxMenuGuildAdvCtrlTest, OpeningShowsTheListPanelsAndTheListGuidance)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ENTERED}});
    // Read before Open, which raises the count by one; the cancel test checks that leaving takes
    // that one back.
    const int32 BackBefore = Info()->m_MenuBackCount;
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->GetUIScene(), Menu->GetUIScene(DAXGUILDADV_SCENE));
    // Panel handles are indexed by slot from 1, and a created window has a handle above 0.
    for (int32 Slot = 1; Slot <= 6; ++Slot)
        EXPECT_GT(Ctrl->PanelHandles[size_t(Slot)], 0) << "slot " << Slot;
    Settle();
    EXPECT_EQ(ShownSlots(Ctrl), ListShown);
    // Until the cursor first moves the opening's line stays, whatever the achieved flag.
    EXPECT_EQ(Guidance(), "list");
    EXPECT_EQ(Info()->m_MenuBackCount, BackBefore + 1);
}

TEST_F(DaxMenuGuildAdvCtrlTest, CursorAndPageKeysMoveWithTheirSounds)
{
    // Twelve rows against a page step of 8, so one page from the middle overshoots an end and has
    // to be clamped.
    SetAdventures(std::vector<FAdvSpec>(12));
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    struct FCase
    {
        int32 From;
        // A fresh press puts the key in both Pressed and Repeating; a key that is merely held down
        // appears in Repeating alone. HeldOnly is for the modifier, which is read as held and
        // never as pressed.
        std::set<uint8> Pressed, Repeating, HeldOnly;
        int32 To;
        std::vector<int32> Sounds;
    };
    // Inside the list a page key clamps: 3 - 8 gives 0 and 4 + 8 gives 11. Standing on an end row,
    // a fresh press wraps (0 to 11, 11 to 0) while a repeat stays put and makes no sound. Paging
    // sounds 273 and a single step 269, so the sound also proves which of the two moves ran.
    const FCase Cases[] = {
        {3, {KeyPageUp}, {KeyPageUp}, {}, 0, {273}},
        {0, {KeyPageUp}, {KeyPageUp}, {}, 11, {273}},
        {0, {}, {KeyPageUp}, {}, 0, {}}, // a held page key stops at the top
        {2, {KeyPageDown}, {KeyPageDown}, {}, 10, {273}},
        {11, {KeyPageDown}, {KeyPageDown}, {}, 0, {273}},
        {5, {}, {KeyUp}, {KeyPageModifier}, 0, {273}}, // modifier with up pages
        {4, {}, {KeyDown}, {KeyPageModifier}, 11, {273}},
        {0, {KeyUp}, {KeyUp}, {}, 11, {269}},
        {0, {}, {KeyUp}, {}, 0, {}},
        {11, {}, {KeyDown}, {}, 11, {}},
        {4, {}, {KeyDown}, {}, 5, {269}},
    };
    for (const FCase& C : Cases)
    {
        // The cursor is planted directly, then one frame lets the screen take it in. Reading
        // Played() empties it, so the sounds checked below come from the key frame alone.
        Ctrl->Cursor = C.From;
        Frame();
        Played();
        Held = C.HeldOnly;
        Frame(C.Pressed, Dt, C.Repeating);
        // The modifier must not stay down into the next case, where an up or down key would page
        // instead of stepping.
        Held.clear();
        EXPECT_EQ(Ctrl->Cursor, C.To) << "from " << C.From;
        EXPECT_EQ(Played(), C.Sounds) << "from " << C.From;
    }
}

TEST_F(DaxMenuGuildAdvCtrlTest, TabKeysWrapOnAFreshPressAndResetTheCursor)
{
    // No cleared adventure: tab 2 is empty.
    SetAdventures(
        {{DAXGUILD_ADV_STATE_ACHIEVED}, {DAXGUILD_ADV_STATE_ENTERED}, {DAXGUILD_ADV_STATE_ENTERED}});
    // Tab 0 now lists all three adventures, tab 1 the achieved and the entered ones, and tab 2
    // none.
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    // Hold gives a repeat without a fresh press, Press a fresh one; wrapping past either end needs
    // the fresh one.
    Hold(KeyTabLeft);
    EXPECT_EQ(Ctrl->Tab, 0) << "a held key stops at the first tab";
    EXPECT_TRUE(Played().empty());
    // A cursor other than 0 is needed here, or the reset that follows the tab change would not
    // show.
    Ctrl->Cursor = 2;
    Press(KeyTabLeft);
    EXPECT_EQ(Ctrl->Tab, 2);
    EXPECT_EQ(Ctrl->Cursor, 0);
    EXPECT_EQ(Played(), std::vector<int32>{274});
    // The empty tab: decide, page and cursor keys do nothing.
    for (uint8 Key : {KeyDecide, KeyUp, KeyDown, KeyPageUp, KeyPageDown})
    {
        // Even the refusal sound 271 must stay out: with no entry under the cursor there is
        // nothing to refuse.
        Press(Key);
        EXPECT_TRUE(Played().empty()) << int(Key);
        EXPECT_FALSE(Ctrl->IsPending());
    }
    // The last tab stops a held key just as the first one does; the press that follows wraps from
    // 2 to 0.
    Hold(KeyTabRight);
    EXPECT_EQ(Ctrl->Tab, 2);
    Press(KeyTabRight);
    EXPECT_EQ(Ctrl->Tab, 0);
    Hold(KeyTabRight);
    EXPECT_EQ(Ctrl->Tab, 1);
    // Two sounds since the last read: the wrap from 2 to 0 and the held step from 0 to 1. The held
    // key at tab 2 added none.
    EXPECT_EQ(Played(), (std::vector<int32>{274, 274}));
}

TEST_F(DaxMenuGuildAdvCtrlTest, TheNewBitIsClearedInTheSheetWhenTheCursorRests)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ENTERED, true}, {DAXGUILD_ADV_STATE_ENTERED, true}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    // The cursor opens on row 0, yet its bit survives, since resting there without having moved
    // does not count as seeing it.
    EXPECT_EQ(List(0).km_new_flag, 1) << "nothing is cleared before the cursor first moves";
    Press(KeyDown);
    EXPECT_EQ(Ctrl->Cursor, 1);
    // Only the row the cursor moved to is cleared; row 0, which it left, keeps its bit.
    EXPECT_EQ(List(1).km_new_flag, 0);
    EXPECT_EQ(List(0).km_new_flag, 1);
    // The guild's list is a built copy of the sheet, so the two may differ here until it is built
    // again.
    EXPECT_TRUE(Guild()->m_AdvLists[0][1].IsNew()) << "the entry keeps its bit until the next build";
    // Not achieved anything: the guidance says so once the cursor moved.
    EXPECT_EQ(Guidance(), "list no");
}

TEST_F(DaxMenuGuildAdvCtrlTest, DecideWhileTheListScrollsDoesNothing)
{
    // Twenty rows with 8 on a page, so the jump to row 19 has to scroll by 12 rows.
    std::vector<FAdvSpec> Specs(20);
    Specs[19].State = DAXGUILD_ADV_STATE_ACHIEVED;
    SetAdventures(Specs);
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    Press(KeyUp); // wraps to the last row: the page jumps to rows 12 to 19
    Played();
    // An assertion, because the silent decide below proves nothing unless the list is still
    // moving.
    ASSERT_TRUE(ListPanel(Ctrl)->IsScrolling());
    Press(KeyDecide);
    EXPECT_FALSE(Ctrl->IsPending());
    EXPECT_TRUE(Played().empty());
    // With 48 units a row the way is 576, and at 1/30 s a step covers half of what is left until
    // the minimum speed takes over, about 8 steps in all. The cap of 10 turns a list that never
    // stops into a failed check instead of a hang.
    for (int32 I = 0; I < 10 && ListPanel(Ctrl)->IsScrolling(); ++I)
        Frame();
    Press(KeyDecide);
    EXPECT_TRUE(Ctrl->IsPending());
    EXPECT_EQ(Played(), std::vector<int32>{270});
}

TEST_F(DaxMenuGuildAdvCtrlTest, DecidingAnAdventureNotAchievedIsRefused)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ENTERED}, {DAXGUILD_ADV_STATE_CLEARED}});
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    // Entered is too early and cleared is too late: both get 271 instead of 270, and no report
    // starts.
    for (int32 Row : {0, 1})
    {
        Ctrl->Cursor = Row;
        Frame();
        Played();
        Press(KeyDecide);
        EXPECT_EQ(Played(), std::vector<int32>{271});
        EXPECT_FALSE(Ctrl->IsPending());
    }
}

// The report waits for both effects, at most 2 s; the entry shows cleared
// exactly when the sheet has it cleared, and the reward opens then.
TEST_F(DaxMenuGuildAdvCtrlTest, AReportIsClearedWhenItsEffectsEndOrAfterTwoSeconds)
{
    // Each case is one way for the wait to end: by the effects, by the time limit, or at once.
    struct FCase
    {
        const char* Name;
        float DecideSeconds; // < 0: no effect at all
        float ClearSeconds;
        bool bTickEffects; // the effects run (else they never end)
        float ClearedBy;   // seconds after the decide
    };
    // Both effects start with the decide, so the longer one counts: 0.5 and 0.8 s end at about
    // 0.87 s. Effects that are not ticked never end, so the limit cuts them off; with no effects
    // the report is through in about 0.07 s.
    const FCase Cases[] = {
        {"both effects end", 0.5f, 0.8f, true, 0.8f + 2 * Dt},
        {"the effects never end", 0.5f, 0.5f, false, DAXGUILDADV_EFFECT_WAIT + 2 * Dt},
        {"no effects", -1.0f, -1.0f, false, 2 * Dt},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetAdventures({{DAXGUILD_ADV_STATE_ENTERED}, {DAXGUILD_ADV_STATE_ACHIEVED}});
        // A null template stands for a screen without that effect, which must not hold up the
        // report.
        SetReportEffects(C.DecideSeconds < 0 ? nullptr : TimedTemplate(C.DecideSeconds),
                         C.ClearSeconds < 0 ? nullptr : TimedTemplate(C.ClearSeconds));
        UDaxMenuGuildAdvCtrl* Ctrl = Open();
        ASSERT_NE(Ctrl, nullptr);
        Press(KeyDown);
        Played();
        Press(KeyDecide);
        ASSERT_TRUE(Ctrl->IsPending());
        EXPECT_EQ(Played(), std::vector<int32>{270});
        // A reference, so every pass of the loop reads the live state; a rebuild of m_AdvLists
        // would invalidate it.
        const FDaxGuildAdventureEntry& Entry = Guild()->m_AdvLists[0][1];
        float Seconds = 0.0f;
        bool bShownMask = false;
        // The cap lies beyond the 2 s limit, so a report that never ends shows up as a failed
        // check and not as an endless loop.
        while (Ctrl->IsPending() && Seconds < 3.0f)
        {
            // The test drives the effects by hand; element 0 of each panel's Effects is the one
            // the report waits for.
            if (C.bTickEffects)
                for (UParticleSystemComponent* Effect :
                     {ListPanel(Ctrl)->Effects[0], HelpPanel(Ctrl)->Effects[0]})
                    if (Effect)
                        Effect->Tick(Dt);
            // No key is read while the report waits.
            Press(KeyUp);
            // The Press above ran one frame. Had its key been read, the cursor would have gone
            // from 1 to 0, which is checked after the loop.
            Seconds += Dt;
            // Gathered over all passes, since the mask need not be up in the first frame or in the
            // last.
            bShownMask = bShownMask || (ShownSlots(Ctrl) & MaskShown) != 0;
            // Both sides are truth values, so this catches an entry cleared ahead of the sheet as
            // well as a sheet cleared ahead of the entry.
            EXPECT_EQ(Entry.State == DAXGUILD_ADV_STATE_CLEARED, List(1).km_progress == 2)
                << "display and sheet agree at " << Seconds;
            if (Ctrl->IsPending())
            {
                EXPECT_EQ(Entry.State, DAXGUILD_ADV_STATE_ACHIEVED) << Seconds;
            }
        }
        EXPECT_EQ(Ctrl->Cursor, 1);
        EXPECT_FALSE(Ctrl->IsPending());
        EXPECT_NEAR(Seconds, C.ClearedBy, 3.0f * Dt);
        EXPECT_EQ(Entry.State, DAXGUILD_ADV_STATE_CLEARED);
        EXPECT_EQ(List(1).km_progress, 2);
        EXPECT_EQ(Progress(1).km_cleared, 1);
        if (C.DecideSeconds >= 0)
        {
            EXPECT_TRUE(bShownMask);
        }
        EXPECT_EQ(Played(), std::vector<int32>{}) << "no cursor sound while waiting";
        // The report ends in one frame and the change to the reward state is looked for after the
        // next.
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXGUILDADV_STATE_REWARD);
        EXPECT_NE(Windows->FindWindow<UPellRewardWindow>(Ctrl->RewardWindow), nullptr);
        EXPECT_EQ(Guidance(), "clear");
        // Closes the screen so that the next case opens a fresh controller.
        Guild()->SetAdvOpen(0);
        Frame();
    }
}

TEST_F(DaxMenuGuildAdvCtrlTest, TheRewardStateShowsTheBannerAndRebuildsWhenTheRewardHasGone)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ACHIEVED}});
    SetReportEffects(nullptr, nullptr);
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    Press(KeyDecide);
    // Without effects the reward comes within a few frames; the assertion after the loop catches
    // the case where it does not.
    for (int32 I = 0; I < 5 && Ctrl->CurrentState != DAXGUILDADV_STATE_REWARD; ++I)
        Frame();
    ASSERT_EQ(Ctrl->CurrentState, DAXGUILDADV_STATE_REWARD);
    auto* Banner = Panel<UDaxMenuGuildAdvPanelClearTitle>(Ctrl, DAXGUILDADV_PANEL_CLEAR_TITLE);
    ASSERT_NE(Banner, nullptr);
    EXPECT_EQ(Banner->Number, 1);
    Settle();
    EXPECT_EQ(ShownSlots(Ctrl), RewardShown);
    const int32 Generation = Guild()->m_ListGeneration;
    ASSERT_GT(Ctrl->RewardWindow, 0);
    // A copy is handed over, so the call cannot write to the controller's own field: the -1 below
    // is set by the controller when it finds the window gone.
    int32 Reward = Ctrl->RewardWindow;
    Windows->DestroyWindow(Reward);
    Frame();
    EXPECT_EQ(Ctrl->RewardWindow, -1);
    // Exactly one rebuild, not one for each frame without a reward window.
    EXPECT_EQ(Guild()->m_ListGeneration, Generation + 1);
    EXPECT_NE(Menu->GetHelpMenu(), nullptr);
    // Noticing the lost window and entering the list state take a frame each.
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXGUILDADV_STATE_LIST);
    Settle();
    EXPECT_EQ(ShownSlots(Ctrl), ListShown);
}

TEST_F(DaxMenuGuildAdvCtrlTest, AFailedSheetClearShowsNothingClearedAndOpensNoReward)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ACHIEVED}});
    SetReportEffects(nullptr, nullptr);
    // Done after the adventures are set and before the screen opens, so the entry looks achieved
    // but the clear finds no adventure to write to.
    List(0).km_adventure = -1; // the list row names no adventure
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    Press(KeyDecide);
    EXPECT_EQ(Played(), std::vector<int32>{270});
    for (int32 I = 0; I < 5; ++I)
        Frame();
    EXPECT_FALSE(Ctrl->IsPending());
    // The decide itself was accepted with 270; the refusal sound comes later, when the clear
    // fails.
    EXPECT_EQ(Played(), std::vector<int32>{271});
    // The entry follows the sheet, so it stays achieved and could be reported again.
    EXPECT_EQ(Guild()->m_AdvLists[0][0].State, DAXGUILD_ADV_STATE_ACHIEVED);
    EXPECT_EQ(Ctrl->CurrentState, DAXGUILDADV_STATE_LIST);
    EXPECT_EQ(Ctrl->RewardWindow, -1);
}

TEST_F(DaxMenuGuildAdvCtrlTest, CancelGoesBackToTheTopMenuAndGivesTheBackgroundBack)
{
    SetAdventures({{DAXGUILD_ADV_STATE_ENTERED}});
    const int32 BackBefore = Info()->m_MenuBackCount;
    UDaxMenuGuildAdvCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    Press(KeyCancel);
    // Only the first sound is compared, so whatever the top menu plays as it opens does not
    // matter.
    EXPECT_EQ(Played().front(), 272);
    EXPECT_EQ(Ctrl->CurrentState, DAXGUILDADV_STATE_LEAVING);
    // The window is still there and closing, but already reports that it no longer runs; the guild
    // has dropped its handle by then too.
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    EXPECT_FALSE(Ctrl->IsRunning());
    EXPECT_EQ(Guild()->m_AdvCtrl, -1);
    EXPECT_GT(Guild()->m_TopMenu, 0);
    EXPECT_EQ(Info()->m_MenuBackCount, BackBefore);
    // A second close (the manager's close-all) takes nothing more.
    Ctrl->Close();
    // The count must go down once per opening, however often Close is called.
    EXPECT_EQ(Info()->m_MenuBackCount, BackBefore);
}
} // namespace
