// The party menu controller, as far as the menu manager uses it. Least body
// until the party menu is built: its calls are recorded in the controller
// journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"

class FCanvas;

class UDaxMenuParty : public FPellRecordingController
{
public:
    UDaxMenuParty() : FPellRecordingController(TEXT("MenuParty")) {}
    void Tick(float) { ++TickCount; }
    void Draw(FCanvas*) { ++DrawCount; }
    void CloseAll() { Record(TEXT("CloseAll")); }
    // The menu's flag word; least body until the party menu is built: the
    // benchmark title and the title clear its bits 4, 8 and 0x20.
    uint32 FlagWord = 0;

    // ---- The sort submenu the reward item list borrows: least body until
    // the party menu is built. The calls are recorded ("OpenSortMenu",
    // "SetSortMenuParams(206,207,205,205)", "SetSortItemCount(9)",
    // "SetSortItemFlag(0,12)"); the submenu stays open until AnswerSortMenu
    // gives the player's choice (a sort kind, or -1 for a cancel). ----
    void OpenSortMenu()
    {
        Record(TEXT("OpenSortMenu"));
        if (bSortMenuOpen)
            return;
        bSortMenuOpen = true;
        SortIndex = -1;
        SortItemKinds.clear();
    }
    void SetSortMenuParams(int32 A, int32 B, int32 C, int32 D)
    {
        Record(*FString::Printf(TEXT("SetSortMenuParams(%d,%d,%d,%d)"), A, B, C, D));
    }
    void SetSortItemCount(int32 N)
    {
        Record(*FString::Printf(TEXT("SetSortItemCount(%d)"), N));
        SortItemKinds.assign(size_t(N > 0 ? N : 0), -1);
    }
    void SetSortItemFlag(int32 Index, int32 Kind)
    {
        Record(*FString::Printf(TEXT("SetSortItemFlag(%d,%d)"), Index, Kind));
        if (Index >= 0 && size_t(Index) < SortItemKinds.size())
            SortItemKinds[size_t(Index)] = Kind;
    }
    bool IsSortMenuClosed() const { return !bSortMenuOpen; }
    int32 GetSortIndex() const { return SortIndex; }
    // The player's answer: the submenu closes with that sort kind (-1 cancelled).
    void AnswerSortMenu(int32 Kind)
    {
        SortIndex = Kind;
        bSortMenuOpen = false;
    }
    bool bSortMenuOpen = false;
    int32 SortIndex = -1;
    TArray<int32> SortItemKinds; // the kind of each entry, -1 unset
    // ---- end of the sort submenu's least body ----

    // ---- Unit-info and equipment-slot screens: least body until the party
    // menu is built. Opens, shows and modes are recorded ("SetUnitInfoBigShown(1)");
    // the large screen counts as shown while bUnitInfoBigShown is set (a test
    // clears it to stand for the player closing the screen).
    void SetUnitInfoSmallOpen(int32 bOn) { RecordValue(TEXT("SetUnitInfoSmallOpen"), bOn); }
    void SetUnitInfoBigOpen(int32 bOn) { RecordValue(TEXT("SetUnitInfoBigOpen"), bOn); }
    void SetEquipSlotOpen(int32 bOn) { RecordValue(TEXT("SetEquipSlotOpen"), bOn); }
    void SetUnitInfoSmallShown(int32 bOn)
    {
        bUnitInfoSmallShown = bOn != 0;
        RecordValue(TEXT("SetUnitInfoSmallShown"), bOn);
    }
    void SetUnitInfoBigShown(int32 bOn)
    {
        bUnitInfoBigShown = bOn != 0;
        RecordValue(TEXT("SetUnitInfoBigShown"), bOn);
    }
    void SetEquipSlotShown(int32 bOn) { RecordValue(TEXT("SetEquipSlotShown"), bOn); }
    void SetUnitInfoSmallMode(int32 Unit)
    {
        UnitInfoSmallMode = Unit;
        RecordValue(TEXT("SetUnitInfoSmallMode"), Unit);
    }
    void SetEquipSlotMode(int32 Unit)
    {
        EquipSlotMode = Unit;
        RecordValue(TEXT("SetEquipSlotMode"), Unit);
    }
    // The five units of the equipment-slot screen: recorded as "SetEquipSlotUnits(a,b,c,d,e)".
    void SetEquipSlotUnits(int32 A, int32 B, int32 C, int32 D, int32 E)
    {
        Record(*FString::Printf(TEXT("SetEquipSlotUnits(%d,%d,%d,%d,%d)"), A, B, C, D, E));
    }
    // The dismiss round trip from a guild's top menu: 1 leaves the guild menu
    // for the member screen in dismiss mode, 0 comes back to the guild (its
    // top menu on the dismiss item). Recorded as "SetGuildDismissOpen(1)";
    // the member screen stays unbuilt, bGuildDismissOpen stands for it.
    void SetGuildDismissOpen(int32 bOn);
    bool bGuildDismissOpen = false;
    // Keeps the units that are not negative; the index clamped into them.
    void SetUnitInfoBigUnits(const TArray<int32>& Units, int32 Index)
    {
        UnitInfoBigUnits.clear();
        for (int32 Unit : Units)
            if (Unit >= 0)
                UnitInfoBigUnits.push_back(Unit);
        const int32 Last = int32(UnitInfoBigUnits.size()) - 1;
        UnitInfoBigIndex = Index < 0 ? 0 : (Index > Last ? (Last < 0 ? 0 : Last) : Index);
        RecordValue(TEXT("SetUnitInfoBigUnits"), int32(UnitInfoBigUnits.size()));
    }
    bool IsUnitInfoBigShown() const { return bUnitInfoBigShown; }
    void SetUnitInfoBigMode(int32 Mode)
    {
        UnitInfoBigMode = Mode;
        RecordValue(TEXT("SetUnitInfoBigMode"), Mode);
    }
    // The small screen holds (1) or lets go of (0) the menu background; a
    // repeat of the value it holds changes nothing and is not recorded.
    void SetUnitInfoSmallBackPanel(int32 bHold)
    {
        if ((bHold != 0) == bUnitInfoSmallBackPanel)
            return;
        bUnitInfoSmallBackPanel = bHold != 0;
        RecordValue(TEXT("SetUnitInfoSmallBackPanel"), bHold);
    }
    int32 UnitInfoBigMode = 0;
    bool bUnitInfoSmallBackPanel = false;
    bool bUnitInfoSmallShown = false;
    bool bUnitInfoBigShown = false;
    int32 UnitInfoSmallMode = -1;
    int32 EquipSlotMode = -1;
    TArray<int32> UnitInfoBigUnits;
    int32 UnitInfoBigIndex = 0;
    void RecordValue(const TCHAR* Call, int32 Value) { Record(*FString::Printf(TEXT("%s(%d)"), Call, Value)); }
    // ---- end of the unit-info screens' least body ----

    // ---- Kismet menu actions: stand-in until the party menu is built ----
    // The open calls are recorded ("SetOpen(1,1)"); with no screen to show
    // the menu stays closed (bOpen is left to whoever stands in for it).
    void SetOpen(int32 bInOpen, int32 Option) { RecordOpen(TEXT("SetOpen"), bInOpen, Option); }
    void OpenWithTop(int32 bInOpen, int32 Option) { RecordOpen(TEXT("OpenWithTop"), bInOpen, Option); }
    void OpenNoTop(int32 bInOpen, int32 Option) { RecordOpen(TEXT("OpenNoTop"), bInOpen, Option); }
    void OpenWithTopAlt(int32 bInOpen, int32 Option) { RecordOpen(TEXT("OpenWithTopAlt"), bInOpen, Option); }
    bool IsOpen() const { return bOpen; }
    bool bOpen = false;
    // The goods screen on a stock entry (the shop's equip question): recorded
    // as "OpenGoodsForEntry(1,key)"; nothing opens until the party menu is built.
    void OpenGoodsForEntry(int32 Mode, int32 EntryKey)
    {
        Record(*FString::Printf(TEXT("OpenGoodsForEntry(%d,%d)"), Mode, EntryKey));
    }

private:
    void RecordOpen(const TCHAR* Call, int32 bInOpen, int32 Option)
    {
        Record(*FString::Printf(TEXT("%s(%d,%d)"), Call, bInOpen, Option));
    }
    // ---- end of the Kismet menu actions' stand-in ----
};
