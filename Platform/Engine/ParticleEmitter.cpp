/*
 * Builds emitter instances from LOD levels and keeps derived data in step with loaded or edited
 * assets. A system holds emitters, an emitter holds levels, and level 0 decides which kind of
 * instance is made. Loading an emitter drops empty levels, renumbers the rest and sorts each
 * level's modules into the lists that run them. The hooks shared through GetParticleSystemHooks
 * can supply the required module, the sprite instance and a lighting check, so they have to be set
 * before the loading or creation they are meant to affect.
 */
#include "Platform/Engine/ParticleEmitter.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleSystemComponent.h"

IMPLEMENT_CLASS(UParticleLODLevel)
IMPLEMENT_CLASS(UParticleEmitter)
IMPLEMENT_CLASS(UParticleSpriteEmitter)
IMPLEMENT_CLASS(UParticleSystem)

FParticleSystemHooks& GetParticleSystemHooks()
{
    // Built on the first call and returned by reference, so a slot filled by one caller is seen by
    // all later ones. Callers test a slot before using it, and an empty one selects the built-in
    // behaviour.
    static FParticleSystemHooks Hooks;
    return Hooks;
}

// ---------------------------------------------------------------------------

void UParticleLODLevel::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleLODLevel, Level, CPF_Edit);
    VDK_PROPERTY(UParticleLODLevel, bEnabled, CPF_Edit);
    VDK_PROPERTY(UParticleLODLevel, LevelSetting, CPF_Edit);
    VDK_PROPERTY(UParticleLODLevel, RequiredModule, CPF_Edit);
    VDK_PROPERTY(UParticleLODLevel, Modules, CPF_Edit);
    VDK_PROPERTY(UParticleLODLevel, TypeDataModule, CPF_Edit);
    // The three lists are transient because PostLoad can rebuild them from Modules.
    VDK_PROPERTY(UParticleLODLevel, SpawnModules, CPF_Transient);
    VDK_PROPERTY(UParticleLODLevel, UpdateModules, CPF_Transient);
    VDK_PROPERTY(UParticleLODLevel, OrbitModules, CPF_Transient);
    VDK_PROPERTY(UParticleLODLevel, PeakActiveParticles, CPF_Edit);
}

void UParticleLODLevel::PostLoad()
{
    UObject::PostLoad();
    UpdateModuleLists();
}

// Safe to repeat: the lists are cleared first, and a type-data module already moved out of Modules
// stays in TypeDataModule, which is not reset here. Indices into Modules may shift when entries
// are dropped, so an index taken from GetModuleIndex earlier may no longer fit.
void UParticleLODLevel::UpdateModuleLists()
{
    SpawnModules.clear();
    UpdateModules.clear();
    OrbitModules.clear();
    // Empty entries are dropped; a type-data module in the list becomes the level's type data.
    TArray<UParticleModule*> Kept;
    for (UParticleModule* Module : Modules)
    {
        if (!Module)
            continue;
        if (auto* TypeData = Cast<UParticleModuleTypeDataBase>(Module))
        {
            // With several type-data modules in the list, the last one wins, also over a
            // TypeDataModule set before.
            TypeDataModule = TypeData;
            continue;
        }
        // The lists are not exclusive: an orbit module that also has bSpawnModule and
        // bUpdateModule set lands in all three. Each list keeps the order of Modules.
        Kept.push_back(Module);
        if (auto* Orbit = Cast<UParticleModuleOrbit>(Module))
            OrbitModules.push_back(Orbit);
        if (Module->bSpawnModule)
            SpawnModules.push_back(Module);
        if (Module->bUpdateModule)
            UpdateModules.push_back(Module);
    }
    Modules = std::move(Kept);
}

int32 UParticleLODLevel::GetModuleIndex(const UParticleModule* Module) const
{
    for (size_t I = 0; I < Modules.size(); ++I)
        if (Modules[I] == Module)
            return int32(I);
    return -1;
}

// ---------------------------------------------------------------------------

void UParticleEmitter::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleEmitter, EmitterName, CPF_Edit);
    VDK_PROPERTY(UParticleEmitter, LODLevels, CPF_Edit);
    VDK_PROPERTY(UParticleEmitter, PeakActiveParticles, CPF_Edit);
    VDK_PROPERTY(UParticleEmitter, InitialAllocationCount, CPF_Edit);
    VDK_PROPERTY(UParticleEmitter, EmitterRenderMode, CPF_Edit);
}

// The base emitter has no instance of its own; a derived class overrides this to make one.
FParticleEmitterInstance* UParticleEmitter::CreateInstance(UParticleSystemComponent*)
{
    return nullptr;
}

// Only level 0 is examined, because instances start there. CreateInstance relies on this check
// before it uses level 0 and its required module without testing them again.
bool UParticleEmitter::HasUsableLODLevel() const
{
    return !LODLevels.empty() && LODLevels[0] && LODLevels[0]->RequiredModule;
}

void UParticleEmitter::SetToSensibleDefaults()
{
    if (LODLevels.empty())
        CreateLODLevel(0);
}

// Keeps each level's Level equal to its position: a list of A, null, B becomes A with 0 and B with
// 1. Compacting comes before numbering, which uses every entry without a null test.
void UParticleEmitter::PostLoad()
{
    UObject::PostLoad();
    // Levels missing from the list are dropped; numbering follows the list.
    TArray<UParticleLODLevel*> Kept;
    for (UParticleLODLevel* Level : LODLevels)
        if (Level)
            Kept.push_back(Level);
    LODLevels = std::move(Kept);
    for (size_t I = 0; I < LODLevels.size(); ++I)
        LODLevels[I]->Level = int32(I);
    UpdateModuleLists();
}

void UParticleEmitter::PostEditChange(FProperty* PropertyThatChanged)
{
    UObject::PostEditChange(PropertyThatChanged);
    UpdateModuleLists();
}

void UParticleEmitter::UpdateModuleLists()
{
    for (UParticleLODLevel* Level : LODLevels)
        if (Level)
            Level->UpdateModuleLists();
}

// Settings are unique within an emitter, so asking twice for 50 gives an index the first time and
// -1 the second. Both refusals come before anything is constructed, leaving the emitter unchanged.
int32 UParticleEmitter::CreateLODLevel(int32 LevelSetting, bool bGenerateModuleData)
{
    if (LevelSetting < 0 || LevelSetting > 100)
        return -1;
    for (UParticleLODLevel* Level : LODLevels)
        if (Level && Level->LevelSetting == LevelSetting)
            return -1;

    auto* NewLevel = ConstructObject<UParticleLODLevel>(this);
    NewLevel->LevelSetting = LevelSetting;
    // The new level is modelled on the last one in the list, not necessarily on level 0.
    UParticleLODLevel* Source = LODLevels.empty() ? nullptr : LODLevels.back();
    if (!Source)
    {
        // The first level: a required module from the slot, else the engine's.
        const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        UParticleModuleRequired* Required =
            Hooks.CreateRequiredModule ? Hooks.CreateRequiredModule(GetOuter() ? GetOuter() : this) : nullptr;
        if (!Required)
            Required = ConstructObject<UParticleModuleRequired>(GetOuter() ? GetOuter() : this);
        // Runs on a module from the hook as well, so defaults set here replace what the hook gave
        // those same values.
        Required->SetToSensibleDefaults();
        NewLevel->RequiredModule = Required;
    }
    else
    {
        // Next to an existing level: its modules, the spawn rate scaled by the setting.
        NewLevel->Modules = Source->Modules;
        // Modules and type data are shared by pointer, not duplicated: changing a module through
        // one level changes it for the other too.
        NewLevel->TypeDataModule = Source->TypeDataModule;
        // Only the required module can be duplicated, and only when bGenerateModuleData is set;
        // otherwise both levels point at the same one.
        NewLevel->RequiredModule =
            bGenerateModuleData && Source->RequiredModule
                ? Cast<UParticleModuleRequired>(StaticDuplicateObject(Source->RequiredModule, this))
                : Source->RequiredModule;
        // The rate is scaled only on a real duplicate. Scaling a shared module would change the
        // source level as well.
        if (NewLevel->RequiredModule && NewLevel->RequiredModule != Source->RequiredModule)
        {
            // Only a constant distribution is scaled; other kinds keep their rate. The factor
            // falls as the setting rises: at 25, a constant of 20 becomes 20 * 0.75 = 15.
            if (auto* Rate =
                    Cast<UDistributionFloatConstant>(NewLevel->RequiredModule->SpawnRate.Distribution))
                Rate->Constant *= float(100 - LevelSetting) / 100.0f;
            NewLevel->RequiredModule->SpawnRate.Initialize();
        }
    }
    // Appended before Level is set, so size minus one is the new entry's own index.
    LODLevels.push_back(NewLevel);
    NewLevel->Level = int32(LODLevels.size()) - 1;
    NewLevel->UpdateModuleLists();
    return NewLevel->Level;
}

UParticleLODLevel* UParticleEmitter::GetLODLevel(int32 LODLevel) const
{
    return LODLevel >= 0 && size_t(LODLevel) < LODLevels.size() ? LODLevels[size_t(LODLevel)] : nullptr;
}

// With three levels, 2 stays 2, while 5 or -1 gives 0. With no levels at all OutIndex is 0 and the
// result null, so the caller has to test the pointer.
UParticleLODLevel* UParticleEmitter::SelectLODLevelForInstance(int32 ComponentLODLevel, int32& OutIndex) const
{
    OutIndex = GetLODLevel(ComponentLODLevel) ? ComponentLODLevel : 0;
    return GetLODLevel(OutIndex);
}

// Stops at the first lifetime module of level 0; further ones do not count towards the result.
float UParticleEmitter::GetMaxLifetime() const
{
    if (UParticleLODLevel* Level = GetLODLevel(0))
        for (UParticleModule* Module : Level->Modules)
            if (auto* Lifetime = Cast<UParticleModuleLifetime>(Module))
                return Lifetime->GetMaxLifetime();
    return 1.0f;
}

// ---------------------------------------------------------------------------

void UParticleSpriteEmitter::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleSpriteEmitter, Material, CPF_Edit);
    VDK_PROPERTY(UParticleSpriteEmitter, ScreenAlignment, CPF_Edit);
}

FParticleEmitterInstance* UParticleSpriteEmitter::CreateInstance(UParticleSystemComponent* InComponent)
{
    if (!HasUsableLODLevel())
    {
        // The flag is kept per emitter, so repeated attempts to create an instance log once.
        if (!bWarnedUnusable)
            warnf(TEXT("Particle emitter %s has no LOD level with a required module and makes no instance"),
                  *GetPathName());
        bWarnedUnusable = true;
        return nullptr;
    }
    UParticleLODLevel* Level0 = LODLevels[0];
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    FParticleEmitterInstance* Instance = nullptr;
    // The order is a priority: type data beats the sprite hook, and the hook beats both built-in
    // kinds, so a set hook also has to deal with sub-image interpolation itself.
    if (Level0->TypeDataModule)
        Instance = Level0->TypeDataModule->CreateInstance(this, InComponent);
    else if (Hooks.CreateSpriteInstance)
        Instance = Hooks.CreateSpriteInstance(this, InComponent);
    else if (Level0->RequiredModule->InterpolationMethod != PSUVIM_None)
        Instance = new FParticleSpriteSubUVEmitterInstance();
    else
        Instance = new FParticleSpriteEmitterInstance();
    // Null from type data or the hook is final; no built-in sprite instance is tried in its place.
    if (!Instance)
        return nullptr;
    // The emitter, component and level are in place before Init, and the InitInstance hook comes
    // last so that it receives an instance already initialised.
    Instance->InitParameters(this, InComponent);
    Instance->CurrentLODLevelIndex = 0;
    Instance->CurrentLODLevel = Level0;
    Instance->Init();
    if (Hooks.InitInstance)
        Hooks.InitInstance(Instance);
    return Instance;
}

// The base call comes first because it creates level 0 when there is none. Unlike PostLoad, this
// overwrites a material the required module already has.
void UParticleSpriteEmitter::SetToSensibleDefaults()
{
    UParticleEmitter::SetToSensibleDefaults();
    if (UParticleLODLevel* Level = GetLODLevel(0))
        if (Level->RequiredModule)
        {
            Level->RequiredModule->Material = Material;
            Level->RequiredModule->ScreenAlignment = ScreenAlignment;
        }
}

// The base call has to run first: it drops empty levels, so level 0 here is the first real one.
void UParticleSpriteEmitter::PostLoad()
{
    UParticleEmitter::PostLoad();
    // The required module draws with the emitter's material unless it names its own.
    if (UParticleLODLevel* Level = GetLODLevel(0))
        if (Level->RequiredModule && !Level->RequiredModule->Material)
            Level->RequiredModule->Material = Material;
}

// ---------------------------------------------------------------------------

void UParticleSystem::StaticRegisterProperties(UClass*)
{
    // UpdateTime_Delta and bLit are not registered, since PostLoad derives both.
    VDK_PROPERTY(UParticleSystem, SystemUpdateMode, CPF_Edit);
    VDK_PROPERTY(UParticleSystem, UpdateTime_FPS, CPF_Edit);
    VDK_PROPERTY(UParticleSystem, WarmupTime, CPF_Edit);
    VDK_PROPERTY(UParticleSystem, Emitters, CPF_Edit);
    VDK_PROPERTY(UParticleSystem, LODMethod, CPF_Edit);
    VDK_PROPERTY(UParticleSystem, LODDistanceCheckTime, CPF_Edit);
    VDK_PROPERTY(UParticleSystem, LODDistances, CPF_Edit);
    VDK_PROPERTY(UParticleSystem, SecondsBeforeInactive, CPF_Edit);
}

void UParticleSystem::PostLoad()
{
    UObject::PostLoad();
    // Seconds per step: 30 gives about 0.033. Zero or a negative rate falls back to 1/60, which
    // also avoids dividing by zero.
    UpdateTime_Delta = UpdateTime_FPS > 0.0f ? 1.0f / UpdateTime_FPS : 1.0f / 60.0f;
    if (WarmupTime < 0.0f)
        WarmupTime = 0.0f;
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    UClass* SpriteClass = Hooks.GetSpriteEmitterClass ? Hooks.GetSpriteEmitterClass() : nullptr;
    bool bNewLit = false;
    // Runs from the last emitter to the first; the test compares before decrementing, so the
    // unsigned index ends cleanly at 0 and an empty list is skipped.
    for (size_t I = Emitters.size(); I-- > 0;)
    {
        UParticleEmitter* Emitter = Emitters[I];
        if (!Emitter)
            continue;
        // Without a sprite class from the hooks, every emitter takes the built-in material check.
        // With one, emitters of other classes are left to CheckEmitterMaterialMode, and without
        // that hook they add nothing to the result.
        if (!SpriteClass || Emitter->IsA(SpriteClass))
        {
            // A material that takes light makes the system lit.
            for (UParticleLODLevel* Level : Emitter->LODLevels)
                if (Level && Level->RequiredModule && Level->RequiredModule->Material)
                    if (UMaterial* M = Level->RequiredModule->Material->GetMaterial())
                        bNewLit = bNewLit || M->LightingModel != MLM_Unlit;
        }
        else if (Hooks.CheckEmitterMaterialMode)
            bNewLit = Hooks.CheckEmitterMaterialMode(this, Emitter) || bNewLit;
    }
    // Collected in a local first, so the old value is replaced even when no emitter is lit any
    // more.
    bLit = bNewLit;
}

void UParticleSystem::PostEditChange(FProperty* PropertyThatChanged)
{
    UObject::PostEditChange(PropertyThatChanged);
    // Same derivation as in PostLoad, so an edited UpdateTime_FPS takes effect without reloading.
    UpdateTime_Delta = UpdateTime_FPS > 0.0f ? 1.0f / UpdateTime_FPS : 1.0f / 60.0f;
}

// Empty emitter entries are skipped; a system without emitters gives 0.
int32 UParticleSystem::GetLODLevelCount() const
{
    int32 Count = 0;
    for (UParticleEmitter* Emitter : Emitters)
        if (Emitter)
            Count = Max(Count, int32(Emitter->LODLevels.size()));
    return Count;
}

// Expects LODDistances in ascending order, because the scan does not stop early and the last match
// wins. With 0, 1000 and 2500, a distance of 1500 gives level 1 and 2500 exactly gives 2. An empty
// list, or a distance below the first entry, gives 0.
int32 UParticleSystem::GetLODLevelForDistance(float Distance) const
{
    int32 Level = 0;
    for (size_t I = 0; I < LODDistances.size(); ++I)
        if (Distance >= LODDistances[I])
            Level = int32(I);
    return Level;
}

// The returned classes are dropped, as only the calls matter. Abstract bases such as
// UParticleEmitter are not named here, only classes derived from them.
void appRegisterParticleClasses()
{
    UDistributionFloatConstant::StaticClass();
    UDistributionFloatUniform::StaticClass();
    UDistributionFloatConstantCurve::StaticClass();
    UDistributionFloatUniformCurve::StaticClass();
    UDistributionVectorConstant::StaticClass();
    UDistributionVectorUniform::StaticClass();
    UDistributionVectorConstantCurve::StaticClass();
    UDistributionVectorUniformCurve::StaticClass();
    UInterpCurveEdSetup::StaticClass();
    UParticleSystem::StaticClass();
    UParticleSpriteEmitter::StaticClass();
    UParticleLODLevel::StaticClass();
    UParticleModuleRequired::StaticClass();
    UParticleModuleLifetime::StaticClass();
    UParticleModuleLocation::StaticClass();
    UParticleModuleVelocity::StaticClass();
    UParticleModuleVelocityOverLifetime::StaticClass();
    UParticleModuleAcceleration::StaticClass();
    UParticleModuleAccelerationOverLifetime::StaticClass();
    UParticleModuleColor::StaticClass();
    UParticleModuleColorOverLife::StaticClass();
    UParticleModuleColorScaleOverLife::StaticClass();
    UParticleModuleSize::StaticClass();
    UParticleModuleSizeMultiplyLife::StaticClass();
    UParticleModuleRotation::StaticClass();
    UParticleModuleRotationRate::StaticClass();
    UParticleModuleRotationOverLifetime::StaticClass();
    UParticleModuleRotationRateMultiplyLife::StaticClass();
    UParticleModuleMeshRotation::StaticClass();
    UParticleModuleOrbit::StaticClass();
    UParticleModuleSubUV::StaticClass();
    UParticleModuleOrientationAxisLock::StaticClass();
    UParticleModuleTypeDataMesh::StaticClass();
    UParticleModuleTypeDataTrail::StaticClass();
    UParticleSystemComponent::StaticClass();
    UCascadeParticleSystemComponent::StaticClass();
    AEmitter::StaticClass();
}
