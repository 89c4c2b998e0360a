// Battle timeline names composed from an action's battle_action_data row,
// the acting pawn's weapon and the kind of play, and the request and
// release of a sequence entry's resident data.
#pragma once

#include "Platform/Core/FString.h"

class AQuorPawnBase;
class UAnimSet;
struct FVorlPlayParam;

// Entry flags of the play request.
inline constexpr uint32 VORLPLAY_ResidentRequested = 0x10;
inline constexpr uint32 VORLPLAY_NeedsResident = 0x400;

// What an action's timeline name is made of.
struct FBattleVorlNameParts
{
    int32 Motion = 0;   // A
    FString Suffix;     // S
    FString Prefix;     // P, whose kind picks the form
    int32 Variant = -1; // V; outside 0..127 the weapon form
    int32 Weapon = 0;   // W
    bool bSecondTurn = false;
};
// The name from its parts; 1 when it needs resident loading.
int32 FormatBattleVorlName(bool bIdle, const FBattleVorlNameParts& Parts, FString& OutName);
// The name of an action's timeline; 1 when it needs resident loading, 0
// when it lives in an always-loaded battle package or no name was built.
int32 BuildBattleVorlName(bool bIdle, AQuorPawnBase* Pawn, int32 Action, FString& OutName);
// "B" 0, "M" 1, "I" 2, six letters from "E" 3, other six letters 4, another
// single letter -1, any other length 0.
int32 GetBattleVorlNameKind(const FString& Prefix);
bool UsesSecondTurnVariant(const AQuorPawnBase* Pawn);

// Requests the entry's timeline (and with VORLPLAY_UsesArtsSkillAnims the
// caster's three arts-skill animation sets); the entry keeps the last
// serial and LoadWait restarts. Answers 1.
int32 RequestEntryResources(FVorlPlayParam& Entry, float& LoadWait);
void ReleaseEntryResources(FVorlPlayParam& Entry);
// Lets go of every kept request object of that name (a package request: of
// that package).
void ReleaseResidentByName(const FString& Name);
UAnimSet* FindAnimSetByName(const FString& Name);
