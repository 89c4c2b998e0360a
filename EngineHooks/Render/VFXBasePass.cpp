/*
 * Builds the effect variants of the base-pass pixel shader and decides which one a drawing policy
 * uses. The policy table drives the type names, the compile rules and the lookup from policy, sky
 * flag and kind to a registered type. A drawing policy picks a kind when it is built and checks it
 * again per batch, each time falling back to kind 0 if the material's map has no such shader. The
 * chosen shader then gets its values from the material or from the committed screen set, depending
 * on the material's stamp.
 */
#include "EngineHooks/Render/VFXBasePass.h"

#include "EngineHooks/Render/VFXLightShaders.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Render/DrawingPolicy.h"
#include "Platform/Render/RenderingThread.h"

namespace
{
struct FLightMapPolicyRow
{
    const TCHAR* Name;
    ELightMapPolicy Policy;
};
// The row number is the template argument, the first index of the type table and the index of the
// public getters, so a row moved or added here needs the same change in the registrations and in
// that table.
constexpr FLightMapPolicyRow GLightMapPolicies[NumVFXBasePassLightMapPolicies] = {
    {TEXT("FNoLightMapPolicy"), LMP_NoLightMap},
    {TEXT("FDirectionalVertexLightMapPolicy"), LMP_DirectionalVertexLightMap},
    {TEXT("FSimpleVertexLightMapPolicy"), LMP_VertexLightMap},
    {TEXT("FDirectionalLightMapTexturePolicy"), LMP_DirectionalLightMapTexture},
    {TEXT("FSimpleLightMapTexturePolicy"), LMP_LightMapTexture},
};

// Index 2 with the sky light on turns "TVFXBGColorBasePassPixelShader" into
// "TVFXBGColorBasePassPixelShaderFSimpleVertexLightMapPolicySkyLight". Each combination must give
// a different name, since shader types are told apart by name.
FString ComposeTypeName(const TCHAR* Template, int32 PolicyIndex, bool bSkyLight)
{
    return FString(Template) + GLightMapPolicies[PolicyIndex].Name +
           (bSkyLight ? TEXT("SkyLight") : TEXT("NoSkyLight"));
}

void CopyMaterialValues(const FBasePassPixelShaderBase& Shader, const FMaterialRenderProxy* Proxy)
{
    ReadMaterialVFXValues(Proxy, Shader.DesaturationPercent, Shader.LuminanceFactors);
}

// What the two templates share, on the engine base: the engine base pass's
// rules of their light-map policy plus the sky flag's, the desaturation
// pair's binding and its copy from the material.
template <int32 PolicyIndex, bool bSkyLight>
class TVFXBasePassPixelShaderBase : public FBasePassPixelShaderBase
{
public:
    static constexpr ELightMapPolicy Policy = GLightMapPolicies[PolicyIndex].Policy;
    TVFXBasePassPixelShaderBase() = default;
    explicit TVFXBasePassPixelShaderBase(const FMeshMaterialShaderCompiledInitializer& I)
        : FBasePassPixelShaderBase(I)
    {
        // The last argument marks the parameter as optional, so a compiled shader that does not
        // use the uniform still binds without an error.
        DesaturationPercentParameter.Bind(I.ParameterMap, TEXT("VFXDesaturationPercent"), true);
        LuminanceFactorsParameter.Bind(I.ParameterMap, TEXT("VFXLuminanceFactors"), true);
    }
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderVertexFactoryType* VF)
    {
        // Unlit materials get no sky-light variant, so a lookup for one can find nothing in the
        // material's map; the kind choice has to allow for that.
        if (bSkyLight && Material->GetLightingModel() == MLM_Unlit)
            return false;
        return ShouldCacheBasePassPixelShader(Policy, Material, VF);
    }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env)
    {
        ModifyBasePassPixelShaderEnvironment(Policy, Env);
        // Set after the light-map policy's own defines, so each type is compiled with exactly one
        // sky setting, matching the SkyLight or NoSkyLight ending of its name.
        Env.SetDefine("ENABLE_SKY_LIGHT", bSkyLight ? "1" : "0");
    }
    void UpdateVFXValuesFromMaterial(const FMaterialRenderProxy* Proxy) const override
    {
        CopyMaterialValues(*this, Proxy);
    }
};

// Adds no parameters of its own; it exists so that kind 1 has a separate registered type and
// shader source for each policy and sky flag.
template <int32 PolicyIndex, bool bSkyLight>
class TVFXDesaturationBasePassPixelShader : public TVFXBasePassPixelShaderBase<PolicyIndex, bSkyLight>
{
    DECLARE_SHADER_TYPE(TVFXDesaturationBasePassPixelShader, MeshMaterial);

public:
    using Super = TVFXBasePassPixelShaderBase<PolicyIndex, bSkyLight>;
    using Super::Super;
};

template <int32 PolicyIndex, bool bSkyLight>
class TVFXBGColorBasePassPixelShader : public TVFXBasePassPixelShaderBase<PolicyIndex, bSkyLight>
{
    DECLARE_SHADER_TYPE(TVFXBGColorBasePassPixelShader, MeshMaterial);

public:
    using Super = TVFXBasePassPixelShaderBase<PolicyIndex, bSkyLight>;
    TVFXBGColorBasePassPixelShader() = default;
    explicit TVFXBGColorBasePassPixelShader(const FMeshMaterialShaderCompiledInitializer& I) : Super(I)
    {
        // The base class depends on the template arguments, so its members are found only through
        // this->. The base constructor has already bound the desaturation pair.
        this->BGColorPercentParameter.Bind(I.ParameterMap, TEXT("VFXBGColorPercent"), true);
        this->BGColorParameter.Bind(I.ParameterMap, TEXT("VFXBGColor"), true);
    }
    // Fills all four values at once, so the desaturation pair and the background pair come from
    // the same source, either the screen set or the neutral values.
    void UpdateVFXValuesFromScreen(const FMaterialRenderProxy* Proxy) const override
    {
        GetVFXBGColorShaderValues(Proxy, this->DesaturationPercent, this->LuminanceFactors,
                                  this->BGColorPercent, this->BGColor);
    }
};

// Registration, row by row of the policies, the sky light off then on, each
// desaturation type before its background-colour type.
#define IMPLEMENT_VFX_BASE_PASS_SHADERS(PolicyIndex, bSkyLight, Suffix)                                      \
    using FDesaturation##Suffix = TVFXDesaturationBasePassPixelShader<PolicyIndex, bSkyLight>;               \
    using FBGColor##Suffix = TVFXBGColorBasePassPixelShader<PolicyIndex, bSkyLight>;                         \
    IMPLEMENT_SHADER_TYPE_NAMED(                                                                             \
        template <>, FDesaturation##Suffix,                                                                  \
        *ComposeTypeName(TEXT("TVFXDesaturationBasePassPixelShader"), PolicyIndex, bSkyLight),               \
        TEXT("VFXDesaturationBasePassPixelShader.glsl"), TEXT("Main"), SF_Pixel, 502, 0, 1)                  \
    IMPLEMENT_SHADER_TYPE_NAMED(                                                                             \
        template <>, FBGColor##Suffix,                                                                       \
        *ComposeTypeName(TEXT("TVFXBGColorBasePassPixelShader"), PolicyIndex, bSkyLight),                    \
        TEXT("VFXBGColorBasePassPixelShader.glsl"), TEXT("Main"), SF_Pixel, 502, 0, 2)

// The suffix is the policy row plus N or S for the sky light off or on. It keeps the two aliases
// of each expansion unique, and the type table below refers to them by it.
IMPLEMENT_VFX_BASE_PASS_SHADERS(0, false, 0N)
IMPLEMENT_VFX_BASE_PASS_SHADERS(0, true, 0S)
IMPLEMENT_VFX_BASE_PASS_SHADERS(1, false, 1N)
IMPLEMENT_VFX_BASE_PASS_SHADERS(1, true, 1S)
IMPLEMENT_VFX_BASE_PASS_SHADERS(2, false, 2N)
IMPLEMENT_VFX_BASE_PASS_SHADERS(2, true, 2S)
IMPLEMENT_VFX_BASE_PASS_SHADERS(3, false, 3N)
IMPLEMENT_VFX_BASE_PASS_SHADERS(3, true, 3S)
IMPLEMENT_VFX_BASE_PASS_SHADERS(4, false, 4N)
IMPLEMENT_VFX_BASE_PASS_SHADERS(4, true, 4S)

// [policy index][sky light][kind - 1]
const FShaderType* const GVFXBasePassTypes[NumVFXBasePassLightMapPolicies][2][2] = {
    {{&FDesaturation0N::StaticType, &FBGColor0N::StaticType},
     {&FDesaturation0S::StaticType, &FBGColor0S::StaticType}},
    {{&FDesaturation1N::StaticType, &FBGColor1N::StaticType},
     {&FDesaturation1S::StaticType, &FBGColor1S::StaticType}},
    {{&FDesaturation2N::StaticType, &FBGColor2N::StaticType},
     {&FDesaturation2S::StaticType, &FBGColor2S::StaticType}},
    {{&FDesaturation3N::StaticType, &FBGColor3N::StaticType},
     {&FDesaturation3S::StaticType, &FBGColor3S::StaticType}},
    {{&FDesaturation4N::StaticType, &FBGColor4N::StaticType},
     {&FDesaturation4S::StaticType, &FBGColor4S::StaticType}},
};
} // namespace

const TCHAR* GetVFXBasePassLightMapPolicyName(int32 Index)
{
    return Index >= 0 && Index < NumVFXBasePassLightMapPolicies ? GLightMapPolicies[Index].Name : nullptr;
}

// An index out of range gives the same answer as index 0, so a caller that must tell them apart
// should test the name getter for null.
ELightMapPolicy GetVFXBasePassLightMapPolicy(int32 Index)
{
    return Index >= 0 && Index < NumVFXBasePassLightMapPolicies ? GLightMapPolicies[Index].Policy
                                                                : LMP_NoLightMap;
}

// For example, LMP_VertexLightMap with the sky light on and kind 2 matches row 2 and reads entry
// [2][1][1], which is FBGColor2S. A policy without a row gives null.
const FShaderType* GetVFXBasePassPixelShaderType(ELightMapPolicy Policy, bool bSkyLight, uint8 Kind)
{
    // This test must come first, because the kind less one is used as an array index below; kind 0
    // would read before the array.
    if (Kind != 1 && Kind != 2)
        return nullptr;
    for (int32 I = 0; I < NumVFXBasePassLightMapPolicies; ++I)
        if (GLightMapPolicies[I].Policy == Policy)
            return GVFXBasePassTypes[I][bSkyLight ? 1 : 0][Kind - 1];
    return nullptr;
}

void GetVFXBGColorShaderValues(const FMaterialRenderProxy* Proxy, float& OutDesaturationPercent,
                               FLinearColor& OutLuminanceFactors, float& OutBGColorPercent,
                               FLinearColor& OutBGColor)
{
    // On either early return the outputs keep what they held, so a shader goes on with the values
    // of its last update.
    if (!MayWriteVFXRenderValues())
        return;
    const FMaterial* Material = Proxy ? Proxy->GetMaterial() : nullptr;
    if (!Material)
        return;
    // The material's stamp chooses the source, but the numbers come from the current screen set; a
    // material stamped earlier therefore follows changes in colour and percentage without a new
    // stamp.
    if (Material->VFXScreenMode != 0)
    {
        const FSceneScreenParams& Screen = GetRenderScreenSet();
        OutLuminanceFactors = Screen.LuminanceFactors;
        OutDesaturationPercent = Screen.DesaturationPercent;
        OutBGColorPercent = Screen.BGPercent;
        OutBGColor = Screen.BGColor;
        return;
    }
    OutDesaturationPercent = 0.0f;
    OutLuminanceFactors = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    OutBGColorPercent = 0.0f;
    OutBGColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

namespace
{
// The kind's shader for the policy is in the material's map.
bool HasKindShader(const FBasePassDrawingPolicy& Policy, uint8 Kind)
{
    return Policy.GetShaderOrNull(GetVFXBasePassPixelShaderType(Policy.GetLightMapPolicy(),
                                                                Policy.IsSkyLight(), Kind)) != nullptr;
}
} // namespace

uint8 VFXBasePass_ChooseKind(const FBasePassDrawingPolicy& Policy)
{
    const FMaterial* Material = Policy.GetMaterial();
    if (!Material)
        return 0;
    // NaN counts as set.
    const uint8 Kind = Material->VFXScreenMode != 0 ? 2 : !(Material->DesaturationPercent == 0.0f) ? 1 : 0;
    return Kind != 0 && HasKindShader(Policy, Kind) ? Kind : 0;
}

void VFXBasePass_UpdatePixelShader(FBasePassDrawingPolicy& Policy)
{
    const FMaterial* Material = Policy.GetMaterial();
    // Without a material the owner is -1, which matches neither kind, so the policy goes back to
    // kind 0.
    const int32 Owner = Material ? Material->GetOwnerVFXKind() : -1;
    uint8 Wanted = 0;
    if (Material && Material->VFXScreenMode != 0 && Owner == 2)
        Wanted = 2;
    else if (Material && !(Material->DesaturationPercent == 0.0f) && Owner == 1)
        Wanted = 1;
    // Batches that want the current kind leave here, which avoids a shader lookup and a rebind for
    // each of them.
    if (Wanted == Policy.GetVFXKind())
        return;
    // The kind is stored before the rebind so that the rebind sees the new one. A wanted shader
    // that is not in the map is stored as 0.
    Policy.SetVFXKind(Wanted != 0 && HasKindShader(Policy, Wanted) ? Wanted : 0);
    Policy.RebindPixelShader();
}

bool VFXBasePass_SkipDynamicDraw(const FBasePassDrawingPolicy& Policy)
{
    // Combines the policy's own kind with the live full flag, so the same policy draws again as
    // soon as the effect is no longer full.
    return Policy.GetVFXKind() == 2 && ReadSceneScreenParams().bFull;
}

void InstallVFXBasePassHooks()
{
    FBasePassVFXHooks& Hooks = GetBasePassVFXHooks();
    Hooks.ChooseKind = &VFXBasePass_ChooseKind;
    Hooks.UpdatePixelShader = &VFXBasePass_UpdatePixelShader;
    // The same lookup serves the availability test above, so both agree on which type a kind
    // means.
    Hooks.GetPixelShaderType = &GetVFXBasePassPixelShaderType;
    Hooks.SkipDynamicDraw = &VFXBasePass_SkipDynamicDraw;
}
