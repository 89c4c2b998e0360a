// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Config.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Localization.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorClasses.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineViewportClient.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxCurveVorlEditor.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineEditor.h"

#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxViewportInputRouter.h"

#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// Builds the time-line frame, with the track pane above the curve pane in a splitter, a separate
// property window and the track menu. Keys pass through the input router to the viewport client,
// while menu ids reach RunTrackCommand, which adds or copies tracks. The frame, the property
// window and the Vorl editor point at one another, so the destructors here clear those links
// before the windows go. Window places and the sash position are stored on destruction and read
// back by the constructors.
constexpr const TCHAR* PlaceKey = TEXT("WxVFXVorlTimeLineEditor");
constexpr const TCHAR* PropertyPlaceKey = TEXT("WxVFXVorlPropertyWindow");
constexpr long FrameStyle = wxCAPTION | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
                            wxFRAME_NO_TASKBAR;
} // namespace

// ---- The time line's pane ----

// The time line's input: the mouse as every view's, Ctrl and Alt, Delete,
// L, D and the arrow keys.
class WxVFXVorlTimeLineWindow::FInputRouter : public WxViewportInputRouter
{
public:
    FInputRouter(WxVFXVorlTimeLineWindow* InOwner, wxWindow* InView) : WxViewportInputRouter(InView), Owner(InOwner) {}

private:
    // Looked up afresh at every call, because the pane can drop its client in OnClose; callers
    // must expect null.
    FVFXVorlTimeLineViewportClient* Client() const { return Owner->ViewportClient.get(); }
    FEditorLevelViewportClient* GetClient() const override { return Client(); }
    bool IsLeftDragging() const override { return Client() && Client()->View && Client()->View->bMouseDown; }
    void SyncModifiers(const wxKeyboardState& State) override
    {
        FVFXVorlTimeLineViewportClient* C = Client();
        if (C && C->View)
            SendModifierChanges(State, C->View->IsCtrlDown(), C->View->IsAltDown());
    }
    void OnKey(wxKeyEvent& Event) override
    {
        const int Code = Event.GetKeyCode();
        const TCHAR* Key = Code == WXK_DELETE ? TEXT("Delete")
                           : Code == 'L'      ? TEXT("L")
                           : Code == 'D'      ? TEXT("D")
                           : Code == WXK_LEFT ? TEXT("Left")
                           : Code == WXK_RIGHT ? TEXT("Right")
                           : Code == WXK_UP    ? TEXT("Up")
                           : Code == WXK_DOWN  ? TEXT("Down")
                                               : nullptr;
        // Modifiers are brought up to date before the key is sent, so the client handles Delete or
        // an arrow with the current Ctrl and Alt state. This also runs for keys missing from the
        // table above, which are then skipped so that wx can go on handling them.
        SyncModifiers(Event);
        if (!Key || !Client())
        {
            Event.Skip();
            return;
        }
        Send(Key, Event.GetEventType() == wxEVT_KEY_DOWN ? EInputEvent::Pressed : EInputEvent::Released);
    }

    // Not owned; the pane holds this router in a unique_ptr and so outlives it.
    WxVFXVorlTimeLineWindow* Owner;
};

wxBEGIN_EVENT_TABLE(WxVFXVorlTimeLineWindow, wxWindow)
    EVT_CLOSE(WxVFXVorlTimeLineWindow::OnClose)
    EVT_SIZE(WxVFXVorlTimeLineWindow::OnSize)
    EVT_SCROLL(WxVFXVorlTimeLineWindow::OnScroll)
    EVT_MOUSEWHEEL(WxVFXVorlTimeLineWindow::OnMouseWheel)
wxEND_EVENT_TABLE()

WxVFXVorlTimeLineWindow::WxVFXVorlTimeLineWindow(wxWindow* Parent, wxWindowID Id,
                                                 WxVFXVorlTimeLineEditor* InTimeLineEditor,
                                                 WxCurveVorlEditor* InCurveEditor)
    : wxWindow(Parent, Id, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr),
      TimeLineEditor(InTimeLineEditor),
      CurveEditor(InCurveEditor)
{
    // The order matters: the view window takes the client's raw pointer, and the router takes the
    // view window.
    ViewportClient = std::make_unique<FVFXVorlTimeLineViewportClient>(TimeLineEditor);
    ViewportWindow = new WxLevelViewportWindow(this, wxID_ANY, ViewportClient.get());
    Router = std::make_unique<FInputRouter>(this, ViewportWindow);
    // The router sees the view's events before the view does. It still belongs to the unique_ptr,
    // so each teardown pops it without deleting it.
    ViewportWindow->PushEventHandler(Router.get());
    ScrollOffset = 0;
    ScrollBar = new wxScrollBar(this, ID_VORL_TIMELINE_SCROLLBAR, wxPoint(0, 0), wxSize(-1, GetClientSize().y),
                                wxSB_VERTICAL);
    ScrollBar->SetThumbPosition(0);
    // Lays out the scroll bar and the view at once instead of waiting for the first size event
    // from wx.
    wxSizeEvent Size(GetSize());
    OnSize(Size);
}

WxVFXVorlTimeLineWindow::~WxVFXVorlTimeLineWindow()
{
    // The view window draws the client: it goes before the client does.
    if (ViewportWindow)
    {
        // False leaves the router alive for Router.reset below; true would delete it twice. It has
        // to be popped before the window is destroyed, since wx expects no pushed handlers on a
        // dying window.
        ViewportWindow->PopEventHandler(false);
        ViewportWindow->Destroy();
        ViewportWindow = nullptr;
    }
    Router.reset();
    if (ViewportClient)
        ViewportClient->Viewport = nullptr;
    ViewportClient.reset();
}

void WxVFXVorlTimeLineWindow::OnClose(wxCloseEvent& /*Event*/)
{
    if (ViewportWindow)
    {
        // The same teardown as in the destructor. Nulling ViewportWindow afterwards makes the
        // destructor skip its own pop and destroy.
        ViewportWindow->PopEventHandler(false);
        ViewportWindow->Destroy();
        ViewportWindow = nullptr;
    }
    Router.reset();
    ViewportClient.reset();
}

void WxVFXVorlTimeLineWindow::OnSize(wxSizeEvent& /*Event*/)
{
    PlaceScrollBarAndViewport(this, ScrollBar, ViewportWindow);
    if (ViewportWindow)
        Redraw();
}

void WxVFXVorlTimeLineWindow::Redraw()
{
    // Client and view window are tested separately because this may be called after OnClose has
    // released both.
    if (ViewportClient)
        ViewportClient->Invalidate();
    if (ViewportWindow)
        ViewportWindow->Draw();
}

// ---- The property window ----

WxVFXVorlPropertyWindow::WxVFXVorlPropertyWindow(wxWindow* Parent, wxWindowID Id, WxVFXVorlEditor* InVorlEditor)
    : wxFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxSize(512, 512), FrameStyle),
      VorlEditor(InVorlEditor)
{
    SetTitle(ToWx(FString(TEXT("VFXVorlプロパティ"))));
    RestoreWindowPlace(this, PropertyPlaceKey, 16, 16, 400, 500);
    PropertyWindow = new WxPropertyWindow(this, wxID_ANY, VorlEditor);
    auto* Sizer = new wxBoxSizer(wxVERTICAL);
    Sizer->Add(PropertyWindow, 1, wxEXPAND);
    SetSizer(Sizer);
}

WxVFXVorlPropertyWindow::~WxVFXVorlPropertyWindow()
{
    SaveWindowPlace(this, PropertyPlaceKey);
    // Clears the frame's pointer only if it still names this window, so that GetPropertyWindow
    // creates a new one after the user closes it. When the frame itself is going, it has already
    // nulled VorlEditor and this lookup finds nothing.
    WxVFXVorlTimeLineEditor* TimeLine = VorlEditor ? VorlEditor->TimeLineEditor : nullptr;
    if (TimeLine && TimeLine->PropertyWindow == this)
        TimeLine->PropertyWindow = nullptr;
}

void WxVFXVorlPropertyWindow::ShowObject(UObject* Object)
{
    PropertyWindow->SetObject(Object, false, false, true, false);
}

// ---- The track menu ----

FString GetVorlTrackDescription(const UClass* Class)
{
    if (!Class)
        return FString();
    const FString Name = Class->GetName();
    // An entry without a translation shows up as empty text or as a marker built from the same
    // key. Either way the class name is returned, so the menu item still has a readable label.
    const FString Text = Localize(TEXT("Objects"), *Name, TEXT("Descriptions"));
    if (Text.IsEmpty() || Text == FString::Printf(TEXT("<?Descriptions.Objects.%s?>"), *Name))
        return Name;
    return Text;
}

WxVFXVorlTimeLineMenu::WxVFXVorlTimeLineMenu(WxVFXVorlEditor* /*InVorlEditor*/)
{
    // Ids follow the position in GVorlTrackClasses, and RunTrackCommand decodes them by the same
    // rule. With 5 classes, offsets 0 to 4 add a track, 5 duplicates and 6 exports. The last id
    // must stay within IDM_VORL_TRACK_LAST, or the frame's event table will not route it.
    const int32 Count = int32(GVorlTrackClasses.size());
    for (int32 I = 0; I < Count; ++I)
        Append(IDM_VORL_TRACK_FIRST + I,
               ToWx(FString::Printf(TEXT("%s 追加"), *GetVorlTrackDescription(GVorlTrackClasses[I]))));
    AppendSeparator();
    Append(IDM_VORL_TRACK_FIRST + Count, wxT("Duplicate"));
    Append(IDM_VORL_TRACK_FIRST + Count + 1, wxT("Export Track"));
}

// ---- The frame ----

wxBEGIN_EVENT_TABLE(WxVFXVorlTimeLineEditor, wxFrame)
    EVT_MENU_RANGE(IDM_VORL_TRACK_FIRST, IDM_VORL_TRACK_LAST, WxVFXVorlTimeLineEditor::OnTrackMenu)
wxEND_EVENT_TABLE()

int32 WxVFXVorlTimeLineEditor::ParseSash(const FString& Value, int32 Default)
{
    // The first field that is not empty, as _wtoi reads it.
    const std::string Text = Value.ToUtf8();
    // Leading commas are skipped, so ",,300,20" yields 300. Only a text that is empty or all
    // commas gives Default; a field without digits reads as 0.
    size_t Start = 0;
    while (Start < Text.size() && Text[Start] == ',')
        ++Start;
    if (Start >= Text.size())
        return Default;
    const long Parsed = std::strtol(Text.c_str() + Start, nullptr, 10);
    // A long can be wider than 32 bits, so the value is clamped before the cast instead of
    // wrapping.
    return int32(std::clamp<long>(Parsed, INT32_MIN, INT32_MAX));
}

WxVFXVorlTimeLineEditor::WxVFXVorlTimeLineEditor(wxWindow* Parent, wxWindowID Id, WxVFXVorlEditor* InVorlEditor)
    : wxFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxSize(512, 512), FrameStyle),
      VorlEditor(InVorlEditor)
{
    SetTitle(ToWx(FString(TEXT("VFXVorlタイムラインエディタ"))));
    RestoreWindowPlace(this, PlaceKey, 16, 16, 1024, 400);
    int32 Sash = DefaultSash;
    FString Stored;
    if (GConfig && GConfig->GetString(SashSection, SashKey, Stored, GEditorIni))
        Sash = ParseSash(Stored, DefaultSash);

    ToolBar = new WxVFXVorlTimeLineEditorToolBar(this, wxID_ANY);
    SetToolBar(ToolBar);

    UVFXVorl* Vorl = VorlEditor ? VorlEditor->Vorl : nullptr;
    // Transient: the timeline does not refer to it, so a save must not keep it.
    CurveEdSetup = ConstructObject<UInterpCurveEdSetup>(Vorl ? static_cast<UObject*>(Vorl) : GetTransientPackage(),
                                                        NAME_None, RF_Transient);
    // Rooted because the wx panes hold it by plain pointer, which the garbage collector does not
    // see. The destructor removes the root again.
    CurveEdSetup->AddToRoot();

    Splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxSP_3D, wxT("splitter"));
    // A minimum above zero also keeps the user from closing a pane by dragging the sash to the
    // edge.
    Splitter->SetMinimumPaneSize(20);
    // Created before the time-line pane, whose constructor takes it, although it is the lower of
    // the two.
    CurveEditor = new WxCurveVorlEditor(Splitter, wxID_ANY, CurveEdSetup, this);
    TimeLineWindow = new WxVFXVorlTimeLineWindow(Splitter, wxID_ANY, this, CurveEditor);
    Splitter->SplitHorizontally(TimeLineWindow, CurveEditor, Sash);

    GetPropertyWindow();
}

WxVFXVorlTimeLineEditor::~WxVFXVorlTimeLineEditor()
{
    SaveWindowPlace(this, PlaceKey);
    if (GConfig && Splitter)
        GConfig->SetString(SashSection, SashKey, FString::Printf(TEXT("%d"), Splitter->GetSashPosition()),
                           GEditorIni);
    // The property window is a child of this frame and is destroyed after this body has run.
    // Without its editor pointer it will not reach back into a frame that is half gone.
    if (PropertyWindow)
        PropertyWindow->VorlEditor = nullptr;
    PropertyWindow = nullptr;
    if (VorlEditor && VorlEditor->TimeLineEditor == this)
        VorlEditor->TimeLineEditor = nullptr;
    // The panes go before the set-up they show.
    if (Splitter)
        Splitter->Destroy();
    Splitter = nullptr;
    TimeLineWindow = nullptr;
    CurveEditor = nullptr;
    // Only now may the set-up be collected, as the panes that pointed to it have been destroyed.
    if (CurveEdSetup)
        CurveEdSetup->RemoveFromRoot();
    CurveEdSetup = nullptr;
}

WxVFXVorlPropertyWindow* WxVFXVorlTimeLineEditor::GetPropertyWindow()
{
    // Created on first use, and again after the window was closed; a new window starts on the open
    // timeline.
    if (!PropertyWindow)
    {
        PropertyWindow = new WxVFXVorlPropertyWindow(this, wxID_ANY, VorlEditor);
        PropertyWindow->Show();
        PropertyWindow->ShowObject(VorlEditor ? VorlEditor->Vorl : nullptr);
    }
    return PropertyWindow;
}

void WxVFXVorlTimeLineEditor::RedrawTimeLine()
{
    if (TimeLineWindow)
        TimeLineWindow->Redraw();
}

void WxVFXVorlTimeLineEditor::OnTrackMenu(wxCommandEvent& Event)
{
    RunTrackCommand(Event.GetId());
}

void WxVFXVorlTimeLineEditor::RunTrackCommand(int32 Id)
{
    const int32 Count = int32(GVorlTrackClasses.size());
    const int32 A = Id - IDM_VORL_TRACK_FIRST;
    if (A >= 0 && A < Count)
    {
        FVFXVorlTimeLineViewportClient* Client = TimeLineWindow ? TimeLineWindow->ViewportClient.get() : nullptr;
        // New tracks go to the timeline that owns the selection, which may be a nested one, and
        // otherwise to the open timeline. With neither, AddTrack gets null and nothing is redrawn.
        UVFXVorl* Owner = Client && Client->SelectedOwner ? Client->SelectedOwner
                                                          : (VorlEditor ? VorlEditor->Vorl : nullptr);
        if (AddTrack(GVorlTrackClasses[A], Owner))
            RedrawTimeLine();
    }
    else if (A == Count)
    {
        // ContextTrack is null when the menu was opened on a timeline row; the copy is then
        // skipped.
        if (ContextTrack)
            CopyVorlTrack(ContextTrack, ContextVorl);
        RedrawTimeLine();
    }
    else if (A == Count + 1)
    {
        if (ContextTrack)
            CopyVorlTrackToSelected(ContextTrack, ContextVorl);
    }
}

UVFXTrack* WxVFXVorlTimeLineEditor::AddTrack(UClass* Class, UVFXVorl* Vorl)
{
    // Null arguments and classes that are not tracks are refused before anything is constructed.
    if (!Class || !Vorl || !Class->IsChildOf(UVFXTrack::StaticClass()))
        return nullptr;
    auto* Track = Cast<UVFXTrack>(StaticConstructObject(Class, Vorl));
    if (!Track)
        return nullptr;
    UVFXTrackHelper* Helper = FindVorlTrackHelper(Track);
    // The name is made unique within the timeline before PostCreateTrack runs, so the helper sees
    // the final name.
    Track->m_strName = MakeUniqueTrackName(Vorl, Track, Track->m_strName);
    if (Helper)
        Helper->PostCreateTrack(Track);
    if (Class->IsChildOf(UVFXTrackDirector::StaticClass()))
    {
        // A timeline holds one director at most. A second one is announced to the user and never
        // stored in the timeline, and the null result tells RunTrackCommand that nothing was
        // added.
        if (Vorl->DirectorTrack)
        {
            appMsgf(AMT_OK, TEXT("すでにディレクタートラックが登録されています。\n追加をキャンセルします。"));
            return nullptr;
        }
        // The director has a slot of its own and is not put in Tracks, so code that walks Tracks
        // must handle it separately.
        Vorl->DirectorTrack = Track;
        return Track;
    }
    Vorl->Tracks.push_back(Track);
    return Track;
}
