#include "EngineTestTree.h"

#include "Platform/Engine/TimedConsoleCommand.h"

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
        ACountingActor::StaticClass();
        UObject::StaticInitClasses();
    }
    void TearDown() override
    {
        GEngine = nullptr;
        for (UWorld* W : Worlds)
            W->RemoveFromRoot();
        Worlds.clear();
        UObject::CollectGarbage();
        FEngineTreeTest::TearDown();
    }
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

TEST_F(WorldTest, PlaceholderStartMapLoadsItsTimedQuit)
{
    std::filesystem::copy_file(VDK_SOURCE_DIR "/Content/Maps/BEN_0000_MP0.umap",
                               Root / "QuorGame/Maps/BEN_0000_MP0.umap");
    FString Error;
    UWorld* World = Load("BEN_0000_MP0.umap", Error);
    ASSERT_NE(World, nullptr) << Error.ToUtf8();
    EXPECT_EQ(World->GetMapName().ToUtf8(), "BEN_0000_MP0");
    ATimedConsoleCommand* Timer = nullptr;
    for (AActor* Actor : World->GetActors())
        if (ATimedConsoleCommand* T = Cast<ATimedConsoleCommand>(Actor))
            Timer = T;
    ASSERT_NE(Timer, nullptr);
    EXPECT_EQ(Timer->Command.ToUtf8(), "QUIT");
    EXPECT_TRUE(Timer->bBenchmark);
    EXPECT_GT(Timer->Delay, 0.0f);
    EXPECT_LE(Timer->Delay, 10.0f);
    EXPECT_TRUE(GIsFixedStepBenchmark); // from its start until its command runs
    EXPECT_NE(World->GetWorldInfo(), nullptr);
    EXPECT_NE(World->GetPlayerController(0), nullptr);
    EXPECT_EQ(World->GetPlayerController(1), nullptr);
}

TEST_F(WorldTest, TimedCommandRunsOnceAfterItsDelay)
{
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    WriteMap("Timed", 1.0, "QUIT", true);
    FString Error;
    UWorld* World = Load("Timed", Error);
    ASSERT_NE(World, nullptr) << Error.ToUtf8();
    World->Tick(0.6f);
    EXPECT_FALSE(GIsRequestingExit);
    EXPECT_TRUE(GIsFixedStepBenchmark);
    World->Tick(0.6f);
    EXPECT_TRUE(GIsRequestingExit);
    EXPECT_FALSE(GIsFixedStepBenchmark);
    GIsRequestingExit = false;
    World->Tick(5.0f);
    EXPECT_FALSE(GIsRequestingExit);
    GEngine = nullptr;
}

struct FBadMapCase
{
    const char* Name;
    const char* Map;
    const char* Text; // nullptr: no file
    const char* Error;
};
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
    const int32 Before = UObject::GetObjectCount();
    FString Error;
    GLog->Suppress(NAME_Warning);
    EXPECT_EQ(Load(Case.Map, Error), nullptr);
    GLog->Suppress(NAME_Warning, false);
    EXPECT_NE(Error.ToUtf8().find(Case.Error), std::string::npos) << Error.ToUtf8();
    UObject::CollectGarbage();
    EXPECT_LE(UObject::GetObjectCount(), Before);
}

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

TEST_F(WorldTest, MapNameOfUrl)
{
    EXPECT_EQ(UWorld::MapNameOf(TEXT("BEN_0000_MP0.umap")).ToUtf8(), "BEN_0000_MP0");
    EXPECT_EQ(UWorld::MapNameOf(TEXT("BEN_0000_MP0.UMAP?Game=X")).ToUtf8(), "BEN_0000_MP0");
    EXPECT_EQ(UWorld::MapNameOf(TEXT("Field01")).ToUtf8(), "Field01");
    EXPECT_EQ(UWorld::MapPath(TEXT("Field01.umap")).ToUtf8(), "..\\QuorGame\\Maps\\Field01.umap");
}

TEST_F(WorldTest, ActorsThenTickablesAndPauseStopsActorsOnly)
{
    Write("QuorGame/Maps/Empty.umap", "");
    FString Error;
    UWorld* World = Load("Empty", Error);
    ASSERT_NE(World, nullptr) << Error.ToUtf8();
    ACountingActor* A = World->SpawnActor<ACountingActor>();
    ACountingActor* B = World->SpawnActor<ACountingActor>();
    ASSERT_NE(A, nullptr);
    B->bTickWhenPaused = true;
    EXPECT_EQ(A->BeganPlay, 1);
    FCountingTickable Tickable;

    World->Tick(0.1f);
    EXPECT_EQ(A->Ticks, 1);
    EXPECT_EQ(Tickable.Ticks, 1);

    World->bPaused = true;
    World->Tick(0.1f);
    EXPECT_EQ(A->Ticks, 1);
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
    const size_t Count = World->GetActors().size();
    World->DestroyActor(A);
    EXPECT_EQ(World->GetActors().size(), Count - 1);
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
    static UObject* GReceiver;
    static bool GValue;
    GReceiver = nullptr;
    APlayerController::StaticClass()->AddNativeFunction(FName(TEXT("SetPauseEventQuor")),
                                                        [](UObject* Self, void* P)
                                                        {
                                                            GReceiver = Self;
                                                            GValue = *static_cast<bool*>(P);
                                                        });
    bool bPause = true;
    APlayerController* PC = World->GetPlayerController(0);
    EXPECT_TRUE(PC->ProcessEvent(FName(TEXT("SetPauseEventQuor")), &bPause));
    EXPECT_EQ(GReceiver, PC);
    EXPECT_TRUE(GValue);
    EXPECT_FALSE(PC->ProcessEvent(FName(TEXT("NoSuchEvent")), &bPause));
}
} // namespace
