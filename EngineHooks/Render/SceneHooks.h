// The game's steps in the scene and its renderer: the effect canvas scene
// takes the particle components it wants, draw lists stamp materials with
// the screen colour mode and hide background-colour draws while the effect
// is full, depth draws carry a VFX kind, lights blend towards the screen
// tint, shadow-depth lists stay empty under a full background colour, the
// clear takes the background colour, translucent static meshes answer the
// screen colour's parameters, primitives drawn in 2D keep their
// translucency outside a view's frustum, and the renderer's first-pass and
// translucency flags, final pass, dynamic-primitive bracket and exact-size
// targets follow the hook object.
//
// Left out: the height fog's tint and the lens flares' skips (nothing draws
// fog or flares), and the vehicle wheels' particle components (there are no
// vehicles).
#pragma once

#include "Platform/Core/Math.h"

class FMaterial;
class FMaterialRenderProxy;
class FPrimitiveSceneProxy;
class FSceneInterface;
class UPrimitiveComponent;

// The screen parameters the renderer's readers use this frame: the
// committed set as the world tick handed it over (VFXScreenCopy.h). The
// defaults are the hook's engine answers.
struct FSceneScreenParams
{
    int32 Mode = 0;
    bool bFull = false;
    bool bStagedFull = false;
    FLinearColor BGColor{1, 1, 1, 1};
    float BGPercent = 0.0f;
    FLinearColor TintColor{1, 1, 1, 1};
    FLinearColor StagedTintColor{1, 1, 1, 1};
    float StagedBGPercent = 0.0f;
    FLinearColor BGColorAdd{1, 1, 1, 1};
    FLinearColor BGColorMul{1, 1, 1, 1};
    float BGColorAlpha = 0.0f;
    FLinearColor LuminanceFactors{1, 1, 1, 1};
    float DesaturationPercent = 0.0f;
};
FSceneScreenParams ReadSceneScreenParams();

bool SceneHooks_AddPrimitive(UPrimitiveComponent* Component);
bool SceneHooks_RemovePrimitive(UPrimitiveComponent* Component);
void SceneHooks_StampMaterial(const FMaterial& Material);
void SceneHooks_MarkElement(FPrimitiveSceneProxy& Proxy, uint8 Kind);
uint8 SceneHooks_GetDepthDrawKind(const FMaterial& Material);
FLinearColor SceneHooks_TintLightColor(const FLinearColor& Color);
bool SceneHooks_AllowShadowDepthMeshes();
bool SceneHooks_GetClearColor(FLinearColor& OutColor);
void SceneHooks_SetFirstPass(bool bFirst);
void SceneHooks_SetTranslucencyPass(bool bActive);
// A primitive drawn in 2D keeps its translucency outside a view's frustum.
bool SceneHooks_DrawsTranslucencyOutsideFrustum(const FPrimitiveSceneProxy& Proxy);
// While the screen colour mode is on, a translucent static mesh draws
// through the translucent meshes' parameter proxy over its own, stamped 1.
bool SceneHooks_WrapTranslucentStaticMesh(const FMaterialRenderProxy*& InOutProxy, int32& OutStamp);
bool SceneHooks_AllowFinalPass();
void SceneHooks_BeginDynamicPrimitives();
void SceneHooks_EndDynamicPrimitives();
bool SceneHooks_ExactSizeTargets();
// The effect canvas scene, the forwarding scene's to-canvas target.
FSceneInterface* SceneHooks_GetCanvasScene();

// Fills the renderer's insertion points with the steps above.
void InstallSceneHooks();
