#include "Platform/Win32/CopyData.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Win32/NamedMutex.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int32 HeaderSize = 16;
constexpr int32 AckSize = 8;
constexpr double ServeTimeout = 2.0; // seconds a connected sender has to deliver its message

using FClock = std::chrono::steady_clock;

FClock::time_point DeadlineAfter(double Seconds)
{
    return FClock::now() +
           std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Seconds));
}

int MillisecondsLeft(FClock::time_point Deadline)
{
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - FClock::now()).count();
    return Left <= 0 ? 0 : int(Left);
}

// Waits until Fd is ready for Events or the deadline passes.
bool WaitFor(int Fd, short Events, FClock::time_point Deadline)
{
    for (;;)
    {
        pollfd P{Fd, Events, 0};
        const int R = poll(&P, 1, MillisecondsLeft(Deadline));
        if (R < 0 && errno == EINTR)
            continue;
        return R > 0 && (P.revents & (Events | POLLHUP | POLLERR)) != 0;
    }
}

bool SendAll(int Fd, const uint8* Data, size_t Size, FClock::time_point Deadline)
{
    size_t Done = 0;
    while (Done < Size)
    {
        const ssize_t N = send(Fd, Data + Done, Size - Done, MSG_NOSIGNAL);
        if (N > 0)
        {
            Done += size_t(N);
            continue;
        }
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(Fd, POLLOUT, Deadline))
            continue;
        return false;
    }
    return true;
}

bool ReceiveAll(int Fd, uint8* Data, size_t Size, FClock::time_point Deadline)
{
    size_t Done = 0;
    while (Done < Size)
    {
        const ssize_t N = recv(Fd, Data + Done, Size - Done, 0);
        if (N > 0)
        {
            Done += size_t(N);
            continue;
        }
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(Fd, POLLIN, Deadline))
            continue;
        return false; // closed early, failed or timed out
    }
    return true;
}

bool PeerUid(int Fd, uint32& Uid)
{
    ucred Cred{};
    socklen_t Len = sizeof(Cred);
    if (getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &Cred, &Len) != 0 || Len != sizeof(Cred))
        return false;
    Uid = uint32(Cred.uid);
    return true;
}

bool FillAddress(const std::string& Path, sockaddr_un& Addr)
{
    std::memset(&Addr, 0, sizeof(Addr));
    Addr.sun_family = AF_UNIX;
    if (Path.empty() || Path.size() >= sizeof(Addr.sun_path))
        return false;
    std::memcpy(Addr.sun_path, Path.c_str(), Path.size() + 1);
    return true;
}

struct FSocket
{
    int Fd = -1;
    explicit FSocket(int InFd) : Fd(InFd) {}
    ~FSocket()
    {
        if (Fd >= 0)
            close(Fd);
    }
    FSocket(const FSocket&) = delete;
    FSocket& operator=(const FSocket&) = delete;
};

// Connects to a socket path; -1 when nobody listens there.
int ConnectTo(const std::string& Path, FClock::time_point Deadline)
{
    sockaddr_un Addr;
    if (!FillAddress(Path, Addr))
        return -1;
    const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (Fd < 0)
        return -1;
    if (connect(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr)) == 0)
        return Fd;
    if ((errno == EAGAIN || errno == EINPROGRESS) && WaitFor(Fd, POLLOUT, Deadline))
    {
        int Error = 0;
        socklen_t Len = sizeof(Error);
        if (getsockopt(Fd, SOL_SOCKET, SO_ERROR, &Error, &Len) == 0 && Error == 0)
            return Fd;
    }
    close(Fd);
    return -1;
}

bool IsPlainName(const FString& Name)
{
    if (Name.IsEmpty() || Name.Len() > 64)
        return false;
    for (TCHAR C : Name.Str())
    {
        const bool bOk = (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') ||
                         C == u'_' || C == u'-' || C == u'.';
        if (!bOk)
            return false;
    }
    return Name != TEXT(".") && Name != TEXT("..");
}
} // namespace

std::string CopyData_GetEndpointPath(const TCHAR* Name)
{
    const FString Plain(Name);
    if (!IsPlainName(Plain))
        return std::string();
    const std::string Dir = FNamedMutex::GetLockDirectory();
    if (Dir.empty())
        return std::string();
    return Dir + "/" + Plain.ToUtf8() + ".sock";
}

bool CopyData_IsTrustedPeer(uint32 PeerUid, uint32 OwnUid)
{
    return PeerUid == OwnUid;
}

ECopyDataResult CopyData_SendToPath(const std::string& Path, DWORD_PTR Id, const void* Data, uint32 Size,
                                    double TimeoutSeconds)
{
    if (Size > COPYDATA_MAX_SIZE || (Size > 0 && !Data))
        return ECopyDataResult::Refused;
    const FClock::time_point Deadline = DeadlineAfter(TimeoutSeconds);
    FSocket Socket(ConnectTo(Path, Deadline));
    if (Socket.Fd < 0)
        return ECopyDataResult::NoEndpoint;
    uint32 Uid = 0;
    if (!PeerUid(Socket.Fd, Uid) || !CopyData_IsTrustedPeer(Uid, uint32(getuid())))
        return ECopyDataResult::Refused;

    uint8 Header[HeaderSize];
    appStoreLittle32(Header, COPYDATA_FRAME_MAGIC);
    appStoreLittle32(Header + 4, Size);
    appStoreLittle32(Header + 8, uint32(uint64(Id)));
    appStoreLittle32(Header + 12, uint32(uint64(Id) >> 32));
    if (!SendAll(Socket.Fd, Header, HeaderSize, Deadline) ||
        !SendAll(Socket.Fd, static_cast<const uint8*>(Data), Size, Deadline))
        return ECopyDataResult::Failed;
    uint8 Ack[AckSize];
    if (!ReceiveAll(Socket.Fd, Ack, AckSize, Deadline) || appLoadLittle32(Ack) != COPYDATA_ACK_MAGIC)
        return ECopyDataResult::Failed;
    return ECopyDataResult::Delivered;
}

ECopyDataResult CopyData_Send(const TCHAR* Name, DWORD_PTR Id, const void* Data, uint32 Size,
                              double TimeoutSeconds)
{
    const std::string Path = CopyData_GetEndpointPath(Name);
    if (Path.empty())
        return ECopyDataResult::NoEndpoint;
    return CopyData_SendToPath(Path, Id, Data, Size, TimeoutSeconds);
}

bool CopyData_IsEndpointAlive(const TCHAR* Name)
{
    const std::string Path = CopyData_GetEndpointPath(Name);
    if (Path.empty())
        return false;
    FSocket Socket(ConnectTo(Path, DeadlineAfter(1.0)));
    uint32 Uid = 0;
    return Socket.Fd >= 0 && PeerUid(Socket.Fd, Uid) && CopyData_IsTrustedPeer(Uid, uint32(getuid()));
}

bool FCopyDataEndpoint::Open(const TCHAR* Name, FString* OutError)
{
    const std::string SocketPath = CopyData_GetEndpointPath(Name);
    if (SocketPath.empty())
    {
        if (OutError)
            *OutError = FString::Printf(TEXT("no private runtime directory for the endpoint %s"), Name);
        return false;
    }
    return OpenAt(SocketPath, OutError);
}

bool FCopyDataEndpoint::OpenAt(const std::string& SocketPath, FString* OutError)
{
    Close();
    auto Fail = [&](const TCHAR* What)
    {
        if (OutError)
            *OutError = FString::Printf(TEXT("%s: %s (%hs)"), *FString::FromUtf8(SocketPath), What,
                                        std::strerror(errno));
        return false;
    };
    sockaddr_un Addr;
    if (!FillAddress(SocketPath, Addr))
    {
        errno = ENAMETOOLONG;
        return Fail(TEXT("socket path too long"));
    }
    struct stat St;
    if (lstat(SocketPath.c_str(), &St) == 0)
    {
        if (!S_ISSOCK(St.st_mode))
        {
            errno = EEXIST;
            return Fail(TEXT("a file that is not a socket is in the way"));
        }
        FSocket Probe(ConnectTo(SocketPath, DeadlineAfter(0.5)));
        if (Probe.Fd >= 0)
        {
            errno = EADDRINUSE;
            return Fail(TEXT("another endpoint of that name is open"));
        }
        unlink(SocketPath.c_str()); // left by a process that ended
    }
    const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (Fd < 0)
        return Fail(TEXT("cannot make a socket"));
    if (bind(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr)) != 0 || listen(Fd, 16) != 0)
    {
        const int Saved = errno;
        close(Fd);
        errno = Saved;
        return Fail(TEXT("cannot listen"));
    }
    chmod(SocketPath.c_str(), 0600);
    ListenFd = Fd;
    Path = SocketPath;
    Refused = 0;
    return true;
}

void FCopyDataEndpoint::Close()
{
    if (ListenFd < 0)
        return;
    close(ListenFd);
    ListenFd = -1;
    unlink(Path.c_str());
    Path.clear();
}

int32 FCopyDataEndpoint::Poll(const FCopyDataHandler& Handler, double WaitSeconds)
{
    if (ListenFd < 0)
        return 0;
    int32 Handled = 0;
    const FClock::time_point Deadline = DeadlineAfter(WaitSeconds);
    for (;;)
    {
        const int Fd = accept4(ListenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (Fd < 0)
        {
            if (errno == EINTR)
                continue;
            // Nothing more waiting: done, unless no message came yet and there is time left.
            if (Handled > 0 || WaitSeconds <= 0.0 || !WaitFor(ListenFd, POLLIN, Deadline))
                return Handled;
            continue;
        }
        FSocket Connection(Fd);
        uint32 Uid = 0;
        if (!PeerUid(Fd, Uid) || !CopyData_IsTrustedPeer(Uid, uint32(getuid())))
        {
            ++Refused;
            GLog->Logf(NAME_Warning,
                       TEXT("Data message from user %u refused: only this user's tools are accepted"), Uid);
            continue;
        }
        if (ServeOne(Fd, Handler))
            ++Handled;
    }
}

bool FCopyDataEndpoint::ServeOne(int Fd, const FCopyDataHandler& Handler)
{
    const FClock::time_point Deadline = DeadlineAfter(ServeTimeout);
    uint8 Header[HeaderSize];
    if (!ReceiveAll(Fd, Header, HeaderSize, Deadline))
        return false; // a probe that only connected, or a sender that gave up
    const uint32 Size = appLoadLittle32(Header + 4);
    if (appLoadLittle32(Header) != COPYDATA_FRAME_MAGIC || Size > COPYDATA_MAX_SIZE)
    {
        ++Refused;
        GLog->Logf(NAME_Warning, TEXT("Data message refused: bad header (size %u)"), Size);
        return false;
    }
    std::vector<uint8> Data(Size);
    if (!ReceiveAll(Fd, Data.data(), Size, Deadline))
        return false;
    COPYDATASTRUCT Message;
    Message.dwData =
        DWORD_PTR(uint64(appLoadLittle32(Header + 8)) | (uint64(appLoadLittle32(Header + 12)) << 32));
    Message.cbData = Size;
    Message.lpData = Data.data();
    if (Handler)
        Handler(Message);
    uint8 Ack[AckSize];
    appStoreLittle32(Ack, COPYDATA_ACK_MAGIC);
    appStoreLittle32(Ack + 4, 1);
    SendAll(Fd, Ack, AckSize, Deadline);
    return true;
}

bool appStartCopyDataPeer(const FString& Program, const FString& Argument, FString* OutError)
{
    const std::string Native = GFileManager->ToNativePath(Program);
    const std::string Arg = Argument.ToUtf8();
    // Everything the children need is made before the fork.
    std::vector<char> ProgramBuf(Native.begin(), Native.end());
    ProgramBuf.push_back('\0');
    std::vector<char> ArgBuf(Arg.begin(), Arg.end());
    ArgBuf.push_back('\0');
    char* const Argv[] = {ProgramBuf.data(), ArgBuf.data(), nullptr};

    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0)
    {
        if (OutError)
            *OutError = FString::Printf(TEXT("cannot start %s: %hs"), *Program, std::strerror(errno));
        return false;
    }
    const pid_t Child = fork();
    if (Child == 0)
    {
        // The grandchild runs the program and is nobody's child to wait for.
        close(Pipe[0]);
        setsid();
        const pid_t Grandchild = fork();
        if (Grandchild == 0)
        {
            execv(Argv[0], Argv);
            const int Error = errno;
            (void)!write(Pipe[1], &Error, sizeof(Error));
            _exit(127);
        }
        _exit(Grandchild < 0 ? 1 : 0);
    }
    close(Pipe[1]);
    int Error = 0;
    if (Child < 0)
        Error = errno;
    else
    {
        int Status = 0;
        while (waitpid(Child, &Status, 0) < 0 && errno == EINTR)
        {
        }
        if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
            Error = EAGAIN;
        else
        {
            // End of file means the program was executed.
            ssize_t N;
            while ((N = read(Pipe[0], &Error, sizeof(Error))) < 0 && errno == EINTR)
            {
            }
            if (N != ssize_t(sizeof(Error)))
                Error = 0;
        }
    }
    close(Pipe[0]);
    if (Error != 0)
    {
        if (OutError)
            *OutError = FString::Printf(TEXT("cannot start %s: %hs"), *Program, std::strerror(Error));
        return false;
    }
    return true;
}
