/*
 * Drives the face and event overlays against a small live animation tree and checks how they are
 * spliced in, blended, counted and taken out again. The fixture wires the tree, hands it to Comp
 * and keeps pointers to the hubs, so a test can call a begin, set weights or positions, and read
 * the result from the nodes. Outside editor preview a finish only starts the blend out; the nodes
 * leave the tree during later calls of Frame, so a test that expects them gone must run frames
 * first. The last test checks where a core is inserted, on bare blend nodes without a component.
 */
#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"

#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"

namespace
{
// The five-bone figure's tree as the sample figure's is laid out:
//   AnimTree - FaceAnimHub (head branch) - Body: EventAnimHub - Game: Idle
//                                        |                   - Event: Offset (empty input)
//                                        - Face: (empty)
class QuorMeshOverlaysTest : public FQuorAnimTest
{
protected:
    void SetUp() override
    {
        FQuorAnimTest::SetUp();
        // The three classes are touched before StaticInitClasses runs, so that they are there when
        // it sets classes up.
        UAnimNodeQuorHub::StaticClass();
        UAnimNodeChangeByIdleType::StaticClass();
        UAnimNodeAimOffset::StaticClass();
        UObject::StaticInitClasses();
        Face = MakeFiveBoneFaceSet(nullptr);
        // The set has no outer and is held by a plain C++ pointer, so the root keeps it from
        // garbage collection. TearDown must undo it, for Extra as well.
        Face->AddToRoot();
        Extra = MakeFiveBoneAnimSet(nullptr, TEXT("Extra"));
        Extra->AddToRoot();
        Tree = ConstructObject<UAnimTree>(Comp);
        FaceHub = MakeNode<UAnimNodeBlendPerBone>(Tree, TEXT("FaceAnimHub"));
        FaceHub->BranchStartBoneName = {FName(TEXT("jaw"))};
        EventHub = MakeNode<UAnimNodeQuorHub>(Tree, TEXT("EventAnimHub"));
        Offset = MakeNode<UAnimNodeAimOffset>(Tree, TEXT("Offset"));
        // The null input is pushed straight into Children. It is the slot in which an event
        // overlay's core is expected to land.
        Offset->Children.push_back({FName(TEXT("Input")), nullptr, 1.0f});
        EventHub->AddChild(FName(TEXT("Game")), MakeSeqNode(Tree, TEXT("Idle"), TEXT("Idle")));
        EventHub->AddChild(FName(TEXT("Event")), Offset);
        FaceHub->AddChild(FName(TEXT("Body")), EventHub);
        // Child 1 starts empty with weight 0. The face tests read FaceHub->Children[1] and
        // Child2Weight, so the order of these two children matters.
        FaceHub->Children.push_back({FName(TEXT("Face")), nullptr, 0.0f});
        Tree->AddChild(FName(TEXT("Body")), FaceHub);
        Tree->FaceFXAnimations = Extra; // what the tree had before any face begin
        Comp->Animations = Tree;
        // Comes last, when the whole tree is wired. Tests that change the root or a child call it
        // again.
        Comp->InitAnimTree();
    }
    void TearDown() override
    {
        // GIsEditor is global and one test turns it on. Resetting it here also covers a test that
        // stopped at a failed ASSERT.
        GIsEditor = false;
        Face->RemoveFromRoot();
        Extra->RemoveFromRoot();
        FQuorAnimTest::TearDown();
    }
    // A fresh fixture for the next case of a table.
    void Restart()
    {
        // SetUp builds new objects and reassigns the members, so a node pointer taken before this
        // call must not be used after it.
        TearDown();
        SetUp();
    }
    // Gives null both when no node has the name and when the node found is not a T, so a null
    // check covers presence and type together.
    template <class T = UAnimNode> T* Node(const FName& Name) const { return Cast<T>(Comp->FindAnimNode(Name)); }
    // Ticks the tree and the overlays' tick functions, as the script does each frame.
    void Frame(float Delta)
    {
        // The tree goes first, so the two overlay functions see weights already advanced by Delta.
        Comp->TickAnimation(Delta);
        QuorFaceFxExecTickFunc(Comp);
        AnimControlExecTickFunc(Comp);
    }
    FVector JawTip() const { return Comp->GetBoneLocation(FName(TEXT("jaw"))); }

    UAnimSet* Face = nullptr;
    UAnimSet* Extra = nullptr;
    UAnimTree* Tree = nullptr;
    UAnimNodeBlendPerBone* FaceHub = nullptr;
    UAnimNodeQuorHub* EventHub = nullptr;
    UAnimNodeAimOffset* Offset = nullptr;
};

// Follows one face overlay through its life: a blend in over 0.1 s, play, a blend out of the same
// length and removal.
TEST_F(QuorMeshOverlaysTest, AFaceOverlayBlendsInPlaysItsClipAndIsGoneAfterItsBlendOut)
{
    // A tick of zero length poses the tree without moving time on, which gives a rest position to
    // compare with during play and after removal.
    Comp->TickAnimation(0.0f);
    const FVector RestJaw = JawTip();
    QuorFaceFxBegin(Comp, Face);
    EXPECT_EQ(Comp->FaceOverlayCount, 1);
    auto* Core = Node<UAnimNodeQuorHub>(NAME_FaceAnimCore);
    auto* Main = Node<UAnimNodeQuorHub>(NAME_FaceAnimCoreMain);
    auto* Leaf = Node<UAnimNodeFaceFX>(NAME_FaceAnimSeqMain);
    ASSERT_TRUE(Core && Main && Leaf && Node<UAnimNodeFaceFX>(NAME_FaceAnimSeqBlend));
    EXPECT_EQ(FaceHub->Children[1].Anim, Core) << "an empty face input takes the core";
    EXPECT_EQ(Core->Children[0].Anim, Main);
    // The core's second child is the place for an older main; it stays empty until a second begin.
    EXPECT_EQ(Core->Children[1].Anim, nullptr);
    // "FX_EVT"/"Idle_01" is that sequence of that set, played from 0.
    EXPECT_EQ(Leaf->AnimSeq, Face->FindSequenceByName(FName(TEXT("Idle_01"))));
    EXPECT_EQ(Leaf->CurrentTime, 0.0f);
    EXPECT_EQ(Tree->FaceFXAnimations, Face);
    EXPECT_FLOAT_EQ(FaceHub->Child2Weight, 0.001f);
    EXPECT_FLOAT_EQ(FaceHub->BlendTimeToGo, 0.1f);

    Frame(0.05f);
    // A straight blend from 0.001 over 0.1 s stands at about 0.5005 halfway, which the tolerance
    // allows for.
    EXPECT_NEAR(FaceHub->Child2Weight, 0.5f, 0.01f);
    Frame(0.05f);
    EXPECT_FLOAT_EQ(FaceHub->Child2Weight, 1.0f);
    Frame(0.4f);
    // The clip has run since the begin, blend in included: 0.05 + 0.05 + 0.4 = 0.5.
    EXPECT_NEAR(Leaf->CurrentTime, 0.5f, 1e-4f);
    EXPECT_GT((JawTip() - RestJaw).Size(), 0.1f) << "the jaw moves with the clip";

    QuorFaceFxFinish(Comp);
    // A count of 0 means nothing is begun but the overlay is still in the tree; -1 means there is
    // no overlay at all.
    EXPECT_EQ(Comp->FaceOverlayCount, 0);
    Frame(0.05f);
    EXPECT_NE(Node(NAME_FaceAnimCoreMain), nullptr) << "still blending out";
    Frame(0.05f);
    // The frame before used up the 0.1 s. This one adds no time but gives the tick functions
    // another pass to take the faded overlay out.
    Frame(0.0f);
    EXPECT_EQ(Comp->FaceOverlayCount, -1);
    EXPECT_EQ(Node(NAME_FaceAnimCoreMain), nullptr);
    EXPECT_EQ(Node(NAME_FaceAnimSeqMain), nullptr);
    // The old pointers can still be read because removed nodes are only marked for kill, and no
    // collection has run here.
    EXPECT_TRUE(Main->IsPendingKill() && Leaf->IsPendingKill());
    // A killed node left in the tick list would still be reached by later ticks.
    for (UAnimNode* Listed : Comp->AnimTickArray)
        EXPECT_FALSE(Listed->IsPendingKill()) << Listed->NodeName.ToString().ToUtf8();
    EXPECT_EQ(Tree->FaceFXAnimations, Extra) << "the tree's face animations come back";
    ExpectVectorNear(RestJaw, JawTip());
}

// One row for both overlays: how often to begin and finish, the count expected afterwards, and
// whether the core should then hold an older main as its second child.
struct FCountCase
{
    const char* What;
    int32 Begins;
    int32 Finishes;
    int32 Count;
    bool bOldMain;
};

// No frame is run, so no blend ends and the counts show the calls alone. Two begins and one finish
// give 2 - 1 = 1; one begin and three finishes stop at 0; a finish with none begun leaves -1.
TEST_F(QuorMeshOverlaysTest, CountsFollowBeginsAndFinishesOfBothOverlays)
{
    const FCountCase Cases[] = {
        {"one begin", 1, 0, 1, false},
        {"two begins, one finish", 2, 1, 1, true},
        {"a finish with none begun", 0, 1, -1, false},
        {"more finishes than begins", 1, 3, 0, false},
    };
    for (const FCountCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Restart();
        for (int32 i = 0; i < C.Begins; ++i)
        {
            QuorFaceFxBegin(Comp, Face);
            AnimControlBegin(Comp, {});
        }
        for (int32 i = 0; i < C.Finishes; ++i)
        {
            QuorFaceFxFinish(Comp);
            AnimControlFinish(Comp);
        }
        EXPECT_EQ(Comp->FaceOverlayCount, C.Count);
        EXPECT_EQ(Comp->EventOverlayCount, C.Count);
        for (const FName* CoreName : {&NAME_FaceAnimCore, &NAME_EventAnimCore})
            if (auto* Core = Node<UAnimNodeQuorHub>(*CoreName); Core && C.Begins > 0)
            {
                // The size is checked first because a core may have no second child to look at.
                auto* Old = Core->Children.size() > 1 ? Cast<UAnimNodeQuorHub>(Core->Children[1].Anim) : nullptr;
                EXPECT_EQ(Old != nullptr, C.bOldMain);
                if (Old)
                {
                    EXPECT_TRUE(Old->NodeName == NAME_FaceAnimCoreMainOld || Old->NodeName == NAME_EventAnimCoreMainOld);
                }
                // The core shows the older main while there is one.
                EXPECT_FLOAT_EQ(Core->Position, C.bOldMain ? 1.0f : 0.0f);
            }
    }
}

TEST_F(QuorMeshOverlaysTest, AFaceBeginWithoutTheHubDoesNothing)
{
    // The hub is looked up by name, so renaming it hides it. The begin must then leave the count,
    // the tree and its face animations as they were.
    FaceHub->NodeName = FName(TEXT("SomethingElse"));
    QuorFaceFxBegin(Comp, Face);
    EXPECT_EQ(Comp->FaceOverlayCount, -1);
    EXPECT_EQ(Node(NAME_FaceAnimCore), nullptr);
    EXPECT_EQ(Tree->FaceFXAnimations, Extra);
}

struct FBlendGameCase
{
    const char* What;
    bool bBegun;
    float Weight;
    float Target; // the hub's target afterwards; -1: unchanged
};

// Weight is the game's share, so the hub's target is the rest: 0.25 gives 0.75. With no overlay up
// it is the other way round: a full weight sets the target to 0 and a part weight is ignored.
TEST_F(QuorMeshOverlaysTest, BlendGameIgnoresFullWeightsWhileAnOverlayIsUp)
{
    const FBlendGameCase Cases[] = {
        {"up, full weight", true, 1.0f, -1.0f},
        {"up, part weight", true, 0.25f, 0.75f},
        {"down, full weight", false, 1.0f, 0.0f},
        {"down, part weight", false, 0.25f, -1.0f},
    };
    for (const FBlendGameCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Restart();
        if (C.bBegun)
        {
            QuorFaceFxBegin(Comp, Face);
            AnimControlBegin(Comp, {});
        }
        // Set after the begins, which steer the hubs themselves. No row's target is 0.5, so
        // finding it again proves that the call changed nothing.
        FaceHub->Child2WeightTarget = 0.5f;
        EventHub->TargetPosition = 0.5f;
        QuorFaceFxSetBlendGame(Comp, C.Weight, 0.2f);
        AnimControlSetBlendGame(Comp, C.Weight, 0.2f);
        const float Expected = C.Target < 0.0f ? 0.5f : C.Target;
        EXPECT_FLOAT_EQ(FaceHub->Child2WeightTarget, Expected);
        EXPECT_FLOAT_EQ(EventHub->TargetPosition, Expected);
    }
}

// The value is the first leaf's weight and the second leaf gets the rest, so 0.25 gives 0.25 and
// 0.75. With a blend time of 0 it holds at once, without a frame.
TEST_F(QuorMeshOverlaysTest, BlendMainCrossFadesTheMainsLeaves)
{
    QuorFaceFxBegin(Comp, Face);
    AnimControlBegin(Comp, {});
    QuorFaceFxSetBlendMain(Comp, 0.25f, 0.0f);
    AnimControlSetBlendMain(Comp, 0.0f, 0.0f);
    ExpectWeights({0.25f, 0.75f}, Weights(Node<UAnimNodeQuorHub>(NAME_FaceAnimCoreMain)));
    ExpectWeights({0.0f, 1.0f}, Weights(Node<UAnimNodeQuorHub>(NAME_EventAnimCoreMain)));
}

// No frame is run: in preview the begin sets full weight itself, and the finish takes the count
// from 1 straight to -1, skipping the state of 0.
TEST_F(QuorMeshOverlaysTest, InEditorPreviewTheOverlaysSnapInAndAFinishRemovesThemAtOnce)
{
    GIsEditor = true;
    QuorFaceFxBegin(Comp, Face);
    AnimControlBegin(Comp, {Extra});
    EXPECT_FLOAT_EQ(FaceHub->Child2Weight, 1.0f);
    EXPECT_FLOAT_EQ(EventHub->Position, 1.0f);
    QuorFaceFxFinish(Comp);
    AnimControlFinish(Comp);
    EXPECT_EQ(Comp->FaceOverlayCount, -1);
    EXPECT_EQ(Comp->EventOverlayCount, -1);
    EXPECT_EQ(Node(NAME_FaceAnimCoreMain), nullptr);
    EXPECT_EQ(Node(NAME_EventAnimCoreMain), nullptr);
    EXPECT_FLOAT_EQ(FaceHub->Child2Weight, 0.0f);
}

TEST_F(QuorMeshOverlaysTest, AnEventOverlayPlaysItsSetsClipAndGivesTheSetsBack)
{
    Comp->TickAnimation(0.0f);
    const FVector RestHead = Comp->GetBoneLocation(FName(TEXT("jaw")));
    Comp->AnimSets.push_back(Extra); // already there once: one copy stays
    AnimControlBegin(Comp, {Extra});
    EXPECT_EQ(Comp->EventOverlayCount, 1);
    // Set, the Extra pushed above and the Extra brought by the begin: 1 + 1 + 1 = 3. A set already
    // listed is added again.
    ASSERT_EQ(Comp->AnimSets.size(), 3u);
    auto* Core = Node<UAnimNodeQuorHub>(NAME_EventAnimCore);
    ASSERT_NE(Core, nullptr);
    EXPECT_EQ(Offset->Children[0].Anim, Core) << "the core goes under the event input's first child";
    auto* Main = Node<UAnimNodeSequence>(NAME_EventAnimSeqMain);
    auto* Blend = Node<UAnimNodeSequence>(NAME_EventAnimSeqBlend);
    ASSERT_TRUE(Main && Blend);
    // At rate 0 the leaves do not advance on their own; the position calls below decide what they
    // show.
    EXPECT_EQ(Main->Rate, 0.0f);
    EXPECT_EQ(Main->GameFlags & SEQFLAG_OverlayPosition, 0u);

    // The slot picks the leaf; the second value is not read.
    AnimControlSetAnimPosition(Comp, FName(TEXT("Main")), 12345, FName(TEXT("Nod")), 0.5f, false);
    AnimControlSetAnimPosition(Comp, FName(TEXT("Blend")), 0, FName(TEXT("Lift")), 0.25f, false);
    EXPECT_EQ(Main->AnimSeqName, FName(TEXT("Nod")));
    EXPECT_FLOAT_EQ(Main->CurrentTime, 0.5f);
    EXPECT_EQ(Blend->AnimSeqName, FName(TEXT("Lift")));
    EXPECT_FLOAT_EQ(Blend->CurrentTime, 0.25f);
    EXPECT_TRUE(Main->GameFlags & SEQFLAG_OverlayPosition);
    EXPECT_TRUE(Blend->GameFlags & SEQFLAG_OverlayPosition);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(EventHub->Position, 1.0f);
    EXPECT_GT((Comp->GetBoneLocation(FName(TEXT("jaw"))) - RestHead).Size(), 1.0f) << "the nod shows";

    AnimControlFinish(Comp);
    Frame(0.1f);
    Frame(0.0f);
    EXPECT_EQ(Comp->EventOverlayCount, -1);
    EXPECT_EQ(Node(NAME_EventAnimCoreMain), nullptr);
    // Only the begin's copy of Extra goes. Removing every match would also take the one that was
    // listed before.
    EXPECT_EQ(Comp->AnimSets, (TArray<UAnimSet*>{Set, Extra}));
    EXPECT_TRUE(Comp->EventOverlayAnimSets.empty());
    ExpectVectorNear(RestHead, Comp->GetBoneLocation(FName(TEXT("jaw"))));
}

// Without a tree or hub, the begin makes a hub the new root. The old root becomes child 0, so the
// game's animation still plays, and the core goes directly under child 1.
TEST_F(QuorMeshOverlaysTest, AnEventBeginOnABareRootPutsAHubOverIt)
{
    UAnimNodeSequence* Bare = MakeSeqNode(Comp, TEXT("Bare"), TEXT("Idle"));
    Comp->Animations = Bare;
    Comp->InitAnimTree();
    AnimControlBegin(Comp, {});
    auto* Hub = Cast<UAnimNodeQuorHub>(Comp->Animations);
    ASSERT_NE(Hub, nullptr);
    EXPECT_EQ(Hub->NodeName, NAME_EventAnimHub);
    EXPECT_EQ(Hub->Children[0].Anim, Bare);
    auto* Core = Cast<UAnimNodeQuorHub>(Hub->Children[1].Anim);
    ASSERT_NE(Core, nullptr);
    EXPECT_EQ(Core->NodeName, NAME_EventAnimCore);
    EXPECT_NE(Node(NAME_EventAnimCoreMain), nullptr);
}

TEST_F(QuorMeshOverlaysTest, TheEventAimFollowsTheActiveIdlesAim)
{
    auto* Idle = MakeNode<UAnimNodeChangeByIdleType>(Tree, TEXT("AnimNodeChangeByIdleType"));
    // Both share their name with the event branch's own node, so the name alone does not tell the
    // three apart.
    auto* AimA = MakeNode<UAnimNodeAimOffset>(Tree, TEXT("Offset"));
    auto* AimB = MakeNode<UAnimNodeAimOffset>(Tree, TEXT("Offset"));
    // Two profiles with the second current set AimB apart from AimA, so copying from the inactive
    // child would fail the checks below.
    AimB->Profiles.resize(2);
    AimB->Profiles[1].ProfileName = FName(TEXT("Second"));
    AimB->CurrentProfileIndex = 1;
    Idle->AddChild(FName(TEXT("A")), AimA);
    Idle->AddChild(FName(TEXT("B")), AimB);
    EventHub->Children[0].Anim = Idle;
    Comp->InitAnimTree();
    // A blend time of 0 makes B the active child before the begin reads it.
    Idle->SetActiveChild(1, 0.0f);
    AnimControlBegin(Comp, {});
    ASSERT_EQ(Offset->Profiles.size(), 2u);
    EXPECT_EQ(Offset->Profiles[1].ProfileName, FName(TEXT("Second")));
    EXPECT_EQ(Offset->CurrentProfileIndex, 1);
}

TEST(QuorMeshOverlayCoreTest, TheCoreGoesDownTheEventInputsFirstChildren)
{
    appRegisterAnimationClasses();
    UObject::StaticInitClasses();
    // Makes a blend node with the given number of empty children.
    auto Blend = [](int32 Children)
    {
        auto* Node = ConstructObject<UAnimNodeBlendBase>();
        Node->Children.resize(size_t(Children));
        return Node;
    };
    struct FCase
    {
        const char* What;
        UAnimNodeBlendBase* Input; // the hub's child 1
        UAnimNodeBlendBase* Expected; // whose child 0 the core becomes; null: the hub's child 1
    };
    // From the hub's child 1 the path runs through first children: Middle, then Deep, whose empty
    // child 0 takes the core. Middle's second child is not followed.
    UAnimNodeBlendBase* Deep = Blend(1);
    UAnimNodeBlendBase* Middle = Blend(2);
    Middle->Children[0].Anim = Deep;
    // Being childless counts differently by depth. Directly under the hub such a blend is replaced
    // by the core; below another blend, as here, it is given a child 0 to hold it.
    UAnimNodeBlendBase* Empty = Blend(0);
    UAnimNodeBlendBase* Above = Blend(1);
    Above->Children[0].Anim = Empty;
    const FCase Cases[] = {
        {"no input", nullptr, nullptr},
        {"an input without children", Blend(0), nullptr},
        {"a chain", Middle, Deep},
        {"a chain ending in a childless blend", Above, Empty},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // The hub starts with child 0 alone, so in the case without input the insertion has to
        // create child 1 itself.
        UAnimNodeBlendBase* Hub = Blend(1);
        if (C.Input)
            Hub->Children.push_back({FName(TEXT("Event")), C.Input, 0.0f});
        UAnimNodeBlendBase* Core = Blend(0);
        InsertOverlayCore(Hub, Core);
        if (C.Expected)
            EXPECT_EQ(C.Expected->Children[0].Anim, Core);
        else
            EXPECT_EQ(Hub->Children[1].Anim, Core);
    }
}
} // namespace
