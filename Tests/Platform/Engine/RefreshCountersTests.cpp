// The refresh counters as the game's frame meets them: the viewport's draw
// counts them down once for every view it draws.
#include "EngineTestTree.h"

#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/RefreshCounters.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"

#include <string>

namespace
{
class RefreshCountersTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        ASSERT_TRUE(appInitIniFiles(false));
        GVisibilityRefreshFrames = GShadowRefreshFrames = 0;
    }
    void TearDown() override
    {
        if (Engine)
        {
            Engine->PreExit();
            Engine->RemoveFromRoot();
        }
        GEngine = nullptr;
        GVisibilityRefreshFrames = GShadowRefreshFrames = 0;
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }

    UGameEngine* Engine = nullptr;
    FScene Scene; // outlives the engine's rendering
};

TEST_F(RefreshCountersTest, EachFrameDrawingOneViewCountsBothDownOnce)
{
    Write("QuorGame/Maps/VIEW_MAP.umap", "");
    Engine = ConstructObject<UGameEngine>();
    Engine->AddToRoot();
    GEngine = Engine;
    Engine->StartMap = TEXT("VIEW_MAP");
    Engine->Init();
    ASSERT_NE(Engine->GameViewport, nullptr);
    // An empty scene to draw (the world has none headless).
    ASSERT_NE(GWorld, nullptr);
    GWorld->Scene = &Scene;
    // The engine's start made one local player with its controller: one view a frame.
    ULocalPlayer* Player = GetLocalPlayer(0);
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->Actor, nullptr);
    EXPECT_EQ(Player->Actor, GWorld->GetPlayerController(0));
    EXPECT_EQ(Player->Actor->Player, Player);
    EXPECT_EQ(Player->ViewportClient, Engine->GameViewport);
    ASSERT_EQ(GetLocalPlayer(1), nullptr);

    RefreshCounters_Request(3, 1);
    std::string Counts;
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Engine->Tick(0.1f);
        Counts += std::to_string(GVisibilityRefreshFrames) + std::to_string(GShadowRefreshFrames) + " ";
    }
    EXPECT_EQ(Counts, "20 10 00 00 ");
    FlushRenderingCommands();
    GWorld->Scene = nullptr;
}
} // namespace
