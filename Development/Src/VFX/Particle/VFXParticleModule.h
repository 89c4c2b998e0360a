// The effect layer's particle modules: the base every game-only module
// derives from, the required module, and the module classes of the effect
// package. A class whose behaviour is not built yet is declared here with
// its base so that content and the block layout find it.
#pragma once

#include "Platform/Engine/ParticleModule.h"

struct FBaseParticle;

class UVFXParticleModule : public UParticleModule
{
    DECLARE_CLASS(UVFXParticleModule, UParticleModule, CLASS_Abstract, VFX)
public:
    static void StaticRegisterProperties(UClass*);

    // Every key of every distribution of the module moves by Offset seconds.
    virtual void ShiftCurveKeys(float Offset);
    // The instance's module reset (its payload offset; the time is not used).
    virtual void ResetModule(FParticleEmitterInstance* /*Owner*/, int32 /*Offset*/, float /*Time*/) {}
    // A particle is being released.
    virtual void KillParticle(FBaseParticle* /*Particle*/, int32 /*Offset*/) {}

    FString Note;
};

// The engine's required module under the effect package's name.
class UVFXParticleModuleRequired : public UParticleModuleRequired
{
    DECLARE_CLASS(UVFXParticleModuleRequired, UParticleModuleRequired, CLASS_None, VFX)
};

#define DECLARE_VFX_MODULE(TClass, TSuper)                                                                   \
    class TClass : public TSuper                                                                             \
    {                                                                                                        \
        DECLARE_CLASS(TClass, TSuper, CLASS_None, VFX)                                                       \
    };

// Location, bound and collision modules.
DECLARE_VFX_MODULE(UVFXParticleModuleLocation, UParticleModuleLocationBase)
DECLARE_VFX_MODULE(UVFXParticleModuleLocationVertexSet, UParticleModuleLocationBase)
DECLARE_VFX_MODULE(UVFXParticleModuleLocationMeshVertex, UParticleModuleLocationBase)
DECLARE_VFX_MODULE(UVFXParticleModuleBound, UParticleModuleLocationBase)
DECLARE_VFX_MODULE(UVFXParticleModuleBound2, UParticleModuleLocationBase)
DECLARE_VFX_MODULE(UVFXParticleModuleCollision, UParticleModuleCollisionBase)
// Lights and bursts.
class UVFXParticleModuleLight : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleLight, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    class UVFXLightData* LightData = nullptr;
};
DECLARE_VFX_MODULE(UVFXParticleModuleLight2, UVFXParticleModuleLight)
DECLARE_VFX_MODULE(UVFXParticleModuleBurstEmitter, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleBurstEfx, UVFXParticleModule)
// Texture matrices and sprite rates.
DECLARE_VFX_MODULE(UVFXParticleModuleTextureMatrix, UParticleModuleSubUVBase)
DECLARE_VFX_MODULE(UVFXParticleModuleTextureMatrixID, UVFXParticleModuleTextureMatrix)
DECLARE_VFX_MODULE(UVFXParticleModuleSpriteRate, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleSpriteRateInit, UVFXParticleModule)
// Status colours and named parameters.
DECLARE_VFX_MODULE(UVFXParticleModuleStatusColor, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleStatusColorID, UVFXParticleModuleStatusColor)
DECLARE_VFX_MODULE(UVFXParticleModuleConstant, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleConstantInit, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleConstantMul, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleVector, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleVectorInit, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleVectorMul, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModuleTexture, UVFXParticleModule)
// Life loop, sound and the pre-frame stop.
DECLARE_VFX_MODULE(UVFXParticleModuleLifeLoop, UParticleModuleLifetimeBase)
DECLARE_VFX_MODULE(UVFXParticleModuleSound, UVFXParticleModule)
DECLARE_VFX_MODULE(UVFXParticleModulePreFrameStop, UVFXParticleModule)
// Colour over time and size multiplied over time.
DECLARE_VFX_MODULE(UVFXOrvoParticleModuleColorOverTime, UParticleModuleColorBase)
DECLARE_VFX_MODULE(UVFXOrvoParticleModuleSizeMultiplyTime, UParticleModuleSizeBase)
// Type data of the emitter kinds.
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataMesh, UParticleModuleTypeDataMesh)
// The damage-font and popup-font type data: VFXFontEmitter.h.
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataTrail, UParticleModuleTypeDataBase)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataTrail2, UVFXParticleModuleTypeDataTrail)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataTrail3, UVFXParticleModuleTypeDataTrail)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataTrailBlur, UParticleModuleTypeDataBase)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataBlur, UParticleModuleTypeDataBase)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataBlur2, UVFXParticleModuleTypeDataBlur)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataShapeTail, UParticleModuleTypeDataBase)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataShapeTail2, UVFXParticleModuleTypeDataShapeTail)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataMorph, UParticleModuleTypeDataBase)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataCollision, UParticleModuleTypeDataBase)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataCollisionCylinder, UVFXParticleModuleTypeDataCollision)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataCollisionRect, UVFXParticleModuleTypeDataCollision)
DECLARE_VFX_MODULE(UVFXParticleModuleTypeDataSound, UParticleModuleTypeDataBase)
#undef DECLARE_VFX_MODULE
