// Components: parts of an actor. A primitive component draws: it makes a
// scene proxy and enters a scene.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

class AActor;
class FSceneInterface;
class FPrimitiveSceneProxy;

class UActorComponent : public UObject
{
    DECLARE_CLASS(UActorComponent, UObject, CLASS_Abstract, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);

    // The scene the component is in; null when detached.
    FSceneInterface* GetScene() const { return Scene; }
    // The actor the component is attached to; null when none.
    AActor* GetOwner() const { return Owner; }
    bool IsAttached() const { return bAttached; }

    // Attaches the component for Owner (may be null) with its parent's
    // place, entering InScene when given. Attaching again re-attaches.
    void Attach(AActor* InOwner, FSceneInterface* InScene, const FMatrix& ParentToWorld);
    void Detach();
    // Detaches when attached; answers whether it was.
    bool DetachIfAttached();
    // Detaches and attaches again where it was (remakes the proxy).
    void Reattach();
    // Sets the parent's place and moves the component with it.
    void SetTransformAndUpdate(const FMatrix& ParentToWorld);
    const FMatrix& GetParentToWorld() const { return ParentToWorld; }

    // Storage bits the game sets and reads.
    uint32 ComponentFlags = 0;
    // Placed in the world by its user (SetTransformAndUpdate): the owner's
    // component refresh leaves its place alone.
    bool bKeepsOwnPlacement = false;

protected:
    // What each kind adds on attach, detach and move.
    virtual void OnAttach(FSceneInterface* /*InScene*/) {}
    virtual void OnDetach() {}
    virtual void UpdateTransform() {}

    FSceneInterface* Scene = nullptr;
    // The scene given at attach, kept while nothing draws (no proxy yet).
    FSceneInterface* AttachedScene = nullptr;
    AActor* Owner = nullptr;
    FMatrix ParentToWorld;
    bool bAttached = false;
};

// Shadow modes; 255 marks the mode unset so that the next set always reattaches.
inline constexpr uint8 SHADOWMODE_Unset = 255;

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
    // The component's place relative to its parent: scale, rotation, translation.
    FMatrix GetRelativeTransform() const;

    // Sets the shadow mode; a different mode reattaches the component.
    void SetShadowMode(uint8 NewMode);
    // Sets the forced LOD (0 automatic, N forces LOD N-1), clamped to 0..NumLODs.
    void SetForcedLodModel(int32 NewForcedLod);
    // How many LODs the component's mesh has; 1 for a primitive without LODs.
    virtual int32 GetNumLODs() const { return 1; }
    // True when the owner's actor flags or hidden state keep it from being drawn.
    bool IsOwnerHidden() const;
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
    bool HiddenShadow = false; // drawn, but casts no shadow
    float Opacity = 1.0f;      // the game's fading of the mesh; 1 opaque

    FVector Translation;
    FRotator Rotation;
    float Scale = 1.0f;
    FVector Scale3D{1.0f, 1.0f, 1.0f};
    uint8 ShadowMode = 0;
    int32 ForcedLodModel = 0;
    float CullDistance = 0.0f; // beyond it the component is not drawn; 0 no limit

protected:
    void OnAttach(FSceneInterface* InScene) override;
    void OnDetach() override;
    void UpdateTransform() override;
};
