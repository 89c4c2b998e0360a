/*
 * Fills the battle unit of a party member from its t_unit_param row and provides steps that the
 * monster builder calls too. The party record already holds finished current and formation values,
 * so the build mainly copies them into the base and formation layers and then copies those into
 * the direct layer. Weapon rates and attack attributes come from the equipment sheet, through row
 * numbers kept in the party record. BattleUnit_MakeParam_Pc runs the steps in order; most of them
 * look up the character and check the unit again, so they can also be run singly.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildPlayer.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>

namespace
{
using FWeaponRow = FQuorPlanDatat_unit_equipment_weaponSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FEqStyleRow = FQuorPlanDataequipment_eqstyleSt;
using FSkillCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
using FStyleSkillRecord = FQuorPlanDatat_cast_unit_skill_eqstyleSt;
using FCategorySkillRecord = FQuorPlanDatat_cast_unit_skill_eqcategorySt;
using FMgcSkillRecord = FQuorPlanDatat_cast_unit_skill_mgc_categorySt;

constexpr int32 ApChargeCap = 999;
constexpr int32 ByteCap = 255;
// A correction in percent, used for a style that has no row.
constexpr int32 NoStyleCorrection = 100;
// Stored when the main slot is empty or its equipment row cannot be found.
constexpr int32 NoWeaponCategory = 255;
constexpr int32 EquipmentCategoryWeapon = 0;
constexpr int32 EquipmentCategoryShield = 1;
// Magic categories begin at row 14 of battle_act_skill_category, while their growth records count
// from 0, so BattleUnit_MakeParam_PcSkillParam subtracts this to get from one to the other.
constexpr int32 FirstMgcCategory = 14;
constexpr int32 EqParamFirst = 100;
constexpr int32 AttrAtkFirst = 200;
// The attack correction of a style is byte 5 of its equipment_eqstyle row.
constexpr int32 StyleAtkRateByte = 5 - 4;

// Parameter kinds 0-5 (HP, AP, STR, MGC, SPD, UNQ) in the party record.
struct FPcKindFields
{
    // The accessors convert their columns to int32, so code using the tables need not know how a
    // column is stored. Lambdas without captures convert to plain function pointers, which lets
    // the tables be constexpr.
    int32 (*Now)(const FUnitParamRow&);
    int32 (*Jin)(const FUnitParamRow&);
    int32 (*Level)(const FUnitParamRow&);
};
#define VDK_PC_KIND(P)                                                                                       \
    FPcKindFields                                                                                            \
    {                                                                                                        \
        [](const FUnitParamRow& R) { return int32(R.km_##P##_now); },                                        \
            [](const FUnitParamRow& R) { return int32(R.km_##P##_jin); },                                    \
            [](const FUnitParamRow& R) { return int32(R.km_##P##_level); }                                   \
    }
// The position in the table is the parameter kind, so entries cannot be reordered. Kind 5 reads
// the idn columns.
constexpr std::array<FPcKindFields, 6> PcKinds = {VDK_PC_KIND(hp),  VDK_PC_KIND(ap),  VDK_PC_KIND(str),
                                                  VDK_PC_KIND(mgc), VDK_PC_KIND(spd), VDK_PC_KIND(idn)};
#undef VDK_PC_KIND

// Attribute defences 0-3 and attack-type defences 0-4: now and formation values.
struct FPcDefenceFields
{
    int32 (*Now)(const FUnitParamRow&);
    int32 (*Jin)(const FUnitParamRow&);
};
#define VDK_PC_DEFENCE(P)                                                                                    \
    FPcDefenceFields                                                                                         \
    {                                                                                                        \
        [](const FUnitParamRow& R) { return int32(R.km_##P##_now); },                                        \
            [](const FUnitParamRow& R) { return int32(R.km_##P##_jin); }                                     \
    }
// The order zan, da, syo, kan is also that of WeaponAttrAtk, so index K names the same attribute
// in attack and defence.
constexpr std::array<FPcDefenceFields, 4> PcAttrDefs = {
    VDK_PC_DEFENCE(attr_def_zan), VDK_PC_DEFENCE(attr_def_da), VDK_PC_DEFENCE(attr_def_syo),
    VDK_PC_DEFENCE(attr_def_kan)};
constexpr std::array<FPcDefenceFields, 5> PcAtkTypeDefs = {
    VDK_PC_DEFENCE(type_def_fire), VDK_PC_DEFENCE(type_def_thunder), VDK_PC_DEFENCE(type_def_ice),
    VDK_PC_DEFENCE(type_def_acid), VDK_PC_DEFENCE(type_def_poison)};
#undef VDK_PC_DEFENCE

// Formation attack and defence 100-103 of the party record.
constexpr std::array<int32 (*)(const FUnitParamRow&), 4> PcEqParamJin = {
    [](const FUnitParamRow& R) { return int32(R.km_ap_butsu_jin); },
    [](const FUnitParamRow& R) { return int32(R.km_ap_mgc__jin); },
    [](const FUnitParamRow& R) { return int32(R.km_dp_butsu_jin); },
    [](const FUnitParamRow& R) { return int32(R.km_dp_mgc_jin); }};

// Attack attributes 200-203 of a weapon.
constexpr std::array<int32 (*)(const FWeaponRow&), 4> WeaponAttrAtk = {
    [](const FWeaponRow& W) { return int32(W.km_attr_atk_zan_now); },
    [](const FWeaponRow& W) { return int32(W.km_attr_atk_da_now); },
    [](const FWeaponRow& W) { return int32(W.km_attr_atk_syo_now); },
    [](const FWeaponRow& W) { return int32(W.km_attr_atk_kan_now); }};

// A current (or, with bJin, formation) value of the party record; the AP
// charge within 0-999.
int32 _PartyValue(const FUnitParamRow& R, EBuildValue What, int32 K, bool bJin)
{
    // K goes into the tables unchecked and must be 0-5 for Param, 0-3 for AttrDef and 0-4 for
    // AtkTypeDef; ApCharge ignores it. Apart from the AP charge, values are passed on as the
    // record holds them.
    switch (What)
    {
        case EBuildValue::Param:
            return bJin ? PcKinds[size_t(K)].Jin(R) : PcKinds[size_t(K)].Now(R);
        case EBuildValue::ApCharge:
            return Clamp(int32(bJin ? R.km_ap_charge_jin : R.km_ap_charge_now), 0, ApChargeCap);
        case EBuildValue::AttrDef:
            return bJin ? PcAttrDefs[size_t(K)].Jin(R) : PcAttrDefs[size_t(K)].Now(R);
        case EBuildValue::AtkTypeDef:
            return bJin ? PcAtkTypeDefs[size_t(K)].Jin(R) : PcAtkTypeDefs[size_t(K)].Now(R);
    }
    return 0;
}

const FUnitParamRow* _CharacterRow(int32 Character)
{
    return BattleRecord_FindRowReported<FUnitParamRow>(PLANDTID_t_unit_param, Character,
                                                       "Invalid t_unit_param index detected.(%d)\n");
}

// The weapon row of a party slot. An empty slot (-1) and (reported) a row
// outside the sheet read as an empty weapon.
const FWeaponRow& _WeaponRow(int32 Row)
{
    // Built once and shared by reference. Its numeric fields are zero, so copying it clears a
    // unit's weapon values instead of leaving old ones, and the key of -1 is what callers test to
    // recognise an empty slot.
    static const FWeaponRow Empty = []
    {
        FWeaponRow W{};
        W.km_eq_globalkey = -1;
        return W;
    }();
    // Tested before the lookup, so that an empty slot is not reported as a bad row.
    if (Row == -1)
        return Empty;
    const FWeaponRow* W = BattleRecord_FindRowReported<FWeaponRow>(
        PLANDTID_t_unit_equipment_weapon, Row, "Invalid SLabel_sUNIT_EQUIPMENT_WEAPON_WORK.(%d)\n");
    return W ? *W : Empty;
}

// The level byte (lv_base) of skill record Cast of row Row; 0 when the row or
// the record is not in the sheet.
template <class TRecord> int32 _SkillLevel(int32 Sheet, int32 Row, int32 Cast)
{
    // The sheet index is validated before it is used, and a sheet set that is not loaded is
    // treated like a missing sheet.
    const FQuorPlanSheet* S = PlanData_GetSheetSet() && PlanData_GetSheetSet()->IsValidSheet(Sheet)
                                  ? &PlanData_GetSheetSet()->Sheets[SIZE_T(Sheet)]
                                  : nullptr;
    // A character without a growth row can pass -1 here and simply gets level 0.
    if (!S || Row < 0 || Row >= S->RowCount || Cast < 0 || Cast >= S->CastCount)
        return 0;
    // The whole record has to lie inside the row, and the stride has to be large enough for
    // TRecord. With a base of 8 and a stride of 4, record 6 ends at 8 + 7 * 4 = 36, so a row of 35
    // bytes gives 0. The read below relies on both conditions.
    if (S->CastBase + (Cast + 1) * S->CastStride > S->RowSize || S->CastStride < int32(sizeof(TRecord)))
        return 0;
    return static_cast<const TRecord*>(PlanSheet_GetCastRecord(Sheet, Row, Cast))->km_lv_base;
}

// Level of each record 0..Count-1 of a skill row onto the unit, where above 0.
template <class TRecord>
void _CopySkillLevels(int32 Unit, int32 Sheet, int32 Row, int32 Count, int32 (*Set)(int32, int32, int32))
{
    // A level of 0 is skipped, not written, so the unit keeps whatever level it held for that
    // index.
    for (int32 K = 0; K < Count; ++K)
        if (const int32 Level = _SkillLevel<TRecord>(Sheet, Row, K); Level > 0)
            Set(Unit, K, Level);
}
} // namespace

// Guards the build steps. A bad index is reported through the assertion, and the false result then
// lets the caller leave before it writes anything.
bool BattleUnitBuild_CheckUnit(int32 Unit)
{
    if (BattleUnit_FindRow(Unit))
        return true;
    Battle_Assert(0, "Invalid unit index detected.(unitIdx = %d)\n", Unit);
    return false;
}

// Formation speed minus weight: 120 with a weight of 45 gives 75, and 30 with the same weight
// gives -15, as nothing is clamped here. Both inputs have to be stored on the unit before the
// call.
void BattleUnitBuild_SetBaseCost(int32 Unit)
{
    BattleUnit_SetBaseCost_Direct(Unit,
                                  appWrapSub(BattleUnit_GetSPD_Jin(Unit), BattleUnit_GetWeight_Direct(Unit)));
}

// Falls back to level 1, not 0, for an unknown character or a kind outside 0-5. The kind is
// checked before it indexes the table.
int32 BattleUnitBuild_ParamLevel(int32 Character, int32 Kind)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    return R && Kind >= 0 && Kind < int32(PcKinds.size()) ? PcKinds[size_t(Kind)].Level(*R) : 1;
}

int32 BattleUnit_MakeParam_Pc(int32 Unit, int32 Character)
{
    if (!BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // The unit and the character are both confirmed before the first write, so a bad index leaves
    // the unit unchanged.
    const FUnitParamRow* R = _CharacterRow(Character);
    if (!R)
        return -1;
    BattleUnit_SetClass_Direct(Unit, R->km_class_id);
    // Breed and category 0 are what the monster converters return for codes outside their ranges,
    // so a party member reads as having no monster breed.
    BattleUnit_SetUnitBreed_Direct(Unit, 0);
    BattleUnit_SetBreedCategory_Direct(Unit, 0);
    // The party record carries a complete set of impressions, so the slots are copied as they are,
    // without the removal of repeated class bonuses done for monsters.
    for (int32 Slot = 0; Slot < UNIT_IMPRESS_SLOT_COUNT; ++Slot)
        BattleUnit_SetBtlImpress(Unit, Slot, R->km_add_impress[Slot]);
    // The battle step copies from the base and formation layers, so it has to follow the two steps
    // that fill them.
    BattleUnit_MakeParam_PcBaseParam(Unit, Character);
    BattleUnit_MakeParam_PcJinParam(Unit, Character);
    BattleUnit_MakeParam_PcBattleParam(Unit);
    BattleUnit_MakeParam_PcSkillParam(Unit, Character);
    // Uses the formation speed, hence its place after BattleUnit_MakeParam_PcJinParam.
    BattleUnitBuild_SetBaseCost(Unit);
    // The battle level of a party member is the current battle rank, not a level from its own
    // record.
    BattleUnit_SetBtlLv(Unit, SystemWork_GetBattleRank());
    BattleUnit_MakeParam_EqStyleBtlAp(Unit, R->km_eq_style);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_Pc, 2)

int32 BattleUnit_MakeParam_PcBaseParam(int32 Unit, int32 Character)
{
    BattleUnit_MakeParam_PcBaseParam_UnitParam(Unit, Character);
    BattleUnit_MakeParam_PcBaseParam_EqParam(Unit, Character);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcBaseParam, 2)

int32 BattleUnit_MakeParam_PcBaseParam_UnitParam(int32 Unit, int32 Character)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    if (!R || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // The row pointer is captured, so the character is looked up once for the whole layer; false
    // selects the current values, not the formation ones.
    BattleUnitBuild_FillLayer(Unit, BuildBaseLayer,
                              [R](EBuildValue What, int32 K) { return _PartyValue(*R, What, K, false); });
    // The stored tension goes into the base field, limited to 0-255, while the direct field starts
    // at 0.
    BattleUnit_SetTension_Base(Unit, Clamp(int32(R->km_tension_now), 0, ByteCap));
    BattleUnit_SetTension_Direct(Unit, 0);
    const FUnitPcRow* Pc = BattleRecord_FindRowReported<FUnitPcRow>(PLANDTID_unit_battle_pc, R->km_btl_pc_id,
                                                                    "Invalid Slabel_sBTL_PC detected.(%d)\n");
    // An unknown unit_battle_pc row is reported by the lookup and gives style 0; the rest of the
    // build goes on.
    BattleUnit_SetTensionStyle(Unit, Pc ? Pc->km_tension_style : 0);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcBaseParam_UnitParam, 2)

int32 BattleUnit_MakeParam_PcBaseParam_EqParam(int32 Unit, int32 Character)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    if (!R || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // The base fields receive the record's formation values here, so the correction is already
    // included and no counterpart to BattleUnitBuild_FoldJinEqParam is run. Applying one would
    // count the formation twice.
    for (int32 K = 0; K < int32(PcEqParamJin.size()); ++K)
        BattleUnit_SetEqParam_Base(Unit, EqParamFirst + K, PcEqParamJin[size_t(K)](*R));
    // The main weapon overwrites the attack attributes and a sub weapon adds to them, so this
    // order has to stay.
    BattleUnit_MakeParam_PcBaseParam_EqParam_MainWeapon(Unit, Character);
    BattleUnit_MakeParam_PcBaseParam_EqParam_SubSlot(Unit, Character);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcBaseParam_EqParam, 2)

// The rate setters keep each percent within 0-100, which is both rules of the
// weapon row: an unsigned byte limited to 100, a signed one also raised to 0.
int32 BattleUnit_MakeParam_PcBaseParam_EqParam_MainWeapon(int32 Unit, int32 Character)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    if (!R || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // An empty or unknown main slot yields the shared empty weapon, so the rates and attributes
    // below are reset to 0 and do not keep values from an earlier build.
    const FWeaponRow& W = _WeaponRow(R->km_eq_id_main);
    BattleUnit_SetPhyEvaWeapon_Base(Unit, W.km_phy_guard_ratio_now);
    BattleUnit_SetMgcEvaWeapon_Base(Unit, W.km_mgc_guard_ratio_now);
    BattleUnit_SetCT1Start_Base(Unit, W.km_co_exec_now);
    BattleUnit_SetCT1Auto_Base(Unit, W.km_co_success_now);
    BattleUnit_SetCT2Start_Base(Unit, W.km_cd_exec_now);
    BattleUnit_SetCT2Auto_Base(Unit, W.km_cd_success_now);
    for (int32 K = 0; K < int32(WeaponAttrAtk.size()); ++K)
        BattleUnit_SetAttrAtk_Base(Unit, AttrAtkFirst + K, WeaponAttrAtk[size_t(K)](W));
    int32 Category = NoWeaponCategory;
    if (W.km_eq_globalkey != -1)
    {
        // Despite its name, the call is used here for the equipment_data row it gets from the key,
        // not as a yes or no answer. If no row is found for it, the category stays 255.
        const int32 Row = Common_IsInvalidGlobalKey(W.km_eq_globalkey, PLANDTID_equipment_data);
        if (const FEquipmentRow* E = BattleRecord_FindRow<FEquipmentRow>(PLANDTID_equipment_data, Row))
            Category = Weapon_GetWeaponCategory_Raw2nd(E->km_category_size_row);
    }
    BattleUnit_SetWeaponCategory_Direct(Unit, Category);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcBaseParam_EqParam_MainWeapon, 2)

int32 BattleUnit_MakeParam_PcBaseParam_EqParam_SubSlot(int32 Unit, int32 Character)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    // The unit is not checked here, because nothing is written here: the weapon and shield steps
    // check it themselves before they write.
    if (!R)
        return -1;
    const FWeaponRow& S = _WeaponRow(R->km_eq_id_sub);
    // An empty sub slot ends here, before its key is used to look up a category.
    if (S.km_eq_globalkey == -1)
        return -1;
    const int32 Category = Weapon_GetEqCategory_from_Globalkey(S.km_eq_globalkey);
    if (Category == EquipmentCategoryWeapon)
        BattleUnit_MakeParam_PcBaseParam_EqParam_SubWeapon(Unit, Character);
    else if (Category == EquipmentCategoryShield)
        BattleUnit_MakeParam_PcBaseParam_EqParam_Shield(Unit, Character);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcBaseParam_EqParam_SubSlot, 2)

int32 BattleUnit_MakeParam_PcBaseParam_EqParam_SubWeapon(int32 Unit, int32 Character)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    if (!R || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    const FWeaponRow& S = _WeaponRow(R->km_eq_id_sub);
    // Adds half of each attribute, rounded towards zero, to what the main weapon stored: 15 with a
    // sub value of 9 becomes 4 + 15 = 19. A repeated call adds the half again. Attack and defence
    // 100-103 are left alone, since the party record supplies them.
    for (int32 K = 0; K < int32(WeaponAttrAtk.size()); ++K)
    {
        const int32 Code = AttrAtkFirst + K;
        BattleUnit_SetAttrAtk_Base(Unit, Code,
                                   WeaponAttrAtk[size_t(K)](S) / 2 + BattleUnit_GetAttrAtk_Base(Unit, Code));
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcBaseParam_EqParam_SubWeapon, 2)

int32 BattleUnit_MakeParam_PcBaseParam_EqParam_Shield(int32 Unit, int32 Character)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    if (!R || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    const FWeaponRow& S = _WeaponRow(R->km_eq_id_sub);
    // The shield uses the same weapon columns as the main slot but writes to the shield's own
    // fields, so both sets of rates stay available side by side.
    BattleUnit_SetPhyEvaShield_Base(Unit, S.km_phy_guard_ratio_now);
    BattleUnit_SetMgcEvaShield_Base(Unit, S.km_mgc_guard_ratio_now);
    BattleUnit_SetCT2ShieldStart_Base(Unit, S.km_cd_exec_now);
    BattleUnit_SetCT2ShieldAuto_Base(Unit, S.km_cd_success_now);
    // The shield type is looked up by character, where the monster's shield step uses a breed.
    BattleUnit_SetShieldSize_Direct(Unit, Weapon_GetShieldType(S.km_eq_globalkey, Character));
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcBaseParam_EqParam_Shield, 2)

int32 BattleUnit_MakeParam_PcJinParam(int32 Unit, int32 Character)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    if (!R || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // Same reading function as the base layer; true switches it to the formation columns of the
    // record.
    BattleUnitBuild_FillLayer(Unit, BuildJinLayer,
                              [R](EBuildValue What, int32 K) { return _PartyValue(*R, What, K, true); });
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcJinParam, 2)

int32 BattleUnit_MakeParam_PcBattleParam(int32 Unit)
{
    if (!BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // Turns the prepared layers into the state a battle starts from. The formation layer has to be
    // filled first, since the parameters, the current HP and the current AP are all taken from it.
    BattleUnit_MakeParam_CopyJinParam(Unit);
    // A party member starts at full formation HP, while a monster's share is given as a percent.
    BattleUnit_SetHPNow_Direct(Unit, BattleUnit_GetHPMax_Jin(Unit));
    BattleUnit_SetAPNow_Direct(Unit, BattleUnit_GetAPCharge_Jin(Unit));
    BattleUnit_MakeParam_CopyParam_EqParam(Unit);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcBattleParam, 1)

int32 BattleUnit_MakeParam_CopyJinParam(int32 Unit)
{
    if (!BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // Reads each value back from the unit's own formation layer and stores it in the direct layer.
    // No source row is needed, so the same step serves party members and monsters.
    BattleUnitBuild_FillLayer(Unit, BuildDirectLayer,
                              [Unit](EBuildValue What, int32 K)
                              {
                                  switch (What)
                                  {
                                      case EBuildValue::Param:
                                          return BattleUnit_GetParam_Jin(Unit, K);
                                      case EBuildValue::ApCharge:
                                          return BattleUnit_GetAPCharge_Jin(Unit);
                                      case EBuildValue::AttrDef:
                                          return BattleUnit_GetAttrDef_Jin(Unit, K);
                                      case EBuildValue::AtkTypeDef:
                                          return BattleUnit_GetAtkTypeDef_Jin(Unit, K);
                                  }
                                  return 0;
                              });
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_CopyJinParam, 1)

int32 BattleUnit_MakeParam_CopyParam_EqParam(int32 Unit)
{
    if (!BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // Takes attack and defence from the base fields, not from a formation layer. For a monster
    // this has to come after the formation correction has been folded into them, or the copy would
    // miss it.
    for (int32 Code = EqParamFirst; Code < EqParamFirst + 4; ++Code)
        BattleUnit_SetEqParam_Direct(Unit, Code, BattleUnit_GetEqParam_Base(Unit, Code));
    // The battle-layer rate setters limit each percent to 100.
    BattleUnit_SetEVA_W_Butsu(Unit, BattleUnit_GetPhyEvaWeapon_Base(Unit));
    BattleUnit_SetEVA_W_Mgc(Unit, BattleUnit_GetMgcEvaWeapon_Base(Unit));
    BattleUnit_SetEVA_S_Bustu(Unit, BattleUnit_GetPhyEvaShield_Base(Unit));
    BattleUnit_SetEVA_S_Mgc(Unit, BattleUnit_GetMgcEvaShield_Base(Unit));
    BattleUnit_SetCT1StartRate(Unit, BattleUnit_GetCT1Start_Base(Unit));
    BattleUnit_SetCT1AutoRate(Unit, BattleUnit_GetCT1Auto_Base(Unit));
    BattleUnit_SetCT2StartRate(Unit, BattleUnit_GetCT2Start_Base(Unit));
    BattleUnit_SetCT2AutoRate(Unit, BattleUnit_GetCT2Auto_Base(Unit));
    BattleUnit_SetCT2ShieldStartRate(Unit, BattleUnit_GetCT2ShieldStart_Base(Unit));
    BattleUnit_SetCT2ShieldAutoRate(Unit, BattleUnit_GetCT2ShieldAuto_Base(Unit));
    // Weapon category and shield size need no copy, as the equipment steps write them straight
    // into their direct fields.
    for (int32 Code = AttrAtkFirst; Code < AttrAtkFirst + 4; ++Code)
        BattleUnit_SetAttrAtk_Direct(Unit, Code, BattleUnit_GetAttrAtk_Base(Unit, Code));
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_CopyParam_EqParam, 1)

int32 BattleUnit_MakeParam_PcSkillParam(int32 Unit, int32 Character)
{
    const FUnitParamRow* R = _CharacterRow(Character);
    if (!R || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // The style row has 7 records and the category row 6, and the record number is the index
    // handed to the setter.
    _CopySkillLevels<FStyleSkillRecord>(Unit, PLANDTID_t_unit_skill_eqstyle, R->km_eqstyle_growth, 7,
                                        &BattleUnit_SetEqStyleLv);
    _CopySkillLevels<FCategorySkillRecord>(Unit, PLANDTID_t_unit_skill_eqcategory, R->km_eqcategory_growth, 6,
                                           &BattleUnit_SetEqCategoryLv);
    // -1 means the character has no magic growth row, so the walk through the categories is
    // skipped.
    if (R->km_mgccategory_growth == -1)
        return -1;
    // There is no fixed upper bound: the loop ends at the first index without a row. Category rows
    // therefore have to follow one another from 14 on, as those after a gap would not be reached.
    for (int32 I = FirstMgcCategory;; ++I)
    {
        const FSkillCategoryRow* C =
            BattleRecord_FindRow<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, I);
        if (!C)
            break;
        // A category that is not magic is passed over but still takes up a record number, because
        // the number comes from the row index and not from a running count.
        if (C->km_is_magic_category != 1)
            continue;
        // Category 16 reads record 16 - 14 = 2. A category beyond the records of the growth row
        // comes back as 0 and is not stored.
        const int32 Level = _SkillLevel<FMgcSkillRecord>(PLANDTID_t_unit_skill_mgc_category,
                                                         R->km_mgccategory_growth, I - FirstMgcCategory);
        if (Level > 0)
            BattleUnit_SetMgcCategoryLv(Unit, I, Level);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_PcSkillParam, 2)

int32 BattleUnit_MakeParam_GetEqStyleAtkHosei(int32 Style)
{
    const FEqStyleRow* S = BattleRecord_FindRow<FEqStyleRow>(PLANDTID_equipment_eqstyle, Style);
    // km_pad_4 starts at byte 4 of the row, so index 5 - 4 = 1 picks byte 5.
    return S ? S->km_pad_4[StyleAtkRateByte] : NoStyleCorrection;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_GetEqStyleAtkHosei, 1)

int32 BattleUnit_MakeParam_EqStyleBtlAp(int32 Unit, int32 Style)
{
    // Returns the setter's result, unlike the build steps above, which end with -1. A style
    // without a row stores 100.
    return BattleUnit_SetEqStyleBtlAp_Direct(Unit, BattleUnit_MakeParam_GetEqStyleAtkHosei(Style));
}
BATTLE_FUNCTION(BattleUnit_MakeParam_EqStyleBtlAp, 2)
