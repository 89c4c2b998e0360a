// The effect system's hook object: one CVFXManager from engine
// pre-initialisation to the very end of engine exit. It owns the effect
// utility (and its random stream) for that time.
#pragma once

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"

class CVFXManager : public CVFXAbstractClass
{
public:
    explicit CVFXManager(bool bInEditor);
    ~CVFXManager() override;

    void CreateCanvasScene() override { bCanvasSceneCreated = true; }

    // The particle operations the engine's particle code asks for.
    int32 TickComponentTimers(UParticleSystemComponent* Component, float DeltaSeconds) override;
    void AdjustLODLevel(UParticleSystemComponent* Component, int32* InOutLevel) override;
    float AdjustWarmupTime(UParticleSystem* Template, float WarmupTime) override;
    UParticleModuleRequired* CreateRequiredModule(UObject* Outer, FName Name) override;
    UClass* GetParticleSystemClass() override;
    UParticleSystemComponent* CreateParticleSystemComponent(UClass* Class, UObject* Outer,
                                                            FName Name) override;
    UClass* GetParticleSystemComponentClass() override;
    UClass* GetSpriteEmitterClass() override;
    // Plain sprite emitters hand nothing to the renderer.
    FDynamicEmitterDataBase* CreateSpriteEmitterDynamicData(FParticleEmitterInstance*, int32, int32, bool,
                                                            const FMaterialRenderProxy*) override
    {
        return nullptr;
    }
    float GetExtraSpawnCount(FParticleEmitterInstance* Instance, float* Rate, int32* Burst) override;
    void ClampSpawnCount(FParticleEmitterInstance* Instance, int32* InOutCount, int32 ActiveCount) override;
    void SetWarmupActive(int32 bActive) override { bWarmupActive = bActive != 0; }
    int32 IsWarmupActive() override { return bWarmupActive ? 1 : 0; }
    float GetTimeScale() override { return TimeScale; }
    void SetTimeScale(float Scale) override { TimeScale = Scale; }
    float GetOverrideFloat() override { return OverrideFloat; }
    void SetOverrideFloat(float Value) override { OverrideFloat = Value; }
    int32 AnyEmitterInstanceFlagged(UParticleSystemComponent* Component) override;
    int32 AnyEmitterInstanceBit2(UParticleSystemComponent* Component) override;
    void OnComponentDetached(UParticleSystemComponent* Component) override;
    void OnComponentReattached(UParticleSystemComponent* Component) override;
    int32 GetStateFlagA() override { return StateFlagA; }
    void SetStateFlagA(int32 Value) override { StateFlagA = Value; }
    int32 GetEmitterInstanceMark(FParticleEmitterInstance* Instance) override;
    void SetEmitterInstanceMark(FParticleEmitterInstance* Instance, int32 Mark) override;
    void SetVFXTrailVertexFormat(int32 Value) override { TrailVertexFormat = Value; }
    int32 IsVFXTrailVertexFormat() override { return TrailVertexFormat; }
    int32 IsFrameAdvanceAllowed() override { return PreFrameStop == 0 ? 1 : 0; }
    void SetPreFrameStop(int32 Value) override { PreFrameStop = Value; }
    void AccumulateComponentScreenParams(USkeletalMeshComponent* Mesh, int32 Mode, const float* Colours9,
                                         const float* Values3, float Desaturation, int32 bFirstCall) override;
    bool HasCanvasScene() const { return bCanvasSceneCreated; }
    bool IsEditorMode() const { return bEditor; }

    // The battle setting drives both battle effect-light flags.
    void SetBattleEffectLight(bool bOn) { bBattleEffectLight = bBattleEffectLightSub = bOn; }
    bool GetBattleEffectLight() const { return bBattleEffectLight; }
    bool GetBattleEffectLightSub() const { return bBattleEffectLightSub; }
    void SetFieldEffectLight(bool bOn) { bFieldEffectLight = bOn; }
    bool GetFieldEffectLight() const { return bFieldEffectLight; }

private:
    bool bEditor = false;
    bool bWarmupActive = false;
    float TimeScale = 1.0f;
    float OverrideFloat = -1.0f;
    int32 StateFlagA = 0;
    int32 TrailVertexFormat = 0;
    int32 PreFrameStop = 0;
    bool bCanvasSceneCreated = false;
    bool bBattleEffectLight = true;
    bool bBattleEffectLightSub = true;
    bool bFieldEffectLight = true;
};

// Creates the one manager (a second call keeps the first) and the effect
// package's class objects.
void CreateVFXManager(bool bEditor);
// The one manager, or nullptr before creation and after destruction.
CVFXManager* GetVFXManager();
// Deletes the manager and clears the reference; safe when there is none.
void DestroyVFXManager();
