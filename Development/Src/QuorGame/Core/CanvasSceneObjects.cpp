/*
 * Puts one skeletal mesh or light component into the canvas scene of the effect runtime and keeps
 * it placed and animated there. The shared attachment helpers look the scene up again at each
 * attach, so an object may be built before a scene exists. A mesh enters the scene through its
 * component alone, while a light needs a second step that enters the light itself. Ticking reaches
 * the component only while it is attached.
 */
#include "Development/Src/QuorGame/Core/CanvasSceneObjects.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/Scene.h"

IMPLEMENT_CLASS(USkeletalMeshObject)
IMPLEMENT_CLASS(ULightObject)
IMPLEMENT_CLASS(UDirectionalLightObject)

// ---- The canvas-scene side ----

FSceneInterface* FCanvasSceneAttachment::GetCanvasScene()
{
    CVFXAbstractClass* Hook = GetVFXHook();
    return Hook ? static_cast<FSceneInterface*>(Hook->GetCanvasScene()) : nullptr;
}

void FCanvasSceneAttachment::Tick(float DeltaSeconds)
{
    // IsTickable is constant true, so this check is what holds back a detached object;
    // TickComponent overrides may rely on a non-null component.
    if (const UActorComponent* Component = GetAttachedComponent(); Component && Component->IsAttached())
        TickComponent(DeltaSeconds);
}

void FCanvasSceneAttachment::AttachComponent(UActorComponent* Component, const FMatrix& Transform)
{
    FSceneInterface* Scene = GetCanvasScene();
    // Without a scene this returns before the detach, so an earlier attachment stays as it was.
    if (!Component || !Scene)
        return;
    Component->DetachIfAttached();
    Component->Attach(nullptr, Scene, Transform);
}

void FCanvasSceneAttachment::DetachComponent(UActorComponent* Component)
{
    if (Component)
        Component->DetachIfAttached();
}

void FCanvasSceneAttachment::SetComponentTransform(UActorComponent* Component, const FMatrix& Transform)
{
    if (Component)
        Component->SetTransformAndUpdate(Transform);
}

// ---- Skeletal mesh ----

USkeletalMeshObject::USkeletalMeshObject() : FCanvasSceneAttachment(false)
{
    // The base is built unregistered so that templates are left off the tick list. Registration
    // precedes the component, and Tick copes with a null one.
    if (!IsTemplate())
        Register();
    SkeletalMeshComponent = ConstructObject<USkeletalMeshComponent>(this);
}

USkeletalMeshObject::~USkeletalMeshObject()
{
    Unregister();
}

void USkeletalMeshObject::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USkeletalMeshObject, SkeletalMeshComponent, CPF_None);
}

void USkeletalMeshObject::AddReferencedObjects(TArray<UObject*>& Out)
{
    UObject::AddReferencedObjects(Out);
    // Reported to the garbage collector, which would otherwise be free to destroy the component
    // while this object still points at it.
    if (SkeletalMeshComponent)
        Out.push_back(SkeletalMeshComponent);
}

UActorComponent* USkeletalMeshObject::GetAttachedComponent() const
{
    return SkeletalMeshComponent;
}

void USkeletalMeshObject::TickComponent(float DeltaSeconds)
{
    SkeletalMeshComponent->TickAnimation(DeltaSeconds);
}

UAnimNodeSequence* USkeletalMeshObject::FindSequenceNode() const
{
    UAnimNode* Root = SkeletalMeshComponent ? SkeletalMeshComponent->Animations : nullptr;
    if (auto* Sequence = Cast<UAnimNodeSequence>(Root))
        return Sequence;
    // With a tree at the root only its first child counts; if that child links no sequence node
    // the result is null, and play and stop do nothing.
    if (auto* Tree = Cast<UAnimTree>(Root); Tree && !Tree->Children.empty())
        return Cast<UAnimNodeSequence>(Tree->Children[0].Anim);
    return nullptr;
}

void USkeletalMeshObject::PlayAnimation(FName Sequence, bool bLoop, float Rate, float StartTime)
{
    if (UAnimNodeSequence* Node = FindSequenceNode())
    {
        Node->SetAnim(Sequence);
        Node->PlayAnim(bLoop, Rate, StartTime);
    }
}

void USkeletalMeshObject::StopAnimation()
{
    if (UAnimNodeSequence* Node = FindSequenceNode())
        Node->StopAnim();
}

void USkeletalMeshObject::SetMesh(USkeletalMesh* Mesh)
{
    if (!SkeletalMeshComponent)
        return;
    TArray<UAnimSet*>& Sets = SkeletalMeshComponent->AnimSets;
    // Only the first animation set survives a mesh change: three sets become one, an empty list
    // stays empty.
    if (Sets.size() > 1)
        Sets.resize(1);
    SkeletalMeshComponent->SetSkeletalMesh(Mesh);
    if (SkeletalMeshComponent->AnimTreeTemplate)
        SkeletalMeshComponent->SetAnimTreeTemplate(SkeletalMeshComponent->AnimTreeTemplate);
}

void USkeletalMeshObject::SetAnimSet(UAnimSet* Set)
{
    if (!SkeletalMeshComponent)
        return;
    SkeletalMeshComponent->AnimSets.clear();
    if (Set)
        SkeletalMeshComponent->AnimSets.push_back(Set);
    // The sets must be in place before the mesh and template are handed back, so that the
    // component's set-up runs with the new ones.
    SkeletalMeshComponent->SetSkeletalMesh(SkeletalMeshComponent->SkeletalMesh);
    if (SkeletalMeshComponent->AnimTreeTemplate)
        SkeletalMeshComponent->SetAnimTreeTemplate(SkeletalMeshComponent->AnimTreeTemplate);
}

// ---- Lights ----

ULightObject::ULightObject() : FCanvasSceneAttachment(false)
{
    if (!IsTemplate())
        Register();
    // UDirectionalLightObject has no constructor of its own, so the component class is picked here
    // from the object's class.
    LightComponent = IsA(UDirectionalLightObject::StaticClass())
                         ? ConstructObject<UDirectionalLightComponent>(this)
                         : ConstructObject<ULightComponent>(this);
}

ULightObject::~ULightObject()
{
    Unregister();
}

void ULightObject::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ULightObject, LightComponent, CPF_None);
}

void ULightObject::AddReferencedObjects(TArray<UObject*>& Out)
{
    UObject::AddReferencedObjects(Out);
    if (LightComponent)
        Out.push_back(LightComponent);
}

UActorComponent* ULightObject::GetAttachedComponent() const
{
    return LightComponent;
}

void ULightObject::Attach(const FMatrix& Transform)
{
    FSceneInterface* Scene = GetCanvasScene();
    if (!LightComponent || !Scene)
        return;
    // Leaving first keeps the light from being entered twice. The matrix is written before
    // AttachToScene so that the light enters already in place.
    Detach();
    AttachComponent(LightComponent, Transform);
    // A light is placed by its own matrix, not by the attach transform.
    LightComponent->LightToWorld = Transform;
    LightComponent->AttachToScene(Scene);
}

void ULightObject::Detach()
{
    if (!LightComponent)
        return;
    LightComponent->DetachFromScene();
    DetachComponent(LightComponent);
}

void ULightObject::SetTransform(const FMatrix& Transform)
{
    SetComponentTransform(LightComponent, Transform);
    if (LightComponent)
    {
        LightComponent->LightToWorld = Transform;
        LightComponent->UpdateScene();
    }
}
