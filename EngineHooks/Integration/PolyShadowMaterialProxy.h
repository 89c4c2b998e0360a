// The material proxy of polygon shadows: another material's proxy whose
// "PolyShadowOpacity" scalar answers 1 - the stored opacity.
#pragma once

#include "Platform/Render/Material.h"

class FPolyShadowMaterialProxy : public FMaterialRenderProxy
{
public:
    FPolyShadowMaterialProxy() = default;
    FPolyShadowMaterialProxy(const FMaterialRenderProxy* InParent, float InOpacity)
        : Parent(InParent), Opacity(InOpacity)
    {
    }

    const FMaterial* GetMaterial() const override;
    bool GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                        const FMaterialRenderContext& Context) const override;
    bool GetScalarValue(FName ParameterName, float* OutValue,
                        const FMaterialRenderContext& Context) const override;
    bool GetTextureValue(FName ParameterName, const FTexture** OutValue,
                         const FMaterialRenderContext& Context) const override;

    const FMaterialRenderProxy* Parent = nullptr;
    float Opacity = 0.0f;
};

// The one proxy the skeletal-mesh drawing shares for its polygon shadows,
// made on first use; the drawing sets Parent and Opacity before each draw.
// Rendering thread.
FPolyShadowMaterialProxy& GetPolyShadowMaterialProxy();
