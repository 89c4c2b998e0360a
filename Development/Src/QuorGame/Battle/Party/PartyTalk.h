// Party talk: party members come to the leader with a wish (materials, a
// piece of equipment, training) or an advice that opens a skill category or
// an aim type. Each member (t_unit_param row) has counters of the four talk
// types in its t_unit_party_talk row, grown after won battles; the list maker
// fills t_party_talk_msg with the talks due this time and the talk window
// reports the answer to PartyTalk_Exe.
//
// Talk types: 1 material, 2 equipment, 3 training, 4 advice. Advice types: 1
// magic, 2 item (open a skill category), 3 and 4 equipment advice (open an
// aim type). Results follow the party code: -1 for none.
#pragma once

#include "Platform/Core/CoreTypes.h"

// This is the cap applied by PartyTalk_Count_AddCount. It is the largest value a signed byte can
// hold, which matters for the training counter: that one is read back signed, so a stored 128
// would come out as -128 and no longer count as running.
inline constexpr int32 PARTY_TALK_COUNT_MAX = 127;
// The training counter's value when it is off (stored as 255).
inline constexpr int32 PARTY_TALK_TRAINING_OFF = -1;

// ---------------------------------------------------------------------------
// Data and counters.

int32 PartyTalk_CheckIsPartyMember(int32 Unit);
// Returns 1 when the member can still be given a talk: in the party outside a guest union, not
// unit 0, with a counter row, and not already found by PartyTalk_FindSameUnit.
int32 PartyTalk_CheckPartyTalkTarget(int32 Unit);

// Call it once for a battle that should count, because each call advances the counters again and
// also runs the sell mode battle count. The result is -1 whether or not a counter moved.
int32 PartyTalk_Count_All();
int32 Script_PartyTalk_Count_All();
// Counts for one battle unit, given as a battle row and not as a t_unit_param row. Unlike
// PartyTalk_Count_All it lets unit 0 through and leaves the sell mode count alone.
int32 PartyTalk_Count(int32 BattleUnit);
// Measures an unbroken run of shortages: one counted battle without a shortage puts the material
// counter back to 0.
int32 PartyTalk_CountMaterial(int32 Unit);
int32 PartyTalk_CountMaterial_Check(int32 Unit);
// Adds one or leaves the counter alone; a battle with nothing suitable in store does not clear
// what was counted before.
int32 PartyTalk_CountEquip(int32 Unit);
int32 PartyTalk_CountEquip_Check(int32 Unit);
// Moves a counter that is already above 0. At 0, or when the counter is off, it does nothing, so
// the step from 0 to 1 has to come from another call.
int32 PartyTalk_CountTraining(int32 Unit);
// Adds only while the battle rank has reached the rank of the advice that PartyTalk_GetAdviseType
// picks.
int32 PartyTalk_CountAdvise(int32 Unit);

int32 PartyTalk_CountEquip_CheckWeapon(int32 Unit);
int32 PartyTalk_CountEquip_CheckAccessory(int32 Unit);
// Rank1 and Type1 describe one accessory slot, Rank2 and Type2 the other. A store piece must match
// the type and beat the rank of the same slot. Unit serves only to recognise the member's own
// special accessories.
int32 PartyTalk_CountEquip_CheckAccessory_Raw(int32 Unit, int32 Rank1, int32 Type1, int32 Rank2, int32 Type2);
// RowA and RowB are equipment rows as returned by ItemKey_Row, not global keys.
int32 PartyTalk_CountEquip_CheckWeapon_Raw(int32 RowA, int32 RowB);
int32 PartyTalk_CountEquip_CehckIsTargetWeapon(int32 Unit, int32 Key);
int32 PartyTalk_CountAdvise_Check(int32 Unit);
// The advice type still to give with the lowest rank (the first on equal
// ranks), -1 none.
int32 PartyTalk_GetAdviseType(int32 Unit);

// Side 1: short slots 5-8, any other side: 1-4.
int32 PartyTalk_CountMaterial_CheckShortMaterial(int32 Unit, int32 Side);
int32 PartyTalk_CountMaterial_CheckSlot(int32 Unit, int32 Side);
// Returns 1 once the battle rank is close enough to the rank from AimEquipment_GetChangeBtlRank,
// and 0 when that rank is -1.
int32 PartyTalk_CountMaterial_CheckBtlRank(int32 Unit, int32 Side);
// Clears the material counter only when the opposite side has no shortage, since both sides share
// that one counter. Side must be 0 or 1; other values do nothing.
int32 PartyTalk_CountMaterial_InitCount(int32 Unit, int32 Side);
int32 PartyTalk_CountMaterial_GetNeedBtlRankDif();

// Counters by t_unit_party_talk row and talk type 1-4 (training signed).
int32 PartyTalk_GetNowCount(int32 WorkRow, int32 TalkType);
// Stores the low byte of Value without limiting it, so pass 0 to 127, or PARTY_TALK_TRAINING_OFF
// for the training type.
int32 PartyTalk_SetCount(int32 WorkRow, int32 TalkType, int32 Value);
int32 PartyTalk_Count_AddCount(int32 Unit, int32 TalkType, int32 N);
int32 PartyTalk_CountMaterial_ResetCount(int32 Unit);
int32 PartyTalk_CountEquip_ResetCount(int32 Unit);
int32 PartyTalk_CountAdvise_ResetCount(int32 Unit);
// Unlike the other three resets, this one stores PARTY_TALK_TRAINING_OFF and not 0.
int32 PartyTalk_CountTraining_ResetCount(int32 Unit);
// Sets the training counter to 0, but only from off, so calling it again during a running count
// changes nothing.
int32 PartyTalk_CountTraining_InitCount(int32 Unit);

// A member without a counter row, or a wrong type, reads as 1, the same as an advice that has been
// given.
int32 PartyTalk_GetAdviseEndFlag(int32 Unit, int32 Type);
int32 PartyTalk_SetAdviseEndFlag(int32 Unit, int32 Type, int32 Value);
int32 PartyTalk_GetAdviseEndFlag_Raw(int32 WorkRow, int32 Type);
int32 PartyTalk_SetAdviseEndFlag_Raw(int32 WorkRow, int32 Type, int32 Value);
// Gives -1 when the member has no message row or the type is wrong. Stored ranks are unsigned
// bytes, so -1 cannot be a real rank.
int32 PartyTalk_GetAdviseRank(int32 Unit, int32 Type);
int32 PartyTalk_GetAdviseRank_Raw(int32 MesRow, int32 Type);
// Valid for advice types 1 and 2 only, as types 3 and 4 open aim types instead of categories.
// Other types are reported and give -1.
int32 PartyTalk_GetOpenCategory(int32 MesRow, int32 Type);

// Returns a row number, not the row, and -1 for a missing character. A character without talk
// counters holds -1 there as well.
int32 PartyTalk_GetSlabel_t_unit_party_talk(int32 Unit);
int32 PartyTalk_GetSlabel_unit_growth_party_talkcount(int32 Unit);
// PcRow is a unit_battle_pc row, which is the character's km_btl_pc_id, not a t_unit_param row.
int32 PartyTalk_GetSlabel_unit_growth_party_talkcount_Raw(int32 PcRow);
int32 PartyTalk_GetSlabel_unit_growth_party_talkmes(int32 Unit);
int32 PartyTalk_GetSlabel_unit_growth_party_talkmes_Raw(int32 PcRow);

// Due and chance of a talk type for a member.
int32 PartyTalk_MakeList_GetNeedCount(int32 Unit, int32 TalkType);
// For types 1, 2 and 4, due means that the counter has reached the need count. For training the
// need count is the last value still due, so that talk expires.
int32 PartyTalk_MakeList_CheckCount(int32 Unit, int32 TalkType);
int32 PartyTalk_MakeList_GetLotPercent(int32 Unit, int32 TalkType);
// Also reads the debug row: display mode 1 there turns the chance of a valid talk type into 100
// percent.
int32 PartyTalk_MakeList_GetLotPercent_Raw(int32 CountRow, int32 TalkType);
// Draws a new random number on each call, so asking twice for the same member and type can give
// two different answers.
int32 PartyTalk_MakeList_Lot(int32 Unit, int32 TalkType);

// ---------------------------------------------------------------------------
// Lists.

// Special accessories: the owner (t_unit_param row) of an accessory key, -1
// when the key is no special accessory.
int32 PartyTalk_SpecialAccessoryOwner(int32 Key);

int32 Script_PartyTalk_MakeList();
int32 PartyTalk_MakeList();
int32 PartyTalk_MakeList_InitList();
int32 PartyTalk_MakeList_SpEq();
int32 PartyTalk_MakeListAdvise();
int32 PartyTalk_MakeListAdvise_Unit(int32 Unit);
int32 PartyTalk_MakeListAdvise_SetTalk(int32 Unit);
int32 PartyTalk_MakeListEquip();
int32 PartyTalk_MakeListEquip_WeaponNew();
int32 PartyTalk_MakeListEquip_WeaponNew_SetUpAimEqTempWork();
int32 PartyTalk_MakeListEquip_WeaponNew_Raw();
int32 PartyTalk_MakeListEquip_WeaponNew_TalkSet(int32 AimRow);
int32 PartyTalk_MakeListEquip_WeaponNew_TalkSet_Raw(int32 Unit, int32 PartyKey, int32 SlotKind, int32 Cast);
int32 PartyTalk_MakeListEquip_Accessory();
int32 PartyTalk_MakeListEquip_Accessory_GetSecondRank(int32 Rank);
int32 PartyTalk_MakeListEquip_Accessory_Raw(int32 StoreRow);
int32 PartyTalk_MakeListEquip_CheckTargetAcce(int32 Unit, int32 StoreRow);
int32 PartyTalk_MakeListEquip_SetReserve(int32 Unit, int32 Weight, int32 Slot, int32 bMember);
int32 PartyTalk_MakeListEquip_SetTalk(int32 Unit, int32 PartyKey);
// The older weapon pass, outside the list maker: mode 0 offers a store piece
// to the members aiming for it, mode 1 to those whose worn piece it beats.
int32 PartyTalk_MakeListEquip_Weapon();
int32 PartyTalk_MakeListEquip_Weapon_Raw(int32 StoreRow, int32 Mode);
int32 PartyTalk_MakeListEquip_CheckTargetEq(int32 Unit, int32 StoreRow, int32 Mode);
int32 PartyTalk_MakeListEquip_CheckTargetEq_AimEq(int32 Unit, int32 StoreRow);
int32 PartyTalk_MakeListEquip_CheckTargetEq_NowEq(int32 Unit, int32 StoreRow);
int32 PartyTalk_MakeListMaterial();
int32 PartyTalk_MakeListMaterial_Unit(int32 Unit);
int32 PartyTalk_MakeListMaterial_CheckMep(int32 Unit, int32 Side);
int32 PartyTalk_MakeListMaterial_SetTalk(int32 Unit);
int32 PartyTalk_MakeListMaterial_GetEmbedText(int32 Unit);
int32 PartyTalk_MakeListMaterial_GetShortMaterial(int32 Unit, int32 Side);
int32 PartyTalk_MakeListTraining();
int32 PartyTalk_MakeListTraining_Unit(int32 Unit);
int32 PartyTalk_MakeListTraining_SetTalk(int32 Unit);

int32 PartyTalk_MakeList_CountTalkMember();
int32 PartyTalk_MakeList_UnitLimit();
int32 PartyTalk_MakeList_GetLimitMemberNum();
int32 PartyTalk_MakeList_FindVoidSlot();
// PartyTalk_CheckPartyTalkTarget reads -1 as no match; another result rules the member out as a
// talk target.
int32 PartyTalk_FindSameUnit(int32 Unit);
// Select and Res values belong together by number, one pair per answer. Talk types 1-3 have no
// third answer in the message tables.
int32 PartyTalk_MakeList_WriteTalkMesWork_Raw(int32 Row, int32 Unit, int32 Character, int32 TalkType,
                                              int32 AdviseType, int32 EqWork, int32 Mes, int32 Embed,
                                              int32 Pos, int32 Select1, int32 Res1, int32 Select2, int32 Res2,
                                              int32 Select3, int32 Res3);
int32 PartyTalk_MakeList_WriteTalkMesWork(int32 Unit, int32 Character, int32 TalkType, int32 AdviseType,
                                          int32 EqWork, int32 Mes, int32 Embed, int32 Pos, int32 Select1,
                                          int32 Res1, int32 Select2, int32 Res2, int32 Select3, int32 Res3);
int32 PartyTalk_MakeListEquip_WeaponNew_WriteTalk(int32 Unit, int32 Character, int32 TalkType,
                                                  int32 AdviseType, int32 EqWork, int32 Mes, int32 Embed,
                                                  int32 Pos, int32 Select1, int32 Res1, int32 Select2,
                                                  int32 Res2, int32 Select3, int32 Res3, int32 SlotKind,
                                                  int32 Cast);
int32 PartyTalk_MakeListEquip_WeaponNew_WriteTalk_WriteAimEqInfo(int32 Row, int32 SlotKind, int32 Cast);
int32 PartyTalk_MakeList_GetCharacterId(int32 Unit);

// Messages of talk types 1-3 (answers 1-2) and advice types 1-4 (answers
// 1-3), by member or by unit_growth_party_talkmes row.
int32 PartyTalk_MakeList_GetMesId(int32 Unit, int32 TalkType);
int32 PartyTalk_MakeList_GetDefaultPos(int32 Unit, int32 TalkType);
int32 PartyTalk_MakeList_GetSelectMesId(int32 Unit, int32 TalkType, int32 N);
int32 PartyTalk_MakeList_GetResId(int32 Unit, int32 TalkType, int32 N);
int32 PartyTalk_MakeList_GetMesId_Raw(int32 MesRow, int32 TalkType);
int32 PartyTalk_MakeList_GetDefaultPos_Raw(int32 MesRow, int32 TalkType);
// Keyed by advice type 1-4, not by talk type. The talk message table ends at talk type 3, so the
// texts of an advice have their own table and look-ups.
int32 PartyTalk_MakeListAdvise_GetMesId(int32 Unit, int32 Type);
int32 PartyTalk_MakeListAdvise_GetDefaultPos(int32 Unit, int32 Type);
int32 PartyTalk_MakeListAdvise_GetSelectMesId(int32 Unit, int32 Type, int32 N);
int32 PartyTalk_MakeListAdvise_GetResId(int32 Unit, int32 Type, int32 N);
int32 PartyTalk_MakeListAdvise_GetMesId_Raw(int32 MesRow, int32 Type);
int32 PartyTalk_MakeListAdvise_GetDefaultPos_Raw(int32 MesRow, int32 Type);
// N counts answers from 1. The message table has two material answers and a null third place.
int32 PartyTalk_MakeList_GetSelectMesId_Material(int32 MesRow, int32 N);
int32 PartyTalk_MakeList_GetSelectMesId_Equip(int32 MesRow, int32 N);
int32 PartyTalk_MakeList_GetSelectMesId_Training(int32 MesRow, int32 N);
int32 PartyTalk_MakeList_GetResId_Material(int32 MesRow, int32 N);
int32 PartyTalk_MakeList_GetResId_Equip(int32 MesRow, int32 N);
int32 PartyTalk_MakeList_GetResId_Training(int32 MesRow, int32 N);
// Each advice type has three answers in the message table, one more than talk types 1-3.
int32 PartyTalk_MakeListAdvise_GetSelectMesId_Magic(int32 MesRow, int32 N);
int32 PartyTalk_MakeListAdvise_GetSelectMesId_Item(int32 MesRow, int32 N);
int32 PartyTalk_MakeListAdvise_GetSelectMesId_Eq01(int32 MesRow, int32 N);
int32 PartyTalk_MakeListAdvise_GetSelectMesId_Eq02(int32 MesRow, int32 N);
int32 PartyTalk_MakeListAdvise_GetResId_Magic(int32 MesRow, int32 N);
int32 PartyTalk_MakeListAdvise_GetResId_Item(int32 MesRow, int32 N);
int32 PartyTalk_MakeListAdvise_GetResId_Eq01(int32 MesRow, int32 N);
int32 PartyTalk_MakeListAdvise_GetResId_Eq02(int32 MesRow, int32 N);

int32 PartyTalk_MakeListEquip_GetEquipment(int32 PartyKey);
int32 PartyTalk_MakeListEquip_GetEquipmentWeapon(int32 StoreRow);
int32 PartyTalk_MakeListEquip_GetEquipmentAccessory(int32 StoreRow);
int32 PartyTalk_MakeListEquip_GetEmbedText(int32 PartyKey);
int32 PartyTalk_MakeListAdvise_GetCategoryName_Raw(int32 CategoryKey);
int32 PartyTalk_MakeListAdvise_GetCategoryName(int32 SkillCategory);
int32 PartyTalk_MakeListAdvise_GetMenuCategoryGlobalkey(int32 SkillCategory);
int32 PartyTalk_MakeListAdvise_GetCategoryName_SubCate(int32 Row);
int32 PartyTalk_MakeListAdvise_GetCategoryName_Eq(int32 Row);
int32 PartyTalk_MakeListAdvise_GetEmbedText_OpenCategory(int32 MesRow, int32 Type);
int32 PartyTalk_MakeListAdvise_GetEmbedText_Raw(int32 Unit, int32 Type);
int32 PartyTalk_MakeListAdvise_GetEmbedText(int32 Unit, int32 Type);

// ---------------------------------------------------------------------------
// Execution of an answered talk (answer 1-3).

int32 Script_PartyTalk_Exe(int32 Row, int32 Answer);
int32 PartyTalk_Exe(int32 Row, int32 Answer);
int32 PartyTalk_Exe_GetUnitId(int32 Row);
int32 PartyTalk_Exe_GetTalkType(int32 Row);
int32 PartyTalk_Exe_GetAdviseType(int32 Row);
int32 PartyTalk_Exe_GetEqWork(int32 Row);
int32 PartyTalk_Exe_GetAimEqSlotKind(int32 Row);
int32 PartyTalk_Exe_GetAimEqCast(int32 Row);
int32 PartyTalk_ExeEquip(int32 Row, int32 Answer);
// Among talk types 1-3 only equipment has execution ids in the message tables, one for each of the
// answers 1 and 2.
int32 PartyTalk_ExeEquip_GetExeId(int32 Unit, int32 Answer);
int32 PartyTalk_ExeEquip_GetExeId_Raw(int32 MesRow, int32 Answer);
int32 PartyTalk_ExeEquip_WeaponNew(int32 Unit, int32 Row);
int32 PartyTalk_ExeEquip_WeaponNew_Raw(int32 Unit, int32 StoreRow, int32 SlotKind, int32 Cast);
int32 PartyTalk_ExeEquip_Accessory(int32 Unit, int32 StoreRow);
int32 PartyTalk_ExeEquip_CheckEquipSpAcce(int32 Unit, int32 Key);
int32 PartyTalk_ExeEquip_ChangeWeapon();
int32 PartyTalk_ExeAdvise(int32 Row, int32 Answer);
int32 PartyTalk_ExeAdvise_GetExeId(int32 Unit, int32 Type, int32 Answer);
int32 PartyTalk_ExeAdvise_GetExeId_Magic(int32 MesRow, int32 Answer);
int32 PartyTalk_ExeAdvise_GetExeId_Item(int32 MesRow, int32 Answer);
int32 PartyTalk_ExeAdvise_GetExeId_Eq01(int32 MesRow, int32 Answer);
int32 PartyTalk_ExeAdvise_GetExeId_Eq02(int32 MesRow, int32 Answer);
// For advice types 3 and 4 the message table holds aim types in place of execution ids, one for
// each of the answers 1-3, so the answer chooses the aim type.
int32 PartyTalk_ExeAdvise_GetOpenAimType_Eq01(int32 MesRow, int32 Answer);
int32 PartyTalk_ExeAdvise_GetOpenAimType_Eq02(int32 MesRow, int32 Answer);
int32 PartyTalk_ExeAdvise_GetOpenAimType(int32 Unit, int32 Type, int32 Answer);
int32 PartyTalk_ExeAdvise_Magic(int32 Unit);
int32 PartyTalk_ExeAdvise_Item(int32 Unit);
int32 PartyTalk_ExeAdvise_ExeOpenCategory(int32 Unit, int32 Category);
int32 PartyTalk_ExeAdvise_GetOpenCategory(int32 Unit, int32 Type);
int32 PartyTalk_ExeAdvise_Eq01(int32 Unit, int32 Answer);
int32 PartyTalk_ExeAdvise_Eq02(int32 Unit, int32 Answer);
int32 PartyTalk_ExeAdvise_ExeOpenAimType(int32 Unit, int32 AimType);
int32 PartyTalk_ExeAdvise_SetAimEq(int32 Unit);
