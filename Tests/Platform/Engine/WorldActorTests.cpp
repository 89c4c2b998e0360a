/*
 * Drives UWorld through its frame and checks the order in which things happen: actor ticks, clocks
 * and pausing, spawning and destroying, garbage collection, map changes, latent actions, cameras,
 * volumes, and components in a render scene. The fixture loads an empty map into a scratch game
 * tree and roots that world; test actors then write their ticks into one global log, which the
 * tests compare with the expected lines. Hooks, the log and the load queue are global and are
 * cleared between tests. Tests that attach an FScene must take it off the world before it goes out
 * of scope.
 */
#include "EngineTestTree.h"

#include "Platform/Engine/AIController.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/NavigationPoint.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/Volume.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Every tick goes into one log: "<name>:<delta>" (delta in milliseconds).
std::vector<std::string> GTickLog;

// An actor whose ticks can be read back from the log, with an optional callback that lets a test
// act in the middle of the world's tick.
class ALoggingActor : public AActor
{
    DECLARE_CLASS(ALoggingActor, AActor, CLASS_None, Engine)

public:
    void Tick(float DeltaSeconds) override
    {
        // Adding 0.5 before the cut to int rounds to the nearest millisecond. Without it a delta
        // that floating point puts just below 50 ms would be logged as 49.
        GTickLog.push_back(GetName().ToUtf8() + ":" + std::to_string(int(DeltaSeconds * 1000.0f + 0.5f)));
        // The callback runs after the line is logged, so an actor that destroys itself in it still
        // shows up for that frame.
        if (OnTick)
            OnTick(this);
    }
    // Marked ":post" so that Ticks() can leave these lines out.
    void PostWorldTick(float) override { GTickLog.push_back(GetName().ToUtf8() + ":post"); }
    std::function<void(ALoggingActor*)> OnTick;
};
IMPLEMENT_CLASS(ALoggingActor)

class ALoggingPawn : public APawn
{
    DECLARE_CLASS(ALoggingPawn, APawn, CLASS_None, Engine)

public:
    // Logs the bare name without a delta: the pause test asks whether the pawn ticked, not for how
    // long.
    void Tick(float) override { GTickLog.push_back(GetName().ToUtf8()); }
};
IMPLEMENT_CLASS(ALoggingPawn)

// A primitive that counts the proxies it makes and remembers the last one's hidden state.
class UCountingPrimitive : public UPrimitiveComponent
{
    DECLARE_CLASS(UCountingPrimitive, UPrimitiveComponent, CLASS_None, Engine)

public:
    // Runs when the component enters the scene, so the counter tells a re-attachment from a mere
    // move. The hidden state is read after InitProxy, which fills the proxy from the component and
    // its owner.
    FPrimitiveSceneProxy* CreateSceneProxy() override
    {
        ++Proxies;
        auto* Proxy = new FPrimitiveSceneProxy(this);
        InitProxy(*Proxy);
        bLastHidden = Proxy->bHiddenGame;
        return Proxy;
    }
    // Three levels give the forced LOD checks an upper bound to be cut to.
    int32 GetNumLODs() const override { return 3; }
    int32 Proxies = 0;
    bool bLastHidden = false;
};
IMPLEMENT_CLASS(UCountingPrimitive)

class WorldActorTest : public FEngineTreeTest
{
protected:
    // The test classes are registered before StaticInitClasses so that it covers them. The map
    // file must be written before LoadMap looks for it; an empty file is a valid map without
    // placed actors.
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        ALoggingActor::StaticClass();
        ALoggingPawn::StaticClass();
        UObject::StaticInitClasses();
        // The log is global and still holds the lines of the test before.
        GTickLog.clear();
        Write("QuorGame/Maps/Base.umap", "");
        FString Error;
        World = UWorld::LoadMap(TEXT("Base"), Error);
        ASSERT_NE(World, nullptr) << Error.ToUtf8();
        // Several tests run a collection while the world is in use, and rooting keeps it alive
        // through them.
        World->AddToRoot();
    }
    // The hooks go first, since they may hold lambdas that refer to locals of a finished test.
    // Pending loads are cancelled next, and then the world is unrooted for the collection.
    void TearDown() override
    {
        GWorldHooks = FWorldHooks();
        appCancelAsyncLoading();
        // gtest runs TearDown even when an ASSERT in SetUp failed, and in that case World may
        // still be null.
        if (World)
            World->RemoveFromRoot();
        UObject::CollectGarbage();
        FEngineTreeTest::TearDown();
    }
    // The group is set after spawning, which is early enough because ticks are sorted when the
    // world ticks. The default group is the first one to run.
    ALoggingActor* Spawn(const char* Name, uint8 Group = TG_PreAsyncWork)
    {
        auto* A = Cast<ALoggingActor>(
            World->SpawnActor(ALoggingActor::StaticClass(), FName(*FString::FromUtf8(Name))));
        A->TickGroup = Group;
        return A;
    }
    // The log without the post-tick lines, for tests that care about the main pass alone.
    std::vector<std::string> Ticks()
    {
        std::vector<std::string> Out;
        for (const std::string& L : GTickLog)
            if (L.find(":post") == std::string::npos)
                Out.push_back(L);
        return Out;
    }
    UWorld* World = nullptr;
};

using FLog = std::vector<std::string>;

TEST_F(WorldActorTest, ActorsTickByGroupThenThePostTickPassRuns)
{
    // Spawned out of group order on purpose. The main pass must sort by group, while the post pass
    // runs in spawn order: Late, Early, Middle, Beyond. Late and Beyond share the last group and
    // keep their spawn order within it.
    Spawn("Late", TG_PostAsyncWork);
    Spawn("Early", TG_PreAsyncWork);
    Spawn("Middle", TG_DuringAsyncWork);
    Spawn("Beyond", 7); // past the last group: ticks with the last
    World->Tick(0.1f);
    EXPECT_EQ(GTickLog, (FLog{"Early:100", "Middle:100", "Late:100", "Beyond:100", "Late:post", "Early:post",
                              "Middle:post", "Beyond:post"}));
}

TEST_F(WorldActorTest, DeltaFollowsWorldAndActorDilation)
{
    struct FCase
    {
        const char* What;
        float WorldDilation;
        float ActorDilation;
        float MaxDelta;
        float Raw;
        const char* Tick;
        float TimeSeconds;
    };
    // The actor's delta is raw x world dilation, cut to the ceiling, then x actor dilation. For
    // "both": 0.1 x 0.5 = 0.05 on the world clock, x 3 = 150 ms for the actor. For "ceiling": 0.1
    // x 2 = 0.2 is cut to 0.15. A ceiling of 0 means none, and a negative delta counts as zero
    // game time.
    const FCase Cases[] = {
        {"plain", 1.0f, 1.0f, 0.0f, 0.1f, "A:100", 0.1f},
        {"world slowed", 0.5f, 1.0f, 0.0f, 0.1f, "A:50", 0.05f},
        {"actor sped up", 1.0f, 2.0f, 0.0f, 0.1f, "A:200", 0.1f},
        {"both", 0.5f, 3.0f, 0.0f, 0.1f, "A:150", 0.05f},
        {"ceiling", 2.0f, 1.0f, 0.15f, 0.1f, "A:150", 0.15f},
        {"negative delta", 1.0f, 1.0f, 0.0f, -0.1f, "A:0", 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        GTickLog.clear();
        AWorldInfo* Info = World->GetWorldInfo();
        Info->TimeDilation = C.WorldDilation;
        Info->MaxDeltaSeconds = C.MaxDelta;
        // Both clocks add up over ticks, so they are set back for the expected values to hold for
        // one tick alone.
        Info->TimeSeconds = Info->RealTimeSeconds = 0.0f;
        ALoggingActor* A = Spawn("A");
        A->CustomTimeDilation = C.ActorDilation;
        World->Tick(C.Raw);
        EXPECT_EQ(Ticks(), FLog{C.Tick});
        EXPECT_FLOAT_EQ(Info->TimeSeconds, C.TimeSeconds);
        // The real clock takes the raw delta, before any dilation or ceiling.
        EXPECT_FLOAT_EQ(Info->RealTimeSeconds, C.Raw);
        // The collection removes the destroyed actor, so that the next case can spawn a new one
        // under the same name "A".
        World->DestroyActor(A);
        UObject::CollectGarbage();
    }
}

TEST_F(WorldActorTest, PauseStopsGameClocksButNotRealOnes)
{
    // Effects run at twice the speed here, so their clocks can be told apart from the game's.
    GWorldHooks.EffectTimeScale = [] { return 2.0f; };
    AWorldInfo* Info = World->GetWorldInfo();
    World->Tick(0.25f);
    World->bPaused = true;
    World->Tick(0.5f);
    // The real clocks count both ticks: 0.25 + 0.5 = 0.75, and twice that, 1.5, for effects. The
    // game clocks stop after the first tick, at 0.25 and 0.5.
    EXPECT_FLOAT_EQ(Info->RealTimeSeconds, 0.75f);
    EXPECT_FLOAT_EQ(Info->TimeSeconds, 0.25f);
    EXPECT_FLOAT_EQ(Info->VFXRealTimeSeconds, 1.5f);
    EXPECT_FLOAT_EQ(Info->VFXTimeSeconds, 0.5f);
    // The paused world reports that it is stopped.
    EXPECT_TRUE(World->CheckStopConditions());
}

TEST_F(WorldActorTest, FieldPauseStopsPawnsAndControllersOnly)
{
    Spawn("Prop");
    World->SpawnActor(ALoggingPawn::StaticClass(), FName(u"Hero"));
    // Unlike bPaused this leaves the world running: the prop still gets its full 100 ms while the
    // pawn is skipped.
    World->FieldPause = 1;
    World->Tick(0.1f);
    EXPECT_EQ(Ticks(), FLog{"Prop:100"});
    GTickLog.clear();
    World->FieldPause = 0;
    World->Tick(0.1f);
    // Clearing the value is enough for the pawn to tick again in the next frame.
    EXPECT_EQ(Ticks(), (FLog{"Prop:100", "Hero"}));
}

TEST_F(WorldActorTest, SpawningAndDestroyingDuringATick)
{
    struct FCase
    {
        const char* What;
        std::function<void(ALoggingActor* Self, ALoggingActor* Other)> OnTick;
        FLog FirstFrame;
        FLog SecondFrame;
    };
    // First acts on Second or on the world in the middle of the actor pass, and the next frame
    // shows what is left. New actors wait for the following frame, and a destroyed one is skipped
    // even though the pass had already begun.
    const FCase Cases[] = {
        {"a spawned actor ticks from the next frame",
         [this](ALoggingActor* Self, ALoggingActor*)
         {
             // The tag marks that the spawn has been done. Without it First would spawn another
             // actor in the second frame too.
             if (Self->Tag != NAME_None)
                 return;
             Self->Tag = FName(u"Done");
             World->SpawnActor(ALoggingActor::StaticClass(), FName(u"New"));
         },
         {"First:100", "Second:100"},
         {"First:100", "Second:100", "New:100"}},
        {"an actor destroyed before its turn does not tick",
         [](ALoggingActor*, ALoggingActor* Other) { Other->Destroy(); },
         {"First:100"},
         {"First:100"}},
        {"an actor destroying itself finishes its tick and leaves",
         [](ALoggingActor* Self, ALoggingActor*) { Self->Destroy(); },
         {"First:100", "Second:100"},
         {"Second:100"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        ALoggingActor* First = Spawn("First");
        ALoggingActor* Second = Spawn("Second");
        // C is captured by reference and Second by value. Both outlive the ticks of this round,
        // and First is destroyed before the next one begins.
        First->OnTick = [&C, Second](ALoggingActor* Self) { C.OnTick(Self, Second); };
        GTickLog.clear();
        World->Tick(0.1f);
        EXPECT_EQ(Ticks(), C.FirstFrame);
        GTickLog.clear();
        World->Tick(0.1f);
        EXPECT_EQ(Ticks(), C.SecondFrame);
        // Goes over a copy, because Destroy changes the world's own actor list. Actors of other
        // classes, which belong to the world itself, are left alone.
        for (AActor* A : TArray<AActor*>(World->GetActors()))
            if (A->IsA<ALoggingActor>())
                A->Destroy();
        // This is just a request; the zero-length tick below carries it out. Afterwards the names
        // First and Second are free for the next case.
        World->ForceGarbageCollection();
        World->Tick(0.0f);
    }
}

TEST_F(WorldActorTest, KeyedActorsAreMadeOnceAndForgottenWhenDestroyed)
{
    AActor* A = World->GetOrSpawnKeyedActor(3, ALoggingActor::StaticClass());
    ASSERT_NE(A, nullptr);
    // The key, not the class, identifies the actor, so a second request spawns nothing.
    EXPECT_EQ(World->GetOrSpawnKeyedActor(3, ALoggingActor::StaticClass()), A);
    // The key's actor answers whatever class is asked for; callers check.
    EXPECT_EQ(World->GetOrSpawnKeyedActor(3, APawn::StaticClass()), A);
    EXPECT_EQ(World->FindKeyedActor(3), A);
    EXPECT_EQ(World->FindKeyedActor(4), nullptr);

    AActor* B = World->GetOrSpawnKeyedActor(4, ALoggingActor::StaticClass());
    EXPECT_NE(B, A);
    // Destroy does not go through the key table, so the lookup has to notice that the actor is
    // gone.
    B->Destroy(); // destroyed by other means: the key is free again
    EXPECT_EQ(World->FindKeyedActor(4), nullptr);

    World->DestroyKeyedActor(3);
    EXPECT_EQ(World->FindKeyedActor(3), nullptr);
    // The actor is marked for deletion but not yet collected, so reading it here is still valid.
    EXPECT_TRUE(A->bDeleteMe);
    World->DestroyKeyedActor(3); // nothing left: nothing happens

    FLogCapture Log;
    // UObject is not an actor class: the request is refused with a single log line and the key
    // stays unused.
    EXPECT_EQ(World->GetOrSpawnKeyedActor(5, UObject::StaticClass()), nullptr);
    EXPECT_EQ(World->FindKeyedActor(5), nullptr);
    EXPECT_EQ(Log.Lines.size(), 1u);
}

TEST_F(WorldActorTest, KeyedActorsSurviveACollectionAndForcedCollectionsRunAtTickEnd)
{
    AActor* Kept = World->GetOrSpawnKeyedActor(1, ALoggingActor::StaticClass());
    // Nothing refers to this object. It is the probe: its disappearance proves that the collection
    // really ran, while the keyed actor lived through the same one.
    ConstructObject<ULocalPlayer>(nullptr, FName(u"LooseThing"));
    // Sets a request and collects nothing yet; the flag stays up until the end of the next tick.
    // Collecting at once could pull objects away from code that is still using them.
    World->ForceGarbageCollection();
    EXPECT_TRUE(World->IsGarbageCollectionRequested());
    World->Tick(0.0f);
    EXPECT_FALSE(World->IsGarbageCollectionRequested());
    EXPECT_EQ(World->FindKeyedActor(1), Kept);
    EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("LooseThing")), nullptr);
}

// Runs the load queue and the world's pending-level work, as the engine tick does.
void Pump(UWorld* World)
{
    // The order counts: loads have to finish first so that the levels are ready when the last call
    // carries out a pending commit. The tick has zero length and so moves no clock.
    appProcessAsyncLoading();
    World->Tick(0.0f);
    World->UpdatePendingMapChange();
}

TEST_F(WorldActorTest, PersistentLevelHoldsTheMapsActors)
{
    Write("QuorGame/Maps/Persist.umap", "Begin Object Class=PathNode Name=NodeP\nEnd Object\n");
    FString Error;
    // A second world beside the fixture's own. It is neither rooted nor known to TearDown, so the
    // test cleans it up itself.
    UWorld* Persist = UWorld::LoadMap(TEXT("Persist"), Error);
    ASSERT_NE(Persist, nullptr) << Error.ToUtf8();
    ULevel* Level = Persist->GetPersistentLevel();
    ASSERT_NE(Level, nullptr);
    EXPECT_EQ(Level->LevelName, FName(u"Persist"));
    ASSERT_EQ(Level->Actors.size(), 1u);
    EXPECT_TRUE(Level->Actors[0]->IsA<APathNode>());
    // The actor leaves its level's list at once, without waiting for a tick or a collection.
    Persist->DestroyActor(Level->Actors[0]);
    EXPECT_TRUE(Level->Actors.empty());
    Persist->CleanupWorld();
}

TEST_F(WorldActorTest, ParticleRenderDataIsSentBetweenItsTwoHooks)
{
    UParticleSystemComponent* Component = ConstructObject<UParticleSystemComponent>(World);
    // Queues one update. The first hook then sees one pending and the second none, so the world
    // must have sent it between the two calls.
    Component->UpdateDynamicData();
    FLog Seen;
    GWorldHooks.PreParticleUpdate = [&]
    { Seen.push_back("pre " + std::to_string(GetNumPendingParticleUpdates())); };
    GWorldHooks.PostParticleUpdate = [&]
    { Seen.push_back("post " + std::to_string(GetNumPendingParticleUpdates())); };
    World->Tick(0.1f);
    EXPECT_EQ(Seen, (FLog{"pre 1", "post 0"}));
}

TEST_F(WorldActorTest, PendingMapChangeSwapsStreamedLevels)
{
    Write("QuorGame/Maps/SubA.umap", "Begin Object Class=PathNode Name=NodeA\nEnd Object\n");
    Write("QuorGame/Maps/SubB.umap", "Begin Object Class=PathNode Name=NodeB\nEnd Object\n");
    // Records the level hooks in the order they fire, "+" for added and "-" for removed.
    std::vector<std::string> Hooked;
    GWorldHooks.LevelAdded = [&](UWorld*, ULevel* L)
    { Hooked.push_back("+" + L->LevelName.ToString().ToUtf8()); };
    GWorldHooks.LevelRemoved = [&](UWorld*, ULevel* L)
    { Hooked.push_back("-" + L->LevelName.ToString().ToUtf8()); };
    AWorldInfo* Info = World->GetWorldInfo();

    // A map change has three steps: prepare puts the levels in the load queue, the queue loads
    // them, and the commit is carried out by UpdatePendingMapChange. The checks after each step
    // show that none of them runs ahead.
    ASSERT_TRUE(Info->PrepareMapChange({FName(u"SubA")}));
    EXPECT_TRUE(Info->IsPreparingMapChange());
    EXPECT_FALSE(Info->IsMapChangeReady()); // nothing loads before the queue runs
    FLogCapture Refused;
    // One change at a time: a second request is refused while the first is still in progress, and
    // it must not replace it.
    EXPECT_FALSE(Info->PrepareMapChange({FName(u"SubB")}));
    appProcessAsyncLoading();
    EXPECT_TRUE(Info->IsMapChangeReady());
    EXPECT_EQ(World->FindStreamingLevel(FName(u"SubA")), nullptr); // not before the commit
    Info->CommitMapChange();
    EXPECT_TRUE(Info->IsPreparingMapChange()); // the commit waits for the world's pass
    // Cleared by hand so that the check below shows it was this update that set it.
    GLevelsChanged = false;
    World->UpdatePendingMapChange();
    EXPECT_FALSE(Info->IsPreparingMapChange());
    EXPECT_TRUE(GLevelsChanged);
    ULevel* A = World->FindStreamingLevel(FName(u"SubA"));
    ASSERT_NE(A, nullptr);
    ASSERT_EQ(A->Actors.size(), 1u);
    EXPECT_TRUE(A->Actors[0]->IsA<APathNode>());
    // Actors of a streamed level belong to the world that streams it, not to a world of their own.
    EXPECT_EQ(A->Actors[0]->GetWorld(), World);

    ASSERT_TRUE(Info->PrepareMapChange({FName(u"SubB")}));
    appProcessAsyncLoading();
    Info->CommitMapChange();
    // SubA is not in the new list, so this commit removes it as well as adding SubB.
    Pump(World);
    EXPECT_EQ(World->FindStreamingLevel(FName(u"SubA")), nullptr);
    ASSERT_NE(World->FindStreamingLevel(FName(u"SubB")), nullptr);
    // The old level leaves before the new one enters, so the two are not in the world together.
    EXPECT_EQ(Hooked, (FLog{"+SubA", "-SubA", "+SubB"}));
    // Counts over the whole world: NodeB alone is left, and NodeA went with its level.
    int32 Nodes = 0;
    for (AActor* Actor : World->GetActors())
        Nodes += Actor->IsA<APathNode>() ? 1 : 0;
    EXPECT_EQ(Nodes, 1);
}

TEST_F(WorldActorTest, MissingLevelIsAClearErrorAndTheWorldStays)
{
    Write("QuorGame/Maps/SubA.umap", "Begin Object Class=PathNode Name=NodeA\nEnd Object\n");
    Write("QuorGame/Maps/Broken.umap", "Begin Object Class=NoSuchClass Name=X\nEnd Object\n");
    AWorldInfo* Info = World->GetWorldInfo();
    // One level is streamed in first, so that the failures below have something they could damage.
    ASSERT_TRUE(Info->PrepareMapChange({FName(u"SubA")}));
    appProcessAsyncLoading();
    Info->CommitMapChange();
    Pump(World);
    const size_t ActorsBefore = World->GetActors().size();

    struct FCase
    {
        const char* What;
        TArray<FName> Levels;
        const char* InError;
    };
    // In the first case SubA itself can be loaded, but one missing level fails the whole change.
    // The others fail on the content of the file and on the name.
    const FCase Cases[] = {
        {"missing file", {FName(u"SubA"), FName(u"Nowhere")}, "Nowhere"},
        {"text that does not read", {FName(u"Broken")}, "Broken"},
        {"not a map name", {FName(u"..")}, "not a map name"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FCategoryLogCapture Log;
        // Preparing succeeds even for a bad name, since it just queues the work. The error appears
        // when the queue runs, and it also ends the preparation, so the next case can start.
        ASSERT_TRUE(Info->PrepareMapChange(C.Levels));
        appProcessAsyncLoading();
        EXPECT_FALSE(Info->IsPreparingMapChange());
        EXPECT_FALSE(Info->IsMapChangeReady());
        EXPECT_NE(Info->GetMapChangeError().ToUtf8().find(C.InError), std::string::npos)
            << Info->GetMapChangeError().ToUtf8();
        ASSERT_FALSE(Log.Lines.empty());
        // rfind with position 0 looks at the start alone, so this asks whether the line begins
        // with "Error: ".
        EXPECT_EQ(Log.Lines[0].rfind("Error: ", 0), 0u) << Log.Lines[0];
        // With nothing ready the commit must not take effect: after the pump the old level and the
        // number of actors are as before.
        Info->CommitMapChange(); // nothing ready: refused
        Pump(World);
        EXPECT_NE(World->FindStreamingLevel(FName(u"SubA")), nullptr);
        EXPECT_EQ(World->GetStreamingLevels().size(), 1u);
        EXPECT_EQ(World->GetActors().size(), ActorsBefore);
    }
}

// Latent actions of the test: 1701 counts down its timer and ends at zero.
void PollCountdown(AController* Self, float DeltaSeconds)
{
    // Counts down and logs first, then tests, so the poll that crosses zero is logged too.
    // EndLatentAction sets the controller's number back to 0, which stops further polls.
    Self->MoveTimer -= DeltaSeconds;
    GTickLog.push_back("poll");
    if (Self->MoveTimer <= 0.0f)
        Self->EndLatentAction();
}
// Ties the number to the function for all controllers; the test finds it there without registering
// anything itself.
IMPLEMENT_LATENT_ACTION(1701, PollCountdown)

TEST_F(WorldActorTest, LatentActionsArePolledByNumberUntilTheyEnd)
{
    auto* AI = World->SpawnActor<AAIController>();
    struct FCase
    {
        const char* What;
        int32 Number;
        float Timer;
        int32 Ticks;
        size_t Polls;
        int32 After;
        size_t Warnings;
    };
    // With 0.25 on the timer and ticks of 0.1 it goes 0.15, 0.05, -0.05: three polls, and the
    // other two ticks find no action. A timer of 1.0 is still running after two. An unknown number
    // is cleared at the first tick, so the warning comes once and not three times.
    const FCase Cases[] = {
        {"runs until it ends", 1701, 0.25f, 5, 3, 0, 0},
        {"still running", 1701, 1.0f, 2, 2, 1701, 0},
        {"none set", 0, 0.0f, 3, 0, 0, 0},
        {"a number nobody polls ends with one warning", 1702, 0.0f, 3, 0, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        GTickLog.clear();
        FLogCapture Log;
        AI->MoveTimer = C.Timer;
        AI->SetLatentAction(C.Number);
        for (int32 I = 0; I < C.Ticks; ++I)
            World->Tick(0.1f);
        // The whole log can be counted because no logging actor lives in this world.
        EXPECT_EQ(GTickLog.size(), C.Polls);
        EXPECT_EQ(AI->GetLatentAction(), C.After);
        EXPECT_EQ(Log.Lines.size(), C.Warnings);
    }
    // Registering the same function again is accepted. Another function under a taken number is
    // refused, and the first one stays in place.
    EXPECT_TRUE(AController::RegisterLatentAction(1701, &PollCountdown));
    EXPECT_FALSE(AController::RegisterLatentAction(1701, [](AController*, float) {}));
    EXPECT_EQ(AController::FindLatentAction(1701), &PollCountdown);
}

TEST_F(WorldActorTest, ViewTargetBlendsBetweenCamerasOverItsTime)
{
    APlayerController* PC = World->GetPlayerController(0);
    auto* Local = ConstructObject<ULocalPlayer>();
    // Gives the local player the controller that the world already has; no second one is made.
    ASSERT_TRUE(Local->SpawnPlayActor(World));
    EXPECT_EQ(Local->Actor, PC);
    auto* From = World->SpawnActor<ACameraActor>();
    From->Location = FVector(0, 0, 0);
    From->FOVAngle = 60.0f;
    auto* To = World->SpawnActor<ACameraActor>();
    To->Location = FVector(100, 0, 40);
    // A full turn is 65536 units, so 16384 is a quarter turn.
    To->Rotation = FRotator(0, 16384, 0);
    To->FOVAngle = 100.0f;
    ACamera* Camera = PC->SpawnPlayerCamera();
    ASSERT_NE(Camera, nullptr);

    struct FCase
    {
        const char* What;
        uint8 Function;
        float Elapsed;
        float X;
        int32 Yaw;
        float FOV;
    };
    // All columns follow from one blend weight w: X = 100w, yaw = 16384w, field of view = 60 +
    // 40w. Linear gives w equal to the time. Cubic at 0.25 gives 3 x 0.0625 - 2 x 0.015625 =
    // 0.15625, hence 15.625, 2560 and 66.25. At half time ease in has reached 0.25 and ease out
    // 0.75.
    const FCase Cases[] = {
        {"linear, a quarter", VTBlend_Linear, 0.25f, 25.0f, 4096, 70.0f},
        {"linear, half", VTBlend_Linear, 0.5f, 50.0f, 8192, 80.0f},
        {"cubic, a quarter", VTBlend_Cubic, 0.25f, 15.625f, 2560, 66.25f},
        {"ease in, half", VTBlend_EaseIn, 0.5f, 25.0f, 4096, 70.0f},
        {"ease out, half", VTBlend_EaseOut, 0.5f, 75.0f, 12288, 90.0f},
        {"done", VTBlend_Linear, 1.0f, 100.0f, 16384, 100.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Without parameters this is a cut, and the zero-length tick lets the camera take it up.
        // Each case thus starts from From and not from the blend before it.
        PC->SetViewTarget(From);
        World->Tick(0.0f);
        EXPECT_EQ(PC->GetViewTarget(), From);
        FViewTargetTransitionParams Params;
        // One second, so the elapsed time of a case is also its fraction of the blend.
        Params.BlendTime = 1.0f;
        Params.BlendFunction = C.Function;
        PC->SetViewTarget(To, Params);
        EXPECT_EQ(PC->GetViewTarget(), To); // the destination, from the start
        World->Tick(C.Elapsed);
        FVector Where;
        FRotator Facing;
        PC->GetPlayerViewPoint(Where, Facing);
        EXPECT_NEAR(Where.X, C.X, 0.01f);
        // To lies at (100, 0, 40), so on the straight line between the two cameras Z is 0.4 of X.
        EXPECT_NEAR(Where.Z, C.X * 0.4f, 0.01f);
        // Yaw is a whole number, so one unit of rounding is allowed.
        EXPECT_NEAR(Facing.Yaw, C.Yaw, 1);
        EXPECT_NEAR(Camera->GetFOVAngle(), C.FOV, 0.01f);
        EXPECT_EQ(Camera->IsBlending(), C.Elapsed < 1.0f);
    }
    // A cut and a constrained aspect ratio come from the camera actor.
    PC->SetViewTarget(From);
    World->Tick(0.0f);
    EXPECT_FALSE(Camera->IsBlending());
    EXPECT_TRUE(Camera->bConstrainAspectRatio);
    EXPECT_FLOAT_EQ(Camera->AspectRatio, From->AspectRatio);
    // A view target that goes away falls back to the controller's own view.
    From->Destroy();
    World->Tick(0.0f);
    EXPECT_EQ(PC->GetViewTarget(), PC);
}

// With no player camera the view is the view target's own: a camera
// actor's place, rotation and field of view, any other actor's place with
// the default field of view; the viewport's view is made from it.
TEST_F(WorldActorTest, WithoutAPlayerCameraTheViewIsTheViewTargetsOwn)
{
    APlayerController* PC = World->GetPlayerController(0);
    auto* Local = ConstructObject<ULocalPlayer>();
    ASSERT_TRUE(Local->SpawnPlayActor(World));
    // SpawnPlayerCamera is not called in this test; the views below have to come from the
    // controller's view target directly.
    ASSERT_EQ(PC->PlayerCamera, nullptr);
    auto* Camera = World->SpawnActor<ACameraActor>();
    Camera->Location = FVector(10, 20, 30);
    Camera->Rotation = FRotator(-1000, 8192, 0);
    Camera->FOVAngle = 45.0f;
    ALoggingActor* Plain = Spawn("Plain");
    Plain->Location = FVector(-5, 0, 7);
    // A map screen's camera: high above its plane, looking straight down.
    auto* Down = World->SpawnActor<ACameraActor>();
    Down->Location = FVector(0, 0, 3600);
    // Straight down is the awkward pitch: the view direction is parallel to the world's up axis,
    // so a view basis built from that axis would collapse.
    Down->Rotation = FRotator(-16384, 0, 0);
    Down->FOVAngle = 10.0f;
    struct FCase
    {
        const char* What;
        AActor* Target;
        FVector Location;
        FRotator Rotation;
        float FOV;
    };
    // The plain actor gives its place but no rotation of its own, and the default field of view of
    // 90 degrees.
    const FCase Cases[] = {
        {"a camera actor", Camera, Camera->Location, Camera->Rotation, 45.0f},
        {"another actor", Plain, Plain->Location, FRotator(), 90.0f},
        {"a camera looking straight down", Down, Down->Location, Down->Rotation, 10.0f},
    };
    // Twice as wide as high, so a projection that mixed up the width with the height would not
    // match below.
    const FViewport Viewport(200, 100);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        PC->SetViewTarget(C.Target);
        const FTPOV View = PC->GetPlayerView();
        EXPECT_EQ(View.Location, C.Location);
        EXPECT_EQ(View.Rotation, C.Rotation);
        EXPECT_FLOAT_EQ(View.FOV, C.FOV);
        FSceneViewFamily Family;
        ASSERT_TRUE(AddLocalPlayerView(*Local, Family, Viewport));
        // The field of view is horizontal: the first matrix entry is 1 / tan of half the angle,
        // whatever the aspect ratio. 90 degrees gives 1 and 45 degrees about 2.414.
        EXPECT_NEAR(Family.Views.back().ProjectionMatrix.M[0][0],
                    1.0f / std::tan(C.FOV * 0.5f * float(PI) / 180.0f), 1e-5f);
        // A point ahead lies on the view's axis; one beside it, off the axis
        // by its distance in the view's plane.
        const FRotationMatrix Axes(C.Rotation);
        // Axis 0 of the rotation points forward. A point 100 units along it must land at (0, 0,
        // 100) in view space, where Z is the depth.
        const FVector Ahead = C.Location + Axes.GetAxis(0) * 100.0f;
        const FVector4 OnAxis = Family.Views.back().ViewMatrix.TransformFVector(Ahead);
        EXPECT_NEAR(OnAxis.X, 0.0f, 1e-2f);
        EXPECT_NEAR(OnAxis.Y, 0.0f, 1e-2f);
        EXPECT_NEAR(OnAxis.Z, 100.0f, 1e-2f);
        const FVector4 Beside = Family.Views.back().ViewMatrix.TransformFVector(Ahead + Axes.GetAxis(1) * 10.0f);
        // The distance from the axis is compared, not X and Y separately, so the check holds
        // without saying which way the view is turned about its own axis.
        EXPECT_NEAR(std::hypot(Beside.X, Beside.Y), 10.0f, 1e-2f);
        const FVector4 Above = Family.Views.back().ViewMatrix.TransformFVector(Ahead + Axes.GetAxis(2) * 10.0f);
        EXPECT_NEAR(std::hypot(Above.X, Above.Y), 10.0f, 1e-2f);
    }
}

TEST_F(WorldActorTest, VolumesHoldPointsInsideTheirBrush)
{
    auto* Volume = World->SpawnActor<ATriggerVolume>();
    // The numbers are half sizes: the box reaches 100, 50 and 20 units from its centre along its
    // own axes.
    Volume->BrushPolys = MakeBoxBrush(FVector(100, 50, 20));
    Volume->Location = FVector(1000, 0, 0);
    Volume->Rotation = FRotator(0, 16384, 0); // a quarter turn: long side along Y
    struct FCase
    {
        FVector Point;
        bool bInside;
    };
    // After the quarter turn the box spans 50 along X and 100 along Y, around X = 1000. So 90
    // along Y is inside and 90 along X is not. (1049, -99, 19) is just within all three limits,
    // and 101 is just past one.
    const FCase Cases[] = {
        {{1000, 0, 0}, true},   {{1000, 90, 0}, true},   {{1090, 0, 0}, false},
        {{1000, 0, 25}, false}, {{1049, -99, 19}, true}, {{1000, 101, 0}, false},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Volume->Encompasses(C.Point), C.bInside)
            << C.Point.X << "," << C.Point.Y << "," << C.Point.Z;
    // A volume without a brush holds nothing, not even the point at its own centre.
    Volume->BrushPolys.clear();
    EXPECT_FALSE(Volume->Encompasses(FVector(1000, 0, 0)));
}

TEST_F(WorldActorTest, ComponentsFollowTheirActorAndReattachOnlyWhenAsked)
{
    // The scene lives on the stack while the world belongs to the fixture, so the world's pointer
    // has to be cleared again at the end of the test.
    FScene Scene(World);
    World->Scene = &Scene;
    AActor* Actor = Spawn("Holder");
    auto* Mesh = ConstructObject<UCountingPrimitive>(Actor);
    Mesh->Translation = FVector(0, 0, 10);
    Actor->AttachComponent(Mesh);
    EXPECT_EQ(Mesh->GetOwner(), Actor);
    EXPECT_EQ(Scene.GetNumPrimitives(), 1);
    EXPECT_EQ(Mesh->Proxies, 1);

    Actor->SetLocation(FVector(100, 0, 0)); // moves, no new proxy
    // The actor's place plus the component's own translation: (100, 0, 0) + (0, 0, 10).
    EXPECT_EQ(Mesh->LocalToWorld.GetOrigin(), FVector(100, 0, 10));
    EXPECT_EQ(Mesh->Proxies, 1);

    struct FCase
    {
        const char* What;
        std::function<void()> Do;
        int32 Proxies;
        bool bHidden;
    };
    // The cases build on one another, and the proxy count runs on. Setting the mode it already has
    // makes no proxy. Flags written directly do nothing until ReattachComponents. In the last case
    // both SetHidden calls re-attach, which takes the count from 5 to 7.
    const FCase Cases[] = {
        {"same shadow mode", [&] { Mesh->SetShadowMode(Mesh->ShadowMode); }, 1, false},
        {"new shadow mode", [&] { Mesh->SetShadowMode(2); }, 2, false},
        {"unset then set again",
         [&]
         {
             // Written to the field directly, past the setter. The following SetShadowMode(2) then
             // sees a change and re-attaches, although the last proxy was made with 2 as well.
             Mesh->ShadowMode = SHADOWMODE_Unset;
             Mesh->SetShadowMode(2);
         },
         3, false},
        {"forced LOD", [&] { Mesh->SetForcedLodModel(2); }, 3, false},
        {"scene-hidden flag takes effect on reattach",
         [&]
         {
             Actor->ActorFlags |= ACTORFLAG_SceneHidden;
             Actor->ReattachComponents();
         },
         4, true},
        {"visible bit cleared",
         [&]
         {
             Actor->ActorFlags = 0;
             Actor->ReattachComponents();
         },
         5, true},
        {"shown again",
         [&]
         {
             Actor->ActorFlags = ACTORFLAG_Visible;
             Actor->SetHidden(true);
             Actor->SetHidden(false);
         },
         7, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        C.Do();
        EXPECT_EQ(Mesh->Proxies, C.Proxies);
        EXPECT_EQ(Mesh->bLastHidden, C.bHidden);
        // Still one: re-attaching removes the old primitive before the new one counts.
        EXPECT_EQ(Scene.GetNumPrimitives(), 1);
    }
    struct FLodCase
    {
        int32 Asked;
        int32 Kept;
    };
    // The value is cut to the range from 0 to GetNumLODs, here 3, with both ends allowed: 9
    // becomes 3 and -1 becomes 0.
    for (const FLodCase& C : {FLodCase{0, 0}, FLodCase{3, 3}, FLodCase{9, 3}, FLodCase{-1, 0}})
    {
        Mesh->SetForcedLodModel(C.Asked);
        EXPECT_EQ(Mesh->ForcedLodModel, C.Kept) << C.Asked;
    }

    // The answer tells whether the component was attached, so the second call gives false and
    // changes nothing.
    EXPECT_TRUE(Mesh->DetachIfAttached());
    EXPECT_FALSE(Mesh->DetachIfAttached());
    EXPECT_EQ(Scene.GetNumPrimitives(), 0);
    Actor->AttachComponent(Mesh);
    Actor->Destroy(); // its components leave the scene with it
    EXPECT_EQ(Scene.GetNumPrimitives(), 0);
    // The world outlives the scene, so the pointer goes first. The flush then finishes render
    // commands that may still refer to the scene before it is destroyed.
    World->Scene = nullptr;
    FlushRenderingCommands();
}
// A map's lights shine where their actors stand once the world begins play,
// follow them and leave the scene with them.
TEST_F(WorldActorTest, PlacedLightsEnterTheSceneWithTheirActors)
{
    FScene Scene(World);
    // The hook gives the world its scene while the map is still being loaded. The placed lights
    // attach during LoadMap, so setting the scene after it returned would be too late for them.
    GWorldHooks.WorldCreated = [&Scene](UWorld* Made) { Made->Scene = &Scene; };
    Write("QuorGame/Maps/Lit.umap", "Begin Object Class=PointLight Name=Key\n"
                                    "    Begin Object Class=PointLightComponent Name=Light\n"
                                    "        Radius=3000.000000\n"
                                    "    End Object\n"
                                    "    LightComponent=PointLightComponent'Key.Light'\n"
                                    "    Location=(X=300.0,Y=-500.0,Z=500.0)\n"
                                    "End Object\n");
    FString Error;
    UWorld* Lit = UWorld::LoadMap(TEXT("Lit"), Error);
    ASSERT_NE(Lit, nullptr) << Error.ToUtf8();
    APointLight* Key = nullptr;
    for (AActor* Actor : Lit->GetActors())
        if (auto* Light = Cast<APointLight>(Actor))
            Key = Light;
    ASSERT_NE(Key, nullptr);
    // The light's position is read from the render side, so queued commands must run first. When
    // there is not exactly one light it answers (-1, -1, -1), which matches none of the expected
    // places.
    const auto LightAt = [&Scene]
    {
        FlushRenderingCommands();
        return Scene.GetLights().size() == 1 ? Scene.GetLights()[0]->Position : FVector(-1, -1, -1);
    };
    EXPECT_EQ(Scene.GetNumLights(), 1);
    EXPECT_EQ(LightAt(), FVector(300, -500, 500));
    // Moving the actor must move its light in the scene without adding another.
    Key->SetLocation(FVector(0, 0, 200));
    EXPECT_EQ(LightAt(), FVector(0, 0, 200));
    Lit->DestroyActor(Key);
    EXPECT_EQ(Scene.GetNumLights(), 0);
    // This world is not the fixture's, so it is cleaned up here, while the scene still exists. The
    // pointer and the queued commands follow, before the scene leaves the stack.
    Lit->CleanupWorld();
    Lit->Scene = nullptr;
    FlushRenderingCommands();
}
// A directional light actor shines along its actor's rotation.
TEST_F(WorldActorTest, ADirectionalLightShinesAlongItsActorsRotation)
{
    FScene Scene(World);
    GWorldHooks.WorldCreated = [&Scene](UWorld* Made) { Made->Scene = &Scene; };
    Write("QuorGame/Maps/Sun.umap", "Begin Object Class=DirectionalLight Name=Sun\n"
                                    "    Begin Object Class=DirectionalLightComponent Name=Light\n"
                                    "    End Object\n"
                                    "    LightComponent=DirectionalLightComponent'Sun.Light'\n"
                                    "    Rotation=(Pitch=0,Yaw=16384,Roll=0)\n"
                                    "End Object\n");
    FString Error;
    UWorld* Lit = UWorld::LoadMap(TEXT("Sun"), Error);
    ASSERT_NE(Lit, nullptr) << Error.ToUtf8();
    // The light is added through the render queue, so its list is read after a flush.
    FlushRenderingCommands();
    ASSERT_EQ(Scene.GetLights().size(), 1u);
    EXPECT_EQ(Scene.GetLights()[0]->LightType, LightType_Directional);
    // A yaw of 16384 is a quarter turn, which takes the forward axis from +X to +Y. The light must
    // shine along (0, 1, 0).
    const FVector Direction = Scene.GetLights()[0]->Direction;
    EXPECT_NEAR(Direction.X, 0.0f, 1e-4f);
    EXPECT_NEAR(Direction.Y, 1.0f, 1e-4f);
    // Made without any map text, the actor still has a light component of the directional kind.
    // Asking again answers the one stored in LightComponent.
    ADirectionalLight* Made = ConstructObject<ADirectionalLight>();
    EXPECT_TRUE(Made->GetDirectionalLight()->IsA(UDirectionalLightComponent::StaticClass()));
    EXPECT_EQ(Made->GetDirectionalLight(), Made->LightComponent) << "made once";
    Lit->CleanupWorld();
    Lit->Scene = nullptr;
    FlushRenderingCommands();
}
} // namespace
