// The tests of the large unit-info screen's equipment states: the goods
// kit's party and stock (unit 0 wears a sword, a shield and a ring; the
// store holds a two-handed sword, a protected sword, a main-only axe, a
// sub-only dagger, a piece for neither hand and a second ring), guidance
// lines and messages that read as their labels, the party menu open with
// its shared screens, and the large controller showing unit 0. A step runs
// the current state's handler with the keys of one frame and then, when a
// new state was asked for, the old state's leave and the new one's entry.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrlTestKit.h"

#include <set>
#include <string>
#include <vector>

namespace EquipKit
{
// The swap key of the slot choice, the sort key of the item choice.
inline constexpr uint8 SWAP = 41;
// The guidance labels of the two states.
inline constexpr const TCHAR* HelpLabels[] = {TEXT("equip_select_slot"),
                                              TEXT("equip_select_slot_nomain"),
                                              TEXT("equip_select_slot_special"),
                                              TEXT("equip_select_suppa"),
                                              TEXT("equip_select_item"),
                                              TEXT("equip_select_item_err0"),
                                              TEXT("equip_select_item_err1"),
                                              TEXT("equip_select_item_err2"),
                                              TEXT("equip_select_item_err3"),
                                              TEXT("equip_two_handed"),
                                              TEXT("check_equip")};
inline constexpr const TCHAR* MessageLabels[] = {TEXT("equip_no_mainslot"), TEXT("equip_list_full"),
                                                 TEXT("equip_list_full2")};
} // namespace EquipKit

class FDaxPartyEquipTest : public FDaxPartyGoodsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(UDaxMenuPartyUnitInfoBigPanelEquipItemList::StaticClass(), nullptr);
        FDaxPartyGoodsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        LabelRows(QuorPlanSheet::msg_active_help, std::begin(EquipKit::HelpLabels),
                  std::end(EquipKit::HelpLabels));
        LabelRows(QuorPlanSheet::msg_system_message, std::begin(EquipKit::MessageLabels),
                  std::end(EquipKit::MessageLabels));
        OpenBig();
    }

    // The party menu open and the large controller showing unit 0 (unit
    // list 0 to 5), its equipment changeable, the item lists of unit 0.
    void OpenBig()
    {
        Party->SetOpen(1, 1);
        Frames(2);
        Big = Party->GetUnitInfoBigCtrl();
        ASSERT_NE(Big, nullptr);
        ASSERT_TRUE(Party->IsEquipSlotOpen());
        Big->PlayerInput = Input;
        Big->m_UnitIndices = {0, 1, 2, 3, 4, 5};
        Big->m_LockedFlags = {0, 0, 0, 0, 0, 0};
        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 0;
        Big->m_ShownUnit = 0;
        Big->m_Mode = DAXPARTYBIG_MODE_MEMBER;
        Big->m_Flags = DAXPARTYBIG_CAN_CHANGE;
        OpenItemListPanel();
        ASSERT_FALSE(HasFatalFailure());
        Party->RebuildItemLists(0);
        Played();
    }
    // The party, the stock and the screen as they were set up.
    void Again()
    {
        Reset();
        OpenBig();
    }

    // The item list panel open in its slot, so that the item choice takes
    // keys (the steps below tick no frame that would hide it again).
    void OpenItemListPanel()
    {
        if (Big->PanelHandles.size() <= size_t(DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST))
            Big->PanelHandles.resize(size_t(DAXPARTYBIG_PANEL_SLOTS), -1);
        UPellWindow* Panel = Big->FindPanelWindow(DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST);
        if (!Panel)
        {
            const int32 Id = Windows->CreateWindow(UDaxMenuPartyUnitInfoBigPanelEquipItemList::StaticClass());
            auto* Made = Windows->FindWindow<UDaxMenuPartyUnitInfoBigPanelEquipItemList>(Id);
            ASSERT_NE(Made, nullptr);
            Made->BindAnimations();
            UntilOpen(Made);
            Big->PanelHandles[size_t(DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST)] = Id;
            return;
        }
        Panel->Show();
        UntilOpen(Panel);
    }

    // ---- Driving the states ----
    bool Run(uint8 S, bool bEnter, bool bLeave)
    {
        if (S == DAXPARTYBIG_STATE_EQUIP)
            return Big->UpdateSlotChoice(bEnter, bLeave);
        if (S == DAXPARTYBIG_STATE_ITEM_CHOICE)
            return Big->UpdateItemChoice(bEnter, bLeave);
        return true;
    }
    // State S entered as the controller enters it.
    void Enter(uint8 S)
    {
        Big->CurrentState = Big->RequestedState = S;
        Run(S, true, false);
    }
    // One frame of the screen: fresh presses (they repeat and are held too),
    // repeating keys (held past the delay) and keys only held. While a
    // window of the screen is open it waits as the controller does.
    void Step(std::set<uint8> Fresh, std::set<uint8> Repeats = {}, std::set<uint8> HeldOnly = {})
    {
        Pressed = Fresh;
        Repeated = Fresh;
        Repeated.insert(Repeats.begin(), Repeats.end());
        Held = Repeated;
        Held.insert(HeldOnly.begin(), HeldOnly.end());
        if (Big->m_Flags & DAXPARTYBIG_SORT_OPEN)
            Big->WaitSortMenu();
        else if (Big->m_TwoHandedDialogId >= 0)
            Big->PollTwoHandedDialog();
        else if (!IsWindowThere(Big->m_NoMainSlotMsgId) && !IsWindowThere(Big->m_ListFullMsgId))
            Run(Big->CurrentState, false, false);
        Pressed.clear();
        Repeated.clear();
        Held.clear();
        if (Big->RequestedState != Big->CurrentState)
        {
            const uint8 Old = Big->CurrentState;
            Big->CurrentState = Big->RequestedState;
            Run(Old, false, true);
            Run(Big->CurrentState, true, false);
        }
    }
    void Key(uint8 K) { Step({K}); }
    // Whether the window of Id is there; -1 when gone.
    bool IsWindowThere(int32& Id) const
    {
        if (Id < 0)
            return false;
        if (!Windows->FindWindow(Id))
            Id = -1;
        return Id >= 0;
    }
    // The message window of Id removed as if it went by itself.
    void DismissMessage(int32 Id) { Windows->DestroyWindow(Id); }
    // The text of the message window of Id (the label it shows here).
    std::string MessageText(int32 Id)
    {
        auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Id);
        const FPellTextEntry* Entry = Message ? Messages().FindText(Message->TextHandle) : nullptr;
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes).ToUtf8() : std::string();
    }

    // ---- What the screen gave ----
    UDaxMenuPartyUnitInfoSmallCtrl* Small() const { return Party->GetUnitInfoSmallCtrl(); }
    // The small screen's preview of a slot kind: its value, or -2 when off.
    int32 Preview(int32 Kind) const
    {
        const UDaxMenuPartyUnitInfoSmallCtrl* S = Small();
        return S && S->IsPreviewOn(Kind) ? S->GetPreviewValue(Kind) : -2;
    }
    const FDaxPartyItemList& ListAt(int32 Group, int32 Row) const
    {
        return Party->GetItemLists()[size_t(Group)][size_t(Row)];
    }
    // The column of the entry of an equipment row in a list, -1 when none.
    int32 ColumnOf(int32 Group, int32 Row, int32 EquipmentRow) const
    {
        const FDaxPartyItemList& L = ListAt(Group, Row);
        for (size_t C = 0; C < L.size(); ++C)
            if (L[C].ItemId == GoodsKit::Equip(EquipmentRow))
                return int32(C);
        return -1;
    }
    // The item choice of a slot on the row and column of a stock piece.
    void ChooseStock(int32 Slot, int32 EquipmentRow)
    {
        const int32 Group = Slot < 2 ? 0 : 1;
        for (int32 Row = 0; Row < int32(Party->GetItemLists()[size_t(Group)].size()); ++Row)
            if (const int32 C = ColumnOf(Group, Row, EquipmentRow); C >= 0)
            {
                Big->m_EquipSlot = Slot;
                Big->m_ItemCategory = Row;
                Enter(DAXPARTYBIG_STATE_ITEM_CHOICE);
                Big->m_ItemCursor = C;
                Big->m_Flags &= ~DAXPARTYBIG_ON_TAKE_OFF;
                Big->m_bRefresh = true;
                Step({});
                return;
            }
        ADD_FAILURE() << "no stock entry of equipment row " << EquipmentRow;
    }
    // The weapon store full: every free row holds a sword.
    void FillWeaponStore()
    {
        for (int32 R = 0; R < GoodsKit::WEAPON_ROWS; ++R)
            if (StoreWeapon(R).km_globalkey < 0)
            {
                StoreWeapon(R).km_globalkey = GoodsKit::Equip(GoodsKit::SWORD);
                StoreWeapon(R).km_menu_sort_id = s_short(R);
            }
    }
    void FillAccessoryStore()
    {
        for (int32 R = 0; R < GoodsKit::ACCESSORY_ROWS; ++R)
            if (StoreAccessory(R).km_globalkey < 0)
            {
                StoreAccessory(R).km_globalkey = GoodsKit::Equip(GoodsKit::RING);
                StoreAccessory(R).km_menu_sort_id = s_short(R);
            }
    }

    UDaxMenuPartyUnitInfoBigCtrl* Big = nullptr;
};
