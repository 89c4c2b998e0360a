#include "Platform/OpenAutomate/OpenAutomateHarness.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{
constexpr double ReplySeconds = 2.0;

bool ParseInt(const std::string& Text, int32& Out)
{
    const char* End = Text.data() + Text.size();
    const auto R = std::from_chars(Text.data(), End, Out);
    return !Text.empty() && R.ec == std::errc() && R.ptr == End;
}

bool ParseFloat(const std::string& Text, double& Out)
{
    const char* End = Text.data() + Text.size();
    const auto R = std::from_chars(Text.data(), End, Out);
    return !Text.empty() && R.ec == std::errc() && R.ptr == End && std::isfinite(Out);
}
} // namespace

bool OA_ParseHarnessSteps(const std::vector<std::string>& Words, std::vector<FOAHarnessStep>& Out,
                          std::string& Error)
{
    Out.clear();
    for (const std::string& Word : Words)
    {
        FOAHarnessStep Step;
        if (Word == "options")
            Step.Kind = FOAHarnessStep::EKind::Options;
        else if (Word == "getoptions")
            Step.Kind = FOAHarnessStep::EKind::GetOptions;
        else if (Word == "benchmarks")
            Step.Kind = FOAHarnessStep::EKind::Benchmarks;
        else if (Word == "exit")
            Step.Kind = FOAHarnessStep::EKind::Exit;
        else if (Word.starts_with("run:") && Word.size() > 4)
        {
            Step.Kind = FOAHarnessStep::EKind::Run;
            Step.Name = Word.substr(4);
        }
        else if (Word.starts_with("set:"))
        {
            const size_t Eq = Word.find('=');
            if (Eq == std::string::npos || Eq == 4)
            {
                Error = "'" + Word + "' is not set:Name=Value";
                return false;
            }
            std::pair<std::string, std::string> Setting{Word.substr(4, Eq - 4), Word.substr(Eq + 1)};
            if (!Out.empty() && Out.back().Kind == FOAHarnessStep::EKind::SetOptions)
            {
                Out.back().Settings.push_back(std::move(Setting));
                continue;
            }
            Step.Kind = FOAHarnessStep::EKind::SetOptions;
            Step.Settings.push_back(std::move(Setting));
        }
        else
        {
            Error = "unknown command '" + Word + "'";
            return false;
        }
        Out.push_back(std::move(Step));
    }
    return true;
}

std::string OA_ValueText(const FOAValue& Value)
{
    switch (Value.Type)
    {
        case EOAType::Int:
            return std::to_string(Value.Int);
        case EOAType::Float:
        {
            char Text[64];
            std::snprintf(Text, sizeof(Text), "%.3f", Value.Float);
            return Text;
        }
        case EOAType::Enum:
            return Value.Enum;
        case EOAType::Invalid:
            break;
    }
    return "(none)";
}

FOAHarnessSession::FOAHarnessSession(std::vector<FOAHarnessStep> InSteps, FPrint InPrint)
    : Steps(std::move(InSteps)), Print(std::move(InPrint))
{
    if (!Print)
        Print = [](const std::string&) {};
}

FOAValue FOAHarnessSession::TypedValue(const std::string& Name, const std::string& Text) const
{
    // The type the game declared for the option, else what the text looks like.
    EOAType Declared = EOAType::Invalid;
    for (const FOAOptionRecord& O : Options)
    {
        if (O.Name == Name)
        {
            Declared = O.Type;
            break;
        }
    }
    int32 I = 0;
    double F = 0.0;
    if (Declared == EOAType::Enum)
        return FOAValue::MakeEnum(Text);
    if (Declared == EOAType::Float && ParseFloat(Text, F))
        return FOAValue::MakeFloat(F);
    if (ParseInt(Text, I))
        return FOAValue::MakeInt(I);
    if (ParseFloat(Text, F))
        return FOAValue::MakeFloat(F);
    return FOAValue::MakeEnum(Text);
}

bool FOAHarnessSession::Reply(FOAConnection& Connection, const FOAMessage& Message)
{
    std::string SendError;
    if (!Connection.Send(Message, ReplySeconds, SendError))
    {
        Error = "cannot answer the game: " + SendError;
        return false;
    }
    return true;
}

bool FOAHarnessSession::Refuse(FOAConnection& Connection, const std::string& Why)
{
    Error = Why;
    FOAMessage M;
    M.Kind = EOAMessage::Error;
    M.Text = Why;
    std::string Ignored;
    Connection.Send(M, ReplySeconds, Ignored);
    return false;
}

bool FOAHarnessSession::Serve(FOAConnection& Connection, double TimeoutSeconds)
{
    for (;;)
    {
        FOAMessage Request;
        std::string ReceiveError;
        switch (Connection.Receive(Request, TimeoutSeconds, ReceiveError))
        {
            case EOAReceive::Ok:
                break;
            case EOAReceive::Closed:
                if (bExitSent)
                    return true;
                Error = "the game closed the connection before the sequence ended";
                return false;
            case EOAReceive::TimedOut:
                Error = "the game sent nothing within the time limit";
                return false;
            case EOAReceive::BadFrame:
                return Refuse(Connection, "bad frame from the game: " + ReceiveError);
            case EOAReceive::IoError:
                Error = ReceiveError;
                return false;
        }
        bool bDone = false;
        if (!Handle(Connection, Request, bDone))
            return false;
        if (bDone)
        {
            Connection.Close();
            return true;
        }
    }
}

bool FOAHarnessSession::Handle(FOAConnection& Connection, const FOAMessage& Request, bool& bDone)
{
    const std::string Name = OA_MessageName(Request.Kind);
    if (!OA_IsRequest(Request.Kind))
        return Refuse(Connection, Name + " from the game is not a request");
    if (!bInitDone && Request.Kind != EOAMessage::Init)
        return Refuse(Connection, Name + " before Init");

    FOAMessage Ack;
    Ack.Kind = EOAMessage::Ack;
    switch (Request.Kind)
    {
        case EOAMessage::Init:
        {
            if (bInitDone)
                return Refuse(Connection, "a second Init");
            FOAMessage R;
            R.Kind = EOAMessage::InitReply;
            if (Request.Version != OAProtocolVersion)
            {
                R.bFlag = false;
                R.Text = "protocol version " + std::to_string(Request.Version) + " is not " +
                         std::to_string(OAProtocolVersion);
                Reply(Connection, R);
                Error = "refused the game: " + R.Text;
                return false;
            }
            R.bFlag = true;
            R.SdkVersion = FOAVersion{OAProtocolVersion, 0, 0, 0};
            bInitDone = true;
            Print("connected: option text '" + Request.Text + "'");
            return Reply(Connection, R);
        }
        case EOAMessage::GetNextCommand:
        {
            if (bInBenchmark)
                return Refuse(Connection, "GetNextCommand during a benchmark");
            if (bExitSent)
                return Refuse(Connection, "GetNextCommand after exit");
            if (NextStep >= Steps.size())
            {
                Print("sequence complete");
                bDone = true;
                return true;
            }
            const FOAHarnessStep& Step = Steps[NextStep++];
            FOAMessage R;
            R.Kind = EOAMessage::Command;
            PendingSettings.clear();
            switch (Step.Kind)
            {
                case FOAHarnessStep::EKind::Options:
                    R.Command.Code = static_cast<uint32>(EOACommandCode::GetAllOptions);
                    Print("> options");
                    break;
                case FOAHarnessStep::EKind::GetOptions:
                    R.Command.Code = static_cast<uint32>(EOACommandCode::GetCurrentOptions);
                    Print("> getoptions");
                    break;
                case FOAHarnessStep::EKind::SetOptions:
                    R.Command.Code = static_cast<uint32>(EOACommandCode::SetOptions);
                    for (const auto& [OptionName, Text] : Step.Settings)
                        PendingSettings.push_back(FOANamedValue{OptionName, TypedValue(OptionName, Text)});
                    Print("> set");
                    break;
                case FOAHarnessStep::EKind::Benchmarks:
                    R.Command.Code = static_cast<uint32>(EOACommandCode::GetBenchmarks);
                    Print("> benchmarks");
                    break;
                case FOAHarnessStep::EKind::Run:
                    R.Command.Code = static_cast<uint32>(EOACommandCode::RunBenchmark);
                    R.Command.BenchmarkName = Step.Name;
                    Print("> run " + Step.Name);
                    break;
                case FOAHarnessStep::EKind::Exit:
                    R.Command.Code = static_cast<uint32>(EOACommandCode::Exit);
                    bExitSent = true;
                    Print("> exit");
                    break;
            }
            return Reply(Connection, R);
        }
        case EOAMessage::AddOption:
        {
            const FOAOptionRecord& O = Request.Option;
            Options.push_back(O);
            if (O.Type == EOAType::Enum)
                Print("option " + O.Name + " enum " + OA_ValueText(O.Value));
            else
                Print("option " + O.Name + " " + OA_TypeName(O.Type) + " " + OA_ValueText(O.Min) + ".." +
                      OA_ValueText(O.Max) + " steps " + std::to_string(O.NumSteps));
            return Reply(Connection, Ack);
        }
        case EOAMessage::AddOptionValue:
            CurrentValues.push_back(Request.Named);
            Print("current " + Request.Named.Name + "=" + OA_ValueText(Request.Named.Value));
            return Reply(Connection, Ack);
        case EOAMessage::GetNextOption:
        {
            FOAMessage R;
            R.Kind = EOAMessage::NextOption;
            if (!PendingSettings.empty())
            {
                R.bFlag = true;
                R.Named = PendingSettings.front();
                PendingSettings.erase(PendingSettings.begin());
                Print("set " + R.Named.Name + "=" + OA_ValueText(R.Named.Value) + " (" +
                      OA_TypeName(R.Named.Value.Type) + ")");
            }
            return Reply(Connection, R);
        }
        case EOAMessage::AddBenchmark:
            Benchmarks.push_back(Request.Text);
            Print("benchmark " + Request.Text);
            return Reply(Connection, Ack);
        case EOAMessage::StartBenchmark:
            if (bInBenchmark)
                return Refuse(Connection, "StartBenchmark during a benchmark");
            bInBenchmark = true;
            FramesNotified = 0;
            Print("benchmark started");
            return Reply(Connection, Ack);
        case EOAMessage::DisplayFrame:
            if (!bInBenchmark)
                return Refuse(Connection, "DisplayFrame outside a benchmark");
            ++FramesNotified;
            return Reply(Connection, Ack);
        case EOAMessage::AddResultValue:
            Results.push_back(Request.Named);
            Print("result " + Request.Named.Name + "=" + OA_ValueText(Request.Named.Value));
            return Reply(Connection, Ack);
        case EOAMessage::EndBenchmark:
            if (!bInBenchmark)
                return Refuse(Connection, "EndBenchmark outside a benchmark");
            bInBenchmark = false;
            Print("benchmark ended: " + std::to_string(FramesNotified) + " frames notified");
            return Reply(Connection, Ack);
        default:
            break;
    }
    return Refuse(Connection, Name + " is not served");
}
