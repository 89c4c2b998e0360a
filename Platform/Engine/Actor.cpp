/*
 * Keeps an actor's place and its components in step. The setters write the field first and then
 * push a matrix built from location, rotation and scale to the attached components. Changes that
 * live in the render proxies, such as hiding, reattach the components instead. World and scene are
 * not stored but looked up through the chain of outers, so an actor outside a world still works,
 * without a scene.
 */
#include "Platform/Engine/Actor.h"

#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(AActor)

void AActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AActor, Location, CPF_Edit);
    VDK_PROPERTY(AActor, Rotation, CPF_Edit);
    VDK_PROPERTY(AActor, DrawScale, CPF_Edit);
    VDK_PROPERTY(AActor, DrawScale3D, CPF_Edit);
    VDK_PROPERTY(AActor, Tag, CPF_Edit);
    VDK_PROPERTY(AActor, Owner, CPF_Transient);
    VDK_PROPERTY(AActor, TickGroup, CPF_Edit);
    VDK_PROPERTY(AActor, CustomTimeDilation, CPF_Edit);
    VDK_PROPERTY(AActor, ActorFlags, CPF_Edit);
    VDK_PROPERTY(AActor, ActorFlags2, CPF_Edit);
    VDK_PROPERTY(AActor, ActorAlpha, CPF_Transient);
    VDK_PROPERTY(AActor, FadeRate, CPF_Transient);
    VDK_PROPERTY(AActor, HideGroup, CPF_Transient);
    VDK_PROPERTY(AActor, TimeFactor, CPF_Transient);
    VDK_PROPERTY(AActor, bHidden, CPF_Edit);
    VDK_PROPERTY(AActor, bHasAudio, CPF_Edit);
    VDK_PROPERTY(AActor, bTickWhenPaused, CPF_Edit);
    VDK_PROPERTY(AActor, bDeleteMe, CPF_Transient);
    VDK_PROPERTY(AActor, bAudioPaused, CPF_Transient);
    VDK_PROPERTY(AActor, Components, CPF_Transient);
    VDK_PROPERTY(AActor, Physics, CPF_Edit);
    VDK_PROPERTY(AActor, CollisionComponent, CPF_Edit);
    VDK_PROPERTY(AActor, bCollideActors, CPF_Edit);
    VDK_PROPERTY(AActor, bBlockActors, CPF_Edit);
    VDK_PROPERTY(AActor, bCollideWorld, CPF_Edit);
    VDK_PROPERTY(AActor, bWorldGeometry, CPF_Edit);
    VDK_PROPERTY(AActor, Base, CPF_Transient);
    VDK_PROPERTY(AActor, BaseBone, CPF_Transient);
}

void AActor::Tick(float) {}

UWorld* AActor::GetWorld() const
{
    // Walks outward because a level may stand between the actor and its world.
    for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
        if (UWorld* World = Cast<UWorld>(Outer))
            return World;
    return nullptr;
}

AWorldInfo* AActor::GetWorldInfo() const
{
    UWorld* World = GetWorld();
    return World ? World->GetWorldInfo() : nullptr;
}

bool AActor::Destroy()
{
    UWorld* World = GetWorld();
    // A second call returns false, since bDeleteMe marks an actor that is already destroyed.
    if (!World || bDeleteMe)
        return false;
    World->DestroyActor(this);
    return true;
}

FMatrix AActor::LocalToWorld() const
{
    // Scale applies first, then rotation and translation, so the location itself is not scaled.
    // DrawScale 2 with DrawScale3D (1, 1, 3) gives a scale of (2, 2, 6).
    return FScaleMatrix(DrawScale3D * DrawScale) * FRotationTranslationMatrix(Rotation, Location);
}

bool AActor::SetLocation(const FVector& NewLocation)
{
    Location = NewLocation;
    ForceUpdateComponents();
    return true;
}

bool AActor::SetRotation(const FRotator& NewRotation)
{
    Rotation = NewRotation;
    ForceUpdateComponents();
    return true;
}

void AActor::SetDrawScale(float NewScale)
{
    DrawScale = NewScale;
    ForceUpdateComponents();
}

void AActor::SetDrawScale3D(const FVector& NewScale3D)
{
    DrawScale3D = NewScale3D;
    ForceUpdateComponents();
}

void AActor::SetHidden(bool bNewHidden)
{
    // Returning early avoids remaking the proxies for no change.
    if (bHidden == bNewHidden)
        return;
    bHidden = bNewHidden;
    // The proxies carry the hidden state: remake them.
    ReattachComponents();
}

void AActor::AttachComponent(UActorComponent* Component)
{
    if (!Component)
        return;
    // Attaching a component again does not list it twice, but Attach below still runs with the
    // current scene and matrix.
    if (std::find(Components.begin(), Components.end(), Component) == Components.end())
        Components.push_back(Component);
    UWorld* World = GetWorld();
    Component->Attach(this, World ? World->Scene : nullptr, LocalToWorld());
}

void AActor::DetachComponent(UActorComponent* Component)
{
    // A component that is not in this actor's list is left alone.
    auto It = std::find(Components.begin(), Components.end(), Component);
    if (It == Components.end())
        return;
    Components.erase(It);
    Component->Detach();
}

void AActor::ForceUpdateComponents(bool /*bCollisionUpdate*/, bool bTransformOnly)
{
    const FMatrix ToWorld = LocalToWorld();
    for (UActorComponent* Component : Components)
    {
        // Unattached components are skipped; they get the actor's matrix when AttachComponent
        // attaches them.
        if (!Component || !Component->IsAttached())
            continue;
        // Such a component keeps its transform but is still reattached below when that is asked
        // for.
        if (!Component->bKeepsOwnPlacement)
            Component->SetTransformAndUpdate(ToWorld);
        // Follows the transform update, so a component is attached again with its new place
        // already set.
        if (!bTransformOnly)
            Component->Reattach();
    }
}

void AActor::ReattachComponents()
{
    for (UActorComponent* Component : Components)
        if (Component)
            Component->Reattach();
}

// There is one slot, so a later save replaces the earlier one. Scale is not kept.
void AActor::SaveTransform()
{
    SavedLocation = Location;
    SavedRotation = Rotation;
    bHasSavedTransform = true;
}

void AActor::RestoreTransform()
{
    if (!bHasSavedTransform)
        return;
    // The fields are written directly so that the components update once, not once per setter. The
    // saved place stays and can be restored again.
    Location = SavedLocation;
    Rotation = SavedRotation;
    ForceUpdateComponents();
}
