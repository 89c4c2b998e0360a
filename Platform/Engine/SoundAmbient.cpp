/*
 * Exposes the ambient actor's settings as properties and creates its audio component when play
 * begins.
 */
#include "Platform/Engine/SoundAmbient.h"

#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/SoundCue.h"

IMPLEMENT_CLASS(AAmbientSound)

void AAmbientSound::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AAmbientSound, SoundCue, CPF_Edit);
    VDK_PROPERTY(AAmbientSound, bAutoPlay, CPF_Edit);
    // Transient, since BeginPlay makes the component afresh.
    VDK_PROPERTY(AAmbientSound, AudioComponent, CPF_Transient);
}

void AAmbientSound::BeginPlay()
{
    bHasAudio = true;
    AudioComponent = CreateAudioComponent(SoundCue, this, bAutoPlay, true);
}
