/*
 * Opens, finds and closes menu windows by integer id, and counts and times benchmark frames.
 * Windows come from the window manager and are looked up again by id and class name, then driven
 * through the std::function slots of DaxMenuInfo_GetLinks. Tick polls a running auto-save and
 * shows or hides the information panel. A benchmark run goes from start, through one sample per
 * frame, to a stop or an abandon; its counters are process-wide, while its measuring bit lives in
 * the benchmark panel.
 */
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/BenchmarkLog.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/World.h"

#include <cmath>

IMPLEMENT_CLASS(UDaxMenuInfo)

namespace
{
// The engine's seconds clock: the counter's seconds plus a fixed offset.
constexpr double ClockOffset = 16777216.0;
constexpr float MeasureTimerStart = 3.0f;
constexpr uint8 BlackScreenLayer = 9;
constexpr uint8 SignOutLayer = 10;
constexpr uint8 QuitConfirmLayer = 12;

// Calling an empty std::function throws std::bad_function_call, so this test is what turns an
// unfilled slot into a no-op.
template <class TSlot, class... TArgs> void CallLink(const TSlot& Slot, TArgs&&... Args)
{
    if (Slot)
        Slot(std::forward<TArgs>(Args)...);
}

// Default decides what an unfilled slot means at that call: 2 (refused) for StartAutoSave, -1 (no
// field manager) for the map-jump state.
template <class TResult, class TSlot, class... TArgs>
TResult AskLink(const TSlot& Slot, TResult Default, TArgs&&... Args)
{
    return Slot ? TResult(Slot(std::forward<TArgs>(Args)...)) : Default;
}

// A frame counts while a Matinee with a director group plays.
bool IsDirectorCinematicPlaying()
{
    // The iterator goes over live objects of this type in the whole process, not just one level,
    // so the walk is not free. It ends at the first director group found.
    for (TObjectIterator<USeqAct_Interp> It; It; ++It)
    {
        if (!It->bIsPlaying)
            continue;
        for (UInterpGroupInst* Inst : It->GroupInst)
            if (Cast<UInterpGroupInstDirector>(Inst))
                return true;
    }
    return false;
}

// The pad's force feedback stopped: the first player controller's event,
// or, when it takes none, its pad's waveform stopped here; the timelines'
// rumble is cleared either way.
void StopForceFeedback()
{
    if (APlayerController* Player = GWorld ? GWorld->GetPlayerController(0) : nullptr)
    {
        // ProcessEvent reads its arguments from raw memory, so this block has to match the event's
        // parameter layout.
        struct
        {
            int32 Value;
        } Params{0};
        if (!Player->ProcessEvent(FName(TEXT("CallStopForceFeedbackWaveform")), &Params))
            if (UGameViewportClient* Client = Player->Player ? Player->Player->ViewportClient : nullptr)
                Client->GetForceFeedbackManager()->StopForceFeedbackWaveform();
    }
    // Outside the controller test, so the rumble is cleared even with no world or no player
    // controller.
    GRumbleActive = 0;
    GRumbleStrength = 0;
}
} // namespace

// The static is built at the first call and outlives any UDaxMenuInfo or panel, so results can
// still be read after the menu object has changed.
FDaxBenchmarkCounters& DaxMenuInfo_GetBenchmarkCounters()
{
    static FDaxBenchmarkCounters Counters;
    return Counters;
}

// The offset cancels when two readings are subtracted, so readings of this clock must not be mixed
// with plain appSeconds values. At this magnitude a double still resolves about 4 nanoseconds.
double DaxMenuInfo_BenchmarkClock()
{
    return appSeconds() + ClockOffset;
}

// Hands out a mutable reference; the slots are tested at each use, so links installed late take
// effect from the next call.
FDaxMenuInfoLinks& DaxMenuInfo_GetLinks()
{
    static FDaxMenuInfoLinks Links;
    return Links;
}

// ---- Life ----

UDaxMenuInfo::UDaxMenuInfo() : FTickableObject(false)
{
    // The base is told not to register itself, and templates such as the class default object are
    // left out, so only real instances tick.
    if (!IsTemplate())
        Register();
}

void UDaxMenuInfo::BeginDestroy()
{
    // Done before the base class tears the object down, so the tick list does not keep a pointer
    // to it.
    Unregister();
    Super::BeginDestroy();
}

UDaxMenuInfo* UDaxMenuInfo::Create(UObject* Outer)
{
    UDaxMenuInfo* Info = ConstructObject<UDaxMenuInfo>(Outer);
    // Rooting keeps the garbage collector from taking the object while no other object refers to
    // it.
    Info->AddToRoot();
    return Info;
}

// ---- Windows ----

UPellWindow* UDaxMenuInfo::FindOfClass(int32 Id, const TCHAR* ClassName) const
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The class is looked up by name, so the concrete panel headers are not needed here. An
    // unknown class name, an id of 0 or below, a missing window and a window of another class all
    // answer null.
    UClass* Class = FindClass(ClassName);
    UPellWindow* Window = Windows && Id > 0 ? Windows->FindWindow(Id) : nullptr;
    return Window && Class && Window->IsA(Class) ? Window : nullptr;
}

void UDaxMenuInfo::CloseWindow(int32& Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (UPellWindow* Window = Windows && Id > 0 ? Windows->FindWindow(Id) : nullptr)
        Window->Close();
    // The Is...Open getters test only the id, so they answer false from here on, and a second
    // close does nothing.
    Id = -1;
}

void UDaxMenuInfo::OpenCtrl(int32& Id, const TCHAR* ClassName)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    UClass* Class = FindClass(ClassName);
    // A controller the window manager removed counts as closed.
    if (Id > 0 && Windows && !Windows->FindWindow(Id))
        Id = -1;
    // A controller that is still there is kept and gets no second OpenScreen. With Id 7 whose
    // window is gone, Id has just become -1, so a new controller is created.
    if (Id > 0 || !Windows || !Class)
        return;
    Id = Windows->CreateWindow(Class);
    if (UPellWindow* Ctrl = FindOfClass(Id, ClassName))
        CallLink(DaxMenuInfo_GetLinks().OpenScreen, Ctrl);
}

UPellWindow* UDaxMenuInfo::EnsurePanel(int32& Id, const TCHAR* ClassName)
{
    // A positive Id is only looked up: when its window is gone the answer is null and nothing is
    // created. The id must be back at -1 before a new panel can be made, which is what Tick does
    // for the information panel.
    if (Id > 0)
        return FindOfClass(Id, ClassName);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    UClass* Class = FindClass(ClassName);
    if (!Windows || !Class)
        return nullptr;
    Id = Windows->CreateWindow(Class);
    UPellWindow* Panel = FindOfClass(Id, ClassName);
    // Runs once, right after creation; a panel that does not derive from UPellMenuScreenPanel
    // skips it.
    if (auto* ScreenPanel = Cast<UPellMenuScreenPanel>(Panel))
        ScreenPanel->BindAnimations();
    return Panel;
}

// ---- Screens ----

void UDaxMenuInfo::SetConfigOpen(bool bOpen)
{
    if (!bOpen)
        return CloseWindow(m_ConfigCtrl);
    // Cleared before opening, so IsConfigCancelled cannot report an earlier visit. This happens
    // even when the controller is already open.
    m_MenuFlags &= ~DAXMENUINFO_CONFIG_CANCELLED;
    OpenCtrl(m_ConfigCtrl, TEXT("DaxMenuInfoConfigCtrl"));
}

void UDaxMenuInfo::SetSaveLoadOpen(bool bOpen)
{
    if (!bOpen)
        return CloseWindow(m_SaveLoadCtrl);
    OpenCtrl(m_SaveLoadCtrl, TEXT("DaxMenuInfoSaveLoadCtrl"));
}

void UDaxMenuInfo::SetSettingOpen(bool bOpen)
{
    if (!bOpen)
        return CloseWindow(m_SettingCtrl);
    // The flag word is shared by several screens, so only these two bits are masked out: 0x38
    // becomes 0x20, and DAXMENUINFO_INFO_ALWAYS survives.
    m_MenuFlags &= ~(DAXMENUINFO_SETTING_FLAG3 | DAXMENUINFO_RESTART_NEEDED);
    OpenCtrl(m_SettingCtrl, TEXT("DaxMenuInfoSettingCtrl"));
}

void UDaxMenuInfo::SetSkillHelpOpen(bool bOpen)
{
    if (!bOpen)
        return CloseWindow(m_SkillHelpCtrl);
    OpenCtrl(m_SkillHelpCtrl, TEXT("DaxMenuInfoSkillHelpCtrl"));
}

void UDaxMenuInfo::SetConfigMode(uint8 Mode)
{
    // The mode is not remembered, so the controller must be open first; a call before
    // SetConfigOpen(true) is lost.
    UPellWindow* Ctrl = GetConfigCtrl();
    if (!Ctrl)
        return;
    // Stays -1 outside mode 2, which passes no cursor row.
    int32 Row = -1;
    if (Mode == 2)
    {
        const FPellMenuSystemData& Data = PellMenu_GetSystemData();
        // The first displayed option wins: with offence hidden but defence and lock-up both
        // displayed, the row is 14, not 15.
        Row = Data.IsCriticalTriggerOffenceDisp()   ? 13
              : Data.IsCriticalTriggerDefenceDisp() ? 14
              : Data.IsLockupBrakeWarningDisp()     ? 15
                                                    : 12;
    }
    CallLink(DaxMenuInfo_GetLinks().SetConfigMode, Ctrl, Mode, Row);
}

// Like the config mode, this reaches only a controller that is already open; SetSkillHelpSkill
// follows the same rule.
void UDaxMenuInfo::SetSaveLoadMode(uint8 Mode)
{
    if (UPellWindow* Ctrl = GetSaveLoadCtrl())
        CallLink(DaxMenuInfo_GetLinks().SetSaveLoadMode, Ctrl, Mode);
}

void UDaxMenuInfo::SetSkillHelpSkill(int32 Action)
{
    if (UPellWindow* Ctrl = GetSkillHelpCtrl())
        CallLink(DaxMenuInfo_GetLinks().SetSkillHelpSkill, Ctrl, Action);
}

// ---- Information panel ----

void UDaxMenuInfo::SetInfoPanelOpen(bool bOpen)
{
    if (bOpen)
        EnsurePanel(m_InfoPanel, TEXT("DaxMenuInfoPanelInfo"));
    else
        CloseWindow(m_InfoPanel);
}

void UDaxMenuInfo::AddInfoMessage(int32 Id, const FString& Text, float Seconds)
{
    // Slots 0 to 4 are mirrored whether or not a panel is open. An id outside them, such as -1 or
    // 5, skips the mirror but is still handed to the panel.
    if (Id >= 0 && Id < int32(InfoMessages.size()))
        InfoMessages[size_t(Id)] = {true, Text, Seconds};
    if (UPellWindow* Panel = FindOfClass(m_InfoPanel, TEXT("DaxMenuInfoPanelInfo")))
        CallLink(DaxMenuInfo_GetLinks().InfoAddMessage, Panel, Id, Text, Seconds);
}

void UDaxMenuInfo::RemoveInfoMessage(int32 Id)
{
    // The empty value also clears bShown, so a later SetInfoMessageText does not append to this
    // slot.
    if (Id >= 0 && Id < int32(InfoMessages.size()))
        InfoMessages[size_t(Id)] = {};
    if (UPellWindow* Panel = FindOfClass(m_InfoPanel, TEXT("DaxMenuInfoPanelInfo")))
        CallLink(DaxMenuInfo_GetLinks().InfoRemoveMessage, Panel, Id);
}

void UDaxMenuInfo::SetInfoMessageText(int32 Id, const FString& Text)
{
    // Despite the method's name the text is appended: a slot holding "Now" given " saving" becomes
    // "Now saving". The panel likewise receives only the added part, not the joined text.
    if (Id >= 0 && Id < int32(InfoMessages.size()) && InfoMessages[size_t(Id)].bShown)
        InfoMessages[size_t(Id)].Text += Text;
    if (UPellWindow* Panel = FindOfClass(m_InfoPanel, TEXT("DaxMenuInfoPanelInfo")))
        CallLink(DaxMenuInfo_GetLinks().InfoAppendText, Panel, Id, Text);
}

void UDaxMenuInfo::SkipInfoPanelFade()
{
    if (UPellWindow* Panel = FindOfClass(m_InfoPanel, TEXT("DaxMenuInfoPanelInfo")))
        CallLink(DaxMenuInfo_GetLinks().InfoSkipFade, Panel);
}

// ---- Cursor ----

void UDaxMenuInfo::ShowCursorAt(float X, float Y)
{
    if (UPellWindow* Panel = EnsurePanel(m_CursorPanel, TEXT("DaxMenuInfoPanelCursor")))
        CallLink(DaxMenuInfo_GetLinks().CursorPlaceAt, Panel, X, Y);
}

FVector2D UDaxMenuInfo::GetCursorPosition()
{
    // Reading the position creates the cursor panel when there is none, so this getter cannot be
    // const.
    UPellWindow* Panel = EnsurePanel(m_CursorPanel, TEXT("DaxMenuInfoPanelCursor"));
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    return Panel && Links.CursorTakePosition ? Links.CursorTakePosition(Panel) : FVector2D();
}

// ---- Now-loading ----

void UDaxMenuInfo::EnsureNowLoadingPanel()
{
    EnsurePanel(m_NowLoadingPanel, TEXT("DaxMenuInfoPanelNowLoading"));
}

void UDaxMenuInfo::ShowNowLoading(int32 Tip, int32 Flag)
{
    if (UPellWindow* Panel = EnsurePanel(m_NowLoadingPanel, TEXT("DaxMenuInfoPanelNowLoading")))
        CallLink(DaxMenuInfo_GetLinks().NowLoadingShow, Panel, Tip, Flag);
}

void UDaxMenuInfo::StopNowLoading()
{
    // Stopping leaves the panel open and its id set, so its fades can still be read and a later
    // show reuses the window. Without a panel, one is created first.
    if (UPellWindow* Panel = EnsurePanel(m_NowLoadingPanel, TEXT("DaxMenuInfoPanelNowLoading")))
        CallLink(DaxMenuInfo_GetLinks().NowLoadingStop, Panel);
}

UPellWindow* UDaxMenuInfo::GetNowLoadingPanel() const
{
    return FindOfClass(m_NowLoadingPanel, TEXT("DaxMenuInfoPanelNowLoading"));
}

bool UDaxMenuInfo::GetNowLoadingFades(float& OutBackdrop, float& OutContent) const
{
    // Zeroed before the first return, so both outputs are defined even when the answer is false.
    OutBackdrop = OutContent = 0.0f;
    UPellWindow* Panel = GetNowLoadingPanel();
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    if (!Panel || !Links.NowLoadingFades)
        return false;
    Links.NowLoadingFades(Panel, OutBackdrop, OutContent);
    return true;
}

// ---- Menu back, white and black screens ----

void UDaxMenuInfo::SetMenuBackPanelVisible(bool bVisible)
{
    // Shows are counted so that nested users can share one panel: after two shows the first hide
    // leaves the count at 1 and the panel open, and the second brings it to 0 and closes it. Extra
    // hides stop at 0.
    if (bVisible)
    {
        if (m_MenuBackCount < 0)
            m_MenuBackCount = 0;
        ++m_MenuBackCount;
        EnsurePanel(m_MenuBackPanel, TEXT("DaxMenuInfoPanelMenuBackPanel"));
        return;
    }
    if (m_MenuBackCount > 0)
        --m_MenuBackCount;
    if (m_MenuBackCount <= 0 && m_MenuBackPanel > 0)
        CloseWindow(m_MenuBackPanel);
}

void UDaxMenuInfo::HideMenuBackPanel()
{
    // Drops all outstanding shows at once, for example from 3 to 0. The hides that belonged to
    // them then find 0 and change nothing.
    if (m_MenuBackCount < 1)
        return;
    m_MenuBackCount = 0;
    if (m_MenuBackPanel > 0)
        CloseWindow(m_MenuBackPanel);
}

// Not counted, unlike the menu back panel: one hide closes the screen however many shows came
// before.
void UDaxMenuInfo::SetWhiteScreenVisible(bool bVisible)
{
    if (bVisible)
        EnsurePanel(m_WhiteScreen, TEXT("DaxMenuInfoPanelEventWhiteScreen"));
    else
        CloseWindow(m_WhiteScreen);
}

float UDaxMenuInfo::GetWhiteScreenAlpha() const
{
    UPellWindow* Panel = FindOfClass(m_WhiteScreen, TEXT("DaxMenuInfoPanelEventWhiteScreen"));
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    return Panel && Links.WhiteScreenFade ? Links.WhiteScreenFade(Panel) : 0.0f;
}

void UDaxMenuInfo::SetBlackScreenVisible(bool bVisible)
{
    if (!bVisible)
        return CloseWindow(m_BlackScreen);
    // The layer is set only when the panel has just been created; a repeated show leaves an open
    // one untouched.
    if (m_BlackScreen > 0)
        return;
    if (UPellWindow* Panel = EnsurePanel(m_BlackScreen, TEXT("DaxMenuInfoPanelErrorBlackScreen")))
        Panel->SetLayer(BlackScreenLayer);
}

// ---- Quit confirmation and sign-out ----

void UDaxMenuInfo::OpenQuitConfirm()
{
    // A yes from an earlier dialog must not be read by IsQuitRequested while this one is waiting.
    m_QuitFlags &= ~1u;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    m_QuitConfirm = Windows->CreateWindow<UPellConfirmDialogWindow>();
    if (auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(m_QuitConfirm))
    {
        Dialog->SetOverlayPass(false);
        Dialog->SetLateDraw(true);
        // The modal pause requested below would otherwise hold up the dialog that has to end it.
        Dialog->SetFlag(PELLWINDOW_TICK_WHEN_PAUSED, true);
        Dialog->OpenConfirm(TEXT("quit_01"), -1, false, true);
        Dialog->SetLayer(QuitConfirmLayer);
        if (!UPellPauseMenu::IsEventSkipActive())
            Dialog->SetTopPass(true);
    }
    CallLink(DaxMenuInfo_GetLinks().SetModalPause, true);
}

// Meant to be polled: the answer is consumed here, and from then on the id is -1 and further calls
// answer 1 at once.
int32 UDaxMenuInfo::UpdateQuitConfirm()
{
    if (m_QuitConfirm == -1 || m_QuitConfirm == 0)
        return 1;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    auto* Dialog = Windows ? Windows->FindWindow<UPellConfirmDialogWindow>(m_QuitConfirm) : nullptr;
    // A dialog that vanished without an answer counts as a no.
    if (!Dialog)
    {
        m_QuitFlags &= ~1u;
        m_QuitConfirm = -1;
        return 1;
    }
    const int32 Answer = Dialog->GetResult();
    if (Answer == -1)
        return 0;
    // The result has been read by now, and Dialog is not touched after its Close.
    Dialog->Close();
    m_QuitConfirm = -1;
    // Answer 0 is the yes; any other answer except the pending -1 is taken as a no.
    if (Answer == 0)
    {
        m_QuitFlags |= 1u;
        CallLink(DaxMenuInfo_GetLinks().ClearPauseReasons);
    }
    else
        m_QuitFlags &= ~1u;
    return 1;
}

void UDaxMenuInfo::ShowSignOutMessage()
{
    // The id stays positive until IsSignOutMessageGone or CloseAllWindows resets it, so calls
    // repeated meanwhile do not stack messages or stop things twice.
    if (m_SignOutMessage > 0)
        return;
    StopForceFeedback();
    CallLink(DaxMenuInfo_GetLinks().StopForSignOut);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    Windows->FadeOut(1, 0.0f);
    m_SignOutMessage = Windows->CreateWindow<UPellSystemMessageWindow>();
    if (auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(m_SignOutMessage))
    {
        Message->ShowMessageByLabel(TEXT("sign_out"), 1, 1);
        Message->SetLayer(SignOutLayer);
    }
}

int32 UDaxMenuInfo::IsSignOutMessageGone()
{
    if (m_SignOutMessage == 0 || m_SignOutMessage == -1)
        return 1;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // Removal from the window manager is the sign that the message has ended. Resetting the id
    // here lets ShowSignOutMessage work again.
    if (!Windows || !Windows->FindWindow(m_SignOutMessage))
    {
        m_SignOutMessage = -1;
        return 1;
    }
    return 0;
}

// ---- All windows ----

void UDaxMenuInfo::CloseAllWindows()
{
    // The list holds addresses so that CloseWindow can set the members themselves to -1; a new
    // window id member has to be added here too. Only ids change, so an answered quit stays in
    // m_QuitFlags.
    for (int32* Id : {&m_ConfigCtrl, &m_SaveLoadCtrl, &m_SettingCtrl, &m_SkillHelpCtrl, &m_InfoPanel,
                      &m_CursorPanel, &m_NowLoadingPanel, &m_MenuBackPanel, &m_WhiteScreen, &m_BlackScreen,
                      &m_SignOutMessage, &m_QuitConfirm, &m_BenchmarkPanel})
        if (*Id > 0)
            CloseWindow(*Id);
}

// ---- Auto-save ----

void UDaxMenuInfo::ShowActiveHelp(const TCHAR* Label, float Seconds)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Menus)
        return;
    // The help sheet's line, else the system message of the same label;
    // missing in both: the empty text.
    FPellCodes Codes;
    if (!PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, Label, Codes))
        PellWindow_FindSheetText(QuorPlanSheet::msg_system_message, Label, Codes);
    Menus->SetInfoMessage0(PellMessageManager::ToPlainText(Codes), Seconds);
}

void UDaxMenuInfo::StartAutoSave()
{
    if (m_AutoSaveState != 0)
        return;
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    // A negative state means there is no field manager, and an unfilled slot reads the same way,
    // so no save is tried.
    if (!UPellMenuManager::GetInstance() || AskLink<int32>(Links.GetMapJumpState, -1) < 0)
    {
        m_AutoSaveState = 0;
        return;
    }
    // Only 2 stops here; any other answer counts as started, and Tick then polls for the end.
    if (AskLink<int32>(Links.StartAutoSave, 2) == 2)
    {
        m_AutoSaveState = 0;
        return;
    }
    ShowActiveHelp(TEXT("auto_save_start"), 0.0f);
    m_AutoSaveState = 1;
}

// ---- Tick ----

void UDaxMenuInfo::Tick(float /*DeltaSeconds*/)
{
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    // Leaves before the auto-save poll as well, so a pending save is not followed up on the
    // benchmark map.
    if (AskLink<bool>(Links.IsBenchmarkMap, false))
        return;

    if (m_AutoSaveState != 0 && m_AutoSaveState != 1)
        m_AutoSaveState = 0;
    if (m_AutoSaveState == 1)
    {
        // A failed write says so; only a written save ends with "auto_save_end".
        const int32 Status = AskLink<int32>(Links.PollAutoSave, 2);
        // Status 0 keeps polling on the next tick. An unfilled slot answers 2, so the state cannot
        // stay at 1 for want of a poll.
        if (Status == 1 || Status == 2)
        {
            ShowActiveHelp(Status == 1 ? TEXT("auto_save_end") : TEXT("save_failed"), 1.0f);
            m_AutoSaveState = 0;
        }
    }

    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    bool bVisible = (Menus && Menus->GetMenuEnable(1) && Menus->GetMenuEnable(13)) ||
                    (m_MenuFlags & DAXMENUINFO_INFO_ALWAYS) != 0;
    // The two checks from here on come after the flag test because they override even
    // DAXMENUINFO_INFO_ALWAYS. Only a positive map-jump state hides the panel; 0 and -1 do not.
    if (AskLink<bool>(Links.IsSoftResetting, false))
        bVisible = false;
    if (AskLink<int32>(Links.GetMapJumpState, -1) > 0)
        bVisible = false;

    // A panel the window manager removed (the map arrival's reset) is opened again.
    UPellWindow* Panel = FindOfClass(m_InfoPanel, TEXT("DaxMenuInfoPanelInfo"));
    if (!Panel)
    {
        // Without this reset EnsurePanel would keep looking up the stale id and create nothing.
        m_InfoPanel = -1;
        SetInfoPanelOpen(true);
        Panel = FindOfClass(m_InfoPanel, TEXT("DaxMenuInfoPanelInfo"));
    }
    if (!Panel)
        return;
    if (AskLink<int32>(Links.InfoMessageCount, 0, Panel) > 0 && bVisible)
    {
        // Show and Hide are called only on a change of state, not on every tick.
        if (!Panel->IsActive())
            Panel->Show();
    }
    else if (Panel->IsActive())
        Panel->Hide();
}

// ---- Benchmark measurement ----

void UDaxMenuInfo::EnsureBenchmarkPanel()
{
    if (m_BenchmarkPanel == 0)
        m_BenchmarkPanel = -1;
    EnsurePanel(m_BenchmarkPanel, TEXT("DaxMenuInfoPanelBenchmark"));
}

bool UDaxMenuInfo::IsMeasuringBenchmarkScore() const
{
    UPellWindow* Panel = FindBenchmarkPanel();
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    // The bit is read from the panel's own word, so closing the panel also ends the sampling.
    const uint32* Flags = Panel && Links.BenchmarkFlags ? Links.BenchmarkFlags(Panel) : nullptr;
    return Flags && (*Flags & 1u) != 0;
}

void UDaxMenuInfo::StartBenchmarkMeasure()
{
    EnsureBenchmarkPanel();
    UPellWindow* Panel = FindBenchmarkPanel();
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    uint32* Flags = Panel && Links.BenchmarkFlags ? Links.BenchmarkFlags(Panel) : nullptr;
    if (!Flags)
        return;
    FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    // The old run is saved before its counters are zeroed further down. After 600 frames in 10.9
    // s, RunFrames grows by 600, RunSeconds by 10 (truncated), and the previous result becomes 600
    // and 10.9.
    C.RunFrames += C.Frames;
    C.PrevSeconds = C.Seconds;
    *Flags |= 1u;
    C.PrevFrames = C.Frames;
    if (float* Timer = Links.BenchmarkTimer ? Links.BenchmarkTimer(Panel) : nullptr)
        *Timer = MeasureTimerStart;
    C.Frames = 0;
    C.RunSeconds += int32(std::trunc(C.Seconds));
    C.Seconds = 0.0;
    // Samples do not update LastTime between runs, so without this the first counted frame would
    // take in the whole gap since the last run.
    C.LastTime = DaxMenuInfo_BenchmarkClock();
    // Marks where this run begins in the log, so that an abandoned run can drop exactly its own
    // frames.
    C.FrameLogStart = GetBenchmarkFrameLog().Num();
    C.RingIndex = 0;
    for (double& T : C.FrameTimes)
        T = 0.0;
    CallLink(Links.StartHarnessBenchmark);
}

void UDaxMenuInfo::StopBenchmarkMeasure()
{
    EndBenchmarkMeasure(true);
}

void UDaxMenuInfo::AbandonBenchmarkMeasure()
{
    EndBenchmarkMeasure(false);
}

void UDaxMenuInfo::EndBenchmarkMeasure(bool bReport)
{
    EnsureBenchmarkPanel();
    UPellWindow* Panel = FindBenchmarkPanel();
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    uint32* Flags = Panel && Links.BenchmarkFlags ? Links.BenchmarkFlags(Panel) : nullptr;
    if (!Flags)
        return;
    FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    // Local copies are adjusted, not the counters, so GetBenchmarkResult still finds this run
    // until the next start.
    double T = C.Seconds;
    int32 N = C.Frames;
    // Only a run that was measured reports: a stop without a start (the
    // title's stop at its fade-in) would end the harness's run with 0.
    const bool bWasMeasuring = (*Flags & 1u) != 0;
    *Flags &= ~1u;
    // The totals are reset even by a stop that had no start.
    C.RunFrames = 0;
    C.RunSeconds = 0;
    if (!bWasMeasuring)
        return;
    // A run this short would give a meaningless rate: 1 frame in 0.005 s would score 200. With T
    // at 0 the score is 0.
    if (T <= 0.01)
        T = 0.0;
    if (N <= 0)
        N = 0;
    if (!bReport)
    {
        GLog->Logf(TEXT("Benchmark abandoned: %d frames in %.6f s not counted"), N, T);
        GetBenchmarkFrameLog().DropFramesFrom(C.FrameLogStart);
        CallLink(Links.EndHarnessBenchmark);
        return;
    }
    // The score is the average frame rate: 1800 frames in 30 s give 60.
    const float Score = T > 0.0 && N > 0 ? float(double(N) / T) : 0.0f;
    GLog->Logf(TEXT("Benchmark measured: %d frames in %.6f s, score %.3f"), N, T, double(Score));
    // The score is handed over before the harness's run is ended. BenchmarkPassEnded comes last,
    // with the measuring bit already cleared, so a new run can be started from it.
    CallLink(Links.AddHarnessScore, Score);
    CallLink(Links.EndHarnessBenchmark);
    CallLink(Links.BenchmarkPassEnded);
}

void UDaxMenuInfo::SampleBenchmarkFrame()
{
    if (!IsMeasuringBenchmarkScore())
        return;
    FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    const FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    // The cheap state test comes first and spares the object walk during a map jump.
    if (AskLink<int32>(Links.GetMapJumpState, -1) == 0 && IsDirectorCinematicPlaying())
    {
        // The frame counts even when the clock has not moved since the last sample; only its
        // duration is then left out.
        ++C.Frames;
        const double Now1 = DaxMenuInfo_BenchmarkClock();
        if (Now1 > C.LastTime)
        {
            const double Now2 = DaxMenuInfo_BenchmarkClock();
            // The index moves before the write, so the first frame of a run lands in slot 1 and
            // the 20th wraps to (19 + 1) % 20 = 0.
            C.RingIndex = (C.RingIndex + 1) % FDaxBenchmarkCounters::RingSize;
            const double D = Now2 - C.LastTime;
            C.Seconds += D;
            C.FrameTimes[C.RingIndex] = D;
            // The benchmark log holds exactly the durations the score is made of.
            GetBenchmarkFrameLog().AddFrame(D);
        }
    }
    // Moved on for uncounted frames too, so a 5 second load between two cinematics adds nothing to
    // the next counted frame.
    C.LastTime = DaxMenuInfo_BenchmarkClock();
}

void UDaxMenuInfo::GetBenchmarkResult(double& OutSeconds, int32& OutFrames) const
{
    OutSeconds = 0.0;
    OutFrames = 0;
    if (!FindBenchmarkPanel())
        return;
    const FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    // The same cutoff as in EndBenchmarkMeasure, applied to the seconds alone: 1 frame in 0.005 s
    // answers 0.0 and 1, so a caller must check the seconds before dividing.
    OutSeconds = C.Seconds <= 0.01 ? 0.0 : C.Seconds;
    OutFrames = C.Frames <= 0 ? 0 : C.Frames;
}

void UDaxMenuInfo::GetLastBenchmarkResult(double& OutSeconds, int32& OutFrames) const
{
    OutSeconds = 0.0;
    OutFrames = 0;
    if (!FindBenchmarkPanel())
        return;
    const FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    // The Prev pair is filled by StartBenchmarkMeasure, not by a stop. After runs of 600 and then
    // 900 frames this answers 600, while GetBenchmarkResult answers 900.
    OutSeconds = C.PrevSeconds <= 0.01 ? 0.0 : C.PrevSeconds;
    OutFrames = C.PrevFrames <= 0 ? 0 : C.PrevFrames;
}
