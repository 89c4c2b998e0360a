// Movie files from bytes, opened and decoded as the player does: every
// picture that comes out has the size the clip promised, in order; a refused
// file names its fault; a playback of the bytes ends or is dropped without
// hanging. Seeds: a sample clip, its cut-off head, text and an empty file.
#include "Platform/Movie/MovieDecoder.h"
#include "Platform/Movie/MoviePlayback.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), true);
    (void)Ready;
    Fuzz_WriteScratchFile("QuorGame/CookedPC/input.mkv", Data, Size);
    const std::string Path = (Fuzz_ScratchTree() / "QuorGame/CookedPC/input.mkv").string();

    FMovieDecoder Decoder;
    FString Error;
    if (Decoder.Open(Path, Error))
    {
        FUZZ_CHECK(Decoder.GetSizeX() > 0 && Decoder.GetSizeY() > 0, "an opened movie has no picture size");
        FUZZ_CHECK(Decoder.GetFrameRate() > 0.0, "an opened movie has no frame rate");
        FMovieVideoFrame Frame;
        int64 Sound = 0;
        const FMovieAudioCallback OnAudio = [&](const int16* Samples, int32 N)
        {
            FUZZ_CHECK(Samples && N > 0, "empty sound was delivered");
            Sound += N;
        };
        for (int32 N = 0; N < 64 && Decoder.DecodeVideoFrame(Frame, OnAudio, Error); ++N)
        {
            FUZZ_CHECK(Frame.FrameNumber == N, "pictures came out of order");
            FUZZ_CHECK(Frame.SizeX == Decoder.GetSizeX() && Frame.SizeY == Decoder.GetSizeY() &&
                           Frame.Pixels.size() == size_t(Frame.SizeX) * Frame.SizeY * 4,
                       "a picture does not have the clip's size");
        }
        Decoder.Rewind();
    }
    else
        FUZZ_CHECK(!Error.IsEmpty(), "a refused movie names no fault");

    // As the player plays it, looping: a few frames, then dropped.
    FSilentMovieAudioSink Sink;
    FMoviePlaybackDesc Desc;
    Desc.Name = TEXT("input.mkv");
    Desc.NativePath = Path;
    Desc.bLoop = true;
    Desc.AudioSink = &Sink;
    FMoviePlayback Playback(std::move(Desc));
    for (int32 N = 0; N < 4 && !Playback.IsFinished(); ++N)
        Playback.Tick(0.1f);
    return 0;
}
