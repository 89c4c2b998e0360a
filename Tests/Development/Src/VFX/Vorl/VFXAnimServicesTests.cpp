/*
 * Checks the helper functions of the timeline animation code one by one: finding a mesh component
 * and an animation, turning angles, weighing a span against a screen window, building rotation
 * matrices, and the answers given without a debug link or a game viewport. The tests share no
 * state; those that construct engine objects or need the manager run on the resource fixture, the
 * pure arithmetic ones run without it. Expected values are worked out by hand.
 */
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

namespace
{
using VFXAnimServicesTest = FVorlResourceTest;

TEST_F(VFXAnimServicesTest, SkeletalComponentOfPawnsAndMeshActorsOnly)
{
    AQuorPawnBase* Pawn = MakeUnitPawn("CA0100_00_00.CA0100_SK_00", "");
    auto* Actor = ConstructObject<ASkeletalMeshActor>();
    Actor->SkeletalMeshComponent = ConstructObject<USkeletalMeshComponent>(Actor);
    EXPECT_EQ(GetSkeletalComponent(Pawn), Pawn->GetBodyMesh());
    EXPECT_EQ(GetSkeletalComponent(Actor), Actor->SkeletalMeshComponent);
    EXPECT_EQ(GetSkeletalComponent(ConstructObject<AActor>()), nullptr);
    EXPECT_EQ(GetSkeletalComponent(nullptr), nullptr);
}

TEST_F(VFXAnimServicesTest, AnimationsAreFoundInTheLastSetThatHasThem)
{
    auto* Component = ConstructObject<USkeletalMeshComponent>();
    for (const char* Name : {"A.Set0", "A.Set1", "A.Set2"})
        Component->AnimSets.push_back(MakeNamed<UAnimSet>(Name));
    // Sets 0 and 1 both hold Walk and set 2 stays empty, so a search from the back must pass over
    // set 2 and stop at set 1. Looking up "walk" also shows that case does not matter.
    for (size_t I : {size_t(0), size_t(1)})
    {
        auto* Seq = ConstructObject<UAnimSequence>(Component->AnimSets[I]);
        Seq->SequenceName = FName(TEXT("Walk"));
        Component->AnimSets[I]->Sequences.push_back(Seq);
    }
    UAnimSet* Set = nullptr;
    UAnimSequence* Seq = nullptr;
    ASSERT_TRUE(FindAnimInSkeletalComponent(Component, FName(TEXT("walk")), Set, Seq));
    EXPECT_EQ(Set, Component->AnimSets[1]);
    EXPECT_EQ(Seq, Component->AnimSets[1]->Sequences[0]);
    EXPECT_FALSE(FindAnimInSkeletalComponent(Component, FName(TEXT("Run")), Set, Seq));
    EXPECT_FALSE(FindAnimInSkeletalComponent(Component, NAME_None, Set, Seq));
    EXPECT_FALSE(FindAnimInSkeletalComponent(nullptr, FName(TEXT("Walk")), Set, Seq));
}

TEST(VFXAnimServices, TurnsTakeTheShortWayAcrossTheWrap)
{
    struct FCase
    {
        int32 Current, Target, Step, Result;
    };
    // Angles run over 65536 units a turn. From 65500 to 100 is +136 across the wrap, so a step of
    // 50 gives 65550 - 65536 = 14; a step of 200 exceeds the distance and lands on the target.
    // Exactly half a turn, 0 to 32768, goes downwards: -100 is 65436. 70000 is first cut to 4464,
    // and 5 more make 4469.
    const FCase Cases[] = {
        {0, 100, 200, 100},       {0, 1000, 200, 200},    {65500, 100, 50, 14},    {100, 65500, 50, 50},
        {100, 65500, 200, 65500}, {0, 32768, 100, 65436}, {70000, 70010, 5, 4469}, // angles keep their low 16
                                                                                   // bits
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(TurnAngleToward(C.Current, C.Target, C.Step), C.Result) << C.Current << " -> " << C.Target;
}

TEST(VFXAnimServices, ScreenWindowFactorPerAxis)
{
    struct FCase
    {
        float A, C, E, G, Factor;
    };
    const FCase Cases[] = {
        {2, 4, 0, 10, 1.0f},     // inside
        {-5, -1, 0, 10, 0.0f},   // wholly left
        {11, 12, 0, 10, 0.0f},   // wholly right
        {6, 14, 0, 8, 0.5f},     // past the right edge, edge left of the middle (10): (8-6)/(10-6)
        {-8, 2, -4, 10, 1.0f},   // window edge left of the middle (-3) stays 1
        {-8, 2, 0, 10, 0.4f},    // right of it: (2-0)/(2-(-3))
        {-4, 2, 0.5f, 10, 0.5f}, // (2-0.5)/(2-(-1))
    };
    for (const FCase& C : Cases)
        EXPECT_FLOAT_EQ(ScreenWindowFactor(C.A, C.C, C.E, C.G), C.Factor) << C.A << ".." << C.C;
    // Each pair holds the values of both axes: 2..4 in 0..10 gives 1 and 6..14 in 0..8 gives 0.5,
    // so the answer is 0.5.
    EXPECT_FLOAT_EQ(ScreenWindowFactor({2, 6}, {4, 14}, {0, 0}, {10, 8}), 0.5f);
}

TEST(VFXAnimServices, AxisOrderMatricesMultiplyTheSingleAxisRotations)
{
    const FMatrix Marker = FTranslationMatrix(FVector(1, 2, 3));
    FMatrix M = Marker;
    MakeAxisOrderRotationMatrix(M, 6, FVector(10, 20, 30));
    // Orders 6 and -1 must leave the matrix untouched, hence the comparison of raw bytes with the
    // marker.
    EXPECT_EQ(std::memcmp(M.M, Marker.M, sizeof(M.M)), 0);
    MakeAxisOrderRotationMatrix(M, -1, FVector(10, 20, 30));
    EXPECT_EQ(std::memcmp(M.M, Marker.M, sizeof(M.M)), 0);

    // A quarter pitch alone: rows (0,0,1), (0,1,0), (-1,0,0) in every order.
    for (int32 Order = 1; Order <= 5; ++Order)
    {
        MakeAxisOrderRotationMatrix(M, Order, FVector(0, 90, 0));
        EXPECT_NEAR(M.M[0][2], 1.0f, 1e-3f) << Order;
        EXPECT_NEAR(M.M[2][0], -1.0f, 1e-3f) << Order;
        EXPECT_NEAR(M.M[1][1], 1.0f, 1e-3f) << Order;
    }
    // Yaw then roll differs from roll then yaw.
    FMatrix A, B;
    // Yaw first takes the x axis to y, and the roll then takes y to -z, so row 0 ends in -1. With
    // roll first, x is unmoved by it and the yaw leaves it on y.
    MakeAxisOrderRotationMatrix(A, 3, FVector(90, 0, 90)); // yaw, roll, pitch
    MakeAxisOrderRotationMatrix(B, 5, FVector(90, 0, 90)); // roll, yaw, pitch
    EXPECT_NEAR(A.M[0][2], -1.0f, 1e-3f);
    EXPECT_NEAR(B.M[0][1], 1.0f, 1e-3f);
}

TEST(VFXAnimServices, DirectionMatrixKeepsItsOtherEntries)
{
    FMatrix M = FTranslationMatrix(FVector(7, 8, 9));
    MakeMatrixFromDirection(FVector(0, 0, 0), M);
    EXPECT_FLOAT_EQ(M.M[0][0], 1.0f);
    // The direction is normalized by its length 5 to (0, 0.6, 0.8) for row 0. The other rows
    // follow from the shortest turn of +x onto it: entry [2][2] is 1 - 0.8 * 0.8 = 0.36. The
    // translation row stays.
    MakeMatrixFromDirection(FVector(0, 3, 4), M);
    EXPECT_FLOAT_EQ(M.M[0][1], 0.6f);
    EXPECT_FLOAT_EQ(M.M[0][2], 0.8f);
    EXPECT_FLOAT_EQ(M.M[1][0], -0.6f);
    EXPECT_FLOAT_EQ(M.M[2][2], 0.36f);
    EXPECT_FLOAT_EQ(M.M[3][0], 7.0f);
}

TEST_F(VFXAnimServicesTest, AddUniqueAppendsOnce)
{
    TArray<UObject*> List;
    UObject* A = ConstructObject<UAnimSet>();
    EXPECT_TRUE(AddUnique(List, A));
    EXPECT_FALSE(AddUnique(List, A));
    EXPECT_EQ(List.size(), 1u);
}
} // namespace

namespace
{
TEST_F(VFXAnimServicesTest, ManagerWithoutADebugLinkSendsNothing)
{
    EXPECT_FALSE(Manager->HasDebugLink());
    const char Data[4] = {1, 2, 3, 4};
    Manager->SendDebugData(Data, 4); // no link: nothing to send to
    Manager->CloseDebugLink();
    Manager->ClearDebugLink();
    EXPECT_FALSE(Manager->HasDebugLink());
}
} // namespace

namespace
{
TEST_F(VFXAnimServicesTest, NoPlayerViewWithoutAGameViewportFreesThePreviousOne)
{
    // The caller's old view must be released on failure, so that it cannot be mistaken for a
    // current one; the location is left as passed in.
    auto View = std::make_unique<FSceneViewFamily>();
    FVector Location(1, 2, 3);
    FRotator Rotation(4, 5, 6);
    EXPECT_FALSE(GetPlayerSceneView(View, Location, Rotation));
    EXPECT_EQ(View, nullptr);
    EXPECT_EQ(Location, FVector(1, 2, 3));
}
} // namespace
