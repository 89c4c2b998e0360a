/*
 * Fills, empties and reports the party's stores, money, battle rewards and aimed equipment for
 * tests. Items are named by global keys built from a sheet's base and a row, and they reach the
 * stores through script functions called by name. Rewards are instead written straight into
 * t_battle_reward by WriteSlot, after which a reserve step may tie the slot to a unit. Random
 * tools draw their rows through DrawRow, which gives -1 when nothing fits, so callers test for a
 * negative row before building a key. The reward, party and unit rows are shared by all tools, so
 * what one tool leaves there is what the next one starts from.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugItemOps.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugDataSupport.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <functional>
#include <initializer_list>

namespace
{
using FRewardRow = FQuorPlanDatat_battle_rewardSt;
using FPartyCommonRow = FQuorPlanDatat_party_commonSt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;

// Key bases: the sheet sits in the upper 16 bits and the row in the lower 16, so base + row makes
// a key and key & 0xFFFF gives the row back. 0x7F0411 is row 0x411, or 1041, of equipment_data.
constexpr int32 EquipmentKeyBase = 0x7F0000;
constexpr int32 AccessoryStoreKeyBase = 0xE70000;
constexpr int32 WeaponStoreKeyBase = 0xE80000;
constexpr int32 ItemStoreKeyBase = 0xE90000;
// Both kinds are stored in km_rew_level, the field that holds a level for the staged weapons.
constexpr int32 ReserveKind = 9;
constexpr int32 DropKind = 99;
// Limits both a reward slot and the N of the write-all tools. The slot count is stored as s_char,
// so a limit above 127 would no longer fit.
constexpr int32 SlotCountMax = 100;
constexpr int32 StagedChain = 5000;
constexpr int32 MoneyMax = 99999999;
constexpr int32 MoneyStep = 25000000;

// The item sheets of the random draws, in the draws' order, with the byte of
// each that keeps a row out.
struct FItemSheet
{
    int32 Sheet, KeyBase, ExcludeByte;
};
// Other code picks entries by index: 0 tools, 1 monster items, 2 materials, 3 key items.
// Reordering them would send those tools to the wrong sheet, and the random draws take an index
// from 0 to 3.
constexpr FItemSheet ItemSheets[4] = {{PLANDTID_item_dougu, 0x890000, 21},
                                      {PLANDTID_item_mons, 0x8B0000, 21},
                                      {PLANDTID_item_material, 0x8A0000, 22},
                                      {PLANDTID_item_daiji, 0x880000, 21}};

// Format and values are passed on as they are, so they must agree in number and type.
template <class... A> void Report(const char* Format, A... Values)
{
    Battle_Trace(0, 2048, Format, Values...);
}

// The result can be compared with the PLANDTID_ constants, which is how the code below tells
// equipment from stackable items.
int32 KeySheet(int32 Key)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Key);
}

int32 ShopAdd(int32 Key, int32 N, int32 Level)
{
    return Battle_CallByName("ShopScript_AddItem", 1, Key, N, Level);
}

int32 ShopDel(int32 Key, int32 N)
{
    return Battle_CallByName("ShopScript_DelItem", 1, Key, N);
}

int32 RewardAdd(int32 Key, int32 N, int32 Level, int32 Kind)
{
    return Battle_CallByName("Reward_AddItem", 1, Key, N, Level, Kind);
}

// A random row of Sheet that Allowed takes, drawn again until one comes;
// -1 (reported) when the sheet holds none, so the draw cannot go on for ever.
int32 DrawRow(int32 Sheet, const std::function<bool(int32)>& Allowed, const char* Tool)
{
    const int32 Rows = DebugConsole_RowCount(Sheet);
    bool bAny = false;
    // Stops at the first row that fits. An empty sheet skips the loop, leaves bAny false and
    // returns before a random number below 0 rows is asked for.
    for (int32 R = 0; R < Rows && !bAny; ++R)
        bAny = Allowed(R);
    if (!bAny)
    {
        DebugConsole_Refuse("%s : No row to draw (sheet %d)\n", Tool, Sheet);
        return -1;
    }
    int32 Row = 0;
    // Allowed may be asked about the same row many times and must answer the same each time; the
    // scan above only guarantees an end to this loop if its answer still holds.
    do
        Row = Battle_Random(Rows);
    while (!Allowed(Row));
    return Row;
}

bool IsNotByteOne(int32 Sheet, int32 Row, int32 Offset)
{
    // Only the value 1 keeps a row out; 0, 2 and so on let it through.
    return DebugData_U8(Sheet, Row, Offset) != 1;
}

// A weapon for the random adds: an equipment_data row whose byte 34 is not 1.
int32 DrawWeapon(const char* Tool)
{
    return DrawRow(
        PLANDTID_equipment_data, [](int32 R) { return IsNotByteOne(PLANDTID_equipment_data, R, 34); }, Tool);
}

// Whether an equipment_data row is an accessory: its category's equipment_type row has type 1.
bool IsAccessory(int32 Row)
{
    // The row does not hold its type itself: the short at byte 36 names a row of equipment_type,
    // and byte 5 of that row is the type.
    const int32 Category = DebugConsole_RowShort(PLANDTID_equipment_data, Row, 36);
    return DebugData_U8(PLANDTID_equipment_type, Category, 5, -1) == 1;
}

int32 RandomLevel()
{
    // 19 values moved down by 9: a draw of 0 gives -9, and 18 gives 9.
    return Battle_Random(19) - 9;
}

// Adds every row of an item sheet N times over; refuses N outside 1-100.
int32 WriteAll(int32 Sheet, int32 KeyBase, int32 N, const std::function<bool(int32)>& Take)
{
    // Returning 1 for a refused N lets DebugItem_WriteAll pack the results as single bits.
    if (N < 1 || N > SlotCountMax)
        return 1;
    // N goes into one add per row as its count. The results of these adds are dropped, so the 0
    // below says only that N was in range.
    for (int32 R = 0; R < DebugConsole_RowCount(Sheet); ++R)
        if (Take(R))
            ShopAdd(KeyBase + R, N, 0);
    return 0;
}

// Null when the slot has no row; WriteSlot hands that null on to its caller.
FRewardRow* RewardSlot(int32 Slot)
{
    return DebugConsole_Row<FRewardRow>(PLANDTID_t_battle_reward, Slot, "Debug battle reward");
}

// Writes a reward slot by the count rule: equipment counts 1, anything else
// adds Amount up to 100. A staged reward marks a new item (not equipment, a
// key or monster item, and below 100); a reserve never does.
FRewardRow* WriteSlot(int32 Slot, int32 Key, int32 Kind, int32 Amount, bool bStaged)
{
    FRewardRow* R = RewardSlot(Slot);
    if (!R)
        return nullptr;
    const int32 Sheet = KeySheet(Key);
    // The old count is read before the slot is overwritten and is kept whatever key was there, so
    // the slot should be empty or already hold Key. 97 plus 5 stops at 100; equipment is 1
    // whatever Amount says.
    const int32 Count =
        Sheet == PLANDTID_equipment_data ? 1 : Min(int32(R->km_rew_num) + Amount, SlotCountMax);
    R->km_rew_item = Key;
    R->km_rew_level = s_char(Kind);
    R->km_rew_num = s_char(Count);
    // Clears marks left by an earlier reward in this slot. The reserve columns are not touched
    // here, so they have to be set after this call.
    R->km_rew_break = R->km_rew_no_merge = R->km_rew_sure_drop = 0;
    // A full slot gets no mark: a staged material going from 40 to 45 is marked, one going from 99
    // to 100 is not.
    R->km_rew_bonus_target = bStaged && Sheet != PLANDTID_equipment_data && Sheet != PLANDTID_item_daiji &&
                                     Sheet != PLANDTID_item_mons && Count < SlotCountMax
                                 ? 1
                                 : 0;
    return R;
}

// Asked again for each key just before its write, because every write can change which slot is the
// right one for the next key.
int32 FindWriteSlot(int32 Key)
{
    return Battle_CallByName("BattleReward_FindWriteSlot", -1, Key, 0);
}

// An aimed weapon as a single (slot 0) or contest reserve of a unit.
void ReserveWeapon(int32 Unit, int32 Key, bool bContest)
{
    FUnitParamRow* U = DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "Debug reserve weapon");
    const int32 Slot = bContest ? FindWriteSlot(Key) : 0;
    // Without the unit's row nothing is written, so no reward is left without an owner.
    FRewardRow* R = U ? WriteSlot(Slot, Key, ReserveKind, 1, false) : nullptr;
    if (!R)
        return;
    // These columns come after WriteSlot has filled the slot, and they name the unit, the messages
    // and the item name for the reserve.
    R->km_rew_rsv_unit = s_short(Unit);
    R->km_rew_rsv_mes = s_short(Battle_CallByName("BattleReward_SetReserve_GetMesId", -1, Unit, 4));
    R->km_rew_rsv_mes2 = s_short(Battle_CallByName("BattleReward_SetReserve_GetMesId", -1, Unit, 3));
    R->km_rew_rsv_name = Battle_CallByName("ItemCommon_GetItemName", -1, Key);
    R->km_rew_rsv_last = -1;
    // Slot 0 goes with the unit's main aim and slot 1 with its sub aim; the number and the value
    // copied on the next line must come from the same side.
    R->km_rew_aim_slot = bContest ? 1 : 0;
    R->km_rew_aim_cast = bContest ? U->km_aim_sub : U->km_aim_main;
    U->km_reserve_main = 1;
}

void StagedChain_()
{
    // The text spells out the number itself, so it has to be changed together with StagedChain.
    Battle_DebugPrintf("set chain count = 5000 : to debug\n");
    // The offset counts bytes: the 32-bit value with index 18 starts at byte 72 of row 0.
    DebugData_Set32(PLANDTID_t_battle_mainwork, 0, 4 * 18, StagedChain);
}

// The staged drops shared by the battle and the contest reward: monster
// items, the key item, the normal lotteries and the battle money.
void StagedMonsterDrops()
{
    for (int32 I = 0; I < 4; ++I)
    {
        const int32 Row = DrawRow(
            PLANDTID_item_mons, [](int32 R) { return IsNotByteOne(PLANDTID_item_mons, R, 21); },
            "Script_Debug_SetBtlReward");
        // No later round could find a row either, since the sheet and the test stay the same.
        if (Row < 0)
            break;
        const int32 Key = ItemSheets[1].KeyBase + Row;
        // Stages 1 to 5 pieces. Monster items never get the new-item mark, even though the reward
        // is staged.
        WriteSlot(FindWriteSlot(Key), Key, DropKind, Battle_Random(5) + 1, true);
    }
}

void StagedTail()
{
    constexpr int32 KeyItem = 0x8800DA;
    // Adds one piece of item_daiji row 0xDA, or 218, to the slot found for it.
    WriteSlot(FindWriteSlot(KeyItem), KeyItem, DropKind, 1, true);
    // Each of the ten lotteries is given a random monster row, so the drops differ from run to
    // run.
    for (int32 I = 0; I < 10; ++I)
        Battle_CallByName("BattleReward_LotNormal", -1,
                          Battle_Random(DebugConsole_RowCount(PLANDTID_unit_battle_monster)));
    // Written after the lotteries, so the value ends at 10000 whatever they did to it. The 8 is a
    // byte offset.
    DebugData_Set32(PLANDTID_t_party_common, 0, 8, 10000);
}

// The money report and the two dumps after each add.
void MoneyReport(int32 Amount, int32 Result)
{
    Report("add_money = %d :: add_result = %d\n", Amount, Result);
    Battle_Builtin(EBuiltin::_Prog_DumpBattleWork, 1, int32(PLANDTID_t_party_common));
    Battle_Builtin(EBuiltin::_Prog_DumpBattleWork, 1, int32(PLANDTID_t_system_work));
}

// Runs FirstRounds refused adds, then at most one move of MoneyStep out of the party's money, then
// seven large adds. Its callers differ only in the number of refused rounds.
int32 MoneyTest(int32 FirstRounds)
{
    for (int32 I = 0; I < FirstRounds; ++I)
    {
        // Always negative: the add is refused before the party code sees it.
        const int32 Amount = Battle_Random(35000) - 10000000;
        // The highest draw, 34999, still gives -9965001, so the condition fails in every round and
        // the result reported below is -1.
        Battle_Assert(Amount >= 0, "Invalid adding money! (%d)", Amount);
        MoneyReport(Amount, Amount >= 0 ? Battle_CallByName("AddMoney_to_PartyMoney", 1, Amount) : -1);
    }
    FPartyCommonRow* Common = BattleRecord_FindRow<FPartyCommonRow>(PLANDTID_t_party_common, 0);
    // The move happens only when the party can cover it, so its money does not drop below zero
    // here.
    if (Common && Common->km_party_money >= MoneyStep)
    {
        Common->km_party_money -= MoneyStep;
        // The amount taken is added to the 32-bit value with index 35 of the system row, up to
        // MoneyMax: 90000000 plus 25000000 would be 115000000 and is stored as 99999999.
        if (int32* Out = DebugConsole_RowInt(PLANDTID_t_system_work, 0, 35))
            *Out = Min(appWrapAdd(*Out, MoneyStep), MoneyMax);
        // Counts the same amount for the achievement, so it has to stay equal to the sum taken
        // above.
        Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, 6, MoneyStep);
        Report("\n\ndec_money 25000000\n\n");
    }
    for (int32 I = 0; I < 7; ++I)
    {
        // Amounts from 10000000 to 10034999, so the seven rounds together ask for at least
        // 70000000.
        const int32 Amount = Battle_Random(35000) + 10000000;
        const int32 Result = Battle_CallByName("AddMoney_to_PartyMoney", 1, Amount);
        // A result of 1 is shown as 0; other results are shown as they come.
        MoneyReport(Amount, Result == 1 ? 0 : Result);
    }
    return -1;
}

// Clears the menu sort ids of the first Count rows of a party store, then
// gives a printer of those rows (row index and row) for the sort tests.
template <class T> void ClearSortIds(int32 Store, int32 Count)
{
    // With the old ids set to -1, an id in a later print was given during the test.
    for (int32 Slot = 0; Slot < Count; ++Slot)
        if (T* R = BattleRecord_FindRow<T>(Store, Slot))
            R->km_menu_sort_id = -1;
}

template <class T, class F> void PrintStore(int32 Store, int32 Count, F&& Print)
{
    // Rows that are not found are skipped, so the slot numbers printed can have gaps.
    for (int32 Slot = 0; Slot < Count; ++Slot)
        if (const T* R = BattleRecord_FindRow<T>(Store, Slot))
            Print(Slot, *R);
}

// Callers take a negative key as no short material in this slot, and a count of 0 or less from
// ShortCount as nothing missing.
int32 ShortMaterial(int32 Unit, int32 Slot)
{
    return Battle_CallByName("AimEquipment_GetShortMaterial_Raw", -1, Unit, Slot);
}

int32 ShortCount(int32 Unit, int32 Slot)
{
    return Battle_CallByName("AimEquipment_GetShortNum_Raw", 0, Unit, Slot);
}
} // namespace

// ---- Items ----

int32 DebugItem_WriteDouguAll(int32 N)
{
    return WriteAll(PLANDTID_item_dougu, ItemSheets[0].KeyBase, N, [](int32) { return true; });
}
BATTLE_FUNCTION(DebugItem_WriteDouguAll, 1)

int32 DebugItem_WriteIkedoriAll(int32 N)
{
    return WriteAll(PLANDTID_item_mons, ItemSheets[1].KeyBase, N, [](int32) { return true; });
}
BATTLE_FUNCTION(DebugItem_WriteIkedoriAll, 1)

int32 DebugItem_WriteMaterialAll(int32 N)
{
    return WriteAll(PLANDTID_item_material, ItemSheets[2].KeyBase, N, [](int32) { return true; });
}
BATTLE_FUNCTION(DebugItem_WriteMaterialAll, 1)

int32 DebugItem_WriteDaijiAll(int32 N)
{
    // Byte 22 splits the key items between this tool and DebugItem_WriteDaijiDLC: 0 belongs here,
    // any other value there. DebugItem_WriteAll uses this one, so it leaves the others out.
    return WriteAll(PLANDTID_item_daiji, ItemSheets[3].KeyBase, N,
                    [](int32 R) { return DebugData_U8(PLANDTID_item_daiji, R, 22) == 0; });
}
BATTLE_FUNCTION(DebugItem_WriteDaijiAll, 1)

int32 DebugItem_WriteDaijiDLC(int32 N)
{
    return WriteAll(PLANDTID_item_daiji, ItemSheets[3].KeyBase, N,
                    [](int32 R) { return DebugData_U8(PLANDTID_item_daiji, R, 22) != 0; });
}
BATTLE_FUNCTION(DebugItem_WriteDaijiDLC, 1)

int32 DebugItem_WriteAll(int32 N)
{
    // One bit per sheet, set when that tool refused N. As all four get the same N, the result is 0
    // or 15; N = 0 gives 1 + 2 + 4 + 8. C++ does not fix the order in which the operands of | run,
    // so nothing may depend on which sheet is filled first.
    return DebugItem_WriteDouguAll(N) | DebugItem_WriteIkedoriAll(N) << 1 |
           DebugItem_WriteMaterialAll(N) << 2 | DebugItem_WriteDaijiAll(N) << 3;
}
BATTLE_FUNCTION(DebugItem_WriteAll, 1)

int32 Debug_UlfTest_AddItem(int32 Count)
{
    const int32 Rows = DebugConsole_RowCount(PLANDTID_t_party_item);
    // The test of Rows keeps Battle_Random from being asked for a number below 0 when the store
    // has no rows.
    for (int32 I = 0; I < Count && Rows > 0; ++I)
    {
        // The key is taken from a random row of the party's own item store, so the tool mostly
        // tests adding to stacks and not new items from the tables.
        const int32 Key = DebugData_S32(PLANDTID_t_party_item, Battle_Random(Rows), 0);
        const int32 N = Battle_Random(100) + 1;
        // The add runs inside the argument list, here and in many tools below, so taking out the
        // trace would take out the add with it.
        Report("add_item = %d, add_num = %d, add_result = %d\n", Key, N, ShopAdd(Key, N, 0));
    }
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_AddItem, 1)

int32 Debug_UlfTest_AddItemEquip(int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        const int32 Row = DrawWeapon("Debug_UlfTest_AddItemEquip");
        if (Row < 0)
            break;
        const int32 Level = RandomLevel();
        Report("add_item = %d, add_level = %d, add_result = %d\n", EquipmentKeyBase + Row, Level,
               ShopAdd(EquipmentKeyBase + Row, 1, Level));
    }
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_AddItemEquip, 1)

int32 Debug_UlfTest_AddItemAccessory(int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        // IsAccessory is the whole filter here; the exclude byte of the weapon draw is not looked
        // at.
        const int32 Row = DrawRow(PLANDTID_equipment_data, IsAccessory, "Debug_UlfTest_AddItemAccessory");
        if (Row < 0)
            break;
        Battle_CallByName("Reward_AddItem_EquipmentAccessory", 1, EquipmentKeyBase + Row);
    }
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_AddItemAccessory, 1)

int32 Debug_UlfTest_AddItemFull()
{
    // Asks for 100 more of the key in each row, whatever its present count; how much of that fits
    // is up to the add function.
    for (int32 R = 0; R < DebugConsole_RowCount(PLANDTID_t_party_item); ++R)
        ShopAdd(DebugData_S32(PLANDTID_t_party_item, R, 0), SlotCountMax, 0);
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_AddItemFull, 0)

int32 Debug_ItemDel()
{
    // The three fills run first so that the deletes below have something to hit.
    Debug_UlfTest_AddItem(30);
    Debug_UlfTest_AddItemEquip(30);
    Debug_UlfTest_AddItemAccessory(30);
    int32 N = 1;
    for (int32 I = 0; I < 10; ++I)
    {
        int32 Key = 0;
        // Picks the store: weapon and accessory keys come from the first 30 slots, item keys from
        // any row of the item store. Script_ItemDel learns the store from the key alone.
        switch (Battle_Random(3))
        {
            case 0:
                Key = WeaponStoreKeyBase + Battle_Random(30);
                break;
            case 1:
                Key = AccessoryStoreKeyBase + Battle_Random(30);
                break;
            default:
                Key = ItemStoreKeyBase + Battle_Random(DebugConsole_RowCount(PLANDTID_t_party_item));
                N = Battle_Random(20) + 1;
                break;
        }
        Report("del_slot = %d, del_num = %d, :: result = %d\n", Key, N,
               Battle_CallByName("Script_ItemDel", 1, Key, N));
    }
    return -1;
}
BATTLE_FUNCTION(Debug_ItemDel, 0)

int32 Debug_ShopScript_AddItem()
{
    for (int32 I = 0; I < 20; ++I)
    {
        const FItemSheet& S = ItemSheets[Battle_Random(4)];
        const int32 Row = DrawRow(
            S.Sheet, [&S](int32 R) { return IsNotByteOne(S.Sheet, R, S.ExcludeByte); },
            "Debug_ShopScript_AddItem");
        // Goes on instead of stopping, because the next round may draw another of the four sheets
        // that does have a row.
        if (Row < 0)
            continue;
        Report("Result of Add %d is %d\n", I, ShopAdd(S.KeyBase + Row, Battle_Random(99) + 1, 99));
    }
    return -1;
}
BATTLE_FUNCTION(Debug_ShopScript_AddItem, 0)

int32 Debug_ShopScript_AddItemEquip()
{
    for (int32 I = 0; I < 10; ++I)
    {
        const int32 Row = DrawWeapon("Debug_ShopScript_AddItemEquip");
        if (Row < 0)
            break;
        const int32 Level = RandomLevel();
        const int32 Count = Battle_Random(100) + 1;
        Report("Add item %d : Result = %d\n", I, ShopAdd(EquipmentKeyBase + Row, Count, Level));
    }
    return -1;
}
BATTLE_FUNCTION(Debug_ShopScript_AddItemEquip, 0)

int32 Debug_ShopScript_DelItem()
{
    struct FDel
    {
        int32 Slot, N;
        const char* Text;
    };
    static constexpr FDel Dels[4] = {{2, 2, "Del slot 2 : result = %d\n"},
                                     {3, 2, "Del slot 3 : result = %d\n"},
                                     {7, 17, "Del slot 7 : result = %d\n"},
                                     {6, 10, "Del slot 6 : result = %d\n"}};
    // Each Text brings its own %d for the result, so a new entry needs exactly one as well.
    for (const FDel& D : Dels)
        Report(D.Text, ShopDel(ItemStoreKeyBase + D.Slot, D.N));
    return -1;
}
BATTLE_FUNCTION(Debug_ShopScript_DelItem, 0)

int32 Debug_ShopScript_DelItemEquip()
{
    struct FDel
    {
        int32 Slot;
        const char* Text;
    };
    static constexpr FDel Dels[4] = {{0, "Del slot 0 : result = %d\n"},
                                     {1, "Del slot 1 : result = %d\n"},
                                     {4, "Del slot 4 : result = %d\n"},
                                     {7, "Del slot 7 : result = %d\n"}};
    for (const FDel& D : Dels)
        Report(D.Text, ShopDel(WeaponStoreKeyBase + D.Slot, 1));
    return -1;
}
BATTLE_FUNCTION(Debug_ShopScript_DelItemEquip, 0)

int32 Debug_ShopScript_CheckMenuSortId()
{
    constexpr int32 Slots = 15;
    // Must come before the first print, so that the ids shown start from -1 in every slot.
    ClearSortIds<FPartyItemRow>(PLANDTID_t_party_item, Slots);
    const auto Print = []
    {
        PrintStore<FPartyItemRow>(PLANDTID_t_party_item, Slots,
                                  [](int32 Slot, const FPartyItemRow& R)
                                  {
                                      Report(
                                          "slot_No = %d,  globalkey = %d,  count = %d,  menu_sort_id = %d\n",
                                          Slot, R.km_globalkey, int32(R.km_num), int32(R.km_menu_sort_id));
                                  });
    };
    // The tools of item_dougu rows 0-4, one each.
    const auto Add = [](int32 N)
    {
        // Starts at row 0 each time, so the later Add(3) adds again the first three tools that
        // Add(5) put in.
        for (int32 R = 0; R < N; ++R)
            ShopAdd(ItemSheets[0].KeyBase + R, 1, 0);
    };
    // A print follows each step, so a changed sort id can be traced to the one add or delete
    // before it.
    Print();
    Report("\n*** start add test ***\n");
    Add(5);
    Print();
    Report("\n*** start del test ***\n");
    ShopDel(ItemStoreKeyBase + 7, 8);
    Print();
    Report("\n");
    ShopDel(ItemStoreKeyBase + 4, 3);
    Print();
    Report("\n*** start ReAdd test ***\n");
    Add(3);
    Print();
    Report("\n*** start ReDel test ***\n");
    // The count is read at this point, after the earlier adds and deletes, so the delete asks for
    // the whole stack in slot 6. Without the row, only the last print follows.
    if (const FPartyItemRow* Six = BattleRecord_FindRow<FPartyItemRow>(PLANDTID_t_party_item, 6))
        ShopDel(ItemStoreKeyBase + 6, Six->km_num);
    Report("\n");
    Print();
    return -1;
}
BATTLE_FUNCTION(Debug_ShopScript_CheckMenuSortId, 0)

int32 Debug_ShopScript_CheckMenuSortId_Weapon()
{
    constexpr int32 Slots = 5;
    constexpr int32 Store = PLANDTID_t_party_equipment_weapon;
    ClearSortIds<FStoreWeaponRow>(Store, Slots);
    const auto Print = []
    {
        PrintStore<FStoreWeaponRow>(
            Store, Slots,
            [](int32 Slot, const FStoreWeaponRow& R)
            {
                Report("slot_No = %d,  globalkey = %d, level = %d, menu_sort_id = %d\n", Slot, R.km_globalkey,
                       int32(R.km_level), int32(R.km_menu_sort_id));
            });
    };
    // The first weapons of equipment_data, one each.
    const auto Add = [](int32 N)
    {
        // R walks the sheet while Added counts only the rows taken, so N means weapons and not
        // rows. The walk starts at row 0 each time, so Add(3) repeats the first three weapons of
        // Add(5).
        for (int32 R = 0, Added = 0; R < DebugConsole_RowCount(PLANDTID_equipment_data) && Added < N; ++R)
            if (IsNotByteOne(PLANDTID_equipment_data, R, 34) && !IsAccessory(R))
            {
                ShopAdd(EquipmentKeyBase + R, 1, 0);
                ++Added;
            }
    };
    Print();
    Add(5);
    Print();
    // Slots 3 and 1 are emptied one after the other before Add(3), and the print after that shows
    // which slots and sort ids the added weapons got.
    ShopDel(WeaponStoreKeyBase + 3, 1);
    Print();
    ShopDel(WeaponStoreKeyBase + 1, 1);
    Print();
    Add(3);
    Print();
    ShopDel(WeaponStoreKeyBase + 0, 1);
    Print();
    return -1;
}
BATTLE_FUNCTION(Debug_ShopScript_CheckMenuSortId_Weapon, 0)

int32 Debug_ShopScript_CheckMenuSortId_Accessory()
{
    constexpr int32 Slots = 5;
    constexpr int32 Store = PLANDTID_t_party_equipment_accessory;
    ClearSortIds<FStoreAccessoryRow>(Store, Slots);
    // The format is passed in because one print below uses different spacing. Any format given
    // must take three integers: slot, key and sort id.
    const auto Print = [](const char* Format)
    {
        PrintStore<FStoreAccessoryRow>(Store, Slots,
                                       [Format](int32 Slot, const FStoreAccessoryRow& R)
                                       { Report(Format, Slot, R.km_globalkey, int32(R.km_menu_sort_id)); });
    };
    constexpr const char* Line = "slot_No = %d,  globalkey = %d, menu_sort_id = %d\n";
    // The first accessories of equipment_data, one each.
    const auto Add = [](int32 N)
    {
        for (int32 R = 0, Added = 0; R < DebugConsole_RowCount(PLANDTID_equipment_data) && Added < N; ++R)
            if (IsAccessory(R))
            {
                ShopAdd(EquipmentKeyBase + R, 1, 0);
                ++Added;
            }
    };
    Print(Line);
    Add(5);
    Print(Line);
    // Both deletes run before the next print, so that print shows their joint effect, unlike in
    // the weapon test.
    ShopDel(AccessoryStoreKeyBase + 3, 1);
    ShopDel(AccessoryStoreKeyBase + 1, 1);
    Print(Line);
    Add(3);
    Print("slot_No = %d,  globalkey = %d,  menu_sort_id = %d\n");
    ShopDel(AccessoryStoreKeyBase + 0, 1);
    Print(Line);
    return -1;
}
BATTLE_FUNCTION(Debug_ShopScript_CheckMenuSortId_Accessory, 0)

int32 DebugBattle_MenuWeaponCheckBuy()
{
    for (int32 Key : {0x7F0411, 0x7F0439, 0x7F045F, 0x7F042B, 0x7F046E, 0x7F0095, 0x7F006D, 0x7F0079,
                      0x7F0085, 0x7F008B, 0x7F0091, 0x7F009C, 0x7F00A6, 0x7F051C})
        ShopAdd(Key, 1, 0);
    // Five neighbouring rows, 0x1A4 to 0x1A8, or 420 to 424.
    for (int32 I = 0; I < 5; ++I)
        ShopAdd(0x7F01A4 + I, 1, 0);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_MenuWeaponCheckBuy, 0)

int32 DebugBattle_AddItem(int32 Key, int32 N, int32 Level)
{
    // The battle reward tools pass kind 1 and the field reward tools below pass 2.
    RewardAdd(Key, N, Level, 1);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_AddItem, 3)

int32 Debug_BattleReward_AddItem_Raw()
{
    // Builds a row test for one sheet. KeyBase is captured by value because the outer call has
    // ended by the time DrawRow runs the inner function.
    const auto Shown = [](int32 KeyBase) {
        return [KeyBase](int32 R)
        { return Battle_CallByName("ItemCommon_GetNoMenuFlag", 0, KeyBase + R) == 0; };
    };
    int32 Sheet = PLANDTID_equipment_data;
    int32 KeyBase = EquipmentKeyBase;
    // Equipment is kept in about half of the runs; otherwise one of the four item sheets is used,
    // each in about one run out of eight.
    if (Battle_Random(2) == 0)
    {
        const FItemSheet& S = ItemSheets[Battle_Random(4)];
        Sheet = S.Sheet;
        KeyBase = S.KeyBase;
    }
    // Rows are filtered by the no-menu flag of their key here, not by the exclude byte of
    // ItemSheets.
    const int32 Row = DrawRow(Sheet, Shown(KeyBase), "Debug_BattleReward_AddItem_Raw");
    if (Row < 0)
        return 1;
    const int32 Key = KeyBase + Row;
    const int32 N = Battle_Random(100) + 1;
    const int32 Level = RandomLevel();
    const int32 Result = RewardAdd(Key, N, Level, 1);
    Report("add_item = %d, add_num = %d, add_level = %d :: result = %d\n", Key, N, Level, Result);
    // Passes the add's own result on, unlike most tools here; 1 also comes back above when no row
    // could be drawn.
    return Result;
}
BATTLE_FUNCTION(Debug_BattleReward_AddItem_Raw, 0)

int32 Debug_BattleReward_AddItem(int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
        Debug_BattleReward_AddItem_Raw();
    return -1;
}
BATTLE_FUNCTION(Debug_BattleReward_AddItem, 1)

int32 Debug_FieldReward_AddItem_StackItem()
{
    Report("Add Potion : result = %d\n", RewardAdd(0x890028, 14, 3, 2));
    Report("Add Goblin : result = %d\n", RewardAdd(0x8B0174, 15, -1, 2));
    Report("Add Stone : result = %d\n", RewardAdd(0x8A01B6, 35, -1, 2));
    constexpr int32 KeyItem = 0x880190;
    // Kept in a variable because the item's name is printed between the two halves of the line,
    // and the result belongs at its end.
    const int32 Result = RewardAdd(KeyItem, 30, -1, 2);
    Report("Add ");
    Battle_Builtin(EBuiltin::_Prog_PrintXlsDataString, 1,
                   Battle_CallByName("ItemCommon_GetItemName", -1, KeyItem));
    Report(" : result = %d\n", Result);
    return -1;
}
BATTLE_FUNCTION(Debug_FieldReward_AddItem_StackItem, 0)

int32 Debug_FieldReward_AddItem_Weapon()
{
    struct FAdd
    {
        int32 Key, N, Level;
        const char* Text;
    };
    static constexpr FAdd Adds[5] = {{0x7F0036, 1, 2, "Add sword_s_WSA010_normal : result = %d\n"},
                                     {0x7F0042, 4, 5, "Add sword_s_WSA020_normal : result = %d\n"},
                                     {0x7F00C2, 1, 0, "Add sword_l_WLA020_normal : result = %d\n"},
                                     {0x7F017C, 1, -1, "Add axe_s_WSC020_normal : result = %d\n"},
                                     {0x7F0408, 1, 1, "Add shield_s_WSG020_normal : result = %d\n"}};
    // 20 rounds of five adds make 100 calls. One of the five asks for 4 pieces, so 8 weapons are
    // asked for per round and 160 in all.
    for (int32 Round = 0; Round < 20; ++Round)
        for (const FAdd& A : Adds)
            Report(A.Text, RewardAdd(A.Key, A.N, A.Level, 2));
    return -1;
}
BATTLE_FUNCTION(Debug_FieldReward_AddItem_Weapon, 0)

int32 Debug_FieldReward_AddItem_Accessory(int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
        Report("Add accessory : result = %d\n", RewardAdd(0x7F047B, 1, 3, 2));
    Battle_Builtin(EBuiltin::_Prog_DumpBattleWork, 1, int32(PLANDTID_t_party_equipment_accessory));
    for (int32 I = 0; I < 5; ++I)
    {
        // One of the first 50 accessory slots; nothing checks that the slot is filled, so the
        // reported result shows how the delete went.
        const int32 Key = AccessoryStoreKeyBase + Battle_Random(50);
        const int32 Row = Key & 0xFFFF;
        int32 Result = 1;
        // The delete functions take a row and not a key, so the sheet has to be read from the key
        // first to choose the right one. Result stays 1 if no store matches.
        switch (KeySheet(Key))
        {
            case PLANDTID_t_party_equipment_weapon:
                Result = Battle_CallByName("ItemDel_PartyEquip_Weapon", 1, Row);
                break;
            case PLANDTID_t_party_equipment_accessory:
                Result = Battle_CallByName("ItemDel_PartyEquip_Accessory", 1, Row);
                break;
            case PLANDTID_t_party_item:
                Result = Battle_CallByName("ItemDel_PartyItem", 1, Row, 1);
                break;
            default:
                Battle_Assert(0, "Invalid globalkey (%d)", Key);
                break;
        }
        Report("del_slot = %d :: del_result = %d\n", Row, Result);
    }
    return -1;
}
BATTLE_FUNCTION(Debug_FieldReward_AddItem_Accessory, 1)

int32 Debug_FieldReward_EventPrice()
{
    Battle_CallByName("AddMoney_to_PartyMoney", 1, 200);
    struct FItem
    {
        int32 Key, N;
    };
    // The money and these items have to be in the party before FieldReward_EventPrice runs, since
    // it works on the party as it finds it.
    for (const FItem I : {FItem{0x8A0186, 18}, FItem{0x8A0194, 20}, FItem{0x890022, 10}, FItem{0x8A0174, 25},
                          FItem{0x8A0151, 15}})
        ShopAdd(I.Key, I.N, 1);
    Report("test KRV_003\n\n");
    Report("Result = %d\n", Battle_CallByName("FieldReward_EventPrice", 1, 51));
    return -1;
}
BATTLE_FUNCTION(Debug_FieldReward_EventPrice, 0)

int32 Debug_FieldReward_EvReward()
{
    struct FTest
    {
        int32 Row;
        const char* Text;
    };
    static constexpr FTest Tests[5] = {{36, "*** test QE0470_R_022 ***\n"},
                                       {65, "*** test QE1020_R_000 ***\n"},
                                       {13, "*** test QE0040_R_000 ***\n"},
                                       {157, "*** test QE0000_R_025 ***\n"},
                                       {95, "*** test QE1240_R_001 ***\n"}};
    for (const FTest& T : Tests)
    {
        // The text itself is used as the format, so it must not contain a percent sign.
        Report(T.Text);
        Report("Result = %d\n\n", Battle_CallByName("FieldReward_MakeRewardWork_EventReward", 1, T.Row));
    }
    return -1;
}
BATTLE_FUNCTION(Debug_FieldReward_EvReward, 0)

// ---- Money ----

int32 Debug_UlfTest_CheckMoney()
{
    const int32 Amount = Battle_Random(40000);
    Battle_CallByName("AddMoney_to_PartyMoney", 1, Amount);
    Report("add_money = %d\n", Amount);
    // Read from the row after the add, so the line shows the total that was really stored.
    Report("now_money = %d\n", DebugData_S32(PLANDTID_t_party_common, 0, 0));
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_CheckMoney, 0)

int32 Debug_ShopScript_CheckMoney()
{
    // Positive: added; negative: removed.
    for (int32 Step : {3000, -10000, 2500, -1250, 10000, -1250, 250000000, -99999999})
        Battle_CallByName(Step > 0 ? "AddMoney_to_PartyMoney" : "DelMoney_from_PartyMoney", 1,
                          Step > 0 ? Step : -Step);
    return -1;
}
BATTLE_FUNCTION(Debug_ShopScript_CheckMoney, 0)

int32 Debug_BattleReward_AddMoney()
{
    return MoneyTest(7);
}
BATTLE_FUNCTION(Debug_BattleReward_AddMoney, 0)

int32 Debug_FieldReward_AddMoney()
{
    return MoneyTest(10);
}
BATTLE_FUNCTION(Debug_FieldReward_AddMoney, 0)

// ---- Rewards ----

int32 Debug_SetBtlReward_OnlyOne_Mons()
{
    // The key base with nothing added is row 0 of item_mons.
    WriteSlot(0, ItemSheets[1].KeyBase, 0, 1, true);
    return -1;
}
BATTLE_FUNCTION(Debug_SetBtlReward_OnlyOne_Mons, 0)

int32 Debug_SetBtlReward_OnlyOne_Material_Normal(int32 Unit)
{
    const int32 Key = ShortMaterial(Unit, 1);
    if (Key < 0)
        return -1;
    // The shortage is set to 5 while the reward gives 1, so this reward alone does not fill the
    // need.
    Battle_CallByName("AimEquipment_SetShortNum_Raw", -1, Unit, 1, 5);
    WriteSlot(0, Key, 0, 1, true);
    // Slot 0, the key and the count repeat those of the WriteSlot call above and have to stay in
    // step with it.
    Battle_CallByName("BattleReward_SetReserve_ItemMaterial_Set", -1, 0, Unit, Key, 1);
    return -1;
}
BATTLE_FUNCTION(Debug_SetBtlReward_OnlyOne_Material_Normal, 1)

int32 Debug_SetBtlReward_OnlyOne_Material_FullOne(int32 Unit)
{
    // Clears what the unit holds first, so the need read below is the full one.
    Debug_SetNeedMaterial_ZeroHave(Unit);
    const FUnitParamRow* R = BattleRecord_UnitParam(Unit);
    // Leaves without a reward when the unit has no row, no material in this column or nothing
    // missing.
    if (!R || R->km_need_item_main_01 < 0 || R->km_need_num_main_01 <= 0)
        return -1;
    const int32 Key = R->km_need_item_main_01;
    const int32 Need = R->km_need_num_main_01;
    // Stages and reserves exactly the missing number, so a need of 12 gives a reward of 12.
    WriteSlot(0, Key, ReserveKind, Need, true);
    Battle_CallByName("BattleReward_SetReserve_ItemMaterial_Set", -1, 0, Unit, Key, Need);
    return -1;
}
BATTLE_FUNCTION(Debug_SetBtlReward_OnlyOne_Material_FullOne, 1)

int32 Debug_SetBtlReward_OnlyOne_Material_FullAll(int32 Unit)
{
    constexpr int32 Amount = 8;
    // Hands the unit its short materials first; the need of the first one is then set to 5, and
    // the reward of 8 covers that with 3 to spare.
    Debug_SetNeedMaterial_FullHave(Unit);
    FUnitParamRow* R = BattleRecord_UnitParam(Unit);
    if (!R)
        return -1;
    R->km_need_num_main_01 = 5;
    WriteSlot(0, R->km_need_item_main_01, ReserveKind, Amount, true);
    Battle_CallByName("BattleReward_SetReserve_ItemMaterial_Set", -1, 0, Unit, R->km_need_item_main_01,
                      Amount);
    return -1;
}
BATTLE_FUNCTION(Debug_SetBtlReward_OnlyOne_Material_FullAll, 1)

int32 Debug_SetBtlReward_OnlyOne_Eq(int32 Unit)
{
    const FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "Debug_SetBtlReward_OnlyOne_Eq");
    if (!R)
        return -1;
    const int32 Aim = R->km_aim_main_weapon_id;
    const int32 Row = KeySheet(Aim) == PLANDTID_equipment_data ? Aim & 0xFFFF : 0xFFFF;
    ReserveWeapon(Unit, EquipmentKeyBase + Row, false);
    return -1;
}
BATTLE_FUNCTION(Debug_SetBtlReward_OnlyOne_Eq, 1)

int32 Debug_SetBtlRewardContest_Eq(int32 Unit)
{
    const FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "Debug_SetBtlRewardContest_Eq");
    // A sub aim that is not an equipment_data key is passed over, so such a unit gets no reserve.
    if (R && KeySheet(R->km_aim_sub_weapon_id) == PLANDTID_equipment_data)
        ReserveWeapon(Unit, EquipmentKeyBase + (R->km_aim_sub_weapon_id & 0xFFFF), true);
    return -1;
}
BATTLE_FUNCTION(Debug_SetBtlRewardContest_Eq, 1)

int32 DebugScript_SetBtlReward_OnlyOne(int32 Unit, int32 Kind)
{
    // The tools below write slot 0, and WriteSlot adds to the count it finds there, so the old
    // rewards have to go first. This happens even for an unknown Kind.
    Battle_CallByName("BattleReward_InitRewardWork", -1);
    switch (Kind)
    {
        case 0:
            return Debug_SetBtlReward_OnlyOne_Material_Normal(Unit);
        case 1:
            return Debug_SetBtlReward_OnlyOne_Material_FullOne(Unit);
        case 2:
            return Debug_SetBtlReward_OnlyOne_Material_FullAll(Unit);
        case 3:
            return Debug_SetBtlReward_OnlyOne_Eq(Unit);
        case 4:
            return Debug_SetBtlReward_OnlyOne_Mons();
        default:
            return -1;
    }
}
BATTLE_FUNCTION(DebugScript_SetBtlReward_OnlyOne, 2)

int32 Debug_SetBtlRewardContest_UnitReserve_OneShortSlot(int32 Unit, int32 Slot)
{
    const int32 Key = ShortMaterial(Unit, Slot);
    const int32 N = ShortCount(Unit, Slot);
    // A slot without a material or without a shortage stages nothing, so units with fewer needs
    // simply get fewer rewards.
    if (Key < 0 || N <= 0)
        return -1;
    // Looked up once and used for both the write and the reserve; a second lookup after the write
    // could give another slot.
    const int32 RewardRow = FindWriteSlot(Key);
    WriteSlot(RewardRow, Key, ReserveKind, N, true);
    Battle_CallByName("BattleReward_SetReserve_ItemMaterial_Set", -1, RewardRow, Unit, Key, N);
    return -1;
}
BATTLE_FUNCTION(Debug_SetBtlRewardContest_UnitReserve_OneShortSlot, 2)

int32 Debug_SetBtlRewardContest_UnitReserve_Raw(int32 Unit)
{
    for (int32 Slot = 1; Slot <= 4; ++Slot)
        Debug_SetBtlRewardContest_UnitReserve_OneShortSlot(Unit, Slot);
    return -1;
}
BATTLE_FUNCTION(Debug_SetBtlRewardContest_UnitReserve_Raw, 1)

int32 Debug_SetBtlRewardContest_UnitReserve(int32 Unit)
{
    // The clearing has to come first, as the staged amounts are taken from the shortage it leaves.
    Debug_SetNeedMaterial_ZeroHave(Unit);
    return Debug_SetBtlRewardContest_UnitReserve_Raw(Unit);
}
BATTLE_FUNCTION(Debug_SetBtlRewardContest_UnitReserve, 1)

int32 Debug_SetNeedMaterial_FullHave(int32 Unit)
{
    // Key and count are read anew for each slot, after the hand-overs of the slots before it.
    for (int32 Slot = 1; Slot <= 8; ++Slot)
        if (const int32 Key = ShortMaterial(Unit, Slot), N = ShortCount(Unit, Slot); Key >= 0 && N > 0)
            Battle_CallByName("BattleReward_SetReserve_GetPersonal_Item", -1, Unit, Key, N);
    return -1;
}
BATTLE_FUNCTION(Debug_SetNeedMaterial_FullHave, 1)

int32 Debug_SetNeedMaterial_ZeroHave(int32 Unit)
{
    // Item -1 with number 0 stands for an empty hand in each of the eight slots.
    for (int32 Slot = 1; Slot <= 8; ++Slot)
    {
        Battle_CallByName("AimEquipment_SetHaveItem", -1, Unit, Slot, -1);
        Battle_CallByName("AimEquipment_SetHaveNum", -1, Unit, Slot, 0);
    }
    // The sell mode's short money of both weapon slots, from the prices of the short materials.
    for (int32 Slot = 0; Slot < 2; ++Slot)
        Battle_CallByName("AimEquipment_SellMode_SetShortMoney", -1, Unit, Slot);
    // Comes after the clearing above, so the needed numbers are set for a unit that holds nothing.
    Battle_CallByName("AimEquipment_SetAim_SetNeedMaterialNum", -1, Unit);
    return -1;
}
BATTLE_FUNCTION(Debug_SetNeedMaterial_ZeroHave, 1)

int32 Script_Debug_SetBtlReward()
{
    // Empties the reward slots first, as WriteSlot would otherwise add to counts left by an
    // earlier run.
    Battle_CallByName("BattleReward_InitRewardWork", -1);
    StagedChain_();
    StagedMonsterDrops();
    // A single material, 1 to 45 pieces. When no row fits, only this block is skipped and the
    // weapons still follow.
    if (const int32 Row = DrawRow(
            PLANDTID_item_material, [](int32 R) { return IsNotByteOne(PLANDTID_item_material, R, 22); },
            "Script_Debug_SetBtlReward");
        Row >= 0)
    {
        const int32 Key = ItemSheets[2].KeyBase + Row;
        WriteSlot(FindWriteSlot(Key), Key, DropKind, Battle_Random(45) + 1, true);
    }
    for (int32 I = 0; I < 5; ++I)
    {
        const int32 Row = DrawWeapon("Script_Debug_SetBtlReward");
        if (Row < 0)
            break;
        const int32 Key = EquipmentKeyBase + Row;
        // The level takes the place of the kind, so km_rew_level holds -9 to 9 for these weapons.
        // Each counts 1, as equipment does.
        WriteSlot(FindWriteSlot(Key), Key, RandomLevel(), 1, true);
    }
    StagedTail();
    return -1;
}
BATTLE_FUNCTION(Script_Debug_SetBtlReward, 0)

int32 Script_Debug_SetBtlRewardContest()
{
    static constexpr int32 Characters[4] = {2, 294, 3, 4};
    StagedChain_();
    // Materials are staged for all four units before the weapon pass below starts. Each unit is
    // cleared first, so its shortage is the full one.
    for (int32 C : Characters)
    {
        Debug_SetNeedMaterial_ZeroHave(C);
        Debug_SetBtlRewardContest_UnitReserve_Raw(C);
    }
    for (int32 C : Characters)
        Debug_SetBtlRewardContest_Eq(C);
    StagedMonsterDrops();
    StagedTail();
    return -1;
}
BATTLE_FUNCTION(Script_Debug_SetBtlRewardContest, 0)

int32 Debug_AimEq()
{
    constexpr int32 Character = 294;
    struct FMaterial
    {
        int32 Key, N;
    };
    // Hands the materials over to the unit itself through the reserve function, not to the party's
    // store.
    for (const FMaterial M :
         {FMaterial{0x8A0116, 24}, FMaterial{0x8A0124, 13}, FMaterial{0x8A016F, 12}, FMaterial{0x8A01D2, 21}})
        Battle_CallByName("BattleReward_SetReserve_GetPersonal_Item", -1, Character, M.Key, M.N);
    if (FUnitParamRow* R = BattleRecord_UnitParam(Character))
        R->km_need_money_mode_main = 0;
    // Sets the flag on every item row that is found, whatever the row holds.
    for (int32 Row = 0; Row < DebugConsole_RowCount(PLANDTID_t_party_item); ++Row)
        if (FPartyItemRow* P = BattleRecord_FindRow<FPartyItemRow>(PLANDTID_t_party_item, Row))
            P->km_get_flag = 1;
    // Runs last, so it meets the materials, the money mode and the get flags set above.
    Battle_CallByName("AimEquipment_Raw", -1, Character);
    return -1;
}
BATTLE_FUNCTION(Debug_AimEq, 0)

int32 DebugScript_ChangeAimType(int32 Unit, int32 Type)
{
    FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "DebugScript_ChangeAimType");
    if (!R)
        return -1;
    // Stored before the call below, which is given only the unit and not the new type. The value
    // is narrowed to one byte.
    R->km_aim_type = u_char(Type);
    Battle_CallByName("AimEquipment_SetAim_SetNewAimWeapon_ChangedAimType", -1, Unit);
    return -1;
}
BATTLE_FUNCTION(DebugScript_ChangeAimType, 2)

int32 Debug_UlfTest_SetUnitEquip(int32 Row, int32 Sub)
{
    Battle_CallByName("ItemAdd_PartyEquip_WriteEquip_WeaponAndShield", 1, EquipmentKeyBase + Row, 3, 0);
    // The key base with no row added is slot 0 of the weapon store, so the swap is given that slot
    // wherever the write above has put the new weapon.
    Battle_CallByName("Script_PlayerUnit_SwapEquipment", -1, 0, Sub != 1 ? 1 : 0, WeaponStoreKeyBase);
    return -1;
}
BATTLE_FUNCTION(Debug_UlfTest_SetUnitEquip, 2)

int32 Debug_SwapEquipment()
{
    Battle_CallByName("ItemAdd_PartyEquip_WriteEquip_WeaponAndShield", 1, 0x7F006E, 3, 0);
    Battle_CallByName("Script_PlayerUnit_SwapEquipment", -1, 0, 0, WeaponStoreKeyBase);
    return -1;
}
BATTLE_FUNCTION(Debug_SwapEquipment, 0)

int32 DebugBattle_ChangeEquip(int32 Unit, int32 Slot, int32 Key, int32 Level)
{
    const FUnitParamRow* R =
        DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "DebugBattle_ChangeEquip");
    if (!R)
        return -1;
    // Only an equipment_data key has experience worked out from its row and level; any other key
    // is passed on with 0.
    const int32 Exp = KeySheet(Key) == PLANDTID_equipment_data
                          ? Battle_CallByName("Weapon_CalcExp", 0, Key & 0xFFFF, Level)
                          : 0;
    // The unit row holds rows of t_unit_equipment_weapon, not keys; the first 32 bits of such a
    // row are taken as the weapon.
    const int32 Main = DebugData_S32(PLANDTID_t_unit_equipment_weapon, R->km_eq_id_main, 0);
    const int32 Sub = DebugData_S32(PLANDTID_t_unit_equipment_weapon, R->km_eq_id_sub, 0);
    // R points at the live row, so the old accessories are copied, like the old weapons, before
    // the change can overwrite them.
    const int32 Accessory1 = R->km_eq_accessory1;
    const int32 Accessory2 = R->km_eq_accessory2;
    Battle_CallByName("BattleReward_SetReserve_GetPersonal_ChangeEqNew", -1, Unit, Slot, Key, Level, Exp, -1);
    // Style and values are updated after the change, so both are worked out from the new
    // equipment.
    Battle_CallByName("PlayerUnit_Set_EqStyle", -1, Unit);
    Battle_CallByName("PlayerUnit_UpdateParam_WhenEquipChange", -1, Unit);
    // Is given the old equipment as arguments, which is why the four values are saved before the
    // change.
    Battle_CallByName("SkillGrowth_ByChangeEquip", -1, Unit, Main, Sub, Accessory1, Accessory2);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_ChangeEquip, 4)

int32 Debug_SetDummyHitLog()
{
    constexpr int32 Log = PLANDTID_t_battle_action_hit_log;
    // The third argument is a byte offset into row 0. Only these five places are written, so the
    // rest of the row keeps what an earlier battle left there.
    DebugData_Set8(Log, 0, 0, 2);
    DebugData_Set16(Log, 0, 2, 40);
    DebugData_Set16(Log, 0, 4, 41);
    DebugData_Set8(Log, 0, 162, 0);
    DebugData_Set8(Log, 0, 163, 1);
    return -1;
}
BATTLE_FUNCTION(Debug_SetDummyHitLog, 0)

VDK_DEBUG_EMPTY_TOOL(Debug_Init_Unit_Equip)
