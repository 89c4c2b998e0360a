/*
 * Passes messages between processes of one user over a local socket, and starts a peer program. A
 * sender connects, checks who owns the other end, writes a 16-byte header and the data, then waits
 * for an 8-byte acknowledgement, all under one deadline. The receiver opens an endpoint and calls
 * Poll, which accepts connections into Pending and lets Advance read each as far as its bytes have
 * arrived. Because partial messages stay in Pending between calls, a slow sender does not hold up
 * the others. Nothing is received unless Poll is called.
 */
#include "Platform/Win32/CopyData.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/LocalSocket.h"
#include "Platform/Core/Log.h"
#include "Platform/Win32/NamedMutex.h"

#include <algorithm>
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
constexpr double SilenceTimeout = 2.0; // seconds a connection may send nothing before it is dropped
constexpr size_t MaxPending = 16;      // connections served at once; more wait in the listen queue
constexpr size_t ReadChunk = 64 * 1024;

bool SendAll(int Fd, const uint8* Data, size_t Size, FLocalDeadline Deadline)
{
    return LocalSocket_WriteAll(Fd, Data, Size, Deadline) == ELocalIo::Ok;
}

bool ReceiveAll(int Fd, uint8* Data, size_t Size, FLocalDeadline Deadline)
{
    return LocalSocket_ReadAll(Fd, Data, Size, Deadline) == ELocalIo::Ok; // closed early, failed or timed out
}

// Used by both sides: the sender checks the receiver before it writes anything, and the receiver
// checks the sender before it reads. A peer whose identity cannot be read is refused.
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
    // The name becomes part of a file name, so a slash must not get through: "Tool.1" passes and
    // "a/b" does not. Empty names and names over 64 characters are refused too.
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
    // An empty message is valid and may come with a null pointer; a null pointer with a size is
    // refused before any connection is made.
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

    // Four little-endian words: magic, data size, then the low and high halves of Id. An Id of
    // 0x1122334455667788 puts 0x55667788 at byte 8 and 0x11223344 at byte 12. Advance reads the
    // same offsets, so the two must change together.
    uint8 Header[HeaderSize];
    appStoreLittle32(Header, COPYDATA_FRAME_MAGIC);
    appStoreLittle32(Header + 4, Size);
    appStoreLittle32(Header + 8, uint32(uint64(Id)));
    appStoreLittle32(Header + 12, uint32(uint64(Id) >> 32));
    if (!SendAll(Socket.Get(), Header, HeaderSize, Deadline) ||
        !SendAll(Socket.Get(), static_cast<const uint8*>(Data), Size, Deadline))
        return ECopyDataResult::Failed;
    uint8 Ack[AckSize];
    // The receiver acknowledges after its handler has returned, so a slow handler uses up this
    // deadline too. Failed therefore does not prove that the message went unhandled.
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
    // This connects and hangs up without sending; the receiver's Advance sees the closed
    // connection and drops it without calling the handler.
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
    // Closing first lets an endpoint reopen on its own path, and means that a failure below leaves
    // it closed rather than on the old path.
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
        // Fail prints the text of errno, so it is set by hand to match this message.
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
    // Release hands the descriptor over, so Listener no longer closes it on return; from here on
    // Close has to.
    ListenFd = Listener.Release();
    Path = SocketPath;
    Refused = 0;
    return true;
}

void FCopyDataEndpoint::Close()
{
    Pending.clear();
    // Only an endpoint that is listening has a socket file of its own, so the file is removed only
    // past this test.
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
    std::vector<pollfd> Fds;
    // Each pass accepts, advances every pending connection and returns as soon as at least one
    // message was handled, so several can be handled in one call. With WaitSeconds at 0 or below
    // there is exactly one pass and no waiting.
    for (;;)
    {
        AcceptWaiting();
        for (size_t I = 0; I < Pending.size();)
        {
            const EStep Step = Advance(Pending[I], Handler);
            Handled += Step == EStep::Delivered;
            // An erase moves the next connection into slot I, so the index advances only when the
            // current one stays.
            if (Step == EStep::Waiting)
                ++I;
            else
                Pending.erase(Pending.begin() + std::ptrdiff_t(I));
        }
        if (Handled > 0 || WaitSeconds <= 0.0 || FLocalClock::now() >= Deadline)
            return Handled;
        // Wait for a new connection (when there is room) or more of a pending message.
        Fds.clear();
        // With Pending full the listening socket is left out; a connection waiting there would end
        // the wait at once, again and again, while none could be accepted.
        if (Pending.size() < MaxPending)
            Fds.push_back(pollfd{ListenFd, POLLIN, 0});
        for (const FPending& P : Pending)
            Fds.push_back(pollfd{P.Socket.Get(), POLLIN, 0});
        // The wait is cut to the silence limit even when the caller allows more, so that Advance
        // runs again and can drop connections that have gone quiet.
        const FLocalDeadline Silence = LocalSocket_DeadlineAfter(SilenceTimeout);
        if (LocalSocket_WaitForAny(Fds.data(), Fds.size(), std::min(Deadline, Silence)) == ELocalWait::Failed)
            return Handled;
    }
}

void FCopyDataEndpoint::AcceptWaiting()
{
    while (Pending.size() < MaxPending)
    {
        FLocalSocket Connection = LocalSocket_AcceptNow(ListenFd);
        if (!Connection.IsOpen())
            return;
        uint32 Uid = 0;
        if (!IsTrustedConnection(Connection, Uid))
        {
            ++Refused;
            GLog->Logf(NAME_Warning,
                       TEXT("Data message from user %u refused: only this user's tools are accepted"), Uid);
            continue;
        }
        FPending P;
        P.Socket = std::move(Connection);
        P.GiveUpAt = LocalSocket_DeadlineAfter(SilenceTimeout);
        Pending.push_back(std::move(P));
    }
}

// Reads what has arrived of one message without waiting; once it is whole,
// hands it to Handler and acknowledges it.
FCopyDataEndpoint::EStep FCopyDataEndpoint::Advance(FPending& P, const FCopyDataHandler& Handler)
{
    const int Fd = P.Socket.Get();
    const FLocalDeadline Now = LocalSocket_DeadlineAfter(0.0);
    size_t Moved = 0;
    ELocalIo Io = ELocalIo::Ok;
    // The header may arrive in pieces; HeaderHave remembers how much is there. Once it is
    // complete, later calls skip this block and go on with the data while Io is still Ok.
    if (P.HeaderHave < HeaderSize)
    {
        size_t Got = 0;
        Io = LocalSocket_ReadAll(Fd, P.Header + P.HeaderHave, HeaderSize - P.HeaderHave, Now, &Got);
        P.HeaderHave += uint32(Got);
        Moved += Got;
        if (P.HeaderHave == HeaderSize)
        {
            const uint32 Size = appLoadLittle32(P.Header + 4);
            if (appLoadLittle32(P.Header) != COPYDATA_FRAME_MAGIC || Size > COPYDATA_MAX_SIZE)
            {
                ++Refused;
                GLog->Logf(NAME_Warning, TEXT("Data message refused: bad header (size %u)"), Size);
                return EStep::Dropped;
            }
        }
    }
    if (P.HeaderHave == HeaderSize)
    {
        // The buffer grows with what arrives, not with what the header claims.
        const size_t Size = appLoadLittle32(P.Header + 4);
        // Data is enlarged by one chunk, then cut back to what was really read, so its size is
        // always the count of received bytes. A message of 150000 bytes is read in chunks of
        // 65536, 65536 and 18928 if all of it is there.
        while (Io == ELocalIo::Ok && P.Data.size() < Size)
        {
            const size_t Have = P.Data.size();
            const size_t Chunk = std::min(Size - Have, ReadChunk);
            P.Data.resize(Have + Chunk);
            size_t Got = 0;
            Io = LocalSocket_ReadAll(Fd, P.Data.data() + Have, Chunk, Now, &Got);
            P.Data.resize(Have + Got);
            Moved += Got;
        }
        // A size of 0 gets here as soon as the header is complete, and the handler is called with
        // cbData 0.
        if (P.Data.size() == Size)
        {
            COPYDATASTRUCT Message;
            Message.dwData = DWORD_PTR(uint64(appLoadLittle32(P.Header + 8)) |
                                       (uint64(appLoadLittle32(P.Header + 12)) << 32));
            Message.cbData = DWORD(Size);
            Message.lpData = P.Data.data();
            // lpData points into P, which Poll erases after this step, so a handler must copy what
            // it wants to keep. It must not close or poll this endpoint either, because P is an
            // element of Pending.
            if (Handler)
                Handler(Message);
            uint8 Ack[AckSize];
            appStoreLittle32(Ack, COPYDATA_ACK_MAGIC);
            appStoreLittle32(Ack + 4, 1);
            // The result is ignored because the handler has already run: the message counts as
            // delivered even if the sender has gone.
            SendAll(Fd, Ack, AckSize, LocalSocket_DeadlineAfter(0.0));
            return EStep::Delivered;
        }
    }
    if (Io != ELocalIo::Ok && Io != ELocalIo::TimedOut)
        return EStep::Dropped; // a probe that only connected, or a sender that gave up
    // The limit is on silence, not on total time: any byte that arrives starts the two seconds
    // anew, so a long message may take longer.
    if (Moved > 0)
        P.GiveUpAt = LocalSocket_DeadlineAfter(SilenceTimeout);
    else if (FLocalClock::now() >= P.GiveUpAt)
        return EStep::Dropped;
    return EStep::Waiting;
}

// Starts Program with Argument as its single argument, unsplit and without a shell, and returns
// once it is known whether the program could be executed. The first child forks again and exits at
// once, so the program is not left as a child to be reaped. A pipe carries back the errno of a
// failed execv. True says only that execution began, not that the program has opened an endpoint.
bool appStartCopyDataPeer(const FString& Program, const FString& Argument, FString* OutError)
{
    const std::string Native = GFileManager->ToNativePath(Program);
    const std::string Arg = Argument.ToUtf8();
    // Everything the children need is made before the fork.
    std::vector<char> ProgramBuf(Native.begin(), Native.end());
    // The range copied from the string has no terminator, and execv needs one.
    ProgramBuf.push_back('\0');
    std::vector<char> ArgBuf(Arg.begin(), Arg.end());
    ArgBuf.push_back('\0');
    char* const Argv[] = {ProgramBuf.data(), ArgBuf.data(), nullptr};

    int Pipe[2];
    // O_CLOEXEC is what signals success: a successful execv closes the program's copy of the write
    // end without anything being written.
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
        // _exit skips the exit handlers and the stdio buffers copied from the parent, which must
        // run and be flushed only there.
        _exit(Grandchild < 0 ? 1 : 0);
    }
    // The parent's own write end has to be closed before the read below, or end of file would
    // never come.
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
        // The first child exits with 1 when its own fork failed. Its errno is not passed on, so
        // EAGAIN stands in for it, as it does if that child was killed by a signal.
        if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
            Error = EAGAIN;
        else
        {
            // End of file means the program was executed.
            ssize_t N;
            while ((N = read(Pipe[0], &Error, sizeof(Error))) < 0 && errno == EINTR)
            {
            }
            // A whole int is the errno from execv, such as ENOENT for a missing program. Any other
            // count, 0 at end of file included, is taken as started.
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
