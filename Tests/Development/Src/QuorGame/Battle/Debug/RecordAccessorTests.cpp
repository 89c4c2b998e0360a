/*
 * Checks the table through which battle functions are found by name, and the getters and setters
 * of four battle records. The two registry tests walk the table and need no battle data. The
 * RecordAccessors tests call the accessors directly and compare them with raw bytes that Poke and
 * Peek reach at fixed offsets, so a change to a record's layout or fields must be matched by the
 * offsets and counts written here. An accessor given a bad index has to answer -1, warn once and
 * write nothing.
 */
#include "Development/Src/QuorGame/Battle/Debug/RecordAccessors.h"

#include "BattleDebugFixture.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace
{
// Lowers a copy, so the table's own text stays as it is. The cast matters because std::tolower is
// undefined for a negative char.
std::string Lower(const char* Name)
{
    std::string L(Name);
    for (char& C : L)
        C = char(std::tolower(static_cast<unsigned char>(C)));
    return L;
}

// The whole table as the console reads it: names, argument counts, end entry.
TEST(BattleRegistry, NamesAreIdentifiersUniqueWithoutCaseAndTheTableEndsWithTheEndEntry)
{
    const auto& Table = BattleFunction_GetTable();
    // An assert, not an expect: Table.back() below needs an entry, and two means at least one
    // function besides the end entry.
    ASSERT_GE(Table.size(), 2u);
    std::set<std::string> Seen;
    std::map<int32, int32> Histogram;
    for (size_t I = 0; I + 1 < Table.size(); ++I)
    {
        const FBattleFunctionEntry& E = Table[I];
        // Leaves the test on a null name, since the trace and strlen below would read through it.
        ASSERT_NE(E.Name, nullptr);
        SCOPED_TRACE(E.Name);
        const size_t Length = std::strlen(E.Name);
        EXPECT_GE(Length, 1u);
        EXPECT_LE(Length, 81u);
        // With this rule no function can share the name "0" that the end entry carries.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(E.Name[0])));
        for (size_t C = 0; C < Length; ++C)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(E.Name[C])) || E.Name[C] == '_');
        EXPECT_TRUE(Seen.insert(Lower(E.Name)).second) << "another name differs only in case";
        EXPECT_GE(E.ArgCount, 0);
        EXPECT_LE(E.ArgCount, BATTLE_FUNCTION_MAX_ARGS);
        EXPECT_NE(E.Function, nullptr);
        ++Histogram[E.ArgCount];
    }
    const FBattleFunctionEntry& End = Table.back();
    EXPECT_EQ(End.ArgCount, -1);
    EXPECT_STREQ(End.Name, "0");
    EXPECT_EQ(End.Function, nullptr);

    // Summing the histogram counts the entries walked above, so BattleFunction_GetCount has to
    // leave out the end entry.
    int32 Total = 0;
    for (const auto& [Count, Functions] : Histogram)
        Total += Functions;
    EXPECT_EQ(Total, BattleFunction_GetCount());
    // The two small entries with no work of their own.
    ASSERT_NE(BattleFunction_Find("hdb"), nullptr);
    EXPECT_EQ(BattleFunction_Find("hdb")->ArgCount, 0);
    ASSERT_NE(BattleFunction_Find("_INT"), nullptr);
    EXPECT_EQ(BattleFunction_Find("_INT")->ArgCount, 1);
}

// The accessor family: the record fields less the excluded ones, a getter and
// a setter each; arrays take one argument more.
TEST(BattleRegistry, AccessorFamilyHasEveryFieldOfTheFourRecordsOnce)
{
    struct FRecord
    {
        const char* Prefix;
        int32 Fields;
    };
    const FRecord Records[] = {
        {"t_unit_param_", 192}, {"t_unit_battle_", 169}, {"t_union_param_", 48}, {"t_union_battle_", 100}};
    std::map<std::string, std::map<int32, int32>> Getters, Setters;
    for (const FBattleFunctionEntry& E : BattleFunction_GetTable())
    {
        // The end entry has ArgCount -1, so the walk stops there before its name is compared.
        if (E.ArgCount < 0)
            break;
        for (const FRecord& R : Records)
        {
            // None of the four prefixes begins another, so an entry is counted for at most one
            // record.
            const std::string Get = std::string("BtlDbgGet_") + R.Prefix;
            const std::string Set = std::string("BtlDbgSet_") + R.Prefix;
            if (std::strncmp(E.Name, Get.c_str(), Get.size()) == 0)
                ++Getters[R.Prefix][E.ArgCount];
            if (std::strncmp(E.Name, Set.c_str(), Set.size()) == 0)
                ++Setters[R.Prefix][E.ArgCount];
        }
    }
    // Array fields: add_impress (unit param); add_impress and four status
    // times (unit battle); eight in the union battle record.
    const std::map<std::string, int32> Arrays = {
        {"t_unit_param_", 1}, {"t_unit_battle_", 5}, {"t_union_param_", 0}, {"t_union_battle_", 8}};
    int32 Total = 0;
    for (const FRecord& R : Records)
    {
        SCOPED_TRACE(R.Prefix);
        const int32 A = Arrays.at(R.Prefix);
        // A plain getter takes the row and its setter the row and a value; an array adds the
        // element. For t_unit_battle_, 169 fields with 5 arrays give getters {1: 164, 2: 5} and
        // setters {2: 164, 3: 5}.
        std::map<int32, int32> WantGet{{1, R.Fields - A}}, WantSet{{2, R.Fields - A}};
        // Map equality compares keys too, so a record without arrays must not get an entry with
        // count 0 here.
        if (A > 0)
        {
            WantGet[2] = A;
            WantSet[3] = A;
        }
        EXPECT_EQ(Getters[R.Prefix], WantGet);
        EXPECT_EQ(Setters[R.Prefix], WantSet);
        Total += 2 * R.Fields;
    }
    // 192 + 169 + 48 + 100 = 509 fields, each with a getter and a setter, make 1018. A new field
    // changes this number and its record's count above.
    EXPECT_EQ(Total, 1018);
    EXPECT_EQ(RecordAccessors_GetCount(), 1018);
    // Names as the layouts write them, oddities included; excluded fields have none.
    for (const char* Name :
         {"BtlDbgGet_t_unit_param_ap_mgc__jin", "BtlDbgSet_t_unit_param_msgl_tostugeki",
          "BtlDbgGet_t_union_battle_bat_status2", "BtlDbgGet_t_union_battle_bat_status_time2",
          "BtlDbgGet_t_unit_param_oh_oh", "BtlDbgSet_t_unit_battle_eqs_reserve"})
        EXPECT_NE(BattleFunction_Find(Name), nullptr) << Name;
    for (const char* Name :
         {"BtlDbgGet_t_unit_param_hp_eq_forecast", "BtlDbgGet_t_unit_battle_logic_array",
          "BtlDbgGet_t_unit_battle_moral_bonus_str", "BtlDbgGet_t_unit_battle_eq_style_lv_s_th",
          "BtlDbgGet_t_union_param_push_jin_id", "BtlDbgGet_t_union_battle_entry_turn_no"})
        EXPECT_EQ(BattleFunction_Find(Name), nullptr) << Name;
}

// Calls the accessors on the fixture's sheets, with the builtins recorded so that a refusal can be
// seen by its warning.
class RecordAccessors : public FBattleDebugTest
{
protected:
    FRecordingBuiltins Builtins;
};

// Widths and signs read from raw bytes at the record offsets.
TEST_F(RecordAccessors, GettersWidenByTheFieldsSign)
{
    // lockup: three signed bytes, element 2 at 200.
    Poke<uint8>(PLANDTID_t_union_battle, 3, 200, 0xFF);
    Poke<uint8>(PLANDTID_t_union_battle, 3, 198, 0x07);
    EXPECT_EQ(BtlDbgGet_t_union_battle_lockup(3, 2), -1);
    EXPECT_EQ(BtlDbgGet_t_union_battle_lockup(3, 0), 7);
    // An unsigned 16-bit field must widen to 65535, not to -1 as the signed bytes above do.
    BattleRecord_UnitParam(2)->km_chara_pc_id = u_short(-1);
    EXPECT_EQ(BtlDbgGet_t_unit_param_chara_pc_id(2), 65535);
    BattleRecord_UnitParam(2)->km_hp_now = -5;
    EXPECT_EQ(BtlDbgGet_t_unit_param_hp_now(2), -5);
}

TEST_F(RecordAccessors, SettersKeepTheLowBytesAndAnswerZero)
{
    // 70000 does not fit 16 bits; the low half, 4464, is what the row keeps.
    EXPECT_EQ(BtlDbgSet_t_unit_param_hp_now(1, 70000), 0);
    EXPECT_EQ(Peek<int16>(PLANDTID_t_unit_param, 1, int32(offsetof(FUnitParamRow, km_hp_now))),
              int16(70000 - 65536));
    // Element 1 lies at 199 and keeps only 0xFE of 0x1FE. The bytes on both sides are read as
    // well, because a wider write would spill the 1 into 200.
    EXPECT_EQ(BtlDbgSet_t_union_battle_lockup(4, 1, 0x1FE), 0);
    EXPECT_EQ(Peek<uint8>(PLANDTID_t_union_battle, 4, 199), 0xFE);
    EXPECT_EQ(Peek<uint8>(PLANDTID_t_union_battle, 4, 198), 0);
    EXPECT_EQ(Peek<uint8>(PLANDTID_t_union_battle, 4, 200), 0);
}

// A bit setter takes bit 0 of its value and leaves the other bits of the word.
TEST_F(RecordAccessors, BitSetterReplacesOnlyItsBit)
{
    // Starting from all ones shows any bit cleared by mistake. The value 2 has bit 0 clear, so
    // only 0x40 goes and the word becomes 0xFFFFFFBF; the value 3 has it set and restores the
    // word.
    Poke<uint32>(PLANDTID_t_unit_battle, 5, 260, 0xFFFFFFFFu);
    EXPECT_EQ(BtlDbgSet_t_unit_battle_s_th(5, 2), 0);
    EXPECT_EQ(Peek<uint32>(PLANDTID_t_unit_battle, 5, 260), 0xFFFFFFBFu);
    EXPECT_EQ(BtlDbgGet_t_unit_battle_s_th(5), 0);
    EXPECT_EQ(BtlDbgSet_t_unit_battle_s_th(5, 3), 0);
    EXPECT_EQ(Peek<uint32>(PLANDTID_t_unit_battle, 5, 260), 0xFFFFFFFFu);
    EXPECT_EQ(BtlDbgGet_t_unit_param_oh_oh(0), 0);
    BtlDbgSet_t_unit_param_oh_oh(0, 1);
    EXPECT_EQ(Peek<uint32>(PLANDTID_t_unit_param, 0, 184), 1u);
}

// Typed console numbers outside the sheet or the array are refused; nothing
// is written next to the record.
TEST_F(RecordAccessors, IndicesOutsideTheRecordAreRefusedWithAWarning)
{
    struct FCase
    {
        const char* Name;
        int32 (*Call)();
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in FCase. The
    // upper limits are tried at the first bad index: row 6 of the unit param sheet and element 3
    // of the three lockup bytes.
    const FCase Cases[] = {
        {"row past the sheet", [] { return BtlDbgSet_t_unit_battle_hp_now(BATTLE_UNIT_COUNT, 1); }},
        {"negative row", [] { return BtlDbgGet_t_unit_battle_hp_now(-1); }},
        {"row past a short sheet", [] { return BtlDbgSet_t_unit_param_hp_now(6, 1); }},
        {"element past the array", [] { return BtlDbgSet_t_union_battle_lockup(0, 3, 9); }},
        {"negative element", [] { return BtlDbgGet_t_union_battle_lockup(0, -1); }},
        {"bit of a missing row", [] { return BtlDbgSet_t_unit_battle_s_th(1000, 1); }},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Drops the warnings of the previous case, so that the count of one below belongs to this
        // call alone.
        Builtins.Clear();
        EXPECT_EQ(C.Call(), -1);
        EXPECT_EQ(Builtins.Warnings().size(), 1u);
    }
    // Each byte of rows 0 and 1 must still be zero. A stored lockup element 3 would have left a 9
    // at offset 201 of row 0.
    EXPECT_EQ(CountBytes(PLANDTID_t_union_battle, 0, 0), Set->Sheets[PLANDTID_t_union_battle].RowSize);
    EXPECT_EQ(CountBytes(PLANDTID_t_union_battle, 1, 0), Set->Sheets[PLANDTID_t_union_battle].RowSize);
}
} // namespace
