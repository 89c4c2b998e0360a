/*
 * Mixes the playing components onto a limited number of sources. Update first advances every
 * listed component and works out the gain of each unfinished wave, then sorts the waves and lets
 * the first MaxChannels of them keep or take a source, as a pooled source with a shared buffer or
 * as a stream of their own. Components are rooted while they are listed, and their sources go back
 * through ReleaseWaveSource. Init and Teardown bracket all of this; when the output fails to open,
 * the device still runs, so that sounds keep their timing and end as usual.
 */
#include "Platform/Engine/AudioDevice.h"

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/VorbisDecoder.h"
#include "Platform/Audio/WaveStreamer.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>

namespace
{
// Set by Init; Teardown clears it only while it still points at the device being closed.
FAudioDevice* GCurrentAudioDevice = nullptr;

// Sources kept beside the waves' budget for streaming sources of others (the movie player).
constexpr int32 ExtraStreamingSources = 4;

// The classes the game and its content name, each below its parent.
struct FSoundClassDefault
{
    const TCHAR* Name;
    const TCHAR* Parent;
    bool bFixed;
};
constexpr FSoundClassDefault SoundClassDefaults[] = {
    {TEXT("Master"), nullptr, true},
    {TEXT("ConfigMain"), TEXT("Master"), true},
    {TEXT("ConfigMusic"), TEXT("ConfigMain"), true},
    {TEXT("ConfigSE"), TEXT("ConfigMain"), true},
    {TEXT("ConfigDialog"), TEXT("ConfigMain"), true},
    {TEXT("BGM"), TEXT("ConfigMusic"), false},
    {TEXT("Ambient"), TEXT("ConfigSE"), false},
    {TEXT("SE"), TEXT("ConfigSE"), false},
    {TEXT("MenuSE"), TEXT("ConfigSE"), false},
    {TEXT("QuorSpRun"), TEXT("ConfigSE"), false},
    {TEXT("Voice"), TEXT("ConfigDialog"), false},
};

// The gain of distance D between the radii: 1 inside the inner one, 0 beyond the outer.
float DistanceGain(float D, float RadiusMin, float RadiusMax)
{
    // With radii 100 and 500, a distance of 200 gives 1 - 100/400 = 0.75. When the outer radius is
    // not larger than the inner one, the sound cuts off at the inner radius and nothing is divided
    // by zero.
    if (D <= RadiusMin)
        return 1.0f;
    if (D >= RadiusMax || RadiusMax <= RadiusMin)
        return 0.0f;
    return 1.0f - (D - RadiusMin) / (RadiusMax - RadiusMin);
}

bool HasSource(const FWaveInstance& W)
{
    return W.Source != INDEX_NONE || W.Stream;
}
} // namespace

FAudioDevice* GetAudioDevice()
{
    return GCurrentAudioDevice;
}

FAudioDevice::FAudioDevice() : FTickableObject(false)
{
    // Filled here and not in Init, so class volumes set before Init, or before a second one, are
    // kept.
    ResetSoundClasses();
}

FAudioDevice::~FAudioDevice()
{
    Teardown();
}

void FAudioDevice::ResetSoundClasses()
{
    SoundClasses.clear();
    for (const FSoundClassDefault& D : SoundClassDefaults)
        SoundClasses.push_back({FName(D.Name), D.Parent ? FName(D.Parent) : NAME_None, 1.0f, 1.0f, D.bFixed});
}

bool FAudioDevice::Init(bool bNoSound)
{
    // Closes an earlier session first, so Init may be called again, and a call with bNoSound also
    // ends sound that was on.
    Teardown();
    if (bNoSound)
    {
        GLog->Logf(NAME_Init, TEXT("Sound: off (-nosound)"));
        return false;
    }
    int32 Channels = 32;
    UBOOL bSurround = 0;
    GConfig->GetInt(TEXT("ALAudio.ALAudioDevice"), TEXT("MaxChannels"), Channels, GEngineIni);
    GConfig->GetBool(TEXT("ALAudio.ALAudioDevice"), TEXT("bSurroundMode"), bSurround, GEngineIni);
    // At least one channel is kept whatever the ini says. The backend is asked for
    // ExtraStreamingSources more: 36 for the default 32.
    MaxChannels = Clamp(Channels, 1, 128);
    Backend = std::make_unique<FAudioBackend>();
    FString Error;
    if (Backend->Open(MaxChannels + ExtraStreamingSources, bSurround != 0, Error))
        GLog->Logf(NAME_Init, TEXT("Sound: %s at %d Hz, %d channels"), *Backend->GetDeviceName(),
                   GAudioOutputRate, MaxChannels);
    else
        GLog->Logf(NAME_Warning, TEXT("Sound: %s; the game runs on without output"), *Error);
    Streamer = std::make_unique<FWaveStreamer>();
    // The device counts as initialized even when Open failed. Only the decode thread depends on
    // the output, so components can still be made and timed.
    if (Backend->IsOpen())
        Streamer->StartThread();
    bInitialized = true;
    GCurrentAudioDevice = this;
    Register();
    return true;
}

void FAudioDevice::Teardown()
{
    if (!bInitialized)
        return;
    Unregister();
    // A copy, because RemoveComponent erases from Components. This comes first, while the streamer
    // and backend are still there to take the sources back.
    const TArray<UAudioComponent*> Left = Components;
    for (UAudioComponent* C : Left)
        RemoveComponent(C);
    // The decode thread stops before the buffers and the backend go, so it cannot work on an
    // output that is being taken down.
    if (Streamer)
        Streamer->StopThread();
    for (const auto& [Wave, Buffer] : WaveBuffers)
        Backend->DeleteBuffer(Buffer);
    WaveBuffers.clear();
    Streamer.reset();
    Backend.reset();
    bInitialized = false;
    if (GCurrentAudioDevice == this)
        GCurrentAudioDevice = nullptr;
}

bool FAudioDevice::IsInitialized() const
{
    return bInitialized;
}

uint32 FAudioDevice::GetCapabilities() const
{
    return Backend && Backend->HasSurround() ? AUDIOCAPS_Surround : 0;
}

FAudioBackend* FAudioDevice::GetBackend() const
{
    // Backend also exists when opening failed; callers that need real output ask here, where that
    // case answers null.
    return Backend && Backend->IsOpen() ? Backend.get() : nullptr;
}

void FAudioDevice::AddComponent(UAudioComponent* Component)
{
    // Refusing duplicates keeps one AddToRoot matched by one RemoveFromRoot.
    if (!Component || std::find(Components.begin(), Components.end(), Component) != Components.end())
        return;
    Components.push_back(Component);
    Component->AddToRoot();
}

void FAudioDevice::RemoveComponent(UAudioComponent* Component)
{
    const auto It = std::find(Components.begin(), Components.end(), Component);
    // A second removal does nothing, so BeginDestroy may follow a Stop that has already taken the
    // component out.
    if (It == Components.end())
        return;
    Components.erase(It);
    for (FWaveInstance& W : Component->WaveInstances)
        ReleaseWaveSource(W);
    Component->RemoveFromRoot();
}

void FAudioDevice::ReleaseWaveSource(FWaveInstance& W)
{
    // The streamer was given its own share of the stream, so dropping the wave's pointer alone
    // would not end it.
    if (W.Stream && Streamer)
        Streamer->Remove(W.Stream);
    W.Stream.reset();
    // Without output, Source 0 is only a placeholder from Update and must not be given to the
    // pool; GetBackend is null then.
    if (W.Source != INDEX_NONE && GetBackend())
        Backend->ReleaseSource(W.Source);
    W.Source = INDEX_NONE;
}

FSoundClassEntry* FAudioDevice::FindSoundClass(FName Name)
{
    for (FSoundClassEntry& C : SoundClasses)
        if (C.Name == Name)
            return &C;
    return nullptr;
}

float FAudioDevice::GetSoundClassVolume(FName Name)
{
    const FSoundClassEntry* C = FindSoundClass(Name);
    return C ? C->Volume : 1.0f;
}

bool FAudioDevice::SetSoundClassVolume(FName Name, float Volume)
{
    FSoundClassEntry* C = FindSoundClass(Name);
    if (C)
        C->Volume = Max(Volume, 0.0f);
    return C != nullptr;
}

bool FAudioDevice::SetSoundClassLevel(FName Name, float Level)
{
    FSoundClassEntry* C = FindSoundClass(Name);
    if (C)
        C->Level = Max(Level, 0.0f);
    return C != nullptr;
}

float FAudioDevice::GetSoundClassGain(FName Name)
{
    float Gain = 1.0f;
    // The table is small; the step limit stops a parent chain that loops.
    for (size_t Step = 0; Step <= SoundClasses.size(); ++Step)
    {
        // The walk ends at a name without an entry, as the parent of Master is by default. With
        // BGM at volume 0.5, ConfigMain at 0.8 and the rest at 1, BGM comes to 0.4. An unknown
        // class gives 1.
        const FSoundClassEntry* C = FindSoundClass(Name);
        if (!C)
            break;
        Gain *= C->Volume * C->Level;
        Name = C->Parent;
    }
    return Gain;
}

void FAudioDevice::SetListener(const FVector& Location, const FRotator& Orientation)
{
    // Kept even without output, since the distance gains in Update are worked out from it.
    ListenerLocation = Location;
    if (!GetBackend())
        return;
    const FRotationMatrix Axes(Orientation);
    // Axis 0 is the direction of view and axis 2 points up.
    Backend->SetListener(Location, Axes.GetAxis(0), Axes.GetAxis(2));
}

void FAudioDevice::SetOwnerLocationSource(std::function<bool(const AActor*, FVector&)> Source)
{
    OwnerLocationSource = std::move(Source);
}

bool FAudioDevice::GetOwnerLocation(const AActor* Owner, FVector& Out) const
{
    return Owner && OwnerLocationSource && OwnerLocationSource(Owner, Out);
}

uint32 FAudioDevice::GetWaveBuffer(USoundNodeWave* Wave)
{
    if (!GetBackend() || !Wave)
        return 0;
    if (const auto It = WaveBuffers.find(Wave); It != WaveBuffers.end())
        return It->second;
    const FDecodedWave* Decoded = Wave->GetDecoded();
    const uint32 Buffer = Decoded ? Backend->CreateBuffer(Decoded->Samples.data(), Decoded->GetFrames(),
                                                          Decoded->Channels, Decoded->SampleRate)
                                  : 0;
    // A failed decode is stored as 0 too, so it is not tried again on every update. The key is the
    // wave's address; FreeWaveResource has to drop the entry before that address can stand for
    // another wave.
    WaveBuffers[Wave] = Buffer;
    return Buffer;
}

void FAudioDevice::FreeWaveResource(const USoundNodeWave* Wave)
{
    const auto It = WaveBuffers.find(Wave);
    if (It == WaveBuffers.end())
        return;
    // A source still playing it lets go first.
    for (UAudioComponent* C : Components)
        for (FWaveInstance& W : C->WaveInstances)
            if (W.Wave == Wave && W.Source != INDEX_NONE)
            {
                // The source is given back before the buffer is deleted, as OpenAL refuses to
                // delete a buffer that is still attached to a source. Clearing Wave and marking
                // the instance finished lets the next Advance end the component if nothing else is
                // left.
                Backend->ReleaseSource(W.Source);
                W.Source = INDEX_NONE;
                W.Wave = nullptr;
                W.bFinished = true;
            }
    Backend->DeleteBuffer(It->second);
    WaveBuffers.erase(It);
}

int32 FAudioDevice::GetPlayingSourceCount() const
{
    int32 Count = 0;
    // Streams count as well, and so do the placeholders held without output.
    for (const UAudioComponent* C : Components)
        for (const FWaveInstance& W : C->WaveInstances)
            Count += W.Source != INDEX_NONE || W.Stream ? 1 : 0;
    return Count;
}

void FAudioDevice::Update(float DeltaSeconds)
{
    if (!bInitialized)
        return;
    struct FCandidate
    {
        UAudioComponent* Component;
        size_t Wave;
        bool bAlways;
        bool bHeld;
    };
    TArray<FCandidate> Candidates;
    // Stop may take an auto-destroy component out of Components during the pass, so the loop runs
    // over a copy and checks that each one is still listed before touching it.
    const TArray<UAudioComponent*> Now = Components;
    for (UAudioComponent* C : Now)
    {
        if (std::find(Components.begin(), Components.end(), C) == Components.end())
            continue;
        // Dealt with before anything else reads the owner: the component either stops or stays
        // behind at the owner's last place.
        if (C->Owner && (C->Owner->bDeleteMe || C->Owner->IsPendingKill()))
        {
            if (C->AudioFlags & AC_StopWhenOwnerDestroyed)
            {
                C->Stop();
                continue;
            }
            C->DetachFromAny();
        }
        if (!C->IsPlaying())
            continue;
        // Held by its own pause, by its owner's, or by an inactive device when the component
        // pauses with the game. A held wave stays a candidate and keeps its place in the budget,
        // so it can resume where it was.
        const bool bHeld = C->IsPaused() || (C->Owner && C->Owner->bAudioPaused) ||
                           (!bActive && (C->AudioFlags & AC_PausedWithGame));
        // False means the component has ended and may already be off the list.
        if (!C->Advance(DeltaSeconds, bHeld))
            continue;
        const float ClassGain = GetSoundClassGain(C->SoundCue ? C->SoundCue->SoundClass : NAME_None);
        const bool bSpatial = (C->AudioFlags & AC_AllowSpatialization) != 0;
        const FVector Where = C->GetSoundLocation();
        for (size_t I = 0; I < C->WaveInstances.size(); ++I)
        {
            FWaveInstance& W = C->WaveInstances[I];
            if (W.bFinished)
                continue;
            float Gain = W.Volume * C->VolumeMultiplier * C->GetFadeVolume() * ClassGain;
            if (W.bAttenuate && bSpatial)
                Gain *= DistanceGain((Where - ListenerLocation).Size(), W.RadiusMin, W.RadiusMax);
            // Worked out for every candidate before the sort, which compares these values. A wave
            // of volume 0.8 at half fade in a class of gain 0.5 gets 0.2 before distance.
            W.Gain = Max(Gain, 0.0f);
            Candidates.push_back({C, I, (C->AudioFlags & AC_AlwaysPlay) != 0, bHeld});
        }
    }
    // The loudest waves (those that must always play first) keep or get a source.
    std::stable_sort(Candidates.begin(), Candidates.end(),
                     [](const FCandidate& A, const FCandidate& B)
                     {
                         // Flagged waves come first whatever their gain, then the louder ones. The
                         // sort is stable, so waves of equal gain keep their order and do not
                         // trade sources from frame to frame.
                         if (A.bAlways != B.bAlways)
                             return A.bAlways;
                         return A.Component->WaveInstances[A.Wave].Gain >
                                B.Component->WaveInstances[B.Wave].Gain;
                     });
    FAudioBackend* Output = GetBackend();
    // Dropped waves let go of their sources before the chosen ones take theirs.
    for (size_t I = size_t(MaxChannels); I < Candidates.size(); ++I)
    {
        // A dropped wave is not marked finished: its component's clock runs on, and it may win a
        // source again in a later update.
        ReleaseWaveSource(Candidates[I].Component->WaveInstances[Candidates[I].Wave]);
    }
    for (size_t I = 0; I < Candidates.size() && I < size_t(MaxChannels); ++I)
    {
        UAudioComponent* C = Candidates[I].Component;
        FWaveInstance& W = C->WaveInstances[Candidates[I].Wave];
        const float Pitch = W.Pitch * Max(C->PitchMultiplier, 0.0f);
        if (!HasSource(W))
        {
            // Without output the wave holds a place in the budget only.
            if (!Output)
                W.Source = 0;
            else if (W.Wave && W.Wave->Duration > GStreamWaveSeconds && W.Wave->GetOggData())
            {
                auto Stream = std::make_shared<FWaveStream>(*Output, W.Wave->GetOggData(), W.LoopCount);
                FString Error;
                if (Stream->Start(Error))
                {
                    // Shared between the wave and the streamer; ReleaseWaveSource undoes both.
                    W.Stream = Stream;
                    Streamer->Add(std::move(Stream));
                }
                else
                {
                    GLog->Logf(NAME_Warning, TEXT("Sound wave %s does not stream: %s"),
                               *W.Wave->GetPathName(), *Error);
                    W.bFinished = true;
                }
            }
            else if (const uint32 Buffer = GetWaveBuffer(W.Wave))
            {
                W.Source = Output->AcquireSource();
                const float Length = Max(W.Wave->Duration, 0.001f);
                // Starts where the clock stands, so a wave that was without a source comes back in
                // time. For a 3 second wave with LoopCount 2 at 4 seconds, Offset is 1 and one
                // more pass is left after this one. The lower bound on Length avoids dividing by
                // zero.
                const float Offset = std::fmod(C->GetPlaybackTime(), Length);
                const int32 PassesLeft =
                    W.LoopCount < 0 ? -1 : Max(0, W.LoopCount - int32(C->GetPlaybackTime() / Length));
                Output->PlayBuffer(W.Source, Buffer, PassesLeft, Offset);
            }
            else
                W.bFinished = true;
            // A new source starts out running, so for a held component the comparison below
            // differs and pauses it in this same update.
            W.bSourcePaused = false;
        }
        if (!Output)
            continue;
        if (W.Stream)
        {
            W.Stream->GetSource().SetGain(W.Gain);
            W.Stream->GetSource().SetPitch(Pitch);
            // Called only when the held state changes, not on every frame.
            if (Candidates[I].bHeld != W.bSourcePaused)
                Candidates[I].bHeld ? W.Stream->GetSource().Pause() : W.Stream->GetSource().Play();
        }
        else if (W.Source != INDEX_NONE)
        {
            const FVector Where = C->GetSoundLocation();
            // A component without an owner whose location is still the zero vector counts as not
            // placed: it gets no position and plays at the listener.
            const bool bSpatial =
                (C->AudioFlags & AC_AllowSpatialization) && (C->Owner || Where != FVector());
            Output->SetSourceParams(W.Source, W.Gain, Pitch, bSpatial ? &Where : nullptr);
            if (Candidates[I].bHeld != W.bSourcePaused)
                Candidates[I].bHeld ? Output->PauseSource(W.Source) : Output->ResumeSource(W.Source);
        }
        // Remembered so that the next update can tell a change from a state already applied.
        W.bSourcePaused = Candidates[I].bHeld;
    }
}
