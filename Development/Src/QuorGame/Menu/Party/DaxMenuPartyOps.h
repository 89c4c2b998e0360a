// What the menu manager and the code below the party screens ask of the party
// menu manager, which lives in the party screens' library above them and is
// made by its class name. Only pure and inline members: a call through it
// needs nothing of that library, not even its type information (which the
// sanitizer's call checks read).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"

class UObject;
class UDaxMenuParty;

// Open flags of the party menu manager.
inline constexpr uint32 DAXPARTY_OPEN_SHARED = 0x1;
inline constexpr uint32 DAXPARTY_OPEN_PAUSED = 0x2;
inline constexpr uint32 DAXPARTY_OPEN_UNITINFO = 0x4;
inline constexpr uint32 DAXPARTY_OPEN_UNIONBOARD = 0x8;
inline constexpr uint32 DAXPARTY_OPEN_SAVE = 0x10;
inline constexpr uint32 DAXPARTY_OPEN_UNIONBOARD_OUTSIDE = 0x20;

class IDaxMenuParty
{
public:
    virtual ~IDaxMenuParty() = default;
    virtual UDaxMenuParty* AsMenuParty() = 0;

    // ---- The whole menu ----
    // The screens the party and guild menus share; the field paused (menu
    // mode 8) when asked and resumed at the close unless the title is near.
    virtual void SetBaseOpen(int32 bInOpen, int32 bPauseField) = 0;
    // The normal menu: the shared screens, the background and the top.
    virtual void SetOpen(int32 bInOpen, int32 bPauseField) = 0;
    // The top started for the unit-info screen alone, or for saving alone.
    virtual void SetOpenForUnitInfo(int32 bInOpen, int32 bPauseField) = 0;
    virtual void SetOpenForSave(int32 bInOpen, int32 bPauseField) = 0;
    // The shared screens and the background for the union board alone; the
    // caller opens the board (SetUnionBoardOpen).
    virtual void SetOpenForUnionBoard(int32 bInOpen, int32 bPauseField) = 0;
    // The member screen from the guild menu and back to it; 1 when opened.
    virtual int32 SetMemberOpenFromGuild(int32 bInOpen) = 0;
    // The goods screen for one party item (0xE7xxxx, 0xE8xxxx); any other id
    // does nothing.
    virtual void SetDirectEquipOpen(int32 bInOpen, int32 ItemId) = 0;
    virtual void SetUnionBoardOpen(int32 bInOpen) = 0;
    // Every party screen closed, the background closed outright.
    virtual void CloseAll() = 0;
    // Top to the screen (1) and back (0).
    virtual void SwitchToUnionBoard(int32 bOn) = 0;
    virtual void SwitchToMember(int32 bOn) = 0;
    virtual void SwitchToGoods(int32 bOn) = 0;
    virtual void SwitchToQuest(int32 bOn) = 0;
    virtual void SwitchToMascot(int32 bOn) = 0;
    virtual bool IsOpen() const = 0;
    virtual uint32 GetOpenFlags() const = 0;
    virtual void SetOpenFlags(uint32 Flags) = 0;
    void ClearOpenFlags(uint32 Bits) { SetOpenFlags(GetOpenFlags() & ~Bits); }

    // ---- The large unit-info screen ----
    virtual void SetUnitInfoBigOpen(int32 bInOpen) = 0;
    virtual void SetUnitInfoBigShown(int32 bShown) = 0;
    // The units the screen pages through (invalid ones left out) and the
    // position, held inside the list.
    virtual void SetUnitInfoBigUnits(const TArray<int32>& Units, int32 Position) = 0;
    virtual void SetUnitInfoBigMode(int32 Mode) = 0;
    virtual bool IsUnitInfoBigShown() const = 0;
    virtual int32 GetUnitInfoBigIndex() const = 0;
    // The unit the large unit-info screen showed last; -1 none.
    virtual int32 GetCurrentUnit() const = 0;

    // ---- The small unit-info screen ----
    virtual void SetUnitInfoSmallOpen(int32 bInOpen) = 0;
    virtual void SetUnitInfoSmallShown(int32 bShown) = 0;
    virtual void SetUnitInfoSmallUnit(int32 Unit) = 0;
    virtual void SetUnitInfoSmallBackPanel(int32 bHold) = 0;
    virtual void SetUnitInfoSmallPreview(int32 Kind, int32 bOn, int32 Value) = 0;
    virtual void ResetUnitInfoSmallPanel() = 0;
    virtual bool IsUnitInfoSmallShown() const = 0;

    // ---- The equipment-slot screen ----
    virtual void SetEquipSlotOpen(int32 bInOpen) = 0;
    // While locked only a show is passed on.
    virtual void SetEquipSlotShown(int32 bShown) = 0;
    virtual void SetEquipSlotMode(int32 Unit) = 0;
    virtual void SetEquipSlotCursor(int32 Slot) = 0;
    virtual void SetEquipSlotLock(int32 bOn) = 0;
    virtual void SetEquipSlotHighlight(int32 bOn) = 0;
    virtual void SetEquipSlotOption4(int32 bOn) = 0;
    virtual void SetEquipSlotValues(int32 A, int32 B, int32 C, int32 D, UObject* Object) = 0;
    virtual void ResetEquipSlotPanel() = 0;
    virtual bool IsEquipSlotOpen() const = 0;

    // ---- The sort submenu ----
    // Opens it while none is held; the result is 0 until it answers.
    virtual void OpenSortMenu() = 0;
    virtual void SetSortMenuParams(int32 Decide, int32 Cancel, int32 Up, int32 Down) = 0;
    virtual void SetSortItemCount(int32 Count) = 0;
    virtual void SetSortItemFlag(int32 Row, int32 Key) = 0;
    virtual bool IsSortMenuClosed() const = 0;
    // The chosen key once closed, -1 after a cancel.
    virtual int32 GetSortIndex() const = 0;

    // ---- Item lists and voices ----
    virtual void RebuildItemLists(int32 Unit) = 0;
    virtual const TArray<FDaxPartyItemGroup>& GetItemLists() const = 0;
    virtual int32 GetItemListVersion() const = 0;
    // Each unit's voice of kind 1 or 2 once while the lists live; the second
    // gives the unit's place in its list when it was already played.
    virtual void PlayUnitVoiceOnce1(int32 Unit) = 0;
    virtual int32 PlayUnitVoiceOnce2(int32 Unit) = 0;

    // ---- Names the callers know them by ----
    void SetGuildDismissOpen(int32 bOn) { SetMemberOpenFromGuild(bOn); }
    void OpenGoodsForEntry(int32 bInOpen, int32 ItemId) { SetDirectEquipOpen(bInOpen, ItemId); }
    void SetUnitInfoSmallMode(int32 Unit) { SetUnitInfoSmallUnit(Unit); }
    void SetEquipSlotUnits(int32 A, int32 B, int32 C, int32 D, UObject* Object)
    {
        SetEquipSlotValues(A, B, C, D, Object);
    }
    int32 GetItemListGeneration() const { return GetItemListVersion(); }
    void SetUnitInfoSmallForecast(int32 Kind, int32 bOn, int32 Value)
    {
        SetUnitInfoSmallPreview(Kind, bOn, Value);
    }
    void RefreshUnitInfoSmall() { ResetUnitInfoSmallPanel(); }
};
