#include "Platform/OpenAutomate/OpenAutomateSocket.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
using FClock = std::chrono::steady_clock;

FClock::time_point DeadlineAfter(double Seconds)
{
    const double Clamped = Seconds < 0.0 ? 0.0 : Seconds;
    return FClock::now() +
           std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Clamped));
}

// Milliseconds left until Deadline, at least 0.
int MillisecondsLeft(FClock::time_point Deadline)
{
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - FClock::now()).count();
    return Left <= 0 ? 0 : (Left > 60000 ? 60000 : static_cast<int>(Left));
}

std::string ErrnoText(const char* What)
{
    return std::string(What) + ": " + std::strerror(errno);
}

// Waits for Events on Fd until Deadline: 1 ready, 0 timed out, -1 error.
int WaitFor(int Fd, short Events, FClock::time_point Deadline)
{
    for (;;)
    {
        pollfd P{Fd, Events, 0};
        const int N = poll(&P, 1, MillisecondsLeft(Deadline));
        if (N > 0)
            return 1;
        if (N == 0)
        {
            if (FClock::now() >= Deadline)
                return 0;
            continue;
        }
        if (errno != EINTR)
            return -1;
    }
}

bool MakeAddress(const std::string& Path, sockaddr_un& Address, std::string& Error)
{
    std::memset(&Address, 0, sizeof(Address));
    Address.sun_family = AF_UNIX;
    if (Path.empty())
    {
        Error = "no socket path";
        return false;
    }
    if (Path.find('\0') != std::string::npos)
    {
        Error = "socket path holds a NUL byte";
        return false;
    }
    if (Path.size() >= sizeof(Address.sun_path))
    {
        Error = "socket path '" + Path + "' is longer than " + std::to_string(sizeof(Address.sun_path) - 1) +
                " bytes";
        return false;
    }
    std::memcpy(Address.sun_path, Path.data(), Path.size());
    return true;
}

// Fills Address for Path and opens a non-blocking stream socket into S.
bool OpenStreamSocket(const std::string& Path, sockaddr_un& Address, FOASocket& S, std::string& Error)
{
    if (!MakeAddress(Path, Address, Error))
        return false;
    S = FOASocket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!S.IsOpen())
    {
        Error = ErrnoText("socket");
        return false;
    }
    return true;
}
} // namespace

FOASocket& FOASocket::operator=(FOASocket&& Other) noexcept
{
    if (this != &Other)
    {
        Close();
        Fd = Other.Release();
    }
    return *this;
}

int FOASocket::Release()
{
    const int R = Fd;
    Fd = -1;
    return R;
}

void FOASocket::Close()
{
    if (Fd >= 0)
    {
        ::close(Fd);
        Fd = -1;
    }
}

bool OA_Connect(const std::string& Path, double TimeoutSeconds, FOASocket& Out, std::string& Error)
{
    sockaddr_un Address;
    FOASocket S;
    if (!OpenStreamSocket(Path, Address, S, Error))
        return false;
    if (::connect(S.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
    {
        if (errno != EINPROGRESS)
        {
            Error = ErrnoText(("cannot connect to '" + Path + "'").c_str());
            return false;
        }
        const int Ready = WaitFor(S.Get(), POLLOUT, DeadlineAfter(TimeoutSeconds));
        if (Ready <= 0)
        {
            Error = Ready == 0 ? "connecting to '" + Path + "' timed out" : ErrnoText("poll");
            return false;
        }
        int SocketError = 0;
        socklen_t Len = sizeof(SocketError);
        if (::getsockopt(S.Get(), SOL_SOCKET, SO_ERROR, &SocketError, &Len) != 0 || SocketError != 0)
        {
            errno = SocketError;
            Error = ErrnoText(("cannot connect to '" + Path + "'").c_str());
            return false;
        }
    }
    Out = std::move(S);
    return true;
}

bool OA_Listen(const std::string& Path, FOASocket& Out, std::string& Error)
{
    sockaddr_un Address;
    FOASocket S;
    if (!OpenStreamSocket(Path, Address, S, Error))
        return false;
    if (::bind(S.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
    {
        Error = ErrnoText(("cannot listen at '" + Path + "'").c_str());
        return false;
    }
    if (::listen(S.Get(), 1) != 0)
    {
        Error = ErrnoText("listen");
        return false;
    }
    Out = std::move(S);
    return true;
}

bool OA_Accept(const FOASocket& Listener, double TimeoutSeconds, FOASocket& Out, std::string& Error,
               int WakeFd, bool* bWoken)
{
    if (bWoken)
        *bWoken = false;
    const FClock::time_point Deadline = DeadlineAfter(TimeoutSeconds);
    for (;;)
    {
        pollfd P[2] = {{Listener.Get(), POLLIN, 0}, {WakeFd, POLLIN, 0}};
        const int N = ::poll(P, WakeFd >= 0 ? 2 : 1, MillisecondsLeft(Deadline));
        if (N < 0)
        {
            if (errno == EINTR)
                continue;
            Error = ErrnoText("poll");
            return false;
        }
        if (N == 0)
        {
            if (FClock::now() < Deadline)
                continue;
            Error = "no connection within the time limit";
            return false;
        }
        if (WakeFd >= 0 && P[1].revents != 0)
        {
            if (bWoken)
                *bWoken = true;
            Error = "woken before a connection came";
            return false;
        }
        const int Fd = ::accept4(Listener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (Fd >= 0)
        {
            Out = FOASocket(Fd);
            return true;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
        {
            Error = ErrnoText("accept");
            return false;
        }
    }
}

bool OA_CheckPeerIsSameUser(const FOASocket& Socket, std::string& Error)
{
    ucred Cred{};
    socklen_t Len = sizeof(Cred);
    if (::getsockopt(Socket.Get(), SOL_SOCKET, SO_PEERCRED, &Cred, &Len) != 0 || Len != sizeof(Cred))
    {
        Error = ErrnoText("cannot read the peer's credentials");
        return false;
    }
    if (Cred.uid != ::getuid())
    {
        Error = "peer (process " + std::to_string(Cred.pid) + ") runs as user " + std::to_string(Cred.uid) +
                ", not " + std::to_string(::getuid());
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
    const FClock::time_point Deadline = DeadlineAfter(TimeoutSeconds);
    size_t Sent = 0;
    while (Sent < Bytes.size())
    {
        const ssize_t N = ::send(Socket.Get(), Bytes.data() + Sent, Bytes.size() - Sent, MSG_NOSIGNAL);
        if (N > 0)
        {
            Sent += static_cast<size_t>(N);
            continue;
        }
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            const int Ready = WaitFor(Socket.Get(), POLLOUT, Deadline);
            if (Ready == 0)
            {
                Error = "sending timed out";
                return false;
            }
            if (Ready < 0)
            {
                Error = ErrnoText("poll");
                return false;
            }
            continue;
        }
        Error = N < 0 ? ErrnoText("send") : "connection closed while sending";
        return false;
    }
    return true;
}

namespace
{
// Reads exactly Size bytes. Closed is answered only when the peer closed
// before the first byte and bAtFrameStart is set.
EOAReceive ReadExactly(int Fd, uint8* Data, size_t Size, FClock::time_point Deadline, bool bAtFrameStart,
                       std::string& Error)
{
    size_t Got = 0;
    while (Got < Size)
    {
        const ssize_t N = ::recv(Fd, Data + Got, Size - Got, 0);
        if (N > 0)
        {
            Got += static_cast<size_t>(N);
            continue;
        }
        if (N == 0)
        {
            if (bAtFrameStart && Got == 0)
            {
                Error = "connection closed";
                return EOAReceive::Closed;
            }
            Error = "connection closed inside a frame";
            return EOAReceive::BadFrame;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            const int Ready = WaitFor(Fd, POLLIN, Deadline);
            if (Ready == 0)
            {
                Error = "no reply within the time limit";
                return EOAReceive::TimedOut;
            }
            if (Ready < 0)
            {
                Error = ErrnoText("poll");
                return EOAReceive::IoError;
            }
            continue;
        }
        Error = ErrnoText("recv");
        return errno == ECONNRESET ? EOAReceive::Closed : EOAReceive::IoError;
    }
    return EOAReceive::Ok;
}
} // namespace

EOAReceive FOAConnection::Receive(FOAMessage& Out, double TimeoutSeconds, std::string& Error)
{
    if (!Socket.IsOpen())
    {
        Error = "not connected";
        return EOAReceive::IoError;
    }
    const FClock::time_point Deadline = DeadlineAfter(TimeoutSeconds);
    uint8 Header[OAFrameHeaderSize];
    EOAReceive R = ReadExactly(Socket.Get(), Header, sizeof(Header), Deadline, true, Error);
    if (R != EOAReceive::Ok)
        return R;
    EOAMessage Kind = EOAMessage::Ack;
    uint32 Size = 0;
    if (!OA_DecodeHeader(Header, Kind, Size, Error))
        return EOAReceive::BadFrame;
    std::vector<uint8> Payload(Size);
    R = ReadExactly(Socket.Get(), Payload.data(), Payload.size(), Deadline, false, Error);
    if (R != EOAReceive::Ok)
        return R;
    return OA_DecodePayload(Kind, Payload.data(), Payload.size(), Out, Error) ? EOAReceive::Ok
                                                                              : EOAReceive::BadFrame;
}
