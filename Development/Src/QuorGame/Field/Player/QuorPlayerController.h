// The game's player controller: the quit and soft-reset paths, the camera
// options the player changes, the dash with its slow motion, the menu and
// pause checks, field targeting, the player fade and the camera snapshot of
// the field state. Its tick runs the input update, then its own steps and,
// with a pawn on a field map, the field steps.
#pragma once

#include "Development/Src/QuorGame/Field/Manager/QuorFieldState.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldStatus.h"
#include "Platform/Engine/Controller.h"

#include <functional>
#include <span>

class AQuorInput;
class AQuorPawnBase;
class AQuorPlayerCamera;
class UAudioComponent;
class UObject;
class UQuorPlayerCameraData;
class UQuorPlayerInput;
class USoundCue;

// 1 asks the player controller to quit (the game window's close request and
// VKey 74 raise it); the controller clears it once a confirmation is answered.
extern int32 GQuitRequest;
// The controller number "SetControllerId" announced; -1 when none is pending.
extern int32 GActiveControllerId;

// State word A.
inline constexpr uint32 QPCA_REHIDE = 1u << 0;
inline constexpr uint32 QPCA_SCRIPT_HIDDEN = 1u << 1;
inline constexpr uint32 QPCA_FREE_DISTANCE = 1u << 3;
inline constexpr uint32 QPCA_FPS_ALLOWED = 1u << 4;
inline constexpr uint32 QPCA_STOP_PITCH_ON_LOOK = 1u << 5;
inline constexpr uint32 QPCA_STOP_YAW_ON_LOOK = 1u << 6;
inline constexpr uint32 QPCA_LOOK_OPTIONS_NORMAL = 3u << 7;
inline constexpr uint32 QPCA_LOOK_OPTIONS_FPS = 3u << 9;
inline constexpr uint32 QPCA_CITY_MAP_JUMP = 1u << 11;
inline constexpr uint32 QPCA_FADE_IN_CAMERA_ACTOR = 1u << 12;
inline constexpr uint32 QPCA_KISMET_HIDDEN = 1u << 17;
inline constexpr uint32 QPCA_DASH = 1u << 18;
inline constexpr uint32 QPCA_DASH_BRAKE = 1u << 19;
inline constexpr uint32 QPCA_DASH_RAMP = 1u << 20;
inline constexpr uint32 QPCA_TARGET_MODE = 1u << 21;
inline constexpr uint32 QPCA_LOCK_ON = 1u << 22;
inline constexpr uint32 QPCA_TARGET_CHOSEN = 1u << 23;
inline constexpr uint32 QPCA_FADE_ENEMY = 1u << 24;
inline constexpr uint32 QPCA_MULTI_POINT_TRACE = 1u << 25;
inline constexpr uint32 QPCA_NO_DEFERRED_INFO = 1u << 26;
inline constexpr uint32 QPCA_SIGN_IN_RUNNING = 1u << 27;
inline constexpr uint32 QPCA_SIGN_IN_NEEDED = 1u << 28;
inline constexpr uint32 QPCA_SIGN_IN_FAILED = 1u << 30;
inline constexpr uint32 QPCA_SIGN_IN_PENDING = 1u << 31;
// State word B.
inline constexpr uint32 QPCB_SAVE_CHECK_RUNNING = 1u << 4;
inline constexpr uint32 QPCB_SAVE_FOUND = 1u << 5;
inline constexpr uint32 QPCB_SAVE_TIMED_OUT = 1u << 6;
inline constexpr uint32 QPCB_SOFT_RESET_DISABLED = 1u << 7;
inline constexpr uint32 QPCB_PAUSE_LOCKED = 1u << 8;
inline constexpr uint32 QPCB_NO_PAUSE_EVENT = 1u << 9; // "SetPauseEventQuor" is not taken
inline constexpr uint32 QPCB_SOFT_RESET_PENDING = 1u << 10;
inline constexpr uint32 QPCB_BACK_TO_TITLE = 1u << 11;
inline constexpr uint32 QPCB_QUIT_STAGE_1 = 1u << 12;
inline constexpr uint32 QPCB_QUIT_STAGE_2 = 1u << 13;

// System sounds the controller plays.
enum EQuorSystemSound : int32
{
    QSND_REFUSED = 5,
    QSND_TARGET_CHOSEN = 102,
    QSND_TARGET_CLEARED = 103,
    QSND_LOCK_ON = 104,
    QSND_LOCK_OFF = 105,
    QSND_NO_TARGET = 213,
    QSND_ACTION_TARGET = 215,
    QSND_PARTY_MENU = 217,
    QSND_LOCATION_MAP = 218,
    QSND_CITY_MAP = 220,
    QSND_REFUSED_DASHING = 221,
};

// What the quit confirmation answers while polled.
enum class EQuorQuitAnswer : int32
{
    Pending,
    Cancel,
    Quit,
};

// What the controller asks of the game around it (the menus, the windows,
// the game global, the effect timelines, the save module) without depending
// on those libraries. Each slot is filled by the code that owns it; an empty
// slot does nothing and answers "not open" / false, except the quit
// confirmation, which without a slot answers quit at once.
struct FQuorPlayerLinks
{
    std::function<bool()> IsMainGameMap;
    // Whether the quit key belongs to someone else now (a measured benchmark
    // run, whose overlay takes Escape); the controller then leaves it.
    std::function<bool()> IsQuitKeyTaken;
    // The game pause flag, then the pause state recomputed.
    std::function<void(bool bPause)> SetGamePause;
    // Both game-global flags 0 and 1 set: clears flag 1 and answers true.
    std::function<bool()> TakeDeferredInfoFlag;
    std::function<void()> RunInfoDeferredStep;
    std::function<void()> RunGlobalPendingStep;
    std::function<void()> OpenQuitConfirm;
    std::function<EQuorQuitAnswer()> PollQuitConfirm;
    std::function<void(int32 Sound)> PlaySystemSound;
    std::function<bool()> IsPartyMenuOpen;
    std::function<void()> OpenPartyMenu;
    std::function<bool()> IsLocationMapOpen;
    std::function<bool()> IsLocationMapAllowed;
    std::function<void()> OpenLocationMap;
    std::function<bool()> IsPauseMenuOpen;
    std::function<void()> OpenPauseMenu;
    std::function<void()> CloseMenus;
    // Whether a world or city map is held, and the return to the title with
    // one held: the map takes the jump to the title as its result (false
    // when no map is held).
    std::function<bool()> IsMapScreenHeld;
    std::function<bool()> EndHeldMapForTitle;
    std::function<bool()> IsWindowFading;
    std::function<float()> GetMenuBlockTime;
    // Fade layer (0 or 1) to black at full alpha at once.
    std::function<void(int32 Layer)> HoldFadeBlack;
    std::function<void()> ClearInfoMenuBit6;
    // The field menu's dash gauge window: its first flag cleared, its value set.
    std::function<void(float Value)> ResetDashGaugeWindow;
    std::function<void(const FString& Text)> ShowTargetHelp;
    // Effect timelines (a least body until the timeline manager comes).
    std::function<void()> EndEffectPlayback;
    std::function<UObject*(UObject* Timeline, AActor* On)> SpawnTimeline;
    std::function<void(UObject* Component)> StopTimeline;
    std::function<bool(std::function<void(bool bFailed)> Done)> StartSaveExistCheck;
    std::function<bool()> IsSaveCheckTimedOut;
    std::function<int32()> CalculateSaveDataSize;
    // The save directory and the size of one save file (HasSaveRoom).
    std::function<FString()> GetSaveDirectory;
    std::function<uint64()> GetSaveFileSize;
};

FQuorPlayerLinks& GetPlayerLinks();
// A system sound through the menu manager's slot.
void QuorPlayer_PlaySystemSound(int32 Sound);

// A candidate of field targeting: a field pawn with what the tests of
// range, view and visibility need.
struct FQuorTargetCandidate
{
    AActor* Pawn = nullptr;
    int32 Kind = 0; // the field pawn kind
    FVector LockOnPoint;
    float Height = 0.0f;
    float Width = 0.0f;
    float HeightOffset = 0.0f;
    bool bTargetable = false;
    bool bMarker = false;
    float MarkerDistance = 0.0f; // of the pawn's kind
    bool bActionPasses = false;
};

// A field pawn's fade as the controller moves it: its fade cylinder around
// a centre in its own space, and the opacity its fade component or its
// attached meshes show (the field pawns' code keeps and applies it).
struct FQuorFadePawn
{
    AActor* Pawn = nullptr;
    bool bEnemyWithFade = false; // an enemy with a fade component
    bool bHasMesh = false;
    bool bExcluded = false;
    FVector FadeCentre;
    float RadiusX = 0.0f;
    float RadiusY = 0.0f;
    float HalfHeight = 0.0f;
    float MaxOpacity = 1.0f;
    float Opacity = 1.0f;
};

class AQuorPlayerController : public AGamePlayerController
{
    DECLARE_CLASS(AQuorPlayerController, AGamePlayerController, CLASS_Config, QuorGame)

public:
    static const TCHAR* StaticConfigName() { return TEXT("Game"); }
    // Registers the script events the controller takes.
    static void StaticRegisterProperties(UClass* Class);
    AQuorPlayerController();
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The player input is a UQuorPlayerInput with the key setting loaded.
    void InitInputSystem() override;
    // The player input, the two camera modes, the input actor and the
    // player camera, each when missing; the first tick of a local player's
    // controller makes them.
    void MakePlayerParts();
    // The input update, the controller's steps, then the field steps.
    // Under the world's field pause only the input updates: the menus shown
    // over a paused field (the benchmark screens, the staff roll) read keys.
    void Tick(float DeltaSeconds) override;
    bool IsStoppedByFieldPause() const override { return false; }

    UQuorPlayerInput* GetQuorInput() const;
    AQuorPlayerCamera* GetQuorCamera() const;
    AQuorPawnBase* GetQuorPawn() const;

    // ---- Virtual operations ----
    virtual void SaveGame() {}
    virtual void LoadGame() {}
    virtual void SetQuorGamePause(bool bOn);
    virtual void CameraDistancePlus();
    virtual void CameraDistanceMinus();
    virtual void CameraDistanceTogle();
    virtual void CameraUseFpsViewChange(bool bAllow);
    virtual void CameraResetCore();
    virtual UQuorPlayerCameraData* GetCamModeParam() const;
    virtual bool IsFPSViewNow() const;
    virtual void CamAutoRotGetParam(FRotator& OutDelta, float DeltaTime);
    virtual void MapJumpAfterCamSet(int32 Yaw);
    virtual void CamAutoRotSetPitch(float Time, int32 Pitch, bool bStopOnLook);
    virtual void CamAutoRotSetYaw(float Time, int32 Yaw, bool bStopOnLook);
    virtual bool IsForceUnlockFPSViewTimeNow() const;
    virtual bool SpRunIsEnable() const;
    virtual bool SpRunIsKeyInput() const;
    virtual void SpRunInitSetting();
    virtual void SpRunUpdate(float DeltaTime);
    virtual void SpRunResetSetting();
    virtual void SpRunMotStart();
    virtual void SpRunMotChangeBrake();
    virtual void SpRunMotChangeTired();
    virtual void SpRunMotEnd();
    virtual bool IsSpRunDisableTime() const;
    virtual void SpRunResetEnableCount();
    virtual void SpRunForceCancel(bool bResetGauge);
    // The field's dash each frame: where the story opens it, the dash key
    // starts a dash that runs while the key is held and the gauge lasts,
    // draining the gauge; once it is over the gauge fills again. Then the
    // slow-motion step.
    virtual void ExecFieldDashCheck(float DeltaTime);
    virtual bool MenuPartyIsActive() const;
    virtual bool MenuPartyOpen();
    virtual bool MenuPartyIsEnable() const;
    virtual bool LocationMapIsActive() const;
    virtual bool LocationMapOpen();
    virtual bool LocationMapIsEnable() const;
    virtual bool CityMapOpen();
    virtual int32 ExecFieldMenuCheck();
    virtual int32 ExecFieldPauseCheck();
    virtual bool AutoSignInCheckMainProc();
    virtual void AutoSignInCheckStart();
    virtual void AutoSignInCheckStop();
    virtual void AutoSignInCheckSetNeed(bool bNeed);
    virtual int32 Achievement_CountAdd(uint8, int32) { return 1; }
    virtual int32 Achievement_CountSet(uint8, int32) { return 1; }
    virtual void SetPresence(int32) {}
    virtual bool IsExecBackToTitle() const { return (StateB & QPCB_BACK_TO_TITLE) != 0; }
    virtual void GamerProfile_ExecReadSetting() { ProfileFlags &= ~1u; }
    virtual bool SignIn_Check() const { return true; }
    virtual void SignIn_ExecUI() {}
    virtual bool SignIn_CheckDoUI() const { return false; }
    virtual bool SelectStorage_Check() const { return true; }
    virtual void SelectStorage_ExecUI() {}
    virtual bool SelectStorage_CheckDoUI() const { return false; }
    virtual bool Save_ExistNewSpace_Check() const { return true; }
    virtual int32 Save_ExistData_Check_Start();
    virtual bool Save_ExistData_Check_IsFinish() const { return (StateB & QPCB_SAVE_CHECK_RUNNING) == 0; }
    virtual bool Save_ExistData_Check_IsResult() const { return (StateB & QPCB_SAVE_FOUND) != 0; }
    virtual bool Save_ExistData_Check_IsTimeOut() const { return (StateB & QPCB_SAVE_TIMED_OUT) != 0; }
    virtual bool GetKismetPlayerHidden() const { return (StateA & QPCA_KISMET_HIDDEN) != 0; }
    virtual void SetKismetPlayerHidden(bool bHidden);

    // ---- Non-virtual operations ----
    void TickPlayerHidden(float DeltaTime);
    void CalcPlayerHidden(float DeltaTime);
    bool SetPlayerHidden(bool bHidden);
    void ForceCalcPlayerHidden() { CalcPlayerHidden(100.0f); }
    int32 ExecSoftResetJump();
    void ExecUpdateFieldPawnFromPl(float DeltaTime);
    void UpdateFieldPlayer(float DeltaTime);
    int32 CheckFieldAction(float DeltaTime);
    bool IsDungeonMap() const;
    bool IsWalkOnlyMap() const;
    int32 GetGatherCount() const { return GatherCount; }
    void ResGatherCount() { GatherCount = GatherCountMax; }
    void AddGatherCount(int32 Count) { GatherCount = ::AddGatherCount(GatherCount, GatherCountMax, Count); }
    int32 GetGatherCountMax() const { return GatherCountMax; }
    void SetGatherCountMax(int32 Max) { GatherCountMax = Max; }
    void AddGatherCountMax(int32 Count) { GatherCountMax = ::AddGatherCountMax(GatherCountMax, Count); }
    void ClearBadCond() { BadConditions.Clear(); }
    // Condition Condition for Time seconds, combined with the active ones.
    void AddBadCond(int32 Condition, float Time) { BadConditions.Add(Condition, Time); }
    // Runs the clocks only in free field play outside an event hold.
    void ExecBadCond(float DeltaTime);
    bool IsBadCond(int32 Mask) const { return BadConditions.Is(uint32(Mask)); }
    void ClearTargetMode(AActor* Actor);
    void CheckTargetMode(bool bNext, bool bPrevious, bool bLock, bool bTakeAction);
    void SetTargetActiveHelp(float DeltaTime);
    bool GetIsMenuMode() const;
    bool GetIsWorldMapMode() const;
    bool GetIsCityMapMode() const;
    bool GetIsBattleMenu() const;
    int32 CalculateSaveDataSize() const;
    // Whether the save directory's free space takes one more save file;
    // false when it cannot be told.
    bool HasSaveRoom() const;

    // The completion of the save module's existence check.
    void OnSaveExistCheckDone(bool bFailed);
    // The camera snapshot of the field state.
    void GetCameraSnapshot(FQuorCameraState& Out) const;
    void SetCameraSnapshot(const FQuorCameraState& In);

    // Field pawns that targeting looks at (filled by the field pawns' code).
    std::function<TArray<FQuorTargetCandidate>()> GatherTargetCandidates;
    // The field pawns that fade when they come between camera and player.
    std::function<std::span<FQuorFadePawn>()> GatherFadePawns;
    // Whether nothing of the world blocks the line; a world trace when empty.
    std::function<bool(const FVector& From, const FVector& To)> IsLineClear;
    // Whether the camera sees the candidate: kinds 1 and 4 (or with word A
    // bit 25) from any of seven points, other pawns from the lock-on point.
    bool IsTargetVisible(const FQuorTargetCandidate& Candidate, const FVector& CameraLocation) const;
    // The engine's first-person permission of the input settings.
    bool bEngineAllowsFpsView = true;

    uint32 StateA = 0;
    uint32 StateB = 0;
    int32 CameraModeIndex = 0;
    UQuorPlayerCameraData* CameraModes[2] = {};
    int32 DefaultPitch = -15; // degrees
    struct FAutoRotation
    {
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        int32 Target = 0;
        int32 Start = 0;
        bool bRunning = false;
    };
    FAutoRotation PitchRotation;
    FAutoRotation YawRotation;
    float LookSpeedNormal = 0.5f;
    float LookSpeedFps = 0.5f;
    // Dash.
    float DashLowestDilation = 0.5f;
    float DashRecoveryTime = 0.5f;
    float DashRampTime = 0.5f;
    int32 DashDefaultCount = 1;
    UObject* DashStartTimeline = nullptr;
    UObject* DashLoopTimeline = nullptr;
    UObject* DashEndTimeline = nullptr;
    USoundCue* DashStartSound = nullptr;
    USoundCue* DashLoopSound = nullptr;
    USoundCue* DashEndSound = nullptr;
    float DashGauge = 1.0f;
    float DashDrainSeconds = 2.0f;  // a full gauge lasts this long
    float DashRefillSeconds = 1.0f; // an empty one fills in this long
    float DashSavedGroundSpeed = 0.0f;
    float DashSpare = 0.0f;
    float DashDilation = 1.0f;
    int32 DashCount = 1;
    UObject* DashTimelineComponents[2] = {};
    // ---- Kismet field actions (begin) ----
    // The status table sequences set and read: a value (float bits) per status id 0 and 1.
    int32 KismetStatusValues[2] = {};
    // ---- Kismet field actions (end) ----
    UAudioComponent* DashLoopComponent = nullptr;
    // Targeting.
    AActor* CurrentTarget = nullptr;
    FVector TargetLockOnPoint; // of the current target, as targeting last saw it
    TArray<AActor*> InRangeList;
    TArray<AActor*> MarkerList;
    float TargetFadeRatio = 0.0f;
    AActor* ActionTarget = nullptr;
    int32 ActionParam = 0;
    float AcquireRange = 1000.0f;
    float LoseRange = 1500.0f;
    FString TargetHelpText;
    float FieldPawnFadeSpeed = 2.0f;
    AQuorInput* QuorInput = nullptr;
    float MenuBlockTimer = 0.0f;
    uint32 ProfileFlags = 0;
    int32 GatherCount = 0;
    int32 GatherCountMax = 0;
    FQuorBadConditions BadConditions;
    // Game seconds until the next display-keep-on request.
    float ScreenSaverTimer = 0.0f;
    // Camera snapshot value kept for the field state.
    int32 SnapshotCameraValue = 0;
    // Config screen options and save values the menu system data reads and
    // writes (the camera code and the rumble read them as they land).
    bool bCameraAutoFollow = true;
    bool bVibrationOff = false;
    // Set by the controller's script when vertical camera reverse is the
    // config screen's default; read on the world's first player controller.
    bool bCameraReverseYDefault = false;
    float MenuSavedValueA = 1.0f;
    int32 MenuSavedValueB = 0;
    int32 MenuSavedValueC = 0;
    bool bPlayerPartsMade = false;

private:
    void FadePlayerAtOnce() { CalcPlayerHidden(100.0f); }
    // Time 0 or less sets the angle at once.
    void StartAutoRotation(FAutoRotation& R, int32& Angle, uint32 StopBit, float Time, int32 Target,
                           bool bStopOnLook);
    // While dashing the menus refuse with their sound.
    bool RefusedWhileDashing() const;
    void UpdateDashTimeDilations();
    void SetDashAnimation(float HubWeight, int32 Child, float BlendTime);
    void QuitNow();
    void SetSoundClassLevels(float Level);
    bool TickQuit();
    void FieldTick(float DeltaSeconds);
};

// Raises "SetControllerId" with the number on the world's first player
// controller; the reset forgets the number (the title screens use both).
void QuorPlayer_AnnounceControllerId(int32 ControllerId);
void QuorPlayer_ResetControllerId();

// The field manager's player controller when the field manager exists, else
// the world's first player controller, cast to the game's class.
AQuorPlayerController* GetQuorPlayerController();
