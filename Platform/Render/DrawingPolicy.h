// Drawing policies: how one pass draws a mesh (the shaders, fixed states
// and parameters), and the static-mesh draw lists that sort meshes by
// policy so each policy's shared state is set once.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/LightSceneInfo.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/RenderResource.h"

#include <map>
#include <string>

class FSceneView;
class FVertexFactory;
class FMaterialRenderProxy;

// How a mesh's material blends, and what the passes read of it.
enum EMeshBlendMode : uint8
{
    MBM_Opaque,
    MBM_Masked,
    MBM_Translucent,
    MBM_Additive,
    MBM_Modulate,
};

struct FMeshMaterialInputs
{
    EMeshBlendMode BlendMode = MBM_Opaque;
    bool bUnlit = false;
    bool bTwoSided = false;
    FLinearColor DiffuseColor = FLinearColor::White;
    FLinearColor EmissiveColor = FLinearColor(0, 0, 0, 0);
    FLinearColor SpecularColor = FLinearColor(0, 0, 0, 0);
    float SpecularPower = 16.0f;
    float Opacity = 1.0f;
    float OpacityMaskClipValue = 0.3333f;
    FTextureRHIParamRef DiffuseTexture = nullptr; // multiplied into the diffuse colour
    uint8 VFXKind = 0;

    bool IsTranslucent() const { return BlendMode >= MBM_Translucent; }
};

// What a material proxy gives the passes. The material system installs the
// resolver; without one (or for a null proxy) a mesh draws with the default
// inputs: white, opaque, lit.
using FMaterialInputsResolver = bool (*)(const FMaterialRenderProxy* Proxy, const FSceneView* View,
                                         FMeshMaterialInputs& Out);
void SetMaterialInputsResolver(FMaterialInputsResolver Resolver);
FMeshMaterialInputs GetMeshMaterialInputs(const FMaterialRenderProxy* Proxy, const FSceneView* View);

// Everything the passes' shaders read besides the material: the view and,
// for light passes, the light. Filled by the renderer.
struct FSceneDrawContext
{
    const FSceneView* View = nullptr;
    FMatrix ViewProjectionMatrix;
    FLinearColor AmbientColor{0.1f, 0.1f, 0.1f, 1.0f};
    FLinearColor SkyColor{0.0f, 0.0f, 0.0f, 1.0f};
    FBlendStateRHIParamRef BlendStateOverride = nullptr;
};

// The bound shader states of the passes, made on first use per vertex
// declaration and define set, kept (ref-counted) for later draws. A shader
// that does not compile is logged once (naming the pass and line) and the
// key is remembered as failed: its meshes are not drawn.
class FPassShaderCache : public FRenderResource
{
public:
    FBoundShaderStateRHIParamRef Get(const FVertexFactory& Factory, const std::string& PassName,
                                     const std::string& Defines, std::string_view PixelBody);
    size_t Num() const { return States.size(); }
    // The states go with the device.
    void ReleaseRHI() override { States.clear(); }
    FString GetFriendlyName() const override { return TEXT("pass shader cache"); }

private:
    std::map<std::string, FBoundShaderStateRHIRef> States;
};
FPassShaderCache& GetPassShaderCache();

// The base of every policy: one vertex factory and material proxy, and
// the operations the game's policies override.
class FMeshDrawingPolicy
{
public:
    FMeshDrawingPolicy(const FVertexFactory* InVertexFactory,
                       const FMaterialRenderProxy* InMaterialRenderProxy)
        : VertexFactory(InVertexFactory), MaterialRenderProxy(InMaterialRenderProxy)
    {
    }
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
    const FMeshMaterialInputs& GetMaterialInputs() const { return Material; }
    // Draws with these inputs instead of a material (the renderer's lines).
    void SetMaterialInputs(const FMeshMaterialInputs& Inputs) { Material = Inputs; }

protected:
    // The defines and pixel code of the pass; the vertex code is shared.
    virtual std::string GetDefines() const = 0;
    virtual std::string_view GetPixelBody() const = 0;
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

    const FVertexFactory* VertexFactory;
    const FMaterialRenderProxy* MaterialRenderProxy;
    FMeshMaterialInputs Material;
    FBoundShaderStateRHIParamRef BoundShaderState = nullptr;
};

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
    std::string GetDefines() const override;
    std::string_view GetPixelBody() const override;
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
                           const FLightMapInteraction& InLightMap, EFogDensityPolicy InFogDensity,
                           const FSceneView* View = nullptr);
    std::string GetTypeName() const override;
    ELightMapPolicy GetLightMapPolicy() const { return LightMap.Policy; }
    EFogDensityPolicy GetFogDensityPolicy() const { return FogDensity; }

protected:
    std::string GetDefines() const override;
    std::string_view GetPixelBody() const override;
    void SetPassParameters(const FSceneDrawContext& Context) override;

    FLightMapInteraction LightMap;
    EFogDensityPolicy FogDensity;
};

// One light's pass over lit opaque meshes, added to the scene colour:
// Lambert diffuse plus Phong specular, attenuated by radius and cone.
class FMeshLightingDrawingPolicy : public FMeshDrawingPolicy
{
public:
    FMeshLightingDrawingPolicy(const FVertexFactory* InVertexFactory, const FMaterialRenderProxy* InMaterial,
                               const FLightSceneInfo* InLight, const FLightInteraction& InInteraction,
                               const FSceneView* View = nullptr);
    std::string GetTypeName() const override;
    EStaticShadowingPolicy GetStaticShadowingPolicy() const { return Interaction.Policy; }

protected:
    std::string GetDefines() const override;
    std::string_view GetPixelBody() const override;
    void SetPassParameters(const FSceneDrawContext& Context) override;
    FBlendStateRHIParamRef GetBlendState(const FSceneDrawContext& Context) const override;

    const FLightSceneInfo* Light;
    FLightInteraction Interaction;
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
                if (!bShared)
                {
                    bShared = true;
                    Link.Policy.UpdateVFXPixelShader(Link.Policy.GetBoundShaderState());
                    bSharedOk = Link.Policy.DrawShared(Context);
                }
                if (!bSharedOk)
                    break;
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
