// Shared pieces of the debug console tools: refusing typed input, checked
// record rows, calls of other battle layers by name, and the print paths.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Platform/Core/ByteOrder.h"

#include <array>
#include <utility>

using FActionRow = FQuorPlanDatabattle_action_dataSt;
using FClassRow = FQuorPlanDataunit_classSt;
using FSystemWorkRow = FQuorPlanDatat_system_workSt;

// Refuses console input: a warning (_Prog_Warning with condition 0).
template <class... A> void DebugConsole_Refuse(const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_Warning, int32(2 + sizeof...(A)), 0, Format, Values...);
}

// _Prog_Warning(condition, format, values): warns when Condition is 0.
template <class... A> void DebugConsole_Warn(int32 Condition, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_Warning, int32(2 + sizeof...(A)), Condition, Format, Values...);
}

// _Prog_Printff(channel, mask, format, values).
template <class... A> void DebugConsole_Print(int32 Channel, int32 Mask, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_Printff, int32(3 + sizeof...(A)), Channel, Mask, Format, Values...);
}

// A row of a record or sheet typed at the console, or nullptr after a warning
// naming the tool (the sheet lacks the row or its rows are narrower than T).
template <class T> T* DebugConsole_Row(int32 Sheet, int32 Row, const char* Tool)
{
    T* R = BattleRecord_FindRow<T>(Sheet, Row);
    if (!R)
        DebugConsole_Refuse("%s : Invalid index %d (sheet %d)\n", Tool, Row, Sheet);
    return R;
}

// Row count of a sheet of the loaded set (0 when it is missing).
inline int32 DebugConsole_RowCount(int32 Sheet)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    return Set && Set->IsValidSheet(Sheet) ? Set->Sheets[size_t(Sheet)].RowCount : 0;
}

// A 32-bit int of a row by its index (int N at bytes 4N..4N+3), or nullptr
// when the row is missing or too short.
inline int32* DebugConsole_RowInt(int32 Sheet, int32 Row, int32 N)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(Sheet) || N < 0)
        return nullptr;
    FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
    if (Row < 0 || Row >= S.RowCount || int64(N) * 4 + 4 > S.RowSize)
        return nullptr;
    return reinterpret_cast<int32*>(S.GetRow(Row) + 4 * N);
}

// A byte of a row at Offset, or nullptr when the row is missing or too short.
inline uint8* DebugConsole_RowByte(int32 Sheet, int32 Row, int32 Offset)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(Sheet) || Offset < 0)
        return nullptr;
    FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
    if (Row < 0 || Row >= S.RowCount || Offset >= S.RowSize)
        return nullptr;
    return S.GetRow(Row) + Offset;
}

// Signed 16-bit value at Offset of a row; Otherwise when it is out of reach.
inline int32 DebugConsole_RowShort(int32 Sheet, int32 Row, int32 Offset, int32 Otherwise = -1)
{
    const uint8* P =
        DebugConsole_RowByte(Sheet, Row, Offset + 1) ? DebugConsole_RowByte(Sheet, Row, Offset) : nullptr;
    return P ? int32(int16(appLoadLittle16(P))) : Otherwise;
}

// Unsigned 16-bit value at Offset of a row; Otherwise when it is out of reach.
inline int32 DebugConsole_RowUShort(int32 Sheet, int32 Row, int32 Offset, int32 Otherwise = -1)
{
    const uint8* P =
        DebugConsole_RowByte(Sheet, Row, Offset + 1) ? DebugConsole_RowByte(Sheet, Row, Offset) : nullptr;
    return P ? int32(appLoadLittle16(P)) : Otherwise;
}

// A battle unit index 0-79 typed at the console; false after a warning.
inline bool DebugConsole_CheckUnit(int32 Unit, const char* Tool)
{
    if (Unit >= 0 && Unit < BATTLE_UNIT_COUNT &&
        BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit))
        return true;
    DebugConsole_Refuse("%s : Invalid unit %d\n", Tool, Unit);
    return false;
}

// A battle union index 0-15 typed at the console; false after a warning.
inline bool DebugConsole_CheckUnion(int32 Union, const char* Tool)
{
    if (Union >= 0 && Union < BATTLE_UNION_COUNT &&
        BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union))
        return true;
    DebugConsole_Refuse("%s : Invalid union %d\n", Tool, Union);
    return false;
}

// Every t_unit_param row that is a party member (is_party_member 1), with its index.
template <class F> void DebugConsole_ForEachPartyMember(F&& Visit)
{
    const int32 Count = DebugConsole_RowCount(PLANDTID_t_unit_param);
    for (int32 I = 0; I < Count; ++I)
        if (FUnitParamRow* R = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, I))
            if (R->km_is_party_member == 1)
                Visit(I, *R);
}

// Cast record Cast of row Row of a sheet with cast records, or nullptr when
// the row or the cast is outside the sheet or the record would leave the row.
template <class T> T* DebugConsole_CastRecord(int32 Sheet, int32 Row, int32 Cast)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(Sheet))
        return nullptr;
    FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
    if (Row < 0 || Row >= S.RowCount || Cast < 0 || Cast >= S.CastCount || S.CastBase < 0 ||
        int64(S.CastBase) + int64(Cast) * S.CastStride + int64(sizeof(T)) > S.RowSize)
        return nullptr;
    return reinterpret_cast<T*>(S.GetRow(Row) + S.CastBase + Cast * S.CastStride);
}

// Prints row Row of a word sheet: its text is the string-table entry that
// the row's first int names (_Prog_PrintXlsDataString). Nothing for a row
// the sheet lacks.
inline void DebugConsole_PrintWord(int32 Sheet, int32 Row)
{
    if (const int32* Text = DebugConsole_RowInt(Sheet, Row, 0))
        Battle_Builtin(EBuiltin::_Prog_PrintXlsDataString, 1, *Text);
}

// The word_character row of a character row (t_unit_param) through
// unit_battle_pc and unit_characters; -1 without one.
inline int32 DebugConsole_CharacterWordRow(int32 Character)
{
    const FUnitParamRow* R = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character);
    const auto* Pc =
        R ? BattleRecord_FindRow<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, R->km_btl_pc_id)
          : nullptr;
    const auto* Chara =
        Pc ? BattleRecord_FindRow<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, Pc->km_chara_id)
           : nullptr;
    return Chara ? int32(Chara->km_name_id) : -1;
}

// lv_base of cast record Cast of row GrowthRow of a skill-category table
// (t_unit_skill_eqstyle, _eqcategory, _mgc_category, _item_category); -1
// when the row or the record is not there.
inline int32 DebugConsole_CategoryLevel(int32 Sheet, int32 GrowthRow, int32 Cast)
{
    const auto* Record =
        DebugConsole_CastRecord<FQuorPlanDatat_cast_unit_skill_eqstyleSt>(Sheet, GrowthRow, Cast);
    return Record ? int32(Record->km_lv_base) : -1;
}

// The four needed items of a member's main (bMain) or sub aim, as (item, count).
inline std::array<std::pair<int32, int32>, 4> DebugConsole_AimNeeds(const FUnitParamRow& R, bool bMain)
{
    if (bMain)
        return {{{R.km_need_item_main_01, R.km_need_num_main_01},
                 {R.km_need_item_main_02, R.km_need_num_main_02},
                 {R.km_need_item_main_03, R.km_need_num_main_03},
                 {R.km_need_item_main_04, R.km_need_num_main_04}}};
    return {{{R.km_need_item_sub_01, R.km_need_num_sub_01},
             {R.km_need_item_sub_02, R.km_need_num_sub_02},
             {R.km_need_item_sub_03, R.km_need_num_sub_03},
             {R.km_need_item_sub_04, R.km_need_num_sub_04}}};
}
