/*
 * Tests a lock file that lets one running copy of a program be told from a second, and the window
 * lookup built on it. Create takes the lock and writes the owner's pid, RegisterWindow adds a
 * window line to that file, and FindWindow and ShowWindow use it to reach the owner. A file alone
 * proves nothing: the lock must be held by a living process. Other processes are played by forked
 * children that report through their exit codes, since a failed expectation in a child would not
 * reach the parent's results.
 */
#include "Platform/Win32/NamedMutex.h"
#include "Platform/Win32/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Each test gets its own lock directory through XDG_RUNTIME_DIR and its own
// lock names, since locks taken by this process stay held until it ends.
class NamedMutexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Made absolute because GetLockDirectory ignores a relative XDG_RUNTIME_DIR and would fall
        // back to the shared directory in /tmp.
        Dir = std::filesystem::absolute(std::string("locks_") + Info->name());
        // Clears what an interrupted earlier run may have left, so a test starts without a lock
        // file.
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        if (const char* Old = std::getenv("XDG_RUNTIME_DIR"))
            OldRuntime = Old;
        setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
        Name = FString::FromUtf8(std::string("VDK_") + Info->name());
        appInstallShowWindowHandler();
        // Drops a request still pending from an earlier test, which would otherwise be taken for
        // one made by this test.
        appConsumeShowWindowRequest();
    }
    void TearDown() override
    {
        // An empty string stands for "was not set", so the variable is removed rather than set to
        // nothing.
        if (OldRuntime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", OldRuntime.c_str(), 1);
        std::filesystem::remove_all(Dir);
    }

    std::filesystem::path LockFile() const { return Dir / (Name.ToUtf8() + ".lock"); }
    std::string ReadLockFile() const
    {
        std::ifstream In(LockFile());
        return std::string(std::istreambuf_iterator<char>(In), {});
    }

    // Runs Body in a child process and answers its exit code.
    template <class F> int InChild(F Body)
    {
        // The child starts as a copy of this process, so Body can use the fixture's members, but
        // its changes to them stay in the child. It leaves by _exit, which skips exit handlers and
        // the flushing of buffered output copied from the parent.
        const pid_t Pid = fork();
        if (Pid == 0)
            _exit(Body());
        int Status = 0;
        waitpid(Pid, &Status, 0);
        // Exit codes fit in 0 to 255, so -1 for a child ended by a signal cannot be mistaken for
        // one.
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    }

    // The pid of a process that has ended.
    pid_t DeadPid()
    {
        const pid_t Pid = fork();
        if (Pid == 0)
            _exit(0);
        // Waiting also reaps the child; before that the pid would still belong to a zombie and not
        // count as gone.
        waitpid(Pid, nullptr, 0);
        return Pid;
    }

    std::filesystem::path Dir;
    std::string OldRuntime;
    FString Name;
};

TEST_F(NamedMutexTest, FirstCreateHoldsTheLockAndWritesThePid)
{
    EXPECT_EQ(FNamedMutex::Create(*Name), EMutexResult::Created);
    // Compares the first line with its newline. If there is no newline, npos + 1 wraps to 0, the
    // substring is empty and the check fails.
    EXPECT_EQ(ReadLockFile().substr(0, ReadLockFile().find('\n') + 1), std::to_string(getpid()) + "\n");
    // A second open of the same lock, in this process or another, finds it taken.
    EXPECT_EQ(FNamedMutex::Create(*Name), EMutexResult::AlreadyExists);
    EXPECT_EQ(InChild([&] { return FNamedMutex::Create(*Name) == EMutexResult::AlreadyExists ? 0 : 1; }), 0);
}

TEST_F(NamedMutexTest, StaleLockFileOfADeadProcessIsTakenOver)
{
    {
        // The inner block closes the stream, so the stale content is on file before Create looks
        // at it.
        std::ofstream Out(LockFile());
        Out << DeadPid() << "\nwindow\tLaunchUnrealUWindowsClient\tVendrake\n";
    }
    EXPECT_EQ(FNamedMutex::Create(*Name), EMutexResult::Created);
    // The old pid must be replaced, as later copies read this line to find the owner.
    EXPECT_EQ(ReadLockFile().substr(0, ReadLockFile().find('\n')), std::to_string(getpid()));
}

TEST_F(NamedMutexTest, LockHeldByAnotherProcessIsReleasedWhenItEnds)
{
    // The child takes the lock and exits without releasing it, so the second Create succeeds only
    // if the system drops the lock with the process.
    EXPECT_EQ(InChild([&] { return FNamedMutex::Create(*Name) == EMutexResult::Created ? 0 : 1; }), 0);
    EXPECT_EQ(FNamedMutex::Create(*Name), EMutexResult::Created);
}

TEST_F(NamedMutexTest, NamesThatLeaveTheDirectoryAreRefused)
{
    // The name becomes a file name inside the lock directory, so an empty name, either kind of
    // slash and the dot names are refused before they can point elsewhere.
    for (const TCHAR* Bad : {TEXT(""), TEXT("a/b"), TEXT("..\\x"), TEXT(".."), TEXT(".")})
        EXPECT_EQ(FNamedMutex::Create(Bad), EMutexResult::Failed) << FString(Bad).ToUtf8();
}

TEST_F(NamedMutexTest, WithoutRuntimeDirectoryUsesAPrivateTmpDirectory)
{
    unsetenv("XDG_RUNTIME_DIR");
    const std::string Expected = "/tmp/vendrake-" + std::to_string(getuid());
    EXPECT_EQ(FNamedMutex::GetLockDirectory(), Expected);
    struct stat St;
    // GetLockDirectory has to create the directory as well as name it, or this stat fails.
    ASSERT_EQ(stat(Expected.c_str(), &St), 0);
    // The mask removes the file type bits: a directory's 040700 becomes 0700, access for the owner
    // alone.
    EXPECT_EQ(St.st_mode & 0777, 0700u);

    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);
    EXPECT_EQ(FNamedMutex::GetLockDirectory(), Expected);
}

TEST_F(NamedMutexTest, SecondCopyFindsAndShowsTheRunningCopysWindow)
{
    ASSERT_EQ(FNamedMutex::Create(*Name), EMutexResult::Created);
    // Comes after Create, because the window line goes into the lock file this process holds.
    FNamedMutex::RegisterWindow(TEXT("LaunchUnrealUWindowsClient"), TEXT("Vendrake"));
    EXPECT_NE(ReadLockFile().find("window\tLaunchUnrealUWindowsClient\tVendrake\n"), std::string::npos);

    // The second copy: its own lock attempt fails, then it finds this
    // process's window and asks it to show itself.
    const int Code = InChild(
        [&]
        {
            // Each step has its own exit code, so a failure of the check below names the step: 1
            // for the lock, 2 for the window or its owner, 3 for the show request.
            if (FNamedMutex::Create(*Name) != EMutexResult::AlreadyExists)
                return 1;
            HWND Window = FindWindow(TEXT("LaunchUnrealUWindowsClient"), TEXT("Vendrake"));
            if (!Window || Window->GetProcessId() != int32(getppid()))
                return 2;
            return ShowWindow(Window, SW_SHOW) ? 0 : 3;
        });
    EXPECT_EQ(Code, 0);
    // InChild has waited for the child, so the request was already made. Consuming it clears it,
    // hence false the second time.
    EXPECT_TRUE(appConsumeShowWindowRequest());
    EXPECT_FALSE(appConsumeShowWindowRequest());
}

TEST_F(NamedMutexTest, FindWindowMatchesClassAndTitle)
{
    ASSERT_EQ(FNamedMutex::Create(*Name), EMutexResult::Created);
    FNamedMutex::RegisterWindow(TEXT("LaunchUnrealUWindowsClient"), TEXT("Vendrake"));
    struct FQuery
    {
        const TCHAR* Class;
        const TCHAR* Title;
        bool bFound;
    };
    // Class and title match without regard to case. A null or empty class matches any class, but a
    // null title finds nothing.
    const FQuery Queries[] = {
        {TEXT("LaunchUnrealUWindowsClient"), TEXT("Vendrake"), true},
        {TEXT("launchunrealuwindowsclient"), TEXT("VENDRAKE"), true},
        {nullptr, TEXT("Vendrake"), true},
        {TEXT(""), TEXT("Vendrake"), true},
        {TEXT("OtherClass"), TEXT("Vendrake"), false},
        {TEXT("LaunchUnrealUWindowsClient"), TEXT("Other"), false},
        {TEXT("LaunchUnrealUWindowsClient"), nullptr, false},
    };
    for (const FQuery& Q : Queries)
    {
        HWND Window = FindWindow(Q.Class, Q.Title);
        EXPECT_EQ(Window != nullptr, Q.bFound)
            << FString(Q.Class).ToUtf8() << " / " << FString(Q.Title).ToUtf8();
        if (Window)
        {
            EXPECT_EQ(Window->GetProcessId(), int32(getpid()));
        }
    }
}

TEST_F(NamedMutexTest, ShowWindowInThisProcessSetsTheRequestAndHideAsksNothing)
{
    ASSERT_EQ(FNamedMutex::Create(*Name), EMutexResult::Created);
    FNamedMutex::RegisterWindow(TEXT("LaunchUnrealUWindowsClient"), TEXT("Vendrake"));
    HWND Window = FindWindow(TEXT("LaunchUnrealUWindowsClient"), TEXT("Vendrake"));
    ASSERT_NE(Window, nullptr);
    // Hiding is checked before showing, so a request wrongly raised by SW_HIDE is seen here and
    // not hidden by the later one.
    EXPECT_FALSE(ShowWindow(Window, SW_HIDE));
    EXPECT_FALSE(appConsumeShowWindowRequest());
    EXPECT_TRUE(ShowWindow(Window, SW_SHOW));
    EXPECT_TRUE(appConsumeShowWindowRequest());
    EXPECT_FALSE(ShowWindow(nullptr, SW_SHOW));
}

TEST_F(NamedMutexTest, LockFileNobodyHoldsIsNoRunningCopy)
{
    // A file naming this (live) process and its window is not enough: the
    // lock itself must be held.
    {
        std::ofstream Out(LockFile());
        Out << getpid() << "\nwindow\tLaunchUnrealUWindowsClient\tVendrake\n";
    }
    // The null class and the right title would match the file's window line, so the missing lock
    // is the sole reason for 0, which means no holder.
    EXPECT_EQ(FNamedMutex::FindWindowHolder(*Name, nullptr, TEXT("Vendrake")), 0);
}

TEST_F(NamedMutexTest, LockOfAnEndedProcessFindsNoWindow)
{
    EXPECT_EQ(InChild(
                  [&]
                  {
                      if (FNamedMutex::Create(*Name) != EMutexResult::Created)
                          return 1;
                      FNamedMutex::RegisterWindow(TEXT("LaunchUnrealUWindowsClient"), TEXT("Vendrake"));
                      return 0;
                  }),
              0);
    // The child registered a matching window, but its lock ended with it, so nothing it left in
    // the file may count as a running copy.
    EXPECT_EQ(FNamedMutex::FindWindowHolder(*Name, TEXT("LaunchUnrealUWindowsClient"), TEXT("Vendrake")), 0);
}
} // namespace
