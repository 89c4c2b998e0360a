/*
 * Runs the debug link against tools played by the test process itself. An FLinkEnvironment comes
 * first, redirecting the runtime directory and replacing the clock; an FToolStub then opens an
 * endpoint under a tool's window name for the link to find. Where a message is expected, the stub
 * polls on a second thread while the test thread sends, and Join must precede any look at the
 * received bytes. Waiting is measured through one static total of slept seconds.
 */
#include "Development/Src/QuorGame/Script/JxDebugLink.h"
#include "Development/Src/QuorGame/Script/WorkSheetExchange.h"

#include "ScriptTestFixture.h"

#include "Platform/Core/PlatformTime.h"
#include "Platform/Win32/CopyData.h"

#include <cstdlib>
#include <thread>

namespace
{
// A private runtime directory of this test's own, and a clock whose sleeps
// only count.
class FLinkEnvironment
{
public:
    FLinkEnvironment()
    {
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array.
        char Template[] = "/tmp/vdk-jxlink-XXXXXX";
        Dir = mkdtemp(Template);
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* Old = std::getenv("XDG_RUNTIME_DIR"))
            Previous = Old;
        setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
        // The total is static and outlives each test, so it has to start again from zero here.
        Sleeps() = 0;
        FPlatformTimeHooks Hooks;
        // Time stands at 100 and moves only through Sleep: after five slept seconds it reads 105.
        Hooks.Seconds = [] { return 100.0 + Sleeps(); };
        Hooks.Sleep = [](float Seconds) { Sleeps() += Seconds; };
        appSetTimeHooks(Hooks);
    }
    ~FLinkEnvironment()
    {
        appSetTimeHooks(FPlatformTimeHooks());
        // An empty Previous stands for a variable that was not set, so it is removed again.
        if (Previous.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", Previous.c_str(), 1);
        std::filesystem::remove_all(Dir);
    }
    static double& Sleeps()
    {
        static double Total = 0;
        return Total;
    }
    std::string Dir;

private:
    std::string Previous;
};

// Serves one data message of an endpoint on a thread of its own.
class FToolStub
{
public:
    // Opened on the test's thread, so the endpoint exists before anything is sent.
    explicit FToolStub(const TCHAR* Name) { EXPECT_TRUE(Endpoint.Open(Name)); }
    void ServeOne()
    {
        Server = std::thread(
            [this]
            {
                Endpoint.Poll(
                    [this](const COPYDATASTRUCT& Data)
                    {
                        Id = Data.dwData;
                        const auto* P = static_cast<const uint8*>(Data.lpData);
                        Received.assign(P, P + Data.cbData);
                    },
                    5.0);
            });
    }
    // The joinable test lets a test and the destructor both call this. Destroying a thread that is
    // still joinable would end the process.
    void Join()
    {
        if (Server.joinable())
            Server.join();
    }
    ~FToolStub() { Join(); }

    FCopyDataEndpoint Endpoint;
    std::thread Server;
    // Starts with all bits set, so a message that never arrives cannot pass for id 0.
    DWORD_PTR Id = ~DWORD_PTR(0);
    TArray<uint8> Received;
};

TEST(JxDebugLink, ToolsAreNamedAfterTheirWindows)
{
    EXPECT_EQ(FString(JxDebugLink_GetToolName(JXTOOL_DebugServer)).ToUtf8(), "JxDbgSrv_Console");
    EXPECT_EQ(FString(JxDebugLink_GetToolName(JXTOOL_SheetTool)).ToUtf8(), "JxDbgExcel");
    EXPECT_EQ(FString(JxDebugLink_GetDefaultProgram(JXTOOL_SheetTool)).ToUtf8(),
              "C:\\quor\\game\\UnrealEngine3\\Binaries\\JxDbgExcel.exe");
    JxDebugLink Link;
    EXPECT_EQ(JxDebugLink_EnsureTool(Link, 2), 0);
}

TEST(JxDebugLink, RunningToolIsFoundWithoutStartingIt)
{
    FLinkEnvironment Env;
    FToolStub Tool(TEXT("JxDbgExcel"));
    JxDebugLink Link;
    // The default program does not exist here: a start would fail.
    EXPECT_EQ(JxDebugLink_EnsureTool(Link, JXTOOL_SheetTool), 1);
    EXPECT_TRUE(Link.bFound[JXTOOL_SheetTool]);
    EXPECT_EQ(FLinkEnvironment::Sleeps(), 0.0);
}

TEST(JxDebugLink, ToolThatCannotStartIsOneLogLine)
{
    FLinkEnvironment Env;
    FLogCapture Log;
    JxDebugLink Link;
    EXPECT_EQ(JxDebugLink_EnsureTool(Link, JXTOOL_DebugServer), 0);
    JxDebugLink_SendText(Link, TEXT("hello"));
    EXPECT_EQ(JxDebugLink_EnsureTool(Link, JXTOOL_DebugServer), 0);
    ASSERT_EQ(Log.Lines.size(), size_t(1));
    EXPECT_NE(Log.Lines[0].find("Debug tool JxDbgSrv_Console is not available: cannot start"),
              std::string::npos)
        << Log.Lines[0];
    EXPECT_EQ(FLinkEnvironment::Sleeps(), 0.0);
}

TEST(JxDebugLink, StartedToolIsWaitedForFiveTimes)
{
    FLinkEnvironment Env;
    FScratchTree Tree;
    const FString SavedIni = GEngineIni;
    GEngineIni = TEXT("..\\QuorGame\\Config\\QuorEngine.ini");
    // A program that starts and ends without opening its endpoint.
    GConfig->SetString(TEXT("QuorGame.JxDebugLink"), TEXT("SheetToolPath"), TEXT("/bin/true"), GEngineIni);
    FLogCapture Log;
    JxDebugLink Link;
    EXPECT_EQ(JxDebugLink_GetProgram(JXTOOL_SheetTool).ToUtf8(), "/bin/true");
    EXPECT_EQ(JxDebugLink_EnsureTool(Link, JXTOOL_SheetTool), 0);
    EXPECT_EQ(FLinkEnvironment::Sleeps(), 5.0);
    ASSERT_EQ(Log.Lines.size(), size_t(1));
    EXPECT_NE(Log.Lines[0].find("JxDbgExcel did not come up within 5 seconds"), std::string::npos)
        << Log.Lines[0];
    GEngineIni = SavedIni;
}

TEST(JxDebugLink, TextMessagesAreAHeaderAndUtf16)
{
    const TArray<uint8> Message = JxDebugLink_MakeTextMessage(TEXT("0123456789"));
    // 4 header bytes, 10 characters of 2 bytes and a 2-byte terminator make 26. Character 9
    // therefore starts at 4 + 2 * 9 = 22.
    ASSERT_EQ(Message.size(), size_t(26));
    EXPECT_EQ(Message[0], 16);
    EXPECT_EQ(Message[1] | Message[2] | Message[3], 0);
    EXPECT_EQ(Message[4], '0');
    EXPECT_EQ(Message[5], 0);
    EXPECT_EQ(Message[22], '9');
    EXPECT_EQ(Message[24] | Message[25], 0);
    EXPECT_EQ(JxDebugLink_MakeTextMessage(u"日").size(), size_t(8));
}

TEST(JxDebugLink, TextReachesTheDebugServer)
{
    FLinkEnvironment Env;
    FToolStub Tool(TEXT("JxDbgSrv_Console"));
    Tool.ServeOne();
    JxDebugLink Link;
    JxDebugLink_SendText(Link, TEXT("0123456789"));
    Tool.Join();
    EXPECT_EQ(Tool.Id, DWORD_PTR(0));
    EXPECT_EQ(Tool.Received, JxDebugLink_MakeTextMessage(TEXT("0123456789")));
}

class JxDebugLinkSheets : public FScriptSheetTest
{
};

TEST_F(JxDebugLinkSheets, SheetRequestsAreAnsweredThroughTheActiveLink)
{
    FLinkEnvironment Env;
    Rows(QuorPlanSheet::t_system_work, 8, 2);
    FToolStub Tool(TEXT("JxDbgExcel"));
    Tool.ServeOne();
    JxDebugLink Link;
    JxDebugLink_SetActive(&Link);

    // A 4-byte kind, four 32-bit words, then the name: 13 characters and a terminator, 14 * 2 = 28
    // bytes, the same 28 as in the second word.
    TArray<uint8> Request(4 + 16 + 28, 0);
    Request[0] = WORKSHEET_MSG_REQUEST;
    const char16_t Name[] = u"t_system_work";
    const uint32 Words[4] = {0x534E414D, 28, 0, 1};
    std::memcpy(Request.data() + 4, Words, 16);
    std::memcpy(Request.data() + 20, Name, sizeof(Name));
    COPYDATASTRUCT Data;
    Data.cbData = DWORD(Request.size());
    Data.lpData = Request.data();
    // Takes no link argument, so the answer can only go out through the active one.
    WorkSheet_OnCopyData(&Data);
    Tool.Join();
    // Link is a local, so the global pointer must be dropped before it goes out of scope.
    JxDebugLink_SetActive(nullptr);

    ASSERT_EQ(Tool.Received.size(), size_t(WORKSHEET_ANSWER_SIZE));
    EXPECT_EQ(Tool.Received[0], 18);
    EXPECT_EQ(Tool.Received[12], 1); // one sheet
}
} // namespace
