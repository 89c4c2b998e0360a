/*
 * Switches light drawing policies between the engine's pixel shader and its effect variants. The
 * wanted kind comes from the material; when it differs from the policy's, a type name is composed
 * and searched for in the material's mesh shader map. Dynamic draws and proxy visibility follow
 * the live full flag instead.
 */
#include "EngineHooks/Render/VFXLightChoice.h"

#include "EngineHooks/Render/SceneHooks.h"
#include "EngineHooks/Render/VFXLightShaders.h"
#include "Platform/Render/DrawingPolicy.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/RendererHooks.h"

#include <string>

namespace
{
constexpr size_t GNameBufferSize = 256;
constexpr size_t GPrefixLength = 18; // "TLightPixelShaderF"
} // namespace

uint8 GetWantedVFXKind(const FMaterial& Material)
{
    // The same rule picks the depth draws' kind.
    return SceneHooks_GetDepthDrawKind(Material);
}

// With kind 2, "TLightPixelShaderFPointLightPolicy" becomes
// "TLightPixelShaderFVFXBGColorPointLightPolicy". With kind 0 the default name comes out
// unchanged, so a return to the engine's shader uses the same search.
FString ComposeVFXLightPixelShaderName(const FString& DefaultTypeName, int32 WantedKind)
{
    std::u16string Name = u"TLightPixelShaderF";
    if (WantedKind == 1)
        Name += u"VFXDesaturation";
    else if (WantedKind == 2)
        Name += u"VFXBGColor";
    const std::u16string Default(*DefaultTypeName);
    // A name of 18 characters or fewer adds nothing; the test also keeps substr from throwing on a
    // shorter one.
    if (Default.size() > GPrefixLength)
        Name += Default.substr(GPrefixLength);
    // One place is kept for the terminator, so at most 255 characters remain.
    if (Name.size() > GNameBufferSize - 1)
        Name.resize(GNameBufferSize - 1);
    return FString(Name.c_str());
}

void UpdateVFXLightPixelShader(FMeshLightingDrawingPolicy& Policy)
{
    const FMaterial* Material = Policy.GetMaterial();
    if (!Material)
        return;
    const uint8 Wanted = GetWantedVFXKind(*Material);
    if (Wanted == Policy.GetVFXKind())
        return;
    const FShaderType* Default = Policy.GetDefaultPixelShaderType();
    const FMeshMaterialShaderMap* Map = Policy.GetMeshShaderMap();
    // Leaving before the kind is stored means a later call will see the difference again and
    // retry.
    if (!Default || !Map)
        return;
    TArray<FShader*> Shaders;
    Map->GetShaderList(Shaders);
    const FString Name = ComposeVFXLightPixelShaderName(Default->GetName(), Wanted);
    const FShader* Found = nullptr;
    for (const FShader* Shader : Shaders)
        if (Shader->GetType()->GetName().Equals(Name, ESearchCase::CaseSensitive))
        {
            Found = Shader;
            break;
        }
    // None: the kind, shader and bound shader state stay; the next batch tries again.
    if (!Found)
        return;
    Policy.SetVFXPixelShader(Wanted, Found->GetType());
    // A policy drawn before gets the new pair's state now (the vertex shader never changes).
    const FVertexFactory* Factory = Policy.GetVertexFactory();
    // A policy that lacks a vertex shader or a vertex declaration still takes the new kind, but
    // gets no bound state here, because the state needs both of them and the pixel shader.
    if (Policy.GetVertexShader() && Factory && Factory->GetDeclaration())
        Policy.SetBoundShaderState(
            GetPassBoundShaderState(Factory->GetDeclaration(), Policy.GetVertexShader(), Found));
}

bool SkipVFXLightDynamicMesh(uint8 Set)
{
    return Set == 2 && ReadSceneScreenParams().bFull;
}

bool IsShownUnderVFXHiddenFlag(const FPrimitiveSceneProxy& Proxy, const FSceneView&)
{
    if (!ReadSceneScreenParams().bFull)
    {
        // The flag belongs to the rendering thread's proxy; the test is where it is cleared.
        const_cast<FPrimitiveSceneProxy&>(Proxy).SetProxyFlag(FPrimitiveSceneProxy::VFXHiddenFlag, false);
        return true;
    }
    // Reached only while the effect is full, when the flag holds the last mark made by the draw
    // lists.
    return (Proxy.GetProxyFlags() & FPrimitiveSceneProxy::VFXHiddenFlag) == 0;
}

void InstallVFXLightHooks()
{
    FRendererHooks& H = GetRendererHooks();
    H.GetLightVFXKind = &GetWantedVFXKind;
    H.SkipLightDynamicMesh = &SkipVFXLightDynamicMesh;
    H.GetVFXLightShaderType = &GetVFXLightShaderType;
    H.UpdateLightPixelShader = &UpdateVFXLightPixelShader;
    SetPrimitiveShownHook(&IsShownUnderVFXHiddenFlag);
}
