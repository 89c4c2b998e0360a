// The skeletal mesh component's ragdoll: its physics asset's bodies in the
// world's scene, made at the present pose, and the pose taken back from them.
#include "Platform/Core/Log.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

// Each failure returns false before or at InitInstance, so callers can try again once the mesh,
// asset or world is there.
bool USkeletalMeshComponent::InitArticulated(UWorld* World)
{
    if (!PhysicsAsset || !World || !SkeletalMesh)
    {
        GLog->Logf(NAME_Warning, TEXT("%s: no ragdoll without a physics asset, a mesh and a world"),
                   *GetName());
        return false;
    }
    // The ragdoll starts from the present pose, so a component not yet posed, or posed for another
    // bone count, is posed first.
    if (SpaceBases.size() != SkeletalMesh->RefSkeleton.size())
        UpdateSkeletonPose();
    // Made once and kept: TermArticulated ends the instance but leaves the object for the next
    // ragdoll to reuse.
    if (!PhysicsAssetInstance)
        PhysicsAssetInstance = ConstructObject<UPhysicsAssetInstance>(this);
    FString Error;
    if (!PhysicsAssetInstance->InitInstance(PhysicsAsset, World, MakeRagdollPose(this), Error))
    {
        GLog->Logf(NAME_Warning, TEXT("%s: ragdoll of %s not made: %s"), *GetName(), *PhysicsAsset->GetName(),
                   *Error);
        return false;
    }
    return true;
}

void USkeletalMeshComponent::TermArticulated()
{
    if (PhysicsAssetInstance)
        PhysicsAssetInstance->TermInstance();
}

bool USkeletalMeshComponent::HasArticulatedBodies() const
{
    // The pointer alone is not enough, since the object outlives both TermArticulated and a failed
    // InitInstance.
    return PhysicsAssetInstance && PhysicsAssetInstance->IsInitialised();
}

float USkeletalMeshComponent::GetTotalMassBodies() const
{
    return HasArticulatedBodies() ? PhysicsAssetInstance->GetTotalMassBodies() : 0.0f;
}

void USkeletalMeshComponent::AddRadialImpulse(const FVector& Origin, float Radius, float Strength,
                                              uint8 Falloff, bool bVelChange)
{
    if (HasArticulatedBodies())
        PhysicsAssetInstance->AddRadialImpulse(Origin, Radius, Strength, Falloff, bVelChange);
}

void USkeletalMeshComponent::WakeRigidBodies()
{
    if (HasArticulatedBodies())
        PhysicsAssetInstance->WakeRigidBodies();
}

// SpaceBases is input and output here: it must hold the freshly animated pose on entry, as a
// second run would blend the bodies into an already blended pose.
void USkeletalMeshComponent::BlendPhysicsBones()
{
    // The negated test also turns away a NaN weight, which a plain <= 0 would let through.
    if (!HasArticulatedBodies() || !(PhysicsWeight > 0.0f))
        return;
    // The bodies as the last step left them, whoever reads them first.
    PhysicsAssetInstance->PostPhysicsUpdate(0.0f);
    PhysicsAssetInstance->PhysicsWeight = PhysicsWeight;
    TArray<FMatrix> Animated(SpaceBases.size()), Blended;
    // Blending happens in world space, so component-space bones go through LocalToWorld here and
    // come back through its inverse below.
    for (size_t I = 0; I < SpaceBases.size(); ++I)
        Animated[I] = SpaceBases[I] * LocalToWorld;
    PhysicsAssetInstance->GetBlendedBones(Animated, Blended);
    // A result with another bone count is dropped before any bone is written, leaving the animated
    // pose whole.
    if (Blended.size() != SpaceBases.size())
        return;
    const FMatrix WorldToComponent = LocalToWorld.InverseSafe();
    for (size_t I = 0; I < SpaceBases.size(); ++I)
        SpaceBases[I] = Blended[I] * WorldToComponent;
}
