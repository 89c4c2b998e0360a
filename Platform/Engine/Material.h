// Materials as assets: UMaterialInterface (what a primitive draws with),
// UMaterial (a graph of expressions, blend mode, lighting model, VFXKind,
// usage flags) and the expressions. A material compiles through the render
// side's FMaterialCompiler into GLSL; its render proxy answers parameter
// values from the expressions' defaults.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Render/Material.h"

#include <memory>

class UMaterial;
class UMaterialExpression;
class UTexture;

class UMaterialInterface : public UObject
{
    DECLARE_CLASS(UMaterialInterface, UObject, CLASS_Abstract, Engine)

public:
    // The material at the root of the instance chain (the default material
    // when there is none).
    virtual UMaterial* GetMaterial() { return nullptr; }
    // What the renderer draws with; never null.
    virtual const FMaterialRenderProxy* GetRenderProxy() const = 0;
    // Parameter values along the chain; false when nobody sets the name.
    virtual bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const = 0;
    virtual bool GetScalarParameterValue(FName ParameterName, float& OutValue) const = 0;
    virtual bool GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const = 0;
};

// One input of an expression or a material: the expression feeding it and
// the channels taken (Mask 0: all).
struct FExpressionInput
{
    DECLARE_STRUCT(FExpressionInput)
    static void StaticRegisterProperties(UScriptStruct*);

    UMaterialExpression* Expression = nullptr;
    int32 Mask = 0;
    int32 MaskR = 0;
    int32 MaskG = 0;
    int32 MaskB = 0;
    int32 MaskA = 0;

    bool IsConnected() const { return Expression != nullptr; }
    // The input's chunk (masked), or -1 after an error.
    int32 Compile(FMaterialCompiler* Compiler) const;
};

class UMaterialExpression : public UObject
{
    DECLARE_CLASS(UMaterialExpression, UObject, CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    // The expression's chunk; -1 after an error reported through the compiler.
    virtual int32 Compile(FMaterialCompiler* Compiler) = 0;
    // For errors: "TextureSample" (the class name without the prefix).
    virtual FString GetCaption() const;
    // Compiles through the compiler's cache (once per compile, loops refused).
    int32 CompileCached(FMaterialCompiler* Compiler);
    // Editor placement, kept for the text form.
    int32 MaterialExpressionEditorX = 0;
    int32 MaterialExpressionEditorY = 0;
    FString Desc;
};

// Declares an expression class with a Compile.
#define VDK_MATERIAL_EXPRESSION(TClass)                                                                      \
    DECLARE_CLASS(TClass, UMaterialExpression, CLASS_None, Engine)                                           \
public:                                                                                                      \
    static void StaticRegisterProperties(UClass* Class);                                                     \
    int32 Compile(FMaterialCompiler* Compiler) override;

class UMaterialExpressionConstant : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionConstant)
    float R = 0.0f;
};
class UMaterialExpressionConstant2Vector : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionConstant2Vector)
    float R = 0.0f, G = 0.0f;
};
class UMaterialExpressionConstant3Vector : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionConstant3Vector)
    float R = 0.0f, G = 0.0f, B = 0.0f;
};
class UMaterialExpressionConstant4Vector : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionConstant4Vector)
    float R = 0.0f, G = 0.0f, B = 0.0f, A = 0.0f;
};
class UMaterialExpressionScalarParameter : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionScalarParameter)
    FName ParameterName;
    float DefaultValue = 0.0f;
};
class UMaterialExpressionVectorParameter : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionVectorParameter)
    FName ParameterName;
    float DefaultR = 0.0f, DefaultG = 0.0f, DefaultB = 0.0f, DefaultA = 0.0f;
};
class UMaterialExpressionTextureCoordinate : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionTextureCoordinate)
    int32 CoordinateIndex = 0;
    float UTiling = 1.0f;
    float VTiling = 1.0f;
};
// Samples Texture at Coordinates (texture coordinate 0 when unconnected).
class UMaterialExpressionTextureSample : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionTextureSample)
    UTexture* Texture = nullptr;
    FExpressionInput Coordinates;
};
// A texture sample whose texture is the parameter ParameterName (Texture the default).
class UMaterialExpressionTextureSampleParameter2D : public UMaterialExpressionTextureSample
{
    DECLARE_CLASS(UMaterialExpressionTextureSampleParameter2D, UMaterialExpressionTextureSample, CLASS_None,
                  Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FName ParameterName;
};
class UMaterialExpressionVertexColor : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionVertexColor)
};
// Scene colour behind the pixel (at Coordinates when connected).
class UMaterialExpressionSceneTexture : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionSceneTexture)
    FExpressionInput Coordinates;
};
class UMaterialExpressionSceneDepth : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionSceneDepth)
    FExpressionInput Coordinates;
};
class UMaterialExpressionScreenPosition : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionScreenPosition)
};
class UMaterialExpressionTime : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionTime)
    uint8 bIgnorePause = 0; // real time
};

// Two-input arithmetic: A op B.
class UMaterialExpressionAdd : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionAdd)
    FExpressionInput A, B;
};
class UMaterialExpressionSubtract : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionSubtract)
    FExpressionInput A, B;
};
class UMaterialExpressionMultiply : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionMultiply)
    FExpressionInput A, B;
};
class UMaterialExpressionDivide : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionDivide)
    FExpressionInput A, B;
};
class UMaterialExpressionDotProduct : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionDotProduct)
    FExpressionInput A, B;
};
class UMaterialExpressionPower : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionPower)
    FExpressionInput Base, Exponent;
};
class UMaterialExpressionSine : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionSine)
    FExpressionInput Input;
    float Period = 1.0f; // 0: radians as given
};
class UMaterialExpressionClamp : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionClamp)
    FExpressionInput Input, Min, Max; // Min/Max unconnected: 0 and 1
};
class UMaterialExpressionOneMinus : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionOneMinus)
    FExpressionInput Input;
};
class UMaterialExpressionComponentMask : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionComponentMask)
    FExpressionInput Input;
    uint8 R = 0, G = 0, B = 0, A = 0;
};
class UMaterialExpressionAppendVector : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionAppendVector)
    FExpressionInput A, B;
};
// A > B ? AGreaterThanB : A == B ? AEqualsB : ALessThanB (AEqualsB
// unconnected: ALessThanB).
class UMaterialExpressionIf : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionIf)
    FExpressionInput A, B, AGreaterThanB, AEqualsB, ALessThanB;
};
class UMaterialExpressionLinearInterpolate : public UMaterialExpression
{
    VDK_MATERIAL_EXPRESSION(UMaterialExpressionLinearInterpolate)
    FExpressionInput A, B, Alpha;
};
#undef VDK_MATERIAL_EXPRESSION

class FMaterialResource;
class FDefaultMaterialInstance;

class UMaterial : public UMaterialInterface
{
    DECLARE_CLASS(UMaterial, UMaterialInterface, CLASS_None, Engine)

public:
    UMaterial();
    ~UMaterial() override;
    static void StaticRegisterProperties(UClass* Class);
    // The base's post-load, the game's hook (it may set VFXKind), then the shaders.
    void PostLoad() override;
    void BeginDestroy() override;

    UMaterial* GetMaterial() override { return this; }
    const FMaterialRenderProxy* GetRenderProxy() const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const override;

    // Compiles the graph and its shaders now (after editing); false with the
    // errors logged, the material then draws as the default material.
    bool CacheResourceShaders();
    const FMaterial* GetMaterialResource() const;
    uint32 GetUsageFlags() const;

    FExpressionInput DiffuseColor;
    FExpressionInput SpecularColor;
    FExpressionInput SpecularPower;
    FExpressionInput Normal;
    FExpressionInput EmissiveColor;
    FExpressionInput Opacity;
    FExpressionInput OpacityMask;
    FExpressionInput Distortion;
    uint8 BlendMode = BLEND_Opaque;  // EBlendMode
    uint8 LightingModel = MLM_Phong; // EMaterialLightingModel
    uint8 VFXKind = 0;               // 0 none, 1 desaturation, 2 background colour
    float OpacityMaskClipValue = 0.3333f;
    uint8 TwoSided = 0;
    uint8 Wireframe = 0;
    uint8 bUsedWithSkeletalMesh = 0;
    uint8 bUsedWithParticleSprites = 0;
    uint8 bUsedWithBeamTrails = 0;
    uint8 bUsedWithParticleSubUV = 0;
    uint8 bUsedWithStaticLighting = 0;
    uint8 bUsedWithLensFlare = 0;
    uint8 bUsedWithMeshParticles = 0;
    uint8 bUsedWithVFXBlurTrail = 0;
    TArray<UMaterialExpression*> Expressions;

    // Called after the base post-load of every material (the game's
    // colour-mode rule sets VFXKind there). Null: nothing.
    using FPostLoadHook = void (*)(UMaterial* Material);
    static void SetPostLoadHook(FPostLoadHook Hook);
    // Asked first by every material's render proxy for a vector or scalar
    // parameter; true when it supplied the value. Null: nothing.
    using FVectorParameterHook = bool (*)(FName ParameterName, FLinearColor& OutValue);
    using FScalarParameterHook = bool (*)(FName ParameterName, float& OutValue);
    static void SetRenderProxyParameterHooks(FVectorParameterHook Vector, FScalarParameterHook Scalar);

    // "EngineMaterials.DefaultMaterial": made in code when the package is
    // not there; always valid.
    static UMaterial* GetDefaultMaterial();
    // Makes the engine's default material (a lit mid grey) in Outer.
    static UMaterial* MakeDefaultMaterial(UObject* Outer, EObjectFlags Flags);

private:
    std::unique_ptr<FMaterialResource> MaterialResource;
    std::unique_ptr<FDefaultMaterialInstance> DefaultInstance;
};

// Makes the class objects of materials, their expressions, instances and
// textures (the engine's class registration calls it).
void appRegisterMaterialClasses();
