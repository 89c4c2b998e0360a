// An actor that shows one skeletal mesh.
#pragma once

#include "Platform/Engine/Actor.h"

class USkeletalMeshComponent;

class ASkeletalMeshActor : public AActor
{
    DECLARE_CLASS(ASkeletalMeshActor, AActor, CLASS_Placeable, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    // Makes the mesh component when there is none and attaches it.
    void BeginPlay() override;
    USkeletalMeshComponent* GetStatusMeshComponent() override { return SkeletalMeshComponent; }

    USkeletalMeshComponent* SkeletalMeshComponent = nullptr;
};
