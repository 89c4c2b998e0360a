#include "Platform/Win32/CopyData.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/LocalSocket.h"
#include "Platform/Core/Log.h"
#include "Platform/Win32/NamedMutex.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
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

bool SendAll(int Fd, const uint8* Data, size_t Size, FLocalDeadline Deadline)
{
    return LocalSocket_WriteAll(Fd, Data, Size, Deadline) == ELocalIo::Ok;
}

bool ReceiveAll(int Fd, uint8* Data, size_t Size, FLocalDeadline Deadline)
{
    return LocalSocket_ReadAll(Fd, Data, Size, Deadline) == ELocalIo::Ok; // closed early, failed or timed out
}

bool IsTrustedConnection(const FLocalSocket& Socket, uint32& Uid)
{
    FLocalPeer Peer;
    if (!LocalSocket_GetPeer(Socket.Get(), Peer))
        return false;
    Uid = Peer.Uid;
    return CopyData_IsTrustedPeer(Uid, LocalSocket_OwnUid());
}

// Connects to a socket path; not open when nobody listens there.
FLocalSocket ConnectTo(const std::string& Path, FLocalDeadline Deadline)
{
    FLocalSocket Socket;
    std::string Error;
    LocalSocket_Connect(Path, Deadline, Socket, Error);
    return Socket;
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
    const FLocalDeadline Deadline = LocalSocket_DeadlineAfter(TimeoutSeconds);
    FLocalSocket Socket;
    std::string Error;
    const ELocalSocketResult Connected = LocalSocket_Connect(Path, Deadline, Socket, Error);
    if (Connected == ELocalSocketResult::Busy)
        return ECopyDataResult::Failed; // the receiver is there but takes no more connections now
    if (Connected != ELocalSocketResult::Ok)
        return ECopyDataResult::NoEndpoint;
    uint32 Uid = 0;
    if (!IsTrustedConnection(Socket, Uid))
        return ECopyDataResult::Refused;

    uint8 Header[HeaderSize];
    appStoreLittle32(Header, COPYDATA_FRAME_MAGIC);
    appStoreLittle32(Header + 4, Size);
    appStoreLittle32(Header + 8, uint32(uint64(Id)));
    appStoreLittle32(Header + 12, uint32(uint64(Id) >> 32));
    if (!SendAll(Socket.Get(), Header, HeaderSize, Deadline) ||
        !SendAll(Socket.Get(), static_cast<const uint8*>(Data), Size, Deadline))
        return ECopyDataResult::Failed;
    uint8 Ack[AckSize];
    if (!ReceiveAll(Socket.Get(), Ack, AckSize, Deadline) || appLoadLittle32(Ack) != COPYDATA_ACK_MAGIC)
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
    const FLocalSocket Socket = ConnectTo(Path, LocalSocket_DeadlineAfter(1.0));
    uint32 Uid = 0;
    return Socket.IsOpen() && IsTrustedConnection(Socket, Uid);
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
    std::string Error;
    if (!LocalSocket_MakeAddress(SocketPath, Addr, Error))
    {
        errno = ENAMETOOLONG;
        return Fail(TEXT("socket path too long"));
    }
    switch (LocalSocket_RemoveStale(SocketPath, 0.5))
    {
        case ELocalStale::NotASocket:
            return Fail(TEXT("a file that is not a socket is in the way"));
        case ELocalStale::InUse:
            return Fail(TEXT("another endpoint of that name is open"));
        default:
            break; // nothing there, or a socket left by a process that ended is gone
    }
    FLocalSocket Listener;
    switch (LocalSocket_Listen(SocketPath, 16, Listener, Error))
    {
        case ELocalSocketResult::Ok:
            break;
        case ELocalSocketResult::NoSocket:
            return Fail(TEXT("cannot make a socket"));
        default:
            return Fail(TEXT("cannot listen"));
    }
    chmod(SocketPath.c_str(), 0600);
    ListenFd = Listener.Release();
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
    const FLocalDeadline Deadline = LocalSocket_DeadlineAfter(WaitSeconds);
    for (;;)
    {
        const FLocalSocket Connection = LocalSocket_AcceptNow(ListenFd);
        if (!Connection.IsOpen())
        {
            // Nothing more waiting: done, unless no message came yet and there is time left.
            if (Handled > 0 || WaitSeconds <= 0.0 ||
                LocalSocket_WaitFor(ListenFd, POLLIN, Deadline) != ELocalWait::Ready)
                return Handled;
            continue;
        }
        uint32 Uid = 0;
        if (!IsTrustedConnection(Connection, Uid))
        {
            ++Refused;
            GLog->Logf(NAME_Warning,
                       TEXT("Data message from user %u refused: only this user's tools are accepted"), Uid);
            continue;
        }
        if (ServeOne(Connection.Get(), Handler))
            ++Handled;
    }
}

bool FCopyDataEndpoint::ServeOne(int Fd, const FCopyDataHandler& Handler)
{
    const FLocalDeadline Deadline = LocalSocket_DeadlineAfter(ServeTimeout);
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
