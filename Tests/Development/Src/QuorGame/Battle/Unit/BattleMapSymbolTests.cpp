// Destroyed map symbols, battle location counters, unit return positions and
// the retired union entries.
#include "Development/Src/QuorGame/Battle/Unit/BattleMapSymbol.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using FInts = std::vector<int32>;
using FLocationRow = FQuorPlanDatadefine_battle_locationSt;
using FLocationCountRow = FQuorPlanDatat_battle_location_countSt;

// Kept small so that a fourth symbol is enough to overflow the list.
constexpr int32 DestroyRows = 3;
// Used for both the location sheet and its counter sheet, which must agree in length. Valid rows
// are 0 to 70.
constexpr int32 LocationRows = 71;

// Shared setup for symbols, locations and return positions. The helpers read the sheets directly,
// so a check does not depend on the functions under test.
class BattleMapSymbol : public FBattleTest
{
protected:
    // The base setup comes first because the sheets are used right after it. The rows must exist
    // before the reset, which writes the empty mark 255 into each of them.
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatat_encount_destroy_dataSt>(PLANDTID_t_encount_destroy_data, DestroyRows);
        Sheets->Rows<FLocationRow>(PLANDTID_define_battle_location, LocationRows);
        Sheets->Rows<FLocationCountRow>(PLANDTID_t_battle_location_count, LocationRows);
        Battle_DestroySymbolInfo_Reset();
    }
    uint8 Count() { return Sheets->Peek<uint8>(PLANDTID_t_encount_destroy_info, 0, 0); }
    // Reads every row, not just the first Count() ones, so that unused rows are seen to hold 255.
    FInts Symbols()
    {
        FInts Out;
        for (int32 I = 0; I < DestroyRows; ++I)
            Out.push_back(Sheets->Peek<uint8>(PLANDTID_t_encount_destroy_data, I, 0));
        return Out;
    }
    // Enemy union N from map symbol Symbol, with one unit.
    void Enemy(int32 N, int32 Symbol)
    {
        // The unit goes into the first slot of the union, so union 9 gets unit 9 *
        // UNION_SLOT_COUNT.
        Sheets->EnterUnit(N * UNION_SLOT_COUNT, -1, 0);
        Sheets->Union(N).km_map_symbol_id = Symbol;
    }
    FLocationRow& Location(int32 Row)
    {
        return Sheets->Row<FLocationRow>(PLANDTID_define_battle_location, Row);
    }
    s_short& Counter(int32 Row)
    {
        return Sheets->Row<FLocationCountRow>(PLANDTID_t_battle_location_count, Row).km_count;
    }
    void AtLocation(int32 Location) { Builtins->Fixed(EBuiltin::_Prog_GetBattleLocationIndex, Location); }
    std::vector<std::string> Asserts() const { return Builtins->FailedAsserts(); }
};

TEST_F(BattleMapSymbol, ResetEmptiesTheListAndAppendsGoInOrder)
{
    // The column is one byte wide: 0x1FE loses its high bit and is stored as 0xFE, or 254, just
    // below the empty mark.
    Battle_DestrySymbolInfo_AddRaw(0x1FE);
    Battle_DestrySymbolInfo_AddRaw(3);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Symbols(), (FInts{0xFE, 3, 255})) << "the low byte is kept";
    EXPECT_EQ(Battle_DestroySymbolInfo_Reset(), -1);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Symbols(), (FInts{255, 255, 255}));
}

TEST_F(BattleMapSymbol, FullListKeepsItsRowsAndReports)
{
    // One symbol more than there are rows. The fourth is dropped, and the rows and the count stay
    // as they were.
    for (int32 S = 1; S <= DestroyRows + 1; ++S)
        Battle_DestrySymbolInfo_AddRaw(S);
    EXPECT_EQ(Count(), DestroyRows);
    EXPECT_EQ(Symbols(), (FInts{1, 2, 3}));
    EXPECT_THAT(Asserts(), testing::ElementsAre("Destroy symbol list is full.(%d)\n"));
}

TEST_F(BattleMapSymbol, SymbolIsRecordedOnceItsLastStandingUnionFalls)
{
    Enemy(9, 6);
    Enemy(10, 6);
    Enemy(11, 8);
    // A player union with the same symbol number. It is still standing when the second Add
    // succeeds, so player unions do not hold a symbol back.
    Enemy(2, 6);
    EXPECT_EQ(Battle_DestrySymbolInfo_Add(9), 0) << "union 10 still stands on symbol 6";
    Builtins->SetUnionStatus(10, 2); // escaped
    // Union 9 itself was never marked as fallen, so the union passed in is left out of the search
    // for others still standing. Escaping counts as no longer standing, just like death.
    EXPECT_EQ(Battle_DestrySymbolInfo_Add(9), 1);
    EXPECT_EQ(Symbols(), (FInts{6, 255, 255}));

    struct FCase
    {
        const char* Name;
        int32 Union, Result;
    };
    // 16 is the first number past the unions. All three cases return -1, apart from the 0 that
    // means another union still stands.
    const FCase Cases[] = {{"player union", 2, -1}, {"outside the unions", 16, -1}, {"no symbol", 12, -1}};
    Sheets->Union(12).km_map_symbol_id = -1;
    for (const FCase& C : Cases)
        EXPECT_EQ(Battle_DestrySymbolInfo_Add(C.Union), C.Result) << C.Name;
    EXPECT_EQ(Count(), 1);
}

TEST_F(BattleMapSymbol, AnimatedEndRecordsTheDistinctSymbolsOfStandingUnions)
{
    Enemy(8, 5);
    Enemy(9, 7);
    Enemy(10, 5);
    Enemy(11, 9);
    Enemy(12, -1);
    // Takes symbol 9 out of the result. Union 10 repeats symbol 5 and union 12 has none, which
    // leaves 5 and 7.
    Builtins->SetUnionStatus(11, 1); // dead
    Battle_DestrySymbolInfo_Add_By_Animate();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Symbols(), (FInts{5, 7, 255}));
}

TEST_F(BattleMapSymbol, LocationTypeAndCountFallBackForAnUnknownMap)
{
    // Location 4 counts on row 12, so a mix-up between location number and counter row would be
    // caught.
    Location(4).km_location_count_index = 12;
    Location(4).km_location_type = 3;
    Location(BATTLE_LOCATION_NONE).km_location_count_index = 0;
    Location(BATTLE_LOCATION_NONE).km_location_type = 1;
    struct FCase
    {
        const char* Name;
        int32 Location, Type, bField, CountedRow;
    };
    const FCase Cases[] = {
        {"known location", 4, 3, 1, 12},
        {"no matching location", -1, 1, 0, BATTLE_LOCATION_COUNT_NONE},
    };
    for (const FCase& C : Cases)
    {
        AtLocation(C.Location);
        // Taken before the call because the counter is checked as a step of one, not as an
        // absolute value.
        const int32 Before = Counter(C.CountedRow);
        EXPECT_EQ(BattleLocation_GetType(), C.Type) << C.Name;
        EXPECT_EQ(BattleLocation_IsBattleField(), C.bField) << C.Name;
        EXPECT_EQ(BattleLocation_AddCount(), -1) << C.Name;
        EXPECT_EQ(Counter(C.CountedRow), Before + 1) << C.Name;
    }
    // A location whose counter row is not a counter counts on the fallback row.
    Location(5).km_location_count_index = 200;
    // 200 lies past the 71 counter rows, so the location is known but its counter is not.
    Location(5).km_location_type = 2;
    AtLocation(5);
    BattleLocation_AddCount();
    // The second count on this row; the first came from the case without a matching location.
    EXPECT_EQ(Counter(BATTLE_LOCATION_COUNT_NONE), 2);
    EXPECT_TRUE(Asserts().empty());
}

TEST_F(BattleMapSymbol, CounterStopsAt32000AndInvalidRowsReadTheFallback)
{
    // Counting stops at 32000, short of the 16-bit maximum. A counter already above it, such as
    // 32767, is brought down to 32000 instead of wrapping to a negative number.
    const int32 Cases[][2] = {{0, 1}, {31998, 31999}, {31999, 32000}, {32000, 32000}, {32767, 32000}};
    for (const auto& [Before, After] : Cases)
    {
        Counter(3) = s_short(Before);
        BattleLocationCount_AddCount(3);
        EXPECT_EQ(Counter(3), After) << Before;
    }
    // A recognisable value on the fallback row: getting 44 back shows that the bad row number was
    // redirected there.
    Counter(BATTLE_LOCATION_COUNT_NONE) = 44;
    for (int32 Row : {-1, LocationRows, 1000})
    {
        EXPECT_EQ(BattleLocationCount_IsInValidIndex(Row), 1) << Row;
        EXPECT_EQ(BattleLocationCount_GetCount(Row), 44) << Row;
        EXPECT_EQ(BattleLocationCount_GetCount_Raw(Row), 44) << Row;
        EXPECT_EQ(BattleLocationCount_GetSpecialMargeCount(Row), 44) << Row;
    }
    EXPECT_EQ(BattleLocationCount_IsInValidIndex(0), 0);
    EXPECT_EQ(BattleLocationCount_IsInValidIndex(LocationRows - 1), 0);
    EXPECT_EQ(BattleLocationCount_GetCount(3), 32000);
    // Writing follows the same redirection as reading, so the fallback goes from 44 to 45.
    BattleLocationCount_AddCount(-5);
    EXPECT_EQ(Counter(BATTLE_LOCATION_COUNT_NONE), 45);
    EXPECT_TRUE(Asserts().empty());
}

TEST_F(BattleMapSymbol, LocationSheetsMustHaveTheSameRowCount)
{
    EXPECT_EQ(DebugBattleLoactionCount_CheckDataValidation(), 0);
    EXPECT_TRUE(Asserts().empty());
    // One row fewer makes the two sheets disagree. The function returns 0 either way, so the
    // report is the only sign of a mismatch.
    Sheets->Rows<FLocationCountRow>(PLANDTID_t_battle_location_count, LocationRows - 1);
    EXPECT_EQ(DebugBattleLoactionCount_CheckDataValidation(), 0);
    EXPECT_THAT(Asserts(), testing::ElementsAre("Invalid data and work detected.\n"));
}

TEST_F(BattleMapSymbol, ReturnPositionPacksXHighAndYLow)
{
    struct FCase
    {
        int32 X, Y, Packed;
    };
    // X fills the upper 16 bits and Y the lower 16 with its sign bits cut off: 5 and -2 give
    // 0x50000 | 0xFFFE = 0x5FFFE. Without the cut, a negative Y would overwrite X.
    const FCase Cases[] = {
        {5, -2, 0x5FFFE}, {-1, 3, int32(0xFFFF0003u)}, {0, 0, 0}, {-32768, -32768, int32(0x80008000u)}};
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Script_SetUnitRetPosition_Direct(7, C.X, C.Y), 0);
        EXPECT_EQ(Sheets->Unit(7).km_ret_pos_x, C.X);
        EXPECT_EQ(Script_GetUnitRetPosition_Direct(7), C.Packed) << C.X << "," << C.Y;
    }
    EXPECT_TRUE(Asserts().empty());
    // The nearest unit numbers on both sides of the range. The getter fails with -1 and the setter
    // with 1, and each leaves one report.
    for (int32 Unit : {-1, BATTLE_UNIT_COUNT})
    {
        Builtins->Clear();
        EXPECT_EQ(Script_GetUnitRetPosition_Direct(Unit), -1);
        EXPECT_EQ(Script_SetUnitRetPosition_Direct(Unit, 1, 1), 1);
        EXPECT_THAT(Asserts(), testing::ElementsAre("Invalid Index(%d)\n", "Invalid Index(%d)\n")) << Unit;
    }
}

TEST_F(BattleMapSymbol, RetiredEntriesReportAndDoNothing)
{
    // Wrapped in lambdas because the entries take different numbers of arguments.
    const std::function<int32()> Calls[] = {
        [] { return Script_DetectUnionCollision(1, 2); },
        [] { return Script_LockUpUnion(1, 2); },
        [] { return Script_FarAtackUnion(1, 2); },
        [] { return Script_UnionMoveLostTarget(1); },
    };
    for (const auto& Call : Calls)
    {
        Builtins->Clear();
        EXPECT_EQ(Call(), -1);
        EXPECT_THAT(Asserts(), testing::ElementsAre("Not use!\n"));
    }
}
} // namespace
