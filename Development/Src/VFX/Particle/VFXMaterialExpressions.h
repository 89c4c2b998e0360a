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

// The five outputs of the colour nodes: RGB, R, G, B, A.
TArray<FVFXExpressionOutput> GetVFXColorOutputs();
