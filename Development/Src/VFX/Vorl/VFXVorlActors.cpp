/*
 * Registers the timeline actors, the point asset and the two factories with the class system, and
 * carries an asset picked in the editor into a level. The actor factory takes the asset from the
 * selection, refuses to work without one and passes it to the spawned actor's component through
 * SetVorl. The component factory stops a step earlier and returns a component that holds no asset
 * yet.
 */
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(AVFXVorlActor)
IMPLEMENT_CLASS(AVFXVorlSkeletalMeshActor)
IMPLEMENT_CLASS(AVFXVorlCameraActor)
IMPLEMENT_CLASS(UVFXVorlPoint)
IMPLEMENT_CLASS(UVFXVorlActorFactory)
IMPLEMENT_CLASS(UVFXVorlComponentFactory)

void AVFXVorlActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AVFXVorlActor, VorlComponent, CPF_Edit);
}

void AVFXVorlActor::BeginPlay()
{
    Super::BeginPlay();
    AttachOwnComponent(VorlComponent);
}

void AVFXVorlSkeletalMeshActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AVFXVorlSkeletalMeshActor, VorlAnimName, CPF_Transient);
    VDK_PROPERTY(AVFXVorlSkeletalMeshActor, FaceGroupName, CPF_Transient);
    VDK_PROPERTY(AVFXVorlSkeletalMeshActor, FaceAnimName, CPF_Transient);
    VDK_PROPERTY(AVFXVorlSkeletalMeshActor, AnimSerial, CPF_Transient);
    VDK_PROPERTY(AVFXVorlSkeletalMeshActor, FaceSerial, CPF_Transient);
    VDK_PROPERTY(AVFXVorlSkeletalMeshActor, FaceInstances, CPF_Transient);
}

void AVFXVorlCameraActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AVFXVorlCameraActor, OwnerComponent, CPF_Transient);
    VDK_PROPERTY(AVFXVorlCameraActor, Priority, CPF_Transient);
    VDK_PROPERTY(AVFXVorlCameraActor, Serial, CPF_Transient);
    VDK_PROPERTY(AVFXVorlCameraActor, BlendAlpha, CPF_Transient);
    VDK_PROPERTY(AVFXVorlCameraActor, CameraFlagsActive, CPF_Transient);
    VDK_PROPERTY(AVFXVorlCameraActor, HandoverDistance, CPF_Transient);
    VDK_PROPERTY(AVFXVorlCameraActor, HandoverAngle, CPF_Transient);
    VDK_PROPERTY(AVFXVorlCameraActor, FollowPawn, CPF_Transient);
    VDK_PROPERTY(AVFXVorlCameraActor, FollowPoint, CPF_Transient);
}

// LookAtActors is not among the properties registered above, so its two entries have to be
// reported to the garbage collector by hand. An actor that is both followed and looked at is
// listed twice.
void AVFXVorlCameraActor::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (UObject* Obj : {static_cast<UObject*>(OwnerComponent), static_cast<UObject*>(FollowPawn),
                         static_cast<UObject*>(LookAtActors[0]), static_cast<UObject*>(LookAtActors[1])})
        if (Obj)
            Out.push_back(Obj);
}

void UVFXVorlPoint::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXVorlPoint, PointValue, CPF_Edit);
}

void UVFXVorlActorFactory::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXVorlActorFactory, VorlAsset, CPF_Edit);
}

UVFXVorlActorFactory::UVFXVorlActorFactory()
{
    // CreateActor's cast needs this to be AVFXVorlActor or a subclass; with another class the
    // asset would not be handed on.
    NewActorClass = AVFXVorlActor::StaticClass();
}

AActor* UVFXVorlActorFactory::CreateActor(const FVector& Location, const FRotator& Rotation,
                                          UObject* SequenceData)
{
    // Tested before anything is spawned, so a missing asset leaves no empty actor in the level.
    if (!VorlAsset)
        return nullptr;
    AActor* Actor = Super::CreateActor(Location, Rotation, SequenceData);
    if (auto* VorlActor = Cast<AVFXVorlActor>(Actor))
        if (VorlActor->VorlComponent)
            VorlActor->VorlComponent->SetVorl(VorlAsset, FVorlPlayParam());
    return Actor;
}

bool UVFXVorlActorFactory::CanCreateActor(FString& OutError)
{
    if (VorlAsset)
    {
        OutError.Empty();
        return true;
    }
    OutError = TEXT("Error_CouldNotCreateActor_No_VFXVorl");
    return false;
}

void UVFXVorlActorFactory::AutoFillFields(const FEditorSelection& Selection)
{
    // The unchecked cast relies on GetTop returning an object of the class asked for, or null. A
    // null result overwrites an asset set earlier, and CanCreateActor then refuses.
    VorlAsset = static_cast<UVFXVorl*>(Selection.GetTop(UVFXVorl::StaticClass()));
}

FString UVFXVorlActorFactory::GetMenuName()
{
    if (!VorlAsset)
        return MenuName;
    // A MenuName of "Add Timeline" and an asset path of "Pkg.Fire" give "Add Timeline: Pkg.Fire".
    return FString::Printf(TEXT("%s: %s"), *MenuName, *VorlAsset->GetPathName());
}

void UVFXVorlComponentFactory::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXVorlComponentFactory, VorlAsset, CPF_Edit);
}

UPrimitiveComponent* UVFXVorlComponentFactory::CreatePrimitiveComponent(UObject* Outer)
{
    return ConstructObject<UVFXVorlComponent>(Outer);
}
