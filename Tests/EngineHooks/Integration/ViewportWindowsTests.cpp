// The game's windows in the engine's own frame: a start map begun with the
// game's world steps, ticked and drawn by the game engine's viewport.
#include "Tests/Platform/Engine/EngineTestTree.h"

#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "EngineHooks/Integration/GameTickHooks.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/InterpTracks.h"

#include <map>
#include <string>
#include <tuple>

namespace
{
// How often each window was drawn, by name.
std::map<std::string, int32> GDraws;

class UCountedWindow : public UPellWindow
{
    DECLARE_CLASS(UCountedWindow, UPellWindow, CLASS_Transient, QuorGame)
public:
    void Draw(FCanvas*) override { ++GDraws[Name]; }
    std::string Name;
};
IMPLEMENT_CLASS(UCountedWindow)

class ViewportWindowsTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        (void)AQuorGameInfo::StaticClass();
        (void)UCountedWindow::StaticClass();
        UObject::StaticInitClasses();
        ASSERT_TRUE(appInitIniFiles(false));
        appSetCommandLine(TEXT("Vendrake -onethread -nosound"));
        // The game's steps as the program installs them: its world steps
        // (the begin-game managers) and its viewport draw.
        InstallGameWorldHooks(GWorldHooks);
        InstallViewportDrawHooks();
        UQuorGlobal::Initialize();
        // An earlier test's field manager went with its objects.
        GQuorField = nullptr;
        GDraws.clear();
    }
    void TearDown() override
    {
        if (Engine)
        {
            if (AQuorGameInfo* Game = GWorld ? Cast<AQuorGameInfo>(GWorld->GetGameInfo()) : nullptr)
                Game->PellEndGame();
            UPellWindowManager::DestroyInstance();
            UPellMenuManager::DestroyInstance();
            UPellMapManager::DestroyInstance();
            Engine->PreExit();
            Engine->RemoveFromRoot();
        }
        UQuorGlobal::Release();
        GEngine = nullptr;
        GWorldHooks = FWorldHooks();
        FVFXVorlManager::Links() = FVorlManagerLinks();
        GetViewportDrawHooks() = {};
        GetInterpFadeHooks() = {};
        ResetScreenLayout();
        appSetCommandLine(TEXT("Vendrake"));
        UObject::StaticExit();
        GQuorField = nullptr; // went with the objects
        FEngineTreeTest::TearDown();
    }

    // The engine started on an empty map, as the program starts on its own.
    void StartEngine()
    {
        Write("QuorGame/Maps/WINDOWS_MAP.umap", "");
        Engine = ConstructObject<UGameEngine>();
        Engine->AddToRoot();
        GEngine = Engine;
        Engine->StartMap = TEXT("WINDOWS_MAP");
        // The menus' content is no part of this tree.
        FLogCapture Quiet(NAME_Warning, ELogEcho::Mute);
        Engine->Init();
    }

    UGameEngine* Engine = nullptr;
};

// The managers that the start map's begin-game made are the world's
// drawables, so the engine's frame draws every window pass, each once.
TEST_F(ViewportWindowsTest, TheStartMapsWindowsDrawOnceInEveryFrameOfTheEngine)
{
    StartEngine();
    ASSERT_NE(GWorld, nullptr);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    ASSERT_NE(Windows, nullptr) << "the start map's begin-game makes the window manager";
    ASSERT_NE(Menus, nullptr);
    EXPECT_EQ(GWorld->GetDrawable(1), static_cast<FWorldDrawable*>(Menus));
    EXPECT_EQ(GWorld->GetDrawable(2), static_cast<FWorldDrawable*>(Windows));

    for (const auto& [Name, Layer, Flags] : {std::tuple<const char*, uint8, uint32>{"main", 0, 0},
                                             {"main, layer 10", 10, 0},
                                             {"pre-fade", 0, PELLWINDOW_OVERLAY_PASS},
                                             {"post-fade", 3, PELLWINDOW_TOP_PASS},
                                             {"top layer", PELLWINDOW_TOP_LAYER, 0}})
    {
        auto* Window = Windows->FindWindow<UCountedWindow>(Windows->CreateWindow<UCountedWindow>());
        ASSERT_NE(Window, nullptr);
        Window->Name = Name;
        Window->State = PELLWINDOW_OPEN;
        Window->Layer = Layer;
        Window->Flags = Flags;
    }
    constexpr int32 Frames = 3;
    for (int32 Frame = 0; Frame < Frames; ++Frame)
        Engine->Tick(1.0f / 30.0f);
    EXPECT_EQ(GDraws, (std::map<std::string, int32>{{"main", Frames},
                                                    {"main, layer 10", Frames},
                                                    {"pre-fade", Frames},
                                                    {"post-fade", Frames},
                                                    {"top layer", Frames}}));
}
} // namespace
