// A scratch game tree (Binaries, QuorGame\Config with the default ini files,
// Maps, Localization, Logs) with the file manager based in its Binaries, a
// fake clock, no display and the engine's process state reset around each test.
#pragma once

#include "Tests/Platform/Render/ShaderTestKit.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/BenchmarkLog.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/EngineLoop.h"
#include "Platform/Engine/Tickable.h"
#include "Platform/Engine/World.h"
#include "Platform/Win32/Display.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// The fake clock: sleeping advances it; a zero sleep (a yield) advances it a little.
struct FFakeClock
{
    static inline double Now = 1000.0;
    // Must stay above zero: code that yields with zero sleeps until a deadline would otherwise
    // never see the time move and would hang the test.
    static inline double YieldStep = 0.0002;
    static inline TArray<float> Sleeps;
    static double Seconds() { return Now; }
    static void Sleep(float S)
    {
        Sleeps.push_back(S);
        // A sleep of 0.5 moves Now from 1000.0 to 1000.5, while a zero or negative one adds
        // YieldStep. The requested value is recorded in Sleeps either way.
        Now += S > 0.0f ? double(S) : YieldStep;
    }
    // The fields are static and outlive a test, so they are put back here before the hooks go in.
    // A test that wants another YieldStep sets it after this call.
    static void Install()
    {
        Now = 1000.0;
        YieldStep = 0.0002;
        Sleeps.clear();
        FPlatformTimeHooks Hooks;
        Hooks.Seconds = &Seconds;
        Hooks.Sleep = &Sleep;
        appSetTimeHooks(Hooks);
    }
    static void Remove() { appSetTimeHooks(FPlatformTimeHooks()); }
};

// Collects every log line as "Category: text" while it lives.
class FCategoryLogCapture : public FLogCapture
{
public:
    FCategoryLogCapture() : FLogCapture(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory) {}
};

class FEngineTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scratch directory exists only from here to the end of TearDown, so Root and the file
        // helpers are usable only in between.
        Scratch.emplace();
        Root = Scratch->Path;
        for (const char* Dir : {"Binaries", "QuorGame/Config", "QuorGame/Maps", "Logs"})
            std::filesystem::create_directories(Root / Dir);
        // Copies just the files whose name starts with "Default"; rfind with position 0 is a
        // prefix test.
        for (const auto& Entry : std::filesystem::directory_iterator(VDK_SOURCE_DIR "/Content/Config"))
            if (Entry.path().filename().string().rfind("Default", 0) == 0)
                std::filesystem::copy_file(Entry.path(), Root / "QuorGame/Config" / Entry.path().filename());
        CopyEngineShaders(Root / "Engine/Shaders"); // what materials compile from
        // The game's relative paths start with "..\\QuorGame", so basing the file manager in
        // Binaries makes them land inside this tree.
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        GConfig->Reset();
        GLog->SetEcho(false);
        appForceHeadless(true);
        FFakeClock::Install();
        ResetEngineState();
    }

    void TearDown() override
    {
        // An engine that a test left up is shut down first, while its hooks, the fake clock and
        // the scratch tree are still in place.
        if (GEngine)
            GEngineLoop.Exit();
        ResetEngineState();
        GLog->CloseFile();
        GLog->SetEcho(true);
        FFakeClock::Remove();
        appForceHeadless(false);
        GConfig->Reset();
        GFileManager->SetBaseDir(FString());
        // Comes last, after the log file is closed and the file manager has left the tree.
        Scratch.reset();
    }

    // Runs at both ends of a test, so neither an earlier test nor this one leaks globals.
    static void ResetEngineState()
    {
        // Also drops lambdas that captured locals of a finished test body.
        GetEngineHooks() = FEngineHooks();
        GEngineLoop.Reset();
        GetBenchmarkFrameLog().Reset();
        FTickableObject::SetPaused(false);
        GIsRequestingExit = false;
        GRegenerateInis = false;
        appSetLanguage(TEXT("US"));
        appSetVoiceLanguage(TEXT("US"));
    }

    void Write(const std::string& Rel, const std::string& Text) { Scratch->Write(Rel, Text); }
    std::string Read(const std::string& Rel) const
    {
        // Binary mode keeps line endings as written. A file that cannot be opened reads as an
        // empty string.
        std::ifstream In(Root / Rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    bool Exists(const std::string& Rel) const { return std::filesystem::exists(Root / Rel); }

    // A start map with one timed console command.
    void WriteMap(const std::string& Map, double Delay, const std::string& Command)
    {
        // std::to_string writes six decimals, so a Delay of 1.5 becomes "Delay=1.500000".
        Write("QuorGame/Maps/" + Map + ".umap", "Begin Object Class=TimedConsoleCommand Name=Timer\n    Delay=" +
                                                    std::to_string(Delay) + "\n    Command=\"" + Command +
                                                    "\"\nEnd Object\n");
    }

    std::optional<FTestScratchDir> Scratch;
    std::filesystem::path Root;
};
