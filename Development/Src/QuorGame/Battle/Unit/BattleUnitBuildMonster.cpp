/*
 * Fills a monster's battle unit in three layers: base values from its design row, level and
 * equipment, then formation values, then the direct values used in battle.
 * BattleUnit_MakeParam_Mons runs the steps in that order, because the formation step rescales base
 * attack and defence in place and the last step copies the results. The slot steps work from an
 * FBattleUnitEquipSlots instead of a monster row, so another builder can share them. The remaining
 * functions draw entry levels and convert breed codes. Results go into the unit record, which the
 * steps address by unit index and read back from one another.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildMonster.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildPlayer.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"
#include "Development/Src/QuorGame/Battle/Unit/MonsterBattleParam.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitClass.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>

namespace
{
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FJinRow = FQuorPlanDatabattle_jin_dataSt;
using FAttributeRow = FQuorPlanDatabattle_specials_attributeSt;
using FEntryRow = FQuorPlanDataentry_monster_unionSt;

// Impression slots as filled here: 0-3 belong to the four equipment labels, 4-7 to the class
// bonuses and 8 to the formation bonus. The ranges touch, so widening one runs into the next.
constexpr int32 ClassBonusSlot = 4;
constexpr int32 ClassBonusCount = 4;
constexpr int32 JinImpressSlot = 8;
constexpr int32 EquipmentSlotCount = 4;
constexpr int32 ByteCap = 255;
constexpr int32 RateCap = 100;
constexpr int32 LowestLevel = 1;
constexpr int32 HighestLevel = 255;
// Equipment levels run from -9 to 9; the main slot tests this one limit with both signs.
constexpr int32 EquipLevelLimit = 9;
// Codes 100 and 101 are attack values, 102 and 103 defence values. The loops rely on the four
// being consecutive.
constexpr int32 EqParamFirst = 100;
constexpr int32 AttrAtkFirst = 200;
constexpr int32 FrontPlace = 0;
constexpr int32 RearPlace = 1;
constexpr int32 WholeHp = 100;

// Breed codes of unit_characters and their compact form: raw First..Last is
// stored as raw - (First - 1).
struct FBreedRange
{
    // Both ends belong to the range, so 17-49 covers 33 codes and 4-16 covers 13.
    int32 First;
    int32 Last;
};
constexpr FBreedRange RawBreeds{17, 49};
constexpr FBreedRange RawBreedCategories{4, 16};

// Shifts a raw code so that its range starts at 1, which leaves 0 free to mean none: 17 becomes 17
// - 16 = 1, 49 becomes 33, and 50 is outside and gives 0.
int32 _Compact(const FBreedRange& Range, int32 Raw)
{
    return Raw >= Range.First && Raw <= Range.Last ? Raw - (Range.First - 1) : 0;
}
// Reverses _Compact inside the range: 33 + 16 gives 49. A miss is -1 here but 0 there, so a raw
// code outside the range does not survive the round trip: 50 becomes 0 and then -1.
int32 _Expand(const FBreedRange& Range, int32 Compact)
{
    return Compact >= 1 && Compact <= Range.Last - Range.First + 1 ? Compact + (Range.First - 1) : -1;
}

// Reports a bad index at each lookup. BattleUnit_MakeParam_Mons looks the row up first and stops
// on nullptr, which keeps the later steps from reporting the same index again.
const FUnitMonsterRow* _MonsterRow(int32 Monster)
{
    return BattleRecord_FindRowReported<FUnitMonsterRow>(PLANDTID_unit_battle_monster, Monster,
                                                         "Invalid Slabel_sBTL_MONS detected.(%d)\n");
}

// Looks up without reporting, because a label without a row is accepted in the slots after the
// main one. Callers handle nullptr and decide themselves whether to warn.
const FEquipmentRow* _Equipment(int32 Label)
{
    return BattleRecord_FindRow<FEquipmentRow>(PLANDTID_equipment_data, Label);
}

// The attack attribute row of an equipment row, or nullptr.
const FAttributeRow* _Attribute(const FEquipmentRow& E)
{
    return BattleRecord_FindRow<FAttributeRow>(PLANDTID_battle_specials_attribute, E.km_attribute_row);
}

// A format string passed here takes the offending value first and the source row second.
void _Warn(const char* Format, int32 Value, int32 Source)
{
    Battle_Builtin(EBuiltin::_Prog_Warning, 4, 0, Format, Value, Source);
}

// Breed is the raw code, not the compact one stored on the unit, since BattleUnitBuild_Shield
// compares it with 0-3. The initialisation is positional and must follow the field order of
// FBattleUnitEquipSlots.
FBattleUnitEquipSlots _MonsterSlots(const FUnitMonsterRow& M, int32 Monster)
{
    return {M.km_eq_main,
            M.km_eq_main_lv,
            M.km_eq_sub,
            M.km_eq_sub_lv,
            UnitBtlMons_GetBreed(Monster),
            "Invalid Equipment Label (%d) in Main Slot! :: Slabel_sBTL_MONS = %d",
            "Invalid Equipment Lv (%d) in Main Slot! :: Slabel_sBTL_MONS = %d",
            Monster};
}
} // namespace

// Overwrites the unit's base attack, defence, weapon evasion and rates with those of the main
// weapon. It has to run before BattleUnitBuild_SubWeapon, which adds to what is stored here. Both
// checks come before the first write, so a rejected weapon leaves the unit's earlier values as
// they were.
void BattleUnitBuild_MainSlot(int32 Unit, const FBattleUnitEquipSlots& Slots)
{
    const FEquipmentRow* E = _Equipment(Slots.Main);
    if (!E)
    {
        _Warn(Slots.BadLabelWarning, Slots.Main, Slots.SourceRow);
        return;
    }
    if (Slots.MainLevel < -EquipLevelLimit || Slots.MainLevel > EquipLevelLimit)
    {
        _Warn(Slots.BadLevelWarning, Slots.MainLevel, Slots.SourceRow);
        return;
    }
    for (int32 Code = EqParamFirst; Code < EqParamFirst + 4; ++Code)
        BattleUnit_SetEqParam_Base(Unit, Code, UnitBtlMons_GetWeaponParam(Slots.Main, Slots.MainLevel, Code));
    // Evasion is a percent worked out from label and level, and is held to 0-100 afterwards: a
    // result of 112 is stored as 100.
    BattleUnit_SetPhyEvaWeapon_Base(Unit, Clamp(Weapon_GetPhyEva(Slots.Main, Slots.MainLevel), 0, RateCap));
    BattleUnit_SetMgcEvaWeapon_Base(Unit, Clamp(Weapon_GetMgcEva(Slots.Main, Slots.MainLevel), 0, RateCap));
    BattleUnit_SetCT1Start_Base(Unit, Min(int32(E->km_cro_on_rate), RateCap));
    BattleUnit_SetCT1Auto_Base(Unit, Min(int32(E->km_cro_sc_rate), RateCap));
    BattleUnit_SetCT2Start_Base(Unit, Min(int32(E->km_crd_on_rate), RateCap));
    BattleUnit_SetCT2Auto_Base(Unit, Min(int32(E->km_crd_sc_rate), RateCap));
    // A weapon without an attribute row leaves the unit's four attack attributes at their previous
    // values.
    if (const FAttributeRow* A = _Attribute(*E))
        for (int32 K = 0; K < 4; ++K)
            BattleUnit_SetAttrAtk_Base(Unit, AttrAtkFirst + K, A->km_attr_atk[K]);
    BattleUnit_SetWeaponCategory_Direct(Unit, Weapon_GetWeaponCategory_Raw2nd(E->km_category_size_row));
}

// Sends the sub slot to the step for its kind: category 0 is a weapon, 1 a shield, and other
// categories add nothing. A label without an equipment row ends the step quietly, where the main
// slot would warn.
void BattleUnitBuild_SubSlot(int32 Unit, const FBattleUnitEquipSlots& Slots)
{
    if (!_Equipment(Slots.Sub))
        return;
    const int32 Category =
        Weapon_GetEqCategory_from_Globalkey(Common_MakeGlobalKey(PLANDTID_equipment_data, Slots.Sub));
    if (Category == 0)
        BattleUnitBuild_SubWeapon(Unit, Slots);
    else if (Category == 1)
        BattleUnitBuild_Shield(Unit, Slots);
}

// Adds a share of the second weapon by reading each base value and writing back the sum. The step
// is therefore not repeatable: a second call for the same unit adds the share again.
void BattleUnitBuild_SubWeapon(int32 Unit, const FBattleUnitEquipSlots& Slots)
{
    const FEquipmentRow* E = _Equipment(Slots.Sub);
    if (!E)
        return;
    // Half the attack, an eighth of the defence, each divided before it is added.
    constexpr std::array<int32, 4> Divisors = {2, 2, 8, 8};
    // Integer division drops the remainder before the sum. A main attack of 37 with a sub attack
    // of 25 gives 37 + 12 = 49; a sub defence of 30 adds 30 / 8 = 3, and one of 7 adds 0.
    for (int32 K = 0; K < 4; ++K)
    {
        const int32 Code = EqParamFirst + K;
        const int32 Add = UnitBtlMons_GetWeaponParam(Slots.Sub, Slots.SubLevel, Code) / Divisors[size_t(K)];
        BattleUnit_SetEqParam_Base(Unit, Code, appWrapAdd(BattleUnit_GetEqParam_Base(Unit, Code), Add));
    }
    if (const FAttributeRow* A = _Attribute(*E))
        for (int32 K = 0; K < 4; ++K)
        {
            const int32 Code = AttrAtkFirst + K;
            BattleUnit_SetAttrAtk_Base(Unit, Code,
                                       BattleUnit_GetAttrAtk_Base(Unit, Code) + A->km_attr_atk[K] / 2);
        }
}

// Writes evasion and rates into the shield's own fields, so the weapon's values stay intact and,
// unlike the sub weapon, a shield does not depend on the main slot having run.
void BattleUnitBuild_Shield(int32 Unit, const FBattleUnitEquipSlots& Slots)
{
    const FEquipmentRow* E = _Equipment(Slots.Sub);
    if (!E)
        return;
    BattleUnit_SetPhyEvaShield_Base(Unit, Clamp(Weapon_GetPhyEva(Slots.Sub, Slots.SubLevel), 0, RateCap));
    BattleUnit_SetMgcEvaShield_Base(Unit, Clamp(Weapon_GetMgcEva(Slots.Sub, Slots.SubLevel), 0, RateCap));
    BattleUnit_SetCT2ShieldStart_Base(Unit, Min(int32(E->km_crd_on_rate), RateCap));
    BattleUnit_SetCT2ShieldAuto_Base(Unit, Min(int32(E->km_crd_sc_rate), RateCap));
    // The shield type is looked up for breeds 0-3, and other breeds store size 0. A monster whose
    // raw breed lies in 17-49 therefore gets size 0.
    const bool bShieldBreed = Slots.Breed >= 0 && Slots.Breed <= 3;
    BattleUnit_SetShieldSize_Direct(Unit,
                                    bShieldBreed ? Weapon_GetShieldType_Raw(Slots.Sub, Slots.Breed) : 0);
}

// Slot 8 is written on every path, so a bonus from an earlier build cannot linger: a place that is
// neither front nor rear, or an unknown formation, stores -1.
void BattleUnitBuild_SetJinImpress(int32 Unit, int32 Formation, int32 Slot)
{
    const int32 Place = Script_BattleBoard_GetFrontRear(Formation, Slot);
    int32 Impress = -1;
    if (Place == FrontPlace || Place == RearPlace)
        if (const FJinRow* J = BattleRecord_FindRowReported<FJinRow>(
                PLANDTID_battle_jin_data, Formation, "Invalid Slabel_sBTL_JIN detected.(%d)\n"))
            Impress = Place == FrontPlace ? J->km_front_bonus : J->km_rear_bonus;
    BattleUnit_SetBtlImpress(Unit, JinImpressSlot, Impress);
}

// Scales the stored base values in place, so it belongs after the equipment steps and before
// BattleUnit_MakeParam_CopyParam_EqParam copies them. A base of 55 with a correction of 90 becomes
// 4950 / 100 = 49.
void BattleUnitBuild_FoldJinEqParam(int32 Unit, int32 Formation, int32 Slot)
{
    for (int32 Code = EqParamFirst; Code < EqParamFirst + 4; ++Code)
    {
        const int32 Hosei = BattleJin_GetPositionHosei(Formation, Slot, Code);
        BattleUnit_SetEqParam_Base(Unit, Code,
                                   appWrapMul(BattleUnit_GetEqParam_Base(Unit, Code), Hosei) / 100);
    }
}

int32 BattleUnit_MakeParam_Mons(int32 Unit, int32 Monster, int32 Level, int32 Formation, int32 Slot,
                                int32 HpPercent)
{
    // Both checks precede the first write, so a bad unit or monster index changes nothing and is
    // not counted for the battle rank. The return is -1 either way and does not tell the caller
    // which happened.
    if (!BattleUnitBuild_CheckUnit(Unit))
        return -1;
    const FUnitMonsterRow* M = _MonsterRow(Monster);
    if (!M)
        return -1;
    BattleUnit_MakeParam_MonsClass(Unit, Monster);
    // The design data holds raw codes and the unit compact ones, so both values pass through the
    // converters.
    BattleUnit_SetUnitBreed_Direct(Unit,
                                   BattleUnit_MakeParam_Mons_ConvertBreed(UnitBtlMons_GetBreed(Monster)));
    BattleUnit_SetBreedCategory_Direct(
        Unit, BattleUnit_MakeParam_Mons_ConvertBreedCategory(UnitBtlMons_GetBreedCategory(Monster)));
    int32 Weight = 0;
    const std::array<int32, EquipmentSlotCount> Labels = {M->km_eq_main, M->km_eq_sub, M->km_eq_acce1,
                                                          M->km_eq_acce2};
    // A label without a row stores -1, replacing whatever the slot held, and adds no weight. The
    // sum is held to 0-255 after each item: 200 + 80 becomes 255, and a further 20 leaves it
    // there.
    for (int32 K = 0; K < EquipmentSlotCount; ++K)
    {
        const FEquipmentRow* E = _Equipment(Labels[size_t(K)]);
        BattleUnit_SetBtlImpress(Unit, K, E ? E->km_impress_row : -1);
        Weight = Clamp(Weight + (E ? int32(E->km_ct) : 0), 0, ByteCap);
    }
    BattleUnit_SetWeight_Direct(Unit, Weight);
    BattleUnitBuild_SetJinImpress(Unit, Formation, Slot);
    // These three depend on their order: the formation step rescales attack and defence stored by
    // the base step, and the battle step copies the formation values and derives current HP from
    // them.
    BattleUnit_MakeParam_MonsBase(Unit, Monster, Level);
    BattleUnit_MakeParam_MonsJin(Unit, Monster, Level, Formation, Slot);
    BattleUnit_MakeParam_MonsBattleParam(Unit, HpPercent);
    // Reads the formation speed and the weight, so both have to be stored before this point.
    BattleUnitBuild_SetBaseCost(Unit);
    BattleUnit_SetBtlLv(Unit, Level);
    BattleUnit_SetEQStyle(Unit, M->km_eq_style);
    BattleUnit_MakeParam_EqStyleBtlAp(Unit, M->km_eq_style);
    // A monster enters with its direct tension already at the row's value, whereas a party
    // member's starts at 0.
    BattleUnit_SetTension_Base(Unit, M->km_tension);
    BattleUnit_SetTension_Direct(Unit, M->km_tension);
    BattleUnit_SetTensionStyle(Unit, M->km_tension_style);
    // The battle rank's monster count lives with the calculation, which the
    // units do not link against: it is reached through the function table.
    int32 Result = 0;
    BattleFunction_Call("BtlRankCalc_EntryMons_AddMonsCount", nullptr, 0, Result);
    BattleFunction_Call("BtlRankCalc_EntryMons_AddMonsLv", &Unit, 1, Result);
    return -1;
}
// The number equals the function's parameter count, here and in the other registrations of this
// file; keep the two in step when a signature changes.
BATTLE_FUNCTION(BattleUnit_MakeParam_Mons, 6)

int32 BattleUnit_MakeParam_MonsBase(int32 Unit, int32 Monster, int32 Level)
{
    BattleUnit_MakeParam_MonsBase_UnitParam(Unit, Monster, Level);
    BattleUnit_MakeParam_MonsBase_EqParam(Unit, Monster);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_MonsBase, 3)

int32 BattleUnit_MakeParam_MonsClass(int32 Unit, int32 Monster)
{
    const FUnitMonsterRow* M = _MonsterRow(Monster);
    if (!M || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    BattleUnit_SetClass_Direct(Unit, M->km_class_id);
    std::array<int32, ClassBonusCount> Bonus{};
    // Bonuses are asked for by number 1-4 and collected before any is stored, so the test for
    // repeats compares the original values, not ones already replaced by -1.
    for (int32 K = 0; K < ClassBonusCount; ++K)
        Bonus[size_t(K)] = ClassUtil_GetClassBonus(M->km_class_id, K + 1);
    // The first of equal bonuses keeps its slot and later ones become -1, without closing the gap:
    // 5, 7, 5, 9 is stored as 5, 7, -1, 9.
    for (int32 K = 0; K < ClassBonusCount; ++K)
    {
        int32 Value = Bonus[size_t(K)];
        for (int32 Earlier = 0; Earlier < K && Value != -1; ++Earlier)
            if (Bonus[size_t(Earlier)] == Value)
                Value = -1;
        BattleUnit_SetBtlImpress(Unit, ClassBonusSlot + K, Value);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_MonsClass, 2)

int32 BattleUnit_MakeParam_MonsBase_UnitParam(int32 Unit, int32 Monster, int32 Level)
{
    if (!_MonsterRow(Monster) || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // BattleUnitBuild_FillLayer obtains its values from this function, passing the kind of value
    // and an index K. The AP charge is a single value and ignores K.
    BattleUnitBuild_FillLayer(Unit, BuildBaseLayer,
                              [=](EBuildValue What, int32 K)
                              {
                                  switch (What)
                                  {
                                      case EBuildValue::Param:
                                          return UnitBtlMons_CalcParam_Base(Unit, Monster, Level, K);
                                      case EBuildValue::ApCharge:
                                          return UnitBtlMons_CalcApCharge_Base(Unit, Monster, Level);
                                      case EBuildValue::AttrDef:
                                          return UnitBtlMons_CalcAttrDef_Base(Unit, Monster, K);
                                      case EBuildValue::AtkTypeDef:
                                          return UnitBtlMons_CalcAtkTypeDef_Base(Unit, Monster, K);
                                  }
                                  return 0;
                              });
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_MonsBase_UnitParam, 3)

int32 BattleUnit_MakeParam_MonsBase_EqParam(int32 Unit, int32 Monster)
{
    // The main slot goes first: in the reverse order it would overwrite the share that a sub
    // weapon adds.
    BattleUnit_MakeParam_MonsBase_EqParam_MainSlot(Unit, Monster);
    BattleUnit_MakeParam_MonsBase_EqParam_SubSlot(Unit, Monster);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_MonsBase_EqParam, 2)

// The slot steps of a monster: its row and the unit checked, then the shared step.
#define VDK_MONS_SLOT_STEP(Name, Step)                                                                       \
    int32 Name(int32 Unit, int32 Monster)                                                                    \
    {                                                                                                        \
        const FUnitMonsterRow* M = _MonsterRow(Monster);                                                     \
        if (M && BattleUnitBuild_CheckUnit(Unit))                                                            \
            Step(Unit, _MonsterSlots(*M, Monster));                                                          \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
VDK_MONS_SLOT_STEP(BattleUnit_MakeParam_MonsBase_EqParam_MainSlot, BattleUnitBuild_MainSlot)
VDK_MONS_SLOT_STEP(BattleUnit_MakeParam_MonsBase_EqParam_SubSlot, BattleUnitBuild_SubSlot)
VDK_MONS_SLOT_STEP(BattleUnit_MakeParam_MonsBase_EqParam_SubWeapon, BattleUnitBuild_SubWeapon)
VDK_MONS_SLOT_STEP(BattleUnit_MakeParam_MonsBase_EqParam_Shield, BattleUnitBuild_Shield)
#undef VDK_MONS_SLOT_STEP

int32 BattleUnit_MakeParam_MonsJin(int32 Unit, int32 Monster, int32 Level, int32 Formation, int32 Slot)
{
    if (!_MonsterRow(Monster) || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    BattleUnitBuild_FillLayer(Unit, BuildJinLayer,
                              [=](EBuildValue What, int32 K)
                              {
                                  switch (What)
                                  {
                                      case EBuildValue::Param:
                                          return UnitBtlMons_CalcParam_Jin(Unit, Monster, Level, Formation,
                                                                           Slot, K);
                                      case EBuildValue::ApCharge:
                                          return UnitBtlMons_CalcApCharge_Jin(Unit, Monster, Level);
                                      case EBuildValue::AttrDef:
                                          return UnitBtlMons_CalcAttrDef_Jin(Unit, Monster, K);
                                      case EBuildValue::AtkTypeDef:
                                          return UnitBtlMons_CalcAtkTypeDef_Jin(Unit, Monster, K);
                                  }
                                  return 0;
                              });
    // The layer fill above overwrites, but this fold compounds: a base of 100 with a correction of
    // 110 is 110 after one call and 121 after two. The base step has to run before it.
    BattleUnitBuild_FoldJinEqParam(Unit, Formation, Slot);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_MonsJin, 5)

int32 BattleUnit_MakeParam_MonsBattleParam(int32 Unit, int32 HpPercent)
{
    if (!BattleUnitBuild_CheckUnit(Unit))
        return -1;
    BattleUnit_MakeParam_CopyJinParam(Unit);
    // Multiplying before dividing keeps the precision: 50 percent of 1235 is 61750 / 100 = 617.
    // The product wraps at 32 bits, so at 100 percent the HP has to stay below about 21 million.
    BattleUnit_SetHPNow_Direct(Unit, appWrapMul(HpPercent, BattleUnit_GetHPMax_Jin(Unit)) / WholeHp);
    BattleUnit_SetAPNow_Direct(Unit, BattleUnit_GetAPCharge_Jin(Unit));
    // Copies the base attack and defence, which by now include the formation correction when
    // BattleUnit_MakeParam_MonsJin has run.
    BattleUnit_MakeParam_CopyParam_EqParam(Unit);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_MonsBattleParam, 2)

int32 BattleUnit_MakeParam_GetMonsLevel(int32 Lowest, int32 Highest, int32 Entry, int32 Reference)
{
    // The added 1 makes Highest reachable: for 5 to 8 the draw is among 4 values, giving 5, 6, 7
    // or 8.
    const int32 Drawn = appWrapAdd(Lowest, Battle_Random(appWrapAdd(appWrapSub(Highest, Lowest), 1)));
    const int32 Level = Clamp(Drawn, LowestLevel, HighestLevel);
    // A result of 0, meaning no level to follow, is raised to 1 here. The drawn level is at least
    // 1 as well, so Max then keeps the drawn one.
    const int32 Follow = Clamp(BattleUnit_MakeParam_GetFuzzyLv(Entry, Reference), LowestLevel, HighestLevel);
    return Max(Level, Follow);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_GetMonsLevel, 4)

int32 BattleUnit_MakeParam_GetFuzzyLv(int32 Entry, int32 Reference)
{
    const FEntryRow* R = BattleRecord_FindRowReported<FEntryRow>(PLANDTID_entry_monster_union, Entry,
                                                                 "Invalid entry_monster_union index.(%d)\n");
    if (!R)
        return 0;
    const int32 Limit = R->km_flc_limit_lv;
    const int32 Lo = R->km_flc_add_lv_min;
    const int32 Hi = R->km_flc_add_lv_max;
    // A limit of 0 switches following off for this entry row.
    if (Limit == 0)
        return 0;
    // A reference already above the limit yields the limit itself, without a draw: limit 30 and
    // reference 42 give 30.
    if (Limit < Reference)
        return Limit;
    // Equal offsets leave nothing to draw, so the random call, whose range would be 0, is skipped:
    // reference 40 with both offsets 2 gives 42.
    if (Lo == Hi)
        return appWrapAdd(Reference, Lo);
    Battle_Assert(Lo < Hi, "BattleUnit_MakeParam_GetFuzzyLv : rand_param <= 0...at %d", Entry);
    // The range is Hi - Lo, without the 1 added in BattleUnit_MakeParam_GetMonsLevel, so Hi itself
    // is not reached: reference 20 with offsets 1 and 4 gives 21 to 23, then lowered to the limit
    // if above it.
    return Min(Limit, appWrapAdd(appWrapAdd(Reference, Lo), Battle_Random(Hi - Lo)));
}
BATTLE_FUNCTION(BattleUnit_MakeParam_GetFuzzyLv, 2)

int32 BattleUnit_MakeParam_Mons_ConvertBreed(int32 RawBreed)
{
    return _Compact(RawBreeds, RawBreed);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_Mons_ConvertBreed, 1)

int32 BattleUnit_MakeParam_Mons_ConvertBreedCategory(int32 RawCategory)
{
    return _Compact(RawBreedCategories, RawCategory);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_Mons_ConvertBreedCategory, 1)

int32 BattleUnit_MakeParam_Mons_ConvertBreed_to_Slabel_sUNIT_BREED(int32 Breed)
{
    return _Expand(RawBreeds, Breed);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_Mons_ConvertBreed_to_Slabel_sUNIT_BREED, 1)

int32 BattleUnit_MakeParam_Mons_ConvertBreedCategory_to_Slabel_sUNIT_BREED(int32 Category)
{
    return _Expand(RawBreedCategories, Category);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_Mons_ConvertBreedCategory_to_Slabel_sUNIT_BREED, 1)
