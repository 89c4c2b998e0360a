// The scene proxy of an effect system's component: picks the depth group
// it draws in (world, foreground or one of the game's effect groups),
// marks components drawn without the screen-effect hiding, records what the
// emitters' materials need, and makes the vertex factories of the effect
// render data kinds.
#pragma once

#include "Platform/Engine/ParticleRender.h"

// Type tags of the effect render data the proxy makes factories for.
inline constexpr uint8 VFXDET_Trail = 12;
inline constexpr uint8 VFXDET_Blur = 13;

class FVFXParticleSystemSceneProxy : public FParticleSystemSceneProxy
{
public:
    explicit FVFXParticleSystemSceneProxy(UParticleSystemComponent* Component);

    bool IsShown(const FSceneView* View) const override;
    void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex) override;
    // The factory of Data's kind, when it has none yet; and its release.
    void CreateRenderResources(FDynamicEmitterDataBase* Data);
    void ReleaseRenderResources(FDynamicEmitterDataBase* Data);

    bool bVFXVertexFormat = false;
    // The component's render-option word as the proxy last set or saw it.
    uint32 RenderOptions = 0;

private:
    UParticleSystemComponent* Component;
    uint8 EffectKind = 0;
    uint8 DrawLayer = 0;
    uint32 VFXOptions = 0;
    bool bHasTemplate = false;
};

// The depth group of an effect of kind Kind and draw layer Layer (Current
// when the layer picks none); sets bit 0 of InOutRenderOptions where the
// kind asks for it.
uint8 GetVFXDepthGroup(uint8 Kind, uint8 Layer, uint32 Options, bool bEditorPreview, uint8 Current,
                       uint32& InOutRenderOptions);
