/*
 * Drives the built-ins that set up, order and end a battle, calling each by its id against small
 * sheets laid out in memory. A test sizes its sheets, writes the input rows, calls the built-in
 * and reads the same rows back, since results mostly land in the sheets rather than in the return
 * value. What the built-ins need from the field comes through the global links of
 * GetQuorCourseLinks, which a test fills with lambdas over its own locals. The later tests work on
 * host state instead: the AI map, the pawns and their indicator timelines.
 */
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"
#include "Tests/Support/TestSupport.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Core/Object/Package.h"

#include <cstring>
#include <vector>

namespace
{
// Takes the argument count from the pack itself, so the count handed to the built-in cannot
// disagree with the values that follow it.
template <class... A> int32 Call(EBuiltin Id, A... Values)
{
    return Battle_CallBuiltin(Id, int32(sizeof...(A)), Values...);
}

using FEncountData = FQuorPlanDatat_encount_dataSt;
using FActionTurn = FQuorPlanDatat_battle_action_turnSt;

// A test sets only the links it needs. An unset link is an input too: the encounter tests rely on
// it to get -1 for the battle row and 0 for the enemy count.
class QuorBattleCourseBuiltinsTest : public FBattleHostTest
{
protected:
    void TearDown() override
    {
        // The links outlive a test, while the lambdas in them capture that test's locals by
        // reference. Without this reset a later test could call into a stack frame that is gone.
        GetQuorCourseLinks() = FQuorCourseLinks();
        FBattleHostTest::TearDown();
    }

    // Remains rows: present byte, order byte (a stale 7), value at byte 4.
    void Remains(int32 Sheet, const std::vector<std::pair<bool, int32>>& Rows)
    {
        // The explicit width of 8 bytes makes room for the value at bytes 4 to 7; the sort refuses
        // narrower rows.
        Sheets->Rows<FQuorPlanDatat_battle_remains_unitSt>(Sheet, int32(Rows.size()), 8);
        int32 I = 0;
        for (const auto& [bPresent, Value] : Rows)
        {
            Sheets->Poke<uint8>(Sheet, I, 0, bPresent ? 1 : 0);
            // Neither a rank from these cases nor the 255 of an absent row, so a row the sort
            // forgot to write shows up as 7.
            Sheets->Poke<uint8>(Sheet, I, 1, 7);
            Sheets->Poke<int32>(Sheet, I, 4, Value);
            ++I;
        }
    }
    // Widened from bytes to int32 so that the ranks compare directly with the expected lists, 255
    // included.
    std::vector<int32> Orders(int32 Sheet)
    {
        std::vector<int32> Out;
        for (int32 I = 0; I < Sheets->Set->Sheets[size_t(Sheet)].RowCount; ++I)
            Out.push_back(Sheets->Peek<uint8>(Sheet, I, 1));
        return Out;
    }
};

// Orders holds the rank of each row, not the row at each rank. Values 30, 10, 20 sorted smallest
// first give 2, 0, 1: row 0 comes last, row 1 first, row 2 second. The rows themselves do not
// move.
struct FRemainsCase
{
    const char* What;
    int32 Direction;
    std::vector<std::pair<bool, int32>> Rows;
    std::vector<int32> Orders;
};

TEST_F(QuorBattleCourseBuiltinsTest, RemainsSortsNumberThePresentRowsByValue)
{
    // Ranks count present rows only, so a lone present row between two absent ones gets 0, and the
    // absent ones get 255 whatever their value. In the tie case the 1 takes rank 0 and the two 5s
    // take 1 and 2 in row order.
    const std::vector<FRemainsCase> Cases = {
        {"smallest first", 1, {{true, 30}, {true, 10}, {true, 20}}, {2, 0, 1}},
        {"largest first", 0, {{true, 30}, {true, 10}, {true, 20}}, {0, 2, 1}},
        {"ties keep their order", 1, {{true, 5}, {true, 5}, {true, 1}}, {1, 2, 0}},
        {"absent rows stay unordered", 1, {{false, 1}, {true, 9}, {false, 0}}, {255, 0, 255}},
        {"no present row", 0, {{false, 1}, {false, 2}}, {255, 255}},
    };
    // Runs parallel to SheetsOf: entry K sorts sheet K. All three sheets are filled through the
    // unit sheet's row type, as the sorts read the same bytes in each.
    const EBuiltin Sorts[] = {EBuiltin::_Prog_SortRemainUnit, EBuiltin::_Prog_SortRemainUnion,
                              EBuiltin::_Prog_SortRemainPurpose};
    const int32 SheetsOf[] = {PLANDTID_t_battle_remains_unit, PLANDTID_t_battle_remains_union,
                              PLANDTID_t_battle_remains_purpose};
    for (int32 K = 0; K < 3; ++K)
        for (const FRemainsCase& C : Cases)
        {
            Remains(SheetsOf[K], C.Rows);
            Call(Sorts[K], C.Direction);
            EXPECT_EQ(Orders(SheetsOf[K]), C.Orders) << C.What << " / sheet " << SheetsOf[K];
        }
}

TEST_F(QuorBattleCourseBuiltinsTest, RemainsSortRefusesRowsTooNarrowForTheirValue)
{
    // No width is given here, so the rows keep their default one, which is too small to hold a
    // value at byte 4.
    Sheets->Rows<FQuorPlanDatat_battle_remains_unitSt>(PLANDTID_t_battle_remains_unit, 2);
    // A marker in the order byte: finding it intact afterwards shows that the refusal comes before
    // any rank is written.
    Sheets->Poke<uint8>(PLANDTID_t_battle_remains_unit, 0, 1, 7);
    FLogCapture Log;
    EXPECT_EQ(Call(EBuiltin::_Prog_SortRemainUnit, 1), -1);
    EXPECT_TRUE(Log.Contains("narrower than 8 bytes")) << Log.All();
    EXPECT_EQ(Sheets->Peek<uint8>(PLANDTID_t_battle_remains_unit, 0, 1), 7) << "nothing changed";
}

// One encounter row in short form. Tag goes into the symbol id, which the sort does not look at,
// so the final order can be read from it.
struct FEncountRow
{
    int8 Priority;
    int16 X, Y;
    uint8 B20, B21;
    int32 Tag;
};

TEST_F(QuorBattleCourseBuiltinsTest, EncounterRowsSortByPriorityDistanceAndTheirTwoBytes)
{
    // Priority sorts downwards, then distance upwards, then the two bytes downwards with byte 21
    // ahead of byte 20. Among the four rows at distance 50, tag 4 (byte 21 is 1) therefore
    // precedes tag 5 (byte 20 is 2), and tags 1 and 6, equal in everything, follow in their old
    // order.
    const FEncountRow Rows[] = {
        {0, 30, 40, 0, 0, 1},   // distance 50
        {1, 300, 0, 0, 0, 2},   // higher priority first
        {0, 0, 10, 0, 0, 3},    // distance 10
        {0, 50, 0, 0, 1, 4},    // distance 50, byte 21 larger
        {0, 0, -50, 2, 0, 5},   // distance 50, byte 20 larger
        {0, -30, -40, 0, 0, 6}, // same as row 1: stays after it
        {-1, 0, 0, 0, 0, 7},    // negative priority last
    };
    const int32 N = int32(std::size(Rows));
    Sheets->Rows<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 1);
    Sheets->Rows<FEncountData>(PLANDTID_t_encount_data, N + 1);
    Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_encount_count = uint8(N);
    for (int32 I = 0; I < N; ++I)
    {
        FEncountData& R = Sheets->Row<FEncountData>(PLANDTID_t_encount_data, I);
        // The field is unsigned but the sort reads it as signed: -1 is stored as 255 and must
        // still come last, not first.
        R.km_is_direct_entry = uint8(Rows[I].Priority);
        R.km_pos_x = Rows[I].X;
        R.km_pos_y = Rows[I].Y;
        R.km_pad_20[0] = Rows[I].B20;
        R.km_pad_20[1] = Rows[I].B21;
        R.km_symbol_id = uint16(Rows[I].Tag);
    }
    // With priority 100 this row would come first if the sort took in the whole sheet. Staying in
    // place shows that km_encount_count sets the limit.
    Sheets->Row<FEncountData>(PLANDTID_t_encount_data, N).km_is_direct_entry = 100; // past the count
    Call(EBuiltin::_Prog_SortEncountData);
    std::vector<int32> Order, Distances;
    for (int32 I = 0; I < N; ++I)
    {
        Order.push_back(Sheets->Row<FEncountData>(PLANDTID_t_encount_data, I).km_symbol_id);
        // The test never writes a distance; the built-in works it out from the position. Tag 1 at
        // (30, 40) gets 50, tag 2 at (300, 0) gets 300.
        Distances.push_back(Sheets->Row<FEncountData>(PLANDTID_t_encount_data, I).km_distance);
    }
    EXPECT_EQ(Order, (std::vector<int32>{2, 3, 4, 5, 1, 6, 7}));
    EXPECT_EQ(Distances, (std::vector<int32>{300, 10, 50, 50, 50, 50, 0}));
    EXPECT_EQ(Sheets->Row<FEncountData>(PLANDTID_t_encount_data, N).km_is_direct_entry, 100);
}

TEST_F(QuorBattleCourseBuiltinsTest, ActionTurnsSortBeforeTheEndRowByValueThenUnit)
{
    // Unit and turn value. Unit -1 marks the end row: it and the row behind it have value 0, which
    // would lead an ascending sort, yet both must stay put. The three values of 10 are ordered by
    // unit, giving 1, 3, 9, and then comes unit 7 with 30.
    const int32 Rows[][2] = {{7, 30}, {3, 10}, {9, 10}, {1, 10}, {-1, 0}, {0, 0}};
    Sheets->Rows<FActionTurn>(PLANDTID_t_battle_action_turn, 6);
    for (int32 I = 0; I < 6; ++I)
    {
        FActionTurn& R = Sheets->Row<FActionTurn>(PLANDTID_t_battle_action_turn, I);
        R.km_unit = Rows[I][0];
        R.km_turn_value = Rows[I][1];
        // Tags each row with its starting index. Unit 1 starts in row 3, so 103 must arrive in row
        // 0 along with it.
        R.km_reserved = 100 + I;
    }
    Call(EBuiltin::_Prog_SortBattleActionTurn);
    std::vector<int32> Units, Third;
    for (int32 I = 0; I < 6; ++I)
    {
        Units.push_back(Sheets->Row<FActionTurn>(PLANDTID_t_battle_action_turn, I).km_unit);
        Third.push_back(Sheets->Row<FActionTurn>(PLANDTID_t_battle_action_turn, I).km_reserved);
    }
    EXPECT_EQ(Units, (std::vector<int32>{1, 3, 9, 7, -1, 0}));
    EXPECT_EQ(Third, (std::vector<int32>{103, 101, 102, 100, 104, 105})) << "rows move whole";
}

TEST_F(QuorBattleCourseBuiltinsTest, EncounterInfoCopiesTheFieldsRecordsUntilTheSheetIsFull)
{
    Sheets->Rows<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 1);
    Sheets->Rows<FEncountData>(PLANDTID_t_encount_data, 2);
    Sheets->Rows<FQuorPlanDatat_encount_destroy_infoSt>(PLANDTID_t_encount_destroy_info, 1);
    // Held across the call: the built-in writes into the existing row, so the checks below read
    // its results through this reference. The values set next are leftovers that it has to clear.
    auto& Info = Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
    Info.km_special_battle_id = 5;
    Info.km_enemy_advantage = 1;
    Sheets->Row<FQuorPlanDatat_encount_destroy_infoSt>(PLANDTID_t_encount_destroy_info, 0).km_count = 4;
    GetQuorCourseLinks().EncounterRecords = [](TArray<uint8>& Out)
    {
        // The link hands over raw row bytes and returns how many records they hold. Three records
        // meet a sheet of two rows, so the copy must stop at the sheet's end and the stored count
        // must be 2, not 3.
        Out.assign(3 * sizeof(FEncountData), 0);
        // Writes the low byte of the 16-bit id; the high byte is already zero from the assign
        // above.
        for (int32 I = 0; I < 3; ++I)
            Out[size_t(I) * sizeof(FEncountData) + 2] = uint8(10 + I); // symbol id
        return 3;
    };
    Call(EBuiltin::_Prog_SetEncountInfo);
    EXPECT_EQ(Info.km_special_battle_id, -1) << "no battle-data row: a field encounter";
    EXPECT_EQ(Info.km_enemy_advantage, 0);
    EXPECT_EQ(Info.km_encount_count, 2) << "two rows fit";
    EXPECT_EQ(Sheets->Row<FEncountData>(PLANDTID_t_encount_data, 0).km_symbol_id, 10);
    EXPECT_EQ(Sheets->Row<FEncountData>(PLANDTID_t_encount_data, 1).km_symbol_id, 11);
    EXPECT_EQ(Sheets->Row<FQuorPlanDatat_encount_destroy_infoSt>(PLANDTID_t_encount_destroy_info, 0).km_count,
              0);
}

// The special battle is the field's battle-data row: an event battle's row,
// -1 for a field encounter; never the 0 of the special battle row 0.
TEST_F(QuorBattleCourseBuiltinsTest, EncounterInfoTakesTheSpecialBattleFromTheFieldsBattleDataRow)
{
    Sheets->Rows<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 1);
    Sheets->Rows<FEncountData>(PLANDTID_t_encount_data, 2);
    auto& Info = Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
    const int32 Rows[] = {3, 0, -1};
    for (const int32 Row : Rows)
    {
        // A value none of the rows uses, set again on each pass, so a call that writes nothing
        // cannot pass on the result of the one before.
        Info.km_special_battle_id = 77;
        GetQuorCourseLinks().EncounterBattleRow = [Row] { return Row; };
        Call(EBuiltin::_Prog_SetEncountInfo);
        EXPECT_EQ(Info.km_special_battle_id, Row);
        EXPECT_EQ(Info.km_encount_count, 0) << "no joined enemy";
    }
}

TEST_F(QuorBattleCourseBuiltinsTest, BattleLocationMatchesTheMapsFirstThreeLettersInAnyCase)
{
    // Appends a zero-terminated string to the sheet set's string table and returns its index,
    // which is what the location rows store in place of the text.
    auto Text = [&](const char* S)
    {
        TArray<uint8> Bytes(S, S + std::strlen(S) + 1);
        Sheets->Set->StringTable.push_back(Bytes);
        return int32(Sheets->Set->StringTable.size()) - 1;
    };
    Sheets->Rows<FQuorPlanDatadefine_battle_locationSt>(PLANDTID_define_battle_location, 3);
    // Rows 1 and 2 both begin with the letters of "TsT_0000" once case is ignored, so the expected
    // 1 also shows that the first match wins. "FO" would fit the start of "FOREST" but is too
    // short to be compared.
    Sheets->Poke<int32>(PLANDTID_define_battle_location, 0, 0, Text("FOREST"));
    Sheets->Poke<int32>(PLANDTID_define_battle_location, 1, 0, Text("tst_battle"));
    Sheets->Poke<int32>(PLANDTID_define_battle_location, 2, 0, Text("TST_other"));
    FString Map = TEXT("TsT_0000");
    // Captures Map by reference, so assigning a new name below changes the link's answer without
    // installing it again.
    GetQuorCourseLinks().CurrentMapName = [&] { return Map; };
    EXPECT_EQ(Call(EBuiltin::_Prog_GetBattleLocationIndex), 1);
    Map = TEXT("CAVE_01");
    EXPECT_EQ(Call(EBuiltin::_Prog_GetBattleLocationIndex), -1);
    Map = TEXT("FO");
    EXPECT_EQ(Call(EBuiltin::_Prog_GetBattleLocationIndex), -1) << "a name shorter than three letters";
}

TEST_F(QuorBattleCourseBuiltinsTest, FinishingRequestsTheFieldOrTheTitle)
{
    // The result the field reads: non-zero (a defeat) only on the way to the title.
    Call(EBuiltin::_Prog_FinishBattle);
    // The request tells the destinations apart: 1 for the field, 2 for the title. The second call
    // replaces the first one's request with no reset in between.
    EXPECT_EQ(Manager->IsFinishBattleRequested(), 1);
    EXPECT_EQ(Manager->GetBattleResult(), 0);
    Call(EBuiltin::_Prog_FinishBattleGoTitleGoTitile);
    EXPECT_EQ(Manager->IsFinishBattleRequested(), 2);
    EXPECT_NE(Manager->GetBattleResult(), 0);
    Manager->SetFinishBattle(0, 0);
}

TEST_F(QuorBattleCourseBuiltinsTest, SheetReloadIsRefusedDuringABattleAndKeepsTheLoadedSet)
{
    UQuorPlanDataBase* Before = PlanData_GetSheetSet();
    Host->bBattleRunning = true;
    FLogCapture Log;
    // Refused because of the running flag alone. With the flag cleared, the next call gets as far
    // as loading and fails there, which leaves a different message in the same log.
    Call(EBuiltin::_Prog_InitBattleWorkData);
    EXPECT_TRUE(Log.Contains("not reloaded during a battle")) << Log.All();
    Host->bBattleRunning = false;
    Call(EBuiltin::_Prog_InitBattleWorkData); // no package to load here
    EXPECT_TRUE(Log.Contains("the loaded one stays")) << Log.All();
    EXPECT_EQ(PlanData_GetSheetSet(), Before);
}

TEST_F(QuorBattleCourseBuiltinsTest, ANewGameStopsWhenItsSheetReloadFails)
{
    int32 Reloads = 0;
    // Fails on the first call and succeeds on the second. The final count of 2 shows that each new
    // game asks for one reload and does not retry a failed one.
    GetQuorCourseLinks().ReloadSheets = [&] { return ++Reloads == 2; };
    EXPECT_FALSE(QuorBattle_NewGameSheets());
    EXPECT_TRUE(QuorBattle_NewGameSheets());
    EXPECT_EQ(Reloads, 2);
}

TEST_F(QuorBattleCourseBuiltinsTest, TheDestroyListGoesToTheFieldsRecord)
{
    Sheets->Rows<FQuorPlanDatat_encount_destroy_infoSt>(PLANDTID_t_encount_destroy_info, 1);
    Sheets->Rows<FQuorPlanDatat_encount_destroy_dataSt>(PLANDTID_t_encount_destroy_data, 2);
    Sheets->Row<FQuorPlanDatat_encount_destroy_infoSt>(PLANDTID_t_encount_destroy_info, 0).km_count = 2;
    // The ids sit at byte 0 of their rows; 300 would be cut short if only one byte were read.
    Sheets->Poke<int32>(PLANDTID_t_encount_destroy_data, 0, 0, 17);
    Sheets->Poke<int32>(PLANDTID_t_encount_destroy_data, 1, 0, 300);
    uint8 Count = 0;
    // Starts with an entry to show that the copy keeps what is there. Count is the number taken
    // from the sheet, 2, and not the list's new length of 3.
    TArray<int32> List = {5};
    QuorBattle_CopyEncounterDestroyList(Count, List);
    EXPECT_EQ(Count, 2);
    EXPECT_EQ(List, (TArray<int32>{5, 17, 300})) << "appended";
}

TEST_F(QuorBattleCourseBuiltinsTest, TheWonNoticeReachesItsLink)
{
    int32 Won = 0;
    GetQuorCourseLinks().BattleWon = [&] { ++Won; };
    // The Kismet reports raise events (none in this world) and reach no link.
    Call(EBuiltin::_Prog_ZevGetDeadUnionLabel, 12);
    Call(EBuiltin::_Prog_ZevBGP_TurnEnd);
    EXPECT_EQ(Won, 0);
    Call(EBuiltin::_Prog_ZevBattleWon);
    EXPECT_EQ(Won, 1);
}

TEST_F(QuorBattleCourseBuiltinsTest, WithoutAnAIMapTheMapBuiltinsAnswerMinusOne)
{
    // Unit 0 exists, so the -1 from the open-space query below is down to the map and not to a
    // missing unit.
    Pawn(0, 0.0f, 0.0f);
    FLogCapture Log;
    Call(EBuiltin::_Prog_LoadBattleAIMap, 9999);
    EXPECT_TRUE(Log.Contains("battle AI map 9999 does not load")) << Log.All();
    EXPECT_EQ(Call(EBuiltin::_Prog_GetAIMapSizeX), -1);
    EXPECT_EQ(Call(EBuiltin::_Prog_GetAIMapSizeY), -1);
    EXPECT_EQ(Call(EBuiltin::_Prog_CheckID_OpenSpace, 0, 0, 100), -1);
}

TEST_F(QuorBattleCourseBuiltinsTest, OpenSpaceAsksTheMapAtTheDistanceAlongTheAngle)
{
    auto* Map = ConstructObject<UQuorBattleAImap>();
    // All cells start open, so the single cell blocked later is the only thing that can turn an
    // answer to 0.
    Map->cells.assign(size_t(AIMAP_CELL_COUNT), AIMAP_OPEN);
    Map->size_x = 120.0f;
    Map->size_y = 80.0f;
    Map->cell_origin_x = -25600.0f;
    Map->cell_origin_y = -25600.0f;
    Host->AIMap = Map;
    Pawn(0, 0.0f, 0.0f);
    EXPECT_EQ(Call(EBuiltin::_Prog_GetAIMapSizeX), 120);
    EXPECT_EQ(Call(EBuiltin::_Prog_GetAIMapSizeY), 80);
    EXPECT_EQ(Call(EBuiltin::_Prog_CheckID_OpenSpace, 0, 0, 1000), 1);
    // Block the cell 1000 along +x, then ask in that direction and the opposite one.
    const FAImapCell Blocked = Map->WorldToCell(1000.0f, 0.0f);
    Map->cells[size_t(Blocked.Y) * AIMAP_CELLS_PER_SIDE + size_t(Blocked.X)] = 0;
    // Checks that the blocked cell is the one the map reads at that point; otherwise the next
    // answer would prove nothing.
    ASSERT_FALSE(UQuorBattleAImap::IsOpenCellValue(Map->GetCellAtWorld(1000.0f, 0.0f)));
    EXPECT_EQ(Call(EBuiltin::_Prog_CheckID_OpenSpace, 0, 0, 1000), 0);
    // Angles run 65536 to a full turn, so 0x8000 is half a turn: the point asked about is (-1000,
    // 0), whose cell is still open.
    EXPECT_EQ(Call(EBuiltin::_Prog_CheckID_OpenSpace, 0, 0x8000, 1000), 1);
    Host->AIMap = nullptr;
}

// Kinds 0 to 2 have names of their own. Outside that range, shown by 3 and -1, the two lookups
// fall back differently: the unit's to its first cursor, the union's to a fourth selection.
struct FIndicatorCase
{
    int32 Kind;
    const TCHAR* Unit;
    const TCHAR* Union;
};

TEST_F(QuorBattleCourseBuiltinsTest, IndicatorNamesAndColoursByKind)
{
    const FIndicatorCase Cases[] = {
        {0, TEXT("EF_QJ_BTL_01.CursorA01"), TEXT("EF_QJ_BTL_01.UnionSelect01")},
        {1, TEXT("EF_QJ_BTL_01.CursorA02"), TEXT("EF_QJ_BTL_01.UnionSelect02")},
        {2, TEXT("EF_QJ_BTL_01.CursorA03"), TEXT("EF_QJ_BTL_01.UnionSelect03")},
        {3, TEXT("EF_QJ_BTL_01.CursorA01"), TEXT("EF_QJ_BTL_01.UnionSelect04")},
        {-1, TEXT("EF_QJ_BTL_01.CursorA01"), TEXT("EF_QJ_BTL_01.UnionSelect04")},
    };
    for (const FIndicatorCase& C : Cases)
    {
        EXPECT_EQ(FString(QuorBattle_UnitIndicatorName(C.Kind)), FString(C.Unit)) << C.Kind;
        EXPECT_EQ(FString(QuorBattle_UnionIndicatorName(C.Kind)), FString(C.Union)) << C.Kind;
    }
    // The colour is packed as alpha, red, green, blue from the top byte down: 0x80 is 128 of 255,
    // 0xFF is 1.0, 0x33 is 51 of 255 or 0.2, and 0x00 is 0.
    const FLinearColor Colour = QuorBattle_IndicatorColour(int32(0x80FF3300u));
    EXPECT_FLOAT_EQ(Colour.R, 1.0f);
    EXPECT_FLOAT_EQ(Colour.G, 0.2f);
    EXPECT_FLOAT_EQ(Colour.B, 0.0f);
    EXPECT_FLOAT_EQ(Colour.A, 128.0f / 255.0f);
}

TEST_F(QuorBattleCourseBuiltinsTest, AUnitIndicatorIsShownOnceAndReplacedByAnotherKind)
{
    // Empty timelines under the package and object names the indicator lookup returns, so the
    // built-in finds them without any content loaded.
    for (const TCHAR* Name : {TEXT("CursorA01"), TEXT("CursorA02")})
        ConstructObject<UVFXVorl>(CreatePackage(TEXT("EF_QJ_BTL_01")), FName(Name), RF_Public);
    FVFXVorlManager::EnsureWorldActors();
    AQuorPawnBase* P = Pawn(6, 0.0f, 0.0f);
    P->BattleStateBits |= BATTLESTATE_IndicatorUnseen;
    Call(EBuiltin::_Prog_DrawUnitIndicater, 6, 0, 0);
    UVFXVorlComponent* First = P->IndicatorTimeline;
    ASSERT_NE(First, nullptr);
    EXPECT_FALSE(P->BattleStateBits & BATTLESTATE_IndicatorUnseen);
    // A different kind with the same timeline must keep the running component: the timeline
    // decides whether the indicator is replaced, not the kind number.
    Call(EBuiltin::_Prog_DrawUnitIndicater, 6, 0, 7);
    EXPECT_EQ(P->IndicatorTimeline, First) << "kind 7 is CursorA01 too";
    Call(EBuiltin::_Prog_DrawUnitIndicater, 6, 0, 1);
    ASSERT_NE(P->IndicatorTimeline, nullptr);
    EXPECT_NE(P->IndicatorTimeline, First);
    EXPECT_EQ(P->IndicatorTimeline->GetAsset()->GetName(), TEXT("CursorA02"));
    EXPECT_EQ(FVFXVorlManager::FindRunningVorl(First->Serial), nullptr) << "the first one ended";
}
} // namespace
