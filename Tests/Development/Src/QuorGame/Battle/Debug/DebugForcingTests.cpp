/*
 * Sets the switches that force battle outcomes and checks what the getters and the raw bytes of
 * the forcing row then say. The usual path is a setter that writes the one row of t_debug_varnik,
 * a test of whether the switch is on, and a getter that replaces the caller's planned value or
 * passes it through. Off values differ by field, so set-up calls DebugForcing_SetOff instead of
 * relying on zeros. Byte offsets are read directly in many places, which ties the tests to the
 * row's layout as well as to the functions. Later tests cover status application, menu calls, the
 * full reset and a row that is absent or too narrow.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"

#include "BattleDebugFixture.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Platform/Core/Random.h"

namespace
{
// A row of battle_action_data with this bit in the word at offset 112 is left out of the random
// draw.
constexpr uint32 NotRandomBit = 0x20000;

// Starts each test with the forcing switches off and offers short access to battle units and to a
// made-up action sheet.
class DebugForcing : public FBattleDebugTest
{
protected:
    void SetUp() override
    {
        FBattleDebugTest::SetUp();
        // A zeroed row is not an off row: the turn-only switch and the automatic rate both count 0
        // as on.
        DebugForcing_SetOff(Forcing());
    }

    // The pointer is dereferenced at once, so Row has to exist in the unit sheet.
    FUnitBattleRow& Unit(int32 Row) { return *BattleRecord_UnitBattle(Row); }

    // battle_action_data with Count rows, every row marked as not drawable
    // except the rows in Drawable.
    void ActionRows(int32 Count, std::initializer_list<int32> Drawable)
    {
        // Builds the sheet anew at each call, so that marks from an earlier case do not carry
        // over.
        Rows(PLANDTID_battle_action_data, int32(sizeof(FQuorPlanDatabattle_action_dataSt)), Count, false);
        // The bits of 0x5 are set in marked and unmarked rows alike, which shows that they do not
        // keep a row from being drawn.
        for (int32 Row = 0; Row < Count; ++Row)
            Poke<uint32>(PLANDTID_battle_action_data, Row, 112, NotRandomBit | 0x5);
        for (int32 Row : Drawable)
            Poke<uint32>(PLANDTID_battle_action_data, Row, 112, 0x5);
    }
};

TEST_F(DebugForcing, ActionFixIsOnForAnActionOrRandomAndOffOtherwise)
{
    struct FCase
    {
        int32 Chara, Action;
        int32 Enable, StoredChara, StoredAction;
    };
    // The cases run in order on one row. 70000 does not fit 16 bits and is stored as 70000 - 65536
    // = 4464. The last two cases clear the enable byte alone, so they still find character 3 and
    // 4464 from the case before.
    const FCase Cases[] = {
        {-1, -100, 1, -1, -100},      {7, 0, 1, 7, 0}, {3, 70000, 1, 3, 70000 - 65536}, // 16-bit field
        {9, -5, 0, 3, 70000 - 65536},                                                   // off; the rest kept
        {9, -1, 0, 3, 70000 - 65536},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Chara << ", " << C.Action);
        // The setter returns -1 whether it turned the fix on or off, so the result says nothing
        // about success.
        EXPECT_EQ(DebugBattle_SetBattleActionFix(C.Chara, C.Action), -1);
        EXPECT_EQ(DebugBattle_IsBattleActionFix(), C.Enable);
        EXPECT_EQ(Peek<int16>(PLANDTID_t_debug_varnik, 0, 2), C.StoredChara);
        EXPECT_EQ(Peek<int16>(PLANDTID_t_debug_varnik, 0, 4), C.StoredAction);
    }
    // Turned on first, so that the 0 read afterwards can only come from the reset.
    DebugBattle_SetBattleActionFix(1, 1);
    DebugBattle_ResetBattleActionFix();
    EXPECT_EQ(Peek<uint8>(PLANDTID_t_debug_varnik, 0, 1), 0);
}

// A stored character of -1 matches everyone, another value just that character. For a character
// that does not match, the getter hands back the planned action, here 10.
TEST_F(DebugForcing, ActionFixAppliesToItsCharacterOnly)
{
    DebugBattle_SetBattleActionFix(5, 1234);
    EXPECT_EQ(DebugBattle_GetBattleActionFix(5, 10), 1234);
    EXPECT_EQ(DebugBattle_GetBattleActionFix(6, 10), 10);
    DebugBattle_SetBattleActionFix(-1, 1234);
    EXPECT_EQ(DebugBattle_GetBattleActionFix(6, 10), 1234);
    // The enable byte is the callers' test.
    DebugBattle_ResetBattleActionFix();
    EXPECT_EQ(DebugBattle_GetBattleActionFix(6, 10), 1234);
}

TEST_F(DebugForcing, RandomActionIsDrawnFromTheUnmarkedCandidateRows)
{
    appSRand(7);
    // 2058 rows make 2057 the last index, and that is also the last candidate row, so the upper
    // edge of the range is covered.
    ActionRows(2058, {1700, 2057});
    DebugBattle_SetBattleActionFix(-1, -100);
    // Accepts either row on each try: the test shows that no marked row is drawn, not that both
    // unmarked ones turn up.
    for (int32 Try = 0; Try < 20; ++Try)
        EXPECT_THAT(DebugBattle_GetBattleActionFix(0, 10), testing::AnyOf(1700, 2057));
}

// When no row qualifies, the getter returns the planned action it was given. Rows 2058 and 2100
// are unmarked in the last case but lie beyond the final candidate 2057, so they must not be
// drawn.
TEST_F(DebugForcing, RandomActionWithoutACandidateKeepsThePlannedAction)
{
    DebugBattle_SetBattleActionFix(-1, -100);
    struct FCase
    {
        const char* Name;
        int32 Count;
        std::initializer_list<int32> Drawable;
    };
    const FCase Cases[] = {
        {"all candidates marked", 2058, {}},
        {"sheet too short", 1658, {}},
        {"only rows past the candidates", 2200, {2058, 2100}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        ActionRows(C.Count, C.Drawable);
        EXPECT_EQ(DebugBattle_GetBattleActionFix(0, 10), 10);
    }
}

// Exactly one of the two ids may be set. A party unit leads through its parameter row 2 to
// character 31, a monster through row 1 of its sheet to 44. With both or neither the fix stays
// off.
TEST_F(DebugForcing, UnitActionFixTakesTheUnitsCharacterRow)
{
    BattleRecord_UnitParam(2)->km_chara_pc_id = 31;
    Poke<int16>(PLANDTID_unit_battle_monster, 1, 0, 44);
    struct FCase
    {
        int32 Unit, IdPc, IdMons;
        int32 Enable, Chara;
    };
    const FCase Cases[] = {
        {3, 2, -1, 1, 31},
        {50, -1, 1, 1, 44},
        {4, 2, 1, 0, -1},   // both set
        {5, -1, -1, 0, -1}, // neither set
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "unit " << C.Unit);
        // Without this the refused cases would still see character 44 and the enable byte of the
        // case before them.
        DebugForcing_SetOff(Forcing());
        Unit(C.Unit).km_id_pc = s_short(C.IdPc);
        Unit(C.Unit).km_id_mons = s_short(C.IdMons);
        DebugUlfTest_SetBtlUnitAction(C.Unit, 600);
        EXPECT_EQ(DebugBattle_IsBattleActionFix(), C.Enable);
        EXPECT_EQ(Forcing().km_action_fix_chara, C.Chara);
    }
}

// Kinds 0 to 4 give the reaction kind + 1, so kind 2 gives 3. Kind 5 switches the fix on but
// returns the caller's own reaction.
TEST_F(DebugForcing, ReactionFixMapsKindsToReactions)
{
    struct FCase
    {
        int32 Kind, Enable, Reaction;
    };
    // The reaction passed in is 9; kind 5 keeps it; kinds out of range turn the fix off.
    const FCase Cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3},  {3, 1, 4},
                           {4, 1, 5}, {5, 1, 9}, {6, 0, -1}, {-1, 0, -1}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << C.Kind);
        DebugBattle_ResetBattleReactionFix();
        DebugBattle_SetBattleReactionFix(-1, C.Kind);
        EXPECT_EQ(DebugBattle_IsBattleReactionFix(), C.Enable);
        if (C.Enable)
        {
            EXPECT_EQ(DebugBattle_GetBattleReactionFix(12, 9), C.Reaction);
        }
    }
    // With a named character, others get their own reaction back, as character 13 does here.
    DebugBattle_SetBattleReactionFix(12, 0);
    EXPECT_EQ(DebugBattle_GetBattleReactionFix(12, 9), 1);
    EXPECT_EQ(DebugBattle_GetBattleReactionFix(13, 9), 9);
}

// Side is a mask: 1 for the party, 2 for monsters, 3 for both, 0 for off. The lethal flag ignores
// the given value and uses the unit's current HP, so 77 turns into 500 or 800. A unit on a side
// outside the mask keeps the planned 10.
TEST_F(DebugForcing, SimpleDamageFixBySideMask)
{
    Unit(3).km_hp_now = 500;
    Unit(60).km_hp_now = 800;
    struct FCase
    {
        int32 Side, bLethal, Value, Unit, Damage;
    };
    const FCase Cases[] = {
        {0, 0, 77, 3, 10},  {1, 0, 77, 3, 77},  {1, 0, 77, 60, 10},
        {2, 0, 77, 60, 77}, {3, 1, 77, 3, 500}, {3, 1, 77, 60, 800},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "side " << C.Side << ", unit " << C.Unit);
        DebugBattle_SetFixDamage(C.Side, C.bLethal, C.Value);
        EXPECT_EQ(DebugBattle_IsFixDamage(), C.Side != 0 ? 1 : 0);
        EXPECT_EQ(DebugBattle_GetFixDamage(C.Unit, 10), C.Damage);
    }
}

TEST_F(DebugForcing, UnitAndUnionDamageFixesPerSide)
{
    // 1 HP is the edge for mode 1, where the forced damage drops to 0.
    Unit(2).km_hp_now = 1;
    Unit(50).km_hp_now = 300;
    // 1 | 4 is 5, and masking with 3 leaves 1. Bit 1 fixes unit damage and bit 2 union damage, so
    // the party's union damage stays as planned while the monsters, with both bits, have both
    // fixed.
    EXPECT_EQ(DebugBattle_SetFixDamagePC(1 | 4, 1, 111, 222), 0);
    EXPECT_EQ(Forcing().km_fix_damage_pc_flags, 1); // flags AND 3
    EXPECT_EQ(DebugBattle_SetFixDamageMons(3, 2, 333, 444), 0);

    struct FCase
    {
        const char* Name;
        int32 Unit, Damage, UnitDamage, UnionDamage;
    };
    // Mode 2 deals the unit's current HP, 300, but the union side still takes its stored 444.
    // Negative damage is never replaced, whichever side or mode is set.
    const FCase Cases[] = {
        {"party, mode 1 at 1 HP takes nothing", 2, 40, 0, 40},
        {"monster, mode 2 kills", 50, 40, 300, 444},
        {"negative damage passes", 2, -5, -5, -5},
        {"negative damage passes, monster", 50, -5, -5, -5},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(DebugBattle_GetFixDamageUnit(C.Unit, C.Damage), C.UnitDamage);
        EXPECT_EQ(DebugBattle_GetFixDamageUnion(C.Unit, C.Damage), C.UnionDamage);
    }
    // Mode 0 deals the stored value itself.
    DebugBattle_SetFixDamagePC(1, 0, 111, 222);
    EXPECT_EQ(DebugBattle_GetFixDamageUnit(2, 40), 111);
    // An unknown mode such as 7 leaves the planned damage alone.
    DebugBattle_SetFixDamagePC(1, 7, 111, 222);
    EXPECT_EQ(DebugBattle_GetFixDamageUnit(2, 40), 40);
    // With bit 2 alone the unit keeps its 40 and the union takes 222.
    DebugBattle_SetFixDamagePC(2, 0, 111, 222);
    EXPECT_EQ(DebugBattle_GetFixDamageUnit(2, 40), 40);
    EXPECT_EQ(DebugBattle_GetFixDamageUnion(2, 40), 222);
}

TEST_F(DebugForcing, RatesAndIdsStoreOnlyValidValues)
{
    struct FCase
    {
        const char* Name;
        int32 (*Set)(int32);
        int32 (*Is)();
        int32 (*Get)();
        int32 Value, Stored, On;
    };
    // Rates are valid from 0 to 100; 101 and -3 are stored as -1, which means off, while 0 is a
    // real rate and on. Union 7 is refused as -1, yet -5 is stored as given and still reads as
    // off. The turn-only, capture and voice rows leave Get null, so their Stored column is not
    // compared.
    const FCase Cases[] = {
        {"auto rate 101", DebugBattle_SetFixCTAutorate, DebugBattle_IsFixCTAutoRate,
         DebugBattle_GetFixCTAutoRate, 101, -1, 0},
        {"auto rate 0", DebugBattle_SetFixCTAutorate, DebugBattle_IsFixCTAutoRate,
         DebugBattle_GetFixCTAutoRate, 0, 0, 1},
        {"auto rate 100", DebugBattle_SetFixCTAutorate, DebugBattle_IsFixCTAutoRate,
         DebugBattle_GetFixCTAutoRate, 100, 100, 1},
        {"start rate -3", DebugBattle_SetFixCTStartRate, DebugBattle_IsFixCTStartRate,
         DebugBattle_GetFixCTStartRate, -3, -1, 0},
        {"start rate 55", DebugBattle_SetFixCTStartRate, DebugBattle_IsFixCTStartRate,
         DebugBattle_GetFixCTStartRate, 55, 55, 1},
        {"union 7", DebugBattle_SetEntryMonsterUnionFix, DebugBattle_IsEntryMonsterUnionFix,
         DebugBattle_GetEntryMonsterUnionFix, 7, -1, 0},
        {"union 10", DebugBattle_SetEntryMonsterUnionFix, DebugBattle_IsEntryMonsterUnionFix,
         DebugBattle_GetEntryMonsterUnionFix, 10, 10, 1},
        {"union -5", DebugBattle_SetEntryMonsterUnionFix, DebugBattle_IsEntryMonsterUnionFix,
         DebugBattle_GetEntryMonsterUnionFix, -5, -5, 0},
        {"turn only 0", DebugBattle_SetTurnIncOnly, DebugBattle_GetTurnIncOnly, nullptr, 0, 255, 0},
        {"turn only 5", DebugBattle_SetTurnIncOnly, DebugBattle_GetTurnIncOnly, nullptr, 5, 1, 1},
        {"capture 3", DebugBattle_SetCaptureFix, DebugBattle_GetCaptureFix, nullptr, 3, 1, 1},
        {"capture -3", DebugBattle_SetCaptureFix, DebugBattle_GetCaptureFix, nullptr, -3, 0, 0},
        {"voice off 2", DebugBattle_VoiceOff, DebugBattle_GetVoiceOff, nullptr, 2, 1, 1},
        {"voice off -1", DebugBattle_VoiceOff, DebugBattle_GetVoiceOff, nullptr, -1, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        C.Set(C.Value);
        EXPECT_EQ(C.Is(), C.On);
        if (C.Get)
        {
            EXPECT_EQ(C.Get(), C.Stored);
        }
    }
    // Left by the "turn only 5" case: a positive value is stored as 1, and 0 is stored as 255, the
    // off value.
    EXPECT_EQ(Peek<uint8>(PLANDTID_t_debug_varnik, 0, 66), 1);
    DebugBattle_SetTurnIncOnly(0);
    EXPECT_EQ(Peek<uint8>(PLANDTID_t_debug_varnik, 0, 66), 255);
}

// A full turn is 65536 units, so 90 degrees give 90 * 65536 / 360 = 16384, and 450 wraps to the
// same. The sign is kept, not wrapped to a positive angle. 359 degrees come to 65353.9 and are cut
// towards zero, which makes both signs mirror each other.
TEST_F(DebugForcing, RagdollAngleIsInTurnUnits)
{
    struct FCase
    {
        int32 Degrees, Units;
    };
    for (const FCase& C : {FCase{90, 16384}, FCase{-90, -16384}, FCase{450, 16384}, FCase{359, 65353},
                           FCase{-359, -65353}, FCase{0, 0}})
    {
        SCOPED_TRACE(testing::Message() << C.Degrees << " degrees");
        DebugBattle_SetUnitRagdollFix(10, C.Degrees);
        EXPECT_EQ(DebugBattle_GetUnitRagdollAngleFix(), C.Units);
    }
    EXPECT_EQ(DebugBattle_IsUnitRagdollFix(), 1);
    // A negative first argument turns the fix off.
    DebugBattle_SetUnitRagdollFix(-1, 0);
    EXPECT_EQ(DebugBattle_IsUnitRagdollFix(), 0);
}

// A status sits in word Status / 31 at bit Status % 31, so 61 is word 1, bit 30, and 92 is word 2,
// bit 30. Three words thus hold 0 to 92, and the top bit of each word stays unused.
TEST_F(DebugForcing, UnitStatusBitsAreThirtyOneAWord)
{
    struct FCase
    {
        int32 Status, Word;
        uint32 Bit;
    };
    for (const FCase& C : {FCase{0, 0, 1u << 0}, FCase{30, 0, 1u << 30}, FCase{31, 1, 1u << 0},
                           FCase{61, 1, 1u << 30}, FCase{92, 2, 1u << 30}})
    {
        SCOPED_TRACE(testing::Message() << "status " << C.Status);
        DebugForcing_SetOff(Forcing());
        DebugBattle_ApplyBadStatusValueUnit(C.Status);
        // Checks all three words, so a bit set in a neighbouring word as well would be noticed.
        for (int32 W = 0; W < 3; ++W)
            EXPECT_EQ(Peek<uint32>(PLANDTID_t_debug_varnik, 0, 80 + 4 * W), W == C.Word ? C.Bit : 0u);
        DebugBattle_ReleaseBadStatusValueUnit(C.Status);
        EXPECT_EQ(Peek<uint32>(PLANDTID_t_debug_varnik, 0, 80 + 4 * C.Word), 0u);
    }
    // Statuses without a bit leave the row alone.
    DebugForcing_SetOff(Forcing());
    // Compares a copy of the complete row, which catches a write to a field that no getter reads.
    const TArray<uint8> Before = Set->Sheets[PLANDTID_t_debug_varnik].Rows;
    DebugBattle_ApplyBadStatusValueUnit(93);
    DebugBattle_ApplyBadStatusValueUnit(-1);
    DebugBattle_ApplyBadStatusValueUnit(1000);
    EXPECT_EQ(Set->Sheets[PLANDTID_t_debug_varnik].Rows, Before);
}

// Two things have to hold: the enable byte, which takes any positive value as 1, and at least one
// status bit. Turning the byte off is enough to disable the list while its bits remain.
TEST_F(DebugForcing, ForcedStatusesCountOnlyWithABitSet)
{
    DebugBattle_ForceApplyBadStatusUnit(5);
    EXPECT_EQ(Forcing().km_force_bad_status_enable, 1);
    EXPECT_EQ(DebugBattle_IsForceApplyBadStatusUnit(), 0);
    DebugBattle_ApplyBadStatusValueUnit(70);
    EXPECT_EQ(DebugBattle_IsForceApplyBadStatusUnit(), 1);
    DebugBattle_ForceApplyBadStatusUnit(0);
    EXPECT_EQ(DebugBattle_IsForceApplyBadStatusUnit(), 0);
}

TEST_F(DebugForcing, ForcedStatusesAreAppliedUpToTheStatusSheet)
{
    for (int32 Status : {0, 31, 50, 92})
        DebugBattle_ApplyBadStatusValueUnit(Status);
    // Statuses 0-31 land in bad_status1, 32-63 in bad_status2; 92 has no bit.
    struct FCase
    {
        int32 StatusRows;
        uint32 Word1, Word2;
    };
    // The two layouts differ: the forcing row packs 31 statuses a word, the unit's words 32.
    // Status 31 is therefore bit 0 of the second forcing word, but bit 31 of the unit's first.
    // Status 50 becomes bit 50 - 32 = 18 of the second.
    const uint32 Both = (1u << 0) | (1u << 31);
    // The number of status rows limits what is applied: with 40 rows status 50 is dropped, and
    // with none nothing is applied.
    for (const FCase& C :
         {FCase{93, Both, 1u << 18}, FCase{200, Both, 1u << 18}, FCase{40, Both, 0}, FCase{0, 0, 0}})
    {
        SCOPED_TRACE(testing::Message() << C.StatusRows << " status rows");
        Rows(PLANDTID_battle_status_unit, int32(sizeof(FQuorPlanDatabattle_status_unitSt)), C.StatusRows,
             false);
        FUnitBattleRow& Unit = *BattleRecord_UnitBattle(3);
        // Cleared per case, so that the shorter sheets are not judged by bits a longer one left
        // behind.
        Unit.km_bad_status1 = 0;
        Unit.km_bad_status2 = 0;
        DebugBattle_ForceApplyBadStatusUnitExec(3);
        EXPECT_EQ(uint32(Unit.km_bad_status1), C.Word1);
        EXPECT_EQ(uint32(Unit.km_bad_status2), C.Word2);
    }
}

TEST_F(DebugForcing, DropSwitchesOneByOneOrAllSix)
{
    // Number 0 addresses all six switches; 1 to 6 address one each in the order listed below, so 4
    // is rare2.
    DebugBattle_SetForceDropItem(0, 1);
    for (int32 (*Get)() :
         {DebugBattle_GetForceDrop_normal1, DebugBattle_GetForceDrop_normal2, DebugBattle_GetForceDrop_rare1,
          DebugBattle_GetForceDrop_rare2, DebugBattle_GetForceDrop_add1, DebugBattle_GetForceDrop_add2})
        EXPECT_EQ(Get(), 1);
    DebugBattle_SetForceDropItem(4, 0);
    EXPECT_EQ(DebugBattle_GetForceDrop_rare2(), 0);
    EXPECT_EQ(DebugBattle_GetForceDrop_rare1(), 1);
    const TArray<uint8> Before = Set->Sheets[PLANDTID_t_debug_varnik].Rows;
    // The raw setter takes neither 7 nor 0, so it lacks the "all six" meaning of 0. Most switches
    // are still 1 here, so a stray write of 0 would change the row.
    DebugBattle_SetForceDropItem_Raw(7, 0);
    DebugBattle_SetForceDropItem_Raw(0, 0);
    EXPECT_EQ(Set->Sheets[PLANDTID_t_debug_varnik].Rows, Before);
}

// The byte at Offset must equal the low byte of the value, and the getter shows the field's width
// and sign. 257 reads back as 1 from one byte, 255 as -1 from a signed byte, and 65535 as -1 from
// a signed 16-bit field, while 70000 survives whole in a wider one.
TEST_F(DebugForcing, PairsStoreLowBytesAndReadBackBySign)
{
    struct FCase
    {
        const char* Name;
        int32 (*Set)(int32);
        int32 (*Get)();
        int32 Offset, Value, Read;
    };
    const FCase Cases[] = {
        {"skip to result", DebugBattle_SetSkip2Result, DebugBattle_IsSkip2Result, 0, 257, 1},
        {"entry monster", DebugBattle_SetEntryMonsterUnitFix, DebugBattle_GetEntryMonsterUnitFix, 52, 70000,
         70000},
        {"entry level", DebugBattle_SetEntryMonsterLevelFix, DebugBattle_GetEntryMonsterLevel, 56, 65535, -1},
        {"drill count", DebugBattle_Drill_SetSaisyuCount, DebugBattle_Drill_GetSaisyuCount, 100, 3, 3},
        {"no game over", DebugBattle_SetForceNoGameOver, DebugBattle_GetForceNoGameOver, 102, 255, -1},
        {"first turn", DebugBattle_SetFirstTurnNo, DebugBattle_GetFirstTurnNo, 104, 12, 12},
        {"arts item", DebugBattle_ForceExp_SetArtsItem, DebugBattle_ForceExp_GetArtsItem, 109, 4, 4},
        {"guild clear", DebugBattle_Guild_SetClearId, DebugBattle_Guild_GetClearId, 114, -1, -1},
        {"reserve unit", DebugBattle_SetRRUnitId, DebugBattle_GetRRUnitId, 120, 6, 6},
        {"sequence delay", DebugBattle_SetSeqForceDelay, DebugBattle_GetSeqForceDelay, 124, 1, 1},
        {"bound attr", DebugBattle_AddBindVorlFix_attr, DebugBattle_GetAddBindVorl_attr, 70, 8, 8},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Starts each pair from the off row, so a value read back cannot stem from an earlier
        // case.
        DebugForcing_SetOff(Forcing());
        EXPECT_EQ(C.Set(C.Value), -1);
        EXPECT_EQ(C.Get(), C.Read);
        EXPECT_EQ(Set->Sheets[PLANDTID_t_debug_varnik].GetRow(0)[C.Offset], uint8(C.Value));
    }
    // The category-item and the arts-item pairs share their byte.
    DebugBattle_ForceExp_SetCategoryItem(9);
    EXPECT_EQ(DebugBattle_ForceExp_GetArtsItem(), 9);
    EXPECT_EQ(DebugBattle_SetForceRunningPlay(1), 0);
    EXPECT_EQ(DebugBattle_GetForceRunningPlay(), 1);
    // The bind fix is off while its values are all negative. A single value of 0 or more turns it
    // on, as the level 0 set next shows.
    DebugBattle_AddBindVorlFixAll(-1, -1, -1);
    EXPECT_EQ(DebugBattle_IsAddBindVorlFix(), 0);
    DebugBattle_AddBindVorlFix_lv(0);
    EXPECT_EQ(DebugBattle_IsAddBindVorlFix(), 1);
}

// One debug call has to reach both the offence and the defence menu, so each built-in is expected
// once. The last-frame value is kept in the built-in settings and not in the forcing row.
TEST_F(DebugForcing, CriticalTriggerMenuCallsReachTheMenuBuiltins)
{
    DebugBattle_MenuCtrl_CriticalTriggerAuto(3);
    EXPECT_EQ(Said("_DaxMenu_CriticalTriggerOffenceSetAuto"), 1);
    EXPECT_EQ(Said("_DaxMenu_CriticalTriggerDefenceSetAuto"), 1);
    DebugBattle_CriticalTriggerMenuSet(1);
    EXPECT_EQ(Said("_DaxMenu_CriticalTriggerOffenceSetDisp"), 1);
    EXPECT_EQ(Said("_DaxMenu_CriticalTriggerDefenceSetDisp"), 1);
    DebugBattle_SetCTAutoSuccessAtLastFrame(6);
    EXPECT_EQ(Builtin_GetSettings().CTAutoEndTrigger, 6);
}

TEST_F(DebugForcing, GameoverGoesToTheDefeatStep)
{
    // Views the raw row bytes through the struct, so the typed fields and Peek look at the same
    // memory. The reference depends on the sheet's storage staying in place during the test.
    auto& Main = *reinterpret_cast<FQuorPlanDatat_battle_mainworkSt*>(
        Set->Sheets[PLANDTID_t_battle_mainwork].GetRow(0));
    Main.km_battle_situation = 5;
    Main.km_battle_step = 7;
    DebugBattle_ForceGameover();
    EXPECT_EQ(Main.km_battle_situation, 0);
    EXPECT_EQ(Peek<int32>(PLANDTID_t_battle_mainwork, 0, 4), 33);
    // The forced version also resets the situation and tells the menu once, where
    // DebugBattle_SetBtlGameover below changes the step without a menu call.
    EXPECT_EQ(Said("_PellMenu_SetSituationNo"), 1);

    // Both the message log and the step are set back, so that the second function is judged by its
    // own effects.
    Output.Texts.clear();
    Main.km_battle_step = 7;
    DebugBattle_SetBtlGameover();
    EXPECT_EQ(Main.km_battle_step, 33);
    EXPECT_EQ(Said("_PellMenu_SetSituationNo"), 0);

    EXPECT_EQ(DebugBattle_SetBattleDefeatCount(4), 0);
    EXPECT_EQ(Peek<int32>(PLANDTID_t_battle_mainwork, 0, 1036), 4);
}

TEST_F(DebugForcing, ResetAllWritesResetValuesAndKeepsTheRest)
{
    // Puts a recognisable value into each byte, so that a field the reset skips can be told from
    // one it sets to 0.
    FillRow(PLANDTID_t_debug_varnik, 0, 0x77);
    Work(0).km_menu_auto_decide = 1;
    Work(0).km_debug_battle_on = 1;
    Work(0).km_debug_disp_mode = 2;
    Work(0).km_terminate_wait_count = 7;
    // This setting lives outside the sheets, so filling the row does not touch it and it needs its
    // own value.
    Builtin_GetSettings().CTAutoEndTrigger = 9;
    EXPECT_EQ(DebugBattle_ResetAll(), -1);
    EXPECT_EQ(Work(0).km_debug_battle_on, 0) << "the debug menu is off";
    EXPECT_EQ(DebugScript_GetDebugWindowID(), 0);
    EXPECT_EQ(Work(0).km_terminate_wait_count, 7) << "a count, not a switch: kept";

    const FForcingRow& R = Forcing();
    EXPECT_EQ(DebugBattle_IsSkip2Result(), 0);
    EXPECT_EQ(DebugBattle_IsBattleActionFix(), 0);
    EXPECT_EQ(DebugBattle_IsBattleReactionFix(), 0);
    EXPECT_EQ(DebugBattle_IsFixDamage(), 0);
    EXPECT_EQ(DebugBattle_GetFixCTStartRate(), -1);
    EXPECT_EQ(DebugBattle_GetFixCTAutoRate(), -1);
    EXPECT_EQ(DebugBattle_GetEntryMonsterUnionFix(), -1);
    EXPECT_EQ(DebugBattle_GetEntryMonsterUnitFix(), -1);
    EXPECT_EQ(DebugBattle_GetEntryMonsterLevel(), -1);
    EXPECT_EQ(DebugBattle_IsUnitRagdollFix(), 0);
    EXPECT_EQ(DebugBattle_GetUnitRagdollAngleFix(), 0);
    EXPECT_EQ(DebugBattle_GetTurnIncOnly(), 0);
    EXPECT_EQ(DebugBattle_GetCaptureFix(), 0);
    EXPECT_EQ(DebugBattle_GetVoiceOff(), 0);
    EXPECT_EQ(DebugBattle_IsAddBindVorlFix(), 0);
    EXPECT_EQ(R.km_force_bad_status_enable, 0);
    EXPECT_EQ(DebugBattle_GetFirstTurnNo(), 0);
    EXPECT_EQ(R.km_seq_force_cancel, 0);
    EXPECT_EQ(DebugBattle_GetSeqForceDelay(), 0);
    EXPECT_EQ(DebugBattle_GetForceRunningPlay(), 0);
    EXPECT_EQ(DebugBattle_GetMenuAutoDecide(), 0);
    EXPECT_EQ(Builtin_GetSettings().CTAutoEndTrigger, 0);
    EXPECT_EQ(R.km_fix_damage_pc_unit, 0);
    EXPECT_EQ(R.km_fix_damage_mons_union, 0);

    // Kept: the fields the reset does not write.
    EXPECT_EQ(Peek<uint16>(PLANDTID_t_debug_varnik, 0, 2), 0x7777); // action_fix_chara
    // The status bits outlive the reset, but the enable byte is cleared, so they have no effect
    // until forcing is enabled again.
    EXPECT_EQ(Peek<uint32>(PLANDTID_t_debug_varnik, 0, 80), 0x77777777u);
    // Goes byte by byte, so that a write a little too wide next to a reset field is found and
    // named by its offset.
    for (int32 Kept = 92; Kept <= 122; ++Kept)
    {
        if (Kept != 104 && Kept != 105) // first_turn_no is reset
        {
            EXPECT_EQ(Peek<uint8>(PLANDTID_t_debug_varnik, 0, Kept), 0x77) << "byte " << Kept;
        }
    }
}

// Only 255 turns the turn-only switch off and only a negative rate the
// automatic critical-trigger rate: 0 is on for both.
TEST_F(DebugForcing, RawZeroTurnsOnSwitchesWhoseOffValueIsNotZero)
{
    DebugForcing_SetOff(Forcing());
    EXPECT_EQ(DebugBattle_GetTurnIncOnly(), 0);
    EXPECT_EQ(DebugBattle_IsFixCTAutoRate(), 0);
    // Written straight into the row, because DebugBattle_SetTurnIncOnly would turn the 0 into 255.
    Forcing().km_turn_inc_only = 0;
    Forcing().km_ct_auto_rate_fix = 0;
    EXPECT_EQ(DebugBattle_GetTurnIncOnly(), 1);
    EXPECT_EQ(DebugBattle_IsFixCTAutoRate(), 1);
    EXPECT_EQ(DebugBattle_GetFixCTAutoRate(), 0);
}

TEST_F(DebugForcing, SequenceCancelGetterPrintsAndReads)
{
    DebugBattle_SetSeqForceCancel(1);
    EXPECT_EQ(DebugBattle_GetSeqForceCancel(), 1);
}

// Setters must do nothing and getters must fall back to their off results when the row cannot be
// used: 0 for switches, -1 for rates and ids, and the planned damage of 10 unchanged.
TEST_F(DebugForcing, WithoutTheForcingRowEverySwitchReadsOff)
{
    for (int32 Count : {0, 1})
    {
        SCOPED_TRACE(Count ? "row too narrow" : "no row");
        // The second pass has a row of 8 bytes. The action fix at bytes 1 to 5 would fit into it,
        // yet it still has to read off, so the whole row must be there before a field is used.
        Rows(PLANDTID_t_debug_varnik, Count ? 8 : int32(sizeof(FForcingRow)), Count);
        DebugBattle_SetBattleActionFix(-1, 100);
        DebugBattle_SetFixCTAutorate(50);
        DebugBattle_SetTurnIncOnly(1);
        EXPECT_EQ(DebugBattle_IsBattleActionFix(), 0);
        EXPECT_EQ(DebugBattle_GetFixCTAutoRate(), -1);
        EXPECT_EQ(DebugBattle_GetTurnIncOnly(), 0);
        EXPECT_EQ(DebugBattle_IsEntryMonsterUnionFix(), 0);
        EXPECT_EQ(DebugBattle_IsUnitRagdollFix(), 0);
        EXPECT_EQ(DebugBattle_GetFixDamage(3, 10), 10);
        EXPECT_EQ(DebugBattle_GetRRUnitId(), -1);
        EXPECT_EQ(DebugBattle_ResetAll(), -1);
    }
}
} // namespace
