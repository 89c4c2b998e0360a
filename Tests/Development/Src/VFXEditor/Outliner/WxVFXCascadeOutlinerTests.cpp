// The effect outliner under Xvfb: made with the particle editor on the sprite
// sample (its picture, its panes and tool bars), its sash positions kept in
// the editor ini, and its close button closing the particle editor.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/Cascade/VFXParticleEditorHooks.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Random.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Editor/Cascade/ParticleSystemAssetTypes.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Tests/Development/Src/VFXEditor/Cascade/WxVFXCascadeTestKit.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"
#include "Development/Src/VFXEditor/Outliner/WxVFXCascadeOutliner.h"
#include "Development/Src/VFXEditor/Cascade/WxVFXCascade.h"
#include "Platform/Editor/Wx/WxCurveEditor.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"

#include <wx/splitter.h>
#include <wx/toolbar.h>

namespace
{
// Fixture that gives each test its own running editor engine, installed hooks and loaded sprite
// sample. TearDown undoes this roughly in reverse, windows first, so that nothing on screen still
// points at the engine or the sample when they go.
class WxVFXCascadeOutlinerTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        PrepareCascadeTree(Tree.Path);
        appRegisterEngineClasses();
        appRegisterParticleClasses();
        RegisterVFXClasses();
        // Runs after the three register calls, so the engine, particle and VFX classes are all
        // known by the time classes are initialised.
        UObject::StaticInitClasses();
        CreateVFXUtility();
        // A fixed random fraction keeps the sample the same from run to run, which a picture
        // comparison depends on.
        SeedRandomFraction(0);
        // Starts from an empty hook table, so hooks left by an earlier test can't leak into this
        // one.
        GetParticleSystemHooks() = FParticleSystemHooks();
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        Editor = EditorEngine.Start();
        InstallVFXParticleEditorHooks();
        InstallVFXCascadeWindowHooks();
        CreateVFXEditorSupport();
        System = LoadParticleSample("PS_Sprite.t3d");
    }
    void TearDown() override
    {
        // Destroying a top-level window in wx only queues it for deletion, so the list can be
        // walked here. The ProcessEvents call that follows is what lets the queued windows really
        // go.
        for (wxWindow* Top : wxTopLevelWindows)
            Top->Destroy();
        WxEditor_ProcessEvents(0);
        GetCascadeWindowHooks() = FCascadeWindowHooks();
        GetParticleSystemEditorHooks() = FParticleSystemEditorHooks();
        DestroyVFXEditorSupport();
        // Null when the sample failed to load, hence the test. Dropping the root reference lets
        // the CollectGarbage below reclaim the system.
        if (System)
            System->RemoveFromRoot();
        if (Font)
            Font->RemoveFromRoot();
        EditorEngine.Stop();
        DestroyVFXUtility();
        UpdateParticleTemplateFence();
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }
    WxVFXCascade* OpenEditor()
    {
        // A plain new without a delete: wx frees a frame through Destroy, either when a test
        // closes it or in TearDown.
        auto* Frame = new WxVFXCascade(nullptr, wxID_ANY, System);
        Frame->SetSize(40, 40, 1000, 700);
        ShowAndSettle(Frame);
        return Frame;
    }

    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    UParticleSystem* System = nullptr;
    // Stays null except in the picture test, which imports it; TearDown then takes it off the
    // root.
    UFont* Font = nullptr;
};

TEST_F(WxVFXCascadeOutlinerTest, TheOutlinerOnTheSpriteSampleMatchesTheFixture)
{
    ASSERT_NE(System, nullptr);
    WxVFXCascade* Frame = OpenEditor();
    // The font's textures go to the device the windows opened.
    ASSERT_TRUE(ImportEditorSmallFont(Font));
    // The import can succeed and still leave Font null. The test is then skipped, not failed, and
    // the layout checks below are skipped with it.
    if (!Font)
        GTEST_SKIP() << "no editor font on this machine";
    Editor->SmallFont = Font;
    WxVFXCascadeOutliner* Outliner = Frame->Outliner;
    ASSERT_NE(Outliner, nullptr);
    EXPECT_EQ(Outliner->GetTitle(), wxT("VFX Outliner"));
    EXPECT_EQ(Outliner->GetParent(), Frame);
    EXPECT_EQ(Outliner->GetToolBar(), Outliner->CascadeToolBar);
    EXPECT_EQ(Outliner->CascadeToolBar->GetToolsCount(), 50u);
    EXPECT_EQ(Outliner->OutlinerToolBar->GetToolsCount(), 12u) << "nine tools and three separators";
    EXPECT_EQ(Outliner->MainSplitter->GetWindow1(), Outliner->LeftSplitter);
    EXPECT_EQ(Outliner->RightSplitter->GetWindow1(), Outliner->TimeLineWindow);
    EXPECT_EQ(Outliner->RightSplitter->GetWindow2(), Outliner->CurveEditorWindow);
    // The defaults of a fresh ini.
    EXPECT_EQ(Outliner->MainSplitter->GetSashPosition(), 200);
    EXPECT_EQ(Outliner->LeftSplitter->GetSashPosition(), 100);
    EXPECT_EQ(Outliner->RightSplitter->GetSashPosition(), 200);

    // The emitter picked on the time line: both editors select it.
    Outliner->SetSize(60, 60, 700, 500);
    Outliner->CurveEditorWindow->StartIn = -0.25f;
    Outliner->CurveEditorWindow->EndIn = 1.5f;
    WxEditor_ProcessEvents(50);
    FCascadeTimeLineEditor* TimeLine = Outliner->TimeLine;
    // The second emitter is the expanded one, while the click below picks the first.
    TimeLine->ViewportClient->ExpandedEmitters = {1};
    Outliner->RefreshTimeLine();
    // A stand-alone viewport that only carries a size and a mouse position. It takes the real
    // window's client size, so the click at (300, 70) means the same spot as on the shown time
    // line, with no real pointer involved.
    FViewport Probe;
    const wxSize Size = Outliner->TimeLineWindow->GetViewportWindow()->GetClientSize();
    Probe.SetSize(Size.x, Size.y);
    Probe.SetMousePosition(300, 70);
    TimeLine->ViewportClient->InputKey(&Probe, 0, FName(TEXT("LeftMouseButton")), EInputEvent::Pressed);
    TimeLine->ViewportClient->InputKey(&Probe, 0, FName(TEXT("LeftMouseButton")), EInputEvent::Released);
    // One click has to reach three places: the time line's own selection, the particle editor's,
    // and the object shown in the outliner's property window.
    EXPECT_EQ(TimeLine->SelectedEmitter, System->Emitters[0]);
    EXPECT_EQ(Frame->SelectedEmitter, System->Emitters[0]);
    EXPECT_EQ(Outliner->PropertyWindow->GetObject(), System->Emitters[0]);
    // CurrentTime is static and so outlives this outliner. It is put back to 0 after the picture;
    // the checks in between are EXPECTs, which don't return early, so the reset is reached.
    FCascadeTimeLineEdViewportClient::CurrentTime = 0.5f;
    Outliner->RefreshTimeLine();
    WxEditor_ProcessEvents(50);
    EXPECT_TRUE(MatchesWindowFixture(Outliner->TimeLineWindow, "VFXOutlinerTimeLineSprite.png"));
    FCascadeTimeLineEdViewportClient::CurrentTime = 0.0f;
}

TEST_F(WxVFXCascadeOutlinerTest, SashPositionsArePersistedAndClosingClosesTheEditor)
{
    ASSERT_NE(System, nullptr);
    WxVFXCascade* Frame = OpenEditor();
    WxVFXCascadeOutliner* Outliner = Frame->Outliner;
    ASSERT_NE(Outliner, nullptr);
    // All three positions differ from the defaults of 200, 100 and 200, so finding them later
    // proves they were stored.
    Outliner->MainSplitter->SetSashPosition(230);
    Outliner->LeftSplitter->SetSashPosition(120);
    Outliner->RightSplitter->SetSashPosition(180);
    WxEditor_ProcessEvents(20);
    // Its close button asks the particle editor to close, which destroys it.
    wxCloseEvent Close(wxEVT_CLOSE_WINDOW, Outliner->GetId());
    Close.SetEventObject(Outliner);
    // ProcessEvent runs the handler at once, so CascadeFrame can be read on the next line while
    // the outliner still exists. The deletion itself waits for the events processed after that.
    Outliner->GetEventHandler()->ProcessEvent(Close);
    EXPECT_EQ(Outliner->CascadeFrame, nullptr);
    WxEditor_ProcessEvents(50);
    bool bFrameOpen = false;
    // Frame may already be freed, so its pointer is only compared, never followed. IsBeingDeleted
    // is asked of the window from the list, and only when the two match.
    for (wxWindow* Top : wxTopLevelWindows)
        bFrameOpen |= Top == static_cast<wxWindow*>(Frame) && !Top->IsBeingDeleted();
    EXPECT_FALSE(bFrameOpen) << "the particle editor closed, destroying the outliner";
    struct FCase
    {
        const TCHAR* Key;
        int32 Expected;
    };
    for (const FCase& C : {FCase{TEXT("SashPosTOP"), 230}, FCase{TEXT("SashPosL"), 120}, FCase{TEXT("SashPosR"), 180}})
    {
        // Starts at -1, which no case expects, so a key that isn't found can't pass as a stored
        // position.
        int32 Value = -1;
        EXPECT_TRUE(GConfig->GetInt(TEXT("WxVFXCascadeOutliner"), C.Key, Value, GEditorIni));
        EXPECT_EQ(Value, C.Expected);
    }
    // A second editor opens its outliner where the first left it.
    WxVFXCascade* Again = OpenEditor();
    EXPECT_EQ(Again->Outliner->MainSplitter->GetSashPosition(), 230);
    EXPECT_EQ(Again->Outliner->RightSplitter->GetSashPosition(), 180);
}
} // namespace
