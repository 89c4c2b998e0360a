// The party menu as a player walks it on the field test map, headless: the
// party-menu key replayed through the pad replay opens the top over the
// paused field, and the sequence's menu action opens the save-only top.
// The key frames are compared with their fixtures and written for a person;
// what the walk changed is read back afterwards.
#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelModelDisp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestCtrl.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Tests/Content/Menu/InfoPanelsWalkTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using FPartyWalk = FPartyWalkTest;

// The info panels' walk reads the save folder's slots.
struct FSaveSlots : FInfoPanelsWalkTest
{
    using FInfoPanelsWalkTest::SlotImage;
};

// The party-menu key on the field opens the top over the paused field;
// cancel closes it: the field leaves its menu mode and no record changed.
TEST_F(FPartyWalk, ThePartyKeyOpensTheTopAndCancelLeavesTheFieldAndTheRecordsAsTheyWere)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FieldFrame(); // the controller's input is made in its first tick
    ASSERT_NO_FATAL_FAILURE(TakeKeys());
    Frames(5);
    const FPartyWalkRecords Before = FPartyWalkRecords::Read(*Field);
    ASSERT_EQ(Field->MenuModeOn, 0);

    Step(PartyKey, 4);
    EXPECT_TRUE(Party->IsOpen()) << "the key opened the party menu";
    EXPECT_EQ(Party->OpenFlags, DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_PAUSED);
    EXPECT_NE(Field->MenuModeOn, 0) << "the field is paused under the menu";
    UDaxMenuPartyTopCtrl* Ctrl = WaitForTheTopMenu();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->Mode, DAXPARTYTOP_MODE_NORMAL);
    EXPECT_EQ(Ctrl->MenuItems.size(), size_t(DAXPARTYTOP_ITEM_COUNT)) << "every command listed";
    EXPECT_EQ(Ctrl->ItemEnabled, (TArray<int32>{1, 0, 1, 1, 1, 1, 1, 1, 1, 1})) << "the skills greyed";
    EXPECT_EQ(Ctrl->GetCursorItem(), DAXPARTYTOP_EQUIPMENT);
    CheckPicture(Context, "PartyWalkTop.png");

    Step(Cancel, 4);
    EXPECT_TRUE(RunUntil([&] { return !Party->IsOpen() && Field->MenuModeOn == 0; }, 90))
        << "cancelled, the menu is gone and the field runs again";
    EXPECT_EQ(Party->OpenFlags, 0u);
    EXPECT_EQ(Party->GetTopCtrl(), nullptr);
    Frames(10);
    const FPartyWalkRecords After = FPartyWalkRecords::Read(*Field);
    EXPECT_EQ(After.FirstSheetDifferingFrom(Before), -1) << "the sheets are byte-equal";
    EXPECT_TRUE(After.FieldWork == Before.FieldWork) << "the field's works";
}

// The sequence's menu action, command 10, opens the top for saving alone
// without pausing the field: the save list comes up, the game is saved in
// slot 3, and leaving the list closes the whole menu and finishes the action.
TEST_F(FPartyWalk, MenuCtrlCommand10OpensTheSaveOnlyTopWhichSavesAndReturnsToTheField)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FieldFrame();
    ASSERT_NO_FATAL_FAILURE(TakeKeys());
    auto* Sequence = Cast<USequence>(Level->GameSequence);
    ASSERT_NE(Sequence, nullptr) << "the map's sequence";
    auto* Action = ConstructObject<USeqAct_QuorMenuCtrl>(Sequence);
    Action->MenuCommand = 10;
    Sequence->SequenceObjects.push_back(Action);
    const FPartyWalkRecords Before = FPartyWalkRecords::Read(*Field);
    ASSERT_TRUE(Sequence->QueueImpulse(Action, 0));

    ASSERT_TRUE(RunUntil([&] { return Party->IsOpen(); }, 10)) << "the action opened the party menu";
    EXPECT_EQ(Party->OpenFlags, DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_SAVE) << "the field not paused";
    UDaxMenuPartyTopCtrl* Ctrl = Top();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->Mode, DAXPARTYTOP_MODE_SAVE);
    ASSERT_TRUE(RunUntil([&] { return DaxMenuInfo_IsSaveLoadOpen(); }, 30)) << "the save screen opened";
    UDaxMenuInfoSaveLoadCtrl* Save = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Save, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Save->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120));
    EXPECT_TRUE(Action->bActive) << "the action waits while the menu is up";
    Frames(30);
    CheckPicture(Context, "PartyWalkSaveOnly.png");
    for (int32 I = 0; I < 8 && Save->GetCursorSlot() != 3; ++I)
        Step(Save->GetCursorSlot() < 3 ? Down : Up, 6);
    ASSERT_EQ(Save->GetCursorSlot(), 3);
    Step(Decide, 2);
    ASSERT_TRUE(RunUntil([&] { return Save->GetScreenState() == EDaxSaveLoadState::Finish; }, 300))
        << "state " << int32(Save->GetScreenState());
    Frames(20);
    Step(Decide, 10);
    EXPECT_EQ(SaveFile_CheckImage(FSaveSlots::SlotImage(3), 3), ESaveResult::Ok) << "slot 3 holds a whole save";
    EXPECT_TRUE(Party->IsOpen()) << "the list stays for another save";

    Step(Cancel, 4);
    EXPECT_TRUE(RunUntil([&] { return !Party->IsOpen(); }, 120)) << "leaving the save list closes the menu";
    EXPECT_FALSE(DaxMenuInfo_IsSaveLoadOpen());
    EXPECT_EQ(Party->GetTopCtrl(), nullptr);
    EXPECT_EQ(Field->MenuModeOn, 0) << "back on the field";
    EXPECT_TRUE(RunUntil([&] { return !Action->bActive; }, 10)) << "the action finished";
    const FPartyWalkRecords After = FPartyWalkRecords::Read(*Field);
    EXPECT_EQ(After.FirstSheetDifferingFrom(Before), -1) << "saving changed no sheet";
}
// From the top the player reads a quest's log on two tabs and comes back to
// the top on the quests; cancel then closes the menu.
TEST_F(FPartyWalk, TheTopLeadsToTheQuestLogOnTwoTabsAndBack)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuPartyTopCtrl* Ctrl = OpenTheTop();
    ASSERT_NE(Ctrl, nullptr);

    // The quest log: the list of all quests, then the next tab.
    ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Ctrl, DAXPARTYTOP_QUEST));
    Step(Decide, 4);
    EXPECT_EQ(Party->GetTopCtrl(), nullptr) << "the top gave way to the quests";
    UDaxMenuPartyQuestCtrl* Quest = Party->GetQuestCtrl();
    ASSERT_NE(Quest, nullptr);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const UPellWindow* List = Quest->FindPanelWindow(DAXQUEST_SLOT_LIST);
            return List && List->GetState() == PELLWINDOW_OPEN;
        },
        120))
        << "the quest list opened";
    Frames(20);
    ASSERT_GE(Quest->GetTabCount(), 2) << "the content's quests fill more than one tab";
    EXPECT_EQ(Quest->TabIndex, 0);
    CheckPicture(Context, "PartyWalkQuestLog.png");
    Step(NextTab, 10);
    EXPECT_EQ(Quest->TabIndex, 1) << "the second tab";
    Frames(10);
    CheckPicture(Context, "PartyWalkQuestLogSecondTab.png");
    Step(Cancel, 4);
    Ctrl = WaitForTheTopMenu();
    ASSERT_NE(Ctrl, nullptr) << "back on the top";
    EXPECT_EQ(Party->GetQuestCtrl(), nullptr);
    EXPECT_EQ(Ctrl->GetCursorItem(), DAXPARTYTOP_QUEST) << "the cursor comes back to the quests";
    CloseFromTheTop();
}

// From the top the player visits the mascot, its model drawn with the
// menu's lights, and comes back to the top; cancel then closes the menu.
TEST_F(FPartyWalk, TheTopLeadsToTheMascotAndBack)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuPartyTopCtrl* Ctrl = OpenTheTop();
    ASSERT_NE(Ctrl, nullptr);

    ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Ctrl, DAXPARTYTOP_MASCOT));
    Step(Decide, 4);
    UDaxMenuPartyMascotCtrl* Mascot = Party->GetMascotCtrl();
    ASSERT_NE(Mascot, nullptr);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const UPellWindow* Model = Mascot->FindPanelWindow(DAXMASCOT_SLOT_MODEL);
            return Model && Model->GetState() == PELLWINDOW_OPEN;
        },
        120))
        << "the mascot's model panel opened";
    Frames(20);
    const auto* Model = Cast<UDaxMenuPartyMascotPanelModelDisp>(Mascot->FindPanel(DAXMASCOT_SLOT_MODEL));
    ASSERT_NE(Model, nullptr);
    EXPECT_GE(Model->GetModel(), 0) << "the mascot's model was made";
    CheckPicture(Context, "PartyWalkMascot.png");
    Step(Cancel, 4);
    Ctrl = WaitForTheTopMenu();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Party->GetMascotCtrl(), nullptr);
    CloseFromTheTop();
}

// The config from the top, left again without a change, returns to the top;
// cancel then closes the menu.
TEST_F(FPartyWalk, TheTopLeadsToTheConfigAndBack)
{
    UDaxMenuPartyTopCtrl* Ctrl = OpenTheTop();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Ctrl, DAXPARTYTOP_CONFIG));
    Step(Decide, 4);
    EXPECT_EQ(Ctrl->CurrentState, DAXPARTYTOP_STATE_CONFIG);
    ASSERT_TRUE(RunUntil([&] { return DaxMenuInfo_IsConfigOpen(); }, 30)) << "the config opened";
    Frames(30);
    Step(Cancel, 6);
    for (int32 I = 0; I < 3 && DaxMenuInfo_IsConfigOpen(); ++I)
        Step(Decide, 10); // the cancel's OK
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsConfigOpen(); }, 120)) << "the config closed";
    Ctrl = WaitForTheTopMenu();
    ASSERT_NE(Ctrl, nullptr) << "the top's menu again";

    CloseFromTheTop();
}

// The save command of the normal top opens the save list over the top; the
// game is saved in slot 3, the list stays, and leaving it returns to the top
// on the save command; cancel then closes the menu.
TEST_F(FPartyWalk, TheTopsSaveCommandSavesInSlot3AndLeavingTheListReturnsToTheTop)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuPartyTopCtrl* Ctrl = OpenTheTop();
    ASSERT_NE(Ctrl, nullptr);
    const FPartyWalkRecords Before = FPartyWalkRecords::Read(*Field);

    ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Ctrl, DAXPARTYTOP_SAVE));
    Step(Decide, 4);
    EXPECT_EQ(Ctrl->CurrentState, DAXPARTYTOP_STATE_SAVE);
    ASSERT_TRUE(RunUntil([&] { return DaxMenuInfo_IsSaveLoadOpen(); }, 30));
    UDaxMenuInfoSaveLoadCtrl* Save = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Save, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Save->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120))
        << "state " << int32(Save->GetScreenState());
    Frames(30);
    // The cursor on slot 3 (the list keeps the row of the last save).
    for (int32 I = 0; I < 8 && Save->GetCursorSlot() != 3; ++I)
        Step(Save->GetCursorSlot() < 3 ? Down : Up, 6);
    ASSERT_EQ(Save->GetCursorSlot(), 3);
    Frames(10);
    CheckPicture(Context, "PartyWalkSaveList.png");
    Step(Decide, 2);
    ASSERT_TRUE(RunUntil([&] { return Save->GetScreenState() == EDaxSaveLoadState::Finish; }, 300))
        << "state " << int32(Save->GetScreenState());
    Frames(20);
    Step(Decide, 10);
    EXPECT_EQ(SaveFile_CheckImage(FSaveSlots::SlotImage(3), 3), ESaveResult::Ok) << "slot 3 holds a whole save";
    EXPECT_TRUE(DaxMenuInfo_IsSaveLoadOpen()) << "the list stays for another save";

    Step(Cancel, 4);
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSaveLoadOpen(); }, 120)) << "the save list left";
    Ctrl = WaitForTheTopMenu();
    ASSERT_NE(Ctrl, nullptr) << "opened normally, the save returns to the top";
    EXPECT_EQ(Ctrl->GetCursorItem(), DAXPARTYTOP_SAVE);
    CloseFromTheTop();
    const FPartyWalkRecords After = FPartyWalkRecords::Read(*Field);
    EXPECT_EQ(After.FirstSheetDifferingFrom(Before), -1) << "saving changed no sheet";
}

// The top's last command asks to return to the title; yes fades to black
// over 1.5 s, marks the player for the soft reset and the title and closes
// the menu with the field left paused; the soft-reset jump then asks for the
// title map.
TEST_F(FPartyWalk, TheTopsTitleCommandConfirmedFadesClosesTheMenuAndGoesToTheTitleMap)
{
    FieldFrame();
    ASSERT_NO_FATAL_FAILURE(TakeKeys());
    Builtin_GetSettings().SoftResetEnable = 1; // the story allows the soft reset on the field
    Step(PartyKey, 4);
    UDaxMenuPartyTopCtrl* Ctrl = WaitForTheTopMenu();
    ASSERT_NE(Ctrl, nullptr);

    ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Ctrl, DAXPARTYTOP_TITLE_JUMP));
    Step(Decide, 4);
    EXPECT_EQ(Ctrl->CurrentState, DAXPARTYTOP_STATE_MENU) << "the question first";
    EXPECT_TRUE(Ctrl->IsDialogHeld()) << "the question asked";
    Frames(20); // the question's window opens, its cursor on no
    Step(Up, 4);
    Step(Decide, 4);
    ASSERT_EQ(Ctrl->CurrentState, DAXPARTYTOP_STATE_TITLE_JUMP) << "yes starts the return";
    EXPECT_TRUE(Party->IsOpen()) << "the menu stays through the fade";
    EXPECT_FALSE(Player->StateB & QPCB_BACK_TO_TITLE);
    // The fade's 1.5 s: the answer came within the decide's 4 frames.
    int32 FadeFrames = 0;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            ++FadeFrames;
            return (Player->StateB & DAXPARTYTOP_TITLE_STATUS_BITS) == DAXPARTYTOP_TITLE_STATUS_BITS;
        },
        150))
        << "the soft reset and the title marked";
    EXPECT_GE((FadeFrames + 4) * Frame, DAXPARTYTOP_TITLE_FADE_SECONDS) << FadeFrames << " frames";
    EXPECT_LE(FadeFrames * Frame, DAXPARTYTOP_TITLE_FADE_SECONDS + 2 * Frame) << FadeFrames << " frames";
    EXPECT_TRUE(RunUntil([&] { return !Party->IsOpen(); }, 60)) << "the menu closes after the fade";
    EXPECT_EQ(Party->GetTopCtrl(), nullptr);
    // The controller runs the soft-reset jump under the held field: the
    // jump goes to the title map.
    EXPECT_TRUE(RunUntil([&] { return !(Player->StateB & QPCB_SOFT_RESET_PENDING); }, 10))
        << "the reset runs under the held field";
    EXPECT_TRUE(Field->TargetMapName.Equals(TEXT("TTL_0000"))) << Field->TargetMapName.ToUtf8();
    EXPECT_TRUE(Player->StateB & QPCB_BACK_TO_TITLE);
}

// The program from the title's map, started again over the same tree: the
// party menu saves the running game in slot 3 through the sequence's menu
// action 10, the program ends, a fresh start loads slot 3 from the title,
// and the map, the party and the money are the saved ones.
class FPartyWalkFreshStart : public FInfoPanelsWalkTest
{
protected:
    void SetUp() override
    {
        UDaxMenuPartyTopCtrl::StaticClass();
        FInfoPanelsWalkTest::SetUp();
    }
    // The menu action with Command in Sequence, given its impulse and run
    // once.
    static USeqAct_QuorMenuCtrl* ImpulseMenuCtrl(USequence* Sequence, uint8 Command)
    {
        auto* Action = ConstructObject<USeqAct_QuorMenuCtrl>(Sequence);
        Action->MenuCommand = Command;
        Sequence->SequenceObjects.push_back(Action);
        EXPECT_TRUE(Sequence->QueueImpulse(Action, 0));
        Sequence->UpdateOp(Frame);
        return Action;
    }
};

TEST_F(FPartyWalkFreshStart, ASaveInSlot3FromThePartyMenuLoadsAfterAFreshStartWithItsMapPartyAndMoney)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame();
    const std::string Down = KeyOf("S", PELLKEY_DOWN), Up = KeyOf("W", PELLKEY_UP);
    const std::string Decide = KeyOf("Enter", PELLKEY_DECIDE), Cancel = KeyOf("SpaceBar", PELLKEY_CANCEL);
    ASSERT_FALSE(Down.empty() || Up.empty() || Decide.empty() || Cancel.empty());

    // The game as it is saved: the field's map, the leader's hit points, the money.
    GQuorField->CurrentMapName = TEXT("TST_0060");
    FUnitParamRow* Leader = PartyData_Character(0);
    ASSERT_NE(Leader, nullptr);
    Leader->km_hp_now = int16(Leader->km_hp_now + 9);
    const int32 LeaderHp = Leader->km_hp_now;
    ASSERT_GE(AddMoney_to_PartyMoney(4321), 0);
    ASSERT_NE(PartyData_Common(), nullptr);
    const int32 Money = PartyData_Common()->km_party_money;

    auto* Sequence = ConstructObject<USequence>(GetTransientPackage());
    Sequence->AddToRoot();
    USeqAct_QuorMenuCtrl* Action = ImpulseMenuCtrl(Sequence, 10);
    ASSERT_TRUE(RunUntil([&] { return DaxMenuInfo_IsSaveLoadOpen(); }, 30)) << "the save-only top's list";
    UDaxMenuInfoSaveLoadCtrl* Save = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Save, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Save->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120));
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    for (int32 I = 0; I < 8 && Save->GetCursorSlot() != 3; ++I)
        Step(Save->GetCursorSlot() < 3 ? Down : Up, 6);
    ASSERT_EQ(Save->GetCursorSlot(), 3);
    Step(Decide, 2);
    ASSERT_TRUE(RunUntil([&] { return Save->GetScreenState() == EDaxSaveLoadState::Finish; }, 300));
    for (int32 I = 0; I < 20; ++I)
        RunFrame();
    Step(Decide, 10);
    Step(Cancel, 4);
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuParty_Get()->IsOpen(); }, 120)) << "the menu closed";
    Sequence->UpdateOp(Frame);
    EXPECT_FALSE(Action->bActive) << "the action finished";
    Sequence->RemoveFromRoot();
    ASSERT_EQ(SaveFile_CheckImage(FSaveSlots::SlotImage(3), 3), ESaveResult::Ok);

    // The running game moves on; the program ends and starts again.
    Leader->km_hp_now = int16(LeaderHp + 1);
    ASSERT_GE(AddMoney_to_PartyMoney(1), 0);
    ASSERT_NO_FATAL_FAILURE(RestartProgram());
    RunFrame();
    UDaxMenuTitleloopTitleCtrl* Title = OpenTitle();
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->Cursor, DAXTITLE_ITEM_LOAD) << "the save found";
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return DaxMenuInfo_IsSaveLoadOpen(); }, 60));
    UDaxMenuInfoSaveLoadCtrl* Load = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Load, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Load->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120));
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    for (int32 I = 0; I < 8 && Load->GetCursorSlot() != 3; ++I)
        Step(Load->GetCursorSlot() < 3 ? Down : Up, 6);
    ASSERT_EQ(Load->GetCursorSlot(), 3);
    Step(Decide, 2);
    ASSERT_TRUE(RunUntil([&] { return Load->GetScreenState() == EDaxSaveLoadState::Finish; }, 300))
        << "state " << int32(Load->GetScreenState());
    EXPECT_EQ(GQuorField->GetStateMapName().ToUtf8(), "TST_0060") << "the map";
    ASSERT_NE(PartyData_Character(0), nullptr);
    EXPECT_EQ(PartyData_Character(0)->km_hp_now, LeaderHp) << "the party";
    ASSERT_NE(PartyData_Common(), nullptr);
    EXPECT_EQ(PartyData_Common()->km_party_money, Money) << "the money";
}
} // namespace
