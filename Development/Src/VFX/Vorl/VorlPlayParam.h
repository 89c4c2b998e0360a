// The timeline play request: who plays, against whom, with which hit
// counters and flags. A playing component keeps its own copy.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/FName.h"

class AActor;
class UVFXVorlComponent;

// PlayFlags bits.
inline constexpr uint32 VORLPLAY_CopyExtraValue = 0x1;
inline constexpr uint32 VORLPLAY_CounterSucceeded = 0x8;
inline constexpr uint32 VORLPLAY_CounterSucceededCopy = 0x40;
inline constexpr uint32 VORLPLAY_NotSequenceStep = 0x80; // idle-command play; effects stop themselves
inline constexpr uint32 VORLPLAY_UnionCamera = 0x100;
inline constexpr uint32 VORLPLAY_CameraHandover = 0x200;
inline constexpr uint32 VORLPLAY_UsesArtsSkillAnims = 0x800;
inline constexpr uint32 VORLPLAY_RangeDamage = 0x1000;
inline constexpr uint32 VORLPLAY_GetUpReaction = 0x2000; // get-up and freeze reactions
inline constexpr uint32 VORLPLAY_OwnMeshIsWeapon = 0x4000;
inline constexpr uint32 VORLPLAY_MainSequence = 0x8000; // its hidden units are shown at the end
inline constexpr uint32 VORLPLAY_FollowedByCamera = 0x20000;

struct FVorlPlayParam
{
    FVorlPlayParam() = default;
    FVorlPlayParam(const FVorlPlayParam&) = default;
    FVorlPlayParam& operator=(const FVorlPlayParam&) = default;

    int32* SequenceCommand = nullptr;     // the sequence or idle row that started the play
    UVFXVorlComponent* HitRoot = nullptr; // whose hit counters this play shares
    AActor* Caster = nullptr;
    AActor* Target = nullptr;
    int32 SeqIdx = -1;
    int32 ActionIdx = -1;
    int32 ArtsSkillId = -1;
    uint32 HitMask = 0xFFFFFFFFu;
    uint32 TemplateHitCounter = 0; // raised by each template resolution
    float EquipLengthA[4] = {};
    float EquipLengthB[4] = {};
    float EquipLengthC[4] = {};
    float EquipLengthD[4] = {};
    uint8 CasterEquipSlot = 1;
    uint8 TargetEquipSlot = 1;
    uint8 ActionCount = 0;
    uint8 HitCount = 0;
    uint8 HitLevel = 99;
    uint8 LastAttackIdx = 127;
    uint8 AttackIdx = 0;
    uint8 HitSerial = 0;
    uint8 HideRadius = 255; // steps of 100 units
    uint8 PlayOrder = 0;
    FVector ImpulseOrigin;
    int32 ResidentRequestSerial = -1;
    int32 ReservedWord = 0; // kept for the record's order; nothing reads it
    int32 RegistryId = -1;  // a start's parameter A (a number's kind, a sub-id)
    uint32 ExtraValue = 0;  // a start's parameter B (the number shown)
    float ImpulseStrength = 0.0f;
    uint32 PlayFlags = 0;
    FName BoneName{TEXT("LeftToeBase")};
    FString VorlName;
    uint8 vfxReaction = 1;
    int32 SummonedUnit = 0;
    int32 RangeDamageCode = 0;
    uint8 StateByte = 0; // sign bit: the play was stopped

    bool WasStopped() const { return (StateByte & 0x80) != 0; }
};
