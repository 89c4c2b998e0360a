// The settings screen's controller: opening and closing, the tick (close
// request, dialogs, key capture, the marked changes), the category row, the
// pull-down, the dialogs it serves, the required-assignment check, and the
// info menu's opening and closing of the screen.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/GameViewportClient.h"

#include <algorithm>
#include <utility>

IMPLEMENT_CLASS(UDaxMenuInfoSettingCtrl)

namespace
{
// The manager's bits.
constexpr uint32 ManagerSettingBit = 0x8;
constexpr uint32 ManagerRestartBit = 0x10;
// Sound bits that take effect only after a restart: voice language,
// surround, sound device.
constexpr uint32 RestartSoundBits = 0x7;

// The game viewport's window: null without the viewport or its frame.
FGameClient* FindViewportClient()
{
    // An engine of another class casts to null. A client that is not null therefore also proves
    // that GEngine is a UGameEngine with a viewport, which TryDisplayMode relies on when it casts
    // again.
    auto* Engine = Cast<UGameEngine>(GEngine);
    return Engine && Engine->GameViewport ? Engine->GetClient() : nullptr;
}

// CreatePanels raises the hook's bit and Close drops it, so it holds while the screen is up.
// Without a hook nothing is set.
void SetEffectsMenuFlag(int32 bOn)
{
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->bExactRenderTargetResize = bOn;
}

// Tells CheckRequiredAssignments which keyboard items must have a primary key: the whole key range
// except item 28, which may stay empty.
bool IsRequiredKey(int32 Item)
{
    return Item >= DAX_SETTING_KEY_FIRST && Item <= DAX_SETTING_KEY_LAST && Item != 28;
}

// The pad items that must have a button. Those between the ranges, 78, 79 and 87 to 96, may stay
// empty.
bool IsRequiredPad(int32 Item)
{
    return (Item >= 71 && Item <= 77) || (Item >= 80 && Item <= 86) || (Item >= 97 && Item <= 117);
}

// The keyboard-type name column of a text language code.
int32 LanguageColumn(const FString& Code)
{
    // The position in this list is the column number given to GetKeyboardTypeName: JA is 0 and DE
    // is 4. Changing the order would pick the names of another language.
    static const TCHAR* const Columns[] = {TEXT("JA"), TEXT("US"), TEXT("FR"), TEXT("IT"), TEXT("DE"), TEXT("ES")};
    for (int32 I = 0; I < 6; ++I)
        if (Code.Equals(Columns[I]))
            return I;
    // A code that is not listed gets column 1, the US one.
    return 1;
}
} // namespace

// True when the pad preset does not go with the device type: type 0 takes preset 1 alone, type 1
// takes 2 and above, and other types take any. Type 0 with preset 3 and type 1 with preset 0 are
// both unsuited.
bool DaxSetting_IsPresetUnsuited(int32 DeviceType, int32 Preset)
{
    return (DeviceType == 0 && Preset != 1) || (DeviceType == 1 && Preset < 2);
}

void DaxSettingScreen_InstallLinks()
{
    DaxSettings_GetLinks().MarkSettingsScreen = [](uint32 Flags)
    {
        // The mask lets a caller raise just the two change marks and not the close or capture bits
        // in the same field. The marks wait there until PushMarkedChanges serves them; with no
        // settings controller they are dropped.
        if (UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl())
            Ctrl->ControlFlags |= Flags & (DAXSETTING_FLAG_ENGINE_CHANGED | DAXSETTING_FLAG_BINDINGS_CHANGED);
    };
}

UDaxMenuInfoSettingCtrl::UDaxMenuInfoSettingCtrl()
{
    // A handle above 0 stands for an open dialog, so the array has to start without one or
    // PollDialogs would serve a dialog nobody opened.
    DialogHandles.fill(-1);
}

void UDaxMenuInfoSettingCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    // The defaults go in before the reading, so an item that Read leaves alone still has a value.
    for (int32 Item = DAX_SETTING_FIRST_ITEM; Item <= DAX_SETTING_LAST_ITEM; ++Item)
        Working.SetDefault(Item);
    Working.Read(DAX_SETTING_ALL_ITEMS);
    // Taken after the reading, this copy is what RequestBack compares with, what a confirmed back
    // restores and what ServeCloseRequest uses to find changes that need a restart.
    AsOpened = Working;
    UPellMenuScreenCtrl::Init();
}

void UDaxMenuInfoSettingCtrl::CreatePanels()
{
    SetEffectsMenuFlag(1);
    // The resolutions and the keyboard names are filled before the base creates the panels, so
    // that the lists exist when the panels start. The names are cleared first, as opening the
    // screen again would otherwise append a second set.
    DaxSettings_BuildResolutionList(Resolutions);
    KeyboardTypeNames.clear();
    // The frame looks the input up too; the names need it first.
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    const auto* Input = Cast<UQuorPlayerInput>(PlayerInput);
    if (Input && Input->KeySetting)
    {
        const int32 Column = LanguageColumn(appGetLanguage());
        // The index in this list is the keyboard type number, which DecidePulldown takes from the
        // chosen row.
        for (int32 Type = 0; Type < Input->KeySetting->GetKeyboardTypeCount(); ++Type)
            KeyboardTypeNames.push_back(Input->KeySetting->GetKeyboardTypeName(Type, Column));
    }
    UPellMenuScreenCtrl::CreatePanels();
}

void UDaxMenuInfoSettingCtrl::Close()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The dialogs are windows of their own and are found by handle, so the screen closes the ones
    // it opened. Each handle is reset even when its window has already gone.
    for (int32& Handle : DialogHandles)
    {
        if (Handle > 0 && Windows)
            if (UPellWindow* Dialog = Windows->FindWindow(Handle))
                Dialog->Close();
        Handle = -1;
    }
    UPellMenuScreenCtrl::Close();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->ClearInfoMessage1();
    SetEffectsMenuFlag(0);
}

void UDaxMenuInfoSettingCtrl::Tick(float DeltaSeconds)
{
    // Stored before the base tick, because PollDialogs has no time argument and reads it for the
    // display mode countdown and the capture.
    FrameSeconds = DeltaSeconds;
    UPellMenuScreenCtrl::Tick(DeltaSeconds);
    // Tested after the base tick, so the scene is closed in the same frame in which the window
    // reaches its closed state.
    if (GetState() == PELLWINDOW_CLOSED && Scene)
        PellWindow_CloseScene(Scene);
}

// Goes together with IsPanelShown: a new slot needs a case in both, or it has no class or is not
// shown.
UClass* UDaxMenuInfoSettingCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
        case DAXSETTING_PANEL_MAIN:
            return UDaxMenuInfoSettingPanelMain::StaticClass();
        case DAXSETTING_PANEL_PULLDOWN:
            return UDaxMenuInfoSettingPanelPulldown::StaticClass();
        case DAXSETTING_PANEL_ANALOG:
            return UDaxMenuInfoSettingPanelAnalogSet::StaticClass();
        default:
            return nullptr;
    }
}

// The main panel is shown in every state, so the page stays visible while the pull-down or the
// analog panel, each tied to one state, is up.
bool UDaxMenuInfoSettingCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    switch (Slot)
    {
        case DAXSETTING_PANEL_MAIN:
            return true;
        case DAXSETTING_PANEL_PULLDOWN:
            return S == DAXSETTING_STATE_PULLDOWN;
        case DAXSETTING_PANEL_ANALOG:
            return S == DAXSETTING_STATE_ANALOG;
        default:
            return false;
    }
}

UDaxMenuInfoSettingPanelMain* UDaxMenuInfoSettingCtrl::GetMainPanel() const
{
    return Cast<UDaxMenuInfoSettingPanelMain>(FindPanelWindow(DAXSETTING_PANEL_MAIN));
}

UDaxMenuInfoSettingPanelPulldown* UDaxMenuInfoSettingCtrl::GetPulldownPanel() const
{
    return Cast<UDaxMenuInfoSettingPanelPulldown>(FindPanelWindow(DAXSETTING_PANEL_PULLDOWN));
}

UDaxMenuInfoSettingPanelAnalogSet* UDaxMenuInfoSettingCtrl::GetAnalogPanel() const
{
    return Cast<UDaxMenuInfoSettingPanelAnalogSet>(FindPanelWindow(DAXSETTING_PANEL_ANALOG));
}

// The category row and the pull-down wait for this before they read keys, so presses made while
// the main panel is missing or not yet open do nothing there.
bool UDaxMenuInfoSettingCtrl::IsMainPanelOpen() const
{
    const UDaxMenuInfoSettingPanelMain* Panel = GetMainPanel();
    return Panel && Panel->GetState() == PELLWINDOW_OPEN;
}

void UDaxMenuInfoSettingCtrl::RefreshMainPanel() const
{
    if (UDaxMenuInfoSettingPanelMain* Panel = GetMainPanel())
        Panel->Refresh();
}

// Each category keeps a cursor of its own, so changing the page does not lose the place on
// another. The pointer leads into this object; an unknown category gives null, which callers have
// to test.
int32* UDaxMenuInfoSettingCtrl::GetPageCursor()
{
    switch (Category)
    {
        case DAXSETTING_CATEGORY_SYSTEM:
            return &SystemCursor;
        case DAXSETTING_CATEGORY_GRAPHICS:
            return &GraphicsCursor;
        case DAXSETTING_CATEGORY_KEYBOARD:
            return &KeyCursor;
        case DAXSETTING_CATEGORY_PAD:
            return &PadCursor;
        case DAXSETTING_CATEGORY_MOUSE:
            return &MouseCursor;
        default:
            return nullptr;
    }
}

// Passes the frame to the handler of one state, with its enter and leave marks. An unknown state
// does nothing, and the result is true in either case.
bool UDaxMenuInfoSettingCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    switch (S)
    {
        case DAXSETTING_STATE_CATEGORY:
            UpdateCategoryRow(bEnter, bLeave, DeltaSeconds);
            break;
        case DAXSETTING_STATE_SYSTEM:
            UpdateSystemPage(bEnter, bLeave, DeltaSeconds);
            break;
        case DAXSETTING_STATE_GRAPHICS:
            UpdateGraphicsPage(bEnter, bLeave, DeltaSeconds);
            break;
        case DAXSETTING_STATE_KEYBOARD:
            UpdateKeyPage(bEnter, bLeave, DeltaSeconds);
            break;
        case DAXSETTING_STATE_PAD:
            UpdatePadPage(bEnter, bLeave, DeltaSeconds);
            break;
        case DAXSETTING_STATE_MOUSE:
            UpdateMousePage(bEnter, bLeave, DeltaSeconds);
            break;
        case DAXSETTING_STATE_PULLDOWN:
            UpdatePulldown(bEnter, bLeave, DeltaSeconds);
            break;
        case DAXSETTING_STATE_ANALOG:
            UpdateAnalogSet(bEnter, bLeave, DeltaSeconds);
            break;
        default:
            break;
    }
    return true;
}

// ---- The tick's steps before the state handler ----

bool UDaxMenuInfoSettingCtrl::PollDialogs()
{
    // One thing is served per frame, in this order: a close request, an open dialog, the key
    // capture. The result is false when there was none of these and the page may take the frame.
    bool bServed = true;
    if (ControlFlags & DAXSETTING_FLAG_CLOSE)
        // No page runs after the request: a failed check has opened its
        // message, and the key that asked would ask again.
        ServeCloseRequest();
    else
    {
        // The search goes in array order, so of two open dialogs the one with the lower index is
        // served and the other waits. Without an open dialog the value is -1, which leads to the
        // default case.
        const auto Open = std::find_if(DialogHandles.begin(), DialogHandles.end(), [](int32 H) { return H > 0; });
        const int32 Dialog = Open == DialogHandles.end() ? -1 : int32(Open - DialogHandles.begin());
        switch (Dialog)
        {
            case DAXSETTING_DIALOG_BACK:
                PollBackConfirm();
                break;
            case DAXSETTING_DIALOG_DISPLAY_MODE:
                // The max makes the countdown end at exactly 0, which PollDisplayModeConfirm takes
                // as time running out: 0.01 left and a frame of 0.03 give 0, not -0.02.
                if (DisplayModeCountdown > 0.0f)
                    DisplayModeCountdown = std::max(0.0f, DisplayModeCountdown - FrameSeconds);
                PollDisplayModeConfirm();
                break;
            case DAXSETTING_DIALOG_FAILURE:
                PollFailureMessage();
                break;
            case DAXSETTING_DIALOG_KEYBOARD_TYPE:
                PollKeyboardTypeConfirm();
                break;
            case DAXSETTING_DIALOG_KEY_RESET:
                PollKeyResetConfirm();
                break;
            case DAXSETTING_DIALOG_PAD_PRESET:
                PollPadPresetConfirm();
                break;
            case DAXSETTING_DIALOG_MOUSE_RESET:
                PollMouseResetConfirm();
                break;
            case DAXSETTING_DIALOG_MOUSE_SWAP:
                PollMouseSwapConfirm();
                break;
            case DAXSETTING_DIALOG_DEVICE_TYPE0:
                PollDeviceType0Confirm();
                break;
            case DAXSETTING_DIALOG_DEVICE_TYPE1:
                PollDeviceType1Confirm();
                break;
            case DAXSETTING_DIALOG_RECAPTURE0:
            case DAXSETTING_DIALOG_RECAPTURE1:
            case DAXSETTING_DIALOG_RECAPTURE_REQUIRED:
                PollRecaptureMessage(Dialog);
                break;
            case DAXSETTING_DIALOG_KEY_CAPTURE:
                PollCaptureDialog();
                break;
            default:
                // Capture runs only while no dialog is open, so a question about one captured key
                // is settled before another key is taken.
                if (ControlFlags & DAXSETTING_FLAG_CAPTURE)
                    DriveCapture(FrameSeconds);
                else
                    bServed = false;
                break;
        }
    }
    // Comes last and on every path, so marks raised by the close request, a dialog or the capture
    // above are served in the same frame.
    PushMarkedChanges();
    return bServed;
}

void UDaxMenuInfoSettingCtrl::ServeCloseRequest()
{
    // Cleared before the check, so that a failed check leaves the screen open instead of repeating
    // the request every frame.
    ControlFlags &= ~DAXSETTING_FLAG_CLOSE;
    if (!CheckRequiredAssignments())
        return;
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
    {
        // Both bits start from zero at each closing; the restart bit comes back only for a
        // difference found now.
        Info->SettingFlags &= ~(ManagerSettingBit | ManagerRestartBit);
        // The XOR leaves the sound bits that differ, and the mask keeps the three that need a
        // restart. Going from 0x9 to 0xC gives 0x5 and asks for one; going from 0x9 to 0x1 gives
        // 0x8, which the mask removes.
        if (AsOpened.TextLanguage != Working.TextLanguage ||
            ((AsOpened.SoundFlags ^ Working.SoundFlags) & RestartSoundBits) != 0)
            Info->SettingFlags |= ManagerRestartBit;
    }
    // Every item is applied, also after going back: Working then equals AsOpened, so this undoes
    // the changes that were applied while the screen was open.
    Working.Apply(DAX_SETTING_ALL_ITEMS);
    RequestState(DAXSETTING_STATE_CLOSING);
    DaxMenuInfo_SetSettingOpen(0);
}

void UDaxMenuInfoSettingCtrl::DriveCapture(float DeltaSeconds)
{
    auto* Input = Cast<UQuorPlayerInput>(PlayerInput);
    if (!Input)
    {
        // Without the player's input there is no history to read, so the capture is given up and
        // marked idle, ready for a fresh start.
        ControlFlags = (ControlFlags & ~DAXSETTING_FLAG_CAPTURE) | DAXSETTING_FLAG_HISTORY_IDLE;
        return;
    }
    // The idle bit means that nothing is being recorded, so this start runs once per capture. The
    // history is emptied first; otherwise the press that began the capture could be taken as the
    // new key.
    if (ControlFlags & DAXSETTING_FLAG_HISTORY_IDLE)
    {
        ControlFlags &= ~DAXSETTING_FLAG_HISTORY_IDLE;
        Input->ClearHistKey();
        Input->StartHistKey();
        if (CurrentState == DAXSETTING_STATE_KEYBOARD)
            ShowGuidance(KeyCursor == DAX_SETTING_KEY_SOFT_RESET ? TEXT("sys_setting_assign_key_input_sofre")
                                                                 : TEXT("sys_setting_assign_key_input"));
        else if (CurrentState == DAXSETTING_STATE_PAD)
            ShowGuidance(PadCursor == DAX_SETTING_PAD_SOFT_RESET ? TEXT("sys_setting_assign_pad_input_sofre")
                                                                 : TEXT("sys_setting_assign_pad_input"));
    }
    // False means that the capture is over: the name was stored, refused or asked about, or the
    // player cancelled. While a key or the rest of a combination is awaited it stays true.
    if (!UpdateCapture(DeltaSeconds))
        ControlFlags &= ~DAXSETTING_FLAG_CAPTURE;
    if (ControlFlags & DAXSETTING_FLAG_CAPTURE)
        return;
    // Recording stops, and the idle bit makes the next capture start again from an empty history,
    // including one that PollRecaptureMessage restarts.
    ControlFlags |= DAXSETTING_FLAG_HISTORY_IDLE;
    Input->ClearHistKey();
    Input->StopHistKey();
    bRedraw = true;
    RefreshMainPanel();
}

void UDaxMenuInfoSettingCtrl::PushMarkedChanges()
{
    // However many items were changed in a frame, the work is done once. The mark is cleared
    // before it, so one raised meanwhile is kept for the next frame.
    if (ControlFlags & DAXSETTING_FLAG_ENGINE_CHANGED)
    {
        ControlFlags &= ~DAXSETTING_FLAG_ENGINE_CHANGED;
        Game_ApplyEngineSettings();
    }
    if (ControlFlags & DAXSETTING_FLAG_BINDINGS_CHANGED)
    {
        ControlFlags &= ~DAXSETTING_FLAG_BINDINGS_CHANGED;
        if (auto* Input = Cast<UQuorPlayerInput>(PlayerInput))
        {
            Input->SaveKeySetting();
            Input->MakeKeyMap();
        }
    }
}

// ---- Helpers ----

void UDaxMenuInfoSettingCtrl::ShowGuidance(const TCHAR* Label) const
{
    // Without a manager, a label or a matching row, the guidance already on the screen stays.
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    FPellCodes Codes;
    if (Menus && Label && PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, Label, Codes))
        Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Codes), 0.0f);
}

void UDaxMenuInfoSettingCtrl::RequestBack()
{
    // With a difference from the opening values the player is asked, and PollBackConfirm goes on
    // from the answer. Without one the close request is raised at once and PollDialogs serves it
    // on its next run.
    if (!(Working == AsOpened))
    {
        DialogHandles[DAXSETTING_DIALOG_BACK] = OpenConfirmDialog(TEXT("conf_back"));
        return;
    }
    PlaySystemSound(DAXSETTING_SOUND_UNCHANGED_BACK);
    Working = AsOpened;
    ControlFlags |= DAXSETTING_FLAG_CLOSE;
}

void UDaxMenuInfoSettingCtrl::EnterCategoryPage()
{
    const bool bPage = Category >= 0 && Category < CategoryCount;
    // The page states have to follow the categories in the same order, one higher: category 0 is
    // state 1 and category 4 is state 5. State 0 is the category row itself, where a category out
    // of range leads.
    RequestState(bPage ? uint8(Category + 1) : uint8(DAXSETTING_STATE_CATEGORY));
}

void UDaxMenuInfoSettingCtrl::ResetItems(int32 First, int32 Last)
{
    // Both ends are included. Each item is applied on its own, but the main panel is refreshed
    // once, after the last, which is why the redraw mark can be dropped.
    for (int32 Item = First; Item <= Last; ++Item)
    {
        Working.SetDefault(Item);
        Working.Apply(Item);
    }
    RefreshMainPanel();
    bRedraw = false;
}

void UDaxMenuInfoSettingCtrl::TakePadPreset(int32 Preset)
{
    // PollDeviceType1Confirm only stores the device type, so it is applied here, along with a
    // preset that goes with it. The pad items up to the soft reset then return to their defaults,
    // replacing the player's own assignments.
    Working.Apply(DAXSETTING_ITEM_DEVICE_TYPE);
    Working.PadPreset = Preset;
    Working.Apply(DAXSETTING_ITEM_PAD_PRESET);
    ResetItems(DAX_SETTING_PAD_MENU_FIRST, DAX_SETTING_PAD_SOFT_RESET);
}

void UDaxMenuInfoSettingCtrl::TakeModeBeforeChange()
{
    // These values hold when there is neither a window nor an ini file to ask: 1280 x 720 in a
    // window.
    int32 Width = 1280, Height = 720;
    bool bFullscreen = false;
    // The live window comes first; the start values in the ini stand in only when there is none.
    if (const FGameClient* Client = FindViewportClient())
    {
        Width = Client->GetSizeX();
        Height = Client->GetSizeY();
        bFullscreen = Client->IsFullscreen();
    }
    else if (GConfig && !GEngineIni.IsEmpty())
    {
        UBOOL bIniFullscreen = 0;
        GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX"), Width, GEngineIni);
        GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY"), Height, GEngineIni);
        if (GConfig->GetBool(TEXT("WinDrv.WindowsClient"), TEXT("StartupFullscreen"), bIniFullscreen, GEngineIni))
            bFullscreen = bIniFullscreen != 0;
    }
    // RevertDisplayMode goes back to these sizes and the bit below, so they must be taken before
    // the window is resized. Taken afterwards, they would describe the mode being tried.
    ModeBeforeWidth = Width;
    ModeBeforeHeight = Height;
    ControlFlags = bFullscreen ? (ControlFlags | DAXSETTING_FLAG_WAS_FULLSCREEN)
                               : (ControlFlags & ~DAXSETTING_FLAG_WAS_FULLSCREEN);
}

bool UDaxMenuInfoSettingCtrl::TryDisplayMode(int32 Index, bool bApplyWhenCurrent)
{
    FGameClient* Client = FindViewportClient();
    if (!Client || Resolutions.empty())
        return false;
    // The index is held inside the list: -1 takes the first mode and one past the end takes the
    // last. An empty list was turned away above, as it has no valid index.
    const FDaxResolutionEntry& Entry = Resolutions[size_t(std::clamp(Index, 0, int32(Resolutions.size()) - 1))];
    const bool bFullscreen = (Entry.Flags & 1u) != 0;
    // The window is already in this mode, so there is no resize and no question. With
    // bApplyWhenCurrent the mode is still written to Working, which keeps a choice made in the
    // pull-down.
    if (Client->GetSizeX() == Entry.Width && Client->GetSizeY() == Entry.Height &&
        Client->IsFullscreen() == bFullscreen)
    {
        if (bApplyWhenCurrent)
            KeepDisplayMode(Entry);
        return false;
    }
    // The mode is tried on the window alone; Working takes it only when KeepDisplayMode runs after
    // a yes. The viewport is then given the size the client reports, not the one that was
    // requested.
    Client->ResizeWindow(Entry.Width, Entry.Height, bFullscreen);
    if (FViewport* Viewport = Cast<UGameEngine>(GEngine)->GetViewport())
        Viewport->SetSize(Client->GetSizeX(), Client->GetSizeY());
    // The dialog starts with the same number. From here PollDialogs lowers the countdown and
    // PollDisplayModeConfirm writes it into the dialog.
    DisplayModeCountdown = DAXSETTING_DISPLAY_MODE_SECONDS;
    int32& Handle = DialogHandles[DAXSETTING_DIALOG_DISPLAY_MODE];
    Handle = OpenConfirmDialog(TEXT("sys_setting_resochange"));
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        if (auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Handle))
            Dialog->SetNumber(true, DAXSETTING_DISPLAY_MODE_SECONDS, DAXSETTING_DISPLAY_MODE_SECONDS);
    return Handle > 0;
}

void UDaxMenuInfoSettingCtrl::RevertDisplayMode()
{
    Working.ResolutionX = ModeBeforeWidth;
    Working.ResolutionY = ModeBeforeHeight;
    // Only bit 0, full screen, is replaced and the higher bits stay: flags 0x6 become 0x7 when the
    // earlier mode was full screen.
    Working.DisplayFlags =
        (Working.DisplayFlags & ~1u) | ((ControlFlags & DAXSETTING_FLAG_WAS_FULLSCREEN) ? 1u : 0u);
    Working.Apply(DAXSETTING_ITEM_DISPLAY_MODE);
}

void UDaxMenuInfoSettingCtrl::KeepDisplayMode(const FDaxResolutionEntry& Entry)
{
    Working.ResolutionX = Entry.Width;
    Working.ResolutionY = Entry.Height;
    // The entry supplies bit 0 alone, so its other flags do not reach the setting: 0x5 with a
    // windowed entry becomes 0x4.
    Working.DisplayFlags = (Working.DisplayFlags & ~1u) | (Entry.Flags & 1u);
    Working.Apply(DAXSETTING_ITEM_DISPLAY_MODE);
}

void UDaxMenuInfoSettingCtrl::FillPulldownWords(std::initializer_list<const TCHAR*> Labels, int32 Cursor)
{
    UDaxMenuInfoSettingPanelPulldown* Panel = GetPulldownPanel();
    PulldownCursor = Cursor;
    if (!Panel)
        return;
    Panel->ResetList(1);
    for (const TCHAR* Label : Labels)
    {
        FPellCodes Word;
        // Every label gets a row, even one whose word is missing, because DecidePulldown works
        // from the row number and a skipped row would shift those after it. The sheet's word for
        // unknown stands in first, then the literal.
        if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, Label, Word) &&
            !PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"), Word))
            Word = PellMessage_FromString(u"unknown");
        Panel->AddItemText(Word);
    }
}

void UDaxMenuInfoSettingCtrl::FillPulldownDisplayModes()
{
    UDaxMenuInfoSettingPanelPulldown* Panel = GetPulldownPanel();
    if (!Panel)
        return;
    Panel->ResetList(1);
    // The rows keep the order of Resolutions, since TryDisplayMode and PollDisplayModeConfirm use
    // the row number as an index into it.
    for (const FDaxResolutionEntry& Entry : Resolutions)
    {
        // The space at the end parts the size from the word appended below, as in 1280 x 720 and
        // then the full-screen or window word.
        FPellCodes Text = PellMessage_FromString(FString::Printf(TEXT("%d x %d "), Entry.Width, Entry.Height).Str());
        FPellCodes Word;
        const TCHAR* Label = (Entry.Flags & 1u) ? TEXT("sys_setting_reso_full") : TEXT("sys_setting_reso_window");
        if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, Label, Word))
            PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"), Word);
        Panel->AddItemText(PellMessage_AppendText(Text, Word));
    }
}

// ---- State 0: the category row and OK ----

void UDaxMenuInfoSettingCtrl::UpdateCategoryRow(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
        return;
    // The entering frame only redraws; keys are read from the next one on, so the press that led
    // here is not used a second time.
    if (!bEnter)
    {
        if (!IsMainPanelOpen())
            return;
        // The last item of each page in category order, where the cursor goes when UP leads from
        // OK into the page.
        static constexpr int32 LastItems[DAXSETTING_CATEGORIES] = {DAXSETTING_SYSTEM_LAST, DAXSETTING_GRAPHICS_LAST,
                                                                   DAXSETTING_KEYBOARD_LAST, DAXSETTING_PAD_LAST,
                                                                   DAXSETTING_MOUSE_LAST};
        const bool bOnOk = (ControlFlags & DAXSETTING_FLAG_ON_OK) != 0;
        // One branch runs per frame, so BACK wins over other keys pressed with it.
        if (IsVKeyTrg(DAXSETTING_KEY_BACK))
            RequestBack();
        else if (bOnOk && IsVKeyTrg(DAXSETTING_KEY_DECIDE))
        {
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            // OK only raises the request. ServeCloseRequest checks the assignments on a later tick
            // and may still keep the screen open.
            ControlFlags |= DAXSETTING_FLAG_CLOSE;
        }
        else if (bOnOk && IsVKeyTrg(DAXSETTING_KEY_UP))
        {
            PlaySystemSound(DAXSETTING_SOUND_CURSOR);
            // A cursor exists only for the five known categories, so this test also covers the
            // index into LastItems.
            if (int32* Cursor = GetPageCursor())
                *Cursor = LastItems[Category];
            ControlFlags &= ~DAXSETTING_FLAG_ON_OK;
            EnterCategoryPage();
        }
        else if (bOnOk && IsVKeyTrg(DAXSETTING_KEY_DOWN))
        {
            PlaySystemSound(DAXSETTING_SOUND_CURSOR);
            ControlFlags &= ~DAXSETTING_FLAG_ON_OK;
            bRedraw = true;
        }
        else if (!bOnOk && IsVKeyTrg(DAXSETTING_KEY_DECIDE))
        {
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            EnterCategoryPage();
        }
        else if (!bOnOk && (IsVKeyTrg(DAXSETTING_KEY_CANCEL) || IsVKeyTrg(DAXSETTING_KEY_UP)))
        {
            // Cancelling on the row does not leave the screen; like UP it moves to OK, where
            // DECIDE closes it.
            PlaySystemSound(DAXSETTING_SOUND_CURSOR);
            ControlFlags |= DAXSETTING_FLAG_ON_OK;
            bRedraw = true;
        }
        else if (!bOnOk && IsVKeyTrg(DAXSETTING_KEY_DOWN))
        {
            PlaySystemSound(DAXSETTING_SOUND_CURSOR);
            if (int32* Cursor = GetPageCursor())
                *Cursor = 0;
            EnterCategoryPage();
        }
        else
        {
            // Previous and next category; at either end only a fresh press wraps.
            for (const auto& [Key, Step] : {std::pair{DAXSETTING_KEY_PREV_CATEGORY, -1}, std::pair{DAXSETTING_KEY_LEFT, -1},
                                            std::pair{DAXSETTING_KEY_NEXT_CATEGORY, 1}, std::pair{DAXSETTING_KEY_RIGHT, 1}})
            {
                if (!IsVKeyRpt(Key))
                    continue;
                if (MoveCategory(Key, Step))
                {
                    PlaySystemSound(DAXSETTING_SOUND_CATEGORY);
                    bRedraw = true;
                }
                // The first active key ends the search whether it moved or not, so two keys held
                // together give one step.
                break;
            }
        }
    }
    else
        bRedraw = true;
    if (bRedraw)
    {
        // Cleared as it is served, so the guidance is looked up after a change and not every
        // frame.
        bRedraw = false;
        ShowGuidance((ControlFlags & DAXSETTING_FLAG_ON_OK) ? TEXT("sys_setting_ok") : TEXT("sys_setting_cate"));
        RefreshMainPanel();
    }
}

// Steps by one inside the row. From category 4 of 5 a step right gives 5, which is out of range: a
// held key stays at 4 and a fresh press goes to 0. False means no move, so the caller plays no
// sound.
bool UDaxMenuInfoSettingCtrl::MoveCategory(uint8 Key, int32 Step)
{
    const int32 Next = Category + Step;
    if (Next >= 0 && Next < CategoryCount)
        Category = Next;
    else if (IsVKeyTrg(Key))
        Category = Step < 0 ? CategoryCount - 1 : 0;
    else
        return false;
    return true;
}

// ---- State 6: the pull-down ----

void UDaxMenuInfoSettingCtrl::UpdatePulldown(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    (void)bEnter;
    // No keys are taken in the entering frame, so the press that opened the list does not also
    // choose a row.
    if (bEnter || bLeave || !IsMainPanelOpen())
        return;
    const UDaxMenuInfoSettingPanelPulldown* Panel = GetPulldownPanel();
    const int32 Count = Panel ? Panel->GetItemCount() : 0;
    const int32 Last = std::max(Count - 1, 0);
    // Clamped again each frame, because the list may be shorter than the one the cursor was set
    // for. An empty list gives Last 0 and the cursor 0.
    PulldownCursor = std::clamp(PulldownCursor, 0, Last);
    // The modifier turns UP and DOWN into jumps. Those branches stand before the single steps,
    // which would otherwise take the same key.
    const bool bModifier = IsVKeyPrs(DAXSETTING_KEY_MODIFIER);
    if (IsVKeyTrg(DAXSETTING_KEY_DECIDE))
    {
        PlaySystemSound(DAXSETTING_SOUND_PULLDOWN_DECIDE);
        DecidePulldown();
        RefreshMainPanel();
    }
    else if (IsVKeyTrg(DAXSETTING_KEY_CANCEL))
    {
        // The preset list that a device type needs cannot be left without a choice.
        if (Category == DAXSETTING_CATEGORY_PAD && PadCursor == DAXSETTING_ITEM_PAD_PRESET &&
            DaxSetting_IsPresetUnsuited(Working.InputDeviceType, Working.PadPreset))
            return;
        PlaySystemSound(DAXSETTING_SOUND_PULLDOWN_CANCEL);
        EnterCategoryPage();
    }
    else if (IsVKeyRpt(DAXSETTING_KEY_JUMP_UP) || (bModifier && IsVKeyRpt(DAXSETTING_KEY_UP)))
    {
        // A jump is 8 rows and stops at the top: row 5 goes to 0. From row 0 only a fresh press
        // wraps to the last row; a held key does nothing and makes no sound.
        if (PulldownCursor > 0)
            PulldownCursor = std::max(PulldownCursor - 8, 0);
        else if (IsVKeyTrg(DAXSETTING_KEY_JUMP_UP) || IsVKeyTrg(DAXSETTING_KEY_UP))
            PulldownCursor = Last;
        else
            return;
        PlaySystemSound(DAXSETTING_SOUND_JUMP);
    }
    else if (IsVKeyRpt(DAXSETTING_KEY_JUMP_DOWN) || (bModifier && IsVKeyRpt(DAXSETTING_KEY_DOWN)))
    {
        // The same downwards: in a list of 20 rows, row 15 goes to 19 and not to 23, and a fresh
        // press there goes to row 0.
        if (PulldownCursor < Last)
            PulldownCursor = std::min(PulldownCursor + 8, Last);
        else if (IsVKeyTrg(DAXSETTING_KEY_JUMP_DOWN) || IsVKeyTrg(DAXSETTING_KEY_DOWN))
            PulldownCursor = 0;
        else
            return;
        PlaySystemSound(DAXSETTING_SOUND_JUMP);
    }
    else if (Count > 1 && IsVKeyRpt(DAXSETTING_KEY_UP))
    {
        // Single steps wrap on a fresh press as well, and are reached only with more than one row,
        // so a list of one makes no sound.
        if (PulldownCursor > 0)
            --PulldownCursor;
        else if (IsVKeyTrg(DAXSETTING_KEY_UP))
            PulldownCursor = Last;
        else
            return;
        PlaySystemSound(DAXSETTING_SOUND_PULLDOWN_STEP);
    }
    else if (Count > 1 && IsVKeyRpt(DAXSETTING_KEY_DOWN))
    {
        if (PulldownCursor < Last)
            ++PulldownCursor;
        else if (IsVKeyTrg(DAXSETTING_KEY_DOWN))
            PulldownCursor = 0;
        else
            return;
        PlaySystemSound(DAXSETTING_SOUND_PULLDOWN_STEP);
    }
}

// Turns the chosen row into a value for the item under the page's cursor and, unless a device type
// question opens, asks for the next state. A choice that would reset assignments waits in a
// Pending member until its dialog gets a yes.
void UDaxMenuInfoSettingCtrl::DecidePulldown()
{
    const int32 Choice = PulldownCursor;
    switch (Category)
    {
        case DAXSETTING_CATEGORY_SYSTEM:
            if (SystemCursor == DAXSETTING_ITEM_DISPLAY_MODE)
                TryDisplayMode(Choice, true);
            else if (SystemCursor == DAXSETTING_ITEM_TEXT_LANGUAGE)
            {
                Working.TextLanguage = std::clamp(Choice, 0, 5);
                Working.Apply(DAXSETTING_ITEM_TEXT_LANGUAGE);
            }
            RequestState(DAXSETTING_STATE_SYSTEM);
            return;
        case DAXSETTING_CATEGORY_GRAPHICS:
        {
            // The rows are 0 to 2 unless a case raises the limit, as item 13 does with 3. An item
            // that is not listed, such as 10, has no field and changes nothing.
            int32* Field = nullptr;
            int32 Max = 2;
            switch (GraphicsCursor)
            {
                case 8: Field = &Working.CharTextureLevel; break;
                case 9: Field = &Working.WorldTextureLevel; break;
                case 11: Field = &Working.OtherTextureLevel; break;
                case 12: Field = &Working.FrameRateLimit; break;
                case 13: Field = &Working.BattleShadowLevel; Max = 3; break;
                case 14: Field = &Working.BattleEffectLevel; break;
                default: break;
            }
            if (Field)
            {
                *Field = std::clamp(Choice, 0, Max);
                Working.Apply(GraphicsCursor);
            }
            RequestState(DAXSETTING_STATE_GRAPHICS);
            return;
        }
        case DAXSETTING_CATEGORY_KEYBOARD:
            if (KeyCursor == DAXSETTING_ITEM_KEYBOARD_TYPE)
            {
                // Kept aside until PollKeyboardTypeConfirm gets a yes, because a new type resets
                // the keys. The inner max holds the upper limit at 0 when there are no names.
                PendingKeyboardType = std::clamp(Choice, 0, std::max(int32(KeyboardTypeNames.size()) - 1, 0));
                DialogHandles[DAXSETTING_DIALOG_KEYBOARD_TYPE] = OpenConfirmDialog(TEXT("sys_setting_key_as_reset"));
            }
            RequestState(DAXSETTING_STATE_KEYBOARD);
            return;
        case DAXSETTING_CATEGORY_PAD:
            if (PadCursor == DAXSETTING_ITEM_DEVICE_TYPE)
            {
                PendingDeviceType = std::clamp(Choice, 0, 2);
                // A device type that the current preset does not suit is not stored yet: a
                // question opens and the pull-down state stays. The remaining pairs are stored at
                // once, for example type 1 with preset 3.
                if (PendingDeviceType == 1 && Working.PadPreset < 2)
                    DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE1] = OpenConfirmDialog(TEXT("sys_setting_gam_as_type01"));
                else if (PendingDeviceType == 0 && Working.PadPreset != 1)
                    DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0] = OpenConfirmDialog(TEXT("sys_setting_gam_as_type02"));
                else
                {
                    Working.InputDeviceType = PendingDeviceType;
                    Working.Apply(DAXSETTING_ITEM_DEVICE_TYPE);
                    RequestState(DAXSETTING_STATE_PAD);
                }
                return;
            }
            if (PadCursor == DAXSETTING_ITEM_PAD_PRESET)
            {
                const int32 Device = Working.InputDeviceType;
                // Rows count from 0, but the preset depends on the device: type 0 has preset 1
                // alone, type 1 lists presets from 2, so row 3 is preset 5, and other types use
                // the row as it is.
                const int32 Preset = std::clamp(Device == 0 ? 1 : Device == 1 ? Choice + 2 : Choice, 0, 7);
                PendingPadPreset = Preset;
                // When the device type already made a new preset necessary, it is taken without a
                // second question. If the old preset suited the device, resetting the pad has to
                // be confirmed first.
                if ((Device == 0 && Working.PadPreset != 1 && Preset == 1) ||
                    (Device == 1 && Working.PadPreset < 2 && Preset > 1))
                    TakePadPreset(Preset);
                else
                    DialogHandles[DAXSETTING_DIALOG_PAD_PRESET] = OpenConfirmDialog(TEXT("sys_setting_gam_as_reset"));
            }
            RequestState(DAXSETTING_STATE_PAD);
            return;
        case DAXSETTING_CATEGORY_MOUSE:
        {
            const int32 Item = MouseCursor;
            // The camera type has its own field, while the other mouse items are reached through
            // GetMouseSlot. Without a field nothing is stored.
            int32* Field = Item == DAXSETTING_ITEM_MOUSE_CAMERA ? &Working.MouseCameraType : Working.GetMouseSlot(Item);
            // The highest row depends on the item: 4 for the camera, 15 up to item 125, 14 up to
            // item 130 and 5 above that. Row 15 for item 127 would thus be stored as 14.
            const int32 Max = Item == DAXSETTING_ITEM_MOUSE_CAMERA ? 4 : Item <= 125 ? 15 : Item <= 130 ? 14 : 5;
            if (Field)
            {
                *Field = std::clamp(Choice, 0, Max);
                Working.Apply(Item);
            }
            RequestState(DAXSETTING_STATE_MOUSE);
            return;
        }
        default:
            RequestState(DAXSETTING_STATE_CATEGORY);
            return;
    }
}

// ---- Dialogs ----

void UDaxMenuInfoSettingCtrl::PollBackConfirm()
{
    if (TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_BACK]) != 0)
        return;
    // Only the working copy goes back here; ServeCloseRequest then applies it as a whole.
    Working = AsOpened;
    ControlFlags |= DAXSETTING_FLAG_CLOSE;
}

void UDaxMenuInfoSettingCtrl::PollDisplayModeConfirm()
{
    int32& Handle = DialogHandles[DAXSETTING_DIALOG_DISPLAY_MODE];
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    auto* Dialog = Windows && Handle > 0 ? Windows->FindWindow<UPellConfirmDialogWindow>(Handle) : nullptr;
    // A dialog that has gone without an answer counts as a no, so the earlier mode comes back.
    if (!Dialog)
    {
        Handle = -1;
        RevertDisplayMode();
        RefreshMainPanel();
        return;
    }
    Dialog->SetNumber(true, DisplayModeCountdown, DAXSETTING_DISPLAY_MODE_SECONDS);
    const int32 Answer = Dialog->GetResult();
    // -1 means no answer yet, and the wait goes on only while there is time left.
    if (Answer == -1 && DisplayModeCountdown > 0.0f)
        return;
    Dialog->Close();
    Handle = -1;
    // 0 keeps the mode in the row under PulldownCursor; anything else goes back. When the time ran
    // out the answer is still -1, and only then a message reports the failure, as after a no the
    // player already knows.
    if (Answer == 0 && !Resolutions.empty())
        KeepDisplayMode(Resolutions[size_t(std::clamp(PulldownCursor, 0, int32(Resolutions.size()) - 1))]);
    else
    {
        RevertDisplayMode();
        if (Answer == -1)
            DialogHandles[DAXSETTING_DIALOG_FAILURE] = OpenSystemMessage(TEXT("sys_setting_resochange_failed"));
    }
    RefreshMainPanel();
}

void UDaxMenuInfoSettingCtrl::PollFailureMessage()
{
    // The message asks nothing, so its presence is checked and no setting follows from it.
    IsWindowThere(DialogHandles[DAXSETTING_DIALOG_FAILURE]);
}

void UDaxMenuInfoSettingCtrl::PollKeyboardTypeConfirm()
{
    if (TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_KEYBOARD_TYPE]) != 0)
        return;
    // The new type is in place and applied before the keys return to their defaults.
    Working.KeyboardType = PendingKeyboardType;
    Working.Apply(DAXSETTING_ITEM_KEYBOARD_TYPE);
    ResetItems(DAX_SETTING_KEY_FIRST, DAX_SETTING_KEY_SOFT_RESET);
}

void UDaxMenuInfoSettingCtrl::PollKeyResetConfirm()
{
    if (TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_KEY_RESET]) != 0)
        return;
    ResetItems(DAX_SETTING_KEY_FIRST, DAX_SETTING_KEY_SOFT_RESET);
}

void UDaxMenuInfoSettingCtrl::PollPadPresetConfirm()
{
    const int32 Answer = TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_PAD_PRESET]);
    // Yes takes the preset and resets the pad; no returns to the list for another choice. While
    // the dialog waits, nothing changes.
    if (Answer == 0)
        TakePadPreset(PendingPadPreset);
    else if (Answer == 1)
        RequestState(DAXSETTING_STATE_PULLDOWN);
}

void UDaxMenuInfoSettingCtrl::PollMouseResetConfirm()
{
    if (TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_MOUSE_RESET]) != 0)
        return;
    ResetItems(DAX_SETTING_MOUSE_FIRST, DAX_SETTING_MOUSE_LAST);
}

void UDaxMenuInfoSettingCtrl::PollMouseSwapConfirm()
{
    if (TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_MOUSE_SWAP]) != 0)
        return;
    // Left and right of each of the three contexts.
    for (int32 Left : {121, 126, 131})
    {
        // The right button's item is the one after the left's: 121 with 122, 126 with 127, 131
        // with 132. Both are applied after the swap, since both have a new value.
        std::swap(*Working.GetMouseSlot(Left), *Working.GetMouseSlot(Left + 1));
        Working.Apply(Left);
        Working.Apply(Left + 1);
    }
    RefreshMainPanel();
    bRedraw = false;
}

void UDaxMenuInfoSettingCtrl::PollDeviceType1Confirm()
{
    if (TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE1]) != 0)
        return;
    // Stored but not applied yet, as this type needs a preset of 2 or more. The player is sent on
    // to the preset list, which UpdatePulldown does not let them cancel while the preset is
    // unsuited, and TakePadPreset then applies both.
    Working.InputDeviceType = 1;
    PadCursor = DAXSETTING_ITEM_PAD_PRESET;
    // The four rows stand for presets 2 to 5, so preset 4 starts on row 2; a preset below 2 starts
    // on the first row.
    FillPulldownWords({TEXT("sys_setting_assign_preset_pad_a"), TEXT("sys_setting_assign_preset_pad_b"),
                       TEXT("sys_setting_assign_preset_pad_c"), TEXT("sys_setting_assign_preset_pad_d")},
                      Working.PadPreset < 2 ? 0 : Working.PadPreset - 2);
    RequestState(DAXSETTING_STATE_PULLDOWN);
}

void UDaxMenuInfoSettingCtrl::PollRecaptureMessage(int32 Dialog)
{
    if (IsWindowThere(DialogHandles[size_t(Dialog)]))
        return;
    // Capture resumes only after the message has gone. The next run of PollDialogs without an open
    // dialog then reaches DriveCapture.
    ControlFlags |= DAXSETTING_FLAG_CAPTURE;
}

// ---- Leaving ----

bool UDaxMenuInfoSettingCtrl::CheckRequiredAssignments()
{
    // Looks for the first required item without an assignment, the keyboard before the pad. The
    // flag ends both loops, so with gaps on both pages the keyboard's is chosen. The cursor and
    // page move to it, and once the message is closed PollRecaptureMessage starts its capture.
    bool bSelected = false;
    for (int32 Item = DAX_SETTING_KEY_FIRST; Item <= DAX_SETTING_KEY_LAST && !bSelected; ++Item)
        if (IsRequiredKey(Item) && Working.GetKeySlot(Item, false)->IsNone())
        {
            KeyCursor = Item;
            // Only the primary slot is required, so the capture is aimed at it even if the
            // secondary one has a key.
            KeySlot = 0;
            Category = DAXSETTING_CATEGORY_KEYBOARD;
            RequestState(DAXSETTING_STATE_KEYBOARD);
            bSelected = true;
        }
    // With device type 2 the pad may be left without buttons, so its items are not checked.
    if (Working.InputDeviceType != 2)
        for (int32 Item = DAX_SETTING_PAD_MENU_FIRST; Item <= DAX_SETTING_PAD_LAST && !bSelected; ++Item)
            if (IsRequiredPad(Item) && Working.GetPadSlot(Item)->IsNone())
            {
                PadCursor = Item;
                Category = DAXSETTING_CATEGORY_PAD;
                RequestState(DAXSETTING_STATE_PAD);
                bSelected = true;
            }
    if (!bSelected)
        return true;
    DialogHandles[DAXSETTING_DIALOG_RECAPTURE_REQUIRED] = OpenSystemMessage(TEXT("sys_setting_need_assign_00"));
    return false;
}

// ---- The info menu's part ----

void DaxMenuInfo_SetSettingOpen(int32 bOpen)
{
    // The links are put in place first, because the manager opens its screens' controllers through
    // them.
    DaxMenuInfoScreens_InstallLinks();
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetSettingOpen(bOpen != 0);
}

bool DaxMenuInfo_IsSettingOpen()
{
    // A controller the window manager removed reads as closed.
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info && PellMenuScreen_IsScreenOpen(Info->m_SettingCtrl);
}

UDaxMenuInfoSettingCtrl* DaxMenuInfo_GetSettingCtrl()
{
    // Null without the info menu or while it has no settings controller, so callers have to test
    // the result.
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info ? Cast<UDaxMenuInfoSettingCtrl>(Info->GetSettingCtrl()) : nullptr;
}

bool DaxMenuInfo_IsSettingFlag3()
{
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info && Info->IsSettingFlag3();
}

bool DaxMenuInfo_IsRestartNeeded()
{
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info && Info->IsRestartNeeded();
}
