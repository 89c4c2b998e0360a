// The large unit-info screen's equipment states: the slot choice (state 1)
// and the item choice for a slot (state 5) with the sort submenu, the
// two-handed confirmation and the messages that refuse a change. The change
// itself and its final refusals are the equipment logic's.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace
{
// Two per-frame handlers turn key presses into equipment changes on the shown unit: one walks the
// slots, the other walks the entries of the chosen slot's list. A raised m_bRefresh makes an enter
// or frame pass end by working out the help target and guidance again. The selection lives in
// m_EquipSlot, m_ItemCategory and m_ItemCursor, and a flag bit stands in for the cursor while the
// empty choice is selected. A decided change is sent to the script call as a party key, and the
// sign of its result picks success, refusal or the full-store message. Two-handed weapons detour
// through a dialog that is polled later.
static_assert(offsetof(FQuorPlanDataequipment_dataSt, km_no_menu_flag) == 34);

// Keys beyond the frame's.
constexpr uint8 KeyPrev = 30, KeyNext = 31, KeyModifier = 34, KeyPageUp = 35, KeyPageDown = 36, KeySwap = 41;
// Entries moved by one page key. In a list of 10 with the cursor at 8, page up lands on 2, and
// page down is clamped to 9.
constexpr int32 PageStep = 6;
// The message windows and the dialog draw over the screen's panels.
constexpr uint8 WindowLayer = 12;

// Party equipment keys: the source row of an entry in the weapon or the
// accessory store.
constexpr int32 PartyWeaponKey = 0xE80000;
constexpr int32 PartyAccessoryKey = 0xE70000;

// The list (item group) of a slot: weapons for the hands, else accessories.
int32 SlotSet(int32 Slot)
{
    // Relies on the two hands being the lowest slot values. The special slot falls on the
    // accessory side as well.
    return Slot <= DAXPARTYBIG_SLOT_SUB ? DAXPARTYITEM_GROUP_WEAPONS : DAXPARTYITEM_GROUP_ACCESSORIES;
}

bool IsTakeOffSlot(int32 Slot)
{
    // The main hand is left out, so its empty choice never gains DAXPARTYBIG_CAN_TAKE_OFF and
    // deciding on it only plays the refusal sound.
    return Slot >= DAXPARTYBIG_SLOT_SUB && Slot <= DAXPARTYBIG_SLOT_ACC2;
}

const FDaxPartyItemGroup* GroupOf(int32 Set)
{
    const UDaxMenuParty* P = DaxMenuParty_Get();
    if (!P || Set < 0 || size_t(Set) >= P->GetItemLists().size())
        return nullptr;
    // Points into the manager's own lists, so the result, and the list and entry pointers taken
    // from it, must not be held across RebuildItemLists.
    return &P->GetItemLists()[size_t(Set)];
}

const FDaxPartyItemList* ListOf(int32 Set, int32 Row)
{
    const FDaxPartyItemGroup* Group = GroupOf(Set);
    if (!Group || Row < 0 || size_t(Row) >= Group->size())
        return nullptr;
    return &(*Group)[size_t(Row)];
}

// The three lookups nest, each checking its own index, so a missing manager, set, category or
// column all arrive here as null and callers need a single test.
const FDaxPartyItemEntry* EntryOf(int32 Set, int32 Row, int32 Column)
{
    const FDaxPartyItemList* List = ListOf(Set, Row);
    if (!List || Column < 0 || size_t(Column) >= List->size())
        return nullptr;
    return &(*List)[size_t(Column)];
}

// The party equipment key of an entry for a slot; -1 without a source row.
int32 EntryKey(const FDaxPartyItemEntry& Entry, int32 Slot)
{
    if (Entry.SourceRow < 0)
        return -1;
    // The base tells the two stores apart: source row 5 becomes 0xE80005 for a hand and 0xE70005
    // for an accessory slot. The same row number would otherwise be ambiguous to the swap call.
    return Entry.SourceRow +
           (SlotSet(Slot) == DAXPARTYITEM_GROUP_WEAPONS ? PartyWeaponKey : PartyAccessoryKey);
}

// Whether the unit wears a sub weapon: its record holds an item, or the
// index names one without a record.
bool HasSubWeapon(int32 Unit)
{
    const FUnitParamRow* Row = PartyData_Character(Unit);
    if (!Row)
        return false;
    // A record, when there is one, settles the answer by itself. km_eq_id_sub is consulted only
    // without a record, so an index left beside an empty record does not count as a worn weapon.
    if (const FWornWeaponRow* Sub = PartyData_WornWeapon(*Row, 1))
        return Sub->km_eq_globalkey >= 0;
    return Row->km_eq_id_sub >= 0;
}

void Sound(int32 N)
{
    PellWindow_PlaySound(N);
}

} // namespace

// ---- Shared checks ----

bool UDaxMenuPartyUnitInfoBigCtrl::IsMainPlaceholder() const
{
    const FUnitParamRow* Row = PartyData_Character(m_ShownUnit);
    const FWornWeaponRow* Main = Row ? PartyData_WornWeapon(*Row, 0) : nullptr;
    // An empty main hand is not a placeholder: without a record or with a negative key the answer
    // is false, and the slot screens let the player carry on.
    if (!Main || Main->km_eq_globalkey < 0)
        return false;
    // The low 16 bits of the worn key select the sheet row, so a key ending in 0x0005 looks up row
    // 5. The size passed is 35, the flag's offset 34 plus the flag byte itself, so the row reaches
    // the byte read below.
    const uint8* Item =
        PellSheet_FindRow(QuorPlanSheet::equipment_data, Main->km_eq_globalkey & 0xFFFF,
                          int32(offsetof(FQuorPlanDataequipment_dataSt, km_no_menu_flag)) + 1);
    return Item && Item[offsetof(FQuorPlanDataequipment_dataSt, km_no_menu_flag)] != 0;
}

void UDaxMenuPartyUnitInfoBigCtrl::WorkOutFit(int32 Set, int32 Row, int32 Column)
{
    // Both bits are dropped before the entry is looked up, so a missing entry leaves no verdict
    // from the previous cursor position behind.
    m_Flags &= ~(DAXPARTYBIG_FITS | DAXPARTYBIG_FITS_OTHER);
    const FDaxPartyItemEntry* Entry = EntryOf(Set, Row, Column);
    if (!Entry)
        return;
    const bool bFirst = (Entry->Flags & DAXPARTYITEM_EQUIP_FIRST) != 0;
    const bool bSecond = (Entry->Flags & DAXPARTYITEM_EQUIP_SECOND) != 0;
    bool bFits = false, bOther = false;
    switch (m_EquipSlot)
    {
        // FITS_OTHER means that the weapon is refused here but belongs in the other hand. An entry
        // with only the second-hand bit gives bFits false and bOther true in the main slot, which
        // later selects the err3 guidance instead of the general one.
        case DAXPARTYBIG_SLOT_MAIN:
            if (Set == DAXPARTYITEM_GROUP_WEAPONS && Entry->ItemId != -1)
            {
                bFits = bFirst;
                bOther = !bFirst && bSecond;
            }
            break;
        case DAXPARTYBIG_SLOT_SUB:
            if (Set == DAXPARTYITEM_GROUP_WEAPONS)
            {
                bFits = bSecond;
                bOther = !bSecond && bFirst;
            }
            break;
        // Accessories report no other slot. An entry with only the second bit, tried in the first
        // accessory slot, sets neither flag and gets the general refusal text.
        case DAXPARTYBIG_SLOT_ACC1:
            bFits = Set == DAXPARTYITEM_GROUP_ACCESSORIES && bFirst;
            break;
        case DAXPARTYBIG_SLOT_ACC2:
            bFits = Set == DAXPARTYITEM_GROUP_ACCESSORIES && bSecond;
            break;
        default:
            break;
    }
    if (bFits)
        m_Flags |= DAXPARTYBIG_FITS;
    if (bOther)
        m_Flags |= DAXPARTYBIG_FITS_OTHER;
}

void UDaxMenuPartyUnitInfoBigCtrl::OpenBigMessage(const FString& Label, int32& Id)
{
    // Id is the caller's member. It ends as the window's id, or as -1 when the window cannot be
    // found, so no stale id remains to be waited on.
    Id = OpenSystemMessage(Label, true, 1, false, true);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    UPellWindow* Message = Id > 0 && Windows ? Windows->FindWindow(Id) : nullptr;
    if (!Message)
    {
        Id = -1;
        return;
    }
    Message->SetLayer(WindowLayer);
}

// ---- The item choice's steps ----

namespace
{
// The refresh half of the item choice: the preview of the small screen, the
// help target and the guidance of the entry (or the empty choice).
void RefreshItemChoice(UDaxMenuPartyUnitInfoBigCtrl& C)
{
    UDaxMenuParty* P = DaxMenuParty_Get();
    const int32 Slot = C.m_EquipSlot;
    const int32 Set = SlotSet(Slot);
    // The preview is cleared first and set again below only for a choice that can be carried out.
    // Without this, moving from a fitting entry to an unfitting one would leave the old preview
    // showing.
    if (P)
        P->SetUnitInfoSmallPreview(Slot, 0, -1);
    const FDaxPartyItemEntry* Entry =
        (C.m_Flags & DAXPARTYBIG_ON_TAKE_OFF) ? nullptr : EntryOf(Set, C.m_ItemCategory, C.m_ItemCursor);
    if (!Entry)
    {
        // Reached for the empty choice and also for a cursor outside the list. The fit bits are
        // cleared because WorkOutFit is not run on this path.
        C.m_Flags &= ~(DAXPARTYBIG_FITS | DAXPARTYBIG_FITS_OTHER);
        // A preview switched on with key -1 stands for the slot emptied, the same -1 that the swap
        // call takes for a removal.
        if (P && (C.m_Flags & DAXPARTYBIG_CAN_TAKE_OFF) && IsTakeOffSlot(Slot))
            P->SetUnitInfoSmallPreview(Slot, 1, -1);
        C.m_HelpKind = 0;
        C.m_HelpTarget = -1;
        C.m_HelpSubValue = 0;
        C.ShowGuidance(Slot == DAXPARTYBIG_SLOT_MAIN ? TEXT("equip_select_item_err1")
                                                   : TEXT("equip_select_suppa"));
        return;
    }
    C.WorkOutFit(Set, C.m_ItemCategory, C.m_ItemCursor);
    const bool bFits = (C.m_Flags & DAXPARTYBIG_FITS) != 0;
    // An entry that fits but has no source row gets no preview, since its key of -1 would be shown
    // as a removal.
    if (P && bFits && EntryKey(*Entry, Slot) >= 0)
        P->SetUnitInfoSmallPreview(Slot, 1, EntryKey(*Entry, Slot));
    // The help follows the entry even when it does not fit, so the player can still read about an
    // item that the slot refuses.
    C.m_HelpTarget = Entry->ItemId;
    C.m_HelpSubValue = Entry->Level;
    C.m_HelpKind = uint8(DaxPartyBig_HelpKindOfKey(Entry->ItemId));
    if (bFits)
        C.ShowGuidance(TEXT("equip_select_item"));
    else if (Slot <= DAXPARTYBIG_SLOT_SUB && (C.m_Flags & DAXPARTYBIG_FITS_OTHER))
        C.ShowGuidance(Slot == DAXPARTYBIG_SLOT_SUB ? TEXT("equip_select_item_err2")
                                                  : TEXT("equip_select_item_err3"));
    else
        C.ShowGuidance(TEXT("equip_select_item_err0"));
}

// The result of a change decided in the item choice: done (back to the
// slots), refused, or the store full (the message).
void ApplyEquipChange(UDaxMenuPartyUnitInfoBigCtrl& C, int32 Result, bool bPutIn)
{
    UDaxMenuParty* P = DaxMenuParty_Get();
    // Negative is a refusal and leaves the state as it is, so the player stays in the list.
    // Positive is a full store and adds a message. Zero goes on to the rebuild below.
    if (Result < 0)
    {
        Sound(170);
        return;
    }
    if (Result > 0)
    {
        Sound(169);
        C.OpenBigMessage(bPutIn ? TEXT("equip_list_full2") : TEXT("equip_list_full"), C.m_ListFullMsgId);
        return;
    }
    // All four slots are cleared, not just the changed one, because a change in one hand can also
    // alter the other.
    if (P)
        for (int32 K = DAXPARTYBIG_SLOT_MAIN; K <= DAXPARTYBIG_SLOT_ACC2; ++K)
            P->SetUnitInfoSmallPreview(K, 0, -1);
    Sound(176);
    if (P && bPutIn)
        P->ResetEquipSlotPanel();
    // The lists and the unit copy are rebuilt after the swap and before the state request, so the
    // slot choice is entered with the new equipment already in place.
    if (P)
        P->RebuildItemLists(C.m_ShownUnit);
    C.RebuildUnitData();
    C.RequestState(DAXPARTYBIG_STATE_EQUIP);
}

// The question before a two-handed weapon sends the sub weapon back.
void OpenTwoHandedDialog(UDaxMenuPartyUnitInfoBigCtrl& C, int32 Key)
{
    // The key is stored now because the answer comes in a later frame, when PollTwoHandedDialog
    // has only the members to work from. Nothing is equipped until then; without a dialog the id
    // stays -1 and the weapon is not changed.
    C.m_PendingEquipKey = Key;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    const int32 Id = Windows ? Windows->CreateWindow<UPellConfirmDialogWindow>() : -1;
    auto* Dialog = Id > 0 ? Windows->FindWindow<UPellConfirmDialogWindow>(Id) : nullptr;
    if (!Dialog)
    {
        C.m_TwoHandedDialogId = -1;
        return;
    }
    Dialog->OpenConfirm(TEXT("equip_two_handed"), 176, false, true);
    Dialog->SetLayer(WindowLayer);
    C.m_TwoHandedDialogId = Id;
    C.ShowGuidance(TEXT("equip_two_handed"));
}

// The sort submenu with the kinds of the slot's list.
void OpenItemSort(UDaxMenuPartyUnitInfoBigCtrl& C)
{
    UDaxMenuParty* P = DaxMenuParty_Get();
    if (!P)
        return;
    C.m_Flags |= DAXPARTYBIG_SORT_OPEN;
    // The caller returns straight after this, so the refresh stays raised for the frames that
    // follow, until WaitSortMenu lowers it while the submenu is open.
    C.m_bRefresh = true;
    Sound(290);
    P->OpenSortMenu();
    P->SetSortMenuParams(206, 207, 205, 205);
    const TArray<int32> Kinds = DaxPartyGoods_SortKeys(SlotSet(C.m_EquipSlot));
    P->SetSortItemCount(int32(Kinds.size()));
    // Each submenu row carries its sort key as its flag, in the order of Kinds. WaitSortMenu looks
    // the answer up in the same list, so both must use DaxPartyGoods_SortKeys for the same slot.
    for (size_t I = 0; I < Kinds.size(); ++I)
        P->SetSortItemFlag(int32(I), Kinds[I]);
}
} // namespace

// ---- State 1: the slot choice ----

bool UDaxMenuPartyUnitInfoBigCtrl::UpdateSlotChoice(bool bEnter, bool bLeave)
{
    UDaxMenuParty* P = DaxMenuParty_Get();
    const int32 Unit = m_ShownUnit;
    if (bLeave)
    {
        m_HelpTarget = -1;
        return true;
    }
    if (bEnter)
    {
        RebuildCommandList();
        if (P)
            P->SetEquipSlotLock(0);
        // These four bits describe the unit on show and are worked out from nothing on each entry.
        // The other bits, such as CAN_CHANGE, are left alone because they are read just below.
        m_Flags &= ~(DAXPARTYBIG_NO_SUB | DAXPARTYBIG_MAIN_PLACEHOLDER | DAXPARTYBIG_CAN_SWAP |
                     DAXPARTYBIG_HAS_SPECIAL);
        if (Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot(Unit) == 1)
        {
            m_Flags |= DAXPARTYBIG_NO_SUB;
            // The cursor may still rest on the sub slot from an earlier visit. It is moved to the
            // main hand, since the slot is now skipped by the up and down keys.
            if (m_EquipSlot == DAXPARTYBIG_SLOT_SUB)
                m_EquipSlot = DAXPARTYBIG_SLOT_MAIN;
        }
        if (m_Flags & DAXPARTYBIG_CAN_CHANGE)
        {
            if (IsMainPlaceholder())
                m_Flags |= DAXPARTYBIG_MAIN_PLACEHOLDER;
            if (!Script_PlayerUnit_CanNotSwapMainSubWeapon(Unit))
                m_Flags |= DAXPARTYBIG_CAN_SWAP;
        }
        // The special slot is reachable only while it holds something. The bit decides whether
        // Last, the end of the cursor's range, is the special slot or the second accessory.
        if (const FUnitParamRow* Row = PartyData_Character(Unit); Row && Row->km_eq_accessory_special != -1)
            m_Flags |= DAXPARTYBIG_HAS_SPECIAL;
        m_bRefresh = true;
    }
    else if (P && P->IsEquipSlotOpen())
    {
        const int32 Last =
            (m_Flags & DAXPARTYBIG_HAS_SPECIAL) ? DAXPARTYBIG_SLOT_SPECIAL : DAXPARTYBIG_SLOT_ACC2;
        const bool bNoSub = (m_Flags & DAXPARTYBIG_NO_SUB) != 0;
        if (IsVKeyTrg(PELLKEY_DECIDE))
        {
            if (m_Flags & DAXPARTYBIG_CAN_CHANGE)
            {
                // Read again at the key press because a hand swap may have changed the main weapon
                // since the state was entered.
                m_Flags = IsMainPlaceholder() ? (m_Flags | DAXPARTYBIG_MAIN_PLACEHOLDER)
                                              : (m_Flags & ~DAXPARTYBIG_MAIN_PLACEHOLDER);
                // While a placeholder is in the main hand, only the main slot can be opened, so
                // the player has to replace it before changing anything else.
                if ((m_Flags & DAXPARTYBIG_MAIN_PLACEHOLDER) && m_EquipSlot != DAXPARTYBIG_SLOT_MAIN)
                {
                    Sound(163);
                    OpenBigMessage(TEXT("equip_no_mainslot"), m_NoMainSlotMsgId);
                }
                else
                {
                    // The lists are rebuilt for this unit before the item choice is requested,
                    // because that state picks its starting category and cursor from them on
                    // entry.
                    P->RebuildItemLists(Unit);
                    const bool bOpens = m_EquipSlot == DAXPARTYBIG_SLOT_MAIN ||
                                        m_EquipSlot == DAXPARTYBIG_SLOT_ACC1 ||
                                        m_EquipSlot == DAXPARTYBIG_SLOT_ACC2 ||
                                        (m_EquipSlot == DAXPARTYBIG_SLOT_SUB &&
                                         Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot(Unit) != 1);
                    Sound(bOpens ? 162 : 163);
                    if (bOpens)
                        RequestState(DAXPARTYBIG_STATE_ITEM_CHOICE);
                }
            }
        }
        else if (IsVKeyTrg(PELLKEY_CANCEL))
        {
            Sound(164);
            // Opened directly in equip mode with unit 0, cancel closes the whole screen, so the
            // placeholder is checked here. Otherwise cancel just goes back to the main state.
            if (m_Mode == DAXPARTYBIG_MODE_EQUIP && Unit == 0)
            {
                m_Flags = IsMainPlaceholder() ? (m_Flags | DAXPARTYBIG_MAIN_PLACEHOLDER)
                                              : (m_Flags & ~DAXPARTYBIG_MAIN_PLACEHOLDER);
                if (m_Flags & DAXPARTYBIG_MAIN_PLACEHOLDER)
                    OpenBigMessage(TEXT("equip_no_mainslot"), m_NoMainSlotMsgId);
                else
                {
                    P->CurrentUnit = m_ShownUnit;
                    P->SetUnitInfoBigShown(0);
                }
            }
            else
                RequestState(DAXPARTYBIG_STATE_MAIN);
        }
        else if (IsVKeyRpt(PELLKEY_UP))
        {
            bool bMoved = true;
            if (m_EquipSlot <= DAXPARTYBIG_SLOT_MAIN)
            {
                // Wrapping needs a fresh press. A held key repeats up to the first slot and stops
                // there.
                if (IsVKeyTrg(PELLKEY_UP))
                    m_EquipSlot = Last;
                else
                    bMoved = false;
            }
            else
            {
                --m_EquipSlot;
                // Stepping up from the first accessory lands on the blocked sub slot and is
                // carried on to the main hand. The down branch skips it the other way, from main
                // to the first accessory.
                if (bNoSub && m_EquipSlot == DAXPARTYBIG_SLOT_SUB)
                    m_EquipSlot = DAXPARTYBIG_SLOT_MAIN;
            }
            if (bMoved)
            {
                Sound(161);
                // The category was chosen among the weapon lists and may not exist for
                // accessories, so it goes back to 0 when the cursor leaves the hands.
                if (m_EquipSlot >= DAXPARTYBIG_SLOT_ACC1)
                    m_ItemCategory = 0;
                m_bRefresh = true;
            }
        }
        else if (IsVKeyRpt(PELLKEY_DOWN))
        {
            bool bMoved = true;
            if (m_EquipSlot < Last)
            {
                ++m_EquipSlot;
                if (bNoSub && m_EquipSlot == DAXPARTYBIG_SLOT_SUB)
                    m_EquipSlot = DAXPARTYBIG_SLOT_ACC1;
                if (m_EquipSlot >= DAXPARTYBIG_SLOT_ACC1)
                    m_ItemCategory = 0;
            }
            else if (IsVKeyTrg(PELLKEY_DOWN))
                m_EquipSlot = DAXPARTYBIG_SLOT_MAIN;
            else
                bMoved = false;
            if (bMoved)
            {
                Sound(161);
                m_bRefresh = true;
            }
        }
        else if (IsVKeyTrg(KeySwap) && (m_Flags & DAXPARTYBIG_CAN_SWAP) && (m_Flags & DAXPARTYBIG_CAN_CHANGE))
        {
            const bool bSwapped = Script_PlayerUnit_SwapMainSubWeapon(Unit) == 0;
            Sound(bSwapped ? 165 : 163);
            // The hands changed: the copy of the unit follows.
            if (bSwapped)
                RebuildUnitData();
            m_bRefresh = true;
        }
    }
    if (!m_bRefresh)
        return true;
    m_bRefresh = false;

    m_HelpKind = 1;
    m_HelpTarget = -1;
    m_HelpSubValue = 0;
    std::array<FDaxPartySlotContent, 5> Slots;
    int32 Style = 0;
    // The index is tested before the array is read, and a failed read keeps the defaults set
    // above, with no help target.
    if (m_EquipSlot >= 0 && m_EquipSlot < DAXPARTYBIG_SLOTS && DaxPartySlot_ReadContents(Unit, Slots, Style))
    {
        m_HelpTarget = Slots[size_t(m_EquipSlot)].Key;
        m_HelpSubValue = Slots[size_t(m_EquipSlot)].Level;
        m_HelpKind = uint8(DaxPartyBig_HelpKindOfKey(m_HelpTarget));
    }
    // The order gives priority: a unit that cannot be changed gets the view-only text even with a
    // placeholder, and the placeholder text wins over the special slot's.
    if (!(m_Flags & DAXPARTYBIG_CAN_CHANGE))
        ShowGuidance(TEXT("check_equip"));
    else if (m_Flags & DAXPARTYBIG_MAIN_PLACEHOLDER)
        ShowGuidance(TEXT("equip_select_slot_nomain"));
    else if (m_EquipSlot == DAXPARTYBIG_SLOT_SPECIAL)
        ShowGuidance(TEXT("equip_select_slot_special"));
    else
        ShowGuidance(TEXT("equip_select_slot"));
    return true;
}

// ---- State 5: the item choice ----

bool UDaxMenuPartyUnitInfoBigCtrl::UpdateItemChoice(bool bEnter, bool bLeave)
{
    UDaxMenuParty* P = DaxMenuParty_Get();
    const int32 Unit = m_ShownUnit;
    const int32 Slot = m_EquipSlot;
    const int32 Set = SlotSet(Slot);
    if (bLeave)
    {
        if (P)
            P->SetUnitInfoSmallPreview(Slot, 0, -1);
        return true;
    }
    const FDaxPartyItemGroup* Group = GroupOf(Set);
    const int32 Lists = Group ? int32(Group->size()) : 0;
    if (bEnter)
    {
        m_Flags &= ~DAXPARTYBIG_CAN_TAKE_OFF;
        m_Flags |= DAXPARTYBIG_ON_TAKE_OFF;
        m_ItemCursor = 0;
        // The clamp runs only with at least one list, because std::clamp needs its upper bound not
        // to lie below the lower one; with no lists that bound would be -1.
        m_ItemCategory = Lists > 0 ? std::clamp(m_ItemCategory, 0, Lists - 1) : 0;
        // A remembered category that is now empty is swapped for the first one with entries. If
        // all are empty it stays, and the empty choice remains selected.
        if (Lists > 1 && (*Group)[size_t(m_ItemCategory)].empty())
            for (int32 L = 0; L < Lists; ++L)
                if (!(*Group)[size_t(L)].empty())
                {
                    m_ItemCategory = L;
                    break;
                }
        // The removal is tested once on entry with key -1, where 0 means allowed. Later frames
        // only read the flag.
        if (IsTakeOffSlot(Slot) && PlayerUnit_SwapEquipment_Check_CanSwap(Unit, Slot, -1) == 0)
            m_Flags |= DAXPARTYBIG_CAN_TAKE_OFF;
        const FDaxPartyItemList* List = ListOf(Set, m_ItemCategory);
        if (List && !List->empty())
            m_Flags &= ~DAXPARTYBIG_ON_TAKE_OFF;
        if (P)
        {
            P->SetEquipSlotLock(1);
            P->SetUnitInfoSmallPreview(Slot, 0, -1);
        }
        m_bRefresh = true;
    }
    else if (const UPellWindow* Panel = FindPanelWindow(DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST);
             P && Panel && Panel->GetState() == PELLWINDOW_OPEN)
    {
        const FDaxPartyItemList* List = ListOf(Set, m_ItemCategory);
        const int32 W = List ? int32(List->size()) : 0;
        const bool bOnEmpty = (m_Flags & DAXPARTYBIG_ON_TAKE_OFF) != 0;
        // m_ItemCursor is left as it was. While the flag is set the column has no meaning, and
        // ToColumn sets both together again.
        const auto ToEmpty = [this] { m_Flags |= DAXPARTYBIG_ON_TAKE_OFF; };
        const auto ToColumn = [this](int32 Column)
        {
            m_Flags &= ~DAXPARTYBIG_ON_TAKE_OFF;
            m_ItemCursor = Column;
        };
        // The modifier with up or down counts as paging. Both page tests must come before the
        // single-step branch below, which would otherwise take the same up or down repeat.
        const bool bPageUp = IsVKeyRpt(KeyPageUp) || (IsVKeyPrs(KeyModifier) && IsVKeyRpt(PELLKEY_UP));
        const bool bPageDown = IsVKeyRpt(KeyPageDown) || (IsVKeyPrs(KeyModifier) && IsVKeyRpt(PELLKEY_DOWN));
        if (IsVKeyTrg(PELLKEY_DECIDE))
        {
            if (bOnEmpty)
            {
                if (m_Flags & DAXPARTYBIG_CAN_TAKE_OFF)
                    ApplyEquipChange(*this, Script_PlayerUnit_SwapEquipment(Unit, Slot, -1), false);
                else
                    Sound(170);
            }
            else
            {
                // Worked out again at the press, so the decision rests on the entry under the
                // cursor now and not on flags from the last refresh.
                WorkOutFit(Set, m_ItemCategory, m_ItemCursor);
                const FDaxPartyItemEntry* Entry = EntryOf(Set, m_ItemCategory, m_ItemCursor);
                // An entry without a store row has no key: -1 would take the
                // slot's piece off instead.
                if (!(m_Flags & DAXPARTYBIG_FITS) || !Entry || EntryKey(*Entry, Slot) < 0)
                    Sound(170);
                else if (Slot == DAXPARTYBIG_SLOT_MAIN && (Entry->Flags & DAXPARTYITEM_TWO_HANDED) &&
                         HasSubWeapon(Unit))
                    OpenTwoHandedDialog(*this, EntryKey(*Entry, Slot));
                else
                    ApplyEquipChange(
                        *this, Script_PlayerUnit_SwapEquipment(Unit, Slot, EntryKey(*Entry, Slot)), true);
            }
        }
        else if (IsVKeyTrg(PELLKEY_CANCEL))
        {
            Sound(171);
            // Leaving the list is refused while the main hand holds a placeholder, so the player
            // cannot go back without choosing a real weapon.
            if (IsMainPlaceholder())
                OpenBigMessage(TEXT("equip_no_mainslot"), m_NoMainSlotMsgId);
            else
                RequestState(DAXPARTYBIG_STATE_EQUIP);
        }
        else if (Lists > 1 && (IsVKeyRpt(KeyPrev) || IsVKeyRpt(KeyNext)))
        {
            const bool bPrev = IsVKeyRpt(KeyPrev);
            if (PellMenuScreen_StepWrapped(m_ItemCategory, bPrev ? -1 : 1, Lists, IsVKeyTrg(bPrev ? KeyPrev : KeyNext)))
            {
                Sound(175);
                m_ItemCursor = 0;
                const FDaxPartyItemList* Now = ListOf(Set, m_ItemCategory);
                // A new category without entries has nothing for the cursor, so the empty choice
                // takes over. If it was already selected, it stays selected even when the new
                // category has entries.
                if (!bOnEmpty && (!Now || Now->empty()))
                    ToEmpty();
                m_bRefresh = true;
            }
        }
        else if (bPageUp)
        {
            if (W > 0)
            {
                bool bMoved = true;
                if (bOnEmpty)
                    ToColumn(W - 1);
                else if (m_ItemCursor > 0)
                    ToColumn(std::max(m_ItemCursor - PageStep, 0));
                else if (IsVKeyTrg(KeyPageUp) || IsVKeyTrg(PELLKEY_UP))
                    ToEmpty();
                else
                    bMoved = false;
                if (bMoved)
                {
                    Sound(174);
                    m_bRefresh = true;
                }
            }
        }
        else if (bPageDown)
        {
            if (W > 0)
            {
                bool bMoved = true;
                if (bOnEmpty)
                {
                    if (IsVKeyTrg(KeyPageDown) || IsVKeyTrg(PELLKEY_DOWN))
                        ToColumn(0);
                    else
                        bMoved = false;
                }
                else if (m_ItemCursor < W - 1)
                    ToColumn(std::min(m_ItemCursor + PageStep, W - 1));
                else
                    ToEmpty();
                if (bMoved)
                {
                    Sound(174);
                    m_bRefresh = true;
                }
            }
        }
        else if (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN))
        {
            const bool bUp = IsVKeyRpt(PELLKEY_UP);
            if (W > 0)
            {
                bool bMoved = true;
                if (bOnEmpty)
                    ToColumn(bUp ? W - 1 : 0);
                else if (bUp ? m_ItemCursor > 0 : m_ItemCursor < W - 1)
                    ToColumn(m_ItemCursor + (bUp ? -1 : 1));
                else if (IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN))
                    ToEmpty();
                else
                    bMoved = false;
                if (bMoved)
                {
                    Sound(168);
                    m_bRefresh = true;
                }
            }
        }
        else if (IsVKeyTrg(KeySwap))
        {
            OpenItemSort(*this);
            // Returning here skips the refresh below, which would clear m_bRefresh and write
            // guidance while the submenu opens.
            return true;
        }
    }
    if (!m_bRefresh)
        return true;
    m_bRefresh = false;
    RefreshItemChoice(*this);
    return true;
}

// ---- The two-handed confirmation ----

void UDaxMenuPartyUnitInfoBigCtrl::PollTwoHandedDialog()
{
    const int32 Answer = TakeDialogAnswer(m_TwoHandedDialogId);
    // -1 means that no answer has come yet, and the pending key is kept. Any other answer runs to
    // the end, clears the key and goes back to the slots.
    if (Answer == -1)
        return;
    if (Answer == PELLCONFIRM_YES)
    {
        UDaxMenuParty* P = DaxMenuParty_Get();
        // The stored key is used, not the cursor, so the weapon equipped is the one the question
        // was asked about.
        const int32 Result = Script_PlayerUnit_SwapEquipment(m_ShownUnit, m_EquipSlot, m_PendingEquipKey);
        if (Result > 0)
            OpenBigMessage(TEXT("equip_list_full2"), m_ListFullMsgId);
        else if (Result == 0)
        {
            if (P)
            {
                P->RebuildItemLists(m_ShownUnit);
                P->ResetEquipSlotPanel();
            }
            RebuildUnitData();
            m_ItemCursor = 0;
        }
    }
    m_PendingEquipKey = -1;
    RequestState(DAXPARTYBIG_STATE_EQUIP);
}

// ---- The sort submenu ----

void UDaxMenuPartyUnitInfoBigCtrl::WaitSortMenu()
{
    UDaxMenuParty* P = DaxMenuParty_Get();
    if (P && !P->IsSortMenuClosed())
    {
        // The refresh is held down while the submenu is up and raised again on closing, so the
        // item choice is recomputed once afterwards even if no sort was picked.
        m_bRefresh = false;
        return;
    }
    m_Flags &= ~DAXPARTYBIG_SORT_OPEN;
    m_bRefresh = true;
    const int32 Index = P ? P->GetSortIndex() : -1;
    if (!P || Index == -1)
        return;
    const int32 Set = SlotSet(m_EquipSlot);
    const TArray<int32> Kinds = DaxPartyGoods_SortKeys(Set);
    const auto At = std::find(Kinds.begin(), Kinds.end(), Index);
    if (At != Kinds.end())
    {
        // The sort functions take the position in the list of kinds, not the key itself. With keys
        // {4, 7, 9}, an answer of 7 sorts with 1.
        const int32 Kind = int32(At - Kinds.begin());
        if (Set == DAXPARTYITEM_GROUP_WEAPONS)
            PartyWeapon_SortForMenu(Kind);
        else
            PartyAccessory_SortForMenu(Kind);
    }
    P->RebuildItemLists(GetPositionUnit());
    // Sorting moves the entries, so the old column would point at another item; the cursor starts
    // again at the first.
    m_ItemCursor = 0;
}
