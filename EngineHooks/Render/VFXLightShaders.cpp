/*
 * Builds one shader type per combination of colour mode, light type and shadowing or filter during
 * static initialisation, and answers lookups for them until exit. Template structs turn each
 * combination into plain static functions, whose addresses the registry hands to the type objects
 * together with generated names and source files. Light shader types can be looked up through an
 * indexed table, while the modulated-shadow ones are reachable only through the ordered list. At
 * run time the parameter blocks bind their extra colour parameters after the light's own and
 * refresh the values from the material or the screen.
 */
#include "EngineHooks/Render/VFXLightShaders.h"

#include "EngineHooks/Render/VFXBasePass.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Render/SceneHooks.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/RenderingThread.h"

#include <array>
#include <memory>
#include <utility>

namespace
{
const TCHAR* const GLightTypeWords[LightType_MAX] = {TEXT("Directional"), TEXT("Point"), TEXT("Spot")};
// Indexed by the mode itself, so entry 0 is a filler: valid modes start at 1.
const TCHAR* const GModeWords[3] = {TEXT(""), TEXT("VFXDesaturation"), TEXT("VFXBGColor")};
const char* const GModShadowLightDefines[LightType_MAX] = {
    "MODSHADOW_LIGHTTYPE_DIRECTIONAL", "MODSHADOW_LIGHTTYPE_POINT", "MODSHADOW_LIGHTTYPE_SPOT"};

const FMaterial* GetProxyMaterial(const FMaterialRenderProxy* Proxy)
{
    return Proxy ? Proxy->GetMaterial() : nullptr;
}

// Falls back to the desaturation block for a mode other than background colour. The caller owns
// the result and passes it on to the pixel shader being made.
std::unique_ptr<FLightPixelParameterBlock> MakeVFXBlock(uint8 Mode, uint8 LightType)
{
    if (Mode == VFXLightMode_BGColor)
        return std::make_unique<FVFXBGColorLightBlock>(LightType);
    return std::make_unique<FVFXDesaturationLightBlock>(LightType);
}

// ---------------------------------------------------------------------------
// The shader classes behind the types, one function set per template
// instance (the registry keeps plain function pointers).

template <uint8 Mode, uint8 LightType, uint8 Shadowing> struct TVFXLightShaders
{
    // Makes a new block on each call, so no two shaders share bound parameters or values.
    static FShader* ConstructPixel()
    {
        return new FLightPixelShader(MakeVFXBlock(Mode, LightType), Shadowing);
    }
    static FShader* ConstructCompiledPixel(const FMeshMaterialShaderCompiledInitializer& I)
    {
        return new FLightPixelShader(I, MakeVFXBlock(Mode, LightType), Shadowing);
    }
    static FShader* ConstructVertex() { return new FMeshMaterialShader(); }
    static FShader* ConstructCompiledVertex(const FMeshMaterialShaderCompiledInitializer& I)
    {
        return new FMeshMaterialShader(I);
    }
    // Mode plays no part here: both modes get the same defines, and their pixel shaders differ by
    // source file and parameter block instead.
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env)
    {
        SetLightPassCompilationEnvironment(LightType, Shadowing, Env);
    }
    static bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderVertexFactoryType*)
    {
        return ShouldCacheLightPassShader(Material);
    }
};

// A modulated-shadow pixel shader: "ShadowModulateColor" (required),
// "ScreenToWorld" (optional) and the light type's own parameters.
class FVFXModShadowPixelShader : public FGlobalShader
{
public:
    // Binds nothing, but still needs the light type, because Serialize chooses the fields to
    // stream by it.
    explicit FVFXModShadowPixelShader(uint8 InLightType) : LightType(InLightType) {}
    FVFXModShadowPixelShader(const FShaderCompiledInitializer& I, uint8 InLightType)
        : FGlobalShader(I), LightType(InLightType)
    {
        const FShaderParameterMap& Map = I.ParameterMap;
        ShadowModulateColor.Bind(Map, TEXT("ShadowModulateColor"));
        ScreenToWorld.Bind(Map, TEXT("ScreenToWorld"), true);
        // The same two light-type tests guard the streaming in Serialize; change both places
        // together, or a bound parameter is left out of the archive.
        if (LightType != LightType_Directional)
        {
            LightPosition.Bind(Map, TEXT("LightPosition"));
            FalloffExponent.Bind(Map, TEXT("FalloffExponent"));
        }
        if (LightType == LightType_Spot)
        {
            SpotDirection.Bind(Map, TEXT("SpotDirection"), true);
            SpotAngles.Bind(Map, TEXT("SpotAngles"), true);
        }
    }
    // Streams two parameters for a directional light, four for a point light and six for a spot
    // light. The light type itself is not streamed, so the constructor must have set the one the
    // data was written with, and reordering the fields makes stored data unreadable.
    bool Serialize(FArchive& Ar) override
    {
        const bool bStale = FGlobalShader::Serialize(Ar);
        Ar << ShadowModulateColor << ScreenToWorld;
        if (LightType != LightType_Directional)
            Ar << LightPosition << FalloffExponent;
        if (LightType == LightType_Spot)
            Ar << SpotDirection << SpotAngles;
        return bStale;
    }

private:
    uint8 LightType;
    FShaderParameter ShadowModulateColor, ScreenToWorld, LightPosition, FalloffExponent, SpotDirection,
        SpotAngles;
};

// Filter: -1 the volume shader, 0..4 a projection filter, 5..13 a branching one.
template <uint8 LightType, int32 Filter> struct TVFXModShadowShaders
{
    static FShader* Construct() { return new FVFXModShadowPixelShader(LightType); }
    static FShader* ConstructCompiled(const FShaderCompiledInitializer& I)
    {
        return new FVFXModShadowPixelShader(I, LightType);
    }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env)
    {
        // A plain if compiles both table lookups for each Filter but runs only the one in range.
        // Filter 7, for example, reads branching entry 7 - 5 = 2 and defines 3 refining and 4 edge
        // chunks; Filter -1 reads neither table and gets just the light-type define.
        if (Filter >= 0 && Filter < 5)
            Env.SetDefine("NUM_SAMPLE_CHUNKS", GetVFXProjectionFilters()[Filter].SampleChunks);
        else if (Filter >= 5)
        {
            const FVFXShadowFilter& F = GetVFXBranchingFilters()[Filter - 5];
            Env.SetDefine("NUM_REFINING_SAMPLE_CHUNKS", F.RefiningChunks);
            Env.SetDefine("NUM_EDGE_SAMPLE_CHUNKS", F.EdgeChunks);
            Env.CompilerFlags |= CFLAG_PreferFlowControl;
        }
        Env.SetDefine(GModShadowLightDefines[LightType], 1);
    }
    static bool ShouldCache(EShaderPlatform) { return true; }
};

// ---------------------------------------------------------------------------
// The registry of the 126 types.

class FVFXLightShaderRegistry
{
public:
    // The call order fixes the positions in Order. Each policy fills 21 places, so the point
    // light's desaturation policy starts at 42 and, after its six light shaders, its shadow volume
    // shader sits at 48.
    FVFXLightShaderRegistry()
    {
        AddLightType<LightType_Directional>();
        AddLightType<LightType_Point>();
        AddLightType<LightType_Spot>();
    }
    const FShaderType* Find(uint8 Mode, uint8 LightType, uint8 Shadowing, uint8 Frequency) const
    {
        // Has to come before the lookup: Mode is stored shifted down by one, so mode 0 would index
        // -1.
        if (Mode < 1 || Mode > 2 || LightType >= LightType_MAX || Shadowing >= SSP_MAX || Frequency > 1)
            return nullptr;
        return Light[Mode - 1][LightType][Shadowing][Frequency];
    }
    // Borrowed pointers in the order of the Add calls; Types owns the objects.
    TArray<const FShaderType*> Order;

private:
    template <uint8 LightType> void AddLightType()
    {
        AddPolicy<VFXLightMode_Desaturation, LightType>();
        AddPolicy<VFXLightMode_BGColor, LightType>();
    }

    template <uint8 Mode, uint8 LightType> void AddPolicy()
    {
        const FString Policy = GetVFXLightPolicyName(Mode, LightType);
        AddLightPair<Mode, LightType, SSP_NoStaticShadowing>(Policy);
        AddLightPair<Mode, LightType, SSP_ShadowTexture>(Policy);
        AddLightPair<Mode, LightType, SSP_ShadowVertexBuffer>(Policy);
        // Passes 0 to 14, which AddModShadow shifts down by one to the filters -1 to 13. Its fold
        // over the comma operator runs left to right, so registration follows that sequence.
        AddModShadow<Mode, LightType>(Policy, std::make_integer_sequence<int32, 15>());
    }

    template <uint8 Mode, uint8 LightType, uint8 Shadowing> void AddLightPair(const FString& Policy)
    {
        using S = TVFXLightShaders<Mode, LightType, Shadowing>;
        const FString Shadow = GetStaticShadowingPolicyName(Shadowing);
        // The vertex source carries no mode word, so both modes of a point light use
        // "PointLightVertexShader.glsl", while the background-colour pixel source becomes
        // "VFXBGColorPointLightPixelShader.glsl".
        const FString VertexSource = FString(GLightTypeWords[LightType]) + TEXT("LightVertexShader.glsl");
        const FString PixelSource =
            FString(GModeWords[Mode]) + GLightTypeWords[LightType] + TEXT("LightPixelShader.glsl");
        auto& Slot = Light[Mode - 1][LightType][Shadowing];
        Slot[SF_Vertex] = Add(std::make_unique<FMeshMaterialShaderType>(
            Keep(TEXT("TLightVertexShader") + Policy + Shadow), Keep(VertexSource), TEXT("Main"), SF_Vertex,
            502, 0, &S::ConstructVertex, &S::ConstructCompiledVertex, &S::ModifyCompilationEnvironment,
            &S::ShouldCache, Mode));
        Slot[SF_Pixel] = Add(std::make_unique<FMeshMaterialShaderType>(
            Keep(TEXT("TLightPixelShader") + Policy + Shadow), Keep(PixelSource), TEXT("Main"), SF_Pixel, 502,
            0, &S::ConstructPixel, &S::ConstructCompiledPixel, &S::ModifyCompilationEnvironment,
            &S::ShouldCache, Mode));
    }

    template <uint8 Mode, uint8 LightType, int32... Filters>
    void AddModShadow(const FString& Policy, std::integer_sequence<int32, Filters...>)
    {
        (AddModShadowType<Mode, LightType, Filters - 1>(Policy), ...);
    }

    template <uint8 Mode, uint8 LightType, int32 Filter> void AddModShadowType(const FString& Policy)
    {
        using S = TVFXModShadowShaders<LightType, Filter>;
        FString Name, Source;
        // Entry points are string literals and last for the whole program, so unlike the assembled
        // Name and Source they need no Keep.
        const TCHAR* Entry = TEXT("Main");
        if (Filter < 0)
            Name = TEXT("TModShadowVolumePixelShader") + Policy,
            Source = TEXT("ModShadowVolumePixelShader.glsl");
        else if (Filter < 5)
        {
            const FVFXShadowFilter& F = GetVFXProjectionFilters()[Filter];
            Name = TEXT("TModShadowProjectionPixelShader") + Policy + F.Name;
            Source = TEXT("ModShadowProjectionPixelShader.glsl");
            Entry = F.Entry;
        }
        else
        {
            const FVFXShadowFilter& F = GetVFXBranchingFilters()[Filter - 5];
            Name = TEXT("TBranchingPCFModProjectionPixelShader") + Policy + F.Name;
            Source = TEXT("BranchingPCFModProjectionPixelShader.glsl");
            Entry = F.Entry;
        }
        // The returned pointer is dropped: Find covers just the light shaders. Mode has no
        // influence on the compiled code here and reaches the type only through its name and the
        // last argument.
        Add(std::make_unique<FGlobalShaderType>(Keep(Name), Keep(Source), Entry, SF_Pixel, 502, 0,
                                                &S::Construct, &S::ConstructCompiled,
                                                &S::ModifyCompilationEnvironment, &S::ShouldCache, Mode));
    }

    // The registry copies the texts; they are kept for the types' lifetime all the same.
    const TCHAR* Keep(const FString& Text)
    {
        // Each text sits in its own heap object, so the pointer returned stays valid when Texts
        // grows and moves its elements.
        Texts.push_back(std::make_unique<FString>(Text));
        return **Texts.back();
    }
    const FShaderType* Add(std::unique_ptr<FShaderType> Type)
    {
        // The raw pointer must be taken before the move, which leaves Type empty.
        Order.push_back(Type.get());
        Types.push_back(std::move(Type));
        return Order.back();
    }

    // Declared before Types so that it outlives them: members are destroyed in reverse order.
    TArray<std::unique_ptr<FString>> Texts;
    TArray<std::unique_ptr<FShaderType>> Types;
    // Indexed by mode - 1, light type, shadowing policy and frequency; the pointers are borrowed
    // from Types.
    const FShaderType* Light[2][LightType_MAX][SSP_MAX][2] = {};
};

// Made during static initialisation, before the engine starts; lives until exit.
const FVFXLightShaderRegistry GVFXLightShaderRegistry;
} // namespace

// Returns an empty string out of range. The registry builds its type names on this result, so a
// change here renames all types of the policy.
FString GetVFXLightPolicyName(uint8 Mode, uint8 LightType)
{
    if (Mode < 1 || Mode > 2 || LightType >= LightType_MAX)
        return FString();
    return FString(TEXT("F")) + GModeWords[Mode] + GLightTypeWords[LightType] + TEXT("LightPolicy");
}

const TArray<FVFXShadowFilter>& GetVFXProjectionFilters()
{
    // A function-local static is built on first call. The registry's constructor calls this during
    // static initialisation, when a table at namespace scope further down the file would not have
    // been constructed yet.
    static const TArray<FVFXShadowFilter> Filters = {
        {TEXT("F4SampleHwPCF"), TEXT("HardwarePCFMain"), 1, 0, 0},
        {TEXT("F4SampleManualPCF"), TEXT("Main"), 1, 0, 0},
        {TEXT("F16SampleHwPCF"), TEXT("HardwarePCFMain"), 4, 0, 0},
        {TEXT("F16SampleFetch4PCF"), TEXT("Fetch4Main"), 4, 0, 0},
        {TEXT("F16SampleManualPCF"), TEXT("Main"), 4, 0, 0},
    };
    return Filters;
}

const TArray<FVFXShadowFilter>& GetVFXBranchingFilters()
{
    // Entry i belongs to template filter i + 5, so inserting or reordering entries changes both
    // the defines and the type names of those filters.
    static const TArray<FVFXShadowFilter> Filters = {
        {TEXT("FLowQualityHwPCF"), TEXT("HardwarePCFMain"), 0, 1, 2},
        {TEXT("FMediumQualityHwPCF"), TEXT("HardwarePCFMain"), 0, 2, 2},
        {TEXT("FHighQualityHwPCF"), TEXT("HardwarePCFMain"), 0, 3, 4},
        {TEXT("FLowQualityFetch4PCF"), TEXT("Fetch4Main"), 0, 1, 2},
        {TEXT("FMediumQualityFetch4PCF"), TEXT("Fetch4Main"), 0, 2, 2},
        {TEXT("FHighQualityFetch4PCF"), TEXT("Fetch4Main"), 0, 3, 4},
        {TEXT("FLowQualityManualPCF"), TEXT("Main"), 0, 3, 2},
        {TEXT("FMediumQualityManualPCF"), TEXT("Main"), 0, 6, 4},
        {TEXT("FHighQualityManualPCF"), TEXT("Main"), 0, 8, 4},
    };
    return Filters;
}

void FVFXDesaturationLightBlock::BindParameters(const FShaderParameterMap& ParameterMap)
{
    // The base call binds the light's own parameters; without it only the two desaturation values
    // would be bound.
    FLightPixelParameterBlock::BindParameters(ParameterMap);
    BindDesaturationParameters(ParameterMap);
}

void FVFXDesaturationLightBlock::UpdateVFXValuesFromMaterial(const FMaterialRenderProxy* Proxy)
{
    ReadMaterialVFXValues(Proxy, DesaturationPercent, LuminanceFactors);
}

void FVFXBGColorLightBlock::BindParameters(const FShaderParameterMap& ParameterMap)
{
    // Goes through the desaturation block, which in turn binds the light's parameters, so one call
    // covers all three layers.
    FVFXDesaturationLightBlock::BindParameters(ParameterMap);
    BindBGColorParameters(ParameterMap);
}

void FVFXBGColorLightBlock::UpdateVFXValuesFromScreen(const FMaterialRenderProxy* Proxy)
{
    // Fills all four values in one call, including the two inherited ones. The block also keeps
    // the inherited material update, which touches just those two.
    GetVFXBGColorShaderValues(Proxy, DesaturationPercent, LuminanceFactors, BGColorPercent, BGColor);
}

void ReadMaterialVFXValues(const FMaterialRenderProxy* Proxy, float& OutDesaturationPercent,
                           FLinearColor& OutLuminanceFactors)
{
    // Both early returns leave the outputs untouched, so a block keeps the values of its previous
    // update.
    if (!MayWriteVFXRenderValues())
        return;
    const FMaterial* Material = GetProxyMaterial(Proxy);
    if (!Material)
        return;
    // These are the two fields PrepareStatusMeshElement writes to the material before a draw.
    OutDesaturationPercent = Material->DesaturationPercent;
    OutLuminanceFactors = Material->LuminanceFactors;
}

const FShaderType* GetVFXLightShaderType(uint8 Mode, uint8 LightType, uint8 StaticShadowing, uint8 Frequency)
{
    return GVFXLightShaderRegistry.Find(Mode, LightType, StaticShadowing, Frequency);
}

const TArray<const FShaderType*>& GetVFXLightShaderTypes()
{
    // Refers to the live list; the types it points to stay owned by the registry.
    return GVFXLightShaderRegistry.Order;
}
