// The large unit-info screen's weapon-swap key guide, title and unit
// arrows.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoCommandTestKit.h"

#include "Development/Src/VFX/Particle/VFXParticleSystem.h"

#include <gtest/gtest.h>

namespace
{
// Each test starts with Big set by OpenBig: top state, units 0 and 1 in the list, position 0. The
// tests then write the controller's fields directly and check what a panel draws from them.
class FDaxPartyCommandPanelsTest : public FDaxPartyCommandTest
{
protected:
    void SetUp() override
    {
        FDaxPartyCommandTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check OpenBig would run on a half-built kit.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(OpenBig());
    }
};

// ---- The weapon-swap key guide ----

TEST_F(FDaxPartyCommandPanelsTest, TheSwapGuideShowsWhileActiveAndVanishesHidden)
{
    auto* Signal = OpenPanel<UDaxMenuPartyUnitInfoBigPanelSignalReplace>();
    ASSERT_NE(Signal, nullptr);
    // Drawn whatever the controller holds.
    Big->m_Flags = 0;
    Big->CurrentState = DAXPARTYBIG_STATE_SKILL;
    // Shown keeps the visible characters between '0' and 'z', so the guide's image tiles drop out
    // and just the label is compared.
    EXPECT_EQ(Shown(Settled(Signal)), u"swap");

    // The start of an opening: alpha 0 draws nothing.
    Signal->Color.A = 0.0f;
    EXPECT_TRUE(DrawAlone(Signal).empty());
    Signal->Color.A = 1.0f;

    Signal->Hide();
    // The bound of 200 frames turns a window that does not hide into a failed assertion below
    // instead of an endless loop.
    for (int32 I = 0; I < 200 && Signal->GetState() != PELLWINDOW_HIDDEN; ++I)
        Frame();
    ASSERT_EQ(Signal->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_TRUE(Settled(Signal).empty());
}

TEST_F(FDaxPartyCommandPanelsTest, TheSwapGuideMadeWithoutAControllerHasNoText)
{
    // The screen is closed before the panel is made, so no controller is there when the panel
    // would create its text. Big is cleared because OpenBig's pointer must not be used after this.
    Party->SetUnitInfoBigOpen(0);
    Big = nullptr;
    auto* Signal = MakePanel<UDaxMenuPartyUnitInfoBigPanelSignalReplace>();
    ASSERT_NE(Signal, nullptr);
    EXPECT_TRUE(Signal->OwnedTexts.empty());
    // Thirty frames give the panel time to catch up, and it must still own nothing to draw.
    Frames(30);
    EXPECT_TRUE(Settled(Signal).empty());
}

// ---- The title ----

TEST_F(FDaxPartyCommandPanelsTest, TheTitleFollowsTheControllersStateEveryTick)
{
    auto* Title = MakePanel<UDaxMenuPartyUnitInfoBigPanelTitle>();
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->GetLayer(), DAXBIGTITLE_LAYER);
    EXPECT_TRUE(Title->HasFlag(PELLWINDOW_OVERLAY_PASS));
    // While it opens the title already follows the state.
    Big->CurrentState = DAXPARTYBIG_STATE_SKILL;
    // Ticked by hand, once, so that the window is still opening when the text is checked. The
    // alpha is then forced to 1 because a window at the start of its opening may be too
    // transparent to show glyphs.
    Title->Tick(1.0f / 30.0f);
    ASSERT_EQ(Title->GetState(), PELLWINDOW_OPENING);
    Title->Color.A = 1.0f;
    EXPECT_EQ(Text(DrawAlone(Title)), u"skill");
    for (int32 I = 0; I < 200 && Title->GetState() != PELLWINDOW_OPEN; ++I)
        Frame();
    ASSERT_EQ(Title->GetState(), PELLWINDOW_OPEN);

    struct FCase
    {
        uint8 State;
        uint32 Flags;
        const char16_t* Shown;
    };
    // The order of the rows matters, since one title window runs through them all: the last two
    // expect "item" because the goods row before them set it. The equipment state is the one
    // listed twice, reading "check" or "change" by the DAXPARTYBIG_CAN_CHANGE flag.
    const FCase Cases[] = {
        {DAXPARTYBIG_STATE_MAIN, DAXPARTYBIG_CAN_CHANGE, u"status"},
        {DAXPARTYBIG_STATE_EQUIP, 0, u"check"},
        {DAXPARTYBIG_STATE_EQUIP, DAXPARTYBIG_CAN_CHANGE, u"change"},
        {DAXPARTYBIG_STATE_STYLE, 0, u"style"},
        {DAXPARTYBIG_STATE_SKILL, 0, u"skill"},
        {DAXPARTYBIG_STATE_GOODS, 0, u"item"},
        // The item choice has no title of its own: the last one stays.
        {DAXPARTYBIG_STATE_ITEM_CHOICE, 0, u"item"},
        {DAXPARTYBIG_STATE_HIDDEN, DAXPARTYBIG_CAN_CHANGE, u"item"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int32(Case.State));
        Big->CurrentState = Case.State;
        Big->m_Flags = Case.Flags;
        // The tick takes over the label for the new state; Settled then draws, ticks by zero and
        // draws again, since a label set by a draw shows from the next tick on.
        Title->Tick(1.0f / 30.0f);
        EXPECT_EQ(Shown(Settled(Title)), Case.Shown);
    }
}

TEST_F(FDaxPartyCommandPanelsTest, TheTitleKeepsItsTextWithoutAControllerAndMissesAMissingLabel)
{
    auto* Title = OpenPanel<UDaxMenuPartyUnitInfoBigPanelTitle>();
    ASSERT_NE(Title, nullptr);
    Big->CurrentState = DAXPARTYBIG_STATE_STYLE;
    Title->Tick(0.0f);
    const int32 Id = Party->UnitInfoBigCtrlId;
    // With the id at -1 the party cannot find the controller, though Big itself lives on. The id
    // is put back below, because the second half needs the controller again.
    Party->UnitInfoBigCtrlId = -1;
    Title->Tick(0.0f);
    // Drawn all the same, with the text it had.
    EXPECT_EQ(Shown(Settled(Title)), u"style");
    Party->UnitInfoBigCtrlId = Id;

    // The sheet now holds one row, without the skill label. The title must go blank here rather
    // than keep "style", unlike in the states that have no title of their own.
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("cmd_check_equip"), FCodes().Text(u"check").Close()}});
    Big->CurrentState = DAXPARTYBIG_STATE_SKILL;
    Title->Tick(0.0f);
    const std::vector<FDrawnGlyph> Tiles = Settled(Title);
    EXPECT_EQ(Shown(Tiles), u"");
    // The frame images still draw.
    EXPECT_FALSE(Tiles.empty());
}

// ---- The unit arrows ----

TEST_F(FDaxPartyCommandPanelsTest, TheArrowsShowOnlyForMoreThanOneValidUnit)
{
    auto* Arrow = OpenPanel<UDaxMenuPartyUnitInfoBigPanelUnitArrow>();
    ASSERT_NE(Arrow, nullptr);
    EXPECT_EQ(Arrow->GetLayer(), DAXBIGARROW_LAYER);
    ASSERT_NE(DaxMenuInfo_GetWidgetEffect(*Arrow, 0), nullptr);
    ASSERT_NE(DaxMenuInfo_GetWidgetEffect(*Arrow, 1), nullptr);
    struct FCase
    {
        std::vector<int32> Units;
        int32 Position;
        bool bShown;
    };
    // Arrows need a list longer than one, a position inside it and valid units. {0, -1} has two
    // entries but one valid unit, and {0, 1} at 2 points past the end.
    const FCase Cases[] = {
        {{0, 1}, 0, true}, // unit 0 like any other
        {{2, 4, 5}, 2, true}, {{0}, 0, false}, {{0, -1}, 1, false}, {{0, PartyKit::UNIT_COUNT}, 1, false},
        {{0, 1}, 2, false},   {{}, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Units.size() << " at " << Case.Position);
        Big->m_UnitIndices.assign(Case.Units.begin(), Case.Units.end());
        // The position is a static member, not part of Big, so it outlives a controller; OpenBig
        // sets it back to 0 for the next test.
        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = Case.Position;
        EXPECT_EQ(Shown(Settled(Arrow)), Case.bShown ? u"prevnext" : u"");
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Arrow, 0), Case.bShown);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Arrow, 1), Case.bShown);
    }
}

TEST_F(FDaxPartyCommandPanelsTest, TheArrowEffectsStandAtTheirWidgetsCentresAndFollowTheWindow)
{
    auto* Arrow = OpenPanel<UDaxMenuPartyUnitInfoBigPanelUnitArrow>();
    ASSERT_NE(Arrow, nullptr);
    // The index pairs widget and effect: key 208 goes with effect 0, key 209 with effect 1.
    const int32 Keys[2] = {208, 209};
    // The second pass shifts the window 50 right and 50 up, so effects placed just once at opening
    // would fail it.
    for (float Move : {0.0f, 50.0f})
    {
        SCOPED_TRACE(Move);
        Arrow->X += Move;
        Arrow->Y -= Move;
        Settled(Arrow);
        for (int32 I = 0; I < 2; ++I)
        {
            UParticleSystemComponent* Effect = DaxMenuInfo_GetWidgetEffect(*Arrow, I);
            const UUIObject* Widget = Arrow->FindChildWidget(Keys[I]);
            ASSERT_NE(Effect, nullptr);
            ASSERT_NE(Widget, nullptr);
            const FVector2D At = Arrow->GetWidgetPosition(Keys[I]);
            const FVector Placed = GetComponentScreenPosition(*Effect);
            // A widget's position is its top left corner, so half its size is added: a widget at
            // 100 that is 40 wide has its effect at 120.
            EXPECT_FLOAT_EQ(Placed.X, At.X + Widget->GetWidth() * 0.5f) << I;
            EXPECT_FLOAT_EQ(Placed.Y, At.Y + Widget->GetHeight() * 0.5f) << I;
            EXPECT_FLOAT_EQ(Placed.Z, 0.0f) << I;
        }
    }
    // A hidden panel draws nothing: the effects go off.
    Arrow->Hide();
    for (int32 I = 0; I < 200 && Arrow->GetState() != PELLWINDOW_HIDDEN; ++I)
        Frame();
    ASSERT_EQ(Arrow->GetState(), PELLWINDOW_HIDDEN);
    Settled(Arrow);
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*Arrow, 0));
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*Arrow, 1));
}
} // namespace
