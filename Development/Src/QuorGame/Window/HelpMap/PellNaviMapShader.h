// The navigation map's simple element pixel shader: the map texture with
// gamma, cut to a circle of Radius texels around CenterPos in a texture of
// TexSize texels. A global shader type of the renderer.
#pragma once

#include "Platform/Render/GlobalShader.h"

class FPellNaviMap_SimpleElementPixelShader : public FGlobalShader
{
    DECLARE_SHADER_TYPE(FPellNaviMap_SimpleElementPixelShader, Global);

public:
    // Every parameter unbound (a shader being loaded).
    FPellNaviMap_SimpleElementPixelShader() = default;
    // Binds the parameters the stage declares; a missing one stays unbound.
    explicit FPellNaviMap_SimpleElementPixelShader(const FShaderCompiledInitializer& Initializer);
    // After the engine's data: the sampler, then Gamma, SceneColorBiasFactor,
    // CenterPos, TexSize and Radius.
    bool Serialize(FArchive& Ar) override;

    // Sets the bound parameters of the current state; unbound ones set nothing.
    void SetParameters(FRHIBoundShaderState* State, FTextureRHIParamRef Texture,
                       FSamplerStateRHIParamRef Sampler, float Gamma, const FVector2D& CenterPos,
                       const FVector2D& TexSize, float Radius) const;

    FShaderResourceParameter TextureParameter;
    FShaderParameter GammaParameter;
    FShaderParameter SceneColorBiasFactorParameter;
    FShaderParameter CenterPosParameter;
    FShaderParameter TexSizeParameter;
    FShaderParameter RadiusParameter;
};
