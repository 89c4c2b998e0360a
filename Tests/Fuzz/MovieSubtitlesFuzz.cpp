// Subtitle files from bytes, read as the player reads the file beside a
// clip: every line kept has an end after its start and some text, and the
// line active at a time is one whose span holds it.
#include "Platform/Movie/MovieSubtitles.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), true);
    (void)Ready;
    Fuzz_WriteScratchFile("QuorGame/CookedPC/input.txt", Data, Size);
    FMovieSubtitles Subtitles;
    FUZZ_CHECK(Subtitles.LoadForMovie(TEXT("..\\QuorGame\\CookedPC\\input.bik")),
               "the file beside the clip was not read");
    for (const FMovieSubtitleLine& Line : Subtitles.GetLines())
    {
        FUZZ_CHECK(Line.EndMs > Line.StartMs && Line.StartMs >= 0, "a kept line has no time span");
        FUZZ_CHECK(!Line.Text.IsEmpty(), "a kept line has no text");
        FUZZ_CHECK(!Subtitles.GetActiveLine(Line.StartMs).IsEmpty(), "no line is active at a line's start");
        FUZZ_CHECK(!Subtitles.GetActiveLine(Line.EndMs - 1).IsEmpty(),
                   "no line is active before a line's end");
    }
    return 0;
}
