// The negotiation talk and its name plate over the common windows' kit: the
// typewriter line drawn once, the end by the wait time or a key, the
// party-share tutorial's two pages before the first talk can end, and the
// texts and windows released.
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
// The talk wait: 60 frames of "define_menu" row 14.
constexpr float WaitSeconds = 2.0f;

// Runs a UPellNegotiationsTalk on the common windows' kit. Start opens a talk, UntilTextDone runs
// frames until its line is out, and the tests then end it by time, by a key or by closing. The
// tutorial holds a talk open until its flag is set, so a test that is not about it calls
// SkipTutorial before the text is out.
class PellNegotiationsTalkTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        UPellNegotiationsTalk::StaticClass();
        UPellNegotiationsCharaName::StaticClass();
        UPellSystemMessageWindow::StaticClass();
        UPackage* Defines = CreatePackage(TEXT("DEFINE_MENU") + Pell_CurrentLanguageSuffix());
        // A table already in the package is reused, so a later SetUp writes to that object instead
        // of constructing a second one under the same name.
        auto* Table = FindObject<UPellMenuData>(Defines, TEXT("define_menu"));
        if (!Table)
            Table = ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Defines, FName(TEXT("define_menu")));
        // Written before the base SetUp, so the row is in place when the menu's constants are
        // read. The assertion below checks the conversion: 60 frames at 30 a second are 2.0
        // seconds.
        Table->SetCell(PELLTALK_WAIT_DEFINE, 1, TEXT("60"));
        FPellCommonWindowTest::SetUp();
        ASSERT_FLOAT_EQ(Menu->Resources.GetConstants().GetDefineMenuFloat(PELLTALK_WAIT_DEFINE), WaitSeconds);
        Face = ConstructObject<UTexture2D>(GetTransientPackage());
        // The fixture holds the texture by a plain pointer that the garbage collector does not
        // see, so it is rooted until TearDown.
        Face->AddToRoot();
        Talk = Create<UPellNegotiationsTalk>();
        ASSERT_NE(Talk, nullptr);
    }
    void TearDown() override
    {
        Face->RemoveFromRoot();
        FPellCommonWindowTest::TearDown();
    }

    static FPellCodes Line(std::u16string_view Text) { return FCodes().Text(Text).Code(PELLCODE_MessageEnd).C; }
    // The line is closed by an end code, while the name is passed as bare characters.
    void Start(std::u16string_view Text = u"hello") { Talk->StartTalk(Line(Text), FCodes().Text(u"Mira").C, Face); }
    // Frames until the text is out (the talk window open).
    void UntilTextDone()
    {
        // The window has to be open as well as the text ended. The limit of 300 frames turns a
        // typewriter that never finishes into a failed assertion instead of an endless loop.
        for (int32 I = 0; I < 300 && (Talk->GetState() != PELLWINDOW_OPEN ||
                                      Messages().GetTextMode(Talk->m_TextHandle) != PTM_Ended);
             ++I)
            Frame();
        ASSERT_EQ(Messages().GetTextMode(Talk->m_TextHandle), PTM_Ended);
    }
    int32 LiveTexts()
    {
        // Handles start at 1, so the slot count itself is the last one looked at. The count covers
        // the whole message manager, which is why the tests compare it with a count taken
        // beforehand.
        int32 N = 0;
        for (int32 Handle = 1; Handle <= Messages().GetSlotCount(); ++Handle)
            N += Messages().HasText(Handle) ? 1 : 0;
        return N;
    }
    UPellSystemMessageWindow* Tutorial() const
    {
        // Looked up by id on each call, so a page whose window is gone comes back as null and not
        // as a stale pointer.
        return Windows->FindWindow<UPellSystemMessageWindow>(Talk->m_TutorialWindow);
    }
    // Sets the same flag that the talk sets by itself after the second page.
    void SkipTutorial() { Menu->m_TutorialFlags |= PELLTUTORIAL_PARTY_SHARE; }

    UPellNegotiationsTalk* Talk = nullptr;
    UTexture2D* Face = nullptr;
};

TEST_F(PellNegotiationsTalkTest, InitTakesThePlateSkinSceneSeventyTwoTheLayersAndMakesTheNamePlate)
{
    UTexture2D* Plate = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9000_00_INTER")), TEXT("me1v_window_plate01c"));
    UPellNegotiationsCharaName* Name = Talk->GetNamePlate();
    ASSERT_NE(Name, nullptr);
    // The casts give both windows one pointer type, without which the braced list would not
    // compile.
    for (UPellGeneralWindow* W : {static_cast<UPellGeneralWindow*>(Talk), static_cast<UPellGeneralWindow*>(Name)})
    {
        EXPECT_EQ(W->GetSkin(), Plate);
        // Checked for null first, because the comparison below would also pass if both sides were
        // null.
        ASSERT_NE(W->UIScene, nullptr);
        EXPECT_EQ(W->UIScene, Menu->GetUIScene(PELLTALK_SCENE));
        EXPECT_TRUE(W->AreLayersBound());
        EXPECT_EQ(W->FrameStyle, 0);
        EXPECT_EQ(W->GetState(), PELLWINDOW_UNOPENED);
    }
    // Talk state 0 means no talk is running, both before the first and after an end, and -1 means
    // one is. The text handle uses -1 the other way round, for no text.
    EXPECT_EQ(Talk->GetTalkState(), 0);
    EXPECT_EQ(Talk->m_TextHandle, -1);
}

TEST_F(PellNegotiationsTalkTest, StartTalkPlaysNinetyOpensBothWindowsAndRunsUntilTheTalkEnds)
{
    SkipTutorial();
    // Empties the record of sounds, so the next call returns only what Start plays.
    Played();
    Start();
    EXPECT_EQ(Played(), (std::vector<int32>{PELLTALK_OPEN_SOUND}));
    EXPECT_EQ(Talk->GetTalkState(), -1);
    EXPECT_EQ(Talk->GetState(), PELLWINDOW_OPENING);
    UPellNegotiationsCharaName* Name = Talk->GetNamePlate();
    EXPECT_EQ(Name->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(PellMessageManager::ToPlainText(Name->m_CharaName), FString(TEXT("Mira")));
    EXPECT_EQ(Name->m_FaceTexture, Face);
    ASSERT_TRUE(Messages().HasText(Talk->m_TextHandle));
    EXPECT_EQ(Messages().FindText(Talk->m_TextHandle)->Skippable, 1) << "the confirm keys skip the typewriter";
    EXPECT_EQ(Talk->m_PlayerInput, Input);
    UntilTextDone();
    EXPECT_EQ(Talk->GetTalkState(), -1) << "the text is out; the talk waits";
}

TEST_F(PellNegotiationsTalkTest, OnceTheTextIsOutTheTalkEndsByTheWaitTimeOrAConfirmOrCancelKey)
{
    SkipTutorial();
    // Keys are pressed in the frame and Repeats are reported as repeating. A case with both sets
    // empty stands for the wait time.
    struct FCase
    {
        const char* Name;
        std::set<uint8> Keys;
        std::set<uint8> Repeats;
    };
    const std::vector<FCase> Cases = {
        {"the wait time", {}, {}},
        {"confirm", {PELLKEY_DECIDE}, {}},
        {"cancel", {PELLKEY_CANCEL}, {}},
        {"confirm repeating", {}, {PELLKEY_DECIDE}},
    };
    // All the cases share one talk window, so each pass after the first also checks that a hidden
    // talk can be started again.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Start();
        UntilTextDone();
        // If the wait had already run out here, the key cases would end by time and prove nothing
        // about the keys.
        ASSERT_LT(Talk->m_TalkTime, WaitSeconds);
        int32 Frames = 0;
        if (C.Keys.empty() && C.Repeats.empty())
        {
            // The time is checked before each frame, so a talk still running is never seen past
            // 2.0 seconds, and the frame that ends it is the one that carries the time over. The
            // limit of 200 leaves ample room for a wait of 60 frames.
            for (; Frames < 200 && Talk->GetTalkState() != 0; ++Frames)
            {
                EXPECT_LE(Talk->m_TalkTime, WaitSeconds) << "still running past the wait";
                Frame();
            }
            EXPECT_GT(Talk->m_TalkTime, WaitSeconds);
        }
        else
            Frame(C.Keys, 1.0f / 30.0f, C.Repeats);
        // The key cases get here after a single frame, so the talk has to end in the very frame
        // that brings the key.
        EXPECT_EQ(Talk->GetTalkState(), 0);
        EXPECT_EQ(Talk->GetState(), PELLWINDOW_HIDING);
        EXPECT_EQ(Talk->GetNamePlate()->GetState(), PELLWINDOW_HIDING) << "the name plate goes too";
        UntilState(Talk, PELLWINDOW_HIDDEN);
    }
}

TEST_F(PellNegotiationsTalkTest, TheFirstTalkShowsBothTutorialPagesBeforeItCanEnd)
{
    Start();
    UntilTextDone();
    UPellSystemMessageWindow* Page = Tutorial();
    ASSERT_NE(Page, nullptr) << "the first page once the text is out";
    EXPECT_EQ(Talk->m_TutorialPage, 0);
    UntilOpen(Page);
    // Past the wait time and with keys held for the talk, the page holds it.
    for (int32 I = 0; I < 90; ++I)
        Frame();
    // Ninety frames outlast the sixty of the wait, so a state still at -1 shows that the page is
    // what holds the talk.
    EXPECT_EQ(Talk->GetTalkState(), -1);
    EXPECT_EQ(Tutorial(), Page);

    // Each page goes with the confirm key; the second follows the first.
    const int32 FirstId = Talk->m_TutorialWindow;
    Frame({PELLKEY_DECIDE});
    for (int32 I = 0; I < 200 && Talk->m_TutorialPage == 0; ++I)
        Frame();
    // Looked up by the saved id, since Page may no longer point to a live window.
    EXPECT_EQ(Windows->FindWindow(FirstId), nullptr) << "the first page's window is gone";
    EXPECT_EQ(Talk->m_TutorialPage, 1);
    EXPECT_EQ(Talk->GetTalkState(), -1);
    // The page number can change some frames before the second window exists, so the two are
    // waited for separately.
    for (int32 I = 0; I < 200 && !Tutorial(); ++I)
        Frame();
    Page = Tutorial();
    ASSERT_NE(Page, nullptr) << "the second page";
    UntilOpen(Page);
    // The flag is still clear while the second page is open. It is set only after that page has
    // been confirmed, so opening the pages does not yet count as having shown them.
    EXPECT_EQ(Menu->m_TutorialFlags & PELLTUTORIAL_PARTY_SHARE, 0u);
    Frame({PELLKEY_DECIDE});
    // No further key is given: once the second page is confirmed, plain frames are enough to end
    // the talk.
    for (int32 I = 0; I < 200 && Talk->GetTalkState() != 0; ++I)
        Frame();
    EXPECT_NE(Menu->m_TutorialFlags & PELLTUTORIAL_PARTY_SHARE, 0u) << "shown once";
    EXPECT_EQ(Talk->GetTalkState(), 0) << "then the talk ends";
    EXPECT_EQ(Talk->m_TutorialWindow, -1);

    // The next talk ends with no tutorial.
    UntilState(Talk, PELLWINDOW_HIDDEN);
    // The flag stays set in the menu, so this talk has no page to hold it and one confirm ends it
    // within a frame.
    Start(u"again");
    UntilTextDone();
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Talk->GetTalkState(), 0);
    EXPECT_EQ(Talk->m_TutorialWindow, -1);
}

TEST_F(PellNegotiationsTalkTest, TheTypewriterTextIsDrawnOnceWhereTheBoxStandsInTheWindow)
{
    SkipTutorial();
    Start(u"abcdef");
    UntilTextDone();
    UUIObject* Box = Talk->FindChildWidget(75);
    ASSERT_NE(Box, nullptr);
    // The expected place has two parts: the offset of box 75 summed up to widget 69, and the
    // window's own X and Y added in the checks below.
    const FVector2D Inside = Box->GetPositionSumTo(Talk->FindChildWidget(69));
    // Drops the glyphs recorded so far, so the next call returns only those of this Draw.
    Glyphs();
    Talk->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Drawn = Glyphs();
    // The whole string is compared, so a line drawn twice would show up as twelve characters.
    EXPECT_EQ(Chars(Drawn), u"abcdef") << "once, not twice";
    ASSERT_FALSE(Drawn.empty());
    EXPECT_NEAR(Drawn[0].X, Talk->X + Inside.X, 1.0f);
    EXPECT_NEAR(Drawn[0].Y, Talk->Y + Inside.Y, 1.0f);
}

TEST_F(PellNegotiationsTalkTest, TheNamePlateDrawsTheNameWhereItsBoxStands)
{
    SkipTutorial();
    Start();
    UPellNegotiationsCharaName* Name = Talk->GetNamePlate();
    UntilOpen(Name);
    UUIObject* Box = Name->FindChildWidget(78);
    ASSERT_NE(Box, nullptr);
    const FVector2D Inside = Box->GetPositionSumTo(Name->FindChildWidget(29));
    Glyphs();
    Name->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Drawn = Glyphs();
    std::u16string Line;
    // Only characters from A to z are kept, so spaces, digits or other glyphs drawn with the plate
    // do not disturb the comparison.
    for (const FDrawnGlyph& G : Drawn)
        if (G.Char >= u'A' && G.Char <= u'z')
            Line.push_back(G.Char);
    EXPECT_EQ(Line, u"Mira");
    // Searched for in the full list because Line keeps no positions, and the first glyph drawn
    // need not belong to the name.
    auto First = std::find_if(Drawn.begin(), Drawn.end(), [](const FDrawnGlyph& G) { return G.Char == u'M'; });
    ASSERT_NE(First, Drawn.end());
    EXPECT_NEAR(First->X, Name->X + Inside.X, 1.0f);
    EXPECT_NEAR(First->Y, Name->Y + Inside.Y, 1.0f);
}

TEST_F(PellNegotiationsTalkTest, ANewTalkReleasesTheTextOfTheOldOne)
{
    SkipTutorial();
    const int32 Before = LiveTexts();
    Start(u"one");
    EXPECT_EQ(LiveTexts(), Before + 1);
    // Both talks start while the one before is still running, so the old text has to be released
    // by the start itself and not by an end.
    Start(u"two");
    Start(u"three");
    EXPECT_EQ(LiveTexts(), Before + 1) << "one text per talk window";
    // The count alone would also hold if the new text had been refused and the old one kept.
    EXPECT_EQ(PellMessageManager::ToPlainText(Messages().FindText(Talk->m_TextHandle)->Codes), FString(TEXT("three")));
}

TEST_F(PellNegotiationsTalkTest, ClosingReleasesTheTextDestroysTheNamePlateAndClosesTheScene)
{
    SkipTutorial();
    const int32 Before = LiveTexts();
    Start();
    // The ids are taken before closing, because the talk resets m_NamePlate to -1.
    const int32 PlateId = Talk->m_NamePlate;
    const int32 TalkId = Talk->WindowId;
    Talk->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, false); // kept to look at
    Talk->Close();
    // Close only begins the closing, so the releases are checked once the state is CLOSED.
    EXPECT_EQ(Talk->GetState(), PELLWINDOW_CLOSING);
    UntilState(Talk, PELLWINDOW_CLOSED);
    // Shows that the talk window still exists, which the reads through Talk below depend on.
    ASSERT_EQ(Windows->FindWindow(TalkId), Talk);
    EXPECT_EQ(Windows->FindWindow(PlateId), nullptr);
    EXPECT_EQ(Talk->m_NamePlate, -1);
    EXPECT_EQ(Talk->m_TextHandle, -1);
    EXPECT_EQ(LiveTexts(), Before);
    EXPECT_TRUE(Talk->m_TalkText.empty());
    EXPECT_EQ(Talk->UIScene, nullptr);
}

} // namespace
