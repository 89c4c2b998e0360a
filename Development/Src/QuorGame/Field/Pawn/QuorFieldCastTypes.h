// Records the field manager keeps for its cast: talk facing, random-position
// volumes and the parts of an object label.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

class AActor;

// Object kinds of labels and of the sets (kind 0 "NONE" is never parsed).
enum EQuorObjectKind : int32
{
    OBJKIND_None = 0,
    OBJKIND_Npc = 1,
    OBJKIND_Treasure = 2,
    OBJKIND_Gather = 3,
    OBJKIND_Gimmick = 4,
};

// "<map 12>_<kind 3>_<number>".
struct FQuorObjectLabel
{
    FString Map;
    int32 Kind = OBJKIND_None;
    int32 Number = 0;
};

// Talk-facing request flags.
inline constexpr int32 TALKFACE_TargetTurns = 0x1;
inline constexpr int32 TALKFACE_TargetLooks = 0x2;
inline constexpr int32 TALKFACE_TargetTurnsBack = 0x4;
inline constexpr int32 TALKFACE_PlayerTurns = 0x10;
inline constexpr int32 TALKFACE_PlayerLooks = 0x20;

struct FQuorTalkFacing
{
    int32 Flags = 0;
    float AngleThreshold = 0.0f;
    AActor* Target = nullptr;
    AActor* Player = nullptr;
    int32 TargetAngle = 0; // degrees from the target to the player
    int32 PlayerAngle = 0; // degrees from the player to the target
    float BlendWeight = 0.0f;
    float HoldTimer = 0.0f;
    AActor* TurnBackActor = nullptr;
};

struct FQuorRandomVolumeEntry
{
    FString Name;
    int32 Kind = 0;
    TArray<FVector> Points;
    float TopZ = 0.0f;
    float BottomZ = 0.0f;
};
