// The game's battle start and end hooks on the timeline manager: every battle
// from the same seed of its three generators; on the benchmark the command
// input decided without a player from the start to the end.
#include "Launch/LaunchBattle.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldState.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Random.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace
{
// What the three generators give next.
struct FDraws
{
    std::array<int32, 3> Rand{};
    float Fraction = 0.0f;
    bool operator==(const FDraws&) const = default;
};

FDraws Draw()
{
    FDraws D;
    for (int32& R : D.Rand)
        R = appRand();
    D.Fraction = RandomFraction();
    return D;
}

class LaunchBattleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Saved = FVFXVorlManager::Links();
        SavedCourse = GetQuorCourseLinks();
        SavedField = GetFieldLinks();
        SavedServices = Builtin_GetServices();
        Launch_InstallBattleHooks();
    }
    void TearDown() override
    {
        FVFXVorlManager::Links() = Saved;
        GetQuorCourseLinks() = SavedCourse;
        GetFieldLinks() = SavedField;
        Builtin_GetServices() = SavedServices;
        Game_SetBenchmarkMap(false);
        GQuorField = nullptr;
        if (Sheets)
            BattleContent_Unload(Sheets);
        else
            UObject::StaticExit();
    }
    // The game tree's plan data as the sheet set.
    void LoadSheets()
    {
        FString Error;
        Sheets = BattleContent_Load(&Error);
        ASSERT_NE(Sheets, nullptr) << Error.ToUtf8();
    }
    FVorlManagerLinks Saved;
    // A field manager of the game's own (rooted until the test ends).
    UQuorField* MakeField()
    {
        UQuorField::StaticClass();
        UObject::StaticInitClasses();
        GQuorField = ConstructObject<UQuorField>();
        GQuorField->AddToRoot();
        return GQuorField;
    }
    FQuorCourseLinks SavedCourse;
    FQuorFieldLinks SavedField;
    FBuiltinServices SavedServices;
    UQuorPlanDataBase* Sheets = nullptr;
};
} // namespace

TEST_F(LaunchBattleTest, EveryBattleStartSeedsTheGeneratorsAlike)
{
    VFXBattle_SeedGenerators(VFXBATTLE_GAME_SEED);
    const FDraws Expected = Draw();
    for (int32 Battle = 0; Battle < 2; ++Battle)
    {
        // Whatever was drawn before the battle.
        appSRand(uint32(1234 + Battle));
        SeedRandomFraction(uint32(99 + Battle));
        (void)appRand();
        ASSERT_TRUE(FVFXVorlManager::Links().OnBattleStart);
        FVFXVorlManager::Links().OnBattleStart();
        EXPECT_EQ(Draw(), Expected) << "battle " << Battle;
    }
}

TEST_F(LaunchBattleTest, TheEffectStreamIsSeededWithTheOthers)
{
    CreateVFXManager(false);
    FVFXUtility* Utility = GetVFXUtility();
    ASSERT_NE(Utility, nullptr);
    VFXBattle_SeedGenerators(VFXBATTLE_GAME_SEED);
    const uint32 First = Utility->RandomWord();
    Utility->SeedByWord(777u);
    FVFXVorlManager::Links().OnBattleStart();
    EXPECT_EQ(Utility->RandomWord(), First);
    DestroyVFXManager();
}

TEST_F(LaunchBattleTest, TheBenchmarksBattleDecidesItsCommandsFromItsStartToItsEnd)
{
    LoadSheets();
    struct FCase
    {
        const char* Name;
        bool bBenchmark;
        int32 DuringBattle;
    };
    const FCase Cases[] = {
        {"benchmark", true, 1},
        {"the game's own map", false, 0},
    };
    for (const FCase& C : Cases)
    {
        Game_SetBenchmarkMap(C.bBenchmark);
        DebugBattle_SetMenuAutoDecide(0);
        FVFXVorlManager::Links().OnBattleStart();
        EXPECT_EQ(DebugBattle_GetMenuAutoDecide(), C.DuringBattle) << C.Name;
        FVFXVorlManager::Links().OnBattleEnd();
        EXPECT_EQ(DebugBattle_GetMenuAutoDecide(), 0) << C.Name;
    }
}

TEST_F(LaunchBattleTest, ABenchmarkBattleWithoutSheetsStillStartsAndEnds)
{
    Game_SetBenchmarkMap(true);
    ASSERT_EQ(PlanData_GetSheetSet(), nullptr);
    FVFXVorlManager::Links().OnBattleStart();
    FVFXVorlManager::Links().OnBattleEnd();
    SUCCEED() << "no sheet set: the switch is left alone";
}

// The battle's entry takes the field's joined enemies: the encounter built-in
// copies one row a joined enemy, in joining order, and counts them.
TEST_F(LaunchBattleTest, TheBattlesEntryTakesTheFieldsJoinedEnemies)
{
    LoadSheets();
    TArray<uint8> Records;
    ASSERT_TRUE(GetQuorCourseLinks().EncounterRecords);
    EXPECT_EQ(GetQuorCourseLinks().EncounterRecords(Records), 0) << "no field manager";
    EXPECT_TRUE(Records.empty());

    MakeField();
    FQuorEnemyRecord Enemies[2] = {};
    Enemies[0].Reserved8 = 0x1234;
    Enemies[1].Reserved8 = 0x0055;
    Enemies[1].StateFlags = ENEMY_FLAG_IN_RANGE;
    GQuorField->Encounter.Kind = ENCOUNT_AREA;
    GQuorField->Encounter.Joined = {&Enemies[0], &Enemies[1]};
    ASSERT_EQ(GetQuorCourseLinks().EncounterRecords(Records), 2);
    ASSERT_EQ(Records.size(), 64u);

    Battle_Builtin(EBuiltin::_Prog_SetEncountInfo, 0);
    const auto* Info = BattleRecord_FindRow<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
    ASSERT_NE(Info, nullptr);
    EXPECT_EQ(Info->km_encount_count, 2);
    EXPECT_EQ(Info->km_special_battle_id, -1) << "a field encounter is no special battle";
    const std::pair<int32, int32> Expected[] = {{0x1234, 0}, {0x0055, 1}};
    for (int32 Row = 0; Row < 2; ++Row)
    {
        const auto* Data = BattleRecord_FindRow<FQuorPlanDatat_encount_dataSt>(PLANDTID_t_encount_data, Row);
        ASSERT_NE(Data, nullptr);
        EXPECT_EQ(Data->km_entry_monster_union_id, Expected[Row].first) << "row " << Row;
        EXPECT_EQ(Data->km_symbol_id, Expected[Row].second) << "row " << Row;
        EXPECT_EQ(Data->km_is_direct_entry, Row == 1 ? 1 : 0) << "row " << Row << ": in range";
    }
    GQuorField->Encounter.Joined.clear();
    GQuorField->RemoveFromRoot();
}

// The battle's flags are the field manager's work values, integer and
// boolean alike; with no field manager they read 0 and writes are dropped.
TEST_F(LaunchBattleTest, TheBattlesFlagsAreTheFieldManagersWorkValues)
{
    EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, EVENT_BATTLE_WORK_ID), 0) << "no field manager";
    Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, EVENT_BATTLE_WORK_ID, 3);
    MakeField();
    const std::pair<int32, int32> Flags[] = {{EVENT_BATTLE_WORK_ID, 5}, {WORK_ID_BOOL_BASE + 7 * WORK_ID_KIND_STRIDE + 197, 1}};
    for (const auto& [Id, Value] : Flags)
    {
        EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, Id), 0) << Id;
        Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, Id, Value);
        EXPECT_EQ(GQuorField->GetWorkById(Id), Value) << Id;
        GQuorField->SetWorkById(Id, 0);
        EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, Id), 0) << Id;
    }
    GQuorField->RemoveFromRoot();
}

// An event battle on the benchmark's content: once the field has decided
// it, the battle's encounter information names the event's extra-battle row
// as its special battle, with no joined enemy.
TEST_F(LaunchBattleTest, AnEventBattlesEncounterNamesItsExtraBattleRow)
{
    LoadSheets();
    MakeField();
    const int32 Row = PlanSheet_FindRowIndex_entry_extra_battle_data(FName(TEXT("BNC_BATTLE")), 0);
    ASSERT_GE(Row, 0) << "the content's benchmark battle";
    auto* Info = BattleRecord_FindRow<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
    ASSERT_NE(Info, nullptr);
    Info->km_special_battle_id = 99;
    Info->km_encount_count = 4;
    GQuorField->Encounter.Kind = ENCOUNT_EVENT;
    GQuorField->Encounter.BattleDataName = TEXT("BNC_BATTLE");
    ASSERT_TRUE(GetFieldLinks().EventBattleDecided);
    GetFieldLinks().EventBattleDecided();
    EXPECT_EQ(Info->km_special_battle_id, Row);
    EXPECT_EQ(Info->km_encount_count, 0);
    GQuorField->RemoveFromRoot();
}

// The benchmark's battle as the program plays it: the event battle of the
// content with nothing decided by a menu (the switch is on from the battle's
// start), played to its end. The party's characters strike by their own
// rules, the party wins in a few turns, alike every time, and the battle's
// end names the winner and the turns in the log.
class LaunchBenchmarkBattle : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        FBattleContentTest::SetUp();
        Saved = FVFXVorlManager::Links();
        Launch_InstallBattleHooks();
        Game_SetBenchmarkMap(true);
        Start.emplace();
    }
    void TearDown() override
    {
        Game_SetBenchmarkMap(false);
        FVFXVorlManager::Links() = Saved;
        FBattleContentTest::TearDown();
    }
    struct FOutcome
    {
        bool bFinished = false;
        int32 DeadTeam = 0;
        int32 Turn = 0;
        int32 Menus = 0;
        std::vector<std::array<int32, 4>> Played;
        std::vector<std::string> Log;
    };
    FOutcome Play()
    {
        Start->Restore();
        auto& Info = *BattleRecord_FindRow<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
        Info.km_special_battle_id = PlanSheet_FindRowIndex_entry_extra_battle_data(FName(TEXT("BNC_BATTLE")), 0);
        Info.km_encount_count = 0;
        Builtins->Clear();
        FSequencePlayer Player;
        Player.AnswerOn(*Builtins);
        FOutcome O;
        FVFXVorlManager::Links().OnBattleStart();
        Script_InitBattleMain();
        O.bFinished = Player.Run(SCENARIO_MAX_FRAMES);
        O.DeadTeam = BattleUnion_GetDeadTeam();
        O.Turn = BattleMain_GetRow().km_turn;
        O.Menus = Builtins->CountOf(EBuiltin::_PellMenu_OpenMainMenu);
        O.Played = Player.Played;
        FLogCapture Log(NAME_Log);
        FVFXVorlManager::Links().OnBattleEnd();
        O.Log = Log.Lines;
        return O;
    }
    FVorlManagerLinks Saved;
    std::optional<FBattleScenarioSnapshot> Start;
};

TEST_F(LaunchBenchmarkBattle, ThePartyWinsWithoutAMenuAlikeEveryTimeAndTheLogSaysSo)
{
    const FOutcome First = Play();
    ASSERT_TRUE(First.bFinished) << "the battle ends within " << SCENARIO_MAX_FRAMES << " frames";
    EXPECT_EQ(First.Menus, 0) << "no command menu waits for a player";
    EXPECT_EQ(First.DeadTeam, 2) << "the party wins";
    EXPECT_LE(First.Turn + 1, 3) << "a short battle";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_OpenGameOverMenu), 0);
    // The party's characters strike, not only the monsters.
    EXPECT_TRUE(std::any_of(First.Played.begin(), First.Played.end(),
                            [](const std::array<int32, 4>& P) { return P[0] < PLAYER_UNIT_COUNT && P[2] >= 40; }));
    EXPECT_EQ(First.Log, std::vector<std::string>{"Battle: ended, won by the party after " +
                                                  std::to_string(First.Turn + 1) + " turns"});
    EXPECT_EQ(DebugBattle_GetMenuAutoDecide(), 0) << "the switch is off after the battle";

    const FOutcome Second = Play();
    EXPECT_EQ(Second.Played, First.Played) << "the same battle every time";
    EXPECT_EQ(Second.Log, First.Log);
}
