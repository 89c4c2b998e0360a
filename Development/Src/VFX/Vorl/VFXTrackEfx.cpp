/*
 * Spawns one particle component when a track instance starts, moves, scales, colours and fades it
 * on each update, and deactivates it at the stop. The free VorlEffect_ functions hold the steps
 * that need no track settings, and the track's methods call them with values picked by its effect
 * flags and the play request. The instance's Effect pointer links the calls: start sets it, update
 * does nothing while it is null, and stop clears it. Start decides template, followed mesh and
 * light flags once, while update rebuilds scale, colour, alpha and option bit from scratch every
 * time.
 */
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"

#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXTemplate.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/GameClient.h"

IMPLEMENT_CLASS(UVFXTrackEfx)
IMPLEMENT_CLASS(UVFXTrackInstanceEfx)

namespace
{
// A followed mesh scaled this small is a hidden weapon.
constexpr float HiddenWeaponScale = 0.2f;
// Light flags of a template without a light module.
constexpr uint32 NoLightModuleFlags = 1;
// The screen effects' scale is made for a viewport this wide.
constexpr float ScreenReferenceWidth = 1.0f / 1280.0f;
// The hide requests the light override marks units with.
constexpr uint32 HideRequestCaster = 0x400;
// The assert below ties the two bits to ACTORBATTLE_HideRequested, so a change to either value or
// to that mask fails to build until they agree again.
constexpr uint32 HideRequestTarget = 0x800;
static_assert((HideRequestCaster | HideRequestTarget) == ACTORBATTLE_HideRequested);

// The first light module's flags of the template.
uint32 _TemplateLightFlags(const UParticleSystem* Template)
{
    // Only LOD level 0 of each emitter is searched, and empty emitters or levels are skipped. The
    // first light module found ends the search even when it has no LightData, in which case the
    // answer is the same 1 as for a template without a light module.
    if (Template)
        for (const UParticleEmitter* Emitter : Template->Emitters)
        {
            const UParticleLODLevel* Level = Emitter ? Emitter->GetLODLevel(0) : nullptr;
            if (!Level)
                continue;
            for (const UParticleModule* Module : Level->Modules)
                if (const auto* Light = Cast<UVFXParticleModuleLight>(Module))
                    return Light->LightData ? Light->LightData->LightFlags : NoLightModuleFlags;
        }
    return NoLightModuleFlags;
}

USkeletalMeshComponent* _ActorMesh(AActor* Unit)
{
    if (auto* Pawn = Cast<AQuorPawnBase>(Unit))
        return Pawn->GetBodyMesh();
    if (auto* MeshActor = Cast<ASkeletalMeshActor>(Unit))
        return MeshActor->SkeletalMeshComponent;
    return nullptr;
}

float _EquipSize(const FVorlPlayParam& Request, bool bTarget)
{
    // The mask keeps the index within 0 to 3 whatever the request holds; slot 5, for instance,
    // reads entry 1.
    const uint8 Slot = (bTarget ? Request.TargetEquipSlot : Request.CasterEquipSlot) & 3;
    return bTarget ? Request.EquipLengthC[Slot] : Request.EquipLengthA[Slot];
}

float _ViewportWidth()
{
    // Each link of the chain may be null. The width is then 0, which brings the scale of a screen
    // effect to zero in UpdateInstance.
    const UGameViewportClient* Client = GEngine ? GEngine->GameViewport : nullptr;
    const FViewport* Viewport = Client ? Client->Viewport : nullptr;
    return Viewport ? float(Viewport->GetSizeX()) : 0.0f;
}
} // namespace

// ---------------------------------------------------------------------------
// What both effect kinds do

float VorlEffect_SizeFactor(const AQuorPawnBase* Unit, bool bHeight, bool bRadius)
{
    // The three factors agree on one reference body: height 100 and radius 50 give 150 *
    // 0.006666667, 100 * 0.01 and 50 * 0.02, each about 1. A null unit leaves the scale unchanged.
    if (!Unit)
        return 1.0f;
    if (bHeight && bRadius)
        return (Unit->CollisionHeight + Unit->CollisionRadius) * 0.006666667f;
    if (bHeight)
        return Unit->CollisionHeight * 0.01f;
    if (bRadius)
        return Unit->CollisionRadius * 0.02f;
    return 1.0f;
}

UParticleSystemComponent* VorlEffect_Spawn(UVFXTrackInstance* Instance, UVFXParticleSystem* Template,
                                           const FVector& Location, int32 SpawnOption, uint8 TimeScaleMode)
{
    UParticleSystemComponent* Effect =
        SpawnEffect(Template, nullptr, NAME_None, Location, FRotator(), SpawnOption, true);
    if (!Effect)
        return nullptr;
    // The effect goes on the list of the top-most parent, not of the component that plays the
    // track, so nested timelines collect their effects in one place.
    if (UVFXVorlComponent* Owner = Instance->Owner)
        Owner->GetTopParent()->SpawnedEffects.push_back(Effect);
    Effect->TimeScaleMode = TimeScaleMode;
    // Starts with the follow-mesh bit off; VorlEffect_Follow decides it afterwards.
    Effect->VFXFlags &= ~PSCFLAG_FollowMesh;
    return Effect;
}

void VorlEffect_Register(UParticleSystemComponent* Effect, const FVorlPlayParam& Request)
{
    // The request's extra value is the number (or word index) the effect's
    // font emitters show.
    if (Request.PlayFlags & VORLPLAY_CopyExtraValue)
        SetComponentDisplayValue(*Effect, int32(Request.ExtraValue));
    // Registered under the id as its group: the stacking of its numbers
    // looks the effect up by its group id.
    if (Request.RegistryId != -1)
        JoinComponentGroup(GetVFXHookOrDefaults(), Effect, Request.RegistryId);
}

void VorlEffect_Follow(UParticleSystemComponent* Effect, UObject* Mesh, bool bFollowBit)
{
    // Pointer and bit are independent. A mesh can be stored with the bit off, as for a pawn's body
    // mesh, and VorlEffect_WeaponAlpha looks at the pointer alone.
    Effect->FollowedMesh = Mesh;
    if (bFollowBit)
        Effect->VFXFlags |= PSCFLAG_FollowMesh;
    else
        Effect->VFXFlags &= ~PSCFLAG_FollowMesh;
}

void VorlEffect_DeactivateOnLoopRelease(const UVFXTrackInstance* Instance, UParticleSystemComponent* Effect,
                                        uint32& State)
{
    // The state bit makes this a one-time action although it is called on every update. A track
    // without the loop flag never gets past this test, nor does one that is still looping.
    if (!Effect || (State & VORLEFXSTATE_Deactivated) || !Instance->Track->HasFlag(VORLTRACK_Loop) ||
        Instance->IsLooping())
        return;
    Effect->DeactivateSystem();
    State |= VORLEFXSTATE_Deactivated;
}

void VorlEffect_Stop(UParticleSystemComponent*& Effect)
{
    // The pointer is taken by reference so that the caller's own member becomes null; a second
    // stop then returns here.
    if (!Effect)
        return;
    Effect->DeactivateSystem();
    Effect->FollowedMesh = nullptr;
    Effect = nullptr;
}

void VorlEffect_SetScreenDepth(UParticleSystemComponent* Effect, float Depth)
{
    // Emitter instances that are not of the VFX kind give null from the cast and keep their depth.
    for (FParticleEmitterInstance* Emitter : Effect->EmitterInstances)
        if (FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Emitter))
            VFX->DepthBias = Depth;
}

float VorlEffect_WeaponAlpha(const UParticleSystemComponent* Effect, float Alpha)
{
    // The effect is made transparent rather than deactivated, so it shows again as soon as the
    // mesh is scaled above the limit. Without a followed skeletal mesh Alpha passes through
    // unchanged.
    const auto* Mesh = Cast<USkeletalMeshComponent>(Effect->FollowedMesh);
    return Mesh && Mesh->Scale <= HiddenWeaponScale ? 0.0f : Alpha;
}

bool VorlEffect_IsFinished(bool bBaseFinished, bool bWaitEmitters, const UParticleSystemComponent* Effect)
{
    // The base test comes first and can't be overridden by complete emitters. A null effect has
    // nothing to wait for and counts as complete.
    if (!bBaseFinished)
        return false;
    return !bWaitEmitters || !Effect || Effect->AllEmittersComplete();
}

void VorlEffect_Apply(UParticleSystemComponent* Effect, const FMatrix& Placement, const FVector& Scale,
                      const FVector& Colour, float Alpha, float Scalar)
{
    // The component's relative scale is written and its offset and rotation are zeroed before the
    // transform update, so position and rotation come from Placement alone.
    Effect->Scale3D = Scale;
    Effect->Translation = FVector();
    Effect->Rotation = FRotator();
    Effect->SetTransformAndUpdate(Placement);
    Effect->SetVFXColor(Colour.X, Colour.Y, Colour.Z, Alpha);
    Effect->SetVFXScalar(Scalar);
}

UVFXParticleSystem* VorlEffect_ResolveTemplate(UVFXParticleSystem* Template, const FString& ResourceTemplate,
                                               FString& ResolvedName, AActor* Unit, FVorlPlayParam& Request,
                                               const FVector& Location)
{
    // A directly assigned template wins and ResolvedName is left untouched. Otherwise the cast
    // turns a resource of another type into null, which callers must handle.
    if (Template)
        return Template;
    return Cast<UVFXParticleSystem>(ResolveTrackResource(ResolvedName, EVorlResourceKind::ParticleSystem,
                                                         Unit, Request, ResourceTemplate, Location));
}

// ---------------------------------------------------------------------------
// The effect track

void UVFXTrackEfx::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackEfx, EffectTemplate, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx, ResourceTemplate, CPF_Edit);
    // Transient, unlike its neighbours: the name is filled in at run time and is not authored. It
    // lives on the track, so all instances of one track share it.
    VDK_PROPERTY(UVFXTrackEfx, ResolvedName, CPF_Transient);
    VDK_PROPERTY(UVFXTrackEfx, EffectFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx, ScalarCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx, Label, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx, TimeScaleMode, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx, ScaleCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx, ColourCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx, AlphaCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx, SpawnOption, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackEfx::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceEfx>(this, Outer);
}

void UVFXTrackEfx::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Efx = Cast<UVFXTrackInstanceEfx>(Instance);
    if (!Efx || !Efx->Owner)
        return;
    // Reset before any of the returns below. A restarted instance can then be deactivated on loop
    // release again, and one whose template or spawn fails has a null Effect, which update and
    // stop ignore.
    Efx->EfxState &= ~VORLEFXSTATE_Deactivated;
    Efx->Effect = nullptr;
    Efx->ScaleFactor = 1.0f;
    FVector Location;
    if (Efx->LocationSource)
        Efx->LocationSource->GetLocation(Location);

    FVorlPlayParam& Request = Efx->Owner->GetPlayParam();
    const bool bScreen = (Request.PlayFlags & VORLPLAY_ScreenEffect) != 0;
    AActor* Unit = Efx->Owner->GetUnit(HasEffectFlag(VORLEFX_OnTarget) ? 1 : 0);
    auto* Pawn = Cast<AQuorPawnBase>(Unit);
    // Pawn is passed, not Unit, so a unit that is not a pawn resolves the resource with a null
    // unit.
    UVFXParticleSystem* Template =
        VorlEffect_ResolveTemplate(EffectTemplate, ResourceTemplate, ResolvedName, Pawn, Request, Location);
    if (!Template)
        return;
    UParticleSystemComponent* Effect = VorlEffect_Spawn(Efx, Template, Location, SpawnOption, TimeScaleMode);
    if (!Effect)
        return;
    // Stored before the equipment mesh lookup can return early, so update and stop handle the
    // effect in that case too.
    Efx->Effect = Effect;
    if (Request.PlayFlags & VORLPLAY_NotSequenceStep)
        if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
            Battle->KeptParticles.push_back(Effect);

    AActor* Caster = Efx->Owner->GetUnit(0);
    if (Pawn)
    {
        if (HasEffectFlag(VORLEFX_OnEquipMesh))
        {
            // Mesh and slot both come from the caster, even when VORLEFX_OnTarget made unit B the
            // effect's unit.
            USkeletalMeshComponent* Mesh = GetUnitMesh(Caster, Request.CasterEquipSlot, Request);
            if (!Mesh)
                return;
            VorlEffect_Follow(Effect, Mesh, true);
        }
        else
        {
            VorlEffect_Follow(Effect, Pawn->GetBodyMesh(), false);
        }
    }
    else
    {
        // Without a pawn only a skeletal mesh actor supplies a mesh; anything else follows null.
        // For a screen effect this mesh stays, with the bit set, while other effects on equipment
        // have it replaced just below, where a null mesh is accepted.
        VorlEffect_Follow(Effect, Cast<ASkeletalMeshActor>(Unit) ? _ActorMesh(Unit) : nullptr, bScreen);
        if (HasEffectFlag(VORLEFX_OnEquipMesh) && !bScreen)
            VorlEffect_Follow(Effect, GetUnitMesh(Unit, Request.CasterEquipSlot, Request), true);
    }

    VorlEffect_Register(Effect, Request);
    if (HasEffectFlag(VORLEFX_LightOverride))
    {
        // Light bits 2, 3, 20 and 21 are cleared first so that the track's flags replace the
        // template's values instead of adding to them. With EffectFlags 0x1600 and template flags
        // 1, the shifts give 0x4 and 0x100000, and the result is 0x100005.
        uint32 Light = _TemplateLightFlags(Template) & ~(0xCu | 0x300000u);
        Light |= (EffectFlags >> 8) & 0xCu;      // flag bits 10-11 to light bits 2-3
        Light |= (EffectFlags << 8) & 0x300000u; // flag bits 12-13 to light bits 20-21
        Effect->LightOverrideFlags = Light;
        Effect->VFXFlags |= PSCFLAG_LightOverride;
    }
    // Runs last, when the followed mesh, display value, group and light flags are already on the
    // component.
    GetVFXHookOrDefaults().SetupEffectComponent(Effect, &Request);
}

void UVFXTrackEfx::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Efx = Cast<UVFXTrackInstanceEfx>(Instance);
    UParticleSystemComponent* Effect = Efx ? Efx->Effect : nullptr;
    if (!Effect || !Efx->Owner)
        return;
    VorlEffect_DeactivateOnLoopRelease(Efx, Effect, Efx->EfxState);
    Efx->FollowSources();

    // Curves are read relative to the track's start: at local time 2.5 with StartTime 2.0 they are
    // evaluated at 0.5.
    const float T = Efx->LocalTime - StartTime;
    const FVector Colour = ColourCurve.Evaluate(T);
    float Alpha = AlphaCurve.Evaluate(T);
    FVector Scale = ScaleCurve.Evaluate(T);
    const float Scalar = ScalarCurve.Evaluate(T);

    UVFXVorlComponent* Owner = Efx->Owner;
    const FVorlPlayParam& Request = Owner->GetPlayParam();
    const bool bScreen = (Request.PlayFlags & VORLPLAY_ScreenEffect) != 0;
    // The size unit has its own flag and may differ from the unit the effect belongs to. If it is
    // a pawn, the follow bit stays as the start left it; otherwise the bit is decided anew here on
    // each update.
    const auto* SizeUnit = Cast<AQuorPawnBase>(Owner->GetUnit(HasEffectFlag(VORLEFX_SizeOnTarget) ? 1 : 0));
    if (SizeUnit)
        Scale *= VorlEffect_SizeFactor(SizeUnit, HasEffectFlag(VORLEFX_ScaleHeight),
                                       HasEffectFlag(VORLEFX_ScaleRadius));
    else if (HasEffectFlag(VORLEFX_OnEquipMesh) || bScreen)
        Effect->VFXFlags |= PSCFLAG_FollowMesh;
    else
        Effect->VFXFlags &= ~PSCFLAG_FollowMesh;

    bool bOption = false;
    if (bScreen)
    {
        if (const AActor* Caster = Owner->GetUnit(0))
            Scale *= Caster->DrawScale3D;
        // Scales in proportion to the viewport width: 1920 pixels give 1920 / 1280 = 1.5.
        Scale *= _ViewportWidth() * ScreenReferenceWidth;
        VorlEffect_SetScreenDepth(Effect, VORLEFX_ScreenDepth);
    }
    else
    {
        bOption = HasEffectFlag(VORLEFX_Option);
        // The size is a percentage, so 150 scales by 1.5. Screen effects never reach this branch,
        // and their option bit is cleared below.
        if (HasEffectFlag(VORLEFX_ScaleEquipSize))
            Scale *= _EquipSize(Request, HasEffectFlag(VORLEFX_SizeOnTarget)) * 0.01f;
    }
    Scale *= Efx->ScaleFactor;

    Alpha *= Owner->GetUnitAlpha();
    if (HasEffectFlag(VORLEFX_OnEquipMesh) && !bScreen)
        Alpha = VorlEffect_WeaponAlpha(Effect, Alpha);
    VorlEffect_Apply(Effect, FRotationTranslationMatrix(Efx->Rotation, Efx->Location), Scale, Colour, Alpha,
                     Scalar);
    if (bOption)
        Effect->VFXFlags |= PSCFLAG_EffectOption;
    else
        Effect->VFXFlags &= ~PSCFLAG_EffectOption;

    if (HasEffectFlag(VORLEFX_LightOverride))
    {
        // The same two flags also supplied light bits 20 and 21 at the start. The requests are set
        // again on every update and are not cleared by this track.
        if (HasEffectFlag(VORLEFX_MarkCaster))
            if (AActor* Caster = Owner->GetUnit(0))
                Caster->ActorFlags |= HideRequestCaster;
        if (HasEffectFlag(VORLEFX_MarkTarget))
            if (AActor* Target = Owner->GetUnit(1))
                Target->ActorFlags |= HideRequestTarget;
    }
}

void UVFXTrackEfx::OnInstanceStop(UVFXTrackInstance* Instance)
{
    if (auto* Efx = Cast<UVFXTrackInstanceEfx>(Instance))
        VorlEffect_Stop(Efx->Effect);
}

// ---------------------------------------------------------------------------

void UVFXTrackInstanceEfx::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Reports the spawned component as referenced for as long as the instance holds it; after a
    // stop the pointer is null and nothing is added.
    if (Effect)
        Out.push_back(Effect);
}

bool UVFXTrackInstanceEfx::IsFinished() const
{
    const auto* EfxTrack = Cast<UVFXTrackEfx>(Track);
    // If the track is not an effect track the wait flag counts as off, leaving the base result
    // alone to decide.
    return VorlEffect_IsFinished(Super::IsFinished(),
                                 EfxTrack && EfxTrack->HasEffectFlag(VORLEFX_WaitEmitters), Effect);
}
