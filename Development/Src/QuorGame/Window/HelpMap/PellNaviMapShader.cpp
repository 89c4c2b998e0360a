/*
 * Ties a pixel shader class to its GLSL source and hands it its values. The constructor looks up
 * each parameter by name in the compiled shader's map, Serialize stores those bindings with the
 * shader, and SetParameters sends values through them before a draw. The strings must match the
 * names in the GLSL source, since a mismatch only leaves the parameter unbound.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMapShader.h"

IMPLEMENT_SHADER_TYPE(, FPellNaviMap_SimpleElementPixelShader,
                      TEXT("QuorNaviMap_SimpleElementPixelShader.glsl"), TEXT("Main"), SF_Pixel, 502, 0, 0)

FPellNaviMap_SimpleElementPixelShader::FPellNaviMap_SimpleElementPixelShader(
    const FShaderCompiledInitializer& Initializer)
    : FGlobalShader(Initializer)
{
    const FShaderParameterMap& Map = Initializer.ParameterMap;
    // Every one optional in effect: a missing parameter is not an error.
    TextureParameter.Bind(Map, TEXT("Texture"), true);
    GammaParameter.Bind(Map, TEXT("Gamma"), true);
    SceneColorBiasFactorParameter.Bind(Map, TEXT("SceneColorBiasFactor"), true);
    CenterPosParameter.Bind(Map, TEXT("CenterPos"), true);
    TexSizeParameter.Bind(Map, TEXT("TexSize"), true);
    RadiusParameter.Bind(Map, TEXT("Radius"), true);
}

bool FPellNaviMap_SimpleElementPixelShader::Serialize(FArchive& Ar)
{
    // The engine's part must come first and the parameters in this fixed order, as the same
    // statement both saves and loads. Reordering or inserting one would misread shaders stored
    // earlier.
    const bool bStale = FGlobalShader::Serialize(Ar);
    Ar << TextureParameter << GammaParameter << SceneColorBiasFactorParameter << CenterPosParameter
       << TexSizeParameter << RadiusParameter;
    return bStale;
}

void FPellNaviMap_SimpleElementPixelShader::SetParameters(FRHIBoundShaderState* State,
                                                          FTextureRHIParamRef Texture,
                                                          FSamplerStateRHIParamRef Sampler, float Gamma,
                                                          const FVector2D& CenterPos,
                                                          const FVector2D& TexSize, float Radius) const
{
    SetTextureParameter(State, TextureParameter, Texture, Sampler);
    // The values go to the bound shader state passed in, so that state must be the one used for
    // the draw.
    SetShaderValue(State, GammaParameter, Gamma);
    SetShaderValue(State, CenterPosParameter, CenterPos);
    SetShaderValue(State, TexSizeParameter, TexSize);
    SetShaderValue(State, RadiusParameter, Radius);
}
