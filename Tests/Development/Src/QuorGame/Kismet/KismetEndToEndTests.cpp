// Fixture sequences of Tests/Fixtures/Kismet as the game runs them,
// headless: a level entered by the console map jump on the content's test
// world, the world tick stepping each level's sequence frame by frame; the
// scenario battle reporting to a map's events through the battle host's
// built-ins; and a field actor used by a key of a take replayed through the
// pad replay, its sequence showing a system message that is drawn, compared
// with its fixture and written for a person to look at.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawnLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Development/Src/QuorGame/Kismet/ZevSequence.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Sequence.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"
#include "Tests/Development/Src/QuorGame/Field/Encounter/EncounterTestKit.h"
#include "Tests/Development/Src/QuorGame/Field/Manager/FieldJourneyTestKit.h"
#include "Tests/Development/Src/QuorGame/Kismet/KismetTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

std::string FixtureText(const char* Name)
{
    std::ifstream In(fs::path(VDK_FIXTURE_DIR) / "Kismet" / Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// The log actions' lines, in order.
Strings KismetLines(const FLogCapture& Log)
{
    Strings Out;
    for (const std::string& L : Log.Lines)
        if (L.find("Kismet: ") != std::string::npos)
            Out.push_back(L.substr(L.find("Kismet: ") + 8));
    return Out;
}

// The map jump's world with a fixture level as map KSM_0000 (its level
// KSM_0000_MP0), the menu manager up and the loading movie of the game tree.
class KismetEndToEnd : public FFieldJourneyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {USeqAct_QuorBenchmarkIsLoop::StaticClass(), USeqAct_QuorMenuCtrl::StaticClass(),
                          USeqEvent_LevelLoaded::StaticClass(), USeqAct_Log::StaticClass(),
                          UPellMenuManager::StaticClass()})
            (void)C;
        FFieldJourneyTest::SetUp();
        // The fixture maps' sets, compiled in memory as the content's are and
        // cooked into the tree (a table read drops its package: a map visited
        // again reads the file).
        for (const char* Name : {"KSM_0000_DATA_000", "KSM_0010_DATA_000"})
        {
            const FString Package = FString::FromUtf8(Name);
            PutTableText(*Package, FixtureText((std::string(Name) + ".tbl").c_str()));
            FString Error;
            ASSERT_TRUE(SavePackage(CreatePackage(*Package),
                                    FString::Printf(TEXT("..\\QuorGame\\CookedPC\\%s.upk"), *Package),
                                    SAVE_None, &Error))
                << Error.ToUtf8();
            CreatePackage(*Package)->AddToRoot();
        }
        fs::create_directories(Dir.Path / "QuorGame/Movies");
        fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame/Movies/loading.mkv",
                      Dir.Path / "QuorGame/Movies/loading.mkv");
        Menu = UPellMenuManager::CreateInstance();
        Benchtitle_GetSettings().LoopFlag = 0;
    }
    void TearDown() override
    {
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        GetFullScreenMovie().GetHooks() = {};
        Benchtitle_GetSettings().LoopFlag = 0;
        UPellMenuManager::DestroyInstance();
        FFieldJourneyTest::TearDown();
    }

    // The fixture Name as the map file Level (a level of KSM_0000 or KSM_0010, or a world).
    void PutLevel(const char* Name, const char* Level = "KSM_0000_MP0")
    {
        const fs::path From = fs::path(VDK_FIXTURE_DIR) / "Kismet" / Name;
        ASSERT_TRUE(fs::exists(From)) << From;
        fs::copy_file(From, Dir.Path / "QuorGame/Maps" / (std::string(Level) + ".umap"),
                      fs::copy_options::overwrite_existing);
    }
    // The sequence of the streamed level Level.
    USequence* SequenceOf(const char* Level) const
    {
        ULevel* Found = GWorld->FindStreamingLevel(FName(*FString::FromUtf8(Level)));
        return Found ? Cast<USequence>(Found->GameSequence) : nullptr;
    }
    // The first op of Class in Sequence.
    static USequenceOp* FindOp(USequence* Sequence, UClass* Class)
    {
        TArray<USequenceObject*> Found;
        if (Sequence)
            Sequence->FindSeqObjectsByClass(Class, Found);
        return Found.empty() ? nullptr : Cast<USequenceOp>(Found[0]);
    }

    UPellMenuManager* Menu = nullptr;
};

// ---- The benchmark loop ----

// The level opens the benchmark result as it arrives and waits for it; once
// the result has closed, the loop action decides.
class KismetBenchmarkLoop : public KismetEndToEnd
{
protected:
    void SetUp() override
    {
        KismetEndToEnd::SetUp();
        PutLevel("BenchmarkLoop.t3d");
        bBenchmark = true;
        Start(TEXT("TSW_0000_MP0"));
        UPellWindowManager::CreateInstance(); // the benchmark panel holds the measuring bit
        Info = Menu->GetMenuInfo();
        DaxMenuInfo_GetBenchmarkCounters() = {};
        Info->StartBenchmarkMeasure();
        DaxMenuInfo_GetBenchmarkCounters().Frames = 1; // a frame of the run
        // The result screen (its handle, until that screen is built) is up until the test closes it.
        Menu->GetMenuTitleloop()->BenchResultHandle = 0;
        PellControllerJournal().clear();
    }
    void TearDown() override
    {
        UPellWindowManager::DestroyInstance();
        KismetEndToEnd::TearDown();
    }
    // The jump into the fixture level and its first frames there: the result is shown and waited for.
    void ArriveAndShowTheResult()
    {
        RunJump("MJ KSM_0000");
        EXPECT_EQ(U8(GQuorField->CurrentMapName), "KSM_0000");
        EXPECT_EQ(StreamingLevels(), Strings{"KSM_0000_MP0"});
        ASSERT_NE(SequenceOf("KSM_0000_MP0"), nullptr) << "the level's sequence is found at load";
        for (int32 I = 0; I < 5; ++I)
            Frame();
        EXPECT_EQ(KismetLines(Log), Strings{"result shown"});
        EXPECT_EQ(Menu->GetMenuTitleloop()->IsBenchResultOpen(), 1) << "the action waits on the result screen";
        EXPECT_FALSE(Info->IsMeasuringBenchmarkScore()) << "the result screen stopped the run";
    }
    // The result screen closes; the frame after, the loop action has run.
    void CloseTheResult()
    {
        Menu->GetMenuTitleloop()->BenchResultHandle = -1;
        Frame();
    }

    UDaxMenuInfo* Info = nullptr;
    FLogCapture Log{AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory};
};

TEST_F(KismetBenchmarkLoop, WithTheLoopFlagTheRunGoesBackToTheStartThroughTheLoadingMovie)
{
    Benchtitle_GetSettings().LoopFlag = 1;
    // At the movie's start: what the loop action has done so far.
    Strings Calls;
    FFullScreenMovie& Movie = GetFullScreenMovie();
    Movie.GetHooks().PlayRequested = [&](const FString& Name)
    {
        USequenceOp* Loop = FindOp(SequenceOf("KSM_0000_MP0"), USeqAct_QuorBenchmarkIsLoop::StaticClass());
        Calls.push_back("play " + Name.ToUtf8() +
                        (Loop && Loop->OutputLinks[0].bHasImpulse ? " after output 0" : "") +
                        (Info->IsMeasuringBenchmarkScore() ? " measuring" : "") +
                        (U8(GQuorField->TargetMapName) == "BNC_0101" ? " after the jump" : ""));
    };
    ASSERT_NO_FATAL_FAILURE(ArriveAndShowTheResult());
    EXPECT_TRUE(Calls.empty()) << "nothing before the result has closed";
    CloseTheResult();

    // Output 0, the measurement stopped, then the movie; the jump and the new measurement after it.
    EXPECT_EQ(KismetLines(Log), (Strings{"result shown", "loop again"}));
    EXPECT_EQ(Calls, Strings{"play loading after output 0"});
    EXPECT_TRUE(Movie.GameThreadIsMoviePlaying(TEXT("loading")));
    EXPECT_TRUE(Movie.IsCurrentMovieSkippable());
    EXPECT_EQ(U8(GQuorField->TargetMapName), "BNC_0101");
    EXPECT_EQ(GQuorField->EntryNumber, -1);
    EXPECT_NE(GQuorField->MapJumpState, 0) << "the jump was taken";
    EXPECT_TRUE(Info->IsMeasuringBenchmarkScore()) << "a new measurement";
    EXPECT_EQ(DaxMenuInfo_GetBenchmarkCounters().Frames, 0);
    EXPECT_EQ(DaxMenuInfo_GetBenchmarkCounters().PrevFrames, 1);

    // The jump back to the benchmark's start; the movie loops past the end of its 3 s clip.
    for (int32 I = 0; I < 200 && (GQuorField->MapJumpState != 0 || I < 120); ++I)
    {
        Movie.GameThreadTick(1.0f / 30.0f);
        Frame();
    }
    EXPECT_EQ(GQuorField->MapJumpState, 0);
    EXPECT_EQ(U8(GQuorField->CurrentMapName), "BNC_0101");
    EXPECT_EQ(StreamingLevels(), Strings{"BNC_0101_MP0"});
    EXPECT_TRUE(Movie.GameThreadIsMoviePlaying(TEXT("loading"))) << "the loading movie loops";
    EXPECT_EQ(KismetLines(Log), (Strings{"result shown", "loop again"})) << "the action ran once";
}

TEST_F(KismetBenchmarkLoop, WithoutTheLoopFlagTheRunEndsWhereItIs)
{
    bool bPlayed = false;
    GetFullScreenMovie().GetHooks().PlayRequested = [&](const FString&) { bPlayed = true; };
    ASSERT_NO_FATAL_FAILURE(ArriveAndShowTheResult());
    CloseTheResult();
    for (int32 I = 0; I < 5; ++I)
        Frame();
    EXPECT_EQ(KismetLines(Log), (Strings{"result shown", "loop done"}));
    EXPECT_FALSE(bPlayed);
    EXPECT_EQ(GQuorField->MapJumpState, 0);
    EXPECT_EQ(U8(GQuorField->CurrentMapName), "KSM_0000");
    EXPECT_FALSE(Info->IsMeasuringBenchmarkScore()) << "no new run";
    EXPECT_EQ(DaxMenuInfo_GetBenchmarkCounters().Frames, 1) << "the finished run is kept for its result";
}

// ---- Bound variables ----

// The level's variables are the field manager's works: what they hold when
// the level arrives is what its log action shows.
class KismetBoundVariables : public KismetEndToEnd
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UZevSeqVar_GlobalInt::StaticClass(), UZevSeqVar_Field_Bool01::StaticClass(),
                          UZevSeqVar_Quest_Int01::StaticClass()})
            (void)C;
        KismetEndToEnd::SetUp();
        PutLevel("BoundVariables.t3d");
        Start(TEXT("TSW_0000_MP0"));
    }
};

TEST_F(KismetBoundVariables, TheLevelsVariablesReadTheFieldWorksWhenItArrives)
{
    GQuorField->SetBoolWork(ZEV_FIELD_WORK_KIND, 5, true);
    GQuorField->SetIntWork(ZEV_MAIN_EVENT_WORK_KIND, 7, 42);
    GQuorField->SetIntWork(ZEV_QUEST_WORK_KIND, 2, -5);
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);
    RunJump("MJ KSM_0000");
    for (int32 I = 0; I < 3; ++I)
        Frame();
    // The bool link's variable first, then the int link's two.
    EXPECT_EQ(KismetLines(Log), Strings{"works True 42 -5"});
}

// ---- Loading covers ----

// The level arrives behind a black fade and the loading screen; once the
// screen is up the level finishes the loading, and that action lasts until
// the screen has gone.
class KismetLoadingCovers : public KismetEndToEnd
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UZevSeqAct_SetLoading::StaticClass(), UZevSeqAct_FinishLoading::StaticClass(),
                          USeqAct_QuorNowLoading::StaticClass(), UPellWindowManager::StaticClass()})
            (void)C;
        KismetEndToEnd::SetUp();
        Windows = UPellWindowManager::CreateInstance();
        FQuorSeqActionLinks& L = QuorSeqAction_GetLinks();
        L.NowLoadingStart = [this](int32 Kind) { Calls.push_back("start " + std::to_string(Kind)); };
        L.NowLoadingEnd = [this] { Calls.push_back("end"); };
        L.NowLoadingGetRate = [this] { return Rate; };
        PutLevel("LoadingCovers.t3d");
        Start(TEXT("TSW_0000_MP0"));
    }
    void TearDown() override
    {
        QuorSeqAction_GetLinks() = {};
        UPellWindowManager::DestroyInstance();
        KismetEndToEnd::TearDown();
    }
    UPellWindowManager* Windows = nullptr;
    Strings Calls;
    float Rate = 0.0f;
};

TEST_F(KismetLoadingCovers, TheLevelIsCoveredUntilTheScreenIsUpAndFinishedOnceItHasGone)
{
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);
    RunJump("MJ KSM_0000");
    for (int32 I = 0; I < 3; ++I)
        Frame();
    // Loading kind 5: the black fade at once; the screen of kind 2 asked for.
    EXPECT_EQ(Windows->GetFadeOutKind(), PELLFADE_BLACK);
    EXPECT_EQ(Windows->GetFadeAlpha(1), 1.0f);
    EXPECT_EQ(Calls, Strings{"start 2"});
    EXPECT_TRUE(KismetLines(Log).empty()) << "the screen is not up yet";

    Rate = 1.0f;
    Frame();
    EXPECT_EQ(KismetLines(Log), Strings{"covered"});
    EXPECT_EQ(Calls, (Strings{"start 2", "end"})) << "the finish ends the screen";
    EXPECT_EQ(Windows->GetFadeAlpha(1), 0.0f) << "and stops the fade";
    Frame();
    EXPECT_EQ(KismetLines(Log), Strings{"covered"}) << "the finish waits while the screen goes";

    Rate = 0.0f;
    Frame();
    EXPECT_EQ(KismetLines(Log), (Strings{"covered", "uncovered"}));
}

// ---- An event battle ----

// The world's own map holds the sequence: the arrival at KSM_0010 fires its
// remote event, which starts an event battle; the encounter goes to the
// battle map and back (the battle itself skipped), and the action lasts
// until it is over.
class KismetEventBattle : public KismetEndToEnd
{
protected:
    void SetUp() override
    {
        UZevSeqAct_EventBattle::StaticClass();
        USeqAct_ActivateRemoteEvent::StaticClass();
        USeqEvent_RemoteEvent::StaticClass();
        KismetEndToEnd::SetUp();
        SetFieldPawnAccess(&Access);
        PutLevel("EventBattle.t3d", "KSM_WORLD");
        std::ofstream(Dir.Path / "QuorGame/Maps/KSM_0010_MP0.umap") << "// no actors\n";
        Start(TEXT("KSM_WORLD"));
        Access.FieldAI = GWorld->SpawnActor<AAIController>();
        GQuorField->Encounter.bNoBattle = 1;
    }
    void TearDown() override
    {
        SetFieldPawnAccess(nullptr);
        KismetEndToEnd::TearDown();
    }
    FScriptedFieldAccess Access;
};

TEST_F(KismetEventBattle, TheArrivalEventStartsTheEventBattleAndTheActionEndsBackOnTheMap)
{
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);
    USequenceOp* Battle = FindOp(Cast<USequence>(GWorld->GetPersistentLevel()->GameSequence),
                                 UZevSeqAct_EventBattle::StaticClass());
    ASSERT_NE(Battle, nullptr);
    // The arrival fires the event: the battle is asked for as the jump ends.
    RunJump("MJ KSM_0010");
    ASSERT_NE(GQuorField->EncounterState, 0) << "the sequence asked for the battle";
    EXPECT_TRUE(Battle->bActive);
    EXPECT_EQ(GQuorField->LoadingKind, 3) << "option bit 2: loading kind 3";
    // The battle map's name is current from the request on.
    EXPECT_EQ(RunEncounter(), (Strings{"TST_0000", "KSM_0010"}));
    EXPECT_EQ(GQuorField->GetWorkById(EVENT_BATTLE_WORK_ID), 7);
    EXPECT_EQ(StreamingLevels(), Strings{"KSM_0010_MP0"});
    EXPECT_TRUE(KismetLines(Log).empty()) << "the action waits for the battle";
    Frame();
    EXPECT_FALSE(Battle->bActive);
    EXPECT_EQ(KismetLines(Log), Strings{"back from the battle"});
}

// ---- Battle reports ----

// The scenario battle of the sample content under a map whose sequence is
// the report fixture: the battle logic's reports reach the map's events
// through the battle host's built-ins. The sample sheets carry no labels,
// so the rows the scenario uses are labelled here for the fixture.
class KismetBattleReports : public FKismetWorldTest
{
protected:
    void SetUp() override
    {
        for (UClass* C :
             {UZevSeqEvent_GetDeadUnionCount::StaticClass(), UZevSeqEvent_GetDeadUnionLabel::StaticClass(),
              UZevSeqEvent_GetDeadUnitLabelMons::StaticClass(),
              UZevSeqEvent_GetDeadUnitLabelPC::StaticClass(), UZevSeqEvent_GetDamagedUnion::StaticClass(),
              UZevSeqEvent_GetTurnCount::StaticClass(), USeqAct_Log::StaticClass()})
            (void)C;
        FKismetWorldTest::SetUp();
        FString Error;
        Loaded = BattleContent_Load(&Error);
        ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
        LabelRow(QuorPlanSheet::define_union_type, 3, "normalenemy");
        LabelRow(QuorPlanSheet::entry_monster_union, SCENARIO_MONSTER_GROUPS[0], "KSM_UNION_A");
        LabelRow(QuorPlanSheet::entry_monster_union, SCENARIO_MONSTER_GROUPS[1], "KSM_UNION_B");
        LabelRow(QuorPlanSheet::unit_battle_monster, 4, "KSM_MONS_LONE"); // the second group's one monster
        LabelRow(QuorPlanSheet::unit_battle_pc, 0, "KSM_PC_HERO");

        TArray<UObject*> Objects;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(FixtureText("ReportEvents.t3d")),
                                      World->GetPersistentLevel(), Objects, Error))
            << Error.ToUtf8();
        ASSERT_EQ(Objects.size(), 1u);
        Reports = Cast<USequence>(Objects[0]);
        ASSERT_NE(Reports, nullptr);
        Reports->InitializeSequence();
        World->GetPersistentLevel()->GameSequence = Reports;
        BattleScenario_Setup();
    }
    void TearDown() override
    {
        PlanData_SetSheetSet(nullptr);
        if (Loaded)
            Loaded->RemoveFromRoot();
        GFileManager->SetBaseDir(FString());
        FKismetWorldTest::TearDown();
    }
    void LabelRow(int32 Sheet, int32 Row, const char* Label)
    {
        FQuorPlanSheet& S = Loaded->Sheets[size_t(Sheet)];
        ASSERT_LT(Row, S.RowCount) << Label;
        S.Labels.resize(size_t(S.RowCount));
        S.Labels[size_t(Row)] = FName(*FString::FromUtf8(Label));
    }
    USequenceEvent* Event(const char* Name) const
    {
        for (USequenceObject* Object : Reports->SequenceObjects)
            if (Object && Object->GetName().ToUtf8() == Name)
                return Cast<USequenceEvent>(Object);
        return nullptr;
    }

    UQuorPlanDataBase* Loaded = nullptr;
    USequence* Reports = nullptr;
};

TEST_F(KismetBattleReports, AWonBattleFiresEachReportEventOfTheMapOnce)
{
    // Muted: the battle without pawns or an AI map warns all along.
    FLogCapture Log(AnyLogCategory, ELogEcho::Mute, ELogLine::WithCategory);
    FSequencePlayer Player;
    FSequencePlayerBuiltins Builtins(Player);
    const FBattleScenarioResult Result = BattleScenario_Run(Player, 1);
    ASSERT_TRUE(Result.bFinished);
    ASSERT_EQ(Result.DeadTeam, 2) << "the enemies lost";
    ASSERT_GT(Result.Turn, 1) << "more than one turn: the turn report came more than once";
    World->Tick(1.0f / 30.0f); // the map's sequence runs the impulses the reports left

    // Each once, though two enemy unions died, several turns passed and
    // the first group was hit more than once; the labels not in this
    // battle never fired.
    Strings Lines = KismetLines(Log);
    std::sort(Lines.begin(), Lines.end());
    EXPECT_EQ(Lines, (Strings{"a turn", "an enemy union died", "the first group was hit",
                              "the lone monster died", "the second group died"}));
    struct FCase
    {
        const char* Event;
        int32 Count;
    } const Cases[] = {
        {"EnemyUnionDead", 1}, {"SecondGroupDead", 1}, {"StrangerDead", 0}, {"LoneMonsterDead", 1},
        {"HeroDead", 0},       {"FirstGroupHit", 1},   {"Turn", 1}};
    for (const FCase& C : Cases)
    {
        USequenceEvent* E = Event(C.Event);
        ASSERT_NE(E, nullptr) << C.Event;
        EXPECT_EQ(E->TriggerCount, C.Count) << C.Event;
    }
}

// ---- A use event and its system message ----

// The game's player side on the main map with its managers, fonts and
// messages, as the menus' end-to-end runs have them, and a field actor
// whose action trigger is the fixture's.
class KismetUseEventEndToEnd : public FMenuEndToEndTest
{
protected:
    static constexpr int32 TakeNumber = 62;

    void SetUp() override
    {
        EnterMenuGameTree();
        for (UClass* C : {AQuorPawnFieldActor::StaticClass(), UZevSeqEvent_ActionTrigger::StaticClass(),
                          UZevSeqAct_SystemMessage::StaticClass(), USeqAct_Log::StaticClass()})
            (void)C;
        ASSERT_NO_FATAL_FAILURE(StartMenuGame(&QuorField_InstallPawnLinks));

        // The player at the origin; the fixture level, with the field actor
        // before the player and the sequence of its action trigger, streamed in.
        Player = World->SpawnActor<APawn>();
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        Tree.Write("QuorGame/Maps/KSM_0001_MP0.umap", FixtureText("UseEventSystemMessage.t3d"));
        AWorldInfo* Info = World->GetWorldInfo();
        ASSERT_TRUE(Info->PrepareMapChange({FName(TEXT("KSM_0001_MP0"))}));
        appProcessAsyncLoading();
        Info->CommitMapChange();
        World->UpdatePendingMapChange();
        ULevel* Level = World->FindStreamingLevel(FName(TEXT("KSM_0001_MP0")));
        ASSERT_NE(Level, nullptr);
        ASSERT_NE(Level->GameSequence, nullptr);
        for (AActor* Actor : Level->Actors)
            if (auto* Found = Cast<AQuorPawnFieldActor>(Actor))
                Sign = Found;
        ASSERT_NE(Sign, nullptr);
        World->GetWorldInfo()->bBegunPlay = true;
    }
    void TearDown() override
    {
        End_KeyInfoReplay();
        EndMenuGame();
        SetFieldPawnAccess(nullptr);
        GetViewportDrawHooks() = {};
        Game_SetMainGameMap(false);
        ReleasePlayer();
        appSetLanguage(SavedLanguage);
        ResetScreenLayout();
        ResetPackageSearchPaths();
        LeaveGameTree();
    }

    // The system message box of the manager, null while there is none.
    UPellSystemMessageWindow* Box() const
    {
        for (UPellWindow* Window : Windows->Windows)
            if (auto* Found = Cast<UPellSystemMessageWindow>(Window))
                return Found;
        return nullptr;
    }

    APawn* Player = nullptr;
    AQuorPawnFieldActor* Sign = nullptr;
};

TEST_F(KismetUseEventEndToEnd, TheActionKeyUsesTheFieldActorAndItsSequenceShowsTheSystemMessage)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller makes its input in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
    // The script's targeting is not run headless: the actor before the player is its action target.
    Controller->ActionTarget = Sign;

    // The action key at frame 5, the decide key once the text is out.
    std::vector<FKeyInfoFrame> Frames(56, TakeFrame());
    PressKey(Frames, 5, "Q");
    PressKey(Frames, 52, "Enter");
    StartTake(Frames, TakeNumber);
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);

    int32 UsedFrame = -1, ClosedFrame = -1;
    bool bShot = false;
    for (int32 I = 0; I < 120; ++I)
    {
        RunFrame();
        UPellSystemMessageWindow* Shown = Box();
        if (UsedFrame < 0 && Shown)
            UsedFrame = I;
        if (Shown && I == 50)
        {
            // Open and waiting, the whole text out, just before the decide key.
            EXPECT_EQ(Shown->State, PELLWINDOW_OPEN);
            EXPECT_EQ(Shown->Mode & PELLSYSMSG_WAIT, PELLSYSMSG_WAIT);
            CheckPicture(Context, "KismetUseEventSystemMessage.png");
            bShot = true;
        }
        if (UsedFrame >= 0 && !Shown)
        {
            ClosedFrame = I;
            break;
        }
    }
    // The key's frame fires the trigger from the controller's tick; the
    // sequence, stepped before the actors, opens the box in the next.
    EXPECT_EQ(UsedFrame, 6);
    EXPECT_TRUE(bShot);
    EXPECT_GT(ClosedFrame, 52) << "closed after the decide key";
    EXPECT_FALSE(KeyInfo_IsReplaying()) << "the take played to its end";
    RunFrame();
    EXPECT_EQ(KismetLines(Log), (Strings{"used", "read"})) << "the action lasted until the box was closed";
}
} // namespace
