// Automation frames from bytes: header and payload decoding; a message that
// decodes is encoded again, and that frame must decode to the same frame.
#include "Platform/OpenAutomate/OpenAutomateProtocol.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

namespace
{
bool Decode(const uint8_t* Data, size_t Size, FOAMessage& Out)
{
    if (Size < OAFrameHeaderSize)
        return false;
    EOAMessage Kind{};
    uint32 PayloadSize = 0;
    std::string Error;
    if (!OA_DecodeHeader(Data, Kind, PayloadSize, Error))
    {
        FUZZ_CHECK(!Error.empty(), "a refused header names no fault");
        return false;
    }
    FUZZ_CHECK(PayloadSize <= OAMaxPayload, "a header passed with a payload over the limit");
    const size_t Rest = Size - OAFrameHeaderSize;
    if (!OA_DecodePayload(Kind, Data + OAFrameHeaderSize, std::min<size_t>(Rest, PayloadSize), Out, Error))
    {
        FUZZ_CHECK(!Error.empty(), "a refused payload names no fault");
        return false;
    }
    return Rest >= PayloadSize;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), true);
    (void)Ready;
    FOAMessage Message;
    if (!Decode(Data, Size, Message))
        return 0;
    const std::vector<uint8> Frame = OA_EncodeFrame(Message);
    FOAMessage Again;
    FUZZ_CHECK(Decode(Frame.data(), Frame.size(), Again), "a frame the encoder made does not decode");
    FUZZ_CHECK(OA_EncodeFrame(Again) == Frame, "a frame changes when it is decoded and encoded again");
    return 0;
}
