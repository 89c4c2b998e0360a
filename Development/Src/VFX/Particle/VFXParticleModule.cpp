/*
 * Registers the note property of the module base class and shifts a module's curve keys in time by
 * handing the whole object to the shared curve utility.
 */
#include "Development/Src/VFX/Particle/VFXParticleModule.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UVFXParticleModule)
IMPLEMENT_CLASS(UVFXParticleModuleRequired)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataMesh)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataMorph)

void UVFXParticleModule::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModule, Note, CPF_Edit);
}

void UVFXParticleModule::ShiftCurveKeys(float Offset)
{
    FVFXUtility::ShiftObjectCurveKeys(this, Offset);
}
