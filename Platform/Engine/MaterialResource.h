// The render side of material assets: the FMaterial of a UMaterial and the
// proxy that answers a material's parameters from its expressions.
#pragma once

#include "Platform/Engine/Material.h"

class FMaterialResource : public FMaterial
{
public:
    explicit FMaterialResource(UMaterial* InMaterial) : Material(InMaterial) {}
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* Compiler) const override;
    FString GetFriendlyName() const override;
    EBlendMode GetBlendMode() const override;
    EMaterialLightingModel GetLightingModel() const override;
    bool IsTwoSided() const override;
    bool IsWireframe() const override;
    float GetOpacityMaskClipValue() const override;
    uint32 GetUsageFlags() const override;
    int32 GetOwnerVFXKind() const override;
    UMaterial* GetMaterial() const { return Material; }

private:
    UMaterial* Material;
};

// The default instance of a material: its parameters are the expressions'
// defaults; a material without valid shaders draws as the default material.
class FDefaultMaterialInstance : public FMaterialRenderProxy
{
public:
    explicit FDefaultMaterialInstance(UMaterial* InMaterial) : Material(InMaterial) {}
    const FMaterial* GetMaterial() const override;
    bool GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                        const FMaterialRenderContext& Context) const override;
    bool GetScalarValue(FName ParameterName, float* OutValue,
                        const FMaterialRenderContext& Context) const override;
    bool GetTextureValue(FName ParameterName, const FTexture** OutValue,
                         const FMaterialRenderContext& Context) const override;

private:
    UMaterial* Material;
};
