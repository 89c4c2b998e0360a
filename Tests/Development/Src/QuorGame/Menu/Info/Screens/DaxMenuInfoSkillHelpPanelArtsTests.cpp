/*
 * Runs the arts and etc panels of the skill help inside the opened screen and checks their texts,
 * costs, colours and drawn digits. A test opens the screen, hands an action to SetSkill and lets
 * frames pass, so that the panel for that action shows and the other hides. A panel rebuilds its
 * texts only in a frame in which it is active and the requested action differs from the one it
 * remembers, so the order of requests within a test decides what can be observed. Drawing tests
 * put a canvas over the target before Draw and then collect the glyphs.
 */
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace QuorPlanSheet;

class DaxMenuInfoSkillHelpPanelArtsTest : public FSkillHelpPanelTest
{
protected:
    // The texts 0, 2, 4 and 7 of an action panel.
    struct FShown
    {
        std::u16string Help, Category, Attribute, Impress;
    };
    static FShown ShownOf(const UPellGeneralWindow* Panel)
    {
        // The four members are all strings, so a swapped pair would still compile; the order here
        // must follow the members of FShown.
        return {TextOf(Panel, DAXSKILLHELP_TEXT_HELP), TextOf(Panel, DAXSKILLHELP_TEXT_CATEGORY),
                TextOf(Panel, DAXSKILLHELP_TEXT_ATTRIBUTE), TextOf(Panel, DAXSKILLHELP_TEXT_IMPRESS)};
    }
    static void ExpectShown(const UPellGeneralWindow* Panel, const FShown& Want)
    {
        // Compared with EXPECT rather than ASSERT, so one wrong text does not hide the result of
        // the others.
        const FShown Got = ShownOf(Panel);
        EXPECT_EQ(Got.Help, Want.Help);
        EXPECT_EQ(Got.Category, Want.Category);
        EXPECT_EQ(Got.Attribute, Want.Attribute);
        EXPECT_EQ(Got.Impress, Want.Impress);
    }
    // The bench digit strip as a 64 x 64 texture of 4 x 4 cells of 16.
    static void GiveDigitsSize()
    {
        // FindObject only looks the strip up, so the bench texture must exist by now. ASSERT_NE
        // leaves just this helper, which is why callers ask for HasFatalFailure afterwards.
        auto* Digits = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        ASSERT_NE(Digits, nullptr);
        // Four bytes for each pixel, 16384 in all, set to 255, so the strip is opaque white
        // whatever the channel order.
        TArray<uint8> Pixels(64 * 64 * 4, 255);
        Digits->Init(64, 64, Pixels, false);
        Digits->UpdateResource();
    }
};

TEST_F(DaxMenuInfoSkillHelpPanelArtsTest, InitMakesTheCaptionsAndEmptyBoxesOnItsOwnScene)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    for (int32 Slot : {DAXSKILLHELP_SLOT_ARTS, DAXSKILLHELP_SLOT_ETC})
    {
        SCOPED_TRACE(Slot);
        auto* P = Panel<UPellMenuScreenPanel>(Ctrl, Slot);
        ASSERT_NE(P, nullptr);
        // A wrong size has to stop the test here, as the loop below indexes up to the expected
        // count.
        ASSERT_EQ(P->OwnedTexts.size(), size_t(DAXSKILLHELP_ACTION_TEXTS));
        for (int32 N = 0; N < DAXSKILLHELP_ACTION_TEXTS; ++N)
        {
            // A handle above 0 marks a text that was really made; Value2 keeps the id of the
            // widget it stands for.
            EXPECT_GT(P->OwnedTexts[size_t(N)].Handle, 0) << N;
            EXPECT_EQ(P->OwnedTexts[size_t(N)].Value2, DAXSKILLHELP_ACTION_TEXT_WIDGETS[N]) << N;
        }
        // No action has been requested yet, so the four content boxes are empty while the captions
        // already carry their words.
        ExpectShown(P, {u"", u"", u"", u""});
        EXPECT_EQ(TextOf(P, DAXSKILLHELP_TEXT_CATEGORY_CAPTION), u"Kind");
        EXPECT_EQ(TextOf(P, DAXSKILLHELP_TEXT_ATTRIBUTE_CAPTION), u"Attr");
        EXPECT_EQ(TextOf(P, DAXSKILLHELP_TEXT_COST_CAPTION), u"AP");
        EXPECT_EQ(TextOf(P, DAXSKILLHELP_TEXT_IMPRESS_CAPTION), u"Impr");
        EXPECT_TRUE(P->AreLayersBound());
        EXPECT_FALSE(P->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
    }
}

// The arts panel through a run of requests: the first action (0) builds its
// texts, the same one again reads nothing, -1 only is remembered and the
// way back builds again.
TEST_F(DaxMenuInfoSkillHelpPanelArtsTest, TextsAreBuiltOnlyWhenTheActionChanges)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    auto* Arts = Panel<UDaxMenuInfoSkillHelpPanelArts>(Ctrl, DAXSKILLHELP_SLOT_ARTS);
    ASSERT_NE(Arts, nullptr);
    // The steps share one panel and depend on each other. Row 0 is reworded to Hack in the second
    // step, yet Slash stays until the fourth: the -1 in between has replaced the remembered 0,
    // which makes the next 0 a change again.
    const struct
    {
        int32 Action;
        const char16_t* NewHelp0; // row 0 of msg_battle_action reworded first, or null
        int32 Last;
        FShown Shown;
        int32 Cost;
        const char* Why;
    } Steps[] = {
        {0,
         nullptr,
         0,
         {u"Slash", u"Sword/Blade", u"Ice", u"Sleep"},
         12,
         "action 0 builds on the first draw"},
        {0, u"Hack", 0, {u"Slash", u"Sword/Blade", u"Ice", u"Sleep"}, 12, "the same action reads nothing"},
        {-1, nullptr, -1, {u"Slash", u"Sword/Blade", u"Ice", u"Sleep"}, 12, "-1 is only remembered"},
        {0, nullptr, 0, {u"Hack", u"Sword/Blade", u"Ice", u"Sleep"}, 12, "back to 0 builds again"},
        {2, nullptr, 2, {u"", u"Sword", u"", u""}, 0, "no help, no equipment category, no words"},
        {4, nullptr, 4, {u"Hack", u"", u"Ice", u"Sleep"}, 7, "a sub-category whose word row is missing"},
    };
    for (const auto& S : Steps)
    {
        SCOPED_TRACE(S.Why);
        // Rewording comes before the request, so a panel that read its sheet again would give
        // itself away by showing the new word at once.
        if (S.NewHelp0)
            Reword(msg_battle_action, 0, S.NewHelp0);
        Ctrl->SetSkill(S.Action, -1);
        Frame();
        Frame();
        // The step with -1 needs the panel to be active still, two frames into its hiding. A
        // hidden panel would not take over the -1, and the return to 0 would then build nothing.
        EXPECT_TRUE(Arts->IsActive());
        EXPECT_EQ(Arts->LastAction, S.Last);
        ExpectShown(Arts, S.Shown);
        EXPECT_EQ(Arts->ApCost, S.Cost);
        // Only a request with an action leads to the open state; after -1 the panel is on its way
        // to hidden.
        if (S.Action >= 0)
            UntilState(Arts, PELLWINDOW_OPEN);
    }
}

TEST_F(DaxMenuInfoSkillHelpPanelArtsTest, AnArtsToEtcChangeRefreshesBothWhileOneHidesAndTheOtherShows)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    auto* Arts = Panel<UDaxMenuInfoSkillHelpPanelArts>(Ctrl, DAXSKILLHELP_SLOT_ARTS);
    auto* Etc = Panel<UDaxMenuInfoSkillHelpPanelEtc>(Ctrl, DAXSKILLHELP_SLOT_ETC);
    ASSERT_NE(Arts, nullptr);
    ASSERT_NE(Etc, nullptr);
    Ctrl->SetSkill(0, -1);
    UntilState(Arts, PELLWINDOW_OPEN);
    ExpectShown(Etc, {u"", u"", u"", u""});
    EXPECT_EQ(Etc->LastAction, -1) << "a hidden panel reads nothing";

    Ctrl->SetSkill(1, -1);
    // One frame serves both panels: the arts panel is still active while it hides and the etc
    // panel already active while it shows, so each takes over action 1.
    Frame();
    EXPECT_EQ(Arts->GetState(), PELLWINDOW_HIDING);
    EXPECT_EQ(Etc->GetState(), PELLWINDOW_SHOWING);
    // The arts panel joins the equipment category; the etc panel shows the
    // sub-category word alone.
    ExpectShown(Arts, {u"Guard", u"Aid/Blade", u"Fire", u"Stun"});
    ExpectShown(Etc, {u"Guard", u"Aid", u"Fire", u"Stun"});
    EXPECT_EQ(Arts->ApCost, 5);
    EXPECT_EQ(Etc->ApCost, 5);
    UntilState(Etc, PELLWINDOW_OPEN);
    UntilState(Arts, PELLWINDOW_HIDDEN);
    EXPECT_EQ(Arts->GetState(), PELLWINDOW_HIDDEN);
}

TEST_F(DaxMenuInfoSkillHelpPanelArtsTest, AWordMissingOnTheWayOrTheDividerLeavesTheRestStanding)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    auto* Arts = Panel<UDaxMenuInfoSkillHelpPanelArts>(Ctrl, DAXSKILLHELP_SLOT_ARTS);
    ASSERT_NE(Arts, nullptr);
    // The whole sheet is replaced by a single row, so the divider's name no longer leads to a
    // word. The swap comes after the screen has opened and still takes effect, since the divider
    // is looked up when the category text is built.
    SheetRows(word_menu_misc, {{TEXT("unknown"), Word(u"?")}});
    Ctrl->SetSkill(0, -1);
    Frame();
    EXPECT_EQ(TextOf(Arts, DAXSKILLHELP_TEXT_CATEGORY), u"SwordBlade") << "joined directly";
    // The equipment category's word row beyond its sheet: the sub-category alone.
    Sheets.Poke<int16>(battle_act_category_eq, 0, 0, 5);
    // Action 3 goes in between so that the return to 0 counts as a change; asking for 0 again
    // directly would leave the text from before the poke.
    Ctrl->SetSkill(3, -1);
    Frame();
    Ctrl->SetSkill(0, -1);
    Frame();
    EXPECT_EQ(TextOf(Arts, DAXSKILLHELP_TEXT_CATEGORY), u"Sword");
}

// Attribute (impress) row 0 means none: its caption and word dim to a
// quarter of their red, green and blue; a negative row shows no word and
// dims nothing.
TEST_F(DaxMenuInfoSkillHelpPanelArtsTest, CaptionAndWordDimWithoutAttributeOrImpress)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    auto* Arts = Panel<UDaxMenuInfoSkillHelpPanelArts>(Ctrl, DAXSKILLHELP_SLOT_ARTS);
    ASSERT_NE(Arts, nullptr);
    // The order matters for action 1. It belongs to the etc panel, so the arts panel takes over
    // its flags only because it is still active from the case before and refreshes once more as it
    // hides.
    const struct
    {
        int32 Action;
        uint32 Flags;
        const char16_t* Attribute;
        const char16_t* Impress;
    } Cases[] = {
        {0, 0, u"Ice", u"Sleep"},
        {3, DAXSKILLHELP_NO_ATTRIBUTE, u"Fire", u"Sleep"},
        {1, DAXSKILLHELP_NO_ATTRIBUTE | DAXSKILLHELP_NO_IMPRESS, u"Fire", u"Stun"},
        {2, 0, u"", u""},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Action);
        Ctrl->SetSkill(C.Action, -1);
        Frame();
        UntilState(Arts, PELLWINDOW_OPEN);
        Frame();
        EXPECT_EQ(Arts->HelpFlags, C.Flags);
        EXPECT_EQ(TextOf(Arts, DAXSKILLHELP_TEXT_ATTRIBUTE), C.Attribute);
        EXPECT_EQ(TextOf(Arts, DAXSKILLHELP_TEXT_IMPRESS), C.Impress);
        // Captions share one colour: compare each with the plain cost caption.
        const FLinearColor Plain = ColourOf(Arts, DAXSKILLHELP_TEXT_COST_CAPTION);
        // The category caption has no flag of its own; it is the check that dimming stays with the
        // two captions concerned.
        const struct
        {
            int32 Text;
            bool bDim;
        } Texts[] = {{DAXSKILLHELP_TEXT_ATTRIBUTE_CAPTION, (C.Flags & DAXSKILLHELP_NO_ATTRIBUTE) != 0},
                     {DAXSKILLHELP_TEXT_IMPRESS_CAPTION, (C.Flags & DAXSKILLHELP_NO_IMPRESS) != 0},
                     {DAXSKILLHELP_TEXT_CATEGORY_CAPTION, false}};
        for (const auto& T : Texts)
        {
            const FLinearColor Got = ColourOf(Arts, T.Text);
            // The factor applies to the colour the plain caption has at this moment, so a tint
            // common to both cancels out. A plain red of 0.8, for instance, makes 0.2 the expected
            // red of a dimmed caption.
            const float F = T.bDim ? 0.25f : 1.0f;
            EXPECT_NEAR(Got.R, Plain.R * F, 1e-4f) << T.Text;
            EXPECT_NEAR(Got.B, Plain.B * F, 1e-4f) << T.Text;
            EXPECT_NEAR(Got.A, Plain.A, 1e-4f) << "alpha kept, text " << T.Text;
        }
        // Words are measured against the help text, a content box that neither flag dims, instead
        // of against a caption.
        const FLinearColor Box = ColourOf(Arts, DAXSKILLHELP_TEXT_HELP);
        for (const auto& [Text, Flag] : {std::pair{DAXSKILLHELP_TEXT_ATTRIBUTE, DAXSKILLHELP_NO_ATTRIBUTE},
                                         std::pair{DAXSKILLHELP_TEXT_IMPRESS, DAXSKILLHELP_NO_IMPRESS}})
            EXPECT_NEAR(ColourOf(Arts, Text).G, Box.G * ((C.Flags & Flag) ? 0.25f : 1.0f), 1e-4f) << Text;
    }
}

TEST_F(DaxMenuInfoSkillHelpPanelArtsTest, TheApCostShowsAsDigitsOfItsWidget)
{
    // The U values checked below are fractions of the strip's width, so the texture needs its 64
    // pixels before anything is drawn.
    GiveDigitsSize();
    ASSERT_FALSE(HasFatalFailure());
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    // The costs are 12, 0, 255 and 5. A cost of 0 still draws one digit, short numbers get no
    // leading zeros, and 255 is the largest value a byte can hold.
    const struct
    {
        int32 Action, Slot;
        std::vector<int32> Shown; // the digits, left to right
    } Cases[] = {{0, DAXSKILLHELP_SLOT_ARTS, {1, 2}},
                 {2, DAXSKILLHELP_SLOT_ARTS, {0}},
                 {3, DAXSKILLHELP_SLOT_ARTS, {2, 5, 5}},
                 {1, DAXSKILLHELP_SLOT_ETC, {5}}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Action);
        auto* P = Panel<UPellMenuScreenPanel>(Ctrl, C.Slot);
        ASSERT_NE(P, nullptr);
        auto* Digits = Cast<UPellUIBitmapFont>(P->FindChildWidget(DAXSKILLHELP_COST_DIGITS));
        ASSERT_NE(Digits, nullptr);
        const float CellW = float(Digits->m_CellSize) * Digits->m_GlyphScaleX;
        const float CellH = float(Digits->m_CellSize) * Digits->m_GlyphScaleY;
        Ctrl->SetSkill(C.Action, -1);
        Frame();
        UntilState(P, PELLWINDOW_OPEN);
        // Taken once the panel is open, so that the anchor and the glyphs drawn next refer to the
        // same position.
        const FVector2D At = P->GetWidgetPlace(Digits, DAXSKILLHELP_ANCHOR);
        Canvas = std::make_unique<FCanvas>(&Target);
        P->Draw(Canvas.get());
        std::vector<FDrawnGlyph> Cells;
        // The panel draws texts and images too, so a glyph counts as a digit only if its top and
        // height match the digit row within half a pixel and it does not lie left of the anchor.
        // Nothing limits the right side, so a surplus digit shows up in the count.
        for (const FDrawnGlyph& G : Glyphs())
            if (std::fabs(G.Y - At.Y) < 0.5f && std::fabs(G.H - CellH) < 0.5f && G.X >= At.X - 0.5f)
                Cells.push_back(G);
        ASSERT_EQ(Cells.size(), C.Shown.size());
        for (size_t I = 0; I < Cells.size(); ++I)
        {
            EXPECT_NEAR(Cells[I].X, At.X + CellW * float(I), 0.5f) << "left-aligned, digit " << I;
            // Glyph d sits in column d mod 4 of the strip: U = 64 (d mod 4) / 256.
            EXPECT_EQ(int32(Cells[I].Char), 64 * (C.Shown[I] % 4)) << "digit " << I;
        }
    }
}

TEST_F(DaxMenuInfoSkillHelpPanelArtsTest, AWindowAlphaOfZeroDrawsNothing)
{
    GiveDigitsSize();
    ASSERT_FALSE(HasFatalFailure());
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    auto* Arts = Panel<UDaxMenuInfoSkillHelpPanelArts>(Ctrl, DAXSKILLHELP_SLOT_ARTS);
    ASSERT_NE(Arts, nullptr);
    Ctrl->SetSkill(0, -1);
    UntilState(Arts, PELLWINDOW_OPEN);
    Canvas = std::make_unique<FCanvas>(&Target);
    Arts->Draw(Canvas.get());
    EXPECT_FALSE(Glyphs().empty());
    // Red, green and blue stay at full, so alpha alone suppresses the drawing. Both draws share
    // one canvas, and the last check counts on the Glyphs call above having taken what the first
    // draw left.
    Arts->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
    Arts->Draw(Canvas.get());
    EXPECT_TRUE(Glyphs().empty());
}

// A scene with only the help box, the category caption and one image: the
// rest is skipped (no layer bound, no text made), never read.
constexpr const char* SparseScenes = R"(Begin Object Class=PellUIScene Name=ui_help_11
    Begin Object Class=PellUITextBox Name=txb_help
        WidgetId=45
        Position=(X=840.000000,Y=140.000000)
        Size=(X=380.000000,Y=84.000000)
    End Object
    Begin Object Class=PellUITextBox Name=txt_not_a_caption
        WidgetId=39
        Position=(X=840.000000,Y=240.000000)
        Size=(X=100.000000,Y=24.000000)
    End Object
    Begin Object Class=PellUIText Name=txb_not_a_box
        WidgetId=38
        Position=(X=960.000000,Y=240.000000)
        Size=(X=100.000000,Y=24.000000)
    End Object
    Begin Object Class=PellUIImage Name=img_back
        WidgetId=4
        Position=(X=820.000000,Y=120.000000)
        Size=(X=420.000000,Y=268.000000)
    End Object
End Object
Begin Object Class=PellUIScene Name=ui_help_12
End Object
Begin Object Class=PellUIScene Name=ui_help_13
End Object
Begin Object Class=PellUIScene Name=ui_help_14
End Object
)";

// Swaps only the scenes the screen is opened over; sheets and helpers stay those of the parent
// fixture.
class DaxMenuInfoSkillHelpPanelArtsSparseTest : public DaxMenuInfoSkillHelpPanelArtsTest
{
protected:
    void ImportSkillHelpScenes() override { ImportScenes("MENU_0070_00", SparseScenes); }
};

TEST_F(DaxMenuInfoSkillHelpPanelArtsSparseTest, MissingWidgetsAndAnimationsAreSkipped)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    auto* Arts = Panel<UDaxMenuInfoSkillHelpPanelArts>(Ctrl, DAXSKILLHELP_SLOT_ARTS);
    auto* Etc = Panel<UDaxMenuInfoSkillHelpPanelEtc>(Ctrl, DAXSKILLHELP_SLOT_ETC);
    ASSERT_NE(Arts, nullptr);
    ASSERT_NE(Etc, nullptr);
    EXPECT_FALSE(Arts->AreLayersBound());
    ASSERT_EQ(Arts->OwnedTexts.size(), size_t(DAXSKILLHELP_ACTION_TEXTS));
    // The list keeps its full length, with a handle of 0 for a text not made, so the text indices
    // stay valid. Widget 45 is a text box and yields the help text; 39 and 38 exist, but with
    // their classes swapped, and count as missing.
    for (int32 N = 0; N < DAXSKILLHELP_ACTION_TEXTS; ++N)
        EXPECT_EQ(Arts->OwnedTexts[size_t(N)].Handle > 0, N == DAXSKILLHELP_TEXT_HELP)
            << "a widget missing or of the other class makes no text: " << N;
    Ctrl->SetSkill(0, -1);
    // A fixed number of frames is run instead of waiting for a state, as these scenes hold no
    // animations.
    for (int32 I = 0; I < 10; ++I)
        Frame();
    EXPECT_EQ(TextOf(Arts, DAXSKILLHELP_TEXT_HELP), u"Slash");
    EXPECT_EQ(Arts->ApCost, 12);
    Ctrl->SetSkill(1, -1);
    for (int32 I = 0; I < 10; ++I)
        Frame();
    EXPECT_EQ(Etc->OwnedTexts.size(), size_t(DAXSKILLHELP_ACTION_TEXTS));
    EXPECT_EQ(Etc->LastAction, 1) << "an empty scene still follows";
}
} // namespace
