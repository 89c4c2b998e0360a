/*
 * Checks the field HUD panel that names a map jump's destination: the text it holds, and how its
 * frame and letters are tinted by whether the player faces the volume. Each test gets a freshly
 * opened guide, pushes state in through SetGuide and reads it back from the message manager's
 * entry or from the drawn glyphs. Drawn results need a Frame call between SetGuide and Glyphs.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMapJumpGuide.h"

#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActStatusTestKit.h"

namespace
{
class DaxMenuFieldPanelMapJumpGuideTest : public FFieldHudPanelTest
{
protected:
    void SetUp() override
    {
        FFieldHudPanelTest::SetUp();
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), Text(u"???")}});
        Guide = OpenPanel<UDaxMenuFieldPanelMapJumpGuide>();
        ASSERT_NE(Guide, nullptr);
    }
    // Goes through the handle, so it sees what the message manager holds, not the panel's
    // DestinationText. "(none)" keeps a missing entry apart from an empty one, which gives "".
    std::u16string EntryText() const
    {
        const FPellTextEntry* Entry = PellMessageManager::Get().FindText(Guide->OwnedTexts[0].Handle);
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes).Str() : u"(none)";
    }

    UDaxMenuFieldPanelMapJumpGuide* Guide = nullptr;
};

TEST_F(DaxMenuFieldPanelMapJumpGuideTest, StartsBlankAndTakesEveryDestination)
{
    // Fatal on purpose: EntryText indexes OwnedTexts[0] without a check.
    ASSERT_EQ(Guide->OwnedTexts.size(), 1u);
    EXPECT_EQ(Guide->OwnedTexts[0].Value2, DAXMAPJUMP_TEXT_WIDGET);
    EXPECT_TRUE(Guide->DestinationText.empty());
    EXPECT_EQ(EntryText(), u"");

    Guide->SetGuide(true, Text(u"Harbour"));
    EXPECT_TRUE(Guide->IsFacing());
    EXPECT_EQ(EntryText(), u"Harbour");
    // An empty destination shows nothing rather than the last one.
    Guide->SetGuide(false, FPellCodes());
    EXPECT_FALSE(Guide->IsFacing());
    EXPECT_TRUE(Guide->DestinationText.empty());
    EXPECT_EQ(EntryText(), u"");
}

TEST_F(DaxMenuFieldPanelMapJumpGuideTest, DimmedUntilThePlayerFacesTheVolume)
{
    // One guide runs through all rows, so the last row proves that the dimming returns after
    // facing: frame alpha 0.595, then 0.85, then 0.595.
    struct FCase
    {
        bool bFacing;
        float FrameAlpha; // the frame's own 0.85 times the guide's factor
        FLinearColor Text;
    } Cases[] = {
        {false, 0.85f * 0.7f, FLinearColor(0.5f, 0.5f, 0.5f, 0.3f)},
        {true, 0.85f, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)},
        {false, 0.85f * 0.7f, FLinearColor(0.5f, 0.5f, 0.5f, 0.3f)},
    };
    for (const FCase& C : Cases)
    {
        // As the manager does, every frame; a new text's glyphs show from its second frame.
        for (int32 I = 0; I < 2; ++I)
        {
            // The result is dropped to discard glyphs already drawn; otherwise the single-frame
            // count below would see both passes.
            Glyphs();
            Guide->SetGuide(C.bFacing, Text(u"Port"));
            Frame();
        }
        const std::vector<FDrawnGlyph> Tiles = Glyphs();
        // mapjump_Panel at (440, 60): the 400 x 48 frame, the text inside.
        const std::vector<FDrawnGlyph> Frames = Sized(Tiles, 400.0f, 48.0f);
        ASSERT_EQ(Frames.size(), 1u) << C.bFacing;
        EXPECT_FLOAT_EQ(Frames[0].X, 440.0f);
        EXPECT_FLOAT_EQ(Frames[0].Y, 60.0f);
        EXPECT_NEAR(Frames[0].Color.A, C.FrameAlpha, 0.005f) << C.bFacing;
        const std::vector<FDrawnGlyph> Drawn = Letters(Tiles);
        // Fatal, since an empty list would pass the colour loop unchecked.
        ASSERT_EQ(Chars(Drawn), u"Port") << C.bFacing;
        for (const FDrawnGlyph& G : Drawn)
        {
            EXPECT_NEAR(G.Color.R, C.Text.R, 0.005f);
            EXPECT_NEAR(G.Color.G, C.Text.G, 0.005f);
            EXPECT_NEAR(G.Color.B, C.Text.B, 0.005f);
            // Letters keep their own alpha: 0.3 when dimmed, not 0.3 times the frame's 0.595.
            EXPECT_NEAR(G.Color.A, C.Text.A, 0.005f);
        }
        // The dimming never sticks to the window's own colour.
        EXPECT_NEAR(Guide->Color.A, 1.0f, 1e-6f);
    }
}
} // namespace
