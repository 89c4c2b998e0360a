// The game's player side run headless: a scratch game tree with the content's
// key setting and game ini, entered at its Binaries folder, and a world with
// the field manager and the local player whose controller is the class the
// game ini names.
#pragma once

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A file of Content/Config; empty when missing.
inline std::string ContentConfigFile(const char* Name)
{
    std::ifstream In(std::filesystem::path(VDK_SOURCE_DIR) / "Content/Config" / Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

class FHeadlessPlayerTest : public ::testing::Test
{
protected:
    // The content's key setting and game ini in the scratch tree, and its
    // Binaries folder.
    void WriteGameConfig()
    {
        Tree.Write("QuorGame/Config/DefaultKeySetting.ini", ContentConfigFile("DefaultKeySetting.ini"));
        Tree.Write("QuorGame/Config/QuorGame.ini", ContentConfigFile("DefaultGame.ini"));
        Tree.Write("Binaries/.keep", "");
    }
    // Runs from the tree's Binaries folder with its game ini; LeaveGameTree
    // puts the folder, the ini name and the config back.
    void EnterGameTree()
    {
        Saved = std::filesystem::current_path();
        std::filesystem::current_path(Tree.Path / "Binaries");
        GConfig->Reset();
        SavedGameIni = GGameIni;
        GGameIni = TEXT("..\\QuorGame\\Config\\QuorGame.ini");
    }
    void LeaveGameTree()
    {
        GGameIni = SavedGameIni;
        GConfig->Reset();
        std::filesystem::current_path(Saved);
    }

    // The engine's classes and the player's; the caller adds its own and
    // then initialises the classes.
    static void RegisterPlayerClasses()
    {
        appRegisterEngineClasses();
        AQuorPlayerController::StaticClass();
        AQuorPlayerCamera::StaticClass();
        UQuorPlayerInput::StaticClass();
    }

    // The world (with its info and the field manager on map BNC_0000), the
    // game engine, its viewport client (drawing into Viewport when one is
    // given) and the local player's controller. Call through
    // ASSERT_NO_FATAL_FAILURE.
    void SpawnPlayer(FViewport* Viewport = nullptr)
    {
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        World->SpawnActor<AWorldInfo>();
        Field = ConstructObject<UQuorField>();
        Field->AddToRoot();
        GQuorField = Field;
        Field->CurrentMapName = TEXT("BNC_0000");
        GEngine = ConstructObject<UGameEngine>();
        GEngine->AddToRoot();
        Client = ConstructObject<UGameViewportClient>();
        Client->AddToRoot();
        if (Viewport)
        {
            Client->Viewport = Viewport;
            GEngine->GameViewport = Client;
        }
        LocalPlayer = ConstructObject<ULocalPlayer>();
        LocalPlayer->AddToRoot();
        ASSERT_TRUE(LocalPlayer->SpawnPlayActor(World));
        Controller = Cast<AQuorPlayerController>(LocalPlayer->Actor);
        ASSERT_NE(Controller, nullptr) << "the game ini names the game's controller";
    }
    // Clears the globals SpawnPlayer set and ends the object system.
    static void ReleasePlayer()
    {
        GQuorField = nullptr;
        GEngine = nullptr;
        GWorld = nullptr;
        UObject::StaticExit();
    }

    FTestScratchDir Tree;
    std::filesystem::path Saved;
    FString SavedGameIni;
    UWorld* World = nullptr;
    UQuorField* Field = nullptr;
    UGameViewportClient* Client = nullptr;
    ULocalPlayer* LocalPlayer = nullptr;
    AQuorPlayerController* Controller = nullptr;
};
