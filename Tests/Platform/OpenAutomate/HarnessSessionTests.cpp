/*
 * Tests the harness side in two parts. First OA_ParseHarnessSteps turns command words into steps,
 * or fails with a message. Then a FOAHarnessSession serves such steps at a socket on a peer
 * thread, while the test body plays the game, either through FOpenAutomateClient or, for
 * misbehaviour, through a raw connection. Serve starts the session and Finish waits for it; the
 * session's result, error and printed lines are shared with that thread and are read after Finish.
 */
#include "Platform/OpenAutomate/OpenAutomate.h"
#include "Platform/OpenAutomate/OpenAutomateHarness.h"

#include "OATestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using EKind = FOAHarnessStep::EKind;

// Builds a step in one expression. Name is used by Run steps and Settings by SetOptions steps; the
// others leave both empty.
FOAHarnessStep Step(EKind Kind, std::string Name = {},
                    std::vector<std::pair<std::string, std::string>> Settings = {})
{
    FOAHarnessStep S;
    S.Kind = Kind;
    S.Name = std::move(Name);
    S.Settings = std::move(Settings);
    return S;
}

// Steps counts only when bOk is true and ErrorPart only when it is false; the other one is left
// empty.
struct FParseCase
{
    const char* Name;
    std::vector<std::string> Words;
    bool bOk;
    std::vector<FOAHarnessStep> Steps;
    const char* ErrorPart;
};

void PrintTo(const FParseCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class HarnessParseTest : public ::testing::TestWithParam<FParseCase>
{
};
} // namespace

TEST_P(HarnessParseTest, ReadsTheSequence)
{
    const FParseCase& C = GetParam();
    std::vector<FOAHarnessStep> Steps;
    std::string Error;
    // Stops here if the result is not the expected one, as the comparison below would then look at
    // the wrong output.
    ASSERT_EQ(OA_ParseHarnessSteps(C.Words, Steps, Error), C.bOk) << Error;
    if (C.bOk)
        EXPECT_EQ(Steps, C.Steps);
    else
        EXPECT_NE(Error.find(C.ErrorPart), std::string::npos) << Error;
}

// Neighbouring set words join into one step and keep their order, while any command between them
// starts a new one: "set:A=1", "getoptions", "set:B=" gives three steps. An empty value as in
// "set:B=" is accepted, but a missing "=" or an empty name is not.
INSTANTIATE_TEST_SUITE_P(
    Words, HarnessParseTest,
    ::testing::Values(FParseCase{"WholeSequence",
                                 {"options", "getoptions", "set:ScreenSize=W1920x1080",
                                  "set:TextureLODBiasChar=3", "benchmarks", "run:bnc", "exit"},
                                 true,
                                 {Step(EKind::Options), Step(EKind::GetOptions),
                                  Step(EKind::SetOptions, {},
                                       {{"ScreenSize", "W1920x1080"}, {"TextureLODBiasChar", "3"}}),
                                  Step(EKind::Benchmarks), Step(EKind::Run, "bnc"), Step(EKind::Exit)},
                                 ""},
                      FParseCase{"SetsSplitByAnotherCommandAreTwoSteps",
                                 {"set:A=1", "getoptions", "set:B="},
                                 true,
                                 {Step(EKind::SetOptions, {}, {{"A", "1"}}), Step(EKind::GetOptions),
                                  Step(EKind::SetOptions, {}, {{"B", ""}})},
                                 ""},
                      FParseCase{"UnknownWord", {"options", "launch"}, false, {}, "unknown command 'launch'"},
                      FParseCase{"SetWithoutValue", {"set:ScreenSize"}, false, {}, "not set:Name=Value"},
                      FParseCase{"SetWithoutName", {"set:=3"}, false, {}, "not set:Name=Value"},
                      FParseCase{"RunWithoutName", {"run:"}, false, {}, "unknown command 'run:'"}),
    [](const ::testing::TestParamInfo<FParseCase>& Info) { return std::string(Info.param.Name); });

namespace
{
// A harness session on its own thread, served at a private socket.
class HarnessSessionTest : public ::testing::Test
{
protected:
    // Starts serving in the background and returns, so the test can go on as the game.
    void Serve(std::vector<FOAHarnessStep> Steps)
    {
        // The session must exist before the peer, whose handler uses it. The callback collects
        // each line the session prints.
        Session = std::make_unique<FOAHarnessSession>(std::move(Steps),
                                                      [this](const std::string& L) { Printed.push_back(L); });
        // The handler stores the outcome on the peer's thread, so bServed means something only
        // after Finish.
        Peer = std::make_unique<FOAPeer>(Folder.Socket(),
                                         [this](FOAConnection& C) { bServed = Session->Serve(C, 2.0); });
    }
    // Waits for the session to end.
    void Finish() { Peer.reset(); }
    // Compares whole lines, not parts of them.
    bool HasPrinted(const std::string& Line) const
    {
        return std::find(Printed.begin(), Printed.end(), Line) != Printed.end();
    }

    FOAScratchFolder Folder;
    std::unique_ptr<FOAHarnessSession> Session;
    std::unique_ptr<FOAPeer> Peer;
    std::vector<std::string> Printed;
    bool bServed = false;
};

// A raw connection to the session, as a misbehaving game would have.
FOAConnection Connect(const std::string& Socket)
{
    FOASocket S;
    std::string Error;
    // A failed connection is recorded but does not stop the test; the caller then gets a
    // connection on which its next steps fail.
    EXPECT_TRUE(OA_Connect(Socket, 1.0, S, Error)) << Error;
    return FOAConnection(std::move(S));
}

FOAMessage Request(EOAMessage Kind)
{
    FOAMessage M;
    M.Kind = Kind;
    return M;
}

// Sends one message and waits for its answer, so it suits only requests that the session replies
// to. If the read fails, the returned message is a default one.
FOAMessage Exchange(FOAConnection& C, const FOAMessage& M)
{
    std::string Error;
    EXPECT_TRUE(C.Send(M, 1.0, Error)) << Error;
    FOAMessage R;
    EXPECT_EQ(C.Receive(R, 1.0, Error), EOAReceive::Ok) << Error;
    return R;
}
} // namespace

TEST_F(HarnessSessionTest, ServesTheSequenceToAGame)
{
    // Gamma is set although the game below never declares it, to check how a value without a
    // declared type is read.
    Serve({Step(EKind::Options), Step(EKind::GetOptions),
           Step(EKind::SetOptions, {},
                {{"ScreenSize", "W1920x1080"}, {"TextureLODBiasChar", "3"}, {"Gamma", "1.5"}}),
           Step(EKind::Benchmarks), Step(EKind::Run, "bnc"), Step(EKind::Exit)});

    FOpenAutomateClient Game;
    FOAVersion Version;
    ASSERT_TRUE(Game.Init(Folder.Socket(), Version));
    // The session reports its protocol version as the major version.
    EXPECT_EQ(Version.Major, OAProtocolVersion);

    FOACommand Command;
    ASSERT_TRUE(Game.GetNextCommand(Command));
    EXPECT_EQ(Command.Code, uint32(EOACommandCode::GetAllOptions));
    FOAOptionRecord Screen;
    Screen.Type = EOAType::Enum;
    Screen.Name = "ScreenSize";
    Screen.Value = FOAValue::MakeEnum("W1920x1080");
    // The declarations have to come before the SetOptions step. The session remembers their types
    // and uses them to turn the text "3" into an int and "W1920x1080" into an enum.
    EXPECT_TRUE(Game.AddOption(Screen));
    FOAOptionRecord Char;
    Char.Type = EOAType::Int;
    Char.Name = "TextureLODBiasChar";
    Char.Min = FOAValue::MakeInt(0);
    Char.Max = FOAValue::MakeInt(6);
    Char.NumSteps = 6;
    EXPECT_TRUE(Game.AddOption(Char));

    ASSERT_TRUE(Game.GetNextCommand(Command));
    EXPECT_EQ(Command.Code, uint32(EOACommandCode::GetCurrentOptions));
    EXPECT_TRUE(Game.AddOptionValue("ScreenSize", FOAValue::MakeEnum("W1280x720")));

    ASSERT_TRUE(Game.GetNextCommand(Command));
    EXPECT_EQ(Command.Code, uint32(EOACommandCode::SetOptions));
    std::vector<FOANamedValue> Set;
    FOANamedValue Option;
    // Options arrive one per call, in the order of the sequence, until false ends the list.
    while (Game.GetNextOption(Option))
        Set.push_back(Option);
    // Typed as the game declared them; an undeclared one by its looks.
    EXPECT_EQ(Set, (std::vector<FOANamedValue>{{"ScreenSize", FOAValue::MakeEnum("W1920x1080")},
                                               {"TextureLODBiasChar", FOAValue::MakeInt(3)},
                                               {"Gamma", FOAValue::MakeFloat(1.5)}}));

    ASSERT_TRUE(Game.GetNextCommand(Command));
    EXPECT_EQ(Command.Code, uint32(EOACommandCode::GetBenchmarks));
    EXPECT_TRUE(Game.AddBenchmark("bnc"));

    ASSERT_TRUE(Game.GetNextCommand(Command));
    EXPECT_EQ(Command, (FOACommand{uint32(EOACommandCode::RunBenchmark), "bnc"}));
    EXPECT_TRUE(Game.StartBenchmark());
    // Each accepted call counts as one frame, so the session must report 3.
    for (int32 I = 0; I < 3; ++I)
        EXPECT_TRUE(Game.DisplayFrame(I));
    EXPECT_TRUE(Game.AddResultValue("Score", FOAValue::MakeFloat(61.25)));
    EXPECT_TRUE(Game.EndBenchmark());

    ASSERT_TRUE(Game.GetNextCommand(Command));
    EXPECT_EQ(Command.Code, uint32(EOACommandCode::Exit));
    // The game closes first, so Finish does not wait on a session that is still reading from an
    // open connection.
    Game.Disconnect();
    Finish();

    EXPECT_TRUE(bServed) << Session->GetError();
    EXPECT_TRUE(Session->WasExitSent());
    EXPECT_EQ(Session->GetFramesNotified(), 3);
    // Results are printed with three decimals, so 61.25 appears as "61.250".
    for (const char* Line :
         {"option ScreenSize enum W1920x1080", "option TextureLODBiasChar int 0..6 steps 6",
          "current ScreenSize=W1280x720", "set TextureLODBiasChar=3 (int)", "benchmark bnc",
          "benchmark started", "result Score=61.250", "benchmark ended: 3 frames notified"})
        EXPECT_TRUE(HasPrinted(Line)) << Line;
}

TEST_F(HarnessSessionTest, SequenceWithoutExitClosesWhenTheGameAsksForMore)
{
    Serve({Step(EKind::Benchmarks)});
    FOpenAutomateClient Game;
    FOAVersion Version;
    ASSERT_TRUE(Game.Init(Folder.Socket(), Version));
    FOACommand Command;
    ASSERT_TRUE(Game.GetNextCommand(Command));
    EXPECT_TRUE(Game.AddBenchmark("bnc"));
    // Starts here so that it holds only what the last request logs.
    FLogCapture Log{AnyLogCategory};
    // The single step has been handed out, so the session answers this request by closing. For the
    // client that is a failure; for the session it is a normal end, and bServed is true.
    EXPECT_FALSE(Game.GetNextCommand(Command));
    Finish();
    EXPECT_TRUE(bServed) << Session->GetError();
    EXPECT_FALSE(Session->WasExitSent());
    EXPECT_NE(Log.All().find("the harness closed the connection"), std::string::npos) << Log.All();
}

TEST_F(HarnessSessionTest, GameLeavingBeforeExitFailsTheSession)
{
    Serve({Step(EKind::Options), Step(EKind::Exit)});
    {
        // The inner block ends the connection: C is destroyed right after Init is accepted, with
        // both steps still to be served.
        FOAConnection C = Connect(Folder.Socket());
        FOAMessage Init = Request(EOAMessage::Init);
        Init.Version = OAProtocolVersion;
        EXPECT_TRUE(Exchange(C, Init).bFlag);
    }
    Finish();
    EXPECT_FALSE(bServed);
    EXPECT_NE(Session->GetError().find("before the sequence ended"), std::string::npos)
        << Session->GetError();
}

namespace
{
// A frame the session must refuse, and the requests that bring it to the state where it does.
struct FOutOfTurn
{
    const char* Name;
    std::vector<FOAMessage> Before; // answered normally
    std::vector<uint8> Bad;         // the frame the session refuses
    const char* ErrorPart;
};

void PrintTo(const FOutOfTurn& C, std::ostream* Os)
{
    *Os << C.Name;
}

// Another version can be passed to have the Init itself refused.
FOAMessage InitRequest(uint32 Version = OAProtocolVersion)
{
    FOAMessage M = Request(EOAMessage::Init);
    M.Version = Version;
    return M;
}

class HarnessRefusalTest : public HarnessSessionTest, public ::testing::WithParamInterface<FOutOfTurn>
{
};
} // namespace

TEST_P(HarnessRefusalTest, RefusesAndEndsTheSession)
{
    const FOutOfTurn& Case = GetParam();
    // All cases use the same steps. No case gets as far as being handed one, because the bad frame
    // ends the session first.
    Serve({Step(EKind::Run, "bnc"), Step(EKind::Exit)});
    FOAConnection C = Connect(Folder.Socket());
    for (const FOAMessage& M : Case.Before)
        Exchange(C, M);
    std::string Error;
    // Sent as raw bytes, so a case can also hold a frame that no message would encode to.
    ASSERT_TRUE(C.SendBytes(Case.Bad, 1.0, Error)) << Error;
    FOAMessage Answer;
    // The refusal must reach the game before the connection goes, so it is read before Finish.
    ASSERT_EQ(C.Receive(Answer, 1.0, Error), EOAReceive::Ok) << Error;
    Finish();
    EXPECT_FALSE(bServed);
    EXPECT_NE(Session->GetError().find(Case.ErrorPart), std::string::npos) << Session->GetError();
    // The game is told why: an error, or a refused Init.
    if (Answer.Kind == EOAMessage::InitReply)
        EXPECT_FALSE(Answer.bFlag);
    else
        EXPECT_EQ(Answer.Kind, EOAMessage::Error);
    // Both sides must give the same reason: the text sent to the game is part of the session's own
    // error.
    EXPECT_NE(Session->GetError().find(Answer.Text), std::string::npos);
}

// The cases cover malformed frames and well-formed ones at the wrong moment.
// CommandDuringABenchmark sends StartBenchmark without having asked for a command, which the
// session accepts; only the GetNextCommand after it is refused.
INSTANTIATE_TEST_SUITE_P(
    Frames, HarnessRefusalTest,
    ::testing::Values(
        FOutOfTurn{"GarbageFrame",
                   {InitRequest()},
                   std::vector<uint8>(OAFrameHeaderSize, 0x41),
                   "bad frame from the game: bad magic"},
        FOutOfTurn{"FrameWithBytesLeftOver",
                   {InitRequest()},
                   []
                   {
                       std::vector<uint8> F = OA_EncodeFrame(Request(EOAMessage::GetNextCommand));
                       F.push_back(9);
                       // Makes the header count the added byte as payload. The frame is then
                       // complete, but GetNextCommand has no use for the byte, so the error is
                       // about leftover bytes and not about a broken frame.
                       F[8] = 1;
                       return F;
                   }(),
                   "bytes left over"},
        FOutOfTurn{"RequestBeforeInit",
                   {},
                   OA_EncodeFrame(Request(EOAMessage::GetNextCommand)),
                   "GetNextCommand before Init"},
        FOutOfTurn{"ReplyKindFromTheGame",
                   {InitRequest()},
                   OA_EncodeFrame(Request(EOAMessage::Ack)),
                   "Ack from the game is not a request"},
        FOutOfTurn{"SecondInit", {InitRequest()}, OA_EncodeFrame(InitRequest()), "a second Init"},
        FOutOfTurn{"FrameOutsideABenchmark",
                   {InitRequest()},
                   OA_EncodeFrame(Request(EOAMessage::DisplayFrame)),
                   "DisplayFrame outside a benchmark"},
        FOutOfTurn{"CommandDuringABenchmark",
                   {InitRequest(), Request(EOAMessage::StartBenchmark)},
                   OA_EncodeFrame(Request(EOAMessage::GetNextCommand)),
                   "GetNextCommand during a benchmark"},
        FOutOfTurn{
            "OtherProtocolVersion", {}, OA_EncodeFrame(InitRequest(7)), "protocol version 7 is not 1"}),
    [](const ::testing::TestParamInfo<FOutOfTurn>& Info) { return std::string(Info.param.Name); });
