/*
 * Checks the debug message window and the choice window it opens, with messages encoded in memory.
 * A message runs as it is drawn; when it reaches a choice list, a second window takes the keys and
 * its decided value becomes the message window's result, after which the text goes on to its end.
 * Frames tick before they draw, so what a text reaches in one frame's drawing is acted on in the
 * next. The last two tests open the choice window by itself.
 */
#include "Development/Src/QuorGame/Window/PellDebugWindow.h"

#include "Development/Src/QuorEditor/Message/MessageListing.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

namespace
{
class PellDebugWindowTest : public FPellCommonWindowTest
{
protected:
    // A resource of the messages (label, encoded text without its stream end).
    UQuorMessageResource* Resource(std::initializer_list<std::pair<const TCHAR*, FPellCodes>> Messages)
    {
        FMessageListing Listing;
        Listing.Resource = TEXT("DEBUG_MSG");
        for (const auto& [Label, Codes] : Messages)
        {
            // Works on a copy, which must end with the two elements of a stream end, as texts
            // finished by Close() or End() do.
            FPellCodes Text = Codes;
            Text.resize(Text.size() - 2); // the listing closes each text itself
            Listing.Messages.push_back({Label, Text});
        }
        auto* Out = ConstructObject<UQuorMessageResource>(GetTransientPackage());
        Out->MessageData = MessageListing_BuildBlock(Listing);
        return Out;
    }
    // Encodes the question "Q" and a list named "ask". Each item carries its value apart from its
    // text, so values need not follow the order of the items; the marks are the same for all of
    // them.
    static FPellCodes Choices(std::initializer_list<std::pair<int32, std::u16string_view>> Items,
                              int32 Marks = 0)
    {
        FCodes C;
        C.Text(u"Q").Code(PELLCODE_ChoiceList).Str(u"ask");
        for (const auto& [Value, Text] : Items)
            C.Code(PELLCODE_ChoiceItem).Int(Value).Word(Marks).Text(Text).Code(PELLCODE_ChoiceItemEnd);
        C.Code(PELLCODE_ChoiceListEnd).Word(0);
        return C.End();
    }
    // Does not wait for the window to open, so callers can still see the opening sound and the
    // layout made by the call itself.
    UPellDebugWindow* OpenMessage(UQuorMessageResource* From, const TCHAR* Label)
    {
        auto* Window = Create<UPellDebugWindow>();
        EXPECT_EQ(Window->OpenMessage(From, Label), 1);
        return Window;
    }
    // Looks the window up by the id the message window holds at that moment, so it is of use only
    // after the frames in which the text reaches its list.
    UPellDebugSelectWindow* ChoiceOf(const UPellDebugWindow* Window)
    {
        return Windows->FindWindow<UPellDebugSelectWindow>(Window->ChoiceWindow);
    }
};

TEST_F(PellDebugWindowTest, TheResultIsRunningFromCreationUntilTheWindowSetsIt)
{
    auto* Window = Create<UPellDebugWindow>();
    EXPECT_EQ(Window->GetResult(), PELLDEBUG_RUNNING);
    // The number itself is pinned as well: -2 must stay apart from -1, the result of closing
    // without a choice.
    EXPECT_EQ(Window->GetResult(), -2);
    EXPECT_EQ(Window->UIScene, Menu->GetUIScene(PELLDEBUG_SCENE));
    EXPECT_TRUE(Window->AreLayersBound());
}

TEST_F(PellDebugWindowTest, AnEndedMessageClosesByItselfOneThatWaitsNeedsDecide)
{
    // The two differ in how they end: the second carries the end-flags code with 1, which lets its
    // window close without a key.
    UQuorMessageResource* From =
        Resource({{TEXT("plain"), FCodes().Text(u"Hi").Close()},
                  {TEXT("flagged"), FCodes().Text(u"Go").Code(PELLCODE_EndFlags).Word(1).End()}});
    UPellDebugWindow* Waits = OpenMessage(From, TEXT("plain"));
    EXPECT_EQ(Played(), (std::vector<int32>{41}));
    UntilOpen(Waits);
    // Ten frames let the short text run out, so a window still open is waiting for the key and not
    // for its text.
    for (int32 I = 0; I < 10; ++I)
        Frame();
    EXPECT_EQ(Waits->GetState(), PELLWINDOW_OPEN) << "waits for decide";
    EXPECT_EQ(Waits->GetResult(), PELLDEBUG_RUNNING);
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Waits->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(Waits->GetResult(), -1) << "closed without a choice";
    EXPECT_EQ(Waits->TextHandle, -1) << "the text released";

    UPellDebugWindow* Ends = OpenMessage(From, TEXT("flagged"));
    UntilOpen(Ends);
    // The text ends while drawn, after the tick of that frame; the tick of the second frame sees
    // the end and closes the window.
    Frame();
    Frame();
    EXPECT_EQ(Ends->GetState(), PELLWINDOW_CLOSING) << "no key needed";
    EXPECT_EQ(Ends->GetResult(), -1);
}

TEST_F(PellDebugWindowTest, TheFrameFitsTheTextAndTheChoicesGoBelowIt)
{
    UQuorMessageResource* From = Resource({{TEXT("short"), FCodes().Text(u"Hello").Close()}});
    UPellDebugWindow* Window = OpenMessage(From, TEXT("short"));
    // "Hello": 50 x 20 in the 760 x 120 text box of the 800 x 160 panel.
    const FPellWindowLayer& Main = Window->MainLayer;
    // The panel gives up what the text leaves free in its box: 120 - 20 = 100 of the height and
    // 760 - 50 = 710 of the width, so 60 x 90 remains as height and width.
    EXPECT_FLOAT_EQ(Main.Corners[1].Y - Main.Corners[0].Y, 160.0f - 100.0f);
    EXPECT_FLOAT_EQ(Main.Corners[3].X - Main.Corners[0].X, 800.0f - 710.0f);
    EXPECT_FLOAT_EQ(Window->ChoiceX, 100.0f);
    // The panel's top at 100 plus its shrunken height of 60 puts the choices at 160, directly
    // below it.
    EXPECT_FLOAT_EQ(Window->ChoiceY, 100.0f + 160.0f - 100.0f);
    const FPellTextEntry* Text = PellMessageManager::Get().FindText(Window->TextHandle);
    ASSERT_NE(Text, nullptr);
    EXPECT_FLOAT_EQ(Text->OriginX, 120.0f) << "the text box's place in the panel, from (100, 100)";
    EXPECT_FLOAT_EQ(Text->OriginY, 120.0f);
    UntilOpen(Window);
    EXPECT_FLOAT_EQ(Window->X, 100.0f);
    EXPECT_FLOAT_EQ(Window->Y, 100.0f);
}

TEST_F(PellDebugWindowTest, TheChosenValueNotItsIndexBecomesTheResultAndTheTextGoesOn)
{
    // None of the values equals its index, so a result of 12 cannot be mistaken for the row number
    // 2.
    UQuorMessageResource* From =
        Resource({{TEXT("ask"), Choices({{7, u"Yes"}, {-3, u"No"}, {12, u"Maybe"}})}});
    UPellDebugWindow* Window = OpenMessage(From, TEXT("ask"));
    UntilOpen(Window);
    Frame();
    Frame();
    UPellDebugSelectWindow* Choice = ChoiceOf(Window);
    ASSERT_NE(Choice, nullptr);
    EXPECT_EQ(Choice->ItemCount, 3);
    EXPECT_EQ(Choice->Values, (TArray<int32>{7, -3, 12}));
    EXPECT_EQ(Choice->Cursor, 0) << "the list's default";
    EXPECT_FLOAT_EQ(Choice->DrawOffsetX, Window->ChoiceX);
    EXPECT_FLOAT_EQ(Choice->DrawOffsetY, Window->ChoiceY);
    UntilOpen(Choice);
    Played();
    Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    EXPECT_EQ(Choice->Cursor, 2);
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Played(), (std::vector<int32>{42, 42, 43}));
    // One more frame gives the message window its tick after the decision, in which it takes the
    // value over.
    Frame();
    EXPECT_EQ(Window->GetResult(), 12);
    EXPECT_EQ(Window->ChoiceWindow, -1);
    // The message window has already dropped the id, so the pointer taken earlier is used.
    EXPECT_EQ(Choice->GetState(), PELLWINDOW_CLOSING);
    for (int32 I = 0; I < 10 && Window->GetState() == PELLWINDOW_OPEN; ++I)
        Frame();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING) << "the text ended after the choice";
    // Without a choice closing sets -1; here the value already taken must not be overwritten.
    EXPECT_EQ(Window->GetResult(), 12) << "closing keeps the answer";
}

TEST_F(PellDebugWindowTest, TheChoiceWindowSizesToItsItemsWrapsAndCancelsToItsItem)
{
    const float Item = 24.0f; // the icon panel's height
    const struct
    {
        int32 Items;
        // Three items fit the panel as it is, with its lower edge at 120. Each item fewer or more
        // moves that edge by 24: one item gives 72, five give 168.
        float Bottom;
    } Cases[] = {{1, 120.0f - 2 * Item}, {3, 120.0f}, {5, 120.0f + 2 * Item}};
    for (const auto& C : Cases)
    {
        auto* Choice = Create<UPellDebugSelectWindow>();
        TArray<int32> Values;
        TArray<FPellCodes> Texts;
        for (int32 I = 0; I < C.Items; ++I)
        {
            Values.push_back(I * 10);
            Texts.push_back(FCodes().Text(u"x").Close());
        }
        // The last two arguments are the cancel item, -1 for none, and the row the cursor starts
        // on.
        Choice->OpenList(100, 300, Values, Texts, -1, 0);
        EXPECT_FLOAT_EQ(Choice->MainLayer.Corners[1].Y, C.Bottom) << C.Items;
        EXPECT_EQ(Choice->ItemCount, C.Items);
        int32 Id = Choice->WindowId;
        Windows->DestroyWindow(Id);
    }

    auto* Choice = Create<UPellDebugSelectWindow>();
    // The cursor starts on row 2, the last, so a single step down shows the wrap.
    Choice->OpenList(0, 0, {1, 2, 3}, {FCodes().Close(), FCodes().Close(), FCodes().Close()}, -1, 2);
    UntilOpen(Choice);
    Played();
    Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    EXPECT_EQ(Choice->Cursor, 0) << "down on the last wraps to the first";
    Frame({PELLKEY_CANCEL});
    EXPECT_EQ(Choice->Cursor, 0);
    EXPECT_EQ(Played(), (std::vector<int32>{42})) << "cancel without a cancel item is silent";
    Choice->CancelItem = 1;
    Frame({PELLKEY_CANCEL});
    EXPECT_EQ(Choice->Cursor, 1);
    EXPECT_FALSE(Choice->IsDecided()) << "cancel moves, it does not decide";
    EXPECT_EQ(Played(), (std::vector<int32>{44}));
    Frame({PELLKEY_DECIDE});
    // The cursor is on row 1, whose value is 2: the value is given, not the row.
    EXPECT_EQ(Choice->GetDecidedValue(), 2);
}

TEST_F(PellDebugWindowTest, TheChoiceWindowDrawsItsItemsAndPlacesTheSharedCursor)
{
    UDaxMenuInfo* Info = Menu->GetMenuInfo();
    auto* Choice = Create<UPellDebugSelectWindow>();
    Choice->OpenList(100, 300, {1, 2}, {FCodes().Text(u"ab").Close(), FCodes().Text(u"c").Close()}, -1, 1);
    UntilOpen(Choice);
    // The cursor panel's requests, as the info menu hands them on.
    const FDaxMenuInfoLinks Saved = DaxMenuInfo_GetLinks();
    std::vector<FVector2D> CursorPlaces;
    // The links are shared beyond this test and this one writes to a local list, so the saved
    // links must be put back before the test ends.
    DaxMenuInfo_GetLinks().CursorPlaceAt = [&](UPellWindow*, float X, float Y) {
        CursorPlaces.push_back({X, Y});
    };
    // A new canvas and a direct draw keep the tiles and the cursor requests to one drawing of this
    // window.
    Canvas = std::make_unique<FCanvas>(&Target);
    Choice->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Tiles = Glyphs();
    std::u16string Drawn;
    for (const FDrawnGlyph& Tile : Tiles)
        if (Tile.W == 10.0f && Tile.H == 20.0f)
            Drawn.push_back(Tile.Char);
    EXPECT_EQ(Drawn, u"abc");
    // Put back before the next fatal check, which would leave the test early and skip this.
    DaxMenuInfo_GetLinks() = Saved;
    EXPECT_GT(Info->m_CursorPanel, 0) << "the shared cursor was made";
    ASSERT_EQ(CursorPlaces.size(), 1u);
    // The cursor at the icon panel of row 1: the window plus the list (20, 10),
    // the panel (8, 4) and one row of 32.
    EXPECT_FLOAT_EQ(CursorPlaces[0].X, Choice->X + 20.0f + 8.0f);
    // In numbers, the cursor lies 28 to the right of the window's place and 10 + 4 + 32 = 46 below
    // it.
    EXPECT_FLOAT_EQ(CursorPlaces[0].Y, Choice->Y + 10.0f + 4.0f + 32.0f);
}
} // namespace
