#include "Development/Src/QuorGame/Battle/Debug/DebugTestSets.h"

#include "DebugMenuFixture.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugMenuPage.h"

#include <array>
#include <vector>

namespace
{
using FCharacterRow = FQuorPlanDataunit_charactersSt;
using FReinforceRow = FQuorPlanDatat_encount_reinforceSt;
using Ints = std::vector<int32>;

constexpr int32 MODEL = 2;

// The test sets over the recorded built-ins: unit ids are side x 40 +
// union x 5 + slot, and the pad answers the buttons of DebugMenuFixture
// (player 0; raw button numbers as the tests read them).
class TestSets : public FDebugMenuTest
{
protected:
    void SetUp() override
    {
        FDebugMenuTest::SetUp();
        Rows(PLANDTID_unit_characters, int32(sizeof(FCharacterRow)), 4, false);
        Rows(PLANDTID_define_effect_name, int32(sizeof(FQuorPlanDatadefine_effect_nameSt)), 240, false);
        Rows(PLANDTID_t_encount_reinforce, int32(sizeof(FReinforceRow)), 30);
        Builtins.Answer(EBuiltin::_Prog_MakeUnitId,
                        [](const BuiltinArgs& A) { return A.Int(1) * 40 + A.Int(2) * 5 + A.Int(3); });
        Chara(MODEL).km_use_cylinder = 1;
        Chara(MODEL).km_cylinder_radius = 60;
        Chara(MODEL).km_cylinder_height = 90;
    }
    FCharacterRow& Chara(int32 Row)
    {
        return *reinterpret_cast<FCharacterRow*>(Set->Sheets[PLANDTID_unit_characters].GetRow(Row));
    }
    FReinforceRow& Reinforce(int32 Row)
    {
        return *reinterpret_cast<FReinforceRow*>(Set->Sheets[PLANDTID_t_encount_reinforce].GetRow(Row));
    }
    Ints ArgsOf(EBuiltin Id, size_t N = 0) const { return Builtins.CallsOf(Id).at(N).Args; }
    // Presses raw pad button Button (player 0) this frame.
    void Press(std::initializer_list<int32> Buttons)
    {
        std::set<EDebugPad> P;
        for (int32 B : Buttons)
            P.insert(EDebugPad(B));
        Pressed = P;
        Held = P;
    }
};

TEST_F(TestSets, HitLevelDamageShares)
{
    struct FCase
    {
        int32 Level, Hits, Share;
    };
    const FCase Cases[] = {
        {0, 1, 30}, {1, 1, 70}, {2, 1, 0},  {2, 2, 50},  {3, 3, 40},  {0, 4, 5},
        {4, 4, 40}, {5, 4, 0},  {-1, 2, 0}, {0, 5, 100}, {0, 0, 100}, {3, -1, 100},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(DebugUnitDamage_GetHitLevelDamageRate(C.Level, C.Hits), C.Share)
            << "level " << C.Level << ", hits " << C.Hits;
    // Each row of shares adds up to the whole attack.
    for (int32 Hits = 1; Hits <= 4; ++Hits)
    {
        int32 Sum = 0;
        for (int32 Level = 0; Level <= Hits; ++Level)
            Sum += DebugUnitDamage_GetHitLevelDamageRate(Level, Hits);
        EXPECT_EQ(Sum, 100) << Hits << " hits";
    }
}

TEST_F(TestSets, RandomStepTestEndsOnItsSixtiethStep)
{
    Builtins.Fixed(EBuiltin::_Prog_GetRandom, 0xAB);
    Work(6).km_test_angle = 33;
    EXPECT_EQ(GerlundDebug_Init(), 0);
    for (int32 Step = 1; Step < 60; ++Step)
        ASSERT_EQ(GerlundDebug_Step(), 0) << "step " << Step;
    EXPECT_EQ(GerlundDebug_Step(), 1);
    EXPECT_EQ(GerlundDebug_Step(), 1) << "and stays finished";
    EXPECT_EQ(Work(6).km_debug_disp_mode, 0xAB);
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_GetRandom).at(0).Args, Ints{256});
    // Every fifth step prints, from the first: steps 1, 6, ..., 61.
    EXPECT_EQ(Builtins.Traces().size(), 13u);
    EXPECT_EQ(Builtins.Traces().at(0), "GERLUND_VAL = 0x%02x\n");
}

TEST_F(TestSets, UnitGridHoldsAtMostEightyUnits)
{
    DebugBattle_CreateBattleUnit_FR(100, MODEL);
    const auto Calls = Builtins.CallsOf(EBuiltin::_Prog_CreateUnitModel);
    ASSERT_EQ(Calls.size(), 80u);
    // Unit 0 sits four cells left and up of the middle, less half a cell;
    // unit 79 in the last row, fifth column right.
    EXPECT_EQ(Calls[0].Args, (Ints{0, MODEL, -60 * 4 - 30, -90 * 4 - 45, 0, 60, 90, 0}));
    EXPECT_EQ(Calls[79].Args, (Ints{79, MODEL, 60 * 5 - 30, 90 * 3 - 45, 0, 60, 90, 0}));

    Builtins.Clear();
    DebugBattle_CreateBattleUnit_FR(3, -5);
    const auto Plain = Builtins.CallsOf(EBuiltin::_Prog_CreateUnitModel);
    ASSERT_EQ(Plain.size(), 3u);
    EXPECT_EQ(Plain[2].Args, (Ints{2, 0, 0, 0, 0, 0, 0, 0}))
        << "model 0 without a cylinder: all at the middle";

    Builtins.Clear();
    DebugBattle_CreateBattleUnit_FR2(12, MODEL, 10);
    const auto Gapped = Builtins.CallsOf(EBuiltin::_Prog_CreateUnitModel);
    ASSERT_EQ(Gapped.size(), 12u);
    EXPECT_EQ(Gapped[11].Args, (Ints{11, MODEL, -35 + 70 * -3, -50 + 100 * -3, 0, 60, 90, 0}));
    Builtins.Clear();
    DebugBattle_CreateBattleUnit_FR2(0, MODEL, 10);
    DebugBattle_CreateBattleUnit_FR(-1, MODEL);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_CreateUnitModel), 0);
}

TEST_F(TestSets, UnionCrossPlacesFiveUnitsAtTwiceTheirPoint)
{
    TestBattleManyPeopleAddUnion(1, 2, MODEL, 10, 20, 90, 5);
    const auto Calls = Builtins.CallsOf(EBuiltin::_Prog_CreateUnitModel);
    ASSERT_EQ(Calls.size(), 5u);
    const std::array<std::array<int32, 2>, 5> At = {{{10, 30}, {30, 30}, {20, 40}, {10, 50}, {30, 50}}};
    for (int32 Slot = 0; Slot < 5; ++Slot)
        EXPECT_EQ(Calls[size_t(Slot)].Args, (Ints{50 + Slot, MODEL, At[size_t(Slot)][0], At[size_t(Slot)][1],
                                                  90 * 65535 / 360, 60, 90, 0}))
            << "slot " << Slot;
    const auto Motions = Builtins.CallsOf(EBuiltin::_Prog_UnitSetMotionType);
    ASSERT_EQ(Motions.size(), 5u);
    EXPECT_EQ(Motions[4].Args, (Ints{54, 1}));
    const auto Equips = Builtins.CallsOf(EBuiltin::_Prog_UnitSetEquipModel);
    ASSERT_EQ(Equips.size(), 10u);
    EXPECT_EQ(Equips[6].Args, (Ints{53, 9, 1, 0, 0, 0, 1}));
    EXPECT_EQ(Equips[7].Args, (Ints{53, 9, 0, 0, 0, 0, 1}));

    Builtins.Clear();
    TestBattleManyPeopleAddZodiac(0, 1, 1, -4, 7, 0);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_CreateUnitModel), (Ints{5, 1, -12, 21, 0, 0, 0, 0}))
        << "a model without a cylinder";
}

TEST_F(TestSets, PadCountersOfTheMotionAndLoadTests)
{
    TestBattleUnitControlInit();
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_CreateUnitModel), (Ints{0, 0, 0, 0, 32768, 0, 0, 0}));
    Builtins.Clear();
    // Button 0 at 0 stays at 0 but still sets the motion; button 1 raises.
    Press({0});
    TestBattleUnitMotionControl();
    Press({1});
    TestBattleUnitMotionControl();
    TestBattleUnitMotionControl();
    Press({});
    TestBattleUnitMotionControl();
    EXPECT_EQ(Work(0).km_test_work_a, 2);
    const auto Motions = Builtins.CallsOf(EBuiltin::_Prog_UnitSetMotionType);
    ASSERT_EQ(Motions.size(), 3u) << "no button: nothing";
    EXPECT_EQ(Motions[0].Args, (Ints{0, 0}));
    EXPECT_EQ(Motions[2].Args, (Ints{0, 2}));

    // The weapon counter may go negative.
    Press({3});
    TestBattleUnitWeaponChange();
    EXPECT_EQ(Work(0).km_test_work_b, -1);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_UnitSetEquipModel), 2);
    EXPECT_EQ(Builtins.Traces().back(), "Now Equip Id = %d\n");

    Work(0).km_test_work_a = 4;
    TestBattleManyPeopleLoadTestInit();
    EXPECT_EQ(Work(0).km_test_work_a, 0);
    Press({0});
    TestBattleManyPeopleLoadTestMain();
    EXPECT_EQ(Work(0).km_test_work_a, 0);
    Press({1});
    TestBattleManyPeopleLoadTestMain();
    EXPECT_EQ(Work(0).km_test_work_a, 1);
}

TEST_F(TestSets, CollisionTestMovesTheTestUnitByTheFirstButton)
{
    TestBattleCollisionTestInit();
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_CreateUnitModel, 1), (Ints{0, 0, 0, 200, 0xBFFF, 50, 200, 0}));
    EXPECT_EQ(Int(3), 0);
    EXPECT_EQ(Int(4), 200);
    EXPECT_EQ(Int(5), 0xBFFF);
    struct FCase
    {
        std::initializer_list<int32> Buttons;
        int32 X, Y, Rot;
    };
    const FCase Cases[] = {
        {{8}, 0, 196, 0xBFFF},  {{9}, 0, 200, 0xBFFF},           {{10, 11}, -4, 200, 0xBFFF},
        {{11}, 0, 200, 0xBFFF}, {{12}, 0, 200, 0xBFFF + 0x3FFF},
    };
    for (const FCase& C : Cases)
    {
        Builtins.Clear();
        Press(C.Buttons);
        TestBattleCollisionTestStep();
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SetPosUnitModel), (Ints{0, C.X, C.Y, C.Rot}));
    }
    Builtins.Clear();
    Press({});
    TestBattleCollisionTestStep();
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_SetPosUnitModel), 0);
}

TEST_F(TestSets, MoveTestMirrorsOddAndEvenUnits)
{
    Work(0).km_test_angle = -520; // -520 mod 512 keeps the dividend's sign: -8
    TestBattleMoveTestStep();
    const auto Calls = Builtins.CallsOf(EBuiltin::_Prog_SetPosUnitModel);
    ASSERT_EQ(Calls.size(), 9u);
    EXPECT_EQ(Calls[0].Args, (Ints{0, 8 - 400, 8, (4 * -520 * 65536) / 360}));
    EXPECT_EQ(Calls[1].Args, (Ints{1, 100 - 8 - 400, -8, (5 * -520 * 65536) / 360}));
    EXPECT_EQ(Calls[8].Args[0], 8) << "units of union 1 after the first five";
}

TEST_F(TestSets, TimelineTestKeepsItsHandle)
{
    Builtins.Fixed(EBuiltin::_Prog_RunCommonVorl, 77);
    TestBattleRunCommonVorl(5);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_RunCommonVorl), (Ints{5, 0}));
    EXPECT_EQ(Work(0).km_debug_disp_mode, 77);
    TestBattleKillCommonVorl();
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SetLoopEndVorl), Ints{77});

    struct FCase
    {
        int32 Running, Loop, Looping;
        std::vector<std::string> Said;
        int32 Ends;
    };
    const FCase Cases[] = {
        {0, 1, 1, {"Not Running\n"}, 0},
        {1, 0, 0, {"Running Vorl is Not Loop spec.\n", "Running.\n"}, 0},
        {1, 1, 1, {"Running Vorl is Loop spec.\n", "Loop Start!\n", "Running.\n"}, 1},
    };
    for (const FCase& C : Cases)
    {
        Builtins.Clear();
        Builtins.Fixed(EBuiltin::_Prog_IsRunningVorl, C.Running);
        Builtins.Fixed(EBuiltin::_Prog_IsLoopVorl, C.Loop);
        Builtins.Fixed(EBuiltin::_Prog_IsLoopingVorl, C.Looping);
        TestBattleCheckVorlRunning();
        EXPECT_EQ(Builtins.Traces(), C.Said);
        EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_SetLoopEndVorl), C.Ends);
    }
}

TEST_F(TestSets, EffectsRunAsCommonTimelineOrPopUpByTheirRow)
{
    auto& Effects = Set->Sheets[PLANDTID_define_effect_name];
    reinterpret_cast<FQuorPlanDatadefine_effect_nameSt*>(Effects.GetRow(104))->km_popup_type = 3;
    reinterpret_cast<FQuorPlanDatadefine_effect_nameSt*>(Effects.GetRow(232))->km_popup_type = -1;
    Builtins.Fixed(EBuiltin::_Prog_RunPopUpVorlBindCaster, 40);
    DebugBattle_BadStatusReleaseTest(104);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_RunPopUpVorlBindCaster), (Ints{0, 104, 0, 3}));
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SetLoopEndVorl), Ints{40});

    // Bits 0 and 2: the pop-up of character 0's unit (model 1 pops up on the
    // ground: effect 232); the other rounds show damage numbers 1111 k.
    Rows(PLANDTID_unit_battle_pc, int32(sizeof(FQuorPlanDataunit_battle_pcSt)), 1, false);
    reinterpret_cast<FQuorPlanDataunit_battle_pcSt*>(Set->Sheets[PLANDTID_unit_battle_pc].GetRow(0))
        ->km_chara_id = 1;
    Chara(1).km_popup_ground = 1;
    BattleRecord_UnitBattle(7)->km_is_entry = 1;
    BattleRecord_UnitBattle(7)->km_id_pc = 0;
    for (int32 U = 0; U < 7; ++U)
        BattleRecord_UnitBattle(U)->km_id_pc = -1;
    Builtins.Clear();
    DebugBattle_TestComplexVorl(0, 0b101);
    EXPECT_EQ(Builtins.UnitTimelines(), (std::vector<std::array<int32, 3>>{{7, 232, 7}, {7, 232, 7}}));
    const auto Numbers = Builtins.CallsOf(EBuiltin::_Prog_RunDamageNumberVorl);
    ASSERT_EQ(Numbers.size(), 8u);
    EXPECT_EQ(Numbers[0].Args, (Ints{0, 1111, 0, 0, 0}));
    EXPECT_EQ(Numbers[7].Args, (Ints{0, 9999, 0, 0, 0}));

    Builtins.Clear();
    DebugBattle_BadStatusReleaseTest(500);
    EXPECT_EQ(Builtins.FailedAsserts().size(), 1u) << "an effect row the sheet lacks";
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_SetLoopEndVorl), 0);
}

TEST_F(TestSets, DemiseOfAMonsterComesFromItsUnion)
{
    BattleRecord_UnionBattle(9)->km_union_type = 2;
    struct FCase
    {
        int32 Unit, Demise, Auto, Played;
    };
    const FCase Cases[] = {
        {3, 6, 0, 6},   // as given
        {3, 6, 1, -1},  // a player's unit: none
        {46, 6, 1, -1}, // union 9 of type 2: none
    };
    for (const FCase& C : Cases)
    {
        Builtins.Clear();
        DebugBattle_PlayDemise(C.Unit, C.Demise, C.Auto);
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_RunDemiseVorlBindCaster), (Ints{C.Unit, C.Played, C.Unit}));
    }
}

TEST_F(TestSets, StatusRoundLeavesTheEvenStatuses)
{
    Builtins.TrackStatusChanges();
    Debug_UnionStatusTest();
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_BattleUnion_ApplyBadStatus), 96);
    EXPECT_EQ(Builtins.StatusCallsOf(EBuiltin::_Prog_BattleUnion_ReleaseBadStatus).front(),
              (std::pair<int32, int32>{0, 63}));
    const auto Tests = Builtins.CallsOf(EBuiltin::_Prog_BattleUnion_IsBadStatus);
    ASSERT_EQ(Tests.size(), 64u);
    for (int32 S = 0; S < 64; ++S)
        EXPECT_EQ(Tests[size_t(S)].Result, S % 2 == 0 ? 1 : 0) << "status " << S;
    Builtins.Clear();
    Debug_UnitStatusTest();
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_BattleUnit_ReleaseBadStatus), 64);
    EXPECT_EQ(Builtins.Traces().at(0), "UnitStatus %02d = %d\n");
}

TEST_F(TestSets, CriticalTriggerStartsAndRatesOnEveryUnit)
{
    Debug_SetCT100();
    Debug_SetCTAuto(300);
    for (int32 U : {0, 79})
    {
        EXPECT_EQ(BattleRecord_UnitBattle(U)->km_ct1_start, 100);
        EXPECT_EQ(BattleRecord_UnitBattle(U)->km_ct2_start, 100);
        EXPECT_EQ(BattleRecord_UnitBattle(U)->km_ct1_auto, 44) << "the byte keeps the low bits";
        EXPECT_EQ(BattleRecord_UnitBattle(U)->km_ct2_auto, 44);
    }
}

TEST_F(TestSets, ReinforcementPatterns)
{
    DebugBattle_FillTestDataEncountReinforce();
    EXPECT_EQ(Reinforce(3).km_stat, 1);
    EXPECT_EQ(Reinforce(13).km_appear_angle, 10);
    EXPECT_EQ(Reinforce(13).km_turn, 2);
    EXPECT_EQ(Reinforce(13).km_sub_order, 4);
    EXPECT_EQ(Reinforce(2).km_is_friend_call, 1);
    EXPECT_EQ(Reinforce(25).km_appear_angle, 6);
    EXPECT_EQ(Reinforce(25).km_turn, 2);

    // No entries: not even the clearing.
    Reinforce(0).km_appear_angle = 123;
    DebugBattle_CreateFakeReinforce2(0, 500);
    EXPECT_EQ(Reinforce(0).km_appear_angle, 123);
    EXPECT_EQ(Reinforce(3).km_stat, 1);
}

TEST_F(TestSets, ByteOrderPattern)
{
    TestBattleWriteDataForEndianCheck();
    EXPECT_EQ(uint32(Int(20)), 0xFFu);
    EXPECT_EQ(uint32(Int(26)), 0xFFFFFFu);
    EXPECT_EQ(uint32(Int(35)), 0xFF000000u);
    EXPECT_EQ(uint32(Int(42)), 0xFFFFFFFFu);
    EXPECT_EQ(uint32(Int(52)), 0xDEADFACEu);
    // The row's bytes are little-endian whatever the host.
    const uint8* Row = Set->Sheets[PLANDTID_t_debug_work].GetRow(0);
    EXPECT_EQ(Row[4 * 51], 0x78);
    EXPECT_EQ(Row[4 * 51 + 3], 0x12);
    const auto Said = Builtins.Traces();
    ASSERT_EQ(Said.size(), 20u);
    EXPECT_EQ(Said[0], "arr0[%d] = 0x%x\n");
    EXPECT_EQ(Said[8], "arr1[%d] = 0x%x\n");
    EXPECT_EQ(Said[16], "arr2[%d] = 0x%x\n");
}

TEST_F(TestSets, CreationKindsOfTheDistanceTest)
{
    Builtins.Fixed(EBuiltin::_Prog_CalcDistanceUnit2Unit, 400);
    EXPECT_EQ(DebugBattle_CreateModelAndGetPos(0, 3), 400);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_CreateUnitModel, 1), (Ints{1, 3, -200, 0, 0, 150, 150, 0}));
    EXPECT_EQ(DebugBattle_CreateModelAndGetPos(1, 3), 400);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_CreateUnitModelReinForce),
              (Ints{0, 3, 200, 0, 0, 150, 150, 0, 1, 0, 1, -1}));
    EXPECT_EQ(DebugBattle_CreateModelAndGetPos(2, 3), 400);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_CreateUnitModelReinForceEvent), 2);
    Builtins.Clear();
    EXPECT_EQ(DebugBattle_CreateModelAndGetPos(3, 3), -1);
    EXPECT_EQ(DebugBattle_CreateModelAndGetPos(-1, 3), -1);
    EXPECT_TRUE(Builtins.Calls.empty());
}

TEST_F(TestSets, PadCheckNamesTheFirstButtonPressed)
{
    Press({21, 7});
    TestBattleGamePadFunctionCheck(0);
    ASSERT_EQ(Builtins.CallsOf(EBuiltin::_Prog_Printff).size(), 1u);
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_Printff)[0].Args.at(4), 7);
    Builtins.Clear();
    Press({});
    TestBattleGamePadFunctionCheck(0);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_GetGamePadTrg), 22);
    EXPECT_TRUE(Builtins.Traces().empty());
}

TEST_F(TestSets, SwitchingResultNames)
{
    struct FCase
    {
        int32 Result;
        const char* Name;
    };
    const FCase Cases[] = {{-1, "NODATA"}, {-2, "DONE"},     {0, "SINGLE"},
                           {100, "WAIT"},  {1000, "LOCKUP"}, {7, "UNKOWN"}};
    for (const FCase& C : Cases)
    {
        Builtins.Clear();
        DebugBattle_PreprocessTestCompile(C.Result);
        EXPECT_EQ(Builtins.Traces().at(1), C.Name);
    }
    EXPECT_EQ(DebugBattle_TestFunc0(-9), -9);
    EXPECT_EQ(Debug_ReturnArgument(12), 12);
    Builtins.Fixed(EBuiltin::_Prog_GetGamePadMenuOK, 21);
    EXPECT_EQ(DebugBattle_GetMenuOKButton(), 21);
}
} // namespace

namespace
{
using FJinRow = FQuorPlanDatabattle_jin_dataSt;
using FFormationRow = FQuorPlanDatabattle_jin_formationSt;

// Formation 0 names its five points from formation row 3 on; the board
// position built-in answers point x 1000 + angle, split as x = xy / 1000 and
// y = xy mod 1000.
TEST_F(TestSets, FormationRotationPlacesUnionZeroOnItsPoints)
{
    Rows(PLANDTID_battle_jin_data, int32(sizeof(FJinRow)), 1, false);
    Rows(PLANDTID_battle_jin_formation, int32(sizeof(FFormationRow)), 8, false);
    reinterpret_cast<FJinRow*>(Set->Sheets[PLANDTID_battle_jin_data].GetRow(0))->km_formation_label_id = 3;
    for (int32 Row = 0; Row < 8; ++Row)
        reinterpret_cast<FFormationRow*>(Set->Sheets[PLANDTID_battle_jin_formation].GetRow(Row))
            ->km_position = u_char(10 + Row);
    Builtins.Answer(EBuiltin::_Prog_GetBoardPosition,
                    [](const BuiltinArgs& A) { return A.Int(1) * 1000 + 7; });
    Builtins.Answer(EBuiltin::_Prog_xy2x, [](const BuiltinArgs& A) { return A.Int(1) / 1000; });
    Builtins.Answer(EBuiltin::_Prog_xy2y, [](const BuiltinArgs& A) { return A.Int(1) % 1000; });
    Work(0).km_test_angle = 450; // 90 degrees past a whole turn

    TestBattleRotateJinCheck();
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_SetPosUnitModel), 0) << "only while button 18 is held";

    Frame({}, {EDebugPad::X});
    TestBattleRotateJinCheck();
    const int32 Angle = 90 * 65535 / 360;
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_GetBoardPosition), (Ints{13, 5, Angle, 150}));
    const auto Placed = Builtins.CallsOf(EBuiltin::_Prog_SetPosUnitModel);
    ASSERT_EQ(Placed.size(), 5u);
    EXPECT_EQ(Placed[0].Args, (Ints{0, 13, 7, Angle}));
    EXPECT_EQ(Placed[4].Args, (Ints{4, 17, 7, Angle}));

    // Points past the formation sheet are reported and skipped.
    reinterpret_cast<FJinRow*>(Set->Sheets[PLANDTID_battle_jin_data].GetRow(0))->km_formation_label_id = 6;
    Builtins.Clear();
    TestBattleRotateJinCheck();
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_SetPosUnitModel), 2);
    EXPECT_EQ(Builtins.FailedAsserts().size(), 3u);
}
} // namespace
