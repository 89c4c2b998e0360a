/*
 * Spawns a particle effect when the track starts and, on each update, re-aims and stretches it
 * between two moving points. Reset finds the end point by name, start resolves a template and
 * spawns the component, and update reads both points, evaluates the curves and applies the result.
 * The instance carries the spawned component between these calls, and a null Effect means that
 * update has nothing to drive. Reset has to come before start, because update uses the cached
 * EndPoint and doesn't look it up again.
 */
#include "Development/Src/VFX/Vorl/VFXTrackEfx2point.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(UVFXTrackEfx2point)
IMPLEMENT_CLASS(UVFXTrackInstanceEfx2point)

void UVFXTrackEfx2point::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackEfx2point, EndPointName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, EffectTemplate, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, ResourceTemplate, CPF_Edit);
    // Transient, unlike the edited fields around it: start hands it to VorlEffect_ResolveTemplate
    // together with the two template fields.
    VDK_PROPERTY(UVFXTrackEfx2point, ResolvedName, CPF_Transient);
    VDK_PROPERTY(UVFXTrackEfx2point, EffectFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, ScalarCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, WeaponSlot, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, TimeScaleMode, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, ScaleCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, ColourCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, AlphaCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEfx2point, SpawnOption, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackEfx2point::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceEfx2point>(this, Outer);
}

// A track left at the default 0 follows the slot of the play request. For example, WeaponSlot 3
// gives 2, while 0 and 5 both give RequestSlot.
int32 UVFXTrackEfx2point::GetWeaponSlot(uint8 RequestSlot) const
{
    return WeaponSlot >= 1 && WeaponSlot <= 4 ? WeaponSlot - 1 : RequestSlot;
}

void UVFXTrackEfx2point::ResetInstance(UVFXTrackInstance* Instance)
{
    // Without an owner the end point becomes null, so a pointer from an earlier run isn't kept.
    if (auto* Efx = Cast<UVFXTrackInstanceEfx2point>(Instance))
        Efx->EndPoint = Efx->Owner ? Efx->Owner->FindPointInstance(EndPointName) : nullptr;
}

void UVFXTrackEfx2point::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Efx = Cast<UVFXTrackInstanceEfx2point>(Instance);
    if (!Efx || !Efx->Owner)
        return;
    // Cleared before anything can fail, so that a start which finds no template or spawns nothing
    // leaves update with a null Effect and not the component of an earlier run.
    Efx->Effect = nullptr;
    Efx->ScaleFactor = 1.0f;
    FVector Location;
    if (Efx->LocationSource)
        Efx->LocationSource->GetLocation(Location);
    Efx->Location = Location;

    FVorlPlayParam& Request = Efx->Owner->GetPlayParam();
    const bool bScreen = (Request.PlayFlags & VORLPLAY_ScreenEffect) != 0;
    AActor* Unit = Efx->Owner->GetUnit(HasEffectFlag(VORLEFX2_OnTarget) ? 1 : 0);
    auto* Pawn = Cast<AQuorPawnBase>(Unit);
    UVFXParticleSystem* Template =
        VorlEffect_ResolveTemplate(EffectTemplate, ResourceTemplate, ResolvedName, Unit, Request, Location);
    if (!Template)
        return;
    UParticleSystemComponent* Effect = VorlEffect_Spawn(Efx, Template, Location, SpawnOption, TimeScaleMode);
    if (!Effect)
        return;
    // Stored before a mesh is chosen, so the return below for a missing weapon mesh still leaves a
    // component that update and stop can reach.
    Efx->Effect = Effect;

    AActor* Caster = Efx->Owner->GetUnit(0);
    if (EffectTemplate)
    {
        auto* MeshActor = Cast<ASkeletalMeshActor>(Unit);
        VorlEffect_Follow(Effect, MeshActor ? MeshActor->SkeletalMeshComponent : nullptr, false);
        if (HasEffectFlag(VORLEFX2_OnWeapon) && !bScreen)
            VorlEffect_Follow(Effect, GetUnitMesh(Unit, Request.CasterEquipSlot, Request), true);
    }
    else if (HasEffectFlag(VORLEFX2_OnWeapon))
    {
        // This is the caster's weapon even when the OnTarget flag has made Unit the other unit.
        USkeletalMeshComponent* Weapon = GetUnitMesh(Caster, GetWeaponSlot(Request.CasterEquipSlot), Request);
        if (!Weapon)
            return;
        VorlEffect_Follow(Effect, Weapon, true);
    }
    else
    {
        VorlEffect_Follow(Effect, Pawn ? Pawn->GetBodyMesh() : nullptr, false);
    }
    GetVFXHookOrDefaults().SetupEffectComponent(Effect, &Request);
}

void UVFXTrackEfx2point::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Efx = Cast<UVFXTrackInstanceEfx2point>(Instance);
    UParticleSystemComponent* Effect = Efx ? Efx->Effect : nullptr;
    if (!Effect || !Efx->Owner)
        return;
    // Done ahead of the socket test below, so a loop release is still handled when the weapon or
    // its socket is missing.
    VorlEffect_DeactivateOnLoopRelease(Efx, Effect, Efx->EfxState);

    FVector P1;
    if (Efx->LocationSource)
        Efx->LocationSource->GetLocation(P1);
    Efx->Location = P1;
    FVector P2;
    if (Efx->EndPoint)
        Efx->EndPoint->GetLocation(P2);
    const FVector D = P2 - P1;
    // Scales the length by a hundredth: points 300 units apart give 3.0, which becomes the length
    // of the X axis. Points that coincide give 0 and a zero-length X axis.
    const float Distance = D.Size() * 0.01f;

    // The curves run on time since the track's start: with StartTime 0.5 and LocalTime 0.75 they
    // are read at 0.25.
    const float T = Efx->LocalTime - StartTime;
    const FVector Colour = ColourCurve.Evaluate(T);
    float Alpha = AlphaCurve.Evaluate(T);
    FVector Scale = ScaleCurve.Evaluate(T);
    const float Scalar = ScalarCurve.Evaluate(T);

    UVFXVorlComponent* Owner = Efx->Owner;
    FVorlPlayParam& Request = Owner->GetPlayParam();
    const bool bScreen = (Request.PlayFlags & VORLPLAY_ScreenEffect) != 0;
    USkeletalMeshComponent* Weapon =
        GetUnitMesh(Owner->GetUnit(0), GetWeaponSlot(Request.CasterEquipSlot), Request);
    FMatrix Socket;
    // Without the socket there are no Y and Z directions, so nothing is applied in this update.
    // Efx->Location has already been refreshed by then.
    if (!Weapon || !Weapon->GetSocketMatrix(FName(VORLEFX2_WeaponSocket), Socket))
        return;

    FMatrix Placement;
    // X carries the stretch. Y and Z are normalised first, which drops any scale in the socket
    // matrix, and get the distance only when their flag is set, else length 1. The three axes need
    // not be perpendicular, since X comes from the points and the others from the weapon.
    Placement.SetAxis(0, D.SafeNormal() * Distance);
    Placement.SetAxis(1, Socket.GetAxis(1).SafeNormal() * (HasEffectFlag(VORLEFX2_ScaleY) ? Distance : 1.0f));
    Placement.SetAxis(2, Socket.GetAxis(2).SafeNormal() * (HasEffectFlag(VORLEFX2_ScaleZ) ? Distance : 1.0f));
    Placement.SetOrigin(P1);

    // The curve's scale is multiplied by the unit's size factor here and by the instance's own
    // ScaleFactor below. OnTarget picks the same unit as in OnInstanceStart.
    Scale *=
        VorlEffect_SizeFactor(Cast<AQuorPawnBase>(Owner->GetUnit(HasEffectFlag(VORLEFX2_OnTarget) ? 1 : 0)),
                              HasEffectFlag(VORLEFX2_ScaleHeight), HasEffectFlag(VORLEFX2_ScaleRadius));
    if (bScreen)
        VorlEffect_SetScreenDepth(Effect, VORLEFX_ScreenDepth);
    Scale *= Efx->ScaleFactor;
    // Written both ways, so a bit already set on the component doesn't outlive a track without the
    // option.
    if (HasEffectFlag(VORLEFX2_Option))
        Effect->VFXFlags |= PSCFLAG_EffectOption;
    else
        Effect->VFXFlags &= ~PSCFLAG_EffectOption;

    // The unit's alpha goes in first, so VorlEffect_WeaponAlpha receives the curve value already
    // multiplied by it.
    Alpha *= Owner->GetUnitAlpha();
    if (HasEffectFlag(VORLEFX2_OnWeapon) && !bScreen)
        Alpha = VorlEffect_WeaponAlpha(Effect, Alpha);
    VorlEffect_Apply(Effect, Placement, Scale, Colour, Alpha, Scalar);
}

void UVFXTrackEfx2point::OnInstanceStop(UVFXTrackInstance* Instance)
{
    if (auto* Efx = Cast<UVFXTrackInstanceEfx2point>(Instance))
        VorlEffect_Stop(Efx->Effect);
}

// ---------------------------------------------------------------------------

void UVFXTrackInstanceEfx2point::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the component to the garbage collector, which could otherwise free it while this
    // instance still points to it.
    Super::AddReferencedObjects(Out);
    if (Effect)
        Out.push_back(Effect);
}

bool UVFXTrackInstanceEfx2point::IsFinished() const
{
    // If Track is not of this type, the wait flag counts as unset.
    const auto* EfxTrack = Cast<UVFXTrackEfx2point>(Track);
    return VorlEffect_IsFinished(Super::IsFinished(),
                                 EfxTrack && EfxTrack->HasEffectFlag(VORLEFX2_WaitEmitters), Effect);
}
