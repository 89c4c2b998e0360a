/*
 * Answers the renderer's questions from two sources. Colour, hiding, tint and shadow decisions
 * read the render-side screen set afresh at each call, while canvas-scene ownership, pass flags,
 * the final pass and exact target sizes go to the hook object; without one, the engine's own
 * behaviour stands. Stamps and hidden flags written here are read later by the depth, base-pass
 * and light choices.
 */
#include "EngineHooks/Render/SceneHooks.h"

#include "EngineHooks/Render/VFXParameterProxy.h"
#include "EngineHooks/Render/VFXScreenCopy.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/RendererHooks.h"
#include "Platform/Render/Scene.h"

namespace
{
// Set while the canvas scene is asked, so that its own add and remove reach
// the engine's scene code.
bool GAddGuard = false;
// Separate from the add guard, so a remove issued while an add is being asked is still offered to
// the canvas scene.
bool GRemoveGuard = false;

// The proxy a translucent static mesh is drawn through, reset for each
// draw. Apart from the shared one: the renderer draws the translucent
// meshes after it collected every view's meshes, some of which hold the
// shared proxy (rendering thread only).
VFXParameterProxy& GetTranslucentMeshProxy()
{
    // One instance serves all wrapped draws: the pointer stays valid, but its content changes at
    // the next Reset, so a wrapped mesh must be drawn before the next one is wrapped.
    static VFXParameterProxy Proxy;
    return Proxy;
}

// True means the canvas scene took the component and the engine's scene code should leave it
// alone. A nested request of the same kind, a missing hook object or a component that is not a
// particle system gives false.
bool AskCanvasScene(UPrimitiveComponent* Component, bool& Guard, bool bAdd)
{
    CVFXAbstractClass* Hook = GetVFXHook();
    auto* Particles = Cast<UParticleSystemComponent>(Component);
    if (Guard || !Hook || !Particles)
        return false;
    Guard = true;
    const int32 Taken = bAdd ? Hook->AttachToCanvasScene(Particles) : Hook->DetachFromCanvasScene(Particles);
    Guard = false;
    return Taken != 0;
}
} // namespace

FSceneScreenParams ReadSceneScreenParams()
{
    return GetRenderScreenSet();
}

bool SceneHooks_AddPrimitive(UPrimitiveComponent* Component)
{
    return AskCanvasScene(Component, GAddGuard, true);
}

bool SceneHooks_RemovePrimitive(UPrimitiveComponent* Component)
{
    return AskCanvasScene(Component, GRemoveGuard, false);
}

void SceneHooks_StampMaterial(const FMaterial& Material)
{
    // Later shader choices read this stamp and not the live mode, so a material keeps its old
    // answer after a mode change until it is stamped again.
    Material.VFXScreenMode = ReadSceneScreenParams().Mode;
}

void SceneHooks_MarkElement(FPrimitiveSceneProxy& Proxy, uint8 Kind)
{
    // Outside the full state the flag is left as it is; the light passes' visibility test clears
    // it. While full, the last element marked decides for the whole proxy: kind 2 hides it,
    // another kind shows it again.
    if (ReadSceneScreenParams().bFull)
        Proxy.SetProxyFlag(FPrimitiveSceneProxy::VFXHiddenFlag, Kind == 2);
}

uint8 SceneHooks_GetDepthDrawKind(const FMaterial& Material)
{
    const int32 Kind = Material.GetOwnerVFXKind();
    // A stamped material whose owner kind is 1 falls through to the desaturation test: stamp 1,
    // owner kind 1 and desaturation 0.5 give 1, while the same material with owner kind 2 gives 2.
    if (Material.VFXScreenMode != 0 && Kind == 2)
        return 2;
    if (Material.DesaturationPercent != 0.0f && Kind == 1)
        return 1;
    return 0;
}

FLinearColor SceneHooks_TintLightColor(const FLinearColor& C)
{
    const FSceneScreenParams P = ReadSceneScreenParams();
    if (P.Mode == 0)
        return C;
    const FLinearColor& T = P.StagedTintColor;
    const float Pc = P.StagedBGPercent;
    // A linear blend, alpha included: red 0.2 towards a tint of 1.0 at 0.25 gives 0.2 + 0.8 * 0.25
    // = 0.4. The percentage is not clamped here, so a value above 1 overshoots the tint.
    return FLinearColor(C.R + (T.R - C.R) * Pc, C.G + (T.G - C.G) * Pc, C.B + (T.B - C.B) * Pc,
                        C.A + (T.A - C.A) * Pc);
}

bool SceneHooks_AllowShadowDepthMeshes()
{
    return ReadSceneScreenParams().BGPercent < 1.0f;
}

bool SceneHooks_GetClearColor(FLinearColor& OutColor)
{
    const FSceneScreenParams P = ReadSceneScreenParams();
    // On false the caller's colour is untouched, so it can hold the engine's clear colour
    // beforehand.
    if (!P.bFull)
        return false;
    OutColor = P.BGColor;
    return true;
}

void SceneHooks_SetFirstPass(bool bFirst)
{
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->FirstPassFlag = bFirst ? 1 : 0;
}

void SceneHooks_SetTranslucencyPass(bool bActive)
{
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->TranslucencyPassActive = bActive ? 1 : 0;
}

bool SceneHooks_DrawsTranslucencyOutsideFrustum(const FPrimitiveSceneProxy& Proxy)
{
    return (Proxy.GetProxyFlags() & FPrimitiveSceneProxy::ProxyFlag_Drawn2D) != 0;
}

bool SceneHooks_WrapTranslucentStaticMesh(const FMaterialRenderProxy*& InOutProxy, int32& OutStamp)
{
    if (ReadSceneScreenParams().Mode == 0)
        return false;
    VFXParameterProxy& Proxy = GetTranslucentMeshProxy();
    // Reset has to take the caller's proxy before the pointer is replaced; in the other order the
    // wrapper would be handed itself as its parent.
    Proxy.Reset(InOutProxy);
    InOutProxy = &Proxy;
    OutStamp = 1;
    return true;
}

bool SceneHooks_AllowFinalPass()
{
    CVFXAbstractClass* Hook = GetVFXHook();
    return !Hook || Hook->IsFrameAdvanceAllowed() != 0;
}

void SceneHooks_BeginDynamicPrimitives()
{
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->SetStateFlagA(1);
}

void SceneHooks_EndDynamicPrimitives()
{
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->SetStateFlagA(0);
}

bool SceneHooks_ExactSizeTargets()
{
    CVFXAbstractClass* Hook = GetVFXHook();
    return Hook && Hook->bExactRenderTargetResize != 0;
}

FSceneInterface* SceneHooks_GetCanvasScene()
{
    CVFXAbstractClass* Hook = GetVFXHook();
    return Hook ? static_cast<FSceneInterface*>(Hook->GetCanvasScene()) : nullptr;
}

void InstallSceneHooks()
{
    FRendererHooks& H = GetRendererHooks();
    H.AddPrimitive = &SceneHooks_AddPrimitive;
    H.RemovePrimitive = &SceneHooks_RemovePrimitive;
    H.StampMaterial = &SceneHooks_StampMaterial;
    H.MarkElement = &SceneHooks_MarkElement;
    H.GetDepthDrawKind = &SceneHooks_GetDepthDrawKind;
    H.TintLightColor = &SceneHooks_TintLightColor;
    H.AllowShadowDepthMeshes = &SceneHooks_AllowShadowDepthMeshes;
    H.GetClearColor = &SceneHooks_GetClearColor;
    H.SetFirstPass = &SceneHooks_SetFirstPass;
    H.SetTranslucencyPass = &SceneHooks_SetTranslucencyPass;
    H.DrawsTranslucencyOutsideFrustum = &SceneHooks_DrawsTranslucencyOutsideFrustum;
    H.WrapTranslucentStaticMesh = &SceneHooks_WrapTranslucentStaticMesh;
    H.AllowFinalPass = &SceneHooks_AllowFinalPass;
    H.BeginDynamicPrimitives = &SceneHooks_BeginDynamicPrimitives;
    H.EndDynamicPrimitives = &SceneHooks_EndDynamicPrimitives;
    H.ExactSizeTargets = &SceneHooks_ExactSizeTargets;
}
