// The tests of the info menu's and the title loop's screens: over the common
// windows' kit, more system sounds, a menu manager started again on the
// tables the test set, the config record's values kept by the test, the
// console commands and the movies asked for recorded, a fresh press or a
// held key in a frame and a confirm dialog answered.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

// A cursor's move in a case table: from, the key, a fresh press or held
// (repeating), to.
struct FCursorMove
{
    int32 From;
    uint8 Key;
    bool bFresh;
    int32 To;
};

class FMenuScreenTest : public FPellCommonWindowTest
{
protected:
    void TearDown() override
    {
        if (bConfigValuesKept)
            DaxConfigValues_GetLinks() = SavedConfigValues;
        if (bCommandsRecorded)
            GEngineHooks.Exec = SavedExec;
        FPellCommonWindowTest::TearDown();
    }

    // System sounds 101..Last beside the kit's 1..100 (row n - 1 plays
    // "SE_n"); the menu manager is started again to load them.
    void AddSystemSounds(int32 Last)
    {
        auto* SoundList = Cast<UPellMenuData>(StaticFindObject(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            TEXT("se_list")));
        ASSERT_NE(SoundList, nullptr);
        for (int32 N = 101; N <= Last; ++N)
        {
            const FString Name = FString::Printf(TEXT("SE_%d"), N);
            SoundList->SetCell(N - 1, 0, FString::Printf(TEXT("%d"), N));
            SoundList->SetCell(N - 1, 1, TEXT("sound"));
            SoundList->SetCell(N - 1, 2, Name);
            auto* Sound = ConstructObject<USoundCue>(USoundCue::StaticClass(),
                                                     CreatePackage(TEXT("SE_SYSTEM_00")), FName(*Name));
            Sound->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Sound);
        }
        RestartMenu();
        ASSERT_EQ(Menu->Resources.GetSystemSoundCount(), Last);
    }
    // A new menu manager that loads its resident tables again.
    void RestartMenu()
    {
        UPellMenuManager::DestroyInstance();
        Menu = UPellMenuManager::CreateInstance();
        Menu->PrepareResident();
        Menu->Init();
    }

    // The running game's 17 config items held in Game: the config record
    // reads and applies them there.
    void KeepConfigValues()
    {
        SavedConfigValues = DaxConfigValues_GetLinks();
        bConfigValuesKept = true;
        Game = {0.5f, 1, 0, 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0.5f, 1, 1, 0, 0, 0, 1, 1};
        DaxConfigValues_GetLinks().ReadItem = [this](int32 Item) { return Game[size_t(Item)]; };
        DaxConfigValues_GetLinks().ApplyItem = [this](int32 Item, float Value) { Game[size_t(Item)] = Value; };
    }

    // Every console command the game runs, into Commands (each one done).
    void RecordCommands()
    {
        SavedExec = GEngineHooks.Exec;
        bCommandsRecorded = true;
        GEngineHooks.Exec = [this](const TCHAR* Cmd)
        {
            Commands.push_back(FString(Cmd).ToUtf8());
            return true;
        };
    }
    // Every movie asked for, into Movies.
    void RecordMovies()
    {
        bMoviesRecorded = true;
        GetFullScreenMovie().GetHooks().PlayRequested = [this](const FString& Name)
        { Movies.push_back(Name.ToUtf8()); };
    }
    // The movie player is the program's: no movie outlives the test (nor
    // the recording hook).
    void StopMovies()
    {
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        if (bMoviesRecorded)
            GetFullScreenMovie().GetHooks() = {};
    }

    UDaxMenuInfo* Info() { return Menu->GetMenuInfo(); }
    UDaxMenuTitleloop* Titleloop() { return Menu->GetMenuTitleloop(); }

    // A fresh press (it repeats too) or a held key, one frame.
    void Press(uint8 Key) { Frame({Key}, 1.0f / 30.0f, {Key}); }
    void Hold(uint8 Key) { Frame({}, 1.0f / 30.0f, {Key}); }
    // The answer (0 first choice, 1 second) of the confirm dialog of
    // Handle, then one frame of Seconds.
    void Answer(int32 Handle, int32 Result, float Seconds = 1.0f / 30.0f)
    {
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Handle);
        ASSERT_NE(Dialog, nullptr);
        Dialog->Result = Result;
        Frame({}, Seconds);
    }

    std::array<float, 17> Game{};
    FDaxConfigValuesLinks SavedConfigValues;
    bool bConfigValuesKept = false;
    std::vector<std::string> Commands;
    std::function<bool(const TCHAR*)> SavedExec;
    bool bCommandsRecorded = false;
    std::vector<std::string> Movies;
    bool bMoviesRecorded = false;
};
