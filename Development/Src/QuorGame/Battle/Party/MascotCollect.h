// Collecting with the mascot: at a collecting point (map_saisyu row) the
// mascot gathers items over one or more passes, at a treasure point
// (map_zaiho row) it digs up money and an item; both fill the field-reward
// work sheets, and the mascot gains exp in its three parameters, levels up
// and learns stronger skills, which shift the odds of collecting.
//
// Parameters: 0 strength, 1 art, 2 sight. Skill slots 1-7: loop count,
// normal count, rare chance, rare count, treasure rank, treasure count,
// money bonus. Results: 0 success, 1 a data fault.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 MASCOT_SKILL_SLOTS = 7;

int32 MascotSaisyu_MakeRewardWork(int32 Point);
int32 MascotSaisyu_MakeRewardWork_MapZaiho(int32 Point);

// Odds draws of the skills in the slots: the value of the drawn bucket (the
// treasure rank: the bucket 1-4 itself); -1 when the skill's percentages do
// not add up to 100.
int32 MascotSaisyu_GetLoopCount();
int32 MascotSaisyu_GetNormalUpNum();
int32 MascotSaisyu_GetRareUpProb();
int32 MascotSaisyu_GetRareUpNum();
int32 MascotSaisyu_Get_ZaihoRank();
int32 MascotSaisyu_Get_AddZaihoItemNum();
int32 MascotSaisyu_Get_AddZaihoMoney();
int32 MascotSaisyu_GetLoopCount_Raw(int32 Percent);

int32 MascotSaisyu_GetNormalItem(int32 Point);
int32 MascotSaisyu_GetNormalItem_OmitHazure(int32 Point);
int32 MascotSaisyu_IsInvalid_ItemGlobalkey(int32 Key);
int32 MascotSaisyu_WriteReward(int32 Key, int32 Count);

int32 MascotSaisyu_Get_ZaihoMoney(int32 Row, int32 Rank);
int32 MascotSaisyu_Get_ZaihoItem(int32 Row, int32 Rank);
int32 MascotSaisyu_Get_ZaihoItemLv(int32 Row, int32 Rank);

int32 MascotSaisyu_LevelUp_Mascot(int32 Category);
int32 MascotSaisyu_MascotParam_AddExp(int32 Category, int32 Param);
int32 MascotSaiyu_GetSaisyuPointExp(int32 Category, int32 Param);
int32 MascotSaisyu_GetNewSkill();
int32 MascotSaisyu_Check_LvUp(int32 SkillRow);
int32 MascotSaisyu_IsInvalid_MascotSkill();
int32 MascotSaisyu_IsInvalid_SkillType(int32 RowA, int32 RowB);

int32 MascotSaisyu_GetMascotParamExp(int32 Param);
int32 MascotSaisyu_SetMascotParamExp(int32 Param, int32 Exp);
int32 MascotSaisyu_GetMascotParamExpMax(int32 Param);
int32 MascotSaisyu_GetMascotParamLv(int32 Param);
int32 MascotSaisyu_SetMascotParamLv(int32 Param, int32 Level);
int32 MascotSaisyu_GetMascotSkill(int32 Slot);
int32 MascotSaisyu_SetMascotSkill(int32 Slot, int32 SkillRow);
int32 MascotSaisyu_MascotParam_GetNeedExp(int32 Param, int32 Level);
int32 MascotSaisyu_Get_StrExp(int32 Category);
int32 MascotSaisyu_Get_ArtExp(int32 Category);
int32 MascotSaisyu_Get_SeeExp(int32 Category);
int32 MascotSaisyu_Get_StrLv(int32 Exp);
int32 MascotSaisyu_Get_ArtLv(int32 Exp);
int32 MascotSaisyu_Get_SeeLv(int32 Exp);
int32 MascotSaisyu_GetMascotParamLv_from_Exp(int32 Param, int32 Exp);
int32 MascotSaisyu_InitSaisyuHistory();
int32 MascotSaisyu_InitSaisyuInfo();
int32 MascotSaisyu_InitMascotWork();
int32 MascotSaisyu_SetMascotLvUpInfo(int32 Param, int32 Level);
int32 MascotSaisyu_SetMascotNewSkillGetInfo(int32 Slot, int32 SkillRow);
