// The Matinee window under Xvfb on a small cinematic of a level: opened
// through the browser's open of the level's Matinee action, its picture,
// the game's rows answering the window's menu and check-mark events, and the
// track view's mouse and keys reaching what lies under them.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/Matinee/MatineeMenuCommands.h"
#include "EngineHooks/Editor/Matinee/MatineeEventRows.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/ShaderCore.h"
#include "Tests/EngineHooks/Editor/Matinee/MatineeCinematicTestKit.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"

#include "Platform/Editor/Wx/Matinee/WxMatinee.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"

#include <tuple>
#include <vector>

namespace
{
class WxMatineeTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        OldShaderDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        appRegisterEngineClasses();
        QuorEditor_InstallMatineeEventRows();
        UObject::StaticInitClasses();
        Engine.Start();
        // The labels in the editor's small font.
        ASSERT_TRUE(ImportEditorSmallFont(SmallFont));
        GEngine->SmallFont = SmallFont;
        GEditor->NewMap();
        Level = ConstructObject<ULevel>(GEditor->GetEditorWorld(), FName(TEXT("MTN_SAMPLE")));
        ASSERT_NE(Level, nullptr);
        auto* Sequence = ConstructObject<USequence>(Level);
        const FMatineeCinematic C = MakeMatineeCinematic(Sequence);
        Interp = C.Interp;
        Group = C.Group;
        Face = C.Face;
        Anim = C.Anim;
        Sequence->SequenceObjects.push_back(Interp);
        Level->GameSequence = Sequence;
    }
    void TearDown() override
    {
        for (wxWindow* Top : wxTopLevelWindows)
            Top->Destroy();
        WxEditor_ProcessEvents(0);
        Engine.Stop();
        if (SmallFont)
            SmallFont->RemoveFromRoot();
        SetShaderSourceDirectory(OldShaderDir);
        FDialogTest::TearDown();
    }
    // The browser's open of the level's Matinee action.
    WxMatinee* Open()
    {
        USeqAct_Interp* Found = FindLevelMatineeAction(Level);
        EXPECT_EQ(Found, Interp);
        EXPECT_TRUE(appOpenObjectEditorForSelection(nullptr, {Found}));
        WxMatinee* Frame = WxMatinee::GetOpen();
        if (Frame)
        {
            Frame->SetSize(40, 40, 900, 360);
            ShowAndSettle(Frame);
            // The glyph pages need the drawing context the first frame made.
            if (SmallFont)
                SmallFont->InitTextures();
            Frame->RefreshViews();
            WxEditor_ProcessEvents(20);
        }
        return Frame;
    }
    static bool Send(WxMatinee* Frame, int Id)
    {
        wxCommandEvent Event(wxEVT_MENU, Id);
        Event.SetEventObject(Frame);
        return Frame->ProcessWindowEvent(Event);
    }
    // The check mark an update event gets: -1 none set.
    static int CheckOf(WxMatinee* Frame, int Id)
    {
        wxUpdateUIEvent Event(Id);
        Event.SetEventObject(Frame);
        Frame->ProcessWindowEvent(Event);
        return Event.GetSetChecked() ? int(Event.GetChecked()) : -1;
    }

    // A mouse event at the track view's pixel, as the toolkit sends it to the view.
    static void Mouse(WxMatinee* Frame, wxEventType Type, int X, int Y, bool bCtrl = false, bool bHeld = false)
    {
        wxWindow* View = Frame->GetTrackWindow();
        wxMouseEvent Event(Type);
        Event.m_x = X;
        Event.m_y = Y;
        Event.m_leftDown = bHeld || Type == wxEVT_LEFT_DOWN;
        Event.SetControlDown(bCtrl);
        Event.SetEventObject(View);
        View->GetEventHandler()->ProcessEvent(Event);
    }
    static void Click(WxMatinee* Frame, int X, int Y, bool bCtrl = false)
    {
        Mouse(Frame, wxEVT_MOTION, X, Y, bCtrl);
        Mouse(Frame, wxEVT_LEFT_DOWN, X, Y, bCtrl);
        Mouse(Frame, wxEVT_LEFT_UP, X, Y, bCtrl);
    }
    FTestEditorEngine Engine;
    UFont* SmallFont = nullptr;
    FString OldShaderDir;
    ULevel* Level = nullptr;
    USeqAct_Interp* Interp = nullptr;
    UInterpGroup* Group = nullptr;
    UInterpTrackQuorPlayFaceFx* Face = nullptr;
    UInterpTrackAnimControl* Anim = nullptr;
};

TEST_F(WxMatineeTest, TheLevelsCinematicOpensFromTheBrowserAndMatchesItsPicture)
{
    WxMatinee* Frame = Open();
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->GetInterp(), Interp);
    EXPECT_EQ(Frame->GetTitle(), wxT("Matinee"));
    // A second open brings the same window forward.
    EXPECT_TRUE(appOpenObjectEditorForSelection(nullptr, {Interp}));
    EXPECT_EQ(WxMatinee::GetOpen(), Frame);

    // The face track active, its second key selected, the play position at 2.5 s.
    Frame->SetActiveTrack(Group, 0);
    Frame->AddKeyToSelection(Group, 0, 1);
    Frame->SetInterpPosition(2.5f);
    Frame->RefreshViews();
    WxEditor_ProcessEvents(50);
    EXPECT_TRUE(MatchesWindowFixture(Frame, "MatineeFigureCinematic.png"));
}

TEST_F(WxMatineeTest, TheGameRowsAnswerTheirIdsAndTheCheckMarksFollowTheKeys)
{
    WxMatinee* Frame = Open();
    ASSERT_NE(Frame, nullptr);
    // One face key: "Reverse" toggles it and its check mark follows; the id
    // after it is nobody's.
    Frame->AddKeyToSelection(Group, 0, 0);
    EXPECT_EQ(CheckOf(Frame, IDM_QUOR_INTERP_FACEFX_REVERSE), 0);
    EXPECT_TRUE(Send(Frame, IDM_QUOR_INTERP_FACEFX_REVERSE));
    EXPECT_EQ(Face->FaceFxKeys[0].Flags, QUORFACEFX_REVERSE);
    EXPECT_EQ(CheckOf(Frame, IDM_QUOR_INTERP_FACEFX_REVERSE), 1);
    EXPECT_EQ(CheckOf(Frame, IDM_QUOR_INTERP_FACEFX_REVERSE + 1), -1);
    EXPECT_FALSE(Send(Frame, IDM_QUOR_INTERP_FACEFX_REVERSE + 1));
    EXPECT_EQ(Face->FaceFxKeys[0].Flags, QUORFACEFX_REVERSE);
    // Not an animation key: no offset-motion mark.
    EXPECT_EQ(CheckOf(Frame, IDM_QUOR_INTERP_MODE_OFFSET_MOTION), -1);

    // The looping pair: one handler, the id tells which.
    Frame->AddKeyToSelection(Group, 0, 1);
    EXPECT_TRUE(Send(Frame, IDM_QUOR_INTERP_FACEFX_LOOPING));
    EXPECT_EQ(Face->FaceFxKeys[1].Flags & QUORFACEFX_LOOP, QUORFACEFX_LOOP);
    EXPECT_TRUE(Send(Frame, IDM_QUOR_INTERP_FACEFX_NO_LOOPING));
    EXPECT_EQ(Face->FaceFxKeys[1].Flags & QUORFACEFX_LOOP, 0);

    // One animation key: "ModeOffsetMotion" and its mark.
    Frame->ClearKeySelection();
    Frame->AddKeyToSelection(Group, 2, 0);
    EXPECT_EQ(CheckOf(Frame, IDM_QUOR_INTERP_MODE_OFFSET_MOTION), 0);
    EXPECT_TRUE(Send(Frame, IDM_QUOR_INTERP_MODE_OFFSET_MOTION));
    EXPECT_TRUE(Anim->AnimSeqs[0].bOffsetMotion);
    EXPECT_EQ(CheckOf(Frame, IDM_QUOR_INTERP_MODE_OFFSET_MOTION), 1);
    EXPECT_EQ(CheckOf(Frame, IDM_QUOR_INTERP_FACEFX_REVERSE), -1);
    // The engine's own ids still reach the editor: the selected key goes.
    Frame->ClearKeySelection();
    Frame->AddKeyToSelection(Group, 0, 1);
    EXPECT_TRUE(Send(Frame, IDM_INTERP_DELETEKEYS));
    EXPECT_EQ(Face->FaceFxKeys.size(), 1u);
}

TEST_F(WxMatineeTest, TheTrackViewsMouseAndKeysReachItsHitProxies)
{
    // The view: the ruler above 20, the group's title 20-44, then the face,
    // node-control, animation and movement strips of 24 pixels; 0 s at x 160,
    // 100 pixels a second; a key's triangle 9-21 down its strip.
    WxMatinee* Frame = Open();
    ASSERT_NE(Frame, nullptr);
    using FKeys = std::vector<std::tuple<int32, int32>>;
    auto Selected = [&]
    {
        FKeys Out;
        for (const FInterpEdSelKey& Key : Frame->GetSelectedKeys())
        {
            EXPECT_EQ(Key.Group, Group);
            Out.emplace_back(Key.TrackIndex, Key.KeyIndex);
        }
        return Out;
    };
    const struct
    {
        const char* What;
        int X, Y;
        bool bCtrl;
        FKeys Keys;
        int32 ActiveTrack;
    } Clicks[] = {
        {"the movement key at 2.5 s", 410, 131, false, {{3, 1}}, 3},
        {"with Ctrl, the one at 5 s", 660, 131, true, {{3, 1}, {3, 2}}, 3},
        {"with Ctrl again: out", 660, 131, true, {{3, 1}}, 3},
        {"the animation key's bar", 210, 104, false, {{2, 0}}, 2},
        {"the movement track's title", 40, 128, false, {{2, 0}}, 3},
        {"the group's title", 40, 30, false, {{2, 0}}, INDEX_NONE},
        {"the empty strip beside the keys", 800, 128, false, {}, INDEX_NONE},
    };
    for (const auto& C : Clicks)
    {
        Click(Frame, C.X, C.Y, C.bCtrl);
        EXPECT_EQ(Selected(), C.Keys) << C.What;
        EXPECT_EQ(Frame->GetActiveTrackIndex(), C.ActiveTrack) << C.What;
        EXPECT_EQ(Frame->GetActiveGroup(), Group) << C.What;
    }
    // The ruler sets the play position.
    Click(Frame, 460, 10);
    EXPECT_FLOAT_EQ(Frame->GetInterpPosition(), 3.0f);

    // A drag of the key at 2.5 s 50 pixels on moves it half a second, one undo step.
    Mouse(Frame, wxEVT_MOTION, 410, 131);
    Mouse(Frame, wxEVT_LEFT_DOWN, 410, 131);
    for (int X : {420, 440, 460})
        Mouse(Frame, wxEVT_MOTION, X, 131, false, true);
    Mouse(Frame, wxEVT_LEFT_UP, 460, 131);
    EXPECT_FALSE(Frame->IsMovingKeys());
    EXPECT_FLOAT_EQ(Anim->GetKeyframeTime(0), 0.5f);
    auto* Move = Cast<UInterpTrackMove>(Group->InterpTracks[3]);
    ASSERT_NE(Move, nullptr);
    EXPECT_FLOAT_EQ(Move->GetKeyframeTime(1), 3.0f);
    EXPECT_EQ(Selected(), (FKeys{{3, 1}}));
    ASSERT_TRUE(Frame->Undo());
    EXPECT_FLOAT_EQ(Move->GetKeyframeTime(1), 2.5f);

    // Delete takes the selected key away.
    Click(Frame, 410, 131);
    wxKeyEvent Key(wxEVT_KEY_DOWN);
    Key.m_keyCode = WXK_DELETE;
    Key.SetEventObject(Frame->GetTrackWindow());
    Frame->GetTrackWindow()->GetEventHandler()->ProcessEvent(Key);
    EXPECT_EQ(Move->GetNumKeyframes(), 2);
    EXPECT_TRUE(Selected().empty());
}
} // namespace
