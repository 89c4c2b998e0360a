// The field services that trace and move, on the physics fixture level
// (ground at height 0, grass on x below 0, stone above).
#include "Tests/Platform/Engine/PhysicsWorldTestKit.h"

#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldServices.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"

namespace
{
// Material values of the game's property: its ground name's length and 7.
class FMaterialAccess : public IQuorFieldPawnAccess
{
public:
    bool GetMaterialValues(const UPhysicalMaterialPropertyBase* Property, int32& OutA, int32& OutB) override
    {
        const auto* Quor = Cast<UQuorPhysicalMaterialProperty>(Property);
        // The outputs are left untouched on failure, so a caller that needs defined values has to
        // set them itself.
        if (!Quor)
            return false;
        OutA = Quor->MaterialName.ToString().Len();
        OutB = 7;
        return true;
    }
};

class FieldServicesWorld : public FPhysicsWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because World is handed to the global below. The StaticClass
        // calls come before StaticInitClasses, and Field is constructed only after it.
        FPhysicsWorldTest::SetUp();
        UQuorField::StaticClass();
        UQuorPhysicalMaterialProperty::StaticClass();
        UObject::StaticInitClasses();
        Field = ConstructObject<UQuorField>();
        // Rooting keeps the garbage collector from taking Field; TearDown undoes it.
        Field->AddToRoot();
        GQuorField = Field;
        GWorld = World;
        SetFieldPawnAccess(&Access);
    }
    void TearDown() override
    {
        // Access is a member of this fixture, so the global pointer to it must be cleared before
        // the fixture goes away.
        SetFieldPawnAccess(nullptr);
        GQuorField = nullptr;
        GWorld = nullptr;
        Field->RemoveFromRoot();
        FPhysicsWorldTest::TearDown();
    }
    UQuorField* Field = nullptr;
    FMaterialAccess Access;
};

// With a collision height of 44 the reach is 88 up or down. Heights 30 and -60 lie within it and
// land on 0; 100 does not, and the pawn stays put.
TEST_F(FieldServicesWorld, DropToGroundReachesTwoCollisionHeightsEachWay)
{
    struct FCase
    {
        float Z;
        bool bHit;
        float After;
    } Cases[] = {{30.0f, true, 0.0f}, {-60.0f, true, 0.0f}, {100.0f, false, 100.0f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Z);
        // Pawns of earlier cases remain at the same x and y, so their collision must be off for
        // later traces as well.
        APawn* Pawn = SpawnCylinder(FVector(-500, -500, C.Z), 22.0f, 44.0f);
        Pawn->SetCollision(false, false); // the trace must not meet the pawn itself
        EXPECT_EQ(DropActorToGround(Pawn), C.bHit);
        EXPECT_NEAR(Pawn->Location.Z, C.After, 0.01f);
    }
    EXPECT_FALSE(DropActorToGround(nullptr));
}

TEST_F(FieldServicesWorld, GroundMaterialValuesComeFromThePropertyUnderTheActor)
{
    auto* Property = ConstructObject<UQuorPhysicalMaterialProperty>(FindMaterial("PM_Grass"));
    Property->MaterialName = FName(TEXT("grass"));
    FindMaterial("PM_Grass")->PhysicalMaterialProperty = Property;
    struct FCase
    {
        FVector Location;
        int32 Result, A, B;
    } Cases[] = {
        {{-500, -500, 40}, 1, 5, 7},  // on grass
        {{500, -500, 40}, 0, 0, 0},   // stone has no property
        {{-500, -500, 200}, 0, 0, 0}, // out of reach
    };
    for (const FCase& C : Cases)
    {
        APawn* Pawn = SpawnCylinder(C.Location, 22.0f, 44.0f);
        Pawn->SetCollision(false, false);
        // Starting from -1 shows that zeros are really written when no property is found or the
        // ground is out of reach.
        int32 A = -1, B = -1;
        EXPECT_EQ(Field->GetGroundMaterialValues(Pawn, A, B), C.Result);
        EXPECT_EQ(A, C.A);
        EXPECT_EQ(B, C.B);
    }
}

// The first step covers 100 * 0.5 * 2 = 100 units, from x -100 to 0. Movement follows the velocity
// and not the facing: turned by the yaw of 22.5 degrees, it would gain only about 92 in x.
TEST_F(FieldServicesWorld, MoveActorStepSweepsByVelocityTimesFactorAndDelta)
{
    APawn* Pawn = SpawnCylinder(FVector(-100, -300, 45), 22.0f, 44.0f);
    Pawn->Velocity = FVector(100, 0, 0);
    Pawn->SetRotation(FRotator(0, 4096, 0));
    Field->MoveActorStep(Pawn, 0.5f, 2.0f);
    EXPECT_NEAR(Pawn->Location.X, 0.0f, 0.5f);
    EXPECT_EQ(Pawn->Rotation.Yaw, 4096);
    // Into the east wall at x 400: the sweep stops short of it.
    Pawn->Velocity = FVector(1000, 0, 0);
    Field->MoveActorStep(Pawn, 1.0f, 1.0f);
    // Unobstructed, the step would end near x 1000. The cylinder's radius of 22 keeps its centre
    // at 378 or less, and the 21 leaves one unit of slack.
    EXPECT_LT(Pawn->Location.X, 400.0f - 21.0f);
}
} // namespace
