/*
 * Checks what a game engine builds around its viewport: the client's class, the scene of the start
 * map, the order of work in a frame, closing and console commands. Later tests load a world
 * without an engine and check which game info, controller, input and camera classes it gets from
 * the map or the game ini. The small classes declared here are registered in SetUp, so that config
 * values and map text can refer to them by name. Engine tests start through StartEngine, and
 * TearDown shuts that engine down.
 */
#include "EngineTestTree.h"

#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"

#include <string>
#include <vector>

namespace
{
// A global, because the actor that writes to it is created from map text and cannot be handed a
// test's local. SetUp empties it.
std::vector<std::string> GFrameTrace;

// Tells the frame trace when the world ticks it.
class AViewportOrderActor : public AActor
{
    DECLARE_CLASS(AViewportOrderActor, AActor, CLASS_None, Engine)

public:
    void Tick(float) override { GFrameTrace.push_back("world"); }
};
IMPLEMENT_CLASS(AViewportOrderActor)

class UTestViewportClient : public UGameViewportClient
{
    // Adds nothing to its base. This class and the four after it exist to be told apart by class
    // name, which the config values give without the leading U or A.
    DECLARE_CLASS(UTestViewportClient, UGameViewportClient, CLASS_Transient, Engine)
};
IMPLEMENT_CLASS(UTestViewportClient)

class AViewportTestGameInfo : public AGameInfo
{
    DECLARE_CLASS(AViewportTestGameInfo, AGameInfo, CLASS_None, Engine)
};
IMPLEMENT_CLASS(AViewportTestGameInfo)

class AViewportTestController : public APlayerController
{
    DECLARE_CLASS(AViewportTestController, APlayerController, CLASS_None, Engine)
};
IMPLEMENT_CLASS(AViewportTestController)

class UViewportTestInput : public UPlayerInput
{
    DECLARE_CLASS(UViewportTestInput, UPlayerInput, CLASS_Transient, Engine)
};
IMPLEMENT_CLASS(UViewportTestInput)

class AViewportTestCamera : public ACamera
{
    DECLARE_CLASS(AViewportTestCamera, ACamera, CLASS_None, Engine)
};
IMPLEMENT_CLASS(AViewportTestCamera)

class GameViewportTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        // Asking for each class makes it known before StaticInitClasses runs, so that later
        // lookups by name can find it.
        AViewportOrderActor::StaticClass();
        UTestViewportClient::StaticClass();
        AViewportTestGameInfo::StaticClass();
        AViewportTestController::StaticClass();
        UViewportTestInput::StaticClass();
        AViewportTestCamera::StaticClass();
        UObject::StaticInitClasses();
        ASSERT_TRUE(appInitIniFiles(false));
        GFrameTrace.clear();
        GIsPlayInEditorWorld = false;
    }
    void TearDown() override
    {
        // Null when a test never started an engine, or has already shut it down itself.
        if (Engine)
        {
            // The engine has to let go of its world and viewport before it is unrooted and the
            // object system closes.
            Engine->PreExit();
            Engine->RemoveFromRoot();
        }
        GEngine = nullptr;
        GIsPlayInEditorWorld = false;
        // Draw hooks are global and would otherwise run in the frames of later tests.
        GetViewportDrawHooks() = {};
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }

    // A game engine started on a map of the given text.
    UGameEngine* StartEngine(const std::string& MapText)
    {
        // The map has to be on disk and named as the start map before Init, which loads it.
        Write("QuorGame/Maps/VIEW_MAP.umap", MapText);
        Engine = ConstructObject<UGameEngine>();
        // Callers check for null with ASSERT_NE, which cannot be used in a function that returns a
        // value.
        if (!Engine)
            return nullptr;
        Engine->AddToRoot();
        GEngine = Engine;
        Engine->StartMap = TEXT("VIEW_MAP");
        Engine->Init();
        return Engine;
    }

    UGameEngine* Engine = nullptr;
};

struct FClientClassCase
{
    const char* Label;
    const TCHAR* Configured; // null: no key
    const char* ExpectedClass;
    bool bWarns;
};

TEST_F(GameViewportTest, EngineMakesTheViewportClientOfTheConfiguredClass)
{
    // A configured class that is unknown or not a viewport client gives the base client and a
    // warning, so the engine never goes without one.
    const std::vector<FClientClassCase> Cases = {
        {"the engine's own class", TEXT("Engine.GameViewportClient"), "GameViewportClient", false},
        {"a viewport client class", TEXT("Engine.TestViewportClient"), "TestViewportClient", false},
        {"not a viewport client class", TEXT("Engine.World"), "GameViewportClient", true},
        {"unknown class", TEXT("QuorGame.NoSuchClient"), "GameViewportClient", true},
    };
    for (const FClientClassCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // Clears what the previous case configured.
        GConfig->Reset();
        if (C.Configured)
            GConfig->SetString(TEXT("Engine.Engine"), TEXT("GameViewportClientClassName"), C.Configured,
                               GEngineIni);
        // Must exist before the engine starts, since the warning comes during the start.
        FCategoryLogCapture Log;
        ASSERT_NE(StartEngine(""), nullptr);
        ASSERT_NE(Engine->GameViewport, nullptr);
        EXPECT_EQ(Engine->GameViewport->GetClass()->GetName().ToUtf8(), C.ExpectedClass);
        EXPECT_EQ(Engine->GameViewport->Viewport, Engine->GetViewport());
        ASSERT_NE(Engine->GetViewport(), nullptr);
        EXPECT_EQ(Engine->GetViewport()->GetSizeX(), 1280);
        EXPECT_EQ(Engine->GetViewport()->GetSizeY(), 720);
        bool bWarned = false;
        // Other log lines are allowed; only one about the client class counts.
        for (const std::string& L : Log.Lines)
            bWarned |= L.find("Viewport client class") != std::string::npos;
        EXPECT_EQ(bWarned, C.bWarns);

        // The collector keeps the client while the engine holds it.
        UObject::CollectGarbage();
        EXPECT_NE(Engine->GameViewport, nullptr);
        // Each case starts its own engine, so this one is shut down here. Clearing the pointers
        // afterwards keeps TearDown from exiting it a second time.
        Engine->PreExit();
        EXPECT_EQ(Engine->GameViewport, nullptr);
        Engine->RemoveFromRoot();
        Engine = nullptr;
        GEngine = nullptr;
    }
}

// The start map's world draws in the engine's scene: its light is in it
// from the load on; at the exit the light lets go of the scene first.
TEST_F(GameViewportTest, TheStartMapDrawsInTheEnginesSceneUntilTheExit)
{
    // The light component is nested in the actor Lamp, which makes Lamp its outer, and the search
    // below relies on that.
    ASSERT_NE(StartEngine("Begin Object Class=PointLight Name=Lamp\n"
                          "    Begin Object Class=PointLightComponent Name=Light\n"
                          "    End Object\n"
                          "    LightComponent=PointLightComponent'Lamp.Light'\n"
                          "End Object\n"),
              nullptr);
    ASSERT_NE(GWorld, nullptr);
    ASSERT_NE(GWorld->Scene, nullptr);
    EXPECT_EQ(GWorld->Scene->GetNumLights(), 1);
    ULightComponent* Light = nullptr;
    // The iterator walks every point light component there is, so the outer's name picks out the
    // one from the map.
    for (TObjectIterator<UPointLightComponent> It; It; ++It)
        if (It->GetOuter() && It->GetOuter()->GetName() == FString(TEXT("Lamp")))
            Light = *It;
    ASSERT_NE(Light, nullptr);
    EXPECT_EQ(Light->GetScene(), GWorld->Scene);
    Engine->Tick(0.1f); // a frame draws the scene
    // Kept apart from GWorld, so that the checks after the exit still reach the same world.
    UWorld* World = GWorld;
    Engine->PreExit();
    EXPECT_EQ(World->Scene, nullptr);
    EXPECT_EQ(Light->GetScene(), nullptr);
}

TEST_F(GameViewportTest, EveryFrameTheViewportTicksAndDrawsAfterTheWorld)
{
    // std::to_string writes six decimals, which is why the trace holds "tick 0.500000".
    GEngineHooks.ViewportTick = [](float Delta) { GFrameTrace.push_back("tick " + std::to_string(Delta)); };
    GetViewportDrawHooks().DrawEnd = [](UGameViewportClient*, FViewport* Viewport, FCanvas* Canvas)
    {
        // Measured on both sides of the tile: one batch from the scene before it, two after it.
        const size_t Before = Canvas->GetPendingBatches().size();
        Canvas->DrawTile(1.0f, 2.0f, 3.0f, 4.0f, 0, 0, 1, 1, FLinearColor(FColor(10, 20, 30)));
        GFrameTrace.push_back("draw " + std::to_string(Viewport->GetSizeX()) + " " + std::to_string(Before) +
                              " " + std::to_string(Canvas->GetPendingBatches().size()));
    };
    ASSERT_NE(StartEngine("Begin Object Class=ViewportOrderActor Name=Order\nEnd Object\n"), nullptr);

    // Two frames of different length show that each delta reaches the viewport, and that the batch
    // count starts again at 1 instead of growing.
    Engine->Tick(0.5f);
    Engine->Tick(0.25f);
    // The canvas draws into the viewport, starts empty every frame (the
    // world's scene, drawn first, is its one batch before the end's) and
    // hands what the frame drew to the frame.
    EXPECT_EQ(GFrameTrace, (std::vector<std::string>{"world", "tick 0.500000", "draw 1280 1 2", "world",
                                                     "tick 0.250000", "draw 1280 1 2"}));
    EXPECT_EQ(Engine->GetCanvas()->GetRenderTarget(), Engine->GameViewport->Viewport);
    EXPECT_TRUE(Engine->GetCanvas()->GetPendingBatches().empty());
}

TEST_F(GameViewportTest, CloseRequestEndsTheGameOutsidePlayInEditor)
{
    for (const bool bPlayInEditor : {false, true})
    {
        SCOPED_TRACE(bPlayInEditor ? "play in editor" : "game");
        GIsRequestingExit = false;
        GIsPlayInEditorWorld = bPlayInEditor;
        UGameViewportClient* Client = ConstructObject<UGameViewportClient>();
        ASSERT_NE(Client, nullptr);
        // The viewport is a local of the loop, and closing makes the client drop its pointer to
        // it.
        FViewport Viewport(640, 480);
        Client->Viewport = &Viewport;
        Client->CloseRequested(&Viewport);
        EXPECT_EQ(Client->Viewport, nullptr);
        // Closing the window asks the program to exit only in a real game; in the editor's play
        // mode just the client is detached.
        EXPECT_EQ(GIsRequestingExit, !bPlayInEditor);
    }
    // The exit request is global and must not carry over into other tests.
    GIsRequestingExit = false;
}

TEST_F(GameViewportTest, ConsoleCommandsReachTheGameHookThenTheEngine)
{
    std::vector<std::string> Offered;
    GEngineHooks.Exec = [&Offered](const TCHAR* Cmd)
    {
        Offered.push_back(FString(Cmd).ToUtf8());
        // True means handled, and only GAMECMD is.
        return FString(Cmd) == TEXT("GAMECMD");
    };
    ASSERT_NE(StartEngine(""), nullptr);
    UGameViewportClient* Client = Engine->GameViewport;
    ASSERT_NE(Client, nullptr);
    // The hook is offered every command first. GAMECMD stops there, NOSUCHCMD is refused by hook
    // and engine alike, and QUIT passes the hook and raises the engine's exit request.
    EXPECT_TRUE(Client->Exec(TEXT("GAMECMD")));
    EXPECT_FALSE(GIsRequestingExit);
    EXPECT_FALSE(Client->Exec(TEXT("NOSUCHCMD")));
    EXPECT_TRUE(Client->Exec(TEXT("QUIT")));
    EXPECT_TRUE(GIsRequestingExit);
    EXPECT_EQ(Offered, (std::vector<std::string>{"GAMECMD", "NOSUCHCMD", "QUIT"}));
}

struct FGameInfoCase
{
    const char* Label;
    const TCHAR* Configured; // null: no key
    const char* MapText;
    const char* ExpectedClass;
};

TEST_F(GameViewportTest, EveryWorldHasOneGameInfoOfTheMapOrTheGameIni)
{
    // In the last row the ini names the base class while the map holds an actor of its own, so a
    // result of ViewportTestGameInfo shows that the map wins.
    const std::vector<FGameInfoCase> Cases = {
        {"no key", nullptr, "", "GameInfo"},
        {"game ini class", TEXT("Engine.ViewportTestGameInfo"), "", "ViewportTestGameInfo"},
        {"not a game info class", TEXT("Engine.World"), "", "GameInfo"},
        {"the map's own", TEXT("Engine.GameInfo"),
         "Begin Object Class=ViewportTestGameInfo Name=Game\nEnd Object\n", "ViewportTestGameInfo"},
    };
    for (const FGameInfoCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        GConfig->Reset();
        if (C.Configured)
            GConfig->SetString(TEXT("Engine.GameInfo"), TEXT("DefaultGame"), C.Configured, GGameIni);
        Write("QuorGame/Maps/GAME_MAP.umap", C.MapText);
        FString Error;
        UWorld* World = UWorld::LoadMap(TEXT("GAME_MAP"), Error);
        ASSERT_NE(World, nullptr) << Error.ToUtf8();
        ASSERT_NE(World->GetGameInfo(), nullptr);
        EXPECT_EQ(World->GetGameInfo()->GetClass()->GetName().ToUtf8(), C.ExpectedClass);
        int GameInfos = 0;
        // IsA adds 1 for each game info. A map that brings its own must not get a second one from
        // the ini.
        for (AActor* Actor : World->GetActors())
            GameInfos += Actor->IsA<AGameInfo>();
        EXPECT_EQ(GameInfos, 1);
        // Destroys the map's whole package, so that the next case loads GAME_MAP afresh from the
        // rewritten file.
        UObject::StaticDestroyObject(World->GetOutermost());
    }
}

TEST_F(GameViewportTest, TheLocalPlayersControllerInputAndCameraAreOfTheGameIniClasses)
{
    struct FCase
    {
        const char* Label;
        const TCHAR* Controller; // null: no keys
        const TCHAR* Input;
        const TCHAR* Camera;
        const char* Expected[3];
    };
    // In the last row each key fails: an input class given as controller, a class that does not
    // exist, and a controller given as camera. Each falls back to its own default.
    const FCase Cases[] = {
        {"no keys", nullptr, nullptr, nullptr, {"PlayerController", "PlayerInput", "Camera"}},
        {"the game's classes",
         TEXT("Engine.ViewportTestController"),
         TEXT("Engine.ViewportTestInput"),
         TEXT("Engine.ViewportTestCamera"),
         {"ViewportTestController", "ViewportTestInput", "ViewportTestCamera"}},
        {"classes of the wrong kind",
         TEXT("Engine.ViewportTestInput"),
         TEXT("Engine.NoSuchClass"),
         TEXT("Engine.ViewportTestController"),
         {"PlayerController", "PlayerInput", "Camera"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        GConfig->Reset();
        // A null Controller stands for all three keys being absent.
        if (C.Controller)
        {
            GConfig->SetString(TEXT("Engine.GameInfo"), TEXT("PlayerControllerClassName"), C.Controller,
                               GGameIni);
            GConfig->SetString(TEXT("Engine.PlayerController"), TEXT("InputClass"), C.Input, GGameIni);
            GConfig->SetString(TEXT("Engine.PlayerController"), TEXT("CameraClass"), C.Camera, GGameIni);
        }
        Write("QuorGame/Maps/GAME_MAP.umap", "");
        FString Error;
        UWorld* World = UWorld::LoadMap(TEXT("GAME_MAP"), Error);
        ASSERT_NE(World, nullptr) << Error.ToUtf8();
        ULocalPlayer* Player = ConstructObject<ULocalPlayer>(World);
        ASSERT_TRUE(Player->SpawnPlayActor(World));
        APlayerController* PC = Player->Actor;
        // The player takes over the controller that the world already has instead of spawning a
        // second one.
        EXPECT_EQ(PC, World->GetPlayerController(0)) << "the map's controller, made by the loading";
        // The input object and the camera are made by these two calls, so both have to come before
        // their classes are compared.
        PC->InitInputSystem();
        ASSERT_NE(PC->SpawnPlayerCamera(), nullptr);
        EXPECT_EQ(PC->GetClass()->GetName().ToUtf8(), C.Expected[0]);
        EXPECT_EQ(PC->PlayerInput->GetClass()->GetName().ToUtf8(), C.Expected[1]);
        EXPECT_EQ(PC->PlayerCamera->GetClass()->GetName().ToUtf8(), C.Expected[2]);
        UObject::StaticDestroyObject(World->GetOutermost());
    }
}
} // namespace
