// The track kind of the timeline benchmarks: its update does a little work
// on the instance.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

class UBenchTrack : public UVFXTrack
{
    DECLARE_CLASS(UBenchTrack, UVFXTrack, CLASS_None, QuorGame)
public:
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override
    {
        Instance->Location.X += DeltaSeconds;
    }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
};

class UBenchTrackInstance : public UVFXTrackInstance
{
    DECLARE_CLASS(UBenchTrackInstance, UVFXTrackInstance, CLASS_Transient, QuorGame)
};
