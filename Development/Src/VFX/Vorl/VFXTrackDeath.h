// The death track: the moment a unit of the play dies. Its idle timelines
// stop and it leaves the standing units; under a director it fades out and
// goes to the director's list, without one it is only flagged dead.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

class UVFXTrackInstanceDeath;

class UVFXTrackDeath : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackDeath, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Death; }
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 UnitSelector = 0; // 0 the caster, 1 the target

private:
    // The first in-range frame or, at the latest, the stop applies it once.
    void ApplyDeath(UVFXTrackInstance* Instance);
};

// UVFXTrackInstanceDeath::DeathState bits.
inline constexpr uint32 VORLDEATH_Applied = 0x1;

class UVFXTrackInstanceDeath : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceDeath, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    bool IsFinished() const override { return Super::IsFinished() && IsApplied(); }
    bool IsApplied() const { return (DeathState & VORLDEATH_Applied) != 0; }

    uint32 DeathState = 0;
};
