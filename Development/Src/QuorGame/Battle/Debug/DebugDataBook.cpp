/*
 * Lays out one player character's data as text on the debug print and recomputes the grown
 * parameters shown in it. A unit_battle_pc row is the starting point: its ids lead to the
 * t_unit_param row with the current values and to the unit_characters row.
 * DebugBook_GetBTLPCGrowthParam compounds a start value over the growth levels, and the parameter
 * lines set that result beside the current value. Names, classes and places are printed by
 * functions called by name, so one line of text often comes from several prints, and their order
 * is the layout. The printing functions return -1 even when all went well.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugDataBook.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugDataSupport.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FPcRow = FQuorPlanDataunit_battle_pcSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;

// Passed to Battle_DebugPrintf as the format itself, so it must not contain a percent sign.
constexpr const char* Separator = "------------------------------------------------------------------\n";
// Fixed-point scale of the growing parameters other than HP.
constexpr int32 GrowthScale = 1000;

const FPcRow* Pc(int32 Row)
{
    return BattleRecord_FindRow<FPcRow>(PLANDTID_unit_battle_pc, Row);
}

// The character's own t_unit_param row.
const FUnitParamRow* Character(int32 Row)
{
    const FPcRow* P = Pc(Row);
    // The row number of a character differs between sheets: unit_param_id gives the t_unit_param
    // row, so PcRow must not be used there directly. A missing unit_battle_pc row gives nullptr,
    // which callers have to test.
    return P ? BattleRecord_UnitParam(P->km_unit_param_id) : nullptr;
}

const FCharacterRow* CharacterData(int32 Row)
{
    const FPcRow* P = Pc(Row);
    return P ? BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, P->km_chara_id) : nullptr;
}

// A helper printer of the battle flow, by name.
void Print(const char* Name, int32 Arg)
{
    // The result is dropped, as the called function is wanted for its printing alone.
    Battle_CallByName(Name, -1, Arg);
}

// One line for PrintGrowthLine. Format must take five ints in the order current value, growth
// levels, grown value, first type, last type. Param is the index DebugBook_GetBTLPCGrowthParam
// takes, which is not the growth slot: STR is Param 3 but slot 2.
struct FGrowthLine
{
    const char* Format;
    int32 Param;
    int32 Now;
};

// One parameter line: now value, the growth levels, the value at the top
// level and the first and last band's growth types of its slot.
void PrintGrowthLine(int32 PcRow, const FPcRow& P, const FGrowthLine& L, int32 Slot)
{
    const int32 Top = DebugBook_GetBTLPCGrowthParam(PcRow, L.Param);
    // Growth types depend on the level, so levels 1 and 201 stand for the first and last band;
    // types of the bands between them do not show in the line.
    const int32 First = Battle_CallByName("UnitParam_GetGrowthType_Raw", -1, PcRow, Slot, 1);
    const int32 Last = Battle_CallByName("UnitParam_GetGrowthType_Raw", -1, PcRow, Slot, 201);
    Battle_DebugPrintf(L.Format, L.Now, int32(P.km_param_lv_start), Top, First, Last);
}
} // namespace

// Each level adds D thousandths of the value reached so far. A STR start of 20 is held as 20000; a
// D of 50 adds 20000 * 50 / 1000 = 1000, and the resulting 21000 is returned as 21.
int32 DebugBook_GetBTLPCGrowthParam(int32 PcRow, int32 Param)
{
    const FPcRow* P = Pc(PcRow);
    // Param indexes the eight entries of Starts, so it is refused before the table is read. Entry
    // 6 is only a filler that keeps 7 in its place.
    if (Param < 0 || Param > 7 || Param == 6)
    {
        Battle_Assert(0, "invalid paramIdx detected.\n");
        return -1;
    }
    // Must come before Starts, whose entries read through P.
    if (!P)
    {
        DebugConsole_Refuse("DebugBook_GetBTLPCGrowthParam : Invalid index %d (sheet %d)\n", PcRow,
                            int32(PLANDTID_unit_battle_pc));
        return -1;
    }
    struct FStart
    {
        int32 Value, Slot;
    };
    // HP is held unscaled, the others times GrowthScale. AP and AP charge have the same start and
    // slot, so they part only in the final switch.
    const FStart Starts[8] = {{P->km_hp_start, 0},
                              {appWrapMul(P->km_ap_start, GrowthScale), 1},
                              {appWrapMul(P->km_ap_start, GrowthScale), 1},
                              {P->km_str_start * GrowthScale, 2},
                              {P->km_mgc_start * GrowthScale, 3},
                              {P->km_spd_start * GrowthScale, 4},
                              {0, 0},
                              {P->km_unq_start * GrowthScale, 5}};
    int32 C = Starts[Param].Value;
    // The last level is included: param_lv_start 3 gives three growth steps, and 0 leaves the
    // start value as it is.
    for (int32 Level = 1; Level <= P->km_param_lv_start; ++Level)
    {
        // Looked up again on each pass because the type may change when Level enters another band.
        const int32 Type =
            Battle_CallByName("UnitParam_GetGrowthType_Raw", -1, PcRow, Starts[Param].Slot, Level);
        const int32 D = Battle_CallByName("UnitParam_GetParamHosei", 0, Type, Level);
        // The division drops its fraction at each level, which is why small parameters are scaled:
        // a plain 15 with D 50 gains 750 / 1000 = 0, while 15000 gains 750.
        C = appWrapAdd(C, appWrapMul(C, D) / GrowthScale);
    }
    switch (Param)
    {
        case 0:
            return C;
        case 2:
            // AP charge is a tenth of grown AP plus start AP: a start of 30 grown to 45 gives (45
            // + 30) / 10 = 7.
            return appWrapAdd(C / GrowthScale, P->km_ap_start) / 10;
        default:
            return C / GrowthScale;
    }
}
BATTLE_FUNCTION(DebugBook_GetBTLPCGrowthParam, 2)

int32 DebugBook_GetBTLPCAPCharge(int32 PcRow)
{
    const FPcRow* P = Pc(PcRow);
    // Grown AP plus start AP without the division by ten used for Param 2, so 45 and 30 give 75.
    // The row is tested first, so the -1 of a refused growth call never enters the sum.
    return P ? appWrapAdd(DebugBook_GetBTLPCGrowthParam(PcRow, 1), P->km_ap_start) : -1;
}
BATTLE_FUNCTION(DebugBook_GetBTLPCAPCharge, 1)

int32 DebugBook_Print_EmployAppear(int32 Row)
{
    constexpr int32 Sheet = PLANDTID_outlet_guild_unit;
    // DebugBook_PrintBTLPCParamFENQFormat passes -1 here for a character without a guild row, so a
    // bad row ends quietly. Reading byte 0 serves only to test that the row exists.
    if (Row < 0 || !DebugConsole_RowByte(Sheet, Row, 0))
        return -1;
    const auto Int = [Row](int32 N)
    {
        const int32* P = DebugConsole_RowInt(Sheet, Row, N);
        return P ? *P : -1;
    };
    // These two and Flag are optional conditions: a negative value means not set, while 0 is a
    // usable id.
    const int32 Adventure = DebugConsole_RowShort(Sheet, Row, 32);
    const int32 KeyItem = DebugConsole_RowShort(Sheet, Row, 34);
    const int32 Flag = Int(5);
    Battle_DebugPrintf("登場条件　：");
    Battle_DebugPrintf("シナリオフラグ：%04d ～ %04d / バトルランク：%04d ～ %04d", Int(3), Int(4), Int(9),
                       Int(10));
    Battle_DebugPrintf("\n");
    // The second line of conditions is started only when at least one of the three is set.
    if (Adventure < 0 && KeyItem < 0 && Flag < 0)
        return -1;
    Battle_DebugPrintf("　　　　　：");
    if (Adventure >= 0)
        Battle_DebugPrintf("ギルドアドベンチャー（ID = %d）のクリア, ", Adventure);
    if (KeyItem >= 0)
    {
        Battle_DebugPrintf("【だいじなもの】");
        Print("__BookDebug_Print_ItemDaiji", KeyItem);
        Battle_DebugPrintf("の所持, ");
    }
    if (Flag >= 0)
        Battle_DebugPrintf("個別参照フラグによる解除");
    return -1;
}
BATTLE_FUNCTION(DebugBook_Print_EmployAppear, 1)

int32 DebugBook_PrintBTLPC_Param(int32 PcRow)
{
    const FPcRow* P = Pc(PcRow);
    const FUnitParamRow* R = Character(PcRow);
    // Tested before the heading, so a bad index prints nothing at all.
    if (!P || !R)
        return -1;
    Battle_DebugPrintf("Parameters :\n");
    static const char* const Sexes[3] = {"otoko\n", "onna\n", "mons\n"};
    const int32 Sex = Battle_CallByName("DebugBook_BTLPCGetSexType", -1, PcRow);
    Battle_DebugPrintf("    : Sex = ");
    // Sex indexes a table of three, so -1 or another unexpected answer has to be caught here.
    Battle_DebugPrintf(Sex >= 0 && Sex < 3 ? Sexes[Sex] : "unknown\n");
    Battle_DebugPrintf("    : Leader = ");
    Battle_DebugPrintf(Battle_CallByName("DebugBook_BTLPCIsLeader", 0, PcRow) != 0 ? "Yes\n" : "No\n");
    Battle_DebugPrintf("    : Class = ");
    Print("DebugBook_Print_UnitClass", PcRow);
    Battle_DebugPrintf("\n");
    const FGrowthLine Lines[6] = {{"    : HP  = %04d(Lv %04d = %04d) GR(%d - %d)\n", 0, R->km_hp_now},
                                  {"    : AP  = %04d(Lv %04d = %04d) GR(%d - %d)\n", 1, R->km_ap_now},
                                  {"    : APC = %04d(Lv %04d = %04d) GR(%d - %d)\n", 2, R->km_ap_charge_now},
                                  {"    : STR = %04d(Lv %04d = %04d) GR(%d - %d)\n", 3, R->km_str_now},
                                  {"    : INT = %04d(Lv %04d = %04d) GR(%d - %d)\n", 4, R->km_mgc_now},
                                  {"    : SPD = %04d(Lv %04d = %04d) GR(%d - %d)\n", 5, R->km_spd_now}};
    // Runs parallel to Lines and must agree with the slots in DebugBook_GetBTLPCGrowthParam;
    // otherwise the printed growth types would belong to another parameter than the grown value
    // beside them.
    const int32 Slots[6] = {0, 1, 1, 2, 3, 4};
    for (int32 I = 0; I < 6; ++I)
        PrintGrowthLine(PcRow, *P, Lines[I], Slots[I]);
    Battle_DebugPrintf("    : UID = ");
    Print("DebugBook_PrintBTLPC_UniqParam", PcRow);
    Battle_DebugPrintf("\n");
    // Kept out of the loop because the name of the unique parameter is printed just before it.
    PrintGrowthLine(PcRow, *P, {"    : UPA = %04d(Lv %04d = %04d) GR(%d - %d)\n", 7, R->km_idn_now}, 5);
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintBTLPC_Param, 1)

int32 DebugBook_PrintBTLPCParamFENQFormat(int32 PcRow)
{
    const FUnitParamRow* R = Character(PcRow);
    const FCharacterRow* C = CharacterData(PcRow);
    // Both rows are required before the first print, so a refused index leaves no half-written
    // page. R also covers the unit_battle_pc row it was reached through.
    if (!R || !C)
    {
        DebugConsole_Refuse("DebugBook_PrintBTLPCParamFENQFormat : Invalid index %d (sheet %d)\n", PcRow,
                            int32(PLANDTID_unit_battle_pc));
        return -1;
    }
    // A row of outlet_guild_unit, negative when the character has none. The place and the hiring
    // price are then replaced by dashes.
    const int32 Guild = Battle_CallByName("DebugBook_SearchBTLPC_from_OutletGuildUnit", -1, PcRow);
    Battle_DebugPrintf("■");
    Print("DebugBook_PrintBTLPC_Name", PcRow);
    if (C->km_is_leader != 0)
        Battle_DebugPrintf("（リーダー）");
    Battle_DebugPrintf("\n");

    Battle_DebugPrintf("種族　　　：");
    Print("DebugBook_PrintBTLPC_Breed", PcRow);
    Battle_DebugPrintf(" / ");
    Battle_DebugPrintf("初期クラス：");
    Print("DebugBook_Print_UnitClass", PcRow);
    Battle_DebugPrintf("\n");
    Battle_DebugPrintf("加入次期　：----(未実装)\n");
    Battle_DebugPrintf("\n");

    Battle_DebugPrintf("登場ギルド：");
    if (Guild >= 0)
        Print("DebugBook_Print_GuildPlace", Battle_CallByName("DebugBook_Get_GuildInfo", -1, Guild, 7));
    else
        Battle_DebugPrintf("－");
    Battle_DebugPrintf(" / ");
    Battle_DebugPrintf("成長タイプ：----(未実装)");
    Battle_DebugPrintf("\n");

    Battle_DebugPrintf("初期武器カテゴリ：");
    Print("DebugBook_PrintBTLPC_EquipCategory", PcRow);
    Battle_DebugPrintf(" / ");
    Battle_DebugPrintf("雇用金　　：");
    if (Guild >= 0)
        Battle_DebugPrintf("%d[G]", Battle_CallByName("DebugBook_Get_GuildInfo", -1, Guild, 0));
    else
        Battle_DebugPrintf("------");
    Battle_DebugPrintf("\n");

    Battle_DebugPrintf("再登場条件：");
    Print("DebugBook_Print_ReEmploy", Guild);
    Battle_DebugPrintf("\n");
    DebugBook_Print_EmployAppear(Guild);

    Battle_DebugPrintf(Separator);
    Battle_DebugPrintf("ＨＰ　　　　：%04d", R->km_hp_now);
    Battle_DebugPrintf(" | ");
    Battle_DebugPrintf("腕力：%04d\n", R->km_str_now);
    Battle_DebugPrintf("ＡＰ　　　　：%04d", R->km_ap_now);
    Battle_DebugPrintf(" | ");
    Battle_DebugPrintf("知力：%04d\n", R->km_mgc_now);
    Battle_DebugPrintf("ＡＰチャージ：%04d", R->km_ap_charge_now);
    Battle_DebugPrintf(" | ");
    Battle_DebugPrintf("敏捷：%04d\n", R->km_spd_now);
    Battle_DebugPrintf("士気　　　　：----");
    Battle_DebugPrintf(" | ");
    Print("DebugBook_PrintBTLPC_UniqParam", PcRow);
    Battle_DebugPrintf("：%04d\n", R->km_idn_now);
    Battle_DebugPrintf("アイテム欲度：----");
    Battle_DebugPrintf("\n");

    Battle_DebugPrintf(Separator);
    struct FPair
    {
        const char* Left;
        int32 LeftValue;
        const char* Right;
        int32 RightValue;
    };
    // Each entry fills one text line with two columns. Poison defence has no partner for the right
    // column and follows after the loop.
    const FPair Defences[4] = {
        {"炎撃防御：%04d", R->km_type_def_fire_now, "斬撃防御：%04d", R->km_attr_def_zan_now},
        {"雷撃防御：%04d", R->km_type_def_thunder_now, "打撃防御：%04d", R->km_attr_def_da_now},
        {"氷撃防御：%04d", R->km_type_def_ice_now, "衝撃防御：%04d", R->km_attr_def_syo_now},
        {"酸撃防御：%04d", R->km_type_def_acid_now, "貫通防御：%04d", R->km_attr_def_kan_now}};
    for (const FPair& D : Defences)
    {
        Battle_DebugPrintf(D.Left, D.LeftValue);
        Battle_DebugPrintf(" | ");
        Battle_DebugPrintf(D.Right, D.RightValue);
        Battle_DebugPrintf("\n");
    }
    Battle_DebugPrintf("毒撃防御：%04d", R->km_type_def_poison_now);
    Battle_DebugPrintf("\n");

    Battle_DebugPrintf(Separator);
    Print("DebugBook_Print_PriAccessory", PcRow);
    Print("DebugBook_Print_PresetArtsSkillCategory", PcRow);
    Battle_DebugPrintf(Separator);
    Print("DebugBook_Print_TargetEquipment", PcRow);
    Battle_DebugPrintf(Separator);
    Battle_DebugPrintf("\n\n");
    return -1;
}
BATTLE_FUNCTION(DebugBook_PrintBTLPCParamFENQFormat, 1)

int32 DebugBook_CheckCommonLeader(int32 PcRow)
{
    // The frame and the argument are printed before anything is checked, so a bad index still
    // leaves a visible trace in the output.
    Battle_DebugPrintf("-------------------------------------\n");
    Battle_DebugPrintf("DebugBook_CheckCommonLeader() : Start\n");
    Battle_DebugPrintf("Arg = %d\n", PcRow);
    Battle_DebugPrintf("- - - - - - - - - - - - - - - - - - -\n");
    DebugBook_PrintBTLPC_Param(PcRow);
    Print("DebugBook_PrintBTLPC_Equipment", PcRow);
    Print("DebugBook_PrintBTLPC_GuildInfo", PcRow);
    Battle_DebugPrintf("-------------------------------------\n\n\n\n");
    return -1;
}
BATTLE_FUNCTION(DebugBook_CheckCommonLeader, 1)
