#include "Platform/Movie/MoviePlayback.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"

#include <chrono>

namespace
{
// Pictures decoded ahead of the clock.
constexpr size_t MaxQueuedFrames = 4;
// How long a tick waits for a picture that is due.
constexpr auto MaxFrameWait = std::chrono::milliseconds(250);
} // namespace

FMoviePlayback::FMoviePlayback(FMoviePlaybackDesc InDesc) : Desc(std::move(InDesc))
{
    Desc.StartFrame = Max(Desc.StartFrame, 0);
    Thread = std::thread([this] { DecodeThread(); });
}

FMoviePlayback::~FMoviePlayback()
{
    {
        std::lock_guard Lock(Mutex);
        bStop = true;
    }
    Changed.notify_all();
    if (Thread.joinable())
        Thread.join();
    if (Desc.AudioSink)
        Desc.AudioSink->Close();
}

void FMoviePlayback::DecodeThread()
{
    FMovieDecoder Decoder;
    FString Error;
    if (!Decoder.Open(Desc.NativePath, Error))
    {
        std::lock_guard Lock(Mutex);
        Fault = Error;
        bEnded = true;
        Changed.notify_all();
        return;
    }
    const double Rate = Decoder.GetFrameRate();
    const bool bAudio = Decoder.HasAudio() && Desc.AudioSink;
    if (bAudio)
        Desc.AudioSink->Open(MovieSampleRate, MovieNumChannels);
    {
        std::lock_guard Lock(Mutex);
        bOpened = true;
        bHasAudio = bAudio;
        SizeX = Decoder.GetSizeX();
        SizeY = Decoder.GetSizeY();
        FrameRate = Rate;
    }
    Changed.notify_all();

    // Sound before the start frame is dropped with its pictures.
    const double StartSeconds = Desc.StartFrame / Rate;
    double PassOffset = 0.0; // clock time at which the current pass begins
    double SoundTime = 0.0;  // clip time of the next sound frame, first pass
    bool bFirstPass = true;
    const FMovieAudioCallback OnAudio = [&](const int16* Samples, int32 NumFrames)
    {
        if (!bAudio)
            return;
        if (bFirstPass && SoundTime < StartSeconds)
        {
            const int32 Skip = Min(NumFrames, int32((StartSeconds - SoundTime) * MovieSampleRate + 0.5));
            SoundTime += double(NumFrames) / MovieSampleRate;
            Samples += size_t(Skip) * MovieNumChannels;
            NumFrames -= Skip;
        }
        if (NumFrames > 0)
            Desc.AudioSink->QueuePCM(Samples, NumFrames);
    };

    int32 FramesThisPass = 0;
    double LastEnd = 0.0;
    for (;;)
    {
        {
            std::unique_lock Lock(Mutex);
            Changed.wait(Lock, [&] { return bStop || Queue.size() < MaxQueuedFrames; });
            if (bStop)
                return;
        }
        FQueued Next;
        const bool bSkip = bFirstPass && FramesThisPass < Desc.StartFrame;
        if (Decoder.DecodeVideoFrame(Next.Frame, OnAudio, Error, !bSkip))
        {
            ++FramesThisPass;
            LastEnd = Next.Frame.Time + 1.0 / Rate;
            if (bSkip)
                continue;
            Next.PlayTime = PassOffset + Next.Frame.Time - (bFirstPass ? StartSeconds : 0.0);
            std::lock_guard Lock(Mutex);
            Queue.push_back(std::move(Next));
            Changed.notify_all();
            continue;
        }
        // The pass is over: again from the start when looping and the pass
        // showed something (a clip with no picture would loop for ever).
        const bool bShowedAny = FramesThisPass > Desc.StartFrame || (!bFirstPass && FramesThisPass > 0);
        if (Desc.bLoop && Error.IsEmpty() && bShowedAny && Decoder.Rewind())
        {
            PassOffset += bFirstPass ? LastEnd - StartSeconds : LastEnd;
            bFirstPass = false;
            FramesThisPass = 0;
            continue;
        }
        std::lock_guard Lock(Mutex);
        if (!Error.IsEmpty())
            Fault = Error;
        else if (!bShowedAny)
            Fault = bFirstPass && FramesThisPass > 0 ? FString(TEXT("the start frame is past the clip's end"))
                                                     : FString(TEXT("no picture in the clip"));
        EndTime = PassOffset + (bFirstPass ? Max(LastEnd - StartSeconds, 0.0) : LastEnd);
        bEnded = true;
        Changed.notify_all();
        return;
    }
}

bool FMoviePlayback::Tick(float DeltaSeconds)
{
    if (bFinished)
        return false;
    std::unique_lock Lock(Mutex);
    Changed.wait_for(Lock, MaxFrameWait, [&] { return bOpened || bEnded; });
    if (!bOpened && !bEnded)
        return false; // still opening: the clock waits for it
    const double Step = double(Max(DeltaSeconds, 0.0f));
    IMovieAudioSink* Sink = bHasAudio ? Desc.AudioSink : nullptr;
    if (Sink)
        Sink->Tick(DeltaSeconds);
    if (Sink && !(bEnded && Sink->GetPlayedFrames() >= Sink->GetQueuedFrames()))
        Clock = Max(Clock, double(Sink->GetPlayedFrames()) / MovieSampleRate);
    else
        Clock += Step;

    // Every picture up to the clock is taken (the last one shows); the
    // decoder gets room as they go. A tick waits a little for a picture
    // that is due but not decoded yet.
    bool bNew = false;
    const auto Deadline = std::chrono::steady_clock::now() + MaxFrameWait;
    for (;;)
    {
        bool bTook = false;
        while (!Queue.empty() && Queue.front().PlayTime <= Clock)
        {
            PassStart = Queue.front().PlayTime - Queue.front().Frame.Time;
            Picture = std::move(Queue.front().Frame);
            Queue.pop_front();
            bHavePicture = bNew = bTook = true;
        }
        if (bTook)
            Changed.notify_all();
        if (bEnded || !Queue.empty())
            break;
        if (Changed.wait_until(Lock, Deadline) == std::cv_status::timeout)
            break;
    }
    if (bEnded && Queue.empty() && (Clock >= EndTime || !Fault.IsEmpty()))
    {
        bFinished = true;
        if (!Fault.IsEmpty())
            GLog->Logf(NAME_Warning, TEXT("Movie %s: %s; the movie ends"), *Desc.Name, *Fault);
    }
    return bNew;
}

double FMoviePlayback::GetClipTime() const
{
    return Max(Clock - PassStart, 0.0);
}
