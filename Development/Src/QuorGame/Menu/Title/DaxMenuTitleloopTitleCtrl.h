// The title screen of the full game: up from black after loading, the title
// with its four-item menu (new game, load game, system settings, quit game),
// an attract loop when the menu is left alone (demo movie, maker's logo,
// engine's logo), and the start of a game: new, loaded, or the program's
// exit. Under an OpenAutomate harness that asked for the benchmark the menu
// starts the benchmark map at once.
#pragma once

#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitlePanels.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include <functional>

class UDaxMenuInfo;
class AQuorPlayerController;

inline constexpr int32 DAXTITLE_SCENE = 73;

// The controller's states.
enum : uint8
{
    DAXTITLE_STATE_BOOT = 0,
    DAXTITLE_STATE_FADE_IN = 1,
    DAXTITLE_STATE_INTRO = 2,
    DAXTITLE_STATE_MENU_REVEAL = 3,
    DAXTITLE_STATE_MENU = 4,
    DAXTITLE_STATE_NEWGAME_HIDE = 5,
    DAXTITLE_STATE_NEWGAME_CONFIG = 6,
    DAXTITLE_STATE_NEWGAME_NEXT = 7,
    DAXTITLE_STATE_NEWGAME_FADE = 9,
    DAXTITLE_STATE_NEWGAME_START = 10,
    DAXTITLE_STATE_LOAD = 11,
    DAXTITLE_STATE_LOAD_NEXT = 12,
    DAXTITLE_STATE_LOAD_FADE = 13,
    DAXTITLE_STATE_LOAD_START = 14,
    DAXTITLE_STATE_DEMO_FADE = 15,
    DAXTITLE_STATE_DEMO_MOVIE = 16,
    DAXTITLE_STATE_MAKER_LOGO = 17,
    DAXTITLE_STATE_MAKER_LOGO_GAP = 18,
    DAXTITLE_STATE_ENGINE_LOGO = 19,
    DAXTITLE_STATE_ENGINE_LOGO_GAP = 20,
    DAXTITLE_STATE_QUIT = 21,
    DAXTITLE_STATE_SYSTEM = 22,
    DAXTITLE_STATE_DONE = 25,
    DAXTITLE_STATE_COUNT = 26,
};

// Panel slots.
enum : int32
{
    DAXTITLE_SLOT_BLACK_BG = 0,
    DAXTITLE_SLOT_COPYRIGHT = 1,
    DAXTITLE_SLOT_MENU = 2,
    DAXTITLE_SLOT_MAKER_LOGO = 3,
    DAXTITLE_SLOT_TITLE_BG = 4,
    DAXTITLE_SLOT_TITLE_LOGO = 5,
    DAXTITLE_SLOT_ENGINE_LOGO = 6,
};

// Menu items.
enum : int32
{
    DAXTITLE_ITEM_NEWGAME = 0,
    DAXTITLE_ITEM_LOAD = 1,
    DAXTITLE_ITEM_SYSTEM = 2,
    DAXTITLE_ITEM_QUIT = 3,
};

// Bits of the controller's flags (music playing is the frame's own flag).
enum : uint32
{
    DAXTITLE_FAST = 0x4,           // panels end their animations at once; a skip counts as given
    DAXTITLE_WAIT_SUBSCREEN = 0x8, // a config or save/load screen is still to be opened
    DAXTITLE_WAIT_1 = 0x10,        // wait steps of states 2, 10, 14 and 21
    DAXTITLE_WAIT_2 = 0x20,
    DAXTITLE_WAIT_3 = 0x40,
    DAXTITLE_WAIT_4 = 0x80,
    DAXTITLE_WAIT_MOVIE = 0x100,
    DAXTITLE_CARRY_YES = 0x200,    // the carry-over question was answered yes
    DAXTITLE_LANGUAGE = 0x400,     // the language changed: the title restarts from state 0
};

// Virtual keys and menu sounds of the screen.
enum : uint8
{
    DAXTITLE_KEY_UP = 28,
    DAXTITLE_KEY_DOWN = 29,
    DAXTITLE_KEY_DECIDE = 32,
    DAXTITLE_KEY_CANCEL = 33,
    DAXTITLE_KEY_PAUSE = 71,
};
inline constexpr int32 DAXTITLE_SOUND_CURSOR = 97;
inline constexpr int32 DAXTITLE_SOUND_DECIDE = 98;

// Bits of the game global object's flag word the title sets and clears.
inline constexpr uint32 DAXTITLE_GLOBAL_FIRST = 0x1;
inline constexpr uint32 DAXTITLE_GLOBAL_LOADED = 0x4;

// The title's idle time before the demo: "define_menu" value 8, seconds.
inline constexpr int32 DAXTITLE_DEFINE_IDLE = 8;

// What the title asks of the game above it (the battle logic, the plan-data
// sheets, the field's tables, the engine's loader): filled where the game
// installs its links. An empty slot does nothing and answers false, except
// where it says otherwise. The OpenAutomate driver is the benchmark title's
// link (DaxBenchtitle_GetLinks).
struct FDaxTitleLinks
{
    // The start-up step hook of the game core.
    std::function<void(const TCHAR* Step)> StartupStep;
    // The loading screen: its start with a kind, its end, and its panel's
    // display rate (1 without the slot: nothing to wait for).
    std::function<void(int32 Kind)> NowLoadingStart;
    std::function<void()> NowLoadingEnd;
    std::function<float()> NowLoadingRate;
    // The game global object: the resident packages' asynchronous loading
    // started (once in a run) and whether it is ready (true without the
    // slot); its flag word's bits cleared, then set.
    std::function<void()> StartResidentLoad;
    std::function<bool()> IsResidentReady;
    std::function<void(uint32 Clear, uint32 Set)> SetGlobalFlags;
    // The game's work back to a fresh start: the field's transient values,
    // the plan-data sheets reloaded, the battle work's boot.
    std::function<void()> ResetGameWork;
    // A new game: the sheets reloaded, the battle logic's new-game callback,
    // the opening event's party.
    std::function<void()> StartNewGame;
    // The battle logic's load-game callback.
    std::function<void()> LoadGame;
    // The engine's language and voice language from the ini, the graphics
    // settings again and the field's language tables.
    std::function<void()> ReloadLanguage;
    // Whether an asynchronous package load is pending; completing them all.
    std::function<bool()> IsAsyncLoadPending;
    std::function<void()> FlushAsyncLoading;
    // The engine's minimum frame time.
    std::function<void(float Seconds)> SetMinFrameTime;
    // The game global object's preparation for a loaded game.
    std::function<void()> PrepareLoadedGame;
};
FDaxTitleLinks& DaxMenuTitleloopTitle_GetLinks();

// Process-wide values of the title (one copy for the program run).
struct FDaxTitleRunValues
{
    int32 FirstTitle = 1;  // cleared on entering the menu
    int32 MenuReached = 0; // set on entering the menu: from then on the intro and logos can be skipped
};
FDaxTitleRunValues& DaxMenuTitleloopTitle_GetRunValues();

class UDaxMenuTitleloopTitleCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuTitleloopTitleCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    UDaxMenuTitleloopTitleCtrl();

    // Once: the start-up hooks, scenes 73 and 43-45 loaded ahead, the music,
    // black at once, the cursor on load, the event messages.
    void Init() override;
    // Dialogs and panels closed, a demo movie stopped, the modal flag
    // cleared, closing; the music plays on.
    void Close() override;

    int32 GetSceneNumber() const override { return DAXTITLE_SCENE; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    bool CallsLeaveHandler() const override { return true; }
    // The language restart, then the carry-over question, then the reboot
    // message; true when one was served.
    bool PollDialogs() override;
    bool GetMusicName(FString& OutPackage, FString& OutObject) const override;

    UUIScene* GetUIScene() const { return Scene; }

    // State handlers.
    bool StateBoot(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateFadeIn(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateIntro(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateMenuReveal(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateMenu(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateNewGameHide(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateNewGameConfig(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateNewGameFade(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateNewGameStart(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateLoad(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateLoadFade(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateLoadStart(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateDemoFade(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateDemoMovie(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateMakerLogo(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateMakerLogoGap(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateEngineLogo(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateEngineLogoGap(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateQuit(bool bEnter, bool bLeave, float DeltaSeconds);
    bool StateSystemSettings(bool bEnter, bool bLeave, float DeltaSeconds);

    void PollConfirmDialog();
    void PollRebootMessage();
    // The game back to a fresh start (Full: the config options too); nothing
    // at the program's first title.
    void ResetGameState(int32 bFull);
    // The key settings reset to their defaults when any required key (28-33,
    // 35-72) has no binding.
    void CheckKeyBindings();

    // A panel that is hidden (state 7) or missing.
    bool IsPanelHidden(int32 Slot) const;
    bool AreOpen(std::initializer_list<int32> Slots) const;
    bool AreHidden(std::initializer_list<int32> Slots) const;
    // Decide, cancel or key 71 triggered, once the menu has been reached.
    bool IsSkipKey() const;

    // Fields after the frame's, in their order.
    int32 ConfirmDialog = -1;
    int32 RebootMessage = -1;
    uint32 Flags = 0;
    int32 Cursor = 0;
    int32 QuitDialog = -1;
    // Whether this request of the harness has started the benchmark map (the
    // request stays up until the run's measurement ends).
    bool bBenchmarkStarted = false;

private:
    // The logo states: the skip rules, then the logo's time (the gap's with
    // no panel) and the next state.
    bool StepLogo(int32 Slot, float Seconds, uint8 Next);
    bool StepLogoGap(uint8 Next);
    // The skip rules of the logo states once the menu has been reached: the
    // fast flag goes to the intro at once (true: the frame is served), a
    // skip key raises it and asks for the intro.
    bool SkipLogo();
    // The copyright, menu and title-logo panels all hidden.
    bool AreMenuPanelsHidden() const;
    // The wait before a sub-screen: once the menu's panels are hidden the
    // screen is opened (Open, with the info menu there), the info messages
    // removed and the modal flag set. True while the wait holds the frame.
    bool StepSubScreenOpen(UDaxMenuInfo* Menu, void (*Open)(UDaxMenuInfo&));
    // Into the game: the player shown, the global flags set, the game's
    // frame time, the screen done and the title loop's title cleared.
    void EnterGame(uint32 GlobalFlags);
    // The music faded out over Seconds.
    void StopMusicOver(float Seconds);
    // The config, save/load and settings screens closed.
    void CloseSubScreens() const;
    // The info menu's modal-screen flag.
    void SetModalScreen(bool bOn) const;
    // The four info messages removed.
    void RemoveInfoMessages() const;
    // The seven panels closed and their handles -1.
    void ClosePanels();
};
