/*
 * Takes components through attach, move and detach, and keeps a primitive's scene proxy in step
 * with its placement and flags. The base class holds the owner, parent matrix and scene and calls
 * the hooks; the primitive overrides them to compute its world matrix and to enter or leave the
 * scene. Scene is set only while a proxy is in it, whereas AttachedScene remembers the scene that
 * was asked for.
 */
#include "Platform/Engine/PrimitiveComponent.h"

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Render/Scene.h"

IMPLEMENT_CLASS(UActorComponent)
IMPLEMENT_CLASS(UPrimitiveComponent)

void UActorComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UActorComponent, ComponentFlags, CPF_Edit);
}

void UActorComponent::Attach(AActor* InOwner, FSceneInterface* InScene, const FMatrix& InParentToWorld)
{
    if (bAttached)
        Detach();
    Owner = InOwner;
    ParentToWorld = InParentToWorld;
    AttachedScene = InScene;
    bAttached = true;
    // Moved before OnAttach, because InitProxy copies LocalToWorld into the proxy.
    UpdateTransform();
    OnAttach(InScene);
}

// Owner, ParentToWorld and AttachedScene keep their values, which Reattach needs.
void UActorComponent::Detach()
{
    if (!bAttached)
        return;
    OnDetach();
    bAttached = false;
}

bool UActorComponent::DetachIfAttached()
{
    const bool bWas = bAttached;
    Detach();
    return bWas;
}

void UActorComponent::Reattach()
{
    if (!bAttached)
        return;
    // AttachedScene rather than Scene, which is null when there was nothing to draw; the component
    // can then still enter once it has a proxy.
    FSceneInterface* InScene = AttachedScene;
    Detach();
    Attach(Owner, InScene, ParentToWorld);
}

void UActorComponent::SetTransformAndUpdate(const FMatrix& InParentToWorld)
{
    ParentToWorld = InParentToWorld;
    if (bAttached)
        UpdateTransform();
}

void UPrimitiveComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPrimitiveComponent, BoundsRadius, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, DepthPriorityGroup, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, LightingChannels, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, HiddenGame, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, HiddenEditor, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, bOnlyOwnerSee, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, bOwnerNoSee, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, CastShadow, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, Translation, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, Rotation, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, Scale, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, Scale3D, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, ShadowMode, CPF_Edit);
    VDK_PROPERTY(UPrimitiveComponent, ForcedLodModel, CPF_Edit);
}

bool UPrimitiveComponent::IsOwnerHidden() const
{
    const AActor* Actor = Owner;
    if (!Actor)
        return false;
    // Any one of the three hides it; an owner with ActorFlags 0 counts as hidden, as its visible
    // bit is missing.
    return Actor->bHidden || (Actor->ActorFlags & ACTORFLAG_SceneHidden) != 0 ||
           (Actor->ActorFlags & ACTORFLAG_Visible) == 0;
}

void UPrimitiveComponent::InitProxy(FPrimitiveSceneProxy& Proxy) const
{
    Proxy.LocalToWorld = LocalToWorld;
    Proxy.BoundsOrigin = LocalToWorld.GetOrigin();
    Proxy.SphereRadius = BoundsRadius;
    Proxy.BoxExtent = FVector(BoundsRadius, BoundsRadius, BoundsRadius);
    Proxy.SetDepthPriorityGroup(DepthPriorityGroup);
    Proxy.LightingChannels = LightingChannels;
    Proxy.bHiddenGame = HiddenGame || IsOwnerHidden();
    Proxy.bHiddenEditor = HiddenEditor;
    Proxy.bOnlyOwnerSee = bOnlyOwnerSee;
    Proxy.bOwnerNoSee = bOwnerNoSee;
    // Without an actor the outer stands in as the proxy's owner.
    Proxy.Owner = Owner ? static_cast<const UObject*>(Owner) : GetOuter();
}

void UPrimitiveComponent::AttachToScene(FSceneInterface* InScene)
{
    DetachFromScene();
    if (!InScene)
        return;
    // With no proxy Scene stays null, so later moves and detaches leave the scene alone.
    FPrimitiveSceneProxy* Proxy = CreateSceneProxy();
    if (!Proxy)
        return;
    Scene = InScene;
    Scene->AddPrimitive(this, Proxy);
}

void UPrimitiveComponent::DetachFromScene()
{
    if (Scene)
        Scene->RemovePrimitive(this);
    Scene = nullptr;
}

void UPrimitiveComponent::SetTransform(const FMatrix& InLocalToWorld)
{
    LocalToWorld = InLocalToWorld;
    if (Scene)
        Scene->UpdatePrimitiveTransform(this, LocalToWorld, LocalToWorld.GetOrigin(), BoundsRadius);
}

FMatrix UPrimitiveComponent::GetRelativeTransform() const
{
    // Scale applies first, then rotation and translation; UpdateTransform puts the parent's matrix
    // last. Scale 2 with Scale3D (1, 1, 3) scales by (2, 2, 6).
    return FScaleMatrix(Scale3D * Scale) * FRotationTranslationMatrix(Rotation, Translation);
}

void UPrimitiveComponent::OnAttach(FSceneInterface* InScene)
{
    AttachToScene(InScene);
}

void UPrimitiveComponent::OnDetach()
{
    DetachFromScene();
}

void UPrimitiveComponent::UpdateTransform()
{
    SetTransform(GetRelativeTransform() * ParentToWorld);
}

void UPrimitiveComponent::SetShadowMode(uint8 NewMode)
{
    if (NewMode == ShadowMode)
        return;
    ShadowMode = NewMode;
    Reattach();
}

void UPrimitiveComponent::SetForcedLodModel(int32 NewForcedLod)
{
    // With 3 LODs, 5 becomes 3 and forces LOD 2, while -1 becomes 0, automatic.
    ForcedLodModel = Clamp(NewForcedLod, 0, GetNumLODs());
}
