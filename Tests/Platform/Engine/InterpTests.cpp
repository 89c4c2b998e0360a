/*
 * Drives a matinee action through a sequence and checks its position, outputs, bound group
 * instances and the animation events its actors receive. The fixture links one action to two
 * seconds of data, and small helpers add groups, tracks and actors to it. Test actors do not
 * animate; they append what they are told to one shared string, so a single comparison checks the
 * content, the order and the absence of events. Groups must be in the data, and actors linked
 * under the group's name, before the action is initialised or played, since the instances are made
 * then.
 */
#include "SequenceTestKit.h"

#include "Platform/Engine/Interp.h"

namespace
{
// Shared by the natives, the termination class and the tests. The expected strings are compared
// whole, so it has to be empty when a test starts; RegisterTestClasses clears it.
std::string GEvents;

// An actor with the animation-control events; each writes itself to the log.
class ATestAnimActor : public AActor
{
    DECLARE_CLASS(ATestAnimActor, AActor, CLASS_None, Engine)

public:
    // Natives belong to the class, not to an actor, so each one gets its actor as Self. P is cast
    // unchecked: the type here must match what the engine sends under that event name, a pointer
    // to a group pointer for the begin event and the parameter struct for the position event.
    static void Register()
    {
        UClass* C = StaticClass();
        C->AddNativeFunction(FName(TEXT("BeginAnimControl")),
                             [](UObject* Self, void* P)
                             {
                                 GEvents += Self->GetName().ToUtf8() + " begin " +
                                            (*static_cast<UInterpGroup**>(P))->GroupName.ToString().ToUtf8() +
                                            ";";
                             });
        C->AddNativeFunction(FName(TEXT("SetAnimPosition")),
                             [](UObject* Self, void* P)
                             {
                                 const auto& A = *static_cast<FAnimControlSetPositionParams*>(P);
                                 // The position is cut to four characters: 0.5 becomes "0.500000"
                                 // and then "0.50". From 10 upwards only one decimal would be
                                 // left. " jump" marks a position set without firing notifies, "
                                 // loop" a looping sequence; plain forward play of a non-looping
                                 // one has neither.
                                 GEvents += Self->GetName().ToUtf8() + " " + A.SlotName.ToString().ToUtf8() +
                                            " " + A.AnimSeqName.ToString().ToUtf8() + " " +
                                            std::to_string(A.Position).substr(0, 4) +
                                            (A.bFireNotifies ? "" : " jump") + (A.bLooping ? " loop" : "") +
                                            ";";
                             });
        C->AddNativeFunction(FName(TEXT("FinishAnimControl")),
                             [](UObject* Self, void*) { GEvents += Self->GetName().ToUtf8() + " finish;"; });
    }
};
IMPLEMENT_CLASS(ATestAnimActor)

// A game's own termination step, as a track instance class of its own.
class UTestTrackInstAnimControl : public UInterpTrackInstAnimControl
{
    DECLARE_CLASS(UTestTrackInstAnimControl, UInterpTrackInstAnimControl, CLASS_Transient, Engine)

public:
    // The base version is not called, so an actor whose track uses this class gets no "finish"
    // event. The log line proves which version ran and whether the group actor could still be
    // reached.
    void TermTrackInst(UInterpTrack*) override
    {
        AActor* Actor = GetGroupActor();
        GEvents += std::string("own termination of ") + (Actor ? Actor->GetName().ToUtf8() : "nobody") + ";";
    }
};
IMPLEMENT_CLASS(UTestTrackInstAnimControl)

class InterpTest : public FSequenceTest
{
protected:
    void RegisterTestClasses() override
    {
        ATestAnimActor::StaticClass();
        UTestTrackInstAnimControl::StaticClass();
        ATestAnimActor::Register();
        GEvents.clear();
    }
    // Leaves Interp with data that is two seconds long and has no groups. Tests that need a
    // different length or no data make their own action.
    void SetUp() override
    {
        FSequenceTest::SetUp();
        Data = Add<UInterpData>("Data");
        Data->InterpLength = 2.0f;
        Interp = Add<USeqAct_Interp>("Matinee");
        LinkVar(Interp, TEXT("Data"), Data);
    }
    // The group name doubles as the variable link name: a test binds an actor by linking it under
    // the same text. Class must be a group class; passing the director class gives a director
    // group.
    UInterpGroup* Group(const char* Name, UClass* Class = UInterpGroup::StaticClass())
    {
        UInterpGroup* G = ConstructObject<UInterpGroup>(Class, Data, FName(FString::FromUtf8(Name)));
        G->GroupName = G->GetFName();
        Data->InterpGroups.push_back(G);
        return G;
    }
    // The two keys differ in every respect the tests look at: idle starts at 0, loops and runs at
    // rate 1; attack starts at 1 second, 0.2 into its animation, at rate 2, without looping. The
    // group is the track's outer, which the lookup test relies on.
    UInterpTrackAnimControl* AnimTrack(UInterpGroup* G)
    {
        UInterpTrackAnimControl* T = ConstructObject<UInterpTrackAnimControl>(G);
        T->SlotName = FName(TEXT("FullBody"));
        T->AnimSeqs = {{0.0f, FName(TEXT("idle")), 0.0f, 0.0f, 1.0f, true},
                       {1.0f, FName(TEXT("attack")), 0.2f, 0.0f, 2.0f, false}};
        G->InterpTracks.push_back(T);
        return T;
    }
    ATestAnimActor* Actor(const char* Name)
    {
        return World->SpawnActor<ATestAnimActor>(FName(FString::FromUtf8(Name)));
    }

    UInterpData* Data = nullptr;
    USeqAct_Interp* Interp = nullptr;
};

TEST_F(InterpTest, EachBoundActorGetsAGroupInstanceWithItsTrackInstances)
{
    GWorld = World;
    // No variable is linked for the director group; its instance is expected to take this player
    // controller as its actor.
    APlayerController* PC = World->SpawnActor<APlayerController>();
    UInterpGroup* Heroes = Group("Heroes");
    AnimTrack(Heroes);
    UInterpGroup* Props = Group("Props");
    AnimTrack(Props);
    UInterpGroupDirector* Director =
        Cast<UInterpGroupDirector>(Group("Director", UInterpGroupDirector::StaticClass()));
    ASSERT_NE(Director, nullptr);
    ATestAnimActor* A = Actor("HeroA");
    ATestAnimActor* B = Actor("HeroB");
    LinkVar(Interp, TEXT("Heroes"), ObjectVar(A));
    LinkVar(Interp, TEXT("Heroes"), ObjectVar(B));
    LinkVar(Interp, TEXT("Heroes"), ObjectVar(A));    // bound twice, one instance
    LinkVar(Interp, TEXT("Heroes"), ObjectVar(Data)); // not an actor

    Interp->InitInterp();
    EXPECT_EQ(Interp->InterpData, Data);
    // Two heroes, one empty Props instance and one director make four. The assertion is fatal, so
    // the loop below never indexes past the end.
    ASSERT_EQ(Interp->GroupInst.size(), 4u);
    // Instances follow the order of the groups in the data and, within a group, the order of the
    // links. A group without an actor still gets one instance, with a null actor.
    const struct
    {
        UInterpGroup* Group;
        AActor* Actor;
        UClass* InstClass;
    } Expected[] = {{Heroes, A, UInterpGroupInst::StaticClass()},
                    {Heroes, B, UInterpGroupInst::StaticClass()},
                    {Props, nullptr, UInterpGroupInst::StaticClass()},
                    {Director, PC, UInterpGroupInstDirector::StaticClass()}};
    for (size_t I = 0; I < 4; ++I)
    {
        SCOPED_TRACE(I);
        UInterpGroupInst* GrInst = Interp->GroupInst[I];
        EXPECT_EQ(GrInst->Group, Expected[I].Group);
        EXPECT_EQ(GrInst->GetGroupActor(), Expected[I].Actor);
        EXPECT_EQ(GrInst->GetClass(), Expected[I].InstClass);
        ASSERT_EQ(GrInst->TrackInst.size(), Expected[I].Group->InterpTracks.size());
        for (UInterpTrackInst* TrInst : GrInst->TrackInst)
        {
            EXPECT_TRUE(TrInst->IsA<UInterpTrackInstAnimControl>());
            EXPECT_EQ(TrInst->GetGroupActor(), Expected[I].Actor);
        }
    }
    // Props has a track but no actor to tell, and the director has an actor but no animation
    // track, so only the heroes appear.
    EXPECT_EQ(GEvents, "HeroA begin Heroes;HeroB begin Heroes;");
    Interp->TermInterp();
    EXPECT_TRUE(Interp->GroupInst.empty());
    EXPECT_EQ(GEvents, "HeroA begin Heroes;HeroB begin Heroes;HeroA finish;HeroB finish;");
}

TEST_F(InterpTest, PlayingDrivesTheAnimationsAndEndsWithCompleted)
{
    AnimTrack(Group("Hero"));
    ATestAnimActor* Hero = Actor("Hero");
    LinkVar(Interp, TEXT("Hero"), ObjectVar(Hero));
    USeqAct_Interp* Next = Add<USeqAct_Interp>("Next"); // anything linked to Completed
    // Output 0 is Completed, and input 2 is Stop, so the impulse reaches Next without starting it.
    // Only its activation count matters.
    Link(Interp, 0, Next, 2);

    ASSERT_TRUE(Interp->ActivateInput(0)); // Play
    Seq->UpdateOp(0.5f);
    EXPECT_TRUE(Interp->bActive);
    EXPECT_FLOAT_EQ(Interp->Position, 0.5f);
    Seq->UpdateOp(0.75f);
    // 1.25 + 1.0 would be 2.25; the position is clamped to the length of 2.0, and the final pose
    // is still sent before the finish event.
    Seq->UpdateOp(1.0f); // past the end
    EXPECT_FALSE(Interp->bActive);
    EXPECT_FLOAT_EQ(Interp->Position, 2.0f);
    EXPECT_TRUE(Interp->GroupInst.empty());
    EXPECT_TRUE(Interp->OutputLinks[0].bHasImpulse);
    EXPECT_FALSE(Interp->OutputLinks[1].bHasImpulse);
    EXPECT_EQ(Next->ActivateCount, 1);
    // The first update sends two positions: the start at 0.00 as a jump, then 0.50 as normal play.
    EXPECT_EQ(GEvents, "Hero begin Hero;"
                       "Hero FullBody idle 0.00 jump loop;"
                       "Hero FullBody idle 0.50 loop;"
                       "Hero FullBody attack 0.70;" // 0.2 + (1.25 - 1) x 2
                       "Hero FullBody attack 2.20;"
                       "Hero finish;");
}

TEST_F(InterpTest, AGameTerminationStepReplacesTheEngines)
{
    UInterpTrackAnimControl* Track = AnimTrack(Group("Hero"));
    // Has to be set before InitInterp, which makes the track instances from this class.
    Track->TrackInstClass = UTestTrackInstAnimControl::StaticClass();
    ATestAnimActor* Hero = Actor("Hero");
    LinkVar(Interp, TEXT("Hero"), ObjectVar(Hero));
    AnimTrack(Group("Empty"))->TrackInstClass = UTestTrackInstAnimControl::StaticClass();
    Interp->InitInterp();
    Interp->TermInterp();
    // The group actor is still there while its instance ends; a group without one has none.
    EXPECT_EQ(GEvents, "Hero begin Hero;own termination of Hero;own termination of nobody;");
}

TEST_F(InterpTest, AnActorWithoutTheEventsIsLeftAlone)
{
    AnimTrack(Group("Hero"));
    AActor* Plain = World->SpawnActor<AActor>();
    LinkVar(Interp, TEXT("Hero"), ObjectVar(Plain));
    Interp->ActivateInput(0);
    // One frame longer than the whole matinee: it starts and completes in the same update, with no
    // event reaching the actor.
    Seq->UpdateOp(3.0f);
    EXPECT_FALSE(Interp->bActive);
    EXPECT_EQ(GEvents, "");

    // The events go by name to the class's natives: an unknown name answers
    // false and leaves the parameters alone; names ignore case.
    FAnimControlSetPositionParams Params;
    Params.Position = 7.0f;
    EXPECT_FALSE(Plain->ProcessEvent(FName(TEXT("SetAnimPosition")), &Params));
    EXPECT_FLOAT_EQ(Params.Position, 7.0f);
    ATestAnimActor* Hero = Actor("Hero");
    EXPECT_TRUE(Hero->ProcessEvent(FName(TEXT("setanimposition")), &Params));
    EXPECT_FALSE(Hero->ProcessEvent(FName(TEXT("NoSuchEvent")), &Params));
    // The untouched parameters show their defaults: both names None, no notifies (hence "jump")
    // and no looping.
    EXPECT_EQ(GEvents, "Hero None None 7.00 jump;");
}

struct FPlayCase
{
    const char* Label;
    TArray<std::pair<int32, float>> Steps; // (input or -1 for none, then a frame of that length)
    float Position;
    bool bActive;
    int32 Output; // the output fired at the end, -1 none
};

// Inputs are 0 play, 1 reverse, 2 stop, 3 pause and 4 change direction. Reversing from rest starts
// at the end: 2.0 - 0.5 = 1.5, and a further 2.0 is clamped to 0. Pausing keeps the action active,
// and a second pause resumes it. Stopping fires output 0, as completing does, while reaching the
// start in reverse fires output 1.
TEST_F(InterpTest, TheInputsPlayReverseStopPauseAndTurn)
{
    const FPlayCase Cases[] = {
        {"play", {{0, 0.5f}}, 0.5f, true, -1},
        {"reverse from the end", {{1, 0.5f}}, 1.5f, true, -1},
        {"reverse to the start", {{1, 0.5f}, {-1, 2.0f}}, 0.0f, false, 1},
        {"stop where it is", {{0, 0.5f}, {2, 0.5f}}, 0.5f, false, 0},
        {"pause holds the position", {{0, 0.5f}, {3, 0.5f}, {-1, 0.5f}}, 0.5f, true, -1},
        {"pause again goes on", {{0, 0.5f}, {3, 0.5f}, {3, 0.5f}}, 1.0f, true, -1},
        {"change direction", {{0, 1.0f}, {4, 0.25f}}, 0.75f, true, -1},
        {"play again while playing keeps going", {{0, 0.5f}, {0, 0.5f}}, 1.0f, true, -1},
    };
    for (const FPlayCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // A new action for each case, because several cases end with theirs still active and away
        // from position 0.
        USeqAct_Interp* Op = Add<USeqAct_Interp>(C.Label);
        LinkVar(Op, TEXT("Data"), Data);
        for (const auto& [Input, Frame] : C.Steps)
        {
            if (Input >= 0)
                Op->ActivateInput(Input);
            Seq->UpdateOp(Frame);
        }
        EXPECT_FLOAT_EQ(Op->Position, C.Position);
        EXPECT_EQ(Op->bActive, C.bActive);
        // With Output at -1 both comparisons are against false, so neither output may have fired.
        EXPECT_EQ(Op->OutputLinks[0].bHasImpulse, C.Output == 0);
        EXPECT_EQ(Op->OutputLinks[1].bHasImpulse, C.Output == 1);
    }
}

TEST_F(InterpTest, LoopingWrapsAndAHeldInterpWaits)
{
    Interp->bLooping = true;
    Interp->ActivateInput(0);
    Seq->UpdateOp(1.5f);
    // 1.5 + 1.0 = 2.5 wraps by the length of 2.0 to 0.5, and the action stays active.
    Seq->UpdateOp(1.0f);
    EXPECT_TRUE(Interp->bActive);
    EXPECT_FLOAT_EQ(Interp->Position, 0.5f);
    // A non-zero hold value freezes the position while the action stays as it is; at zero it
    // carries on from 0.5, without catching up on the held frame.
    Interp->HoldValue = 2;
    Seq->UpdateOp(1.0f);
    EXPECT_FLOAT_EQ(Interp->Position, 0.5f);
    Interp->HoldValue = 0;
    Seq->UpdateOp(0.25f);
    EXPECT_FLOAT_EQ(Interp->Position, 0.75f);
}

TEST_F(InterpTest, ADirectedMatineeIsPlayingOnlyWhileOneWithADirectorPlays)
{
    GWorld = World;
    World->SpawnActor<APlayerController>();
    AnimTrack(Group("Hero")); // Interp plays the undirected data
    UInterpData* Directed = Add<UInterpData>("Directed");
    Directed->InterpLength = 1.0f;
    Directed->InterpGroups.push_back(
        ConstructObject<UInterpGroupDirector>(Directed, FName(TEXT("Director"))));
    USeqAct_Interp* Cinematic = Add<USeqAct_Interp>("Cinematic");
    LinkVar(Cinematic, TEXT("Data"), Directed);

    // The steps build on each other: the actions keep their state from row to row, so the order
    // matters. Pausing counts as playing, stopping does not.
    const struct
    {
        const char* Label;
        USeqAct_Interp* Op; // the action given Input, nullptr for none
        int32 Input;
        bool bDirected;
    } Steps[] = {
        {"nothing plays", nullptr, 0, false},
        {"only the undirected one plays", Interp, 0, false},
        {"the directed one plays", Cinematic, 0, true},
        {"paused it still plays", Cinematic, 3, true},
        {"stopped", Cinematic, 2, false},
        {"played again", Cinematic, 0, true},
    };
    for (const auto& Step : Steps)
    {
        SCOPED_TRACE(Step.Label);
        if (Step.Op)
            Step.Op->ActivateInput(Step.Input);
        Seq->UpdateOp(0.25f);
        EXPECT_EQ(IsDirectedMatineePlaying(), Step.bDirected);
    }
    Seq->UpdateOp(1.0f); // past its end
    EXPECT_FALSE(Cinematic->bActive);
    EXPECT_FALSE(IsDirectedMatineePlaying());

    // A playing one on its way out no longer counts.
    Cinematic->ActivateInput(0);
    // Play on an action that has run to its end starts it again, so it is still playing after this
    // frame.
    Seq->UpdateOp(0.25f);
    ASSERT_TRUE(IsDirectedMatineePlaying());
    // No update runs between the mark and the check: the query itself has to skip an action that
    // is pending kill.
    Cinematic->MarkPendingKill();
    EXPECT_FALSE(IsDirectedMatineePlaying());
}

// Play without linked data must neither create instances nor move the position.
TEST_F(InterpTest, WithoutDataNothingPlays)
{
    USeqAct_Interp* Op = Add<USeqAct_Interp>("NoData");
    Op->ActivateInput(0);
    Seq->UpdateOp(0.5f);
    EXPECT_EQ(Op->InterpData, nullptr);
    EXPECT_TRUE(Op->GroupInst.empty());
    EXPECT_FLOAT_EQ(Op->Position, 0.0f);
}

TEST_F(InterpTest, KeysAndCutsAreFoundByTime)
{
    UInterpTrackAnimControl* Track = AnimTrack(Group("Hero"));
    // A key holds from its start time, inclusive, until the next one. The position is the offset
    // plus the elapsed time times the rate: at 5.0 that is 0.2 + (5 - 1) x 2 = 8.2, with no upper
    // limit. Before the first key there is no index, and the position is 0.
    const struct
    {
        float Time;
        int32 Key;
        float AnimPosition;
    } Keys[] = {
        {-0.5f, INDEX_NONE, 0.0f}, {0.0f, 0, 0.0f}, {0.9f, 0, 0.9f}, {1.0f, 1, 0.2f}, {5.0f, 1, 8.2f}};
    for (const auto& K : Keys)
    {
        EXPECT_EQ(Track->FindKeyAt(K.Time), K.Key) << K.Time;
        EXPECT_FLOAT_EQ(Track->GetAnimPosition(K.Key, K.Time), K.AnimPosition) << K.Time;
    }
    // The end time is the start of the last key, not the end of its animation.
    EXPECT_FLOAT_EQ(Track->GetTrackEndTime(), 1.0f);

    UInterpGroupDirector* Director =
        Cast<UInterpGroupDirector>(Group("Director", UInterpGroupDirector::StaticClass()));
    EXPECT_EQ(Director->GetDirectorTrack(), nullptr);
    UInterpTrackDirector* Cuts = ConstructObject<UInterpTrackDirector>(Director);
    Cuts->CutTrack = {{0.5f, FName(TEXT("CamA"))}, {1.5f, FName(TEXT("CamB"))}};
    Director->InterpTracks.push_back(Cuts);
    EXPECT_EQ(Data->FindDirectorGroup(), Director);
    EXPECT_EQ(Director->GetDirectorTrack(), Cuts);
    // The last cut at or before the time wins. Before the first cut the name is None and the cut
    // time is 0.
    const struct
    {
        float Time;
        const char* Group;
        float CutTime;
    } Views[] = {{0.0f, "None", 0.0f}, {0.5f, "CamA", 0.5f}, {1.49f, "CamA", 0.5f}, {9.0f, "CamB", 1.5f}};
    for (const auto& V : Views)
    {
        // Starts at a value no row expects, so the 0.0 in the first row shows that the call writes
        // the cut time even when it finds no cut.
        float CutTime = -1.0f;
        const FName Viewed = Cuts->GetViewedGroupName(V.Time, CutTime);
        EXPECT_EQ(Viewed.IsNone() ? std::string("None") : Viewed.ToString().ToUtf8(), V.Group) << V.Time;
        EXPECT_FLOAT_EQ(CutTime, V.CutTime) << V.Time;
    }
    EXPECT_EQ(Data->FindGroupByName(FName(TEXT("Hero"))), Track->GetOuter());
    EXPECT_EQ(Data->FindGroupByName(FName(TEXT("Nobody"))), nullptr);
}
} // namespace
