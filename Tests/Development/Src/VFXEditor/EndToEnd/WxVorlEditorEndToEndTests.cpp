// The Vorl editor's walk in VendrakeEd on the sample timeline B1_000_1000T:
// the editor opens it through its browser type; in the battle test panel
// slot 03 gets a placement, a caster, a target and a test row; the
// characters are staged, the test battle runs in the editor's ticks and the
// slot is saved. The game's "VorlTest B1_000_1000T.12_aC 3" then reads that
// slot from the file and stands the pawns where the panel put them.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorClasses.h"
#include "EngineHooks/Integration/GameRegistrants.h"
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"

#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/BattleTest/WxVFXVorlBattleTest.h"
#include "EngineHooks/Editor/Vorl/VorlEditorStartup.h"
#include "Tests/EngineHooks/Editor/EditorEndToEndTestKit.h"
#include "Tests/Support/TestSupport.h"
#include "Tests/Development/Src/VFXEditor/BattleTest/WxVorlBattleTestPanelKit.h"


#include <fstream>
#include <sstream>
#include <string>

namespace
{
class VorlEditorEndToEndTest : public FEditorEndToEndTest, protected FVorlBattleTestPanelKit
{
protected:
    void SetUp() override
    {
        FEditorEndToEndTest::SetUp();
        GConfig->UnloadFile(VORLTEST_SettingsFile);
        // The sample timeline and the stage floor the build cooked.
        AddPackageSearchPath(FString::FromUtf8(VDK_GAME_DIR "/QuorGame/CookedPC"));
        VendrakeEd_RegisterClasses();
        // The game's classes, as the editor program's engine start registers
        // them (the timeline's track classes among them).
        for (const FEngineRegistrant& R : GetGameClassRegistrants())
            R.Register();
        UObject::StaticInitClasses();
        SavedEditor = GIsEditor;
        SavedGame = GIsGame;
        GIsEditor = true;
        GIsGame = false;
    }
    void TearDown() override
    {
        EndVorlBattleTest();
        GetVorlBattleTest() = FVorlBattleTestRun();
        if (GVorlEditor)
            GVorlEditor->Close(true);
        WxEditor_ProcessEvents(0);
        CloseEditor();
        if (GameWorld)
        {
            GameWorld->CleanupWorld();
            GameWorld->RemoveFromRoot();
            GWorld = nullptr;
        }
        GConfig->UnloadFile(VORLTEST_SettingsFile);
        if (UQuorPlanDataBase* Sheets = PlanData_GetSheetSet())
            Sheets->RemoveFromRoot();
        PlanData_SetSheetSet(nullptr);
        ResetPackageSearchPaths();
        GIsEditor = SavedEditor;
        GIsGame = SavedGame;
        GVorlEditorHold = 0;
        FEditorEndToEndTest::TearDown();
    }

    // Caster and target of the slot stand at (70, 70) facing 45 degrees
    // past the quarter turn, and at (90, -130).
    static void ExpectSlotPlacement(const AQuorPawnBase* Caster, const AQuorPawnBase* Target)
    {
        EXPECT_NEAR(Caster->Location.X, 70.0f, 1e-3f);
        EXPECT_NEAR(Caster->Location.Y, 70.0f, 1e-3f);
        EXPECT_EQ(Caster->Rotation.Yaw, 16384 + 8192);
        EXPECT_NEAR(Target->Location.X, 90.0f, 1e-3f);
        EXPECT_NEAR(Target->Location.Y, -130.0f, 1e-3f);
    }
    static AQuorPawnBase* HostPawn(int32 Slot)
    {
        AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
        return Host ? Host->UnitPawns[Slot] : nullptr;
    }
    std::string Settings() const
    {
        std::ifstream In(Tree.Path / "QuorGame/Config/QuorEditorBattle.ini");
        std::stringstream S;
        S << In.rdbuf();
        return S.str();
    }

    WxVFXVorlBattleTest* Test = nullptr;
    UWorld* GameWorld = nullptr;
    bool SavedEditor = false;
    bool SavedGame = false;
};
} // namespace

TEST_F(VorlEditorEndToEndTest, APanelSlotRunsInTheEditorAndTheGamesVorlTestStandsItsPawns)
{
    // A map is open, as the designer has one before trying a timeline.
    auto* Editor = ConstructObject<UEditorEngine>(GetTransientPackage());
    Editor->AddToRoot();
    Editor->Init();
    Editor->NewMap();
    ASSERT_EQ(PlanData_GetSheetSet(), nullptr) << "the editor program loads no sheets at its start";
    ASSERT_TRUE(VendrakeEd_OpenEditor(TEXT("-open=B1_000_1000T.12_aC")));
    WxEditor_ProcessEvents(0);
    ASSERT_NE(GVorlEditor, nullptr) << "the browser type opens the Vorl editor";
    ASSERT_NE(PlanData_GetSheetSet(), nullptr) << "the Vorl editor loads the battle's sheets";
    Test = GVorlEditor->GetBattleTest();
    ASSERT_NE(Test, nullptr);
    Panel = Test;

    // Slot 03: the placement a quarter turn about (100, -50), a caster in
    // 0a at (120, 30) and a target in 1a at (-80, 10); row 0 plays the sample.
    Choose("combo_save_num", 3);
    Type("text_all_x", "100");
    Type("text_all_y", "-50");
    Type("text_all_rot", "90");
    Check("checkbox_unit_0");
    Type("text_chara_0", "FA_CASTER");
    Type("text_chara_x_0", "120");
    Type("text_chara_y_0", "30");
    Type("text_chara_rot_0", "45");
    Check("checkbox_unit_5");
    Type("text_chara_5", "FA_TARGET");
    Type("text_chara_x_5", "-80");
    Type("text_chara_y_5", "10");
    Check("checkbox_btst_0");
    Type("text_btst_upk_0", "B1_000_1000T");
    Type("text_btst_vorl_0", "12_aC");
    FVorlBattleTestRecord& R = Test->GetRecord();
    EXPECT_EQ(R.Slot, 3);
    EXPECT_EQ(R.Rotation, 16384);

    // Staged in the editor's slots 0 and 40, in the placement frame.
    Press("button_chr_load");
    WxEditor_ProcessEvents(0);
    AQuorPawnBase* Caster = HostPawn(0);
    AQuorPawnBase* Target = HostPawn(40);
    ASSERT_NE(Caster, nullptr);
    ASSERT_NE(Target, nullptr);
    ExpectSlotPlacement(Caster, Target);

    // The run: the battle effect actor takes row 0's request and the
    // editor's ticks step the battle.
    Press("button_battle_test_run");
    WxEditor_ProcessEvents(0);
    AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor();
    ASSERT_NE(Actor, nullptr);
    ASSERT_EQ(Actor->PlayRequests.size(), 1u);
    EXPECT_EQ(Actor->PlayRequests[0].VorlName, FString(TEXT("B1_000_1000T.12_aC")));
    EXPECT_EQ(Actor->PlayRequests[0].Caster, Caster);
    EXPECT_EQ(Actor->PlayRequests[0].Target, Target);
    EXPECT_EQ(GVorlEditorHold, 0);
    ASSERT_NE(FVFXVorlManager::GetBattleHostView(), nullptr) << "the editor links the battle host";
    for (int32 Frame = 0; Frame < 30; ++Frame)
        GEditor->Tick(1.0f / 30.0f);
    EXPECT_FALSE(Actor->CurrentVorls.empty()) << "the run plays the sample in the editor";

    Press("button_save");
    const std::string Saved = Settings();
    EXPECT_NE(Saved.find("m_RegNo=3"), std::string::npos) << Saved;
    EXPECT_NE(Saved.find("03_m_all_rot=16384"), std::string::npos) << Saved;
    EXPECT_NE(Saved.find("03_m_chara_x_0=120"), std::string::npos) << Saved;
    GVorlEditor->Close(true);
    WxEditor_ProcessEvents(0);
    Test = nullptr;
    Panel = nullptr;
    CloseEditor();

    // The game: a world of its own, the slot read afresh from the file.
    GIsEditor = false;
    GIsGame = true;
    GConfig->UnloadFile(VORLTEST_SettingsFile);
    GameWorld = ConstructObject<UWorld>();
    GameWorld->AddToRoot();
    GWorld = GameWorld;
    ASSERT_NE(FVFXVorlManager::Get(), nullptr);
    TLogCapture<std::string> Replies(AnyLogCategory);
    ExecVorlDebugCommand(TEXT("VorlTest B1_000_1000T.12_aC 3"), Replies);
    ASSERT_TRUE(GetVorlBattleTest().bRunning);
    AQuorPawnBase* GameCaster = HostPawn(0);
    AQuorPawnBase* GameTarget = HostPawn(45);
    ASSERT_NE(GameCaster, nullptr);
    ASSERT_NE(GameTarget, nullptr);
    ExpectSlotPlacement(GameCaster, GameTarget);
    EXPECT_NE(GetVorlBattleTest().Record.Prims[0].Enabled, 0);
}
