#include "Development/Src/QuorGame/Field/QuorPawnBase.h"

#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(AQuorPawnBase)
IMPLEMENT_CLASS(UQuorPhysicalMaterialProperty)

void AQuorPawnBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorPawnBase, UnitIndex, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, CharacterId, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, WeaponType, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, MotionVariant, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, ModelGroup, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, CollisionRadius, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, CollisionHeight, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, MeshAlpha, CPF_None);
}

void AQuorPawnBase::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (const FQuorWeaponSlot& Slot : WeaponSlots)
    {
        if (Slot.Mesh)
            Out.push_back(Slot.Mesh);
        if (Slot.EquipVorl)
            Out.push_back(Slot.EquipVorl);
    }
    for (const FQuorPawnAttachment& A : Attachments)
        if (A.Actor)
            Out.push_back(A.Actor);
    for (UObject* Resource : CharacterResources)
        if (Resource)
            Out.push_back(Resource);
    for (UPrimitiveComponent* Component : AttachedComponents)
        if (Component)
            Out.push_back(Component);
    for (UVFXVorlComponent* Play : {IndicatorTimeline, WalkTimeline, PlaceTimeline})
        if (Play)
            Out.push_back(Play);
}

USkeletalMeshComponent* AQuorPawnBase::GetBodyMesh() const
{
    return Cast<USkeletalMeshComponent>(Mesh);
}

void UQuorPhysicalMaterialProperty::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQuorPhysicalMaterialProperty, GroundName, CPF_Edit);
}
