// The hit track: the moment an attack's timeline hands its hit to the
// battle calculation. Each fires once at its hit frame, in attack-step
// order, with the hit counters of the attack's hit root, then starts the
// sequence row's follow-up timelines.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

// UVFXTrackHit::HitFlags bits.
inline constexpr uint32 VORLHIT_AttackStep = 0x1;      // one step of a multi-step attack
inline constexpr uint32 VORLHIT_CounterReaction = 0x2; // a defending unit's counter blow

// UVFXTrackInstanceHit::HitState bits.
inline constexpr uint32 VORLHITSTATE_Fired = 0x1;

// Reaction kinds of a damage call.
enum EVorlReaction : uint8
{
    VORLREACT_Hit = 1,
    VORLREACT_Signal = 2,
    VORLREACT_Avoid = 3,
    VORLREACT_WeaponGuard = 4,
    VORLREACT_Shield = 5,
    VORLREACT_WeaponBash = 6,
    VORLREACT_ShieldBash = 7,
    VORLREACT_Counter = 8,
};

// A counter blow turns a defence into its counter.
struct FVorlCounterRemap
{
    uint8 From;
    uint8 To;
};
inline constexpr FVorlCounterRemap VorlCounterRemaps[] = {
    {VORLREACT_Avoid, VORLREACT_Counter},
    {VORLREACT_WeaponGuard, VORLREACT_WeaponBash},
    {VORLREACT_Shield, VORLREACT_ShieldBash},
};

// PlayFlags bits the hit reads.
inline constexpr uint32 VORLPLAY_PassedToDamage = 0x40; // handed to the damage call as 0/1
inline constexpr uint32 VORLPLAY_NoDamage = 0x80;

// Words of a sequence row: the three follow-up timelines (-1 none).
inline constexpr int32 VORLSEQ_FollowUpWord = 21;
inline constexpr int32 VORLSEQ_FollowUpCount = 3;

// The hit frames the editor's battle test shows: the preview time of each
// hit, at most MaxTimes (the editor sets the time and empties the list).
struct FVorlEditorHitTimes
{
    static constexpr int32 MaxTimes = 64;
    float PreviewTime = 0.0f;
    TArray<float> Times;
};
FVorlEditorHitTimes& VorlEditorHitTimes();

class UVFXTrackHit : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackHit, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Hit; }
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    bool HasHitFlag(uint32 Flag) const { return (HitFlags & Flag) != 0; }

    uint8 SideSwap = 0; // 1: the damage call's units exchanged
    float HitDelay = 0.0f;
    FName PositionSource;
    uint32 HitFlags = 0;
};

class UVFXTrackInstanceHit : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceHit, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    bool HasFired() const { return (HitState & VORLHITSTATE_Fired) != 0; }

    uint32 HitState = 0;
};
