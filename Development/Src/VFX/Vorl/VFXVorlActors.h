// Timelines placed in levels and made by the editor's factories: the
// placeable timeline actor, the timeline skeletal-mesh actor, the point
// asset and the two factories.
#pragma once

#include "Platform/Engine/ActorFactory.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/SkeletalMeshActor.h"

class UVFXTrackInstance;
class UVFXVorl;
class UVFXVorlComponent;

class AVFXVorlActor : public AActor
{
    DECLARE_CLASS(AVFXVorlActor, AActor, CLASS_Placeable, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // Makes the timeline component when there is none and attaches it.
    void BeginPlay() override;

    UVFXVorlComponent* VorlComponent = nullptr;
};

// A mesh a timeline spawned: the mesh tracks keep their animation and face
// state here.
class AVFXVorlSkeletalMeshActor : public ASkeletalMeshActor
{
    DECLARE_CLASS(AVFXVorlSkeletalMeshActor, ASkeletalMeshActor, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    FName VorlAnimName;
    FName FaceGroupName;
    FName FaceAnimName;
    uint8 AnimSerial = 0;
    uint8 FaceSerial = 0;
    TArray<UVFXTrackInstance*> FaceInstances;
};

// AVFXVorlCameraActor::CameraFlagsActive bits, as the camera track sets them
// and the battle camera's choice reads them.
inline constexpr uint32 VCAM_ViewLineTest = 0x01;      // the view-line hiding runs under this camera
inline constexpr uint32 VCAM_Cut = 0x02;               // no blend into this camera
inline constexpr uint32 VCAM_FollowCaster = 0x04;      // follows the caster ...
inline constexpr uint32 VCAM_DelayedSwitch = 0x04;     // ... and so waits when the battle asks for it
inline constexpr uint32 VCAM_Orbit = 0x08;             // a continued shot orbiting the followed pawn ...
inline constexpr uint32 VCAM_ForceBlendKeepLod = 0x08; // ... blends in and keeps the battle's LOD
inline constexpr uint32 VCAM_FreshShot = 0x10;

inline constexpr float VorlCameraAspectRatio = 1.7777778f;
// A candidate's validity value marks it unset when it lies outside this.
inline constexpr int32 VorlCameraValidRange = 134217727;
inline constexpr float VorlCameraUnset = 3.0e38f;
// How long a delayed-switch candidate waits (s).
inline constexpr float VorlCameraSwitchDelay = 0.1f;

// A timeline's camera (spawned by a camera track and registered as a
// candidate of the battle camera), and the battle camera the view is given to.
class AVFXVorlCameraActor : public ACameraActor
{
    DECLARE_CLASS(AVFXVorlCameraActor, ACameraActor, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    UVFXVorlComponent* OwnerComponent = nullptr;
    int32 Priority = 0; // lower wins
    int32 Serial = 0;   // the global camera counter when spawned; the newest wins a tie
    float BlendAlpha = 1.0f;
    uint32 CameraFlagsActive = 0; // VCAM_*
    float HandoverDistance = 0.0f;
    int32 HandoverAngle = 0; // whole degrees
    AActor* FollowPawn = nullptr;
    FVector FollowPoint;
    // The pose's look-at point is the middle of these (or the one set); the
    // camera track sets the first to the followed pawn.
    AActor* LookAtActors[2] = {};
    // Counts as a candidate only within +-VorlCameraValidRange; unset until
    // the camera track has placed it and tested the handover.
    float Validity = VorlCameraUnset;
};

// An editor-made point asset; nothing reads its value.
class UVFXVorlPoint : public UObject
{
    DECLARE_CLASS(UVFXVorlPoint, UObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    int32 PointValue = 0;
};

class UVFXVorlActorFactory : public UActorFactory
{
    DECLARE_CLASS(UVFXVorlActorFactory, UActorFactory, CLASS_None, QuorGame)
public:
    static const TCHAR* StaticConfigName() { return TEXT("Editor"); }
    static void StaticRegisterProperties(UClass*);
    UVFXVorlActorFactory();

    // Null without an asset; else the spawned actor's component gets the asset.
    AActor* CreateActor(const FVector& Location, const FRotator& Rotation, UObject* SequenceData) override;
    bool CanCreateActor(FString& OutError) override;
    void AutoFillFields(const FEditorSelection& Selection) override;
    // "<menu name>: <asset path>" with an asset.
    FString GetMenuName() override;

    UVFXVorl* VorlAsset = nullptr;
};

class UVFXVorlComponentFactory : public UPrimitiveComponentFactory
{
    DECLARE_CLASS(UVFXVorlComponentFactory, UPrimitiveComponentFactory, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    bool FactoryIsValid() override { return VorlAsset != nullptr; }
    // A new timeline component with default settings; the caller gives it
    // the asset (SetVorl).
    UPrimitiveComponent* CreatePrimitiveComponent(UObject* Outer) override;

    UVFXVorl* VorlAsset = nullptr;
};
