/*
 * Picks, links and binds the shaders that draw meshes in the depth, base and light passes, then
 * issues the draw calls. A drawing policy pairs a vertex factory with a material and looks up both
 * shaders in the material's shader map; the linked state comes from one cache shared by the
 * policies. DrawShared comes first, as it fills the bound state that later parameter uploads
 * search by name; SetMeshRenderState follows for a mesh, then DrawMesh. When DrawShared answers
 * false the caller must not draw. Optional hooks can swap pixel shaders or skip draws, and a
 * material without usable shaders gives way to the default one.
 */
#include "Platform/Render/DrawingPolicy.h"

#include "Platform/Render/BasePassPixelShader.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/SceneView.h"
#include "Platform/Render/VertexFactory.h"

#include <array>
#include <cmath>
#include <atomic>

namespace
{
// Indexed by the policy's number, so the order here must follow the enum. A policy added to the
// enum without a name here would leave a null entry at the end of the array.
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

// A number outside the enum gives a question mark instead of reading past the table; the two
// functions below do the same.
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
    // Initialised at the first lookup, so callers need no set-up call of their own.
    if (!IsInitialized())
        InitResource();
    // The key is three addresses, not contents. A new declaration placed at the address of a
    // destroyed one would therefore find the old one's states, which is why a declaration's
    // entries have to be removed when it is released.
    const auto Key =
        std::make_tuple(static_cast<const void*>(Declaration), static_cast<const void*>(VertexShader),
                        static_cast<const void*>(PixelShader));
    // A stored null counts as found too, so a combination that failed to link is not tried again
    // on every draw.
    if (auto It = States.find(Key); It != States.end())
        return It->second;
    // A failure is logged (naming the shaders' files and lines) and kept as null.
    return States.emplace(Key, CreateBoundShaderStateOf(Declaration, VertexShader, PixelShader))
        .first->second;
}

// Drops the states linked with one declaration, whatever their shaders; states of other
// declarations stay.
void FPassShaderCache::RemoveStatesOf(FVertexDeclarationRHIParamRef Declaration)
{
    const void* const Key = Declaration;
    // The declaration is the first part of the key, so its entries lie next to each other in the
    // ordered map. Null for both shaders sorts before real shaders, which puts the search at the
    // start of that run.
    auto It = States.lower_bound(std::make_tuple(Key, static_cast<const void*>(nullptr),
                                                 static_cast<const void*>(nullptr)));
    // The erase answers the next entry, so the walk goes on without touching the iterator it has
    // just made invalid.
    while (It != States.end() && std::get<0>(It->first) == Key)
        It = States.erase(It);
}

namespace
{
// Set once the cache is gone at exit, so that factories released after it
// do not reach it.
bool GPassShaderCacheGone = false;

struct FPassShaderCacheHolder : TGlobalResource<FPassShaderCache>
{
    // This body runs before the base class and its map are destroyed, so the flag is up before the
    // cache becomes unusable. The flag is a plain bool with no destructor and can still be read
    // after that.
    ~FPassShaderCacheHolder() override { GPassShaderCacheGone = true; }
};
} // namespace

FPassShaderCache& GetPassShaderCache()
{
    // Built on the first call and destroyed at exit; the holder's destructor then tells
    // ReleasePassBoundShaderStatesOf to stay away.
    static FPassShaderCacheHolder Cache;
    return Cache;
}

void ReleasePassBoundShaderStatesOf(FVertexDeclarationRHIParamRef Declaration)
{
    // The flag must be tested before GetPassShaderCache is called, as that would hand out the
    // destroyed static.
    if (!Declaration || GPassShaderCacheGone)
        return;
    // The states' programs go with them, so on the thread that owns the context.
    if (GIsThreadedRendering && !IsInRenderingThread())
    {
        // The captured reference keeps the declaration alive until the command has run, so its
        // address cannot go to a new declaration while old entries still carry it. The command
        // calls this same function again; on the rendering thread the test above fails and the
        // entries are removed directly.
        ENQUEUE_UNIQUE_RENDER_COMMAND(ReleasePassBoundShaderStatesCommand,
                                      [Kept = FVertexDeclarationRHIRef(Declaration)]
                                      { ReleasePassBoundShaderStatesOf(Kept); });
        return;
    }
    GetPassShaderCache().RemoveStatesOf(Declaration);
}

FBoundShaderStateRHIParamRef GetPassBoundShaderState(FVertexDeclarationRHIParamRef Declaration,
                                                     const FShader* VertexShader, const FShader* PixelShader)
{
    return GetPassShaderCache().Get(Declaration, VertexShader, PixelShader);
}

// ---------------------------------------------------------------------------
// The passes' shader types, made per material and vertex factory.

namespace
{
const FVertexFactoryType* AsEngineFactory(const FShaderVertexFactoryType* Type)
{
    // Null when the type is not an FVertexFactoryType. ShouldCacheBasePassPixelShader takes null
    // as no objection to light maps.
    return dynamic_cast<const FVertexFactoryType*>(Type);
}

bool IsLit(const FMaterial* Material)
{
    return Material->GetLightingModel() != MLM_Unlit;
}
} // namespace

bool ShouldCacheLightPassShader(const FMaterial* Material)
{
    return IsLit(Material) && !Material->IsTranslucent();
}

void SetLightPassCompilationEnvironment(uint8 LightType, uint8 StaticShadowing,
                                        FShaderCompilerEnvironment& Env)
{
    Env.SetDefine("LIGHT_TYPE", LightType);
    Env.SetDefine("STATIC_SHADOWING", StaticShadowing);
    // At most one of the two mask defines is set; without static shadowing both stay undefined,
    // while STATIC_SHADOWING is still defined with its number.
    if (StaticShadowing == SSP_ShadowTexture)
        Env.SetDefine("STATICLIGHTING_TEXTUREMASK", 1);
    else if (StaticShadowing == SSP_ShadowVertexBuffer)
        Env.SetDefine("STATICLIGHTING_VERTEXMASK", 1);
}

namespace
{

// The expansion ends in a public section, so members written after the macro, such as ShouldCache
// in the depth shader, are public although the class keyword starts out private.
#define DECLARE_MESH_PASS_SHADER(ShaderClass)                                                                \
    DECLARE_SHADER_TYPE(ShaderClass, MeshMaterial);                                                          \
                                                                                                             \
public:                                                                                                      \
    ShaderClass() = default;                                                                                 \
    explicit ShaderClass(const FMeshMaterialShaderCompiledInitializer& I) : FMeshMaterialShader(I) {}

// The vertex shader that FMeshDrawingPolicy names by default. A policy needing another one
// overrides GetVertexShaderType, as the light pass does for its nonzero policy sets.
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
        // The light-map policy is a template argument, so each instance puts its own number to the
        // shared free functions here and below.
        return ShouldCacheBasePassPixelShader(ELightMapPolicy(LightMapPolicy), Material, VF);
    }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env)
    {
        ModifyBasePassPixelShaderEnvironment(ELightMapPolicy(LightMapPolicy), Env);
    }
};
// The instances share one GLSL source file. The LIGHTMAP_POLICY define from
// ModifyCompilationEnvironment is what makes their compiled code differ.
#define IMPLEMENT_BASE_PASS_SHADER(Policy, PolicyName)                                                       \
    IMPLEMENT_SHADER_TYPE_NAMED(template <>, TBasePassPixelShader<Policy>,                                   \
                                TEXT("TBasePassPixelShader<" PolicyName ">"),                                \
                                TEXT("BasePassPixelShader.glsl"), TEXT("Main"), SF_Pixel, 0, 0, 0)
IMPLEMENT_BASE_PASS_SHADER(LMP_NoLightMap, "FNoLightMapPolicy")
IMPLEMENT_BASE_PASS_SHADER(LMP_VertexLightMap, "FVertexLightMapPolicy")
IMPLEMENT_BASE_PASS_SHADER(LMP_DirectionalVertexLightMap, "FDirectionalVertexLightMapPolicy")
IMPLEMENT_BASE_PASS_SHADER(LMP_LightMapTexture, "FLightMapTexturePolicy")
IMPLEMENT_BASE_PASS_SHADER(LMP_DirectionalLightMapTexture, "FDirectionalLightMapTexturePolicy")

// The engine's light pass of one light type and static-shadowing policy
// (Code is light type * 3 + policy).
template <int32 Code> class TLightPixelShader : public FLightPixelShader
{
    DECLARE_SHADER_TYPE(TLightPixelShader, MeshMaterial);

public:
    // Code splits into light type and shadowing policy: 7 gives 7 / 3 = 2, a spot light, and 7 % 3
    // = 1, the shadow texture. The default constructor has to make a block as well, because
    // Serialize uses it without a test. The literal 3 must stay equal to SSP_MAX, which the table
    // lookup multiplies by.
    TLightPixelShader() : FLightPixelShader(std::make_unique<FLightPixelParameterBlock>(Code / 3), Code % 3)
    {
    }
    explicit TLightPixelShader(const FMeshMaterialShaderCompiledInitializer& I)
        : FLightPixelShader(I, std::make_unique<FLightPixelParameterBlock>(Code / 3), Code % 3)
    {
    }
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderVertexFactoryType*)
    {
        return ShouldCacheLightPassShader(Material);
    }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env)
    {
        SetLightPassCompilationEnvironment(Code / 3, Code % 3, Env);
    }
};
#define IMPLEMENT_LIGHT_SHADER(Code, Name)                                                                   \
    IMPLEMENT_SHADER_TYPE_NAMED(template <>, TLightPixelShader<Code>, TEXT("TLightPixelShader" Name),        \
                                TEXT("LightPixelShader.glsl"), TEXT("Main"), SF_Pixel, 0, 0, 0)
// Each number must agree with its name under the split above: 5 is 5 / 3 = 1, a point light, with
// 5 % 3 = 2, the shadow vertex buffer.
IMPLEMENT_LIGHT_SHADER(0, "FDirectionalLightPolicyFNoStaticShadowingPolicy")
IMPLEMENT_LIGHT_SHADER(1, "FDirectionalLightPolicyFShadowTexturePolicy")
IMPLEMENT_LIGHT_SHADER(2, "FDirectionalLightPolicyFShadowVertexBufferPolicy")
IMPLEMENT_LIGHT_SHADER(3, "FPointLightPolicyFNoStaticShadowingPolicy")
IMPLEMENT_LIGHT_SHADER(4, "FPointLightPolicyFShadowTexturePolicy")
IMPLEMENT_LIGHT_SHADER(5, "FPointLightPolicyFShadowVertexBufferPolicy")
IMPLEMENT_LIGHT_SHADER(6, "FSpotLightPolicyFNoStaticShadowingPolicy")
IMPLEMENT_LIGHT_SHADER(7, "FSpotLightPolicyFShadowTexturePolicy")
IMPLEMENT_LIGHT_SHADER(8, "FSpotLightPolicyFShadowVertexBufferPolicy")

const FShaderType* const GBasePassTypes[LMP_MAX] = {
    &TBasePassPixelShader<LMP_NoLightMap>::StaticType, &TBasePassPixelShader<LMP_VertexLightMap>::StaticType,
    &TBasePassPixelShader<LMP_DirectionalVertexLightMap>::StaticType,
    &TBasePassPixelShader<LMP_LightMapTexture>::StaticType,
    &TBasePassPixelShader<LMP_DirectionalLightMapTexture>::StaticType};
// The position in this table has to equal the template's Code, since GetEngineLightPixelShaderType
// computes it as light type * SSP_MAX + policy. Swapping two entries would draw lights with the
// wrong shader and no error.
const FShaderType* const GLightTypes[int32(LightType_MAX) * int32(SSP_MAX)] = {
    &TLightPixelShader<0>::StaticType, &TLightPixelShader<1>::StaticType, &TLightPixelShader<2>::StaticType,
    &TLightPixelShader<3>::StaticType, &TLightPixelShader<4>::StaticType, &TLightPixelShader<5>::StaticType,
    &TLightPixelShader<6>::StaticType, &TLightPixelShader<7>::StaticType, &TLightPixelShader<8>::StaticType};

// The renderer's own material for lines and points.
class FVertexColorMaterial final : public FMaterial
{
public:
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* Compiler) const override
    {
        // The vertex colour's red, green and blue go out as emissive, with alpha masked off. The
        // other properties keep their defaults.
        if (Property == MP_EmissiveColor)
            return Compiler->ComponentMask(Compiler->VertexColor(), true, true, true, false);
        return CompilePropertyDefault(Property, Compiler);
    }
    FString GetFriendlyName() const override { return TEXT("VertexColorMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Unlit; }
    // Two-sided makes SetMeshRenderState choose CM_None, so the winding of the geometry does not
    // matter.
    bool IsTwoSided() const override { return true; }
};

class FVertexColorMaterialProxy final : public FMaterialRenderProxy
{
public:
    // The material is made once, under the guard the language puts around a static local, so two
    // threads asking at the same time still get one object with its shaders cached.
    const FMaterial* GetMaterial() const override
    {
        // Made on first use; lives until exit, as proxies point at it from any thread.
        static FVertexColorMaterial* const Material = []
        {
            auto* M = new FVertexColorMaterial;
            M->CacheShaders();
            return M;
        }();
        // Asked on each call: if the shaders did not compile, the default material is drawn
        // instead of nothing.
        return Material->HasValidShaderMap() ? Material : GetDefaultMaterial();
    }
    // False from these three getters means the proxy overrides no parameter.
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
        // Colour is source * alpha + target * (1 - alpha). Alpha uses a source factor of one: 0.5
        // drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour's factors would give only
        // 0.5.
        case BLEND_Translucent:
            // Alpha gathers coverage, so a family drawn over another composites.
            return TStaticBlendState<BO_Add, BF_SourceAlpha, BF_InverseSourceAlpha, BO_Add, BF_One,
                                     BF_InverseSourceAlpha>::GetRHI();
        // Source colour weighted by its alpha is added to the target; the alpha factors of zero
        // and one leave the target's alpha as it was.
        case BLEND_Additive:
            return TStaticBlendState<BO_Add, BF_SourceAlpha, BF_One, BO_Add, BF_Zero, BF_One>::GetRHI();
        // Source times target colour, so white leaves the target unchanged and black darkens it
        // fully. The target's alpha is kept.
        case BLEND_Modulate:
            return TStaticBlendState<BO_Add, BF_DestColor, BF_Zero, BO_Add, BF_Zero, BF_One>::GetRHI();
        // Opaque and the modes not named above take the default blend state.
        default:
            return TStaticBlendState<>::GetRHI();
    }
}

// Without a view, or with a view that has no family, the times keep the defaults of the context.
// Canvas tiles come this way, as their draw context is given no view.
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
    // Made for each material, lit or not, because this is the variant used when a mesh has no
    // light map and the one GetEngineBasePassPixelShaderType falls back to.
    if (Policy == LMP_NoLightMap)
        return true;
    const FVertexFactoryType* Engine = AsEngineFactory(VertexFactoryType);
    // Light-map variants are compiled just where they can be used: a lit material that is not
    // translucent, on a factory that supports static lighting. A factory type unknown to the cast
    // is let through.
    return IsLit(Material) && !Material->IsTranslucent() && (!Engine || Engine->SupportsStaticLighting());
}

void ModifyBasePassPixelShaderEnvironment(ELightMapPolicy Policy, FShaderCompilerEnvironment& Env)
{
    Env.SetDefine("LIGHTMAP_POLICY", int32(Policy));
}

const FShaderType* GetEngineBasePassPixelShaderType(ELightMapPolicy Policy)
{
    // A policy out of range gets the shader without a light map, so the result is never null.
    return GBasePassTypes[Policy < LMP_MAX ? Policy : LMP_NoLightMap];
}

// One set of hooks shared by all base-pass policies. ChooseKind runs in the policy's constructor,
// so a hook installed later does not reach policies already built. A hook left empty is skipped
// where it would be called.
FBasePassVFXHooks& GetBasePassVFXHooks()
{
    static FBasePassVFXHooks Hooks;
    return Hooks;
}

// Reads or writes the four VFX parameters after the base class's data. Older archives hold fewer
// of them, so the version decides how many to read; reading too many would take bytes that belong
// to whatever follows.
bool FBasePassPixelShaderBase::Serialize(FArchive& Ar)
{
    const bool bStale = FMeshMaterialShader::Serialize(Ar);
    const int32 Version = Ar.LicenseeVer();
    if (Ar.IsSaving() || Version >= 9)
        Ar << DesaturationPercentParameter << LuminanceFactorsParameter << BGColorPercentParameter
           << BGColorParameter;
    else if (Version >= 7)
    {
        // Versions 7 and 8 hold the first two parameters only. The background values are set here
        // instead: zero percent of white.
        Ar << DesaturationPercentParameter << LuminanceFactorsParameter;
        BGColorPercent = 0.0f;
        BGColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    else
    {
        // Archives before version 7 hold neither of these parameters. Desaturation is set to zero,
        // and the luminance weights add up to one (0.3 + 0.59 + 0.11).
        DesaturationPercent = 0.0f;
        LuminanceFactors = FLinearColor(0.3f, 0.59f, 0.11f, 0.0f);
    }
    return bStale;
}

// Uploads the values now held in the shader object. Draws that use the same shader share that
// object, so the callers refresh the values from the material and the screen right before this
// call.
void FBasePassPixelShaderBase::SetVFXParameters(FRHIBoundShaderState* State) const
{
    SetShaderValue(State, DesaturationPercentParameter, DesaturationPercent);
    SetShaderValue(State, LuminanceFactorsParameter, LuminanceFactors);
    SetShaderValue(State, BGColorPercentParameter, BGColorPercent);
    SetShaderValue(State, BGColorParameter, BGColor);
}

bool IsSimpleElementMaterialShaderType(const FShaderType* Type)
{
    // These are the two shaders DrawCanvasMaterialElements ends up with when no hook supplies its
    // own pixel shader: the default vertex shader and the base pass without a light map.
    return Type == &FMeshPassVertexShader::StaticType || Type == GBasePassTypes[LMP_NoLightMap];
}

// A null proxy, a proxy without a material and a material without a valid shader map all end at
// the default material.
const FMaterial* GetMeshMaterial(const FMaterialRenderProxy* Proxy)
{
    const FMaterial* Material = Proxy ? Proxy->GetMaterial() : nullptr;
    return Material && Material->HasValidShaderMap() ? Material : GetDefaultMaterial();
}

const FMaterialRenderProxy* GetMeshMaterialRenderProxy(const FMaterialRenderProxy* Proxy)
{
    // The proxy is swapped along with the material, so parameters are not read from a proxy whose
    // material is not the one drawn. Meshes that fall back this way share one proxy, which lets
    // their policies match.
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

// Factory and proxy are compared by address. The type name stands for the policy's class and the
// choices spelled out in it; being a built string, it is compared last, once the cheap tests have
// passed.
bool FMeshDrawingPolicy::Matches(const FMeshDrawingPolicy& Other) const
{
    return VertexFactory == Other.VertexFactory && MaterialRenderProxy == Other.MaterialRenderProxy &&
           GetTypeName() == Other.GetTypeName();
}

// Fills VertexShader and PixelShader for the policy's shader types. The vertex factory is used
// without a test, so callers check it for null first.
bool FMeshDrawingPolicy::FindShaders()
{
    // Writes the members directly, so a failed search can leave one shader set and the other null;
    // the reset at the end of the function clears that.
    const auto Find = [this](const FMaterial* M)
    {
        const FMaterialShaderMap* Map = M ? M->GetShaderMap() : nullptr;
        const FMeshMaterialShaderMap* Mesh = Map ? Map->GetMeshShaderMap(VertexFactory->GetType()) : nullptr;
        if (!Mesh)
            return false;
        VertexShader = static_cast<const FMeshMaterialShader*>(Mesh->GetShader(GetVertexShaderType()));
        PixelShader = static_cast<const FMeshMaterialShader*>(Mesh->GetShader(GetPixelShaderType()));
        return VertexShader && PixelShader;
    };
    if (Find(Material))
        return true;
    // A material not made for this vertex factory draws as the default one.
    if (Material != GetDefaultMaterial() && Find(GetDefaultMaterial()))
    {
        // The swap lasts: blend mode, culling and mask clip value are read from Material
        // afterwards, so they follow the default material too.
        Material = GetDefaultMaterial();
        MaterialRenderProxy = GetDefaultMaterialRenderProxy();
        return true;
    }
    VertexShader = PixelShader = nullptr;
    return false;
}

const FShaderType* FMeshDrawingPolicy::GetVertexShaderType() const
{
    return &FMeshPassVertexShader::StaticType;
}

// Sets what the meshes of one policy have in common. Each way of answering false lies before the
// first state is set, so a refused policy leaves the bindings of the previous draw in place.
bool FMeshDrawingPolicy::DrawShared(const FSceneDrawContext& Context)
{
    if (!VertexFactory || !VertexFactory->GetDeclaration() || !FindShaders())
        return false;
    BoundShaderState = GetPassShaderCache().Get(VertexFactory->GetDeclaration(), VertexShader, PixelShader);
    if (!BoundShaderState)
        return false;
    // Has to precede the parameters: they are uploaded by location alone and so go to whichever
    // program is bound.
    RHISetBoundShaderState(BoundShaderState);
    RHISetBlendState(GetBlendState(Context));
    VertexFactory->Set();
    SetParameter(TEXT("ViewProjectionMatrix"), &Context.ViewProjectionMatrix, sizeof(FMatrix));
    // Without a view the camera is taken to be at the origin.
    const FVector Camera = Context.View ? FVector(Context.View->ViewOrigin) : FVector();
    SetParameter(TEXT("CameraPosition"), &Camera, sizeof(Camera));
    SetFloatParameter(TEXT("OpacityMaskClipValue"), Material->GetOpacityMaskClipValue());
    const FMaterialRenderContext MaterialContext = MakeMaterialRenderContext(Context.View);
    VertexShader->SetMaterialParameters(BoundShaderState, MaterialRenderProxy, MaterialContext);
    PixelShader->SetMaterialParameters(BoundShaderState, MaterialRenderProxy, MaterialContext);
    // Comes last, so a derived pass can rely on the bound state and the material's parameters
    // being in place and may override a value set above.
    SetPassParameters(Context);
    return true;
}

void FMeshDrawingPolicy::SetMeshRenderState(const FSceneDrawContext& Context, const FMeshElement& Mesh,
                                            bool bBackFace)
{
    (void)Context;
    SetParameter(TEXT("LocalToWorld"), &Mesh.LocalToWorld, sizeof(FMatrix));
    // The address of the type identifies the factory's class, which is what allows the static_cast
    // below.
    if (Mesh.VertexFactory && Mesh.VertexFactory->GetType() == &FGPUSkinVertexFactory::StaticType)
    {
        const auto* Skin = static_cast<const FGPUSkinVertexFactory*>(Mesh.VertexFactory);
        // No more than MaxBones matrices are sent, however many the skeleton has. An empty array
        // uploads nothing and leaves the earlier matrices in the shader.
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
    // Two reversals cancel: a mirrored mesh in a back-face pass has true != true, which is false,
    // and culls CM_CW like a plain mesh. A two-sided material culls nothing, whatever the winding.
    const ERasterizerCullMode Cull = Material->IsTwoSided() ? CM_None : (bReverse ? CM_CCW : CM_CW);
    const ERasterizerFillMode Fill = Mesh.bWireframe || Material->IsWireframe() ? FM_Wireframe : FM_Solid;
    const auto [Bias, SlopeBias] = GetDepthBias();
    RHISetRasterizerState(RHIStaticStates::Rasterizer({Fill, Cull, Bias, SlopeBias}));
}

// Chooses the draw call by where the data lives: memory given with the mesh, an index buffer, or
// the bound vertex streams alone. DrawShared and SetMeshRenderState must have run before it.
void FMeshDrawingPolicy::DrawMesh(const FMeshElement& Mesh) const
{
    const uint32 NumVertices = Mesh.GetNumVertices();
    if (Mesh.IsDynamic())
    {
        const uint32 Stride = VertexFactory->GetStride(0);
        // Indices in memory start FirstIndex entries in, counted in bytes: entry 6 of 4-byte
        // indices lies at byte 24. The product is widened to size_t so that a large index cannot
        // overflow 32 bits. Without indices the vertices are read from the start of the data.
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

// Sends a value by name to the bound program. A name the shader does not have is passed over, so
// passes can offer values that some shaders leave out. The smaller size wins: given 20 matrices of
// 64 bytes, a shader with room for 10 receives 640 bytes.
void FMeshDrawingPolicy::SetParameter(const TCHAR* Name, const void* Data, uint32 NumBytes) const
{
    int32 Location = -1;
    uint32 Size = 0;
    if (BoundShaderState && BoundShaderState->ParameterMap.FindParameterAllocation(Name, Location, Size))
        RHISetShaderParameter(Location, Data, Min(NumBytes, Size));
}

// Missing names are passed over as in SetParameter. The sampler is fixed here, bilinear with
// wrapping, and does not come from the texture.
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
    // An override in the context beats the material's blend mode. The light pass replaces this
    // function and so ignores the override.
    return Context.BlendStateOverride ? Context.BlendStateOverride
                                      : GetMaterialBlendState(Material->GetBlendMode());
}

// ---------------------------------------------------------------------------

bool FDepthDrawingPolicy::DrawShared(const FSceneDrawContext& Context)
{
    if (!FMeshDrawingPolicy::DrawShared(Context))
        return false;
    // Has to follow the base call, which has just set the material's blend state or the context's
    // override; depth is drawn with the default state in place of either.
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
    // GetPixelShaderType indexes its table with this policy without a test, so a number out of
    // range must not get past the constructor. The whole interaction is reset, texture and scale
    // included.
    if (LightMap.Policy >= LMP_MAX)
        LightMap = FLightMapInteraction();
    bSkyLight = IsLit(Material);
    // Asked last, so that the hook sees the light map and the sky-light flag already settled.
    if (const FBasePassVFXHooks& Hooks = GetBasePassVFXHooks(); Hooks.ChooseKind)
        VFXKind = Hooks.ChooseKind(*this);
}

void FBasePassDrawingPolicy::UpdateVFXPixelShader(FBoundShaderStateRHIParamRef)
{
    if (const FBasePassVFXHooks& Hooks = GetBasePassVFXHooks(); Hooks.UpdatePixelShader)
        Hooks.UpdatePixelShader(*this);
}

// Looks up one shader for the policy's material and factory, and answers null when any link is
// missing. Unlike FindShaders, it does not turn to the default material and changes no member.
const FMeshMaterialShader* FBasePassDrawingPolicy::GetShaderOrNull(const FShaderType* Type) const
{
    const FMaterialShaderMap* Map = Material ? Material->GetShaderMap() : nullptr;
    const FMeshMaterialShaderMap* Mesh =
        Map && VertexFactory ? Map->GetMeshShaderMap(VertexFactory->GetType()) : nullptr;
    return Type && Mesh ? static_cast<const FMeshMaterialShader*>(Mesh->GetShader(Type)) : nullptr;
}

// Repeats the shader choice after something that affects it has changed, such as VFXKind. It
// updates the policy's members and binds nothing on the device; that is left to the caller.
void FBasePassDrawingPolicy::RebindPixelShader()
{
    if (!VertexFactory || !VertexFactory->GetDeclaration() || !FindShaders())
        return;
    BoundShaderState = GetPassShaderCache().Get(VertexFactory->GetDeclaration(), VertexShader, PixelShader);
}

std::string FBasePassDrawingPolicy::GetTypeName() const
{
    // Gives, for example, TBasePassDrawingPolicy<FLightMapTexturePolicy,FNoDensityPolicy>. Matches
    // compares this text, so policies with different light-map or fog choices are kept apart by
    // it.
    return "TBasePassDrawingPolicy<" + Narrow(GetLightMapPolicyName(LightMap.Policy)) + "," +
           Narrow(GetFogDensityPolicyName(FogDensity)) + ">";
}

const FShaderType* FBasePassDrawingPolicy::GetPixelShaderType() const
{
    const FBasePassVFXHooks& Hooks = GetBasePassVFXHooks();
    // Kind 0 means no variant. A hook may also answer null for a combination it does not cover,
    // and the engine's own shader is used then.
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
    // The cast fails for a pixel shader that is not built on this base, and the VFX values are
    // skipped. Otherwise both updates come before the upload, which sends whatever the shader
    // object holds at that moment.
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
    // Unlit policies and shaders without VFX values keep what SetPassParameters uploaded for the
    // whole policy.
    if (!bSkyLight || !Shader)
        return;
    // The sky colour again, then the values of the mesh's own material.
    Shader->UpdateVFXValuesFromMaterial(Mesh.MaterialRenderProxy);
    Shader->UpdateVFXValuesFromScreen(MaterialRenderProxy);
    SetColorParameter(TEXT("SkyColor"), Context.SkyColor);
    Shader->SetVFXParameters(BoundShaderState);
}

// ---------------------------------------------------------------------------
// Light pixel shaders.

FLightPixelParameterBlock::FLightPixelParameterBlock(uint8 InLightType)
    : LightType(InLightType < LightType_MAX ? InLightType : uint8(LightType_Directional)),
      LightParameters(GetLightParameterNames(LightType).size())
{
}

// The order of the names is the order of the slots in LightParameters, and UploadLightParameters
// addresses the slots by number: for a spot light 0 is the angles, 1 the direction and 2 the
// colour. Change both together; the archive stores the slots in this order as well.
TArray<const TCHAR*> FLightPixelParameterBlock::GetLightParameterNames(uint8 InLightType)
{
    switch (InLightType)
    {
        case LightType_Point:
            return {TEXT("LightColorAndFalloffExponent")};
        case LightType_Spot:
            return {TEXT("SpotAngles"), TEXT("SpotDirection"), TEXT("LightColorAndFalloffExponent")};
        default:
            return {TEXT("LightColor")};
    }
}

void FLightPixelParameterBlock::BindParameters(const FShaderParameterMap& ParameterMap)
{
    const TArray<const TCHAR*> Names = GetLightParameterNames(LightType);
    // Each parameter is bound as optional, so a shader that does not use one still loads.
    for (size_t I = 0; I < Names.size(); ++I)
        LightParameters[I].Bind(ParameterMap, Names[I], true);
}

// BindParameters does not call this or the function below. A block that wants the VFX values calls
// them itself; otherwise the parameters stay unbound.
void FLightPixelParameterBlock::BindDesaturationParameters(const FShaderParameterMap& ParameterMap)
{
    DesaturationPercentParameter.Bind(ParameterMap, TEXT("VFXDesaturationPercent"), true);
    LuminanceFactorsParameter.Bind(ParameterMap, TEXT("VFXLuminanceFactors"), true);
}

void FLightPixelParameterBlock::BindBGColorParameters(const FShaderParameterMap& ParameterMap)
{
    BGColorPercentParameter.Bind(ParameterMap, TEXT("VFXBGColorPercent"), true);
    BGColorParameter.Bind(ParameterMap, TEXT("VFXBGColor"), true);
}

void FLightPixelParameterBlock::UploadLightParameters(FRHIBoundShaderState* State,
                                                      const FLightSceneInfo& Light) const
{
    // The falloff exponent travels in the fourth component, where a colour would have its alpha.
    const FVector4 ColorAndFalloff(Light.Color.R, Light.Color.G, Light.Color.B, Light.FalloffExponent);
    switch (LightType)
    {
        case LightType_Point:
            SetShaderValue(State, LightParameters[0], ColorAndFalloff);
            break;
        case LightType_Spot:
        {
            const float CosOuter = std::cos(Light.OuterConeAngle), CosInner = std::cos(Light.InnerConeAngle);
            // Holds the cosine of the outer cone and one over the cosine span between the cones.
            // An outer cone of 60 degrees and an inner one of 0 give 0.5 and 1 / (1 - 0.5) = 2.
            // Equal cones would divide by zero; the floor makes it 1 / 0.0001 = 10000.
            const FVector4 Angles(CosOuter, 1.0f / Max(CosInner - CosOuter, 1e-4f), 0.0f, 0.0f);
            SetShaderValue(State, LightParameters[0], Angles);
            SetShaderValue(State, LightParameters[1], Light.Direction);
            SetShaderValue(State, LightParameters[2], ColorAndFalloff);
            break;
        }
        default:
            SetShaderValue(State, LightParameters[0], Light.Color);
            break;
    }
    // Unbound parameters (the engine's block binds none) upload nothing.
    SetShaderValue(State, DesaturationPercentParameter, DesaturationPercent);
    SetShaderValue(State, LuminanceFactorsParameter, LuminanceFactors);
    SetShaderValue(State, BGColorPercentParameter, BGColorPercent);
    SetShaderValue(State, BGColorParameter, BGColor);
}

void FLightPixelParameterBlock::Serialize(FArchive& Ar)
{
    // The number of slots depends on the light type and is not stored, so an archive has to be
    // read by a block of the type that wrote it.
    for (FShaderParameter& P : LightParameters)
        Ar << P;
    const int32 Version = Ar.LicenseeVer();
    // Saving writes every parameter, whatever the version. When loading, each early return stops
    // where an older archive ends: before version 7 there is nothing after the light's slots, and
    // versions 7 and 8 hold the first pair only. The values left out are set here.
    if (Ar.IsLoading() && Version < 7)
    {
        DesaturationPercent = 0.0f;
        LuminanceFactors = DefaultLuminanceFactors();
        return;
    }
    Ar << DesaturationPercentParameter << LuminanceFactorsParameter;
    if (Ar.IsLoading() && Version < 9)
    {
        BGColorPercent = 0.0f;
        BGColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    Ar << BGColorPercentParameter << BGColorParameter;
}

FLightPixelShader::FLightPixelShader(std::unique_ptr<FLightPixelParameterBlock> InBlock,
                                     uint8 InStaticShadowing)
    : Block(std::move(InBlock)), StaticShadowing(InStaticShadowing)
{
}

FLightPixelShader::FLightPixelShader(const FMeshMaterialShaderCompiledInitializer& Initializer,
                                     std::unique_ptr<FLightPixelParameterBlock> InBlock,
                                     uint8 InStaticShadowing)
    : FMeshMaterialShader(Initializer), Block(std::move(InBlock)), StaticShadowing(InStaticShadowing)
{
    // The block's light type decides which names are looked up, so the block must be moved into
    // place before this call.
    Block->BindParameters(Initializer.ParameterMap);
    // The same condition stands in Serialize. The two must agree, or the parameter would be bound
    // but not stored, or the reverse.
    if (StaticShadowing == SSP_ShadowTexture)
        ShadowTexture.Bind(Initializer.ParameterMap, TEXT("ShadowTexture"), true);
    LightAttenuationTexture.Bind(Initializer.ParameterMap, TEXT("LightAttenuationTexture"), true);
}

bool FLightPixelShader::Serialize(FArchive& Ar)
{
    // Starts from FShader and not from FMeshMaterialShader, because the material parameters are
    // placed further down, after the light block and the shadow texture. Reading relies on this
    // same order.
    const bool bStale = FShader::Serialize(Ar);
    Block->Serialize(Ar);
    if (StaticShadowing == SSP_ShadowTexture)
        Ar << ShadowTexture;
    Ar << MaterialParameters << LightAttenuationTexture;
    return bStale;
}

const FShaderType* GetEngineLightPixelShaderType(uint8 LightType, uint8 StaticShadowing)
{
    // Null for numbers out of range, unlike the base pass, which falls back to a usable shader.
    if (LightType >= LightType_MAX || StaticShadowing >= SSP_MAX)
        return nullptr;
    // A spot light, type 2, with a shadow texture, policy 1, gives 2 * 3 + 1 = 7, the entry of
    // TLightPixelShader<7>.
    return GLightTypes[LightType * SSP_MAX + StaticShadowing];
}

FMeshLightingDrawingPolicy::FMeshLightingDrawingPolicy(const FVertexFactory* InVertexFactory,
                                                       const FMaterialRenderProxy* InMaterial,
                                                       const FLightSceneInfo* InLight,
                                                       const FLightInteraction& InInteraction,
                                                       uint8 InPolicySet)
    : FMeshDrawingPolicy(InVertexFactory, InMaterial), Light(InLight), Interaction(InInteraction),
      PolicySet(InPolicySet < 3 ? InPolicySet : 0)
{
    // A shadow-texture policy without its texture is turned into no static shadowing, so the
    // chosen shader does not sample a texture nobody has set.
    if (Interaction.Policy >= SSP_MAX ||
        (Interaction.Policy == SSP_ShadowTexture && !Interaction.ShadowTexture))
        Interaction.Policy = SSP_NoStaticShadowing;
    // Must come after the policy has been corrected: the lookup reads the light, the policy set
    // and the shadowing policy.
    CurrentPixelType = GetDefaultPixelShaderType();
}

uint8 FMeshLightingDrawingPolicy::GetLightType() const
{
    // A missing light, or one of an unknown type, counts as directional, so names and shader
    // lookups work without a light.
    return Light && Light->LightType < LightType_MAX ? Light->LightType : LightType_Directional;
}

std::string FMeshLightingDrawingPolicy::GetTypeName() const
{
    static const char* const SetWords[3] = {"F", "FVFXDesaturation", "FVFXBGColor"};
    const std::string Policy = Narrow(GetLightPolicyName(GetLightType()));
    // The set's word replaces the leading F of the light policy's name: FPointLightPolicy in set 1
    // becomes FVFXDesaturationPointLightPolicy, and in set 0 it stays the same. The name must not
    // be empty, as substr(1) would throw.
    return "TMeshLightingDrawingPolicy<" + Narrow(GetStaticShadowingPolicyName(Interaction.Policy)) + "," +
           SetWords[PolicySet] + Policy.substr(1) + ">";
}

const FShaderType* FMeshLightingDrawingPolicy::GetDefaultPixelShaderType() const
{
    if (PolicySet != 0)
    {
        // Sets other than 0 get their shaders from a renderer hook. Without the hook the answer is
        // null, and DrawShared then refuses to draw.
        const auto Find = GetRendererHooks().GetVFXLightShaderType;
        return Find ? Find(PolicySet, GetLightType(), Interaction.Policy, SF_Pixel) : nullptr;
    }
    return GetEngineLightPixelShaderType(GetLightType(), Interaction.Policy);
}

const FShaderType* FMeshLightingDrawingPolicy::GetVertexShaderType() const
{
    if (PolicySet != 0)
    {
        // The same hook with the same arguments as for the pixel shader, apart from the stage, so
        // both shaders come from one set.
        const auto Find = GetRendererHooks().GetVFXLightShaderType;
        return Find ? Find(PolicySet, GetLightType(), Interaction.Policy, SF_Vertex) : nullptr;
    }
    return FMeshDrawingPolicy::GetVertexShaderType();
}

const FMeshMaterialShaderMap* FMeshLightingDrawingPolicy::GetMeshShaderMap() const
{
    const FMaterialShaderMap* Map = Material ? Material->GetShaderMap() : nullptr;
    return Map && VertexFactory ? Map->GetMeshShaderMap(VertexFactory->GetType()) : nullptr;
}

void FMeshLightingDrawingPolicy::SetVFXPixelShader(uint8 InVFXKind, const FShaderType* InPixelType)
{
    VFXKind = InVFXKind;
    // Stored only; it takes effect when the shaders are next looked up. Null makes DrawShared
    // refuse to draw.
    CurrentPixelType = InPixelType;
}

void FMeshLightingDrawingPolicy::UpdateVFXPixelShader(FBoundShaderStateRHIParamRef)
{
    if (const auto Update = GetRendererHooks().UpdateLightPixelShader)
        Update(*this);
}

bool FMeshLightingDrawingPolicy::DrawShared(const FSceneDrawContext& Context)
{
    // Both types are tested before the base call, which would otherwise pass a null type on to the
    // shader map.
    return CurrentPixelType && GetVertexShaderType() && FMeshDrawingPolicy::DrawShared(Context);
}

void FMeshLightingDrawingPolicy::SetPassParameters(const FSceneDrawContext&)
{
    // Without a light nothing is uploaded here, though the shaders are already bound.
    if (!Light)
        return;
    // The pixel shader's block: refreshed from the material and the screen, then uploaded.
    if (const auto* Shader = dynamic_cast<const FLightPixelShader*>(PixelShader))
    {
        // The block belongs to the shader object, which draws of other lights share, so its values
        // are refreshed and uploaded again for each policy.
        FLightPixelParameterBlock& Block = Shader->GetBlock();
        Block.UpdateVFXValuesFromMaterial(MaterialRenderProxy);
        Block.UpdateVFXValuesFromScreen(MaterialRenderProxy);
        Block.UploadLightParameters(BoundShaderState, *Light);
    }
    // The same light data again under plain names, for shaders that read it that way; SetParameter
    // passes over the names a shader lacks.
    SetColorParameter(TEXT("LightColor"), Light->Color);
    SetParameter(TEXT("LightPosition"), &Light->Position, sizeof(FVector));
    SetParameter(TEXT("LightDirection"), &Light->Direction, sizeof(FVector));
    const float CosOuter = std::cos(Light->OuterConeAngle), CosInner = std::cos(Light->InnerConeAngle);
    // Radius, falloff exponent, cosine of the outer cone, and one over the cosine span. The floors
    // keep the radius above zero and the division finite when both cones are equal.
    const FVector4 Attenuation(Max(Light->Radius, 1e-4f), Light->FalloffExponent, CosOuter,
                               1.0f / Max(CosInner - CosOuter, 1e-4f));
    SetParameter(TEXT("LightAttenuation"), &Attenuation, sizeof(Attenuation));
    if (Interaction.ShadowTexture)
        SetTextureParameter(TEXT("ShadowTexture"), Interaction.ShadowTexture);
}

FBlendStateRHIParamRef FMeshLightingDrawingPolicy::GetBlendState(const FSceneDrawContext&) const
{
    // Lights add up in the target: 0.3 drawn over 0.2 gives 0.5. The target's alpha is left alone.
    return TStaticBlendState<BO_Add, BF_One, BF_One, BO_Add, BF_Zero, BF_One>::GetRHI();
}

// Draws one mesh with a policy built for this call alone. Without a proxy the mesh gets the
// default light-map interaction and no fog density.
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
    // Asked once the shaders and the mesh's state are set, so the hook sees the finished policy.
    // Skipping leaves out the draw call alone; the state stays bound.
    if (Hooks.SkipDynamicDraw && Hooks.SkipDynamicDraw(Policy))
        return;
    Policy.DrawMesh(Mesh);
}

void DrawCanvasMaterialElements(const FMaterialRenderProxy* Material, const FMatrix& PixelToClip,
                                const FSimpleElementVertex* Vertices, uint32 NumVertices,
                                const uint32* Indices, uint32 NumIndices)
{
    // Fewer than three indices make no triangle, and with no vertices the NumVertices - 1 below
    // would wrap round to a huge index.
    if (!NumVertices || NumIndices < 3)
        return;
    FSimpleElementVertexFactory& Factory = GetSimpleElementVertexFactory();
    FMeshElement Mesh;
    Mesh.VertexFactory = &Factory;
    Mesh.MaterialRenderProxy = Material;
    Mesh.Type = PT_TriangleList;
    // The mesh borrows the caller's arrays, which must stay valid until this function returns.
    Mesh.DynamicVertexData = Vertices;
    Mesh.NumDynamicVertices = NumVertices;
    Mesh.DynamicIndexData = Indices;
    Mesh.DynamicIndexStride = sizeof(uint32);
    // Whole triangles only: 8 indices give 2 and the last two are left out.
    Mesh.NumPrimitives = NumIndices / 3;
    Mesh.MaxVertexIndex = NumVertices - 1;
    // No lights on the canvas: a lit material shows its diffuse colour as is.
    FSceneDrawContext Context;
    // The vertices are already in target pixels, so this matrix takes the place of the view and
    // projection.
    Context.ViewProjectionMatrix = PixelToClip;
    Context.AmbientColor = FLinearColor::White;
    Context.SkyColor = FLinearColor(0, 0, 0, 0);
    FBasePassDrawingPolicy Policy(&Factory, Material, {}, FDP_NoDensity);
    if (!Policy.DrawShared(Context))
        return;
    // Also sets culling and fill from the material, so the canvas's own rasterizer state has to be
    // set after it.
    Policy.SetMeshRenderState(Context, Mesh);
    // Tiles face either way on the canvas.
    RHISetRasterizerState(RHIStaticStates::Rasterizer({FM_Solid, CM_None, 0.0f, 0.0f}));
    Policy.DrawMesh(Mesh);
}
