// The sprite set preview without its window: a transient particle system of
// one effect sprite emitter that draws the edited set, in a preview scene of
// its own, played in real time (restarted when it finishes) or frozen at the
// time line's current time. FVFXSpriteSetPreviewClient is the viewport
// client; the wx frame (WxVFXSpriteSetPreview) and the tests derive from it
// and supply the edited set, the time line's time and the browser's material.
#pragma once

#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Engine/PrimitiveComponent.h"

#include <memory>

class FScene;
class UMaterialInstanceConstant;
class UMaterialInterface;
class UParticleSystemComponent;
class UVFXParticleSpriteEmitter;
class UVFXParticleSystem;
class UVFXSpriteSet;

// Marks the emitter's origin in the preview: a red point of size 20.
class UVFXSpriteSetPreviewComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UVFXSpriteSetPreviewComponent, UPrimitiveComponent, CLASS_None, VFXEditor)
public:
    FPrimitiveSceneProxy* CreateSceneProxy() override;

    void* SpriteSetEditor = nullptr; // the owning editor
};

// The settings the preview gives its emitter and system.
inline constexpr uint32 VFXEMIT_SpriteSetPreview = 0x100000;
inline constexpr uint8 VFXKIND_SpriteSetPreview = 5;

class FVFXSpriteSetPreviewClient : public FEditorLevelViewportClient
{
public:
    FVFXSpriteSetPreviewClient();
    ~FVFXSpriteSetPreviewClient() override;

    // The sprite set editor's part.
    virtual UVFXSpriteSet* GetSpriteSet() const = 0;
    // The time line's current time.
    virtual float GetTimeLineTime() const = 0;
    // The material selected in the generic browser (null: none).
    virtual UMaterialInterface* GetBrowserMaterial() const;

    // The scene, the background, the particle component and the marker,
    // then BuildPreviewParticleSystem (once the set is known).
    void InitPreview(void* InSpriteSetEditor);
    void BuildPreviewParticleSystem();
    // The set's length as the emitter's duration and every uniform lifetime.
    void UpdatePreviewLength();
    // The preview at time T of the set: every emitter instance's times T,
    // every live particle's relative time T / Length (0 for a set of
    // length 0, where it has no value), ticked by 0.
    void FreezeAt(float T);
    // The background colour, also the background material's "Color".
    void SetPreviewBackground(const FColor& Colour);

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    void MouseMove(FViewport* /*InViewport*/, int32 /*X*/, int32 /*Y*/) override {}
    // Reached twice a frame (tickable and viewport tick); works on every
    // second call.
    void Tick(float DeltaSeconds) override;
    // The components the preview holds, for the collector.
    void AddReferencedObjects(TArray<UObject*>& Out) const;
    FScene* GetScene() const { return PreviewScene.get(); }

    std::unique_ptr<FScene> PreviewScene;
    UMaterialInstanceConstant* BackgroundMaterial = nullptr;
    UParticleSystemComponent* PartSysComp = nullptr;
    UVFXParticleSystem* PartSys = nullptr;
    UVFXSpriteSetPreviewComponent* PreviewComponent = nullptr;
    // The mouse is captured while a button is held.
    bool bCapturingMouse = false;

    // The tool bar's settings.
    FColor BackgroundColour{64, 64, 64, 255};
    int32 bRealtime = 1;
    // A white cross through the viewport's centre (the set keeps no switch).
    uint8 bShowCross = 0;

    int32 bResetOnFinish = 1;
    int32 bPendingReset = 0;
    float ResetTime = 1.0f;
    float TimeScale = 1.0f;
    float TotalTime = 0.0f;
    int32 bTickToggle = 0;

private:
    bool bLeftDown = false, bMiddleDown = false, bRightDown = false;
};
