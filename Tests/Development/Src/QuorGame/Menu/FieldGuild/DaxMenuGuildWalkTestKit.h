// The guild walks' fixture: the test map TST_0061's level joins a world
// with the local player of the content's game ini and key setting and the
// game's managers started on the main map (the game tree's packages, UI
// scenes, fonts, plan data and sounds). The player's pawn stands before the
// guild's clerk; talking to the clerk runs the level's guild action, which
// opens the full guild GUILD_TST_FULL. Keys are replayed through the pad
// replay.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvTab.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelClearTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelHelp.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelMoney.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildListPaging.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Platform/Engine/Sequence.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Content/ShopWalkSupport.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace GuildWalkKit
{
// What the party brings to the guild.
constexpr int32 StartMoney = 3000;
constexpr int32 PartyUnitMax = 4, TrooperMax = 6;

// The sheets a guild visit may change: the party (its characters, money,
// goods and the reward work) and the guild's work sheets.
const std::vector<int32> VisitSheets = {QuorPlanSheet::t_unit_param,
                                        QuorPlanSheet::t_party_common,
                                        QuorPlanSheet::t_party_item,
                                        QuorPlanSheet::t_party_equipment_weapon,
                                        QuorPlanSheet::t_system_work,
                                        QuorPlanSheet::t_field_reward_list_work,
                                        QuorPlanSheet::t_guild_employ_list,
                                        QuorPlanSheet::t_guild_adventure_list,
                                        QuorPlanSheet::t_guild_adventure_progress};

using FAdventureListRow = FQuorPlanDatat_guild_adventure_listSt;
using FAdventureProgressRow = FQuorPlanDatat_guild_adventure_progressSt;
using FRewardWorkRow = FQuorPlanDatat_field_reward_list_workSt;

class FGuildWalkTest : public FMenuWalkTest
{
protected:
    explicit FGuildWalkTest(int32 Take) : FMenuWalkTest(Take) {}

    void SetUp() override
    {
        // The windows are made by class, the map's objects by their class names.
        for (UClass* C : {UDaxMenuGuild::StaticClass(),
                          UDaxMenuGuildTopPanelMenu::StaticClass(),
                          UDaxMenuGuildTopPanelUnionUnitNum::StaticClass(),
                          UDaxMenuGuildEmployCtrl::StaticClass(),
                          UDaxMenuGuildEmployPanelTitle::StaticClass(),
                          UDaxMenuGuildEmployPanelKeySignal::StaticClass(),
                          UDaxMenuGuildEmployPanelMoney::StaticClass(),
                          UDaxMenuGuildEmployPanelUnionUnitNum::StaticClass(),
                          UDaxMenuGuildEmployPanelUnitList::StaticClass(),
                          UDaxMenuGuildAdvCtrl::StaticClass(),
                          UDaxMenuGuildAdvPanelAdvList::StaticClass(),
                          UDaxMenuGuildAdvPanelAdvTab::StaticClass(),
                          UDaxMenuGuildAdvPanelClearTitle::StaticClass(),
                          UDaxMenuGuildAdvPanelHelp::StaticClass(),
                          UDaxMenuGuildAdvPanelSubMenuMask::StaticClass(),
                          UDaxMenuGuildAdvPanelTitle::StaticClass(),
                          UPellShopTalkWindow::StaticClass(),
                          UPellShopTalkCharaNameWindow::StaticClass(),
                          UPellConfirmDialogWindow::StaticClass(),
                          UPellSystemMessageWindow::StaticClass(),
                          UPellRewardWindow::StaticClass(),
                          UPellRewardHaveNum::StaticClass(),
                          USequence::StaticClass(),
                          UZevSeqEvent_ActionTrigger::StaticClass(),
                          USeqAct_QuorGuildMenu::StaticClass(),
                          AQuorPawnFieldActor::StaticClass(),
                          AQuorFieldPlayerStart::StaticClass()})
            (void)C;
        SavedGIsGame = GIsGame;
        GIsGame = true;
        EnterWalkTree();
        CopyMaps({"TST_0061_MP0"});
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        SavedServices = ShopWalk::UseFieldWork();
        if (!GQuorField)
            CreateQuorField();
        ASSERT_NE(GQuorField, nullptr);
        // The party as the story has made it: room for four leaders and six
        // troopers, and money.
        SystemWork_SetPartyUnitMax(PartyUnitMax);
        SystemWork_SetTrooperCount(TrooperMax);
        ASSERT_EQ(Script_CheckMoney(), 0);
        ShopScript_AddMoney(StartMoney);

        RunFrame(); // the controller's input is made in its first tick
        ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
        Decide = KeyOf("Enter", PELLKEY_DECIDE);
        Cancel = KeyOf("BackSpace", PELLKEY_CANCEL);
        Up = KeyOf("Up", PELLKEY_UP);
        Down = KeyOf("Down", PELLKEY_DOWN);
        Right = KeyOf("Right", DAXGUILDKEY_TAB_RIGHT);
        Talk = KeyOf("Q", VKEY_FIELD_ACTION);
        ASSERT_FALSE(Decide.empty() || Cancel.empty() || Up.empty() || Down.empty() || Right.empty() ||
                     Talk.empty());

        // The level and its actors; its sequence begins with the next frame.
        ASSERT_NO_FATAL_FAILURE(EnterLevel("TST_0061_MP0"));
        Level = World->FindStreamingLevel(FName(TEXT("TST_0061_MP0")));
        ASSERT_NE(Level, nullptr);
        World->GetWorldInfo()->bBegunPlay = true;
        Clerk = Placed<AQuorPawnFieldActor>(TEXT("TST_0061_Clerk"));
        ASSERT_NE(Clerk, nullptr);

        // The player's pawn at the map's start, facing the clerk.
        Pawn = World->SpawnActor<AQuorPawnBase>();
        ASSERT_NE(Pawn, nullptr);
        Pawn->Location = FVector(0.0f, 0.0f, 100.0f);
        Controller->Possess(Pawn);
        Player = Cast<AQuorPlayerController>(Controller);
        ASSERT_NE(Player, nullptr);
        for (int32 I = 0; I < 5; ++I)
            RunFrame();
    }
    void TearDown() override
    {
        Builtin_GetServices() = SavedServices;
        EndWalk();
        GIsGame = SavedGIsGame;
    }

    // The level's actor of that name.
    template <class T> T* Placed(const TCHAR* Name) const
    {
        for (AActor* Actor : Level->Actors)
            if (Actor && Actor->GetName() == Name)
                return Cast<T>(Actor);
        return nullptr;
    }
    UDaxMenuGuild* Guild() const { return Menus->GetMenuGuild(); }
    UDaxMenuGuildTopPanelMenu* Top() const
    {
        return Guild() && Guild()->m_TopMenu > 0
                   ? Windows->FindWindow<UDaxMenuGuildTopPanelMenu>(Guild()->m_TopMenu)
                   : nullptr;
    }
    UDaxMenuGuildEmployCtrl* Employ() const { return DaxGuildEmploy_FindCtrl(); }
    UDaxMenuGuildAdvCtrl* Adventures() const { return DaxMenuGuildAdv_FindCtrl(); }
    template <class T> T* Window(int32 Id) const { return Id > 0 ? Windows->FindWindow<T>(Id) : nullptr; }
    // The level's guild action (null unless there is exactly one).
    static USeqAct_QuorGuildMenu* GuildAction() { return ShopWalk::OnlyObject<USeqAct_QuorGuildMenu>(); }
    // The row of "msg_shop_talk_help" the clerk says now; -1 none.
    int32 LineSaid() const
    {
        const UDaxMenuGuildTopPanelMenu* T = Top();
        const auto* Line = T ? Window<UPellShopTalkWindow>(T->m_TalkWindow) : nullptr;
        return Line ? Line->MessageRow : -1;
    }
    static std::map<int32, std::vector<uint8>> SheetBytes() { return ShopWalk::SheetBytes(VisitSheets); }
    static bool IsMember(int32 Unit)
    {
        const FUnitParamRow* Row = PartyData_Character(Unit);
        return Row && Row->km_is_party_member == 1;
    }

    // The player talks to the clerk: the script's targeting is not run
    // headless, so the clerk before the player is made the action target
    // and the action key pressed. The level's guild action opens the guild
    // and waits; the top menu comes up with the clerk's name and line.
    void TalkToClerk()
    {
        ASSERT_EQ(Guild()->IsOpen(), false);
        Player->ActionTarget = Clerk;
        Step(Talk, 4);
        Player->ActionTarget = nullptr;
        ASSERT_TRUE(Guild()->IsOpen()) << "the clerk's use event ran the guild action";
        ASSERT_NE(GuildAction(), nullptr);
        EXPECT_TRUE(GuildAction()->bActive) << "the action waits for the guild to close";
        EXPECT_EQ(Guild()->m_GuildLabel.ToUtf8(), "GUILD_TST_FULL");
        EXPECT_TRUE(Guild()->IsFullGuild());
        ASSERT_TRUE(RunUntil([&] { return Top() && Top()->GetState() == PELLWINDOW_OPEN; }, 90))
            << "the top menu opened";
        for (int32 I = 0; I < 20; ++I)
            RunFrame();
    }
    // The top menu's cursor moved to Item and the item decided.
    void ChooseTopItem(int32 Item)
    {
        UDaxMenuGuildTopPanelMenu* T = Top();
        ASSERT_NE(T, nullptr);
        for (int32 I = 0; I < 4 && T->Cursor != Item; ++I)
            Step(T->Cursor < Item ? Down : Up, 5);
        ASSERT_EQ(T->Cursor, Item);
        Step(Decide, 4);
    }
    // Into the employment screen, its unit list taking keys.
    void EnterEmployment()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseTopItem(DAXGUILDTOP_EMPLOY));
        ASSERT_TRUE(RunUntil(
            [&]
            {
                UPellWindow* Title =
                    Employ() ? Employ()->FindPanelWindow(DAXGUILDEMPLOY_PANEL_TITLE) : nullptr;
                return Title && Title->GetState() == PELLWINDOW_OPEN;
            },
            90))
            << "the employment screen opened";
        for (int32 I = 0; I < 20; ++I)
            RunFrame();
        EXPECT_EQ(Top(), nullptr) << "the top menu went";
    }
    // The employment list's cursor moved onto the entry of Unit.
    void PointAtUnit(int32 Unit)
    {
        UDaxMenuGuildEmployCtrl* Ctrl = Employ();
        ASSERT_NE(Ctrl, nullptr);
        int32 Index = -1;
        for (int32 I = 0; I < int32(Guild()->m_EmployList.size()); ++I)
            if (Guild()->m_EmployList[size_t(I)].Unit == Unit)
                Index = I;
        ASSERT_GE(Index, 0) << "the guild offers unit " << Unit;
        for (int32 I = 0; I < 20 && Ctrl->Cursor != Index; ++I)
            Step(Ctrl->Cursor < Index ? Down : Up, 5);
        ASSERT_EQ(Ctrl->Cursor, Index);
    }
    // The question of the employment, open.
    UPellConfirmDialogWindow* OpenedQuestion()
    {
        UDaxMenuGuildEmployCtrl* Ctrl = Employ();
        auto* Question = Ctrl ? Window<UPellConfirmDialogWindow>(Ctrl->ConfirmDialog) : nullptr;
        EXPECT_NE(Question, nullptr) << "the question";
        if (!Question || !RunUntil([&] { return Question->GetState() == PELLWINDOW_OPEN; }, 60))
            return nullptr;
        for (int32 I = 0; I < 10; ++I)
            RunFrame();
        return Question;
    }
    // Into the adventure screen, its list taking keys.
    void EnterAdventures()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseTopItem(DAXGUILDTOP_ADVENTURE));
        ASSERT_TRUE(RunUntil(
            [&]
            {
                UPellWindow* List =
                    Adventures() ? Adventures()->FindPanelWindow(DAXGUILDADV_PANEL_LIST) : nullptr;
                return List && List->GetState() == PELLWINDOW_OPEN;
            },
            90))
            << "the adventure screen opened";
        for (int32 I = 0; I < 30; ++I)
            RunFrame();
    }
    // Cancel from a screen back to the top menu.
    void BackToTop()
    {
        Step(Cancel, 4);
        ASSERT_TRUE(RunUntil([&] { return Top() && Top()->GetState() == PELLWINDOW_OPEN; }, 90))
            << "back on the top menu";
        for (int32 I = 0; I < 20; ++I)
            RunFrame();
    }
    // Cancel on the top menu: the guild closes, the action goes on.
    void LeaveGuild()
    {
        Step(Cancel, 4);
        ASSERT_TRUE(RunUntil([&] { return !Guild()->IsOpen(); }, 60)) << "the guild closed";
        for (int32 I = 0; I < 30; ++I)
            RunFrame();
        EXPECT_FALSE(GuildAction()->bActive) << "the guild action finished";
        EXPECT_EQ(Top(), nullptr);
        EXPECT_EQ(Employ(), nullptr);
        EXPECT_EQ(Adventures(), nullptr);
    }

    ULevel* Level = nullptr;
    AQuorPawnFieldActor* Clerk = nullptr;
    AQuorPawnBase* Pawn = nullptr;
    AQuorPlayerController* Player = nullptr;
    std::string Decide, Cancel, Up, Down, Right, Talk;
    FBuiltinServices SavedServices = Builtin_GetServices();
    bool SavedGIsGame = false;
};
} // namespace GuildWalkKit
