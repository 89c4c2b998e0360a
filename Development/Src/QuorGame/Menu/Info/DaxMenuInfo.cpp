#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"

void UDaxMenuInfo::SampleBenchmarkFrame()
{
    if (bMeasuringScore)
    {
        ++SampledFrames;
    }
}

void UDaxMenuInfo::StartBenchmarkMeasure()
{
    bMeasuringScore = true;
    SampledFrames = 0;
}

void UDaxMenuInfo::StopBenchmarkMeasure()
{
    bMeasuringScore = false;
}

void UDaxMenuInfo::EnsureNowLoadingPanel()
{
    if (!NowLoadingPanel)
    {
        NowLoadingPanel = std::make_unique<UDaxMenuInfoPanelNowLoading>();
    }
    if (!NowLoadingPanel->IsStarted())
    {
        NowLoadingPanel->Start();
    }
}
