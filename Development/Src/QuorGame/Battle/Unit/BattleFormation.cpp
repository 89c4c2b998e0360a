/*
 * Looks up formation rows and party union records, answers questions about them, and moves a party
 * union from one formation to another. The lookups go through small helpers that give null or -1
 * when a row is missing, and the callers turn that into their own neutral answer. For an
 * enhancement, a scan of the formation sheet combines the family and level test with the test of
 * what the union can obtain, and the row found goes to BattleJinEnhance_SetNewJin. A reset finds
 * its row by another scan but ends in the same function, which is where the union's formation is
 * written and the dependent parameters are rebuilt.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"

#include <algorithm>
#include <iterator>

namespace
{
using FJinRow = FQuorPlanDatabattle_jin_dataSt;
using FJinFormationRow = FQuorPlanDatabattle_jin_formationSt;

// Serves both as the row count handed to the board built-in and as the upper bound of the board
// row that picks a formation row. A formation has five formation rows, so the two must stay equal.
constexpr int32 BoardRows = 5;
// Corrections are percentages, so 100 leaves a statistic unchanged; a bad slot, kind or formation
// falls back to it rather than to 0.
constexpr int32 NoCorrection = 100;
// Enhancement accepts levels strictly above this one and reset looks for exactly this one, so the
// two never pick the same row.
constexpr int32 BaseLevel = 1;
constexpr int32 HeroPointKinds = 13;
// Debug switch value that makes every formation obtainable.
constexpr int32 ForceEveryFormation = -2;

// The seven corrections of each slot, in the order the row stores them.
constexpr u_char FJinRow::*PositionHosei[UNION_SLOT_COUNT][7] = {
#define VDK_JIN_SLOT(K)                                                                                      \
    {                                                                                                        \
        &FJinRow::km_hosei##K##_phy_atk, &FJinRow::km_hosei##K##_phy_def, &FJinRow::km_hosei##K##_mgc_atk,   \
            &FJinRow::km_hosei##K##_mgc_def, &FJinRow::km_hosei##K##_str, &FJinRow::km_hosei##K##_mgc,       \
            &FJinRow::km_hosei##K##_spd                                                                      \
    }
    VDK_JIN_SLOT(0), VDK_JIN_SLOT(1), VDK_JIN_SLOT(2), VDK_JIN_SLOT(3), VDK_JIN_SLOT(4),
#undef VDK_JIN_SLOT
};
// Statistic kind of each stored correction.
constexpr int32 PositionHoseiKinds[7] = {100, 102, 101, 103, 2, 3, 4};

// The index is the hero point kind and must match the index into km_need_hero_point, because the
// two are compared entry by entry.
constexpr s_short FUnionParamRow::*HeroPoints[HeroPointKinds] = {
    &FUnionParamRow::km_hero_point00, &FUnionParamRow::km_hero_point01, &FUnionParamRow::km_hero_point02,
    &FUnionParamRow::km_hero_point03, &FUnionParamRow::km_hero_point04, &FUnionParamRow::km_hero_point05,
    &FUnionParamRow::km_hero_point06, &FUnionParamRow::km_hero_point07, &FUnionParamRow::km_hero_point08,
    &FUnionParamRow::km_hero_point09, &FUnionParamRow::km_hero_point10, &FUnionParamRow::km_hero_point11,
    &FUnionParamRow::km_hero_point12,
};
// The union's members by slot, so that they can be visited in a loop.
constexpr s_short FUnionParamRow::*Members[UNION_SLOT_COUNT] = {
    &FUnionParamRow::km_charcter_id0, &FUnionParamRow::km_charcter_id1, &FUnionParamRow::km_charcter_id2,
    &FUnionParamRow::km_charcter_id3, &FUnionParamRow::km_charcter_id4,
};

const FJinRow* _Jin(int32 Jin)
{
    // The result is null for a row outside the sheet, so callers test it before reading a field.
    return BattleRecord_FindRowReported<FJinRow>(PLANDTID_battle_jin_data, Jin,
                                                 "Invalid jin id detected.(%d)\n");
}
// The party union's row; a row outside t_union_param is reported.
FUnionParamRow* _PartyUnion(int32 PartyUnion)
{
    return BattleRecord_FindRowReported<FUnionParamRow>(PLANDTID_t_union_param, PartyUnion,
                                                        "Invalid union param detected.(%d)\n");
}
// The union's formation, -1 without one (or without a row).
int32 _JinOf(int32 PartyUnion)
{
    const FUnionParamRow* U = _PartyUnion(PartyUnion);
    return U ? int32(U->km_jin_id) : -1;
}

// Row Index (0-4) of the formation's five battle_jin_formation rows.
const FJinFormationRow* _FormationRow(const FJinRow& Jin, int32 Index)
{
    // The label id is the first of five consecutive rows: with label id 40, Index 3 reads row 43.
    // Index is not checked here, so callers must keep it within 0-4.
    return BattleRecord_FindRowReported<FJinFormationRow>(PLANDTID_battle_jin_formation,
                                                          Jin.km_formation_label_id + Index,
                                                          "Invalid jin formation detected.(%d)\n");
}
// The board cell of the slot, or -1 (a bad slot reported).
int32 _SlotCell(int32 Jin, int32 Slot)
{
    // Checked before any lookup, because slot 5 would step past this formation's five rows.
    if (Slot < 0 || Slot >= UNION_SLOT_COUNT)
    {
        Battle_Assert(0, "Script_BattleBoard_GetPosition() : Invalid position_id.(%d)\n", Slot);
        return -1;
    }
    const FJinRow* Row = _Jin(Jin);
    const FJinFormationRow* Cell = Row ? _FormationRow(*Row, Slot) : nullptr;
    return Cell ? int32(Cell->km_position) : -1;
}

int32 _SheetRows(int32 Sheet)
{
    return Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, Sheet);
}
} // namespace

#define VDK_JIN_DEFINE_FIELD(Name, Field, Otherwise)                                                         \
    int32 Name(int32 Jin)                                                                                    \
    {                                                                                                        \
        const FJinRow* Row = _Jin(Jin);                                                                      \
        return Row ? int32(Row->Field) : Otherwise;                                                          \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
// Generates one accessor for each entry of the field list in the header, together with its
// BATTLE_FUNCTION line. A new plain field needs only a new entry there.
VDK_JIN_FIELDS(VDK_JIN_DEFINE_FIELD)
#undef VDK_JIN_DEFINE_FIELD

int32 Script_BattleJin_IsSelectable(int32)
{
    return 1;
}
BATTLE_FUNCTION(Script_BattleJin_IsSelectable, 1)

int32 BattleJin_GetNeedHeroPoint(int32 Jin, int32 Kind)
{
    // Kind indexes an array in the row below, so it is tested first; a bad kind gives 0 without
    // touching the formation.
    if (Kind < 0 || Kind >= HeroPointKinds)
        return 0;
    const FJinRow* Row = _Jin(Jin);
    return Row ? int32(Row->km_need_hero_point[Kind]) : 0;
}
BATTLE_FUNCTION(BattleJin_GetNeedHeroPoint, 2)

int32 BattleJin_GetJinBonus(int32 Jin, int32 Bonus)
{
    switch (Bonus)
    {
        case 0:
            return BattleJin_GetFrontBonus(Jin);
        case 1:
            return BattleJin_GetRearBonus(Jin);
        default:
            return -1;
    }
}
BATTLE_FUNCTION(BattleJin_GetJinBonus, 2)

int32 BattleJin_GetPositionHosei(int32 Jin, int32 Slot, int32 Kind)
{
    if (Slot < 0 || Slot >= UNION_SLOT_COUNT)
        return NoCorrection;
    // The place of Kind in this list is the column in PositionHosei, so both tables must keep the
    // same order. Kind 101 is found at index 2, which for slot 1 selects km_hosei1_mgc_atk.
    const int32* Found = std::find(std::begin(PositionHoseiKinds), std::end(PositionHoseiKinds), Kind);
    if (Found == std::end(PositionHoseiKinds))
        return NoCorrection;
    const FJinRow* Row = _Jin(Jin);
    return Row ? int32(Row->*PositionHosei[Slot][Found - std::begin(PositionHoseiKinds)]) : NoCorrection;
}
BATTLE_FUNCTION(BattleJin_GetPositionHosei, 3)

// The per-slot forms: X(name, slot).
#define VDK_JIN_POSITION_FORMS(X)                                                                            \
    X(BattleJin_GetPositionHosei_Position01, 0)                                                              \
    X(BattleJin_GetPositionHosei_Position02, 1)                                                              \
    X(BattleJin_GetPositionHosei_Position03, 2)                                                              \
    X(BattleJin_GetPositionHosei_Position04, 3)                                                              \
    X(BattleJin_GetPositionHosei_Position05, 4)
#define VDK_JIN_POSITION_DEFINE(Name, Slot)                                                                  \
    int32 Name(int32 Jin, int32 Kind)                                                                        \
    {                                                                                                        \
        return BattleJin_GetPositionHosei(Jin, Slot, Kind);                                                  \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
VDK_JIN_POSITION_FORMS(VDK_JIN_POSITION_DEFINE)
#undef VDK_JIN_POSITION_DEFINE

int32 Script_BattleBoard_GetPosition(int32 Jin, int32 Slot, int32 Interval, int32 Angle)
{
    const int32 Cell = _SlotCell(Jin, Slot);
    if (Cell < 0)
        return -1;
    return Battle_Builtin(EBuiltin::_Prog_GetBoardPosition, 4, Cell, BoardRows, Angle, Interval);
}
BATTLE_FUNCTION(Script_BattleBoard_GetPosition, 4)

int32 Script_BattleBoard_GetFrontRear(int32 Jin, int32 Slot)
{
    const int32 Cell = _SlotCell(Jin, Slot);
    if (Cell < 0)
        return -1;
    // A cell number packs sixteen columns to a board row: cell 35 lies in row 2, column 3. Rows
    // 0-4 cover cells 0-79, and a higher cell is reported.
    const int32 BoardRow = Cell / 16;
    if (BoardRow >= BoardRows)
    {
        Battle_Assert(0, "Script_BattleBoard_GetPosition(): Invalid y(%d)\n", BoardRow);
        return -1;
    }
    // The front or rear class is stored per board row, not per slot: slot 4 standing in cell 35
    // reads formation row 2, not row 4. _Jin cannot give null here, since a cell was already found
    // through the same formation.
    const FJinFormationRow* Row = _FormationRow(*_Jin(Jin), BoardRow);
    return Row ? int32(Row->km_front_rear) : -1;
}
BATTLE_FUNCTION(Script_BattleBoard_GetFrontRear, 2)

int32 BattleJinEnhance_CheckIsEnhanceTargetJin_CheckJinType(int32 Jin, int32 New)
{
    const FJinRow* A = _Jin(Jin);
    const FJinRow* B = _Jin(New);
    // Both rows have to exist; two missing rows do not count as the same family.
    return A && B && A->km_jin_type == B->km_jin_type ? 1 : 0;
}
BATTLE_FUNCTION(BattleJinEnhance_CheckIsEnhanceTargetJin_CheckJinType, 2)

int32 BattleJinEnhance_CheckIsEnhanceTargetJin_CheckJinLv(int32 New)
{
    const FJinRow* Row = _Jin(New);
    return Row && Row->km_jin_lv > BaseLevel ? 1 : 0;
}
BATTLE_FUNCTION(BattleJinEnhance_CheckIsEnhanceTargetJin_CheckJinLv, 1)

int32 BattleJinEnhance_CheckIsEnhanceTargetJin_Raw(int32 Jin, int32 New)
{
    // A New that names no row reads as flag 0 and passes this line, but the family test below then
    // rejects it.
    if (BattleJin_GetPlayerCanNotUseFlag(New) != 0)
        return 0;
    return BattleJinEnhance_CheckIsEnhanceTargetJin_CheckJinType(Jin, New) &&
                   BattleJinEnhance_CheckIsEnhanceTargetJin_CheckJinLv(New)
               ? 1
               : 0;
}
BATTLE_FUNCTION(BattleJinEnhance_CheckIsEnhanceTargetJin_Raw, 2)

int32 BattleJinEnhance_CheckIsEnhanceTargetJin(int32 PartyUnion, int32 New)
{
    const int32 Jin = _JinOf(PartyUnion);
    // -1 stands for a missing union as well as a union without a formation, and neither can be
    // enhanced.
    return Jin == -1 ? 0 : BattleJinEnhance_CheckIsEnhanceTargetJin_Raw(Jin, New);
}
BATTLE_FUNCTION(BattleJinEnhance_CheckIsEnhanceTargetJin, 2)

int32 BattleJinEnhance_CheckCanGet_CheckNeedDaiji(int32 New)
{
    // -1 means that no key item is needed. It is also what the accessor gives for a bad row, so
    // New should already be known to name a formation.
    const int32 Daiji = BattleJin_GetNeedDaiji(New);
    if (Daiji == -1)
        return 1;
    // The item count takes a global key, so the row number is first combined with its sheet id.
    return ItemCheck_CountPartyItemNum(Common_MakeGlobalKey(PLANDTID_item_daiji, Daiji)) > 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleJinEnhance_CheckCanGet_CheckNeedDaiji, 1)

int32 BattleJinEnhance_CheckCanGet_CheckHeroPoint(int32 PartyUnion, int32 New)
{
    const FUnionParamRow* U = _PartyUnion(PartyUnion);
    if (!U)
        return 0;
    // One kind that falls short is enough to refuse. Holding exactly the needed amount passes: a
    // need of 30 accepts 30 and refuses 29. The points are only compared, not spent.
    for (int32 Kind = 0; Kind < HeroPointKinds; ++Kind)
        if (U->*HeroPoints[Kind] < BattleJin_GetNeedHeroPoint(New, Kind))
            return 0;
    return 1;
}
BATTLE_FUNCTION(BattleJinEnhance_CheckCanGet_CheckHeroPoint, 2)

int32 BattleJinEnhance_CheckCanGet(int32 PartyUnion, int32 New)
{
    // The debug switch bypasses the key item and hero point tests only. Family, level and the
    // player flag are tested separately by BattleJinEnhance_GetEnhancedJinId.
    const int32 Forced = DebugScript_GetForcedJinEnhance();
    if (Forced == ForceEveryFormation || Forced == New)
        return 1;
    return BattleJinEnhance_CheckCanGet_CheckNeedDaiji(New) &&
                   BattleJinEnhance_CheckCanGet_CheckHeroPoint(PartyUnion, New)
               ? 1
               : 0;
}
BATTLE_FUNCTION(BattleJinEnhance_CheckCanGet, 2)

int32 BattleJinEnhance_GetEnhancedJinId(int32 PartyUnion)
{
    const int32 Jin = _JinOf(PartyUnion);
    if (Jin == -1)
        return -1;
    // Runs from the last row down, so the first match is the highest row number; levels are not
    // compared with each other. Say rows 12, 13 and 14 are one family at levels 1, 2 and 3, and
    // only 13 is obtainable: a union on 12 gets 13, while a union on 13 meets its own row first
    // and gets -1.
    for (int32 New = _SheetRows(PLANDTID_battle_jin_data) - 1; New >= 0; --New)
        if (BattleJinEnhance_CheckIsEnhanceTargetJin_Raw(Jin, New) &&
            BattleJinEnhance_CheckCanGet(PartyUnion, New))
            return New == Jin ? -1 : New;
    return -1;
}
BATTLE_FUNCTION(BattleJinEnhance_GetEnhancedJinId, 1)

int32 BattleJinEnhance(int32 PartyUnion)
{
    const int32 New = BattleJinEnhance_GetEnhancedJinId(PartyUnion);
    // Without a better formation the union's record is left untouched and nothing is recalculated.
    if (New != -1)
        BattleJinEnhance_SetNewJin(PartyUnion, New);
    return New;
}
BATTLE_FUNCTION(BattleJinEnhance, 1)

int32 BattleJinEnhance_ResetEnhance_GetDefaultJin(int32 PartyUnion)
{
    const int32 Jin = _JinOf(PartyUnion);
    if (Jin == -1)
        return -1;
    const int32 Type = BattleJin_GetJinType(Jin);
    // Stops before the scan, since -1 is also the accessor's answer for a missing row and is no
    // family to search for.
    if (Type == -1)
        return -1;
    const int32 Rows = _SheetRows(PLANDTID_battle_jin_data);
    // Runs upwards, opposite to the enhancement scan, so the lowest base-level row of the family
    // wins.
    for (int32 Row = 0; Row < Rows; ++Row)
        if (BattleJin_GetJinType(Row) == Type && BattleJin_GetJinLv(Row) == BaseLevel)
            return Row;
    return -1;
}
BATTLE_FUNCTION(BattleJinEnhance_ResetEnhance_GetDefaultJin, 1)

int32 BattleJinEnhance_ResetEnhance(int32 PartyUnion)
{
    const int32 Default = BattleJinEnhance_ResetEnhance_GetDefaultJin(PartyUnion);
    // Keeps the -1 of a failed search from being written as the union's formation.
    if (Default >= 0 && Default < _SheetRows(PLANDTID_battle_jin_data))
        BattleJinEnhance_SetNewJin(PartyUnion, Default);
    return -1;
}
BATTLE_FUNCTION(BattleJinEnhance_ResetEnhance, 1)

int32 Script_BattleJinEnhance_ResetEnhance(int32 PartyUnion)
{
    return BattleJinEnhance_ResetEnhance(PartyUnion);
}
BATTLE_FUNCTION(Script_BattleJinEnhance_ResetEnhance, 1)

int32 BattleJinEnhance_SetNewJin(int32 PartyUnion, int32 New)
{
    FUnionParamRow* U = _PartyUnion(PartyUnion);
    if (!U)
        return -1;
    // Written before the calls below, which receive only the union number and so can learn of the
    // new formation only through its record. New is not checked against the sheet here; both
    // callers in this file pass a row they have found there.
    U->km_jin_id = s_short(New);
    PlayerUnion_SetJinBtlImpress(PartyUnion);
    BattleJinEnhance_UpdateUnitParam(PartyUnion);
    // Applied a second time after the members' parameters are rebuilt and before the union's own
    // parameters are. Base parameters are calculated ahead of the current ones; keep this order
    // when adding a step.
    PlayerUnion_SetJinBtlImpress(PartyUnion);
    PlayerUnion_UpdateUnitJinParam(PartyUnion);
    PlayerUnion_CalcBaseParam(PartyUnion);
    PlayerUnion_CalcNowParam(PartyUnion);
    return -1;
}
BATTLE_FUNCTION(BattleJinEnhance_SetNewJin, 2)

int32 BattleJinEnhance_UpdateUnitParam(int32 PartyUnion)
{
    const FUnionParamRow* U = _PartyUnion(PartyUnion);
    if (!U)
        return -1;
    for (s_short FUnionParamRow::*Member : Members)
    {
        const int32 Character = U->*Member;
        // A slot whose id names no t_unit_param row, such as an empty one, is skipped and the
        // remaining slots are still updated.
        if (!BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character))
            continue;
        // The raw update comes first and the formation's part follows it, for each member in turn.
        PlayerUnit_UpdateParam_Raw(Character);
        PlayerUnit_UpdateParam_JinParam(Character);
    }
    return -1;
}
BATTLE_FUNCTION(BattleJinEnhance_UpdateUnitParam, 1)
