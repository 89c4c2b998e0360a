/*
 * Evaluates the values a compiled material reads as uniforms, builds a material's shaders and
 * supplies the fallbacks used when something is missing. At draw time an expression asks the proxy
 * in its context for a parameter, a proxy may pass the question to its parent, and an unanswered
 * question ends at the expression's own default. CacheShaders runs in two stages, graph to GLSL
 * and then GLSL to shader map, and publishes the map only when both succeed. The default material,
 * proxy and texture are function-local statics made on first use. The time override hook is a
 * global that both time expressions read.
 */
#include "Platform/Render/Material.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/TextureResource.h"

const TCHAR* GetMaterialPropertyName(uint8 Property)
{
    // Indexed by EMaterialProperty, so the order has to follow the enumeration. A property added
    // there without a name here leaves a null entry, which the range test below does not catch.
    static const TCHAR* const Names[MP_MAX] = {
        TEXT("EmissiveColor"), TEXT("Opacity"),       TEXT("OpacityMask"),   TEXT("Distortion"),
        TEXT("DiffuseColor"),  TEXT("SpecularColor"), TEXT("SpecularPower"), TEXT("Normal"),
    };
    return Property < MP_MAX ? Names[Property] : TEXT("Unknown");
}

const char* GetMaterialValueTypeGlsl(EMaterialValueType Type)
{
    // The cases are single bits of the type set. A mask such as MCT_Float matches none of them and
    // gives "unknown".
    switch (Type)
    {
        case MCT_Float1:
            return "float";
        case MCT_Float2:
            return "vec2";
        case MCT_Float3:
            return "vec3";
        case MCT_Float4:
            return "vec4";
        case MCT_Texture2D:
            return "sampler2D";
        default:
            return "unknown";
    }
}

uint32 GetNumComponents(EMaterialValueType Type)
{
    // The enumerators are bits, not counts: MCT_Float3 has the value 4 but 3 components.
    switch (Type)
    {
        case MCT_Float1:
            return 1;
        case MCT_Float2:
            return 2;
        case MCT_Float3:
            return 3;
        case MCT_Float4:
            return 4;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------
// Uniform expressions.

namespace
{
FMaterialTimeOverrideHook GTimeOverrideHook = nullptr;

float OverriddenTime(float Time)
{
    if (GTimeOverrideHook)
    {
        const float Override = GTimeOverrideHook();
        // Exactly -1 means that the hook has no override at the moment; 0 and other negative
        // values do replace the time.
        if (Override != -1.0f)
            return Override;
    }
    return Time;
}

template <class T> const T* SameKind(const FMaterialUniformExpression* Other)
{
    // A null Other gives null here, so the IsIdentical methods answer false for it without a test
    // of their own.
    return dynamic_cast<const T*>(Other);
}
} // namespace

void SetMaterialTimeOverrideHook(FMaterialTimeOverrideHook Hook)
{
    GTimeOverrideHook = Hook;
}
FMaterialTimeOverrideHook GetMaterialTimeOverrideHook()
{
    return GTimeOverrideHook;
}

void FMaterialUniformExpression::GetNumberValue(const FMaterialRenderContext&, FLinearColor& OutValue) const
{
    OutValue = FLinearColor(0, 0, 0, 0);
}

const FTexture* FMaterialUniformExpression::GetTextureValue(const FMaterialRenderContext&) const
{
    return nullptr;
}

bool FMaterialUniformExpressionConstant::IsIdentical(const FMaterialUniformExpression* Other) const
{
    const auto* O = SameKind<FMaterialUniformExpressionConstant>(Other);
    // Compares all of Value, so constants share a uniform only when the whole colour is equal.
    return O && O->Value == Value;
}
FString FMaterialUniformExpressionConstant::Describe() const
{
    return FString::Printf(TEXT("Constant (%g, %g, %g, %g)"), Value.R, Value.G, Value.B, Value.A);
}

void FMaterialUniformExpressionVectorParameter::GetNumberValue(const FMaterialRenderContext& Context,
                                                               FLinearColor& Out) const
{
    // The proxy writes straight into Out. The default replaces it when there is no proxy or the
    // proxy answers false.
    if (!Context.MaterialRenderProxy ||
        !Context.MaterialRenderProxy->GetVectorValue(ParameterName, &Out, Context))
        Out = DefaultValue;
}
bool FMaterialUniformExpressionVectorParameter::IsIdentical(const FMaterialUniformExpression* Other) const
{
    const auto* O = SameKind<FMaterialUniformExpressionVectorParameter>(Other);
    // The default takes part in the comparison because the uniform falls back to it. Two uses of
    // one name with different defaults need separate uniforms, or one of them would lose its
    // default.
    return O && O->ParameterName == ParameterName && O->DefaultValue == DefaultValue;
}
FString FMaterialUniformExpressionVectorParameter::Describe() const
{
    return TEXT("VectorParameter ") + ParameterName.ToString();
}

void FMaterialUniformExpressionScalarParameter::GetNumberValue(const FMaterialRenderContext& Context,
                                                               FLinearColor& Out) const
{
    // V starts as the default and the answer of GetScalarValue is not looked at, so a proxy that
    // does not know the name has to leave V alone.
    float V = DefaultValue;
    if (Context.MaterialRenderProxy)
        Context.MaterialRenderProxy->GetScalarValue(ParameterName, &V, Context);
    // The scalar fills all four components, 0.25 becoming (0.25, 0.25, 0.25, 0.25); the generated
    // GLSL reads it back through .x.
    Out = FLinearColor(V, V, V, V);
}
bool FMaterialUniformExpressionScalarParameter::IsIdentical(const FMaterialUniformExpression* Other) const
{
    const auto* O = SameKind<FMaterialUniformExpressionScalarParameter>(Other);
    return O && O->ParameterName == ParameterName && O->DefaultValue == DefaultValue;
}
FString FMaterialUniformExpressionScalarParameter::Describe() const
{
    return TEXT("ScalarParameter ") + ParameterName.ToString();
}

bool FMaterialUniformExpressionTexture::IsIdentical(const FMaterialUniformExpression* Other) const
{
    const auto* O = SameKind<FMaterialUniformExpressionTexture>(Other);
    return O && O->Texture == Texture;
}
FString FMaterialUniformExpressionTexture::Describe() const
{
    return TEXT("Texture ") + (Texture ? Texture->GetFriendlyName() : FString(TEXT("None")));
}

const FTexture*
FMaterialUniformExpressionTextureParameter::GetTextureValue(const FMaterialRenderContext& Context) const
{
    const FTexture* Value = nullptr;
    // A proxy that knows the name but holds a null texture counts as no answer, so the default is
    // used then too.
    if (Context.MaterialRenderProxy &&
        Context.MaterialRenderProxy->GetTextureValue(ParameterName, &Value, Context) && Value)
        return Value;
    return DefaultValue;
}
bool FMaterialUniformExpressionTextureParameter::IsIdentical(const FMaterialUniformExpression* Other) const
{
    const auto* O = SameKind<FMaterialUniformExpressionTextureParameter>(Other);
    return O && O->ParameterName == ParameterName && O->DefaultValue == DefaultValue;
}
FString FMaterialUniformExpressionTextureParameter::Describe() const
{
    return TEXT("TextureParameter ") + ParameterName.ToString();
}

void FMaterialUniformExpressionTime::GetNumberValue(const FMaterialRenderContext& Context,
                                                    FLinearColor& Out) const
{
    const float T = OverriddenTime(Context.CurrentTime);
    Out = FLinearColor(T, T, T, T);
}
bool FMaterialUniformExpressionTime::IsIdentical(const FMaterialUniformExpression* Other) const
{
    // Time has no data of its own, so two expressions of this kind are always identical and a
    // material needs one uniform for it.
    return SameKind<FMaterialUniformExpressionTime>(Other) != nullptr;
}

void FMaterialUniformExpressionRealTime::GetNumberValue(const FMaterialRenderContext& Context,
                                                        FLinearColor& Out) const
{
    const float T = OverriddenTime(Context.CurrentRealTime);
    Out = FLinearColor(T, T, T, T);
}
bool FMaterialUniformExpressionRealTime::IsIdentical(const FMaterialUniformExpression* Other) const
{
    return SameKind<FMaterialUniformExpressionRealTime>(Other) != nullptr;
}

// ---------------------------------------------------------------------------
// Materials.

FMaterial::FMaterial() = default;
// Defined here rather than in the header because destroying the ShaderMap pointer needs the
// complete FMaterialShaderMap, which the header only declares.
FMaterial::~FMaterial() = default;

bool FMaterial::IsTranslucent() const
{
    const EBlendMode B = GetBlendMode();
    // BLEND_Masked is not in the list: a masked material counts as non-translucent, like an opaque
    // one.
    return B == BLEND_Translucent || B == BLEND_Additive || B == BLEND_Modulate;
}

bool FMaterial::CacheShaders(EShaderPlatform Platform)
{
    // The old results go first, so a failed run leaves HasValidShaderMap false instead of keeping
    // shaders of the earlier code.
    CompileErrors.clear();
    ShaderMap.reset();
    bool bOk = CompileMaterialCode(*this, Output, CompileErrors);
    if (bOk)
    {
        auto Map = std::make_unique<FMaterialShaderMap>();
        // The map is built aside and moved into ShaderMap only on success; a partly compiled map
        // is dropped with the local pointer.
        bOk = Map->Compile(Platform, this, Output.MaterialCode, CompileErrors);
        if (bOk)
            ShaderMap = std::move(Map);
    }
    // The text goes in as an argument, not as the format, so a percent sign in a shader message is
    // printed as it stands.
    for (const FString& E : CompileErrors)
        GLog->Logf(NAME_Error, TEXT("%s"), *E);
    if (!bOk)
        GLog->Logf(NAME_Warning, TEXT("Material %s draws as the default material"), *GetFriendlyName());
    return bOk;
}

bool FColoredMaterialRenderProxy::GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                                                 const FMaterialRenderContext& Context) const
{
    // The nearest proxy wins: when coloured proxies are chained on one name, the outermost colour
    // is returned and the parents are not asked.
    if (ParameterName == ColorParamName)
    {
        *OutValue = Color;
        return true;
    }
    return Parent->GetVectorValue(ParameterName, OutValue, Context);
}
bool FColoredMaterialRenderProxy::GetScalarValue(FName ParameterName, float* OutValue,
                                                 const FMaterialRenderContext& Context) const
{
    return Parent->GetScalarValue(ParameterName, OutValue, Context);
}
bool FColoredMaterialRenderProxy::GetTextureValue(FName ParameterName, const FTexture** OutValue,
                                                  const FMaterialRenderContext& Context) const
{
    return Parent->GetTextureValue(ParameterName, OutValue, Context);
}

// ---------------------------------------------------------------------------
// Defaults.

namespace
{
class FDefaultMaterial final : public FMaterial
{
public:
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* Compiler) const override
    {
        if (Property == MP_DiffuseColor)
            return Compiler->Constant3(0.5f, 0.5f, 0.5f);
        // The other properties take the values of the shared default table, for example a specular
        // power of 15.
        return CompilePropertyDefault(Property, Compiler);
    }
    FString GetFriendlyName() const override { return TEXT("DefaultMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Phong; }
    uint32 GetUsageFlags() const override
    {
        return MATUSAGE_SkeletalMesh | MATUSAGE_ParticleSprites | MATUSAGE_BeamTrails |
               MATUSAGE_ParticleSubUV | MATUSAGE_StaticLighting | MATUSAGE_MeshParticles;
    }
};

// Knows no parameters. Each query answers false, which sends the uniform expressions to their own
// defaults.
class FDefaultMaterialProxy final : public FMaterialRenderProxy
{
public:
    const FMaterial* GetMaterial() const override { return GetDefaultMaterial(); }
    bool GetVectorValue(FName, FLinearColor*, const FMaterialRenderContext&) const override { return false; }
    bool GetScalarValue(FName, float*, const FMaterialRenderContext&) const override { return false; }
    bool GetTextureValue(FName, const FTexture**, const FMaterialRenderContext&) const override
    {
        return false;
    }
};

FTexture2DResourceDesc WhiteTextureDesc()
{
    FTexture2DResourceDesc D;
    D.Name = TEXT("DefaultTexture");
    // One texel of four full bytes, so sampling gives white at any coordinate.
    D.Mips.push_back({1, 1, {255, 255, 255, 255}});
    D.Filter = SF_Point;
    return D;
}
} // namespace

const FMaterial* GetDefaultMaterial()
{
    static FDefaultMaterial* const Material = new FDefaultMaterial; // lives until exit: proxies point at it
    static FString CachedFrom;
    static bool bCached = false;
    // Made on first use, and again when the shaders it lacked may be found
    // in another shader directory.
    if (!bCached || (!Material->HasValidShaderMap() && CachedFrom != GetShaderSourceDirectory()))
    {
        // Both markers are set before compiling, so a failure is remembered for that directory. If
        // directory A fails, later calls with A return at once, and a change to B causes one more
        // attempt. Once a shader map is valid, a changed directory has no effect. The material is
        // returned even without a valid map.
        bCached = true;
        CachedFrom = GetShaderSourceDirectory();
        Material->CacheShaders();
    }
    return Material;
}

const FMaterialRenderProxy* GetDefaultMaterialRenderProxy()
{
    static const FDefaultMaterialProxy Proxy;
    return &Proxy;
}

const FTexture* GetDefaultTexture()
{
    static TGlobalResource<FTexture2DResource> Texture(WhiteTextureDesc());
    // Creating the resource needs the RHI and the rendering thread. Other callers still get the
    // same pointer, and a later call that meets both conditions initializes it.
    if (!Texture.IsInitialized() && GDynamicRHI && IsInRenderingThread())
        Texture.InitResource();
    return &Texture;
}
