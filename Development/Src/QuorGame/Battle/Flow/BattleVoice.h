// Battle voices: for each moment of a battle (action start, damage, death,
// lock-up, reinforcement, command input, battle start and finish) the cue to
// speak and its speaker, a variant of the cue played subject to a chance and a
// lock counter, and the delayed answers of other units.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 VOICE_LOCK_COUNT = 128;
inline constexpr int32 VOICE_RESPONSE_ROWS = 128;
// An armed answer fires once its timer passes this many frames.
inline constexpr int32 VOICE_RESPONSE_DELAY = 15;

// Entry points; all return 0.
int32 VoiceControl_InitControl();
int32 VoiceControl_PlayVoiceAtBattleStart(int32 bNoAdvantage);
int32 VoiceControl_PlayVoiceAtBattleFinish(int32 LastUnit);
int32 VoiceControl_PlayVoiceAtSequenceTimingA(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                              int32 Damage, int32 Flags);
int32 VoiceControl_PlayVoiceAtSequenceTimingB(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                              int32 Damage, int32 Flags);
int32 VoiceControl_PlayVoiceDeadAtSequenceTimingB(int32 Caster, int32 Dead, int32 Action, int32 Reaction,
                                                  int32 Damage, int32 Flags);
int32 VoiceControl_PlayVoiceAtSequenceTimingF(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                              int32 Damage, int32 Flags);
int32 VoiceControl_PlayVoiceAtSequenceTimingG(int32 Unit);
int32 VoiceControl_PlayVoiceAtLockUp(int32 CasterUnion, int32 TargetUnion, int32 Kind);
int32 VoiceControl_PlayVoiceAtReinforce(int32 bAllied);
int32 VoiceControl_PlayVoiceAtCommandInputEach(int32 Union);
int32 VoiceControl_PlayVoiceAtCommandInputAllEnd();
int32 VoiceControl_PlayVoiceAtActionEnd();
int32 VoiceControl_ControlResponseCue();

// Playing a cue: the voice id played, or -1.
int32 _VoiceControl_PlayVoice(int32 Unit, int32 Cue);
int32 _VoiceControl_GetFirstVoiceIdFromCueId(int32 Cue);
int32 _VoiceControl_GetCueNumFromFirstVoice(int32 Voice);
int32 _VoiceControl_GetVoiceIdFromCueId(int32 Cue);
int32 _VoiceControl_CheckOdds(int32 Voice);
int32 _VoiceControl_CheckAndAddCount(int32 Voice);

// Lock counters.
int32 _VoiceControl_GetLockIdFromVoiceId(int32 Voice);
int32 _VoiceControl_GetLockNumMaxFromLockId(int32 Lock);
int32 _VoiceControl_GetLockNumMaxFromVoiceId(int32 Voice);
int32 _VoiceControl_GetLockNumNowFromLockId(int32 Lock);
int32 _VoiceControl_GetLockNumNowFromVoiceId(int32 Voice);
int32 _VoiceControl_SetLockNumFromLockId(int32 Lock, int32 Value);
int32 _VoiceControl_SetLockNumFromVoiceId(int32 Voice, int32 Value);
int32 _VoiceControl_ResetAllLockNum();

// Answers.
int32 _VoiceControl_GetResponseCue(int32 Cue);
int32 _VoiceControl_InitResponseWork(int32 Row);
int32 _VoiceControl_InitResponseWorkAll();
int32 _VoiceControl_IsVacantResponseWork(int32 Row);
int32 _VoiceControl_GetVacantResponseWorkId();
int32 _VoiceControl_RegistToResponseWork(int32 Caster, int32 Target, int32 Action, int32 Cue);
int32 _VoiceControl_GetResponseVoiceData(int32 Row);
int32 _VoiceControl_ControlResponseCue();

// Decisions: 1 with the cue and speaker written into t_battle_voice_ctrl, else 0.
int32 _VoiceControl_GetVoiceAtSequenceTimingA(int32 Caster, int32 Target, int32 Action, int32 Flags);
int32 _VoiceControl_GetVoiceCasterAtSequenceTimingB(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                                    int32 Damage);
int32 _VoiceControl_GetVoiceTargetAtSequenceTimingB(int32 Caster, int32 Target, int32 Action, int32 Reaction,
                                                    int32 Damage);
int32 _VoiceControl_GetVoiceDeadAtSequenceTimingB(int32 Caster, int32 Dead);
int32 _VoiceControl_GetVoiceAtSequenceTimingF(int32 Caster, int32 Reaction);
int32 _VoiceControl_GetVoiceAtLockUp(int32 CasterUnion, int32 TargetUnion, int32 Kind);
int32 _VoiceControl_GetVoiceAtReinforce(int32 bAllied);
int32 _VoiceControl_GetVoiceAtBattleStart(int32 bNoAdvantage);
int32 _VoiceControl_GetVoiceAtBattleFinish(int32 LastUnit);
int32 _VoiceControl_GetVoiceAtCommandInputEach(int32 Union);
int32 _VoiceControl_GetVoiceAtCommandInputAllEnd();
int32 _VoiceControl_GetSpecialVoiceAtSequenceTimingA(int32 Unit, int32 Action);
int32 _VoiceControl_SpecialVoiceOperationAtCommandInputEach(int32 Unit);
int32 _VoiceControl_SpecialVoiceOperationAtDeadResponse(int32 Unit, int32 Dead);
int32 _VoiceControl_GetSpecialVoiceAtCommandInputEach(int32 Union);
int32 _VoiceControl_GetSpecialVoiceAtDeadResponse(int32 Dead, int32 Union);
int32 _VoiceControl_IsExistBossInEnemyTeam();

// Walks over a side's unions (side 1: unions 0-7), a union's living units
// or one unit with operation Op: 1 same monster id, 2 same breed, 3 boss,
// 4 rival test, 5 dead-response test.
int32 _VoiceControl_ForEachOperationForTeam(int32 Side, int32 Op, int32 Value);
int32 _VoiceControl_ForEachOperationForUnion(int32 Union, int32 Op, int32 Value);
int32 _VoiceControl_ForEachOperationForUnit(int32 Unit, int32 Op, int32 Value);
int32 _VoiceControl_IsSameMonsUnique(int32 Unit, int32 Monster);
int32 _VoiceControl_IsSameMonsBreed(int32 Unit, int32 Breed);
int32 _VoiceControl_IsBoss(int32 Unit);
int32 _VoiceControl_IsNoDeadVoiceUnit(int32 Unit);
int32 _VoiceControl_IsRunAwayAction(int32 Action);

// Rates in percent.
int32 _VoiceControl_GetDamageRate(int32 Unit, int32 Damage);
int32 _VoiceControl_GetAllDamageRateOfTeam(int32 Side);
int32 _VoiceControl_GetLevelDiffRate(int32 bPlayerSide);

// Units of a union and unions of a side. Unit filter: 2 alive only, 4 dead
// only; union filter: 2 with living units only, 4 without. bCount non-zero:
// the count, else a random one (-1 when none).
int32 _VoiceControl_GetUnitNumOrRandomUnitInUnion(int32 bCount, int32 Union, int32 Excluded, int32 Filter);
int32 _VoiceControl_GetUnitNumInUnion(int32 Union, int32 Filter);
int32 _VoiceControl_GetRandomUnitInUnion(int32 Union, int32 Excluded, int32 Filter);
int32 _VoiceControl_GetRandomAliveUnitInUnion(int32 Union, int32 Excluded);
int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union);
int32 _VoiceControl_GetUnionNumOrRandomUnionInTeam(int32 bCount, int32 Side, int32 Excluded, int32 Filter);
int32 _VoiceControl_GetUnionNumInTeam(int32 Side, int32 Filter);
int32 _VoiceControl_GetAliveUnionNumInTeam(int32 Side);
int32 _VoiceControl_GetRandomUnionInTeam(int32 Side, int32 Excluded, int32 Filter);
int32 _VoiceControl_GetRandomAliveUnionInTeam(int32 Side, int32 Excluded);
