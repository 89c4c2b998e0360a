#include "Platform/Render/DrawingPolicy.h"

#include "Platform/Render/BasePassPixelShader.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/SceneView.h"
#include "Platform/Render/VertexFactory.h"

#include <array>
#include <atomic>

namespace
{
constexpr std::array<const TCHAR*, LMP_MAX> GLightMapPolicyNames = {
    TEXT("FNoLightMapPolicy"), TEXT("FVertexLightMapPolicy"), TEXT("FDirectionalVertexLightMapPolicy"),
    TEXT("FLightMapTexturePolicy"), TEXT("FDirectionalLightMapTexturePolicy")};
constexpr std::array<const TCHAR*, FDP_MAX> GFogDensityPolicyNames = {
    TEXT("FNoDensityPolicy"), TEXT("FConstantDensityPolicy"), TEXT("FLinearHalfspaceDensityPolicy"),
    TEXT("FSphereDensityPolicy"), TEXT("FConeDensityPolicy")};
constexpr std::array<const TCHAR*, SSP_MAX> GStaticShadowingPolicyNames = {
    TEXT("FNoStaticShadowingPolicy"), TEXT("FShadowTexturePolicy"), TEXT("FShadowVertexBufferPolicy")};

std::string Narrow(const TCHAR* Text)
{
    return FString(Text).ToUtf8();
}
} // namespace

const TCHAR* GetLightMapPolicyName(uint8 Policy)
{
    return Policy < LMP_MAX ? GLightMapPolicyNames[Policy] : TEXT("?");
}
const TCHAR* GetFogDensityPolicyName(uint8 Policy)
{
    return Policy < FDP_MAX ? GFogDensityPolicyNames[Policy] : TEXT("?");
}
const TCHAR* GetStaticShadowingPolicyName(uint8 Policy)
{
    return Policy < SSP_MAX ? GStaticShadowingPolicyNames[Policy] : TEXT("?");
}

// ---------------------------------------------------------------------------

FBoundShaderStateRHIParamRef FPassShaderCache::Get(FVertexDeclarationRHIParamRef Declaration,
                                                   const FShader* VertexShader, const FShader* PixelShader)
{
    if (!IsInitialized())
        InitResource();
    const auto Key =
        std::make_tuple(static_cast<const void*>(Declaration), static_cast<const void*>(VertexShader),
                        static_cast<const void*>(PixelShader));
    if (auto It = States.find(Key); It != States.end())
        return It->second;
    // A failure is logged (naming the shaders' files and lines) and kept as null.
    return States.emplace(Key, CreateBoundShaderStateOf(Declaration, VertexShader, PixelShader))
        .first->second;
}

FPassShaderCache& GetPassShaderCache()
{
    static TGlobalResource<FPassShaderCache> Cache;
    return Cache;
}

// ---------------------------------------------------------------------------
// The passes' shader types, made per material and vertex factory.

namespace
{
const FVertexFactoryType* AsEngineFactory(const FShaderVertexFactoryType* Type)
{
    return dynamic_cast<const FVertexFactoryType*>(Type);
}

bool IsLit(const FMaterial* Material)
{
    return Material->GetLightingModel() != MLM_Unlit;
}

#define DECLARE_MESH_PASS_SHADER(ShaderClass)                                                                \
    DECLARE_SHADER_TYPE(ShaderClass, MeshMaterial);                                                          \
                                                                                                             \
public:                                                                                                      \
    ShaderClass() = default;                                                                                 \
    explicit ShaderClass(const FMeshMaterialShaderCompiledInitializer& I) : FMeshMaterialShader(I) {}

class FMeshPassVertexShader : public FMeshMaterialShader
{
    DECLARE_MESH_PASS_SHADER(FMeshPassVertexShader)
};
IMPLEMENT_SHADER_TYPE(, FMeshPassVertexShader, TEXT("MeshPassVertexShader.glsl"), TEXT("Main"), SF_Vertex, 0,
                      0, 0)

class FDepthOnlyPixelShader : public FMeshMaterialShader
{
    DECLARE_MESH_PASS_SHADER(FDepthOnlyPixelShader)
    // Only opaque and masked meshes draw depth.
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderVertexFactoryType*)
    {
        return !Material->IsTranslucent();
    }
};
IMPLEMENT_SHADER_TYPE(, FDepthOnlyPixelShader, TEXT("DepthOnlyPixelShader.glsl"), TEXT("Main"), SF_Pixel, 0,
                      0, 0)

// The base pass of one light-map policy.
template <int32 LightMapPolicy> class TBasePassPixelShader : public FBasePassPixelShaderBase
{
    DECLARE_SHADER_TYPE(TBasePassPixelShader, MeshMaterial);

public:
    TBasePassPixelShader() = default;
    explicit TBasePassPixelShader(const FMeshMaterialShaderCompiledInitializer& I)
        : FBasePassPixelShaderBase(I)
    {
    }
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderVertexFactoryType* VF)
    {
        return ShouldCacheBasePassPixelShader(ELightMapPolicy(LightMapPolicy), Material, VF);
    }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env)
    {
        ModifyBasePassPixelShaderEnvironment(ELightMapPolicy(LightMapPolicy), Env);
    }
};
#define IMPLEMENT_BASE_PASS_SHADER(Policy, PolicyName)                                                       \
    IMPLEMENT_SHADER_TYPE_NAMED(template <>, TBasePassPixelShader<Policy>,                                   \
                                TEXT("TBasePassPixelShader<" PolicyName ">"),                                \
                                TEXT("BasePassPixelShader.glsl"), TEXT("Main"), SF_Pixel, 0, 0, 0)
IMPLEMENT_BASE_PASS_SHADER(LMP_NoLightMap, "FNoLightMapPolicy")
IMPLEMENT_BASE_PASS_SHADER(LMP_VertexLightMap, "FVertexLightMapPolicy")
IMPLEMENT_BASE_PASS_SHADER(LMP_DirectionalVertexLightMap, "FDirectionalVertexLightMapPolicy")
IMPLEMENT_BASE_PASS_SHADER(LMP_LightMapTexture, "FLightMapTexturePolicy")
IMPLEMENT_BASE_PASS_SHADER(LMP_DirectionalLightMapTexture, "FDirectionalLightMapTexturePolicy")

// One light type's pass under one static-shadowing policy (Code is
// policy * 3 + light type).
template <int32 Code> class TLightPixelShader : public FMeshMaterialShader
{
    DECLARE_MESH_PASS_SHADER(TLightPixelShader)
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderVertexFactoryType*)
    {
        return IsLit(Material) && !Material->IsTranslucent();
    }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env)
    {
        Env.SetDefine("LIGHT_TYPE", Code % 3);
        Env.SetDefine("STATIC_SHADOWING", Code / 3);
    }
};
#define IMPLEMENT_LIGHT_SHADER(Code, Name)                                                                   \
    IMPLEMENT_SHADER_TYPE_NAMED(template <>, TLightPixelShader<Code>, TEXT("TLightPixelShader<" Name ">"),   \
                                TEXT("LightPixelShader.glsl"), TEXT("Main"), SF_Pixel, 0, 0, 0)
IMPLEMENT_LIGHT_SHADER(0, "FNoStaticShadowingPolicy,FDirectionalLightPolicy")
IMPLEMENT_LIGHT_SHADER(1, "FNoStaticShadowingPolicy,FPointLightPolicy")
IMPLEMENT_LIGHT_SHADER(2, "FNoStaticShadowingPolicy,FSpotLightPolicy")
IMPLEMENT_LIGHT_SHADER(3, "FShadowTexturePolicy,FDirectionalLightPolicy")
IMPLEMENT_LIGHT_SHADER(4, "FShadowTexturePolicy,FPointLightPolicy")
IMPLEMENT_LIGHT_SHADER(5, "FShadowTexturePolicy,FSpotLightPolicy")
IMPLEMENT_LIGHT_SHADER(6, "FShadowVertexBufferPolicy,FDirectionalLightPolicy")
IMPLEMENT_LIGHT_SHADER(7, "FShadowVertexBufferPolicy,FPointLightPolicy")
IMPLEMENT_LIGHT_SHADER(8, "FShadowVertexBufferPolicy,FSpotLightPolicy")

const FShaderType* const GBasePassTypes[LMP_MAX] = {
    &TBasePassPixelShader<LMP_NoLightMap>::StaticType, &TBasePassPixelShader<LMP_VertexLightMap>::StaticType,
    &TBasePassPixelShader<LMP_DirectionalVertexLightMap>::StaticType,
    &TBasePassPixelShader<LMP_LightMapTexture>::StaticType,
    &TBasePassPixelShader<LMP_DirectionalLightMapTexture>::StaticType};
const FShaderType* const GLightTypes[SSP_MAX * 3] = {
    &TLightPixelShader<0>::StaticType, &TLightPixelShader<1>::StaticType, &TLightPixelShader<2>::StaticType,
    &TLightPixelShader<3>::StaticType, &TLightPixelShader<4>::StaticType, &TLightPixelShader<5>::StaticType,
    &TLightPixelShader<6>::StaticType, &TLightPixelShader<7>::StaticType, &TLightPixelShader<8>::StaticType};

// The renderer's own material for lines and points.
class FVertexColorMaterial final : public FMaterial
{
public:
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* Compiler) const override
    {
        if (Property == MP_EmissiveColor)
            return Compiler->ComponentMask(Compiler->VertexColor(), true, true, true, false);
        return CompilePropertyDefault(Property, Compiler);
    }
    FString GetFriendlyName() const override { return TEXT("VertexColorMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Unlit; }
    bool IsTwoSided() const override { return true; }
};

class FVertexColorMaterialProxy final : public FMaterialRenderProxy
{
public:
    const FMaterial* GetMaterial() const override
    {
        // Made on first use; lives until exit, as proxies point at it from any thread.
        static FVertexColorMaterial* const Material = []
        {
            auto* M = new FVertexColorMaterial;
            M->CacheShaders();
            return M;
        }();
        return Material->HasValidShaderMap() ? Material : GetDefaultMaterial();
    }
    bool GetVectorValue(FName, FLinearColor*, const FMaterialRenderContext&) const override { return false; }
    bool GetScalarValue(FName, float*, const FMaterialRenderContext&) const override { return false; }
    bool GetTextureValue(FName, const FTexture**, const FMaterialRenderContext&) const override
    {
        return false;
    }
};

FBlendStateRHIParamRef GetMaterialBlendState(EBlendMode BlendMode)
{
    switch (BlendMode)
    {
        case BLEND_Translucent:
            // Alpha gathers coverage, so a family drawn over another composites.
            return TStaticBlendState<BO_Add, BF_SourceAlpha, BF_InverseSourceAlpha, BO_Add, BF_One,
                                     BF_InverseSourceAlpha>::GetRHI();
        case BLEND_Additive:
            return TStaticBlendState<BO_Add, BF_SourceAlpha, BF_One, BO_Add, BF_Zero, BF_One>::GetRHI();
        case BLEND_Modulate:
            return TStaticBlendState<BO_Add, BF_DestColor, BF_Zero, BO_Add, BF_Zero, BF_One>::GetRHI();
        default:
            return TStaticBlendState<>::GetRHI();
    }
}

FMaterialRenderContext MakeMaterialRenderContext(const FSceneView* View)
{
    FMaterialRenderContext Context;
    Context.View = View;
    if (View && View->Family)
    {
        Context.CurrentTime = View->Family->CurrentWorldTime;
        Context.CurrentRealTime = View->Family->CurrentRealTime;
    }
    return Context;
}
} // namespace

bool ShouldCacheBasePassPixelShader(ELightMapPolicy Policy, const FMaterial* Material,
                                    const FShaderVertexFactoryType* VertexFactoryType)
{
    if (Policy == LMP_NoLightMap)
        return true;
    const FVertexFactoryType* Engine = AsEngineFactory(VertexFactoryType);
    return IsLit(Material) && !Material->IsTranslucent() && (!Engine || Engine->SupportsStaticLighting());
}

void ModifyBasePassPixelShaderEnvironment(ELightMapPolicy Policy, FShaderCompilerEnvironment& Env)
{
    Env.SetDefine("LIGHTMAP_POLICY", int32(Policy));
}

const FShaderType* GetEngineBasePassPixelShaderType(ELightMapPolicy Policy)
{
    return GBasePassTypes[Policy < LMP_MAX ? Policy : LMP_NoLightMap];
}

FBasePassVFXHooks& GetBasePassVFXHooks()
{
    static FBasePassVFXHooks Hooks;
    return Hooks;
}

bool FBasePassPixelShaderBase::Serialize(FArchive& Ar)
{
    const bool bStale = FMeshMaterialShader::Serialize(Ar);
    const int32 Version = Ar.LicenseeVer();
    if (Ar.IsSaving() || Version >= 9)
        Ar << DesaturationPercentParameter << LuminanceFactorsParameter << BGColorPercentParameter
           << BGColorParameter;
    else if (Version >= 7)
    {
        Ar << DesaturationPercentParameter << LuminanceFactorsParameter;
        BGColorPercent = 0.0f;
        BGColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    else
    {
        DesaturationPercent = 0.0f;
        LuminanceFactors = FLinearColor(0.3f, 0.59f, 0.11f, 0.0f);
    }
    return bStale;
}

void FBasePassPixelShaderBase::SetVFXParameters(FRHIBoundShaderState* State) const
{
    SetShaderValue(State, DesaturationPercentParameter, DesaturationPercent);
    SetShaderValue(State, LuminanceFactorsParameter, LuminanceFactors);
    SetShaderValue(State, BGColorPercentParameter, BGColorPercent);
    SetShaderValue(State, BGColorParameter, BGColor);
}

bool IsSimpleElementMaterialShaderType(const FShaderType* Type)
{
    return Type == &FMeshPassVertexShader::StaticType || Type == GBasePassTypes[LMP_NoLightMap];
}

const FMaterial* GetMeshMaterial(const FMaterialRenderProxy* Proxy)
{
    const FMaterial* Material = Proxy ? Proxy->GetMaterial() : nullptr;
    return Material && Material->HasValidShaderMap() ? Material : GetDefaultMaterial();
}

const FMaterialRenderProxy* GetMeshMaterialRenderProxy(const FMaterialRenderProxy* Proxy)
{
    return Proxy && GetMeshMaterial(Proxy) != GetDefaultMaterial() ? Proxy : GetDefaultMaterialRenderProxy();
}

const FMaterialRenderProxy* GetVertexColorMaterialRenderProxy()
{
    static const FVertexColorMaterialProxy Proxy;
    return &Proxy;
}

// ---------------------------------------------------------------------------

FMeshDrawingPolicy::FMeshDrawingPolicy(const FVertexFactory* InVertexFactory,
                                       const FMaterialRenderProxy* InMaterialRenderProxy)
    : VertexFactory(InVertexFactory), MaterialRenderProxy(GetMeshMaterialRenderProxy(InMaterialRenderProxy)),
      Material(GetMeshMaterial(MaterialRenderProxy))
{
}

bool FMeshDrawingPolicy::Matches(const FMeshDrawingPolicy& Other) const
{
    return VertexFactory == Other.VertexFactory && MaterialRenderProxy == Other.MaterialRenderProxy &&
           GetTypeName() == Other.GetTypeName();
}

bool FMeshDrawingPolicy::FindShaders()
{
    const auto Find = [this](const FMaterial* M)
    {
        const FMaterialShaderMap* Map = M ? M->GetShaderMap() : nullptr;
        const FMeshMaterialShaderMap* Mesh = Map ? Map->GetMeshShaderMap(VertexFactory->GetType()) : nullptr;
        if (!Mesh)
            return false;
        VertexShader =
            static_cast<const FMeshMaterialShader*>(Mesh->GetShader(&FMeshPassVertexShader::StaticType));
        PixelShader = static_cast<const FMeshMaterialShader*>(Mesh->GetShader(GetPixelShaderType()));
        return VertexShader && PixelShader;
    };
    if (Find(Material))
        return true;
    // A material not made for this vertex factory draws as the default one.
    if (Material != GetDefaultMaterial() && Find(GetDefaultMaterial()))
    {
        Material = GetDefaultMaterial();
        MaterialRenderProxy = GetDefaultMaterialRenderProxy();
        return true;
    }
    VertexShader = PixelShader = nullptr;
    return false;
}

bool FMeshDrawingPolicy::DrawShared(const FSceneDrawContext& Context)
{
    if (!VertexFactory || !VertexFactory->GetDeclaration() || !FindShaders())
        return false;
    BoundShaderState = GetPassShaderCache().Get(VertexFactory->GetDeclaration(), VertexShader, PixelShader);
    if (!BoundShaderState)
        return false;
    RHISetBoundShaderState(BoundShaderState);
    RHISetBlendState(GetBlendState(Context));
    VertexFactory->Set();
    SetParameter(TEXT("ViewProjectionMatrix"), &Context.ViewProjectionMatrix, sizeof(FMatrix));
    const FVector Camera = Context.View ? FVector(Context.View->ViewOrigin) : FVector();
    SetParameter(TEXT("CameraPosition"), &Camera, sizeof(Camera));
    SetFloatParameter(TEXT("OpacityMaskClipValue"), Material->GetOpacityMaskClipValue());
    const FMaterialRenderContext MaterialContext = MakeMaterialRenderContext(Context.View);
    VertexShader->SetMaterialParameters(BoundShaderState, MaterialRenderProxy, MaterialContext);
    PixelShader->SetMaterialParameters(BoundShaderState, MaterialRenderProxy, MaterialContext);
    SetPassParameters(Context);
    return true;
}

void FMeshDrawingPolicy::SetMeshRenderState(const FSceneDrawContext& Context, const FMeshElement& Mesh,
                                            bool bBackFace)
{
    (void)Context;
    SetParameter(TEXT("LocalToWorld"), &Mesh.LocalToWorld, sizeof(FMatrix));
    if (Mesh.VertexFactory && Mesh.VertexFactory->GetType() == &FGPUSkinVertexFactory::StaticType)
    {
        const auto* Skin = static_cast<const FGPUSkinVertexFactory*>(Mesh.VertexFactory);
        const size_t NumBones = Min<size_t>(Skin->BoneMatrices.size(), FGPUSkinVertexFactory::MaxBones);
        if (NumBones)
            SetParameter(TEXT("BoneMatrices"), Skin->BoneMatrices.data(), uint32(NumBones * sizeof(FMatrix)));
    }
    if (Mesh.VertexFactory)
        Mesh.VertexFactory->SetMeshShaderParameters(
            [this](const TCHAR* Name, const void* Data, uint32 NumBytes)
            { SetParameter(Name, Data, NumBytes); });
    // Front faces wind counter-clockwise on screen; reversed culling (a
    // mirrored placement) and back-face passes swap that.
    const bool bReverse = Mesh.bReverseCulling != bBackFace;
    const ERasterizerCullMode Cull = Material->IsTwoSided() ? CM_None : (bReverse ? CM_CCW : CM_CW);
    const ERasterizerFillMode Fill = Mesh.bWireframe || Material->IsWireframe() ? FM_Wireframe : FM_Solid;
    RHISetRasterizerState(RHIStaticStates::Rasterizer({Fill, Cull, 0.0f, 0.0f}));
}

void FMeshDrawingPolicy::DrawMesh(const FMeshElement& Mesh) const
{
    const uint32 NumVertices = Mesh.GetNumVertices();
    if (Mesh.IsDynamic())
    {
        const uint32 Stride = VertexFactory->GetStride(0);
        if (Mesh.DynamicIndexData)
            RHIDrawIndexedPrimitiveUP(Mesh.Type, Mesh.MinVertexIndex, NumVertices, Mesh.NumPrimitives,
                                      static_cast<const uint8*>(Mesh.DynamicIndexData) +
                                          size_t(Mesh.FirstIndex) * Mesh.DynamicIndexStride,
                                      Mesh.DynamicIndexStride, Mesh.DynamicVertexData, Stride);
        else
            RHIDrawPrimitiveUP(Mesh.Type, Mesh.NumPrimitives, Mesh.DynamicVertexData, Stride);
    }
    else if (Mesh.IndexBuffer)
        RHIDrawIndexedPrimitive(Mesh.IndexBuffer->IndexBufferRHI, Mesh.Type, 0, Mesh.MinVertexIndex,
                                NumVertices, Mesh.FirstIndex, Mesh.NumPrimitives);
    else
        RHIDrawPrimitive(Mesh.Type, Mesh.MinVertexIndex, Mesh.NumPrimitives);
}

void FMeshDrawingPolicy::SetParameter(const TCHAR* Name, const void* Data, uint32 NumBytes) const
{
    int32 Location = -1;
    uint32 Size = 0;
    if (BoundShaderState && BoundShaderState->ParameterMap.FindParameterAllocation(Name, Location, Size))
        RHISetShaderParameter(Location, Data, Min(NumBytes, Size));
}

void FMeshDrawingPolicy::SetTextureParameter(const TCHAR* Name, FTextureRHIParamRef Texture) const
{
    int32 Location = -1;
    uint32 Size = 0;
    if (BoundShaderState && BoundShaderState->ParameterMap.FindParameterAllocation(Name, Location, Size))
        RHISetShaderTexture(Location, Texture,
                            TStaticSamplerState<SF_Bilinear, AM_Wrap, AM_Wrap, AM_Wrap>::GetRHI());
}

FBlendStateRHIParamRef FMeshDrawingPolicy::GetBlendState(const FSceneDrawContext& Context) const
{
    return Context.BlendStateOverride ? Context.BlendStateOverride
                                      : GetMaterialBlendState(Material->GetBlendMode());
}

// ---------------------------------------------------------------------------

bool FDepthDrawingPolicy::DrawShared(const FSceneDrawContext& Context)
{
    if (!FMeshDrawingPolicy::DrawShared(Context))
        return false;
    RHISetBlendState(TStaticBlendState<>::GetRHI());
    return true;
}

const FShaderType* FDepthDrawingPolicy::GetPixelShaderType() const
{
    return &FDepthOnlyPixelShader::StaticType;
}

FBasePassDrawingPolicy::FBasePassDrawingPolicy(const FVertexFactory* InVertexFactory,
                                               const FMaterialRenderProxy* InMaterial,
                                               const FLightMapInteraction& InLightMap,
                                               EFogDensityPolicy InFogDensity)
    : FMeshDrawingPolicy(InVertexFactory, InMaterial), LightMap(InLightMap),
      FogDensity(InFogDensity < FDP_MAX ? InFogDensity : FDP_NoDensity)
{
    if (LightMap.Policy >= LMP_MAX)
        LightMap = FLightMapInteraction();
    bSkyLight = IsLit(Material);
    if (const FBasePassVFXHooks& Hooks = GetBasePassVFXHooks(); Hooks.ChooseKind)
        VFXKind = Hooks.ChooseKind(*this);
}

void FBasePassDrawingPolicy::UpdateVFXPixelShader(FBoundShaderStateRHIParamRef)
{
    if (const FBasePassVFXHooks& Hooks = GetBasePassVFXHooks(); Hooks.UpdatePixelShader)
        Hooks.UpdatePixelShader(*this);
}

const FMeshMaterialShader* FBasePassDrawingPolicy::GetShaderOrNull(const FShaderType* Type) const
{
    const FMaterialShaderMap* Map = Material ? Material->GetShaderMap() : nullptr;
    const FMeshMaterialShaderMap* Mesh =
        Map && VertexFactory ? Map->GetMeshShaderMap(VertexFactory->GetType()) : nullptr;
    return Type && Mesh ? static_cast<const FMeshMaterialShader*>(Mesh->GetShader(Type)) : nullptr;
}

void FBasePassDrawingPolicy::RebindPixelShader()
{
    if (!VertexFactory || !VertexFactory->GetDeclaration() || !FindShaders())
        return;
    BoundShaderState = GetPassShaderCache().Get(VertexFactory->GetDeclaration(), VertexShader, PixelShader);
}

std::string FBasePassDrawingPolicy::GetTypeName() const
{
    return "TBasePassDrawingPolicy<" + Narrow(GetLightMapPolicyName(LightMap.Policy)) + "," +
           Narrow(GetFogDensityPolicyName(FogDensity)) + ">";
}

const FShaderType* FBasePassDrawingPolicy::GetPixelShaderType() const
{
    const FBasePassVFXHooks& Hooks = GetBasePassVFXHooks();
    if (VFXKind != 0 && Hooks.GetPixelShaderType)
        if (const FShaderType* Type = Hooks.GetPixelShaderType(LightMap.Policy, bSkyLight, VFXKind))
            return Type;
    return GBasePassTypes[LightMap.Policy];
}

void FBasePassDrawingPolicy::SetPassParameters(const FSceneDrawContext& Context)
{
    SetColorParameter(TEXT("AmbientColor"), Context.AmbientColor);
    SetColorParameter(TEXT("SkyColor"), Context.SkyColor);
    SetColorParameter(TEXT("LightMapScale"), LightMap.Scale);
    if (LightMap.Texture)
        SetTextureParameter(TEXT("LightMapTexture"), LightMap.Texture);
    if (const auto* Shader = dynamic_cast<const FBasePassPixelShaderBase*>(PixelShader))
    {
        Shader->UpdateVFXValuesFromMaterial(MaterialRenderProxy);
        Shader->UpdateVFXValuesFromScreen(MaterialRenderProxy);
        Shader->SetVFXParameters(BoundShaderState);
    }
}

void FBasePassDrawingPolicy::SetMeshRenderState(const FSceneDrawContext& Context, const FMeshElement& Mesh,
                                                bool bBackFace)
{
    FMeshDrawingPolicy::SetMeshRenderState(Context, Mesh, bBackFace);
    const auto* Shader = dynamic_cast<const FBasePassPixelShaderBase*>(PixelShader);
    if (!bSkyLight || !Shader)
        return;
    // The sky colour again, then the values of the mesh's own material.
    Shader->UpdateVFXValuesFromMaterial(Mesh.MaterialRenderProxy);
    Shader->UpdateVFXValuesFromScreen(MaterialRenderProxy);
    SetColorParameter(TEXT("SkyColor"), Context.SkyColor);
    Shader->SetVFXParameters(BoundShaderState);
}

FMeshLightingDrawingPolicy::FMeshLightingDrawingPolicy(const FVertexFactory* InVertexFactory,
                                                       const FMaterialRenderProxy* InMaterial,
                                                       const FLightSceneInfo* InLight,
                                                       const FLightInteraction& InInteraction)
    : FMeshDrawingPolicy(InVertexFactory, InMaterial), Light(InLight), Interaction(InInteraction)
{
    if (Interaction.Policy >= SSP_MAX ||
        (Interaction.Policy == SSP_ShadowTexture && !Interaction.ShadowTexture))
        Interaction.Policy = SSP_NoStaticShadowing;
}

std::string FMeshLightingDrawingPolicy::GetTypeName() const
{
    return "TMeshLightingDrawingPolicy<" + Narrow(GetStaticShadowingPolicyName(Interaction.Policy)) + "," +
           Narrow(GetLightPolicyName(Light ? Light->LightType : LightType_Directional)) + ">";
}

const FShaderType* FMeshLightingDrawingPolicy::GetPixelShaderType() const
{
    const uint32 LightType = Light && Light->LightType < 3 ? Light->LightType : 0;
    return GLightTypes[Interaction.Policy * 3 + LightType];
}

void FMeshLightingDrawingPolicy::SetPassParameters(const FSceneDrawContext&)
{
    if (!Light)
        return;
    SetColorParameter(TEXT("LightColor"), Light->Color);
    SetParameter(TEXT("LightPosition"), &Light->Position, sizeof(FVector));
    SetParameter(TEXT("LightDirection"), &Light->Direction, sizeof(FVector));
    const float CosOuter = std::cos(Light->OuterConeAngle), CosInner = std::cos(Light->InnerConeAngle);
    const FVector4 Attenuation(Max(Light->Radius, 1e-4f), Light->FalloffExponent, CosOuter,
                               1.0f / Max(CosInner - CosOuter, 1e-4f));
    SetParameter(TEXT("LightAttenuation"), &Attenuation, sizeof(Attenuation));
    if (Interaction.ShadowTexture)
        SetTextureParameter(TEXT("ShadowTexture"), Interaction.ShadowTexture);
}

FBlendStateRHIParamRef FMeshLightingDrawingPolicy::GetBlendState(const FSceneDrawContext&) const
{
    return TStaticBlendState<BO_Add, BF_One, BF_One, BO_Add, BF_Zero, BF_One>::GetRHI();
}

void DrawBasePassDynamicMesh(const FSceneDrawContext& Context, const FMeshElement& Mesh,
                             const FPrimitiveSceneProxy* Proxy)
{
    FBasePassDrawingPolicy Policy(Mesh.VertexFactory, Mesh.MaterialRenderProxy,
                                  Proxy ? Proxy->GetLightMapInteraction() : FLightMapInteraction(),
                                  Proxy ? Proxy->GetFogDensityPolicy() : FDP_NoDensity);
    // Built per draw, the policy takes the material's stamp at construction.
    if (!Policy.DrawShared(Context))
        return;
    Policy.SetMeshRenderState(Context, Mesh);
    const FBasePassVFXHooks& Hooks = GetBasePassVFXHooks();
    if (Hooks.SkipDynamicDraw && Hooks.SkipDynamicDraw(Policy))
        return;
    Policy.DrawMesh(Mesh);
}

void DrawCanvasMaterialElements(const FMaterialRenderProxy* Material, const FMatrix& PixelToClip,
                                const FSimpleElementVertex* Vertices, uint32 NumVertices,
                                const uint32* Indices, uint32 NumIndices)
{
    if (!NumVertices || NumIndices < 3)
        return;
    FSimpleElementVertexFactory& Factory = GetSimpleElementVertexFactory();
    FMeshElement Mesh;
    Mesh.VertexFactory = &Factory;
    Mesh.MaterialRenderProxy = Material;
    Mesh.Type = PT_TriangleList;
    Mesh.DynamicVertexData = Vertices;
    Mesh.NumDynamicVertices = NumVertices;
    Mesh.DynamicIndexData = Indices;
    Mesh.DynamicIndexStride = sizeof(uint32);
    Mesh.NumPrimitives = NumIndices / 3;
    Mesh.MaxVertexIndex = NumVertices - 1;
    // No lights on the canvas: a lit material shows its diffuse colour as is.
    FSceneDrawContext Context;
    Context.ViewProjectionMatrix = PixelToClip;
    Context.AmbientColor = FLinearColor::White;
    Context.SkyColor = FLinearColor(0, 0, 0, 0);
    FBasePassDrawingPolicy Policy(&Factory, Material, {}, FDP_NoDensity);
    if (!Policy.DrawShared(Context))
        return;
    Policy.SetMeshRenderState(Context, Mesh);
    // Tiles face either way on the canvas.
    RHISetRasterizerState(RHIStaticStates::Rasterizer({FM_Solid, CM_None, 0.0f, 0.0f}));
    Policy.DrawMesh(Mesh);
}
