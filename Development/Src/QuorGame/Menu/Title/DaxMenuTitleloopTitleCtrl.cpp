// The title screen controller: boot, fade-in and intro waits, the menu, the
// new-game, load, settings and quit paths, the attract loop, the dialogs.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"

#include <array>

// Runs the title screen as a state machine: UpdateState passes each call to the state's handler,
// and handlers move on by RequestState. The usual path is boot, fade-in, intro, reveal and menu;
// the menu leads to a new game, a load, the settings, quitting or, when idle, a demo movie and two
// logos that return to the intro. Visibility sets which panels a state shows, and handlers wait on
// those panels, on bits in Flags and on sub-screens. Outside services are reached through links
// that may be unset, and the run values outlive the controller.
IMPLEMENT_CLASS(UDaxMenuTitleloopTitleCtrl)

namespace
{
constexpr const TCHAR* EventMessages = TEXT("EV0010_0_EV0_MSG");
constexpr const TCHAR* EventCategory = TEXT("EV");
// Movies are named bare here: PlayMovie adds the folder and the extension, while the checks on the
// last movie compare the bare name.
constexpr const TCHAR* DemoMovie = TEXT("PLAYDEMO_MV");
constexpr const TCHAR* IntroMovie = TEXT("FENQ_UTECK_0");
constexpr const TCHAR* NewGameMap = TEXT("E01_0000");
constexpr const TCHAR* BenchmarkJump = TEXT("MJ BNC_0101");
// As minimum frame times these come to 37.5 and 200 frames a second; StateBoot sets the first and
// EnterGame the second.
constexpr float MenuFrameTime = 0.026666667f;
constexpr float GameFrameTime = 0.005f;
constexpr float LogoSeconds = 3.5f;
constexpr float LogoGapSeconds = 1.5f;
// The info menu's modal-screen bit and the bit the game-state reset clears.
constexpr uint32 InfoModalScreen = DAXMENUINFO_INFO_ALWAYS;
constexpr uint32 InfoResetBit = DAXMENUINFO_KEEP_LOADING_KIND;
// The party menu's open flags the reset clears: opened for the unit-info
// screen, for the union board, and the union board outside the menu.
constexpr uint32 PartyResetBits = 0x4 | 0x8 | 0x20;

// The panels shown in each state (bit k: slot k), the table of the screen.
constexpr uint8 Bit(int32 Slot)
{
    // The mask is one byte, so a slot above 7 would be cut to 0.
    return uint8(1u << Slot);
}
constexpr uint8 ShowBlack = Bit(DAXTITLE_SLOT_BLACK_BG);
constexpr uint8 ShowBlackTitle = Bit(DAXTITLE_SLOT_BLACK_BG) | Bit(DAXTITLE_SLOT_TITLE_BG);
constexpr uint8 ShowMenu = Bit(DAXTITLE_SLOT_COPYRIGHT) | Bit(DAXTITLE_SLOT_MENU) | Bit(DAXTITLE_SLOT_TITLE_BG) |
                           Bit(DAXTITLE_SLOT_TITLE_LOGO);
constexpr uint8 ShowTitleBg = Bit(DAXTITLE_SLOT_TITLE_BG);
// Indexed by state, so the rows must keep the order of the state numbers. A state added without a
// row gets 0 and shows no panel; only too many rows stop the build.
constexpr std::array<uint8, DAXTITLE_STATE_COUNT> Visibility = {
    ShowBlack, ShowBlack, ShowBlackTitle, ShowMenu, ShowMenu,           // 0..4
    ShowTitleBg, ShowTitleBg, ShowTitleBg, ShowTitleBg, ShowTitleBg,    // 5..9
    ShowTitleBg, ShowTitleBg, ShowTitleBg, ShowTitleBg, ShowTitleBg,    // 10..14
    ShowBlackTitle, ShowBlackTitle,                                     // 15, 16
    uint8(ShowBlackTitle | Bit(DAXTITLE_SLOT_MAKER_LOGO)), ShowBlackTitle, // 17, 18
    uint8(ShowBlackTitle | Bit(DAXTITLE_SLOT_ENGINE_LOGO)), ShowBlackTitle, // 19, 20
    ShowTitleBg, ShowTitleBg, 0, 0, 0,                                  // 21..25
};
// Hidden while a reboot message is up.
constexpr uint8 HiddenForReboot =
    Bit(DAXTITLE_SLOT_COPYRIGHT) | Bit(DAXTITLE_SLOT_MENU) | Bit(DAXTITLE_SLOT_TITLE_LOGO);

// The virtual keys every key setting must bind: 28..33 and 35..72.
constexpr std::array<uint8, 45> RequiredKeys = [] {
    std::array<uint8, 45> Keys{};
    size_t N = 0;
    for (int32 Key = 28; Key <= 72; ++Key)
        if (Key != 34)
            Keys[N++] = uint8(Key);
    return Keys;
}();

UDaxMenuInfo* Info()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuInfo() : nullptr;
}

UPellWindowManager* Windows()
{
    return UPellWindowManager::GetInstance();
}

void FadeOut(int32 Kind, float Seconds)
{
    if (UPellWindowManager* W = Windows())
        W->FadeOut(Kind, Seconds);
}

float BlackAlpha()
{
    UPellWindowManager* W = Windows();
    return W ? W->GetFadeAlpha(1) : 0.0f;
}

bool IsAsyncLoadPending()
{
    // Without the link nothing counts as pending, so the waits on it pass.
    const auto& Pending = DaxMenuTitleloopTitle_GetLinks().IsAsyncLoadPending;
    return Pending && Pending();
}

void FlushAsyncLoading()
{
    if (const auto& Flush = DaxMenuTitleloopTitle_GetLinks().FlushAsyncLoading)
        Flush();
}

void SetMinFrameTime(float Seconds)
{
    if (const auto& Set = DaxMenuTitleloopTitle_GetLinks().SetMinFrameTime)
        Set(Seconds);
}

void CallLink(const std::function<void()>& Link)
{
    if (Link)
        Link();
}

void StartupStep(const TCHAR* Step)
{
    if (const auto& Hook = DaxMenuTitleloopTitle_GetLinks().StartupStep)
        Hook(Step);
}

void NowLoadingStart(int32 Kind)
{
    if (const auto& Start = DaxMenuTitleloopTitle_GetLinks().NowLoadingStart)
        Start(Kind);
}

void NowLoadingEnd()
{
    CallLink(DaxMenuTitleloopTitle_GetLinks().NowLoadingEnd);
}

// 1 without the link: no loading screen to wait for.
float NowLoadingRate()
{
    const auto& Rate = DaxMenuTitleloopTitle_GetLinks().NowLoadingRate;
    return Rate ? Rate() : 1.0f;
}

// True without the link: no resident data to wait for.
bool IsResidentReady()
{
    const auto& Ready = DaxMenuTitleloopTitle_GetLinks().IsResidentReady;
    return !Ready || Ready();
}

void SetGlobalFlags(uint32 Clear, uint32 Set)
{
    if (const auto& Flags = DaxMenuTitleloopTitle_GetLinks().SetGlobalFlags)
        Flags(Clear, Set);
}

bool IsRunRequested()
{
    const auto& Requested = DaxBenchtitle_GetLinks().IsRunRequested;
    return Requested && Requested();
}

bool IsMovieFinished(const FString& Name)
{
    return GetFullScreenMovie().GameThreadIsMovieFinished(Name);
}

const FString& LastMovie()
{
    return GetFullScreenMovie().GameThreadGetLastMovieName();
}

// The last movie has finished; true without one.
bool IsLastMovieDone()
{
    return LastMovie().IsEmpty() || IsMovieFinished(LastMovie());
}

void PlayMovie(const TCHAR* Name)
{
    FFullScreenMovie& Movie = GetFullScreenMovie();
    // The movie's own input handling is turned off; StateDemoMovie reads the keys and stops the
    // movie itself.
    Movie.GameThreadToggleInputProcessing(false);
    Movie.GameThreadPlayMovie(MM_PlayOnceFromStream, FString(TEXT("Movies\\")) + Name + TEXT(".bik"), 0);
}

void StopMovie()
{
    GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
}

void Exec(const TCHAR* Command)
{
    if (GEngine)
        GEngine->Exec(Command);
}
} // namespace

FDaxTitleLinks& DaxMenuTitleloopTitle_GetLinks()
{
    // One set for the whole program, made on first use and kept when a controller goes away.
    static FDaxTitleLinks Links;
    return Links;
}

FDaxTitleRunValues& DaxMenuTitleloopTitle_GetRunValues()
{
    // FirstTitle and MenuReached live here because they must still hold when the title is opened
    // again.
    static FDaxTitleRunValues Values;
    return Values;
}

// No state before the first tick, so that it enters the boot state (with
// both at 0 the boot's entry would never run).
UDaxMenuTitleloopTitleCtrl::UDaxMenuTitleloopTitleCtrl()
{
    CurrentState = DAXTITLE_STATE_COUNT;
}

void UDaxMenuTitleloopTitleCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    StartupStep(TEXT("QuorTitle BeforeLoad"));
    // The scenes are asked for between the two startup marks and before the base Init; the
    // pointers are not kept.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        for (int32 Number : {DAXTITLE_SCENE, 43, 44, 45})
            Menus->GetUIScene(Number);
    // The frame: eight empty panel slots, scene 73, the music cue.
    UPellMenuScreenCtrl::Init();
    SetRemoveOnCloseAll(false);
    // Black at once, until StateFadeIn lifts it.
    FadeOut(1, 0.0f);
    Cursor = DAXTITLE_ITEM_LOAD;
    PellMessageManager::Get().LoadMessageResource(EventMessages, EventCategory);
    StartupStep(TEXT("QuorTitle FinishLoad"));
}

bool UDaxMenuTitleloopTitleCtrl::GetMusicName(FString& OutPackage, FString& OutObject) const
{
    OutPackage = TEXT("MUSIC_SYS_00");
    OutObject = TEXT("sys_003");
    return true;
}

UClass* UDaxMenuTitleloopTitleCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
        case DAXTITLE_SLOT_BLACK_BG: return UDaxMenuTitleloopTitlePanelBlackBg::StaticClass();
        case DAXTITLE_SLOT_COPYRIGHT: return UDaxMenuTitleloopTitlePanelCopyright::StaticClass();
        case DAXTITLE_SLOT_MENU: return UDaxMenuTitleloopTitlePanelMenu::StaticClass();
        case DAXTITLE_SLOT_MAKER_LOGO: return UDaxMenuTitleloopTitlePanelFenqLogo::StaticClass();
        case DAXTITLE_SLOT_TITLE_BG: return UDaxMenuTitleloopTitlePanelTitleBg::StaticClass();
        case DAXTITLE_SLOT_TITLE_LOGO: return UDaxMenuTitleloopTitlePanelTitleLogo::StaticClass();
        case DAXTITLE_SLOT_ENGINE_LOGO: return UDaxMenuTitleloopTitlePanelUe3Logo::StaticClass();
        default: return nullptr;
    }
}

bool UDaxMenuTitleloopTitleCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    // The constructor's DAXTITLE_STATE_COUNT lies outside the table, so no panel is shown before
    // the first state is entered.
    if (Slot < 0 || Slot >= PELLMENUSCREEN_VISITED_PANELS || S >= DAXTITLE_STATE_COUNT)
        return false;
    uint8 Shown = Visibility[S];
    if (RebootMessage >= 0)
        Shown = uint8((Shown & ~HiddenForReboot) | Bit(DAXTITLE_SLOT_TITLE_BG));
    return (Shown & Bit(Slot)) != 0;
}

bool UDaxMenuTitleloopTitleCtrl::IsPanelHidden(int32 Slot) const
{
    const UPellWindow* Panel = FindPanelWindow(Slot);
    // A panel that does not exist counts as hidden, so a wait for panels to go away cannot hang on
    // one that was never made.
    return !Panel || Panel->GetState() == PELLWINDOW_HIDDEN;
}

bool UDaxMenuTitleloopTitleCtrl::AreOpen(std::initializer_list<int32> Slots) const
{
    for (int32 Slot : Slots)
        if (!IsPanelOpen(Slot))
            return false;
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::AreHidden(std::initializer_list<int32> Slots) const
{
    for (int32 Slot : Slots)
        if (!IsPanelHidden(Slot))
            return false;
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::AreMenuPanelsHidden() const
{
    // These are the menu state's panels without the title background, which stays up behind the
    // sub-screens.
    return AreHidden({DAXTITLE_SLOT_COPYRIGHT, DAXTITLE_SLOT_MENU, DAXTITLE_SLOT_TITLE_LOGO});
}

bool UDaxMenuTitleloopTitleCtrl::StepSubScreenOpen(UDaxMenuInfo* Menu, void (*Open)(UDaxMenuInfo&))
{
    // Opening step shared by the new-game config and the load. The state's entry sets the wait
    // bit; this returns true while the menu panels are going and on the step that opens the
    // screen, then false, and from there the caller watches for the screen to close.
    if (!(Flags & DAXTITLE_WAIT_SUBSCREEN))
        return false;
    if (!AreMenuPanelsHidden())
        return true;
    // Cleared before Open runs, so the screen is opened once for each entry. Without menu info
    // nothing opens, and the caller's own checks decide where to go.
    Flags &= ~DAXTITLE_WAIT_SUBSCREEN;
    if (Menu)
        Open(*Menu);
    RemoveInfoMessages();
    SetModalScreen(true);
    return true;
}

void UDaxMenuTitleloopTitleCtrl::EnterGame(uint32 GlobalFlags)
{
    // Common end of a new game and a load. It undoes the player hiding done in StateBoot, swaps
    // the menu's frame time for the game's, puts this controller in the done state and has the
    // menu manager take the title down. The callers ask for the map jump afterwards.
    if (AQuorPlayerController* Player = GetQuorPlayerController())
        Player->SetKismetPlayerHidden(false);
    SetGlobalFlags(0, GlobalFlags);
    SetMinFrameTime(GameFrameTime);
    RequestState(DAXTITLE_STATE_DONE);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->GetMenuTitleloop()->SetTitle(0);
}

bool UDaxMenuTitleloopTitleCtrl::IsSkipKey() const
{
    // Keys skip nothing until the menu has been reached once in this run of the program, so the
    // first pass through the intro cannot be cut short.
    return DaxMenuTitleloopTitle_GetRunValues().MenuReached != 0 &&
           (IsVKeyTrg(DAXTITLE_KEY_DECIDE) || IsVKeyTrg(DAXTITLE_KEY_CANCEL) || IsVKeyTrg(DAXTITLE_KEY_PAUSE));
}

void UDaxMenuTitleloopTitleCtrl::StopMusicOver(float Seconds)
{
    // StopMusic takes its fade from MusicFadeTime, so the field is swapped for this one call and
    // put back for later stops.
    const float Kept = MusicFadeTime;
    MusicFadeTime = Seconds;
    StopMusic();
    MusicFadeTime = Kept;
}

void UDaxMenuTitleloopTitleCtrl::CloseSubScreens() const
{
    if (UDaxMenuInfo* Menu = Info())
    {
        Menu->SetConfigOpen(false);
        Menu->SetSaveLoadOpen(false);
        Menu->SetSettingOpen(false);
    }
}

void UDaxMenuTitleloopTitleCtrl::SetModalScreen(bool bOn) const
{
    // The states that open a sub-screen set this bit and clear it when the screen has closed;
    // Close clears it too, as the title may go down in between.
    if (UDaxMenuInfo* Menu = Info())
        Menu->m_MenuFlags = bOn ? (Menu->m_MenuFlags | InfoModalScreen) : (Menu->m_MenuFlags & ~InfoModalScreen);
}

void UDaxMenuTitleloopTitleCtrl::RemoveInfoMessages() const
{
    if (UDaxMenuInfo* Menu = Info())
        for (int32 Id = 0; Id <= 4; ++Id)
            Menu->RemoveInfoMessage(Id);
}

void UDaxMenuTitleloopTitleCtrl::ClosePanels()
{
    // Stops at the shorter of the slot count and the handle array. A handle becomes -1 even when
    // no window was found for it, so no slot keeps an old one.
    for (int32 Slot = 0; Slot < PELLMENUSCREEN_VISITED_PANELS && size_t(Slot) < PanelHandles.size(); ++Slot)
    {
        int32& Handle = PanelHandles[size_t(Slot)];
        if (Handle > 0)
            if (UPellWindow* Panel = FindPanelWindow(Slot))
                Panel->Close();
        Handle = -1;
    }
}

void UDaxMenuTitleloopTitleCtrl::Close()
{
    if (UPellWindowManager* W = Windows())
        for (int32* Handle : {&ConfirmDialog, &QuitDialog, &RebootMessage})
            if (*Handle > 0)
                if (UPellWindow* Window = W->FindWindow(*Handle))
                    Window->Close();
    ClosePanels();
    // Only a demo movie that is still running is stopped; another movie plays on.
    if (LastMovie().Equals(DemoMovie) && !IsMovieFinished(DemoMovie))
        StopMovie();
    SetModalScreen(false);
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    SetState(PELLWINDOW_CLOSING);
}

// ---- Dialogs ----

bool UDaxMenuTitleloopTitleCtrl::PollDialogs()
{
    // A language change goes before the dialogs. StateSystemSettings sets the bit; here the screen
    // turns black, the music stops without a fade and the title starts over from boot, where the
    // language is reloaded.
    if (Flags & DAXTITLE_LANGUAGE)
    {
        Flags &= ~DAXTITLE_LANGUAGE;
        FadeOut(1, 0.0f);
        if (bMusicPlaying)
            StopMusicOver(0.0f);
        CloseSubScreens();
        RequestState(DAXTITLE_STATE_BOOT);
        return true;
    }
    // A dialog that is up takes the whole step: true is returned even on the step in which it is
    // answered.
    if (ConfirmDialog >= 0)
        return PollConfirmDialog(), true;
    if (RebootMessage >= 0)
        return PollRebootMessage(), true;
    return false;
}

void UDaxMenuTitleloopTitleCtrl::PollConfirmDialog()
{
    // 0 sets the carry bit and 1 clears it; another value leaves it as it was.
    const int32 Answer = TakeDialogAnswer(ConfirmDialog);
    if (Answer == 0)
        Flags |= DAXTITLE_CARRY_YES;
    else if (Answer == 1)
        Flags &= ~DAXTITLE_CARRY_YES;
}

void UDaxMenuTitleloopTitleCtrl::PollRebootMessage()
{
    UPellWindowManager* W = Windows();
    // The message has no answer to read: its window being gone is the signal to quit. A handle of
    // 0 counts as gone.
    if (RebootMessage > 0 && W && W->FindWindow<UPellSystemMessageWindow>(RebootMessage))
        return;
    RebootMessage = -1;
    Exec(TEXT("QUIT"));
}

// ---- Game state ----

void UDaxMenuTitleloopTitleCtrl::ResetGameState(int32 bFull)
{
    // The first title has no earlier game to clear up after. StateMenu sets FirstTitle to 0, so
    // later boots get past this line.
    if (DaxMenuTitleloopTitle_GetRunValues().FirstTitle)
        return;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // StateBoot asks for the full reset. StateNewGameStart passes 0, because the config has just
    // been set for the new game and the defaults would wipe it.
    if (bFull)
    {
        FDaxConfigValues Config{};
        FDaxConfigValues::SetDefault(Config, FDaxConfigValues::AllItems);
        FDaxConfigValues::Apply(Config, FDaxConfigValues::AllItems);
    }
    CallLink(DaxMenuTitleloopTitle_GetLinks().ResetGameWork);
    if (Menus)
    {
        for (int32 Slot = 0; Slot <= 4; ++Slot)
            Menus->ClearInfoMessage(Slot);
        if (IDaxMenuField* Field = Menus->GetFieldMenu())
            Field->ResetFieldParamPanel();
        if (auto* Party = Menus->GetMenuParty())
            Party->ClearOpenFlags(PartyResetBits);
        Menus->GetMenuInfo()->m_MenuFlags &= ~InfoResetBit;
        // Menus 13 to 22 are enabled again, however the last game left them.
        for (int32 N = 13; N <= 22; ++N)
            Menus->SetMenuEnable(N, 1);
    }
    if (AQuorPlayerController* Player = GetQuorPlayerController())
        Player->DashGauge = 1.0f;
}

void UDaxMenuTitleloopTitleCtrl::CheckKeyBindings()
{
    auto* Input = Cast<UQuorPlayerInput>(PlayerInput);
    const UQuorKeySetting* Keys = Input ? Input->KeySetting : nullptr;
    if (!Keys)
        return;
    const auto IsBound = [Keys](uint8 VKey)
    {
        // A key counts as bound when it stands in one of the five plain lists or the two combo
        // lists.
        for (const TArray<FQuorKeyBind>* List :
             {&Keys->KeyList1, &Keys->KeyList2, &Keys->KeyList3, &Keys->KeyList4, &Keys->KeyList5})
            for (const FQuorKeyBind& Bind : *List)
                if (Bind.VKey == VKey)
                    return true;
        for (const TArray<FQuorKeyComboBind>* List : {&Keys->ComboList1, &Keys->ComboList2})
            for (const FQuorKeyComboBind& Bind : *List)
                if (Bind.VKey == VKey)
                    return true;
        return false;
    };
    bool bMissing = false;
    for (uint8 VKey : RequiredKeys)
        bMissing = bMissing || !IsBound(VKey);
    if (!bMissing)
        return;
    FDaxSettingValues Settings{};
    // Setting items 21 to 67 all go back to their defaults, not just one for the missing key, and
    // the key map is rebuilt once after the last.
    for (int32 Item = 21; Item <= 67; ++Item)
    {
        Settings.SetDefault(Item);
        Settings.Apply(Item);
    }
    Input->MakeKeyMap();
}

// ---- States ----

bool UDaxMenuTitleloopTitleCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    // The handlers test bEnter and bLeave first and return, so entry, leaving and ordinary work
    // never share a call.
    switch (S)
    {
        case DAXTITLE_STATE_BOOT: return StateBoot(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_FADE_IN: return StateFadeIn(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_INTRO: return StateIntro(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_MENU_REVEAL: return StateMenuReveal(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_MENU: return StateMenu(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_NEWGAME_HIDE: return StateNewGameHide(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_NEWGAME_CONFIG: return StateNewGameConfig(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_NEWGAME_NEXT:
            // A state with no work of its own: its first ordinary step moves on to the fade.
            if (!bEnter && !bLeave)
                RequestState(DAXTITLE_STATE_NEWGAME_FADE);
            return true;
        case DAXTITLE_STATE_NEWGAME_FADE: return StateNewGameFade(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_NEWGAME_START: return StateNewGameStart(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_LOAD: return StateLoad(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_LOAD_NEXT:
            if (!bEnter && !bLeave)
                RequestState(DAXTITLE_STATE_LOAD_FADE);
            return true;
        case DAXTITLE_STATE_LOAD_FADE: return StateLoadFade(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_LOAD_START: return StateLoadStart(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_DEMO_FADE: return StateDemoFade(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_DEMO_MOVIE: return StateDemoMovie(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_MAKER_LOGO: return StateMakerLogo(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_MAKER_LOGO_GAP: return StateMakerLogoGap(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_ENGINE_LOGO: return StateEngineLogo(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_ENGINE_LOGO_GAP: return StateEngineLogoGap(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_QUIT: return StateQuit(bEnter, bLeave, DeltaSeconds);
        case DAXTITLE_STATE_SYSTEM: return StateSystemSettings(bEnter, bLeave, DeltaSeconds);
        default: return true; // 25: waits to be closed by the manager
    }
}

bool UDaxMenuTitleloopTitleCtrl::StateBoot(bool bEnter, bool bLeave, float)
{
    FDaxTitleRunValues& Run = DaxMenuTitleloopTitle_GetRunValues();
    UDaxMenuInfo* Menu = Info();
    if (bLeave)
        return true;
    if (bEnter)
    {
        // The picture is covered before anything is reset: black at once here, and the steps below
        // hold until the loading rate reaches 1.
        FadeOut(1, 0.0f);
        NowLoadingStart(2);
        SetModalScreen(false);
        if (Run.FirstTitle)
        {
            CheckKeyBindings();
            Flags |= DAXTITLE_FAST;
        }
        return true;
    }
    if (NowLoadingRate() < 1.0f)
    {
        // A map jump still arriving under the title (its level came in at
        // once, already resident) ends its own loading screen and the
        // title's with it: the screen stays asked for until it is up.
        NowLoadingStart(2);
        return false;
    }
    // The language report of the settings screen; no setting raises it
    // today, the branch is kept for the screen that will.
    if (Menu && Menu->IsSettingFlag3())
    {
        // Cleared as it is served, so the language is reloaded once for each change.
        Menu->m_MenuFlags &= ~DAXMENUINFO_SETTING_FLAG3;
        CallLink(DaxMenuTitleloopTitle_GetLinks().ReloadLanguage);
    }
    // Returns at once on the first title; the global flag below is cleared either way.
    ResetGameState(1);
    SetGlobalFlags(DAXTITLE_GLOBAL_FIRST, 0);
    if (AQuorPlayerController* Player = GetQuorPlayerController())
    {
        Player->GamerProfile_ExecReadSetting();
        Player->AutoSignInCheckStop();
        Player->StateB &= ~QPCB_SOFT_RESET_PENDING;
        Player->StateA &= ~QPCA_SIGN_IN_FAILED;
        if (Player->Pawn)
            Player->Pawn->SetHidden(true);
        Player->SetKismetPlayerHidden(true);
        // The search for existing saves starts here, and StateMenuReveal reads its result to place
        // the cursor.
        if (Run.FirstTitle)
            Player->Save_ExistData_Check_Start();
    }
    if (!Run.FirstTitle && Menu)
        Menu->ShowNowLoading(-1, 0);
    SetMinFrameTime(MenuFrameTime);
    // StateIntro checks on this load through IsResidentReady.
    CallLink(DaxMenuTitleloopTitle_GetLinks().StartResidentLoad);
    RequestState(DAXTITLE_STATE_FADE_IN);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateFadeIn(bool bEnter, bool bLeave, float)
{
    if (bEnter || bLeave)
        return true;
    if (IsSkipKey())
        Flags |= DAXTITLE_FAST;
    // Waits for the black panel to be open, but not for one that does not exist.
    if (FindPanelWindow(DAXTITLE_SLOT_BLACK_BG) && !IsPanelOpen(DAXTITLE_SLOT_BLACK_BG))
        return false;
    NowLoadingEnd();
    if (UPellWindowManager* W = Windows())
    {
        // The loading screen has gone while black still covers the picture; now kind 1 fades in
        // over half a second and a fade of kind 0 is dropped.
        W->FadeIn(1, 0.5f);
        W->StopFade(0);
    }
    if (UDaxMenuInfo* Menu = Info())
        Menu->SetBlackScreenVisible(false);
    // The fast bit that StateBoot set for the first title ends here; on later titles a skip key's
    // bit carries on into the intro.
    if (DaxMenuTitleloopTitle_GetRunValues().FirstTitle)
        Flags &= ~DAXTITLE_FAST;
    RequestState(DAXTITLE_STATE_INTRO);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateIntro(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        // Four waits, worked off below in the order movie, 2, 1, 3. Each bit is cleared once
        // passed, so the next step takes up where this one stopped.
        Flags |= DAXTITLE_WAIT_MOVIE | DAXTITLE_WAIT_3 | DAXTITLE_WAIT_2 | DAXTITLE_WAIT_1;
        return true;
    }
    if (IsSkipKey())
        Flags |= DAXTITLE_FAST;
    if (!IsPanelOpen(DAXTITLE_SLOT_TITLE_BG))
        return false;
    if (Flags & DAXTITLE_WAIT_MOVIE)
    {
        // When the last movie is the intro, it must finish, and then the loading screen covers the
        // wait for resident data. With another movie, or none, waits 2 and 1 are dropped together,
        // so this state neither starts nor ends a loading screen.
        if (LastMovie().Equals(IntroMovie))
        {
            if (!IsMovieFinished(IntroMovie))
                return false;
            NowLoadingStart(2);
            Flags &= ~DAXTITLE_WAIT_MOVIE;
        }
        else
            Flags &= ~(DAXTITLE_WAIT_MOVIE | DAXTITLE_WAIT_2 | DAXTITLE_WAIT_1);
    }
    if (Flags & DAXTITLE_WAIT_2)
    {
        if (!IsLastMovieDone())
            return false;
        Flags &= ~DAXTITLE_WAIT_2;
    }
    if (Flags & DAXTITLE_WAIT_1)
    {
        // The flush is repeated on each step until the data is ready; only then does the loading
        // screen end.
        FlushAsyncLoading();
        if (!IsResidentReady())
            return false;
        NowLoadingEnd();
        Flags &= ~DAXTITLE_WAIT_1;
    }
    if (Flags & DAXTITLE_WAIT_3)
    {
        // This wait holds for other movies too: the menu does not come up before the last movie is
        // over.
        if (!IsLastMovieDone())
            return false;
        Flags &= ~DAXTITLE_WAIT_3;
    }
    RequestState(DAXTITLE_STATE_MENU_REVEAL);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateMenuReveal(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        const AQuorPlayerController* Player = GetQuorPlayerController();
        if (Player && DaxMenuTitleloopTitle_GetRunValues().FirstTitle)
        {
            // Load is the default choice. New game is taken only if the save check finished in
            // time and found nothing; a check still running or timed out leaves the cursor on
            // load. Once StateMenu has cleared FirstTitle, the cursor stays where the player left
            // it.
            Cursor = DAXTITLE_ITEM_LOAD;
            if (Player->Save_ExistData_Check_IsFinish() && !Player->Save_ExistData_Check_IsTimeOut() &&
                !Player->Save_ExistData_Check_IsResult())
                Cursor = DAXTITLE_ITEM_NEWGAME;
        }
        return true;
    }
    if (IsSkipKey())
        Flags |= DAXTITLE_FAST;
    // All four panels of the menu state must be open before StateMenu takes over.
    if (AreOpen({DAXTITLE_SLOT_MENU, DAXTITLE_SLOT_COPYRIGHT, DAXTITLE_SLOT_TITLE_BG, DAXTITLE_SLOT_TITLE_LOGO}))
        RequestState(DAXTITLE_STATE_MENU);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateMenu(bool bEnter, bool bLeave, float)
{
    FDaxTitleRunValues& Run = DaxMenuTitleloopTitle_GetRunValues();
    if (bLeave)
        return true;
    if (bEnter)
    {
        if (const auto& Enable = DaxBenchtitle_GetLinks().SetDriverEnabled)
            Enable(true);
        // Reaching the menu ends the first title's special handling, and MenuReached below lets
        // keys skip the intro and the logos from now on.
        Run.FirstTitle = 0;
        QuorPlayer_ResetControllerId();
        if (AQuorPlayerController* Player = GetQuorPlayerController())
            Player->AutoSignInCheckStop();
        StartMusic();
        Run.MenuReached = 1;
        return true;
    }
    // No menu input before its panel is open, though a skip key can still set the fast bit.
    if (!IsPanelOpen(DAXTITLE_SLOT_MENU))
    {
        if (IsSkipKey())
            Flags |= DAXTITLE_FAST;
        return true;
    }
    // A harness's run: the measurement and the benchmark map, once for each
    // request; nothing else while the request stands.
    if (IsRunRequested())
    {
        // Keeps a standing request from jumping again on each step; cleared below once the request
        // is gone, so that a new one starts a new run.
        if (!bBenchmarkStarted)
        {
            bBenchmarkStarted = true;
            if (UDaxMenuInfo* Menu = Info())
                Menu->StartBenchmarkMeasure();
            Exec(BenchmarkJump);
        }
        return true;
    }
    bBenchmarkStarted = false;
    // The menu panel is already open at this point, so with these three the whole menu is up and
    // the fast bit has done its work.
    if ((Flags & DAXTITLE_FAST) && AreOpen({DAXTITLE_SLOT_COPYRIGHT, DAXTITLE_SLOT_TITLE_BG, DAXTITLE_SLOT_TITLE_LOGO}))
        Flags &= ~DAXTITLE_FAST;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // A missing manager or a limit of 0 turns the demo off. Cursor moves set StateTime back to 0,
    // so with a limit of 30 the demo starts 30 seconds after the last move.
    const float IdleTime = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(DAXTITLE_DEFINE_IDLE) : 0.0f;
    if (IdleTime > 0.0f && StateTime > IdleTime)
    {
        RequestState(DAXTITLE_STATE_DEMO_FADE);
        return true;
    }
    if (IsVKeyTrg(DAXTITLE_KEY_DECIDE))
    {
        GActiveControllerId = 0;
        QuorPlayer_AnnounceControllerId(GActiveControllerId);
        static constexpr uint8 Next[DAXTITLE_ITEMS] = {DAXTITLE_STATE_NEWGAME_HIDE, DAXTITLE_STATE_LOAD,
                                                       DAXTITLE_STATE_SYSTEM, DAXTITLE_STATE_QUIT};
        // A cursor out of range falls back to new game, so Next is not read outside its bounds.
        const int32 Item = Cursor >= 0 && Cursor < DAXTITLE_ITEMS ? Cursor : DAXTITLE_ITEM_NEWGAME;
        if (Item == DAXTITLE_ITEM_QUIT)
            Flags |= DAXTITLE_FAST;
        else
            Flags &= ~DAXTITLE_FAST;
        PlaySystemSound(DAXTITLE_SOUND_DECIDE);
        RequestState(Next[Item]);
        return true;
    }
    const auto Step = [this](uint8 Key, int32 Delta)
    {
        if (!IsVKeyRpt(Key))
            return false;
        // Up has its edge at 0, down at Last. With Last at 3, a fresh press of down at 3 goes to 3
        // - 3 = 0, and a fresh press of up at 0 goes to 3 - 0 = 3. A held key runs to the edge and
        // stops there, with no sound and no reset of the idle time.
        const int32 Last = DAXTITLE_ITEMS - 1;
        const int32 Edge = Delta < 0 ? 0 : Last;
        if (Cursor != Edge)
            Cursor += Delta;
        else if (IsVKeyTrg(Key))
            Cursor = Last - Edge;
        else
            return true; // held at the end: no move
        PlaySystemSound(DAXTITLE_SOUND_CURSOR);
        StateTime = 0.0f;
        return true;
    };
    // Up comes first: if it moves the cursor, or is held at the edge, down is not looked at in
    // this step.
    if (!Step(DAXTITLE_KEY_UP, -1))
        Step(DAXTITLE_KEY_DOWN, +1);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateNewGameHide(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        QuitDialog = -1;
        // Turned on for the way into a new game; cancelling the config stops the check again.
        if (AQuorPlayerController* Player = GetQuorPlayerController())
            Player->AutoSignInCheckSetNeed(true);
        return true;
    }
    if (AreMenuPanelsHidden())
        RequestState(DAXTITLE_STATE_NEWGAME_CONFIG);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateNewGameConfig(bool bEnter, bool bLeave, float)
{
    UDaxMenuInfo* Menu = Info();
    if (bLeave)
    {
        SetModalScreen(false);
        return true;
    }
    if (bEnter)
    {
        // Reset before the screen opens, so the player starts from the defaults and not from an
        // earlier game's values.
        if (GetQuorPlayerController())
            PellMenu_GetSystemData().ResetConfigDefaults();
        Flags |= DAXTITLE_WAIT_SUBSCREEN;
        return true;
    }
    if (StepSubScreenOpen(Menu, [](UDaxMenuInfo& Opened) {
            // A cancel bit left from an earlier visit would read as a cancel once the screen
            // closes. The lambda must capture nothing, as StepSubScreenOpen takes a plain function
            // pointer.
            Opened.m_MenuFlags &= ~DAXMENUINFO_CONFIG_CANCELLED;
            Opened.SetConfigOpen(true);
            Opened.SetConfigMode(0);
        }))
        return true;
    if (Menu && Menu->IsConfigOpen())
        return true;
    SetModalScreen(false);
    // Read only after the screen has closed. Without menu info there is no cancel to read, and the
    // new game goes on.
    if (Menu && Menu->IsConfigCancelled())
    {
        if (AQuorPlayerController* Player = GetQuorPlayerController())
            Player->AutoSignInCheckStop();
        Flags |= DAXTITLE_FAST;
        RequestState(DAXTITLE_STATE_MENU);
        return true;
    }
    RequestState(DAXTITLE_STATE_NEWGAME_NEXT);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateNewGameFade(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        StopMusic();
        FadeOut(0, 2.5f);
        return true;
    }
    if (BlackAlpha() < 1.0f)
        return true;
    PellMenu_GetSystemData().ResetPlayTimeStamp();
    RequestState(DAXTITLE_STATE_NEWGAME_START);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateNewGameStart(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        Flags |= DAXTITLE_WAIT_1 | DAXTITLE_WAIT_2 | DAXTITLE_WAIT_3;
        return true;
    }
    if (Flags & DAXTITLE_WAIT_2)
    {
        // Loads under way are waited out first, or the reset and the new game below would run in
        // the middle of them.
        if (IsAsyncLoadPending())
            return true;
        Flags &= ~DAXTITLE_WAIT_2;
    }
    Flags &= ~(DAXTITLE_WAIT_3 | DAXTITLE_WAIT_4);
    // The order matters: what the last game left is cleared, keeping the config, then the link
    // starts the new game, and loads are flushed before the title goes down.
    ResetGameState(0);
    CallLink(DaxMenuTitleloopTitle_GetLinks().StartNewGame);
    FlushAsyncLoading();
    EnterGame(DAXTITLE_GLOBAL_FIRST);
    // EnterGame has requested the done state by now, so the jump is asked for once.
    if (GQuorField)
        GQuorField->RequestMapJump(NewGameMap, -1, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateLoad(bool bEnter, bool bLeave, float)
{
    UDaxMenuInfo* Menu = Info();
    if (bLeave)
    {
        SetModalScreen(false);
        return true;
    }
    if (bEnter)
    {
        Flags |= DAXTITLE_WAIT_SUBSCREEN;
        return true;
    }
    if (StepSubScreenOpen(Menu, [](UDaxMenuInfo& Opened) {
            // As with the config, an old answer is cleared before the screen opens.
            Opened.m_MenuFlags &= ~DAXMENUINFO_SAVELOAD_LEFT;
            Opened.SetSaveLoadOpen(true);
            Opened.SetSaveLoadMode(0);
        }))
        return true;
    if (Menu && Menu->IsSaveLoadOpen())
        return true;
    SetModalScreen(false);
    // Leaving the screen without a choice goes back to the menu, and so does a lack of menu info:
    // unlike a new game, a load cannot go on without the screen.
    if (!Menu || Menu->IsSaveLoadLeft())
    {
        Flags |= DAXTITLE_FAST;
        RequestState(DAXTITLE_STATE_MENU);
        return true;
    }
    RequestState(DAXTITLE_STATE_LOAD_NEXT);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateLoadFade(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        if (AQuorPlayerController* Player = GetQuorPlayerController())
        {
            Player->GamerProfile_ExecReadSetting();
            // An amount of 0 adds nothing to a count, so these calls matter for what else
            // Achievement_CountAdd does with ids 0 to 127. They follow the profile read.
            for (int32 Id = 0; Id < 128; ++Id)
                Player->Achievement_CountAdd(uint8(Id), 0);
        }
        StopMusic();
        FadeOut(1, 1.0f);
        return true;
    }
    // Moves on only at full black, so the load begins with the title covered.
    if (BlackAlpha() >= 1.0f)
        RequestState(DAXTITLE_STATE_LOAD_START);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateLoadStart(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        // Wait 1 stands for the loading screen coming up, wait 2 for loads still pending.
        Flags = (Flags | DAXTITLE_WAIT_1 | DAXTITLE_WAIT_2) & ~DAXTITLE_WAIT_3;
        if (!IsAsyncLoadPending())
            if (UDaxMenuInfo* Menu = Info())
                Menu->ShowNowLoading(-1, 0);
        NowLoadingStart(3);
        CallLink(DaxMenuTitleloopTitle_GetLinks().LoadGame);
        return true;
    }
    if (Flags & DAXTITLE_WAIT_1)
    {
        // Nothing is flushed before the loading screen is fully up: a flush can block, and the
        // screen would stand still half shown.
        if (NowLoadingRate() >= 1.0f)
            Flags &= ~DAXTITLE_WAIT_1;
        return true;
    }
    if (Flags & DAXTITLE_WAIT_2)
    {
        // After a flush the next step looks again; the wait ends only when nothing is pending.
        if (IsAsyncLoadPending())
            FlushAsyncLoading();
        else
            Flags &= ~DAXTITLE_WAIT_2;
        return true;
    }
    CallLink(DaxMenuTitleloopTitle_GetLinks().PrepareLoadedGame);
    EnterGame(DAXTITLE_GLOBAL_FIRST | DAXTITLE_GLOBAL_LOADED);
    PellMenu_GetSystemData().ResetPlayTimeStamp();
    // The map is read from the field here, after PrepareLoadedGame has run; a new game jumps to a
    // fixed map instead.
    if (GQuorField)
        GQuorField->RequestMapJump(GQuorField->CurrentMapName, -1, 1, 0, 3, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateDemoFade(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        StopMusic();
        FadeOut(1, 1.0f);
        return true;
    }
    // An existing black panel must be open, and the fade full, before the movie starts.
    if (FindPanelWindow(DAXTITLE_SLOT_BLACK_BG) && !IsPanelOpen(DAXTITLE_SLOT_BLACK_BG))
        return true;
    if (BlackAlpha() < 1.0f)
        return true;
    PlayMovie(DemoMovie);
    RequestState(DAXTITLE_STATE_DEMO_MOVIE);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateDemoMovie(bool bEnter, bool bLeave, float)
{
    if (bLeave)
        return true;
    if (bEnter)
    {
        // Lifted only now that the movie has been started, so the menu does not flash up in
        // between.
        if (UPellWindowManager* W = Windows())
            W->StopFade(1);
        return true;
    }
    // A movie that ends by itself, or no movie at all, goes on to the logos; a key press below
    // goes straight to the intro.
    if (IsLastMovieDone())
    {
        RequestState(DAXTITLE_STATE_MAKER_LOGO);
        return true;
    }
    // Read without IsSkipKey's test, as the demo is reached only through the menu, which has set
    // MenuReached.
    if (IsVKeyTrg(DAXTITLE_KEY_DECIDE) || IsVKeyTrg(DAXTITLE_KEY_CANCEL) || IsVKeyTrg(DAXTITLE_KEY_PAUSE))
    {
        StopMovie();
        Flags |= DAXTITLE_FAST;
        RequestState(DAXTITLE_STATE_INTRO);
    }
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::SkipLogo()
{
    if (!DaxMenuTitleloopTitle_GetRunValues().MenuReached)
        return false;
    // True is returned only here, when the fast bit was set before this step and the intro is
    // already requested.
    if (Flags & DAXTITLE_FAST)
    {
        RequestState(DAXTITLE_STATE_INTRO);
        return true;
    }
    // A fresh press requests the intro but returns false, so the caller's own time check still
    // runs; StepLogoGap looks at the fast bit for that case.
    if (IsSkipKey())
    {
        Flags |= DAXTITLE_FAST;
        RequestState(DAXTITLE_STATE_INTRO);
    }
    return false;
}

bool UDaxMenuTitleloopTitleCtrl::StepLogo(int32 Slot, float Seconds, uint8 Next)
{
    if (SkipLogo())
        return true;
    // The panel must be open and the time up. Unskipped, the two logos and their gaps take at
    // least 3.5 + 1.5 + 3.5 + 1.5 = 10 seconds.
    if (IsPanelOpen(Slot) && StateTime >= Seconds)
        RequestState(Next);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StepLogoGap(uint8 Next)
{
    if (SkipLogo())
        return true;
    // With the fast bit set the gap leads to the intro, even where the second logo would be next.
    if (StateTime >= LogoGapSeconds)
        RequestState((Flags & DAXTITLE_FAST) ? uint8(DAXTITLE_STATE_INTRO) : Next);
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateMakerLogo(bool bEnter, bool bLeave, float)
{
    // The test ends at the first true, so StepLogo runs on ordinary steps only.
    return bEnter || bLeave || StepLogo(DAXTITLE_SLOT_MAKER_LOGO, LogoSeconds, DAXTITLE_STATE_MAKER_LOGO_GAP);
}

bool UDaxMenuTitleloopTitleCtrl::StateMakerLogoGap(bool bEnter, bool bLeave, float)
{
    return bEnter || bLeave || StepLogoGap(DAXTITLE_STATE_ENGINE_LOGO);
}

bool UDaxMenuTitleloopTitleCtrl::StateEngineLogo(bool bEnter, bool bLeave, float)
{
    return bEnter || bLeave || StepLogo(DAXTITLE_SLOT_ENGINE_LOGO, LogoSeconds, DAXTITLE_STATE_ENGINE_LOGO_GAP);
}

bool UDaxMenuTitleloopTitleCtrl::StateEngineLogoGap(bool bEnter, bool bLeave, float)
{
    // The last gap leads to the intro in any case, which closes the loop back to the menu.
    return bEnter || bLeave || StepLogoGap(DAXTITLE_STATE_INTRO);
}

bool UDaxMenuTitleloopTitleCtrl::StateQuit(bool bEnter, bool bLeave, float)
{
    if (bLeave)
    {
        // Forgotten on leaving, so a later visit does not read an old handle.
        QuitDialog = -1;
        return true;
    }
    if (bEnter)
    {
        Flags |= DAXTITLE_WAIT_1;
        return true;
    }
    if (Flags & DAXTITLE_WAIT_1)
    {
        // The question opens only after the menu panels have gone; clearing the bit then keeps it
        // to one dialog.
        if (!AreMenuPanelsHidden())
            return true;
        QuitDialog = OpenConfirmDialog(TEXT("quit_00"));
        Flags &= ~DAXTITLE_WAIT_1;
        return true;
    }
    const int32 Answer = TakeDialogAnswer(QuitDialog);
    if (Answer == 1)
    {
        // The menu panels were hidden for the question, so the way back is the reveal state, which
        // waits for them to open again.
        Flags |= DAXTITLE_FAST;
        RequestState(DAXTITLE_STATE_MENU_REVEAL);
    }
    else if (Answer == 0)
    {
        // Requested before the quit command, so later steps do not handle the answer again.
        RequestState(DAXTITLE_STATE_DONE);
        Exec(TEXT("QUIT"));
    }
    return true;
}

bool UDaxMenuTitleloopTitleCtrl::StateSystemSettings(bool bEnter, bool bLeave, float)
{
    UDaxMenuInfo* Menu = Info();
    if (bLeave)
    {
        // Pairs with the unload on entry: the event messages are out only while this state lasts.
        PellMessageManager::Get().LoadMessageResource(EventMessages, EventCategory);
        return true;
    }
    if (bEnter)
    {
        // Opened on entry itself, without the wait for the menu panels that the config and load
        // states have.
        if (Menu)
            Menu->SetSettingOpen(true);
        RemoveInfoMessages();
        SetModalScreen(true);
        PellMessageManager::Get().UnloadMessageResource(EventMessages);
        return true;
    }
    if (Menu && Menu->IsSettingOpen())
        return true;
    SetModalScreen(false);
    // Cleared so that the message opens once. PollRebootMessage quits the program when its window
    // is gone, and IsPanelShown keeps the menu hidden until then.
    if (Menu && Menu->IsRestartNeeded())
    {
        Menu->m_MenuFlags &= ~DAXMENUINFO_RESTART_NEEDED;
        RebootMessage = OpenSystemMessage(TEXT("sys_setting_reboot"));
    }
    // The menu's own flag stays set for StateBoot, which reloads the language and clears it. No
    // state is requested here, because PollDialogs sees the new bit and requests the boot.
    if (Menu && Menu->IsSettingFlag3())
        Flags |= DAXTITLE_LANGUAGE;
    else
        RequestState(DAXTITLE_STATE_MENU_REVEAL);
    return true;
}
