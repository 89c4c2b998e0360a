#include "Platform/Engine/PrimitiveComponent.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Render/Scene.h"

IMPLEMENT_CLASS(UActorComponent)
IMPLEMENT_CLASS(UPrimitiveComponent)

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
}

void UPrimitiveComponent::InitProxy(FPrimitiveSceneProxy& Proxy) const
{
    Proxy.LocalToWorld = LocalToWorld;
    Proxy.BoundsOrigin = LocalToWorld.GetOrigin();
    Proxy.SphereRadius = BoundsRadius;
    Proxy.BoxExtent = FVector(BoundsRadius, BoundsRadius, BoundsRadius);
    Proxy.SetDepthPriorityGroup(DepthPriorityGroup);
    Proxy.LightingChannels = LightingChannels;
    Proxy.bHiddenGame = HiddenGame;
    Proxy.bHiddenEditor = HiddenEditor;
    Proxy.bOnlyOwnerSee = bOnlyOwnerSee;
    Proxy.bOwnerNoSee = bOwnerNoSee;
    Proxy.Owner = GetOuter();
}

void UPrimitiveComponent::AttachToScene(FSceneInterface* InScene)
{
    DetachFromScene();
    if (!InScene)
        return;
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
