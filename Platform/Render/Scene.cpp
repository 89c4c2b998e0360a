/*
 * Keeps the rendering thread's picture of the scene and draws families of views from it. Adding or
 * removing a primitive or light first checks the game thread's key lists, then enqueues a command
 * that changes the render-side lists, the draw lists and the light attachments. RenderViewFamily
 * builds a renderer for one frame, which clears, collects each view's dynamic and translucent
 * meshes, draws group by group and copies the scene colour to the target. Renderer hooks can alter
 * single steps, and the counts of the latest frame stay in one shared record.
 */
#include "Platform/Render/Scene.h"

#include "Platform/Render/Canvas.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/SceneRenderTargets.h"
#include "Platform/Render/VertexFactory.h"

#include <algorithm>
#include <unordered_set>

// The proxy must not be null: the back pointer is written through it at once. AddPrimitive gives
// up its own hold on the proxy when it calls this.
FPrimitiveSceneInfo::FPrimitiveSceneInfo(UPrimitiveComponent* InComponent, FPrimitiveSceneProxy* InProxy,
                                         FScene* InScene)
    : Component(InComponent), Proxy(InProxy), Scene(InScene)
{
    Proxy->PrimitiveSceneInfo = this;
}

FPrimitiveSceneInfo::~FPrimitiveSceneInfo()
{
    // Runs in the destructor body, while the proxy member still exists to release what belongs to
    // its dynamic data.
    for (auto& Data : DynamicData)
        Proxy->ReleaseDynamicDataResources(Data.get());
}

FScene::~FScene() = default;

// A linear search over the rendering thread's list, by pointer value only; null when the component
// is not, or no longer, in the scene.
FPrimitiveSceneInfo* FScene::FindPrimitive(const UPrimitiveComponent* Component) const
{
    for (const auto& Info : Primitives)
        if (Info->Component == Component)
            return Info.get();
    return nullptr;
}

FRendererHooks& GetRendererHooks()
{
    static FRendererHooks Hooks;
    return Hooks;
}

// Takes the proxy over in every case. Owned deletes it on the early returns: when the hook took
// the primitive, and when the component is already in the scene.
void FScene::AddPrimitive(UPrimitiveComponent* Component, FPrimitiveSceneProxy* Proxy)
{
    std::unique_ptr<FPrimitiveSceneProxy> Owned(Proxy);
    if (const auto Hook = GetRendererHooks().AddPrimitive; Hook && Hook(Component))
        return; // drawn elsewhere; this proxy is not needed
    if (!Proxy || std::find(PrimitiveKeys.begin(), PrimitiveKeys.end(), Component) != PrimitiveKeys.end())
        return;
    // The keys are the game thread's own record and change at once, while Primitives changes only
    // when the command runs. A second add of the same component is therefore refused even if the
    // first is still queued.
    PrimitiveKeys.push_back(Component);
    NumPrimitivesGameThread = int32(PrimitiveKeys.size());
    // The info travels inside the command by move, which is why the lambda is mutable: it gives
    // its capture away the one time it runs.
    auto Info = std::make_unique<FPrimitiveSceneInfo>(Component, Owned.release(), this);
    ENQUEUE_UNIQUE_RENDER_COMMAND(AddPrimitiveCommand, [this, Info = std::move(Info)]() mutable
                                  { AddPrimitiveRenderThread(std::move(Info)); });
}

void FScene::RemovePrimitive(UPrimitiveComponent* Component)
{
    if (const auto Hook = GetRendererHooks().RemovePrimitive; Hook && Hook(Component))
        return;
    auto It = std::find(PrimitiveKeys.begin(), PrimitiveKeys.end(), Component);
    if (It == PrimitiveKeys.end())
        return;
    // Erasing the key now lets the same component be added again straight away; the queued remove
    // runs before the later add, so the two do not clash.
    PrimitiveKeys.erase(It);
    NumPrimitivesGameThread = int32(PrimitiveKeys.size());
    ENQUEUE_UNIQUE_RENDER_COMMAND(RemovePrimitiveCommand,
                                  [this, Component] { RemovePrimitiveRenderThread(Component); });
}

// The values are captured by copy, and the primitive is looked up when the command runs. If a
// removal was queued earlier, the lookup gives null and the update is dropped.
void FScene::UpdatePrimitiveTransform(UPrimitiveComponent* Component, const FMatrix& LocalToWorld,
                                      const FVector& BoundsOrigin, float SphereRadius)
{
    ENQUEUE_UNIQUE_RENDER_COMMAND(UpdatePrimitiveTransformCommand,
                                  [=, this]
                                  {
                                      FPrimitiveSceneInfo* Info = FindPrimitive(Component);
                                      if (!Info)
                                          return;
                                      Info->Proxy->LocalToWorld = LocalToWorld;
                                      Info->Proxy->BoundsOrigin = BoundsOrigin;
                                      Info->Proxy->SphereRadius = SphereRadius;
                                      // Static meshes carry their own copy of the matrix, taken
                                      // when the proxy handed them over, so moving the proxy alone
                                      // would leave them drawn at the old place.
                                      for (auto& Mesh : Info->StaticMeshes)
                                          Mesh->LocalToWorld = LocalToWorld;
                                  });
}

// Owns the light from the first line, as AddPrimitive does with its proxy: a duplicate component
// makes it return and the light is deleted.
void FScene::AddLight(ULightComponent* Component, FLightSceneInfo* Light)
{
    std::unique_ptr<FLightSceneInfo> Owned(Light);
    if (!Light || std::find(LightKeys.begin(), LightKeys.end(), Component) != LightKeys.end())
        return;
    LightKeys.push_back(Component);
    NumLightsGameThread = int32(LightKeys.size());
    // Set before the light goes to the rendering thread, since RemoveLightRenderThread finds the
    // light by this pointer.
    Owned->LightComponent = Component;
    ENQUEUE_UNIQUE_RENDER_COMMAND(AddLightCommand, [this, Light = std::move(Owned)]() mutable
                                  { AddLightRenderThread(std::move(Light)); });
}

void FScene::RemoveLight(ULightComponent* Component)
{
    auto It = std::find(LightKeys.begin(), LightKeys.end(), Component);
    if (It == LightKeys.end())
        return;
    LightKeys.erase(It);
    NumLightsGameThread = int32(LightKeys.size());
    // Only the address is needed, to compare with LightComponent; the component is not read
    // through it when the command runs.
    const void* Key = Component;
    ENQUEUE_UNIQUE_RENDER_COMMAND(RemoveLightCommand, [this, Key] { RemoveLightRenderThread(Key); });
}

namespace
{
// Receives the meshes a proxy hands over in DrawStaticElements and keeps them in the primitive.
// They are kept beyond the call, so dynamic elements, which point at memory the proxy only lends,
// are turned away with a warning.
class FStaticMeshCollector : public FStaticPrimitiveDrawInterface
{
public:
    explicit FStaticMeshCollector(FPrimitiveSceneInfo& InInfo) : Info(InInfo) {}
    void DrawMesh(const FMeshElement& Mesh, float MinDrawDistance, float MaxDrawDistance) override
    {
        if (!Mesh.VertexFactory || Mesh.IsDynamic())
        {
            GLog->Logf(NAME_Warning,
                       TEXT("a static mesh needs a vertex factory and buffers; it is not kept"));
            return;
        }
        // Allocated one by one so their addresses hold while the array grows: the draw lists and
        // the lights keep plain pointers to them.
        auto Static = std::make_unique<FStaticMesh>();
        // Assigns only the FMeshElement part; the fields that FStaticMesh adds are filled in
        // below.
        static_cast<FMeshElement&>(*Static) = Mesh;
        Static->PrimitiveSceneInfo = &Info;
        Static->MinDrawDistance = MinDrawDistance;
        Static->MaxDrawDistance = MaxDrawDistance;
        Info.StaticMeshes.push_back(std::move(Static));
    }

private:
    FPrimitiveSceneInfo& Info;
};

// The 12.153-style gate for shadow-depth lists lives with the game; by
// default every shadow caster is listed.
bool IsStaticMeshTranslucent(const FStaticMesh& Mesh)
{
    return GetMeshMaterial(Mesh.MaterialRenderProxy)->IsTranslucent();
}
} // namespace

void FScene::AddPrimitiveRenderThread(std::unique_ptr<FPrimitiveSceneInfo> Info)
{
    FPrimitiveSceneProxy& Proxy = *Info->Proxy;
    // Comes before DrawStaticElements, so whatever the proxy creates here already exists when it
    // describes its meshes.
    Proxy.CreateRenderThreadResources();
    FStaticMeshCollector Collector(*Info);
    Proxy.DrawStaticElements(&Collector);
    const uint8 Group = Proxy.GetDepthPriorityGroup();
    for (auto& Mesh : Info->StaticMeshes)
    {
        // The group is read once, when the primitive is added, and decides which draw lists hold
        // its static meshes. Translucent meshes go into neither list but stay in StaticMeshes,
        // where Collect picks them up for sorting.
        Mesh->DepthPriorityGroup = Group;
        if (IsStaticMeshTranslucent(*Mesh))
            continue;
        DepthDrawList[Group].AddMesh(Mesh.get(), &Proxy,
                                     FDepthDrawingPolicy(Mesh->VertexFactory, Mesh->MaterialRenderProxy));
        BasePassDrawList[Group].AddMesh(Mesh.get(), &Proxy,
                                        FBasePassDrawingPolicy(Mesh->VertexFactory, Mesh->MaterialRenderProxy,
                                                               Proxy.GetLightMapInteraction(),
                                                               Proxy.GetFogDensityPolicy()));
    }
    // Pairs the new primitive with the lights already present; AddLightRenderThread does the
    // reverse for a new light. Each pair is thus attached once, whichever side came first.
    for (auto& Light : Lights)
        AddStaticMeshesToLight(*Light, *Info);
    // Last, because the move empties Info. The object itself stays where it is on the heap, so the
    // pointers just stored in the lists remain good.
    Primitives.push_back(std::move(Info));
}

void FScene::RemovePrimitiveRenderThread(UPrimitiveComponent* Component)
{
    auto It = std::find_if(Primitives.begin(), Primitives.end(),
                           [Component](const auto& Info) { return Info->Component == Component; });
    if (It == Primitives.end())
        return;
    // The lists hold plain pointers to this primitive's meshes, so every list lets go of them
    // before the erase destroys the primitive. Swapping the two would leave dangling pointers for
    // the next draw.
    const FPrimitiveSceneProxy* Proxy = (*It)->Proxy.get();
    for (uint32 G = 0; G < SDPG_MAX; ++G)
    {
        DepthDrawList[G].RemoveMeshesOf(Proxy);
        BasePassDrawList[G].RemoveMeshesOf(Proxy);
    }
    for (auto& Light : Lights)
        Light->RemoveMeshesOf(It->get());
    Primitives.erase(It);
}

// Files a primitive's opaque meshes under one light: in a lighting list by shadowing policy, in
// the shadow-depth list, in both or in neither. The choice is made once at attach time and is not
// repeated per frame.
void FScene::AddStaticMeshesToLight(FLightSceneInfo& Light, FPrimitiveSceneInfo& Primitive)
{
    const FPrimitiveSceneProxy& Proxy = *Primitive.Proxy;
    if (!Light.AffectsPrimitive(Proxy))
        return;
    const FLightInteraction Interaction = Proxy.GetInteraction(&Light);
    for (auto& Mesh : Primitive.StaticMeshes)
    {
        if (IsStaticMeshTranslucent(*Mesh))
            continue;
        // Unlit meshes take no light pass (they still cast shadows).
        const bool bUnlit = GetMeshMaterial(Mesh->MaterialRenderProxy)->GetLightingModel() == MLM_Unlit;
        // A light already baked into the primitive's light map gets no pass, or it would be added
        // twice.
        if (!Interaction.bLightMapped && !bUnlit)
        {
            // The mesh joins the set its material selects now, for this attach only.
            const auto SetOf = GetRendererHooks().GetLightVFXKind;
            Light.LightVFXKind = SetOf ? SetOf(*GetMeshMaterial(Mesh->MaterialRenderProxy)) : 0;
            // The list is picked by group, by the set just put in the light and by the
            // interaction's policy. RenderLight later walks the same lists, naming the set
            // explicitly.
            Light.GetDPGInfo(Proxy.GetDepthPriorityGroup()).Meshes[Interaction.Policy].push_back(Mesh.get());
            Light.LightVFXKind = 0;
        }
        // Separate from the test above, so light-mapped and unlit meshes can still cast. The hook
        // is asked now, for each casting mesh; a later change of its answer does not touch meshes
        // already filed.
        const auto AllowShadows = GetRendererHooks().AllowShadowDepthMeshes;
        if (Mesh->bCastShadow && Light.bCastShadows && (!AllowShadows || AllowShadows()))
            Light.ShadowDepthMeshes.push_back(Mesh.get());
    }
}

void FScene::AddLightRenderThread(std::unique_ptr<FLightSceneInfo> Light)
{
    for (auto& Primitive : Primitives)
        AddStaticMeshesToLight(*Light, *Primitive);
    // The light joins the list after it has been attached to the existing primitives; those added
    // from now on find it here.
    Lights.push_back(std::move(Light));
}

void FScene::RemoveLightRenderThread(const void* Component)
{
    // The mesh lists live in the light, so they go with it and the primitives need no clean-up.
    std::erase_if(Lights, [Component](const auto& L) { return L->LightComponent == Component; });
}

// Picks the scene by flag. Ownership of the proxy comes with the call, so when no canvas scene can
// be had the proxy is deleted here.
void FForwardingScene::AddPrimitive(UPrimitiveComponent* Component, FPrimitiveSceneProxy* Proxy,
                                    bool bToCanvas)
{
    if (!bToCanvas)
        return AddPrimitive(Component, Proxy);
    if (FSceneInterface* Canvas = GetCanvasScene ? GetCanvasScene() : nullptr)
        Canvas->AddPrimitive(Component, Proxy);
    else
        delete Proxy;
}

// The flag must match the one given when adding; otherwise the request goes to the scene that did
// not receive the primitive.
void FForwardingScene::RemovePrimitive(UPrimitiveComponent* Component, bool bToCanvas)
{
    if (!bToCanvas)
        return RemovePrimitive(Component);
    if (FSceneInterface* Canvas = GetCanvasScene ? GetCanvasScene() : nullptr)
        Canvas->RemovePrimitive(Component);
}

// ---------------------------------------------------------------------------
// The renderer.

namespace
{
FSceneRenderStats GStats;

// One mesh as a view's proxy drew it, with all that may have changed by the time it is really
// drawn: matrix, blend override and stamp. The shared buffers keep their address when this struct
// is moved, so the mesh's data pointers stay valid.
struct FCollectedMesh
{
    FMeshElement Mesh;
    const FPrimitiveSceneProxy* Proxy;
    FMatrix ViewProjection;
    FBlendStateRHIParamRef BlendOverride;
    const FMaterial* Material;
    // Dynamic geometry is copied: the proxy's memory may not last the frame.
    std::shared_ptr<std::vector<uint8>> Vertices, Indices;
    // The material's screen-mode stamp as the proxy drew the mesh: the draw
    // comes later, after the proxy took its stamp back.
    int32 ScreenMode = 0;
    bool bStatic = false;          // a static mesh of the primitive (translucent ones only)
    bool bTranslucentOnly = false; // of a primitive outside the frustum that the game draws
};

// Puts a material's screen-mode stamp for one draw and gives back the one it
// had; a draw given no stamp (0) sees the material as it is.
class FScreenModeScope
{
public:
    // With stamp 0 the material pointer is left null, which turns both the constructor and the
    // destructor into no-ops.
    FScreenModeScope(const FMaterial* InMaterial, int32 Stamp) : Material(Stamp != 0 ? InMaterial : nullptr)
    {
        if (Material)
            Saved = Material->VFXScreenMode, Material->VFXScreenMode = Stamp;
    }
    ~FScreenModeScope()
    {
        if (Material)
            Material->VFXScreenMode = Saved;
    }
    FScreenModeScope(const FScreenModeScope&) = delete;
    FScreenModeScope& operator=(const FScreenModeScope&) = delete;

private:
    const FMaterial* Material;
    int32 Saved = 0;
};

// Collects one view's dynamic meshes and lines by group.
class FViewCollector : public FPrimitiveDrawInterface
{
public:
    explicit FViewCollector(const FSceneView* InView) : FPrimitiveDrawInterface(InView) {}

    // Records instead of drawing, because RenderGroup needs the meshes split and sorted first.
    // Elements without a vertex factory or without primitives are dropped here, so later passes
    // need not check for them.
    void DrawMesh(const FMeshElement& Mesh) override
    {
        if (!Mesh.VertexFactory || !Mesh.NumPrimitives)
            return;
        FCollectedMesh C{Mesh,
                         CurrentProxy,
                         View->ViewProjectionMatrix,
                         GetBlendStateOverride(),
                         GetMeshMaterial(Mesh.MaterialRenderProxy),
                         nullptr,
                         nullptr};
        C.ScreenMode = C.Material->VFXScreenMode;
        C.bTranslucentOnly = bTranslucentOnly;
        // A proxy may draw with its own projection; its matrix is built from the view's view
        // matrix and kept per mesh, so neighbours are not affected.
        if (const FMatrix* Projection = GetProjectionOverride())
            C.ViewProjection = View->ViewMatrix * *Projection;
        if (Mesh.IsDynamic())
        {
            // Copies from the start of the array, not from MinVertexIndex, so the indices still
            // fit unchanged. With a minimum index of 10, 20 vertices and a stride of 32, that is
            // 30 * 32 = 960 bytes.
            const size_t VertexBytes =
                size_t(Mesh.MinVertexIndex + Mesh.NumDynamicVertices) * Mesh.VertexFactory->GetStride(0);
            const auto* V = static_cast<const uint8*>(Mesh.DynamicVertexData);
            C.Vertices = std::make_shared<std::vector<uint8>>(V, V + VertexBytes);
            C.Mesh.DynamicVertexData = C.Vertices->data();
            if (Mesh.DynamicIndexData)
            {
                // Likewise from index 0, so FirstIndex keeps its meaning: first index 6 and four
                // triangles of a list give 6 + 12 = 18 indices, or 36 bytes at a stride of 2.
                const size_t IndexBytes = size_t(Mesh.FirstIndex + RHIGetVertexCountForPrimitiveCount(
                                                                       Mesh.NumPrimitives, Mesh.Type)) *
                                          Mesh.DynamicIndexStride;
                const auto* I = static_cast<const uint8*>(Mesh.DynamicIndexData);
                C.Indices = std::make_shared<std::vector<uint8>>(I, I + IndexBytes);
                C.Mesh.DynamicIndexData = C.Indices->data();
            }
        }
        Meshes[CurrentGroup].push_back(std::move(C));
    }
    void DrawStaticMesh(const FMeshElement& Mesh)
    {
        // DrawMesh may refuse the element; without comparing the sizes, the flag would then land
        // on the previous mesh, or on the back of an empty array.
        const size_t Before = Meshes[CurrentGroup].size();
        DrawMesh(Mesh);
        if (Meshes[CurrentGroup].size() > Before)
            Meshes[CurrentGroup].back().bStatic = true;
    }
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color, uint8 Group) override
    {
        auto& L = Lines[Group & 7];
        // Two vertices a line, which the division by 2 in RenderGroup's counts depends on.
        L.push_back({FVector4(Start, 1.0f), {}, Color});
        L.push_back({FVector4(End, 1.0f), {}, Color});
    }
    void DrawPoint(const FVector& Position, const FLinearColor& Color, float, uint8 Group) override
    {
        Points[Group & 7].push_back({FVector4(Position, 1.0f), {}, Color});
    }

    // Collect sets these three before each primitive draws; DrawMesh stamps them on whatever the
    // proxy submits.
    const FPrimitiveSceneProxy* CurrentProxy = nullptr;
    uint8 CurrentGroup = SDPG_World;
    bool bTranslucentOnly = false; // the current primitive's opaque meshes are not drawn
    TArray<FCollectedMesh> Meshes[SDPG_MAX];
    TArray<FSimpleElementVertex> Lines[SDPG_MAX];
    TArray<FSimpleElementVertex> Points[SDPG_MAX];
};

// The final copy of the scene colour into the family's target, with the
// view's colour scale and overlay.
constexpr const char* GCopyVS = R"(#version 330
layout(location = 0) in vec2 Position;
uniform vec4 UVScaleBias;
out vec2 UV;
void main()
{
    UV = Position * UVScaleBias.xy + UVScaleBias.zw;
    gl_Position = vec4(Position, 0.0, 1.0);
}
)";
// Scales the colour, then mixes the overlay in by its alpha: 0.8 scaled by 0.5 is 0.4, and an
// overlay of 1.0 with alpha 0.25 gives 0.4 * 0.75 + 0.25 = 0.55. The scene's own alpha passes
// through, as the compositing blend needs it as coverage.
constexpr const char* GCopyPS = R"(#version 330
in vec2 UV;
uniform sampler2D SceneColorTexture;
uniform vec4 ColorScale;
uniform vec4 OverlayColor;
out vec4 OutColor;
void main()
{
    vec4 C = texture(SceneColorTexture, UV);
    OutColor = vec4(mix(C.rgb * ColorScale.rgb, OverlayColor.rgb, OverlayColor.a), C.a);
}
)";

class FSceneCopyShaders : public FRenderResource
{
public:
    // Each step needs the one before, so any failure leaves State null and the error is logged
    // once. The copy then draws nothing.
    void InitRHI() override
    {
        FString Error;
        FVertexDeclarationRHIRef Decl = RHICreateVertexDeclaration({{0, 0, VET_Float2, VEU_Position, 0}});
        FVertexShaderRHIRef VS = RHICreateVertexShader(TEXT("SceneCopyVS"), GCopyVS, Error);
        FPixelShaderRHIRef PS = VS ? RHICreatePixelShader(TEXT("SceneCopyPS"), GCopyPS, Error) : nullptr;
        if (PS)
            State = RHICreateBoundShaderState(Decl, VS, PS, Error);
        if (!State)
            GLog->Logf(NAME_Error, TEXT("the scene copy shaders do not build: %s"), *Error);
    }
    void ReleaseRHI() override { State.SafeRelease(); }
    FString GetFriendlyName() const override { return TEXT("scene copy shaders"); }
    FBoundShaderStateRHIRef State;
};

void SetNamed(FBoundShaderStateRHIParamRef State, const TCHAR* Name, const void* Data, uint32 Bytes)
{
    // A uniform that the linked shader does not have is skipped quietly. The size is capped by the
    // shader's own, so 16 bytes offered to a 12-byte parameter send only 12.
    int32 Location = -1;
    uint32 Size = 0;
    if (State->ParameterMap.FindParameterAllocation(Name, Location, Size))
        RHISetShaderParameter(Location, Data, Min(Bytes, Size));
}

void CopySceneColorToTarget(const FSceneViewFamily& Family, const FSceneView& View,
                            FSurfaceRHIParamRef Target)
{
    static TGlobalResource<FSceneCopyShaders> Shaders;
    // Made on the first copy. A failed build still counts as initialised, so it is not tried again
    // each frame; a release of all resources clears that, and the next copy builds anew.
    if (!Shaders.IsInitialized())
        Shaders.InitResource();
    if (!Shaders.State)
        return;
    const FSceneRenderTargets& Targets = GetSceneRenderTargets();
    const float BX = float(Targets.GetBufferSizeX()), BY = float(Targets.GetBufferSizeY());
    RHISetRenderTarget(Target, nullptr);
    RHISetViewport(View.RenderTargetX, View.RenderTargetY, 0.0f, View.RenderTargetX + View.RenderTargetSizeX,
                   View.RenderTargetY + View.RenderTargetSizeY, 1.0f);
    RHISetBoundShaderState(Shaders.State);
    RHISetDepthState(TStaticDepthState<false, CF_Always>::GetRHI());
    RHISetRasterizerState(TStaticRasterizerState<>::GetRHI());
    // A family drawn over another composites by its coverage.
    RHISetBlendState(
        Family.bClearScene
            ? TStaticBlendState<>::GetRHI()
            : TStaticBlendState<BO_Add, BF_One, BF_InverseSourceAlpha, BO_Add, BF_Zero, BF_One>::GetRHI());
    // Maps the quad's -1 to 1 onto the view's part of the buffer, which may be larger than the
    // view. With X 0, width 800 and buffer width 1024, U runs from 0 to 0.78125. V is flipped:
    // with Y 0, height 600 and buffer height 768, the quad's top reads 1.0 and its bottom 0.21875,
    // because view rows count from the top.
    const FVector4 ScaleBias(0.5f * View.SizeX / BX, 0.5f * View.SizeY / BY,
                             (View.X + 0.5f * View.SizeX) / BX, 1.0f - (View.Y + 0.5f * View.SizeY) / BY);
    SetNamed(Shaders.State, TEXT("UVScaleBias"), &ScaleBias, sizeof(ScaleBias));
    SetNamed(Shaders.State, TEXT("ColorScale"), &View.ColorScale, sizeof(FLinearColor));
    SetNamed(Shaders.State, TEXT("OverlayColor"), &View.OverlayColor, sizeof(FLinearColor));
    int32 Location = -1;
    uint32 Size = 0;
    if (Shaders.State->ParameterMap.FindParameterAllocation(TEXT("SceneColorTexture"), Location, Size))
        RHISetShaderTexture(Location, Targets.GetSceneColorTexture(),
                            TStaticSamplerState<SF_Point>::GetRHI());
    // Four corners as a strip of two triangles; the stride of two floats matches the single Float2
    // element of the declaration.
    const float Quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    RHIDrawPrimitiveUP(PT_TriangleStrip, 2, Quad, 2 * sizeof(float));
}

// Draws one family once. It refers to the family without copying it, so the family must outlive
// the call; the collectors and the visible set last only as long as this object.
class FSceneRenderer
{
public:
    FSceneRenderer(const FSceneViewFamily& InFamily) : Family(InFamily)
    {
        Scene = Family.Scene ? Family.Scene->GetRenderScene() : nullptr;
    }

    void Render()
    {
        // Reset before the early return, so a frame without a target reports zeros and not the
        // previous frame's counts.
        GStats = FSceneRenderStats();
        uint32 SizeX = Family.TargetSizeX, SizeY = Family.TargetSizeY;
        FSurfaceRHIRef Target = Family.RenderTarget ? Family.RenderTarget : RHIGetBackBuffer();
        if (!Target)
            return;
        // If either dimension is missing both come from the target, so 0 by 600 does not end up as
        // a mix of the two sources.
        if (!SizeX || !SizeY)
            SizeX = Target->SizeX, SizeY = Target->SizeY;
        const FRendererHooks& Hooks = GetRendererHooks();
        FSceneRenderTargets& Targets = GetSceneRenderTargets();
        // The sizing rule must be in place before Allocate applies it.
        if (Hooks.ExactSizeTargets)
            Targets.SetExactSize(Hooks.ExactSizeTargets());
        Targets.Allocate(SizeX, SizeY);
        Targets.BeginRenderingSceneColor();
        // Scissor and colour mask also limit clears in GL, so state left by earlier drawing would
        // leave parts of the scene colour uncleared.
        RHISetScissorRect(false, 0, 0, 0, 0);
        RHISetColorWriteEnable(true);
        FLinearColor GameClear;
        const bool bGameClear = Hooks.GetClearColor && Hooks.GetClearColor(GameClear);
        // Three cases follow. A clearing family takes the game's colour or else the view's
        // background; a family that does not clear starts from transparent black, so the final
        // blend shows the target where nothing was drawn; one that draws over the scene colour
        // keeps it and clears only depth.
        const bool bKeepColour = !Family.bClearScene && Family.bDrawOverSceneColor;
        for (const FSceneView& View : Family.Views)
        {
            SetViewport(View);
            const FLinearColor Clear = !Family.bClearScene ? FLinearColor(0, 0, 0, 0)
                                       : bGameClear        ? GameClear
                                                           : View.BackgroundColor;
            RHIClear(!bKeepColour, Clear, true, 1.0f, false, 0);
        }
        if (Hooks.BeginDynamicPrimitives)
            Hooks.BeginDynamicPrimitives();
        // All views are collected before anything is drawn, in the order of Family.Views, since
        // the group loop pairs view and collector by index. IsGroupEmpty also relies on having
        // them all.
        for (const FSceneView& View : Family.Views)
            Collectors.push_back(Collect(View));
        if (Hooks.EndDynamicPrimitives)
            Hooks.EndDynamicPrimitives();
        // Groups are the outer loop, so every view finishes one group before any view starts the
        // next.
        for (uint8 Group = 0; Group < SDPG_MAX; ++Group)
        {
            // The post-process group reads the scene colour as drawn so far;
            // with nothing in it there is nothing to copy for.
            if (Group == SDPG_PostProcess && !IsGroupEmpty(Group))
            {
                Targets.ResolveSceneColor();
                Targets.BeginRenderingSceneColor();
            }
            if (Hooks.SetFirstPass)
                Hooks.SetFirstPass(true);
            for (size_t V = 0; V < Family.Views.size(); ++V)
                RenderGroup(Family.Views[V], *Collectors[V], Group);
            if (Hooks.SetFirstPass)
                Hooks.SetFirstPass(false);
        }
        // The copy below samples the scene colour as a texture, so what was drawn last must be
        // resolved into it first.
        Targets.ResolveSceneColor();
        if (!Hooks.AllowFinalPass || Hooks.AllowFinalPass())
            for (const FSceneView& View : Family.Views)
                CopySceneColorToTarget(Family, View, Target);
        Targets.SavePreviousSceneColor();
        // Leaves the family's own target bound without depth, so later drawing does not land in
        // the scene colour.
        RHISetRenderTarget(Family.RenderTarget ? Family.RenderTarget.GetReference() : nullptr, nullptr);
    }

private:
    bool IsGroupEmpty(uint8 Group) const
    {
        // Counts listed static meshes whether visible or not. A group whose meshes are all hidden
        // is thus reported as filled, which costs one needless resolve but never skips a needed
        // one.
        if (Scene && (Scene->DepthDrawList[Group].NumMeshes() || Scene->BasePassDrawList[Group].NumMeshes()))
            return false;
        for (const auto& Collector : Collectors)
            if (!Collector->Meshes[Group].empty() || !Collector->Lines[Group].empty() ||
                !Collector->Points[Group].empty())
                return false;
        return true;
    }

    void SetViewport(const FSceneView& View)
    {
        RHISetViewport(View.RenderTargetX, View.RenderTargetY, 0.0f,
                       View.RenderTargetX + View.RenderTargetSizeX,
                       View.RenderTargetY + View.RenderTargetSizeY, 1.0f);
    }

    bool IsVisible(const FSceneView& View, const FPrimitiveSceneProxy& Proxy) const
    {
        return Proxy.IsShown(&View) &&
               View.ViewFrustum.IntersectSphere(Proxy.BoundsOrigin, Proxy.SphereRadius);
    }

    std::unique_ptr<FViewCollector> Collect(const FSceneView& View)
    {
        auto Collector = std::make_unique<FViewCollector>(&View);
        if (!Scene)
            return Collector;
        // Tests each primitive against this view and lets those that pass record their meshes.
        // Shown primitives outside the frustum are offered to the hook, and only their translucent
        // meshes will be drawn.
        const auto OutsideFrustum = GetRendererHooks().DrawsTranslucencyOutsideFrustum;
        for (const auto& Info : Scene->GetPrimitives())
        {
            const FPrimitiveSceneProxy& Proxy = *Info->Proxy;
            const bool bVisible = IsVisible(View, Proxy);
            // The game may keep a primitive's translucency outside the frustum.
            const bool bTranslucentOnly =
                !bVisible && OutsideFrustum && Proxy.IsShown(&View) && OutsideFrustum(Proxy);
            if (!bVisible && !bTranslucentOnly)
                continue;
            // A primitive kept only for its translucency stays out of the set, so its opaque
            // static meshes are not drawn from the lists on account of this view.
            if (bVisible)
                VisibleProxies.insert(&Proxy);
            Collector->bTranslucentOnly = bTranslucentOnly;
            Collector->CurrentProxy = &Proxy;
            Collector->CurrentGroup = Proxy.GetDepthPriorityGroup(&View);
            // Cleared for each primitive, or an override left by one proxy would carry over to the
            // next.
            Collector->SetBlendStateOverride(nullptr);
            Collector->SetProjectionOverride(nullptr);
            Info->Proxy->DrawDynamicElements(Collector.get(), &View, Collector->CurrentGroup);
            // Translucent static meshes are in no draw list: they sort with
            // the dynamic ones in the translucency pass.
            for (const auto& Mesh : Info->StaticMeshes)
                if (IsStaticMeshTranslucent(*Mesh))
                    Collector->DrawStaticMesh(*Mesh);
        }
        return Collector;
    }

    void MarkGroup(uint8 Group, uint32 Count)
    {
        if (!Count)
            return;
        GStats.MeshesDrawn[Group] += Count;
        // Adds a group only when it differs from the last one noted. Two views drawing groups 0
        // and 1 call this with 0, 0, 1, 1 and leave the order 0, 1.
        if (GStats.GroupOrder.empty() || GStats.GroupOrder.back() != Group)
            GStats.GroupOrder.push_back(Group);
    }

    void RenderGroup(const FSceneView& View, FViewCollector& Collector, uint8 Group)
    {
        SetViewport(View);
        // Later groups draw over earlier ones whatever their distance, so depth starts afresh;
        // group 0 uses the clear made in Render.
        if (Group > 0)
            RHIClear(false, FLinearColor(), true, 1.0f, false, 0);
        FSceneDrawContext Context;
        Context.View = &View;
        Context.ViewProjectionMatrix = View.ViewProjectionMatrix;
        if (Scene)
        {
            Context.AmbientColor = Scene->AmbientColor;
            Context.SkyColor = Scene->SkyColor;
        }
        const auto Visible = [&](const FPrimitiveSceneProxy* P) { return VisibleProxies.count(P) != 0; };
        // These point into the collector's array, so nothing may be added to that group until the
        // function ends.
        TArray<FCollectedMesh*> Opaque, Translucent;
        for (FCollectedMesh& C : Collector.Meshes[Group])
            if (C.Material->IsTranslucent())
                Translucent.push_back(&C);
            else if (!C.bTranslucentOnly)
                Opaque.push_back(&C);
        // Starts from the view's context and swaps in the matrix and blend override recorded with
        // the mesh.
        const auto ContextFor = [&](const FCollectedMesh& C)
        {
            FSceneDrawContext Mesh = Context;
            Mesh.ViewProjectionMatrix = C.ViewProjection;
            Mesh.BlendStateOverride = C.BlendOverride;
            return Mesh;
        };

        // Depth, then the base pass.
        RHISetDepthState(TStaticDepthState<true, CF_LessEqual>::GetRHI());
        // Lays down depth alone first. The base pass then draws the same surfaces again, which is
        // why the test is less-or-equal: with a strict less, each surface would fail against its
        // own depth.
        RHISetColorWriteEnable(false);
        if (Scene)
            Scene->DepthDrawList[Group].DrawVisible(Context, Visible);
        const auto DepthKind = GetRendererHooks().GetDepthDrawKind;
        for (FCollectedMesh* C : Opaque)
        {
            // Puts back the stamp the mesh was collected under, for this iteration only; the base,
            // light and translucent loops do the same, so that a mesh looks alike in each pass.
            const FScreenModeScope Stamp(C->Material, C->ScreenMode);
            FDepthDrawingPolicy Policy(C->Mesh.VertexFactory, C->Mesh.MaterialRenderProxy);
            FSceneDrawContext Depth = ContextFor(*C);
            // The kind holds for this draw only.
            if (DepthKind && Policy.GetMaterial() && Policy.GetMaterial()->GetLightingModel() != MLM_Unlit)
                Depth.VFXDrawKind = DepthKind(*Policy.GetMaterial());
            if (Policy.DrawShared(Depth))
                Policy.SetMeshRenderState(Depth, C->Mesh), Policy.DrawMesh(C->Mesh);
        }
        RHISetColorWriteEnable(true);
        uint32 Drawn = Scene ? Scene->BasePassDrawList[Group].DrawVisible(Context, Visible) : 0;
        for (FCollectedMesh* C : Opaque)
        {
            const FScreenModeScope Stamp(C->Material, C->ScreenMode);
            DrawBasePassDynamicMesh(ContextFor(*C), C->Mesh, C->Proxy);
        }
        Drawn += uint32(Opaque.size());
        MarkGroup(Group, Drawn);

        // A pass per light over the lit opaque meshes.
        if (Scene && (Family.ShowFlags & SHOW_Lighting))
        {
            // Depth is complete by now, so the light passes test against it without writing, and
            // touch only surfaces that are in front.
            RHISetDepthState(TStaticDepthState<false, CF_LessEqual>::GetRHI());
            for (const auto& Light : Scene->GetLights())
                RenderLight(Context, *Light, Group, Opaque, ContextFor);
        }

        // Translucency, back to front.
        if (Family.ShowFlags & SHOW_Translucency)
        {
            const FVector Eye = FVector(View.ViewOrigin);
            TArray<std::pair<float, const FMeshElement*>> Sorted;
            // Sorted farthest first. Meshes of one proxy share its bounds origin and so tie; the
            // stable sort keeps them in the order the proxy submitted them.
            TArray<FCollectedMesh*> Order = Translucent;
            std::stable_sort(Order.begin(), Order.end(),
                             [&](const FCollectedMesh* A, const FCollectedMesh* B)
                             { return Distance(View, *A) > Distance(View, *B); });
            (void)Eye;
            // Translucent meshes are hidden by opaque ones but write no depth, so they do not cut
            // each other out.
            RHISetDepthState(TStaticDepthState<false, CF_LessEqual>::GetRHI());
            const FRendererHooks& Hooks = GetRendererHooks();
            if (!Order.empty() && Hooks.SetTranslucencyPass)
                Hooks.SetTranslucencyPass(true);
            bool bSceneColorResolved = false;
            for (FCollectedMesh* C : Order)
            {
                // What samples the scene colour reads the group as drawn up
                // to its first such mesh: one copy a group and view.
                if (!bSceneColorResolved && C->Material->GetCompilationOutput().bUsesSceneColor)
                {
                    ResolveSceneColorForSampling(View);
                    bSceneColorResolved = true;
                }
                // Works on a copy, because the hook may replace the proxy through the reference.
                // If it changes nothing, the mesh is drawn with the proxy and stamp it was
                // collected with.
                FMeshElement Mesh = C->Mesh;
                int32 ScreenMode = C->ScreenMode;
                if (C->bStatic && Hooks.WrapTranslucentStaticMesh)
                    Hooks.WrapTranslucentStaticMesh(Mesh.MaterialRenderProxy, ScreenMode);
                // The stamp is on before the policy picks its shaders.
                const FScreenModeScope Stamp(GetMeshMaterial(Mesh.MaterialRenderProxy), ScreenMode);
                FBasePassDrawingPolicy Policy(
                    Mesh.VertexFactory, Mesh.MaterialRenderProxy,
                    C->Proxy ? C->Proxy->GetLightMapInteraction() : FLightMapInteraction(), FDP_NoDensity);
                // Leaving the iteration here still gives the stamp back, through the scope's
                // destructor.
                if (!Policy.DrawShared(ContextFor(*C)))
                    continue;
                Policy.SetMeshRenderState(ContextFor(*C), Mesh);
                Policy.DrawMesh(Mesh);
            }
            // The bound copy belongs to this group and view, so it is taken away before anything
            // else could sample it.
            if (bSceneColorResolved)
                FMaterialShaderParameters::SetSceneTextures(nullptr, nullptr);
            if (!Order.empty() && Hooks.SetTranslucencyPass)
                Hooks.SetTranslucencyPass(false);
            GStats.TranslucentMeshes += uint32(Order.size());
            MarkGroup(Group, uint32(Order.size()));
        }

        // Lines and points.
        DrawSimpleElements(Context, Collector.Lines[Group], PT_LineList, 2);
        DrawSimpleElements(Context, Collector.Points[Group], PT_PointList, 1);
        GStats.Lines += uint32(Collector.Lines[Group].size() / 2);
        MarkGroup(Group, uint32(Collector.Lines[Group].size() / 2 + Collector.Points[Group].size()));
    }

    // Copies the scene colour into its texture and binds it for the
    // materials that sample it; drawing goes on into the scene colour.
    void ResolveSceneColorForSampling(const FSceneView& View)
    {
        FSceneRenderTargets& Targets = GetSceneRenderTargets();
        Targets.ResolveSceneColor();
        Targets.BeginRenderingSceneColor();
        // Set again after the target is rebound, so the remaining translucent meshes keep to this
        // view's rectangle.
        SetViewport(View);
        FMaterialShaderParameters::SetSceneTextures(Targets.GetSceneColorTexture(), nullptr);
        ++GStats.SceneColorResolves;
    }

    // Squared, which sorts the same without a root: distances 3 and 4 compare as 9 and 16. A mesh
    // without a proxy is placed by its matrix origin.
    static float Distance(const FSceneView& View, const FCollectedMesh& C)
    {
        const FVector Origin = C.Proxy ? C.Proxy->BoundsOrigin : C.Mesh.LocalToWorld.GetOrigin();
        return (Origin - FVector(View.ViewOrigin)).SizeSquared();
    }

    // Draws one light over a group in two parts: first the static meshes filed under it at attach
    // time, by set and policy, then the view's opaque dynamic meshes, which are tested against the
    // light here.
    template <class TContextFor>
    void RenderLight(const FSceneDrawContext& Context, const FLightSceneInfo& Light, uint8 Group,
                     const TArray<FCollectedMesh*>& Opaque, TContextFor ContextFor)
    {
        uint32 Passes = 0;
        const FRendererHooks& Hooks = GetRendererHooks();
        for (uint32 Set = 0; Set < 3; ++Set)
            for (uint32 Policy = 0; Policy < SSP_MAX; ++Policy)
                for (const FStaticMesh* Mesh : Light.GetDPGInfo(Group, Set).Meshes[Policy])
                {
                    FPrimitiveSceneProxy* Proxy = Mesh->PrimitiveSceneInfo->Proxy.get();
                    // The light's lists know nothing of views, so hidden primitives are dropped
                    // here by the set that Collect filled.
                    if (!VisibleProxies.count(Proxy))
                        continue;
                    FMeshLightingDrawingPolicy Lighting(Mesh->VertexFactory, Mesh->MaterialRenderProxy,
                                                        &Light, Proxy->GetInteraction(&Light), uint8(Set));
                    // Each mesh is its own link: stamp, re-select, shared state, mark.
                    if (Hooks.StampMaterial && Lighting.GetMaterial())
                        Hooks.StampMaterial(*Lighting.GetMaterial());
                    // Has to come before DrawShared, which sets the shared state with whatever
                    // pixel shader is selected by then.
                    Lighting.UpdateVFXPixelShader(Lighting.GetBoundShaderState());
                    if (!Lighting.DrawShared(Context))
                        continue;
                    // Reached only when the shared state was set, so an element that is not drawn
                    // is not marked.
                    if (Hooks.MarkElement)
                        Hooks.MarkElement(*Proxy, Lighting.GetVFXKind());
                    Lighting.SetMeshRenderState(Context, *Mesh), Lighting.DrawMesh(*Mesh), ++Passes;
                }
        for (FCollectedMesh* C : Opaque)
        {
            // A mesh without a proxy cannot be asked for its interaction and so takes no light.
            if (C->Material->GetLightingModel() == MLM_Unlit || !C->Proxy ||
                !Light.AffectsPrimitive(*C->Proxy))
                continue;
            const FLightInteraction Interaction = C->Proxy->GetInteraction(&Light);
            if (Interaction.bLightMapped)
                continue;
            const FScreenModeScope Stamp(C->Material, C->ScreenMode);
            // The material's set for this draw only.
            Light.LightVFXKind = Hooks.GetLightVFXKind ? Hooks.GetLightVFXKind(*C->Material) : 0;
            // Read back and cleared before the skip test, so that no path out of the iteration
            // leaves the set in the light.
            const uint8 Set = uint8(Light.LightVFXKind);
            Light.LightVFXKind = 0;
            if (Hooks.SkipLightDynamicMesh && Hooks.SkipLightDynamicMesh(Set))
                continue;
            FMeshLightingDrawingPolicy Lighting(C->Mesh.VertexFactory, C->Mesh.MaterialRenderProxy, &Light,
                                                Interaction, Set);
            FSceneDrawContext MeshContext = ContextFor(*C);
            // The recorded override was meant for the mesh's own base draw; here it would replace
            // the light pass's blending.
            MeshContext.BlendStateOverride = nullptr;
            if (Lighting.DrawShared(MeshContext))
                Lighting.SetMeshRenderState(MeshContext, C->Mesh), Lighting.DrawMesh(C->Mesh), ++Passes;
        }
        GStats.LightPasses += Passes;
    }

    void DrawSimpleElements(const FSceneDrawContext& Context, const TArray<FSimpleElementVertex>& Vertices,
                            EPrimitiveType Type, uint32 PerPrimitive)
    {
        // Too few vertices for one primitive means nothing to draw, which covers the empty array.
        // Otherwise the count is divided out: six line vertices make three lines.
        if (Vertices.size() < PerPrimitive)
            return;
        FSimpleElementVertexFactory& Factory = GetSimpleElementVertexFactory();
        FMeshElement Mesh;
        Mesh.VertexFactory = &Factory;
        Mesh.Type = Type;
        // Points straight at the collector's array without a copy, as the draw is issued before
        // this function returns.
        Mesh.DynamicVertexData = Vertices.data();
        Mesh.NumDynamicVertices = uint32(Vertices.size());
        Mesh.NumPrimitives = uint32(Vertices.size() / PerPrimitive);
        FBasePassDrawingPolicy Policy(&Factory, GetVertexColorMaterialRenderProxy(), {}, FDP_NoDensity);
        RHISetDepthState(TStaticDepthState<false, CF_LessEqual>::GetRHI());
        if (Policy.DrawShared(Context))
            Policy.SetMeshRenderState(Context, Mesh), Policy.DrawMesh(Mesh);
    }

    const FSceneViewFamily& Family;
    FScene* Scene;
    TArray<std::unique_ptr<FViewCollector>> Collectors;
    // One set for the whole family: a primitive seen by any view counts as visible when the static
    // lists are drawn for each view.
    std::unordered_set<const FPrimitiveSceneProxy*> VisibleProxies;
};
} // namespace

void RenderViewFamily(const FSceneViewFamily& ViewFamily)
{
    FSceneRenderer(ViewFamily).Render();
}

// The command may run after the caller's family is gone, so it holds its own copy. The scene
// behind the family is not copied and must live until the command has run.
void BeginRenderingViewFamily(const FSceneViewFamily& ViewFamily)
{
    auto Copy = std::make_shared<FSceneViewFamily>(ViewFamily);
    // The copied views still point at the caller's family and have to be turned to the copy.
    for (FSceneView& View : Copy->Views)
        View.Family = Copy.get();
    ENQUEUE_UNIQUE_RENDER_COMMAND(RenderViewFamilyCommand, [Copy] { RenderViewFamily(*Copy); });
}

void RenderViewFamilyIntoCanvas(FCanvas& Canvas, const FSceneViewFamily& ViewFamily)
{
    auto Copy = std::make_shared<FSceneViewFamily>(ViewFamily);
    for (FSceneView& View : Copy->Views)
        View.Family = Copy.get();
    // The call shares ownership of the copy, so the family lasts as long as the canvas keeps the
    // call.
    Canvas.AddRenderCall([Copy] { RenderViewFamily(*Copy); });
}

// Returns the live record, which the next Render resets. With a separate rendering thread, flush
// first so the frame in question has been drawn, and copy the values to keep them.
const FSceneRenderStats& GetLastSceneRenderStats()
{
    return GStats;
}
