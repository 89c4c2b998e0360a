/*
 * Tests the helpers used around the field: building and splitting names, angles and bit masks,
 * random ranges, debug drawing, object lookup and a text log. The name and math tests call free
 * functions, mostly with tables of cases. The others share a fixture with one actor at 100, 200,
 * 300 facing +Y, and the expected coordinates follow from that pose. The random state and the
 * debug lines outlast a single call, so the tests seed or flush them between checks.
 */
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/DebugLines.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <string>

namespace
{
std::string U(const FString& S)
{
    return S.ToUtf8();
}

TEST(FieldNamesTest, MapBaseNamesDropThePathAndThePlayInEditorPrefix)
{
    // The base ends at the first dot, and a name without a dot gives an empty result, not the
    // whole name. The editor prefix is cut together with whatever precedes it, so X_UEDPIE_TST.A
    // gives TST.
    const std::pair<const char16_t*, const char*> Cases[] = {
        {u"UEDPIE_ABC_0010_MP0.TheWorld", "ABC_0010_MP0"},
        {u"ABC_0010_MP0.TheWorld.PersistentLevel", "ABC_0010_MP0"},
        {u"ABC_0010_MP0", ""},
        {u".TheWorld", ""},
        {u"X_UEDPIE_TST.A", "TST"},
    };
    for (const auto& [Name, Base] : Cases)
        EXPECT_EQ(U(GetMapBaseName(Name)), Base) << U(Name);
}

TEST(FieldNamesTest, MotionAndCharacterNamesFollowTheLabel)
{
    // Labels starting with C in either case keep two characters and gain 0000, so C0001 becomes
    // C00000. The others keep at most five characters and gain one 0, so B1234X becomes B12340 and
    // M12 becomes M120. The variant shows in the set and tree names but not in the package name.
    struct FCase
    {
        const char16_t* Label;
        int32 Variant;
        const char *Package, *Set, *Tree;
    } const Cases[] = {
        {u"c123", 2, "c10000_MOT_0", "c10000_AS_02", "c10000_AT_02"},
        {u"C0001", 1, "C00000_MOT_0", "C00000_AS_01", "C00000_AT_01"},
        {u"B1234X", 1, "B12340_MOT_0", "B12340_AS_01", "B12340_AT_01"},
        {u"M12", 3, "M120_MOT_0", "M120_AS_03", "M120_AT_03"},
    };
    for (const FCase& C : Cases)
    {
        const FMotionNames N = MakeMotionNames(C.Label, C.Variant);
        EXPECT_EQ(U(N.Package), C.Package);
        EXPECT_EQ(U(N.AnimSet), C.Set);
        EXPECT_EQ(U(N.AnimTree), C.Tree);
    }
    const FCharacterResourceNames R = MakeCharacterResourceNames(TEXT("C0001"));
    EXPECT_EQ(U(R.Package), "C0001_00_00");
    EXPECT_EQ(U(R.Mesh), "C0001_SK_00");
    const FMapLabelParts P = SplitMapLabel(TEXT("TST_0010_MP0"));
    EXPECT_EQ(U(P.Area), "TST");
    EXPECT_EQ(U(P.Number), "0010");
    EXPECT_EQ(U(P.Kind), "MP0");
}

TEST(FieldMathTest, AngleBetweenXYIgnoresHeightAndSignsTheTurn)
{
    EXPECT_NEAR(AngleBetweenXY({1, 0, 5}, {0, 1, -3}), 90.0f, 1e-4f);
    EXPECT_NEAR(AngleBetweenXY({0, 1, -3}, {1, 0, 5}), -90.0f, 1e-4f);
    EXPECT_NEAR(AngleBetweenXY({2, 2, 0}, {3, 3, 9}), 0.0f, 0.05f);
    EXPECT_NEAR(AngleBetweenXY({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
    uint32 Word = 0xF0F0;
    SetBits(Word, 0x0FF0, true);
    EXPECT_EQ(Word, 0xFFF0u);
    SetBits(Word, 0x00FF, false);
    EXPECT_EQ(Word, 0xFF00u);
}

TEST(FieldMathTest, RandRangeDrawsFromTheSharedFractionState)
{
    // A fraction f gives A + (B - A) * f, and the integer form drops the decimals. With f just
    // below 1, the range 0 to 9 gives 8.999999 and so 8, while 9 to 0 gives about 0.000001 and so
    // 0. Swapping the bounds therefore changes which results are possible.
    struct FCase
    {
        uint32 Seed; // the state before the draw
        int32 A, B, Int;
        float Real;
    } const Cases[] = {
        {0x969B02E1u, 9, 0, 9, 9.0f},                 // the fraction is exactly 0
        {0x81C454C4u, 9, 0, 0, 9.0f * 1.1920929e-7f}, // the largest fraction: n - 1 never reached
        {0x81C454C4u, 0, 9, 8, 9.0f * (1.0f - 1.1920929e-7f)},
        {0x969B02E1u, -4, 4, -4, -4.0f},
        {0x81C454C4u, -4, 4, 3, 4.0f - 8.0f * 1.1920929e-7f}, // truncated toward zero
    };
    for (const FCase& C : Cases)
    {
        SeedRandomFraction(C.Seed);
        EXPECT_EQ(RandRange(C.A, C.B), C.Int) << C.Seed;
        const uint32 After = GetRandomFractionSeed();
        EXPECT_EQ(After, C.Seed * 196314165u + 907633515u);
        // The integer draw has moved the state on by one step, so it is set back to give the float
        // form the same fraction.
        SeedRandomFraction(C.Seed);
        EXPECT_NEAR(RandRangeFloat(float(C.A), float(C.B)), C.Real, 1e-5f);
    }
    SeedRandomFraction(0);
}

class FieldUtilityTest : public FFieldTest
{
protected:
    void SetUp() override
    {
        FFieldTest::SetUp();
        AActor::StaticClass();
        UCylinderComponent::StaticClass();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        Actor = World->SpawnActor<AActor>();
        Actor->Location = FVector(100, 200, 300);
        Actor->Rotation = FRotator(0, 16384, 0);
    }
    void TearDown() override
    {
        // Persistent and ordinary lines are flushed by separate calls, so both are needed to leave
        // none behind.
        FlushDebugLines(World, true);
        FlushDebugLines(World, false);
        FFieldTest::TearDown();
    }
    UWorld* World = nullptr;
    AActor* Actor = nullptr;
};

TEST_F(FieldUtilityTest, ActionFansDrawOneSegmentPerFiveDegrees)
{
    // Even an angle of 0 draws one segment. At 90 degrees there are 18, which makes 4 + 3 * 18 =
    // 58 lines.
    const std::pair<float, size_t> Cases[] = {{3.0f, 1}, {5.0f, 1}, {10.0f, 2}, {90.0f, 18}, {0.0f, 1}};
    for (const auto& [Angle, Segments] : Cases)
    {
        SCOPED_TRACE(Angle);
        DrawActionFan(Actor, 50.0f, 10.0f, Angle, 255, 0, 0, false);
        const std::vector<FDebugLine>& Lines = GetDebugLines(World);
        // Two edges at each height, then per segment two arcs and a vertical edge.
        ASSERT_EQ(Lines.size(), 4 + 3 * Segments);
        EXPECT_NEAR(Lines[0].Start.Z, 310.0f, 1e-4f);
        EXPECT_NEAR(Lines[2].Start.Z, 290.0f, 1e-4f);
        EXPECT_EQ(Lines[0].Color, FColor(255, 0, 0));
        FlushDebugLines(World, false);
    }
    // A fan of 90 degrees facing +Y spans from 45 to 135 degrees.
    DrawActionFan(Actor, 50.0f, 10.0f, 90.0f, 0, 255, 0, true);
    const std::vector<FDebugLine>& Lines = GetDebugLines(World);
    EXPECT_NEAR(Lines[0].End.X, 100.0f + 35.355f, 0.01f);
    EXPECT_NEAR(Lines[0].End.Y, 200.0f + 35.355f, 0.01f);
    EXPECT_NEAR(Lines[1].End.X, 100.0f - 35.355f, 0.01f);
    EXPECT_TRUE(Lines[0].bPersistent);
    FlushDebugLines(World, false);
    EXPECT_EQ(GetDebugLines(World).size(), 4u + 3 * 18);
    FlushDebugLines(World, true);
    EXPECT_TRUE(GetDebugLines(World).empty());
}

TEST_F(FieldUtilityTest, CollisionShapesFollowTheCollisionCylinder)
{
    DrawActorCollisionCylinder(Actor, FColor(1, 2, 3), false);
    EXPECT_TRUE(GetDebugLines(World).empty()); // no cylinder
    auto* Cylinder = ConstructObject<UCylinderComponent>(Actor);
    Cylinder->CollisionRadius = 40.0f;
    Cylinder->CollisionHeight = 60.0f;
    Actor->CollisionComponent = Cylinder;
    DrawActorCollisionCylinder(Actor, FColor(1, 2, 3), false);
    const std::vector<FDebugLine>& Lines = GetDebugLines(World);
    // The circle has 32 sides with three lines each. CollisionHeight is a half height: the rings
    // lie at 300 + 60 and 300 - 60.
    ASSERT_EQ(Lines.size(), 3u * 32);
    for (const FDebugLine& L : Lines)
    {
        EXPECT_NEAR(std::hypot(L.Start.X - 100.0f, L.Start.Y - 200.0f), 40.0f, 1e-3f);
        EXPECT_TRUE(L.Start.Z == 360.0f || L.Start.Z == 240.0f);
    }
    FlushDebugLines(World, false);
    DrawActorCollisionMarker(Actor, FColor(1, 2, 3), false);
    ASSERT_EQ(GetDebugLines(World).size(), 3u);
    EXPECT_EQ(GetDebugLines(World)[2].Start.Z, 240.0f);
    EXPECT_EQ(GetDebugLines(World)[0].End.X, 140.0f);
}

TEST_F(FieldUtilityTest, ObjectNamesComeFromTheOutermostPackage)
{
    UQuorBinaryResource* Asset = PutTableAsset(TEXT("TST_0010_MP0"), TEXT("T"), {});
    EXPECT_EQ(U(GetObjectMapName(Asset)), "TST_0010_MP0");
    EXPECT_EQ(U(MakeMessageTableName(Asset)), "TST_0010_MP0_MSG");
    EXPECT_EQ(U(GetObjectMapName(nullptr)), "<uninitialized>");
    EXPECT_EQ(FindObjectByPath(UQuorBinaryResource::StaticClass(), TEXT("TST_0010_MP0"), TEXT("T")), Asset);
    EXPECT_EQ(FindObjectByPath(UQuorBinaryResource::StaticClass(), TEXT("TST_0010_MP0"), TEXT("U")), nullptr);

    EXPECT_EQ(
        LoadObjectKeptByField(UQuorBinaryResource::StaticClass(), TEXT("TST_0010_MP0"), TEXT("T"), false),
        Asset);
    // Both calls return the same object, but only the one that passes true adds it to the field's
    // kept list.
    EXPECT_TRUE(Field->GetKeptObjects().empty());
    EXPECT_EQ(
        LoadObjectKeptByField(UQuorBinaryResource::StaticClass(), TEXT("TST_0010_MP0"), TEXT("T"), true),
        Asset);
    EXPECT_EQ(Field->GetKeptObjects().size(), 1u);

    TArray<UObject*> Parts;
    ASSERT_TRUE(LoadPackageWithParts(TEXT("TST_0010_MP0"), Parts));
    ASSERT_EQ(Parts.size(), 2u);
    EXPECT_EQ(Parts[1], Asset);
    TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
    EXPECT_FALSE(LoadPackageWithParts(TEXT("NO_SUCH_PACKAGE"), Parts));
    // A failed load leaves the array as it was, so the entries still belong to the earlier package
    // and only the result tells the failure.
    EXPECT_EQ(Parts.size(), 2u);
}

TEST_F(FieldUtilityTest, TheDummyLogAppendsALinePerDummyPawn)
{
    FTestScratchDir Dir("dummylog");
    GFileManager->SetBaseDir(FString::FromUtf8(Dir.Path.string()));
    WriteDummyLog(World);
    // The fixture's plain actor is already in the world but adds no line, since only dummy pawns
    // are logged.
    EXPECT_EQ(Dir.Read("Zev_DummyLog.txt"), "");
    AActor* Dummy = World->SpawnActor<AQuorPawnFieldDummyBase>();
    Dummy->Location = FVector(1.9f, -2.7f, 3.0f);
    WriteDummyLog(World);
    WriteDummyLog(World);
    // Coordinates are cut toward zero, 1.9 to 1 and -2.7 to -2, and the second write adds to the
    // file instead of replacing it.
    EXPECT_EQ(Dir.Read("Zev_DummyLog.txt"), "Loc:1,-2,3\r\nLoc:1,-2,3\r\n");
    GFileManager->SetBaseDir(FString());
}

TEST_F(FieldUtilityTest, LocalPointsTurnWithTheActor)
{
    // Forward is +Y for this actor, so 10 units ahead give Y = 200 + 10 while X stays at 100, and
    // the height offset is added unturned.
    const FVector P = ActorLocalToWorld(Actor, 10, 0, 5);
    EXPECT_NEAR(P.X, 100.0f, 1e-3f);
    EXPECT_NEAR(P.Y, 210.0f, 1e-3f);
    EXPECT_NEAR(P.Z, 305.0f, 1e-3f);
}
} // namespace
