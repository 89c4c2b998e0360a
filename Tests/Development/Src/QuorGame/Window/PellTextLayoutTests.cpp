/*
 * Checks the message text system apart from its frame-by-frame reveal: where glyphs land, how
 * pages and lines measure, how the byte stream of codes is read and joined, and how text slots are
 * handed out and freed. A layout case builds a code stream, creates a text from it, and compares
 * the glyphs recorded from the canvas with positions worked out by hand. The numbers rest on the
 * test font, where a capital letter is 10 wide and 20 tall. The stream tests need no fixture,
 * while the slot tests name handles by number and so rely on a store that starts empty.
 */
#include "Tests/Development/Src/QuorGame/Window/PellTextTestKit.h"

#include "Platform/Engine/FullScreenMovie.h"

#include <functional>

namespace
{
class PellTextLayoutTest : public FPellTextTest
{
protected:
    // A created text's glyphs as a frame shows them: drawn, faded in, drawn.
    std::vector<FDrawnGlyph> Show(int32 Handle)
    {
        // A glyph's fade starts at its first draw with alpha 0, so the text has to be drawn once
        // before an update can make it visible.
        Messages().DrawText(Canvas.get(), Handle);
        // Takes the first draw's glyphs off the record; otherwise the last call would return both
        // draws and each glyph would count twice.
        Glyphs();
        // Even 0 seconds bring a text without typewriter to full alpha, so no time has to pass
        // here.
        Messages().UpdateText(0.0f, Handle);
        Messages().DrawText(Canvas.get(), Handle);
        return Glyphs();
    }
};

// One row of the layout table: a code stream, the box it is set in, and the glyph positions
// expected for a text whose origin is (100, 50).
struct FLayoutCase
{
    const char* Label;
    FPellCodes Codes;
    // HAlign 2 centres each line, 3 sets it right, 4 centres the lines as one block and 6
    // justifies; VAlign 2 is the middle and 3 the bottom. 0 starts at the origin.
    int32 HAlign, VAlign;
    // A box of 0 by 0 means no box: alignment then has no effect and a soft break does not break.
    // LineSpacing is added to the 20 of a line's height, so 4 puts the second line at 50 + 20 + 4
    // = 74.
    float BoxW, BoxH, LineSpacing;
    // Expected left and top edges in draw order, one pair per drawn glyph. A glyph that must not
    // be drawn is simply absent, so the lengths check the count too.
    std::vector<float> X, Y;
};

// Alignment shares out the space a line leaves free. AB is 20 wide, so in a box of 100 it starts
// at 100 + 80 / 2 = 140 when centred and at 180 when set right. As a block, AB follows the widest
// line: ABCD leaves 60, so both lines start at 130. Justified, ABCD spreads the same 60 over its
// three gaps, 20 each, and steps by 30. Vertically a line of 20 in a box of 100 leaves 80, giving
// 90 for the middle and 130 for the bottom.
TEST_F(PellTextLayoutTest, PlacesGlyphsByCodesBoxAndAlignment)
{
    // Two rows show what happens at the box's edges. In a box 30 tall the first line covers 50 to
    // 70, and the second would reach 90, past the edge at 80, so it is dropped whole. Twelve
    // glyphs in a box 100 wide break after the tenth; the two left over go to 70, and the B after
    // the line break stays at 100 although centring is on.
    const std::vector<FLayoutCase> Cases = {
        {"only a stream end", FCodes().End(), 0, 0, 0, 0, 0, {}, {}},
        {"line break", FCodes().Text(u"AB").Code(PELLCODE_LineBreak).Text(u"C").Close(), 0, 0, 0, 0, 4,
         {100, 110, 100}, {50, 50, 74}},
        {"code without handler is a glyph", FCodes().Code(0xE00C).Text(u"A").Close(), 0, 0, 0, 0, 0, {100, 107},
         {50, 50}},
        {"private punctuation", FCodes().Code(0xF003).Text(u"A").Close(), 0, 0, 0, 0, 0, {100, 106}, {50, 50}},
        {"centre line", FCodes().Text(u"AB").Close(), 2, 0, 100, 50, 0, {140, 150}, {50, 50}},
        {"right line", FCodes().Text(u"AB").Close(), 3, 0, 100, 50, 0, {180, 190}, {50, 50}},
        {"centre block", FCodes().Text(u"AB").Code(PELLCODE_LineBreak).Text(u"ABCD").Close(), 4, 0, 100, 50, 0,
         {130, 140, 130, 140, 150, 160}, {50, 50, 70, 70, 70, 70}},
        {"justify", FCodes().Text(u"ABCD").Close(), 6, 0, 100, 50, 0, {100, 130, 160, 190}, {50, 50, 50, 50}},
        // A one-glyph line keeps its spacing; the next line still justifies.
        {"justify one glyph", FCodes().Text(u"A").Code(PELLCODE_LineBreak).Text(u"AB").Close(), 6, 0, 100, 50, 0,
         {100, 100, 190}, {50, 70, 70}},
        {"middle", FCodes().Text(u"A").Close(), 0, 2, 100, 100, 0, {100}, {90}},
        {"bottom", FCodes().Text(u"A").Close(), 0, 3, 100, 100, 0, {100}, {130}},
        {"automatic break", FCodes().Text(u"ABCD").Close(), 0, 0, 30, 100, 0, {100, 110, 120, 100},
         {50, 50, 50, 70}},
        {"below the box is not drawn", FCodes().Text(u"A").Code(PELLCODE_LineBreak).Text(u"B").Close(), 0, 0, 100,
         30, 0, {100}, {50}},
        // Glyphs 20 tall in a box 16 tall: the first line shows whole, every
        // frame; the second is below the box.
        {"box shorter than the font", FCodes().Text(u"ABC").Code(PELLCODE_LineBreak).Text(u"D").Close(), 0, 0, 100,
         16, 0, {100, 110, 120}, {50, 50, 50}},
        {"no box: no alignment", FCodes().Text(u"AB").Close(), 2, 3, 0, 0, 0, {100, 110}, {50, 50}},
        {"centred line wider than the box stays, the next is not centred",
         FCodes().Text(u"AAAAAAAAAAAA").Code(PELLCODE_LineBreak).Text(u"B").Close(), 2, 0, 100, 100, 0,
         {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 100, 110, 100},
         {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 70, 70, 90}},
        {"in-text centring", FCodes().Code(PELLCODE_CentreLines).Text(u"AB").Close(), 0, 0, 100, 50, 0, {140, 150},
         {50, 50}},
        {"soft break in a box", FCodes().Text(u"AAA").Code(PELLCODE_SoftBreak).Text(u"AAA").Close(), 0, 0, 50, 100,
         0, {100, 110, 120, 100, 110, 120}, {50, 50, 50, 70, 70, 70}},
        // Without a box the soft break has no edge to break at.
        {"soft break without a box", FCodes().Text(u"AAA").Code(PELLCODE_SoftBreak).Text(u"AAA").Close(), 0, 0, 0,
         0, 0, {100, 110, 120, 130, 140, 150}, {50, 50, 50, 50, 50, 50}},
        {"colour code parameters are not drawn",
         FCodes().Code(PELLCODE_PushColour).Byte(255).Byte(0).Byte(0).Byte(255).Text(u"A").Code(PELLCODE_PopColour)
             .Text(u"B").Close(),
         0, 0, 0, 0, 0, {100, 110}, {50, 50}},
        {"message end stops", FCodes().Text(u"A").Code(PELLCODE_MessageEnd).Text(u"B").Close(), 0, 0, 0, 0, 0,
         {100}, {50}},
    };
    for (const FLayoutCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        // The 0 before the line spacing is the spacing between characters, so neighbours stand
        // exactly 10 apart. Handle is not const because the release below writes to it.
        int32 Handle = Create(Case.Codes, 100, 50, Case.HAlign, Case.VAlign, Case.BoxW, Case.BoxH, 0,
                              Case.LineSpacing);
        const std::vector<FDrawnGlyph> Drawn = Show(Handle);
        std::vector<float> Y;
        for (const FDrawnGlyph& G : Drawn)
            Y.push_back(G.Y);
        // Both vectors are compared whole, so a missing or extra glyph fails here even when the
        // others stand right.
        EXPECT_EQ(Xs(Drawn), Case.X);
        EXPECT_EQ(Y, Case.Y);
        // Gives the slot back, so that each row starts with no other text alive.
        Messages().ReleaseText(Handle);
    }
}

// The text colour here is (1, 1, 0.5, 1) and the pushed bytes are red first, then green, blue and
// alpha.
TEST_F(PellTextLayoutTest, ColoursComeFromTheStackTimesTheTextColour)
{
    const int32 Handle = Messages().CreateText(
        FCodes().Code(PELLCODE_PushColour).Byte(255).Byte(0).Byte(0).Byte(255).Text(u"A").Code(PELLCODE_PopColour)
            .Text(u"B").Close(),
        0, 0, Font, 1, 1, 0.5f, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    const std::vector<FDrawnGlyph> Drawn = Show(Handle);
    ASSERT_EQ(Drawn.size(), 2u);
    // A is drawn under the pushed red: 255 becomes 1.0, and its blue is 0 whatever the text colour
    // holds.
    EXPECT_NEAR(Drawn[0].Color.R, 1.0f, 1e-5f);
    EXPECT_NEAR(Drawn[0].Color.G, 0.0f, 1e-5f);
    EXPECT_NEAR(Drawn[0].Color.B, 0.0f, 1e-5f);
    // After the pop B has the text colour again, so its blue of 0.5 shows that the pushed red is
    // gone.
    EXPECT_NEAR(Drawn[1].Color.G, 1.0f, 1e-5f);
    EXPECT_NEAR(Drawn[1].Color.B, 0.5f, 1e-5f);
}

TEST_F(PellTextLayoutTest, AGlyphIsInvisibleUntilTheFirstUpdateFadesItIn)
{
    const int32 Handle = Create(PellMessage_FromString(u"A"));
    Messages().DrawText(Canvas.get(), Handle);
    const std::vector<FDrawnGlyph> First = Glyphs();
    ASSERT_EQ(First.size(), 1u);
    // The glyph is already in the draw list, only with alpha 0, so counting glyphs alone does not
    // tell whether a text can be seen.
    EXPECT_EQ(First[0].Color.A, 0.0f);
    EXPECT_EQ(Show(Handle)[0].Color.A, 1.0f);
}

// The test font has no glyph for this character. It is replaced, not skipped, so one glyph is
// still drawn with the at sign's width of 10, in red although the text itself is white.
TEST_F(PellTextLayoutTest, AMissingCharacterDrawsAsTheAtSignInRed)
{
    const std::vector<FDrawnGlyph> Drawn = Show(Create(PellMessage_FromString(u"\u3042")));
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_EQ(Drawn[0].W, 10.0f);
    EXPECT_EQ(Drawn[0].Color.R, 1.0f);
    EXPECT_EQ(Drawn[0].Color.G, 0.0f);
}

// The immediate form lays out and draws in one call without a handle, so there is nothing to
// update or release afterwards.
TEST_F(PellTextLayoutTest, DrawTextImmediateDrawsOnceAndStoresNothing)
{
    Messages().DrawTextImmediate(Canvas.get(), 10, 20, PellMessage_FromString(u"AB"), Font, 1, 1, 1, 1, 1, 1, 2, 0,
                                 100, 50, 2, 0);
    // Centred in 100: the line is 24 wide (two glyphs and their spacing);
    // never updated, the glyphs show at once.
    const std::vector<FDrawnGlyph> Drawn = Glyphs();
    // 10 + (100 - 24) / 2 = 48, and the next glyph follows after 10 of width and 2 of spacing, at
    // 60. The spacing after the last glyph counts towards the centred width.
    EXPECT_EQ(Xs(Drawn), (std::vector<float>{48, 60}));
    for (const FDrawnGlyph& Glyph : Drawn)
        EXPECT_EQ(Glyph.Color.A, 1.0f);
    EXPECT_EQ(Messages().GetSlotCount(), 0);
    // A stream with no bytes at all, not even a stream end, must draw nothing.
    Messages().DrawTextImmediate(Canvas.get(), 10, 20, FPellCodes(), Font, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(Glyphs().empty());
}

// ---- Measuring ----

struct FMeasureCase
{
    const char* Label;
    FPellCodes Codes;
    int32 Page;
    FPellTextSize Size;
};

// Each glyph measures its width plus the character spacing of 1, the last one included: ABC is 3 *
// 11 = 33. Lines add 20 each and 4 between them, so two lines are 44 tall, and an empty line
// between two others makes 20 + 4 + 20 + 4 + 20 = 68.
TEST_F(PellTextLayoutTest, MeasuresPagesLinesAndInlineWidths)
{
    // Codes without a width of their own must add nothing: in the choice list row just the A
    // behind the list counts, 10 + 1 = 11, and not the item's AB. The icon's width is a sum, 16 +
    // 2 + 3 + 1 = 22, and it adds no height.
    const std::vector<FMeasureCase> Cases = {
        {"two lines", FCodes().Text(u"AB").Code(PELLCODE_LineBreak).Text(u"ABC").Code(PELLCODE_PageEnd).Text(u"A")
                          .Close(),
         0, {33.0f, 44.0f}},
        {"second page", FCodes().Text(u"AB").Code(PELLCODE_PageEnd).Text(u"A").Close(), 1, {11.0f, 20.0f}},
        {"page after a flagged page end", FCodes().Text(u"AB").Code(PELLCODE_PageEndFlags).Word(1).Text(u"A").Close(),
         1, {11.0f, 20.0f}},
        {"no such page", FCodes().Text(u"AB").Close(), 3, {0.0f, 0.0f}},
        {"empty line takes a space's height",
         FCodes().Text(u"A").Code(PELLCODE_LineBreak).Code(PELLCODE_LineBreak).Text(u"B").Close(), 0, {11.0f, 68.0f}},
        {"punctuation measures as what it stands for", FCodes().Code(0xF003).Close(), 0, {7.0f, 20.0f}},
        {"colour and delay codes measure 0",
         FCodes().Code(PELLCODE_PushColour).Int(-1).Code(PELLCODE_PushDelay).Float(3).Text(u"i").Close(), 0,
         {5.0f, 20.0f}},
        {"icon: advance, offset, width, spacing",
         FCodes().Code(PELLCODE_Icon).Word(0).Word(16).Word(16).Word(2).Word(0).Word(3).Word(0).Close(), 0,
         {22.0f, 0.0f}},
        {"unknown amount measures 0",
         FCodes().Code(PELLCODE_AmountNumber).Str(u"nothing").Word(5).Word(0).Close(), 0, {0.0f, 0.0f}},
        {"choice list measures 0",
         FCodes().Code(PELLCODE_ChoiceList).Str(u"q").Code(PELLCODE_ChoiceItem).Int(0xE007).Word(0).Text(u"AB")
             .Code(PELLCODE_ChoiceItemEnd).Code(PELLCODE_ChoiceListEnd).Word(0).Text(u"A").Close(),
         0, {11.0f, 20.0f}},
    };
    for (const FMeasureCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        // The last two arguments are the character spacing of 1 and the line spacing of 4 that the
        // expected sizes contain.
        int32 Handle = Create(Case.Codes, 0, 0, 0, 0, 0, 0, 1, 4);
        EXPECT_EQ(Messages().GetTextSize(Handle, Case.Page), Case.Size);
        Messages().ReleaseText(Handle);
    }
    // A handle that was not handed out gives a default size instead of failing.
    EXPECT_EQ(Messages().GetTextSize(99, 0), FPellTextSize());
}

// These two calls work on an entry that was never stored, starting from a byte position in its
// stream, and stop at the line break.
TEST_F(PellTextLayoutTest, MeasuresALineAndCountsItsGlyphs)
{
    FPellTextEntry Entry;
    Entry.Font = Font;
    Entry.Codes = FCodes().Text(u"Ai").Code(PELLCODE_PushColour).Int(0x41414141).Text(u"A").Code(PELLCODE_LineBreak)
                      .Text(u"AAAA").Close();
    // A, i and A are 10 + 4 + 10 = 24. The colour's four bytes could pass for two character codes,
    // so they would widen the line if they were not skipped.
    EXPECT_EQ(Messages().MeasureLine(Entry, 0), (FPellTextSize{24.0f, 20.0f}));
    EXPECT_EQ(Messages().CountLineGlyphs(Entry, 0), 3);
    // A code takes two bytes. Ai is 4, the push code 2, its colour 4, the A 2 and the line break
    // 2, so byte 14 is where the second line starts.
    EXPECT_EQ(Messages().CountLineGlyphs(Entry, 14), 4);
}

// The result keeps A, B and the private punctuation as it is. The colour bytes, the zero word and
// the actor's name are left out, and so is the C behind the line break.
TEST(PellTextCodesTest, PlainTextHoldsTheFirstPagesCharacters)
{
    const FPellCodes Codes = FCodes()
                                 .Text(u"A")
                                 .Code(PELLCODE_PushColour)
                                 .Int(0x42424242)
                                 .Text(u"B")
                                 .Word(0)
                                 .Code(0xF003)
                                 .Code(PELLCODE_ActorName)
                                 .Str(u"Zed")
                                 .Code(PELLCODE_LineBreak)
                                 .Text(u"C")
                                 .Close();
    EXPECT_EQ(PellMessageManager::ToPlainText(Codes).Str(), u"AB\uF003");
    EXPECT_EQ(PellMessageManager::ToPlainText(FPellCodes()).Str(), u"");
}

// Each row is a code with its parameters alone. Values such as 0xE007 sit inside some of them, so
// a skip that looked for the next code instead of knowing the parameters' sizes could stop too
// early.
TEST(PellTextCodesTest, SkipsEachCodesParameters)
{
    const std::vector<std::pair<uint16, FPellCodes>> Cases = {
        {PELLCODE_EndFlags, FCodes().Word(3).C},
        {PELLCODE_PageEndFlags, FCodes().Word(1).C},
        {PELLCODE_ChoiceList, FCodes().Str(u"n").Code(PELLCODE_ChoiceItem).Int(0xE007).Word(2).Text(u"yes")
                                  .Code(PELLCODE_PushColour).Int(0xE007E007).Code(PELLCODE_ChoiceItemEnd)
                                  .Code(PELLCODE_ChoiceListEnd).Word(1).C},
        {PELLCODE_ActorName, FCodes().Str(u"Zed").C},
        {PELLCODE_Tag, FCodes().Str(u"tag").C},
        {PELLCODE_PushDelay, FCodes().Float(2).C},
        {PELLCODE_Pause, FCodes().Float(2).C},
        {PELLCODE_PushColour, FCodes().Int(7).C},
        {PELLCODE_WorkNumber, FCodes().Str(u"12").Word(3).Word(0).C},
        {PELLCODE_AmountNumber, FCodes().Str(u"matome_kingaku").Word(3).Word(4).C},
        {PELLCODE_Icon, FCodes().Word(1).Word(2).Word(3).Word(4).Word(5).Word(6).Word(7).C},
        {PELLCODE_InlineName, FCodes().Str(u"char_name").Word(0).C},
        {PELLCODE_ActionKey, FCodes().Word(1).Word(2).Word(3).Word(4).Word(5).Word(6).C},
        {PELLCODE_NamedKey, FCodes().Word(0).Str(u"Enter").C},
        {PELLCODE_LineBreak, FPellCodes()},
    };
    for (const auto& [Code, Parameters] : Cases)
    {
        SCOPED_TRACE(Code);
        FPellCodes Stream = Parameters;
        // Z marks the first position after the parameters. Reading it back shows that the skip was
        // neither too short nor too long; for the line break, which has none, the position must
        // stay at 0.
        PellMessage_WriteCode(Stream, u'Z');
        int32 Pos = 0;
        PellMessage_SkipCodeParameters(Code, Stream, Pos);
        EXPECT_EQ(PellMessage_ReadCode(Stream, Pos), u'Z');
    }
}

// A cut stream must end the reading, not run past the buffer.
TEST(PellTextCodesTest, ReadsPastTheEndSafely)
{
    // One byte is half a code, so the read reports a stream end and moves to the stream's end at
    // 1. An int needs four bytes and gives 0.
    const FPellCodes Short = {0x41};
    int32 Pos = 0;
    EXPECT_EQ(PellMessage_ReadCode(Short, Pos), PELLCODE_StreamEnd);
    EXPECT_EQ(Pos, 1);
    Pos = 0;
    EXPECT_EQ(PellMessage_ReadInt(Short, Pos), 0);
    // The length word promises 50, yet just two characters follow. The string keeps what is there
    // and the position stops at the end.
    const FPellCodes LongString = FCodes().Word(50).Text(u"AB").C;
    Pos = 0;
    EXPECT_EQ(PellMessage_ReadString(LongString, Pos).Str(), u"AB");
    EXPECT_EQ(Pos, int32(LongString.size()));
}

// Joining drops the first text's closing codes and keeps the second's. If the first's stayed,
// reading would stop before the second text began.
TEST(PellTextCodesTest, AppendsTextsThroughTheirClosingCodes)
{
    const FPellCodes A = PellMessage_FromString(u"A");
    const FPellCodes B = PellMessage_FromString(u"B");
    EXPECT_EQ(PellMessage_AppendText(A, B), PellMessage_FromString(u"AB"));
    EXPECT_EQ(PellMessage_AppendText(A, FPellCodes()), A);
    // An end code with flags is dropped together with its parameter word, so the flags are lost
    // and the joined text ends as B does.
    const FPellCodes Flagged = FCodes().Text(u"A").Code(PELLCODE_EndFlags).Word(2).End();
    EXPECT_EQ(PellMessage_AppendText(Flagged, B), PellMessage_FromString(u"AB"));
    EXPECT_EQ(PellMessage_AppendText(FCodes().End(), B), B);
}

// ---- Slot store ----

TEST_F(PellTextLayoutTest, HandsOutSlotsFromOneAndReusesFreedOnes)
{
    std::vector<int32> Handles;
    for (int32 I = 0; I < 5; ++I)
        Handles.push_back(Create(PellMessage_FromString(u"A")));
    EXPECT_EQ(Handles, (std::vector<int32>{1, 2, 3, 4, 5}));
    int32 Third = 3;
    // Releasing sets the caller's variable to -1, so a second release through it does nothing. A
    // handle that names no text, such as 42, is left as it is.
    Messages().ReleaseText(Third);
    EXPECT_EQ(Third, -1);
    EXPECT_FALSE(Messages().HasText(3));
    Messages().ReleaseText(Third); // -1: nothing
    int32 Unknown = 42;
    Messages().ReleaseText(Unknown);
    EXPECT_EQ(Unknown, 42);
    EXPECT_EQ(Create(PellMessage_FromString(u"B")), 3);
    EXPECT_FALSE(Messages().HasText(0));
    // Setters and getters of an unknown handle do nothing.
    Messages().SetTextPosition(99, 1, 2);
    EXPECT_EQ(Messages().GetTextMode(99), 0);
}

// A text made through Create is temporary by default. It survives the release only if the mark is
// cleared, either by the setter or in the entry before it is added.
TEST_F(PellTextLayoutTest, TemporaryTextsGoWithTheMapUnlessKept)
{
    const int32 Dropped = Create(PellMessage_FromString(u"A"));
    const int32 Kept = Create(PellMessage_FromString(u"B"));
    Messages().SetTextTemporary(Kept, 0);
    FPellTextEntry Added;
    Added.Codes = PellMessage_FromString(u"C");
    Added.Temporary = 0;
    const int32 AddedHandle = Messages().AddText(Added);
    Messages().ReleaseTemporaryTexts();
    EXPECT_FALSE(Messages().HasText(Dropped));
    EXPECT_TRUE(Messages().HasText(Kept));
    EXPECT_TRUE(Messages().HasText(AddedHandle));
}

// Release and purge are separate steps: release makes the slot free, and the purge later cuts its
// stream down to a bare stream end.
TEST_F(PellTextLayoutTest, PurgeFreesStorageOnlyWhileAMoviePlays)
{
    int32 Handle = Create(PellMessage_FromString(u"ABC"));
    const int32 InUse = Create(PellMessage_FromString(u"D"));
    Messages().ReleaseText(Handle);
    for (int32 I = 0; I < 200; ++I)
        Messages().PurgeFreeTexts(1.0f);
    // Released, not purged: the slot keeps its storage.
    EXPECT_EQ(Messages().GetSlot(1).Codes, PellMessage_FromString(u"ABC"));

    GetFullScreenMovie().GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\loading.bik"));
    Messages().PurgeFreeTexts(1.0f);
    // The movie player is shared by the whole process, so it is stopped before the checks and does
    // not play on into later tests.
    GetFullScreenMovie().GameThreadStopMovie();
    EXPECT_EQ(Messages().GetSlot(1).Codes, FCodes().End());
    EXPECT_EQ(Messages().FindText(InUse)->Codes, PellMessage_FromString(u"D"));
}

// The two lists pair up by index. A font whose partner is missing, as with the empty second list,
// becomes null, and a font that is not listed stays.
TEST_F(PellTextLayoutTest, ReplacesFontsOfTextsInUse)
{
    UFont* Other = ConstructObject<UFont>();
    UFont* Third = ConstructObject<UFont>();
    const int32 Handle = Create(PellMessage_FromString(u"A"));
    const int32 Untouched = Messages().CreateText(PellMessage_FromString(u"A"), 0, 0, Third, 1, 1, 1, 1, 1, 1, 0, 0,
                                                  0, 0, 0, 0);
    Messages().ReplaceFonts({Font}, {Other});
    EXPECT_EQ(Messages().FindText(Handle)->Font, Other);
    Messages().ReplaceFonts({Other}, {});
    EXPECT_EQ(Messages().FindText(Handle)->Font, nullptr);
    EXPECT_EQ(Messages().FindText(Untouched)->Font, Third);
}
} // namespace
