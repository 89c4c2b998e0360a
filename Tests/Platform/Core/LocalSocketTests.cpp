/*
 * Exercises the Unix socket helpers with real sockets, all inside one process and one thread. That
 * works because the kernel queues a connection before it is accepted and buffers small writes
 * before they are read. Tests of listening and connecting use paths in a temporary folder, while
 * tests of reading, writing and waiting use a ready-made pair. Failures come back as enum values,
 * often with errno beside them, so errno is checked directly after the call it belongs to.
 */
#include "Platform/Core/LocalSocket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// A private folder under /tmp (socket paths must stay short).
class LocalSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string Template = "/tmp/lstest-XXXXXX";
        // mkdtemp overwrites the X characters in place, so it needs the string's own writable
        // buffer. Dir is set only once the folder exists.
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Dir = Template;
    }
    void TearDown() override
    {
        // With an error code, remove_all reports a failure here and does not throw out of the
        // teardown.
        std::error_code Ignored;
        std::filesystem::remove_all(Dir, Ignored);
    }
    std::string Path(const char* Name = "s.sock") const { return Dir + "/" + Name; }

    // A connected pair of non-blocking stream sockets.
    static void MakePair(FLocalSocket& A, FLocalSocket& B)
    {
        int Fds[2];
        // Non-blocking, because a large send on a blocking descriptor can wait in the kernel well
        // past the caller's deadline.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, Fds), 0);
        // From here on the two objects own the descriptors and close them.
        A = FLocalSocket(Fds[0]);
        B = FLocalSocket(Fds[1]);
    }

    // A short deadline for calls that should finish at once or are meant to time out. Each call
    // starts a fresh 50 ms, so a deadline is never shared between two steps.
    static FLocalDeadline Soon() { return LocalSocket_DeadlineAfter(0.05); }

    std::string Dir;
};

TEST_F(LocalSocketTest, ListenerAndClientConnectAndSeeTheSameUser)
{
    FLocalSocket Listener, Client;
    std::string Error;
    ASSERT_EQ(LocalSocket_Listen(Path(), 4, Listener, Error), ELocalSocketResult::Ok) << Error;
    // The accept does not wait: with an empty queue it returns a closed socket and leaves EAGAIN
    // in errno.
    EXPECT_FALSE(LocalSocket_AcceptNow(Listener.Get()).IsOpen()) << "nobody connected yet";
    EXPECT_EQ(errno, EAGAIN);

    // Succeeds although nobody has accepted yet, as the connection only has to fit in the
    // listener's queue.
    ASSERT_EQ(LocalSocket_Connect(Path(), LocalSocket_DeadlineAfter(1.0), Client, Error),
              ELocalSocketResult::Ok)
        << Error;
    ASSERT_EQ(LocalSocket_WaitFor(Listener.Get(), POLLIN, LocalSocket_DeadlineAfter(1.0)), ELocalWait::Ready);
    FLocalSocket Server = LocalSocket_AcceptNow(Listener.Get());
    ASSERT_TRUE(Server.IsOpen());

    FLocalPeer Peer;
    ASSERT_TRUE(LocalSocket_GetPeer(Server.Get(), Peer));
    EXPECT_EQ(Peer.Uid, LocalSocket_OwnUid());
    // Both ends live in this process, so the peer's pid is our own.
    EXPECT_EQ(Peer.Pid, int32(::getpid()));
    EXPECT_TRUE(LocalSocket_IsPeerSameUser(Client.Get()));

    const uint8 Out[3] = {1, 2, 3};
    uint8 In[3] = {};
    EXPECT_EQ(LocalSocket_WriteAll(Client.Get(), Out, 3, Soon()), ELocalIo::Ok);
    EXPECT_EQ(LocalSocket_ReadAll(Server.Get(), In, 3, LocalSocket_DeadlineAfter(1.0)), ELocalIo::Ok);
    EXPECT_EQ(std::vector<uint8>(In, In + 3), std::vector<uint8>(Out, Out + 3));
}

TEST_F(LocalSocketTest, BadPathsAreRefusedBeforeAnySocketIsMade)
{
    struct FCase
    {
        const char* What;
        std::string Path;
        int Errno;
    };
    // The length 8 keeps the zero byte and the "b" inside the string; as a plain C string the path
    // would quietly become "/tmp/a". The long path has five characters more than sun_path can
    // hold.
    const FCase Cases[] = {
        {"empty", std::string(), EINVAL},
        {"NUL byte", std::string("/tmp/a\0b", 8), EINVAL},
        {"too long", "/tmp/" + std::string(sizeof(sockaddr_un::sun_path), 'x'), ENAMETOOLONG},
    };
    for (const FCase& C : Cases)
    {
        FLocalSocket S;
        std::string Error;
        EXPECT_EQ(LocalSocket_Listen(C.Path, 1, S, Error), ELocalSocketResult::BadPath) << C.What;
        EXPECT_EQ(errno, C.Errno) << C.What;
        EXPECT_FALSE(Error.empty()) << C.What;
        EXPECT_EQ(LocalSocket_Connect(C.Path, Soon(), S, Error), ELocalSocketResult::BadPath) << C.What;
        EXPECT_FALSE(S.IsOpen()) << C.What;
    }
}

TEST_F(LocalSocketTest, ConnectingWhereNobodyListensFails)
{
    FLocalSocket S;
    std::string Error;
    EXPECT_EQ(LocalSocket_Connect(Path(), Soon(), S, Error), ELocalSocketResult::ConnectFailed);
    // No socket file exists at all, which is a different error from a file that nobody listens on.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_NE(Error.find("cannot connect to '" + Path() + "'"), std::string::npos) << Error;

    // A socket file whose listener is gone refuses.
    {
        // Closing the listener at the end of this block leaves its file on disk, which is why the
        // next connect is refused and not told that the path is missing.
        FLocalSocket Listener;
        ASSERT_EQ(LocalSocket_Listen(Path(), 1, Listener, Error), ELocalSocketResult::Ok) << Error;
    }
    EXPECT_EQ(LocalSocket_Connect(Path(), Soon(), S, Error), ELocalSocketResult::ConnectFailed);
    EXPECT_EQ(errno, ECONNREFUSED);
    EXPECT_FALSE(S.IsOpen());
}

TEST_F(LocalSocketTest, ListeningOnAnExistingPathFailsAndLeavesItAlone)
{
    FLocalSocket First, Second;
    std::string Error;
    ASSERT_EQ(LocalSocket_Listen(Path(), 1, First, Error), ELocalSocketResult::Ok) << Error;
    EXPECT_EQ(LocalSocket_Listen(Path(), 1, Second, Error), ELocalSocketResult::BindFailed);
    EXPECT_EQ(errno, EADDRINUSE);
    EXPECT_FALSE(Second.IsOpen());
    FLocalSocket Client;
    // The first listener must still be reachable after the second one failed to bind.
    EXPECT_EQ(LocalSocket_Connect(Path(), Soon(), Client, Error), ELocalSocketResult::Ok) << Error;
}

TEST_F(LocalSocketTest, AFullQueueIsBusyNotAConnection)
{
    FLocalSocket Listener, First, Second;
    std::string Error;
    // On Linux a backlog of 0 still lets one connection wait. First takes that place and is never
    // accepted, so Second finds the queue full.
    ASSERT_EQ(LocalSocket_Listen(Path(), 0, Listener, Error), ELocalSocketResult::Ok) << Error;
    ASSERT_EQ(LocalSocket_Connect(Path(), Soon(), First, Error), ELocalSocketResult::Ok) << Error;
    EXPECT_EQ(LocalSocket_Connect(Path(), Soon(), Second, Error), ELocalSocketResult::Busy);
    EXPECT_FALSE(Second.IsOpen());
    // A busy listener is still a live one.
    EXPECT_EQ(LocalSocket_RemoveStale(Path(), 0.05), ELocalStale::InUse);
    EXPECT_TRUE(std::filesystem::exists(Path()));
}

TEST_F(LocalSocketTest, RemoveStaleTakesAwayOnlyDeadSockets)
{
    std::string Error;
    EXPECT_EQ(LocalSocket_RemoveStale(Path("none.sock"), 0.05), ELocalStale::Absent);

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call.
    std::ofstream(Path("file.sock")) << "keep";
    EXPECT_EQ(LocalSocket_RemoveStale(Path("file.sock"), 0.05), ELocalStale::NotASocket);
    EXPECT_TRUE(std::filesystem::exists(Path("file.sock")));

    {
        FLocalSocket Dead;
        ASSERT_EQ(LocalSocket_Listen(Path("dead.sock"), 1, Dead, Error), ELocalSocketResult::Ok) << Error;
    }
    EXPECT_EQ(LocalSocket_RemoveStale(Path("dead.sock"), 0.05), ELocalStale::Removed);
    EXPECT_FALSE(std::filesystem::exists(Path("dead.sock")));
    FLocalSocket Again;
    // The path can be bound again only because the dead file was removed; an existing one would
    // give BindFailed.
    EXPECT_EQ(LocalSocket_Listen(Path("dead.sock"), 1, Again, Error), ELocalSocketResult::Ok) << Error;

    // The same path now has a live listener, so it must be reported as in use and left in place.
    EXPECT_EQ(LocalSocket_RemoveStale(Path("dead.sock"), 0.05), ELocalStale::InUse);
    EXPECT_EQ(errno, EADDRINUSE);
    EXPECT_TRUE(std::filesystem::exists(Path("dead.sock")));
}

TEST_F(LocalSocketTest, ReadAllStopsAtTheDeadlineOrTheEndWithWhatItGot)
{
    FLocalSocket A, B;
    MakePair(A, B);
    const uint8 Two[2] = {7, 8};
    ASSERT_EQ(LocalSocket_WriteAll(A.Get(), Two, 2, Soon()), ELocalIo::Ok);

    uint8 In[4] = {};
    // Starts at a value no read here can give, so the check shows that Done is written even when
    // the call times out.
    size_t Done = 99;
    EXPECT_EQ(LocalSocket_ReadAll(B.Get(), In, 4, Soon(), &Done), ELocalIo::TimedOut);
    // The two bytes that came are counted and already consumed; the next read starts again at the
    // front of the buffer.
    EXPECT_EQ(Done, 2u);

    ASSERT_EQ(LocalSocket_WriteAll(A.Get(), Two, 1, Soon()), ELocalIo::Ok);
    A.Close();
    // The byte sent before the close is still delivered, and only then does the end count.
    EXPECT_EQ(LocalSocket_ReadAll(B.Get(), In, 4, Soon(), &Done), ELocalIo::Closed);
    EXPECT_EQ(Done, 1u);
    EXPECT_EQ(In[0], 7);

    // A read of zero bytes succeeds even though the peer has gone, and it sets Done back to 0.
    EXPECT_EQ(LocalSocket_ReadAll(B.Get(), In, 0, Soon(), &Done), ELocalIo::Ok) << "nothing to read";
    EXPECT_EQ(Done, 0u);
}

TEST_F(LocalSocketTest, WriteAllTimesOutWhenNobodyReadsAndFailsWhenThePeerIsGone)
{
    FLocalSocket A, B;
    MakePair(A, B);
    // 8 << 20 is 8388608 bytes, chosen to be more than the socket buffers take while nobody reads.
    // The write therefore gets partway and stops, with Done between 0 and the full size.
    const std::vector<uint8> Big(8u << 20, 0x5A);
    size_t Done = 0;
    EXPECT_EQ(LocalSocket_WriteAll(A.Get(), Big.data(), Big.size(), Soon(), &Done), ELocalIo::TimedOut);
    EXPECT_GT(Done, 0u);
    EXPECT_LT(Done, Big.size());

    B.Close();
    // No SIGPIPE: the failure comes back as EPIPE.
    EXPECT_EQ(LocalSocket_WriteAll(A.Get(), Big.data(), 16, Soon()), ELocalIo::Failed);
    EXPECT_EQ(errno, EPIPE);
}

TEST_F(LocalSocketTest, WaitsAnswerReadyOrTimedOut)
{
    FLocalSocket A, B;
    MakePair(A, B);
    // Nothing has been sent, so B has nothing to read, but its send buffer is empty and it can be
    // written to at once.
    EXPECT_EQ(LocalSocket_WaitFor(B.Get(), POLLIN, Soon()), ELocalWait::TimedOut);
    EXPECT_EQ(LocalSocket_WaitFor(B.Get(), POLLOUT, Soon()), ELocalWait::Ready);

    FLocalSocket C, D;
    MakePair(C, D);
    const uint8 One = 1;
    ASSERT_EQ(LocalSocket_WriteAll(C.Get(), &One, 1, Soon()), ELocalIo::Ok);
    pollfd Fds[2] = {{B.Get(), POLLIN, 0}, {D.Get(), POLLIN, 0}};
    // One ready descriptor is enough. The caller finds out which from revents, which stays 0 for
    // the quiet one.
    EXPECT_EQ(LocalSocket_WaitForAny(Fds, 2, Soon()), ELocalWait::Ready);
    EXPECT_EQ(Fds[0].revents, 0);
    EXPECT_NE(Fds[1].revents & POLLIN, 0);

    A.Close();
    EXPECT_EQ(LocalSocket_WaitFor(B.Get(), POLLIN, Soon()), ELocalWait::Ready) << "a hang-up wakes the wait";
}

TEST_F(LocalSocketTest, DeadlinesNeverLieInThePastAndLongWaitsAreTakenInSteps)
{
    const FLocalDeadline Before = FLocalClock::now();
    EXPECT_GE(LocalSocket_DeadlineAfter(-5.0), Before);
    // A deadline in the past gives 0 and not a negative number, which poll would take as waiting
    // for ever.
    EXPECT_EQ(LocalSocket_MillisecondsLeft(Before - std::chrono::seconds(1)), 0);
    // An hour is 3600000 ms, but one step is capped at 60000. A 0 from poll after such a step does
    // not mean the deadline has passed, so a waiting loop must ask again.
    EXPECT_EQ(LocalSocket_MillisecondsLeft(LocalSocket_DeadlineAfter(3600.0)), 60000);
    const int Left = LocalSocket_MillisecondsLeft(LocalSocket_DeadlineAfter(2.0));
    // Allows 100 ms for the time that passes between making the deadline and measuring it.
    EXPECT_GT(Left, 1900);
    EXPECT_LE(Left, 2000);
}

TEST_F(LocalSocketTest, PeerOfSomethingThatIsNotASocketIsUnknown)
{
    int Pipe[2];
    ASSERT_EQ(::pipe(Pipe), 0);
    // The wrappers serve only to close the two pipe ends; neither is a socket.
    FLocalSocket R(Pipe[0]), W(Pipe[1]);
    FLocalPeer Peer;
    EXPECT_FALSE(LocalSocket_GetPeer(R.Get(), Peer));
    EXPECT_FALSE(LocalSocket_IsPeerSameUser(R.Get()));
}

TEST_F(LocalSocketTest, MovedSocketsCloseOnce)
{
    FLocalSocket A, B;
    MakePair(A, B);
    const int Fd = A.Get();
    FLocalSocket Moved(std::move(A));
    // A moved-from socket must report itself closed, or both objects would close the same
    // descriptor, whose number might by then belong to something else.
    EXPECT_FALSE(A.IsOpen());
    EXPECT_EQ(Moved.Get(), Fd);
    FLocalSocket Assigned;
    Assigned = std::move(Moved);
    EXPECT_EQ(Assigned.Get(), Fd);
    EXPECT_FALSE(Moved.IsOpen());
    const int Released = Assigned.Release();
    EXPECT_FALSE(Assigned.IsOpen());
    // A result of 0 shows that the descriptor was still open. After Release the caller must close
    // it, as the wrapper no longer will.
    EXPECT_EQ(::close(Released), 0) << "Release hands the descriptor over still open";
}
} // namespace
