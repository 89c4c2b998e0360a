// Components: parts of an actor. A primitive component draws: it makes a
// scene proxy and enters a scene.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

class FSceneInterface;
class FPrimitiveSceneProxy;

class UActorComponent : public UObject
{
    DECLARE_CLASS(UActorComponent, UObject, CLASS_Abstract, Engine)
public:
    // The scene the component is in; null when detached.
    FSceneInterface* GetScene() const { return Scene; }

protected:
    FSceneInterface* Scene = nullptr;
};

class UPrimitiveComponent : public UActorComponent
{
    DECLARE_CLASS(UPrimitiveComponent, UActorComponent, CLASS_Abstract, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);

    // The proxy of the component's present state, or null (nothing to draw).
    virtual FPrimitiveSceneProxy* CreateSceneProxy() { return nullptr; }

    // Makes the proxy and adds it to the scene (detaching from any other
    // first). Attaching to the scene it is in remakes the proxy.
    void AttachToScene(FSceneInterface* InScene);
    void DetachFromScene();
    // Moves the component; the scene's proxy follows.
    void SetTransform(const FMatrix& InLocalToWorld);
    // The proxy's common fields from the component (placement, bounds, group, flags).
    void InitProxy(FPrimitiveSceneProxy& Proxy) const;

    FMatrix LocalToWorld;
    float BoundsRadius = 1.0f;    // about the origin of LocalToWorld
    uint8 DepthPriorityGroup = 1; // SDPG_World
    uint32 LightingChannels = 1;
    bool HiddenGame = false;
    bool HiddenEditor = false;
    bool bOnlyOwnerSee = false;
    bool bOwnerNoSee = false;
    bool CastShadow = true;
};
