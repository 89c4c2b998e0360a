/*
 * Decides which emitter and module classes the menus offer, by testing class identity, ancestry
 * and default objects. BuildVFXCascadeModuleLists splits a class list into type-data entries,
 * which are filtered further, and all other entries; GetVFXCascadeModuleLists keeps one such
 * result for the process. The two yes-or-no functions judge a single class and answer false for
 * null.
 */
#include "Development/Src/VFXEditor/CascadeOps/VFXCascadeClassLists.h"

#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"

namespace
{
bool IsOfferedTypeData(UClass* Class)
{
    const UObject* Default = Class->GetDefaultObject();
    if (!Cast<UParticleModule>(Default))
        return false;
    if (Default->IsA<UParticleModuleTypeDataMesh>() && !Default->IsA<UVFXParticleModuleTypeDataMesh>())
        return false; // the game's morph kind derives from its mesh kind
    if (Default->IsA<UParticleModuleTypeDataTrail>())
        return false;
    // The engine's second trail kind, where the engine has one.
    if (UClass* Trail2 = FindClass(FString(TEXT("ParticleModuleTypeDataTrail2")));
        Trail2 && Default->IsA(Trail2))
        return false;
    return true;
}
} // namespace

bool VFXCascadeOffersEmitterClass(UClass* Class)
{
    return Class && Class == UVFXParticleSpriteEmitter::StaticClass();
}

FCascadeModuleEntryLists BuildVFXCascadeModuleLists(const TArray<UClass*>& ModuleClasses)
{
    FCascadeModuleEntryLists Lists;
    UClass* TypeDataBase = UParticleModuleTypeDataBase::StaticClass();
    // The number stored with an entry is its index in ModuleClasses, not in the filtered list.
    // Skipped classes therefore leave gaps: if index 2 is refused, the next class is still stored
    // as 3.
    for (size_t I = 0; I < ModuleClasses.size(); ++I)
        if (UClass* Class = ModuleClasses[I];
            Class && Class->IsChildOf(TypeDataBase) && IsOfferedTypeData(Class))
            Lists.TypeData.push_back({FormatCascadeNewLabel(GetCascadeClassDescription(Class)), int32(I)});
    for (size_t I = 0; I < ModuleClasses.size(); ++I)
        if (UClass* Class = ModuleClasses[I]; Class && !Class->IsChildOf(TypeDataBase))
            Lists.Modules.push_back({FormatCascadeNewLabel(GetCascadeClassDescription(Class)), int32(I)});
    Lists.bBuilt = true;
    return Lists;
}

FCascadeModuleEntryLists& GetVFXCascadeModuleLists()
{
    static FCascadeModuleEntryLists Lists;
    // bBuilt, not emptiness, marks the lists as done, so a result without entries is not built
    // again.
    if (!Lists.bBuilt)
        Lists = BuildVFXCascadeModuleLists(GetCascadeModuleClasses());
    return Lists;
}

bool VFXCascadeOffersCategoryModule(UClass* ModuleClass)
{
    const UObject* Default = ModuleClass ? ModuleClass->GetDefaultObject() : nullptr;
    return Cast<UParticleModule>(Default) && !Default->IsA<UParticleModuleOrientationAxisLock>();
}
