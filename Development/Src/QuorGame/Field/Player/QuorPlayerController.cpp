/*
 * Runs the player's field frame: input, quitting, return to the title, walking, menus, pause,
 * camera options and the fading of pawns near the camera. Tick refreshes the keys, deals with quit
 * and soft reset requests, which may end the frame early, and then hands over to FieldTick for the
 * field steps. Progress that spans frames lives in the bits of StateA and StateB and in
 * GQuitRequest. Menus, saves and dialogs are reached through the function table of GetPlayerLinks.
 * Camera modes are owned here and read by the player camera, while the mesh opacity is derived
 * from the view that camera cached.
 */
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorInput.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Platform/Win32/System.h"

#include "Platform/Core/FileManager.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>

IMPLEMENT_CLASS(AQuorPlayerController)

int32 GQuitRequest = 0;
// -1 stands for no announced controller; other values make ExecFieldPauseCheck ask for the pause
// menu.
int32 GActiveControllerId = -1;

FQuorPlayerLinks& GetPlayerLinks()
{
    // A function-local static is built on first use, so code that fills in links during start-up
    // does not depend on the order of static initialisation.
    static FQuorPlayerLinks Links;
    return Links;
}

void QuorPlayer_PlaySystemSound(int32 Sound)
{
    CallFieldLink(GetPlayerLinks().PlaySystemSound, Sound);
}

namespace
{
constexpr float ScreenSaverInterval = 5.0f;
// The menu mode of the location map and its locked message (the field is
// paused in it).
constexpr int32 LocationMapMenuMode = 8;
const TCHAR* const TitleMap = TEXT("TTL_0000");

bool FieldBusy()
{
    return GQuorField && GQuorField->IsPauseBlocking();
}

struct FBoolEventParams
{
    UBOOL bValue = 0;
};
// QuorPlayer_AnnounceControllerId passes the address of a plain int32 as this block, so Value has
// to stay the first member.
struct FIntEventParams
{
    int32 Value = 0;
};

// Self is cast without a check here and in the two natives below, which relies on their being
// registered on this controller's class.
void ExecQuorGamePause(UObject* Self, void*)
{
    static_cast<AQuorPlayerController*>(Self)->SetQuorGamePause(true);
}
void ExecClearPause(UObject* Self, void*)
{
    static_cast<AQuorPlayerController*>(Self)->SetQuorGamePause(false);
}
void ExecSetPauseEventQuor(UObject* Self, void* Params)
{
    if (static_cast<AQuorPlayerController*>(Self)->StateB & QPCB_NO_PAUSE_EVENT)
        return;
    // Writes the world's pause flag directly, whereas the two pause natives above go through
    // SetQuorGamePause and its lock.
    if (Params && GWorld && GWorld->GetWorldInfo())
        GWorld->GetWorldInfo()->bPaused = static_cast<FBoolEventParams*>(Params)->bValue != 0;
}
void ExecSetControllerId(UObject*, void* Params)
{
    if (Params)
        GActiveControllerId = static_cast<FIntEventParams*>(Params)->Value;
}

// The current view direction of the controller.
FVector ViewDirection(const FRotator& R)
{
    return R.Vector();
}
} // namespace

void AQuorPlayerController::StaticRegisterProperties(UClass* Class)
{
    // ExecSoftResetJump and QuorPlayer_AnnounceControllerId call ClearPause and SetControllerId by
    // these names, so a renamed entry must be renamed there too.
    Class->AddNativeFunction(FName(TEXT("QuorGamePause")), &ExecQuorGamePause);
    Class->AddNativeFunction(FName(TEXT("ClearPause")), &ExecClearPause);
    Class->AddNativeFunction(FName(TEXT("SetPauseEventQuor")), &ExecSetPauseEventQuor);
    Class->AddNativeFunction(FName(TEXT("SetControllerId")), &ExecSetControllerId);
}

AQuorPlayerController::AQuorPlayerController() = default;

// Reports the objects this controller holds by pointer, so that garbage collection keeps them. A
// new object member has to join the list. The casts give the entries one type, which the braced
// list needs.
void AQuorPlayerController::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (UObject* Object :
         {static_cast<UObject*>(QuorInput), static_cast<UObject*>(CameraModes[0]),
          static_cast<UObject*>(CameraModes[1]), DashStartTimeline, DashLoopTimeline, DashEndTimeline,
          static_cast<UObject*>(DashStartSound), static_cast<UObject*>(DashLoopSound),
          static_cast<UObject*>(DashEndSound), DashTimelineComponents[0], DashTimelineComponents[1],
          static_cast<UObject*>(DashLoopComponent)})
        if (Object)
            Out.push_back(Object);
}

// May be called repeatedly: an input of the game's class is kept, and the key settings are loaded
// just when one has been newly made.
void AQuorPlayerController::InitInputSystem()
{
    if (Cast<UQuorPlayerInput>(PlayerInput))
        return;
    // The configured class; the controller needs a player input of the game's.
    Super::InitInputSystem();
    if (!Cast<UQuorPlayerInput>(PlayerInput))
        PlayerInput = ConstructObject<UQuorPlayerInput>(this);
    if (UQuorPlayerInput* Input = Cast<UQuorPlayerInput>(PlayerInput))
        Input->LoadKeySetting();
}

// Makes each part that is still missing, so parts set up earlier survive. The input actor and the
// camera need a world to spawn in; the mode objects do not.
void AQuorPlayerController::MakePlayerParts()
{
    InitInputSystem();
    for (UQuorPlayerCameraData*& Mode : CameraModes)
        if (!Mode)
            Mode = ConstructObject<UQuorPlayerCameraData>(this);
    UWorld* World = GetWorld();
    if (World && !QuorInput)
        QuorInput = World->SpawnActor<AQuorInput>();
    if (World && !PlayerCamera)
        SpawnPlayerCamera(AQuorPlayerCamera::StaticClass());
}

UQuorPlayerInput* AQuorPlayerController::GetQuorInput() const
{
    return Cast<UQuorPlayerInput>(PlayerInput);
}

AQuorPlayerCamera* AQuorPlayerController::GetQuorCamera() const
{
    return Cast<AQuorPlayerCamera>(PlayerCamera);
}

AQuorPawnBase* AQuorPlayerController::GetQuorPawn() const
{
    return Cast<AQuorPawnBase>(Pawn);
}

// ---- Tick ----

void AQuorPlayerController::Tick(float DeltaSeconds)
{
    if (IsLocalPlayerController() && !bPlayerPartsMade)
    {
        MakePlayerParts();
        bPlayerPartsMade = true;
    }
    // Runs before the field pause check below, so key states are refreshed even in frames that end
    // there.
    if (UQuorPlayerInput* Input = GetQuorInput())
        Input->UpdateKeyStatus(DeltaSeconds);
    // The location map's menu mode pauses the field: asking whether the map
    // is still up is what lets a closed one end that mode.
    if (GQuorField && GQuorField->MenuModeOn != 0 && GQuorField->MenuModeType == LocationMapMenuMode)
        LocationMapIsActive();
    if (const UWorld* World = GetWorld(); World && World->FieldPause != 0)
    {
        // A return to the title asked for under a held field (the party
        // menu's title jump leaves it held under the black) still runs.
        if ((StateB & QPCB_SOFT_RESET_PENDING) && ExecSoftResetJump())
            StateB &= ~QPCB_SOFT_RESET_PENDING;
        return;
    }
    Super::Tick(DeltaSeconds);

    ScreenSaverTimer -= DeltaSeconds;
    if (ScreenSaverTimer <= 0.0f)
    {
        // Without ES_CONTINUOUS the call resets the display's idle timer just once, so it is
        // repeated every few seconds.
        SetThreadExecutionState(ES_DISPLAY_REQUIRED);
        ScreenSaverTimer = ScreenSaverInterval;
    }

    FQuorPlayerLinks& Links = GetPlayerLinks();
    // The flag is asked for last, so a frame barred by one of the other tests does not call
    // TakeDeferredInfoFlag.
    if (GQuorField && !GQuorField->IsPauseBlocking() && !(StateA & QPCA_NO_DEFERRED_INFO) &&
        AskFieldLink(Links.TakeDeferredInfoFlag, false))
        CallFieldLink(Links.RunInfoDeferredStep);

    // While a quit is being settled the rest of the frame is skipped and the player stands still.
    // If the field is busy the request waits and play goes on.
    if (GQuitRequest == 1 && !FieldBusy())
    {
        if (TickQuit())
            QuitNow();
        return;
    }
    if (!(StateB & QPCB_SOFT_RESET_PENDING))
    {
        CallFieldLink(Links.RunGlobalPendingStep);
        if (StateB & QPCB_BACK_TO_TITLE)
            CallFieldLink(Links.HoldFadeBlack, 0);
        UQuorPlayerInput* Input = GetQuorInput();
        if (Input && Input->IsVKeyPrs(VKEY_QUIT) && !AskFieldLink(Links.IsQuitKeyTaken, false))
        {
            GQuitRequest = 1;
            return;
        }
        if (Input && !(StateB & QPCB_SOFT_RESET_DISABLED) && Input->IsVKeyPrs(VKEY_SOFT_RESET))
        {
            StateB |= QPCB_SOFT_RESET_PENDING;
            return;
        }
        // A dash does not outlive this stage of a map jump, and the gauge is left at 0.99 or more.
        if (GQuorField && GQuorField->MapJumpState == 4 && (StateA & QPCA_DASH))
        {
            SpRunForceCancel(true);
            DashGauge = std::max(DashGauge, 0.99f);
        }
        const bool bFps = IsFPSViewNow();
        if (Input)
        {
            // The shift must match the mask: the first-person option pair starts at bit 9 and the
            // normal one at bit 7. The result is 0 to 3.
            Input->LookOptions =
                ((StateA & (bFps ? QPCA_LOOK_OPTIONS_FPS : QPCA_LOOK_OPTIONS_NORMAL)) >> (bFps ? 9 : 7)) & 3u;
            const float F = bFps ? LookSpeedFps : LookSpeedNormal;
            // Two straight pieces that meet at 1.0 for a setting of 0.5: a setting of 0 gives 0.6
            // and a setting of 1 gives 2.5.
            Input->LookSpeedFactor = F <= 0.5f ? 0.6f + 0.8f * F : 1.0f + 3.0f * (F - 0.5f);
        }
        // The timer is reloaded for as long as a menu is up and runs down after it closes, so
        // MenuPartyOpen and LocationMapOpen refuse for that long after a close.
        if (!MenuPartyIsActive() && !LocationMapIsActive())
            MenuBlockTimer = std::max(0.0f, MenuBlockTimer - DeltaSeconds);
        else
            MenuBlockTimer = Links.GetMenuBlockTime ? Links.GetMenuBlockTime() : 0.0f;
    }
    else if (ExecSoftResetJump())
        StateB &= ~QPCB_SOFT_RESET_PENDING;

    FieldTick(DeltaSeconds);
}

// Advances the quit dialogue by one step per frame and returns true when the game should exit. The
// first call marks stage 1, the second opens the confirmation and moves to stage 2, and later
// calls poll the answer. Outside the main game map it exits without asking.
bool AQuorPlayerController::TickQuit()
{
    FQuorPlayerLinks& Links = GetPlayerLinks();
    if (!AskFieldLink(Links.IsMainGameMap, false))
        return true;
    if (!(StateB & (QPCB_QUIT_STAGE_1 | QPCB_QUIT_STAGE_2)))
    {
        StateB |= QPCB_QUIT_STAGE_1;
        return false;
    }
    if (StateB & QPCB_QUIT_STAGE_1)
    {
        CallFieldLink(Links.OpenQuitConfirm);
        StateB = (StateB & ~QPCB_QUIT_STAGE_1) | QPCB_QUIT_STAGE_2;
        return false;
    }
    // With no dialog to poll, the answer is taken as Quit; otherwise the request could not be
    // settled.
    const EQuorQuitAnswer Answer = Links.PollQuitConfirm ? Links.PollQuitConfirm() : EQuorQuitAnswer::Quit;
    if (Answer == EQuorQuitAnswer::Pending)
        return false;
    StateB &= ~QPCB_QUIT_STAGE_2;
    // Cleared for either answer, so after a refusal Tick returns to normal play on the next frame.
    GQuitRequest = 0;
    return Answer == EQuorQuitAnswer::Quit;
}

void AQuorPlayerController::QuitNow()
{
    // The engine's pre-exit step runs when "QUIT" has ended the loop: run
    // here it would take the world down under its own tick.
    GQuitRequest = 0;
    if (UQuorPlayerInput* Input = GetQuorInput())
        Input->ClearKeyStatusAll(1);
    FFullScreenMovie& Movie = GetFullScreenMovie();
    if (Movie.GameThreadIsMoviePlaying(FString()))
        Movie.GameThreadStopMovie();
    // Falls back to a direct exit request when the console command is not handled.
    if (!ConsoleCommand(TEXT("QUIT")))
        appRequestExit(false);
}

void AQuorPlayerController::FieldTick(float DeltaSeconds)
{
    // The directional volume the player faces, found again each frame.
    if (GQuorField)
        GQuorField->UpdateDirectionalVolume();
    // Without a pawn or a field none of the steps below run, including menus, pause and camera
    // keys.
    if (!Pawn || !GQuorField)
        return;
    const auto& Locks = GQuorField->PlayerLocks;
    if (!Locks[LOCK_ALL] && !Locks[LOCK_MOVE] && !Locks[LOCK_PAWN_INPUT])
    {
        const std::array<float, 4>& Values = GQuorField->PlayerInputValues;
        // The pitch is dropped, so looking up or down does not shorten the walk. Adding 16384, a
        // quarter turn, to the yaw gives the direction to the right.
        const FRotator Facing(0, Rotation.Yaw, 0);
        const FVector Forward = Facing.Vector();
        const FVector Right = FRotator(0, Rotation.Yaw + 16384, 0).Vector();
        // Input 1 at ground speed 400 and a frame of 0.05 s moves 20 units; the velocity below
        // turns that back into 400 per second. It is also written when the move is zero, which
        // stops the pawn, and a zero frame time avoids the division.
        const FVector Move =
            (Forward * Values[0] + Right * Values[1]) * (Pawn->GetGroundSpeed() * DeltaSeconds);
        Pawn->Velocity = DeltaSeconds > 0.0f ? Move * (1.0f / DeltaSeconds) : FVector();
        if (Move.SizeSquared() > 0.0f)
        {
            FCheckResult Hit;
            if (UWorld* World = GetWorld())
                World->MoveActor(Pawn, Move, Pawn->Rotation, 0, Hit);
        }
    }
    // From here on the steps run even when movement is locked; each applies its own tests.
    UpdateFieldPlayer(DeltaSeconds);
    ExecFieldDashCheck(DeltaSeconds);
    CheckFieldAction(DeltaSeconds);
    ExecFieldMenuCheck();
    ExecFieldPauseCheck();
    TickPlayerHidden(DeltaSeconds);
    if (AQuorPlayerCamera* Camera = GetQuorCamera())
        Camera->ExecCameraControlEx();
}

// ---- Pause, quit and soft reset ----

void AQuorPlayerController::SetQuorGamePause(bool bOn)
{
    // Only switching on is refused, so a pause can still be lifted while the lock is set.
    if (bOn && (StateB & QPCB_PAUSE_LOCKED))
        return;
    CallFieldLink(GetPlayerLinks().SetGamePause, bOn);
}

// Starts the return to the title and returns 1, or returns 0 if it cannot start. After a 0 the
// pending bit stays set and Tick tries again, except on the title map, where the request has
// nothing to do and is dropped.
int32 AQuorPlayerController::ExecSoftResetJump()
{
    // A held world or city map keeps the field busy until it is left; the
    // return to the title goes through it.
    const bool bMapHeld = AskFieldLink(GetPlayerLinks().IsMapScreenHeld, false);
    if (FieldBusy() && !bMapHeld)
        return 0;
    if (GQuorField && GQuorField->CurrentMapName.Equals(TitleMap))
    {
        StateB &= ~QPCB_SOFT_RESET_PENDING;
        return 0;
    }
    if (!Builtin_GetSettings().SoftResetEnable)
        return 0;
    FQuorPlayerLinks& Links = GetPlayerLinks();
    StateB |= QPCB_BACK_TO_TITLE;
    CallFieldLink(Links.EndEffectPlayback);
    CallFieldLink(Links.ClearInfoMenuBit6);
    CallFieldLink(Links.HoldFadeBlack, 1);
    AutoSignInCheckStop();
    AutoSignInCheckSetNeed(false);
    if (GQuorField)
        GQuorField->FadeOutForJump();
    CallFieldLink(Links.CloseMenus);
    FFullScreenMovie& Movie = GetFullScreenMovie();
    if (Movie.GameThreadIsMoviePlaying(FString()))
        Movie.GameThreadStopMovie();
    // Ends up in SetQuorGamePause(false), which the pause lock does not block, so the jump is not
    // requested under a game pause.
    ProcessEvent(FName(TEXT("ClearPause")));
    // A held map makes the jump once the field reads its result.
    if (bMapHeld && AskFieldLink(Links.EndHeldMapForTitle, false))
        SetViewTarget(Pawn);
    else if (GQuorField)
        GQuorField->RequestSimpleMapJump(TitleMap, -1);
    return 1;
}

// ---- Camera options ----

UQuorPlayerCameraData* AQuorPlayerController::GetCamModeParam() const
{
    // Null for an index other than 0 or 1, and before MakePlayerParts has created the modes.
    return CameraModeIndex >= 0 && CameraModeIndex < 2 ? CameraModes[CameraModeIndex] : nullptr;
}

bool AQuorPlayerController::IsFPSViewNow() const
{
    const UQuorPlayerCameraData* Mode = GetCamModeParam();
    const AQuorPlayerCamera* Camera = GetQuorCamera();
    // Without a game camera the mode's flag alone decides.
    return Mode && Mode->IsFpsView() && (!Camera || Camera->ViewMode <= 5);
}

// In free-distance mode the length changes by 50 units and StepIndex is left alone; otherwise the
// mode moves by one step. First person is allowed when both the player's bit and the engine's
// setting permit it.
void AQuorPlayerController::CameraDistancePlus()
{
    UQuorPlayerCameraData* Mode = GetCamModeParam();
    if (!Mode)
        return;
    if (StateA & QPCA_FREE_DISTANCE)
    {
        Mode->Distance += 50.0f;
        Mode->SetFpsView(false);
    }
    else
        Mode->LenCountPlus((StateA & QPCA_FPS_ALLOWED) && bEngineAllowsFpsView);
    FadePlayerAtOnce();
}

void AQuorPlayerController::CameraDistanceMinus()
{
    UQuorPlayerCameraData* Mode = GetCamModeParam();
    if (!Mode)
        return;
    if (StateA & QPCA_FREE_DISTANCE)
    {
        Mode->Distance -= 50.0f;
        // From 40 the subtraction gives -10, so the view becomes first person and Distance is held
        // at 1. From 51 it gives exactly 1, which still counts as third person.
        const bool bFps = Mode->Distance < 1.0f;
        if (bFps)
            Mode->Distance = 1.0f;
        Mode->SetFpsView(bFps);
    }
    else
        Mode->LenCountMinus((StateA & QPCA_FPS_ALLOWED) && bEngineAllowsFpsView);
    FadePlayerAtOnce();
}

void AQuorPlayerController::CameraDistanceTogle()
{
    if (UQuorPlayerCameraData* Mode = GetCamModeParam())
        Mode->LenCountToggle();
    FadePlayerAtOnce();
}

// Withdrawing permission while in first person also has to leave that view; LenCountPlus(false)
// clears the flag and goes from step -1 to 0. A ban by the engine has the same effect even when
// bAllow is true.
void AQuorPlayerController::CameraUseFpsViewChange(bool bAllow)
{
    SetBit(StateA, QPCA_FPS_ALLOWED, bAllow);
    UQuorPlayerCameraData* Mode = GetCamModeParam();
    if ((!bEngineAllowsFpsView || !bAllow) && Mode && Mode->IsFpsView())
        Mode->LenCountPlus(false);
}

// Turns the view behind the pawn at the default pitch and puts the mode back to its starting step.
// Without a pawn the yaw stays and just the pitch changes.
void AQuorPlayerController::CameraResetCore()
{
    const int32 TargetPitch = appTrunc(float(DefaultPitch) * QUOR_UNITS_PER_DEGREE);
    const int32 TargetYaw = Pawn ? Pawn->Rotation.Yaw : Rotation.Yaw;
    const float D = ViewDirection(Rotation) | ViewDirection(FRotator(TargetPitch, TargetYaw, 0));
    // D is the cosine of the angle between the two directions. An opposite view takes 0.3 s, a
    // right angle 0.15 s, and an equal one 0, which StartAutoRotation applies at once.
    const float Time = 0.3f * (1.0f - (D + 1.0f) / 2.0f);
    CamAutoRotSetPitch(Time, TargetPitch, false);
    CamAutoRotSetYaw(Time, TargetYaw, false);
    if (UQuorPlayerCameraData* Mode = GetCamModeParam())
        Mode->InitData();
    FadePlayerAtOnce();
}

// Hands back the turn for this frame and does not touch Rotation itself. Mouse movement above 100
// on either axis first stops each rotation that was started with its stop-on-look bit.
void AQuorPlayerController::CamAutoRotGetParam(FRotator& OutDelta, float DeltaTime)
{
    OutDelta = FRotator();
    const UPlayerInput* Input = PlayerInput;
    if (Input && (std::fabs(Input->aMouseX) > 100.0f || std::fabs(Input->aMouseY) > 100.0f))
    {
        if (StateA & QPCA_STOP_PITCH_ON_LOOK)
            PitchRotation.bRunning = false;
        if (StateA & QPCA_STOP_YAW_ON_LOOK)
            YawRotation.bRunning = false;
    }
    auto Step = [DeltaTime](FAutoRotation& R, int32 Current) -> int32
    {
        if (!R.bRunning)
            return 0;
        R.Elapsed += DeltaTime;
        if (R.Elapsed > R.Duration)
        {
            R.bRunning = false;
            // The last step gives whatever is left to the target, so truncation in earlier frames
            // does not add up.
            return int16(R.Target - Current);
        }
        // The int16 cast picks the short way round: from 60000 to 0 the span is 5536, not -60000.
        // The angle due now is then compared with the current one, so a turn made by other code in
        // between is corrected. Duration is above zero because StartAutoRotation does not start a
        // rotation without time.
        const float Span = float(int16(R.Target - R.Start));
        return int16(appTrunc(Span / R.Duration * R.Elapsed) + R.Start - Current);
    };
    OutDelta.Pitch = Step(PitchRotation, Rotation.Pitch);
    OutDelta.Yaw = Step(YawRotation, Rotation.Yaw);
}

// A time of 0 sets both angles at once and stops rotations still running from before the jump. The
// mesh is made opaque so that a fade does not carry over.
void AQuorPlayerController::MapJumpAfterCamSet(int32 Yaw)
{
    CamAutoRotSetYaw(0.0f, Yaw, false);
    CamAutoRotSetPitch(0.0f, appTrunc(float(DefaultPitch) * QUOR_UNITS_PER_DEGREE), false);
    if (AQuorPawnBase* QuorPawn = GetQuorPawn())
        QuorPawn->MeshAlpha = 1.0f;
}

void AQuorPlayerController::StartAutoRotation(FAutoRotation& R, int32& Angle, uint32 StopBit, float Time,
                                              int32 Target, bool bStopOnLook)
{
    // Written for each start, so the choice made for an earlier rotation does not linger.
    SetBit(StateA, StopBit, bStopOnLook);
    if (Time <= 0.0f)
    {
        Angle = Target;
        R.bRunning = false;
        return;
    }
    // Angle refers to the controller's own rotation; its present value becomes the start, and the
    // angle itself does not change until the steps are applied.
    R = {Time, 0.0f, Target, Angle, true};
}

void AQuorPlayerController::CamAutoRotSetPitch(float Time, int32 Pitch, bool bStopOnLook)
{
    StartAutoRotation(PitchRotation, Rotation.Pitch, QPCA_STOP_PITCH_ON_LOOK, Time, Pitch, bStopOnLook);
}

void AQuorPlayerController::CamAutoRotSetYaw(float Time, int32 Yaw, bool bStopOnLook)
{
    StartAutoRotation(YawRotation, Rotation.Yaw, QPCA_STOP_YAW_ON_LOOK, Time, Yaw, bStopOnLook);
}

// True during a map jump, states 0 and 8 apart, unless the jump leads to the city map.
// CalcPlayerHidden then uses the mode's fade speeds in place of the fast first-person one.
bool AQuorPlayerController::IsForceUnlockFPSViewTimeNow() const
{
    return GQuorField && GQuorField->MapJumpState != 0 && GQuorField->MapJumpState != 8 &&
           !(StateA & QPCA_CITY_MAP_JUMP);
}

// ---- Menus ----

bool AQuorPlayerController::RefusedWhileDashing() const
{
    if (!(StateA & QPCA_DASH))
        return false;
    QuorPlayer_PlaySystemSound(QSND_REFUSED_DASHING);
    return true;
}

bool AQuorPlayerController::MenuPartyIsActive() const
{
    return AskFieldLink(GetPlayerLinks().IsPartyMenuOpen, false);
}

bool AQuorPlayerController::MenuPartyOpen()
{
    FQuorPlayerLinks& Links = GetPlayerLinks();
    if (AskFieldLink(Links.IsWindowFading, false) || MenuBlockTimer > 0.0f || RefusedWhileDashing())
        return false;
    QuorPlayer_PlaySystemSound(QSND_PARTY_MENU);
    CallFieldLink(Links.OpenPartyMenu);
    return true;
}

bool AQuorPlayerController::MenuPartyIsEnable() const
{
    return GQuorField && GQuorField->GetBoolWork(7, 196) == 1;
}

bool AQuorPlayerController::LocationMapIsActive() const
{
    return AskFieldLink(GetPlayerLinks().IsLocationMapOpen, false);
}

bool AQuorPlayerController::LocationMapOpen()
{
    FQuorPlayerLinks& Links = GetPlayerLinks();
    if (MenuBlockTimer > 0.0f || RefusedWhileDashing())
        return false;
    // Refusal here is audible, while the menu block timer above refuses in silence.
    if (!AskFieldLink(Links.IsLocationMapAllowed, false))
    {
        QuorPlayer_PlaySystemSound(QSND_REFUSED);
        return false;
    }
    QuorPlayer_PlaySystemSound(QSND_LOCATION_MAP);
    CallFieldLink(Links.OpenLocationMap);
    return true;
}

bool AQuorPlayerController::LocationMapIsEnable() const
{
    return GQuorField && GQuorField->GetWorkById(0) >= 400;
}

// The city map is reached by a map jump to the zone's label, not by opening a window, so neither
// the dash nor the menu block timer is tested. An empty label means there is nowhere to go.
bool AQuorPlayerController::CityMapOpen()
{
    if (!GQuorField)
        return false;
    const FString Zone = GQuorField->GetZoneLabel();
    if (Zone.IsEmpty())
        return false;
    QuorPlayer_PlaySystemSound(QSND_CITY_MAP);
    GQuorField->RequestSimpleMapJump(Zone, -1);
    StateA |= QPCA_CITY_MAP_JUMP;
    return true;
}

// Returns 0 when a menu is up or has just been opened and 1 otherwise. An opener that refuses
// returns false, so the next key is still tried in the same frame.
int32 AQuorPlayerController::ExecFieldMenuCheck()
{
    if (MenuPartyIsActive() || LocationMapIsActive())
    {
        // Clears motion left from the frame the menu opened in.
        if (Pawn)
            Pawn->Velocity = Pawn->Acceleration = FVector();
        return 0;
    }
    if (FieldBusy())
        return 1;
    const UQuorPlayerInput* Input = GetQuorInput();
    if (!Input)
        return 1;
    // The enable test comes first, so the key of a menu not yet available does nothing and makes
    // no sound.
    if (MenuPartyIsEnable() && Input->IsVKeyTrg(VKEY_PARTY_MENU) && MenuPartyOpen())
        return 0;
    if (LocationMapIsEnable() && Input->IsVKeyTrg(VKEY_LOCATION_MAP) && LocationMapOpen())
        return 0;
    if (Input->IsVKeyTrg(VKEY_CITY_MAP) && CityMapOpen())
        return 0;
    return 1;
}

// Returns 0 when a pause was asked for and 1 when nothing happened. The keys of the pause menu and
// an announced controller id lead to the same place.
int32 AQuorPlayerController::ExecFieldPauseCheck()
{
    if (FieldBusy() || (StateB & QPCB_PAUSE_LOCKED))
        return 1;
    const UQuorPlayerInput* Input = GetQuorInput();
    const bool bKey = Input && Input->IsVKeyTrg(VKEY_PAUSE);
    const bool bAnnounced = GActiveControllerId != -1 && !(ControllerFlags & (1u << 21));
    if (!bKey && !bAnnounced)
        return 1;
    FQuorPlayerLinks& Links = GetPlayerLinks();
    // An announced id stays set until QuorPlayer_ResetControllerId, so this is reached in frame
    // after frame and must not open the menu twice.
    if (!AskFieldLink(Links.IsPauseMenuOpen, false))
        CallFieldLink(Links.OpenPauseMenu);
    return 0;
}

// ---- Sign-in and save checks ----

bool AQuorPlayerController::AutoSignInCheckMainProc()
{
    if (StateA & QPCA_SIGN_IN_FAILED)
        return false;
    if (!(StateA & QPCA_SIGN_IN_RUNNING))
        return true;
    if (StateA & QPCA_SIGN_IN_NEEDED)
    {
        if (SignIn_Check())
        {
            if (!(StateA & QPCA_SIGN_IN_PENDING))
                return true;
            StateA = (StateA & ~QPCA_SIGN_IN_PENDING) | QPCA_SIGN_IN_FAILED;
            return false;
        }
    }
    else if (!SignIn_Check())
        return true;
    StateA |= QPCA_SIGN_IN_FAILED;
    return false;
}

void AQuorPlayerController::AutoSignInCheckStart()
{
    StateA = (StateA & ~QPCA_SIGN_IN_PENDING) | QPCA_SIGN_IN_RUNNING;
}

void AQuorPlayerController::AutoSignInCheckStop()
{
    StateA &= ~(QPCA_SIGN_IN_RUNNING | QPCA_SIGN_IN_PENDING);
}

void AQuorPlayerController::AutoSignInCheckSetNeed(bool bNeed)
{
    SetBit(StateA, QPCA_SIGN_IN_NEEDED, bNeed);
}

// Returns 1 when the check was started and 2 when it was not. The old results are cleared before
// the start, so a callback that arrives during the call is not overwritten.
int32 AQuorPlayerController::Save_ExistData_Check_Start()
{
    StateB = (StateB & ~(QPCB_SAVE_FOUND | QPCB_SAVE_TIMED_OUT)) | QPCB_SAVE_CHECK_RUNNING;
    FQuorPlayerLinks& Links = GetPlayerLinks();
    if (!Links.StartSaveExistCheck)
    {
        // With no check available the search is reported as failed, which also takes the running
        // bit off again.
        OnSaveExistCheckDone(true);
        return 2;
    }
    return Links.StartSaveExistCheck(
               [](bool bFailed)
               {
                   // The controller is looked up when the answer comes instead of being captured,
                   // as the one that asked may be gone by then.
                   UWorld* World = GWorld;
                   if (auto* PC =
                           World ? Cast<AQuorPlayerController>(World->GetPlayerController(0)) : nullptr)
                       PC->OnSaveExistCheckDone(bFailed);
               })
               ? 1
               : 2;
}

void AQuorPlayerController::OnSaveExistCheckDone(bool bFailed)
{
    StateB &= ~QPCB_SAVE_CHECK_RUNNING;
    if (!bFailed)
        StateB |= QPCB_SAVE_FOUND;
    const bool bTimedOut = AskFieldLink(GetPlayerLinks().IsSaveCheckTimedOut, false);
    // Written on success as well as failure, so the bit reflects the latest check.
    SetBit(StateB, QPCB_SAVE_TIMED_OUT, bTimedOut);
}

int32 AQuorPlayerController::CalculateSaveDataSize() const
{
    const FQuorPlayerLinks& Links = GetPlayerLinks();
    return Links.CalculateSaveDataSize ? Links.CalculateSaveDataSize() : 0;
}

// Answers false whenever the room cannot be established: a missing link, or an error from the file
// system.
bool AQuorPlayerController::HasSaveRoom() const
{
    const FQuorPlayerLinks& Links = GetPlayerLinks();
    if (!Links.GetSaveDirectory || !Links.GetSaveFileSize)
        return false;
    const FString Directory = Links.GetSaveDirectory();
    std::error_code Error;
    const std::filesystem::space_info Space =
        std::filesystem::space(GFileManager->ToNativePath(Directory), Error);
    // On an error std::filesystem::space sets its sizes to the largest value, which would pass the
    // comparison below, so the error must be tested first.
    if (Error)
    {
        warnf(TEXT("Free space of the save directory %s unknown: %s"), *Directory,
              *FString::FromUtf8(Error.message()));
        return false;
    }
    // A save is written beside the old file and renamed over it: a whole
    // file's room is needed also for a slot that has one.
    return Space.available >= uintmax_t(Links.GetSaveFileSize());
}

void AQuorPlayerController::SetKismetPlayerHidden(bool bHidden)
{
    SetBit(StateA, QPCA_KISMET_HIDDEN, bHidden);
}

// ---- Player fade ----

void AQuorPlayerController::CalcPlayerHidden(float DeltaTime)
{
    AQuorPawnBase* QuorPawn = GetQuorPawn();
    if (!Pawn)
        return;
    StateA &= ~QPCA_REHIDE;
    if (StateA & QPCA_SCRIPT_HIDDEN)
        return;
    if (StateA & QPCA_KISMET_HIDDEN)
    {
        // The pawn was shown again from elsewhere, so the Kismet hide is over; the fade resumes
        // with the next call.
        if (!Pawn->bHidden)
            StateA &= ~QPCA_KISMET_HIDDEN;
        return;
    }
    if (!QuorPawn)
        return;
    const AQuorPlayerCamera* Camera = GetQuorCamera();
    const UQuorPlayerCameraData* Mode = GetCamModeParam();
    const bool bCameraActor = Camera && Cast<ACameraActor>(Camera->GetViewTarget());
    float Target = 1.0f;
    // The target stays at 1 under a forced view, and under a camera actor unless fading is enabled
    // for it.
    if (Camera && Mode && !Camera->bForceVisible && !(bCameraActor && !(StateA & QPCA_FADE_IN_CAMERA_ACTOR)))
    {
        const float A = (Camera->GetCameraCache().Location - Pawn->Location).Size2D();
        if (A < Mode->FadeNearDistance)
            Target = 0.0f;
        else if (A >= Mode->FadeFarDistance)
            Target = 1.0f;
        else
            Target = Mode->FadeNearOpacity + (Mode->FadeFarOpacity - Mode->FadeNearOpacity) *
                                                 (A - Mode->FadeNearDistance) /
                                                 (Mode->FadeFarDistance - Mode->FadeNearDistance);
    }
    float& Opacity = QuorPawn->MeshAlpha;
    if (Opacity < 0.0f)
        Opacity = 0.0f;
    if (std::fabs(Target - Opacity) < 0.001f)
        Opacity = Target;
    else
    {
        // Speed is opacity per second; 10 completes a fade in a tenth of a second. First person
        // uses it so the body is gone quickly, other views use the mode's own speeds.
        float Speed = 10.0f;
        if (!(IsFPSViewNow() && !IsForceUnlockFPSViewTimeNow() && !bCameraActor))
            Speed = Mode ? (Target > Opacity ? Mode->FadeInSpeed : Mode->FadeOutSpeed) : 10.0f;
        const float Step = Speed * DeltaTime;
        // The clamp to Target keeps a long frame from overshooting and swinging back.
        Opacity = Target > Opacity ? std::min(Target, Opacity + Step) : std::max(Target, Opacity - Step);
    }
    Pawn->SetHidden(Opacity <= 0.0f);
}

// The bit is stored even without a pawn, in which case the result is false. Showing recomputes the
// fade at once, and if the pawn is still hidden after that, the rehide bit records it for the next
// tick.
bool AQuorPlayerController::SetPlayerHidden(bool bHidden)
{
    SetBit(StateA, QPCA_SCRIPT_HIDDEN, bHidden);
    if (!Pawn)
        return false;
    if (bHidden)
    {
        Pawn->SetHidden(true);
        return true;
    }
    ForceCalcPlayerHidden();
    if (Pawn->bHidden)
        StateA |= QPCA_REHIDE;
    return true;
}

void AQuorPlayerController::TickPlayerHidden(float DeltaTime)
{
    // Something showed the pawn after SetPlayerHidden had found it faded out; hide it again before
    // the fade is worked out afresh.
    if ((StateA & QPCA_REHIDE) && Pawn && !Pawn->bHidden)
    {
        Pawn->SetHidden(true);
        StateA &= ~QPCA_REHIDE;
    }
    CalcPlayerHidden(DeltaTime);
    ExecUpdateFieldPawnFromPl(DeltaTime);
}

// Fades field pawns that the camera stands inside. Each has an upright elliptic cylinder around
// FadeCentre, tested in the pawn's own space so that it turns with the pawn. In first person or
// without a camera nothing counts as inside, and the pawns fade back in.
void AQuorPlayerController::ExecUpdateFieldPawnFromPl(float DeltaTime)
{
    StateA &= ~QPCA_FADE_ENEMY;
    if (!GatherFadePawns)
        return;
    const AQuorPlayerCamera* Camera = GetQuorCamera();
    const bool bCameraActor = Camera && Cast<ACameraActor>(Camera->GetViewTarget());
    const bool bShowAll =
        Camera && (Camera->bForceVisible || (bCameraActor && !(StateA & QPCA_FADE_IN_CAMERA_ACTOR)));
    const bool bFps = IsFPSViewNow();
    const FVector CameraLocation = Camera ? Camera->GetCameraCache().Location : FVector();
    const float Step = FieldPawnFadeSpeed * DeltaTime;
    for (FQuorFadePawn& Fade : GatherFadePawns())
    {
        // Noted before the exclusions below, so an enemy without a mesh still sets the bit, which
        // is rebuilt on each call that gathers pawns.
        if (Fade.bEnemyWithFade)
            StateA |= QPCA_FADE_ENEMY;
        if (!Fade.Pawn || !Fade.bHasMesh || Fade.bExcluded)
            continue;
        if (bShowAll)
        {
            // Goes to full opacity in one step, without the fade speed or MaxOpacity.
            Fade.Opacity = 1.0f;
            continue;
        }
        bool bInside = false;
        if (!bFps && Camera)
        {
            const FVector Local =
                FVector(Fade.Pawn->WorldToLocal().TransformFVector(CameraLocation)) - Fade.FadeCentre;
            // A radius of zero gives 2, whose square already exceeds 1, so such a pawn does not
            // fade; it also avoids the division.
            const float X = Fade.RadiusX > 0.0f ? Local.X / Fade.RadiusX : 2.0f;
            const float Y = Fade.RadiusY > 0.0f ? Local.Y / Fade.RadiusY : 2.0f;
            bInside = std::fabs(Local.Z) <= Fade.HalfHeight && Y * Y + X * X <= 1.0f;
        }
        Fade.Opacity =
            bInside ? std::max(0.0f, Fade.Opacity - Step) : std::min(Fade.MaxOpacity, Fade.Opacity + Step);
    }
}

// ---- Field steps ----

void AQuorPlayerController::UpdateFieldPlayer(float DeltaTime)
{
    if (GQuorField)
        GQuorField->UpdatePlayerFrame(DeltaTime);
}

int32 AQuorPlayerController::CheckFieldAction(float)
{
    return GQuorField ? GQuorField->CheckFieldKick(this) : 0;
}

bool AQuorPlayerController::IsDungeonMap() const
{
    return GQuorField && GQuorField->IsEncounterLocation() != 0;
}

bool AQuorPlayerController::IsWalkOnlyMap() const
{
    const FQuorBinaryTable* Table = GQuorField ? &GQuorField->Tables.Maps : nullptr;
    // The row index is tested before GetByte; with no field, no loaded table or no current row the
    // answer is false.
    return Table && Table->IsLoaded() && Table->GetCurrentRowIndex() >= 0 && Table->GetByte(6) != 0;
}

// Time is passed on just during free play without an event hold, so the conditions do not advance
// in events.
void AQuorPlayerController::ExecBadCond(float DeltaTime)
{
    if (GQuorField && GQuorField->IsFreeFieldPlay() && !GQuorField->EventHoldFlag)
        BadConditions.Exec(DeltaTime);
}

// This and the three queries after it answer false until MakePlayerParts has spawned the input
// actor.
bool AQuorPlayerController::GetIsMenuMode() const
{
    return QuorInput && QuorInput->IsMenuMode();
}

bool AQuorPlayerController::GetIsWorldMapMode() const
{
    return QuorInput && QuorInput->IsWorldMapMode();
}

bool AQuorPlayerController::GetIsCityMapMode() const
{
    return QuorInput && QuorInput->IsCityMapMode();
}

bool AQuorPlayerController::GetIsBattleMenu() const
{
    return QuorInput && QuorInput->IsBattleMode();
}

// ---- Camera snapshot ----

void AQuorPlayerController::GetCameraSnapshot(FQuorCameraState& Out) const
{
    // Starts from an empty state, so a missing pawn or mode leaves its fields at their defaults.
    Out = {};
    if (Pawn)
    {
        Out.PawnLocation[0] = Pawn->Location.X;
        Out.PawnLocation[1] = Pawn->Location.Y;
        Out.PawnLocation[2] = Pawn->Location.Z;
        Out.PawnRotation[0] = Pawn->Rotation.Pitch;
        Out.PawnRotation[1] = Pawn->Rotation.Yaw;
        Out.PawnRotation[2] = Pawn->Rotation.Roll;
    }
    for (int32 I = 0; I < 2; ++I)
        if (const UQuorPlayerCameraData* Mode = CameraModes[I])
        {
            Out.ModeValues[I] = Mode->StepIndex;
            Out.ModeFlags[I] = Mode->Flags & QPCD_FPS_VIEW;
            // The float's bits are stored in an integer field and come back exactly; 1.0 is kept
            // as 1065353216. SetCameraSnapshot must reverse it with the same cast.
            Out.MoreModeValues[I] = std::bit_cast<int32>(Mode->Distance);
        }
    Out.ControllerRotation[0] = Rotation.Pitch;
    Out.ControllerRotation[1] = Rotation.Yaw;
    Out.ControllerRotation[2] = Rotation.Roll;
    // This field carries SnapshotCameraValue; the distances of the two modes are in
    // MoreModeValues.
    Out.Distance = SnapshotCameraValue;
}

void AQuorPlayerController::SetCameraSnapshot(const FQuorCameraState& In)
{
    if (Pawn)
    {
        // The position is written directly, not through MoveActor, so the pawn is put there
        // without a collision sweep.
        Pawn->Location = FVector(In.PawnLocation[0], In.PawnLocation[1], In.PawnLocation[2]);
        Pawn->Rotation = FRotator(In.PawnRotation[0], In.PawnRotation[1], In.PawnRotation[2]);
    }
    for (int32 I = 0; I < 2; ++I)
        if (UQuorPlayerCameraData* Mode = CameraModes[I])
        {
            Mode->StepIndex = In.ModeValues[I];
            // Just the first-person bit is restored; the mode's other flags keep their present
            // values.
            Mode->SetFpsView(In.ModeFlags[I] & QPCD_FPS_VIEW);
            Mode->Distance = std::bit_cast<float>(In.MoreModeValues[I]);
        }
    Rotation = FRotator(In.ControllerRotation[0], In.ControllerRotation[1], In.ControllerRotation[2]);
    SnapshotCameraValue = In.Distance;
}

void QuorPlayer_AnnounceControllerId(int32 ControllerId)
{
    // Goes through the script event, whose native stores the id; without a first player controller
    // nothing is announced.
    if (APlayerController* PC = GWorld ? GWorld->GetPlayerController(0) : nullptr)
        PC->ProcessEvent(FName(TEXT("SetControllerId")), &ControllerId);
}

void QuorPlayer_ResetControllerId()
{
    GActiveControllerId = -1;
}

// With a field present its controller is the one used, and a controller of another class gives
// null without falling back to the world's.
AQuorPlayerController* GetQuorPlayerController()
{
    if (GQuorField)
        return Cast<AQuorPlayerController>(GQuorField->GetPlayerController());
    return GWorld ? Cast<AQuorPlayerController>(GWorld->GetPlayerController(0)) : nullptr;
}
