/*
 * Imports physics asset text, puts its bodies into a world or a bare scene, and checks how the
 * resulting ragdoll moves, blends and lets go of its bodies. Asset text goes through ImportText,
 * and InitInstance then joins the asset to a pose of named bones in world space. Steps move the
 * bodies, PostPhysicsUpdate carries the result over to the instance, and GetBlendedBones mixes it
 * with the animated pose. Tests in a world get that update from the tick, while tests on a bare
 * FPhysicsScene must step and update by hand. The fixture shares one rooted package and one
 * imported figure within a test.
 */
#include "AnimTestKit.h"
#include "PhysicsWorldTestKit.h"

#include "Platform/Engine/PhysicsAsset.h"

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Reads the whole file in binary, so line ends arrive unchanged. A file that can't be opened gives
// an empty string here, with no error of its own.
FString ReadFigureAsset()
{
    std::ifstream In(VDK_SOURCE_DIR "/Content/Physics/Figure_Physics.t3d", std::ios::binary);
    return FString::FromUtf8(std::string(std::istreambuf_iterator<char>(In), {}));
}

// Rows 0 to 2 hold the axes and row 3 the origin. Z is the cross product of X and Y and nothing is
// normalised, so pass unit vectors at right angles or the matrix will be skewed or scaled.
FMatrix Bone(const FVector& X, const FVector& Y, const FVector& Origin)
{
    FMatrix M = FMatrix::Identity;
    const FVector Z = X ^ Y;
    const FVector Axes[3] = {X, Y, Z};
    for (int32 R = 0; R < 3; ++R)
    {
        M.M[R][0] = Axes[R].X;
        M.M[R][1] = Axes[R].Y;
        M.M[R][2] = Axes[R].Z;
    }
    M.M[3][0] = Origin.X;
    M.M[3][1] = Origin.Y;
    M.M[3][2] = Origin.Z;
    return M;
}

// The figure standing with its centre bone at Base: spine and head up, legs
// down, arms out to the sides, and a toe bone that has no body.
FRagdollPose StandingFigure(const FVector& Base, bool bWithRightArm = true)
{
    // Left and Fore are the same vector, so an arm can't use Fore as its Y axis: the cross product
    // would be zero. The arms take Side instead, negated on the left, which makes Z point up for
    // both.
    const FVector Up(0, 0, 1), Down(0, 0, -1), Left(0, 1, 0), Right(0, -1, 0), Fore(0, 1, 0), Side(1, 0, 0);
    struct FBoneRow
    {
        const char* Name;
        int32 Parent;
        FVector X, Y, Offset;
    };
    // Parent is a row index in this table and must name an earlier row. Offset is measured from
    // Base, not from the parent: with Base at z 150, LeftLeg lies at z 105. Tests use row numbers
    // 0, 1, 4 and 5 directly, so keep the order when adding bones.
    const FBoneRow Rows[] = {
        {"chara_center", -1, Up, Fore, FVector(0, 0, 0)},
        {"spine", 0, Up, Fore, FVector(0, 0, 10)},
        {"head", 1, Up, Fore, FVector(0, 0, 40)},
        {"LeftUpLeg", 0, Down, Fore, FVector(0, 10, -5)},
        {"LeftLeg", 3, Down, Fore, FVector(0, 10, -45)},
        {"LeftToeBase", 4, Down, Fore, FVector(8, 10, -85)},
        {"RightUpLeg", 0, Down, Fore, FVector(0, -10, -5)},
        {"RightLeg", 6, Down, Fore, FVector(0, -10, -45)},
        {"LeftArm", 1, Left, -Side, FVector(0, 18, 32)},
        {"RightArm", 1, Right, Side, FVector(0, -18, 32)},
    };
    FRagdollPose Pose;
    for (const FBoneRow& R : Rows)
    {
        // RightArm is the last row and no bone's parent, so leaving it out shifts no index.
        if (!bWithRightArm && std::string(R.Name) == "RightArm")
            continue;
        Pose.BoneNames.push_back(FName(FString::FromUtf8(R.Name)));
        Pose.ParentIndices.push_back(R.Parent);
        Pose.BoneToWorld.push_back(Bone(R.X, R.Y, Base + R.Offset));
    }
    return Pose;
}

class PhysicsAssetTest : public FPhysicsWorldTest
{
protected:
    void SetUp() override
    {
        FPhysicsWorldTest::SetUp();
        UPhysicsAsset::StaticClass();
        UPhysicsAssetInstance::StaticClass();
        UObject::StaticInitClasses();
        Package = CreatePackage(TEXT("RagdollTest"));
        // Rooted so that the package survives the CollectGarbage call in one of the tests;
        // TearDown still uses it afterwards.
        Package->AddToRoot();
    }
    void TearDown() override
    {
        Package->RemoveFromRoot();
        FPhysicsWorldTest::TearDown();
    }
    // Imports on first use and keeps the result, so two ragdolls in one test share one asset. A
    // failed import is recorded as a test failure and null is returned, since the ASSERT macros
    // can't be used in a function that returns a value.
    UPhysicsAsset* Figure()
    {
        if (!FigureAsset)
        {
            FString Error;
            FigureAsset = UPhysicsAsset::ImportText(ReadFigureAsset(), Package, Error);
            EXPECT_NE(FigureAsset, nullptr) << Error.ToUtf8();
        }
        return FigureAsset;
    }
    // A ragdoll of the figure dropped in W from a stand at z 150; answers the
    // bones after Seconds.
    TArray<FMatrix> DropFigure(UWorld* W, float Seconds, UPhysicsAssetInstance** OutInstance = nullptr)
    {
        auto* Instance = ConstructObject<UPhysicsAssetInstance>(Package);
        const FRagdollPose Pose = StandingFigure(FVector(-500, -500, 150));
        FString Error;
        EXPECT_TRUE(Instance->InitInstance(Figure(), W, Pose, Error)) << Error.ToUtf8();
        // The impulse starts 20 units to the -X side of the centre bone, so it pushes the figure
        // towards +X. As a velocity change, it doesn't depend on the mass of the bodies.
        Instance->AddRadialImpulse(FVector(-520, -500, 150), 300, 400, RIF_Linear, true);
        Run(Seconds, 1.0f / 60.0f, W);
        TArray<FMatrix> Bones;
        // The pose the ragdoll started from also serves as the animated pose, so a bone without a
        // body still gets a matrix.
        Instance->GetBlendedBones(Pose.BoneToWorld, Bones);
        if (OutInstance)
            *OutInstance = Instance;
        return Bones;
    }
    UPackage* Package = nullptr;
    UPhysicsAsset* FigureAsset = nullptr;
};

TEST_F(PhysicsAssetTest, FigureAssetReadsWithEveryBodyAndJoint)
{
    UPhysicsAsset* Asset = Figure();
    ASSERT_NE(Asset, nullptr);
    // Nine of the ten bones in StandingFigure have a body, the toe being the exception. Eight
    // joints are just enough to link nine bodies into one tree.
    EXPECT_EQ(Asset->BodySetup.size(), 9u);
    EXPECT_EQ(Asset->ConstraintSetup.size(), 8u);
    const int32 Head = Asset->FindBodyIndex(FName(TEXT("head")));
    ASSERT_NE(Head, INDEX_NONE);
    EXPECT_EQ(Asset->BodySetup[size_t(Head)].Radius, 10.0f);
    EXPECT_EQ(Asset->FindBodyIndex(FName(TEXT("LeftToeBase"))), INDEX_NONE);
}

struct FBadAssetCase
{
    const char* Name;
    const char* Text;
    const char* Error; // a part of the error
};

// Each case must return null, give the expected part of the error and leave neither P nor Q in the
// package. The cases share one package and reuse the name P, so an object left behind could
// disturb the ones after it.
TEST_F(PhysicsAssetTest, UnsoundAssetTextIsRefusedAndNothingStays)
{
    const FBadAssetCase Cases[] = {
        {"NoBodies", "Begin Object Class=PhysicsAsset Name=P\nEnd Object\n", "has no bodies"},
        {"NoBone", "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((Radius=1))\nEnd Object\n",
         "has no bone"},
        {"BoneTwice",
         "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((BoneName=\"a\"),(BoneName=\"A\"))\nEnd "
         "Object\n",
         "has a body already"},
        {"ZeroRadius",
         "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((BoneName=\"a\",Radius=0))\nEnd Object\n",
         "out of range"},
        {"NegativeMass",
         "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((BoneName=\"a\",Mass=-2))\nEnd Object\n",
         "out of range"},
        {"NegativeLength",
         "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((BoneName=\"a\",Length=-1))\nEnd Object\n",
         "out of range"},
        {"JointToNothing",
         "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((BoneName=\"a\"))\n"
         " ConstraintSetup=((ConstraintBone1=\"a\",ConstraintBone2=\"b\"))\nEnd Object\n",
         "are not two bodies"},
        {"JointToItself",
         "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((BoneName=\"a\"))\n"
         " ConstraintSetup=((ConstraintBone1=\"a\",ConstraintBone2=\"a\"))\nEnd Object\n",
         "are not two bodies"},
        {"LimitPastHalfTurn",
         "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((BoneName=\"a\"),(BoneName=\"b\"))\n"
         " ConstraintSetup=((ConstraintBone1=\"a\",ConstraintBone2=\"b\",TwistLimitAngle=200))\nEnd Object\n",
         "between 0 and 180"},
        {"NotAnAsset", "Begin Object Class=PhysicalMaterial Name=P\nEnd Object\n", "not one physics asset"},
        {"TwoAssets",
         "Begin Object Class=PhysicsAsset Name=P\nEnd Object\nBegin Object Class=PhysicsAsset Name=Q\nEnd "
         "Object\n",
         "not one physics asset"},
        {"Unterminated", "Begin Object Class=PhysicsAsset Name=P\n", "without End Object"},
        {"BadValue",
         "Begin Object Class=PhysicsAsset Name=P\n BodySetup=((BoneName=\"a\",Radius=wide))\nEnd Object\n",
         "line 2"},
    };
    for (const FBadAssetCase& C : Cases)
    {
        FString Error;
        EXPECT_EQ(UPhysicsAsset::ImportText(FString::FromUtf8(C.Text), Package, Error), nullptr) << C.Name;
        EXPECT_NE(Error.ToUtf8().find(C.Error), std::string::npos) << C.Name << ": " << Error.ToUtf8();
        EXPECT_EQ(FindObject<UObject>(Package, TEXT("P")), nullptr) << C.Name;
        EXPECT_EQ(FindObject<UObject>(Package, TEXT("Q")), nullptr) << C.Name;
    }
}

TEST_F(PhysicsAssetTest, RagdollFallsAndRestsOnTheGround)
{
    UPhysicsAssetInstance* Instance = nullptr;
    const TArray<FMatrix> Bones = DropFigure(World, 8.0f, &Instance);
    // Eight seconds must be enough for the figure to fall, settle and go to sleep.
    EXPECT_FALSE(Instance->IsAwake());
    const FVector Centre = Instance->GetBodyCenter(FName(TEXT("chara_center")));
    EXPECT_GT(Centre.Z, 5.0f);
    // The toes hang 85 below the centre bone, so a figure still upright on the ground would have
    // its centre far above 40. The limit therefore shows that it has collapsed.
    EXPECT_LT(Centre.Z, 40.0f);
    for (const FMatrix& M : Bones)
    {
        EXPECT_GT(M.GetOrigin().Z, -2.0f);
        EXPECT_LT(M.GetOrigin().Z, 80.0f);
    }
    // The body went the way the impulse pushed it (from -X).
    EXPECT_GT(Centre.X, -500.0f);
    // One term for each body, 48 in all. A change of mass in the figure asset must be repeated
    // here.
    EXPECT_NEAR(Instance->GetTotalMassBodies(), 12 + 10 + 4 + 5 + 4 + 5 + 4 + 2 + 2, 1e-3f);
    Instance->WakeRigidBodies();
    EXPECT_TRUE(Instance->IsAwake());
}

// Both worlds load the same fixture and get the same drop, and the matrices are compared exactly,
// without a tolerance. Anything that makes the simulation depend on more than its input, such as
// state shared between worlds, can fail this.
TEST_F(PhysicsAssetTest, TwoRunsGiveEqualBoneMatrices)
{
    UWorld* Second = LoadFixture();
    ASSERT_NE(Second, nullptr);
    const TArray<FMatrix> A = DropFigure(World, 3.0f);
    const TArray<FMatrix> B = DropFigure(Second, 3.0f);
    ASSERT_EQ(A.size(), B.size());
    for (size_t I = 0; I < A.size(); ++I)
        EXPECT_TRUE(A[I] == B[I]) << I;
}

TEST_F(PhysicsAssetTest, PhysicsWeightBlendsAnimatedAndSimulatedBones)
{
    FPhysicsScene Scene;
    auto* Instance = ConstructObject<UPhysicsAssetInstance>(Package);
    const FRagdollPose Pose = StandingFigure(FVector(0, 0, 150));
    FString Error;
    ASSERT_TRUE(Instance->InitInstance(Figure(), Scene, Pose, Error)) << Error.ToUtf8();
    for (int32 I = 0; I < 30; ++I) // half a second of falling
        Scene.Step(FPhysicsScene::FixedStep);
    // No world ticks this scene, so the test hands the finished steps to the instance itself
    // before it reads any bone.
    Instance->PostPhysicsUpdate(0.5f);
    const FName Center(TEXT("chara_center"));
    const FMatrix Simulated = Instance->GetBodyBoneMatrix(Center);
    const float Fell = Pose.BoneToWorld[0].GetOrigin().Z - Simulated.GetOrigin().Z;
    // Free fall from rest: half of 520 times 0.5 squared is 65 units. The margin of 5 allows for
    // fixed steps only approximating the curve.
    EXPECT_NEAR(Fell, 0.5f * 520.0f * 0.5f * 0.5f, 5.0f);
    struct FCase
    {
        float Weight;
        float CenterZ;
    };
    // Weight 0 keeps the animated height, 1 takes the simulated one and 0.5 lands halfway: a fall
    // of 65 would give 117.5. Weight 2 must give the same as 1, so the blend doesn't overshoot the
    // simulation.
    const FCase Cases[] = {
        {0.0f, 150.0f}, {1.0f, 150.0f - Fell}, {0.5f, 150.0f - Fell / 2}, {2.0f, 150.0f - Fell}};
    for (const FCase& C : Cases)
    {
        Instance->PhysicsWeight = C.Weight;
        TArray<FMatrix> Bones;
        Instance->GetBlendedBones(Pose.BoneToWorld, Bones);
        ASSERT_EQ(Bones.size(), Pose.BoneToWorld.size());
        EXPECT_NEAR(Bones[0].GetOrigin().Z, C.CenterZ, 1e-3f) << C.Weight;
        // The toe has no body: it keeps its animated place below its blended parent.
        const FVector ToeFromLeg = Pose.BoneToWorld[5].GetOrigin() - Pose.BoneToWorld[4].GetOrigin();
        // Only the length is compared, about 40.8 from the offset (8, 0, -40), because the leg may
        // have turned and the toe turns with it.
        const FVector Toe = Bones[5].GetOrigin() - Bones[4].GetOrigin();
        EXPECT_NEAR(Toe.Size(), ToeFromLeg.Size(), 1e-3f) << C.Weight;
    }
    Instance->PhysicsWeight = 0.0f;
    TArray<FMatrix> Animated;
    Instance->GetBlendedBones(Pose.BoneToWorld, Animated);
    for (size_t I = 0; I < Animated.size(); ++I)
        EXPECT_TRUE(Animated[I].Equals(Pose.BoneToWorld[I], 1e-4f)) << I;
    Instance->TermInstance();
    EXPECT_EQ(Scene.GetObjectCount(), 0);
}

struct FImpulseCase
{
    const char* Name;
    float Radius;
    uint8 Falloff;
    bool bVelChange;
    float SpeedX; // of the body after the impulse
};

TEST_F(PhysicsAssetTest, RadialImpulseFallsOffAndStopsAtItsRadius)
{
    // The body has mass 10 and sits 100 units from the impulse of strength 1000. Constant gives
    // 1000 / 10 = 100; Linear at half of radius 200 gives half of that, 50. A velocity change
    // skips the division by mass and gives 1000. With radius 50 the body is out of reach and stays
    // still.
    const FImpulseCase Cases[] = {
        {"Constant", 200, RIF_Constant, false, 100},
        {"Linear", 200, RIF_Linear, false, 50},
        {"VelocityChange", 200, RIF_Constant, true, 1000},
        {"OutOfReach", 50, RIF_Constant, false, 0},
    };
    FString Error;
    UPhysicsAsset* One =
        UPhysicsAsset::ImportText(TEXT("Begin Object Class=PhysicsAsset Name=One\n "
                                       "BodySetup=((BoneName=\"chara_center\",Mass=10))\nEnd Object\n"),
                                  Package, Error);
    ASSERT_NE(One, nullptr) << Error.ToUtf8();
    for (const FImpulseCase& C : Cases)
    {
        // A new scene for each case, without gravity, leaves the impulse as the only cause of
        // movement.
        FPhysicsScene Scene;
        Scene.SetGravityZ(0);
        auto* Instance = ConstructObject<UPhysicsAssetInstance>(Package);
        ASSERT_TRUE(Instance->InitInstance(One, Scene, StandingFigure(FVector()), Error)) << Error.ToUtf8();
        Instance->AddRadialImpulse(FVector(-100, 0, 0), C.Radius, 1000, C.Falloff, C.bVelChange);
        Scene.Step(FPhysicsScene::FixedStep);
        Instance->PostPhysicsUpdate(FPhysicsScene::FixedStep);
        const float Moved = Instance->GetBodyCenter(FName(TEXT("chara_center"))).X;
        const float Expected = C.SpeedX * FPhysicsScene::FixedStep; // less a little damping
        // The relative part covers damping; the fixed part keeps a tolerance for the case that
        // expects no movement at all.
        EXPECT_NEAR(Moved, Expected, Expected * 0.002f + 1e-3f) << C.Name;
        Instance->TermInstance();
    }
}

TEST_F(PhysicsAssetTest, MissingBonesAreLeftOutWithOneWarningEach)
{
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    FPhysicsScene Scene;
    auto* Instance = ConstructObject<UPhysicsAssetInstance>(Package);
    FString Error;
    ASSERT_TRUE(Instance->InitInstance(Figure(), Scene, StandingFigure(FVector(), false), Error));
    EXPECT_EQ(Scene.GetObjectCount(), 8);
    EXPECT_TRUE(Warnings.Contains("RightArm"));
    const FName NoSuch(TEXT("tail"));
    EXPECT_TRUE(Instance->GetBodyBoneMatrix(NoSuch) == FMatrix::Identity);
    EXPECT_EQ(Instance->GetBodyCenter(NoSuch), FVector());
    EXPECT_TRUE(Instance->GetBodyBoneMatrix(FName(TEXT("LeftToeBase"))) == FMatrix::Identity);
    // "tail" is asked for twice above, for its matrix and for its centre, yet adds only one line.
    // A bone the asset doesn't know and a bone without a body are treated alike: a warning and a
    // default result.
    EXPECT_EQ(Warnings.Lines.size(), 3u); // RightArm, tail, LeftToeBase: once each

    // Unsound poses make nothing.
    FRagdollPose Backwards = StandingFigure(FVector());
    // Bone 1 now names bone 5 as its parent, which breaks the rule that parents come first.
    Backwards.ParentIndices[1] = 5;
    EXPECT_FALSE(Instance->InitInstance(Figure(), Scene, Backwards, Error));
    EXPECT_NE(Error.ToUtf8().find("before its parent"), std::string::npos);
    FRagdollPose Short = StandingFigure(FVector());
    Short.BoneToWorld.pop_back();
    EXPECT_FALSE(Instance->InitInstance(Figure(), Scene, Short, Error));
    FRagdollPose Strange;
    // This pose is well formed, but no body of the figure belongs to its only bone, so there is
    // nothing to simulate.
    Strange.BoneNames = {FName(TEXT("tail"))};
    Strange.ParentIndices = {INDEX_NONE};
    Strange.BoneToWorld = {FMatrix::Identity};
    EXPECT_FALSE(Instance->InitInstance(Figure(), Scene, Strange, Error));
    EXPECT_NE(Error.ToUtf8().find("no body"), std::string::npos);
    EXPECT_FALSE(Instance->InitInstance(nullptr, Scene, Short, Error));
    // The first InitInstance put eight bodies into this scene. None are left, so a refused call on
    // a live instance also removes what that instance had before.
    EXPECT_EQ(Scene.GetObjectCount(), 0);
}

// Keeps the time passed to each call, so the size of Deltas is also the number of calls.
struct FCountingReceiver : FPostPhysicsReceiver
{
    void PostPhysicsUpdate(float DeltaSeconds) override { Deltas.push_back(DeltaSeconds); }
    TArray<float> Deltas;
};

TEST_F(PhysicsAssetTest, PostPhysicsPointRunsAfterEachFramesSteps)
{
    FCountingReceiver Receiver;
    World->GetCollision().AddPostPhysics(&Receiver);
    World->GetCollision().AddPostPhysics(&Receiver); // once only
    World->Tick(0.01f);                              // no step yet
    World->Tick(0.01f);                              // one step
    World->Tick(0.1f);                               // six more
    // Time adds up until it fills a step of 1/60 s. The first 0.01 is too short; 0.02 gives one
    // step and leaves about 0.0033; adding 0.1 gives six more. The receiver is called once per
    // frame that stepped, with the time stepped rather than the time ticked.
    ASSERT_EQ(Receiver.Deltas.size(), 2u);
    EXPECT_NEAR(Receiver.Deltas[0], 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Receiver.Deltas[1], 6.0f / 60.0f, 1e-5f);
    // The receiver is registered by address and lives on this stack frame, while World lives until
    // TearDown, so it must be removed before the test ends.
    World->GetCollision().RemovePostPhysics(&Receiver);
    World->Tick(0.1f);
    EXPECT_EQ(Receiver.Deltas.size(), 2u);

    // A world ragdoll's bones follow its bodies after the steps.
    UPhysicsAssetInstance* Instance = nullptr;
    DropFigure(World, 0.0f, &Instance);
    const FMatrix Before = Instance->GetBodyBoneMatrix(FName(TEXT("head")));
    World->Tick(0.1f);
    // Nothing here calls PostPhysicsUpdate on the instance, so the new head position has to come
    // from the world's own tick.
    EXPECT_LT(Instance->GetBodyBoneMatrix(FName(TEXT("head"))).GetOrigin().Z, Before.GetOrigin().Z);
}
} // namespace

namespace
{
TEST_F(PhysicsAssetTest, RagdollOutlivingItsWorldKeepsItsBodiesSafe)
{
    UWorld* Doomed = LoadFixture();
    ASSERT_NE(Doomed, nullptr);
    UPhysicsAssetInstance* Instance = nullptr;
    DropFigure(Doomed, 0.5f, &Instance);
    // The instance is rooted and the world is not, so the collection below takes the world and
    // leaves the ragdoll.
    Instance->AddToRoot();
    Doomed->RemoveFromRoot();
    // The fixture's list must drop the world before the collection, or it would go on holding a
    // pointer to a collected object.
    Worlds.erase(std::remove(Worlds.begin(), Worlds.end(), Doomed), Worlds.end());
    UObject::CollectGarbage();
    // The bodies are still there to read and to let go of.
    EXPECT_LT(Instance->GetBodyCenter(FName(TEXT("head"))).Z, 200.0f);
    Instance->AddRadialImpulse(FVector(), 1000, 10, RIF_Constant, false);
    Instance->TermInstance();
    EXPECT_FALSE(Instance->IsInitialised());
    Instance->RemoveFromRoot();
}

TEST_F(PhysicsAssetTest, SkeletalMeshGivesTheRagdollItsPose)
{
    auto* Comp = ConstructObject<USkeletalMeshComponent>(Package);
    // A component without a mesh and a null component both give an empty pose, not a failure.
    EXPECT_TRUE(MakeRagdollPose(Comp).BoneNames.empty());
    EXPECT_TRUE(MakeRagdollPose(nullptr).BoneNames.empty());
    Comp->SetSkeletalMesh(MakeTestMesh(Package));
    // The component is placed before its pose is updated, because the ragdoll pose is in world
    // space: the head 15 units up in the mesh must come out at z 115.
    Comp->LocalToWorld = FTranslationMatrix(FVector(0, 0, 100));
    Comp->UpdateSkeletonPose();
    const FRagdollPose Pose = MakeRagdollPose(Comp);
    // Bone 0 is the root of two chains, 0-1-2 and 0-3-4-5, with each parent ahead of its children
    // as InitInstance demands.
    const TArray<int32> Parents = {INDEX_NONE, 0, 1, 0, 3, 4};
    EXPECT_EQ(Pose.ParentIndices, Parents);
    ASSERT_EQ(Pose.BoneNames.size(), 6u);
    EXPECT_EQ(Pose.BoneNames[2], FName(TEXT("head")));
    for (size_t B = 0; B < Pose.BoneToWorld.size(); ++B)
        EXPECT_TRUE(Pose.BoneToWorld[B].Equals(Comp->GetBoneMatrix(int32(B)))) << B;
    ExpectVectorNear({0, 0, 115}, Pose.BoneToWorld[2].GetOrigin());
    // The figure's bodies on bones the test mesh has.
    FPhysicsScene Scene;
    auto* Instance = ConstructObject<UPhysicsAssetInstance>(Package);
    // Six of the figure's nine bodies find no bone in this mesh, so the warnings about them are
    // expected and kept out of the test output.
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    FString Error;
    ASSERT_TRUE(Instance->InitInstance(Figure(), Scene, Pose, Error)) << Error.ToUtf8();
    EXPECT_EQ(Scene.GetObjectCount(), 3); // spine, head and LeftLeg
    Instance->TermInstance();
}
} // namespace
