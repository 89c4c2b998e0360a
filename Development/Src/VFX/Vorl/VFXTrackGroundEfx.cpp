/*
 * Picks a particle system by the ground under the track's location, spawns it once when the
 * instance starts, and restyles it on later updates. The start leaves the component in the
 * instance's Effect, which update, stop and the finished test read; a start that finds no template
 * or gets no component leaves it null, and the update then does nothing. The update moves the
 * effect with its sources and reads the four curves at the time since the track's start.
 */
#include "Development/Src/VFX/Vorl/VFXTrackGroundEfx.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXTemplate.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleSystemComponent.h"

IMPLEMENT_CLASS(UVFXTrackGroundEfx)
IMPLEMENT_CLASS(UVFXTrackInstanceGroundEfx)

static_assert(VORLGROUND_Deactivated == VORLEFXSTATE_Deactivated, "the effect kinds share the loop release");

void UVFXTrackGroundEfx::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackGroundEfx, GroundEfxName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackGroundEfx, GroundEfxFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackGroundEfx, GroundScalarCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackGroundEfx, GroundScaleCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackGroundEfx, GroundColorCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackGroundEfx, GroundAlphaCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackGroundEfx, GroundSortBias, CPF_Edit);
    VDK_PROPERTY(UVFXTrackGroundEfx, GroundDrawLayer, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackGroundEfx::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceGroundEfx>(this, Outer);
}

// For ground "Dirt" and GroundEfxName "Step" the result is "Dirt_Step"; without a ground it is
// "_Step", so an effect for unknown ground needs the leading underscore in its name.
FString UVFXTrackGroundEfx::MakeEffectName(FName Ground) const
{
    // No ground gives the empty text, not "None".
    const FString GroundText = Ground.IsNone() ? FString() : Ground.ToString();
    return GroundText + TEXT("_") + GroundEfxName;
}

void UVFXTrackGroundEfx::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceGroundEfx>(Instance);
    if (!Inst || !Inst->Owner)
        return;
    // State from an earlier run is cleared before the early returns below, so a start that spawns
    // nothing cannot leave the update an old component.
    Inst->GroundFlags &= ~VORLGROUND_Deactivated;
    Inst->Effect = nullptr;
    Inst->Location = FVector();
    // The location must be known before the template is loaded, because the ground name is looked
    // up at this point.
    if (Inst->LocationSource)
        Inst->LocationSource->GetLocation(Inst->Location);

    UVFXParticleSystem* Template =
        LoadParticleSystem(MakeEffectName(GetVorlGroundName(Inst->Location)), false);
    if (!Template)
        return;
    // Spawned active: an effect left inactive would never show.
    UParticleSystemComponent* Effect = VorlEffect_Spawn(Inst, Template, Inst->Location, GroundSortBias, 0);
    if (!Effect)
        return;
    Inst->Effect = Effect;
    FVorlPlayParam& Request = Inst->Owner->GetPlayParam();
    if (Request.PlayFlags & VORLPLAY_NotSequenceStep)
        if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
            Battle->KeptParticles.push_back(Effect);
    // Layer and hook set-up come before the registration, which gets the component fully
    // configured.
    Effect->DepthPriorityGroup = GroundDrawLayer;
    GetVFXHookOrDefaults().SetupEffectComponent(Effect, &Request);
    VorlEffect_Register(Effect, Request);
}

void UVFXTrackGroundEfx::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Inst = Cast<UVFXTrackInstanceGroundEfx>(Instance);
    UParticleSystemComponent* Effect = Inst ? Inst->Effect : nullptr;
    if (!Effect || !Inst->Owner)
        return;
    VorlEffect_DeactivateOnLoopRelease(Inst, Effect, Inst->GroundFlags);
    Inst->FollowSources();
    // Curves run on track time: with StartTime 2.0, a LocalTime of 2.5 reads them at 0.5.
    const float T = Inst->LocalTime - StartTime;
    const FVector Colour = GroundColorCurve.Evaluate(T);
    // The unit's own alpha is multiplied in, so the effect fades together with its unit.
    const float Alpha = GroundAlphaCurve.Evaluate(T) * Inst->Owner->GetUnitAlpha();
    const FVector Scale = GroundScaleCurve.Evaluate(T);
    const float Scalar = GroundScalarCurve.Evaluate(T);
    VorlEffect_Apply(Effect, FRotationTranslationMatrix(Inst->Rotation, Inst->Location), Scale, Colour, Alpha,
                     Scalar);
}

void UVFXTrackGroundEfx::OnInstanceStop(UVFXTrackInstance* Instance)
{
    if (auto* Inst = Cast<UVFXTrackInstanceGroundEfx>(Instance))
        VorlEffect_Stop(Inst->Effect);
}

// ---------------------------------------------------------------------------

void UVFXTrackInstanceGroundEfx::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Reports the component as referenced, so that garbage collection keeps it while the instance
    // holds the pointer.
    if (Effect)
        Out.push_back(Effect);
}

bool UVFXTrackInstanceGroundEfx::IsFinished() const
{
    // A track of another class yields no wait flag, which leaves the base answer without the
    // emitter wait.
    const auto* GroundTrack = Cast<UVFXTrackGroundEfx>(Track);
    return VorlEffect_IsFinished(
        Super::IsFinished(), GroundTrack && (GroundTrack->GroundEfxFlags & VORLGROUND_WaitForEnd), Effect);
}
