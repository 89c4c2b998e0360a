#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldManagerTestKit.h"

namespace
{
class DaxMenuFieldPanelMessageTest : public FFieldMenuTest
{
protected:
    void SetUp() override
    {
        FFieldMenuTest::SetUp();
        Step();
        Panel = MessagePanel();
        ASSERT_NE(Panel, nullptr);
        Steps(15);
    }
    const FieldMessageLine& Line(int32 I) const { return Panel->Lines[size_t(I)]; }
    // The plain text of a line's entry, "(none)" without one.
    std::u16string EntryText(int32 I) const
    {
        const FPellTextEntry* Entry = PellMessageManager::Get().FindText(Panel->OwnedTexts[size_t(I)].Handle);
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes).Str() : u"(none)";
    }
    // Frames until the line is fully in, at most two seconds.
    void UntilIn(int32 I)
    {
        for (int32 N = 0; N < 60 && Line(I).Slide < DAXMSG_SLIDE_IN; ++N)
            Step();
        ASSERT_FLOAT_EQ(Line(I).Slide, DAXMSG_SLIDE_IN);
    }
    void UntilOut(int32 I)
    {
        for (int32 N = 0; N < 60 && Line(I).IsVisible(); ++N)
            Step();
        ASSERT_FALSE(Line(I).IsVisible());
    }

    UDaxMenuFieldPanelMessage* Panel = nullptr;
};

TEST_F(DaxMenuFieldPanelMessageTest, InitTakesTheSceneTheSpeedsAndPlaceholders)
{
    // 15 and 10 frames of 1/30 s.
    EXPECT_FLOAT_EQ(Panel->SlideInSpeed, 2.0f);
    EXPECT_FLOAT_EQ(Panel->SlideOutSpeed, 3.0f);
    ASSERT_EQ(Panel->OwnedTexts.size(), 2u);
    for (int32 I = 0; I < 2; ++I)
    {
        EXPECT_GT(Panel->OwnedTexts[size_t(I)].Handle, 0);
        EXPECT_EQ(EntryText(I), u"???");
        EXPECT_FALSE(Line(I).IsVisible());
    }
    EXPECT_FALSE(Panel->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
}

TEST_F(DaxMenuFieldPanelMessageTest, AFrameCountOfOneSlidesAtOnce)
{
    auto* In = Cast<UPellUIAnimPanel>(Panel->FindChildWidget(DAXMSG_SLIDE_IN_WIDGET));
    ASSERT_NE(In, nullptr);
    const float Saved = In->m_Duration;
    In->m_Duration = 1.0f;
    Fields->SetMessageOpen(false);
    Step();
    Step();
    Panel = MessagePanel();
    ASSERT_NE(Panel, nullptr);
    In->m_Duration = Saved;
    EXPECT_FLOAT_EQ(Panel->SlideInSpeed, 1000.0f);
    Steps(15);
    // The text comes in on one update and is fully in on the next.
    Fields->SetMessageLabel(true, TEXT("MSG_A"), false);
    Step();
    EXPECT_TRUE(Line(0).IsShown());
    Step();
    EXPECT_FLOAT_EQ(Line(0).Slide, DAXMSG_SLIDE_IN);
}

TEST_F(DaxMenuFieldPanelMessageTest, AReplacementSlidesTheOldTextOutBeforeTheNewComesIn)
{
    Fields->SetMessageLabel(true, TEXT("MSG_A"), false);
    Step();
    EXPECT_TRUE(Fields->IsMessageShown(true));
    EXPECT_EQ(EntryText(0), u"Alpha");
    UntilIn(0);
    Fields->SetMessageLabel(true, TEXT("MSG_B"), false);
    float Last = Line(0).Slide;
    int32 Frames = 0;
    // While the old text leaves, it stays and the slide only falls; the new
    // text comes in the update the slide reaches 0.
    for (; Frames < 60 && Line(0).HasRequest(DAXMSG_PENDING); ++Frames)
    {
        EXPECT_EQ(EntryText(0), u"Alpha");
        Step();
        EXPECT_LE(Line(0).Slide, Last);
        Last = Line(0).Slide;
    }
    EXPECT_GT(Frames, 1);
    EXPECT_FLOAT_EQ(Line(0).Slide, 0.0f);
    EXPECT_EQ(EntryText(0), u"Bravo");
    EXPECT_TRUE(Line(0).IsShown());
    EXPECT_FALSE(Line(0).HasRequest(DAXMSG_PENDING));
    UntilIn(0);
}

TEST_F(DaxMenuFieldPanelMessageTest, ATuckedLineWaitsOutOfSightAndComesBackWithItsText)
{
    Fields->SetMessageLabel(true, TEXT("MSG_A"), false);
    Steps(3); // still sliding in
    const int32 Handle = Panel->OwnedTexts[0].Handle;
    Fields->SetMessageFlag(true, true);
    int32 InvisibleFrames = 0;
    for (int32 N = 0; N < 30; ++N)
    {
        Step();
        EXPECT_TRUE(Fields->IsMessageShown(true));
        InvisibleFrames += Fields->IsMessageVisible(true) ? 0 : 1;
    }
    // Out of sight in one frame only: the one it arrives at 0.
    EXPECT_FLOAT_EQ(Line(0).Slide, 0.0f);
    EXPECT_EQ(InvisibleFrames, 1);
    Fields->SetMessageFlag(true, false);
    UntilIn(0);
    EXPECT_EQ(Panel->OwnedTexts[0].Handle, Handle);
    EXPECT_EQ(EntryText(0), u"Alpha");
}

TEST_F(DaxMenuFieldPanelMessageTest, AutoCloseLeavesOnceTypedAndUnknownLabelsNeverDo)
{
    struct FCase
    {
        const TCHAR* Label;
        std::u16string Shows;
        bool bLeaves;
    } Cases[] = {
        {TEXT("MSG_C"), u"Charlie", true},
        {TEXT("NO_SUCH_LABEL"), u"???", false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Label).ToUtf8());
        Fields->ResetMessages();
        Fields->SetMessageLabel(false, C.Label, true);
        Steps(2);
        EXPECT_EQ(EntryText(1), C.Shows);
        Steps(90);
        EXPECT_EQ(Fields->IsMessageShown(false), !C.bLeaves);
        // A closing request clears any line.
        Fields->ClearMessage(false);
        UntilOut(1);
        EXPECT_FALSE(Fields->IsMessageShown(false));
    }
}

TEST_F(DaxMenuFieldPanelMessageTest, TheLowerLineMakesRoomForTheUpperOne)
{
    Fields->SetMessageLabel(true, TEXT("MSG_A"), false);
    Steps(2);
    const float Room = Panel->GetLineTextHeight(0) + DAXMSG_LINE_GAP;
    ASSERT_GT(Room, DAXMSG_LINE_GAP);
    // Arriving with the upper line up: at its place at once.
    Fields->SetMessageLabel(false, TEXT("MSG_B"), false);
    Step();
    EXPECT_FLOAT_EQ(Line(1).OffsetY, Room);
    EXPECT_FLOAT_EQ(Line(0).OffsetY, 0.0f);
    UntilIn(1);
    // The upper line leaves: the lower glides up at 512 px/s.
    Fields->ClearMessage(true);
    UntilOut(0);
    const float Before = Line(1).OffsetY;
    Step();
    EXPECT_NEAR(Before - Line(1).OffsetY, DAXMSG_GLIDE_SPEED * FieldHudFrame, 1e-3f);
    Steps(30);
    EXPECT_FLOAT_EQ(Line(1).OffsetY, 0.0f);
    // The upper comes back: the lower moves down again, up to the room.
    Fields->SetMessageLabel(true, TEXT("MSG_C"), false);
    Step();
    const float Down = Line(1).OffsetY;
    EXPECT_NEAR(Down, DAXMSG_GLIDE_SPEED * FieldHudFrame, 1e-3f);
    Steps(30);
    EXPECT_FLOAT_EQ(Line(1).OffsetY, Panel->GetLineTextHeight(0) + DAXMSG_LINE_GAP);
}

TEST_F(DaxMenuFieldPanelMessageTest, DrawsTheFrameAroundTheTextShiftedBySlideAndOffset)
{
    Fields->SetMessageLabel(true, TEXT("MSG_A"), false);
    UntilIn(0);
    Steps(30); // typed out
    Frame();
    const float H = Panel->GetLineTextHeight(0);
    const std::vector<FDrawnGlyph> Tiles = Glyphs();
    // message01_Panel at (0, 500): top (16, 0) 600 x 8, middle (16, 8)
    // stretched to the text, bottom moved by the text height minus 32.
    const std::vector<FDrawnGlyph> Tops = Sized(Tiles, 600.0f, 8.0f);
    ASSERT_EQ(Tops.size(), 2u);
    EXPECT_FLOAT_EQ(Tops[0].X, 16.0f);
    EXPECT_FLOAT_EQ(Tops[0].Y, 500.0f);
    EXPECT_FLOAT_EQ(Tops[1].Y, 540.0f + H - 32.0f);
    const std::vector<FDrawnGlyph> Middle = Sized(Tiles, 600.0f, H);
    ASSERT_EQ(Middle.size(), 1u);
    EXPECT_FLOAT_EQ(Middle[0].Y, 508.0f);
    EXPECT_EQ(Chars(Letters(Tiles)), u"Alpha");

    // Half out: everything 320 px to the left.
    Panel->Lines[0].Slide = DAXMSG_SLIDE_IN / 2.0f;
    Panel->SetLineTucked(0, true);
    Panel->Lines[0].Slide = DAXMSG_SLIDE_IN / 2.0f;
    for (UPellWindow* Window : Windows->Windows)
        if (Window)
            Window->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Shifted = Sized(Glyphs(), 600.0f, 8.0f);
    ASSERT_FALSE(Shifted.empty());
    EXPECT_FLOAT_EQ(Shifted[0].X, 16.0f - DAXMSG_SLIDE_IN / 2.0f);
}
} // namespace
