// A stand-in game for the harness tests: "-openautomate <socket> <mode>".
//   play      serves the commands as a small game would (OA_FAKE_EXIT: the
//             exit code after the exit command, default 0)
//   badframe  sends a frame that is not one
//   quit      ends without connecting
#include "Platform/OpenAutomate/OpenAutomate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Returns 10 if the connection cannot be set up, the OA_FAKE_EXIT code after an exit command, and
// 0 if the commands stop without one.
int Play(const std::string& Socket)
{
    FOpenAutomateClient Game;
    FOAVersion Version;
    if (!Game.Init(Socket, Version))
        return 10;
    FOACommand Command;
    while (Game.GetNextCommand(Command))
    {
        // The code arrives as a plain number, so values outside the enum are possible; they reach
        // default and are ignored.
        switch (static_cast<EOACommandCode>(Command.Code))
        {
            case EOACommandCode::Exit:
            {
                const char* Code = std::getenv("OA_FAKE_EXIT");
                // The harness tests set this to 3 to see a failing game reported.
                return Code ? std::atoi(Code) : 0;
            }
            case EOACommandCode::GetAllOptions:
            {
                FOAOptionRecord Screen;
                Screen.Type = EOAType::Enum;
                Screen.Name = "ScreenSize";
                Screen.Value = FOAValue::MakeEnum("W1280x720");
                Game.AddOption(Screen);
                FOAOptionRecord Bias;
                Bias.Type = EOAType::Int;
                Bias.Name = "TextureLODBiasChar";
                Bias.Min = FOAValue::MakeInt(0);
                Bias.Max = FOAValue::MakeInt(6);
                // Six steps over 0 to 6, which the harness prints as "int 0..6 steps 6".
                Bias.NumSteps = 6;
                Game.AddOption(Bias);
                break;
            }
            case EOACommandCode::GetCurrentOptions:
                Game.AddOptionValue("ScreenSize", FOAValue::MakeEnum("W1280x720"));
                break;
            case EOACommandCode::SetOptions:
            {
                FOANamedValue Option;
                // Each call fetches one option, and false marks the end of the list. The values
                // are dropped.
                while (Game.GetNextOption(Option))
                {
                }
                break;
            }
            case EOACommandCode::GetBenchmarks:
                Game.AddBenchmark("bnc");
                break;
            case EOACommandCode::RunBenchmark:
                if (Command.BenchmarkName != "bnc")
                    break;
                Game.StartBenchmark();
                // Four frames with times 0 to 3; the harness is expected to report "4 frames
                // notified".
                for (int I = 0; I < 4; ++I)
                    Game.DisplayFrame(I);
                Game.AddResultValue("Score", FOAValue::MakeFloat(50.0));
                Game.EndBenchmark();
                break;
            default:
                break;
        }
    }
    return 0;
}

// Works below FOpenAutomateClient, which has no way to send a malformed frame.
int SendBadFrame(const std::string& Socket)
{
    FOASocket S;
    std::string Error;
    if (!OA_Connect(Socket, 1.0, S, Error))
        return 10;
    FOAConnection C(std::move(S));
    C.SendBytes(std::vector<uint8>(OAFrameHeaderSize, 0x5A), 1.0, Error);
    FOAMessage Reply;
    // Waits for the harness's answer before leaving, so the connection stays open while the frame
    // is refused. The program then still ends with 0, so a failed run is the harness's own
    // verdict.
    C.Receive(Reply, 2.0, Error);
    std::printf("answer %s: %s\n", OA_MessageName(Reply.Kind), Reply.Text.c_str());
    return 0;
}
} // namespace

int main(int Argc, char** Argv)
{
    // Needs the option, the socket path and the mode. The code 20 differs from the 10 of a failed
    // connection.
    if (Argc < 4 || std::strcmp(Argv[1], "-openautomate") != 0)
        return 20;
    const std::string Mode = Argv[3];
    if (Mode == "play")
        return Play(Argv[2]);
    if (Mode == "badframe")
        return SendBadFrame(Argv[2]);
    // Covers "quit" and any unknown mode.
    return 0;
}
