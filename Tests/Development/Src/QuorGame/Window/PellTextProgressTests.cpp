/*
 * Drives texts frame by frame and checks how they progress: typewriter timing, page turns,
 * skipping, pauses, delay codes, choice lists and tickers. The fixture replaces the global input
 * links with a scripted button and builds nineteen system sounds, so a test can press for exactly
 * one frame and see which sounds began. A test then steps a text through update and draw, and
 * reads the visible characters, the mode and the stored entry. Delays count in frames of 1/30
 * second, while updates are given in seconds.
 */
#include "Tests/Development/Src/QuorGame/Window/PellTextTestKit.h"

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SoundNode.h"
#include "Tests/Platform/Audio/AudioToneFixture.h"

namespace
{
// Texts driven frame by frame with a scripted decide button.
class PellTextProgressTest : public FPellTextTest
{
protected:
    // The base fixture comes first because the font and the menu used below belong to it, and the
    // links are saved before they are overwritten.
    void SetUp() override
    {
        FPellTextTest::SetUp();
        SavedLinks = PellMessage_GetLinks();
        // The scripted key check ignores the object it is given, so any live object will do as the
        // input.
        PellMessage_GetLinks().FindInput = [this]() -> UObject* { return Font; };
        // Key 32 is the decide button; other keys never report a press.
        PellMessage_GetLinks().IsVKeyTrg = [this](UObject*, uint8 VKey) { return bPressed && VKey == 32; };
        Messages().Init();
        // The menu's system sounds 1..19 from its sound list, heard through
        // a device of no output.
        UPellMenuData* List = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("se_list")));
        USoundNodeWave* Tone = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), GetTransientPackage());
        FString Error;
        ASSERT_TRUE(Tone->SetOggData(ReadTone("tone1000_long"), Error)) << Error.ToUtf8();
        // Row n of the list describes sound n + 1: column 0 holds the number and column 2 the name
        // of the cue. The cue created below must bear that same name.
        for (int32 Row = 0; Row < 19; ++Row)
        {
            List->SetCell(Row, 0, FString::Printf(TEXT("%d"), Row + 1));
            List->SetCell(Row, 2, FString::Printf(TEXT("SE_TEST_%02d"), Row + 1));
            Sounds.push_back(ConstructObject<USoundCue>(USoundCue::StaticClass(), CreatePackage(TEXT("SE_SYSTEM_00")),
                                                        FName(*FString::Printf(TEXT("SE_TEST_%02d"), Row + 1))));
            // All cues play the same tone, so a sound is told apart by its cue object and not by
            // what it plays.
            Sounds.back()->FirstNode = Tone;
        }
        // Runs after the list and the cues are complete, so that loading can find them.
        Menu->Resources.LoadResidents();
        ASSERT_TRUE(Device.Init(false));
    }
    // The links are global and their functions capture this fixture. Left in place, they would
    // point to a destroyed object when the next test reads the input.
    void TearDown() override
    {
        Device.Teardown();
        PellMessage_GetLinks() = SavedLinks;
        FPellTextTest::TearDown();
    }
    // The system sounds started so far, by number.
    TArray<int32> PlayedSystemSounds() const
    {
        TArray<int32> Played;
        for (const UAudioComponent* Component : Device.GetComponents())
            for (size_t I = 0; I < Sounds.size(); ++I)
                if (Component->SoundCue == Sounds[I])
                    Played.push_back(int32(I) + 1);
        return Played;
    }
    // Builds the entry by hand and adds it directly. Delay is the number of 1/30 second frames per
    // glyph, and with bSkippable at 0 a press does not cut the reveal short.
    int32 AddTypewriter(const FPellCodes& Codes, float Delay, int32 bSkippable = 0)
    {
        FPellTextEntry Entry;
        Entry.Codes = Codes;
        Entry.Font = Font;
        Entry.OriginX = 100;
        Entry.OriginY = 50;
        // The bottom of the stack is the text's own colour, here opaque white.
        Entry.ColourStack = {FLinearColor(1, 1, 1, 1)};
        Entry.Typewriter = 1;
        Entry.CharacterDelay = Delay;
        Entry.Skippable = bSkippable;
        return Messages().AddText(Entry);
    }
    // One frame: update, then draw; the glyphs drawn.
    std::vector<FDrawnGlyph> Frame(int32 Handle, float Seconds, bool bPress = false)
    {
        bPressed = bPress;
        Messages().UpdateText(Seconds, Handle);
        Messages().DrawText(Canvas.get(), Handle);
        bPressed = false;
        return Glyphs();
    }
    // The handle must name a live text, since the result of the search is dereferenced unchecked.
    const FPellTextEntry& Entry(int32 Handle) { return *Messages().FindText(Handle); }

    bool bPressed = false;
    FPellMessageLinks SavedLinks;
    TArray<USoundCue*> Sounds;
    FAudioDevice Device;
};

// A delay of 3 frames is 0.1 s a glyph. The first 0.36 s show three glyphs and leave 0.06 s; with
// the next 0.36 s that is 0.42 s, four more. Without the remainder there would be six and not
// seven.
TEST_F(PellTextProgressTest, TheTypewriterRevealsByTheCharacterDelay)
{
    const int32 Handle = AddTypewriter(PellMessage_FromString(u"ABCDEFGHIJKLMNOPQRST"), 3);
    EXPECT_TRUE(Frame(Handle, 0.0f).empty());
    EXPECT_EQ(Chars(Frame(Handle, 0.36f)), u"ABC"); // 3 frames of 1/30 s each
    EXPECT_EQ(Chars(Frame(Handle, 0.36f)), u"ABCDEFG");
    // Glyphs fade in over 0.15 s from their first draw.
    const std::vector<FDrawnGlyph> Drawn = Frame(Handle, 0.05f);
    EXPECT_NEAR(Drawn[0].Color.A, 1.0f, 1e-5f);
    // G was first drawn in the frame before, so it has faded for 0.05 of its 0.15 s, about a
    // third. A has had far longer, and its alpha stays at 1.
    EXPECT_NEAR(Drawn[6].Color.A, 0.05f * 6.6666665f, 1e-4f);
}

// With no delay to count down, the limit per frame is what spreads a long text: 300 glyphs take
// 151 and then 149.
TEST_F(PellTextProgressTest, ADelayOfZeroRevealsAtMost151GlyphsAFrame)
{
    const int32 Handle = AddTypewriter(PellMessage_FromString(std::u16string(300, u'A')), 0);
    Frame(Handle, 0.01f);
    EXPECT_EQ(Entry(Handle).VisibleCount, 151);
    EXPECT_EQ(Messages().GetTextMode(Handle), PTM_Showing);
    Frame(Handle, 0.01f);
    EXPECT_EQ(Entry(Handle).VisibleCount, 300);
    EXPECT_EQ(Messages().GetTextMode(Handle), PTM_Ended);
}

// Text behind a page end stays undrawn until the page turns, and time alone does not turn it.
TEST_F(PellTextProgressTest, WithoutTypewriterThePageShowsAtOnceAndWaitsAtItsEnd)
{
    const int32 Handle = Create(FCodes().Text(u"AB").Code(PELLCODE_PageEnd).Text(u"CD").Close());
    EXPECT_EQ(Chars(Frame(Handle, 0.0f)), u"AB");
    EXPECT_EQ(Messages().GetTextMode(Handle), PTM_PageWait);
    EXPECT_EQ(Chars(Frame(Handle, 1.0f)), u"AB");
    EXPECT_TRUE(PlayedSystemSounds().empty());
    // A press turns the page with sound 19; the next page starts at the origin.
    Frame(Handle, 0.0f, true);
    // The turn happens within the update that sees the press; the new page's glyphs are read one
    // frame later.
    EXPECT_EQ(PlayedSystemSounds(), (TArray<int32>{19}));
    EXPECT_EQ(Entry(Handle).PageNumber, 1);
    const std::vector<FDrawnGlyph> Next = Frame(Handle, 0.0f);
    EXPECT_EQ(Chars(Next), u"CD");
    EXPECT_EQ(Next[0].X, 100.0f);
    EXPECT_EQ(Messages().GetTextMode(Handle), PTM_Ended);
}

// At 30 frames, one second a glyph, 1.5 s show just the A. The first press is spent on completing
// the page, silently, and its request is cleared; otherwise the same press could also turn the
// page.
TEST_F(PellTextProgressTest, APressDuringTheRevealShowsThePageAndTheNextTurnsIt)
{
    const int32 Handle = AddTypewriter(FCodes().Text(u"ABCD").Code(PELLCODE_PageEnd).Text(u"EF").Close(), 30, 1);
    EXPECT_EQ(Chars(Frame(Handle, 1.5f)), u"A");
    EXPECT_EQ(Chars(Frame(Handle, 0.0f, true)), u"ABCD");
    EXPECT_EQ(Messages().GetTextMode(Handle), PTM_PageWait);
    EXPECT_EQ(Entry(Handle).SkipRequested, 0);
    EXPECT_TRUE(PlayedSystemSounds().empty());
    EXPECT_EQ(Chars(Frame(Handle, 0.0f)), u"ABCD");
    Frame(Handle, 0.0f, true);
    EXPECT_EQ(PlayedSystemSounds(), (TArray<int32>{19}));
    // The second page types at the same pace: 1.5 s reach E but not F.
    EXPECT_EQ(Chars(Frame(Handle, 1.5f)), u"E");
}

// The word after the code holds flags, and 1 sets flag 0. The first frame goes through AB, and the
// next already shows C with no press in between.
TEST_F(PellTextProgressTest, APageEndWithFlagZeroTurnsWithoutWaitingOrSound)
{
    const int32 Handle = Create(FCodes().Text(u"AB").Code(PELLCODE_PageEndFlags).Word(1).Text(u"C").Close());
    Frame(Handle, 0.0f);
    EXPECT_EQ(Chars(Frame(Handle, 0.0f)), u"C");
    EXPECT_TRUE(PlayedSystemSounds().empty());
}

// Flag values are bits: 1, 2 and 4 give the modes of flags 0, 1 and 2. With no bit set the text
// stays in the showing mode, unlike a plain message end.
TEST_F(PellTextProgressTest, EndCodesSetTheModeOfTheirFlags)
{
    const std::vector<std::pair<FPellCodes, int32>> Cases = {
        {PellMessage_FromString(u"A"), PTM_Ended},
        {FCodes().Text(u"A").Code(PELLCODE_EndFlags).Word(1).End(), PTM_EndedFlag0},
        {FCodes().Text(u"A").Code(PELLCODE_EndFlags).Word(2).End(), PTM_EndedFlag1},
        {FCodes().Text(u"A").Code(PELLCODE_EndFlags).Word(4).End(), PTM_EndedFlag2},
        {FCodes().Text(u"A").Code(PELLCODE_EndFlags).Word(0).End(), PTM_Showing},
    };
    for (const auto& [Codes, Mode] : Cases)
    {
        int32 Handle = Create(Codes);
        Frame(Handle, 0.0f);
        EXPECT_EQ(Messages().GetTextMode(Handle), Mode);
        Messages().ReleaseText(Handle);
    }
}

// An item is a value, a word of marks, its text and an end code. The items go into the choices for
// someone else to show, so just the Q in front of the list is drawn.
TEST_F(PellTextProgressTest, AChoiceListIsParsedShownAndEndsOnceDecided)
{
    const FPellCodes Codes = FCodes()
                                 .Text(u"Q")
                                 .Code(PELLCODE_ChoiceList)
                                 .Str(u"ask")
                                 .Code(PELLCODE_ChoiceItem)
                                 .Int(7)
                                 .Word(0)
                                 .Text(u"Yes")
                                 .Code(PELLCODE_ChoiceItemEnd)
                                 .Code(PELLCODE_ChoiceItem)
                                 .Int(-3)
                                 .Word(0)
                                 .Text(u"No")
                                 .Code(PELLCODE_ChoiceItemEnd)
                                 .Code(PELLCODE_ChoiceListEnd)
                                 .Word(0)
                                 .End();
    const int32 Handle = Create(Codes);
    EXPECT_EQ(Chars(Frame(Handle, 0.0f)), u"Q");
    EXPECT_EQ(Messages().GetTextMode(Handle), PTM_ChoiceShown);
    const FPellTextChoices Choices = Messages().GetChoices(Handle);
    EXPECT_EQ(Choices.Name.Str(), u"ask");
    EXPECT_EQ(Choices.ItemValues, (TArray<int32>{7, -3}));
    ASSERT_EQ(Choices.ItemTexts.size(), 2u);
    // An item's text is stored as a complete message with its own closing codes, so it can be used
    // as a text by itself.
    EXPECT_EQ(Choices.ItemTexts[1], PellMessage_FromString(u"No"));
    // Neither item is marked: there is no cancel item, shown by -1, and the default falls to the
    // first.
    EXPECT_EQ(Choices.CancelIndex, -1);
    EXPECT_EQ(Choices.DefaultIndex, 0);
    Frame(Handle, 0.0f);
    EXPECT_EQ(Messages().GetTextMode(Handle), PTM_ChoiceShown);
    // The mode holds over frames until the decision is reported. The next update then leaves the
    // list and ends the text.
    Messages().SetChoiceDecided(Handle);
    Frame(Handle, 0.0f);
    EXPECT_EQ(Messages().GetTextMode(Handle), PTM_EndedFlag0);

    // Marked items: the cancel and the default index.
    const int32 Marked = Create(FCodes()
                                    .Code(PELLCODE_ChoiceList)
                                    .Str(u"")
                                    .Code(PELLCODE_ChoiceItem)
                                    .Int(0)
                                    .Word(2)
                                    .Code(PELLCODE_ChoiceItemEnd)
                                    .Code(PELLCODE_ChoiceItem)
                                    .Int(1)
                                    .Word(1)
                                    .Code(PELLCODE_ChoiceItemEnd)
                                    .Code(PELLCODE_ChoiceListEnd)
                                    .Word(0)
                                    .End());
    Frame(Marked, 0.0f);
    // The mark 1 on the second item makes it the cancel choice. The first item carries mark 2 for
    // the default.
    EXPECT_EQ(Messages().GetChoices(Marked).CancelIndex, 1);
    EXPECT_EQ(Messages().GetChoices(Marked).DefaultIndex, 0);
}

// A pause is not a wait of its own: its 30 frames are added to the character delay, 3 + 30 = 33,
// until the next glyph has appeared.
TEST_F(PellTextProgressTest, APauseWaitsOnceAndSkippingKeepsTheDelay)
{
    const int32 Handle = AddTypewriter(FCodes().Text(u"A").Code(PELLCODE_Pause).Float(30).Text(u"B").Close(), 3, 1);
    EXPECT_EQ(Chars(Frame(Handle, 0.11f)), u"A");
    // 0.22 s would be enough for two glyphs at 0.1 s each, so it is the pause that holds B back.
    EXPECT_EQ(Chars(Frame(Handle, 0.11f)), u"A");
    EXPECT_EQ(Entry(Handle).PauseActive, 1);
    EXPECT_FLOAT_EQ(Entry(Handle).CharacterDelay, 33.0f);
    // The pause code left the stream.
    EXPECT_EQ(Entry(Handle).Codes, PellMessage_FromString(u"AB"));
    // The next glyph waits delay + pause frames: 1.1 s.
    EXPECT_EQ(Chars(Frame(Handle, 0.5f)), u"A");
    // 0.5 + 0.61 = 1.11 s passes the 1.1 s needed, and the delay drops back to 3.
    EXPECT_EQ(Chars(Frame(Handle, 0.61f)), u"AB");
    EXPECT_FLOAT_EQ(Entry(Handle).CharacterDelay, 3.0f);

    const int32 Skipped = AddTypewriter(FCodes().Text(u"A").Code(PELLCODE_Pause).Float(30).Text(u"B").Close(), 3, 1);
    Frame(Skipped, 0.11f);
    Frame(Skipped, 0.11f);
    // The press comes while the pause is active. It must take the added 30 off again, or the rest
    // of the text would type at 33 frames a glyph.
    EXPECT_EQ(Chars(Frame(Skipped, 0.0f, true)), u"AB");
    EXPECT_FLOAT_EQ(Entry(Skipped).CharacterDelay, 3.0f);
    EXPECT_EQ(Entry(Skipped).PauseActive, 0);
}

// The text's own delay is 0 in the first case. By the end of one frame both codes have been
// passed, so the pushed 9 is gone and the stack is empty.
TEST_F(PellTextProgressTest, DelayCodesPushAndPop)
{
    const int32 Handle =
        Create(FCodes().Code(PELLCODE_PushDelay).Float(9).Text(u"A").Code(PELLCODE_PopDelay).Text(u"B").Close());
    Frame(Handle, 0.0f);
    EXPECT_FLOAT_EQ(Entry(Handle).CharacterDelay, 0.0f);
    EXPECT_TRUE(Entry(Handle).DelayStack.empty());
    // A typewriter that stops inside the pushed stretch runs on its delay.
    const int32 Slow =
        AddTypewriter(FCodes().Code(PELLCODE_PushDelay).Float(9).Text(u"AB").Code(PELLCODE_PopDelay).Close(), 3);
    // At 9 frames a glyph needs 0.3 s, so 0.11 s leave the text short of the pop and the pushed
    // delay is still in force.
    Frame(Slow, 0.11f);
    EXPECT_FLOAT_EQ(Entry(Slow).CharacterDelay, 9.0f);
}

// The ticker takes a start delay, a speed per second and a gap. A text without a box is given one,
// since scrolling needs edges.
TEST_F(PellTextProgressTest, ATickerScrollsOnlyALineWiderThanItsBox)
{
    // 20 glyphs (200) in the default 128 x 64 box: loop 200 + gap 30.
    const int32 Wide = Create(PellMessage_FromString(std::u16string(20, u'A')));
    Messages().SetTextTicker(Wide, 1, 0.5f, 100.0f, 30.0f);
    Frame(Wide, 0.25f);
    EXPECT_EQ(Entry(Wide).Boxed, 1);
    EXPECT_EQ(Entry(Wide).BoxWidth, 128);
    EXPECT_EQ(Entry(Wide).BoxHeight, 64);
    // 0.25 s are still within the start delay of 0.5 s.
    EXPECT_EQ(Entry(Wide).TickerOffset, 0.0f);
    const std::vector<FDrawnGlyph> Scrolled = Frame(Wide, 0.5f);
    // 0.75 s have passed, 0.25 of them after the start delay, and at 100 a second that moves the
    // line by 25.
    EXPECT_FLOAT_EQ(Entry(Wide).TickerOffset, 25.0f);
    EXPECT_FLOAT_EQ(Entry(Wide).TickerLoopLength, 230.0f);
    // Every glyph drawn stays inside the box.
    for (const FDrawnGlyph& G : Scrolled)
    {
        EXPECT_GE(G.X, 100.0f);
        EXPECT_LE(G.X + G.W, 228.0f);
    }
    // Shifted by 25, the first three glyphs stand at 75, 85 and 95. Even the third crosses the
    // left edge at 100, so the fourth, at 130 - 25 = 105, is the first one drawn.
    EXPECT_EQ(Scrolled[0].X, 105.0f);

    const int32 Narrow = Create(PellMessage_FromString(u"AB"));
    Messages().SetTextTicker(Narrow, 1, 0.0f, 100.0f, 30.0f);
    Frame(Narrow, 1.0f);
    // AB is 20 wide and fits into 128, so it stays put although there is no start delay and a full
    // second has passed.
    EXPECT_EQ(Entry(Narrow).TickerOffset, 0.0f);
    EXPECT_EQ(Xs(Frame(Narrow, 1.0f)), (std::vector<float>{100, 110}));
}
} // namespace
