// The party's goods screen as a player walks it on the field test map,
// headless: the party-menu key and the top's inventory, replayed through the
// pad replay, lead through the categories, a sort, a mark, an equip through
// the slot screen and the discards. The key frames are compared with their
// fixtures and written for a person; what the walk changed is read in the
// party's records afterwards.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSortBg.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelEquipSelected.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelMainMenu.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuEquip.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
// Equipment rows of the content and their keys.
constexpr int32 Equipment(int32 Row)
{
    return (QuorPlanSheet::equipment_data << 16) | Row;
}
constexpr int32 Sword = Equipment(0);  // one-handed, the hero's alone
constexpr int32 Katana = Equipment(1); // two-handed
constexpr int32 Buckler = Equipment(2);
constexpr int32 Ring = Equipment(3);
constexpr int32 Axe = Equipment(4);
constexpr int32 Lance = Equipment(5); // never sold: it may not be discarded
// Stack items of the content: a key item, tools, a material, a monster item.
constexpr int32 KeyItem = (QuorPlanSheet::item_daiji << 16) | 0;
constexpr int32 Tool = (QuorPlanSheet::item_dougu << 16) | 0;
constexpr int32 OtherTool = (QuorPlanSheet::item_dougu << 16) | 2;
constexpr int32 Material = (QuorPlanSheet::item_material << 16) | 0;
constexpr int32 MonsterItem = (QuorPlanSheet::item_mons << 16) | 0;

// The sort submenu's label index of "isort_level".
constexpr int32 SortByLevel = 14;
constexpr uint8 MarkVKey = 39, SortVKey = 41;

using FWeaponStoreRow = FQuorPlanDatat_party_equipment_weaponSt;
using FAccessoryStoreRow = FQuorPlanDatat_party_equipment_accessorySt;
using FItemStoreRow = FQuorPlanDatat_party_itemSt;
using FWornRow = FQuorPlanDatat_unit_equipment_weaponSt;

class FGoodsWalk : public FPartyWalkTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UDaxMenuPartyGoodsCtrl::StaticClass(),
                          UDaxMenuPartyGoodsPanelEquipSelected::StaticClass(),
                          UDaxMenuPartyGoodsPanelItemList::StaticClass(),
                          UDaxMenuPartyGoodsPanelItemTab::StaticClass(),
                          UDaxMenuPartyGoodsPanelKeySignal::StaticClass(),
                          UDaxMenuPartyGoodsPanelMainMenu::StaticClass(),
                          UDaxMenuPartyGoodsPanelNum::StaticClass(),
                          UDaxMenuPartyGoodsPanelSubMenuEquip::StaticClass(),
                          UDaxMenuPartyGoodsPanelSubMenuMask::StaticClass(),
                          UDaxMenuPartyGoodsPanelTitle::StaticClass(),
                          UDaxMenuPartyEquipSlotCtrl::StaticClass(),
                          UDaxMenuPartyEquipSlotPanelMain::StaticClass(),
                          UDaxMenuPartyEtcPanelSubMenuSort::StaticClass(),
                          UDaxMenuPartyEtcPanelSubMenuSortBg::StaticClass(),
                          UPellConfirmDialogWindow::StaticClass()})
            (void)C;
        ASSERT_NO_FATAL_FAILURE(FPartyWalkTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(GiveTheGoods());
    }

    // The party's belongings as the story has them: the hero wears the
    // sword, the buckler in his other hand and a ring; the party carries a
    // katana, an axe and the lance at different levels, two rings, tools,
    // a material, a monster item and a key item.
    void GiveTheGoods()
    {
        ASSERT_TRUE(ShopWalk::Wear(0, 0, 0, Sword, 2));
        ASSERT_TRUE(ShopWalk::Wear(0, 1, 1, Buckler, 0));
        PartyData_Character(0)->km_eq_accessory1 = Ring;
        PlayerUnit_UpdateWeaponParam(0);
        for (const auto& [Key, Count, Level] : std::vector<std::tuple<int32, int32, int32>>{
                 {Katana, 1, 3}, {Axe, 1, 5}, {Lance, 1, 1}, {Ring, 1, 0}, {Ring, 1, 0}, {Tool, 3, 0}, {OtherTool, 5, 0},
                 {Material, 2, 0}, {MonsterItem, 1, 0}, {KeyItem, 1, 0}})
            ASSERT_GE(ShopScript_AddItem(Key, Count, Level), 0) << Key;
        ASSERT_EQ(Stored(Katana), 1);
        ASSERT_EQ(StoredAccessories(Ring), 2);
    }

    // Rows of the weapon store holding Key.
    static int32 Stored(int32 Key)
    {
        int32 Count = 0;
        for (int32 Row = 0; Row < PellSheet_RowCount(QuorPlanSheet::t_party_equipment_weapon); ++Row)
            Count += WeaponRow(Row).km_globalkey == Key;
        return Count;
    }
    static int32 StoredAccessories(int32 Key)
    {
        int32 Count = 0;
        for (int32 Row = 0; Row < PellSheet_RowCount(QuorPlanSheet::t_party_equipment_accessory); ++Row)
            Count += static_cast<const FAccessoryStoreRow*>(
                         PlanSheet_GetRow(QuorPlanSheet::t_party_equipment_accessory, Row))
                         ->km_globalkey == Key;
        return Count;
    }
    static FWeaponStoreRow& WeaponRow(int32 Row) { return ShopWalk::WeaponRow(Row); }
    // The menu sort id of the store row holding Key; -1 none.
    static int32 SortId(int32 Key)
    {
        for (int32 Row = 0; Row < PellSheet_RowCount(QuorPlanSheet::t_party_equipment_weapon); ++Row)
            if (WeaponRow(Row).km_globalkey == Key)
                return WeaponRow(Row).km_menu_sort_id;
        return -1;
    }
    static const FItemStoreRow* ItemRow(int32 Key)
    {
        for (int32 Row = 0; Row < PellSheet_RowCount(QuorPlanSheet::t_party_item); ++Row)
        {
            const auto* R = static_cast<const FItemStoreRow*>(PlanSheet_GetRow(QuorPlanSheet::t_party_item, Row));
            if (R->km_globalkey == Key)
                return R;
        }
        return nullptr;
    }
    // The item key a worn-weapon record holds.
    static int32 Worn(int32 Record)
    {
        return Record < 0 ? -1
                          : static_cast<const FWornRow*>(PlanSheet_GetRow(QuorPlanSheet::t_unit_equipment_weapon,
                                                                          Record))
                                ->km_eq_globalkey;
    }

    void TakeGoodsKeys()
    {
        Mark = KeyOf("X", MarkVKey);
        Sort = KeyOf("Tab", SortVKey);
        ASSERT_FALSE(Mark.empty() || Sort.empty());
    }

    UDaxMenuPartyGoodsCtrl* Goods() const { return Party->GetGoodsCtrl(); }

    // Frames until the panel of the goods screen is open, then its
    // animation's end.
    void WaitForPanel(int32 Slot, const char* What)
    {
        const bool bOpen = RunUntil(
            [&]
            {
                const UPellWindow* Panel = Goods() ? Goods()->FindPanelWindow(Slot) : nullptr;
                return Panel && Panel->GetState() == PELLWINDOW_OPEN;
            },
            120);
        ASSERT_TRUE(bOpen) << What;
        Frames(15);
    }
    // Frames until the goods screen is in State.
    void WaitForState(uint8 State, const char* What)
    {
        ASSERT_TRUE(RunUntil([&] { return Goods() && Goods()->CurrentState == State; }, 120))
            << What << " (state " << (Goods() ? int32(Goods()->CurrentState) : -1) << ")";
        Frames(10);
    }

    // From the field: the top, then the inventory on its category choice.
    void OpenTheGoods()
    {
        UDaxMenuPartyTopCtrl* Ctrl = OpenTheTop();
        ASSERT_NE(Ctrl, nullptr);
        ASSERT_NO_FATAL_FAILURE(TakeGoodsKeys());
        ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Ctrl, DAXPARTYTOP_INVENTORY));
        Step(Decide, 4);
        ASSERT_TRUE(RunUntil([&] { return Goods() != nullptr; }, 30)) << "the inventory opened";
        ASSERT_NO_FATAL_FAILURE(WaitForPanel(DAXPARTYGOODS_PANEL_MAIN_MENU, "the category menu"));
        EXPECT_EQ(Goods()->CurrentState, DAXPARTYGOODS_STATE_CATEGORY);
    }
    // On the category choice: the category moved to with the up and down keys.
    void ChooseCategory(int32 Category)
    {
        for (int32 I = 0; I < DAXPARTYGOODS_CATEGORIES && Goods()->m_Category != Category; ++I)
            Step(Goods()->m_Category < Category ? Down : Up, 4);
        ASSERT_EQ(Goods()->m_Category, Category);
    }
    // A category entered: its item list with the key signal up.
    void EnterCategory(int32 Category)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseCategory(Category));
        Step(Decide, 4);
        ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_LIST, "the item list"));
        ASSERT_NO_FATAL_FAILURE(WaitForPanel(DAXPARTYGOODS_PANEL_KEY_SIGNAL, "the list's key signal"));
    }
    // In the item list: the sub-list holding Key shown with the next-tab
    // key, then the cursor moved down onto its first entry of Key.
    void PointAt(int32 Key)
    {
        const FDaxPartyItemGroup* Lists = Goods()->GetCategoryLists();
        ASSERT_NE(Lists, nullptr);
        int32 Holding = -1;
        for (size_t L = 0; L < Lists->size() && Holding < 0; ++L)
            for (const FDaxPartyItemEntry& E : (*Lists)[L])
                if (E.ItemId == Key)
                    Holding = int32(L);
        ASSERT_GE(Holding, 0) << "no list holds " << Key;
        for (size_t I = 0; I < Lists->size() && Goods()->m_SubList != Holding; ++I)
            Step(NextTab, 4);
        ASSERT_EQ(Goods()->m_SubList, Holding);
        const FDaxPartyItemList* List = Goods()->GetSubList();
        ASSERT_NE(List, nullptr);
        for (size_t I = 0; I <= List->size() && (!Goods()->GetCursorEntry() || Goods()->GetCursorEntry()->ItemId != Key);
             ++I)
            Step(Down, 4);
        ASSERT_NE(Goods()->GetCursorEntry(), nullptr);
        ASSERT_EQ(Goods()->GetCursorEntry()->ItemId, Key) << "cursor " << Goods()->m_Cursor;
    }
    // From the item list: the command menu on Equip (0) or Discard (1).
    void OpenCommand(int32 Command)
    {
        Step(Decide, 4);
        ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_COMMAND, "the command menu"));
        ASSERT_NO_FATAL_FAILURE(WaitForPanel(DAXPARTYGOODS_PANEL_SUBMENU_EQUIP, "the equip sub-menu"));
        if (Command != Goods()->m_CommandCursor)
            Step(Down, 4);
        ASSERT_EQ(Goods()->m_CommandCursor, Command);
    }
    // The discard question of the command menu; null with a failure when
    // it did not open.
    UPellConfirmDialogWindow* AskDiscard()
    {
        Step(Decide, 4);
        UPellConfirmDialogWindow* Dialog = nullptr;
        const bool bOpen = RunUntil(
            [&]
            {
                Dialog = Goods() ? Windows->FindWindow<UPellConfirmDialogWindow>(Goods()->m_DiscardDialogId)
                                 : nullptr;
                return Dialog && Dialog->GetState() == PELLWINDOW_OPEN;
            },
            90);
        if (!bOpen)
        {
            ADD_FAILURE() << "the discard question did not open";
            return nullptr;
        }
        Frames(15);
        return Dialog;
    }
    // The open question answered: yes moves up from no first.
    void Answer(UPellConfirmDialogWindow* Dialog, bool bYes)
    {
        EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_NO) << "the question starts on no";
        if (bYes)
            Step(Up, 4);
        EXPECT_EQ(Dialog->Cursor, bYes ? PELLCONFIRM_YES : PELLCONFIRM_NO);
        Step(Decide, 4);
    }
    // Back from the goods screen to the top and out to the field.
    void BackToTheField()
    {
        for (int32 I = 0; I < 4 && Goods() && Goods()->CurrentState != DAXPARTYGOODS_STATE_CATEGORY; ++I)
            Step(Cancel, 8);
        ASSERT_NE(Goods(), nullptr);
        ASSERT_EQ(Goods()->CurrentState, DAXPARTYGOODS_STATE_CATEGORY);
        ASSERT_NO_FATAL_FAILURE(WaitForPanel(DAXPARTYGOODS_PANEL_MAIN_MENU, "the category menu again"));
        Step(Cancel, 4);
        ASSERT_NE(WaitForTheTopMenu(), nullptr) << "cancel on the categories goes back to the top";
        EXPECT_EQ(Goods(), nullptr);
        CloseFromTheTop();
    }

    std::string Mark, Sort;
};

// The inventory from the field: every category walked, the weapons sorted
// by level, a tool marked, the katana put in the hero's main hand through
// the slot screen (the two-handed question answered yes, which takes off the
// buckler), the lance refused, a ring discarded; then back to the field.
TEST_F(FGoodsWalk, TheInventorySortsMarksEquipsAndDiscardsThroughThePartyLogic)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ASSERT_NO_FATAL_FAILURE(OpenTheGoods());

    // The categories, all the way round.
    for (int32 Category = 1; Category < DAXPARTYGOODS_CATEGORIES; ++Category)
    {
        Step(Down, 6);
        EXPECT_EQ(Goods()->m_Category, Category);
    }
    Step(Down, 6);
    EXPECT_EQ(Goods()->m_Category, 0) << "a press wraps to the weapons";

    // The weapons, sorted by level: the submenu offers the category's keys.
    ASSERT_NO_FATAL_FAILURE(EnterCategory(0));
    ASSERT_NE(Goods()->GetCursorEntry(), nullptr);
    CheckPicture(Context, "GoodsWalkList.png");
    Step(Sort, 4);
    EXPECT_TRUE(Goods()->m_Flags & DAXPARTYGOODS_SORT_OPEN);
    ASSERT_TRUE(RunUntil([&] { return Party->GetSortMenu() && Party->GetSortMenu()->GetState() == PELLWINDOW_OPEN; },
                         60))
        << "the sort submenu opened";
    Frames(15);
    UDaxMenuPartyEtcPanelSubMenuSort* SortMenu = Party->GetSortMenu();
    ASSERT_EQ(SortMenu->GetOfferedCount(), 9) << "the weapons' nine keys";
    EXPECT_EQ(SortMenu->GetOfferedKeys()[1], SortByLevel);
    CheckPicture(Context, "GoodsWalkSort.png");
    Step(Down, 4);
    Step(Decide, 4);
    ASSERT_TRUE(RunUntil([&] { return !(Goods()->m_Flags & DAXPARTYGOODS_SORT_OPEN); }, 60)) << "the sort ended";
    Frames(5);
    EXPECT_EQ(Goods()->m_Cursor, 0);
    // Higher levels first over the whole store: the axe (5), the katana
    // (3), the lance (1).
    EXPECT_LT(SortId(Axe), SortId(Katana));
    EXPECT_LT(SortId(Katana), SortId(Lance));

    // A tool marked: it leads its list.
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_CATEGORY, "back on the categories"));
    ASSERT_NO_FATAL_FAILURE(EnterCategory(2));
    ASSERT_NO_FATAL_FAILURE(PointAt(OtherTool));
    Step(Mark, 4);
    EXPECT_TRUE(Goods()->m_Flags & DAXPARTYGOODS_MARKED);
    ASSERT_NE(Goods()->GetCursorEntry(), nullptr);
    EXPECT_EQ(Goods()->GetCursorEntry()->ItemId, OtherTool) << "the cursor follows the marked tool";

    // The katana into the hero's main hand: the slot screen, the question.
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_CATEGORY, "back on the categories"));
    ASSERT_NO_FATAL_FAILURE(EnterCategory(0));
    ASSERT_NO_FATAL_FAILURE(PointAt(Katana));
    EXPECT_TRUE(Goods()->GetCursorEntry()->Flags & DAXPARTYITEM_TWO_HANDED);
    ASSERT_NO_FATAL_FAILURE(OpenCommand(0));
    Step(Decide, 4);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_SLOT, "the slot choice"));
    EXPECT_TRUE(Party->IsEquipSlotOpen());
    EXPECT_EQ(Goods()->m_SlotKind, 0) << "the main hand first";
    Frames(10);
    CheckPicture(Context, "GoodsWalkSlot.png");
    Step(Decide, 4);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_TWO_HANDED, "the two-handed question"));
    UPellConfirmDialogWindow* TwoHanded = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            TwoHanded = Windows->FindWindow<UPellConfirmDialogWindow>(Goods()->m_TwoHandedDialogId);
            return TwoHanded && TwoHanded->GetState() == PELLWINDOW_OPEN;
        },
        90));
    Frames(10);
    Answer(TwoHanded, true);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_LIST, "back on the list after the equip"));
    EXPECT_EQ(Worn(PartyData_Character(0)->km_eq_id_main), Katana) << "the katana in the main hand";

    // The lance may not be discarded: no question.
    ASSERT_NO_FATAL_FAILURE(PointAt(Lance));
    EXPECT_TRUE(Goods()->GetCursorEntry()->Flags & DAXPARTYITEM_NO_DISCARD);
    ASSERT_NO_FATAL_FAILURE(OpenCommand(1));
    Step(Decide, 6);
    EXPECT_EQ(Goods()->m_DiscardDialogId, -1) << "the lance is refused";
    EXPECT_EQ(Goods()->CurrentState, DAXPARTYGOODS_STATE_COMMAND);
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_LIST, "back on the list"));

    // A ring discarded: yes.
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_CATEGORY, "back on the categories"));
    ASSERT_NO_FATAL_FAILURE(EnterCategory(1));
    ASSERT_NO_FATAL_FAILURE(OpenCommand(1));
    UPellConfirmDialogWindow* Discard = AskDiscard();
    ASSERT_NE(Discard, nullptr);
    CheckPicture(Context, "GoodsWalkDiscard.png");
    Answer(Discard, true);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_LIST, "back on the list after the discard"));

    ASSERT_NO_FATAL_FAILURE(BackToTheField());
    EXPECT_EQ(Field->MenuModeOn, 0) << "back on the field";

    // The records: the hero's slots, the stores, the sort and the mark.
    const FUnitParamRow* Hero = PartyData_Character(0);
    EXPECT_EQ(Worn(Hero->km_eq_id_main), Katana);
    EXPECT_EQ(Worn(Hero->km_eq_id_sub), -1) << "the buckler taken off";
    EXPECT_EQ(Hero->km_eq_accessory1, Ring) << "the worn ring stays";
    EXPECT_EQ(Stored(Katana), 0);
    EXPECT_EQ(Stored(Sword), 1) << "the old weapon in the party's list";
    EXPECT_EQ(Stored(Buckler), 1) << "the buckler in the party's list";
    EXPECT_EQ(Stored(Lance), 1) << "the lance kept";
    EXPECT_EQ(StoredAccessories(Ring), 1) << "one ring discarded";
    EXPECT_LT(SortId(Axe), SortId(Lance)) << "the level sort kept";
    ASSERT_NE(ItemRow(OtherTool), nullptr);
    EXPECT_EQ(ItemRow(OtherTool)->km_list_top_mark, 1) << "the tool marked";
    ASSERT_NE(ItemRow(Tool), nullptr);
    EXPECT_EQ(ItemRow(Tool)->km_list_top_mark, 0);
}

// Cancelled at the slot choice and the discard declined: the records are
// as they were, byte for byte.
TEST_F(FGoodsWalk, ACancelledSlotChoiceAndADeclinedDiscardChangeNothing)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FieldFrame();
    Frames(5);
    const FPartyWalkRecords Before = FPartyWalkRecords::Read(*Field);
    ASSERT_NO_FATAL_FAILURE(OpenTheGoods());

    ASSERT_NO_FATAL_FAILURE(EnterCategory(0));
    ASSERT_NO_FATAL_FAILURE(PointAt(Katana));
    ASSERT_NO_FATAL_FAILURE(OpenCommand(0));
    Step(Decide, 4);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_SLOT, "the slot choice"));
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_COMMAND, "back on the command menu"));
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_LIST, "back on the list"));
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_CATEGORY, "back on the categories"));

    ASSERT_NO_FATAL_FAILURE(EnterCategory(1));
    ASSERT_NO_FATAL_FAILURE(OpenCommand(1));
    UPellConfirmDialogWindow* Discard = AskDiscard();
    ASSERT_NE(Discard, nullptr);
    Answer(Discard, false);
    ASSERT_NO_FATAL_FAILURE(WaitForState(DAXPARTYGOODS_STATE_COMMAND, "declined, the command menu stays"));
    EXPECT_EQ(Goods()->m_DiscardDialogId, -1);

    ASSERT_NO_FATAL_FAILURE(BackToTheField());
    Frames(10);
    const FPartyWalkRecords After = FPartyWalkRecords::Read(*Field);
    const int32 Differs = After.FirstSheetDifferingFrom(Before);
    EXPECT_EQ(Differs, -1) << "the sheets are byte-equal (sheet "
                           << (Differs >= 0 ? FString(GQuorPlanSheetNames[Differs]).ToUtf8() : std::string("none")) << " differs)";
    EXPECT_TRUE(After.FieldWork == Before.FieldWork) << "the field's works";
}
} // namespace
