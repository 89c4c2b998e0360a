/*
 * Walks a graph of sound nodes to find which waves play and with what parameters, or how long the
 * graph lasts. Parameters flow downwards: a node that changes them alters its own copy for its
 * children, and wave nodes append the result to Out. The shared context holds the path from the
 * first node to the present one; meeting a node already on it sets bCycle, which stops the parse
 * and makes durations zero. Wave nodes also keep the compressed data and decode it on first use.
 */
#include "Platform/Engine/SoundNode.h"

#include "Platform/Audio/VorbisDecoder.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AudioDevice.h"

#include <algorithm>

IMPLEMENT_CLASS(USoundNode)
IMPLEMENT_CLASS(USoundNodeLooping)
IMPLEMENT_CLASS(USoundNodeRandom)
IMPLEMENT_CLASS(USoundNodeMixer)
IMPLEMENT_CLASS(USoundNodeAttenuation)
IMPLEMENT_CLASS(USoundNodeWave)

namespace
{
// Deeper graphs than this are refused as if they looped.
constexpr size_t MaxSoundGraphDepth = 64;

// Passes of a and then b loops in each pass: negative stays negative.
int32 CombineLoops(int32 Outer, int32 Inner)
{
    if (Outer < 0 || Inner < 0)
        return -1;
    const int64 Passes = int64(Outer + 1) * (Inner + 1);
    return int32(Min<int64>(Passes, 1000000) - 1);
}

// Puts Node on the walk's path; false (a cycle) when it is already there or the path is too deep.
bool EnterNode(FSoundParseContext& Context, const USoundNode* Node)
{
    if (Context.Path.size() >= MaxSoundGraphDepth ||
        std::find(Context.Path.begin(), Context.Path.end(), Node) != Context.Path.end())
    {
        Context.bCycle = true;
        return false;
    }
    Context.Path.push_back(Node);
    return true;
}
} // namespace

void USoundNode::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USoundNode, ChildNodes, CPF_Edit);
}

bool USoundNode::ParseChild(USoundNode* Child, FSoundParseContext& Context, const FSoundWaveParams& Params,
                            TArray<FSoundWaveChoice>& Out)
{
    // An empty child slot is skipped and counts as success, so its siblings still play.
    if (!Child)
        return true;
    if (!EnterNode(Context, Child))
        return false;
    Child->ParseNodes(Context, Params, Out);
    Context.Path.pop_back();
    // The cycle may have been found deeper down; returning false makes each parent stop its loop
    // as well.
    return !Context.bCycle;
}

void USoundNode::ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                            TArray<FSoundWaveChoice>& Out)
{
    for (USoundNode* Child : ChildNodes)
        if (!ParseChild(Child, Context, Params, Out))
            return;
}

float USoundNode::ChildDuration(USoundNode* Child, FSoundParseContext& Context)
{
    if (!Child || !EnterNode(Context, Child))
        return 0.0f;
    const float D = Child->GetDuration(Context);
    Context.Path.pop_back();
    return Context.bCycle ? 0.0f : D;
}

float USoundNode::MaxChildDuration(FSoundParseContext& Context)
{
    float Longest = 0.0f;
    // Children count as playing together, so the longest decides: 2 s and 5 s give 5 s. Without
    // children the result is 0.
    for (USoundNode* Child : ChildNodes)
        Longest = Max(Longest, ChildDuration(Child, Context));
    return Context.bCycle ? 0.0f : Longest;
}

float USoundNode::GetDuration(FSoundParseContext& Context)
{
    return MaxChildDuration(Context);
}

void USoundNodeLooping::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USoundNodeLooping, bLoopIndefinitely, CPF_Edit);
    VDK_PROPERTY(USoundNodeLooping, LoopCount, CPF_Edit);
}

void USoundNodeLooping::ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                                   TArray<FSoundWaveChoice>& Out)
{
    FSoundWaveParams Looped = Params;
    // Joined with the loops of looping nodes above; -1 stands for endless and wins over any finite
    // count.
    Looped.LoopCount = CombineLoops(Params.LoopCount, bLoopIndefinitely ? -1 : Max(LoopCount, 0));
    for (USoundNode* Child : ChildNodes)
        if (!ParseChild(Child, Context, Looped, Out))
            return;
}

float USoundNodeLooping::GetDuration(FSoundParseContext& Context)
{
    const float Child = MaxChildDuration(Context);
    // Tested before the endless case, so a cyclic graph does not report the endless duration.
    if (Context.bCycle)
        return 0.0f;
    if (bLoopIndefinitely)
        return GIndefinitelyLoopingDuration;
    // LoopCount adds to the first pass: a 2 s child with LoopCount 2 lasts 6 s. The endless
    // duration is the upper limit.
    return Min(Child * float(Max(LoopCount, 0) + 1), GIndefinitelyLoopingDuration);
}

void USoundNodeRandom::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USoundNodeRandom, Weights, CPF_Edit);
}

void USoundNodeRandom::ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                                  TArray<FSoundWaveChoice>& Out)
{
    if (ChildNodes.empty())
        return;
    float Total = 0.0f;
    // A child without a weight counts as 1 and a negative weight as 0; the picking loop below must
    // use the same rule, or the odds no longer match Total.
    for (size_t I = 0; I < ChildNodes.size(); ++I)
        Total += I < Weights.size() ? Max(Weights[I], 0.0f) : 1.0f;
    float Pick = appFrand() * Total;
    // The last child is the fallback when no subtraction takes Pick below zero, as when all
    // weights are 0.
    size_t Chosen = ChildNodes.size() - 1;
    for (size_t I = 0; I < ChildNodes.size(); ++I)
    {
        // With weights 1 and 3 and a draw of 0.5, Pick starts at 2, falls to 1 and then to -2, so
        // the second child is chosen.
        Pick -= I < Weights.size() ? Max(Weights[I], 0.0f) : 1.0f;
        if (Pick < 0.0f)
        {
            Chosen = I;
            break;
        }
    }
    ParseChild(ChildNodes[Chosen], Context, Params, Out);
}

void USoundNodeMixer::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USoundNodeMixer, InputVolume, CPF_Edit);
}

void USoundNodeMixer::ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                                 TArray<FSoundWaveChoice>& Out)
{
    for (size_t I = 0; I < ChildNodes.size(); ++I)
    {
        // Copied afresh for each child, so one input's volume does not carry over to the next.
        FSoundWaveParams Input = Params;
        Input.Volume *= I < InputVolume.size() ? Max(InputVolume[I], 0.0f) : 1.0f;
        if (!ParseChild(ChildNodes[I], Context, Input, Out))
            return;
    }
}

void USoundNodeAttenuation::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USoundNodeAttenuation, bAttenuate, CPF_Edit);
    VDK_PROPERTY(USoundNodeAttenuation, RadiusMin, CPF_Edit);
    VDK_PROPERTY(USoundNodeAttenuation, RadiusMax, CPF_Edit);
}

void USoundNodeAttenuation::ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                                       TArray<FSoundWaveChoice>& Out)
{
    FSoundWaveParams Attenuated = Params;
    // These replace the values from above instead of combining with them, so the attenuation node
    // nearest the wave decides.
    Attenuated.bAttenuate = bAttenuate;
    Attenuated.RadiusMin = Max(RadiusMin, 0.0f);
    // The outer radius is never below the inner one: 500 and 200 become 500 and 500.
    Attenuated.RadiusMax = Max(RadiusMax, Attenuated.RadiusMin);
    USoundNode::ParseNodes(Context, Attenuated, Out);
}

void USoundNodeWave::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USoundNodeWave, bForceRealTimeDecompression, CPF_Edit);
    VDK_PROPERTY(USoundNodeWave, Volume, CPF_Edit);
    VDK_PROPERTY(USoundNodeWave, Pitch, CPF_Edit);
    VDK_PROPERTY(USoundNodeWave, Duration, CPF_Edit);
    VDK_PROPERTY(USoundNodeWave, NumChannels, CPF_Edit);
    VDK_PROPERTY(USoundNodeWave, SampleRate, CPF_Edit);
    VDK_PROPERTY(USoundNodeWave, bAlwaysLocalise, CPF_Edit);
}

USoundNodeWave::~USoundNodeWave()
{
    // The device may hold a resource made for this wave, so it is told to free it while the wave's
    // address is still valid.
    if (FAudioDevice* Device = GetAudioDevice())
        Device->FreeWaveResource(this);
}

void USoundNodeWave::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    if (Ar.IsError())
        return;
    int32 Size = OggData ? int32(OggData->size()) : 0;
    Ar << Size;
    if (Ar.IsLoading())
    {
        // The size is checked against what is left of the archive, when its total is known, before
        // any memory is allocated for it.
        if (Size < 0 || (Ar.TotalSize() >= 0 && int64(Size) > Ar.TotalSize() - Ar.Tell()))
        {
            Ar.SetError(FString::Printf(TEXT("wave %s: data size out of range"), *GetName()));
            return;
        }
        // A new buffer is filled instead of the old one, so other holders of the previous OggData
        // keep their bytes.
        auto Data = std::make_shared<TArray<uint8>>(size_t(Size));
        Ar.Serialize(Data->data(), Size);
        OggData = std::move(Data);
        // The old decoded samples and failure mark belong to the previous data; clearing both lets
        // GetDecoded try again.
        Decoded.reset();
        bDecodeFailed = false;
    }
    else if (Size > 0)
        Ar.Serialize(const_cast<uint8*>(OggData->data()), Size);
}

bool USoundNodeWave::SetOggData(TArray<uint8> Data, FString& OutError)
{
    auto Wave = std::make_unique<FDecodedWave>();
    // Decoding comes first, so data that fails leaves the wave as it was.
    if (!DecodeVorbis(Data.data(), Data.size(), *Wave, OutError))
        return false;
    NumChannels = Wave->Channels;
    SampleRate = Wave->SampleRate;
    // Frames over rate gives seconds: 88200 frames at 44100 Hz last 2 s.
    Duration = float(double(Wave->GetFrames()) / Wave->SampleRate);
    OggData = std::make_shared<const TArray<uint8>>(std::move(Data));
    Decoded = std::move(Wave);
    bDecodeFailed = false;
    return true;
}

const FDecodedWave* USoundNodeWave::GetDecoded()
{
    // A failure is remembered too, so bad data is decoded and warned about once, until a load or
    // SetOggData replaces it. The wave owns the returned samples.
    if (Decoded || bDecodeFailed)
        return Decoded.get();
    auto Wave = std::make_unique<FDecodedWave>();
    FString Error;
    if (!OggData || !DecodeVorbis(OggData->data(), OggData->size(), *Wave, Error))
    {
        bDecodeFailed = true;
        GLog->Logf(NAME_Warning, TEXT("Sound wave %s does not play: %s"), *GetPathName(),
                   OggData ? *Error : TEXT("no data"));
        return nullptr;
    }
    Decoded = std::move(Wave);
    return Decoded.get();
}

void USoundNodeWave::ParseNodes(FSoundParseContext&, const FSoundWaveParams& Params,
                                TArray<FSoundWaveChoice>& Out)
{
    FSoundWaveParams Own = Params;
    // Volume and pitch multiply along the path: a cue volume of 0.5 and a wave volume of 0.5 play
    // at 0.25. A pitch of zero or less counts as 1.
    Own.Volume *= Max(Volume, 0.0f);
    Own.Pitch *= Pitch > 0.0f ? Pitch : 1.0f;
    Out.push_back({this, Own});
}

float USoundNodeWave::GetDuration(FSoundParseContext&)
{
    // The stored length is used, so asking for it decodes nothing.
    return Duration;
}
