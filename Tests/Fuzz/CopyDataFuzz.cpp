// Window-data messages from bytes, sent to an endpoint over a real local
// connection. Byte 0 says whether the sender closes the connection after
// sending (bit 0 set) or keeps it open; the rest is what it sends. A poll must
// never wait for a sender, and a handled message holds exactly what its
// header promised.
#include "Platform/Core/LocalSocket.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Win32/CopyData.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

namespace
{
constexpr size_t MaxSent = 64 << 10; // stays below what the socket buffers without a reader
constexpr double PollSeconds = 0.5;

void PollOnce(FCopyDataEndpoint& Endpoint)
{
    const double Start = appSeconds();
    Endpoint.Poll(
        [](const COPYDATASTRUCT& Message)
        {
            FUZZ_CHECK(Message.cbData <= COPYDATA_MAX_SIZE, "a handled message is over the size limit");
            FUZZ_CHECK(Message.cbData == 0 || Message.lpData, "a handled message has no data");
            volatile uint8 Sum = 0;
            for (DWORD I = 0; I < Message.cbData; ++I)
                Sum = uint8(Sum + static_cast<const uint8*>(Message.lpData)[I]);
        });
    FUZZ_CHECK(appSeconds() - Start < PollSeconds, "a poll of the data endpoint waited for a sender");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static FCopyDataEndpoint* Endpoint = []
    {
        Fuzz_QuietLog();
        auto* E = new FCopyDataEndpoint;
        FString Error;
        if (!E->OpenAt((Fuzz_ScratchTree() / "fuzz.sock").string(), &Error))
            Fuzz_Fail("cannot open the data endpoint");
        return E;
    }();
    if (Size == 0)
        return 0;
    const bool bClose = (Data[0] & 1) != 0;
    const size_t Sent = std::min(Size - 1, MaxSent);

    FLocalSocket Sender;
    std::string Error;
    if (LocalSocket_Connect(Endpoint->GetPath(), LocalSocket_DeadlineAfter(1.0), Sender, Error) !=
        ELocalSocketResult::Ok)
        Fuzz_Fail("cannot connect to the data endpoint");
    if (Sent > 0)
        LocalSocket_WriteAll(Sender.Get(), Data + 1, Sent, LocalSocket_DeadlineAfter(1.0));
    if (bClose)
        Sender.Close();
    PollOnce(*Endpoint);
    Sender.Close();
    PollOnce(*Endpoint);
    return 0;
}
