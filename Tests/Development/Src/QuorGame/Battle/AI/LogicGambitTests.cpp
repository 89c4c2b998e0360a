// Gambit evaluation: candidate kinds, filters, condition subjects and the
// gambit actions, on a battle of four unions.
#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitSubjects.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/PartyItemRows.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/GambitBattleSetup.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/JinRows.h"

#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>
#include <span>

namespace
{
// Unions 0 and 1 on the player side, 8 and 9 enemies; two units each.
class LogicGambit : public FBattleTest
{
protected:
    // The base set-up runs first because the next call already dereferences Sheets. Afterwards
    // each union is free of targets and commands, and entries 0-7 of union 0's target array hold
    // units 0, 1, 5, 6, 40, 41, 45 and 46.
    void SetUp() override
    {
        FBattleTest::SetUp();
        SetUpGambitSides(*Sheets);
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& R = Sheets->Union(U);
            // Union and command ids count from 0, so a zeroed field would name union 0 or command
            // 0. -1 stands for none.
            R.km_sub_target_union_id = -1;
            R.km_last_target_union_id = -1;
            R.km_command = -1;
            // -1 also ends the target array: a walk over it stops at the first -1, so the entries
            // behind the eighth unit must not stay 0, which is a real unit.
            std::fill(std::begin(R.km_target_unit_array), std::end(R.km_target_unit_array), s_char(-1));
        }
        // A unit's number is its union times UNION_SLOT_COUNT plus its slot. Union 8 slot 1 is
        // unit 41 and union 9 slot 0 is unit 45, and the cases below use such numbers directly.
        for (int32 Union : {0, 1, 8, 9})
            for (int32 Slot : {0, 1})
                Sheets->EnterUnit(Union * UNION_SLOT_COUNT + Slot, -1, 0);
        // Union 0's target array: every entered unit.
        int32 I = 0;
        // Unit kinds answer with bits of this array's positions and not with unit numbers. Unit 45
        // lands in entry 6, so a test expecting that unit writes Bits({6}). Changing the order
        // here changes every expected unit set in the file.
        for (int32 Union : {0, 1, 8, 9})
            for (int32 Slot : {0, 1})
                Sheets->Union(0).km_target_unit_array[I++] = s_char(Union * UNION_SLOT_COUNT + Slot);
    }
    // A fresh battle for the next case of a table.
    void Fresh()
    {
        // SetUp is virtual, so on a derived fixture this call also redoes the derived preparation.
        // Changes that a case made to the battle have to be made again after Fresh.
        TearDown();
        SetUp();
    }
    // Calls the evaluator for caster union 0 with no given union and no action (both -1), and with
    // a candidate mask of -1, which has all bits set and so removes nobody. Mode 2 takes union
    // kinds as well as unit kinds. A unit kind needs CasterUnit, and the result is then in target
    // array entries; for a union kind it is in union numbers.
    int32 Core(int32 Kind, int32 Subject, int32 V1 = 0, int32 V2 = 0, int32 CasterUnit = -1, int32 Mode = 2)
    {
        return LogicGambit_Core(Mode, -1, 0, -1, CasterUnit, Kind, Subject, V1, V2, 0, 0, 0, 0, 0, -1, 0);
    }
};

// Builds the expected set with one bit per member: Bits({8, 9}) is 256 + 512 = 768, and an empty
// list gives 0. A member must stay below 31 to fit the signed int32.
int32 Bits(std::initializer_list<int32> Members)
{
    int32 S = 0;
    for (int32 M : Members)
        S |= 1 << M;
    return S;
}

TEST_F(LogicGambit, UnionKindsBuildTheirSides)
{
    // The last target and the locked union differ on purpose: kind 16 must answer 9 and kind 18
    // must answer 8, so a kind that read the other's field would fail.
    Sheets->Union(0).km_last_target_union_id = 9;
    Sheets->Union(0).km_lockup[0] = 8;
    struct FCase
    {
        // Invert turns a kind to its opposite, but the caster never comes back with it: kind 15
        // gives the enemies 8 and 9, and inverted only union 1, not 0 and 1. Inverting the lock-up
        // kind 18 gives the empty set.
        int32 Kind, Invert, Expected;
    } Cases[] = {
        {13, 0, Bits({0})},         {14, 0, Bits({0, 1})}, {22, 0, Bits({1})}, {15, 0, Bits({8, 9})},
        {15, 1, Bits({1})},         {16, 0, Bits({9})},    {18, 0, Bits({8})}, {18, 1, 0},
        {0, 0, Bits({0, 1, 8, 9})},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(LogicGambit_MakeBit_Union(0, -1, C.Kind, C.Invert), C.Expected) << "kind " << C.Kind;
}

// Union 9 gets union type 6, which takes it out of the enemy kind until logic flag 0 of the main
// work is on. The same call is made before and after the flag, so only the flag can explain the
// change.
TEST_F(LogicGambit, HiddenEnemiesJoinOnlyWithMainFlagZero)
{
    Sheets->Union(9).km_union_type = 6;
    EXPECT_EQ(LogicGambit_MakeBit_Union(0, -1, 15, 0), Bits({8}));
    BattleMain_LogicFlag_bOn(0);
    EXPECT_EQ(LogicGambit_MakeBit_Union(0, -1, 15, 0), Bits({8, 9}));
}

TEST_F(LogicGambit, UnitKindsVisitTheArrayUpToItsEnd)
{
    // Unit 41 stands in entry 5 of the target array, so kind 6 must answer bit 5. An answer built
    // from the unit number would not match.
    Sheets->Unit(0).km_last_target_unit = 41; // entry 5
    struct FCase
    {
        // The entries pair up by union: 0-1 are union 0, 2-3 union 1, 4-5 union 8 and 6-7 union 9.
        // Kind 3 with entries 0 and 2 therefore means the first units of the own side, kind 5
        // those of the enemies, and kind 7 the own side without the caster's union.
        int32 Kind, Expected;
    } Cases[] = {
        {1, Bits({0})},    {2, Bits({0, 1, 2, 3})}, {3, Bits({0, 2})},  {4, Bits({4, 5, 6, 7})},
        {5, Bits({4, 6})}, {7, Bits({2, 3})},       {11, Bits({0, 1})}, {6, Bits({5})},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(LogicGambit_MakeBit_Unit(0, 0, C.Kind, 0), C.Expected) << "kind " << C.Kind;
    // The last target is read from the caster unit's row. With -1 there is no row to read, and the
    // kind answers the empty set.
    EXPECT_EQ(LogicGambit_MakeBit_Unit(0, -1, 6, 0), 0) << "no caster unit, no last target";
    // Entries 4-7 still hold entered units, yet the -1 in entry 3 ends the walk, so even kind 0,
    // which takes everyone, returns only the first three.
    Sheets->Union(0).km_target_unit_array[3] = -1;
    EXPECT_EQ(LogicGambit_MakeBit_Unit(0, 0, 0, 0), Bits({0, 1, 2}));
}

TEST_F(LogicGambit, SubjectsKeepTheCandidatesThatPass)
{
    struct FCase
    {
        // Kind 15 cases expect union numbers and kind 4 cases expect array entries, 4-7 being
        // units 40, 41, 45 and 46. CasterUnit is 0 for the unit kind and -1 for the union kinds.
        const char* Name;
        int32 Kind, Subject, V1, V2, CasterUnit, Expected;
    } Cases[] = {
        {"no condition", 15, 0, 0, 0, -1, Bits({8, 9})},
        {"unknown id", 15, 5, 0, 0, -1, 0},
        {"highest HP, ties stay", 15, 18, 0, 0, -1, Bits({8, 9})},
        {"lowest HP", 14, 82, 0, 0, -1, Bits({1})},
        {"lowest unit HP", 4, 82, 0, 0, 0, Bits({6})},
        {"unit evasion empty for unions", 15, 30, 0, 0, -1, 0},
        {"leaders", 4, 157, 0, 0, 0, Bits({4, 6})},
        {"non-leaders", 4, 253, 0, 0, 0, Bits({5, 7})},
        {"unit-only in union mode", 15, 157, 0, 0, -1, 0},
        {"union logic array", 15, 363, 3, 7, -1, Bits({9})},
        {"unit's union logic array", 4, 363, 3, 7, 0, Bits({6, 7})},
        {"targetable units >= 2", 15, 191, 2, 0, -1, Bits({8})},
        {"targeted at least 2", 15, 577, 2, 0, -1, Bits({9})},
        {"most targeted", 15, 578, 0, 0, -1, Bits({9})},
        {"turn 3 on, turn is 2", 15, 491, 3, 0, -1, 0},
        {"turn before 3", 15, 499, 3, 0, -1, Bits({8, 9})},
        {"turn mod 2 is 0", 15, 492, 2, 0, -1, Bits({8, 9})},
    };
    for (const FCase& C : Cases)
    {
        // Each row starts from a new battle, and the values below are then set again, so no row
        // depends on what an earlier call may have left behind.
        Fresh();
        // Union 1 with 10 HP is below union 0 with 50, which decides the lowest HP of the own
        // side. The HP of unions 8 and 9 is left alone, so both are highest and the tie keeps
        // both.
        Sheets->Union(1).km_hp_now = 10;
        Sheets->Union(0).km_hp_now = 50;
        // Unit 45 with 1 HP is the single lowest among the enemies, the others having 9, so the
        // lowest unit HP is entry 6 alone.
        Sheets->Unit(45).km_hp_now = 1;
        Sheets->Unit(40).km_hp_now = 9;
        Sheets->Unit(46).km_hp_now = 9;
        Sheets->Unit(47).km_hp_now = 9;
        // Word 3 holding 7 is what subject 363 looks for with V1 = 3 and V2 = 7. In unit mode the
        // same word is read from the candidate's union, so both units of union 9 pass.
        Sheets->Union(9).km_logic_array[3] = 7;
        Sheets->Union(9).km_targeted_count = 3;
        Sheets->Union(8).km_targeted_count = 1;
        // The stored turn counts from 0, so 1 is the second turn. Subject 499 sees 2 < 3 and
        // holds, subject 491 finds that turn 3 is not reached, and 2 mod 2 = 0 satisfies subject
        // 492.
        Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_turn = 1;
        Sheets->Unit(41).km_hp_now = 9;
        // Unit 46 no longer counts as targetable, but it stays in union 0's target array and so
        // remains a candidate of kind 4: the non-leader case still expects entry 7.
        Sheets->Unit(46).km_is_entry = 0; // union 9 keeps one targetable unit
        EXPECT_EQ(Core(C.Kind, C.Subject, C.V1, C.V2, C.CasterUnit), C.Expected) << C.Name;
    }
}

TEST_F(LogicGambit, ModeConflictIsReportedAndTheSetKept)
{
    // Mode 1 does not go with the union kind 15. The evaluator reports the conflict through an
    // assert but still returns the enemies, so both the set and the exact message are checked.
    EXPECT_EQ(Core(15, 0, 0, 0, -1, 1), Bits({8, 9}));
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"IKENAI DATA SITEI! MODE CONFLICTED!!"});
}

TEST_F(LogicGambit, LockupKindYieldsTheAlliesLockedWithMatchingEnemies)
{
    // A lock-up is written on both unions, each naming the other. The answer is the ally's bit 1,
    // not the bit of enemy 8 that it is locked with.
    Sheets->Union(1).km_lockup[0] = 8;
    Sheets->Union(8).km_lockup[0] = 1;
    EXPECT_EQ(Core(20, 0), Bits({1}));
}

TEST_F(LogicGambit, MoveFilterRefusesAGoalAlreadyApproached)
{
    // The command sheet gets two rows so that row 1 exists. Row 1 is marked as a move, and union 9
    // is then given that command, while the other unions keep the -1 from SetUp.
    Sheets->Rows<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, 2);
    Sheets->Row<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, 1).km_is_move = 1;
    Sheets->Union(9).km_command = 1;
    // Union 9 is itself under a move command, so it is dropped as a goal and only union 8 is left.
    EXPECT_EQ(LogicGambit_FilterMoveCommand_Union(0, Bits({8, 9})), Bits({8}));
    // Now the move of union 9 leads to union 0, the caster. That is enough to refuse union 8 too,
    // although nothing about union 8 has changed.
    Sheets->Union(9).km_sub_target_union_id = 0;
    EXPECT_EQ(LogicGambit_FilterMoveCommand_Union(0, Bits({8})), 0);
}

TEST_F(LogicGambit, ExecWritesTheChosenRecord)
{
    // The fifth argument picks the record that is written. Kind 1 means the caster, and as no
    // caster unit is given the value 5 goes into word 2 of union 0 and not into a unit's row.
    LogicGambit_Exec(0, -1, 8, -1, 1, 674, 2, 5); // no unit: the own union
    EXPECT_EQ(Sheets->Union(0).km_logic_array[2], 5);
    // Subject 675 adds where 674 stores. It runs twice on purpose: 0 + 4 + 4 = 8, whereas a plain
    // store would leave 4. Kind 6 directs the write to the target unit 41.
    LogicGambit_Exec(0, 1, 8, 41, 6, 675, 2, 4);
    LogicGambit_Exec(0, 1, 8, 41, 6, 675, 2, 4);
    EXPECT_EQ(Sheets->Unit(41).km_logic_array[2], 8);
    // Subject 672 switches a logic flag on. Kind 0 selects the battle's own flags, and kind 16
    // below those of the target union 8, so each result is read back with its own check function.
    LogicGambit_Exec(0, 1, 8, 41, 0, 672, 3, 0);
    EXPECT_EQ(BattleMain_LogicFlag_bCheck(3), 1);
    LogicGambit_Exec(0, 1, 8, 41, 16, 672, 4, 0);
    EXPECT_EQ(BattleUnion_LogicFlag_bCheck(8, 4), 1);
}

// ---- Subject families on a battle with classes, characters and a third enemy unit ----

using FClassRow = FQuorPlanDataunit_classSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;
using FMainRow = FQuorPlanDatat_battle_mainworkSt;

// Packs a sheet id into the upper 16 bits and a row into the lower 16: sheet 3, row 5 gives
// 0x30005. The row must lie within 0-65535, since a larger or negative one would change the sheet
// bits.
constexpr int32 Key(int32 Sheet, int32 Row)
{
    return (Sheet << 16) | Row;
}
const int32 Monster1 = Key(PLANDTID_unit_battle_monster, 1);
const int32 ClassType2 = Key(PLANDTID_unit_class_type, 2);
const int32 Category4 = Key(PLANDTID_unit_class_category, 4);
const int32 Filter3 = Key(PLANDTID_logic_action_attr, 3);

// What a case may change before its call.
struct FWorld
{
    // These are references to the fixture's own objects, so what a setup changes is what the
    // following call reads. An FWorld is built anew for each case and should not be kept beyond
    // it.
    FBattleFixture& Sheets;
    FRecordingBuiltins& Builtins;
    FRecordingStandIns& StandIns;
    FMainRow& Main() { return Sheets.Row<FMainRow>(PLANDTID_t_battle_mainwork, 0); }
};
using FSetup = std::function<void(FWorld&)>;

struct FSubjectCase
{
    // Name appears only in the failure message, together with the subject id, so it should tell
    // apart cases that share a subject.
    const char* Name;
    int32 Kind, Subject, V1, V2;
    // May be null, in which case the call runs on the battle just as the fixture's SetUp leaves
    // it.
    FSetup Setup;
    int32 Expected;
};

// Marks what units have done and received for the filter of logic_action_attr
// row 3: its filter bit in word 0 (done) or word 1 (received) of their logic
// arrays.
void MarkActions(FWorld& W, std::initializer_list<int32> Done, std::initializer_list<int32> Affected = {})
{
    // Four rows are needed for row 3 to exist. The row's filter must be written before the mask is
    // asked for below, as the mask is derived from it.
    W.Sheets.Rows<FQuorPlanDatalogic_action_attrSt>(PLANDTID_logic_action_attr, 4);
    W.Sheets.Row<FQuorPlanDatalogic_action_attrSt>(PLANDTID_logic_action_attr, 3).km_action_filter = 1u << 4;
    // The action bits that filter stands for, as the AI reads it.
    const s_int Mask = s_int(LogicActionAttr_GetActionBitfilter(3));
    // The bits are added with OR, so marks already present in the word stay. Passing the same unit
    // in both lists marks it as having done and received the action.
    for (int32 U : Done)
        W.Sheets.Unit(U).km_logic_array[0] |= Mask;
    for (int32 U : Affected)
        W.Sheets.Unit(U).km_logic_array[1] |= Mask;
}

// Units whose action package holds an action no union can pay (cost 200,
// AP now 0); every other monster has no package and so nothing to pay.
void ExpensivePackagesFor(FWorld& W, std::initializer_list<int32> Units)
{
    using FPackRow = FQuorPlanDatalogic_target_actionpkgSt;
    using FMonsterRow = FQuorPlanDataunit_battle_monsterSt;
    W.Sheets.Rows<FMonsterRow>(PLANDTID_unit_battle_monster, 3);
    // 0 would be a valid package number, namely the costly one built below, so unused places must
    // hold -1. Without this loop monsters 0 and 1 could count as unable to pay as well.
    for (int32 M = 0; M < 3; ++M)
        for (s_short& P : W.Sheets.Row<FMonsterRow>(PLANDTID_unit_battle_monster, M).km_action_pack)
            P = -1;
    W.Sheets.Row<FMonsterRow>(PLANDTID_unit_battle_monster, 2).km_action_pack[0] = 0;
    W.Sheets.Rows<FPackRow>(PLANDTID_logic_target_actionpkg, 1);
    FPackRow& Pack = W.Sheets.Row<FPackRow>(PLANDTID_logic_target_actionpkg, 0);
    // The package has a single action, number 7, for levels 0 to 99, which takes in the levels the
    // fixture assigns (3 and 12), and no linked package after it.
    Pack.km_count = 1;
    Pack.km_action = 7;
    Pack.km_lv_min = 0;
    Pack.km_lv_max = 99;
    Pack.km_link = -1;
    W.Sheets.Action(7).km_cost_ap = 200;
    // This replaces the unit's monster number. Unit 40 should not be listed together with cases on
    // its character, breed or emblem, since those are found through monster 1.
    for (int32 U : Units)
        W.Sheets.Unit(U).km_id_mons = 2;
}

// Union 8: unit 40 (monster 1: breed 6, emblem 7; class 1; impress 8; style 9;
// level 12) and unit 41 (class 2). Union 9: units 45 (class 0, level 3), 46
// and 47 (class 2). Class 1 is type 2, level 3, category 4, rank 5; class 2
// type 2, level 1, category 4, rank 1. Union 0's target array holds 0, 1, 5,
// 6, 40, 41, 45, 46, 47: unit kind 4 gives entries 4-8.
class LogicGambitSubjects : public LogicGambit
{
protected:
    void SetUp() override
    {
        // The base set-up creates the sheets, enters the eight units and fills entries 0-7, so
        // everything below has to come after it.
        LogicGambit::SetUp();
        // Unit 47 needs both steps: entering puts it in the battle, and entry 8 makes it a
        // candidate of the unit kinds. Union 9 thus has three units against two in union 8, which
        // gives the counting subjects a difference to find.
        Sheets->EnterUnit(47, -1, 0);
        Sheets->Union(0).km_target_unit_array[8] = 47;
        // Row 0 is not filled in, so unit 45, which keeps class 0, serves as the unit that is
        // neither of type 2 nor of category 4.
        Sheets->Rows<FClassRow>(PLANDTID_unit_class, 3);
        Sheets->Row<FClassRow>(PLANDTID_unit_class, 1) = Class(2, 3, 4, 5);
        Sheets->Row<FClassRow>(PLANDTID_unit_class, 2) = Class(2, 1, 4, 1);
        Sheets->Rows<FCharacterRow>(PLANDTID_unit_characters, 2);
        // Breed and emblem belong to the character and are reached in steps: unit 40 has monster
        // 1, monster 1 has character 1, and character 1 has breed 6 and emblem 7. Breaking one
        // link makes those subjects miss unit 40.
        Sheets->Row<FCharacterRow>(PLANDTID_unit_characters, 1).km_breed = 6;
        Sheets->Row<FCharacterRow>(PLANDTID_unit_characters, 1).km_emblem = 7;
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 1).km_chara_id = 1;
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        // The rank is compared with leader levels. For a margin of 5 unit 40 passes with 12 - 4 =
        // 8, and unit 45 fails with 3 - 4 = -1.
        Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_rank = 4;
        FUnitBattleRow& U40 = Sheets->Unit(40);
        U40.km_id_mons = 1;
        U40.km_unit_class = 1;
        U40.km_add_impress[0] = 8;
        U40.km_eq_style = 9;
        U40.km_btl_lv = 12;
        Sheets->Unit(45).km_btl_lv = 3;
        for (int32 U : {41, 46, 47})
            Sheets->Unit(U).km_unit_class = 2;
        Main().km_turn = 1;
    }
    // Builds a class row from the four values that the class subjects test. The braces zero the
    // rest of the row, and the casts narrow to the column type, so values must fit s_short.
    static FClassRow Class(int32 Type, int32 Level, int32 Category, int32 Rank)
    {
        FClassRow R{};
        R.km_class_type = s_short(Type);
        R.km_class_level = s_short(Level);
        R.km_class_ancestry = s_short(Category);
        R.km_class_rank = s_short(Rank);
        return R;
    }
    FMainRow& Main() { return Sheets->Row<FMainRow>(PLANDTID_t_battle_mainwork, 0); }
    // Unlike Core, this names union 8 as the given union, which the summon cases rely on. The
    // caster unit follows from the kind: kinds 1-12 are unit kinds and get unit 0, while 0 and
    // those from 13 up get -1.
    int32 Run(const FSubjectCase& C, int32 Action = -1)
    {
        const int32 CasterUnit = C.Kind >= 1 && C.Kind <= 12 ? 0 : -1;
        return LogicGambit_Core(2, -1, 0, 8, CasterUnit, C.Kind, C.Subject, C.V1, C.V2, 0, 0, 0, 0, 0, Action,
                                0);
    }
    void RunAll(std::initializer_list<FSubjectCase> Cases)
    {
        for (const FSubjectCase& C : Cases)
        {
            // The battle is rebuilt before each case, so answers, flags and queued draws of one
            // case cannot reach the next. FWorld is made after it, because it must refer to the
            // new battle.
            Fresh();
            FWorld W{*Sheets, *Builtins, *StandIns};
            if (C.Setup)
                C.Setup(W);
            EXPECT_EQ(Run(C), C.Expected) << C.Name << " (subject " << C.Subject << ")";
        }
    }
};

// The ids the evaluator answers 0 for at once; every other id from -1 to 659
// has a subject.
TEST(LogicGambitSubjectIndex, EveryIdOutsideTheEmptyListHasASubject)
{
    // Both ends of a pair belong to the range, so {1, 1} is the single id 1. The last two pairs
    // cover the ids beyond 659 and below -1 that the loop at the end also visits; a wider loop
    // needs wider pairs here.
    const std::pair<int32, int32> Empty[] = {
        {1, 1},     {5, 9},     {13, 17},   {35, 49},   {71, 81},   {99, 113},  {135, 145},
        {166, 177}, {196, 208}, {223, 241}, {262, 273}, {292, 304}, {319, 337}, {404, 409},
        {412, 417}, {444, 445}, {449, 453}, {457, 461}, {465, 469}, {495, 497}, {503, 505},
        {532, 541}, {564, 573}, {580, 583}, {588, 591}, {628, 639}, {660, 800}, {-50, -2},
    };
    // Statistics without a value: no subject either.
    const std::pair<int32, int32> NoStatistic[] = {{50, 58}, {68, 70}, {114, 122}, {132, 134}};
    std::set<int32> None;
    // Spans let two arrays of different length go through one loop. Both lists end up in the same
    // set, as the check only asks whether an id is known.
    for (std::span<const std::pair<int32, int32>> Ranges :
         {std::span<const std::pair<int32, int32>>(Empty),
          std::span<const std::pair<int32, int32>>(NoStatistic)})
        for (const auto& [First, Last] : Ranges)
            for (int32 Id = First; Id <= Last; ++Id)
                None.insert(Id);
    // The comparison works in both directions: an id that gains a subject fails just like one that
    // loses it, so adding a subject means taking its id out of the ranges above.
    for (int32 Id = -50; Id <= 800; ++Id)
        EXPECT_EQ(LogicGambit_IsKnownSubject(Id), !None.count(Id)) << "subject " << Id;
}

TEST_F(LogicGambitSubjects, DistancesAndAnglesFromTheCaster)
{
    const auto UnionDistances = [](FWorld& W)
    {
        // The first number is the union asked from, the second the union asked about. A distance
        // measured from a union other than the caster gets -1, so swapped arguments would spoil
        // the expected sets.
        W.Builtins.Answer(EBuiltin::_Prog_GetUnionDistance,
                          [](const BuiltinArgs& A)
                          {
                              const int32 D[BATTLE_UNION_COUNT] = {0, 100, 0, 0, 0, 0, 0, 0, 750, 1200};
                              return A.Int(1) == 0 ? D[A.Int(2)] : -1;
                          });
    };
    // 40 at 300, 41 at -50 (counts as 0), 45 and 46 at 900, 47 at 2000.
    const auto UnitDistances = [](FWorld& W)
    {
        // The -50 of unit 41 matters twice: counted as 0 it is the nearest, and it lies inside [0,
        // 500). Taken as it is, it would fall below the range and drop out.
        W.Builtins.Answer(EBuiltin::_Prog_CalcDistanceUnit2Unit,
                          [](const BuiltinArgs& A)
                          {
                              switch (A.Int(2))
                              {
                                  case 40:
                                      return 300;
                                  case 41:
                                      return -50;
                                  case 47:
                                      return 2000;
                                  default:
                                      return 900;
                              }
                          });
    };
    // Union 8 faces the caster (179 degrees), 9 turns its back (0), 1 is across (90).
    const auto UnionAngles = [](FWorld& W)
    {
        // The raw answer runs against the angle that is tested: 0 becomes about 180 degrees, 16384
        // becomes 90 and 32767 becomes 0. Above 100 degrees is therefore union 8, which answers 0.
        W.Builtins.Answer(EBuiltin::_Prog_GetUnionDiffAngle,
                          [](const BuiltinArgs& A) {
                              return A.Int(1) == 8 ? 0 : A.Int(1) == 9 ? 32767 : 16384;
                          });
    };
    // For units the answer is not turned round: 0 stays an angle of 0 degrees. The same raw 0 that
    // puts union 8 above 100 degrees leaves these units at or below 10.
    const auto UnitAngles = [](FWorld& W) { W.Builtins.Fixed(EBuiltin::_Prog_GetUnitDiffAngle, 0); };
    // Distance bounds count in hundreds, so V1 = 5 and V2 = 10 mean [500, 1000), which holds only
    // union 8 at 750. For the outside subject 11 the larger bound comes first; with 5 before 10
    // nothing is removed. Kind 0 includes the caster, which at distance 0 is the nearest union.
    RunAll({
        {"farthest union", 0, 2, 0, 0, UnionDistances, Bits({9})},
        {"nearest union", 0, 10, 0, 0, UnionDistances, Bits({0})},
        {"in [500, 1000)", 0, 3, 5, 10, UnionDistances, Bits({8})},
        {"outside with V1 < V2 keeps all", 0, 11, 5, 10, UnionDistances, Bits({0, 1, 8, 9})},
        {"outside [500, 1000)", 0, 11, 10, 5, UnionDistances, Bits({0, 1, 9})},
        {"nearest unit, negative as 0", 4, 10, 0, 0, UnitDistances, Bits({5})},
        {"farthest unit", 4, 2, 0, 0, UnitDistances, Bits({8})},
        {"units within 500", 4, 3, 0, 5, UnitDistances, Bits({4, 5})},
        {"angle above 100, caster kept", 0, 4, 100, 0, UnionAngles, Bits({0, 8})},
        {"angle up to 100, caster kept", 0, 12, 100, 0, UnionAngles, Bits({0, 1, 9})},
        {"unit angle 0 is not above 10, caster kept", 2, 4, 10, 0, UnitAngles, Bits({0})},
        {"unit angle 0 is up to 10", 2, 12, 10, 0, UnitAngles, Bits({0, 1, 2, 3})},
    });
}

TEST_F(LogicGambitSubjects, UnitSubjectsTestTheCandidateUnit)
{
    // Unit 45 has done the action and unit 41 has received it. As different units carry the marks,
    // entry 6 for done and entry 5 for affected show that the two words are not mixed up.
    const auto Filters = [](FWorld& W) { MarkActions(W, {45}, {41}); };
    // In this table the id of the opposite test lies 96 higher: 146 and 242, 152 and 248, 164 and
    // 260. Where a pair is tested, its two sets together give entries 4-8. The level in "category,
    // level >= 1" lets class 1 (level 3) and class 2 (level 1) pass, and only unit 45 in entry 6
    // fails.
    RunAll({
        {"the character", 4, 146, Monster1, 0, nullptr, Bits({4})},
        {"not the character", 4, 242, Monster1, 0, nullptr, Bits({5, 6, 7, 8})},
        {"class type, level >= 2", 4, 147, ClassType2, 2, nullptr, Bits({4})},
        {"not class type, level >= 2", 4, 243, ClassType2, 2, nullptr, Bits({5, 6, 7, 8})},
        {"class", 4, 148, Key(PLANDTID_unit_class, 2), 0, nullptr, Bits({5, 7, 8})},
        {"not class", 4, 244, Key(PLANDTID_unit_class, 2), 0, nullptr, Bits({4, 6})},
        {"impress", 4, 149, Key(PLANDTID_battle_specials_impress, 8), 0, nullptr, Bits({4})},
        {"race", 4, 150, Key(PLANDTID_unit_breed, 6), 0, nullptr, Bits({4})},
        {"emblem", 4, 151, Key(PLANDTID_unit_emblem, 7), 0, nullptr, Bits({4})},
        {"not emblem", 4, 247, Key(PLANDTID_unit_emblem, 7), 0, nullptr, Bits({5, 6, 7, 8})},
        {"category, level >= 1", 4, 152, Category4, 1, nullptr, Bits({4, 5, 7, 8})},
        {"not category, level >= 1", 4, 248, Category4, 1, nullptr, Bits({6})},
        {"category, level = 1", 4, 153, Category4, 1, nullptr, Bits({5, 7, 8})},
        {"style", 4, 154, Key(PLANDTID_equipment_eqstyle, 9), 0, nullptr, Bits({4})},
        {"category, rank >= 2", 4, 155, Category4, 2, nullptr, Bits({4})},
        {"category, rank = 1", 4, 156, Category4, 1, nullptr, Bits({5, 7, 8})},
        {"not category, rank = 1", 4, 252, Category4, 1, nullptr, Bits({4, 6})},
        {"done action", 4, 159, Filter3, 0, Filters, Bits({6})},
        {"not done action", 4, 255, Filter3, 0, Filters, Bits({4, 5, 7, 8})},
        {"affected by action", 4, 160, Filter3, 0, Filters, Bits({5})},
        {"no current action", 4, 164, Key(PLANDTID_battle_action_type, 1), 0, nullptr, 0},
        {"without current action", 4, 260, Key(PLANDTID_battle_action_type, 1), 0, nullptr,
         Bits({4, 5, 6, 7, 8})},
        {"leaders", 4, 157, 0, 0, nullptr, Bits({4, 6})},
        {"unit subject in union mode", 15, 148, Key(PLANDTID_unit_class, 2), 0, nullptr, 0},
    });
}

TEST_F(LogicGambitSubjects, UnionSubjectsLookAtTheUnitsOfEachCandidate)
{
    // Unit 45 leads union 9, so the mark shows up in the leader subjects 221 and 317. Subjects 193
    // and 289 keep both unions whatever the count is.
    const auto Filters = [](FWorld& W) { MarkActions(W, {45}); };
    // Taking unit 45 out leaves union 9 without a leader while 46 and 47 remain. Such a union
    // passes the leader test and its opposite alike: with class 1 the first keeps 8 and 9, the
    // second only 9.
    const auto NoLeaderIn9 = [](FWorld& W) { W.Sheets.Unit(45).km_is_entry = 0; };
    const int32 Class1 = Key(PLANDTID_unit_class, 1), Class2 = Key(PLANDTID_unit_class, 2);
    // The groups differ in whom they ask. Category 4 with level 1 is met by unit 41 in union 8 and
    // by 46 and 47 in union 9, so subject 185 keeps both, yet neither leader meets it, so subject
    // 217 answers 0. For the counts V2 is the number wanted: class 2 occurs once in union 8 and
    // twice in union 9.
    RunAll({
        // Any unit.
        {"a unit is the character", 15, 178, Monster1, 0, nullptr, Bits({8})},
        {"no unit is the character", 15, 274, Monster1, 0, nullptr, Bits({9})},
        {"a unit of type 2, level >= 2", 15, 179, ClassType2, 2, nullptr, Bits({8})},
        {"a unit of category 4, level >= 3", 15, 184, Category4, 3, nullptr, Bits({8})},
        {"no unit of category 4, level >= 3", 15, 280, Category4, 3, nullptr, Bits({9})},
        {"a unit of category 4, level = 1", 15, 185, Category4, 1, nullptr, Bits({8, 9})},
        {"a unit of category 4, rank >= 5", 15, 187, Category4, 5, nullptr, Bits({8})},
        {"a unit of category 4, rank = 1", 15, 188, Category4, 1, nullptr, Bits({8, 9})},
        {"no unit with the current action", 15, 291, Key(PLANDTID_battle_action_type, 1), 0, nullptr,
         Bits({8, 9})},
        // Counts against V2.
        {"two units of class 2", 15, 180, Class2, 2, nullptr, Bits({9})},
        {"fewer than two of class 2", 15, 276, Class2, 2, nullptr, Bits({8})},
        {"an impress", 15, 181, Key(PLANDTID_battle_specials_impress, 8), 1, nullptr, Bits({8})},
        {"a race", 15, 182, Key(PLANDTID_unit_breed, 6), 1, nullptr, Bits({8})},
        {"an emblem", 15, 183, Key(PLANDTID_unit_emblem, 7), 1, nullptr, Bits({8})},
        {"a style", 15, 186, Key(PLANDTID_equipment_eqstyle, 9), 1, nullptr, Bits({8})},
        {"two of type 2", 15, 189, ClassType2, 2, nullptr, Bits({8, 9})},
        {"fewer than two of type 2", 15, 285, ClassType2, 2, nullptr, 0},
        {"three of category 4", 15, 190, Category4, 3, nullptr, 0},
        {"done actions counted, none removed", 15, 193, Filter3, 5, Filters, Bits({8, 9})},
        {"done actions counted, none removed (false)", 15, 289, Filter3, 0, Filters, Bits({8, 9})},
        // The leader.
        {"leader is the character", 15, 210, Monster1, 0, nullptr, Bits({8})},
        {"leader is not the character", 15, 306, Monster1, 0, nullptr, Bits({9})},
        {"leader of type 2, level >= 2", 15, 211, ClassType2, 2, nullptr, Bits({8})},
        {"leader of class 1", 15, 212, Class1, 0, nullptr, Bits({8})},
        {"leader not of class 1", 15, 308, Class1, 0, nullptr, Bits({9})},
        {"a union without leader stays", 15, 212, Class1, 0, NoLeaderIn9, Bits({8, 9})},
        {"a union without leader stays (false)", 15, 308, Class1, 0, NoLeaderIn9, Bits({9})},
        {"leader's impress", 15, 213, Key(PLANDTID_battle_specials_impress, 8), 0, nullptr, Bits({8})},
        {"leader's race", 15, 214, Key(PLANDTID_unit_breed, 6), 0, nullptr, Bits({8})},
        {"leader's emblem", 15, 215, Key(PLANDTID_unit_emblem, 7), 0, nullptr, Bits({8})},
        {"leader of category 4, level >= 3", 15, 216, Category4, 3, nullptr, Bits({8})},
        {"leader of category 4, level = 1", 15, 217, Category4, 1, nullptr, 0},
        {"leader's style", 15, 218, Key(PLANDTID_equipment_eqstyle, 9), 0, nullptr, Bits({8})},
        {"leader of category 4, rank >= 5", 15, 219, Category4, 5, nullptr, Bits({8})},
        {"leader of category 4, rank = 1", 15, 220, Category4, 1, nullptr, 0},
        {"leader has done", 15, 221, Filter3, 0, Filters, Bits({9})},
        {"leader has not done", 15, 317, Filter3, 0, Filters, Bits({8})},
        {"union subject in unit mode", 4, 180, Class2, 1, nullptr, 0},
    });
}

TEST_F(LogicGambitSubjects, MostAndFewestPassingUnits)
{
    // One unit in each union has done the action, which gives a tie for subject 625. Units 46 and
    // 47 cannot pay for theirs, so union 9 has one unit able to act against two in union 8.
    const auto Filters = [](FWorld& W)
    {
        MarkActions(W, {45, 40});
        ExpensivePackagesFor(W, {46, 47});
    };
    const int32 Class2 = Key(PLANDTID_unit_class, 2);
    // The fewest id lies 32 above the most id, as with 608 and 640. A union with no passing unit
    // does not win as the fewest: at type 2 and level 2 or more, union 8 has one unit and union 9
    // none, and subject 642 answers 8. Equal counts keep all the unions that share them.
    RunAll({
        {"most of class 2", 15, 608, Class2, 0, nullptr, Bits({9})},
        {"fewest of class 2", 15, 640, Class2, 0, nullptr, Bits({8})},
        {"equal counts tie", 15, 609, ClassType2, 0, nullptr, Bits({8, 9})},
        {"most of type 2, level >= 2", 15, 610, ClassType2, 2, nullptr, Bits({8})},
        {"fewest drops a union with none", 15, 642, ClassType2, 2, nullptr, Bits({8})},
        {"most of type 2, level < 2", 15, 611, ClassType2, 2, nullptr, Bits({9})},
        {"most of category 4", 15, 612, Category4, 0, nullptr, Bits({8, 9})},
        {"most of category 4, level = 1", 15, 613, Category4, 1, nullptr, Bits({9})},
        {"most of category 4, level >= 3", 15, 614, Category4, 3, nullptr, Bits({8})},
        {"most of category 4, level < 3", 15, 615, Category4, 3, nullptr, Bits({9})},
        {"most of category 4, rank = 1", 15, 616, Category4, 1, nullptr, Bits({9})},
        {"most of category 4, rank >= 5", 15, 617, Category4, 5, nullptr, Bits({8})},
        {"fewest of category 4, rank < 5", 15, 650, Category4, 5, nullptr, Bits({8})},
        {"most of a race", 15, 619, Key(PLANDTID_unit_breed, 6), 0, nullptr, Bits({8})},
        {"fewest of a race", 15, 651, Key(PLANDTID_unit_breed, 6), 0, nullptr, Bits({8})},
        {"most of an emblem", 15, 620, Key(PLANDTID_unit_emblem, 7), 0, nullptr, Bits({8})},
        {"most of a style", 15, 621, Key(PLANDTID_equipment_eqstyle, 9), 0, nullptr, Bits({8})},
        {"most with an impress", 15, 622, Key(PLANDTID_battle_specials_impress, 8), 0, nullptr, Bits({8})},
        {"most targetable", 15, 623, 0, 0, nullptr, Bits({9})},
        {"fewest targetable", 15, 655, 0, 0, nullptr, Bits({8})},
        {"most able to act", 15, 624, 0, 0, Filters, Bits({8})},
        {"most that have done", 15, 625, Filter3, 0, Filters, Bits({8, 9})},
        {"most units", 15, 627, 0, 0, nullptr, Bits({9})},
        {"fewest units", 15, 659, 0, 0, nullptr, Bits({8})},
        {"in unit mode", 4, 608, Class2, 0, nullptr, 0},
    });
}

TEST_F(LogicGambitSubjects, UnionStateAndAcceptability)
{
    // Union 8 is locked up with union 1, union 9 with the caster.
    const auto Locked = [](FWorld& W)
    {
        // The lock-ups are written from both ends. Both enemies are locked, and only the partner
        // differs, so the side attack cases show that being held by the caster itself is what
        // rules out union 9.
        W.Sheets.Union(8).km_lockup[0] = 1;
        W.Sheets.Union(1).km_lockup[0] = 8;
        W.Sheets.Union(9).km_lockup[0] = 0;
        W.Sheets.Union(0).km_lockup[0] = 9;
    };
    // Four side attacks of the player side on union 8, which the caster holds.
    const auto Massive = [](FWorld& W)
    {
        // Filling four places of the lock-up situation makes union 8 ready for the massive strike,
        // and the lock-up with the caster below is part of the condition being set up. Union 9
        // gets neither and must answer the opposite subject 383.
        for (int32 I = 0; I < 4; ++I)
            W.Sheets.Union(8).km_lockup_situation[I] = 11;
        W.Sheets.Union(8).km_lockup[0] = 0;
        W.Sheets.Union(0).km_lockup[0] = 8;
    };
    const auto Kinds = [](FWorld& W)
    {
        // Union 8 gets another type, so that only union 9 still matches type 1. The formation
        // sheet needs two rows for the formation 1 that union 9 is given.
        W.Sheets.Union(8).km_union_type = 2;
        W.Sheets.Rows<FQuorPlanDatabattle_jin_dataSt>(PLANDTID_battle_jin_data, 2);
        W.Sheets.Union(9).km_jin_type = 1;
    };
    const auto Raided = [](FWorld& W) { W.Sheets.Union(8).km_lockup_situation[1] = 17; };
    const auto MultiLock = [](FWorld& W) { W.Sheets.Union(9).km_lockup_max = 2; };
    // For the leader level a missing leader is handled differently from the leader class tests:
    // the whole set becomes empty, union 8 included, and for subject 365 as well as its opposite
    // 397.
    const auto NoLeaderIn9 = [](FWorld& W) { W.Sheets.Unit(45).km_is_entry = 0; };
    // Only unit 46 has an action it cannot pay for. One such unit is enough for union 9 to pass
    // subject 192, and it also keeps union 9 out of subject 288, which asks that all can be paid.
    const auto SkillAp = [](FWorld& W) { ExpensivePackagesFor(W, {46}); };
    RunAll({
        {"side attack acceptable, not with the caster", 15, 348, 0, 0, Locked, Bits({8})},
        {"side attack not acceptable", 15, 380, 0, 0, Locked, Bits({9})},
        {"rear assault acceptable, not with the caster", 15, 349, 0, 0, Locked, Bits({8})},
        {"massive strike acceptable", 15, 351, 0, 0, Massive, Bits({8})},
        {"massive strike not acceptable", 15, 383, 0, 0, Massive, Bits({9})},
        {"leader level 5 above the rank", 15, 365, 5, 0, nullptr, Bits({8})},
        {"leader level not 5 above the rank", 15, 397, 5, 0, nullptr, Bits({9})},
        {"a union without leader level empties the set", 15, 365, 5, 0, NoLeaderIn9, 0},
        {"the same for the false id", 15, 397, 5, 0, NoLeaderIn9, 0},
        {"raid locked", 15, 366, 0, 0, Raided, Bits({8})},
        {"multi-lock enabled", 15, 369, 0, 0, MultiLock, Bits({9})},
        {"unit's union multi-lock enabled", 4, 369, 0, 0, MultiLock, Bits({6, 7, 8})},
        {"union type", 15, 338, Key(PLANDTID_define_union_type, 1), 0, Kinds, Bits({9})},
        {"formation", 15, 339, Key(PLANDTID_battle_jin_data, 1), 0, Kinds, Bits({9})},
        {"not the formation", 15, 371, Key(PLANDTID_battle_jin_data, 1), 0, Kinds, Bits({8})},
        {"cannot pay a skill", 15, 192, 0, 0, SkillAp, Bits({9})},
        {"can pay every skill", 15, 288, 0, 0, SkillAp, Bits({8})},
    });
}

TEST_F(LogicGambitSubjects, RatesOutsideARangeFollowTheRangeRule)
{
    // Union 8 has lost 40 HP, union 9 none; a V1 above V2 selects outside [V2, V1).
    const auto Hp = [](FWorld& W)
    {
        // Union 8 has a loss rate of 40 and an HP rate of 60, union 9 has 0 and 100. With 50
        // before 30, subject 305 drops the 40 of union 8 and keeps the 0 of union 9. With the
        // bounds the other way round it removes nobody.
        W.Sheets.Union(8).km_hp_max = 100;
        W.Sheets.Union(8).km_hp_now = 60;
        W.Sheets.Union(9).km_hp_max = 100;
        W.Sheets.Union(9).km_hp_now = 100;
    };
    RunAll({
        {"HP lost in [30, 50)", 15, 209, 30, 50, Hp, Bits({8})},
        {"HP lost outside with V1 < V2 keeps all", 15, 305, 30, 50, Hp, Bits({8, 9})},
        {"HP lost outside [30, 50)", 15, 305, 50, 30, Hp, Bits({9})},
        {"HP rate outside [50, 70)", 15, 432, 70, 50, Hp, Bits({9})},
        {"union HP rate outside with V1 < V2", 4, 435, 50, 70, Hp, Bits({4, 5, 6, 7, 8})},
    });
}

TEST_F(LogicGambitSubjects, BattleWideConditionsKeepOrEmptyTheSet)
{
    // These subjects do not look at the candidates, so the answer is the full set or 0. The battle
    // has 9 units, 4 on the caster's side and 5 enemies, and 4 unions, two on each side; the count
    // cases place their limits on or next to these numbers.
    const int32 All = Bits({8, 9});
    const auto Flag77Is3 = [](FWorld& W)
    {
        // Only flag 77 has a value. A lookup with another id would read 0, and the cases that
        // expect 3 would fail.
        W.Builtins.Answer(EBuiltin::_Prog_GetGlobalFlag,
                          [](const BuiltinArgs& A) { return A.Int(1) == 77 ? 3 : 0; });
    };
    const auto Items = [](FWorld& W) { PutInBag(W.Sheets, 0x890005, 2); };
    const auto Main = [](FWorld& W)
    {
        // Tension is stored tenfold: 500 is tested as 50 and lies in [40, 60), 300 is tested as 30
        // and does not.
        W.Main().km_tension_menu = 500;
        W.Main().km_tension_internal = 300;
        W.Main().km_battle_chain = 3;
        // Two defeats are not in [0, 2), because the upper bound is excluded. The chain of 3 in
        // [3, 4) shows that the lower bound is included.
        W.Main().km_defeat_count = 2;
        // Words 1 and 2 add up to 7, which lies in [5, 10) although neither word does alone, so
        // subject 525 must really add them.
        W.Main().km_logic_array[1] = 3;
        W.Main().km_logic_array[2] = 4;
    };
    // Left alone, the encounter row names special battle 0, which is a real one. Subject 506 holds
    // only when there is none, so it needs the -1 written here.
    const auto NoSpecial = [](FWorld& W)
    { W.Sheets.Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = -1; };
    // Seven encounters, two lock-ups, five kills of type 3; monster 1 (unit
    // 40) stands 500 from the caster's leader, unit 0.
    const auto Counts = [](FWorld& W)
    {
        // With 7 encounters, 7 mod 3 = 1 and (7 + 1) mod 3 = 2. The turn goes into these sums as
        // stored, so it adds 1 here, not 2. Caster union 0 adds nothing, hence (7 + 1 + 0) mod 4 =
        // 0. A divisor of 0 makes subject 517 fail.
        SetEncounters(W.Sheets, 7);
        // Union 0 holds unions 8 and 9; every other player slot is free.
        for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
            for (s_char& Slot : W.Sheets.Union(Union).km_lockup)
                Slot = -1;
        W.Sheets.Union(0).km_lockup[0] = 8;
        W.Sheets.Union(0).km_lockup[1] = 9;
        W.Sheets.Row<FQuorPlanDatat_monster_kill_countSt>(PLANDTID_t_monster_kill_count, 3).km_kill_count = 5;
        // Only the pair of unit 0 and unit 40 is 500 apart. With V2 = 10 the limit is 1000 and 500
        // is near; with V2 = 5 the limit is 500 and the distance equal to it is not.
        W.Builtins.Answer(EBuiltin::_Prog_CalcDistanceUnit2Unit,
                          [](const BuiltinArgs& A) { return A.Int(1) == 0 && A.Int(2) == 40 ? 500 : 5000; });
    };
    // With union 9 beaten the enemies are fewer by either count: one union against two, and two
    // units against four.
    const auto Beaten9 = [](FWorld& W) { W.Builtins.SetUnionStatus(9, 1); };
    const auto Distances = [](FWorld& W)
    {
        // The farthest union stands at 900. V1 = 10 sets the limit to 1000 and passes; V1 = 9 sets
        // it to 900, which the distance must stay below, and fails.
        W.Builtins.Answer(EBuiltin::_Prog_GetUnionDistance,
                          [](const BuiltinArgs& A) { return A.Int(2) == 9 ? 900 : 300; });
    };
    const int32 KillType3 = Key(PLANDTID_define_battle_sys_mons_ctype, 3);
    RunAll({
        {"9 units alive, 8 wanted", 15, 470, 8, 0, nullptr, All},
        {"fewer than 8 alive", 15, 477, 8, 0, nullptr, 0},
        {"5 enemy units", 15, 471, 5, 0, nullptr, All},
        {"fewer than 5 enemy units", 15, 478, 5, 0, nullptr, 0},
        {"5 own units", 15, 472, 5, 0, nullptr, 0},
        {"fewer than 5 own units", 15, 479, 5, 0, nullptr, All},
        {"4 unions alive", 15, 473, 4, 0, nullptr, All},
        {"fewer than 4 unions", 15, 480, 4, 0, nullptr, 0},
        {"3 enemy unions", 15, 474, 3, 0, nullptr, 0},
        {"fewer than 3 enemy unions", 15, 481, 3, 0, nullptr, All},
        {"2 own unions", 15, 475, 2, 0, nullptr, All},
        {"fewer than 2 own unions", 15, 482, 2, 0, nullptr, 0},
        {"enemies at least as many", 15, 476, 0, 0, nullptr, All},
        {"enemies fewer after a defeat", 15, 476, 0, 0, Beaten9, 0},
        {"enemies at most as many", 15, 483, 0, 0, Beaten9, All},
        {"global flag equals", 15, 484, 77, 3, Flag77Is3, All},
        {"global flag not equal", 15, 486, 77, 3, Flag77Is3, 0},
        {"global flag at least 4", 15, 485, 77, 4, Flag77Is3, 0},
        {"global flag below 4", 15, 487, 77, 4, Flag77Is3, All},
        {"two items held", 15, 488, 0x890005, 2, Items, All},
        {"fewer than two items", 15, 489, 0x890005, 2, Items, 0},
        {"a special battle", 15, 506, 0, 0, nullptr, 0},
        {"a special battle (false)", 15, 508, 0, 0, nullptr, All},
        {"no special battle", 15, 506, 0, 0, NoSpecial, All},
        {"special battle 0", 15, 507, Key(PLANDTID_entry_extra_battle_data, 0), 0, nullptr, All},
        {"not special battle 0", 15, 509, Key(PLANDTID_entry_extra_battle_data, 0), 0, nullptr, 0},
        {"menu tension in [40, 60)", 15, 510, 40, 60, Main, All},
        {"menu tension outside [40, 60)", 15, 542, 60, 40, Main, 0},
        {"outside with V1 < V2 keeps", 15, 542, 40, 60, Main, All},
        {"internal tension in [40, 60)", 15, 511, 40, 60, Main, 0},
        {"battle rank in [4, 5)", 15, 512, 4, 5, nullptr, All},
        {"battle rank outside [4, 5)", 15, 544, 5, 4, nullptr, 0},
        {"chain in [3, 4)", 15, 513, 3, 4, Main, All},
        {"defeats in [0, 2)", 15, 514, 0, 2, Main, 0},
        {"lock-ups in [2, 3)", 15, 515, 2, 3, Counts, All},
        {"lock-ups outside [2, 3)", 15, 547, 3, 2, Counts, 0},
        {"encounters in [7, 8)", 15, 516, 7, 8, Counts, All},
        {"encounters mod 3 is 1", 15, 517, 3, 1, Counts, All},
        {"encounters mod 3 is not 1", 15, 549, 3, 1, Counts, 0},
        {"encounters mod 0 never holds", 15, 517, 0, 0, Counts, 0},
        {"(encounters + turn) mod 3 is 2", 15, 518, 3, 2, Counts, All},
        {"(encounters + turn + caster) mod 4 is 0", 15, 531, 4, 0, Counts, All},
        {"(encounters + turn + caster) mod 4 is not 0", 15, 563, 4, 0, Counts, 0},
        {"4 unions still to end their turn", 15, 520, 4, 0, nullptr, All},
        {"fewer than 4 still to end", 15, 552, 4, 0, nullptr, 0},
        {"a named character near", 15, 524, Monster1, 10, Counts, All},
        {"no named character near", 15, 556, Monster1, 10, Counts, 0},
        {"the named character at the range is not near", 15, 524, Monster1, 5, Counts, 0},
        {"the named character at the range (false)", 15, 556, Monster1, 5, Counts, All},
        {"a character not in the battle is not near", 15, 524, Key(PLANDTID_unit_battle_monster, 3), 10,
         Counts, 0},
        {"logic entries 1 + 2 in [5, 10)", 15, 525, 5, 10, Main, All},
        {"logic entries 1 + 2 outside [5, 10)", 15, 557, 10, 5, Main, 0},
        {"logic entry 1 outside with V1 < V2", 15, 558, 1, 5, Main, All},
        {"logic entry 2 outside [4, 5)", 15, 559, 5, 4, Main, 0},
        {"every other union within 1000", 15, 560, 10, 0, Distances, All},
        {"a union at 900 is not within 900", 15, 560, 9, 0, Distances, 0},
        {"five kills of type 3", 15, 574, KillType3, 5, Counts, All},
        {"fewer than five kills", 15, 575, KillType3, 5, Counts, 0},
        {"fewer than six kills", 15, 575, KillType3, 6, Counts, All},
        {"no kills of type 2", 15, 574, Key(PLANDTID_define_battle_sys_mons_ctype, 2), 1, Counts, 0},
        {"in unit mode too", 4, 471, 5, 0, nullptr, Bits({4, 5, 6, 7, 8})},
    });
}

TEST_F(LogicGambitSubjects, UnionRangeTestsHandOverSideAndMode)
{
    // 528 asks about every side, 529 and 561 the allies, 530 and 562 the
    // enemies. 528-530 hold with no union within V1 * 100 of the caster,
    // 561 and 562 with none at or beyond it.
    const int32 Subjects[] = {528, 529, 530, 561, 562};
    const int32 All = Bits({8, 9});
    struct FCase
    {
        const char* Name;
        // With V1 = 6 the range is 600, so 300 is near and 900 far. At exactly 600 all five
        // subjects fail: the distance counts as within the range for 528-530 and as beyond it for
        // 561 and 562.
        int32 Ally, Enemy; // from the caster: union 1; unions 8 and 9
        int32 Expected[std::size(Subjects)];
    } Cases[] = {
        {"ally near, enemies far", 300, 900, {0, 0, All, All, 0}},
        {"enemies near, ally far", 900, 300, {0, All, 0, 0, All}},
        {"every union far", 900, 900, {All, All, All, 0, 0}},
        {"every union near", 300, 300, {0, 0, 0, All, All}},
        {"every union at the range", 600, 600, {0, 0, 0, 0, 0}},
    };
    for (const FCase& C : Cases)
    {
        Fresh();
        // From any union but the caster every union stands at the range.
        Builtins->Answer(EBuiltin::_Prog_GetUnionDistance,
                         [C](const BuiltinArgs& A) {
                             return A.Int(1) != 0 ? 600 : A.Int(2) < PARTY_UNION_COUNT ? C.Ally : C.Enemy;
                         });
        for (size_t I = 0; I < std::size(Subjects); ++I)
            EXPECT_EQ(Core(15, Subjects[I], 6), C.Expected[I])
                << C.Name << " (subject " << Subjects[I] << ")";
    }
}

TEST_F(LogicGambitSubjects, SpecialChecksKeepTheSetWhenTheyAnswerTheWantedValue)
{
    const int32 All = Bits({8, 9});
    // A summon of type 173 wants summon draw 1; at encounter count 9999 its
    // chance is 50, raised by the caster's tension and the given union's type.
    const auto Summon = [](int32 Roll, FSetup More = nullptr) -> FSetup
    {
        return [Roll, More](FWorld& W)
        {
            SetSummonRoll(W.Sheets, 9999, 1);
            W.Builtins.Queue(EBuiltin::_Prog_GetRandom, {Roll});
            if (More)
                More(W);
        };
    };
    // With the caster's tension raised, a roll of 54 succeeds that would miss the plain chance of
    // 50.
    const auto CasterTension = [](FWorld& W) { SetTensionRate(W.Sheets, 0, 50); };
    // Union 8 is the given union that Run passes on, so its type is the one that counts. The sheet
    // gets five rows so that type 4 has a row. The case rolls 59, which again would miss a chance
    // of 50.
    const auto GivenOfType4 = [](FWorld& W)
    {
        W.Sheets.Rows<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 5);
        W.Sheets.Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        W.Sheets.Union(8).km_union_type = 4;
    };
    // Without the force an art of type 4 has a chance of 10.
    const auto ArtsRoll = [](bool bForced) -> FSetup
    {
        return [bForced](FWorld& W)
        {
            if (bForced)
                ForceChances(W.Sheets, 0);
            W.Builtins.Queue(EBuiltin::_Prog_GetRandom, {99});
        };
    };
    const auto EventBattle = [](FWorld& W) { SetSpecialBattle(W.Sheets, 10); };
    const auto KeyItem = [](FWorld& W) { PutInBag(W.Sheets, 0x890005, 1); };
    const auto HellGate = [](FWorld& W) { W.Sheets.Poke(PLANDTID_t_union_battle, 0, 136, int32(1)); };
    const int32 Type4 = Key(PLANDTID_battle_action_type, 4);
    const int32 Type172 = Key(PLANDTID_battle_action_type, 172);
    const int32 Type173 = Key(PLANDTID_battle_action_type, 173);
    // The opposite subject lies 8 above: 592 and 600, 596 and 604. Type 172 fails even with a roll
    // of 0, so it is refused for its summon draw and not for its chance. In unit mode the summon
    // answers 0 despite a roll of 0, while the hell gate subjects keep all five enemy units.
    RunAll({
        {"summon with the type's row", 15, 592, Type173, 0, Summon(49), All},
        {"summon (false)", 15, 600, Type173, 0, Summon(49), 0},
        {"summon missing its chance", 15, 592, Type173, 0, Summon(50), 0},
        {"summon of a row that wants another draw", 15, 592, Type172, 0, Summon(0), 0},
        {"the caster's tension adds to the chance", 15, 592, Type173, 0, Summon(54, CasterTension), All},
        {"the given union's type adds to the chance", 15, 592, Type173, 0, Summon(59, GivenOfType4), All},
        {"summon in unit mode", 4, 592, Type173, 0, Summon(0), 0},
        {"arts", 15, 593, Type4, 0, ArtsRoll(true), All},
        {"arts refused on a draw above the chance", 15, 593, Type4, 0, ArtsRoll(false), 0},
        {"arts refused (false)", 15, 601, Type4, 0, ArtsRoll(false), All},
        {"in-sync refused", 15, 594, Type4, 0, nullptr, 0},
        {"in-sync refused (false)", 15, 602, Type4, 0, nullptr, All},
        {"event summon", 15, 595, 0, 0, EventBattle, All},
        {"event summon (false)", 15, 603, 0, 0, EventBattle, 0},
        {"no event summon in another battle", 15, 595, 0, 0, nullptr, 0},
        {"key item", 15, 597, 0x890005, 0, KeyItem, All},
        {"key item of another key", 15, 597, 0x890006, 0, KeyItem, 0},
        {"no key item", 15, 605, 0x890006, 0, KeyItem, All},
        {"hell gate counted", 15, 596, 0, 0, HellGate, All},
        {"hell gate in unit mode", 4, 596, 0, 0, HellGate, Bits({4, 5, 6, 7, 8})},
        {"no hell gate in unit mode", 4, 604, 0, 0, nullptr, Bits({4, 5, 6, 7, 8})},
        {"no hell gate", 15, 596, 0, 0, nullptr, 0},
    });
}

TEST_F(LogicGambitSubjects, ActionEffectsOnTheCandidateOrItsUnion)
{
    using FStatusSetRow = FQuorPlanDatabattle_status_setSt;
    using FAttrRow = FQuorPlanDatalogic_action_attrSt;
    constexpr int32 Action = 3;
    // The action would bring unit status 5 and union status 40. Unit 40 has the first already, but
    // its union lacks the second, so subjects 441 and 442 keep entry 4 and 443 drops it. Unit 45
    // has both through itself and its union and is dropped throughout, even for a reviving action,
    // which only brings back unit 41 in entry 5.
    struct FCase
    {
        const char* Name;
        int32 Subject;
        bool bRevives;
        int32 Expected;
    } Cases[] = {
        // 40 and 45 hold unit status 5, union 9 holds union status 40, 41 may not be targeted.
        {"union or unit", 441, false, Bits({4, 7, 8})},
        {"the union", 442, false, Bits({4})},
        {"the unit", 443, false, Bits({7, 8})},
        {"a reviving action may aim at anyone", 441, true, Bits({4, 5, 7, 8})},
    };
    for (const FCase& C : Cases)
    {
        Fresh();
        Sheets->Rows<FStatusSetRow>(PLANDTID_battle_status_set, 2);
        Sheets->Rows<FQuorPlanDatabattle_status_resetSt>(PLANDTID_battle_status_reset, 1);
        Sheets->Rows<FAttrRow>(PLANDTID_logic_action_attr, 18);
        // Bit 17 of an action's attributes refers to row 17 of this sheet, so the sheet needs 18
        // rows, and the filter written here has to agree with the bit set for a reviving action
        // below.
        Sheets->Row<FAttrRow>(PLANDTID_logic_action_attr, 17).km_action_filter = 1u << 17;
        FStatusSetRow& Package = Sheets->Row<FStatusSetRow>(PLANDTID_battle_status_set, 1);
        // Statuses are bits in 32-bit words: unit status 5 is bit 5 of word 0, and union status 40
        // is bit 8 of word 1, as 32 + 8 = 40.
        Package.km_unit_status[0] = 1u << 5;
        Package.km_union_status[1] = 1u << 8;
        Sheets->Action(Action).km_set_status_id = 1;
        // 0 would name the one reset row created above, so an action that resets nothing needs -1.
        Sheets->Action(Action).km_reset_status_id = -1;
        Sheets->Action(Action).km_action_attr = C.bRevives ? 1u << 17 : 0;
        Builtins->SetUnitStatus(40, 5);
        Builtins->SetUnitStatus(45, 5);
        Builtins->SetUnionStatus(9, 40);
        // Unit status 7 is made one that forbids targeting and is given to unit 41. Kind 10 still
        // offers the unit, so it is the subject itself that must turn it down.
        Sheets->Row<FStatusUnitRow>(PLANDTID_battle_status_unit, 7).km_logic_act_no_target = 1;
        Builtins->SetUnitStatus(41, 7);
        // Kind 10: the units of the other side, the no-target filter skipped.
        EXPECT_EQ(Run({C.Name, 10, C.Subject, 0, 0, nullptr, 0}, Action), C.Expected) << C.Name;
        // Run's default action is -1. Without an action there is no effect to compare, and the
        // same battle yields the empty set.
        EXPECT_EQ(Run({C.Name, 10, C.Subject, 0, 0, nullptr, 0}), 0) << C.Name << ": without an action";
    }
}

TEST_F(LogicGambitSubjects, FormationRowDrawDecidesFrontOrRear)
{
    // Draw is the queued random value, compared with a front ratio of 60: 59 is below it and picks
    // the front, 60 is not and picks the rear. Mask limits the candidates handed to the evaluator,
    // and with a single row left there is nothing to decide.
    struct FCase
    {
        const char* Name;
        int32 Draw;     // -1: none expected
        int32 Expected; // of entries 4, 5 (front, rear of union 8)
        int32 Mask;
    } Cases[] = {
        {"ratio 60 above the draw keeps the front", 59, Bits({4}), Bits({4, 5})},
        {"ratio 60 not above the draw keeps the rear", 60, Bits({5}), Bits({4, 5})},
        {"only front-row candidates: no draw", -1, Bits({4}), Bits({4})},
    };
    for (const FCase& C : Cases)
    {
        Fresh();
        Sheets->Rows<FJinRow>(PLANDTID_battle_jin_data, 1);
        Sheets->Rows<FJinCellRow>(PLANDTID_battle_jin_formation, 5);
        // The first two units of a union get 0 and 1, front and rear, so that unit 40 in entry 4
        // stands in front and unit 41 in entry 5 behind.
        SetJinFrontRear(*Sheets, 0, 0, {0, 1, 0, 1, 0});
        Sheets->Row<FJinRow>(PLANDTID_battle_jin_data, 0).km_base_selected_front_ratio = 60;
        // Subject 254 is expected to behave exactly like 158 here and not as its opposite, so both
        // are checked against the same set.
        for (int32 Subject : {158, 254})
        {
            // One value is queued for each call, because each subject makes its own draw. The
            // count of 2 after the loop confirms that, and in the third case it must be 0.
            if (C.Draw >= 0)
                Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Draw});
            EXPECT_EQ(LogicGambit_Core(1, C.Mask, 0, 8, 0, 4, Subject, 0, 0, 0, 0, 0, 0, 0, -1, 0),
                      C.Expected)
                << C.Name << " (subject " << Subject << ")";
        }
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), C.Draw >= 0 ? 2 : 0) << C.Name;
    }
    EXPECT_EQ(Core(15, 158), 0) << "unit only";
}

TEST_F(LogicGambitSubjects, AimAtANamedCharacter)
{
    // Union 9 aims at union 8, whose unit 40 is monster 1; unit 45 aims at 40.
    struct FCase
    {
        const char* Name;
        int32 Kind, Subject, Character, Expected;
    } Cases[] = {
        {"unions aiming at the character's union", 15, 579, Monster1, Bits({9})},
        {"unions not aiming at it", 15, 587, Monster1, Bits({8})},
        {"units aiming at the character", 4, 579, Monster1, Bits({6})},
        {"a character not in the battle", 15, 587, Key(PLANDTID_unit_battle_monster, 3), 0},
    };
    for (const FCase& C : Cases)
    {
        Fresh();
        // The union's aim and the unit's aim are separate fields. Union mode compares the target
        // union with the one the character is in, and unit mode compares the target unit with the
        // character itself, so each needs its own value.
        Sheets->Union(9).km_sub_target_union_id = 8;
        Sheets->Unit(45).km_target_unit = 40;
        // If the character is not in the battle, the opposite subject 587 answers 0 as well,
        // rather than counting both unions as not aiming at it.
        EXPECT_EQ(Core(C.Kind, C.Subject, C.Character, 0, C.Kind == 4 ? 0 : -1), C.Expected) << C.Name;
    }
}

TEST_F(LogicGambitSubjects, AValueOfTheWrongSheetIsReportedAndItsRowUsed)
{
    // A class key of the class-type sheet: reported, row 2 still used.
    EXPECT_EQ(Core(4, 148, Key(PLANDTID_unit_class_type, 2), 0, 0), Bits({5, 7, 8}));
    // The report does not stop the evaluation: the lower half of the key is still used as the row.
    // Row 2 is then read as class 2, which units 41, 46 and 47 have.
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"arg1 is wrong target : %d"});
    const auto Asserts = Builtins->CallsOf(EBuiltin::_Prog_Assert);
    // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(Asserts.empty());
    // The last argument of the report is the sheet id taken from the upper half of the key, so it
    // names the wrong sheet and not the expected one.
    EXPECT_EQ(Asserts.back().Args.back(), PLANDTID_unit_class_type);
    // The earlier report is cleared so that the last check sees only what the call with the right
    // sheet produces.
    Builtins->Clear();
    EXPECT_EQ(Core(15, 608, Key(PLANDTID_unit_class, 2)), Bits({9}));
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}
} // namespace
