// The director track: played before every other track of its timeline and
// updated in every frame, in its window or not.
//
// Least form until the director kind is built: the class pair, the kind
// code and the instance it makes. Its windows, reactions and range damage
// come with the kind.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

class AActor;

class UVFXTrackDirector : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackDirector, UVFXTrack, CLASS_None, QuorGame)
public:
    void InitTrackTypeId() override { TypeId = VORLTYPE_Director; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
};

// UVFXTrackInstanceDirector::DirectorFlags bits.
inline constexpr uint8 VORLDIR_Finished = 0x01;

class UVFXTrackInstanceDirector : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceDirector, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    uint8 DirectorFlags = 0;
    // ---- Battle tracks: the units the death track hands to the director ----
    TArray<AActor*> OwnedUnits;
    // ---- end of battle tracks ----
};
