/*
 * Plays text scripts through FEditorEventScript against a small frame and checks what the frame's
 * handlers saw. The frame writes the events it gets into Events and the outcome of its dialog into
 * plain fields, and the tests compare these after Play returns. Play loads the text, sets the time
 * limits and runs to the end, so a test sees either a finished script or its error. The last test
 * needs no frame for its refusals, since Load itself turns bad lines away.
 */
#include "Platform/Editor/Wx/WxEventScript.h"

#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Scripts name these ids by number, so the literals in the script texts, such as "menu 100" and
// "tool 200", must change along with them.
constexpr int IdOpenDialog = 100;
constexpr int IdGrid = 101;
constexpr int IdDisabled = 102;
constexpr int IdTool = 200;

// A frame with a menu bar, a tool bar and a panel "View"; menu 100 opens a
// modal dialog with a text "NameEntry", then asks a question and a file.
class FScriptFrame : public wxFrame
{
public:
    FScriptFrame() : wxFrame(nullptr, wxID_ANY, "Script", wxPoint(20, 20), wxSize(400, 300))
    {
        FEditorMenuBar Bar;
        FEditorMenu& Menu = Bar.Append(FString(u"Edit"));
        Menu.Append(IdOpenDialog, FString(u"Name..."));
        Menu.Append(IdGrid, FString(u"Grid"), FString(), EEditorMenuItemKind::Check);
        Menu.Append(IdDisabled, FString(u"Never")).bEnabled = false;
        SetMenuBar(WxMakeMenuBar(Bar));
        wxToolBar* Tools = CreateToolBar();
        Tools->AddTool(IdTool, "Tool", wxBitmap(16, 16));
        // wx shows added tools properly after Realize, so it comes last.
        Tools->Realize();
        // The last argument is the window name by which scripts find the panel. wxWANTS_CHARS lets
        // keys such as Enter reach the panel instead of being used for dialog navigation.
        View = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxWANTS_CHARS, "View");
        Bind(wxEVT_MENU, &FScriptFrame::OnName, this, IdOpenDialog);
        Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& E) { Events.push_back("grid " + std::to_string(E.IsChecked())); }, IdGrid);
        Bind(
            wxEVT_TOOL, [this](wxCommandEvent&) { Events.push_back("tool"); }, IdTool);
        auto Mouse = [this](wxMouseEvent& E)
        {
            // The button events are told apart first, so what is left is motion: "drag" while a
            // button is held, "move" otherwise.
            const char* Kind = E.GetEventType() == wxEVT_LEFT_DOWN    ? "ldown"
                               : E.GetEventType() == wxEVT_LEFT_UP    ? "lup"
                               : E.GetEventType() == wxEVT_RIGHT_DOWN ? "rdown"
                               : E.GetEventType() == wxEVT_RIGHT_UP   ? "rup"
                               : E.GetEventType() == wxEVT_LEFT_DCLICK ? "ldclick"
                               : E.Dragging()                         ? "drag"
                                                                      : "move";
            // Gives entries such as "rdown 3,4 shift", with held keys always in the order ctrl,
            // shift, alt. The expected lists below depend on this exact form.
            Events.push_back(std::string(Kind) + " " + std::to_string(E.GetX()) + "," +
                             std::to_string(E.GetY()) + (E.ControlDown() ? " ctrl" : "") +
                             (E.ShiftDown() ? " shift" : "") + (E.AltDown() ? " alt" : ""));
        };
        for (const wxEventTypeTag<wxMouseEvent>& Type :
             {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION})
            View->Bind(Type, Mouse);
        View->Bind(wxEVT_KEY_DOWN,
                   [this](wxKeyEvent& E)
                   {
                       Events.push_back("down " + std::to_string(E.GetKeyCode()) +
                                        (E.ControlDown() ? " ctrl" : ""));
                       // Without Skip wx would treat the key as handled and send no character
                       // event, and the "char" entries would be missing.
                       E.Skip();
                   });
        View->Bind(wxEVT_CHAR,
                   [this](wxKeyEvent& E) { Events.push_back("char " + std::to_string(E.GetKeyCode())); });
    }

    // ShowModal runs an event loop of its own, and the script goes on playing inside it. That is
    // how the lines after "menu 100" can fill in and close the dialog before this handler returns.
    void OnName(wxCommandEvent&)
    {
        wxDialog Dialog(this, wxID_ANY, "Name");
        auto* Sizer = new wxBoxSizer(wxVERTICAL);
        auto* Entry = new wxTextCtrl(&Dialog, wxID_ANY, "", wxDefaultPosition, wxSize(200, -1), 0,
                                     wxDefaultValidator, "NameEntry");
        const wxString Kinds[] = {"Msg", "Jxx"};
        auto* KindChoice = new wxChoice(&Dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, Kinds, 0,
                                        wxDefaultValidator, "Kind");
        KindChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent& E) { Kind = E.GetString().utf8_string(); });
        Sizer->Add(Entry, 0, wxALL, 8);
        Sizer->Add(KindChoice, 0, wxALL, 8);
        Sizer->Add(Dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 8);
        Dialog.SetSizerAndFit(Sizer);
        // OK waits for a name.
        wxWindow* Ok = Dialog.FindWindow(wxID_OK);
        Ok->Disable();
        // Checked again at every change, so clearing the field disables OK once more. The captured
        // pointers stay good because the dialog outlives its own events.
        Entry->Bind(wxEVT_TEXT,
                    [this, Ok, Entry](wxCommandEvent&)
                    {
                        ++TextEvents;
                        Ok->Enable(!Entry->IsEmpty());
                    });
        DialogResult = Dialog.ShowModal();
        // Read while the dialog is still alive, since Entry is its child and goes with it when the
        // handler ends.
        Name = Entry->GetValue().utf8_string();
        // After a cancel neither the question nor the file dialog comes up, so Answer stays -1 and
        // File stays empty.
        if (DialogResult != wxID_OK)
            return;
        Answer = appMsgf(AMT_YesNo, TEXT("Save %s?"), *FromWx(Entry->GetValue()));
        FString Path;
        if (appEditorFileDialog(true, FString(u"Save"), FString(u"*.msg"), FString(), Path))
            File = Path.ToUtf8();
    }

    wxPanel* View;
    std::vector<std::string> Events;
    int DialogResult = 0;
    int TextEvents = 0;
    // Starts at -1, which means that no question was asked; the tests see 1 for yes and 0 for the
    // default.
    int Answer = -1;
    std::string Name;
    std::string Kind;
    std::string File;
};

class WxHarnessScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame = new FScriptFrame;
        ShowAndSettle(Frame);
    }
    // Destroy merely marks the frame, and the events that follow let wx free it. Clearing the
    // scripted answers keeps unused ones from being taken by a later test.
    void TearDown() override
    {
        Frame->Destroy();
        WxEditor_ProcessEvents();
        appClearScriptedAnswers();
    }
    // Returns false both when the text does not load, which is also reported as a test failure,
    // and when the script fails while playing, which is left to the caller to judge. FindTimeoutMs
    // limits the search for a named window or control, RunTimeoutMs the whole script.
    bool Play(const char* Text, int32 FindTimeoutMs = 2000, int32 RunTimeoutMs = 4000)
    {
        FString Error;
        if (!Script.Load(FString::FromUtf8(Text), Error))
        {
            ADD_FAILURE() << Error.ToUtf8();
            return false;
        }
        Script.SetFindTimeout(FindTimeoutMs);
        return Script.RunToEnd(RunTimeoutMs);
    }

    FScriptFrame* Frame = nullptr;
    FEditorEventScript Script;
};

TEST_F(WxHarnessScript, DrivesAModalDialogAndTakesQueuedAnswers)
{
    // The answers are queued before "menu 100" because the question and the file dialog follow
    // straight after OK, inside the same handler. The name must come before the button, as OK is
    // disabled until the field holds text.
    ASSERT_TRUE(Play("# name a package\n"
                     "answer yes\n"
                     "file /tmp/out.msg\n"
                     "menu 100\n"
                     "text Kind Jxx\n"
                     "text NameEntry パッケージ C#2 # the name\n"
                     "button wxID_OK\n"))
        << Script.GetError().ToUtf8();
    EXPECT_EQ(Frame->DialogResult, wxID_OK);
    // A # inside a word is kept, while one after a space starts a comment: "C#2 # the name" leaves
    // "C#2".
    EXPECT_EQ(Frame->Name, "パッケージ C#2");
    EXPECT_EQ(Frame->Kind, "Jxx");
    EXPECT_GE(Frame->TextEvents, 1);
    EXPECT_EQ(Frame->Answer, 1);
    EXPECT_EQ(Frame->File, "/tmp/out.msg");
    EXPECT_FALSE(FEditorEventScript::IsAnyRunning());
}

// Nobody answers a box while a script plays: the default, not a window that waits.
TEST_F(WxHarnessScript, UnansweredBoxesTakeTheDefaultWhileTheScriptPlays)
{
    ASSERT_TRUE(Play("menu 100\n"
                     "text NameEntry x\n"
                     "button wxID_OK\n"
                     "wait 2\n"))
        << Script.GetError().ToUtf8();
    // 0 rather than -1 shows that the question was asked and took its default. The file dialog
    // returned false, so File was never set.
    EXPECT_EQ(Frame->Answer, 0);
    EXPECT_EQ(Frame->File, "");
}

TEST_F(WxHarnessScript, MenuCheckItemsToggleAndToolsClick)
{
    ASSERT_TRUE(Play("menu 101\nmenu 101\ntool 200\n")) << Script.GetError().ToUtf8();
    // The first "menu 101" checks the item and the second clears it again, which leaves it
    // unchecked at the end.
    EXPECT_EQ(Frame->Events, (std::vector<std::string>{"grid 1", "grid 0", "tool"}));
    EXPECT_FALSE(Frame->GetMenuBar()->IsChecked(IdGrid));
}

TEST_F(WxHarnessScript, MouseAndKeysReachTheNamedWindow)
{
    ASSERT_TRUE(Play("click View 10 20 right\n"
                     "click View 5 6 double\n"
                     "drag View 0 0 40 80\n"
                     "key View Ctrl+S\n"
                     "key View Enter\n"))
        << Script.GetError().ToUtf8();
    // A double click is a press, a release, a double-click event in place of the second press, and
    // a release. The drag goes in four equal steps, so 40,80 moves by 10,20 at a time. Ctrl+S
    // arrives as key 83, the letter S, and then as character 19, its control code; Enter is 13 in
    // both.
    EXPECT_EQ(Frame->Events,
              (std::vector<std::string>{"move 10,20", "rdown 10,20", "rup 10,20", "move 5,6", "ldown 5,6",
                                        "lup 5,6", "ldclick 5,6", "lup 5,6", "move 0,0", "ldown 0,0",
                                        "drag 10,20", "drag 20,40", "drag 30,60", "drag 40,80", "lup 40,80",
                                        "down 83 ctrl", "char 19", "down 13", "char 13"}));
}

// A button word may carry keys held through the whole click or drag.
TEST_F(WxHarnessScript, MouseButtonsCarryTheirHeldKeys)
{
    ASSERT_TRUE(Play("click View 3 4 Shift+right\n"
                     "drag View 0 0 8 0 ctrl+alt+left\n"))
        << Script.GetError().ToUtf8();
    // The keys are already down for the move that leads up to the press and still down at the
    // release. Four steps over 8 pixels make 2 a step.
    EXPECT_EQ(Frame->Events,
              (std::vector<std::string>{"move 3,4 shift", "rdown 3,4 shift", "rup 3,4 shift", "move 0,0 ctrl alt",
                                        "ldown 0,0 ctrl alt", "drag 2,0 ctrl alt", "drag 4,0 ctrl alt",
                                        "drag 6,0 ctrl alt", "drag 8,0 ctrl alt", "lup 8,0 ctrl alt"}));
}

TEST_F(WxHarnessScript, ShotWritesTheActiveWindow)
{
    const FTestScratchDir Scratch;
    const std::filesystem::path& Dir = Scratch.Path;
    // The shot is written here under the name given in the script plus ".png", which is the path
    // loaded below.
    Script.SetShotDirectory(FString::FromUtf8(Dir.string()));
    ASSERT_TRUE(Play("menu 100\nshot NameDialog\nclose\n")) << Script.GetError().ToUtf8();
    // "close" ends the dialog as a cancel would, so the handler returns without asking anything.
    EXPECT_EQ(Frame->DialogResult, wxID_CANCEL);
    FImage Shot;
    FString Error;
    ASSERT_TRUE(appLoadPng(FString::FromUtf8((Dir / "NameDialog.png").string()), Shot, Error))
        << Error.ToUtf8();
    // The text field alone asks for 200 pixels and has a border of 8 on both sides, so the dialog
    // must be wider than 200.
    EXPECT_GT(Shot.SizeX, 200);
    EXPECT_GT(Shot.SizeY, 40);
    EXPECT_TRUE(MatchesImageFixture(Shot, "WxHarnessScriptDialog.png", GWindowOutlierFraction));
}

// A line that cannot play stops the script naming it; the dialog it left
// open is cancelled so that control comes back.
TEST_F(WxHarnessScript, FailingLinesStopTheScriptNamingTheLine)
{
    struct FCase
    {
        const char* Text;
        const char* Error;
    };
    const FCase Cases[] = {
        {"menu 100\n\nbutton NoSuchButton\nmenu 101\n", "line 3: no button 'NoSuchButton' in 'Name'"},
        {"menu 102\n", "line 1: menu item '102' is disabled"},
        {"menu 100\nbutton wxID_OK\n", "line 2: button 'wxID_OK' is disabled in 'Name'"},
        {"menu 100\ntext Kind Nope\n", "line 2: 'Kind' has no choice 'Nope'"},
        {"text View x\n", "line 1: 'View' takes no text"},
        {"text Nowhere abc\n", "line 1: no control 'Nowhere'"},
        {"tool 999\n", "line 1: no tool bar has tool '999'"},
        {"click Missing 1 2\n", "line 1: no window 'Missing'"},
        {"property View Count 3\n", "line 1: 'View' is no property window"},
        {"property Missing Count 3\n", "line 1: no window 'Missing'"},
        {"menu 100\ntext NameEntry x\nwait 1000\n", "line 3: timed out"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        // The cases share one frame and one script, so entries must not carry over, and a script
        // that has failed must load and play again.
        Frame->Events.clear();
        // 150 ms to find a name is well under the 400 ms for the run, so a missing control is
        // reported by name and not as a timeout. "wait 1000" outlasts the run and does time out.
        EXPECT_FALSE(Play(C.Text, 150, 400));
        EXPECT_TRUE(Script.HasFailed());
        EXPECT_EQ(Script.GetError().ToUtf8(), C.Error);
        EXPECT_TRUE(Frame->Events.empty());
        EXPECT_FALSE(FEditorEventScript::IsAnyRunning());
    }
}

TEST(WxHarnessScriptLoad, LinesThatAreNoCommandAreRefusedNamingTheLine)
{
    struct FCase
    {
        const char* Text;
        const char* Error;
    };
    // The first case gets past "menu 1" though there is no such menu: loading checks the form of a
    // line, and whether its target exists is found out when it plays. "double" is a word for
    // clicks and is refused for a drag, and held keys need a button word after them, so "ctrl+" is
    // refused.
    const FCase Cases[] = {
        {"menu 1\nfly away\n", "line 2: unknown command 'fly'"},
        {"button\n", "line 1: button takes 1 to 1 words, not 0"},
        {"close now\n", "line 1: close takes 0 to 0 words, not 1"},
        {"wait soon\n", "line 1: wait wants a tick count, not 'soon'"},
        {"wait -1\n", "line 1: wait wants a tick count, not '-1'"},
        {"answer maybe\n", "line 1: answer is yes, no, ok or cancel, not 'maybe'"},
        {"key View Hyper+Q\n", "line 1: unknown key 'Hyper+Q'"},
        {"key View F13\n", "line 1: unknown key 'F13'"},
        {"click View 1 two\n", "line 1: 'two' is not a pixel"},
        {"click View 1 2 middle\n", "line 1: the button is left, right or double, not 'middle'"},
        {"drag View 1 2 3 4 double\n", "line 1: the button is left, right or double, not 'double'"},
        {"click View 1 2 hyper+left\n", "line 1: the button is left, right or double, not 'hyper+left'"},
        {"drag View 1 2 3 4 ctrl+double\n", "line 1: the button is left, right or double, not 'ctrl+double'"},
        {"click View 1 2 ctrl+\n", "line 1: the button is left, right or double, not 'ctrl+'"},
        {"file\n", "line 1: file wants a path or cancel"},
        {"text\n", "line 1: text wants a control name"},
        {"property Props\n", "line 1: property wants a window and a row"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        FEditorEventScript Script;
        FString Error;
        EXPECT_FALSE(Script.Load(FString::FromUtf8(C.Text), Error));
        EXPECT_EQ(Error.ToUtf8(), C.Error);
    }
    FEditorEventScript Script;
    FString Error;
    // Comment lines, blank lines and a comment after a command are all accepted, and a wait of 0
    // ticks is valid, unlike -1.
    EXPECT_TRUE(Script.Load(FString::FromUtf8("  # only a comment\n\nwait 0 # trailing\n"), Error))
        << Error.ToUtf8();
    EXPECT_TRUE(Script.RunToEnd(1000));
}
} // namespace
