// The AI's questions about units and unions: lock-up room, side attacks and
// rear assaults that can go on, the targetable unit, the leader's level,
// charges, action packs, battle-source keys and usable actions.
#include "Development/Src/QuorGame/Battle/Unit/BattleLogicTest.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleActionDataCases.h"

#include <string>
#include <vector>

namespace
{
using FSkillUsableRow = FQuorPlanDatat_unit_skill_usableSt;
using FLockupRow = FQuorPlanDatabattle_lockupSt;

// The set-up flags this status row as not targetable; a unit given this status is passed over when
// a target is picked.
constexpr int32 NO_TARGET_STATUS = 30;

// Player union 0 (units 0 and 1, party records 0 and 1) and monster union 8
// (units 40-42, monster rows 1 and 2).
class BattleLogicTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FUnitPcRow>(PLANDTID_unit_battle_pc, 3);
        Sheets->Rows<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 2);
        Sheets->EnterUnit(0, 0);
        Sheets->EnterUnit(1, 1);
        // Party record 0 points to character row 2, not row 0, so code that used the unit or
        // record number as the character row would read the wrong one.
        Sheets->Param(0).km_btl_pc_id = 2;
        Sheets->Param(1).km_btl_pc_id = 1;
        // Unit 40 gets monster row 1, while 41 and 42 share row 2. The battle-source key test
        // needs that shared row.
        for (int32 U : {40, 41, 42})
            Sheets->EnterUnit(U, -1, U == 40 ? 1 : 2);
        // -1 marks a free slot. Zero would not do, because 0 is the number of a real union and the
        // slot would count as taken.
        for (int32 N = 0; N < BATTLE_UNION_COUNT; ++N)
            for (s_char& Slot : Sheets->Union(N).km_lockup)
                Slot = -1;
        // Union 0 becomes the player side through its type: type 1 is marked as an ally below.
        // Union 8 is given no such type and plays the enemy, and the side attack and charge tests
        // depend on this difference.
        Sheets->Union(0).km_union_type = 1;
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 1).km_is_ally = 1;
        Sheets->Row<FStatusUnitRow>(PLANDTID_battle_status_unit, NO_TARGET_STATUS).km_logic_act_no_target = 1;
    }
    FUnitMonsterRow& Monster(int32 R)
    {
        return Sheets->Row<FUnitMonsterRow>(PLANDTID_unit_battle_monster, R);
    }
    FUnitPcRow& Pc(int32 R) { return Sheets->Row<FUnitPcRow>(PLANDTID_unit_battle_pc, R); }
    FSkillUsableRow& Usable(int32 R) { return Sheets->Row<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, R); }
    // The union's first Count lock-up slots hold a union.
    void Lockups(int32 Union, int32 Count, int32 Max)
    {
        FUnionBattleRow& R = Sheets->Union(Union);
        // All three slots are rewritten each time, so a case with fewer lock-ups leaves nothing
        // over from the one before.
        for (int32 Slot = 0; Slot < 3; ++Slot)
            R.km_lockup[Slot] = s_char(Slot < Count ? 0 : -1);
        R.km_lockup_max = s_char(Max);
    }
};

TEST_F(BattleLogicTest, MultiLockNeedsRoomForMoreThanOneLockup)
{
    struct FCase
    {
        int32 Used, Max, Expected;
    };
    // Two conditions must hold: the maximum is above 1 and a slot is still free. So 0 of 1 gives 0
    // although a slot is free, 1 of 2 gives 1, and 2 of 2 gives 0.
    const FCase Cases[] = {{0, 1, 0}, {0, 0, 0}, {0, 2, 1}, {1, 2, 1}, {2, 2, 0}, {2, 3, 1}, {3, 3, 0}};
    for (const FCase& C : Cases)
    {
        Lockups(8, C.Used, C.Max);
        EXPECT_EQ(L_BattleUnion_IsMultiLockEnable(8), C.Expected) << C.Used << "/" << C.Max;
    }
    for (int32 Bad : {-1, 16})
        EXPECT_EQ(L_BattleUnion_IsMultiLockEnable(Bad), 0) << Bad;
}

TEST_F(BattleLogicTest, SideAttackAndRearAssaultGoOnAgainstALockedTarget)
{
    // battle_lockup: 11/12 side attacks, 13/14 rear assaults; odd codes the player side's.
    Sheets->Rows<FLockupRow>(PLANDTID_battle_lockup, 15);
    for (int32 Code = 11; Code <= 14; ++Code)
    {
        FLockupRow& R = Sheets->Row<FLockupRow>(PLANDTID_battle_lockup, Code);
        // Type 2 is a side attack and type 1 a rear assault. The direction below tells which side
        // performs it: 1 for odd codes, 2 for even ones.
        R.km_type = u_char(Code <= 12 ? 2 : 1);
        R.km_direction = u_char(Code % 2 ? 1 : 2);
    }
    struct FCase
    {
        int32 Used, Max, Situation; // of the pair (0, 8)
        int32 Side, Rear;
    };
    // A side attack goes on only if the target is already locked and has room for another: 1 of 2
    // passes, 1 of 1 does not. A rear assault needs the existing lock-up but ignores the maximum,
    // so 1 of 1 still passes.
    const FCase Cases[] = {
        {1, 2, 11, 1, 0}, {1, 2, 13, 0, 1}, {1, 1, 11, 0, 0},
        {1, 1, 13, 0, 1},                   // one lock-up at most: only the rear assault goes on
        {0, 3, 11, 0, 0}, {0, 3, 13, 0, 0}, // the target is locked by nobody
        {1, 2, 0, 0, 0},  {1, 2, 12, 0, 0}, {1, 2, 14, 0, 0}, // plain, or the target's side performs
    };
    for (const FCase& C : Cases)
    {
        Lockups(8, C.Used, C.Max);
        // The code is stored in both unions of the pair, each under the other's number, so the two
        // rows agree on the situation.
        Sheets->Union(0).km_lockup_situation[8] = s_short(C.Situation);
        Sheets->Union(8).km_lockup_situation[0] = s_short(C.Situation);
        EXPECT_EQ(L_BattleUnion_IsSideAttackContinueEnable(0, 8), C.Side)
            << C.Used << "/" << C.Max << " " << C.Situation;
        EXPECT_EQ(L_BattleUnion_IsRearAssaultContinueEnable(0, 8), C.Rear)
            << C.Used << "/" << C.Max << " " << C.Situation;
    }
    EXPECT_EQ(L_BattleUnion_IsSideAttackContinueEnable(0, 16), 0);
    EXPECT_EQ(L_BattleUnion_IsRearAssaultContinueEnable(0, -1), 0);
}

TEST_F(BattleLogicTest, TargetableUnitSkipsNoTargetStatusesAndFallsBackToTheLeader)
{
    // The units are tried in their order in the union, so the leader, 40, comes first while
    // nothing bars it.
    EXPECT_EQ(L_BattleUnion_GetTargetableUnit(8), 40);
    Builtins->SetUnitStatus(40, NO_TARGET_STATUS);
    EXPECT_EQ(L_BattleUnion_GetTargetableUnit(8), 41);
    Builtins->SetUnitStatus(41, NO_TARGET_STATUS);
    Builtins->SetUnitStatus(42, NO_TARGET_STATUS);
    EXPECT_EQ(L_BattleUnion_GetTargetableUnit(8), 40) << "all untargetable: the leader";
    // Units 41 and 42 still have the barring status, so without a leader there is nothing left to
    // fall back on.
    Sheets->Union(8).km_unit_id0 = -1;
    EXPECT_EQ(L_BattleUnion_GetTargetableUnit(8), -1) << "no leader either";
    EXPECT_EQ(L_BattleUnion_GetTargetableUnit(9), -1) << "an empty union";
    // An empty union or a missing leader is an ordinary answer here and must not raise an assert.
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});
}

TEST_F(BattleLogicTest, LeaderLevelOfAUnitInUse)
{
    Sheets->Unit(40).km_btl_lv = 12;
    // Unit 45 has a row and a monster but no model, which sets it apart from unit 3, which was
    // never entered. Both count as not in use and give -1.
    Sheets->EnterUnit(45, -1, 1);
    Sheets->Unit(45).km_is_entry_model = 0; // no model yet
    struct FCase
    {
        int32 Leader, Expected;
    };
    for (const FCase& C : {FCase{40, 12}, FCase{-1, -1}, FCase{80, -1}, FCase{3, -1}, FCase{45, -1}})
    {
        // The level is looked up through the union's leader id, so changing this one field is
        // enough to point union 8 at each unit in turn.
        Sheets->Union(8).km_unit_id0 = s_short(C.Leader);
        EXPECT_EQ(L_BattleUnion_GetLeaderLv(8), C.Expected) << C.Leader;
    }
    EXPECT_EQ(L_BattleUnion_GetLeaderLv(16), -1);
}

TEST_F(BattleLogicTest, ChargeLocksAUnionOfTheOtherSide)
{
    struct FCase
    {
        const char* Name;
        int32 Union, Other, Situation;
        bool bOtherEnabled;
        int32 Expected;
    };
    // Code 17 is a charge by the player side and 18 one by the enemy side. A union is locked only
    // when the charge comes from the side opposite its own and the charging union is still
    // enabled; code 11 names another kind of lock-up and does not count.
    const FCase Cases[] = {
        {"enemy charged by the player", 8, 0, 17, true, 1},
        {"enemy with an enemy-side charge", 8, 0, 18, true, 0},
        {"player charged by the enemy", 0, 8, 18, true, 1},
        {"player with a player-side charge", 0, 8, 17, true, 0},
        {"the charging union left", 8, 0, 17, false, 0},
        {"a side attack", 8, 0, 11, true, 0},
    };
    for (const FCase& C : Cases)
    {
        FUnionBattleRow& R = Sheets->Union(C.Union);
        // Every entry is cleared so that the case's own partner is the only one that can lock the
        // union.
        for (s_short& S : R.km_lockup_situation)
            S = 0;
        R.km_lockup_situation[C.Other] = s_short(C.Situation);
        Sheets->Union(C.Other).km_is_enable = C.bOtherEnabled ? 1 : 0;
        EXPECT_EQ(L_BattleUnion_IsRaidLocked(C.Union), C.Expected) << C.Name;
        // The unions trade roles between cases, so a disabled one is switched on again before it
        // can affect the next.
        Sheets->Union(C.Other).km_is_enable = 1;
    }
    EXPECT_EQ(L_BattleUnion_IsRaidLocked(-1), 0);
}

TEST_F(BattleLogicTest, ActionPacksOfTheMonsterOrCharacterRow)
{
    const s_short MonsterPacks[4] = {3, -1, 7, -1};
    // The character's only pack sits in the last slot, so the existence check further down
    // succeeds only if it looks through all four.
    const s_short PcPacks[4] = {-1, -1, -1, 9};
    std::copy(std::begin(MonsterPacks), std::end(MonsterPacks), Monster(1).km_action_pack);
    std::copy(std::begin(PcPacks), std::end(PcPacks), Pc(2).km_action_pack);
    for (s_short& P : Monster(2).km_action_pack)
        P = -1;
    for (s_short& P : Pc(1).km_action_pack)
        P = -1;
    struct FCase
    {
        int32 Unit, Pack, Expected;
    };
    // Unit 40 reads monster row 1, so pack 2 gives 7. Unit 0 goes through party record 0 to
    // character row 2, so pack 3 gives 9. A pack number outside 0 to 3 gives -1, the same as an
    // empty slot.
    const FCase Cases[] = {{40, 0, 3}, {40, 2, 7}, {40, 3, -1}, {40, 4, -1}, {40, -1, -1},
                           {0, 3, 9},  {0, 0, -1}, {41, 0, -1}, {80, 0, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(L_BattleUnit_GetActionPack(C.Unit, C.Pack), C.Expected) << C.Unit << " " << C.Pack;
    EXPECT_EQ(L_BattleUnit_IsExistActionPack(40), 1);
    EXPECT_EQ(L_BattleUnit_IsExistActionPack(0), 1);
    EXPECT_EQ(L_BattleUnit_IsExistActionPack(41), 0) << "every pack -1";
    EXPECT_EQ(L_BattleUnit_IsExistActionPack(1), 0);
    // Unit 42 stays in use but its monster row no longer exists, and the answer is 0, as for a
    // unit without packs.
    Sheets->Unit(42).km_id_mons = 9; // past the sheet
    EXPECT_EQ(L_BattleUnit_IsExistActionPack(42), 0);
}

TEST_F(BattleLogicTest, UnitOfABattleSourceKey)
{
    // Unit 43 is the only one with monster row 3, so its key finds nothing once its model is taken
    // away.
    Sheets->EnterUnit(43, -1, 3);
    Sheets->Unit(43).km_is_entry_model = 0; // not in use
    struct FCase
    {
        int32 Key, Expected;
    };
    // A key joins a table and a row. Units 41 and 42 both match monster row 2, and the lower
    // number is returned. The characters key also has row 2 but names another table, so it must
    // not match by row alone.
    const FCase Cases[] = {
        {Common_MakeGlobalKey(PLANDTID_unit_battle_monster, 2), 41},
        {Common_MakeGlobalKey(PLANDTID_unit_battle_monster, 1), 40},
        {Common_MakeGlobalKey(PLANDTID_unit_battle_pc, 1), 1},
        {Common_MakeGlobalKey(PLANDTID_unit_battle_monster, 3), -1},
        {Common_MakeGlobalKey(PLANDTID_unit_characters, 2), -1},
        {-1, -1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(L_BattleUnit_GetUnitIndex_From_BTL_XX_Global(C.Key), C.Expected) << std::hex << C.Key;
}

TEST_F(BattleLogicTest, UsableActionsSkipSwitchedOffEntries)
{
    Sheets->Param(0).km_skill_usable = 1;
    Sheets->Param(1).km_skill_usable = -1;
    FSkillUsableRow& List = Usable(1);
    for (s_short& A : List.km_action)
        A = -1;
    List.km_action[0] = 5;
    List.km_action[1] = 6;
    // Only the value 1 switches an entry off; the 2 set on the third entry leaves it usable.
    List.km_not_use[1] = 1;
    List.km_action[2] = 8;
    List.km_not_use[2] = 2;
    struct FCase
    {
        int32 Unit, Index, Expected;
    };
    // The index is a place in the list, and switched-off entries are not closed up: index 1 gives
    // -1 while index 2 still gives 8. A caller going through the list must therefore not stop at
    // the first -1.
    const FCase Cases[] = {{0, 0, 5},    {0, 1, -1},  {0, 2, 8},  {0, 3, -1}, {0, 199, -1},
                           {0, 200, -1}, {0, -1, -1}, {1, 0, -1}, {2, 0, -1}, {80, 0, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(L_BattleUnit_GetUsableActionPC(C.Unit, C.Index), C.Expected) << C.Unit << " " << C.Index;
    Sheets->Param(0).km_skill_usable = 2; // past the sheet
    EXPECT_EQ(L_BattleUnit_GetUsableActionPC(0, 0), -1);
}
TEST(BattleLogicTestTable, EveryFunctionIsRegisteredWithItsArgumentCount)
{
    // The counts match the arguments passed in the tests above, such as two for the pair of
    // unions. Changing a function's parameters means changing its registration and this list
    // together.
    ExpectRegistered({{"L_BattleUnion_IsSideAttackContinueEnable", 2},
                      {"L_BattleUnion_IsRearAssaultContinueEnable", 2},
                      {"L_BattleUnion_IsMultiLockEnable", 1},
                      {"L_BattleUnion_GetTargetableUnit", 1},
                      {"L_BattleUnion_GetLeaderLv", 1},
                      {"L_BattleUnion_IsRaidLocked", 1},
                      {"L_BattleUnit_GetActionPack", 2},
                      {"L_BattleUnit_IsExistActionPack", 1},
                      {"L_BattleUnit_GetUnitIndex_From_BTL_XX_Global", 1},
                      {"L_BattleUnit_GetUsableActionPC", 2}});
}

} // namespace
