// Battle view hiding: the per-frame work that keeps the battle readable.
// Level props named "OBS_PTN..." between the camera and the scene are
// hidden, units covering the important units on screen fade out, units
// too close to the camera fade out, and every actor's alpha and requested
// hide bits are pushed to its meshes.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <span>

class AActor;
class AQuorPawnBase;
class AVFXGlobalActor;
class FSceneView;
class UWorld;

// The tuning values; the debug console changes them by key.
struct FVorlViewTuning
{
    float ViewLineHideRate0 = 8.0f; // growth of an important unit's screen box
    float ViewLineHideRate1 = 0.4f; // shrink of a covering unit's screen box
    float CamHideRateX0 = 3.0f;     // horizontal hide range in collision radii
    float CamHideRateX1 = 0.1f;     // fraction of it used for the fade
    float CamHideRateZ0 = 8.0f;     // vertical hide range in collision heights
    float CamHideRateZ1 = 0.2f;     // fraction of it used for the fade
    int32 CamHideIsLerge = 1;       // 1: the larger of the two fades wins; 0: the smaller
    float HideRangeAlpha = -6.0f;
    float LockUpShowAlpha = 6.0f;
    float SeqCompassShowUnitAlpha = 6.0f;
    float LockUpCompassShowUnitAlpha = 1.5f; // every hidden unit shown at a camera change
    float VorlCompassShowUnitAlpha = 3.0f;   // a play's hidden group shown again
    float ViewLineCharaAlphaMinus = 2.0f;    // view alpha per second, down
    float ViewLineCharaAlphaPlus = 2.0f;     // and up
    float ObsHideLength = 1500.0f;
    int32 ObsHideWidth = 50;
    int32 ObsHideDebugDisp = 0;
};
FVorlViewTuning& GetVorlViewTuning();
// Sets the value of a console key (case-insensitive); false for an unknown key.
bool SetVorlViewTuning(const FString& Key, float Value);
// The value of a console key as text, or the empty text for an unknown key.
FString GetVorlViewTuningText(const FString& Key);

// View flags of AQuorPawnBase::BattleStateBits the hiding reads.
inline constexpr uint32 VIEWHIDE_MayCover = 0x04;
inline constexpr uint32 VIEWHIDE_Important = 0x08;
inline constexpr uint32 VIEWHIDE_DistanceHide = 0x10;
inline constexpr uint32 VIEWHIDE_Excluded = 0x20; // the hit-animation hold: a held unit is left alone

// A unit's box on screen: pixels and view-space depth.
struct FVorlScreenBox
{
    float MinX = 0.0f, MinY = 0.0f, MaxX = 0.0f, MaxY = 0.0f;
    float NearZ = 0.0f, FarZ = 0.0f;

    float Width() const { return MaxX - MinX; }
    float MeanDepth() const { return (NearZ + FarZ) * 0.5f; }
    // Grown or shrunk about its middle on screen; depths stay.
    FVorlScreenBox Scaled(float Factor) const;
};
// The screen box of the collision box about Location (radius, height);
// false, leaving Out as it was, when a corner lies behind the camera.
bool ProjectUnitBox(const FSceneView& View, const FVector& Location, float Radius, float Height,
                    FVorlScreenBox& Out);
// The part of Cover's screen area that lies over Protected (0..1).
float CoveredFraction(const FVorlScreenBox& Cover, const FVorlScreenBox& Protected);
// A view alpha target from a coverage: 1 - coverage with 0.98 and up as
// whole and 0.001 and down as none.
float CoverageAlphaTarget(float Coverage);
// The camera-distance fade of a unit (the target it is multiplied into or
// replaced by); Target unchanged out of range.
float CameraDistanceAlphaTarget(float Target, const FVector& UnitLocation, float Radius, float Height,
                                const FVector& CameraLocation);

// One frame of view-line, camera-distance hiding and alpha approach over
// Pawns (nulls allowed). View is null without a player view; UnitA and
// UnitB are the current battle play's units when the yaw-drift test runs.
struct FVorlViewLineFrame
{
    const FSceneView* View = nullptr;
    FVector CameraLocation;
    float Delta = 0.0f;
    float TimeScale = 1.0f;
    bool bImportant = false;
    bool bDriftTest = false;
    const AActor* UnitA = nullptr;
    const AActor* UnitB = nullptr;
};
// Answers the yaw drift the frame adds (10922 angle units a second while
// important units line up behind each other).
float UpdateViewLineHiding(std::span<AQuorPawnBase* const> Pawns, const FVorlViewLineFrame& Frame);

// The manager's step: the player's view, the host's unit pawns and the
// battle effect actor's current play; the drift goes to the camera state.
void UpdateViewLineHiding(float Delta, bool bImportant);

// Hides "OBS_PTN..." actors on the five view rays (game mode only); those
// hidden last frame are shown first.
void UpdateObstacleHiding(AVFXGlobalActor* Global);
// Hides the "OBS_PTN..." actors along rays from Location in the axes of
// Rotation and keeps them in Global's list.
void HideObstaclesOnRays(AVFXGlobalActor& Global, UWorld& World, const FVector& Location,
                         const FRotator& Rotation);
// Whether an actor's name marks a hiding obstacle (case-insensitive "OBS_PTN" first).
bool IsObstacleName(const FString& Name);

// Every battle pawn and skeletal-mesh actor drops its requested hide bits.
void ClearHideRequests(UWorld* World);
// The actor's alpha and requested hide bits pushed to its meshes.
void ApplyActorVisibility(AActor* Actor);
void SetMeshAlpha(AActor* Actor, float Alpha);
