// The shared talk window, its price list and the map point notice, over the
// game's talk layout and notice scene, driven by keys frame by frame.
#include "Development/Src/QuorEditor/Message/MessageListing.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSupportItemList.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellWCMessageWindow.h"
#include "Platform/Engine/Sequence.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <string>

namespace
{
using namespace QuorPlanSheet;

// Turns markup into message codes. The check is not fatal because the function returns a value: a
// text that fails to parse marks the test as failed and the codes read so far are still returned.
FPellCodes Markup(std::u16string_view Text)
{
    TArray<uint8> Out;
    FString Why;
    EXPECT_TRUE(MessageListing_ReadText(Text, Out, Why)) << Why.ToUtf8();
    return Out;
}

std::string Plain(const FPellCodes& Codes)
{
    return PellMessageManager::ToPlainText(Codes).ToUtf8();
}

// Sets up a small world of talks, two characters and two battle talks, and gives the tests steps
// to start a talk, wait for a text mode and press keys. The price list and notice tests build on
// it.
class PellTalkWindowTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        // The classes are named before StaticInitClasses runs, so that they are registered when it
        // does its work. A further window class used by these tests belongs above that call.
        UPellTalkWindow::StaticClass();
        UPellTalkCharaNameWindow::StaticClass();
        UPellTalkCharaFaceWindow::StaticClass();
        UPellTalkSelectWindow::StaticClass();
        UPellTalkSupportItemList::StaticClass();
        UPellTalkSupportMoneyWindow::StaticClass();
        UPellWCMessageWindow::StaticClass();
        UQuorMessageResource::StaticClass();
        UObject::StaticInitClasses();

        // The talks of the map's message table.
        FMessageListing Listing;
        Listing.Resource = TEXT("TALK_TEST");
        // The number of endflags is a bit mask: 1, 2 and 4 set bits 0, 1 and 2 and end in
        // PTM_EndedFlag0, 1 and 2, while a plain end gives PTM_Ended. An item's first number is
        // its value.
        const std::pair<const TCHAR*, std::u16string_view> Texts[] = {
            {TEXT("PLAIN"), u"<speaker \"npc\">やあ<end>"},
            {TEXT("PAGES"), u"一<page>二<end>"},
            {TEXT("CLOSE"), u"すぐ<endflags 1>"},
            {TEXT("STAY"), u"のこる<endflags 2>"},
            {TEXT("KEEP"), u"きえない<endflags 4>"},
            {TEXT("NEXT"), u"つぎ<end>"},
            {TEXT("CHOICE"), u"どれ<choice \"\"><item 1 2>いち<itemend><item 3 1>さん<itemend><choiceend 1>"},
            {TEXT("PARTY"), u"<tag \"PC_B\">なかま<end>"},
            {TEXT("PRICED"), u"はらう？<choice \"P_MIXED\"><item 0 2>はい<itemend><item 1 1>いいえ<itemend><choiceend 1>"},
        };
        for (const auto& [Label, Text] : Texts)
            Listing.Messages.push_back({FString(Label), Markup(Text)});
        // The language suffix is part of the package name here, but the load below asks for the
        // bare TALK_TEST.
        auto* Resource = ConstructObject<UQuorMessageResource>(CreatePackage(TEXT("TALK_TEST") + Pell_CurrentLanguageSuffix()),
                                                               FName(TEXT("TALK_TEST")));
        Resource->MessageData = MessageListing_BuildBlock(Listing);
        Messages().LoadMessageResource(TEXT("TALK_TEST"), TEXT(""));

        // Characters: row 1 "PC_B" named by word_character row 1; battle talks of rows 0 (face) and 1 (none).
        SheetRows(word_character, {{TEXT("W0"), Markup(u"アル")}, {TEXT("W1"), Markup(u"ベル")}});
        SheetRows(msg_battle_talk, {{TEXT("M0"), Markup(u"いくぞ<end>")}});
        Sheets.SetRows(unit_characters, 110, 2);
        // The 16-bit number at offset 0 of a character's row is its row in word_character, so
        // PC_B, row 1, leads to W1 and the name ベル.
        Sheets.Poke<int16>(unit_characters, 0, 0, 0);
        Sheets.Poke<int16>(unit_characters, 1, 0, 1);
        Set->Sheets[size_t(unit_characters)].Labels = {FName(TEXT("PC_A")), FName(TEXT("PC_B"))};
        Sheets.SetRows(battle_talk_table, 8, 2);
        for (int32 Row = 0; Row < 2; ++Row)
        {
            // Offset 2 holds the speaker's character row, offset 4 the message row and offset 6
            // whether the face is shown. Battle talk 0 is therefore アル with a face, battle talk 1
            // ベル without one, both saying M0.
            Sheets.Poke<int16>(battle_talk_table, Row, 2, int16(Row));
            Sheets.Poke<int16>(battle_talk_table, Row, 4, 0);
            Sheets.Poke<uint8>(battle_talk_table, Row, 6, uint8(Row == 0 ? 1 : 0));
        }
        // Empties the sound record, so that a test does not hear the setup.
        Played();
    }
    void TearDown() override
    {
        // The soft reset test installs a function that refers to a local variable of its own. It
        // is removed before the base class tears down, as a call after the test would read a
        // variable that is gone.
        PellCommonWindow_GetLinks().IsSoftResetting = {};
        FPellCommonWindowTest::TearDown();
    }

    // Asks the manager each time instead of keeping a pointer, because tests destroy the talk
    // window and start another. Mode uses the result directly, so a talk must have been started.
    UPellTalkWindow* Talk() const { return Cast<UPellTalkWindow>(Windows->GetTalkWindow()); }
    template <class T> T* Child(int32 Id) const { return Windows->FindWindow<T>(Id); }
    int32 Mode() const { return Messages().GetTextMode(Talk()->TextHandle); }
    // Frames until the text has reached Mode (or gone), at most a few seconds.
    void UntilMode(int32 Wanted)
    {
        // The limit of 200 frames is about 6.7 seconds. The handle is looked at before the mode,
        // so the wait also ends when the window lets its text go. The fatal check after the loop
        // leaves this helper but not the test that called it.
        for (int32 I = 0; I < 200 && Talk()->TextHandle > 0 && Mode() != Wanted; ++I)
            Frame();
        ASSERT_EQ(Mode(), Wanted);
    }
    // One frame whose keys stay down while the windows draw too (the page
    // turn is read as the text draws).
    void FrameHeld(std::set<uint8> Keys)
    {
        // Ticks and draws as a normal frame does, but clears the keys after the drawing, so the
        // text sees them down and the next frame starts with none.
        Canvas = std::make_unique<FCanvas>(&Target);
        Pressed = std::move(Keys);
        Windows->Tick(1.0f / 30.0f);
        for (UPellWindow* Window : Windows->Windows)
            if (Window)
                Window->Draw(Canvas.get());
        Pressed.clear();
    }
    // Also used while a talk window is open, where it puts the next text into the same window. The
    // -1 marks a talk that is not a battle talk.
    UPellTalkWindow* Start(const TCHAR* Label)
    {
        EXPECT_EQ(Windows->Talk(TEXT("TALK_TEST"), Label, -1), 1);
        UPellTalkWindow* Window = Talk();
        EXPECT_NE(Window, nullptr);
        return Window;
    }
};

// The end codes: how each ends the talk, what result it leaves and whether
// the window stays with or without its text.
TEST_F(PellTalkWindowTest, EachEndCodeEndsTheTalkItsOwnWay)
{
    // Flags per end code: bStaysOpen holds for STAY and KEEP, bFinished for STAY alone and bKept
    // for KEEP alone. CLOSE is the one that needs no key.
    struct FCase
    {
        const TCHAR* Label;
        int32 EndMode;
        bool bNeedsKey;
        std::vector<int32> Sounds;
        bool bStaysOpen;
        bool bFinished;
        bool bKept;
    } const Cases[] = {
        {TEXT("PLAIN"), PTM_Ended, true, {20}, false, false, false},
        {TEXT("CLOSE"), PTM_EndedFlag0, false, {}, false, false, false},
        {TEXT("STAY"), PTM_EndedFlag1, true, {}, true, true, false},
        {TEXT("KEEP"), PTM_EndedFlag2, true, {}, true, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Label).ToUtf8());
        // Gives each case a new window, since STAY and KEEP leave theirs open with its state set.
        Windows->DestroyTalkWindow();
        UPellTalkWindow* Window = Start(C.Label);
        ASSERT_NE(Window, nullptr);
        EXPECT_EQ(Window->GetResult(), PELLTALK_RUNNING);
        UntilOpen(Window);
        if (C.bNeedsKey)
        {
            UntilMode(C.EndMode);
            // The text reaches its end mode first; one more frame lets the window notice it and
            // raise the icon.
            Frame();
            EXPECT_TRUE(Window->HasTalkFlag(PELLTALK_END_ICON)) << "the end icon waits for the key";
            EXPECT_EQ(Window->GetResult(), PELLTALK_RUNNING) << "no result before the key";
            // Drops what was played while the text typed, so the next check hears the key alone:
            // 20 for PLAIN, nothing for STAY and KEEP.
            Played();
            Frame({PELLKEY_DECIDE});
            EXPECT_EQ(Played(), C.Sounds);
        }
        else
            for (int32 I = 0; I < 200 && Window->GetState() == PELLWINDOW_OPEN; ++I)
                Frame();
        // -1 is the result of a talk that ended without a choice, whichever end code it had; a
        // choice leaves its own value instead.
        EXPECT_EQ(Window->GetResult(), -1);
        EXPECT_FALSE(Window->HasTalkFlag(PELLTALK_END_ICON));
        EXPECT_EQ(Window->IsFinished(), C.bFinished);
        EXPECT_EQ(Window->IsTextKept(), C.bKept);
        EXPECT_EQ(Window->IsCancelled(), C.bKept) << "the kept text is the message window's kept bit, which the talk actions read";
        if (C.bStaysOpen)
            EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
        else
        {
            UntilState(Window, PELLWINDOW_UNOPENED);
            EXPECT_EQ(Window->GetState(), PELLWINDOW_UNOPENED) << "closed, then ready for the next start";
            EXPECT_FALSE(Messages().HasText(Window->TextHandle));
        }
        EXPECT_EQ(Messages().HasText(Window->TextHandle), C.bKept) << "only a kept text stays";
    }
}

TEST_F(PellTalkWindowTest, ASecondTalkGoesOnInTheOpenWindow)
{
    for (const TCHAR* First : {TEXT("STAY"), TEXT("KEEP")})
    {
        SCOPED_TRACE(FString(First).ToUtf8());
        Windows->DestroyTalkWindow();
        UPellTalkWindow* Window = Start(First);
        UntilOpen(Window);
        // The wait must match the text, since STAY ends in flag 1 and KEEP in flag 2. FString
        // compares the characters, not the pointers.
        UntilMode(FString(First) == TEXT("STAY") ? PTM_EndedFlag1 : PTM_EndedFlag2);
        Frame({PELLKEY_DECIDE});
        ASSERT_EQ(Window->GetResult(), -1);
        // Read before the next Start, which may put another handle in TextHandle.
        const int32 OldHandle = Window->TextHandle;

        Start(TEXT("NEXT"));
        EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN) << "no opening animation";
        EXPECT_EQ(Window->GetResult(), PELLTALK_RUNNING);
        EXPECT_FALSE(Window->IsFinished());
        EXPECT_FALSE(Window->IsTextKept());
        // A freed slot can be handed out again at once, so an equal handle is accepted; the text
        // compared below then proves that the content is the new one.
        EXPECT_TRUE(!Messages().HasText(OldHandle) || OldHandle == Window->TextHandle)
            << "the old text let go (its slot may serve the new one)";
        ASSERT_TRUE(Messages().HasText(Window->TextHandle));
        EXPECT_EQ(Plain(Messages().FindText(Window->TextHandle)->Codes), "つぎ");
        UntilMode(PTM_Ended);
    }
}

TEST_F(PellTalkWindowTest, APageWaitsWithItsIconAndTurnsOnTheKey)
{
    UPellTalkWindow* Window = Start(TEXT("PAGES"));
    UntilOpen(Window);
    UntilMode(PTM_PageWait);
    Frame();
    EXPECT_TRUE(Window->HasTalkFlag(PELLTALK_PAGE_ICON));
    EXPECT_FALSE(Window->HasTalkFlag(PELLTALK_END_ICON));
    Played();
    // Frame would not do here, because the turn is read during drawing and the key has to be down
    // at that point. Sound 19 marks the turn, where ending a plain talk plays 20.
    FrameHeld({PELLKEY_DECIDE});
    EXPECT_EQ(Played(), std::vector<int32>{19}) << "the page turn, not the end";
    UntilMode(PTM_Ended);
    Frame();
    EXPECT_FALSE(Window->HasTalkFlag(PELLTALK_PAGE_ICON));
    EXPECT_TRUE(Window->HasTalkFlag(PELLTALK_END_ICON));
    EXPECT_EQ(Window->GetResult(), PELLTALK_RUNNING);
}

// Row and value differ on purpose: the choices answer 1 and 3, so deciding on row 1 must give 3. A
// result of 1 would mean that the row had been returned.
TEST_F(PellTalkWindowTest, AChoiceAnsweredThreeEndsWithThreeAtOnce)
{
    UPellTalkWindow* Window = Start(TEXT("CHOICE"));
    UntilOpen(Window);
    UntilMode(PTM_ChoiceShown);
    Frame();
    ASSERT_TRUE(Window->HasTalkFlag(PELLTALK_CHOICE_OPEN));
    auto* Select = Child<UPellTalkSelectWindow>(Window->SelectWindowId);
    ASSERT_NE(Select, nullptr);
    EXPECT_EQ(Select->Values, (TArray<int32>{1, 3}));
    EXPECT_EQ(Select->CancelIndex, 1);
    auto* Prices = Child<UPellTalkSupportItemList>(Window->SupportListId);
    ASSERT_NE(Prices, nullptr);
    EXPECT_EQ(Prices->GetState(), PELLWINDOW_UNOPENED) << "a choice without a price shows no list";

    UntilOpen(Select);
    // Stops as soon as row 1 is reached, because the cursor wraps and one more step would leave it
    // on row 0 again.
    for (int32 I = 0; I < 60 && Select->Cursor != 1; ++I)
        Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    ASSERT_EQ(Select->Cursor, 1);
    // The key is pressed again each frame since the choices refuse to decide until their delay has
    // run out. The limit of 60 frames, 2 seconds, keeps a failure from hanging the test.
    for (int32 I = 0; I < 60 && Window->GetResult() == PELLTALK_RUNNING; ++I)
        Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Window->GetResult(), 3);
    EXPECT_FALSE(Window->HasTalkFlag(PELLTALK_CHOICE_OPEN));
    for (int32 I = 0; I < 5 && Window->GetState() == PELLWINDOW_OPEN; ++I)
        Frame();
    EXPECT_NE(Window->GetState(), PELLWINDOW_OPEN) << "closes without waiting for a key";
    EXPECT_EQ(Window->GetResult(), 3) << "the choice's value sticks";
}

// Who is shown: the speaker's name for a plain talk, name and face for a
// party or battle talk (no face when the battle row says so), neither for a
// no-name talk.
TEST_F(PellTalkWindowTest, SpeakerWindowsFollowTheKindOfTalk)
{
    // The states are checked right after the start with no frame between, so a shown name or face
    // window is expected to be OPENING already.
    struct FCase
    {
        const char* What;
        // Each case starts its talk through another entry of the manager; a row of 0 or more as
        // the last argument of Talk selects a battle talk. No name source is set here, which is
        // why the speaker "npc" gives the not-found text. The party talk takes its speaker from
        // the tag: PC_B is character row 1, named ベル.
        std::function<void(UPellWindowManager&)> StartIt;
        bool bName;
        bool bFace;
        std::string Name;
    } const Cases[] = {
        {"plain", [](UPellWindowManager& M) { M.Talk(TEXT("G"), TEXT("PLAIN"), -1); }, true, false,
         "ActorName not found..."},
        {"no name", [](UPellWindowManager& M) { M.NoNameTalk(TEXT("SysMes"), TEXT("NEXT")); }, false,
         false, ""},
        {"party", [](UPellWindowManager& M) { M.PartyTalk(TEXT("G"), TEXT("PARTY")); }, true, true,
         "ベル"},
        {"battle, face shown", [](UPellWindowManager& M) { M.Talk(TEXT(""), TEXT(""), 0); }, true,
         true, "アル"},
        {"battle, byte 6 = 0", [](UPellWindowManager& M) { M.Talk(TEXT(""), TEXT(""), 1); }, true,
         false, "ベル"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Windows->DestroyTalkWindow();
        C.StartIt(*Windows);
        UPellTalkWindow* Window = Talk();
        ASSERT_NE(Window, nullptr);
        auto* Name = Child<UPellTalkCharaNameWindow>(Window->NameWindowId);
        auto* Face = Child<UPellTalkCharaFaceWindow>(Window->FaceWindowId);
        ASSERT_NE(Name, nullptr);
        ASSERT_NE(Face, nullptr);
        EXPECT_EQ(Name->GetState() == PELLWINDOW_OPENING, C.bName);
        EXPECT_EQ(Face->GetState() == PELLWINDOW_OPENING, C.bFace) << int32(Face->GetState());
        EXPECT_EQ(Plain(Name->Name), C.Name);
        ASSERT_TRUE(Messages().HasText(Window->TextHandle));
        const std::string Text = Plain(Messages().FindText(Window->TextHandle)->Codes);
        EXPECT_EQ(Text.find("PC_B"), std::string::npos) << "the party tag is taken out of the text";
        // A talk is never both a party talk and one without a name; each case is checked for that.
        EXPECT_FALSE(Window->HasTalkFlag(PELLTALK_PARTY) && Window->HasTalkFlag(PELLTALK_NO_NAME));
    }
}

TEST_F(PellTalkWindowTest, DuringASoftResetTheTalkNeitherTypesNorTakesKeys)
{
    bool bResetting = false;
    // Captures the flag by reference, so changing bResetting below takes effect at the next
    // question without installing the function again.
    PellCommonWindow_GetLinks().IsSoftResetting = [&bResetting] { return bResetting; };
    UPellTalkWindow* Window = Start(TEXT("NEXT"));
    UntilOpen(Window);
    // Brings the text to its end first, where a decide key would normally finish the talk. The
    // presses that follow then fail to end it because of the reset and nothing else, as the same
    // key does end it once the flag is cleared.
    UntilMode(PTM_Ended);
    Frame();
    bResetting = true;
    Played();
    for (int32 I = 0; I < 5; ++I)
        Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Window->GetResult(), PELLTALK_RUNNING);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    EXPECT_TRUE(Played().empty());
    bResetting = false;
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Window->GetResult(), -1);

    // Nor does a fresh text advance.
    Windows->DestroyTalkWindow();
    Window = Start(TEXT("PLAIN"));
    UntilOpen(Window);
    // Set after the window has opened, so the opening itself is not held up. The number of visible
    // characters read next must be unchanged ten frames later.
    bResetting = true;
    const int32 Shown = Messages().FindText(Window->TextHandle)->VisibleCount;
    for (int32 I = 0; I < 10; ++I)
        Frame();
    EXPECT_EQ(Messages().FindText(Window->TextHandle)->VisibleCount, Shown);
}

// ---- The price list ----

class PellTalkPriceListTest : public PellTalkWindowTest
{
protected:
    // Adds a key item, a tool, the party's money and four prices to the talks of the base fixture.
    // The list is made last, when the sheets it reads are filled.
    void SetUp() override
    {
        PellTalkWindowTest::SetUp();
        SheetRows(word_item_daiji, {{TEXT("D0"), Markup(u"かぎ")}});
        SheetRows(word_item_dougu, {{TEXT("T0"), Markup(u"くすり")}});
        SheetRows(word_menu_misc, {{TEXT("rew_money"), Markup(u"お金")}});
        Sheets.SetRows(item_daiji, 24, 1);
        // The key item's icon id is the 16 bits at offset 8. The 0xFFFF after it exposes a read
        // that is too wide: 32 bits from offset 8 would give 0xFFFF0007 instead of 7.
        Sheets.Poke<uint16>(item_daiji, 0, 8, 7);
        Sheets.Poke<uint16>(item_daiji, 0, 10, 0xFFFF); // past the 16-bit icon id
        Sheets.SetRows(item_dougu, 24, 1);
        Sheets.Poke<uint16>(item_dougu, 0, 6, 12345); // no such icon
        Sheets.SetRows(t_party_common, 16, 1);
        Sheets.Poke<int32>(t_party_common, 0, 0, 500);
        // Prices: money only; key items only; money, a key item and a tool; two tools.
        Sheets.SetRows(event_price, 36, 4);
        // The labels stand in row order and must match the row numbers passed to Price below.
        Set->Sheets[size_t(event_price)].Labels = {FName(TEXT("P_MONEY")), FName(TEXT("P_KEYS")),
                                                   FName(TEXT("P_MIXED")), FName(TEXT("P_TOOL"))};
        // Writes one price row of 36 bytes: the money, then four slots of 8 bytes. Slot S has its
        // id at 4 + S * 8 and its count at 8 + S * 8, so slot 1 uses offsets 12 and 16. More than
        // four slots would run past the row.
        auto Price = [this](int32 Row, int32 Money, std::initializer_list<std::pair<int32, uint8>> Slots)
        {
            Sheets.Poke<int32>(event_price, Row, 0, Money);
            // Empties all four slots before the given ones are filled, so those not named stay at
            // -1.
            for (int32 S = 0; S < 4; ++S)
                Sheets.Poke<int32>(event_price, Row, 4 + S * 8, -1);
            int32 S = 0;
            for (const auto& [Id, Needed] : Slots)
            {
                Sheets.Poke<int32>(event_price, Row, 4 + S * 8, Id);
                Sheets.Poke<uint8>(event_price, Row, 8 + S * 8, Needed);
                ++S;
            }
        };
        Price(0, 300, {});
        Price(1, 0, {{0x880000, 1}});
        // The upper 16 bits name the sheet and the lower the row: 0x880000 is row 0 of the key
        // items, 0x890000 row 0 of the tools.
        Price(2, 800, {{0x880000, 1}, {0x890000, 5}});
        // The second slot has a count of 3 but the id -1. It must give no row, which shows that
        // the id alone decides whether a slot is used.
        Price(3, 0, {{0x890000, 2}, {-1, 3}});
        List = Create<UPellTalkSupportItemList>();
    }
    // The second corner of the main layer gives the panel's lower edge, which the shrinking test
    // compares.
    float Bottom() const { return List->GetLayerRecord(PELLWINDOW_LAYER_MAIN)->Corners[1].Y; }
    UPellTalkSupportItemList* List = nullptr;
};

TEST_F(PellTalkPriceListTest, RowsAndHeadersFollowThePrice)
{
    ASSERT_NE(List, nullptr);
    struct FCase
    {
        const TCHAR* Label;
        std::vector<int32> Ids;
        // Header 54 is expected with items of either kind, header 52 just where a tool is among
        // them, and neither for money alone. The money window goes with a price that asks for
        // money.
        uint32 Headers;
        bool bMoneyWindow;
    } const Cases[] = {
        {TEXT("P_MONEY"), {PELLPRICE_MONEY_ROW}, 0, true},
        {TEXT("P_KEYS"), {0x880000}, PELLPRICE_HEADER_54, false},
        {TEXT("P_MIXED"), {PELLPRICE_MONEY_ROW, 0x880000, 0x890000}, PELLPRICE_HEADER_52 | PELLPRICE_HEADER_54, true},
        {TEXT("P_TOOL"), {0x890000}, PELLPRICE_HEADER_52 | PELLPRICE_HEADER_54, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Label).ToUtf8());
        // One list serves all cases, so the id left by an earlier price is cleared; otherwise
        // P_KEYS would seem to have opened the money window of P_MONEY.
        List->MoneyWindowId = -1;
        List->SetPrice(C.Label);
        std::vector<int32> Ids;
        for (const FPellPriceRow& Row : List->Rows)
            Ids.push_back(Row.Id);
        EXPECT_EQ(Ids, C.Ids);
        // Masks out the list's other flags, which this test does not judge.
        EXPECT_EQ(List->ListFlags & (PELLPRICE_HEADER_52 | PELLPRICE_HEADER_54), C.Headers);
        EXPECT_EQ(List->MoneyWindowId != -1, C.bMoneyWindow);
        EXPECT_EQ(List->GetState(), PELLWINDOW_OPENING);
    }
    EXPECT_EQ(List->MoneyHeld, 500);
}

TEST_F(PellTalkPriceListTest, AnIconTheTableLacksShowsNoneAndNothingCarriesOver)
{
    // Set before SetPrice, which picks the icons. The entries are found by number and not by
    // place: the money row takes the second entry, 99, and the key item the first, 7. The tool's
    // 12345 matches neither and must give null, not the icon of the row before it.
    List->IconTable = {{7, ConstructObject<UTexture2D>()}, {99, ConstructObject<UTexture2D>()}};
    List->SetPrice(TEXT("P_MIXED"));
    ASSERT_EQ(List->Rows.size(), 3u);
    EXPECT_EQ(List->Rows[0].Icon, List->IconTable[1].Texture) << "the money icon, number 99";
    EXPECT_EQ(List->Rows[1].Icon, List->IconTable[0].Texture) << "the key item's 16-bit icon id";
    EXPECT_EQ(List->Rows[2].Icon, nullptr) << "icon 12345 is not in the table";
    EXPECT_EQ(Plain(List->Rows[1].Name), "かぎ");
    EXPECT_EQ(Plain(List->Rows[2].Name), "くすり");
    EXPECT_EQ(List->Rows[2].Needed, 5);
    EXPECT_EQ(Menu->RewardKingaku, 800);
}

TEST_F(PellTalkPriceListTest, ThePanelShrinksByTheRowsMissingAndUndoesItNextTime)
{
    const float Full = Bottom();
    const UUIObject* Row = List->FindChildWidget(56);
    ASSERT_NE(Row, nullptr);
    // Checked to be above zero, since with a height of 0 the comparisons below would hold even if
    // the panel did not shrink.
    const float H = Row->GetHeight();
    ASSERT_GT(H, 0.0f);
    List->SetPrice(TEXT("P_MIXED"));
    EXPECT_FLOAT_EQ(Bottom(), Full - 2 * H) << "three rows of five";
    // Both results are measured from the full height. Without undoing the first shrink of two
    // rows, the second of four would leave the edge at Full - 6 * H.
    List->SetPrice(TEXT("P_KEYS"));
    EXPECT_FLOAT_EQ(Bottom(), Full - 4 * H) << "one row: the first shrink undone first";
}

// A priced choice opens the price list of its label beside the choices, with
// the money window; deciding hides both and the decided value is the result.
TEST_F(PellTalkPriceListTest, APricedChoiceShowsItsPriceUntilDecided)
{
    UPellTalkWindow* Window = Start(TEXT("PRICED"));
    UntilOpen(Window);
    UntilMode(PTM_ChoiceShown);
    // The text has reached its choice; this frame lets the window act on that and fill the price
    // list.
    Frame();
    auto* Prices = Child<UPellTalkSupportItemList>(Window->SupportListId);
    ASSERT_NE(Prices, nullptr);
    EXPECT_EQ(Prices->PriceLabel, FString(TEXT("P_MIXED")));
    EXPECT_EQ(Prices->Rows.size(), 3u);
    auto* Money = Child<UPellTalkSupportMoneyWindow>(Prices->MoneyWindowId);
    ASSERT_NE(Money, nullptr) << "the price needs money";
    UntilOpen(Prices);
    auto* Select = Child<UPellTalkSelectWindow>(Window->SelectWindowId);
    ASSERT_NE(Select, nullptr);
    UntilOpen(Select);
    // The cursor is left where it opened, on the first choice with value 0. The key is repeated
    // because the choice delay may still be running.
    for (int32 I = 0; I < 60 && Window->GetResult() == PELLTALK_RUNNING; ++I)
        Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Window->GetResult(), 0);
    // Either state is accepted, since the windows may still be hiding or already be hidden when
    // the result appears.
    for (const UPellWindow* Hidden : {static_cast<const UPellWindow*>(Prices), static_cast<const UPellWindow*>(Money)})
        EXPECT_TRUE(Hidden->GetState() == PELLWINDOW_HIDING || Hidden->GetState() == PELLWINDOW_HIDDEN)
            << int32(Hidden->GetState());
}

// The sequence's talk action over the real window: it lasts while the
// priced choice is open, and the answer picked by the keys reaches the
// variable linked to its "Result".
TEST_F(PellTalkPriceListTest, TheTalkActionWaitsForThePricedChoiceAndWritesTheAnswer)
{
    UZevSeqAct_Talk::StaticClass();
    USeqVar_Int::StaticClass();
    UObject::StaticInitClasses();
    auto* Action = ConstructObject<UZevSeqAct_Talk>(GetTransientPackage());
    auto* Answer = ConstructObject<USeqVar_Int>(GetTransientPackage());
    Action->MessageLabel = TEXT("PRICED");
    // The link is looked up by name and checked before it is used as an index, as a negative
    // result would reach outside the array.
    const int32 Link = Action->FindVariableLink(TEXT("Result"));
    ASSERT_GE(Link, 0);
    Action->VariableLinks[size_t(Link)].LinkedVariables.push_back(Answer);
    // Neither choice answers 7, so the 1 expected at the end must have been written by the action.
    Answer->IntValue = 7;

    Action->Activated();
    UPellTalkWindow* Window = Talk();
    ASSERT_NE(Window, nullptr) << "the action opened the shared talk window";
    auto* Select = Child<UPellTalkSelectWindow>(Window->SelectWindowId);
    ASSERT_NE(Select, nullptr);
    // Called after each Frame, so the windows move first and the action then looks at their state.
    // It returns true once the action is done.
    auto Update = [&] { return Action->UpdateLatent(1.0f / 30.0f); };
    for (int32 I = 0; I < 200 && Select->GetState() != PELLWINDOW_OPEN; ++I)
    {
        Frame();
        ASSERT_FALSE(Update()) << "the talk runs until its choice is answered";
    }
    auto* Prices = Child<UPellTalkSupportItemList>(Window->SupportListId);
    ASSERT_NE(Prices, nullptr);
    EXPECT_TRUE(Prices->IsActive()) << "the price beside the choice";
    for (int32 I = 0; I < 60 && Select->Cursor != 1; ++I)
    {
        Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
        ASSERT_FALSE(Update());
    }
    ASSERT_EQ(Select->Cursor, 1);
    bool bDone = false;
    // Ends with the first update that reports the action done, so TalkResult and the variable are
    // read right after the answer.
    for (int32 I = 0; I < 60 && !bDone; ++I)
    {
        Frame({PELLKEY_DECIDE});
        bDone = Update();
    }
    EXPECT_TRUE(bDone);
    EXPECT_EQ(Action->TalkResult, 1);
    EXPECT_EQ(Answer->IntValue, 1) << "the answer reaches the linked variable";
}

// ---- The map point notice ----

class PellWCMessageWindowTest : public PellTalkWindowTest
{
protected:
    // Imports the notice's scene and its two texts before any notice is made, because a notice
    // opens its scene as soon as it is created.
    void SetUp() override
    {
        PellTalkWindowTest::SetUp();
        ImportContentScenes(TEXT("MENU_0010_00"), "MENU_0010_00_JA.t3d", true);
        SheetRows(msg_system_message, {{TEXT("loca_open"), Markup(u"あたらしい場所")}, {TEXT("area_open"), Markup(u"あたらしい区域")}});
    }
    bool SceneOpen(UUIScene* Scene) const
    {
        // Compares pointers and never looks into the scene, so it can be asked about a scene the
        // notice has already given up.
        const auto& Open = GetUISceneClient()->GetActiveScenes();
        return std::find(Open.begin(), Open.end(), Scene) != Open.end();
    }
};

TEST_F(PellWCMessageWindowTest, DecideOrCancelClosesOnceOpenAndTheSceneGoesAtTheEnd)
{
    for (uint8 Key : {PELLKEY_DECIDE, PELLKEY_CANCEL})
    {
        SCOPED_TRACE(int32(Key));
        auto* Notice = Create<UPellWCMessageWindow>();
        ASSERT_NE(Notice, nullptr);
        // Kept in a local because the notice's own pointer is null once it has closed, and the
        // scene is still to be looked for then.
        UUIScene* Scene = Notice->UIScene;
        ASSERT_NE(Scene, nullptr) << "the notice opens its own scene at once";
        EXPECT_TRUE(SceneOpen(Scene));
        Notice->SetMessage(TEXT("loca_open"));
        EXPECT_EQ(Plain(Notice->Message), "あたらしい場所");
        EXPECT_TRUE(Notice->NoticeFlags & PELLNOTICE_MESSAGE_SET);
        Played();
        // The key held down every frame: nothing while it opens, then the
        // first frame of state 2 closes it.
        std::vector<int32> Sounds;
        // The check stands before the frame, so the sound of the frame that leaves the opening
        // state is collected without being taken for one made too early.
        for (int32 I = 0; I < 200 && Notice->GetState() == PELLWINDOW_OPENING; ++I)
        {
            EXPECT_TRUE(Sounds.empty()) << "keys do nothing while it opens";
            Frame({Key});
            for (int32 N : Played())
                Sounds.push_back(N);
        }
        EXPECT_EQ(Notice->GetState(), PELLWINDOW_CLOSING);
        // The key is still down while the notice closes. This frame must add no second closing
        // sound.
        Frame({Key});
        for (int32 N : Played())
            Sounds.push_back(N);
        EXPECT_EQ(Sounds, std::vector<int32>{PELLNOTICE_CLOSE_SOUND}) << "once, whichever key";
        EXPECT_TRUE(SceneOpen(Scene)) << "the scene stays while it closes";
        UntilState(Notice, PELLWINDOW_CLOSED);
        EXPECT_FALSE(SceneOpen(Scene));
        EXPECT_EQ(Notice->UIScene, nullptr);
    }
}
} // namespace
