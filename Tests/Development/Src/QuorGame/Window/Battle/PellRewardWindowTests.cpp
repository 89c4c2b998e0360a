// The field reward window: its rows from the reward work row, the list and
// OK-button cursor, the hand-over (key items, a full store, money last), the
// held-count panel, and the field actor's reward native end to end.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldRecordingTestKit.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorInputNatives.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerNatives.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellRewardTestKit.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace
{
using FAdds = std::vector<std::array<int32, 3>>;

class PellRewardWindowTest : public FPellRewardTest
{
protected:
    using FPartyCommon = FQuorPlanDatat_party_commonSt;

    void SetUp() override
    {
        FPellRewardTest::SetUp();
        Sheets.SetRows(QuorPlanSheet::t_party_common, int32(sizeof(FPartyCommon)), 1);
        // This program answers the party's field reward add through the
        // stand-in recorder (the battle reward list's tests put it in place).
        const int32 Probe[] = {-1, 0, 0};
        int32 Ignored = 0;
        BattleFunction_Call("Script_FieldReward_AddItem", Probe, 3, Ignored);
        ASSERT_EQ(StandIns.CountOf("Script_FieldReward_AddItem"), 1)
            << "Script_FieldReward_AddItem does not reach the stand-in recorder";
        StandIns.Calls.clear();
        // Each add answers from its key's queue (0 when empty).
        StandIns.On("Script_FieldReward_AddItem",
                    [this](int32 Key, int32, int32) -> int32
                    {
                        std::deque<int32>& Queue = Answers[Key];
                        if (Queue.empty())
                            return 0;
                        const int32 Answer = Queue.front();
                        Queue.pop_front();
                        return Answer;
                    });
    }

    // The adds the party logic got: key, count, level.
    FAdds Adds() const
    {
        FAdds Out;
        for (const FStandInCall& C : StandIns.CallsOf("Script_FieldReward_AddItem"))
            Out.push_back({C.Args[0], C.Args[1], C.Args[2]});
        return Out;
    }
    int32 PartyMoney() const
    {
        return Sheets.Peek<int32>(QuorPlanSheet::t_party_common, 0, offsetof(FPartyCommon, km_party_money));
    }

    FRecordingBuiltins Builtins;
    FRecordingStandIns StandIns;
    std::map<int32, std::deque<int32>> Answers;

    // A reward window opened on the work row.
    UPellRewardWindow* Open(uint8 Mode = 0)
    {
        auto* Window = Create<UPellRewardWindow>();
        if (Window)
            Window->OpenReward(Mode);
        return Window;
    }
    // Names of the listed rows.
    static std::vector<std::string> Names(const UPellRewardWindow* W)
    {
        std::vector<std::string> Out;
        for (const FPellRewardEntry& E : W->m_Rewards)
            Out.push_back(Plain(E.m_Name));
        return Out;
    }
    bool IsGone(int32 Id) const { return WindowOf<UPellRewardWindow>(Id) == nullptr; }
    // Frames until the window has gone, at most a few seconds.
    void UntilGone(int32 Id)
    {
        for (int32 I = 0; I < 200 && !IsGone(Id); ++I)
            Frame();
    }
    // The system message showing, closed by the decide button once its text is out.
    std::string CloseSystemMessage()
    {
        UPellSystemMessageWindow* Message = nullptr;
        for (int32 I = 0; I < 10 && !(Message = FindFirst<UPellSystemMessageWindow>()); ++I)
            Frame();
        if (!Message)
            return "(none)";
        const std::string Text = TextOf(Message->TextHandle);
        const int32 Id = Message->WindowId;
        for (int32 I = 0; I < 300 && WindowOf<UPellSystemMessageWindow>(Id); ++I)
            Frame(I % 2 ? std::set<uint8>{PELLSYSMSG_CONFIRM_BUTTON} : std::set<uint8>{});
        return WindowOf<UPellSystemMessageWindow>(Id) ? "(still open)" : Text;
    }
    // Cursor onto the OK button and the hand-over.
    void Confirm(UPellRewardWindow* W)
    {
        UntilOpen(W);
        Frame({PELLKEY_CANCEL});
        Frame({PELLKEY_DECIDE});
    }
};

// ---- Rows ----

TEST_F(PellRewardWindowTest, RowsComeFromTheWorkRowWithLevelTextsAndTheMoneyLast)
{
    struct FCase
    {
        const char* Name;
        int32 Money;
        std::vector<FSlot> Slots;
        std::vector<std::string> Rows;
        std::vector<uint8> Kinds;
        std::vector<int32> Counts;
        int32 KeyItems;
    };
    const FCase Cases[] = {
        {"money only", 500, {}, {"Money"}, {255}, {0}, 0},
        {"levels on weapons and shields only",
         0,
         {{Equip(SWORD), 3, 1}, {Equip(BUCKLER), -2, 1}, {Equip(SWORD), 0, 1}, {Equip(RING), 3, 1}},
         {"Sword +3", "Buckler -2", "Sword", "Ring"},
         {1, 2, 1, 3},
         {1, 1, 1, 1},
         0},
        {"five items and money: six rows, money last",
         120,
         {{Herb(), 0, 4}, {Ore(), 0, 2}, {Fang(), 0, 9}, {Equip(RING), 0, 1}, {Equip(SWORD), 0, 1}},
         {"Herb", "Ore", "Fang", "Ring", "Sword", "Money"},
         {4, 5, 6, 3, 1, 255},
         {4, 2, 9, 1, 1, 0},
         0},
        {"key items apart",
         0,
         {{KeyItem(0), 0, 1}, {Herb(), 0, 2}, {KeyItem(1), 0, 1}},
         {"Herb"},
         {4},
         {2},
         2},
        {"a slot of another sheet is skipped",
         0,
         {{Key(QuorPlanSheet::t_unit_param, 0), 0, 1}, {Herb(), 0, 1}},
         {"Herb"},
         {4},
         {1},
         0},
    };
    for (const FCase& C : Cases)
    {
        SetWork(C.Money, C.Slots);
        UPellRewardWindow* W = Open();
        ASSERT_NE(W, nullptr) << C.Name;
        EXPECT_EQ(Names(W), C.Rows) << C.Name;
        std::vector<uint8> Kinds;
        std::vector<int32> Counts;
        for (const FPellRewardEntry& E : W->m_Rewards)
        {
            Kinds.push_back(E.m_Kind);
            Counts.push_back(E.m_Count);
            EXPECT_EQ(TextOf(E.m_TextHandle), Plain(E.m_Name))
                << C.Name << ": each row has its on-screen text";
        }
        EXPECT_EQ(Kinds, C.Kinds) << C.Name;
        EXPECT_EQ(Counts, C.Counts) << C.Name;
        EXPECT_EQ(W->m_TextRow, int32(C.Rows.size()))
            << C.Name << ": the money text takes the row after the items";
        EXPECT_EQ(int32(W->m_KeyItems.size()), C.KeyItems) << C.Name;
        if (C.Money != 0)
        {
            EXPECT_EQ(W->m_Rewards.back().m_IconId, ICON_MONEY) << C.Name;
            EXPECT_EQ(Menu->RewardKingaku, C.Money) << C.Name;
        }
        EXPECT_EQ(W->GetState(), PELLWINDOW_OPENING) << C.Name;
        Windows->DestroyWindow(W->WindowId);
    }
}

TEST_F(PellRewardWindowTest, KeyItemsKeepTheirMessageRowAndEquipmentOfNoKindIsKindZero)
{
    Sheets.Poke<uint16>(QuorPlanSheet::equipment_data, SWORD, 36, 3); // a type of no kind
    SetWork(0, {{KeyItem(1), 4, 1}, {Equip(SWORD), 0, 1}});
    UPellRewardWindow* W = Open();
    ASSERT_EQ(W->m_KeyItems.size(), 1u);
    EXPECT_EQ(W->m_KeyItems[0].m_MessageRow, 3);
    EXPECT_EQ(W->m_KeyItems[0].m_Level, 4);
    EXPECT_EQ(Plain(W->m_KeyItems[0].m_Name), "New key");
    ASSERT_EQ(W->m_Rewards.size(), 1u);
    EXPECT_EQ(W->m_Rewards[0].m_Kind, 0);
    EXPECT_EQ(Plain(W->m_Rewards[0].m_Name), "Sword") << "no level text for kind 0";
    EXPECT_EQ(W->OpenReward(0), 0) << "already open";
    EXPECT_EQ(W->m_Rewards.size(), 1u);
}

TEST_F(PellRewardWindowTest, ARewardWithNothingToGiveClosesAndIsRemovedAtOnce)
{
    UPellRewardWindow* W = Open();
    const int32 Id = W->WindowId;
    EXPECT_EQ(W->GetState(), PELLWINDOW_CLOSED);
    Frame();
    EXPECT_TRUE(IsGone(Id)) << "nobody waits for it";
    EXPECT_TRUE(Adds().empty());
}

TEST_F(PellRewardWindowTest, OpenFromActionOpensWithItsMode)
{
    SetWork(10, {});
    auto* W = Create<UPellRewardWindow>();
    EXPECT_EQ(W->OpenFromAction(3, 0), 1);
    EXPECT_EQ(W->m_Mode, 3);
    EXPECT_EQ(W->GetState(), PELLWINDOW_OPENING);
}

// ---- Cursor ----

TEST_F(PellRewardWindowTest, TheCursorMovesOverTheRowsAndTheButton)
{
    using FKeys = std::set<uint8>;
    struct FStep
    {
        FKeys Pressed, Repeated;
    };
    const FStep UpPress{{PELLKEY_UP}, {PELLKEY_UP}}, UpHeld{{}, {PELLKEY_UP}};
    const FStep DownPress{{PELLKEY_DOWN}, {PELLKEY_DOWN}}, DownHeld{{}, {PELLKEY_DOWN}};
    const FStep Cancel{{PELLKEY_CANCEL}, {}};
    struct FCase
    {
        const char* Name;
        std::vector<FStep> Steps;
        int32 Index;
        uint32 Flags; // 0x20 | 0x40
        std::vector<int32> Sounds;
    };
    const FCase Cases[] = {
        {"up on row 0 goes to the button", {UpPress}, 0, 0x60, {26}},
        {"up again goes to the last row", {UpPress, UpPress}, 2, 0, {26, 26}},
        {"held up stops at row 0", {DownPress, UpHeld, UpHeld, UpHeld}, 0, 0, {26, 26}},
        {"held down goes from the last row to the button",
         {DownHeld, DownHeld, DownHeld, DownHeld},
         2,
         0x60,
         {26, 26, 26}},
        {"down pressed on the button goes to row 0",
         {DownHeld, DownHeld, DownHeld, DownPress},
         0,
         0,
         {26, 26, 26, 26}},
        {"cancel on a row jumps to the button", {DownPress, Cancel}, 1, 0x20, {26, 26}},
    };
    SetWork(0, {{Herb(), 0, 1}, {Ore(), 0, 1}, {Fang(), 0, 1}});
    for (const FCase& C : Cases)
    {
        UPellRewardWindow* W = Open();
        UntilOpen(W);
        Played();
        for (const FStep& S : C.Steps)
            Frame(S.Pressed, Dt, S.Repeated);
        EXPECT_EQ(W->m_CursorIndex, C.Index) << C.Name;
        EXPECT_EQ(W->m_RewardFlags & 0x60u, C.Flags) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
        EXPECT_TRUE(Adds().empty()) << C.Name << ": looking gives nothing";
        Windows->DestroyWindow(W->WindowId);
    }
}

TEST_F(PellRewardWindowTest, TheHelpAndTheHeldCountFollowTheRowAndHideOnTheButtonAndTheMoney)
{
    SetWork(50, {{Equip(SWORD), 2, 1}, {Herb(), 0, 3}});
    Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 48, 37);
    UPellRewardWindow* W = Open();
    UntilOpen(W);
    auto* Panel = WindowOf<UPellRewardHaveNum>(W->m_HaveNumId);
    ASSERT_NE(Panel, nullptr);
    const UPellHelpMenu* Help = Menu->GetHelpMenu();
    EXPECT_EQ(PellHelpTest_Target(Help), std::vector<int32>({1, Equip(SWORD), 2}));
    EXPECT_EQ(PellHelpTest_UpHelps(Help), std::vector<int32>{1});
    EXPECT_EQ(Panel->m_Kind, 1);
    EXPECT_EQ(Panel->m_HaveCount, 37);
    EXPECT_EQ(Panel->GetMaximum(), 100);
    Frame({PELLKEY_DOWN}, Dt, {PELLKEY_DOWN});
    EXPECT_EQ(Help->GetHelpTarget(), Herb());
    EXPECT_EQ(PellHelpTest_UpHelps(Help), std::vector<int32>{4});
    EXPECT_EQ(Panel->m_Kind, 4);
    Frame({PELLKEY_DOWN}, Dt, {PELLKEY_DOWN});
    EXPECT_EQ(Panel->GetState(), PELLWINDOW_HIDING) << "the money row hides the panel";
    Frame({PELLKEY_CANCEL});
    EXPECT_TRUE(PellHelpTest_UpHelps(Help).empty()) << "on the button the help hides";
    EXPECT_TRUE(Panel->GetState() == PELLWINDOW_HIDING || Panel->GetState() == PELLWINDOW_HIDDEN);
}

// ---- Hand-over ----

TEST_F(PellRewardWindowTest, KeyItemsAreAnnouncedOneByOneThenTheListAndTheMoneyGoAtOnce)
{
    SetWork(300, {{KeyItem(0), 0, 1}, {Herb(), 0, 2}, {KeyItem(1), 0, 1}, {Ore(), 0, 5}});
    UPellRewardWindow* W = Open(1);
    const int32 Id = W->WindowId;
    Confirm(W);
    EXPECT_TRUE(W->GetState() == PELLWINDOW_HIDING || W->GetState() == PELLWINDOW_HIDDEN) << "the list hides";
    EXPECT_TRUE(Adds().empty()) << "nothing before the first message closes";
    EXPECT_EQ(CloseSystemMessage(), "Got the first key");
    const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("item_name"));
    EXPECT_EQ(Plain(Menu->NameSlots[size_t(Slot)]), "Old key");
    Frame();
    EXPECT_EQ(Adds(), (FAdds{{KeyItem(0), 1, 0}})) << "added when its message closed";
    EXPECT_EQ(CloseSystemMessage(), "Got the second key");
    UntilGone(Id);
    EXPECT_EQ(Adds(), (FAdds{{KeyItem(0), 1, 0}, {KeyItem(1), 1, 0}, {Herb(), 2, 0}, {Ore(), 5, 0}}));
    EXPECT_EQ(PartyMoney(), 300);
    EXPECT_TRUE(IsGone(Id));
}

TEST_F(PellRewardWindowTest, OnlyKeyItemsNeverShowTheList)
{
    SetWork(0, {{KeyItem(1), 0, 1}});
    UPellRewardWindow* W = Open();
    const int32 Id = W->WindowId;
    EXPECT_EQ(W->GetState(), PELLWINDOW_HIDING);
    EXPECT_EQ(CloseSystemMessage(), "Got the second key");
    UntilGone(Id);
    EXPECT_TRUE(IsGone(Id));
    EXPECT_EQ(Adds(), (FAdds{{KeyItem(1), 1, 0}}));
    EXPECT_EQ(PartyMoney(), 0);
}

TEST_F(PellRewardWindowTest, AFullStoreAsksAndTheAnswerDecidesTheWeapon)
{
    // Three rewards, the second a sword that finds no free slot.
    struct FCase
    {
        const char* Name;
        std::vector<int32> ListResults; // each list's answer after the dialog's "make room"
        FAdds Adds;
        int32 Questions;
    };
    const FAdds Dropped{{Herb(), 2, 0}, {Equip(SWORD), 1, 3}, {Ore(), 1, 0}};
    const FAdds Made{{Herb(), 2, 0}, {Equip(SWORD), 1, 3}, {Equip(SWORD), 1, 3}, {Ore(), 1, 0}};
    const FCase Cases[] = {
        {"give it up", {}, Dropped, 1},
        {"make room and throw a piece away", {PELLREWARDLIST_DISCARDED}, Made, 1},
        {"back out of the list: asked again", {PELLREWARDLIST_BACKED_OUT, PELLREWARDLIST_DISCARDED}, Made, 2},
    };
    for (const FCase& C : Cases)
    {
        StandIns.Calls.clear();
        Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, offsetof(FPartyCommon, km_party_money), 0);
        Answers[Equip(SWORD)] = {PELLREWARDWINDOW_ADD_FULL};
        SetWork(40, {{Herb(), 0, 2}, {Equip(SWORD), 3, 1}, {Ore(), 0, 1}});
        UPellRewardWindow* W = Open();
        const int32 Id = W->WindowId;
        Confirm(W);
        int32 Questions = 0;
        size_t NextList = 0;
        for (int32 Round = 0; Round < 4 && !IsGone(Id); ++Round)
        {
            UPellRewardConfirmDialog* Dialog = nullptr;
            for (int32 I = 0; I < 10 && !(Dialog = WindowOf<UPellRewardConfirmDialog>(W->m_ConfirmDialogId));
                 ++I)
                Frame();
            if (!Dialog)
                break;
            ++Questions;
            EXPECT_EQ(Adds().size(), 2u) << C.Name << ": the herb was given before the question";
            EXPECT_EQ(PartyMoney(), 0) << C.Name << ": the money comes last";
            EXPECT_FALSE(Dialog->IsSingleChoice()) << C.Name;
            EXPECT_EQ(TextOf(Dialog->m_NameText), "Sword +3") << C.Name;
            UntilOpen(Dialog);
            const bool bMakeRoom = NextList < C.ListResults.size();
            if (!bMakeRoom)
                Frame({PELLKEY_UP}, Dt, {PELLKEY_UP}); // to "give it up"
            Frame({PELLKEY_DECIDE});
            Frame();
            if (!bMakeRoom)
                continue;
            auto* List = WindowOf<UPellRewardItemList>(W->m_ItemListId);
            ASSERT_NE(List, nullptr) << C.Name;
            EXPECT_EQ(List->m_ListFlags & PELLREWARDLIST_NO_CANCEL, 0u) << C.Name;
            List->m_Result = C.ListResults[NextList++];
            Frame();
        }
        UntilGone(Id);
        EXPECT_TRUE(IsGone(Id)) << C.Name;
        EXPECT_EQ(Questions, C.Questions) << C.Name;
        EXPECT_EQ(Adds(), C.Adds) << C.Name;
        EXPECT_EQ(PartyMoney(), 40) << C.Name << ": money once, last";
        for (int32 I = 0; I < 30; ++I) // the questions' closing animations
            Frame();
        for (UPellWindow* Left : Windows->Windows)
            EXPECT_FALSE(Left && (Left->IsA(UPellRewardConfirmDialog::StaticClass()) ||
                                  Left->IsA(UPellRewardItemList::StaticClass())))
                << C.Name << ": no question is left behind";
    }
}

TEST_F(PellRewardWindowTest, ARewardThatMayNotBeDroppedOffersOnlyToMakeRoom)
{
    Answers[Equip(RELIC)] = {PELLREWARDWINDOW_ADD_FULL};
    SetWork(0, {{Equip(RELIC), 0, 1}});
    UPellRewardWindow* W = Open();
    Confirm(W);
    Frame();
    auto* Dialog = WindowOf<UPellRewardConfirmDialog>(W->m_ConfirmDialogId);
    ASSERT_NE(Dialog, nullptr);
    EXPECT_TRUE(Dialog->IsSingleChoice());
    EXPECT_EQ(TextOf(Dialog->m_MessageText), "Make room for this weapon");
    UntilOpen(Dialog);
    Frame({PELLKEY_DECIDE});
    Frame();
    auto* List = WindowOf<UPellRewardItemList>(W->m_ItemListId);
    ASSERT_NE(List, nullptr);
    EXPECT_NE(List->m_ListFlags & PELLREWARDLIST_NO_CANCEL, 0u) << "the list cannot be backed out of";
}

TEST_F(PellRewardWindowTest, AnInvalidAddOrAKeyItemNotAddedIsPassedAndTheRestGiven)
{
    Answers[Herb()] = {PELLREWARDWINDOW_ADD_INVALID};
    Answers[KeyItem(0)] = {PELLREWARDWINDOW_ADD_INVALID};
    SetWork(7, {{KeyItem(0), 0, 1}, {Herb(), 0, 1}, {Ore(), 0, 2}});
    UPellRewardWindow* W = Open();
    const int32 Id = W->WindowId;
    Confirm(W);
    CloseSystemMessage();
    UntilGone(Id);
    EXPECT_TRUE(IsGone(Id));
    EXPECT_EQ(Adds(), (FAdds{{KeyItem(0), 1, 0}, {Herb(), 1, 0}, {Ore(), 2, 0}}));
    EXPECT_EQ(PartyMoney(), 7);
}

TEST_F(PellRewardWindowTest, DecideTwiceGivesOnceAndTheMenuEntryComesBack)
{
    FDaxRecordingFieldMenu Field(Menu);
    Menu->SetMenuEnable(1, 0);
    SetWork(5, {{Herb(), 0, 1}});
    UPellRewardWindow* W = Open();
    EXPECT_EQ(Menu->GetMenuEnable(1), 1) << "on while the window is up";
    EXPECT_TRUE(Field.bMessageFlag[0]) << "the message lines tucked away";
    const int32 Id = W->WindowId;
    UntilOpen(W);
    Frame({PELLKEY_CANCEL});
    W->SelectButton();
    W->SelectButton();
    W->HandOver();
    UntilGone(Id);
    EXPECT_EQ(Adds(), (FAdds{{Herb(), 1, 0}}));
    EXPECT_EQ(PartyMoney(), 5);
    EXPECT_EQ(Menu->GetMenuEnable(1), 0) << "off again after the close";
    EXPECT_FALSE(Field.bMessageFlag[0]);
}

// ---- Held-count panel ----

TEST_F(PellRewardWindowTest, TheHeldCountPanelShowsTheStoreOrTheStockOverItsMaximum)
{
    Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 48, 37);
    Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 64, 12);
    struct FCase
    {
        int32 Key;
        uint8 Kind;
        int32 Held, Maximum;
        bool bShown;
    };
    const FCase Cases[] = {
        {Equip(SWORD), 1, 37, 100, true}, {Equip(BUCKLER), 2, 37, 100, true}, {Equip(RING), 3, 12, 50, true},
        {Herb(), 4, 0, 100, true},        {Fang(), 6, 0, 100, true},          {0, 255, 0, 0, false},
    };
    for (const FCase& C : Cases)
    {
        auto* Panel = Create<UPellRewardHaveNum>();
        Panel->SetState(PELLWINDOW_OPEN);
        Panel->SetItem(C.Key, C.Kind);
        EXPECT_EQ(Panel->GetState() == PELLWINDOW_HIDING, !C.bShown) << int32(C.Kind);
        EXPECT_EQ(Panel->m_HaveCount, C.Held) << int32(C.Kind);
        EXPECT_EQ(Panel->GetMaximum(), C.Maximum) << int32(C.Kind);
        Windows->DestroyWindow(Panel->WindowId);
    }
}

// ---- The field's entry ----

TEST_F(PellRewardWindowTest, TheFieldActorsNativeOpensTheWindowAndTheRewardsReachTheParty)
{
    // The party logic itself takes the adds.
    StandIns.On("Script_FieldReward_AddItem",
                [](int32 Key, int32 Count, int32 Level)
                {
                    const int32 Values[] = {Key, Count, Level, 2};
                    int32 Result = PELLREWARDWINDOW_ADD_INVALID;
                    EXPECT_TRUE(BattleFunction_Call("Reward_AddItem", Values, 4, Result));
                    return Result;
                });
    using FPartyItem = FQuorPlanDatat_party_itemSt;
    Sheets.SetRows(QuorPlanSheet::t_party_item, int32(sizeof(FPartyItem)), 8);
    for (int32 R = 0; R < 8; ++R)
    {
        Sheets.Poke<int32>(QuorPlanSheet::t_party_item, R, offsetof(FPartyItem, km_globalkey), -1);
        Sheets.Poke<int16>(QuorPlanSheet::t_party_item, R, offsetof(FPartyItem, km_menu_sort_id), -1);
    }
    const int32 Held[] = {Herb(), Ore(), KeyItem(0)};
    for (int32 R = 0; R < 3; ++R)
        Sheets.Poke<int32>(QuorPlanSheet::t_party_item, R, offsetof(FPartyItem, km_globalkey), Held[R]);
    SetWork(250, {{Herb(), 0, 3}, {KeyItem(0), 0, 1}, {Ore(), 0, 2}});

    FQuorFieldLinks& Links = GetFieldLinks();
    const FQuorFieldLinks Saved = Links;
    Links.OpenRewardMenu = &PellRewardWindow_OpenFieldReward;
    auto* Field = World->SpawnActor<AQuorField>();
    FQuorNativeIntParams Index{1};
    AQuorField_execOpenRewardMenu(Field, &Index);
    auto* W = WindowOf<UPellRewardWindow>(Field->MenuWindowId);
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->m_Mode, 2) << "index 1 opens mode 2";
    FQuorNativeBoolResultParams Open{0};
    AQuorField_execIsOpenMenu(Field, &Open);
    EXPECT_EQ(Open.ReturnValue, 1u);

    Confirm(W);
    EXPECT_EQ(CloseSystemMessage(), "Got the first key");
    UntilGone(Field->MenuWindowId);
    AQuorField_execIsOpenMenu(Field, &Open);
    EXPECT_EQ(Open.ReturnValue, 0u) << "the window has gone";
    auto Count = [&](int32 Row)
    { return Sheets.Peek<uint8>(QuorPlanSheet::t_party_item, Row, offsetof(FPartyItem, km_num)); };
    EXPECT_EQ(Count(0), 3) << "herbs";
    EXPECT_EQ(Count(1), 2) << "ore";
    EXPECT_EQ(Count(2), 1) << "the key item";
    EXPECT_EQ(PartyMoney(), 250);
    FQuorNativeIntParams Bad{5};
    AQuorField_execOpenRewardMenu(Field, &Bad);
    EXPECT_EQ(Field->MenuWindowId, -1) << "no such reward menu";
    Links = Saved;
}
} // namespace
