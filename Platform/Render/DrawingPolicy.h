// Drawing policies: how one pass draws a mesh (the shaders, fixed states
// and parameters), and the static-mesh draw lists that sort meshes by
// policy so each policy's shared state is set once.
#pragma once

#include "Platform/Render/RendererHooks.h"

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/LightSceneInfo.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/VertexFactory.h"

#include <map>
#include <utility>
#include <tuple>
#include <string>

class FSceneView;

// The material a mesh draws with: its proxy's material, or the default
// material when the proxy is null or its material has no shaders.
const FMaterial* GetMeshMaterial(const FMaterialRenderProxy* Proxy);
const FMaterialRenderProxy* GetMeshMaterialRenderProxy(const FMaterialRenderProxy* Proxy);

// An unlit, two-sided material of the vertex colour: the renderer's lines
// and points draw with it.
const FMaterialRenderProxy* GetVertexColorMaterialRenderProxy();

// Whether a shader type is one the simple-element vertex factory is made
// for (the canvas's material tiles and the lines: the base pass).
bool IsSimpleElementMaterialShaderType(const FShaderType* Type);

// Draws canvas vertices (positions in pixels) with a material's base pass,
// blended by the material: what the material system installs as the
// canvas's material drawer. Rendering thread.
void DrawCanvasMaterialElements(const FMaterialRenderProxy* Material, const FMatrix& PixelToClip,
                                const FSimpleElementVertex* Vertices, uint32 NumVertices,
                                const uint32* Indices, uint32 NumIndices);

// Everything the passes' shaders read besides the material: the view and,
// for light passes, the light. Filled by the renderer.
struct FSceneDrawContext
{
    const FSceneView* View = nullptr;
    // The VFX kind of the dynamic depth draw under way (0 outside one).
    uint8 VFXDrawKind = 0;
    FMatrix ViewProjectionMatrix;
    FLinearColor AmbientColor{0.1f, 0.1f, 0.1f, 1.0f};
    FLinearColor SkyColor{0.0f, 0.0f, 0.0f, 1.0f};
    FBlendStateRHIParamRef BlendStateOverride = nullptr;
};

// The bound shader states of the passes, one per vertex declaration and
// shader pair, made on first use and kept (ref-counted) for later draws. A
// pair that does not compile or link is logged once and remembered as
// failed: its meshes are not drawn.
class FPassShaderCache : public FRenderResource
{
public:
    FBoundShaderStateRHIParamRef Get(FVertexDeclarationRHIParamRef Declaration, const FShader* VertexShader,
                                     const FShader* PixelShader);
    size_t Num() const { return States.size(); }
    // Drops the states made with a declaration (its vertex factory lets it go).
    void RemoveStatesOf(FVertexDeclarationRHIParamRef Declaration);
    // The states go with the device.
    void ReleaseRHI() override { States.clear(); }
    FString GetFriendlyName() const override { return TEXT("pass shader cache"); }

private:
    std::map<std::tuple<const void*, const void*, const void*>, FBoundShaderStateRHIRef> States;
};
// The base of every policy: one vertex factory and material proxy, and
// the operations the game's policies override.
class FMeshDrawingPolicy
{
public:
    // A null proxy draws with the default material.
    FMeshDrawingPolicy(const FVertexFactory* InVertexFactory,
                       const FMaterialRenderProxy* InMaterialRenderProxy);
    virtual ~FMeshDrawingPolicy() = default;

    // The policy's name in the engine's form, "TBasePassDrawingPolicy<FNoLightMapPolicy,FNoDensityPolicy>".
    virtual std::string GetTypeName() const = 0;
    // Shaders, vertex streams and the states shared by every mesh of the
    // policy; false when the shaders are not there (nothing is drawn).
    virtual bool DrawShared(const FSceneDrawContext& Context);
    // Per mesh: placement and culling.
    virtual void SetMeshRenderState(const FSceneDrawContext& Context, const FMeshElement& Mesh,
                                    bool bBackFace = false);
    // Issues the mesh's draw call.
    virtual void DrawMesh(const FMeshElement& Mesh) const;
    // The game picks its pixel shader here (with the bound shader state about to be set).
    virtual void UpdateVFXPixelShader(FBoundShaderStateRHIParamRef BoundShaderState)
    {
        (void)BoundShaderState;
    }
    // The kind of the current pixel shader (0: the engine's).
    virtual uint8 GetVFXKind() const { return 0; }

    // Policies that draw alike share one link of a draw list.
    bool Matches(const FMeshDrawingPolicy& Other) const;
    FBoundShaderStateRHIParamRef GetBoundShaderState() const { return BoundShaderState; }
    const FVertexFactory* GetVertexFactory() const { return VertexFactory; }
    const FMaterialRenderProxy* GetMaterialRenderProxy() const { return MaterialRenderProxy; }
    // The material drawn with (the default one when the mesh's has no shaders).
    const FMaterial* GetMaterial() const { return Material; }
    // The shaders of the pass for the material and vertex factory; null
    // before DrawShared or when the material lacks them.
    const FMeshMaterialShader* GetVertexShader() const { return VertexShader; }
    const FMeshMaterialShader* GetPixelShader() const { return PixelShader; }

protected:
    // The pass's pixel shader type; the vertex shader is shared unless a
    // policy names its own.
    virtual const FShaderType* GetPixelShaderType() const = 0;
    virtual const FShaderType* GetVertexShaderType() const;
    virtual void SetPassParameters(const FSceneDrawContext& Context) { (void)Context; }
    void SetParameter(const TCHAR* Name, const void* Data, uint32 NumBytes) const;
    void SetColorParameter(const TCHAR* Name, const FLinearColor& Color) const
    {
        SetParameter(Name, &Color, sizeof(Color));
    }
    void SetFloatParameter(const TCHAR* Name, float Value) const
    {
        SetParameter(Name, &Value, sizeof(Value));
    }
    void SetTextureParameter(const TCHAR* Name, FTextureRHIParamRef Texture) const;
    virtual FBlendStateRHIParamRef GetBlendState(const FSceneDrawContext& Context) const;
    // The pass's depth offset, {constant, slope}: passes over a depth an
    // earlier pass wrote with other shaders must not depend on both
    // interpolating it to the last bit.
    virtual std::pair<float, float> GetDepthBias() const { return {0.0f, 0.0f}; }

    // Finds the pass's shaders in Material's map for the vertex factory.
    bool FindShaders();

    const FVertexFactory* VertexFactory;
    const FMaterialRenderProxy* MaterialRenderProxy;
    const FMaterial* Material;
    const FMeshMaterialShader* VertexShader = nullptr;
    const FMeshMaterialShader* PixelShader = nullptr;
    FBoundShaderStateRHIParamRef BoundShaderState = nullptr;
};

// Four steps of a 24-bit depth buffer.
inline constexpr float GPassDepthBias = 4.0f / float(1 << 24);

const TCHAR* GetLightMapPolicyName(uint8 Policy);
const TCHAR* GetFogDensityPolicyName(uint8 Policy);
const TCHAR* GetStaticShadowingPolicyName(uint8 Policy);

// Depth only (colour writes off), before the base pass of opaque meshes.
class FDepthDrawingPolicy : public FMeshDrawingPolicy
{
public:
    using FMeshDrawingPolicy::FMeshDrawingPolicy;
    std::string GetTypeName() const override { return "FDepthDrawingPolicy"; }
    bool DrawShared(const FSceneDrawContext& Context) override;

protected:
    const FShaderType* GetPixelShaderType() const override;
    // Written a little behind, so the base pass's equal depth passes.
    std::pair<float, float> GetDepthBias() const override { return {GPassDepthBias, 1.0f}; }
};

// Depth from a light's point of view (kept in lists; shadows are not drawn).
class FShadowDepthDrawingPolicy : public FDepthDrawingPolicy
{
public:
    using FDepthDrawingPolicy::FDepthDrawingPolicy;
    std::string GetTypeName() const override { return "FShadowDepthDrawingPolicy"; }
};

// Ambient and sky light, the light map, emission; translucent meshes draw
// with it alone, blended by their material (or the context's override).
class FBasePassDrawingPolicy : public FMeshDrawingPolicy
{
public:
    FBasePassDrawingPolicy(const FVertexFactory* InVertexFactory, const FMaterialRenderProxy* InMaterial,
                           const FLightMapInteraction& InLightMap, EFogDensityPolicy InFogDensity);
    std::string GetTypeName() const override;
    ELightMapPolicy GetLightMapPolicy() const { return LightMap.Policy; }
    EFogDensityPolicy GetFogDensityPolicy() const { return FogDensity; }
    // The game's pixel shader choice (BasePassPixelShader.h's hooks).
    void UpdateVFXPixelShader(FBoundShaderStateRHIParamRef BoundShaderState) override;
    uint8 GetVFXKind() const override { return VFXKind; }
    void SetVFXKind(uint8 Kind) { VFXKind = Kind; }
    // Lit materials take the sky light.
    bool IsSkyLight() const { return bSkyLight; }
    // The shader of Type in the material's map for the policy's vertex factory, or null.
    const FMeshMaterialShader* GetShaderOrNull(const FShaderType* Type) const;
    // Looks the shaders up again and takes a new bound shader state.
    void RebindPixelShader();
    void SetMeshRenderState(const FSceneDrawContext& Context, const FMeshElement& Mesh,
                            bool bBackFace = false) override;

protected:
    const FShaderType* GetPixelShaderType() const override;
    void SetPassParameters(const FSceneDrawContext& Context) override;

    FLightMapInteraction LightMap;
    EFogDensityPolicy FogDensity;
    bool bSkyLight = false;
    uint8 VFXKind = 0;
};

// Whether a light pass's shaders are made for a material: lit and opaque.
bool ShouldCacheLightPassShader(const FMaterial* Material);
// A light pass's defines: LIGHT_TYPE, STATIC_SHADOWING and the engine's
// STATICLIGHTING_TEXTUREMASK / STATICLIGHTING_VERTEXMASK.
void SetLightPassCompilationEnvironment(uint8 LightType, uint8 StaticShadowing,
                                        FShaderCompilerEnvironment& Env);

// The bound shader state of a declaration and shader pair, made on first
// use and kept; null when the pair does not compile or link.
FBoundShaderStateRHIParamRef GetPassBoundShaderState(FVertexDeclarationRHIParamRef Declaration,
                                                     const FShader* VertexShader, const FShader* PixelShader);
// The cache behind it; its states of a declaration go when the vertex
// factory that made the declaration releases it.
FPassShaderCache& GetPassShaderCache();
void ReleasePassBoundShaderStatesOf(FVertexDeclarationRHIParamRef Declaration);

// The light pixel shader's parameter block: the light kind's own
// parameters, four colour-effect parameters and their stored values. The
// engine's block binds and uploads only the light's parameters; the game's
// light policies derive their blocks from it. All bindings are optional.
class FLightPixelParameterBlock
{
public:
    explicit FLightPixelParameterBlock(uint8 InLightType);
    virtual ~FLightPixelParameterBlock() = default;

    virtual void BindParameters(const FShaderParameterMap& ParameterMap);
    // The light's values, then the stored values whose parameters are bound.
    virtual void UploadLightParameters(FRHIBoundShaderState* State, const FLightSceneInfo& Light) const;
    virtual void UpdateVFXValuesFromMaterial(const FMaterialRenderProxy* Proxy) { (void)Proxy; }
    virtual void UpdateVFXValuesFromScreen(const FMaterialRenderProxy* Proxy) { (void)Proxy; }

    // The light's bindings always; the colour-effect bindings by the
    // archive's licensee version when loading (below 7 none, 7 and 8 the
    // desaturation pair, 9 and above all four); saving writes all four.
    void Serialize(FArchive& Ar);

    // "LightColor" (directional); "LightColorAndFalloffExponent" (point);
    // "SpotAngles", "SpotDirection", "LightColorAndFalloffExponent" (spot).
    static TArray<const TCHAR*> GetLightParameterNames(uint8 LightType);

    uint8 LightType;
    TArray<FShaderParameter> LightParameters;
    FShaderParameter DesaturationPercentParameter; // "VFXDesaturationPercent"
    FShaderParameter LuminanceFactorsParameter;    // "VFXLuminanceFactors"
    FShaderParameter BGColorPercentParameter;      // "VFXBGColorPercent"
    FShaderParameter BGColorParameter;             // "VFXBGColor"
    float DesaturationPercent = 0.0f;
    FLinearColor LuminanceFactors = DefaultLuminanceFactors();
    float BGColorPercent = 0.0f;
    FLinearColor BGColor{1.0f, 1.0f, 1.0f, 1.0f};

    static FLinearColor DefaultLuminanceFactors() { return FLinearColor(0.30f, 0.59f, 0.11f, 0.0f); }

protected:
    void BindDesaturationParameters(const FShaderParameterMap& ParameterMap);
    void BindBGColorParameters(const FShaderParameterMap& ParameterMap);
};

// A light pass's pixel shader: the block (its light policy's), then the
// static-shadowing policy's "ShadowTexture", the material's parameters and
// "LightAttenuationTexture". Every light pixel shader shares this layout,
// so a policy may hold any of them.
class FLightPixelShader : public FMeshMaterialShader
{
public:
    FLightPixelShader(std::unique_ptr<FLightPixelParameterBlock> InBlock, uint8 InStaticShadowing);
    FLightPixelShader(const FMeshMaterialShaderCompiledInitializer& Initializer,
                      std::unique_ptr<FLightPixelParameterBlock> InBlock, uint8 InStaticShadowing);
    bool Serialize(FArchive& Ar) override;
    FLightPixelParameterBlock& GetBlock() const { return *Block; }
    const FShaderResourceParameter& GetShadowTextureParameter() const { return ShadowTexture; }
    const FShaderResourceParameter& GetLightAttenuationTextureParameter() const
    {
        return LightAttenuationTexture;
    }

private:
    std::unique_ptr<FLightPixelParameterBlock> Block;
    uint8 StaticShadowing;
    FShaderResourceParameter ShadowTexture;
    FShaderResourceParameter LightAttenuationTexture;
};

// The engine's light pixel shader type of a light type and static-shadowing
// policy ("TLightPixelShaderFPointLightPolicyFShadowTexturePolicy").
const FShaderType* GetEngineLightPixelShaderType(uint8 LightType, uint8 StaticShadowing);

// One light's pass over lit opaque meshes, added to the scene colour:
// Lambert diffuse plus Phong specular, attenuated by radius and cone.
// PolicySet picks the light's draw-data set: 0 the engine's light policy,
// 1 and 2 the game's (their shader types come from the renderer hooks).
class FMeshLightingDrawingPolicy : public FMeshDrawingPolicy
{
public:
    FMeshLightingDrawingPolicy(const FVertexFactory* InVertexFactory, const FMaterialRenderProxy* InMaterial,
                               const FLightSceneInfo* InLight, const FLightInteraction& InInteraction,
                               uint8 InPolicySet = 0);
    std::string GetTypeName() const override;
    bool DrawShared(const FSceneDrawContext& Context) override;
    // The game's re-selection (the renderer hook), once per link and draw.
    void UpdateVFXPixelShader(FBoundShaderStateRHIParamRef BoundShaderState) override;
    uint8 GetVFXKind() const override { return VFXKind; }

    EStaticShadowingPolicy GetStaticShadowingPolicy() const { return Interaction.Policy; }
    uint8 GetPolicySet() const { return PolicySet; }
    uint8 GetLightType() const;
    const FLightSceneInfo* GetLight() const { return Light; }
    // The light pixel shader type of its own light policy and static-shadowing policy.
    const FShaderType* GetDefaultPixelShaderType() const;
    // The mesh shader map of the material for the policy's vertex factory (null without one).
    const FMeshMaterialShaderMap* GetMeshShaderMap() const;
    // The pixel shader the policy draws with next and its kind (the game's
    // choice); the bound shader state follows on the next shared setup.
    const FShaderType* GetCurrentPixelShaderType() const { return CurrentPixelType; }
    void SetVFXPixelShader(uint8 InVFXKind, const FShaderType* InPixelType);
    // Stores the policy's bound shader state (the game's choice builds one).
    void SetBoundShaderState(FBoundShaderStateRHIParamRef State) { BoundShaderState = State; }

protected:
    const FShaderType* GetPixelShaderType() const override { return CurrentPixelType; }
    const FShaderType* GetVertexShaderType() const override;
    void SetPassParameters(const FSceneDrawContext& Context) override;
    FBlendStateRHIParamRef GetBlendState(const FSceneDrawContext& Context) const override;
    // Drawn a little ahead of the depth the base pass wrote.
    std::pair<float, float> GetDepthBias() const override { return {-GPassDepthBias, -1.0f}; }

    const FLightSceneInfo* Light;
    FLightInteraction Interaction;
    uint8 PolicySet;
    uint8 VFXKind = 0;
    const FShaderType* CurrentPixelType = nullptr;
};

// An opaque dynamic mesh's base pass, choosing the policy from the
// primitive's light map and fog volume.
void DrawBasePassDynamicMesh(const FSceneDrawContext& Context, const FMeshElement& Mesh,
                             const FPrimitiveSceneProxy* Proxy);

// A policy and the meshes drawn with it; links stay in the order their
// first mesh was added.
template <class TPolicy> class TStaticMeshDrawList
{
public:
    struct FElement
    {
        const FMeshElement* Mesh;
        const FPrimitiveSceneProxy* Proxy;
    };
    struct FLink
    {
        TPolicy Policy;
        TArray<FElement> Elements;
    };

    void AddMesh(const FMeshElement* Mesh, const FPrimitiveSceneProxy* Proxy, const TPolicy& Policy)
    {
        for (FLink& Link : Links)
            if (Link.Policy.Matches(Policy))
            {
                Link.Elements.push_back({Mesh, Proxy});
                return;
            }
        Links.push_back({Policy, {{Mesh, Proxy}}});
    }
    void RemoveMeshesOf(const FPrimitiveSceneProxy* Proxy)
    {
        for (FLink& Link : Links)
            std::erase_if(Link.Elements, [Proxy](const FElement& E) { return E.Proxy == Proxy; });
        std::erase_if(Links, [](const FLink& L) { return L.Elements.empty(); });
    }
    // Draws the elements whose proxy IsVisible says; answers the meshes drawn.
    template <class TIsVisible> uint32 DrawVisible(const FSceneDrawContext& Context, TIsVisible IsVisible)
    {
        uint32 Drawn = 0;
        for (FLink& Link : Links)
        {
            bool bShared = false, bSharedOk = false;
            for (const FElement& E : Link.Elements)
            {
                if (!IsVisible(E.Proxy))
                    continue;
                const FRendererHooks& Hooks = GetRendererHooks();
                if (!bShared)
                {
                    bShared = true;
                    if (Hooks.StampMaterial && Link.Policy.GetMaterial())
                        Hooks.StampMaterial(*Link.Policy.GetMaterial());
                    Link.Policy.UpdateVFXPixelShader(Link.Policy.GetBoundShaderState());
                    bSharedOk = Link.Policy.DrawShared(Context);
                }
                if (!bSharedOk)
                    break;
                if (Hooks.MarkElement)
                    // The scene owns the proxies; its draw lists hold them for drawing.
                    Hooks.MarkElement(const_cast<FPrimitiveSceneProxy&>(*E.Proxy), Link.Policy.GetVFXKind());
                Link.Policy.SetMeshRenderState(Context, *E.Mesh);
                Link.Policy.DrawMesh(*E.Mesh);
                ++Drawn;
            }
        }
        return Drawn;
    }
    size_t NumLinks() const { return Links.size(); }
    size_t NumMeshes() const
    {
        size_t N = 0;
        for (const FLink& L : Links)
            N += L.Elements.size();
        return N;
    }
    const TArray<FLink>& GetLinks() const { return Links; }

private:
    TArray<FLink> Links;
};
