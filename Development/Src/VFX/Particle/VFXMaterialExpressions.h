// The effects' material-graph nodes (package "Engine"): the per-mesh status
// rim, the background-colour treatment and its alpha, the map colour and the
// named vector and scalar parameters. Each compiles through the engine's
// material compiler with the fixed parameter names the renderer answers.
#pragma once

#include "Platform/Engine/Material.h"

// One output of a node: its name and the channels it takes (all clear: the
// whole value).
struct FVFXExpressionOutput
{
    const TCHAR* Name;
    bool bMask;
    bool R, G, B, A;
};

// "VFXStatus": the rim and colour of the mesh's VFX status over the input
// normal ((0, 0, 0) when unconnected), through GetVFXStatus.
class UMaterialExpressionVFXStatus : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXStatus, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    // One unnamed output masked to red, green and blue.
    virtual TArray<FVFXExpressionOutput> GetOutputs() const;
    // The input that was From reads To.
    virtual void SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To);
    // The input chunk, or (0, 0, 0) when nothing is connected.
    int32 CompileInputOrZero(FMaterialCompiler* Compiler) const;
    // Content saved below licensee version 8 predates the node's current
    // code: the owning material compiles its shaders again.
    void PostLoad() override;

    FName ParameterName;
    FExpressionInput Input;
};

// The status only for the mesh whose id check matches: own scalar parameter
// (default 0) against "VFXIDCheck" (default 1), else the input unchanged.
class UMaterialExpressionVFXStatusID : public UMaterialExpressionVFXStatus
{
    DECLARE_CLASS(UMaterialExpressionVFXStatusID, UMaterialExpressionVFXStatus, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
};

// The input colour under the screen's background colour, through GetVFXBGColor.
class UMaterialExpressionVFXBGColor : public UMaterialExpressionVFXStatus
{
    DECLARE_CLASS(UMaterialExpressionVFXBGColor, UMaterialExpressionVFXStatus, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
};

// The input alpha (1 when unconnected) times "VFXBGColorAlphaParam" while
// "VFXBGColorFlag" is 1.
class UMaterialExpressionVFXBGColorAlpha : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXBGColorAlpha, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    void SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To);
    FExpressionInput Input;
};

// The map colour "VFXMapColor" with the node's own defaults (its own name is
// only shown); outputs RGB, R, G, B, A.
class UMaterialExpressionVFXColor : public UMaterialExpressionVectorParameter
{
    DECLARE_CLASS(UMaterialExpressionVFXColor, UMaterialExpressionVectorParameter, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    TArray<FVFXExpressionOutput> GetOutputs() const;
};

// A vector parameter of the node's own name and default; outputs as VFXColor.
class UMaterialExpressionVFXVector : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXVector, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    TArray<FVFXExpressionOutput> GetOutputs() const;
    FName ParameterName;
    float DefaultR = 0.0f, DefaultG = 0.0f, DefaultB = 0.0f, DefaultA = 0.0f;
};

// A scalar parameter of the node's own name and default.
class UMaterialExpressionVFXConstant : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXConstant, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    FName ParameterName;
    float DefaultValue = 0.0f;
};

// The panner: the coordinate (texture coordinate 0 when unconnected) plus
// time (the time input, or game time) times the two speeds.
class UMaterialExpressionVFXPanner : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXPanner, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    FExpressionInput Coordinate;
    FExpressionInput Time;
    float SpeedX = 0.0f;
    float SpeedY = 0.0f;
};

// Sub-UV texture parameters. Our textures carry no unpack range, so a
// sample unpacks as itself (range 0..1). A texture that is neither a
// UTexture2D nor a render target compiles as the plain parameter sample;
// none at all is an error.
class UMaterialExpressionVFXSubUVBase : public UMaterialExpressionTextureSampleParameter2D
{
    DECLARE_CLASS(UMaterialExpressionVFXSubUVBase, UMaterialExpressionTextureSampleParameter2D,
                  CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;

protected:
    // The node's code for an accepted texture parameter.
    virtual int32 CompileSubUV(FMaterialCompiler* Compiler, int32 Texture) = 0;
    virtual FString MissingTextureError() const = 0;
    // The texture sampled at Coordinate x "TextureScaleParameter" + "TextureOffsetParameter".
    static int32 ScaledSample(FMaterialCompiler* Compiler, int32 Texture, int32 Coordinate);
};

// The lerp from the sample at texture coordinate 0 to the one at 1 by the
// red of texture coordinate 2 (the particle's sub-image blend).
class UMaterialExpressionVFXParticleSubUV : public UMaterialExpressionVFXSubUVBase
{
    DECLARE_CLASS(UMaterialExpressionVFXParticleSubUV, UMaterialExpressionVFXSubUVBase, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    FString GetCaption() const override;

protected:
    int32 CompileSubUV(FMaterialCompiler* Compiler, int32 Texture) override;
    FString MissingTextureError() const override;
};

// One sample at the scaled and offset coordinate (texture coordinate 0 when unconnected).
class UMaterialExpressionVFXMeshSubUV : public UMaterialExpressionVFXSubUVBase
{
    DECLARE_CLASS(UMaterialExpressionVFXMeshSubUV, UMaterialExpressionVFXSubUVBase, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    FString GetCaption() const override;

protected:
    int32 CompileSubUV(FMaterialCompiler* Compiler, int32 Texture) override;
    FString MissingTextureError() const override;
};

// The two scaled and offset samples at texture coordinates 0 and 1, blended
// as the particle node does.
class UMaterialExpressionVFXEffectSubUV : public UMaterialExpressionVFXSubUVBase
{
    DECLARE_CLASS(UMaterialExpressionVFXEffectSubUV, UMaterialExpressionVFXSubUVBase, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    FString GetCaption() const override;

protected:
    int32 CompileSubUV(FMaterialCompiler* Compiler, int32 Texture) override;
    FString MissingTextureError() const override;
};

// The scene colour at the coordinate (the pixel's own place when
// unconnected). Our scene colour is one texture: the kind is kept, both
// kinds read it; the filter bit is kept for the text form.
class UMaterialExpressionVFXSceneTexture : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXSceneTexture, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    TArray<FVFXExpressionOutput> GetOutputs() const;
    FExpressionInput Coordinates;
    uint8 SceneTextureType = 0; // 0 scene colour, 1 previous scene colour
    uint8 Flags = 0;            // bit 0: filtered
};

// The scene colour at the pixel's screen UV moved by the red and green of
// "VFXTrailBlurParam".
class UMaterialExpressionVFXTrailBlurTexture : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXTrailBlurTexture, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    TArray<FVFXExpressionOutput> GetOutputs() const;
    uint8 SceneTextureType = 0;
};

// The scene colour at texture coordinate 0 times the mask texture at
// texture coordinate 1.
class UMaterialExpressionVFXBlurMask : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXBlurMask, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    TArray<FVFXExpressionOutput> GetOutputs() const;
    UTexture* Texture = nullptr;
    uint8 SceneTextureType = 0;
};

// Depth-biased alpha: the alpha (1 when unconnected, else its first
// component) faded where the scene behind comes near, over (1 - Bias) x
// BiasScale x "VFXDepthBiasScale" (Bias 0.5 when unconnected); the plain
// alpha while "VFXDepthBiasScale" is 0.
class UMaterialExpressionVFXDepthBiasedAlpha : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXDepthBiasedAlpha, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    void SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To);
    uint8 bNormalize = 0; // kept for the text form
    float BiasScale = 1.0f;
    FExpressionInput Alpha;
    FExpressionInput Bias;
};

// Depth-biased blend: the scene colour mixed toward the RGB input ((0, 0, 0)
// when unconnected) as the depth-biased alpha fades, over BiasScale x
// "VFXDepthBiasScale" (default 0), with the alpha input (1 when unconnected,
// a single float) appended; the plain RGB and alpha while the parameter is 0.
class UMaterialExpressionVFXDepthBiasedBlend : public UMaterialExpression
{
    DECLARE_CLASS(UMaterialExpressionVFXDepthBiasedBlend, UMaterialExpression, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    void SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To);
    uint8 bNormalize = 0; // kept for the text form
    float BiasScale = 1.0f;
    FExpressionInput RGB;
    FExpressionInput Alpha;
    FExpressionInput Bias;
};

// Depth-bias blend of a texture: the texture's sample at the coordinate
// (texture coordinate 0 when unconnected) mixed over the scene colour by
// how far the scene lies behind, within Bias (0.5 when unconnected) x
// BiasScale x "VFXDepthBiasScale"; the plain sample while the parameter is
// 0. The sample's alpha is kept.
class UMaterialExpressionVFXDepthBiasBlend : public UMaterialExpressionTextureSample
{
    DECLARE_CLASS(UMaterialExpressionVFXDepthBiasBlend, UMaterialExpressionTextureSample, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    int32 Compile(FMaterialCompiler* Compiler) override;
    FString GetCaption() const override;
    void SwapReferenceTo(UMaterialExpression* From, UMaterialExpression* To);
    uint8 bNormalize = 0; // kept for the text form
    float BiasScale = 1.0f;
    FExpressionInput Bias;
};

// The five outputs of the colour nodes: RGB, R, G, B, A.
TArray<FVFXExpressionOutput> GetVFXColorOutputs();

// The class-identity queries of the family: the engine base each node class
// is declared on ("MaterialExpressionParameter", ...; null for a class
// outside the family), and whether the class's direct super is another one.
const TCHAR* GetVFXExpressionEngineBase(const UClass* Class);
bool IsVFXExpressionOffEngineBase(const UClass* Class);
