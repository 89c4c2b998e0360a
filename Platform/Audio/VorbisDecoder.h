// Ogg Vorbis decoding over libvorbisfile, from bytes held in memory.
#pragma once

#include "Platform/Core/FString.h"

#include <memory>

// Interleaved 16-bit samples of a whole decoded wave.
struct FDecodedWave
{
    int32 Channels = 0;
    int32 SampleRate = 0;
    TArray<int16> Samples; // Frames x Channels

    int64 GetFrames() const { return Channels > 0 ? int64(Samples.size()) / Channels : 0; }
};

// Waves play with one or two channels, 8 to 192 kHz, at most this long.
inline constexpr float GMaxWaveSeconds = 600.0f;

class FVorbisDecoder
{
public:
    FVorbisDecoder();
    ~FVorbisDecoder();
    FVorbisDecoder(const FVorbisDecoder&) = delete;
    FVorbisDecoder& operator=(const FVorbisDecoder&) = delete;

    // Opens the stream in Data (kept alive by the caller while decoding).
    // False with OutError when the bytes are not Ogg Vorbis or the format
    // does not play (channel count, rate).
    bool Open(const uint8* Data, size_t Size, FString& OutError);
    bool IsOpen() const;

    int32 GetChannels() const { return Channels; }
    int32 GetSampleRate() const { return SampleRate; }
    // The frame count the stream states; -1 when it states none.
    int64 GetTotalFrames() const { return TotalFrames; }

    // Decodes up to MaxFrames frames into Out (MaxFrames x channels
    // samples): the frames decoded, 0 at the end, -1 on a fault (OutError
    // names it; the stream is then at its end).
    int32 Read(int16* Out, int32 MaxFrames, FString& OutError);
    // Back to the first frame; false when the stream cannot seek.
    bool Rewind();

private:
    struct FState;
    std::unique_ptr<FState> State;
    int32 Channels = 0;
    int32 SampleRate = 0;
    int64 TotalFrames = -1;
};

// Decodes all of Data. False with OutError when it does not decode, holds no
// frames or is longer than GMaxWaveSeconds; Out is then empty.
bool DecodeVorbis(const uint8* Data, size_t Size, FDecodedWave& Out, FString& OutError);
