// The point track on the sample figure: its 33 sources, its orientation
// frames, the offset adjustments, the path history and the preset table
// (timelines in Tests/Fixtures/Timelines/VT_Point*.t3d).
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlMeshSourceTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
// VDK_SOURCE_DIR has to be a string literal, because it is joined with the path next to it at
// compile time. Both paths end in a slash, since file names are appended to them directly.
const std::string FigureDir = VDK_SOURCE_DIR "/Tests/Fixtures/Figure/";
const std::string TimelineDir = VDK_SOURCE_DIR "/Tests/Fixtures/Timelines/";
const FName CharaCenter(TEXT("chara_center"));
const FName WepStart(TEXT("wepstart"));
constexpr float Frame30 = 1.0f / 30.0f;

// The whole file is returned as one string. A file that cannot be opened gives an empty string and
// no message here.
std::string ReadFixture(const std::string& Name)
{
    std::ifstream In(TimelineDir + Name);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// Turns degrees into rotator units, 65536 to a full turn, and cuts the fraction off towards zero:
// 170 becomes 30947 and -170 becomes -30947.
int32 Units(float Degrees)
{
    return int32(Degrees * 182.04445f);
}

// The difference of two angles in degrees, wrapped to -180..180.
float AngleDiff(float A, float B)
{
    // fmod leaves a value between -360 and 360, so one correction either way is enough. For 170
    // and -170 the difference is 340, which becomes -20.
    float D = std::fmod(A - B, 360.0f);
    if (D > 180.0f)
        D -= 360.0f;
    if (D < -180.0f)
        D += 360.0f;
    return D;
}

void ExpectVectorNear(const FVector& Actual, const FVector& Expected, float Tolerance = 1e-3f)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// Caster and target are the sample figure: the caster a player unit at
// (100, 0, 0) facing +y, the target an enemy at (-200, 50, 0) facing +x;
// each holds in slot s a weapon whose "wepstart" socket lies at height
// 80 + 10 s above its feet. Union places are (10 u, 20 u, 1) for unit u,
// facings 1000 u units, layout offsets (u, 2u, 0); head heights 150 above
// the feet. The battle: player side (1000, 0) at 45 degrees, enemy side
// (-1000, 0) at 135, centre (0, 300) at 22.5.
class VFXTrackPointTest : public FVorlBattleTrackTest
{
protected:
    // Builds the whole scene the expected numbers of the tests rest on: figure mesh, weapon mesh,
    // two dressed pawns, a mesh actor, a battle and replacement link functions. Changing a place,
    // an index or a size here shifts the tables of many tests.
    void SetUp() override
    {
        FVorlBattleTrackTest::SetUp();
        UPackage* Package = Keep(CreatePackage(TEXT("CC0010_PT")));
        FMeshImportOptions Options;
        Options.MeshName = TEXT("CC0010_SK_00");
        Options.AnimSetName = TEXT("CC0010_AS_01");
        FMeshImportResult Figure;
        FString Error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its figure.
        ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(FigureDir + "CC0010_AS_01.gltf"), Package, Options,
                                   Figure, Error))
            << Error.ToUtf8();
        FigureMesh = Figure.SkeletalMesh;
        WeaponMesh = MakeNamed<USkeletalMesh>("PointPkg.Weapon");
        // One bone is all the socket needs to hang on. The skeleton is filled before the inverse
        // reference matrices are calculated from it.
        WeaponMesh->RefSkeleton = {FMeshBone{FName(TEXT("Root"))}};
        WeaponMesh->CalculateInvRefMatrices();
        auto* Socket = ConstructObject<USkeletalMeshSocket>(WeaponMesh);
        Socket->SocketName = WepStart;
        Socket->BoneName = FName(TEXT("Root"));
        // The socket is 30 above the weapon's root and Dress puts the root of slot s at 50 + 10 s,
        // which gives the height 80 + 10 s: 90 for slot 1.
        Socket->RelativeLocation = FVector(0, 0, 30);
        WeaponMesh->Sockets.push_back(Socket);

        // 16384 units are a quarter turn, so the caster faces 90 degrees; the target stays
        // unturned.
        Dress(Caster, FVector(100, 0, 0), FRotator(0, 16384, 0));
        Dress(Target, FVector(-200, 50, 0), FRotator());
        // Puts the target's union place at (470, 940, 1), well away from the caster's (30, 60, 1),
        // so a mix-up of the two units shows in the result.
        Target->UnitIndex = 47;
        // The four sizes all differ, so an expected offset shows which unit and which size it was
        // worked out from.
        Caster->CollisionHeight = 40.0f;
        Caster->CollisionRadius = 20.0f;
        Target->CollisionHeight = 60.0f;
        Target->CollisionRadius = 30.0f;

        MeshActor = Keep(World->SpawnActor<AVFXVorlSkeletalMeshActor>());
        MeshActor->SkeletalMeshComponent = ConstructObject<USkeletalMeshComponent>(MeshActor);
        // 500 above the ground sets this mesh apart from the two pawns: its chara_center is at
        // height 590 and theirs at 90.
        Place(MeshActor->SkeletalMeshComponent, FigureMesh, FVector(0, 0, 500), FRotator());

        Host = FVFXVorlManager::SpawnQuorBattle();
        Host->SideCentre[0] = FVector(1000, 0, 0);
        Host->SideYaw[0] = 8192;
        Host->SideCentre[1] = FVector(-1000, 0, 0);
        Host->SideYaw[1] = 24576;
        Host->BattleCentre = FVector(0, 300, 0);
        Host->BattleYaw = 4096;

        // The links are one shared set of functions. They are copied before the lines below
        // overwrite them through the reference, because TearDown has to put them back.
        SavedLinks = VorlPointLinks();
        FVorlPointLinks& Links = VorlPointLinks();
        Links.GetUnionPosition = [](const AQuorPawnBase* Pawn)
        { return FVector(10.0f * Pawn->UnitIndex, 20.0f * Pawn->UnitIndex, 1.0f); };
        // The map is read at each call, so a test can change a unit's facing after SetUp. A unit
        // without an entry faces 1000 units per index: the caster, index 3, gets 3000 units or
        // about 16.5 degrees.
        Links.GetUnionFacing = [this](const AQuorPawnBase* Pawn)
        {
            const auto It = Facings.find(Pawn);
            return FRotator(0, It != Facings.end() ? It->second : 1000 * Pawn->UnitIndex, 0);
        };
        Links.RotateUnitLayoutPosition = [](int32 Unit, int32) { return FVector(Unit, 2.0f * Unit, 0.0f); };
        Links.GetPawnHeadHeight = [](AActor* Actor) { return Actor->Location.Z + 150.0f; };
        // The ground is a level plane at GroundZ. Out is filled even when bGround makes the answer
        // false, so the caller under test has to go by the return value and not by Out.
        Links.FindGroundBelow = [this](FVector& Out, const FVector& Point, AActor*, float, float)
        {
            Out = FVector(Point.X, Point.Y, GroundZ);
            return bGround;
        };
    }
    void TearDown() override
    {
        // Some of the replaced links capture this fixture, which is destroyed after the test.
        // Leaving them installed would leave later callers with a dangling pointer.
        VorlPointLinks() = SavedLinks;
        FVorlBattleTrackTest::TearDown();
    }

    // Sets the component's own matrix and then updates the pose, which needs both the mesh and the
    // matrix. It does not touch the owning actor's Location and Rotation; Dress sets those to the
    // same values itself.
    void Place(USkeletalMeshComponent* Mesh, USkeletalMesh* Skeleton, const FVector& Location,
               const FRotator& Rotation)
    {
        Mesh->SkeletalMesh = Skeleton;
        Mesh->LocalToWorld = FRotationTranslationMatrix(Rotation, Location);
        Mesh->UpdateSkeletonPose();
    }
    // The body takes the pawn's rotation but the weapons are placed unturned. That is why the
    // weapon socket cases expect zero angles even for the caster, who faces 90.
    void Dress(AQuorPawnBase* Pawn, const FVector& Location, const FRotator& Rotation)
    {
        Pawn->Location = Location;
        Pawn->Rotation = Rotation;
        auto* Body = ConstructObject<USkeletalMeshComponent>(Pawn);
        Place(Body, FigureMesh, Location, Rotation);
        Pawn->Mesh = Body;
        // The slots must be there before the loop indexes them.
        InitPawnWeaponSlots(Pawn);
        for (int32 Slot = 0; Slot < WEAPON_SLOT_COUNT; ++Slot)
        {
            auto* Weapon = ConstructObject<USkeletalMeshComponent>(Pawn);
            Place(Weapon, WeaponMesh, Location + FVector(0, 0, 50.0f + 10.0f * Slot), FRotator());
            Pawn->WeaponSlots[size_t(Slot)].Mesh = Weapon;
        }
    }

    // The request with equipment lengths A = 1..4 and B = 10..40.
    FVorlPlayParam Lengths() const
    {
        FVorlPlayParam R = Request();
        for (int32 I = 0; I < 4; ++I)
        {
            R.EquipLengthA[I] = float(I + 1);
            R.EquipLengthB[I] = float(10 * (I + 1));
        }
        return R;
    }
    // A fresh asset of a fixture with its track Name given to Setup.
    UVFXVorl* Load(const char* File, const char* Name = nullptr,
                   const std::function<void(UVFXTrackPoint&)>& Setup = {})
    {
        UVFXVorl* Asset = MakeVorl(ReadFixture(File));
        // The actor exists only at run time, so it is handed to the mesh tracks here. The loop
        // runs over a copy of the array, but the pointers in it are the asset's own tracks; a null
        // asset gives an empty loop.
        for (UVFXTrack* Track : Asset ? Asset->Tracks : TArray<UVFXTrack*>())
            if (auto* Mesh = Cast<UVorlTestMeshTrack>(Track))
                Mesh->Actor = MeshActor;
        if (Asset && Name && Setup)
            for (UVFXTrack* Track : Asset->Tracks)
                if (Track && Track->m_strName == FName(*FString::FromUtf8(Name)))
                    Setup(*Cast<UVFXTrackPoint>(Track));
        return Asset;
    }
    static UVFXTrackInstancePoint* PointOf(UVFXVorlComponent* Play, const char* Name)
    {
        return Cast<UVFXTrackInstancePoint>(InstanceOf(Play, Name));
    }
    // One orientation for both frames.
    static void Orient(UVFXTrackPoint& P, uint8 Type) { P.DirType = P.DirType2 = Type; }
    // A constant vector or float curve of the track.
    static void SetCurve(FRawDistributionVector& Curve, const FVector& Value)
    {
        auto* D = ConstructObject<UDistributionVectorConstant>();
        D->Constant = Value;
        Curve.Distribution = D;
    }
    static void SetCurve(FRawDistributionFloat& Curve, float Value)
    {
        auto* D = ConstructObject<UDistributionFloatConstant>();
        D->Constant = Value;
        Curve.Distribution = D;
    }
    static void ExpectNear(const FVector& Actual, const FVector& Expected, float Tolerance = 1e-3f)
    {
        ExpectVectorNear(Actual, Expected, Tolerance);
    }
    // The vector holds roll, pitch and yaw in that order. The differences are wrapped before the
    // comparison, so 359.99 and 0 count as equal.
    static void ExpectAngles(const FVector& Actual, const FVector& Expected)
    {
        EXPECT_NEAR(AngleDiff(Actual.X, Expected.X), 0.0f, 0.05f) << "roll";
        EXPECT_NEAR(AngleDiff(Actual.Y, Expected.Y), 0.0f, 0.05f) << "pitch";
        EXPECT_NEAR(AngleDiff(Actual.Z, Expected.Z), 0.0f, 0.05f) << "yaw";
    }
    // P of VT_PointModes after one frame, set up by Setup.
    UVFXTrackInstancePoint* OneFrame(const std::function<void(UVFXTrackPoint&)>& Setup,
                                     const FVorlPlayParam& R)
    {
        Play = PlayVorl(Load("VT_PointModes.t3d", "P", Setup), R);
        Frame(Play, Frame30);
        return PointOf(Play, "P");
    }

    USkeletalMesh* FigureMesh = nullptr;
    USkeletalMesh* WeaponMesh = nullptr;
    AVFXVorlSkeletalMeshActor* MeshActor = nullptr;
    AQuorBattle* Host = nullptr;
    // The play started last; OneFrame and the tests overwrite it.
    UVFXVorlComponent* Play = nullptr;
    // Facings in rotator units that replace the default of 1000 per unit index.
    std::map<const AQuorPawnBase*, int32> Facings;
    // Height of the level ground and whether FindGroundBelow reports a hit. Both are read at call
    // time, so a test can set them per case.
    float GroundZ = 0.0f;
    bool bGround = true;

private:
    FVorlPointLinks SavedLinks;
};

TEST_F(VFXTrackPointTest, EveryModePlacesThePointAtItsSource)
{
    struct FCase
    {
        uint8 Mode;
        const char* Bone; // socket names go with UseSocket
        bool bSocket;
        FVector Location;
        FVector Euler;
    };
    // Degrees per rotator unit, 360 / 65536: a facing of 3000 units is 3000 * K, about 16.48
    // degrees.
    const float K = 0.0054931640625f;
    // Modes 0 and 1 without a bone are expected at the head height of 150 plus this radius, so the
    // figure's bounds enter the result.
    const float Bound = FigureMesh->BoundsRadius;
    // Sockets: caster slot s at (100, 0, 80 + 10 s), target at (-200, 50, 80 + 10 s), minus the lengths.
    const FCase Cases[] = {
        {0, "chara_center", false, {100, 0, 90}, {0, 0, 90}},
        {0, nullptr, false, {100, 0, 150 + Bound}, {0, 0, 90}},
        {1, "chara_center", false, {-200, 50, 90}, {0, 0, 0}},
        {1, nullptr, false, {-200, 50, 150 + Bound}, {0, 0, 0}},
        {2, nullptr, false, {250, 500, 1}, {0, 0, 3000 * K}},
        {3, nullptr, false, {7, 8, 9}, {0, 0, 45}},
        {4, nullptr, false, {30, 60, 1}, {0, 0, 3000 * K}},
        {5, nullptr, false, {470, 940, 1}, {0, 0, 47000 * K}},
        {6, "chara_center", false, {0, 0, 590}, {0, 0, 0}},
        {7, nullptr, false, {100, 0, 90}, {0, 0, 90}},
        {8, "wepstart", true, {100, 0, 90 - 2}, {0, 0, 0}},
        {9, "wepstart", true, {100, 0, 90 - 22}, {0, 0, 0}},
        {10, "wepstart", true, {100, 0, 80 - 1}, {0, 0, 0}},
        {11, "wepstart", true, {100, 0, 80 - 11}, {0, 0, 0}},
        {12, "wepstart", true, {100, 0, 90 - 2}, {0, 0, 0}},
        {13, "wepstart", true, {100, 0, 90 - 22}, {0, 0, 0}},
        {14, "wepstart", true, {100, 0, 100 - 3}, {0, 0, 0}},
        {15, "wepstart", true, {100, 0, 100 - 33}, {0, 0, 0}},
        {16, "wepstart", true, {100, 0, 110 - 4}, {0, 0, 0}},
        {17, "wepstart", true, {100, 0, 110 - 44}, {0, 0, 0}},
        {18, "wepstart", true, {-200, 50, 80 - 1}, {0, 0, 0}},
        {19, "wepstart", true, {-200, 50, 80 - 11}, {0, 0, 0}},
        {20, "wepstart", true, {-200, 50, 90 - 2}, {0, 0, 0}},
        {21, "wepstart", true, {-200, 50, 90 - 22}, {0, 0, 0}},
        {22, "wepstart", true, {-200, 50, 100 - 3}, {0, 0, 0}},
        {23, "wepstart", true, {-200, 50, 100 - 33}, {0, 0, 0}},
        {24, "wepstart", true, {-200, 50, 110 - 4}, {0, 0, 0}},
        {25, "wepstart", true, {-200, 50, 110 - 44}, {0, 0, 0}},
        {26, "chara_center", false, {100, 0, 90}, {0, 0, 90}},
        {26, nullptr, false, {100, 0, 150 - 40}, {0, 0, 90}},
        {27, nullptr, false, {-200, 50, 150 - 60}, {0, 0, 0}},
        {28, nullptr, false, {33, 66, 0}, {0, 0, (3000 - 32768) * K}},
        {29, nullptr, false, {0, 300, 1}, {0, 22.5f, 0}},
        {30, nullptr, false, {1000, 0, 1}, {0, 45, 0}},
        {31, nullptr, false, {-1000, 0, 1}, {0, 0, 0}},
        {32, "wepstart", true, {100, 0, 90}, {0, 0, 0}},
    };
    FVorlPlayParam R = Lengths();
    R.BoneName = CharaCenter; // mode 7's bone
    // Together with the loop at the end this makes the test fail when a mode is added to the
    // enumeration without a row in the table.
    bool bSeen[VPOINT_ModeCount] = {};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << int32(C.Mode) << " " << (C.Bone ? C.Bone : "-"));
        bSeen[C.Mode] = true;
        Play = PlayVorl(Load("VT_PointModes.t3d", "P",
                             [&](UVFXTrackPoint& P)
                             {
                                 P.Mode = C.Mode;
                                 P.UseSocket = C.bSocket ? 1 : 0;
                                 // An empty name stands for no bone, which sends modes 0 and 1 to
                                 // the head instead.
                                 P.BoneName = C.Bone ? FName(*FString::FromUtf8(C.Bone)) : FName();
                             }),
                        R);
        // Place and turn of the play itself, set after the start and before the first update. Mode
        // 3 takes its result from them: (7, 8, 9) and 45 degrees.
        Play->Translation = FVector(7, 8, 9);
        Play->Rotation = FRotator(0, 8192, 0);
        Frame(Play, Frame30);
        const UVFXTrackInstancePoint* P = PointOf(Play, "P");
        ASSERT_NE(P, nullptr);
        ExpectNear(P->Location, C.Location);
        ExpectAngles(P->SecondaryVector, C.Euler);
        // Compared exactly: the matrix origin and Location have to be the same value, not two
        // separate calculations that come out close.
        EXPECT_EQ(P->ResultMatrix.GetOrigin(), P->Location);
        FVFXVorlManager::EndVorl(Play);
    }
    for (int32 Mode = 0; Mode < VPOINT_ModeCount; ++Mode)
        EXPECT_TRUE(bSeen[Mode]) << "mode " << Mode << " has no case";
}

TEST_F(VFXTrackPointTest, ModesThatNeedAMissingUnitEndTheUpdateAndLeaveThePointAtZero)
{
    struct FCase
    {
        uint8 Mode;
        bool bCaster;
        bool bTarget;
    };
    // 1 and 27 need the target; 8 and 9 the caster; 10-17 a caster game pawn; 18-25 a target game pawn.
    const FCase Cases[] = {{1, true, false},  {27, true, false}, {8, false, true},  {9, false, true},
                           {10, false, true}, {17, false, true}, {18, true, false}, {25, true, false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(int32(C.Mode));
        // The lengths are given although no point results, so a missing unit is the only reason
        // for the update to end.
        FVorlPlayParam R = Lengths();
        R.Caster = C.bCaster ? Caster : nullptr;
        R.Target = C.bTarget ? Target : nullptr;
        const UVFXTrackInstancePoint* P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                T.Mode = C.Mode;
                T.UseSocket = 1;
                T.BoneName = WepStart;
                // The offset makes a wrong continuation visible. If the update went on with a zero
                // base, the point would come out at (5, 5, 5) and not at zero.
                SetCurve(T.OffsetCurve, FVector(5, 5, 5));
            },
            R);
        EXPECT_EQ(P->Location, FVector());
        EXPECT_EQ(P->SecondaryVector, FVector());
        // The flag is set by an update that runs to its end, so its absence shows that this one
        // ended early. The check after the loop shows the flag does appear when the units are
        // there.
        EXPECT_EQ(P->PointState & VPOINTSTATE_HasPrevLocation, 0u);
        FVFXVorlManager::EndVorl(Play);
    }
    // With units the same modes run.
    const UVFXTrackInstancePoint* P = OneFrame([](UVFXTrackPoint& T) { T.Mode = 1; }, Lengths());
    EXPECT_NE(P->PointState & VPOINTSTATE_HasPrevLocation, 0u);
}

TEST_F(VFXTrackPointTest, OrientationTypesTurnThePointAsTheirFrameSays)
{
    struct FCase
    {
        uint8 Type;
        uint8 From;
        uint8 To;
        float Yaw;    // degrees
        bool bAtZero; // the identity frame at the origin
    };
    // The base is the play's place (10, 20, 0) unturned; the caster stands at
    // (100, 0) facing 90, the target at (-200, 50) facing 0; unions at
    // (30, 60) and (470, 940); the aim point at the centre (0, 300).
    const auto Yaw = [](float X, float Y) { return std::atan2(Y, X) * 57.2957795f; };
    // Each yaw is the destination less the start. Type 2 goes from the caster to the target, (-200
    // - 100, 50 - 0) = (-300, 50) or about 170.5 degrees, and type 8 goes back. Type 12 goes from
    // the caster itself to the target's union place, (370, 940). Type 16 picks its two ends by
    // kind: 2 to 6 is the caster's union place to the battle centre, (0 - 30, 300 - 60). Types 17
    // and 40 give the identity frame.
    const FCase Cases[] = {
        {0, 0, 0, 0.0f, false},
        {1, 0, 0, 0.0f, false},
        {2, 0, 0, Yaw(-300, 50), false},
        {3, 0, 0, Yaw(-10, 280), false},
        {4, 0, 0, 90.0f, false},
        {5, 0, 0, 0.0f, false},
        {6, 0, 0, 0.0f, true}, // no view in a test
        {7, 0, 0, 0.0f, true}, // no previous place on the first frame
        {8, 0, 0, Yaw(300, -50), false},
        {9, 0, 0, 0.0f, true},
        {10, 0, 0, Yaw(440, 880), false},
        {11, 0, 0, Yaw(-440, -880), false},
        {12, 0, 0, Yaw(370, 940), false},
        {13, 0, 0, 180.0f, false},
        {14, 0, 0, Yaw(-100, 300), false},
        {15, 0, 0, 180.0f, false},
        {16, 2, 6, Yaw(-30, 240), false},
        {16, 0, 1, Yaw(-300, 50), false},
        {16, 4, 3, Yaw(470 - 1000, 940), false},
        {17, 0, 0, 0.0f, true},
        {40, 0, 0, 0.0f, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "type " << int32(C.Type) << " " << int32(C.From) << "->" << int32(C.To));
        Play = PlayVorl(Load("VT_PointModes.t3d", "P",
                             [&](UVFXTrackPoint& P)
                             {
                                 P.Mode = 3;
                                 Orient(P, C.Type);
                                 P.DirFromKind = P.DirFromKind2 = C.From;
                                 P.DirToKind = P.DirToKind2 = C.To;
                                 P.PointFlags = VPOINT_FlatDir | VPOINT_FlatDir2;
                             }),
                        Request());
        // The place must not be the origin. Otherwise a frame that keeps the base and the identity
        // frame at the origin could not be told apart.
        Play->Translation = FVector(10, 20, 0);
        Frame(Play, Frame30);
        const UVFXTrackInstancePoint* P = PointOf(Play, "P");
        ExpectNear(P->Location, C.bAtZero ? FVector() : FVector(10, 20, 0));
        EXPECT_NEAR(AngleDiff(P->SecondaryVector.Z, C.Yaw), 0.0f, 0.05f);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackPointTest, DegenerateDirectionsFallBackToAFacing)
{
    struct FCase
    {
        uint8 Type;
        uint8 From;
        float Yaw;
    };
    // Both units on one spot facing apart: caster 90, target 0; unions share a place.
    const FCase Cases[] = {
        {2, 0, 90.0f},                    // the caster's facing
        {8, 0, 0.0f},                     // the target's
        {10, 0, 3000 * 0.0054931640625f}, // the caster's union facing
        {11, 0, 1234 * 0.0054931640625f}, // the target's union facing
        {16, 1, 0.0f},                    // from the target: its facing
        {16, 2, 3000 * 0.0054931640625f},
        {16, 0, 90.0f},
    };
    // With equal places the direction has no length, so no angle can be taken from it and the
    // facing has to step in.
    Target->Location = Caster->Location;
    Target->UnitIndex = Caster->UnitIndex; // one union place
    // With the same index both units would also share the default facing of 3000 units. This entry
    // gives the target its own, 1234 units or about 6.8 degrees, so the test can tell whose facing
    // was used.
    Facings[Target] = 1234;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << int32(C.Type) << " from " << int32(C.From));
        const UVFXTrackInstancePoint* P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                T.Mode = 3;
                Orient(T, C.Type);
                T.DirFromKind = T.DirFromKind2 = C.From;
                // Start and end of type 16 are the same kind, so its direction is zero as well.
                // The kind then decides the facing: 0 the caster's, 1 the target's, 2 the caster's
                // union facing.
                T.DirToKind = T.DirToKind2 = C.From; // the same place
            },
            Request());
        EXPECT_NEAR(AngleDiff(P->SecondaryVector.Z, C.Yaw), 0.0f, 0.05f);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackPointTest, MotionFacingStartsAtTheOffsetAloneThenFollowsTheMove)
{
    Play = PlayVorl(Load("VT_PointModes.t3d", "P",
                         [](UVFXTrackPoint& P)
                         {
                             P.Mode = 3;
                             Orient(P, 7);
                             SetCurve(P.OffsetCurve, FVector(5, 6, 7));
                         }),
                    Request());
    Play->Translation = FVector(100, 0, 0);
    Frame(Play, Frame30);
    const UVFXTrackInstancePoint* P = PointOf(Play, "P");
    // No previous place: the identity frame at the origin.
    ExpectNear(P->Location, FVector(5, 6, 7));
    // The move is measured from the last result, (5, 6), and not from the play's last place (100,
    // 0). That gives (95, 94), about 44.7 degrees; from the play's place it would be straight
    // along +y.
    Play->Translation = FVector(100, 100, 0);
    Frame(Play, Frame30);
    // Moving from (5, 6) towards (100, 100) turns the frame; its x axis carries the offset.
    const float Yaw = std::atan2(94.0f, 95.0f);
    EXPECT_NEAR(AngleDiff(P->SecondaryVector.Z, Yaw * 57.2957795f), 0.0f, 0.05f);
    // The offset (5, 6) turned by Yaw and added to the new place. The height stays 7, so the frame
    // is expected to turn about the vertical alone.
    ExpectNear(
        P->Location,
        FVector(100 + 5 * std::cos(Yaw) - 6 * std::sin(Yaw), 100 + 5 * std::sin(Yaw) + 6 * std::cos(Yaw), 7),
        1e-2f);
}

TEST_F(VFXTrackPointTest, AnAimedPointBlendsBetweenItsBaseAndTheAim)
{
    struct FCase
    {
        float Blend;
        float Yaw;
    };
    // Base turned 0 (the play's place unturned), aim at 90 (straight along +y).
    const FCase Cases[] = {{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}, {2.0f, 90.0f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Blend);
        const UVFXTrackInstancePoint* P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                T.Mode = 3;
                Orient(T, 3);
                SetCurve(T.AimBlendCurve, C.Blend);
            },
            Request());
        EXPECT_NEAR(AngleDiff(P->SecondaryVector.Z, C.Yaw), 0.0f, 0.05f);
        FVFXVorlManager::EndVorl(Play);
    }
    // Without the aim point: the identity frame at the origin.
    const UVFXTrackInstancePoint* P = OneFrame(
        [](UVFXTrackPoint& T)
        {
            T.Mode = 29;
            Orient(T, 3);
            T.AimPoint = FName(TEXT("Nowhere"));
        },
        Request());
    EXPECT_EQ(P->Location, FVector());
}

TEST_F(VFXTrackPointTest, TheSecondFrameTurnsThePointButLeavesItsPlace)
{
    // First frame along the target (170.5 degrees) with an offset of 10 along it;
    // the second frame the caster's facing.
    for (const bool bAlways : {false, true})
    {
        SCOPED_TRACE(bAlways);
        const UVFXTrackInstancePoint* P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                T.Mode = 3;
                T.DirType = 2;
                // With the flag set both frames have the same type and the result keeps the first
                // frame's yaw. Without it the second frame is the caster's facing, so the yaw
                // becomes 90 while the place stays as the first frame set it.
                T.DirType2 = bAlways ? 2 : 4;
                T.PointFlags = bAlways ? VPOINT_AlwaysDir2 : 0;
                SetCurve(T.OffsetCurve, FVector(10, 0, 0));
            },
            Request());
        const float Yaw = std::atan2(50.0f, -300.0f);
        // The offset of 10 is laid along the first frame in both cases, which puts the point at
        // about (-9.86, 1.64).
        ExpectNear(P->Location, FVector(10 * std::cos(Yaw), 10 * std::sin(Yaw), 0), 1e-3f);
        EXPECT_NEAR(AngleDiff(P->SecondaryVector.Z, bAlways ? Yaw * 57.2957795f : 90.0f), 0.0f, 0.05f);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackPointTest, OffsetsTurnWithTheirOrderAndSpinsAddUpPerFrame)
{
    struct FCase
    {
        uint8 OffsetMode;
        uint8 Order;
        FVector Location; // base (-1000, 0, 1) plus the offset (10, 0, 0)
        float Yaw;
    };
    // Offset rotation yaw 90 (orders 0-5 agree on a pure yaw; 6 is no turn).
    const FCase Cases[] = {
        {0, 0, {-990, 0, 1}, 90.0f},   {1, 0, {-1000, 10, 1}, 90.0f}, {1, 2, {-1000, 10, 1}, 90.0f},
        {1, 5, {-1000, 10, 1}, 90.0f}, {1, 6, {-990, 0, 1}, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << int32(C.OffsetMode) << " order " << int32(C.Order));
        const UVFXTrackInstancePoint* P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                T.Mode = 31;
                Orient(T, 1);
                T.OffsetMode = C.OffsetMode;
                T.OffsetRotationOrder = C.Order;
                SetCurve(T.OffsetCurve, FVector(10, 0, 0));
                SetCurve(T.OffsetRotationCurve, FVector(0, 0, 90));
            },
            Request());
        ExpectNear(P->Location, C.Location, 1e-2f);
        EXPECT_NEAR(AngleDiff(P->SecondaryVector.Z, C.Yaw), 0.0f, 0.05f);
        FVFXVorlManager::EndVorl(Play);
    }

    // 3 degrees a frame of offset spin and 2 of post spin: after two frames of 1/30 s, 10 degrees.
    const UVFXTrackInstancePoint* P = OneFrame(
        [](UVFXTrackPoint& T)
        {
            T.Mode = 31;
            Orient(T, 1);
            SetCurve(T.OffsetSpinCurve, FVector(0, 0, 3));
            SetCurve(T.PostSpinCurve, FVector(0, 0, 2));
        },
        Request());
    // The spins already count on the first frame: 3 + 2 = 5 degrees. The second frame adds the
    // same again.
    EXPECT_NEAR(P->SecondaryVector.Z, 5.0f, 0.05f);
    Frame(Play, Frame30);
    EXPECT_NEAR(P->SecondaryVector.Z, 10.0f, 0.05f);
    FVFXVorlManager::EndVorl(Play);
    // Roll, pitch, yaw (order 4) is the engine's own order; yaw first (order 2) is not.
    for (const uint8 Order : {0, 4, 2})
    {
        SCOPED_TRACE(int32(Order));
        P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                T.Mode = 31;
                Orient(T, 1);
                T.PostRotationOrder = Order;
                SetCurve(T.PostRotationCurve, FVector(20, 30, 90));
            },
            Request());
        // Only a difference in roll of more than one degree is asked for, which is enough to show
        // that order 2 composes the turns differently.
        if (Order == 2)
            EXPECT_GT(std::fabs(AngleDiff(P->SecondaryVector.X, 20.0f)), 1.0f);
        else
            ExpectAngles(P->SecondaryVector, FVector(20, 30, 90));
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackPointTest, AUnitsHeightScalesTheOffset)
{
    struct FCase
    {
        uint8 Role;
        int32 Height;
        float Scale;
    };
    // 600 / height; no height (-1), a height of 0 and no role leave the offset alone.
    const FCase Cases[] = {{0, 300, 2.0f}, {1, 300, 2.0f}, {0, 1200, 0.5f},
                           {0, -1, 1.0f},  {0, 0, 1.0f},   {2, 300, 1.0f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "role " << int32(C.Role) << " height " << C.Height);
        FVorlSheetSet Sheets;
        Sheets.Sheet("unit_characters", {"cylinder_radius", "cylinder_height"});
        Sheets.Row("unit_characters", {"0", std::to_string(C.Height)});
        // Both units read the same row, so roles 0 and 1 have to give the same scale.
        Caster->CharacterId = Target->CharacterId = 0;
        const UVFXTrackInstancePoint* P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                T.Mode = 31;
                Orient(T, 1);
                T.ScaleRole = C.Role;
                SetCurve(T.OffsetCurve, FVector(10, 20, 30));
            },
            Request());
        ExpectNear(P->Location, FVector(-1000, 0, 1) + FVector(10, 20, 30) * C.Scale);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackPointTest, CollisionSizesAndEquipmentLengthsMoveTheOffset)
{
    struct FCase
    {
        float CasterHeight, TargetHeight, CasterRadius, TargetRadius, CasterEquip, TargetEquip;
        FVector Offset;
    };
    // Caster 40 high, 20 wide; target 60 and 30; lengths A1 = 2, B1 = 20, C1 = 5, D1 = 50.
    const FCase Cases[] = {
        {0.5f, 0, 0, 0, 0, 0, {0, 0, 40}}, {0, 1, 0, 0, 0, 0, {0, 0, 120}},
        {0.5f, 1, 0, 0, 0, 0, {0, 0, 80}}, // averaged
        {-1, 0, 0, 0, 0, 0, {0, 0, 0}},    {0, 0, 2, 0, 0, 0, {40, 0, 0}},
        {0, 0, 2, 1, 0, 0, {70, 0, 0}},    {0, 0, 0, 0, 0.5f, 0, {11, 0, 0}},
        {0, 0, 0, 0, 0, 2, {110, 0, 0}},
    };
    FVorlPlayParam R = Lengths();
    // Lengths fills only A and B. C and D are the target's pair, and index 1 is the entry the
    // expected 110 comes from.
    R.EquipLengthC[1] = 5.0f;
    R.EquipLengthD[1] = 50.0f;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Offset.X << "," << C.Offset.Z);
        const UVFXTrackInstancePoint* P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                T.Mode = 31;
                Orient(T, 1);
                SetCurve(T.CasterHeightCurve, C.CasterHeight);
                SetCurve(T.TargetHeightCurve, C.TargetHeight);
                SetCurve(T.CasterRadiusCurve, C.CasterRadius);
                SetCurve(T.TargetRadiusCurve, C.TargetRadius);
                SetCurve(T.CasterEquipCurve, C.CasterEquip);
                SetCurve(T.TargetEquipCurve, C.TargetEquip);
            },
            R);
        ExpectNear(P->Location, FVector(-1000, 0, 1) + C.Offset);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackPointTest, TheGroundBlendPullsTheBaseTowardsItsReference)
{
    struct FCase
    {
        uint8 GroundMode;
        float Blend;
        bool bGroundHit;
        bool bGroundLevel;
        FVector Location;
    };
    // Base: the caster's chara_center (100, 0, 90); the ground under it at -4.
    const FCase Cases[] = {
        {0, 0.5f, true, false, {100, 0, 45.5f}}, {1, 0.5f, true, false, {100, 0, 43}},
        {1, 0.5f, false, false, {100, 0, 90}},   {2, 1.0f, true, false, {100, 0, 1}},
        {7, 0.5f, true, false, {50, 0, 45}},     {0, 0.0f, true, false, {100, 0, 90}},
        {0, 0.0f, true, true, {100, 0, 1}},
    };
    // -4 differs from the height 1 that modes 0 and 2 pull to, so the result shows which reference
    // was used.
    GroundZ = -4.0f;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "ground " << int32(C.GroundMode) << " blend " << C.Blend);
        bGround = C.bGroundHit;
        const UVFXTrackInstancePoint* P = OneFrame(
            [&](UVFXTrackPoint& T)
            {
                Orient(T, 1);
                T.BoneName = CharaCenter;
                T.GroundMode = C.GroundMode;
                T.PointFlags = C.bGroundLevel ? VPOINT_GroundLevel : 0;
                SetCurve(T.GroundBlendCurve, C.Blend);
            },
            Request());
        ExpectNear(P->Location, C.Location);
        FVFXVorlManager::EndVorl(Play);
    }
    // Mode 0 needs a caster that is a game pawn.
    FVorlPlayParam R = Request();
    // The mesh actor is a valid actor but no game pawn, so this checks the type and not merely a
    // missing caster. The update ends before it records a place.
    R.Caster = MeshActor;
    const UVFXTrackInstancePoint* P = OneFrame(
        [](UVFXTrackPoint& T)
        {
            T.Mode = 31;
            SetCurve(T.GroundBlendCurve, 0.5f);
        },
        R);
    EXPECT_EQ(P->PointState & VPOINTSTATE_HasPrevLocation, 0u);
}

TEST_F(VFXTrackPointTest, TheBattleOffsetAddsItsXAndItsRotationIsClearedAtTheStart)
{
    // The two offsets are treated differently at the start: the x offset set beforehand survives
    // and moves the point from -1000 to -975, while the rotation offset is wiped. A rotation
    // therefore has to be set after the play has started to have any effect.
    Host->PointOffsetX = 25.0f;
    Host->PointRotationOffset = FVector(0, 0, 30);
    const UVFXTrackInstancePoint* P = OneFrame(
        [](UVFXTrackPoint& T)
        {
            T.Mode = 31;
            Orient(T, 1);
            T.AddBattleOffset = 1;
        },
        Request());
    EXPECT_EQ(Host->PointRotationOffset, FVector());
    ExpectNear(P->Location, FVector(-975, 0, 1));
    EXPECT_NEAR(P->SecondaryVector.Z, 0.0f, 0.05f);
    // Set while the point runs, the rotation offset turns it.
    Host->PointRotationOffset = FVector(0, 0, 30);
    Frame(Play, Frame30);
    EXPECT_NEAR(P->SecondaryVector.Z, 30.0f, 0.05f);
}

TEST_F(VFXTrackPointTest, BlendingYawFrom170ToMinus170GoesThroughTheBack)
{
    // The two angles lie 20 degrees apart across the back. A plain average of 170 and -170 would
    // be 0, the opposite direction.
    Facings[Caster] = Units(170.0f);
    Facings[Target] = Units(-170.0f);
    Play = PlayVorl(Load("VT_PointBlend.t3d"), Request());
    Frame(Play, Frame30);
    const UVFXTrackInstancePoint* P = PointOf(Play, "Between");
    // The absolute value is taken because 180 and -180 are the same direction and rounding decides
    // which of them comes out.
    EXPECT_NEAR(std::fabs(P->SecondaryVector.Z), 180.0f, 0.05f) << "not 0";
    EXPECT_NE(P->PointState & VPOINTSTATE_HasPrevRotation, 0u);
    // Later frames keep to the side the previous result is on.
    Frame(Play, Frame30);
    EXPECT_NEAR(std::fabs(P->SecondaryVector.Z), 180.0f, 0.05f);
}

TEST_F(VFXTrackPointTest, TheAngleBlendTakesTheShortWayAndKeepsNearThePreviousResult)
{
    struct FCase
    {
        float A, B, Blend;
        bool bPrevious;
        float Previous;
        float Result;
    };
    // The results are compared unwrapped, so the form of the angle counts too: halfway from 350 to
    // 10 has to come back as 0 and not 360. From 170 to -170 the short way is 20 degrees, and a
    // quarter of it gives 175. Between 0 and 180 both ways are equally long; the previous result
    // decides, so -80 leads to -90 and 80 to 90. The start of 720 shows that inputs may exceed a
    // full turn.
    const FCase Cases[] = {
        {10, 50, 0.5f, false, 0, 30},  {350, 10, 0.5f, false, 0, 0},   {170, -170, 0.25f, false, 0, 175},
        {0, 180, 0.5f, false, 0, 90},  {0, 180, 0.5f, true, -80, -90}, {0, 180, 0.5f, true, 80, 90},
        {720, 30, 1.0f, false, 0, 30},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.A << " -> " << C.B << " by " << C.Blend);
        EXPECT_NEAR(BlendVorlPointAngle(C.A, C.B, C.Blend, C.bPrevious ? &C.Previous : nullptr), C.Result,
                    1e-3f);
    }
}

TEST_F(VFXTrackPointTest, AHistoryShowsThePointOfATenthOfASecondEarlier)
{
    Play = PlayVorl(Load("VT_PointHistory.t3d"), Request());
    const UVFXTrackInstancePoint* P = PointOf(Play, "Lag");
    // The play moves 10 along x every frame; frame n stands at 10 n.
    for (int32 N = 0; N < 10; ++N)
    {
        SCOPED_TRACE(N);
        Play->Translation = FVector(10.0f * N, 0, 0);
        Frame(Play, Frame30);
        // The sample store has its full size from the first frame on. Unfilled entries are part of
        // it, so its size does not tell how many samples were taken.
        ASSERT_EQ(P->History.size(), 10u);
        // 0.1 s is three frames back; before that the oldest sample there is.
        ExpectNear(P->Location, FVector(10.0f * std::max(0, N - 3), 0, 0));
        ExpectNear(P->ResultMatrix.GetOrigin(), P->Location);
    }
    // Stopping frees the samples.
    UVFXTrackInstancePoint* Lag = PointOf(Play, "Lag");
    FVFXVorlManager::EndVorl(Play);
    EXPECT_TRUE(Lag->History.empty());
}

TEST_F(VFXTrackPointTest, WithoutAHistoryLengthThePointIsNotDelayed)
{
    // With a length of 0 no sample store is made and the point stands where the play is: 40 after
    // the frame with N = 4. With the fixture's delay it would be at 10.
    Play = PlayVorl(Load("VT_PointHistory.t3d", "Lag", [](UVFXTrackPoint& T) { T.HistoryLength = 0; }),
                    Request());
    for (int32 N = 0; N < 5; ++N)
    {
        Play->Translation = FVector(10.0f * N, 0, 0);
        Frame(Play, Frame30);
    }
    const UVFXTrackInstancePoint* P = PointOf(Play, "Lag");
    EXPECT_TRUE(P->History.empty());
    ExpectNear(P->Location, FVector(40, 0, 0));
}

TEST_F(VFXTrackPointTest, SamplesAreTakenAtMostSixtyTimesASecond)
{
    Play = PlayVorl(Load("VT_PointHistory.t3d"), Request());
    const UVFXTrackInstancePoint* P = PointOf(Play, "Lag");
    // Frames of 1/100 s: every second frame takes a sample.
    for (int32 N = 0; N < 6; ++N)
        Frame(Play, 0.01f);
    int32 Filled = 0;
    for (const FVorlPointSample& Sample : P->History)
        Filled += Sample.Time != -1.0f;
    EXPECT_EQ(Filled, 3);
}

TEST_F(VFXTrackPointTest, TwoPointsSharingAPresetSlotPassTheirRotationInUpdateOrder)
{
    // The writer faces as the caster (90 degrees); the reader is unturned but adds slot 5.
    Play = PlayVorl(Load("VT_PointPresets.t3d"), Request());
    Frame(Play, Frame30);
    // 90 degrees are 16384 units; the tolerance of 2 units allows for rounding on the way from the
    // matrix to the rotator.
    EXPECT_NEAR(GetVorlPointPreset(5).Yaw, 16384, 2);
    EXPECT_NEAR(PointOf(Play, "Reader")->SecondaryVector.Z, 90.0f, 0.05f) << "the writer's of this frame";
    FVFXVorlManager::EndVorl(Play);

    // Reader first: it sees the writer's rotation of the frame before.
    UVFXVorl* Asset = Load("VT_PointPresets.t3d");
    // Tracks update in array order, so swapping the two makes the reader run before the writer.
    std::swap(Asset->Tracks[0], Asset->Tracks[1]);
    Play = PlayVorl(Asset, Request());
    Frame(Play, Frame30);
    // The caster turns to 180 after the first frame. In the second frame the reader still gets the
    // 90 written in the first, because the writer runs after it; only the third frame shows 180.
    Caster->Rotation = FRotator(0, 32768, 0);
    Frame(Play, Frame30);
    EXPECT_NEAR(PointOf(Play, "Reader")->SecondaryVector.Z, 90.0f, 0.05f);
    Frame(Play, Frame30);
    EXPECT_NEAR(std::fabs(PointOf(Play, "Reader")->SecondaryVector.Z), 180.0f, 0.05f);
    EXPECT_EQ(GetVorlPointPreset(0), FRotator()) << "slot 0 is never written";
    // An index past the end of the table reads as no rotation too.
    EXPECT_EQ(GetVorlPointPreset(64), FRotator());
}

TEST_F(VFXTrackPointTest, RenamingATrackRenamesOnlyTheTwoPointsOfMode2)
{
    UVFXVorl* Asset = Load("VT_PointModes.t3d");
    auto* P = Cast<UVFXTrackPoint>(Asset->Tracks[4]);
    ASSERT_NE(P, nullptr);
    P->AimPoint = FName(TEXT("A"));
    P->SkeletalPoint = FName(TEXT("A"));
    // Both names are renamed although AimPoint and SkeletalPoint also hold A. Those two have to
    // keep the old name, which the checks below confirm.
    P->RenameReferences(FName(TEXT("A")), FName(TEXT("A2")));
    P->RenameReferences(FName(TEXT("B")), FName(TEXT("B2")));
    EXPECT_EQ(P->PointA, FName(TEXT("A2")));
    EXPECT_EQ(P->PointB, FName(TEXT("B2")));
    EXPECT_EQ(P->AimPoint, FName(TEXT("A")));
    EXPECT_EQ(P->SkeletalPoint, FName(TEXT("A")));
    P->InitTrackTypeId();
    EXPECT_EQ(P->TypeId, 60334);
}

// Records the lines drawn.
class FPointLinePDI : public FPrimitiveDrawInterface
{
public:
    FPointLinePDI() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement&) override {}
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor&, uint8) override
    {
        Lines.push_back({Start, End});
    }
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    std::vector<std::pair<FVector, FVector>> Lines;
};

TEST_F(VFXTrackPointTest, TheGizmoDrawsAxesOfTwentyAtTheResult)
{
    OneFrame(
        [](UVFXTrackPoint& T)
        {
            T.Mode = 31;
            Orient(T, 4); // the caster's facing: x along +y
        },
        Request());
    FPointLinePDI PDI;
    // No view is passed, so drawing these axes must not depend on one.
    Play->DrawGizmos(nullptr, &PDI);
    const FVector Origin(-1000, 0, 1);
    int32 Axes = 0;
    // With the caster's facing of 90 degrees the x axis points along +y, the y axis along -x and z
    // stays up. Each line has to start at the point, and other lines are ignored. An axis drawn
    // twice would raise the count above 3 and fail the test.
    for (const auto& [Start, End] : PDI.Lines)
        if (Start.Equals(Origin, 1e-3f) &&
            (End.Equals(Origin + FVector(0, 20, 0), 1e-3f) ||
             End.Equals(Origin + FVector(-20, 0, 0), 1e-3f) || End.Equals(Origin + FVector(0, 0, 20), 1e-3f)))
            ++Axes;
    EXPECT_EQ(Axes, 3);
}

TEST(VFXTrackPointFrameTest, DirectionFramesAreTheUnitDirectionsRows)
{
    FMatrix Out;
    // (0, 3, 4) has the length 5, so the unit direction is (0, 0.6, 0.8). The second axis is then
    // (-0.6, 0, 0) and the third (0, -0.48, 0.36), which is only 0.6 long: the rows of a sloping
    // direction are not all unit vectors.
    ASSERT_TRUE(MakeVorlPointDirFrame(FVector(0, 3, 4), FVector(1, 2, 3), Out));
    const float X = 0.0f, Y = 0.6f, Z = 0.8f;
    ExpectVectorNear(Out.GetAxis(0), FVector(X, Y, Z));
    ExpectVectorNear(Out.GetAxis(1), FVector(-Y, X, 0));
    ExpectVectorNear(Out.GetAxis(2), FVector(-X * Z, -Y * Z, X * X + Y * Y)); // not normalised again
    EXPECT_EQ(Out.GetOrigin(), FVector(1, 2, 3));
    const FMatrix Before = Out;
    // A direction this short counts as none. The function says so by returning false and leaves
    // Out as it was, so a caller can keep its old frame or choose another.
    EXPECT_FALSE(MakeVorlPointDirFrame(FVector(1e-5f, 0, 0), FVector(), Out));
    EXPECT_EQ(Out, Before);
}
} // namespace

namespace
{
TEST(VFXTrackPointFrameTest, ViewFramesFaceTheViewAndTheUprightOneStaysLevel)
{
    // A camera above and behind the point (at the origin) looking at it.
    FSceneViewFamily Family;
    const FVector Eye(0, -500, 300);
    const FSceneView View(&Family, 0.0f, 0.0f, 1280.0f, 720.0f,
                          MakeLookAtViewMatrix(Eye, FVector(), FVector(0, 0, 1)),
                          MakePerspectiveProjection(0.7853982f, 1280.0f / 720.0f, 10.0f));
    // The frame's place is not the spot the camera looks at. The expected x axis is therefore the
    // line from the eye to the frame, (10, 520, -270) before normalising, and not the camera's own
    // viewing direction.
    const FVector Origin(10, 20, 30);
    const FMatrix Facing = MakeVorlPointViewFrame(View, 6, Origin);
    const FMatrix Upright = MakeVorlPointViewFrame(View, 9, Origin);
    EXPECT_EQ(Facing.GetOrigin(), Origin);
    EXPECT_EQ(Upright.GetOrigin(), Origin);
    // X points away from the view: along the whole line for 6, along its level part for 9.
    ExpectVectorNear(Facing.GetAxis(0), (Origin - Eye).SafeNormal(), 1e-4f);
    FVector Level = Origin - Eye;
    Level.Z = 0.0f;
    // With the height removed the direction is (10, 520, 0). The frame turns towards the view
    // about the vertical only, so its z axis stays straight up.
    ExpectVectorNear(Upright.GetAxis(0), Level.SafeNormal(), 1e-4f);
    EXPECT_NEAR(Upright.GetAxis(2).Z, 1.0f, 1e-4f);
}
} // namespace
