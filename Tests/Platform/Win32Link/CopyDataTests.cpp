/*
 * Sends messages over Unix sockets to an FCopyDataEndpoint and checks what its Poll hands to the
 * handler, refuses or keeps waiting. The fixture points XDG_RUNTIME_DIR at a fresh directory,
 * where named endpoints put their sockets. Whole messages go through CopyData_Send, while bad,
 * partial and foreign ones are written to a plain socket word by word. Poll receives on the
 * caller's thread, so a test either polls after its bytes are written or polls on a second thread
 * beside the send.
 */
#include "Platform/Win32/CopyData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// A private runtime directory for the endpoints of one test.
class CopyData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X's in place, so this must be a writable array.
        char Template[] = "/tmp/vdk-copydata-XXXXXX";
        Dir = mkdtemp(Template);
        if (const char* Old = std::getenv("XDG_RUNTIME_DIR"))
            Previous = Old;
        setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
    }
    void TearDown() override
    {
        // An unset variable and an empty one both leave Previous empty, and both end up unset.
        if (Previous.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", Previous.c_str(), 1);
        std::filesystem::remove_all(Dir);
    }

    // Connects to a socket path without any check of our own.
    static int RawConnect(const std::string& Path)
    {
        const int Fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroed, and filled below with one byte less than its size, so sun_path stays terminated.
        sockaddr_un Addr{};
        Addr.sun_family = AF_UNIX;
        std::strncpy(Addr.sun_path, Path.c_str(), sizeof(Addr.sun_path) - 1);
        // Connecting to a listening Unix socket succeeds once the connection is queued, before it
        // is accepted. That lets a test connect, write and only then poll, all on one thread.
        if (connect(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr)) != 0)
        {
            close(Fd);
            return -1;
        }
        // The caller owns the descriptor and closes it.
        return Fd;
    }

    std::string Dir;
    std::string Previous;
};

struct FReceived
{
    int32 Count = 0;
    DWORD_PTR Id = 0;
    std::vector<uint8> Bytes;
    FCopyDataHandler Handler()
    {
        // Captures this, so the object must stay in place while the handler is in use.
        return [this](const COPYDATASTRUCT& D)
        {
            ++Count;
            Id = D.dwData;
            const auto* P = static_cast<const uint8*>(D.lpData);
            // Count adds up over messages, but Id and Bytes hold just the last one. A size of zero
            // leaves Bytes empty.
            Bytes.assign(P, P + D.cbData);
        };
    }
};

TEST_F(CopyData, MessagesArriveWholeWithTheirIdentifier)
{
    FCopyDataEndpoint Endpoint;
    FString Error;
    ASSERT_TRUE(Endpoint.Open(TEXT("TestTool"), &Error)) << Error.ToUtf8();
    EXPECT_EQ(Endpoint.GetPath(), Dir + "/TestTool.sock");
    EXPECT_TRUE(CopyData_IsEndpointAlive(TEXT("TestTool")));

    // Zero is a message of a header alone; 300000 bytes exceed the usual Linux socket buffer, so
    // the data has to be gathered over several reads.
    for (uint32 Size : {0u, 5u, 300000u})
    {
        SCOPED_TRACE(Size);
        std::vector<uint8> Data(Size);
        // The pattern repeats only after 256 bytes (index 37 gives 259, stored as 3), so lost or
        // shifted data shows.
        for (uint32 I = 0; I < Size; ++I)
            Data[I] = uint8(I * 7);
        FReceived Got;
        std::thread Server([&] { Endpoint.Poll(Got.Handler(), 5.0); });
        // Wider than 32 bits: 0x1234 in the upper half and 0x56789ABC in the lower must both
        // arrive.
        const DWORD_PTR Id = DWORD_PTR(0x123456789ABCull);
        EXPECT_EQ(CopyData_Send(TEXT("TestTool"), Id, Data.data(), Size), ECopyDataResult::Delivered);
        // The server thread writes Got, so it must be joined before Got is read.
        Server.join();
        EXPECT_EQ(Got.Count, 1);
        EXPECT_EQ(Got.Id, Id);
        EXPECT_EQ(Got.Bytes, Data);
    }
}

TEST_F(CopyData, SendsWithoutAReceiverOrOverTheLimitGoNowhere)
{
    EXPECT_EQ(CopyData_Send(TEXT("Nobody"), 0, "x", 1), ECopyDataResult::NoEndpoint);
    EXPECT_FALSE(CopyData_IsEndpointAlive(TEXT("Nobody")));
    FCopyDataEndpoint Endpoint;
    ASSERT_TRUE(Endpoint.Open(TEXT("TestTool")));
    std::vector<uint8> Big(COPYDATA_MAX_SIZE + 1u);
    // Nobody polls during this send, so the refusal has to come from the sending side.
    EXPECT_EQ(CopyData_Send(TEXT("TestTool"), 0, Big.data(), uint32(Big.size())), ECopyDataResult::Refused);
    FReceived Got;
    EXPECT_EQ(Endpoint.Poll(Got.Handler()), 0);
    EXPECT_EQ(Got.Count, 0);
}

TEST_F(CopyData, EndpointNamesArePlainFileNames)
{
    // The name becomes part of a path: "../x" would give a socket outside the runtime directory.
    for (const TCHAR* Bad : {TEXT(""), TEXT("../x"), TEXT("a/b"), TEXT(".."), TEXT("a b"), TEXT("a\\b")})
    {
        SCOPED_TRACE(FString(Bad).ToUtf8());
        EXPECT_TRUE(CopyData_GetEndpointPath(Bad).empty());
        FCopyDataEndpoint Endpoint;
        FString Error;
        EXPECT_FALSE(Endpoint.Open(Bad, &Error));
        EXPECT_FALSE(Error.IsEmpty());
    }
    EXPECT_EQ(CopyData_GetEndpointPath(TEXT("JxDbgSrv_Console")), Dir + "/JxDbgSrv_Console.sock");
}

TEST_F(CopyData, StaleSocketsAreReplacedLiveOnesAndFilesAreNot)
{
    const std::string Path = Dir + "/TestTool.sock";
    {
        // A socket left behind by a process that ended.
        const int Fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un Addr{};
        Addr.sun_family = AF_UNIX;
        std::strncpy(Addr.sun_path, Path.c_str(), sizeof(Addr.sun_path) - 1);
        ASSERT_EQ(bind(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr)), 0);
        // Closing does not unlink the path, so the socket file stays with nobody behind it.
        close(Fd);
    }
    FCopyDataEndpoint First;
    FString Error;
    EXPECT_TRUE(First.Open(TEXT("TestTool"), &Error)) << Error.ToUtf8();

    FCopyDataEndpoint Second;
    EXPECT_FALSE(Second.Open(TEXT("TestTool"), &Error));
    EXPECT_NE(Error.ToUtf8().find("another endpoint of that name is open"), std::string::npos)
        << Error.ToUtf8();
    First.Close();
    EXPECT_FALSE(std::filesystem::exists(Path));

    // An ordinary file in the socket's place must survive the failed Open, as it may be somebody's
    // data.
    const std::string File = Dir + "/Plain.sock";
    {
        std::FILE* F = std::fopen(File.c_str(), "w");
        std::fclose(F);
    }
    EXPECT_FALSE(Second.Open(TEXT("Plain"), &Error));
    EXPECT_NE(Error.ToUtf8().find("not a socket"), std::string::npos) << Error.ToUtf8();
    EXPECT_TRUE(std::filesystem::exists(File));
}

TEST_F(CopyData, FramesWithBadHeadersAreRefused)
{
    FCopyDataEndpoint Endpoint;
    ASSERT_TRUE(Endpoint.Open(TEXT("TestTool")));
    struct FCase
    {
        const char* What;
        // Magic, data size, then the identifier's low and high words. Each case spoils one word:
        // the first has an acceptable size of 4, the second the right magic.
        uint32 Words[4];
    };
    const FCase Cases[] = {
        {"wrong magic", {0x12345678u, 4, 0, 0}},
        {"size over the limit", {COPYDATA_FRAME_MAGIC, COPYDATA_MAX_SIZE + 1u, 0, 0}},
    };
    int32 Refused = 0;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const int Fd = RawConnect(Endpoint.GetPath());
        ASSERT_GE(Fd, 0);
        // Only the header is sent, so the refusal cannot depend on data that follows.
        ASSERT_EQ(write(Fd, C.Words, 16), 16);
        FReceived Got;
        EXPECT_EQ(Endpoint.Poll(Got.Handler()), 0);
        EXPECT_EQ(Got.Count, 0);
        // The count runs over the endpoint's life, so it is 1 after the first case and 2 after the
        // second.
        EXPECT_EQ(Endpoint.GetRefusedCount(), ++Refused);
        close(Fd);
    }
    // A sender that gives up before its header is dropped quietly.
    const int Fd = RawConnect(Endpoint.GetPath());
    close(Fd);
    FReceived Got;
    EXPECT_EQ(Endpoint.Poll(Got.Handler()), 0);
    EXPECT_EQ(Endpoint.GetRefusedCount(), Refused);
}

// A sender that stops inside its header holds up neither the poll nor other
// senders; the rest of its message is taken when it comes.
TEST_F(CopyData, PartialMessagesWaitWithTheirConnectionWithoutBlockingThePoll)
{
    FCopyDataEndpoint Endpoint;
    ASSERT_TRUE(Endpoint.Open(TEXT("TestTool")));
    auto Frame = [](uint32 Id, const std::string& Data)
    {
        const uint32 Words[4] = {COPYDATA_FRAME_MAGIC, uint32(Data.size()), Id, 0};
        return std::string(reinterpret_cast<const char*>(Words), 16) + Data;
    };
    // ASSERT_EQ returns from this lambda only; the test itself would go on.
    auto Send = [](int Fd, const std::string& Bytes)
    { ASSERT_EQ(write(Fd, Bytes.data(), Bytes.size()), ssize_t(Bytes.size())); };
    FReceived Got;

    // 25 bytes, 16 of header and 9 of data, sent in three pieces: 8 bytes with magic and size, 12
    // with the identifier and "slow", and the last 5 with " data".
    const std::string Slow = Frame(7, "slow data");
    const int SlowFd = RawConnect(Endpoint.GetPath());
    ASSERT_GE(SlowFd, 0);
    Send(SlowFd, Slow.substr(0, 8));
    EXPECT_EQ(Endpoint.Poll(Got.Handler()), 0);
    EXPECT_EQ(Endpoint.GetPendingCount(), 1);

    const int QuickFd = RawConnect(Endpoint.GetPath());
    ASSERT_GE(QuickFd, 0);
    Send(QuickFd, Frame(9, "quick"));
    EXPECT_EQ(Endpoint.Poll(Got.Handler()), 1);
    EXPECT_EQ(Got.Id, DWORD_PTR(9));
    // The slow connection still waits after the quick one, which came later, has been delivered.
    EXPECT_EQ(Endpoint.GetPendingCount(), 1);

    Send(SlowFd, Slow.substr(8, 12)); // the header's end and part of the data
    EXPECT_EQ(Endpoint.Poll(Got.Handler()), 0);
    Send(SlowFd, Slow.substr(20));
    EXPECT_EQ(Endpoint.Poll(Got.Handler()), 1);
    EXPECT_EQ(Got.Count, 2);
    EXPECT_EQ(Got.Id, DWORD_PTR(7));
    EXPECT_EQ(std::string(Got.Bytes.begin(), Got.Bytes.end()), "slow data");
    EXPECT_EQ(Endpoint.GetPendingCount(), 0);
    // Both acks were sent while Poll ran, so these blocking reads need no second thread.
    for (int Fd : {QuickFd, SlowFd})
    {
        uint32 Ack[2] = {};
        EXPECT_EQ(read(Fd, Ack, sizeof(Ack)), ssize_t(sizeof(Ack)));
        EXPECT_EQ(Ack[0], COPYDATA_ACK_MAGIC);
        close(Fd);
    }
    EXPECT_EQ(Endpoint.GetRefusedCount(), 0);
}

TEST(CopyDataPeer, OnlyTheSameUserIsTrusted)
{
    struct FCase
    {
        uint32 Peer;
        uint32 Own;
        bool bTrusted;
    };
    // Only equal ids pass. Root is no exception on either side: peer 0 with own 1000 fails, and so
    // does 1000 with 0.
    const FCase Cases[] = {
        {1000, 1000, true}, {0, 0, true}, {0, 1000, false}, {1000, 0, false}, {65534, 1000, false}};
    for (const FCase& C : Cases)
        EXPECT_EQ(CopyData_IsTrustedPeer(C.Peer, C.Own), C.bTrusted) << C.Peer << " " << C.Own;
}

TEST_F(CopyData, PeersOfAnotherUserAreRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a peer as another user";
    // A directory and socket the other user may reach, so that only the
    // credential check stands in its way.
    char Template[] = "/tmp/vdk-copydata-open-XXXXXX";
    const std::string Open = mkdtemp(Template);
    // mkdtemp makes a directory that only its owner may enter.
    chmod(Open.c_str(), 0755);
    FCopyDataEndpoint Endpoint;
    FString Error;
    ASSERT_TRUE(Endpoint.OpenAt(Open + "/Shared.sock", &Error)) << Error.ToUtf8();
    // Connecting needs write permission on the socket file, which exists only once OpenAt has run.
    chmod(Endpoint.GetPath().c_str(), 0777);

    const std::string Path = Endpoint.GetPath();
    // A well-formed frame with four data bytes, so its content gives no reason to refuse it.
    const uint32 Frame[5] = {COPYDATA_FRAME_MAGIC, 4, 0, 0, 0x41414141u};
    const pid_t Child = fork();
    if (Child == 0)
    {
        // The group goes first: after setuid gives up root, setgid would no longer be allowed.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const int Fd = RawConnect(Path);
        if (Fd < 0)
            _exit(3);
        (void)!send(Fd, Frame, sizeof(Frame), MSG_NOSIGNAL);
        _exit(0);
    }
    // The refused connection is all that comes: wait for the child first.
    int Status = 0;
    waitpid(Child, &Status, 0);
    FReceived Got;
    EXPECT_EQ(Endpoint.Poll(Got.Handler()), 0);
    ASSERT_TRUE(WIFEXITED(Status));
    ASSERT_EQ(WEXITSTATUS(Status), 0);
    EXPECT_EQ(Got.Count, 0);
    EXPECT_EQ(Endpoint.GetRefusedCount(), 1);
    Endpoint.Close();
    // This directory lies outside the fixture's own, so TearDown would not remove it.
    std::filesystem::remove_all(Open);
}

TEST(CopyDataPeer, ProgramsStartOrSayWhyNot)
{
    FString Error;
    // The program ends at once; only the start counts here.
    EXPECT_TRUE(appStartCopyDataPeer(TEXT("/bin/true"), TEXT("JxDbgExcel"), &Error)) << Error.ToUtf8();
    EXPECT_FALSE(appStartCopyDataPeer(TEXT("/no/such/tool.exe"), TEXT("x"), &Error));
    EXPECT_NE(Error.ToUtf8().find("cannot start /no/such/tool.exe: No such file"), std::string::npos)
        << Error.ToUtf8();
}
} // namespace
