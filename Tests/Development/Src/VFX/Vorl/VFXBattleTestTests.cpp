/*
 * Runs the VorlTest debug command and the parts it is built from: reading a slot's settings,
 * computing the placement, staging pawns, counting down, playing the timeline and cleaning up. The
 * command fills one global run state, and the manager's frame steps then move it from the
 * countdown to the play and on to the end. Placement results also go into the union sheet and the
 * battle host, where the tests read them back. Each test gets its own scratch game folder and
 * fresh global states. The last fixture adds a posed figure, physics, a floor and sound, so that
 * real tracks act on the staged pawns.
 */
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXBattleTrackKinds.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXTrackLight.h"
#include "Development/Src/VFX/Vorl/VFXTrackMesh.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXTrackSound.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SoundNode.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Platform/Audio/AudioToneFixture.h"
#include "Tests/Support/TestSupport.h"
#include "Tests/Support/WorldGeometryTestKit.h"
#include "VorlResourceTestKit.h"
#include "VorlTestKit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Frame counts in the tests turn into seconds through this: 30 frames are one second.
constexpr float FrameSeconds = 1.0f / 30.0f;

// A game tree whose config folder holds the fixture settings, the game
// flag set, and a battle test state fresh for each test.
class VFXBattleTestTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        SavedGame = GIsGame;
        GIsGame = true;
        SavedBase = GFileManager->GetBaseDir();
        std::filesystem::create_directories(Scratch.Path / "Game/Binaries");
        std::filesystem::create_directories(Scratch.Path / "Game/QuorGame/Config");
        // A copy, because one test deletes the settings file and the fixture itself must stay
        // whole.
        std::filesystem::copy_file(std::string(VDK_FIXTURE_DIR) + "/QuorEditorBattle.ini",
                                   Scratch.Path / "Game/QuorGame/Config/QuorEditorBattle.ini");
        GFileManager->SetBaseDir(FString::FromUtf8((Scratch.Path / "Game/Binaries").string()));
        // Drops settings cached under the earlier base folder, so that the next read opens the
        // copied file.
        GConfig->UnloadFile(VORLTEST_SettingsFile);
        // The run and debug states are globals, so whatever an earlier test left there would carry
        // over.
        GetVorlBattleTest() = FVorlBattleTestRun();
        GetVorlDebugState() = FVorlDebugState();
    }
    void TearDown() override
    {
        // Ends a test still running before the states are replaced and the base fixture goes,
        // because the run state is what knows its pawns and its play.
        EndVorlBattleTest();
        GetVorlBattleTest() = FVorlBattleTestRun();
        GetVorlDebugState() = FVorlDebugState();
        GConfig->UnloadFile(VORLTEST_SettingsFile);
        GFileManager->SetBaseDir(SavedBase);
        GIsGame = SavedGame;
        FVorlTest::TearDown();
    }
    // The fixture timeline in its own package, as the game names it.
    UVFXVorl* LoadFixtureVorl(const char* Name)
    {
        std::ifstream In(std::string(VDK_FIXTURE_DIR) + "/Timelines/" + Name + ".t3d");
        std::stringstream Text;
        Text << In.rdbuf();
        TArray<UObject*> Objects;
        FString Error;
        UPackage* Package = Keep(CreatePackage(FString::FromUtf8(Name)));
        EXPECT_TRUE(ImportObjectsText(FString::FromUtf8(Text.str()), Package, Objects, Error))
            << Error.ToUtf8();
        // The text must hold exactly one object and it must be a timeline; anything else gives
        // null, which the caller asserts on.
        UVFXVorl* Asset = Objects.size() == 1 ? Cast<UVFXVorl>(Objects[0]) : nullptr;
        return Asset ? Keep(Asset) : nullptr;
    }
    bool VorlTest(const std::string& Args)
    {
        // Cleared first, so that the replies belong to this one command.
        Out.Lines.clear();
        // The result does not tell whether a test began: a successful start returns false too.
        // Look at bRunning in the run state instead.
        return ExecVorlDebugCommand(*FString::FromUtf8("VorlTest " + Args), Out);
    }
    void Step(int32 Frames = 1)
    {
        for (int32 I = 0; I < Frames; ++I)
            Manager->GameStep(FrameSeconds);
    }
    static AQuorPawnBase* HostPawn(int32 Slot)
    {
        AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
        // Null both for an empty slot and when there is no battle host, so it can be asked after a
        // battle has ended.
        return Host ? Host->UnitPawns[Slot] : nullptr;
    }

    // t_union_battle with the members the placement writes (under the plan
    // compiler's "km_" names), every word 0xEEEEEEEE.
    void AddUnionSheet(FVorlSheetSet& Sheets)
    {
        // A column the placement does not write; it shows that neighbouring words are left alone.
        std::vector<std::string> Columns = {"km_first"};
        for (const char* Member : UnionMembers)
            Columns.push_back(std::string("km_") + Member);
        Sheets.Sheet("t_union_battle", Columns);
        // Nine rows, because union 1 is written to row 8. The filler makes a word that was not
        // written easy to tell from a written 0.
        for (int32 Row = 0; Row < 9; ++Row)
            Sheets.Row("t_union_battle", std::vector<std::string>(Columns.size(), std::to_string(int32(0xEEEEEEEE))));
    }
    static int32 UnionWord(int32 Row, const char* Member)
    {
        // Members are asked for without the km_ that the columns carry. A word that cannot be read
        // comes back as -1, which differs from the filler.
        return VorlSheet_Read(TEXT("t_union_battle"), Row, *FString::FromUtf8(Member), -1);
    }
    static constexpr const char* UnionMembers[] = {
        "pos_x",      "pos_y",      "pos_z",      "angle",      "center_pos_x",         "center_pos_y",
        "navi_pos_x", "navi_pos_y", "navi_angle", "orvo_lockup_center_x", "orvo_lockup_center_y", "orvo_lockup_angle"};

    FTestScratchDir Scratch{"BattleTest"};
    FString SavedBase;
    bool SavedGame = false;
    FVorlReplies Out;
};
} // namespace

// ---------------------------------------------------------------------------
// Placement

TEST_F(VFXBattleTestTest, WorldTransformsTurnUnitsAndUnionsAboutThePlacementOrigin)
{
    FVorlSheetSet Sheets;
    AddUnionSheet(Sheets);
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    ASSERT_NE(Host, nullptr);
    struct FCase
    {
        float AllX, AllY;
        int32 AllRot;
        float X, Y;
        int32 Rot;
        FVector World;
        int32 WorldYaw;
    };
    // The offset is turned by the placement's rotation, then the origin is added, and the yaws add
    // up. In the fourth case (100, 50) turned a quarter is (-50, 100), and with (500, -300) that
    // makes (450, -200). Its yaw is 16384 + 16384 = 32768, since sums are not wrapped into a
    // signed range.
    const FCase Cases[] = {
        {0, 0, 0, 100, 50, 0, FVector(100, 50, 0), 0},
        {10, 20, 0, 100, 50, 16384, FVector(110, 70, 0), 16384},
        // A quarter turn: x goes to +y, y to -x.
        {0, 0, 16384, 100, 0, 0, FVector(0, 100, 0), 16384},
        {500, -300, 16384, 100, 50, 16384, FVector(450, -200, 0), 32768},
        {0, 0, 32768, 100, 50, -8192, FVector(-100, -50, 0), 24576},
    };
    for (const FCase& C : Cases)
    {
        FVorlBattleTestRecord R;
        R.X = C.AllX;
        R.Y = C.AllY;
        R.Rotation = C.AllRot;
        R.Units[7].X = C.X;
        R.Units[7].Y = C.Y;
        R.Units[7].Rotation = C.Rot;
        // The union's own placement and its all-union placement get the same values, so one
        // expected result serves for both.
        R.Unions[1] = {.X = C.X, .Y = C.Y, .Rotation = C.Rot, .AllX = C.X, .AllY = C.Y, .AllRotation = C.Rot};
        const FVorlBattleTestWorld W = ComputeWorldTransforms(R);
        const FVector& P = W.UnitLocations[7];
        // The turn leaves small rounding errors, so positions are compared within a tolerance
        // while yaws are whole numbers and must match exactly.
        EXPECT_NEAR(P.X, C.World.X, 1e-3f) << C.AllRot;
        EXPECT_NEAR(P.Y, C.World.Y, 1e-3f) << C.AllRot;
        EXPECT_EQ(P.Z, 0.0f);
        EXPECT_EQ(W.UnitRotations[7], FRotator(0, C.WorldYaw, 0));
        EXPECT_NEAR(W.Unions[1].Centre.X, C.World.X, 1e-3f);
        EXPECT_EQ(W.Unions[1].AllRotation.Yaw, C.WorldYaw);

        // Union 1 is row 8: every centre word gets the truncated world centre.
        for (const char* Member : {"pos_x", "center_pos_x", "navi_pos_x", "orvo_lockup_center_x"})
            EXPECT_EQ(UnionWord(8, Member), appTrunc(W.Unions[1].Centre.X)) << Member;
        for (const char* Member : {"pos_y", "center_pos_y", "navi_pos_y", "orvo_lockup_center_y"})
            EXPECT_EQ(UnionWord(8, Member), appTrunc(W.Unions[1].Centre.Y)) << Member;
        for (const char* Member : {"angle", "navi_angle", "orvo_lockup_angle"})
            EXPECT_EQ(UnionWord(8, Member), C.WorldYaw) << Member;
        EXPECT_EQ(UnionWord(8, "pos_z"), 0);
        // The host receives the all-union centre and yaw, not the union's own; the next test gives
        // the two different values.
        EXPECT_EQ(Host->SideCentre[1], W.Unions[1].AllCentre);
        EXPECT_EQ(Host->SideYaw[1], C.WorldYaw);
    }
}

TEST_F(VFXBattleTestTest, UnionZeroGoesToRowZeroAndNoOtherRowIsTouched)
{
    FVorlSheetSet Sheets;
    AddUnionSheet(Sheets);
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    FVorlBattleTestRecord R;
    R.X = 1000.0f;
    R.Unions[0] = {.X = 25.0f, .Y = -75.0f, .Rotation = 100, .AllX = 5.0f, .AllY = 6.0f, .AllRotation = 7};
    ComputeWorldTransforms(R);
    // The placement's x of 1000 plus the union's 25. There is no rotation here, so y stays at -75.
    EXPECT_EQ(UnionWord(0, "pos_x"), 1025);
    EXPECT_EQ(UnionWord(0, "center_pos_y"), -75);
    EXPECT_EQ(UnionWord(0, "angle"), 100);
    // From AllX and AllY: 1000 + 5 and 6, untouched by the union's own 25 and -75.
    EXPECT_EQ(Host->SideCentre[0], FVector(1005.0f, 6.0f, 0.0f));
    EXPECT_EQ(Host->SideYaw[0], 7);
    for (int32 Row : {1, 2, 7})
        EXPECT_EQ(UnionWord(Row, "pos_x"), int32(0xEEEEEEEE)) << Row;
    // Words beside the written ones stay as they were.
    EXPECT_EQ(UnionWord(0, "first"), int32(0xEEEEEEEE));
}

TEST_F(VFXBattleTestTest, AQuarterTurnUnionInAQuarterTurnPlacementFacesAHalfTurn)
{
    FVorlBattleTestRecord R;
    R.Rotation = 16384;
    R.Unions[0].Rotation = 16384;
    EXPECT_EQ(ComputeWorldTransforms(R).Unions[0].Rotation.Yaw, 32768);
    // Without a sheet set or a host the placement is still computed.
    R.X = 5.0f;
    // The union has no offset, so the quarter turn moves nothing and the centre is the placement
    // origin itself.
    EXPECT_EQ(ComputeWorldTransforms(R).Unions[0].Centre, FVector(5.0f, 0.0f, 0.0f));
}

// Every key is the slot as two digits, an underscore and the member (and
// the index); slot 3 and slot 4 of the fixture differ in every value.
TEST_F(VFXBattleTestTest, SettingsAreReadUnderTheirSlotsKeys)
{
    // The slot is padded to two digits and an index, when given, goes at the end: slot 12 with
    // index 5 ends in _5.
    EXPECT_EQ(VorlBattleTestKey(3, TEXT("m_all_x")), FString(TEXT("03_m_all_x")));
    EXPECT_EQ(VorlBattleTestKey(12, TEXT("m_bUse"), 5), FString(TEXT("12_m_bUse_5")));

    FVorlBattleTestRecord R;
    // The slot selects the keys, so it has to be set before the read.
    R.Slot = 3;
    ReadVorlBattleTestSettings(R);
    EXPECT_TRUE(R.bFieldCharacter);
    EXPECT_FLOAT_EQ(R.X, 150.5f);
    EXPECT_FLOAT_EQ(R.Y, -20.25f);
    EXPECT_EQ(R.Rotation, 16384);
    EXPECT_EQ(R.ActorWeaponRanges[2], 3);
    EXPECT_EQ(R.ActorWeaponRanges[3], 9);
    EXPECT_EQ(R.ActorWeaponNo, 1);
    EXPECT_EQ(R.TargetWeaponRanges[5], 7);
    EXPECT_EQ(R.HitLevel, 4);
    // The ground material is stored in the global run and not in the record, so a later read for
    // another slot replaces it: rock here, shoal below.
    EXPECT_EQ(GetVorlBattleTest().GroundMaterial, FName(TEXT("rock")));
    const FVorlBattleTestUnit& Caster = R.Units[0];
    EXPECT_TRUE(Caster.bUse);
    EXPECT_EQ(Caster.CharacterText, FString(TEXT("FA_CASTER")));
    EXPECT_EQ(Caster.MotionTypeText, FString(TEXT("B2")));
    EXPECT_EQ(Caster.CollisionRadius, 30.0f);
    EXPECT_EQ(Caster.CollisionHeight, 60.0f);
    EXPECT_FLOAT_EQ(Caster.X, 100.0f);
    EXPECT_EQ(Caster.Rotation, 32768);
    EXPECT_EQ(Caster.AnimSetNumber, 5);
    EXPECT_TRUE(R.Units[5].bUse);
    EXPECT_FALSE(R.Units[7].bUse);
    // The values of a unit that is not in use are read all the same; only bUse keeps it off the
    // stage.
    EXPECT_EQ(R.Units[7].CharacterText, FString(TEXT("FA_UNUSED")));
    EXPECT_EQ(R.Prims[0].Vorl, FString(TEXT("VT_DbgBattleTest")));
    EXPECT_EQ(R.Prims[0].HitInfo, 2);
    EXPECT_FLOAT_EQ(R.Unions[1].X, 250.0f);
    EXPECT_EQ(R.Unions[1].AllRotation, -8192);
    EXPECT_TRUE(R.Residents[2].bUse);
    EXPECT_EQ(R.Residents[2].Name, FString(TEXT("EF_QJ_BTL_01.Turn01")));
    EXPECT_EQ(R.MapColors[1], 128);
    // These two follow from the first primitive's units and its actor flag, and are set as part of
    // the read.
    EXPECT_EQ(R.CasterUnit, 0);
    EXPECT_EQ(R.TargetUnit, 5);

    FVorlBattleTestRecord Other;
    Other.Slot = 4;
    ReadVorlBattleTestSettings(Other);
    EXPECT_FLOAT_EQ(Other.X, 999.0f);
    EXPECT_FALSE(Other.Units[0].bUse);
    EXPECT_EQ(GetVorlBattleTest().GroundMaterial, FName(TEXT("shoal")));
    EXPECT_EQ(Other.CasterUnit, 5);
    EXPECT_EQ(Other.TargetUnit, 0);
}

TEST_F(VFXBattleTestTest, AMissingFileOrKeyLeavesTheValuesAsTheyAre)
{
    std::filesystem::remove(Scratch.Path / "Game/QuorGame/Config/QuorEditorBattle.ini");
    // Without this the cached copy could still answer after the file is gone.
    GConfig->UnloadFile(VORLTEST_SettingsFile);
    FVorlBattleTestRecord R;
    R.Slot = 3;
    R.X = 7.0f;
    R.Units[0].CharacterText = TEXT("kept");
    ReadVorlBattleTestSettings(R);
    EXPECT_FLOAT_EQ(R.X, 7.0f);
    EXPECT_EQ(R.Units[0].CharacterText, FString(TEXT("kept")));
    // With no keys to read, the first primitive keeps its default units, and caster 0 and target 5
    // still come out of them.
    EXPECT_EQ(R.Prims[0].Unit1, 5);
    EXPECT_EQ(R.CasterUnit, 0);
    EXPECT_EQ(R.TargetUnit, 5);
    EXPECT_EQ(GetVorlBattleTest().GroundMaterial, FName(TEXT("dirt")));
}

TEST_F(VFXBattleTestTest, GroundMaterialsAndUnitsFollowTheirIndices)
{
    const char* Names[] = {"dirt",  "gravel", "rock",  "sand", "grass", "pool",   "water",
                           "shoal", "bog",    "snow",  "ice",  "board", "wood",   "metal",
                           "wire",  "stone",  "carpet", "sanctuary", "wetdirt"};
    // Ties the list to the constant, so a material added on one side only does not compile.
    static_assert(std::size(Names) == VORLTEST_GroundMaterials);
    for (int32 I = 0; I < VORLTEST_GroundMaterials; ++I)
        EXPECT_EQ(GetVorlGroundMaterialName(I), FName(*FString::FromUtf8(Names[I]))) << I;
    // Both the index below the first and the one just past the last give the empty name.
    EXPECT_TRUE(GetVorlGroundMaterialName(-1).IsNone());
    EXPECT_TRUE(GetVorlGroundMaterialName(VORLTEST_GroundMaterials).IsNone());

    struct FCase
    {
        int32 Unit0, Unit1, bIsActor, Caster, Target;
    };
    // With the actor flag set, Unit0 is the caster and Unit1 the target; without it they change
    // places, so 2 and 7 become caster 7 and target 2.
    for (const FCase& C : {FCase{2, 7, 1, 2, 7}, FCase{2, 7, 0, 7, 2}, FCase{0, 5, 1, 0, 5}})
    {
        FVorlBattleTestRecord R;
        R.Prims[0] = {.Enabled = 1,
                      .Unit0 = C.Unit0,
                      .Unit1 = C.Unit1,
                      .bIsActor = C.bIsActor,
                      .Package = {},
                      .Vorl = {}};
        // Only the first primitive counts.
        R.Prims[1] = {.Enabled = 1, .Unit0 = 9, .Unit1 = 8, .bIsActor = 1, .Package = {}, .Vorl = {}};
        SelectVorlTestUnits(R);
        EXPECT_EQ(R.CasterUnit, C.Caster);
        EXPECT_EQ(R.TargetUnit, C.Target);
    }
}

// The start stages the slot's units in battle slots 0-4 and 45-49 and
// counts 90 frames; a second start while it runs changes nothing.
TEST_F(VFXBattleTestTest, VorlTestStagesTheUnitsAndASecondOneIsIgnored)
{
    FVorlSheetSet Sheets;
    AddUnionSheet(Sheets);
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_DbgStage", 5.0f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 5.0f}}));
    ASSERT_NE(Asset, nullptr);
    const std::string Name = Asset->GetPathName().ToUtf8();
    // After the timeline's name come the slot, the unit value, the play rate, the window switch
    // and the window's start and end in frames.
    EXPECT_FALSE(VorlTest(Name + " 3 80 2.0 0 0 100"));
    FVorlBattleTestRun& Run = GetVorlBattleTest();
    ASSERT_TRUE(Run.bRunning);
    EXPECT_EQ(Run.Countdown, VORLTEST_StartFrames);
    EXPECT_FLOAT_EQ(Run.PlayRate, 2.0f);
    AQuorPawnBase* Caster = HostPawn(0);
    AQuorPawnBase* Target = HostPawn(45);
    ASSERT_NE(Caster, nullptr);
    ASSERT_NE(Target, nullptr);
    EXPECT_EQ(Run.Record.Units[0].Pawn, Caster);
    EXPECT_EQ(Run.Record.Units[5].Pawn, Target);
    // The units stand in the slot's placement frame: origin (150.5, -20.25),
    // a quarter turn; the caster's (100, -40) and the target's (-100, 40).
    EXPECT_FLOAT_EQ(Caster->Location.X, 190.5f);
    // The caster's (100, -40) turned a quarter is (40, 100); with the origin added that is (190.5,
    // 79.75). The target's (-100, 40) becomes (-40, -100) and lands at (110.5, -120.25).
    EXPECT_FLOAT_EQ(Caster->Location.Y, 79.75f);
    EXPECT_EQ(Caster->Rotation.Yaw, 32768 + 16384);
    EXPECT_FLOAT_EQ(Target->Location.X, 110.5f);
    EXPECT_FLOAT_EQ(Target->Location.Y, -120.25f);
    EXPECT_EQ(Target->Rotation.Yaw, 16384);
    EXPECT_EQ(Run.World.UnitLocations[0], FVector(Caster->Location.X, Caster->Location.Y, 0.0f));
    // Union 1 (centre (250, 0), all-union yaw -8192) lands in row 8 and the
    // host's enemy side.
    EXPECT_EQ(UnionWord(8, "pos_x"), 150);
    EXPECT_EQ(UnionWord(8, "pos_y"), 229);
    EXPECT_EQ(FVFXVorlManager::GetQuorBattle()->SideCentre[1], FVector(150.5f, -20.25f, 0.0f));
    // The all-union yaw plus the placement's: -8192 + 16384.
    EXPECT_EQ(FVFXVorlManager::GetQuorBattle()->SideYaw[1], 8192);
    EXPECT_FLOAT_EQ(Caster->CollisionRadius, 30.0f);
    EXPECT_FLOAT_EQ(Target->CollisionHeight, 80.0f);
    // The variant is the number after the letter in the motion type text, here "B2".
    EXPECT_EQ(Caster->MotionVariant, 2);
    EXPECT_EQ(Target->MotionVariant, 0); // "B-3": a negative variant is 0
    EXPECT_EQ(Caster->UnitIndex, 0);
    EXPECT_EQ(Target->UnitIndex, 45);
    EXPECT_EQ(Caster->Physics, PHYS_Walking);
    EXPECT_EQ(Run.Record.Units[0].UnitValue, 80);
    // Units 5 to 9 stand in host slots 45 to 49, so unit 7 would be in 47.
    EXPECT_EQ(HostPawn(47), nullptr); // unit 7 is not in use
    EXPECT_NE(FVFXVorlManager::GetBattleActor(), nullptr);

    Step(10);
    // Slot, rate and the other values all differ from the running test's, so anything taken over
    // from this command would show below.
    EXPECT_FALSE(VorlTest(Name + " 4 10 1.0 1 0 1"));
    EXPECT_EQ(Out.Lines, std::vector<std::string>{"VorlTest: a test is running; the command is ignored"});
    EXPECT_EQ(Run.Countdown, VORLTEST_StartFrames - 10);
    EXPECT_EQ(Run.Record.Slot, 3);
    EXPECT_FLOAT_EQ(Run.PlayRate, 2.0f);
    EXPECT_EQ(HostPawn(0), Caster);
    EXPECT_FALSE(Caster->bDeleteMe);

    // The play starts when the count ends, at the test's rate.
    Step(VORLTEST_StartFrames - 10);
    // Ten frames were stepped before the refused command and eighty after it; the play exists as
    // soon as the ninetieth is done.
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Global->BattleTestComponent, nullptr);
    EXPECT_EQ(Global->BattleTestComponent->GetPlayParam().Caster, Caster);
    EXPECT_EQ(Global->BattleTestComponent->GetPlayParam().Target, Target);
    // The rate reaches the play as the manager's extra time scale, which has to return to 1.0 when
    // the test ends.
    EXPECT_FLOAT_EQ(FVFXVorlManager::GetExtraTimeScale(), 2.0f);
}

// A window of 30 to 60 frames shows the debug flags only between 1.0 s and
// 2.0 s of test time.
TEST_F(VFXBattleTestTest, TheWindowShowsOnlyBetweenItsStartAndEnd)
{
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_DbgWindow", 4.0f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 4.0f}}));
    ASSERT_NE(Asset, nullptr);
    VorlTest(Asset->GetPathName().ToUtf8() + " 3 80 1.0 1 30 60");
    FVorlBattleTestRun& Run = GetVorlBattleTest();
    EXPECT_FLOAT_EQ(Run.WindowStart, 1.0f);
    EXPECT_FLOAT_EQ(Run.WindowEnd, 2.0f);
    Step(VORLTEST_StartFrames);
    int32 Shown = 0;
    // The timeline lasts 120 frames. A hundred steps go well past the window's end at 60 and also
    // bound the loop.
    for (int32 I = 0; I < 100 && Run.bRunning; ++I)
    {
        // A step decides about the window from the time before it advances, so that time is kept
        // for the comparison.
        const float Before = Run.Elapsed;
        Step();
        if (!Run.bRunning)
            break;
        EXPECT_EQ(Run.bWindowShown, Before >= 1.0f && Before <= 2.0f) << Before;
        Shown += Run.bWindowShown;
    }
    // Frames 30 to 60 with both ends included are 31. Adding up thirtieths of a second can push
    // the first or the last just outside the window, so 29 is accepted too.
    EXPECT_GE(Shown, 29);
    EXPECT_LE(Shown, 31);
}

// A timeline that cannot be played ends the test when the count ends; a
// typed name with a path is refused.
TEST_F(VFXBattleTestTest, ATestWithoutATimelineStopsAtOnce)
{
    // A timeline that does not exist, a name with a path in it, and a plain "-1".
    for (const char* Name : {"VT_NoSuch.VT_NoSuch", "..\\Pkg.Vorl", "-1"})
    {
        VorlTest(std::string(Name) + " 3");
        ASSERT_TRUE(GetVorlBattleTest().bRunning) << Name;
        // Pawns are staged before it matters whether the timeline can be played. The pointer is
        // kept to see that this very pawn is deleted at the end.
        AQuorPawnBase* Caster = HostPawn(0);
        ASSERT_NE(Caster, nullptr);
        Step(VORLTEST_StartFrames);
        EXPECT_FALSE(GetVorlBattleTest().bRunning) << Name;
        EXPECT_TRUE(Caster->bDeleteMe) << Name;
        EXPECT_EQ(HostPawn(0), nullptr) << Name;
        // A test that ends without having played must not leave its rate behind.
        EXPECT_FLOAT_EQ(FVFXVorlManager::GetExtraTimeScale(), 1.0f);
    }
}

// Units the settings name outside the ten give the play no pawn.
TEST_F(VFXBattleTestTest, UnitsOutsideTheTenGiveNoPawn)
{
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_DbgAlone", 2.0f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 2.0f}}));
    ASSERT_NE(Asset, nullptr);
    VorlTest(Asset->GetPathName().ToUtf8() + " 5");
    // The record keeps the numbers just as the settings give them; only the lookup of the pawns
    // rejects those outside 0 to 9.
    EXPECT_EQ(GetVorlBattleTest().Record.CasterUnit, 42);
    EXPECT_EQ(GetVorlBattleTest().Record.TargetUnit, -7);
    // Staging does not depend on the caster and target numbers, so the units in use are there even
    // though the play gets neither of them.
    ASSERT_NE(HostPawn(0), nullptr);
    Step(VORLTEST_StartFrames);
    UVFXVorlComponent* Play = FVFXVorlManager::GetVFXGlobalActor()->BattleTestComponent;
    ASSERT_NE(Play, nullptr);
    EXPECT_EQ(Play->GetPlayParam().Caster, nullptr);
    EXPECT_EQ(Play->GetPlayParam().Target, nullptr);
}

// A battle ended under a running test takes the host and its pawns; the
// test goes on without them and a later test stages afresh.
TEST_F(VFXBattleTestTest, ATestOutlivingItsBattleHostReachesNoOldPawn)
{
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_DbgEnded", 0.5f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 0.5f}}));
    ASSERT_NE(Asset, nullptr);
    const std::string Line = Asset->GetPathName().ToUtf8() + " 3";
    VorlTest(Line);
    ASSERT_NE(HostPawn(0), nullptr);
    // Ends the battle during the countdown, when the run's record already points at the staged
    // pawns.
    EXPECT_TRUE(ExecVorlDebugCommand(TEXT("ENDB"), Out));
    EXPECT_EQ(FVFXVorlManager::GetQuorBattle(), nullptr);
    // Collects the pawns that went with the host. From here on a pointer kept by the run would
    // refer to freed memory, so the play has to start with null.
    UObject::CollectGarbage();
    Step(VORLTEST_StartFrames);
    UVFXVorlComponent* Play = FVFXVorlManager::GetVFXGlobalActor()->BattleTestComponent;
    ASSERT_NE(Play, nullptr);
    EXPECT_EQ(Play->GetPlayParam().Caster, nullptr);
    // The timeline's half second is 15 frames, so 30 are enough to reach its end.
    Step(30);
    EXPECT_FALSE(GetVorlBattleTest().bRunning);
    // The same command again must find no trace of the old host and fill the slots with new pawns.
    VorlTest(Line);
    EXPECT_TRUE(GetVorlBattleTest().bRunning);
    EXPECT_NE(HostPawn(0), nullptr);
    EXPECT_NE(HostPawn(45), nullptr);
}

// While the view is switched off the test does not move; without the game
// flag a test play is forgotten.
TEST_F(VFXBattleTestTest, TheViewSwitchAndTheGameFlagHoldOrDropTheTest)
{
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_DbgHold", 4.0f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 4.0f}}));
    ASSERT_NE(Asset, nullptr);
    VorlTest(Asset->GetPathName().ToUtf8() + " 3");
    FVorlBattleTestRun& Run = GetVorlBattleTest();
    ExecVorlDebugCommand(TEXT("togglevorl"), Out);
    Step(5);
    // Five steps with the view off took nothing from the count, so after the second toggle the
    // full number of frames is still needed.
    EXPECT_EQ(Run.Countdown, VORLTEST_StartFrames);
    ExecVorlDebugCommand(TEXT("togglevorl"), Out);
    Step(VORLTEST_StartFrames);
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Global->BattleTestComponent, nullptr);
    // TearDown gives the flag its saved value back, so it can simply be left off here.
    GIsGame = false;
    Step();
    EXPECT_EQ(Global->BattleTestComponent, nullptr);
    EXPECT_FALSE(Run.bRunning);
}

// The staged pawns wear the sample figure with its physics asset, over a
// floor at z 0, and sound plays on OpenAL Soft's null output: the fixture
// timeline's point, mesh, sound, light and ragdoll tracks act on them.
class VFXBattleTestPlayTest : public VFXBattleTestTest
{
protected:
    void SetUp() override
    {
        VFXBattleTestTest::SetUp();
        RegisterBattleTrackKinds();
        // Asking for each class makes sure it exists before StaticInitClasses runs below. The list
        // itself has no other use.
        for (UClass* Class : {UVFXTrackPoint::StaticClass(), UVFXTrackInstancePoint::StaticClass(),
                              UVFXTrackMesh::StaticClass(), UVFXTrackInstanceMesh::StaticClass(),
                              UVFXTrackSound::StaticClass(), UVFXTrackInstanceSound::StaticClass(),
                              UVFXTrackLight::StaticClass(), UVFXTrackInstanceLight::StaticClass(),
                              UVFXLightData::StaticClass(), UPhysicsAsset::StaticClass(),
                              UPhysicsAssetInstance::StaticClass()})
            (void)Class;
        UObject::StaticInitClasses();
        // The effects manager is global. One is made only if none exists, and TearDown destroys
        // only the one made here.
        bOwnHook = !GetVFXManager();
        if (bOwnHook)
            CreateVFXManager(false);
        ASSERT_TRUE(Device.Init(false));

        // The package the fixture timeline's prop names.
        UPackage* Package = Keep(CreatePackage(TEXT("CC0010_FIG_BT")));
        FMeshImportOptions Options;
        Options.MeshName = TEXT("CC0010_SK_00");
        Options.AnimSetName = TEXT("CC0010_AS_01");
        FString Error;
        ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(FigureDir() + "CC0010_AS_01.gltf"), Package, Options,
                                   Figure, Error))
            << Error.ToUtf8();
        TArray<UObject*> Objects;
        FString Text;
        ASSERT_TRUE(
            GFileManager->LoadFileToString(Text, FString::FromUtf8(FigureDir() + "CC0010_AT_10.t3d")));
        ASSERT_TRUE(ImportObjectsText(Text, Package, Objects, Error)) << Error.ToUtf8();
        Tree = Objects.empty() ? nullptr : Cast<UAnimTree>(Objects[0]);
        ASSERT_NE(Tree, nullptr);
        ASSERT_TRUE(GFileManager->LoadFileToString(
            Text, FString::FromUtf8(std::string(VDK_SOURCE_DIR) + "/Content/Physics/Figure_Physics.t3d")));
        Physics = UPhysicsAsset::ImportText(Text, Package, Error);
        ASSERT_NE(Physics, nullptr) << Error.ToUtf8();
        // The box is 10 units thick with its top at z 0, the height at which the placement puts
        // the units.
        SpawnGeometryBox(World, FVector(-2000, -2000, -10), FVector(2000, 2000, 0));

        // The hook is global and its replacement captures this fixture, so the old one is saved
        // and must be back before the fixture is destroyed.
        SavedSetup = FVFXVorlManager::Links().SetupPawnModel;
        FVFXVorlManager::Links().SetupPawnModel = [this](AQuorPawnBase* Pawn, const FString&)
        {
            auto* Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
            Mesh->SkeletalMesh = Figure.SkeletalMesh;
            Mesh->AnimSets = {Figure.AnimSet};
            Pawn->Mesh = Mesh;
            // The bodies the target falls into come from this asset; the mesh alone has none.
            Pawn->PhysicsAsset = Physics;
            Pawn->AttachComponent(Mesh);
            // The mesh, its animation sets and its owner are set first, because the tree and the
            // pose work on them. Posing at once gives the bones a place before the first frame.
            Mesh->SetAnimTreeTemplate(Tree);
            Mesh->UpdateSkeletonPose();
        };
    }
    void TearDown() override
    {
        // The base goes first and ends a running test while the audio device and the effects
        // manager still exist, since the test's tracks may hold sounds and effects.
        VFXBattleTestTest::TearDown();
        FVFXVorlManager::Links().SetupPawnModel = SavedSetup;
        Device.Teardown();
        if (bOwnHook)
            DestroyVFXManager();
    }
    // One frame as the game runs it: the world (physics, post-physics), then the timelines.
    void Play(int32 Frames = 1)
    {
        for (int32 I = 0; I < Frames; ++I)
        {
            // Step alone would leave the bodies and bones where they are; the tracks need the
            // world's frame to have run before they read them.
            World->Tick(FrameSeconds);
            Step();
        }
    }
    template <class T> T* Instance(UVFXVorlComponent* Play, const TCHAR* Track)
    {
        // Null when the track has no instance or when the instance is of another type, so each
        // caller asserts the result before using it.
        return Cast<T>(Play->FindInstanceByTrackName(FName(Track)));
    }
    int32 ActorsOf(UClass* Class) const
    {
        int32 Count = 0;
        for (AActor* Actor : World->GetActors())
            Count += Actor && !Actor->bDeleteMe && Actor->IsA(Class);
        return Count;
    }
    static std::string FigureDir() { return std::string(VDK_SOURCE_DIR) + "/Tests/Fixtures/Figure/"; }

    FMeshImportResult Figure;
    UAnimTree* Tree = nullptr;
    UPhysicsAsset* Physics = nullptr;
    FAudioDevice Device;
    bool bOwnHook = false;
    std::function<void(AQuorPawnBase*, const FString&)> SavedSetup;
};

// End to end: "VorlTest" on the fixture settings stages the pawns, plays
// the fixture timeline with the pawns as caster and target to its end, and
// leaves no pawn, no test play, none of what its tracks made and the time
// scale at 1.0.
TEST_F(VFXBattleTestPlayTest, VorlTestPlaysTheFixtureTimelineToItsEndAndCleansUp)
{
    UVFXVorl* Asset = LoadFixtureVorl("VT_DbgBattleTest");
    ASSERT_NE(Asset, nullptr);
    ASSERT_EQ(Asset->Tracks.size(), 7u);
    auto* Wave = FindObject<USoundNodeWave>(Asset, TEXT("SwingWave"));
    ASSERT_NE(Wave, nullptr);
    FString Error;
    // The tone has to be in the wave before the play starts, or the sound track would have nothing
    // to play.
    ASSERT_TRUE(Wave->SetOggData(ReadTone("tone440_mono"), Error)) << Error.ToUtf8();
    EXPECT_FALSE(VorlTest("VT_DbgBattleTest.VT_DbgBattleTest 3 80 1.5 0 0 100000"));
    AQuorPawnBase* Caster = HostPawn(0);
    AQuorPawnBase* Target = HostPawn(45);
    ASSERT_NE(Caster, nullptr);
    ASSERT_NE(Target, nullptr);
    ASSERT_NE(Target->GetBodyMesh(), nullptr) << "the staged pawns wear the figure";
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    EXPECT_EQ(Global->BattleTestAsset, Asset);

    Play(VORLTEST_StartFrames);
    UVFXVorlComponent* P = Global->BattleTestComponent;
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->GetPlayParam().Caster, Caster);
    EXPECT_EQ(P->GetPlayParam().Target, Target);
    EXPECT_FLOAT_EQ(FVFXVorlManager::GetExtraTimeScale(), 1.5f);
    Play();
    // The play has handed at least one candidate to the battle camera; the end of the test must
    // take them all away again.
    EXPECT_FALSE(FVFXVorlManager::GetBattleCamera()->GetCandidates().empty());

    // Halfway: the prop, the sound and the light follow the point at the
    // caster's centre bone, and the target has fallen into its bodies.
    Play(14);
    ASSERT_TRUE(GetVorlBattleTest().bRunning);
    auto* Hand = Instance<UVFXTrackInstancePoint>(P, TEXT("Hand"));
    ASSERT_NE(Hand, nullptr);
    // Read after the frame, so it is the bone's present place and not that of the reference pose.
    const FVector Centre = GetPosedBoneMatrix(Caster->GetBodyMesh(), NAME_RagdollCentreBone).GetOrigin();
    EXPECT_GT(Hand->Location.Z, 10.0f) << "at the bone, not at the pawn's feet";
    EXPECT_LT(FDist(Hand->Location, Centre), 41.0f) << "the reach off the bone";
    auto* Prop = Instance<UVFXTrackInstanceMesh>(P, TEXT("Prop"));
    ASSERT_NE(Prop, nullptr);
    ASSERT_NE(Prop->MeshActor, nullptr);
    EXPECT_EQ(Prop->MeshComponent->SkeletalMesh, Figure.SkeletalMesh);
    // The prop, the sound and the light are all compared with the point's instance, which shows
    // that they follow it and not the pawn directly.
    EXPECT_FLOAT_EQ(Prop->MeshActor->Location.X, Hand->Location.X);
    auto* Swing = Instance<UVFXTrackInstanceSound>(P, TEXT("Swing"));
    ASSERT_NE(Swing, nullptr);
    ASSERT_NE(Swing->AudioComponent, nullptr);
    // Kept in a variable of its own, because the track's instance may be gone when the sound is
    // looked at again after the end.
    UAudioComponent* Audio = Swing->AudioComponent;
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_EQ(Audio->GetSoundLocation(), Hand->Location);
    auto* Glow = Instance<UVFXTrackInstanceLight>(P, TEXT("Glow"));
    ASSERT_NE(Glow, nullptr);
    ASSERT_NE(Glow->LightActor, nullptr);
    EXPECT_TRUE(Cast<AVFXSpotLight>(Glow->LightActor) != nullptr);
    EXPECT_EQ(Glow->LightActor->Location, Hand->Location);
    EXPECT_EQ(Target->Physics, PHYS_RigidBody);
    EXPECT_TRUE(Target->GetBodyMesh()->HasArticulatedBodies());
    EXPECT_EQ(Caster->Physics, PHYS_Walking) << "only the target is thrown";

    // The frame on which the play began and the fifteen since then.
    int32 Frames = 16;
    // The limit of 90 keeps a test that does not end from looping forever; the check after the
    // loop then fails.
    while (GetVorlBattleTest().bRunning && Frames < 90)
    {
        Play();
        ++Frames;
    }
    EXPECT_FALSE(GetVorlBattleTest().bRunning);
    // At the test's rate of 1.5 a second would be over after 20 frames, so this also shows that
    // the extra time scale does not shorten the timeline when the manager is stepped directly.
    EXPECT_GE(Frames, 29); // the timeline's second, at 30 frames a second
    EXPECT_TRUE(Caster->bDeleteMe);
    EXPECT_TRUE(Target->bDeleteMe);
    EXPECT_EQ(HostPawn(0), nullptr);
    EXPECT_EQ(HostPawn(45), nullptr);
    // The play and the asset are both dropped, so the global actor holds on to nothing from the
    // finished test.
    EXPECT_EQ(Global->BattleTestComponent, nullptr);
    EXPECT_EQ(Global->BattleTestAsset, nullptr);
    EXPECT_FLOAT_EQ(FVFXVorlManager::GetExtraTimeScale(), 1.0f);
    EXPECT_EQ(FVFXVorlManager::GetBattleActor(), nullptr);
    EXPECT_TRUE(FVFXVorlManager::GetBattleCamera()->GetCandidates().empty());
    EXPECT_EQ(ActorsOf(AVFXVorlSkeletalMeshActor::StaticClass()), 0) << "the prop went with its track";
    EXPECT_EQ(ActorsOf(AVFXSpotLight::StaticClass()), 0) << "the light went with its track";
    const auto& Playing = Device.GetComponents();
    // The component may already be freed, so it is first looked for among the device's components
    // by address, and only one that is still listed is asked whether it plays.
    EXPECT_TRUE(std::find(Playing.begin(), Playing.end(), Audio) == Playing.end() || !Audio->IsPlaying())
        << "the sound stopped at its end";
    // A few more frames show that the finished run stays finished and does not begin a new
    // countdown or play.
    Play(5);
    EXPECT_FALSE(GetVorlBattleTest().bRunning) << "nothing starts again";
}
