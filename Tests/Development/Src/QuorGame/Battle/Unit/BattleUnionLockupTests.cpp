// Union lock-ups: mutual slots, the symmetric situation matrix and its
// release rules, the upkeep at turn start, menu end and sequence end, and the
// situation predicates.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Situation pairs (a, b) -> code; every other pair holds 0.
using FMatrix = std::map<std::pair<int32, int32>, int32>;

constexpr int32 EnemyType = 3;

// Tests work on raw sheet rows: a case writes slots and situation codes directly through the
// helpers, runs one function of the unit under test, and reads the rows back. Writing directly
// matters, because the production setters would apply the release rules that are being tested.
class BattleUnionLockup : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->LockupSituations();
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& R = Sheets->Union(U);
            // -1 marks a free slot. It has to be written explicitly, because a zeroed slot would
            // read as a lock-up with union 0.
            std::fill(std::begin(R.km_lockup), std::end(R.km_lockup), s_char(-1));
            std::fill(std::begin(R.km_lockup_release), std::end(R.km_lockup_release), s_char(-1));
            // Zero would likewise mean "aims at union 0", so every union starts without a second
            // target. The turn start test relies on this for an enemy union that aims at nothing.
            R.km_sub_target_union_id = -1;
            // Type 0 is the row whose ally flag was just set, so party unions are allies and all
            // later unions get the enemy type.
            R.km_union_type = s_short(U < PARTY_UNION_COUNT ? 0 : EnemyType);
        }
    }

    // A fresh set of sheets for the next case of a table.
    void Fresh()
    {
        // GoogleTest runs SetUp once per test, not once per table row. Without this pair of calls,
        // codes, slots and flags of one case would still be there for the next.
        TearDown();
        SetUp();
    }
    void Enable(std::initializer_list<int32> Unions)
    {
        for (int32 U : Unions)
            Sheets->Union(U).km_is_enable = 1;
    }
    // Writes both cells of each pair, so the order inside a key is free: {9, 1} and {1, 9} give
    // the same matrix. Cells that are not listed keep their value, so repeated calls add up, as
    // the acceptance test uses.
    void Place(const FMatrix& M)
    {
        for (const auto& [Pair, Code] : M)
        {
            Sheets->Union(Pair.first).km_lockup_situation[Pair.second] = s_short(Code);
            Sheets->Union(Pair.second).km_lockup_situation[Pair.first] = s_short(Code);
        }
    }
    // Takes the first free slot on each side, so the order of calls fixes the positions: Lock(3,
    // 9) then Lock(4, 9) leaves union 9 with 3, 4, -1. Both unions need a free slot beforehand,
    // since the search result is used as it comes.
    void Lock(int32 A, int32 B)
    {
        auto Put = [](FUnionBattleRow& R, int32 V)
        { *std::find(R.km_lockup, R.km_lockup + 3, -1) = s_char(V); };
        Put(Sheets->Union(A), B);
        Put(Sheets->Union(B), A);
    }
    // The whole matrix, checked symmetric, as pairs a < b.
    FMatrix Matrix()
    {
        FMatrix Out;
        for (int32 A = 0; A < BATTLE_UNION_COUNT; ++A)
            for (int32 B = 0; B < BATTLE_UNION_COUNT; ++B)
            {
                const int32 Code = Sheets->Union(A).km_lockup_situation[B];
                // Every ordered pair is visited, so a code written on one side only fails here,
                // even in tests that never look at that pair.
                EXPECT_EQ(Code, Sheets->Union(B).km_lockup_situation[A]) << A << " / " << B;
                // Each pair is kept once, under the smaller index. Expected maps must use the same
                // key order, or equal matrices compare as different.
                if (Code != 0 && A <= B)
                    Out[{A, B}] = Code;
            }
        return Out;
    }
    // Returns the three entries in place, free ones included, so comparisons also pin down which
    // slot an entry sits in.
    std::vector<int32> Slots(int32 U, bool bRelease = false)
    {
        const s_char* S = bRelease ? Sheets->Union(U).km_lockup_release : Sheets->Union(U).km_lockup;
        return {S[0], S[1], S[2]};
    }
};

// In these cases 11, 13 and 15 belong to the player side and 12, 14 and 16 to the enemy side. What
// a new code ends depends on its kind: a side, rear or massive code ends the caster's own ones
// with other unions, a plain code ends those of the target's side.
TEST_F(BattleUnionLockup, SettingASituationReleasesWhatItReplaces)
{
    struct FCase
    {
        const char* Name;
        // Before and After may name a pair in either order; the loop below sorts the keys of
        // After. Pairs missing from After must read 0, so each case also states what is released.
        FMatrix Before;
        int32 Caster, Target, Situation;
        FMatrix After;
    };
    const FCase Cases[] = {
        {"a new rear assault ends the caster's side attack on another union",
         {{{2, 10}, 11}, {{2, 4}, 3}},
         2,
         9,
         13,
         {{{2, 9}, 13}, {{2, 4}, 3}}},
        {"the same partner keeps only the newest code", {{{2, 9}, 11}}, 2, 9, 15, {{{2, 9}, 15}}},
        {"a massive strike ends the enemy caster's codes too",
         {{{9, 1}, 12}, {{9, 3}, 16}},
         9,
         2,
         14,
         {{{2, 9}, 14}}},
        {"a plain code ends the side, rear and massive codes of the target's side",
         {{{2, 10}, 11}, {{2, 11}, 13}, {{2, 12}, 15}, {{2, 13}, 12}},
         9,
         2,
         3,
         {{{2, 9}, 3}, {{2, 13}, 12}}},
        {"for an enemy target the enemy side's codes end",
         {{{9, 1}, 12}, {{9, 3}, 11}},
         2,
         9,
         8,
         {{{2, 9}, 8}, {{3, 9}, 11}}},
        {"codes 5 and 6 release nothing", {{{2, 10}, 11}}, 2, 9, 5, {{{2, 10}, 11}, {{2, 9}, 5}}},
        {"clearing a pair releases nothing", {{{2, 9}, 11}, {{2, 10}, 13}}, 2, 9, 0, {{{2, 10}, 13}}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Fresh();
        Place(C.Before);
        // The result is -1 here and for bad arguments too, so it says nothing about success. Only
        // the matrix and the assert log do.
        EXPECT_EQ(BattleUnion_SetLockUpSituation_Direct(C.Caster, C.Target, C.Situation), -1);
        FMatrix Expected;
        // Puts the smaller index first, as Matrix() does: {9, 2} would become {2, 9}.
        for (const auto& [Pair, Code] : C.After)
            Expected[{std::min(Pair.first, Pair.second), std::max(Pair.first, Pair.second)}] = Code;
        // Comparing the whole matrix catches a code released by mistake as well as one that was
        // wrongly kept.
        EXPECT_EQ(Matrix(), Expected);
        EXPECT_TRUE(Builtins->FailedAsserts().empty());
    }
}

// Valid union indices are 0 to 15, so 16 and -1 lie just outside on either end. Each bad call adds
// one report, and the matrix is compared before the third call, whose unions are valid and whose
// code is not.
TEST_F(BattleUnionLockup, SituationChangesReportBadArgumentsAndStayInTheMatrix)
{
    EXPECT_EQ(BattleUnion_SetLockUpSituation_Direct(2, 16, 3), -1);
    EXPECT_EQ(BattleUnion_SetLockUpSituation_Direct(-1, 3, 3), -1);
    EXPECT_EQ(Matrix(), FMatrix{});
    BattleUnion_SetLockUpSituation_Direct(2, 9, -1);
    const std::vector<std::string> Reports = Builtins->FailedAsserts();
    // ASSERT rather than EXPECT, because the next line reads index 2 and must not run on a shorter
    // list.
    ASSERT_EQ(Reports.size(), 3u);
    // The log holds the format string without its arguments, so the union numbers cannot be
    // checked here.
    EXPECT_EQ(Reports[2], "Invalid lockup type detected(%d <> %d)\n");
}

TEST_F(BattleUnionLockup, LockUpsAreMutualAndAFullSideWritesNothing)
{
    BattleUnion_SetLockUp_Direct(3, 9);
    BattleUnion_SetLockUp_Direct(3, 10);
    EXPECT_EQ(Slots(3), (std::vector<int32>{9, 10, -1}));
    // The caster is entered in the target's row by the same call, so one call per pair is enough.
    EXPECT_EQ(Slots(9), (std::vector<int32>{3, -1, -1}));
    EXPECT_EQ(BattleUnion_GetLockupCount(3), 2);
    EXPECT_EQ(BattleUnion_IsLockUp2Target(10, 3), 1);
    // Unions 9 and 10 are both locked up with 3, but that does not lock them up with each other.
    EXPECT_EQ(BattleUnion_IsLockUp2Target(10, 9), 0);

    // Fills all three slots of union 11, so that the next lock-up finds room on the caster's side
    // only.
    Lock(11, 4);
    Lock(11, 5);
    Lock(11, 6);
    BattleUnion_SetLockUp_Direct(3, 11);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Invalid target slot detected.\n"});
    // Had the caster's slot been written before the target's was checked, union 3 would now hold
    // 11 without being held by it, breaking mutuality.
    EXPECT_EQ(Slots(3), (std::vector<int32>{9, 10, -1})) << "the caster keeps its free slot";
    // Slot indices run from 0 to 2. Outside them the getters give -1, the same value as a free
    // slot, so only the report tells the two apart.
    EXPECT_EQ(BattleUnion_GetLockUp(3, 3), -1);
    EXPECT_EQ(BattleUnion_GetLockupRelease(3, -1), -1);
    // One report for the full target and one for each of the two bad slot indices.
    EXPECT_EQ(Builtins->FailedAsserts().size(), 3u);
}

TEST_F(BattleUnionLockup, ReleaseBreaksAwayFromEveryPartnerAndLetsThemReplan)
{
    // Unions 9 and 10 plan an attack on union 3 with AP reserved; the AI's
    // check of a partner that lost nothing folds the reservation into its
    // forecast.
    for (int32 Unit : {15, 45, 50})
        Sheets->EnterUnit(Unit, -1, 0);
    // Each union owns five unit rows, so units 15, 45 and 50 entered above are the first rows of
    // unions 3, 9 and 10. Both partners get identical plans, so any difference afterwards comes
    // from the turn end flag alone.
    for (int32 Partner : {9, 10})
    {
        FUnionBattleRow& R = Sheets->Union(Partner);
        R.km_command = 0;
        R.km_target_union_id = R.km_sub_target_union_id = 3;
        R.km_logic_target_union_id = -1;
        R.km_ap_forecast = 10;
        R.km_ap_reservation = 4;
    }
    Sheets->Union(10).km_is_turn_end = 1;
    Lock(3, 9);
    Lock(3, 10);
    // Union 12 shares a situation with union 3 but no lock-up slot, which shows that the release
    // follows the slots and not the matrix.
    Place({{{3, 9}, 3}, {{3, 10}, 11}, {{3, 12}, 5}});
    // The result counts the partners released.
    EXPECT_EQ(BattleUnion_ReleaseLockup2(3), 2);
    for (int32 Partner : {9, 10})
    {
        EXPECT_EQ(Slots(Partner), (std::vector<int32>{-1, -1, -1}));
        // The partner remembers whom it was released from. The release list is what
        // BattleUnion_IsLockupReleasedTarget answers from further down.
        EXPECT_EQ(Slots(Partner, true), (std::vector<int32>{3, -1, -1}));
    }
    EXPECT_EQ(Slots(3), (std::vector<int32>{-1, -1, -1}));
    EXPECT_EQ(Matrix(), (FMatrix{{{3, 12}, 5}})) << "only the partners' situations end";
    // The reservation of 4 is added back to the forecast of 10, and is then emptied so that it
    // cannot be counted twice.
    EXPECT_EQ(Sheets->Union(9).km_ap_forecast, 14) << "checked by the AI";
    EXPECT_EQ(Sheets->Union(9).km_ap_reservation, 0);
    EXPECT_EQ(Sheets->Union(10).km_ap_reservation, 4) << "union 10 has ended its turn";
    EXPECT_EQ(BattleUnion_IsLockupReleasedTarget(9, 3), 1);

    BattleUnion_ClearLockupRelease();
    EXPECT_EQ(Slots(9, true), (std::vector<int32>{-1, -1, -1}));
    // An index outside the record releases nobody, and the count is 0.
    EXPECT_EQ(BattleUnion_ReleaseLockup2(-1), 0);
    EXPECT_EQ(BattleUnion_ReleaseLockup2(16), 0);
}

// Both faults are set up at once: the partner does not hold the caster, and its three release
// entries are taken. Each is reported, but neither stops the release.
TEST_F(BattleUnionLockup, ReleaseReportsAOneSidedSlotAndAFullReleaseList)
{
    Sheets->Union(3).km_lockup[0] = 9; // 9 does not hold 3
    Sheets->Union(9).km_lockup_release[0] = 1;
    Sheets->Union(9).km_lockup_release[1] = 2;
    Sheets->Union(9).km_lockup_release[2] = 4;
    // Still counts one partner, because the caster's own slot was occupied.
    EXPECT_EQ(BattleUnion_ReleaseLockup2(3), 1);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"No lockup target found.(Error)\n",
                                        "No lockup release slot found.(Error)\n"}));
    // A full list keeps its entries; the new release is dropped instead of pushing out an older
    // one.
    EXPECT_EQ(Slots(9, true), (std::vector<int32>{1, 2, 4}));
    EXPECT_EQ(Slots(3), (std::vector<int32>{-1, -1, -1}));
}

// Three ways to end lock-ups, from two-sided to one-sided. The first two also make the partners
// let go, the last touches only the union's own row.
TEST_F(BattleUnionLockup, DissolvingAUnionEndsBothSides)
{
    Lock(3, 9);
    Lock(4, 9);
    Place({{{3, 9}, 3}, {{3, 12}, 13}, {{4, 9}, 4}});
    BattleUnion_SetUnLockupAnimate(3);
    EXPECT_EQ(Slots(3), (std::vector<int32>{-1, -1, -1}));
    // Slots are not moved up: 3 leaves position 0 and 4 stays at position 1. Code that walks the
    // slots must therefore not stop at the first -1.
    EXPECT_EQ(Slots(9), (std::vector<int32>{-1, 4, -1}));
    // The situation with union 12 ends as well, although 12 was never a lock-up partner of 3.
    EXPECT_EQ(Matrix(), (FMatrix{{{4, 9}, 4}}));

    // Unlocking: the others let go of the union and its situations end.
    BattleUnion_SetUnLockup(9);
    EXPECT_EQ(Slots(4), (std::vector<int32>{-1, -1, -1}));
    EXPECT_EQ(Matrix(), FMatrix{});

    // Clearing is one-sided: the partner keeps its entries.
    Lock(5, 10);
    Place({{{5, 10}, 3}});
    BattleUnion_ClearLockupAll(5);
    EXPECT_EQ(Slots(5), (std::vector<int32>{-1, -1, -1}));
    // The cells are read one by one because the matrix is now deliberately asymmetric, and
    // Matrix() would fail on it.
    EXPECT_EQ(Sheets->Union(5).km_lockup_situation[10], 0);
    EXPECT_EQ(Sheets->Union(10).km_lockup_situation[5], 3);
    EXPECT_EQ(Slots(10), (std::vector<int32>{5, -1, -1}));
}

// One-sided codes become plain ones between active unions: 7 turns into 3 for the pair 1 and 9,
// and 18 into 4 for 2 and 10.
TEST_F(BattleUnionLockup, OneSidedSituationsTurnIntoPlainOnes)
{
    // Unions 3 and 12 stay disabled on purpose. Each is the partner in one of the pairs that must
    // not change.
    Enable({1, 2, 9, 10, 11});
    Builtins->SetUnionStatus(11, 2);
    Place({{{1, 9}, 7}, {{2, 10}, 18}, {{2, 12}, 11}, {{11, 3}, 17}});
    BattleUnion_Refresh_OnesidedLockupSituation();
    // 2 -> 10 = 4 ends the enemy side's codes of union 10 only; union 11 has
    // escaped, but its partner 3 is not active either, so 17 stays.
    EXPECT_EQ(Matrix(), (FMatrix{{{1, 9}, 3}, {{2, 10}, 4}, {{2, 12}, 11}, {{3, 11}, 17}}));
    const std::vector<std::string> Traces = Builtins->Traces();
    // One trace per converted pair. A refresh that handled both cells of a pair separately would
    // log four.
    EXPECT_EQ(std::count(Traces.begin(), Traces.end(), "LockupSituationRefresh(%d -> %d = %d)\n"), 2);
}

// The two sides follow different rules. A player side code needs a target that is locked up, alive
// and enabled; an enemy side code survives a free target and ends only when the target is dead or
// disabled.
TEST_F(BattleUnionLockup, SequenceEndDropsSituationsWhoseTargetIsGone)
{
    struct FCase
    {
        const char* Name;
        // Caster is the row the code is read from, which need not be the performer. In the last
        // case 12 stands between 1 and 9, so 9 performs it on 1; judged as a code of union 1 it
        // would end, since 9 is free.
        int32 Caster, Target, Code;
        bool bTargetLocked, bTargetDead, bTargetEnabled;
        bool bKept;
    };
    const FCase Cases[] = {
        {"player side, target broke free", 1, 9, 11, false, false, true, false},
        {"player side, target still locked up", 1, 9, 13, true, false, true, true},
        {"player side, target dead", 1, 9, 15, true, true, true, false},
        {"enemy side, target broke free", 9, 1, 12, false, false, true, true},
        {"enemy side, target dead", 9, 1, 14, false, true, true, false},
        {"enemy side, target disabled", 9, 1, 16, false, false, false, false},
        {"another side's code is left to its performer", 1, 9, 12, false, false, true, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Fresh();
        // Unions 5 and 12 are enabled as possible lock-up partners for the target, so that the
        // lock-up is with an active union.
        Enable({C.Caster, C.Target, 5, 12});
        // Must come after Enable, which has just switched the target on.
        Sheets->Union(C.Target).km_is_enable = u_char(C.bTargetEnabled);
        if (C.bTargetLocked)
            Lock(C.Target, C.Target < 8 ? 12 : 5);
        if (C.bTargetDead)
            Builtins->SetUnionStatus(C.Target, 1);
        Place({{{C.Caster, C.Target}, C.Code}});
        BattleUnion_Refresh_LockupSituation_At_SequenceEnd();
        EXPECT_EQ(Sheets->Union(C.Caster).km_lockup_situation[C.Target], C.bKept ? C.Code : 0);
        // Called only for its symmetry check; the result is not needed.
        Matrix();
    }
}

// A side attack survives the end of the menu only if the partner is locked up and the union's
// command locks up. The first case has the command but no lock-up, the last the lock-up but no
// command, so each condition is shown to be needed.
TEST_F(BattleUnionLockup, MenuEndDropsSituationsOfAFreePair)
{
    struct FCase
    {
        const char* Name;
        bool bPartnerLocked;
        int32 LockupEnable;
        bool bKept;
    };
    const FCase Cases[] = {
        {"both free", false, 1, false},
        {"partner locked, command locks up", true, 1, true},
        {"partner locked, command does not", true, 0, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Fresh();
        Enable({1, 9});
        Sheets->Union(1).km_lockup_enable = s_char(C.LockupEnable);
        if (C.bPartnerLocked)
            Lock(9, 4);
        // The plain code with union 10 is the control: neither union has a lock-up there, yet it
        // must stay.
        Place({{{1, 9}, 11}, {{1, 10}, 3}});
        BattleUnion_Refresh_NoMeanLockupSituationSideRear();
        EXPECT_EQ(Sheets->Union(1).km_lockup_situation[9], C.bKept ? 11 : 0);
        EXPECT_EQ(Sheets->Union(1).km_lockup_situation[10], 3) << "plain codes stay";
    }
}

// An aimer is a union whose second target is the struck one. With four the codes stay; with three
// all four end, including those of the unions that still aim.
TEST_F(BattleUnionLockup, TurnStartKeepsAMassiveStrikeOfFourAimers)
{
    struct FCase
    {
        int32 Aimers;
        bool bKept;
    };
    for (const FCase& C : {FCase{4, true}, FCase{3, false}})
    {
        SCOPED_TRACE(testing::Message() << C.Aimers << " aimers");
        Fresh();
        Enable({0, 1, 2, 3, 9});
        // The codes are mixed on purpose: side, rear and massive codes count together towards the
        // four.
        const int32 Codes[] = {11, 13, 15, 11};
        for (int32 U = 0; U < 4; ++U)
        {
            Place({{{U, 9}, Codes[U]}});
            // With three aimers, union 3 turns to union 10 while its code still points at 9.
            Sheets->Union(U).km_sub_target_union_id = s_short(U < C.Aimers ? 9 : 10);
        }
        Place({{{9, 12}, 12}}); // the enemy side's own code is not the player side's to end
        // The argument 1 limits the pass to the player side. The result is 1 whether the codes are
        // kept or not.
        EXPECT_EQ(_BattleUnion_Refresh_TurnStart_SideRearMassive_Raw(1), 1);
        for (int32 U = 0; U < 4; ++U)
            EXPECT_EQ(Sheets->Union(U).km_lockup_situation[9], C.bKept ? Codes[U] : 0) << U;
        EXPECT_EQ(Sheets->Union(9).km_lockup_situation[12], 12);
    }
    // Both sides: the free enemy union aims at nothing and loses its code.
    Fresh();
    Enable({9});
    Place({{{9, 12}, 12}});
    BattleUnion_Refresh_TurnStart_SideRearMassive();
    EXPECT_EQ(Sheets->Union(9).km_lockup_situation[12], 0);
}

// The same pair, 1 and 9, is used for every code, so the code alone decides who performs and who
// suffers: 11 makes union 1 the side attacker, 12 makes it union 9.
TEST_F(BattleUnionLockup, SituationPredicatesFollowTheTypeAndTheSide)
{
    struct FCase
    {
        int32 Code;
        int32 Performer, Victim; // -1: none
        // The four functions of one kind of attack, held as pointers so that one loop can check
        // them all: is it performing, on whom, on this union, and is it suffering.
        int32 (*Is)(int32);
        int32 (*GetTarget)(int32);
        int32 (*Is2Target)(int32, int32);
        int32 (*IsDone)(int32);
    };
    const FCase Cases[] = {
        {11, 1, 9, BattleUnion_IsSideAttack, BattleUnion_GetSideAttackTarget, BattleUnion_IsSideAttack2Target,
         BattleUnion_IsSideAttacked},
        {12, 9, 1, BattleUnion_IsSideAttack, BattleUnion_GetSideAttackTarget, BattleUnion_IsSideAttack2Target,
         BattleUnion_IsSideAttacked},
        {13, 1, 9, BattleUnion_IsRearAssault, BattleUnion_GetRearAssaultTarget,
         BattleUnion_IsRearAssault2Target, BattleUnion_IsRearAssaulted},
        {16, 9, 1, BattleUnion_IsMassiveStrike, BattleUnion_GetMassiveStrikeTarget,
         BattleUnion_IsMassiveStrike2Target, BattleUnion_IsMassiveStruck},
        {3, -1, -1, BattleUnion_IsMassiveStrike, BattleUnion_GetMassiveStrikeTarget,
         BattleUnion_IsMassiveStrike2Target, BattleUnion_IsMassiveStruck},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << C.Code);
        Fresh();
        Place({{{1, 9}, C.Code}});
        // Both unions are asked, so a predicate that ignores the side and says yes to both fails.
        // For code 3, Performer and Victim are -1 and match neither, so every answer must be
        // negative.
        for (int32 U : {1, 9})
        {
            const bool bPerforms = U == C.Performer;
            const int32 Other = U == 1 ? 9 : 1;
            EXPECT_EQ(C.Is(U), bPerforms ? 1 : 0) << U;
            EXPECT_EQ(C.GetTarget(U), bPerforms ? Other : -1) << U;
            EXPECT_EQ(C.Is2Target(U, Other), bPerforms ? 1 : 0) << U;
            EXPECT_EQ(C.IsDone(U), U == C.Victim ? 1 : 0) << U;
        }
    }
}

// The steps build on each other without Fresh(): each Place adds a code to union 9, and the
// expectations depend on everything placed before.
TEST_F(BattleUnionLockup, AcceptanceOfSideRearAndMassiveStrikes)
{
    EXPECT_EQ(BattleUnion_IsSideAttackAcceptable(9), 0) << "no lock-up";
    EXPECT_EQ(BattleUnion_IsRearAssaultAcceptable(9), 0);
    Lock(9, 1);
    Place({{{9, 2}, 11}});
    EXPECT_EQ(BattleUnion_IsSideAttackAcceptable(9), 1);
    Place({{{9, 3}, 11}});
    EXPECT_EQ(BattleUnion_IsSideAttackAcceptable(9), 0) << "two side attacks already";
    // The limits are separate: two side attacks block a third one but not a rear assault, of which
    // one is allowed.
    EXPECT_EQ(BattleUnion_IsRearAssaultAcceptable(9), 1);
    Place({{{9, 4}, 13}});
    EXPECT_EQ(BattleUnion_IsRearAssaultAcceptable(9), 0);

    // Union 9 now holds 11, 11, 13; a fourth player code makes it ready.
    EXPECT_EQ(BattleUnion_IsMassiveStrikeAcceptable(5, 9), 0) << "not ready";
    Place({{{9, 6}, 15}});
    EXPECT_EQ(BattleUnion_IsMassiveStrikeAcceptable(1, 9), 1) << "locked up with it";
    EXPECT_EQ(BattleUnion_IsMassiveStrikeAcceptable(2, 9), 1) << "side-attacks it";
    EXPECT_EQ(BattleUnion_IsMassiveStrikeAcceptable(6, 9), 1) << "massive-strikes it already";
    EXPECT_EQ(BattleUnion_IsMassiveStrikeAcceptable(5, 9), 0) << "not involved";
    // Union 6 holds code 15 against union 9, and 5 is on the same side as 6. Union 5 itself has no
    // part in the strike.
    EXPECT_EQ(BattleUnion_IsMassiveStrikeAnyAlly2Target(5, 9), 1);
    EXPECT_EQ(BattleUnion_IsMassiveStrikeAnyAlly2Target(10, 9), 0) << "another side";

    // A plain lock-up or a massive strike with a partner counts as any lock-up.
    EXPECT_EQ(BattleUnion_IsLockUpAny(9), 1);
    Place({{{9, 1}, 11}});
    // The code 15 with union 6 is still there but does not count, because only the lock-up
    // partner, union 1, is looked at, and that pair is now a side attack.
    EXPECT_EQ(BattleUnion_IsLockUpAny(9), 0);
}

// The result stays between 1 and 3: a maximum of 5 is cut to 3 and reported, while 0 or no units
// at all give 1 silently.
TEST_F(BattleUnionLockup, LockupMaxIsTheLargestOfTheCharactersAtMostThree)
{
    Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 4);
    struct FCase
    {
        std::vector<int32> Maxima;
        int32 Expected;
        bool bReport;
    };
    const FCase Cases[] = {{{1, 2, 5}, 3, true}, {{1, 2}, 2, false}, {{0}, 1, false}, {{}, 1, false}};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // The cases share one set of sheets, so units of a longer case must be wiped before a
        // shorter one. Units 40 to 44 are the five rows of union 8.
        for (int32 Slot = 0; Slot < 5; ++Slot)
            Sheets->Unit(40 + Slot) = FUnitBattleRow{};
        Sheets->Union(8).km_unit_id0 = Sheets->Union(8).km_unit_id1 = Sheets->Union(8).km_unit_id2 = -1;
        for (size_t I = 0; I < C.Maxima.size(); ++I)
        {
            Sheets->EnterUnit(40 + int32(I), -1, int32(I));
            Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, int32(I))
                .km_chara_id = s_short(I);
            Sheets->Row<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, int32(I)).km_lockup_max =
                u_char(C.Maxima[I]);
        }
        EXPECT_EQ(BattleUnion_CalcLockupMax(8), C.Expected);
        EXPECT_EQ(Builtins->FailedAsserts().size(), C.bReport ? 1u : 0u);
    }
}

// The codes sit in the first and last columns as well, so a count that misses either end of the
// row shows up as 1 instead of 2.
TEST_F(BattleUnionLockup, SituationCountsReadTheUnionsRow)
{
    Place({{{2, 0}, 3}, {{2, 15}, 3}, {{2, 7}, 4}, {{2, 9}, 11}, {{2, 10}, 12}});
    EXPECT_EQ(BattleUnion_GetLockupSituationCount(2, 3), 2);
    EXPECT_EQ(BattleUnion_GetLockupSituationCount(2, 4), 1);
    // A row has 16 cells and five are filled, so 11 hold 0. The union's own cell is among them.
    EXPECT_EQ(BattleUnion_GetLockupSituationCount(2, 0), 11);
    // Codes 11 and 12 are both side attacks, but of different sides; the second argument picks the
    // side, so each call finds one and not two.
    EXPECT_EQ(BattleUnion_GetSideSituationCount(2, 1), 1);
    EXPECT_EQ(BattleUnion_GetSideSituationCount(2, 0), 1);
    EXPECT_EQ(BattleUnion_GetLockUpSituation(2, 9), 11);
    // An index outside the record reads as 0, the same as a pair without a situation.
    EXPECT_EQ(BattleUnion_GetLockUpSituation(2, 16), 0);
    EXPECT_EQ(BattleUnion_GetLockupCount(16), 0);
}
} // namespace
