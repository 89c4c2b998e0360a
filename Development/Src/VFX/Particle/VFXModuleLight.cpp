/*
 * Gives a particle a light actor and keeps its colour, brightness, radius and cones in step with
 * curves in a shared light description. The actor's handle sits in the particle's light block,
 * found through the instance's LightBlockOffset and not through the Offset passed to Spawn or
 * Update. Spawn creates the actor, Update writes the curve values, and FollowParticleLight then
 * moves it and scales its range. DestroyParticleLight ends it and empties the block, whether the
 * particle dies, the module is reset or the light is found disabled.
 */
#include "Development/Src/VFX/Particle/VFXModuleLight.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/Material.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UVFXParticleModuleLight)
IMPLEMENT_CLASS(UVFXParticleModuleLight2)

namespace
{
// The marks a particle's light actor carries.
constexpr uint32 LightActorStateMark = 0x80;
// The cast comes before the shift because shifting a 32-bit int by 32 is undefined. The mark is
// bit 46.
constexpr EObjectFlags LightActorObjectMark = EObjectFlags(0x4000) << 32;

bool LightsSwitchedOn()
{
    // Two separate switches, one for the game and one for outside it. Only Spawn asks, so turning
    // a switch off stops new lights while existing ones go on being updated.
    const CVFXAbstractClass& Hook = GetVFXHookOrDefaults();
    return (FVFXVorlManager::IsInGame() ? Hook.bParticleLightsInGame : Hook.bParticleLightsOutsideGame) != 0;
}
} // namespace

// A spot light's component is returned as a point light because both share radius, brightness and
// colour; callers cast it back when they need the cones.
UPointLightComponent* GetPointLightComponent(ALight* Actor)
{
    if (auto* Spot = Cast<ASpotLight>(Actor))
        return Spot->GetSpotLight();
    if (auto* Point = Cast<APointLight>(Actor))
        return Point->GetPointLight();
    return nullptr;
}

void ApplyLightDataSettings(UPointLightComponent* Component, const UVFXLightData& Data)
{
    const uint32 Flags = Data.LightFlags;
    // Both groups sit one bit away from their place in the component, in opposite directions. For
    // data flags 0x24, the right shift gives 0x12, masked to 0x02, and the left shift gives 0x48,
    // masked to 0x40. A component that held 0x31 keeps those bits and ends at 0x73.
    Component->LightFlags = (Component->LightFlags & ~(LIGHTFLAG_FromDataLow | LIGHTFLAG_FromDataHigh)) |
                            ((Flags >> 1) & LIGHTFLAG_FromDataLow) | ((Flags << 1) & LIGHTFLAG_FromDataHigh);
    // Unlike the flags, the channel word is replaced whole.
    Component->LightingChannels = uint32(Data.LightValueB);
}

void UVFXParticleModuleLight::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleLight, LightData, CPF_Edit);
}

void UVFXParticleModuleLight::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (LightData)
        Out.push_back(LightData);
}

ALight* UVFXParticleModuleLight::LightOf(FBaseParticle& Particle, int32 LightBlockOffset)
{
    return ResolveVFXRef<ALight>(VFXPayload<uint32>(Particle, LightBlockOffset));
}

// Update multiplies the curve values by this: at component scale 2, a radius of 100 becomes 200. A
// derived module returns 1 to opt out.
float UVFXParticleModuleLight::LightScale(const UParticleSystemComponent& Component) const
{
    return Component.Scale;
}

void UVFXParticleModuleLight::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    if (!LightData || !LightsSwitchedOn())
        return;
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    // Cascade components get no light here, and Update passes over them as well.
    if (!Instance || !Instance->Component || Cast<UCascadeParticleSystemComponent>(Instance->Component) ||
        !Instance->LightBlockOffset || !Instance->ParticleData)
        return;
    UParticleSystemComponent* Component = Instance->Component;
    uint32& Slot = VFXPayload<uint32>(*Instance->GetSpawningParticle(), Instance->LightBlockOffset);
    // A block that still resolves to an actor keeps it, since overwriting the handle would leave
    // that actor with no owner to destroy it. A tracked value of 0 means the light would be off,
    // so none is made.
    if (ResolveVFXRef<ALight>(Slot) ||
        ((Component->VFXFlags & PSCFLAG_TrackValue) && Component->TrackValue == 0) || !GWorld)
        return;
    // Any kind other than point makes a spot light.
    UClass* Class =
        LightData->LightKind != VFXLIGHT_Point ? AVFXSpotLight::StaticClass() : AVFXPointLight::StaticClass();
    ALight* Light =
        Cast<ALight>(GWorld->SpawnActor(Class, NAME_None, Component->LocalToWorld.GetOrigin(), FRotator()));
    // Stored before the null test, so a failed spawn leaves the block empty rather than holding an
    // old handle.
    SetVFXRef(Slot, Light);
    if (!Light)
        return;
    Light->ActorFlags |= LightActorStateMark;
    Light->SetFlags(LightActorObjectMark);
    UPointLightComponent* LightComponent = GetPointLightComponent(Light);
    if (!LightComponent)
        return;
    ApplyLightDataSettings(LightComponent, *LightData);
    // A starting state only: while the component tracks a value, Update replaces it. Without
    // tracking, a LightValueA of 0 leaves the light disabled and the first Update to visit the
    // particle destroys it.
    LightComponent->bEnabled = LightData->LightValueA != 0;
}

void UVFXParticleModuleLight::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!LightData || !Instance || !Instance->Component || !Instance->LightBlockOffset ||
        Cast<UCascadeParticleSystemComponent>(Instance->Component))
        return;
    UParticleSystemComponent* Component = Instance->Component;
    const bool bTinted = Cast<UVFXParticleSpriteEmitter>(Instance->SpriteTemplate) != nullptr;
    const float K = LightScale(*Component);
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              ALight* Light = LightOf(P, Instance->LightBlockOffset);
                              UPointLightComponent* LightComponent =
                                  Light ? GetPointLightComponent(Light) : nullptr;
                              // Also the way out for particles whose light has been destroyed;
                              // nothing in Update makes a new one.
                              if (!LightComponent)
                                  return;
                              const float T = P.RelativeTime;
                              FLinearColor C = FVFXUtility::MakeColourWithAlpha(
                                  LightData->LightColour.Evaluate(T, Component), 255.0f);
                              // Only sprite emitters take the component's colour as a tint.
                              if (bTinted)
                                  C = C * GetComponentColour(*Component);
                              LightComponent->LightColor = C.Quantize();
                              LightComponent->Brightness = LightData->Brightness.Evaluate(T, Component);
                              LightComponent->Radius = LightData->Radius.Evaluate(T, Component) * K;
                              if (auto* Spot = Cast<USpotLightComponent>(LightComponent))
                              {
                                  Spot->InnerConeAngle = LightData->InnerConeAngle.Evaluate(T, Component) * K;
                                  Spot->OuterConeAngle = LightData->OuterConeAngle.Evaluate(T, Component) * K;
                              }
                              if (Component->VFXFlags & PSCFLAG_TrackValue)
                                  LightComponent->bEnabled = Component->TrackValue != 0;
                              // Called once all fields are written, so the scene gets the new
                              // values together.
                              LightComponent->UpdateScene();
                              // This destroys the light, not the particle. Light and
                              // LightComponent must not be used after it.
                              if (!LightComponent->bEnabled)
                                  KillParticle(&P, Instance->LightBlockOffset);
                              // Tests the base size but fills the current one, so a particle made
                              // only to carry a light still has a size for this frame.
                              if (FillsZeroSize() && P.BaseSize == FVector())
                                  P.Size = FVector(1.0f, 1.0f, 1.0f);
                          });
}

// The caller must pass the light block's offset; the module's own payload offset would have other
// data read as a handle.
void UVFXParticleModuleLight::KillParticle(FBaseParticle* Particle, int32 Offset)
{
    if (Offset > 0 && Particle)
        DestroyParticleLight(*Particle, Offset);
}

void UVFXParticleModuleLight::ResetModule(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    // LightData is not required here, so lights are still destroyed after the description has been
    // cleared.
    if (!Instance || !Instance->LightBlockOffset || !Instance->ParticleData)
        return;
    ForEachMovingParticle(*Instance, [&](FBaseParticle& P) { KillParticle(&P, Instance->LightBlockOffset); });
}

void UVFXParticleModuleLight::ShiftCurveKeys(float Offset)
{
    // Without a description the base version still runs, so the module's own curves are shifted.
    if (LightData)
        FVFXUtility::ShiftObjectCurveKeys(LightData, Offset);
    Super::ShiftCurveKeys(Offset);
}

void UVFXParticleModuleLight::GetCurveObjects(TArray<UObject*>& OutCurves)
{
    if (LightData)
        GetRawDistributionObjects(LightData, OutCurves);
    Super::GetCurveObjects(OutCurves);
}

void UVFXParticleModuleLight::DrawPreview(FParticleEmitterInstance* Owner, const FSceneView*,
                                          FPrimitiveDrawInterface* PDI)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    // Spot lights have no preview, because a sphere would not show a cone's reach.
    if (!Instance || !Instance->Component || !PDI || !LightData || LightData->LightKind != VFXLIGHT_Point)
        return;
    // Drawn with the engine's wireframe material; nothing without it.
    if (!FindObject<UMaterial>(nullptr, TEXT("EngineMaterials.WireframeMaterial")))
        return;
    const UParticleSystemComponent& Component = *Instance->Component;
    ForEachMovingParticle(
        *Instance,
        [&](FBaseParticle& P)
        {
            const FVFXCoreBlock* Core = Instance->GetCore(&P);
            if (!Core)
                return;
            const float Age = P.OneOverMaxLifetime != 0.0f ? P.RelativeTime / P.OneOverMaxLifetime : 0.0f;
            const float Radius =
                LightData->Radius.Evaluate(Age, Instance->Component) * PreviewRadiusScale(Component, P);
            const FVector Centre(Core->Transform[3][0], Core->Transform[3][1], Core->Transform[3][2]);
            DrawWireSphere(PDI, Centre, FLinearColor::White, Radius, 32, SDPG_World);
        });
}

float UVFXParticleModuleLight2::PreviewRadiusScale(const UParticleSystemComponent& Component,
                                                   const FBaseParticle& Particle) const
{
    // Only the X axes count: scale 2, Scale3D.X 1.5 and Size.X 10 multiply the radius by 30.
    return Component.Scale * Component.Scale3D.X * Particle.Size.X;
}

void DestroyParticleLight(FBaseParticle& Particle, int32 LightBlockOffset)
{
    uint32& Slot = VFXPayload<uint32>(Particle, LightBlockOffset);
    if (ALight* Light = ResolveVFXRef<ALight>(Slot))
    {
        // The component is detached while its actor still exists, then the actor is destroyed.
        if (Light->LightComponent)
            Light->LightComponent->DetachIfAttached();
        if (UWorld* World = Light->GetWorld())
            World->DestroyActor(Light);
    }
    // Cleared even when the handle no longer resolves, so a second call on the same particle does
    // nothing more.
    SetVFXRef(Slot, nullptr);
}

void FollowParticleLight(FBaseParticle& Particle, int32 LightBlockOffset, const FMatrix& Transform,
                         float RangeScale)
{
    ALight* Light = UVFXParticleModuleLight::LightOf(Particle, LightBlockOffset);
    if (!Light)
        return;
    if (UPointLightComponent* LightComponent = GetPointLightComponent(Light);
        LightComponent && RangeScale != 1.0f)
    {
        // Multiplies in place, so it relies on Update having rewritten the values since the last
        // call. From a radius of 100, a RangeScale of 1.5 gives 150; a second call without an
        // Update between gives 225. A scale of exactly 1 skips the whole step and its scene
        // update.
        LightComponent->Radius *= RangeScale;
        if (auto* Spot = Cast<USpotLightComponent>(LightComponent))
        {
            Spot->InnerConeAngle *= RangeScale;
            Spot->OuterConeAngle *= RangeScale;
        }
        LightComponent->UpdateScene();
    }
    // Position and rotation are set even when the range is unchanged.
    Light->SetLocation(Transform.GetOrigin());
    Light->SetRotation(Transform.Rotator());
}
