/*
 * Checks the actors and factories through which a timeline gets into a world, and the two kinds of
 * skeletal mesh actor that timelines and menus use. A factory holds an asset: the actor factory
 * starts it in the actor it makes, while the component factory returns a component with nothing
 * playing. Detaching a component ends its play. The fixture makes its own world and publishes it
 * in GWorld for the length of a test.
 */
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Engine/World.h"
#include "VorlTestKit.h"

namespace
{
class VFXVorlActorsTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        World = Keep(ConstructObject<UWorld>());
        GWorld = World;
    }
    void TearDown() override
    {
        // GWorld is a plain global pointer, so it is cleared before the base class tears down and
        // cannot point at this test's world afterwards.
        GWorld = nullptr;
        FVorlTest::TearDown();
    }
    // An animation-control instance of a group bound to Actor.
    UVFXInterpTrackInstAnimControl* AnimControlOn(AActor* Actor)
    {
        auto* Group = Keep(ConstructObject<UInterpGroup>());
        auto* GroupInst = Keep(ConstructObject<UInterpGroupInst>());
        // Binds the actor to the group instance, which then becomes the outer of the track
        // instance. No other link from the track instance to the actor is set up here.
        GroupInst->InitGroupInst(Group, Actor);
        return ConstructObject<UVFXInterpTrackInstAnimControl>(GroupInst);
    }
    UWorld* World = nullptr;
};
} // namespace

TEST_F(VFXVorlActorsTest, TheActorFactoryNeedsAnAssetAndPlaysItInTheActorItMakes)
{
    UVFXVorl* Asset = MakeVorl(VorlText("VT_Placed", 5.0f, {{"VorlTestTrack", "A"}}));
    ASSERT_NE(Asset, nullptr);
    auto* Factory = Keep(ConstructObject<UVFXVorlActorFactory>());
    Factory->MenuName = TEXT("Add Vorl");
    FString Error;
    // Without an asset the factory gives a reason, creates nothing and shows its plain menu name.
    EXPECT_FALSE(Factory->CanCreateActor(Error));
    EXPECT_EQ(Error, FString(TEXT("Error_CouldNotCreateActor_No_VFXVorl")));
    EXPECT_EQ(Factory->CreateActor(FVector(), FRotator(), nullptr), nullptr);
    EXPECT_EQ(Factory->GetMenuName(), FString(TEXT("Add Vorl")));

    FEditorSelection Selection;
    // The track comes first on purpose: the factory has to pass over objects that are not
    // timelines and still find the asset behind it.
    Selection.Objects = {Asset->Tracks[0], Asset};
    Factory->AutoFillFields(Selection);
    ASSERT_EQ(Factory->VorlAsset, Asset);
    EXPECT_TRUE(Factory->CanCreateActor(Error));
    EXPECT_EQ(Factory->GetMenuName(), FString(TEXT("Add Vorl: ")) + Asset->GetPathName());

    auto* Actor = Cast<AVFXVorlActor>(Factory->CreateActor(FVector(1.0f, 2.0f, 3.0f), FRotator(), nullptr));
    ASSERT_NE(Actor, nullptr);
    EXPECT_EQ(Actor->Location, FVector(1.0f, 2.0f, 3.0f));
    ASSERT_NE(Actor->VorlComponent, nullptr);
    EXPECT_EQ(Actor->VorlComponent->GetAsset(), Asset);
    // The asset has one track, so one instance shows that play has begun.
    EXPECT_EQ(Actor->VorlComponent->GetInstances().size(), 1u);

    // A selection without a timeline empties the factory.
    Factory->AutoFillFields(FEditorSelection());
    EXPECT_EQ(Factory->VorlAsset, nullptr);
}

TEST_F(VFXVorlActorsTest, TheComponentFactoryMakesAnIdleComponent)
{
    auto* Factory = Keep(ConstructObject<UVFXVorlComponentFactory>());
    EXPECT_FALSE(Factory->FactoryIsValid());
    Factory->VorlAsset = MakeVorl(VorlText("VT_Comp", 5.0f, {{"VorlTestTrack", "A"}}));
    EXPECT_TRUE(Factory->FactoryIsValid());
    auto* Component = Cast<UVFXVorlComponent>(Factory->CreatePrimitiveComponent(nullptr));
    ASSERT_NE(Component, nullptr);
    // The factory's asset only makes the factory valid and is not handed to the component. With no
    // outer given, the component goes into the transient package.
    EXPECT_EQ(Component->GetAsset(), nullptr);
    EXPECT_EQ(Component->GetOuter(), GetTransientPackage());
}

TEST_F(VFXVorlActorsTest, DetachingAVorlComponentStopsItsPlay)
{
    auto* Actor = World->SpawnActor<AVFXVorlActor>();
    ASSERT_TRUE(Actor && Actor->VorlComponent && Actor->VorlComponent->IsAttached());
    UVFXVorl* Asset = MakeVorl(VorlText("VT_Detach", 5.0f, {{"VorlTestTrack", "A"}}));
    Actor->VorlComponent->SetVorl(Asset, FVorlPlayParam());
    EXPECT_EQ(Actor->VorlComponent->GetInstances().size(), 1u);
    Actor->DetachComponent(Actor->VorlComponent);
    EXPECT_EQ(Actor->VorlComponent->GetAsset(), nullptr);
    // The count is read from the asset's track, which is still there after the component has let
    // go of the asset.
    EXPECT_EQ(TestTrack(Asset, 0)->Counts.Stops, 1);
}

TEST_F(VFXVorlActorsTest, AnEndingAnimControlGivesASkeletalMeshActorBackItsAutomaticDetail)
{
    struct FCase
    {
        const char* Name;
        bool bMeshActor;
        bool bForcedLow;
        // The detail level expected after the control ends, having been forced to 3 before: 0 is
        // automatic, and 3 means it was left alone.
        int32 Lod;
    } Cases[] = {
        {"mesh actor", true, false, 0},
        {"forced low detail", true, true, 3},
        {"not a mesh actor", false, false, 3},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // This switch is global. The last row has it off, so it is off again when the loop ends.
        FVFXVorlManager::SetForcedLowDetail(C.bForcedLow);
        AActor* Actor = C.bMeshActor ? World->SpawnActor<ASkeletalMeshActor>() : World->SpawnActor<AActor>();
        ASSERT_NE(Actor, nullptr);
        // Any skeletal component the actor shows.
        USkeletalMeshComponent* Mesh = C.bMeshActor
                                           ? static_cast<ASkeletalMeshActor*>(Actor)->SkeletalMeshComponent
                                           : ConstructObject<USkeletalMeshComponent>(Actor);
        ASSERT_NE(Mesh, nullptr);
        Mesh->ForcedLodModel = 3;
        AnimControlOn(Actor)->TermTrackInst(nullptr);
        EXPECT_EQ(Mesh->ForcedLodModel, C.Lod);
    }
}

TEST_F(VFXVorlActorsTest, AMenuModelIsPlacedByItsMatrixAlone)
{
    auto* Actor = World->SpawnActor<AQuorMenuSkeletalMeshActor>();
    ASSERT_NE(Actor, nullptr);
    // This location must not show in the result: the matrix replaces it and is not added to it.
    Actor->SetLocation(FVector(100.0f, 0.0f, 0.0f));
    FMatrix Placement = FMatrix::Identity;
    // Row 3 holds the translation, and M[0][0] below doubles x. A point at x = 1 thus lands at 1 *
    // 2 + 5 = 7, and the inverse has to bring it back with (7 - 5) / 2 = 1.
    Placement.M[3][0] = 5.0f;
    Placement.M[3][1] = -2.0f;
    Placement.M[0][0] = 2.0f;
    Actor->SetMenuTransform(Placement);
    const FMatrix World = Actor->LocalToWorld();
    const FMatrix Local = Actor->WorldToLocal();
    for (int32 R = 0; R < 4; ++R)
        for (int32 C = 0; C < 4; ++C)
            EXPECT_FLOAT_EQ(World.M[R][C], Placement.M[R][C]);
    // Multiplying both directions must give the identity. This catches an inverse that is still
    // built from the actor's location.
    const FMatrix Round = World * Local;
    for (int32 R = 0; R < 4; ++R)
        for (int32 C = 0; C < 4; ++C)
            EXPECT_NEAR(Round.M[R][C], R == C ? 1.0f : 0.0f, 1e-6f);
}
