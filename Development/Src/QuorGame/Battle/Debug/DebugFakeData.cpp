/*
 * Debug commands overwrite the live battle and party tables with easily recognised numbers, or
 * drive the game's own party, item and loading functions with fixed test cases. Nothing is saved
 * first, so what a command overwrites is gone once it has run. Data is reached in three ways:
 * typed rows, byte offsets through the DebugData helpers, and calls by built-in id or function
 * name. Where a command both clears and fills, the clearing comes first, and derived values are
 * recomputed after the ids they depend on are in place.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugFakeData.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugDataSupport.h"
#include "Platform/Core/Math.h"

#include <initializer_list>

namespace
{
using FPcRow = FQuorPlanDataunit_battle_pcSt;

// A global key carries its table in the upper 16 bits and a row index in the lower 16, so base +
// row works while the row stays below 0x10000. Row 3 of the weapon store is 0xE80003.
constexpr int32 WeaponStoreKeyBase = 0xE80000;
constexpr int32 AccessoryStoreKeyBase = 0xE70000;
constexpr int32 ItemStoreKeyBase = 0xE90000;
constexpr int32 EquipmentKeyBase = 0x7F0000;
constexpr int32 DouguKeyBase = 0x890000;
constexpr int32 MonsKeyBase = 0x8B0000;
// Row 0x36 = 54 under EquipmentKeyBase.
constexpr int32 FakeWeapon = 0x7F0036;
constexpr int32 FakeAccessory1 = 0x7F047B;
constexpr int32 FakeAccessory2 = 0x7F047C;
// Global flags of the party limits and of their system messages.
constexpr int32 LimitFlags[5] = {50, 52, 53, 51, 54};
constexpr int32 LimitMessageFlags[5] = {100010, 100011, 100025, 100026, 100027};

void SetFlag(int32 Id, int32 Value)
{
    // The number after the built-in's id is the count of arguments that follow, here two. It has
    // to change along with the argument list.
    Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, Id, Value);
}

int32 GetFlag(int32 Id)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, Id);
}

int32 AddItem(int32 Key, int32 Count, int32 Level)
{
    // Unlike in Battle_Builtin, the number after the name is not an argument count: it is 1 here
    // although three arguments follow.
    return Battle_CallByName("ShopScript_AddItem", 1, Key, Count, Level);
}

int32 DelItem(int32 Key, int32 Count)
{
    return Battle_CallByName("ShopScript_DelItem", 1, Key, Count);
}

// Every t_unit_param row, with its index.
template <class F> void ForEachCharacter(F&& Visit)
{
    // The count is read once, before the loop, and indices without a row are skipped, so Visit may
    // use its reference without a null test.
    const int32 Count = DebugConsole_RowCount(PLANDTID_t_unit_param);
    for (int32 I = 0; I < Count; ++I)
        if (FUnitParamRow* R = BattleRecord_UnitParam(I))
            Visit(I, *R);
}

// The weapon globalkey in the t_unit_equipment_weapon row of an equipment id, -1 without one.
int32 WornWeapon(int32 EquipmentId)
{
    // The id is an index into the equipment table, and the key sits at byte 0 of that row. A
    // negative id gives -1 without touching the table, and callers take a negative key as an empty
    // hand.
    return EquipmentId < 0 ? -1 : DebugData_S32(PLANDTID_t_unit_equipment_weapon, EquipmentId, 0);
}

// Queues (bLoad) or releases the resident data of every party member and
// of the models of their worn weapons.
void ForEachResident(bool bLoad)
{
    // Loading and releasing share this one walk, so both name the same kinds and ids for the same
    // party. Duplicates are not filtered: two members with the same weapon ask for its model
    // twice, in either direction.
    const auto Resident = [bLoad](int32 Kind, int32 Id) {
        Battle_Builtin(bLoad ? EBuiltin::_Prog_AddLoadQueue : EBuiltin::_Prog_ReleaseResidentData, 2, Kind,
                       Id);
    };
    DebugConsole_ForEachPartyMember(
        [&](int32, const FUnitParamRow& R)
        {
            // Kind 0 goes with a character id, kind 1 with a model row, as in the weapon loop
            // below.
            Resident(0, R.km_chara_pc_id);
            for (int32 Key : {WornWeapon(R.km_eq_id_main), WornWeapon(R.km_eq_id_sub)})
            {
                // An empty hand has to drop out before its key is used to look up a table.
                if (Key < 0)
                    continue;
                // The lower 16 bits mean an equipment_data row just when the key belongs to that
                // table, so the table is checked before the key is cut down.
                const int32 Sheet = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Key);
                Battle_Assert(Sheet == PLANDTID_equipment_data, "Invalid equipment_data found.\n");
                // The test repeats the assert's condition, so that a foreign key is also skipped
                // when execution goes on past the assert.
                if (Sheet != PLANDTID_equipment_data)
                    continue;
                // The mask leaves the row index: 0x7F0036 gives row 54.
                const auto* E = BattleRecord_FindRow<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data,
                                                                                    Key & 0xFFFF);
                // A weapon can name up to two models. A missing row turns into two -1 values,
                // which the test below drops, so such a weapon adds nothing.
                for (int32 Id : {E ? int32(E->km_model_row) : -1, E ? int32(E->km_model_row_2) : -1})
                    if (Id >= 0)
                        Resident(1, Id);
            }
        });
}

void PrintPartyLimits()
{
    // The labels are matched to LimitFlags and LimitMessageFlags by index, so the four arrays must
    // be reordered together.
    static const char* const Limits[5] = {"btl_union_max = %d\n", "btl_unit_max = %d\n",
                                          "btl_leader_max = %d\n", "party_leader_max = %d\n",
                                          "corvel_max = %d\n"};
    static const char* const Messages[5] = {"btl_union_sys_mes = %d\n", "btl_unit_sys_mes = %d\n",
                                            "btl_leader_sys_mes = %d\n", "party_leader_sys_mes = %d\n",
                                            "corvel_max_sys_mes = %d\n"};
    for (int32 I = 0; I < 5; ++I)
        Battle_DebugPrintf(Limits[I], GetFlag(LimitFlags[I]));
    for (int32 I = 0; I < 5; ++I)
        Battle_DebugPrintf(Messages[I], GetFlag(LimitMessageFlags[I]));
}

// The define_battle_party_max row of a label, -1 when the label names none.
int32 PartyMaxRow(int32 Label)
{
    // The row is checked at both ends of the table, so the caller needs a single test for >= 0
    // before using it.
    const int32 Row = Battle_CallByName("SetPartyMax_GetSlabel_define_battle_party_max_Raw", -1, Label);
    return Row >= 0 && Row < DebugConsole_RowCount(PLANDTID_define_battle_party_max) ? Row : -1;
}

void LoadStart(int32 bAsync)
{
    // The two log lines bracket the call: a log that stops after the first one shows that the call
    // did not return. The callers here all pass 0.
    Battle_DebugPrintf("PlayerUnitResident_LoadStart : bLoadASync = %d.\n", bAsync);
    Battle_CallByName("PlayerUnitResident_LoadStart", -1, bAsync);
    Battle_DebugPrintf("PlayerUnitResident_LoadStart : Complete.\n");
}

void CollectGarbage()
{
    Battle_DebugPrintf("PlayerUnitResident_StartGarbageCollection : Start.\n");
    // Callers unload the units first, so that the collection runs when their data has been given
    // up.
    Battle_Builtin(EBuiltin::_Prog_ForceExecGarbageCollection, 0);
    Battle_DebugPrintf("PlayerUnitResident_StartGarbageCollection : Complete.\n");
}

// The party preset of a test: reset to party set PartySet, sort ids and the
// component help's units.
void ResetParty(int32 PartySet)
{
    Battle_DebugPrintf("-------------------------------------------\n");
    Battle_DebugPrintf("Script_PartySet_Reset() : Called with %04d.\n", PartySet);
    Battle_DebugPrintf("--< Progress >-----------------------------\n");
    // The reset has to come first, because the sort ids and the help's units are then set for the
    // new party rather than the old one.
    Battle_CallByName("PartySet_Reset_Raw", -1, PartySet, 1, 0);
    Battle_CallByName("PartySet_ReAssign_SortId", -1);
    Battle_CallByName("ComponentHelp_SetUseUnit", -1);
}
} // namespace

// ---- Fake battle data ----

int32 DebugScript_ClearPartyEquipmentData()
{
    Battle_DebugPrintf("In.\n");
    // Each store row is addressed by its own key and removed with a count of 1, whether or not it
    // is occupied. Items differ: their rows hold a stack whose size must be read first.
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_t_party_equipment_weapon); ++I)
    {
        DelItem(WeaponStoreKeyBase + I, 1);
        Battle_DebugPrintf("Index = %d\n", I);
    }
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_t_party_equipment_accessory); ++I)
    {
        DelItem(AccessoryStoreKeyBase + I, 1);
        Battle_DebugPrintf("Index2 = %d\n", I);
    }
    return -1;
}
BATTLE_FUNCTION(DebugScript_ClearPartyEquipmentData, 0)

int32 DebugScript_ClearPartyItemData()
{
    // Byte 4 of an item row is its stack size. The whole stack is deleted in one call, and empty
    // rows are passed over.
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_t_party_item); ++I)
        if (const int32 Count = DebugData_U8(PLANDTID_t_party_item, I, 4); Count != 0)
            DelItem(ItemStoreKeyBase + I, Count);
    return -1;
}
BATTLE_FUNCTION(DebugScript_ClearPartyItemData, 0)

int32 DebugScript_ClearSystemWorkItemCount()
{
    // The equipment counters (bytes 48-65) and the item and money counters (68-143).
    for (int32 Offset = 48; Offset < 144; ++Offset)
        if (Offset < 66 || Offset >= 68)
            DebugData_Set8(PLANDTID_t_system_work, 0, Offset, 0);
    return -1;
}
BATTLE_FUNCTION(DebugScript_ClearSystemWorkItemCount, 0)

int32 DebugScript_ImplementUnionParamData()
{
    Battle_DebugPrintf("<< DebugScript_ImplementUnionParamData() Start.\n");
    // Seven unions of five slots get characters 0 to 34: union U holds 5 * U to 5 * U + 4, so
    // union 2 holds 10 to 14. The ids go straight into the slots, not through PlayerUnion_SetUnit,
    // and the units' own km_union_id is left as it was.
    for (int32 U = 0; U < 7; ++U)
    {
        FUnionParamRow* R = BattleRecord_UnionParam(U);
        if (!R)
            continue;
        R->km_jin_id = 0;
        s_short* Slots[5] = {&R->km_charcter_id0, &R->km_charcter_id1, &R->km_charcter_id2,
                             &R->km_charcter_id3, &R->km_charcter_id4};
        for (int32 S = 0; S < 5; ++S)
            *Slots[S] = s_short(5 * U + S);
        R->km_hp_base = R->km_hp_now = 256;
        R->km_ap_base = R->km_ap_now = 128;
        // From here the values count up without a gap: 10 to 15 in the named fields, 16 to 29 in
        // the fourteen bytes, 30 to 42 in the hero points. A number on a debug panel therefore
        // points to one field.
        R->km_ap_charge_base = 10;
        R->km_ap_charge_now = 11;
        R->km_weight_base = 12;
        R->km_weight_now = 13;
        R->km_tension_base = 14;
        R->km_tension_now = 15;
        // str_base ... mgc_def_now, the fourteen bytes at 42-55.
        for (int32 I = 0; I < 14; ++I)
            DebugData_Set8(PLANDTID_t_union_param, U, 42 + I, 16 + I);
        // The thirteen hero point fields are reached as an array from the first one, so they must
        // stay adjacent in the row and keep the type s_short.
        s_short* Points = &R->km_hero_point00;
        for (int32 I = 0; I < 13; ++I)
            Points[I] = s_short(30 + I);
    }
    Battle_DebugPrintf("<< DebugScript_ImplementUnionParamData() Finish.\n");
    return -1;
}
BATTLE_FUNCTION(DebugScript_ImplementUnionParamData, 0)

int32 DebugScript_ImplementUnitParamData()
{
    Battle_DebugPrintf("<< DebugScript_ImplementUnitParamData() Start.\n");
    // Every character gets identical numbers. For the main stats the tens digit tells the stat and
    // the units digit the field: 0 exp, 1 level, 2 base, 3 now. A 42 in the str group is thus the
    // base value.
    ForEachCharacter(
        [](int32, FUnitParamRow& R)
        {
            R.km_is_appear = 1;
            R.km_hp_exp = 10, R.km_hp_level = 11, R.km_hp_base = 12, R.km_hp_now = 13;
            R.km_ap_exp = 20, R.km_ap_level = 21, R.km_ap_base = 22, R.km_ap_now = 23;
            R.km_ap_charge_base = 30, R.km_ap_charge_now = 31;
            R.km_str_exp = 40, R.km_str_level = 41, R.km_str_base = 42, R.km_str_now = 43;
            R.km_mgc_exp = 50, R.km_mgc_level = 51, R.km_mgc_base = 52, R.km_mgc_now = 53;
            R.km_spd_exp = 60, R.km_spd_level = 61, R.km_spd_base = 62, R.km_spd_now = 63;
            R.km_idn_exp = 70, R.km_idn_level = 71, R.km_idn_base = 72, R.km_idn_now = 73;
            // Defences, tension and weight go up in steps of five, with now one above base. They
            // reuse numbers from the stats above: 40 is both str exp and ice defence base.
            R.km_attr_def_zan_base = 10, R.km_attr_def_zan_now = 11;
            R.km_attr_def_da_base = 15, R.km_attr_def_da_now = 16;
            R.km_attr_def_syo_base = 20, R.km_attr_def_syo_now = 21;
            R.km_attr_def_kan_base = 25, R.km_attr_def_kan_now = 26;
            R.km_type_def_fire_base = 30, R.km_type_def_fire_now = 31;
            R.km_type_def_thunder_base = 35, R.km_type_def_thunder_now = 36;
            R.km_type_def_ice_base = 40, R.km_type_def_ice_now = 41;
            R.km_type_def_acid_base = 45, R.km_type_def_acid_now = 46;
            R.km_type_def_poison_base = 50, R.km_type_def_poison_now = 51;
            R.km_tension_base = 55, R.km_tension_now = 56;
            R.km_weight_base = 60, R.km_weight_now = 61;
            R.km_eq_accessory1 = R.km_eq_accessory2 = FakeAccessory1;
            R.km_money = 777;
        });
    Battle_DebugPrintf("<< DebugScript_ImplementUnitParamData() Finish.\n");
    return -1;
}
BATTLE_FUNCTION(DebugScript_ImplementUnitParamData, 0)

int32 DebugScript_ImplementItemData()
{
    Battle_DebugPrintf("<< DebugScript_ImplementItemData() Start.\n");
    // swork.itemcnt_all, ikedorimonstercnt_all, materialcnt_all and itemdaijicnt_all.
    for (int32 N : {17, 24, 25, 32})
        DebugData_Set32(PLANDTID_t_system_work, 0, 4 * N, 0);
    // Counts cycle from 1 to 16 with the row: row 0 gets 1, row 15 gets 16 and row 16 gets 1
    // again. No item is added with a count of zero.
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_item_dougu); ++I)
        AddItem(DouguKeyBase + I, (I & 15) + 1, 0);
    Battle_DebugPrintf("Ikedori Start : %d\n", DebugConsole_RowCount(PLANDTID_item_dougu));
    for (int32 J = 0; J < DebugConsole_RowCount(PLANDTID_item_mons); ++J)
        AddItem(MonsKeyBase + J, (J & 15) + 1, 0);
    return -1;
}
BATTLE_FUNCTION(DebugScript_ImplementItemData, 0)

int32 DebugScript_ImplementBattleFakeData()
{
    // The order matters. The item clear reads stack sizes from the party rows, so it must run
    // before new items arrive, and the counters are zeroed after the deletions so that they start
    // from zero whatever those left behind.
    Battle_DebugPrintf("Fake clear start.\n");
    DebugScript_ClearPartyEquipmentData();
    DebugScript_ClearPartyItemData();
    DebugScript_ClearSystemWorkItemCount();
    Battle_DebugPrintf("Fake set start.\n");
    DebugScript_ImplementUnionParamData();
    DebugScript_ImplementUnitParamData();
    DebugScript_ImplementItemData();
    Battle_DebugPrintf("Fake set end.\n");
    return -1;
}
BATTLE_FUNCTION(DebugScript_ImplementBattleFakeData, 0)

VDK_DEBUG_EMPTY_TOOL(DebugScript_ImplementUnitEquipmentData)
VDK_DEBUG_EMPTY_TOOL(DebugScript_ImplementUnitBattleData)
VDK_DEBUG_EMPTY_TOOL(DebugScript_ImplementPartyEquipmentData)
VDK_DEBUG_EMPTY_TOOL(DebugScript_CreateFakeUnitUnionAll)
VDK_DEBUG_EMPTY_TOOL(DebugPartyEquipment_FullWrite)
VDK_DEBUG_EMPTY_TOOL(Debug_MascotSaisyu_Zaiho)
VDK_DEBUG_EMPTY_TOOL(Debug_MascotSaisyu)

int32 DebubScript_CreateFakeUnitParam(int32 Unit, int32 V)
{
    FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "DebubScript_CreateFakeUnitParam");
    // Leaving here means that an index without a row changes neither the unit nor the equipment
    // table.
    if (!R)
        return -1;
    // Every field takes the low bytes of V that fit it.
    const auto Fill = [V](auto&... Fields)
    { ((Fields = std::remove_reference_t<decltype(Fields)>(V)), ...); };
    // A V of 300 leaves 44 in a one-byte field (300 - 256) and 300 in a two-byte one. The list is
    // written by hand, so a field added to the row stays unfilled until it is named here.
    Fill(R->km_hp_exp, R->km_hp_level, R->km_hp_base, R->km_hp_now, R->km_ap_exp, R->km_ap_level,
         R->km_ap_base, R->km_ap_now, R->km_ap_charge_base, R->km_ap_charge_now, R->km_str_exp,
         R->km_str_level, R->km_str_base, R->km_str_now, R->km_mgc_exp, R->km_mgc_level, R->km_mgc_base,
         R->km_mgc_now, R->km_spd_exp, R->km_spd_level, R->km_spd_base, R->km_spd_now, R->km_idn_exp,
         R->km_idn_level, R->km_idn_base, R->km_idn_now, R->km_attr_def_zan_base, R->km_attr_def_zan_now,
         R->km_attr_def_da_base, R->km_attr_def_da_now, R->km_attr_def_syo_base, R->km_attr_def_syo_now,
         R->km_attr_def_kan_base, R->km_attr_def_kan_now, R->km_type_def_fire_base, R->km_type_def_fire_now,
         R->km_type_def_thunder_base, R->km_type_def_thunder_now, R->km_type_def_ice_base,
         R->km_type_def_ice_now, R->km_type_def_acid_base, R->km_type_def_acid_now,
         R->km_type_def_poison_base, R->km_type_def_poison_now, R->km_tension_base, R->km_tension_now,
         R->km_weight_base, R->km_weight_now);
    R->km_is_appear = 1;
    R->km_is_party_member = 1;
    // The unit joins the party but belongs to no union; DebugScript_SetUnionMember can place it
    // afterwards.
    R->km_union_id = -1;
    // Weapons are held indirectly: the unit row has the index of an equipment row, and that row
    // has the key. A unit sharing the index would get the same weapon. The -1 below is what
    // WornWeapon returns for an empty hand, while accessories are stored in the unit row itself.
    DebugData_Set32(PLANDTID_t_unit_equipment_weapon, R->km_eq_id_main, 0, FakeWeapon);
    DebugData_Set32(PLANDTID_t_unit_equipment_weapon, R->km_eq_id_sub, 0, -1);
    R->km_eq_style = 0;
    R->km_eq_accessory1 = FakeAccessory1;
    R->km_eq_accessory2 = FakeAccessory2;
    return -1;
}
BATTLE_FUNCTION(DebubScript_CreateFakeUnitParam, 2)

int32 DebugScript_CreateFakeSaisyuData()
{
    DebugData_Set8(PLANDTID_t_field_reward_info_work, 0, 0, 1);
    DebugData_Set8(PLANDTID_t_field_reward_info_work, 0, 1, 15);
    // The bits are OR-ed in, so those already set survive and a second run changes nothing. Row 5
    // gains the value 5, while rows 0 and 8 gain none.
    for (int32 Row = 0; Row < 15; ++Row)
        if (int32* Bits = DebugConsole_RowInt(PLANDTID_t_field_reward_hist_work, Row, 0))
            *Bits |= Row & 7;
    constexpr int32 List = PLANDTID_t_field_reward_list_work;
    DebugData_Set32(List, 0, 0, 9876);
    struct FEntry
    {
        int32 Key, Value, Byte;
    };
    // The last two entries have a key of -1, and all five places are written, so no entry of an
    // earlier list remains.
    const FEntry Entries[5] = {
        {0x89000A, -9, 16}, {0x8A00F5, -9, 32}, {FakeWeapon, 0, 8}, {-1, -9, 0}, {-1, -9, 0}};
    for (int32 E = 0; E < 5; ++E)
    {
        // The list is one leading integer followed by twelve-byte entries: key at 4 + 12 * E,
        // value at 8 + 12 * E, byte at 12 + 12 * E. Entry 1 thus uses offsets 16, 20 and 24.
        DebugData_Set32(List, 0, 4 * (1 + 3 * E), Entries[E].Key);
        DebugData_Set32(List, 0, 4 * (2 + 3 * E), Entries[E].Value);
        DebugData_Set8(List, 0, 12 * (E + 1), Entries[E].Byte);
    }
    constexpr int32 Mascot = PLANDTID_t_field_reward_mascot_work;
    DebugData_Set8(Mascot, 0, 0, 1);
    DebugData_Set8(Mascot, 0, 1, 0);
    DebugData_Set8(Mascot, 0, 2, 1);
    // Seven integers follow the leading bytes, at offsets 4 to 28. The fifth, at offset 20, is 18
    // and the others are 0.
    for (int32 N = 1; N <= 7; ++N)
        DebugData_Set32(Mascot, 0, 4 * N, N == 5 ? 18 : 0);
    return -1;
}
BATTLE_FUNCTION(DebugScript_CreateFakeSaisyuData, 0)

// ---- Party members and unions ----

int32 DebugScript_SetUnionMember(int32 Union, int32 U0, int32 U1, int32 U2, int32 U3, int32 U4)
{
    FUnionParamRow* R =
        DebugConsole_Row<FUnionParamRow>(PLANDTID_t_union_param, Union, "DebugScript_SetUnionMember");
    if (!R)
        return -1;
    const int32 Members[4] = {U0, U1, U2, U3};
    for (int32 Slot = 0; Slot < 4; ++Slot)
    {
        // Slots 0 to 3 are passed on whatever their value, a negative id included. Slot 0 is set
        // like the others but gets no log line.
        Battle_CallByName("PlayerUnion_SetUnit", -1, Union, Slot, Members[Slot]);
        if (Slot > 0)
            Battle_DebugPrintf("AddUnit -> UnionId : %d, PosId : %d UnitId : %d\n", Union, Slot,
                               Members[Slot]);
    }
    // A negative fifth member empties the slot by hand. The former member has to be released
    // first, because the next assignment erases the id needed to find it; the null test covers a
    // slot that names no unit.
    if (U4 < 0)
    {
        if (FUnitParamRow* Former = BattleRecord_UnitParam(R->km_charcter_id4))
            Former->km_union_id = -1;
        R->km_charcter_id4 = -1;
    }
    else
    {
        Battle_CallByName("PlayerUnion_SetUnit", -1, Union, 4, U4);
        Battle_DebugPrintf("AddUnit -> UnionId : %d, PosId : %d UnitId : %d\n", Union, 4, U4);
    }
    // These run once, after the five slots are settled, so the figures match the final line-up.
    // They go in sequence: the jin updates, then base values, then now values.
    for (const char* Update : {"PlayerUnion_SetJinBtlImpress", "PlayerUnion_UpdateUnitJinParam",
                               "PlayerUnion_CalcBaseParam", "PlayerUnion_CalcNowParam"})
        Battle_CallByName(Update, -1, Union);
    Battle_DebugPrintf("PlayerUnion_UpdateParam() : Called (Param = %d)\n", Union);
    return -1;
}
BATTLE_FUNCTION(DebugScript_SetUnionMember, 6)

int32 DebugBattle_PartyInDebugDragon()
{
    // A character whose row is missing is skipped and the others still join. Joining sets just the
    // two flags; no union is assigned.
    for (int32 Character : {296, 362, 330})
        if (FUnitParamRow* R = DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Character,
                                                               "DebugBattle_PartyInDebugDragon"))
            R->km_is_party_member = R->km_is_appear = 1;
    return -1;
}
BATTLE_FUNCTION(DebugBattle_PartyInDebugDragon, 0)

int32 DebugBattle_GetDrostkin()
{
    ForEachCharacter(
        [](int32, FUnitParamRow& R)
        {
            // The kind is two steps away: the unit row names a unit_battle_pc row, and that one
            // names the unit_characters row. A break in either link leaves the character's
            // membership unchanged.
            const FPcRow* Pc = BattleRecord_FindRow<FPcRow>(PLANDTID_unit_battle_pc, R.km_btl_pc_id);
            if (!Pc || Pc->km_chara_id < 0)
                return;
            // The drostkin are the characters with a 16-bit value of 116-121 at byte 110.
            const int32 Kind = DebugConsole_RowShort(PLANDTID_unit_characters, Pc->km_chara_id, 110);
            if (Kind >= 116 && Kind <= 121)
                R.km_is_party_member = 1;
        });
    return -1;
}
BATTLE_FUNCTION(DebugBattle_GetDrostkin, 0)

int32 Script_Debug_SetUnionMax(int32 N)
{
    // Writes the table byte alone; the global flags that PrintPartyLimits shows are not changed by
    // this command or by the next one.
    DebugData_Set8(PLANDTID_t_system_work, 0, 0, N);
    return -1;
}
BATTLE_FUNCTION(Script_Debug_SetUnionMax, 1)

int32 Script_Debug_SetUnitMax(int32 N)
{
    DebugData_Set8(PLANDTID_t_system_work, 0, 1, N);
    return -1;
}
BATTLE_FUNCTION(Script_Debug_SetUnitMax, 1)

int32 Script_Debug_SetPartyMax(int32 Label)
{
    // A label without a row is ignored silently, and the present limits stay.
    if (const int32 Row = PartyMaxRow(Label); Row >= 0)
        Battle_CallByName("SetPartyMax_AllType", -1, Row);
    return -1;
}
BATTLE_FUNCTION(Script_Debug_SetPartyMax, 1)

int32 DebugScript_CheckPartyMaxSysMes(int32 Label)
{
    Battle_DebugPrintf("\n>>> Before SetPartyMax <<<\n");
    PrintPartyLimits();
    // The label goes into global flag 0 before the limits change and stays there afterwards.
    // Printing on both sides of this step shows which limits and message flags it altered.
    SetFlag(0, Label);
    Script_Debug_SetPartyMax(Label);
    Battle_DebugPrintf("\n>>> After SetPartyMax <<<\n");
    PrintPartyLimits();
    return -1;
}
BATTLE_FUNCTION(DebugScript_CheckPartyMaxSysMes, 1)

int32 Script_Debug_SetEmployList()
{
    // Ten offers, for characters 284 to 293, each with 100 at byte 4. The result is 0 here, where
    // the neighbouring commands return -1.
    for (int32 Row = 0; Row < 10; ++Row)
    {
        DebugData_Set16(PLANDTID_t_guild_employ_list, Row, 0, 284 + Row);
        DebugData_Set32(PLANDTID_t_guild_employ_list, Row, 4, 100);
    }
    return 0;
}
BATTLE_FUNCTION(Script_Debug_SetEmployList, 0)

// ---- Resident data ----

int32 DbgParty_Load_Resident(int32 bStart, int32 bAsync)
{
    // Emptying the queue first keeps requests left from earlier out of this load. With bStart at 0
    // the queue is filled but not started, so the caller can start it later.
    Battle_Builtin(EBuiltin::_Prog_ClearLoadQueue, 0);
    ForEachResident(true);
    if (bStart != 0)
        Battle_Builtin(EBuiltin::_Prog_StartLoadQueue, 1, bAsync != 0 ? 1 : 0);
    return -1;
}
BATTLE_FUNCTION(DbgParty_Load_Resident, 2)

int32 DbgParty_Release_Resident()
{
    // The walk uses the party and weapons as they are now, so release before changing either; data
    // of a member who has left would not be named.
    ForEachResident(false);
    return -1;
}
BATTLE_FUNCTION(DbgParty_Release_Resident, 0)

int32 DebugBattleBug_GuildUnitResidentControl(int32 bTogether)
{
    constexpr int32 First = 284;
    constexpr int32 Second = 176;
    const auto Call = [](const char* Name, int32 Character) { Battle_CallByName(Name, -1, Character); };
    Battle_CallByName("PlayerUnitResident_ClearLoadQueue", -1);
    Call("PlayerUnitResident_AddQueueUnit", First);
    // Together, both characters share one load and one collection, and are unloaded in reverse
    // order. Otherwise each has its own load, and the second is unloaded and collected while the
    // first is still held.
    if (bTogether != 0)
    {
        Call("PlayerUnitResident_AddQueueUnit", Second);
        LoadStart(0);
        Call("PlayerUnitResident_UnLoadUnit", Second);
        Call("PlayerUnitResident_UnLoadUnit", First);
        CollectGarbage();
        return -1;
    }
    LoadStart(0);
    // Without this the second load would start with the first character still in the queue.
    Battle_CallByName("PlayerUnitResident_ClearLoadQueue", -1);
    Call("PlayerUnitResident_AddQueueUnit", Second);
    LoadStart(0);
    Call("PlayerUnitResident_UnLoadUnit", Second);
    CollectGarbage();
    Call("PlayerUnitResident_UnLoadUnit", First);
    CollectGarbage();
    return -1;
}
BATTLE_FUNCTION(DebugBattleBug_GuildUnitResidentControl, 1)

// ---- Save work and equipment ----

int32 DebugBattle_WriteSaveWork_for_Initialize()
{
    ForEachCharacter(
        [](int32, FUnitParamRow& R)
        {
            // Main and sub get the same number, so both hands of a character point to one
            // equipment row. The former ids are not kept.
            const int32 Id = Battle_Random(32768);
            R.km_eq_id_main = s_short(Id);
            R.km_eq_id_sub = s_short(Id);
        });
    return -1;
}
BATTLE_FUNCTION(DebugBattle_WriteSaveWork_for_Initialize, 0)

int32 DebugScript_CheckMemberAccess()
{
    if (FUnionBattleRow* R = BattleRecord_UnionBattle(0))
        R->km_sort_id = 0;
    return -1;
}
BATTLE_FUNCTION(DebugScript_CheckMemberAccess, 0)

int32 DebugBattle_QuorMainWepChange(int32 Row)
{
    // The mask keeps the row from spilling into the table part of the key: row 54 gives 0x7F0036.
    // Equipment row 0 is written directly, without the parameter and style updates that
    // DebugScript_PartySet_MemTest runs after a weapon change.
    DebugData_Set32(PLANDTID_t_unit_equipment_weapon, 0, 0, EquipmentKeyBase + (Row & 0xFFFF));
    return -1;
}
BATTLE_FUNCTION(DebugBattle_QuorMainWepChange, 1)

int32 DebugScript_PartySet_MemTest()
{
    // The preset comes before the changes because it would otherwise replace the party they are
    // made to. The finish line in the log belongs to the preset; the weapon changes follow it.
    ResetParty(325);
    Battle_DebugPrintf("Finish\n");
    struct FChange
    {
        int32 Character, Slot, Key;
    };
    static constexpr FChange Changes[] = {
        {0, 0, 0x7F0024},   {0, 1, 0x7F0141}, {3, 0, 0x7F0027}, {1, 0, 0x7F00D8},   {294, 0, 0x7F0013},
        {294, 1, 0x7F043A}, {5, 0, 0x7F0399}, {5, 1, 0x7F03A3}, {162, 0, 0x7F006E}, {162, 1, 0x7F006E}};
    for (const FChange& C : Changes)
    {
        Battle_CallByName("BattleReward_SetReserve_GetPersonal_ChangeEq", -1, C.Character, C.Slot, C.Key, 0,
                          0);
        // The parameters and the style depend on what is worn, so both are refreshed after the
        // change. A character listed for two slots goes through this twice.
        Battle_CallByName("PlayerUnit_UpdateParam_WhenEquipChange", -1, C.Character);
        Battle_CallByName("PlayerUnit_Set_EqStyle", -1, C.Character);
    }
    return -1;
}
BATTLE_FUNCTION(DebugScript_PartySet_MemTest, 0)

int32 DebugBattle_SingleMultiAttackCheck()
{
    constexpr int32 Weapon = 0x7F0062;
    constexpr int32 Level = -9;
    ResetParty(230);
    Battle_DebugPrintf("Script_ChangeCharacterClothes() : %d -> %d\n", 294, 0);
    DebugData_Set16(PLANDTID_t_unit_param, 294, 4, 0);
    // The experience is worked out once, as the four calls below hand over the same weapon and
    // level. Weapon_CalcExp takes a row, 0x62 = 98, so it is called just when the key belongs to
    // equipment_data; otherwise 0 is used.
    const int32 Exp = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Weapon) == PLANDTID_equipment_data
                          ? Battle_CallByName("Weapon_CalcExp", 0, Weapon & 0xFFFF, Level)
                          : 0;
    for (int32 Character : {0, 294})
        for (int32 Slot : {0, 1})
            Battle_CallByName("BattleReward_SetReserve_GetPersonal_SetEq_Weapon_Raw", -1, Character, Slot,
                              Weapon, Level, Exp, 0);
    Battle_DebugPrintf("Finish\n");
    return -1;
}
BATTLE_FUNCTION(DebugBattle_SingleMultiAttackCheck, 0)

// ---- Mascot work ----

int32 Debug_Set_MascotWork(int32 A, int32 B, int32 C, int32 D, int32 E, int32 F, int32 G)
{
    const int32 Values[7] = {A, B, C, D, E, F, G};
    // The seven values fill consecutive 16-bit fields at bytes 24 to 36; the fourth, D, lands at
    // byte 30.
    for (int32 I = 0; I < 7; ++I)
        DebugData_Set16(PLANDTID_t_mascot_work, 0, 2 * (12 + I), Values[I]);
    return -1;
}
BATTLE_FUNCTION(Debug_Set_MascotWork, 7)

int32 DebugBattle_GetMascotParamLvMax()
{
    // The top level is read from byte 0 of the last row, which relies on the table being sorted by
    // rising level.
    return DebugData_U8(PLANDTID_mascot_level, DebugConsole_RowCount(PLANDTID_mascot_level) - 1, 0, 0);
}
BATTLE_FUNCTION(DebugBattle_GetMascotParamLvMax, 0)

int32 DebugBattle_SetMascotParamLevel(int32 Kind, int32 Level)
{
    // The level byte of each kind in t_mascot_work.
    static constexpr int32 LevelOffsets[3] = {0, 16, 8};
    // Must come before LevelOffsets is indexed, as it has three entries.
    if (Kind < 0 || Kind > 2)
    {
        DebugConsole_Refuse("DebugBattle_SetMascotParamLevel : Invalid kind %d\n", Kind);
        return -1;
    }
    const int32 Top = DebugBattle_GetMascotParamLvMax();
    // With a top of 50, a level of 0 becomes 1 and 80 becomes 50. The inner Max keeps the range
    // valid if the table yields a top of 0: the level is then 1.
    Level = Min(Max(Level, 1), Max(Top, 1));
    DebugData_Set8(PLANDTID_t_mascot_work, 0, LevelOffsets[Kind], Level);
    // Experience is set to what the clamped level needs, so the two agree. The skill call comes
    // last, when both are stored.
    Battle_CallByName("MascotSaisyu_SetMascotParamExp", -1, Kind,
                      Battle_CallByName("MascotSaisyu_MascotParam_GetNeedExp", 0, Kind, Level));
    Battle_CallByName("MascotSaisyu_GetNewSkill", -1);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_SetMascotParamLevel, 2)

// ---- Global flags, encounters and achievements ----

int32 DebugScript_ResetSysMes()
{
    for (int32 Id : {50, 51, 52, 53, 54, 100010, 100011, 100025, 100026, 100027})
        SetFlag(Id, 0);
    return -1;
}
BATTLE_FUNCTION(DebugScript_ResetSysMes, 0)

int32 Debug_ResetLastBattleLabelCheckFlag()
{
    // The same seven flags, 109010 to 109016, are cleared by DebugBattle_ResetConquerorFlag, so
    // either command also undoes what the other one covers.
    for (int32 Id = 109010; Id <= 109016; ++Id)
        SetFlag(Id, 0);
    return -1;
}
BATTLE_FUNCTION(Debug_ResetLastBattleLabelCheckFlag, 0)

int32 DebugBattle_ResetConquerorFlag()
{
    Battle_DebugPrintf("Reset conqueror flag\n");
    for (int32 Id = 109016; Id >= 109010; --Id)
        SetFlag(Id, 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_ResetConquerorFlag, 0)

int32 Debug_SetGlobalFlag(int32 Id, int32 Value)
{
    SetFlag(Id, Value);
    return -1;
}
BATTLE_FUNCTION(Debug_SetGlobalFlag, 2)

int32 DebugScript_AllKillFieldEncountSymbol()
{
    Battle_DebugPrintf("---<Encount Symbol All killing.>---\n");
    // A count of 0 is still written to the destroy info, which leaves an empty kill list instead
    // of an earlier one.
    const int32 N = DebugData_U8(PLANDTID_t_encount_info, 0, 6);
    DebugData_Set8(PLANDTID_t_encount_destroy_info, 0, 0, N);
    Battle_DebugPrintf("KillCount : %d\n", N);
    for (int32 I = 0; I < N; ++I)
    {
        const int32 Symbol = DebugData_U8(PLANDTID_t_encount_data, I, 2);
        DebugData_Set8(PLANDTID_t_encount_destroy_data, I, 0, Symbol);
        Battle_DebugPrintf("Kill info [%d] : SymbolId = %d\n", I, Symbol);
    }
    return -1;
}
BATTLE_FUNCTION(DebugScript_AllKillFieldEncountSymbol, 0)

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_AddAchievementCount, _Prog_Achievement_CountAdd, 2, (int32 Id, int32 N),
                       Id, N)

VDK_DEBUG_BUILTIN_TOOL(DebugBattle_SetAchievementCount, _Prog_Achievement_CountSet, 2, (int32 Id, int32 N),
                       Id, N)

// ---- Party items ----

int32 DebugScript_TestDelPartyItem(int32 Row, int32 N)
{
    // For rows below 0x10000 the OR equals the addition used elsewhere: row 5 gives 0xE90005.
    Battle_DebugPrintf("DelResult = %d\n", DelItem(ItemStoreKeyBase | Row, N));
    return -1;
}
BATTLE_FUNCTION(DebugScript_TestDelPartyItem, 2)

int32 DebugScript_SetTradeItem()
{
    constexpr int32 Goblin = 0x8B0006;
    AddItem(Goblin, 25, 99);
    // Adding takes the item's own key, but deleting takes the key of the store row that holds it,
    // so the row has to be looked up in between. When both steps go through in full, 25 in and 20
    // out leave five more than before.
    const int32 Slot = Battle_CallByName("ItemCheck_FindSameItem", -1, Goblin);
    if (Slot >= 0)
        DelItem(ItemStoreKeyBase + Slot, 20);
    return -1;
}
BATTLE_FUNCTION(DebugScript_SetTradeItem, 0)
