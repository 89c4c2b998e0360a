#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitClass.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"

namespace
{
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;
using FStyleRow = FQuorPlanDataequipment_eqstyleSt;

constexpr int32 ClassImpressCount = 4;
constexpr int32 StyleBits = 0x7F;

// eq_set of each breed 0-3.
constexpr u_char FEquipmentCategorySizeRow::*GBreedSets[] = {
    &FEquipmentCategorySizeRow::km_eq_set_breed0, &FEquipmentCategorySizeRow::km_eq_set_breed1,
    &FEquipmentCategorySizeRow::km_eq_set_breed2, &FEquipmentCategorySizeRow::km_eq_set_breed3};

// Style of a set value, one-handed and two-handed pieces (index: set 0-4).
constexpr int32 GOneHandedStyle[] = {-1, 1, 0, 4, 5};
constexpr int32 GTwoHandedStyle[] = {-1, 3, -1, -1, 6};

const FUnitParamRow* _Unit(int32 Unit)
{
    return BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Unit);
}
int32 _Breed(const FUnitParamRow& R)
{
    return UnitParam_GetBreed(R.km_btl_pc_id);
}

// The enabled-style bits of a unit row (bits 0-6 of the word at 184).
int32 _StyleBits(const FUnitParamRow& R)
{
    return R.km_style_oh_oh | R.km_style_oh_th << 1 | R.km_style_oh_ww << 2 | R.km_style_th_th << 3 |
           R.km_style_s_fw << 4 | R.km_style_s_oh << 5 | R.km_style_s_th << 6;
}
void _SetStyleBits(FUnitParamRow& R, int32 Bits)
{
    R.km_style_oh_oh = Bits & 1;
    R.km_style_oh_th = (Bits >> 1) & 1;
    R.km_style_oh_ww = (Bits >> 2) & 1;
    R.km_style_th_th = (Bits >> 3) & 1;
    R.km_style_s_fw = (Bits >> 4) & 1;
    R.km_style_s_oh = (Bits >> 5) & 1;
    R.km_style_s_th = (Bits >> 6) & 1;
}

// The equipment_data row worn in a slot's record (-1 when empty or not a piece).
int32 _WornRow(int32 Record)
{
    const auto* W = BattleRecord_FindRow<const FQuorPlanDatat_unit_equipment_weaponSt>(
        PLANDTID_t_unit_equipment_weapon, Record);
    return W ? Equipment_RowOfKey(W->km_eq_globalkey) : -1;
}

// What the styles are chosen from: the styles of both pieces, the shield
// type of the sub piece and the current style.
struct FWorn
{
    int32 Main = -1;
    int32 Sub = -1;
    int32 Shield = 0;
    int32 Current = 0;
};
FWorn _Worn(const FUnitParamRow& R, int32 Breed)
{
    FWorn W;
    const int32 Main = _WornRow(R.km_eq_id_main);
    const int32 Sub = _WornRow(R.km_eq_id_sub);
    W.Main = Main < 0 ? -1 : Weapon_GetEqStyle(Main, Breed);
    W.Sub = Sub < 0 ? -1 : Weapon_GetEqStyle(Sub, Breed);
    W.Shield = Sub < 0 ? 0 : Weapon_GetShieldType_Raw(Sub, Breed);
    W.Current = R.km_eq_style;
    return W;
}

int32 Bit(int32 Style)
{
    return 1 << Style;
}

// The class's impress flag (one-hand change at 12, two-hand change at 11):
// 1 as soon as one entry has it, else the flag of the last entry read.
int32 _ClassHasFlag(int32 Class, u_char FImpressRow::*Flag)
{
    int32 Last = 0;
    for (int32 N = 1; N <= ClassImpressCount; ++N)
    {
        const int32 Impress = ClassUtil_GetClassBonus(Class, N);
        if (Impress == -1)
            continue;
        const FImpressRow* I =
            BattleRecord_FindRow<const FImpressRow>(PLANDTID_battle_specials_impress, Impress);
        Last = I ? int32(I->*Flag) : 0;
        if (Last == 1)
            return 1;
    }
    return Last;
}

const FStyleRow* _StyleRow(int32 Style)
{
    return BattleRecord_FindRow<const FStyleRow>(PLANDTID_equipment_eqstyle, Style);
}
} // namespace

int32 Weapon_GetEqSet(int32 Row, int32 Breed)
{
    if (Breed < 0 || Breed >= int32(std::size(GBreedSets)))
    {
        Battle_Assert(0, "Invalid Slabel_sUNIT_BREED");
        return -1;
    }
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    const FEquipmentCategorySizeRow* C = R ? Equipment_FindCategorySizeRow(R->km_category_size_row) : nullptr;
    return C ? int32(C->*GBreedSets[Breed]) : -1;
}
BATTLE_FUNCTION(Weapon_GetEqSet, 2)

int32 Weapon_GetEqStyle(int32 Row, int32 Breed)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    const FEquipmentCategorySizeRow* C = R ? Equipment_FindCategorySizeRow(R->km_category_size_row) : nullptr;
    if (!C || C->km_category_other_6 == 1 || C->km_category_other_7 == 1)
        return -1;
    const int32 Set = Weapon_GetEqSet(Row, Breed);
    if (Set < 0 || Set >= int32(std::size(GOneHandedStyle)))
        return -1;
    return C->km_two_handed == 1 ? GTwoHandedStyle[Set] : GOneHandedStyle[Set];
}
BATTLE_FUNCTION(Weapon_GetEqStyle, 2)

int32 Weapon_GetEqStyle_from_Globalkey(int32 Key, int32 Breed)
{
    const int32 Row = Equipment_RowOfSheetKey(Key);
    if (Row < 0)
    {
        Battle_Assert(0, "Invalid equip_globalkey!");
        return -1;
    }
    return Weapon_GetEqStyle(Row, Breed);
}
BATTLE_FUNCTION(Weapon_GetEqStyle_from_Globalkey, 2)

int32 Weapon_GetShieldType_Raw(int32 Row, int32 Breed)
{
    switch (Weapon_GetEqSet(Row, Breed))
    {
        case 10:
            return 1;
        case 20:
            return 2;
        case 30:
            return 3;
        default:
            return 0;
    }
}
BATTLE_FUNCTION(Weapon_GetShieldType_Raw, 2)

int32 Weapon_GetShieldType(int32 Key, int32 Unit)
{
    const int32 Row = Equipment_RowOfKey(Key);
    const FUnitParamRow* R = _Unit(Unit);
    return Row < 0 || !R ? 0 : Weapon_GetShieldType_Raw(Row, _Breed(*R));
}
BATTLE_FUNCTION(Weapon_GetShieldType, 2)

int32 Weapon_CheckTwoHanded_Raw(int32 Unit, int32 Row)
{
    const FUnitParamRow* R = _Unit(Unit);
    if (!R)
        return 0;
    const int32 Style = Weapon_GetEqStyle(Row, _Breed(*R));
    return Style == 1 || Style == 3 || Style == 5 || Style == 6 ? 1 : 0;
}
BATTLE_FUNCTION(Weapon_CheckTwoHanded_Raw, 2)

int32 Weapon_CheckTwoHanded(int32 Unit, int32 Key)
{
    return Equipment_ForKey(Key, 0, [Unit](int32 Row) { return Weapon_CheckTwoHanded_Raw(Unit, Row); });
}
BATTLE_FUNCTION(Weapon_CheckTwoHanded, 2)

int32 EqStyle_SetEnable(int32 Unit, int32 Style, int32 On)
{
    FUnitParamRow* R = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Unit);
    if (R && Style >= 0 && Style < EQUIPMENT_STYLE_COUNT)
        _SetStyleBits(*R, (_StyleBits(*R) & ~Bit(Style)) | ((On & 1) << Style));
    return -1;
}
BATTLE_FUNCTION(EqStyle_SetEnable, 3)

int32 EqStyle_EnableCheck(int32 Unit)
{
    FUnitParamRow* R = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Unit);
    if (!R)
        return -1;
    const int32 Breed = _Breed(*R);
    if (!Weapon_CheckBreedIsHuman(Breed))
        return -1;
    const FWorn W = _Worn(*R, Breed);
    const bool bOh = EqStyle_EnableCheck_HaveEnableOh(Unit) != 0;
    const bool bTh = EqStyle_EnableCheck_HaveEnableTh(Unit) != 0;
    int32 Bits = 0;
    auto Set = [&Bits](int32 Style, bool bOn) { Bits = bOn ? Bits | Bit(Style) : Bits & ~Bit(Style); };
    switch (W.Main)
    {
        case 0:
            if (W.Sub == -1 && W.Current == 0)
            {
                Set(0, true);
                Set(1, bTh && W.Shield == 0);
            }
            else if (W.Sub == -1 && W.Current == 1)
            {
                Set(0, bOh);
                Set(1, true);
                if (W.Shield != 0)
                    Battle_Assert(
                        0, "EqStyle_EnableCheck : current style is two-handed but shield is equiped..%d",
                        Unit);
            }
            else if (W.Sub == 0)
            {
                Set(2, bOh);
                Set(0, bOh);
                Set(1, bTh);
                if (W.Current >= 0 && W.Current <= 2)
                    Set(W.Current, true);
            }
            break;
        case 1:
        case 3:
        case 5:
        case 6:
            Set(W.Main, true);
            break;
        case 4:
            if (W.Sub == 4)
            {
                Set(4, bTh);
                Set(5, bTh);
                if (W.Current == 4 || W.Current == 5)
                    Set(W.Current, true);
            }
            break;
        default:
            break;
    }
    _SetStyleBits(*R, Bits & StyleBits);
    return -1;
}
BATTLE_FUNCTION(EqStyle_EnableCheck, 1)

int32 Script_EqStyle_EnableCheck(int32 Unit)
{
    return EqStyle_EnableCheck(Unit);
}
BATTLE_FUNCTION(Script_EqStyle_EnableCheck, 1)

int32 EqStyle_EnableCheck2(int32 Unit, int32 Style)
{
    const FUnitParamRow* R = _Unit(Unit);
    if (!R)
        return 0;
    const int32 Breed = _Breed(*R);
    if (!Weapon_CheckBreedIsHuman(Breed))
        return 0;
    const FWorn W = _Worn(*R, Breed);
    bool bOk = false;
    switch (Style)
    {
        case 0:
            bOk = W.Main == 0;
            break;
        case 1:
            bOk = W.Main == 1 || (W.Main == 0 && (W.Sub == 0 || (W.Sub == -1 && W.Shield == 0)));
            break;
        case 2:
            bOk = W.Main == 0 && W.Sub == 0;
            break;
        case 3:
            bOk = W.Main == 3;
            break;
        case 4:
            bOk = W.Main == 4 && W.Sub == 4;
            break;
        case 5:
            bOk = W.Main == 5 || W.Main == 4;
            break;
        case 6:
            bOk = W.Main == 6;
            break;
        default:
            break;
    }
    return bOk ? 1 : 0;
}
BATTLE_FUNCTION(EqStyle_EnableCheck2, 2)

int32 EqStyle_EnableCheck_HaveEnableOh_Raw(int32 Class)
{
    return _ClassHasFlag(Class, &FImpressRow::km_eqstyle_change_oh);
}
BATTLE_FUNCTION(EqStyle_EnableCheck_HaveEnableOh_Raw, 1)

int32 EqStyle_EnabelCheck_HaveEnableTh_Raw(int32 Class)
{
    return _ClassHasFlag(Class, &FImpressRow::km_eqstyle_change_th);
}
BATTLE_FUNCTION(EqStyle_EnabelCheck_HaveEnableTh_Raw, 1)

int32 EqStyle_EnableCheck_HaveEnableOh(int32 Unit)
{
    const FUnitParamRow* R = _Unit(Unit);
    return !R || R->km_class_id == -1 ? 0 : EqStyle_EnableCheck_HaveEnableOh_Raw(R->km_class_id);
}
BATTLE_FUNCTION(EqStyle_EnableCheck_HaveEnableOh, 1)

int32 EqStyle_EnableCheck_HaveEnableTh(int32 Unit)
{
    const FUnitParamRow* R = _Unit(Unit);
    return !R || R->km_class_id == -1 ? 0 : EqStyle_EnabelCheck_HaveEnableTh_Raw(R->km_class_id);
}
BATTLE_FUNCTION(EqStyle_EnableCheck_HaveEnableTh, 1)

int32 EqStyle_EnableCheck_GetChangeOh(int32 ImpressRow)
{
    const auto* I = BattleRecord_FindRow<const FImpressRow>(PLANDTID_battle_specials_impress, ImpressRow);
    return I ? I->km_eqstyle_change_oh : 0;
}
BATTLE_FUNCTION(EqStyle_EnableCheck_GetChangeOh, 1)

int32 EqStyle_EnableCheck_GetChangeTh(int32 ImpressRow)
{
    const auto* I = BattleRecord_FindRow<const FImpressRow>(PLANDTID_battle_specials_impress, ImpressRow);
    return I ? I->km_eqstyle_change_th : 0;
}
BATTLE_FUNCTION(EqStyle_EnableCheck_GetChangeTh, 1)

#define VDK_EQSTYLE_FIELDS(X)                                                                                \
    X(motion_type)                                                                                           \
    X(skill_growth_offset)                                                                                   \
    X(tatakau_1)                                                                                             \
    X(tatakau_2)                                                                                             \
    X(tatakau_3)
#define VDK_EQSTYLE_FIELD_DEFINE(Field)                                                                      \
    int32 EquipmentEQStyle_Get_##Field(int32 Style)                                                          \
    {                                                                                                        \
        const FStyleRow* R = _StyleRow(Style);                                                               \
        return R ? int32(R->km_##Field) : 0;                                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(EquipmentEQStyle_Get_##Field, 1)
VDK_EQSTYLE_FIELDS(VDK_EQSTYLE_FIELD_DEFINE)
#undef VDK_EQSTYLE_FIELD_DEFINE
