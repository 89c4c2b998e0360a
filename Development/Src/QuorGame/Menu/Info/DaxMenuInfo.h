// The info menu manager: the benchmark frame measurement, the now-loading
// panel and the quit confirmation, as far as start-up and the frame loop use them.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <memory>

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

private:
    bool bMeasuringScore = false;
    int32 SampledFrames = 0;
    bool bQuitRequested = false;
    std::unique_ptr<UDaxMenuInfoPanelNowLoading> NowLoadingPanel;
};
