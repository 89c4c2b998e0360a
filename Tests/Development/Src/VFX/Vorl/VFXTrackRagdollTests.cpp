// The ragdoll tracks on the sample figure (Tests/Fixtures/Figure) with its
// physics asset, headless on the world's Bullet scene over a floor at z 0:
// the blow, landing and rest of the damage ragdoll, the get-up and its
// tickets, and the services under them.
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"
#include "Development/Src/VFX/Vorl/VFXFaceNodes.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXTrackRagdoll.h"
#include "Development/Src/VFX/Vorl/VFXVorlContent.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"
#include "Tests/Support/TestSupport.h"
#include "Tests/Support/WorldGeometryTestKit.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
const std::string FigureDir = VDK_SOURCE_DIR "/Tests/Fixtures/Figure/";
constexpr float Frame60 = 1.0f / 60.0f;

// A return position as the battle logic packs it: x high, y low, 16 bits each.
int32 PackReturn(int32 X, int32 Y)
{
    return int32((uint32(uint16(int16(X))) << 16) | uint16(int16(Y)));
}

std::string ReadText(const std::string& Path)
{
    FString Text;
    EXPECT_TRUE(GFileManager->LoadFileToString(Text, FString::FromUtf8(Path))) << Path;
    return Text.ToUtf8();
}

// A damage ragdoll track's text.
std::string BlowTrack(float TimeLimit, uint32 Flags = 0, int32 LandCode = 7, const char* Name = "Blow")
{
    return VorlTrackText(
        FVorlTrackDesc("VFXTrackDmgRagDoll", Name, VORLTRACK_Enabled, 0.0f, 0.1f,
                       "        RagdollUnit=0\n        RagdollTimeLimit=" + std::to_string(TimeLimit) +
                           "\n        RagdollFlags=" + std::to_string(Flags) +
                           "\n        LandEventCode=" + std::to_string(LandCode) + "\n"));
}

std::string GetUpTrack(float BlendTime, const char* Name = "GetUp")
{
    return VorlTrackText(
        FVorlTrackDesc("VFXTrackGetUpRagDoll", Name, VORLTRACK_Enabled, 0.0f, 0.1f,
                       "        GetUpUnit=0\n        GetUpBlendTime=" + std::to_string(BlendTime) + "\n"));
}

std::string Timeline(const char* Name, const std::string& Tracks, const std::string& List)
{
    return std::string("Begin Object Class=VFXVorl Name=") + Name + "\n    Length=-1.0\n" + Tracks +
           "    Tracks=(" + List + ")\nEnd Object\n";
}

class VFXRagdollTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        UPhysicsAsset::StaticClass();
        UPhysicsAssetInstance::StaticClass();
        UObject::StaticInitClasses();
        UPackage* Package = Keep(CreatePackage(TEXT("CC0010_FIG_R")));
        FMeshImportOptions Options;
        Options.MeshName = TEXT("CC0010_SK_00");
        Options.AnimSetName = TEXT("CC0010_AS_01");
        FString Error;
        ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(FigureDir + "CC0010_AS_01.gltf"), Package, Options,
                                   Motion, Error))
            << Error.ToUtf8();
        TArray<UObject*> Objects;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(ReadText(FigureDir + "CC0010_AT_10.t3d")), Package,
                                      Objects, Error))
            << Error.ToUtf8();
        Tree = Objects.empty() ? nullptr : Cast<UAnimTree>(Objects[0]);
        ASSERT_NE(Tree, nullptr);
        Physics = UPhysicsAsset::ImportText(
            FString::FromUtf8(ReadText(VDK_SOURCE_DIR "/Content/Physics/Figure_Physics.t3d")), Package,
            Error);
        ASSERT_NE(Physics, nullptr) << Error.ToUtf8();
        MakeFloor(World);

        Calls.clear();
        SavedCalls = VorlBattleCallLinks();
        VorlBattleCallLinks().Call = [this](const char* Name, const int32* Args, int32 Count, int32& Result)
        {
            Calls.push_back({Name, std::vector<int32>(Args, Args + Count)});
            Result = ReturnPosition;
            return true;
        };
    }
    void TearDown() override
    {
        VorlBattleCallLinks() = SavedCalls;
        FVorlTest::TearDown();
    }

    // A floor at z 0 from -2000 to 2000.
    static void MakeFloor(UWorld* In)
    {
        SpawnGeometryBox(In, FVector(-2000, -2000, -10), FVector(2000, 2000, 0));
    }

    // The figure standing on the floor at (X, Y): its ground reference 20
    // above the floor, which its height offset takes back.
    AQuorPawnBase* MakeFigure(UWorld* In, float X = 0.0f, float Y = 0.0f)
    {
        auto* Pawn = In->SpawnActor<AQuorPawnBase>();
        auto* Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
        Mesh->SkeletalMesh = Motion.SkeletalMesh;
        Mesh->AnimSets = {Motion.AnimSet};
        Pawn->Mesh = Mesh;
        Pawn->Location = FVector(X, Y, 0.0f);
        Pawn->GroundOffset = 20.0f;
        Pawn->HeightOffset = 20.0f;
        Pawn->PhysicsAsset = Physics;
        Pawn->UnitIndex = 3;
        Pawn->AttachComponent(Mesh);
        Mesh->SetAnimTreeTemplate(Tree);
        Mesh->UpdateSkeletonPose();
        return Pawn;
    }

    // A play on the global effect actor, as the manager starts one.
    UVFXVorlComponent* PlayOnGlobal(UVFXVorl* Asset, const FVorlPlayParam& Request)
    {
        UVFXVorlComponent* Component = Keep(FVFXVorlManager::SpawnVorlComponent(Asset, Request));
        FVFXVorlManager::AddRunningVorl(Component);
        return Component;
    }

    static FVorlPlayParam Blow(AActor* Caster, const FVector& Origin, float Strength)
    {
        FVorlPlayParam Request;
        Request.Caster = Caster;
        Request.ImpulseOrigin = Origin;
        Request.ImpulseStrength = Strength;
        return Request;
    }

    // One frame as the game runs it: the world's tick (physics steps, then
    // the post-physics pass), then the timeline.
    static void Step(UWorld* In, UVFXVorlComponent* Component, float Delta = Frame60)
    {
        In->Tick(Delta);
        Frame(Component, Delta);
    }

    static FVector Centre(AQuorPawnBase* Pawn)
    {
        return GetPosedBoneMatrix(Pawn->GetBodyMesh(), NAME_RagdollCentreBone).GetOrigin();
    }

    FMeshImportResult Motion;
    UAnimTree* Tree = nullptr;
    UPhysicsAsset* Physics = nullptr;
    struct FCall
    {
        std::string Name;
        std::vector<int32> Args;
    };
    std::vector<FCall> Calls;
    int32 ReturnPosition = 0;
    FVorlBattleCallLinks SavedCalls;
};

UVFXTrackInstanceDmgRagDoll* BlowOf(UVFXVorlComponent* Component, const char* Name = "Blow")
{
    return Cast<UVFXTrackInstanceDmgRagDoll>(
        Component->FindInstanceByTrackName(FName(*FString::FromUtf8(Name))));
}

TEST_F(VFXRagdollTest, ABlownFigureFliesLandsOnceAndRestsOnTheFloor)
{
    AQuorPawnBase* Pawn = MakeFigure(World);
    Pawn->BattleStateBits |= BATTLESTATE_Idle;
    // A listener counts every event of the play.
    const std::string Tracks =
        BlowTrack(20.0f) +
        VorlTrackText(FVorlTrackDesc("VorlTestTrack", "Ear", VORLTRACK_Enabled, 0.0f, 100.0f));
    UVFXVorl* Asset = MakeVorl(Timeline("BlowFigure", Tracks, "VFXTrackDmgRagDoll'Blow',VorlTestTrack'Ear'"));
    UVFXVorlComponent* Component = PlayVorl(Asset, Blow(Pawn, FVector(-60, 0, 60), 60000.0f));
    Frame(Component, 0.0f);

    UVFXTrackInstanceDmgRagDoll* Inst = BlowOf(Component);
    ASSERT_NE(Inst, nullptr);
    EXPECT_TRUE(Inst->HasState(VORLRAGDOLL_Started));
    EXPECT_TRUE(Pawn->GetBodyMesh()->HasArticulatedBodies());
    EXPECT_EQ(Pawn->Physics, PHYS_RigidBody);
    EXPECT_TRUE(Pawn->BattleStateBits & BATTLESTATE_MoveLocked) << "the ragdoll bit";
    EXPECT_FALSE(Pawn->ActorFlags & ACTORBATTLE_Shown) << "the blow clears the shown bit";
    EXPECT_FALSE(Pawn->bCollideActors);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Name, "Script_SetUnitRetPosition_Direct");
    EXPECT_EQ(Calls[0].Args, (std::vector<int32>{3, 0, 0}));

    const auto* Ear = TestTrack(Asset, 1);
    float MaxHeight = 0.0f, LandedAt = -1.0f, T = 0.0f;
    for (; T < 20.0f; T += Frame60)
    {
        World->Tick(Frame60);
        MaxHeight = Max(MaxHeight, Centre(Pawn).Z);
        if (LandedAt < 0.0f && Inst->HasState(VORLRAGDOLL_Landed))
            LandedAt = T;
        if (Inst->HasState(VORLRAGDOLL_Done))
            break;
        Frame(Component, Frame60);
        EXPECT_FALSE(Pawn->BattleStateBits & BATTLESTATE_Idle) << "cleared every frame";
    }
    EXPECT_TRUE(Inst->HasState(VORLRAGDOLL_Airborne));
    EXPECT_TRUE(Inst->HasState(VORLRAGDOLL_Done)) << "rested before its time ran out";
    EXPECT_LT(T, 19.0f);
    EXPECT_GT(LandedAt, 0.0f);
    EXPECT_GT(MaxHeight, 100.0f) << "thrown up";
    EXPECT_EQ(Ear->Counts.Events, 1) << "one landing event";
    EXPECT_EQ(Inst->RestCount, VORL_RagdollRestSteps);
    const FVector Rest = Centre(Pawn);
    EXPECT_LT(Rest.Z, 20.0f) << "lying on the floor";
    EXPECT_GT(Rest.Z, 0.0f);
    EXPECT_GT(Rest.X, 10.0f) << "blown away from the origin behind it";

    // The next update sees it done and the play ends.
    Frame(Component, Frame60);
    EXPECT_EQ(Inst->RestCount, VORL_RagdollFinished);
    EXPECT_TRUE(Inst->IsFinished());
    EXPECT_EQ(Pawn->Physics, PHYS_RigidBody) << "without RestoreAtEnd it stays a ragdoll";
}

TEST_F(VFXRagdollTest, RestoreAtEndTakesTheUnitOutOfItsBodiesOnce)
{
    AQuorPawnBase* Pawn = MakeFigure(World);
    UVFXVorl* Asset =
        MakeVorl(Timeline("Restore", BlowTrack(0.5f, VORLRAGDOLL_RestoreAtEnd), "VFXTrackDmgRagDoll'Blow'"));
    UVFXVorlComponent* Component = PlayVorl(Asset, Blow(Pawn, FVector(-60, 0, 60), 0.0f));
    for (int32 F = 0; F < 40; ++F)
        Step(World, Component);
    UVFXTrackInstanceDmgRagDoll* Inst = BlowOf(Component);
    if (Inst) // the play may have ended already
    {
        EXPECT_EQ(Inst->RestCount, VORL_RagdollFinished);
    }
    EXPECT_FALSE(Pawn->GetBodyMesh()->HasArticulatedBodies());
    EXPECT_FALSE(Pawn->GetBodyMesh()->bHasPhysicsAssetInstance);
    EXPECT_EQ(Pawn->GetBodyMesh()->PhysicsWeight, 1.0f);
    EXPECT_EQ(Pawn->Physics, PHYS_None);
    EXPECT_FALSE(IsRunning(Component)) << "done by its time limit";
}

struct FNeverRisesCase
{
    const char* Name;
    float TimeLimit;
    bool bByRest;
};

TEST_F(VFXRagdollTest, ABodyThatNeverRisesSendsNoLandingAndFinishesByRestOrTime)
{
    const FNeverRisesCase Cases[] = {{"ByRest", 20.0f, true}, {"ByTime", 0.3f, false}};
    for (const FNeverRisesCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        AQuorPawnBase* Pawn = MakeFigure(World, C.bByRest ? 300.0f : -300.0f);
        // The reference high enough that the falling centre never passes 50 above it.
        Pawn->GroundOffset = 60.0f;
        Pawn->HeightOffset = 60.0f;
        const std::string Tracks =
            BlowTrack(C.TimeLimit) +
            VorlTrackText(FVorlTrackDesc("VorlTestTrack", "Ear", VORLTRACK_Enabled, 0.0f, 100.0f));
        UVFXVorl* Asset = MakeVorl(Timeline("Drop", Tracks, "VFXTrackDmgRagDoll'Blow',VorlTestTrack'Ear'"));
        UVFXVorlComponent* Component = PlayVorl(Asset, Blow(Pawn, FVector(), 0.0f));
        UVFXTrackInstanceDmgRagDoll* Inst = nullptr;
        float T = 0.0f;
        Frame(Component, 0.0f);
        Inst = BlowOf(Component);
        ASSERT_NE(Inst, nullptr);
        for (; T < 20.0f; T += Frame60)
        {
            World->Tick(Frame60);
            if (Inst->HasState(VORLRAGDOLL_Done))
                break;
            Frame(Component, Frame60);
        }
        ASSERT_NE(Inst, nullptr);
        EXPECT_TRUE(Inst->HasState(VORLRAGDOLL_Done));
        EXPECT_FALSE(Inst->HasState(VORLRAGDOLL_Airborne));
        EXPECT_FALSE(Inst->HasState(VORLRAGDOLL_Landed));
        EXPECT_EQ(TestTrack(Asset, 1)->Counts.Events, 0) << "no landing event";
        if (C.bByRest)
        {
            EXPECT_EQ(Inst->RestCount, VORL_RagdollRestSteps);
            EXPECT_LT(T, 19.0f);
        }
        else
        {
            EXPECT_LT(Inst->RestCount, VORL_RagdollRestSteps);
            EXPECT_NEAR(T, C.TimeLimit, 2 * Frame60);
        }
        FVFXVorlManager::EndVorl(Component);
    }
}

struct FRestStepCase
{
    const char* Name;
    int32 Steps;
    float Delta;
    float MovePerStep; // units the body moves each step
    float LocalTime;
    bool bDone;
    int32 RestCount;
};

// The rest rule read on a body that only moves when the test moves it (no
// bodies: the centre is the animated pose), below its ground reference.
TEST_F(VFXRagdollTest, FiveStillStepsEndTheWatchAndTinyStepsCountNothing)
{
    const FRestStepCase Cases[] = {
        {"FiveStillSteps", 5, Frame60, 0.0f, 0.0f, true, 5},
        {"FourStillSteps", 4, Frame60, 0.0f, 0.0f, false, 4},
        {"SlowDriftIsStill", 5, 1.0f, 0.9f, 0.0f, true, 5},
        {"MovingBodyStartsAgain", 5, Frame60, 2.0f, 0.0f, false, 0},
        {"TinyDeltaChangesNothing", 8, 0.0001f, 0.0f, 0.0f, false, 0},
        {"TimeLimitEndsEvenOnTinyDelta", 1, 0.0001f, 0.0f, 5.0f, true, 0},
    };
    for (const FRestStepCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        AQuorPawnBase* Pawn = MakeFigure(World, 500.0f, 500.0f);
        Pawn->GroundOffset = 500.0f; // the centre (z 90) lies below it
        UVFXVorl* Asset = MakeVorl(Timeline("Rule", BlowTrack(5.0f), "VFXTrackDmgRagDoll'Blow'"));
        auto* Track = Cast<UVFXTrackDmgRagDoll>(Asset->Tracks[0]);
        UVFXVorlComponent* Component = PlayVorl(Asset, Blow(Pawn, FVector(), 0.0f));
        auto* Inst = Cast<UVFXTrackInstanceDmgRagDoll>(Track->CreateInstance(Component));
        ASSERT_NE(Inst, nullptr);
        Inst->LocalTime = C.LocalTime;
        Inst->LastCentre = Centre(Pawn);
        for (int32 S = 0; S < C.Steps; ++S)
        {
            Pawn->SetLocation(Pawn->Location + FVector(C.MovePerStep * C.Delta, 0, 0));
            Track->PostPhysicsUpdate(Inst, C.Delta);
        }
        EXPECT_EQ(Inst->HasState(VORLRAGDOLL_Done), C.bDone);
        EXPECT_EQ(Inst->RestCount, C.RestCount);
        FVFXVorlManager::EndVorl(Component);
    }
}

TEST_F(VFXRagdollTest, OnlyAPhysicsStepRunsThePostPhysicsPass)
{
    // Still and below its reference: each post-physics call counts a rest.
    AQuorPawnBase* Pawn = MakeFigure(World, 500.0f, 500.0f);
    Pawn->PhysicsAsset = nullptr;
    Pawn->GroundOffset = 500.0f;
    UVFXVorl* Asset = MakeVorl(Timeline("Steps", BlowTrack(60.0f), "VFXTrackDmgRagDoll'Blow'"));
    UVFXVorlComponent* Component = PlayOnGlobal(Asset, Blow(Pawn, FVector(), 0.0f));
    Frame(Component, 0.0f);
    UVFXTrackInstanceDmgRagDoll* Inst = BlowOf(Component);
    ASSERT_NE(Inst, nullptr);
    Inst->LastCentre = Centre(Pawn); // (the start keeps the raised location)
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Global, nullptr);
    EXPECT_TRUE(Global->PhysicsLink.IsRegistered());
    for (int32 F = 0; F < 3; ++F) // 15 ms: no fixed step yet
    {
        World->Tick(0.005f);
        Global->DrawHookTick(0.005f);
    }
    EXPECT_EQ(Inst->RestCount, 0) << "frames without a step move nothing";
    World->Tick(0.005f);
    EXPECT_EQ(Inst->RestCount, 1) << "the step's pass";
    World->Tick(2.0f / 60.0f);
    EXPECT_EQ(Inst->RestCount, 2) << "two steps in a frame: one pass";
}

TEST_F(VFXRagdollTest, AMissingUnitEndsBothKindsAtOnce)
{
    UVFXVorl* Asset = MakeVorl(Timeline("Nobody", BlowTrack(5.0f) + GetUpTrack(0.3f),
                                        "VFXTrackDmgRagDoll'Blow',VFXTrackGetUpRagDoll'GetUp'"));
    UVFXVorlComponent* Component = PlayVorl(Asset, FVorlPlayParam());
    Frame(Component, 0.0f);
    UVFXTrackInstanceDmgRagDoll* Inst = BlowOf(Component);
    auto* GetUp = Cast<UVFXTrackInstanceGetUpRagDoll>(InstanceOf(Component, "GetUp"));
    ASSERT_NE(Inst, nullptr);
    ASSERT_NE(GetUp, nullptr);
    EXPECT_EQ(Inst->RestCount, VORL_RagdollFinished);
    EXPECT_EQ(GetUp->GetUpState, VORLGETUP_NoUnit);
    Frame(Component, 0.2f);
    EXPECT_FALSE(IsRunning(Component)) << "both finish once past their end";
    EXPECT_TRUE(Calls.empty());
}

struct FZeroMassCase
{
    const char* Name;
    float MassFactor;
    bool bBodies;
    bool bPushed;
};

TEST_F(VFXRagdollTest, AMassOrMassFactorOfZeroOrLessGivesNoImpulseAndAWarning)
{
    const FZeroMassCase Cases[] = {
        {"Pushed", 1.0f, true, true},
        {"ZeroFactor", 0.0f, true, false},
        {"NegativeFactor", -1.0f, true, false},
        {"NoBodies", 1.0f, false, false},
    };
    float Y = -600.0f;
    for (const FZeroMassCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        AQuorPawnBase* Pawn = MakeFigure(World, 0.0f, Y += 300.0f);
        Pawn->MassFactor = C.MassFactor;
        if (C.bBodies)
            StartRagdoll(Pawn, Physics);
        const FVector Before = Centre(Pawn);
        FLogCapture Warnings;
        ApplyRagdollImpulse(Pawn, Before - FVector(40, 0, 0), VORL_RagdollImpulseRadius, 0, 40000.0f);
        EXPECT_EQ(Warnings.Contains("no ragdoll impulse"), !C.bPushed);
        EXPECT_EQ((Pawn->ActorFlags & ACTORBATTLE_Shown) == 0, C.bPushed) << "the bit goes only with a blow";
        for (int32 F = 0; F < 12; ++F)
            World->Tick(Frame60);
        const float Moved = Centre(Pawn).X - Before.X;
        if (C.bPushed)
            EXPECT_GT(Moved, 5.0f);
        else
            EXPECT_LT(std::fabs(Moved), 1.0f);
        EXPECT_TRUE(std::isfinite(Centre(Pawn).X));
        StopRagdoll(Pawn);
    }
}

TEST_F(VFXRagdollTest, TwoRunsOfOneBlowGiveTheSameBones)
{
    auto Run = [this]
    {
        auto* Other = ConstructObject<UWorld>();
        Other->AddToRoot();
        UWorld* Saved = GWorld;
        GWorld = Other;
        MakeFloor(Other);
        AQuorPawnBase* Pawn = MakeFigure(Other, 100.0f, -50.0f);
        UVFXVorl* Asset = MakeVorl(Timeline("Twice", BlowTrack(3.0f), "VFXTrackDmgRagDoll'Blow'"));
        UVFXVorlComponent* Component = PlayVorl(Asset, Blow(Pawn, FVector(60, -80, 40), 50000.0f));
        for (int32 F = 0; F < 90; ++F)
            Step(Other, Component, F % 3 == 0 ? 0.02f : Frame60);
        USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh();
        Mesh->UpdateSkeletonPose();
        std::vector<FMatrix> Bones;
        for (size_t B = 0; B < Mesh->SpaceBases.size(); ++B)
            Bones.push_back(Mesh->GetBoneMatrix(int32(B)));
        FVFXVorlManager::EndVorl(Component);
        StopRagdoll(Pawn);
        Other->CleanupWorld();
        Other->RemoveFromRoot();
        GWorld = Saved;
        return Bones;
    };
    const std::vector<FMatrix> First = Run();
    const std::vector<FMatrix> Second = Run();
    ASSERT_EQ(First.size(), Second.size());
    ASSERT_FALSE(First.empty());
    EXPECT_GT(std::fabs(First[1].GetOrigin().X - 100.0f), 5.0f) << "the body moved";
    for (size_t B = 0; B < First.size(); ++B)
        for (int32 R = 0; R < 4; ++R)
            for (int32 K = 0; K < 4; ++K)
                EXPECT_EQ(First[B].M[R][K], Second[B].M[R][K]) << "bone " << B;
}

// A centre bone lying one way or another: its facing (X) and spine (Z) axes.
FMatrix Lying(const FVector& Facing, const FVector& Spine)
{
    return FMatrix(Facing, Spine ^ Facing, Spine, FVector());
}

struct FLieCase
{
    const char* Name;
    FVector Facing, Spine;
    bool bFaceDown;
    int32 Yaw;
};

TEST_F(VFXRagdollTest, AFaceDownBodyGetsUpWithMotion21AndAWholeTurn)
{
    const FLieCase Cases[] = {
        // Spine along +x: opposite is -x (yaw 32768).
        {"OnTheBackHeadToPlusX", FVector(0, 0, 1), FVector(1, 0, 0), false, 0},
        {"FaceDownHeadToPlusX", FVector(0, 0, -1), FVector(1, 0, 0), true, 32768},
        // Spine along +y: opposite is -y (yaw 49152).
        {"OnTheBackHeadToPlusY", FVector(0, 0, 1), FVector(0, 1, 0), false, 16384},
        {"FaceDownHeadToPlusY", FVector(0, 0, -1), FVector(0, 1, 0), true, 49152},
        {"OnItsSideCountsAsDown", FVector(0, 1, 0), FVector(1, 0, 0), true, 32768},
    };
    for (const FLieCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const FMatrix Bone = Lying(C.Facing, C.Spine);
        EXPECT_EQ(IsRagdollFaceDown(Bone), C.bFaceDown);
        EXPECT_EQ(GetUpYaw(Bone), C.Yaw);
    }

    // On the figure: laid face down by its centre bone's pose.
    AQuorPawnBase* Pawn = MakeFigure(World, 40.0f, 30.0f);
    Pawn->MotionVariant = 3;
    USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh();
    StartRagdoll(Pawn, Physics);
    for (int32 F = 0; F < 120; ++F)
        World->Tick(Frame60);
    const FMatrix Bone = GetPosedBoneMatrix(Mesh, NAME_RagdollCentreBone);
    FName Name;
    GetUpFromRagdoll(Pawn, Name);
    const bool bDown = IsRagdollFaceDown(Bone);
    EXPECT_EQ(Name, FName(bDown ? TEXT("CC0010_F0021") : TEXT("CC0010_F0022")));
    EXPECT_EQ(Pawn->MotionVariant, 3) << "the variant is back after the name";
    EXPECT_EQ(Pawn->Rotation.Yaw, GetUpYaw(Bone));
    EXPECT_NEAR(Pawn->Location.X, Bone.GetOrigin().X, 0.01f);
    EXPECT_NEAR(Pawn->Location.Y, Bone.GetOrigin().Y, 0.01f);
    EXPECT_EQ(Pawn->Location.Z, 0.0f) << "ground height - height offset";
    EXPECT_EQ(Pawn->SavedLocation, Pawn->Location);
    EXPECT_EQ(Pawn->Physics, PHYS_Interpolating);
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* First = nullptr;
    UAnimNodeSequence* Second = nullptr;
    ASSERT_TRUE(FindVFXBlendNode(Mesh, Blend, First, Second));
    EXPECT_EQ(First->AnimSeqName, Name);
    EXPECT_EQ(Second->AnimSeqName, Name);
    EXPECT_EQ(First->Rate, 0.0f) << "held until the blend is over";
    EXPECT_EQ(Blend->TargetA, 1.0f);
    EXPECT_EQ(Blend->TargetB, 1.0f);
    StopRagdoll(Pawn);
    EXPECT_EQ(Pawn->Physics, PHYS_Walking);
    EXPECT_FALSE(Mesh->HasArticulatedBodies());
}

struct FEyeCase
{
    int32 Mode;
    float BlendTime;
    float ShutWeight;
};

TEST_F(VFXRagdollTest, ARagdollShutsTheEyesAtOnceAndTheGetUpOpensThemOverATenth)
{
    const std::string Text = R"(Begin Object Class=AnimTree Name=EyeTree
    Children=((Name="Body",Anim=AnimNodeQuorChangeRandTime'EyeRandTime',Weight=1.0))
    Begin Object Class=AnimNodeQuorChangeRandTime Name=EyeRandTime
        NodeName="EyeRandTime"
        Children=((Name="Open",Anim=AnimNodeSequence'Open',Weight=1.0),(Name="Shut",Anim=AnimNodeSequence'Shut',Weight=0.0))
    End Object
    Begin Object Class=AnimNodeSequence Name=Open
        NodeName="Open"
    End Object
    Begin Object Class=AnimNodeSequence Name=Shut
        NodeName="Shut"
    End Object
End Object
)";
    UAnimNodeQuorChangeRandTime::StaticClass();
    UObject::StaticInitClasses();
    TArray<UObject*> Objects;
    FString Error;
    UPackage* Package = Keep(CreatePackage(TEXT("EyeTreeTest")));
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text), Package, Objects, Error)) << Error.ToUtf8();
    AQuorPawnBase* Pawn = MakeFigure(World);
    USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh();
    Mesh->SetAnimTreeTemplate(Cast<UAnimTree>(Objects[0]));
    auto* Eye = Cast<UAnimNodeQuorChangeRandTime>(Mesh->FindAnimNode(FName(TEXT("EyeRandTime"))));
    ASSERT_NE(Eye, nullptr);

    const FEyeCase Cases[] = {{1, 0.0f, 1.0f}, {0, 0.1f, 1.0f}};
    for (const FEyeCase& C : Cases)
    {
        SetEyeRandTime(Mesh, C.Mode);
        Mesh->TickAnimation(0.0f);
        EXPECT_EQ(Eye->TargetChildIndex, C.Mode);
        EXPECT_FLOAT_EQ(Eye->BlendTime, C.BlendTime) << C.Mode;
        EXPECT_EQ(Eye->Children[1].Weight, C.ShutWeight) << C.Mode << ": the open eyes blend in over time";
    }
    StartRagdoll(Pawn, Physics);
    EXPECT_EQ(Eye->ActiveChildIndex, 1) << "the ragdoll's eyes";
    StopRagdoll(Pawn);
    SetEyeRandTime(nullptr, 1); // nothing to set
}

TEST_F(VFXRagdollTest, TheGetUpBlendsOutPlaysItsMotionAndPutsTheUnitBack)
{
    AQuorPawnBase* Pawn = MakeFigure(World);
    ReturnPosition = PackReturn(-120, 45);
    UVFXVorl* Blow1 = MakeVorl(Timeline("Down", BlowTrack(10.0f), "VFXTrackDmgRagDoll'Blow'"));
    UVFXVorlComponent* Down = PlayOnGlobal(Blow1, Blow(Pawn, FVector(-60, 0, 60), 30000.0f));
    for (int32 F = 0; F < 60; ++F)
        Step(World, Down);
    ASSERT_TRUE(IsRunning(Down));

    UVFXVorl* Asset = MakeVorl(Timeline("Up", GetUpTrack(0.5f), "VFXTrackGetUpRagDoll'GetUp'"));
    UVFXVorlComponent* Up = PlayVorl(Asset, Blow(Pawn, FVector(), 0.0f));
    Frame(Up, 0.0f);
    auto* Inst = Cast<UVFXTrackInstanceGetUpRagDoll>(InstanceOf(Up, "GetUp"));
    ASSERT_NE(Inst, nullptr);
    EXPECT_EQ(Inst->Ticket, 1);
    EXPECT_EQ(BlowOf(Down), nullptr) << "the damage ragdoll of the unit stopped";
    EXPECT_EQ(Inst->GetUpState, VORLGETUP_WaitStep);

    World->Tick(Frame60); // the physics step stands the unit up
    EXPECT_EQ(Inst->GetUpState, VORLGETUP_Blending);
    const FName Name = Inst->GetUpAnim;
    EXPECT_TRUE(Name == FName(TEXT("CC0010_F0021")) || Name == FName(TEXT("CC0010_F0022")))
        << Name.ToString().ToUtf8();
    EXPECT_EQ(Pawn->TimelineAnimName, Name);
    ASSERT_NE(Up->FindAnimSequence(Name), nullptr) << "the motion's set joined the play";
    USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh();

    Frame(Up, 0.25f);
    EXPECT_NEAR(Mesh->PhysicsWeight, 0.5f, 1e-5f);
    EXPECT_NEAR(Mesh->GlobalAnimRateScale, 0.5f, 1e-5f);
    Frame(Up, 0.25f);
    EXPECT_EQ(Inst->GetUpState, VORLGETUP_Playing);
    EXPECT_EQ(Mesh->GlobalAnimRateScale, 1.0f);
    EXPECT_FALSE(Mesh->HasArticulatedBodies()) << "the ragdoll stopped";
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* First = nullptr;
    UAnimNodeSequence* Second = nullptr;
    ASSERT_TRUE(FindVFXBlendNode(Mesh, Blend, First, Second));
    EXPECT_EQ(First->Rate, 1.0f) << "the held motion plays";
    EXPECT_EQ(Second->Rate, 1.0f);
    EXPECT_EQ(Pawn->Physics, PHYS_Walking);
    EXPECT_TRUE(IsRunning(Up));

    const float Length = Up->FindAnimSequence(Name)->SequenceLength;
    Frame(Up, Length - 0.05f);
    EXPECT_TRUE(IsRunning(Up)) << "the motion still plays";
    Calls.clear();
    Frame(Up, 0.1f);
    EXPECT_FALSE(IsRunning(Up));
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls[0].Name, "Script_GetUnitRetPosition_Direct");
    EXPECT_EQ(Pawn->Location, FVector(-120.0f, 45.0f, 0.0f)) << "back at its return position on the ground";
    EXPECT_EQ(Pawn->BaseLocation, Pawn->Location);
    EXPECT_TRUE(Pawn->ActorFlags & ACTORBATTLE_Shown);
    EXPECT_FALSE(Pawn->ActorFlags & ACTORBATTLE_SceneHidden);
    EXPECT_EQ(Pawn->ActorFlags2 & ACTORFLAG2_Standing, ACTORFLAG2_Standing);
    EXPECT_FALSE(Pawn->BattleStateBits & BATTLESTATE_MoveLocked) << "the stop clears the ragdoll bit";
    EXPECT_TRUE(Pawn->TimelineAnimName.IsNone());
}

TEST_F(VFXRagdollTest, OfTwoOverlappingGetUpsOnlyTheNewestTicketResetsAtStop)
{
    AQuorPawnBase* Pawn = MakeFigure(World);
    Pawn->GetUpCounter = 255; // the tickets wrap
    USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh();
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* First = nullptr;
    UAnimNodeSequence* Second = nullptr;
    ASSERT_TRUE(FindVFXBlendNode(Mesh, Blend, First, Second));

    UVFXVorl* Asset = MakeVorl(Timeline("Up", GetUpTrack(0.5f), "VFXTrackGetUpRagDoll'GetUp'"));
    UVFXVorlComponent* Older = PlayVorl(Asset, Blow(Pawn, FVector(), 0.0f));
    Frame(Older, 0.0f);
    UVFXVorlComponent* Newer = PlayVorl(Asset, Blow(Pawn, FVector(), 0.0f));
    Frame(Newer, 0.0f);
    auto* OldInst = Cast<UVFXTrackInstanceGetUpRagDoll>(InstanceOf(Older, "GetUp"));
    auto* NewInst = Cast<UVFXTrackInstanceGetUpRagDoll>(InstanceOf(Newer, "GetUp"));
    ASSERT_NE(OldInst, nullptr);
    ASSERT_NE(NewInst, nullptr);
    EXPECT_EQ(OldInst->Ticket, 0);
    EXPECT_EQ(NewInst->Ticket, 1);

    Blend->SetBlendAlpha(1.0f, 0.0f);
    Pawn->TimelineAnimName = FName(TEXT("CC0010_F0022"));
    Pawn->BattleStateBits |= BATTLESTATE_MoveLocked;
    FVFXVorlManager::EndVorl(Older);
    EXPECT_EQ(Blend->TargetA, 1.0f) << "an older get-up leaves the blend";
    EXPECT_EQ(Pawn->TimelineAnimName, FName(TEXT("CC0010_F0022")));
    EXPECT_FALSE(Pawn->BattleStateBits & BATTLESTATE_MoveLocked) << "every stop clears the ragdoll bit";

    FVFXVorlManager::EndVorl(Newer);
    EXPECT_EQ(Blend->TargetA, 0.0f);
    EXPECT_FLOAT_EQ(Blend->TimeA, 1.0f) << "blended out over a second";
    EXPECT_TRUE(Pawn->TimelineAnimName.IsNone());
}

TEST_F(VFXRagdollTest, TheBlowTimelinesOfTheBattleThrowAndStandTheFigure)
{
    const std::string Text = ReadText(VDK_SOURCE_DIR "/Content/Timelines/EF_QJ_BTL_01.t3d");
    // Another test's copy of the package may still be in memory.
    if (UPackage* Earlier = FindObject<UPackage>(nullptr, TEXT("EF_QJ_BTL_01")))
        UObject::StaticDestroyObject(Earlier);
    UPackage* Package = Keep(CreatePackage(TEXT("EF_QJ_BTL_01")));
    FString Error;
    ASSERT_TRUE(ImportVorlText(FString::FromUtf8(Text), Package, Error)) << Error.ToUtf8();
    auto* Freeze = FindObject<UVFXVorl>(Package, TEXT("ACT_DLL_freeze_01"));
    auto* GetUp = FindObject<UVFXVorl>(Package, TEXT("ACT_DLL_getup_01"));
    ASSERT_NE(Freeze, nullptr);
    ASSERT_NE(GetUp, nullptr);
    ASSERT_EQ(Freeze->Tracks.size(), 1u);
    EXPECT_NE(Cast<UVFXTrackDmgRagDoll>(Freeze->Tracks[0]), nullptr);

    AQuorPawnBase* Pawn = MakeFigure(World);
    ReturnPosition = PackReturn(30, -40);
    UVFXVorlComponent* Component = PlayVorl(GetUp, Blow(Pawn, FVector(-60, 0, 60), 40000.0f));
    bool bGotUp = false;
    float T = 0.0f;
    for (; T < 10.0f && IsRunning(Component); T += Frame60)
    {
        Step(World, Component);
        bGotUp = bGotUp || InstanceOf(Component, "GetUp") != nullptr;
    }
    EXPECT_TRUE(bGotUp) << "the get-up waits for the blow's end";
    EXPECT_FALSE(IsRunning(Component)) << "ended within " << T << " s";
    EXPECT_EQ(Pawn->Location, FVector(30.0f, -40.0f, 0.0f));
    EXPECT_EQ(Pawn->Physics, PHYS_Walking);
    EXPECT_FALSE(Pawn->GetBodyMesh()->HasArticulatedBodies());
}
} // namespace
