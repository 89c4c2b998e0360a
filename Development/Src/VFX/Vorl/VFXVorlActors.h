// Timelines placed in levels and made by the editor's factories: the
// placeable timeline actor, the timeline skeletal-mesh actor, the point
// asset and the two factories.
#pragma once

#include "Platform/Engine/ActorFactory.h"
#include "Platform/Engine/SkeletalMeshActor.h"

class UVFXTrackInstance;
class UVFXVorl;
class UVFXVorlComponent;

class AVFXVorlActor : public AActor
{
    DECLARE_CLASS(AVFXVorlActor, AActor, CLASS_Placeable, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // Makes the timeline component when there is none and attaches it.
    void BeginPlay() override;

    UVFXVorlComponent* VorlComponent = nullptr;
};

// A mesh a timeline spawned: the mesh tracks keep their animation and face
// state here.
class AVFXVorlSkeletalMeshActor : public ASkeletalMeshActor
{
    DECLARE_CLASS(AVFXVorlSkeletalMeshActor, ASkeletalMeshActor, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    FName VorlAnimName;
    FName FaceGroupName;
    FName FaceAnimName;
    uint8 AnimSerial = 0;
    uint8 FaceSerial = 0;
    TArray<UVFXTrackInstance*> FaceInstances;
};

// An editor-made point asset; nothing reads its value.
class UVFXVorlPoint : public UObject
{
    DECLARE_CLASS(UVFXVorlPoint, UObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    int32 PointValue = 0;
};

class UVFXVorlActorFactory : public UActorFactory
{
    DECLARE_CLASS(UVFXVorlActorFactory, UActorFactory, CLASS_None, QuorGame)
public:
    static const TCHAR* StaticConfigName() { return TEXT("Editor"); }
    static void StaticRegisterProperties(UClass*);
    UVFXVorlActorFactory();

    // Null without an asset; else the spawned actor's component gets the asset.
    AActor* CreateActor(const FVector& Location, const FRotator& Rotation, UObject* SequenceData) override;
    bool CanCreateActor(FString& OutError) override;
    void AutoFillFields(const FEditorSelection& Selection) override;
    // "<menu name>: <asset path>" with an asset.
    FString GetMenuName() override;

    UVFXVorl* VorlAsset = nullptr;
};

class UVFXVorlComponentFactory : public UPrimitiveComponentFactory
{
    DECLARE_CLASS(UVFXVorlComponentFactory, UPrimitiveComponentFactory, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    bool FactoryIsValid() override { return VorlAsset != nullptr; }
    // A new timeline component with default settings; the caller gives it
    // the asset (SetVorl).
    UPrimitiveComponent* CreatePrimitiveComponent(UObject* Outer) override;

    UVFXVorl* VorlAsset = nullptr;
};
