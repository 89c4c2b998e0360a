// The camera track: a timeline's own camera shot. Its instance spawns a
// camera actor, registers it with the battle camera's candidates and places
// it every frame (from the timeline's points or orbiting a followed pawn,
// with curves for field of view, aspect and blend, and a random shake);
// while the shot is the active camera it marks the caster and the target.
//
// The camera priority tracks write the priority of every camera their
// play spawned: from a curve, or from (time, priority) keys.
#pragma once

#include "Development/Src/VFX/Particle/VFXDistributions.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"

class AVFXVorlCameraActor;

// UVFXTrackCamera::CameraFlags bits.
inline constexpr uint32 VCAMTRACK_CameraOption = 0x01;
inline constexpr uint32 VCAMTRACK_MarkCasterHeld = 0x02;
inline constexpr uint32 VCAMTRACK_MarkCasterCloseUp = 0x04;
inline constexpr uint32 VCAMTRACK_MarkTargetHeld = 0x08;
inline constexpr uint32 VCAMTRACK_MarkTargetCloseUp = 0x10;
inline constexpr uint32 VCAMTRACK_KeepAboveGround = 0x20;
inline constexpr uint32 VCAMTRACK_FollowCaster = 0x40;
inline constexpr uint32 VCAMTRACK_ContinueShot = 0x80;
inline constexpr uint32 VCAMTRACK_Marks = 0x1e;
inline constexpr uint32 VCAMTRACK_CloseUpMarks = VCAMTRACK_MarkCasterCloseUp | VCAMTRACK_MarkTargetCloseUp;

// Battle effect actor flag: a finished camera of a handover play keeps running.
inline constexpr uint32 VBATTLE_HoldHandoverCamera = 0x100;

class UVFXTrackCamera : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackCamera, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Camera; }
    // Points keep their names for the camera.
    void RenameReferences(const FName&, const FName&) override {}
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    FVFXRawDistributionFloat FOVCurve;
    FVFXRawDistributionFloat AspectRatioCurve;
    FVFXRawDistributionFloat BlendCurve;
    float HandoverDistance = 0.0f;
    int32 HandoverAngle = 0; // whole degrees
    FVector EndOffset;
    uint32 CameraFlags = 0; // VCAMTRACK_*
    FVector ShakeAmplitudeMax;
    FVector ShakeAmplitudeMin;
    FVFXRawDistributionVector ShakeAmplitudeCurve;
    float ShakePeriodMax = 0.0f;
    float ShakePeriodMin = 0.0f;
    FVFXRawDistributionFloat ShakePeriodCurve;
};

class UVFXTrackInstanceCamera : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceCamera, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // A finished shot of a handover play lasts while the battle effect actor holds it.
    bool IsFinished() const override;

    // Draws the next shake amplitude, signs and period (appRand draws).
    void DrawShake();

    AVFXVorlCameraActor* Camera = nullptr;
    float ShakeTimer = 0.0f;
    FVector ShakeOffset; // in the camera's axes: x forward, y right, z up
};

// UVFXTrackPrioCamera(2)::PriorityFlags bits.
inline constexpr uint32 VPRIOCAM_UseHostPriority = 0x01;

class UVFXTrackPrioCamera : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackPrioCamera, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_PrioCamera; }
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    FVFXRawDistributionFloat PriorityCurve;
    uint32 PriorityFlags = 0;
};

class UVFXTrackInstancePrioCamera : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstancePrioCamera, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    float CurrentPriority = 0.0f;
};

struct FVorlPriorityKey
{
    DECLARE_STRUCT(FVorlPriorityKey)
    static void StaticRegisterProperties(UScriptStruct*);
    float Time = 0.0f; // track-local seconds
    float Priority = 0.0f;
};

class UVFXTrackPrioCamera2 : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackPrioCamera2, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_PrioCamera2; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    TArray<FVorlPriorityKey> PriorityKeys; // any order
    uint32 PriorityFlags = 0;
};

class UVFXTrackInstancePrioCamera2 : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstancePrioCamera2, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    float KeyedPriority = 0.0f;
    float MinimumPriority = 0.0f;
};

// The priority of the key in force at track-local time T: the latest key
// time not after T (the first of equal times); 2147483647 before every key.
int32 FindKeyedCameraPriority(const TArray<FVorlPriorityKey>& Keys, float T);
