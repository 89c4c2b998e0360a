// One movie file read through FFmpeg: its first video stream decoded and
// converted to RGBA rows (the texture format), its first audio stream
// resampled to 16-bit stereo at MovieSampleRate.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>
#include <memory>
#include <string>

inline constexpr int32 MovieSampleRate = 44100;
inline constexpr int32 MovieNumChannels = 2;

struct FMovieVideoFrame
{
    int32 FrameNumber = 0; // from 0 at the clip's start
    double Time = 0.0;     // seconds from the clip's start
    int32 SizeX = 0;
    int32 SizeY = 0;
    TArray<uint8> Pixels; // SizeX * SizeY * 4 bytes, R G B A, top row first
};

// Decoded sound on its way to the sink: interleaved frames.
using FMovieAudioCallback = std::function<void(const int16* Samples, int32 NumFrames)>;

class FMovieDecoder
{
public:
    FMovieDecoder();
    ~FMovieDecoder();
    FMovieDecoder(const FMovieDecoder&) = delete;
    FMovieDecoder& operator=(const FMovieDecoder&) = delete;

    // Opens a file by its native path; false with OutError saying why (no
    // file, not a movie, no picture, a picture size that cannot be shown).
    bool Open(const std::string& NativePath, FString& OutError);
    bool IsOpen() const;

    int32 GetSizeX() const;
    int32 GetSizeY() const;
    double GetFrameRate() const; // frames a second, never 0
    bool HasAudio() const;

    // Decodes up to the next picture; sound met on the way goes to OnAudio
    // (when empty, sound is not decoded). With bConvert false the picture is decoded but not
    // converted (frames skipped before a start frame). False at the end of
    // the clip or on a read fault, which OutError then names.
    bool DecodeVideoFrame(FMovieVideoFrame& Out, const FMovieAudioCallback& OnAudio, FString& OutError,
                          bool bConvert = true);
    // Back to the clip's start; false when the file cannot seek.
    bool Rewind();

private:
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};

// A movie path without its extension ("Movies\\x.bik" -> "Movies\\x"), and
// its base name ("x").
FString GetMoviePathStem(const FString& Path);
FString GetMovieBaseName(const FString& Path);

// The file a movie path names: the path itself when it exists, else the same
// name with ".mkv". Game paths ("..\QuorGame\Movies\x.bik"); empty when neither exists.
FString FindMovieFile(const FString& GamePath);
