#include "Development/Src/QuorGame/Kismet/QuorCharacterActions.h"

#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Platform/Engine/AIController.h"
#include "Platform/Engine/AnimNodeBlendBySpeed.h"
#include "Platform/Engine/RefreshCounters.h"
#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"
#include "Tests/Development/Src/QuorGame/Kismet/KismetTestKit.h"

#include <cmath>
#include <string>

namespace
{
// The map's sequence and a figure: a pawn with the five-bone mesh, its
// "Body" and "FX_EVT" sets and the sample figure's tree:
//   FaceAnimHub (jaw branch) - Body: EventAnimHub - Game: Idle (idle types "Idle", "Nod", "Lift")
//                            |                    - Event: Offset - EyeOffset (empty input)
//                            - Face: (empty)
// with a look-at control on "head". Frames run the sequence, the tree and
// the overlays' tick functions at a quarter second each.
class QuorCharacterActionTest : public FKismetWorldTest
{
protected:
    static constexpr float Dt = 0.25f;

    void SetUp() override
    {
        FKismetWorldTest::SetUp();
        appRegisterAnimationClasses();
        for (UClass* C : {UAnimNodeQuorHub::StaticClass(), UAnimNodeChangeByIdleType::StaticClass(),
                          UAnimNodeAimOffset::StaticClass(), AAIController::StaticClass(),
                          AQuorFieldAI_Drone::StaticClass(), USeqAct_QuorPlayAnim::StaticClass()})
            (void)C;
        UObject::StaticInitClasses();
        InstallMeshOverlays();
        GVisibilityRefreshFrames = GShadowRefreshFrames = 0;
        Figure = SpawnFigure(FVector(0, 0, 0));
        Mesh = QuorCharacter_GetMesh(Figure);
    }
    void TearDown() override
    {
        GVisibilityRefreshFrames = GShadowRefreshFrames = 0;
        FKismetWorldTest::TearDown();
    }

    APawn* SpawnFigure(const FVector& Location)
    {
        APawn* Pawn = World->SpawnActor<APawn>();
        Pawn->SetLocation(Location);
        auto* Comp = ConstructObject<USkeletalMeshComponent>(Pawn);
        Comp->SetSkeletalMesh(MakeFiveBoneMesh(Comp));
        Comp->AnimSets = {MakeFiveBoneAnimSet(Comp), MakeFiveBoneFaceSet(Comp)};
        auto* Tree = ConstructObject<UAnimTree>(Comp);
        auto* FaceHub = Node<UAnimNodeBlendPerBone>(Tree, TEXT("FaceAnimHub"));
        FaceHub->BranchStartBoneName = {FName(TEXT("jaw"))};
        auto* EventHub = Node<UAnimNodeQuorHub>(Tree, TEXT("EventAnimHub"));
        auto* Idle = Node<UAnimNodeChangeByIdleType>(Tree, TEXT("Idle"));
        for (const TCHAR* Clip : {TEXT("Idle"), TEXT("Nod"), TEXT("Lift")})
        {
            auto* Seq = Node<UAnimNodeSequence>(Tree, Clip);
            Seq->AnimSeqName = FName(Clip);
            Idle->AddChild(FName(Clip), Seq);
        }
        auto* Offset = Node<UAnimNodeAimOffset>(Tree, TEXT("Offset"));
        auto* Eyes = Node<UAnimNodeAimOffset>(Tree, TEXT("EyeOffset"));
        Eyes->Children.push_back({FName(TEXT("Input")), nullptr, 1.0f});
        Offset->AddChild(FName(TEXT("Input")), Eyes);
        EventHub->AddChild(FName(TEXT("Game")), Idle);
        EventHub->AddChild(FName(TEXT("Event")), Offset);
        FaceHub->AddChild(FName(TEXT("Body")), EventHub);
        FaceHub->Children.push_back({FName(TEXT("Face")), nullptr, 0.0f});
        Tree->AddChild(FName(TEXT("Body")), FaceHub);
        auto* Look = ConstructObject<USkelControlLookAt>(Tree);
        Look->ControlStrength = Look->StrengthTarget = 0.0f;
        FSkelControlListHead List;
        List.BoneName = FName(TEXT("head"));
        List.ControlHead = Look;
        Tree->SkelControlLists.push_back(List);
        Comp->Animations = Tree;
        Pawn->Mesh = Comp;
        Comp->InitAnimTree();
        Comp->UpdateSkeletonPose();
        Figures.push_back(Pawn);
        return Pawn;
    }
    template <class T> static T* Node(UObject* Outer, const TCHAR* Name)
    {
        T* N = ConstructObject<T>(Outer);
        N->NodeName = FName(Name);
        return N;
    }
    template <class T = UAnimNode> T* Find(const FName& Name) const
    {
        return Cast<T>(Mesh->FindAnimNode(Name));
    }
    static USkelControlLookAt* HeadControl(USkeletalMeshComponent* Comp)
    {
        return Cast<USkelControlLookAt>(Cast<UAnimTree>(Comp->Animations)->SkelControlLists[0].ControlHead);
    }

    // Op in the sequence with Targets on its "Target" link.
    template <class T> T* Action(std::initializer_list<UObject*> Targets)
    {
        T* Op = Make<T>();
        for (UObject* Target : Targets)
        {
            auto* Var = Make<USeqVar_Object>();
            Var->ObjValue = Target;
            Link(Op, TEXT("Target"), Var);
        }
        return Op;
    }
    void LinkActor(USequenceOp* Op, const TCHAR* Desc, AActor* Actor)
    {
        auto* Var = Make<USeqVar_Object>();
        Var->ObjValue = Actor;
        Link(Op, Desc, Var);
    }
    void Frame()
    {
        Sequence->UpdateOp(Dt);
        for (APawn* Pawn : Figures)
            if (USkeletalMeshComponent* Comp = Pawn->bDeleteMe ? nullptr : QuorCharacter_GetMesh(Pawn))
            {
                Comp->TickAnimation(Dt);
                AnimControlExecTickFunc(Comp);
                QuorFaceFxExecTickFunc(Comp);
            }
    }
    // An impulse on input In of Op and that frame; what it fired.
    std::string Impulse(USequenceOp* Op, int32 In)
    {
        EXPECT_TRUE(Sequence->QueueImpulse(Op, In));
        Frame();
        return Fired(Op);
    }
    // Frames until Op fires its output 1 (at most Limit); how many it took, -1 when it never did.
    int32 FramesToFinish(USequenceOp* Op, int32 Limit = 40)
    {
        for (int32 N = 1; N <= Limit; ++N)
        {
            Frame();
            const std::string Out = Fired(Op);
            if (Out.size() > 1 && Out[1] == '1')
                return N;
        }
        return -1;
    }

    APawn* Figure = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    TArray<APawn*> Figures;
};

// ---- Body and face clips ----

TEST_F(QuorCharacterActionTest, PlayAnimRunsTheClipOnTheEventOverlayAndFinishesWhenItEnds)
{
    struct FCase
    {
        const char* What;
        float Rate, Start;
        int32 FramesAfterStart; // "Nod" lasts 1 s; the start frame plays its quarter
    };
    const FCase Cases[] = {
        {"at its own rate", 1.0f, 0.0f, 3},
        {"twice as fast", 2.0f, 0.0f, 1},
        {"from half way", 1.0f, 0.5f, 1},
        {"a rate of 0 plays at 1", 0.0f, 0.0f, 3},
        {"a start past the end ends at once", 1.0f, 5.0f, 0},
    };
    for (const FCase& C : Cases)
    {
        auto* Play = Action<USeqAct_QuorPlayAnim>({Figure});
        Play->AnimName = FName(TEXT("Nod"));
        Play->PlayRate = C.Rate;
        Play->StartTime = C.Start;
        Place(Play);
        FLogCapture Warnings;
        const std::string First = Impulse(Play, 0);
        EXPECT_EQ(Warnings.Lines.size(), C.Rate > 0.0f ? 0u : 1u) << C.What;
        EXPECT_EQ(Play->PlayRate, C.Rate) << C.What << ": the property keeps what was set";
        if (C.FramesAfterStart == 0)
        {
            EXPECT_EQ(First, "11") << C.What;
            EXPECT_LE(Mesh->EventOverlayCount, 0) << C.What;
            Frame();
            continue;
        }
        EXPECT_EQ(First, "10") << C.What;
        EXPECT_EQ(Mesh->EventOverlayCount, 1) << C.What;
        auto* Leaf = Find<UAnimNodeSequence>(NAME_EventAnimSeqMain);
        ASSERT_NE(Leaf, nullptr) << C.What;
        EXPECT_EQ(Leaf->AnimSeqName, FName(TEXT("Nod"))) << C.What;
        EXPECT_FLOAT_EQ(Leaf->CurrentTime, Min(1.0f, C.Start + Dt * Max(C.Rate, 1.0f))) << C.What;
        EXPECT_EQ(FramesToFinish(Play), C.FramesAfterStart) << C.What;
        EXPECT_FLOAT_EQ(Leaf->CurrentTime, 1.0f) << C.What;
        EXPECT_LE(Mesh->EventOverlayCount, 0) << C.What << ": the overlay is finished";
        EXPECT_FALSE(Play->bActive) << C.What;
        for (int32 N = 0; N < 3; ++N)
            Frame();
        EXPECT_EQ(Find(NAME_EventAnimSeqMain), nullptr) << C.What << ": gone after its blend-out";
    }
}

TEST_F(QuorCharacterActionTest, PlayAnimReportsTargetsItCannotPlayOnAndStopsOnInputOne)
{
    auto* Play = Action<USeqAct_QuorPlayAnim>({Figure, PlayerPawn});
    Play->AnimName = FName(TEXT("Nod"));
    Place(Play);
    {
        FLogCapture Warnings;
        EXPECT_EQ(Impulse(Play, 0), "10");
        EXPECT_TRUE(Warnings.Contains("has no skeletal mesh")) << Warnings.All();
    }
    EXPECT_EQ(Play->LatentActors, TArray<AActor*>{Figure}) << "the bare pawn is done at once";
    EXPECT_EQ(Impulse(Play, 1), "01") << "a stop finishes it in the same frame";
    EXPECT_FALSE(Play->bActive);
    EXPECT_LE(Mesh->EventOverlayCount, 0);

    // A clip the mesh does not have: reported, the overlay taken down again.
    Play->AnimName = FName(TEXT("Dance"));
    {
        FLogCapture Warnings;
        EXPECT_EQ(Impulse(Play, 0), "11");
        EXPECT_TRUE(Warnings.Contains("has no animation Dance")) << Warnings.All();
    }
    EXPECT_LE(Mesh->EventOverlayCount, 0);

    // A stop reaching it while it is not running does nothing.
    EXPECT_EQ(Impulse(Play, 1), "00");
    EXPECT_FALSE(Play->bActive);
    EXPECT_EQ(Mesh->EventOverlayCount, -1) << "no overlay begun";
}

TEST_F(QuorCharacterActionTest, PlayAnimEndsForATargetDestroyedWhilePlaying)
{
    APawn* Second = SpawnFigure(FVector(100, 0, 0));
    auto* Play = Action<USeqAct_QuorPlayAnim>({Figure, Second});
    Play->AnimName = FName(TEXT("Nod"));
    Place(Play);
    EXPECT_EQ(Impulse(Play, 0), "10");
    EXPECT_EQ(QuorCharacter_GetMesh(Second)->EventOverlayCount, 1);
    Second->Destroy();
    EXPECT_EQ(FramesToFinish(Play), 3) << "the other target plays on to the end";
}

TEST_F(QuorCharacterActionTest, PlayFaceFxRunsTheFaceClipAndFinishesWhenItEnds)
{
    auto* Face = Action<USeqAct_QuorPlayFaceFx>({Figure});
    EXPECT_EQ(Face->FaceFXGroupName, FName(TEXT("FX_EVT")));
    Face->FaceFXAnimName = FName(TEXT("Idle_01"));
    Place(Face);
    EXPECT_EQ(Impulse(Face, 0), "10");
    EXPECT_EQ(Mesh->FaceOverlayCount, 1);
    auto* Leaf = Find<UAnimNodeFaceFX>(NAME_FaceAnimSeqMain);
    ASSERT_NE(Leaf, nullptr);
    EXPECT_EQ(Leaf->AnimSeq, Mesh->AnimSets[1]->FindSequenceByName(FName(TEXT("Idle_01"))));
    EXPECT_GE(Leaf->CurrentTime, Dt);
    EXPECT_EQ(FramesToFinish(Face), 3);
    EXPECT_LE(Mesh->FaceOverlayCount, 0);

    // Stopped half way: the overlay goes down with it.
    EXPECT_EQ(Impulse(Face, 0), "10");
    EXPECT_EQ(Impulse(Face, 1), "01");
    EXPECT_LE(Mesh->FaceOverlayCount, 0);
}

TEST_F(QuorCharacterActionTest, PlayFaceFxReportsAMissingGroupOrAnimation)
{
    struct FCase
    {
        const char* What;
        const TCHAR* Group;
        const TCHAR* Anim;
        const char* Message;
    };
    const FCase Cases[] = {
        {"no set of the group", TEXT("FX_BTL"), TEXT("Idle_01"), "has no face animation FX_BTL.Idle_01"},
        {"no such animation", TEXT("FX_EVT"), TEXT("Smile"), "has no face animation FX_EVT.Smile"},
    };
    for (const FCase& C : Cases)
    {
        auto* Face = Action<USeqAct_QuorPlayFaceFx>({Figure});
        Face->FaceFXGroupName = FName(C.Group);
        Face->FaceFXAnimName = FName(C.Anim);
        Place(Face);
        FLogCapture Warnings;
        EXPECT_EQ(Impulse(Face, 0), "11") << C.What;
        EXPECT_TRUE(Warnings.Contains(C.Message)) << C.What << "\n" << Warnings.All();
        EXPECT_EQ(Mesh->FaceOverlayCount, -1) << C.What << ": no overlay was begun";
    }
}

// ---- Move and turn ----

TEST_F(QuorCharacterActionTest, MovementStartsTheControllersMoveAndFinishesWhenTheMoveEnds)
{
    auto* AI = World->SpawnActor<AAIController>();
    AI->Possess(Figure);
    AActor* Goal = World->SpawnActor<AActor>();
    Goal->SetLocation(FVector(500, 0, 0));
    auto* Move = Action<USeqAct_QuorMovement>({Figure});
    LinkActor(Move, TEXT("Destination"), Goal);
    Move->bWalk = true;
    Move->DestinationOffset = 30.0f;
    Place(Move);
    EXPECT_EQ(Impulse(Move, 0), "10");
    EXPECT_EQ(AI->GetLatentAction(), LATENT_MoveToward);
    EXPECT_EQ(AI->MoveTarget, Goal);
    EXPECT_TRUE(Figure->bIsWalking);
    EXPECT_FLOAT_EQ(Figure->DestinationOffset, 30.0f);
    Frame();
    EXPECT_EQ(Fired(Move), "00") << "waits while the move runs";
    AI->EndLatentAction(); // arrived
    EXPECT_EQ(FramesToFinish(Move), 1);

    // A stop ends the controller's move.
    EXPECT_EQ(Impulse(Move, 0), "10");
    EXPECT_EQ(Impulse(Move, 1), "01");
    EXPECT_EQ(AI->GetLatentAction(), 0);
    EXPECT_TRUE(Figure->Acceleration.IsZero());
}

TEST_F(QuorCharacterActionTest, MovementReportsATargetWithoutAControllerOrADestination)
{
    AActor* Goal = World->SpawnActor<AActor>();
    struct FCase
    {
        const char* What;
        bool bController;
        bool bDestination;
        const char* Message;
    };
    const FCase Cases[] = {
        {"no AI controller", false, true, "has no AI controller"},
        {"no destination", true, false, "has no destination"},
    };
    for (const FCase& C : Cases)
    {
        APawn* Pawn = SpawnFigure(FVector(0, 0, 0));
        if (C.bController)
            World->SpawnActor<AAIController>()->Possess(Pawn);
        auto* Move = Action<USeqAct_QuorMovement>({Pawn});
        if (C.bDestination)
            LinkActor(Move, TEXT("Destination"), Goal);
        Place(Move);
        FLogCapture Warnings;
        EXPECT_EQ(Impulse(Move, 0), "11") << C.What;
        EXPECT_TRUE(Warnings.Contains(C.Message)) << C.What << "\n" << Warnings.All();
    }
}

TEST_F(QuorCharacterActionTest, TurnStepsTheShortWayRound)
{
    struct FCase
    {
        int32 Yaw, Target, Step, Expected;
    };
    const FCase Cases[] = {
        {0, 16384, 4096, 4096},     // toward the left
        {16384, 0, 4096, 12288},    // back to the right
        {60000, 1000, 3000, 63000}, // up through 0 ...
        {64000, 1000, 3000, 1000},  // ... and onto the target
        {1000, 60000, 2000, 64536}, // down through 0
        {0, 32768, 100, 65436},     // half a turn away: either way, the same each time
        {70000, 4464, 0, 4464},     // already there (yaw taken modulo a turn)
        {0, 20000, -1, 20000},      // no limit
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(USeqAct_QuorTurn::StepYawToward(C.Yaw, C.Target, C.Step), C.Expected)
            << C.Yaw << " -> " << C.Target << " by " << C.Step;
}

TEST_F(QuorCharacterActionTest, TurnFacesTheActorOrTheYawAtItsRateAndKeepsTheControllerThatWay)
{
    auto* AI = World->SpawnActor<AAIController>();
    AI->Possess(Figure);
    AActor* Left = World->SpawnActor<AActor>();
    Left->SetLocation(FVector(0, 300, 0)); // yaw 16384 from the figure
    struct FCase
    {
        const char* What;
        bool bFaceActor;
        int32 FaceYaw, Rate, StartYaw;
        int32 Frames; // after the start frame
    };
    const FCase Cases[] = {
        {"a quarter turn at a quarter a second", true, 0, 16384, 0, 3},
        {"at once with no rate", true, 0, 0, 0, 0},
        {"to a yaw the short way", false, 64000, 8192, 2000, 1},
    };
    for (const FCase& C : Cases)
    {
        Figure->SetRotation(FRotator(0, C.StartYaw, 0));
        auto* Turn = Action<USeqAct_QuorTurn>({Figure});
        if (C.bFaceActor)
            LinkActor(Turn, TEXT("Face"), Left);
        Turn->FaceYaw = C.FaceYaw;
        Turn->TurnRate = C.Rate;
        Place(Turn);
        const int32 Target = C.bFaceActor ? 16384 : C.FaceYaw;
        const std::string First = Impulse(Turn, 0);
        if (C.Frames == 0)
            EXPECT_EQ(First, "11") << C.What;
        else
        {
            EXPECT_EQ(First, "10") << C.What;
            EXPECT_NE(Figure->Rotation.Yaw & 0xFFFF, Target) << C.What;
            EXPECT_EQ(FramesToFinish(Turn), C.Frames) << C.What;
        }
        EXPECT_EQ(Figure->Rotation.Yaw & 0xFFFF, Target) << C.What;
        EXPECT_EQ(Figure->DesiredRotation.Yaw & 0xFFFF, Target) << C.What;
        EXPECT_EQ(AI->Focus, nullptr) << C.What;
        const FVector Ahead = AI->FocalPoint - Figure->Location;
        EXPECT_EQ(Ahead.Rotation().Yaw & 0xFFFF, Target) << C.What << ": the controller looks the same way";
    }
}

// ---- Idle type and the player's move condition ----

TEST_F(QuorCharacterActionTest, ChangeIdlingSwitchesTheIdleTypeNodesAndReportsPawnsWithout)
{
    auto* Idle = Find<UAnimNodeChangeByIdleType>(FName(TEXT("Idle")));
    ASSERT_NE(Idle, nullptr);
    struct FCase
    {
        int32 IdleType;
        float BlendTime;
        int32 Expected;
    };
    const FCase Cases[] = {{2, 0.0f, 2}, {1, 0.5f, 1}, {7, 0.0f, 2}, {-3, 0.0f, 0}};
    for (const FCase& C : Cases)
    {
        auto* Change = Action<USeqAct_QuorChangeIdling>({Figure, PlayerPawn});
        Change->IdleType = C.IdleType;
        Change->BlendTime = C.BlendTime;
        Place(Change);
        FLogCapture Warnings;
        EXPECT_EQ(Impulse(Change, 0), "1") << C.IdleType;
        EXPECT_EQ(Idle->TargetChildIndex, C.Expected) << C.IdleType;
        EXPECT_FLOAT_EQ(Idle->BlendTime, C.BlendTime) << C.IdleType;
        EXPECT_EQ(Warnings.Lines.size(), 1u) << "the bare pawn";
        EXPECT_TRUE(Warnings.Contains("has no idle-type node")) << Warnings.All();
    }
}

TEST_F(QuorCharacterActionTest, PlayerMoveConditionFiresTheDronesAnswer)
{
    auto* Cond = Make<USeqCond_QuorPlayerMoveCondition>();
    Place(Cond);
    EXPECT_EQ(Impulse(Cond, 0), "1000") << "no player drone: standing";

    // The player's pawn with a speed blend; the field's player drone answers.
    auto* Comp = ConstructObject<USkeletalMeshComponent>(PlayerPawn);
    Comp->SetSkeletalMesh(MakeFiveBoneMesh(Comp));
    auto* Tree = ConstructObject<UAnimTree>(Comp);
    auto* Speed = Node<UAnimNodeBlendBySpeed>(Tree, TEXT("Speed"));
    for (const TCHAR* Name : {TEXT("Stand"), TEXT("Walk"), TEXT("Run"), TEXT("Sprint")})
        Speed->AddChild(FName(Name), nullptr);
    Tree->AddChild(FName(TEXT("Body")), Speed);
    Comp->Animations = Tree;
    PlayerPawn->Mesh = Comp;
    Field->PlayerAIController = World->SpawnActor<AQuorFieldAI_Drone>();
    const std::pair<int32, const char*> Cases[] = {{0, "1000"}, {1, "0100"}, {2, "0010"}, {3, "1000"}};
    for (const auto& [Child, Expected] : Cases)
    {
        Speed->ActiveChildIndex = Child;
        EXPECT_EQ(Impulse(Cond, 0), Expected) << "speed child " << Child;
    }
    Field->PlayerAIController = nullptr;
}

// ---- Eyes and head ----

TEST_F(QuorCharacterActionTest, EyeCtrlBlendsTheLookInOverItsTimeAndReleasesIt)
{
    AActor* Left = World->SpawnActor<AActor>();
    Left->SetLocation(FVector(200, 200, 15));
    auto* Eyes = Find<UAnimNodeAimOffset>(FName(TEXT("EyeOffset")));
    auto* Look = Action<USeqAct_QuorEyeCtrl>({Figure});
    LinkActor(Look, TEXT("Look At"), Left);
    Look->BlendTime = 1.0f;
    Place(Look);
    EXPECT_EQ(Impulse(Look, 0), "10");
    EXPECT_FLOAT_EQ(Look->Progress, 0.25f);
    EXPECT_GT(HeadControl(Mesh)->ControlStrength, 0.0f) << "the head control is on";
    EXPECT_EQ(FramesToFinish(Look), 3);
    EXPECT_FLOAT_EQ(Look->Progress, 1.0f);
    const float LookingAim = std::hypot(Eyes->AimX, Eyes->AimY);
    EXPECT_GT(LookingAim, 0.1f) << "the eyes turn toward the actor";

    // Released: back to nothing over the same time, the controls let go.
    EXPECT_EQ(Impulse(Look, 1), "10");
    EXPECT_FLOAT_EQ(Look->Progress, 0.75f);
    EXPECT_EQ(FramesToFinish(Look), 3);
    EXPECT_FLOAT_EQ(Look->Progress, 0.0f);
    EXPECT_FLOAT_EQ(Eyes->AimX, 0.0f);
    EXPECT_FLOAT_EQ(Eyes->AimY, 0.0f);
    EXPECT_FLOAT_EQ(HeadControl(Mesh)->ControlStrength, 0.0f);

    // A release while the look blends in turns back from where it got to.
    EXPECT_EQ(Impulse(Look, 0), "10");
    Frame();
    EXPECT_FLOAT_EQ(Look->Progress, 0.5f);
    EXPECT_TRUE(Sequence->QueueImpulse(Look, 1));
    EXPECT_EQ(FramesToFinish(Look), 2);
    EXPECT_FLOAT_EQ(Look->Progress, 0.0f);
}

TEST_F(QuorCharacterActionTest, EyeCtrlWithoutAnActorToLookAtReportsAndFinishes)
{
    auto* Look = Action<USeqAct_QuorEyeCtrl>({Figure});
    Place(Look);
    FLogCapture Warnings;
    EXPECT_EQ(Impulse(Look, 0), "11");
    EXPECT_TRUE(Warnings.Contains("no actor to look at")) << Warnings.All();
    EXPECT_FLOAT_EQ(HeadControl(Mesh)->ControlStrength, 0.0f);
}

// ---- Refresh after a cut ----

TEST_F(QuorCharacterActionTest, RefreshCountersAreRaisedNeverLoweredAndCountedDownPerView)
{
    RefreshCounters_Request(3, 1);
    RefreshCounters_Request(2, -4); // smaller: no change
    EXPECT_EQ(GVisibilityRefreshFrames, 3);
    EXPECT_EQ(GShadowRefreshFrames, 1);
    std::string Views;
    for (int32 N = 0; N < 4; ++N)
    {
        const FViewRefreshState State = RefreshCounters_TakeForView();
        Views +=
            std::string(State.bRefreshVisibility ? "V" : "-") + (State.bRefreshShadows ? "S" : "-") + " ";
    }
    EXPECT_EQ(Views, "VS V- V- -- ");
    EXPECT_EQ(GVisibilityRefreshFrames, 0);
    EXPECT_EQ(GShadowRefreshFrames, 0);
}

TEST_F(QuorCharacterActionTest, ForceUpdateOcclusionSetsTheCountersAndWaitsForThem)
{
    auto* Refresh = Make<USeqAct_QuorForceUpdateOcclusion>();
    Refresh->VisibilityFrames = 3;
    Refresh->ShadowFrames = 2;
    Place(Refresh);
    EXPECT_EQ(Impulse(Refresh, 0), "10");
    EXPECT_EQ(GVisibilityRefreshFrames, 3);
    EXPECT_EQ(GShadowRefreshFrames, 2);
    // One view drawn a frame: done once both have run out.
    std::string Frames;
    for (int32 N = 0; N < 4; ++N)
    {
        RefreshCounters_TakeForView();
        Frame();
        Frames += Fired(Refresh) + " ";
    }
    EXPECT_EQ(Frames, "00 00 01 00 ");

    // With nothing drawn it still finishes after its frames.
    EXPECT_EQ(Impulse(Refresh, 0), "10");
    EXPECT_EQ(FramesToFinish(Refresh), 3);
    EXPECT_EQ(GVisibilityRefreshFrames, 3) << "left for the views to come";
    GVisibilityRefreshFrames = GShadowRefreshFrames = 0;

    // Negative frames are reported and ask for nothing.
    Refresh->VisibilityFrames = -2;
    Refresh->ShadowFrames = 0;
    FLogCapture Warnings;
    EXPECT_EQ(Impulse(Refresh, 0), "11");
    EXPECT_TRUE(Warnings.Contains("negative refresh frames")) << Warnings.All();
    EXPECT_EQ(GVisibilityRefreshFrames, 0);
}
} // namespace
