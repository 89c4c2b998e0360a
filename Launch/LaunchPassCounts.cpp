#include "Launch/LaunchPassCounts.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/PrimitiveComponent.h"

#include <cstdio>

#include <unistd.h>

namespace
{
template <class T> int32 CountLive()
{
    int32 N = 0;
    for (TObjectIterator<T> It; It; ++It)
        if (!It->IsPendingKill())
            ++N;
    return N;
}

int64 ResidentKB()
{
    FILE* File = std::fopen("/proc/self/statm", "r");
    if (!File)
        return 0;
    long long Size = 0, Resident = 0;
    const bool bRead = std::fscanf(File, "%lld %lld", &Size, &Resident) == 2;
    std::fclose(File);
    const long Page = sysconf(_SC_PAGESIZE);
    return bRead && Page > 0 ? int64(Resident) * Page / 1024 : 0;
}
} // namespace

FLaunchPassCounts Launch_CountPass()
{
    FLaunchPassCounts C;
    C.Objects = CountLive<UObject>();
    C.Actors = CountLive<AActor>();
    C.Components = CountLive<UActorComponent>();
    C.Windows = CountLive<UPellWindow>();
    C.Texts = CountLive<UPellUIText>() + CountLive<UPellUITextBox>();
    C.Particles = CountLive<UParticleSystemComponent>();
    const FAudioDevice* Audio = GetAudioDevice();
    C.AudioSources = Audio ? Audio->GetPlayingSourceCount() : 0;
    C.ResidentKB = ResidentKB();
    return C;
}

void Launch_LogPassCounts()
{
    static int32 Pass = 0;
    const FLaunchPassCounts C = Launch_CountPass();
    GLog->Logf(FName(TEXT("PassCounts")),
               TEXT("pass %d: objects=%d actors=%d components=%d windows=%d texts=%d particles=%d audio=%d "
                    "residentkb=%lld"),
               ++Pass, C.Objects, C.Actors, C.Components, C.Windows, C.Texts, C.Particles, C.AudioSources,
               static_cast<long long>(C.ResidentKB));
}

void Launch_InstallPassCounts()
{
    DaxMenuInfo_GetLinks().BenchmarkPassEnded = &Launch_LogPassCounts;
}
