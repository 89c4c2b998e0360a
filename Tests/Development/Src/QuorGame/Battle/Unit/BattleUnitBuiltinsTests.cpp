// The unit built-ins the battle layer puts in the game's own built-in table.
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Script/ScriptTestFixture.h"

#include <string>
#include <vector>

namespace
{
// Through the game's own table, as a script or the battle logic calls it.
template <class... A> int32 Call(EBuiltin Id, A... Values)
{
    return Battle_CallBuiltin(Id, int32(sizeof...(A)), Values...);
}

// What Run does when the built-ins Ids are called through a table that is not
// the game's own (each entry forwards to the game's body): the path that
// calls them.
template <class F> auto ThroughAReplacedTable(std::initializer_list<EBuiltin> Ids, F Run)
{
    std::vector<BuiltinEntry> Table(GBuiltinTable, GBuiltinTable + BUILTIN_COUNT);
    for (EBuiltin Id : Ids)
        Table[int32(Id)].Function = [](BuiltinArgs* Args) { return GBuiltinTable[Args->Index].Function(Args); };
    const BuiltinEntry* Previous = Builtin_SetActiveTable(Table.data());
    const auto Result = Run();
    Builtin_SetActiveTable(Previous);
    return Result;
}

// What Read answers when the status tests are asked through a table that is
// not the game's own (the path that calls the built-ins).
template <class F> auto AskedThroughTheTable(F Read)
{
    return ThroughAReplacedTable({EBuiltin::_Prog_BattleUnit_IsBadStatus, EBuiltin::_Prog_BattleUnion_IsBadStatus},
                                 Read);
}

// Union 8: 40 holds unit statuses 5 and 33 (bind priorities 10 and 12), 41 is
// dead, 42 has no model, 44 holds nothing. Union 9 holds status 62 (priority
// 11) over 45, which holds 5, and 46, which holds nothing.
void BoundStatusBattle(FBattleFixture& Sheets)
{
    for (int32 U : {40, 41, 42, 44, 45, 46})
        Sheets.EnterUnit(U, -1, 0);
    Sheets.Row<FStatusUnitRow>(PLANDTID_battle_status_unit, 5).km_bind_priority = 10;
    Sheets.Row<FStatusUnitRow>(PLANDTID_battle_status_unit, 33).km_bind_priority = 12;
    Sheets.Row<FStatusUnionRow>(PLANDTID_battle_status_union, 62).km_bind_priority = 11;
    Sheets.Unit(40).km_bad_status1 = 1 << 5;
    Sheets.Unit(40).km_bad_status2 = 1 << 1;
    Sheets.Unit(41).km_bad_status1 = 1 << 1 | 1 << 5;
    Sheets.Unit(42).km_is_entry_model = 0;
    Sheets.Unit(42).km_bad_status1 = 1 << 5;
    Sheets.Unit(45).km_bad_status1 = 1 << 5;
    Sheets.Union(9).km_bat_status2 = 1 << 30;
}

class BattleUnitBuiltins : public ::testing::Test
{
protected:
    FBattleFixture Sheets;
    FDebugCapture Output;
};

TEST(BattleUnitBuiltinTable, EveryBattleEntryHasItsBody)
{
    for (EBuiltin Id : {EBuiltin::_Prog_MakeUnitId, EBuiltin::_Prog_xy2y,
                        EBuiltin::_Prog_BattleUnit_IsBadStatus, EBuiltin::_Prog_BattleUnion_ReleaseBadStatus})
        EXPECT_NE(GBuiltinTable[int32(Id)].Function, &Builtin_NotAvailableYet)
            << GBuiltinTable[int32(Id)].Name;
    // Installed once; entries of the script module and ones outside the table refuse a body.
    EXPECT_FALSE(Builtin_Install(EBuiltin::_Prog_MakeUnitId, &_Prog_IsFriend));
    EXPECT_FALSE(Builtin_Install(EBuiltin::_Prog_GetRandom, &_Prog_IsFriend));
    EXPECT_FALSE(Builtin_Install(EBuiltin(BUILTIN_COUNT), &_Prog_IsFriend));
}

TEST(BattleUnitBuiltinTable, UnitNumbersAndPackedPositions)
{
    struct FCase
    {
        EBuiltin Id;
        int32 A, B, C;
        int32 Expected;
    };
    const FCase Cases[] = {
        {EBuiltin::_Prog_MakeUnitId, 1, 2, 3, 53},
        {EBuiltin::_Prog_MakeUnitId, 0, 7, 4, 39},
        {EBuiltin::_Prog_GetUnionIdx, 53, 0, 0, 10},
        {EBuiltin::_Prog_GetUnitIdx, 53, 0, 0, 3},
        {EBuiltin::_Prog_IsFriend, 39, 0, 0, 1},
        {EBuiltin::_Prog_IsFriend, 40, 0, 0, 0},
        {EBuiltin::_Prog_IsEnemy, 40, 0, 0, 1},
        {EBuiltin::_Prog_IsEnemy, 79, 0, 0, 1},
        {EBuiltin::_Prog_IsEnemy, 80, 0, 0, 0},
        {EBuiltin::_Prog_xy2x, int32(0x0003FFFEu), 0, 0, -2},
        {EBuiltin::_Prog_xy2y, int32(0x0003FFFEu), 0, 0, 3},
        {EBuiltin::_Prog_xy2x, int32(0x80007FFFu), 0, 0, 32767},
        {EBuiltin::_Prog_xy2y, int32(0x80007FFFu), 0, 0, -32768},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Call(C.Id, C.A, C.B, C.C), C.Expected) << GBuiltinTable[int32(C.Id)].Name << " " << C.A;
}

// Statuses 0-31 are bits of the first word, 32-63 of the second.
TEST_F(BattleUnitBuiltins, StatusBitsLiveInTheTwoWordsOfEachRecord)
{
    struct FRecord
    {
        const char* Name;
        EBuiltin Apply, Release, Test;
        int32 Index;
        s_int* Word1;
        s_int* Word2;
    };
    const FRecord Records[] = {
        {"unit", EBuiltin::_Prog_BattleUnit_ApplyBadStatus, EBuiltin::_Prog_BattleUnit_ReleaseBadStatus,
         EBuiltin::_Prog_BattleUnit_IsBadStatus, 41, &Sheets.Unit(41).km_bad_status1,
         &Sheets.Unit(41).km_bad_status2},
        {"union", EBuiltin::_Prog_BattleUnion_ApplyBadStatus, EBuiltin::_Prog_BattleUnion_ReleaseBadStatus,
         EBuiltin::_Prog_BattleUnion_IsBadStatus, 8, &Sheets.Union(8).km_bad_status1,
         &Sheets.Union(8).km_bat_status2},
    };
    for (const FRecord& R : Records)
    {
        SCOPED_TRACE(R.Name);
        for (int32 Status : {0, 1, 31, 32, 63})
            EXPECT_EQ(Call(R.Apply, R.Index, Status), -1);
        EXPECT_EQ(uint32(*R.Word1), 0x80000003u);
        EXPECT_EQ(uint32(*R.Word2), 0x80000001u);
        EXPECT_EQ(Call(R.Test, R.Index, 31), 1);
        EXPECT_EQ(Call(R.Test, R.Index, 2), 0);
        EXPECT_EQ(Call(R.Test, R.Index, 63), 1);
        EXPECT_EQ(Call(R.Test, R.Index - 1, 1), 0) << "another row is untouched";

        EXPECT_EQ(Call(R.Release, R.Index, 31), 0);
        EXPECT_EQ(Call(R.Release, R.Index, 32), 0);
        EXPECT_EQ(uint32(*R.Word1), 3u);
        EXPECT_EQ(uint32(*R.Word2), 0x80000000u);

        // Numbers outside 0-63 change nothing; release answers 1 for them.
        for (int32 Status : {-1, 64, 1000})
        {
            EXPECT_EQ(Call(R.Apply, R.Index, Status), -1);
            EXPECT_EQ(Call(R.Release, R.Index, Status), 1);
            EXPECT_EQ(Call(R.Test, R.Index, Status), 0);
        }
        EXPECT_EQ(uint32(*R.Word1), 3u);
        EXPECT_EQ(uint32(*R.Word2), 0x80000000u);
    }
}

// The held-status reader answers as the status test built-in does: from the
// record's words with the game's own table, through the built-in in place of
// it (a test's), and through the built-in (which reports) for a row outside
// the records.
TEST_F(BattleUnitBuiltins, HeldStatusReaderAnswersAsTheStatusTest)
{
    Sheets.Unit(41).km_bad_status1 = s_int(0x80000003u);
    Sheets.Unit(41).km_bad_status2 = s_int(0x80000001u);
    Sheets.Union(8).km_bad_status1 = 4;
    Sheets.Union(8).km_bat_status2 = s_int(0x40000000u);
    const auto HeldOf = [](const FHeldStatuses& H)
    {
        std::vector<int32> Out;
        H.FindHeld(
            [&](int32 S)
            {
                Out.push_back(S);
                return false;
            });
        return Out;
    };
    EXPECT_EQ(HeldOf(FHeldStatuses::OfUnit(41)), (std::vector<int32>{0, 1, 31, 32, 63}));
    EXPECT_EQ(HeldOf(FHeldStatuses::OfUnion(8)), (std::vector<int32>{2, 62}));
    EXPECT_EQ(FHeldStatuses::OfUnit(41).FindHeld([](int32 S) { return S > 1; }), 31) << "the first match";
    for (int32 S : {-1, 0, 2, 31, 32, 63, 64})
    {
        EXPECT_EQ(Status_IsUnitHeld(41, S), Call(EBuiltin::_Prog_BattleUnit_IsBadStatus, 41, S)) << S;
        EXPECT_EQ(Status_IsUnionHeld(8, S), Call(EBuiltin::_Prog_BattleUnion_IsBadStatus, 8, S)) << S;
    }

    // A status test installed in place of the game's is asked, status by status.
    std::vector<BuiltinEntry> Table(GBuiltinTable, GBuiltinTable + BUILTIN_COUNT);
    Table[int32(EBuiltin::_Prog_BattleUnit_IsBadStatus)].Function = [](BuiltinArgs* Args)
    { return Args->Int(2) == 5 ? 7 : 0; };
    const BuiltinEntry* Previous = Builtin_SetActiveTable(Table.data());
    EXPECT_EQ(HeldOf(FHeldStatuses::OfUnit(41)), (std::vector<int32>{5}));
    EXPECT_EQ(Status_IsUnitHeld(41, 5), 1);
    Builtin_SetActiveTable(Previous);

    EXPECT_EQ(Status_IsUnitHeld(80, 1), 0);
    EXPECT_TRUE(Output.Contains("_Prog_BattleUnit_IsBadStatus: invalid index 80"));
}

// The record readers that take the status bits from the row they already
// hold answer exactly as the status tests asked status by status (the same
// tests installed as a test's table would be).
TEST_F(BattleUnitBuiltins, RowReadersAnswerAsTheStatusTestsAsked)
{
    // Union 8: 40 living, 41 dead, 42 escaped, 43 without its model, slot 4
    // empty. Union 9: 45 dead, the union holds status 62. Union 10: escaped,
    // no units.
    for (int32 U : {40, 41, 42, 43, 45})
        Sheets.EnterUnit(U, -1, 0);
    Sheets.Unit(41).km_bad_status1 = 1 << 1;
    Sheets.Unit(42).km_bad_status1 = 1 << 2 | 1 << 5;
    Sheets.Unit(43).km_is_entry_model = 0;
    Sheets.Unit(45).km_bad_status1 = 1 << 1;
    Sheets.Union(9).km_bat_status2 = 1 << 30;
    Sheets.Union(10).km_is_enable = 1;
    Sheets.Union(10).km_bad_status1 = 1 << 2;

    struct FAnswers
    {
        std::vector<int32> UnitDead, UnionDead, Exist, Living, Slots;
    };
    const auto Read = []
    {
        FAnswers A;
        for (int32 U : {-1, 39, 40, 41, 42, 43, 44, 45, 80})
            A.UnitDead.push_back(BattleUnit_IsBadStatus_Dead(U));
        for (int32 N : {-1, 8, 9, 10, 11, 16})
        {
            A.UnionDead.push_back(BattleUnion_IsBadStatus_Dead(N));
            A.Exist.push_back(BattleUnion_CheckUnitExist(N));
            A.Living.push_back(BattleUnion_CountLivingSlots(N));
        }
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            A.Slots.push_back(BattleUnion_LivingUnitOfSlot(8, Slot));
        return A;
    };
    const FAnswers Own = Read();
    EXPECT_EQ(Own.UnitDead, (std::vector<int32>{-1, -1, 0, 1, 1, -1, -1, 1, -1}));
    EXPECT_EQ(Own.UnionDead, (std::vector<int32>{-1, 0, 0, 1, -1, -1}));
    EXPECT_EQ(Own.Exist, (std::vector<int32>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Own.Living, (std::vector<int32>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Own.Slots, (std::vector<int32>{40, -1, -1, -1, -1}));

    const FAnswers Asked = AskedThroughTheTable(Read);
    EXPECT_EQ(Asked.UnitDead, Own.UnitDead);
    EXPECT_EQ(Asked.UnionDead, Own.UnionDead);
    EXPECT_EQ(Asked.Exist, Own.Exist);
    EXPECT_EQ(Asked.Living, Own.Living);
    EXPECT_EQ(Asked.Slots, Own.Slots);
}

// The bound effect's status, read from the unit's row with the game's own
// status test, is the one the status tests asked status by status name:
// the highest priority, a unit's before a union's of the same; none over a
// dead, disabled or absent unit.
TEST_F(BattleUnitBuiltins, BoundStatusFromTheRowAnswersAsTheStatusTestsAsked)
{
    BoundStatusBattle(Sheets);

    const auto Read = []
    {
        std::vector<int32> Bound;
        for (int32 U : {-1, 40, 41, 42, 43, 45, 46, 80})
            Bound.push_back(_StatusControl_GetBindEffectUniqueStatusId(U));
        return Bound;
    };
    const std::vector<int32> Own = Read();
    EXPECT_EQ(Own, (std::vector<int32>{0, 0x121, 0, 0, 0, 0x23E, 0x23E, 0}));

    const std::vector<int32> Asked = AskedThroughTheTable(Read);
    EXPECT_EQ(Asked, Own);
}

// The bound effects a union release and a unit's adjust leave with the game's
// own tests (read from the rows) are those left when the status tests are
// asked; with the assertion replaced every check the asked path makes is seen.
TEST_F(BattleUnitBuiltins, BoundEffectsAdjustedFromTheRowsAsWhenTheTestsAreAsked)
{
    BoundStatusBattle(Sheets);

    static int32 SeenChecks = 0;
    const auto Run = [this]
    {
        // Each unit starts bound to unit status 7, 45 to what it should show.
        for (int32 U = 40; U <= 46; ++U)
            _StatusControl_SetNowBindedStatus(U, STATUS_UNIQUE_UNIT + 7, 3);
        _StatusControl_SetNowBindedStatus(45, 0x23E, 4);
        SeenChecks = 0;
        std::vector<int32> Out;
        Out.push_back(_StatusControl_ResetUnionStatus(8, 9, 1, -1));
        Out.push_back(_StatusControl_ResetUnionStatus(9, 9, 1, -1));
        for (int32 U : {-1, 43, 80})
            Out.push_back(_StatusControl_BindVorlAdjust(U));
        for (int32 U = 40; U <= 46; ++U)
        {
            Out.push_back(_StatusControl_GetNowBindedStatus(U));
            Out.push_back(_StatusControl_GetNowBindedVorlHandle(U));
        }
        Out.push_back(SeenChecks);
        return Out;
    };
    const std::vector<int32> Own = Run();
    const std::vector<int32> Bound(Own.begin() + 5, Own.end() - 1);
    const int32 Changed = Own[5 + 1];
    EXPECT_EQ(Bound, (std::vector<int32>{0x121, Changed, 0x107, 3, 0x107, 3, 0, 0, 0, 0, 0x23E, 4, 0x23E, Changed}))
        << "40, 44 and 46 adjusted by the releases, 41 (dead) and 42 (no model) left, 43 cleared";
    EXPECT_EQ(AskedThroughTheTable(Run), Own);

    const auto Seen = [&Run](bool bAskTests)
    {
        std::vector<BuiltinEntry> Table(GBuiltinTable, GBuiltinTable + BUILTIN_COUNT);
        Table[int32(EBuiltin::_Prog_Assert)].Function = [](BuiltinArgs*)
        {
            ++SeenChecks;
            return 0;
        };
        if (bAskTests)
            for (EBuiltin Id : {EBuiltin::_Prog_BattleUnit_IsBadStatus, EBuiltin::_Prog_BattleUnion_IsBadStatus})
                Table[int32(Id)].Function = [](BuiltinArgs* Args)
                { return GBuiltinTable[Args->Index].Function(Args); };
        const BuiltinEntry* Previous = Builtin_SetActiveTable(Table.data());
        const std::vector<int32> Out = Run();
        Builtin_SetActiveTable(Previous);
        return Out;
    };
    const std::vector<int32> SeenOwn = Seen(false);
    EXPECT_GT(SeenOwn.back(), 0);
    EXPECT_EQ(SeenOwn, Seen(true));
    EXPECT_EQ(std::vector<int32>(SeenOwn.begin(), SeenOwn.end() - 1), std::vector<int32>(Own.begin(), Own.end() - 1));
}

// With the game's own apply and release built-ins the status bits and the
// released status's cells change in the row as the built-ins change them, a
// status outside 0-63 changing nothing; a holder outside the records goes to
// the built-ins, which report it.
TEST_F(BattleUnitBuiltins, StatusBitsChangeInTheRowAsTheBuiltInsChangeThem)
{
    Sheets.Rows<FUnionBattleRow>(PLANDTID_t_union_battle, 12);
    const auto Run = [this]
    {
        FUnitBattleRow& Unit = Sheets.Unit(41);
        FUnionBattleRow& Union = Sheets.Union(8);
        Unit.km_bad_status1 = s_int(0x80000003u);
        Unit.km_bad_status2 = 1;
        Union.km_bad_status1 = 4;
        Union.km_bat_status2 = s_int(0x40000000u);
        std::vector<int32> Out;
        for (int32 S : {-1, 0, 2, 31, 32, 62, 63, 64})
        {
            for (bool bOn : {false, true})
            {
                StatusControl_ChangeUnitStatusBit(41, S, bOn);
                StatusControl_ChangeUnionStatusBit(8, S, bOn);
                Out.insert(Out.end(), {Unit.km_bad_status1, Unit.km_bad_status2, Union.km_bad_status1,
                                       Union.km_bat_status2});
            }
            for (int32 Cell : {S, S + 1})
            {
                _StatusControl_SetUnitStatusTimer(41, Cell, 5);
                _StatusControl_SetUnitStatusCounter(41, Cell, 6);
                _StatusControl_SetUnionStatusTimer(8, Cell, 7);
                _StatusControl_SetUnionStatusCounter(8, Cell, 8);
            }
            StatusControl_ReleaseUnitStatusBitAndCells(41, S, BattleUnit_FindRow(41));
            StatusControl_ReleaseUnionStatusBitAndCells(8, S, BattleUnion_FindRow(8));
            Out.insert(Out.end(), {Unit.km_bad_status1, Unit.km_bad_status2, Union.km_bad_status1,
                                   Union.km_bat_status2});
            for (int32 Cell : {S, S + 1})
                Out.insert(Out.end(),
                           {_StatusControl_GetUnitStatusTimer(41, Cell), _StatusControl_GetUnitStatusCounter(41, Cell),
                            _StatusControl_GetUnionStatusTimer(8, Cell), _StatusControl_GetUnionStatusCounter(8, Cell)});
        }
        // Holders outside the records.
        StatusControl_ChangeUnitStatusBit(80, 3, true);
        StatusControl_ChangeUnionStatusBit(12, 3, false);
        StatusControl_ReleaseUnitStatusBitAndCells(80, 3, nullptr);
        StatusControl_ReleaseUnionStatusBitAndCells(12, 3, nullptr);
        return Out;
    };
    const std::vector<int32> Own = Run();
    const std::string OwnReports = Output.All();
    Output.Texts.clear();
    const std::vector<int32> Called = ThroughAReplacedTable(
        {EBuiltin::_Prog_BattleUnit_ApplyBadStatus, EBuiltin::_Prog_BattleUnit_ReleaseBadStatus,
         EBuiltin::_Prog_BattleUnion_ApplyBadStatus, EBuiltin::_Prog_BattleUnion_ReleaseBadStatus},
        Run);
    EXPECT_EQ(Own, Called);
    EXPECT_EQ(OwnReports, Output.All());
    for (const char* Report : {"_Prog_BattleUnit_ApplyBadStatus: invalid index 80",
                               "_Prog_BattleUnion_ReleaseBadStatus: invalid index 12",
                               "_Prog_BattleUnit_ReleaseBadStatus: invalid index 80"})
        EXPECT_TRUE(Output.Contains(Report)) << Report;
    // Status 2 (status 0 released before it) cleared, set and released: the
    // unit's word back as it was, the union's (which held it) without it, the
    // cells of status 2 cleared and those of status 3 kept.
    EXPECT_EQ(std::vector<int32>(Own.begin() + 2 * 20, Own.begin() + 2 * 20 + 12),
              (std::vector<int32>{int32(0x80000002u), 1, 0, 0x40000000, int32(0x80000006u), 1, 4, 0x40000000,
                                  int32(0x80000002u), 1, 0, 0x40000000}));
    EXPECT_EQ(std::vector<int32>(Own.begin() + 2 * 20 + 12, Own.begin() + 3 * 20),
              (std::vector<int32>{0, 0, 0, 0, 5, 6, 7, 8}));
}

// A slot outside 0-4 and a union past the loaded record are reported as the
// slot readers always did: once per slot asked.
TEST_F(BattleUnitBuiltins, SlotReadersReportABadSlotAndAMissingUnionRow)
{
    Sheets.EnterUnit(40, -1, 0);
    EXPECT_EQ(BattleUnion_LivingUnitOfSlot(8, 5), -1);
    EXPECT_TRUE(Output.Contains("Invalid unit id detected.(5)"));

    Sheets.Rows<FUnionBattleRow>(PLANDTID_t_union_battle, 12);
    Output.Texts.clear();
    EXPECT_EQ(BattleUnion_CountLivingSlots(12), 0);
    EXPECT_EQ(BattleUnion_LivingUnitOfSlot(12, 0), -1);
    const std::string All = Output.All();
    size_t Reports = 0;
    for (size_t At = All.find("unionIdx = 12"); At != std::string::npos;
         At = All.find("unionIdx = 12", At + 1))
        ++Reports;
    EXPECT_EQ(Reports, 6u);
}

// With the game's own table a release clears the status's timer and counter
// cell, in whichever word the status lies, and no other status's cells.
TEST_F(BattleUnitBuiltins, ReleaseClearsTheTimerAndCounterOfItsStatusOnly)
{
    Sheets.EnterUnit(40, -1, 0);
    struct FCase
    {
        bool bUnion;
        int32 Status;
    };
    for (const FCase& C : {FCase{false, 9}, FCase{false, 40}, FCase{true, 9}, FCase{true, 40}})
    {
        const int32 Index = C.bUnion ? 8 : 40;
        const auto SetTimer = C.bUnion ? _StatusControl_SetUnionStatusTimer : _StatusControl_SetUnitStatusTimer;
        const auto SetCounter =
            C.bUnion ? _StatusControl_SetUnionStatusCounter : _StatusControl_SetUnitStatusCounter;
        const auto Timer = C.bUnion ? _StatusControl_GetUnionStatusTimer : _StatusControl_GetUnitStatusTimer;
        const auto Counter =
            C.bUnion ? _StatusControl_GetUnionStatusCounter : _StatusControl_GetUnitStatusCounter;
        for (int32 S : {C.Status, C.Status + 1})
        {
            SetTimer(Index, S, 5);
            SetCounter(Index, S, 6);
        }
        if (C.bUnion)
            _StatusControl_ResetUnionStatus(Index, C.Status, 1, -1);
        else
            _StatusControl_ResetUnitStatus(Index, C.Status, 1, -1);
        EXPECT_EQ((std::vector<int32>{Timer(Index, C.Status), Counter(Index, C.Status),
                                      Timer(Index, C.Status + 1), Counter(Index, C.Status + 1)}),
                  (std::vector<int32>{0, 0, 5, 6}))
            << (C.bUnion ? "union status " : "unit status ") << C.Status;
    }
    EXPECT_FALSE(Output.Contains("Invalid"));
}

// A union past the record is reported by each step of its release: timer,
// counter, and every slot of both unit loops.
TEST_F(BattleUnitBuiltins, ReleaseOfAUnionPastTheRecordReportsEachStep)
{
    Sheets.Rows<FUnionBattleRow>(PLANDTID_t_union_battle, 12);
    EXPECT_EQ(_StatusControl_ResetUnionStatus(12, 9, 1, -1), 1);
    const std::string All = Output.All();
    const auto Count = [&All](const std::string& Text)
    {
        size_t N = 0;
        for (size_t At = All.find(Text); At != std::string::npos; At = All.find(Text, At + 1))
            ++N;
        return N;
    };
    EXPECT_EQ(Count("Invalid union id detected.(12)"), 2u) << All;
    EXPECT_EQ(Count("unionIdx = 12"), size_t(2 * UNION_SLOT_COUNT)) << All;
}

// A unit or union number from a script or save data outside the records is
// reported and answers the neutral value.
TEST_F(BattleUnitBuiltins, StatusOfARowOutsideTheRecordsIsReported)
{
    EXPECT_EQ(Call(EBuiltin::_Prog_BattleUnit_ApplyBadStatus, 80, 1), -1);
    EXPECT_EQ(Call(EBuiltin::_Prog_BattleUnit_IsBadStatus, -1, 1), 0);
    EXPECT_EQ(Call(EBuiltin::_Prog_BattleUnion_IsBadStatus, 16, 1), 0);
    EXPECT_EQ(Call(EBuiltin::_Prog_BattleUnion_ReleaseBadStatus, -3, 1), 0);
    EXPECT_TRUE(Output.Contains("_Prog_BattleUnit_ApplyBadStatus: invalid index 80"));
    EXPECT_TRUE(Output.Contains("_Prog_BattleUnit_IsBadStatus: invalid index -1"));
    EXPECT_TRUE(Output.Contains("_Prog_BattleUnion_IsBadStatus: invalid index 16"));
    EXPECT_TRUE(Output.Contains("_Prog_BattleUnion_ReleaseBadStatus: invalid index -3"));
}

// The pawn queries are the battle host's: without its library they report
// themselves as not available and answer "no pawn".
TEST_F(BattleUnitBuiltins, PawnQueriesWithoutTheBattleHostAnswerNoPawn)
{
    const struct
    {
        EBuiltin Id;
        int32 Expected;
    } Cases[] = {{EBuiltin::_Prog_IsLiveUnit, 0},
                 {EBuiltin::_Prog_IsVoidUnion, 1},
                 {EBuiltin::_Prog_UnitIsRagdolling, 0}};
    for (const auto& C : Cases)
    {
        const char* Name = GBuiltinTable[int32(C.Id)].Name;
        Output.Texts.clear();
        EXPECT_EQ(Call(C.Id, 3), C.Expected) << Name;
        EXPECT_TRUE(Output.Contains(std::string("built-in ") + Name + " is not available yet")) << Name;
    }
}
} // namespace
