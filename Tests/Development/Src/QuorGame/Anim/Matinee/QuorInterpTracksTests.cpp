/*
 * Checks the rules for timed keys, then the tracks that steer a mesh's animation nodes, level of
 * detail and bones, a pawn's eyes and head, the effects' slow motion and map colour, and a
 * camera's post-process override. The fixtures build the objects to be driven, and the tests step
 * a track through positions by hand. Starting a group instance runs the tracks' init, which may
 * save old values and put a first key in an empty curve; updates then write to the target, and
 * TermGroupInst ends the instance and may put old values back. Node names and restore flags are
 * therefore set before the start where init needs them. GIsEditor and the effects hook are global
 * and are reset in the tear-down of the fixtures whose tests change them.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Anim/SkelControlSingleBoneQuor.h"
#include "Development/Src/QuorGame/Field/LookAt/QuorLookAt.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/MatineeTestKit.h"
#include "Tests/Platform/Engine/AnimTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// ---- The event-key rules ----

struct FTestKey
{
    float Time = 0.0f;
    // Tells keys apart after an edit has moved them; the time alone cannot do so when two keys
    // share it.
    int32 Id = 0;
};

// Writes the keys in array order as id@time with spaces between. The time is cut to three
// characters, so 2.5 ("2.500000") shows as "2.5"; this reads correctly for times from 0 to below
// 10 with one decimal.
std::string Describe(const TArray<FTestKey>& Keys)
{
    std::string Out;
    for (const FTestKey& Key : Keys)
        Out += (Out.empty() ? "" : " ") + std::to_string(Key.Id) + "@" + std::to_string(Key.Time).substr(0, 3);
    return Out;
}

// Ids are one above the indices: index 2 holds id 3. In the cases below the calls take indices
// while the expected strings show ids.
TArray<FTestKey> ThreeKeys()
{
    return {{1.0f, 1}, {2.0f, 2}, {3.0f, 3}};
}

TEST(QuorKeysTest, KeyEditsKeepTimeOrderAndIgnoreBadIndices)
{
    struct FCase
    {
        const char* What;
        // The remove cases return a fixed 0, so for them the list of keys is the real check.
        std::function<int32(TArray<FTestKey>&)> Edit;
        int32 Answer;
        const char* Keys;
    };
    // Moving index 0 to 2.5 with re-sort puts id 1 between 2.0 and 3.0 and answers its new index,
    // 1. For a bad index a move hands back the index it was given, here 7, while a duplicate
    // answers INDEX_NONE.
    const FCase Cases[] = {
        {"insert goes before an equal time", [](auto& K) { return QuorKeys_Insert(K, FTestKey{2.0f, 9}); }, 1,
         "1@1.0 9@2.0 2@2.0 3@3.0"},
        {"insert at the end", [](auto& K) { return QuorKeys_Insert(K, FTestKey{5.0f, 9}); }, 3,
         "1@1.0 2@2.0 3@3.0 9@5.0"},
        {"insert at the front", [](auto& K) { return QuorKeys_Insert(K, FTestKey{0.0f, 9}); }, 0,
         "9@0.0 1@1.0 2@2.0 3@3.0"},
        {"move with re-sort", [](auto& K) { return QuorKeys_SetTime(K, 0, 2.5f, true); }, 1,
         "2@2.0 1@2.5 3@3.0"},
        {"move onto an equal time goes first", [](auto& K) { return QuorKeys_SetTime(K, 2, 1.0f, true); }, 0,
         "3@1.0 1@1.0 2@2.0"},
        {"move without re-sort only writes the time", [](auto& K) { return QuorKeys_SetTime(K, 0, 2.5f, false); },
         0, "1@2.5 2@2.0 3@3.0"},
        {"move of a bad index", [](auto& K) { return QuorKeys_SetTime(K, 7, 0.0f, true); }, 7,
         "1@1.0 2@2.0 3@3.0"},
        {"duplicate", [](auto& K) { return QuorKeys_Duplicate(K, 2, 1.5f); }, 1, "1@1.0 3@1.5 2@2.0 3@3.0"},
        {"duplicate of a bad index", [](auto& K) { return QuorKeys_Duplicate(K, -1, 1.5f); }, INDEX_NONE,
         "1@1.0 2@2.0 3@3.0"},
        {"remove", [](auto& K) { QuorKeys_Remove(K, 1); return 0; }, 0, "1@1.0 3@3.0"},
        {"remove of a bad index", [](auto& K) { QuorKeys_Remove(K, 3); return 0; }, 0, "1@1.0 2@2.0 3@3.0"},
    };
    for (const FCase& C : Cases)
    {
        // A fresh list for each case, so that one edit cannot affect the next.
        TArray<FTestKey> Keys = ThreeKeys();
        EXPECT_EQ(C.Edit(Keys), C.Answer) << C.What;
        EXPECT_EQ(Describe(Keys), C.Keys) << C.What;
    }
}

TEST(QuorKeysTest, TimesAndRangeOfKeys)
{
    TArray<FTestKey> Keys = ThreeKeys();
    EXPECT_EQ(QuorKeys_GetTime(Keys, 1), 2.0f);
    EXPECT_EQ(QuorKeys_GetTime(Keys, 3), 0.0f);
    EXPECT_EQ(QuorKeys_GetTime(Keys, -1), 0.0f);
    float Start = -1.0f, End = -1.0f;
    QuorKeys_GetTimeRange(Keys, Start, End);
    EXPECT_EQ(Start, 1.0f);
    EXPECT_EQ(End, 3.0f);
    // Start and End still hold 1 and 3 from the call above, so the zeros prove that an empty list
    // writes both outputs.
    Keys.clear();
    QuorKeys_GetTimeRange(Keys, Start, End);
    EXPECT_EQ(Start, 0.0f);
    EXPECT_EQ(End, 0.0f);
}

TEST(QuorKeysTest, SnapFindsTheNearestKeyNotIgnored)
{
    const TArray<FTestKey> Keys = ThreeKeys();
    struct FCase
    {
        float Position;
        // Indices, not ids: {1} leaves out the key at 2.0, so 2.2 snaps to 3.0 (0.8 away) rather
        // than to 1.0 (1.2 away).
        TArray<int32> Ignore;
        bool bFound;
        float Snapped;
    };
    const FCase Cases[] = {
        {2.2f, {}, true, 2.0f},
        {1.5f, {}, true, 1.0f}, // a tie: the first key wins
        {2.2f, {1}, true, 3.0f},
        {9.0f, {}, true, 3.0f},
        {2.0f, {0, 1, 2}, false, -1.0f},
    };
    for (const FCase& C : Cases)
    {
        // Stays -1 when no key qualifies: the output is not written on failure, so callers must
        // look at the answer first.
        float Out = -1.0f;
        EXPECT_EQ(QuorKeys_ClosestSnap(Keys, C.Position, C.Ignore, Out), C.bFound) << C.Position;
        EXPECT_EQ(Out, C.Snapped) << C.Position;
    }
    float Out = -1.0f;
    EXPECT_FALSE(QuorKeys_ClosestSnap(TArray<FTestKey>(), 1.0f, {}, Out));
}

TEST(QuorKeysTest, AnUpdateFiresOnlyTheLatestKeyPassed)
{
    const TArray<FTestKey> Keys = {{0.0f, 0}, {1.0f, 1}, {2.0f, 2}};
    struct FCase
    {
        float Last, New;
        int32 Fired;
    };
    // The rule is last < time <= new. The open lower end keeps a key from firing again on the next
    // update, and the closed upper end lets it fire when the position lands exactly on it.
    const FCase Cases[] = {
        {-1.0f, 0.0f, 0},  // a key at 0 fires from the start
        {0.5f, 2.5f, 2},   // two keys passed: only the later
        {1.0f, 1.5f, INDEX_NONE}, // the key at the last position has fired
        {0.5f, 1.0f, 1},   // a key exactly at the new position
        {2.5f, 3.0f, INDEX_NONE},
        {2.5f, 0.5f, INDEX_NONE}, // backwards fires nothing
        {QuorInterpJumpBackPosition, 0.0f, 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(QuorKeys_FindFired(Keys, C.Last, C.New), C.Fired) << C.Last << " to " << C.New;
    // Takes the new position first and the last one second, the opposite of QuorKeys_FindFired.
    // Going from 2.0 to 0.5 is a jump back only with the flag set; going forward to 2.5 is not one
    // even with it.
    EXPECT_TRUE(QuorKeys_IsJumpBack(0.5f, 2.0f, true));
    EXPECT_FALSE(QuorKeys_IsJumpBack(0.5f, 2.0f, false));
    EXPECT_FALSE(QuorKeys_IsJumpBack(2.5f, 2.0f, true));
}

TEST(QuorKeysTest, EditorHelperNamesFollowTheClassName)
{
    appRegisterEngineClasses();
    UObject::StaticInitClasses();
    // The name is "UnrealEd." plus the class name without its leading U, plus "Helper". The next
    // check shows that the track's own method follows the same rule.
    EXPECT_EQ(QuorInterp_EdHelperClassName(UInterpTrackAnimNodeCtrlInt::StaticClass()).ToUtf8(),
              "UnrealEd.InterpTrackAnimNodeCtrlIntHelper");
    EXPECT_EQ(ConstructObject<UInterpTrackQuorPlayVorl>()->GetEdHelperClassName().ToUtf8(),
              "UnrealEd.InterpTrackQuorPlayVorlHelper");
    EXPECT_EQ(QuorInterp_EdHelperClassName(nullptr).ToUtf8(), "");
}

// ---- Tracks on a figure ----

// A node whose float controls are an array of four.
class UMatineeTestFloatNode : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UMatineeTestFloatNode, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    // Values is a two by two table stored row by row: (1, 1) is Values[3] and (1, 0) is Values[2].
    // Nothing checks the range, so both indices must be 0 or 1.
    float GetFloatControl(int32 Index, int32 SubIndex) const override { return Values[size_t(Index * 2 + SubIndex)]; }
    void SetFloatControl(int32 Index, int32 SubIndex, float Value) override
    {
        Values[size_t(Index * 2 + SubIndex)] = Value;
    }
    float Values[4] = {};
};
IMPLEMENT_CLASS(UMatineeTestFloatNode)

// The figure of the animation kit as a skeletal-mesh actor, one group of
// tracks bound to it.
class QuorInterpTracksTest : public FAnimTest
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        // Called for its side effect, so that the test node's class exists before the base set-up
        // runs.
        UMatineeTestFloatNode::StaticClass();
        FAnimTest::SetUp();
        Actor = ConstructObject<ASkeletalMeshActor>();
        // The garbage collector does not see the fixture's plain pointers, so the objects are
        // rooted here and released in TearDown.
        Actor->AddToRoot();
        Actor->SkeletalMeshComponent = Comp;
        Group = ConstructObject<UInterpGroup>();
        Group->AddToRoot();
    }
    void TearDown() override
    {
        // Null in tests that never call Start.
        if (GrInst)
            GrInst->RemoveFromRoot();
        Group->RemoveFromRoot();
        Actor->RemoveFromRoot();
        // A test may have left this global on, which would give later tests the editor's
        // behaviour.
        GIsEditor = false;
        FAnimTest::TearDown();
    }
    // Call this before Start: the group instance makes its track instances from InterpTracks when
    // it is initialised.
    template <class T> T* AddTrack()
    {
        T* Track = ConstructObject<T>(Group);
        Group->InterpTracks.push_back(Track);
        return Track;
    }
    // The group instance on the figure; the last track's instance.
    UInterpTrackInst* Start(AActor* On = nullptr)
    {
        GrInst = ConstructObject<UInterpGroupInst>();
        GrInst->AddToRoot();
        GrInst->InitGroupInst(Group, On ? On : Actor);
        // At least one track must have been added by now, since back() reads the last element.
        return GrInst->TrackInst.back();
    }
    void End() { GrInst->TermGroupInst(true); }
    // A tree: two idle switches "Idle" (three children each, one below the
    // other) and a play-rate node "Rate" and a hub "EventAnimHub" beside them.
    void UseSwitchTree()
    {
        UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
        auto* Top = MakeNode<UAnimNodeChangeByIdleType>(Tree, TEXT("Idle"));
        auto* Lower = MakeNode<UAnimNodeChangeByIdleType>(Tree, TEXT("Idle"));
        Rate = MakeNode<UAnimNodeScalePlayRate>(Tree, TEXT("Rate"));
        // Unlike the 1 that other tracks begin with, 0.75 shows that the play-rate track's first
        // key was read from this node.
        Rate->ScaleByValue = 0.75f;
        Hub = MakeNode<UAnimNodeQuorHub>(Tree, TEXT("EventAnimHub"));
        // The order of adding sets the child indices used by the tests: on Top, 0 is Lower, 1 is
        // Rate and 2 is Hub. Lower gets three sequences, so index 2 is valid on both switches.
        Top->AddChild(FName(TEXT("A")), Lower);
        Top->AddChild(FName(TEXT("B")), Rate);
        Top->AddChild(FName(TEXT("C")), Hub);
        for (const TCHAR* Name : {TEXT("A"), TEXT("B"), TEXT("C")})
            Lower->AddChild(FName(Name), MakeSeqNode(Tree, Name, TEXT("Idle")));
        Hub->AddChild(FName(TEXT("A")), MakeSeqNode(Tree, TEXT("HubA"), TEXT("Idle")));
        Hub->AddChild(FName(TEXT("B")), MakeSeqNode(Tree, TEXT("HubB"), TEXT("Idle")));
        Tree->AddChild(FName(TEXT("Child")), Top);
        Comp->Animations = Tree;
        // Runs once the whole tree is linked and set on the component, so that initialisation
        // reaches the complete tree.
        Comp->InitAnimTree();
        // Top comes first; the restore test expects the saved children in this same order.
        Switches = {Top, Lower};
    }

    ASkeletalMeshActor* Actor = nullptr;
    UInterpGroup* Group = nullptr;
    UInterpGroupInst* GrInst = nullptr;
    // Empty until UseSwitchTree runs, as Rate and Hub are null until then.
    std::vector<UAnimNodeChangeByIdleType*> Switches;
    UAnimNodeScalePlayRate* Rate = nullptr;
    UAnimNodeQuorHub* Hub = nullptr;
};

TEST_F(QuorInterpTracksTest, ChildKeysStayInTheOrderAddedAndIgnoreBadIndices)
{
    auto* Track = AddTrack<UInterpTrackAnimNodeCtrlInt>();
    EXPECT_EQ(Track->AddKeyframe(2.0f, nullptr, 0), 0);
    // The earlier time gets the later index: this track appends where the QuorKeys helpers sort.
    // Order matters to it, because the first key in the array that covers a position wins.
    EXPECT_EQ(Track->AddKeyframe(1.0f, nullptr, 0), 1);
    EXPECT_EQ(Track->Keys[1].Duration, 1.0f);
    EXPECT_EQ(Track->Keys[1].ChildIndex, 0);
    EXPECT_EQ(Track->Keys[1].BlendTime, 0.5f);
    EXPECT_EQ(Track->SetKeyframeTime(0, 0.5f, true), 0); // no re-sort
    EXPECT_EQ(Track->DuplicateKeyframe(0, 4.0f), 2);     // appended
    EXPECT_EQ(Track->GetKeyframeTime(2), 4.0f);
    float Start = -1.0f, End = -1.0f;
    // The range comes out as 0 to 0 although the track holds three keys, so it says nothing about
    // where they lie.
    Track->GetTimeRange(Start, End);
    EXPECT_EQ(Start, 0.0f);
    EXPECT_EQ(End, 0.0f);

    // Indices outside the array change nothing.
    EXPECT_EQ(Track->SetKeyframeTime(3, 9.0f, true), 3);
    EXPECT_EQ(Track->SetKeyframeTime(-1, 9.0f, false), -1);
    EXPECT_EQ(Track->DuplicateKeyframe(3, 9.0f), INDEX_NONE);
    EXPECT_EQ(Track->GetKeyframeTime(-2), 0.0f);
    Track->RemoveKeyframe(3);
    Track->RemoveKeyframe(-1);
    ASSERT_EQ(Track->Keys.size(), 3u);
    // The keys are now at 0.5, 1.0 and 4.0. The times left after this removal also show that none
    // of the 9.0 edits took effect.
    Track->RemoveKeyframe(0);
    ASSERT_EQ(Track->Keys.size(), 2u);
    EXPECT_EQ(Track->Keys[0].Time, 1.0f);
    EXPECT_EQ(Track->Keys[1].Time, 4.0f);
}

TEST_F(QuorInterpTracksTest, ChildKeysSwitchEveryNamedNodeByTheFirstCoveringKey)
{
    UseSwitchTree();
    auto* Track = AddTrack<UInterpTrackAnimNodeCtrlInt>();
    // Both switches carry this name, so one track drives the two of them.
    Track->NodeName = FName(TEXT("Idle"));
    // In array order: the key at 1 s covers 1..3, the later key at 2 s is shadowed.
    Track->Keys = {{1.0f, 2.0f, 2, 0.25f}, {2.0f, 3.0f, 1, 0.0f}};
    UInterpTrackInst* Inst = Start();

    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_EQ(Switches[0]->TargetChildIndex, 0);
    Track->UpdateTrack(1.0f, Inst, false);
    for (UAnimNodeChangeByIdleType* Node : Switches)
    {
        EXPECT_EQ(Node->TargetChildIndex, 2);
        EXPECT_EQ(Node->BlendTime, 0.25f);
    }
    // At 3.5 s the second key covers. A node still cross-fading is left
    // alone; one whose fade has ended switches.
    Switches[0]->BlendElapsed = 0.1f;
    // No animation tick runs here, so the fades are set by hand. Node 1 has reached its target and
    // has no blend time, so its fade is over; node 0 is 0.1 s into its 0.25 s.
    Switches[1]->ActiveChildIndex = 2;
    Switches[1]->BlendTime = 0.0f;
    // The first key ended at 3 s and the second runs from 2 to 5 s, so at 3.5 child 1 is wanted.
    Track->UpdateTrack(3.5f, Inst, false);
    EXPECT_EQ(Switches[0]->TargetChildIndex, 2);
    EXPECT_EQ(Switches[1]->TargetChildIndex, 1);
    Switches[0]->ActiveChildIndex = 2;
    Switches[0]->BlendTime = 0.0f;
    // The same position again switches node 0, whose fade is now over. Keys are tested for
    // covering the position on each update, not fired once when passed, so a node that was busy
    // catches up later.
    Track->UpdateTrack(3.5f, Inst, false);
    EXPECT_EQ(Switches[0]->TargetChildIndex, 1);
    EXPECT_EQ(Switches[0]->ActiveChildIndex, 1); // blend time 0: at once
    Track->UpdateTrack(6.0f, Inst, false);       // past every key: nothing changes
    EXPECT_EQ(Switches[0]->ActiveChildIndex, 1);
}

TEST_F(QuorInterpTracksTest, ChildKeysSwitchAtOnceInTheEditorAndRestoreAtTheEnd)
{
    UseSwitchTree();
    // Gives the two nodes different children, so that the restore has to keep one value per node.
    Switches[0]->SetActiveChild(1, 0.0f);
    auto* Track = AddTrack<UInterpTrackAnimNodeCtrlInt>();
    Track->NodeName = FName(TEXT("Idle"));
    // The values are start time, duration, child index and blend time: child 2 from 0 to 1 s,
    // blended over 0.5 s.
    Track->Keys = {{0.0f, 1.0f, 2, 0.5f}};
    Track->TrackFlags = QUORINTERP_RESTORE_AT_END;
    UInterpTrackInst* Inst = Start();
    EXPECT_EQ(Cast<UInterpTrackInstAnimNodeCtrlInt>(Inst)->SavedChildren, (TArray<int32>{1, 0}));

    GIsEditor = true;
    // The key asks for a 0.5 s blend, yet both nodes must have child 2 active straight after this
    // one update.
    Track->UpdateTrack(0.5f, Inst, false);
    for (UAnimNodeChangeByIdleType* Node : Switches)
        EXPECT_EQ(Node->ActiveChildIndex, 2);

    End();
    EXPECT_EQ(Switches[0]->ActiveChildIndex, 1);
    EXPECT_EQ(Switches[1]->ActiveChildIndex, 0);
    // A blend time of 0 shows that the old child came back at once instead of through a new fade.
    EXPECT_EQ(Switches[0]->BlendTime, 0.0f);
}

TEST_F(QuorInterpTracksTest, ChildKeysWithoutRestoreLeaveTheNodesAndSkipWrongInstances)
{
    UseSwitchTree();
    auto* Track = AddTrack<UInterpTrackAnimNodeCtrlInt>();
    Track->NodeName = FName(TEXT("Idle"));
    Track->Keys = {{0.0f, 1.0f, 2, 0.0f}};
    Start();
    // Another kind's instance is not this track's: nothing happens.
    auto* Other = ConstructObject<UInterpTrackInstQuorForceLod>(GrInst);
    Track->UpdateTrack(0.5f, Other, false);
    EXPECT_EQ(Switches[0]->ActiveChildIndex, 0);
    // The right instance does switch the nodes, so the update above did nothing because of the
    // instance it was given.
    Track->UpdateTrack(0.5f, GrInst->TrackInst[0], false);
    End();
    // Without the restore flag the nodes keep the child that the track chose.
    EXPECT_EQ(Switches[0]->ActiveChildIndex, 2);
}

TEST_F(QuorInterpTracksTest, PlayedEmptyCurveTracksGetOneKeyAtZero)
{
    UseSwitchTree();
    auto* Lod = AddTrack<UInterpTrackQuorForceLod>();
    auto* Float = AddTrack<UInterpTrackAnimNodeCtrlFloat>();
    auto* PlayRate = AddTrack<UInterpTrackAnimTreePlayRate>();
    PlayRate->NodeName = FName(TEXT("Rate"));
    auto* Merge = AddTrack<UInterpTrackAnimCtrlMerge>();
    auto* Bone = AddTrack<UInterpTrackBoneCtrlQuor>();
    Start();
    struct FCase
    {
        const char* What;
        const FInterpCurveFloat& Curve;
        float Value;
    };
    // Starting values differ by kind: the play rate reads the node named "Rate" and gets its 0.75,
    // the merge begins at full weight 1, and the other two at 0.
    const FCase Cases[] = {{"force lod", Lod->FloatTrack, 0.0f},
                           {"node float, empty curve", Float->FloatTrack, 0.0f},
                           {"play rate of the first node", PlayRate->FloatTrack, 0.75f},
                           {"merge, empty curve", Merge->FloatTrack, 1.0f}};
    for (const FCase& C : Cases)
    {
        ASSERT_EQ(C.Curve.Points.size(), 1u) << C.What;
        EXPECT_EQ(C.Curve.Points[0].InVal, 0.0f) << C.What;
        EXPECT_EQ(C.Curve.Points[0].OutVal, C.Value) << C.What;
        EXPECT_EQ(C.Curve.Points[0].InterpMode, QuorInterpInitKeyMode) << C.What;
    }
    EXPECT_TRUE(Bone->VectorTrack.Points.empty()); // not one of the kinds that start a key
    End();
    // A second play keeps the one key.
    Start();
    // The key is stored in the track, which outlives the group instance. Init fills only an empty
    // curve; otherwise the curve would grow with each play.
    EXPECT_EQ(Lod->FloatTrack.Points.size(), 1u);
}

TEST_F(QuorInterpTracksTest, NewCurveKeysStartFromTheCurveAndKeepTheirMode)
{
    auto* Merge = AddTrack<UInterpTrackAnimCtrlMerge>();
    Merge->AddCurvePoint(0.0f, 0.2f, CIM_Linear);
    Merge->AddCurvePoint(2.0f, 0.6f, CIM_Linear);
    // Halfway between 0.2 at 0 s and 0.6 at 2 s the line is at 0.4. The new key takes that value,
    // so adding it leaves the curve's shape as it was.
    const int32 Index = Merge->AddKeyframe(1.0f, nullptr, CIM_Linear);
    EXPECT_EQ(Index, 1);
    EXPECT_NEAR(Merge->FloatTrack.Points[1].OutVal, 0.4f, 1e-5f);
    EXPECT_EQ(Merge->FloatTrack.Points[1].InterpMode, CIM_Linear);
    auto* Bone = AddTrack<UInterpTrackBoneCtrlQuor>();
    Bone->AddKeyframe(0.5f, nullptr, 1);
    // With no points there is no curve value to start from, so the key begins at zero.
    EXPECT_EQ(Bone->VectorTrack.Points[0].OutVal, FVector(0, 0, 0));
    auto* Rate = AddTrack<UInterpTrackAnimTreePlayRate>();
    Rate->NodeName = FName(TEXT("Missing"));
    Rate->AddKeyframe(0.0f, nullptr, 1);
    EXPECT_EQ(Rate->FloatTrack.Points[0].OutVal, 0.0f); // no node to read a rate from
}

TEST(QuorForceLodTest, LevelsRoundWithHalvesTowardsZero)
{
    // A fraction has to be above one half to round away from zero: 1.6 gives 2 but 1.5 gives 1,
    // and -1.5 gives -1. Rounding halves to even would turn 1.5 into 2, so it cannot stand in for
    // this rule.
    const std::pair<float, int32> Cases[] = {{0.0f, 0},  {1.4f, 1},   {1.5f, 1},  {1.6f, 2},  {2.5f, 2},
                                             {-0.5f, 0}, {-1.5f, -1}, {-1.6f, -2}, {2.49f, 2}};
    for (const auto& [Value, Level] : Cases)
        EXPECT_EQ(QuorForceLod_RoundLevel(Value), Level) << Value;
}

TEST_F(QuorInterpTracksTest, ForceLodForcesTheRoundedLevelAndPutsTheOldOneBack)
{
    // No level on the curve rounds to 3, so finding 3 after End proves that the level from before
    // the start was put back.
    Comp->ForcedLodModel = 3;
    auto* Track = AddTrack<UInterpTrackQuorForceLod>();
    // Constant keys hold their value until the next one, so at 0.5 the curve still reads 1.5,
    // which rounds down to level 1.
    Track->AddCurvePoint(0.0f, 1.5f, CIM_Constant);
    Track->AddCurvePoint(1.0f, -1.0f, CIM_Constant);
    Track->AddCurvePoint(2.0f, 2.2f, CIM_Constant);
    UInterpTrackInst* Inst = Start();
    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_EQ(Comp->ForcedLodModel, 1);
    Track->UpdateTrack(1.5f, Inst, false); // negative: left as it is
    EXPECT_EQ(Comp->ForcedLodModel, 1);
    Track->UpdateTrack(2.0f, Inst, false);
    EXPECT_EQ(Comp->ForcedLodModel, 2);
    // The test sets no restore flag; this track puts the old level back without one.
    End();
    EXPECT_EQ(Comp->ForcedLodModel, 3);
}

TEST_F(QuorInterpTracksTest, NodeFloatAndPlayRateTracksDriveTheirNodesAndRestore)
{
    UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
    auto* First = MakeNode<UMatineeTestFloatNode>(Tree, TEXT("Face"));
    auto* Second = MakeNode<UMatineeTestFloatNode>(Tree, TEXT("Face"));
    auto* Other = MakeNode<UMatineeTestFloatNode>(Tree, TEXT("Body"));
    // Values[3] is slot (1, 1), the one that ParamIndex and ParamSubIndex select below.
    First->Values[3] = 0.3f;
    Second->Values[3] = 0.6f;
    // Shares the name "Face" with the float nodes but has another class, so both tracks meet it:
    // the float track saves a 0 for it, and the play-rate track drives it.
    auto* RateNode = MakeNode<UAnimNodeScalePlayRate>(Tree, TEXT("Face"));
    RateNode->ScaleByValue = 2.0f;
    First->AddChild(FName(TEXT("A")), Second);
    First->AddChild(FName(TEXT("B")), Other);
    First->AddChild(FName(TEXT("C")), RateNode);
    Tree->AddChild(FName(TEXT("Child")), First);
    Comp->Animations = Tree;

    auto* Float = AddTrack<UInterpTrackAnimNodeCtrlFloat>();
    Float->NodeName = FName(TEXT("Face"));
    Float->ParamIndex = 1;
    Float->ParamSubIndex = 1;
    Float->TrackFlags = QUORINTERP_RESTORE_AT_END;
    Float->AddCurvePoint(0.0f, 0.0f, CIM_Linear);
    Float->AddCurvePoint(1.0f, 1.0f, CIM_Linear);
    auto* PlayRate = AddTrack<UInterpTrackAnimTreePlayRate>();
    PlayRate->NodeName = FName(TEXT("Face"));
    PlayRate->AddCurvePoint(0.0f, 0.5f, CIM_Constant);
    Start();
    EXPECT_EQ(Cast<UInterpTrackInstAnimNodeCtrlFloat>(GrInst->TrackInst[0])->SavedValues,
              (TArray<float>{0.3f, 0.6f, 0.0f})); // the rate node of that name reads 0

    // The instances stand in the order in which the tracks were added: 0 belongs to Float, 1 to
    // PlayRate.
    Float->UpdateTrack(0.25f, GrInst->TrackInst[0], false);
    PlayRate->UpdateTrack(0.25f, GrInst->TrackInst[1], false);
    EXPECT_NEAR(First->Values[3], 0.25f, 1e-5f);
    EXPECT_NEAR(Second->Values[3], 0.25f, 1e-5f);
    EXPECT_EQ(Other->Values[3], 0.0f);
    EXPECT_EQ(First->Values[2], 0.0f); // only (1, 1)
    EXPECT_EQ(RateNode->ScaleByValue, 0.5f);

    End();
    EXPECT_EQ(First->Values[3], 0.3f);
    EXPECT_EQ(Second->Values[3], 0.6f);
    // 0.5 comes from the curve. The node had 2.0 before, and the play-rate track was given no flag
    // to bring that back.
    EXPECT_EQ(RateNode->ScaleByValue, 0.5f); // no restore flag
}

TEST_F(QuorInterpTracksTest, MergeHandsTheHubTheClampedCurveAtOnce)
{
    UseSwitchTree();
    // No node name is given; the track finds the hub in the tree by itself.
    auto* Merge = AddTrack<UInterpTrackAnimCtrlMerge>();
    Merge->AddCurvePoint(0.0f, -1.0f, CIM_Constant);
    Merge->AddCurvePoint(1.0f, 0.4f, CIM_Constant);
    Merge->AddCurvePoint(2.0f, 3.0f, CIM_Constant);
    UInterpTrackInst* Inst = Start();
    // The curve's -1, 0.4 and 3 are clamped to the range 0 to 1, giving 0, 0.4 and 1.
    const std::pair<float, float> Cases[] = {{0.5f, 0.0f}, {1.5f, 0.4f}, {2.5f, 1.0f}};
    for (const auto& [Position, Weight] : Cases)
    {
        Merge->UpdateTrack(Position, Inst, false);
        EXPECT_NEAR(Hub->Position, Weight, 1e-5f) << Position;
        // The weight has to arrive without a fade, even on the step from 0.4 to 1.
        EXPECT_TRUE(Hub->IsBlendDone()) << Position;
    }
}

TEST_F(QuorInterpTracksTest, BoneControlIsAddedDrivenAndTakenOut)
{
    auto* Track = AddTrack<UInterpTrackBoneCtrlQuor>();
    Track->BoneName = FName(TEXT("head"));
    Track->AddCurvePoint(0.0f, FVector(0.5f, -1.0f, 2.0f), CIM_Constant);
    UInterpTrackInst* Inst = Start();
    // Starting the group adds the control to the component, and the instance keeps a pointer to
    // it. End later takes it out again, so the list must be empty after that.
    ASSERT_EQ(Comp->GameBoneControllers.size(), 1u);
    auto* Control = Cast<USkelControlSingleBoneQuor>(Comp->GameBoneControllers[0]);
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(Control, Cast<UInterpTrackInstBoneCtrlQuor>(Inst)->BoneController);
    EXPECT_EQ(Control->ControlledBoneName, FName(TEXT("head")));
    EXPECT_TRUE(Control->bApplyTranslation);
    EXPECT_FALSE(Control->bApplyRotation);

    Track->UpdateTrack(0.0f, Inst, false);
    // Translation is the curve value times 10: (0.5, -1, 2) becomes (5, -10, 20).
    EXPECT_EQ(Control->BoneTranslation, FVector(5.0f, -10.0f, 20.0f));

    // The same curve now counts as rotation, where 1 is a quarter turn, 16384 of the 65536 rotator
    // units: 0.5 gives 8192 and 2 gives 32768. The flags are read again on update, so a change
    // while playing takes effect.
    Track->TrackFlags = QUORBONECTRL_ROTATION | QUORBONECTRL_ADD;
    Track->UpdateTrack(0.0f, Inst, false);
    EXPECT_EQ(Control->BoneRotation, FRotator(8192, -16384, 32768));
    EXPECT_TRUE(Control->bApplyRotation && Control->bAddRotation && Control->bAddTranslation);
    // The add flag sets both add switches, yet translation is no longer applied because its own
    // flag is missing.
    EXPECT_FALSE(Control->bApplyTranslation);

    End();
    EXPECT_TRUE(Comp->GameBoneControllers.empty());
}

TEST_F(QuorInterpTracksTest, TracksOnAnActorWithoutAMeshDoNothing)
{
    auto* Lod = AddTrack<UInterpTrackQuorForceLod>();
    auto* Bone = AddTrack<UInterpTrackBoneCtrlQuor>();
    auto* Child = AddTrack<UInterpTrackAnimNodeCtrlInt>();
    // Covers position 0.5, so the child track has a key to act on and is held back by the missing
    // mesh alone.
    Child->Keys = {{0.0f, 1.0f, 1, 0.0f}};
    Start(ConstructObject<AActor>());
    for (size_t I = 0; I < 3; ++I)
        Group->InterpTracks[I]->UpdateTrack(0.5f, GrInst->TrackInst[I], false);
    EXPECT_EQ(Cast<UInterpTrackInstBoneCtrlQuor>(GrInst->TrackInst[1])->BoneController, nullptr);
    End();
    (void)Lod;
    (void)Bone;
}
} // namespace

namespace
{
// ---- Eyes and head ----

// A pawn at the origin facing +X with the kit's figure, aim nodes "Offset"
// (head) and "EyeOffset" and a look-at control on the bone "head".
class QuorInterpLookTracksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        Pawn = World->SpawnActor<APawn>();
        Comp = ConstructObject<USkeletalMeshComponent>(Pawn);
        Comp->SetSkeletalMesh(MakeTestMesh(Pawn));
        Pawn->Mesh = Comp;
        UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
        Head = ConstructObject<UAnimNodeAimOffset>(Tree);
        Head->NodeName = FName(TEXT("Offset"));
        Eyes = ConstructObject<UAnimNodeAimOffset>(Tree);
        Eyes->NodeName = FName(TEXT("EyeOffset"));
        Head->AddChild(FName(TEXT("Eyes")), Eyes);
        Tree->AddChild(FName(TEXT("Head")), Head);
        Control = ConstructObject<USkelControlLookAt>(Tree);
        // Both begin at 0, so any strength seen later was put there by a track.
        Control->ControlStrength = Control->StrengthTarget = 0.0f;
        FSkelControlListHead List;
        List.BoneName = FName(TEXT("head"));
        List.ControlHead = Control;
        // A bone control is tied to its bone through this list, not through the child links that
        // hold the aim nodes.
        Tree->SkelControlLists.push_back(List);
        Comp->Animations = Tree;
        Comp->InitAnimTree();
        // Look points are measured from the head bone, so the pose has to be built before a test
        // asks for that bone's location.
        Comp->UpdateSkeletonPose();
        Group = ConstructObject<UInterpGroup>(World);
    }
    void TearDown() override
    {
        // The collection that follows can free the world only after it has left the root set.
        World->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    // Makes this the group's one track and starts it straight away. Init has already run when it
    // returns and may have put a key in the curve, so tests that want their own curve clear the
    // points first.
    template <class T> T* Track()
    {
        T* Made = ConstructObject<T>(Group);
        Group->InterpTracks = {Made};
        GrInst = ConstructObject<UInterpGroupInst>(World);
        GrInst->InitGroupInst(Group, Pawn);
        return Made;
    }
    // The eye aim LookAt gives for a point, with the eyes put back after.
    std::pair<float, float> EyeAimAt(const FVector& Point, float Weight)
    {
        // Asks the look-at code itself for the expected angles, so the tests need no fixed
        // numbers. The old aim is kept here and written back, so that the probe leaves no trace
        // for the update under test.
        const float X = Eyes->AimX, Y = Eyes->AimY;
        LookAt_AimEyesAtPoint(Pawn, Point, Weight, 0.0f, false);
        const std::pair<float, float> Aim{Eyes->AimX, Eyes->AimY};
        Eyes->AimX = X;
        Eyes->AimY = Y;
        return Aim;
    }

    UWorld* World = nullptr;
    APawn* Pawn = nullptr;
    USkeletalMeshComponent* Comp = nullptr;
    UAnimNodeAimOffset* Head = nullptr;
    UAnimNodeAimOffset* Eyes = nullptr;
    USkelControlLookAt* Control = nullptr;
    UInterpGroup* Group = nullptr;
    UInterpGroupInst* GrInst = nullptr;
};

TEST_F(QuorInterpLookTracksTest, LookWeightsAndPointsWithoutALookAtActor)
{
    // The weight is clamped to the range 0 to 1, and a tiny positive value such as 0.00009 counts
    // as exactly 0.
    const std::pair<float, float> Weights[] = {{-1.0f, 0.0f}, {0.00009f, 0.0f}, {0.5f, 0.5f}, {3.0f, 1.0f}};
    for (const auto& [Z, Weight] : Weights)
        EXPECT_EQ(QuorInterp_LookWeight(Z), Weight) << Z;
    const FVector HeadBone = Comp->GetBoneLocation(FName(TEXT("head")));
    const struct
    {
        float X, Y;
        // Distance from the head bone, 1000 units long. An x of 0.5 is half a quarter turn, 45
        // degrees, and 1000 times its cosine is 707.1.
        FVector Offset;
    } Points[] = {
        {0.0f, 0.0f, {1000, 0, 0}},
        {0.5f, 0.0f, {707.1f, -707.1f, 0}}, // x turns right (yaw down)
        {2.0f, 0.0f, {0, -1000, 0}},        // clamped to a quarter turn
        {0.0f, 0.5f, {707.1f, 0, 707.1f}},  // y looks up
    };
    for (const auto& P : Points)
        ExpectVectorNear(HeadBone + P.Offset, QuorInterp_LookPoint(Pawn, Comp, P.X, P.Y), 0.5f);
}

TEST_F(QuorInterpLookTracksTest, EyeTrackAimsWhileWeightedAndResetsWhenTheWeightEnds)
{
    auto* Eye = Track<UInterpTrackQuorEyeCtrl>();
    // The empty track got its key at 0: (0, 0, 1), looking straight ahead.
    ASSERT_EQ(Eye->VectorTrack.Points.size(), 1u);
    EXPECT_EQ(Eye->VectorTrack.Points[0].OutVal, FVector(0, 0, 1));
    // Drops the key that init added, or the curve would hold two keys at 0.
    Eye->VectorTrack.Points.clear();
    Eye->AddCurvePoint(0.0f, FVector(0.5f, 0.25f, 0.5f), CIM_Constant);
    Eye->AddCurvePoint(1.0f, FVector(0.5f, 0.25f, 0.0f), CIM_Constant);
    UInterpTrackInst* Inst = GrInst->TrackInst[0];

    const FVector Point = QuorInterp_LookPoint(Pawn, Comp, 0.5f, 0.25f);
    const auto Expected = EyeAimAt(Point, 0.5f);
    // Guards the checks that follow: with an expected aim of 0 they would also pass for eyes that
    // had not moved.
    ASSERT_NE(Expected.first, 0.0f);
    Eye->UpdateTrack(0.5f, Inst, false);
    EXPECT_NEAR(Eyes->AimX, Expected.first, 1e-4f);
    EXPECT_NEAR(Eyes->AimY, Expected.second, 1e-4f);
    Eye->UpdateTrack(1.5f, Inst, false); // weight 0 now, positive before
    EXPECT_EQ(Eyes->AimX, 0.0f);
    EXPECT_EQ(Eyes->AimY, 0.0f);
    EXPECT_EQ(Cast<UInterpTrackInstQuorEyeCtrl>(Inst)->LastUpdatePosition, 1.5f);

    // A look-at actor takes the place of the curve's direction.
    AActor* Target = World->SpawnActor<AActor>();
    Target->Location = FVector(100, 100, 15);
    Eye->LookAtActor = Target;
    // The actor replaces the direction but not the weight, which still comes from the curve: 0.5
    // at this position.
    const auto AtTarget = EyeAimAt(Target->Location, 0.5f);
    Eye->UpdateTrack(0.5f, Inst, true);
    EXPECT_NEAR(Eyes->AimX, AtTarget.first, 1e-4f);
    EXPECT_NEAR(Eyes->AimY, AtTarget.second, 1e-4f);
    // The weight is still 0.5 here, so ending the group must reset the eyes itself.
    GrInst->TermGroupInst(true);
    EXPECT_EQ(Eyes->AimX, 0.0f);
}

TEST_F(QuorInterpLookTracksTest, AimTrackTurnsTheHeadControlOnAndTermTurnsItOff)
{
    auto* Aim = Track<UInterpTrackAimLookAtQuor>();
    Aim->VectorTrack.Points.clear();
    Aim->AddCurvePoint(0.0f, FVector(0.0f, 0.0f, 0.0f), CIM_Constant);
    Aim->AddCurvePoint(1.0f, FVector(-0.5f, 0.0f, 1.0f), CIM_Constant);
    UInterpTrackInst* Inst = GrInst->TrackInst[0];
    Aim->UpdateTrack(0.5f, Inst, false); // no weight: nothing
    EXPECT_EQ(Control->StrengthTarget, 0.0f);
    // Weight 1 with x at -0.5 looks 45 degrees to the left, since positive x turns right.
    Aim->UpdateTrack(1.5f, Inst, false);
    EXPECT_GT(Control->ControlStrength, 0.0f);
    ExpectVectorNear(QuorInterp_LookPoint(Pawn, Comp, -0.5f, 0.0f), Control->TargetLocation, 0.5f);
    // The strength has to be 0 straight after this call, as no tick follows that could fade it
    // out.
    GrInst->TermGroupInst(true);
    EXPECT_EQ(Control->ControlStrength, 0.0f);
}

// ---- The effects' slow motion and map colour ----

class QuorInterpVFXTracksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SetVFXHook(&Hook);
        Group = ConstructObject<UInterpGroup>();
        Group->AddToRoot();
    }
    void TearDown() override
    {
        // The hook object is a member of this fixture, so the global pointer has to be cleared
        // before the fixture goes away.
        SetVFXHook(nullptr);
        GIsEditor = false;
        Group->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    // Does not start the group, unlike the helper of the same name in the look fixture, so a test
    // can still change the curve and flags before init runs.
    template <class T> T* Track()
    {
        T* Made = ConstructObject<T>(Group);
        Group->InterpTracks = {Made};
        return Made;
    }
    UInterpTrackInst* Start()
    {
        GrInst = ConstructObject<UInterpGroupInst>(Group);
        // No actor is needed: these tracks work on the effects hook.
        GrInst->InitGroupInst(Group, nullptr);
        return GrInst->TrackInst[0];
    }
    FMatineeTestVFXHook Hook;
    UInterpGroup* Group = nullptr;
    UInterpGroupInst* GrInst = nullptr;
};

TEST_F(QuorInterpVFXTracksTest, SlowMotionFollowsTheCurveAndIsPutBackAsAsked)
{
    auto* Slomo = Track<UInterpTrackQuorVFXSlomo>();
    Slomo->SetTrackToSensibleDefault();
    ASSERT_EQ(Slomo->FloatTrack.Points.size(), 1u);
    EXPECT_EQ(Slomo->FloatTrack.Points[0].OutVal, 1.0f);
    Slomo->FloatTrack.Points.clear();
    UInterpTrackInst* Inst = Start();
    EXPECT_TRUE(Slomo->FloatTrack.Points.empty()); // no key added at init
    // Any value but 1 would do; it makes the write of 1 by the empty curve visible.
    Hook.Scale = 0.3f;
    Slomo->UpdateTrack(0.0f, Inst, false);
    EXPECT_EQ(Hook.Scale, 1.0f); // an empty curve runs at 1

    Slomo->AddCurvePoint(0.0f, 0.25f, CIM_Constant);
    struct FCase
    {
        const char* What;
        bool bEditor;
        uint32 Flags;
        float Scale;
    };
    // The saved scale is 2 in each case. With the restore flag the game gets 2 back, without it
    // the curve's 0.25 stays, and the editor ends at 1 whatever was saved.
    const FCase Cases[] = {{"game, restore", false, QUORINTERP_RESTORE_AT_END, 2.0f},
                           {"game, keep", false, 0, 0.25f},
                           {"editor", true, QUORINTERP_RESTORE_AT_END, 1.0f}};
    for (const FCase& C : Cases)
    {
        GIsEditor = C.bEditor;
        Slomo->TrackFlags = C.Flags;
        Hook.Scale = 2.0f;
        Inst = Start();
        Inst->SaveActorState(Slomo);
        Slomo->PreviewUpdateTrack(0.5f, Inst);
        EXPECT_EQ(Hook.Scale, 0.25f) << C.What;
        GrInst->TermGroupInst(true);
        EXPECT_EQ(Hook.Scale, C.Scale) << C.What;
    }
    // Back to game mode, while TrackFlags still holds the restore flag from the last case. The
    // saving and restoring are called directly here, without ending the group: 0.5 is saved, 4
    // overwrites it, and 0.5 must come back.
    GIsEditor = false;
    Inst = Start();
    Hook.Scale = 0.5f;
    Inst->SaveActorState(Slomo);
    Hook.Scale = 4.0f;
    Inst->RestoreActorState(Slomo);
    EXPECT_EQ(Hook.Scale, 0.5f);
}

TEST_F(QuorInterpVFXTracksTest, MapColourKeepsItsFourthComponentAndIsRestored)
{
    // The track's vector has three components, so the fourth, 0.9, must be carried over from the
    // hook's present colour whenever the track writes.
    Hook.SetMapColour(0.2f, 0.3f, 0.4f, 0.9f);
    auto* Colour = Track<UInterpTrackVfxMapColor>();
    Colour->TrackFlags = QUORINTERP_RESTORE_AT_END;
    UInterpTrackInst* Inst = Start();
    ASSERT_EQ(Colour->VectorTrack.Points.size(), 1u); // the colour as it was
    ExpectVectorNear(FVector(0.2f, 0.3f, 0.4f), Colour->VectorTrack.Points[0].OutVal, 1e-6f);
    Colour->AddCurvePoint(1.0f, FVector(1.0f, 0.5f, 0.0f), CIM_Constant);
    Colour->UpdateTrack(1.5f, Inst, false);
    EXPECT_EQ(Hook.MapColour, FLinearColor(1.0f, 0.5f, 0.0f, 0.9f));
    GrInst->TermGroupInst(true);
    EXPECT_EQ(Hook.MapColour, FLinearColor(0.2f, 0.3f, 0.4f, 0.9f));

    Colour->VectorTrack.Points.clear();
    Colour->TrackFlags = 0;
    Colour->UpdateTrack(0.0f, Start(), false); // init gave it a key again
    // Init filled the curve before that update, so the points are cleared after the start to let
    // an update meet an empty curve.
    Colour->VectorTrack.Points.clear();
    Colour->UpdateTrack(0.0f, GrInst->TrackInst[0], false);
    EXPECT_EQ(Hook.MapColour, FLinearColor(1.0f, 1.0f, 1.0f, 0.9f)); // empty: white
}

// ---- Camera post-process override ----

class QuorInterpPostProcessTrackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Group = ConstructObject<UInterpGroup>();
        Group->AddToRoot();
        PP = ConstructObject<UInterpTrackOverridePostProcess>(Group);
        Group->InterpTracks = {PP};
        // A flag, a number and a vector are set, so that the comparisons of whole settings cover
        // values of each of these kinds.
        PP->PostProcessSettings.bEnableDOF = true;
        PP->PostProcessSettings.DOF_FocusDistance = 350.0f;
        PP->PostProcessSettings.Scene_Shadows = FVector(0.1f, 0.2f, 0.3f);
        Cam = ConstructObject<ACameraActor>(Group);
    }
    void TearDown() override
    {
        Group->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    UInterpTrackInst* Start(AActor* On)
    {
        GrInst = ConstructObject<UInterpGroupInst>(Group);
        GrInst->InitGroupInst(Group, On);
        return GrInst->TrackInst[0];
    }

    UInterpGroup* Group = nullptr;
    UInterpTrackOverridePostProcess* PP = nullptr;
    ACameraActor* Cam = nullptr;
    UInterpGroupInst* GrInst = nullptr;
};

TEST_F(QuorInterpPostProcessTrackTest, InitHandsTheCameraTheSettingsAndTheCurveSwitchesTheOverride)
{
    // Switched on so that init has something to save and clear; InstFlags then remembers that it
    // was on.
    Cam->bCamOverridePostProcess = true;
    UInterpTrackInst* Inst = Start(Cam);
    // An empty track starts with one key of 1 at 0.
    ASSERT_EQ(PP->FloatTrack.Points.size(), 1u);
    EXPECT_EQ(PP->FloatTrack.Points[0].OutVal, 1.0f);
    EXPECT_FALSE(Cam->bCamOverridePostProcess) << "init clears the override";
    EXPECT_EQ(Cam->CamOverridePostProcess, PP->PostProcessSettings);
    EXPECT_EQ(static_cast<UInterpTrackInstOverridePostProcess*>(Inst)->InstFlags,
              QUOROVERRIDEPP_SAVED_OVERRIDE);

    // Replaces init's key with a ramp from 0 to 1, so the curve value equals the position up to 1
    // s.
    PP->FloatTrack.Points.clear();
    PP->AddCurvePoint(0.0f, 0.0f, CIM_Linear);
    PP->AddCurvePoint(1.0f, 1.0f, CIM_Linear);
    struct FCase
    {
        float Position;
        bool bOn;
    };
    // The override is on while the curve is above 0.5. At 3.0 the curve holds its last value, 1,
    // and going back to 0.1 turns the override off: the position alone decides, not the direction
    // of play.
    const FCase Cases[] = {
        {0.25f, false}, {0.5f, false} /* 0.5 is not above */, {0.75f, true}, {3.0f, true}, {0.1f, false}};
    for (const FCase& C : Cases)
    {
        PP->UpdateTrack(C.Position, Inst, false);
        EXPECT_EQ(Cam->bCamOverridePostProcess, C.bOn) << C.Position;
    }
    // Turns the override on first, so that the preview update has something to switch off.
    PP->UpdateTrack(0.9f, Inst, false);
    PP->PreviewUpdateTrack(0.2f, Inst); // the editor's scrub is a plain update
    EXPECT_FALSE(Cam->bCamOverridePostProcess);
}

TEST_F(QuorInterpPostProcessTrackTest, TermPutsTheSavedOverrideFlagBack)
{
    // Both values are tried, so a track that left the flag the same way each time would fail one
    // of the rounds.
    for (const bool bSaved : {false, true})
    {
        // Must be set before Start, because init saves the flag and then clears it.
        Cam->bCamOverridePostProcess = bSaved;
        UInterpTrackInst* Inst = Start(Cam);
        PP->UpdateTrack(0.0f, Inst, false); // the one key of 1 turns it on
        EXPECT_TRUE(Cam->bCamOverridePostProcess) << bSaved;
        GrInst->TermGroupInst(true);
        EXPECT_EQ(Cam->bCamOverridePostProcess, bSaved);
        EXPECT_EQ(Cam->CamOverridePostProcess, PP->PostProcessSettings)
            << "the settings stay with the camera";
    }
}

TEST_F(QuorInterpPostProcessTrackTest, TheSettingsAreKeptWithTheTrackAndTheCamera)
{
    // A copy goes through the declared properties, as a saved map does.
    auto* TrackCopy = Cast<UInterpTrackOverridePostProcess>(StaticDuplicateObject(PP, Group));
    ASSERT_NE(TrackCopy, nullptr);
    EXPECT_EQ(TrackCopy->PostProcessSettings, PP->PostProcessSettings);
    Cam->bCamOverridePostProcess = true;
    // Changes the camera's own settings, so that its copy is compared with a value set on the
    // camera.
    Cam->CamOverridePostProcess.MotionBlur_Amount = 0.125f;
    auto* CamCopy = Cast<ACameraActor>(StaticDuplicateObject(Cam, Group));
    ASSERT_NE(CamCopy, nullptr);
    EXPECT_TRUE(CamCopy->bCamOverridePostProcess);
    EXPECT_EQ(CamCopy->CamOverridePostProcess, Cam->CamOverridePostProcess);
}

TEST_F(QuorInterpPostProcessTrackTest, NoCameraOrAWrongInstanceChangesNothing)
{
    AActor* Plain = ConstructObject<AActor>(Group);
    UInterpTrackInst* Inst = Start(Plain);
    EXPECT_EQ(PP->FloatTrack.Points.size(), 1u) << "the key is still added";
    PP->UpdateTrack(0.0f, Inst, false);
    GrInst->TermGroupInst(true);

    // A camera reached through another track's instance is left alone.
    UInterpGroupInst* CamInst = ConstructObject<UInterpGroupInst>(Group);
    // The actor is set by hand and init is not run, so the camera is still untouched when the
    // update comes.
    CamInst->GroupActor = Cam;
    auto* Wrong = ConstructObject<UInterpTrackInstQuorForceLod>(CamInst);
    PP->UpdateTrack(0.0f, Wrong, false);
    EXPECT_FALSE(Cam->bCamOverridePostProcess);
    Cam->bCamOverridePostProcess = true;
    auto* Right = ConstructObject<UInterpTrackInstOverridePostProcess>(CamInst);
    // The instance is of the right kind but the track is not, so ending must not write to the
    // camera. Nothing was saved for this instance, and a restore would turn the override off.
    Right->TermTrackInst(ConstructObject<UInterpTrackQuorForceLod>(Group)); // not its track
    EXPECT_TRUE(Cam->bCamOverridePostProcess);
}
} // namespace
