// The effect layer's particle modules: the base every game-only module
// derives from, the required module and the type data classes of the
// effect package. The module families have headers of their own.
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

// RequiredFlags: a texture matrix module drives the emitter's sprites.
inline constexpr uint32 VFXREQUIRED_TextureMatrix = 0x200;

// The engine's required module under the effect package's name.
class UVFXParticleModuleRequired : public UParticleModuleRequired
{
    DECLARE_CLASS(UVFXParticleModuleRequired, UParticleModuleRequired, CLASS_None, VFX)
public:
    uint32 RequiredFlags = 0; // run-time bits the modules set (not saved)
};

// Type data of the emitter kinds.
// The effect mesh kind (VFXMeshEmitter.cpp).
class UVFXParticleModuleTypeDataMesh : public UParticleModuleTypeDataMesh
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataMesh, UParticleModuleTypeDataMesh, CLASS_None, VFX)
public:
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
};
// The damage-font and popup-font type data: VFXFontEmitter.h; the trail
// type data: VFXTrailEmitter.h; the blur type data: VFXBlurEmitter.h; the
// shape-tail type data: VFXShapeTailEmitter.h; the collision and sound type
// data: VFXCollisionEmitter.h.
// A mesh whose particles blend between the meshes of a list (VFXMorphEmitter.cpp).
class UVFXParticleModuleTypeDataMorph : public UVFXParticleModuleTypeDataMesh
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataMorph, UVFXParticleModuleTypeDataMesh, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostEditChange(FProperty* PropertyThatChanged) override;
    // Each live particle's mesh pair and weight from MorphIndex at its age.
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
    // The mesh list entry Index stands for (an empty list: Mesh).
    UStaticMesh* GetMorphMesh(int32 Index) const;

    TArray<UStaticMesh*> MorphMeshes;
    FRawDistributionFloat MorphIndex; // a fractional position in MorphMeshes
};
