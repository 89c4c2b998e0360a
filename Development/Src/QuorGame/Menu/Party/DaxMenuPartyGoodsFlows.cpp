// The goods screen's equip and discard flows: the command menu, the discard
// question, the slot choice on unit 0, the two-handed question, the
// list-full message and the direct equip a shop opens. Every change goes
// through the party logic, which checks before it changes.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

namespace
{
// Base values that PartyKey adds a row number to: weapon row 5 becomes 0xE80005, accessory row 5
// becomes 0xE70005.
constexpr int32 PartyWeaponKey = 0xE80000;
constexpr int32 PartyAccessoryKey = 0xE70000;
constexpr int32 TwoHandedYesSound = 176;
constexpr int32 SlotPreviews = 4;

UDaxMenuParty* Party()
{
    return DaxMenuParty_Get();
}

// A confirm dialog of the msg_system_dialog label on the dialog layer; -1
// when none opened.
int32 OpenQuestion(const TCHAR* Label, int32 YesSound)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return -1;
    // CreateWindow hands back an id, not a pointer, so the window is looked up before use. Callers
    // keep the id and poll it through TakeAnswer.
    const int32 Id = Windows->CreateWindow<UPellConfirmDialogWindow>();
    auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Id);
    if (!Dialog)
        return -1;
    Dialog->OpenConfirm(FString(Label), YesSound, false, true);
    Dialog->SetLayer(DAXPARTYGOODS_DIALOG_LAYER);
    return Id;
}

// The answer of a held question: -1 waiting, 0 yes, 1 no (any other
// answer), -2 gone. A decided dialog is closed and its id forgotten; a gone
// one is forgotten.
int32 TakeAnswer(int32& Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // An id of 0 or below counts as gone without a lookup, so the -1 left by a failed OpenQuestion
    // comes out as -2 on the next poll.
    auto* Dialog = Windows && Id > 0 ? Windows->FindWindow<UPellConfirmDialogWindow>(Id) : nullptr;
    if (!Dialog)
    {
        Id = -1;
        return -2;
    }
    const int32 Result = Dialog->GetResult();
    if (Result == -1)
        return -1;
    // Closing and forgetting the dialog here means a decided answer is handed out once; a later
    // call with the same variable returns -2.
    Dialog->Close();
    Id = -1;
    return Result == 0 ? 0 : 1;
}

// The party key of an entry's party row in the weapon or accessory list;
// -1 for a negative row.
int32 PartyKey(int32 Base, int32 Row)
{
    // The mask keeps the row in the low 16 bits so it cannot alter the base: row 3 of the weapons
    // gives 0xE80003. The -1 for a negative row is passed on as a key by UpdateSlot and
    // RefreshSlot.
    return Row < 0 ? -1 : Base + (Row & 0xFFFF);
}
} // namespace

void UDaxMenuPartyGoodsCtrl::ClearPreviews()
{
    // The four preview slots are numbered as m_SlotKind is, 0 and 1 for the hands, 2 and 3 for the
    // accessories.
    if (UDaxMenuParty* P = Party())
        for (int32 Slot = 0; Slot < SlotPreviews; ++Slot)
            P->SetUnitInfoSmallPreview(Slot, 0, -1);
}

// ---- State 2: command menu ----

void UDaxMenuPartyGoodsCtrl::EnterCommand()
{
    m_CommandCursor = 0;
    if (UDaxMenuParty* P = Party())
        P->SetEquipSlotMode(0);
    const FDaxPartyItemEntry* Entry = GetCursorEntry();
    if (Entry)
        TakeHelpFrom(*Entry);
    m_Flags = ComputePermission(Entry);
}

void UDaxMenuPartyGoodsCtrl::RefreshCommand()
{
    // Equip counts as available when the item fits either the current slot kind or another one,
    // the same test UpdateCommand makes on decide, so the guidance line and the key's effect
    // agree.
    if (m_CommandCursor == 0)
        ShowGuidance(m_Flags & (DAXPARTYGOODS_CAN_EQUIP | DAXPARTYGOODS_FITS_OTHER)
                         ? TEXT("eqitem_cmd_equip")
                         : TEXT("eqitem_cmd_equip_err0"));
    else
        ShowGuidance(m_Flags & DAXPARTYGOODS_CAN_DISCARD ? TEXT("eqitem_cmd_discard")
                                                         : TEXT("eqitem_cmd_discard_err0"));
}

void UDaxMenuPartyGoodsCtrl::UpdateCommand()
{
    // No key is read and a pending refresh stays pending until the submenu panel is open.
    if (!IsPanelOpen(DAXPARTYGOODS_PANEL_SUBMENU_EQUIP))
        return;
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshCommand();
    }
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        if (m_CommandCursor == 0)
        {
            // FITS_OTHER is enough to go on, because the player can still move to the fitting slot
            // there. UpdateSlot then insists on CAN_EQUIP for the slot finally chosen.
            if (m_Flags & (DAXPARTYGOODS_CAN_EQUIP | DAXPARTYGOODS_FITS_OTHER))
            {
                Sound(202);
                RequestState(DAXPARTYGOODS_STATE_SLOT);
            }
            else
                Sound(194);
        }
        else if (m_Flags & DAXPARTYGOODS_CAN_DISCARD)
        {
            Sound(202);
            // Left set for UpdateDiscardDialog, which swaps the guidance to the confirm line while
            // the question waits. If no dialog opened, UpdateCommand uses it to redraw its own
            // line.
            m_bRefresh = true;
            m_DiscardDialogId = OpenQuestion(TEXT("equip_discard"), -1);
        }
        else
            Sound(194);
        return;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        Sound(203);
        RequestState(DAXPARTYGOODS_STATE_LIST);
        return;
    }
    if (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN))
    {
        const bool bUp = IsVKeyRpt(PELLKEY_UP);
        // A held key stops at the end and only a fresh press wraps. From 1, down gives 2, out of
        // range: a fresh press moves to 0, while a repeat returns without sound or refresh.
        const int32 To = m_CommandCursor + (bUp ? -1 : 1);
        if (To >= 0 && To <= 1)
            m_CommandCursor = To;
        else if (IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN))
            m_CommandCursor = bUp ? 1 : 0;
        else
            return;
        Sound(201);
        m_bRefresh = true;
    }
}

void UDaxMenuPartyGoodsCtrl::UpdateDiscardDialog()
{
    const int32 Answer = TakeAnswer(m_DiscardDialogId);
    if (Answer == -2)
    {
        // Gone without an answer: nothing is discarded.
        m_bRefresh = true;
        return;
    }
    if (Answer == -1)
    {
        // The refresh is consumed once, so the guidance is set on the first waiting frame and not
        // again on later ones.
        if (m_bRefresh)
        {
            m_bRefresh = false;
            ShowGuidance(TEXT("eqitem_cmd_discard_confirm"));
        }
        return;
    }
    if (Answer != 0)
    {
        // A no keeps the command state; the refresh brings back the guidance line that the confirm
        // text replaced.
        m_bRefresh = true;
        return;
    }
    const FDaxPartyItemEntry* Entry = GetCursorEntry();
    UDaxMenuParty* P = Party();
    // SourceRow is the row in the party's own list, not the position in the sub-list shown, so it
    // is what the delete calls need. Without an entry, or with a negative row, nothing is deleted,
    // yet the lists are still rebuilt and the state left.
    if (Entry && Entry->SourceRow >= 0)
    {
        if (m_Category == 0)
            ItemDel_PartyEquip_Weapon(Entry->SourceRow);
        else
            ItemDel_PartyEquip_Accessory(Entry->SourceRow);
    }
    // The entries were built before the deletion, so they are rebuilt before the list state reads
    // them. Entry is not used past this point. The cursor returns to 0 because its old position
    // may lie beyond the shorter list.
    if (P)
        P->RebuildItemLists(-1);
    m_Cursor = 0;
    RequestState(DAXPARTYGOODS_STATE_LIST);
}

// ---- State 3: slot choice ----

void UDaxMenuPartyGoodsCtrl::EnterSlot()
{
    if (UDaxMenuParty* P = Party())
        P->SetUnitInfoSmallUnit(0);
    // Starts on the first slot of the pair: main hand for weapons, accessory 1 otherwise. Coming
    // back from the two-handed question passes through here too if the state is entered anew.
    m_SlotKind = m_Category == 0 ? 0 : 2;
    if (Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot(0) == 1)
        m_Flags |= DAXPARTYGOODS_SUB_LOCKED;
    else
        m_Flags &= ~DAXPARTYGOODS_SUB_LOCKED;
    // Makes UpdateSlot ignore the keys for one update, so the decide press that opened the slot
    // choice cannot also equip the item.
    m_Flags |= DAXPARTYGOODS_SKIP_INPUT;
}

void UDaxMenuPartyGoodsCtrl::RefreshSlot()
{
    // The help target here is what unit 0 wears in the chosen slot, not the entry under the
    // cursor, so the two can be compared. These defaults remain only if unit 0 has no row.
    m_HelpKind = 1;
    m_HelpKey = -1;
    m_HelpSubValue = 0;
    if (const FUnitParamRow* Unit = PartyData_Character(0))
    {
        if (m_SlotKind == 0 || m_SlotKind == 1)
        {
            if (const FWornWeaponRow* Worn = PartyData_WornWeapon(*Unit, m_SlotKind))
            {
                m_HelpKey = Worn->km_eq_globalkey;
                m_HelpSubValue = Worn->km_eq_lv;
            }
        }
        else if (m_SlotKind == 2)
            m_HelpKey = Unit->km_eq_accessory1;
        else if (m_SlotKind == 3)
            m_HelpKey = Unit->km_eq_accessory2;
        // An empty slot may hold any negative key; it is brought to -1 and the level read with it
        // is dropped. DaxPartyGoods_HelpKindOf then gives kind 0.
        if (m_HelpKey < 0)
        {
            m_HelpKey = -1;
            m_HelpSubValue = 0;
        }
        m_HelpKind = DaxPartyGoods_HelpKindOf(m_HelpKey);
    }
    const FDaxPartyItemEntry* Entry = GetCursorEntry();
    const uint32 Bits = Entry ? Entry->Flags : 0u;
    // Only the hands can misfit; slots 2 and 3 always get the plain slot guidance. A missing entry
    // has no bits and so counts as a misfit in either hand.
    const bool bMainMisfit = m_SlotKind == 0 && !(Bits & DAXPARTYITEM_EQUIP_FIRST);
    const bool bSubMisfit = m_SlotKind == 1 && !(Bits & DAXPARTYITEM_EQUIP_SECOND);
    ShowGuidance(bMainMisfit  ? TEXT("equip_select_item_err3")
                 : bSubMisfit ? TEXT("equip_select_item_err2")
                              : TEXT("equip_select_slot"));
    // Cleared first, so the preview of the slot just left does not stay beside the new one, and a
    // misfitting slot shows none.
    ClearPreviews();
    if (!bMainMisfit && !bSubMisfit)
        if (UDaxMenuParty* P = Party())
            P->SetUnitInfoSmallPreview(m_SlotKind, 1,
                                       PartyKey(m_Category == 0 ? PartyWeaponKey : PartyAccessoryKey,
                                                Entry ? Entry->SourceRow : -1));
}

void UDaxMenuPartyGoodsCtrl::UpdateSlot()
{
    UDaxMenuParty* P = Party();
    // The slot choice depends on the equip-slot screen being open and on category 0 or 1; if
    // either fails, control falls back to the list before any key is read.
    if (!P || !P->IsEquipSlotOpen() || !IsCategoryEquipment())
    {
        RequestState(DAXPARTYGOODS_STATE_LIST);
        return;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshSlot();
    }
    // Checked after the refresh, so guidance, help and preview are already up to date on the frame
    // whose keys are skipped.
    if (m_Flags & DAXPARTYGOODS_SKIP_INPUT)
    {
        m_Flags &= ~DAXPARTYGOODS_SKIP_INPUT;
        return;
    }
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        const FDaxPartyItemEntry* Entry = GetCursorEntry();
        m_Flags = ComputePermission(Entry);
        if (!(m_Flags & DAXPARTYGOODS_CAN_EQUIP))
        {
            Sound(163);
            return;
        }
        const int32 Key =
            PartyKey(m_SlotKind <= 1 ? PartyWeaponKey : PartyAccessoryKey, Entry ? Entry->SourceRow : -1);
        // A two-handed weapon for the main hand needs consent only if the sub hand holds
        // something. With an empty sub hand the code falls through to the ordinary swap.
        if (m_SlotKind == 0 && Entry && (Entry->Flags & DAXPARTYITEM_TWO_HANDED))
        {
            const FUnitParamRow* Unit = PartyData_Character(0);
            const FWornWeaponRow* Sub = Unit ? PartyData_WornWeapon(*Unit, 1) : nullptr;
            if (Sub && Sub->km_eq_globalkey >= 0)
            {
                Sound(162);
                // Kept for UpdateTwoHanded, which equips this key after a yes without looking at
                // the cursor again.
                m_PendingWeaponKey = Key;
                RequestState(DAXPARTYGOODS_STATE_TWO_HANDED);
                return;
            }
        }
        // Three outcomes: 0 is done, a negative result only sounds the refusal, and a positive one
        // opens the list-full message. The last two stay in this state with the cursor unmoved.
        const int32 Result = Script_PlayerUnit_SwapEquipment(0, m_SlotKind, Key);
        if (Result == 0)
        {
            ClearPreviews();
            Sound(166);
            P->ResetEquipSlotPanel();
            P->RebuildItemLists(-1);
            m_Cursor = 0;
            RequestState(DAXPARTYGOODS_STATE_LIST);
        }
        else if (Result < 0)
            Sound(163);
        else
        {
            OpenListFull(Key == -1 ? TEXT("equip_list_full") : TEXT("equip_list_full2"));
            Sound(162);
        }
        return;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        Sound(164);
        RequestState(DAXPARTYGOODS_STATE_COMMAND);
        return;
    }
    if (!IsVKeyRpt(PELLKEY_UP) && !IsVKeyRpt(PELLKEY_DOWN))
        return;
    // The two slots of the pair: the weapon hands, unless the sub hand is
    // locked, or the accessory slots.
    if (m_Category == 0 && (m_Flags & DAXPARTYGOODS_SUB_LOCKED))
        return;
    // The pair is First and First + 1. With accessories, First is 2: from slot 3, up goes to 2
    // even on a repeat, while down wraps to 2 only on a fresh press.
    const int32 First = m_Category == 0 ? 0 : 2;
    const bool bUp = IsVKeyRpt(PELLKEY_UP);
    const bool bFresh = IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN);
    const bool bAtFirst = m_SlotKind == First;
    if (bUp ? !bAtFirst : bAtFirst)
        m_SlotKind = bUp ? First : First + 1;
    else if (bFresh)
        m_SlotKind = bUp ? First + 1 : First;
    else
        return;
    Sound(161);
    m_bRefresh = true;
}

void UDaxMenuPartyGoodsCtrl::OpenListFull(const TCHAR* Label)
{
    // Reset first, so a failure to open leaves no stale id; the new id is stored only once the
    // message is set up.
    m_ListFullMessageId = -1;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    const int32 Id = Windows->CreateWindow<UPellSystemMessageWindow>();
    auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Id);
    if (!Message)
        return;
    Message->ShowMessageByLabel(FString(Label), 1, 1);
    Message->SetLateDraw(true);
    Message->SetLayer(DAXPARTYGOODS_DIALOG_LAYER);
    m_ListFullMessageId = Id;
}

void UDaxMenuPartyGoodsCtrl::UpdateListFull()
{
    m_bRefresh = false;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The message is not closed here; its id is held until the window manager no longer finds the
    // window.
    if (!Windows || !Windows->FindWindow(m_ListFullMessageId))
        m_ListFullMessageId = -1;
}

// ---- State 4: two-handed question ----

void UDaxMenuPartyGoodsCtrl::EnterTwoHanded()
{
    // If the dialog cannot open, the id is -1 and UpdateTwoHanded treats it as a no, returning to
    // the slot choice instead of waiting forever.
    m_TwoHandedDialogId = OpenQuestion(TEXT("equip_two_handed"), TwoHandedYesSound);
}

void UDaxMenuPartyGoodsCtrl::UpdateTwoHanded()
{
    if (m_bRefresh)
    {
        m_bRefresh = false;
        ShowGuidance(TEXT("equip_two_handed"));
    }
    const int32 Answer = TakeAnswer(m_TwoHandedDialogId);
    if (Answer == -1)
        return;
    // Gone without an answer counts as no.
    if (Answer != 0)
    {
        RequestState(DAXPARTYGOODS_STATE_SLOT);
        return;
    }
    const int32 Result = Script_PlayerUnit_SwapEquipment(0, m_SlotKind, m_PendingWeaponKey);
    if (Result == 0)
    {
        if (UDaxMenuParty* P = Party())
        {
            P->RebuildItemLists(-1);
            P->ResetEquipSlotPanel();
        }
        m_Cursor = 0;
        RequestState(DAXPARTYGOODS_STATE_LIST);
        return;
    }
    // The pending key names a weapon row, so the plain list-full label UpdateSlot uses for key -1
    // is not needed. A negative result returns to the slot choice without a message.
    if (Result > 0)
        OpenListFull(TEXT("equip_list_full2"));
    RequestState(DAXPARTYGOODS_STATE_SLOT);
}

// ---- Direct equip ----

void UDaxMenuPartyGoodsCtrl::StartDirectEquip(int32 InMode, int32 InCategory, int32 PartyRow)
{
    if (InMode != 1)
        return;
    m_EntryMode = 1;
    // Goes straight to the slot choice, bypassing list and command menu, so the category, sub-list
    // and cursor those would have set are filled in below.
    RequestState(DAXPARTYGOODS_STATE_SLOT);
    m_Category = InCategory != 0 ? 1 : 0;
    m_SlotKind = m_Category == 0 ? 0 : 2;
    m_SubList = 0;
    m_Cursor = 0;
    if (const FDaxPartyItemGroup* Lists = GetCategoryLists())
        for (size_t L = 0; L < Lists->size(); ++L)
            for (size_t I = 0; I < (*Lists)[L].size(); ++I)
                if ((*Lists)[L][I].SourceRow == PartyRow)
                {
                    // The first match wins and both indices are set together: a row found as the
                    // third entry of the second sub-list gives m_SubList 1 and m_Cursor 2.
                    m_SubList = int32(L);
                    m_Cursor = int32(I);
                    return;
                }
    if (UDaxMenuParty* P = Party())
        P->SetDirectEquipOpen(0, 0);
}
