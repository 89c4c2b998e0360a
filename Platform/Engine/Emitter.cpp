/*
 * Drives one particle system component for an actor and keeps bCurrentlyActive in step with it.
 * BeginPlay and SetTemplate can each create the component, so either may come first; both copy its
 * active state after setting it up. The component reports its end through OnSystemFinished, which
 * leads to OnParticleSystemFinished and, if asked for, to Destroy.
 */
#include "Platform/Engine/Emitter.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/ParticleSystemComponent.h"

IMPLEMENT_CLASS(AEmitter)

void AEmitter::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AEmitter, ParticleSystemComponent, CPF_Edit);
    VDK_PROPERTY(AEmitter, bDestroyOnSystemFinish, CPF_Edit);
    VDK_PROPERTY(AEmitter, bCurrentlyActive, CPF_Transient);
}

AEmitter::AEmitter() = default;

void AEmitter::BeginPlay()
{
    AActor::BeginPlay();
    if (!ParticleSystemComponent)
        ParticleSystemComponent = ConstructObject<UParticleSystemComponent>(this);
    // The callback captures this without owning it, so it must not be called once the actor is
    // gone.
    ParticleSystemComponent->OnSystemFinished = [this](UParticleSystemComponent* C)
    { OnParticleSystemFinished(C); };
    if (!ParticleSystemComponent->IsAttached())
        AttachComponent(ParticleSystemComponent);
    bCurrentlyActive = ParticleSystemComponent->bIsActive;
}

void AEmitter::SetTemplate(UParticleSystem* NewTemplate, bool bDestroyOnFinish)
{
    if (!ParticleSystemComponent)
    {
        ParticleSystemComponent = ConstructObject<UParticleSystemComponent>(this);
        ParticleSystemComponent->OnSystemFinished = [this](UParticleSystemComponent* C)
        { OnParticleSystemFinished(C); };
        AttachComponent(ParticleSystemComponent);
    }
    // Stored before the template starts, so a system that finishes at once already meets the new
    // choice.
    bDestroyOnSystemFinish = bDestroyOnFinish;
    ParticleSystemComponent->SetTemplate(NewTemplate);
    if (NewTemplate && !ParticleSystemComponent->bIsActive)
        ParticleSystemComponent->ActivateSystem();
    bCurrentlyActive = ParticleSystemComponent->bIsActive;
}

void AEmitter::OnParticleSystemFinished(UParticleSystemComponent* FinishedComponent)
{
    if (FinishedComponent != ParticleSystemComponent)
        return;
    bCurrentlyActive = false;
    if (bDestroyOnSystemFinish)
        Destroy();
}
