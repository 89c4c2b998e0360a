// The sequence runtime as maps use it: the world steps each level's
// sequence, ops run their hooks in order, links and variables behave as the
// ops rely on, and the text form's faults are reported.
#include "EngineTestTree.h"
#include "SequenceTestKit.h"

#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ObjectReferencer.h"
#include "Platform/Engine/Pawn.h"

#include <fstream>
#include <string>

namespace
{
// The ordered trace that the test classes below append to. Tests compare the whole list, so a hook
// that is missing, extra or out of order fails them. It is cleared in the setup and again between
// the phases of a test.
std::vector<std::string> GHooks;

// Reads the file as raw bytes, without changing line ends. A file that cannot be opened gives an
// empty string, so the failure shows only where the text is used.
std::string FixtureText(const char* Name)
{
    std::ifstream In(std::string(VDK_FIXTURE_DIR "/Kismet/") + Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// An action that notes its name when activated.
class USeqAct_RuntimeNote : public USequenceAction
{
    DECLARE_CLASS(USeqAct_RuntimeNote, USequenceAction, CLASS_None, Engine)

public:
    void Activated() override
    {
        // The base runs first, so anything it notes, such as a handler called on a target, comes
        // before this op's own name.
        USequenceAction::Activated();
        GHooks.push_back(GetName().ToUtf8());
    }
};
IMPLEMENT_CLASS(USeqAct_RuntimeNote)

// A latent action that notes every hook and is done after Frames updates.
class USeqAct_RuntimeLatent : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_RuntimeLatent, USeqAct_Latent, CLASS_None, Engine)

public:
    void Activated() override
    {
        USeqAct_Latent::Activated();
        // The input index tells which impulse started the op, so a start through input 1 reads
        // "Activated 1".
        GHooks.push_back("Activated " + std::to_string(ActiveInputIdx));
    }
    // Noted for an impulse that arrives while the op is already working; a first impulse shows up
    // as Activated instead.
    void OnReceivedImpulse() override { GHooks.push_back("Impulse " + std::to_string(ActiveInputIdx)); }
    bool UpdateLatent(float) override
    {
        GHooks.push_back("Update");
        // Counts before comparing: with Frames at 2 the first update gives 1 >= 2, still working,
        // and the second gives 2 >= 2, done. Updates is not reset on activation, so a test that
        // starts the op again sets it back itself.
        return ++Updates >= Frames;
    }
    void DeActivated() override
    {
        GHooks.push_back("DeActivated");
        USeqAct_Latent::DeActivated();
    }
    int32 Frames = 2;
    int32 Updates = 0;
};
IMPLEMENT_CLASS(USeqAct_RuntimeLatent)

// An int variable that counts its write-backs.
class USeqVar_RuntimeInt : public USeqVar_Int
{
    DECLARE_CLASS(USeqVar_RuntimeInt, USeqVar_Int, CLASS_None, Engine)

public:
    // Notes the op, the link and the value at the moment of the call, so the trace shows both how
    // often and when a write-back happens. The base is not called.
    void PublishValue(USequenceOp* Op, FSeqVarLink* Link) override
    {
        GHooks.push_back("Publish " + Op->GetName().ToUtf8() + " " + Link->LinkDesc.ToUtf8() + " " +
                         std::to_string(IntValue));
    }
};
IMPLEMENT_CLASS(USeqVar_RuntimeInt)

// An action that adds one to each variable of its "Int" link.
class USeqAct_RuntimeAddOne : public USequenceAction
{
    DECLARE_CLASS(USeqAct_RuntimeAddOne, USequenceAction, CLASS_None, Engine)

public:
    void Activated() override
    {
        // The pointers lead into the variables themselves, so the increment changes them at once.
        // Write-back is a separate step that the runtime does later, and only for writeable links.
        TArray<int32*> Ints;
        GetIntVars(Ints, TEXT("Int"));
        for (int32* I : Ints)
            ++*I;
    }
};
IMPLEMENT_CLASS(USeqAct_RuntimeAddOne)

// A toggle that notes what it does to the targets that are not events.
class USeqAct_RuntimeToggle : public USeqAct_Toggle
{
    DECLARE_CLASS(USeqAct_RuntimeToggle, USeqAct_Toggle, CLASS_None, Engine)

public:
    // Only notes the call and leaves the target as it is. The number follows the input used: 0
    // turns on, 1 turns off, 2 turns over.
    void ApplyToggle(UObject* Target, EToggle How) override
    {
        GHooks.push_back(Target->GetName().ToUtf8() + " " + std::to_string(int32(How)));
    }
};
IMPLEMENT_CLASS(USeqAct_RuntimeToggle)

// An actor with the toggle action's handler.
class ARuntimeToggled : public AActor
{
    DECLARE_CLASS(ARuntimeToggled, AActor, CLASS_None, Engine)

public:
    static void Register()
    {
        // Setup runs for each test, so the handler is added only when the class does not have it
        // yet.
        if (StaticClass()->FindFunction(FName(TEXT("OnToggle"))))
            return;
        StaticClass()->AddNativeFunction(FName(TEXT("OnToggle")),
                                         [](UObject* Self, void* P)
                                         {
                                             // The parameter block begins with a pointer to the
                                             // calling action, so P is read as a pointer to that
                                             // pointer.
                                             GHooks.push_back(
                                                 Self->GetName().ToUtf8() + " OnToggle from " +
                                                 (*static_cast<USequenceAction**>(P))->GetName().ToUtf8());
                                         });
    }
};
IMPLEMENT_CLASS(ARuntimeToggled)

class SequenceRuntimeTest : public FSequenceTest
{
protected:
    // StaticClass is called for its effect, so that each class object exists before a test needs
    // it. The toggled actor goes through Register instead, because it also needs its handler.
    void RegisterTestClasses() override
    {
        USeqAct_RuntimeNote::StaticClass();
        USeqAct_RuntimeLatent::StaticClass();
        USeqVar_RuntimeInt::StaticClass();
        USeqAct_RuntimeAddOne::StaticClass();
        USeqAct_RuntimeToggle::StaticClass();
        ARuntimeToggled::Register();
        GHooks.clear();
    }
    void TearDown() override
    {
        // The link test changes this global. Putting it back here works even when that test stops
        // early, so later tests do not run as if in the editor.
        GIsEditor = false;
        FSequenceTest::TearDown();
    }
    // The one sequence of a fixture, read into a package and set up.
    USequence* ImportFixture(const char* Name)
    {
        TArray<UObject*> Objects;
        FString Error;
        if (!ImportObjectsText(FString::FromUtf8(FixtureText(Name)), CreatePackage(TEXT("KismetFixture")),
                               Objects, Error))
        {
            // The ASSERT macros need a function that returns void, so failures are added by hand
            // and null is returned for the caller to check.
            ADD_FAILURE() << Error.ToUtf8();
            return nullptr;
        }
        // The count is checked before the first element is read, and the cast gives null for an
        // object that is no sequence. Either way the caller gets the same failure.
        USequence* Loaded = Objects.size() == 1 ? Cast<USequence>(Objects[0]) : nullptr;
        if (!Loaded)
        {
            ADD_FAILURE() << Name << " holds no single sequence";
            return nullptr;
        }
        // Rooted before it is initialised and listed in Kept, so a collection cannot take the
        // sequence while a test uses it.
        Loaded->AddToRoot();
        Kept.push_back(Loaded);
        Loaded->InitializeSequence();
        return Loaded;
    }
    // Gives back the root references taken by ImportFixture. The sequences may be collected from
    // then on, so a test calls this after its last use of them.
    void ReleaseFixtures()
    {
        for (USequence* S : Kept)
            S->RemoveFromRoot();
        Kept.clear();
    }
    TArray<USequence*> Kept;
};

// ---- The world steps the sequences ----

class SequenceWorldTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
    }
    void TearDown() override
    {
        // Pending loads are cancelled first, so none is left to finish for a world that is being
        // let go. The world can be null here when its map failed to load.
        appCancelAsyncLoading();
        if (World)
            World->RemoveFromRoot();
        GWorld = nullptr;
        UObject::CollectGarbage();
        FEngineTreeTest::TearDown();
    }
    // Loads Map as the world with Streamed joined as a streamed level.
    void LoadWithStreamed(const std::string& Map, const std::string& Streamed)
    {
        FString Error;
        World = UWorld::LoadMap(FString::FromUtf8(Map), Error);
        ASSERT_NE(World, nullptr) << Error.ToUtf8();
        World->AddToRoot();
        // Set before the map change, so the streamed level is loaded and joined with this world as
        // the current one.
        GWorld = World;
        AWorldInfo* Info = World->GetWorldInfo();
        // The change is done by hand in the order a game goes through it: request the level,
        // finish its loading, commit, then let the world join it. No Tick is involved, so the
        // sequences have not run when the caller gets the world.
        ASSERT_TRUE(Info->PrepareMapChange({FName(*FString::FromUtf8(Streamed))}));
        appProcessAsyncLoading();
        Info->CommitMapChange();
        World->UpdatePendingMapChange();
        ASSERT_NE(World->FindStreamingLevel(FName(*FString::FromUtf8(Streamed))), nullptr);
    }
    // Null for no level, and also for a level whose game sequence is missing or of another class,
    // so a caller needs only one check.
    static USequence* SequenceOf(ULevel* Level)
    {
        return Level ? Cast<USequence>(Level->GameSequence) : nullptr;
    }
    UWorld* World = nullptr;
};

TEST_F(SequenceWorldTest, TheWorldTickStepsEveryLevelsSequenceOnceAFrame)
{
    // Both maps use the same text. The levels are told apart by their output: the main level
    // writes two lines, the streamed one only "loaded".
    Write("QuorGame/Maps/KismetMain.umap", FixtureText("LevelLoadedStart.t3d"));
    Write("QuorGame/Maps/KismetSub.umap", FixtureText("LevelLoadedStart.t3d"));
    FCategoryLogCapture Log;
    LoadWithStreamed("KismetMain", "KismetSub");
    UObject::CollectGarbage(); // the levels keep their sequences
    USequence* Main = SequenceOf(World->GetPersistentLevel());
    USequence* Sub = SequenceOf(World->FindStreamingLevel(FName(u"KismetSub")));
    ASSERT_NE(Main, nullptr) << "the map's sequence is found at load";
    ASSERT_NE(Sub, nullptr);
    // This has to come before the first tick, since the log lines appear as soon as the sequences
    // step.
    EXPECT_FALSE(Log.Contains("Kismet:")) << "nothing runs before the first tick";

    for (int32 Frame = 0; Frame < 3; ++Frame)
        World->Tick(0.1f);
    // Three steps of 0.1 are summed in floating point, so the time is compared with a tolerance. A
    // sequence stepped twice a frame would be near 0.6.
    EXPECT_NEAR(Main->GetSequenceTime(), 0.3f, 1e-5f);
    EXPECT_NEAR(Sub->GetSequenceTime(), 0.3f, 1e-5f);
    // Other log lines are left out, so the comparison covers exactly the order and number of the
    // sequence messages.
    std::vector<std::string> Kismet;
    for (const std::string& L : Log.Lines)
        if (L.find("Kismet:") != std::string::npos)
            Kismet.push_back(L);
    // The map's level first (both outputs), then the streamed level (loaded only); once each.
    EXPECT_EQ(Kismet, (std::vector<std::string>{"Log: Kismet: loaded", "Log: Kismet: beginning",
                                                "Log: Kismet: loaded"}));
    EXPECT_FALSE(Log.Contains("is not an actor"));

    World->bPaused = true; // a paused world steps no sequence
    World->Tick(0.1f);
    EXPECT_NEAR(Main->GetSequenceTime(), 0.3f, 1e-5f);
    EXPECT_NEAR(Sub->GetSequenceTime(), 0.3f, 1e-5f);
}

// ---- Ops ----

TEST_F(SequenceRuntimeTest, ImpulsesRunInLinkOrderThenDepthByPass)
{
    // The event gets a second output, so both the order within one output (A, B) and the order
    // between outputs (then C) are covered.
    USeqEvent_RemoteEvent* Start = Add<USeqEvent_RemoteEvent>("Start");
    Start->OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Second"))});
    auto* A = Add<USeqAct_RuntimeNote>("A");
    auto* B = Add<USeqAct_RuntimeNote>("B");
    auto* C = Add<USeqAct_RuntimeNote>("C");
    auto* D = Add<USeqAct_RuntimeNote>("D");
    Link(Start, 0, A);
    Link(Start, 0, B);
    Link(Start, 1, C);
    Link(A, 0, D);
    ASSERT_TRUE(Start->CheckActivate(nullptr, Player));
    Seq->UpdateOp(0.016f);
    // D hangs on A but runs last: what A wakes waits until the ops woken by the event are through.
    // Following each link to its end first would give A, D, B, C.
    EXPECT_EQ(GHooks, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(SequenceRuntimeTest, AnEventPushedToTheTopRunsBeforeWhatWasWaiting)
{
    auto* Waiting = Add<USeqAct_RuntimeNote>("Waiting");
    USeqEvent_RemoteEvent* Urgent = Add<USeqEvent_RemoteEvent>("Urgent");
    Urgent->OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Second"))});
    // The limit equals the number of rounds below, so both firings together use it up.
    Urgent->MaxTriggerCount = 2;
    auto* A = Add<USeqAct_RuntimeNote>("A");
    auto* B = Add<USeqAct_RuntimeNote>("B");
    auto* C = Add<USeqAct_RuntimeNote>("C");
    Link(Urgent, 0, A);
    Link(Urgent, 0, B);
    Link(Urgent, 1, C);
    for (bool bPushTop : {false, true})
    {
        SCOPED_TRACE(bPushTop);
        GHooks.clear();
        // Waiting is queued first in both rounds, so only the push flag can change the order.
        Waiting->ActivateInput(0);
        // ActivateEvent fires without asking whether the event may fire, yet it raises the trigger
        // count. With the flag set, the event's ops go in front as a block and keep their order A,
        // B, C.
        Urgent->ActivateEvent(nullptr, Player, nullptr, bPushTop);
        Seq->UpdateOp(0.016f);
        const std::vector<std::string> Expected = bPushTop
                                                      ? std::vector<std::string>{"A", "B", "C", "Waiting"}
                                                      : std::vector<std::string>{"Waiting", "A", "B", "C"};
        EXPECT_EQ(GHooks, Expected);
    }
    EXPECT_EQ(Urgent->TriggerCount, 2);
    EXPECT_FALSE(Urgent->CheckActivate(nullptr, Player)) << "its checks still count the unchecked firings";
}

TEST_F(SequenceRuntimeTest, ALatentActionsHooksRunInTheirLifeCycle)
{
    auto* Wait = Add<USeqAct_RuntimeLatent>("Wait");
    // The second input lets the trace tell the first impulse (0) from the further one (1).
    Wait->InputLinks.push_back(FSeqOpInputLink{FString(TEXT("Again"))});
    Wait->Frames = 3;
    Wait->bAutoActivateOutputLinks = true;
    auto* After = Add<USeqAct_RuntimeNote>("After");
    Link(Wait, 0, After);
    Wait->VariableLinks[0].LinkedVariables.push_back(ObjectVar(Npc));

    Wait->ActivateInput(0);
    // With Frames at 3 the calls go: activation and the first update; impulse 1 and the second
    // update; the third update, which ends the op and fires its output.
    Seq->UpdateOp(0.016f);
    Wait->ActivateInput(1); // a further impulse while it works
    Seq->UpdateOp(0.016f);
    Seq->UpdateOp(0.016f);
    Seq->UpdateOp(0.016f); // nothing left to run
    EXPECT_EQ(GHooks, (std::vector<std::string>{"Activated 0", "Update", "Impulse 1", "Update", "Update",
                                                "DeActivated", "After"}));
    EXPECT_FALSE(Wait->bActive);
    // The further impulse reached the running op and did not count as a new activation.
    EXPECT_EQ(Wait->ActivateCount, 1);
    EXPECT_TRUE(Seq->GetActiveOps().empty());

    GHooks.clear(); // activated anew, it starts over
    Wait->Updates = 0;
    Wait->Frames = 1;
    Wait->ActivateInput(1);
    // Done at its first update, the op runs through its whole life in one call, and the op on its
    // output still runs in the same frame.
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GHooks, (std::vector<std::string>{"Activated 1", "Update", "DeActivated", "After"}));
}

// One row of the link table. bInEditor becomes GIsEditor, which decides whether bDisabledPIE has
// an effect; bDisabled blocks in either case.
struct FLinkCase
{
    const char* Name;
    bool bDisabled;
    bool bDisabledPIE;
    bool bInEditor;
    bool bPasses;
};

TEST_F(SequenceRuntimeTest, DisabledAndPlayInEditorDisabledLinksPassNoImpulse)
{
    const FLinkCase Cases[] = {
        {"open", false, false, false, true},
        {"disabled", true, false, false, false},
        {"disabled in the game", true, false, true, false},
        {"PIE-disabled in the game", false, true, false, true},
        {"PIE-disabled in the editor", false, true, true, false},
    };
    auto* From = Add<USeqAct_RuntimeNote>("From");
    auto* To = Add<USeqAct_RuntimeNote>("To");
    Link(From, 0, To);
    for (const FLinkCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        GIsEditor = C.bInEditor;
        // Each row runs twice, with its flags first on the output link and then on the input link.
        // The other side is cleared each time, so only one end can block.
        for (bool bOutput : {true, false})
        {
            GHooks.clear();
            From->OutputLinks[0].bDisabled = bOutput && C.bDisabled;
            From->OutputLinks[0].bDisabledPIE = bOutput && C.bDisabledPIE;
            To->InputLinks[0].bDisabled = !bOutput && C.bDisabled;
            To->InputLinks[0].bDisabledPIE = !bOutput && C.bDisabledPIE;
            // The result tells only about the output link. With the flags on the input side it is
            // true even in the "disabled" row, although To does not run.
            EXPECT_EQ(From->ActivateOutputLink(0), !bOutput || C.bPasses);
            Seq->UpdateOp(0.016f);
            // From itself is never activated, only its output is fired, so the trace can hold
            // nothing but To.
            EXPECT_EQ(GHooks, C.bPasses ? std::vector<std::string>{"To"} : std::vector<std::string>{})
                << (bOutput ? "output" : "input");
        }
    }
}

TEST_F(SequenceRuntimeTest, WriteableVariablesAreWrittenBackAfterTheOpsSteps)
{
    auto* Add1 = Add<USeqAct_RuntimeAddOne>("AddOne");
    auto* Counted = Add<USeqVar_RuntimeInt>("Counted");
    auto* ReadOnly = Add<USeqVar_RuntimeInt>("ReadOnly");
    // The last field makes the link writeable. Two links with the same name follow, so the op
    // reaches both variables and only this flag differs.
    Add1->VariableLinks.push_back(FSeqVarLink{{Counted}, FString(TEXT("Int")), true});
    Add1->VariableLinks.push_back(FSeqVarLink{{ReadOnly}, FString(TEXT("Int")), false});
    Add1->ActivateInput(0);
    Seq->UpdateOp(0.016f);
    // Written after the activation and once more as the op is done; the read-only link never.
    EXPECT_EQ(GHooks, (std::vector<std::string>{"Publish AddOne Int 1", "Publish AddOne Int 1"}));
    EXPECT_EQ(ReadOnly->IntValue, 1) << "the op may write it; the link only says no write-back";

    GHooks.clear(); // a latent op is not written back while it works
    // Counted is still 1 from the first part and this op does not change it, so both write-backs
    // show 1. They frame the work: one after the activation, one after DeActivated, none between
    // the three updates.
    auto* Wait = Add<USeqAct_RuntimeLatent>("Wait");
    Wait->Frames = 3;
    Wait->VariableLinks.push_back(FSeqVarLink{{Counted}, FString(TEXT("Int")), true});
    Wait->ActivateInput(0);
    for (int32 Frame = 0; Frame < 3; ++Frame)
        Seq->UpdateOp(0.016f);
    EXPECT_EQ(GHooks, (std::vector<std::string>{"Activated 0", "Publish Wait Int 1", "Update", "Update",
                                                "Update", "DeActivated", "Publish Wait Int 1"}));

    GHooks.clear(); // an event writes its instigator back as it fires
    auto* Used = Add<USeqEvent_Used>("Used");
    auto* Who = Add<USeqVar_RuntimeInt>("Who");
    Used->VariableLinks[0].LinkedVariables.push_back(Who);
    // The write-back happens inside the check itself, before any UpdateOp. Who is an int and the
    // instigator an object, so its value stays 0.
    ASSERT_TRUE(Used->CheckActivate(Npc, Player));
    EXPECT_EQ(GHooks, (std::vector<std::string>{"Publish Used Instigator 0"}));
}

TEST_F(SequenceRuntimeTest, TouchEventsCountTouchesButNotLeaving)
{
    auto* Touch = Add<USeqEvent_Touch>("Touch");
    Touch->Originator = Npc;
    // A limit of one makes a single counted touch enough to close the event, so leaving can be
    // tested after the limit is reached.
    Touch->MaxTriggerCount = 1;
    auto* In = Add<USeqAct_RuntimeNote>("In");
    auto* Out = Add<USeqAct_RuntimeNote>("Out");
    Link(Touch, 0, In);
    Link(Touch, 1, Out);
    AActor* Other = World->SpawnActor<AActor>(FName(u"Other"));

    EXPECT_FALSE(Touch->CheckUnTouchActivate(Npc, Player)) << "left before it touched";
    // With only pawns listed, Player is refused; the list is emptied again because an empty list
    // lets Player through.
    Touch->ClassProximityTypes.push_back(APawn::StaticClass());
    EXPECT_FALSE(Touch->CheckTouchActivate(Npc, Player)) << "not a class that counts";
    Touch->ClassProximityTypes.clear();
    // The last argument asks only whether the touch would fire. It adds nothing to TouchedList and
    // does not use up the single trigger.
    EXPECT_TRUE(Touch->CheckTouchActivate(Npc, Player, true));
    EXPECT_TRUE(Touch->TouchedList.empty()) << "a test touches nothing";
    ASSERT_TRUE(Touch->CheckTouchActivate(Npc, Player));
    Seq->UpdateOp(0.016f);
    EXPECT_FALSE(Touch->CheckTouchActivate(Npc, Other)) << "the limit is reached";
    // Leaving is tied to the earlier touch by Player, not to the limit, so it still fires now. It
    // does not raise TriggerCount, which stays at 1 below.
    ASSERT_TRUE(Touch->CheckUnTouchActivate(Npc, Player));
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(Touch->TriggerCount, 1);
    EXPECT_TRUE(Touch->TouchedList.empty());
    EXPECT_EQ(GHooks, (std::vector<std::string>{"In", "Out"}));
}

TEST_F(SequenceRuntimeTest, LevelLoadedEventsFireOncePerSequence)
{
    auto* Loaded = Add<USeqEvent_LevelLoaded>("Loaded");
    auto* Visible = Add<USeqAct_RuntimeNote>("Visible");
    auto* Begin = Add<USeqAct_RuntimeNote>("Begin");
    Link(Loaded, 0, Visible);
    Link(Loaded, 1, Begin);
    // The flag says whether the level is also beginning. With false only the first output fires,
    // and the second call is ignored, so Begin does not run even though that call passes true.
    Seq->NotifyLevelLoaded(Npc, false);
    Seq->NotifyLevelLoaded(Npc, true); // once only
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GHooks, (std::vector<std::string>{"Visible"}));
    EXPECT_EQ(Loaded->Originator, Npc);
    EXPECT_TRUE(Seq->HasLevelLoaded());
}

// ---- Remote events and the loop guard ----

TEST_F(SequenceRuntimeTest, RemoteEventsReachSubSequencesAndNoneFiresTestKismet)
{
    USequence* Main = ImportFixture("RemoteEventSubSequence.t3d");
    ASSERT_NE(Main, nullptr);
    TArray<USequenceObject*> Actions;
    // The found actions are used by position below: the first has no event name, the second has
    // one.
    Main->FindSeqObjectsByClass(USeqAct_ActivateRemoteEvent::StaticClass(), Actions, false);
    ASSERT_EQ(Actions.size(), 2u);
    auto* Send = static_cast<USeqAct_ActivateRemoteEvent*>(Actions[0]);
    auto* SendNamed = static_cast<USeqAct_ActivateRemoteEvent*>(Actions[1]);
    EXPECT_TRUE(Send->EventName.IsNone());
    FCategoryLogCapture Log;
    // The result is the number of events fired. An action without a name goes to the event called
    // "TestKismet", and a disabled event is not counted.
    EXPECT_EQ(Send->FireRemoteEvents(Player), 1) << "\"TestKismet\", not the disabled one";
    // Firing only queues the work; the log line comes from this update of the main sequence.
    Main->UpdateOp(0.016f);
    EXPECT_TRUE(Log.Has("Log: Kismet: Player")) << Log.All();
    EXPECT_EQ(SendNamed->FireRemoteEvents(Npc), 1);
    ReleaseFixtures();
}

TEST_F(SequenceRuntimeTest, TheLoopGuardWarnsOnceAFrameAndTheRestRunsNextFrame)
{
    auto* A = Add<USeqAct_RuntimeNote>("A");
    auto* B = Add<USeqAct_RuntimeNote>("B");
    // A and B wake each other without end, so only the step limit can finish an update.
    Link(A, 0, B);
    Link(B, 0, A);
    FLogCapture Warnings(NAME_Warning);
    A->ActivateInput(0);
    Seq->UpdateOp(0.016f);
    // Each step here runs one noting op, so the trace length equals the number of steps exactly.
    EXPECT_EQ(int32(GHooks.size()), USequence::MaxStepsPerFrame);
    // The op that was due when the limit struck stays queued, so this update goes on from there
    // without a new impulse and reaches the limit again.
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(int32(GHooks.size()), 2 * USequence::MaxStepsPerFrame) << "the loop goes on, a frame at a time";
    // One warning for each of the two updates, not one for each step beyond the limit.
    EXPECT_EQ(Warnings.Lines.size(), 2u);
    A->OutputLinks[0].bDisabled = true; // broken: the loop ends within the frame
    Seq->UpdateOp(0.016f);
    // What is left depends on which op was due: A alone adds one entry, B followed by A adds two.
    // After A nothing more is woken.
    EXPECT_LE(int32(GHooks.size()), 2 * USequence::MaxStepsPerFrame + 2);
    EXPECT_TRUE(Seq->GetActiveOps().empty());
}

// ---- The text form ----

TEST_F(SequenceRuntimeTest, TextLinksToNoOpOrToAMissingInputAreDroppedWithAWarning)
{
    // The capture starts before the import, since the warnings are written while the fixture is
    // brought in.
    FLogCapture Warnings(NAME_Warning);
    USequence* Main = ImportFixture("BadLinks.t3d");
    ASSERT_NE(Main, nullptr);
    // The lines follow the order of the faults in the links: no op at all, an op outside the
    // sequence, an input index the op does not have. Each case has its own wording and names the
    // op and input it pointed to.
    ASSERT_EQ(Warnings.Lines.size(), 3u) << Warnings.All();
    for (const std::string& W : Warnings.Lines)
        EXPECT_NE(W.find("output \"Out\" of Go links to"), std::string::npos) << W;
    EXPECT_NE(Warnings.Lines[0].find("(None, input 0)"), std::string::npos) << Warnings.Lines[0];
    EXPECT_NE(Warnings.Lines[1].find("not in the sequence (Stray, input 0)"), std::string::npos)
        << Warnings.Lines[1];
    EXPECT_NE(Warnings.Lines[2].find("input the op does not have (Good, input 3)"), std::string::npos)
        << Warnings.Lines[2];
    // The event is taken by position, so it must stay the first object of the fixture's sequence.
    auto* Go = Cast<USeqEvent_RemoteEvent>(Main->SequenceObjects[0]);
    ASSERT_NE(Go, nullptr);
    ASSERT_EQ(Go->OutputLinks[0].Links.size(), 1u) << "the good link stays";
    FCategoryLogCapture Log;
    ASSERT_TRUE(Go->CheckActivate(nullptr, Player));
    Main->UpdateOp(0.016f);
    EXPECT_TRUE(Log.Has("Log: Kismet: good"));
    // Even if the message about the stray op were right, a link left in place would show here by
    // running it.
    EXPECT_FALSE(Log.Contains("stray"));
    ReleaseFixtures();
}

// ---- Engine objects ----

struct FToggleCase
{
    // The input used (0 on, 1 off, 2 over), with the state before and the state expected after.
    int32 Input;
    bool bBefore;
    bool bAfter;
};

TEST_F(SequenceRuntimeTest, ToggleTurnsBoolsEventsAndTargetsOnOffOrOver)
{
    // Each input is tried from both states, so turning on what is already on, or off what is
    // already off, must change nothing.
    const FToggleCase Cases[] = {{0, false, true},  {0, true, true},  {1, true, false},
                                 {1, false, false}, {2, false, true}, {2, true, false}};
    auto* Toggle = Add<USeqAct_RuntimeToggle>("Toggle");
    auto* Flag = Add<USeqVar_Bool>("Flag");
    auto* Event = Add<USeqEvent_RemoteEvent>("Event");
    auto* Targeted = Add<USeqEvent_RemoteEvent>("Targeted");
    LinkVar(Toggle, TEXT("Bool"), Flag);
    LinkVar(Toggle, TEXT("Event"), ObjectVar(Event));
    // An event among the targets is switched like one on the "Event" link and does not reach
    // ApplyToggle. That is why only Npc appears in the trace below.
    LinkVar(Toggle, TEXT("Target"), ObjectVar(Targeted));
    LinkVar(Toggle, TEXT("Target"), ObjectVar(Npc));
    for (const FToggleCase& C : Cases)
    {
        SCOPED_TRACE(C.Input);
        GHooks.clear();
        // All three start from the same state in each row, so no result is carried over from the
        // row before.
        Flag->bValue = Event->bEnabled = Targeted->bEnabled = C.bBefore;
        Toggle->ActivateInput(C.Input);
        Seq->UpdateOp(0.016f);
        EXPECT_EQ(Flag->bValue, C.bAfter);
        EXPECT_EQ(Event->bEnabled, C.bAfter);
        EXPECT_EQ(Targeted->bEnabled, C.bAfter);
        EXPECT_EQ(GHooks, (std::vector<std::string>{"Npc " + std::to_string(C.Input)}));
    }
}

TEST_F(SequenceRuntimeTest, ActionsCallTheirHandlerOnTargetsThatHaveIt)
{
    // The plain toggle is used here, since the test subclass replaces ApplyToggle and would have
    // another handler name.
    auto* Toggle = Add<USeqAct_Toggle>("Toggle");
    auto* Note = Add<USeqAct_RuntimeNote>("Note");
    AActor* Lamp = World->SpawnActor<ARuntimeToggled>(FName(u"Lamp"));
    LinkVar(Toggle, TEXT("Target"), ObjectVar(Lamp));
    LinkVar(Toggle, TEXT("Target"), ObjectVar(Npc)); // no handler: nothing
    LinkVar(Note, TEXT("Target"), ObjectVar(Lamp));  // not its handler's name
    EXPECT_EQ(Toggle->GetHandlerName(), FName(u"OnToggle"));
    // The name is "On" followed by the class name after its "SeqAct_" part, so a test class has a
    // handler name of its own.
    EXPECT_EQ(Note->GetHandlerName(), FName(u"OnRuntimeNote"));
    Toggle->ActivateInput(0);
    // Lamp has a handler for the toggle only, so this action calls nothing on it; "Note" in the
    // trace is the action's own entry.
    Note->ActivateInput(0);
    Seq->UpdateOp(0.016f);
    EXPECT_EQ(GHooks, (std::vector<std::string>{"Lamp OnToggle from Toggle", "Note"}));
}

TEST_F(SequenceRuntimeTest, TheLogActionWritesItsCommentAndValues)
{
    auto* Log = Add<USeqAct_Log>("Log");
    Log->ObjComment = TEXT("at door");
    auto* Count = Add<USeqVar_Int>("Count");
    Count->IntValue = -3;
    auto* Rate = Add<USeqVar_Float>("Rate");
    Rate->FloatValue = 0.5f;
    // Left unset, so the text has to show the default as "False".
    auto* Flag = Add<USeqVar_Bool>("Flag");
    auto* Text = Add<USeqVar_String>("Text");
    Text->StrValue = TEXT("hi");
    LinkVar(Log, TEXT("Int"), Count);
    LinkVar(Log, TEXT("Float"), Rate);
    LinkVar(Log, TEXT("Bool"), Flag);
    LinkVar(Log, TEXT("String"), Text);
    // A variable that holds no object still takes its place in the text, as "None".
    LinkVar(Log, TEXT("Object"), ObjectVar(nullptr));
    LinkVar(Log, TEXT("Object"), ObjectVar(Npc));
    FCategoryLogCapture Lines;
    Log->ActivateInput(0);
    Seq->UpdateOp(0.016f);
    // Link order: String, Float, Bool, Object, Int.
    EXPECT_TRUE(Lines.Has("Log: Kismet: at door hi 0.50 False None Npc -3")) << Lines.All();
    Log->bIncludeObjComment = false;
    // The text can be built without running the op. Without the comment it starts with the first
    // value and has no leading space.
    EXPECT_EQ(Log->BuildLogText().ToUtf8(), "hi 0.50 False None Npc -3");
}

TEST_F(SequenceRuntimeTest, RandomIntsStayInTheirRange)
{
    auto* Roll = Add<USeqVar_RandomInt>("Roll");
    // The random seed is global, so it is kept and put back at the end. The fixed seed makes the
    // rolls the same in each run.
    const uint32 Seed = appGetRandSeed();
    appSRand(1);
    // An ordinary range, a range of one value, and one whose ends are swapped: 9 and 7 must still
    // give 7 to 9.
    for (auto [Min, Max] : {std::pair{2, 4}, std::pair{5, 5}, std::pair{9, 7}})
    {
        Roll->Min = Min;
        Roll->Max = Max;
        bool bSeenLow = false, bSeenHigh = false;
        for (int32 I = 0; I < 200; ++I)
        {
            // Each call rolls again, so the value is copied once and all checks below look at the
            // same roll.
            const int32 V = *Roll->GetIntRef();
            ASSERT_GE(V, std::min(Min, Max));
            ASSERT_LE(V, std::max(Min, Max));
            bSeenLow = bSeenLow || V == std::min(Min, Max);
            bSeenHigh = bSeenHigh || V == std::max(Min, Max);
        }
        // Both ends belong to the range. With at most three values, 200 rolls are plenty to meet
        // each end.
        EXPECT_TRUE(bSeenLow && bSeenHigh) << Min << ".." << Max;
    }
    appSRand(Seed);
}

TEST_F(SequenceRuntimeTest, AReferencerKeepsWhatItHoldsWhileItIsKept)
{
    UObjectReferencer* Keeper = ConstructObject<UObjectReferencer>(nullptr, FName(u"Keeper"));
    USeqVar_Int* Held = ConstructObject<USeqVar_Int>(nullptr, FName(u"Held"));
    // This list is the only thing that refers to Held, and only Keeper is rooted, so Held lives
    // exactly as long as Keeper does.
    Keeper->ReferencedObjects.push_back(Held);
    Keeper->AddToRoot();
    UObject::CollectGarbage();
    EXPECT_EQ(StaticFindObject(USeqVar_Int::StaticClass(), nullptr, TEXT("Held")), Held);
    Keeper->RemoveFromRoot();
    UObject::CollectGarbage();
    // Looked up by name because the object is gone by now; its pointer must not be followed any
    // more.
    EXPECT_EQ(StaticFindObject(USeqVar_Int::StaticClass(), nullptr, TEXT("Held")), nullptr);
}
} // namespace
