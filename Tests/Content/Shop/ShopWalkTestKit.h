// The shop walks' fixture: the test map TST_0030's level joins a world with
// the local player of the content's game ini and key setting, the game's
// managers started by the game info on the main map (Japanese), the game
// tree's packages, UI scenes, fonts, plan data and sounds. The level's
// sequence opens the shop SHOP_TST_01 through its shop action; the keys are
// replayed through the pad replay. The goods of the shop and what the party
// brings along are named here.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/TradeStock.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/PellMenuActions.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCategoryTabWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTopWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Platform/Engine/Sequence.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Content/ShopWalkSupport.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ShopWalkKit
{
using ShopWalk::Key;
// The goods of SHOP_TST_01 and what the party brings along.
const int32 Sword = Key(QuorPlanSheet::equipment_data, 0);
const int32 Buckler = Key(QuorPlanSheet::equipment_data, 2);
const int32 Ring = Key(QuorPlanSheet::equipment_data, 3);
const int32 Potion = Key(QuorPlanSheet::item_dougu, 0);
const int32 Fang = Key(QuorPlanSheet::item_material, 0);
const int32 MonsterPart = Key(QuorPlanSheet::item_mons, 0);
constexpr int32 StartMoney = 5000;
constexpr int32 FangsBrought = 4;
// Prices of the content: bought potions 50 and the sword 1200; sold
// potions 10 and fangs 20.
constexpr int32 PotionPrice = 50, SwordPrice = 1200, PotionSale = 10, FangSale = 20;

// The sheets a trade changes.
const std::vector<int32> TradeSheets = {
    QuorPlanSheet::t_party_common,           QuorPlanSheet::t_party_item,
    QuorPlanSheet::t_party_equipment_weapon, QuorPlanSheet::t_party_equipment_accessory,
    QuorPlanSheet::t_shop_trade_stock,       QuorPlanSheet::t_system_work};

class FShopWalkTest : public FMenuWalkTest
{
protected:
    explicit FShopWalkTest(int32 Take) : FMenuWalkTest(Take) {}

    void SetUp() override
    {
        EnterWalkTree();
        CopyMaps({"TST_0030_MP0"});
        // The windows are made by class, the map's objects by their class names.
        for (UClass* C : {UPellShopMenu::StaticClass(),
                          UPellShopTopWindow::StaticClass(),
                          UPellShopListWindow::StaticClass(),
                          UPellShopNumInputWindow::StaticClass(),
                          UPellShopTalkWindow::StaticClass(),
                          UPellShopTalkCharaNameWindow::StaticClass(),
                          UPellShopTalkSelectWindow::StaticClass(),
                          UPellShopCategoryTabWindow::StaticClass(),
                          UPellShopHierarchyWindow::StaticClass(),
                          UPellShopHaveMoneyWindow::StaticClass(),
                          UPellShopCollectNum::StaticClass(),
                          UPellShopCollectMoney::StaticClass(),
                          UPellShopHaveNum::StaticClass(),
                          UPellShopKeySignal::StaticClass(),
                          UPellSubMenuMask::StaticClass(),
                          UPellCursor2D::StaticClass(),
                          USequence::StaticClass(),
                          USeqEvent_LevelLoaded::StaticClass(),
                          UPellSeqAct_Shop::StaticClass(),
                          AQuorFieldPlayerStart::StaticClass()})
            (void)C;
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        SavedServices = ShopWalk::UseFieldWork();
        // The party comes with money and beast fangs; the monster parts it
        // sold before opened the material trade (3 fangs at a time).
        ASSERT_EQ(Script_CheckMoney(), 0);
        ShopScript_AddMoney(StartMoney);
        ShopScript_AddItem(Fang, FangsBrought, 0);
        ShopTrade_GetSozaiExp(MonsterPart, 5);
        ASSERT_EQ(ShopTrade_GetStock(0), 3) << "the material trade is open";
        ASSERT_EQ(ShopTrade_GetSetFlag(1), 0) << "the shield trade is not";
    }
    void TearDown() override
    {
        Builtin_GetServices() = SavedServices;
        EndWalk();
    }

    static FQuorPlanDatat_system_workSt& Work()
    {
        return *static_cast<FQuorPlanDatat_system_workSt*>(PlanSheet_GetRow(QuorPlanSheet::t_system_work, 0));
    }
    static FQuorPlanDatat_party_equipment_weaponSt& WeaponRow(int32 Row) { return ShopWalk::WeaponRow(Row); }
    static std::map<int32, std::vector<uint8>> SheetBytes() { return ShopWalk::SheetBytes(TradeSheets); }
    static int32 CountTexts() { return ShopWalk::CountTexts(); }
    static int32 CountEffects() { return ShopWalk::CountEffects(); }
    int32 CountShopWindows() const
    {
        int32 Count = 0;
        for (UPellWindow* Window : Windows->Windows)
            for (UClass* C :
                 {UPellShopTopWindow::StaticClass(), UPellShopListWindow::StaticClass(),
                  UPellShopNumInputWindow::StaticClass(), UPellShopTalkWindow::StaticClass(),
                  UPellShopTalkCharaNameWindow::StaticClass(), UPellShopTalkSelectWindow::StaticClass(),
                  UPellShopCategoryTabWindow::StaticClass(), UPellShopHierarchyWindow::StaticClass(),
                  UPellShopHaveMoneyWindow::StaticClass(), UPellShopCollectNum::StaticClass(),
                  UPellShopCollectMoney::StaticClass(), UPellShopHaveNum::StaticClass(),
                  UPellShopKeySignal::StaticClass(), UPellSubMenuMask::StaticClass()})
                Count += Window && Window->IsA(C);
        return Count;
    }

    // The level's shop action (null unless there is exactly one).
    static UPellSeqAct_Shop* ShopAction() { return ShopWalk::OnlyObject<UPellSeqAct_Shop>(); }
    UPellShopMenu* Shop() const { return PellShop_GetMenu(); }
    UPellShopListWindow* List() const { return Shop() ? Shop()->GetListWindow() : nullptr; }
    // The row of "msg_shop_talk_help" the keeper says now.
    int32 LineSaid() const
    {
        const UPellShopTalkWindow* Talk = Shop() ? Shop()->GetTalkWindow() : nullptr;
        return Talk ? Talk->MessageRow : -1;
    }
    // The row the shop's line table holds at Byte.
    int32 Line(int32 Byte) const { return PellShop_GetLine(TEXT("SHOP_TST_01"), Byte); }

    // The level joins the world; its action opens the shop, whose top
    // window comes up with the buy list behind it. The player's keys are
    // those of the content's key setting.
    void EnterShop()
    {
        RunFrame(); // the controller's input is made in its first tick
        ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
        // The field's heads-up panels are up from that frame on, with their
        // texts and effects: what the shop leaves is counted from here.
        TextsBefore = CountTexts();
        EffectsBefore = CountEffects();
        Decide = KeyOf("Enter", PELLKEY_DECIDE);
        Cancel = KeyOf("BackSpace", PELLKEY_CANCEL);
        Up = KeyOf("Up", PELLKEY_UP);
        Down = KeyOf("Down", PELLKEY_DOWN);
        Right = KeyOf("Right", 31);
        Mark = KeyOf("X", 39);
        ASSERT_FALSE(Decide.empty() || Cancel.empty() || Up.empty() || Down.empty() || Right.empty() ||
                     Mark.empty());
        EnterLevel("TST_0030_MP0");
        if (HasFatalFailure())
            return;
        RunFrame();
        ASSERT_NE(Shop(), nullptr) << "the level's shop action opened the shop";
        ASSERT_NE(ShopAction(), nullptr);
        EXPECT_EQ(ShopAction()->ShopName.ToUtf8(), "SHOP_TST_01");
        EXPECT_TRUE(ShopAction()->bActive) << "the action waits for the player";
        EXPECT_EQ(Shop()->m_ShopName.ToUtf8(), "SHOP_TST_01");
        ASSERT_TRUE(RunUntil(
            [&] { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; },
            60));
        ASSERT_NE(List(), nullptr) << "the preview";
        EXPECT_TRUE(List()->HasListFlag(PELLSHOPLIST_PREVIEW));
        for (int32 I = 0; I < 20; ++I)
            RunFrame();
    }
    // Decide on the top window's row (0 buy, 1 sell): the list takes the keys.
    void EnterMode(int32 Row)
    {
        UPellShopTopWindow* Top = Shop()->GetTopWindow();
        ASSERT_NE(Top, nullptr);
        while (Top->Cursor != Row)
        {
            const int32 Before = Top->Cursor;
            Step(Row > Top->Cursor ? Down : Up, 8);
            ASSERT_NE(Top->Cursor, Before) << "the top window's cursor moves";
        }
        Step(Decide, 8);
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return List() && !List()->HasListFlag(PELLSHOPLIST_PREVIEW) &&
                       List()->GetState() == PELLWINDOW_OPEN && List()->IsInputEnabled();
            },
            90));
        EXPECT_EQ(Shop()->m_Mode, Row == 0 ? PELLSHOP_MODE_BUY : PELLSHOP_MODE_SELL);
        for (int32 I = 0; I < 10; ++I)
            RunFrame();
    }
    // The list's cursor moved onto the first entry of ItemKey.
    void PointAt(int32 ItemKey)
    {
        UPellShopListWindow* L = List();
        ASSERT_NE(L, nullptr);
        int32 Index = -1;
        for (int32 I = 0; I < int32(L->m_ShownEntries.size()); ++I)
            if (Index < 0 && L->m_ShownEntries[size_t(I)].ItemKey == ItemKey)
                Index = I;
        ASSERT_GE(Index, 0) << "the list shows " << std::hex << ItemKey;
        for (int32 I = 0; I < 20 && L->Cursor != Index; ++I)
            Step(L->Cursor < Index ? Down : Up, 5);
        ASSERT_EQ(L->Cursor, Index);
        ASSERT_EQ(L->GetCursorEntry()->ItemKey, ItemKey);
    }
    // The category tab stepped right to Category (sell mode lists one kind
    // of goods a tab).
    void ShowCategory(uint8 Category)
    {
        for (int32 I = 0; I < 8 && List()->m_Category != Category; ++I)
            Step(Right, 5);
        ASSERT_EQ(List()->m_Category, Category);
    }
    UPellShopNumInputWindow* OpenNumberInput()
    {
        Step(Decide, 4);
        UPellShopNumInputWindow* Input = Shop()->GetNumInputWindow();
        EXPECT_NE(Input, nullptr) << "the number input";
        if (!Input || !RunUntil([&] { return Input->GetState() == PELLWINDOW_OPEN; }, 60))
            return nullptr;
        return Input;
    }
    UPellShopTalkSelectWindow* OpenedQuestion()
    {
        UPellShopTalkSelectWindow* Question = Shop()->GetTalkSelectWindow();
        EXPECT_NE(Question, nullptr) << "the question";
        if (!Question || !RunUntil([&] { return Question->GetState() == PELLWINDOW_OPEN; }, 60))
            return nullptr;
        for (int32 I = 0; I < 10; ++I)
            RunFrame();
        return Question;
    }
    // Cancel back to the top window, cancel again; the action closes the shop.
    void Leave()
    {
        if (List() && !List()->HasListFlag(PELLSHOPLIST_PREVIEW))
        {
            Step(Cancel, 4);
            ASSERT_TRUE(RunUntil(
                [&]
                { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; },
                90));
        }
        Step(Cancel, 4);
        ASSERT_TRUE(RunUntil([&] { return Menus->GetShopMenu() == nullptr; }, 120)) << "the shop closed";
        for (int32 I = 0; I < 30; ++I)
            RunFrame();
    }

    FBuiltinServices SavedServices;
    std::string Decide, Cancel, Up, Down, Right, Mark;
    int32 TextsBefore = 0, EffectsBefore = 0;
};
} // namespace ShopWalkKit
