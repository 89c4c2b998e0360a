// The Vorl time-line editor's windows under Xvfb on the sample timeline
// B1_000_1000T: the frame with its panes, sash and property window, the
// track menu's commands and the tool bar's tools and fields.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackFace.h"
#include "Platform/Core/Config.h"
#include "Platform/Editor/WindowPosManager.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"
#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineViewportClient.h"
#include "Tests/Development/Src/VFXEditor/Vorl/WxVFXVorlEditorTestKit.h"

#include "Development/Src/VFXEditor/VorlTimeLine/WxCurveVorlEditor.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineToolBar.h"
#include "Platform/Editor/Wx/WxDialogs.h"

#include <wx/scrolbar.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>

namespace
{
// Drives the time-line editor through real windows and checks what its commands leave behind in
// the timeline, the tool bar, the preview viewport, the global settings and the stored
// configuration. OpenTimeLine comes first in the tests that use this fixture: it opens the Vorl
// editor and keeps it in Frame, and Client, Tools and Rename reach their objects through that
// pointer. Commands are handed straight to RunTrackCommand or RunCommand by id, without mouse
// clicks. Refusals gather in Messages, so counts of them add up within a test. Two plain tests
// need no window and run the sash parser and the preview size computation over tables of cases.
class WxVFXVorlTimeLineEditorTest : public FVorlEditorWxTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the copy needs Tree.Path. Without an overwrite option
        // copy_file throws when the target already exists or the source is missing, so a broken
        // setup shows at once. Without these texts the track kinds would fall back to their class
        // names and the menu test would fail.
        FVorlEditorWxTest::SetUp();
        // The track kinds' descriptions beside the editor's texts.
        std::filesystem::copy_file(std::filesystem::path(VDK_SOURCE_DIR) / "Content/Localization/INT/Descriptions.int",
                                   Tree.Path / "QuorGame/Localization/INT/Descriptions.int");
    }
    void TearDown() override
    {
        // The capture switch and the frame-rate field write these two globals, which outlive the
        // windows. Without the reset a test would start with the values of the one before, for
        // instance the cap of 0 that typing "nan" leaves.
        GFixedTimeStep = false;
        GEditorMaxFrameRate = 20.0f;
        FVorlEditorWxTest::TearDown();
    }

    // Opens a new Vorl editor on each call and replaces Frame, so pointers taken from an earlier
    // frame must not be used afterwards.
    WxVFXVorlTimeLineEditor* OpenTimeLine()
    {
        Frame = Open();
        return Frame->TimeLineEditor;
    }
    FVFXVorlTimeLineViewportClient* Client() const
    {
        return Frame->TimeLineEditor->TimeLineWindow->ViewportClient.get();
    }
    WxVFXVorlTimeLineEditorToolBar* Tools() const { return Frame->TimeLineEditor->ToolBar; }
    // Looks a track up by its current name in the timeline's own list. The director track is held
    // outside that list and is not found here. Answers null when no name matches, so a track that
    // was just renamed must be asked for by its new name.
    UVFXTrack* Track(const TCHAR* Name) const
    {
        for (UVFXTrack* T : Vorl->Tracks)
            if (T && T->m_strName == FName(Name))
                return T;
        return nullptr;
    }
    // The names in list order, which the tests compare to see moves and additions. Unlike Track,
    // it does not skip null entries, so the list must have none.
    std::vector<std::string> TrackNames() const
    {
        std::vector<std::string> Out;
        for (UVFXTrack* T : Vorl->Tracks)
            Out.push_back(T->m_strName.ToString().ToUtf8());
        return Out;
    }
    // A kind's place in GVorlTrackClasses is also its offset from IDM_VORL_TRACK_FIRST, which is
    // how the tests build the id of its "add" command.
    int32 KindIndex(UClass* Class) const
    {
        const auto It = std::find(GVorlTrackClasses.begin(), GVorlTrackClasses.end(), Class);
        EXPECT_NE(It, GVorlTrackClasses.end()) << Class->GetName().ToUtf8();
        // For a class that is not listed this is the list's size, which as an offset means
        // Duplicate. The expectation above has then already marked the test as failed.
        return int32(It - GVorlTrackClasses.begin());
    }
    // Runs the rename tool with the dialog answered: Typed entered, then OK
    // or Cancel. Answers whether the dialog was asked.
    bool Rename(const std::string& Typed, int EndWith)
    {
        return AnswerStringEntry(Typed, EndWith, [this] { Tools()->RunCommand(IDM_VORLTL_RENAME); });
    }

    // Null until OpenTimeLine has run; the helpers above dereference it without a check.
    WxVFXVorlEditor* Frame = nullptr;
};

TEST_F(WxVFXVorlTimeLineEditorTest, TheFrameHoldsItsPanesAndShowsTheTimeline)
{
    WxVFXVorlTimeLineEditor* TimeLine = OpenTimeLine();
    ASSERT_NE(TimeLine, nullptr);
    EXPECT_EQ(FromWx(TimeLine->GetTitle()), FString(TEXT("VFXVorlタイムラインエディタ")));
    EXPECT_EQ(TimeLine->GetToolBar(), TimeLine->ToolBar);
    ASSERT_NE(TimeLine->Splitter, nullptr);
    EXPECT_EQ(TimeLine->Splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(TimeLine->Splitter->GetWindow1(), TimeLine->TimeLineWindow);
    EXPECT_EQ(TimeLine->Splitter->GetWindow2(), static_cast<wxWindow*>(TimeLine->CurveEditor));
    EXPECT_EQ(TimeLine->Splitter->GetMinimumPaneSize(), 20);
    EXPECT_EQ(TimeLine->Splitter->GetSashPosition(), 200);
    EXPECT_EQ(TimeLine->TimeLineWindow->ScrollOffset, 0);
    ASSERT_NE(TimeLine->TimeLineWindow->ScrollBar, nullptr);
    EXPECT_EQ(TimeLine->TimeLineWindow->ScrollBar->GetId(), ID_VORL_TIMELINE_SCROLLBAR);
    EXPECT_TRUE(TimeLine->TimeLineWindow->ScrollBar->IsVertical());
    EXPECT_EQ(Client()->SelectedOwner, Vorl);

    // The property window beside it shows the timeline; closed, the next
    // request makes a fresh one.
    ASSERT_NE(TimeLine->PropertyWindow, nullptr);
    EXPECT_EQ(FromWx(TimeLine->PropertyWindow->GetTitle()), FString(TEXT("VFXVorlプロパティ")));
    EXPECT_EQ(TimeLine->PropertyWindow->PropertyWindow->GetObject(), Vorl);
    EXPECT_EQ(TimeLine->PropertyWindow->PropertyWindow->GetNotifyHook(), Frame);
    // Deleting the window directly destroys it at once, with no events to run, and the editor's
    // pointer must be null by the next line. GetPropertyWindow relies on that null to know that it
    // has to build a new window; while one exists it hands back the same one.
    delete TimeLine->PropertyWindow;
    EXPECT_EQ(TimeLine->PropertyWindow, nullptr);
    WxVFXVorlPropertyWindow* Fresh = TimeLine->GetPropertyWindow();
    ASSERT_NE(Fresh, nullptr);
    EXPECT_EQ(Fresh->PropertyWindow->GetObject(), Vorl);
    EXPECT_EQ(TimeLine->GetPropertyWindow(), Fresh);

    // Closing clears the Vorl editor's pointer.
    TimeLine->Close();
    // wx puts off the deletion of a closed top-level window until events are handled, so the
    // pointer is checked only after they have run.
    WxEditor_ProcessEvents(0);
    EXPECT_EQ(Frame->TimeLineEditor, nullptr);
}

TEST_F(WxVFXVorlTimeLineEditorTest, TheSashAndThePlacesComeBackOnTheNextOpening)
{
    WxVFXVorlTimeLineEditor* TimeLine = OpenTimeLine();
    TimeLine->SetSize(40, 50, 900, 420);
    TimeLine->Splitter->SetSashPosition(150);
    TimeLine->GetPropertyWindow()->SetSize(60, 70, 380, 460);
    // The rectangles are read back instead of reusing the numbers given to SetSize, since the
    // platform may adjust them. They have to be taken before Close, after which the windows are
    // gone.
    const wxRect Place = TimeLine->GetRect();
    const wxRect PropertyPlace = TimeLine->PropertyWindow->GetRect();
    // Closing the Vorl editor takes the time-line editor and its property window along, and all
    // their places must be stored by the time the events have run. TimeLine points to a destroyed
    // window from here until it is assigned again below.
    Frame->Close(true);
    WxEditor_ProcessEvents(0);

    FString Stored;
    ASSERT_TRUE(GConfig->GetString(TEXT("WindowPosManager"), TEXT("WxVFXVorlTimeLineEditorInfo"), Stored, GEditorIni));
    EXPECT_EQ(Stored.ToUtf8(), "150");
    int32 X = -1, Y = -1, W = 0, H = 0;
    ASSERT_TRUE(FWindowPosManager::LoadPosition(TEXT("WxVFXVorlTimeLineEditor"), X, Y, W, H));
    EXPECT_EQ(wxRect(X, Y, W, H), Place);
    ASSERT_TRUE(FWindowPosManager::LoadPosition(TEXT("WxVFXVorlPropertyWindow"), X, Y, W, H));
    EXPECT_EQ(wxRect(X, Y, W, H), PropertyPlace);

    TimeLine = OpenTimeLine();
    EXPECT_EQ(TimeLine->Splitter->GetSashPosition(), 150);
    // Only the sizes are compared after reopening; where the windows land is left out, though the
    // stored positions were checked in full above.
    EXPECT_EQ(TimeLine->GetRect().GetSize(), Place.GetSize());
    EXPECT_EQ(TimeLine->PropertyWindow->GetRect().GetSize(), PropertyPlace.GetSize());
}

// Empty fields before the first filled one are skipped, so ",9" gives 9, and the fallback of 200
// is used only when no field has text, as for "" and ",,". A field that has text but no leading
// digits counts as 0, not as the fallback: "abc" gives 0. Reading stops at the first character
// that is not a digit, so "12px" gives 12.
TEST(VorlTimeLineSash, TheFirstFieldsLeadingDigitsCount)
{
    const struct
    {
        const TCHAR* Stored;
        int32 Sash;
    } Cases[] = {
        {TEXT(""), 200},    {TEXT("150"), 150},  {TEXT("77,5"), 77}, {TEXT(",9"), 9},
        {TEXT("abc"), 0},   {TEXT("12px"), 12},  {TEXT(" 42"), 42},  {TEXT(",,"), 200},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(WxVFXVorlTimeLineEditor::ParseSash(C.Stored, 200), C.Sash) << FString(C.Stored).ToUtf8();
}

TEST_F(WxVFXVorlTimeLineEditorTest, EveryTrackKindHasADescriptionInTheMenu)
{
    OpenTimeLine();
    ASSERT_FALSE(GVorlTrackClasses.empty());
    // GetVorlTrackDescription answers the class name when a kind has no text, so a result that
    // differs from the class name shows that the text was found.
    for (UClass* Class : GVorlTrackClasses)
        EXPECT_NE(GetVorlTrackDescription(Class), Class->GetName()) << Class->GetName().ToUtf8();

    const int32 N = int32(GVorlTrackClasses.size());
    WxVFXVorlTimeLineMenu Menu(Frame);
    // One item for each of the N kinds, then the separator, Duplicate and Export Track, which
    // makes N + 3.
    ASSERT_EQ(int32(Menu.GetMenuItemCount()), N + 3);
    EXPECT_EQ(FromWx(Menu.FindItem(11)->GetItemLabelText()),
              GetVorlTrackDescription(GVorlTrackClasses[0]) + TEXT(" 追加"));
    EXPECT_EQ(FromWx(Menu.FindItem(10 + N)->GetItemLabelText()),
              GetVorlTrackDescription(GVorlTrackClasses[N - 1]) + TEXT(" 追加"));
    EXPECT_TRUE(Menu.FindItemByPosition(N)->IsSeparator());
    EXPECT_EQ(Menu.FindItem(11 + N)->GetItemLabelText().ToStdString(), "Duplicate");
    EXPECT_EQ(Menu.FindItem(12 + N)->GetItemLabelText().ToStdString(), "Export Track");
    // A kind without a text shows its class name.
    EXPECT_EQ(GetVorlTrackDescription(UVFXTrack::StaticClass()), UVFXTrack::StaticClass()->GetName());
}

// The position in the class list selects the kind, a new track goes to the end of the list of the
// timeline that owns the selection, and that timeline becomes its outer. The director is the
// exception: it has a single slot of its own.
TEST_F(WxVFXVorlTimeLineEditorTest, TheMenuAddsEachKindThroughItsHelper)
{
    WxVFXVorlTimeLineEditor* TimeLine = OpenTimeLine();
    const struct
    {
        UClass* Class;
        int32 Keys; // the helper's keys
    } Cases[] = {
        {UVFXTrackEfx::StaticClass(), 0},
        {UVFXTrackAnim::StaticClass(), 1},
        {UVFXTrackFaceFX::StaticClass(), 1},
    };
    for (const auto& C : Cases)
    {
        const size_t Before = Vorl->Tracks.size();
        TimeLine->RunTrackCommand(IDM_VORL_TRACK_FIRST + KindIndex(C.Class));
        // An assertion rather than an expectation, because the next line takes the last track and
        // would otherwise look at an old one.
        ASSERT_EQ(Vorl->Tracks.size(), Before + 1) << C.Class->GetName().ToUtf8();
        UVFXTrack* Added = Vorl->Tracks.back();
        EXPECT_TRUE(Added->IsA(C.Class));
        EXPECT_EQ(Added->GetOuter(), Vorl);
        EXPECT_EQ(Added->GetKeyCount(), C.Keys) << C.Class->GetName().ToUtf8();
    }
    // Each new track's name is its own.
    const std::vector<std::string> Names = TrackNames();
    // New tracks start out as "None", and a clash takes the first free suffix: the second track
    // becomes "None_0", the third "None_1". The parentheses around the expected list keep its
    // commas from being read as separators of macro arguments.
    EXPECT_EQ(std::vector<std::string>(Names.end() - 3, Names.end()),
              (std::vector<std::string>{"None", "None_0", "None_1"}));

    // One director, kept apart from the list; a second is refused.
    const size_t Listed = Vorl->Tracks.size();
    // The first call fills the slot without a message. The second must leave the same object
    // there, add nothing to the list and give exactly one message.
    TimeLine->RunTrackCommand(IDM_VORL_TRACK_FIRST + KindIndex(UVFXTrackDirector::StaticClass()));
    ASSERT_NE(Vorl->DirectorTrack, nullptr);
    UVFXTrack* Director = Vorl->DirectorTrack;
    EXPECT_TRUE(Messages.empty());
    TimeLine->RunTrackCommand(IDM_VORL_TRACK_FIRST + KindIndex(UVFXTrackDirector::StaticClass()));
    EXPECT_EQ(Vorl->DirectorTrack, Director);
    EXPECT_EQ(Vorl->Tracks.size(), Listed);
    ASSERT_EQ(Messages.size(), size_t(1));
    EXPECT_EQ(Messages[0], "すでにディレクタートラックが登録されています。\n追加をキャンセルします。");
    Vorl->DirectorTrack = nullptr;

    // With something of a nested timeline selected, the track goes there.
    auto* Nested = ConstructObject<UVFXVorl>(Vorl->GetOuter(), FName(TEXT("Nested")));
    // The first argument is the owning timeline and the second the selected object; here the
    // nested timeline is both. New tracks follow the owner, so the outer timeline's count must
    // stay as it was.
    Client()->SelectObject(Nested, Nested);
    TimeLine->RunTrackCommand(IDM_VORL_TRACK_FIRST + KindIndex(UVFXTrackEfx::StaticClass()));
    ASSERT_EQ(Nested->Tracks.size(), size_t(1));
    EXPECT_EQ(Nested->Tracks[0]->GetOuter(), Nested);
    EXPECT_EQ(Vorl->Tracks.size(), Listed);
    Client()->SelectObject(Vorl, Vorl);
}

TEST_F(WxVFXVorlTimeLineEditorTest, DuplicateAndExportWorkOnTheRightClickedTrack)
{
    WxVFXVorlTimeLineEditor* TimeLine = OpenTimeLine();
    const int32 N = int32(GVorlTrackClasses.size());
    const size_t Before = Vorl->Tracks.size();
    // A right click on the timeline's own row: nothing to copy.
    TimeLine->ContextTrack = nullptr;
    // A right click sets the pair ContextVorl and ContextTrack; the test fills them by hand.
    // Offset N is Duplicate and N + 1 is Export Track, and both must accept a null track and leave
    // the list alone.
    TimeLine->ContextVorl = Vorl;
    TimeLine->RunTrackCommand(IDM_VORL_TRACK_FIRST + N);
    TimeLine->RunTrackCommand(IDM_VORL_TRACK_FIRST + N + 1);
    EXPECT_EQ(Vorl->Tracks.size(), Before);

    // The copy works on ContextTrack, not on the selection, which is never set in this test. It is
    // appended at the end and takes the original's name with "_Dup".
    TimeLine->ContextTrack = Track(TEXT("Slash"));
    TimeLine->RunTrackCommand(IDM_VORL_TRACK_FIRST + N);
    ASSERT_EQ(Vorl->Tracks.size(), Before + 1);
    EXPECT_EQ(Vorl->Tracks.back()->m_strName.ToString().ToUtf8(), "Slash_Dup");
    // Ids past Export Track do nothing.
    TimeLine->RunTrackCommand(IDM_VORL_TRACK_FIRST + N + 2);
    EXPECT_EQ(Vorl->Tracks.size(), Before + 1);
}

TEST_F(WxVFXVorlTimeLineEditorTest, RenameAsksForTheNameAndKeepsNamesApart)
{
    OpenTimeLine();
    // The cases build on each other and must keep their order. The track goes from "Path" to
    // "Front_0" to "Way", and the last two cases leave "Way" standing. Messages counts all
    // messages so far, so the 1 in the cancelled case is the one from the empty name before it.
    const struct
    {
        const char* Typed;
        int EndWith;
        const char* After;
        size_t Messages;
    } Cases[] = {
        {"Front", wxID_OK, "Front_0", 0}, // a clash takes "_0"
        {"Way", wxID_OK, "Way", 0},
        {"", wxID_OK, "Way", 1}, // refused with the dialog's message
        {"Other", wxID_CANCEL, "Way", 1},
    };
    UVFXTrack* Path = Track(TEXT("Path"));
    ASSERT_NE(Path, nullptr);
    Client()->SelectObject(Vorl, Path);
    for (const auto& C : Cases)
    {
        EXPECT_TRUE(Rename(C.Typed, C.EndWith)) << C.Typed;
        EXPECT_EQ(Path->m_strName.ToString().ToUtf8(), C.After) << C.Typed;
        EXPECT_EQ(Messages.size(), C.Messages) << C.Typed;
    }
    EXPECT_EQ(Messages[0], "Enter an object name.");
    // The tracks that named the old name name the new one.
    EXPECT_EQ(Track(TEXT("Out"))->LocationPoint, FName(TEXT("Way")));
    EXPECT_EQ(Track(TEXT("Back"))->LocationPoint, FName(TEXT("Way")));
    // The references have followed two renames in a row, from "Path" over "Front_0" to "Way". A
    // reference to a different name, like this one, must not be touched.
    EXPECT_EQ(Track(TEXT("Out"))->RotationPoint, FName(TEXT("ToTarget")));

    // Without a selected track nothing is asked.
    Client()->SelectObject(Vorl, Vorl);
    EXPECT_FALSE(Rename("X", wxID_OK));
}

TEST_F(WxVFXVorlTimeLineEditorTest, MovesSwapWithTheNeighbourWithinTheList)
{
    OpenTimeLine();
    const std::vector<std::string> Start = TrackNames();
    const size_t Last = Start.size() - 1;
    // The cases run one after the other on the same list: "Path" goes from place 2 to 1 and back
    // to 2, and the two tracks at the ends do not move. That is why the order must equal Start
    // after the loop.
    const struct
    {
        const char* Selected;
        int32 Tool;
        size_t From, To; // the swapped places; equal: no change
    } Cases[] = {
        {"Place", IDM_VORLTL_MOVE_UP, 0, 0}, // the first stays
        {"Path", IDM_VORLTL_MOVE_UP, 2, 1},
        {"Path", IDM_VORLTL_MOVE_DOWN, 1, 2},
        {"RunBack", IDM_VORLTL_MOVE_DOWN, Last, Last}, // the last stays
    };
    for (const auto& C : Cases)
    {
        // Taken before the command, so the expectation starts from whatever order the earlier
        // cases left. With From equal to To the swap changes nothing, which states that the order
        // must stay.
        std::vector<std::string> Expected = TrackNames();
        std::swap(Expected[C.From], Expected[C.To]);
        Client()->SelectObject(Vorl, Track(*FString::FromUtf8(C.Selected)));
        Tools()->RunCommand(C.Tool);
        EXPECT_EQ(TrackNames(), Expected) << C.Selected << " " << C.Tool;
    }
    EXPECT_EQ(TrackNames(), Start);
    // The timeline selected: nothing moves.
    Client()->SelectObject(Vorl, Vorl);
    Tools()->RunCommand(IDM_VORLTL_MOVE_DOWN);
    EXPECT_EQ(TrackNames(), Start);
}

TEST_F(WxVFXVorlTimeLineEditorTest, TheToolBarHoldsItsToolsAndStartValues)
{
    OpenTimeLine();
    WxVFXVorlTimeLineEditorToolBar* Bar = Tools();
    // The count takes in separators and embedded controls as well as buttons, so adding any of
    // these to the bar changes it.
    EXPECT_EQ(Bar->GetToolsCount(), size_t(28));
    EXPECT_EQ(Bar->GetToolBitmapSize(), wxSize(18, 18));
    // The frame-rate field shows the cap in force, which the Vorl editor set.
    EXPECT_EQ(Bar->MaxFrameText->GetValue().ToStdString(), "20.0");
    EXPECT_FLOAT_EQ(Bar->MaxFrameRate, 20.0f);
    EXPECT_EQ(Bar->PlaySpeedText->GetValue().ToStdString(), "1.0");
    EXPECT_EQ(Bar->FovText->GetValue().ToStdString(), "45.0");
    EXPECT_FLOAT_EQ(Frame->ViewportWindow->LevelViewport->ViewFOV, 45.0f);
    // The start state of the toggles as the bar shows it; the commands flip these, so the tests
    // that switch them depend on these values.
    const struct
    {
        int32 Id;
        bool bOn;
    } Checks[] = {
        {IDM_VORLTL_REALTIME, true},      {IDM_VORLTL_EDIT_CAMERA, false},  {IDM_VORLTL_MANIPULATOR, true},
        {IDM_VORLTL_TRACK_NAMES, true},   {IDM_VORLTL_TAKOYAKI, false},     {IDM_VORLTL_COLLISION, false},
        {IDM_VORLTL_CAMERA_MODEL, true},  {IDM_VORLTL_CAPTURE, false},
    };
    for (const auto& C : Checks)
        EXPECT_EQ(Bar->GetToolState(C.Id), C.bOn) << C.Id;
    EXPECT_EQ(FromWx(Bar->GetToolShortHelp(IDM_VORLTL_RENAME)), FString(TEXT("Trackをリネームする")));
    EXPECT_EQ(FromWx(Bar->GetToolShortHelp(IDM_VORLTL_CAPTURE)), FString(TEXT("キャプチャーOFF")));
    EXPECT_FALSE(Bar->FindById(1));
}

TEST_F(WxVFXVorlTimeLineEditorTest, TheFieldsSetTheCapThePlaySpeedAndTheAngleOfView)
{
    OpenTimeLine();
    WxVFXVorlTimeLineEditorToolBar* Bar = Tools();
    FEditorLevelViewportClient* Preview = Frame->ViewportWindow->LevelViewport;
    // Text that is no number gives 0 and stays in the field as typed, while a negative is replaced
    // in the field too. "nan" has its own case because number parsers commonly accept it, and a
    // NaN compares false with everything, so it would slip past a plain check for negatives.
    const struct
    {
        const char* Typed;
        float Cap;
        const char* Shown;
    } Caps[] = {
        {"30", 30.0f, "30"},
        {"-5", 1.0f, "1"}, // negatives become 1, and the field shows it
        {"fast", 0.0f, "fast"},
        {"nan", 0.0f, "nan"},
    };
    for (const auto& C : Caps)
    {
        // SetValue sends the text event, unlike ChangeValue, so the handler has run by the time
        // the call returns and the cap can be checked at once.
        Bar->MaxFrameText->SetValue(wxString::FromUTF8(C.Typed));
        EXPECT_FLOAT_EQ(GEditorMaxFrameRate, C.Cap) << C.Typed;
        EXPECT_FLOAT_EQ(Bar->MaxFrameRate, C.Cap) << C.Typed;
        EXPECT_EQ(Bar->MaxFrameText->GetValue().ToStdString(), C.Shown) << C.Typed;
    }
    Bar->PlaySpeedText->SetValue(wxT("0.5"));
    EXPECT_FLOAT_EQ(FVFXVorlManager::GetTimeScale(), 0.5f);
    // A negative speed falls back to 1.0, in the field as well. It also leaves the time scale,
    // which is not held by the bar, at normal speed when the test ends.
    Bar->PlaySpeedText->SetValue(wxT("-2"));
    EXPECT_FLOAT_EQ(Bar->PlaySpeed, 1.0f);
    EXPECT_EQ(Bar->PlaySpeedText->GetValue().ToStdString(), "1.0");
    EXPECT_FLOAT_EQ(FVFXVorlManager::GetTimeScale(), 1.0f);
    Bar->FovText->SetValue(wxT("60"));
    EXPECT_FLOAT_EQ(Preview->ViewFOV, 60.0f);
    // The field writes the angle to the live view and to the saved camera, so both must show 60.
    EXPECT_FLOAT_EQ(Bar->SavedCamera.FOV, 60.0f);
    Bar->FovText->SetValue(wxT("10")); // 10 or less is ignored
    EXPECT_FLOAT_EQ(Preview->ViewFOV, 60.0f);
}

TEST_F(WxVFXVorlTimeLineEditorTest, SwitchesCaptureEditCameraAndTakoyaki)
{
    OpenTimeLine();
    WxVFXVorlTimeLineEditorToolBar* Bar = Tools();
    FEditorLevelViewportClient* Preview = Frame->ViewportWindow->LevelViewport;
    WxVFXVorlLevelViewportWindow* Stage = Frame->ViewportWindow->LevelViewport;
    // Remembered before the first switch: capturing must only mask flags out, and ending it must
    // bring back exactly this set.
    const EShowFlags Flags = Stage->ShowFlags;
    // The command is a toggle, so the first pass turns capture on and the second turns it off
    // again. The order true, false matches a bar that starts with capture off.
    for (const bool bOn : {true, false})
    {
        Bar->RunCommand(IDM_VORLTL_CAPTURE);
        EXPECT_EQ(Bar->bCapture, int32(bOn));
        EXPECT_EQ(GFixedTimeStep, bOn);
        // The stage view draws without the four flags and the axes while capturing.
        Stage->WxLevelViewportWindow::Draw();
        EXPECT_EQ(Stage->ShowFlags, bOn ? Flags & ~VORL_CAPTURE_HIDDEN_FLAGS : Flags);
        EXPECT_EQ(Stage->bDrawAxes, !bOn);
    }
    for (const bool bOn : {true, false})
    {
        Bar->RunCommand(IDM_VORLTL_TAKOYAKI);
        EXPECT_EQ(Preview->IsShowFlagSet(VORL_TAKOYAKI_SHOW_FLAG), bOn);
    }
    // The edit camera gives back the camera it found.
    Preview->ViewLocation = FVector(1.0f, 2.0f, 3.0f);
    Preview->ViewRotation = FRotator(10, 20, 30);
    Preview->ViewFOV = 50.0f;
    Bar->RunCommand(IDM_VORLTL_EDIT_CAMERA);
    EXPECT_EQ(Bar->bEditCamera, 1);
    // The view is moved away in place, rotation and angle, so that each of the three must really
    // be restored. The camera given back is the one in force when the switch was turned on, not
    // the one from the opening of the editor.
    Preview->ViewLocation = FVector(9.0f, 9.0f, 9.0f);
    Preview->ViewRotation = FRotator(1, 1, 1);
    Preview->ViewFOV = 80.0f;
    Bar->RunCommand(IDM_VORLTL_EDIT_CAMERA);
    EXPECT_EQ(Bar->bEditCamera, 0);
    EXPECT_EQ(Preview->ViewLocation, FVector(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Preview->ViewRotation, FRotator(10, 20, 30));
    EXPECT_FLOAT_EQ(Preview->ViewFOV, 50.0f);
}

TEST_F(WxVFXVorlTimeLineEditorTest, ResetPlaysThePreviewFromItsStart)
{
    OpenTimeLine();
    // Six steps of 1/20 s hand the preview 0.3 s, so that its time is above zero before the reset;
    // otherwise the check for zero afterwards would prove nothing.
    for (int32 I = 0; I < 6; ++I)
        Frame->OnPreviewHookUpdate(1.0f / 20.0f);
    ASSERT_NE(Frame->PreviewComponent, nullptr);
    ASSERT_GT(Frame->PreviewComponent->Time, 0.0f);
    // Set by hand so that the reset has a pending delay to clear as well as the time.
    Frame->RestartDelay = 0.5f;
    Tools()->RunCommand(IDM_VORLTL_RESET);
    EXPECT_FLOAT_EQ(Frame->PreviewComponent->Time, 0.0f);
    EXPECT_FLOAT_EQ(Frame->RestartDelay, 0.0f);
}

// The picture is the preview's height less a bar of 32, and its width is 16/9 of that: 300 - 32 =
// 268, and 268 * 16 / 9 = 476.4, cut to 476. A Height other than 0 replaces the picture's height:
// 720 gives 1280 wide and 720 + 32 = 752 high. The frame must hold the preview plus 40 across and
// 92 down, so 832 by 500 needs 872 by 592. It only ever grows: 1600 by 900 stays when 1320 by 844
// is needed. A negative picture height counts as 0.
TEST(VorlTimeLinePreviewSize, SixteenToNineKeepsTheHeightAndFullScreenIs720High)
{
    const struct
    {
        int32 Height;
        wxSize Preview, Frame;         // client sizes before
        wxSize NewPreview, NewFrame;   // and after
    } Cases[] = {
        {0, {400, 300}, {800, 600}, {476, 300}, {800, 600}},    // the picture keeps its 268 pixels
        {0, {1000, 500}, {600, 400}, {832, 500}, {872, 592}},   // the frame grows to hold it
        {720, {400, 300}, {800, 600}, {1280, 752}, {1320, 844}}, // full screen from a small frame
        {720, {400, 300}, {1600, 900}, {1280, 752}, {1600, 900}},
        {0, {100, 20}, {800, 600}, {0, 32}, {800, 600}},         // lower than its bar: no picture
    };
    for (const auto& C : Cases)
    {
        const auto Sizes = WxVFXVorlTimeLineEditorToolBar::ComputePreviewSizes(C.Height, C.Preview, C.Frame);
        EXPECT_EQ(Sizes.Preview, C.NewPreview) << C.Height << " " << C.Preview.x << "x" << C.Preview.y;
        EXPECT_EQ(Sizes.Frame, C.NewFrame) << C.Height << " " << C.Preview.x << "x" << C.Preview.y;
    }
}

TEST_F(WxVFXVorlTimeLineEditorTest, FullScreenGrowsTheVorlEditorFrame)
{
    OpenTimeLine();
    // Smaller in both directions than the 1320 by 844 that the full size needs, so the frame has
    // to grow for the checks to hold.
    Frame->SetClientSize(800, 600);
    WxEditor_ProcessEvents(20);
    Tools()->RunCommand(IDM_VORLTL_SIZE_FULL);
    WxEditor_ProcessEvents(20);
    // The preview is an MDI child: on this platform it fills the frame.
    EXPECT_GE(Frame->GetClientSize().x, 1320);
    EXPECT_GE(Frame->GetClientSize().y, 844);
}

TEST_F(WxVFXVorlTimeLineEditorTest, TheTimeLineEditorMatchesItsFixture)
{
    Scene = std::make_unique<FScene>();
    // The world gets a plain pointer while the fixture keeps ownership, so Scene must stay alive
    // as long as the world may use it. Scene and font are in place before the editor opens.
    World->Scene = Scene.get();
    UFont* Font = nullptr;
    ASSERT_TRUE(ImportEditorSmallFont(Font));
    ASSERT_NE(Font, nullptr) << "the machine has no editor font";
    Editor->SmallFont = Font;
    WxVFXVorlTimeLineEditor* TimeLine = OpenTimeLine();
    // Size, sash and selection are fixed because the window is compared with a stored picture; a
    // change to any of them means a new fixture.
    TimeLine->SetSize(16, 16, 1024, 400);
    TimeLine->Splitter->SetSashPosition(200);
    Client()->SelectObject(Vorl, Track(TEXT("Slash")));
    // Brought to the front so that no other window covers it in the picture. Events run before the
    // redraw to let the new layout settle, and again after it so that the painting is finished
    // when the comparison starts.
    TimeLine->Raise();
    WxEditor_ProcessEvents(50);
    TimeLine->RedrawTimeLine();
    WxEditor_ProcessEvents(50);
    EXPECT_TRUE(MatchesWindowFixture(TimeLine, "VorlTimeLineEditor.png"));
}
} // namespace
