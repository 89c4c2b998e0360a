// Battle debug texts over the battle screen and the data-book dumps of the
// party characters and monsters. Labels and numbers of the dumps go to the
// discarded debug channel, so a dump shows only the names it looks up.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"

#include <cstring>

namespace
{
using FPcRow = FQuorPlanDataunit_battle_pcSt;
using FMonsterRow = FQuorPlanDataunit_battle_monsterSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;
using FGuildRow = FQuorPlanDataoutlet_guild_unitSt;

// Width of the tiles drawn by _Tile. The positions of the printed texts are fixed separately, so
// changing this value moves none of them.
constexpr int32 SCREEN_WIDTH = 1280;
constexpr uint32 SHADE = 0x7F000000u;
constexpr uint32 WHITE = 0xFFFFFFFFu;
// A union's X is 168 + 12 * Column. The legend after the columns starts at 384, which leaves room
// for 18 columns, one of them taken by the comma between the two groups.
constexpr int32 UNION_COLUMN_X = 168;
constexpr int32 UNION_COLUMN_STEP = 12;
constexpr int32 FIRST_ITEM_SHEET = 136;
constexpr int32 LAST_ITEM_SHEET = 139;

// The count handed to the builtin covers X, Y and Format as well as the values, so a text with
// four values passes 7. The format and the values must agree in number and type, since the builtin
// takes them as loose arguments.
template <class... A> void _Print(int32 X, int32 Y, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_PrintScreen, int32(3 + sizeof...(A)), X, Y, Format, Values...);
}

// The tile starts at the left edge and is SCREEN_WIDTH wide. The colour keeps its bits when passed
// as a signed value, so WHITE arrives as -1.
void _Tile(int32 Y, int32 Height, uint32 Colour)
{
    Battle_Builtin(EBuiltin::_Prog_DrawTile, 5, 0, Y, SCREEN_WIDTH, Height, int32(Colour));
}

// A value of type T at byte Offset of a row; Otherwise without the row or
// when the row is too short.
template <class T> int32 _ReadAt(int32 Sheet, int32 Row, int32 Offset, int32 Otherwise)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    // The sheet is checked before it is used as an index. Rejecting a negative Row here lets
    // callers chain lookups: a failed first read gives -1, which makes the next read fail as well.
    if (!Set || !Set->IsValidSheet(Sheet) || Row < 0)
        return Otherwise;
    FQuorPlanSheet& S = Set->Sheets[SIZE_T(Sheet)];
    // The whole value has to fit in the row: a 4-byte read at offset 48 needs a row of at least 52
    // bytes. Offset itself must not be negative; the callers pass constants.
    if (Row >= S.RowCount || Offset + int32(sizeof(T)) > S.RowSize)
        return Otherwise;
    T Value;
    // Copying the bytes avoids an unaligned or wrongly typed access, as the offset need not suit
    // the alignment of T.
    std::memcpy(&Value, S.GetRow(Row) + Offset, sizeof(T));
    // T decides the sign: the bytes 0xFFFF read as s_short give -1, while 0xFF read as u_char
    // gives 255.
    return int32(Value);
}

// Prints the name of a row whose first 16-bit value is its name row in
// WordSheet (whose first 32-bit value is the text id). Nothing for a
// missing row.
void _PrintName(int32 Sheet, int32 Row, int32 WordSheet)
{
    // Two reads in a chain: if the row holds 12, row 12 of WordSheet is read for the text id. A
    // missing row gives Word -1, the second read then gives Text -1, and the test below stops the
    // print.
    const int32 Word = _ReadAt<s_short>(Sheet, Row, 0, -1);
    const int32 Text = _ReadAt<s_int>(WordSheet, Word, 0, -1);
    if (Text >= 0)
        Battle_Builtin(EBuiltin::_Prog_PrintXlsDataString, 1, Text);
}

const FPcRow* _Pc(int32 Pc)
{
    return BattleRecord_FindRow<FPcRow>(PLANDTID_unit_battle_pc, Pc);
}

// Goes from the pc row to its character row through km_chara_id. The result is null when either
// row is missing, so callers need one test for both cases.
const FCharacterRow* _CharacterOfPc(int32 Pc)
{
    const FPcRow* P = _Pc(Pc);
    return P ? BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, P->km_chara_id) : nullptr;
}

const FMonsterRow* _Monster(int32 Monster)
{
    return BattleRecord_FindRow<FMonsterRow>(PLANDTID_unit_battle_monster, Monster);
}

// The monster counterpart of _CharacterOfPc, with the same single null result for a missing
// monster or a missing character.
const FCharacterRow* _CharacterOfMonster(int32 Monster)
{
    const FMonsterRow* M = _Monster(Monster);
    return M ? BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, M->km_chara_id) : nullptr;
}

// The name sheet of an item sheet, -1 for a sheet the dumps skip.
int32 _WordSheetOfItem(int32 Sheet)
{
    // This switch decides which item keys can be printed. An item sheet without a case here is
    // skipped by _PrintItemKey, which then also reports false for it.
    switch (Sheet)
    {
        case PLANDTID_equipment_data:
            return PLANDTID_word_equipment;
        case PLANDTID_item_daiji:
            return PLANDTID_word_item_daiji;
        case PLANDTID_item_dougu:
            return PLANDTID_word_item_dougu;
        case PLANDTID_item_material:
            return PLANDTID_word_item_material;
        case PLANDTID_item_mons:
            return PLANDTID_word_item_mons;
        default:
            return -1;
    }
}

// Prints the name of the item a global key names; 1 when the key was of a
// printed sheet.
bool _PrintItemKey(int32 Key)
{
    // -1 marks an empty item slot and must be sorted out before the key is split into sheet and
    // row.
    if (Key == -1)
        return false;
    const int32 Sheet = ItemKey_Sheet(Key);
    const int32 Word = _WordSheetOfItem(Sheet);
    if (Word < 0)
        return false;
    _PrintName(Sheet, ItemKey_Row(Key), Word);
    // True says that the sheet is a printable one, not that text appeared: a key whose row has no
    // name still returns true.
    return true;
}

// Scans from row 0 and returns the first match, so with duplicate ids the lowest row wins. The
// result is a row number, or -1 when no row carries the id.
int32 _FirstRowWithId(int32 Sheet, int32 Id)
{
    const int32 Rows = PartyData_RowCount(Sheet);
    // INT32_MIN lies outside the 16-bit range, so a row that cannot be read is not mistaken for a
    // row whose id is -1.
    for (int32 Row = 0; Row < Rows; ++Row)
        if (_ReadAt<s_short>(Sheet, Row, 0, INT32_MIN) == Id)
            return Row;
    return -1;
}
} // namespace

// ---- Battle debug texts ----

int32 DebugScript_BattleMain_SetTurn(int32 Turn)
{
    // Stores the turn in the main work row, the same row DebugScript_BattleMain_DrawStatus prints
    // its turn from.
    BattleMain_GetRow().km_turn = Turn;
    // Functions here that have no value to report return -1, so for them it does not signal a
    // failure.
    return -1;
}
// The number is the parameter count of the registered function and has to change together with its
// signature.
BATTLE_FUNCTION(DebugScript_BattleMain_SetTurn, 1)

int32 DebugScript_BattleMain_ForceEnd()
{
    return -1;
}
BATTLE_FUNCTION(DebugScript_BattleMain_ForceEnd, 0)

int32 DebugScript_BattleMain_DrawAllUnionCenter()
{
    const FBattleMainWorkRow& W = BattleMain_GetRow();
    // Shares the text line at Y 18 with the step and active union texts of DrawStatus (X 0 and
    // 384) and the counters of DrawCTCounter (X 528). A longer text in one of them can run into
    // the next.
    _Print(768, 18, "[UnionAllCenter]:%04d, %04d", W.km_all_union_center_x, W.km_all_union_center_y);
    return -1;
}
BATTLE_FUNCTION(DebugScript_BattleMain_DrawAllUnionCenter, 0)

int32 DebugScript_BattleMain_DrawCTCounter()
{
    const auto* S = BattleRecord_FindRow<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0);
    if (!S)
        return -1;
    // O is offence and D is defence, each as successes / failures. Without the system work row
    // nothing is drawn.
    _Print(528, 18, "[CTCount] O:%d / %d, D:%d / %d", int32(S->km_critical_offence_success),
           int32(S->km_critical_offence_failed), int32(S->km_critical_defence_success),
           int32(S->km_critical_defence_failed));
    return -1;
}
BATTLE_FUNCTION(DebugScript_BattleMain_DrawCTCounter, 0)

int32 DebugScript_BattleMain_DrawStatus()
{
    // The five tiles join without gaps: 0 to 15, 16 to 17, 18 to 33, 34 to 35 and 36 to 65. The
    // last band is taller because it holds two text lines, at Y 36 and 50.
    _Tile(0, 16, SHADE);
    _Tile(16, 2, WHITE);
    _Tile(18, 16, SHADE);
    _Tile(34, 2, WHITE);
    _Tile(36, 30, SHADE);
    const FBattleMainWorkRow& W = BattleMain_GetRow();
    const int32 Special = BattleMain_GetSpecialBattleId();
    // A negative id means a normal battle. Id 0 therefore counts as a special battle and is
    // printed as one.
    if (Special < 0)
        _Print(0, 0,
               "[BattleMain (Normal)] Step = %d-%d / Turn = %d / MainTension(Menu) = %d / VsMain = %d, VsDir "
               "= %d",
               W.km_main_step, W.km_battle_step, W.km_turn, W.km_tension_menu, W.km_vs_main, W.km_vs_dir);
    else
        _Print(
            0, 0,
            "[BattleMain (SpecialID : %d)] Step = %d-%d / Turn = %d / MainTension(menu) = %d / VsMain = %d, "
            "VsDir = %d",
            Special, W.km_main_step, W.km_battle_step, W.km_turn, W.km_tension_menu, W.km_vs_main,
            W.km_vs_dir);
    _Print(700, 0, "[Defeat Count] : %03d", int32(W.km_defeat_count));
    _Print(864, 0, "[Terminate Vorl Wait]:0x%04x", *DebugWorkInts::TerminateWaitCount);
    _Print(1080, 0, "[BattleCounter]:0x%08x", W.km_battle_counter);
    _Print(0, 18, "[Step informations] Job : %02d / %02d  |  JobLock = %d", int32(W.km_job_now),
           int32(W.km_job_count), int32(W.km_job_lock));
    _Print(384, 18, "[ActiveUnion] %d, %d", int32(W.km_active_union_caster), int32(W.km_active_union_target));
    _Print(0, 36, "[UnionInfo] Check Flag : ");
    _Print(0, 50, "[UnionInfo] Lockup Stat: ");
    // Column runs one ahead of Union once the comma has taken a column. If there were 5 party
    // unions, the comma would stand at X 228 and the next union at 240 instead of 228.
    for (int32 Union = 0, Column = 0; Union < BATTLE_UNION_COUNT; ++Union, ++Column)
    {
        if (Union == PARTY_UNION_COUNT)
        {
            const int32 X = UNION_COLUMN_X + UNION_COLUMN_STEP * Column++;
            _Print(X, 36, ",");
            _Print(X, 50, ",");
        }
        const int32 X = UNION_COLUMN_X + UNION_COLUMN_STEP * Column;
        const FUnionBattleRow* N = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
        // A union without a row or not enabled shows a dash in both lines. The continue still
        // advances both counters, so the later unions keep their columns.
        if (!N || BattleUnion_IsEnable(Union) == 0)
        {
            _Print(X, 36, "-");
            _Print(X, 50, "-");
            continue;
        }
        // One slot holding 0 or more is enough to count as locked: slots of -1, 0, -1 print 1, and
        // only three negative slots print 0.
        const bool bLocked = N->km_lockup[0] >= 0 || N->km_lockup[1] >= 0 || N->km_lockup[2] >= 0;
        _Print(X, 36, "%d", int32(N->km_is_turn_end));
        _Print(X, 50, "%d", bLocked ? 1 : 0);
    }
    // The legend explains the check flag line. In the lockup line below it, 1 means locked and 0
    // means not locked.
    _Print(384, 36, "/ -=NO ENTRY, 0=ACTIVE, 1=TURN END");
    // Player units are numbered below 40, so this is the first unit after them. The text shows -1
    // when the unit has no row.
    const FUnitBattleRow* Unit40 = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, 40);
    _Print(384, 50, "Unit40 ActionIdx = %d", Unit40 ? int32(Unit40->km_command) : -1);
    return -1;
}
BATTLE_FUNCTION(DebugScript_BattleMain_DrawStatus, 0)

// ---- Data-book values ----

int32 DebugBook_GetBTLPCFirstParam(int32 Pc, int32 Index)
{
    const FPcRow* P = _Pc(Pc);
    if (!P)
        return -1;
    // Index 0 to 10 selects a start value of the pc row. The pc is looked up first, so a missing
    // pc returns -1 without reaching the assert for a bad index.
    switch (Index)
    {
        case 0:
            return P->km_hp_start;
        case 1:
            return P->km_ap_start;
        case 2:
            return P->km_ap_charge_start;
        case 3:
            return P->km_str_start;
        case 4:
            return P->km_mgc_start;
        case 5:
            return P->km_spd_start;
        case 6:
            return P->km_uniq_param;
        case 7:
            return P->km_unq_start;
        case 8:
            return P->km_class_start;
        case 9:
            return P->km_param_lv_start;
        case 10:
            return P->km_unit_param_id;
        default:
            Battle_Assert(0, "invalud paramIdx detected.\n");
            return -1;
    }
}
BATTLE_FUNCTION(DebugBook_GetBTLPCFirstParam, 2)

int32 DebugBook_BTLPCIsLeader(int32 Pc)
{
    const FCharacterRow* C = _CharacterOfPc(Pc);
    // A missing pc or character gives 0 here, the same as a pc that is no leader, whereas
    // DebugBook_BTLPCGetSexType gives -1 for it.
    return C && C->km_is_leader != 0 ? 1 : 0;
}
BATTLE_FUNCTION(DebugBook_BTLPCIsLeader, 1)

int32 DebugBook_BTLPCGetSexType(int32 Pc)
{
    const FCharacterRow* C = _CharacterOfPc(Pc);
    return C ? int32(C->km_sex_type) : -1;
}
BATTLE_FUNCTION(DebugBook_BTLPCGetSexType, 1)

int32 DebugBook_GetBTLPCEquipWeaponType(int32 Pc, int32 bMain)
{
    const FPcRow* P = _Pc(Pc);
    // A nonzero bMain selects the main weapon, zero the sub weapon. A missing pc and an empty slot
    // both become a negative row, which the next statement turns into a null record.
    const int32 Equipment = P ? (bMain ? P->km_eq_main_start : P->km_eq_sub_start) : -1;
    const auto* E =
        Equipment < 0
            ? nullptr
            : BattleRecord_FindRow<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, Equipment);
    // The value is a row of the equipment category size sheet; DebugBook_PrintBTLPC_EquipCategory
    // looks up the name with it.
    return E ? int32(E->km_category_size_row) : -1;
}
BATTLE_FUNCTION(DebugBook_GetBTLPCEquipWeaponType, 2)

int32 DebugBook_SearchBTLPC_from_OutletGuildUnit(int32 Id)
{
    // The result is a row of the guild unit sheet, ready to be passed as Guild to
    // DebugBook_Get_GuildInfo. It is not a pc row.
    return _FirstRowWithId(PLANDTID_outlet_guild_unit, Id);
}
BATTLE_FUNCTION(DebugBook_SearchBTLPC_from_OutletGuildUnit, 1)

int32 DebugBook_Get_GuildInfo(int32 Guild, int32 Index)
{
    const FGuildRow* G = BattleRecord_FindRow<FGuildRow>(PLANDTID_outlet_guild_unit, Guild);
    if (!G)
        return -1;
    switch (Index)
    {
        case 0:
            return G->km_price;
        case 1:
            return G->km_adventure_label;
        case 2:
            // The cast makes a stored 0xFFFF come back as -1 instead of 65535. The next case does
            // the same.
            return s_short(G->km_daiji_row);
        case 3:
            return s_short(G->km_btl_rank_min);
        case 4:
            return G->km_btl_rank_max;
        case 5:
            return G->km_need_battle;
        case 6:
            return G->km_need_play_time;
        case 7:
            // Returns the first place whose switch is on: with places 4 and 9 on the result is 4.
            // With none of the 30 on it is -1, the same as for a missing guild row.
            for (int32 Place = 0; Place < 30; ++Place)
                if (G->km_list_switch[Place] != 0)
                    return Place;
            return -1;
        case 8:
            return G->km_scenario_min;
        case 9:
            return G->km_scenario_max;
        case 10:
            return G->km_unique_flag;
        default:
            Battle_Assert(0, "Invalid paramIdx detected.\n");
            return -1;
    }
}
BATTLE_FUNCTION(DebugBook_Get_GuildInfo, 2)

int32 __DebugBook_GetGAAP_GrowthAimAccessoryData(int32 Row)
{
    const auto* A = Row < 0 ? nullptr
                            : BattleRecord_FindRow<FQuorPlanDataunit_growth_aim_accessorySt>(
                                  PLANDTID_unit_growth_aim_accessory, Row);
    if (!A)
        return -1;
    // Gives the index of the first set flag, 0 to 7. No flag set and no such row both end as -1.
    for (int32 I = 0; I < 8; ++I)
        if (A->km_param_flag[I] != 0)
            return I;
    return -1;
}
BATTLE_FUNCTION(__DebugBook_GetGAAP_GrowthAimAccessoryData, 1)

int32 __DebugBook_Search_PresetMagicSkillIndex(int32 Id)
{
    // Turns a preset id into the row where its entries begin. Taking the first match matters,
    // because _PrintPresetSkills reads the entry count from that row and walks on from there.
    return _FirstRowWithId(PLANDTID_unit_action_magic, Id);
}
BATTLE_FUNCTION(__DebugBook_Search_PresetMagicSkillIndex, 1)

int32 __DebugBook_Search_PresetItemSkillIndex(int32 Id)
{
    return _FirstRowWithId(PLANDTID_unit_action_item, Id);
}
BATTLE_FUNCTION(__DebugBook_Search_PresetItemSkillIndex, 1)

int32 __BookDebug_Get_MonsterIsRare(int32 Monster)
{
    const FMonsterRow* M = _Monster(Monster);
    // A missing monster reads as 0, so it cannot be told apart from one that is not rare. The boss
    // query below works the same way.
    return M ? int32(M->km_is_rare) : 0;
}
BATTLE_FUNCTION(__BookDebug_Get_MonsterIsRare, 1)

int32 __BookDebug_Get_MonsterIsBoss(int32 Monster)
{
    const FMonsterRow* M = _Monster(Monster);
    return M ? int32(M->km_is_boss) : 0;
}
BATTLE_FUNCTION(__BookDebug_Get_MonsterIsBoss, 1)

int32 __BookDebug_Get_MonsterLockupMax(int32 Monster)
{
    const FCharacterRow* C = _CharacterOfMonster(Monster);
    // The limit is stored in the character row, not in the monster row, hence the extra lookup. 0
    // also stands for a missing row.
    return C ? int32(C->km_lockup_max) : 0;
}
BATTLE_FUNCTION(__BookDebug_Get_MonsterLockupMax, 1)

// ---- Data-book names ----

int32 DebugBook_PrintBTLPC_Name(int32 Pc)
{
    // The pc row is enough here: km_chara_id is already the row in the character sheet, and
    // _PrintName reads the name from there.
    if (const FPcRow* P = _Pc(Pc))
        _PrintName(PLANDTID_unit_characters, P->km_chara_id, PLANDTID_word_character);
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintBTLPC_Name, 1)

int32 DebugBook_PrintBTLPC_Breed(int32 Pc)
{
    // The breed belongs to the character, so unlike the name it needs the character row itself.
    if (const FCharacterRow* C = _CharacterOfPc(Pc))
        _PrintName(PLANDTID_unit_breed, C->km_breed, PLANDTID_word_unit_breed);
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintBTLPC_Breed, 1)

int32 DebugBook_PrintBTLPC_UniqParam(int32 Pc)
{
    if (const FPcRow* P = _Pc(Pc))
        _PrintName(PLANDTID_unit_unique_parameter, P->km_uniq_param, PLANDTID_word_unit_unique_parameter);
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintBTLPC_UniqParam, 1)

int32 DebugBook_Print_UnitClass(int32 Pc)
{
    if (const FPcRow* P = _Pc(Pc))
        _PrintName(PLANDTID_unit_class, P->km_class_start, PLANDTID_word_unit_class);
    return -1;
}
BATTLE_FUNCTION(DebugBook_Print_UnitClass, 1)

int32 DebugBook_PrintBTLPC_EquipCategory(int32 Pc)
{
    // Without a start main weapon there is no category: nothing is printed.
    const int32 Category = DebugBook_GetBTLPCEquipWeaponType(Pc, 1);
    if (Category >= 0)
        _PrintName(PLANDTID_equipment_category_size, Category, PLANDTID_word_equipment_category);
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintBTLPC_EquipCategory, 1)

int32 __DebugBook_Print_Equipment(int32 Equipment)
{
    if (Equipment != -1)
        _PrintName(PLANDTID_equipment_data, Equipment, PLANDTID_word_equipment);
    return -1;
}
BATTLE_FUNCTION(__DebugBook_Print_Equipment, 1)

int32 DebugBook_Print_TargetEquipment(int32 Pc)
{
    const FPcRow* P = _Pc(Pc);
    const int32 First = P ? int32(P->km_aim_weapon) : -1;
    if (First < 0)
        return -1;
    using FAimRow = FQuorPlanDataunit_growth_aim_weaponSt;
    // km_aim_weapon is the first of three consecutive rows: a value of 6 covers rows 6, 7 and 8.
    // With 16 records a row and two weapons a record, up to 96 names can be printed.
    for (int32 Row = First; Row < First + 3; ++Row)
    {
        const FAimRow* A = BattleRecord_FindRow<FAimRow>(PLANDTID_unit_growth_aim_weapon, Row);
        // Leaves out a missing row before its cast records are fetched, because the record
        // pointers below are used without a test of their own.
        if (!A)
            continue;
        for (int32 K = 0; K < 16; ++K)
        {
            const auto* Cast = static_cast<const FQuorPlanDatat_cast_unit_growth_aim_weaponSt*>(
                PlanSheet_GetCastRecord(PLANDTID_unit_growth_aim_weapon, Row, K));
            // The main weapon comes before the sub weapon. An empty slot holds -1 and prints
            // nothing.
            __DebugBook_Print_Equipment(Cast->km_main_weapon);
            __DebugBook_Print_Equipment(Cast->km_sub_weapon);
        }
    }
    return -1;
}
BATTLE_FUNCTION(DebugBook_Print_TargetEquipment, 1)

int32 DebugBook_Print_PriAccessory(int32 Pc)
{
    const FPcRow* P = _Pc(Pc);
    if (!P)
        return -1;
    // Both values are the first of three consecutive rows, and a negative one means no entry. The
    // loop only looks up flag indices and no names, so nothing appears on the screen.
    for (const int32 First : {int32(P->km_aim_acce[0]), int32(P->km_aim_acce[1])})
    {
        if (First < 0)
            continue;
        for (int32 Row = First; Row < First + 3; ++Row)
            __DebugBook_GetGAAP_GrowthAimAccessoryData(Row);
    }
    return -1;
}
BATTLE_FUNCTION(DebugBook_Print_PriAccessory, 1)

int32 __BookDebug_Print_ItemMaterial(int32 Row)
{
    // Row is a row of this one sheet, not a global item key; keys go through _PrintItemKey. A
    // negative or missing row prints nothing. The same holds for the dougu, mons and daiji
    // functions below.
    _PrintName(PLANDTID_item_material, Row, PLANDTID_word_item_material);
    return -1;
}
BATTLE_FUNCTION(__BookDebug_Print_ItemMaterial, 1)

int32 __BookDebug_Print_ItemDougu(int32 Row)
{
    _PrintName(PLANDTID_item_dougu, Row, PLANDTID_word_item_dougu);
    return -1;
}
BATTLE_FUNCTION(__BookDebug_Print_ItemDougu, 1)

int32 __BookDebug_Print_ItemMons(int32 Row)
{
    _PrintName(PLANDTID_item_mons, Row, PLANDTID_word_item_mons);
    return -1;
}
BATTLE_FUNCTION(__BookDebug_Print_ItemMons, 1)

int32 __BookDebug_Print_ItemDaiji(int32 Row)
{
    _PrintName(PLANDTID_item_daiji, Row, PLANDTID_word_item_daiji);
    return -1;
}
BATTLE_FUNCTION(__BookDebug_Print_ItemDaiji, 1)

int32 __BookDebug_Print_ItemEquipment(int32 Row)
{
    return __DebugBook_Print_Equipment(Row);
}
BATTLE_FUNCTION(__BookDebug_Print_ItemEquipment, 1)

int32 __BookDebug_Print_MonsterName(int32 Monster)
{
    if (const FMonsterRow* M = _Monster(Monster))
        _PrintName(PLANDTID_unit_characters, M->km_chara_id, PLANDTID_word_character);
    return -1;
}
BATTLE_FUNCTION(__BookDebug_Print_MonsterName, 1)

int32 __BookDebug_Print_MonsterBreedCategory(int32 Monster)
{
    if (const FCharacterRow* C = _CharacterOfMonster(Monster))
        _PrintName(PLANDTID_unit_breed, C->km_breed, PLANDTID_word_unit_breed);
    return -1;
}
BATTLE_FUNCTION(__BookDebug_Print_MonsterBreedCategory, 1)

int32 BookDebug_Print_MonsterDropItem(int32 Monster)
{
    const FMonsterRow* M = _Monster(Monster);
    if (!M)
        return -1;
    // The array order is the print order: the sure drop, the four drawn drops, then the two
    // special ones. The keys are unsigned here, and an empty 0xFFFFFFFF becomes -1 in the cast
    // below, the value _PrintItemKey skips.
    const uint32 Drops[] = {M->km_sure_drop_item,     M->km_drop_draw_item_0, M->km_drop_draw_item_1,
                            M->km_drop_draw_item_2,   M->km_drop_draw_item_3, M->km_special_drop_item_0,
                            M->km_special_drop_item_1};
    int32 LastMons = -1;
    for (uint32 Drop : Drops)
    {
        const int32 Key = int32(Drop);
        // The print comes first in the condition, so it happens for each drop and also filters out
        // empty keys before the sheet is asked for again. A later monster item replaces an earlier
        // one: rows 3 and then 8 leave 8, even if an equipment drop follows.
        if (_PrintItemKey(Key) && ItemKey_Sheet(Key) == PLANDTID_item_mons)
            LastMons = ItemKey_Row(Key);
    }
    return LastMons;
}
BATTLE_FUNCTION(BookDebug_Print_MonsterDropItem, 1)

int32 BookDebug_PrintMonsterDrop(int32 Monster)
{
    return BookDebug_Print_MonsterDropItem(Monster);
}
BATTLE_FUNCTION(BookDebug_PrintMonsterDrop, 1)

int32 BoolDebug_PrintMonsterScrap(int32 ItemMons)
{
    // Four item keys of 4 bytes each, placed 8 bytes apart in the row. A missing row, or one too
    // short for an offset, reads as -1 and is skipped like an empty key.
    for (int32 Offset : {24, 32, 40, 48})
        _PrintItemKey(_ReadAt<s_int>(PLANDTID_item_mons, ItemMons, Offset, -1));
    return -1;
}
BATTLE_FUNCTION(BoolDebug_PrintMonsterScrap, 1)

int32 DebugBook_PrintMonsterDropFENQFormat(int32 Monster)
{
    __BookDebug_Print_MonsterName(Monster);
    __BookDebug_Print_MonsterBreedCategory(Monster);
    // Printing the drops also yields the monster item whose scraps come next, so the two steps
    // cannot be swapped. With several monster items among the drops, only the last one has its
    // scraps listed.
    const int32 LastMons = BookDebug_PrintMonsterDrop(Monster);
    if (LastMons >= 0)
        BoolDebug_PrintMonsterScrap(LastMons);
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintMonsterDropFENQFormat, 1)

namespace
{
// The skill sub-categories of count rows of a preset sheet from Row: a row
// with an action names a skill category whose open key may be a sub-category.
void _PrintPresetSkills(int32 Sheet, int32 Row)
{
    // A preset id that was not found arrives here as -1.
    if (Row < 0)
        return;
    // The byte at offset 4 of the first row holds the number of entries, that row included: a
    // count of 3 at row 20 covers rows 20, 21 and 22.
    const int32 Count = _ReadAt<u_char>(Sheet, Row, 4, 0);
    for (int32 R = Row; R < Row + Count; ++R)
    {
        // The value at offset 8 is the action, negative for none. Rows beyond the end of the sheet
        // read as -1 too, so a count that is too large ends in skipped rows.
        if (_ReadAt<s_short>(Sheet, R, 8, -1) < 0)
            continue;
        const auto* C = BattleRecord_FindRow<FQuorPlanDatabattle_act_skill_categorySt>(
            PLANDTID_battle_act_skill_category, _ReadAt<s_short>(Sheet, R, 6, -1));
        // The order of the tests matters: the record must exist and its key must not be -1 before
        // the key is split. A key into another sheet is valid but has no sub-category name to
        // print.
        if (C && C->km_open_category_key != -1 &&
            ItemKey_Sheet(C->km_open_category_key) == PLANDTID_battle_act_category_sub)
            _PrintName(PLANDTID_battle_act_category_sub, ItemKey_Row(C->km_open_category_key),
                       PLANDTID_word_battle_act_category_sub);
    }
}
} // namespace

int32 DebugBook_PrintBTLPC_Equipment(int32 Pc)
{
    // Both calls only look up a category number. No name is printed from it, so this entry leaves
    // nothing on the screen.
    DebugBook_GetBTLPCEquipWeaponType(Pc, 1);
    DebugBook_GetBTLPCEquipWeaponType(Pc, 0);
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintBTLPC_Equipment, 1)

int32 __DebugBook_Print_GrowthAimAccessoryParam(int32 Row)
{
    __DebugBook_GetGAAP_GrowthAimAccessoryData(Row);
    return -1;
}
BATTLE_FUNCTION(__DebugBook_Print_GrowthAimAccessoryParam, 1)

int32 DebugBook_Print_GuildPlace(int32 Guild)
{
    // Index 7 asks for the first place that is switched on.
    DebugBook_Get_GuildInfo(Guild, 7);
    return -1;
}
BATTLE_FUNCTION(DebugBook_Print_GuildPlace, 1)

int32 DebugBook_Print_ReEmploy(int32 Guild)
{
    (void)Guild;
    return -1;
}
BATTLE_FUNCTION(DebugBook_Print_ReEmploy, 1)

int32 DebugBook_Print_EquipCategory(int32 Pc)
{
    (void)Pc;
    return -1;
}
BATTLE_FUNCTION(DebugBook_Print_EquipCategory, 1)

int32 __DebugBook_Print_PresetMagicSkill(int32 Row, int32 Label)
{
    (void)Label;
    // Row is the start row found by __DebugBook_Search_PresetMagicSkillIndex, not the preset id
    // itself.
    _PrintPresetSkills(PLANDTID_unit_action_magic, Row);
    return -1;
}
BATTLE_FUNCTION(__DebugBook_Print_PresetMagicSkill, 2)

int32 __DebugBook_Print_PresetItemSkill(int32 Row, int32 Label)
{
    (void)Label;
    _PrintPresetSkills(PLANDTID_unit_action_item, Row);
    return -1;
}
BATTLE_FUNCTION(__DebugBook_Print_PresetItemSkill, 2)

int32 DebugBook_Print_PresetArtsSkillCategory(int32 Pc)
{
    const FPcRow* P = _Pc(Pc);
    if (!P)
        return -1;
    // The pc row stores preset ids, so each is first turned into a start row. Entry 1 is searched
    // in the magic sheet and entry 2 in the item sheet; an unknown id gives -1 and prints nothing.
    __DebugBook_Print_PresetMagicSkill(__DebugBook_Search_PresetMagicSkillIndex(P->km_preset_skill[1]), 0);
    __DebugBook_Print_PresetItemSkill(__DebugBook_Search_PresetItemSkillIndex(P->km_preset_skill[2]), 1);
    return -1;
}
BATTLE_FUNCTION(DebugBook_Print_PresetArtsSkillCategory, 1)

int32 DebugBook_PrintBTLPC_GuildInfo(int32 Pc)
{
    const int32 Guild = DebugBook_SearchBTLPC_from_OutletGuildUnit(Pc);
    // Testing Guild in the loop condition skips the whole loop for a pc without a guild entry. 10
    // is the last index DebugBook_Get_GuildInfo knows; going further would trigger its assert.
    for (int32 Index = 0; Guild >= 0 && Index <= 10; ++Index)
        DebugBook_Get_GuildInfo(Guild, Index);
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintBTLPC_GuildInfo, 1)
