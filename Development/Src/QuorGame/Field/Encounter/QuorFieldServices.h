// Field services: the small operations that the field actor's and field
// pawns' natives, Kismet, the player controller and the world code ask of
// the field manager. The manager's own ones are members of UQuorField
// (declared with it); those that write into a calling actor are here, with
// what they write handed back to the caller. Each answers 0, -1 or does
// nothing when the table, row, actor or controller it needs is missing.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"

#include <array>

class AActor;
class APawn;
class UForceFeedbackWaveform;

// What `AQuorField::GetLocationInfo` writes into the field actor.
struct FQuorLocationInfo
{
    FName Location;
    FName Map;
    uint8 EncounterFlag = 0; // DATA_LOCA column 4
};

// The message set of the no-name talk window.
inline constexpr const TCHAR* FIELD_SYSTEM_MESSAGE_SET = TEXT("SysMes");

// `AQuorField::OpenNoNameTalk`: the talk window without a speaker for "SysMes".
void QuorFieldActor_OpenNoNameTalk(const FString& Message);
// `AQuorField::OpenPanelMessage`: the hidden flag goes to the actor; the
// label to the field menu's message label (shown when not hidden).
void QuorFieldActor_OpenPanelMessage(int32& OutActorHidden, const FString& Label, int32 bHidden,
                                     int32 Argument);
// `AQuorField::GetLocationInfo`.
FQuorLocationInfo QuorFieldActor_GetLocationInfo();
// `AQuorField::GetBattleMapInfo`: the one-byte columns 5, 18, 19 and 20 of
// the DATA_MAP row "<location>_%04x"; false (Out untouched) without the row.
// The selected row is kept.
bool QuorFieldActor_GetBattleMapInfo(int32 Number, std::array<uint8, 4>& Out);
// `AQuorField::PlayForceFeedback`: Waveform (the actor's slot) becomes one
// sample; the player controller gets "CallPlayForceFeedbackWaveform".
void QuorFieldActor_PlayForceFeedback(UForceFeedbackWaveform* Waveform, float Duration, int32 Left,
                                      int32 Right, int32 Flags, float Intensity);
// `AQuorField::OpenRewardMenu` / `OpenSystemMessage`: the window id (-1
// none); `IsOpenMenu` / `IsOpenSystem`: whether that window still exists.
int32 QuorFieldActor_OpenRewardMenu(int32 Kind);
int32 QuorFieldActor_OpenSystemMessage(const FString& Message, int32 Value, int32 Options);
bool QuorFieldActor_IsWindowOpen(int32 WindowId);

// `AQuorPawnFieldEnemy::GetParameterVariation` and the three probability
// forms: the condition in Column of ENEMY_PARAMETER row Row (row 0 for
// values below 1); a row of -1 is false without touching the table.
bool QuorFieldEnemy_EvalParameter(int32 Row, int32 Column);

// `AQuorPawnFieldBase::ResFlag`: stores Flags in the pawn's word and applies
// them: bit 0 shown, bit 1 collision, bit 3 foot placement.
void QuorFieldPawn_ResFlag(APawn* Pawn, uint32& PawnFlags, uint32 Flags);

// Traces from two collision heights above the actor to two below; on a hit
// the actor stands at the hit's height. True on a hit.
bool DropActorToGround(AActor* Actor);
// The collision cylinder's radius and height; a game pawn keeps both too.
void SetActorCollisionSize(AActor* Actor, float CollisionHeight, float CollisionRadius);
