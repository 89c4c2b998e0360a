// The harness's side of the automation protocol: a command sequence and the
// session that serves it to one connected game.
#pragma once

#include "Platform/OpenAutomate/OpenAutomateSocket.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// One step of a command sequence.
struct FOAHarnessStep
{
    enum class EKind
    {
        Options,    // "options": list every option
        GetOptions, // "getoptions": the current values
        SetOptions, // "set:Name=Value", consecutive ones form one step
        Benchmarks, // "benchmarks"
        Run,        // "run:Name"
        Exit,       // "exit"
    };
    EKind Kind = EKind::Exit;
    std::string Name;                                          // the benchmark of Run
    std::vector<std::pair<std::string, std::string>> Settings; // SetOptions: name and value text

    friend bool operator==(const FOAHarnessStep&, const FOAHarnessStep&) = default;
};

// Reads a command sequence; false with Error naming the bad word.
bool OA_ParseHarnessSteps(const std::vector<std::string>& Words, std::vector<FOAHarnessStep>& Out,
                          std::string& Error);

// A value as the harness prints it: "W1280x720", "3", "61.250".
std::string OA_ValueText(const FOAValue& Value);

class FOAHarnessSession
{
public:
    using FPrint = std::function<void(const std::string& Line)>;

    FOAHarnessSession(std::vector<FOAHarnessStep> Steps, FPrint Print);

    // Serves the game on Connection: answers its requests, hands out the
    // steps as commands and prints what the game reports. Ends when the game
    // closes the connection after the exit command (true), when every step
    // was handed out and the game asks for more (true: the connection is
    // closed), or at the first fault: a bad frame, a message out of turn, the
    // game closing early or nothing within the time limit (false; see
    // GetError). Every request must come within TimeoutSeconds of the one before.
    bool Serve(FOAConnection& Connection, double TimeoutSeconds);

    const std::string& GetError() const { return Error; }
    bool WasExitSent() const { return bExitSent; }
    const std::vector<FOAOptionRecord>& GetOptions() const { return Options; }
    const std::vector<FOANamedValue>& GetCurrentValues() const { return CurrentValues; }
    const std::vector<std::string>& GetBenchmarks() const { return Benchmarks; }
    const std::vector<FOANamedValue>& GetResults() const { return Results; }
    int32 GetFramesNotified() const { return FramesNotified; }

private:
    // Answers one request; false on a fault.
    bool Handle(FOAConnection& Connection, const FOAMessage& Request, bool& bDone);
    bool Reply(FOAConnection& Connection, const FOAMessage& Message);
    bool Refuse(FOAConnection& Connection, const std::string& Why);
    FOAValue TypedValue(const std::string& Name, const std::string& Text) const;

    std::vector<FOAHarnessStep> Steps;
    FPrint Print;
    size_t NextStep = 0;
    std::vector<FOANamedValue> PendingSettings;
    bool bInitDone = false;
    bool bExitSent = false;
    bool bInBenchmark = false;
    int32 FramesNotified = 0;
    std::string Error;

    std::vector<FOAOptionRecord> Options;
    std::vector<FOANamedValue> CurrentValues;
    std::vector<std::string> Benchmarks;
    std::vector<FOANamedValue> Results;
};
