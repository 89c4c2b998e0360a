// Skill growth: the experience formula and levels, the usable-skill list, the
// battle new-skill work, the magic chance and the growth result log.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/SkillData.h"

// ---- Experience and levels ----

int32 SkillGrowthCommon_GetReadyBaseExp(int32 Action, int32 Kind);
// base × h1 / 10000 × h2 / 10000 × h3 × h4 / 100, step by step, truncating.
int32 SkillGrowthCommon_CalcExp(int32 Base, int32 H1, int32 H2, int32 H3, int32 H4);
int32 SkillGrowthCommon_CalcSkillExp(int32 Base, int32 H2, int32 H3, int32 H4);
int32 SkillGetData_GetLevelDifMin();
int32 SkillGetData_GetLevelDifMax();
int32 SkillGetData_GetLvDifHosei_Raw(int32 Difference);
int32 SkillGetData_GetLvDifHosei(int32 Unit, int32 Target);
int32 SkillGrowthCommon_GetAllTargetLvdifHosei(int32 Unit);
int32 SkillGrowthCommon_GetLvDifHosei_BtlAlive(int32 Unit, int32 Level);
int32 SkillGetData_GetBtlRankHosei();
int32 SkillGetSlabel_define_battle_sys_idodds_Raw(int32 Chain);
int32 SkillGetData_GetGrowthHosei_ByChain();
int32 SkillGrowthCommon_CalcChainHoseiExp(int32 Exp);
// The sum over main, sub and the two accessories, times the chain correction.
int32 SkillGrowthCommon_GetSkillExp_AllWeapon(int32 Unit, int32 LevelHosei, int32 Base, int32 Kind);
int32 SkillGrowth_EqStyle_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base);
int32 SkillGrowth_MgcCategory_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base);
int32 SkillGrowth_ItemCategory_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base);
int32 SkillGrowth_ArtsSkill_GetDirExp_AllWeapon(int32 Unit, int32 LevelHosei, int32 Base);
int32 SkillGrowth_EqCategory_GetExp_OneWeapon(int32 Unit, int32 Piece, int32 H1, int32 H2, int32 Base,
                                              int32 Slot);
// Skills: the highest level whose threshold the experience reached (≤).
int32 SkillGrowthCommon_GetSkillLv(int32 Exp, int32 GrowthType);
int32 SkillGrowthCommon_GetNeedSkillExp(int32 Level, int32 GrowthType);
int32 SkillGrowthCommon_GetSkillExpMax();
// Styles and categories: a threshold must lie strictly below the experience.
int32 SkillGrowth_EqStyle_GetLevel(int32 Index, int32 Exp);
int32 SkillGrowth_EqCategory_GetLevel(int32 Index, int32 Exp);
int32 SkillGrowth_MgcCategory_GetLevel(int32 Index, int32 Exp);
int32 SkillGrowth_ItemCategory_GetLevel(int32 Index, int32 Exp);
int32 SkillGrowth_EqStyle_GetNeedExp(int32 Index, int32 Level);
int32 SkillGrowth_EqCategory_GetNeedExp(int32 Index, int32 Level);
int32 SkillGrowth_MgcCategory_GetNeedExp(int32 Index, int32 Level);
int32 SkillGrowth_ItemCategory_GetNeedExp(int32 Index, int32 Level);
int32 SkillGrowthCommon_GetSkillCategoryLvMax();
int32 SkillGrowth_ArtsSkill_LvUpCheck(int32 Row, int32 Number, int32 GrowthType);
int32 SkillGrowth_ItemSkill_LvUpCheck(int32 Row, int32 Number, int32 GrowthType);
int32 SkillGrowth_MagicSkill_LvUpCheck(int32 Row, int32 Number, int32 GrowthType);
int32 SkillGrowth_EqStyle_LevelUpCheck(int32 Row, int32 Cast);
int32 SkillGrowth_EqCategory_LevelUpCheck(int32 Row, int32 Cast);
int32 SkillGrowth_MgcCategory_LevelUpCheck(int32 Row, int32 Category);
int32 SkillGrowth_ItemCategory_LevelUpCheck(int32 Row, int32 Category);
int32 SkillGrowth_AfterBattle_EqStyle(int32 Character);
int32 SkillGrowth_AfterBattle_EqCategory(int32 Character);
int32 SkillGrowth_AfterBattle_MgcCategory(int32 Character);
int32 SkillGrowth_AfterBattle_ItemCategory(int32 Character);
int32 SkillGrowth_AfterBattle_ArtsSkill(int32 Character);
int32 SkillGrowth_AfterBattle_MagicSkill(int32 Character);
int32 SkillGrowth_AfterBattle_ItemSkill(int32 Character);
// Direction thresholds -2..2 (row 0 of battle_action_arts_direction).
int32 SkillGrowth_ArtsSkill_GetNeedDirExp(int32 Level);
int32 SkillGrowth_ArtsSkill_GetDirLv(int32 Exp);

// ---- Usable skills ----

int32 SkillGrowthCommon_InitSkillUsable(int32 Character);
int32 SkillGrowth_SkillUsable_FindSameSkill(int32 Character, int32 Action);
int32 SkillGrowth_SkillUsable_FindSameIdSkill(int32 Character, int32 Action);
int32 SkillGrowthCommon_IsNotUsableSkill(int32 Character, int32 Action);
int32 SkillGrowth_SkillUsable_FindVoidDim(int32 Character);
int32 SkillGrowth_SkillUsable_WriteSkill(int32 Character, int32 Action, int32 Entry, int32 MenuDisp);
int32 SkillGrowth_SkillUsable_AddSkill_Raw(int32 Character, int32 Action, int32 MenuDisp);
int32 SkillGrowthUsable_AddSkill(int32 Character, int32 Action, int32 MenuDisp);
int32 SkillGrowthUsable_AddSkillCategory(int32 Character, int32 Action);
int32 SkillGrowthUsable_WriteSkillCategory(int32 Character, int32 Category);
int32 SkillGrowthUsable_FindSameCategory(int32 Character, int32 Category);
int32 SkillGrowthUsable_FindVoidCategorySlot(int32 Character);
int32 SkillGrowth_SkillUsable_AddSkill(int32 Character, int32 Action, int32 MenuDisp);
int32 SkillGrowth_SkillUsable_CloseUpSkill(int32 Row, int32 Entry);
int32 SkillGrowth_SkillUsable_SetOnUsableFlag_CharaOnlySkill(int32 Unit, int32 Action);
int32 SkillGrowth_SkillUsable_SetOffUsableFlag_EqOnlySkill(int32 Character, int32 Key);
int32 SkillUsable_CheckCanUse_WeaponCategory(int32 Unit, int32 Action);
int32 SkillUsable_CheckCanUse_WeaponCategory_Raw(int32 Character, int32 Action);

// ---- Battle new-skill work ----

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitBattleNewSkill();
int32 SkillGrowth_WriteNewSkillWork(int32 Character, int32 Action, int32 Perform, int32 Category);
int32 SkillGrowth_WriteNewSkillWork_Raw(int32 Row, int32 Action, int32 Perform, int32 Category);
int32 SkillGrowth_WriteNewSkillWork_GetNextDoNumber(int32 Row, int32 Action, int32 Category);
int32 SkillGrowth_FindSameActionDim_BtlNewSkill(int32 Row, int32 Action);
int32 SkillGrowth_ActionIsNewSkill(int32 Unit, int32 Action);
int32 SkillGrowth_ActionIsNewSkill_ForCalc(int32 Unit, int32 Action);
int32 SkillGrowthCommon_CheckIsStored_SameIdNewGetSkill(int32 Character, int32 Action);
int32 Script_SkillGrowth_SetOffDoneFlag(int32 Unit, int32 Action);
int32 SkillGrowth_GetNewSkill(int32 Character, int32 Action);
int32 SkillGrowth_ArtsSkill_GetNewSkill(int32 Character, int32 Action);
int32 SkillGrowth_MagicSkill_GetNewSkill(int32 Character, int32 Action);
int32 SkillGrowth_ItemSkill_GetNewSkill(int32 Character, int32 Action);
int32 SkillGrowth_ArtsSkill_WriteDirAquireFlag(int32 Character, int32 Action);
int32 SkillGrowth_AfterBattle_SetUsable(int32 Character);
int32 SkillGrowth_AfterBattle_SetUsable_All();
int32 SkillGrowth_QuorGetMultiCast();
int32 SkillGrowth_QuorGetCyclops();
int32 SkillGrowth_QuorGetTalismanGuard();
int32 SkillGrowth_LisseGetSennadrift();

// ---- Magic chance ----

int32 SkillGrowth_MagicChance_GetFlagCheck(int32 Character, int32 OddsRow);
int32 SkillGrowth_MagicChance_SelectGrowth_Raw();
int32 SkillGrowthCommon_InitTempWork();
