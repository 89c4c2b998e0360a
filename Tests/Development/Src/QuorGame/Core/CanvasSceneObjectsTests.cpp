/*
 * Exercises mesh and light objects that live in the effect manager's canvas scene. The fixture
 * creates a world and a manager, installs the manager as the VFX hook and has it create the scene;
 * objects built afterwards put their component into that scene on Attach. The tests count the
 * scene's primitives and lights to see attaching, moving and detaching take effect. Animation
 * calls are checked on an object that is not attached.
 */
#include "Development/Src/QuorGame/Core/CanvasSceneObjects.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class CanvasSceneObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        SavedWorld = GWorld;
        GWorld = ConstructObject<UWorld>();
        // The root reference keeps the world alive until TearDown drops it.
        GWorld->AddToRoot();
        Manager = std::make_unique<CVFXManager>(false);
        SetVFXHook(Manager.get());
        Manager->CreateCanvasScene();
    }
    void TearDown() override
    {
        // The hook is cleared first, so nothing can reach the manager through it once the manager
        // is destroyed. The world is unrooted before the collection, which can then free it.
        SetVFXHook(nullptr);
        Manager.reset();
        GWorld->RemoveFromRoot();
        GWorld = SavedWorld;
        UObject::CollectGarbage();
    }
    // Dereferences the manager's scene, so call it only while one exists.
    FSceneInterface& Canvas() { return *static_cast<FSceneInterface*>(Manager->GetCanvasScene()); }
    static bool IsTicked(const FTickableObject* Object)
    {
        const auto& List = FTickableObject::GetTickableObjects();
        return std::find(List.begin(), List.end(), Object) != List.end();
    }
    std::unique_ptr<CVFXManager> Manager;
    UWorld* SavedWorld = nullptr;
};

TEST_F(CanvasSceneObjectsTest, ClassesAreRegisteredInTheGamePackage)
{
    for (UClass* Class : {USkeletalMeshObject::StaticClass(), ULightObject::StaticClass(),
                          UDirectionalLightObject::StaticClass()})
        EXPECT_EQ(Class->GetPackageName(), FName(TEXT("QuorGame"))) << Class->GetName().ToUtf8();
    EXPECT_TRUE(UDirectionalLightObject::StaticClass()->IsChildOf(ULightObject::StaticClass()));
    // The class defaults do not tick.
    auto* Default = static_cast<USkeletalMeshObject*>(USkeletalMeshObject::StaticClass()->GetDefaultObject());
    EXPECT_FALSE(IsTicked(Default));
}

TEST_F(CanvasSceneObjectsTest, AMeshObjectAttachesToTheCanvasSceneAndTicks)
{
    auto* Object = ConstructObject<USkeletalMeshObject>();
    Object->AddToRoot();
    auto* Mesh = ConstructObject<USkeletalMesh>(Object);
    Mesh->LODModels.emplace_back();
    Object->SetMesh(Mesh);
    // The object is on the tick list before it is attached.
    EXPECT_TRUE(IsTicked(Object));
    EXPECT_TRUE(Object->IsTickable());
    EXPECT_EQ(Object->GetScene(), &Canvas());
    Object->Attach(FTranslationMatrix(FVector(0, 0, 50)));
    EXPECT_EQ(Object->SkeletalMeshComponent->GetScene(), &Canvas());
    // The component goes into the scene directly, with no actor behind it.
    EXPECT_EQ(Object->SkeletalMeshComponent->GetOwner(), nullptr);
    EXPECT_EQ(Canvas().GetNumPrimitives(), 1);
    Object->Attach(FMatrix::Identity); // again: still once
    EXPECT_EQ(Canvas().GetNumPrimitives(), 1);
    Object->SetTransform(FTranslationMatrix(FVector(1, 2, 3)));
    EXPECT_EQ(Object->SkeletalMeshComponent->LocalToWorld.GetOrigin(), FVector(1, 2, 3));
    Object->Tick(1.0f / 30.0f);
    Object->Detach();
    EXPECT_EQ(Canvas().GetNumPrimitives(), 0);
    Object->Tick(1.0f / 30.0f); // detached: nothing to tick
    // Without a canvas scene nothing attaches.
    Manager->DestroyCanvasScene();
    Object->Attach(FMatrix::Identity);
    EXPECT_FALSE(Object->SkeletalMeshComponent->IsAttached());
    Object->RemoveFromRoot();
}

TEST_F(CanvasSceneObjectsTest, ADirectionalLightObjectLightsTheCanvasScene)
{
    auto* Light = ConstructObject<UDirectionalLightObject>();
    ASSERT_NE(Cast<UDirectionalLightComponent>(Light->LightComponent), nullptr);
    // The light shines along the X axis of the transform it is given.
    Light->Attach(FRotationMatrix(FRotator(0, 16384, 0)));
    EXPECT_EQ(Canvas().GetNumLights(), 1);
    // Held by reference, so the later checks see the list as it is after the move. The size is
    // checked again before element 0 is read.
    const auto& Lights = static_cast<FScene&>(Canvas()).GetLights();
    ASSERT_EQ(Lights.size(), 1u);
    EXPECT_TRUE(Lights[0]->Direction.Equals(FVector(0, 1, 0), 1e-4f));
    Light->SetTransform(FRotationMatrix(FRotator(0, -16384, 0)));
    ASSERT_EQ(Lights.size(), 1u);
    EXPECT_TRUE(Lights[0]->Direction.Equals(FVector(0, -1, 0), 1e-4f));
    Light->Detach();
    EXPECT_EQ(Canvas().GetNumLights(), 0);
    auto* Plain = ConstructObject<ULightObject>();
    EXPECT_EQ(Cast<UDirectionalLightComponent>(Plain->LightComponent), nullptr);
}

TEST_F(CanvasSceneObjectsTest, AnimationCallsWithoutASequenceNodeDoNothing)
{
    auto* Object = ConstructObject<USkeletalMeshObject>();
    // Nothing is set in Animations yet, so the search gives null, and both play and stop have to
    // accept that.
    EXPECT_EQ(Object->FindSequenceNode(), nullptr);
    Object->PlayAnimation(FName(TEXT("Idle")), true, 1.0f, 0.0f);
    Object->StopAnimation();
    auto* Sequence = ConstructObject<UAnimNodeSequence>(Object->SkeletalMeshComponent);
    // Making the node the root of Animations is enough for the search to find it. Play then sets
    // its name and playing flag, though the test supplies no animation data.
    Object->SkeletalMeshComponent->Animations = Sequence;
    EXPECT_EQ(Object->FindSequenceNode(), Sequence);
    Object->PlayAnimation(FName(TEXT("Idle")), true, 2.0f, 0.0f);
    EXPECT_EQ(Sequence->AnimSeqName, FName(TEXT("Idle")));
    EXPECT_TRUE(Sequence->bPlaying);
    Object->StopAnimation();
    EXPECT_FALSE(Sequence->bPlaying);
}
} // namespace
