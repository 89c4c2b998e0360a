// The sound node graph of a cue: waves and the nodes that choose, loop, mix
// and attenuate them. Playing a cue walks its graph once into wave instances.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

#include <memory>

class USoundNode;
class USoundNodeWave;
struct FDecodedWave;

// How long an endlessly looping node counts as lasting.
inline constexpr float GIndefinitelyLoopingDuration = 10000.0f;

// What a wave is played with, as the nodes above it set it.
struct FSoundWaveParams
{
    float Volume = 1.0f;
    float Pitch = 1.0f;
    int32 LoopCount = 0; // passes after the first; negative for ever
    bool bAttenuate = false;
    float RadiusMin = 0.0f;
    float RadiusMax = 0.0f;
};

struct FSoundWaveChoice
{
    USoundNodeWave* Wave = nullptr;
    FSoundWaveParams Params;
};

// The walk of one graph: the nodes on the path from the first node, to find
// a node that leads back to itself.
struct FSoundParseContext
{
    TArray<const USoundNode*> Path;
    bool bCycle = false;
};

class USoundNode : public UObject
{
    DECLARE_CLASS(USoundNode, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);

    // Appends the waves this node plays now (a random node chooses here).
    virtual void ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                            TArray<FSoundWaveChoice>& Out);
    // The longest time this node plays; 0 when the graph loops onto itself.
    virtual float GetDuration(FSoundParseContext& Context);

    TArray<USoundNode*> ChildNodes;

protected:
    // Walks a child with the path guard; false when the child is already on the path.
    bool ParseChild(USoundNode* Child, FSoundParseContext& Context, const FSoundWaveParams& Params,
                    TArray<FSoundWaveChoice>& Out);
    float ChildDuration(USoundNode* Child, FSoundParseContext& Context);
    float MaxChildDuration(FSoundParseContext& Context);
};

// Plays its child LoopCount more times, or for ever.
class USoundNodeLooping : public USoundNode
{
    DECLARE_CLASS(USoundNodeLooping, USoundNode, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    void ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                    TArray<FSoundWaveChoice>& Out) override;
    float GetDuration(FSoundParseContext& Context) override;

    bool bLoopIndefinitely = true;
    int32 LoopCount = 0;
};

// Plays one child, chosen by weight (equal weights when they are missing).
class USoundNodeRandom : public USoundNode
{
    DECLARE_CLASS(USoundNodeRandom, USoundNode, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    void ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                    TArray<FSoundWaveChoice>& Out) override;

    TArray<float> Weights;
};

// Plays every child at once, each at its input volume (1 when missing).
class USoundNodeMixer : public USoundNode
{
    DECLARE_CLASS(USoundNodeMixer, USoundNode, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    void ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                    TArray<FSoundWaveChoice>& Out) override;

    TArray<float> InputVolume;
};

// Its children fade with distance from the listener: full inside RadiusMin,
// silent beyond RadiusMax, linear between.
class USoundNodeAttenuation : public USoundNode
{
    DECLARE_CLASS(USoundNodeAttenuation, USoundNode, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    void ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                    TArray<FSoundWaveChoice>& Out) override;

    bool bAttenuate = true;
    float RadiusMin = 400.0f;
    float RadiusMax = 4000.0f;
};

// A wave: Ogg Vorbis data with its duration and channel count.
class USoundNodeWave : public USoundNode
{
    DECLARE_CLASS(USoundNodeWave, USoundNode, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    ~USoundNodeWave() override;
    void Serialize(FArchive& Ar) override;
    void ParseNodes(FSoundParseContext& Context, const FSoundWaveParams& Params,
                    TArray<FSoundWaveChoice>& Out) override;
    float GetDuration(FSoundParseContext& Context) override;

    // Takes Data as the wave's sound after decoding it whole (duration,
    // channels, rate). False with OutError when it does not decode; the wave
    // is then unchanged.
    bool SetOggData(TArray<uint8> Data, FString& OutError);
    const std::shared_ptr<const TArray<uint8>>& GetOggData() const { return OggData; }
    // The decoded samples, decoded once on first use; null with a warning
    // naming the wave when they do not decode.
    const FDecodedWave* GetDecoded();

    // The authored "decode while playing" choice; waves here decode whole on
    // first use, so it is kept for the content tools and read by none.
    bool bForceRealTimeDecompression = false;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float Duration = 0.0f;
    int32 NumChannels = 0;
    int32 SampleRate = 0;
    // Kept in every language's package even when localised ones exist.
    uint8 bAlwaysLocalise = 0;

private:
    std::shared_ptr<const TArray<uint8>> OggData;
    std::unique_ptr<FDecodedWave> Decoded;
    bool bDecodeFailed = false;
};
