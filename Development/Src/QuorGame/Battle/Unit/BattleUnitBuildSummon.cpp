/*
 * Fills the parameter record of a summoned unit layer by layer. For a party character,
 * BattleUnit_MakeParam_SummonPc checks its inputs, stores identity, impressions and weight, runs
 * the base, formation and battle layers in that order, and ends with acting cost, battle level and
 * equipment style. The base and formation layers both go through BattleUnitBuild_FillLayer, with a
 * callback that picks a Calc function for each value. Those functions share the helpers at the
 * top, which read the character's own start row and growth but take the level from the summoner. A
 * monster gets its identity and level here and is then handed to BattleUnit_MakeParam_Mons.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildSummon.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildMonster.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildPlayer.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>

namespace
{
// Applied where the two layers are filled, not inside the Calc functions, so a direct caller of
// those gets the AP charge unclamped.
constexpr int32 ApChargeCap = 999;
constexpr int32 ByteCap = 255;
constexpr int32 LowestLevel = 1;
constexpr int32 HighestSummonLevel = 99;
constexpr int32 WholeHp = 100;
constexpr int32 KindCount = 6;
// Impression kinds of the parameter kinds 0-5, of the AP charge and the first
// attribute and attack-type defence kinds.
constexpr std::array<int32, KindCount> KindImpress = {0, 1, 3, 4, 5, 6};
// This is the number that KindImpress skips between parameter kinds 1 and 2.
constexpr int32 ApChargeImpress = 2;
// The defence type is added to this number, so attribute types 0-3 ask for impression kinds
// 100-103 and attack types 0-4, from the next constant, for 200-204.
constexpr int32 AttrDefImpress = 100;
constexpr int32 AtkTypeDefImpress = 200;

// Reports a bad row on each call, so the builders look the row up first and stop on nullptr before
// they write anything.
const FUnitParamRow* _Summoned(int32 Character)
{
    return BattleRecord_FindRowReported<FUnitParamRow>(PLANDTID_t_unit_param, Character,
                                                       "Invalid t_unit_param index detected.(%d)\n");
}

// The unit_battle_pc row of a party row: nullptr when it has none (its start
// values then read 0).
const FUnitPcRow* _PcOf(const FUnitParamRow& R)
{
    // Uses the lookup that does not report, because a character without a start row is a normal
    // case here.
    return BattleRecord_FindRow<FUnitPcRow>(PLANDTID_unit_battle_pc, R.km_btl_pc_id);
}
const FUnitPcRow* _PcOf(int32 Character)
{
    // For callers that hold just the row number; a bad number is reported by _Summoned and then
    // reads like a missing start row.
    const FUnitParamRow* R = _Summoned(Character);
    return R ? _PcOf(*R) : nullptr;
}

// The start defence of type K of a character, 0 without a start row; a type
// outside 0..Count-1 is reported with Format.
template <size_t N>
int32 _StartDefence(int32 Character, int32 Type, const u_char (FUnitPcRow::*Field)[N], const char* Format)
{
    // N is deduced from the array member that Field points to, so the bound follows the row's
    // declaration. The check has to precede the lookup because Type indexes the array directly
    // below.
    if (Type < 0 || Type >= int32(N))
    {
        Battle_Assert(0, Format, Type);
        return 0;
    }
    const FUnitPcRow* Pc = _PcOf(Character);
    return Pc ? (Pc->*Field)[Type] : 0;
}
int32 _AttrDefStart(int32 Character, int32 Type)
{
    return _StartDefence(Character, Type, &FUnitPcRow::km_attr_def_start, "Invalid attr type! (%d)");
}
int32 _AtkTypeDefStart(int32 Character, int32 Type)
{
    return _StartDefence(Character, Type, &FUnitPcRow::km_type_def_start, "Invalid atk_type_id! (%d)");
}

// The summoned character's value of kind K at the summoner's level, in hundredths.
int32 _ValueAtSummonerLevel(int32 Summoned, int32 SummonerRow, int32 Kind)
{
    // Two characters are mixed on purpose: the growth is that of Summoned, the level that of
    // SummonerRow for the same kind. A summoner without a valid party row counts as level 1, the
    // answer of BattleUnitBuild_ParamLevel for such a row.
    return UnitParam_CalcParam(Summoned, Kind, BattleUnitBuild_ParamLevel(SummonerRow, Kind));
}

// The AP charge in hundredths: the start charge plus the AP value / 1000.
int32 _ApChargeValue(int32 Summoned, int32 SummonerRow)
{
    const FUnitPcRow* Pc = _PcOf(Summoned);
    const int32 Start = Pc ? Pc->km_ap_charge_start : 0;
    // Kind 1 supplies the AP value. The result is scaled by 100 so that callers can treat it like
    // a parameter value: a raw charge of 45 becomes 4500 here, and their V / 100 turns it back
    // into 45.
    return appWrapMul(UnitParam_CalcApChargeBase_Raw(Start, _ValueAtSummonerLevel(Summoned, SummonerRow, 1)),
                      100);
}

bool _IsKind(int32 Kind)
{
    // Callers use Kind as an index into KindImpress right after this check and answer 0 when it
    // fails.
    if (Kind >= 0 && Kind < KindCount)
        return true;
    Battle_Assert(0, "Invalid param_type (%d)", Kind);
    return false;
}

FBattleUnitEquipSlots _StartSlots(const FUnitPcRow& Pc, int32 PcRow)
{
    // The values are matched to the members by position, so their order must follow the
    // declaration of FBattleUnitEquipSlots. PcRow is used for the breed and again as the last
    // value, next to the message formats that print a row.
    return {Pc.km_eq_main_start,
            Pc.km_eq_main_lv_start,
            Pc.km_eq_sub_start,
            Pc.km_eq_sub_lv_start,
            UnitParam_GetBreed(PcRow),
            "Invalid Equipment Label (%d) in Main Slot! :: Slabel_sBTL_PC = %d",
            "Invalid Equipment Lv (%d) in Main Slot! :: Slabel_sBTL_PC = %d",
            PcRow};
}
} // namespace

int32 BattleUnit_MakeParam_SummonPc(int32 Unit, int32 Character, int32 Summoner, int32 Formation, int32 Slot)
{
    // All checks come before the first setter, so a bad unit, summoner or character leaves the
    // unit as it was.
    if (!BattleUnitBuild_CheckUnit(Unit) || !BattleUnitBuild_CheckUnit(Summoner))
        return -1;
    const FUnitParamRow* R = _Summoned(Character);
    if (!R)
        return -1;
    // Read before Unit is written, so the levels still come from the summoner's old row if both
    // arguments name the same unit.
    const int32 SummonerRow = BattleUnit_GetUnitParamId_Direct(Summoner);
    BattleUnit_SetUnitParamId_Direct(Unit, Character);
    // A summoned character has a party row and -1 as its monster id;
    // BattleUnit_MakeParam_SummonMons stores the reverse.
    BattleUnit_SetBtlMonsId_Direct(Unit, -1);
    BattleUnit_SetClass_Direct(Unit, R->km_class_id);
    BattleUnit_SetUnitBreed_Direct(Unit, 0);
    BattleUnit_SetBreedCategory_Direct(Unit, 0);
    for (int32 S = 0; S < UNIT_IMPRESS_SLOT_COUNT; ++S)
        BattleUnit_SetBtlImpress(Unit, S, R->km_add_impress[S]);
    // The impressions are in place before the layers are computed, since the formation layer asks
    // for its bonuses by unit and not by character row.
    BattleUnitBuild_SetJinImpress(Unit, Formation, Slot);
    // Limited to 0-255, so a weight of 300 is stored as 255. It must be stored before the base
    // cost is worked out from it.
    BattleUnit_SetWeight_Direct(Unit, Clamp(PlayerUnit_CalcEquipmentWeight(Character), 0, ByteCap));
    BattleUnit_MakeParam_SummonPc_BaseParam(Unit, Character, SummonerRow);
    BattleUnit_MakeParam_SummonPcJinParam(Unit, Character, SummonerRow, Formation, Slot);
    // Has to follow both layers above, because it builds the battle layer from the formation layer
    // and the base equipment values.
    BattleUnit_MakeParam_PcBattleParam(Unit);
    // Needs the formation speed and the weight, so it cannot move above those steps: speed 60 with
    // weight 45 gives 15, and speed 40 with weight 45 gives 0.
    BattleUnitBuild_SetBaseCost(Unit);
    // The battle level is the current battle rank, not a level of the summoner; the summoner's
    // levels affect the parameters instead.
    BattleUnit_SetBtlLv(Unit, SystemWork_GetBattleRank());
    BattleUnit_SetEQStyle(Unit, R->km_eq_style);
    BattleUnit_MakeParam_EqStyleBtlAp(Unit, R->km_eq_style);
    return -1;
}
// The number equals the function's parameter count in each use of this macro here, so change both
// together.
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPc, 5)

int32 BattleUnit_MakeParam_SummonMons(int32 Unit, int32 Monster, int32 Summoner, int32 Formation, int32 Slot)
{
    if (!BattleUnitBuild_CheckUnit(Unit) || !BattleUnitBuild_CheckUnit(Summoner))
        return -1;
    BattleUnit_SetUnitParamId_Direct(Unit, -1);
    BattleUnit_SetBtlMonsId_Direct(Unit, Monster);
    // The summoner's battle level is brought into 1-99: 0 becomes 1 and 120 becomes 99.
    const int32 Level = Clamp(BattleUnit_GetBtlLv(Summoner), LowestLevel, HighestSummonLevel);
    return BattleUnit_MakeParam_Mons(Unit, Monster, Level, Formation, Slot, WholeHp);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonMons, 5)

int32 BattleUnit_MakeParam_SummonPc_BaseParam(int32 Unit, int32 Summoned, int32 SummonerRow)
{
    const FUnitParamRow* R = _Summoned(Summoned);
    if (!R || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // The callback runs with K from 0 to 5 for parameters, once with 0 for the AP charge, 0 to 3
    // for attribute defences and 0 to 4 for attack-type defences. Its return type is deduced, so
    // each return must give the same integer type.
    BattleUnitBuild_FillLayer(
        Unit, BuildBaseLayer,
        [=](EBuildValue What, int32 K)
        {
            switch (What)
            {
                case EBuildValue::Param:
                    return BattleUnit_MakeParam_SummonPc_CalcBaseParam(Summoned, SummonerRow, K);
                case EBuildValue::ApCharge:
                    return Clamp(BattleUnit_MakeParam_SummonPc_CalcBaseApCharge(Unit, Summoned, SummonerRow),
                                 0, ApChargeCap);
                case EBuildValue::AttrDef:
                    return BattleUnit_MakeParam_SummonPc_CalcBaseAttrDef(Summoned, K);
                case EBuildValue::AtkTypeDef:
                    return BattleUnit_MakeParam_SummonPc_CalcBaseAtkTypeDef(Summoned, K);
            }
            // No enumerator gets here, since each case returns; the line gives the callback a
            // value on every path.
            return 0;
        });
    BattleUnit_MakeParam_SummonPc_BaseEqParam(Unit, Summoned);
    const FUnitPcRow* Pc = _PcOf(*R);
    // Tension is not among the values that BattleUnitBuild_FillLayer stores, so it is written here
    // to the base and the battle layer at once. Without a start row, tension and its style are 0.
    BattleUnit_SetTension_Base(Unit, Pc ? Pc->km_tension_start : 0);
    BattleUnit_SetTension_Direct(Unit, Pc ? Pc->km_tension_start : 0);
    BattleUnit_SetTensionStyle(Unit, Pc ? Pc->km_tension_style : 0);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPc_BaseParam, 3)

int32 BattleUnit_MakeParam_SummonPc_CalcBaseParam(int32 Summoned, int32 SummonerRow, int32 Kind)
{
    if (!_IsKind(Kind))
        return 0;
    const int32 V = _ValueAtSummonerLevel(Summoned, SummonerRow, Kind);
    // V is in hundredths and the bonus function receives it undivided, while the value itself
    // drops its fraction: V = 12345 with a bonus of 10 gives 123 + 10 = 133.
    return appWrapAdd(UnitParam_CalcParam_GetParamPlus_Now(Summoned, V, KindImpress[size_t(Kind)]), V / 100);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPc_CalcBaseParam, 3)

int32 BattleUnit_MakeParam_SummonPc_CalcBaseApCharge(int32 /*Unit*/, int32 Summoned, int32 SummonerRow)
{
    const int32 V = _ApChargeValue(Summoned, SummonerRow);
    return appWrapAdd(UnitParam_CalcParam_GetParamPlus_Now(Summoned, V, ApChargeImpress), V / 100);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPc_CalcBaseApCharge, 3)

int32 BattleUnit_MakeParam_SummonPc_CalcBaseAttrDef(int32 Summoned, int32 Type)
{
    const int32 V = _AttrDefStart(Summoned, Type);
    return appWrapAdd(UnitParam_CalcParam_GetParamPlus_Now(Summoned, V, AttrDefImpress + Type), V / 100);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPc_CalcBaseAttrDef, 2)

int32 BattleUnit_MakeParam_SummonPc_CalcBaseAtkTypeDef(int32 Summoned, int32 Type)
{
    const int32 V = _AtkTypeDefStart(Summoned, Type);
    return appWrapAdd(UnitParam_CalcParam_GetParamPlus_Now(Summoned, V, AtkTypeDefImpress + Type), V / 100);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPc_CalcBaseAtkTypeDef, 2)

int32 BattleUnit_MakeParam_SummonPc_BaseEqParam(int32 Unit, int32 Summoned)
{
    const FUnitParamRow* R = _Summoned(Summoned);
    // Stops quietly for a character without a start row. The slot steps below look the same row up
    // again with a report, so this test keeps that normal case out of the log.
    if (!R || !_PcOf(*R))
        return -1;
    BattleUnit_MakeParam_SummonPc_BaseEqParam_MainSlot(Unit, R->km_btl_pc_id);
    BattleUnit_MakeParam_SummonPc_BaseEqParam_SubSlot(Unit, R->km_btl_pc_id);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPc_BaseEqParam, 2)

// The slot steps of a start row: the row and the unit checked, then the shared step.
#define VDK_SUMMON_SLOT_STEP(Name, Step)                                                                     \
    int32 Name(int32 Unit, int32 PcRow)                                                                      \
    {                                                                                                        \
        const FUnitPcRow* Pc = BattleRecord_FindRowReported<FUnitPcRow>(                                     \
            PLANDTID_unit_battle_pc, PcRow, "Invalid Slabel_sBTL_PC detected.(%d)\n");                       \
        if (Pc && BattleUnitBuild_CheckUnit(Unit))                                                           \
            Step(Unit, _StartSlots(*Pc, PcRow));                                                             \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
VDK_SUMMON_SLOT_STEP(BattleUnit_MakeParam_SummonPc_BaseEqParam_MainSlot, BattleUnitBuild_MainSlot)
VDK_SUMMON_SLOT_STEP(BattleUnit_MakeParam_SummonPc_BaseEqParam_SubSlot, BattleUnitBuild_SubSlot)
VDK_SUMMON_SLOT_STEP(BattleUnit_MakeParam_SummonPc_BaseEqParam_SubWeapon, BattleUnitBuild_SubWeapon)
VDK_SUMMON_SLOT_STEP(BattleUnit_MakeParam_SummonPc_BaseEqParam_Shield, BattleUnitBuild_Shield)
#undef VDK_SUMMON_SLOT_STEP

int32 BattleUnit_MakeParam_SummonPcJinParam(int32 Unit, int32 Summoned, int32 SummonerRow, int32 Formation,
                                            int32 Slot)
{
    if (!_Summoned(Summoned) || !BattleUnitBuild_CheckUnit(Unit))
        return -1;
    // This layer is not derived from the stored base layer. It starts again from the same growth
    // and start values, but takes its bonuses from UnitBtlMons_CalcParamPlus_Jin and adds the
    // position correction. A change to the base formulas therefore has to be repeated in the
    // functions called here.
    BattleUnitBuild_FillLayer(
        Unit, BuildJinLayer,
        [=](EBuildValue What, int32 K)
        {
            switch (What)
            {
                case EBuildValue::Param:
                    return BattleUnit_MakeParam_SummonPcJinParam_CalcParam(Unit, Summoned, SummonerRow, K,
                                                                           Formation, Slot);
                case EBuildValue::ApCharge:
                    return Clamp(
                        BattleUnit_MakeParam_SummonPcJinParam_CalcApCharge(Unit, Summoned, SummonerRow), 0,
                        ApChargeCap);
                case EBuildValue::AttrDef:
                    return BattleUnit_MakeParam_SummonPcJinParam_CalcAttrDef(Unit, Summoned, K);
                case EBuildValue::AtkTypeDef:
                    return BattleUnit_MakeParam_SummonPcJinParam_CalcTypeDef(Unit, Summoned, K);
            }
            return 0;
        });
    // Comes after the fill, which stores complete values and would overwrite anything put into
    // them earlier.
    BattleUnitBuild_FoldJinEqParam(Unit, Formation, Slot);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPcJinParam, 5)

int32 BattleUnit_MakeParam_SummonPcJinParam_CalcParam(int32 Unit, int32 Summoned, int32 SummonerRow,
                                                      int32 Kind, int32 Formation, int32 Slot)
{
    if (!_IsKind(Kind))
        return 0;
    const int32 V = _ValueAtSummonerLevel(Summoned, SummonerRow, Kind);
    // The bonus is part of W, so the position correction below scales the bonus as well as the
    // grown value.
    const int32 W = appWrapAdd(UnitBtlMons_CalcParamPlus_Jin(Unit, V, KindImpress[size_t(Kind)]), V / 100);
    // Strength, magic and speed follow the unit's place in the formation.
    const bool bPlaced = Kind >= 2 && Kind <= 4;
    // The correction is a percentage, multiplied before dividing to keep precision: W = 250 at 110
    // gives 27500 / 100 = 275, and 33 at 110 gives 36 after truncation. Kinds 0, 1 and 5 keep W
    // unchanged.
    return bPlaced ? appWrapMul(W, BattleJin_GetPositionHosei(Formation, Slot, Kind)) / 100 : W;
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPcJinParam_CalcParam, 6)

int32 BattleUnit_MakeParam_SummonPcJinParam_CalcApCharge(int32 Unit, int32 Summoned, int32 SummonerRow)
{
    const int32 V = _ApChargeValue(Summoned, SummonerRow);
    // Takes no formation or slot, so the AP charge gets the unit's bonus but no position
    // correction.
    return appWrapAdd(UnitBtlMons_CalcParamPlus_Jin(Unit, V, ApChargeImpress), V / 100);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPcJinParam_CalcApCharge, 3)

int32 BattleUnit_MakeParam_SummonPcJinParam_CalcAttrDef(int32 Unit, int32 Summoned, int32 Type)
{
    // Same start defence as in the base layer; the two results differ just by where the bonus
    // comes from.
    const int32 V = _AttrDefStart(Summoned, Type);
    return appWrapAdd(UnitBtlMons_CalcParamPlus_Jin(Unit, V, AttrDefImpress + Type), V / 100);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPcJinParam_CalcAttrDef, 3)

int32 BattleUnit_MakeParam_SummonPcJinParam_CalcTypeDef(int32 Unit, int32 Summoned, int32 Type)
{
    const int32 V = _AtkTypeDefStart(Summoned, Type);
    return appWrapAdd(UnitBtlMons_CalcParamPlus_Jin(Unit, V, AtkTypeDefImpress + Type), V / 100);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_SummonPcJinParam_CalcTypeDef, 3)
