#include "Platform/OpenAutomate/OpenAutomate.h"

#include "Platform/Core/CodePage.h"
#include "Platform/Core/Log.h"

#include <cstdio>

FOpenAutomateClient::FOpenAutomateClient() = default;
FOpenAutomateClient::~FOpenAutomateClient() = default;

void FOpenAutomateClient::SetTimeouts(double InConnectSeconds, double InReplySeconds)
{
    ConnectSeconds = InConnectSeconds;
    ReplySeconds = InReplySeconds;
}

bool FOpenAutomateClient::IsConnected() const
{
    return bInitialized && Connection.IsOpen();
}

void FOpenAutomateClient::Disconnect()
{
    Connection.Close();
    bInitialized = false;
    bFailed = false;
}

void FOpenAutomateClient::Fail(const char* What, const std::string& Reason)
{
    if (!bFailed)
    {
        GLog->Logf(NAME_Error, TEXT("OpenAutomate: %hs failed: %hs; the automation session is over"), What,
                   Reason.c_str());
    }
    bFailed = true;
    bInitialized = false;
    Connection.Close();
}

bool FOpenAutomateClient::RequireSession()
{
    if (IsConnected())
        return true;
    // A session that ended has said so once already.
    if (!bFailed)
        GLog->Log(NAME_Error, TEXT("OA not initialized."));
    return false;
}

bool FOpenAutomateClient::Call(const char* What, const FOAMessage& Request, EOAMessage Expected,
                               FOAMessage& Reply)
{
    std::string Error;
    if (!Connection.Send(Request, ReplySeconds, Error))
    {
        Fail(What, Error);
        return false;
    }
    switch (Connection.Receive(Reply, ReplySeconds, Error))
    {
        case EOAReceive::Ok:
            break;
        case EOAReceive::Closed:
            Fail(What, "the harness closed the connection");
            return false;
        case EOAReceive::TimedOut:
        {
            char Seconds[32];
            std::snprintf(Seconds, sizeof(Seconds), "%.1f", ReplySeconds);
            Fail(What, std::string("no reply from the harness within ") + Seconds + " s");
            return false;
        }
        case EOAReceive::BadFrame:
            Fail(What, "bad frame from the harness: " + Error);
            return false;
        case EOAReceive::IoError:
            Fail(What, Error);
            return false;
    }
    if (Reply.Kind == EOAMessage::Error)
    {
        Fail(What, "the harness answered with an error: " + Reply.Text);
        return false;
    }
    if (Reply.Kind != Expected)
    {
        Fail(What, std::string("the harness answered ") + OA_MessageName(Reply.Kind) + " where " +
                       OA_MessageName(Expected) + " belongs");
        return false;
    }
    return true;
}

bool FOpenAutomateClient::Init(const std::string& OptionText, FOAVersion& OutVersion)
{
    Disconnect();
    // The option text names the harness's socket; file names are UTF-8.
    const std::string Path = appFromCP932(OptionText).ToUtf8();
    FOASocket Socket;
    std::string Error;
    if (!OA_Connect(Path, ConnectSeconds, Socket, Error))
    {
        Fail("Init", "no harness: " + Error);
        return false;
    }
    if (!OA_CheckPeerIsSameUser(Socket, Error))
    {
        Fail("Init", "harness refused: " + Error);
        return false;
    }
    Connection = FOAConnection(std::move(Socket));

    FOAMessage Request;
    Request.Kind = EOAMessage::Init;
    Request.Version = OAProtocolVersion;
    Request.Text = OptionText;
    FOAMessage Reply;
    if (!Call("Init", Request, EOAMessage::InitReply, Reply))
        return false;
    if (!Reply.bFlag)
    {
        Fail("Init", "the harness refused the session: " +
                         (Reply.Text.empty() ? std::string("no reason given") : Reply.Text));
        return false;
    }
    OutVersion = Reply.SdkVersion;
    bInitialized = true;
    return true;
}

bool FOpenAutomateClient::GetNextCommand(FOACommand& Out)
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::GetNextCommand;
    FOAMessage Reply;
    if (!Call("GetNextCommand", Request, EOAMessage::Command, Reply))
        return false;
    Out = Reply.Command;
    return true;
}

bool FOpenAutomateClient::AddOption(const FOAOptionRecord& Option)
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::AddOption;
    Request.Option = Option;
    FOAMessage Reply;
    return Call("AddOption", Request, EOAMessage::Ack, Reply);
}

bool FOpenAutomateClient::AddOptionValue(const std::string& Name, const FOAValue& Value)
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::AddOptionValue;
    Request.Named = FOANamedValue{Name, Value};
    FOAMessage Reply;
    return Call("AddOptionValue", Request, EOAMessage::Ack, Reply);
}

bool FOpenAutomateClient::GetNextOption(FOANamedValue& Out)
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::GetNextOption;
    FOAMessage Reply;
    if (!Call("GetNextOption", Request, EOAMessage::NextOption, Reply) || !Reply.bFlag)
        return false;
    Out = Reply.Named;
    return true;
}

bool FOpenAutomateClient::AddBenchmark(const std::string& Name)
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::AddBenchmark;
    Request.Text = Name;
    FOAMessage Reply;
    return Call("AddBenchmark", Request, EOAMessage::Ack, Reply);
}

bool FOpenAutomateClient::StartBenchmark()
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::StartBenchmark;
    FOAMessage Reply;
    return Call("StartBenchmark", Request, EOAMessage::Ack, Reply);
}

bool FOpenAutomateClient::DisplayFrame(double Time)
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::DisplayFrame;
    Request.Time = Time;
    FOAMessage Reply;
    return Call("DisplayFrame", Request, EOAMessage::Ack, Reply);
}

bool FOpenAutomateClient::AddResultValue(const std::string& Name, const FOAValue& Value)
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::AddResultValue;
    Request.Named = FOANamedValue{Name, Value};
    FOAMessage Reply;
    return Call("AddResultValue", Request, EOAMessage::Ack, Reply);
}

bool FOpenAutomateClient::EndBenchmark()
{
    if (!RequireSession())
        return false;
    FOAMessage Request;
    Request.Kind = EOAMessage::EndBenchmark;
    FOAMessage Reply;
    return Call("EndBenchmark", Request, EOAMessage::Ack, Reply);
}

FOpenAutomateClient& GetOpenAutomateClient()
{
    static FOpenAutomateClient Client;
    return Client;
}
