// The battle camera: the host's camera actor, its framing settings from
// define_battle_camera, the player's stick offsets and the blend towards the
// targets the timeline side sets.
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"
#include "QuorGame/Inc/QuorPlanDataID.h"

#include <cmath>
#include <cstring>

namespace
{
// Button ids passed to the host link IsButtonPressed: the first steps through the three intervals,
// the second goes back to the target setting.
constexpr int32 IntervalButton = 12;
constexpr int32 ResetButton = 23;
constexpr float CameraFOV = 45.0f;

APlayerController* _FirstPlayer()
{
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}

// The row of define_battle_camera labelled Label, or null.
const uint8* _CameraRow(const FString& Label)
{
    // The row size test guarantees bytes 0 to 3, the highest offset the readers below use.
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || int32(Set->Sheets.size()) <= PLANDTID_define_battle_camera)
        return nullptr;
    FQuorPlanSheet& Sheet = Set->Sheets[size_t(PLANDTID_define_battle_camera)];
    if (Sheet.RowSize < 4)
        return nullptr;
    return static_cast<const uint8*>(PlanSheet_FindRowByLabel(Sheet, FName(Label), 0));
}

// A missing row reads as 0, so a missing limit pins its offset to 0 on that side.
int32 _RowByte(const FString& Label, int32 Offset)
{
    const uint8* Row = _CameraRow(Label);
    return Row ? int32(Row[Offset]) : 0;
}

int32 _RowShort(const FString& Label)
{
    const uint8* Row = _CameraRow(Label);
    if (!Row)
        return 0;
    // Copied bytewise because the row pointer need not be aligned for an int16. The value is
    // signed and fills bytes 0 and 1; the byte settings sit at offsets 2 and 3.
    int16 Value;
    std::memcpy(&Value, Row, sizeof(Value));
    return Value;
}

FQuorCameraSetting _ReadSetting(const TCHAR* Prefix)
{
    FQuorCameraSetting S;
    // The interval labels carry no prefix, so the free and target settings share the same three
    // values. The other labels do, as in "free_camera_default_Z".
    for (int32 I = 0; I < 3; ++I)
        S.XInterval[I] = _RowShort(FString::Printf(TEXT("X_interval_set%d"), I + 1));
    auto Byte = [&](const TCHAR* Key, int32 Offset) { return _RowByte(FString(Prefix) + Key, Offset); };
    S.DefaultZ = Byte(TEXT("camera_default_Z"), 2);
    S.DefaultY = Byte(TEXT("camera_default_Y"), 2);
    S.DefaultXType = Byte(TEXT("camera_default_Xtype"), 3);
    S.ZPlusMax = Byte(TEXT("camera_Z_plus__max"), 2);
    S.ZMinusMax = Byte(TEXT("camera_Z_minus_max"), 2);
    S.ZSpeed = Byte(TEXT("camera_Z_speed"), 2);
    S.YPlusMax = Byte(TEXT("camera_Y_plus__max"), 2);
    S.YMinusMax = Byte(TEXT("camera_Y_minus_max"), 2);
    S.YSpeed = Byte(TEXT("camera_Y_speed"), 2);
    return S;
}

const FQuorCameraSetting* _ActiveSetting(const AQuorBattle& Host)
{
    // Index 0 is the free setting and 1 the target one, the order in which RebuildCameraSettings
    // pushes them. Null until that has run.
    const size_t Index = (Host.BattleFlags & QBATTLE_FreeCamera) ? 0 : 1;
    return Index < Host.CameraSettings.size() ? &Host.CameraSettings[Index] : nullptr;
}

// A vector shorter than about 0.0001 gives the default vector instead of a division by almost
// zero.
FVector _Normal(const FVector& V)
{
    const float S = V.SizeSquared();
    return S < 1e-8f ? FVector() : V * (1.0f / std::sqrt(S));
}

// MinusMax is a positive size, so the range is -MinusMax to PlusMax. With limits 30 and 10, 35
// becomes 30 and -12 becomes -10.
float _Clamped(float Value, int32 PlusMax, int32 MinusMax)
{
    if (Value > float(PlusMax))
        return float(PlusMax);
    if (Value < -float(MinusMax))
        return -float(MinusMax);
    return Value;
}
} // namespace

// Can be called again: an existing camera is kept and only the view target is brought into line
// with QBATTLE_OwnViewTarget. With that flag set the player's pawn has the view, though the camera
// actor still exists.
void CreateBattleCamera(AQuorBattle& Host)
{
    UWorld* World = GWorld;
    if (!World)
        return;
    if (!Host.BattleCamera)
    {
        auto* Camera = Cast<AQuorBattleCameraActor>(World->SpawnActor(AQuorBattleCameraActor::StaticClass()));
        if (!Camera)
            return;
        Camera->AspectRatio = 1.7777778f;
        Camera->bConstrainAspectRatio = true;
        Camera->ActorFlags &= ~(0x10000u | 0x20000u | 0x40000u);
        Host.BattleCamera = Camera;
    }
    APlayerController* PC = _FirstPlayer();
    if (!PC)
        return;
    if (Host.BattleFlags & QBATTLE_OwnViewTarget)
    {
        if (PC->Pawn)
            PC->SetViewTarget(PC->Pawn);
    }
    else if (PC->GetViewTarget() != Host.BattleCamera)
        PC->SetViewTarget(Host.BattleCamera);
}

void DestroyBattleCamera(AQuorBattle& Host)
{
    if (!Host.BattleCamera)
        return;
    // The view goes back to the pawn before the actor is destroyed, so the controller is not left
    // looking through a dead camera.
    if (APlayerController* PC = _FirstPlayer())
        PC->SetViewTarget(PC->Pawn);
    if (UWorld* World = GWorld)
        World->DestroyActor(Host.BattleCamera);
    // Cleared even without a world; UpdateBattleCamera then does nothing and CreateBattleCamera
    // spawns a new actor.
    Host.BattleCamera = nullptr;
}

// Takes the view without looking at QBATTLE_OwnViewTarget, unlike CreateBattleCamera.
void ResetViewTarget(AQuorBattle& Host)
{
    if (APlayerController* PC = _FirstPlayer(); PC && Host.BattleCamera)
        PC->SetViewTarget(Host.BattleCamera);
}

// Starts a blend from where the camera is now. The next UpdateBattleCamera recomputes
// BlendToLocation, keeping only the direction from the look-at point to Location; the distance
// comes from CameraFollowDistance.
void SetSceneCameraTarget(AQuorBattle& Host, const FVector& Location)
{
    Host.BlendFromLocation = Host.CameraLocation;
    Host.DesiredLocation = Host.BlendToLocation = Location;
    Host.CameraBlend = 0.0f;
}

// CameraBlend is shared with the location, so both run on the same progress value.
void SetSceneCameraLookAt(AQuorBattle& Host, const FVector& Point)
{
    Host.BlendFromLookAt = Host.CameraLookAt;
    Host.DesiredLookAt = Host.BlendToLookAt = Point;
    Host.CameraBlend = 0.0f;
}

void FrameBattleCentre(AQuorBattle& Host)
{
    // Leaving early when the centre is already the look-at point keeps repeated calls from
    // restarting the blend.
    if (!Host.BattleCamera || Host.DesiredLookAt == Host.BattleCentre)
        return;
    // Must be taken before SetSceneCameraLookAt overwrites DesiredLookAt. With the location at
    // (0,0,500), the look-at at the origin and a centre of (100,0,0), the new location is
    // (100,0,500), so the viewing angle is kept.
    const FVector Offset = Host.DesiredLocation - Host.DesiredLookAt;
    SetSceneCameraLookAt(Host, Host.BattleCentre);
    SetSceneCameraTarget(Host, Host.BattleCentre + Offset);
}

void RebuildCameraSettings(AQuorBattle& Host)
{
    Host.CameraSettings.clear();
    Host.CameraSettings.push_back(_ReadSetting(TEXT("free_")));
    Host.CameraSettings.push_back(_ReadSetting(TEXT("target_")));
}

// Drops the player's own offsets and interval in favour of the active setting's defaults. It
// depends on QBATTLE_FreeCamera, so change that flag before calling.
void ApplyCameraSetting(AQuorBattle& Host)
{
    const FQuorCameraSetting* S = _ActiveSetting(Host);
    if (!S)
        return;
    Host.CameraMode = (Host.BattleFlags & QBATTLE_FreeCamera) ? 100 : 1000;
    Host.CameraIntervalIndex = S->DefaultXType;
    Host.CameraSideOffset = 0.0f;
    Host.CameraZOffset = float(S->DefaultZ);
    Host.CameraYOffset = float(S->DefaultY);
}

float CameraSpeedFactor(float E)
{
    if (E < 0.5f)
        return 0.6f + 0.8f * E;
    if (E > 0.5f)
        return 1.0f + 3.0f * (E - 0.5f);
    return 1.0f;
}

void ReadCameraControls(AQuorBattle& Host)
{
    APlayerController* PC = _FirstPlayer();
    if (!PC || !Cast<UQuorPlayerInput>(PC->PlayerInput))
        return;
    const FQuorCameraSetting* S = _ActiveSetting(Host);
    if (!S)
        return;
    const FQuorBattleHostLinks& L = GetBattleHostLinks();
    auto Pressed = [&](int32 Button) { return L.IsButtonPressed && L.IsButtonPressed(Button); };
    // Steps 0, 1, 2 and back to 0; a larger default from the sheet also goes to 0.
    if (Pressed(IntervalButton))
        Host.CameraIntervalIndex = Host.CameraIntervalIndex >= 2 ? 0 : Host.CameraIntervalIndex + 1;
    if (Pressed(ResetButton))
    {
        Host.BattleFlags &= ~QBATTLE_FreeCamera;
        ApplyCameraSetting(Host);
        // Clearing the flag changed which setting is active, so S is fetched again; the speeds and
        // limits below would otherwise be those of the free setting. ApplyCameraSetting also
        // replaces an interval chosen just above.
        S = _ActiveSetting(Host);
    }
    // The default comes from a sheet byte and may exceed 2, so it is folded into the three entries
    // of XInterval.
    const int32 Interval = Host.CameraIntervalIndex == 0 ? 0 : Host.CameraIntervalIndex == 1 ? 1 : 2;
    Host.CameraDistance = -float(S->XInterval[Interval]);
    // Without a speed link, 0.5 gives a factor of exactly 1.
    const float F = CameraSpeedFactor(L.CameraSpeed ? L.CameraSpeed() : 0.5f);
    const float Vertical = L.CameraStick ? L.CameraStick(1) : 0.0f;
    const float Horizontal = L.CameraStick ? L.CameraStick(0) : 0.0f;
    const bool bInvertV = L.InvertVertical && L.InvertVertical();
    const bool bInvertH = L.InvertHorizontal && L.InvertHorizontal();
    // The offset grows by a fixed step per call, with no frame time in it, so the speed follows
    // how often this is called.
    Host.CameraZOffset += float(S->ZSpeed) * F * (bInvertV ? -Vertical : Vertical);
    Host.CameraZOffset = _Clamped(Host.CameraZOffset, S->ZPlusMax, S->ZMinusMax);
    Host.CameraYOffset += float(S->YSpeed) * F * (bInvertH ? -Horizontal : Horizontal);
    Host.CameraYOffset = _Clamped(Host.CameraYOffset, S->YPlusMax, S->YMinusMax);
}

void UpdateBattleCamera(AQuorBattle& Host)
{
    if (!Host.BattleCamera)
        return;
    // If the two desired points coincide, Dir is the default vector.
    const FVector Dir = _Normal(Host.DesiredLocation - Host.DesiredLookAt);
    Host.BlendToLookAt = Host.DesiredLookAt;
    Host.BlendToLocation = Host.DesiredLookAt + Dir * Host.CameraFollowDistance;
    // The flag works once: it restarts the blend from the current pose and is cleared here.
    if (Host.BattleFlags & QBATTLE_CameraSnap)
    {
        Host.BattleFlags &= ~QBATTLE_CameraSnap;
        Host.BlendFromLocation = Host.CameraLocation;
        Host.BlendFromLookAt = Host.CameraLookAt;
        Host.CameraBlend = 0.0f;
    }
    if (Host.BlendToLocation != Host.BlendFromLocation || Host.BlendToLookAt != Host.BlendFromLookAt)
    {
        // Each call covers a quarter of the way to 1.1. Aiming past 1 lets the blend finish, where
        // aiming at 1 would only creep closer. From 0 it runs 0.275, 0.481, 0.636 and passes 1 on
        // the ninth call.
        Host.CameraBlend += (1.1f - Host.CameraBlend) * 0.25f;
        if (Host.CameraBlend >= 1.0f)
        {
            // Making the start equal to the target ends the blend, and the test above then skips
            // this block until a target moves. CameraBlend stays above 1, so a target changed
            // without resetting it is reached in one call.
            Host.CameraLocation = Host.BlendFromLocation = Host.BlendToLocation;
            Host.CameraLookAt = Host.BlendFromLookAt = Host.BlendToLookAt;
        }
        else
        {
            Host.CameraLocation =
                Host.BlendFromLocation + (Host.BlendToLocation - Host.BlendFromLocation) * Host.CameraBlend;
            Host.CameraLookAt =
                Host.BlendFromLookAt + (Host.BlendToLookAt - Host.BlendFromLookAt) * Host.CameraBlend;
        }
    }
    AQuorBattleCameraActor* Camera = Host.BattleCamera;
    Camera->SetLocation(Host.CameraLocation);
    // Location and look-at are blended separately, so the rotation is derived from the blended
    // points on every call.
    Camera->SetRotation(_Normal(Host.CameraLookAt - Host.CameraLocation).Rotation());
    Camera->FOVAngle = CameraFOV;
}
