#include "Platform/Physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 Ground = 1, Wall = 2, Pawn = 4, Body = 8;

// A floor of two triangles at z 0 (triangles 0 and 1), 2000 across.
int32 AddFloor(FPhysicsScene& Scene, void* User = nullptr)
{
    const TArray<float> V = {-1000, -1000, 0, 1000, -1000, 0, 1000, 1000, 0, -1000, 1000, 0};
    const TArray<int32> I = {0, 1, 2, 0, 2, 3};
    return Scene.AddTriangleMesh(V, I, FVector(), FQuat::Identity, Ground, User);
}

TEST(PhysicsSceneQueries, RayFindsNearestWithTriangleAndNormal)
{
    FPhysicsScene Scene;
    int Tag = 0;
    AddFloor(Scene, &Tag);
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.RayTest(FVector(500, -500, 100), FVector(500, -500, -100), {}, Hit));
    EXPECT_NEAR(Hit.Time, 0.5f, 1e-4f);
    EXPECT_TRUE(Hit.Location.Equals(FVector(500, -500, 0), 1e-3f));
    EXPECT_TRUE(Hit.Normal.Equals(FVector(0, 0, 1), 1e-4f));
    EXPECT_EQ(Hit.TriangleIndex, 0);
    EXPECT_EQ(Hit.UserData, &Tag);
    ASSERT_TRUE(Scene.RayTest(FVector(-500, 500, 100), FVector(-500, 500, -100), {}, Hit));
    EXPECT_EQ(Hit.TriangleIndex, 1);
    // From below the normal still faces the ray's start.
    ASSERT_TRUE(Scene.RayTest(FVector(500, -500, -100), FVector(500, -500, 100), {}, Hit));
    EXPECT_TRUE(Hit.Normal.Equals(FVector(0, 0, -1), 1e-4f));
}

TEST(PhysicsSceneQueries, CategoryMaskAndFilterSelectObjects)
{
    FPhysicsScene Scene;
    AddFloor(Scene);
    const int32 Cyl = Scene.AddCylinder(20, 40, FVector(0, 0, 40), Pawn, nullptr);
    ASSERT_NE(Cyl, INDEX_NONE);
    FPhysicsHit Hit;
    FPhysicsQuery OnlyGround;
    OnlyGround.CategoryMask = Ground;
    ASSERT_TRUE(Scene.RayTest(FVector(0, 0, 200), FVector(0, 0, -10), OnlyGround, Hit));
    EXPECT_NEAR(Hit.Location.Z, 0.0f, 1e-3f);
    ASSERT_TRUE(Scene.RayTest(FVector(0, 0, 200), FVector(0, 0, -10), {}, Hit));
    EXPECT_EQ(Hit.Object, Cyl);
    EXPECT_NEAR(Hit.Location.Z, 80.0f, 1e-3f);

    FPhysicsQuery SkipCylinder;
    SkipCylinder.Filter = [](const void* Ctx, int32 Object, void*)
    { return Object != *static_cast<const int32*>(Ctx); };
    SkipCylinder.FilterContext = &Cyl;
    ASSERT_TRUE(Scene.RayTest(FVector(0, 0, 200), FVector(0, 0, -10), SkipCylinder, Hit));
    EXPECT_NEAR(Hit.Location.Z, 0.0f, 1e-3f);

    FPhysicsQuery Nothing;
    Nothing.CategoryMask = Wall;
    EXPECT_FALSE(Scene.RayTest(FVector(0, 0, 200), FVector(0, 0, -10), Nothing, Hit));
}

TEST(PhysicsSceneQueries, RayAllGivesOneHitPerObjectNearestFirst)
{
    FPhysicsScene Scene;
    const int32 Floor = AddFloor(Scene);
    const int32 Near = Scene.AddCylinder(10, 10, FVector(100, 0, 10), Pawn, nullptr);
    const int32 Far = Scene.AddBox(FVector(10, 10, 10), FVector(300, 0, 10), FQuat::Identity, Wall, nullptr);
    TArray<FPhysicsHit> Hits;
    Scene.RayTestAll(FVector(0, 0, 5), FVector(500, 0, 5), {}, Hits);
    ASSERT_EQ(Hits.size(), 2u);
    EXPECT_EQ(Hits[0].Object, Near);
    EXPECT_NEAR(Hits[0].Location.X, 90.0f, 1e-2f);
    EXPECT_EQ(Hits[1].Object, Far);
    EXPECT_NEAR(Hits[1].Location.X, 290.0f, 1e-2f);
    Scene.RayTestAll(FVector(100, 0, 100), FVector(100, 0, -100), {}, Hits);
    ASSERT_EQ(Hits.size(), 2u);
    EXPECT_EQ(Hits[0].Object, Near);
    EXPECT_EQ(Hits[1].Object, Floor);
}

TEST(PhysicsSceneQueries, SweepsStopAtContactAndPassSurfacesTheyLeave)
{
    FPhysicsScene Scene;
    AddFloor(Scene);
    Scene.AddBox(FVector(10, 100, 100), FVector(200, 0, 100), FQuat::Identity, Wall, nullptr);
    FPhysicsHit Hit;
    // A box of half height 10 dropped onto the floor stops with its centre at z 10.
    ASSERT_TRUE(Scene.SweepTest(ESweepShape::Box, FVector(5, 5, 10), FVector(0, 0, 100), FVector(0, 0, -100),
                                {}, Hit));
    EXPECT_NEAR(Hit.Location.Z, 10.0f, 0.05f);
    EXPECT_TRUE(Hit.Normal.Equals(FVector(0, 0, 1), 1e-3f));
    // A cylinder of radius 20 moving along +X stops 20 short of the wall's face at 190.
    ASSERT_TRUE(Scene.SweepTest(ESweepShape::Cylinder, FVector(20, 20, 30), FVector(0, 0, 31),
                                FVector(400, 0, 31), {}, Hit));
    EXPECT_NEAR(Hit.Location.X, 170.0f, 0.05f);
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1, 0, 0), 1e-3f));
    // Resting on the floor and moving up: the floor is left, nothing is hit.
    EXPECT_FALSE(Scene.SweepTest(ESweepShape::Cylinder, FVector(20, 20, 30), FVector(0, 0, 30),
                                 FVector(0, 0, 90), {}, Hit));
}

TEST(PhysicsSceneQueries, ObjectsMoveResizeAndLeave)
{
    FPhysicsScene Scene;
    const int32 Cyl = Scene.AddCylinder(10, 10, FVector(0, 0, 0), Pawn, nullptr);
    FPhysicsHit Hit;
    Scene.SetTransform(Cyl, FVector(500, 0, 0), FQuat::Identity);
    EXPECT_FALSE(Scene.RayTest(FVector(0, 0, 100), FVector(0, 0, -100), {}, Hit));
    ASSERT_TRUE(Scene.RayTest(FVector(500, 0, 100), FVector(500, 0, -100), {}, Hit));
    EXPECT_NEAR(Hit.Location.Z, 10.0f, 1e-3f);
    Scene.SetCylinderSize(Cyl, 10, 50);
    ASSERT_TRUE(Scene.RayTest(FVector(500, 0, 100), FVector(500, 0, -100), {}, Hit));
    EXPECT_NEAR(Hit.Location.Z, 50.0f, 1e-3f);
    Scene.RemoveObject(Cyl);
    EXPECT_FALSE(Scene.IsValidObject(Cyl));
    EXPECT_FALSE(Scene.RayTest(FVector(500, 0, 100), FVector(500, 0, -100), {}, Hit));
    EXPECT_EQ(Scene.GetObjectCount(), 0);
}

struct FBadShapeCase
{
    const char* Name;
    TArray<float> Vertices;
    TArray<int32> Indices;
};

TEST(PhysicsSceneShapes, BadShapesAreRefused)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const FBadShapeCase Meshes[] = {
        {"Empty", {}, {}},
        {"IndexPastEnd", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 3}},
        {"NegativeIndex", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, -1, 2}},
        {"PartialTriangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1}},
        {"PartialVertex", {0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 2}},
        {"NotFinite", {0, 0, 0, NaN, 0, 0, 0, 1, 0}, {0, 1, 2}},
    };
    FPhysicsScene Scene;
    for (const FBadShapeCase& C : Meshes)
        EXPECT_EQ(Scene.AddTriangleMesh(C.Vertices, C.Indices, FVector(), FQuat::Identity, Ground, nullptr),
                  INDEX_NONE)
            << C.Name;
    EXPECT_EQ(Scene.AddConvexHull({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, FVector(), FQuat::Identity, Ground,
                                  nullptr),
              INDEX_NONE);
    EXPECT_EQ(Scene.AddConvexHull({0, 0, 0, 1, 0, 0, 0, 1, 0}, FVector(), FQuat::Identity, Ground, nullptr),
              INDEX_NONE);
    EXPECT_EQ(Scene.AddCylinder(0, 10, FVector(), Pawn, nullptr), INDEX_NONE);
    EXPECT_EQ(Scene.AddCylinder(10, NaN, FVector(), Pawn, nullptr), INDEX_NONE);
    EXPECT_EQ(Scene.AddRigidCapsule(5, 10, 0, FVector(), FQuat::Identity, Body, Ground, nullptr), INDEX_NONE);
    EXPECT_EQ(Scene.GetObjectCount(), 0);
    FPhysicsHit Hit;
    EXPECT_FALSE(Scene.RayTest(FVector(), FVector(), {}, Hit));
    EXPECT_FALSE(Scene.RayTest(FVector(0, 0, 10), FVector(0, 0, -10), {}, Hit));
}

TEST(PhysicsSceneShapes, ConvexHullAnswersRays)
{
    FPhysicsScene Scene;
    const TArray<float> Cube = {-10, -10, -10, 10, -10, -10, 10, 10, -10, -10, 10, -10,
                                -10, -10, 10,  10, -10, 10,  10, 10, 10,  -10, 10, 10};
    ASSERT_NE(Scene.AddConvexHull(Cube, FVector(0, 0, 50), FQuat::Identity, Ground, nullptr), INDEX_NONE);
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.RayTest(FVector(0, 0, 100), FVector(0, 0, 0), {}, Hit));
    EXPECT_NEAR(Hit.Location.Z, 60.0f, 1e-2f);
}

TEST(PhysicsSceneShapes, RotationFollowsTheEngineQuaternion)
{
    // A long thin box turned a quarter about Z lies along Y.
    FPhysicsScene Scene;
    Scene.AddBox(FVector(100, 5, 5), FVector(), FQuat(FVector(0, 0, 1), PI / 2), Wall, nullptr);
    FPhysicsHit Hit;
    EXPECT_TRUE(Scene.RayTest(FVector(0, 80, 50), FVector(0, 80, -50), {}, Hit));
    EXPECT_FALSE(Scene.RayTest(FVector(80, 0, 50), FVector(80, 0, -50), {}, Hit));
}

TEST(PhysicsSceneSimulation, StepsAreFixedAndCarryTheRemainder)
{
    struct FCase
    {
        float Delta;
        int32 Steps;
    };
    const FCase Cases[] = {
        {1.0f / 60.0f + 1e-5f, 1}, {0.5f / 60.0f, 0}, {0.6f / 60.0f, 1}, {1.0f, 8}, {0.0f, 0}, {-1.0f, 0}};
    FPhysicsScene Scene;
    for (const FCase& C : Cases)
        EXPECT_EQ(Scene.Step(C.Delta), C.Steps) << C.Delta;
}

TEST(PhysicsSceneSimulation, CapsuleFallsRestsAndSleepsOnFloor)
{
    FPhysicsScene Scene;
    AddFloor(Scene);
    const int32 Cap =
        Scene.AddRigidCapsule(10, 20, 5, FVector(0, 0, 200), FQuat::Identity, Body, Ground, nullptr);
    ASSERT_NE(Cap, INDEX_NONE);
    EXPECT_NEAR(Scene.GetMass(Cap), 5.0f, 1e-4f);
    for (int32 I = 0; I < 600; ++I)
        Scene.Step(FPhysicsScene::FixedStep);
    FVector Location;
    FQuat Rotation;
    Scene.GetTransform(Cap, Location, Rotation);
    EXPECT_NEAR(Location.Z, 10.0f, 0.5f);
    EXPECT_FALSE(Scene.IsAwake(Cap));
    Scene.Wake(Cap);
    EXPECT_TRUE(Scene.IsAwake(Cap));
    Scene.ApplyImpulse(Cap, FVector(0, 0, 500), Location);
    EXPECT_NEAR(Scene.GetLinearVelocity(Cap).Z, 100.0f, 1e-2f);
}

TEST(PhysicsSceneSimulation, BodiesPassCategoriesTheyDoNotCollideWith)
{
    FPhysicsScene Scene;
    Scene.AddCylinder(50, 50, FVector(0, 0, 50), Pawn, nullptr);
    AddFloor(Scene);
    const int32 Cap =
        Scene.AddRigidCapsule(10, 20, 5, FVector(0, 0, 300), FQuat::Identity, Body, Ground, nullptr);
    for (int32 I = 0; I < 300; ++I)
        Scene.Step(FPhysicsScene::FixedStep);
    FVector Location;
    FQuat Rotation;
    Scene.GetTransform(Cap, Location, Rotation);
    EXPECT_LT(Location.Z, 20.0f); // fell through the pawn onto the floor
}
} // namespace
