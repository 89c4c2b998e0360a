// Objects that put a skeletal mesh or a light into the effects' canvas
// scene (3D models inside 2D screens): each owns one component, attaches it
// to that scene with a transform and ticks it once a frame.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

class FSceneInterface;
class UActorComponent;
class UAnimNodeSequence;
class UAnimSet;
class ULightComponent;
class USkeletalMesh;
class USkeletalMeshComponent;

// The canvas-scene side shared by the three classes.
class FCanvasSceneAttachment : public FTickableObject
{
public:
    explicit FCanvasSceneAttachment(bool bRegister) : FTickableObject(bRegister) {}
    void Tick(float DeltaSeconds) override;
    bool IsTickable() const override { return true; }

protected:
    // The VFX manager's canvas scene (none without a manager or scene).
    static FSceneInterface* GetCanvasScene();
    // Detaches Component if attached, then attaches it to the canvas scene
    // with no owner at Transform; nothing without a scene.
    static void AttachComponent(UActorComponent* Component, const FMatrix& Transform);
    static void DetachComponent(UActorComponent* Component);
    static void SetComponentTransform(UActorComponent* Component, const FMatrix& Transform);
    virtual UActorComponent* GetAttachedComponent() const = 0;
    virtual void TickComponent(float /*DeltaSeconds*/) {}
};

class USkeletalMeshObject : public UObject, public FCanvasSceneAttachment
{
    DECLARE_CLASS(USkeletalMeshObject, UObject, CLASS_None, QuorGame)
public:
    USkeletalMeshObject();
    ~USkeletalMeshObject() override;
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    virtual FSceneInterface* GetScene() const { return GetCanvasScene(); }

    void Attach(const FMatrix& Transform) { AttachComponent(GetAttachedComponent(), Transform); }
    void Detach() { DetachComponent(GetAttachedComponent()); }
    void SetTransform(const FMatrix& Transform) { SetComponentTransform(GetAttachedComponent(), Transform); }
    // The root sequence node, or the one the tree's first child links.
    UAnimNodeSequence* FindSequenceNode() const;
    void PlayAnimation(FName Sequence, bool bLoop, float Rate, float StartTime);
    void StopAnimation();
    void SetMesh(USkeletalMesh* Mesh);
    void SetAnimSet(UAnimSet* Set);

    USkeletalMeshComponent* SkeletalMeshComponent = nullptr;

protected:
    UActorComponent* GetAttachedComponent() const override;
    void TickComponent(float DeltaSeconds) override;
};

class ULightObject : public UObject, public FCanvasSceneAttachment
{
    DECLARE_CLASS(ULightObject, UObject, CLASS_None, QuorGame)
public:
    ULightObject();
    ~ULightObject() override;
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    virtual FSceneInterface* GetScene() const { return GetCanvasScene(); }

    // Lights enter the scene themselves after the component is attached.
    void Attach(const FMatrix& Transform);
    void Detach();
    void SetTransform(const FMatrix& Transform);

    ULightComponent* LightComponent = nullptr;

protected:
    UActorComponent* GetAttachedComponent() const override;
};

class UDirectionalLightObject : public ULightObject
{
    DECLARE_CLASS(UDirectionalLightObject, ULightObject, CLASS_None, QuorGame)
};
