// The party menu manager: which screens each way into the menu opens and
// closes, the switches between the top and the other screens, and the
// settings passed to the shared unit-info, equipment-slot and sort screens.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"

#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cstring>

// Opens, closes and switches the party menu's screens, each held by an integer id that the getters
// at the end turn back into a typed pointer. The full menu, the union board and the guild's member
// screen stand on SetBaseOpen, which prepares the item lists, the help and three shared screens;
// closing takes the main screen away first and this base last. Direct equip builds a smaller base
// of its own. OpenFlags remembers the way in and whether the field was paused. The setters for
// shared screens look the controller up on each call and do nothing when it is absent.
IMPLEMENT_CLASS(UDaxMenuParty)

UDaxMenuParty::UDaxMenuParty() : FTickableObject(false)
{
    // The class's template object runs this constructor too; without the test it would register
    // for ticking like a live menu.
    if (!IsTemplate())
        Register();
}

void UDaxMenuParty::BeginDestroy()
{
    // Taken off the tick list before the base class begins the destruction, so no tick reaches an
    // object that is going away.
    Unregister();
    Super::BeginDestroy();
}

UDaxMenuParty* DaxMenuParty_Get()
{
    // Null when there is no menu manager or it has no party menu, so callers must test the result.
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    IDaxMenuParty* Ops = Menus ? Menus->GetMenuParty() : nullptr;
    return Ops ? Ops->AsMenuParty() : nullptr;
}

namespace
{
// The hidden state of the large screen; the slot screen's two states.
constexpr uint8 BIG_HIDDEN = DAXPARTYBIG_STATE_HIDDEN;
constexpr uint8 SLOT_HIDDEN = 0;
constexpr uint8 SLOT_SHOWN = 1;

// t_unit_param: the special item.
constexpr int32 UNIT_SPECIAL_ITEM_AT = 176;
// 176 + 4 = 180 bytes: the row lookup is asked for this size so that the four-byte read at 176
// ends within the row.
constexpr int32 UNIT_BYTES = UNIT_SPECIAL_ITEM_AT + 4;

// The party item references the direct equip takes.
constexpr uint32 PARTY_ACCESSORY_SHEET = 0xE7;
// The upper 16 bits select the kind and the lower 16 the item: 0xE80005 is weapon 5, as 0xE70005
// is accessory 5.
constexpr int32 PARTY_WEAPON_FIRST = 0xE80000;
constexpr int32 PARTY_WEAPON_LAST = 0xE8FFFF;

// The large screen's modes.
constexpr int32 BIG_MODE_LAST_VOICED = 2;
constexpr int32 BIG_MODE_EQUIP = 3;
constexpr int32 BIG_MODE_SKILL = 4;

UPellMenuManager* Menus()
{
    return UPellMenuManager::GetInstance();
}

UDaxMenuInfo* MenuInfo()
{
    return PellMenu_GetMenuInfo();
}

// Null without a window manager, for an id of 0 or below, for an id with no window, and for a
// window of another class. Looked up afresh each time, so no pointer to a closed screen is kept.
template <class T> T* FindCtrl(int32 Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows && Id > 0 ? Cast<T>(Windows->FindWindow(Id)) : nullptr;
}

// Requested after screens change, so that objects a closed screen leaves behind need not wait for
// the regular collection.
void ForceCollection()
{
    if (UWorld* World = GWorld)
        World->ForceGarbageCollection();
}

void ShowMenuBack(bool bShow)
{
    if (UDaxMenuInfo* Info = MenuInfo())
        Info->SetMenuBackPanelVisible(bShow);
}

// Whether the first player controller is on its way back to the title.
bool IsReturningToTitle()
{
    const auto* Player = Cast<AQuorPlayerController>(GWorld ? GWorld->GetPlayerController(0) : nullptr);
    return Player && (Player->StateB & QPCB_BACK_TO_TITLE) != 0;
}

// The range is tested before the lookup; null means the unit is out of range or has no row of the
// wanted size.
const uint8* UnitRow(int32 Unit, int32 Bytes)
{
    if (Unit < 0 || Unit >= PellSheet_RowCount(QuorPlanSheet::t_unit_param))
        return nullptr;
    return PellSheet_FindRow(QuorPlanSheet::t_unit_param, Unit, Bytes);
}

int32 ReadInt(const uint8* Row, int32 Offset)
{
    // Copied byte by byte because a row is raw bytes: reading through a cast pointer would rely on
    // alignment and break the aliasing rules.
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

} // namespace

// ---- The whole menu ----

void UDaxMenuParty::OpenSharedScreens(int32 Switches)
{
    // The three shared screens are opened ahead of use but kept hidden, so that a screen can later
    // bring one up with a mere state request. Switches fills all four slot values: 0 from the full
    // menu, 1 from direct equip.
    SetUnitInfoBigOpen(1);
    if (auto* Big = GetUnitInfoBigCtrl())
        Big->RequestState(BIG_HIDDEN);
    SetUnitInfoSmallOpen(1);
    if (auto* Small = GetUnitInfoSmallCtrl())
    {
        Small->SetShown(false);
        Small->SetUnit(0);
    }
    SetEquipSlotOpen(1);
    if (auto* Slot = GetEquipSlotCtrl())
    {
        // A locked slot screen keeps its state, the same rule that SetEquipSlotShown follows for
        // hiding.
        if (!Slot->IsLocked())
            Slot->RequestState(SLOT_HIDDEN);
        Slot->SetUnit(0);
        Slot->SetValues(Switches, Switches, Switches, Switches, nullptr);
    }
}

void UDaxMenuParty::CloseSharedScreens()
{
    // The reverse of the opening order: slot, small, large. Each is hidden while its controller
    // can still be found, then closed.
    if (auto* Slot = GetEquipSlotCtrl())
        if (!Slot->IsLocked())
            Slot->RequestState(SLOT_HIDDEN);
    SetEquipSlotOpen(0);
    if (auto* Small = GetUnitInfoSmallCtrl())
        Small->SetShown(false);
    SetUnitInfoSmallOpen(0);
    if (auto* Big = GetUnitInfoBigCtrl())
        Big->RequestState(BIG_HIDDEN);
    SetUnitInfoBigOpen(0);
}

void UDaxMenuParty::ForgetSharedScenes()
{
    UPellMenuManager* M = Menus();
    if (!M)
        return;
    // Both callers run this after closing the shared screens and before ForceCollection, so
    // whatever is let go here is already free when the collection comes.
    M->Resources.ForgetUIScene(40);
    M->Resources.ForgetUIScene(41);
    M->ClearSavedIndexList2(-1);
    M->ClearSavedIndexList3(-1);
}

void UDaxMenuParty::SetBaseOpen(int32 bInOpen, int32 bPauseField)
{
    UPellMenuManager* M = Menus();
    if (bInOpen)
    {
        OpenFlags |= DAXPARTY_OPEN_SHARED;
        // The bit records whether this opening paused the field. The closing half reads it and not
        // its own bPauseField argument, so a caller may pass either value when closing.
        OpenFlags = bPauseField ? (OpenFlags | DAXPARTY_OPEN_PAUSED) : (OpenFlags & ~DAXPARTY_OPEN_PAUSED);
        if (bPauseField && GQuorField)
            GQuorField->SetMenuMode(true, 8, nullptr);
        // Emptied on opening and again on closing, so each unit may speak once more in the next
        // visit to the menu.
        VoicedUnits2.clear();
        RebuildItemLists(-1);
        if (M)
            M->CreateHelpMenu();
        OpenSharedScreens(0);
        if (UDaxMenuInfo* Info = MenuInfo())
            Info->SetSkillHelpOpen(true);
        return;
    }
    // Closing undoes the opening: skill help, shared screens, help menu, then the lists. The
    // shared bit goes last, so it is still set while the screens shut down.
    if (UDaxMenuInfo* Info = MenuInfo())
        Info->SetSkillHelpOpen(false);
    CloseSharedScreens();
    if (M)
    {
        M->ReleaseHelpMenu();
        M->ClearInfoMessage1();
    }
    ClearItemLists();
    VoicedUnits2.clear();
    // A resume pairs with its pause: the bit goes with it, so a later close
    // (a close-all) does not take the field out of another menu's mode.
    if (OpenFlags & DAXPARTY_OPEN_PAUSED)
    {
        OpenFlags &= ~DAXPARTY_OPEN_PAUSED;
        // On the way back to the title the pause bit is dropped but the field stays in menu mode.
        if (GQuorField && !IsReturningToTitle())
            GQuorField->SetMenuMode(false, 0, nullptr);
    }
    ForgetSharedScenes();
    ForceCollection();
    OpenFlags &= ~DAXPARTY_OPEN_SHARED;
}

void UDaxMenuParty::SetOpen(int32 bInOpen, int32 bPauseField)
{
    if (bInOpen)
    {
        // The lists and shared screens are made before the top screen that stands on them; closing
        // runs the other way round, the top screen first.
        SetBaseOpen(1, bPauseField);
        ShowMenuBack(true);
        PellMenuScreen_OpenScreen(TopCtrlId, UDaxMenuPartyTopCtrl::StaticClass());
        return;
    }
    PellMenuScreen_CloseScreen(TopCtrlId);
    ShowMenuBack(false);
    SetBaseOpen(0, bPauseField);
}

void UDaxMenuParty::SetOpenForUnitInfo(int32 bInOpen, int32 bPauseField)
{
    // The flag is set before the screens open and cleared after they have closed, so code run by
    // either step can still tell which way in was used. SetOpenForSave keeps the same order with
    // its own flag.
    if (bInOpen)
    {
        OpenFlags |= DAXPARTY_OPEN_UNITINFO;
        SetOpen(1, bPauseField);
    }
    else
    {
        SetOpen(0, bPauseField);
        OpenFlags &= ~DAXPARTY_OPEN_UNITINFO;
    }
    ForceCollection();
}

void UDaxMenuParty::SetOpenForSave(int32 bInOpen, int32 bPauseField)
{
    if (bInOpen)
    {
        OpenFlags |= DAXPARTY_OPEN_SAVE;
        SetOpen(1, bPauseField);
    }
    else
    {
        SetOpen(0, bPauseField);
        OpenFlags &= ~DAXPARTY_OPEN_SAVE;
    }
    ForceCollection();
}

void UDaxMenuParty::SetOpenForUnionBoard(int32 bInOpen, int32 bPauseField)
{
    // Prepares the base and the back panel without opening a board; that is left to
    // SetUnionBoardOpen or SwitchToUnionBoard. Closing does take the board away, whichever of them
    // opened it.
    if (bInOpen)
    {
        OpenFlags |= DAXPARTY_OPEN_UNIONBOARD;
        SetBaseOpen(1, bPauseField);
        ShowMenuBack(true);
    }
    else
    {
        // The board goes, also when its opener opened it as one outside.
        PellMenuScreen_CloseScreen(UnionBoardCtrlId);
        OpenFlags &= ~DAXPARTY_OPEN_UNIONBOARD_OUTSIDE;
        ShowMenuBack(false);
        SetBaseOpen(0, bPauseField);
        OpenFlags &= ~DAXPARTY_OPEN_UNIONBOARD;
    }
    ForceCollection();
}

// Puts the member screen in place of the guild menu and later brings the guild back. Returns 1
// after opening and 0 after closing; a missing guild skips only the guild's steps.
int32 UDaxMenuParty::SetMemberOpenFromGuild(int32 bInOpen)
{
    UPellMenuManager* M = Menus();
    UDaxMenuGuild* Guild = M ? M->GetMenuGuild() : nullptr;
    if (bInOpen)
    {
        if (Guild)
        {
            // The guild stays marked open beneath the member screen.
            Guild->SetOpen(0, 1);
            Guild->m_StateFlags |= DAXGUILD_OPEN;
        }
        // Opened with no pause, so the pause bit stays clear and the matching close leaves the
        // field's menu mode alone.
        SetBaseOpen(1, 0);
        ShowMenuBack(true);
        PellMenuScreen_OpenScreen(MemberCtrlId, UDaxMenuPartyMemberCtrl::StaticClass());
        // The controller exists only once the screen is open, so the mode has to be set after
        // OpenScreen.
        if (auto* Member = GetMemberCtrl())
            Member->SetMode(1);
        ForceCollection();
        return 1;
    }
    PellMenuScreen_CloseScreen(MemberCtrlId);
    ShowMenuBack(false);
    SetBaseOpen(0, 0);
    if (Guild)
    {
        // The guild comes back only after the party base is gone, in its full form if
        // DAXGUILD_FULL is still set.
        Guild->SetOpen(1, (Guild->m_StateFlags & DAXGUILD_FULL) ? 1 : 0);
        // Back on the guild's top menu at its dismiss item.
        if (auto* Top = Cast<UDaxMenuGuildTopPanelMenu>(Guild->GetTopMenu()))
            Top->Cursor = DAXGUILDTOP_DISMISS;
    }
    ForceCollection();
    return 0;
}

void UDaxMenuParty::SetDirectEquipOpen(int32 bInOpen, int32 ItemId)
{
    if (bInOpen)
    {
        // Example: 0xE70012 shifted right by 16 is 0xE7, an accessory, and is passed on as kind 1,
        // item 0x12; 0xE80003 lies in the weapon range and gives kind 0, item 3. Any other id
        // returns before a flag or screen has changed. The unsigned cast keeps a negative id from
        // matching.
        const bool bAccessory = (uint32(ItemId) >> 16) == PARTY_ACCESSORY_SHEET;
        const bool bWeapon = ItemId >= PARTY_WEAPON_FIRST && ItemId <= PARTY_WEAPON_LAST;
        if (!bAccessory && !bWeapon)
            return;
        OpenFlags |= DAXPARTY_OPEN_SHARED;
        VoicedUnits2.clear();
        RebuildItemLists(-1);
        // Only the lists and shared screens are prepared: this way in makes no help menu, opens no
        // skill help and does not pause the field.
        OpenSharedScreens(1);
        ShowMenuBack(true);
        PellMenuScreen_OpenScreen(GoodsCtrlId, UDaxMenuPartyGoodsCtrl::StaticClass());
        if (auto* Goods = GetGoodsCtrl())
            Goods->StartDirectEquip(1, bWeapon ? 0 : 1, ItemId & 0xFFFF);
        return;
    }
    // The goods screen closes with any id: it hands itself back with (0, 0).
    PellMenuScreen_CloseScreen(GoodsCtrlId);
    ShowMenuBack(false);
    CloseSharedScreens();
    UPellMenuManager* M = Menus();
    if (M)
    {
        // The help menu was not created by this way in, so its current help is only hidden, where
        // SetBaseOpen would release the menu.
        if (UPellHelpMenu* Help = M->GetHelpMenu())
            Help->HideCurrentHelp();
        M->ClearInfoMessage1();
    }
    ClearItemLists();
    VoicedUnits2.clear();
    ForgetSharedScenes();
    ForceCollection();
    OpenFlags &= ~DAXPARTY_OPEN_SHARED;
}

void UDaxMenuParty::SetUnionBoardOpen(int32 bInOpen)
{
    // Opens or closes the board alone: no lists, shared screens or back panel are touched, so a
    // caller that needs them must have set them up through SetOpenForUnionBoard.
    if (bInOpen)
    {
        OpenFlags |= DAXPARTY_OPEN_UNIONBOARD_OUTSIDE;
        PellMenuScreen_OpenScreen(UnionBoardCtrlId, UDaxMenuPartyUnionBoardCtrl::StaticClass());
    }
    else
    {
        PellMenuScreen_CloseScreen(UnionBoardCtrlId);
        OpenFlags &= ~DAXPARTY_OPEN_UNIONBOARD_OUTSIDE;
    }
    ForceCollection();
}

void UDaxMenuParty::CloseAll()
{
    // The main screens go first, since they stand on the base that SetBaseOpen takes down next.
    // The field resumes only if the pause bit is still set, whatever the second argument says.
    PellMenuScreen_CloseScreen(UnionBoardCtrlId);
    PellMenuScreen_CloseScreen(MemberCtrlId);
    PellMenuScreen_CloseScreen(GoodsCtrlId);
    PellMenuScreen_CloseScreen(QuestCtrlId);
    PellMenuScreen_CloseScreen(MascotCtrlId);
    PellMenuScreen_CloseScreen(TopCtrlId);
    ShowMenuBack(false);
    SetBaseOpen(0, 1);
    if (UDaxMenuInfo* Info = MenuInfo())
        Info->HideMenuBackPanel();
    // The base has already asked these three to close; closing them by id again covers one that
    // remains. The sort submenu is no part of the base and needs its own close.
    PellMenuScreen_CloseScreen(UnitInfoBigCtrlId);
    PellMenuScreen_CloseScreen(UnitInfoSmallCtrlId);
    PellMenuScreen_CloseScreen(EquipSlotCtrlId);
    PellMenuScreen_CloseScreen(SortMenuId);
}

// Swaps the top screen for another, or back, while the base stays up, so lists and shared screens
// survive the switch. The old screen is closed before the new one opens. Id is a reference to the
// manager's own field, so an id given on opening lands where the getters read it.
void UDaxMenuParty::SwitchScreen(int32& Id, UClass* Class, int32 bOn)
{
    if (bOn)
    {
        PellMenuScreen_CloseScreen(TopCtrlId);
        PellMenuScreen_OpenScreen(Id, Class);
    }
    else
    {
        PellMenuScreen_CloseScreen(Id);
        PellMenuScreen_OpenScreen(TopCtrlId, UDaxMenuPartyTopCtrl::StaticClass());
    }
    ForceCollection();
}

void UDaxMenuParty::SwitchToUnionBoard(int32 bOn)
{
    SwitchScreen(UnionBoardCtrlId, UDaxMenuPartyUnionBoardCtrl::StaticClass(), bOn);
}

void UDaxMenuParty::SwitchToMember(int32 bOn)
{
    SwitchScreen(MemberCtrlId, UDaxMenuPartyMemberCtrl::StaticClass(), bOn);
}

void UDaxMenuParty::SwitchToGoods(int32 bOn)
{
    SwitchScreen(GoodsCtrlId, UDaxMenuPartyGoodsCtrl::StaticClass(), bOn);
}

void UDaxMenuParty::SwitchToQuest(int32 bOn)
{
    SwitchScreen(QuestCtrlId, UDaxMenuPartyQuestCtrl::StaticClass(), bOn);
}

void UDaxMenuParty::SwitchToMascot(int32 bOn)
{
    SwitchScreen(MascotCtrlId, UDaxMenuPartyMascotCtrl::StaticClass(), bOn);
}

// ---- The large unit-info screen ----

void UDaxMenuParty::SetUnitInfoBigOpen(int32 bInOpen)
{
    PellMenuScreen_SetScreen(UnitInfoBigCtrlId, UDaxMenuPartyUnitInfoBigCtrl::StaticClass(), bInOpen);
}

void UDaxMenuParty::SetUnitInfoBigShown(int32 bShown)
{
    // Only a request: the controller holds a current and a requested state, and IsUnitInfoBigShown
    // looks at both.
    if (auto* Big = GetUnitInfoBigCtrl())
        Big->RequestState(bShown ? DAXPARTYBIG_STATE_MAIN : BIG_HIDDEN);
}

void UDaxMenuParty::SetUnitInfoBigUnits(const TArray<int32>& Units, int32 Position)
{
    auto* Big = GetUnitInfoBigCtrl();
    if (!Big)
        return;
    // A reference into the controller, so the filtering below edits the screen's own list and
    // leaves the caller's Units as it was.
    TArray<int32>& List = Big->m_UnitIndices;
    List = Units;
    int32 Pos = Position;
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_unit_param);
    // Runs from the back so that erasing an entry does not shift those still to be checked. Units
    // out of range or without a row are dropped.
    for (size_t I = List.size(); I-- > 0;)
    {
        const int32 Unit = List[I];
        if (Unit < 0 || Unit >= Rows || !PellSheet_FindRow(QuorPlanSheet::t_unit_param, Unit, 1))
            List.erase(List.begin() + std::ptrdiff_t(I));
    }
    // The position is limited after the filtering: units {5, -1, 9} at position 2 become {5, 9},
    // Last is 1 and the position ends at 1. For an empty list Last is -1, and the second test
    // brings the position back to 0, so the upper limit must be applied first.
    const int32 Last = int32(List.size()) - 1;
    if (Pos > Last)
        Pos = Last;
    if (Pos < 0)
        Pos = 0;
    UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = Pos;
    // One flag per unit, at the same index as in the list, so the flags have to be rebuilt after
    // the filtering and before OnUnitsSet.
    Big->m_LockedFlags.clear();
    for (int32 Unit : List)
        Big->m_LockedFlags.push_back(DaxPartyBig_LockedFlag(Unit));
    // The data, the cursors and the shown unit (the manager's current unit).
    Big->OnUnitsSet();
}

void UDaxMenuParty::SetUnitInfoBigMode(int32 Mode)
{
    auto* Big = GetUnitInfoBigCtrl();
    if (!Big)
        return;
    // The swap permission is withdrawn on each call and given again only in the equip mode, so it
    // does not leak from one mode into the next.
    Big->m_Flags &= ~DAXPARTYBIG_CAN_SWAP;
    // Stored as a byte, while the tests below use the full number: -1 is stored as 255 and takes
    // none of the branches.
    Big->m_Mode = uint8(Mode);
    if (Mode >= 0 && Mode <= BIG_MODE_LAST_VOICED)
    {
        UPellMenuManager* M = Menus();
        const IDaxMenuGuild* Guild = M ? M->GetMenuGuildOps() : nullptr;
        // The unit speaks only when the guild menu is not open. SetMemberOpenFromGuild leaves the
        // guild marked open, which matters to this test.
        if (!Guild || !Guild->IsOpen())
            PlayUnitVoiceOnce2(CurrentUnit);
    }
    else if (Mode == BIG_MODE_EQUIP)
    {
        // The script call answers whether swapping is forbidden, so 0 grants the permission.
        if (Script_PlayerUnit_CanNotSwapMainSubWeapon(0) == 0)
            Big->m_Flags |= DAXPARTYBIG_CAN_SWAP;
        RebuildItemLists(0);
        Big->m_Flags |= DAXPARTYBIG_CAN_CHANGE;
        Big->RequestState(DAXPARTYBIG_STATE_EQUIP);
    }
    else if (Mode == BIG_MODE_SKILL)
        Big->RequestState(DAXPARTYBIG_STATE_SKILL);
}

bool UDaxMenuParty::IsUnitInfoBigShown() const
{
    const auto* Big = GetUnitInfoBigCtrl();
    // Counts as shown until both states are hidden: a screen on its way out (current main,
    // requested hidden) or on its way in still gives true.
    return Big && !(Big->CurrentState == BIG_HIDDEN && Big->RequestedState == BIG_HIDDEN);
}

int32 UDaxMenuParty::GetUnitInfoBigIndex() const
{
    // The position is a static of the class, so it can be read even when no large screen exists.
    return UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition;
}

// ---- The small unit-info screen ----

void UDaxMenuParty::SetUnitInfoSmallOpen(int32 bInOpen)
{
    PellMenuScreen_SetScreen(UnitInfoSmallCtrlId, UDaxMenuPartyUnitInfoSmallCtrl::StaticClass(), bInOpen);
}

void UDaxMenuParty::SetUnitInfoSmallShown(int32 bShown)
{
    if (auto* Small = GetUnitInfoSmallCtrl())
        Small->SetShown(bShown != 0);
}

void UDaxMenuParty::SetUnitInfoSmallUnit(int32 Unit)
{
    if (auto* Small = GetUnitInfoSmallCtrl())
        Small->SetUnit(Unit);
}

void UDaxMenuParty::SetUnitInfoSmallBackPanel(int32 bHold)
{
    auto* Small = GetUnitInfoSmallCtrl();
    if (!Small)
        return;
    const bool bOn = bHold != 0;
    // Compared before SetBackPanel overwrites the old value. The shared back panel is touched only
    // on a change, so repeating the same request cannot hide one that another screen has shown.
    if (bOn != Small->HasBackPanel())
        ShowMenuBack(bOn);
    Small->SetBackPanel(bOn);
}

void UDaxMenuParty::SetUnitInfoSmallPreview(int32 Kind, int32 bOn, int32 Value)
{
    if (auto* Small = GetUnitInfoSmallCtrl())
        Small->SetPreview(Kind, bOn != 0, Value);
}

void UDaxMenuParty::ResetUnitInfoSmallPanel()
{
    // Drops only the unit remembered for the main panel; the screen's own unit and state stay.
    if (auto* Small = GetUnitInfoSmallCtrl())
        Small->MainPanelUnit = -1;
}

bool UDaxMenuParty::IsUnitInfoSmallShown() const
{
    const auto* Small = GetUnitInfoSmallCtrl();
    // True while either state is not hidden, as for the large screen.
    return Small && (Small->CurrentState != DAXPARTYSMALL_STATE_HIDDEN ||
                     Small->RequestedState != DAXPARTYSMALL_STATE_HIDDEN);
}

// ---- The equipment-slot screen ----

void UDaxMenuParty::SetEquipSlotOpen(int32 bInOpen)
{
    PellMenuScreen_SetScreen(EquipSlotCtrlId, UDaxMenuPartyEquipSlotCtrl::StaticClass(), bInOpen);
}

void UDaxMenuParty::SetEquipSlotShown(int32 bShown)
{
    auto* Slot = GetEquipSlotCtrl();
    // The lock stops hiding but not showing. A hide request ignored here is not kept, so it must
    // be made again after unlocking.
    if (!Slot || (Slot->IsLocked() && !bShown))
        return;
    Slot->SetRequestedState(bShown ? SLOT_SHOWN : SLOT_HIDDEN);
}

// The argument is a unit and goes to the controller's SetUnit. SetEquipSlotCursor reads that unit,
// so call this first when both change.
void UDaxMenuParty::SetEquipSlotMode(int32 Unit)
{
    if (auto* Slot = GetEquipSlotCtrl())
        Slot->SetUnit(Unit);
}

void UDaxMenuParty::SetEquipSlotCursor(int32 Slot)
{
    auto* Ctrl = GetEquipSlotCtrl();
    if (!Ctrl)
        return;
    int32 Stored = Slot;
    // Slots from 4 up need a special item. If the unit's row holds -1 there, slot 4 is stored as
    // 3; slots 0 to 3 are stored unchanged, and so is slot 4 when the unit has no row.
    if (Slot >= 4)
        if (const uint8* Row = UnitRow(Ctrl->Unit, UNIT_BYTES))
            if (ReadInt(Row, UNIT_SPECIAL_ITEM_AT) == -1)
                Stored = 3;
    Ctrl->SlotCursor = Stored;
}

void UDaxMenuParty::SetEquipSlotLock(int32 bOn)
{
    if (auto* Slot = GetEquipSlotCtrl())
        Slot->Flags = bOn ? (Slot->Flags | DAXPARTYSLOT_LOCKED) : (Slot->Flags & ~DAXPARTYSLOT_LOCKED);
}

void UDaxMenuParty::SetEquipSlotHighlight(int32 bOn)
{
    if (auto* Slot = GetEquipSlotCtrl())
        Slot->Flags = bOn ? (Slot->Flags | DAXPARTYSLOT_HIGHLIGHT) : (Slot->Flags & ~DAXPARTYSLOT_HIGHLIGHT);
}

void UDaxMenuParty::SetEquipSlotOption4(int32 bOn)
{
    // Sets or clears a single bit, like the lock and the highlight, so the other slot flags keep
    // their values.
    if (auto* Slot = GetEquipSlotCtrl())
        Slot->Flags =
            bOn ? (Slot->Flags | DAXPARTYSLOT_STYLE_VIEW) : (Slot->Flags & ~DAXPARTYSLOT_STYLE_VIEW);
}

void UDaxMenuParty::SetEquipSlotValues(int32 A, int32 B, int32 C, int32 D, UObject* Object)
{
    if (auto* Slot = GetEquipSlotCtrl())
        Slot->SetValues(A, B, C, D, Object);
}

void UDaxMenuParty::ResetEquipSlotPanel()
{
    if (auto* Slot = GetEquipSlotCtrl())
        Slot->ResetMainPanel();
}

// ---- The sort submenu ----

void UDaxMenuParty::OpenSortMenu()
{
    // -1 means that no submenu is open. A second call returns here and keeps the running submenu
    // and its SortResult.
    if (SortMenuId != -1)
        return;
    SortResult = 0;
    PellMenuScreen_OpenScreen(SortMenuId, UDaxMenuPartyEtcPanelSubMenuSort::StaticClass());
}

void UDaxMenuParty::SetSortMenuParams(int32 Decide, int32 Cancel, int32 Up, int32 Down)
{
    // Reaches the submenu only while it is open, so the sounds, row count and row keys have to be
    // set after OpenSortMenu.
    if (auto* Sort = GetSortMenu())
        Sort->SetSounds(Decide, Cancel, Up, Down);
}

void UDaxMenuParty::SetSortItemCount(int32 Count)
{
    auto* Sort = GetSortMenu();
    if (!Sort)
        return;
    Sort->SetRowCount(Count);
    // A result beyond the new rows falls back to the first: with 4 rows a result of 5 becomes 0
    // and 3 stays.
    if (SortResult >= Count)
        SortResult = 0;
}

void UDaxMenuParty::SetSortItemFlag(int32 Row, int32 Key)
{
    if (auto* Sort = GetSortMenu())
        Sort->SetRowKey(Row, Key);
}

// ---- Voices ----

void UDaxMenuParty::PlayUnitVoiceOnce1(int32 Unit)
{
    // Unlike VoicedUnits2, this list is not emptied when the base opens or closes, so its units
    // stay silent across visits.
    if (std::find(VoicedUnits1.begin(), VoicedUnits1.end(), Unit) != VoicedUnits1.end())
        return;
    UPellMenuManager* M = Menus();
    // Recorded only when the voice was accepted; otherwise the next call tries again.
    if (M && M->PlayUnitVoice(1, Unit))
        VoicedUnits1.push_back(Unit);
}

int32 UDaxMenuParty::PlayUnitVoiceOnce2(int32 Unit)
{
    // Returns the index of a unit that has already spoken, and -1 in all other cases, also when it
    // speaks now. With {4, 7} in the list, unit 7 gives 1 and plays nothing; unit 9 plays, is
    // added at index 2 and still gives -1.
    const auto It = std::find(VoicedUnits2.begin(), VoicedUnits2.end(), Unit);
    if (It != VoicedUnits2.end())
        return int32(It - VoicedUnits2.begin());
    UPellMenuManager* M = Menus();
    if (M && M->PlayUnitVoice(2, Unit))
        VoicedUnits2.push_back(Unit);
    return -1;
}

// ---- The controllers by their ids ----

UDaxMenuPartyTopCtrl* UDaxMenuParty::GetTopCtrl() const
{
    // Like the getters below, gives null for a screen that is not open, so the result must be
    // tested before use.
    return FindCtrl<UDaxMenuPartyTopCtrl>(TopCtrlId);
}

UDaxMenuPartyUnionBoardCtrl* UDaxMenuParty::GetUnionBoardCtrl() const
{
    return FindCtrl<UDaxMenuPartyUnionBoardCtrl>(UnionBoardCtrlId);
}

UDaxMenuPartyMemberCtrl* UDaxMenuParty::GetMemberCtrl() const
{
    return FindCtrl<UDaxMenuPartyMemberCtrl>(MemberCtrlId);
}

UDaxMenuPartyGoodsCtrl* UDaxMenuParty::GetGoodsCtrl() const
{
    return FindCtrl<UDaxMenuPartyGoodsCtrl>(GoodsCtrlId);
}

UDaxMenuPartyQuestCtrl* UDaxMenuParty::GetQuestCtrl() const
{
    return FindCtrl<UDaxMenuPartyQuestCtrl>(QuestCtrlId);
}

UDaxMenuPartyMascotCtrl* UDaxMenuParty::GetMascotCtrl() const
{
    return FindCtrl<UDaxMenuPartyMascotCtrl>(MascotCtrlId);
}

UDaxMenuPartyUnitInfoBigCtrl* UDaxMenuParty::GetUnitInfoBigCtrl() const
{
    return FindCtrl<UDaxMenuPartyUnitInfoBigCtrl>(UnitInfoBigCtrlId);
}

UDaxMenuPartyUnitInfoSmallCtrl* UDaxMenuParty::GetUnitInfoSmallCtrl() const
{
    return FindCtrl<UDaxMenuPartyUnitInfoSmallCtrl>(UnitInfoSmallCtrlId);
}

UDaxMenuPartyEquipSlotCtrl* UDaxMenuParty::GetEquipSlotCtrl() const
{
    return FindCtrl<UDaxMenuPartyEquipSlotCtrl>(EquipSlotCtrlId);
}

UDaxMenuPartyEtcPanelSubMenuSort* UDaxMenuParty::GetSortMenu() const
{
    return FindCtrl<UDaxMenuPartyEtcPanelSubMenuSort>(SortMenuId);
}
