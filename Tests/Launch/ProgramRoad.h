// The whole program in this process on a scratch copy of the game tree, as
// a person plays it: keys replayed through the pad replay from takes
// written into the copy, a callback on every frame of the game thread, and
// the game thread's clock stepped 1/30 s a frame, so that every frame, the
// measured seconds and the score are the same each time.
#pragma once

#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Launch/GameGlobals.h"
#include "Launch/LaunchFrame.h"
#include "Launch/LaunchMain.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Tests/Launch/HarnessRun.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace VdkProgramRoad
{
inline constexpr double FrameStep = 1.0 / 30.0;

// The game thread's clock: it moves only from one frame to the next. Other
// threads (drawing, sound) keep the real clock.
struct FSteppedClock
{
    static inline std::thread::id GameThread;
    static inline double Now = 1000.0;
    static double Real()
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    static double Seconds() { return std::this_thread::get_id() == GameThread ? Now : Real(); }
    static void Sleep(float S)
    {
        if (S > 0.0f)
            std::this_thread::sleep_for(std::chrono::duration<double>(S));
        else
            std::this_thread::yield();
    }
};

// A take of key presses: each key pressed at its frame and let go two
// frames later; the take ends with its last release.
struct FKeyPress
{
    int32 Frame;
    const char* Key;
};
inline std::vector<FKeyInfoFrame> TakeOf(const std::vector<FKeyPress>& Presses)
{
    int32 Last = 0;
    for (const FKeyPress& P : Presses)
        Last = std::max(Last, P.Frame + 2);
    std::vector<FKeyInfoFrame> Take(size_t(Last + 1));
    for (FKeyInfoFrame& F : Take)
        F.Time = float(FrameStep);
    for (const FKeyPress& P : Presses)
    {
        const FName Key(*FString::FromUtf8(P.Key));
        Take[size_t(P.Frame)].Events.push_back({Key, uint8(EInputEvent::Pressed), 1.0f});
        Take[size_t(P.Frame + 2)].Events.push_back({Key, uint8(EInputEvent::Released), 1.0f});
    }
    return Take;
}

// Starts take Number unless a take is replaying.
inline void StartTake(int32 Number)
{
    if (!KeyInfo_IsReplaying())
        Start_KeyInfoReplay(Number);
}

// F runs also at each battle's start (or end), after the program's own
// hook (which the program installs before its first frame).
inline void AlsoRun(std::function<void()>& Hook, std::function<void()> F)
{
    Hook = [Real = Hook, F = std::move(F)]
    {
        if (Real)
            Real();
        F();
    };
}
inline void AlsoOnBattleStart(std::function<void()> F)
{
    AlsoRun(FVFXVorlManager::Links().OnBattleStart, std::move(F));
}
inline void AlsoOnBattleEnd(std::function<void()> F)
{
    AlsoRun(FVFXVorlManager::Links().OnBattleEnd, std::move(F));
}

// One run of the program. Prepare copies the game (without its start-up
// movie over the first frames) and writes the takes; Run starts the program
// with no arguments and calls OnFrame on every frame of the game thread,
// after the pad replay; the engine log is in Log afterwards.
struct FProgramRun
{
    explicit FProgramRun(const char* Tag) : Scratch(Tag) {}

    FTestScratchDir Scratch;
    std::filesystem::path Root = Scratch.Path;
    std::string Missing;
    int32 Exit = -1;
    std::string Log;

    bool Prepare(const std::vector<std::pair<int32, std::vector<FKeyInfoFrame>>>& Takes)
    {
        namespace fs = std::filesystem;
        if (!VdkHarness::CopyGame(Root, Missing))
            return false;
        for (const char* Movie : {"FENQ_UTECK_0.bik", "FENQ_UTECK_0.mkv"})
            fs::remove(Root / "QuorGame" / "Movies" / Movie);
        fs::create_directories(Root / "QuorGame" / "ScreenShots");
        for (const auto& [Number, Frames] : Takes)
        {
            TArray<uint8> Bytes;
            KeyInfo_WriteFrames(Frames, Bytes);
            std::ofstream(Root / "QuorGame" / "ScreenShots" / ("QuorKeyInfo_" + std::to_string(Number) + "_0"),
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
        }
        return true;
    }

    void Run(std::function<void()> OnFrame)
    {
        namespace fs = std::filesystem;
        const fs::path Here = fs::current_path();
        const FPadTickHooks SavedPad = GetPadTickHooks();
        const FVorlManagerLinks SavedLinks = FVFXVorlManager::Links();
        const FDaxBenchtitleSettings SavedChosen = Benchtitle_GetSettings();
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("VENDRAKE_DESKTOP_SIZE");
        // A short folder: the game window's socket path has a length limit.
        char RunDir[] = "/tmp/vdk-road-XXXXXX";
        if (!mkdtemp(RunDir))
        {
            Missing = "no runtime folder";
            return;
        }
        setenv("XDG_RUNTIME_DIR", RunDir, 1);
        setenv("VENDRAKE_EULA", "agree", 1);
        fs::current_path(Root / "Binaries");
        Frame() = std::move(OnFrame);
        FSteppedClock::GameThread = std::this_thread::get_id();
        appSetTimeHooks({&FSteppedClock::Seconds, &FSteppedClock::Sleep});
        GetPadTickHooks().Replay = [](float& Step)
        {
            KeyInfoReplay_Tick(Step);
            Frame()();
            FSteppedClock::Now += FrameStep;
        };
        {
            FGameGlobals Globals;
            std::string Program = "Vendrake";
            char* Argv[] = {Program.data(), nullptr};
            Exit = LaunchMain(1, Argv);
        }
        GetPadTickHooks() = SavedPad;
        FVFXVorlManager::Links() = SavedLinks;
        Benchtitle_GetSettings() = SavedChosen;
        appSetTimeHooks({});
        Frame() = nullptr;
        fs::current_path(Here);
        unsetenv("VENDRAKE_EULA");
        unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(RunDir);
        Log = VdkHarness::ReadFile(Root / "Logs" / "Launch.log");
    }

private:
    static std::function<void()>& Frame()
    {
        static std::function<void()> F;
        return F;
    }
};
} // namespace VdkProgramRoad
