// Modules that give each effect particle a dynamic light: a light actor is
// spawned with the particle, driven from a light description every frame
// and destroyed when the particle goes or the light is switched off.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleModule.h"

class ALight;
class UPointLightComponent;
class UVFXLightData;

// Light component flag bits the light description's flags set.
inline constexpr uint32 LIGHTFLAG_FromDataLow = 0x0E;  // component bits 1-3 = data bits 2-4
inline constexpr uint32 LIGHTFLAG_FromDataHigh = 0xC0; // component bits 6-7 = data bits 5-6

// A light actor's component as a point light (a spot light's included); null otherwise.
UPointLightComponent* GetPointLightComponent(ALight* Actor);
// The light description's flag bits (the component's other bits kept) and
// channel word on a light component.
void ApplyLightDataSettings(UPointLightComponent* Component, const UVFXLightData& Data);

class UVFXParticleModuleLight : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleLight, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleLight() { bSpawnModule = bUpdateModule = 1; }
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    // The light description's keys first, then the module's own.
    void ShiftCurveKeys(float Offset) override;
    // The light description's curves first, then the module's own.
    void GetCurveObjects(TArray<UObject*>& OutCurves) override;
    // A point light's reach: a wire sphere about each moving particle.
    void DrawPreview(FParticleEmitterInstance* Owner, const FSceneView* View,
                     FPrimitiveDrawInterface* PDI) override;
    void ResetModule(FParticleEmitterInstance* Owner, int32 Offset, float Time) override;
    // Offset is the light block's: the actor is destroyed and the block cleared.
    void KillParticle(FBaseParticle* Particle, int32 Offset) override;

    // The particle's light actor (none: null); the block keeps a 32-bit handle.
    static ALight* LightOf(FBaseParticle& Particle, int32 LightBlockOffset);

    UVFXLightData* LightData = nullptr;

protected:
    // The scale of radii and cone angles.
    virtual float LightScale(const UParticleSystemComponent& Component) const;
    // Whether the particle's base size of zero becomes one.
    virtual bool FillsZeroSize() const { return true; }
    // What the preview's radius is multiplied by.
    virtual float PreviewRadiusScale(const UParticleSystemComponent&, const FBaseParticle&) const
    {
        return 1.0f;
    }
};

// The same light, unscaled by the component; drawn as nothing outside the editor.
class UVFXParticleModuleLight2 : public UVFXParticleModuleLight
{
    DECLARE_CLASS(UVFXParticleModuleLight2, UVFXParticleModuleLight, CLASS_None, VFX)
protected:
    float LightScale(const UParticleSystemComponent&) const override { return 1.0f; }
    bool FillsZeroSize() const override { return false; }
    float PreviewRadiusScale(const UParticleSystemComponent& Component,
                             const FBaseParticle& Particle) const override;
};

// Destroys the light actor a particle's light block holds (its component
// detached first) and clears the block.
void DestroyParticleLight(FBaseParticle& Particle, int32 LightBlockOffset);

// Takes the particle's light actor (if any) to Transform's origin and
// rotation; its radius (and a spot light's cones) times RangeScale.
void FollowParticleLight(FBaseParticle& Particle, int32 LightBlockOffset, const FMatrix& Transform,
                         float RangeScale);
