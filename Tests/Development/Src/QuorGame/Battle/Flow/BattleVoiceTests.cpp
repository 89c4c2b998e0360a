// Battle voices: variant choice, chance and lock counters, the cue decisions
// of each moment and the answers that fire a few frames later, checked on the
// lines the voice built-ins are asked to play.
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMusic.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleVoice.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/VoiceRows.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace
{
using FLines = std::vector<std::pair<int32, int32>>;

// The attribute kinds are single bits, so a case can combine them, as ARTS | RECOVER does. They
// are kept as int32 to sit in the case tables and are cast back to uint32 when stored in
// km_action_attr.
constexpr int32 ATTACK = 1u << 1;
constexpr int32 RECOVER = 1u << 3;
constexpr int32 PHYSICAL = 1u << 8;
constexpr int32 MAGICAL = 1u << 9;
constexpr int32 ARTS = 1u << 13;
constexpr int32 BIG_ARTS = 1u << 16;
constexpr int32 REVIVE = 1u << 17;

// Player union 0 (units 0-2, characters 0-2) against enemy union 8 (units 40
// and 41, monster 0 of character row 3), every unit at 100 HP; union type 0
// is the player's side, type 1 the enemy's.
class BattleVoice : public FBattleTest
{
protected:
    // Builds the same neutral battle for each test: no special voice data, equal levels, full HP.
    // CommandInputLines also calls it by hand after TearDown, so it has to work more than once
    // within a test. BattleSound_Init comes last, when the rows are filled.
    void SetUp() override
    {
        FBattleTest::SetUp();
        // Action 9 is the escape.
        Sheets->Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 10, 164);
        Sheets->Rows<FForcingRow>(PLANDTID_t_debug_varnik, 1);
        Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 4);
        Sheets->Rows<FQuorPlanDatadefine_battle_voice_dataSt>(PLANDTID_define_battle_voice_data, 2);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        // km_btl_voice_chara picks a row of define_battle_voice_data. Row 0 is a real row, so -1
        // has to be written to say that a character has none.
        for (int32 C = 0; C < 4; ++C)
            Character(C).km_btl_voice_chara = -1;
        for (int32 D = 0; D < 2; ++D)
            ClearVoiceData(D);
        for (int32 U : {0, 1, 2})
        {
            Sheets->EnterUnit(U, U);
            Sheets->Param(U).km_chara_pc_id = u_short(U);
        }
        // Both enemies are monster 0, whose km_chara_id leads to character row 3. That is why
        // unit_characters gets four rows for three player characters.
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_chara_id = 3;
        for (int32 U : {40, 41})
            Sheets->EnterUnit(U, -1, 0);
        // Equal levels keep the two level lines, cues 68 and 69, out of the other command input
        // cases. With 100 HP on every unit, a damage figure can be read directly as a percentage.
        for (int32 U : {0, 1, 2, 40, 41})
        {
            Sheets->Unit(U).km_hp_max = 100;
            Sheets->Unit(U).km_hp_now = 100;
            Sheets->Unit(U).km_btl_lv = 10;
        }
        Sheets->Union(8).km_union_type = 1;
        Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_rank = 10;
        // An id of 0 already counts as a special battle, which starts without a line, so -1 must
        // be set here.
        Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = -1;
        // Turn 0 silences both the command input lines and the enemy lock-up, so the battle starts
        // on turn 1.
        Main().km_turn = 1;
        BattleSound_Init();
    }

    FQuorPlanDataunit_charactersSt& Character(int32 C)
    {
        return Sheets->Row<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, C);
    }
    FQuorPlanDatadefine_battle_voice_dataSt& VoiceData(int32 D)
    {
        return Sheets->Row<FQuorPlanDatadefine_battle_voice_dataSt>(PLANDTID_define_battle_voice_data, D);
    }
    // Fills the id lists with -1 because 0 is a valid entry: a list left at 0 would name monster
    // 0, which is the monster of both enemies here.
    void ClearVoiceData(int32 D)
    {
        auto& V = VoiceData(D);
        for (s_short& X : V.km_rival_mons_id)
            X = -1;
        for (s_short& X : V.km_rival_breed)
            X = -1;
        for (s_short& X : V.km_dead_response_pc)
            X = -1;
        for (s_short& X : V.km_special_act_type)
            X = -1;
    }
    FBattleMainWorkRow& Main() { return BattleMain_GetRow(); }
    // The pairs are unit and cue, in the order they were played. They pile up until
    // Builtins->Clear(), so a test that checks one step at a time clears before it.
    FLines Spoken() { return VoiceRows_Spoken(*Builtins); }
    // Changes the unit status alone; km_hp_now stays at 100, so the code under test has to go by
    // the status. The status outlasts Builtins->Clear(), which several tests rely on when they
    // kill first and clear afterwards.
    void Kill(int32 Unit) { Builtins->SetUnitStatus(Unit, 1); }
    // Draws of _Prog_GetRandom(100) in order; every other draw gives 0.
    void PercentDraws(std::vector<int32> Draws)
    {
        // The answer outlives this call and has to keep its place in the list between draws. The
        // shared pointer gives it one queue to pop from; a deque captured by value would be const
        // inside this lambda.
        auto Queue = std::make_shared<std::deque<int32>>(Draws.begin(), Draws.end());
        Builtins->Answer(EBuiltin::_Prog_GetRandom,
                         [Queue](const BuiltinArgs& A)
                         {
                             // A draw with another range, such as the choice among a cue's rows,
                             // takes nothing from the queue, so the listed numbers line up with
                             // the chance checks. Once the queue is empty the answer is 0, which
                             // passes any odds above 0.
                             if (A.Int(1) != 100 || Queue->empty())
                                 return 0;
                             const int32 V = Queue->front();
                             Queue->pop_front();
                             return V;
                         });
    }
    // One call stands for one frame of the waiting answers; without it a registered answer stays
    // silent, however many lines are played.
    void Frames(int32 N)
    {
        for (int32 I = 0; I < N; ++I)
            VoiceControl_ControlResponseCue();
    }
};

TEST_F(BattleVoice, LockCounterLetsOneRequestInMaxPlusOneThrough)
{
    struct FCase
    {
        // The number of requests refused after one that plays: 2 lets requests 1, 4 and 7 through.
        // With 255 the six requests after the first are all refused, and VoiceControl_InitControl
        // is what frees the lock.
        int32 LockMax;
        std::vector<bool> Played; // requests 1-7
    };
    const FCase Cases[] = {
        {0, {true, true, true, true, true, true, true}},
        {1, {true, false, true, false, true, false, true}},
        {2, {true, false, false, true, false, false, true}},
        {255, {true, false, false, false, false, false, false}},
    };
    for (const FCase& C : Cases)
    {
        // An inner list reads cue, number of rows and odds in percent; the second argument gives
        // the maximum of lock 0. Each case expects its first request to play even though the case
        // before ended on a play or inside a lock, so giving the rows anew must also restart the
        // counter.
        VoiceRows_Give(*Sheets, {{1}}, {C.LockMax});
        std::vector<bool> Played;
        // _VoiceControl_PlayVoice returns the id of the voice row it played, 0 for the only row
        // here, and -1 when nothing was played.
        for (int32 I = 0; I < 7; ++I)
            Played.push_back(_VoiceControl_PlayVoice(0, 1) == 0);
        EXPECT_EQ(Played, C.Played) << C.LockMax;
    }
    // A new battle frees the once-per-battle lock again.
    VoiceControl_InitControl();
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), 0);
}

// The chance is checked before the lock, and a request that fails it must not move the counter. Of
// the five draws, 10, 49 and 0 are below 50 and reach the lock; 70 and 50 stop at the chance.
TEST_F(BattleVoice, FailedChanceLeavesTheLockCounterAlone)
{
    VoiceRows_Give(*Sheets, {{1, 1, 50}}, {2});
    PercentDraws({70, 10, 49, 50, 0});
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), -1) << "70 is not below 50";
    EXPECT_EQ(_VoiceControl_GetLockNumNowFromLockId(0), 0);
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), 0);
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), -1) << "passes the chance, refused by the lock";
    EXPECT_EQ(_VoiceControl_GetLockNumNowFromLockId(0), 2);
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), -1) << "50 is not below 50: the counter stays";
    EXPECT_EQ(_VoiceControl_GetLockNumNowFromLockId(0), 2);
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), -1) << "the lock's third refusal";
    // With a maximum of 2 the counter wraps to 0 here, so the next request that passes the chance
    // would play again.
    EXPECT_EQ(_VoiceControl_GetLockNumNowFromLockId(0), 0);
    EXPECT_EQ(Spoken(), (FLines{{0, 1}}));
}

TEST_F(BattleVoice, VariantIsDrawnAmongTheRowsOfTheCue)
{
    // The rows get running ids: cue 1 has 0 and 1, cue 5 has 2 to 4, cue 9 has 5. The first id of
    // cue 5 is therefore 2 and its row count 3.
    VoiceRows_Give(*Sheets, {{1, 2}, {5, 3}, {9}});
    EXPECT_EQ(_VoiceControl_GetFirstVoiceIdFromCueId(5), 2);
    EXPECT_EQ(_VoiceControl_GetCueNumFromFirstVoice(2), 3);
    EXPECT_EQ(_VoiceControl_GetCueNumFromFirstVoice(-1), 0);
    for (int32 Draw : {0, 1, 2})
    {
        Builtins->Clear();
        // The draw with range 3 is the choice among the three rows of cue 5. Other draws answer 0,
        // so the chance cannot get in the way.
        Builtins->Answer(EBuiltin::_Prog_GetRandom,
                         [Draw](const BuiltinArgs& A) { return A.Int(1) == 3 ? Draw : 0; });
        // The return value is the row id, while the built-in gets the position within the cue: a
        // draw of 1 returns 3 but plays variation 1.
        EXPECT_EQ(_VoiceControl_PlayVoice(1, 5), 2 + Draw);
        const auto Calls = Builtins->CallsOf(EBuiltin::_Prog_CasterVoicePlay);
        ASSERT_EQ(Calls.size(), 1u);
        EXPECT_EQ(Calls[0].Args, (std::vector<int32>{1, 5, Draw})) << "unit, cue and variation";
    }
    // The three cues cover a search that ends before the first row, between two cues and after the
    // last one.
    for (int32 Missing : {0, 4, 10})
        EXPECT_EQ(_VoiceControl_PlayVoice(1, Missing), -1) << Missing;
}

TEST_F(BattleVoice, DebugSwitchesAndSoundModeShapeThePlay)
{
    // Odds 0 and lock 255 would each refuse the second request, so when both requests play under
    // the ignore switch, it must bypass both checks.
    VoiceRows_Give(*Sheets, {{1, 1, 0}}, {255});
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), -1) << "odds 0 never plays";
    _VoiceDebug_SetIgnoreCount(1);
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), 0);
    EXPECT_EQ(_VoiceControl_PlayVoice(0, 1), 0) << "neither chance nor lock holds it back";
    _VoiceDebug_SetIgnoreCount(0);
    BattleSound_SetMode(1);
    Builtins->Clear();
    // BattleSound_PlayVoice takes a voice row id, not a cue. Row 0 has odds 0 and the ignore
    // switch is off again, yet the line plays: this path asks neither chance nor lock.
    BattleSound_PlayVoice(2, 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CasterVoicePlayOnCache), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CasterVoicePlay), 0);
    DebugBattle_VoiceOff(1);
    Builtins->Clear();
    BattleSound_PlayVoice(2, 0);
    EXPECT_TRUE(Spoken().empty());
    // Voices are switched back on so that the silence of id 7 is owed to the missing row and not
    // to the debug switch.
    DebugBattle_VoiceOff(0);
    BattleSound_PlayVoice(2, 7);
    EXPECT_TRUE(Spoken().empty()) << "a voice id without a row";
}

TEST_F(BattleVoice, DamageLandingGivesCasterAndTargetTheirOwnLines)
{
    // A cue without a row is not heard, so a new case needs its cue in this list as well.
    // Otherwise an expected line stays out, and a case that expects silence proves nothing.
    VoiceRows_Give(*Sheets, {{4}, {5}, {10}, {11}, {13}, {15}, {42}, {43}});
    struct FCase
    {
        const char* Name;
        int32 Caster;
        int32 Attr;
        // Reactions 2, 4 and 5 turn the whole exchange into the target's cue 13. Their damage of
        // 30 would otherwise be a heavy hit, with cue 5 from the caster and cue 10 from the
        // target.
        int32 Reaction;
        // The caster says 4 up to 5 damage, nothing from 6 to 24 and 5 from 25 on. The target
        // changes from 10 to 11 at 50 of its 100 HP. Recovery is given as negative damage.
        int32 Damage;
        FLines Lines;
    };
    const FCase Cases[] = {
        {"light hit", 0, ATTACK, 1, 5, {{0, 4}, {40, 10}}},
        {"middle hit: the caster is silent", 0, ATTACK, 1, 6, {{40, 10}}},
        {"middle hit below 25", 0, ATTACK, 1, 24, {{40, 10}}},
        {"heavy hit", 0, ATTACK, 1, 25, {{0, 5}, {40, 10}}},
        {"half the target's HP", 0, ATTACK, 1, 50, {{0, 5}, {40, 11}}},
        {"signal only", 0, ATTACK, 2, 30, {{40, 13}}},
        {"weapon guard", 0, ATTACK, 4, 30, {{40, 13}}},
        {"shield", 0, ATTACK, 5, 30, {{40, 13}}},
        {"avoid", 0, ATTACK, 3, 0, {{40, 15}}},
        {"recovery from another", 41, RECOVER, 1, -20, {{40, 42}}},
        {"recovery of oneself", 40, RECOVER, 1, -20, {}},
        {"rebirth", 41, REVIVE, 1, -20, {{40, 43}}},
        {"no attack, no recovery", 0, 0, 1, 30, {}},
        {"counter lands nothing", 0, ATTACK, 8, 30, {}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Sheets->Action(1).km_action_attr = uint32(C.Attr);
        // No frames pass in this loop, so what is compared are the immediate lines; answers
        // registered along the way do not show up.
        EXPECT_EQ(VoiceControl_PlayVoiceAtSequenceTimingB(C.Caster, 40, 1, C.Reaction, C.Damage, 0), 0);
        EXPECT_EQ(Spoken(), C.Lines) << C.Name;
    }
}

// Several cues can fit one action start, and a single one is spoken. The cases set competing
// attributes and flags together to pin down which wins, so changing the order of the checks shows
// up here.
TEST_F(BattleVoice, ActionStartTakesTheFirstMatchingCue)
{
    VoiceRows_Give(*Sheets, {{1},
                             {2},
                             {3},
                             {6},
                             {7},
                             {8},
                             {9},
                             {17},
                             {18},
                             {19},
                             {20},
                             {22},
                             {23},
                             {29},
                             {30},
                             {31},
                             {33},
                             {84}});
    struct FCase
    {
        const char* Name;
        int32 Action;
        int32 Attr;
        // Bits: 1 main target killed, 2 union killed, 4 result mark, 8 command info, 16 sequence
        // flag. The cases show 16 beating big arts, arts beating 8, 8 beating 2, 2 beating 1, 1
        // beating 4, and 4 beating the physical kind.
        int32 Flags;
        int32 Cue; // 0: no line
    };
    const FCase Cases[] = {
        {"physical", 1, PHYSICAL, 0, 1},
        {"magical", 1, MAGICAL, 0, 2},
        {"result mark beats the kind", 1, PHYSICAL, 4, 3},
        {"main target killed", 1, PHYSICAL, 1 | 4, 6},
        {"union killed beats the target", 1, PHYSICAL, 1 | 2, 8},
        {"command info", 1, PHYSICAL, 8 | 2, 22},
        {"recovery", 1, RECOVER, 0, 17},
        {"revival beats recovery", 1, REVIVE | RECOVER, 0, 19},
        {"arts", 1, ARTS | PHYSICAL, 8, 29},
        {"arts that heal are recovery", 1, ARTS | RECOVER, 0, 17},
        {"big arts", 1, BIG_ARTS | ARTS, 8, 30},
        {"sequence flag beats all kinds", 1, BIG_ARTS, 16, 31},
        {"escape", 9, 0, 0, 23},
        {"nothing", 1, 0, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        VoiceControl_InitControl();
        Sheets->Action(C.Action).km_action_attr = uint32(C.Attr);
        // Even chances come out non-zero; every other draw gives 0.
        Builtins->Answer(EBuiltin::_Prog_GetRandom,
                         [](const BuiltinArgs& A) { return A.Int(1) == 2 ? 1 : 0; });
        VoiceControl_PlayVoiceAtSequenceTimingA(0, 40, C.Action, 1, 10, C.Flags);
        EXPECT_EQ(Spoken(), (C.Cue ? FLines{{0, C.Cue}} : FLines{})) << C.Name;
        Sheets->Action(C.Action).km_action_attr = 0;
    }

    // A wiped-out union of the caster's side gives the second form.
    Sheets->EnterUnit(5, 5);
    // Union 8 starts at unit 40, which makes five slots to a union, so unit 5 is the first of
    // union 1. It is the sole member entered there and the union's type is left alone, so its
    // death wipes out a union on the player's side.
    Kill(5);
    Sheets->Action(1).km_action_attr = PHYSICAL;
    Builtins->Clear();
    // Flag 2 gave cue 8 and flag 1 gave cue 6 in the table above; with a union lost on the
    // caster's side they become 9 and 7.
    VoiceControl_PlayVoiceAtSequenceTimingA(0, 40, 1, 1, 10, 2);
    VoiceControl_PlayVoiceAtSequenceTimingA(0, 40, 1, 1, 10, 1);
    EXPECT_EQ(Spoken(), (FLines{{0, 9}, {0, 7}}));

    // Silent actions, and the caster's own special action type.
    Builtins->Clear();
    // The action is still PHYSICAL and would say cue 1; bit 10 of km_act_seigyo is what silences
    // it.
    Sheets->Action(1).km_act_seigyo = 1u << 10;
    VoiceControl_PlayVoiceAtSequenceTimingA(0, 40, 1, 1, 10, 0);
    EXPECT_TRUE(Spoken().empty());
    Sheets->Action(1).km_act_seigyo = 0;
    Sheets->Action(1).km_btl_act_type_id = 7;
    Character(0).km_btl_voice_chara = 1;
    // The match sits in the second slot, so looking at the first alone would miss it. The call
    // passes flag 16, which would give cue 31, so the character's own action type has to win even
    // over that.
    VoiceData(1).km_special_act_type[1] = 7;
    VoiceControl_PlayVoiceAtSequenceTimingA(0, 40, 1, 1, 10, 16);
    EXPECT_EQ(Spoken(), (FLines{{0, 84}}));
}

TEST_F(BattleVoice, AnswerFiresOnTheSixteenthFrameFromAnotherMember)
{
    // Cue 38 is the answer to cue 10. The caster's cue 5 for 30 damage has no row, which leaves
    // the target's line as the one immediate sound.
    VoiceRows_Give(*Sheets, {{10}, {38}});
    Sheets->Action(1).km_action_attr = ATTACK;
    // Unit 41 is the only other member of the target's union.
    VoiceControl_PlayVoiceAtSequenceTimingB(0, 40, 1, 1, 30, 0);
    EXPECT_EQ(Spoken(), (FLines{{40, 10}}));
    Frames(15);
    EXPECT_EQ(Spoken(), (FLines{{40, 10}})) << "not yet after 15 frames";
    Frames(1);
    EXPECT_EQ(Spoken(), (FLines{{40, 10}, {41, 38}}));
    // Twenty frames are longer than a whole wait of 16, so a row that had not been released would
    // speak a second time within them.
    Frames(20);
    EXPECT_EQ(Spoken().size(), 2u) << "the row is free again";
    EXPECT_EQ(_VoiceControl_GetVacantResponseWorkId(), 0);

    // Without another living member nobody answers, and the row is freed.
    Kill(41);
    Builtins->Clear();
    VoiceControl_PlayVoiceAtSequenceTimingB(0, 40, 1, 1, 30, 0);
    Frames(16);
    EXPECT_EQ(Spoken(), (FLines{{40, 10}}));
    // The row must be released even when nobody can speak; otherwise unanswered lines would use up
    // the table.
    EXPECT_EQ(_VoiceControl_IsVacantResponseWork(0), 1);
}

TEST_F(BattleVoice, AnswerRegistration)
{
    VoiceRows_Give(*Sheets, {});
    // The lookup gives the cue that answers a given cue; 0 means there is none, and registration
    // then refuses without taking a row.
    EXPECT_EQ(_VoiceControl_GetResponseCue(4), 34);
    EXPECT_EQ(_VoiceControl_GetResponseCue(16), 41);
    EXPECT_EQ(_VoiceControl_GetResponseCue(28), 0);
    EXPECT_EQ(_VoiceControl_RegistToResponseWork(0, 40, 1, 28), 0) << "a cue without an answer";
    EXPECT_EQ(_VoiceControl_GetVacantResponseWorkId(), 0);
    Kill(0);
    EXPECT_EQ(_VoiceControl_RegistToResponseWork(0, 40, 1, 4), 0) << "a dead caster is not answered";
    EXPECT_EQ(_VoiceControl_IsVacantResponseWork(0), 1);
    // Unit 0 is dead by now, so unit 1 is the caster. No frame runs in between, so the rows stay
    // taken and the table fills up.
    for (int32 Row = 0; Row < VOICE_RESPONSE_ROWS; ++Row)
        EXPECT_EQ(_VoiceControl_RegistToResponseWork(1, 40, 1, 4), 1) << Row;
    EXPECT_EQ(_VoiceControl_RegistToResponseWork(1, 40, 1, 4), 0) << "the table is full";
    EXPECT_EQ(_VoiceControl_GetVacantResponseWorkId(), -1);
}

TEST_F(BattleVoice, DeathLinesAndTheirAnswers)
{
    VoiceRows_Give(*Sheets, {{12}, {39}, {40}, {72}, {73}, {79}});
    // A player unit with living members: 12, answered by a member with 39.
    Kill(2);
    // The status is set before the call, and the dead unit still speaks its own line. Caster and
    // target are units 40 and 2.
    VoiceControl_PlayVoiceDeadAtSequenceTimingB(40, 2, 1, 1, 100, 0);
    Frames(16);
    const FLines Lines = Spoken();
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0], (std::pair<int32, int32>{2, 12}));
    // Units 0 and 1 are both alive and the test fixes no draw, so either may be the one who
    // answers.
    EXPECT_TRUE(Lines[1] == (std::pair<int32, int32>{0, 39}) || Lines[1] == (std::pair<int32, int32>{1, 39}));

    // A member who lists the dead character answers with its own cue.
    Builtins->Clear();
    Character(1).km_btl_voice_chara = 0;
    // Unit 1's character lists character id 2, the one SetUp gave to unit 2. The answer now has to
    // come from unit 1 with cue 73; the general cue 39 from either member is no longer accepted.
    VoiceData(0).km_dead_response_pc[1] = 2;
    VoiceControl_PlayVoiceDeadAtSequenceTimingB(40, 2, 1, 1, 100, 0);
    Frames(16);
    EXPECT_EQ(Spoken(), (FLines{{2, 12}, {1, 73}}));

    // The last player unit standing.
    Builtins->Clear();
    Kill(1);
    // Unit 2 died earlier in the test, so this empties the union. Unit 0 then says 79 in place of
    // 12.
    Kill(0);
    VoiceControl_PlayVoiceDeadAtSequenceTimingB(40, 0, 1, 1, 100, 0);
    EXPECT_EQ(Spoken(), (FLines{{0, 79}}));

    // Enemies of the listed character rows die silently; others say 12.
    Builtins->Clear();
    VoiceControl_PlayVoiceDeadAtSequenceTimingB(0, 41, 1, 1, 100, 0);
    Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_chara_id = 515;
    // The two calls differ in the monster's km_chara_id alone, 3 and then 515, and exactly one of
    // them may speak. The decision therefore hangs on the character row, not on the unit.
    VoiceControl_PlayVoiceDeadAtSequenceTimingB(0, 41, 1, 1, 100, 0);
    EXPECT_EQ(Spoken(), (FLines{{41, 12}}));
}

TEST_F(BattleVoice, LockUpLinesBySideKindAndTension)
{
    VoiceRows_Give(*Sheets, {{50}, {51}, {52}, {53}, {54}, {55}, {58}, {59}, {60}, {61}, {62}, {63}});
    struct FCase
    {
        const char* Name;
        // Caster and Target are unions, not units. Tension belongs to union 0 and counts in
        // thousandths; the percentage is cut down, so 699 is 69 percent and still low for a player
        // lock-up, while 309 is 30 percent and already low for an enemy one.
        int32 Caster, Target, Kind, Tension, Turn;
        FLines Lines;
    };
    const FCase Cases[] = {
        {"player lock-up", 0, 8, 0, 500, 1, {{0, 50}}},
        {"player massive strike, tension 70 percent", 0, 8, 3, 700, 1, {{0, 51}}},
        {"player rear assault at 69 percent", 0, 8, 1, 699, 1, {{0, 52}}},
        {"player side attack", 0, 8, 2, 800, 0, {{0, 55}}},
        {"enemy lock-up on turn 0", 8, 0, 0, 500, 0, {}},
        {"enemy lock-up", 8, 0, 0, 310, 1, {{0, 58}}},
        {"enemy side attack, target at 30 percent", 8, 0, 2, 309, 1, {{0, 63}}},
        {"enemy rear assault", 8, 0, 1, 500, 4, {{0, 60}}},
        {"unknown kind", 0, 8, 4, 500, 1, {}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // Union 0's tension is set whichever side locks up, because its leader, unit 0, is the
        // speaker in both directions.
        Sheets->Union(0).km_tension = s_short(C.Tension);
        Main().km_turn = C.Turn;
        VoiceControl_PlayVoiceAtLockUp(C.Caster, C.Target, C.Kind);
        EXPECT_EQ(Spoken(), C.Lines) << C.Name;
    }
    // The last case leaves tension 500 and turn 1 behind, so this call would say cue 50 if the
    // leader were alive.
    Kill(0);
    Builtins->Clear();
    VoiceControl_PlayVoiceAtLockUp(0, 8, 0);
    EXPECT_TRUE(Spoken().empty()) << "a dead leader says nothing";
}

TEST_F(BattleVoice, BattleStartFinishAndReinforcement)
{
    VoiceRows_Give(*Sheets, {{56}, {57}, {64}, {65}, {66}, {67}, {80}, {81}});
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    VoiceControl_PlayVoiceAtBattleStart(1);
    VoiceControl_PlayVoiceAtBattleStart(0);
    Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = 0;
    VoiceControl_PlayVoiceAtBattleStart(1);
    EXPECT_EQ(Spoken(), (FLines{{0, 66}, {0, 67}})) << "special battles start silently";

    struct FCase
    {
        int32 HpNow; // of player union 0, whose hp_max is 100
        int32 Cue;
    };
    // Cue 80 needs at least 70 percent HP and cue 81 at most 30; 69 and 31 check that the band
    // between them stays silent.
    for (const FCase& C : {FCase{70, 80}, FCase{69, 0}, FCase{31, 0}, FCase{30, 81}})
    {
        Builtins->Clear();
        Sheets->Union(0).km_hp_max = 100;
        Sheets->Union(0).km_hp_now = C.HpNow;
        VoiceControl_PlayVoiceAtBattleFinish(1);
        EXPECT_EQ(Spoken(), (C.Cue ? FLines{{0, C.Cue}} : FLines{})) << C.HpNow;
    }

    // The case type is reused: HpNow holds the side tension here and in the next loop. The
    // player's side changes cue at 700, the enemy's between 309 and 310, since 309 is cut down to
    // 30 percent.
    for (const FCase& C : {FCase{699, 56}, FCase{700, 57}})
    {
        Builtins->Clear();
        Main().km_tension_menu = C.HpNow;
        VoiceControl_PlayVoiceAtReinforce(1);
        EXPECT_EQ(Spoken(), (FLines{{0, C.Cue}})) << C.HpNow;
    }
    for (const FCase& C : {FCase{309, 65}, FCase{310, 64}})
    {
        Builtins->Clear();
        Main().km_tension_menu = C.HpNow;
        VoiceControl_PlayVoiceAtReinforce(0);
        EXPECT_EQ(Spoken(), (FLines{{0, C.Cue}})) << C.HpNow;
    }
}

TEST_F(BattleVoice, CommandInputLines)
{
    VoiceRows_Give(*Sheets, {{24}, {25}, {26}, {27}, {28}, {46}, {68}, {69}, {70}, {71}, {82}, {83}});
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    struct FCase
    {
        const char* Name;
        // A callable and not plain data, because the sheets are rebuilt for each case and the
        // change has to be made after that.
        std::function<void()> Arrange;
        FLines Lines;
    };
    const FCase Cases[] = {
        {"nothing changed", [] {}, {}},
        {"side tension reached full",
         [this] { Main().km_tension_menu_old = 990, Main().km_tension_menu = 1000; },
         {{0, 28}}},
        {"a boss among the enemies",
         [this]
         { Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_is_boss = 1; },
         {{0, 70}}},
        {"enemies far above the party", [this] { Sheets->Unit(40).km_btl_lv = 14; }, {{0, 69}}},
        {"enemies far below the party", [this] { Sheets->Unit(41).km_btl_lv = 6; }, {{0, 68}}},
        {"a rival monster among the enemies",
         [this]
         {
             Character(1).km_btl_voice_chara = 0;
             // Monster 0 is what both enemies are, and it is listed in the third slot. The line
             // comes from unit 1, whose character owns the list, and not from the leader.
             VoiceData(0).km_rival_mons_id[2] = 0;
         },
         {{1, 71}}},
        {"union tension fell to 30 percent", [this] { Sheets->Union(0).km_tension = 300; }, {{0, 27}}},
        {"union tension rose to 70 percent", [this] { Sheets->Union(0).km_tension = 700; }, {{0, 26}}},
        {"a unit's tension fell",
         [this] { Sheets->Unit(2).km_tension_old = 80, Sheets->Unit(2).km_tension = 79; },
         {{2, 25}}},
        {"a unit's tension rose", [this] { Sheets->Unit(1).km_tension = 179; }, {{1, 24}}},
        {"ten defeats", [this] { Main().km_defeat_count = 10; }, {{0, 82}}},
        {"tenth turn", [this] { Main().km_turn = 10; }, {{0, 83}}},
        {"turn 0", [this] { Main().km_turn = 0, Main().km_defeat_count = 10; }, {}},
    };
    for (const FCase& C : Cases)
    {
        // The framework runs SetUp once per test, so the loop does it by hand. Without it a boss
        // flag or a changed level would carry over and speak in the following cases.
        TearDown();
        SetUp();
        VoiceRows_Give(*Sheets, {{24}, {25}, {26}, {27}, {28}, {46}, {68}, {69}, {70}, {71}, {82}, {83}});
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
        // Tensions start level and in the middle of every band.
        Main().km_tension_menu = Main().km_tension_menu_old = 500;
        // With old and new equal, neither a rise nor a fall is seen until a case changes one of
        // them: 300 against 500 is a fall and gives 27, 700 is a rise and gives 26.
        Sheets->Union(0).km_tension = Sheets->Union(0).km_tension_old = 500;
        C.Arrange();
        VoiceControl_PlayVoiceAtCommandInputEach(0);
        EXPECT_EQ(Spoken(), C.Lines) << C.Name;
        // The call must store the current tension even when nothing was said or the turn is 0.
        // Otherwise the next input would compare with an outdated value and report the same change
        // again.
        EXPECT_EQ(Sheets->Union(0).km_tension_old, Sheets->Union(0).km_tension) << C.Name;
    }
    // The entry of all commands keeps the side tension for the next turn.
    Main().km_tension_menu = 640;
    VoiceControl_PlayVoiceAtCommandInputAllEnd();
    EXPECT_EQ(Main().km_tension_menu_old, 640);
    // A unit's rise is answered by a member after 16 frames.
    TearDown();
    // The last case of the loop left the battle on turn 0, where command input is silent, so a
    // fresh battle is needed.
    SetUp();
    VoiceRows_Give(*Sheets, {{24}, {46}});
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    Main().km_tension_menu = Main().km_tension_menu_old = 500;
    Sheets->Union(0).km_tension = Sheets->Union(0).km_tension_old = 500;
    Sheets->Unit(1).km_tension = 200;
    VoiceControl_PlayVoiceAtCommandInputEach(0);
    Frames(16);
    EXPECT_EQ(Spoken(), (FLines{{1, 24}, {0, 46}}));
}

TEST_F(BattleVoice, PoisonPlaysOneOfThreeRowsDirectly)
{
    // The 20 rows of cue 3 push cue 5 to the ids 20 to 22. Lock 255 would refuse a second request,
    // so the two calls per draw show that this path does not consult it.
    VoiceRows_Give(*Sheets, {{3, 20}, {5, 3}}, {255});
    for (const auto& [Draw, Variation] :
         std::vector<std::pair<int32, int32>>{{0, 0}, {25, 1}, {74, 2}, {75, -1}})
    {
        Builtins->Clear();
        // One draw decides both whether a line plays and which: 0 gives variation 0, 25 gives 1,
        // 74 gives 2, and 75 gives silence.
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, Draw);
        VoiceControl_PlayVoiceAtSequenceTimingG(1);
        VoiceControl_PlayVoiceAtSequenceTimingG(1);
        const auto Calls = Builtins->CallsOf(EBuiltin::_Prog_CasterVoicePlay);
        if (Variation < 0)
        {
            EXPECT_TRUE(Calls.empty());
            continue;
        }
        ASSERT_EQ(Calls.size(), 2u) << "no chance and no lock";
        EXPECT_EQ(Calls[0].Args, (std::vector<int32>{1, 5, Variation})) << Draw;
    }
}
} // namespace
