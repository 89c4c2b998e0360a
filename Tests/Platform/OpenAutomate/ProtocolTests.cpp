#include "Platform/OpenAutomate/OpenAutomateProtocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Decodes a whole frame as a receiver would.
bool Decode(const std::vector<uint8>& Frame, FOAMessage& Out, std::string& Error)
{
    if (Frame.size() < OAFrameHeaderSize)
    {
        Error = "short";
        return false;
    }
    EOAMessage Kind = EOAMessage::Ack;
    uint32 Size = 0;
    if (!OA_DecodeHeader(Frame.data(), Kind, Size, Error))
        return false;
    if (Frame.size() - OAFrameHeaderSize != Size)
    {
        Error = "size";
        return false;
    }
    return OA_DecodePayload(Kind, Frame.data() + OAFrameHeaderSize, Size, Out, Error);
}

void PutU32(std::vector<uint8>& Frame, size_t At, uint32 V)
{
    for (int I = 0; I < 4; ++I)
        Frame[At + I] = static_cast<uint8>(V >> (8 * I));
}

// Rewrites the header's length after the payload was changed.
void FixLength(std::vector<uint8>& Frame)
{
    PutU32(Frame, 8, static_cast<uint32>(Frame.size() - OAFrameHeaderSize));
}

FOAMessage Make(EOAMessage Kind, const std::function<void(FOAMessage&)>& Fill = {})
{
    FOAMessage M;
    M.Kind = Kind;
    if (Fill)
        Fill(M);
    return M;
}

struct FRoundTrip
{
    const char* Name;
    FOAMessage Message;
};

void PrintTo(const FRoundTrip& C, std::ostream* Os)
{
    *Os << C.Name;
}

class ProtocolRoundTripTest : public ::testing::TestWithParam<FRoundTrip>
{
};
} // namespace

TEST_P(ProtocolRoundTripTest, EveryFieldOfTheKindSurvives)
{
    const FOAMessage& In = GetParam().Message;
    FOAMessage Out;
    std::string Error;
    ASSERT_TRUE(Decode(OA_EncodeFrame(In), Out, Error)) << Error;
    EXPECT_EQ(Out.Kind, In.Kind);
    EXPECT_EQ(Out.Version, In.Version);
    EXPECT_EQ(Out.Text, In.Text);
    EXPECT_EQ(Out.bFlag, In.bFlag);
    EXPECT_EQ(Out.SdkVersion, In.SdkVersion);
    EXPECT_EQ(Out.Option, In.Option);
    EXPECT_EQ(Out.Named, In.Named);
    EXPECT_EQ(Out.Command, In.Command);
    EXPECT_EQ(Out.Time, In.Time);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProtocolRoundTripTest,
    ::
        testing::
            Values(FRoundTrip{"Init", Make(EOAMessage::Init,
                                           [](FOAMessage& M)
                                           {
                                               M.Version = 1;
                                               M.Text = "/tmp/a b/oa.sock";
                                           })},
                   FRoundTrip{"GetNextCommand", Make(EOAMessage::GetNextCommand)},
                   FRoundTrip{"AddEnumOption", Make(EOAMessage::AddOption,
                                                    [](FOAMessage& M)
                                                    {
                                                        M.Option.Type = EOAType::Enum;
                                                        M.Option.Name = "ScreenSize";
                                                        M.Option.Value = FOAValue::MakeEnum("F1920x1200");
                                                    })},
                   FRoundTrip{"AddIntOption", Make(EOAMessage::AddOption,
                                                   [](FOAMessage& M)
                                                   {
                                                       M.Option.Type = EOAType::Int;
                                                       M.Option.Name = "CharModelLOD";
                                                       M.Option.Min = FOAValue::MakeInt(0);
                                                       M.Option.Max = FOAValue::MakeInt(9);
                                                       M.Option.NumSteps = 9;
                                                   })},
                   FRoundTrip{"AddOptionValueNegative",
                              Make(EOAMessage::AddOptionValue,
                                   [](FOAMessage& M) {
                                       M.Named = {"TextureLODBiasChar", FOAValue::MakeInt(-7)};
                                   })},
                   FRoundTrip{"GetNextOption", Make(EOAMessage::GetNextOption)},
                   FRoundTrip{"AddBenchmark",
                              Make(EOAMessage::AddBenchmark, [](FOAMessage& M) { M.Text = "bnc"; })},
                   FRoundTrip{"StartBenchmark", Make(EOAMessage::StartBenchmark)},
                   FRoundTrip{"DisplayFrame",
                              Make(EOAMessage::DisplayFrame, [](FOAMessage& M) { M.Time = 12345.0; })},
                   FRoundTrip{"AddResultValue", Make(EOAMessage::AddResultValue,
                                                     [](FOAMessage& M) {
                                                         M.Named = {"Score", FOAValue::MakeFloat(59.875)};
                                                     })},
                   FRoundTrip{"EndBenchmark", Make(EOAMessage::EndBenchmark)},
                   FRoundTrip{"InitReplyAccepted",
                              Make(
                                  EOAMessage::
                                      InitReply,
                                  [](FOAMessage& M)
                                  {
                                      M.bFlag = true;
                                      M.SdkVersion = {1, 2, 3, 4};
                                  })},
                   FRoundTrip{"InitReplyRefused",
                              Make(EOAMessage::InitReply, [](FOAMessage& M) { M.Text = "busy"; })},
                   FRoundTrip{"Ack", Make(EOAMessage::Ack)},
                   FRoundTrip{"Command", Make(EOAMessage::Command,
                                              [](FOAMessage& M) {
                                                  M.Command = {6, "bnc"};
                                              })},
                   FRoundTrip{
                       "NextOptionPresent", Make(
                                                EOAMessage::NextOption,
                                                [](FOAMessage& M)
                                                {
                                                    M.bFlag = true;
                                                    M.Named = {"ScreenSize", FOAValue::MakeEnum("W640x480")};
                                                })},
                   FRoundTrip{"NextOptionNone", Make(EOAMessage::NextOption)},
                   FRoundTrip{"Error", Make(EOAMessage::Error, [](FOAMessage& M) { M.Text = "no"; })}),
    [](const ::testing::TestParamInfo<FRoundTrip>& Info) { return std::string(Info.param.Name); });

namespace
{
struct FBadFrame
{
    const char* Name;
    std::function<std::vector<uint8>()> Build;
    const char* ErrorPart;
};

void PrintTo(const FBadFrame& C, std::ostream* Os)
{
    *Os << C.Name;
}

FOAMessage NamedValue(EOAMessage Kind, FOAValue Value)
{
    FOAMessage M;
    M.Kind = Kind;
    M.Named = {"Score", std::move(Value)};
    return M;
}

class ProtocolBadFrameTest : public ::testing::TestWithParam<FBadFrame>
{
};
} // namespace

TEST_P(ProtocolBadFrameTest, IsRefusedWithAReason)
{
    FOAMessage Out;
    std::string Error;
    EXPECT_FALSE(Decode(GetParam().Build(), Out, Error));
    EXPECT_NE(Error.find(GetParam().ErrorPart), std::string::npos) << Error;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ProtocolBadFrameTest,
    ::testing::Values(FBadFrame{"WrongMagic",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(Make(EOAMessage::Ack));
                                    F[0] = 'X';
                                    return F;
                                },
                                "bad magic"},
                      FBadFrame{"ReservedNotZero",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(Make(EOAMessage::Ack));
                                    F[6] = 1;
                                    return F;
                                },
                                "reserved"},
                      FBadFrame{"UnknownKind",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(Make(EOAMessage::Ack));
                                    F[4] = 99;
                                    return F;
                                },
                                "unknown message kind 99"},
                      FBadFrame{"LengthOverLimit",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(Make(EOAMessage::Ack));
                                    PutU32(F, 8, OAMaxPayload + 1);
                                    return F;
                                },
                                "over the limit"},
                      FBadFrame{"BytesLeftOver",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(Make(EOAMessage::Ack));
                                    F.push_back(0);
                                    FixLength(F);
                                    return F;
                                },
                                "1 bytes left over"},
                      FBadFrame{"PayloadEndsInsideAField",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(Make(EOAMessage::DisplayFrame));
                                    F.resize(F.size() - 3);
                                    FixLength(F);
                                    return F;
                                },
                                "ends inside frame time"},
                      FBadFrame{"TextLongerThanItsBytes",
                                []
                                {
                                    FOAMessage M =
                                        Make(EOAMessage::AddBenchmark, [](FOAMessage& X) { X.Text = "bnc"; });
                                    std::vector<uint8> F = OA_EncodeFrame(M);
                                    F[OAFrameHeaderSize] = 200; // claims 200 bytes, holds 3
                                    return F;
                                },
                                "ends inside benchmark name"},
                      FBadFrame{"TextOverTheLimit",
                                []
                                {
                                    FOAMessage M = Make(EOAMessage::Error);
                                    std::vector<uint8> F = OA_EncodeFrame(M);
                                    F.resize(OAFrameHeaderSize);
                                    const uint16 Len = OAMaxText + 1;
                                    F.push_back(static_cast<uint8>(Len));
                                    F.push_back(static_cast<uint8>(Len >> 8));
                                    F.insert(F.end(), Len, 'a');
                                    FixLength(F);
                                    return F;
                                },
                                "more than 1024"},
                      FBadFrame{"TextWithNul",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(Make(
                                        EOAMessage::AddBenchmark, [](FOAMessage& X) { X.Text = "bnc"; }));
                                    F[OAFrameHeaderSize + 3] = 0;
                                    return F;
                                },
                                "NUL"},
                      FBadFrame{"UnknownValueType",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(
                                        NamedValue(EOAMessage::AddResultValue, FOAValue::MakeInt(1)));
                                    F[OAFrameHeaderSize + 2 + 5] = 7; // the value's type byte after "Score"
                                    return F;
                                },
                                "unknown type 7"},
                      FBadFrame{"FlagNeitherZeroNorOne",
                                []
                                {
                                    std::vector<uint8> F = OA_EncodeFrame(Make(EOAMessage::NextOption));
                                    F[OAFrameHeaderSize] = 2;
                                    return F;
                                },
                                "not 0 or 1"},
                      FBadFrame{"OptionWithoutAValueType",
                                []
                                {
                                    FOAMessage M = Make(EOAMessage::AddOption,
                                                        [](FOAMessage& X) { X.Option.Name = "A"; });
                                    return OA_EncodeFrame(M);
                                },
                                "not a value type"}),
    [](const ::testing::TestParamInfo<FBadFrame>& Info) { return std::string(Info.param.Name); });

TEST(ProtocolEncodeTest, OverlongAndNulTextsAreCutWhenSent)
{
    FOAMessage M;
    M.Kind = EOAMessage::Error;
    M.Text = std::string(OAMaxText + 10, 'x');
    FOAMessage Out;
    std::string Error;
    ASSERT_TRUE(Decode(OA_EncodeFrame(M), Out, Error)) << Error;
    EXPECT_EQ(Out.Text.size(), OAMaxText);

    M.Text = std::string("ab\0cd", 5);
    ASSERT_TRUE(Decode(OA_EncodeFrame(M), Out, Error)) << Error;
    EXPECT_EQ(Out.Text, "ab");
}
