// The info menu manager: the benchmark frame measurement, the now-loading
// panel and the quit confirmation, as far as start-up and the frame loop use them.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"

#include <array>
#include <memory>

class FCanvas;

// The now-loading panel's two figures.
class UDaxMenuInfoPanelNowLoading
{
public:
    bool IsStarted() const { return bStarted; }
    void Start() { bStarted = true; }
    float GetRate() const { return Rate; }
    float GetSecondValue() const { return SecondValue; }
    void SetProgress(float InRate, float InSecondValue)
    {
        Rate = InRate;
        SecondValue = InSecondValue;
    }

private:
    bool bStarted = false;
    float Rate = 0.0f;
    float SecondValue = 0.0f;
};

class UDaxMenuInfo
{
public:
    // Once per frame before the engine tick; counts frames of a running measurement.
    void SampleBenchmarkFrame();
    void StartBenchmarkMeasure();
    void StopBenchmarkMeasure();
    bool IsMeasuringBenchmarkScore() const { return bMeasuringScore; }
    int32 GetSampledFrames() const { return SampledFrames; }

    // Whether the player answered the quit confirmation with quit.
    bool IsQuitRequested() const { return bQuitRequested; }
    void SetQuitRequested(bool bQuit) { bQuitRequested = bQuit; }

    // Opens the now-loading panel once and starts it.
    void EnsureNowLoadingPanel();
    // The panel, or nullptr when it was never opened.
    UDaxMenuInfoPanelNowLoading* GetNowLoadingPanel() { return NowLoadingPanel.get(); }

    // Window manager: the exclusive window id (negative for none). While it
    // names a window, the window manager ticks that window only.
    int32 ExclusiveWindowId = -1;

    // What the menu manager calls. Least bodies until the info menu is
    // built: the frame calls are counted, the close calls recorded in order,
    // the information window's five messages kept.
    struct FInfoMessage
    {
        bool bShown = false;
        FString Text;
        float Seconds = 0.0f;
    };
    void Tick(float) { ++TickCount; }
    void Draw(FCanvas*) { ++DrawCount; }
    void CloseAll() { CloseCalls.push_back(TEXT("CloseAll")); }
    void CloseInfoWindow() { CloseCalls.push_back(TEXT("CloseInfoWindow")); }
    void RemoveInfoMessage(int32 Id) { InfoMessages[size_t(Id)] = {}; }
    void AddInfoMessage(int32 Id, const FString& Text, float Seconds) { InfoMessages[size_t(Id)] = {true, Text, Seconds}; }
    void SetInfoMessageText(int32 Id, const FString& Text) { InfoMessages[size_t(Id)].Text = Text; }
    void SetInfoPanelInstant() { bInfoPanelInstant = true; }
    std::array<FInfoMessage, 5> InfoMessages;
    // The common windows' calls: the confirm dialog lets the quit
    // confirmation poll its dialog each tick; the debug choice window places
    // the shared menu cursor. Counted and recorded until the info menu is built.
    void PollQuitDialog() { ++QuitDialogPolls; }
    void ShowCursorAt(float X, float Y) { CursorPlaces.push_back({X, Y}); }
    int32 QuitDialogPolls = 0;
    TArray<std::array<float, 2>> CursorPlaces;
    bool bInfoPanelInstant = false;
    // ---- Kismet menu actions: stand-in until the info menu is built ----
    // Opens (starts) the now-loading panel and keeps its parameter.
    void ShowNowLoading(int32 Param, int32 /*Value*/)
    {
        EnsureNowLoadingPanel();
        NowLoadingParam = Param;
    }
    int32 NowLoadingParam = -1;
    // Bit 0x20: the party menu was opened over the info window by a menu action.
    uint32 StateWord = 0;
    // ---- end of the Kismet menu actions' stand-in ----
    // ---- Config screen: its window handle (-1 when not open) and flags ----
    int32 ConfigHandle = -1;
    uint32 ConfigFlags = 0; // bit 0: the screen was left by back
    // ---- end of the config screen block ----
    TArray<FString> CloseCalls;
    int32 TickCount = 0;
    int32 DrawCount = 0;

private:
    bool bMeasuringScore = false;
    int32 SampledFrames = 0;
    bool bQuitRequested = false;
    std::unique_ptr<UDaxMenuInfoPanelNowLoading> NowLoadingPanel;
};
