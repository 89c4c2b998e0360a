// Encounters and field kicks: the field manager's encounter block, the
// enemy flag bits written on joining, and the encounter information record
// with its 32-byte entries that the battle script reads.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <array>

class APawn;
struct FQuorEnemyRecord;

// Encounter kinds.
enum EQuorEncounterKind : int32
{
    ENCOUNT_AREA = 0,
    ENCOUNT_CONTACT = 1,
    ENCOUNT_EVENT = 2,
};

// Bits of a field enemy's state flags (pawn word and record word 1).
inline constexpr uint32 ENEMY_FLAG_JOINED = 1u << 20;
inline constexpr uint32 ENEMY_FLAG_SEEN = 1u << 21;
inline constexpr uint32 ENEMY_FLAG_DEFEATED = 1u << 22;
inline constexpr uint32 ENEMY_FLAG_IN_RANGE = 1u << 23;
inline constexpr uint32 ENEMY_FLAG_LINK_A = 1u << 24;
inline constexpr uint32 ENEMY_FLAG_LINK_B = 1u << 25;
inline constexpr uint32 ENEMY_FLAG_IN_BATTLE = 1u << 26;
inline constexpr uint32 ENEMY_FLAG_CAN_JOIN = 1u << 28;

// Virtual keys the field kick check reads.
inline constexpr uint8 VKEY_FIELD_ACTION = 59;
inline constexpr uint8 VKEY_FIELD_ENCOUNT = 60;
// The integer work that takes an event battle's id.
inline constexpr int32 EVENT_BATTLE_WORK_ID = 6187;
// The system sound played when the action key finds nothing to examine.
inline constexpr int32 NOTHING_TO_EXAMINE_SOUND = 214;

// A battle map's label: "<location>_%04x" (lower-case hexadecimal) with the
// location label's part before its first "_" ("TST" of "TST_0010").
FString MakeBattleMapLabel(const FString& Location, int32 Number);

// The information record (12 bytes are all a reader uses; 16 are kept).
struct FQuorEncountInfo
{
    std::array<uint8, 16> Bytes{};
};
// One joined enemy's entry.
struct FQuorEncountEntry
{
    std::array<uint8, 32> Bytes{};
};

// What the hiding for a battle changed on one pawn, to be undone.
struct FQuorHiddenPawn
{
    APawn* Pawn = nullptr;
    bool bWasHidden = false;
    bool bCollided = false;
    bool bBlocked = false;
    float TimeDilation = 1.0f;
};

// The encounter block of the field manager. The state, active flag and
// event-battle flag live on the manager itself (others read them).
struct FQuorEncounterBlock
{
    int32 Kind = ENCOUNT_AREA;
    TArray<FQuorEnemyRecord*> Joined;
    TArray<APawn*> JoinedPawns; // in the same order, for the info entries
    int32 Countdown = 0;
    FString BattleMap;
    FString ReturnMap;
    int32 ReturnEntry = -1;
    int32 bReturnMapDiffers = 0;
    FString BattleDataName;
    int32 ReturnLoadingKind = 0;
    int32 bReturnKeepLevelSet = 0;
    int32 bKickSent = 0;
    // An event battle asked for on the map it stands on: it runs there, with
    // no jump there or back.
    int32 bBattleOnOwnMap = 0;
    // Flags of the manager's flag block that encounters read.
    int32 bNoBattle = 0;                 // encounters skip the battle
    int32 bEncounterChangesLevelSet = 0; // clear: the field pawns are hidden for the battle
    int32 bReturnPreload = 0;
    TArray<FQuorHiddenPawn> Hidden;
    // The battle result read in state 7 (non-zero: defeat).
    int32 LastResult = 0;
};
