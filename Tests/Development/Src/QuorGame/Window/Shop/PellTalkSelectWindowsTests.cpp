// The talk-select windows as the player answers them: the cancel key's
// target, wrapping, the talk's choice delay, the screen clamp and what an
// open question draws.
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTop.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

namespace
{
// Key numbers handed to Frame. The cursor keys go in its third argument, DECIDE and CANCEL in its
// first; the cancel test fills both with each key because its table mixes the two kinds.
constexpr uint8 UP = 28, DOWN = 29, DECIDE = 32, CANCEL = 33;

// Adds to the shop panel fixture what both kinds of question need: a way to set the choice delay,
// to build choice texts and to open a two-row shop question with its opening sounds already taken.
class PellTalkSelectWindowsTest : public FPellShopPanelsTest
{
protected:
    // The choice delay of the talk (row 15 of "define_menu") in frames.
    void SetChoiceDelayFrames(int32 Frames)
    {
        auto* Table = ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(),
                                                     CreatePackage(TEXT("DEFINE_MENU") + Pell_CurrentLanguageSuffix()),
                                                     FName(TEXT("define_menu")));
        // Every row gets a "0" first, the delay row among them, so the real delay has to be
        // written after this loop.
        for (int32 Row = 0; Row < PELL_DEFINE_MENU_COUNT; ++Row)
            Table->SetCell(Row, 1, TEXT("0"));
        // The cell holds text, so the count goes in as decimal digits: 9 becomes "9", which is 0.3
        // s at 30 frames a second. LoadResidents follows once the table is filled, and the test
        // sets the delay before it makes its window.
        Table->SetCell(PELLTALKSELECT_CHOICE_DELAY_ROW, 1, FString::Printf(TEXT("%d"), Frames));
        Menu->Resources.LoadResidents();
    }
    // Keeps the order of the words, since a choice's text and its value are matched by position in
    // two separate arrays.
    static TArray<FPellCodes> Texts(std::initializer_list<const char16_t*> Words)
    {
        TArray<FPellCodes> Out;
        for (const char16_t* Word : Words)
            Out.push_back(PellMessage_FromString(Word));
        return Out;
    }
    // The values are 0 and 1, so here a decided value equals its row. Cancel is a row as well,
    // with -1 for none. Played() empties the sound record, so a test that follows hears just what
    // its own keys cause.
    UPellShopTalkSelectWindow* OpenYesNo(int32 Cancel, int32 Cursor)
    {
        auto* Window = Make<UPellShopTalkSelectWindow>();
        Window->OpenChoices({0, 1}, Texts({u"Y", u"N"}), Cancel, Cursor);
        UntilOpen(Window);
        Played();
        return Window;
    }
    // Whether the pointer's effect is shown (-1 without an effect).
    static int32 PointerShown(const UPellCursor2D* Cursor)
    {
        // The three-way result keeps a missing effect apart from a hidden one: a check for 0 fails
        // on -1 instead of passing by accident.
        return Cursor->m_PSComp ? int32(Cursor->m_PSComp->bDisp) : -1;
    }
};
} // namespace

// Value -1 means undecided, sound 24 is a cancel that moves and 23 a decision. With cancel row 1
// and the cursor on 0, the first press moves to 1 with 24; the second finds the cursor there
// already and decides 1 with 23.
TEST_F(PellTalkSelectWindowsTest, ShopQuestionCancelMovesToItsChoiceThenDecidesIt)
{
    struct FCase
    {
        const char* Name;
        int32 Cancel, Cursor;
        std::vector<uint8> Presses;
        int32 Value, FinalCursor;
        std::vector<int32> Sounds;
    };
    const FCase Cases[] = {
        {"cancel on no decides no", 1, 1, {CANCEL}, 1, 1, {23}},
        {"first cancel moves, second decides", 1, 0, {CANCEL, CANCEL}, 1, 1, {24, 23}},
        {"one cancel only moves", 1, 0, {CANCEL}, -1, 1, {24}},
        {"no cancel choice: nothing", -1, 0, {CANCEL}, -1, 0, {}},
        {"decide takes the cursor", 1, 0, {DECIDE}, 0, 0, {23}},
        {"decided: no more keys", 1, 1, {CANCEL, DOWN, DECIDE}, 1, 1, {23}},
    };
    for (const FCase& C : Cases)
    {
        UPellShopTalkSelectWindow* Window = OpenYesNo(C.Cancel, C.Cursor);
        for (uint8 Key : C.Presses)
            Frame({Key}, 1.0f / 30.0f, {Key});
        EXPECT_EQ(Window->GetDecidedValue(), C.Value) << C.Name;
        EXPECT_EQ(Window->Cursor, C.FinalCursor) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
        // The question is fully closed before the next case opens its own, so a case's keys meet
        // one question at a time.
        Window->Close();
        UntilState(Window, PELLWINDOW_CLOSED);
    }
}

// With two rows, UP from 0 lands on 1 and DOWN from 1 on 0; with three, DOWN from 2 lands on 0 and
// UP from 0 on 2.
TEST_F(PellTalkSelectWindowsTest, CursorWrapsOnEveryStepInBothWindows)
{
    UPellShopTalkSelectWindow* Shop = OpenYesNo(1, 0);
    Frame({}, 1.0f / 30.0f, {UP});
    EXPECT_EQ(Shop->Cursor, 1);
    Frame({}, 1.0f / 30.0f, {DOWN});
    EXPECT_EQ(Shop->Cursor, 0);
    EXPECT_EQ(Played(), (std::vector<int32>{22, 22}));

    // The values 5 to 7 differ from the rows 0 to 2, which shows that Cursor holds a row and not a
    // value.
    auto* Talk = Make<UPellTalkSelectWindow>();
    Talk->SetChoices({5, 6, 7}, Texts({u"A", u"B", u"C"}), -1, 2);
    UntilOpen(Talk);
    Frame({}, 1.0f / 30.0f, {DOWN});
    EXPECT_EQ(Talk->Cursor, 0);
    Frame({}, 1.0f / 30.0f, {UP});
    EXPECT_EQ(Talk->Cursor, 2);
}

TEST_F(PellTalkSelectWindowsTest, TalkChoicesWaitForTheDelayAndCancelNeverDecides)
{
    SetChoiceDelayFrames(9); // 0.3 s
    auto* Talk = Make<UPellTalkSelectWindow>();
    Talk->SetChoices({10, 20}, Texts({u"A", u"B"}), 1, 0);
    UntilOpen(Talk);
    Played();
    // Before the delay: decide and cancel do nothing, the pointer stays hidden,
    // the cursor keys still move.
    Frame({DECIDE});
    Frame({CANCEL});
    EXPECT_EQ(Talk->GetDecidedValue(), -1);
    EXPECT_EQ(Talk->Cursor, 0);
    EXPECT_EQ(PointerShown(Talk->m_Cursor), 0);
    Frame({}, 1.0f / 30.0f, {DOWN});
    EXPECT_EQ(Talk->Cursor, 1);
    Frame({}, 1.0f / 30.0f, {UP});
    EXPECT_EQ(Played(), (std::vector<int32>{22, 22}));
    // Four frames have passed since the window opened, fewer than the nine of the delay. Ten more
    // are enough however the earlier ones count.
    for (int32 I = 0; I < 10; ++I)
        Frame();
    EXPECT_EQ(PointerShown(Talk->m_Cursor), 1);
    // Cancel only moves to its choice, with sound 24.
    Frame({CANCEL});
    // The cursor already stands on the cancel row, yet this press decides nothing and plays 24
    // again, where the shop question would decide.
    Frame({CANCEL});
    EXPECT_EQ(Talk->GetDecidedValue(), -1);
    EXPECT_EQ(Talk->Cursor, 1);
    EXPECT_EQ(Played(), (std::vector<int32>{24, 24}));
    Frame({DECIDE});
    EXPECT_EQ(Talk->GetDecidedValue(), 20);
    EXPECT_EQ(Played(), (std::vector<int32>{23}));
    EXPECT_EQ(PointerShown(Talk->m_Cursor), 0);
}

TEST_F(PellTalkSelectWindowsTest, WindowPushedOffScreenComesBack)
{
    struct FCase
    {
        bool bTalk;
        float X, Y;
        // The expected numbers match a shift by the whole part of the overshoot, which keeps the
        // fraction. At X 1150.5 the right edge is 1350.5, 70.5 past 1280, so it moves 70 to
        // 1080.5; -3.25 moves 3 to -0.25. At Y 650.25 the talk window's bottom is 780.25, so it
        // moves 60 to 590.25.
        float ExpectedX, ExpectedY;
    };
    // Both are 200 x 130; the talk window is also kept above 720.
    const FCase Cases[] = {
        {false, 100.0f, 300.0f, 100.0f, 300.0f},  {false, -3.25f, 300.0f, -0.25f, 300.0f},
        {false, 1150.5f, 300.0f, 1080.5f, 300.0f}, {false, 1000.0f, 650.0f, 1000.0f, 650.0f},
        {true, 1150.5f, 650.25f, 1080.5f, 590.25f}, {true, -7.5f, 10.0f, -0.5f, 10.0f},
    };
    for (const FCase& C : Cases)
    {
        UPellSelectWindow* Window = nullptr;
        if (C.bTalk)
        {
            auto* Talk = Make<UPellTalkSelectWindow>();
            Talk->SetChoices({0, 1, 2}, Texts({u"A", u"B", u"C"}), -1, 0);
            Window = Talk;
        }
        else
            Window = OpenYesNo(1, 0);
        UntilOpen(Window);
        // This is a copy of the layer's record; the window sees the moved corners once
        // BindLayerRaw hands them back.
        FPellWindowLayer Rest = *Window->GetLayerRecord(PELLWINDOW_LAYER_MAIN);
        // One offset for all corners puts the first at the case's point and keeps the panel's
        // size.
        const float DX = C.X - Rest.Corners[0].X, DY = C.Y - Rest.Corners[0].Y;
        for (FVector2D& Corner : Rest.Corners)
            Corner = FVector2D(Corner.X + DX, Corner.Y + DY);
        Window->BindLayerRaw(PELLWINDOW_LAYER_MAIN, Rest);
        Frame();
        EXPECT_FLOAT_EQ(Window->X, C.ExpectedX) << C.bTalk << " " << C.X;
        EXPECT_FLOAT_EQ(Window->Y, C.ExpectedY) << C.bTalk << " " << C.Y;
        Window->Close();
        UntilState(Window, PELLWINDOW_CLOSED);
    }
}

TEST_F(PellTalkSelectWindowsTest, OpenQuestionDrawsItsChoicesAndTheHighlightOnTheCursorRow)
{
    UPellShopTalkSelectWindow* Window = OpenYesNo(1, 1);
    Frame();
    const auto Drawn = Tiles();
    EXPECT_EQ(Text(Drawn), u"YN");
    // The highlight (180 x 40) on row 1 of the list: 40 below row 0.
    const auto Highlight = Sized(Drawn, 180.0f, 40.0f);
    // A fatal check, because the next line indexes the first tile.
    ASSERT_EQ(Highlight.size(), 1u);
    EXPECT_FLOAT_EQ(Highlight[0].Y, Window->Y + 10.0f + 40.0f);
    EXPECT_EQ(Sized(Drawn, 200.0f, 8.0f).size(), 1u); // the frame image 25
    // The pointer glides to the anchor of the cursor row and is shown.
    EXPECT_EQ(PointerShown(Window->m_Cursor), 1);
    // Row 1 gives 10 + 40 + 10 = 60 below the window's top. The target is compared, so the glide
    // need not have finished.
    EXPECT_NEAR(Window->m_Cursor->TargetY, Window->Y + 10.0f + 40.0f + 10.0f, 0.5f);
}

TEST_F(PellTalkSelectWindowsTest, CustomiseConfirmationFlashesAndHidesOnTheFirstChoiceOnly)
{
    UPellCustomizeShop::StaticClass();
    UObject::StaticInitClasses();
    // The particle system is made under its name before the shop, whose flash effect is then
    // required to exist.
    ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(), CreatePackage(TEXT("MENU_9100_10_INTER")),
                                     FName(TEXT("ui_cus_flash_001")));
    Menu->CreateCustomizeShop(TEXT("CUSTOM_TST"));
    UPellCustomizeShop* Shop = Menu->GetCustomizeShop();
    ASSERT_NE(Shop, nullptr);
    ASSERT_NE(Shop->m_FlashEffect, nullptr);
    EXPECT_FALSE(Shop->m_FlashEffect->IsDisp()) << "made hidden";
    Shop->GetTopWindow()->Hide(); // a question is asked inside a mode
    Shop->SetConfirmFlash(true);
    struct FCase
    {
        int32 Cursor;
        bool bFlash;
    };
    for (const FCase C : {FCase{0, true}, FCase{1, false}})
    {
        // Clears the flash left by the first choice; otherwise the second case, which expects
        // none, would still find it shown.
        Shop->StopConfirmFlash();
        UPellShopTalkSelectWindow* Window = OpenYesNo(1, C.Cursor);
        Frame({DECIDE});
        EXPECT_EQ(Window->GetState() == PELLWINDOW_HIDING, C.bFlash) << C.Cursor;
        EXPECT_EQ(Shop->m_FlashEffect->IsDisp(), C.bFlash) << C.Cursor;
        // Sound 289 is not among the fixture's sounds: no confirmation runs,
        // the answer comes at once.
        EXPECT_EQ(Window->GetDecidedValue(), C.Cursor);
        // The sounds of the first choice are not compared; OpenYesNo discards them when the next
        // case starts.
        if (!C.bFlash)
        {
            EXPECT_EQ(Played(), std::vector<int32>{23});
        }
        Window->Close();
        UntilState(Window, PELLWINDOW_CLOSED);
    }
    Menu->ReleaseCustomizeShop();
}
