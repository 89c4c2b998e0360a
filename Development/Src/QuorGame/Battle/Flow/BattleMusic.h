// Battle music and sound: the choice of the background music by battle kind,
// location, enemy unions and side tension, and the thin sound layer that
// starts, stops and fades the music, plays voices and fades the map's ambience
// through the sound built-ins (frame counts at 30 frames per second).
#pragma once

#include "Platform/Core/CoreTypes.h"

// Music choice. A BGM id of -1 means no change, -2 a stop.
int32 BGMControl_PlayBGMAtBattleStart(int32 Volume);
int32 BGMControl_PlayBGMAtTurnStart(int32 Volume);
int32 BGMControl_StopBGMAtBattleEnd();
int32 BGMControl_PlayBGMAtInterrupt();
int32 _BGMControl_Init();
int32 _BGMControl_PlayBGM(int32 Bgm, int32 Volume);
int32 _BGMControl_GetBGM_New(int32 bBattleStart);
int32 _BGMControl_GetBGM(int32 Flag);
int32 _BGMControl_TensionStateControlAtTurnStart();
int32 _BGMControl_TensionStateControlAtInterrupt(int32 RuleFlags);
int32 _BGMControl_KeepTensionTurnControl();
int32 _BGMControl_IsMatchCommonBasicRule();
int32 _BGMControl_IsMatchTensionGoodBasicRule();
int32 _BGMControl_IsMatchTensionBadBasicRule();
// Rule flags: bits 0-2 lean force, special arts and summon command on the
// good side; bits 3-5 the same on the bad side.
int32 _BGMControl_IsMatchTensionGoodForceRule(int32 RuleFlags);
int32 _BGMControl_IsMatchTensionBadForceRule(int32 RuleFlags);
int32 _BGMControl_IsLess30AllBossHp();
int32 _BGMControl_IsBossUnion(int32 Union);
int32 _BGMControl_GetSpecialBattleId(int32 Id);
int32 _BGMControl_GetSpecialBattleBasicBGM(int32 bBattleStart);
int32 _BGMControl_GetSpecialBattleSpecialDefaultBGM(int32 SpecialBattle);
int32 _BGMControl_GetSpecialBattleSpecialBGM(int32 SpecialBattle);
int32 _BGMControl_GetNormalBattleSpecialDefaultBGM();
int32 _BGMControl_GetNormalBattleBasicBGM();
int32 _BGMControl_GetTensionNormalBGM(int32 Flag);
int32 _BGMControl_GetTensionGoodBGM();
int32 _BGMControl_GetTensionBadBGM();

// Sound layer; -1 unless stated.
int32 BattleSound_Init();
int32 BattleSound_Play(int32 ConfigRow, int32 Volume);
int32 BattleSound_PlayDirect(int32 Sound, int32 Volume);
int32 BattleSound_Stop();
int32 BattleSound_FadeOut();
int32 BattleSound_FadeOut_with_Timer(int32 Frames);
int32 Script_BattleSound_FadeOut_from_Menu();
int32 Script_BattleSound_FadeOut_from_Vorl_Time30F();
// 1, or 0 with no music playing.
int32 Script_BattleSound_SetBGMVolume(int32 Volume, int32 Frames);
int32 Script_BattleSound_SetBGMVolumeVoiceStart();
int32 Script_BattleSound_SetBGMVolumeVoiceEnd();
int32 BattleSound_GetLastPlayBGMId();
int32 BattleSound_SetMode(int32 Mode);
int32 BattleSound_GetMode();
int32 BattleSound_PlayVoice(int32 Unit, int32 Voice);
int32 BattleSound_MapAmbientFadeOut(int32 Frames);
int32 BattleSound_MapAmbientFadeIn(int32 Frames);
int32 BattleSound_MapAmbientSpotFadeOut(int32 Frames);
int32 BattleSound_MapAmbientSpotFadeIn(int32 Frames);
