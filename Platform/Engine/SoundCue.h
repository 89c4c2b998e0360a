// A sound cue: the asset the game plays, a graph of sound nodes with its
// sound class and volume.
#pragma once

#include "Platform/Engine/SoundNode.h"

class USoundCue : public UObject
{
    DECLARE_CLASS(USoundCue, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);

    // The longest time the cue plays (GIndefinitelyLoopingDuration when it
    // loops for ever); 0 with a warning once when the graph loops onto itself.
    float GetCueDuration();
    // The waves to play now; false with a warning once naming the cue when
    // its graph loops onto itself (Out is then empty).
    bool ParseWaves(TArray<FSoundWaveChoice>& Out);
    // The first node or one of its direct children is a looping node.
    bool IsLooping() const;

    USoundNode* FirstNode = nullptr;
    FName SoundClass = FName(TEXT("SE"));
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;

private:
    void WarnCycle();
    bool bCycleWarned = false;
};

// The cue Name of package Package, loaded when not in memory; null with a
// warning once per name when it does not exist.
USoundCue* LoadSoundCue(const FString& Package, const FString& Name);
// Forgets which missing names were reported (tests).
void ResetMissingSoundWarnings();

// Makes the sound classes (nodes, cues, audio components, ambient sound actors) known.
void appRegisterSoundClasses();
