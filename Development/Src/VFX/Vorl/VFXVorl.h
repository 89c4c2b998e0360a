// The timeline asset, the base of every track kind and the base of every
// track's per-play state. Assets and tracks do not change while they play;
// everything that moves lives in the instances.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

class AActor;
class FCanvas;
class FPrimitiveDrawInterface;
class FSceneView;
class UVFXTrack;
class UVFXTrackInstance;
class UVFXVorlComponent;

// UVFXVorl::VorlFlags bits.
inline constexpr uint32 VORL_FadeWithUnits = 0x01; // effects fade with the play's units

class UVFXVorl : public UObject
{
    DECLARE_CLASS(UVFXVorl, UObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    // True when any track loops.
    bool IsLoop() const;

    float Length = 0.0f; // seconds; negative: never ends by time
    uint32 VorlFlags = 0;
    TArray<UVFXTrack*> Tracks; // in play order
    int32 PreviewLink = 0;
    UVFXTrack* DirectorTrack = nullptr; // a director track, or null
    FString LoadName;                   // the name the manager loaded it under
};

// The time of one editor or animation key of a track.
class UVFXTrackKeyFrame : public UObject
{
    DECLARE_CLASS(UVFXTrackKeyFrame, UObject, CLASS_Abstract, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    float KeyTime = 0.0f;
};

// UVFXTrack::TrackFlags bits.
inline constexpr uint32 VORLTRACK_Enabled = 0x01;
inline constexpr uint32 VORLTRACK_IgnoreTimeScale = 0x02;
inline constexpr uint32 VORLTRACK_Loop = 0x04;
inline constexpr uint32 VORLTRACK_Blocking = 0x08;
inline constexpr uint32 VORLTRACK_LoopDurationLimited = 0x10;
inline constexpr uint32 VORLTRACK_FireEventOnFinish = 0x20;
inline constexpr uint32 VORLTRACK_RemoveWhenFinished = 0x40;

// The kind codes each kind stores in TypeId.
enum EVorlTrackType : int32
{
    VORLTYPE_Anim = 60301,
    VORLTYPE_AnimEquip = 60302,
    VORLTYPE_AnimRate = 60303,
    VORLTYPE_BgColor = 60304,
    VORLTYPE_Camera = 60305,
    VORLTYPE_Chara = 60306,
    VORLTYPE_CharaAlpha = 60307,
    VORLTYPE_Death = 60308,
    VORLTYPE_Director = 60309,
    VORLTYPE_DmgRagDoll = 60310,
    VORLTYPE_Efx = 60311,
    VORLTYPE_Efx2point = 60312,
    VORLTYPE_Equip = 60313,
    VORLTYPE_FaceFX = 60314,
    VORLTYPE_FaceFXrand = 60315,
    VORLTYPE_MeshFaceFXrand = 60315, // shares the code of FaceFXrand
    VORLTYPE_Fade = 60316,
    VORLTYPE_ForceFeedback = 60317,
    VORLTYPE_FootStep = 60318,
    VORLTYPE_GetUpRagDoll = 60319,
    VORLTYPE_GroundEfx = 60320,
    VORLTYPE_HeadLookAt = 60321,
    VORLTYPE_Hit = 60322,
    VORLTYPE_HitAnim = 60323,
    VORLTYPE_JxCallBack = 60326,
    VORLTYPE_Light = 60327,
    VORLTYPE_MatStat = 60328,
    VORLTYPE_Mesh = 60329,
    VORLTYPE_MeshAnim = 60330,
    VORLTYPE_MeshAlpha = 60331,
    VORLTYPE_PlayRate = 60333,
    VORLTYPE_Point = 60334,
    VORLTYPE_PrioCamera = 60335,
    VORLTYPE_PrioCamera2 = 60336,
    VORLTYPE_Sound = 60337,
    VORLTYPE_SoundWeapon = 60338,
    VORLTYPE_Vorl = 60339,
    VORLTYPE_VoiceFlag = 60340,
    VORLTYPE_WeaponScale = 60341,
    VORLTYPE_Window = 60342,
};

class UVFXTrack : public UObject
{
    DECLARE_CLASS(UVFXTrack, UObject, CLASS_Abstract, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // A renamed track takes a name no other track of its timeline has.
    void PostEditChange(FProperty* PropertyThatChanged) override;

    // What the kinds override.
    virtual void InitTrackTypeId() {}
    // Replaces OldName by NewName wherever the track names another track or an event.
    virtual void RenameReferences(const FName& OldName, const FName& NewName);
    virtual void OnInstanceStart(UVFXTrackInstance* /*Instance*/) {}
    virtual void OnInstanceStop(UVFXTrackInstance* /*Instance*/) {}
    virtual void PostPhysicsUpdate(UVFXTrackInstance* /*Instance*/, float /*DeltaSeconds*/) {}
    virtual void ReservedHookA(UVFXTrackInstance* /*Instance*/, int32 /*Value*/) {}
    virtual void ReservedHookB(UVFXTrackInstance* /*Instance*/, int32, int32, int32) {}
    virtual void ReservedHookC(UVFXTrackInstance* /*Instance*/, int32, int32, int32) {}
    virtual void UpdateInstance(UVFXTrackInstance* /*Instance*/, float /*DeltaSeconds*/) {}
    virtual void DrawInstance(UVFXTrackInstance* /*Instance*/, const FSceneView* /*View*/,
                              FPrimitiveDrawInterface* /*PDI*/)
    {
    }
    virtual void ResetInstance(UVFXTrackInstance* /*Instance*/) {}
    // True for kinds that keep updating after their end time.
    virtual bool UpdatesPastEnd() const { return false; }
    virtual void OnTimelineEvent(UObject* /*Sender*/, UVFXTrackInstance* /*Instance*/, const FName& /*Name*/,
                                 float /*Value*/, int32 /*Code*/)
    {
    }
    virtual FString& GetEdHelperClassName(FString& Out) const;
    virtual float GetDuration(UVFXVorlComponent* /*Component*/) const { return EndTime - StartTime; }
    // The kind's instance, made in Outer and given its owner and track;
    // kinds without per-play state make none.
    virtual UVFXTrackInstance* CreateInstance(UObject* /*Outer*/) { return nullptr; }
    // Kinds with keys make one at Time and answer its index; -1 for none.
    virtual int32 AddKeyframe(float /*Time*/) { return -1; }
    // The distributions of the track, for the curve editor.
    virtual void AddCurvesToEditor(TArray<UObject*>& OutCurves);
    // Moves every curve key of the track's distributions by Offset seconds.
    virtual void ShiftCurveKeys(float Offset);

    // The track's instance for Component's play, or null when the track is
    // disabled or the play's hit level is below the track's.
    UVFXTrackInstance* SpawnInstance(UVFXVorlComponent* Component);
    // The first key not earlier than Time; the key count when all are earlier.
    int32 FindKeyIndexForTime(float Time) const;
    // Removes the first key at exactly Time; the first key is never removed.
    // False when nothing was removed.
    bool RemoveKeyAtTime(float Time);
    UVFXTrackKeyFrame* GetKey(int32 Index) const;
    int32 GetKeyCount() const { return int32(Keys.size()); }
    bool HasFlag(uint32 Flag) const { return (TrackFlags & Flag) != 0; }
    // Whether an event (Name, Value, Code) is this track's trigger.
    bool MatchesTrigger(const FName& Name, float Value, int32 Code) const
    {
        return TriggerEventName == Name && TriggerValue == Value && TriggerCode == Code;
    }

    FName m_strName;
    uint32 TrackFlags = 0;
    FName LocationPoint;
    FName RotationPoint;
    uint8 HitLevel = 0;
    bool bWaitsForEvent = false;
    bool bEventStops = false;
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    float LoopStart = 0.0f;
    float LoopEnd = 0.0f;
    float LoopDuration = 0.0f;
    float LocationFollowTime = 0.0f;
    float RotationFollowTime = 0.0f;
    TArray<UVFXTrackKeyFrame*> Keys; // by key time
    FName TriggerEventName;
    int32 TriggerCode = 0;
    float TriggerValue = 0.0f;
    int32 TypeId = 0;
    int32 TrackReserved = 0;
};

// UVFXTrackInstance::RunFlags and LoopFlags bits.
inline constexpr uint32 VORLINST_Started = 0x01;
inline constexpr uint32 VORLINST_AdvanceThisFrame = 0x02;
inline constexpr uint32 VORLINST_Looping = 0x01;

// Loop counts stop here.
inline constexpr int32 VORL_MaxLoopCount = 2147483646;

class UVFXTrackInstance : public UObject
{
    DECLARE_CLASS(UVFXTrackInstance, UObject, CLASS_Abstract | CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    virtual bool IsFinished() const;
    virtual void Init(UVFXVorlComponent* InOwner, UVFXTrack* InTrack);
    virtual void DrawGizmo(const FSceneView* /*View*/, FPrimitiveDrawInterface* /*PDI*/) {}
    virtual void DrawLabel(const FSceneView* /*View*/, FCanvas* /*Canvas*/) {}

    // Right after the instance is made for a play (the local time stays).
    void Reset();
    // The first time an update is due.
    void Start();
    // One frame; the owner sets AdvanceThisFrame before.
    void Advance(float DeltaSeconds);
    // Ends looping and lets the track undo what it did.
    void Terminate();
    bool IsInRange() const;
    void Draw(const FSceneView* View, FPrimitiveDrawInterface* PDI);

    void GetLocation(FVector& Out) const { Out = Location; }
    void GetSecondaryVector(FVector& Out) const { Out = SecondaryVector; }
    void GetRotation(FRotator& Out) const { Out = Rotation; }
    // Takes the sources' location and rotation (zero without a source).
    void FollowSources();
    // Takes the followed location and rotation and puts Actor there; with
    // bClampHeight a height below 10 is written to the actor as 10.
    void ApplyToActor(AActor* Actor, bool bClampHeight);

    void CallPostPhysicsUpdate(float DeltaSeconds);
    void CallReservedHookA(int32 Value);
    void CallReservedHookB(int32 A, int32 B, int32 C);
    void CallReservedHookC(int32 A, int32 B, int32 C);

    // Where the track's curves are read: the local time from the track's start.
    float GetTrackTime() const { return LocalTime - Track->StartTime; }
    bool IsStarted() const { return (RunFlags & VORLINST_Started) != 0; }
    bool IsLooping() const { return (LoopFlags & VORLINST_Looping) != 0; }
    void SetLooping(bool bLooping)
    {
        LoopFlags = bLooping ? (LoopFlags | VORLINST_Looping) : (LoopFlags & ~VORLINST_Looping);
    }

    UVFXVorlComponent* Owner = nullptr;
    UVFXTrack* Track = nullptr;
    float LocalTime = 0.0f;
    uint32 RunFlags = 0;
    uint32 LoopFlags = 0;
    TArray<int32> KeyFiredFlags;
    int32 LoopCount = 0;
    float LoopTimer = 0.0f;
    float LocationFollowTimer = 0.0f;
    float RotationFollowTimer = 0.0f;
    FVector Location;
    FVector SecondaryVector;
    UVFXTrackInstance* LocationSource = nullptr;
    UVFXTrackInstance* RotationSource = nullptr;
    FRotator Rotation;
};

// The component Outer is, or null.
UVFXVorlComponent* AsVorlComponent(UObject* Outer);

// Makes a track kind's instance class in Outer (the transient package when
// null) and binds it to Track and to the component Outer is.
template <class TInstance> TInstance* MakeTrackInstance(UVFXTrack* Track, UObject* Outer)
{
    TInstance* Instance = ConstructObject<TInstance>(Outer);
    if (Instance)
        Instance->Init(AsVorlComponent(Outer), Track);
    return Instance;
}
