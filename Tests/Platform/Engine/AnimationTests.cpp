/*
 * Checks animation from the single sequence up to the drawn mesh, on the small skeleton and the
 * "idle" and "run" sequences of the test kit. A typical test builds nodes, hands them to the
 * component with UseTree, sets times or weights, then ticks or calls UpdateSkeletonPose and
 * compares bones with values worked out by hand. Ticking moves times and weights, while the bone
 * matrices follow when the pose is updated, so the order of these calls matters. The later tests
 * attach components to scenes and flush the render thread before they read a proxy. The fixture
 * makes a new mesh, anim set and component for each test, so tests may change them freely.
 */
#include "AnimTestKit.h"

#include "Platform/Engine/Material.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"

namespace
{
using AnimSequenceTest = FAnimTest;

TEST_F(AnimSequenceTest, SamplingInterpolatesKeysAndClampsToTheLength)
{
    const UAnimSequence* Run = Set->FindSequenceByName(FName(TEXT("run")));
    ASSERT_NE(Run, nullptr);
    struct FCase
    {
        float Time;
        // The spine's two keys, 10 and 20, span 1 s, so 0.25 s gives 10 + 0.25 x 10 = 12.5. Times
        // outside 0 to 1 hold the nearest end key: 3 s gives 20, not 40.
        float SpineZ;
    } Cases[] = {{0.0f, 10.0f}, {0.25f, 12.5f}, {1.0f, 20.0f}, {3.0f, 20.0f}, {-1.0f, 10.0f}};
    for (const FCase& C : Cases)
    {
        FBoneAtom Atom;
        ASSERT_TRUE(Run->GetBoneAtom(1, C.Time, Atom));
        EXPECT_NEAR(Atom.Translation.Z, C.SpineZ, 1e-4f) << "time " << C.Time;
        EXPECT_TRUE(Atom.Rotation.Equals(QuarterYaw, 1e-4f));
    }
    FBoneAtom Atom;
    // The set has three tracks, 0 to 2, so 3 is the first index past them and is refused.
    EXPECT_FALSE(Run->GetBoneAtom(3, 0.0f, Atom));
    EXPECT_EQ(Set->FindSequenceByName(FName(TEXT("walk"))), nullptr);
    EXPECT_EQ(Set->FindSequenceByName(FName()), nullptr);
}

// Records the notifies it is told of.
struct FNotifyLog : FAnimNotifyReceiver
{
    void OnAnimNotify(UAnimNodeSequence*, const FAnimNotifyEvent& N) override
    {
        // Keeps the name alone, which is enough to count the notifies and tell which one fired.
        Names.push_back(N.NotifyName);
    }
    TArray<FName> Names;
};

TEST_F(AnimSequenceTest, PlaybackWrapsOrStopsAndFiresThePassedNotifies)
{
    // "run" lasts 1 s with its notify at 0.5 s. Looping from 0.9 by 0.7 reaches 1.6 and wraps to
    // 0.6; without looping, time stops at 1.0 and the node stops playing. The span that fires
    // leaves out its start, so a notify is not fired twice when one tick ends on it and the next
    // begins there.
    struct FCase
    {
        bool bLoop;
        float Start, Delta;
        float EndTime;
        bool bStillPlaying;
        size_t Fired;
    } Cases[] = {
        {false, 0.4f, 0.2f, 0.6f, true, 1},  // passes 0.5
        {false, 0.6f, 0.5f, 1.0f, false, 0}, // ends at the length
        {true, 0.9f, 0.7f, 0.6f, true, 1},   // wraps, passes 0.5 after the wrap
        {true, 0.4f, 0.05f, 0.45f, true, 0}, // short of it
        {false, 0.5f, 0.1f, 0.6f, true, 0},  // a notify at the start time was already passed
    };
    for (const FCase& C : Cases)
    {
        // The node's outer is the component, not a tree, so UseTree builds a new tree around it
        // and no case inherits the time of the one before.
        UAnimNodeSequence* Node = MakeSeqNode(Comp, TEXT("Seq"), TEXT("run"));
        UseTree(Node);
        FNotifyLog Log;
        Comp->AddNotifyReceiver(&Log);
        Node->PlayAnim(C.bLoop, 1.0f, C.Start);
        Comp->TickAnimNodes(C.Delta);
        EXPECT_NEAR(Node->CurrentTime, C.EndTime, 1e-4f) << C.Start << "+" << C.Delta;
        EXPECT_EQ(Node->bPlaying, C.bStillPlaying) << C.Start << "+" << C.Delta;
        EXPECT_EQ(Log.Names.size(), C.Fired) << C.Start << "+" << C.Delta;
        // The log was registered by address and dies at the end of this pass, while the component
        // lives on.
        Comp->RemoveNotifyReceiver(&Log);
    }
}

TEST_F(AnimSequenceTest, SetPositionFiresNotifiesOnlyWhenAsked)
{
    UAnimNodeSequence* Node = MakeSeqNode(Comp, TEXT("Seq"), TEXT("run"));
    UseTree(Node);
    FNotifyLog Log;
    Comp->AddNotifyReceiver(&Log);
    // The same move across 0.5 s is made twice, first silently and then with notifies. The silent
    // step back to 0.2 between them puts the time before the notify again.
    Node->SetPosition(0.2f, false);
    Node->SetPosition(0.7f, false);
    EXPECT_TRUE(Log.Names.empty());
    Node->SetPosition(0.2f, false);
    Node->SetPosition(0.7f, true);
    ASSERT_EQ(Log.Names.size(), 1u);
    EXPECT_EQ(Log.Names[0], FName(TEXT("Step")));
    Node->SetPosition(5.0f, false);
    // The position is held to the sequence's length of 1 s.
    EXPECT_FLOAT_EQ(Node->CurrentTime, 1.0f);
    Comp->RemoveNotifyReceiver(&Log);
}

TEST_F(AnimSequenceTest, TrackLinkupFollowsARebuiltSkeleton)
{
    const TArray<int32> Before = Set->GetMeshLinkup(Mesh);
    // One entry per bone of the mesh, holding the index of its track in the set. The three leg
    // bones have no track and get INDEX_NONE.
    EXPECT_EQ(Before, (TArray<int32>{0, 1, 2, INDEX_NONE, INDEX_NONE, INDEX_NONE}));
    std::swap(Mesh->RefSkeleton[1].Name, Mesh->RefSkeleton[2].Name); // "head" and "spine" change places
    Mesh->CalculateInvRefMatrices();
    // Bone 1 is now "head" and takes track 2, bone 2 is "spine" and takes track 1. A linkup kept
    // from the first call would still say 0, 1, 2 and move the wrong bones.
    EXPECT_EQ(Set->GetMeshLinkup(Mesh), (TArray<int32>{0, 2, 1, INDEX_NONE, INDEX_NONE, INDEX_NONE}));
}

TEST_F(AnimSequenceTest, RateMultipliesNodeSequenceAndGlobalScales)
{
    UAnimNodeSequence* Node = MakeSeqNode(Comp, TEXT("Seq"), TEXT("run"));
    UseTree(Node);
    Set->FindSequenceByName(FName(TEXT("run")))->RateScale = 0.5f;
    Comp->GlobalAnimRateScale = 3.0f;
    Node->PlayAnim(true, 2.0f, 0.0f);
    Comp->TickAnimNodes(0.1f);
    // 0.1 s x 2 for the node x 0.5 for the sequence x 3 for the component = 0.3 s.
    EXPECT_NEAR(Node->CurrentTime, 0.3f, 1e-5f);
}

using PoseTest = FAnimTest;

TEST_F(PoseTest, BlendOfRunAndIdleGivesTheHandComputedBoneMatrices)
{
    // Made first, to be the outer of the nodes: UseTree finds it through Blend's outer and uses it
    // instead of making another.
    UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
    UAnimNodeBlend* Blend = MakeNode<UAnimNodeBlend>(Tree, TEXT("Blend"));
    UAnimNodeSequence* Idle = MakeSeqNode(Tree, TEXT("Idle"), TEXT("idle"));
    UAnimNodeSequence* Run = MakeSeqNode(Tree, TEXT("Run"), TEXT("run"));
    Blend->AddChild(FName(TEXT("Idle")), Idle);
    Blend->AddChild(FName(TEXT("Run")), Run);
    UseTree(Blend);
    // Moves the component 100 along X, so the checks below also show that GetBoneMatrix answers in
    // world space.
    Comp->LocalToWorld = FTranslationMatrix(FVector(100, 0, 0));
    Blend->SetBlendTarget(0.5f, 0.0f);
    // At 0.5 s the spine of "run" is at 15; idle's is at 10, and equal weights give 12.5. Both
    // positions and weights must be set before the pose is updated.
    Run->SetPosition(0.5f, false);
    Comp->UpdateSkeletonPose();

    // Spine: halfway between 10 and 15 up, turned 45 degrees of yaw.
    const FMatrix Spine = Comp->GetBoneMatrix(1);
    ExpectVectorNear({100, 0, 12.5f}, Spine.GetOrigin());
    // The sine and cosine of 45 degrees, halfway between idle's unturned spine and the quarter
    // turn of "run".
    const float H = appSqrt(0.5f);
    ExpectVectorNear({H, H, 0}, Spine.GetAxis(0));
    const FMatrix Head = Comp->GetBoneMatrix(2);
    // The head has no turn of its own in either sequence; it sits 5 above the spine, 12.5 + 5 =
    // 17.5, and takes over the spine's 45 degrees.
    ExpectVectorNear({100, 0, 17.5f}, Head.GetOrigin());
    ExpectVectorNear({-H, H, 0}, Head.GetAxis(1));

    // The socket: 2 along the spine's X, a further quarter yaw.
    FMatrix Socket;
    ASSERT_TRUE(Comp->GetSocketMatrix(FName(TEXT("R_Wep")), Socket));
    ExpectVectorNear({100 + 2 * H, 2 * H, 12.5f}, Socket.GetOrigin());
    // 45 degrees from the spine and 90 from the socket make 135, whose X axis is (-H, H, 0).
    ExpectVectorNear({-H, H, 0}, Socket.GetAxis(0));
}

TEST_F(PoseTest, BlendTargetIsClampedAndReachedOverItsTime)
{
    struct FCase
    {
        // The weight starts at 0. Towards 1 over 0.4 s, a tick of 0.1 s gives 0.25, and one of 0.5
        // s stops at 1 without overshooting. Targets are held to 0 to 1, and a negative time acts
        // like 0: the weight is there at once.
        float Target, Time, Tick, Weight;
    } Cases[] = {{0.5f, 0.0f, 0.0f, 0.5f},  {2.0f, 0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f, 0.0f},
                 {1.0f, 0.4f, 0.1f, 0.25f}, {1.0f, 0.4f, 0.5f, 1.0f}, {1.0f, -3.0f, 0.0f, 1.0f}};
    for (const FCase& C : Cases)
    {
        UAnimNodeBlend* Blend = MakeNode<UAnimNodeBlend>(Comp, TEXT("Blend"));
        Blend->AddChild(FName(TEXT("A")), MakeSeqNode(Comp, TEXT("A"), TEXT("idle")));
        Blend->AddChild(FName(TEXT("B")), MakeSeqNode(Comp, TEXT("B"), TEXT("run")));
        UseTree(Blend);
        Blend->SetBlendTarget(C.Target, C.Time);
        Comp->TickAnimNodes(C.Tick);
        EXPECT_NEAR(Blend->Child2Weight, C.Weight, 1e-5f) << C.Target << " over " << C.Time;
        // The first child gets what the second leaves, so the two add up to 1.
        EXPECT_NEAR(Blend->Children[0].Weight, 1.0f - C.Weight, 1e-5f);
    }
}

TEST_F(PoseTest, BlendListSwitchesAtOnceOrOverTimeAndRefusesAMissingChild)
{
    UAnimNodeBlendList* List = MakeNode<UAnimNodeBlendList>(Comp, TEXT("SpRunHub"));
    // Children 0 and 2 play the same sequence, so the weights below can be told apart by index
    // alone.
    for (const TCHAR* Anim : {TEXT("idle"), TEXT("run"), TEXT("idle")})
        List->AddChild(FName(Anim), MakeSeqNode(Comp, TEXT("Seq"), Anim));
    UseTree(List);
    // Reads the children anew at every call, so it shows the weights after the latest switch or
    // tick.
    auto Weights = [&] {
        return std::vector<float>{List->Children[0].Weight, List->Children[1].Weight,
                                  List->Children[2].Weight};
    };
    EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0}));
    List->SetActiveChild(1, 0.0f);
    EXPECT_EQ(Weights(), (std::vector<float>{0, 1, 0}));
    // A fade of 0.4 s from child 1 to child 2: after 0.1 s a quarter has moved over, and the 0.3 s
    // tick further down completes it.
    List->SetActiveChild(2, 0.4f);
    Comp->TickAnimNodes(0.1f);
    EXPECT_NEAR(Weights()[1], 0.75f, 1e-5f);
    EXPECT_NEAR(Weights()[2], 0.25f, 1e-5f);
    Comp->TickAnimNodes(0.3f);
    EXPECT_EQ(Weights(), (std::vector<float>{0, 0, 1}));

    // Created just before the two bad calls, so the count of 2 is one warning for each: an index
    // past the end and a negative one.
    FLogCapture Warnings;
    List->SetActiveChild(5, 0.0f);
    List->SetActiveChild(-1, 0.0f);
    EXPECT_EQ(Warnings.Lines.size(), 2u);
    EXPECT_EQ(List->ActiveChildIndex, 2);
    EXPECT_EQ(Weights(), (std::vector<float>{0, 0, 1}));
}

TEST_F(PoseTest, PerBoneBlendTakesTheSecondChildOnlyInsideTheBranch)
{
    UAnimNodeBlendPerBone* PerBone = MakeNode<UAnimNodeBlendPerBone>(Comp, TEXT("FaceAnimHub"));
    PerBone->AddChild(FName(TEXT("Body")), MakeSeqNode(Comp, TEXT("Body"), TEXT("idle")));
    PerBone->AddChild(FName(TEXT("Branch")), MakeSeqNode(Comp, TEXT("Branch"), TEXT("run")));
    // Set before UseTree, which initialises the tree; the weights per bone checked next are
    // already there after it.
    PerBone->BranchStartBoneName = {FName(TEXT("spine"))};
    UseTree(PerBone);
    // The branch is the spine and the head below it. The root and the leg, which hangs from the
    // root, stay with the first child.
    EXPECT_EQ(PerBone->Child2PerBoneWeight, (TArray<float>{0, 1, 1, 0, 0, 0}));
    PerBone->SetBlendTarget(1.0f, 0.0f);
    Comp->UpdateSkeletonPose();
    // LocalAtoms are relative to the parent bone, so this is the spine's own turn.
    EXPECT_TRUE(Comp->LocalAtoms[1].Rotation.Equals(QuarterYaw, 1e-4f));
    EXPECT_TRUE(Comp->LocalAtoms[0].Rotation.Equals(FQuat::Identity, 1e-4f));
    // With the blend at 0 the branch returns to the first child too; the weights per bone apply on
    // top of the blend's.
    PerBone->SetBlendTarget(0.0f, 0.0f);
    Comp->UpdateSkeletonPose();
    EXPECT_TRUE(Comp->LocalAtoms[1].Rotation.Equals(FQuat::Identity, 1e-4f));
}

TEST_F(PoseTest, CrossfaderPlaysAOneShotOnTheHiddenChildAndFadesBack)
{
    UAnimNodeCrossfader* Fader = MakeNode<UAnimNodeCrossfader>(Comp, TEXT("Fader"));
    UAnimNodeSequence* A = MakeSeqNode(Comp, TEXT("A"), TEXT("idle"));
    UAnimNodeSequence* B = MakeSeqNode(Comp, TEXT("B"), TEXT("idle"));
    Fader->AddChild(FName(TEXT("A")), A);
    Fader->AddChild(FName(TEXT("B")), B);
    UseTree(Fader);
    A->PlayAnim(true);
    // Fades in over 0.2 s and back out over the last 0.25 s of the 1 s sequence. B has no weight
    // at this point, so its sequence can be exchanged without a visible jump.
    ASSERT_TRUE(Fader->PlayOneShotAnim(FName(TEXT("run")), 0.2f, 0.25f));
    EXPECT_EQ(B->AnimSeqName, FName(TEXT("run")));
    EXPECT_TRUE(B->bPlaying);
    EXPECT_FALSE(B->bLooping);
    for (int32 I = 0; I < 2; ++I)
        Comp->TickAnimNodes(0.1f);
    EXPECT_NEAR(Fader->Child2Weight, 1.0f, 1e-5f);
    // The name follows the child being faded to, so it changes back to "idle" as soon as the fade
    // out begins, before the weights have got there.
    EXPECT_EQ(Fader->GetAnimName(), FName(TEXT("run")));
    for (int32 I = 0; I < 6; ++I) // to 0.8 s: 0.2 s left, inside the blend-out time
        Comp->TickAnimNodes(0.1f);
    EXPECT_EQ(Fader->GetAnimName(), FName(TEXT("idle")));
    for (int32 I = 0; I < 2; ++I)
        Comp->TickAnimNodes(0.1f);
    // The sequence has now run its full 1 s, and the fade back is over at the same moment.
    EXPECT_NEAR(Fader->Child2Weight, 0.0f, 1e-5f);

    // Refusals change nothing.
    EXPECT_FALSE(Fader->PlayOneShotAnim(FName(TEXT("NoSuchAnim")), 0.1f));
    EXPECT_FALSE(Fader->BlendToLoopingAnim(FName(TEXT("NoSuchAnim")), 0.1f));
    EXPECT_EQ(B->AnimSeqName, FName(TEXT("run")));
    // With a single child left there is no hidden one to play on, so even a known sequence is
    // refused.
    Fader->RemoveChild(1);
    EXPECT_FALSE(Fader->PlayOneShotAnim(FName(TEXT("run")), 0.1f));

    Fader->AddChild(FName(TEXT("B")), B);
    ASSERT_TRUE(Fader->BlendToLoopingAnim(FName(TEXT("run")), 0.0f, 1.0f));
    EXPECT_TRUE(B->bLooping);
    // 2 s, twice the length of "run": a looping animation, unlike the one-shot, does not fade back
    // at its end.
    for (int32 I = 0; I < 20; ++I)
        Comp->TickAnimNodes(0.1f);
    EXPECT_EQ(Fader->GetAnimName(), FName(TEXT("run")));
}

TEST_F(PoseTest, AimOffsetInterpolatesTheProfileAndFallsBackToTheTemplate)
{
    FAimComponent Spine;
    Spine.BoneName = FName(TEXT("spine"));
    Spine.RC = {0, 16384, 0};
    FAimOffsetProfile Profile;
    Profile.ProfileName = FName(TEXT("Default"));
    Profile.AimComponents = {Spine};
    UAnimNodeAimOffset* Template = MakeNode<UAnimNodeAimOffset>(Comp, TEXT("Template"));
    Template->Profiles = {Profile};
    UAnimNodeAimOffset* Aim = MakeNode<UAnimNodeAimOffset>(Comp, TEXT("Offset"));
    // Aim gets no profiles of its own; what it applies below comes from the template's.
    Aim->TemplateNode = Template;
    Aim->AddChild(FName(TEXT("Input")), MakeSeqNode(Comp, TEXT("Idle"), TEXT("idle")));
    UseTree(Aim);
    struct FCase
    {
        float X;
        // The expected yaw grows in proportion to AimX, 0.5 giving half of 90 degrees. Values past
        // 1 are held there, and -1 gives no turn.
        float Degrees;
    } Cases[] = {{0.0f, 0.0f}, {1.0f, 90.0f}, {0.5f, 45.0f}, {3.0f, 90.0f}, {-1.0f, 0.0f}};
    for (const FCase& C : Cases)
    {
        Aim->AimX = C.X;
        Comp->UpdateSkeletonPose();
        // Turned by this angle about Z, the spine's X axis points along (cos, sin, 0).
        const float R = C.Degrees * PI / 180.0f;
        ExpectVectorNear({appCos(R), appSin(R), 0}, Comp->SpaceBases[1].GetAxis(0));
    }
    EXPECT_TRUE(Aim->SetActiveProfileByName(FName(TEXT("Default"))));
    // An unknown profile name is answered with false, whereas "Default" is found in the template.
    EXPECT_FALSE(Aim->SetActiveProfileByName(FName(TEXT("Crouch"))));
}

TEST_F(PoseTest, ScalePlayRateScalesItsSubtreesTime)
{
    UAnimNodeScalePlayRate* Scale = MakeNode<UAnimNodeScalePlayRate>(Comp, TEXT("Scale"));
    UAnimNodeSequence* Run = MakeSeqNode(Comp, TEXT("Run"), TEXT("run"));
    Scale->AddChild(FName(TEXT("Input")), Run);
    Scale->ScaleByValue = 2.0f;
    UseTree(Scale);
    Run->PlayAnim(true);
    Comp->TickAnimNodes(0.1f);
    // The 0.1 s tick reaches the child as 0.2 s, though the child's own rate is left alone.
    EXPECT_NEAR(Run->CurrentTime, 0.2f, 1e-5f);
}

TEST_F(PoseTest, FaceNodePlaysTheAnimationOfTheSetNamedByTheGroup)
{
    // Not among the component's AnimSets, so the first request for its group has to fail.
    UAnimSet* FaceSet = MakeTestAnimSet(Comp, TEXT("FaceSet"));
    UAnimNodeFaceFX* Face = MakeNode<UAnimNodeFaceFX>(Comp, TEXT("FaceAnim_CoreMain_SeqMain"));
    UAnimTree* Tree = UseTree(Face);
    // "Figure" is the name of the fixture's own set, which the component already lists.
    EXPECT_TRUE(Face->PlayFaceFXAnim(FName(TEXT("Figure")), FName(TEXT("run"))));
    EXPECT_TRUE(Face->IsPlayingFaceFXAnim());
    Comp->TickAnimNodes(0.25f);
    EXPECT_NEAR(Face->CurrentTime, 0.25f, 1e-5f);

    FLogCapture Warnings;
    EXPECT_FALSE(Face->PlayFaceFXAnim(FName(TEXT("FaceSet")), FName(TEXT("run"))));
    // "run" was playing until the refused request: a failure also stops the face animation under
    // way.
    EXPECT_FALSE(Face->IsPlayingFaceFXAnim());
    Tree->FaceFXAnimations = FaceSet; // the tree's face animations are searched too
    EXPECT_TRUE(Face->PlayFaceFXAnim(FName(TEXT("FaceSet")), FName(TEXT("run"))));
    EXPECT_FALSE(Face->PlayFaceFXAnim(FName(TEXT("FaceSet")), FName(TEXT("NoSuchFace"))));
    // One for the group that was not found and one for the missing sequence; the successful call
    // between them adds none.
    EXPECT_EQ(Warnings.Lines.size(), 2u);
}

using SkeletalMeshComponentTest = FAnimTest;

TEST_F(SkeletalMeshComponentTest, MissingNamesGiveTheNeutralAnswerWithOneWarningEach)
{
    FLogCapture Warnings;
    // The second pass repeats the same questions, so a warning given again would raise the count.
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        EXPECT_EQ(Comp->MatchRefBone(FName(TEXT("NoSuchBone"))), INDEX_NONE);
        ExpectVectorNear({0, 0, 0}, Comp->GetBoneLocation(FName(TEXT("NoSuchBone"))));
        FMatrix M;
        EXPECT_FALSE(Comp->GetSocketMatrix(FName(TEXT("NoSuchSocket")), M));
        EXPECT_EQ(M, FMatrix::Identity);
        EXPECT_EQ(Comp->FindAnimSequence(FName(TEXT("NoSuchSequence"))), nullptr);
        EXPECT_EQ(Comp->GetBoneMatrix(99), FMatrix::Identity);
    }
    // One line each for the bone, the socket and the sequence. Two functions ask for the same
    // missing bone and share its warning, and the bone index out of range gives the identity
    // without one.
    EXPECT_EQ(Warnings.Lines.size(), 3u) << Warnings.All();

    // A node with a missing sequence poses the reference skeleton.
    UAnimNodeSequence* Node = MakeSeqNode(Comp, TEXT("Seq"), TEXT("NoSuchSequence"));
    UseTree(Node);
    Node->PlayAnim(true);
    Comp->TickAnimation(0.1f);
    EXPECT_EQ(Node->AnimSeq, nullptr);
    // The head's reference place: 10 up to the spine and 5 more.
    ExpectVectorNear({0, 0, 15}, Comp->GetBoneMatrix(2).GetOrigin());
}

// The world's frame plays the animation of an actor's attached meshes, as
// their component tick would; a detached mesh stays where it is.
TEST_F(SkeletalMeshComponentTest, TheWorldsTickPlaysTheAnimationOfAnActorsAttachedMesh)
{
    UAnimNodeSequence* Run = MakeSeqNode(Comp, TEXT("Run"), TEXT("run"));
    UseTree(Run);
    Run->PlayAnim(true);
    UWorld* World = ConstructObject<UWorld>();
    // Rooted so that a garbage collection cannot take the world while the test uses it.
    World->AddToRoot();
    AActor* Actor = World->SpawnActor(AActor::StaticClass(), NAME_None, FVector(0, 0, 0), FRotator(0, 0, 0));
    ASSERT_NE(Actor, nullptr);
    Actor->AttachComponent(Comp);
    World->Tick(0.25f);
    EXPECT_FLOAT_EQ(Run->CurrentTime, 0.25f);
    // After this, the second tick must leave the time at 0.25 instead of moving it to 0.5.
    Actor->DetachComponent(Comp);
    World->Tick(0.25f);
    EXPECT_FLOAT_EQ(Run->CurrentTime, 0.25f);
    World->CleanupWorld();
    World->RemoveFromRoot();
}

TEST_F(SkeletalMeshComponentTest, SocketAttachmentsFollowTheBone)
{
    UAnimNodeSequence* Run = MakeSeqNode(Comp, TEXT("Run"), TEXT("run"));
    UseTree(Run);
    USkeletalMeshComponent* Weapon = ConstructObject<USkeletalMeshComponent>(Comp);
    ASSERT_TRUE(Comp->AttachComponentToSocket(Weapon, FName(TEXT("R_Wep"))));
    EXPECT_FALSE(Comp->AttachComponentToSocket(Weapon, FName(TEXT("L_Wep"))));
    Run->SetPosition(1.0f, false);
    // A tick of no time leaves the sequence at 1 s, yet still updates the pose and moves the
    // attachments with it.
    Comp->TickAnimation(0.0f);
    // Spine at 20 turned a quarter: the socket's 2 along X lies along Y.
    ExpectVectorNear({0, 2, 20}, Weapon->LocalToWorld.GetOrigin());
    ExpectVectorNear({-1, 0, 0}, Weapon->LocalToWorld.GetAxis(0));
    FVector Location;
    FRotator Rotation;
    ASSERT_TRUE(Comp->GetSocketWorldLocationAndRotation(FName(TEXT("R_Wep")), Location, &Rotation));
    ExpectVectorNear({0, 2, 20}, Location);
    // The quarter turn of the spine and that of the socket make half a turn, 32768. The mask
    // brings equal angles to one value, so -32768 would pass as well.
    EXPECT_EQ(Rotation.Yaw & 0xFFFF, 32768);
    Comp->DetachComponent(Weapon);
    EXPECT_TRUE(Comp->GetAttachments().empty());
}

// Attachments draw in the body's scene while the body is attached (through
// a reattach too); one attached on its own keeps its own scene throughout.
TEST_F(SkeletalMeshComponentTest, AttachmentsDrawInTheBodysSceneWhileItIsAttached)
{
    // The scenes outlive the attachments in this test: the body and the shield are detached before
    // they go out of scope.
    FScene Scene, Own;
    auto* Weapon = ConstructObject<USkeletalMeshComponent>(Comp);
    Weapon->SetSkeletalMesh(Mesh);
    auto* Shield = ConstructObject<USkeletalMeshComponent>(Comp);
    Shield->SetSkeletalMesh(Mesh);
    // Attached to its own scene first; the checks on Shield below show that joining the body does
    // not move it.
    Shield->Attach(nullptr, &Own, FMatrix::Identity);

    ASSERT_TRUE(Comp->AttachComponentToSocket(Weapon, FName(TEXT("R_Wep"))));
    EXPECT_EQ(Weapon->GetScene(), nullptr) << "the body is in no scene yet";
    Comp->Attach(nullptr, &Scene, FMatrix::Identity);
    EXPECT_EQ(Weapon->GetScene(), &Scene);
    // Attached by bone with no offset, the other way of joining the body, using the bone that the
    // socket sits on.
    ASSERT_TRUE(Comp->AttachComponent(Shield, Mesh->FindSocket(FName(TEXT("R_Wep")))->BoneName, FMatrix::Identity));
    EXPECT_EQ(Shield->GetScene(), &Own);
    // The body and the weapon; the shield is counted in Own.
    EXPECT_EQ(Scene.GetNumPrimitives(), 2);
    Comp->Reattach();
    EXPECT_EQ(Weapon->GetScene(), &Scene);
    EXPECT_EQ(Scene.GetNumPrimitives(), 2);

    Comp->Detach();
    EXPECT_EQ(Weapon->GetScene(), nullptr);
    EXPECT_EQ(Shield->GetScene(), &Own);
    EXPECT_EQ(Scene.GetNumPrimitives(), 0);
    // The weapon was left joined to the body by Detach, so attaching the body again brings it back
    // into the scene without a second AttachComponentToSocket.
    Comp->Attach(nullptr, &Scene, FMatrix::Identity);
    EXPECT_EQ(Weapon->GetScene(), &Scene);
    Comp->DetachComponent(Weapon);
    Comp->DetachComponent(Shield);
    EXPECT_EQ(Weapon->GetScene(), nullptr);
    EXPECT_EQ(Shield->GetScene(), &Own);
    EXPECT_EQ(Scene.GetNumPrimitives(), 1) << "the body alone";
    Comp->Detach();
    Shield->Detach();
    EXPECT_EQ(Own.GetNumPrimitives(), 0);
}

// A component attached before it has a mesh draws once the mesh is set, in
// the scene it was attached to, also after a time with no mesh.
TEST_F(SkeletalMeshComponentTest, AMeshSetAfterAttachDrawsInTheSceneOfTheAttach)
{
    FScene Scene;
    auto* Body = ConstructObject<USkeletalMeshComponent>(Comp);
    Body->Attach(nullptr, &Scene, FMatrix::Identity);
    // Without a mesh there is nothing to draw, so the attach makes no proxy, but the scene is
    // remembered for later.
    EXPECT_EQ(Body->GetSceneProxy(), nullptr);
    EXPECT_EQ(Scene.GetNumPrimitives(), 0);
    // The first pass sets the mesh for the first time, the second after it has been taken away.
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        Body->SetSkeletalMesh(Mesh);
        EXPECT_NE(Body->GetSceneProxy(), nullptr) << Pass;
        EXPECT_EQ(Body->GetScene(), &Scene) << Pass;
        EXPECT_EQ(Scene.GetNumPrimitives(), 1) << Pass;
        Body->SetSkeletalMesh(nullptr);
        EXPECT_EQ(Scene.GetNumPrimitives(), 0) << Pass;
    }
    Body->Detach();
}

TEST_F(SkeletalMeshComponentTest, LODFollowsScreenSizeWithHysteresisUnlessForced)
{
    // The sizes are 0.5 for LOD 1 and 0.2 for LOD 2, each with a margin of 0.05. From LOD 0 the
    // change to 1 comes below 0.45, so 0.46 stays and 0.44 goes; the way back needs more than
    // 0.55, so 0.52 stays and 0.56 returns. Forced counts from 1, with 0 for no forcing: 2 gives
    // LOD 1, and 9 is held to the last, 2.
    struct FCase
    {
        int32 Forced;
        int32 From;
        float ScreenSize;
        int32 LOD;
    } Cases[] = {
        {0, 0, 0.6f, 0}, {0, 0, 0.46f, 0}, {0, 0, 0.44f, 1}, {0, 1, 0.52f, 1}, {0, 1, 0.56f, 0},
        {0, 0, 0.1f, 2}, {2, 0, 0.9f, 1},  {9, 0, 0.9f, 2},  {1, 2, 0.0f, 0},
    };
    for (const FCase& C : Cases)
    {
        Comp->ForcedLodModel = 0;
        // The level the component was at, from which the margin is judged: sizes between 0.45 and
        // 0.55 give a different answer for 0 and 1.
        Comp->PredictedLODLevel = C.From;
        Comp->ForcedLodModel = C.Forced;
        Comp->UpdateLODStatus(C.ScreenSize);
        EXPECT_EQ(Comp->GetLODLevel(), C.LOD)
            << "forced " << C.Forced << " from " << C.From << " size " << C.ScreenSize;
    }
}

TEST_F(SkeletalMeshComponentTest, CpuSkinningOfLodZeroFollowsThePose)
{
    UAnimNodeSequence* Run = MakeSeqNode(Comp, TEXT("Run"), TEXT("run"));
    UseTree(Run);
    Run->SetPosition(1.0f, false);
    Comp->UpdateSkeletonPose();
    TArray<FVector> Positions;
    Comp->ComputeSkinnedPositions(Positions);
    ASSERT_EQ(Positions.size(), 2u);
    ExpectVectorNear({0, 1, 25}, Positions[0]); // 1 along the head's X, turned onto Y
    // The root holds its 128 parts at 10 while the spine carries its 127 parts from 10 to 20,
    // which makes about 14.98. The weights add up to 255, which stands for 1.
    ExpectVectorNear({0, 0, (128 * 10 + 127 * 20) / 255.0f}, Positions[1]);
}

TEST_F(SkeletalMeshComponentTest, SkinningMatricesReachTheProxysVertexFactory)
{
    UAnimNodeSequence* Run = MakeSeqNode(Comp, TEXT("Run"), TEXT("run"));
    UseTree(Run);
    FScene Scene;
    Comp->AttachToScene(&Scene);
    ASSERT_NE(Comp->GetSceneProxy(), nullptr);
    Run->PlayAnim(true);
    Comp->TickAnimation(0.5f);
    // The proxy belongs to the render thread, so the queued update has to be carried out before
    // its matrices are read here.
    FlushRenderingCommands();
    TArray<FMatrix> Expected;
    Comp->GetSkinningMatrices(0, 0, Expected);
    // One matrix for each bone in the section's BoneMap, not for each of the mesh's six bones.
    ASSERT_EQ(Expected.size(), 3u);
    ExpectVectorNear({0, 0, 5},
                     Expected[1].GetOrigin()); // spine up by 5 at 0.5 s, turned about its ref place
    const FSkeletalMeshSceneProxy* Proxy = Comp->GetSceneProxy();
    ASSERT_EQ(Proxy->GetNumSections(), 1);
    EXPECT_EQ(Proxy->GetVertexFactory(0).BoneMatrices, Expected);
    // Takes the proxy out of the scene before the local Scene is destroyed.
    Comp->DetachFromScene();
}

// The proxy draws each section of its LOD with the section's material (the
// default one without), in its own group only; a section past the lists is
// not drawn, and the reference pose holds until skinning arrives.
TEST_F(SkeletalMeshComponentTest, TheProxyDrawsItsSectionsWithTheirMaterials)
{
    class FMeshesPDI : public FPrimitiveDrawInterface
    {
    public:
        FMeshesPDI() : FPrimitiveDrawInterface(nullptr) {}
        // Collects the elements instead of drawing them, so the test can look at what the proxy
        // asked for.
        void DrawMesh(const FMeshElement& Mesh) override { Meshes.push_back(Mesh); }
        void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
        void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
        TArray<FMeshElement> Meshes;
    };
    // A reference into the fixture's mesh: the changes below have to be made before the component
    // is attached and the proxy is built from it.
    FStaticLODModel& Model = Mesh->LODModels[0];
    Model.Vertices.push_back(Model.Vertices[0]);
    // Two triangles, one per drawable section, starting at index 0 and index 3.
    Model.Indices = {0, 1, 2, 2, 1, 0};
    Model.Sections[0].NumVertices = 3;
    Model.Sections[0].NumTriangles = 1;
    FSkelMeshSection Lit = Model.Sections[0];
    Lit.BaseIndex = 3;
    Lit.MaterialIndex = 1;
    FSkelMeshSection Past = Model.Sections[0];
    Past.BaseIndex = 6; // past the index list
    Model.Sections = {Model.Sections[0], Lit, Past};
    UMaterial* Own = ConstructObject<UMaterial>(Comp);
    // The first section uses Own. The entry for Lit is null, which must lead to the default
    // material.
    Mesh->Materials = {Own, nullptr};

    FScene Scene;
    Comp->AttachToScene(&Scene);
    FlushRenderingCommands();
    auto* Proxy = const_cast<FSkeletalMeshSceneProxy*>(Comp->GetSceneProxy());
    ASSERT_NE(Proxy, nullptr);
    ASSERT_EQ(Proxy->GetNumSections(), 3);
    // Nothing has been ticked or posed yet, so the three bones of the section hold the identity,
    // which leaves vertices in their reference place.
    EXPECT_EQ(Proxy->GetVertexFactory(0).BoneMatrices, TArray<FMatrix>(3, FMatrix::Identity));
    FMeshesPDI PDI;
    Proxy->DrawDynamicElements(&PDI, nullptr, SDPG_Foreground);
    EXPECT_TRUE(PDI.Meshes.empty()) << "another group";
    Proxy->DrawDynamicElements(&PDI, nullptr, Proxy->GetDepthPriorityGroup());
    // Two of the three sections: the one that begins past the six indices is left out.
    ASSERT_EQ(PDI.Meshes.size(), 2u);
    const FMaterialRenderProxy* Expected[] = {Own->GetRenderProxy(),
                                              UMaterial::GetDefaultMaterial()->GetRenderProxy()};
    for (size_t S = 0; S < 2; ++S)
    {
        const FMeshElement& M = PDI.Meshes[S];
        EXPECT_EQ(M.VertexFactory, &Proxy->GetVertexFactory(int32(S))) << S;
        EXPECT_EQ(M.MaterialRenderProxy, Expected[S]) << S;
        EXPECT_EQ(M.FirstIndex, uint32(3 * S)) << S;
        EXPECT_EQ(M.NumPrimitives, 1u) << S;
        EXPECT_EQ(M.MinVertexIndex, 0u) << S;
        EXPECT_EQ(M.MaxVertexIndex, 2u) << S;
    }
    // A later LOD choice keeps the skinning of the LOD the proxy holds.
    Mesh->LODModels[1].Sections[0].BoneMap = {1};
    Comp->PredictedLODLevel = 1;
    Comp->UpdateTransforms();
    FlushRenderingCommands();
    EXPECT_EQ(Proxy->GetLODIndex(), 0);
    EXPECT_EQ(Proxy->GetVertexFactory(0).BoneMatrices.size(), 3u);
    Comp->DetachFromScene();
}

TEST_F(SkeletalMeshComponentTest, InstancedTreesAreCopiesOfTheTemplate)
{
    UAnimTree* Template = ConstructObject<UAnimTree>(nullptr, FName(TEXT("FigureTree")));
    // Made without an outer and held by nothing else, so it is rooted until the end of the test.
    Template->AddToRoot();
    UAnimNodeBlend* Blend = MakeNode<UAnimNodeBlend>(Template, TEXT("Blend"));
    Blend->AddChild(FName(TEXT("Idle")), MakeSeqNode(Template, TEXT("Idle"), TEXT("idle")));
    Blend->AddChild(FName(TEXT("Run")), MakeSeqNode(Template, TEXT("Run"), TEXT("run")));
    Template->AddChild(FName(TEXT("Child")), Blend);
    USkelControlLookAt* LookAt = ConstructObject<USkelControlLookAt>(Template, FName(TEXT("HeadLook")));
    LookAt->ControlName = FName(TEXT("head"));
    Template->SkelControlLists.push_back({FName(TEXT("head")), LookAt});

    USkeletalMeshComponent* Other = ConstructObject<USkeletalMeshComponent>(Comp);
    Other->SetSkeletalMesh(Mesh);
    Other->AnimSets = {Set};
    Comp->SetAnimTreeTemplate(Template);
    Other->SetAnimTreeTemplate(Template);
    ASSERT_NE(Comp->Animations, nullptr);
    ASSERT_NE(Other->Animations, nullptr);
    EXPECT_NE(Comp->Animations, Template);
    EXPECT_NE(Comp->Animations, Other->Animations);

    auto* MyBlend = Cast<UAnimNodeBlend>(Comp->FindAnimNode(FName(TEXT("Blend"))));
    auto* OtherBlend = Cast<UAnimNodeBlend>(Other->FindAnimNode(FName(TEXT("Blend"))));
    ASSERT_NE(MyBlend, nullptr);
    ASSERT_NE(OtherBlend, nullptr);
    EXPECT_NE(MyBlend, Blend);
    EXPECT_TRUE(MyBlend->IsIn(Comp->Animations));
    // The children have to be copies as well: a child still pointing into the template would be
    // shared by both components.
    EXPECT_TRUE(MyBlend->Children[1].Anim->IsIn(Comp->Animations));
    EXPECT_EQ(Cast<UAnimNodeSequence>(MyBlend->Children[1].Anim)->AnimSeqName, FName(TEXT("run")));
    // The copy has found its sequence in the component's anim sets, so it has been initialised and
    // not merely duplicated.
    EXPECT_NE(Cast<UAnimNodeSequence>(MyBlend->Children[1].Anim)->AnimSeq, nullptr);
    // The weight of one copy is changed, and neither the other component's blend nor the
    // template's may follow.
    MyBlend->SetBlendTarget(1.0f, 0.0f);
    EXPECT_EQ(OtherBlend->Child2Weight, 0.0f);
    EXPECT_EQ(Blend->Child2Weight, 0.0f);

    USkelControlBase* MyLook = Comp->FindSkelControl(FName(TEXT("head")));
    ASSERT_NE(MyLook, nullptr);
    EXPECT_NE(MyLook, LookAt);
    EXPECT_TRUE(MyLook->IsIn(Comp->Animations));
    // The tree, the blend and its two sequence nodes.
    EXPECT_EQ(Comp->AnimTickArray.size(), 4u);

    // A second instancing makes a fresh copy.
    UAnimNode* First = Comp->Animations;
    Comp->SetAnimTreeTemplate(Template);
    ASSERT_NE(Comp->Animations, nullptr);
    EXPECT_NE(Comp->Animations, First);
    EXPECT_NE(Comp->FindAnimNode(FName(TEXT("Blend"))), MyBlend);
    Template->RemoveFromRoot();
}

using SkelControlTest = FAnimTest;

TEST_F(SkelControlTest, LookAtTurnsTheBoneTowardTheTargetWithinItsLimitAndStrength)
{
    UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
    USkelControlLookAt* Look = ConstructObject<USkelControlLookAt>(Tree);
    Tree->SkelControlLists.push_back({FName(TEXT("head")), Look});
    UseTree(MakeSeqNode(Tree, TEXT("Idle"), TEXT("idle")));
    Comp->LocalToWorld = FTranslationMatrix(FVector(0, 0, 100));
    // In world space. The component is 100 up and the head 15 above that, so the target lies level
    // with the head, straight along +Y, a turn of 90 degrees.
    Look->SetTargetLocation({0, 10, 115});
    const float H = appSqrt(0.5f);
    struct FCase
    {
        // A MaxAngle of 0 sets no limit. A limit of 45 degrees and a strength of one half both end
        // halfway through the 90 degree turn, which is why they share an axis.
        float MaxAngle, Strength;
        FVector Axis;
    } Cases[] = {
        {0.0f, 1.0f, {0, 1, 0}}, {45.0f, 1.0f, {H, H, 0}}, {0.0f, 0.5f, {H, H, 0}}, {0.0f, 0.0f, {1, 0, 0}}};
    for (const FCase& C : Cases)
    {
        Look->MaxAngle = C.MaxAngle;
        Look->SetSkelControlStrength(C.Strength, 0.0f);
        Comp->UpdateSkeletonPose();
        ExpectVectorNear(C.Axis, Comp->SpaceBases[2].GetAxis(0));
        // The control turns the head without moving it. SpaceBases are relative to the component,
        // hence 15 and not 115.
        ExpectVectorNear({0, 0, 15}, Comp->SpaceBases[2].GetOrigin());
    }
}

TEST_F(SkelControlTest, ActivationBlendsTheStrengthOverItsTimes)
{
    USkelControlBase* Control = ConstructObject<USkelControlBase>(Comp);
    Control->BlendInTime = 0.4f;
    Control->BlendOutTime = 0.2f;
    // Starts from 0 at once, so the blend in covers its whole range: 0.1 of 0.4 s gives 0.25, and
    // 0.3 s more reaches 1.
    Control->SetSkelControlStrength(0.0f, 0.0f);
    Control->SetSkelControlActive(true);
    Control->TickSkelControl(0.1f, Comp);
    EXPECT_NEAR(Control->ControlStrength, 0.25f, 1e-5f);
    Control->TickSkelControl(0.3f, Comp);
    EXPECT_FLOAT_EQ(Control->ControlStrength, 1.0f);
    Control->SetSkelControlActive(false);
    Control->TickSkelControl(0.1f, Comp);
    // Half of the 0.2 s blend out has passed. The control already counts as inactive while its
    // strength is still running down.
    EXPECT_NEAR(Control->ControlStrength, 0.5f, 1e-5f);
    EXPECT_FALSE(Control->IsActive());
}

// The height of the flat ground. It is a global because the line check is a plain function
// pointer, which cannot carry a value of its own.
float GGroundZ = 0.0f;
bool GroundTrace(const USkeletalMeshComponent*, const FVector&, const FVector& End, FVector& OutHit)
{
    // The line hits if its end is at or below the ground; where it starts is not looked at. The
    // hit is put straight above the end, at the height of the ground.
    if (End.Z > GGroundZ)
        return false;
    OutHit = FVector(End.X, End.Y, GGroundZ);
    return true;
}

TEST_F(SkelControlTest, FootPlacementReachesTheGroundWithinItsAdjustments)
{
    UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
    USkelControlFootPlacement* Foot = ConstructObject<USkelControlFootPlacement>(Tree);
    Foot->FootOffset = 1.0f;
    Foot->MaxUpAdjustment = 10.0f;
    Foot->MaxDownAdjustment = 10.0f;
    Tree->SkelControlLists.push_back({FName(TEXT("LeftFoot")), Foot});
    UseTree(MakeSeqNode(Tree, TEXT("Idle"), TEXT("idle")));
    struct FCase
    {
        bool bTrace;
        bool bUpOnly;
        float Ground;
        // The foot rests at -20 and aims for the ground plus the offset of 1: ground at -15 gives
        // -14. Ground at -5 would need -4, but 10 up from -20 stops at -10. Two bones of 10 cannot
        // reach below -20 from a hip at 0.
        float FootZ;
    } Cases[] = {
        {true, false, -15.0f, -14.0f}, // 6 up
        {true, false, -5.0f, -10.0f},  // 16 up, limited to 10
        {true, false, -25.0f, -20.0f}, // 4 down, but the straight leg reaches no further
        {true, true, -25.0f, -20.0f},  // down refused
        {false, false, -15.0f, -20.0f}, {true, false, -40.0f, -20.0f}, // nothing within reach
    };
    // The check is a global shared with other tests, so it is kept here and put back after the
    // loop.
    const FFootPlacementLineCheck WorldCheck = GFootPlacementLineCheck;
    for (const FCase& C : Cases)
    {
        // Without a check there is no ground to find, and the foot keeps its animated place.
        GFootPlacementLineCheck = C.bTrace ? &GroundTrace : nullptr;
        GGroundZ = C.Ground;
        Foot->bOnlyEnableForUpAdjustment = C.bUpOnly;
        Comp->UpdateSkeletonPose();
        // Bones 3, 4 and 5 are the hip, knee and foot of the left leg.
        const FVector Hip = Comp->SpaceBases[3].GetOrigin();
        const FVector Knee = Comp->SpaceBases[4].GetOrigin();
        const FVector End = Comp->SpaceBases[5].GetOrigin();
        ExpectVectorNear({0, 0, C.FootZ}, End);
        EXPECT_NEAR((Knee - Hip).Size(), 10.0f, 1e-3f); // the limb keeps its lengths
        EXPECT_NEAR((End - Knee).Size(), 10.0f, 1e-3f);
    }
    GFootPlacementLineCheck = WorldCheck;
}
} // namespace
