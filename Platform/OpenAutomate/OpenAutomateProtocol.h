// The automation protocol between the game and a harness: its values, its
// messages and their frames.
//
// A frame is a 12-byte header followed by its payload, all little-endian:
//   u32 magic "VOA1", u16 message kind, u16 reserved (0), u32 payload length
// A payload holds the message's fields in a fixed order: u8, u32, i32, f64
// (IEEE bits), text (u16 byte count, then the bytes: no NUL, at most
// OAMaxText bytes) and values (u8 type, then i32 for Int, f64 for Float,
// text for Enum, nothing for Invalid). A frame whose header, kind, length or
// fields are wrong, or whose payload has bytes left over, is refused.
//
// The game connects and asks; the harness answers every request with one
// reply: Init with InitReply, GetNextCommand with Command, GetNextOption with
// NextOption, every other request with Ack. Error answers any request the
// harness will not serve.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <string>
#include <vector>

// Option and value types.
enum class EOAType : uint8
{
    Invalid = 0,
    Int = 2,
    Float = 3,
    Enum = 4,
};

// Command codes.
enum class EOACommandCode : uint32
{
    Exit = 0,
    RunApp = 1,
    GetAllOptions = 2,
    GetCurrentOptions = 3,
    SetOptions = 4,
    GetBenchmarks = 5,
    RunBenchmark = 6,
};

struct FOAValue
{
    EOAType Type = EOAType::Invalid;
    int32 Int = 0;
    double Float = 0.0;
    std::string Enum;

    static FOAValue MakeInt(int32 V);
    static FOAValue MakeFloat(double V);
    static FOAValue MakeEnum(std::string V);
    friend bool operator==(const FOAValue&, const FOAValue&) = default;
};

struct FOAOptionRecord
{
    EOAType Type = EOAType::Invalid;
    std::string Name;
    FOAValue Value; // the enumeration text of an enumeration record
    FOAValue Min;
    FOAValue Max;
    int32 NumSteps = 0;
    friend bool operator==(const FOAOptionRecord&, const FOAOptionRecord&) = default;
};

struct FOANamedValue
{
    std::string Name;
    FOAValue Value;
    friend bool operator==(const FOANamedValue&, const FOANamedValue&) = default;
};

struct FOACommand
{
    uint32 Code = 0;
    std::string BenchmarkName; // for RunBenchmark
    friend bool operator==(const FOACommand&, const FOACommand&) = default;
};

struct FOAVersion
{
    uint32 Major = 0;
    uint32 Minor = 0;
    uint32 Custom = 0;
    uint32 Build = 0;
    friend bool operator==(const FOAVersion&, const FOAVersion&) = default;
};

inline constexpr uint32 OAFrameMagic = 0x31414F56; // "VOA1" in file order
inline constexpr uint32 OAProtocolVersion = 1;
inline constexpr size_t OAFrameHeaderSize = 12;
inline constexpr uint32 OAMaxPayload = 16 * 1024;
inline constexpr size_t OAMaxText = 1024;

enum class EOAMessage : uint16
{
    // Game to harness.
    Init = 1,           // Version, Text (option text)
    GetNextCommand = 2, // -
    AddOption = 3,      // Option
    AddOptionValue = 4, // Named
    GetNextOption = 5,  // -
    AddBenchmark = 6,   // Text (benchmark name)
    StartBenchmark = 7, // -
    DisplayFrame = 8,   // Time
    AddResultValue = 9, // Named
    EndBenchmark = 10,  // -
                        // Harness to game.
    InitReply = 64,     // bFlag (accepted), SdkVersion, Text (reason of a refusal)
    Ack = 65,           // -
    Command = 66,       // Command
    NextOption = 67,    // bFlag (an option follows), then Named when set
    Error = 68,         // Text
};

// One message; only the fields of its kind are sent.
struct FOAMessage
{
    EOAMessage Kind = EOAMessage::Ack;
    uint32 Version = 0;
    std::string Text;
    bool bFlag = false;
    FOAVersion SdkVersion;
    FOAOptionRecord Option;
    FOANamedValue Named;
    FOACommand Command;
    double Time = 0.0;
};

const char* OA_MessageName(EOAMessage Kind);
const char* OA_TypeName(EOAType Type);
// True for the kinds the game sends.
bool OA_IsRequest(EOAMessage Kind);

// The whole frame of a message. Texts longer than OAMaxText are cut.
std::vector<uint8> OA_EncodeFrame(const FOAMessage& Message);

// Checks a frame header; on success Kind and PayloadSize describe the rest.
bool OA_DecodeHeader(const uint8* Header, EOAMessage& Kind, uint32& PayloadSize, std::string& Error);
// Reads the payload of a message of the given kind; every byte must be used.
bool OA_DecodePayload(EOAMessage Kind, const uint8* Payload, size_t Size, FOAMessage& Out,
                      std::string& Error);
