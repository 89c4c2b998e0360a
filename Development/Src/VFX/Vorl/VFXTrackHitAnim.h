// The hit animation track: the struck unit plays the reaction for the side
// the blow comes from (front 101, behind 102, side or above 103), with the
// animation track's pawn ownership, roads and key-time events, and a hold
// that pins the pawn against other hit reactions.
#pragma once

#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"

// Reaction motion numbers.
inline constexpr int32 VORLHIT_Front = 101;
inline constexpr int32 VORLHIT_Behind = 102;
inline constexpr int32 VORLHIT_Side = 103;

// The reaction for a blow whose direction differs from the unit's facing
// by PitchDelta (32-bit difference) and YawDelta (taken as signed 16 bits).
int32 HitReactionFromAngles(int32 PitchDelta, int32 YawDelta);
// The reaction of a unit at Location facing Facing to a blow from
// Attacker; without bUseHeight the direction is horizontal.
int32 HitReactionFrom(const FVector& Location, const FRotator& Facing, const FVector& Attacker,
                      bool bUseHeight);

class UVFXTrackHitAnim : public UVFXTrackAnimBase
{
    DECLARE_CLASS(UVFXTrackHitAnim, UVFXTrackAnimBase, CLASS_None, QuorGame)
public:
    void InitTrackTypeId() override { TypeId = VORLTYPE_HitAnim; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    float GetDuration(UVFXVorlComponent* Component) const override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
    // Only while the instance still owns the pawn.
    void FinishAnim(UVFXTrackInstanceAnim* Instance) override;

    // The reaction the instance's pawn plays now: against the location
    // source when there is one, else against the other unit; a blow from
    // nowhere counts as from the front.
    int32 ComputeReaction(const UVFXTrackInstanceAnim* Instance) const;
};

class UVFXTrackInstanceHitAnim : public UVFXTrackInstanceAnim
{
    DECLARE_CLASS(UVFXTrackInstanceHitAnim, UVFXTrackInstanceAnim, CLASS_Transient, QuorGame)
public:
    bool IsFinished() const override;
};
