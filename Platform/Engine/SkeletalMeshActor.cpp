/*
 * Registers the actor's mesh component as an editable property and attaches it once the base class
 * has begun play.
 */
#include "Platform/Engine/SkeletalMeshActor.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(ASkeletalMeshActor)

void ASkeletalMeshActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ASkeletalMeshActor, SkeletalMeshComponent, CPF_Edit);
}

void ASkeletalMeshActor::BeginPlay()
{
    Super::BeginPlay();
    AttachOwnComponent(SkeletalMeshComponent);
}
