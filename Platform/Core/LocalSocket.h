// Local stream sockets (Unix domain) with time limits: listening and
// connecting on a path, waits against a deadline, whole reads and writes,
// the peer's user and stale socket files. Every socket is non-blocking and
// closed on exec. On failure errno holds the cause.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <chrono>
#include <cstddef>
#include <string>

struct pollfd;
struct sockaddr_un;

using FLocalClock = std::chrono::steady_clock;
using FLocalDeadline = FLocalClock::time_point;

// The moment Seconds from now; a negative time counts as none.
FLocalDeadline LocalSocket_DeadlineAfter(double Seconds);
// Whole milliseconds left until Deadline, rounded up, at least 0.
int LocalSocket_MillisecondsLeft(FLocalDeadline Deadline);

enum class ELocalWait
{
    Ready,    // an awaited event (or a hang-up or error) came
    TimedOut, // the deadline passed first
    Failed,   // poll failed (errno)
};

// Waits until one of Fds has an event or the deadline passes; interruptions
// are resumed.
ELocalWait LocalSocket_WaitForAny(pollfd* Fds, size_t Count, FLocalDeadline Deadline);
ELocalWait LocalSocket_WaitFor(int Fd, short Events, FLocalDeadline Deadline);

// Owns one socket descriptor.
class FLocalSocket
{
public:
    FLocalSocket() = default;
    explicit FLocalSocket(int InFd) : Fd(InFd) {}
    ~FLocalSocket() { Close(); }
    FLocalSocket(FLocalSocket&& Other) noexcept : Fd(Other.Release()) {}
    FLocalSocket& operator=(FLocalSocket&& Other) noexcept;
    FLocalSocket(const FLocalSocket&) = delete;
    FLocalSocket& operator=(const FLocalSocket&) = delete;

    bool IsOpen() const { return Fd >= 0; }
    int Get() const { return Fd; }
    int Release();
    void Close();

private:
    int Fd = -1;
};

enum class ELocalSocketResult
{
    Ok,
    BadPath,       // empty, holds a NUL byte or too long for a socket address
    NoSocket,      // socket() failed
    BindFailed,    // the path cannot be bound
    ListenFailed,  // listen() failed
    Busy,          // a listener is there but its queue is full
    ConnectFailed, // nobody listens there, or the connection was refused
    TimedOut,      // the connection did not complete in time
    WaitFailed,    // poll failed
};

// Fills Address for Path. False with the reason (errno ENAMETOOLONG or EINVAL).
bool LocalSocket_MakeAddress(const std::string& Path, sockaddr_un& Address, std::string& Error);

// Listens at Path, which must not exist. Error gets the reason.
ELocalSocketResult LocalSocket_Listen(const std::string& Path, int Backlog, FLocalSocket& Out,
                                      std::string& Error);
// Connects to the listener at Path before Deadline. Error gets the reason.
ELocalSocketResult LocalSocket_Connect(const std::string& Path, FLocalDeadline Deadline, FLocalSocket& Out,
                                       std::string& Error);
// Takes one waiting connection without blocking; not open when none waits
// (errno EAGAIN) or accept failed. Interruptions are resumed.
FLocalSocket LocalSocket_AcceptNow(int ListenFd);

enum class ELocalIo
{
    Ok,
    Closed,     // the peer closed the connection (end of file, or nothing sent)
    TimedOut,   // the deadline passed first
    Failed,     // send or recv failed (errno)
    WaitFailed, // poll failed (errno)
};

// Writes or reads exactly Size bytes before Deadline. OutDone, when given,
// gets the number of bytes moved.
ELocalIo LocalSocket_WriteAll(int Fd, const uint8* Data, size_t Size, FLocalDeadline Deadline,
                              size_t* OutDone = nullptr);
ELocalIo LocalSocket_ReadAll(int Fd, uint8* Data, size_t Size, FLocalDeadline Deadline,
                             size_t* OutDone = nullptr);

// The process at the other end of a connected socket.
struct FLocalPeer
{
    uint32 Uid = 0;
    int32 Pid = 0;
};

// Reads the peer's credentials; false (errno) when the system gives none.
bool LocalSocket_GetPeer(int Fd, FLocalPeer& Out);
uint32 LocalSocket_OwnUid();
// True when the peer's credentials are known and it runs as this user.
bool LocalSocket_IsPeerSameUser(int Fd);

enum class ELocalStale
{
    Absent,     // nothing at the path
    Removed,    // a socket nobody listens on was removed
    NotASocket, // another kind of file is in the way (errno EEXIST)
    InUse,      // a listener answers there (errno EADDRINUSE)
    Failed,     // it could not be examined or removed (errno)
};

// Clears the way for a listener at Path: a socket left by a process that
// ended is removed, anything else is left alone. The probe connection waits
// at most ProbeSeconds.
ELocalStale LocalSocket_RemoveStale(const std::string& Path, double ProbeSeconds);
