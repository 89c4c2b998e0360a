// The per-bone mask node on the five-bone skeleton: branch weights, the
// mask weight's timing and permissions, rules, the local-player limit, two
// masks over one bone, mesh-space rotations and root motion.
#include "Development/Src/QuorGame/Anim/AnimNodeQuorBlendPerBone.h"

#include "Platform/Engine/Controller.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/Pawn.h"
#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"

using namespace QuorAnimKit;

namespace
{
// A leaf of a fixed pose (the reference pose with changes), a root-motion
// delta when given one, and blend permissions to refuse.
class UMaskTestPose : public UAnimNode, public IQuorRootMotionSource
{
    DECLARE_CLASS(UMaskTestPose, UAnimNode, CLASS_None, Engine)
public:
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override
    {
        FillRefPose(Atoms);
        for (const auto& [Bone, Atom] : Changes)
            if (size_t(Bone) < Atoms.size())
                Atoms[size_t(Bone)] = Atom;
        // Lets a test tell that a child was never asked, which the resulting pose alone cannot
        // show.
        ++Queries;
    }
    bool GetRootMotion(FBoneAtom& OutDelta) const override
    {
        // The delta is written even when the result is false, so a caller that adds it without
        // looking at the result gives itself away.
        OutDelta = RootMotion;
        return bHasRootMotion;
    }
    bool CanBlendTo() override { return bAllowIn; }
    bool CanBlendOutFrom() override { return bAllowOut; }

    std::vector<std::pair<int32, FBoneAtom>> Changes;
    FBoneAtom RootMotion;
    bool bHasRootMotion = false;
    bool bAllowIn = true, bAllowOut = true;
    int32 Queries = 0;
};
IMPLEMENT_CLASS(UMaskTestPose)

FBoneAtom RefAtom(int32 Bone, const FQuat& Rotation = FQuat::Identity)
{
    // Offsets from the parent bone, in the order root, spine, head, arm, jaw. They have to agree
    // with the test skeleton, since expected poses are built from them.
    static const FVector Positions[NumBones] = {{0, 0, 0}, {0, 0, 10}, {0, 0, 5}, {4, 0, 0}, {1, 0, -1}};
    return {Rotation, Positions[Bone], 1.0f};
}

void ExpectQuatNear(const FQuat& Expected, const FQuat& Actual, float Tolerance = 1e-3f)
{
    // q and -q are the same rotation.
    EXPECT_NEAR(Abs(Expected | Actual), 1.0f, Tolerance)
        << "expected (" << Expected.X << ", " << Expected.Y << ", " << Expected.Z << ", " << Expected.W
        << ") got (" << Actual.X << ", " << Actual.Y << ", " << Actual.Z << ", " << Actual.W << ")";
}

class QuorBlendPerBoneTest : public FQuorAnimTest
{
protected:
    // A mask node of a source and NumMasks mask children, all fixed poses,
    // as the component's tree.
    UAnimNodeQuorBlendPerBone* MakeMaskNode(int32 NumMasks)
    {
        // Each call builds a new node and replaces the fixture's pointers, so a loop over cases
        // starts without weights or branches of the last case.
        Node = MakeNode<UAnimNodeQuorBlendPerBone>(Comp, TEXT("Mask"));
        Poses.clear();
        // Child 0 is the source and mask N belongs to child N + 1, hence the "<=". Mixing the two
        // counts up is the easy mistake in these tests.
        for (int32 I = 0; I <= NumMasks; ++I)
        {
            UMaskTestPose* Pose =
                MakeNode<UMaskTestPose>(Comp, I == 0 ? TEXT("SourcePose") : TEXT("MaskPose"));
            Poses.push_back(Pose);
            // Adding a child also adds its mask, so Branch can be used before Init.
            Node->AddChild(FName(), Pose);
        }
        return Node;
    }
    void Branch(int32 Mask, const TCHAR* Bone, float Increase)
    {
        // Bone weights are worked out when the tree is initialised. A branch added later has no
        // effect until the node is told of an edit.
        Node->Masks[size_t(Mask)].Branches.push_back({FName(Bone), Increase});
    }
    void Init() { UseTree(Node); }
    void Tick(float DeltaSeconds) { Comp->TickAnimNodes(DeltaSeconds); }
    float ChildWeight(int32 Child) const { return Node->Children[size_t(Child)].Weight; }
    TArray<FBoneAtom> Pose()
    {
        TArray<FBoneAtom> Atoms;
        Node->GetBoneAtoms(Atoms);
        return Atoms;
    }

    UAnimNodeQuorBlendPerBone* Node = nullptr;
    std::vector<UMaskTestPose*> Poses;
};

struct FBranchCase
{
    const char* Name;
    const TCHAR* Bone;
    float Increase;
    std::vector<float> Weights; // root, spine, head, arm, jaw
};

TEST_F(QuorBlendPerBoneTest, BranchWeightsGrowBoneByBoneAndClamp)
{
    // A bone's weight is its parent's plus the increase, from the branch bone down, and at most 1.
    // With 0.25 from the spine: spine 0.25, head and arm 0.5, jaw 0.75. A root that is its own
    // parent must still be counted once, as 0.25.
    const FBranchCase Cases[] = {
        {"QuarterFromSpine", TEXT("spine"), 0.25f, {0, 0.25f, 0.5f, 0.5f, 0.75f}},
        {"HalfFromSpineClamps", TEXT("spine"), 0.5f, {0, 0.5f, 1, 1, 1}},
        {"WholeHead", TEXT("head"), 1.0f, {0, 0, 1, 0, 1}},
        {"RootIsItsOwnParent", TEXT("root"), 0.25f, {0.25f, 0.5f, 0.75f, 0.75f, 1}},
        {"MissingBoneSkipped", TEXT("tail"), 0.5f, {0, 0, 0, 0, 0}},
    };
    for (const FBranchCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        MakeMaskNode(1);
        Branch(0, C.Bone, C.Increase);
        Init();
        ExpectWeights(C.Weights, Node->Masks[0].BoneWeights);
    }
}

// A bone is listed when its weight differs from that of the bone before it in index order, and its
// parents up to the root come with it. For "Jaw" the weights are 0, 0, 0, 0, 1: bone 4 changes and
// brings 2, 1 and 0, but not the arm.
TEST_F(QuorBlendPerBoneTest, MeshSpaceListsTheChangesWithTheirParents)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Bone;
        std::vector<uint8> ChangeBones;
    };
    const FCase Cases[] = {
        {"Jaw", TEXT("jaw"), {0, 1, 2, 4}},
        {"Spine", TEXT("spine"), {0, 1}},
        {"Arm", TEXT("arm"), {0, 1, 2, 3, 4}},   // 0 -> 1 at arm, back to 0 at jaw
        {"Head", TEXT("head"), {0, 1, 2, 3, 4}}, // 0 -> 1 at head, 1 -> 0 at arm, 0 -> 1 at jaw
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        MakeMaskNode(1);
        // Set before Init, because the list is made along with the bone weights and only for
        // mesh-space blending.
        Node->RotationBlendType = 1;
        Branch(0, C.Bone, 1.0f);
        Init();
        EXPECT_EQ(C.ChangeBones,
                  std::vector<uint8>(Node->Masks[0].ChangeBones.begin(), Node->Masks[0].ChangeBones.end()));
    }
    MakeMaskNode(1);
    Branch(0, TEXT("jaw"), 1.0f);
    Init();
    EXPECT_TRUE(Node->Masks[0].ChangeBones.empty()) << "parent-frame blending lists nothing";
}

TEST_F(QuorBlendPerBoneTest, SetMaskWeightTimesTheChangeByItsSize)
{
    MakeMaskNode(2);
    Init();
    // Written directly, so that the mask starts halfway and the change asked for next is only 0.5.
    Node->Children[1].Weight = 0.5f;
    Node->SetMaskWeight(0, 1.0f, 0.4f);
    // The given time is for a change of 1, so a change of 0.5 takes 0.4 x 0.5 = 0.2.
    EXPECT_NEAR(Node->Masks[0].BlendTimeToGo, 0.2f, 1e-6f);
    EXPECT_TRUE(Node->Masks[0].bBlendPending);
    Tick(0.1f);
    // Half of the remaining 0.2 seconds covers half of the remaining 0.5: 0.5 + 0.25 = 0.75. The
    // first step that goes through also clears the pending flag.
    EXPECT_NEAR(ChildWeight(1), 0.75f, 1e-5f);
    EXPECT_FALSE(Node->Masks[0].bBlendPending);
    Tick(0.1f);
    EXPECT_FLOAT_EQ(ChildWeight(1), 1.0f);
    EXPECT_EQ(Node->Masks[0].BlendTimeToGo, 0.0f);

    // Over the top, at once.
    Node->SetMaskWeight(1, 2.0f, 0.0f);
    // The target of 2 is cut to 1, and with a time of 0 the weight is set within the call, without
    // a tick.
    EXPECT_FLOAT_EQ(Node->Masks[1].TargetWeight, 1.0f);
    EXPECT_FLOAT_EQ(ChildWeight(2), 1.0f);

    // Indices outside the masks change nothing.
    for (int32 Bad : {5, 2, -1})
    {
        // Two masks make 2 the first index past the end, though it is a valid child index.
        Node->SetMaskWeight(Bad, 0.0f, 0.0f);
        // Child 0 stays at 1 while both masks are full: the source's weight is not reduced by the
        // masks above it.
        ExpectWeights({1.0f, 1.0f, 1.0f}, Weights(Node));
        EXPECT_FLOAT_EQ(Node->Masks[0].TargetWeight, 1.0f);
    }
}

TEST_F(QuorBlendPerBoneTest, ARefusingChildHoldsTheChange)
{
    MakeMaskNode(1);
    Init();
    UMaskTestPose* Child = Poses[1];
    Child->bAllowIn = false;

    // At once: refused now, applied by the next tick.
    Node->SetMaskWeight(0, 1.0f, 0.0f);
    EXPECT_EQ(ChildWeight(1), 0.0f);
    // The refused change is turned into a very short blend, so any ordinary tick completes it. The
    // child still refuses at that tick, but is not asked again.
    EXPECT_FLOAT_EQ(Node->Masks[0].BlendTimeToGo, 0.0001f);
    Tick(0.05f);
    EXPECT_FLOAT_EQ(ChildWeight(1), 1.0f);

    // Over time: the pending change waits until the child allows it.
    Child->bAllowOut = false;
    // Going down asks the child whether it can be left, so bAllowOut counts here, and bAllowIn,
    // still false, does not.
    Node->SetMaskWeight(0, 0.0f, 1.0f);
    Tick(0.25f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(ChildWeight(1), 1.0f);
    EXPECT_TRUE(Node->Masks[0].bBlendPending);
    Child->bAllowOut = true;
    Tick(0.25f);
    // The two ticks spent waiting used up none of the blend time: only this one counts, for 0.25
    // of 1 second.
    EXPECT_NEAR(ChildWeight(1), 0.75f, 1e-5f);
    EXPECT_FALSE(Node->Masks[0].bBlendPending);

    // The node itself asks its children.
    Child->bAllowIn = false;
    // One refusing child is enough to refuse for the whole node, and each direction asks its own
    // permission.
    EXPECT_FALSE(Node->CanBlendTo());
    EXPECT_TRUE(Node->CanBlendOutFrom());
}

TEST_F(QuorBlendPerBoneTest, RulesSwitchTheMaskByOtherNodesWeights)
{
    struct FCase
    {
        const char* Name;
        bool bWithRule;
        const TCHAR* FirstNode;
        uint8 FirstTest;
        const TCHAR* SecondNode;
        uint8 SecondTest;
        float Weight;
    };
    // "Stance" shows its child 0: child 1 weighs 0.
    const FCase Cases[] = {
        {"NoRulesIsOff", false, nullptr, 0, nullptr, 0, 0.0f},
        {"EveryHalfHoldsIsOff", true, TEXT("Stance"), MASKTEST_Nothing, TEXT("Stance"), MASKTEST_NotFull,
         0.0f},
        {"FirstHalfFailsIsOn", true, TEXT("Stance"), MASKTEST_Some, TEXT("Stance"), MASKTEST_Nothing, 0.6f},
        {"SecondHalfFailsIsOn", true, TEXT("Stance"), MASKTEST_Nothing, TEXT("Stance"), MASKTEST_Full, 0.6f},
        {"UnknownTestNeverHoldsIsOn", true, TEXT("Stance"), 7, nullptr, 0, 0.6f},
        {"MissingNodePassedOver", true, TEXT("Nobody"), MASKTEST_Full, nullptr, 0, 0.0f},
        {"SequenceIsNoBlendNode", true, TEXT("StanceA"), MASKTEST_Full, nullptr, 0, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Node = MakeNode<UAnimNodeQuorBlendPerBone>(Comp, TEXT("Mask"));
        auto* Stance = MakeBlendNode<UAnimNodeBlendList>(2, TEXT("Stance"));
        Stance->Children[0].Anim->NodeName = FName(TEXT("StanceA"));
        Node->AddChild(FName(), Stance);
        Node->AddChild(FName(), MakeNode<UMaskTestPose>(Comp, TEXT("Over")));
        // Taken after both children are added, since adding one changes the array this reference
        // points into.
        FQuorBlendMask& Mask = Node->Masks[0];
        Mask.bRulesDecide = true;
        Mask.TargetWeight = 0.6f;
        if (C.bWithRule)
        {
            FQuorMaskRule Rule;
            Rule.First.NodeName = FName(C.FirstNode);
            Rule.First.WeightTest = C.FirstTest;
            Rule.First.TestedChild = 1;
            if (C.SecondNode)
                Rule.Second.NodeName = FName(C.SecondNode);
            Rule.Second.WeightTest = C.SecondTest;
            Rule.Second.TestedChild = 1;
            Mask.NodeRules.push_back(Rule);
        }
        Init();
        // A start between the two possible results, so that switching off and switching on both
        // have to move the weight.
        Node->Children[1].Weight = 0.3f;
        Tick(0.1f);
        // One tick brings the full change: rules set the weight at once, without a blend.
        EXPECT_FLOAT_EQ(ChildWeight(1), C.Weight);
    }
}

TEST_F(QuorBlendPerBoneTest, LocalPlayerOnlyMasksNeedALocallyControlledPawn)
{
    MakeMaskNode(1);
    Node->Masks[0].bLocalPlayerOnly = true;
    // Each step below adds one link of the chain from component to local player, and the mask must
    // stay off until the last is in place.
    Node->Masks[0].TargetWeight = 1.0f;
    Init();
    Tick(0.1f);
    EXPECT_EQ(ChildWeight(1), 0.0f) << "no owner";

    auto* Pawn = ConstructObject<APawn>(Comp);
    Comp->Attach(Pawn, nullptr, FMatrix::Identity);
    Tick(0.1f);
    EXPECT_EQ(ChildWeight(1), 0.0f) << "no controller";

    auto* Player = ConstructObject<APlayerController>(Comp);
    Pawn->Controller = Player;
    Tick(0.1f);
    EXPECT_EQ(ChildWeight(1), 0.0f) << "a controller without a local player";

    Player->Player = ConstructObject<ULocalPlayer>(Comp);
    Tick(0.1f);
    EXPECT_FLOAT_EQ(ChildWeight(1), 1.0f);
    // The pawn was attached as owner by hand, so the component is taken off it before the fixture
    // tears down.
    Comp->Detach();
}

TEST_F(QuorBlendPerBoneTest, OnlyTheSourceWeightedPassesItsPoseThrough)
{
    MakeMaskNode(1);
    Branch(0, TEXT("spine"), 1.0f);
    // Source and mask child disagree on the head, so any share of the mask would show in the
    // comparison.
    Poses[0]->Changes = {{Head, RefAtom(Head, QuarterPitch)}, {Spine, {FQuat::Identity, {0, 0, 12}, 1.0f}}};
    Poses[1]->Changes = {{Head, RefAtom(Head, ArmTurn)}};
    Init();
    const TArray<FBoneAtom> Atoms = Pose();
    TArray<FBoneAtom> Source;
    Poses[0]->GetBoneAtoms(Source);
    ASSERT_EQ(Atoms.size(), Source.size());
    for (size_t B = 0; B < Atoms.size(); ++B)
        EXPECT_TRUE(Atoms[B].Equals(Source[B])) << "bone " << B;
    // The unused branch is skipped before its pose is worked out, which saves the cost of its
    // whole subtree.
    EXPECT_EQ(Poses[1]->Queries, 0) << "an unweighted mask child is not asked";
}

// Masks share a bone from the last to the first: each takes its weight out of what the higher ones
// left, and the source gets the rest.
TEST_F(QuorBlendPerBoneTest, TheHigherMaskWinsTheBonesItCovers)
{
    MakeMaskNode(2);
    Branch(0, TEXT("head"), 1.0f);  // head, jaw
    Branch(1, TEXT("spine"), 1.0f); // spine, head, arm, jaw
    Poses[0]->Changes = {{Root, {FQuat::Identity, {1, 0, 0}, 1.0f}}};
    Poses[1]->Changes = {{Head, RefAtom(Head, QuarterPitch)}};
    Poses[2]->Changes = {{Spine, {FQuat::Identity, {0, 0, 20}, 1.0f}}};
    Init();
    Node->SetMaskWeight(0, 1.0f, 0.0f);
    Node->SetMaskWeight(1, 1.0f, 0.0f);
    TArray<FBoneAtom> Atoms = Pose();
    ExpectVectorNear({1, 0, 0}, Atoms[Root].Translation);   // the source keeps the root
    ExpectVectorNear({0, 0, 20}, Atoms[Spine].Translation); // mask 1
    ExpectQuatNear(FQuat::Identity, Atoms[Head].Rotation);  // mask 1 over mask 0

    // Mask 1 at half: the spine is shared with the source, the head with mask 0.
    Node->SetMaskWeight(1, 0.5f, 0.0f);
    Tick(0.0f);
    Atoms = Pose();
    // Mask 1 takes half of the spine and the source the other half: (20 + 10) / 2 = 15.
    ExpectVectorNear({0, 0, 15}, Atoms[Spine].Translation);
    // Mask 1 takes half of the head, unturned. Mask 0 covers the head fully and takes all of the
    // other half with its quarter pitch, leaving nothing for the source: half of 90 degrees is PI
    // / 4.
    ExpectQuatNear(FQuat(FVector(0, 1, 0), PI / 4), Atoms[Head].Rotation);
    ExpectVectorNear({0, 0, 5}, Atoms[Head].Translation);
    // The shares add up to 1; if they did not, the scale would move away from 1.
    EXPECT_NEAR(Atoms[Head].Scale, 1.0f, 1e-5f);
}

TEST_F(QuorBlendPerBoneTest, MeshSpaceKeepsTheMaskChildsWorldRotation)
{
    // The mask covers the head only; its child turns the spine a quarter
    // yaw and leaves the head straight on it.
    const FQuat QuarterYawTurn(FVector(0, 0, 1), PI / 2);
    // Type 0 blends rotations relative to the parent bone, type 1 as seen from the mesh.
    for (uint8 Type : {uint8(0), uint8(1)})
    {
        SCOPED_TRACE(int32(Type));
        MakeMaskNode(1);
        Node->RotationBlendType = Type;
        Branch(0, TEXT("head"), 1.0f);
        Poses[1]->Changes = {{Spine, RefAtom(Spine, QuarterYawTurn)}};
        Init();
        Node->SetMaskWeight(0, 1.0f, 0.0f);
        const TArray<FBoneAtom> Atoms = Pose();
        ExpectQuatNear(FQuat::Identity, Atoms[Spine].Rotation); // the source's spine
        // Parent frame: the head's own rotation; mesh space: the child's
        // turn of the head as seen from the mesh.
        ExpectQuatNear(Type == 0 ? FQuat::Identity : QuarterYawTurn, Atoms[Head].Rotation);
        // The mask covers the jaw as well, and in the child's pose it turns with the head.
        // Relative to the turned head it is therefore still straight.
        ExpectQuatNear(FQuat::Identity, Atoms[Jaw].Rotation);
    }
}

TEST_F(QuorBlendPerBoneTest, RootMotionIsSharedByTheRootsWeights)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Bone; // the mask's branch
        bool bSourceMoves;
        bool bMaskMoves;
        bool bFlag;
        FVector Delta;
    };
    // Each reported delta counts by its child's share of the root, and the sum is divided by the
    // shares that took part. Equal halves give (5, 5, 0). A lone mover with half the root gives
    // 0.5 x 10 / 0.5 = 10, its full motion.
    const FCase Cases[] = {
        {"HalfAndHalf", TEXT("root"), true, true, true, {5, 5, 0}},
        {"OneChildUnchanged", TEXT("root"), false, true, true, {0, 10, 0}},
        {"NoneReports", TEXT("root"), false, false, false, {0, 0, 0}},
        // The only mover has no share of the root: identity, not a division by 0.
        {"TotalZeroIsIdentity", TEXT("head"), false, true, true, {0, 0, 0}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        MakeMaskNode(1);
        // A root branch of increase 0.5 gives the mask half the root.
        Branch(0, C.Bone, 0.5f);
        Poses[0]->bHasRootMotion = C.bSourceMoves;
        // Both deltas are set in every case, so "NoneReports" also shows that a delta is not used
        // when its child returned false.
        Poses[0]->RootMotion = {FQuat::Identity, {10, 0, 0}, 1.0f};
        Poses[1]->bHasRootMotion = C.bMaskMoves;
        Poses[1]->RootMotion = {FQuat::Identity, {0, 10, 0}, 1.0f};
        Init();
        Node->SetMaskWeight(0, 1.0f, 0.0f);
        Pose();
        FBoneAtom Delta;
        // The flag tells that a child reported motion, not that there is any: it is true for
        // "TotalZeroIsIdentity" too.
        EXPECT_EQ(Node->GetRootMotion(Delta), C.bFlag);
        ExpectVectorNear(C.Delta, Delta.Translation);
        ExpectQuatNear(FQuat::Identity, Delta.Rotation);
    }
}

TEST_F(QuorBlendPerBoneTest, ChildrenCarryTheirMasksAndWeights)
{
    MakeMaskNode(2);
    EXPECT_EQ(Node->Masks.size(), 2u);
    EXPECT_EQ(Node->Children[0].Name, FName(TEXT("Source")));
    EXPECT_EQ(Node->Children[2].Name, FName(TEXT("Mask  1")));
    Node->Masks[1].TargetWeight = 0.7f;
    // Child 1 belongs to mask 0. Removing both together moves the old mask 1 down with its child,
    // and its target of 0.7 stays with the right pose.
    Node->RemoveChild(1);
    ASSERT_EQ(Node->Masks.size(), 1u);
    EXPECT_FLOAT_EQ(Node->Masks[0].TargetWeight, 0.7f) << "mask 0 went with child 1";

    // Initialisation refills masks that do not fit the children.
    Node->Masks.clear();
    Init();
    EXPECT_EQ(Node->Masks.size(), 1u);
    EXPECT_EQ(Node->Masks[0].BoneWeights.size(), size_t(NumBones));

    // The source takes the node's whole weight, a mask child its share.
    Node->SetMaskWeight(0, 0.25f, 0.0f);
    Tick(0.0f);
    // The totals come to 1.25: masks lie over the source and do not take weight from it.
    EXPECT_FLOAT_EQ(Node->Children[0].Anim->TotalWeightAccumulator, 1.0f);
    EXPECT_FLOAT_EQ(Node->Children[1].Anim->TotalWeightAccumulator, 0.25f);
}

TEST_F(QuorBlendPerBoneTest, WithoutAMeshNothingIsWritten)
{
    MakeMaskNode(1);
    Init();
    Comp->SkeletalMesh = nullptr;
    // Fewer atoms than the skeleton has bones, and one of them marked, so that both a resize and a
    // write would be noticed.
    TArray<FBoneAtom> Atoms(2, FBoneAtom::Identity);
    Atoms[1].Translation = {7, 7, 7};
    Node->GetBoneAtoms(Atoms);
    ASSERT_EQ(Atoms.size(), 2u);
    ExpectVectorNear({7, 7, 7}, Atoms[1].Translation);
    // The component outlives the test body, so it gets its mesh back before TearDown.
    Comp->SkeletalMesh = Mesh;
}

TEST_F(QuorBlendPerBoneTest, EditingABranchRebuildsAndClampsItsWeights)
{
    MakeMaskNode(1);
    Init();
    // Added after Init and above 1, so the bone weights are out of date until the edit is
    // reported.
    Branch(0, TEXT("head"), 3.0f);
    FProperty Changed;
    Changed.Name = FName(TEXT("PerBoneWeightIncrease"));
    Node->PostEditChange(&Changed);
    // The edit cuts the stored increase itself to 1, not just the weights made from it.
    EXPECT_FLOAT_EQ(Node->Masks[0].Branches[0].PerBoneWeightIncrease, 1.0f);
    ExpectWeights({0, 0, 1, 0, 1}, Node->Masks[0].BoneWeights);
    Changed.Name = FName(TEXT("BlendTimeToGo"));
    Node->PostEditChange(&Changed);
    // The name of the edited property decides what is redone. A new blend time marks the change as
    // pending, so the next tick asks the child's permission first.
    EXPECT_TRUE(Node->Masks[0].bBlendPending);
}
} // namespace
