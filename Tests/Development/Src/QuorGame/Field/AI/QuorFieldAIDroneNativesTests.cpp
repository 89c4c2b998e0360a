// The drone's script natives: the script fills a block from its defaults
// and sets what it passes; a call without a block runs with the defaults.
#include "DroneTestKit.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneNatives.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

namespace
{
class DroneNativesTest : public FDroneWorldTest
{
};

TEST_F(DroneNativesTest, LeftOutParametersTakeTheirDefaults)
{
    // Animations to play: a body sequence in the drone's set, a face one in the face group.
    auto* Mesh = ConstructObject<USkeletalMeshComponent>(DronePawn);
    DronePawn->Mesh = Mesh;
    auto* Body = ConstructObject<UAnimSet>(DronePawn, FName(TEXT("Body")));
    auto* Face = ConstructObject<UAnimSet>(DronePawn, FName(DRONE_FACE_GROUP));
    for (UAnimSet* Set : {Body, Face})
    {
        auto* Seq = ConstructObject<UAnimSequence>(Set);
        Seq->SequenceName = FName(TEXT("Nod"));
        Seq->SequenceLength = 2.0f;
        Set->Sequences.push_back(Seq);
    }
    Drone->AnimSets = {Body};
    Mesh->AnimSets = {Face};
    AActor* Encountered = nullptr;
    GetDroneLinks().Encount = [&](AActor* A)
    {
        Encountered = A;
        return true;
    };

    {
        FQuorNativePlayAnimParams P;
        P.Name = FName(TEXT("Nod"));
        AQuorFieldAI_Drone_execPlayAnim(Drone, &P);
        EXPECT_EQ(Drone->AnimRate, 0.0f);
        EXPECT_EQ(Drone->AnimStartTime, 0.0f);
        EXPECT_EQ(Drone->AnimBlendIn, 1.0f);
        AQuorFieldAI_Drone_execPlayFX(Drone, &P);
        EXPECT_EQ(Drone->FaceAnimNumber, 1);
        EXPECT_EQ(Drone->FaceGroupValue, 0);
        EXPECT_EQ(Drone->FaceStartTime, 0.0f);
        EXPECT_EQ(Drone->FaceBlendMain, 1.0f);
        EXPECT_EQ(Drone->FaceAnimLength, 2.0f);
    }
    {
        // One argument: the second flag false, the other five true.
        FQuorNativeCinematicModeParams P;
        P.bOn = 1;
        AQuorFieldAI_Drone_execSetCinematicMode(Drone, &P);
        const std::array<int32, LOCK_COUNT> Locked{1, 0, 0, 1, 1, 1, 1};
        EXPECT_EQ(Field->PlayerLocks, Locked);
        EXPECT_TRUE(PlayerController->bCinematicMode);
    }
    {
        FQuorNativeEncountParams P;
        AQuorFieldAI_Drone_execEncount(Drone, &P);
        EXPECT_EQ(Encountered, DronePawn);
        EXPECT_EQ(P.ReturnValue, 1u);
    }
    {
        Player->Velocity = FVector(5, 0, 0);
        FQuorNativePendingActionParams P;
        P.Value = 2;
        AQuorFieldAI_Drone_execSetPendingAction(Drone, &P);
        EXPECT_EQ(Field->PendingAction, 2);
        EXPECT_EQ(Player->Velocity, FVector());
    }
    {
        // Without a block at all: a free rotation starts, nothing else to take.
        AQuorFieldAI_Drone_execFinishFreeRotation(Drone, nullptr);
        EXPECT_EQ(Drone->GetLatentAction(), LATENT_DroneFreeRotation);
        AQuorFieldAI_Drone_execZevDebug(Drone, nullptr);
    }
}

TEST_F(DroneNativesTest, ResultsComeBackInTheBlock)
{
    GetDroneLinks().GetEnemyRecordIndex = [](const AActor*) { return 3; };
    Field->GetEnemyRecordByIndex(3)->AIValues[9] = 77;
    const struct
    {
        int32 Index;
        int32 Answer;
    } Cases[] = {{9, 77}, {10, 0}, {-1, 0}};
    for (const auto& C : Cases)
    {
        FQuorNativeIntIntResultParams P;
        P.Value = C.Index;
        P.ReturnValue = -5;
        AQuorFieldAI_Drone_execGetEnemyInt(Drone, &P);
        EXPECT_EQ(P.ReturnValue, C.Answer) << C.Index;
    }
    FQuorNativeWorkParams Set{2, 5, 31};
    AQuorFieldAI_Drone_execSetGlobalInt(Drone, &Set);
    FQuorNativeWorkParams Get{2, 5, 0};
    AQuorFieldAI_Drone_execGetGlobalInt(Drone, &Get);
    EXPECT_EQ(Get.Value, 31);
    // A view point of zero is none: the pawn's own point is used.
    FQuorNativeTrackPointParams Line;
    Line.Point = DronePawn->Location + FVector(100, 0, 0);
    AQuorFieldAI_Drone_execLineOfTrackingToPoint(Drone, &Line);
    EXPECT_EQ(Line.ReturnValue, 1u);
    // Another object than a drone is left alone.
    FQuorNativeIntIntResultParams Other;
    Other.ReturnValue = -5;
    AQuorFieldAI_Drone_execGetEnemyInt(DronePawn, &Other);
    EXPECT_EQ(Other.ReturnValue, -5);
}

TEST_F(DroneNativesTest, PlaySEEAnswersMinusOneOutsideItsSlotsOrForANonEnemy)
{
    bool bEnemy = true;
    GetDroneLinks().IsFieldEnemy = [&](const AActor*) { return bEnemy; };
    const struct
    {
        const char* What;
        int32 Slot;
        bool bEnemy;
    } Cases[] = {{"slot 0", 0, true}, {"slot 11", 11, true}, {"not an enemy", 1, false}};
    for (const auto& C : Cases)
    {
        bEnemy = C.bEnemy;
        FQuorNativePlaySoundIdParams P;
        P.Id = C.Slot;
        AQuorFieldAI_Drone_execPlaySEE(Drone, &P);
        EXPECT_EQ(P.ReturnValue, -1) << C.What;
    }
}
} // namespace
