// The benchmark title controller: fade in, the menu (start, quit,
// resolution, loop switch), the start of a run and the resolution pull-down.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopGameWindow.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"

// Runs the title screen as a state machine: UpdateState passes each tick to the handler of the
// current state, and a handler moves on by calling RequestState. The chosen size, mode and loop
// switch live in the settings shared through Benchtitle_GetSettings; the menu, the pull-down and a
// harness's request write them, and the start reads the size and mode back when it resizes the
// window. The panels find this controller through DaxBenchtitle_FindCtrl and share its cursors and
// marker. A measurement is stopped on entering the fade-in and begun as the last step of the
// start.
IMPLEMENT_CLASS(UDaxMenuTitleloopBenchtitleCtrl)

namespace
{
constexpr const TCHAR* LoadingMovie = TEXT("Movies\\loading.bik");
constexpr const TCHAR* StartupSection = TEXT("WinDrv.WindowsClient");
} // namespace

// One object, built at the first call and shared by all callers. Both functions are empty until
// they are filled in, so each must be tested before it is called: calling an empty std::function
// is an error.
FDaxBenchtitleLinks& DaxBenchtitle_GetLinks()
{
    static FDaxBenchtitleLinks Links;
    return Links;
}

// Looks the screen up afresh at each call, so the panels keep no pointer to a controller that may
// have closed. They must allow for null.
UDaxMenuTitleloopBenchtitleCtrl* DaxBenchtitle_FindCtrl()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Cast<UDaxMenuTitleloopBenchtitleCtrl>(
                       Menus->GetMenuTitleloop()->FindScreen(EDaxTitleloopScreen::Benchtitle))
                 : nullptr;
}

UDaxMenuTitleloopBenchtitleCtrl::UDaxMenuTitleloopBenchtitleCtrl()
{
    // No state yet: the first tick enters state 0 (the fade-in).
    CurrentState = 0xFF;
}

void UDaxMenuTitleloopBenchtitleCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    // The scene shares its package with the screens' images (digits, scroll
    // bars): the package file is loaded before the scene is read into it, or
    // the scene's package would stand in for the file's.
    LoadPackage(DAXBENCHTITLE_PACKAGE);
    UPellMenuScreenCtrl::Init();
    SetRemoveOnCloseAll(false);
    // The black set here stays until the fade-in state's entry fades it away, so the panels are
    // not seen while they are being created.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        Windows->FadeOut(PELLFADE_BLACK, 0.0f);
    // ListCursor and FindChosenResolution are indices into this list, so its order has to stay as
    // built while the screen lives.
    DaxSettings_BuildResolutionList(Resolutions);
}

bool UDaxMenuTitleloopBenchtitleCtrl::GetMusicName(FString& OutPackage, FString& OutObject) const
{
    OutPackage = TEXT("MUSIC_BNC_00");
    OutObject = TEXT("sys_003");
    return true;
}

void UDaxMenuTitleloopBenchtitleCtrl::CreatePanels()
{
    // The screen always shows in a 1280 x 720 window.
    DaxMenuTitleloop_ResizeGameWindow(1280, 720, false);
    // The window has its size before the frame creates the panels. The size the user picks is
    // applied only in UpdateStart.
    UPellMenuScreenCtrl::CreatePanels();
}

UClass* UDaxMenuTitleloopBenchtitleCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
        case DAXBENCHTITLE_PANEL_BG:
            return UDaxMenuTitleloopBenchtitlePanelBg::StaticClass();
        case DAXBENCHTITLE_PANEL_PULLDOWN:
            return UDaxMenuTitleloopBenchtitlePanelPulldown::StaticClass();
        case DAXBENCHTITLE_PANEL_CURSOR:
            return UDaxMenuTitleloopBenchtitlePanelCursor::StaticClass();
        default:
            return nullptr;
    }
}

bool UDaxMenuTitleloopBenchtitleCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    // Background, pull-down, cursor per state; other states show none.
    static constexpr bool Table[4][3] = {
        {true, false, false},
        {true, false, true},
        {true, false, true},
        {true, true, true},
    };
    // The range tests come first and guard the lookup: the closing state 5 and the initial 0xFF
    // lie outside the table and show nothing. The pull-down, slot 1, is shown in state 3 alone.
    return S < 4 && Slot >= 0 && Slot < 3 && Table[S][Slot];
}

bool UDaxMenuTitleloopBenchtitleCtrl::IsBackgroundOpen() const
{
    const UPellWindow* Background = FindPanelWindow(DAXBENCHTITLE_PANEL_BG);
    return Background && Background->GetState() == PELLWINDOW_OPEN;
}

int32 UDaxMenuTitleloopBenchtitleCtrl::FindChosenResolution() const
{
    const FDaxBenchtitleSettings& Chosen = Benchtitle_GetSettings();
    // The mode is compared as well as the size, because one size may be listed both windowed and
    // full screen.
    const uint32 Full = Chosen.Fullscreen ? 1u : 0u;
    for (size_t I = 0; I < Resolutions.size(); ++I)
        if (Resolutions[I].Width == Chosen.ScreenWidth && Resolutions[I].Height == Chosen.ScreenHeight &&
            (Resolutions[I].Flags & 1u) == Full)
            return int32(I);
    // 0 is also the index of a real first record and the answer for an empty list, so a caller
    // must still check the list's size before using it.
    return 0;
}

bool UDaxMenuTitleloopBenchtitleCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    // No state has anything to undo on leaving, so the handlers see only entries and ordinary
    // ticks.
    if (bLeave)
        return true;
    switch (S)
    {
        case DAXBENCHTITLE_STATE_FADE_IN:
            return UpdateFadeIn(bEnter);
        case DAXBENCHTITLE_STATE_MENU:
            return UpdateMenu(bEnter);
        case DAXBENCHTITLE_STATE_START:
            return UpdateStart(bEnter);
        case DAXBENCHTITLE_STATE_PULLDOWN:
            return UpdatePulldown(bEnter);
        default:
            return true;
    }
}

void UDaxMenuTitleloopBenchtitleCtrl::EnterFadeIn()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Menus)
    {
        // A run's measurement ends where the screen comes back.
        Menus->GetMenuInfo()->StopBenchmarkMeasure();
        for (int32 Slot = 0; Slot < 5; ++Slot)
            Menus->ClearInfoMessage(Slot);
        if (IDaxMenuField* Field = Menus->GetFieldMenu())
            Field->ResetFieldParamPanel();
        if (auto* Party = Menus->GetMenuParty())
            Party->ClearOpenFlags(DAXBENCHTITLE_PARTY_BITS);
    }
    if (APlayerController* First = GWorld ? GWorld->GetPlayerController(0) : nullptr)
    {
        // Only this one bit is cleared; the rest of StateB is kept.
        if (auto* Quor = Cast<AQuorPlayerController>(First))
            Quor->StateB &= ~QPCB_SOFT_RESET_PENDING;
        if (First->Pawn)
            First->Pawn->SetHidden(true);
    }
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
    {
        Windows->FadeIn(PELLFADE_BLACK, 0.5f);
        Windows->StopFade(0);
    }
    GetFullScreenMovie().GameThreadStopMovie(0.0f, true, false);
    // FirstEntry must be read here, before UpdateMenu clears it. On the first visit the panels
    // play their openings; on later ones the flag keeps its initial value and they are skipped.
    if (Benchtitle_GetSettings().FirstEntry)
        Flags &= ~DAXBENCHTITLE_SKIP_OPENING;
}

bool UDaxMenuTitleloopBenchtitleCtrl::UpdateFadeIn(bool bEnter)
{
    if (bEnter)
    {
        EnterFadeIn();
        return true;
    }
    if (!IsBackgroundOpen())
        return false;
    RequestState(DAXBENCHTITLE_STATE_MENU);
    return true;
}

void UDaxMenuTitleloopBenchtitleCtrl::StartRequestedRun()
{
    // The harness set the size with its "ScreenSize" option, which wrote the
    // startup keys: the start's resize takes them, not the title's window.
    FDaxBenchtitleSettings& Chosen = Benchtitle_GetSettings();
    int32 Width = 0, Height = 0;
    UBOOL bFullscreen = 0;
    // Both keys must be found and above 0, or the settings keep the size and mode they had. A
    // width without a height changes nothing.
    if (GConfig && GConfig->GetInt(StartupSection, TEXT("StartupResolutionX"), Width, GEngineIni) &&
        GConfig->GetInt(StartupSection, TEXT("StartupResolutionY"), Height, GEngineIni) && Width > 0 &&
        Height > 0)
    {
        // bFullscreen starts at 0, windowed, and is read only once the size is known to be usable.
        GConfig->GetBool(StartupSection, TEXT("StartupFullscreen"), bFullscreen, GEngineIni);
        Chosen.ScreenWidth = Width;
        Chosen.ScreenHeight = Height;
        Chosen.Fullscreen = bFullscreen ? 1 : 0;
    }
    MenuCursor = DAXBENCHTITLE_ENTRY_START;
    PlaySystemSound(3);
    RequestState(DAXBENCHTITLE_STATE_START);
}

bool UDaxMenuTitleloopBenchtitleCtrl::UpdateMenu(bool bEnter)
{
    // Entry also happens on coming back from the pull-down, so every step here must bear being
    // repeated.
    if (bEnter)
    {
        Benchtitle_GetSettings().FirstEntry = 0;
        StartMusic();
        // The harness is served from the moment the menu is reached.
        if (DaxBenchtitle_GetLinks().SetDriverEnabled)
            DaxBenchtitle_GetLinks().SetDriverEnabled(true);
        return true;
    }
    if (!IsBackgroundOpen())
        return false;
    // Asked before any key is read, so a harness's request wins over what the user presses in the
    // same tick.
    if (DaxBenchtitle_GetLinks().IsRunRequested && DaxBenchtitle_GetLinks().IsRunRequested())
    {
        StartRequestedRun();
        return true;
    }
    // When the cursor step reports true the tick ends, so a decide pressed together with a
    // direction does not act on the entry just reached.
    if (StepVerticalCursor(MenuCursor, DAXBENCHTITLE_ENTRIES))
        return true;
    // Cancel never quits by itself: it moves the cursor to the quit entry, which still needs a
    // decide. Pressed again there, it is silent.
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        if (MenuCursor != DAXBENCHTITLE_ENTRY_QUIT)
        {
            PlaySystemSound(5);
            MenuCursor = DAXBENCHTITLE_ENTRY_QUIT;
        }
        return true;
    }
    if (!IsVKeyTrg(PELLKEY_DECIDE))
        return true;
    switch (MenuCursor)
    {
        case DAXBENCHTITLE_ENTRY_START:
            PlaySystemSound(3);
            RequestState(DAXBENCHTITLE_STATE_START);
            break;
        case DAXBENCHTITLE_ENTRY_QUIT:
            PlaySystemSound(2);
            if (GEngine)
                GEngine->Exec(TEXT("QUIT"));
            break;
        case DAXBENCHTITLE_ENTRY_RESOLUTION:
            PlaySystemSound(2);
            RequestState(DAXBENCHTITLE_STATE_PULLDOWN);
            break;
        case DAXBENCHTITLE_ENTRY_LOOP:
        {
            // A reference, so the switch changes the shared settings the background draws from.
            // The sound is picked by the old value: 0 plays 6 and becomes 1, anything else plays 7
            // and becomes 0.
            int32& Loop = Benchtitle_GetSettings().LoopFlag;
            PlaySystemSound(Loop ? 7 : 6);
            Loop = Loop ? 0 : 1;
            break;
        }
        default:
            break;
    }
    return true;
}

bool UDaxMenuTitleloopBenchtitleCtrl::UpdateStart(bool bEnter)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (bEnter)
    {
        StopMusic();
        if (Windows)
            Windows->FadeOut(PELLFADE_BLACK, 1.0f);
        return true;
    }
    // Holds the resize back until the screen is fully black, so the change of window is not seen.
    // Without a window manager there is no fade to wait for.
    if (Windows && Windows->GetFadeAlpha(1) < 1.0f)
        return false;
    const FDaxBenchtitleSettings& Chosen = Benchtitle_GetSettings();
    DaxMenuTitleloop_ResizeGameWindow(Chosen.ScreenWidth, Chosen.ScreenHeight, Chosen.Fullscreen != 0);
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString LastMovie = Movie.GameThreadGetLastMovieName();
    // A movie still running is stopped before the loading movie is played; the name is empty when
    // there is none to ask about.
    if (!LastMovie.IsEmpty() && !Movie.GameThreadIsMovieFinished(LastMovie))
        Movie.GameThreadStopMovie(0.0f, false, true);
    Movie.GameThreadSetMovieSkippable(true);
    Movie.GameThreadPlayMovie(EMovieMode(DAXBENCHTITLE_MOVIE_MODE), LoadingMovie, 0);
    // The closing state has no handler, so the resize, the movie and the measurement happen once
    // for each start.
    RequestState(DAXBENCHTITLE_STATE_CLOSING);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
    {
        Menus->GetMenuTitleloop()->SetBenchtitle(0);
        // Begun last, which keeps the fade and the resize out of the measured time.
        Menus->GetMenuInfo()->StartBenchmarkMeasure();
    }
    return true;
}

bool UDaxMenuTitleloopBenchtitleCtrl::UpdatePulldown(bool bEnter)
{
    if (bEnter)
    {
        // The cursor is set from the settings at each opening, so a move that was cancelled
        // earlier leaves no trace.
        ListCursor = FindChosenResolution();
        return true;
    }
    if (!IsBackgroundOpen())
        return false;
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        PlaySystemSound(2);
        // With an empty list the cursor is 0 but no record exists: the settings stay as they are
        // and the menu still returns.
        if (ListCursor >= 0 && size_t(ListCursor) < Resolutions.size())
        {
            const FDaxResolutionEntry& Entry = Resolutions[size_t(ListCursor)];
            FDaxBenchtitleSettings& Chosen = Benchtitle_GetSettings();
            Chosen.ScreenWidth = Entry.Width;
            Chosen.ScreenHeight = Entry.Height;
            Chosen.Fullscreen = (Entry.Flags & 1u) ? 1 : 0;
        }
        RequestState(DAXBENCHTITLE_STATE_MENU);
        return true;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        PlaySystemSound(5);
        RequestState(DAXBENCHTITLE_STATE_MENU);
        return true;
    }
    // The result is not needed: the pull-down panel works out its scrolling from ListCursor when
    // it draws.
    StepVerticalCursor(ListCursor, int32(Resolutions.size()));
    return true;
}
