/*
 * Keeps one process-wide driver state behind free functions. The first acquire borrows the
 * device's output or opens its own, and the last release drops either. Set-up acquires before
 * deriving the layout, because the layout depends on the speaker class that the acquire reads.
 */
#include "EngineHooks/Integration/SoundDriver.h"

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/EngineGlobals.h"

#include <memory>

namespace
{
struct FDriverState
{
    int32 Users = 0;
    int32 SpeakerClass = 1;
    bool bBorrowed = false;               // the audio device's output
    std::unique_ptr<FAudioBackend> Owned; // opened here
    int32 MovieLayout = 1;
};
FDriverState& State()
{
    static FDriverState S;
    return S;
}

// Sources the movie sound can take from an output opened here.
constexpr int32 OwnedSources = 4;
} // namespace

int32 SpeakerClassOfChannels(int32 Channels)
{
    // Anything but 1 or 2 channels is class 2, so 6 channels give 2.
    return Channels == 1 ? 0 : Channels == 2 ? 1 : 2;
}

void AcquireMilesDigitalDriver()
{
    FDriverState& S = State();
    // The user counts even when no output can be had, so later users do not try again until the
    // count has returned to 0.
    if (S.Users++ > 0)
        return;
    FAudioDevice* Device = GetAudioDevice();
    // Only a flag is kept for a borrowed output; GetMilesDigitalDriver asks the device afresh on
    // each call.
    if (Device && Device->GetBackend())
        S.bBorrowed = true;
    else if (!ParseParam(appCmdLine(), TEXT("NOSOUND")))
    {
        auto Backend = std::make_unique<FAudioBackend>();
        FString Error;
        if (Backend->Open(OwnedSources, false, Error))
            S.Owned = std::move(Backend);
        else
            GLog->Logf(NAME_Warning, TEXT("Movie sound: no output (%s)"), *Error);
    }
    // Must follow the choice above, which GetMilesDigitalDriver reads. Without an output the class
    // keeps its previous value.
    if (const FAudioBackend* Output = GetMilesDigitalDriver())
        S.SpeakerClass = SpeakerClassOfChannels(Output->GetOutputChannels());
}

void ReleaseMilesDigitalDriver()
{
    FDriverState& S = State();
    if (S.Users == 0)
        return; // more releases than acquires change nothing
    if (--S.Users > 0)
        return;
    S.Owned.reset();
    S.bBorrowed = false;
}

FAudioBackend* GetMilesDigitalDriver()
{
    FDriverState& S = State();
    if (S.Owned)
        return S.Owned.get();
    FAudioDevice* Device = S.bBorrowed ? GetAudioDevice() : nullptr;
    return Device ? Device->GetBackend() : nullptr;
}

int32 GetMilesSpeakerClass()
{
    return State().SpeakerClass;
}

int32 GetMilesDriverUserCount()
{
    return State().Users;
}

int32 GetMovieSoundLayout(int32 SpeakerClass, const FAudioDevice* Device)
{
    // With no device the class stands unchanged.
    if (SpeakerClass == 2 && Device && (Device->GetCapabilities() & AUDIOCAPS_Surround) == 0)
        return 1;
    return SpeakerClass;
}

void MovieSound_Setup()
{
    AcquireMilesDigitalDriver();
    State().MovieLayout = GetMovieSoundLayout(GetMilesSpeakerClass(), GetAudioDevice());
}

void MovieSound_Teardown()
{
    ReleaseMilesDigitalDriver();
}

int32 GetMovieSoundTrackLayout()
{
    return State().MovieLayout;
}
