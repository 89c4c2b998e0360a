/*
 * Rewrites a particle's relative time to replay part of its life, keeps an audio component at a
 * particle's position, and raises the hook's pre-frame stop while an emitter updates. The loop and
 * sound modules each keep one 32-bit value per particle in the payload at Offset: the passes done,
 * or a handle to the sound. Spawn must fill that value before Update reads it. A sound's handle
 * and VFXPF_SoundPlaying are set and cleared as a pair, and whichever of Update and KillParticle
 * comes first ends the sound.
 */
#include "Development/Src/VFX/Particle/VFXModuleLife.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/SoundCue.h"

IMPLEMENT_CLASS(UVFXParticleModuleLifeLoop)
IMPLEMENT_CLASS(UVFXParticleModuleSound)
IMPLEMENT_CLASS(UVFXParticleModulePreFrameStop)

// ---------------------------------------------------------------------------
// Life loop

void UVFXParticleModuleLifeLoop::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleLifeLoop, LoopStartFrame, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleLifeLoop, LoopEndFrame, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleLifeLoop, LoopCount, CPF_Edit);
}

void UVFXParticleModuleLifeLoop::PostEditChange(FProperty* PropertyThatChanged)
{
    // Clamped before the base version runs, so that it sees the corrected values. A LoopCount of
    // -3 becomes 0, which means looping for ever, not playing no pass.
    for (int32* Field : {&LoopStartFrame, &LoopEndFrame, &LoopCount})
        *Field = Max(*Field, 0);
    Super::PostEditChange(PropertyThatChanged);
}

void UVFXParticleModuleLifeLoop::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    // The flag belongs to the module, so one spawn opens Update for all particles that share it.
    // The pass counter below is the particle's own and starts at 0.
    LoopFlags |= VFXLIFELOOP_Spawned;
    if (Owner && Owner->ParticleData && Offset > 0)
        VFXPayload<int32>(*Owner->GetSpawningParticle(), Offset) = 0;
}

void UVFXParticleModuleLifeLoop::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    if (!(LoopFlags & VFXLIFELOOP_Spawned) || !Owner || !Owner->ParticleData || Offset <= 0)
        return;
    FVFXLoopWindow Window;
    Window.StartTime = FVFXUtility::FramesToSeconds(float(LoopStartFrame));
    Window.EndTime = FVFXUtility::FramesToSeconds(float(LoopEndFrame));
    Window.LoopCount = LoopCount;
    ForEachMovingParticle(
        *Owner,
        [&](FBaseParticle& P)
        {
            // With a reciprocal of 0 the product below would put RelativeTime back to 0 on every
            // update, so such a particle is left as it is.
            if (P.OneOverMaxLifetime == 0.0f)
                return;
            int32& LoopsDone = VFXPayload<int32>(P, Offset);
            // Window serves the whole visit, so the particle's own count is loaded before the jump
            // and stored after it. Without this, one particle's passes would count for the next.
            Window.LoopsDone = LoopsDone;
            // The jump works in seconds and the reciprocal turns its result back into a fraction
            // of life: with a 4 s lifetime (reciprocal 0.25), a jump to 1 s gives a RelativeTime
            // of 0.25.
            P.RelativeTime = FVFXUtility::LoopTimeJump(Window, ParticleAge(P)) * P.OneOverMaxLifetime;
            LoopsDone = Window.LoopsDone;
        },
        EVFXVisit::NotHidden);
}

// ---------------------------------------------------------------------------
// Sound

void UVFXParticleModuleSound::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleSound, SoundCue, CPF_Edit);
}

void UVFXParticleModuleSound::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Reported so that garbage collection keeps the cue while the module refers to it; a null cue
    // is not added.
    if (SoundCue)
        Out.push_back(SoundCue);
}

UAudioComponent* UVFXParticleModuleSound::GetSound(FBaseParticle& Particle, int32 Offset)
{
    return ResolveVFXRef<UAudioComponent>(VFXPayload<uint32>(Particle, Offset));
}

namespace
{
// Puts the sound where the particle is in the world: its transform as the
// instance makes it in 3-axis mode, with a unit size when it has none.
void PlaceSound(FVFXParticleEmitterInstanceBase& Instance, FBaseParticle& P, UAudioComponent& Sound)
{
    FVFXCoreBlock* Core = Instance.GetCore(&P);
    if (!Core)
        return;
    // The transform update below works on the live particle and instance, so their state is saved
    // here and put back at the end. Placing a sound must not change how the particle itself moves
    // or looks.
    const FVector SavedLocation = P.Location;
    const FVector SavedSize = P.Size;
    const int32 RotationOffset = Instance.GetRotationBlockOffset();
    FVFXRotationBlock SavedRotation{};
    if (RotationOffset > 0)
        SavedRotation = VFXPayload<FVFXRotationBlock>(P, RotationOffset);
    const int32 SavedMode = Instance.OrientationMode;
    if (P.Size == FVector())
        P.Size = FVector(1.0f, 1.0f, 1.0f);
    // The mode is the instance's, not the particle's: left at 1, it would affect its other
    // particles too.
    Instance.OrientationMode = 1;
    Instance.UpdateParticleTransform(&P, 0.0f);
    // Row 3 of the matrix holds the translation. Only that is passed on, so the sound takes no
    // rotation or scale from the particle.
    const FVector Where(Core->Transform[3][0], Core->Transform[3][1], Core->Transform[3][2]);
    Sound.Location = Where;
    Sound.SetTransformAndUpdate(FTranslationMatrix(Where));
    P.Location = SavedLocation;
    P.Size = SavedSize;
    if (RotationOffset > 0)
        VFXPayload<FVFXRotationBlock>(P, RotationOffset) = SavedRotation;
    Instance.OrientationMode = SavedMode;
}

void ForgetSound(FBaseParticle& P, int32 Offset)
{
    // Handle and flag go together, since Update needs both and KillParticle tests the flag first.
    SetVFXRef(VFXPayload<uint32>(P, Offset), nullptr);
    P.Flags &= ~VFXPF_SoundPlaying;
}
} // namespace

void UVFXParticleModuleSound::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!SoundCue || !Instance || !Instance->ParticleIndices || !Instance->Component || Offset <= 0)
        return;
    UAudioComponent* Sound = CreateAudioComponent(SoundCue, Instance->Component->GetOwner(), true, true);
    if (!Sound)
        return;
    Sound->AudioFlags &= ~AC_UseOwnerLocation; // it sounds where the particle is
    FBaseParticle& P = *Instance->GetSpawningParticle();
    SetVFXRef(VFXPayload<uint32>(P, Offset), Sound);
    P.Flags |= VFXPF_SoundPlaying;
    PlaceSound(*Instance, P, *Sound);
}

void UVFXParticleModuleSound::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!SoundCue || !Instance || Offset <= 0)
        return;
    const float Duration = SoundCue->GetCueDuration();
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              UAudioComponent* Sound = GetSound(P, Offset);
                              if (!Sound || !(P.Flags & VFXPF_SoundPlaying))
                                  return;
                              // A sound is over only when the age is past the cue's length; at
                              // exactly that length it is still placed. KillParticle draws the
                              // line at the same point.
                              if (ParticleAge(P) > Duration)
                              {
                                  if (FAudioDevice* Device = GetAudioDevice())
                                      Device->RemoveComponent(Sound);
                                  // Done even without an audio device, so that later updates pass
                                  // over this particle.
                                  ForgetSound(P, Offset);
                              }
                              else
                                  PlaceSound(*Instance, P, *Sound);
                          });
}

void UVFXParticleModuleSound::KillParticle(FBaseParticle* Particle, int32 Offset)
{
    if (!SoundCue || !Particle || Offset <= 0 || !(Particle->Flags & VFXPF_SoundPlaying))
        return;
    // A sound needs stopping only if the particle dies before the cue ends: with a 2 s cue, death
    // at 1.5 s stops it, while death at 2.5 s only clears the handle and flag.
    if (SoundCue->GetCueDuration() >= ParticleAge(*Particle))
        if (UAudioComponent* Sound = GetSound(*Particle, Offset))
        {
            Sound->Stop();
            if (FAudioDevice* Device = GetAudioDevice())
                Device->RemoveComponent(Sound);
        }
    ForgetSound(*Particle, Offset);
}

// ---------------------------------------------------------------------------
// Pre-frame stop

void UVFXParticleModulePreFrameStop::Update(FParticleEmitterInstance*, int32, float)
{
    // Set again on each update, so the stop returns with the first update after a reset.
    GetVFXHookOrDefaults().SetPreFrameStop(1);
}

void UVFXParticleModulePreFrameStop::ResetModule(FParticleEmitterInstance*, int32, float)
{
    GetVFXHookOrDefaults().SetPreFrameStop(0);
}
