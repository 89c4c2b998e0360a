/*
 * Moves automation messages over local sockets, turning the results of the shared socket layer
 * into a bool or an EOAReceive with an error text. A socket comes from OA_Connect, or from
 * OA_Listen followed by OA_Accept, can be put through the peer check, and is then owned by an
 * FOAConnection. Send encodes a message and writes its frame whole. Receive reads the fixed-size
 * header, learns the payload's length from it and reads exactly that much before decoding.
 */
#include "Platform/OpenAutomate/OpenAutomateSocket.h"

#include <cerrno>
#include <cstring>

#include <poll.h>

namespace
{
// Reads errno as it stands, so call it straight after the failing call, before anything else can
// change it.
std::string ErrnoText(const char* What)
{
    return std::string(What) + ": " + std::strerror(errno);
}
} // namespace

bool OA_Connect(const std::string& Path, double TimeoutSeconds, FOASocket& Out, std::string& Error)
{
    return LocalSocket_Connect(Path, LocalSocket_DeadlineAfter(TimeoutSeconds), Out, Error) ==
           ELocalSocketResult::Ok;
}

bool OA_Listen(const std::string& Path, FOASocket& Out, std::string& Error)
{
    return LocalSocket_Listen(Path, 1, Out, Error) == ELocalSocketResult::Ok;
}

bool OA_Accept(const FOASocket& Listener, double TimeoutSeconds, FOASocket& Out, std::string& Error,
               int WakeFd, bool* bWoken)
{
    if (bWoken)
        *bWoken = false;
    // Fixed once, outside the loop, so that retries share one time limit instead of starting it
    // afresh.
    const FLocalDeadline Deadline = LocalSocket_DeadlineAfter(TimeoutSeconds);
    for (;;)
    {
        pollfd P[2] = {{Listener.Get(), POLLIN, 0}, {WakeFd, POLLIN, 0}};
        // Without a WakeFd only the listener is polled, and P[1].revents keeps its initial 0.
        const ELocalWait Ready = LocalSocket_WaitForAny(P, WakeFd >= 0 ? 2 : 1, Deadline);
        if (Ready == ELocalWait::Failed)
        {
            Error = ErrnoText("poll");
            return false;
        }
        if (Ready == ELocalWait::TimedOut)
        {
            Error = "no connection within the time limit";
            return false;
        }
        // Tested before the listener, so the wake wins when both are ready and the pending
        // connection is not accepted.
        if (WakeFd >= 0 && P[1].revents != 0)
        {
            if (bWoken)
                *bWoken = true;
            Error = "woken before a connection came";
            return false;
        }
        FOASocket Accepted = LocalSocket_AcceptNow(Listener.Get());
        if (Accepted.IsOpen())
        {
            Out = std::move(Accepted);
            return true;
        }
        // A connection can vanish between the poll and the accept. These codes mean just that, so
        // the loop waits again; any other code ends it.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ECONNABORTED)
        {
            Error = ErrnoText("accept");
            return false;
        }
    }
}

bool OA_CheckPeerIsSameUser(const FOASocket& Socket, std::string& Error)
{
    FLocalPeer Peer;
    if (!LocalSocket_GetPeer(Socket.Get(), Peer))
    {
        Error = ErrnoText("cannot read the peer's credentials");
        return false;
    }
    // The user ids must be equal, so even a peer running as root is refused unless this process is
    // root too.
    if (Peer.Uid != LocalSocket_OwnUid())
    {
        Error = "peer (process " + std::to_string(Peer.Pid) + ") runs as user " + std::to_string(Peer.Uid) +
                ", not " + std::to_string(LocalSocket_OwnUid());
        return false;
    }
    return true;
}

bool FOAConnection::Send(const FOAMessage& Message, double TimeoutSeconds, std::string& Error)
{
    return SendBytes(OA_EncodeFrame(Message), TimeoutSeconds, Error);
}

bool FOAConnection::SendBytes(const std::vector<uint8>& Bytes, double TimeoutSeconds, std::string& Error)
{
    if (!Socket.IsOpen())
    {
        Error = "not connected";
        return false;
    }
    switch (LocalSocket_WriteAll(Socket.Get(), Bytes.data(), Bytes.size(),
                                 LocalSocket_DeadlineAfter(TimeoutSeconds)))
    {
        case ELocalIo::Ok:
            return true;
        case ELocalIo::TimedOut:
            Error = "sending timed out";
            return false;
        case ELocalIo::WaitFailed:
            Error = ErrnoText("poll");
            return false;
        case ELocalIo::Closed:
            Error = "connection closed while sending";
            return false;
        case ELocalIo::Failed:
            break;
    }
    Error = ErrnoText("send");
    return false;
}

namespace
{
// Reads exactly Size bytes. Closed is answered only when the peer closed
// before the first byte and bAtFrameStart is set.
EOAReceive ReadExactly(int Fd, uint8* Data, size_t Size, FLocalDeadline Deadline, bool bAtFrameStart,
                       std::string& Error)
{
    size_t Got = 0;
    switch (LocalSocket_ReadAll(Fd, Data, Size, Deadline, &Got))
    {
        case ELocalIo::Ok:
            return EOAReceive::Ok;
        case ELocalIo::Closed:
            // Got tells an orderly end from a cut frame: 0 bytes of a header is Closed, 5 of its
            // 12 bytes is BadFrame.
            if (bAtFrameStart && Got == 0)
            {
                Error = "connection closed";
                return EOAReceive::Closed;
            }
            Error = "connection closed inside a frame";
            return EOAReceive::BadFrame;
        case ELocalIo::TimedOut:
            Error = "no reply within the time limit";
            return EOAReceive::TimedOut;
        case ELocalIo::WaitFailed:
            Error = ErrnoText("poll");
            return EOAReceive::IoError;
        case ELocalIo::Failed:
            break;
    }
    // Copied first because building the text may overwrite errno.
    const int Cause = errno;
    Error = ErrnoText("recv");
    return Cause == ECONNRESET ? EOAReceive::Closed : EOAReceive::IoError;
}
} // namespace

EOAReceive FOAConnection::Receive(FOAMessage& Out, double TimeoutSeconds, std::string& Error)
{
    if (!Socket.IsOpen())
    {
        Error = "not connected";
        return EOAReceive::IoError;
    }
    // One deadline covers header and payload, so time spent on the header is taken from the
    // payload's.
    const FLocalDeadline Deadline = LocalSocket_DeadlineAfter(TimeoutSeconds);
    uint8 Header[OAFrameHeaderSize];
    EOAReceive R = ReadExactly(Socket.Get(), Header, sizeof(Header), Deadline, true, Error);
    if (R != EOAReceive::Ok)
        return R;
    EOAMessage Kind = EOAMessage::Ack;
    uint32 Size = 0;
    if (!OA_DecodeHeader(Header, Kind, Size, Error))
        return EOAReceive::BadFrame;
    // Size is used only after the header has been accepted; it is 0 for kinds without fields.
    std::vector<uint8> Payload(Size);
    // A close here is BadFrame even before the first payload byte, since the header has already
    // been read.
    R = ReadExactly(Socket.Get(), Payload.data(), Payload.size(), Deadline, false, Error);
    if (R != EOAReceive::Ok)
        return R;
    return OA_DecodePayload(Kind, Payload.data(), Payload.size(), Out, Error) ? EOAReceive::Ok
                                                                              : EOAReceive::BadFrame;
}
