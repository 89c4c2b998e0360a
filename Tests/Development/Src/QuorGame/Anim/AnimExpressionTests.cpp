// The animation-expression asset: every op, lists and choices, bad node
// and slot indices, cycles; Apply on the five-bone skeleton (a round trip
// through the channels leaves the pose as it was); the expression node and
// the IK node's ground traces.
#include "Development/Src/QuorGame/Anim/AnimExpression.h"

#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"
#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"
#include "Tests/Support/WorldGeometryTestKit.h"

#include <cmath>

using namespace QuorAnimKit;

namespace
{
// What Left and Right mean depends on the op: operand nodes for arithmetic, a bone slot in Left
// for the channel readers, a first cell in Left for lists and choices. In a cell, Left is the
// value's node and Right the next cell. -1 stands for none.
FAnimExprNode ExprNode(uint8 Op, float Constant = 0.0f, int32 Left = -1, int32 Right = -1)
{
    FAnimExprNode N;
    N.Op = Op;
    N.Constant = Constant;
    N.Left = Left;
    N.Right = Right;
    return N;
}

// Root is the index of the node whose value goes to the channel. Channels count from 1: scale x,
// y, z are 1 to 3, rotation 4 to 6 and translation 7 to 9.
FAnimExpression Drive(int32 Slot, uint8 Channel, int32 Root)
{
    FAnimExpression E;
    E.BoneSlot = Slot;
    E.Channel = Channel;
    E.RootNode = Root;
    return E;
}

void ExpectQuatNear(const FQuat& Expected, const FQuat& Actual, float Tolerance = 1e-4f)
{
    // The dot product of two unit quaternions is 1 or -1 for the same rotation, hence the Abs. It
    // is the cosine of half the angle between them, so a tolerance of 1e-4 lets through about 1.6
    // degrees.
    EXPECT_NEAR(Abs(Expected | Actual), 1.0f, Tolerance)
        << "expected (" << Expected.X << ", " << Expected.Y << ", " << Expected.Z << ", " << Expected.W
        << ") got (" << Actual.X << ", " << Actual.Y << ", " << Actual.Z << ", " << Actual.W << ")";
}

class AnimExpressionTest : public FQuorAnimTest
{
protected:
    // The order of the names sets the slot numbers that nodes and expressions use. A name need not
    // be a bone of the mesh.
    UAnimExpressionAsset* MakeAsset(std::initializer_list<const TCHAR*> Names = {})
    {
        auto* Asset = ConstructObject<UAnimExpressionAsset>(Comp);
        for (const TCHAR* Name : Names)
            Asset->BoneNames.push_back(FString(Name));
        return Asset;
    }
    // The reference pose with the head pitched and moved, the arm scaled.
    TArray<FBoneAtom> PosedAtoms() const
    {
        TArray<FBoneAtom> Atoms;
        for (const FMeshBone& Bone : Mesh->RefSkeleton)
            Atoms.push_back({Bone.Orientation, Bone.Position, 1.0f});
        // The tilted axis spreads the turn over all three Euler angles, so a channel that is lost
        // or swapped shows in the result.
        Atoms[Head].Rotation = FQuat(FVector(0.3f, 1, 0.2f).SafeNormal(), 0.7f);
        Atoms[Head].Translation = {0.5f, -2, 5};
        Atoms[Arm].Scale = 1.5f;
        return Atoms;
    }
};

struct FOpCase
{
    uint8 Op;
    float L, R;
    float Expected;
};

// Pins each op number to its arithmetic, since content stores the numbers themselves. Angles are
// in degrees: op 1 of 30 is 0.5, and op 4 turns 0.5 back into 30.
TEST_F(AnimExpressionTest, EveryOpOfTwoConstants)
{
    // Ops 18 and 23 both give a remainder with the sign of the left side, but 23 first cuts its
    // operands to whole numbers: 7.9 and 3.2 become 7 and 3, leaving 1. A right side of 0.5 is cut
    // to 0, and the result is then 0. Numbers past the last op, such as 42 and 255, give 0 as
    // well.
    const FOpCase Cases[] = {
        {0, 2, 3, 0},     {1, 30, 0, 0.5f}, {2, 60, 0, 0.5f},    {3, 45, 0, 1},         {4, 0.5f, 0, 30},
        {5, 0.5f, 0, 60}, {6, 1, 0, 45},    {7, 1, 0, 45},       {8, 1, 0, 2.7182818f}, {9, -3, 0, 3},
        {10, 2, 3, 8},    {11, 9, 0, 3},    {12, 2, 3, 2},       {13, 2, 3, 3},         {16, 2, 3, 0},
        {17, 2, 3, 0},    {18, 7, 3, 1},    {18, -7, 3, -1},     {19, 2, 3, 5},         {20, 2, 3, -1},
        {21, 2, 3, 6},    {22, 2, 4, 0.5f}, {23, 7.9f, 3.2f, 1}, {23, -7.9f, 3, -1},    {23, 7, 0.5f, 0},
        {24, 2, 2, 1},    {24, 2, 3, 0},    {25, 3, 2, 1},       {25, 2, 2, 0},         {26, 2, 2, 1},
        {26, 1, 2, 0},    {27, 2, 3, 1},    {27, 3, 3, 0},       {28, 3, 3, 1},         {28, 4, 3, 0},
        {29, 2, 5, 1},    {29, 0, 5, 0},    {29, 2, 0, 0},       {30, 0, 0, 0},         {30, 0, 5, 1},
        {30, 2, 0, 1},    {31, 2, 3, 0},    {42, 2, 3, 0},       {255, 2, 3, 0},
    };
    UAnimExpressionAsset* Asset = MakeAsset();
    for (const FOpCase& C : Cases)
    {
        // Nodes 0 and 1 hold the constants and node 2 applies the op to them, so evaluation starts
        // at node 2.
        Asset->ExprNodes = {ExprNode(EXPR_Constant, C.L), ExprNode(EXPR_Constant, C.R),
                            ExprNode(C.Op, 0, 0, 1)};
        EXPECT_NEAR(Asset->Evaluate(2), C.Expected, 1e-5f)
            << "op " << int32(C.Op) << " (" << C.L << ", " << C.R << ")";
    }
    Asset->ExprNodes = {ExprNode(EXPR_Constant, 1), ExprNode(EXPR_Constant, 0), ExprNode(EXPR_Div, 0, 0, 1)};
    EXPECT_TRUE(std::isinf(Asset->Evaluate(2))) << "division by zero follows the float rules";
    Asset->ExprNodes = {ExprNode(EXPR_Constant, 32.5f)};
    EXPECT_FLOAT_EQ(Asset->Evaluate(0), 32.5f);
}

TEST_F(AnimExpressionTest, BoneReadingOpsReadTheSlotsChannels)
{
    UAnimExpressionAsset* Asset = MakeAsset({TEXT("Driver")});
    Asset->UnitScale = 2.0f;
    // The slot is found though no bone has this name. The setters below depend on it being slot 0.
    ASSERT_EQ(Asset->FindSlot(Mesh, TEXT("Driver")), 0);
    // Setters and getters take engine units, while the ops read asset units, divided by UnitScale:
    // 2, 4, 6 become 1, 2, 3. Rotation and scale are not divided.
    Asset->SetTranslation(0, {2, 4, 6}); // engine units: 1, 2, 3 in the asset's
    Asset->SetRotation(0, {10, 20, 30});
    Asset->SetScale(0, {1.5f, 2.5f, 3.5f});
    // In op order from EXPR_TranslationX to EXPR_LastOp, so an op's distance from the first is its
    // place here. A new reading op needs its value added.
    const float Expected[] = {1, 2, 3, 10, 20, 30, 1.5f, 2.5f, 3.5f};
    for (uint8 Op = EXPR_TranslationX; Op <= EXPR_LastOp; ++Op)
    {
        Asset->ExprNodes = {ExprNode(Op, 0, 0)};
        EXPECT_FLOAT_EQ(Asset->Evaluate(0), Expected[Op - EXPR_TranslationX]) << "op " << int32(Op);
        Asset->ExprNodes = {ExprNode(Op, 0, -1)};
        EXPECT_EQ(Asset->Evaluate(0), 0.0f) << "slot -1, op " << int32(Op);
        Asset->ExprNodes = {ExprNode(Op, 0, 1)};
        EXPECT_EQ(Asset->Evaluate(0), 0.0f) << "slot past the names, op " << int32(Op);
    }
    ExpectVectorNear({2, 4, 6}, Asset->GetTranslation(0));
    // Slot 1 does not exist; the getter answers with zeros as the ops do.
    ExpectVectorNear({0, 0, 0}, Asset->GetTranslation(1));
}

TEST_F(AnimExpressionTest, ListsAverageAndChoicesTakeTheirBranch)
{
    UAnimExpressionAsset* Asset = MakeAsset();
    // 0: average of the cells 1 -> 2 -> 3, holding 4, 5, 6.
    Asset->ExprNodes = {ExprNode(EXPR_Average, 0, 1), ExprNode(0, 0, 4, 2),
                        ExprNode(0, 0, 5, 3),         ExprNode(0, 0, 6, -1),
                        ExprNode(EXPR_Constant, 1),   ExprNode(EXPR_Constant, 2),
                        ExprNode(EXPR_Constant, 6),   ExprNode(EXPR_Average, 0, -1)};
    // The cells name nodes 4, 5 and 6, whose constants are 1, 2 and 6: 9 / 3 = 3. The cells' own
    // op of 0 plays no part, since a list uses only their links.
    EXPECT_FLOAT_EQ(Asset->Evaluate(0), 3.0f);
    // Node 7 has no first cell, so there is nothing to divide by, and the result is 0, not the NaN
    // of 0 / 0.
    EXPECT_EQ(Asset->Evaluate(7), 0.0f) << "an empty list";

    // 0: choice of cell 1 (condition 4, then-cell 2 (value 5, else-cell 3 (value 6))).
    for (float Condition : {0.0f, 2.0f})
    {
        Asset->ExprNodes = {ExprNode(EXPR_Choice, 0, 1),
                            ExprNode(0, 0, 4, 2),
                            ExprNode(0, 0, 5, 3),
                            ExprNode(0, 0, 6, -1),
                            ExprNode(EXPR_Constant, Condition),
                            ExprNode(EXPR_Constant, 10),
                            ExprNode(EXPR_Constant, 20)};
        // Any condition other than zero takes the then-cell, which is why 2 is tried and not 1.
        EXPECT_FLOAT_EQ(Asset->Evaluate(0), Condition != 0.0f ? 10.0f : 20.0f) << Condition;
    }
    // The condition in node 2 is 0, so the else-cell is wanted, but the chain leads to cell 9 of a
    // three-node asset.
    Asset->ExprNodes = {ExprNode(EXPR_Choice, 0, 1), ExprNode(0, 0, 2, 9), ExprNode(EXPR_Constant, 0)};
    EXPECT_EQ(Asset->Evaluate(0), 0.0f) << "a branch cell outside the nodes";
}

TEST_F(AnimExpressionTest, BadNodesGiveZeroAndACycleIsReportedOnce)
{
    UAnimExpressionAsset* Asset = MakeAsset();
    // A single node, so operand 5 lies past the end and -1 before the start. Each counts as 0, and
    // the sum is 0.
    Asset->ExprNodes = {ExprNode(EXPR_Add, 0, 5, -1)};
    EXPECT_EQ(Asset->Evaluate(-1), 0.0f);
    EXPECT_EQ(Asset->Evaluate(1), 0.0f);
    EXPECT_EQ(Asset->Evaluate(0), 0.0f) << "operands outside the nodes";

    struct FCase
    {
        const char* Name;
        TArray<FAnimExprNode> Nodes;
    };
    // The loops close in different ways. "ChoiceLoop" has a true condition and its then-cell leads
    // back to the choice itself. In "ListLoop" no value repeats; cell 1 is its own next cell, so a
    // walk along the cells would never end.
    const FCase Cases[] = {
        {"SelfSum", {ExprNode(EXPR_Add, 0, 0, 0)}},
        {"TwoNodeLoop", {ExprNode(EXPR_Sin, 0, 1), ExprNode(EXPR_Cos, 0, 0)}},
        {"ChoiceLoop",
         {ExprNode(EXPR_Choice, 0, 1), ExprNode(0, 0, 2, 3), ExprNode(EXPR_Constant, 1), ExprNode(0, 0, 0)}},
        {"ListLoop", {ExprNode(EXPR_Average, 0, 1), ExprNode(0, 0, 2, 1), ExprNode(EXPR_Constant, 1)}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A new asset for each case, and each expects its own warning: the report is made once per
        // asset, not once per run.
        UAnimExpressionAsset* Looping = MakeAsset();
        Looping->ExprNodes = C.Nodes;
        TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
        // The whole evaluation gives 0, not just the repeated node. In "TwoNodeLoop", a 0 for the
        // inner repeat alone would give cos 0 = 1 and then the sine of 1 degree, about 0.017.
        EXPECT_EQ(Looping->Evaluate(0), 0.0f);
        EXPECT_EQ(Looping->Evaluate(0), 0.0f);
        // Two evaluations, one line: an asset is evaluated again and again, and a warning each
        // time would flood the log.
        EXPECT_EQ(Warnings.Lines.size(), 1u);
    }
}

// Apply splits each atom into channels, runs the expressions and builds the atom again. Writing
// back what was read must undo the split exactly, whatever rest matrix, rest rotation or rotation
// mode lies between.
TEST_F(AnimExpressionTest, ChannelsAtTheirDecomposedValuesLeaveThePose)
{
    // Every channel of every slot set to what it reads, in both rotation
    // modes, with a rest matrix that turns and moves the slot.
    for (uint8 Mode : {uint8(0), uint8(1)})
    {
        SCOPED_TRACE(int32(Mode));
        UAnimExpressionAsset* Asset =
            MakeAsset({TEXT("head"), TEXT("arm"), TEXT("NoSuchBone"), TEXT("root")});
        Asset->UnitScale = 2.5f;
        FMatrix Rest;
        // A turn about all three axes plus an offset, so that applying the rest matrix on one way
        // only, or in the wrong order, moves the head.
        QvEulerToMatrix({1, 1, 1}, {20, -35, 50}, {1, 2, 3}, 0, Rest);
        FAnimExprRestMatrix RestRecord;
        RestRecord.BoneSlot = 0;
        // Flattened row by row: element 7 is row 1, column 3.
        for (int32 I = 0; I < 16; ++I)
            RestRecord.Matrix[I] = Rest.M[I / 4][I % 4];
        Asset->RestMatrices = {RestRecord};
        // Slot 1, the arm, has a rest rotation in place of a matrix, so both kinds of rest record
        // take part in the round trip.
        Asset->RestRotations = {{1, FVector(0, 90, 0)}};
        Asset->RotationModes = {{0, Mode}, {1, Mode}};
        for (int32 Slot = 0; Slot < 4; ++Slot)
            for (uint8 Channel = 1; Channel <= 9; ++Channel)
            {
                // Channel 1-3 scale (ops 39-41), 4-6 rotation (36-38), 7-9 translation (33-35).
                const uint8 Op = Channel <= 3   ? 39 + (Channel - 1)
                                 : Channel <= 6 ? 36 + (Channel - 4)
                                                : 33 + (Channel - 7);
                // Channel 5 of slot 1, for example, gets op 37 reading slot 1. Four slots of nine
                // channels make 36 nodes, and each expression's root is the node just added.
                Asset->ExprNodes.push_back(ExprNode(Op, 0, Slot));
                Asset->Expressions.push_back(Drive(Slot, Channel, int32(Asset->ExprNodes.size()) - 1));
            }
        TArray<FBoneAtom> Atoms = PosedAtoms();
        // Apply changes the atoms in place, so the comparison needs a copy from before it.
        const TArray<FBoneAtom> Before = Atoms;
        Asset->Apply(Mesh, Atoms, false);
        for (size_t B = 0; B < Atoms.size(); ++B)
        {
            SCOPED_TRACE(B);
            ExpectQuatNear(Before[B].Rotation, Atoms[B].Rotation);
            ExpectVectorNear(Before[B].Translation, Atoms[B].Translation, 1e-3f);
            EXPECT_NEAR(Before[B].Scale, Atoms[B].Scale, 1e-5f);
        }
        // "NoSuchBone" keeps its slot but has no bone, and its nine expressions must not disturb
        // any atom.
        EXPECT_EQ(Asset->GetSlotBone(2), INDEX_NONE);
    }
}

TEST_F(AnimExpressionTest, AConstantSetsOrAddsToARotationChannel)
{
    // An asset without expressions still splits the pose into channels, which gives the head's own
    // angles to compare with.
    UAnimExpressionAsset* Plain = MakeAsset({TEXT("head")});
    TArray<FBoneAtom> Atoms = PosedAtoms();
    Plain->Apply(Mesh, Atoms, false);
    const FVector Decomposed = Plain->GetRotation(0);

    for (bool bAdditive : {false, true})
    {
        SCOPED_TRACE(bAdditive);
        UAnimExpressionAsset* Asset = MakeAsset({TEXT("head")});
        Asset->ExprNodes = {ExprNode(EXPR_Constant, 30)};
        Asset->Expressions = {Drive(0, 5, 0), Drive(0, 10, 0), Drive(3, 5, 0)}; // channel 10, slot 3: nothing
        Atoms = PosedAtoms();
        Asset->Apply(Mesh, Atoms, bAdditive);
        const FVector R = Asset->GetRotation(0);
        // Without the additive flag the constant replaces the decomposed angle; with it, the 30
        // degrees come on top.
        EXPECT_NEAR(R.Y, bAdditive ? Decomposed.Y + 30.0f : 30.0f, 1e-3f);
        EXPECT_NEAR(R.X, Decomposed.X, 1e-3f);
        // The atom is the rotation of those angles, the Y axis mirrored back.
        FMatrix M;
        QvEulerToMatrix({1, 1, 1}, R, {0, 0, 0}, 0, M);
        const FQuat Q(M);
        // Mirroring the Y axis turns a rotation (X, Y, Z, W) into (-X, Y, -Z, W). The form here is
        // that with every sign flipped, which is the same rotation.
        ExpectQuatNear(FQuat(Q.X, -Q.Y, Q.Z, -Q.W), Atoms[Head].Rotation);
        ExpectVectorNear({0.5f, -2, 5}, Atoms[Head].Translation);
        EXPECT_TRUE(Atoms[Spine].Equals(PosedAtoms()[Spine])) << "bones without a slot keep their atoms";
    }
}

TEST_F(AnimExpressionTest, ScaleChannelsGiveTheAtomsUniformScale)
{
    UAnimExpressionAsset* Asset = MakeAsset({TEXT("jaw")});
    Asset->ExprNodes = {ExprNode(EXPR_Constant, 2), ExprNode(EXPR_Constant, 4)};
    // Channels 1 and 2 share node 0 (2) and channel 3 takes node 1 (4), giving scales of 2, 2 and
    // 4.
    Asset->Expressions = {Drive(0, 1, 0), Drive(0, 2, 0), Drive(0, 3, 1)};
    TArray<FBoneAtom> Atoms = PosedAtoms();
    Asset->Apply(Mesh, Atoms, false);
    ExpectVectorNear({2, 2, 4}, Asset->GetScale(0));
    // An atom has one scale for all axes, so the three are averaged: (2 + 2 + 4) / 3.
    EXPECT_NEAR(Atoms[Jaw].Scale, 8.0f / 3.0f, 1e-5f) << "the mean of the three";
}

TEST_F(AnimExpressionTest, TheExpressionNodeAppliesItsAssetOncePerTick)
{
    auto* Node = MakeBlendNode<UAnimNodeExpression>(1, TEXT("Expr"));
    UAnimExpressionAsset* Asset = MakeAsset({TEXT("spine")});
    Asset->ExprNodes = {ExprNode(EXPR_Constant, 3)};
    Asset->Expressions = {Drive(0, 9, 0)}; // translation z + 3 (additive)
    Node->ExpressionAsset = Asset;
    // With this flag the node applies its asset additively: the spine's z becomes 10 + 3 = 13,
    // where a plain set would give 3.
    Node->OptionFlags = 1;
    UseTree(Node);
    Comp->TickAnimNodes(0.0f);
    TArray<FBoneAtom> Atoms;
    Node->GetBoneAtoms(Atoms);
    ExpectVectorNear({0, 0, 13}, Atoms[Spine].Translation);
    // An additive asset applied on each query would give 16 here. Several parents may ask a node
    // for its pose in one tick, so the result has to hold until the next.
    Node->GetBoneAtoms(Atoms); // the tick's result, not added again
    ExpectVectorNear({0, 0, 13}, Atoms[Spine].Translation);
    Comp->TickAnimNodes(0.0f);
    Node->GetBoneAtoms(Atoms);
    // A new tick starts again from the child's pose, not from the last result, so the sum does not
    // grow.
    ExpectVectorNear({0, 0, 13}, Atoms[Spine].Translation);
}

// The IK node over a floor of level geometry at z 0, the component 30 above it.
class AnimExpressionIKTest : public AnimExpressionTest
{
protected:
    void SetUp() override
    {
        AnimExpressionTest::SetUp();
        appRegisterEngineClasses();
        appRegisterPhysicsClasses();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        // Keeps garbage collection from taking the world, which is held only by this fixture's
        // pointer; TearDown ends the hold.
        World->AddToRoot();
        SpawnGeometryBox(World, FVector(-2000, -2000, -10), FVector(2000, 2000, 0));
        Owner = World->SpawnActor<AActor>();
        // The component's origin is 30 above the floor, so ground at world z 0 reads as -30 in
        // component space.
        Owner->Location = {0, 0, 30};
    }
    void TearDown() override
    {
        // The component belongs to the base fixture and may be attached to the owner or to
        // nothing. It comes off before the world is let go and before the base tears it down.
        Comp->DetachIfAttached();
        World->RemoveFromRoot();
        AnimExpressionTest::TearDown();
    }
    UWorld* World = nullptr;
    AActor* Owner = nullptr;
};

TEST_F(AnimExpressionIKTest, TargetsLandOnTheGroundBelowTheirBones)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Bone;
        FVector Rotation, Offset;
        float HalfHeight;
        bool bOwned;
        FVector Stored; // the target as (x, z, y), component space
    };
    // The jaw is at (1, 0, 14) in the component, 44 above the floor.
    const FCase Cases[] = {
        {"Hit", TEXT("jaw"), {0, 0, 0}, {0, 0, 0}, 50, true, {1, -30, 0}},
        {"OffsetAlongTheBone", TEXT("jaw"), {0, 0, 0}, {2, 0, 0}, 50, true, {3, -30, 0}},
        {"OffsetTakenXZY", TEXT("jaw"), {0, 0, 0}, {0, 0, 2}, 50, true, {1, -30, 2}},
        {"YawTurnsTheOffset", TEXT("jaw"), {0, 0, 90}, {2, 0, 0}, 50, true, {1, -30, 2}},
        {"TooShortKeepsThePoint", TEXT("jaw"), {0, 0, 0}, {0, 0, 0}, 10, true, {1, 14, 0}},
        {"NoOwnerNoTrace", TEXT("jaw"), {0, 0, 0}, {0, 0, 0}, 50, false, {1, 14, 0}},
        {"NoBoneSkipped", nullptr, {0, 0, 0}, {0, 0, 0}, 50, true, {0, 0, 0}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        if (C.bOwned)
            Owner->AttachComponent(Comp);
        else
            Comp->Attach(nullptr, nullptr, FMatrix::Identity);
        auto* Node = MakeBlendNode<UAnimNodeExpression4IK>(1, TEXT("IK"));
        UAnimExpressionAsset* Asset = MakeAsset({TEXT("jaw"), TEXT("JawTarget")});
        Asset->UnitScale = 2.0f;
        // The jaw's translation x follows the target's (expression units).
        Asset->ExprNodes = {ExprNode(EXPR_TranslationX, 0, 1)};
        // The target's x is read divided by UnitScale and written back multiplied by it: 3 becomes
        // 1.5 and then 3 again, so the jaw ends at the stored x.
        Asset->Expressions = {Drive(0, 7, 0)};
        Node->ExpressionAsset = Asset;
        Node->TraceHalfHeight = C.HalfHeight;
        FAnimExprIKEntry Entry;
        // An empty bone name makes the node skip the entry: its bone index is INDEX_NONE and the
        // target stays at zero.
        Entry.BoneName = C.Bone ? FName(C.Bone) : FName();
        Entry.EntryName = FName(TEXT("JawTarget"));
        Entry.Rotation = C.Rotation;
        Entry.Offset = C.Offset;
        Node->IKEntries = {Entry};
        UseTree(Node);
        Comp->TickAnimNodes(0.0f);
        TArray<FBoneAtom> Atoms;
        Node->GetBoneAtoms(Atoms);
        ExpectVectorNear(C.Stored, Asset->GetTranslation(1));
        EXPECT_EQ(Node->BoneIndices[0], C.Bone ? Jaw : INDEX_NONE);
        if (C.Bone)
        {
            // The jaw and its parents up to the root, in rising order. The arm, bone 3, is not on
            // that path.
            EXPECT_EQ(Node->RequiredBones, (TArray<uint8>{0, 1, 2, 4}));
            // Holds only if the trace stores the target before the expressions run within the same
            // evaluation.
            EXPECT_NEAR(Atoms[Jaw].Translation.X, C.Stored.X, 1e-3f) << "the expression read the target";
        }
    }
}
} // namespace

namespace
{
// The jaw opens by half the head's pitch: the asset as content writes it.
const char* const JawFollowsHeadText = R"(Begin Object Class=AnimExpressionAsset Name=JawFollowsHead
    UnitScale=1.000000
    BoneNames=("head","jaw")
    ExprNodes=((Op=37,Left=0),(Op=32,Constant=0.500000),(Op=21,Left=0,Right=1))
    Expressions=((BoneSlot=1,Channel=5,RootNode=2))
    RotationModes=((BoneSlot=1,Mode=1))
End Object
)";

TEST_F(AnimExpressionTest, TheJawFollowsTheHeadThroughTheTextForm)
{
    TArray<UObject*> Objects;
    FString Error;
    // The text gives node 0 as the head's rotation y, node 1 as 0.5 and node 2 as their product,
    // which drives the jaw's rotation y.
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(JawFollowsHeadText), Comp, Objects, Error)) << Error.ToUtf8();
    ASSERT_EQ(Objects.size(), 1u);
    auto* Asset = Cast<UAnimExpressionAsset>(Objects[0]);
    ASSERT_NE(Asset, nullptr);
    // Added in code, as the text has none, so that the export below also has to carry a matrix
    // array.
    Asset->RestMatrices = {{0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};

    // Exported and read back, it is the same asset.
    TArray<UObject*> Copies;
    const FString Exported = ExportObjectText(Asset);
    // Both imports go into the same outer, so the copy takes a name of its own and stands beside
    // the original.
    const FString Renamed = Exported.Replace(TEXT("Name=JawFollowsHead"), TEXT("Name=JawFollowsHeadCopy"));
    ASSERT_TRUE(ImportObjectsText(Renamed, Comp, Copies, Error)) << Error.ToUtf8();
    auto* Copy = Cast<UAnimExpressionAsset>(Copies[0]);
    ASSERT_NE(Copy, nullptr);
    ASSERT_EQ(Copy->RestMatrices.size(), 1u);
    EXPECT_EQ(Copy->RestMatrices[0].ToMatrix(), FMatrix::Identity);
    EXPECT_EQ(Copy->ExprNodes.size(), 3u);

    for (UAnimExpressionAsset* Each : {Asset, Copy})
    {
        TArray<FBoneAtom> Atoms;
        for (const FMeshBone& Bone : Mesh->RefSkeleton)
            Atoms.push_back({Bone.Orientation, Bone.Position, 1.0f});
        // A turn about Y alone, from the reference pose, keeps the halving exact: 40 degrees at
        // the head give 20 at the jaw. With a mixed rotation, half of one Euler angle would not be
        // half of the turn.
        Atoms[Head].Rotation = FQuat(FVector(0, 1, 0), 40.0f * PI / 180.0f);
        Each->Apply(Mesh, Atoms, false);
        ExpectQuatNear(FQuat(FVector(0, 1, 0), 20.0f * PI / 180.0f), Atoms[Jaw].Rotation);
        ExpectQuatNear(FQuat(FVector(0, 1, 0), 40.0f * PI / 180.0f), Atoms[Head].Rotation);
        // Only a rotation channel is driven, so the jaw keeps its reference offset from the head.
        ExpectVectorNear({1, 0, -1}, Atoms[Jaw].Translation);
    }
}
} // namespace
