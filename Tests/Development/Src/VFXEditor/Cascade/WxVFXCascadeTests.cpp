// The particle editor's windows under Xvfb: the game's editor on the sprite
// sample (its picture, tool bar and canvas), a plain engine system in the
// engine's frame with the game's hooks in place, and the browser's open.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/Cascade/VFXParticleEditorHooks.h"
#include "Platform/Core/Random.h"
#include "Platform/Editor/Cascade/CascadeEmitterCanvas.h"
#include "Platform/Editor/Cascade/ParticleSystemAssetTypes.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/VFXEditor/Cascade/WxVFXCascadeTestKit.h"
#include "Development/Src/VFXEditor/Cascade/WxVFXCascade.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"

#include <wx/propgrid/propgrid.h>
#include <wx/slider.h>
#include <wx/toolbar.h>

namespace
{
// Fixture for the window tests. It starts the editor engine, installs both of the game's hook sets
// and loads one rooted sample system. Frames are made by the tests themselves; those still open at
// the end are destroyed in TearDown.
class WxVFXCascadeTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        PrepareCascadeTree(Tree.Path);
        // The three registrations come before StaticInitClasses, so that the engine's, the
        // particle and the game's classes are known when it runs.
        appRegisterEngineClasses();
        appRegisterParticleClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        CreateVFXUtility();
        // A fixed seed makes the particles repeatable from run to run. The picture comparison
        // further down needs that.
        SeedRandomFraction(0);
        // The hook table outlives a single test, so hooks left by an earlier one are cleared
        // before the game's are installed.
        GetParticleSystemHooks() = FParticleSystemHooks();
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        Editor = EditorEngine.Start();
        InstallVFXParticleEditorHooks();
        InstallVFXCascadeWindowHooks();
        // Null when the import failed, which is why the tests assert on System first and TearDown
        // checks it before unrooting.
        System = LoadParticleSample("PS_Sprite.t3d");
    }
    void TearDown() override
    {
        // Destroy on a wx top-level window normally queues it for deletion in idle time. The event
        // run after the loop is what lets the frames really go, while the hooks and the editor
        // engine they use still exist.
        for (wxWindow* Top : wxTopLevelWindows)
            Top->Destroy();
        WxEditor_ProcessEvents(0);
        GetCascadeWindowHooks() = FCascadeWindowHooks();
        GetParticleSystemEditorHooks() = FParticleSystemEditorHooks();
        DestroyVFXEditorSupport();
        // Balances the AddToRoot in LoadParticleSample. It has to happen before CollectGarbage,
        // which would otherwise keep the system alive into the next test.
        if (System)
            System->RemoveFromRoot();
        EditorEngine.Stop();
        DestroyVFXUtility();
        UpdateParticleTemplateFence();
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }
    // Fixed steps of the frame's tick, then a redraw of its views.
    static void Run(WxCascade* Frame, int32 Steps, float Delta)
    {
        for (int32 I = 0; I < Steps; ++I)
            Frame->Tick(Delta);
        // Reached with zero steps as well: Run(Frame, 0, 0.0f) redraws the views without moving
        // the simulation on.
        Frame->RefreshEmitterCanvas();
        Frame->RefreshPreview();
        WxEditor_ProcessEvents(20);
    }

    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    UParticleSystem* System = nullptr;
};

TEST_F(WxVFXCascadeTest, TheGamesEditorOnTheSpriteSampleMatchesTheFixture)
{
    ASSERT_NE(System, nullptr);
    // Created before the frame, because the frame's preview client is expected on this object's
    // ParticlePreviewClients list.
    CreateVFXEditorSupport();
    auto* Frame = new WxVFXCascade(nullptr, wxID_ANY, System);
    // The size is fixed because the whole window is compared with a stored picture.
    Frame->SetSize(40, 40, 1000, 700);
    ShowAndSettle(Frame);
    EXPECT_EQ(Frame->GetTitle(), ToWx(System->GetPathName()));
    // The game's tool bar with its states, the game's preview client listed.
    ASSERT_NE(Frame->ToolBar, nullptr);
    EXPECT_EQ(Frame->GetToolBar(), Frame->ToolBar);
    EXPECT_EQ(Frame->ToolBar->GetToolsCount(), 50u);
    struct FState
    {
        int32 Id;
        bool bOn;
    };
    for (const FState& S : {FState{12547, true}, FState{12548, false}, FState{12549, false}, FState{12552, true},
                            FState{12558, true}, FState{12559, true}, FState{12560, true}, FState{12572, false},
                            FState{12551, false}})
        EXPECT_EQ(Frame->ToolBar->GetToolState(S.Id), S.bOn) << S.Id;
    ASSERT_NE(Frame->GetVFXPreviewClient(), nullptr);
    ASSERT_EQ(GetVFXEditorSupport()->ParticlePreviewClients.size(), 1u);
    EXPECT_EQ(GetVFXEditorSupport()->ParticlePreviewClients[0], Frame->PreviewClient.get());
    EXPECT_EQ(Frame->PropertyWindow->GetObject(), System);

    // A second of simulation with the bounds shown, the emitter selected on the canvas.
    Frame->ProcessCascadeCommand(IDM_CASCADE_BOUNDS, true);
    Run(Frame, 30, 1.0f / 30.0f);
    // The preview drew the system's particles through the scene.
    EXPECT_EQ(GetLastSceneRenderStats().MeshesDrawn[SDPG_World], 1u);
    // A click at y = 20 lands in the emitter's head, so the emitter is selected and no module. The
    // next test clicks 5 below EmitterHeadHeight and gets the required module instead.
    Frame->EmitterEdVC->Click(20, 20, false);
    EXPECT_EQ(Frame->SelectedEmitter, System->Emitters[0]);
    EXPECT_EQ(Frame->PropertyWindow->GetObject(), System->Emitters[0]);
    // Redraws with the new selection but no further tick, so the picture still shows the particles
    // at one second.
    Run(Frame, 0, 0.0f);
    EXPECT_TRUE(MatchesWindowFixture(Frame, "VFXCascadeSprite.png"));

    // Closing takes the client off the list.
    Frame->Destroy();
    // Destroy alone may leave the frame waiting for deletion; the list is checked after the events
    // have run.
    WxEditor_ProcessEvents(0);
    EXPECT_TRUE(GetVFXEditorSupport()->ParticlePreviewClients.empty());
}

TEST_F(WxVFXCascadeTest, APlainEngineSystemStillOpensInTheEnginesFrame)
{
    ASSERT_NE(System, nullptr);
    // Guards the premise of the test: were the sample of the game's class, it would say nothing
    // about plain engine systems.
    ASSERT_FALSE(System->IsA(UVFXParticleSystem::StaticClass()));
    auto* Frame = new WxCascade(nullptr, wxID_ANY, System);
    ShowAndSettle(Frame);
    EXPECT_EQ(Frame->GetTitle(), ToWx(System->GetPathName()));
    EXPECT_EQ(Frame->PartSys, System);
    ASSERT_NE(Frame->PartSysComp, nullptr);
    EXPECT_EQ(Frame->PartSysComp->Template, System);
    EXPECT_EQ(Frame->ToolBar->GetToolsCount(), GetCascadeToolItems().size());
    // It simulates and its canvas selects.
    Run(Frame, 10, 0.1f);
    // Ten steps of 0.1 make one second, enough for the sample's single emitter to have live
    // particles.
    ASSERT_EQ(Frame->PartSysComp->EmitterInstances.size(), 1u);
    EXPECT_GT(Frame->PartSysComp->EmitterInstances[0]->ActiveParticles, 0);
    Frame->EmitterEdVC->Click(20, FCascadeEmitterCanvasClient::EmitterHeadHeight + 5, false);
    EXPECT_EQ(Frame->SelectedEmitter, System->Emitters[0]);
    EXPECT_EQ(Frame->SelectedModule, System->Emitters[0]->LODLevels[0]->RequiredModule);
    EXPECT_EQ(Frame->PropertyWindow->GetObject(), Frame->SelectedModule);
    // Pause stops the simulation.
    Frame->ProcessCascadeCommand(IDM_CASCADE_PAUSE);
    // Read after the pause command. Five more ticks must not change it at all, so an exact float
    // comparison is right here.
    const float Time = Frame->PartSysComp->EmitterInstances[0]->EmitterTime;
    Run(Frame, 5, 0.1f);
    EXPECT_EQ(Frame->PartSysComp->EmitterInstances[0]->EmitterTime, Time);
}

TEST_F(WxVFXCascadeTest, TheBrowserOpensOneGameEditorPerSystem)
{
    ASSERT_NE(System, nullptr);
    // Held by nothing but this local pointer, so it is rooted for the length of the test and
    // unrooted at the end.
    auto* Type = ConstructObject<UGenericBrowserType_ParticleSystem>();
    Type->AddToRoot();
    Type->Init();
    // Later counts are relative to this one, so windows that already exist do not matter.
    const size_t Before = wxTopLevelWindows.size();
    EXPECT_TRUE(Type->ShowObjectEditor(System));
    WxEditor_ProcessEvents(20);
    // The frame and its outliner.
    EXPECT_EQ(wxTopLevelWindows.size(), Before + 2);
    // Adds 1 for each window that is a WxVFXCascade and 0 for others, so the outliner is not
    // counted.
    int32 Frames = 0;
    for (wxWindow* Window : wxTopLevelWindows)
        Frames += dynamic_cast<WxVFXCascade*>(Window) != nullptr;
    EXPECT_EQ(Frames, 1);
    // The same system again: the open frame comes to the front, none is made.
    EXPECT_FALSE(Type->ShowObjectEditor(System));
    EXPECT_EQ(wxTopLevelWindows.size(), Before + 2);
    Type->RemoveFromRoot();
}
} // namespace

namespace
{
// Whether every row of the frame's property window is read-only.
bool AllRowsReadOnly(WxCascade* Frame)
{
    wxPropertyGrid* Grid = Frame->PropertyWindow->GetGrid();
    // Starts false for an empty grid; otherwise a property window with no rows would pass as
    // read-only. Only the rows directly under the root are looked at.
    bool bAll = Grid->GetRoot()->GetChildCount() > 0;
    for (unsigned int I = 0; I < Grid->GetRoot()->GetChildCount(); ++I)
        bAll &= Grid->GetRoot()->Item(I)->HasFlag(wxPG_PROP_READONLY) != 0;
    return bAll;
}

TEST_F(WxVFXCascadeTest, AModuleThatIsNotEditableAtTheCurrentLevelShowsReadOnly)
{
    // Rooted by the loader and unknown to TearDown, so this test has to unroot it itself.
    UParticleSystem* TwoLevels = LoadParticleSample("PS_TwoLevelLOD.t3d");
    ASSERT_NE(TwoLevels, nullptr);
    auto* Frame = new WxVFXCascade(nullptr, wxID_ANY, TwoLevels);
    ShowAndSettle(Frame);
    UParticleEmitter* Emitter = TwoLevels->Emitters[0];
    ASSERT_EQ(Emitter->LODLevels.size(), 2u);
    ASSERT_FALSE(Emitter->LODLevels[0]->Modules.empty());
    // The cases set bEditable on this level 0 module and also pass it to SetSelection. With the
    // level set to 1 the selection must still end on the module at the same index of level 1.
    UParticleModule* Module = Emitter->LODLevels[0]->Modules[0];
    struct FCase
    {
        const char* Label;
        int32 LOD;
        bool bEditable;
        bool bReadOnly;
    };
    const FCase Cases[] = {
        {"top level, editable", 0, true, false},
        {"lower level, editable", 1, true, false},
        {"top level, not editable", 0, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        Module->bEditable = C.bEditable;
        // Set before the selection, since the current level decides which level's module
        // SetSelection picks.
        Frame->SetCurrentLODIndex(C.LOD);
        ASSERT_EQ(Frame->GetCurrentLODIndex(), C.LOD);
        Frame->SetSelection(Emitter, Module);
        EXPECT_EQ(Frame->SelectedModuleIndex, 0);
        EXPECT_EQ(Frame->SelectedModule, Emitter->LODLevels[size_t(C.LOD)]->Modules[0]);
        EXPECT_EQ(AllRowsReadOnly(Frame), C.bReadOnly);
    }
    // The system itself is never read-only.
    Frame->SetSelection(nullptr, nullptr);
    // With nothing selected the window falls back to the system. The last case left its module not
    // editable, so this also shows that the read-only state does not stick to the window.
    EXPECT_EQ(Frame->PropertyWindow->GetObject(), TwoLevels);
    EXPECT_FALSE(AllRowsReadOnly(Frame));
    Frame->Destroy();
    WxEditor_ProcessEvents(0);
    TwoLevels->RemoveFromRoot();
}
} // namespace
