/*
 * Checks debugger detection in a forked child, then the key, display and session queries and the
 * display request count with headless mode forced on. That switch outlives a test, so both tests
 * that set it turn it off again.
 */
#include "Platform/Win32/Display.h"
#include "Platform/Win32/System.h"
#include "Platform/Win32/WinTypes.h"

#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
TEST(System, DebuggerIsSeenOnlyWhileATracerIsAttached)
{
    if (IsDebuggerPresent())
        GTEST_SKIP() << "running under a debugger";
    // PTRACE_TRACEME makes the parent the tracer, so a child does it and the test process stays
    // untraced. A failed EXPECT there would not reach this process; the exit code carries the
    // outcome instead.
    const pid_t Pid = fork();
    if (Pid == 0)
    {
        const bool bBefore = IsDebuggerPresent();
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(2);
        const bool bAfter = IsDebuggerPresent();
        _exit(!bBefore && bAfter ? 0 : 1);
    }
    int Status = 0;
    waitpid(Pid, &Status, 0);
    ASSERT_TRUE(WIFEXITED(Status));
    if (WEXITSTATUS(Status) == 2)
        GTEST_SKIP() << "ptrace is not allowed here";
    EXPECT_EQ(WEXITSTATUS(Status), 0);
}

TEST(System, HeadlessHasNoKeysDownAndNoRemoteSession)
{
    appForceHeadless(true);
    EXPECT_FALSE(appHasDisplay());
    EXPECT_FALSE(appIsKeyDown(VK_F8));
    int32 W = 0, H = 0;
    EXPECT_FALSE(appGetDisplayBounds(W, H));
    appForceHeadless(false);
    EXPECT_FALSE(appIsRemoteSession());
}

TEST(System, DisplayRequestsAreCountedAndHarmlessHeadless)
{
    appForceHeadless(true);
    // Earlier calls may have counted already, so only the difference is checked.
    const uint32 Before = appGetDisplayRequestCount();
    SetThreadExecutionState(ES_CONTINUOUS);
    EXPECT_EQ(SetThreadExecutionState(ES_DISPLAY_REQUIRED), ES_CONTINUOUS) << "answers the previous flags";
    SetThreadExecutionState(ES_SYSTEM_REQUIRED);
    EXPECT_EQ(appGetDisplayRequestCount() - Before, 1u);
    appForceHeadless(false);
}
} // namespace
