// The effect system's hook object: one CVFXManager from engine
// pre-initialisation to the very end of engine exit. It owns the effect
// utility (and its random stream) for that time.
#pragma once

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"

#include <memory>

class FScene;
class UWorld;

class CVFXManager : public CVFXAbstractClass
{
public:
    explicit CVFXManager(bool bInEditor);
    ~CVFXManager() override;

    // The particle operations the engine's particle code asks for.
    int32 CheckEmitterMaterialMode(UParticleSystem* System, UParticleEmitter* Emitter) override;
    void InitComponentVFXParams(UParticleSystemComponent* Component) override;
    int32 TickComponentTimers(UParticleSystemComponent* Component, float DeltaSeconds) override;
    void AdjustLODLevel(UParticleSystemComponent* Component, int32* InOutLevel) override;
    float AdjustWarmupTime(UParticleSystem* Template, float WarmupTime) override;
    UParticleModuleRequired* CreateRequiredModule(UObject* Outer, FName Name) override;
    UClass* GetParticleSystemClass() override;
    UParticleSystemComponent* CreateParticleSystemComponent(UClass* Class, UObject* Outer,
                                                            FName Name) override;
    UClass* GetParticleSystemComponentClass() override;
    UClass* GetSpriteEmitterClass() override;
    FPrimitiveSceneProxy* CreateParticleSceneProxy(UParticleSystemComponent* Component) override;
    // Plain sprite emitters hand nothing to the renderer.
    FDynamicEmitterDataBase* CreateSpriteEmitterDynamicData(FParticleEmitterInstance*, int32, int32, bool,
                                                            const FMaterialRenderProxy*) override
    {
        return nullptr;
    }
    FDynamicEmitterDataBase* CreateSubUVEmitterDynamicData(FParticleEmitterInstance* Instance,
                                                           int32 ActiveCount, int32 Stride, bool bSorting,
                                                           const FMaterialRenderProxy* Material) override;
    FDynamicEmitterDataBase*
    CreateMeshEmitterDynamicData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                 bool bSorting, const FMaterialRenderProxy* Material, uint8 MeshAlignment,
                                 float EmitterTime, UStaticMesh* Mesh, UStaticMeshComponent* MeshComponent,
                                 int32 MaxDrawCount) override;
    float GetExtraSpawnCount(FParticleEmitterInstance* Instance, float* Rate, int32* Burst) override;
    void ClampSpawnCount(FParticleEmitterInstance* Instance, int32* InOutCount, int32 ActiveCount) override;
    int32 IsEditorPreviewActive() override;

    // The canvas scene: a second scene of the current world for 2D effects.
    void CreateCanvasScene() override;
    void DestroyCanvasScene() override;
    void DrawCanvasScene(const FSceneView* Views, void* RenderTarget, FCanvas* Canvas, void* Unused,
                         uint32 ShowFlagsLow, uint32 ShowFlagsHigh) override;
    void* GetCanvasScene() override;
    int32 CheckCanvasSceneCount() override;
    int32 AttachToCanvasScene(UParticleSystemComponent* Component) override;
    int32 DetachFromCanvasScene(UParticleSystemComponent* Component) override;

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
    void ResetComponentVFXParams(UParticleSystemComponent* Component) override;
    int32 AssignRegistryOrder(UParticleSystemComponent* Component, int32 GroupId) override;
    void Reserved42(int32, int32, int32) override {}
    void Reserved43(int32, int32, int32) override {}
    void Reserved44(int32, int32, int32) override {}
    void Reserved45(int32, int32, int32) override {}
    void Reserved46(int32) override {}
    void Reserved47(int32) override {}
    void Reserved48(int32) override {}
    int32 GetStateFlagA() override { return StateFlagA; }
    void SetStateFlagA(int32 Value) override { StateFlagA = Value; }
    int32 GetEmitterInstanceMark(FParticleEmitterInstance* Instance) override;
    void SetEmitterInstanceMark(FParticleEmitterInstance* Instance, int32 Mark) override;

    // Screen parameters: a staged set written during the frame, a committed
    // set the renderer reads.
    int32 IsStagedScreenEffectFull() override { return IsFull(Staged); }
    int32 GetStagedScreenMode() override { return Staged.Mode; }
    FLinearColor GetStagedScreenColor0() override { return Staged.Colours[0]; }
    FLinearColor GetStagedScreenColor1() override { return Staged.Colours[1]; }
    FLinearColor GetStagedScreenColor2() override { return Staged.Colours[2]; }
    FLinearColor GetStagedScreenColor3() override { return Staged.Colours[3]; }
    FLinearColor GetStagedScreenColor4() override { return Staged.Colours[4]; }
    float GetStagedScreenValueA() override { return Staged.ValueA; }
    float GetStagedScreenPercent() override { return Staged.Percent; }
    float GetStagedScreenValueB() override { return Staged.ValueB; }
    void SetStagedScreenMode(int32 Mode) override { Staged.Mode = Mode; }
    void SetStagedScreenColor0(float R, float G, float B, float A) override;
    void SetStagedScreenColor1(float R, float G, float B, float A) override;
    void SetStagedScreenColor2(float R, float G, float B, float A) override;
    void SetStagedScreenPercent(float Percent) override;
    void SetStagedScreenColor3(float R, float G, float B, float A) override;
    void SetStagedScreenValueA(float Value) override;
    void SetStagedScreenColor4(float R, float G, float B, float A) override;
    void SetStagedScreenValueB(float Value) override;
    void BeginScreenParamAccumulate() override { bAccumulate = true; }
    int32 IsScreenEffectFull() override { return IsFull(Committed); }
    int32 GetScreenMode() override { return Committed.Mode; }
    FLinearColor GetScreenColor0() override { return Committed.Colours[0]; }
    FLinearColor GetScreenColor1() override { return Committed.Colours[1]; }
    FLinearColor GetScreenColor2() override { return Committed.Colours[2]; }
    FLinearColor GetScreenColor3() override { return Committed.Colours[3]; }
    FLinearColor GetScreenColor4() override { return Committed.Colours[4]; }
    float GetScreenValueA() override { return Committed.ValueA; }
    float GetScreenPercent() override { return Committed.Percent; }
    float GetScreenValueB() override { return Committed.ValueB; }
    void EndScreenParamAccumulate() override { bAccumulate = false; }
    void CommitScreenParams() override { Committed = Staged; }
    int32 QueryComponentSystemFlag1(UParticleSystemComponent* Component) override;

    void SetViewportRect(int32 X, int32 Y, int32 Width, int32 Height) override;
    int32 GetViewportX() override { return Viewport[0]; }
    int32 GetViewportY() override { return Viewport[1]; }
    int32 GetViewportWidth() override { return Viewport[2]; }
    int32 GetViewportHeight() override { return Viewport[3]; }
    int32 SetupEffectComponent(UParticleSystemComponent* Component, void* PlayRequest) override;
    void SetVFXTrailVertexFormat(int32 Value) override { TrailVertexFormat = Value; }
    int32 IsVFXTrailVertexFormat() override { return TrailVertexFormat; }
    int32 GetStateFlagC() override { return StateFlagC; }
    int32 IsFrameAdvanceAllowed() override { return PreFrameStop == 0 ? 1 : 0; }
    void SetPreFrameStop(int32 Value) override { PreFrameStop = Value; }
    void AccumulateComponentScreenParams(USkeletalMeshComponent* Mesh, int32 Mode, const float* Colours9,
                                         const float* Values3, float Desaturation, int32 bFirstCall) override;
    bool HasCanvasScene() const { return CanvasScene != nullptr; }
    bool IsEditorMode() const { return bEditor; }

    // The battle setting drives both battle effect-light flags.
    void SetBattleEffectLight(bool bOn) { bBattleEffectLight = bBattleEffectLightSub = bOn; }
    bool GetBattleEffectLight() const { return bBattleEffectLight; }
    bool GetBattleEffectLightSub() const { return bBattleEffectLightSub; }
    void SetFieldEffectLight(bool bOn) { bFieldEffectLight = bOn; }
    bool GetFieldEffectLight() const { return bFieldEffectLight; }

private:
    static int32 IsFull(const FVFXScreenParams& P);

    bool bEditor = false;
    bool bWarmupActive = false;
    float TimeScale = 1.0f;
    float OverrideFloat = -1.0f;
    int32 StateFlagA = 0;
    int32 TrailVertexFormat = 0;
    int32 StateFlagC = 0;
    int32 PreFrameStop = 0;
    bool bAccumulate = false;
    std::unique_ptr<FScene> CanvasScene;
    // The last canvas-scene draw went into the scene colour (under the UI).
    bool bSceneColourHoldsFrame = false;
    FVFXScreenParams Staged;
    FVFXScreenParams Committed;
    int32 Viewport[4] = {0, 0, 1280, 720};
    bool bBattleEffectLight = true;
    bool bBattleEffectLightSub = true;
    bool bFieldEffectLight = true;
};

// Creates the one manager (a second call keeps the first) and the effect
// package's class objects.
void CreateVFXManager(bool bEditor);
// Whether Component is a 2D effect of the canvas scene: an effect system
// of kind 6, or a component marked to be treated as one.
bool IsCanvasComponent(const UParticleSystemComponent* Component);
// Whether Component is the effect editor's preview component.
bool IsEditorPreviewComponent(const UParticleSystemComponent* Component);
// The view and projection the canvas scene is drawn with in a W x H target.
FMatrix GetCanvasSceneViewMatrix(float Width, float Height);
FMatrix GetCanvasSceneProjectionMatrix(float Width, float Height);
// The engine's near clipping plane.
inline constexpr float VFXNearClippingPlane = 10.0f;

// The one manager, or nullptr before creation and after destruction.
CVFXManager* GetVFXManager();
// Deletes the manager and clears the reference; safe when there is none.
void DestroyVFXManager();
bool HasVFXManager();

// Whether the battle menu is up, for the effect layers of battle effects: 0
// while the program runs as the editor and not as the game, or when there is
// no battle menu, else bit 1 of the battle menu's state word.
int32 BattleMenu_TestFlagBit1();
// The battle menu's state word; false when there is no battle menu. The
// library that has the battle menu installs it (none: no battle menu).
using FBattleMenuStateQuery = bool (*)(uint32& OutState);
void BattleMenu_SetStateQuery(FBattleMenuStateQuery Query);
