// The window tests' main: a private Xvfb (its display number read from
// -displayfd, so parallel test processes never race for one), a fixed GTK
// theme and font, then wx and the tests. VENDRAKE_USE_DISPLAY=1 uses the
// DISPLAY already set instead.
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// The libraries under the windows keep caches for the life of the process
// (sanitizer builds only; the list lives with the editor's app).
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __lsan_default_suppressions()
{
    return WxEditor_LeakSuppressions();
}
#endif

namespace
{
pid_t GXvfb = -1;
std::filesystem::path GHome;

void StopXvfb()
{
    if (GXvfb > 0)
    {
        kill(GXvfb, SIGTERM);
        waitpid(GXvfb, nullptr, 0);
        GXvfb = -1;
    }
    if (!GHome.empty())
    {
        std::error_code Ignored;
        std::filesystem::remove_all(GHome, Ignored);
        GHome.clear();
    }
}

void OnSignal(int Signal)
{
    if (GXvfb > 0)
        kill(GXvfb, SIGTERM);
    signal(Signal, SIG_DFL);
    raise(Signal);
}

// Starts Xvfb and answers its display number, -1 when it does not come up.
int StartXvfb()
{
    int Fds[2];
    if (pipe(Fds) != 0)
        return -1;
    const pid_t Pid = fork();
    if (Pid < 0)
        return -1;
    if (Pid == 0)
    {
        close(Fds[0]);
        // Xvfb goes with this process however it ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string Fd = std::to_string(Fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(Fds[1]);
    GXvfb = Pid;
    std::string Number;
    pollfd Poll{Fds[0], POLLIN, 0};
    while (poll(&Poll, 1, 10000) > 0)
    {
        char C;
        if (read(Fds[0], &C, 1) != 1 || C == '\n')
            break;
        Number += C;
    }
    close(Fds[0]);
    if (Number.empty())
        return -1;
    return std::atoi(Number.c_str());
}

void WriteGtkSettings(const std::filesystem::path& Config)
{
    std::filesystem::create_directories(Config / "gtk-3.0");
    std::ofstream(Config / "gtk-3.0" / "settings.ini") << "[Settings]\n"
                                                          "gtk-theme-name=Adwaita\n"
                                                          "gtk-icon-theme-name=Adwaita\n"
                                                          "gtk-font-name=Noto Sans CJK JP 10\n"
                                                          "gtk-enable-animations=false\n"
                                                          "gtk-cursor-blink=false\n"
                                                          "gtk-xft-antialias=1\n"
                                                          "gtk-xft-hinting=1\n"
                                                          "gtk-xft-hintstyle=hintslight\n"
                                                          "gtk-xft-rgba=none\n"
                                                          "gtk-xft-dpi=98304\n";
}

bool SetUpDisplay()
{
    // Per process: ctest runs the tests of one folder side by side.
    GHome = std::filesystem::absolute("WxTestHome." + std::to_string(getpid()));
    std::filesystem::remove_all(GHome);
    WriteGtkSettings(GHome / "config");
    std::filesystem::create_directories(GHome / "runtime");
    std::filesystem::create_directories(GHome / "cache");
    std::filesystem::create_directories(GHome / "data");
    chmod((GHome / "runtime").c_str(), 0700);
    setenv("XDG_CONFIG_HOME", (GHome / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (GHome / "runtime").c_str(), 1);
    setenv("XDG_CACHE_HOME", (GHome / "cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (GHome / "data").c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("GTK_THEME", "Adwaita", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("GTK_MODULES");

    const char* Use = std::getenv("VENDRAKE_USE_DISPLAY");
    if (Use && std::strcmp(Use, "1") == 0 && std::getenv("DISPLAY"))
        return true;
    std::atexit(StopXvfb);
    for (int Signal : {SIGINT, SIGTERM, SIGHUP})
        signal(Signal, OnSignal);
    const int Display = StartXvfb();
    if (Display < 0)
    {
        fprintf(stderr, "Xvfb did not start (is the xvfb package installed?)\n");
        return false;
    }
    setenv("DISPLAY", (":" + std::to_string(Display)).c_str(), 1);
    return true;
}

bool IsListingOnly(int argc, char** argv)
{
    for (int I = 1; I < argc; ++I)
        if (std::strcmp(argv[I], "--gtest_list_tests") == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (IsListingOnly(argc, argv))
        return RUN_ALL_TESTS();
    if (!SetUpDisplay())
        return 1;
    if (!WxEditor_Init(argc, argv))
    {
        fprintf(stderr, "wx could not open the display %s\n", std::getenv("DISPLAY"));
        return 1;
    }
    // A wx assert is a test failure, never a box that waits.
    wxSetAssertHandler(
        [](const wxString& File, int Line, const wxString& Func, const wxString& Cond, const wxString& Msg)
        {
            ADD_FAILURE_AT(File.utf8_str(), Line)
                << "wx assert in " << Func.utf8_str() << ": " << Cond.utf8_str() << " " << Msg.utf8_str();
        });
    const int Result = RUN_ALL_TESTS();
    WxEditor_Exit();
    StopXvfb();
    return Result;
}
