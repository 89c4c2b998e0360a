#include "BattleRecordsFixture.h"

#include <functional>
#include <vector>
#include <string>
#include <array>

namespace
{
class BattleRecords : public FBattleRecordsTest
{
protected:
    FUnitParamRow& Param(int32 Row) { return *BattleRecord_UnitParam(Row); }
    FUnitBattleRow& Unit(int32 Row) { return *BattleRecord_UnitBattle(Row); }
    FUnionBattleRow& Union(int32 Row) { return *BattleRecord_UnionBattle(Row); }
};

TEST_F(BattleRecords, UnitsAndUnionsMapBySlot)
{
    EXPECT_EQ(BattleRecord_UnionOfUnit(43), 8);
    EXPECT_EQ(BattleRecord_UnitOfSlot(15, 4), 79);
}

// The generated row structs against the record offsets: a field written
// through the struct lands in the bytes that its offset names.
TEST_F(BattleRecords, FieldsLandOnTheirOffsetsWithTheirWidthAndSign)
{
    struct FCase
    {
        const char* Name;
        int32 Sheet, Offset, Width;
        std::function<void()> Write;
        int64 Stored;
    };
    const FCase Cases[] = {
        {"str_now 300 keeps 44", PLANDTID_t_unit_param, 60, 1, [&] { Param(1).km_str_now = u_char(300); },
         44},
        {"is_appear -1 is 255", PLANDTID_t_unit_param, 0, 1, [&] { Param(1).km_is_appear = u_char(-1); },
         255},
        {"add_impress[10] of a character", PLANDTID_t_unit_param, 154, 2,
         [&] { Param(1).km_add_impress[10] = 0x1234; }, 0x1234},
        {"add_impress[10] of a unit", PLANDTID_t_unit_battle, 138, 2,
         [&] { Unit(1).km_add_impress[10] = 0x4321; }, 0x4321},
        {"bad_status_time4[31]", PLANDTID_t_unit_battle, 710, 2,
         [&] { Unit(1).km_bad_status_time4[31] = 0x0909; }, 0x0909},
        {"collision_weight", PLANDTID_t_unit_battle, 720, 2, [&] { Unit(1).km_collision_weight = 0x4D4D; },
         0x4D4D},
        {"lockup_release[2]", PLANDTID_t_union_battle, 203, 1, [&] { Union(1).km_lockup_release[2] = 12; },
         12},
        {"lockup_situation[15]", PLANDTID_t_union_battle, 234, 2,
         [&] { Union(1).km_lockup_situation[15] = 0x0606; }, 0x0606},
        {"orvo_lockup_angle", PLANDTID_t_union_battle, 696, 4, [&] { Union(1).km_orvo_lockup_angle = -3; },
         0xFFFFFFFD},
        {"force_add_flag", PLANDTID_t_union_param, 84, 1,
         [&] { BattleRecord_UnionParam(1)->km_force_add_flag = 1; }, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FillRow(C.Sheet, 1, 0);
        C.Write();
        int64 Stored = 0;
        std::memcpy(&Stored, Set->Sheets[size_t(C.Sheet)].GetRow(1) + C.Offset, size_t(C.Width));
        EXPECT_EQ(Stored, C.Stored);
        // Every byte of the stored values is non-zero: no other byte changed.
        EXPECT_EQ(CountBytes(C.Sheet, 1, 0), Set->Sheets[size_t(C.Sheet)].RowSize - C.Width);
    }
    // Signed fields read back by their sign.
    Param(1).km_is_party_member = -1;
    EXPECT_EQ(int32(Param(1).km_is_party_member), -1);
}

TEST_F(BattleRecords, StyleBitsShareOneWordAndChangeOnlyTheirBit)
{
    struct FCase
    {
        const char* Name;
        int32 Sheet, Offset;
        std::function<void(uint32 Value)> Write;
        uint32 Bit;
    };
    const FCase Cases[] = {
        {"character s_fw", PLANDTID_t_unit_param, 184, [&](uint32 V) { Param(0).km_style_s_fw = V; }, 4},
        {"character eqs_reserve", PLANDTID_t_unit_param, 184,
         [&](uint32 V) { Param(0).km_style_eqs_reserve = V; }, 7},
        {"unit oh_oh", PLANDTID_t_unit_battle, 260, [&](uint32 V) { Unit(0).km_style_oh_oh = V; }, 0},
        {"unit s_th", PLANDTID_t_unit_battle, 260, [&](uint32 V) { Unit(0).km_style_s_th = V; }, 6},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Poke<uint32>(C.Sheet, 0, C.Offset, 0x00A5A500u);
        // The low bit of the value is stored: 3 sets, 2 clears.
        C.Write(3);
        EXPECT_EQ(Peek<uint32>(C.Sheet, 0, C.Offset), 0x00A5A500u | (1u << C.Bit));
        C.Write(2);
        EXPECT_EQ(Peek<uint32>(C.Sheet, 0, C.Offset), 0x00A5A500u & ~(1u << C.Bit));
    }
    // The byte after the style word belongs to the next field.
    Unit(0).km_eq_style_btl_ap = 200;
    EXPECT_EQ(Peek<uint8>(PLANDTID_t_unit_battle, 0, 264), 200);
}

int32 GCountedCalls = 0;
int32 CountingSheetCount(BuiltinArgs* Args)
{
    ++GCountedCalls;
    return _Prog_GetSheetDataCount(Args);
}

// The row count answered without the built-in on the game's own table equals
// the built-in's answer, and a bad sheet is still reported by the built-in; a
// table installed in its place sees every call.
TEST_F(BattleRecords, SheetRowCountAnswersAsTheBuiltInDoes)
{
    const int32 Sheets[] = {PLANDTID_t_unit_battle, PLANDTID_t_union_param, PLANDTID_battle_action_data, -1,
                            1 << 20};
    for (const int32 Sheet : Sheets)
    {
        SCOPED_TRACE(Sheet);
        Output.Texts.clear();
        const int32 Expected = Battle_CallBuiltin(EBuiltin::_Prog_GetSheetDataCount, 1, Sheet);
        const std::vector<std::string> Reports(Output.Texts.begin(), Output.Texts.end());
        Output.Texts.clear();
        EXPECT_EQ(BattleRecord_SheetRowCount(Sheet), Expected);
        EXPECT_EQ(std::vector<std::string>(Output.Texts.begin(), Output.Texts.end()), Reports);
        EXPECT_EQ(Reports.empty(), Expected >= 0);
    }
    EXPECT_EQ(BattleRecord_SheetRowCount(PLANDTID_t_unit_battle), BATTLE_UNIT_COUNT);

    std::array<BuiltinEntry, BUILTIN_COUNT> Table;
    std::copy(GBuiltinTable, GBuiltinTable + BUILTIN_COUNT, Table.begin());
    Table[int32(EBuiltin::_Prog_GetSheetDataCount)].Function = &CountingSheetCount;
    const BuiltinEntry* Previous = Builtin_SetActiveTable(Table.data());
    GCountedCalls = 0;
    EXPECT_EQ(BattleRecord_SheetRowCount(PLANDTID_t_union_battle), BATTLE_UNION_COUNT);
    Builtin_SetActiveTable(Previous);
    EXPECT_EQ(GCountedCalls, 1);
}
} // namespace
