// Battle messages: the pool of scripted messages (battle_message_ctrl rows)
// that play at the battle start, after command input and after sequences,
// the per-frame stepper through their pages in the system message or talk
// window with the camera on the speaker, and the one-time conditions whose
// "shown" flags live in the system work.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 BATTLE_MESSAGE_POOL_MAX = 8;
// The common timeline that turns the camera to a speaker.
inline constexpr int32 BATTLE_MESSAGE_CAMERA_VORL = 51;
inline constexpr int32 BATTLE_MESSAGE_SPECIAL_VOICE = 85;
// The location counter read when the battle location is unknown.
inline constexpr int32 BATTLE_MESSAGE_LOCATION_FALLBACK = 70;

// Stepper states of t_battle_message_work.
enum class EBattleMessageStep : int32
{
    Idle = 0,
    Start = 1,
    Next = 2,
    Open = 3,
    Wait = 4,
    Finish = 5,
};

int32 BattleMessage_Init();
int32 BattleMessage_CreateMessagePoolInit();
// Empties the pool, then adds the matching messages: the number added.
int32 BattleMessage_CreateMessagePool(int32 SpecialBattle, int32 TurnKey, int32 bTurnKey);
int32 BattleMessage_CreateMessagePool_Raw(int32 SpecialBattle, int32 TurnKey, int32 bTurnKey);
int32 BattleMessage_GetMessagePoolCount();
int32 BattleMessage_StartMessage();
// One step per frame: 1 when idle, else 0.
int32 BattleMessage_Step(int32 Turn);
int32 BattleMessage_OpenWindow(int32 Message, int32 Page);
// 1 when the page is skipped (no window).
int32 BattleMessage_OpenSystemMessageWindow(int32 FirstRow, int32 Page);
int32 BattleMessage_OpenTalkMessageWindow(int32 FirstRow, int32 Page);
int32 BattleMessage_IsMessageWaitFinish(int32 Message);
int32 BattleMessage_GetSendMax(int32 Message);
int32 BattleMessage_IsSendMessageEnd(int32 Page, int32 PageCount);

// One-time conditions 0-9; always 0 in special battle 0.
int32 BattleMessage_SpecialCondCheck(int32 Condition, int32 SpecialBattle);
int32 BattleMessage_SpceialCond_FirstCT();
int32 BattleMessage_SpceialCond_GuestUnion();
int32 BattleMessage_SpecialCond_EnemyAdvantage();
int32 BattleMessage_SpecialCond_Dead();
int32 BattleMessage_SpecialCond_Fumble();
int32 BattleMessage_SpecialCond_SideAttack();
int32 BattleMessage_SpecialCond_RearAssault();
int32 BattleMessage_SpecialCond_MassiveStrike();
int32 BattleMessage_SpecialCond_Intercept();
int32 BattleMessage_SpecialCond_Charge();
// Marks the message's condition shown.
int32 BattleMessage_SpecialCondEndCallback(int32 Message);

int32 BattleMessage_PointCameraAt(int32 Character, int32 Mode);
// The first present unit 0-39 of the player character, else -1.
int32 BattleMessage_SearchUnit(int32 Character);
int32 BattleMessage_ReleaseCamera();
int32 BattleMessage_PlaySpecialVoice(int32 Unit);
int32 BattleMessage_SetSkipFlag(int32 Value);
int32 BattleMessage_GetSkipFlag();
int32 BattleMessage_ResetSkipFlag();

int32 BattleMessage_checkSpecialBattleId_for_SpCondCheck(int32 Value);
int32 BattleMessage_GetIsFirsrCriticalTrigger();
int32 BattleMessage_GetIsFirstGuestUnionBattle();
int32 BattleMessage_GetLocationCount();
int32 BattleMessage_GetSpecialBattleMessage();
int32 BattleMessage_GetLocationId();

int32 DbgBattleMessage_TestSysMsg(int32 Arg0, int32 Arg1, int32 Arg2, int32 Value);
int32 DbgBattleMessage_TestBtlTalk(int32 Row);
int32 DbgBattleMessage_DumpBattleTalkData();
