// The scene: the primitives and lights a world draws, kept on the
// rendering thread, and the renderer that draws a view family of it.
// The game thread adds and removes through render commands; the proxies
// and light infos are owned by the scene from then on.
#pragma once

#include "Platform/Render/DrawingPolicy.h"
#include "Platform/Render/LightSceneInfo.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/SceneView.h"

#include <memory>

class UPrimitiveComponent;
class ULightComponent;
class FScene;
class FCanvas;

// A mesh a proxy gave DrawStaticElements, kept by the scene.
class FStaticMesh : public FMeshElement
{
public:
    FPrimitiveSceneInfo* PrimitiveSceneInfo = nullptr;
    float MinDrawDistance = 0.0f;
    float MaxDrawDistance = 3.402823466e+38f;
};

// The scene's record of one primitive: its proxy and static meshes.
class FPrimitiveSceneInfo
{
public:
    FPrimitiveSceneInfo(UPrimitiveComponent* InComponent, FPrimitiveSceneProxy* InProxy, FScene* InScene);
    ~FPrimitiveSceneInfo();

    UPrimitiveComponent* const Component; // the key; never dereferenced here
    std::unique_ptr<FPrimitiveSceneProxy> Proxy;
    FScene* const Scene;
    TArray<std::unique_ptr<FStaticMesh>> StaticMeshes;
    // The frame's dynamic-data records handed to the proxy (made and released with it).
    TArray<std::unique_ptr<FDynamicPrimitiveData>> DynamicData;
};

// What worlds and the effects' canvas scene talk to.
class FSceneInterface
{
public:
    virtual ~FSceneInterface() = default;
    // Game thread. The proxy is the scene's from here; a component already
    // in the scene is ignored (and its new proxy dropped).
    virtual void AddPrimitive(UPrimitiveComponent* Component, FPrimitiveSceneProxy* Proxy) = 0;
    virtual void RemovePrimitive(UPrimitiveComponent* Component) = 0;
    virtual void UpdatePrimitiveTransform(UPrimitiveComponent* Component, const FMatrix& LocalToWorld,
                                          const FVector& BoundsOrigin, float SphereRadius) = 0;
    virtual void AddLight(ULightComponent* Component, FLightSceneInfo* Light) = 0;
    virtual void RemoveLight(ULightComponent* Component) = 0;
    // Counts, as the game thread last left them.
    virtual int32 GetNumPrimitives() const = 0;
    virtual int32 GetNumLights() const = 0;
    // The scene the renderer draws (a forwarding scene's target).
    virtual FScene* GetRenderScene() = 0;
    // The world the scene belongs to (opaque here); may be null.
    virtual const void* GetWorld() const = 0;
};

class FScene : public FSceneInterface
{
public:
    explicit FScene(const void* InWorld = nullptr) : World(InWorld) {}
    ~FScene() override;

    void AddPrimitive(UPrimitiveComponent* Component, FPrimitiveSceneProxy* Proxy) override;
    void RemovePrimitive(UPrimitiveComponent* Component) override;
    void UpdatePrimitiveTransform(UPrimitiveComponent* Component, const FMatrix& LocalToWorld,
                                  const FVector& BoundsOrigin, float SphereRadius) override;
    void AddLight(ULightComponent* Component, FLightSceneInfo* Light) override;
    void RemoveLight(ULightComponent* Component) override;
    int32 GetNumPrimitives() const override { return NumPrimitivesGameThread; }
    int32 GetNumLights() const override { return NumLightsGameThread; }
    FScene* GetRenderScene() override { return this; }
    const void* GetWorld() const override { return World; }

    // Render-side records; rendering thread.
    const TArray<std::unique_ptr<FPrimitiveSceneInfo>>& GetPrimitives() const { return Primitives; }
    const TArray<std::unique_ptr<FLightSceneInfo>>& GetLights() const { return Lights; }
    FPrimitiveSceneInfo* FindPrimitive(const UPrimitiveComponent* Component) const;

    // The static meshes by pass and group.
    TStaticMeshDrawList<FDepthDrawingPolicy> DepthDrawList[SDPG_MAX];
    TStaticMeshDrawList<FBasePassDrawingPolicy> BasePassDrawList[SDPG_MAX];

    // The ambient and sky light of the base pass.
    FLinearColor AmbientColor{0.1f, 0.1f, 0.1f, 1.0f};
    FLinearColor SkyColor{0.0f, 0.0f, 0.0f, 1.0f};

private:
    void AddPrimitiveRenderThread(std::unique_ptr<FPrimitiveSceneInfo> Info);
    void RemovePrimitiveRenderThread(UPrimitiveComponent* Component);
    void AddLightRenderThread(std::unique_ptr<FLightSceneInfo> Light);
    void RemoveLightRenderThread(const void* Component);
    void AddStaticMeshesToLight(FLightSceneInfo& Light, FPrimitiveSceneInfo& Primitive);

    const void* World;
    TArray<std::unique_ptr<FPrimitiveSceneInfo>> Primitives;
    TArray<std::unique_ptr<FLightSceneInfo>> Lights;
    int32 NumPrimitivesGameThread = 0;
    int32 NumLightsGameThread = 0;
    TArray<const UPrimitiveComponent*> PrimitiveKeys; // game thread's view of membership
    TArray<const ULightComponent*> LightKeys;
};

// A scene that hands every call to another; with the to-canvas flag the
// primitive goes to the canvas scene (nothing when there is none).
class FForwardingScene : public FSceneInterface
{
public:
    using FCanvasSceneGetter = FSceneInterface* (*)();
    explicit FForwardingScene(FSceneInterface* InTarget, FCanvasSceneGetter InGetCanvasScene = nullptr)
        : Target(InTarget), GetCanvasScene(InGetCanvasScene)
    {
    }
    void AddPrimitive(UPrimitiveComponent* Component, FPrimitiveSceneProxy* Proxy) override
    {
        Target->AddPrimitive(Component, Proxy);
    }
    void RemovePrimitive(UPrimitiveComponent* Component) override { Target->RemovePrimitive(Component); }
    void AddPrimitive(UPrimitiveComponent* Component, FPrimitiveSceneProxy* Proxy, bool bToCanvas);
    void RemovePrimitive(UPrimitiveComponent* Component, bool bToCanvas);
    void UpdatePrimitiveTransform(UPrimitiveComponent* Component, const FMatrix& LocalToWorld,
                                  const FVector& BoundsOrigin, float SphereRadius) override
    {
        Target->UpdatePrimitiveTransform(Component, LocalToWorld, BoundsOrigin, SphereRadius);
    }
    void AddLight(ULightComponent* Component, FLightSceneInfo* Light) override
    {
        Target->AddLight(Component, Light);
    }
    void RemoveLight(ULightComponent* Component) override { Target->RemoveLight(Component); }
    int32 GetNumPrimitives() const override { return Target->GetNumPrimitives(); }
    int32 GetNumLights() const override { return Target->GetNumLights(); }
    FScene* GetRenderScene() override { return Target->GetRenderScene(); }
    const void* GetWorld() const override { return Target->GetWorld(); }

private:
    FSceneInterface* Target;
    FCanvasSceneGetter GetCanvasScene;
};

// Draws a view family of its scene into the family's target: per view,
// clear (unless the family is drawn over what is there), then each group
// 0-6: depth, base pass, a pass per light, translucency back to front,
// lines; the scene-colour copy; group 7; the copy into the target. Game
// thread: the family is copied into a render command.
void BeginRenderingViewFamily(const FSceneViewFamily& ViewFamily);

// The same, placed in the canvas after what it drew so far, so that the
// scene lands in order with the canvas's elements in the same target.
void RenderViewFamilyIntoCanvas(FCanvas& Canvas, const FSceneViewFamily& ViewFamily);

// The same on the rendering thread (tests, the viewport draw inside a command).
void RenderViewFamily(const FSceneViewFamily& ViewFamily);

// Counts of the last frame drawn, for tests and stats.
struct FSceneRenderStats
{
    uint32 MeshesDrawn[SDPG_MAX] = {};
    uint32 LightPasses = 0;
    uint32 TranslucentMeshes = 0;
    uint32 Lines = 0;
    // Copies of the scene colour made for the materials that sample it.
    uint32 SceneColorResolves = 0;
    // The groups in the order their first draw happened.
    TArray<uint8> GroupOrder;
};
const FSceneRenderStats& GetLastSceneRenderStats();
