// The game's steps in the engine's particle system: each slot asks the
// installed effect hook object (the engine's answer where none is
// installed), so that the effect runtime substitutes classes, scales time,
// holds and warms effects and takes part in spawning and render data.
#pragma once

#include "Platform/Engine/ParticleHooks.h"

class FMaterialRenderProxy;
class FPrimitiveDrawInterface;
class UParticleSystemComponent;
class VFXParameterProxy;
struct FBaseParticle;
struct FDynamicSpriteEmitterDataBase;
struct FDynamicVFXEmitterDataBase;

struct FWorldHooks;

// Fills the particle slots with the game's steps.
void Particle_InstallHooks(FParticleSystemHooks& Hooks);
// The world's per-actor pass sends each status mesh's effect status.
void Particle_InstallWorldHooks(FWorldHooks& Hooks);

// The steps that are the game's own arithmetic (the slots call these).
// The engine's inactivity test is left out in play, while warming up and
// for a component drawn in 2D.
bool Particle_SkipInactivityTest(const UParticleSystemComponent* Component);
// The fixed step of a component that does not tick in real time: the
// frame's delta undone from the timeline's time scales, times the effect
// rate in scaled mode; 0 (nothing advances) while a scale is 0.
float Particle_GetFixedTimeStep(const UParticleSystemComponent* Component, float DeltaTime);
// The editor preview's delta: in fixed-step play it collects increments in
// the loop-end timer's storage and releases one fixed step at a time.
float Particle_GetEditorPreviewDelta(UParticleSystemComponent* Component, float DeltaTime);
// A sub-UV draw's lock from an effect axis: along +X, +Y or +Z alone the
// lock mode becomes 8, 9 or 10; any other axis keeps the mode and gives the
// vectors (up the axis, right the view's second row crossed with it) and
// true; a zero axis changes nothing.
bool Particle_AdjustSubUVAxisLock(const FVector& Axis, const FMatrix& ViewMatrix, uint8& InOutLockMode,
                                  FVector& OutRight, FVector& OutUp);
// A camera-facing mesh particle's rotation: the effect layer's facing basis
// of the way from the particle to the view origin and a second vector (in
// axis mode 2 the effect axis, else the view's up axis in facing mode 0 or
// the way towards the camera in facing mode 2). A way or side vector of
// less than half a unit squared becomes +X.
FMatrix Particle_MakeMeshFacingRotation(const FVector& Location, const FVector& ViewOrigin,
                                        const FMatrix& ViewMatrix, int32 FacingMode, int32 AxisMode,
                                        const FVector& Axis);

// The particle a one-particle sub-UV batch draws (the effect data's walk,
// or the engine fill's only particle); null for a batch of more or none.
const FBaseParticle* Particle_GetReferenceParticle(const FDynamicSpriteEmitterDataBase& Data);
// The effect blocks of a particle the material reads through the proxy:
// the tagged texture matrices as its sub-UV table, the status colours and
// the named scalars, colours and textures in use.
void Particle_TakeOverBlocks(const FDynamicVFXEmitterDataBase& Data, const FBaseParticle& Particle,
                             VFXParameterProxy& Proxy);
// An effect record's sub-UV batch draws through a parameter proxy over the
// emitter's material (kept by PDI), with the reference particle's blocks;
// false (nothing drawn) when that particle is see-through or of no size.
// Other records keep the emitter's material.
bool Particle_PrepareSubUVBatch(FDynamicSpriteEmitterDataBase& Data, FPrimitiveDrawInterface& PDI,
                                const FMaterialRenderProxy*& InOutProxy);
