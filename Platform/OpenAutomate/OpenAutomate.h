// The benchmark automation calls the game makes: initialise, the command
// loop, options and their values, benchmarks, frames and result values.
// The socket client speaks them to an outside harness over a local
// Unix-domain socket (see OpenAutomateProtocol.h).
#pragma once

#include "Platform/OpenAutomate/OpenAutomateSocket.h"

#include <string>

class FOpenAutomateSDK
{
public:
    virtual ~FOpenAutomateSDK() = default;

    // OptionText is the harness's option in the system's narrow code page.
    virtual bool Init(const std::string& OptionText, FOAVersion& OutVersion) = 0;
    // False when no command could be fetched.
    virtual bool GetNextCommand(FOACommand& Out) = 0;
    virtual bool AddOption(const FOAOptionRecord& Option) = 0;
    virtual bool AddOptionValue(const std::string& Name, const FOAValue& Value) = 0;
    // False when no option is left (or the call failed).
    virtual bool GetNextOption(FOANamedValue& Out) = 0;
    virtual bool AddBenchmark(const std::string& Name) = 0;
    virtual bool StartBenchmark() = 0;
    virtual bool DisplayFrame(double Time) = 0;
    virtual bool AddResultValue(const std::string& Name, const FOAValue& Value) = 0;
    virtual bool EndBenchmark() = 0;
};

// The socket client. Init connects to the socket named by the option text
// (converted from the narrow code page to a file name), checks that the
// harness runs as this user and exchanges versions. Every later call is one
// request and its reply. Nothing waits long: connecting and each reply have
// a time limit. The first failure (no harness, a refusal, a bad frame, a
// wrong reply, a time-out) is logged in one line and ends the session; the
// calls after it fail without further lines. Calls before Init log
// "OA not initialized.".
class FOpenAutomateClient : public FOpenAutomateSDK
{
public:
    FOpenAutomateClient();
    ~FOpenAutomateClient() override;
    FOpenAutomateClient(const FOpenAutomateClient&) = delete;
    FOpenAutomateClient& operator=(const FOpenAutomateClient&) = delete;

    bool Init(const std::string& OptionText, FOAVersion& OutVersion) override;
    bool GetNextCommand(FOACommand& Out) override;
    bool AddOption(const FOAOptionRecord& Option) override;
    bool AddOptionValue(const std::string& Name, const FOAValue& Value) override;
    bool GetNextOption(FOANamedValue& Out) override;
    bool AddBenchmark(const std::string& Name) override;
    bool StartBenchmark() override;
    bool DisplayFrame(double Time) override;
    bool AddResultValue(const std::string& Name, const FOAValue& Value) override;
    bool EndBenchmark() override;

    // Seconds allowed for connecting and for each reply.
    void SetTimeouts(double ConnectSeconds, double ReplySeconds);
    bool IsConnected() const;
    // Closes the session; Init may then be called again.
    void Disconnect();

    static constexpr double DefaultConnectSeconds = 1.0;
    static constexpr double DefaultReplySeconds = 2.0;

private:
    // Sends Request and reads its reply, which must be of kind Expected.
    bool Call(const char* What, const FOAMessage& Request, EOAMessage Expected, FOAMessage& Reply);
    bool RequireSession();
    void Fail(const char* What, const std::string& Reason);

    FOAConnection Connection;
    bool bInitialized = false;
    bool bFailed = false;
    double ConnectSeconds = DefaultConnectSeconds;
    double ReplySeconds = DefaultReplySeconds;
};

// The process's socket client.
FOpenAutomateClient& GetOpenAutomateClient();
