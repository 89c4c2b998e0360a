#include "Platform/Render/DrawingPolicy.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/SceneView.h"
#include "Platform/Render/VertexFactory.h"

#include <array>
#include <atomic>

namespace
{
std::atomic<FMaterialInputsResolver> GResolver{nullptr};

constexpr std::array<const TCHAR*, LMP_MAX> GLightMapPolicyNames = {
    TEXT("FNoLightMapPolicy"), TEXT("FVertexLightMapPolicy"), TEXT("FDirectionalVertexLightMapPolicy"),
    TEXT("FLightMapTexturePolicy"), TEXT("FDirectionalLightMapTexturePolicy")};
constexpr std::array<const TCHAR*, FDP_MAX> GFogDensityPolicyNames = {
    TEXT("FNoDensityPolicy"), TEXT("FConstantDensityPolicy"), TEXT("FLinearHalfspaceDensityPolicy"),
    TEXT("FSphereDensityPolicy"), TEXT("FConeDensityPolicy")};
constexpr std::array<const TCHAR*, SSP_MAX> GStaticShadowingPolicyNames = {
    TEXT("FNoStaticShadowingPolicy"), TEXT("FShadowTexturePolicy"), TEXT("FShadowVertexBufferPolicy")};

// The vertex shader of every pass: the factory's code gives the world
// position, normal, colour and texture coordinate.
constexpr std::string_view GPassVertexMain = R"(
uniform mat4 ViewProjectionMatrix;
out vec3 WorldPosition;
out vec3 WorldNormal;
out vec4 InterpolatedColor;
out vec2 TexCoord;
invariant gl_Position;
void main()
{
    vec4 World = VertexFactoryGetWorldPosition();
    WorldPosition = World.xyz;
    WorldNormal = VertexFactoryGetWorldNormal();
    InterpolatedColor = VertexFactoryGetColor();
    TexCoord = VertexFactoryGetTexCoord();
    gl_Position = ViewProjectionMatrix * World;
}
)";

// What every pixel shader starts with: the interpolants and the material's diffuse.
constexpr std::string_view GPassPixelCommon = R"(
in vec3 WorldPosition;
in vec3 WorldNormal;
in vec4 InterpolatedColor;
in vec2 TexCoord;
uniform vec4 DiffuseColor;
uniform sampler2D DiffuseTexture;
out vec4 OutColor;
vec4 GetDiffuse()
{
    vec4 C = DiffuseColor;
#if USE_VERTEX_COLOR
    C *= InterpolatedColor;
#endif
#if USE_DIFFUSE_TEXTURE
    C *= texture(DiffuseTexture, TexCoord);
#endif
    return C;
}
vec3 GetNormal()
{
    vec3 N = normalize(WorldNormal);
#if TWO_SIDED
    if (!gl_FrontFacing)
        N = -N;
#endif
    return N;
}
)";

constexpr std::string_view GDepthPixelBody = R"(
uniform float OpacityMaskClipValue;
void main()
{
#if BLEND_MASKED
    if (GetDiffuse().a < OpacityMaskClipValue)
        discard;
#endif
    OutColor = vec4(0.0);
}
)";

constexpr std::string_view GBasePassPixelBody = R"(
uniform vec4 EmissiveColor;
uniform vec4 AmbientColor;
uniform vec4 SkyColor;
uniform float Opacity;
uniform float OpacityMaskClipValue;
uniform vec4 LightMapScale;
uniform sampler2D LightMapTexture;
void main()
{
    vec4 D = GetDiffuse();
    float Alpha = D.a * Opacity;
#if BLEND_MASKED
    if (Alpha < OpacityMaskClipValue)
        discard;
#endif
#if UNLIT
    vec3 C = D.rgb + EmissiveColor.rgb;
#else
    vec3 N = GetNormal();
    vec3 Light = AmbientColor.rgb + SkyColor.rgb * (0.5 + 0.5 * N.z);
#if LIGHTMAP_POLICY == 1 || LIGHTMAP_POLICY == 2
    Light += InterpolatedColor.rgb * LightMapScale.rgb;
#elif LIGHTMAP_POLICY == 3 || LIGHTMAP_POLICY == 4
    Light += texture(LightMapTexture, TexCoord).rgb * LightMapScale.rgb;
#endif
    vec3 C = D.rgb * Light + EmissiveColor.rgb;
#endif
    OutColor = vec4(C, Alpha);
}
)";

constexpr std::string_view GLightPixelBody = R"(
uniform vec4 LightColor;
uniform vec3 LightPosition;
uniform vec3 LightDirection;
uniform vec4 LightAttenuation; // radius, falloff exponent, cos outer cone, 1 / (cos inner - cos outer)
uniform vec3 CameraPosition;
uniform vec4 SpecularColor;
uniform float SpecularPower;
uniform sampler2D ShadowTexture;
void main()
{
    vec3 N = GetNormal();
#if LIGHT_TYPE == 0
    vec3 L = -LightDirection;
    float Attenuation = 1.0;
#else
    vec3 ToLight = LightPosition - WorldPosition;
    float Distance = length(ToLight);
    vec3 L = ToLight / max(Distance, 1e-4);
    float Ratio = Distance / LightAttenuation.x;
    float Attenuation = pow(clamp(1.0 - Ratio * Ratio, 0.0, 1.0), LightAttenuation.y);
#if LIGHT_TYPE == 2
    float Cone = clamp((dot(-L, LightDirection) - LightAttenuation.z) * LightAttenuation.w, 0.0, 1.0);
    Attenuation *= Cone * Cone;
#endif
#endif
#if STATIC_SHADOWING == 1
    Attenuation *= texture(ShadowTexture, TexCoord).r;
#elif STATIC_SHADOWING == 2
    Attenuation *= InterpolatedColor.a;
#endif
    float NdotL = max(dot(N, L), 0.0);
    vec3 V = normalize(CameraPosition - WorldPosition);
    float Specular = NdotL > 0.0 ? pow(max(dot(reflect(-L, N), V), 0.0), SpecularPower) : 0.0;
    OutColor = vec4((GetDiffuse().rgb * NdotL + SpecularColor.rgb * Specular) * LightColor.rgb * Attenuation, 0.0);
}
)";

std::string Define(const char* Name, int32 Value)
{
    return std::string("#define ") + Name + " " + std::to_string(Value) + "\n";
}

// The defines every pass takes from the material and the factory.
std::string MaterialDefines(const FMeshMaterialInputs& M, const FVertexFactory* Factory, bool bVertexColor)
{
    return Define("BLEND_MASKED", M.BlendMode == MBM_Masked) + Define("UNLIT", M.bUnlit) +
           Define("TWO_SIDED", M.bTwoSided) + Define("USE_DIFFUSE_TEXTURE", M.DiffuseTexture != nullptr) +
           Define("USE_VERTEX_COLOR", bVertexColor && Factory && Factory->HasElement(VEU_Color));
}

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

void SetMaterialInputsResolver(FMaterialInputsResolver Resolver)
{
    GResolver.store(Resolver);
}

FMeshMaterialInputs GetMeshMaterialInputs(const FMaterialRenderProxy* Proxy, const FSceneView* View)
{
    FMeshMaterialInputs Inputs;
    if (const FMaterialInputsResolver Resolver = GResolver.load(); Resolver && Proxy)
        if (!Resolver(Proxy, View, Inputs))
            Inputs = FMeshMaterialInputs();
    return Inputs;
}

// ---------------------------------------------------------------------------

FBoundShaderStateRHIParamRef FPassShaderCache::Get(const FVertexFactory& Factory, const std::string& PassName,
                                                   const std::string& Defines, std::string_view PixelBody)
{
    if (!IsInitialized())
        InitResource();
    const std::string Key = Factory.GetType()->GetName().ToUtf8() + "/" +
                            std::to_string(uintptr_t(Factory.GetDeclaration())) + "/" + PassName + "\n" +
                            Defines;
    if (auto It = States.find(Key); It != States.end())
        return It->second;
    const std::string Head = "#version 330\n" + Defines;
    const std::string VS =
        Head + std::string(Factory.GetType()->GetShaderCode()) + std::string(GPassVertexMain);
    const std::string PS = Head + std::string(GPassPixelCommon) + std::string(PixelBody);
    const FString Name = FString::FromUtf8(PassName) + TEXT("<") + Factory.GetType()->GetName() + TEXT(">");
    FString Error;
    FBoundShaderStateRHIRef State;
    FVertexShaderRHIRef VertexShader = RHICreateVertexShader(Name + TEXT("VS"), VS, Error);
    FPixelShaderRHIRef PixelShader =
        VertexShader ? RHICreatePixelShader(Name + TEXT("PS"), PS, Error) : nullptr;
    if (PixelShader)
        State = RHICreateBoundShaderState(Factory.GetDeclaration(), VertexShader, PixelShader, Error);
    if (!State)
        GLog->Logf(NAME_Error, TEXT("%s: the pass's shaders do not build; its meshes are not drawn: %s"),
                   *Name, *Error);
    return States.emplace(Key, State).first->second;
}

FPassShaderCache& GetPassShaderCache()
{
    static TGlobalResource<FPassShaderCache> Cache;
    return Cache;
}

// ---------------------------------------------------------------------------

bool FMeshDrawingPolicy::Matches(const FMeshDrawingPolicy& Other) const
{
    return VertexFactory == Other.VertexFactory && MaterialRenderProxy == Other.MaterialRenderProxy &&
           GetTypeName() == Other.GetTypeName() && GetDefines() == Other.GetDefines();
}

bool FMeshDrawingPolicy::DrawShared(const FSceneDrawContext& Context)
{
    if (!VertexFactory || !VertexFactory->GetDeclaration())
        return false;
    BoundShaderState = GetPassShaderCache().Get(*VertexFactory, GetTypeName(), GetDefines(), GetPixelBody());
    if (!BoundShaderState)
        return false;
    if (MaterialRenderProxy)
        Material = GetMeshMaterialInputs(MaterialRenderProxy, Context.View);
    RHISetBoundShaderState(BoundShaderState);
    RHISetBlendState(GetBlendState(Context));
    VertexFactory->Set();
    SetParameter(TEXT("ViewProjectionMatrix"), &Context.ViewProjectionMatrix, sizeof(FMatrix));
    SetColorParameter(TEXT("DiffuseColor"), Material.DiffuseColor);
    if (Material.DiffuseTexture)
        SetTextureParameter(TEXT("DiffuseTexture"), Material.DiffuseTexture);
    SetFloatParameter(TEXT("OpacityMaskClipValue"), Material.OpacityMaskClipValue);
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
    // Front faces wind counter-clockwise on screen; reversed culling (a
    // mirrored placement) and back-face passes swap that.
    const bool bReverse = Mesh.bReverseCulling != bBackFace;
    const ERasterizerCullMode Cull = Material.bTwoSided ? CM_None : (bReverse ? CM_CCW : CM_CW);
    const ERasterizerFillMode Fill = Mesh.bWireframe ? FM_Wireframe : FM_Solid;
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
    if (Context.BlendStateOverride)
        return Context.BlendStateOverride;
    switch (Material.BlendMode)
    {
        case MBM_Translucent:
            // Alpha gathers coverage, so a family drawn over another composites.
            return TStaticBlendState<BO_Add, BF_SourceAlpha, BF_InverseSourceAlpha, BO_Add, BF_One,
                                     BF_InverseSourceAlpha>::GetRHI();
        case MBM_Additive:
            return TStaticBlendState<BO_Add, BF_SourceAlpha, BF_One, BO_Add, BF_Zero, BF_One>::GetRHI();
        case MBM_Modulate:
            return TStaticBlendState<BO_Add, BF_DestColor, BF_Zero, BO_Add, BF_Zero, BF_One>::GetRHI();
        default:
            return TStaticBlendState<>::GetRHI();
    }
}

// ---------------------------------------------------------------------------

bool FDepthDrawingPolicy::DrawShared(const FSceneDrawContext& Context)
{
    if (!FMeshDrawingPolicy::DrawShared(Context))
        return false;
    RHISetBlendState(TStaticBlendState<>::GetRHI());
    return true;
}

std::string FDepthDrawingPolicy::GetDefines() const
{
    return MaterialDefines(Material, VertexFactory, true);
}

std::string_view FDepthDrawingPolicy::GetPixelBody() const
{
    return GDepthPixelBody;
}

FBasePassDrawingPolicy::FBasePassDrawingPolicy(const FVertexFactory* InVertexFactory,
                                               const FMaterialRenderProxy* InMaterial,
                                               const FLightMapInteraction& InLightMap,
                                               EFogDensityPolicy InFogDensity, const FSceneView* View)
    : FMeshDrawingPolicy(InVertexFactory, InMaterial), LightMap(InLightMap),
      FogDensity(InFogDensity < FDP_MAX ? InFogDensity : FDP_NoDensity)
{
    if (LightMap.Policy >= LMP_MAX)
        LightMap = FLightMapInteraction();
    Material = GetMeshMaterialInputs(InMaterial, View);
}

std::string FBasePassDrawingPolicy::GetTypeName() const
{
    return "TBasePassDrawingPolicy<" + Narrow(GetLightMapPolicyName(LightMap.Policy)) + "," +
           Narrow(GetFogDensityPolicyName(FogDensity)) + ">";
}

std::string FBasePassDrawingPolicy::GetDefines() const
{
    const bool bVertexLightMap =
        LightMap.Policy == LMP_VertexLightMap || LightMap.Policy == LMP_DirectionalVertexLightMap;
    return MaterialDefines(Material, VertexFactory, !bVertexLightMap) +
           Define("LIGHTMAP_POLICY", LightMap.Policy) + Define("FOG_DENSITY_POLICY", FogDensity);
}

std::string_view FBasePassDrawingPolicy::GetPixelBody() const
{
    return GBasePassPixelBody;
}

void FBasePassDrawingPolicy::SetPassParameters(const FSceneDrawContext& Context)
{
    SetColorParameter(TEXT("EmissiveColor"), Material.EmissiveColor);
    SetColorParameter(TEXT("AmbientColor"), Context.AmbientColor);
    SetColorParameter(TEXT("SkyColor"), Context.SkyColor);
    SetFloatParameter(TEXT("Opacity"), Material.Opacity);
    SetColorParameter(TEXT("LightMapScale"), LightMap.Scale);
    if (LightMap.Texture)
        SetTextureParameter(TEXT("LightMapTexture"), LightMap.Texture);
}

FMeshLightingDrawingPolicy::FMeshLightingDrawingPolicy(const FVertexFactory* InVertexFactory,
                                                       const FMaterialRenderProxy* InMaterial,
                                                       const FLightSceneInfo* InLight,
                                                       const FLightInteraction& InInteraction,
                                                       const FSceneView* View)
    : FMeshDrawingPolicy(InVertexFactory, InMaterial), Light(InLight), Interaction(InInteraction)
{
    if (Interaction.Policy >= SSP_MAX ||
        (Interaction.Policy == SSP_ShadowTexture && !Interaction.ShadowTexture))
        Interaction.Policy = SSP_NoStaticShadowing;
    Material = GetMeshMaterialInputs(InMaterial, View);
}

std::string FMeshLightingDrawingPolicy::GetTypeName() const
{
    return "TMeshLightingDrawingPolicy<" + Narrow(GetStaticShadowingPolicyName(Interaction.Policy)) + "," +
           Narrow(GetLightPolicyName(Light ? Light->LightType : LightType_Directional)) + ">";
}

std::string FMeshLightingDrawingPolicy::GetDefines() const
{
    return MaterialDefines(Material, VertexFactory, true) +
           Define("LIGHT_TYPE", Light ? Light->LightType : 0) +
           Define("STATIC_SHADOWING", Interaction.Policy);
}

std::string_view FMeshLightingDrawingPolicy::GetPixelBody() const
{
    return GLightPixelBody;
}

void FMeshLightingDrawingPolicy::SetPassParameters(const FSceneDrawContext& Context)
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
    const FVector Camera = Context.View ? FVector(Context.View->ViewOrigin) : FVector();
    SetParameter(TEXT("CameraPosition"), &Camera, sizeof(Camera));
    SetColorParameter(TEXT("SpecularColor"), Material.SpecularColor);
    SetFloatParameter(TEXT("SpecularPower"), Max(Material.SpecularPower, 1.0f));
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
                                  Proxy ? Proxy->GetFogDensityPolicy() : FDP_NoDensity, Context.View);
    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
    if (!Policy.DrawShared(Context))
        return;
    Policy.SetMeshRenderState(Context, Mesh);
    Policy.DrawMesh(Mesh);
}
