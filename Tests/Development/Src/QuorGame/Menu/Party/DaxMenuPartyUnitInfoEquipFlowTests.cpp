// The equipment states through the screen's own frames: opened as the top
// menu's equipment command opens it, keys pressed frame by frame.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoEquipTestKit.h"

using namespace GoodsKit;
using namespace EquipKit;

namespace
{
// Input goes in through Press and time passes through Frame, so a state change may take several
// frames. Push joins a key with the wait for its outcome; a bare Press is used where the keys are
// expected to be held back.
class FEquipFlow : public FDaxPartyEquipTest
{
protected:
    // The screen opened for unit 0 in the equipment mode, taking keys.
    void OpenForEquipment()
    {
        Party->SetUnitInfoBigShown(1);
        Party->SetUnitInfoBigUnits({0}, 0);
        Party->SetUnitInfoBigMode(DAXPARTYBIG_MODE_EQUIP);
        Settle();
    }
    // Frames until the state asked for is reached and its panel (or the
    // equipment-slot screen's) is open.
    void Settle()
    {
        // After 200 frames this gives up without failing, so callers assert the state they wanted.
        for (int32 I = 0; I < 200; ++I)
        {
            // Just the item choice waits for a panel. In other states the pointer is null and
            // equal current and requested states are enough.
            const UPellWindow* Panel = Big->CurrentState == DAXPARTYBIG_STATE_ITEM_CHOICE
                                           ? Big->FindPanelWindow(DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST)
                                           : nullptr;
            if (Big->CurrentState == Big->RequestedState && (!Panel || Panel->GetState() == PELLWINDOW_OPEN))
                return;
            Frame();
        }
    }
    void Push(uint8 K)
    {
        Press(K);
        Settle();
    }
};

TEST_F(FEquipFlow, APieceIsChosenAndPutOnAndCancelHidesTheScreen)
{
    OpenForEquipment();
    ASSERT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    EXPECT_EQ(GuidanceLine(), "equip_select_slot");
    Push(PartyKit::DECIDE);
    ASSERT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);

    // To the axe: its list, then its entry.
    int32 Row = -1, Column = -1;
    // The assignment inside the condition keeps the found column, which also ends the loop; Row is
    // the list it was found in, and both stay -1 when the axe is in none.
    for (int32 R = 0; R < 4 && Column < 0; ++R)
        if ((Column = ColumnOf(0, R, AXE)) >= 0)
            Row = R;
    ASSERT_GE(Column, 0);
    // The key presses are bounded by the four lists and by ten entries, so a cursor that does not
    // move fails the assertions below instead of looping.
    for (int32 I = 0; I < 4 && Big->m_ItemCategory != Row; ++I)
        Push(NEXT);
    for (int32 I = 0; I < 10 && Big->m_ItemCursor != Column; ++I)
        Push(PartyKit::DOWN);
    ASSERT_EQ(Big->m_ItemCategory, Row);
    ASSERT_EQ(Big->m_ItemCursor, Column);
    EXPECT_EQ(GuidanceLine(), "equip_select_item");
    // A weapon preview is 0xE80000 plus the entry's store row, so row 3 would give 0xE80003; -2,
    // checked after the change, means no preview.
    EXPECT_EQ(Preview(0), 0xE80000 + ListAt(0, Row)[size_t(Column)].SourceRow);
    // Called to drop the sounds of the moves so far, so that the first one left belongs to the
    // decide key.
    Played();
    Push(PartyKit::DECIDE);
    EXPECT_EQ(Played().front(), 176);
    EXPECT_EQ(Hand(0), AXE);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    EXPECT_EQ(Preview(0), -2);

    Push(PartyKit::CANCEL);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_HIDDEN);
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
}

TEST_F(FEquipFlow, NoKeyReachesTheScreenWhileTheMessageIsOpen)
{
    // Set before the screen opens, so the first guidance line already asks for a main weapon.
    Worn(0).km_eq_globalkey = Equip(HIDDEN);
    OpenForEquipment();
    ASSERT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    EXPECT_EQ(GuidanceLine(), "equip_select_slot_nomain");
    Push(PartyKit::DOWN);
    ASSERT_EQ(Big->m_EquipSlot, 1);
    Push(PartyKit::DECIDE);
    ASSERT_GT(Big->m_NoMainSlotMsgId, 0);
    auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Big->m_NoMainSlotMsgId);
    ASSERT_NE(Message, nullptr);
    // Each of these presses would move the cursor from slot 1 if it got through.
    for (int32 I = 0; I < 5; ++I)
        Press(PartyKit::UP);
    EXPECT_EQ(Big->m_EquipSlot, 1);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_EQUIP);
    Message->Close();
    // The message takes frames to go; the id back at -1 is the sign that the controller takes keys
    // again.
    for (int32 I = 0; I < 100 && Big->m_NoMainSlotMsgId >= 0; ++I)
        Frame();
    EXPECT_EQ(Big->m_NoMainSlotMsgId, -1);
    Push(PartyKit::UP);
    EXPECT_EQ(Big->m_EquipSlot, 0);
}

TEST_F(FEquipFlow, TheSortSubmenuHidesTheKeyLegendAndHoldsTheKeys)
{
    OpenForEquipment();
    Push(PartyKit::DECIDE);
    ASSERT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
    // What sorting by size (kind 15) makes of the store.
    auto& Store = Set->Sheets[size_t(PLANDTID_t_party_equipment_weapon)].Rows;
    const auto Start = Store;
    StoreWeapon(0).km_menu_sort_id = 4;
    StoreWeapon(4).km_menu_sort_id = 0;
    const auto Shuffled = Store;
    // Kind 15 is passed to the sort function as 2. The store is sorted directly to learn the
    // expected bytes, then the shuffled rows are put back for the screen to sort itself.
    PartyWeapon_SortForMenu(2);
    const std::vector<uint8> Sorted = PartyBytes();
    Store = Shuffled;
    // These two checks make sure that the shuffle changed something and that the sort will too;
    // otherwise the comparison at the end would prove nothing.
    ASSERT_NE(Store, Start);
    ASSERT_NE(PartyBytes(), Sorted) << "the sort changes the order";

    Press(SWAP);
    ASSERT_TRUE(Big->m_Flags & DAXPARTYBIG_SORT_OPEN);
    UDaxMenuPartyEtcPanelSubMenuSort* Sort = Party->GetSortMenu();
    ASSERT_NE(Sort, nullptr);
    UPellWindow* Legend = Big->FindPanelWindow(DAXPARTYBIG_PANEL_EQUIP_KEY_SIGNAL2);
    ASSERT_NE(Legend, nullptr);
    UntilState(Legend, PELLWINDOW_HIDDEN);
    EXPECT_EQ(Legend->GetState(), PELLWINDOW_HIDDEN);
    Press(PartyKit::UP);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);

    ASSERT_TRUE(Sort->Answer(15));
    // Two frames let the controller notice the answer and carry out the sort.
    Frames(2);
    EXPECT_FALSE(Big->m_Flags & DAXPARTYBIG_SORT_OPEN);
    EXPECT_EQ(PartyBytes(), Sorted);
    EXPECT_EQ(Big->m_ItemCursor, 0);
    UntilOpen(Legend);
}
} // namespace
