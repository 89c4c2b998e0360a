// The AI logic arrays and the status reservations kept in them.
#include "Development/Src/QuorGame/Battle/AI/LogicArray.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
using FStatusSetRow = FQuorPlanDatabattle_status_setSt;
using FStatusResetRow = FQuorPlanDatabattle_status_resetSt;
using FLogicActionAttrRow = FQuorPlanDatalogic_action_attrSt;

// The action ids double as package rows: SetUp points each action at the status row of its own
// number and passes -1 for the kind of package the action lacks.
constexpr int32 GIVE = 1;   // gives unit statuses 3, 31, 40 and union status 40
constexpr int32 TAKE = 2;   // releases unit status 5 and union status 63
constexpr int32 REVIVE = 3; // releases unit status 7 and revives
constexpr int32 UNIT = 41;  // slot 1 of union 8
constexpr int32 UNION = 8;
// Bit 17 goes with row 17 of the action attribute sheet, so the two numbers have to change
// together.
constexpr uint32 RebirthAttr = 1u << 17;

class LogicArray : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FStatusSetRow>(PLANDTID_battle_status_set, 4);
        Sheets->Rows<FStatusResetRow>(PLANDTID_battle_status_reset, 4);
        Sheets->Rows<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 20);
        // The sheet needs its 20 rows for row 17 to exist. The filter here and the attribute of
        // REVIVE share one bit, which SetUp gives to neither GIVE nor TAKE.
        Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 17).km_action_filter = RebirthAttr;
        Package<FStatusSetRow>(PLANDTID_battle_status_set, 1, {3, 31, 40}, {40});
        Package<FStatusResetRow>(PLANDTID_battle_status_reset, 2, {5}, {63});
        Package<FStatusResetRow>(PLANDTID_battle_status_reset, 3, {7}, {});
        Action(GIVE, 1, -1);
        Action(TAKE, -1, 2);
        Action(REVIVE, -1, 3).km_action_attr = RebirthAttr;
    }
    // Serves set and reset rows alike, because both name their mask fields the same. Bits are ORed
    // in, so a second call on a row adds to it. Status 40 becomes bit 8 of word 1 (40 / 32 = 1, 40
    // % 32 = 8).
    template <class Row>
    void Package(int32 Sheet, int32 R, std::initializer_list<int32> Unit, std::initializer_list<int32> Union)
    {
        Row& P = Sheets->Row<Row>(Sheet, R);
        // The unsigned 1u matters for status 31, whose bit is the sign bit of a signed word.
        for (int32 S : Unit)
            P.km_unit_status[S / 32] |= 1u << (S % 32);
        for (int32 S : Union)
            P.km_union_status[S / 32] |= 1u << (S % 32);
    }
    // Returns the row so that a caller can fill further fields, as SetUp does for REVIVE.
    FActionDataRow& Action(int32 A, int32 Set, int32 Reset)
    {
        FActionDataRow& R = Sheets->Action(A);
        R.km_set_status_id = int16(Set);
        R.km_reset_status_id = int16(Reset);
        return R;
    }
    int32 UnitWord(int32 Unit, int32 Entry) { return BattleUnit_GetLogicArray(Unit, Entry); }
    // Tied to UNION, unlike UnitWord, which takes any unit so that companions can be read too.
    int32 UnionWord(int32 Entry) { return BattleUnion_GetLogicArray(UNION, Entry); }
};

TEST_F(LogicArray, ResetsZeroTheArraysAndMarkEntrySixOfAUnit)
{
    // The filler 9 proves that each 0, and the -1 of entry 6, was written by the resets.
    for (int32 I = 0; I < 16; ++I)
    {
        BattleMain_SetLogicArray(I, 9);
        BattleUnion_SetLogicArray(UNION, I, 9);
        BattleUnit_SetLogicArray(UNIT, I, 9);
    }
    LogicArrayMain_AllReset();
    LogicArrayUnion_AllReset(UNION);
    LogicArrayUnit_AllReset(UNIT);
    for (int32 I = 0; I < 16; ++I)
    {
        EXPECT_EQ(BattleMain_GetLogicArray(I), 0) << I;
        EXPECT_EQ(BattleUnion_GetLogicArray(UNION, I), 0) << I;
        EXPECT_EQ(UnitWord(UNIT, I), I == 6 ? -1 : 0) << I;
    }
}

// Each reservation lands in its own pair of words, status n at bit n % 32 of
// the word n / 32; 31 and 63 are left out.
TEST_F(LogicArray, ReservationsFillTheirOwnWords)
{
    struct FCase
    {
        const char* Name;
        // Unit and union functions share this signature, so Index holds a unit id or a union id,
        // and bUnion tells which array to read back.
        int32 (*Reserve)(int32, int32);
        int32 (*IsReserved)(int32, int32);
        int32 Index, Action;
        bool bUnion;
        // First word of the pair; the second is Entry + 1.
        int32 Entry;
        int32 Words[2];
    };
    // GIVE's unit statuses 3, 31 and 40 leave bit 3 in the first word and bit 8 in the second, as
    // 31 is dropped. TAKE's only union status is 63, also dropped, so both words stay 0.
    const FCase Cases[] = {
        {"unit set",
         LogicArrayUnit_STSet_Reservation,
         LogicArrayUnit_STSet_IsReserved,
         UNIT,
         GIVE,
         false,
         2,
         {1 << 3, 1 << 8}},
        {"unit release",
         LogicArrayUnit_STReset_Reservation,
         LogicArrayUnit_STReset_IsReserved,
         UNIT,
         TAKE,
         false,
         4,
         {1 << 5, 0}},
        {"union set",
         LogicArrayUnion_STSet_Reservation,
         LogicArrayUnion_STSet_IsReserved,
         UNION,
         GIVE,
         true,
         0,
         {0, 1 << 8}},
        {"union release of 63",
         LogicArrayUnion_STReset_Reservation,
         LogicArrayUnion_STReset_IsReserved,
         UNION,
         TAKE,
         true,
         2,
         {0, 0}},
    };
    for (const FCase& C : Cases)
    {
        // All cases use the same unit and union, so each starts from cleared reservation words.
        LogicArray_STReserve_AllClear();
        C.Reserve(C.Index, C.Action);
        // The union branch ignores C.Index, which works only while every union case uses UNION.
        const auto Word = [&](int32 E) { return C.bUnion ? UnionWord(E) : UnitWord(C.Index, E); };
        EXPECT_EQ(Word(C.Entry), C.Words[0]) << C.Name;
        EXPECT_EQ(Word(C.Entry + 1), C.Words[1]) << C.Name;
        // Asking for all 64 statuses also catches stray bits and a reservation of 31 or 63.
        for (int32 Status = 0; Status < 64; ++Status)
        {
            const bool bExpected = (uint32(C.Words[Status / 32]) >> (Status % 32)) & 1u;
            EXPECT_EQ(C.IsReserved(C.Index, Status), bExpected ? 1 : 0) << C.Name << " status " << Status;
        }
        // The nearest values outside 0-63 on either side must read as not reserved.
        EXPECT_EQ(C.IsReserved(C.Index, -1), 0) << C.Name;
        EXPECT_EQ(C.IsReserved(C.Index, 64), 0) << C.Name;
    }
}

TEST_F(LogicArray, CancelIsAnExclusiveOr)
{
    // A cancel after a reserve restores the word.
    BattleUnit_SetLogicArray(UNIT, 2, 1 << 20);
    // Bit 20 belongs to no status of GIVE, so it has to come through both calls: the reserve adds
    // bit 3 and the cancel flips it back.
    LogicArrayUnit_STSet_Reservation(UNIT, GIVE);
    LogicArrayUnit_STSet_Cancel(UNIT, GIVE);
    EXPECT_EQ(UnitWord(UNIT, 2), 1 << 20);
    EXPECT_EQ(UnitWord(UNIT, 3), 0);
    // Two reservations of the same bits are undone by the first cancel.
    LogicArrayUnit_STSet_Reservation(UNIT, GIVE);
    // Reservations are not counted. Setting bit 3 again leaves the word as it was, so one cancel
    // already clears it.
    LogicArrayUnit_STSet_Reservation(UNIT, GIVE);
    LogicArrayUnit_STSet_Cancel(UNIT, GIVE);
    EXPECT_EQ(LogicArrayUnit_STSet_IsReserved(UNIT, 3), 0);
    // Cancelling what was never reserved sets the bits.
    LogicArrayUnion_STSet_Cancel(UNION, GIVE);
    // The word was 0, so the exclusive or with GIVE's mask turned bit 8 on, and status 40 (32 + 8)
    // now reads as reserved.
    EXPECT_EQ(LogicArrayUnion_STSet_IsReserved(UNION, 40), 1);
    // A negative action changes nothing.
    LogicArrayUnion_STSet_Cancel(UNION, -1);
    LogicArrayUnion_STSet_Reservation(UNION, -1);
    EXPECT_EQ(UnionWord(1), 1 << 8);
}

TEST_F(LogicArray, ClearsTouchOnlyTheirWords)
{
    for (int32 I = 0; I < 6; ++I)
    {
        BattleUnit_SetLogicArray(UNIT, I, 5);
        BattleUnion_SetLogicArray(UNION, I, 5);
    }
    LogicArrayUnit_STSet_Clear(UNIT);
    LogicArrayUnion_STReset_Clear(UNION);
    // Both arrays lose words 2 and 3, but for different reasons: they hold the set pair of a unit
    // and the release pair of a union.
    const int32 UnitExpected[] = {5, 5, 0, 0, 5, 5};
    const int32 UnionExpected[] = {5, 5, 0, 0, 5, 5};
    for (int32 I = 0; I < 6; ++I)
    {
        EXPECT_EQ(UnitWord(UNIT, I), UnitExpected[I]) << I;
        EXPECT_EQ(UnionWord(I), UnionExpected[I]) << I;
    }
    LogicArray_STReserve_AllClear();
    EXPECT_EQ(UnitWord(UNIT, 0), 5) << "the action filter words stay";
    EXPECT_EQ(UnitWord(UNIT, 4), 0);
    // Entry 0 is cleared here but kept for the unit, because a union's reservation pairs begin at
    // entry 0 and a unit's at entry 2.
    EXPECT_EQ(UnionWord(0), 0);
}

TEST_F(LogicArray, ReservationAllCoversTheUnionAndARevivesCompanions)
{
    // The union row has to list the units, with -1 for the empty slots, since the revive below
    // reaches the companions of UNIT.
    FUnionBattleRow& U = Sheets->Union(UNION);
    U.km_unit_id0 = 40;
    U.km_unit_id1 = 41;
    U.km_unit_id2 = 42;
    U.km_unit_id3 = -1;
    U.km_unit_id4 = -1;
    for (int32 Unit : {40, 41, 42})
    {
        Sheets->Unit(Unit).km_is_entry = 1;
        Sheets->Unit(Unit).km_id_mons = 0;
        Sheets->Unit(Unit).km_is_entry_model = 1;
    }
    // One call with the target unit fills two places: the unit's own set words and those of its
    // union.
    LogicArray_STReservationAll(UNIT, GIVE);
    EXPECT_EQ(LogicArrayUnit_STSet_IsReserved(UNIT, 3), 1);
    EXPECT_EQ(LogicArrayUnion_STSet_IsReserved(UNION, 40), 1);
    EXPECT_EQ(LogicArrayUnit_STSet_IsReserved(40, 3), 0) << "only the target unit";

    LogicArray_STReservationAll(UNIT, REVIVE);
    for (int32 Unit : {40, 41, 42})
        EXPECT_EQ(LogicArrayUnit_STReset_IsReserved(Unit, 7), 1) << Unit;
    // Unit 43 would sit in slot 3 of union 8, which holds -1.
    EXPECT_EQ(LogicArrayUnit_STReset_IsReserved(43, 7), 0) << "an empty slot";

    // The cancel leaves the companions' revive reservations.
    LogicArray_STCancelAll(UNIT, REVIVE);
    // GIVE was reserved exactly once above, so this flip clears its bits; without that reservation
    // it would set them.
    LogicArray_STCancelAll(UNIT, GIVE);
    EXPECT_EQ(LogicArrayUnit_STReset_IsReserved(UNIT, 7), 0);
    EXPECT_EQ(LogicArrayUnit_STSet_IsReserved(UNIT, 3), 0);
    EXPECT_EQ(LogicArrayUnion_STSet_IsReserved(UNION, 40), 0);
    // Unit 40 keeps the status because the cancel works on the target unit alone, though the
    // reservation spread over the union.
    EXPECT_EQ(LogicArrayUnit_STReset_IsReserved(40, 7), 1);
}
} // namespace
