// Collision and sound emitter kinds. A collision emitter is a mesh emitter
// whose particles are hit areas for the battle units: each particle carries
// a circle, a rectangle or a swept cylinder, tested every frame in x and y
// against the battle's 90 unit slots; a unit inside is reported to the
// timeline manager. The render data draws the shapes only outside a running
// game. A sound emitter makes no instance at all.
#pragma once

#include "Development/Src/VFX/Particle/VFXMeshEmitter.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"

class AQuorPawnBase;

// The collision render data's type tags.
inline constexpr uint8 VFXDET_Collision = 16;
inline constexpr uint8 VFXDET_CollisionRect = 17;
inline constexpr uint8 VFXDET_CollisionCylinder = 18;

// The drawn shapes' colour and circle segments.
inline constexpr uint32 VFXCOLLISION_ShapeColour = 0xFF00FF00u;
inline constexpr int32 VFXCOLLISION_CircleSides = 32;

// ---- Type data ----

class UVFXParticleModuleTypeDataCollision : public UVFXParticleModuleTypeDataMesh
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataCollision, UVFXParticleModuleTypeDataMesh, CLASS_None, VFX)
public:
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
};

class UVFXParticleModuleTypeDataCollisionRect : public UVFXParticleModuleTypeDataMesh
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataCollisionRect, UVFXParticleModuleTypeDataMesh, CLASS_None, VFX)
public:
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
};

class UVFXParticleModuleTypeDataCollisionCylinder : public UVFXParticleModuleTypeDataMesh
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataCollisionCylinder, UVFXParticleModuleTypeDataMesh, CLASS_None,
                  VFX)
public:
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
};

// Marks an emitter that spawns nothing: the engine gets no instance for it.
class UVFXParticleModuleTypeDataSound : public UParticleModuleTypeDataBase
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataSound, UParticleModuleTypeDataBase, CLASS_None, VFX)
public:
    FParticleEmitterInstance* CreateInstance(UParticleEmitter*, UParticleSystemComponent*) override
    {
        return nullptr;
    }
};

// Whether Module is the type data of one of the three collision kinds.
bool IsVFXCollisionTypeData(const UObject* Module);

// ---- Shapes ----

// The per-particle shape records.
struct FVFXCollisionCircle
{
    float Radius;
};
struct FVFXCollisionRect
{
    FVector Corners[4]; // (-,-), (+,-), (+,+), (-,+)
};
struct FVFXCollisionCylinder
{
    FVector Start;
    FVector End;
    FVector Radius; // x is the sampling step and the sample radius
};
static_assert(sizeof(FVFXCollisionCircle) == 4 && sizeof(FVFXCollisionRect) == 48 &&
              sizeof(FVFXCollisionCylinder) == 36);

// The rectangle of a particle: half extents 50 x size x and 50 x size y
// about Centre, at the centre's height.
FVFXCollisionRect MakeCollisionRect(const FVector& Centre, const FVector& Size);
// The sample points of a cylinder (2D steps of Radius.X from Start toward
// End, ceil(distance / step) of them); none for a step of 0 or less or a
// start on the end.
TArray<FVector> GetCylinderSamples(const FVFXCollisionCylinder& Cylinder);

// ---- Instances ----

// What every collision kind shares: its serial, its owner and the unit test.
class FVFXParticleCollisionEmitterInstanceBase : public FVFXParticleMeshEmitterInstance
{
public:
    // The serial is the next of the process; the owner comes from the
    // timeline manager.
    FVFXParticleCollisionEmitterInstanceBase();
    // Tells the timeline manager the serial is released.
    ~FVFXParticleCollisionEmitterInstanceBase() override;
    // The shape record follows the mesh kind's bytes.
    void Init() override;

    // The owner while it lives (null when there was none or it is gone).
    UObject* GetCollisionOwner() const;
    // The shape record of a particle.
    template <class T> T* GetShape(FBaseParticle* Particle) const
    {
        return GetBlock<T>(Particle, ShapeOffset);
    }

    int32 ShapeOffset = 0;
    int32 CollisionSerial = 0;
    int32 Reserved = 0;

protected:
    // Whether hits may be tested now: an owner that has not finished, a
    // battle, and a component of the game (not an editor preview).
    bool CanTestUnits() const;
    // Every unit pawn of the battle's slots 0..89 (empty slots and pawns
    // without a collision component left out) goes to Test(Pawn, its
    // collision component, the component's place), which answers how many
    // hits the manager is told of.
    template <class TTest> void ForEachUnitHit(TTest&& Test) const;

private:
    UObject* CollisionOwner = nullptr;
    int32 CollisionOwnerIndex = INDEX_NONE; // the owner's object slot, to see it is still the same object
};

// Circles of radius 0.45 x the mesh radius x the particle's extent x.
class FVFXParticleCollisionEmitterInstance : public FVFXParticleCollisionEmitterInstanceBase
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleCollisionEmitterInstance",
                                         &FVFXParticleMeshEmitterInstance::StaticType)
public:
    uint32 RequiredBytes() const override
    {
        return FVFXParticleMeshEmitterInstance::RequiredBytes() + sizeof(FVFXCollisionCircle);
    }
    void OnParticleBounds(FBaseParticle* Particle, FBox& Box, const FVector& Extent) override;
};

// Rectangles of the particle's size about its position.
class FVFXParticleCollisionRectEmitterInstance : public FVFXParticleCollisionEmitterInstanceBase
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleCollisionRectEmitterInstance",
                                         &FVFXParticleMeshEmitterInstance::StaticType)
public:
    uint32 RequiredBytes() const override
    {
        return FVFXParticleMeshEmitterInstance::RequiredBytes() + sizeof(FVFXCollisionRect);
    }
    void OnParticleBounds(FBaseParticle* Particle, FBox& Box, const FVector& Extent) override;
};

// Cylinders swept from the component to the particle, sampled in steps of
// their radius; a unit near several samples is reported once per sample.
class FVFXParticleCollisionCylinderEmitterInstance : public FVFXParticleCollisionEmitterInstanceBase
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleCollisionCylinderEmitterInstance",
                                         &FVFXParticleMeshEmitterInstance::StaticType)
public:
    uint32 RequiredBytes() const override
    {
        return FVFXParticleMeshEmitterInstance::RequiredBytes() + sizeof(FVFXCollisionCylinder);
    }
    void OnParticleBounds(FBaseParticle* Particle, FBox& Box, const FVector& Extent) override;
};

// ---- Render data ----

// Draws each particle's shape in green through the drawing interface's
// lines, outside a running game only; the meshes themselves are not drawn.
struct FDynamicVFXCollisionEmitterDataBase : FDynamicVFXMeshEmitterData
{
    FDynamicVFXCollisionEmitterDataBase(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                        const FMaterialRenderProxy* Material, uint8 Tag,
                                        const FParticleEmitterInstanceType* Kind);
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    // The shape of one particle drawn at its mesh transform.
    virtual void DrawShape(FPrimitiveDrawInterface* PDI, const FMatrix& Transform,
                           const FBaseParticle& Particle, uint8 DPG) const = 0;

    int32 ShapeOffset = 0;

protected:
    template <class T> const T& ShapeOf(const FBaseParticle& Particle) const
    {
        return *reinterpret_cast<const T*>(reinterpret_cast<const uint8*>(&Particle) + ShapeOffset);
    }
};

struct FDynamicVFXCollisionEmitterData : FDynamicVFXCollisionEmitterDataBase
{
    FDynamicVFXCollisionEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                    const FMaterialRenderProxy* Material);
    void DrawShape(FPrimitiveDrawInterface* PDI, const FMatrix& Transform, const FBaseParticle& Particle,
                   uint8 DPG) const override;
};

struct FDynamicVFXCollisionRectEmitterData : FDynamicVFXCollisionEmitterDataBase
{
    FDynamicVFXCollisionRectEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                        const FMaterialRenderProxy* Material);
    void DrawShape(FPrimitiveDrawInterface* PDI, const FMatrix& Transform, const FBaseParticle& Particle,
                   uint8 DPG) const override;
};

struct FDynamicVFXCollisionCylinderEmitterData : FDynamicVFXCollisionEmitterDataBase
{
    FDynamicVFXCollisionCylinderEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount,
                                            int32 Stride, const FMaterialRenderProxy* Material);
    void DrawShape(FPrimitiveDrawInterface* PDI, const FMatrix& Transform, const FBaseParticle& Particle,
                   uint8 DPG) const override;
};
