/*
 * Runs the action signal panel through drawn frames and checks which of its prepared texts it
 * shows for a target. SetUp fills the word sheet and the action table before the panel is opened,
 * because the first test reads the finished texts with no further step. The other tests hand the
 * panel a target and flags, draw a frame and read the result back from the recorded tiles. Panel
 * and actor are shared through the fixture, so within a test one case starts from the state the
 * case before it left.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActSignal.h"

#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActStatusTestKit.h"

// The common windows' kit's controller, made here for this program.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
class DaxMenuFieldPanelActSignalTest : public FFieldHudPanelTest
{
protected:
    void SetUp() override
    {
        FFieldHudPanelTest::SetUp();
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("ks_fld_action_default"), Text(u"Act")},
                                                     {TEXT("ks_talk"), Text(u"Talk")},
                                                     {TEXT("ks_call"), Text(u"Call")},
                                                     {TEXT("ks_gather"), Text(u"Gather")},
                                                     {TEXT("ks_none"), Text(u"None")},
                                                     {TEXT("ks_blank"), FPellCodes()}});
        // Ids 1 and 3 name their texts; 0, -2 and 300 are not action ids; id 5
        // names a missing label and an empty row.
        FieldTable(TEXT("fld_action_message"), {{TEXT("talk"), TEXT("1"), TEXT(""), TEXT("ks_talk"), TEXT("ks_call")},
                                                {TEXT("zero"), TEXT("0"), TEXT(""), TEXT("ks_talk"), TEXT("ks_talk")},
                                                {TEXT("minus"), TEXT("-2"), TEXT(""), TEXT("ks_talk"), TEXT("ks_talk")},
                                                {TEXT("gather"), TEXT("3"), TEXT(""), TEXT("ks_gather"), TEXT("ks_none")},
                                                {TEXT("odd"), TEXT("5"), TEXT(""), TEXT("ks_missing"), TEXT("ks_blank")},
                                                {TEXT("huge"), TEXT("300"), TEXT(""), TEXT("ks_talk"), TEXT("ks_talk")}});
        // Opened after the rows above are written: the texts are looked up from them, and the
        // tests expect them finished when SetUp returns.
        Signal = OpenPanel<UDaxMenuFieldPanelActSignal>();
        // A fatal failure here makes googletest skip the test body, so the tests use Signal
        // without checking it again.
        ASSERT_NE(Signal, nullptr);
        Actor = World->SpawnActor<AQuorPawnFieldActor>();
    }

    // The manager's writes of one frame, then the frame drawn: the letters shown.
    std::u16string Show(AActor* Target, int32 Flags)
    {
        Signal->Target = Target;
        // The first-text bit is the panel's own result, so it is carried over; the other bits are
        // replaced. A call with Flags 0 after one with the action-target bit therefore clears that
        // bit and leaves the choice of text to the panel.
        Signal->SignalFlags = (Signal->SignalFlags & DAXACTSIGNAL_USE_FIRST_TEXT) | Flags;
        Frame();
        return Chars(Letters(Glyphs()));
    }
    // Looks up entry K by its message handle. The "(none)" result keeps a handle without an entry
    // apart from an entry whose text is empty, which the blank row needs.
    std::u16string EntryText(int32 K) const
    {
        const FPellTextEntry* Entry = PellMessageManager::Get().FindText(Signal->OwnedTexts[size_t(K)].Handle);
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes).Str() : u"(none)";
    }

    UDaxMenuFieldPanelActSignal* Signal = nullptr;
    AQuorPawnFieldActor* Actor = nullptr;
};

TEST_F(DaxMenuFieldPanelActSignalTest, TextsAreMadeOnlyForActionIdsOfTheTable)
{
    // One more than the highest usable id, 5; the rows of -2 and 300 do not move it. With two
    // texts per id that makes 6 * 2 = 12 entries.
    EXPECT_EQ(Signal->ActionIdLimit, 6);
    ASSERT_EQ(Signal->OwnedTexts.size(), 12u);
    // Entries of ids 0, 2 and 4 were never made; every made entry follows widget 2.
    for (int32 K : {0, 1, 4, 5, 8, 9})
        EXPECT_EQ(Signal->OwnedTexts[size_t(K)].Handle, -1) << K;
    // Id N owns entries 2N and 2N + 1, so ids 1, 3 and 5 fill 2-3, 6-7 and 10-11.
    for (int32 K : {2, 3, 6, 7, 10, 11})
    {
        EXPECT_GT(Signal->OwnedTexts[size_t(K)].Handle, 0) << K;
        EXPECT_EQ(Signal->OwnedTexts[size_t(K)].Value1, PELLMENUSCREEN_TEXT_FROM_WIDGET) << K;
        EXPECT_EQ(Signal->OwnedTexts[size_t(K)].Value2, DAXACTSIGNAL_TEXT_WIDGET) << K;
    }
    // The even entry comes from the row's fourth cell, the odd one from the fifth.
    EXPECT_EQ(EntryText(2), u"Talk");
    EXPECT_EQ(EntryText(3), u"Call");
    EXPECT_EQ(EntryText(6), u"Gather");
    EXPECT_EQ(EntryText(7), u"None");
    // A label without a row keeps the default; an empty row is the blank text.
    EXPECT_EQ(EntryText(10), u"Act");
    EXPECT_EQ(EntryText(11), u"");
}

TEST_F(DaxMenuFieldPanelActSignalTest, ShowsTheFirstTextOnlyForAnActionTargetWithGathersLeft)
{
    struct FCase
    {
        const char* Name;
        int32 Flags;
        // Index into OwnedTexts: for id 3 the first text is 6 and the second 7.
        int32 Entry;
        const char16_t* Shown;
    } Cases[] = {
        {"action target", DAXACTSIGNAL_ACTION_TARGET, 6, u"Gather"},
        {"locked target", 0, 7, u"None"},
        {"action target, no gathers left", DAXACTSIGNAL_ACTION_TARGET | DAXACTSIGNAL_GATHER_EXHAUSTED, 7, u"None"},
        {"locked target, no gathers left", DAXACTSIGNAL_GATHER_EXHAUSTED, 7, u"None"},
    };
    Actor->ActionId = 3;
    // The cases share one panel. The first leaves the first text chosen, so the second passes only
    // if the panel takes that choice back by itself.
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Show(Actor, C.Flags), C.Shown) << C.Name;
        EXPECT_EQ(Signal->CurrentAction, 3) << C.Name;
        EXPECT_EQ(Signal->GetShownEntry(), C.Entry) << C.Name;
    }
}

TEST_F(DaxMenuFieldPanelActSignalTest, TargetWithoutAShownActionKeepsThePreviousText)
{
    Actor->ActionId = 1;
    // Gives the panel a text and an action to keep; the cases below check that both survive.
    ASSERT_EQ(Show(Actor, DAXACTSIGNAL_ACTION_TARGET), u"Talk");
    auto* Other = World->SpawnActor<AQuorPawnFieldActor>();
    auto* Plain = World->SpawnActor<APawn>();
    struct FCase
    {
        const char* Name;
        AActor* Target;
        // Written to Other in each case, so it matters only where Other is the target. 6 equals
        // ActionIdLimit and is the first id outside; 255 is the largest a uint8 holds.
        uint8 Id;
    } Cases[] = {
        {"id at the limit", Other, 6},
        {"id past every table row", Other, 255},
        {"id 0", Other, 0},
        {"not a field actor", Plain, 0},
        {"no target", nullptr, 0},
    };
    for (const FCase& C : Cases)
    {
        Other->ActionId = C.Id;
        // Even a locked-target flag leaves the first text: nothing was taken.
        EXPECT_EQ(Show(C.Target, 0), u"Talk") << C.Name;
        EXPECT_EQ(Signal->CurrentAction, 1) << C.Name;
    }
}

TEST_F(DaxMenuFieldPanelActSignalTest, DrawsFrameAndTextAtTheWindowOnlyWhileActive)
{
    Actor->ActionId = 1;
    Signal->Target = Actor;
    Signal->SignalFlags = DAXACTSIGNAL_ACTION_TARGET;
    Frame();
    const std::vector<FDrawnGlyph> Tiles = Glyphs();
    // ks_Panel at (920, 600): the 280 x 48 frame at its origin, the text box at (48, 10).
    const std::vector<FDrawnGlyph> Frames = Sized(Tiles, 280.0f, 48.0f);
    ASSERT_EQ(Frames.size(), 1u);
    EXPECT_FLOAT_EQ(Frames[0].X, 920.0f);
    EXPECT_FLOAT_EQ(Frames[0].Y, 600.0f);
    EXPECT_NEAR(Frames[0].Color.A, 0.75f, 0.005f);
    const std::vector<FDrawnGlyph> Text = Letters(Tiles);
    ASSERT_FALSE(Text.empty());
    // The box's corner is 920 + 48 = 968 across and 600 + 10 = 610 down. It is a lower bound,
    // since a letter may stand further inside the box.
    EXPECT_GE(Text[0].X, 968.0f);
    EXPECT_GE(Text[0].Y, 610.0f);

    Signal->Hide();
    UntilState(Signal, PELLWINDOW_HIDDEN);
    // Throws away the tiles recorded while the panel was fading out, so that the last check sees
    // one frame of the hidden panel alone.
    Glyphs();
    Frame();
    EXPECT_TRUE(Glyphs().empty());
}
} // namespace
