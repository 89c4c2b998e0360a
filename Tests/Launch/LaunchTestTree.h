// A scratch game tree for start-up tests: Binaries/ is the file manager's
// base, the engine ini lives in QuorGame/Config, the localisation files are
// copied from the content. Engine and launch state is reset afterwards.
#pragma once

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/EngineLoop.h"
#include "Platform/Win32/UserPrompt.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// Fixture that swaps process-wide state (file base, config cache, languages, prompt hooks, exit
// flag) for test values in SetUp and puts it back in TearDown. A derived fixture that overrides
// either must call the one here.
class LaunchTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Scratch.emplace();
        Root = Scratch->Path;
        std::filesystem::create_directories(Root / "Binaries");
        std::filesystem::create_directories(Root / "QuorGame" / "Config");
        // The copy creates Localization itself but not its parent, so QuorGame has to exist by
        // now.
        std::filesystem::copy(std::filesystem::path(VDK_SOURCE_DIR) / "Content" / "Localization",
                              Root / "QuorGame" / "Localization", std::filesystem::copy_options::recursive);
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        GConfig->Reset();
        // Relative to the Binaries base set above, so it names the same file that WriteEngineIni
        // writes.
        GEngineIni = TEXT("..\\QuorGame\\Config\\QuorEngine.ini");
        // Both languages are saved before anything changes them: US is forced below, and launch
        // code under test may set the voice language too.
        SavedLanguage = appGetLanguage();
        SavedVoice = appGetVoiceLanguage();
        appSetLanguage(TEXT("US"));

        FUserPromptHooks Prompt;
        Prompt.HasDisplay = [] { return false; };
        Prompt.IsTerminal = [] { return false; };
        Prompt.ReadLine = [](std::string&) { return false; };
        // The output hooks capture this fixture, so they must not outlive it; TearDown removes
        // them first.
        Prompt.WriteOut = [this](const std::string& T) { Out += T; };
        Prompt.WriteErr = [this](const std::string& T) { Err += T; };
        appSetUserPromptHooks(Prompt);
        GIsRequestingExit = false;
    }
    void TearDown() override
    {
        appSetUserPromptHooks({});
        GConfig->Reset();
        GEngineIni = FString();
        GFileManager->SetBaseDir(FString());
        appSetLanguage(SavedLanguage);
        appSetVoiceLanguage(SavedVoice);
        GIsRequestingExit = false;
        // An answer set by one test must not reach the next.
        unsetenv("VENDRAKE_EULA");
        Scratch.reset();
    }

    void Write(const std::string& Rel, const std::string& Text) { Scratch->Write(Rel, Text); }
    std::string Read(const std::string& Rel) { return Scratch->Read(Rel); }
    void WriteEngineIni(const std::string& Text) { Write("QuorGame/Config/QuorEngine.ini", Text); }

    // Optional, so that the directory object lives exactly from SetUp to the end of TearDown,
    // after the file manager has stopped using its path.
    std::optional<FTestScratchDir> Scratch;
    std::filesystem::path Root;
    std::string Out;
    std::string Err;
    FString SavedLanguage;
    FString SavedVoice;
};
