// One playing movie: a decoder thread of its own opens the file and decodes
// a few pictures ahead; the game thread's Tick advances the movie's clock
// and takes the picture due. The clock follows the sound sink's played
// samples while the clip has sound, else it runs with the time steps.
#pragma once

#include "Platform/Movie/MovieAudioSink.h"
#include "Platform/Movie/MovieDecoder.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct FMoviePlaybackDesc
{
    FString Name;           // for messages (the game path)
    std::string NativePath; // what is opened
    bool bLoop = false;
    int32 StartFrame = 0;
    IMovieAudioSink* AudioSink = nullptr; // may be null: no sound
};

class FMoviePlayback
{
public:
    explicit FMoviePlayback(FMoviePlaybackDesc InDesc);
    // Stops and joins the decoder thread.
    ~FMoviePlayback();
    FMoviePlayback(const FMoviePlayback&) = delete;
    FMoviePlayback& operator=(const FMoviePlayback&) = delete;

    // Game thread: advances the clock by DeltaSeconds and takes the picture
    // due, waiting a little for the decoder when it is behind. Returns true
    // when a new picture was taken. A fault found by the decoder is logged
    // here once, as a warning naming the file, and ends the movie.
    bool Tick(float DeltaSeconds);

    bool IsFinished() const { return bFinished; }
    // The picture shown (null before the first); its frame within the clip.
    const FMovieVideoFrame* GetPicture() const { return bHavePicture ? &Picture : nullptr; }
    int32 GetCurrentFrame() const { return bHavePicture ? Picture.FrameNumber : StartFrameShown(); }
    // Seconds from the clip's start of the current loop pass.
    double GetClipTime() const;
    double GetFrameRate() const { return FrameRate; }
    int32 GetSizeX() const { return SizeX; }
    int32 GetSizeY() const { return SizeY; }
    const FString& GetName() const { return Desc.Name; }

private:
    struct FQueued
    {
        FMovieVideoFrame Frame;
        double PlayTime = 0.0; // on the movie's clock (loop passes added)
    };
    void DecodeThread();
    int32 StartFrameShown() const { return Desc.StartFrame; }

    FMoviePlaybackDesc Desc;
    std::thread Thread;

    // Shared with the decoder thread.
    mutable std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<FQueued> Queue;
    bool bStop = false;
    bool bOpened = false;
    bool bEnded = false;  // no more pictures will come
    FString Fault;        // why the decoder gave up, empty if it did not
    double EndTime = 0.0; // clock time after the last picture, valid once ended
    bool bHasAudio = false;
    int32 SizeX = 0, SizeY = 0;
    double FrameRate = 30.0;

    // Game thread only.
    double Clock = 0.0;
    double PassStart = 0.0; // clock time at which the shown picture's pass began (clip time 0)
    bool bFinished = false;
    bool bHavePicture = false;
    FMovieVideoFrame Picture;
};
