/*
 * Decodes Ogg Vorbis bytes held in memory into interleaved 16-bit samples. A small cursor over the
 * caller's bytes takes the place of a file, and the read, seek and tell callbacks let
 * libvorbisfile walk it. Open must succeed before Read yields frames; a fault in Read closes the
 * decoder, so later reads answer 0 as at the end of the stream. DecodeVorbis drives the same class
 * in a loop to gather a whole wave.
 */
#include "Platform/Audio/VorbisDecoder.h"

#include "Platform/Core/Math.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace
{
// Pos stays between 0 and Size, because reads stop at the end and seeks outside are refused; Size
// - Pos therefore never wraps.
struct FMemoryStream
{
    const uint8* Data = nullptr;
    size_t Size = 0;
    size_t Pos = 0;
};

size_t MemoryRead(void* Ptr, size_t ElementSize, size_t Count, void* Source)
{
    FMemoryStream& S = *static_cast<FMemoryStream*>(Source);
    if (ElementSize == 0)
        return 0;
    // As with fread, only whole elements count: with 10 bytes left and elements of 4, two are
    // copied, Pos moves by 8 and the last 2 bytes stay unread.
    const size_t Elements = Min(Count, (S.Size - S.Pos) / ElementSize);
    if (Elements > 0)
        std::memcpy(Ptr, S.Data + S.Pos, Elements * ElementSize);
    S.Pos += Elements * ElementSize;
    return Elements;
}

int MemorySeek(void* Source, ogg_int64_t Offset, int Whence)
{
    FMemoryStream& S = *static_cast<FMemoryStream*>(Source);
    int64 Base = 0;
    if (Whence == SEEK_CUR)
        Base = int64(S.Pos);
    else if (Whence == SEEK_END)
        Base = int64(S.Size);
    const int64 Target = Base + Offset;
    // Size itself is a valid target, since vorbisfile seeks to the end to measure a stream. A
    // refused seek leaves Pos where it was.
    if (Target < 0 || Target > int64(S.Size))
        return -1;
    S.Pos = size_t(Target);
    return 0;
}

long MemoryTell(void* Source)
{
    return long(static_cast<FMemoryStream*>(Source)->Pos);
}

const TCHAR* VorbisErrorText(int Code)
{
    switch (Code)
    {
        case OV_ENOTVORBIS:
            return TEXT("not Ogg Vorbis data");
        case OV_EBADHEADER:
            return TEXT("bad Vorbis header");
        case OV_EVERSION:
            return TEXT("unknown Vorbis version");
        case OV_EREAD:
            return TEXT("read fault");
        case OV_EFAULT:
            return TEXT("decoder fault");
        case OV_EBADLINK:
            return TEXT("bad stream link");
        default:
            return TEXT("does not decode");
    }
}
} // namespace

// File keeps a pointer to Stream while it is open, so both live in this heap-held state, where
// their addresses do not change.
struct FVorbisDecoder::FState
{
    OggVorbis_File File{};
    FMemoryStream Stream;
    bool bOpen = false;
    int32 Link = 0;
};

FVorbisDecoder::FVorbisDecoder() : State(std::make_unique<FState>()) {}

FVorbisDecoder::~FVorbisDecoder()
{
    if (State->bOpen)
        ov_clear(&State->File);
}

bool FVorbisDecoder::IsOpen() const
{
    return State->bOpen;
}

bool FVorbisDecoder::Open(const uint8* Data, size_t Size, FString& OutError)
{
    if (State->bOpen)
    {
        ov_clear(&State->File);
        State->bOpen = false;
    }
    State->Stream = {Data, Size, 0};
    // There is no close callback: the bytes belong to the caller and ov_clear leaves them alone.
    const ov_callbacks Callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    const int Result = ov_open_callbacks(&State->Stream, &State->File, nullptr, 0, Callbacks);
    // vorbisfile releases File itself when opening fails, so there is nothing to clear and bOpen
    // stays false.
    if (Result < 0)
    {
        OutError = VorbisErrorText(Result);
        return false;
    }
    State->bOpen = true;
    const vorbis_info* Info = ov_info(&State->File, -1);
    Channels = Info ? Info->channels : 0;
    SampleRate = Info ? int32(Info->rate) : 0;
    // File is open from here on, so each refusal has to clear it and reset bOpen.
    if (Channels < 1 || Channels > 2)
    {
        OutError = FString::Printf(TEXT("%d channels (only mono and stereo play)"), Channels);
        ov_clear(&State->File);
        State->bOpen = false;
        return false;
    }
    if (SampleRate < 8000 || SampleRate > 192000)
    {
        OutError = FString::Printf(TEXT("sample rate %d Hz out of range"), SampleRate);
        ov_clear(&State->File);
        State->bOpen = false;
        return false;
    }
    const ogg_int64_t Total = ov_seekable(&State->File) ? ov_pcm_total(&State->File, -1) : OV_EINVAL;
    TotalFrames = Total >= 0 ? int64(Total) : -1;
    State->Link = 0;
    return true;
}

int32 FVorbisDecoder::Read(int16* Out, int32 MaxFrames, FString& OutError)
{
    if (!State->bOpen || MaxFrames <= 0)
        return 0;
    int32 Frames = 0;
    int32 Holes = 0;
    while (Frames < MaxFrames)
    {
        int Link = 0;
        // ov_read counts in bytes and may return less than asked, hence the loop. For stereo, 4096
        // frames are 16384 bytes; if 4096 bytes come back, that is 1024 frames and 3072 are still
        // wanted. The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples.
        const int BytesWanted = (MaxFrames - Frames) * Channels * int(sizeof(int16));
        const long Got = ov_read(&State->File, reinterpret_cast<char*>(Out + size_t(Frames) * Channels),
                                 BytesWanted, 0, 2, 1, &Link);
        if (Got == 0)
            break;
        // A hole is a gap in the data that decoding can step over. One call skips up to 63 of
        // them; the 64th falls through to the fault below.
        if (Got == OV_HOLE && ++Holes < 64)
            continue;
        if (Got < 0)
        {
            OutError = VorbisErrorText(int(Got));
            ov_clear(&State->File);
            State->bOpen = false;
            return -1;
        }
        const vorbis_info* Info = ov_info(&State->File, Link);
        // A chained stream may change format at a link. Buffer sizes rest on the channel count
        // from Open, so a change ends decoding, and frames already decoded in this call are not
        // reported.
        if (!Info || Info->channels != Channels || int32(Info->rate) != SampleRate)
        {
            OutError = TEXT("the stream changes its format part way");
            ov_clear(&State->File);
            State->bOpen = false;
            return -1;
        }
        Frames += int32(Got / (Channels * int(sizeof(int16))));
    }
    return Frames;
}

bool FVorbisDecoder::Rewind()
{
    return State->bOpen && ov_seekable(&State->File) && ov_pcm_seek(&State->File, 0) == 0;
}

bool DecodeVorbis(const uint8* Data, size_t Size, FDecodedWave& Out, FString& OutError)
{
    Out = {};
    FVorbisDecoder Decoder;
    if (!Decoder.Open(Data, Size, OutError))
        return false;
    const int32 Channels = Decoder.GetChannels();
    const int64 MaxFrames = int64(GMaxWaveSeconds * float(Decoder.GetSampleRate()));
    TArray<int16> Samples;
    constexpr int32 Chunk = 4096;
    for (;;)
    {
        const size_t At = Samples.size();
        Samples.resize(At + size_t(Chunk) * Channels);
        const int32 Got = Decoder.Read(Samples.data() + At, Chunk, OutError);
        if (Got < 0)
            return false;
        Samples.resize(At + size_t(Got) * Channels);
        if (Got == 0)
            break;
        // The check follows the append, so Samples may pass the limit by at most one chunk. At
        // 44100 Hz the limit is 600 x 44100 = 26460000 frames.
        if (int64(Samples.size()) / Channels > MaxFrames)
        {
            OutError = FString::Printf(TEXT("longer than %d seconds"), int32(GMaxWaveSeconds));
            return false;
        }
    }
    if (Samples.empty())
    {
        OutError = TEXT("holds no samples");
        return false;
    }
    Out.Channels = Channels;
    Out.SampleRate = Decoder.GetSampleRate();
    Out.Samples = std::move(Samples);
    return true;
}
