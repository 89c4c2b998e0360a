// Process-wide game state shared by start-up, the field, the menus and the
// engine hooks: the start-map flags, the loading screen, the pause state,
// the application of the engine settings and a few small hooks.
#pragma once

#include "Platform/Core/FString.h"

#include <array>

class AActor;
class ULevel;
class UWorld;

// Start map: set once by engine pre-initialisation.
void Game_SetMainGameMap(bool bFlag);
bool Game_IsMainGameMap();
void Game_SetBenchmarkMap(bool bFlag);
bool Game_IsBenchmarkMap();

// Scale of the game's 1280 x 720 layouts to the start-up resolution.
void Game_SetResolutionScale(float X, float Y);
float Game_GetResolutionScaleX();
float Game_GetResolutionScaleY();

// Loading screen. Kinds 3 and 4 are kept as 2; 0 means none.
void NowLoading_Start(int32 Kind);
void NowLoading_End();
int32 NowLoading_GetKind();
// The now-loading panel's progress, 0 without a panel.
float NowLoading_GetRate();

// Empty hooks at the steps of start-up, world begin-play and the field's table loading.
void Game_StartupStepHook(const TCHAR* Step);
void Game_NullHook1();
void Game_NullHook2(int32 Value);

// The reasons that pause the game, set by the menus, the player and the
// game window; call Game_UpdatePauseState after every change.
enum class EGamePauseReason : int32
{
    QuitConfirm, // the info menu's quit confirmation is open
    PlayerPause, // the player controller asks for a pause
    FocusLost,   // the game window lost the keyboard focus
    Deactivated, // the game window was deactivated
    MenuLoop,    // a window menu of the game window is open
    SizeMove,    // the game window is being moved or sized
    Count
};
inline constexpr int32 GamePauseReasonCount = static_cast<int32>(EGamePauseReason::Count);
using FGamePauseReasons = std::array<bool, GamePauseReasonCount>;

void Game_SetPauseReason(EGamePauseReason Reason, bool bSet);
bool Game_GetPauseReason(EGamePauseReason Reason);
void Game_ClearPauseReasons();

struct FGamePauseLevels
{
    bool bEngine = false;
    bool bTicking = false; // the tickables and, separately applied, the player's pause event
    bool bWorld = false;
    bool bSound = false;
    friend bool operator==(const FGamePauseLevels&, const FGamePauseLevels&) = default;
};

// The levels a set of reasons asks for. The focus reasons count only while
// the pause-when-inactive setting is on.
FGamePauseLevels Game_ComputePauseLevels(const FGamePauseReasons& Reasons, bool bNonActivePause);
// Recomputes the levels from the reasons and applies each one that changed,
// in this order: the engine's pause, the tickable pause, the world's pause,
// the player's "SetPauseEventQuor" event, the sound of actors and the audio device.
void Game_UpdatePauseState();
// The levels last applied (the player's event follows the ticking level).
FGamePauseLevels Game_GetAppliedPauseLevels();
bool Game_GetAppliedPlayerPause();
// Forgets what was applied: every level counts as off and unapplied (tests).
void Game_ResetPauseState();
// The run-time copy of "bSettingNonActivePause" that the focus reasons test.
bool Game_GetNonActivePause();
void Game_SetNonActivePause(bool bOn);

// Checks and applies the game's settings fields of the engine object (only
// while the game runs): clamps them, sets the texture detail and shadow size,
// the render-side flags and the effect system's options.
void Game_ApplyEngineSettings();

// The shadow-map size and factors of a shadow setting 0..6 (clamped).
struct FShadowDetail
{
    int32 Size;
    float FactorA;
    float FactorB;
};
FShadowDetail Game_GetShadowDetail(int32 ShadowSetting);

// What the settings hand the renderer.
struct FGameRenderSettings
{
    bool bBattleVoiceDisabled = false;
    bool bBattleCharLodForceLow = false;
    bool bBattleShadowOn = false;
    int32 BattleShadowValue = 0;
};
const FGameRenderSettings& Game_GetRenderSettings();

// A speed factor for an engine setting value 0..9.
float Game_GetSpeedScale(int32 Value);

// Engine hooks into the field manager: creation with a new world (a new
// manager each time), one step per world tick, world clean-up and actor
// destruction; the last three do nothing while no field manager exists.
void Game_OnWorldCreated();
void Game_WorldTickHook(float DeltaSeconds);
// Fills the field manager's links to the game around it (benchmark map,
// message tables, temporary texts).
void Game_InstallFieldLinks();
// The world's level hooks (the field's level set-up) and the dummies'
// replacement after the first begin-play; each does nothing while no field
// manager exists.
void Game_OnLevelAddedToWorld(UWorld* World, ULevel* Level);
void Game_OnLevelRemovedFromWorld(UWorld* World, ULevel* Level);
void Game_ChangeFieldDummyWorld(UWorld* World);
void Game_OnWorldCleanup();
void Game_OnActorDestroyed(AActor* Actor);

// The index of the player's own battle unit in t_unit_param; 0 when none matches.
int32 Game_GetOwnUnitIndex();
// Looks the label up again for a valid index; answers 0 and changes nothing.
int32 Game_CheckOwnUnitIndex(int32 Index);
