// Head and eye look-at on a pawn at the origin facing +X, with the small
// test skeleton (head bone at 15 up), aim-offset nodes "Offset" and
// "EyeOffset" and a look-at control on the bone "head".
#include "Development/Src/QuorGame/Field/LookAt/QuorLookAt.h"
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Engine/AIController.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"
#include "Tests/Platform/Engine/AnimTestKit.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets its own world, pawn and animation tree, built in SetUp and dropped in TearDown.
// The tests call the look-at functions on the pawn, then read the result from the two aim nodes
// and from the control. Aims stay on the nodes between calls, so a test that runs several cases
// seeds or overwrites them first.
class LookAt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        appRegisterAnimationClasses();
        // Naming these classes brings them into the test program, so it has to happen before
        // StaticInitClasses sets the classes up.
        UQuorField::StaticClass();
        UAnimNodeChangeByIdleType::StaticClass();
        UAnimNodeQuorChangeRandTime::StaticClass();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        // The fixture holds plain pointers, so the root reference is what keeps the world through
        // a collection. TearDown takes it away first, or its collection would leave the world
        // alive.
        World->AddToRoot();
        Pawn = World->SpawnActor<APawn>();
        Mesh = MakeTestMesh(Pawn);
        Comp = ConstructObject<USkeletalMeshComponent>(Pawn);
        Comp->SetSkeletalMesh(Mesh);
        Pawn->Mesh = Comp;
        UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
        Head = ConstructObject<UAnimNodeAimOffset>(Tree);
        Head->NodeName = FName(TEXT("Offset"));
        Eyes = ConstructObject<UAnimNodeAimOffset>(Tree);
        Eyes->NodeName = FName(TEXT("EyeOffset"));
        // Eyes hangs below Head, and Head below the tree, so both nodes are part of the tree when
        // InitAnimTree runs.
        Head->AddChild(FName(TEXT("Eyes")), Eyes);
        Tree->AddChild(FName(TEXT("Head")), Head);
        Control = ConstructObject<USkelControlLookAt>(Tree);
        // Strength and its target both start at 0, so a value above 0 in a test comes from the
        // call under test.
        Control->ControlStrength = Control->StrengthTarget = 0.0f;
        FSkelControlListHead List;
        List.BoneName = FName(TEXT("head"));
        List.ControlHead = Control;
        Tree->SkelControlLists.push_back(List);
        Comp->Animations = Tree;
        Comp->InitAnimTree();
        Comp->UpdateSkeletonPose();
    }
    void TearDown() override
    {
        World->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    FQuorAim EyeAim() const { return {Eyes->AimX, Eyes->AimY}; }

    UWorld* World = nullptr;
    APawn* Pawn = nullptr;
    USkeletalMesh* Mesh = nullptr;
    USkeletalMeshComponent* Comp = nullptr;
    UAnimNodeAimOffset* Head = nullptr;
    UAnimNodeAimOffset* Eyes = nullptr;
    USkelControlLookAt* Control = nullptr;
};

TEST_F(LookAt, OffsetsAreScaledClampedAndSmoothed)
{
    // Smoothing is the share of the old aim that is kept. Eyes: 0.25 doubled is 0.5, and half the
    // way from 0 gives 0.25. Head: 0.433 / 0.866 is 0.5, a quarter of which is 0.125, while the
    // old Y of 0.4 keeps three quarters, 0.3.
    struct FCase
    {
        const char* What;
        bool bEyes;
        float H, V, Smoothing;
        float StartX, StartY;
        float X, Y;
    } Cases[] = {
        {"eyes doubled and clamped", true, 0.7f, -0.2f, 0.0f, 0, 0, 1.0f, -0.4f},
        {"eyes smoothed halfway", true, 0.25f, 0.0f, 0.5f, 0, 0, 0.25f, 0.0f},
        {"head 0.866 is whole", false, 0.866f, -0.866f, 0.0f, 0, 0, 1.0f, -1.0f},
        {"head smoothed by a quarter", false, 0.433f, 0.0f, 0.75f, 0, 0.4f, 0.125f, 0.3f},
        {"head clamped", false, 3.0f, 0.0f, 0.0f, 0, 0, 1.0f, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        UAnimNodeAimOffset* Node = C.bEyes ? Eyes : Head;
        // The setters blend from the aim already on the node, so the start values also wipe what
        // the previous case left there.
        Node->AimX = C.StartX;
        Node->AimY = C.StartY;
        if (C.bEyes)
            LookAt_SetEyeOffset(Pawn, C.H, C.V, C.Smoothing);
        else
            LookAt_SetHeadOffsetScaled(Pawn, C.H, C.V, C.Smoothing);
        EXPECT_NEAR(Node->AimX, C.X, 1e-3f);
        EXPECT_NEAR(Node->AimY, C.Y, 1e-3f);
    }
    Head->AimX = Head->AimY = 0.0f;
    LookAt_SetHeadOffsetScaled(Pawn, 0.866f, 0.0f, 0.0f);
    // The getter undoes the head scale: 0.866 was stored as an aim of 1.0 and is read back as
    // 0.866.
    EXPECT_NEAR(LookAt_GetHeadOffset(Pawn).First, 0.866f, 1e-4f);
    APawn* Bare = World->SpawnActor<APawn>();
    EXPECT_EQ(LookAt_GetHeadOffset(Bare).First, 0.0f) << "no node: (0, 0)";
    LookAt_SetEyeOffset(Bare, 1, 1, 0); // no mesh: nothing
}

TEST_F(LookAt, APointBehindAimsLikeItsMirrorInFront)
{
    // With the pawn at the origin facing +X, the mirror of a point behind it is the same point
    // with the sign of X turned.
    struct FCase
    {
        FVector Behind;
        FVector Front;
    } Cases[] = {
        {{-200, 0, 15}, {200, 0, 15}},
        {{-100, 50, 40}, {100, 50, 40}},
        {{-300, -80, -10}, {300, -80, -10}},
    };
    for (const bool bPawnFrame : {false, true})
        for (const FCase& C : Cases)
        {
            SCOPED_TRACE(bPawnFrame);
            LookAt_AimEyesAtPoint(Pawn, C.Front, 1.0f, 0.0f, bPawnFrame);
            const FQuorAim Front = EyeAim();
            // A call that did nothing would otherwise leave the front aim in place and pass. With
            // a smoothing of 0, nothing of this 0.5 may remain.
            Eyes->AimX = Eyes->AimY = 0.5f;
            LookAt_AimEyesAtPoint(Pawn, C.Behind, 1.0f, 0.0f, bPawnFrame);
            EXPECT_NEAR(Eyes->AimX, Front.First, 1e-4f);
            EXPECT_NEAR(Eyes->AimY, Front.Second, 1e-4f);
        }
    // Straight ahead at head height: no aim at all.
    LookAt_AimEyesAtPoint(Pawn, FVector(500, 0, 15), 1.0f, 0.0f, true);
    EXPECT_NEAR(Eyes->AimX, 0.0f, 1e-4f);
    EXPECT_NEAR(Eyes->AimY, 0.0f, 1e-4f);
}

TEST_F(LookAt, PawnFrameAimTurnsWithTheSideAndHeightOfThePoint)
{
    // 100 ahead, 100 to the left (+Y), at head height: sideways 45 degrees.
    LookAt_AimEyesAtPoint(Pawn, FVector(100, 100, 15), 1.0f, 0.0f, true);
    // The direction has a sideways part of 0.7071. A point toward +Y gives a negative X, and
    // doubling makes it -1.414, which the clamp holds at -1.
    EXPECT_NEAR(Eyes->AimX, Clamp(-0.7071f * 2.0f, -1.0f, 1.0f), 1e-3f);
    EXPECT_NEAR(Eyes->AimY, 0.0f, 1e-3f);
    // A weight below 1 scales both; 0.00005 counts as 0.
    LookAt_AimEyesAtPoint(Pawn, FVector(100, 0, 115), 0.5f, 0.0f, true);
    // The point is 100 ahead and 100 above the head, so the upward part is 0.7071. The weight has
    // to apply before the clamp: 0.7071 * 0.5 * 2 stays at 0.7071, whereas clamping 1.414 first
    // and then halving would give 0.5.
    EXPECT_NEAR(Eyes->AimY, 0.7071f * 0.5f * 2.0f, 1e-3f);
    LookAt_AimEyesAtPoint(Pawn, FVector(100, 0, 115), 0.00005f, 0.0f, true);
    EXPECT_NEAR(Eyes->AimY, 0.0f, 1e-4f);
}

TEST_F(LookAt, HeadControlStartsStraightAheadAndStopsAtOnce)
{
    LookAt_EnableHeadControl(Pawn, true);
    // While the control has no strength, enabling it puts the target 1000 ahead of the head bone,
    // at the bone's height, in place of an old target.
    ExpectVectorNear(FVector(1000, 0, 15), Control->TargetLocation);
    EXPECT_GT(Control->StrengthTarget, 0.0f);
    // Already strong: the target stays.
    Control->ControlStrength = 1.0f;
    Control->SetTargetLocation(FVector(1, 2, 3));
    LookAt_EnableHeadControl(Pawn, true);
    ExpectVectorNear(FVector(1, 2, 3), Control->TargetLocation);
    Head->AimX = 0.5f;
    LookAt_EnableHeadControl(Pawn, false);
    // Stopping zeroes the current strength itself, with no fade, and clears the head's aim offset
    // as well.
    EXPECT_EQ(Control->ControlStrength, 0.0f);
    EXPECT_EQ(Head->AimX, 0.0f);
}

TEST_F(LookAt, HeadAimSetsTheControlStrengthAndSmoothsItsTarget)
{
    // Smoothing keeps that share of the old target. At 0.75, X is 0.25 * 100 = 25 and Z is 0.75 *
    // 15 + 0.25 * 115 = 40. At 1 the target does not move at all.
    struct FCase
    {
        float Smoothing;
        FVector Target;
    } Cases[] = {{0.0f, {100, 0, 115}}, {1.0f, {0, 0, 15}}, {0.75f, {25, 0, 40}}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Smoothing);
        // The control keeps its target from case to case, so the blend needs the same starting
        // point again.
        Control->SetTargetLocation(FVector(0, 0, 15));
        LookAt_AimHeadAtPoint(Pawn, FVector(100, 0, 115), 0.6f, C.Smoothing, false, 1.0f, 0.0f, false);
        // The strength is set directly and not smoothed: it is 0.6 even in the case where the
        // target stays put.
        EXPECT_NEAR(Control->ControlStrength, 0.6f, 1e-5f);
        ExpectVectorNear(C.Target, Control->TargetLocation);
    }
    // The offset keeps what it was when none is asked for.
    Head->AimX = 0.5f;
    LookAt_AimHeadAtPoint(Pawn, FVector(100, 0, 115), 1.0f, 0.0f, false, 1.0f, 0.0f, false);
    EXPECT_NEAR(Head->AimX, 0.5f, 1e-3f);
}

TEST_F(LookAt, BlendStagesEyesHeadAndBodyByProgress)
{
    // The values fit three overlapping ramps: eyes from 0 to 0.5, head from 0.1 to 0.8, body from
    // 0.4 to 1. At 0.5 the head is at 0.4 / 0.7 = 0.5714 and the body at 0.1 / 0.6 = 0.1667.
    // Smoothing equals the weight going forward and 1 minus the weight in reverse. A progress of 3
    // counts as fully done.
    struct FCase
    {
        float Progress;
        bool bReverse;
        FQuorLookAtStage Stage;
    } Cases[] = {
        {0.05f, false, {0.1f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {0.5f, false, {1.0f, 1.0f, 0.5714286f, 0.5714286f, 0.1666667f, 0.1666667f}},
        {0.5f, true, {1.0f, 0.0f, 0.5714286f, 0.4285714f, 0.1666667f, 0.8333333f}},
        {0.9f, false, {1.0f, 1.0f, 1.0f, 1.0f, 0.8333333f, 0.8333333f}},
        {3.0f, true, {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Progress);
        const FQuorLookAtStage S = LookAt_StageOf(C.Progress, C.bReverse);
        EXPECT_NEAR(S.EyeWeight, C.Stage.EyeWeight, 1e-5f);
        EXPECT_NEAR(S.EyeSmoothing, C.Stage.EyeSmoothing, 1e-5f);
        EXPECT_NEAR(S.HeadWeight, C.Stage.HeadWeight, 1e-5f);
        EXPECT_NEAR(S.HeadSmoothing, C.Stage.HeadSmoothing, 1e-5f);
        EXPECT_NEAR(S.BodyValue, C.Stage.BodyValue, 1e-5f);
        EXPECT_NEAR(S.BodySmoothing, C.Stage.BodySmoothing, 1e-5f);
    }
    // A progress of 0 turns it all off.
    LookAt_BlendToPoint(Pawn, FVector(100, 50, 15), false, 0.5f);
    // The head weight of the stage at 0.5 arrives unchanged as the control's strength.
    EXPECT_NEAR(Control->ControlStrength, 0.5714286f, 1e-5f);
    Eyes->AimX = Head->AimX = 0.3f;
    LookAt_BlendToPoint(Pawn, FVector(100, 50, 15), false, 0.0f);
    EXPECT_EQ(Control->ControlStrength, 0.0f);
    EXPECT_EQ(Eyes->AimX, 0.0f);
    EXPECT_EQ(Head->AimX, 0.0f);
}
// ---- The field services on a pawn's look-at and animations ----

TEST_F(LookAt, LookAtTargetPointsAheadThenTurnsActorAndController)
{
    UQuorField* Field = ConstructObject<UQuorField>();
    AAIController* Controller = World->SpawnActor<AAIController>();
    Controller->Possess(Pawn);
    Field->SetLookAtTarget(Pawn, FVector(300, 300, 0));
    // The control's target lies 100 ahead along the facing the pawn had before the call. Taken
    // after the 45 degree turn, it would be near (71, 71, 0).
    ExpectVectorNear(FVector(100, 0, 0), Control->TargetLocation);
    ExpectVectorNear(FVector(300, 300, 0), Controller->FocalPoint);
    // A full turn is 65536 units, so the 45 degrees toward (300, 300) are 8192.
    EXPECT_EQ(Pawn->Rotation.Yaw, 8192);
    EXPECT_EQ(Controller->Rotation.Yaw, 8192);
    // The cast picks the overload that takes an actor rather than a position.
    Field->SetLookAtTarget(Pawn, static_cast<AActor*>(nullptr)); // no target: nothing
    EXPECT_EQ(Pawn->Rotation.Yaw, 8192);
}

TEST_F(LookAt, IdleTypeSwitchesEveryIdleNodeAtOnceAndRandomiseRestartsTheSequences)
{
    UQuorField* Field = ConstructObject<UQuorField>();
    UAnimTree* Tree = Cast<UAnimTree>(Comp->Animations);
    // The idle-type node and the random-time node built on it, three idles each.
    auto* Idle = ConstructObject<UAnimNodeChangeByIdleType>(Tree);
    auto* RandTime = ConstructObject<UAnimNodeQuorChangeRandTime>(Tree);
    TArray<UAnimNodeSequence*> Sequences;
    // The list holds the idle-type node's three sequences first, then the random-time node's, so
    // Sequences[0] is the first idle of the idle-type node.
    for (UAnimNodeBlendBase* Switch :
         {static_cast<UAnimNodeBlendBase*>(Idle), static_cast<UAnimNodeBlendBase*>(RandTime)})
        for (const TCHAR* Name : {TEXT("A"), TEXT("B"), TEXT("C")})
        {
            UAnimNodeSequence* Sequence = ConstructObject<UAnimNodeSequence>(Tree);
            // A rate other than 1 serves as a marker: it survives a plain switch, and a randomised
            // one sets it to 1.
            Sequence->Rate = 0.25f;
            Switch->AddChild(FName(Name), Sequence);
            Sequences.push_back(Sequence);
        }
    Eyes->AddChild(FName(TEXT("Idle")), Idle);
    Eyes->AddChild(FName(TEXT("RandTime")), RandTime);
    // The two nodes were added after SetUp had initialised the tree, so it is initialised again
    // with them in it.
    Comp->InitAnimTree();

    Field->SetIdleType(Pawn, 2, false);
    for (const UAnimNodeChangeByIdleType* Node : {Idle, static_cast<UAnimNodeChangeByIdleType*>(RandTime)})
    {
        EXPECT_EQ(Node->ActiveChildIndex, 2);
        EXPECT_EQ(Node->TargetChildIndex, 2);
        EXPECT_EQ(Node->BlendTime, 0.0f);
    }
    // The idle-type node's weights follow at once: no cross-fade.
    EXPECT_EQ(Idle->Children[0].Weight, 0.0f);
    EXPECT_EQ(Idle->Children[2].Weight, 1.0f);
    EXPECT_EQ(Sequences[0]->Rate, 0.25f) << "no restart without randomise";

    Field->SetIdleType(Pawn, 9, true); // clamped to the last child
    EXPECT_EQ(Idle->ActiveChildIndex, 2);
    // The node stood on child 2 until now, so moving to 1 shows that a randomised call switches
    // the child too.
    Field->SetIdleType(Pawn, 1, true);
    EXPECT_EQ(Idle->ActiveChildIndex, 1);
    EXPECT_EQ(Idle->Children[1].Weight, 1.0f);
    EXPECT_EQ(RandTime->ActiveChildIndex, 1);
    // The restart reaches all six sequences, including those of children that are not active.
    for (const UAnimNodeSequence* Sequence : Sequences)
        EXPECT_EQ(Sequence->Rate, 1.0f);
}

TEST_F(LookAt, MatchMeshHeightMovesByTheMeshOffsetsDifference)
{
    UQuorField* Field = ConstructObject<UQuorField>();
    APawn* Other = World->SpawnActor<APawn>();
    auto* OtherMesh = ConstructObject<USkeletalMeshComponent>(Other);
    Other->Mesh = OtherMesh;
    Comp->Translation.Z = -44.0f;
    OtherMesh->Translation.Z = -30.0f;
    Pawn->SetLocation(FVector(0, 0, 100));
    Field->MatchMeshHeight(Pawn, Other);
    // The pawn moves by the other mesh's offset minus its own: -30 - (-44) = 14, so 100 becomes
    // 114.
    EXPECT_NEAR(Pawn->Location.Z, 114.0f, 1e-3f);
    Field->MatchMeshHeight(Pawn, World->SpawnActor<APawn>()); // no mesh: nothing
    EXPECT_NEAR(Pawn->Location.Z, 114.0f, 1e-3f);
}
} // namespace
