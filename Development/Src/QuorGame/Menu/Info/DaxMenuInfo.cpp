#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"

void UDaxMenuInfo::SampleBenchmarkFrame()
{
    if (bMeasuring)
    {
        ++SampledFrames;
    }
}

void UDaxMenuInfo::StartBenchmarkMeasure()
{
    bMeasuring = true;
    SampledFrames = 0;
}

void UDaxMenuInfo::StopBenchmarkMeasure()
{
    bMeasuring = false;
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
