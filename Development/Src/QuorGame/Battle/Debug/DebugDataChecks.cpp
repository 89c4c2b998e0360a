/*
 * Checks loaded data sheets and live battle records against the rules the battle data has to keep,
 * and reports by assert, console warning or debug print. The event checks share CheckEventRewards,
 * whose mode either asserts on the spot or counts errors; the material checks share KeyInSheet,
 * which searches a sheet for a globalkey. Such a key holds the item's sheet and, in its low 16
 * bits, its row. Results differ by function: some return -1 whatever they found, others a count or
 * a 0/1 answer. The two rescue functions also write, to aim_main of t_unit_param rows.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugDataChecks.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugDataSupport.h"
#include "Platform/Core/Math.h"

#include <array>
#include <initializer_list>

namespace
{
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FJinRow = FQuorPlanDatabattle_jin_dataSt;
using FPcRow = FQuorPlanDataunit_battle_pcSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;

// Added to a row number to form a globalkey, as in DebugFind_NoCustomiseWeapon: equipment row 5
// becomes 0x7F0005. Taking Key & 0xFFFF gives the row back.
constexpr int32 EquipmentKeyBase = 0x7F0000;
constexpr int32 MaterialKeyBase = 0x8A0000;
// Upper bound of the rows DebugBattle_CheckJinParam walks, even when the sheet is longer.
constexpr int32 JinRowLimit = 303;
constexpr int32 JinNeedCount = 13;
// Units 0 to 39, the first part of the battle unit table; the equip-style check stops there.
constexpr int32 PlayerUnitCount = 40;

// Sheet of a globalkey (_Prog_GetGlobalPlanDtID).
int32 KeySheet(int32 Key)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Key);
}

// Whether Key is one of the words at Offsets of any row of Sheet.
bool KeyInSheet(int32 Sheet, int32 Key, std::initializer_list<int32> Offsets)
{
    // A plain scan of the whole sheet, so its cost grows with the rows. An empty or missing sheet
    // gives false.
    const int32 Rows = DebugConsole_RowCount(Sheet);
    for (int32 R = 0; R < Rows; ++R)
        for (int32 Offset : Offsets)
            if (const int32* P = DebugConsole_RowInt(Sheet, R, Offset / 4); P && *P == Key)
                return true;
    return false;
}

// Line serves as the format and must hold no percent sign; it brings its own line break.
void PrintBanner(const char* Line)
{
    Battle_DebugPrintf("+--------------------------------------+\n");
    Battle_DebugPrintf(Line);
    Battle_DebugPrintf("+--------------------------------------+\n");
}

void PrintClosing(int32 Errors)
{
    if (Errors == 0)
        Battle_DebugPrintf("Check Success. No error found.\n\n");
    else
        Battle_DebugPrintf("[Error] : Please contact Hadlow.(Error Count = %d)\n\n", Errors);
}

// A range test on sheet ids: every id from item_daiji to item_material passes, so it depends on
// how the PLANDTID values are numbered. A new id placed between them would be accepted too.
bool IsStackItemSheet(int32 Sheet)
{
    return Sheet >= PLANDTID_item_daiji && Sheet <= PLANDTID_item_material;
}

// An item of a sheet the check does not allow: asserted, or counted.
void InvalidItem(bool bCount, int32 K, int32 Row, int32& Errors)
{
    // Without counting, Errors stays untouched and the assert is the only report.
    if (!bCount)
        Battle_Assert(0, "Invalid item%d found.(DataLine = %d)", K, Row);
    else
    {
        ++Errors;
        Battle_DebugPrintf("Invalid item%d found.(DataLine = %d)\n", K, Row);
    }
}

// Whether an equipment reward takes a level: its category is set and that
// category's type is not 4.
bool TakesLevel(int32 Key)
{
    // A missing equipment row reads as -1 here, the same as an unset category, and takes no level.
    const int32 Category = DebugConsole_RowShort(PLANDTID_equipment_data, Key & 0xFFFF, 36);
    // If the category is set but its own row is missing, the type reads as -1, which is not 4, so
    // the level is still checked.
    return Category >= 0 && DebugConsole_RowShort(PLANDTID_equipment_category_size, Category, 4) != 4;
}

// Every reward k (1-4) of every row of an event sheet whose globalkey (the
// word at byte 4 + 8(k - 1)) is set: Visit(row, k, its first byte, key),
// between the counting mode's banner and closing lines. The error count
// of counting mode (bCount), else 0.
template <class F> int32 CheckEventRewards(int32 Sheet, bool bCount, const char* Banner, F&& Visit)
{
    int32 Errors = 0;
    if (bCount)
        PrintBanner(Banner);
    const int32 Rows = DebugConsole_RowCount(Sheet);
    for (int32 Row = 0; Row < Rows; ++Row)
        for (int32 K = 1; K <= 4; ++K)
        {
            // Rewards are 8 bytes apart: K = 3 gives Base 16 and its key at byte 20. Visitors add
            // Base to their own offsets for the first reward.
            const int32 Base = 8 * (K - 1);
            // Key 0 counts as set; only negative keys are skipped.
            if (const int32 Key = DebugData_S32(Sheet, Row, 4 + Base); Key >= 0)
                Visit(Row, K, Base, Key, Errors);
        }
    if (bCount)
        PrintClosing(Errors);
    // Mode 0 reports by assert alone, so its result says nothing about what was found.
    return bCount ? Errors : 0;
}

// Asked of the battle flow by name and turned into a bool; the record checks use it to leave dead
// units out.
bool IsDead(int32 Unit)
{
    return Battle_CallByName("BattleUnit_IsBadStatus_Dead", 0, Unit) != 0;
}
} // namespace

int32 DebugDataCheck_EventReward(int32 Mode)
{
    const bool bCount = Mode != 0;
    return CheckEventRewards(
        PLANDTID_event_reward, bCount, "|[DataCheck : event_reward             |\n",
        [bCount](int32 Row, int32 K, int32 Base, int32 Key, int32& Errors)
        {
            // Level is signed because it may be negative; the count in the next byte is unsigned.
            const int32 Level = DebugData_S8(PLANDTID_event_reward, Row, 8 + Base);
            const int32 Count = DebugData_U8(PLANDTID_event_reward, Row, 9 + Base);
            // The count is tested in assert mode only; counting mode covers levels and item
            // sheets.
            if (!bCount)
                Battle_Assert(Count > 0, "Event Reward Num%d Error(DataLine = %d)\n Please contact Hadlow.\n",
                              K, Row);
            const int32 Sheet = KeySheet(Key);
            if (Sheet == PLANDTID_equipment_data)
            {
                // Equipment without a level ends here, so whatever its level byte holds is
                // ignored.
                if (!TakesLevel(Key))
                    return;
                // Both ends are allowed: -9 and 9 pass, 10 is reported.
                const bool bOk = Level >= -9 && Level <= 9;
                if (!bCount)
                    Battle_Assert(bOk, "Event Reward eqlv%d Error(DataLine = %d)\n Please contact Hadlow.\n",
                                  K, Row);
                else if (!bOk)
                {
                    ++Errors;
                    Battle_DebugPrintf("Event Reward eqlv%d Error(DataLine = %d)\n", K, Row);
                }
            }
            else if (!IsStackItemSheet(Sheet))
                InvalidItem(bCount, K, Row, Errors);
        });
}
BATTLE_FUNCTION(DebugDataCheck_EventReward, 1)

int32 DebugDataCheck_EventPrice(int32 Mode)
{
    const bool bCount = Mode != 0;
    return CheckEventRewards(
        PLANDTID_event_price, bCount, "|[DataCheck : event_price              |\n",
        [bCount](int32 Row, int32 K, int32 Base, int32 Key, int32& Errors)
        {
            // In event_price the count sits at byte 8 + Base, where event_reward keeps the level.
            const int32 Count = DebugData_U8(PLANDTID_event_price, Row, 8 + Base);
            if (!bCount)
                Battle_Assert(Count >= 1 && Count <= 100,
                              "Event Reward Num%d Error(DataLine = %d num%d = %d)\n Please contact Hadlow.\n",
                              K, Row, K, Count);
            else if (Count > 100)
            {
                ++Errors;
                Battle_DebugPrintf("Event Reward Num%d Error(DataLine = %d)\n", K, Row);
            }
            // Unlike in event_reward, equipment is not accepted here.
            if (!IsStackItemSheet(KeySheet(Key)))
                InvalidItem(bCount, K, Row, Errors);
        });
}
BATTLE_FUNCTION(DebugDataCheck_EventPrice, 1)

int32 DebugDataCheck_Main(int32 Mode)
{
    // In mode 0 both parts are 0 and no total is printed. The total is never returned; callers get
    // -1.
    const int32 Total = DebugDataCheck_EventReward(Mode) + DebugDataCheck_EventPrice(Mode);
    if (Mode != 0)
        Battle_DebugPrintf("DebugDataCheck_Main() : Total Error Count = %d\n", Total);
    return -1;
}
BATTLE_FUNCTION(DebugDataCheck_Main, 1)

int32 Debug_Check_PartyItemLabel()
{
    struct FKind
    {
        int32 Sheet;
        const char* Lacking;
        int32 Held = 0;
    };
    // Held starts at 0 and counts the t_party_item slots found for each sheet, to be compared with
    // the sheet's row count at the end.
    std::array<FKind, 4> Kinds{{{PLANDTID_item_dougu, "item_dougu is lacking in t_party_item"},
                                {PLANDTID_item_mons, "item_mons is lacking in t_party_item"},
                                {PLANDTID_item_material, "item_material is lacking in t_party_item"},
                                {PLANDTID_item_daiji, "item_daiji is lacking in t_party_item"}}};
    const int32 Rows = DebugConsole_RowCount(PLANDTID_t_party_item);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const FPartyItemRow* R = BattleRecord_FindRow<FPartyItemRow>(PLANDTID_t_party_item, Row);
        const int32 Key = R ? R->km_globalkey : -1;
        const int32 Sheet = KeySheet(Key);
        FKind* Kind = nullptr;
        // Taken by reference so that Kind points into Kinds; with a copy the later increment of
        // Held would be lost.
        for (FKind& K : Kinds)
            if (K.Sheet == Sheet)
                Kind = &K;
        // A key must belong to one of the four sheets and name a row that sheet has. The first
        // slot that fails ends the check with 1.
        if (!Kind || (Key & 0xFFFF) >= DebugConsole_RowCount(Sheet))
        {
            DebugConsole_Warn(0, "Invalid Globalkey in t_party_item slot %d", Row);
            return 1;
        }
        ++Kind->Held;
    }
    // A sheet of 3 items needs 3 slots in t_party_item; 2 held gives the warning and 1. The first
    // sheet that differs ends the check.
    for (const FKind& K : Kinds)
        if (K.Held != DebugConsole_RowCount(K.Sheet))
        {
            DebugConsole_Warn(0, K.Lacking);
            return 1;
        }
    return 0;
}
BATTLE_FUNCTION(Debug_Check_PartyItemLabel, 0)

int32 DebugBattle_CheckJinParam()
{
    // Texts of the thirteen "not below the previous row" tests.
    static const char* const Lower[JinNeedCount] = {
        "Invalid need_hero01 detected.(index = %d)\n", "Invalid need_hero02 detected.(index = %d)\n",
        "Invalid need_hero03 detected.(index = %d)\n", "Invalid need_hero04 detected.(index = %d)\n",
        "Invalid need_hero05 detected.(index = %d)\n", "Invalid need_hero06 detected.(index = %d)\n",
        "Invalid need_hero07 detected.(index = %d)\n", "Invalid need_hero08 detected.(index = %d)\n",
        "Invalid need_hero09 detected.(index = %d)\n", "Invalid need_hero10 detected.(index = %d)\n",
        "Invalid need_hero11 detected.(index = %d)\n", "Invalid need_hero12 detected.(index = %d)\n",
        "Invalid need_hero13 detected.(index = %d)\n"};
    std::array<int32, JinNeedCount> Previous;
    // With -1 as the starting point, needs of 0 and up pass the comparison in the first row.
    Previous.fill(-1);
    int32 PreviousLevel = -1;
    const int32 Rows = Min(DebugConsole_RowCount(PLANDTID_battle_jin_data), JinRowLimit);
    int32 Row = 0;
    for (; Row < Rows; ++Row)
    {
        const FJinRow* R = BattleRecord_FindRow<FJinRow>(PLANDTID_battle_jin_data, Row);
        if (!R)
            break;
        // A falling level marks the start of a new series, whose needs may begin low again. With
        // levels 1, 2, 3, 1 the fourth row is compared with -1 and not with the third. The test
        // must run before PreviousLevel is updated.
        if (int32(R->km_jin_lv) < PreviousLevel)
            Previous.fill(-1);
        PreviousLevel = R->km_jin_lv;
        std::array<int32, JinNeedCount> N;
        bool bAllSame = true;
        for (int32 I = 0; I < JinNeedCount; ++I)
        {
            N[size_t(I)] = R->km_need_hero_point[I];
            // The condition is what has to hold: the warning appears when a need is lower than in
            // the row before.
            DebugConsole_Warn(N[size_t(I)] >= Previous[size_t(I)], Lower[I], Row);
            bAllSame = bAllSame && N[size_t(I)] == Previous[size_t(I)];
        }
        // At least one need must change between neighbouring rows of a series.
        DebugConsole_Warn(!bAllSame, "All same data detected.(index = %d)\n", Row);
        // N[k] is byte 12 + k of the row.
        const auto Below6 = [&](int32 Sum, const char* Text) { DebugConsole_Warn(Sum < 6, Text, Row); };
        // Each count may be 5 at most. Sums are tested as well, since 3 male and 3 female pass
        // singly but make 6 together.
        Below6(N[0], "Invalid unique count detected.(index = %d)\n");
        Below6(N[1], "Invalid leader count detected.(index = %d)\n");
        Below6(N[2], "Invalid the_drostkin count detected.(index = %d)\n");
        // All three counts, as the text says (the drostkin count belongs to the sum).
        Below6(N[0] + N[1] + N[2], "Invalid unique + leader + thedrostkin count detected.(index = %d)\n");
        Below6(N[3], "Invalid male(sex) count detected.(index = %d)\n");
        Below6(N[4], "Invalid female(sex) count detected.(index = %d)\n");
        Below6(N[3] + N[4], "Invalid sex amount detected.(index = %d)\n");
        // Applies only when females are needed. N[5] stays out of the sum: 3 females with 3 orlen
        // pass, while 3 females with 3 gholm make 6 and warn.
        if (N[4] != 0)
            Below6(N[4] + N[6] + N[7] + N[8], "Invalid breed conbine detected.(index = %d)\n");
        Below6(N[5], "Invalid orlen(breed) count detected.(indx = %d)\n");
        Below6(N[6], "Invalid gholm(breed) count detected.(indx = %d)\n");
        Below6(N[7], "Invalid dravish(breed) count detected.(indx = %d)\n");
        Below6(N[8], "Invalid tharrans(breed) count detected.(indx = %d)\n");
        Below6(N[5] + N[6] + N[7] + N[8], "Invalid breed amount detected.(%d)\n");
        Below6(N[9], "Invalid butsu(param) count detected.(indx = %d)\n");
        Below6(N[10], "Invalid magic(param) count detected.(indx = %d)\n");
        Below6(N[11], "Invalid speed(param) count detected.(indx = %d)\n");
        Below6(N[12], "Invalid recover(param) count detected.(indx = %d)\n");
        // Set only after all comparisons, so the next row is measured against this one.
        Previous = N;
    }
    // The number of rows checked, not an error count; if a row cannot be read, its index.
    return Row;
}
BATTLE_FUNCTION(DebugBattle_CheckJinParam, 0)

int32 DebugBattle_BattleActionDataCheck_MultiAttackParam()
{
    int32 Errors = 0;
    const int32 Rows = DebugConsole_RowCount(PLANDTID_battle_action_data);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const uint32 Flags = uint32(DebugData_S32(PLANDTID_battle_action_data, Row, 112, 0));
        // Only actions with flag 0x400 take part in this check; all others are skipped.
        if ((Flags & 0x400u) == 0)
            continue;
        const uint32 Range = uint32(DebugData_S32(PLANDTID_battle_action_data, Row, 108, 0));
        // One of the three range bits is enough. A Range of 0x1 is an error, 0x3 is not.
        if ((Range & (0x2u | 0x4u | 0x40u)) == 0)
        {
            Battle_DebugPrintf("[Error]:MultiAttackParam %d(Invalid affection range)\n", Row);
            ++Errors;
        }
        // Printed without raising Errors, so the returned count covers the range test alone.
        if ((Range & 0x2000000u) != 0)
            Battle_DebugPrintf("[Error]:MultiAttackParam %d(Tsuigeki enable)\n", Row);
    }
    return Errors;
}
BATTLE_FUNCTION(DebugBattle_BattleActionDataCheck_MultiAttackParam, 0)

int32 DebugBattle_BattleActionDataCheck(int32 bSkip)
{
    Battle_DebugPrintf("BattleActionDataCheck Start.\n");
    // With bSkip set the scan does not run, and the closing line reports 0 errors.
    const int32 Errors = bSkip != 0 ? 0 : DebugBattle_BattleActionDataCheck_MultiAttackParam();
    Battle_DebugPrintf("BattleActionDataCheck Finish.(%d Errors detected.)\n", Errors);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_BattleActionDataCheck, 1)

int32 DebugBattle_CheckEntryExtraBattlePosition()
{
    constexpr int32 Sheet = PLANDTID_entry_extra_battle_position;
    const int32 Rows = DebugConsole_RowCount(Sheet);
    for (int32 R = 0; R < Rows;)
    {
        // R stands on the head of a block: eight position rows, then a child row whose byte 2
        // tells how many rows lie between it and the next head. With R = 0 and 5 in child row 8,
        // the next head is row 13.
        Battle_Assert(DebugData_U8(Sheet, R, 2) == 8, "Check 8 : Now = %d", R);
        // The eight values must run from -10 down to -17. A row beyond the sheet reads as 0 and so
        // fails the assert, which exposes a block cut short at the end.
        for (int32 I = 0; I < 8; ++I)
            Battle_Assert(DebugConsole_RowShort(Sheet, R + I, 4, 0) == -10 - I, "Check -10 : Now = %d",
                          R + I);
        const int32 Child = R + 8;
        const int32 Skip = DebugData_U8(Sheet, Child, 2);
        Battle_Assert(Skip != 0, "Check mons child : Now = %d", Child);
        // A zero count still moves on, so a bad block cannot hold the walk.
        R = Child + Max(Skip, 1);
    }
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CheckEntryExtraBattlePosition, 0)

int32 Debug_EMUData()
{
    constexpr int32 Sheet = PLANDTID_entry_monster_union;
    const int32 Rows = DebugConsole_RowCount(Sheet);
    int32 Heads = 0;
    for (int32 R = 0; R < Rows; ++Heads)
    {
        // A head row gives the length of its own entry, a multiple of five rows: 10 in row 0 puts
        // the next head at row 10. One wrong length therefore shifts all heads after it.
        const int32 N = DebugData_U8(Sheet, R, 2);
        Battle_Assert(N != 0 && N % 5 == 0, "Invalid check_num found.(Line = %d)", R);
        Battle_DebugPrintf("Check : %d\n", R);
        // A zero count moves on by one row rather than looping on the same row.
        R += Max(N, 1);
    }
    Battle_DebugPrintf("Entry DataCount = %d\n", Heads);
    return -1;
}
BATTLE_FUNCTION(Debug_EMUData, 0)

int32 DebugBattle_EmuCheckIsInvalidLabel(int32 Row)
{
    // Returns 1 for an invalid row and 0 for a good one. Entries start at multiples of five, so
    // row 7 is refused without reading the sheet.
    if (Row % 5 != 0)
        return 1;
    // The integer division makes counts of 0 to 4 invalid, since they do not fill one group of
    // five rows.
    return DebugData_U8(PLANDTID_entry_monster_union, Row, 2) / 5 == 0 ? 1 : 0;
}
BATTLE_FUNCTION(DebugBattle_EmuCheckIsInvalidLabel, 1)

int32 DebugBattle_Check_EMUInterval()
{
    int32 Count = 0;
    const int32 Rows = DebugConsole_RowCount(PLANDTID_entry_monster_union);
    // Only the first row of each group of five is looked at, and the result is the number of
    // groups whose value differs from 300.
    for (int32 R = 0; R < Rows; R += 5)
        if (DebugConsole_RowShort(PLANDTID_entry_monster_union, R, 20) != 300)
            ++Count;
    return Count;
}
BATTLE_FUNCTION(DebugBattle_Check_EMUInterval, 0)

int32 DebugBattle_CheckEQSwitchTable()
{
    // Switch bits (oh_oh = bit 0 ... eqs_reserve = bit 7) that each style may not have.
    static constexpr uint32 Forbidden[7] = {0x78, 0x78, 0x78, 0x77, 0x4F, 0x4F, 0x3F};
    Battle_DebugPrintf("DebugBattle_CheckEQSwitchTable() : Start\n");
    int32 Checked = 0;
    for (int32 Unit = 0; Unit < PlayerUnitCount; ++Unit)
    {
        const FUnitBattleRow* R = BattleRecord_UnitBattle(Unit);
        if (!R || IsDead(Unit))
            continue;
        ++Checked;
        const int32 Style = R->km_eq_style;
        // Packs the switches in the bit order of Forbidden. Each must be 0 or 1, or it would spill
        // into its neighbour's bit.
        const uint32 Bits = uint32(R->km_style_oh_oh) | uint32(R->km_style_oh_th) << 1 |
                            uint32(R->km_style_oh_ww) << 2 | uint32(R->km_style_th_th) << 3 |
                            uint32(R->km_style_s_fw) << 4 | uint32(R->km_style_s_oh) << 5 |
                            uint32(R->km_style_s_th) << 6 | uint32(R->km_style_eqs_reserve) << 7;
        // Has to precede the table lookup, as Style is its index.
        if (Style < 0 || Style > 6)
            Battle_DebugPrintf("Unknown eqStyle detected(UnitIdx = %d)\n", Unit);
        else if ((Bits & Forbidden[Style]) != 0)
            Battle_DebugPrintf("Invalid eqStyleEnable detected.(UnitIdx = %d)\n", Unit);
    }
    Battle_DebugPrintf("DebugBattle_CheckEQSwitchTable() : End(%d UnitChecked.)\n", Checked);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_CheckEQSwitchTable, 0)

int32 DebugBattleMain_CheckCommnadAndSubEtc()
{
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
    {
        const FUnitBattleRow* R = BattleRecord_UnitBattle(Unit);
        if (!BattleRecord_IsEnabledUnitRow(R) || IsDead(Unit))
            continue;
        const int32 Command = Battle_CallByName("BattleUnit_GetCommand_Direct", -1, Unit);
        const int32 Sub1 = R->km_command_sub1;
        const int32 Sub2 = R->km_command_sub2;
        // The warning fires when the condition is false, so these tests state that the ids differ.
        DebugConsole_Warn(Command != Sub1, "UnitCommand & Sub1 is same id.(%d, %d/%d)\n", Unit, Command,
                          Sub1);
        DebugConsole_Warn(Command != Sub2, "UnitCommand & Sub2 is same id.(%d, %d/%d)\n", Unit, Command,
                          Sub2);
        // Two empty sub slots are both -1 and must not be taken for the same command.
        if (Sub1 != -1)
            DebugConsole_Warn(Sub1 != Sub2, "Unit sub1/2 command is same id(%d, %d/%d)\n", Unit, Sub1, Sub2);
    }
    return -1;
}
BATTLE_FUNCTION(DebugBattleMain_CheckCommnadAndSubEtc, 0)

int32 Debug_CriticalTrigger_FuncUnitCheck(int32 Sequence)
{
    const int32* Command = DebugConsole_RowInt(PLANDTID_t_battle_sequence_list, Sequence, 0);
    if (!Command)
    {
        DebugConsole_Refuse("Debug_CriticalTrigger_FuncUnitCheck : Invalid sequence %d\n", Sequence);
        return -1;
    }
    // The first int of the sequence row is its battle command, and this trigger expects it to be
    // 0.
    Battle_Assert(*Command == 0, "Invalid CT1 command detected.\nbtlcmd = %d(SeqIdx = %d)", *Command,
                  Sequence);
    return -1;
}
BATTLE_FUNCTION(Debug_CriticalTrigger_FuncUnitCheck, 1)

int32 DebugCheck_MaterialIsMonsterDrop(int32 Key)
{
    // Searches the seven key words of each monster row. The last gap is 12 bytes instead of 8, so
    // the offsets cannot be generated by a fixed step.
    return KeyInSheet(PLANDTID_unit_battle_monster, Key, {144, 152, 160, 168, 176, 184, 196}) ? 1 : 0;
}
BATTLE_FUNCTION(DebugCheck_MaterialIsMonsterDrop, 1)

int32 DebugCheck_MaterialIsMonsterBreak(int32 Key)
{
    return KeyInSheet(PLANDTID_item_mons, Key, {24, 32, 40, 48}) ? 1 : 0;
}
BATTLE_FUNCTION(DebugCheck_MaterialIsMonsterBreak, 1)

int32 DebugCheck_MaterialIsSaisyu(int32 Key)
{
    return KeyInSheet(PLANDTID_map_saisyu, Key, {4, 12, 20, 28}) ? 1 : 0;
}
BATTLE_FUNCTION(DebugCheck_MaterialIsSaisyu, 1)

int32 DebugCheck_MaterialIsZaiho(int32 Key)
{
    // The keys here are 12 bytes apart, against 8 in the two other field sheets.
    return KeyInSheet(PLANDTID_map_zaiho, Key, {8, 20, 32, 44}) ? 1 : 0;
}
BATTLE_FUNCTION(DebugCheck_MaterialIsZaiho, 1)

int32 DebugCheck_MaterialIsTreasure(int32 Key)
{
    return KeyInSheet(PLANDTID_map_treasure, Key, {4, 12, 20, 28}) ? 1 : 0;
}
BATTLE_FUNCTION(DebugCheck_MaterialIsTreasure, 1)

int32 DebugCheck_MaterialIsFieldReward(int32 Key)
{
    // The sheets are searched in turn and the search stops at the first hit.
    return DebugCheck_MaterialIsSaisyu(Key) != 0 || DebugCheck_MaterialIsZaiho(Key) != 0 ||
                   DebugCheck_MaterialIsTreasure(Key) != 0
               ? 1
               : 0;
}
BATTLE_FUNCTION(DebugCheck_MaterialIsFieldReward, 1)

int32 DebugCheck_MaterialIsBreakOnly()
{
    const int32 Rows = DebugConsole_RowCount(PLANDTID_item_material);
    // First pass, over materials whose byte 23 is 0: prints those that come from breaking a
    // monster item but neither from drops nor from field rewards.
    for (int32 I = 0; I < Rows; ++I)
        if (DebugData_U8(PLANDTID_item_material, I, 23, -1) == 0)
        {
            const int32 Key = MaterialKeyBase + I;
            if (DebugCheck_MaterialIsMonsterDrop(Key) == 0 && DebugCheck_MaterialIsMonsterBreak(Key) != 0 &&
                DebugCheck_MaterialIsFieldReward(Key) == 0)
                Battle_DebugPrintf("Caution!! item %d is monster drop only!!\n", I);
        }
    // Second pass, over materials marked 1 in the same byte: prints those that some monster drops
    // all the same. Being separate, it puts its messages after those of the first pass.
    for (int32 I = 0; I < Rows; ++I)
        if (DebugData_U8(PLANDTID_item_material, I, 23, -1) == 1 &&
            DebugCheck_MaterialIsMonsterDrop(MaterialKeyBase + I) != 0)
            Battle_DebugPrintf("Caution!! item %d is droped\n", I);
    return -1;
}
BATTLE_FUNCTION(DebugCheck_MaterialIsBreakOnly, 0)

int32 DebugFind_NoCustomiseWeapon()
{
    const int32 Weapons = DebugConsole_RowCount(PLANDTID_equipment_data);
    const int32 AimRows = DebugConsole_RowCount(PLANDTID_unit_growth_aim_weapon);
    // Whether weapon row I is aimed at by any record of any aim row.
    const auto IsAimed = [AimRows](int32 I)
    {
        for (int32 Row = 0; Row < AimRows; ++Row)
            for (int32 Cast = 0; Cast < 16; ++Cast)
                if (const auto* A = DebugConsole_CastRecord<FQuorPlanDatat_cast_unit_growth_aim_weaponSt>(
                        PLANDTID_unit_growth_aim_weapon, Row, Cast))
                    if (A->km_main_weapon == I || A->km_sub_weapon == I)
                        return true;
        return false;
    };
    for (int32 I = 0; I < Weapons; ++I)
    {
        const int32 Key = EquipmentKeyBase + I;
        const int32 Category = Battle_CallByName("Weapon_GetEqCategory", -1, Key);
        // Only categories 0 and 1 are examined; the rest of the equipment sheet is passed over.
        if (Category != 0 && Category != 1)
            continue;
        // An answer other than -1 means a way to customise was found. The costly search through
        // the aim sheet follows only for the weapons left over.
        if (Battle_CallByName("AimEquipment_SetAim_SelectCustomiseWay", 0, -1, Key) != -1)
            continue;
        if (IsAimed(I))
        {
            Battle_DebugPrintf("%d is no customise\n", I);
        }
    }
    return -1;
}
BATTLE_FUNCTION(DebugFind_NoCustomiseWeapon, 0)

int32 DebugBattle_SavedataRescue(int32 Flags)
{
    // All rows are walked, not only those of party members.
    const int32 Rows = DebugConsole_RowCount(PLANDTID_t_unit_param);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        FUnitParamRow* R = BattleRecord_UnitParam(Row);
        if (!R)
            continue;
        const int32 Aim = R->km_aim_main;
        // Accepted values are -1 to 15; 16 or -2 would be reported.
        if (Aim >= -1 && Aim <= 15)
            continue;
        // Bit 0 of Flags turns the plain print into a console warning, and bit 1 resets the value
        // to -1. Flags 0 only prints, 2 prints and resets, 3 warns and resets.
        if ((Flags & 1) != 0)
            DebugConsole_Warn(0, "Invalid aim_main detected (value = %d, unitIdx = %d)\n", Aim, Row);
        else
            Battle_DebugPrintf("Invalid aim_main detected(unitIdx = %d)\n", Row);
        if ((Flags & 2) != 0)
            R->km_aim_main = -1;
    }
    return -1;
}
BATTLE_FUNCTION(DebugBattle_SavedataRescue, 1)

int32 DebugBattle_SaveDataRescue2(int32 Unit, int32 Value)
{
    // A row the sheet lacks is refused with a warning and nothing is written. Otherwise Value is
    // cast to the field's own type.
    if (FUnitParamRow* R =
            DebugConsole_Row<FUnitParamRow>(PLANDTID_t_unit_param, Unit, "DebugBattle_SaveDataRescue2"))
        R->km_aim_main = decltype(R->km_aim_main)(Value);
    return -1;
}
BATTLE_FUNCTION(DebugBattle_SaveDataRescue2, 2)

int32 __DebugBattle_UnitCountCheck_CheckBreed(int32 Breeds, int32 Category, int32 bFemale)
{
    // The answer is reversed: 0 means the breed is wanted, 1 means it is not. Breeds is a mask in
    // which category 0 has bit 0 for male and bit 1 for female, and categories 1 to 3 have bits 2
    // to 4 whatever the sex.
    int32 Bit = -1;
    switch (Category)
    {
        case 0:
            Bit = bFemale == 0 ? 0 : 1;
            break;
        case 1:
            Bit = 2;
            break;
        case 2:
            Bit = 3;
            break;
        case 3:
            Bit = 4;
            break;
        default:
            // Other categories have no bit and are never wanted.
            return 1;
    }
    // With Breeds 5 (bits 0 and 2), a male of category 0 and anyone of category 1 give 0; a female
    // of category 0 gives 1.
    return (Breeds >> Bit & 1) != 0 ? 0 : 1;
}
BATTLE_FUNCTION(__DebugBattle_UnitCountCheck_CheckBreed, 3)

int32 DebugBattle_UnitCountCheck(int32 bLeadersOnly, int32 Breeds)
{
    int32 Count = 0;
    const int32 Rows = DebugConsole_RowCount(PLANDTID_unit_battle_pc);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const FPcRow* Pc = BattleRecord_FindRow<FPcRow>(PLANDTID_unit_battle_pc, Row);
        const FCharacterRow* C =
            Pc ? BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, Pc->km_chara_id) : nullptr;
        // Characters without a unit_characters row are left out, since breed, sex and the leader
        // mark are stored there.
        if (!C || (bLeadersOnly != 0 && C->km_is_leader == 0))
            continue;
        // Counts on 0, the wanted answer. Breeds 31 takes in categories 0 to 3 completely, and
        // Breeds 0 counts nobody.
        if (__DebugBattle_UnitCountCheck_CheckBreed(Breeds, C->km_breed_category, C->km_sex_type) == 0)
            ++Count;
    }
    Battle_DebugPrintf("DebugBattle_UnitCountCheck() : Count = %d\n", Count);
    return Count;
}
BATTLE_FUNCTION(DebugBattle_UnitCountCheck, 2)

int32 DebugBattle_CountClass(int32 Class)
{
    int32 Count = 0;
    // Only rows with is_party_member 1 are visited, so a character outside the party does not
    // count even with the same class.
    DebugConsole_ForEachPartyMember([&](int32, const FUnitParamRow& R)
                                    { Count += R.km_class_id == Class ? 1 : 0; });
    return Count;
}
BATTLE_FUNCTION(DebugBattle_CountClass, 1)
