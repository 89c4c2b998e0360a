/*
 * Builds small sequences, activates an event or an input by hand, and calls UpdateOp to play a
 * frame before checking what ran. Activation only queues work, so the log stays empty until that
 * call. Recording actions append their names to the shared GLogText, which shows both order and
 * repeats, while latent test actions count their updates. Most tests add their ops through the
 * kit's helpers; two read whole sequences from text through ImportSequence instead.
 */
#include "SequenceTestKit.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Tests/Support/TestSupport.h"

namespace
{
std::string GLogText;

// An action that writes its name when it runs.
class USeqAct_TestRecord : public USequenceAction
{
    DECLARE_CLASS(USeqAct_TestRecord, USequenceAction, CLASS_None, Engine)

public:
    void Activated() override
    {
        USequenceAction::Activated();
        // The semicolon ends each name, so a chain of two reads "A;B;" and a repeated run shows up
        // as a repeated name.
        GLogText += GetName().ToUtf8() + ";";
    }
};
IMPLEMENT_CLASS(USeqAct_TestRecord)

// A latent action that counts its latent updates.
class USeqAct_TestLatent : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_TestLatent, USeqAct_Latent, CLASS_None, Engine)

public:
    bool UpdateLatent(float DeltaTime) override
    {
        // Counted before the base class decides whether the action goes on, so the update that
        // ends the action is included.
        ++Updates;
        return USeqAct_Latent::UpdateLatent(DeltaTime);
    }
    int32 Updates = 0;
};
IMPLEMENT_CLASS(USeqAct_TestLatent)

// The one sequence of Text read into Outer, set up; nullptr, and a failure, otherwise.
USequence* ImportSequence(const FString& Text, UObject* Outer)
{
    TArray<UObject*> Objects;
    FString Error;
    if (!ImportObjectsText(Text, Outer, Objects, Error))
    {
        ADD_FAILURE() << Error.ToUtf8();
        return nullptr;
    }
    // Any other number of objects, or a single object of another class, ends in the failure below.
    USequence* Seq = Objects.size() == 1 ? Cast<USequence>(Objects[0]) : nullptr;
    if (!Seq)
    {
        ADD_FAILURE() << "the text holds " << Objects.size() << " objects, not one sequence";
        return nullptr;
    }
    // The kit's Add does this for ops built in code; an imported sequence does not pass through
    // Add, so it is set up here.
    Seq->InitializeSequence();
    return Seq;
}

class SequenceTest : public FSequenceTest
{
protected:
    void RegisterTestClasses() override
    {
        // Asking for the classes here makes them known before the base SetUp initialises classes;
        // the text form also names SeqAct_TestRecord by its class.
        USeqAct_TestRecord::StaticClass();
        USeqAct_TestLatent::StaticClass();
        // The log is a global that outlives the fixture, so names from the previous test would
        // otherwise still be in it.
        GLogText.clear();
    }
};

TEST_F(SequenceTest, AnEventRunsItsChainInOneFrame)
{
    USeqEvent_Used* Use = Add<USeqEvent_Used>("Use");
    Use->Originator = Npc;
    USeqAct_TestRecord* A = Add<USeqAct_TestRecord>("A");
    USeqAct_TestRecord* B = Add<USeqAct_TestRecord>("B");
    USeqAct_TestRecord* Unlinked = Add<USeqAct_TestRecord>("Unlinked");
    Link(Use, 0, A);
    Link(A, 0, B);
    (void)Unlinked;

    // The first argument is the originator, matching the actor set on the event above, and the
    // second is the instigator.
    ASSERT_TRUE(Use->CheckActivate(Npc, Player));
    EXPECT_EQ(GLogText, ""); // impulses wait for the sequence's frame
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GLogText, "A;B;");
    EXPECT_TRUE(Seq->GetActiveOps().empty());
    EXPECT_FALSE(A->bActive);
    EXPECT_EQ(A->ActivateCount, 1);
    // The flag outlasts the frame: it tells that the output fired, not that an impulse is still
    // waiting.
    EXPECT_TRUE(A->OutputLinks[0].bHasImpulse);
}

TEST_F(SequenceTest, ActionTargetsComeFromTheTargetLink)
{
    USeqAct_TestRecord* A = Add<USeqAct_TestRecord>("A");
    // The first three variables share one "Target" link holding Npc, Npc and null. The duplicate
    // and the null are dropped, which leaves one target.
    LinkVar(A, TEXT("Target"), ObjectVar(Npc));
    LinkVar(A, TEXT("Target"), ObjectVar(Npc)); // the same actor twice counts once
    LinkVar(A, TEXT("Target"), ObjectVar(nullptr));
    LinkVar(A, TEXT("Other"), ObjectVar(Player));
    ASSERT_TRUE(A->ActivateInput(0));
    // Targets is checked after the frame, because the action gathers it from its links when it
    // runs.
    Seq->UpdateOp(0.016f);
    ASSERT_EQ(A->Targets.size(), 1u);
    EXPECT_EQ(A->Targets[0], Npc);
    EXPECT_TRUE(A->IsObjectLinked(Npc));
    // Without a description the query looks at "Target" alone, so Player, linked under "Other", is
    // found only when that link is named.
    EXPECT_FALSE(A->IsObjectLinked(Player));
    EXPECT_TRUE(A->IsObjectLinked(Player, TEXT("Other")));
    // Null does not count as linked, even though one of the target variables holds null.
    EXPECT_FALSE(A->IsObjectLinked(nullptr));
}

// One row of the latent test: what happens between the first and second frame, and the state
// expected after the second. Updates counts both frames.
struct FHoldCase
{
    const char* Label;
    uint8 Hold;
    bool bFinishActor; // the target actor reports it is done
    bool bDestroyActor;
    bool bAbort;
    bool bStillActive;
    int32 Updates;
};

TEST_F(SequenceTest, LatentActionsLastWhileTheirTargetsWorkAndWhileHeld)
{
    // The first frame makes one update in every row. Without a hold the second frame makes
    // another, giving 2, even when that update ends the action after an abort. With a hold the
    // second frame skips the update, so the count stays 1 and the action stays active although its
    // actor is done.
    const FHoldCase Cases[] = {
        {"runs while its actor works", 0, false, false, false, true, 2},
        {"ends when its actor is done", 0, true, false, false, false, 2},
        {"a destroyed actor is done", 0, false, true, false, false, 2},
        {"aborted", 0, false, false, true, false, 2},
        {"held: no update, no end", 2, true, false, false, true, 1},
        {"held by any value", 1, true, false, true, true, 1},
    };
    for (const FHoldCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // The rows share one sequence, so each gets its own actor and ops. The latent action of
        // the first row stays active through the later rows, but its actor never finishes, so it
        // adds nothing to their logs.
        AActor* Target = World->SpawnActor<AActor>();
        USeqAct_TestLatent* Latent = Add<USeqAct_TestLatent>(C.Label);
        USeqAct_TestRecord* After = Add<USeqAct_TestRecord>((std::string(C.Label) + " after").c_str());
        Link(Latent, 0, After);
        LinkVar(Latent, TEXT("Target"), ObjectVar(Target));
        GLogText.clear();
        Latent->ActivateInput(0);
        // The first frame starts the action and registers its target; the signals below need that
        // registration to exist.
        Seq->UpdateOp(0.016f);
        ASSERT_TRUE(Latent->bActive);
        ASSERT_EQ(Latent->LatentActors.size(), 1u);
        EXPECT_EQ(Latent->LatentActors[0], Target);

        // The hold is set before the actor finishes or the action is aborted, so a held row
        // receives its signal while already held.
        Latent->HoldValue = C.Hold;
        if (C.bFinishActor)
            Latent->OnLatentFinished(Target);
        if (C.bDestroyActor)
            World->DestroyActor(Target);
        if (C.bAbort)
            Latent->Abort();
        Seq->UpdateOp(0.016f);
        EXPECT_EQ(Latent->bActive, C.bStillActive);
        EXPECT_EQ(Latent->Updates, C.Updates);
        // The follower runs in the same frame in which the latent action ends, and not at all
        // while it is still active.
        EXPECT_EQ(GLogText, C.bStillActive ? "" : std::string(C.Label) + " after;");
        if (C.Hold)
        {
            // Both held rows have a finished actor, so ending here shows that a report received
            // during the hold is kept, not lost.
            Latent->HoldValue = 0; // released: it goes on at once
            Seq->UpdateOp(0.016f);
            EXPECT_FALSE(Latent->bActive);
        }
    }
}

TEST_F(SequenceTest, HoldingTheLatentActionsThatTargetAnActor)
{
    // The game's pattern: every active latent action whose "Target" links the actor.
    USeqAct_TestLatent* OnNpc = Add<USeqAct_TestLatent>("OnNpc");
    USeqAct_TestLatent* OnPlayer = Add<USeqAct_TestLatent>("OnPlayer");
    USeqAct_TestLatent* Idle = Add<USeqAct_TestLatent>("Idle");
    LinkVar(OnNpc, TEXT("Target"), ObjectVar(Npc));
    LinkVar(OnPlayer, TEXT("Target"), ObjectVar(Player));
    // Idle targets the same actor as OnNpc but is never activated, so it tests the bActive half of
    // the condition below.
    LinkVar(Idle, TEXT("Target"), ObjectVar(Npc));
    OnNpc->ActivateInput(0);
    OnPlayer->ActivateInput(0);
    Seq->UpdateOp(0.016f);

    TArray<USequenceObject*> Latents;
    // The search by the base class also returns objects of derived classes, here the three test
    // actions.
    Seq->FindSeqObjectsByClass(USeqAct_Latent::StaticClass(), Latents);
    ASSERT_EQ(Latents.size(), 3u);
    for (USequenceObject* Obj : Latents)
    {
        // The static cast relies on the search having returned nothing but latent actions.
        USeqAct_Latent* L = static_cast<USeqAct_Latent*>(Obj);
        if (L->bActive && L->IsObjectLinked(Npc))
            L->HoldValue = 2;
    }
    EXPECT_EQ(OnNpc->HoldValue, 2);
    EXPECT_EQ(OnPlayer->HoldValue, 0);
    EXPECT_EQ(Idle->HoldValue, 0); // not running
    Seq->UpdateOp(0.016f);
    // OnNpc was updated in the first frame and skipped in the second; OnPlayer was updated in
    // both.
    EXPECT_EQ(OnNpc->Updates, 1);
    EXPECT_EQ(OnPlayer->Updates, 2);
}

// One row of the activation test: the event's settings, its history and whether it should fire.
struct FActivateCase
{
    const char* Label;
    bool bEnabled;
    // Zero means no limit, as the row with 50 earlier activations shows.
    int32 MaxTriggerCount;
    int32 TriggerCountBefore;
    float ReTriggerDelay;
    float SinceLast; // sequence time since the last activation, < 0: never activated
    bool bExpected;
};

TEST_F(SequenceTest, EventsFireOnlyWhenEnabledUnderTheirCountAndPastTheirDelay)
{
    const FActivateCase Cases[] = {
        {"fresh", true, 1, 0, 0.0f, -1.0f, true},
        {"disabled", false, 1, 0, 0.0f, -1.0f, false},
        {"count used up", true, 1, 1, 0.0f, -1.0f, false},
        {"no limit", true, 0, 50, 0.0f, -1.0f, true},
        {"within its re-trigger delay", true, 0, 1, 1.0f, 0.5f, false},
        {"past its re-trigger delay", true, 0, 1, 1.0f, 1.5f, true},
    };
    for (const FActivateCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        USeqEvent_RemoteEvent* Event = Add<USeqEvent_RemoteEvent>(C.Label);
        Event->bEnabled = C.bEnabled;
        Event->MaxTriggerCount = C.MaxTriggerCount;
        Event->TriggerCount = C.TriggerCountBefore;
        Event->ReTriggerDelay = C.ReTriggerDelay;
        if (C.SinceLast >= 0.0f)
        {
            // Stamps the event with the current time and then moves the clock on. With a delay of
            // 1.0, an advance of 0.5 is too early and one of 1.5 is enough.
            Event->ActivationTime = Seq->GetSequenceTime();
            Seq->UpdateOp(C.SinceLast);
        }
        // The dry run has to come first: in the "fresh" row a real activation uses up the single
        // allowed trigger, and a later dry run would be refused.
        EXPECT_EQ(Event->CheckActivate(nullptr, Player, true), C.bExpected); // a test fires nothing
        EXPECT_EQ(Event->TriggerCount, C.TriggerCountBefore);
        EXPECT_EQ(Event->CheckActivate(nullptr, Player), C.bExpected);
        // A refused activation leaves the count as it was; a successful one adds exactly one.
        EXPECT_EQ(Event->TriggerCount, C.TriggerCountBefore + (C.bExpected ? 1 : 0));
    }
}

TEST_F(SequenceTest, AnEventWritesItsInstigatorAndFiresTheChosenOutputs)
{
    USeqEvent_Used* Use = Add<USeqEvent_Used>("Use");
    // Appended behind the event's existing output, so it gets index 1.
    Use->OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Second"))});
    USeqVar_Object* Who = ObjectVar(nullptr);
    LinkVar(Use, TEXT("Instigator"), Who);
    USeqAct_TestRecord* First = Add<USeqAct_TestRecord>("First");
    USeqAct_TestRecord* Second = Add<USeqAct_TestRecord>("Second");
    Link(Use, 0, First);
    Link(Use, 1, Second);
    // The list holds output indices, so output 0 stays silent and First is not logged.
    const TArray<int32> OnlySecond = {1};
    ASSERT_TRUE(Use->CheckActivate(Npc, Player, false, &OnlySecond));
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GLogText, "Second;");
    // The instigator goes both into the event's own field and into the object variable on its
    // "Instigator" link.
    EXPECT_EQ(Who->ObjValue, Player);
    EXPECT_EQ(Use->Instigator, Player);
    EXPECT_EQ(Use->Originator, Npc);
}

TEST_F(SequenceTest, UseEventsAreFoundByTheirActor)
{
    USeqEvent_Used* NpcUse = Add<USeqEvent_Used>("NpcUse");
    NpcUse->Originator = Npc;
    USeqEvent_RemoteEvent* NpcRemote = Add<USeqEvent_RemoteEvent>("NpcRemote");
    NpcRemote->Originator = Npc;
    USequence* Sub = Add<USequence>("Sub");
    USeqEvent_Used* NestedUse = Add<USeqEvent_Used>("NestedUse", Sub);
    NestedUse->Originator = Npc;
    TArray<USequenceEvent*> Found;
    // The search also enters nested sequences and filters by class, which leaves out NpcRemote
    // although it has the same originator.
    Seq->FindEventsFor(Npc, USeqEvent_Used::StaticClass(), Found);
    ASSERT_EQ(Found.size(), 2u);
    EXPECT_EQ(Found[0], NpcUse);
    EXPECT_EQ(Found[1], NestedUse);
    // Emptied so that the two events found before cannot affect the check for Player.
    Found.clear();
    Seq->FindEventsFor(Player, USeqEvent_Used::StaticClass(), Found);
    EXPECT_TRUE(Found.empty());
    // Use events fire again and again, unlike plain events.
    EXPECT_TRUE(NpcUse->CheckActivate(Npc, Player));
    EXPECT_TRUE(NpcUse->CheckActivate(Npc, Player));
}

TEST_F(SequenceTest, RemoteEventActionsFireEnabledEventsOfTheirName)
{
    USequence* Sub = Add<USequence>("Sub");
    USeqEvent_RemoteEvent* Match = Add<USeqEvent_RemoteEvent>("Match");
    USeqEvent_RemoteEvent* Nested = Add<USeqEvent_RemoteEvent>("Nested", Sub);
    USeqEvent_RemoteEvent* Disabled = Add<USeqEvent_RemoteEvent>("Disabled");
    USeqEvent_RemoteEvent* Other = Add<USeqEvent_RemoteEvent>("Other");
    // Three events share the name, but one is disabled, so two should fire; one of those sits in a
    // nested sequence.
    for (USeqEvent_RemoteEvent* E : {Match, Nested, Disabled})
        E->EventName = FName(TEXT("Event"));
    Other->EventName = FName(TEXT("TestKismet"));
    Disabled->bEnabled = false;
    USeqAct_TestRecord* AfterMatch = Add<USeqAct_TestRecord>("AfterMatch");
    USeqAct_TestRecord* AfterNested = Add<USeqAct_TestRecord>("AfterNested", Sub);
    Link(Match, 0, AfterMatch);
    Link(Nested, 0, AfterNested);

    USeqAct_ActivateRemoteEvent* Fire = Add<USeqAct_ActivateRemoteEvent>("Fire");
    Fire->EventName = FName(TEXT("event")); // names ignore case
    // Called directly, the action fires its events at once and returns how many fired, but the ops
    // behind them still wait for the sequence's frame.
    EXPECT_EQ(Fire->FireRemoteEvents(Player), 2);
    EXPECT_EQ(Match->Instigator, Player);
    EXPECT_EQ(Nested->Instigator, Player);
    EXPECT_EQ(Disabled->TriggerCount, 0);
    EXPECT_EQ(Other->TriggerCount, 0);
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GLogText, "AfterNested;AfterMatch;"); // in sequence order: Sub comes first

    // Through the sequence: the action's input, instigated by its "Instigator" link.
    USeqAct_ActivateRemoteEvent* ByLink = Add<USeqAct_ActivateRemoteEvent>("ByLink");
    ByLink->EventName = FName(TEXT("TestKismet"));
    LinkVar(ByLink, TEXT("Instigator"), ObjectVar(Npc));
    // Here the action runs as part of the frame, so no instigator is passed in and it has to come
    // from the linked variable.
    ByLink->ActivateInput(0);
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(Other->TriggerCount, 1);
    EXPECT_EQ(Other->Instigator, Npc);
    USeqAct_ActivateRemoteEvent* Nobody = Add<USeqAct_ActivateRemoteEvent>("Nobody");
    Nobody->EventName = FName(TEXT("NoSuchEvent"));
    EXPECT_EQ(Nobody->FireRemoteEvents(), 0);
}

TEST_F(SequenceTest, DisabledLinksPassNoImpulse)
{
    USeqAct_TestRecord* A = Add<USeqAct_TestRecord>("A");
    USeqAct_TestRecord* B = Add<USeqAct_TestRecord>("B");
    Link(A, 0, B);
    // Closes the receiving side: A still runs, but its impulse does not reach B.
    B->InputLinks[0].bDisabled = true;
    EXPECT_TRUE(A->ActivateInput(0));
    EXPECT_FALSE(B->ActivateInput(0));
    // An index beyond the existing links is refused with false, for inputs and outputs alike.
    EXPECT_FALSE(A->ActivateInput(5));
    EXPECT_FALSE(A->ActivateOutputLink(3));
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GLogText, "A;");
    // Now the sending side is closed and B's input open again, so the refusal below comes from the
    // output alone.
    A->OutputLinks[0].bDisabled = true;
    B->InputLinks[0].bDisabled = false;
    EXPECT_FALSE(A->ActivateOutputLink(0));
    Seq->bEnabled = false; // a disabled sequence runs nothing
    A->ActivateInput(0);
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GLogText, "A;");
}

TEST_F(SequenceTest, ALoopWithoutALatentActionStopsForTheFrame)
{
    USeqAct_TestRecord* A = Add<USeqAct_TestRecord>("A");
    USeqAct_TestRecord* B = Add<USeqAct_TestRecord>("B");
    Link(A, 0, B);
    Link(B, 0, A);
    // Must exist before the frame runs, since it is what collects the warning.
    FLogCapture Warnings(NAME_Warning);
    A->ActivateInput(0);
    Seq->UpdateOp(0.016f); // returns
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    EXPECT_NE(Warnings.Lines[0].find("more than 1000 steps"), std::string::npos) << Warnings.Lines[0];
    // Each activation is one step, so the two counts together reach exactly the limit.
    EXPECT_EQ(A->ActivateCount + B->ActivateCount, USequence::MaxStepsPerFrame);
    EXPECT_FALSE(Seq->GetActiveOps().empty()); // the rest waits for the next frame
}

TEST_F(SequenceTest, ASequenceThatHoldsItselfOrItsParentIsLeftOut)
{
    USequence* Sub = Add<USequence>("Sub");
    USeqEvent_RemoteEvent* Inner = Add<USeqEvent_RemoteEvent>("Inner", Sub);
    FLogCapture Warnings(NAME_Warning);
    // Pushed directly to form the two cycles; the warnings come from the InitializeSequence call
    // that follows.
    Sub->SequenceObjects.push_back(Seq); // its parent
    Sub->SequenceObjects.push_back(Sub); // itself
    Seq->InitializeSequence();
    EXPECT_EQ(Warnings.Lines.size(), 2u);
    // The bad entries change no parent: Sub still belongs to Seq and Seq stays the root, so the
    // walk up from Inner ends.
    EXPECT_EQ(Sub->ParentSequence, Seq);
    EXPECT_EQ(Seq->ParentSequence, nullptr);
    EXPECT_EQ(Inner->GetRootSequence(), Seq);
    TArray<USequenceObject*> Found;
    Seq->FindSeqObjectsByClass(USeqEvent_RemoteEvent::StaticClass(), Found);
    // One result shows that the search ends and does not visit Sub a second time.
    ASSERT_EQ(Found.size(), 1u);
    EXPECT_EQ(Found[0], Inner);
}

TEST_F(SequenceTest, ASequenceReachedFromItsOwnOpsDoesNotRunAgain)
{
    USeqAct_TestRecord* A = Add<USeqAct_TestRecord>("A");
    // The input is added by hand so that A's output has something to link to on its own sequence.
    Seq->InputLinks.push_back(FSeqOpInputLink{FString(TEXT("In"))});
    Link(A, 0, Seq);
    A->ActivateInput(0);
    Seq->UpdateOp(0.016f); // returns
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GLogText, "A;");
    // Two frames of 0.016 give 0.032; a nested second run of the sequence would have moved the
    // clock further.
    EXPECT_FLOAT_EQ(Seq->GetSequenceTime(), 0.032f);
}

// The fuzz seeds are level sequences as the reader sees them: they read and run.
TEST_F(SequenceTest, TheSeedSequencesReadAndRun)
{
    for (const char* Seed : {"level.t3d", "loop.t3d"})
    {
        SCOPED_TRACE(Seed);
        FString Text;
        ASSERT_TRUE(GFileManager->LoadFileToString(
            Text, FString::FromUtf8(std::string(VDK_FIXTURE_DIR "/Fuzz/KismetSequence/") + Seed)));
        UPackage* Outer = CreatePackage(TEXT("SeedLevel"));
        USequence* Loaded = ImportSequence(Text, Outer);
        ASSERT_NE(Loaded, nullptr);
        TArray<USequenceObject*> Events;
        Loaded->FindSeqObjectsByClass(USequenceEvent::StaticClass(), Events);
        ASSERT_FALSE(Events.empty());
        // The events are not known by name here, so each one found is triggered to start whatever
        // hangs on it.
        for (USequenceObject* E : Events)
            static_cast<USequenceEvent*>(E)->CheckActivate(nullptr, Player);
        Loaded->UpdateOp(0.016f);
        Loaded->UpdateOp(0.016f);
        EXPECT_FALSE(Loaded->GetActiveOps().empty()) << "the matinee loops, the loop waits";
        // Both seeds use the same package name, so the first package is retired and collected
        // before the next seed is read.
        Outer->MarkPendingKill();
        UObject::CollectGarbage();
    }
}

TEST_F(SequenceTest, VariablesAreReadByLinkDescription)
{
    USeqAct_TestRecord* A = Add<USeqAct_TestRecord>("A");
    USeqVar_Int* Count = Add<USeqVar_Int>("Count");
    Count->IntValue = 7;
    USeqVar_Float* Rate = Add<USeqVar_Float>("Rate");
    Rate->FloatValue = 0.5f;
    USeqVar_Bool* Flag = Add<USeqVar_Bool>("Flag");
    LinkVar(A, TEXT("Int"), Count);
    LinkVar(A, TEXT("Float"), Rate);
    LinkVar(A, TEXT("Bool"), Flag);
    LinkVar(A, TEXT("Int"), Rate); // a float on an int link gives no int
    TArray<int32*> Ints;
    // The array receives pointers to the variables' own values, so writing through one changes the
    // variable itself.
    A->GetIntVars(Ints, TEXT("Int"));
    ASSERT_EQ(Ints.size(), 1u);
    *Ints[0] = 9;
    EXPECT_EQ(Count->IntValue, 9);
    TArray<float*> Floats;
    A->GetFloatVars(Floats);
    // Rate hangs on both the "Float" and the "Int" link and is returned once for each, so
    // duplicates are kept here, unlike in an action's targets.
    EXPECT_EQ(Floats.size(), 2u); // every link
    TArray<bool*> Bools;
    A->GetBoolVars(Bools, TEXT("Bool"));
    ASSERT_EQ(Bools.size(), 1u);
    *Bools[0] = true;
    EXPECT_TRUE(Flag->bValue);
    TArray<UObject**> None;
    // The link exists but holds an int and a float, neither of which gives an object.
    A->GetObjectVars(None, TEXT("Int"));
    EXPECT_TRUE(None.empty());
}

TEST_F(SequenceTest, ASequenceReadsFromTheTextForm)
{
    // Arrive names Greet before the text has declared it, so the reader must resolve references to
    // objects that come later.
    const FString Text = FString::FromUtf8(
        "Begin Object Class=Sequence Name=LevelSeq\n"
        "    Begin Object Class=SeqEvent_RemoteEvent Name=Arrive\n"
        "        EventName=\"Event\"\n"
        "        OutputLinks=((Links=((LinkedOp=SeqAct_TestRecord'LevelSeq.Greet'))))\n"
        "    End Object\n"
        "    Begin Object Class=SeqAct_TestRecord Name=Greet\n"
        "    End Object\n"
        "    SequenceObjects=(SeqEvent_RemoteEvent'LevelSeq.Arrive',SeqAct_TestRecord'LevelSeq.Greet')\n"
        "End Object\n");
    USequence* Loaded = ImportSequence(Text, nullptr);
    ASSERT_NE(Loaded, nullptr);
    Loaded->AddToRoot();
    // The objects keep the order of the SequenceObjects list, which is why the event is taken from
    // index 0.
    ASSERT_EQ(Loaded->SequenceObjects.size(), 2u);
    USeqEvent_RemoteEvent* Arrive = Cast<USeqEvent_RemoteEvent>(Loaded->SequenceObjects[0]);
    ASSERT_NE(Arrive, nullptr);
    EXPECT_EQ(Arrive->GetRootSequence(), Loaded);
    ASSERT_TRUE(Arrive->CheckActivate(nullptr, Player));
    Loaded->UpdateOp(0.016f);
    // Greet in the log proves that the link read from the text leads to the real action.
    EXPECT_EQ(GLogText, "Greet;");
    Loaded->RemoveFromRoot();
}
} // namespace
