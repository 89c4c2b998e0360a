/*
 * Drives a small physics world through line traces, box sweeps and ticked movement, and compares
 * the outcome with hand-worked positions. The fixture supplies World, the spawn helpers and a
 * level with a floor at Z 0, a step with its top at Z 20 and an east wall whose face is at X 400.
 * Tests place actors, then either trace at once or run time forward before reading the actors'
 * state. Both check calls take the end point before the start, but their results are opposite:
 * SingleLineCheck returns true when the path is clear, MultiLineCheck when something was hit. Many
 * expected numbers rest on the default pawn cylinder, with radius 22 and half height 44.
 */
#include "PhysicsWorldTestKit.h"

#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/Volume.h"

#include <string>

namespace
{
// Carries no data of its own, because the material test compares only which property object comes
// back, by pointer.
class FFootstepProperty : public UPhysicalMaterialPropertyBase
{
    DECLARE_CLASS(FFootstepProperty, UPhysicalMaterialPropertyBase, CLASS_None, Engine)
};
IMPLEMENT_CLASS(FFootstepProperty)

// Notes the yaw of the watched actor each time it ticks.
class AYawWatcher : public AActor
{
    DECLARE_CLASS(AYawWatcher, AActor, CLASS_None, Engine)
public:
    // Records -1 when nothing is watched, so Seen still gets one entry per tick and its indices
    // keep matching frames.
    void Tick(float) override { Seen.push_back(Watched ? Watched->Rotation.Yaw : -1); }
    AActor* Watched = nullptr;
    TArray<int32> Seen;
};
IMPLEMENT_CLASS(AYawWatcher)

class WorldTraceTest : public FPhysicsWorldTest
{
protected:
    std::string HitName(const FCheckResult& Hit) const
    {
        // A miss leaves Actor null, so it is turned into text here before any name is read; misses
        // and hits can then go through the same comparison.
        return Hit.Actor ? Hit.Actor->GetName().ToUtf8() : "";
    }

    // One actor of each kind besides the fixture's: a pawn, a mover, another
    // actor and a level brush, each a cylinder or box at its own place.
    void PlaceTargets()
    {
        auto* Pawn = SpawnCylinder(FVector(-100, -300, 46));
        Pawn->Rename(TEXT("TargetPawn"));
        AActor* Mover = SpawnCylinder<AActor>(FVector(100, -300, 50));
        Mover->Rename(TEXT("TargetMover"));
        // Physics is the one setting, apart from name and place, that sets this actor apart from
        // TargetOther. The cases MoversSeeMover and OthersPassMover depend on it.
        Mover->Physics = PHYS_Interpolating;
        AActor* Other = SpawnCylinder<AActor>(FVector(200, -300, 50));
        Other->Rename(TEXT("TargetOther"));
        ABrush* Brush = World->SpawnActor<ABrush>(FName(TEXT("LevelBrush")));
        Brush->BrushPolys = MakeBoxBrush(FVector(20, 20, 40));
        Brush->CollisionComponent = ConstructObject<UBrushComponent>(Brush);
        // The box reaches 40 up and down from its centre, so a centre at Z 40 stands it exactly on
        // the floor.
        Brush->Location = FVector(-100, -600, 40);
        Brush->bWorldGeometry = true;
        Brush->SetCollision(true, true);
    }
};

// One vertical trace: the flags choose which kinds of target count, and X and Y choose what stands
// in the path.
struct FTraceFlagCase
{
    const char* Name;
    uint32 Flags;
    float X, Y;
    const char* Expected; // "" for no hit
};

TEST_F(WorldTraceTest, TraceFlagsSelectEachKindOfTarget)
{
    PlaceTargets();
    // Rows that share a place but differ in flags show the filter at work. At (-100, -300) the
    // pawn stands above the floor: TRACE_Pawns gives the pawn, TRACE_LevelGeometry goes through it
    // to Ground, and TRACE_StopAtAnyHit with TRACE_Material gives nothing, since those two bits
    // name no kind of target.
    const FTraceFlagCase Cases[] = {
        {"PawnsSeePawn", TRACE_Pawns, -100, -300, "TargetPawn"},
        {"PawnsMissGround", TRACE_Pawns, 600, -600, ""},
        {"LevelGeometrySeesGround", TRACE_LevelGeometry, 600, -600, "Ground"},
        {"LevelGeometryPassesPawn", TRACE_LevelGeometry, -100, -300, "Ground"},
        {"MoversSeeMover", TRACE_Movers, 100, -300, "TargetMover"},
        {"OthersSeeOther", TRACE_Others, 200, -300, "TargetOther"},
        {"OthersPassMover", TRACE_Others, 100, -300, ""},
        {"VolumesSeeVolume", TRACE_Volumes, -600, 0, "FixtureVolume"},
        {"BlockingOnlyPassesVolume", TRACE_Volumes | TRACE_Blocking, -600, 0, ""},
        {"LevelSeesBrush", TRACE_Level, -100, -600, "LevelBrush"},
        {"LevelIsNotLevelGeometry", TRACE_Level, 600, -600, ""},
        {"TerrainOnlySeesNothing", TRACE_Terrain, 600, -600, ""},
        {"Flags8838PassPawn", 8838, -100, -300, "Ground"},
        {"Flags8838SeeMover", 8838, 100, -300, "TargetMover"},
        {"UnknownBitsIgnored", 0x4000 | TRACE_Pawns, -100, -300, "TargetPawn"},
        {"NoKindNoHit", TRACE_StopAtAnyHit | TRACE_Material, -100, -300, ""},
        {"AllSeesTopmost", TRACE_AllColliding, -600, 0, "FixtureVolume"},
    };
    for (const FTraceFlagCase& C : Cases)
    {
        FCheckResult Hit;
        // Runs downwards from Z 500 to Z -10. Ending below 0 matters, as the trace has to cross
        // the floor to hit it.
        const bool bClear =
            World->SingleLineCheck(Hit, nullptr, FVector(C.X, C.Y, -10), FVector(C.X, C.Y, 500), C.Flags);
        EXPECT_EQ(bClear, *C.Expected == 0) << C.Name;
        EXPECT_EQ(HitName(Hit), C.Expected) << C.Name;
    }
}

// Flags vary as well as the place, so the same grass spot can be traced with and without a request
// for the material.
struct FMaterialCase
{
    const char* Name;
    float X, Y;
    uint32 Flags;
    const char* Actor;
    const char* Material; // "" for none
    float HitZ;
};

TEST_F(WorldTraceTest, GroundHitGivesItsTrianglePhysicalMaterial)
{
    // The trailing underscore keeps this local from hiding the fixture's World, which the loop
    // below still needs for its calls.
    const uint32 World_ = TRACE_World | TRACE_Material;
    const FMaterialCase Cases[] = {
        {"Grass", -500, -500, World_, "Ground", "PM_Grass", 0},
        {"Stone", 300, -500, World_, "Ground", "PM_Stone", 0},
        {"StepTop", -250, 0, World_, "Step", "PM_Wood", 20},
        {"WithoutMaterialFlag", -500, -500, TRACE_World, "Ground", "", 0},
    };
    for (const FMaterialCase& C : Cases)
    {
        FCheckResult Hit;
        EXPECT_FALSE(
            World->SingleLineCheck(Hit, nullptr, FVector(C.X, C.Y, -200), FVector(C.X, C.Y, 200), C.Flags))
            << C.Name;
        EXPECT_EQ(HitName(Hit), C.Actor) << C.Name;
        EXPECT_EQ(Hit.PhysMaterial ? Hit.PhysMaterial->GetName().ToUtf8() : "", C.Material) << C.Name;
        EXPECT_NEAR(Hit.Location.Z, C.HitZ, 1e-3f) << C.Name;
        EXPECT_NEAR(Hit.Normal.Z, 1.0f, 1e-4f) << C.Name;
        // Item must be set in the row without TRACE_Material too: that flag governs PhysMaterial,
        // not whether the hit names its item.
        EXPECT_NE(Hit.Item, INDEX_NONE) << C.Name;
    }
}

TEST_F(WorldTraceTest, PhysicalMaterialPropertyComesFromTheMaterialOrItsParents)
{
    UPhysicalMaterial* Grass = FindMaterial("PM_Grass");
    UPhysicalMaterial* Stone = FindMaterial("PM_Stone");
    // Both pointers are dereferenced below, so a missing material has to end the test here.
    ASSERT_TRUE(Grass && Stone);
    auto* Footstep = ConstructObject<FFootstepProperty>(Grass);
    Grass->PhysicalMaterialProperty = Footstep;
    FCheckResult Hit;
    World->SingleLineCheck(Hit, nullptr, FVector(-500, 0, -50), FVector(-500, 0, 50),
                           TRACE_World | TRACE_Material);
    ASSERT_EQ(Hit.PhysMaterial, Grass);
    EXPECT_EQ(Hit.PhysMaterial->GetPhysicalMaterialProperty(), Footstep);
    World->SingleLineCheck(Hit, nullptr, FVector(500, -500, -50), FVector(500, -500, 50),
                           TRACE_World | TRACE_Material);
    // Stone is still without a parent at this point, so its lookup has nowhere to go and must give
    // null. Setting Parent afterwards makes the same call reach Grass's property.
    ASSERT_EQ(Hit.PhysMaterial, Stone);
    EXPECT_EQ(Stone->GetPhysicalMaterialProperty(), nullptr);
    Stone->Parent = Grass;
    EXPECT_EQ(Stone->GetPhysicalMaterialProperty(), Footstep);
    Grass->Parent = Stone; // a loop ends the walk
    // Without this the walk from Stone would stop at Grass with an answer and never go round the
    // loop. With neither material holding a property, the lookup has to notice the cycle and
    // return null.
    Grass->PhysicalMaterialProperty = nullptr;
    EXPECT_EQ(Stone->GetPhysicalMaterialProperty(), nullptr);
}

TEST_F(WorldTraceTest, ExtentTraceStopsWithTheBoxOnTheSurface)
{
    FCheckResult Hit;
    // The box starts at Z 100 and heads for Z -100. Its half height of 10 stops the centre at Z
    // 10, after 90 of 200 units, which gives the Time of 0.45. Location is thus the box's centre,
    // not the point of contact.
    ASSERT_FALSE(World->SingleLineCheck(Hit, nullptr, FVector(-500, 0, -100), FVector(-500, 0, 100),
                                        TRACE_World, FVector(10, 10, 10)));
    EXPECT_NEAR(Hit.Location.Z, 10.0f, 0.05f);
    EXPECT_NEAR(Hit.Time, 0.45f, 1e-3f);
    // Along the floor at its height the box meets the east wall's face at x 400.
    ASSERT_FALSE(World->SingleLineCheck(Hit, nullptr, FVector(600, 0, 50), FVector(0, 0, 50), TRACE_World,
                                        FVector(10, 10, 10)));
    EXPECT_EQ(HitName(Hit), "WallEast");
    // The face at 400 less the box's half width of 10 leaves the centre at 390. The normal points
    // back against the direction of travel.
    EXPECT_NEAR(Hit.Location.X, 390.0f, 0.05f);
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1, 0, 0), 1e-3f));
}

TEST_F(WorldTraceTest, SweptBoxSeesPawnsOnlyWhenAsked)
{
    SpawnCylinder(FVector(200, -300, 46))->Rename(TEXT("Blocker"));
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        const char* Expected;
        float StopX; // the box's centre at the hit
    };
    // The masks differ in bit 0 alone, and that bit decides whether the pawn is met. With it the
    // centre stops at 200 less the pawn's radius and the box's half width, 156; without it the box
    // goes on to the wall and stops at 378. The box's underside is at Z 6, so the floor never
    // interferes.
    const FCase Cases[] = {
        {"WithPawns", 0x6097, "Blocker", 200.0f - 22.0f - 22.0f},
        {"WithoutPawns", 0x6096, "WallEast", 400.0f - 22.0f},
    };
    for (const FCase& C : Cases)
    {
        FCheckResult Hit;
        EXPECT_FALSE(World->SingleLineCheck(Hit, nullptr, FVector(600, -300, 50), FVector(0, -300, 50),
                                            C.Flags, FVector(22, 22, 44)))
            << C.Name;
        EXPECT_EQ(HitName(Hit), C.Expected) << C.Name;
        EXPECT_NEAR(Hit.Location.X, C.StopX, 0.1f) << C.Name;
        TArray<FCheckResult> Hits;
        // Extent comes before the flags here and the source actor comes last, unlike in
        // SingleLineCheck, where the source is the second argument.
        World->MultiLineCheck(Hits, FVector(600, -300, 50), FVector(0, -300, 50), FVector(22, 22, 44),
                              C.Flags, nullptr);
        ASSERT_FALSE(Hits.empty()) << C.Name;
        EXPECT_EQ(HitName(Hits[0]), C.Expected) << C.Name;
        // The wall closes the list in both rows; without pawns it is the first entry as well.
        EXPECT_EQ(HitName(Hits.back()), "WallEast") << C.Name;
    }
}

TEST_F(WorldTraceTest, TraceAgainstNothingIsNoHit)
{
    FCheckResult Hit;
    // Filled in beforehand so the check proves that a miss clears an old Actor rather than leaving
    // it from an earlier trace.
    Hit.Actor = World->GetWorldInfo();
    EXPECT_TRUE(
        World->SingleLineCheck(Hit, nullptr, FVector(0, 0, 1000), FVector(0, 0, 500), TRACE_AllColliding));
    EXPECT_EQ(Hit.Actor, nullptr);
    EXPECT_EQ(Hit.Time, 1.0f);
    // Past the ground's edge.
    EXPECT_TRUE(
        World->SingleLineCheck(Hit, nullptr, FVector(5000, 0, -100), FVector(5000, 0, 100), TRACE_World));
    TArray<FCheckResult> Hits;
    // False means no hits here, the reverse of the SingleLineCheck results above.
    EXPECT_FALSE(World->MultiLineCheck(Hits, FVector(0, 0, 1000), FVector(0, 0, 500), FVector(),
                                       TRACE_AllColliding, nullptr));
    EXPECT_TRUE(Hits.empty());
}

TEST_F(WorldTraceTest, SourceActorIsNotHit)
{
    APawn* Pawn = SpawnCylinder(FVector(-500, -500, 46));
    FCheckResult Hit;
    // Passing the pawn as source lets the trace go through it to the floor; the same trace with a
    // null source, next, stops at the pawn.
    World->SingleLineCheck(Hit, Pawn, FVector(-500, -500, -10), FVector(-500, -500, 200), TRACE_AllColliding);
    EXPECT_EQ(HitName(Hit), "Ground");
    World->SingleLineCheck(Hit, nullptr, FVector(-500, -500, -10), FVector(-500, -500, 200),
                           TRACE_AllColliding);
    EXPECT_EQ(Hit.Actor, Pawn);
    // A moved or destroyed pawn's collision follows it.
    Pawn->Location = FVector(-500, -400, 46);
    World->SingleLineCheck(Hit, nullptr, FVector(-500, -500, -10), FVector(-500, -500, 200),
                           TRACE_AllColliding);
    EXPECT_EQ(HitName(Hit), "Ground");
    World->SingleLineCheck(Hit, nullptr, FVector(-500, -400, -10), FVector(-500, -400, 200),
                           TRACE_AllColliding);
    EXPECT_EQ(Hit.Actor, Pawn);
    World->DestroyActor(Pawn);
    // Traces the pawn's last place again. Collision left behind by the destroyed actor would show
    // up here instead of the floor.
    World->SingleLineCheck(Hit, nullptr, FVector(-500, -400, -10), FVector(-500, -400, 200),
                           TRACE_AllColliding);
    EXPECT_EQ(HitName(Hit), "Ground");
}

TEST_F(WorldTraceTest, MultiHitGivesNearestFirstAndEndsAtTheLevel)
{
    APawn* Near = SpawnCylinder(FVector(100, 0, 46));
    APawn* Far = SpawnCylinder(FVector(250, 0, 46));
    APawn* BehindWall = SpawnCylinder(FVector(600, 0, 46));
    TArray<FCheckResult> Hits;
    // The trace runs from X 0 to X 800. Near is entered at 100 - 22 = 78, Far comes next, and the
    // wall at 400 ends the list before BehindWall at 600.
    ASSERT_TRUE(World->MultiLineCheck(Hits, FVector(800, 0, 50), FVector(0, 0, 50), FVector(),
                                      TRACE_AllColliding, nullptr));
    ASSERT_EQ(Hits.size(), 3u);
    EXPECT_EQ(Hits[0].Actor, Near);
    EXPECT_NEAR(Hits[0].Location.X, 78.0f, 0.01f);
    EXPECT_EQ(Hits[1].Actor, Far);
    EXPECT_EQ(HitName(Hits[2]), "WallEast");
    EXPECT_NEAR(Hits[2].Location.X, 400.0f, 0.01f);
    EXPECT_LT(Hits[0].Time, Hits[1].Time);
    for (const FCheckResult& H : Hits)
        EXPECT_NE(H.Actor, BehindWall);
    // Pawns only: all three, the wall does not end it.
    ASSERT_TRUE(
        World->MultiLineCheck(Hits, FVector(800, 0, 50), FVector(0, 0, 50), FVector(), TRACE_Pawns, nullptr));
    // Still three although Hits already held three entries, so a call replaces the list's contents
    // and does not append to them.
    ASSERT_EQ(Hits.size(), 3u);
    EXPECT_EQ(Hits[2].Actor, BehindWall);
    // The source is left out.
    World->MultiLineCheck(Hits, FVector(800, 0, 50), FVector(0, 0, 50), FVector(), TRACE_Pawns, Near);
    ASSERT_EQ(Hits.size(), 2u);
    EXPECT_EQ(Hits[0].Actor, Far);
}

TEST_F(WorldTraceTest, StopAtAnyHitAnswersSomeHit)
{
    SpawnCylinder(FVector(100, 0, 46));
    FCheckResult Hit;
    EXPECT_FALSE(World->SingleLineCheck(Hit, nullptr, FVector(800, 0, 50), FVector(0, 0, 50),
                                        TRACE_AllColliding | TRACE_StopAtAnyHit));
    // Both the pawn and the wall lie on this path. The flag lets the trace answer with either, so
    // the test must not name one or expect the nearest.
    EXPECT_NE(Hit.Actor, nullptr);
}

// HitTime is the share of Delta already used up before the new wall was met; 1 - HitTime is what
// remains for the slide.
struct FTwoWallCase
{
    const char* Name;
    FVector Delta, HitNormal, OldHitNormal;
    float HitTime;
    uint8 Physics;
    FVector Expected;
};

TEST_F(WorldTraceTest, TwoWallAdjustSlidesAlongTheNewWallOrTheCrease)
{
    // Worked through for Obtuse: Delta along the new normal is -60, and taking that part out of
    // (100, 0, 0) leaves (64, 48, 0). Half the move remains, giving (32, 24, 0). In the corner
    // rows the two normals are at right angles and their cross product is (0, 0, 1), so only
    // Delta's Z of 50 lies along the crease.
    const FTwoWallCase Cases[] = {
        // Walls at an obtuse angle: along the new wall, scaled by what is left.
        {"Obtuse", FVector(100, 0, 0), FVector(-0.6f, 0.8f, 0), FVector(0, 1, 0), 0.5f, PHYS_Falling,
         FVector(32, 24, 0)},
        // Straight into the new wall: nothing is left to slide.
        {"HeadOn", FVector(-100, 0, 0), FVector(1, 0, 0), FVector(0.6f, 0.8f, 0), 0.0f, PHYS_Falling,
         FVector(0, 0, 0)},
        // A corner of 90 degrees: along the crease (here upwards) in the desired direction.
        {"CornerCrease", FVector(100, 100, 50), FVector(-1, 0, 0), FVector(0, -1, 0), 0.0f, PHYS_Falling,
         FVector(0, 0, 50)},
        // Walking never leaves the floor: the crease's Z goes.
        {"CornerWalking", FVector(100, 100, 50), FVector(-1, 0, 0), FVector(0, -1, 0), 0.0f, PHYS_Walking,
         FVector(0, 0, 0)},
    };
    for (const FTwoWallCase& C : Cases)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        Actor->Physics = C.Physics;
        FVector Delta = C.Delta;
        // Delta is both input and result, which is why the loop works on a copy. The first
        // argument is the direction wanted before any wall was met, as a unit vector.
        Actor->TwoWallAdjust(C.Delta.SafeNormal(), Delta, C.HitNormal, C.OldHitNormal, C.HitTime);
        EXPECT_TRUE(Delta.Equals(C.Expected, 1e-3f))
            << C.Name << ": " << Delta.X << " " << Delta.Y << " " << Delta.Z;
    }
}

// Adds nothing to the fixture; it gives the movement tests a suite name of their own, apart from
// the trace tests.
class ActorPhysicsTest : public FPhysicsWorldTest
{
};

TEST_F(ActorPhysicsTest, WalkingPawnStopsAtTheWall)
{
    APawn* Pawn = SpawnCylinder(FVector(200, -300, 46));
    Pawn->SetPhysics(PHYS_Walking);
    Pawn->Acceleration = FVector(2000, 0, 0);
    Run(2.0f);
    EXPECT_EQ(Pawn->Physics, PHYS_Walking);
    EXPECT_NEAR(Pawn->Location.X, 400.0f - 22.0f, 0.5f);
    // The strict bound matters beside the tolerance above: the pawn has to rest a little short of
    // the wall, never touching or inside it, even while its acceleration keeps pressing.
    EXPECT_LT(Pawn->Location.X, 400.0f - 22.0f);
    EXPECT_NEAR(Pawn->Location.Y, -300.0f, 0.01f);
    // Half height 44 plus a gap of about 2.15 that a walking pawn keeps above its floor. The same
    // sum explains 46.15 on the ground and 66.15 on the step in later tests.
    EXPECT_NEAR(Pawn->Location.Z, 44.0f + 2.15f, 0.3f);
    EXPECT_EQ(Pawn->Base, FindActor("Ground"));
}

TEST_F(ActorPhysicsTest, MoveIntoTheCornerEndsAgainstBothWalls)
{
    APawn* Pawn = SpawnCylinder(FVector(200, 200, 46));
    Pawn->SetPhysics(PHYS_Walking);
    // The pawn starts equally far from both walls and gains X twice as fast as Y, so it meets the
    // east wall first. It must then go on sliding along that wall to reach 378 in Y.
    Pawn->Acceleration = FVector(2000, 1000, 0);
    Run(2.0f);
    EXPECT_NEAR(Pawn->Location.X, 378.0f, 0.5f);
    EXPECT_NEAR(Pawn->Location.Y, 378.0f, 0.5f);
    EXPECT_LT(Pawn->Location.X, 378.0f);
    EXPECT_LT(Pawn->Location.Y, 378.0f);
}

TEST_F(ActorPhysicsTest, WalkingClimbsALowStepButNotAWall)
{
    APawn* Pawn = SpawnCylinder(FVector(-100, 0, 46));
    Pawn->SetPhysics(PHYS_Walking);
    Pawn->Acceleration = FVector(-2000, 0, 0);
    // The run has to end while the pawn is over the step, past its edge at -200 but not beyond
    // -300; a different duration would invalidate the height and Base checks.
    Run(0.4f);
    EXPECT_LT(Pawn->Location.X, -200.0f);
    EXPECT_GT(Pawn->Location.X, -300.0f);
    EXPECT_NEAR(Pawn->Location.Z, 20.0f + 44.0f + 2.15f, 0.3f);
    EXPECT_EQ(Pawn->Base, FindActor("Step"));
}

TEST_F(ActorPhysicsTest, FallingPawnLandsOnTheGround)
{
    APawn* Pawn = SpawnCylinder(FVector(-500, -500, 300));
    Pawn->SetPhysics(PHYS_Falling);
    Pawn->Velocity = FVector(50, 0, 0);
    // Short enough to catch the pawn still in the air. The longer run after it covers the landing,
    // where the mode changes to walking and the vertical speed becomes exactly zero.
    Run(0.5f);
    EXPECT_EQ(Pawn->Physics, PHYS_Falling);
    EXPECT_LT(Pawn->Location.Z, 300.0f);
    Run(1.5f);
    EXPECT_EQ(Pawn->Physics, PHYS_Walking);
    EXPECT_NEAR(Pawn->Location.Z, 46.15f, 0.3f);
    EXPECT_EQ(Pawn->Velocity.Z, 0.0f);
    // Walking off the step's edge starts a fall.
    APawn* OnStep = SpawnCylinder(FVector(-250, 80, 66.15f));
    OnStep->SetPhysics(PHYS_Walking);
    OnStep->Acceleration = FVector(0, 3000, 0);
    Run(0.3f);
    EXPECT_NE(OnStep->Location.Z, 66.15f);
    EXPECT_GT(OnStep->Location.Y, 120.0f);
}

TEST_F(ActorPhysicsTest, RotatingTurnsAtItsRateInFixedSteps)
{
    AActor* Spinner = World->SpawnActor<AActor>();
    Spinner->SetPhysics(PHYS_Rotating);
    Spinner->RotationRate = FRotator(0, 6000, 0);
    struct FCase
    {
        float Frame;
        int32 Yaw; // after the frame
    };
    // 6000 a second is 100 a step; a frame's remainder waits for the next.
    const FCase Cases[] = {{0.01f, 0}, {0.01f, 100}, {0.05f, 400}, {1.0f, 1200}, {0.0f, 1200}};
    for (const FCase& C : Cases)
    {
        World->Tick(C.Frame);
        EXPECT_EQ(Spinner->Rotation.Yaw, C.Yaw) << C.Frame;
    }
    World->bPaused = true;
    World->Tick(0.5f);
    EXPECT_EQ(Spinner->Rotation.Yaw, 1200);
}

TEST_F(ActorPhysicsTest, MoveActorCarriesWhatStandsOnIt)
{
    AActor* Lift = SpawnCylinder<AActor>(FVector(-500, 300, 50), 60, 50);
    Lift->bCollideWorld = false;
    // The lift's top is at Z 100 and the rider's underside at 102, so the rider is in the way of a
    // 30 unit rise. Because Lift is its base it is carried along and does not block the move.
    APawn* Rider = SpawnCylinder(FVector(-500, 300, 146));
    Rider->SetBase(Lift);
    FCheckResult Hit;
    ASSERT_TRUE(World->MoveActor(Lift, FVector(0, 0, 30), Lift->Rotation, 0, Hit));
    EXPECT_EQ(Hit.Time, 1.0f);
    EXPECT_NEAR(Lift->Location.Z, 80.0f, 1e-4f);
    EXPECT_NEAR(Rider->Location.Z, 176.0f, 1e-4f);
    // A base that stands on the actor itself is refused.
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    Lift->SetBase(Rider);
    EXPECT_EQ(Lift->Base, nullptr);
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    EXPECT_TRUE(Warnings.Contains("would stand on itself"));
    EXPECT_FALSE(World->MoveActor(nullptr, FVector(1, 0, 0), FRotator(), 0, Hit));
}

TEST_F(ActorPhysicsTest, MoveActorStopsShortOfWhatBlocks)
{
    APawn* Pawn = SpawnCylinder(FVector(0, -300, 46.15f));
    APawn* Blocker = SpawnCylinder(FVector(200, -300, 46.15f));
    FCheckResult Hit;
    World->MoveActor(Pawn, FVector(300, 0, 0), Pawn->Rotation, 0, Hit);
    EXPECT_EQ(Hit.Actor, Blocker);
    // Two radii of 22 before the blocker's centre at 200 make 156, and the pawn must stop just
    // short of that.
    EXPECT_NEAR(Pawn->Location.X, 156.0f, 0.2f);
    EXPECT_LT(Pawn->Location.X, 156.0f);
    // A blocker that does not block is passed.
    Blocker->SetCollision(true, false);
    World->MoveActor(Pawn, FVector(100, 0, 0), Pawn->Rotation, 0, Hit);
    EXPECT_EQ(Hit.Actor, nullptr);
    EXPECT_EQ(Hit.Time, 1.0f);
}

TEST_F(ActorPhysicsTest, PhysicsStepsAfterTheFirstTickGroupAndBeforeTheOthers)
{
    AActor* Spinner = World->SpawnActor<AActor>();
    Spinner->SetPhysics(PHYS_Rotating);
    Spinner->RotationRate = FRotator(0, 6000, 0); // 100 a step
    AYawWatcher* Watchers[TG_MAX];
    for (uint8 Group = 0; Group < TG_MAX; ++Group)
    {
        Watchers[Group] = World->SpawnActor<AYawWatcher>();
        Watchers[Group]->Watched = Spinner;
        Watchers[Group]->TickGroup = Group;
    }
    // A frame of exactly FixedStep runs one physics step, so the yaw grows by 100 per frame. A
    // watcher that ticks before the step sees 0 and then 100; one that ticks after it sees 100 and
    // then 200.
    World->Tick(FPhysicsScene::FixedStep);
    World->Tick(FPhysicsScene::FixedStep);
    EXPECT_EQ(Watchers[TG_PreAsyncWork]->Seen, (TArray<int32>{0, 100}));
    EXPECT_EQ(Watchers[TG_DuringAsyncWork]->Seen, (TArray<int32>{100, 200}));
    EXPECT_EQ(Watchers[TG_PostAsyncWork]->Seen, (TArray<int32>{100, 200}));
}

TEST_F(ActorPhysicsTest, WalkingFollowsThePawnsOwnSettings)
{
    struct FCase
    {
        const char* Name;
        float GroundSpeed;
        bool bIsWalking;
        float ExpectedSpeed;
    } Cases[] = {
        {"Running", 600.0f, false, 600.0f},
        {"WalkingAtItsShare", 600.0f, true, 300.0f},
        {"OwnGroundSpeed", 250.0f, false, 250.0f},
    };
    for (const FCase& C : Cases)
    {
        APawn* Pawn = SpawnCylinder(FVector(-800, -800, 46.15f));
        Pawn->GroundSpeed = C.GroundSpeed;
        Pawn->bIsWalking = C.bIsWalking;
        Pawn->SetPhysics(PHYS_Walking);
        Pawn->Acceleration = FVector(0, 4000, 0);
        Run(0.5f);
        EXPECT_NEAR(Pawn->Velocity.Size(), C.ExpectedSpeed, 0.5f) << C.Name;
        // Clears the place for the next row, which spawns its pawn at the same point.
        Pawn->Destroy();
    }
    // A pawn whose steps are lower than the step stops at it; a floor
    // steeper than the pawn walks on makes it fall.
    APawn* Short = SpawnCylinder(FVector(-100, 0, 46.15f));
    // The step is 20 high, so a limit of 10 turns its side into a wall. The pawn stops one radius
    // from the edge at X -200, at -178, with the ground still as its base.
    Short->MaxStepHeight = 10.0f;
    Short->SetPhysics(PHYS_Walking);
    Short->Acceleration = FVector(-2000, 0, 0);
    Run(0.4f);
    EXPECT_NEAR(Short->Location.X, -200.0f + 22.0f, 0.5f);
    EXPECT_EQ(Short->Base, FindActor("Ground"));
    APawn* Picky = SpawnCylinder(FVector(600, -800, 46.15f));
    // A unit normal's Z cannot exceed 1, so with 1.5 even the level floor counts as too steep and
    // a single step is enough to start the fall.
    Picky->WalkableFloorZ = 1.5f;
    Picky->SetPhysics(PHYS_Walking);
    Picky->Acceleration = FVector(0, 100, 0);
    World->Tick(FPhysicsScene::FixedStep);
    EXPECT_EQ(Picky->Physics, PHYS_Falling);
}

TEST_F(WorldTraceTest, FootPlacementTracesTheLevelOfItsOwnersWorld)
{
    APawn* Pawn = SpawnCylinder(FVector(-250, 0, 66.15f));
    auto* Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
    Pawn->AttachComponent(Mesh);
    struct FCase
    {
        const char* Name;
        FVector Start, End;
        bool bHit;
        float GroundZ;
    } Cases[] = {
        {"OnTheStep", {-250, 0, 40}, {-250, 0, -10}, true, 20.0f},
        {"OnTheGround", {0, -300, 30}, {0, -300, -30}, true, 0.0f},
        {"GroundOutOfReach", {0, -300, 80}, {0, -300, 40}, false, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        // The -999 is far from any expected height, so a call that reports a hit without writing
        // the position fails the check below.
        FVector Hit(0, 0, -999);
        EXPECT_EQ(GFootPlacementLineCheck(Mesh, C.Start, C.End, Hit), C.bHit) << C.Name;
        if (C.bHit)
        {
            EXPECT_NEAR(Hit.Z, C.GroundZ, 0.01f) << C.Name;
        }
    }
    // A mesh on no actor has no world to trace.
    auto* Loose = ConstructObject<USkeletalMeshComponent>();
    FVector Hit;
    EXPECT_FALSE(GFootPlacementLineCheck(Loose, FVector(0, -300, 30), FVector(0, -300, -30), Hit));
    EXPECT_FALSE(GFootPlacementLineCheck(nullptr, FVector(0, -300, 30), FVector(0, -300, -30), Hit));
}

TEST_F(WorldTraceTest, BrushCollidesAsTheHullOfItsScaledPolygons)
{
    struct FCase
    {
        const char* Name;
        float DrawScale;
        float X;    // of the trace straight down, from the brush's centre
        // Half sizes are 20 across and 40 up. At X 30 the trace passes outside the box at scale 1,
        // but at scale 2 the box reaches 40 across and 80 up, so the same trace hits.
        float TopZ; // where it hits; 0 when it misses
    } Cases[] = {
        {"Centre", 1.0f, 0.0f, 40.0f},
        {"PastTheEdge", 1.0f, 30.0f, 0.0f},
        {"ScaledCentre", 2.0f, 0.0f, 80.0f},
        {"ScaledReachesFurther", 2.0f, 30.0f, 80.0f},
    };
    for (const FCase& C : Cases)
    {
        ABrush* Brush = World->SpawnActor<ABrush>();
        Brush->BrushPolys = MakeBoxBrush(FVector(20, 20, 40));
        Brush->DrawScale = C.DrawScale;
        Brush->CollisionComponent = ConstructObject<UBrushComponent>(Brush);
        Brush->Location = FVector(-800, 800, 0);
        Brush->bWorldGeometry = true;
        Brush->SetCollision(true, true);
        FCheckResult Hit;
        const bool bClear = World->SingleLineCheck(Hit, nullptr, FVector(-800 + C.X, 800, 10),
                                                   FVector(-800 + C.X, 800, 200), TRACE_Level);
        EXPECT_EQ(bClear, C.TopZ == 0.0f) << C.Name;
        if (!bClear)
        {
            EXPECT_EQ(Hit.Actor, Brush) << C.Name;
            EXPECT_NEAR(Hit.Location.Z, C.TopZ, 0.05f) << C.Name;
        }
        // All rows use the same location, so a brush left standing could be hit by the next row's
        // trace.
        Brush->Destroy();
    }
    // A brush without polygons has no shape: it says so once, frame after
    // frame, and is never hit.
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    ABrush* Empty = World->SpawnActor<ABrush>();
    Empty->CollisionComponent = ConstructObject<UBrushComponent>(Empty);
    Empty->bWorldGeometry = true;
    Empty->SetCollision(true, true);
    // Spans several frames, which is what gives a repeated warning the chance to appear; the count
    // of one below would then fail.
    Run(0.1f);
    FCheckResult Hit;
    // This path crosses the floor at Z 0, but TRACE_Level does not select the floor, as the flag
    // table's LevelIsNotLevelGeometry row shows, so it cannot spoil the result.
    EXPECT_TRUE(World->SingleLineCheck(Hit, nullptr, FVector(0, 0, -10), FVector(0, 0, 10), TRACE_Level));
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    EXPECT_TRUE(Warnings.Contains("no usable collision shape"));
}
} // namespace
