// The placeable effect actor: it plays one particle system and can destroy
// itself once the system has finished.
#pragma once

#include "Platform/Engine/Actor.h"

class UParticleSystem;
class UParticleSystemComponent;

class AEmitter : public AActor
{
    DECLARE_CLASS(AEmitter, AActor, CLASS_Placeable, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    AEmitter();
    void BeginPlay() override;

    // Plays NewTemplate; with bDestroyOnFinish the actor goes once it has finished.
    void SetTemplate(UParticleSystem* NewTemplate, bool bDestroyOnFinish = false);
    // The component's finished event.
    virtual void OnParticleSystemFinished(UParticleSystemComponent* FinishedComponent);

    UParticleSystemComponent* ParticleSystemComponent = nullptr;
    bool bDestroyOnSystemFinish = false;
    bool bCurrentlyActive = false;
};
