// Skill growth: the experience formula and levels, the usable-skill list, the
// battle new-skill work, the magic chance and the growth result log.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/SkillData.h"

// ---- Experience and levels ----

int32 SkillGrowthCommon_GetReadyBaseExp(int32 Action, int32 Kind);
// base × h1 / 10000 × h2 / 10000 × h3 × h4 / 100, step by step, truncating.
int32 SkillGrowthCommon_CalcExp(int32 Base, int32 H1, int32 H2, int32 H3, int32 H4);
// Takes no h1, unlike SkillGrowthCommon_CalcExp above, so a caller with a battle-wide correction
// to apply has to use the other function.
int32 SkillGrowthCommon_CalcSkillExp(int32 Base, int32 H2, int32 H3, int32 H4);
int32 SkillGetData_GetLevelDifMin();
int32 SkillGetData_GetLevelDifMax();
int32 SkillGetData_GetLvDifHosei_Raw(int32 Difference);
int32 SkillGetData_GetLvDifHosei(int32 Unit, int32 Target);
// Takes no target. The growth of an action uses this as its h2, where the ready growth uses
// SkillGetData_GetLvDifHosei for one unit against one target.
int32 SkillGrowthCommon_GetAllTargetLvdifHosei(int32 Unit);
// Gives the h2 of survival growth from the Level handed through SkillGrowth_BtlAlive, because that
// moment has neither a target nor an action of its own.
int32 SkillGrowthCommon_GetLvDifHosei_BtlAlive(int32 Unit, int32 Level);
// Serves as the h1 of survival growth. Ready and action growth pass a fixed 10000 there, which the
// formula's division by 10000 turns into a factor of one.
int32 SkillGetData_GetBtlRankHosei();
int32 SkillGetSlabel_define_battle_sys_idodds_Raw(int32 Chain);
int32 SkillGetData_GetGrowthHosei_ByChain();
int32 SkillGrowthCommon_CalcChainHoseiExp(int32 Exp);
// The sum over main, sub and the two accessories, times the chain correction.
int32 SkillGrowthCommon_GetSkillExp_AllWeapon(int32 Unit, int32 LevelHosei, int32 Base, int32 Kind);
int32 SkillGrowth_EqStyle_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base);
// The growth code leaves before this call when the base is 0. It passes 10000 as H1 for magic and
// item categories at every moment, while styles and equipment categories receive the moment's own
// H1.
int32 SkillGrowth_MgcCategory_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base);
int32 SkillGrowth_ItemCategory_GetExp_AllWeapon(int32 Unit, int32 H1, int32 H2, int32 Base);
int32 SkillGrowth_ArtsSkill_GetDirExp_AllWeapon(int32 Unit, int32 LevelHosei, int32 Base);
// Slot is 0 for the main weapon, 1 for the sub weapon, 2 and 3 for the accessories, and Piece is
// that slot's equipment key. The caller skips empty slots (-1) except slot 0, so Piece may be -1
// for the main weapon.
int32 SkillGrowth_EqCategory_GetExp_OneWeapon(int32 Unit, int32 Piece, int32 H1, int32 H2, int32 Base,
                                              int32 Slot);
// Skills: the highest level whose threshold the experience reached (≤).
int32 SkillGrowthCommon_GetSkillLv(int32 Exp, int32 GrowthType);
int32 SkillGrowthCommon_GetNeedSkillExp(int32 Level, int32 GrowthType);
int32 SkillGrowthCommon_GetSkillExpMax();
// Styles and categories: a threshold must lie strictly below the experience.
int32 SkillGrowth_EqStyle_GetLevel(int32 Index, int32 Exp);
// With a threshold of 100, an experience of exactly 100 has not passed it here and 101 has.
// SkillGrowthCommon_GetSkillLv would already count the level at 100, so the two kinds of check are
// not interchangeable.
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
// Row is a row of the character's growth table, not a character index. The adders call these
// checks straight after adding battle experience and read a result of 1 as a level change, which
// is what sets off learning or the magic chance check.
int32 SkillGrowth_EqStyle_LevelUpCheck(int32 Row, int32 Cast);
int32 SkillGrowth_EqCategory_LevelUpCheck(int32 Row, int32 Cast);
int32 SkillGrowth_MgcCategory_LevelUpCheck(int32 Row, int32 Category);
int32 SkillGrowth_ItemCategory_LevelUpCheck(int32 Row, int32 Category);
// The AfterBattle steps take a character index, not a unit. SkillGrowth_AfterBattle runs them
// after the survival growth, so that its amounts have already been added to the battle experience.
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
// A negative result means that no entry was found, and only then may the learning checks go on.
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
// A result of 1 makes SkillGrowth_Ready return before it grows anything, the styles and categories
// included.
int32 SkillGrowth_ActionIsNewSkill_ForCalc(int32 Unit, int32 Action);
// Learning needs a 0 here as well as a negative SkillGrowth_SkillUsable_FindSameIdSkill, so that a
// skill id that is already stored is not learned a second time.
int32 SkillGrowthCommon_CheckIsStored_SameIdNewGetSkill(int32 Character, int32 Action);
int32 Script_SkillGrowth_SetOffDoneFlag(int32 Unit, int32 Action);
// The learning scans call this once for each action that passes their tests, and they let through
// only actions whose km_skill_lv is at most 1.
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
int32 SkillGrowth_MagicChance_SelectGrowth(int32 Character);
int32 SkillGrowthCommon_InitTempWork();
// SkillGrowth_AfterBattle calls this after SkillGrowth_AfterBattle_MagicChanceFlag, so a forced
// chance has already become km_chance_on by then.
int32 SkillGrowth_MagicChance(int32 Character);
int32 Script_SkillGrowth_MagicChance_GetSkill(int32 Action);
// The chance effect flag of a battle unit: 1 when its magic chance effect
// should play; the second clears it.
int32 SkillGrowth_MagicChance_CheckIsChanceMeEffectOn(int32 Unit);
int32 SkillGrowth_MagicChance_SetOffChanceMeEffect(int32 Unit);
// Fills t_temp_work's first empty entry, row after row; -1 when it is full.
int32 SkillGrowth_TempWork_Add(int32 Value);
// The number of t_temp_work entries that are not -1.
int32 SkillGrowth_TempWork_CountFilled();

// ---- Growth flow ----

// Usable at once with a menu display, with its sub category and the
// component help.
void SkillGrowth_MakeUsable(int32 Character, int32 Action, int32 MenuDisp);
// An amount times the debug rate of a growth mode 1-8 when that is 2 or more.
int32 SkillGrowth_ApplyDebugRate(int32 Amount, int32 Mode);
// Returns the stored rate itself, or 0 for a missing row or a mode outside 1-8. A rate below 2 is
// returned as it stands although SkillGrowth_ApplyDebugRate would not multiply by it.
int32 SkillGrowth_GetDebugRate(int32 Mode);
// Claims a fresh new-skill row whenever it runs for a unit below 35 that has a character. Run it
// once per character for each battle, or that character occupies a second row.
int32 Script_SkillGrowth_InitUnitSkill_BeforeBattle_OneUnit(int32 Unit);
int32 Script_SkillGrowth_InitUnitSkill_BeforeBattle_AllUnit();
// Grows nothing when the unit has no character, the action is unknown, new or marked as not
// growing, or the unit is barred from growth.
int32 SkillGrowth_Ready(int32 Unit, int32 Target, int32 Action);
int32 Script_SkillGrowth(int32 Unit, int32 Action);
// Runs the whole end-of-battle sequence for the unit's character. Level is used by the survival
// growth alone.
int32 SkillGrowth_AfterBattle(int32 Unit, int32 Level);
// SkillGrowth_AfterBattle already calls this. A further call for the same battle would add the
// survival amounts again.
int32 SkillGrowth_BtlAlive(int32 Unit, int32 Level);
// Reads the battle experience of character 0, which the battle reset sets to 0, so it has to run
// before the next reset.
int32 SkillGrowth_AfterBattle_ReserveMember_All();
// The family name is pasted into five prototypes, so EqStyle yields SkillGrowth_EqStyle,
// SkillGrowth_EqStyle_Ready and so on. Their signatures must stay the same as those of the
// definitions, most of which come from another macro in SkillGrowthFlow.cpp.
#define VDK_SKILL_GROWTH_MOMENT_DECLARE(Family, Suffix)                                                      \
    int32 SkillGrowth_##Family(int32 Unit, int32 Action);                                                    \
    int32 SkillGrowth_##Family##_Ready(int32 Unit, int32 Target, int32 Action);                              \
    int32 SkillGrowth_##Family##_BtlAlive(int32 Unit, int32 Level);                                          \
    int32 SkillGrowth_##Family##_Raw(int32 Character, int32 Index, int32 Amount);                            \
    int32 SkillGrowth_##Family##_GrowthReserveMember(int32 Character, int32 Amount);
VDK_SKILL_LEVEL_FAMILIES(VDK_SKILL_GROWTH_MOMENT_DECLARE)
#undef VDK_SKILL_GROWTH_MOMENT_DECLARE
int32 SkillGrowth_EqStyle_SkillGetCheck(int32 Character, int32 Style);
// Magic categories have no such scan: a level change there leads to a magic chance check instead
// of teaching skills directly.
int32 SkillGrowth_EqCategory_SkillGetCheck(int32 Character, int32 Category);
int32 SkillGrowth_ItemCategory_SkillGetCheck(int32 Character, int32 Category);
int32 SkillGrowth_EqStyle_CheckNeedStyleLv_Raw(int32 Row, int32 Action);
int32 SkillGrowth_EqCategory_CheckNeedCategoryLv_Raw(int32 Row, int32 Action);
// Looks the table row up from the character, while the _Raw checks above expect the row itself.
// Both are plain int32, so the compiler will not notice a mix-up.
int32 SkillGrowth_MgcCategory_CheckNeedCategoryLv(int32 Character, int32 Action);
int32 SkillGrowthCommon_CheckCharaOnly(int32 Character, int32 Action);
int32 SkillGrowthCommon_CheckEqOnly(int32 Character, int32 Action);

// ---- Individual growth ----

int32 SkillGrowth_IndividualSkill(int32 Unit, int32 Action);
int32 SkillGrowth_WriteUseFlag(int32 Unit, int32 Action);
int32 SkillGrowth_ArtsSkill(int32 Unit, int32 Action);
int32 SkillGrowth_ArtsSkill_Ready(int32 Unit, int32 Target, int32 Action);
int32 SkillGrowth_ArtsSkill_Raw(int32 Character, int32 Action, int32 Amount);
int32 SkillGrowth_ArtsSkill_Dir(int32 Character, int32 Action, int32 Amount);
int32 SkillGrowth_ArtsSkill_DirLvUpCheck(int32 Row, int32 Number);
int32 SkillGrowth_ArtsSkill_GetDirAcquireFlag(int32 Character, int32 Action);
int32 SkillGrowth_MagicSkill(int32 Unit, int32 Action);
int32 SkillGrowth_MagicSkill_Ready(int32 Unit, int32 Target, int32 Action);
int32 SkillGrowth_MagicSkill_Raw(int32 Character, int32 Action, int32 Amount);
int32 SkillGrowth_MagicSkill_LevelUp(int32 Character, int32 Action);
int32 SkillGrowth_ItemSkill(int32 Unit, int32 Action);
int32 SkillGrowth_ItemSkill_Ready(int32 Unit, int32 Target, int32 Action);
int32 SkillGrowth_ItemSkill_Raw(int32 Character, int32 Action, int32 Amount);
int32 SkillGrowth_MgcCategory_CheckUsable_Raw(int32 Row, int32 Category);
int32 SkillGrowth_MgcCategory_CheckUsable(int32 Character, int32 Category);
int32 SkillGrowth_OpenCategory(int32 Character, int32 Category);
int32 SkillGrowth_UnisonMagic(int32 Unit, int32 Action);

// ---- Growth result log ----

int32 SkillGrowth_SetResultLog(int32 Character);
int32 SkillGrowth_SetResultLog_InitTemp();
// Relies on SkillGrowth_SetResultLog_InitTemp having run for this character, and has to run before
// SkillGrowth_SetResultLog_MakeResultLog.
int32 SkillGrowth_SetResultLog_MakeTemp(int32 Character);
int32 SkillGrowth_SetResultLog_MakeResultLog(int32 Character);
int32 SkillGrowth_SetResultLog_MagicChance(int32 Action);

// ---- Skills granted by equipment ----

int32 SkillGrowth_GetNewSkill_ByEquipItem(int32 Character, int32 Key);
int32 SkillGrowth_GetNewSkill_ByEquipItem_Raw(int32 Character, int32 Action);
int32 SkillGrowth_ByChangeEquip(int32 Character, int32 OldMain, int32 OldSub, int32 OldAccessory1,
                                int32 OldAccessory2);
int32 SkillGrowth_ByChangeDaijiEquip(int32 Character, int32 NewSpecial);
