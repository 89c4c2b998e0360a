// The places in the scene and its renderer where the game takes part:
// scene membership, the draw lists' material stamps and hidden flags, the
// depth draws' kind, light colours, shadow-depth lists, the clear colour,
// the first-pass flag, the translucent draws, the final screen pass, the dynamic-primitive update
// and the scene targets' sizing. An empty slot keeps the engine's behaviour.
#pragma once

#include "Platform/Core/Math.h"

class FMaterial;
class FMaterialRenderProxy;
class FMeshLightingDrawingPolicy;
class FPrimitiveSceneProxy;
class FShaderType;
class UPrimitiveComponent;

struct FRendererHooks
{
    // Game thread. True when the game took the primitive (it is not added
    // to, or removed from, this scene).
    bool (*AddPrimitive)(UPrimitiveComponent* Component) = nullptr;
    bool (*RemovePrimitive)(UPrimitiveComponent* Component) = nullptr;
    // Rendering thread, before the first element of a draw-list link: the
    // link's material takes its stamp.
    void (*StampMaterial)(const FMaterial& Material) = nullptr;
    // Rendering thread, per element of a draw-list link drawn with a pixel
    // shader of VFXKind Kind: the proxy's hidden flag.
    void (*MarkElement)(FPrimitiveSceneProxy& Proxy, uint8 Kind) = nullptr;
    // The kind of a dynamic depth draw of an opaque, lit material (0 when empty).
    uint8 (*GetDepthDrawKind)(const FMaterial& Material) = nullptr;
    // Rendering thread: the light draw-data set (LightVFXKind) a mesh's
    // material selects for one attach to a light or one dynamic light draw.
    uint8 (*GetLightVFXKind)(const FMaterial& Material) = nullptr;
    // True when a dynamic mesh of that set is left out of the light passes.
    bool (*SkipLightDynamicMesh)(uint8 Set) = nullptr;
    // The game's light shader type of set 1 or 2 for a light type and
    // static-shadowing policy (Frequency: 0 vertex, 1 pixel); null when none.
    const FShaderType* (*GetVFXLightShaderType)(uint8 Set, uint8 LightType, uint8 StaticShadowing,
                                                uint8 Frequency) = nullptr;
    // Rendering thread, once per draw-list link before its shared state:
    // the game re-selects the light policy's pixel shader.
    void (*UpdateLightPixelShader)(FMeshLightingDrawingPolicy& Policy) = nullptr;
    // Game thread: a light's colour as its render data takes it.
    FLinearColor (*TintLightColor)(const FLinearColor& Color) = nullptr;
    // Shadow-casting meshes join a light's shadow-depth list.
    bool (*AllowShadowDepthMeshes)() = nullptr;
    // The scene colour's clear before the groups; false: the view's background.
    bool (*GetClearColor)(FLinearColor& OutColor) = nullptr;
    // Around each group's pass over the views (true) and after it (false).
    void (*SetFirstPass)(bool bFirst) = nullptr;
    // Rendering thread: true when a shown primitive outside a view's
    // frustum still draws its translucent meshes in that view.
    bool (*DrawsTranslucencyOutsideFrustum)(const FPrimitiveSceneProxy& Proxy) = nullptr;
    // Around a view's translucent draws of a group, when it has any (true
    // before the first, false after the last).
    void (*SetTranslucencyPass)(bool bActive) = nullptr;
    // Rendering thread, one translucent static mesh's draw: true when the
    // game draws it through another material proxy with the stamp it gives
    // (the mesh keeps its own proxy).
    bool (*WrapTranslucentStaticMesh)(const FMaterialRenderProxy*& InOutProxy, int32& OutStamp) = nullptr;
    // False skips the copy of the scene colour into the target.
    bool (*AllowFinalPass)() = nullptr;
    // Around the collection of the views' dynamic primitives.
    void (*BeginDynamicPrimitives)() = nullptr;
    void (*EndDynamicPrimitives)() = nullptr;
    // The scene targets follow the size exactly (they may shrink).
    bool (*ExactSizeTargets)() = nullptr;
};
FRendererHooks& GetRendererHooks();
