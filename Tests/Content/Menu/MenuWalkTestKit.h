// The steps of a walk through the menus with replayed keys: a key checked
// against the player input's key map, one key press and the frames after
// it, frames run until a condition holds, a map's level brought into the
// world so that its sequence begins, the engine ini the game names at start
// in the scratch tree, the program's draw mode, and a sound group's volume.
#pragma once

#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/AudioDevice.h"
#include "EngineHooks/Integration/GameTickHooks.h"
#include "Platform/Engine/World.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class FMenuWalkTest : public FMenuEndToEndTest
{
protected:
    explicit FMenuWalkTest(int32 InTakeNumber) : TakeNumber(InTakeNumber) {}

    // The engine ini of the content, where the game names it at start;
    // LeaveEngineIni puts the old name back.
    void EnterEngineIni()
    {
        Tree.Write("QuorGame/Config/QuorEngine.ini", ContentConfigFile("DefaultEngine.ini"));
        SavedEngineIni = GEngineIni;
        GEngineIni = TEXT("..\\QuorGame\\Config\\QuorEngine.ini");
    }
    void LeaveEngineIni() { GEngineIni = SavedEngineIni; }

    // The program's draw mode "DEFAULT" made current and the world's tick
    // running the draw-mode hooks, as the program's start sets them up (the
    // save task steps its listings on a hook of the current mode);
    // LeaveProgramDrawMode takes them away again.
    void EnterProgramDrawMode()
    {
        SavedTickStart = GWorldHooks.TickStart;
        SavedTickEnd = GWorldHooks.TickEnd;
        bMadeDrawModes = FViewportDrawModeTable::Get() == nullptr;
        FViewportDrawModeTable::Create();
        RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 0));
        SetViewportDrawMode(TEXT("DEFAULT"));
        GWorldHooks.TickStart = &Game_WorldTickStart;
        GWorldHooks.TickEnd = &Game_WorldTickEnd;
    }
    void LeaveProgramDrawMode()
    {
        GWorldHooks.TickStart = SavedTickStart;
        GWorldHooks.TickEnd = SavedTickEnd;
        if (bMadeDrawModes)
            FViewportDrawModeTable::Destroy();
        bMadeDrawModes = false;
    }

    // The game tree's maps copied into the scratch tree ("BEN_0000_MP0", ...).
    void CopyMaps(std::initializer_list<const char*> Maps)
    {
        namespace fs = std::filesystem;
        const fs::path From = fs::path(VDK_GAME_DIR) / "QuorGame" / "Maps";
        fs::create_directories(Tree.Path / "QuorGame/Maps");
        for (const char* Map : Maps)
            fs::copy_file(From / (std::string(Map) + ".umap"), Tree.Path / "QuorGame/Maps" / (std::string(Map) + ".umap"),
                          fs::copy_options::overwrite_existing);
    }

    // The level of Map joins the world as the engine brings a level in; its
    // sequence begins with the next frame.
    void EnterLevel(const char* Map)
    {
        const FName Level(*FString::FromUtf8(Map));
        ASSERT_TRUE(World->GetWorldInfo()->PrepareMapChange({Level}));
        for (int32 I = 0; I < 100 && World->GetWorldInfo()->IsPreparingMapChange() &&
                        !World->GetWorldInfo()->IsMapChangeReady();
             ++I)
            appProcessAsyncLoading();
        ASSERT_TRUE(World->GetWorldInfo()->IsMapChangeReady()) << World->GetWorldInfo()->GetMapChangeError().ToUtf8();
        World->GetWorldInfo()->CommitMapChange();
        World->UpdatePendingMapChange();
        ASSERT_NE(World->FindStreamingLevel(Level), nullptr);
    }

    // Key, checked to raise VKey through the player input's key map (made
    // in the controller's first tick).
    std::string KeyOf(const char* Key, uint8 VKey) const
    {
        const auto* Input = Cast<UQuorPlayerInput>(Controller->PlayerInput);
        const TArray<uint8> Keys = Input ? Input->FindVKeys(FName(*FString::FromUtf8(Key))) : TArray<uint8>();
        const bool bBound = std::find(Keys.begin(), Keys.end(), VKey) != Keys.end();
        EXPECT_TRUE(bBound) << "the key setting binds " << Key << " to " << int32(VKey);
        return bBound ? std::string(Key) : std::string();
    }

    // One step of a walk: the key pressed in the step's first frame and let
    // go two frames later, then the rest of Frames (at least 3) frames of
    // the main loop.
    void Step(const std::string& Key, int32 Frames)
    {
        std::vector<FKeyInfoFrame> Take(size_t(std::max(Frames, 3)), TakeFrame());
        PressKey(Take, 0, Key.c_str());
        StartTake(Take, TakeNumber);
        for (size_t F = 0; F < Take.size(); ++F)
            RunFrame();
        End_KeyInfoReplay();
    }

    // Runs frames until Done holds, at most Frames; whether it held.
    template <class F> bool RunUntil(F&& Done, int32 Frames)
    {
        for (int32 I = 0; I < Frames && !Done(); ++I)
            RunFrame();
        return Done();
    }

    // The volume of a sound class group ("ConfigMusic", ...).
    static float Volume(const TCHAR* Group) { return GetAudioDevice()->GetSoundClassVolume(FName(Group)); }

    const int32 TakeNumber;
    FString SavedEngineIni;
    std::function<void(float)> SavedTickStart;
    std::function<void(float)> SavedTickEnd;
    bool bMadeDrawModes = false;
};
