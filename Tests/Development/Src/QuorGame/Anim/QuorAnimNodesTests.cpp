/*
 * Exercises the animation blend nodes: a test builds a node with a few children, sets a target,
 * lets time pass and compares child weights or the active index with expected values. Time reaches
 * a node in two ways. UseTree makes a node the root and Comp->TickAnimNodes ticks the tree from
 * there, while TickFor calls one node's TickAnim directly with a total weight of the test's
 * choosing. A blend time of 0 takes effect inside the setter, so those cases read the result
 * without a tick. Where the random node picks a child or a wait, the shared generator is seeded
 * first to make the draws repeatable.
 */
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"

#include "Platform/Core/Random.h"
#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"

#include <functional>
#include <string>

namespace
{
using FQuorAnimNodesTest = FQuorAnimTest;

// Ticks a node that is bound to no component (each call acts).
void TickFor(UAnimNode* Node, float Seconds, int32 Steps, float TotalWeight = 1.0f)
{
    // Splits Seconds into equal ticks, so 5 seconds in 5 steps gives five ticks of 1. With Steps
    // at 0 the body never runs and nothing is divided.
    for (int32 I = 0; I < Steps; ++I)
        Node->TickAnim(Seconds / float(Steps), TotalWeight);
}
} // namespace

// The position is scaled by the number of children less one, and the fraction is shared by the two
// nearest. Target 0.75 over 3 children gives 1.5, so children 1 and 2 get 0.5 each; 0.6 over 5
// gives 2.4, so child 2 gets 0.6 and child 3 gets 0.4.
TEST_F(FQuorAnimNodesTest, HubSpreadsItsPositionOverNeighbouringChildren)
{
    struct FCase
    {
        int32 NumChildren;
        // May lie outside 0 to 1; the hub must clamp it, as -2 and 1.5 check.
        float Target;
        std::vector<float> Expected;
    };
    const FCase Cases[] = {
        {3, 0.75f, {0.0f, 0.5f, 0.5f}},
        {3, 0.5f, {0.0f, 1.0f, 0.0f}},
        {3, 0.0f, {1.0f, 0.0f, 0.0f}},
        {3, -2.0f, {1.0f, 0.0f, 0.0f}},
        {3, 1.5f, {0.0f, 0.0f, 1.0f}},
        {2, 0.25f, {0.75f, 0.25f}},
        {5, 0.6f, {0.0f, 0.0f, 0.6f, 0.4f, 0.0f}},
        // One child stands at every position: weight 1, not a division by 0.
        {1, 0.5f, {1.0f}},
        {1, 1.0f, {1.0f}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.NumChildren << " children, target " << C.Target);
        auto* Hub = MakeBlendNode<UAnimNodeQuorHub>(C.NumChildren);
        Hub->SetTargetPosition(C.Target, 0.0f);
        ExpectWeights(C.Expected, Weights(Hub));
        EXPECT_FLOAT_EQ(Hub->TargetPosition, Clamp(C.Target, 0.0f, 1.0f));
        EXPECT_TRUE(Hub->IsBlendDone());
    }
}

TEST_F(FQuorAnimNodesTest, HubBlendsToItsClampedTargetOverTheTime)
{
    auto* Hub = MakeBlendNode<UAnimNodeQuorHub>(3);
    UseTree(Hub);
    Hub->SetTargetPosition(1.5f, 1.0f);
    EXPECT_FLOAT_EQ(Hub->TargetPosition, 1.0f);
    ExpectWeights({1.0f, 0.0f, 0.0f}, Weights(Hub)); // nothing moves before the first tick

    // Two quarters of the one-second blend bring the position to 0.5. Scaled by 2 that is exactly
    // 1, so the middle child holds all the weight halfway through.
    Comp->TickAnimNodes(0.25f);
    Comp->TickAnimNodes(0.25f);
    EXPECT_NEAR(Hub->Position, 0.5f, 1e-5f);
    ExpectWeights({0.0f, 1.0f, 0.0f}, Weights(Hub));
    EXPECT_FALSE(Hub->IsBlendDone());

    Comp->TickAnimNodes(0.5f);
    EXPECT_FLOAT_EQ(Hub->Position, 1.0f);
    ExpectWeights({0.0f, 0.0f, 1.0f}, Weights(Hub));
    EXPECT_TRUE(Hub->IsBlendDone());

    // At rest the hub keeps its weights, even ones set from outside.
    Hub->Children[0].Weight = 0.3f;
    Comp->TickAnimNodes(0.5f);
    EXPECT_FLOAT_EQ(Hub->Children[0].Weight, 0.3f);
    // The engine's name for the same call.
    Hub->SetBlendTarget(0.0f, 0.0f);
    // A zero-time call writes the weights again even from rest, which also wipes out the 0.3 set
    // by hand.
    ExpectWeights({1.0f, 0.0f, 0.0f}, Weights(Hub));
}

// The hub hangs under one parent twice, with shares 0.25 and 0.75. It must be reached through both
// links, yet advance its blend only once per tick.
TEST_F(FQuorAnimNodesTest, ANodeOfTwoParentsActsOnceAndSumsTheirShares)
{
    auto* Hub = MakeBlendNode<UAnimNodeQuorHub>(2, TEXT("Shared"));
    auto* Parent = MakeNode<UAnimNodeBlendBase>(Comp, TEXT("Parent"));
    Parent->AddChild(FName(TEXT("A")), Hub);
    Parent->AddChild(FName(TEXT("B")), Hub);
    Parent->Children[0].Weight = 0.25f;
    Parent->Children[1].Weight = 0.75f;
    UseTree(Parent);
    Hub->SetTargetPosition(1.0f, 1.0f);

    Comp->TickAnimNodes(0.5f);
    EXPECT_NEAR(Hub->Position, 0.5f, 1e-5f) << "advanced once, not once per parent";
    EXPECT_FLOAT_EQ(Hub->TotalWeightAccumulator, 1.0f);
    // The hub ticks on the first visit, when only 0.25 has arrived. The accumulator still grows to
    // 1 on the second visit, so the two values differ on purpose.
    EXPECT_FLOAT_EQ(Hub->NodeTotalWeight, 0.25f) << "the first parent's share ticks it";
    Comp->TickAnimNodes(0.1f);
    EXPECT_FLOAT_EQ(Hub->TotalWeightAccumulator, 1.0f) << "a new tick starts the sum afresh";
    // The children share the hub's total weight by their weights.
    EXPECT_NEAR(Hub->Children[1].Anim->TotalWeightAccumulator, 0.25f * Hub->Children[1].Weight, 1e-5f);
}

TEST_F(FQuorAnimNodesTest, IdleTypeClampsTheChildAndCrossFadesToIt)
{
    struct FCase
    {
        int32 Asked;
        int32 Expected;
    };
    for (const FCase& C : {FCase{-3, 0}, FCase{99, 2}, FCase{1, 1}})
    {
        auto* Node = MakeBlendNode<UAnimNodeChangeByIdleType>(3);
        // The return value is the clamped index, so a caller can learn which child was really
        // chosen.
        EXPECT_EQ(Node->SetActiveChild(C.Asked, 0.0f), C.Expected) << C.Asked;
        EXPECT_EQ(Node->ActiveChildIndex, C.Expected) << C.Asked;
        std::vector<float> Expected(3, 0.0f);
        Expected[size_t(C.Expected)] = 1.0f;
        ExpectWeights(Expected, Weights(Node));
    }

    auto* Node = MakeBlendNode<UAnimNodeChangeByIdleType>(3);
    Node->SetActiveChild(0, 0.0f);
    Node->SetActiveChild(2, 1.0f);
    TickFor(Node, 0.25f, 1);
    ExpectWeights({0.75f, 0.0f, 0.25f}, Weights(Node));
    // The active index names the old child until the blend is over; only the weights show the
    // progress.
    EXPECT_EQ(Node->ActiveChildIndex, 0);
    // The tick is longer than the 0.75 seconds left, so the weights must stop at the target and
    // not run past it.
    TickFor(Node, 1.0f, 1);
    EXPECT_EQ(Node->ActiveChildIndex, 2);
    ExpectWeights({0.0f, 0.0f, 1.0f}, Weights(Node));
    EXPECT_FLOAT_EQ(Node->BlendTime, 0.0f);
}

TEST_F(FQuorAnimNodesTest, RandomTimeNodeWithTwoChildrenAlternatesAsItsWaitsRunOut)
{
    SeedRandomFraction(7);
    auto* Node = MakeBlendNode<UAnimNodeQuorChangeRandTime>(2);
    // Each entry holds the shortest wait, the longest wait and the blend time. Equal limits make
    // every wait 1 second whatever is drawn, and a blend time of 0 makes each change complete at
    // once.
    Node->ChildSettings = {{1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    TickFor(Node, 5.0f, 5);
    EXPECT_EQ(Node->ActiveChildIndex, 0) << "idle while no wait is set";

    Node->TimeToNextChange = 1.0f;
    std::vector<int32> Seen;
    for (int32 I = 0; I < 4; ++I)
    {
        TickFor(Node, 1.0f, 1);
        Seen.push_back(Node->ActiveChildIndex);
    }
    EXPECT_EQ(Seen, (std::vector<int32>{1, 0, 1, 0}));
    // Half of the new 1-second wait is not enough for another change, so child 0 keeps full
    // weight.
    TickFor(Node, 0.5f, 1);
    ExpectWeights({1.0f, 0.0f}, Weights(Node));
}

TEST_F(FQuorAnimNodesTest, RandomTimeNodeNeverPicksTheActiveChildAgain)
{
    struct FCase
    {
        bool bReturnToFirst;
        // The child the node picks after Active with the draw R.
        std::function<int32(int32 Active, float R)> Pick;
    };
    const FCase Cases[] = {
        {false, [](int32 Active, float R) { const int32 F = int32(R * 3.99f); return F == Active ? 4 : F; }},
        {true, [](int32 Active, float R) { return Active != 0 ? 0 : int32(R * 3.99f) + 1; }},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.bReturnToFirst ? "returning to the first" : "free");
        auto* Node = MakeBlendNode<UAnimNodeQuorChangeRandTime>(5);
        Node->bReturnToFirst = C.bReturnToFirst;
        // A tick of no length is enough to make the node fill in its settings, so the defaults can
        // be read before the loop replaces them.
        TickFor(Node, 0.0f, 1);
        ASSERT_EQ(Node->ChildSettings.size(), 5u) << "settings grow with the children";
        EXPECT_FLOAT_EQ(Node->ChildSettings[4].MinWait, 15.0f);
        EXPECT_FLOAT_EQ(Node->ChildSettings[4].MaxWait, 20.0f);
        EXPECT_FLOAT_EQ(Node->ChildSettings[4].BlendTime, 0.5f);
        // Each child gets its own range, 1 to 2 for child 0 and 5 to 6 for child 4, so a wait
        // taken from the wrong child's entry would show.
        for (int32 I = 0; I < 5; ++I)
            Node->ChildSettings[size_t(I)] = {1.0f + float(I), 2.0f + float(I), 0.0f};

        SeedRandomFraction(1234);
        // The same draws, replayed: the pick, then the wait.
        uint32 Replay = GetRandomFractionSeed();
        int32 Active = 0;
        float Wait = 0.5f;
        Node->TimeToNextChange = Wait;
        for (int32 Change = 0; Change < 40; ++Change)
        {
            TickFor(Node, Wait, 1);
            // Rewinds the generator to where it stood before the node's tick, so the test draws
            // the same numbers. The state saved afterwards is the starting point for the node's
            // next change.
            SeedRandomFraction(Replay);
            // A forced return to child 0 uses no draw for the pick. Taking one here would shift
            // the sequence and give the wrong wait.
            const bool bDraws = !(C.bReturnToFirst && Active != 0);
            const int32 Next = C.Pick(Active, bDraws ? RandomFraction() : 0.0f);
            const float R2 = RandomFraction();
            Replay = GetRandomFractionSeed();
            ASSERT_EQ(Node->ActiveChildIndex, Next) << "change " << Change;
            ASSERT_NE(Next, Active) << "change " << Change;
            // The range is 1 wide, so the draw is simply added to the minimum: child 3 with R2 at
            // 0.25 waits 4.25 seconds.
            Wait = (1.0f + float(Next)) + R2;
            EXPECT_NEAR(Node->TimeToNextChange, Wait, 1e-5f);
            // Continues with the node's own value, so the next tick matches its wait exactly; a
            // rounding difference could leave a sliver of time and delay the change.
            Wait = Node->TimeToNextChange;
            Active = Next;
        }
    }
}

TEST_F(FQuorAnimNodesTest, RandomTimeNodeOutOfSightFallsBackToTheFirstChild)
{
    SeedRandomFraction(99);
    auto* Node = MakeBlendNode<UAnimNodeQuorChangeRandTime>(3);
    Node->bReturnToFirst = true;
    Node->FirstChildWaitMin = 2.0f;
    Node->FirstChildWaitMax = 4.0f;
    Node->ChildSettings = {{1, 1, 0.5f}, {1, 1, 0}, {1, 1, 0}};
    Node->SetActiveChild(2, 0.0f);

    // A total weight of 0.4 counts as out of sight. The new wait must come from the 2 to 4 range
    // for the first child, not from its entry in ChildSettings, which would give 1.
    TickFor(Node, 0.1f, 1, 0.4f);
    EXPECT_EQ(Node->TargetChildIndex, 0);
    EXPECT_FLOAT_EQ(Node->BlendTime, 0.5f) << "the first child's blend time";
    EXPECT_GE(Node->TimeToNextChange, 2.0f);
    EXPECT_LT(Node->TimeToNextChange, 4.0f);
    TickFor(Node, 0.25f, 1, 0.4f);
    // Only this tick's 0.25 of the 0.5-second blend counts. The tick that started the fallback
    // adds nothing, and the second tick out of sight does not restart it.
    ExpectWeights({0.5f, 0.0f, 0.5f}, Weights(Node));
    TickFor(Node, 0.5f, 1, 0.4f);
    EXPECT_EQ(Node->ActiveChildIndex, 0);
    EXPECT_FLOAT_EQ(Node->BlendElapsed, 0.0f) << "the end of a blend clears the elapsed time";

    // A node in sight (weight 0.5 or more) does not fall back.
    Node->SetActiveChild(1, 0.0f);
    // A long wait rules out an ordinary timed change, so only the fallback could move the node off
    // child 1.
    Node->TimeToNextChange = 10.0f;
    TickFor(Node, 0.1f, 1, 0.5f);
    EXPECT_EQ(Node->ActiveChildIndex, 1);
}

// The first alpha divides the weight between child 0 and the other two, and the second divides
// that remainder. For 0.5 and 0.25 this gives 0.5, then 0.5 * 0.75 = 0.375 and 0.5 * 0.25 = 0.125.
// Both alphas are clamped to 0 to 1.
TEST_F(FQuorAnimNodesTest, BlendQuorMixesThreeChildrenByTwoAlphas)
{
    struct FCase
    {
        float Alpha, Sub;
        std::vector<float> Expected;
    };
    const FCase Cases[] = {
        {0.0f, 0.7f, {1.0f, 0.0f, 0.0f}},
        {1.0f, 0.0f, {0.0f, 1.0f, 0.0f}},
        {0.5f, 0.25f, {0.5f, 0.375f, 0.125f}},
        {2.0f, -1.0f, {0.0f, 1.0f, 0.0f}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Alpha << ", " << C.Sub);
        auto* Node = MakeBlendNode<UAnimNodeBlendQuor>(3);
        Node->SetSubBlendAlphaTarget(C.Sub, 0.0f);
        Node->SetBlendAlphaTarget(C.Alpha, 0.0f);
        ExpectWeights(C.Expected, Weights(Node));
    }

    auto* Node = MakeBlendNode<UAnimNodeBlendQuor>(3);
    Node->SetBlendAlphaTarget(1.0f, 1.0f);
    Node->SetSubBlendAlphaTarget(1.0f, 0.5f);
    // The alphas run on separate clocks: after 0.25 seconds the first is at 0.25 of its 1 second,
    // the second already at 0.5 of its half second.
    TickFor(Node, 0.25f, 1);
    EXPECT_NEAR(Node->BlendAlpha, 0.25f, 1e-5f);
    EXPECT_NEAR(Node->SubBlendAlpha, 0.5f, 1e-5f);
    ExpectWeights({0.75f, 0.125f, 0.125f}, Weights(Node));
    TickFor(Node, 1.0f, 1);
    ExpectWeights({0.0f, 0.0f, 1.0f}, Weights(Node));
}

TEST_F(FQuorAnimNodesTest, BlendQuorWithoutThreeChildrenDoesNothingAtAll)
{
    auto* Node = MakeBlendNode<UAnimNodeBlendQuor>(3);
    // Serves as a probe: its one-second blend is pending, so a single tick from the parent would
    // move its position off 0.
    auto* Busy = MakeBlendNode<UAnimNodeQuorHub>(2, TEXT("Busy"));
    Busy->SetTargetPosition(1.0f, 1.0f);
    Node->AddChild(FName(TEXT("Fourth")), Busy);
    const std::vector<float> Before = {0.2f, 0.3f, 0.1f, 0.4f};
    for (size_t I = 0; I < Before.size(); ++I)
        Node->Children[I].Weight = Before[I];
    Node->SetBlendAlphaTarget(1.0f, 0.0f);
    // The call before set the alpha to 1 at once. This one asks for a timed return to 0, which
    // would reach 0.5 in the next tick if the node were working.
    Node->SetBlendAlphaTarget(0.0f, 1.0f);
    TickFor(Node, 0.5f, 1);
    ExpectWeights(Before, Weights(Node));
    EXPECT_FLOAT_EQ(Node->BlendAlpha, 1.0f) << "no alpha moves";
    EXPECT_FLOAT_EQ(Busy->Position, 0.0f) << "no child ticks";
}

TEST_F(FQuorAnimNodesTest, CustomTableStartsTheNextChildWhenTheActiveOnesAnimationsEnd)
{
    auto* Table = MakeNode<UAnimNodeQuorCustomTbl>(Comp, TEXT("Table"));
    TArray<UAnimNodeSequence*> Seqs;
    for (const TCHAR* Name : {TEXT("S0"), TEXT("S1"), TEXT("S2")})
    {
        Seqs.push_back(MakeSeqNode(Comp, Name, TEXT("Nod")));
        Table->AddChild(FName(Name), Seqs.back());
    }
    Table->Children[1].Anim = nullptr; // a child without a node is passed over
    UseTree(Table);

    Comp->TickAnimNodes(0.1f);
    EXPECT_EQ(Table->ActiveChildIndex, 2) << "after -1 the first start skips child 0 and the empty child 1";
    ExpectWeights({0.0f, 0.0f, 1.0f}, Weights(Table));
    EXPECT_TRUE(Seqs[2]->bPlaying);
    EXPECT_FLOAT_EQ(Seqs[2]->CurrentTime, 0.0f);

    Comp->TickAnimNodes(0.6f);
    EXPECT_EQ(Table->ActiveChildIndex, 2);
    // The change comes only when the running sequence is over. The search for the next child then
    // wraps round from the last index to 0.
    Comp->TickAnimNodes(0.6f);
    EXPECT_EQ(Table->ActiveChildIndex, 0) << "the sequence reached its end";
    EXPECT_TRUE(Seqs[0]->bPlaying);
    EXPECT_FLOAT_EQ(Seqs[0]->CurrentTime, 0.0f);
    ExpectWeights({1.0f, 0.0f, 0.0f}, Weights(Table));
}

TEST_F(FQuorAnimNodesTest, CustomTableWithLoopingAnimationsOnlyNeverAdvances)
{
    auto* Table = MakeBlendNode<UAnimNodeQuorCustomTbl>(2, TEXT("Table"));
    UseTree(Table);
    Comp->TickAnimNodes(0.1f);
    ASSERT_EQ(Table->ActiveChildIndex, 1);
    auto* Loop = Cast<UAnimNodeSequence>(Table->Children[1].Anim);
    // A looping sequence has no end to report, so the ten seconds that follow must leave the table
    // on child 1.
    Loop->bLooping = true;
    for (int32 I = 0; I < 10; ++I)
        Comp->TickAnimNodes(1.0f);
    EXPECT_EQ(Table->ActiveChildIndex, 1);
}

TEST_F(FQuorAnimNodesTest, CustomTableOutOfSightStartsAgain)
{
    auto* Table = MakeBlendNode<UAnimNodeQuorCustomTbl>(2, TEXT("Table"));
    // Looping keeps the end of an animation from changing the active child, which leaves the low
    // total weight as the only possible cause.
    for (FAnimBlendChild& Child : Table->Children)
        Cast<UAnimNodeSequence>(Child.Anim)->bLooping = true;
    Table->ActiveChildIndex = 1;
    TickFor(Table, 0.1f, 1, 0.1f);
    EXPECT_EQ(Table->ActiveChildIndex, 1) << "only when asked to";
    ExpectWeights({0.0f, 1.0f}, Weights(Table));
    Table->bResetWhenIrrelevant = true;
    // Weights other than 0 and 1 reveal whether the reset tick rewrites them, as the tick before
    // it did.
    Table->Children[0].Weight = 0.3f;
    Table->Children[1].Weight = 0.7f;
    TickFor(Table, 0.1f, 1, 0.1f);
    // -1 means no child is active, the same state from which a new table makes its first start.
    EXPECT_EQ(Table->ActiveChildIndex, -1);
    ExpectWeights({0.3f, 0.7f}, Weights(Table)); // weights untouched
}

TEST_F(FQuorAnimNodesTest, SlidersReadMoveAndShowEachNode)
{
    struct FCase
    {
        const char* Name;
        // Builds the node when the case runs, so each case has a fresh one, and lets different
        // node classes share one table.
        std::function<UAnimNode*()> Make;
        int32 Slider;
        float Move;
        float Position;
        const char* Text;
    };
    // Index sliders cut the scaled value down to a whole child: 0.99 over 3 children gives 1.98,
    // so child 1, read back as 1 / 2 = 0.5. With a single child the position must read 0, since
    // there is no span to divide by.
    const FCase Cases[] = {
        {"hub", [&] { return MakeBlendNode<UAnimNodeQuorHub>(3); }, 0, 0.75f, 0.75f, "0.75"},
        {"hub clamps", [&] { return MakeBlendNode<UAnimNodeQuorHub>(3); }, 0, 7.0f, 1.0f, "1.00"},
        {"idle type", [&] { return MakeBlendNode<UAnimNodeChangeByIdleType>(3); }, 0, 0.99f, 0.5f, " 1"},
        {"idle type alone", [&] { return MakeBlendNode<UAnimNodeChangeByIdleType>(1); }, 0, 1.0f, 0.0f, " 0"},
        {"random time", [&] { return MakeBlendNode<UAnimNodeQuorChangeRandTime>(5); }, 0, 1.0f, 1.0f, " 4"},
        {"blend", [&] { return MakeBlendNode<UAnimNodeBlendQuor>(3); }, 0, 0.3f, 0.3f, "0.30"},
        {"blend sub", [&] { return MakeBlendNode<UAnimNodeBlendQuor>(3); }, 1, -1.0f, 0.0f, "0.00"},
        {"custom table", [&] { return MakeBlendNode<UAnimNodeQuorCustomTbl>(3); }, 0, 1.0f, 1.0f, "1.00"},
        {"custom table alone", [&] { return MakeBlendNode<UAnimNodeQuorCustomTbl>(1); }, 0, 1.0f, 0.0f, "0.00"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UAnimNode* Node = C.Make();
        Node->HandleSliderMove(C.Slider, 0, C.Move);
        EXPECT_FLOAT_EQ(Node->GetSliderPosition(C.Slider, 0), C.Position);
        EXPECT_EQ(Node->GetSliderDrawValue(C.Slider).ToUtf8(), C.Text);
    }
    EXPECT_EQ(MakeBlendNode<UAnimNodeBlendQuor>(3)->GetNumSliders(), 2);
    EXPECT_EQ(MakeBlendNode<UAnimNodeQuorHub>(3)->GetNumSliders(), 1);

    // The idle switch's slider switches at once; the random one's only moves the index.
    auto* Idle = MakeBlendNode<UAnimNodeChangeByIdleType>(3);
    Idle->SetActiveChild(2, 1.0f);
    Idle->HandleSliderMove(0, 0, 0.5f);
    // BlendTime tells the two sliders apart: here the running 1-second blend is replaced by an
    // instant switch, while the random node below keeps its 1.
    EXPECT_FLOAT_EQ(Idle->BlendTime, 0.0f);
    auto* Random = MakeBlendNode<UAnimNodeQuorChangeRandTime>(3);
    Random->SetActiveChild(2, 1.0f);
    Random->HandleSliderMove(0, 0, 0.5f);
    EXPECT_FLOAT_EQ(Random->BlendTime, 1.0f);
}

TEST_F(FQuorAnimNodesTest, TheBaseNamesNewChildrenFindsNodesByClassAndAsksChildrenForPermission)
{
    auto* Hub = MakeNode<UAnimNodeQuorHub>(Comp, TEXT("Hub"));
    auto* Idle = MakeBlendNode<UAnimNodeChangeByIdleType>(1, TEXT("Idle"));
    auto* Random = MakeBlendNode<UAnimNodeQuorChangeRandTime>(1, TEXT("Random"));
    // An empty name asks for a generated one, numbered from 1 by position; a name that is given
    // stays as it is.
    Hub->AddChild(FName(), Idle);
    Hub->AddChild(FName(), Random);
    Hub->AddChild(FName(TEXT("Own")), nullptr);
    EXPECT_EQ(Hub->Children[0].Name, FName(TEXT("Child1")));
    EXPECT_EQ(Hub->Children[1].Name, FName(TEXT("Child2")));
    EXPECT_EQ(Hub->Children[2].Name, FName(TEXT("Own")));

    TArray<UAnimNode*> Found;
    Hub->GetNodesByClass(Found, UAnimNodeChangeByIdleType::StaticClass());
    // The random node matches because it derives from the idle switch. The hub itself is not of
    // that class and stays out.
    EXPECT_EQ(Found, (TArray<UAnimNode*>{Idle, Random})) << "derived classes too, each once";
    Found.clear();
    Hub->GetNodesByClass(Found, UAnimNodeSequence::StaticClass());
    // The search goes below the direct children: the two sequences sit one level down, one under
    // each switch.
    EXPECT_EQ(Found.size(), 2u);

    EXPECT_TRUE(Hub->ChildrenCanBlendTo()) << "an empty child passes";
    EXPECT_TRUE(Hub->ChildrenCanBlendOutFrom());
    EXPECT_FLOAT_EQ(Hub->GetFloatControl(0, 0), 0.0f);
}
