// The scenario battle as the game plays it, for the end-to-end tests and the
// benchmark: the sample sheets, a world loaded from TST_0000, the battle
// host started by the timeline manager, the battle effect actor playing the
// sequence lists through the content's timelines, 1/30 s frames, the three
// random generators seeded. Only the windows and pads the battle opens are
// answered here (they close at once, the menu taking the scenario's strike;
// with bBattleMenu the battle menu is the game's own); everything else is
// the game's own code. What a battle did is logged: the rows it played, the
// hits and the damage numbers they showed, the timelines it spawned, the
// warnings of assets it did not find, and what it left.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/ImageFile.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FBattleOnScreenWorld;
class FTestScratchDir;

// One hit: a damage call of a hit track, the target's HP around it and the
// damage numbers it showed for its target.
struct FBattleOnScreenHit
{
    int32 Frame = 0;
    int32 Row = 0;
    int32 Caster = -1;
    int32 Target = -1;
    int32 Action = -1;
    int32 Attack = 0;
    bool bVisualOnly = false;
    int32 HpBefore = 0; // the target unit's
    int32 HpAfter = 0;
    int32 UnionHpBefore = 0; // the target's union's
    int32 UnionHpAfter = 0;
    // The HP changes the calculation returned for the row (unit, union).
    int32 UnitChange = 0;
    int32 UnionChange = 0;
    std::vector<int32> Numbers; // the values shown over the target
    // Where the caster and the target stood as the hit came, and the caster
    // as its row's timeline started (its set-up done) and as the row ended.
    FVector CasterAt;
    FVector TargetAt;
    FVector CasterFrom;
    FVector CasterBack;
};

// One call of the effect actor into the battle logic about a row:
// 'N' next, 'P' play, 'E' end, 'F' the list finished (Row -1); and 'S' a
// row the list finished without (not played and not cut by the logic).
struct FBattleOnScreenRowCall
{
    int32 Frame = 0;
    char Kind = 0;
    int32 Row = -1;
    int32 Count = 0;

    bool operator==(const FBattleOnScreenRowCall&) const = default;
};

// The drawing size of a battle on screen.
inline constexpr int32 BATTLEONSCREEN_SIZE_X = 1280;
inline constexpr int32 BATTLEONSCREEN_SIZE_Y = 720;

// A view of the battle: its place, rotation and field of view, and the
// class of the actor it is of.
struct FBattleOnScreenView
{
    FVector Location;
    FRotator Rotation;
    float FOV = 90.0f;
    std::string Target;
};

struct FBattleOnScreenResult
{
    bool bOver = false; // the manager ended the battle on the logic's finish
    int32 Result = 0;   // the battle's result (the manager's)
    int32 DeadTeam = 0; // bit 0 the party, bit 1 the enemies
    int32 Frames = 0;
    int32 Lists = 0; // sequence lists handed to the actor
    std::vector<FBattleOnScreenRowCall> Rows;
    std::vector<FBattleOnScreenHit> Hits;
    std::vector<std::string> Timelines; // path names of the timelines spawned, in order
    std::vector<std::string> NotFound;  // warnings of assets not found
    // Figures (their meshes' full names) not in the packages: their units
    // were made without a model.
    std::vector<std::string> FiguresMissing;
    std::vector<int32> Hp;              // of SCENARIO_UNITS at the end
    bool bListLeftRunning = false;      // the actor still played a list at the end
    // Left after the battle, beyond what the world had before it.
    int32 ActorsLeft = 0;
    std::vector<std::string> LeftNames; // the class of each actor left
    int32 VorlComponentsLeft = 0;
    int32 EffectComponentsLeft = 0;
    int32 RunningVorlsLeft = 0;
    int32 ResidentRequestsLeft = 0; // resident data still requested or held
    int32 WinFrame = -1; // the frame the logic turned to its victory
    // With FBattleOnScreenOptions::bCriticalTrigger: the row given the trigger
    // and the frames its start and its end ran (-1: none).
    int32 TriggerRow = -1;
    int32 TriggerStartFrame = -1;
    int32 TriggerEndFrame = -1;
    // After each frame (frame N at N - 1): the player's view, which the
    // frames are drawn from, and the battle host's own camera.
    std::vector<FBattleOnScreenView> PlayerViews;
    std::vector<FBattleOnScreenView> BattleCameraViews;
    // The drawn frames asked for, their views, and where their focus unit's
    // head (FBattleOnScreenKeep::Focus) was on the screen (-1, -1: none).
    std::map<int32, FImage> Drawn;
    std::map<int32, FBattleOnScreenView> Views;
    std::map<int32, FVector2D> FocusPixels;
    // Where the damage numbers shown in the drawn frames asked for are on the screen.
    std::map<int32, std::vector<FVector2D>> NumberPixels;
    std::string DrawError; // no headless context: why
    // Time spent in the frames' game steps and world ticks, and in drawing
    // them (the scene rendered and read back), and the frames drawn.
    double GameSeconds = 0.0;
    double DrawSeconds = 0.0;
    int32 FramesDrawn = 0;
    // With the battle menu (FBattleOnScreenOptions::bBattleMenu): whether the
    // battle's start made it, the menu built-ins the battle called (by name,
    // in order, with the frame), the classes of the windows open at each
    // kept frame, and what its windows left after the battle's end shut it
    // down, beyond what was there before the battle.
    bool bBattleMenuMade = false;
    std::vector<std::pair<int32, std::string>> MenuCalls;
    std::map<int32, std::vector<std::string>> OpenWindows;
    // The windows alone at each kept frame drawn, over a flat colour.
    std::map<int32, FImage> HudDrawn;
    int32 WindowsLeft = 0; // slots of the window manager still held
    int32 WindowObjectsLeft = 0;
    int32 TextsLeft = 0;
    int32 MaterialInstancesLeft = 0;
    int32 UIScenesLeft = 0;
    int32 MenuEffectsLeft = 0;                    // effect components made while the menu lived
    std::vector<std::string> WindowNamesLeft;     // the classes of the windows still held
    std::vector<std::string> MenuObjectNamesLeft; // "class path" of each object above left
    // The windows of FBattleOnScreenOptions::WindowsAlone drawn alone at each
    // kept frame, by frame and class name (none while no such window is active).
    std::map<int32, std::map<std::string, FImage>> WindowsDrawn;
};

// A frame chosen while the battle plays, the unit whose head's place on the
// screen it notes (-1: none), and whether it goes to the frames directory.
struct FBattleOnScreenKeep
{
    bool bKeep = false;
    int32 Focus = -1;
    bool bWrite = true;
};

// The run's options.
struct FBattleOnScreenOptions
{
    int32 Seed = VFXBATTLE_GAME_SEED;
    int32 MaxFrames = 6000;
    // Drawing at 1280x720 through the OpenGL backend (headless): the frames
    // kept in the result, and with bEverySecond also one a game second
    // (frames 30, 60, ...). With a directory, each frame drawn is written
    // there as frame_NNNN.png. The other frames run with drawing off.
    bool bDraw = false;
    std::vector<int32> DrawFrames;
    bool bEverySecond = false;
    bool bDrawEvery = false; // every frame drawn; only those above kept
    std::filesystem::path FramesDir;
    // Frames chosen while the battle plays: asked after each frame's tick,
    // with what the battle did so far, whether the frame is drawn and kept
    // like those above, and which unit's screen place it notes.
    std::function<FBattleOnScreenKeep(const FBattleOnScreenResult& SoFar, int32 Frame)> Keep;
    // The real battle menu: the menu and window managers made for the run,
    // the content's battle scenes, the menu made at the battle's start by
    // the host's window slot, the menu built-ins the battle calls handed to
    // it (the sequence player still choosing the main menu's commands), its
    // windows ticked each frame and drawn over the drawn frames. Off: the
    // windows answer as above.
    bool bBattleMenu = false;
    // The scenario's variant of the battle windows (BattleScenario_SetupVariant):
    // three player unions of one character each, the third a guest, against
    // the two monster unions.
    bool bScenarioVariant = false;
    // The player's keys: the pad record and replay run at the start of each
    // frame, and the windows read the keys of the world's player controller
    // as the game's links have them read.
    bool bPlayerKeys = false;
    // Asked before each logic step while the battle is in its command step
    // (the main menu opens in it), with what the battle did so far: while it
    // answers true the logic waits, as for a player still choosing; none:
    // the menu's choice is made at the next frame.
    std::function<bool(const FBattleOnScreenResult& SoFar, int32 Frame)> HoldCommandInput;
    // With the battle menu: the first this many command inputs are the
    // player's, decided in the menu's command window (with bPlayerKeys, by
    // the keys) which hands its decisions to the logic and ends the input;
    // the later ones are the scenario's choice, made at the next frame.
    int32 PlayerCommandInputs = 0;
    // With the battle menu: the result is the menu's (its counters, growth
    // windows and rewards), the menu ending it, and the counters of the
    // pre-result stay up for its time or until the player's decide key
    // (bPlayerKeys); off: both pass at once.
    bool bMenuResult = false;
    // With the battle menu: the windows of these classes, each alone over a
    // flat colour, at each kept frame drawn (FBattleOnScreenResult::WindowsDrawn).
    std::vector<std::string> WindowsAlone;
    // An offence critical trigger on the first action of a player unit
    // (BattleScenario_GiveOffenceTrigger), started as its timeline starts and
    // ended once the judge has reported, as a director track's trigger window
    // does (the content's attack timelines have none). Off: no trigger.
    bool bCriticalTrigger = false;
    // With bPlayerKeys: the player's keys reach the game's pad built-ins
    // (held, pressed, repeated), as the battle effect actor's trigger judge
    // reads them. Off: nothing is pressed.
    bool bPadFromKeys = false;
    // The rewards scenario over the variant (BattleScenario_SetupRewards):
    // the victory gives money, items, a captured monster, a material a member
    // claims (the claims' game value set) and a key item, and the party's
    // weapon store is full. Off: the variant's own drops.
    bool bScenarioRewards = false;
    // With the battle menu: its windows drawn on every frame, those not
    // pictured to no target, as the game draws them (a talk's or message's
    // text reaches its end only as it is drawn). Off: only pictured frames.
    bool bWindowsEveryFrame = false;
};

class FBattleOnScreen
{
public:
    // Loads the sheets, finds the content's timelines as the build cooked
    // them and sets up the scenario; Error() says what failed.
    explicit FBattleOnScreen(const std::filesystem::path& Scratch);
    ~FBattleOnScreen();
    FBattleOnScreen(const FBattleOnScreen&) = delete;
    FBattleOnScreen& operator=(const FBattleOnScreen&) = delete;

    const std::string& Error() const { return LoadError; }
    // One whole battle from the scenario's start in a fresh world of the map.
    FBattleOnScreenResult Run(const FBattleOnScreenOptions& Options);
    // The map with no battle drawn from each view (by frame); empty when
    // nothing can draw.
    std::map<int32, FImage> DrawEmptyMap(const std::map<int32, FBattleOnScreenView>& Views);
    // The packages the build cooked the content's timelines into.
    const std::vector<std::string>& TimelinePackages() const { return Packages; }

private:
    std::string LoadError;
    std::vector<std::string> Packages;
    std::unique_ptr<FBattleOnScreenWorld> Impl;
};

// A test suite's battles: a scratch folder of the suite's name and the kit
// over it, made once for the suite (Kit->Error() says what failed).
struct FBattleOnScreenSuite
{
    explicit FBattleOnScreenSuite(const std::string& Name);
    ~FBattleOnScreenSuite();
    FBattleOnScreenSuite(const FBattleOnScreenSuite&) = delete;
    FBattleOnScreenSuite& operator=(const FBattleOnScreenSuite&) = delete;

    std::unique_ptr<FTestScratchDir> Scratch;
    std::unique_ptr<FBattleOnScreen> Kit;
};

// The pad replay's take Take of the player's keys: the keys (by their names
// in the content's key setting), one each Every frames, each let go two
// frames after its press, written where the replay reads it and replayed
// from the next frame on; whether the replay runs.
bool BattleOnScreen_StartTake(int32 Take, const std::vector<std::string>& Keys, int32 Every);
// Where that take's file is (beside the program's folder; each process has its own).
std::filesystem::path BattleOnScreen_TakeFile(int32 Take);

// The names, one a line (for a failure's message).
std::string BattleOnScreen_Lines(const std::vector<std::string>& Names);

// Whether a warning line says an asset was not found.
bool BattleOnScreen_IsNotFound(const std::string& Line);
// Whether a timeline package is one of the always-loaded battle packages
// (the engine's start-up packages of the content's DefaultEngine.ini).
bool BattleOnScreen_IsAlwaysLoaded(const std::string& Package);
