// Pad record files from bytes: the reader keeps whole frames only, names a
// bad offset inside the data when it stops early, and the frames it keeps
// write back to bytes that read back to the same frames.
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = []
    {
        Fuzz_QuietLog();
        return true;
    }();
    (void)Ready;
    if (Size > (1u << 16))
        return 0;

    TArray<FKeyInfoFrame> Frames;
    int32 BadOffset = -1;
    const bool bWhole = KeyInfo_ParseFrames(std::span<const uint8>(Data, Size), Frames, BadOffset);
    if (!bWhole)
        FUZZ_CHECK(BadOffset >= 0 && size_t(BadOffset) < Size, "the bad offset lies outside the data");

    TArray<uint8> Again;
    KeyInfo_WriteFrames(Frames, Again);
    FUZZ_CHECK(bWhole ? Again.size() <= Size : Again.size() <= size_t(BadOffset),
               "the kept frames take more bytes than they came from");
    TArray<FKeyInfoFrame> Reread;
    int32 Unused = 0;
    FUZZ_CHECK(KeyInfo_ParseFrames(Again, Reread, Unused), "written frames do not read back whole");
    FUZZ_CHECK(Reread.size() == Frames.size(), "written frames read back as another count");
    for (size_t I = 0; I < Frames.size(); ++I)
    {
        FUZZ_CHECK(std::memcmp(&Reread[I].Time, &Frames[I].Time, sizeof(float)) == 0,
                   "a frame's time changed");
        FUZZ_CHECK(Reread[I].Events.size() == Frames[I].Events.size(), "a frame's events changed");
        for (size_t E = 0; E < Frames[I].Events.size(); ++E)
            FUZZ_CHECK(Reread[I].Events[E].Key == Frames[I].Events[E].Key &&
                           Reread[I].Events[E].Event == Frames[I].Events[E].Event,
                       "an event changed");
    }
    return 0;
}
