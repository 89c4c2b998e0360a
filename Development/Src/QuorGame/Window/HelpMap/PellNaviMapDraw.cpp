/*
 * Draws a navigation map's index lists with one of two cached shader states, one for display and
 * one for hit testing. PellNaviMap_QueueElements gives the canvas the elements and a callback, and
 * the callback later runs DrawNaviMapElements. That picks the state, sets the transform once, then
 * sets texture, parameters and blending for each usable list before drawing it. The states are
 * built on first use and dropped in ReleaseRHI.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMapShader.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/GlobalShader.h"

#include <cmath>

namespace
{
// The renderer draws without a scene-colour bias.
constexpr int32 GSceneColorBiasExponent = 0;

// Hit testing: the vertex colour (the proxy's id) wherever the texture
// covers.
constexpr const char* GHitProxyPS = R"(#version 330
in vec2 VTexCoord;
in vec4 VColor;
uniform sampler2D Texture;
out vec4 OutColor;
void main()
{
    if (texture(Texture, VTexCoord).a <= 0.0)
        discard;
    OutColor = VColor;
}
)";

// The two bound shader states of the drawer, each made on first use over
// the simple-element vertex shader; they go with the device.
class FNaviMapDrawStates : public FRenderResource
{
public:
    FVertexShaderRHIRef VertexShader;
    FPixelShaderRHIRef HitProxyShader;
    FBoundShaderStateRHIRef NaviState;
    FBoundShaderStateRHIRef HitState;
    bool bNaviFailed = false, bHitFailed = false;

    // A failed build is remembered, so it is not tried and logged again on each draw until
    // ReleaseRHI clears the flag. Shader matters only while the state is being built; later calls
    // return the cached one.
    FRHIBoundShaderState* GetNavi(const FPellNaviMap_SimpleElementPixelShader* Shader)
    {
        if (!NaviState && !bNaviFailed)
        {
            FPixelShaderRHIParamRef Pixel = Shader ? Shader->GetPixelShader() : nullptr;
            NaviState = Make(Pixel, TEXT("navigation map"));
            bNaviFailed = !NaviState;
        }
        return NaviState;
    }
    // Works like GetNavi but makes its own pixel shader from GHitProxyPS. If that fails, Make gets
    // a null shader and returns no state.
    FRHIBoundShaderState* GetHit()
    {
        if (!HitState && !bHitFailed)
        {
            FString Error;
            HitProxyShader = RHICreatePixelShader(TEXT("NaviMapHitProxyPixelShader"), GHitProxyPS, Error);
            HitState = Make(HitProxyShader, TEXT("navigation map hit proxy"));
            bHitFailed = !HitState;
        }
        return HitState;
    }
    void ReleaseRHI() override
    {
        NaviState.SafeRelease();
        HitState.SafeRelease();
        HitProxyShader.SafeRelease();
        VertexShader.SafeRelease();
        // Clearing the flags lets the next draw try both builds again after the device's resources
        // are gone.
        bNaviFailed = bHitFailed = false;
    }
    FString GetFriendlyName() const override { return TEXT("navigation map draw states"); }

private:
    FBoundShaderStateRHIRef Make(FPixelShaderRHIParamRef Pixel, const TCHAR* What)
    {
        if (!IsInitialized())
            InitResource();
        FString Error;
        // Both states share this vertex shader, so only the first successful call creates it. A
        // missing shader or declaration leaves State null, which is logged and returned for the
        // caller to remember as a failure.
        if (!VertexShader)
            VertexShader = RHICreateVertexShader(TEXT("NaviMapSimpleElementVertexShader"),
                                                 GetSimpleElementVertexShaderSource(), Error);
        FVertexDeclarationRHIParamRef Declaration = GetSimpleElementVertexDeclaration();
        FBoundShaderStateRHIRef State;
        if (VertexShader && Pixel && Declaration)
            State = RHICreateBoundShaderState(Declaration, VertexShader, Pixel, Error);
        if (!State)
            GLog->Logf(NAME_Error, TEXT("The %s shaders did not build: %s"), What, *Error);
        return State;
    }
};
TGlobalResource<FNaviMapDrawStates> GNaviMapDrawStates;

int32 FindLocation(FRHIBoundShaderState* State, const TCHAR* Name)
{
    int32 Location = -1;
    uint32 Bytes = 0;
    if (!State->ParameterMap.FindParameterAllocation(Name, Location, Bytes))
        return -1;
    return Location;
}

FSamplerStateRHIParamRef SamplerOf(const FTexture* Texture)
{
    // A missing texture, or one without a sampler of its own, gets bilinear filtering.
    return Texture && Texture->SamplerStateRHI ? Texture->SamplerStateRHI.GetReference()
                                               : TStaticSamplerState<SF_Bilinear>::GetRHI();
}

// A list drawn over the shared vertices: whole triangles, every index
// naming a vertex.
bool IsDrawable(const FCanvasBatchedElements::FIndexList& List, size_t NumVertices)
{
    // With three vertices, indices 0, 1, 2 pass and 0, 1, 3 do not. The draw reads the vertices
    // straight from memory, so an index past the end would read beyond the array.
    if (List.Indices.size() < 3)
        return false;
    for (uint32 Index : List.Indices)
        if (Index >= NumVertices)
            return false;
    return true;
}
} // namespace

float PellNaviMap_SceneColorBiasFactor(ESimpleElementBlendMode BlendMode)
{
    // With the exponent at 0 the power is 1, so every mode now gets 1; an exponent of 2 would give
    // 4 and leave Modulate at 1.
    return BlendMode == SE_BLEND_Modulate ? 1.0f : std::exp2(float(GSceneColorBiasExponent));
}

bool DrawNaviMapElements(const FPellNaviMapElements& Elements, const FMatrix& Transform,
                         uint32 /*ViewportWidth*/, uint32 /*ViewportHeight*/, bool bHitTesting, float Gamma)
{
    if (Elements.IndexLists.empty() || !GDynamicRHI)
        return false;
    // When hit testing, the reference is built on a null map and must not be used; the code below
    // touches Navi only on the display path.
    const TShaderMapRef<FPellNaviMap_SimpleElementPixelShader> Navi(bHitTesting ? nullptr
                                                                                : GetGlobalShaderMap());
    FRHIBoundShaderState* State =
        bHitTesting ? GNaviMapDrawStates.GetHit() : GNaviMapDrawStates.GetNavi(*Navi);
    if (!State)
        return false;
    RHISetBlendState(TStaticBlendState<>::GetRHI());
    RHISetRasterizerState(TStaticRasterizerState<>::GetRHI());
    RHISetBoundShaderState(State);
    // Parameters belong to the bound state, so this has to follow RHISetBoundShaderState. All the
    // lists share the one transform.
    RHISetShaderParameter(FindLocation(State, TEXT("Transform")), &Transform, sizeof(FMatrix));
    const int32 HitTextureLocation = bHitTesting ? FindLocation(State, TEXT("Texture")) : -1;
    const FVector2D CenterPos(Elements.CenterX, Elements.CenterY);
    const FVector2D TexSize(Elements.TexWidth, Elements.TexHeight);
    const size_t NumVertices = Elements.Vertices.size();
    for (const FCanvasBatchedElements::FIndexList& List : Elements.IndexLists)
    {
        // An unusable list is skipped alone, and the others are still drawn.
        if (!IsDrawable(List, NumVertices))
            continue;
        FTextureRHIParamRef TextureRHI = List.Texture ? List.Texture->TextureRHI.GetReference() : nullptr;
        if (bHitTesting)
        {
            if (TextureRHI)
                RHISetShaderTexture(HitTextureLocation, TextureRHI, SamplerOf(List.Texture));
            // The colours are ids here, so the list's own blend mode is not applied: a mix of two
            // ids would no longer name either.
            RHISetBlendState(TStaticBlendState<>::GetRHI());
        }
        else
        {
            Navi->SetParameters(State, TextureRHI, SamplerOf(List.Texture), Gamma, CenterPos, TexSize,
                                Elements.Radius);
            SetShaderValue(State, Navi->SceneColorBiasFactorParameter,
                           PellNaviMap_SceneColorBiasFactor(List.BlendMode));
            RHISetBlendState(GetSimpleElementBlendState(List.BlendMode));
        }
        // The division drops leftover indices: 7 indices draw 2 triangles.
        RHIDrawIndexedPrimitiveUP(PT_TriangleList, 0, uint32(NumVertices), uint32(List.Indices.size() / 3),
                                  List.Indices.data(), sizeof(uint32), Elements.Vertices.data(),
                                  sizeof(FSimpleElementVertex));
    }
    // True means the drawer ran, even if each list was skipped.
    return true;
}

void PellNaviMap_QueueElements(FCanvas* Canvas, std::shared_ptr<const FPellNaviMapElements> Elements)
{
    if (!Canvas || !Elements)
        return;
    // The callback's static_cast is unchecked and holds because the elements queued with it are
    // FPellNaviMapElements. The gamma is read now, when queuing, not when the callback draws.
    Canvas->DrawBatchedElements(
        Elements,
        [](const FCanvasBatchedElements& Batched, const FMatrix& Transform, uint32 SizeX, uint32 SizeY,
           bool bHitTesting, float Gamma)
        {
            return DrawNaviMapElements(static_cast<const FPellNaviMapElements&>(Batched), Transform, SizeX,
                                       SizeY, bHitTesting, Gamma);
        },
        appGetDisplayGamma());
}
