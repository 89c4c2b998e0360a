#include "Development/Src/VFX/Particle/VFXParticleModule.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UVFXParticleModule)
IMPLEMENT_CLASS(UVFXParticleModuleRequired)
IMPLEMENT_CLASS(UVFXParticleModuleLocation)
IMPLEMENT_CLASS(UVFXParticleModuleLocationVertexSet)
IMPLEMENT_CLASS(UVFXParticleModuleLocationMeshVertex)
IMPLEMENT_CLASS(UVFXParticleModuleBound)
IMPLEMENT_CLASS(UVFXParticleModuleBound2)
IMPLEMENT_CLASS(UVFXParticleModuleCollision)
IMPLEMENT_CLASS(UVFXParticleModuleLight)
IMPLEMENT_CLASS(UVFXParticleModuleLight2)
IMPLEMENT_CLASS(UVFXParticleModuleBurstEmitter)
IMPLEMENT_CLASS(UVFXParticleModuleBurstEfx)
IMPLEMENT_CLASS(UVFXParticleModuleTextureMatrix)
IMPLEMENT_CLASS(UVFXParticleModuleTextureMatrixID)
IMPLEMENT_CLASS(UVFXParticleModuleSpriteRate)
IMPLEMENT_CLASS(UVFXParticleModuleSpriteRateInit)
IMPLEMENT_CLASS(UVFXParticleModuleStatusColor)
IMPLEMENT_CLASS(UVFXParticleModuleStatusColorID)
IMPLEMENT_CLASS(UVFXParticleModuleConstant)
IMPLEMENT_CLASS(UVFXParticleModuleConstantInit)
IMPLEMENT_CLASS(UVFXParticleModuleConstantMul)
IMPLEMENT_CLASS(UVFXParticleModuleVector)
IMPLEMENT_CLASS(UVFXParticleModuleVectorInit)
IMPLEMENT_CLASS(UVFXParticleModuleVectorMul)
IMPLEMENT_CLASS(UVFXParticleModuleTexture)
IMPLEMENT_CLASS(UVFXParticleModuleLifeLoop)
IMPLEMENT_CLASS(UVFXParticleModuleSound)
IMPLEMENT_CLASS(UVFXParticleModulePreFrameStop)
IMPLEMENT_CLASS(UVFXOrvoParticleModuleColorOverTime)
IMPLEMENT_CLASS(UVFXOrvoParticleModuleSizeMultiplyTime)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataMesh)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataTrail)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataTrail2)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataTrail3)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataTrailBlur)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataBlur)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataBlur2)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataShapeTail)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataShapeTail2)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataMorph)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataCollision)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataCollisionCylinder)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataCollisionRect)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataSound)

void UVFXParticleModule::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModule, Note, CPF_Edit);
}

void UVFXParticleModule::ShiftCurveKeys(float Offset)
{
    FVFXUtility::ShiftObjectCurveKeys(this, Offset);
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
