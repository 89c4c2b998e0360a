#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelPlayerStatus.h"

#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActStatusTestKit.h"

namespace
{
// The content's status scene: status_Panel at (0, 400); a line's frame 260
// x 36 (its row height), slid in over 6 frames and out over 9 from 260 to
// the left.
constexpr float RowHeight = 36.0f;
constexpr float Distance = 260.0f;

class DaxMenuFieldPanelPlayerStatusTest : public FFieldHudPanelTest
{
protected:
    void SetUp() override
    {
        FFieldHudPanelTest::SetUp();
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), Text(u"???")},
                                                  {TEXT("st_poison"), Text(u"Poison")},
                                                  {TEXT("st_blind"), Text(u"Blind")},
                                                  {TEXT("st_slow"), Text(u"Slow")},
                                                  {TEXT("st_sleep"), Text(u"Sleep")},
                                                  {TEXT("st_enemy"), Text(u"Enemy")},
                                                  {TEXT("st_empty"), FPellCodes()}});
        // Kind 0 has no row, kind 4 an empty text, kind 6 a label without a
        // row; the second row of kind 1 is never read.
        FieldTable(TEXT("fld_pc_status_msg"), {{TEXT("a"), TEXT("1"), TEXT("st_poison")},
                                               {TEXT("b"), TEXT("1"), TEXT("st_sleep")},
                                               {TEXT("c"), TEXT("2"), TEXT("st_blind")},
                                               {TEXT("d"), TEXT("3"), TEXT("st_slow")},
                                               {TEXT("e"), TEXT("4"), TEXT("st_empty")},
                                               {TEXT("f"), TEXT("5"), TEXT("st_sleep")},
                                               {TEXT("g"), TEXT("6"), TEXT("st_missing")},
                                               {TEXT("h"), TEXT("8"), TEXT("st_enemy")}});
        Status = OpenPanel<UDaxMenuFieldPanelPlayerStatus>();
        ASSERT_NE(Status, nullptr);
    }
    // Ticks of Seconds each.
    void Run(int32 Ticks, float Seconds = FieldHudFrame)
    {
        for (int32 I = 0; I < Ticks; ++I)
            Status->Tick(Seconds);
    }
    // Slot Slot shows Kind fully slid in.
    void ShowIn(int32 Slot, int32 Kind, float Value = 30.0f)
    {
        Status->SetStatusSlot(Slot, Kind, Value);
        Run(30);
        ASSERT_FLOAT_EQ(Status->GetSlot(Slot).Slide, Distance);
        ASSERT_EQ(Status->GetSlot(Slot).Kind, Kind);
    }
    std::u16string SlotText(int32 Slot) const
    {
        const FPellTextEntry* Entry = PellMessageManager::Get().FindText(Status->OwnedTexts[size_t(Slot)].Handle);
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes).Str() : u"(none)";
    }

    UDaxMenuFieldPanelPlayerStatus* Status = nullptr;
};

TEST_F(DaxMenuFieldPanelPlayerStatusTest, ReadsItsLayoutAndTextsFromSceneAndTable)
{
    EXPECT_FLOAT_EQ(Status->SlideInSpeed, 30.0f / 6.0f);
    EXPECT_FLOAT_EQ(Status->SlideOutSpeed, 30.0f / 9.0f);
    EXPECT_FLOAT_EQ(Status->SlideDistance, Distance);
    EXPECT_FLOAT_EQ(Status->RowHeight, RowHeight);
    ASSERT_EQ(Status->StatusTexts.size(), 9u);
    const std::u16string Expected[9] = {u"", u"Poison", u"Blind", u"Slow", u"", u"Sleep", u"", u"", u"Enemy"};
    for (int32 Kind = 0; Kind < 9; ++Kind)
        EXPECT_EQ(PellMessageManager::ToPlainText(Status->StatusTexts[size_t(Kind)]).Str(), Expected[Kind]) << Kind;
    ASSERT_EQ(Status->OwnedTexts.size(), 3u);
    EXPECT_EQ(SlotText(0), u"???");
}

TEST_F(DaxMenuFieldPanelPlayerStatusTest, KindWithoutATextClearsTheSlot)
{
    for (int32 Kind : {-1, 0, 4, 6, 7, 9, 1000})
    {
        ShowIn(0, 1);
        Status->SetStatusSlot(0, 2, 10.0f); // a change waits...
        Status->SetStatusSlot(0, Kind, 10.0f); // ...and goes with the clear
        EXPECT_FALSE(Status->IsSlotActive(0)) << Kind;
        EXPECT_EQ(Status->GetSlot(0).ChangeFlags, 0) << Kind;
        Run(30);
        EXPECT_FALSE(Status->IsSlotVisible(0)) << Kind;
        EXPECT_EQ(Status->GetSlot(0).Kind, -1) << Kind;
    }
}

TEST_F(DaxMenuFieldPanelPlayerStatusTest, SlotNumbersWrapByTheirMagnitude)
{
    for (const auto& [Slot, Used] : {std::pair{0, 0}, std::pair{4, 1}, std::pair{-4, 1}, std::pair{-2, 2},
                                     std::pair{INT32_MIN, 2}, std::pair{INT32_MAX, 1}})
    {
        Status->ResetStatusSlots();
        Status->SetStatusSlot(Slot, 1, 10.0f);
        Run(1);
        for (int32 I = 0; I < 3; ++I)
            EXPECT_EQ(Status->IsSlotActive(I), I == Used) << Slot << " slot " << I;
    }
}

TEST_F(DaxMenuFieldPanelPlayerStatusTest, NewKindWaitsUntilTheOldLineHasSlidOut)
{
    ShowIn(0, 2);
    EXPECT_EQ(SlotText(0), u"Blind");
    Status->SetStatusSlot(0, 3, 20.0f);
    float Last = Distance;
    int32 Ticks = 0;
    while (Status->GetSlot(0).Kind == 2 && Ticks < 100)
    {
        const float Slide = Status->GetSlot(0).Slide;
        EXPECT_LE(Slide, Last);
        Last = Slide;
        Run(1);
        ++Ticks;
    }
    // 9 frames out: the old line went all the way before kind 3 came.
    EXPECT_GE(Ticks, 9);
    EXPECT_FLOAT_EQ(Last, 0.0f);
    EXPECT_EQ(Status->GetSlot(0).Kind, 3);
    EXPECT_FLOAT_EQ(Status->GetSlot(0).Slide, 0.0f);
    EXPECT_FLOAT_EQ(Status->GetSlot(0).Value, 20.0f);
    EXPECT_EQ(SlotText(0), u"Slow");
    Run(30);
    EXPECT_FLOAT_EQ(Status->GetSlot(0).Slide, Distance);

    // The same kind again only takes the value: the line stays in.
    Status->SetStatusSlot(0, 3, 7.0f);
    Run(1);
    EXPECT_FLOAT_EQ(Status->GetSlot(0).Slide, Distance);
    EXPECT_FLOAT_EQ(Status->GetSlot(0).Value, 7.0f);
}

TEST_F(DaxMenuFieldPanelPlayerStatusTest, LinesBlinkInTheirLastThreeSeconds)
{
    // Steps of 0.25 s: the timer runs 0.25, 0.5, then wraps at 0.6 to 0.15, 0.4.
    const float Low = (std::sin(0.5f * 10.471975f) + 1.0f) * 0.5f;
    struct FCase
    {
        float Value;
        std::vector<float> Factors;
    } Cases[] = {
        {2.5f, {0.75f, Low, 1.0f, Low}},
        {99999.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {3.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const FCase& C : Cases)
    {
        Status->ResetStatusSlots();
        Status->SetStatusSlot(2, 8, C.Value);
        Run(1, 0.0f); // takes the waiting kind without time passing
        ASSERT_TRUE(Status->IsSlotActive(2));
        for (size_t I = 0; I < C.Factors.size(); ++I)
        {
            Run(1, 0.25f);
            EXPECT_NEAR(Status->GetBlinkFactor(2), C.Factors[I], 1e-3f) << C.Value << " step " << I;
        }
    }
}

TEST_F(DaxMenuFieldPanelPlayerStatusTest, BlinkAndSlideFadeTheDrawnLine)
{
    ShowIn(0, 1, 30.0f);
    // A new text's glyphs show from its second frame.
    Frame();
    Frame();
    Glyphs();

    // Nearly in, 10 short: the frame faded by 250 / 260 and still 10 out to
    // the left (glyphs off the screen's left edge are not drawn). Frames of
    // no time keep the slide and the blink where they are.
    const float Fade = (Distance - 10.0f) / Distance;
    Status->Slots[0].Slide = Distance - 10.0f;
    Frame({}, 0.0f);
    std::vector<FDrawnGlyph> Tiles = Glyphs();
    std::vector<FDrawnGlyph> Frames = Sized(Tiles, 260.0f, 36.0f);
    ASSERT_EQ(Frames.size(), 1u);
    EXPECT_FLOAT_EQ(Frames[0].X, -10.0f);
    EXPECT_FLOAT_EQ(Frames[0].Y, 400.0f);
    EXPECT_NEAR(Frames[0].Color.A, 0.8f * Fade, 0.005f);
    std::vector<FDrawnGlyph> Text = Letters(Tiles);
    ASSERT_EQ(Chars(Text), u"Poison");
    EXPECT_FLOAT_EQ(Text[0].X, 6.0f);
    EXPECT_NEAR(Text[0].Color.A, Fade, 0.005f);

    // In, 2.5 s left, blink timer 0.45 s: the wave at its bottom, the text all
    // but gone, the frame whole.
    Status->Slots[0].Slide = Distance;
    Status->Slots[0].Value = 2.5f;
    Status->Slots[0].BlinkTimer = 0.45f;
    Frame({}, 0.0f);
    Tiles = Glyphs();
    Frames = Sized(Tiles, 260.0f, 36.0f);
    ASSERT_EQ(Frames.size(), 1u);
    EXPECT_NEAR(Frames[0].Color.A, 0.8f, 0.005f);
    for (const FDrawnGlyph& G : Letters(Tiles))
        EXPECT_LT(G.Color.A, 0.01f);

    // A scene without slide panels has no slide distance: the line shows in place, unfaded.
    Status->SlideDistance = 0.0f;
    Status->Slots[0].Slide = 0.0f;
    Status->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> InPlace = Sized(Glyphs(), 260.0f, 36.0f);
    ASSERT_EQ(InPlace.size(), 1u);
    EXPECT_FLOAT_EQ(InPlace[0].X, 0.0f);
    EXPECT_NEAR(InPlace[0].Color.A, 0.8f, 0.005f);
}

TEST_F(DaxMenuFieldPanelPlayerStatusTest, LinesStackUpwardsAndGlideToTheirRow)
{
    ShowIn(0, 1);
    ShowIn(2, 8, 99999.0f);
    // Slot 1 empty: slot 2 one row above slot 0.
    EXPECT_FLOAT_EQ(Status->GetSlot(0).OffsetY, 0.0f);
    EXPECT_FLOAT_EQ(Status->GetSlot(2).OffsetY, -RowHeight);

    Status->SetStatusSlot(1, 5, 30.0f);
    Run(1, 0.05f);
    // Slot 1 takes its row at once; slot 2 glides one row further at 256 a second.
    EXPECT_FLOAT_EQ(Status->GetSlot(1).OffsetY, -RowHeight);
    EXPECT_NEAR(Status->GetSlot(2).OffsetY, -RowHeight - 256.0f * 0.05f, 1e-3f);
    Run(1, 0.05f);
    EXPECT_NEAR(Status->GetSlot(2).OffsetY, -RowHeight - 256.0f * 0.1f, 1e-3f);
    Run(1, 0.05f);
    EXPECT_FLOAT_EQ(Status->GetSlot(2).OffsetY, -2.0f * RowHeight); // snapped: the gap was under a step

    // Drawn: the frames at rows 400, 364 and 328.
    Run(30);
    Frame();
    const std::vector<FDrawnGlyph> Frames = Sized(Glyphs(), 260.0f, 36.0f);
    ASSERT_EQ(Frames.size(), 3u);
    EXPECT_FLOAT_EQ(Frames[0].Y, 400.0f);
    EXPECT_FLOAT_EQ(Frames[1].Y, 400.0f - RowHeight);
    EXPECT_FLOAT_EQ(Frames[2].Y, 400.0f - 2.0f * RowHeight);

    // Slot 0 leaves: once it is out, the others glide down.
    Status->ClearStatusSlot(0);
    Run(60);
    EXPECT_FALSE(Status->IsSlotVisible(0));
    EXPECT_FLOAT_EQ(Status->GetSlot(1).OffsetY, 0.0f);
    EXPECT_FLOAT_EQ(Status->GetSlot(2).OffsetY, -RowHeight);
}

TEST_F(DaxMenuFieldPanelPlayerStatusTest, ResetEmptiesEverySlotAtOnce)
{
    ShowIn(0, 1);
    ShowIn(1, 5);
    Status->SetStatusSlot(2, 8, 1.0f);
    Status->ResetStatusSlots();
    for (int32 I = 0; I < 3; ++I)
    {
        const FieldStatusSlot& S = Status->GetSlot(I);
        EXPECT_EQ(S.SlotFlags, 0) << I;
        EXPECT_EQ(S.ChangeFlags, 0) << I;
        EXPECT_EQ(S.Kind, -1) << I;
        EXPECT_EQ(S.NewKind, -1) << I;
        EXPECT_FLOAT_EQ(S.Slide, 0.0f) << I;
        EXPECT_FLOAT_EQ(S.OffsetY, 0.0f) << I;
    }
    Frame();
    EXPECT_TRUE(Sized(Glyphs(), 260.0f, 36.0f).empty());
}
} // namespace
