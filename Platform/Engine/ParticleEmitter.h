// Particle systems and their emitters: an emitter is a stack of LOD levels,
// each with its required module, its modules (split into spawn, update and
// orbit lists by the modules' class defaults) and an optional type-data
// module that decides the kind of instance.
#pragma once

#include "Platform/Engine/ParticleModule.h"

class UParticleLODLevel : public UObject
{
    DECLARE_CLASS(UParticleLODLevel, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void PostLoad() override;
    // Rebuilds the spawn, update and orbit lists from Modules.
    void UpdateModuleLists();
    // Index of Module in Modules, -1 when not there.
    int32 GetModuleIndex(const UParticleModule* Module) const;

    int32 Level = 0;
    bool bEnabled = true;
    int32 LevelSetting = 0; // 0-100: how much of the top level this one keeps
    UParticleModuleRequired* RequiredModule = nullptr;
    TArray<UParticleModule*> Modules;
    UParticleModuleTypeDataBase* TypeDataModule = nullptr;
    TArray<UParticleModule*> SpawnModules;      // transient
    TArray<UParticleModule*> UpdateModules;     // transient
    TArray<UParticleModuleOrbit*> OrbitModules; // transient
    int32 PeakActiveParticles = 0;
};

// How an emitter's particles are drawn: as themselves, or for debugging as
// points or crosses at their locations, or not at all.
enum EEmitterRenderMode : uint8
{
    ERM_Normal = 0,
    ERM_Point,
    ERM_Cross,
    ERM_None,
};

class UParticleEmitter : public UObject
{
    DECLARE_CLASS(UParticleEmitter, UObject, CLASS_Abstract, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // The instance the emitter runs as; null when it cannot run (no LOD
    // levels or no required module: warned once).
    virtual FParticleEmitterInstance* CreateInstance(UParticleSystemComponent* InComponent);
    virtual void SetToSensibleDefaults();
    void PostLoad() override;
    void PostEditChange(FProperty* PropertyThatChanged) override;

    // Adds a LOD level keeping LevelSetting (0-100) of level 0's values;
    // answers its index, -1 when the setting is out of range or taken.
    int32 CreateLODLevel(int32 LevelSetting, bool bGenerateModuleData = true);
    UParticleLODLevel* GetLODLevel(int32 LODLevel) const;
    // The level an instance runs at: its component's, or 0 past the last.
    UParticleLODLevel* SelectLODLevelForInstance(int32 ComponentLODLevel, int32& OutIndex) const;
    void UpdateModuleLists();
    bool HasUsableLODLevel() const;
    // The longest a particle of level 0 lives (1 when no lifetime module).
    float GetMaxLifetime() const;

    FName EmitterName;
    TArray<UParticleLODLevel*> LODLevels;
    int32 PeakActiveParticles = 0;
    int32 InitialAllocationCount = 0;
    FColor EmitterEditorColor;
    uint8 EmitterRenderMode = ERM_Normal; // an EEmitterRenderMode
    bool bWarnedUnusable = false;         // transient: the no-instance warning was given
};

class UParticleSpriteEmitter : public UParticleEmitter
{
    DECLARE_CLASS(UParticleSpriteEmitter, UParticleEmitter, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    // The type data's instance, else a sub-UV instance when LOD level 0
    // interpolates sub-images, else a sprite instance.
    FParticleEmitterInstance* CreateInstance(UParticleSystemComponent* InComponent) override;
    void SetToSensibleDefaults() override;
    void PostLoad() override;

    UMaterialInterface* Material = nullptr;
    uint8 ScreenAlignment = PSA_Square;
};

// How a system advances: by the frame's time, by a fixed step, or (2) by the
// fixed step scaled by the component's effect rate.
enum EParticleSystemUpdateMode : uint8
{
    EPSUM_RealTime = 0,
    EPSUM_FixedTime = 1,
    EPSUM_FixedTimeScaled = 2,
};

// LOD choice: by distance from the first local player's view, or set directly.
enum ParticleSystemLODMethod : uint8
{
    PARTICLESYSTEMLODMETHOD_Automatic = 0,
    PARTICLESYSTEMLODMETHOD_DirectSet = 1,
};

class UParticleSystem : public UObject
{
    DECLARE_CLASS(UParticleSystem, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void PostLoad() override;
    void PostEditChange(FProperty* PropertyThatChanged) override;
    // Whether the system is a full-screen effect; false for the engine's.
    virtual bool IsScreenEffect() const { return false; }

    // The number of LOD levels (of the emitter with the most).
    int32 GetLODLevelCount() const;
    // The LOD level for a viewer Distance away: the last whose distance it reaches.
    int32 GetLODLevelForDistance(float Distance) const;

    uint8 SystemUpdateMode = EPSUM_RealTime;
    float UpdateTime_FPS = 60.0f;
    float UpdateTime_Delta = 1.0f / 60.0f;
    float WarmupTime = 0.0f;
    TArray<UParticleEmitter*> Emitters;
    uint8 LODMethod = PARTICLESYSTEMLODMETHOD_Automatic;
    float LODDistanceCheckTime = 0.25f;
    TArray<float> LODDistances;
    float SecondsBeforeInactive = 1.0f;
    bool bLit = false; // transient: some emitter's material takes light
    // The curves an editor shows of the system (editor only, not saved).
    UInterpCurveEdSetup* CurveEdSetup = nullptr;
};

// Touches every class of the particle system and its distributions so that
// the text form and packages find them by name.
void appRegisterParticleClasses();
