// A skeletal mesh component's ragdoll: its physics asset's bodies made in the
// world's scene at the present pose, and its bones blended back from them.
#include "AnimTestKit.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

namespace
{
// Gives each test its own world, an actor at height 100 with a test mesh attached, and a physics
// asset whose single body, of mass 10, belongs to the spine bone. The asset is not yet set on the
// component, so a test can first try the component without one.
class SkeletalMeshPhysicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UPhysicsAsset::StaticClass();
        UPhysicsAssetInstance::StaticClass();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        // The root reference keeps the world through garbage collection until TearDown removes it
        // and collects.
        World->AddToRoot();
        Actor = World->SpawnActor<AActor>();
        Actor->Location = FVector(0, 0, 100);
        Mesh = ConstructObject<USkeletalMeshComponent>(Actor);
        Mesh->SkeletalMesh = MakeTestMesh(Actor);
        Actor->AttachComponent(Mesh);
        FString Error;
        Spine = UPhysicsAsset::ImportText(TEXT("Begin Object Class=PhysicsAsset Name=Spine\n "
                                               "BodySetup=((BoneName=\"spine\",Mass=10))\nEnd Object\n"),
                                          Actor, Error);
        ASSERT_NE(Spine, nullptr) << Error.ToUtf8();
    }
    void TearDown() override
    {
        // The bodies live in the world's scene, so they go before the world is cleaned up.
        Mesh->TermArticulated();
        World->CleanupWorld();
        World->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    FVector Bone(const TCHAR* Name)
    {
        // The pose is updated on each call, so a changed PhysicsWeight shows in the next location
        // read.
        Mesh->UpdateSkeletonPose();
        return Mesh->GetBoneLocation(FName(Name));
    }

    UWorld* World = nullptr;
    AActor* Actor = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UPhysicsAsset* Spine = nullptr;
};

TEST_F(SkeletalMeshPhysicsTest, NoBodiesWithoutAnAssetOrAWorld)
{
    FLogCapture Warnings;
    EXPECT_FALSE(Mesh->InitArticulated(World));
    Mesh->PhysicsAsset = Spine;
    EXPECT_FALSE(Mesh->InitArticulated(nullptr));
    EXPECT_EQ(Warnings.Lines.size(), 2u);
    EXPECT_FALSE(Mesh->HasArticulatedBodies());
    EXPECT_EQ(Mesh->GetTotalMassBodies(), 0.0f);
    Mesh->AddRadialImpulse(FVector(), 100, 100, RIF_Linear, false); // nothing to push
    Mesh->WakeRigidBodies();
}

TEST_F(SkeletalMeshPhysicsTest, TheBonesFollowTheBodiesByThePhysicsWeight)
{
    Mesh->PhysicsAsset = Spine;
    ASSERT_TRUE(Mesh->InitArticulated(World)) << "posed first when it never was";
    EXPECT_EQ(Mesh->GetTotalMassBodies(), 10.0f);
    const int32 Objects = World->GetPhysicsScene().GetObjectCount();
    // Read before bHasPhysicsAssetInstance is set, as the unblended reference: the actor's height
    // of 100 and the spine 10 above it give 110.
    const FVector Animated = Bone(TEXT("spine"));
    EXPECT_EQ(Animated, FVector(0, 0, 110));
    for (int32 F = 0; F < 30; ++F) // half a second of falling
        World->Tick(1.0f / 60.0f);
    Mesh->bHasPhysicsAssetInstance = true;
    struct FCase
    {
        float Weight;
        float Share; // of the fall the bone shows
    };
    const FCase Cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}};
    // Measured by the weight 1 case, so that case must come before 0.5. The weight 0 case runs
    // while this is still 0, which does no harm because its share is 0 too.
    float Fell = 0.0f;
    for (const FCase& C : Cases)
    {
        Mesh->PhysicsWeight = C.Weight;
        const FVector Spine = Bone(TEXT("spine"));
        if (C.Weight == 1.0f)
            Fell = Animated.Z - Spine.Z;
        EXPECT_NEAR(Spine.Z, Animated.Z - C.Share * Fell, 1e-3f) << C.Weight;
        // The head has no body: it keeps its place above the blended spine.
        EXPECT_NEAR((Bone(TEXT("head")) - Spine).Size(), 5.0f, 1e-3f) << C.Weight;
    }
    // Half of 520 times 0.5 seconds squared is 65; the margin of 6 leaves room for stepping the
    // fall in 30 ticks.
    EXPECT_NEAR(Fell, 0.5f * 520.0f * 0.5f * 0.5f, 6.0f);

    Mesh->TermArticulated();
    EXPECT_FALSE(Mesh->HasArticulatedBodies());
    EXPECT_EQ(World->GetPhysicsScene().GetObjectCount(), Objects - 1);
    EXPECT_EQ(Bone(TEXT("spine")), Animated) << "the animated pose again";
}
} // namespace
