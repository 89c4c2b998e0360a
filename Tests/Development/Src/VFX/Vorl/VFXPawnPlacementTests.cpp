// The pawn services of the timeline: ground placement, the head height,
// path and slide sweeps and the ground below a point, in a world with a
// floor at z 0 and a wall across x = 200.
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/WorldCollision.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"
#include "Tests/Support/WorldGeometryTestKit.h"

#include <cmath>

namespace
{
class VFXPawnPlacementTest : public FVorlResourceTest
{
protected:
    // The base set-up runs before the boxes are spawned into World. The floor ends at 2000 in x
    // and y, so a point at x = 5000 has nothing under it.
    void SetUp() override
    {
        FVorlResourceTest::SetUp();
        Box(FVector(-2000, -2000, -10), FVector(2000, 2000, 0)); // the floor
        Box(FVector(200, -2000, 0), FVector(220, 2000, 300));    // a wall across x = 200
        Box(FVector(-2000, 400, 0), FVector(2000, 420, 300));    // a wall across y = 400
    }

    AActor* Box(const FVector& Min, const FVector& Max) { return SpawnGeometryBox(World, Min, Max); }

    // A battle pawn of collision radius 20 and half height 40 at Location.
    AQuorPawnBase* Walker(const FVector& Location)
    {
        // The cylinder has to be the pawn's CollisionComponent, since the sweeps and the probe
        // take their extent from it. Half height 40 means that a pawn placed at z 41 has its lower
        // end at z 1, just clear of the floor.
        auto* Pawn = World->SpawnActor<AQuorPawnBase>();
        auto* Cylinder = ConstructObject<UCylinderComponent>(Pawn);
        Cylinder->SetCylinderSize(20.0f, 40.0f);
        Pawn->CollisionComponent = Cylinder;
        Pawn->Location = Location;
        Pawn->SetCollision(true, true);
        return Pawn;
    }
};

// Z is the expected height, Ground less Offset: 120 - 20 = 100, and -30 - 10 = -40 for ground
// below zero.
struct FGroundCase
{
    float Ground, Offset, Z;
};

TEST_F(VFXPawnPlacementTest, APawnStandsAtItsGroundHeightLessItsHeightOffset)
{
    const FGroundCase Cases[] = {{120.0f, 20.0f, 100.0f}, {0.0f, 0.0f, 0.0f}, {-30.0f, 10.0f, -40.0f}};
    for (const FGroundCase& C : Cases)
    {
        auto* Pawn = Keep(ConstructObject<AQuorPawnBase>());
        // The z of 999 must be replaced, while x and y have to come through unchanged.
        Pawn->Location = FVector(5, 6, 999);
        Pawn->GroundOffset = C.Ground;
        Pawn->HeightOffset = C.Offset;
        FVector Out;
        FVFXVorlManager::GetPawnGroundLocation(Pawn, Out);
        EXPECT_EQ(Out, FVector(5, 6, C.Z)) << C.Ground << " - " << C.Offset;
        // The call also moves the pawn itself; the output is not just a computed copy.
        EXPECT_EQ(Pawn->Location, Out);
    }
    // A null pawn must leave the caller's vector as it was, so it starts with values that no
    // result would give by chance.
    FVector Untouched(1, 2, 3);
    FVFXVorlManager::GetPawnGroundLocation(nullptr, Untouched);
    EXPECT_EQ(Untouched, FVector(1, 2, 3));
}

// Z counts only where bFound is true; for the other cases the test expects the output untouched.
struct FBelowCase
{
    const char* Name;
    FVector Point;
    bool bFound;
    float Z;
};

TEST_F(VFXPawnPlacementTest, TheGroundBelowIsFoundWithin1000UnitsAndTakenFourDeeper)
{
    // The floor is at 0, so a hit reads 0 - 4 = -4. From z -60 the trace starts at 40, still over
    // the floor, and finds it; from z 1200 it starts at 1300 and the floor is out of reach.
    const FBelowCase Cases[] = {
        {"FiftyAbove", FVector(0, 0, 50), true, -4.0f},
        {"SlightlyUnder", FVector(0, 0, -60), true, -4.0f}, // the trace starts 100 above
        {"FarAbove", FVector(0, 0, 1200), false, 0.0f},
        {"NoFloorThere", FVector(5000, 0, 50), false, 0.0f},
    };
    for (const FBelowCase& C : Cases)
    {
        FVector Out(7, 7, 7);
        EXPECT_EQ(FindGroundBelow(Out, C.Point, nullptr, 10.0f, 10.0f), C.bFound) << C.Name;
        if (C.bFound)
            EXPECT_EQ(Out, FVector(C.Point.X, C.Point.Y, C.Z)) << C.Name;
        else
            EXPECT_EQ(Out, FVector(7, 7, 7)) << C.Name << ": untouched";
    }
}

TEST_F(VFXPawnPlacementTest, TheProbeTakesTheGivenCylinderOrTheOtherActors)
{
    // The collision actor is shared by the ground searches, so its cylinder still shows the size
    // and place of the last one.
    AVFXVorlCollisionActor* Probe = FVFXVorlManager::GetCollisionActor();
    ASSERT_NE(Probe, nullptr);
    auto* Cylinder = ConstructObject<UCylinderComponent>(Probe);
    Probe->CollisionComponent = Cylinder;
    FVector Out;
    ASSERT_TRUE(FindGroundBelow(Out, FVector(10, 10, 50), nullptr, 12.0f, 34.0f));
    EXPECT_EQ(Cylinder->CollisionRadius, 12.0f);
    EXPECT_EQ(Cylinder->CollisionHeight, 34.0f);
    // The probe is moved to the point asked about, not to the ground found.
    EXPECT_EQ(Probe->Location, FVector(10, 10, 50));
    EXPECT_EQ(Out, FVector(10, 10, -4)) << "the probe does not find itself";
    // With another actor given, its cylinder of 20 by 40 wins over the 12 by 34 passed in the same
    // call.
    AQuorPawnBase* Other = Walker(FVector(-500, 0, 40));
    ASSERT_TRUE(FindGroundBelow(Out, FVector(0, 0, 50), Other, 12.0f, 34.0f));
    EXPECT_EQ(Cylinder->CollisionRadius, 20.0f);
    EXPECT_EQ(Cylinder->CollisionHeight, 40.0f);
    // The offset puts the trace at x = 5000, past the floor's edge at 2000, though the point
    // itself is still over the floor.
    Cylinder->Translation = FVector(5000, 0, 0); // the trace follows the cylinder off the floor
    EXPECT_FALSE(FindGroundBelow(Out, FVector(0, 0, 50), nullptr, 12.0f, 34.0f));
}

TEST_F(VFXPawnPlacementTest, TheHeadHeightOfAPawnComesFromItsMeshAndOfAnotherActorFromItsSavedPlace)
{
    auto* Pawn = Keep(ConstructObject<AQuorPawnBase>());
    Pawn->Location = FVector(0, 0, 10);
    // Without a mesh component there are no bounds to measure, so the saved z is the fallback for
    // pawns too.
    EXPECT_EQ(GetPawnHeadHeight(Pawn), Pawn->SavedLocation.Z) << "no mesh";
    auto* Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
    Mesh->SkeletalMesh = MakeNamed<USkeletalMesh>("HH_00.HH_SK_00");
    Mesh->SkeletalMesh->BoundsRadius = 120.0f;
    Pawn->Mesh = Mesh;
    // Bounds radius 120, the pawn's own z of 10 and a further 86 for this mesh: 216 in all.
    EXPECT_EQ(GetPawnHeadHeight(Pawn), 120.0f + 10.0f + 86.0f);
    AActor* Prop = World->SpawnActor<AActor>();
    Prop->Location = FVector(0, 0, 55);
    // The two heights differ so that the result shows which was read: 33 is the saved one, 55 the
    // current one.
    Prop->SavedLocation = FVector(0, 0, 33);
    EXPECT_EQ(GetPawnHeadHeight(Prop), 33.0f);
    EXPECT_EQ(GetPawnHeadHeight(nullptr), 0.0f);
}

struct FPathCase
{
    const char* Name;
    FVector Start, End;
    bool bBlocked;
};

TEST_F(VFXPawnPlacementTest, APathIsBlockedWhenTheActorsBoxMeetsSomething)
{
    // The pawn handed to IsPathBlocked supplies the box and must not block its own path, which
    // starts right where it stands.
    AQuorPawnBase* Pawn = Walker(FVector(0, 0, 41));
    Walker(FVector(0, -200, 41)); // another pawn
    // The wall's near face is at x = 200. A box of radius 20 ending at x = 150 reaches 170 and is
    // clear. At z 400 its lower side is at 360, above the wall's top of 300. The path to y = -300
    // runs through the second pawn at y = -200 and still counts as open.
    const FPathCase Cases[] = {
        {"Clear", FVector(0, 0, 41), FVector(150, 0, 41), false},
        {"IntoTheWall", FVector(0, 0, 41), FVector(300, 0, 41), true},
        {"PawnsAreNotInItsWord", FVector(0, 0, 41), FVector(0, -300, 41), false},
        {"OverTheWall", FVector(0, 0, 400), FVector(300, 0, 400), false},
    };
    for (const FPathCase& C : Cases)
        EXPECT_EQ(IsPathBlocked(C.Start, C.End, Pawn), C.bBlocked) << C.Name;
}

// Tolerance is 0 where the delta must come back exactly, and larger where the result depends on
// how far the sweep got before the hit.
struct FSlideCase
{
    const char* Name;
    FVector Delta;
    bool bClear;
    FVector Expected; // the delta afterwards
    float Tolerance;
};

TEST_F(VFXPawnPlacementTest, ASlideFollowsTheWallAndAHeadOnMoveKeepsOnlyItsFirstComponent)
{
    AQuorPawnBase* Pawn = Walker(FVector(100, 0, 41));
    AQuorPawnBase* Other = Walker(FVector(100, -150, 41)); // pawns are in the slide's word
    // The pawn starts at x = 100 with radius 20, so it meets the wall after 80 units. A move of
    // 100 is stopped at 0.8, and the remaining 0.2 scales what is left: 100 along y becomes 20, a
    // rise of 10 becomes 2. Running straight into the other pawn leaves zero, because the first
    // component of that move is already 0.
    const FSlideCase Cases[] = {
        {"Clear", FVector(50, 30, 0), true, FVector(50, 30, 0), 0.0f},
        // 80 of the 100 across are free; the 100 along the wall shrink by that part.
        {"AlongTheWall", FVector(100, 100, 0), false, FVector(0, 20, 0), 1.5f},
        // Straight at the wall: nothing to slide along; only the first component stays.
        {"HeadOn", FVector(100, 0, 0), false, FVector(100, 0, 0), 0.0f},
        // Rising into it: what is left of the rise.
        {"HeadOnRising", FVector(100, 0, 10), false, FVector(0, 0, 2), 0.2f},
        {"IntoAPawn", FVector(0, -200, 0), false, FVector(0, 0, 0), 0.0f},
    };
    for (const FSlideCase& C : Cases)
    {
        // SlideMoveTest rewrites the delta in place, so each case works on a copy and C.Delta
        // stays available for the check on the hit.
        FVector Delta = C.Delta;
        FCheckResult Hit;
        EXPECT_EQ(SlideMoveTest(Hit, Pawn->Location, Delta, Pawn), C.bClear) << C.Name;
        EXPECT_NEAR(Delta.X, C.Expected.X, C.Tolerance) << C.Name;
        EXPECT_NEAR(Delta.Y, C.Expected.Y, C.Tolerance) << C.Name;
        EXPECT_NEAR(Delta.Z, C.Expected.Z, C.Tolerance) << C.Name;
        if (!C.bClear)
        {
            // Of the blocked cases only IntoAPawn has a negative y, so it alone must report the
            // other pawn; the rest must report something else.
            EXPECT_EQ(Hit.Actor != Other, C.Delta.Y >= 0.0f) << C.Name << ": the hit is copied out";
        }
    }
}

TEST_F(VFXPawnPlacementTest, ASlideIntoACornerTurnsAlongTheSecondWall)
{
    // Near the corner of the walls at x = 200 and y = 400, moving up and across.
    AQuorPawnBase* Pawn = Walker(FVector(150, 350, 41));
    // The pawn reaches the first wall after 30 of the 100 units across, so about 0.7 of the move
    // is still unspent and the y left over can be at most about 7.
    FVector Delta(100, 10, 0);
    FCheckResult Hit;
    EXPECT_FALSE(SlideMoveTest(Hit, Pawn->Location, Delta, Pawn));
    // Along the first wall the slide runs into the second: nowhere left to go.
    EXPECT_NEAR(Delta.X, 0.0f, 0.5f);
    // The two bounds accept any remainder shorter than the 10 asked for, as long as it does not
    // turn back from the second wall.
    EXPECT_LT(Delta.Y, 10.0f);
    EXPECT_GE(Delta.Y, 0.0f);
}

TEST_F(VFXPawnPlacementTest, RefreshingMovesComponentsButOnlyRagdolledMeshesAndKeepsThePhysicsMode)
{
    AQuorPawnBase* Pawn = Walker(FVector(0, 0, 41));
    auto* Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
    // Both components are attached while the pawn is at x = 0, so that is the place they hold
    // until something refreshes them.
    Pawn->AttachComponent(Pawn->CollisionComponent);
    Pawn->AttachComponent(Mesh);
    Pawn->SetPhysics(PHYS_Walking);
    // Writing Location directly leaves the attached components behind; RefreshActorComponents is
    // what brings them along.
    Pawn->Location = FVector(300, 0, 41);
    RefreshActorComponents(Pawn);
    auto* Cylinder = Cast<UPrimitiveComponent>(Pawn->CollisionComponent);
    EXPECT_EQ(Cylinder->LocalToWorld.GetOrigin(), FVector(300, 0, 41));
    EXPECT_EQ(Mesh->LocalToWorld.GetOrigin(), FVector(0, 0, 41)) << "an animated mesh stays";
    // This flag is what makes a mesh count as ragdolled. With it set, the same call moves the mesh
    // that stayed put a moment ago.
    Mesh->bHasPhysicsAssetInstance = true;
    RefreshActorComponents(Pawn);
    EXPECT_EQ(Mesh->LocalToWorld.GetOrigin(), FVector(300, 0, 41));
    // Checked after both refreshes, so a physics mode that was changed for the update has to be
    // back by the end of the call.
    EXPECT_EQ(Pawn->Physics, PHYS_Walking);
}

TEST_F(VFXPawnPlacementTest, AttachmentSizesOfZeroComeFromTheEquipmentModelRow)
{
    FVorlSheetSet Sheets;
    Sheets.Sheet("equipment_model", {"$model_name", "size_a", "size_b"});
    Sheets.Row("equipment_model", {"WP_WMB002", "80", "30"});
    Sheets.Row("equipment_model", {"WP_wla001", "125", "65535"});
    FVorlTestUnitRecord Record;
    // Ids are row numbers in equipment_model and -1 means nothing equipped. Width and length are
    // filled separately: slot 2 keeps its width of 2.5 but takes its length from row 0, 30 tenths
    // or 3.0. Slot 0 takes both from row 1, 125 giving 12.5.
    Record.EquipmentIds = {1, -1, 0, 1};
    Record.EquipWidths = {0.0f, 0.0f, 2.5f, 0.0f};
    Record.EquipLengths = {0.0f, 0.0f, 0.0f, 9.0f};
    FillAttachmentSizeDefaults(Record);
    EXPECT_EQ(Record.EquipWidths, (std::array<float, 4>{12.5f, 0.0f, 2.5f, 12.5f}));
    // Read as a signed 16-bit number, 65535 would be -1 and the length -0.1.
    EXPECT_FLOAT_EQ(Record.EquipLengths[0], 6553.5f) << "sizes are unsigned 16-bit tenths";
    EXPECT_EQ(Record.EquipLengths[1], 0.0f) << "no equipment";
    EXPECT_FLOAT_EQ(Record.EquipLengths[2], 3.0f);
    EXPECT_EQ(Record.EquipLengths[3], 9.0f) << "a size given stays";
}
} // namespace

// A radius or height of 0 in the record asks for the size from the character's row. WantRow is the
// row expected in CharacterId, -1 when the table has no such model.
struct FTestPawnCase
{
    const char* Name;
    const char* Character;
    const char* MotionType;
    float Radius, Height; // the record's
    float WantRadius, WantHeight, WantZ;
    int32 WantRow, WantVariant;
};

TEST_F(VFXPawnPlacementTest, ABattleTestPawnTakesItsSlotSizesGroundAndVariant)
{
    FVorlSheetSet Sheets;
    Sheets.Sheet("unit_characters", {"$model_name", "cylinder_radius", "cylinder_height"});
    Sheets.Row("unit_characters", {"CC0020", "30", "70"});
    // The row is in lower case while the case below asks for CC0010: model names must match
    // whatever their case.
    Sheets.Row("unit_characters", {"cc0010", "25", "60"});
    // The spawned pawns are stored in this battle's UnitPawns, so it must exist before the first
    // SpawnTestUnitPawn.
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    ASSERT_NE(Host, nullptr);
    std::vector<std::string> Models;
    // The hook records the model text of each pawn. It holds a reference to the local Models, so
    // it has to be taken out again before the test returns.
    FVFXVorlManager::Links().SetupPawnModel = [&](AQuorPawnBase*, const FString& Text)
    { Models.push_back(Text.ToUtf8()); };

    // The number after the B is the variant: B3 gives 3 and B0 gives 0, while the negative B-2
    // also ends as 0.
    const FTestPawnCase Cases[] = {
        {"RowSizes", "CC0010", "B3", 0.0f, 0.0f, 25.0f, 60.0f, 0.0f, 1, 3},
        {"RecordSizes", "CC0020", "B0", 40.0f, 90.0f, 40.0f, 90.0f, 0.0f, 0, 0},
        {"FaceModelHasNoRow", "FA0001", "B-2", 18.0f, 36.0f, 18.0f, 36.0f, 0.0f, -1, 0},
    };
    AQuorPawnBase* Previous = nullptr;
    for (const FTestPawnCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FVorlTestUnitRecord Record;
        Record.CharacterText = FString::FromUtf8(C.Character);
        Record.MotionTypeText = FString::FromUtf8(C.MotionType);
        Record.CollisionRadius = C.Radius;
        Record.CollisionHeight = C.Height;
        const FVector At(100, -50, 999);
        // Unit 7 goes into slot 12 in every case, so from the second case on the slot is already
        // taken and its old pawn has to go.
        AQuorPawnBase* Pawn = SpawnTestUnitPawn(7, 12, Record, &At, nullptr);
        ASSERT_NE(Pawn, nullptr);
        if (Previous)
        {
            EXPECT_TRUE(Previous->bDeleteMe) << "the slot's pawn went first";
        }
        Previous = Pawn;
        EXPECT_EQ(Host->UnitPawns[12], Pawn);
        EXPECT_TRUE(Pawn->HasAnyFlags(RF_Transient));
        EXPECT_TRUE(Pawn->ActorFlags & ACTORBATTLE_Spawned);
        EXPECT_EQ(Pawn->UnitIndex, 7);
        EXPECT_EQ(Pawn->CharacterId, C.WantRow);
        EXPECT_EQ(Pawn->CollisionRadius, C.WantRadius);
        EXPECT_EQ(Pawn->CollisionHeight, C.WantHeight);
        // The z of 999 passed in gives way to the ground height; only x and y are taken from the
        // caller.
        EXPECT_EQ(Pawn->Location, FVector(100, -50, C.WantZ));
        EXPECT_EQ(Pawn->SavedLocation, Pawn->Location);
        EXPECT_EQ(Pawn->BaseLocation, Pawn->Location);
        EXPECT_EQ(Pawn->MotionVariant, C.WantVariant);
        EXPECT_EQ(Pawn->Rotation, FRotator());
        ASSERT_FALSE(Models.empty());
        // The hook gets the text as the record has it, not the row's spelling, and it is called
        // even for FA0001, which has no row.
        EXPECT_EQ(Models.back(), C.Character);
    }

    const FRotator Turned(0, 0x4000, 0);
    AQuorPawnBase* Default = SpawnTestUnitPawn(8, 13, FVorlTestUnitRecord(), nullptr, &Turned);
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(Default->Location, FVector(0, 0, 0)) << "x, y default to 0; z is the ground's";
    EXPECT_EQ(Default->Rotation, Turned);
    EXPECT_EQ(SpawnTestUnitPawn(8, 90, FVorlTestUnitRecord(), nullptr, nullptr), nullptr) << "no such slot";
    FVFXVorlManager::Links().SetupPawnModel = nullptr;
    FVFXVorlManager::DestroyQuorBattle();
    // The same slot worked above; it fails now because the battle that held the slots has been
    // destroyed.
    EXPECT_EQ(SpawnTestUnitPawn(8, 13, FVorlTestUnitRecord(), nullptr, nullptr), nullptr) << "no host";
}
