// The actor that holds every screen particle effect of the windows: the
// world's keyed actor 4. Effects whose emitters have all finished come off
// it by themselves.
#pragma once

#include "Platform/Engine/Actor.h"

inline constexpr int32 PELL_UI_VFX_ACTOR_KEY = 4;

class APellUIVFXActor : public AActor
{
    DECLARE_CLASS(APellUIVFXActor, AActor, CLASS_None, QuorGame)
public:
    // Detaches every finished particle component (the world's tick).
    void Tick(float DeltaSeconds) override;
    // Detaches every particle component.
    void BeginDestroy() override;

    // The tick a UI scene gives the actor: the same as the world's, unless
    // the world has ticked the actor since the scene's last call (it then
    // ticks its effects itself). Answers whether it ticked, so that the
    // scene ticks the components too.
    bool TickForScene(float DeltaSeconds);

    // Detaches the attached particle components whose emitters have all
    // finished; answers how many.
    int32 DetachFinishedEffects();

private:
    bool bTickedByWorld = false;
};

// The world's UI effect actor, spawned when missing; null without a world.
AActor* PellUI_GetEffectActor();
