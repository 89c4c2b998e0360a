#include "Bench/Development/Src/VFX/Vorl/VorlBenchTrack.h"

IMPLEMENT_CLASS(UBenchTrack)
IMPLEMENT_CLASS(UBenchTrackInstance)

UVFXTrackInstance* UBenchTrack::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UBenchTrackInstance>(this, Outer);
}
