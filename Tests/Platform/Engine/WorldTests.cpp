/*
 * Drives UWorld through loading, ticking, spawning, destroying and script events, using small map
 * files written under the fixture's Root. A test writes a map, loads it through WorldTest::Load,
 * which roots the world so collections leave it alone, then steps it with Tick and reads counters
 * or flags. TearDown unroots the worlds and collects them. GEngine and GIsRequestingExit are
 * globals shared by the tests, so a test that changes the exit flag puts it back.
 */
#include "EngineTestTree.h"

#include "Platform/Engine/TimedConsoleCommand.h"

#include <fstream>
#include <string>

namespace
{
// An actor that counts its ticks.
class ACountingActor : public AActor
{
    DECLARE_CLASS(ACountingActor, AActor, CLASS_None, Engine)

public:
    void BeginPlay() override { ++BeganPlay; }
    void Tick(float) override { ++Ticks; }
    int32 Ticks = 0;
    int32 BeganPlay = 0;
};
IMPLEMENT_CLASS(ACountingActor)

struct FCountingTickable : FTickableObject
{
    void Tick(float) override { ++Ticks; }
    int32 Ticks = 0;
};

class WorldTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        // The local actor's class is requested before StaticInitClasses, so it exists by the time
        // that pass runs.
        ACountingActor::StaticClass();
        UObject::StaticInitClasses();
    }
    void TearDown() override
    {
        // Cleared before the collection below, so the global does not keep pointing at an engine
        // object that the pass may free.
        GEngine = nullptr;
        for (UWorld* W : Worlds)
            W->RemoveFromRoot();
        Worlds.clear();
        UObject::CollectGarbage();
        FEngineTreeTest::TearDown();
    }
    // Returns nullptr with Error filled in when the map is refused; nothing is rooted or recorded
    // then. A loaded world stays rooted until TearDown, which lets a test call CollectGarbage
    // while still using it.
    UWorld* Load(const std::string& Map, FString& Error)
    {
        UWorld* World = UWorld::LoadMap(FString::FromUtf8(Map), Error);
        if (World)
        {
            World->AddToRoot();
            Worlds.push_back(World);
        }
        return World;
    }
    TArray<UWorld*> Worlds;
};

// A map's sequence runs its console command once the level has loaded; an
// empty command does nothing.
TEST_F(WorldTest, ConsoleCommandActionRunsItsCommand)
{
    // QUIT has to raise the exit flag and the empty command has to leave it down, with otherwise
    // identical maps.
    for (const char* Command : {"QUIT", ""})
    {
        SCOPED_TRACE(Command);
        GIsRequestingExit = false;
        GEngine = ConstructObject<UGameEngine>();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it. Opening it again on the second pass truncates the first
        // map.
        std::ofstream(Root / "QuorGame/Maps/Cmd.umap", std::ios::binary)
            << "Begin Object Class=Sequence Name=Main\n"
               "    SequenceObjects=(SeqEvent_LevelLoaded'Main.Start',SeqAct_ConsoleCommand'Main.Run')\n"
               "    Begin Object Class=SeqEvent_LevelLoaded Name=Start\n"
               "        OutputLinks(0)=(Links=((LinkedOp=SeqAct_ConsoleCommand'Main.Run')),LinkDesc=\"Loaded\")\n"
               "    End Object\n"
               "    Begin Object Class=SeqAct_ConsoleCommand Name=Run\n"
               "        Command=\""
            << Command << "\"\n    End Object\nEnd Object\n";
        FString Error;
        UWorld* World = Load("Cmd", Error);
        ASSERT_NE(World, nullptr) << Error.ToUtf8();
        // The flag is read only after both ticks, so the test does not pin which of them runs the
        // action.
        World->Tick(0.1f);
        World->Tick(0.1f);
        EXPECT_EQ(GIsRequestingExit, *Command != '\0');
        // Left set, the flag would fail a later test that expects it to start out false.
        GIsRequestingExit = false;
    }
}

TEST_F(WorldTest, TimedCommandRunsOnceAfterItsDelay)
{
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    WriteMap("Timed", 1.0, "QUIT");
    FString Error;
    UWorld* World = Load("Timed", Error);
    ASSERT_NE(World, nullptr) << Error.ToUtf8();
    // The delay is 1.0 s: after one step the world is at 0.6 s and the command must wait, after
    // the second it is at 1.2 s and the command is due.
    World->Tick(0.6f);
    EXPECT_FALSE(GIsRequestingExit);
    World->Tick(0.6f);
    EXPECT_TRUE(GIsRequestingExit);
    // Lowered by hand so that a second run of the command during the next 5 s would show as the
    // flag rising again.
    GIsRequestingExit = false;
    World->Tick(5.0f);
    EXPECT_FALSE(GIsRequestingExit);
    GEngine = nullptr;
}

// One map that must not load. Name becomes part of the test's name, so it has to be unique and
// made of letters and digits; Error is a fragment looked for in the message, not the whole
// message.
struct FBadMapCase
{
    const char* Name;
    const char* Map;
    const char* Text; // nullptr: no file
    const char* Error;
};
// Found by GoogleTest through the argument's namespace; without it a failure would print the
// struct's raw bytes.
void PrintTo(const FBadMapCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

class BadMapTest : public WorldTest, public ::testing::WithParamInterface<FBadMapCase>
{
};

TEST_P(BadMapTest, IsRefusedWithAClearErrorAndLeavesNothing)
{
    const FBadMapCase& Case = GetParam();
    if (Case.Text)
        Write(std::string("QuorGame/Maps/") + Case.Map + ".umap", Case.Text);
    // Counted before the load, so objects built by a half-finished load show up as a surplus
    // afterwards.
    const int32 Before = UObject::GetObjectCount();
    FString Error;
    GLog->Suppress(NAME_Warning);
    // An expectation rather than an assertion: a failure must not leave the test before warnings
    // are switched on again.
    EXPECT_EQ(Load(Case.Map, Error), nullptr);
    GLog->Suppress(NAME_Warning, false);
    EXPECT_NE(Error.ToUtf8().find(Case.Error), std::string::npos) << Error.ToUtf8();
    UObject::CollectGarbage();
    // At most, not equal: the collection may also free garbage that was already there when Before
    // was taken.
    EXPECT_LE(UObject::GetObjectCount(), Before);
}

// The last two cases have no file either, yet expect "is not a map name" instead of "cannot read".
// A name with a path in it, or an empty one, is therefore turned down as a name and not as a
// missing file.
INSTANTIATE_TEST_SUITE_P(
    Maps, BadMapTest,
    ::testing::Values(
        FBadMapCase{"Missing", "Nowhere", nullptr, "cannot read ..\\QuorGame\\Maps\\Nowhere.umap"},
        FBadMapCase{"UnknownClass", "Unknown", "Begin Object Class=NoSuchActor Name=X\nEnd Object\n",
                    "Unknown.umap: line 1"},
        FBadMapCase{"Unterminated", "Open", "Begin Object Class=TimedConsoleCommand Name=X\n",
                    "Open.umap: line"},
        FBadMapCase{"PathInName", "..\\Config\\QuorEngine", nullptr, "is not a map name"},
        FBadMapCase{"EmptyName", "", nullptr, "is not a map name"}),
    [](const ::testing::TestParamInfo<FBadMapCase>& Info) { return std::string(Info.param.Name); });

// The options after the question mark and the extension, in either case, are dropped, and a name
// with neither comes back unchanged. MapPath yields a single .umap even when its input already has
// one.
TEST_F(WorldTest, MapNameOfUrl)
{
    EXPECT_EQ(UWorld::MapNameOf(TEXT("BEN_0000_MP0.umap")).ToUtf8(), "BEN_0000_MP0");
    EXPECT_EQ(UWorld::MapNameOf(TEXT("BEN_0000_MP0.UMAP?Game=X")).ToUtf8(), "BEN_0000_MP0");
    EXPECT_EQ(UWorld::MapNameOf(TEXT("Field01")).ToUtf8(), "Field01");
    EXPECT_EQ(UWorld::MapPath(TEXT("Field01.umap")).ToUtf8(), "..\\QuorGame\\Maps\\Field01.umap");
}

TEST_F(WorldTest, ActorsThenTickablesAndPauseStopsActorsOnly)
{
    // An empty file is a valid map, unlike a missing one, and gives a world with nothing placed by
    // the map.
    Write("QuorGame/Maps/Empty.umap", "");
    FString Error;
    UWorld* World = Load("Empty", Error);
    ASSERT_NE(World, nullptr) << Error.ToUtf8();
    ACountingActor* A = World->SpawnActor<ACountingActor>();
    ACountingActor* B = World->SpawnActor<ACountingActor>();
    ASSERT_NE(A, nullptr);
    B->bTickWhenPaused = true;
    // No tick has run yet, so BeginPlay must have been called by the time SpawnActor returned.
    EXPECT_EQ(A->BeganPlay, 1);
    // Never handed to the world: constructing it is all that enrols it for World->Tick.
    FCountingTickable Tickable;

    World->Tick(0.1f);
    EXPECT_EQ(A->Ticks, 1);
    EXPECT_EQ(Tickable.Ticks, 1);

    World->bPaused = true;
    World->Tick(0.1f);
    EXPECT_EQ(A->Ticks, 1);
    // B ticked in both steps because of bTickWhenPaused, while A stayed at the 1 it had before the
    // pause.
    EXPECT_EQ(B->Ticks, 2);
    EXPECT_EQ(Tickable.Ticks, 2);
    World->bPaused = false;

    // The engine's pause stops the actors too; tickables go by their own pause.
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    Engine->SetPause(true);
    World->Tick(0.1f);
    EXPECT_EQ(A->Ticks, 1);
    EXPECT_EQ(Tickable.Ticks, 3);
    Engine->SetPause(false);
    // The tickables' own pause is the mirror image: A moves from 1 to 2 while the tickable stays
    // at 3.
    FTickableObject::SetPaused(true);
    World->Tick(0.1f);
    EXPECT_EQ(A->Ticks, 2);
    EXPECT_EQ(Tickable.Ticks, 3);
    GEngine = nullptr;
}

TEST_F(WorldTest, DestroyedActorsLeaveTheWorldAndAreCollected)
{
    Write("QuorGame/Maps/Empty.umap", "");
    FString Error;
    UWorld* World = Load("Empty", Error);
    ASSERT_NE(World, nullptr);
    ACountingActor* A = World->SpawnActor<ACountingActor>(FName(TEXT("Doomed")));
    // Taken after the spawn, so it includes A. The list must shrink by one as soon as DestroyActor
    // returns, without a tick or a collection.
    const size_t Count = World->GetActors().size();
    World->DestroyActor(A);
    EXPECT_EQ(World->GetActors().size(), Count - 1);
    // A may be freed here and must not be dereferenced afterwards, so the check below looks it up
    // by name.
    UObject::CollectGarbage();
    EXPECT_EQ(FindObject<ACountingActor>(World, TEXT("Doomed")), nullptr);
    EXPECT_EQ(World->SpawnActor(UWorld::StaticClass()), nullptr); // not an actor class
}

TEST_F(WorldTest, PlayerControllerReceivesScriptEventsByName)
{
    Write("QuorGame/Maps/Empty.umap", "");
    FString Error;
    UWorld* World = Load("Empty", Error);
    ASSERT_NE(World, nullptr);
    // Static so that the lambda, which captures nothing, can write to them.
    static UObject* GReceiver;
    static bool GValue;
    GReceiver = nullptr;
    APlayerController::StaticClass()->AddNativeFunction(FName(TEXT("SetPauseEventQuor")),
                                                        [](UObject* Self, void* P)
                                                        {
                                                            GReceiver = Self;
                                                            // P is the address given to ProcessEvent, here that
                                                            // of bPause, so the handler must read it as the type
                                                            // the caller passed.
                                                            GValue = *static_cast<bool*>(P);
                                                        });
    bool bPause = true;
    APlayerController* PC = World->GetPlayerController(0);
    EXPECT_TRUE(PC->ProcessEvent(FName(TEXT("SetPauseEventQuor")), &bPause));
    EXPECT_EQ(GReceiver, PC);
    EXPECT_TRUE(GValue);
    // An event with no function of that name is reported by the false result.
    EXPECT_FALSE(PC->ProcessEvent(FName(TEXT("NoSuchEvent")), &bPause));
}
} // namespace
