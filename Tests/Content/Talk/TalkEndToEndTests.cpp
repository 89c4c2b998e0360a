// The shared talk window as the game runs it, headless: the game started on
// the main map as the menu walks start it, then the level TLK_0000_MP0
// brought in; its sequence plays the talks of its message table one after
// the other, and takes of key input replayed through the pad replay answer
// them. Key frames are compared with fixtures and written for a person to
// look at; the answers are read from the level's linked variables.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSupportItemList.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"
#include "Platform/Engine/Sequence.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr const char* TalkMap = "TLK_0000_MP0";

class TalkEndToEnd : public FMenuWalkTest
{
protected:
    TalkEndToEnd() : FMenuWalkTest(66) {}

    void SetUp() override
    {
        for (UClass* C : {UPellTalkWindow::StaticClass(), UPellTalkCharaNameWindow::StaticClass(),
                          UPellTalkCharaFaceWindow::StaticClass(), UPellTalkSelectWindow::StaticClass(),
                          UPellTalkSupportItemList::StaticClass(), UPellTalkSupportMoneyWindow::StaticClass(),
                          UPellCursor2D::StaticClass(), UZevSeqAct_Talk::StaticClass(),
                          UZevSeqAct_NoNameTalk::StaticClass(), UZevSeqAct_PartyTalk::StaticClass(),
                          USeqVar_Int::StaticClass(), USeqEvent_LevelLoaded::StaticClass()})
            (void)C;
        EnterWalkTree();
        CopyMaps({TalkMap});
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        // The level hooks the program's start installs: an added field level
        // loads its message table.
        SavedLevelAdded = GWorldHooks.LevelAdded;
        SavedLevelRemoved = GWorldHooks.LevelRemoved;
        GWorldHooks.LevelAdded = &Game_LevelAdded;
        GWorldHooks.LevelRemoved = &Game_LevelRemoved;
        RunFrame(); // the controller's input is made in its first tick
        Decide = KeyOf("Enter", PELLKEY_DECIDE);
        Cancel = KeyOf("SpaceBar", PELLKEY_CANCEL);
        Down = KeyOf("S", PELLKEY_DOWN);
        ASSERT_FALSE(Decide.empty() || Cancel.empty() || Down.empty());
        ASSERT_NO_FATAL_FAILURE(EnterLevel(TalkMap));
    }
    void TearDown() override
    {
        GWorldHooks.LevelAdded = SavedLevelAdded;
        GWorldHooks.LevelRemoved = SavedLevelRemoved;
        EndWalk();
    }

    UPellTalkWindow* Talk() const { return Cast<UPellTalkWindow>(Windows->GetTalkWindow()); }
    template <class T> T* Child(int32 Id) const { return Windows->FindWindow<T>(Id); }
    int32 Mode() const
    {
        const UPellTalkWindow* Window = Talk();
        return Window ? PellMessageManager::Get().GetTextMode(Window->TextHandle) : -1;
    }
    std::string Text() const
    {
        const UPellTalkWindow* Window = Talk();
        const FPellTextEntry* Entry = Window ? PellMessageManager::Get().FindText(Window->TextHandle) : nullptr;
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes).ToUtf8() : std::string();
    }
    // An object of the level's sequence by name.
    template <class T> T* Op(const char* Name) const
    {
        const ULevel* Level = World->FindStreamingLevel(FName(*FString::FromUtf8(TalkMap)));
        const auto* Sequence = Level ? Cast<USequence>(Level->GameSequence) : nullptr;
        if (Sequence)
            for (USequenceObject* Object : Sequence->SequenceObjects)
                if (Object && Object->GetName().ToUtf8() == Name)
                    return Cast<T>(Object);
        ADD_FAILURE() << "the level's sequence holds " << Name;
        return nullptr;
    }
    // Frames until the talk's label is Label and its text stands at Wanted.
    bool UntilModeOf(const char* Label, int32 Wanted, int32 Frames = 150)
    {
        return RunUntil([&] { return Talk() && Talk()->Label.ToUtf8() == Label && Mode() == Wanted; }, Frames);
    }
    // The choices opened and past their delay, after which decide and
    // cancel count.
    bool UntilChoicesTakeKeys(const UPellTalkSelectWindow* Select)
    {
        return RunUntil([&] { return Select->GetState() == PELLWINDOW_OPEN &&
                                     Select->m_Timer > UPellTalkSelectWindow::GetChoiceDelay(); }, 90);
    }
    bool StartsWith(const std::string& Text, const char* Start) const { return Text.rfind(Start, 0) == 0; }
    // The window's animations run out.
    void Settle(int32 Frames = 12)
    {
        for (int32 I = 0; I < Frames; ++I)
            RunFrame();
    }

    // The gate keeper's choice answered with Downs presses of the down key, then decide.
    void AnswerGate(int32 Downs)
    {
        ASSERT_TRUE(UntilModeOf("TLK_GATE", PTM_ChoiceShown)) << Text();
        auto* Select = Child<UPellTalkSelectWindow>(Talk()->SelectWindowId);
        ASSERT_NE(Select, nullptr);
        ASSERT_TRUE(UntilChoicesTakeKeys(Select));
        for (int32 I = 0; I < Downs; ++I)
            Step(Down, 4);
        Step(Decide, 3);
    }
    // Every talk from the gate to the kept text, answered as quickly as the
    // keys allow.
    void PassToParty()
    {
        ASSERT_NO_FATAL_FAILURE(AnswerGate(0));
        for (const char* Label : {"TLK_PAGES", "TLK_PAGES"})
        {
            ASSERT_TRUE(RunUntil([&] { return Talk()->Label.ToUtf8() == Label &&
                                              (Mode() == PTM_PageWait || Mode() == PTM_Ended); }, 150));
            Step(Decide, 3);
        }
        for (const char* Label : {"TLK_STAY", "TLK_KEEP"})
        {
            ASSERT_TRUE(RunUntil([&] { return Talk()->Label.ToUtf8() == Label &&
                                              (Mode() == PTM_EndedFlag1 || Mode() == PTM_EndedFlag2); }, 150));
            Step(Decide, 3);
        }
    }

    std::string Decide, Cancel, Down;
    decltype(FWorldHooks::LevelAdded) SavedLevelAdded;
    decltype(FWorldHooks::LevelRemoved) SavedLevelRemoved;
};

// The gate keeper's talk: the text types out to its choice, beside which the
// price list of "PRICE_GATE" (money, two herbs, three fangs) and the party's
// money open. Down and decide answer "やめる": the action lasts until the
// window has closed, then writes 1 to the linked variable; nothing is paid.
TEST_F(TalkEndToEnd, APricedChoiceShowsItsPriceAndItsAnswerReachesTheLinkedVariable)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    auto* Gate = Op<UZevSeqAct_Talk>("Gate");
    auto* Answer = Op<USeqVar_Int>("GateAnswer");
    ASSERT_TRUE(Gate && Answer);
    const int32 MoneyBefore = Script_CheckMoney();
    const int32 HerbsBefore = ShopScript_CountItemNum((QuorPlanSheet::item_dougu << 16) | 0);

    ASSERT_TRUE(UntilModeOf("TLK_GATE", PTM_ChoiceShown)) << "the level's sequence started the talk";
    UPellTalkWindow* Window = Talk();
    EXPECT_TRUE(Gate->bActive);
    EXPECT_TRUE(StartsWith(Text(), "ここを通るには おかねが いる。")) << "the speaker code taken out: " << Text();
    auto* Select = Child<UPellTalkSelectWindow>(Window->SelectWindowId);
    auto* Prices = Child<UPellTalkSupportItemList>(Window->SupportListId);
    ASSERT_TRUE(Select && Prices);
    ASSERT_TRUE(UntilChoicesTakeKeys(Select));
    ASSERT_EQ(Prices->Rows.size(), 3u) << "the money and two items";
    EXPECT_EQ(Prices->Rows[0].Id, PELLPRICE_MONEY_ROW);
    EXPECT_EQ(Prices->MoneyNeeded, 300);
    EXPECT_EQ(Prices->MoneyHeld, MoneyBefore);
    EXPECT_NE(Child<UPellTalkSupportMoneyWindow>(Prices->MoneyWindowId), nullptr) << "the money beside the list";
    EXPECT_EQ(Select->Cursor, 0) << "the cursor starts on the entry marked default";
    EXPECT_EQ(Answer->IntValue, -9) << "nothing written while the choice is open";
    CheckPicture(Context, "TalkGateChoice.png");

    Step(Down, 4);
    EXPECT_EQ(Select->Cursor, 1);
    Step(Decide, 3);
    EXPECT_EQ(Window->GetResult(), 1);
    EXPECT_TRUE(Window->IsOpen()) << "the window closes after the answer";
    EXPECT_TRUE(Gate->bActive) << "an answer while the window is still up does not end the action";
    EXPECT_EQ(Answer->IntValue, -9);
    EXPECT_TRUE(Select->GetState() == PELLWINDOW_HIDING || Select->GetState() == PELLWINDOW_HIDDEN);
    EXPECT_TRUE(Prices->GetState() == PELLWINDOW_HIDING || Prices->GetState() == PELLWINDOW_HIDDEN);
    ASSERT_TRUE(RunUntil([&] { return !Gate->bActive; }, 60)) << "the action ends once the window has closed";
    EXPECT_EQ(Gate->TalkResult, 1);
    EXPECT_EQ(Answer->IntValue, 1) << "the answer reaches the linked variable";
    EXPECT_EQ(Script_CheckMoney(), MoneyBefore) << "the talk itself takes nothing";
    EXPECT_EQ(ShopScript_CountItemNum((QuorPlanSheet::item_dougu << 16) | 0), HerbsBefore);
}

// Two pages: the first waits with its page icon and turns on decide; the
// second ends with the plain end code, shows the end icon and closes on
// decide. The close code then ends its talk by itself, the stay code leaves
// the window open and finished, and the keep code keeps its text on screen
// after decide; each talk ends its action with -1 and starts the next.
TEST_F(TalkEndToEnd, PagesAndEachEndCodeEndTheirTalksTheirOwnWay)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ASSERT_NO_FATAL_FAILURE(AnswerGate(0));
    auto* Pages = Op<UZevSeqAct_Talk>("Pages");
    auto* Close = Op<UZevSeqAct_NoNameTalk>("Close");
    auto* Stay = Op<UZevSeqAct_NoNameTalk>("Stay");
    auto* Keep = Op<UZevSeqAct_NoNameTalk>("Keep");
    ASSERT_TRUE(Pages && Close && Stay && Keep);

    ASSERT_TRUE(UntilModeOf("TLK_PAGES", PTM_PageWait));
    UPellTalkWindow* Window = Talk();
    Settle();
    EXPECT_TRUE(Window->HasTalkFlag(PELLTALK_PAGE_ICON));
    EXPECT_FALSE(Window->HasTalkFlag(PELLTALK_END_ICON));
    CheckPicture(Context, "TalkFirstPage.png");
    Step(Decide, 3);
    ASSERT_TRUE(UntilModeOf("TLK_PAGES", PTM_Ended)) << "the second page types out to its end";
    RunFrame();
    EXPECT_FALSE(Window->HasTalkFlag(PELLTALK_PAGE_ICON));
    EXPECT_TRUE(Window->HasTalkFlag(PELLTALK_END_ICON));
    EXPECT_EQ(Window->GetResult(), PELLTALK_RUNNING) << "the plain end waits for a key";
    EXPECT_TRUE(Pages->bActive);
    Step(Decide, 3);
    EXPECT_EQ(Window->GetResult(), -1);
    ASSERT_TRUE(RunUntil([&] { return !Pages->bActive; }, 60));
    EXPECT_EQ(Pages->TalkResult, -1);

    // The close code: no key, the window closes and the next talk opens it again.
    ASSERT_TRUE(RunUntil([&] { return !Close->bActive; }, 150)) << "the close code ends its talk by itself";
    EXPECT_EQ(Close->TalkResult, -1);

    // The stay code: decide leaves the window open and finished.
    ASSERT_TRUE(UntilModeOf("TLK_STAY", PTM_EndedFlag1));
    RunFrame();
    EXPECT_TRUE(Window->HasTalkFlag(PELLTALK_END_ICON));
    EXPECT_NE(Child<UPellTalkCharaNameWindow>(Window->NameWindowId)->GetState(), PELLWINDOW_OPEN)
        << "a talk without a name opens no name window";
    Step(Decide, 3);
    EXPECT_EQ(Stay->TalkResult, -1);
    EXPECT_FALSE(Stay->bActive);

    // The keep code goes on in the open window and waits with its end icon;
    // decide keeps its text and ends the action, and the next talk goes on
    // in the window still open.
    ASSERT_TRUE(UntilModeOf("TLK_KEEP", PTM_EndedFlag2));
    Settle(3);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    EXPECT_TRUE(Window->HasTalkFlag(PELLTALK_END_ICON));
    EXPECT_TRUE(Keep->bActive);
    CheckPicture(Context, "TalkKeepEnd.png");
    Step(Decide, 3);
    EXPECT_FALSE(Keep->bActive);
    EXPECT_EQ(Keep->TalkResult, -1);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Window->Label.ToUtf8(), "TLK_PARTY") << "the next talk started in the open window";
}

// The party talk goes on in the window the kept text left open: its three
// lines type out to a choice of two; cancel moves the cursor to "川へ" and
// decide answers 1, which reaches the linked variable once the window has
// closed.
TEST_F(TalkEndToEnd, APartyTalkOfThreeLinesAndAChoiceAnswersThroughItsAction)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ASSERT_NO_FATAL_FAILURE(PassToParty());
    auto* Party = Op<UZevSeqAct_PartyTalk>("Party");
    auto* Answer = Op<USeqVar_Int>("PartyAnswer");
    ASSERT_TRUE(Party && Answer);

    ASSERT_TRUE(RunUntil([&] { return Talk()->Label.ToUtf8() == "TLK_PARTY"; }, 30));
    UPellTalkWindow* Window = Talk();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN) << "no opening animation after a kept text";
    EXPECT_FALSE(Window->IsTextKept());
    EXPECT_TRUE(Window->HasTalkFlag(PELLTALK_PARTY));
    ASSERT_TRUE(UntilModeOf("TLK_PARTY", PTM_ChoiceShown));
    EXPECT_TRUE(StartsWith(Text(), "一行目、道は二つ。")) << "the party name code taken out: " << Text();
    auto* Select = Child<UPellTalkSelectWindow>(Window->SelectWindowId);
    ASSERT_NE(Select, nullptr);
    ASSERT_TRUE(UntilChoicesTakeKeys(Select));
    EXPECT_EQ(Select->Cursor, 0);
    auto* Prices = Child<UPellTalkSupportItemList>(Window->SupportListId);
    EXPECT_TRUE(!Prices || !Prices->IsActive()) << "a choice without a price shows no list";
    CheckPicture(Context, "TalkPartyChoice.png");

    Step(Cancel, 4);
    EXPECT_EQ(Select->Cursor, 1) << "cancel moves the cursor to the cancel entry";
    EXPECT_TRUE(Party->bActive) << "cancel does not answer";
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return !Party->bActive; }, 60));
    EXPECT_EQ(Party->TalkResult, 1);
    EXPECT_EQ(Answer->IntValue, 1);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_UNOPENED) << "closed and ready for the next talk";
}
} // namespace
