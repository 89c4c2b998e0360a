// The help menu controller, as far as the menu manager and the reward
// windows use it. Least body until the help windows are built: its calls are
// recorded in the controller journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"

class UPellHelpMenu : public FPellRecordingController
{
public:
    UPellHelpMenu() : FPellRecordingController(TEXT("HelpMenu")) {}
    void Start() { Record(TEXT("Start")); }
    void Close() { Record(TEXT("Close")); }

    // Points the help pages at an item: kind (1 weapon, 2 shield,
    // 3 accessory, 4 to 6 and 8 items), its key and sub-value (the
    // strengthen level). Without force an unchanged target does nothing.
    // Recorded as "SetHelpTarget(kind,key,sub,force)".
    void SetHelpTarget(int32 Kind, int32 Key, int32 SubValue, int32 bForce)
    {
        if (!bForce && bHasTarget && Kind == TargetKind && Key == TargetKey && SubValue == TargetSubValue)
        {
            return;
        }
        bHasTarget = true;
        TargetKind = Kind;
        TargetKey = Key;
        TargetSubValue = SubValue;
        Record(*FString::Printf(TEXT("SetHelpTarget(%d,%d,%d,%d)"), Kind, Key, SubValue, bForce));
    }
    void ShowCurrentHelp()
    {
        bHelpShown = true;
        Record(TEXT("ShowCurrentHelp"));
    }
    void HideCurrentHelp()
    {
        bHelpShown = false;
        Record(TEXT("HideCurrentHelp"));
    }
    // True while the weapon or shield help is busy; with no help windows
    // the answer is whatever a test sets.
    bool IsWeaponOrShieldHelpBusy() const { return bWeaponOrShieldHelpBusy; }
    // Bit 0 of the flag word: set while a reward list owns the input.
    // Recorded as "SetMenuFlag(b)".
    void SetMenuFlag(int32 bOn)
    {
        MenuFlags = bOn ? (MenuFlags | 1u) : (MenuFlags & ~1u);
        Record(*FString::Printf(TEXT("SetMenuFlag(%d)"), bOn ? 1 : 0));
    }

    // Bit 1 of the flag word. Recorded as "SetSubFlag(b)".
    void SetSubFlag(int32 bOn)
    {
        MenuFlags = bOn ? (MenuFlags | 2u) : (MenuFlags & ~2u);
        Record(*FString::Printf(TEXT("SetSubFlag(%d)"), bOn ? 1 : 0));
    }
    // Bit 0 of the display flags; the current target shown again.
    // Recorded as "SetDisplayFlag(b)".
    void SetDisplayFlag(int32 bOn)
    {
        if (bOn & 1)
            bHelpShown = bHasTarget;
        Record(*FString::Printf(TEXT("SetDisplayFlag(%d)"), bOn & 1));
    }

    bool bWeaponOrShieldHelpBusy = false;
    bool bHelpShown = false;
    bool bHasTarget = false;
    int32 TargetKind = 0;
    int32 TargetKey = 0;
    int32 TargetSubValue = 0;
    uint32 MenuFlags = 0;
};
