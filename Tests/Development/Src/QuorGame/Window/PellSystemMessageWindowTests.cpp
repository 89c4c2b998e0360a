/*
 * Covers the system message box: its mode bits, the way it shrinks around short text, how it
 * closes, its key plate and its sounds. The fixture replaces two message links, so the window
 * finds an input object and the button in Pressed counts as triggered. Text only advances when the
 * window is both drawn and run, which is why the longer tests do the two in turn. The old links
 * are saved first and put back at the end.
 */
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"

#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextWindowsTestKit.h"

#include <gtest/gtest.h>

namespace
{
class PellSystemMessageWindowTest : public FPellTextWindowsTest
{
protected:
    void SetUp() override
    {
        FPellTextWindowsTest::SetUp();
        ImportScenes("MENU_0060_00", PellTestSystemMessageScene);
        SavedLinks = PellMessage_GetLinks();
        // The menu manager serves as the input object. The key link below ignores the object and
        // compares the key alone, so its type does not matter.
        PellMessage_GetLinks().FindInput = [this] { return static_cast<UObject*>(Menu); };
        PellMessage_GetLinks().IsVKeyTrg = [this](UObject*, uint8 Key) { return Key == Pressed; };
    }
    void TearDown() override
    {
        PellMessage_GetLinks() = SavedLinks;
        FPellTextWindowsTest::TearDown();
    }
    UPellSystemMessageWindow* Make()
    {
        Id = Windows->CreateWindow<UPellSystemMessageWindow>();
        return Windows->FindWindow<UPellSystemMessageWindow>(Id);
    }
    static FPellCodes Text(std::u16string_view Chars) { return FCodes().Text(Chars).Close(); }

    FPellMessageLinks SavedLinks;
    // Stays triggered in every frame until a test changes it; there is no release.
    uint8 Pressed = 0;
    int32 Id = -1;
};

TEST_F(PellSystemMessageWindowTest, ASecondShowWhileOpenAnswersZeroAndChangesNothing)
{
    UPellSystemMessageWindow* Window = Make();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->HasFlag(PELLWINDOW_TOP_PASS)) << "drawn after the fades";
    EXPECT_EQ(Window->Input, Menu) << "the player's input";
    ASSERT_EQ(Window->ShowMessage(Text(u"Saved."), 1, 0), 1);
    const int32 Handle = Window->TextHandle;
    const uint32 Mode = Window->Mode;
    EXPECT_EQ(Mode, PELLSYSMSG_WAIT | PELLSYSMSG_CLOSE_WHEN_DONE);
    EXPECT_EQ(Window->GetLayer(), 9);
    // Text, wait argument and last argument all differ from the first call, so a partly applied
    // second message would show in the handle, the mode or the text.
    EXPECT_EQ(Window->ShowMessage(Text(u"Another"), 0, 1), 0);
    EXPECT_EQ(Window->TextHandle, Handle);
    EXPECT_EQ(Window->Mode, Mode);
    EXPECT_EQ(PellMessageManager::ToPlainText(Messages().FindText(Handle)->Codes), TEXT("Saved."));
}

TEST_F(PellSystemMessageWindowTest, AShortTextShrinksTheBoxFromTheBottomAndKeepsItCentred)
{
    UPellSystemMessageWindow* Window = Make();
    // One line of the 10 x 20 font: 6 glyphs, 60 wide, 20 high.
    ASSERT_EQ(Window->ShowMessage(Text(u"Saved."), 1, 0), 1);
    // The text area is 80 high and one line needs 20, so the box loses 60. The plate and the
    // bottom edge move up by that amount.
    const float R = 80.0f - 20.0f;
    EXPECT_EQ(Window->PlateOffsetY, -R);
    EXPECT_EQ(Window->TextOffsetY, 0.0f);
    // The 60 wide line is centred in 540, which puts it 240 from the left.
    EXPECT_EQ(Window->TextOffsetX, (540.0f - 60.0f) * 0.5f);
    EXPECT_EQ(Window->MainLayer.Corners[1].Y, 290.0f + 140.0f - R) << "bottom edge moved up";
    Run(0.2f, 2);
    ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    // The height becomes 140 - 60 = 80. Centred on 360, the box then starts at 320 and the text,
    // 20 below its top, at 340.
    EXPECT_FLOAT_EQ(Window->Height, 140.0f - R);
    EXPECT_FLOAT_EQ(Window->Y + Window->Height * 0.5f, 360.0f) << "centred on the 720 lines";
    const FPellTextEntry* Entry = Messages().FindText(Window->TextHandle);
    ASSERT_NE(Entry, nullptr);
    EXPECT_FLOAT_EQ(Entry->OriginY, Window->Y + (310.0f - 290.0f));
}

TEST_F(PellSystemMessageWindowTest, WithoutTheWaitBitTheBoxGoesOnceTheTextIsOutWithItAButtonClosesIt)
{
    UPellSystemMessageWindow* Window = Make();
    ASSERT_EQ(Window->ShowMessage(Text(u"Hi"), 0, 9), 1);
    // Looking the window up in the condition ends the loop before Draw is called on a window that
    // has been removed. The limit of 100 stops a box that never closes.
    for (int32 Frame = 0; Frame < 100 && Windows->FindWindow(Id); ++Frame)
    {
        Window->Draw(Canvas.get());
        Glyphs();
        Run(0.1f);
    }
    EXPECT_EQ(Windows->FindWindow(Id), nullptr) << "closed and removed by itself";

    UPellSystemMessageWindow* Waiting = Make();
    ASSERT_EQ(Waiting->ShowMessage(Text(u"Hi"), 1, 9), 1);
    // Thirty frames of 0.1 are 3 seconds, far more than two letters need, so the box is waiting
    // for a button and not for its text.
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        Waiting->Draw(Canvas.get());
        Glyphs();
        Run(0.1f);
    }
    ASSERT_EQ(Waiting->GetState(), PELLWINDOW_OPEN) << "a waiting box stays";
    Pressed = PELLSYSMSG_CANCEL_BUTTON;
    Run(0.1f);
    EXPECT_EQ(Waiting->GetState(), PELLWINDOW_CLOSING);
}

TEST_F(PellSystemMessageWindowTest, AWaitingBoxOpenedBeforeThePlayersInputExistedStillClosesOnAButton)
{
    UObject* PlayerInput = nullptr; // the controller makes it in its first tick
    // The pointer is captured by reference, so setting it later changes what the link answers.
    PellMessage_GetLinks().FindInput = [&PlayerInput] { return PlayerInput; };
    UPellSystemMessageWindow* Waiting = Make();
    ASSERT_EQ(Waiting->ShowMessage(Text(u"Hi"), 1, 9), 1);
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        Waiting->Draw(Canvas.get());
        Glyphs();
        Run(0.1f);
    }
    ASSERT_EQ(Waiting->GetState(), PELLWINDOW_OPEN);
    // The input appears after the box was created and opened. The box still has to react, so it
    // cannot rely on the answer it got at creation.
    PlayerInput = Menu;
    Pressed = PELLSYSMSG_CONFIRM_BUTTON;
    Run(0.1f);
    EXPECT_EQ(Waiting->GetState(), PELLWINDOW_CLOSING);
}

TEST_F(PellSystemMessageWindowTest, OnlyAWaitingBoxDrawsItsKeyPlateWhereTheShrunkBoxEnds)
{
    std::vector<std::vector<FDrawnGlyph>> Drawn;
    for (const int32 bWait : {0, 1})
    {
        UPellSystemMessageWindow* Window = Make();
        // The frame would add tiles of its own, and the count below has to differ by the plate
        // alone.
        Window->Skin = nullptr; // no frame tiles
        ASSERT_EQ(Window->ShowMessage(Text(u"Saved."), bWait, 9), 1);
        Run(0.2f, 2);
        Glyphs();
        Window->Draw(Canvas.get());
        Drawn.push_back(Glyphs());
        int32 Gone = Id;
        Windows->DestroyWindow(Gone);
    }
    ASSERT_EQ(Drawn[1].size(), Drawn[0].size() + 1) << "the plate is one more tile";
    // The plate comes first in the list, ahead of the text glyphs.
    const FDrawnGlyph& Plate = Drawn[1][0];
    const float R = 80.0f - 20.0f;
    EXPECT_FLOAT_EQ(Plate.W, 24.0f);
    // 398 in the scene is 108 below the frame's top; the box moved so it is centred.
    const float Top = (720.0f - (140.0f - R)) * 0.5f;
    // With R = 60 the box is 80 high and starts at 320, so the plate lands at 320 + 108 - 60 =
    // 368.
    EXPECT_FLOAT_EQ(Plate.Y, Top + 108.0f - R);
}

TEST_F(PellSystemMessageWindowTest, KindsPickTheirSoundsAndAWaitingBoxSoundsItsClose)
{
    const struct
    {
        int32 Kind;
        int32 Sound;
    } Cases[] = {{0, 30}, {1, 31}, {2, 32}, {3, 33}, {4, 211}, {5, 212}, {6, 0}, {-1, 0}};
    for (const auto& C : Cases)
        EXPECT_EQ(PellSystemMessage_KindSound(C.Kind), C.Sound) << "kind " << C.Kind;
    EXPECT_EQ(PELLSYSMSG_CLOSE_SOUND, 34);
}

TEST_F(PellSystemMessageWindowTest, TheMenuManagersEntryPointShowsALabelledMessage)
{
    const int32 Shown = Menu->OpenSystemMessage(TEXT("msg_missing_label"), 1, 0);
    // The entry point returns a window id, and the typed lookup shows that it belongs to a system
    // message window.
    auto* Window = Windows->FindWindow<UPellSystemMessageWindow>(Shown);
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING);
    EXPECT_TRUE(Window->Mode & PELLSYSMSG_WAIT);
}
} // namespace
