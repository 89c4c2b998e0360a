// Tracks that drive a skeletal-mesh actor a mesh track of the same play
// spawned: an animation with a cross-fade, the actor's opacity from a curve
// and a face animation chosen at random. Each names the mesh track and
// reaches the actor through that track's instance.
#pragma once

#include "Development/Src/VFX/Vorl/VFXTrackAnimSupport.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

class AActor;
class AVFXVorlSkeletalMeshActor;
class USkeletalMeshComponent;

// What an instance that owns a timeline mesh actor answers; the mesh track's
// instance is one.
class FVorlMeshActorSource
{
public:
    virtual ~FVorlMeshActorSource() = default;
    virtual AActor* GetVorlMeshActor() const = 0;
};

// The mesh actor of the instance of the track named MeshTrack in Component's
// play (found as points are), or null.
AActor* FindVorlMeshActor(const UVFXVorlComponent* Component, FName MeshTrack);

// UVFXTrackMeshAnim::AnimFlags bits.
inline constexpr uint32 MESHANIM_Loop = 0x01;
inline constexpr uint32 MESHANIM_HoldToAnimEnd = 0x02;
inline constexpr uint32 MESHANIM_FromTarget = 0x04; // compose the name from the target, else the caster

// An instance's animation time once another instance owns the actor.
inline constexpr float VORL_AnimTimeGivenUp = 3.4e38f;

class UVFXTrackMeshAnim : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackMeshAnim, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_MeshAnim; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    bool UpdatesPastEnd() const override { return (AnimFlags & MESHANIM_HoldToAnimEnd) != 0; }
    FString& GetEdHelperClassName(FString& Out) const override;
    // The length of the sequence the live instance plays (else of AnimName).
    float GetDuration(UVFXVorlComponent* Component) const override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    FName MeshTrack;
    FName AnimName; // none: composed from MotionNumber
    uint32 AnimFlags = 0;
    int32 MotionNumber = 0;
    float StartPosition = 0.0f;
    float CrossFadeTime = 0.0f;
};

class UVFXTrackInstanceMeshAnim : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceMeshAnim, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // With HoldToAnimEnd, not before the sequence has played out.
    bool IsFinished() const override;

    AActor* Pawn = nullptr; // the mesh actor
    FName AnimName;
    TArray<FVorlSyncEntry> SyncEntries; // native
    float AnimTime = 0.0f;
    uint8 PlaySerial = 0;
};

class UVFXTrackMeshAlpha : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackMeshAlpha, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_MeshAlpha; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    // The value of the track's last frame (the curve at its end, on track time).
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    FName MeshTrack;
    FRawDistributionFloat AlphaCurve; // over the track's own time
};

class UVFXTrackInstanceMeshAlpha : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceMeshAlpha, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    AActor* MeshActor = nullptr;
};

// UVFXTrackMeshFaceFXrand::FaceFlags bits.
inline constexpr uint32 MESHFACE_Loop = 0x01;
inline constexpr uint32 MESHFACE_TreeFromTarget = 0x04; // the tree template of the target, else the caster

// A face instance's choice when the lists are empty.
inline constexpr uint8 MESHFACE_NoChoice = 255;
// UVFXTrackInstanceMeshFaceFX::FaceFlags bits.
inline constexpr uint32 VORLFACE_Suspended = 0x01; // a newer face instance holds the face

class UVFXTrackMeshFaceFXrand : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackMeshFaceFXrand, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_MeshFaceFXrand; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    FString& GetEdHelperClassName(FString& Out) const override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    FName MeshTrack;
    int32 FaceUnused = 0;
    TArray<FName> FaceGroups;
    TArray<FName> FaceAnims; // same index as FaceGroups
    uint32 FaceFlags = 0;
    float BlendInTime = 0.0f;
    float BlendOutTime = 0.0f;
    float CrossFadeTime = 0.0f;
};

class UVFXTrackInstanceMeshFaceFX : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceMeshFaceFX, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    AActor* FaceActor = nullptr;
    float FaceTime = 0.0f;
    uint8 Ticket = 0;
    uint8 Choice = MESHFACE_NoChoice;
    uint32 FaceFlags = 0;
};
