// The timeline effect track: keys start, stop and fade game timelines, and
// switch an emitter group actor's particles on and off with them.
#pragma once

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"

class UActorComponent;
class UParticleSystemComponent;
class UVFXVorl;

enum EQuorVorlKeyAction : uint8
{
    QVK_Start = 0,
    QVK_Stop = 1,
    QVK_Fade = 2, // any other value does nothing
};

struct FQuorVorlTrackKey
{
    DECLARE_STRUCT(FQuorVorlTrackKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    uint8 Action = QVK_Start;
};

class UInterpTrackQuorPlayVorl : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackQuorPlayVorl, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackQuorPlayVorl();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(VorlKeys.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // A new key takes the instance's new-key action.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys, float& OutPosition) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    // Carries out the latest key passed since the last update, drops the
    // timelines that have finished and switches off an emitter whose
    // particles have all completed. A jump back ends everything started.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FString GetEdHelperClassName() const override { return QuorInterp_EdHelperClassName(GetClass()); }
    bool AllowStaticActors() const override { return true; }

    // The asset when it is a timeline; nullptr otherwise.
    UVFXVorl* GetVorl() const;

    TArray<FQuorVorlTrackKey> VorlKeys; // in time order
    UObject* Vorl = nullptr;            // played only when a UVFXVorl
    AActor* OwnerActor = nullptr;       // the play request's caster; may be null
};

class UInterpTrackInstQuorPlayVorl : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQuorPlayVorl, UInterpTrackInst, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Forgets the timelines; the last position becomes -1.
    void InitTrackInst(UInterpTrack* Track) override;
    // Ends every timeline it started and switches an emitter group actor off.
    void TermTrackInst(UInterpTrack* Track) override;

    uint8 NewKeyAction = QVK_Start; // set by the editor's helper
    float LastUpdatePosition = -1.0f;
    TArray<UActorComponent*> VorlComponents; // in start order; a failed spawn leaves a null
};

// The particle component of an emitter group actor; nullptr for any other actor.
UParticleSystemComponent* QuorPlayVorl_GetEmitterComponent(AActor* GroupActor);
