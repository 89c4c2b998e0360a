// The Vorl editor's windows under Xvfb on the sample timeline B1_000_1000T:
// the frame with its stage view, scene properties and time-line editor, the
// editor mode around it, the preview and the staging of characters.
#include "Tests/Development/Src/VFXEditor/Vorl/WxVFXVorlEditorTestKit.h"

namespace
{
class WxVFXVorlEditorTest : public FVorlEditorWxTest
{
};

TEST_F(WxVFXVorlEditorTest, OpeningBuildsTheStageAndClosingTakesItAway)
{
    ASSERT_NE(Vorl, nullptr);
    WxVFXVorlEditor* Frame = Open();
    EXPECT_EQ(GVorlEditor, Frame);
    EXPECT_EQ(GVorlEditorHold, 1);
    EXPECT_TRUE(GEditorFrameRateLimited);
    EXPECT_FLOAT_EQ(GEditorMaxFrameRate, 20.0f);
    EXPECT_EQ(Frame->bAlive, 1);
    EXPECT_EQ(FromWx(Frame->GetTitle()), FString(TEXT("VFXVorlエディタ: 12_aC")));
    EXPECT_TRUE(GEditorModeTools().IsModeActive(EM_VorlEditor));
    EXPECT_EQ(GetVorlEditorMode()->OwnerFrame, Frame);
    EXPECT_FALSE(GEditorModeTools().AllowWidgetMove());

    // The options with their ten entries, the preview playing the timeline.
    ASSERT_NE(Frame->Options, nullptr);
    EXPECT_EQ(Frame->Options->Units.size(), size_t(VORL_STAGED_UNITS));
    ASSERT_NE(Frame->PreviewComponent, nullptr);
    EXPECT_EQ(Frame->PreviewComponent->GetAsset(), Vorl);
    EXPECT_TRUE(Frame->PreviewComponent->IsAttached());
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Global, nullptr);
    EXPECT_EQ(Global->BattleTestComponent, Frame->PreviewComponent);
    EXPECT_NE(FVFXVorlManager::GetQuorBattle(), nullptr);
    EXPECT_EQ(Frame->SettleFrames, 2);

    // Its windows: the stage view at its start camera, the scene properties
    // on the options, the time-line editor and the battle test panel.
    ASSERT_NE(Frame->ViewportWindow, nullptr);
    WxVFXVorlLevelViewportWindow* View = Frame->ViewportWindow->LevelViewport;
    EXPECT_EQ(GVorlEditorViewportClient, View);
    EXPECT_EQ(View->ViewLocation, FVector(-480.0f, 0.0f, 120.0f));
    EXPECT_TRUE(View->bRealtime);
    EXPECT_EQ(View->ShowFlags, VORL_VIEWPORT_SHOW_FLAGS & ~VORL_VIEWPORT_CLEARED_FLAG);
    EXPECT_EQ(FromWx(Frame->ViewportWindow->GetTitle()), FString(TEXT("VFXVorlビューポートウインドウ")));
    ASSERT_NE(Frame->ScenePropertyWindow, nullptr);
    EXPECT_EQ(FromWx(Frame->ScenePropertyWindow->GetTitle()), FString(TEXT("シーンプロパティ")));
    EXPECT_EQ(Frame->ScenePropertyWindow->PropertyWindow->GetObject(), Frame->Options);
    ASSERT_NE(Frame->TimeLineEditor, nullptr);
    EXPECT_EQ(FromWx(Frame->TimeLineEditor->GetTitle()), FString(TEXT("VFXVorlタイムラインエディタ")));
    EXPECT_NE(Frame->BattleTest, nullptr);

    // Two settling ticks, then the preview moves.
    for (int32 I = 0; I < 3; ++I)
        Frame->OnPreviewHookUpdate(1.0f / 20.0f);
    EXPECT_EQ(Frame->SettleFrames, 0);
    EXPECT_GT(Frame->PreviewComponent->Time, 0.0f);

    Frame->Close();
    WxEditor_ProcessEvents(0);
    EXPECT_EQ(GVorlEditor, nullptr);
    EXPECT_EQ(CountFrames(), 0);
    EXPECT_EQ(GVorlEditorHold, 0);
    EXPECT_FALSE(GEditorFrameRateLimited);
    EXPECT_TRUE(GEditorModeTools().IsModeActive(EM_Default));
    EXPECT_EQ(GetVorlEditorMode()->OwnerFrame, nullptr);
    EXPECT_FLOAT_EQ(FVFXVorlManager::GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(FVFXVorlManager::GetExtraTimeScale(), 1.0f);
    EXPECT_EQ(FVFXVorlManager::GetQuorBattle(), nullptr);
    EXPECT_EQ(FVFXVorlManager::GetBattleActor(), nullptr);
}

TEST_F(WxVFXVorlEditorTest, PickingAnotherModeClosesTheFrameOnce)
{
    WxVFXVorlEditor* Frame = Open();
    int32 Closes = 0;
    Frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& Event) { ++Closes, Event.Skip(); });
    EXPECT_TRUE(GEditorModeTools().ActivateMode(EM_Default));
    WxEditor_ProcessEvents(0);
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(GVorlEditor, nullptr);
    EXPECT_EQ(CountFrames(), 0);
    EXPECT_TRUE(GEditorModeTools().IsModeActive(EM_Default));
    EXPECT_EQ(GVorlEditorHold, 0);
}

TEST_F(WxVFXVorlEditorTest, TheBrowserOpensOneEditorAndRefusesASecond)
{
    auto* Type =
        UQuorEditorGenericBrowserType_Vorl::StaticClass()->GetDefaultObject<UQuorEditorGenericBrowserType_Vorl>();
    EXPECT_TRUE(Type->ShowObjectEditor(Vorl));
    WxEditor_ProcessEvents(20);
    ASSERT_NE(GVorlEditor, nullptr);
    WxVFXVorlEditor* First = GVorlEditor;
    EXPECT_FALSE(Type->ShowObjectEditor(Vorl));
    EXPECT_EQ(CountFrames(), 1);
    EXPECT_EQ(GVorlEditor, First);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Vorlは、２重起動禁止です。");

    // After it closed the same request opens a new one.
    First->Close();
    WxEditor_ProcessEvents(0);
    EXPECT_TRUE(Type->ShowObjectEditor(Vorl));
    WxEditor_ProcessEvents(20);
    EXPECT_EQ(CountFrames(), 1);
    EXPECT_NE(GVorlEditor, nullptr);
}

TEST_F(WxVFXVorlEditorTest, RestartWithoutAPreviewIsSafeAndStartsDoNotPileUp)
{
    WxVFXVorlEditor* Frame = Open();
    const size_t Attached = Frame->AttachedComponents.size();
    // A test battle holds no preview: restart, seek and edits leave it so.
    Frame->StopPreview();
    EXPECT_EQ(Frame->PreviewComponent, nullptr);
    Frame->RestartPreview();
    Frame->SeekPreview(1.0f, true);
    Frame->NotifyPostChange(nullptr, nullptr);
    EXPECT_EQ(Frame->PreviewComponent, nullptr);
    // Each start lets the one before go.
    for (int32 I = 0; I < 3; ++I)
        Frame->StartPreview();
    EXPECT_EQ(Frame->AttachedComponents.size(), Attached);
    ASSERT_NE(Frame->PreviewComponent, nullptr);
    EXPECT_TRUE(Frame->PreviewComponent->IsAttached());
    Frame->RestartPreview();
    EXPECT_EQ(Frame->AttachedComponents.size(), Attached);
}

TEST_F(WxVFXVorlEditorTest, CharactersStandInTheirSlotsAndUnusedOnesGo)
{
    WxVFXVorlEditor* Frame = Open();
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    ASSERT_NE(Host, nullptr);
    FVorlBattleTestRecord& R = Frame->GetTestRecord();
    for (FVorlBattleTestUnit& U : R.Units)
        U.bUse = false;
    R.Units[1].bUse = true;
    R.Units[1].CharacterText = TEXT("FA_NONE");
    R.Units[6].bUse = true;
    R.Units[6].CharacterText = TEXT("FA_NONE");
    Frame->Options->Units[6].Location = FVector(300.0f, 40.0f, 0.0f);
    Frame->StageBattleUnits();
    EXPECT_EQ(Frame->SettleFrames, 2);
    for (int32 Slot = 0; Slot < QUOR_UNIT_PAWN_SLOTS; ++Slot)
    {
        AQuorPawnBase* Expected = Slot == 1    ? Cast<AQuorPawnBase>(Frame->Options->Units[1].Actor)
                                  : Slot == 41 ? Cast<AQuorPawnBase>(Frame->Options->Units[6].Actor)
                                               : nullptr;
        EXPECT_EQ(Host->UnitPawns[Slot], Expected) << Slot;
    }
    ASSERT_NE(Host->UnitPawns[1], nullptr);
    ASSERT_NE(Host->UnitPawns[41], nullptr);
    EXPECT_FLOAT_EQ(Host->UnitPawns[41]->Location.X, 300.0f);
    EXPECT_FLOAT_EQ(Host->UnitPawns[41]->Location.Y, 40.0f);

    // Cleared: gone at the next staging, and neither caster nor target.
    AActor* Gone = Frame->Options->Units[6].Actor;
    R.Units[6].bUse = false;
    R.CasterUnit = 6;
    Frame->StageBattleUnits();
    EXPECT_EQ(Frame->Options->Units[6].Actor, nullptr);
    EXPECT_EQ(Host->UnitPawns[41], nullptr);
    EXPECT_TRUE(Gone->bDeleteMe);
    FVorlPlayParam Request;
    Frame->FillPlayParam(Request);
    EXPECT_EQ(Request.Caster, nullptr);
}

TEST_F(WxVFXVorlEditorTest, EachEditorTickStepsTheTimelinesOnceUnlessTheEditorHoldsThem)
{
    // Start-up: the mode is found by its id, the manager kept.
    VendrakeEd_StartVorlEditor(nullptr);
    ASSERT_NE(GetVorlEditorMode(), nullptr);
    EXPECT_EQ(GetVorlEditorMode()->GetID(), EM_VorlEditor);
    EXPECT_EQ(FVFXVorlManager::Get(), Manager.get());
    FVFXVorlManager::EnsureWorldActors();
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Global, nullptr);
    const bool bWasEditor = GIsEditor;
    GIsEditor = true;
    const float Before = Global->TimelineClock;
    Editor->Tick(0.25f);
    EXPECT_FLOAT_EQ(Global->TimelineClock - Before, 0.25f);
    // While the Vorl editor's preview owns the battle nothing steps.
    GVorlEditorHold = 1;
    Editor->Tick(0.25f);
    EXPECT_FLOAT_EQ(Global->TimelineClock - Before, 0.25f);
    GVorlEditorHold = 0;

    // The battle host is the manager's host view: a tick steps it once.
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    ASSERT_NE(Host, nullptr);
    Host->ResetUnitTables(true);
    EXPECT_NE(FVFXVorlManager::GetBattleHostView(), nullptr);
    const int32 Frames = Host->FrameCount;
    Editor->Tick(0.25f);
    EXPECT_EQ(Host->FrameCount, Frames + 1);
    GVorlEditorHold = 1;
    Editor->Tick(0.25f);
    EXPECT_EQ(Host->FrameCount, Frames + 1);
    GVorlEditorHold = 0;
    FVFXVorlManager::DestroyQuorBattle();
    GIsEditor = bWasEditor;
}

TEST_F(WxVFXVorlEditorTest, TheFrameAndItsWindowsMatchTheirFixtures)
{
    Scene = std::make_unique<FScene>();
    World->Scene = Scene.get();
    WxVFXVorlEditor* Frame = Open();
    Frame->SetSize(32, 32, 1024, 768);
    Frame->ScenePropertyWindow->SetSize(16, 16, 300, 400);
    Frame->ViewportWindow->SetSize(330, 16, 500, 500);
    // The floor from the content (static meshes have no scene drawing on
    // this platform: the view shows the editor's grid), the preview a second in.
    ASSERT_NE(Frame->BackgroundActor, nullptr);
    for (int32 I = 0; I < 22; ++I)
        Frame->OnPreviewHookUpdate(1.0f / 20.0f);
    Frame->ScenePropertyWindow->Activate();
    WxEditor_ProcessEvents(50);
    EXPECT_TRUE(MatchesWindowFixture(Frame->ScenePropertyWindow, "VorlEditorSceneProperties.png"));
    Frame->ViewportWindow->Activate();
    Frame->ViewportWindow->LevelViewport->WxLevelViewportWindow::Draw();
    WxEditor_ProcessEvents(50);
    EXPECT_TRUE(MatchesWindowFixture(Frame->ViewportWindow, "VorlEditorViewport.png"));
    EXPECT_TRUE(MatchesWindowFixture(Frame, "VorlEditorFrame.png"));
}
} // namespace
