// Ogg Vorbis bytes decoded as the wave import decodes them, whole, then
// streamed with a rewind as long waves play.
#include "Platform/Audio/VorbisDecoder.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FDecodedWave Wave;
    FString Error;
    if (DecodeVorbis(Data, Size, Wave, Error))
    {
        FUZZ_CHECK(Wave.Channels == 1 || Wave.Channels == 2,
                   "decoded wave has a channel count that does not play");
        FUZZ_CHECK(Wave.GetFrames() > 0, "decoded wave holds no frames");
    }
    else
        FUZZ_CHECK(!Error.IsEmpty(), "refused wave names no fault");

    FVorbisDecoder Decoder;
    if (!Decoder.Open(Data, Size, Error))
        return 0;
    TArray<int16> Chunk(size_t(1024) * Decoder.GetChannels());
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        int64 Frames = 0;
        int32 Got = 0;
        while ((Got = Decoder.Read(Chunk.data(), 1024, Error)) > 0 && Frames < 44100 * 20)
            Frames += Got;
        if (Got < 0 || !Decoder.Rewind())
            break;
    }
    return 0;
}
