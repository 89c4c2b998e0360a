/*
 * Chooses the depth group and visibility of an effect component's scene proxy, and builds the
 * vertex factories its emitter records draw with. The constructor copies the system's render
 * settings, settles the group and scans the emitters' materials for translucency and vertex format
 * flags. IsShown then answers from the option bits gathered there, and drawing fills in missing
 * factories before the base class draws. A record's factory stays with it until
 * ReleaseRenderResources drops it.
 */
#include "Development/Src/VFX/Particle/VFXSceneProxy.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXEmitterRenderData.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/Material.h"

namespace
{
// Layers other than 1 to 3 keep the group passed in, so a system with draw layer 0 stays where its
// component put it.
uint8 LayerGroup(uint8 Layer, uint8 Current)
{
    switch (Layer)
    {
        case 1:
            return SDPG_Foreground;
        case 2:
            return 4; // non-post-process effects
        case 3:
            return 6; // 2D foreground effects
        default:
            return Current;
    }
}

// Null when the material or its render proxy is missing, so callers test the result before reading
// usage flags or blend mode.
const FMaterial* ResourceOf(const UMaterialInterface* Material)
{
    const FMaterialRenderProxy* Proxy = Material ? Material->GetRenderProxy() : nullptr;
    return Proxy ? Proxy->GetMaterial() : nullptr;
}
} // namespace

// Returns the depth group and may set bit 0 of the render options, which IsShown reads as "show
// regardless of the base test". The bit is only ever added here, never cleared.
uint8 GetVFXDepthGroup(uint8 Kind, uint8 Layer, uint32 Options, bool bEditorPreview, uint8 Current,
                       uint32& InOutRenderOptions)
{
    if (Options & VFXSYS_ShowUnhidden)
        InOutRenderOptions |= 1;
    // Kinds 0, 1 and 3 follow the draw layer alone and gain the show bit only through
    // VFXSYS_ShowUnhidden.
    if (Kind < 2 || Kind == 3)
        return LayerGroup(Layer, Current);
    InOutRenderOptions |= 1;
    if (Layer == 3)
        return 6;
    // Leaves kinds 5 to 7 outside the preview for the 2D group. A canvas effect (kind 6) on layer
    // 1 gets group 5 in play but SDPG_Foreground in the editor preview.
    if (Kind >= 8 || Kind <= 4 || bEditorPreview)
        return Layer == 1 || Layer == 2 ? LayerGroup(Layer, Current) : Current;
    return 5; // 2D effects
}

FVFXParticleSystemSceneProxy::FVFXParticleSystemSceneProxy(UParticleSystemComponent* InComponent)
    : FParticleSystemSceneProxy(InComponent), Component(InComponent)
{
    const auto* System = InComponent ? Cast<UVFXParticleSystem>(InComponent->Template) : nullptr;
    bHasTemplate = InComponent && InComponent->Template;
    RenderOptions = InComponent ? InComponent->RenderOptions : 0;
    // A plain engine template stops here: it keeps the base class's depth group and the
    // component's own options.
    if (!System)
        return;
    EffectKind = System->EffectKind;
    DrawLayer = System->DrawLayer;
    VFXOptions = System->VFXOptions;
    const bool bPreview = GetVFXHookOrDefaults().IsEditorPreviewActive() != 0;
    const uint8 Group =
        GetVFXDepthGroup(EffectKind, DrawLayer, VFXOptions, bPreview, GetDepthPriorityGroup(), RenderOptions);
    SetDepthPriorityGroup(Group, 0);
    // Written back so that the component carries the show bit too; a later proxy for it starts
    // from these options.
    InComponent->RenderOptions = RenderOptions;

    for (UParticleEmitter* Emitter : System->Emitters)
    {
        auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter);
        // Only LOD level 0 is examined; its modules and the emitter's passes decide the flags for
        // the whole proxy.
        const UParticleLODLevel* Level = Sprite ? Sprite->GetLODLevel(0) : nullptr;
        if (!Level)
            continue;
        const UObject* TypeData = Level->TypeDataModule;
        if (TypeData && (TypeData->IsA(UVFXParticleModuleTypeDataDamageFont::StaticClass()) ||
                         TypeData->IsA(UVFXParticleModuleTypeDataPopupFont::StaticClass())))
        {
            // Font emitters count as translucent whatever their material, so the material checks
            // are skipped.
            SetProxyFlag(ProxyFlag_TranslucencyA, true);
            continue;
        }
        if (Sprite->MaterialPasses.empty())
        {
            const FMaterial* Resource =
                ResourceOf(Level->RequiredModule ? Level->RequiredModule->Material : nullptr);
            if (Resource && (Resource->GetUsageFlags() & 1))
                bVFXVertexFormat = true;
            continue;
        }
        for (const UMaterialInterface* Material : Sprite->MaterialPasses)
        {
            const FMaterial* Resource = ResourceOf(Material);
            // A lit pass is skipped entirely, so it adds neither translucency nor the vertex
            // format.
            if (!Resource || Resource->GetLightingModel() != MLM_Unlit)
                continue;
            const EBlendMode Blend = Resource->GetBlendMode();
            if (Blend != BLEND_Opaque && Blend != BLEND_Masked)
            {
                SetProxyFlag(ProxyFlag_TranslucencyA, true);
                if (Resource->GetUsageFlags() & 0x80000)
                    SetProxyFlag(ProxyFlag_TranslucencyB, true);
            }
            if (Resource->GetUsageFlags() & 1)
                bVFXVertexFormat = true;
        }
    }
}

bool FVFXParticleSystemSceneProxy::IsShown(const FSceneView* View) const
{
    auto* Self = const_cast<FVFXParticleSystemSceneProxy*>(this);
    // Repeats the kind test of GetVFXDepthGroup at draw time, because the preview may have become
    // active after construction. The members change inside a const method, hence the cast.
    if (GetVFXHookOrDefaults().IsEditorPreviewActive() && bHasTemplate &&
        ((EffectKind > 1 && EffectKind != 3) || (VFXOptions & VFXSYS_ShowUnhidden)))
    {
        Self->RenderOptions |= 1;
        if (DrawLayer == 2 || DrawLayer == 1)
            Self->SetDepthPriorityGroup(LayerGroup(DrawLayer, GetDepthPriorityGroup()), 0);
    }
    if (RenderOptions & 1)
        return true;
    return FPrimitiveSceneProxy::IsShown(View);
}

// Builds the factory a record's type needs, once: a filled slot is left alone, so repeated calls
// cost only the test. Other emitter types get nothing here.
void FVFXParticleSystemSceneProxy::CreateRenderResources(FDynamicEmitterDataBase* Data)
{
    if (!Data)
        return;
    switch (Data->EmitterType)
    {
        case VFXDET_SubUV:
        {
            auto* Sprite = static_cast<FDynamicSpriteEmitterDataBase*>(Data);
            if (!Sprite->VertexFactory)
            {
                Sprite->VertexFactory = std::make_unique<FParticleSubUVVertexFactory>();
                Sprite->VertexFactory->InitResource();
            }
            break;
        }
        case VFXDET_Trail:
        {
            auto& Slot = static_cast<FDynamicVFXEmitterDataBase*>(Data)->FactorySlots[1];
            if (!Slot)
            {
                Slot = std::make_unique<FParticleBeamTrailVertexFactory>();
                CVFXAbstractClass& Hook = GetVFXHookOrDefaults();
                // The hook's format has to be set before InitResource and goes back to 0 right
                // after, so that the setting does not carry over to factories initialised later.
                if (bVFXVertexFormat)
                    Hook.SetVFXTrailVertexFormat(1);
                Slot->InitResource();
                Hook.SetVFXTrailVertexFormat(0);
            }
            break;
        }
        case VFXDET_Blur:
        {
            auto& Slot = static_cast<FDynamicVFXEmitterDataBase*>(Data)->FactorySlots[0];
            if (!Slot)
            {
                auto Factory = std::make_unique<FParticleBeamTrailVertexFactory>();
                Factory->InitResource();
                Slot = std::move(Factory);
            }
            break;
        }
        default:
            break;
    }
}

// Counterpart of CreateRenderResources, with the same slots: 0 for blur, 1 for trail. Each factory
// releases its resource before it is destroyed, and the emptied slot lets a later create call
// build a new one.
void FVFXParticleSystemSceneProxy::ReleaseRenderResources(FDynamicEmitterDataBase* Data)
{
    if (!Data)
        return;
    if (Data->EmitterType == VFXDET_SubUV)
    {
        auto* Sprite = static_cast<FDynamicSpriteEmitterDataBase*>(Data);
        if (Sprite->VertexFactory)
            Sprite->VertexFactory->ReleaseResource();
        Sprite->VertexFactory.reset();
    }
    else if (Data->EmitterType == VFXDET_Blur || Data->EmitterType == VFXDET_Trail)
    {
        auto& Slot = static_cast<FDynamicVFXEmitterDataBase*>(Data)
                         ->FactorySlots[Data->EmitterType == VFXDET_Blur ? 0 : 1];
        if (Slot)
            Slot->ReleaseResource();
        Slot.reset();
    }
}

void FVFXParticleSystemSceneProxy::DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View,
                                                       uint32 DPGIndex)
{
    // Runs on every draw call, so records that arrived since the last one have their factories
    // before the base class uses them. Without dynamic data only the base call remains.
    if (const FParticleDynamicData* Data = GetDynamicData())
        for (const std::unique_ptr<FDynamicEmitterDataBase>& Record : Data->DynamicEmitterDataArray)
            CreateRenderResources(Record.get());
    FParticleSystemSceneProxy::DrawDynamicElements(PDI, View, DPGIndex);
}
