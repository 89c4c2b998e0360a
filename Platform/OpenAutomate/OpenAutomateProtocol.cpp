#include "Platform/OpenAutomate/OpenAutomateProtocol.h"

#include <bit>
#include <cstdio>
#include <cstring>

FOAValue FOAValue::MakeInt(int32 V)
{
    FOAValue R;
    R.Type = EOAType::Int;
    R.Int = V;
    return R;
}

FOAValue FOAValue::MakeFloat(double V)
{
    FOAValue R;
    R.Type = EOAType::Float;
    R.Float = V;
    return R;
}

FOAValue FOAValue::MakeEnum(std::string V)
{
    FOAValue R;
    R.Type = EOAType::Enum;
    R.Enum = std::move(V);
    return R;
}

const char* OA_MessageName(EOAMessage Kind)
{
    switch (Kind)
    {
        case EOAMessage::Init:
            return "Init";
        case EOAMessage::GetNextCommand:
            return "GetNextCommand";
        case EOAMessage::AddOption:
            return "AddOption";
        case EOAMessage::AddOptionValue:
            return "AddOptionValue";
        case EOAMessage::GetNextOption:
            return "GetNextOption";
        case EOAMessage::AddBenchmark:
            return "AddBenchmark";
        case EOAMessage::StartBenchmark:
            return "StartBenchmark";
        case EOAMessage::DisplayFrame:
            return "DisplayFrame";
        case EOAMessage::AddResultValue:
            return "AddResultValue";
        case EOAMessage::EndBenchmark:
            return "EndBenchmark";
        case EOAMessage::InitReply:
            return "InitReply";
        case EOAMessage::Ack:
            return "Ack";
        case EOAMessage::Command:
            return "Command";
        case EOAMessage::NextOption:
            return "NextOption";
        case EOAMessage::Error:
            return "Error";
    }
    return "unknown";
}

const char* OA_TypeName(EOAType Type)
{
    switch (Type)
    {
        case EOAType::Invalid:
            return "invalid";
        case EOAType::Int:
            return "int";
        case EOAType::Float:
            return "float";
        case EOAType::Enum:
            return "enum";
    }
    return "unknown";
}

bool OA_IsRequest(EOAMessage Kind)
{
    return static_cast<uint16>(Kind) >= static_cast<uint16>(EOAMessage::Init) &&
           static_cast<uint16>(Kind) <= static_cast<uint16>(EOAMessage::EndBenchmark);
}

namespace
{
bool IsKnownKind(uint16 Kind)
{
    return (Kind >= static_cast<uint16>(EOAMessage::Init) &&
            Kind <= static_cast<uint16>(EOAMessage::EndBenchmark)) ||
           (Kind >= static_cast<uint16>(EOAMessage::InitReply) &&
            Kind <= static_cast<uint16>(EOAMessage::Error));
}

bool IsKnownType(uint8 Type)
{
    return Type == static_cast<uint8>(EOAType::Invalid) || Type == static_cast<uint8>(EOAType::Int) ||
           Type == static_cast<uint8>(EOAType::Float) || Type == static_cast<uint8>(EOAType::Enum);
}

class FWriter
{
public:
    void U8(uint8 V) { Bytes.push_back(V); }
    void U16(uint16 V)
    {
        U8(static_cast<uint8>(V));
        U8(static_cast<uint8>(V >> 8));
    }
    void U32(uint32 V)
    {
        for (int Shift = 0; Shift < 32; Shift += 8)
            U8(static_cast<uint8>(V >> Shift));
    }
    void I32(int32 V) { U32(static_cast<uint32>(V)); }
    void F64(double V)
    {
        const uint64 Bits = std::bit_cast<uint64>(V);
        for (int Shift = 0; Shift < 64; Shift += 8)
            U8(static_cast<uint8>(Bits >> Shift));
    }
    void Text(const std::string& S)
    {
        std::string Clean = S.substr(0, S.find('\0'));
        if (Clean.size() > OAMaxText)
            Clean.resize(OAMaxText);
        U16(static_cast<uint16>(Clean.size()));
        Bytes.insert(Bytes.end(), Clean.begin(), Clean.end());
    }
    void Value(const FOAValue& V)
    {
        U8(static_cast<uint8>(V.Type));
        switch (V.Type)
        {
            case EOAType::Int:
                I32(V.Int);
                break;
            case EOAType::Float:
                F64(V.Float);
                break;
            case EOAType::Enum:
                Text(V.Enum);
                break;
            case EOAType::Invalid:
                break;
        }
    }

    std::vector<uint8> Bytes;
};

class FReader
{
public:
    FReader(const uint8* InData, size_t InSize) : Data(InData), Size(InSize) {}

    bool U8(uint8& V, const char* Field)
    {
        if (!Need(1, Field))
            return false;
        V = Data[Pos++];
        return true;
    }
    bool U16(uint16& V, const char* Field)
    {
        if (!Need(2, Field))
            return false;
        V = static_cast<uint16>(Data[Pos] | (Data[Pos + 1] << 8));
        Pos += 2;
        return true;
    }
    bool U32(uint32& V, const char* Field)
    {
        if (!Need(4, Field))
            return false;
        V = 0;
        for (int I = 3; I >= 0; --I)
            V = (V << 8) | Data[Pos + I];
        Pos += 4;
        return true;
    }
    bool I32(int32& V, const char* Field)
    {
        uint32 U = 0;
        if (!U32(U, Field))
            return false;
        V = static_cast<int32>(U);
        return true;
    }
    bool F64(double& V, const char* Field)
    {
        if (!Need(8, Field))
            return false;
        uint64 Bits = 0;
        for (int I = 7; I >= 0; --I)
            Bits = (Bits << 8) | Data[Pos + I];
        Pos += 8;
        V = std::bit_cast<double>(Bits);
        return true;
    }
    bool Flag(bool& V, const char* Field)
    {
        uint8 B = 0;
        if (!U8(B, Field))
            return false;
        if (B > 1)
            return Bad(std::string(Field) + " is " + std::to_string(B) + ", not 0 or 1");
        V = B != 0;
        return true;
    }
    bool Text(std::string& V, const char* Field)
    {
        uint16 Len = 0;
        if (!U16(Len, Field))
            return false;
        if (Len > OAMaxText)
            return Bad(std::string(Field) + " is " + std::to_string(Len) + " bytes, more than " +
                       std::to_string(OAMaxText));
        if (!Need(Len, Field))
            return false;
        V.assign(reinterpret_cast<const char*>(Data + Pos), Len);
        Pos += Len;
        if (V.find('\0') != std::string::npos)
            return Bad(std::string(Field) + " holds a NUL byte");
        return true;
    }
    bool Value(FOAValue& V, const char* Field)
    {
        uint8 Type = 0;
        if (!U8(Type, Field))
            return false;
        if (!IsKnownType(Type))
            return Bad(std::string(Field) + " has unknown type " + std::to_string(Type));
        V = FOAValue();
        V.Type = static_cast<EOAType>(Type);
        switch (V.Type)
        {
            case EOAType::Int:
                return I32(V.Int, Field);
            case EOAType::Float:
                return F64(V.Float, Field);
            case EOAType::Enum:
                return Text(V.Enum, Field);
            case EOAType::Invalid:
                return true;
        }
        return true;
    }
    bool Finish()
    {
        if (Pos != Size)
            return Bad(std::to_string(Size - Pos) + " bytes left over after the last field");
        return true;
    }

    std::string Error;

private:
    bool Need(size_t N, const char* Field)
    {
        if (Size - Pos < N)
            return Bad(std::string("payload ends inside ") + Field);
        return true;
    }
    bool Bad(std::string Text)
    {
        if (Error.empty())
            Error = std::move(Text);
        return false;
    }

    const uint8* Data;
    size_t Size;
    size_t Pos = 0;
};
} // namespace

std::vector<uint8> OA_EncodeFrame(const FOAMessage& M)
{
    FWriter P;
    switch (M.Kind)
    {
        case EOAMessage::Init:
            P.U32(M.Version);
            P.Text(M.Text);
            break;
        case EOAMessage::AddOption:
            P.U8(static_cast<uint8>(M.Option.Type));
            P.Text(M.Option.Name);
            P.Value(M.Option.Value);
            P.Value(M.Option.Min);
            P.Value(M.Option.Max);
            P.I32(M.Option.NumSteps);
            break;
        case EOAMessage::AddOptionValue:
        case EOAMessage::AddResultValue:
            P.Text(M.Named.Name);
            P.Value(M.Named.Value);
            break;
        case EOAMessage::AddBenchmark:
        case EOAMessage::Error:
            P.Text(M.Text);
            break;
        case EOAMessage::DisplayFrame:
            P.F64(M.Time);
            break;
        case EOAMessage::InitReply:
            P.U8(M.bFlag ? 1 : 0);
            P.U32(M.SdkVersion.Major);
            P.U32(M.SdkVersion.Minor);
            P.U32(M.SdkVersion.Custom);
            P.U32(M.SdkVersion.Build);
            P.Text(M.Text);
            break;
        case EOAMessage::Command:
            P.U32(M.Command.Code);
            P.Text(M.Command.BenchmarkName);
            break;
        case EOAMessage::NextOption:
            P.U8(M.bFlag ? 1 : 0);
            if (M.bFlag)
            {
                P.Text(M.Named.Name);
                P.Value(M.Named.Value);
            }
            break;
        case EOAMessage::GetNextCommand:
        case EOAMessage::GetNextOption:
        case EOAMessage::StartBenchmark:
        case EOAMessage::EndBenchmark:
        case EOAMessage::Ack:
            break;
    }
    FWriter Frame;
    Frame.U32(OAFrameMagic);
    Frame.U16(static_cast<uint16>(M.Kind));
    Frame.U16(0);
    Frame.U32(static_cast<uint32>(P.Bytes.size()));
    Frame.Bytes.insert(Frame.Bytes.end(), P.Bytes.begin(), P.Bytes.end());
    return Frame.Bytes;
}

bool OA_DecodeHeader(const uint8* Header, EOAMessage& Kind, uint32& PayloadSize, std::string& Error)
{
    FReader R(Header, OAFrameHeaderSize);
    uint32 Magic = 0;
    uint16 RawKind = 0;
    uint16 Reserved = 0;
    R.U32(Magic, "magic");
    R.U16(RawKind, "kind");
    R.U16(Reserved, "reserved");
    R.U32(PayloadSize, "length");
    if (Magic != OAFrameMagic)
    {
        char Hex[16];
        std::snprintf(Hex, sizeof(Hex), "%08X", Magic);
        Error = std::string("bad magic 0x") + Hex;
        return false;
    }
    if (Reserved != 0)
    {
        Error = "reserved header field is " + std::to_string(Reserved) + ", not 0";
        return false;
    }
    if (!IsKnownKind(RawKind))
    {
        Error = "unknown message kind " + std::to_string(RawKind);
        return false;
    }
    if (PayloadSize > OAMaxPayload)
    {
        Error = "payload of " + std::to_string(PayloadSize) + " bytes is over the limit of " +
                std::to_string(OAMaxPayload);
        return false;
    }
    Kind = static_cast<EOAMessage>(RawKind);
    return true;
}

bool OA_DecodePayload(EOAMessage Kind, const uint8* Payload, size_t Size, FOAMessage& Out, std::string& Error)
{
    FReader R(Payload, Size);
    Out = FOAMessage();
    Out.Kind = Kind;
    bool bOk = true;
    switch (Kind)
    {
        case EOAMessage::Init:
            bOk = R.U32(Out.Version, "version") && R.Text(Out.Text, "option text");
            break;
        case EOAMessage::AddOption:
        {
            uint8 Type = 0;
            bOk = R.U8(Type, "option type");
            if (bOk && (!IsKnownType(Type) || Type == static_cast<uint8>(EOAType::Invalid)))
            {
                Error = "option type " + std::to_string(Type) + " is not a value type";
                return false;
            }
            Out.Option.Type = static_cast<EOAType>(Type);
            bOk = bOk && R.Text(Out.Option.Name, "option name") &&
                  R.Value(Out.Option.Value, "option value") && R.Value(Out.Option.Min, "option minimum") &&
                  R.Value(Out.Option.Max, "option maximum") && R.I32(Out.Option.NumSteps, "option steps");
            break;
        }
        case EOAMessage::AddOptionValue:
        case EOAMessage::AddResultValue:
            bOk = R.Text(Out.Named.Name, "value name") && R.Value(Out.Named.Value, "value");
            break;
        case EOAMessage::AddBenchmark:
            bOk = R.Text(Out.Text, "benchmark name");
            break;
        case EOAMessage::Error:
            bOk = R.Text(Out.Text, "error text");
            break;
        case EOAMessage::DisplayFrame:
            bOk = R.F64(Out.Time, "frame time");
            break;
        case EOAMessage::InitReply:
            bOk = R.Flag(Out.bFlag, "accepted") && R.U32(Out.SdkVersion.Major, "version") &&
                  R.U32(Out.SdkVersion.Minor, "version") && R.U32(Out.SdkVersion.Custom, "version") &&
                  R.U32(Out.SdkVersion.Build, "version") && R.Text(Out.Text, "reason");
            break;
        case EOAMessage::Command:
            bOk = R.U32(Out.Command.Code, "command code") &&
                  R.Text(Out.Command.BenchmarkName, "benchmark name");
            break;
        case EOAMessage::NextOption:
            bOk = R.Flag(Out.bFlag, "option present");
            if (bOk && Out.bFlag)
                bOk = R.Text(Out.Named.Name, "option name") && R.Value(Out.Named.Value, "option value");
            break;
        case EOAMessage::GetNextCommand:
        case EOAMessage::GetNextOption:
        case EOAMessage::StartBenchmark:
        case EOAMessage::EndBenchmark:
        case EOAMessage::Ack:
            break;
    }
    if (bOk)
        bOk = R.Finish();
    if (!bOk)
        Error = std::string(OA_MessageName(Kind)) + ": " + R.Error;
    return bOk;
}
