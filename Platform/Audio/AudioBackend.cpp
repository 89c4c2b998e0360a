#include "Platform/Audio/AudioBackend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>

namespace
{
ALCdevice* AsDevice(void* P)
{
    return static_cast<ALCdevice*>(P);
}

// Engine axes (X forward, Y right, Z up) to OpenAL's (x right, y up, -z forward).
void ToAL(const FVector& V, ALfloat Out[3])
{
    Out[0] = V.Y;
    Out[1] = V.Z;
    Out[2] = -V.X;
}

ALenum FormatOf(int32 Channels)
{
    return Channels == 1 ? AL_FORMAT_MONO16 : Channels == 2 ? AL_FORMAT_STEREO16 : 0;
}
} // namespace

FAudioBackend::~FAudioBackend()
{
    Close();
}

bool FAudioBackend::Open(int32 MaxSources, bool bSurround, FString& OutError)
{
    Close();
    ALCdevice* NewDevice = alcOpenDevice(nullptr);
    bool bNull = false;
    if (!NewDevice && alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    {
        NewDevice = alcLoopbackOpenDeviceSOFT(nullptr);
        bNull = NewDevice != nullptr;
    }
    if (!NewDevice)
    {
        OutError = TEXT("no sound output opens");
        return false;
    }
    ALCint Attributes[] = {ALC_FREQUENCY,        GAudioOutputRate,         ALC_MONO_SOURCES,
                           Max(MaxSources, 1),   ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                           ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,           0};
    if (!bNull)
        Attributes[4] = 0; // a real device takes its own format
    ALCcontext* NewContext = alcCreateContext(NewDevice, Attributes);
    if (!NewContext || !alcMakeContextCurrent(NewContext))
    {
        if (NewContext)
            alcDestroyContext(NewContext);
        alcCloseDevice(NewDevice);
        OutError = TEXT("the sound output makes no context");
        return false;
    }
    Device = NewDevice;
    Context = NewContext;
    const ALCchar* Name = alcGetString(NewDevice, ALC_DEVICE_SPECIFIER);
    DeviceName = bNull ? FString(TEXT("Null output")) : FString::FromUtf8(Name ? Name : "");
    if (bNull)
    {
        bStopNullOutput = false;
        NullOutputThread = std::thread(
            [this, NewDevice]
            {
                constexpr int32 Frames = GAudioOutputRate / 100;
                TArray<int16> Discard(size_t(Frames) * 2);
                auto Next = std::chrono::steady_clock::now();
                while (!bStopNullOutput)
                {
                    alcRenderSamplesSOFT(NewDevice, Discard.data(), Frames);
                    Next += std::chrono::milliseconds(10);
                    std::this_thread::sleep_until(Next);
                }
            });
    }
    bSurroundOutput = bSurround;
    alDistanceModel(AL_NONE);
    std::lock_guard<std::mutex> Guard(PoolLock);
    for (int32 I = 0; I < MaxSources; ++I)
    {
        ALuint Source = 0;
        alGenSources(1, &Source);
        if (alGetError() != AL_NO_ERROR)
            break;
        Sources.push_back({Source, false});
    }
    return true;
}

void FAudioBackend::Close()
{
    if (!Context)
        return;
    {
        std::lock_guard<std::mutex> Guard(PoolLock);
        for (FSource& S : Sources)
        {
            alSourceStop(S.Name);
            alSourcei(S.Name, AL_BUFFER, 0);
            alDeleteSources(1, &S.Name);
        }
        Sources.clear();
    }
    if (NullOutputThread.joinable())
    {
        bStopNullOutput = true;
        NullOutputThread.join();
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(Context));
    alcCloseDevice(AsDevice(Device));
    Context = nullptr;
    Device = nullptr;
    DeviceName.Empty();
    bSurroundOutput = false;
}

uint32 FAudioBackend::CreateBuffer(const int16* Samples, int64 Frames, int32 Channels, int32 Rate)
{
    const ALenum Format = FormatOf(Channels);
    if (!Context || !Format || Frames <= 0 || Rate <= 0 || Frames * Channels * 2 > int64(INT32_MAX))
        return 0;
    ALuint Buffer = 0;
    alGenBuffers(1, &Buffer);
    alBufferData(Buffer, Format, Samples, ALsizei(Frames * Channels * 2), Rate);
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &Buffer);
        return 0;
    }
    return Buffer;
}

void FAudioBackend::DeleteBuffer(uint32 Buffer)
{
    if (Context && Buffer)
    {
        const ALuint Name = Buffer;
        alDeleteBuffers(1, &Name);
    }
}

int32 FAudioBackend::AcquireSource()
{
    std::lock_guard<std::mutex> Guard(PoolLock);
    for (size_t I = 0; I < Sources.size(); ++I)
        if (!Sources[I].bInUse)
        {
            Sources[I].bInUse = true;
            return int32(I);
        }
    return INDEX_NONE;
}

void FAudioBackend::ReleaseSource(int32 Source)
{
    std::lock_guard<std::mutex> Guard(PoolLock);
    if (Source < 0 || Source >= int32(Sources.size()) || !Sources[Source].bInUse)
        return;
    const ALuint Name = Sources[Source].Name;
    alSourceStop(Name);
    alSourcei(Name, AL_BUFFER, 0);
    alSourcei(Name, AL_LOOPING, AL_FALSE);
    // Back to the initial state: a stopped source counts every buffer queued
    // on it as played, so a stream filling it before playing would never fill.
    alSourceRewind(Name);
    Sources[Source].bInUse = false;
}

int32 FAudioBackend::GetFreeSourceCount() const
{
    std::lock_guard<std::mutex> Guard(PoolLock);
    int32 Free = 0;
    for (const FSource& S : Sources)
        Free += S.bInUse ? 0 : 1;
    return Free;
}

uint32 FAudioBackend::GetSourceName(int32 Source) const
{
    std::lock_guard<std::mutex> Guard(PoolLock);
    return Source >= 0 && Source < int32(Sources.size()) ? Sources[Source].Name : 0;
}

void FAudioBackend::PlayBuffer(int32 Source, uint32 Buffer, int32 LoopCount, float StartSeconds)
{
    const ALuint Name = GetSourceName(Source);
    if (!Name || !Buffer)
        return;
    alSourceStop(Name);
    alSourcei(Name, AL_BUFFER, 0);
    if (LoopCount < 0)
    {
        alSourcei(Name, AL_BUFFER, ALint(Buffer));
        alSourcei(Name, AL_LOOPING, AL_TRUE);
    }
    else
    {
        // A counted loop is the same buffer queued once per pass.
        alSourcei(Name, AL_LOOPING, AL_FALSE);
        const TArray<ALuint> Passes(size_t(Min(LoopCount, 1000) + 1), ALuint(Buffer));
        alSourceQueueBuffers(Name, ALsizei(Passes.size()), Passes.data());
    }
    if (StartSeconds > 0.0f)
        alSourcef(Name, AL_SEC_OFFSET, StartSeconds);
    alSourcePlay(Name);
    alGetError();
}

void FAudioBackend::SetSourceParams(int32 Source, float Gain, float Pitch, const FVector* Position)
{
    const ALuint Name = GetSourceName(Source);
    if (!Name)
        return;
    alSourcef(Name, AL_GAIN, Max(Gain, 0.0f));
    alSourcef(Name, AL_PITCH, Clamp(Pitch, 0.4f, 2.0f));
    ALfloat P[3] = {0.0f, 0.0f, 0.0f};
    if (Position)
        ToAL(*Position, P);
    alSourcei(Name, AL_SOURCE_RELATIVE, Position ? AL_FALSE : AL_TRUE);
    alSourcefv(Name, AL_POSITION, P);
}

void FAudioBackend::PauseSource(int32 Source)
{
    if (const ALuint Name = GetSourceName(Source))
        alSourcePause(Name);
}

void FAudioBackend::ResumeSource(int32 Source)
{
    const ALuint Name = GetSourceName(Source);
    ALint State = AL_STOPPED;
    if (Name)
        alGetSourcei(Name, AL_SOURCE_STATE, &State);
    if (State == AL_PAUSED)
        alSourcePlay(Name);
}

bool FAudioBackend::IsSourcePlaying(int32 Source) const
{
    const ALuint Name = GetSourceName(Source);
    ALint State = AL_STOPPED;
    if (Name)
        alGetSourcei(Name, AL_SOURCE_STATE, &State);
    return State == AL_PLAYING || State == AL_PAUSED;
}

void FAudioBackend::SetListener(const FVector& Location, const FVector& Front, const FVector& Up)
{
    if (!Context)
        return;
    ALfloat P[3];
    ToAL(Location, P);
    ALfloat Orientation[6];
    ToAL(Front, Orientation);
    ToAL(Up, Orientation + 3);
    alListenerfv(AL_POSITION, P);
    alListenerfv(AL_ORIENTATION, Orientation);
}

FAudioStreamingSource::FAudioStreamingSource(FAudioBackend& InBackend) : Backend(InBackend)
{
    Source = Backend.AcquireSource();
    if (const ALuint Name = Backend.GetSourceName(Source))
    {
        const ALfloat Centre[3] = {0.0f, 0.0f, 0.0f};
        alSourcei(Name, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcefv(Name, AL_POSITION, Centre);
    }
}

FAudioStreamingSource::~FAudioStreamingSource()
{
    if (Source == INDEX_NONE)
        return;
    Stop();
    Backend.ReleaseSource(Source);
    for (const uint32 B : FreeBuffers)
        Backend.DeleteBuffer(B);
}

void FAudioStreamingSource::Recycle()
{
    const ALuint Name = Backend.GetSourceName(Source);
    ALint Processed = 0;
    alGetSourcei(Name, AL_BUFFERS_PROCESSED, &Processed);
    while (Processed-- > 0 && !Queued.empty())
    {
        ALuint Buffer = 0;
        alSourceUnqueueBuffers(Name, 1, &Buffer);
        if (alGetError() != AL_NO_ERROR)
            break;
        PlayedFrames += Queued.front().second;
        Queued.erase(Queued.begin());
        FreeBuffers.push_back(Buffer);
    }
}

bool FAudioStreamingSource::QueuePcm(const int16* Samples, int32 Frames, int32 Channels, int32 Rate)
{
    const ALenum Format = FormatOf(Channels);
    if (Source == INDEX_NONE || !Format || !Samples || Frames <= 0 || Rate <= 0)
        return false;
    std::lock_guard<std::mutex> Guard(Lock);
    Recycle();
    if (int32(Queued.size()) >= MaxQueuedBuffers)
        return false;
    ALuint Buffer = 0;
    if (!FreeBuffers.empty())
    {
        Buffer = FreeBuffers.back();
        FreeBuffers.pop_back();
    }
    else
        alGenBuffers(1, &Buffer);
    alBufferData(Buffer, Format, Samples, ALsizei(Frames * Channels * 2), Rate);
    const ALuint Name = Backend.GetSourceName(Source);
    alSourceQueueBuffers(Name, 1, &Buffer);
    if (alGetError() != AL_NO_ERROR)
    {
        FreeBuffers.push_back(Buffer);
        return false;
    }
    Queued.emplace_back(Buffer, Frames);
    // A starved source stopped; it goes on with the new buffer.
    ALint State = AL_STOPPED;
    alGetSourcei(Name, AL_SOURCE_STATE, &State);
    if (bPlaying && !bPaused && State != AL_PLAYING)
        alSourcePlay(Name);
    return true;
}

int32 FAudioStreamingSource::GetQueuedBufferCount()
{
    if (Source == INDEX_NONE)
        return 0;
    std::lock_guard<std::mutex> Guard(Lock);
    Recycle();
    return int32(Queued.size());
}

int64 FAudioStreamingSource::GetPlayedFrames()
{
    if (Source == INDEX_NONE)
        return 0;
    std::lock_guard<std::mutex> Guard(Lock);
    Recycle();
    ALint Offset = 0;
    if (!Queued.empty())
        alGetSourcei(Backend.GetSourceName(Source), AL_SAMPLE_OFFSET, &Offset);
    return PlayedFrames + Offset;
}

void FAudioStreamingSource::Play()
{
    if (Source == INDEX_NONE)
        return;
    std::lock_guard<std::mutex> Guard(Lock);
    bPlaying = true;
    bPaused = false;
    if (!Queued.empty())
        alSourcePlay(Backend.GetSourceName(Source));
}

void FAudioStreamingSource::Pause()
{
    if (Source == INDEX_NONE)
        return;
    std::lock_guard<std::mutex> Guard(Lock);
    bPaused = true;
    alSourcePause(Backend.GetSourceName(Source));
}

void FAudioStreamingSource::Stop()
{
    if (Source == INDEX_NONE)
        return;
    std::lock_guard<std::mutex> Guard(Lock);
    const ALuint Name = Backend.GetSourceName(Source);
    alSourceStop(Name);
    alSourcei(Name, AL_BUFFER, 0);
    for (const auto& [Buffer, Frames] : Queued)
        FreeBuffers.push_back(Buffer);
    Queued.clear();
    PlayedFrames = 0;
    bPlaying = false;
    bPaused = false;
    alGetError();
}

void FAudioStreamingSource::SetGain(float Gain)
{
    if (Source != INDEX_NONE)
        alSourcef(Backend.GetSourceName(Source), AL_GAIN, Max(Gain, 0.0f));
}

void FAudioStreamingSource::SetPitch(float Pitch)
{
    if (Source != INDEX_NONE)
        alSourcef(Backend.GetSourceName(Source), AL_PITCH, Clamp(Pitch, 0.4f, 2.0f));
}
