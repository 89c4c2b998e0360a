/*
 * Imports fonts into atlas pages and character cells, draws and measures text with them, and runs
 * the commandlet that writes fonts to packages. Small bitmap fonts written as BDF text allow exact
 * checks texel by texel, while the tests on the installed Noto font skip when it is absent. Text
 * layout is checked with a font built by hand, reading the batches a canvas records without a
 * graphics device. The fixtures name the UFont class before UObject::StaticInitClasses and end
 * with UObject::StaticExit, so no object pointer outlives its test.
 */
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/FontImport.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Font.h"
#include "Platform/Render/RecordingRHI.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const FString GNotoSans = TEXT("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
// Mixes kanji, kana, spaces and digits. The first two characters are different kanji, and tests
// index them as examples of remapped characters.
const FString GBattleText = FString::FromUtf8("戦闘開始 ダメージ 1234");

bool HasNotoSans()
{
    return std::filesystem::exists(GNotoSans.ToUtf8());
}

// A BDF bitmap font, 1 bit a texel, of the given size, line and glyphs
// ("STARTCHAR ... ENDCHAR" blocks).
std::string BdfFont(int32 PixelSize, int32 Ascent, int32 Descent, const std::string& Glyphs, int32 Count)
{
    // Count goes into the CHARS line and must equal the number of blocks in Glyphs. The imported
    // line height follows FONT_ASCENT and FONT_DESCENT rather than PixelSize, so a font of size 8
    // can have a line of 1020 + 4 texels.
    const std::string Size = std::to_string(PixelSize);
    return "STARTFONT 2.1\nFONT -test-bitmap-medium-r-normal--" + Size + "-80-75-75-c-40-iso10646-1\nSIZE " +
           Size + " 72 72\nFONTBOUNDINGBOX 4 " + Size + " 0 -2\nSTARTPROPERTIES 3\nPIXEL_SIZE " + Size +
           "\nFONT_ASCENT " + std::to_string(Ascent) + "\nFONT_DESCENT " + std::to_string(Descent) +
           "\nENDPROPERTIES\nCHARS " + std::to_string(Count) + "\n" + Glyphs + "ENDFONT\n";
}

// One 4 x 4 glyph standing on the baseline, Advance wide; Rows in hex, top first.
std::string BdfGlyph(const char* Name, int32 Code, int32 Advance, const char* Rows)
{
    // Each row is one hex byte whose high four bits are the texels: 60 is 0110, drawn as ".##.".
    // Rows needs four lines, each with its own line break, because ENDCHAR is appended directly.
    // Advance is independent of the bitmap's width of 4.
    return std::string("STARTCHAR ") + Name + "\nENCODING " + std::to_string(Code) + "\nSWIDTH 500 0\nDWIDTH " +
           std::to_string(Advance) + " 0\nBBX 4 4 0 0\nBITMAP\n" + Rows + "ENDCHAR\n";
}

// Imports written BDF fonts; needs no system font.
class BitmapFontImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UFont::StaticClass();
        UObject::StaticInitClasses();
        Font = ConstructObject<UFont>(UFont::StaticClass(), CreatePackage(TEXT("BitmapFonts")),
                                      FName(TEXT("Bitmap")));
    }
    void TearDown() override { UObject::StaticExit(); }
    bool Import(const std::string& Bdf, int32 PixelSize, FString& Error)
    {
        // Each call overwrites the same file and imports into the same Font, so a second call in
        // one test is a reimport. Only '@' and 'A' are asked for.
        Dir.Write("font.bdf", Bdf);
        return ImportFontCharacters(Font, {FString::FromUtf8((Dir.Path / "font.bdf").string()), 0, PixelSize},
                                    {TCHAR('@'), TCHAR('A')}, Error);
    }
    FTestScratchDir Dir;
    UFont* Font = nullptr;
};

// A 1-bit glyph reads bit by bit into full-coverage texels, placed by its
// rows under the ascent.
TEST_F(BitmapFontImportTest, MonochromeGlyphsKeepTheirBits)
{
    FString Error;
    // With ascent 6, a glyph 4 rows high on the baseline leaves 6 - 4 = 2 blank rows above it, and
    // the descent adds 2 below. That gives the 8 rows of each expected cell.
    ASSERT_TRUE(Import(BdfFont(8, 6, 2,
                               BdfGlyph("A", 'A', 4, "60\n90\nF0\n90\n") + BdfGlyph("at", '@', 5, "F0\n90\nB0\nF0\n"),
                               2),
                       8, Error))
        << Error.ToUtf8();
    ASSERT_EQ(Font->LineHeight, 8);
    struct FGlyph
    {
        TCHAR Char;
        int32 Advance;
        std::vector<std::string> Ink; // the cell's rows, '#' full coverage
    };
    const std::vector<FGlyph> Cases = {
        {'A', 4, {"....", "....", ".##.", "#..#", "####", "#..#", "....", "...."}},
        {'@', 5, {".....", ".....", "####.", "#..#.", "#.##.", "####.", ".....", "....."}},
    };
    for (const FGlyph& G : Cases)
    {
        SCOPED_TRACE(char(G.Char));
        // Cells are indexed by the remapped code, so the lookup goes through RemapChar even for
        // ASCII.
        const FFontCharacter& C = Font->Characters[Font->RemapChar(G.Char)];
        // The cell is as wide as the advance, not the bitmap: '@' with advance 5 ends in a blank
        // fifth column.
        ASSERT_EQ(C.USize, G.Advance);
        ASSERT_EQ(C.VSize, 8);
        const FFontTexture& Page = *Font->Textures[C.TextureIndex];
        for (int32 Y = 0; Y < C.VSize; ++Y)
        {
            std::string Row;
            for (int32 X = 0; X < C.USize; ++X)
            {
                // A page holds one byte a texel in rows of GFontAtlasSize, so the cell's origin is
                // added before the row is multiplied out.
                const uint8 Texel = Page.Pixels[size_t(C.StartV + Y) * GFontAtlasSize + size_t(C.StartU + X)];
                EXPECT_TRUE(Texel == 0 || Texel == 255) << X << ", " << Y << ": " << int32(Texel);
                Row += Texel == 255 ? '#' : '.';
            }
            EXPECT_EQ(Row, G.Ink[size_t(Y)]) << "row " << Y;
        }
    }
}

// A font imported while a drawing context exists draws its glyphs, not
// filled cells; importing over it again drops the drawn pages from the
// device before they go and draws the new ones.
TEST_F(BitmapFontImportTest, AnImportedFontDrawsItsGlyphsAndAReimportSwapsItsPages)
{
    // The context must exist before the import, since the test is about pages that reach the
    // device during the import itself.
    FImageTestContext Context(20, 12);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    const std::string Bdf = BdfFont(
        8, 6, 2, BdfGlyph("A", 'A', 4, "60\n90\nF0\n90\n") + BdfGlyph("at", '@', 5, "F0\n90\nB0\nF0\n"), 2);
    const auto Draw = [&]
    {
        FBackBufferTarget Target(20, 12);
        {
            // The inner scope flushes and destroys the canvas before the image is read back.
            FCanvas Canvas(&Target);
            Canvas.Clear(FLinearColor(0.0f, 0.0f, 0.2f, 1.0f));
            DrawCanvasString(&Canvas, 2, 2, TEXT("A@A"), Font, FLinearColor(1.0f, 1.0f, 0.5f, 1.0f));
            Canvas.Flush();
        }
        return Context.ReadBack();
    };
    FString Error;
    ASSERT_TRUE(Import(Bdf, 8, Error)) << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Draw(), "ImportedBitmapFontText.png"));

    // Capturing starts after the first import, so a warning found here comes from the reimport.
    // The source is the same both times, and the same image must come out.
    FLogCapture Warnings;
    ASSERT_TRUE(Import(Bdf, 8, Error)) << Error.ToUtf8();
    EXPECT_FALSE(Warnings.Contains("destroyed while initialised")) << Warnings.All();
    EXPECT_TRUE(MatchesImageFixture(Draw(), "ImportedBitmapFontText.png"));
}

// Metrics for a font of pixel size 8 whose only glyph is 'A'. Error is a part of the message to
// look for, not the whole of it.
struct FPageFit
{
    const char* Label;
    int32 Ascent, Descent, Advance;
    const char* Error; // null: imports
};

// A line or a character larger than a page is refused with the font and the
// character named, and leaves the font alone; one exactly a page fits.
TEST_F(BitmapFontImportTest, LinesAndCharactersLargerThanAPageAreRefused)
{
    // The limits are tested from both sides: a line of 1020 + 4 = 1024 fits and 1020 + 5 = 1025
    // does not, and an advance of 1024 fits while 1025 does not.
    const std::vector<FPageFit> Cases = {
        {"a line a page tall", 1020, 4, 4, nullptr},
        {"an advance a page wide", 6, 2, 1024, nullptr},
        {"a line taller than a page", 1100, 2, 4,
         "a line of ascent 1100 and descent 2 does not fit a 1024 atlas page, not even the missing character "
         "U+007F"},
        {"a descent past a page", 6, 1030, 4, "a line of ascent 6 and descent 1030 does not fit"},
        {"a line a texel too tall", 1020, 5, 4, "a line of ascent 1020 and descent 5 does not fit"},
        {"an advance wider than a page", 6, 2, 1025,
         "U+0041 'A' is 1025 texels wide (advance 1025), wider than a 1024 atlas page"},
    };
    for (const FPageFit& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // Cells and pages from an earlier successful case must go first, or the checks below could
        // not show that a refused import added nothing.
        Font->Characters.clear();
        Font->Textures.clear();
        FString Error;
        const bool bImported = Import(BdfFont(8, C.Ascent, C.Descent,
                                              BdfGlyph("A", 'A', C.Advance, "60\n90\nF0\n90\n"), 1),
                                      8, Error);
        if (!C.Error)
        {
            ASSERT_TRUE(bImported) << Error.ToUtf8();
            EXPECT_EQ(Font->LineHeight, C.Ascent + C.Descent);
            EXPECT_EQ(Font->Characters['A'].USize, C.Advance);
            // The missing-character box needs room as well. An 'A' with an advance of 1024 fills a
            // whole row of a page, so the box has to go elsewhere and may be on another page; the
            // page index is therefore checked for each cell.
            for (const FFontCharacter& Cell : {Font->Characters['A'], Font->Characters[UFont::NULLCHARACTER]})
            {
                ASSERT_LT(Cell.TextureIndex, Font->Textures.size());
                EXPECT_LE(Cell.StartU + Cell.USize, GFontAtlasSize);
                EXPECT_LE(Cell.StartV + Cell.VSize, GFontAtlasSize);
            }
            continue;
        }
        EXPECT_FALSE(bImported);
        // Searching backwards from position 0 can match only at the start, so this asks that the
        // message begin with the font's path.
        EXPECT_EQ(Error.ToUtf8().rfind((Dir.Path / "font.bdf").string() + ": ", 0), 0u) << Error.ToUtf8();
        EXPECT_NE(Error.ToUtf8().find(C.Error), std::string::npos) << Error.ToUtf8();
        EXPECT_TRUE(Font->Characters.empty());
        EXPECT_TRUE(Font->Textures.empty());
    }
}

// Gives each test the Noto face at 16 pixels with the characters of the battle text. The later
// pixel and metric checks depend on that size.
class FontImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UFont::StaticClass();
        UObject::StaticInitClasses();
        // The skip comes after StaticInitClasses because TearDown still runs for a skipped test
        // and calls StaticExit. The test body does not run, so nothing uses the null Font.
        if (!HasNotoSans())
            GTEST_SKIP() << "fonts-noto-cjk is not installed";
        Font = ConstructObject<UFont>(UFont::StaticClass(), CreatePackage(TEXT("ImportedFonts")),
                                      FName(TEXT("Small")));
        FString Error;
        // The options are the file, the face's index in the collection and the pixel size.
        // GatherFontCharacters adds ASCII and kana to the characters of the text, which the
        // remapping test relies on.
        ASSERT_TRUE(
            ImportFontCharacters(Font, {GNotoSans, 0, 16}, GatherFontCharacters({GBattleText}), Error))
            << Error.ToUtf8();
    }
    void TearDown() override { UObject::StaticExit(); }
    UFont* Font = nullptr;
};

TEST_F(FontImportTest, AsciiKeepsItsCodeAndOtherCharactersAreRemapped)
{
    EXPECT_TRUE(Font->IsRemapped);
    // Codes below 128 are their own index, and other characters get indices from 128 up. A
    // character that was not imported maps to NULLCHARACTER, so any lookup ends at a cell.
    EXPECT_EQ(Font->RemapChar(TCHAR('A')), uint16('A'));
    EXPECT_EQ(Font->RemapChar(TCHAR('@')), 64);
    EXPECT_GE(Font->RemapChar(GBattleText[0]), 128);
    EXPECT_NE(Font->RemapChar(GBattleText[0]), Font->RemapChar(GBattleText[1]));
    EXPECT_GE(Font->RemapChar(TCHAR(0x30A2)), 128) << "kana are always in";
    EXPECT_EQ(Font->RemapChar(TCHAR(0x4E00)), UFont::NULLCHARACTER) << "a kanji no text uses";
    // Another test reads Textures[0] without looking at the cell's page index, which holds only
    // while the whole font fits on one page.
    ASSERT_EQ(Font->Textures.size(), 1u);
    EXPECT_EQ(Font->Textures[0]->SizeX, GFontAtlasSize);
}

TEST_F(FontImportTest, GlyphMetricsFollowTheFace)
{
    float W = 0, H = 0, WideW = 0, WideH = 0, NarrowW = 0, NarrowH = 0;
    Font->GetCharSize(TCHAR('M'), W, H);
    Font->GetCharSize(GBattleText[0], WideW, WideH);
    Font->GetCharSize(TCHAR('i'), NarrowW, NarrowH);
    // One line height for every cell; a kanji is one em wide, "i" narrower than "M".
    EXPECT_EQ(H, float(Font->LineHeight));
    EXPECT_EQ(WideH, H);
    EXPECT_GE(H, 16.0f);
    EXPECT_EQ(WideW, 16.0f);
    EXPECT_LT(NarrowW, W);
    // A missing character measures as the missing-character box, half an em and two texels.
    Font->GetCharSize(TCHAR(0x4E00), W, H);
    // At 16 pixels, half an em is 8, and two more texels make 10.
    EXPECT_EQ(W, 10.0f);
    EXPECT_EQ(H, float(Font->LineHeight));
    // Every cell lies on its page and a drawn glyph has ink in its cell.
    const FFontCharacter& C = Font->Characters[Font->RemapChar(GBattleText[0])];
    // This has to stop the test: a cell running past the page's width would make the loop below
    // read texels of the next row.
    ASSERT_LE(C.StartU + C.USize, GFontAtlasSize);
    int32 Ink = 0;
    // Outline glyphs have partly covered edges, so only texels above half coverage count as ink.
    for (int32 Y = 0; Y < C.VSize; ++Y)
        for (int32 X = 0; X < C.USize; ++X)
            Ink +=
                Font->Textures[0]->Pixels[size_t(C.StartV + Y) * GFontAtlasSize + size_t(C.StartU + X)] > 128;
    EXPECT_GT(Ink, 20);
    float TextW = 0, TextH = 0;
    // Two characters at 1.5 times the width make 2 x 1.5 = 3 widths, so nothing is added between
    // them.
    MeasureCanvasString(TEXT("MM"), Font, 1.5f, 1.0f, TextW, TextH);
    Font->GetCharSize(TCHAR('M'), W, H);
    EXPECT_FLOAT_EQ(TextW, 3.0f * W);
}

// The box is an outline: ink on its edges, none inside or in its margins.
TEST_F(FontImportTest, TheMissingCharacterIsABoxOutline)
{
    const FFontCharacter& Box = Font->Characters[UFont::NULLCHARACTER];
    ASSERT_EQ(Box.USize, 10);
    ASSERT_EQ(Box.VSize, Font->LineHeight);
    const auto At = [&](int32 X, int32 Y)
    {
        return Font->Textures[Box.TextureIndex]
            ->Pixels[size_t(Box.StartV + Y) * GFontAtlasSize + size_t(Box.StartU + X)];
    };
    // Column 1 is the box's left edge. Its first and last fully covered rows give the box's
    // height, so the test needs no knowledge of where the face's ascent puts it.
    int32 Top = -1, Bottom = -1;
    for (int32 Y = 0; Y < Box.VSize; ++Y)
        if (At(1, Y) == 255)
        {
            Top = Top < 0 ? Y : Top;
            Bottom = Y;
        }
    // Top is still -1 if the column has no ink at all, and the outline check would then have
    // nothing to compare with.
    ASSERT_GE(Top, 0);
    EXPECT_GT(Bottom - Top, 6);
    // Of the 10 columns, 0 and 9 are the margins and 1 to 8 the box. The top and bottom rows are
    // filled across all eight, the rows between only at 1 and 8, and rows outside the box are
    // blank.
    for (int32 Y = 0; Y < Box.VSize; ++Y)
    {
        EXPECT_EQ(At(0, Y), 0) << Y;
        EXPECT_EQ(At(9, Y), 0) << Y;
        for (int32 X = 1; X <= 8; ++X)
        {
            const bool bEdge = Y >= Top && Y <= Bottom && (Y == Top || Y == Bottom || X == 1 || X == 8);
            EXPECT_EQ(At(X, Y), bEdge ? 255 : 0) << X << ", " << Y;
        }
    }
}

// A text to draw and the characters in it that the font lacks, each listed once as UTF-8 so it can
// be searched for in the log.
struct FMissingText
{
    const char* Text;
    std::vector<const char*> Missing; // in order of first appearance
};

// Every character of the text takes one tile: its glyph, or the box for a
// character the font lacks; each missing character is logged once however
// often it is drawn.
TEST_F(FontImportTest, MissingCharactersDrawTheBoxAndAreLoggedOnce)
{
    // The kana of the first text are in the font; its kanji and punctuation are not, as the battle
    // text has none of them. Its 19 characters are 13 boxes and 6 glyphs, or 76 vertices. In the
    // second text only the space is present.
    const std::vector<FMissingText> Cases = {
        {"明日の朝、東京駅で友達と会う予定です。",
         {"明", "日", "朝", "、", "東", "京", "駅", "友", "達", "会", "予", "定", "。"}},
        {"äöü é", {"ä", "ö", "ü", "é"}},
    };
    struct FTarget : FRenderTarget
    {
        uint32 GetRenderTargetSizeX() const override { return 1000; }
        uint32 GetRenderTargetSizeY() const override { return 50; }
    } Target;
    float BoxW = 0, BoxH = 0;
    Font->GetCharSize(TCHAR(UFont::NULLCHARACTER), BoxW, BoxH);
    for (const FMissingText& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        const FString Text = FString::FromUtf8(C.Text);
        // The present glyphs' advances, and the box's for each missing character.
        float Expected = 0.0f;
        size_t Boxes = 0;
        for (const TCHAR Char : Text.Str())
        {
            const uint16 Index = Font->RemapChar(Char);
            // The comparison adds 1 for a missing character and 0 otherwise.
            Boxes += Index == UFont::NULLCHARACTER;
            Expected += Index == UFont::NULLCHARACTER ? BoxW : float(Font->Characters[Index].USize);
        }
        // Boxes counts occurrences while Missing lists distinct characters, so a text that repeats
        // a missing one would have more boxes than entries.
        EXPECT_GE(Boxes, C.Missing.size());
        // One capture spans both passes, so a warning for each draw would give twice the expected
        // lines. The two cases share no missing character, so lines suppressed after the first
        // case cannot lower the second one's count.
        FLogCapture Warnings(NAME_Warning);
        for (int32 Pass = 0; Pass < 2; ++Pass)
        {
            FCanvas Canvas(&Target);
            EXPECT_FLOAT_EQ(DrawCanvasString(&Canvas, 0, 0, Text, Font, FLinearColor::White), Expected);
            size_t Vertices = 0;
            // Vertices are summed over the batches, so the check does not depend on how tiles are
            // grouped. Each tile has four.
            for (const FCanvas::FBatch& B : Canvas.GetPendingBatches())
                Vertices += B.Vertices.size();
            EXPECT_EQ(Vertices, 4 * Text.Len());
            float W = 0, H = 0;
            // Measuring must agree with drawing and, being inside the capture, must not log a line
            // of its own.
            MeasureCanvasString(Text, Font, 1, 1, W, H);
            EXPECT_FLOAT_EQ(W, Expected);
        }
        ASSERT_EQ(Warnings.Lines.size(), C.Missing.size()) << Warnings.All();
        for (size_t I = 0; I < C.Missing.size(); ++I)
        {
            const std::string& Line = Warnings.Lines[I];
            // The font is named by its package and object name, as SetUp created them.
            EXPECT_EQ(Line.rfind("Font ImportedFonts.Small lacks U+", 0), 0u) << Line;
            EXPECT_NE(Line.find(std::string("'") + C.Missing[I] + "'; drawn as its box (NULLCHARACTER)"),
                      std::string::npos)
                << Line;
        }
    }
}

struct FBadImport
{
    const char* Label;
    FFontImportOptions Options;
    const char* Error;
};

TEST_F(FontImportTest, BadFontsAndSizesAreRefusedAndLeaveTheFontAlone)
{
    // A PNG that does exist, so the refusal comes from the content and not from a missing file.
    const FString NotAFont =
        FString::FromUtf8(std::string(VDK_FIXTURE_DIR) + "/Images/CanvasTilesLinesClips.png");
    const std::vector<FBadImport> Cases = {
        {"no such file", {TEXT("/nonexistent/font.ttf"), 0, 16}, "/nonexistent/font.ttf: not a font"},
        {"not a font", {NotAFont, 0, 16}, "not a font FreeType reads"},
        {"no such face", {GNotoSans, 99, 16}, "(face 99)"},
        {"size too small", {GNotoSans, 0, 2}, "pixel size 2 is outside 4..256"},
    };
    // SetUp has filled the font already. A refused import that still replaced the cells with those
    // for 'A' alone would change this count.
    const size_t Before = Font->Characters.size();
    for (const FBadImport& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        FString Error;
        EXPECT_FALSE(ImportFontCharacters(Font, C.Options, {TCHAR('A')}, Error));
        EXPECT_NE(Error.ToUtf8().find(C.Error), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(Font->Characters.size(), Before);
    }
}

// "戦闘開始 ダメージ 1234" in the small font, drawn headless.
TEST_F(FontImportTest, BattleTextInTheSmallFontMatchesTheFixture)
{
    FImageTestContext Context(224, 32);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // SetUp imported the font before there was a context, so its pages have to be initialised by
    // hand before drawing.
    Font->InitTextures();
    // The size has to match the context's, and the target reports itself as the back buffer
    // because the image is read from there.
    class FBack : public FRenderTarget
    {
    public:
        uint32 GetRenderTargetSizeX() const override { return 224; }
        uint32 GetRenderTargetSizeY() const override { return 32; }
        bool IsBackBuffer() const override { return true; }
    } Target;
    {
        FCanvas Canvas(&Target);
        Canvas.Clear(FLinearColor(0.0f, 0.0f, 0.2f, 1.0f));
        const float Width = DrawCanvasString(&Canvas, 4, 4, GBattleText, Font, FLinearColor(1, 1, 0.5f, 1));
        // The text starts at x 4, so a width under 216 ends before 220, inside the 224 wide
        // target.
        EXPECT_GT(Width, 150.0f);
        EXPECT_LT(Width, 216.0f);
        Canvas.Flush();
    }
    EXPECT_TRUE(MatchesImageFixture(Context.ReadBack(), "SmallFontBattleText.png"));
    // The font lives until TearDown but the context ends with this test, so the pages must give up
    // their device resources here.
    for (std::unique_ptr<FFontTexture>& T : Font->Textures)
        T->ReleaseResource();
}

// Recorded draws of the text and layout functions.
class CanvasTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UFont::StaticClass();
        UObject::StaticInitClasses();
        Font = ConstructObject<UFont>(UFont::StaticClass(), CreatePackage(TEXT("TinyFonts")),
                                      FName(TEXT("Tiny")));
        // "A" 4 wide, "B" 6 wide, both 8 high, on a 16 x 8 page.
        Font->Characters.resize(128);
        // The values are the cell's left, top, width and height on the page, the page index, and
        // how far the glyph is lowered when drawn. 'B' starts at 4, right after 'A', and sits one
        // texel lower. The other cells stay zero, so they have no size.
        Font->Characters['A'] = {0, 0, 4, 8, 0, 0};
        Font->Characters['B'] = {4, 0, 6, 8, 0, 1};
        auto Page = std::make_unique<FFontTexture>();
        Page->SizeX = 16;
        Page->SizeY = 8;
        // The 16 x 8 page needs 128 texels, all fully covered.
        Page->Pixels.assign(128, 255);
        Font->Textures.push_back(std::move(Page));
        ResetScreenLayout();
    }
    void TearDown() override
    {
        // The layout values and the editor flags are globals that outlive the font and the canvas,
        // so they are put back for the tests that follow.
        ResetScreenLayout();
        GIsEditor = false;
        GIsPlayInEditorWorld = false;
        UObject::StaticExit();
    }
    // The width of 100 is the default right limit for clipped text.
    struct FTarget : FRenderTarget
    {
        uint32 GetRenderTargetSizeX() const override { return 100; }
        uint32 GetRenderTargetSizeY() const override { return 50; }
    } Target;
    UFont* Font = nullptr;
};

TEST_F(CanvasTextTest, TextDrawsATileACharacterAndClipsWholeCharacters)
{
    FCanvas Canvas(&Target);
    // At twice the width, 'A', 'B' and 'A' take 8 + 12 + 8 = 28. The cell of '?' is empty and
    // makes no tile, so there are three tiles and 12 vertices.
    EXPECT_FLOAT_EQ(DrawCanvasString(&Canvas, 10, 5, TEXT("AB?A"), Font, FLinearColor::White, 2, 1), 28.0f)
        << "the missing '?' takes no room";
    ASSERT_EQ(Canvas.GetPendingBatches().size(), 1u);
    const TArray<FSimpleElementVertex>& V = Canvas.GetPendingBatches()[0].Vertices;
    ASSERT_EQ(V.size(), 12u);
    EXPECT_EQ(V[4].Position, FVector4(18, 6, 0, 1)) << "B after A (4 x 2), one texel lower";
    // On the 16 wide page 'B' spans texels 4 to 10, so U runs from 4/16 to 10/16. Vertices 4 and 7
    // are opposite corners of its tile.
    EXPECT_FLOAT_EQ(V[4].TextureCoordinate.X, 0.25f);
    EXPECT_FLOAT_EQ(V[7].TextureCoordinate.X, 10.0f / 16.0f);
    // The second 'A' follows at 18 + 6 x 2 = 30, so '?' did not move the pen.
    EXPECT_EQ(V[8].Position.X, 30.0f);

    FCanvas Clipped(&Target);
    EXPECT_FLOAT_EQ(DrawCanvasTextClipped(&Clipped, 80, 0, TEXT("ABAB"), Font, FLinearColor::White), 20.0f)
        << "A, B, A fit before 100; the last B would not";
    // With a limit of 9, 'A' ends at 4 and 'B' would end at 10. It is dropped whole, not cut, and
    // the returned width counts only what was drawn.
    EXPECT_FLOAT_EQ(DrawCanvasTextClipped(&Clipped, 0, 0, TEXT("ABAB"), Font, FLinearColor::White, 1, 1, 9),
                    4.0f);
    // A null font or a null canvas draws nothing and gives a width of 0.
    EXPECT_FLOAT_EQ(DrawCanvasString(&Clipped, 0, 0, TEXT("A"), nullptr, FLinearColor::White), 0.0f);
    EXPECT_FLOAT_EQ(DrawCanvasString(nullptr, 0, 0, TEXT("A"), Font, FLinearColor::White), 0.0f);
}

// The editor flags of a case and the corners that both kinds of scaled tile must have under them.
struct FLayoutCase
{
    const char* Label;
    bool bEditor, bPlayInEditor;
    FVector4 TopLeft, BottomRight;
};

TEST_F(CanvasTextTest, ScaledTilesTakeTheLayoutTransformExceptInTheEditorOutsidePlay)
{
    // A position is scaled and then offset: x 120 becomes 120 x 0.5 + 10 = 70, and y 100 becomes
    // 100 x 0.25 - 20 = 5. A size is only scaled, so ScaleScreenX(1280) is 640, while
    // ScaleScreenPosY(360) is 90 - 20 = 70.
    GScreenScaleX = 0.5f;
    GScreenScaleY = 0.25f;
    GScreenOffsetX = 10.0f;
    GScreenOffsetY = -20.0f;
    EXPECT_FLOAT_EQ(ScaleScreenX(1280), 640.0f);
    EXPECT_FLOAT_EQ(ScaleScreenPosY(360), 70.0f);
    const std::vector<FLayoutCase> Cases = {
        {"game", false, false, {70, 5, 0, 1}, {90, 15, 0, 1}},
        {"play in editor", true, true, {70, 5, 0, 1}, {90, 15, 0, 1}},
        {"editor", true, false, {120, 100, 0, 1}, {160, 140, 0, 1}},
    };
    for (const FLayoutCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        GIsEditor = C.bEditor;
        GIsPlayInEditorWorld = C.bPlayInEditor;
        // Large enough that the untransformed tile of the editor case lies inside it too.
        struct FBig : FRenderTarget
        {
            uint32 GetRenderTargetSizeX() const override { return 1000; }
            uint32 GetRenderTargetSizeY() const override { return 1000; }
        } Big;
        FCanvas Canvas(&Big);
        DrawCanvasTileScaled(&Canvas, 120, 100, 40, 40, 0, 0, 1, 1, FLinearColor::White);
        DrawCanvasTriangleScaled(&Canvas, 120, 100, 40, 40, 0, 0, 1, 1, nullptr);
        ASSERT_EQ(Canvas.GetPendingBatches().size(), 2u) << "blended tile, then the material tile";
        for (const FCanvas::FBatch& B : Canvas.GetPendingBatches())
        {
            // Vertices 0 and 3 are the tile's top left and bottom right corners, enough to fix
            // both its position and its size.
            EXPECT_EQ(B.Vertices[0].Position, C.TopLeft);
            EXPECT_EQ(B.Vertices[3].Position, C.BottomRight);
        }
        EXPECT_EQ(Canvas.GetPendingBatches()[0].BlendMode, SE_BLEND_Translucent);
        Canvas.GetPendingBatches(); // dropped with the canvas: no backend here
    }
}

// The commandlet over a scratch list, text folder and output folder.
class FontImportCommandletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UFont::StaticClass();
        UObject::StaticInitClasses();
        if (!HasNotoSans())
            GTEST_SKIP() << "fonts-noto-cjk is not installed";
        // Written only once the font is known to be there. Run points the commandlet at this
        // folder unless it is given another.
        Dir.Write("texts/Battle.txt", GBattleText.ToUtf8());
    }
    void TearDown() override { UObject::StaticExit(); }
    int32 Run(const std::string& List, const std::string& TextDir = "texts")
    {
        // Packages left in memory by an earlier Run in the same test are destroyed first, so each
        // run starts from the list and not from old objects. Only the two names that a test
        // imports repeatedly are covered.
        for (const char16_t* Name : {u"FontsA", u"FontsB"})
            if (UPackage* Old = FindObject<UPackage>(nullptr, FString(Name)))
                UObject::StaticDestroyObject(Old);
        Dir.Write("FontList.txt", List);
        const std::string Params = "-list=" + (Dir.Path / "FontList.txt").string() +
                                   " -text=" + (Dir.Path / TextDir).string() +
                                   " -out=" + (Dir.Path / "out").string();
        // The result is the commandlet's exit code: 0 when the run succeeds, 1 when it fails.
        return ConstructObject<UFontImportCommandlet>()->Main(FString::FromUtf8(Params));
    }
    FTestScratchDir Dir;
};

// A package name that is not a plain file name would be written outside the
// out folder or into one of its folders: its line is left out with a
// warning, and the other lines import.
TEST_F(FontImportCommandletTest, PackageNamesThatAreNotPlainFileNamesAreLeftOut)
{
    Dir.Write("mono.bdf", BdfFont(8, 6, 2, BdfGlyph("A", 'A', 4, "60\n90\nF0\n90\n"), 1));
    // The rest of a list line after the package name: font name, pixel size and font file.
    const std::string Font = " Small 8 " + (Dir.Path / "mono.bdf").string() + "\n";
    const std::vector<std::string> Bad = {"..\\x", "../x", "a/b", "a\\b", "..", ".hidden", "a..b", "a:b", "a*b"};
    std::string List = "FontsA" + Font;
    for (const std::string& Name : Bad)
        List += Name + Font;
    List += "Fonts_B-2.v1" + Font;
    FLogCapture Warnings(NAME_Warning);
    // A rejected name costs only its own line, so the run as a whole still succeeds.
    ASSERT_EQ(Run(List), 0);
    ASSERT_EQ(Warnings.Lines.size(), Bad.size()) << Warnings.All();
    for (size_t I = 0; I < Bad.size(); ++I)
        EXPECT_NE(Warnings.Lines[I].find("FontList.txt(" + std::to_string(I + 2) + "): package name \"" + Bad[I] +
                                         "\" is not a plain file name"),
                  std::string::npos)
            << Warnings.Lines[I];
    // The search covers the whole scratch folder and not just out, so a package that "../x" put
    // beside out would be found as well. Directory order is unspecified, hence the sort.
    std::vector<std::string> Files;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Dir.Path))
        if (Entry.is_regular_file() && Entry.path().extension() == ".upk")
            Files.push_back(std::filesystem::relative(Entry.path(), Dir.Path).generic_string());
    std::sort(Files.begin(), Files.end());
    // Underscores, hyphens and single dots inside a name are accepted.
    EXPECT_EQ(Files, (std::vector<std::string>{"out/FontsA.upk", "out/Fonts_B-2.v1.upk"}));
}

// A good run logs each font; a run that fails on a later line, or on a text
// folder that does not read, writes nothing and the old packages stay byte for byte.
TEST_F(FontImportCommandletTest, AFailedRunLeavesEveryOldPackage)
{
    const std::string Noto = GNotoSans.ToUtf8();
    {
        // The block ends this capture before the failing runs start.
        FLogCapture Lines(NAME_Log);
        ASSERT_EQ(Run("FontsA Small 8 " + Noto + "\nFontsB Large 12 " + Noto + "\n"), 0);
        ASSERT_EQ(Lines.Lines.size(), 2u) << Lines.All();
        EXPECT_EQ(Lines.Lines[0].rfind("Font FontsA.Small: ", 0), 0u) << Lines.Lines[0];
        EXPECT_EQ(Lines.Lines[1].rfind("Font FontsB.Large: ", 0), 0u) << Lines.Lines[1];
    }
    // The files are kept as raw bytes, and the non-empty checks make sure that the later
    // comparisons have something to compare.
    const std::string A = Dir.Read("out/FontsA.upk"), B = Dir.Read("out/FontsB.upk");
    ASSERT_FALSE(A.empty());
    ASSERT_FALSE(B.empty());

    struct FCase
    {
        const char* Label;
        std::string List, TextDir, Error;
    };
    const std::vector<FCase> Cases = {
        {"a later font does not open", "FontsA Small 8 " + Noto + "\nFontsB Large 12 /nonexistent.ttf\n",
         "texts", "FontList.txt(2): /nonexistent.ttf: not a font"},
        {"the text folder does not read", "FontsA Small 8 " + Noto + "\n", "missing",
         "FontImport: the text folder " + (Dir.Path / "missing").string() + " does not read"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        FLogCapture Errors(NAME_Error);
        EXPECT_EQ(Run(C.List, C.TextDir), 1);
        ASSERT_EQ(Errors.Lines.size(), 1u) << Errors.All();
        EXPECT_NE(Errors.Lines[0].find(C.Error), std::string::npos) << Errors.Lines[0];
        EXPECT_EQ(Dir.Read("out/FontsA.upk"), A);
        EXPECT_EQ(Dir.Read("out/FontsB.upk"), B);
    }
}
} // namespace
