// Battle music: the choice of the track by battle kind, location, enemy unions
// and side tension, the turn rule between changes, the conqueror battles and
// the sound layer, checked on the recorded sound built-ins.
#include "Development/Src/QuorGame/Battle/Flow/BattleMusic.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <functional>
#include <string>

namespace
{
using FExtraRow = FQuorPlanDataentry_extra_battle_dataSt;
using FMonsterUnionRow = FQuorPlanDataentry_monster_unionSt;
using FLocationRow = FQuorPlanDatadefine_battle_locationSt;
using FBgmCtrlRow = FQuorPlanDatat_battle_bgm_ctrlSt;

// Both numbers are row indices: 30 lies within the 40 rows of special battles, and 1482 is why the
// monster sheet is made one row longer than that.
constexpr int32 CONQUEROR_BATTLE = 30;
constexpr int32 CONQUEROR_MONSTER = 1482;
// 7 is none of the track ids used in these tests, so a handle taken for a track id would show.
constexpr int32 HANDLE = 7;

// Party union 0 against enemy unions 8 and 9 (one unit each, no monster
// union row), a normal battle at location 3 of type 0, side tension 500 and
// story flag 0 at 0; the sound built-ins answer handle 7.
class BattleMusic : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FBgmCtrlRow>(PLANDTID_t_battle_bgm_ctrl, 1);
        Sheets->Rows<FQuorPlanDatat_battle_bgm_configSt>(PLANDTID_t_battle_bgm_config, 2);
        // Row 1 leads to track 9, so a test can tell the configuration row from the track. With
        // just two rows in the sheet, row 5 serves as an invalid one.
        Sheets->Row<FQuorPlanDatat_battle_bgm_configSt>(PLANDTID_t_battle_bgm_config, 1).km_bgm_id = 9;
        Sheets->Rows<FExtraRow>(PLANDTID_entry_extra_battle_data, 40);
        Sheets->Rows<FMonsterUnionRow>(PLANDTID_entry_monster_union, 4);
        // 68 rows, because a battle without a location reads row 67. That row gets type 1 and
        // location 3 gets type 0, so the track played, 1 or 0, tells which row was used.
        Sheets->Rows<FLocationRow>(PLANDTID_define_battle_location, 68);
        Location(3).km_location_type = 0;
        Location(67).km_location_type = 1;
        Sheets->Rows<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, CONQUEROR_MONSTER + 1);
        Sheets->EnterUnit(0, 0);
        Sheets->EnterUnit(40, -1, 0);
        Sheets->EnterUnit(45, -1, 0);
        for (int32 N : {0, 8, 9})
        {
            Sheets->Union(N).km_hp_max = 100;
            // With a maximum of 100 the current value reads directly as a percentage, so the 29,
            // 10 and 9 set by the boss and conqueror tests are rates.
            Sheets->Union(N).km_hp_now = 100;
            // No monster union row is -1; a 0 would point at row 0.
            Sheets->Union(N).km_entry_monster_union_id = -1;
        }
        Special(-1);
        // 500 lies between the bad limit of 300 and the good limit of 700, so tension has no say
        // in the music until a test changes it.
        Main().km_tension_menu = 500;
        Builtins->Fixed(EBuiltin::_Prog_GetBattleLocationIndex, 3);
        Builtins->Fixed(EBuiltin::_Prog_BGMPlay, HANDLE);
        StoryFlag(0);
        BattleSound_Init();
    }

    FBattleMainWorkRow& Main() { return BattleMain_GetRow(); }
    FBgmCtrlRow& Ctrl() { return Sheets->Row<FBgmCtrlRow>(PLANDTID_t_battle_bgm_ctrl, 0); }
    FExtraRow& Extra(int32 Id) { return Sheets->Row<FExtraRow>(PLANDTID_entry_extra_battle_data, Id); }
    FLocationRow& Location(int32 R) { return Sheets->Row<FLocationRow>(PLANDTID_define_battle_location, R); }
    FMonsterUnionRow& MonsterUnion(int32 R)
    {
        return Sheets->Row<FMonsterUnionRow>(PLANDTID_entry_monster_union, R);
    }
    void Special(int32 Id)
    {
        Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = Id;
    }
    // The second argument of the built-in is the flag index. Index 0 gets the value and any other
    // index gets 0, so a query for a wrong flag does not see the story progress.
    void StoryFlag(int32 Value)
    {
        Builtins->Answer(EBuiltin::_Prog_GetGlobalFlag,
                         [Value](const BuiltinArgs& A) { return A.Int(1) == 0 ? Value : 0; });
    }
    // Sound ids started through the play built-in, in order.
    std::vector<int32> Played()
    {
        std::vector<int32> Out;
        // The first argument is the track and the second the volume. The list runs on until the
        // fixture is rebuilt, so the turn tests compare the whole history and not just the newest
        // track.
        for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_BGMPlay))
            Out.push_back(C.Args[0]);
        return Out;
    }
    // The union needs both the link to a monster union row and the boss mark in that row. Two
    // bosses should use different rows so that they can be changed apart.
    void BossUnion(int32 Union, int32 Row)
    {
        Sheets->Union(Union).km_entry_monster_union_id = Row;
        MonsterUnion(Row).km_is_boss_union = 1;
    }
};

// The call returns the track it started, or -1 if nothing changed. The turn of the last change
// matters because the turn-start rule measures its waiting time from it.
TEST_F(BattleMusic, PlayingTheLastStartedTrackChangesNothing)
{
    Main().km_turn = 4;
    EXPECT_EQ(_BGMControl_PlayBGM(-1, 100), -1);
    EXPECT_EQ(_BGMControl_PlayBGM(3, 80), 3);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_BGMPlay)[0].Args, (std::vector<int32>{3, 80}));
    EXPECT_EQ(Main().km_bgm_handle, HANDLE);
    EXPECT_EQ(Ctrl().km_last_change_turn, 4);
    Main().km_turn = 6;
    EXPECT_EQ(_BGMControl_PlayBGM(3, 100), -1);
    EXPECT_EQ(Ctrl().km_last_change_turn, 4) << "the same track keeps the turn of the change";
    EXPECT_EQ(_BGMControl_PlayBGM(5, 100), 5);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_BGMStop)[0].Args, std::vector<int32>{HANDLE})
        << "the playing track stops first";
    EXPECT_EQ(BattleSound_GetLastPlayBGMId(), 5);
    Main().km_turn = 7;
    // -2 asks for silence: the track stops, nothing new starts and the handle becomes -1. It still
    // counts as a change and records turn 7.
    EXPECT_EQ(_BGMControl_PlayBGM(-2, 100), -2);
    EXPECT_EQ(Main().km_bgm_handle, -1);
    EXPECT_EQ(Ctrl().km_last_change_turn, 7);
    // Drops the stops recorded so far, so the count below covers this one call. The handle is
    // already -1 from the -2 above.
    Builtins->Clear();
    BattleSound_Stop();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_BGMStop), 0) << "nothing plays: nothing to stop";
}

// Each case changes one part of the quiet default battle and lists the tracks started. An empty
// list means that the battle start leaves the sound alone.
TEST_F(BattleMusic, BattleStartChoosesByKindLocationEnemiesAndTension)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Arrange;
        std::vector<int32> Played;
    };
    const FCase Cases[] = {
        {"location type 0", [] {}, {0}},
        {"location type 1", [this] { Location(3).km_location_type = 1; }, {1}},
        {"location type 2 has no basic track", [this] { Location(3).km_location_type = 2; }, {}},
        {"no location: row 67", [this] { Builtins->Fixed(EBuiltin::_Prog_GetBattleLocationIndex, -1); }, {1}},
        {"the first enemy union with a music kind",
         [this]
         {
             // Both enemy unions lead to a music kind, so this case shows the order of the search:
             // union 8 comes first, and its kind 6 gives track 8. Kind 3 of union 9 goes unused.
             Sheets->Union(8).km_entry_monster_union_id = 1;
             Sheets->Union(9).km_entry_monster_union_id = 2;
             MonsterUnion(2).km_bgm_kind = 3;
             MonsterUnion(1).km_bgm_kind = 6;
         },
         {8}},
        {"good tension at 700", [this] { Main().km_tension_menu = 700; }, {2}},
        {"good tension late in the story",
         [this]
         {
             // 900 alone would give track 2 as in the case before; the story flag at 5000 turns it
             // into 4. The limit itself already counts as late.
             Main().km_tension_menu = 900;
             StoryFlag(5000);
         },
         {4}},
        {"bad tension at 300", [this] { Main().km_tension_menu = 300; }, {3}},
        {"bad tension late in the story",
         [this]
         {
             // The late story has a track of its own for bad tension too: 5 in place of 3.
             Main().km_tension_menu = 0;
             StoryFlag(5001);
         },
         {5}},
        {"special battle",
         [this]
         {
             Special(4);
             Extra(4).km_bgm_id = 11;
         },
         {11}},
        {"special battle whose music goes on",
         [this]
         {
             Special(4);
             Extra(4).km_bgm_id = 11;
             // The track is still set to 11, but the non-stop mark prevents the start, so whatever
             // plays already goes on.
             Extra(4).km_bgm_nonstop = 1;
         },
         {}},
        {"special battle of its own music at good tension",
         [this]
         {
             Special(4);
             Extra(4).km_bgm_id = 11;
             Extra(4).km_bgm_only = 1;
             // In a normal battle 800 would bring track 2. The own-music mark makes the battle
             // hold on to 11.
             Main().km_tension_menu = 800;
         },
         {11}},
        {"a special id past the rows is a normal battle", [this] { Special(40); }, {0}},
    };
    for (const FCase& C : Cases)
    {
        // Each case starts from new sheets and an empty call record. The lambdas look up their
        // rows when they are called, so they write to the sheets built here and not to the old
        // ones.
        TearDown();
        SetUp();
        C.Arrange();
        BGMControl_PlayBGMAtBattleStart(100);
        EXPECT_EQ(Played(), C.Played) << C.Name;
        // Choosing the first track counts no turn for the tension state, so the first turn start
        // can still be counted.
        EXPECT_EQ(Ctrl().km_counted_turn, -1) << C.Name;
    }
}

TEST_F(BattleMusic, TensionMovesTheMusicAtMostEverySecondTurnFromTurnThree)
{
    // Starts track 0 at tension 500. The tension is raised right after it, so the wait until turn
    // 3 comes from the turn rule and not from a late change of tension.
    BGMControl_PlayBGMAtBattleStart(100);
    Main().km_tension_menu = 750;
    struct FCase
    {
        int32 Turn;
        std::vector<int32> Played;
    };
    const FCase Cases[] = {{1, {0}}, {2, {0}}, {3, {0, 2}}, {4, {0, 2}}, {5, {0, 2}}};
    for (const FCase& C : Cases)
    {
        // At turns 1 and 2 track 2 is already wanted but held back; turn 3 starts it. Turns 4 and
        // 5 want the same track again and add nothing.
        Main().km_turn = C.Turn;
        BGMControl_PlayBGMAtTurnStart(100);
        EXPECT_EQ(Played(), C.Played) << C.Turn;
    }
    // The change at turn 3 holds the next one back until turn 5.
    Main().km_tension_menu = 200;
    // The turn goes back from 5 to 4. The last change still stands at turn 3, because asking for
    // the same track at turn 5 did not move it. Turn 4 is one turn later and too early; turn 5 is
    // two turns later and lets track 3 in.
    Main().km_turn = 4;
    BGMControl_PlayBGMAtTurnStart(100);
    EXPECT_EQ(Played(), (std::vector<int32>{0, 2}));
    Main().km_turn = 5;
    BGMControl_PlayBGMAtTurnStart(100);
    EXPECT_EQ(Played(), (std::vector<int32>{0, 2, 3}));

    // A special battle with its own music keeps it at every turn start.
    TearDown();
    SetUp();
    Special(4);
    Extra(4).km_bgm_id = 11;
    Extra(4).km_bgm_only = 1;
    BGMControl_PlayBGMAtBattleStart(100);
    Main().km_tension_menu = 900;
    // Turn 6 is far enough along for the turn rule and 900 is good tension, so the own-music mark
    // is what keeps track 11.
    Main().km_turn = 6;
    BGMControl_PlayBGMAtTurnStart(100);
    EXPECT_EQ(Played(), std::vector<int32>{11});
}

TEST_F(BattleMusic, ConquerorBattleTurnsToItsOwnMusicAndKeepsIt)
{
    Special(CONQUEROR_BATTLE);
    Extra(CONQUEROR_BATTLE).km_bgm_id = 11;
    // Unit 45 stands in union 9, so the status set below goes to this unit and the falling hit
    // points to its union.
    Sheets->Unit(45).km_id_mons = CONQUEROR_MONSTER;
    BGMControl_PlayBGMAtBattleStart(100);
    EXPECT_EQ(Played(), std::vector<int32>{11});
    // Demon mode from turn 1, before any turn rule holds.
    Builtins->SetUnitStatus(45, 39);
    Main().km_turn = 1;
    BGMControl_PlayBGMAtTurnStart(100);
    EXPECT_EQ(Played(), (std::vector<int32>{11, 12}));
    // The conqueror's union falls below 10 percent: track 2 from then on.
    Sheets->Union(9).km_hp_now = 9;
    // This is one turn after the change to track 12. The two-turn wait of ordinary tension music
    // would block it, so the conqueror's change does not go through that rule.
    Main().km_turn = 2;
    BGMControl_PlayBGMAtTurnStart(100);
    // Both conditions are taken back, so track 2 can last only because the battle remembers that
    // they were met.
    Sheets->Union(9).km_hp_now = 100;
    Builtins->SetUnitStatus(45, 39, false);
    Main().km_turn = 3;
    BGMControl_PlayBGMAtTurnStart(100);
    EXPECT_EQ(Played(), (std::vector<int32>{11, 12, 2}));
    // 6 is the bits 2 and 4 together, still set after the status and the low hit points are gone.
    EXPECT_EQ(Ctrl().km_flags, 6u);
    // Without a conqueror among the enemies the battle's own track stays.
    EXPECT_EQ(_BGMControl_GetSpecialBattleSpecialBGM(CONQUEROR_BATTLE), 2);
    EXPECT_EQ(_BGMControl_GetSpecialBattleSpecialBGM(28), -1);
}

// An argument of -1 means that the id comes from the encounter row. The answer is then -1 for no
// special battle and -2 for an id outside the 40 rows, so callers must tell two negative results
// apart.
TEST_F(BattleMusic, SpecialBattleIds)
{
    EXPECT_EQ(_BGMControl_GetSpecialBattleId(-1), -1);
    Special(39);
    EXPECT_EQ(_BGMControl_GetSpecialBattleId(-1), 39);
    Special(40);
    EXPECT_EQ(_BGMControl_GetSpecialBattleId(-1), -2) << "the row count itself is invalid";
    // The encounter row still holds the invalid 40; an id passed in is used without looking there.
    EXPECT_EQ(_BGMControl_GetSpecialBattleId(12), 12);
    EXPECT_EQ(_BGMControl_GetSpecialBattleBasicBGM(0), -1);
}

TEST_F(BattleMusic, TensionStateFollowsTheCountedTurns)
{
    _BGMControl_Init();
    struct FStep
    {
        int32 Turn;
        int32 Tension;
        int32 State;
    };
    // Two counted turns at 700 or more raise the state; a repeat of a turn is
    // not counted; two below 300 lower it again.
    const FStep Steps[] = {{3, 700, 0}, {4, 800, 1}, {4, 800, 1}, {5, 100, 1}, {6, 100, 0}, {7, 299, -1}};
    // Trace: turns 3 and 4 are two high turns and raise the state to 1. The repeat of turn 4 is
    // skipped. Turns 5 and 6 are two low turns and lower it to 0. Turn 7 is the third and lowers
    // it again to -1, so the low count does not start over after a step.
    for (size_t I = 0; I < std::size(Steps); ++I)
    {
        Main().km_turn = Steps[I].Turn;
        Main().km_tension_menu = Steps[I].Tension;
        _BGMControl_TensionStateControlAtTurnStart();
        EXPECT_EQ(Ctrl().km_tension_state, Steps[I].State) << "step " << I;
    }
    EXPECT_EQ(Ctrl().km_low_turns, 3);
    EXPECT_EQ(_BGMControl_GetBGM(0), 3);
    // The tension value is still 299 from the last step, yet the tracks follow the state: -1 gives
    // 3, 1 gives 2 and 0 gives the basic track 0 of the location.
    Ctrl().km_tension_state = 1;
    EXPECT_EQ(_BGMControl_GetBGM(0), 2);
    Ctrl().km_tension_state = 0;
    EXPECT_EQ(_BGMControl_GetBGM(0), 0);
}

// Bits 1, 2 and 4 belong to the good side and 8, 16 and 32 to the bad side. A bit counts only
// after a matching turn has been recorded, and an argument of 0 leaves the decision to the unions
// still standing.
TEST_F(BattleMusic, ForceRules)
{
    _BGMControl_Init();
    EXPECT_EQ(_BGMControl_IsMatchTensionGoodForceRule(1), 0) << "no low turn counted";
    Ctrl().km_low_turns_good_force = 1;
    Ctrl().km_high_turns_bad_force = 1;
    for (int32 Bit : {1, 2, 4})
        EXPECT_EQ(_BGMControl_IsMatchTensionGoodForceRule(Bit), 1) << Bit;
    EXPECT_EQ(_BGMControl_IsMatchTensionGoodForceRule(8), 0);
    for (int32 Bit : {8, 16, 32})
        EXPECT_EQ(_BGMControl_IsMatchTensionBadForceRule(Bit), 1) << Bit;
    // Two enemy unions began and one still stands: after a low turn only.
    Builtins->SetUnionStatus(9, 1);
    EXPECT_EQ(_BGMControl_IsMatchTensionGoodForceRule(0), 1);
    // With the low turn taken away, the same lone enemy no longer satisfies the rule at a type-0
    // location. The type-2 location below needs no such turn.
    Ctrl().km_low_turns_good_force = 0;
    EXPECT_EQ(_BGMControl_IsMatchTensionGoodForceRule(0), 0);
    Location(3).km_location_type = 2;
    EXPECT_EQ(_BGMControl_IsMatchTensionGoodForceRule(0), 1) << "a lone foe at a type-2 location";
    EXPECT_EQ(_BGMControl_IsMatchTensionBadForceRule(0), 1) << "a lone party union at a type-2 location";

    // At an interrupt the state moves by the force rules only, within -1 to 1.
    Location(3).km_location_type = 0;
    // Union 9 stands again and the location is back at type 0, so the lone-union rules can't
    // interfere with the bits passed below.
    Builtins->SetUnionStatus(9, 1, false);
    Ctrl().km_low_turns_good_force = 1;
    // The result says whether the state moved. Bit 1 takes it from 0 to 1 and then meets the upper
    // end; bit 8 takes it to 0, then to -1, and then meets the lower end. The bad-side count is
    // still 1 from the start of the test.
    EXPECT_EQ(_BGMControl_TensionStateControlAtInterrupt(1), 1);
    EXPECT_EQ(_BGMControl_TensionStateControlAtInterrupt(1), 0);
    EXPECT_EQ(Ctrl().km_tension_state, 1);
    EXPECT_EQ(_BGMControl_TensionStateControlAtInterrupt(8), 1);
    EXPECT_EQ(_BGMControl_TensionStateControlAtInterrupt(8), 1);
    EXPECT_EQ(_BGMControl_TensionStateControlAtInterrupt(8), 0);
    EXPECT_EQ(Ctrl().km_tension_state, -1);
}

TEST_F(BattleMusic, BossesBelowThirtyPercentStickOnce)
{
    // With no boss to look at, the answer is 0; an empty set does not pass as "all below 30
    // percent".
    EXPECT_EQ(_BGMControl_IsLess30AllBossHp(), 0) << "no boss union";
    BossUnion(8, 1);
    BossUnion(9, 2);
    Sheets->Union(8).km_hp_now = 29;
    EXPECT_EQ(_BGMControl_IsLess30AllBossHp(), 0) << "union 9 is still strong";
    Sheets->Union(9).km_hp_now = 10;
    EXPECT_EQ(_BGMControl_IsLess30AllBossHp(), 1);
    Sheets->Union(9).km_hp_now = 100;
    EXPECT_EQ(_BGMControl_IsLess30AllBossHp(), 1) << "the flag stays for the battle";
    Sheets->Union(8).km_hp_max = 0;
    // Without clearing the flags the remembered 1 would be returned and the rates would not be
    // looked at again.
    Ctrl().km_flags = 0;
    EXPECT_EQ(_BGMControl_IsLess30AllBossHp(), 0) << "hp_max 0 is no rate";
}

TEST_F(BattleMusic, SoundLayerCallsTheBuiltinsOnlyWithATrackPlaying)
{
    // No track has been started, so this returns 0 and leaves no call behind: the list of volume
    // calls further down holds just the two voice calls.
    EXPECT_EQ(Script_BattleSound_SetBGMVolume(50, 10), 0);
    BattleSound_FadeOut();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_BGMVolumeFadeOut), 0);
    // The first argument is a configuration row, not a track: row 1 starts track 9. The result is
    // the handle, unlike _BGMControl_PlayBGM, which returns the track.
    EXPECT_EQ(BattleSound_Play(1, 90), HANDLE);
    EXPECT_EQ(Played(), std::vector<int32>{9});
    // A voice lowers the music to 50 and its end brings it back to 100, both with 10 as the last
    // argument.
    EXPECT_EQ(Script_BattleSound_SetBGMVolumeVoiceStart(), 1);
    EXPECT_EQ(Script_BattleSound_SetBGMVolumeVoiceEnd(), 1);
    BattleSound_FadeOut();
    BattleSound_FadeOut_with_Timer(45);
    // This returns 0 although it makes the third fade call. Fading does not clear the handle
    // either, or the second and third fades would have nothing to act on.
    EXPECT_EQ(Script_BattleSound_FadeOut_from_Vorl_Time30F(), 0);
    const auto Volume = Builtins->CallsOf(EBuiltin::_Prog_BGMVolumeSet);
    ASSERT_EQ(Volume.size(), 2u);
    EXPECT_EQ(Volume[0].Args, (std::vector<int32>{HANDLE, 50, 10}));
    EXPECT_EQ(Volume[1].Args, (std::vector<int32>{HANDLE, 100, 10}));
    const auto Fades = Builtins->CallsOf(EBuiltin::_Prog_BGMVolumeFadeOut);
    ASSERT_EQ(Fades.size(), 3u);
    EXPECT_EQ(Fades[0].Args, (std::vector<int32>{HANDLE, 30}));
    EXPECT_EQ(Fades[1].Args, (std::vector<int32>{HANDLE, 45}));
    EXPECT_EQ(BattleSound_Play(5, 90), -1) << "no configuration row";
    EXPECT_EQ(Builtins->FailedAsserts(),
              std::vector<std::string>{"Invalid bgm config row detected.(row = %d)\n"});
    EXPECT_EQ(BGMControl_StopBGMAtBattleEnd(), 1);
    EXPECT_EQ(Main().km_bgm_handle, -1);
}

TEST_F(BattleMusic, SoundModeAndAmbienceRefuseBadValues)
{
    BattleSound_SetMode(1);
    EXPECT_EQ(BattleSound_GetMode(), 1);
    BattleSound_SetMode(2);
    EXPECT_EQ(BattleSound_GetMode(), 1) << "a bad mode is refused";
    // The four calls use different values to find the limit: 0 is still accepted, while -1 is
    // refused before the built-in is reached.
    BattleSound_MapAmbientFadeOut(20);
    BattleSound_MapAmbientFadeIn(0);
    BattleSound_MapAmbientSpotFadeOut(-1);
    BattleSound_MapAmbientSpotFadeIn(5);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_AllAmbPause)[0].Args, std::vector<int32>{20});
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_AllAmbContinue), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SpotAmbPause), 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SpotAmbContinue), 1);
    // Both refusals are recorded in call order, the mode first and the fade second.
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"Invalid SoundMode detected.\n", "Invalid fadeoutFrame(val = %d)"}));
}
} // namespace
