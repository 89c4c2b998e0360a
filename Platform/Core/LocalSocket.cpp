/*
 * Opens Unix stream sockets in non-blocking mode and puts the waiting into poll, bounded by a
 * deadline. Listening and connecting share OpenStream, and whole-buffer reads and writes share
 * TransferAll. Failures come back as enum values, with errno kept for the caller and, where a path
 * is involved, often a message. A server calls LocalSocket_RemoveStale before LocalSocket_Listen,
 * because a socket's file outlives the process that made it.
 */
#include "Platform/Core/LocalSocket.h"

#include "Platform/Core/Math.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
std::string ErrnoText(const std::string& What)
{
    return What + ": " + std::strerror(errno);
}

ELocalSocketResult OpenStream(const std::string& Path, sockaddr_un& Address, FLocalSocket& S,
                              std::string& Error)
{
    if (!LocalSocket_MakeAddress(Path, Address, Error))
        return ELocalSocketResult::BadPath;
    S = FLocalSocket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!S.IsOpen())
    {
        Error = ErrnoText("socket");
        return ELocalSocketResult::NoSocket;
    }
    return ELocalSocketResult::Ok;
}

// Closes S and keeps errno as the failure left it.
void CloseKeepingErrno(FLocalSocket& S)
{
    // close may overwrite errno, and callers look at it after the function has returned.
    const int Saved = errno;
    S.Close();
    errno = Saved;
}
} // namespace

FLocalDeadline LocalSocket_DeadlineAfter(double Seconds)
{
    // A negative time counts as 0, giving a deadline that has already come; waits then check once
    // without sleeping.
    return FLocalClock::now() + std::chrono::duration_cast<FLocalClock::duration>(
                                    std::chrono::duration<double>(Max(Seconds, 0.0)));
}

int LocalSocket_MillisecondsLeft(FLocalDeadline Deadline)
{
    // Rounded up: with 0.4 ms left, rounding down would give 0 and poll would spin without
    // sleeping until the deadline.
    const auto Left = std::chrono::ceil<std::chrono::milliseconds>(Deadline - FLocalClock::now()).count();
    return static_cast<int>(Clamp<decltype(Left)>(Left, 0, 60000));
}

ELocalWait LocalSocket_WaitForAny(pollfd* Fds, size_t Count, FLocalDeadline Deadline)
{
    for (;;)
    {
        // The time left is worked out afresh on each pass, so interrupted waits do not extend the
        // deadline. A wait of 150 seconds polls for 60, 60 and 30.
        const int N = ::poll(Fds, static_cast<nfds_t>(Count), LocalSocket_MillisecondsLeft(Deadline));
        if (N > 0)
            return ELocalWait::Ready;
        if (N == 0)
        {
            if (FLocalClock::now() >= Deadline)
                return ELocalWait::TimedOut;
            continue; // long waits are taken a minute at a time
        }
        if (errno != EINTR)
            return ELocalWait::Failed;
    }
}

ELocalWait LocalSocket_WaitFor(int Fd, short Events, FLocalDeadline Deadline)
{
    pollfd P{Fd, Events, 0};
    const ELocalWait R = LocalSocket_WaitForAny(&P, 1, Deadline);
    // poll counts an invalid descriptor as ready, which would send the caller on to use it.
    // Hang-ups and errors do stay Ready, because the next call on the socket reports them.
    if (R == ELocalWait::Ready && (P.revents & POLLNVAL) != 0)
    {
        errno = EBADF;
        return ELocalWait::Failed;
    }
    return R;
}

FLocalSocket& FLocalSocket::operator=(FLocalSocket&& Other) noexcept
{
    if (this != &Other)
    {
        // The descriptor held so far is closed first, then Other gives up its own, so each
        // descriptor has one owner. Without the self-check, assigning a socket to itself would
        // close it.
        Close();
        Fd = Other.Release();
    }
    return *this;
}

// Hands the descriptor to the caller, who must close it from then on.
int FLocalSocket::Release()
{
    const int R = Fd;
    Fd = -1;
    return R;
}

void FLocalSocket::Close()
{
    if (Fd >= 0)
    {
        ::close(Fd);
        // Cleared because the system reuses descriptor numbers; closing the old number again could
        // hit an unrelated file.
        Fd = -1;
    }
}

bool LocalSocket_MakeAddress(const std::string& Path, sockaddr_un& Address, std::string& Error)
{
    // The zeroed structure supplies the NUL that ends the path, as the memcpy below copies only
    // the path's own bytes.
    std::memset(&Address, 0, sizeof(Address));
    Address.sun_family = AF_UNIX;
    if (Path.empty())
    {
        errno = EINVAL;
        Error = "no socket path";
        return false;
    }
    // The kernel would end the path at an inner NUL and use a different, shorter name.
    if (Path.find('\0') != std::string::npos)
    {
        errno = EINVAL;
        Error = "socket path holds a NUL byte";
        return false;
    }
    // One byte is kept for the closing NUL: Linux has 108 bytes here, so 107 is the longest path.
    if (Path.size() >= sizeof(Address.sun_path))
    {
        errno = ENAMETOOLONG;
        Error = "socket path '" + Path + "' is longer than " + std::to_string(sizeof(Address.sun_path) - 1) +
                " bytes";
        return false;
    }
    std::memcpy(Address.sun_path, Path.data(), Path.size());
    return true;
}

ELocalSocketResult LocalSocket_Listen(const std::string& Path, int Backlog, FLocalSocket& Out,
                                      std::string& Error)
{
    sockaddr_un Address;
    FLocalSocket S;
    const ELocalSocketResult Opened = OpenStream(Path, Address, S, Error);
    if (Opened != ELocalSocketResult::Ok)
        return Opened;
    // bind creates the socket's file and fails if the path already exists, even when no process
    // listens there any more.
    if (::bind(S.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
    {
        Error = ErrnoText("cannot listen at '" + Path + "'");
        CloseKeepingErrno(S);
        return ELocalSocketResult::BindFailed;
    }
    if (::listen(S.Get(), Backlog) != 0)
    {
        Error = ErrnoText("listen");
        CloseKeepingErrno(S);
        return ELocalSocketResult::ListenFailed;
    }
    Out = std::move(S);
    return ELocalSocketResult::Ok;
}

ELocalSocketResult LocalSocket_Connect(const std::string& Path, FLocalDeadline Deadline, FLocalSocket& Out,
                                       std::string& Error)
{
    sockaddr_un Address;
    FLocalSocket S;
    const ELocalSocketResult Opened = OpenStream(Path, Address, S, Error);
    if (Opened != ELocalSocketResult::Ok)
        return Opened;
    int R;
    while ((R = ::connect(S.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof(Address))) != 0 &&
           errno == EINTR)
    {
    }
    if (R != 0)
    {
        if (errno != EINPROGRESS)
        {
            // A full queue leaves the socket unconnected: it is not a connection to wait for.
            const ELocalSocketResult Why =
                errno == EAGAIN ? ELocalSocketResult::Busy : ELocalSocketResult::ConnectFailed;
            Error = ErrnoText("cannot connect to '" + Path + "'");
            CloseKeepingErrno(S);
            return Why;
        }
        const ELocalWait Ready = LocalSocket_WaitFor(S.Get(), POLLOUT, Deadline);
        if (Ready != ELocalWait::Ready)
        {
            if (Ready == ELocalWait::TimedOut)
            {
                errno = ETIMEDOUT;
                Error = "connecting to '" + Path + "' timed out";
            }
            else
                Error = ErrnoText("poll");
            CloseKeepingErrno(S);
            return Ready == ELocalWait::TimedOut ? ELocalSocketResult::TimedOut
                                                 : ELocalSocketResult::WaitFailed;
        }
        int SocketError = 0;
        socklen_t Len = sizeof(SocketError);
        // Being writable only says that the attempt has ended. SO_ERROR tells how, and 0 means
        // connected.
        if (::getsockopt(S.Get(), SOL_SOCKET, SO_ERROR, &SocketError, &Len) != 0 || SocketError != 0)
        {
            // If getsockopt itself failed, errno already holds the reason and SocketError is still
            // 0.
            if (SocketError != 0)
                errno = SocketError;
            Error = ErrnoText("cannot connect to '" + Path + "'");
            CloseKeepingErrno(S);
            return ELocalSocketResult::ConnectFailed;
        }
    }
    Out = std::move(S);
    return ELocalSocketResult::Ok;
}

FLocalSocket LocalSocket_AcceptNow(int ListenFd)
{
    for (;;)
    {
        // Accepted sockets do not inherit these flags from the listener on Linux, so they are set
        // again. With nobody waiting the result is a closed socket and errno is EAGAIN.
        const int Fd = ::accept4(ListenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (Fd >= 0 || errno != EINTR)
            return FLocalSocket(Fd);
    }
}

namespace
{
// Moves Size bytes with Transfer (send or recv), waiting for Event whenever
// the socket would block, until done, closed, failed or past the deadline.
template <class FTransfer>
ELocalIo TransferAll(int Fd, size_t Size, short Event, FLocalDeadline Deadline, size_t* OutDone,
                     FTransfer Transfer)
{
    size_t Done = 0;
    ELocalIo Result = ELocalIo::Ok;
    while (Done < Size)
    {
        // The transfer is tried before any wait, so the deadline matters only when the socket
        // would block; bytes already there are still moved after it has passed. Size 0 returns Ok
        // without touching the socket.
        const ssize_t N = Transfer(Done);
        if (N > 0)
        {
            Done += static_cast<size_t>(N);
            continue;
        }
        if (N == 0)
        {
            Result = ELocalIo::Closed;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            const ELocalWait Ready = LocalSocket_WaitFor(Fd, Event, Deadline);
            if (Ready == ELocalWait::Ready)
                continue;
            Result = Ready == ELocalWait::TimedOut ? ELocalIo::TimedOut : ELocalIo::WaitFailed;
            break;
        }
        Result = ELocalIo::Failed;
        break;
    }
    // Set on every way out, so after a timeout or a closed connection the caller knows how much
    // was moved.
    if (OutDone)
        *OutDone = Done;
    return Result;
}
} // namespace

ELocalIo LocalSocket_WriteAll(int Fd, const uint8* Data, size_t Size, FLocalDeadline Deadline,
                              size_t* OutDone)
{
    return TransferAll(Fd, Size, POLLOUT, Deadline, OutDone,
                       [&](size_t Done) { return ::send(Fd, Data + Done, Size - Done, MSG_NOSIGNAL); });
}

ELocalIo LocalSocket_ReadAll(int Fd, uint8* Data, size_t Size, FLocalDeadline Deadline, size_t* OutDone)
{
    return TransferAll(Fd, Size, POLLIN, Deadline, OutDone,
                       [&](size_t Done) { return ::recv(Fd, Data + Done, Size - Done, 0); });
}

bool LocalSocket_GetPeer(int Fd, FLocalPeer& Out)
{
    ucred Cred{};
    socklen_t Len = sizeof(Cred);
    // The kernel recorded these credentials when the connection was set up; the peer does not send
    // them itself.
    if (::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &Cred, &Len) != 0)
        return false;
    if (Len != sizeof(Cred))
    {
        errno = EPROTO;
        return false;
    }
    Out.Uid = static_cast<uint32>(Cred.uid);
    Out.Pid = static_cast<int32>(Cred.pid);
    return true;
}

uint32 LocalSocket_OwnUid()
{
    return static_cast<uint32>(::getuid());
}

bool LocalSocket_IsPeerSameUser(int Fd)
{
    FLocalPeer Peer;
    // Credentials that cannot be read count as a different user.
    return LocalSocket_GetPeer(Fd, Peer) && Peer.Uid == LocalSocket_OwnUid();
}

ELocalStale LocalSocket_RemoveStale(const std::string& Path, double ProbeSeconds)
{
    struct stat St;
    // lstat does not follow links, so a symbolic link is reported as NotASocket and left in place.
    if (::lstat(Path.c_str(), &St) != 0)
        return errno == ENOENT ? ELocalStale::Absent : ELocalStale::Failed;
    if (!S_ISSOCK(St.st_mode))
    {
        errno = EEXIST;
        return ELocalStale::NotASocket;
    }
    FLocalSocket Probe;
    std::string Error;
    const ELocalSocketResult Probed =
        LocalSocket_Connect(Path, LocalSocket_DeadlineAfter(ProbeSeconds), Probe, Error);
    // A connection or a full queue proves that a server is listening, so its file must stay. errno
    // is set to what bind would report for the path.
    if (Probed == ELocalSocketResult::Ok || Probed == ELocalSocketResult::Busy)
    {
        errno = EADDRINUSE;
        return ELocalStale::InUse;
    }
    // ENOENT means that another process removed the file after the probe, which is the result
    // wanted here.
    if (::unlink(Path.c_str()) != 0 && errno != ENOENT)
        return ELocalStale::Failed;
    return ELocalStale::Removed;
}
