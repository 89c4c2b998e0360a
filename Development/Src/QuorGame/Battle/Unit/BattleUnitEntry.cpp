/*
 * Fills the battle rows of units entering a fight, starts loading their models and creates those
 * models step by step. Setup clears a row, copies the stats and sets the positions; the preload
 * functions then store a create type and a preload id in it, and BattleUnit_PreloadStep polls that
 * id and creates the model. Setup has to come first, because the party preload reads km_id_pc from
 * the row and the step skips rows whose km_is_entry is 0. The t_unit_battle row is the only link
 * between these stages.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitEntry.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildMonster.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildPlayer.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildSummon.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/MonsterBattleParam.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FCharaRow = FQuorPlanDataunit_charactersSt;
using FMonsterRow = FQuorPlanDataunit_battle_monsterSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FWeaponRow = FQuorPlanDatat_unit_equipment_weaponSt;

// No preload is pending: BattleUnit_PreloadStep passes over a unit with this id.
constexpr int32 PreloadNone = -1;
// An id that counts as finished without asking the game side.
constexpr int32 PreloadNoWait = -2;
constexpr int32 StartCtRate = 25;
constexpr int32 StartTension = 128;
constexpr int32 MonsterWeight = 100;
constexpr int32 WholeHp = 100;
// This and EntryModelSummon are bits of km_is_entry_model and can be held together: a summoned
// unit starts at 2 and becomes 3 once its model exists.
constexpr int32 EntryModelCreated = 1;
constexpr int32 EntryModelSummon = 2;
constexpr int32 SummonFormation = 329;
constexpr int32 EquipmentSheet = PLANDTID_equipment_data;
constexpr const char* BadCreateTypeText = "Fatal erorr.(model create type is invalid).\n";

// Kept in km_create_type from preload until creation, where it picks the game-side call and
// decides whether the equipment is set up by a separate call.
enum ECreateType : int32
{
    CreateAtStart = 0,
    CreateReinforce = 1,
    CreateEvent = 2,
};

FUnitBattleRow* _UnitRow(int32 Unit)
{
    return BattleRecord_FindRowReported<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit,
                                                        "Invalid unit index.(%d)\n");
}

const FUnitParamRow* _ParamRow(int32 Character)
{
    return BattleRecord_FindRowReported<FUnitParamRow>(PLANDTID_t_unit_param, Character,
                                                       "Invalid t_unit_param index.(%d)\n");
}

// Model ids of a party weapon (a t_unit_equipment_weapon row): both of its
// equipment_data row, -1 each without a weapon or with a key of another sheet.
struct FWeaponModels
{
    int32 First = -1;
    int32 Second = -1;
};
FWeaponModels _PartyWeaponModels(int32 Weapon)
{
    // An empty slot leaves before the reporting lookup, so having no weapon is not reported.
    if (Weapon < 0)
        return {};
    const auto* W = BattleRecord_FindRowReported<FWeaponRow>(PLANDTID_t_unit_equipment_weapon, Weapon,
                                                             "Invalid t_unit_equipment_weapon index.(%d)\n");
    if (!W || W->km_eq_globalkey < 0)
        return {};
    const int32 Key = W->km_eq_globalkey;
    const int32 Sheet = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Key);
    Battle_Assert(Sheet == EquipmentSheet, "Invalid EQ found.");
    // The row number is only meaningful on the sheet the key names, so a key of another sheet must
    // not be used to index equipment_data.
    if (Sheet != EquipmentSheet)
        return {};
    const int32 Row = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, Key);
    const auto* E = BattleRecord_FindRowReported<FEquipmentRow>(EquipmentSheet, Row,
                                                                "Invalid equipment_data index.(%d)\n");
    if (!E)
        return {};
    return {E->km_model_row, E->km_model_row_2};
}

// Corrected value of a monster parameter at the level: the first-band growth
// type of the parameter applied to its base.
int32 _Corrected(int32 Monster, int32 Type, int32 Level, int32 Base)
{
    // Type selects the parameter. BattleUnitMons_CopyParam_Direct uses 0 for HP, 1 for AP and 2 to
    // 5 for str, mgc, spd and idn; the type and the base handed in have to belong together.
    const int32 Growth = UnitBtlMons_GetBaseParamGrowthType(Monster, Type, 1);
    return Battle_Builtin(EBuiltin::_Prog_GrowthPara_GetCorrectionByLevel, 3, Growth, Level, Base);
}

// Creates the model of Unit (side 0 party, 1 monsters); true when the game
// side made one. A bad create_type or a refusal is reported.
bool _CreateModel(int32 Unit, int32 Side, int32 Union, int32 Slot)
{
    FUnitBattleRow* U = _UnitRow(Unit);
    if (!U)
        return false;
    const bool bMonster = Side != 0;
    // The character row comes from the monster row on side 1 and from the party parameter row on
    // side 0. It stays at -1 if that source row is missing.
    int32 CharaRow = -1;
    if (bMonster)
    {
        if (const FMonsterRow* M = BattleUnitEntry_MonsterRow(U->km_id_mons))
            CharaRow = M->km_chara_id;
    }
    else if (const FUnitParamRow* P = _ParamRow(U->km_id_pc))
        CharaRow = P->km_chara_pc_id;
    const FCharaRow* C = BattleUnitEntry_CharaRow(CharaRow);
    if (!C)
        return false;
    // A character that does not use the cylinder passes 0 for both sizes, whatever its row holds.
    const int32 Radius = C->km_use_cylinder ? C->km_cylinder_radius : 0;
    const int32 Height = C->km_use_cylinder ? C->km_cylinder_height : 0;
    const int32 Material = C->km_default_material_id;
    // The model and equipment calls below take this id, built from side, union and slot, and not
    // the row index Unit.
    const int32 UnitId = Battle_Builtin(EBuiltin::_Prog_MakeUnitId, 3, Side, Union, Slot);
    int32 Answer = -1;
    switch (U->km_create_type)
    {
        case CreateAtStart:
        case CreateEvent:
            Answer = Battle_Builtin(
                U->km_create_type == CreateAtStart ? EBuiltin::_Prog_CreateUnitModel
                                                   : EBuiltin::_Prog_CreateUnitModelReinForceEvent,
                8, UnitId, CharaRow, U->km_pos_x, U->km_pos_y, U->km_angle, Radius, Height, Material);
            // A refused model gets no equipment; the break leads to the report after the switch.
            if (Answer == -1)
                break;
            if (bMonster)
                MonsterEquipment_Setup(U->km_id_mons, U->km_eq_style, UnitId);
            else
                Equipment_Setup(U->km_id_pc, C->km_breed, U->km_eq_style, UnitId);
            break;
        case CreateReinforce:
            // A reinforcement gets no equipment call afterwards, so the ids for it travel in the
            // creation call itself. The last arguments differ by side: monster id, style and -1
            // for a monster, but party id, breed and style for a party unit. The -1 fills the
            // twelfth place.
            Answer =
                bMonster
                    ? Battle_Builtin(EBuiltin::_Prog_CreateUnitModelReinForce, 12, UnitId, CharaRow,
                                     U->km_pos_x, U->km_pos_y, U->km_angle, Radius, Height, Material, Side,
                                     int32(U->km_id_mons), int32(U->km_eq_style), -1)
                    : Battle_Builtin(EBuiltin::_Prog_CreateUnitModelReinForce, 12, UnitId, CharaRow,
                                     U->km_pos_x, U->km_pos_y, U->km_angle, Radius, Height, Material, Side,
                                     int32(U->km_id_pc), int32(C->km_breed), int32(U->km_eq_style));
            break;
        default:
            Battle_Assert(0, BadCreateTypeText);
            // Leaving here keeps a bad type to one report; going on would also report a refused
            // model.
            return false;
    }
    Battle_Assert(Answer != -1, "Unit model could not be created.(unitIdx = %d)\n", Unit);
    return Answer != -1;
}

// The unit of a side-local pair, or -1 (reported) for a bad one.
int32 _PairUnit(int32 bPlayer, int32 Union, int32 Slot)
{
    // bPlayer is 1 for the party and 0 for monsters, the reverse of the Side that _CreateModel
    // takes.
    return BattleUnit_GetDirectIndex(bPlayer, Union, Slot);
}

// Creates the model of the unit of a side-local pair (a bad pair reported).
int32 _CreateModelOfPair(int32 bPlayer, int32 Union, int32 Slot)
{
    const int32 Unit = _PairUnit(bPlayer, Union, Slot);
    // The flag is turned round here: bPlayer 1 becomes side 0. Passing it on unchanged would look
    // for a party unit's character in the monster sheet.
    if (Unit >= 0)
        _CreateModel(Unit, bPlayer ? 0 : 1, Union, Slot);
    return -1;
}
} // namespace

const FQuorPlanDataunit_battle_monsterSt* BattleUnitEntry_MonsterRow(int32 Monster)
{
    return BattleRecord_FindRowReported<FMonsterRow>(PLANDTID_unit_battle_monster, Monster,
                                                     "Invalid unit_battle_monster index.(%d)\n");
}

const FQuorPlanDataunit_charactersSt* BattleUnitEntry_CharaRow(int32 Row)
{
    return BattleRecord_FindRowReported<FCharaRow>(PLANDTID_unit_characters, Row,
                                                   "Invalid unit_characters index.(%d)\n");
}

// ---- Setup ----

int32 BattleUnitPlayer_SetupUnitParam(int32 Union, int32 Slot, int32 Character, int32 X, int32 Y, int32 Angle,
                                      int32 JinX, int32 JinY)
{
    const int32 Unit = _PairUnit(1, Union, Slot);
    // The pair forms of setup answer 1 for a bad pair and 0 otherwise, unlike the direct forms,
    // which answer -1 in either case.
    if (Unit < 0)
        return 1;
    BattleUnitPlayer_SetupUnitParam_Direct(Unit, Character, X, Y, Angle, JinX, JinY);
    return 0;
}
BATTLE_FUNCTION(BattleUnitPlayer_SetupUnitParam, 8)

int32 BattleUnitPlayer_SetupUnitParam_Direct(int32 Unit, int32 Character, int32 X, int32 Y, int32 Angle,
                                             int32 JinX, int32 JinY)
{
    FUnitBattleRow* U = _UnitRow(Unit);
    if (!U)
        return -1;
    // The clear has to come before any field is written, or it could wipe what the steps below put
    // in the row.
    BattleUnit_ClearUnitParam_Direct(Unit);
    U->km_is_entry = 1;
    BattleUnitPlayer_CopyParam_Direct(Unit, Character);
    BattleUnitPlayer_SetunitCollisionWeight_Direct(Unit, Character);
    // Weapon preparation goes by the character, whose parameter row names the main and sub
    // weapons, and not by the unit.
    BattleUnitPlayer_InitEquipmentWeaponParam(Character);
    Script_SetUnitRetPosition_Direct(Unit, X, Y);
    BattleUnit_SetFirstPosition_Direct(Unit, X, Y, Angle);
    BattleUnit_SetJinOffsetPosition_Direct(Unit, JinX, JinY);
    // Runs last, once the row holds its stats, collision weight and positions.
    BattleUnit_MakeParam_Pc(Unit, Character);
    return -1;
}
BATTLE_FUNCTION(BattleUnitPlayer_SetupUnitParam_Direct, 7)

int32 BattleUnitMons_SetupUnitParam(int32 Union, int32 Slot, int32 Monster, int32 Level, int32 HpPercent,
                                    int32 X, int32 Y, int32 Angle, int32 Formation, int32 JinX, int32 JinY,
                                    int32 Style)
{
    const int32 Unit = _PairUnit(0, Union, Slot);
    if (Unit < 0)
        return 1;
    BattleUnitMons_SetupUnitParam_Direct(Unit, Monster, Level, HpPercent, X, Y, Angle, Formation, JinX, JinY,
                                         Style);
    // For monsters this step belongs to the pair form, since it needs the slot. A direct monster
    // setup ends with the filled row, whereas the direct party setup includes its own
    // BattleUnit_MakeParam_Pc.
    BattleUnit_MakeParam_Mons(Unit, Monster, Level, Formation, Slot, HpPercent);
    return 0;
}
BATTLE_FUNCTION(BattleUnitMons_SetupUnitParam, 12)

int32 BattleUnitMons_SetupUnitParam_Direct(int32 Unit, int32 Monster, int32 Level, int32 HpPercent, int32 X,
                                           int32 Y, int32 Angle, int32 /*Formation*/, int32 JinX, int32 JinY,
                                           int32 Style)
{
    FUnitBattleRow* U = _UnitRow(Unit);
    if (!U)
        return -1;
    BattleUnit_ClearUnitParam_Direct(Unit);
    U->km_is_entry = 1;
    BattleUnitMons_CopyParam_Direct(Unit, Monster, Level, HpPercent);
    Script_SetUnitRetPosition_Direct(Unit, X, Y);
    BattleUnit_SetFirstPosition_Direct(Unit, X, Y, Angle);
    BattleUnit_SetJinOffsetPosition_Direct(Unit, JinX, JinY);
    // The monster copy does not write a style, so it is taken from the caller; a party unit gets
    // its style from its parameter row.
    U->km_eq_style = decltype(U->km_eq_style)(Style);
    return -1;
}
BATTLE_FUNCTION(BattleUnitMons_SetupUnitParam_Direct, 11)

int32 BattleUnitPlayer_CopyParam_Direct(int32 Unit, int32 Character)
{
    FUnitBattleRow* U = _UnitRow(Unit);
    const FUnitParamRow* R = _ParamRow(Character);
    if (!U || !R)
        return -1;
    U->km_id_pc = decltype(U->km_id_pc)(Character);
    U->km_is_entry = 1;
    // Both maximum and current HP take the parameter row's present value, so the unit enters with
    // full HP. AP is treated in the same way.
    U->km_hp_max = U->km_hp_now = R->km_hp_now;
    U->km_ap_max = U->km_ap_now = R->km_ap_now;
    U->km_hp_exp2 = U->km_ap_exp2 = 0;
    U->km_ap_charge = R->km_ap_charge_now;
    U->km_eq_style = R->km_eq_style;
    U->km_style_oh_oh = R->km_style_oh_oh;
    U->km_style_oh_th = R->km_style_oh_th;
    U->km_style_oh_ww = R->km_style_oh_ww;
    U->km_style_th_th = R->km_style_th_th;
    U->km_style_s_fw = R->km_style_s_fw;
    U->km_style_s_oh = R->km_style_s_oh;
    U->km_style_s_th = R->km_style_s_th;
    U->km_style_eqs_reserve = 0;
    U->km_str = R->km_str_now;
    U->km_mgc = R->km_mgc_now;
    U->km_spd = R->km_spd_now;
    U->km_idn = R->km_idn_now;
    // The exp2 fields start from 0 on every entry, so nothing from the row's former use carries
    // over.
    U->km_str_exp2 = U->km_mgc_exp2 = U->km_spd_exp2 = U->km_idn_exp2 = 0;
    U->km_attr_def_zan = R->km_attr_def_zan_now;
    U->km_attr_def_da = R->km_attr_def_da_now;
    U->km_attr_def_syo = R->km_attr_def_syo_now;
    U->km_attr_def_kan = R->km_attr_def_kan_now;
    U->km_type_def_fire = R->km_type_def_fire_now;
    U->km_type_def_thunder = R->km_type_def_thunder_now;
    U->km_type_def_ice = R->km_type_def_ice_now;
    U->km_type_def_acid = R->km_type_def_acid_now;
    U->km_type_def_poison = R->km_type_def_poison_now;
    U->km_ct1_start = U->km_ct1_auto = U->km_ct2_start = U->km_ct2_auto = StartCtRate;
    U->km_tension = StartTension;
    U->km_weight = R->km_weight_now;
    return -1;
}
BATTLE_FUNCTION(BattleUnitPlayer_CopyParam_Direct, 2)

int32 BattleUnitMons_CopyParam_Direct(int32 Unit, int32 Monster, int32 Level, int32 HpPercent)
{
    FUnitBattleRow* U = _UnitRow(Unit);
    const FMonsterRow* M = BattleUnitEntry_MonsterRow(Monster);
    if (!U || !M)
        return -1;
    U->km_id_mons = decltype(U->km_id_mons)(Monster);
    // Marks the row as belonging to no party character. The party copy, in turn, leaves km_id_mons
    // alone.
    U->km_id_pc = -1;
    U->km_hp_exp2 = 0;
    // HpPercent scales the maximum as well as the current HP: a corrected value of 480 at 50
    // percent gives 24000 / 100 = 240 for both. Multiplying first matters, as 50 / 100 alone would
    // be 0. The fraction is dropped, so 33 percent of 50 gives 16.
    U->km_hp_max = U->km_hp_now =
        appWrapMul(HpPercent, _Corrected(Monster, 0, Level, M->km_hp_base)) / WholeHp;
    U->km_ap_max = U->km_ap_now = _Corrected(Monster, 1, Level, M->km_ap_base);
    U->km_ap_exp2 = 0;
    U->km_ap_charge = M->km_ap_charge_base;
    // The cast keeps the low 8 bits, so these four corrected values have to stay within 0 to 255;
    // 260 would be stored as 4.
    U->km_str = uint8(_Corrected(Monster, 2, Level, M->km_str_base));
    U->km_mgc = uint8(_Corrected(Monster, 3, Level, M->km_mgc_base));
    U->km_spd = uint8(_Corrected(Monster, 4, Level, M->km_spd_base));
    U->km_idn = uint8(_Corrected(Monster, 5, Level, M->km_unq_base));
    U->km_str_exp2 = U->km_mgc_exp2 = U->km_spd_exp2 = U->km_idn_exp2 = 0;
    // The monster sheet keeps its defences in arrays, so the order of these lines is what ties
    // each index to its named field.
    U->km_attr_def_zan = M->km_attr_def[0];
    U->km_attr_def_da = M->km_attr_def[1];
    U->km_attr_def_syo = M->km_attr_def[2];
    U->km_attr_def_kan = M->km_attr_def[3];
    U->km_type_def_fire = M->km_type_def[0];
    U->km_type_def_thunder = M->km_type_def[1];
    U->km_type_def_ice = M->km_type_def[2];
    U->km_type_def_acid = M->km_type_def[3];
    U->km_type_def_poison = M->km_type_def[4];
    U->km_tension = M->km_tension;
    U->km_weight = MonsterWeight;
    U->km_ct1_start = U->km_ct1_auto = U->km_ct2_start = U->km_ct2_auto = StartCtRate;
    // The collision weight is set inside the monster copy, while the party has a separate function
    // for it. Without a character row the field keeps the value it had.
    if (const FCharaRow* C = BattleUnitEntry_CharaRow(M->km_chara_id))
        U->km_collision_weight = C->km_collision_weight;
    return -1;
}
BATTLE_FUNCTION(BattleUnitMons_CopyParam_Direct, 4)

int32 BattleUnitPlayer_SetunitCollisionWeight_Direct(int32 Unit, int32 Character)
{
    FUnitBattleRow* U = _UnitRow(Unit);
    const FUnitParamRow* R = _ParamRow(Character);
    if (!U || !R)
        return -1;
    if (const FCharaRow* C = BattleUnitEntry_CharaRow(R->km_chara_pc_id))
        U->km_collision_weight = C->km_collision_weight;
    return -1;
}
BATTLE_FUNCTION(BattleUnitPlayer_SetunitCollisionWeight_Direct, 2)

int32 BattleUnitPlayer_InitEquipmentWeaponParam(int32 Character)
{
    if (const FUnitParamRow* R = _ParamRow(Character))
    {
        UnitEquipmentWeapon_SetupBattle(R->km_eq_id_main);
        UnitEquipmentWeapon_SetupBattle(R->km_eq_id_sub);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnitPlayer_InitEquipmentWeaponParam, 1)

int32 BattleUnitPlayer_ApplySpecialParam_Direct()
{
    return -1;
}
BATTLE_FUNCTION(BattleUnitPlayer_ApplySpecialParam_Direct, 0)

int32 BattleUnit_SetFirstPosition_Direct(int32 Unit, int32 X, int32 Y, int32 Angle)
{
    if (FUnitBattleRow* U = _UnitRow(Unit))
    {
        // _CreateModel reads this position and angle from the row, so they must be in place before
        // the unit's model is created.
        U->km_pos_x = decltype(U->km_pos_x)(X);
        U->km_pos_y = decltype(U->km_pos_y)(Y);
        U->km_angle = decltype(U->km_angle)(Angle);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetFirstPosition_Direct, 4)

int32 BattleUnit_SetJinOffsetPosition_Direct(int32 Unit, int32 X, int32 Y)
{
    if (FUnitBattleRow* U = _UnitRow(Unit))
    {
        U->km_pos_jin_x = decltype(U->km_pos_jin_x)(X);
        U->km_pos_jin_y = decltype(U->km_pos_jin_y)(Y);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetJinOffsetPosition_Direct, 3)

int32 BattleUnit_GetAngle(int32 Unit)
{
    const FUnitBattleRow* U = _UnitRow(Unit);
    // A unit without a row answers 0, which cannot be told from a real angle of 0.
    return U ? int32(U->km_angle) : 0;
}
BATTLE_FUNCTION(BattleUnit_GetAngle, 1)

// ---- Preload and models ----

int32 BattleUnit_StartPreLoadDirect(int32 Unit, int32 CharaRow, int32 ModelA, int32 ModelB, int32 ModelC,
                                    int32 ModelD, int32 CreateType, int32 bSummon)
{
    FUnitBattleRow* U = _UnitRow(Unit);
    if (!U)
        return -1;
    // Assigned and not combined, so a created bit left from an earlier model is dropped. The
    // summon bit stays until BattleUnit_PreloadStep hands it to BattleUnitSummons_SetupThink.
    U->km_is_entry_model = bSummon != 0 ? EntryModelSummon : 0;
    // Only stored here; _CreateModel acts on it once the load has finished.
    U->km_create_type = decltype(U->km_create_type)(CreateType);
    const int32 Id = Battle_Builtin(EBuiltin::_Prog_PreLoadUnitCharacter, 6, CharaRow, ModelA, ModelB, ModelC,
                                    ModelD, Unit);
    Battle_Assert(Id != PreloadNone, "Unit preload could not be started.(unitIdx = %d)\n", Unit);
    // A failed start stores -1, which equals PreloadNone, so the unit is skipped by
    // BattleUnit_PreloadStep and does not hold up its waiting count.
    U->km_preload_id = decltype(U->km_preload_id)(Id);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_StartPreLoadDirect, 8)

int32 BattleUnitPlayer_StartPreLoad(int32 Union, int32 Slot, int32 CharaRow, int32 bSummon)
{
    const int32 Unit = _PairUnit(1, Union, Slot);
    // A bad pair has already been reported, so the row lookup is left out for it.
    const FUnitBattleRow* U = Unit < 0 ? nullptr : _UnitRow(Unit);
    if (!U)
        return -1;
    const int32 Character = U->km_id_pc;
    const FUnitParamRow* R = _ParamRow(Character);
    if (!R)
        return -1;
    const FWeaponModels Main = _PartyWeaponModels(R->km_eq_id_main);
    const FWeaponModels Sub = _PartyWeaponModels(R->km_eq_id_sub);
    const int32 Equipment = PlayerUnit_GetEquipmentModel(Character, 0, 0);
    // The main weapon fills two model places, but the sub weapon gives only its first model,
    // because the fourth place goes to the equipment model. A party unit loaded this way is
    // created with CreateAtStart.
    return BattleUnit_StartPreLoadDirect(Unit, CharaRow, Main.First, Main.Second, Sub.First, Equipment,
                                         CreateAtStart, bSummon);
}
BATTLE_FUNCTION(BattleUnitPlayer_StartPreLoad, 4)

int32 BattleUnitMons_StartPreLoad(int32 Union, int32 Slot, int32 CharaRow, int32 ModelA, int32 ModelB,
                                  int32 ModelC, int32 ModelD, int32 CreateType, int32 bSummon)
{
    const int32 Unit = _PairUnit(0, Union, Slot);
    if (Unit < 0)
        return -1;
    return BattleUnit_StartPreLoadDirect(Unit, CharaRow, ModelA, ModelB, ModelC, ModelD, CreateType, bSummon);
}
BATTLE_FUNCTION(BattleUnitMons_StartPreLoad, 9)

int32 BattleUnit_PreloadStep()
{
    // Counts the units still to be handled, so the step can be called again until it answers 0.
    // With three finished loads and no live units, successive calls answer 2, 1 and 0.
    int32 Waiting = 0;
    // Holds each call to one attempt at creating a model; further finished units count as waiting
    // until a later call.
    bool bCreated = false;
    const int32 Count = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, int32(PLANDTID_t_unit_battle));
    for (int32 Unit = 0; Unit < Count; ++Unit)
    {
        FUnitBattleRow* U = BattleUnit_FindRow(Unit);
        if (!U || U->km_is_entry == 0 || U->km_preload_id == PreloadNone)
            continue;
        // A pawn that is already live needs no model: the unit is done.
        if (Battle_Builtin(EBuiltin::_Prog_IsLiveUnit, 1, Unit) != 0)
        {
            // This path neither uses up the call's one creation nor runs
            // BattleUnitSummons_SetupThink.
            U->km_is_entry_model |= EntryModelCreated;
            U->km_preload_id = PreloadNone;
            continue;
        }
        const int32 Id = U->km_preload_id;
        // PreloadNoWait is tested first because the game side is asked only about ids of 0 or
        // more. Any other negative id stays waiting.
        const bool bReady = Id == PreloadNoWait ||
                            (Id >= 0 && Battle_Builtin(EBuiltin::_Prog_PreLoad_IsFinished, 1, Id) != 0);
        if (!bReady || bCreated)
        {
            ++Waiting;
            continue;
        }
        // Turns the row index into a side-local pair; the remainder removes the offset of the
        // monster side. If there were 12 party units and 4 slots to a union, unit 17 would give 17
        // % 12 = 5, so union 1 and slot 1. The slot formula needs the party count to be a multiple
        // of the slot count.
        const int32 Union = (Unit % PLAYER_UNIT_COUNT) / UNION_SLOT_COUNT;
        const int32 Slot = Unit % UNION_SLOT_COUNT;
        const bool bModel = _CreateModel(Unit, Unit >= PLAYER_UNIT_COUNT ? 1 : 0, Union, Slot);
        // Set before the result is looked at, so a refused model also uses up this call's attempt.
        bCreated = true;
        // Cleared whether or not the model was made: a refused unit is not tried again and no
        // longer counts as waiting.
        U->km_preload_id = PreloadNone;
        if (!bModel)
            continue;
        U->km_is_entry_model |= EntryModelCreated;
        // Comes after the created bit is set, so a summoned unit passes 3; a unit without the
        // summon bit is turned away inside.
        BattleUnitSummons_SetupThink(Unit, U->km_is_entry_model);
    }
    return Waiting;
}
BATTLE_FUNCTION(BattleUnit_PreloadStep, 0)

int32 BattleUnitPlayer_CreateModel(int32 Union, int32 Slot)
{
    return _CreateModelOfPair(1, Union, Slot);
}
BATTLE_FUNCTION(BattleUnitPlayer_CreateModel, 2)

int32 BattleUnitMons_CreateModel(int32 Union, int32 Slot)
{
    return _CreateModelOfPair(0, Union, Slot);
}
BATTLE_FUNCTION(BattleUnitMons_CreateModel, 2)

int32 BattleUnitSummons_SetupThink(int32 Unit, int32 EntryModel)
{
    if ((EntryModel & EntryModelSummon) == 0)
        return 0;
    // Only the unit in slot 0 goes on, so the other members of a summoned union do not set up its
    // logic again.
    if (Unit % UNION_SLOT_COUNT != 0)
        return -1;
    Battle_Assert(BattleUnit_IsEnable(Unit), "Unit is disabled(SummonUnit : %d).\n", Unit);
    // This union number runs across both sides, without the remainder used in
    // BattleUnit_PreloadStep. With 12 party units and 4 slots, unit 16 is union 4 here but
    // side-local union 1 there.
    const int32 Union = Unit / UNION_SLOT_COUNT;
    LogicCommon_Setup_Reinforced(Union, 1);
    // The command is checked after the setup call, and only if the union has a row.
    if (const FUnionBattleRow* N = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union))
        Battle_Assert(N->km_command >= 0, "Saishikou shitanoni command ga 0 miman;;(%d)\n", Union);
    return -1;
}
BATTLE_FUNCTION(BattleUnitSummons_SetupThink, 2)

int32 BattleUnitUnion_MakeParam_Summon(int32 Union, int32 Unit, int32 SourceKey, int32 Summoner)
{
    const int32 Sheet = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, SourceKey);
    const int32 Row = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, SourceKey);
    // The sheet named by the key decides what is summoned: a parameter row makes a party
    // character, a monster row makes a monster. A key of any other sheet leaves both unit and
    // union untouched.
    if (Sheet == PLANDTID_t_unit_param)
        BattleUnit_MakeParam_SummonPc(Unit, Row, Summoner, SummonFormation, 0);
    else if (Sheet == PLANDTID_unit_battle_monster)
        BattleUnit_MakeParam_SummonMons(Unit, Row, Summoner, SummonFormation, 0);
    else
        return -1;
    // The union's parameters are made after those of its unit, with the same formation.
    BattleUnion_MakeParam_Summon(Union, Unit, SummonFormation, 0);
    return -1;
}
BATTLE_FUNCTION(BattleUnitUnion_MakeParam_Summon, 4)
