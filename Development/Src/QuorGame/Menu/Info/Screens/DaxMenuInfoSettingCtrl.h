// The system settings screen: a category row (system, graphics, keyboard,
// pad, mouse) with an OK button, one page per category, a pull-down for
// values with a list of choices and the analog-stick panel, over a working
// and an as-opened copy of the settings record. Risky changes are asked
// through confirm dialogs; a new display mode is kept only when confirmed
// within 15 seconds; leaving checks the required assignments, then applies
// and stores everything.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include <array>
#include <initializer_list>

class UDaxMenuInfoSettingPanelMain;
class UDaxMenuInfoSettingPanelPulldown;
class UDaxMenuInfoSettingPanelAnalogSet;

inline constexpr int32 DAXSETTING_SCENE = 45;
inline constexpr int32 DAXSETTING_CATEGORIES = 5;
// Seconds a new display mode waits for its confirm.
inline constexpr float DAXSETTING_DISPLAY_MODE_SECONDS = 15.0f;

// Controller states; the page of category c is c + 1.
enum : uint8
{
    DAXSETTING_STATE_CATEGORY = 0,
    DAXSETTING_STATE_SYSTEM = 1,
    DAXSETTING_STATE_GRAPHICS = 2,
    DAXSETTING_STATE_KEYBOARD = 3,
    DAXSETTING_STATE_PAD = 4,
    DAXSETTING_STATE_MOUSE = 5,
    DAXSETTING_STATE_PULLDOWN = 6,
    DAXSETTING_STATE_ANALOG = 7,
    DAXSETTING_STATE_CLOSING = 9,
};

// Categories.
enum : int32
{
    DAXSETTING_CATEGORY_SYSTEM = 0,
    DAXSETTING_CATEGORY_GRAPHICS = 1,
    DAXSETTING_CATEGORY_KEYBOARD = 2,
    DAXSETTING_CATEGORY_PAD = 3,
    DAXSETTING_CATEGORY_MOUSE = 4,
};

// Panel slots of the frame's handles.
enum : int32
{
    DAXSETTING_PANEL_MAIN = 0,
    DAXSETTING_PANEL_PULLDOWN = 1,
    DAXSETTING_PANEL_ANALOG = 2,
};

// Dialog handles, in the order the tick serves them.
enum : int32
{
    DAXSETTING_DIALOG_BACK = 0,
    DAXSETTING_DIALOG_DISPLAY_MODE,
    DAXSETTING_DIALOG_FAILURE,
    DAXSETTING_DIALOG_KEYBOARD_TYPE,
    DAXSETTING_DIALOG_KEY_RESET,
    DAXSETTING_DIALOG_PAD_PRESET,
    DAXSETTING_DIALOG_MOUSE_RESET,
    DAXSETTING_DIALOG_MOUSE_SWAP,
    DAXSETTING_DIALOG_DEVICE_TYPE0,
    DAXSETTING_DIALOG_DEVICE_TYPE1,
    // Message windows after which key capture restarts: two for the
    // assignment pages, the third for the required-assignment check.
    DAXSETTING_DIALOG_RECAPTURE0,
    DAXSETTING_DIALOG_RECAPTURE1,
    DAXSETTING_DIALOG_RECAPTURE_REQUIRED,
    DAXSETTING_DIALOG_KEY_CAPTURE,
    DAXSETTING_DIALOGS,
};

// Control flags.
enum : uint32
{
    DAXSETTING_FLAG_ON_OK = 0x1,
    DAXSETTING_FLAG_CLOSE = 0x2,
    DAXSETTING_FLAG_WAS_FULLSCREEN = 0x4,
    DAXSETTING_FLAG_CAPTURE = 0x8,
    DAXSETTING_FLAG_HISTORY_IDLE = 0x10,
    DAXSETTING_FLAG_ENGINE_CHANGED = DAX_SETTING_CHANGED_ENGINE,
    DAXSETTING_FLAG_BINDINGS_CHANGED = DAX_SETTING_CHANGED_BINDINGS,
};

// Virtual keys of the screen.
enum : uint8
{
    DAXSETTING_KEY_UP = 28,
    DAXSETTING_KEY_DOWN = 29,
    DAXSETTING_KEY_LEFT = 30,
    DAXSETTING_KEY_RIGHT = 31,
    DAXSETTING_KEY_DECIDE = 32,
    DAXSETTING_KEY_CANCEL = 33,
    DAXSETTING_KEY_MODIFIER = 34,
    DAXSETTING_KEY_JUMP_UP = 35,
    DAXSETTING_KEY_JUMP_DOWN = 36,
    DAXSETTING_KEY_DEFAULT = 40,
    DAXSETTING_KEY_BACK = 41,
    DAXSETTING_KEY_PREV_CATEGORY = 42,
    DAXSETTING_KEY_NEXT_CATEGORY = 43,
};

// Menu sounds of the screen.
enum : int32
{
    DAXSETTING_SOUND_CATEGORY = 10,
    DAXSETTING_SOUND_PULLDOWN_STEP = 201,
    DAXSETTING_SOUND_PULLDOWN_DECIDE = 202,
    DAXSETTING_SOUND_PULLDOWN_CANCEL = 203,
    DAXSETTING_SOUND_CURSOR = 239,
    DAXSETTING_SOUND_DECIDE = 240,
    DAXSETTING_SOUND_PAGE_CANCEL = 241,
    DAXSETTING_SOUND_JUMP = 242,
    DAXSETTING_SOUND_UP = 243,
    DAXSETTING_SOUND_DOWN = 244,
    DAXSETTING_SOUND_ON = 245,
    DAXSETTING_SOUND_OFF = 246,
    DAXSETTING_SOUND_DEFAULT = 283,
    DAXSETTING_SOUND_UNCHANGED_BACK = 284,
};

// Page items.
inline constexpr int32 DAXSETTING_SYSTEM_FIRST = 1;
inline constexpr int32 DAXSETTING_SYSTEM_LAST = 7;
inline constexpr int32 DAXSETTING_GRAPHICS_FIRST = 8;
inline constexpr int32 DAXSETTING_GRAPHICS_LAST = 20;
inline constexpr int32 DAXSETTING_KEYBOARD_FIRST = 21;
inline constexpr int32 DAXSETTING_KEYBOARD_LAST = 68;
inline constexpr int32 DAXSETTING_PAD_FIRST = 69;
inline constexpr int32 DAXSETTING_PAD_LAST = 118;
inline constexpr int32 DAXSETTING_MOUSE_FIRST = 119;
inline constexpr int32 DAXSETTING_MOUSE_LAST = 137;
inline constexpr int32 DAXSETTING_ITEM_DISPLAY_MODE = 1;
inline constexpr int32 DAXSETTING_ITEM_TEXT_LANGUAGE = 3;
inline constexpr int32 DAXSETTING_ITEM_KEYBOARD_TYPE = 21;
inline constexpr int32 DAXSETTING_ITEM_DEVICE_TYPE = 69;
inline constexpr int32 DAXSETTING_ITEM_PAD_PRESET = 70;
inline constexpr int32 DAXSETTING_ITEM_MOUSE_CAMERA = 119;

// Points the settings record's change notes at the open screen.
void DaxSettingScreen_InstallLinks();

// Whether the pad preset does not suit the device type: type 0 wants
// preset 1, type 1 a preset of 2 or more.
bool DaxSetting_IsPresetUnsuited(int32 DeviceType, int32 Preset);

class UDaxMenuInfoSettingCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuInfoSettingCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    UDaxMenuInfoSettingCtrl();

    // Once: every item to its default, then read from the running game,
    // copied as opened.
    void Init() override;
    // The opening (the info menu's opener runs it after creating the
    // window): the effects' menu flag, the resolution list, the
    // keyboard-type names, then the panels created and hidden.
    void CreatePanels() override;
    // Dialogs and panels closed, guidance line cleared, the effects' menu
    // flag off, closing.
    void Close() override;
    // The frame's tick (its frame time kept for the dialogs and the
    // capture); once closed, the scene let go.
    void Tick(float DeltaSeconds) override;

    int32 GetSceneNumber() const override { return DAXSETTING_SCENE; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool CallsLeaveHandler() const override { return true; }
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    // The close request, the dialogs in handle order and the key capture;
    // then the engine settings and the key map when Apply marked them.
    bool PollDialogs() override;

    UUIScene* GetScene() const { return Scene; }
    UDaxMenuInfoSettingPanelMain* GetMainPanel() const;
    UDaxMenuInfoSettingPanelPulldown* GetPulldownPanel() const;
    UDaxMenuInfoSettingPanelAnalogSet* GetAnalogPanel() const;
    // Whether the main panel is there and open (the pages' frame test).
    bool IsMainPanelOpen() const;
    // A page's frame test: the main panel open and the category still
    // PageCategory; a page whose category moved on is sent back to the
    // category row (and false).
    bool IsPageLive(int32 PageCategory);
    // Refreshes the main panel when it is there.
    void RefreshMainPanel() const;
    // The page cursor of the current category, null for none.
    int32* GetPageCursor();

    // The first empty required key (then pad, unless keyboard only) is
    // selected and reported; false then. True when all are there.
    bool CheckRequiredAssignments();

    // ---- Category row, pull-down, dialogs (this file's own) ----
    void UpdateCategoryRow(bool bEnter, bool bLeave, float DeltaSeconds);
    // The category moved by Step for the repeating key Key; at either end
    // only a fresh press wraps. False (nothing moved) when held at an end.
    bool MoveCategory(uint8 Key, int32 Step);
    void UpdatePulldown(bool bEnter, bool bLeave, float DeltaSeconds);
    void DecidePulldown();
    void PollBackConfirm();
    void PollDisplayModeConfirm();
    void PollFailureMessage();
    void PollKeyboardTypeConfirm();
    void PollKeyResetConfirm();
    void PollPadPresetConfirm();
    void PollMouseResetConfirm();
    void PollMouseSwapConfirm();
    void PollDeviceType1Confirm();
    void PollRecaptureMessage(int32 Dialog);
    // Capture while flag 0x8 is set: the key history started on the first
    // step, stopped when the capture step has ended capture.
    void DriveCapture(float DeltaSeconds);
    // The engine settings and the key map when Apply marked them.
    void PushMarkedChanges();
    // The close request: the required assignments, the restart bit, all
    // items applied, the screen closed.
    void ServeCloseRequest();
    // Back (41): a confirm when the working record differs from the record
    // as opened, else leave at once.
    void RequestBack();
    // Requests the page of the current category (state 0 for none).
    void EnterCategoryPage();
    // The display mode before a change, from the viewport or the ini.
    void TakeModeBeforeChange();
    // Resizes the viewport to list entry Index and asks to keep it: the
    // countdown, the dialog. Nothing without a viewport; the current mode
    // only stores and applies item 1. True when the dialog opened.
    bool TryDisplayMode(int32 Index, bool bApplyWhenCurrent);
    // Reverts to the mode before the change and applies item 1.
    void RevertDisplayMode();
    // Stores list entry Entry as the working display mode and applies item 1.
    void KeepDisplayMode(const FDaxResolutionEntry& Entry);
    // Items First..Last set to their defaults and applied, the main panel
    // refreshed, the redraw flag cleared.
    void ResetItems(int32 First, int32 Last);
    // The pad preset taken: item 69 applied, the preset stored and applied,
    // the pad assignments reset.
    void TakePadPreset(int32 Preset);
    // Guidance line from the help sheet (nothing for a missing label).
    void ShowGuidance(const TCHAR* Label) const;
    // Pull-down filling: emptied, then words of the command sheet
    // ("unknown" of the misc sheet for a missing one).
    void FillPulldownWords(std::initializer_list<const TCHAR*> Labels, int32 Cursor);
    void FillPulldownDisplayModes();

    // ---- System and graphics pages (DaxMenuInfoSettingPages.cpp) ----
    void UpdateSystemPage(bool bEnter, bool bLeave, float DeltaSeconds);
    void UpdateGraphicsPage(bool bEnter, bool bLeave, float DeltaSeconds);
    void UpdateSettingPage(int32 PageCategory, int32& Cursor, int32 First, int32 Last);
    void JumpGroup(int32 PageCategory, int32& Cursor, bool bDown);
    void DecidePageItem(int32 Item);
    void StepPageItem(int32 Item, int32 Direction);
    void DefaultPageItem(int32 Item);
    // The help label of a system or graphics item, null outside 1..20.
    static const TCHAR* PageItemLabel(int32 Item);

    // ---- Keyboard page and key capture (DaxMenuInfoSettingKeys.cpp, DaxMenuInfoSettingCapture.cpp) ----
    // State 3: rows 21 (keyboard type) .. 68 (reset all keys).
    void UpdateKeyPage(bool bEnter, bool bLeave, float DeltaSeconds);
    // One capture step on the keyboard or pad page: the right mouse button
    // cancels, other mouse buttons are dropped (keys of the same frame
    // stay), the first key or button is tested and stored. True while
    // capture continues.
    bool UpdateCapture(float DeltaSeconds);
    // The duplicate question: on yes the captured name moves to the cursor
    // row and the other use is emptied; then the required check.
    void PollCaptureDialog();
    // 1 when Key is used elsewhere in the item's group of the current
    // category (the other use in ConflictItem, bConflictSecondary), else 0
    // with ConflictItem 22 (pad page: 71).
    int32 FindAssignConflict(FName Key, int32 Item, bool bSecondary);
    // The guidance label of key row 21..68 (rows 22..67: of action row + 6),
    // null outside.
    static const TCHAR* KeyRowLabel(int32 Row);
    void StepKeyPage();
    void DefaultKeyRow();
    // The category switch of the assignment pages (42, 43 with repeat; a
    // fresh press wraps at the ends): true when one of the keys took the
    // frame.
    bool StepKeyCategory();
    bool JumpKeyGroup();
    bool StepKeySlot();
    void DecideKeyRow();
    void RedrawKeyPage();
    bool TakeCapturedKey(class UQuorPlayerInput* Input, FName Name);
    bool TakeCapturedButton(class UQuorPlayerInput* Input, FName Name);
    // The captured name refused: not assignable (message Label in dialog
    // slot Dialog) or already bound elsewhere (the swap confirm Label). Both
    // end the capture; always false.
    bool RefuseCaptured(int32 Dialog, const TCHAR* Label);
    bool AskDuplicate(FName Name, const TCHAR* Label);
    // The captured name stored in Slot (when there is one), Item applied,
    // the main panel refreshed and the capture ended; always false.
    bool StoreCaptured(FName* Slot, int32 Item, FName Name);
    // One more name of a soft-reset combination (Count collected so far);
    // the fourth applies Item and ends the capture.
    bool TakeCombinationName(FName (&Names)[4], int32& Count, int32 Item, FName Name);
    // Capture off; a cancelled combination gets back what it began with.
    // Always false.
    bool EndCapture(bool bCancelled);
    // The combination as it stood when its first key was taken.
    std::array<FName, 4> ComboBeforeCapture{};
    // ---- end of the keyboard page and key capture ----

    // ---- Pad and mouse pages (DaxMenuInfoSettingPad.cpp, DaxMenuInfoSettingMouse.cpp) ----
    // Control flag of the stick step's final check: set, decide finishes;
    // clear, decide redoes the last direction.
    static constexpr uint32 AnalogFinishFlag = 0x20;
    static constexpr int32 AnalogAxisCount = 12;

    // State 4: device type, pad preset, one button per action, the two
    // sticks and the soft-reset combination (pad cursor rows 69..118).
    void UpdatePadPage(bool bEnter, bool bLeave, float DeltaSeconds);
    // State 5: camera type, sensitivity, five buttons in three contexts,
    // swap and reset (mouse cursor rows 119..137).
    void UpdateMousePage(bool bEnter, bool bLeave, float DeltaSeconds);
    // State 7: the stick of pad row 87 or 88 assigned one direction per
    // decide (up, down, left, right), then finished or the last redone.
    void UpdateAnalogSet(bool bEnter, bool bLeave, float DeltaSeconds);
    // The device-type-0 confirm: on yes type 0 is applied and the preset
    // pull-down opens with the Xbox 360 preset alone.
    void PollDeviceType0Confirm();

    // Cancel (33: to the category row, flag 0x1 set) and back (41) of the
    // assignment pages; true when one of them took the frame. (Their
    // category switch is the key page's StepKeyCategory.)
    bool StepPageLeave();
    // Up and down over First..Last: a held key stops at the ends, a fresh
    // press there leaves to the category row (below Last with the cursor
    // on OK). True when one of them took the frame.
    bool StepPageRows(int32& Cursor, int32 First, int32 Last);
    // Whether page up (35, or 34 with 28) or page down (36, or 34 with 29) is pressed.
    bool IsPageJumpUp() const;
    bool IsPageJumpDown() const;
    // Page up or down to the row Up or Down gives for Cursor (the jump
    // sound and a redraw when it moves); true when one of them is pressed.
    bool StepPageJump(int32& Cursor, int32 (*Up)(int32), int32 (*Down)(int32));
    // The pull-down emptied for text bank Bank (0 its first text set, 1 its
    // second) and filled with the words of the command sheet ("unknown" of
    // the misc sheet for a missing one, nothing when that is missing too),
    // its cursor at Cursor.
    void FillPulldownLabels(int32 Bank, const TArray<FString>& Labels, int32 Cursor);
    void DefaultPadRow(int32 Row);
    void DecidePadRow(int32 Row);
    void DecideMouseRow(int32 Row);
    // The stick mirror from the field's values when bFromField and the
    // field is there, else from the player input's.
    void UpdateStickMirror(bool bFromField);
    // The four slots of pad row 87 or 88; null for any other row.
    FDaxStickSlots* GetStickSlots(int32 Row);
    // Slot k of the stick step: the axis pushed furthest from its rest
    // value, with factors 90 and 30 percent of the way from rest.
    void AssignStickDirection(int32 Slot);
    void RestoreStickSlot(int32 Slot);
    // What the analog-stick panel shows: the step, the final-check choice
    // and the assigned stick's values.
    void ShowAnalogStep() const;

    // The key page's label of action 28..73 ("sys_setting_assign_..."); empty outside.
    static FString ActionLabel(int32 Action);
    // The guidance label of pad row 69..118 / mouse row 119..137; empty outside.
    static FString PadRowLabel(int32 Row);
    static const TCHAR* MouseRowLabel(int32 Row);
    // Whether the default button may empty pad button row 71..86 / 89..117.
    static bool IsPadRowClearable(int32 DeviceType, int32 Row);
    // The page jumps: the last row of the group above / the first of the
    // group below (the row itself where there is none).
    static int32 PadJumpUp(int32 Row);
    static int32 PadJumpDown(int32 Row);
    static int32 MouseJumpUp(int32 Row);
    static int32 MouseJumpDown(int32 Row);
    // The axis names of the stick step (index 0..11) and the candidates of
    // a pad preset: 0 all, 1 the Xbox 360 sticks 0..3, others 4..11.
    static const TCHAR* AnalogAxisName(int32 Index);
    static void AnalogCandidates(int32 Preset, int32& OutFirst, int32& OutLast);
    // The pull-down words of mouse row 121..135 in value order ("none"
    // first): 16 for menus, 15 for the field, 6 for battle; empty outside.
    static TArray<FString> MouseContextLabels(int32 Row);
    // The words of the camera-type pull-down in value order ("none" first).
    static TArray<FString> MouseCameraTypeLabels();

    // Move X, move Y, camera X, camera Y, as the game reads them now.
    std::array<float, 4> StickMirror{};
    // The direction being assigned: 0 up, 1 down, 2 left, 3 right, 4 done.
    int32 AnalogStep = 0;
    // Each axis's value when the stick step was entered.
    std::array<float, AnalogAxisCount> AxisRest{};
    // The row's four slots as they were when the stick step was entered.
    FDaxStickSlots StickBackup{};
    // ---- end of the pad and mouse pages ----

    // Fields, in their order (the input, the scene, the states and the
    // panel handles are the frame's).
    bool bRedraw = false;
    std::array<int32, DAXSETTING_DIALOGS> DialogHandles{};
    // Starts with the history idle so the first capture starts it.
    uint32 ControlFlags = DAXSETTING_FLAG_HISTORY_IDLE;
    int32 Category = DAXSETTING_CATEGORY_SYSTEM;
    int32 SystemCursor = 0;
    int32 GraphicsCursor = 0;
    int32 KeyCursor = 0;
    int32 KeySlot = 0; // 0 primary, 1 secondary
    int32 PadCursor = 0;
    int32 PadSubCursor = 0;
    int32 MouseCursor = 0;
    FDaxSettingValues Working{};
    FDaxSettingValues AsOpened{};
    int32 CategoryCount = DAXSETTING_CATEGORIES;
    int32 PulldownCursor = 0;
    // Where the pull-down list opens: the selected pull-down row's box
    // right edge and top, written by the main panel each frame.
    FVector2D PulldownAnchor{0.0f, 0.0f};
    TArray<FDaxResolutionEntry> Resolutions;
    int32 ModeBeforeWidth = 0;
    int32 ModeBeforeHeight = 0;
    float DisplayModeCountdown = 0.0f;
    TArray<FString> KeyboardTypeNames;
    int32 PendingKeyboardType = 0;
    int32 PendingDeviceType = 0;
    int32 PendingPadPreset = 0;
    FName CapturedKey;
    int32 ConflictItem = 0;
    bool bConflictSecondary = false;
    // The frame time of the current tick.
    float FrameSeconds = 0.0f;
};

// The info menu's settings screen: opened (after clearing the manager's
// settings and restart bits) when its handle is -1, closed when set.
void DaxMenuInfo_SetSettingOpen(int32 bOpen);
bool DaxMenuInfo_IsSettingOpen();
UDaxMenuInfoSettingCtrl* DaxMenuInfo_GetSettingCtrl();
// The manager's bits 3 (settings) and 4 (a change needs a restart).
bool DaxMenuInfo_IsSettingFlag3();
bool DaxMenuInfo_IsRestartNeeded();
