/*
 * Tests FOpenAutomateClient against a scripted harness. Each FOAPeer listens at a socket path and
 * runs a handler that plays the harness side, while the test body makes the client calls, so the
 * requests a handler expects must come in the same order as the calls in the body. The cases cover
 * a full exchange, failed connections, refused or malformed answers and a harness that stays
 * silent. Log lines are captured throughout, because a failure has to be reported once and later
 * calls on the ended session must stay quiet.
 */
#include "Platform/OpenAutomate/OpenAutomate.h"

#include "Platform/Core/CodePage.h"

#include "OATestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
// Limit for each read and write on the harness side. It is longer than the client's one second
// from SetUp, so when both sides wait, the client gives up first.
constexpr double PeerSeconds = 2.0;

// Reads one request; a failed read fails the test.
FOAMessage Expect(FOAConnection& C, EOAMessage Kind)
{
    // Uses EXPECT and not ASSERT, because ASSERT can only return from a void function. After a
    // failed read the handler therefore goes on with a default message.
    FOAMessage M;
    std::string Error;
    EXPECT_EQ(C.Receive(M, PeerSeconds, Error), EOAReceive::Ok) << Error;
    EXPECT_EQ(M.Kind, Kind) << OA_MessageName(M.Kind);
    return M;
}

void Answer(FOAConnection& C, const FOAMessage& M)
{
    std::string Error;
    EXPECT_TRUE(C.Send(M, PeerSeconds, Error)) << Error;
}

void AcceptInit(FOAConnection& C)
{
    Expect(C, EOAMessage::Init);
    FOAMessage R;
    R.Kind = EOAMessage::InitReply;
    // The flag is what accepts the client. A reply that leaves it unset is a refusal, with the
    // reason in Text.
    R.bFlag = true;
    R.SdkVersion = {1, 0, 0, 7};
    Answer(C, R);
}

FOAMessage Reply(EOAMessage Kind)
{
    // Fields other than Kind keep their defaults. A bare NextOption reply thus has its flag unset,
    // which tells the client that no option is left.
    FOAMessage M;
    M.Kind = Kind;
    return M;
}

// The capture takes in every log category, so only lines with one of the client's two known texts
// are counted.
int32 ErrorLines(const FLogCapture& Log)
{
    return static_cast<int32>(std::count_if(Log.Lines.begin(), Log.Lines.end(),
                                            [](const std::string& L)
                                            {
                                                return L.find("OpenAutomate:") != std::string::npos ||
                                                       L.find("OA not initialized.") != std::string::npos;
                                            }));
}

class OpenAutomateClientTest : public ::testing::Test
{
protected:
    // The second limit is the one for a reply; the silent harness test shortens it.
    void SetUp() override { Client.SetTimeouts(1.0, 1.0); }

    FOAScratchFolder Folder;
    FOpenAutomateClient Client;
    FLogCapture Log{AnyLogCategory};
};
} // namespace

TEST_F(OpenAutomateClientTest, FullExchangeCarriesEveryCall)
{
    FOACommand SentCommand{6, "bnc"};
    // Filled by the peer's handler and declared outside the block, so that they are read only
    // after Peer has been destroyed and its handler has ended.
    FOAMessage Init;
    std::vector<FOAMessage> Seen;
    {
        FOAPeer Peer(Folder.Socket(),
                     [&](FOAConnection& C)
                     {
                         Init = Expect(C, EOAMessage::Init);
                         FOAMessage R = Reply(EOAMessage::InitReply);
                         R.bFlag = true;
                         R.SdkVersion = {1, 0, 0, 7};
                         Answer(C, R);
                         Expect(C, EOAMessage::GetNextCommand);
                         FOAMessage Cmd = Reply(EOAMessage::Command);
                         Cmd.Command = SentCommand;
                         Answer(C, Cmd);
                         Expect(C, EOAMessage::GetNextOption);
                         FOAMessage Opt = Reply(EOAMessage::NextOption);
                         Opt.bFlag = true;
                         Opt.Named = {"ScreenSize", FOAValue::MakeEnum("W800x600")};
                         Answer(C, Opt);
                         Expect(C, EOAMessage::GetNextOption);
                         Answer(C, Reply(EOAMessage::NextOption));
                         // These kinds follow the order of the client calls from AddOption to
                         // EndBenchmark below. A call added there needs its kind added here at the
                         // same place, or both sides fall out of step.
                         for (EOAMessage K :
                              {EOAMessage::AddOption, EOAMessage::AddOptionValue, EOAMessage::AddBenchmark,
                               EOAMessage::StartBenchmark, EOAMessage::DisplayFrame,
                               EOAMessage::AddResultValue, EOAMessage::EndBenchmark})
                         {
                             Seen.push_back(Expect(C, K));
                             Answer(C, Reply(EOAMessage::Ack));
                         }
                     });

        FOAVersion Version;
        ASSERT_TRUE(Client.Init(Folder.Socket(), Version));
        EXPECT_EQ(Version, (FOAVersion{1, 0, 0, 7}));
        FOACommand Command;
        ASSERT_TRUE(Client.GetNextCommand(Command));
        EXPECT_EQ(Command, SentCommand);
        FOANamedValue Option;
        ASSERT_TRUE(Client.GetNextOption(Option));
        EXPECT_EQ(Option.Value.Enum, "W800x600");
        EXPECT_FALSE(Client.GetNextOption(Option)); // none left: not a failure
        EXPECT_TRUE(Client.IsConnected());

        FOAOptionRecord Record;
        Record.Type = EOAType::Int;
        Record.Name = "CharModelLOD";
        Record.Max = FOAValue::MakeInt(9);
        EXPECT_TRUE(Client.AddOption(Record));
        EXPECT_TRUE(Client.AddOptionValue("CharModelLOD", FOAValue::MakeInt(4)));
        EXPECT_TRUE(Client.AddBenchmark("bnc"));
        EXPECT_TRUE(Client.StartBenchmark());
        EXPECT_TRUE(Client.DisplayFrame(3.0));
        EXPECT_TRUE(Client.AddResultValue("Score", FOAValue::MakeFloat(42.5)));
        EXPECT_TRUE(Client.EndBenchmark());
    }
    EXPECT_EQ(Init.Version, OAProtocolVersion);
    // The Init request carries the socket path the client was given.
    EXPECT_EQ(Init.Text, Folder.Socket());
    // Seen follows the list in the handler, so index 4 is DisplayFrame and index 5 is
    // AddResultValue.
    ASSERT_EQ(Seen.size(), 7u);
    EXPECT_EQ(Seen[0].Option.Name, "CharModelLOD");
    EXPECT_EQ(Seen[1].Named.Value, FOAValue::MakeInt(4));
    EXPECT_EQ(Seen[2].Text, "bnc");
    EXPECT_EQ(Seen[4].Time, 3.0);
    EXPECT_EQ(Seen[5].Named.Value, FOAValue::MakeFloat(42.5));
    EXPECT_EQ(ErrorLines(Log), 0) << Log.All();
}

TEST_F(OpenAutomateClientTest, MissingHarnessFailsInitWithOneLine)
{
    FOAVersion Version;
    // No peer was started, so nothing listens at this path.
    EXPECT_FALSE(Client.Init(Folder.Socket(), Version));
    EXPECT_FALSE(Client.IsConnected());
    ASSERT_EQ(ErrorLines(Log), 1) << Log.All();
    EXPECT_NE(Log.All().find(Folder.Socket()), std::string::npos) << Log.All();
    // The session is over: later calls fail quietly.
    FOACommand Command;
    EXPECT_FALSE(Client.GetNextCommand(Command));
    EXPECT_FALSE(Client.StartBenchmark());
    EXPECT_EQ(ErrorLines(Log), 1) << Log.All();
}

TEST_F(OpenAutomateClientTest, NarrowOptionTextNamesAFileOfTheSameName)
{
    const std::string Path = Folder.Path + "/ベンチ.sock";
    // The peer listens at the UTF-8 name while the client is given the same name as CP932 bytes.
    // The two meet only if the client converts its narrow text before it uses it as a file name.
    FOAPeer Peer(Path, [](FOAConnection& C) { AcceptInit(C); });
    FOAVersion Version;
    EXPECT_TRUE(Client.Init(appToCP932(FString::FromUtf8(Path)), Version)) << Log.All();
}

TEST_F(OpenAutomateClientTest, UnusableSocketPathsAreRefused)
{
    // An empty path and one of 200 characters, which is more than a Unix socket address can hold
    // (108 bytes on Linux). Each has its own message.
    for (const std::string& Path : {std::string(), std::string(200, 'a')})
    {
        FOAVersion Version;
        EXPECT_FALSE(Client.Init(Path, Version)) << Path;
    }
    EXPECT_NE(Log.All().find("no socket path"), std::string::npos) << Log.All();
    EXPECT_NE(Log.All().find("longer than"), std::string::npos) << Log.All();
}

TEST_F(OpenAutomateClientTest, CallsBeforeInitReportNotInitialized)
{
    EXPECT_FALSE(Client.StartBenchmark());
    EXPECT_FALSE(Client.AddResultValue("Score", FOAValue::MakeFloat(1.0)));
    ASSERT_FALSE(Log.Lines.empty());
    // Unlike calls after a failed Init, which stay quiet, calls before the first Init do log.
    EXPECT_EQ(Log.Lines.back(), "OA not initialized.");
}

TEST_F(OpenAutomateClientTest, HarnessRefusalFailsInitAndNamesTheReason)
{
    FOAPeer Peer(Folder.Socket(),
                 [](FOAConnection& C)
                 {
                     Expect(C, EOAMessage::Init);
                     FOAMessage R = Reply(EOAMessage::InitReply);
                     // bFlag stays unset, so this reply refuses the client.
                     R.Text = "another game is being served";
                     Answer(C, R);
                 });
    FOAVersion Version;
    EXPECT_FALSE(Client.Init(Folder.Socket(), Version));
    EXPECT_FALSE(Client.IsConnected());
    EXPECT_EQ(ErrorLines(Log), 1) << Log.All();
    EXPECT_NE(Log.All().find("another game is being served"), std::string::npos) << Log.All();
}

namespace
{
// One way for the harness to answer GetNextCommand badly, with the text the client's log line must
// contain.
struct FBadAnswer
{
    const char* Name;
    std::function<void(FOAConnection&)> Answer; // what the harness does after reading GetNextCommand
    const char* LogPart;
};

// GoogleTest finds this by its name and parameter type and uses it to show the case; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const FBadAnswer& C, std::ostream* Os)
{
    *Os << C.Name;
}

class OpenAutomateClientBadAnswerTest : public OpenAutomateClientTest,
                                        public ::testing::WithParamInterface<FBadAnswer>
{
};
} // namespace

TEST_P(OpenAutomateClientBadAnswerTest, EndsTheSessionWithOneLine)
{
    FOAPeer Peer(Folder.Socket(),
                 [this](FOAConnection& C)
                 {
                     AcceptInit(C);
                     Expect(C, EOAMessage::GetNextCommand);
                     // This is the function stored in the case, not the free function Answer.
                     GetParam().Answer(C);
                     // Hold the connection until the client has given up on it.
                     FOAMessage Ignored;
                     std::string Error;
                     // The result does not matter: some cases have already closed the connection,
                     // and then this read just fails.
                     C.Receive(Ignored, PeerSeconds, Error);
                 });
    FOAVersion Version;
    ASSERT_TRUE(Client.Init(Folder.Socket(), Version));
    FOACommand Command;
    EXPECT_FALSE(Client.GetNextCommand(Command));
    EXPECT_FALSE(Client.IsConnected());
    // A call on the ended session must fail without logging, or the count below would be 2.
    EXPECT_FALSE(Client.DisplayFrame(1.0));
    // Closing comes before Join, since the handler's last Receive ends when the connection does
    // and would otherwise run to its time limit.
    Client.Disconnect();
    Peer.Join();
    EXPECT_EQ(ErrorLines(Log), 1) << Log.All();
    EXPECT_NE(Log.All().find(GetParam().LogPart), std::string::npos) << Log.All();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpenAutomateClientBadAnswerTest,
    ::testing::Values(
        FBadAnswer{"WrongReplyKind", [](FOAConnection& C) { Answer(C, Reply(EOAMessage::Ack)); },
                   "answered Ack where Command belongs"},
        FBadAnswer{"ErrorReply",
                   [](FOAConnection& C)
                   {
                       FOAMessage E = Reply(EOAMessage::Error);
                       E.Text = "out of commands";
                       Answer(C, E);
                   },
                   "out of commands"},
        FBadAnswer{"BadFrame",
                   [](FOAConnection& C)
                   {
                       std::string Error;
                       // A block of header size whose bytes do not match the magic, so it is
                       // refused from the header alone.
                       C.SendBytes(std::vector<uint8>(OAFrameHeaderSize, 0xEE), PeerSeconds, Error);
                   },
                   "bad frame from the harness: bad magic"},
        FBadAnswer{"RequestInsteadOfReply",
                   [](FOAConnection& C) { Answer(C, Reply(EOAMessage::StartBenchmark)); },
                   "answered StartBenchmark"},
        FBadAnswer{"ClosedConnection", [](FOAConnection& C) { C.Close(); }, "closed the connection"},
        FBadAnswer{"HalfAFrame",
                   [](FOAConnection& C)
                   {
                       std::vector<uint8> F = OA_EncodeFrame(Reply(EOAMessage::Command));
                       // Cuts the last two bytes, so the frame is shorter than its header says.
                       // The Close that follows turns the wait for the rest into a definite end
                       // instead of a timeout.
                       F.resize(F.size() - 2);
                       std::string Error;
                       C.SendBytes(F, PeerSeconds, Error);
                       C.Close();
                   },
                   "closed inside a frame"}),
    [](const ::testing::TestParamInfo<FBadAnswer>& Info) { return std::string(Info.param.Name); });

TEST_F(OpenAutomateClientTest, SilentHarnessTimesOutInsteadOfBlocking)
{
    // The harness reads the request and never answers; the client's limit is short.
    Client.SetTimeouts(1.0, 0.05);
    FOAPeer Peer(Folder.Socket(),
                 [](FOAConnection& C)
                 {
                     AcceptInit(C);
                     Expect(C, EOAMessage::GetNextCommand);
                     FOAMessage Ignored;
                     std::string Error;
                     C.Receive(Ignored, PeerSeconds, Error); // ends when the client closes
                 });
    FOAVersion Version;
    ASSERT_TRUE(Client.Init(Folder.Socket(), Version));
    FOACommand Command;
    EXPECT_FALSE(Client.GetNextCommand(Command));
    EXPECT_FALSE(Client.IsConnected());
    Peer.Join();
    // The limit of 0.05 s is printed with one decimal, hence 0.1.
    EXPECT_NE(Log.All().find("no reply from the harness within 0.1 s"), std::string::npos) << Log.All();
}
