// The field reward window as the game runs it, headless: a world with the
// local player of the content's game ini and key setting, the game's
// managers started by the game info on the main map (Japanese), the game
// tree's packages, UI scenes, fonts, plan data and party stores, and the
// field's links as the game installs them. The field actor's reward native
// opens the window on the content's reward work row; takes of key input
// replayed through the pad replay move the cursor to the OK button, hand the
// reward over and close the key item's message. The frames of the open
// window, the key item's message and the field after the hand-over are
// compared with fixtures and written for a person to look at.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerNatives.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class FieldRewardEndToEnd : public FMenuWalkTest
{
protected:
    FieldRewardEndToEnd() : FMenuWalkTest(65) {}

    void SetUp() override
    {
        UPellRewardWindow::StaticClass();
        UPellRewardHaveNum::StaticClass();
        UPellSystemMessageWindow::StaticClass();
        UPellCursor2D::StaticClass();
        EnterWalkTree();
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
    }
    void TearDown() override { EndWalk(); }

    static int32 Key(int32 Sheet, int32 Row) { return (Sheet << 16) | Row; }

    static std::string TextOf(int32 Handle)
    {
        const FPellTextEntry* Entry = PellMessageManager::Get().FindText(Handle);
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes).ToUtf8() : std::string();
    }
    template <class T> int32 CountWindows() const
    {
        int32 Count = 0;
        for (UPellWindow* Window : Windows->Windows)
            Count += Cast<T>(Window) != nullptr;
        return Count;
    }
};

// Money, potions, beast fangs and the old key: the window lists the two
// items and the money; decide moves to the OK button, decide again hides
// the list and announces the key; closing that message gives the key, then
// the items and the money at once, and the window goes.
TEST_F(FieldRewardEndToEnd, TheFieldActorsRewardIsHandedOverByThePlayersKeysAndTheWindowGoes)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
    const std::string Decide = KeyOf("Enter", PELLKEY_DECIDE);
    ASSERT_FALSE(Decide.empty());

    // The content's reward work row: 500 money, a long sword +3, two
    // potions, three beast fangs and the old key (its message row is
    // "keyitem_get"). The sword is taken out: the content's weapon store has
    // no free row, and a full store is the window's own tests' part.
    const int32 Sword = Key(QuorPlanSheet::equipment_data, 0), Potion = Key(QuorPlanSheet::item_dougu, 0);
    const int32 Fang = Key(QuorPlanSheet::item_material, 0), OldKey = Key(QuorPlanSheet::item_daiji, 1);
    constexpr int32 Money = 500;
    using FWorkRow = FQuorPlanDatat_field_reward_list_workSt;
    ASSERT_GE(GQuorPlanData->Sheets[size_t(QuorPlanSheet::t_field_reward_list_work)].RowCount, 1u);
    auto& Work = *static_cast<FWorkRow*>(PlanSheet_GetRow(QuorPlanSheet::t_field_reward_list_work, 0));
    ASSERT_EQ(Work.km_frw_money, Money);
    ASSERT_EQ(
        std::vector<int32>({Work.km_frw_item_0, Work.km_frw_level_0, Work.km_frw_num_0, Work.km_frw_item_1,
                            Work.km_frw_num_1, Work.km_frw_item_2, Work.km_frw_num_2, Work.km_frw_item_3,
                            Work.km_frw_num_3, Work.km_frw_item_4}),
        std::vector<int32>({Sword, 3, 1, Potion, 2, Fang, 3, OldKey, 1, -1}));
    Work.km_frw_item_0 = -1;
    const int32 MoneyBefore = Script_CheckMoney();
    const int32 PotionsBefore = ShopScript_CountItemNum(Potion), FangsBefore = ShopScript_CountItemNum(Fang);
    ASSERT_EQ(ShopScript_CountItemNum(OldKey), 0) << "the key is not held yet";
    ASSERT_LE(PotionsBefore + 2, 100) << "the store has room";
    ASSERT_LE(FangsBefore + 3, 100) << "the store has room";
    const int32 MenuEnableBefore = Menus->GetMenuEnable(1);

    // The field actor's native: reward menu 0 opens mode 1.
    auto* FieldActor = World->SpawnActor<AQuorField>();
    ASSERT_NE(FieldActor, nullptr);
    FQuorNativeIntParams Index{0};
    AQuorField_execOpenRewardMenu(FieldActor, &Index);
    const int32 Id = FieldActor->MenuWindowId;
    auto* Window = Windows->FindWindow<UPellRewardWindow>(Id);
    ASSERT_NE(Window, nullptr) << "the game's link opened the reward window";
    FQuorNativeBoolResultParams Open{0};
    AQuorField_execIsOpenMenu(FieldActor, &Open);
    EXPECT_EQ(Open.ReturnValue, 1u);
    EXPECT_EQ(Window->m_Mode, 1);
    ASSERT_EQ(Window->m_Rewards.size(), 3u) << "two items and the money row";
    ASSERT_EQ(Window->m_KeyItems.size(), 1u);
    std::vector<int32> Kinds;
    for (const FPellRewardEntry& Row : Window->m_Rewards)
        Kinds.push_back(Row.m_Kind);
    EXPECT_EQ(Kinds, std::vector<int32>({PELLREWARDWINDOW_KIND_TOOL, PELLREWARDWINDOW_KIND_MATERIAL,
                                         PELLREWARDWINDOW_KIND_MONEY}));
    const int32 HaveNumId = Window->m_HaveNumId;
    ASSERT_NE(Windows->FindWindow<UPellRewardHaveNum>(HaveNumId), nullptr)
        << "the held-count panel beside it";

    ASSERT_TRUE(RunUntil([&] { return Window->GetState() == PELLWINDOW_OPEN; }, 60));
    for (int32 I = 0; I < 30; ++I)
        RunFrame(); // the names type out
    EXPECT_EQ(TextOf(Window->m_Rewards[0].m_TextHandle), "ポーション");
    EXPECT_EQ(TextOf(Window->m_Rewards[1].m_TextHandle), "獣の牙");
    // "{=reward_kingaku} G": the tag prints the menu manager's reward money.
    EXPECT_EQ(TextOf(Window->m_Rewards[2].m_TextHandle), " G");
    EXPECT_EQ(Menus->RewardKingaku, Money);
    EXPECT_EQ(Menus->GetMenuEnable(1), 1) << "the menu entry is on while the window is up";
    CheckPicture(Context, "FieldRewardOpened.png");

    // Decide on a row: the cursor goes to the button; nothing is given.
    Step(Decide, 6);
    EXPECT_NE(Window->m_RewardFlags & PELLREWARDWINDOW_ON_BUTTON, 0u);
    EXPECT_EQ(Script_CheckMoney(), MoneyBefore);
    EXPECT_EQ(ShopScript_CountItemNum(Potion), PotionsBefore);

    // Decide on the button: the list hides and the key is announced.
    Step(Decide, 3);
    EXPECT_NE(Window->m_RewardFlags & PELLREWARDWINDOW_KEY_STAGE, 0u);
    auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Window->m_SystemMessageId);
    ASSERT_NE(Message, nullptr) << "the key item's message";
    // "{item_name}を手に入れた！": the tag prints the key's name, set in the
    // menu manager's item-name slot.
    EXPECT_EQ(TextOf(Message->TextHandle), "を手に入れた！");
    const int32 NameSlot = UPellMenuManager::FindNameSlot(TEXT("item_name"));
    ASSERT_GE(NameSlot, 0);
    EXPECT_EQ(PellMessageManager::ToPlainText(Menus->NameSlots[size_t(NameSlot)]).ToUtf8(), "古びた鍵");
    ASSERT_TRUE(RunUntil([&] { return Message->GetState() == PELLWINDOW_OPEN; }, 60));
    for (int32 I = 0; I < 40; ++I)
        RunFrame(); // the message types out
    EXPECT_TRUE(Window->GetState() == PELLWINDOW_HIDING || Window->GetState() == PELLWINDOW_HIDDEN);
    EXPECT_EQ(ShopScript_CountItemNum(OldKey), 0) << "given when its message closes";
    EXPECT_EQ(Script_CheckMoney(), MoneyBefore);
    CheckPicture(Context, "FieldRewardKeyItemMessage.png");

    // Decide closes the message: the key, the items and the money go to the
    // party and the window closes; the manager removes it and its panel.
    const int32 MessageId = Window->m_SystemMessageId;
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return Windows->FindWindow(Id) == nullptr; }, 60)) << "the window went";
    EXPECT_EQ(Windows->FindWindow(MessageId), nullptr);
    EXPECT_EQ(Windows->FindWindow(HaveNumId), nullptr);
    EXPECT_EQ(CountWindows<UPellRewardWindow>() + CountWindows<UPellRewardHaveNum>() +
                  CountWindows<UPellSystemMessageWindow>(),
              0);
    AQuorField_execIsOpenMenu(FieldActor, &Open);
    EXPECT_EQ(Open.ReturnValue, 0u) << "the field sees the reward finished";
    EXPECT_EQ(Script_CheckMoney(), MoneyBefore + Money);
    EXPECT_EQ(ShopScript_CountItemNum(Potion), PotionsBefore + 2);
    EXPECT_EQ(ShopScript_CountItemNum(Fang), FangsBefore + 3);
    EXPECT_EQ(ShopScript_CountItemNum(OldKey), 1) << "the key is held";
    EXPECT_EQ(Menus->GetMenuEnable(1), MenuEnableBefore);
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    CheckPicture(Context, "FieldRewardHandedOver.png");

    // A late decide finds no window: nothing more is given.
    Step(Decide, 6);
    EXPECT_EQ(Script_CheckMoney(), MoneyBefore + Money) << "the money is given once";
    EXPECT_EQ(ShopScript_CountItemNum(Potion), PotionsBefore + 2);
}
} // namespace
