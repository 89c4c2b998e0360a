// The render side of a primitive: its depth priority group, flags, and
// the meshes it draws (static ones once into the scene's lists, dynamic
// ones each frame through a primitive draw interface).
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/RenderResource.h"

#include <memory>
#include <vector>

class FMaterialRenderProxy;
class FSceneView;
class FVertexFactory;
class FPrimitiveSceneInfo;

// Depth priority groups: drawn 0 to 6 in order, 7 after the scene-colour
// copy. 0-3 and 7 are the engine's, 4-6 the game's.
enum ESceneDepthPriorityGroup : uint8
{
    SDPG_UnrealEdBackground = 0,
    SDPG_World = 1,
    SDPG_Foreground = 2,
    SDPG_UnrealEdForeground = 3,
    SDPG_VFXNonPostProcess = 4,
    SDPG_VFX2D = 5,
    SDPG_VFX2DForeground = 6,
    SDPG_PostProcess = 7,
    SDPG_MAX_SceneRender = 7, // the groups before the scene-colour copy
    SDPG_MAX = 8
};

// "UnrealEd Background", "World", ..., "SDPG_VFX2D", ..., "PostProcess"; "Unknown" past the last.
const TCHAR* GetDepthPriorityGroupName(uint8 Group);

// One mesh draw: a vertex factory's vertices with a material. Geometry comes
// from an index buffer, or (dynamic) from memory: DynamicVertexData holds
// vertices of the factory's stream-0 stride (64, 72, 88 bytes...) and
// DynamicIndexData optional indices of DynamicIndexStride bytes.
struct FMeshElement
{
    const FVertexFactory* VertexFactory = nullptr;
    const FMaterialRenderProxy* MaterialRenderProxy = nullptr;
    FMatrix LocalToWorld;
    const FIndexBuffer* IndexBuffer = nullptr;
    uint32 FirstIndex = 0;
    uint32 NumPrimitives = 0;
    uint32 MinVertexIndex = 0;
    uint32 MaxVertexIndex = 0;
    const void* DynamicVertexData = nullptr;
    uint32 NumDynamicVertices = 0;
    const void* DynamicIndexData = nullptr;
    uint32 DynamicIndexStride = 2;
    EPrimitiveType Type = PT_TriangleList;
    uint8 DepthPriorityGroup = SDPG_World;
    bool bReverseCulling = false;
    bool bWireframe = false;
    bool bCastShadow = true;

    bool IsDynamic() const { return DynamicVertexData != nullptr; }
    uint32 GetNumVertices() const
    {
        return IsDynamic() ? NumDynamicVertices : MaxVertexIndex - MinVertexIndex + 1;
    }
};

// What proxies draw through. The renderer's implementation collects the
// meshes of one view and group; a recording one in tests keeps them.
class FPrimitiveDrawInterface
{
public:
    explicit FPrimitiveDrawInterface(const FSceneView* InView) : View(InView) {}
    virtual ~FPrimitiveDrawInterface();

    virtual void DrawMesh(const FMeshElement& Mesh) = 0;
    virtual void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color,
                          uint8 DepthPriorityGroup) = 0;
    virtual void DrawPoint(const FVector& Position, const FLinearColor& Color, float PointSize,
                           uint8 DepthPriorityGroup) = 0;

    // A fixed blend state for the meshes drawn next (null: each material's
    // own); the effects draw with it and set it back.
    virtual void SetBlendStateOverride(FBlendStateRHIParamRef State) { BlendStateOverride = State; }
    FBlendStateRHIParamRef GetBlendStateOverride() const { return BlendStateOverride; }
    // A projection used in place of the view's for the meshes drawn next
    // (null: the view's).
    void SetProjectionOverride(const FMatrix* Projection)
    {
        bProjectionOverride = Projection != nullptr;
        if (Projection)
            ProjectionOverride = *Projection;
    }
    const FMatrix* GetProjectionOverride() const
    {
        return bProjectionOverride ? &ProjectionOverride : nullptr;
    }

    // Keeps a material proxy made for meshes drawn through this interface
    // for as long as the interface lives (the renderer draws what it
    // collected after every proxy handed it over); answers it.
    const FMaterialRenderProxy* KeepMaterialProxy(std::unique_ptr<FMaterialRenderProxy> Proxy);
    size_t NumKeptMaterialProxies() const { return KeptProxies.size(); }

    const FSceneView* View;

private:
    std::vector<std::unique_ptr<FMaterialRenderProxy>> KeptProxies;
    FBlendStateRHIParamRef BlendStateOverride = nullptr;
    FMatrix ProjectionOverride;
    bool bProjectionOverride = false;
};

// Wire shapes, drawn as lines; group 2 (foreground) unless told.
void DrawWireBox(FPrimitiveDrawInterface* PDI, const FVector& Min, const FVector& Max,
                 const FLinearColor& Color, uint8 DepthPriorityGroup = SDPG_Foreground);
void DrawCircle(FPrimitiveDrawInterface* PDI, const FVector& Base, const FVector& X, const FVector& Y,
                const FLinearColor& Color, float Radius, int32 NumSides,
                uint8 DepthPriorityGroup = SDPG_Foreground);
void DrawWireSphere(FPrimitiveDrawInterface* PDI, const FVector& Base, const FLinearColor& Color,
                    float Radius, int32 NumSides, uint8 DepthPriorityGroup = SDPG_Foreground);
// A line from the origin of Matrix along its X axis, with a head of four lines.
void DrawDirectionalArrow(FPrimitiveDrawInterface* PDI, const FMatrix& ArrowToWorld,
                          const FLinearColor& Color, float Length, float ArrowSize,
                          uint8 DepthPriorityGroup = SDPG_Foreground);

// Where DrawStaticElements puts a proxy's unchanging meshes.
class FStaticPrimitiveDrawInterface
{
public:
    virtual ~FStaticPrimitiveDrawInterface() = default;
    // ScreenSize: the LOD's lower bound (0 for the only LOD).
    virtual void DrawMesh(const FMeshElement& Mesh, float MinDrawDistance = 0.0f,
                          float MaxDrawDistance = 3.402823466e+38f) = 0;
};

// Render data a proxy is handed each frame (particle emitters' records).
// The proxy makes and releases per-record resources by TypeNumber; the two
// slots hold vertex factories the proxy made for the record.
class FDynamicPrimitiveData
{
public:
    virtual ~FDynamicPrimitiveData() = default;
    int32 TypeNumber = 0;
    FVertexFactory* VertexFactorySlots[2] = {nullptr, nullptr};
};

// Static lighting of a primitive: its light map, and per light a shadow
// texture or per-vertex shadow factors (the static-shadowing policies).
enum ELightMapPolicy : uint8
{
    LMP_NoLightMap,
    LMP_VertexLightMap,
    LMP_DirectionalVertexLightMap,
    LMP_LightMapTexture,
    LMP_DirectionalLightMapTexture,
    LMP_MAX
};
struct FLightMapInteraction
{
    ELightMapPolicy Policy = LMP_NoLightMap;
    FTextureRHIParamRef Texture = nullptr; // the texture policies
    FLinearColor Scale = FLinearColor::White;
};

// The fog density policies of the base pass (fog volumes).
enum EFogDensityPolicy : uint8
{
    FDP_NoDensity,
    FDP_ConstantDensity,
    FDP_LinearHalfspaceDensity,
    FDP_SphereDensity,
    FDP_ConeDensity,
    FDP_MAX
};

enum EStaticShadowingPolicy : uint8
{
    SSP_NoStaticShadowing,
    SSP_ShadowTexture,
    SSP_ShadowVertexBuffer,
    SSP_MAX
};
struct FLightInteraction
{
    EStaticShadowingPolicy Policy = SSP_NoStaticShadowing;
    FTextureRHIParamRef ShadowTexture = nullptr; // SSP_ShadowTexture, sampled at texture coordinate 0
    bool bLightMapped = false;                   // the light is in the light map: no dynamic pass
};

class FLightSceneInfo;

// The owner and the view facts the hidden rules look at.
struct FPrimitiveViewRelevance
{
    bool bDynamicRelevance = false;
    bool bStaticRelevance = false;
    bool bTranslucentRelevance = false;
    bool bOpaqueRelevance = false;
    uint8 DepthPriorityGroupMask = 0; // bit per group drawn in
};

class FPrimitiveSceneProxy
{
public:
    // The flag word: bits 1 and 2 record the materials' translucency
    // needs; ProxyFlag_Drawn2D marks a primitive drawn on the screen's plane
    // (its component's 2D flag, as its last render data carried it);
    // VFXHiddenFlag hides the primitive from every view.
    enum : uint32
    {
        ProxyFlag_TranslucencyA = 1u << 1,
        ProxyFlag_TranslucencyB = 1u << 2,
        ProxyFlag_Drawn2D = 1u << 3,
        VFXHiddenFlag = 0x80,
    };

    // Owner: what made the proxy (the component), compared with a view's
    // actor for the owner rules.
    explicit FPrimitiveSceneProxy(const void* InOwner = nullptr, uint8 InDepthPriorityGroup = SDPG_World);
    virtual ~FPrimitiveSceneProxy() = default;
    FPrimitiveSceneProxy(const FPrimitiveSceneProxy&) = delete;
    FPrimitiveSceneProxy& operator=(const FPrimitiveSceneProxy&) = delete;

    // Group (low 3 bits) and the flag bit beside it (bit 0 of Flag).
    void SetDepthPriorityGroup(uint32 Group, uint32 Flag = 0)
    {
        DepthPriorityGroup = Group & 7;
        bDepthPriorityFlag = Flag & 1;
    }
    uint8 GetDepthPriorityGroup(const FSceneView* = nullptr) const { return DepthPriorityGroup; }
    bool GetDepthPriorityFlag() const { return bDepthPriorityFlag; }

    uint32 GetProxyFlags() const { return ProxyFlags; }
    void SetProxyFlags(uint32 Flags) { ProxyFlags = Flags; }
    void SetProxyFlag(uint32 Flag, bool bSet) { ProxyFlags = bSet ? ProxyFlags | Flag : ProxyFlags & ~Flag; }
    // Stores one word into the proxy (the effects use it).
    virtual void SetUserWord(uint32 Word) { UserWord = Word; }
    uint32 GetUserWord() const { return UserWord; }

    // Whether the primitive is drawn in the view: the shown hook first (when
    // installed), then VFXHiddenFlag, then the owner and hidden rules.
    virtual bool IsShown(const FSceneView* View) const;

    // Meshes of one view and group, each frame. Rendering thread.
    virtual void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View, uint32 DPGIndex)
    {
        (void)PDI, (void)View, (void)DPGIndex;
    }
    // Unchanging meshes, once when added to a scene. Rendering thread.
    virtual void DrawStaticElements(FStaticPrimitiveDrawInterface* PDI) { (void)PDI; }
    virtual FPrimitiveViewRelevance GetViewRelevance(const FSceneView* View) const;
    virtual FLightMapInteraction GetLightMapInteraction() const { return {}; }
    virtual FLightInteraction GetInteraction(const FLightSceneInfo* Light) const
    {
        (void)Light;
        return {};
    }
    // The fog volume the primitive is in (FDP_NoDensity when none).
    virtual EFogDensityPolicy GetFogDensityPolicy() const { return FDP_NoDensity; }

    // Render resources of the proxy (made once on the rendering thread when
    // it enters the scene) and of one dynamic-data record.
    virtual void CreateRenderThreadResources() {}
    virtual void CreateDynamicDataResources(FDynamicPrimitiveData* Data) { (void)Data; }
    virtual void ReleaseDynamicDataResources(FDynamicPrimitiveData* Data) { (void)Data; }

    // Placement, bounds (sphere and box extent) and the lighting channels
    // the primitive takes light from (bit mask).
    FMatrix LocalToWorld;
    FVector BoundsOrigin;
    FVector BoxExtent{1, 1, 1};
    float SphereRadius = 1.0f;
    uint32 LightingChannels = 1;

    const void* Owner;
    bool bHiddenGame = false;
    bool bHiddenEditor = false;
    bool bOnlyOwnerSee = false;
    bool bOwnerNoSee = false;
    bool bSelected = false;

    FPrimitiveSceneInfo* PrimitiveSceneInfo = nullptr; // set by the scene

private:
    uint8 DepthPriorityGroup : 3;
    uint8 bDepthPriorityFlag : 1;
    uint32 ProxyFlags = 0;
    uint32 UserWord = 0;
};

// The slot for a game rule that runs first in IsShown: false hides the
// primitive. The effects install it; none by default. Set before drawing.
using FPrimitiveShownHook = bool (*)(const FPrimitiveSceneProxy& Proxy, const FSceneView& View);
void SetPrimitiveShownHook(FPrimitiveShownHook Hook);
FPrimitiveShownHook GetPrimitiveShownHook();
