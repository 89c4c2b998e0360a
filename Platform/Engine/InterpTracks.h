// The engine's own Matinee tracks beyond the director and animation
// control: the float and vector curve bases the game's curve tracks derive
// from, and the move, fade, sound and event tracks.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/LightComponent.h"

#include <functional>

class UAudioComponent;
class USoundCue;

// ---- Curve bases ----

// A track of one float curve (time in, value out). Key count, range, time,
// move, remove, duplicate and snap work on the curve's points; the kinds
// add their own keys.
class UInterpTrackFloatBase : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackFloatBase, UInterpTrack, CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(FloatTrack.Points.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;

    // Adds a point of Value at Time with the mode; answers its index.
    // Tangents are recomputed with CurveTension.
    int32 AddCurvePoint(float Time, float Value, uint8 InterpMode);
    // The curve at Time (clamped at both ends); Default without points.
    float EvalCurve(float Time, float Default = 0.0f) const { return FloatTrack.Eval(Time, Default); }

    FInterpCurveFloat FloatTrack;
    float CurveTension = 0.0f;
};

// A track of one three-float curve.
class UInterpTrackVectorBase : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackVectorBase, UInterpTrack, CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(VectorTrack.Points.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;

    int32 AddCurvePoint(float Time, const FVector& Value, uint8 InterpMode);
    FVector EvalCurve(float Time, const FVector& Default = FVector()) const
    {
        return VectorTrack.Eval(Time, Default);
    }

    FInterpCurveVector VectorTrack;
    float CurveTension = 0.0f;
};

// ---- Move ----

class UInterpTrackInstMove;

// Moves the group actor along a position curve and a rotation curve (Euler
// degrees: X roll, Y pitch, Z yaw), relative to the world. The actor does the
// move (AActor::MoveWithInterpMoveTrack).
class UInterpTrackMove : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackMove, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackMove();
    static void StaticRegisterProperties(UClass*);

    // Keys are the position curve's points; the rotation curve keeps one
    // point per position point at the same time.
    int32 GetNumKeyframes() const override { return int32(PosTrack.Points.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // A key of the actor's place at Time.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    void UpdateKeyframe(int32 KeyIndex, UInterpTrackInst* TrInst) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

    // The place at Time; without points the given place is kept.
    void GetLocationAtTime(float Time, FVector& InOutLocation, FRotator& InOutRotation) const;
    // The time the actor is moved to at CurrentTime: 0 for a disabled track,
    // one step of 1/120 s ahead with bLookAhead.
    float GetSampleTime(float CurrentTime) const;

    FInterpCurveVector PosTrack;
    FInterpCurveVector EulerTrack;
    // Samples the curves 1/120 s ahead of the played time.
    bool bLookAhead = false;
    float LinCurveTension = 0.0f;
    float AngCurveTension = 0.0f;
};

inline constexpr float InterpMoveLookAheadSeconds = 0.008333334f;

class UInterpTrackInstMove : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstMove, UInterpTrackInst, CLASS_Transient, Engine)

public:
    void InitTrackInst(UInterpTrack* Track) override;
    // The actor's place when the instance started, put back by the restore.
    void SaveActorState(UInterpTrack* Track) override;
    void RestoreActorState(UInterpTrack* Track) override;

    float LastUpdatePosition = 0.0f;
    FVector ResetLocation;
    FRotator ResetRotation;
    bool bHasSavedState = false;
};

// The game's directional light for Matinee: a move track also writes the
// light's own rotation and refreshes the light.
class AQUORDirectionalLightForMatinee : public ADirectionalLight
{
    DECLARE_CLASS(AQUORDirectionalLightForMatinee, ADirectionalLight, CLASS_Placeable, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The rotation the move track wrote, pitch, yaw and roll.
    FRotator MatineeRotation;
    // How many times the light was refreshed after a rotation change.
    int32 RefreshCount = 0;
};

// The actor as the game's Matinee directional light; nullptr otherwise.
AQUORDirectionalLightForMatinee* CastToQUORDirectionalLightForMatinee(AActor* Actor);

// ---- Fade ----

// The place a fade track's amount goes: the game fills it (its window
// manager's lowest fade layer); empty, the fade track does nothing.
struct FInterpFadeHooks
{
    // Amount 0 (clear) to 1 (fully faded) in Color.
    std::function<void(float Amount, const FLinearColor& Color)> SetFade;
    // The Matinee ended: a fade that does not persist is cleared.
    std::function<void()> ClearFade;
};

FInterpFadeHooks& GetInterpFadeHooks();

// A float curve of the fade amount (0 clear, 1 faded), on the director group.
class UInterpTrackFade : public UInterpTrackFloatBase
{
    DECLARE_CLASS(UInterpTrackFade, UInterpTrackFloatBase, CLASS_None, Engine)

public:
    UInterpTrackFade();
    static void StaticRegisterProperties(UClass*);

    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    // The amount at Time, clamped to 0..1.
    float GetFadeAmountAtTime(float Time) const;

    FLinearColor FadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The fade stays when the Matinee ends.
    bool bPersistFade = false;
};

class UInterpTrackInstFade : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstFade, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Clears the fade unless the track persists it.
    void TermTrackInst(UInterpTrack* Track) override;
};

// ---- Sound ----

struct FSoundTrackKey
{
    DECLARE_STRUCT(FSoundTrackKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    USoundCue* Sound = nullptr;
};

// Plays a cue at each key on the group actor (or without one, unplaced).
// A jump starts nothing and leaves the playing sound alone: a skip fades it
// out (FadeOutForSkip).
class UInterpTrackSound : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackSound, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackSound();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(Sounds.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    bool AllowStaticActors() const override { return true; }
    // The end of the last key's sound (its cue's duration, when known).
    float GetTrackEndTime() const override;

    TArray<FSoundTrackKey> Sounds; // in time order
    bool bContinueSoundOnMatineeEnd = false;
};

class UInterpTrackInstSound : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstSound, UInterpTrackInst, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    void InitTrackInst(UInterpTrack* Track) override;
    // Stops the sound unless the track lets it play on or it is fading out
    // for a skip (the fade ends it).
    void TermTrackInst(UInterpTrack* Track) override;

    // Fades a playing sound out to silence over Duration; false when none plays.
    bool FadeOutForSkip(float Duration = 0.5f);

    float LastUpdatePosition = 0.0f;
    UAudioComponent* PlayAudioComp = nullptr;
    bool bFadingOutForSkip = false;
};

// ---- Event ----

struct FEventTrackKey
{
    DECLARE_STRUCT(FEventTrackKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    FName EventName;
};

// Fires the interp action's output of the key's name as play passes a key.
class UInterpTrackEvent : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackEvent, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackEvent();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(EventTrack.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    bool AllowStaticActors() const override { return true; }

    TArray<FEventTrackKey> EventTrack; // in time order
    bool bFireEventsWhenForwards = true;
    bool bFireEventsWhenBackwards = true;
    // Keys passed by a jump fire too.
    bool bFireEventsWhenJumpingForwards = false;
};

class UInterpTrackInstEvent : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstEvent, UInterpTrackInst, CLASS_Transient, Engine)

public:
    void InitTrackInst(UInterpTrack* Track) override;

    float LastUpdatePosition = 0.0f;
};

void appRegisterInterpTrackClasses();
