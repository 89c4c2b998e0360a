/*
 * Passes each material query on to the parent proxy, except the one scalar it computes from its
 * own opacity. With no parent, the other queries answer null or false. The shared instance starts
 * that way and keeps its last values between draws.
 */
#include "EngineHooks/Integration/PolyShadowMaterialProxy.h"

#include "EngineHooks/Integration/GameHardcodedNames.h"

const FMaterial* FPolyShadowMaterialProxy::GetMaterial() const
{
    return Parent ? Parent->GetMaterial() : nullptr;
}

bool FPolyShadowMaterialProxy::GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                                              const FMaterialRenderContext& Context) const
{
    return Parent && Parent->GetVectorValue(ParameterName, OutValue, Context);
}

bool FPolyShadowMaterialProxy::GetScalarValue(FName ParameterName, float* OutValue,
                                              const FMaterialRenderContext& Context) const
{
    // Tested ahead of the parent, so this name gets an answer even without one: a stored opacity
    // of 0.3 gives 0.7.
    if (IsHardcodedName(ParameterName, NAME_PolyShadowOpacity))
    {
        *OutValue = 1.0f - Opacity;
        return true;
    }
    return Parent && Parent->GetScalarValue(ParameterName, OutValue, Context);
}

bool FPolyShadowMaterialProxy::GetTextureValue(FName ParameterName, const FTexture** OutValue,
                                               const FMaterialRenderContext& Context) const
{
    return Parent && Parent->GetTextureValue(ParameterName, OutValue, Context);
}

FPolyShadowMaterialProxy& GetPolyShadowMaterialProxy()
{
    static FPolyShadowMaterialProxy Proxy;
    return Proxy;
}
