/*
 * Brings the effect package's class objects into being in one fixed pass, so that this does not
 * depend on which class some other code happens to touch first. The table holds only addresses of
 * static getters and is a compile-time constant, so nothing is made while the program loads; the
 * work waits until RegisterVFXClasses walks the table from front to back. There is no other state
 * here: whether a class already exists is known to its own getter. A new class of the package
 * joins the pass by its header among the includes and its getter in the table.
 */
#include "Development/Src/VFX/Particle/VFXClasses.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"
#include "Development/Src/VFX/Particle/VFXShapeTailEmitter.h"
#include "Development/Src/VFX/Particle/VFXDistributions.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXModules.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"

#include <array>

namespace
{
using FClassGetter = UClass* (*)();

// In registration order; each getter makes its class object on first use.
constexpr std::array<FClassGetter, 79> VFXClassGetters = {
    &UVFXDistributionFloatConstantCurve::StaticClass,
    &UVFXDistributionFloatConstantCurveFrame::StaticClass,
    &UVFXDistributionFloatConstantFrame::StaticClass,
    &UVFXDistributionFloatUniformCurve::StaticClass,
    &UVFXDistributionFloatUniformFrame::StaticClass,
    &UVFXDistributionVectorConstantCurve::StaticClass,
    &UVFXDistributionVectorConstantCurveFrame::StaticClass,
    &UVFXDistributionVectorUniformCurve::StaticClass,
    &UVFXLightData::StaticClass,
    &UVFXMatrix::StaticClass,
    &AVFXPointLight::StaticClass,
    &AVFXSpotLight::StaticClass,
    &UVFXSpriteInfo::StaticClass,
    &UVFXSpriteSet::StaticClass,
    &UVFXVertexSet::StaticClass,
    &AVFXEmitter::StaticClass,
    &UVFXOrvoParticleModuleColorOverTime::StaticClass,
    &UVFXOrvoParticleModuleSizeMultiplyTime::StaticClass,
    &UVFXParticleModule::StaticClass,
    &UVFXParticleModuleAcceleration::StaticClass,
    &UVFXParticleModuleAccelerationMul::StaticClass,
    &UVFXParticleModuleAccelerationMulOverLifetime::StaticClass,
    &UVFXParticleModuleAccelerationOverLifetime::StaticClass,
    &UVFXParticleModuleBound::StaticClass,
    &UVFXParticleModuleBurstEfx::StaticClass,
    &UVFXParticleModuleBurstEmitter::StaticClass,
    &UVFXParticleModuleCalcOrder::StaticClass,
    &UVFXParticleModuleCollision::StaticClass,
    &UVFXParticleModuleConstant::StaticClass,
    &UVFXParticleModuleConstantInit::StaticClass,
    &UVFXParticleModuleConstantMul::StaticClass,
    &UVFXParticleModuleDepthBias::StaticClass,
    &UVFXParticleModuleLifeLoop::StaticClass,
    &UVFXParticleModuleLight::StaticClass,
    &UVFXParticleModuleLocation::StaticClass,
    &UVFXParticleModuleLocationMeshVertex::StaticClass,
    &UVFXParticleModuleLocationVertexSet::StaticClass,
    &UVFXParticleModuleLockAxisBillboard::StaticClass,
    &UVFXParticleModuleMeshRotation::StaticClass,
    &UVFXParticleModulePerspective::StaticClass,
    &UVFXParticleModulePivotOffset::StaticClass,
    &UVFXParticleModulePreFrameStop::StaticClass,
    &UVFXParticleModuleRequired::StaticClass,
    &UVFXParticleModuleRotation::StaticClass,
    &UVFXParticleModuleSound::StaticClass,
    &UVFXParticleModuleSpriteRate::StaticClass,
    &UVFXParticleModuleSpriteRateInit::StaticClass,
    &UVFXParticleModuleStatusColor::StaticClass,
    &UVFXParticleModuleStatusColorID::StaticClass,
    &UVFXParticleModuleTexture::StaticClass,
    &UVFXParticleModuleTextureMatrix::StaticClass,
    &UVFXParticleModuleTextureMatrixID::StaticClass,
    &UVFXParticleModuleTypeDataBlur::StaticClass,
    &UVFXParticleModuleTypeDataCollision::StaticClass,
    &UVFXParticleModuleTypeDataCollisionCylinder::StaticClass,
    &UVFXParticleModuleTypeDataCollisionRect::StaticClass,
    &UVFXParticleModuleTypeDataDamageFont::StaticClass,
    &UVFXParticleModuleTypeDataMesh::StaticClass,
    &UVFXParticleModuleTypeDataMorph::StaticClass,
    &UVFXParticleModuleTypeDataPopupFont::StaticClass,
    &UVFXParticleModuleTypeDataShapeTail::StaticClass,
    &UVFXParticleModuleTypeDataSound::StaticClass,
    &UVFXParticleModuleTypeDataTrail::StaticClass,
    &UVFXParticleModuleTypeDataTrailBlur::StaticClass,
    &UVFXParticleModuleVector::StaticClass,
    &UVFXParticleModuleVectorInit::StaticClass,
    &UVFXParticleModuleVectorMul::StaticClass,
    &UVFXParticleModuleVelLifeCylinder::StaticClass,
    &UVFXParticleModuleVelocity::StaticClass,
    &UVFXParticleModuleVelocityOverLifetime::StaticClass,
    &UVFXParticleSpriteEmitter::StaticClass,
    &UVFXParticleSystem::StaticClass,
    &UVFXParticleSystemComponent::StaticClass,
    // Classes the content uses beyond the package's first list.
    &UVFXParticleModuleBound2::StaticClass,
    &UVFXParticleModuleLight2::StaticClass,
    &UVFXParticleModuleTypeDataTrail2::StaticClass,
    &UVFXParticleModuleTypeDataTrail3::StaticClass,
    &UVFXParticleModuleTypeDataBlur2::StaticClass,
    &UVFXParticleModuleTypeDataShapeTail2::StaticClass,
};
} // namespace

// The table's declared length and its entries have to change together. With 79 declared, an 80th
// getter does not compile, but 78 getters do: the last element would then be a null pointer, and
// the loop below would call it. Taking the address of each StaticClass also means that each listed
// class must be defined somewhere in the program, or the link fails.
int32 RegisterVFXClasses()
{
    // The returned class pointers are dropped because the calls are made for their effect alone.
    // The order of the calls is the order of the table, so moving an entry changes when its class
    // is first asked for, unless earlier code has already done so.
    for (FClassGetter Getter : VFXClassGetters)
        Getter();
    // This is the table's length, 79, and not the number of classes made by this call: a repeated
    // call gives 79 again. A caller can't use it to tell a first registration from a later one.
    return int32(VFXClassGetters.size());
}
