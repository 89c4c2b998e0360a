// An ambient sound actor: plays its cue from where it stands, from the
// moment it is in the world (levels' music beds and room tones).
#pragma once

#include "Platform/Engine/World.h"

class UAudioComponent;
class USoundCue;

class AAmbientSound : public AActor
{
    DECLARE_CLASS(AAmbientSound, AActor, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    // Makes the component for the cue (playing when bAutoPlay).
    void BeginPlay() override;

    USoundCue* SoundCue = nullptr;
    bool bAutoPlay = true;
    UAudioComponent* AudioComponent = nullptr;
};
