/*
 * Follows a subtitle window through its life: it is created closed, opened by a line, given new
 * text while open, made to hold a line back while closing, and ended by an empty line, by its own
 * text or by a link. Make creates a window and stores its id in the fixture, where the next Make
 * overwrites it. Run lets time pass, and two steps of 0.2 are enough to finish an opening or a
 * closing. The subtitle links are global, so the fixture empties them around each test.
 */
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"

#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextWindowsTestKit.h"

#include <gtest/gtest.h>

namespace
{
class PellSubtitleWindowTest : public FPellTextWindowsTest
{
protected:
    void SetUp() override
    {
        FPellTextWindowsTest::SetUp();
        ImportSubtitleScene();
        // The setting decides whether text is drawn, so the tests start with it on.
        Menu->SystemData.SetSubtitleOn(true);
        PellSubtitle_GetLinks() = {};
    }
    void TearDown() override
    {
        // A test may have stored a function here that refers to its own local variables, so it has
        // to go before another test can call it.
        PellSubtitle_GetLinks() = {};
        FPellTextWindowsTest::TearDown();
    }
    UPellSubtitleWindow* Make()
    {
        Id = Windows->CreateWindow<UPellSubtitleWindow>();
        return Windows->FindWindow<UPellSubtitleWindow>(Id);
    }
    // The plain text of the window's on-screen text.
    static FString Shown(const UPellSubtitleWindow* Window)
    {
        // The text is found through the window's handle. A released text gives "(none)", so a
        // comparison fails with a readable value and no null is read.
        const FPellTextEntry* Entry = Messages().FindText(Window->TextHandle);
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes) : FString(TEXT("(none)"));
    }
    int32 Id = -1;
};

TEST_F(PellSubtitleWindowTest, ALineOpensAClosedWindowLaidOutFromSceneTwoAndReplacesTheTextWhileOpen)
{
    UPellSubtitleWindow* Window = Make();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSED) << "a new subtitle window is closed by its creation";
    EXPECT_TRUE(Window->HasFlag(PELLWINDOW_REMOVE_WHEN_CLOSED) &&
                Window->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
    // Keeps the window registered should it reach the closed state, so the pointer stays good for
    // the rest of the test.
    Window->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, false);

    Window->ShowLine(TEXT("EV0010_0_EV0_MSG"), TEXT("The journey begins"));
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Window->X, 160.0f);
    EXPECT_EQ(Window->Width, 960.0f);
    EXPECT_EQ(Window->Skin, nullptr);
    EXPECT_TRUE(Window->bLateDraw) << "drawn over movies";
    const int32 Handle = Window->TextHandle;
    EXPECT_EQ(Shown(Window), TEXT("The journey begins"));

    // The refusal shows in two ways: the result is 0 and the text on screen is still the first
    // line.
    EXPECT_EQ(Window->StartSubtitle(TEXT("Ignored")), 0) << "start refuses an open window";
    EXPECT_EQ(Shown(Window), TEXT("The journey begins"));

    Run(0.2f, 2);
    ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    Window->ShowLine(TEXT("EV0010_0_EV0_MSG"), TEXT("Across the sea"));
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN) << "an open window keeps its state";
    // The handle is the same as before, so the new line went into the existing text entry and no
    // second one was made.
    EXPECT_EQ(Window->TextHandle, Handle);
    EXPECT_EQ(Shown(Window), TEXT("Across the sea"));
    EXPECT_EQ(Window->SubtitleText, TEXT("Across the sea"));
}

TEST_F(PellSubtitleWindowTest, ALineWhileClosingIsShownOnceClosedAndAnEmptyLineCloses)
{
    UPellSubtitleWindow* Window = Make();
    Window->ShowLine(TEXT("L"), TEXT("First"));
    Run(0.2f, 2);
    Window->Close();
    ASSERT_EQ(Window->GetState(), PELLWINDOW_CLOSING);
    Window->ShowLine(TEXT("L"), TEXT("Second"));
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING);
    // The line is held back and the closing goes on; the state does not jump back to opening.
    EXPECT_TRUE(Window->HasPendingLine());

    // The removal flag is still set on this window, so the waiting line has to be taken up in the
    // same tick that closes it. One tick later the window would be gone.
    Run(0.2f, 2);
    ASSERT_EQ(Windows->FindWindow(Id), Window) << "reopened in the tick it closed, so not removed";
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING);
    EXPECT_FALSE(Window->HasPendingLine());
    EXPECT_EQ(Shown(Window), TEXT("Second"));

    // An empty line closes and forgets a line that was waiting.
    Run(0.2f, 2);
    Window->Close();
    Window->ShowLine(TEXT("L"), TEXT("Third"));
    Window->ShowLine(TEXT("L"), FString());
    EXPECT_FALSE(Window->HasPendingLine());
    Run(0.2f, 2);
    EXPECT_EQ(Windows->FindWindow(Id), nullptr) << "closed for good and removed";

    UPellSubtitleWindow* Other = Make();
    // The last part reads the window after it closed, which needs the removal switched off.
    Other->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, false);
    Other->ShowLine(TEXT("L"), TEXT("Open"));
    Run(0.2f, 2);
    Other->ShowLine(TEXT("L"), FString());
    EXPECT_EQ(Other->GetState(), PELLWINDOW_CLOSING);
    Run(0.2f, 2);
    EXPECT_EQ(Other->GetState(), PELLWINDOW_CLOSED);
    EXPECT_EQ(Other->TextHandle, -1) << "the closed window let its text go";
}

TEST_F(PellSubtitleWindowTest, TheSettingDecidesTheDrawingButTheLineRunsAndEndsEitherWay)
{
    for (const bool bOn : {true, false})
    {
        SCOPED_TRACE(bOn ? "subtitles on" : "subtitles off");
        Menu->SystemData.SetSubtitleOn(bOn);
        UPellSubtitleWindow* Window = Make();
        Window->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, false);
        // A line that ends itself (end with flag 1).
        Window->ShowText(FCodes().Text(u"Hi").Code(PELLCODE_EndFlags).Word(1).End());
        Run(0.2f, 2);
        // Drops whatever was drawn before the count starts.
        Glyphs();
        size_t Drawn = 0;
        // The limit of 60 frames, 6 seconds of text time, turns a line that never ends into a
        // failed check and not an endless loop.
        for (int32 Frame = 0; Frame < 60 && Window->GetState() == PELLWINDOW_OPEN; ++Frame)
        {
            Window->Draw(Canvas.get());
            Drawn += Glyphs().size();
            Run(0.1f);
        }
        EXPECT_EQ(Drawn > 0, bOn);
        EXPECT_NE(Window->GetState(), PELLWINDOW_OPEN) << "the finished line closed the window";
        // Removal when closed is off, so the window is destroyed by hand before the next round.
        // The call gets a copy, which leaves Id alone.
        int32 Gone = Id;
        Windows->DestroyWindow(Gone);
    }
}

TEST_F(PellSubtitleWindowTest, ANewSubtitleWindowClosesTheOthersAndTheFieldCanEndOneAtOnce)
{
    UPellSubtitleWindow* First = Make();
    First->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, false);
    First->ShowLine(TEXT("L"), TEXT("One"));
    // Creating the second window is enough to close the first; no line has been shown in it yet.
    UPellSubtitleWindow* Second = Make();
    EXPECT_EQ(First->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(Second->GetState(), PELLWINDOW_CLOSED);

    Second->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, false);
    Second->ShowLine(TEXT("L"), TEXT("Two"));
    bool bBackToTitle = false;
    PellSubtitle_GetLinks().ShouldCloseAtOnce = [&] { return bBackToTitle; };
    // The short step keeps the window in its opening state, so the next step shows it going
    // straight to closed without a closing phase.
    Run(0.05f);
    EXPECT_EQ(Second->GetState(), PELLWINDOW_OPENING);
    bBackToTitle = true;
    Run(0.05f);
    EXPECT_EQ(Second->GetState(), PELLWINDOW_CLOSED);
    EXPECT_EQ(Second->TextHandle, -1);
}

TEST_F(PellSubtitleWindowTest, AMessageOfATableLoadsTheTableAndIsShown)
{
    UPellSubtitleWindow* Window = Make();
    Window->ShowMessage(TEXT("EV0010_0_EV0_MSG"), TEXT("EV0010_0_EV0_MSG_000"));
    bool bLoaded = false;
    // Nothing here loaded the table beforehand, so finding its record shows that ShowMessage asked
    // for it.
    for (const FPellMessageResourceRecord& Record : Messages().GetMessageResources())
        bLoaded = bLoaded || Record.Name == TEXT("EV0010_0_EV0_MSG");
    EXPECT_TRUE(bLoaded);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING) << "the table's answer is shown";
}
} // namespace
