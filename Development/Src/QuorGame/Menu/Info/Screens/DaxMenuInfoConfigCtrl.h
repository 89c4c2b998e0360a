// The configuration screen: nineteen rows (the seventeen options of the
// config record, reset to defaults, OK) over a working and an as-opened copy
// of the record. Every left or right change is applied at once as a preview;
// back applies the as-opened copy again; OK applies the working copy.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigPanelMain.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include <functional>

// Rows: 0..16 the options, then these two.
inline constexpr int32 DAXCONFIG_ROW_DEFAULT = 17;
inline constexpr int32 DAXCONFIG_ROW_OK = 18;
inline constexpr int32 DAXCONFIG_ROWS = 19;
inline constexpr int32 DAXCONFIG_SCENE = 43;
// The state OK and back request just before the screen closes.
inline constexpr uint8 DAXCONFIG_STATE_LEAVING = 2;

// Virtual keys of the screen.
enum : uint8
{
    DAXCONFIG_KEY_UP = 28,
    DAXCONFIG_KEY_DOWN = 29,
    DAXCONFIG_KEY_LEFT = 30,
    DAXCONFIG_KEY_RIGHT = 31,
    DAXCONFIG_KEY_DECIDE = 32,
    DAXCONFIG_KEY_CANCEL = 33,
    DAXCONFIG_KEY_MODIFIER = 34,
    DAXCONFIG_KEY_JUMP_UP = 35,
    DAXCONFIG_KEY_JUMP_DOWN = 36,
    DAXCONFIG_KEY_DEFAULT = 40,
    DAXCONFIG_KEY_BACK = 41,
};

// Menu sounds of the screen.
enum : int32
{
    DAXCONFIG_SOUND_OK_TITLE = 98,
    DAXCONFIG_SOUND_OPEN = 238,
    DAXCONFIG_SOUND_CURSOR = 239,
    DAXCONFIG_SOUND_DECIDE = 240,
    DAXCONFIG_SOUND_JUMP = 242,
    DAXCONFIG_SOUND_UP = 243,
    DAXCONFIG_SOUND_DOWN = 244,
    DAXCONFIG_SOUND_ON = 245,
    DAXCONFIG_SOUND_OFF = 246,
    DAXCONFIG_SOUND_ROW_DEFAULT = 283,
    DAXCONFIG_SOUND_UNCHANGED_BACK = 284,
};

// The help-line label of a row, null outside 0..18.
const TCHAR* DaxConfig_RowLabel(int32 Row);
// Whether a row is a slider (0, 3..6, 9).
bool DaxConfig_IsSlider(int32 Row);

// The save-slot scan the screen starts when it opens: the game fills it.
// The callback gets (last, readable, slot) for each slot file and once
// more with last set; a non-zero answer ends the scan. Empty, or false
// from it: no scan could start.
struct FDaxConfigScreenLinks
{
    std::function<bool(std::function<int32(bool bLast, bool bReadable, int32 Slot)>)> StartSaveScan;
};
FDaxConfigScreenLinks& DaxConfigScreen_GetLinks();

// Set while the auto-save slot holds a readable save.
extern bool GConfigAutoSaveSlotUsed;

class UDaxMenuInfoConfigCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuInfoConfigCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    using UPellMenuScreenCtrl::Open;

    // Once: defaults, then the running game's values, copied as opened.
    void Init() override;
    // The controller hook of the info menu: panel created and hidden, the
    // open sound, the auto-save slot scan.
    void Open();
    // Dialogs and panel closed, guidance line cleared, closing.
    void Close() override;

    int32 GetSceneNumber() const override { return DAXCONFIG_SCENE; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override { return Slot == 0 && S == 0; }
    bool CallsLeaveHandler() const override { return CurrentState == 0; }
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    bool PollDialogs() override;

    UUIScene* GetScene() const { return Scene; }
    UDaxMenuInfoConfigPanelMain* GetMainPanel() const;
    // The scan's callback: 1 ends the scan.
    static int32 OnSaveScanEntry(bool bLast, bool bReadable, int32 Slot);
    // Whether row 13..16 is available (its bit of the system word); other rows always.
    static bool IsRowAvailable(int32 Row);

    // The state 0 handler and the dialogs.
    bool UpdateMain(bool bEnter, bool bLeave, float DeltaSeconds);
    void PollDefaultConfirm();
    void PollBackConfirm();
    void PollAutoSaveConfirm();

    uint8 Mode = 0;
    int32 DefaultConfirmHandle = -1;
    int32 BackConfirmHandle = -1;
    int32 AutoSaveConfirmHandle = -1;
    int32 CursorRow = 0;
    FDaxConfigValues Working{};
    FDaxConfigValues AsOpened{};
    bool bRedraw = false;

private:
    void MoveCursor(int32 Row, int32 Sound);
    bool StepJumpUp();
    bool StepJumpDown();
    bool StepUp();
    bool StepDown();
    void Decide();
    void StepValue(int32 Direction);
    bool ToggleSwitch(int32 Row, int32 Direction);
    void ApplyAll() const { FDaxConfigValues::Apply(Working, FDaxConfigValues::AllItems); }
    void Leave(bool bCancelled);
    void RefreshHelpLine();
};

// The info menu's config screen, opened on a handle of 0 or below and
// closed on one above 0; the handle lives on the info menu manager.
void DaxMenuInfo_SetConfigOpen(int32 bOpen);
bool DaxMenuInfo_IsConfigOpen();
// The opener's mode (0 title, 1 party menu, 2 battle). Mode 2 also places
// the cursor on the first available of rows 13, 14, 15, else row 12, and
// sets the main panel's snap counter to 5.
void DaxMenuInfo_SetConfigMode(uint8 Mode);
