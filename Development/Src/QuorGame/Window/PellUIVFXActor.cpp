/*
 * Looks after the particle components of one actor that both the world and a UI scene may tick. A
 * world tick raises bTickedByWorld; the next scene tick lowers it and answers false, so the
 * effects do not advance twice. Finished effects are detached before either kind of tick.
 */
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"

#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(APellUIVFXActor)

int32 APellUIVFXActor::DetachFinishedEffects()
{
    int32 Detached = 0;
    const TArray<UActorComponent*>& List = GetComponents();
    for (size_t I = 0; I < List.size();)
    {
        auto* Effect = Cast<UParticleSystemComponent>(List[I]);
        if (Effect && Effect->AllEmittersComplete())
        {
            // The list closes up: the same index is looked at again.
            DetachComponent(Effect);
            ++Detached;
            // Steps on if the component is still in place, which would otherwise loop for ever.
            if (I < List.size() && List[I] == Effect)
                ++I;
            continue;
        }
        ++I;
    }
    return Detached;
}

void APellUIVFXActor::Tick(float DeltaSeconds)
{
    DetachFinishedEffects();
    Super::Tick(DeltaSeconds);
    bTickedByWorld = true;
}

bool APellUIVFXActor::TickForScene(float DeltaSeconds)
{
    if (bTickedByWorld)
    {
        bTickedByWorld = false;
        return false;
    }
    DetachFinishedEffects();
    Super::Tick(DeltaSeconds);
    return true;
}

void APellUIVFXActor::BeginDestroy()
{
    // Walks a copy, because detaching shortens the list.
    for (UActorComponent* Component : TArray<UActorComponent*>(GetComponents()))
        if (Cast<UParticleSystemComponent>(Component))
            DetachComponent(Component);
    Super::BeginDestroy();
}

AActor* PellUI_GetEffectActor()
{
    return GWorld ? GWorld->GetOrSpawnKeyedActor(PELL_UI_VFX_ACTOR_KEY, APellUIVFXActor::StaticClass()) : nullptr;
}
