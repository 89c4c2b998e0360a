// Materials on the render side: FMaterial (what a material compiles to:
// GLSL code of each property, its uniform expressions, its shader map),
// FMaterialRenderProxy (the chain that answers parameter values at draw
// time), FMaterialCompiler (the interface expressions compile through) and
// the default material.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/ShaderCore.h"

#include <memory>

class FMaterial;
class FMaterialRenderProxy;
class FMaterialShaderMap;
class FSceneView;

enum EBlendMode : uint8
{
    BLEND_Opaque = 0,
    BLEND_Masked = 1,
    BLEND_Translucent = 2,
    BLEND_Additive = 3,
    BLEND_Modulate = 4,
    BLEND_MAX
};

enum EMaterialLightingModel : uint8
{
    MLM_Phong = 0,
    MLM_NonDirectional = 1,
    MLM_Unlit = 2,
    MLM_SHPRT = 3,
    MLM_Custom = 4,
    MLM_MAX
};

// The inputs of a material a shader reads.
enum EMaterialProperty : uint8
{
    MP_EmissiveColor = 0,
    MP_Opacity,
    MP_OpacityMask,
    MP_Distortion,
    MP_DiffuseColor,
    MP_SpecularColor,
    MP_SpecularPower,
    MP_Normal,
    MP_MAX
};
// "EmissiveColor", "Opacity" ...; "Unknown" outside the enumeration.
const TCHAR* GetMaterialPropertyName(uint8 Property);

// Types of code chunks (bit sets, so "any float" tests read as masks).
enum EMaterialValueType : uint32
{
    MCT_Float1 = 1,
    MCT_Float2 = 2,
    MCT_Float3 = 4,
    MCT_Float4 = 8,
    MCT_Float = MCT_Float1 | MCT_Float2 | MCT_Float3 | MCT_Float4,
    MCT_Texture2D = 16,
    MCT_Unknown = 0,
};
// GLSL type of a chunk type ("float", "vec2", "vec3", "vec4", "sampler2D").
const char* GetMaterialValueTypeGlsl(EMaterialValueType Type);
// Number of float components (1..4), 0 for textures and unknown.
uint32 GetNumComponents(EMaterialValueType Type);

// What a parameter value is asked with.
struct FMaterialRenderContext
{
    const FMaterialRenderProxy* MaterialRenderProxy = nullptr;
    float CurrentTime = 0.0f;     // game time (seconds)
    float CurrentRealTime = 0.0f; // real time (seconds)
    const FSceneView* View = nullptr;
};

// The game's override of material time: a value other than -1 replaces both
// times. Null (the default): no override.
using FMaterialTimeOverrideHook = float (*)();
void SetMaterialTimeOverrideHook(FMaterialTimeOverrideHook Hook);
FMaterialTimeOverrideHook GetMaterialTimeOverrideHook();

// A value a material's shaders read as a uniform, evaluated each draw.
class FMaterialUniformExpression
{
public:
    virtual ~FMaterialUniformExpression() = default;
    // Numeric value (scalars in R); the default is zero.
    virtual void GetNumberValue(const FMaterialRenderContext& Context, FLinearColor& OutValue) const;
    // Texture value; the default is none.
    virtual const FTexture* GetTextureValue(const FMaterialRenderContext& Context) const;
    // Two expressions give the same value always (shared uniforms).
    virtual bool IsIdentical(const FMaterialUniformExpression* Other) const = 0;
    // "VectorParameter Color" for tests and logs.
    virtual FString Describe() const = 0;
};

class FMaterialUniformExpressionConstant final : public FMaterialUniformExpression
{
public:
    explicit FMaterialUniformExpressionConstant(const FLinearColor& InValue) : Value(InValue) {}
    void GetNumberValue(const FMaterialRenderContext&, FLinearColor& Out) const override { Out = Value; }
    bool IsIdentical(const FMaterialUniformExpression* Other) const override;
    FString Describe() const override;
    FLinearColor Value;
};

class FMaterialUniformExpressionVectorParameter final : public FMaterialUniformExpression
{
public:
    FMaterialUniformExpressionVectorParameter(FName InName, const FLinearColor& InDefault)
        : ParameterName(InName), DefaultValue(InDefault)
    {
    }
    void GetNumberValue(const FMaterialRenderContext& Context, FLinearColor& Out) const override;
    bool IsIdentical(const FMaterialUniformExpression* Other) const override;
    FString Describe() const override;
    FName ParameterName;
    FLinearColor DefaultValue;
};

class FMaterialUniformExpressionScalarParameter final : public FMaterialUniformExpression
{
public:
    FMaterialUniformExpressionScalarParameter(FName InName, float InDefault)
        : ParameterName(InName), DefaultValue(InDefault)
    {
    }
    void GetNumberValue(const FMaterialRenderContext& Context, FLinearColor& Out) const override;
    bool IsIdentical(const FMaterialUniformExpression* Other) const override;
    FString Describe() const override;
    FName ParameterName;
    float DefaultValue;
};

class FMaterialUniformExpressionTexture final : public FMaterialUniformExpression
{
public:
    explicit FMaterialUniformExpressionTexture(const FTexture* InTexture) : Texture(InTexture) {}
    const FTexture* GetTextureValue(const FMaterialRenderContext&) const override { return Texture; }
    bool IsIdentical(const FMaterialUniformExpression* Other) const override;
    FString Describe() const override;
    const FTexture* Texture;
};

class FMaterialUniformExpressionTextureParameter final : public FMaterialUniformExpression
{
public:
    FMaterialUniformExpressionTextureParameter(FName InName, const FTexture* InDefault)
        : ParameterName(InName), DefaultValue(InDefault)
    {
    }
    const FTexture* GetTextureValue(const FMaterialRenderContext& Context) const override;
    bool IsIdentical(const FMaterialUniformExpression* Other) const override;
    FString Describe() const override;
    FName ParameterName;
    const FTexture* DefaultValue;
};

// Material time: the override hook's value when not -1, else the context's.
class FMaterialUniformExpressionTime final : public FMaterialUniformExpression
{
public:
    void GetNumberValue(const FMaterialRenderContext& Context, FLinearColor& Out) const override;
    bool IsIdentical(const FMaterialUniformExpression* Other) const override;
    FString Describe() const override { return TEXT("Time"); }
};
class FMaterialUniformExpressionRealTime final : public FMaterialUniformExpression
{
public:
    void GetNumberValue(const FMaterialRenderContext& Context, FLinearColor& Out) const override;
    bool IsIdentical(const FMaterialUniformExpression* Other) const override;
    FString Describe() const override { return TEXT("RealTime"); }
};

// ---------------------------------------------------------------------------
// Compiler: expressions call these and get chunk indices (-1 on failure,
// after Error). An expression is compiled once per compile however many
// inputs reach it; a loop in the graph is an error.

class FMaterialCompiler
{
public:
    virtual ~FMaterialCompiler() = default;

    // Reports an error naming the material and the expression being compiled; answers -1.
    virtual int32 Error(const FString& Text) = 0;
    template <class... TArgs> int32 Errorf(const TCHAR* Format, TArgs... Args)
    {
        return Error(FString::Printf(Format, Args...));
    }

    // Compiles an expression once (Key identifies it, Name is for errors).
    virtual int32 CallExpression(const void* Key, const FString& Name,
                                 const std::function<int32()>& Compile) = 0;

    virtual EMaterialValueType GetType(int32 Code) = 0;
    // A chunk converted to another float type (float1 widens, others take
    // their first components or pad with zero... as the engine's cast).
    virtual int32 ForceCast(int32 Code, EMaterialValueType DestType) = 0;

    virtual int32 Constant(float X) = 0;
    virtual int32 Constant2(float X, float Y) = 0;
    virtual int32 Constant3(float X, float Y, float Z) = 0;
    virtual int32 Constant4(float X, float Y, float Z, float W) = 0;
    virtual int32 VectorParameter(FName ParameterName, const FLinearColor& DefaultValue) = 0;
    virtual int32 ScalarParameter(FName ParameterName, float DefaultValue) = 0;
    virtual int32 GameTime() = 0;
    virtual int32 RealTime() = 0;

    virtual int32 Texture(const FTexture* Texture) = 0;
    virtual int32 TextureParameter(FName ParameterName, const FTexture* DefaultValue) = 0;
    virtual int32 TextureCoordinate(uint32 CoordinateIndex) = 0;
    virtual int32 TextureSample(int32 Texture, int32 Coordinate) = 0;
    virtual int32 VertexColor() = 0;
    // The scene colour behind the pixel at a screen UV (the pixel's own
    // position when Coordinate is -1), and the scene depth there.
    virtual int32 SceneTextureSample(int32 Coordinate) = 0;
    virtual int32 SceneDepth(int32 Coordinate) = 0;
    // A pixel of the scene targets (x right, y down from the top-left) as
    // the screen UV the two samples above take.
    virtual int32 ScenePixelToUV(int32 Pixel) = 0;
    virtual int32 ScreenPosition() = 0;
    virtual int32 CameraVector() = 0;

    virtual int32 Add(int32 A, int32 B) = 0;
    virtual int32 Sub(int32 A, int32 B) = 0;
    virtual int32 Mul(int32 A, int32 B) = 0;
    virtual int32 Div(int32 A, int32 B) = 0;
    virtual int32 Dot(int32 A, int32 B) = 0;
    virtual int32 Cross(int32 A, int32 B) = 0;
    virtual int32 Power(int32 Base, int32 Exponent) = 0;
    virtual int32 SquareRoot(int32 X) = 0;
    virtual int32 Abs(int32 X) = 0;
    virtual int32 Sine(int32 X) = 0;
    virtual int32 Cosine(int32 X) = 0;
    virtual int32 Floor(int32 X) = 0;
    virtual int32 Ceil(int32 X) = 0;
    virtual int32 Frac(int32 X) = 0;
    virtual int32 Clamp(int32 X, int32 A, int32 B) = 0;
    virtual int32 Min(int32 A, int32 B) = 0;
    virtual int32 Max(int32 A, int32 B) = 0;
    virtual int32 OneMinus(int32 X) = 0;
    virtual int32 Desaturation(int32 Color, const FLinearColor& LuminanceFactors) = 0;
    virtual int32 ComponentMask(int32 Vector, bool R, bool G, bool B, bool A) = 0;
    virtual int32 AppendVector(int32 A, int32 B) = 0;
    // A > B ? AGreaterThanB : (A == B ? AEqualsB : ALessThanB); A and B scalars.
    virtual int32 If(int32 A, int32 B, int32 AGreaterThanB, int32 AEqualsB, int32 ALessThanB) = 0;
    virtual int32 Lerp(int32 X, int32 Y, int32 A) = 0;

    // The game's intrinsics (VFXCommon.glsl), each a float3 chunk of the
    // inputs in this order; the chunk's texture dependency is the deepest
    // input's. Status: flag, fresnel colour, fresnel exponent, normal, status
    // colour, clamp minimum, percent, with the pixel's tangent camera vector.
    virtual int32 GetVFXStatus(int32 Flag, int32 FresnelColor, int32 FresnelExponent, int32 Normal,
                               int32 StatusColor, int32 ClampMin, int32 Percent) = 0;
    // Background colour: flag, add colour, multiply colour, input colour.
    virtual int32 GetVFXBGColor(int32 Flag, int32 AddColor, int32 MulColor, int32 InputColor) = 0;

    // Soft edges against the scene behind the pixel (MaterialDepthBias.glsl):
    // the blend amount rises from 0 where the scene depth meets the pixel's
    // to 1 where it lies (1 - Bias) x BiasScale behind. Alpha: Alpha x amount
    // (float1); Blend: the scene colour mixed toward Color by it (float3).
    virtual int32 DepthBiasedAlpha(int32 Alpha, int32 Bias, int32 BiasScale) = 0;
    virtual int32 DepthBiasedBlend(int32 Color, int32 Bias, int32 BiasScale) = 0;
    // The pixel's own depth in the scene depth texture's terms.
    virtual int32 PixelDepth() = 0;
};

// ---------------------------------------------------------------------------
// The render-side material.

// Usage flags: which vertex factories a material's shaders are made for.
enum EMaterialUsage : uint32
{
    MATUSAGE_SkeletalMesh = 1 << 0,
    MATUSAGE_ParticleSprites = 1 << 1,
    MATUSAGE_BeamTrails = 1 << 2,
    MATUSAGE_ParticleSubUV = 1 << 3,
    MATUSAGE_StaticLighting = 1 << 4,
    MATUSAGE_LensFlare = 1 << 5,
    MATUSAGE_MeshParticles = 1 << 6,
    MATUSAGE_VFXBlurTrail = 1 << 7, // the game's blur trails
};

// The code and values a material compiled to.
struct FMaterialCompilationOutput
{
    // A GLSL expression per property, over the locals in PropertyLocals.
    std::string PropertyCode[MP_MAX];
    std::string PropertyLocals[MP_MAX];
    // Uniforms: "MaterialVector_N" (vec4) and "MaterialTexture_N" (sampler2D).
    TArray<std::unique_ptr<FMaterialUniformExpression>> UniformVectorExpressions;
    TArray<std::unique_ptr<FMaterialUniformExpression>> UniformTextureExpressions;
    int32 MaxTextureDependencyLength = 0;
    bool bUsesSceneColor = false;
    bool bUsesSceneDepth = false;
    bool bUsesDepthBias = false; // includes MaterialDepthBias.glsl
    // Text of "Material.glsl": the uniforms and GetMaterial<Property>() functions.
    std::string MaterialCode;
};

class FMaterial
{
public:
    FMaterial();
    virtual ~FMaterial();
    FMaterial(const FMaterial&) = delete;
    FMaterial& operator=(const FMaterial&) = delete;

    // Compiles one property through the compiler (the material asset's graph;
    // an unconnected property answers its default). -1 on failure.
    virtual int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* Compiler) const = 0;

    virtual FString GetFriendlyName() const = 0;
    virtual EBlendMode GetBlendMode() const = 0;
    virtual EMaterialLightingModel GetLightingModel() const = 0;
    virtual bool IsTwoSided() const { return false; }
    virtual bool IsWireframe() const { return false; }
    virtual float GetOpacityMaskClipValue() const { return 0.3333f; }
    virtual uint32 GetUsageFlags() const { return 0; }
    bool IsUsedWithSkeletalMesh() const { return (GetUsageFlags() & MATUSAGE_SkeletalMesh) != 0; }
    bool IsUsedWithParticleSprites() const { return (GetUsageFlags() & MATUSAGE_ParticleSprites) != 0; }
    bool IsUsedWithBeamTrails() const { return (GetUsageFlags() & MATUSAGE_BeamTrails) != 0; }
    bool IsUsedWithParticleSubUV() const { return (GetUsageFlags() & MATUSAGE_ParticleSubUV) != 0; }
    bool IsUsedWithVFXBlurTrail() const { return (GetUsageFlags() & MATUSAGE_VFXBlurTrail) != 0; }
    bool IsMasked() const { return GetBlendMode() == BLEND_Masked; }
    bool IsTranslucent() const;
    // The owning material asset's VFXKind byte; -1 when the material has no asset.
    virtual int32 GetOwnerVFXKind() const { return -1; }

    // Compiles the graph and makes the shader map (every mesh-material type
    // and vertex factory that should cache). On failure the errors (each
    // naming material and expression, or shader file and line) are logged
    // and kept, and the answer is false; draws then use the default material.
    bool CacheShaders(EShaderPlatform Platform = SP_GLSL330);
    bool HasValidShaderMap() const { return ShaderMap != nullptr; }
    const FMaterialShaderMap* GetShaderMap() const { return ShaderMap.get(); }
    const TArray<FString>& GetCompileErrors() const { return CompileErrors; }
    const FMaterialCompilationOutput& GetCompilationOutput() const { return Output; }

    // Fields the game's renderer writes per draw (desaturation and the screen
    // colour stamp), also on materials it only reads; render thread.
    mutable float DesaturationPercent = 0.0f;
    mutable FLinearColor LuminanceFactors{0.3f, 0.59f, 0.11f, 0.0f};
    mutable int32 VFXScreenMode = 0;

protected:
    FMaterialCompilationOutput Output;
    std::unique_ptr<FMaterialShaderMap> ShaderMap;
    TArray<FString> CompileErrors;
};

// The chunk of a property nothing is connected to (emissive black, opacity
// 1, specular power 15, normal +Z, ...).
int32 CompilePropertyDefault(EMaterialProperty Property, FMaterialCompiler* Compiler);

// Compiles every property of Material into Out (no shaders). False with the
// errors ("Material M, expression E: text") when any property fails.
bool CompileMaterialCode(const FMaterial& Material, FMaterialCompilationOutput& Out,
                         TArray<FString>& OutErrors);

// What the renderer draws a mesh with: the material and its parameter values.
class FMaterialRenderProxy
{
public:
    virtual ~FMaterialRenderProxy() = default;
    // The material to draw with: the default material when this one has no
    // valid shader map.
    virtual const FMaterial* GetMaterial() const = 0;
    // Parameter values; false when neither this proxy nor its parents know the name.
    virtual bool GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                                const FMaterialRenderContext& Context) const = 0;
    virtual bool GetScalarValue(FName ParameterName, float* OutValue,
                                const FMaterialRenderContext& Context) const = 0;
    virtual bool GetTextureValue(FName ParameterName, const FTexture** OutValue,
                                 const FMaterialRenderContext& Context) const = 0;
};

// A proxy that answers one vector parameter itself and passes the rest to
// its parent (canvas tiles' "Color", selection tints).
class FColoredMaterialRenderProxy : public FMaterialRenderProxy
{
public:
    FColoredMaterialRenderProxy(const FMaterialRenderProxy* InParent, const FLinearColor& InColor,
                                FName InColorParamName = FName(TEXT("Color")))
        : Parent(InParent), Color(InColor), ColorParamName(InColorParamName)
    {
    }
    const FMaterial* GetMaterial() const override { return Parent->GetMaterial(); }
    bool GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                        const FMaterialRenderContext& Context) const override;
    bool GetScalarValue(FName ParameterName, float* OutValue,
                        const FMaterialRenderContext& Context) const override;
    bool GetTextureValue(FName ParameterName, const FTexture** OutValue,
                         const FMaterialRenderContext& Context) const override;

    const FMaterialRenderProxy* Parent;
    FLinearColor Color;
    FName ColorParamName;
};

// The default material (a lit mid grey with "Color" and "Texture"
// parameters unused) and its proxy; its shaders are made on first use.
const FMaterial* GetDefaultMaterial();
const FMaterialRenderProxy* GetDefaultMaterialRenderProxy();
// A white texture every missing or unreadable texture falls back to.
const FTexture* GetDefaultTexture();
