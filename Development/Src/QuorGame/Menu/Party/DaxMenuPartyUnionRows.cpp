/*
 * Resolves party union and unit rows for the menu by chaining sheet lookups: an index is checked
 * against its sheet before a row is read, and a broken link yields false or the blank text instead
 * of a failure.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"

namespace
{
// Byte of the must-join flag in a "unit_battle_pc" row.
constexpr size_t MustJoinByte = 6;
// Keeps the raw byte read in DaxPartyUnit_IsMustJoin inside the row.
static_assert(sizeof(FPartyPcRow) > MustJoinByte);

bool HoldsCodes(const FPellCodes& Codes)
{
    // Tested first, so that the code reader is not started on an empty stream.
    if (Codes.size() < 2)
        return false;
    int32 Pos = 0;
    const uint16 First = PellMessage_ReadCode(Codes, Pos);
    return First != PELLCODE_StreamEnd && First != PELLCODE_MessageEnd;
}

// The unit's row when the index is inside the sheet.
const FUnitParamRow* UnitRow(int32 Unit)
{
    if (Unit < 0 || Unit >= PartyData_RowCount(PLANDTID_t_unit_param))
        return nullptr;
    return PartyData_Character(Unit);
}
} // namespace

bool DaxPartyUnion_IsFormed(int32 UnionRow)
{
    if (UnionRow < 0 || UnionRow >= PartyData_RowCount(PLANDTID_t_union_param))
        return false;
    const FUnionParamRow* U = PartyData_Union(UnionRow);
    return U && U->km_enable != 0 && U->km_charcter_id0 >= 0;
}

FPellCodes DaxPartyUnit_Name(int32 Unit)
{
    const FPartyCharaRow* Chara = UnitRow(Unit) ? PartyData_BaseCharaRow(Unit) : nullptr;
    // The id is reread as signed 16 bits, so a stored 0xFFFF becomes -1 and no word is looked up.
    const int32 Word = Chara ? int32(int16(Chara->km_name_id)) : -1;
    FPellCodes Name = Word >= 0 ? PellBattle_WordText(QuorPlanSheet::word_character, Word) : FPellCodes();
    return HoldsCodes(Name) ? Name : PellMenuScreen_BlankText();
}

bool DaxPartyUnit_IsMustJoin(int32 Unit)
{
    const FPartyPcRow* Pc = UnitRow(Unit) ? PartyData_PcRow(Unit) : nullptr;
    return Pc && reinterpret_cast<const uint8*>(Pc)[MustJoinByte] != 0;
}
