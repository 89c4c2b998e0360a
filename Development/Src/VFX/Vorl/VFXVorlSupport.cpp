/*
 * Backs four small classes around the timeline system: a track instance that ends hands its mesh
 * back to automatic detail, a menu actor stores and returns its placement as raw matrix floats,
 * and an equipment mesh reports the timeline it refers to.
 */
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"

#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"

#include <cstring>

IMPLEMENT_CLASS(UVFXInterpTrackInstAnimControl)
IMPLEMENT_CLASS(AQuorMenuSkeletalMeshActor)
IMPLEMENT_CLASS(UVFXVorlSkeletalMeshComponent)
IMPLEMENT_CLASS(AVFXVorlCollisionActor)

void UVFXInterpTrackInstAnimControl::TermTrackInst(UInterpTrack*)
{
    auto* MeshActor = Cast<ASkeletalMeshActor>(GetGroupActor());
    if (MeshActor && MeshActor->SkeletalMeshComponent && !FVFXVorlManager::IsForcedLowDetail())
        MeshActor->SkeletalMeshComponent->ForcedLodModel = 0;
}

void AQuorMenuSkeletalMeshActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorMenuSkeletalMeshActor, MenuTransform, CPF_Edit);
}

FMatrix AQuorMenuSkeletalMeshActor::LocalToWorld() const
{
    FMatrix Result;
    std::memcpy(Result.M, MenuTransform, sizeof(Result.M));
    return Result;
}

void AQuorMenuSkeletalMeshActor::SetMenuTransform(const FMatrix& Transform)
{
    // The length is the member's own size, so the floats keep the matrix's memory order.
    std::memcpy(MenuTransform, Transform.M, sizeof(MenuTransform));
}

void AVFXVorlCollisionActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AVFXVorlCollisionActor, CollisionValue, CPF_None);
}

void UVFXVorlSkeletalMeshComponent::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Reported so that garbage collection keeps the timeline while this mesh points to it.
    if (EquipVorl)
        Out.push_back(EquipVorl);
}
