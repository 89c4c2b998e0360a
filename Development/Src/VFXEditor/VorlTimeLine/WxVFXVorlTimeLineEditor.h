// The Vorl time-line editor: a floating frame over the open timeline's
// tracks, with its tool bar above, the time line on top of a splitter and
// the curve pane below it, and a property window of its own beside it. The
// track menu adds a track of any kind, duplicates a track or exports it to
// another timeline. The sash is kept under "WxVFXVorlTimeLineEditorInfo".
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/FString.h"

#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineToolBar.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <memory>

class FVFXVorlTimeLineViewportClient;
class UClass;
class UInterpCurveEdSetup;
class UObject;
class UVFXTrack;
class UVFXVorl;
class WxCurveVorlEditor;
class WxLevelViewportWindow;
class WxPropertyWindow;
class WxVFXVorlEditor;
class WxVFXVorlPropertyWindow;
class WxVFXVorlTimeLineEditor;
class wxScrollBar;
class wxSplitterWindow;

// The track menu's first id; kind i of GVorlTrackClasses is 11 + i, then
// "Duplicate" and "Export Track". The frame takes ids up to 1011.
inline constexpr int32 IDM_VORL_TRACK_FIRST = 11;
inline constexpr int32 IDM_VORL_TRACK_LAST = 1011;
inline constexpr int32 ID_VORL_TIMELINE_SCROLLBAR = 20499;

// The time line's pane: the time-line viewport right of a vertical scroll
// bar that only shows (the rows scroll with the wheel in the viewport).
class WxVFXVorlTimeLineWindow : public wxWindow
{
public:
    WxVFXVorlTimeLineWindow(wxWindow* Parent, wxWindowID Id, WxVFXVorlTimeLineEditor* InTimeLineEditor,
                            WxCurveVorlEditor* InCurveEditor);
    ~WxVFXVorlTimeLineWindow() override;

    void OnClose(wxCloseEvent& Event);
    void OnSize(wxSizeEvent& Event);
    void OnScroll(wxScrollEvent& /*Event*/) {}
    void OnMouseWheel(wxMouseEvent& /*Event*/) {}
    // The time line drawn again now.
    void Redraw();

    WxVFXVorlTimeLineEditor* TimeLineEditor;
    std::unique_ptr<FVFXVorlTimeLineViewportClient> ViewportClient;
    WxCurveVorlEditor* CurveEditor;
    wxScrollBar* ScrollBar = nullptr;
    int32 ScrollOffset = 0; // never positive
    WxLevelViewportWindow* ViewportWindow = nullptr;

private:
    class FInputRouter;
    std::unique_ptr<FInputRouter> Router;
    wxDECLARE_EVENT_TABLE();
};

// The property window of the time line's selection; edits reach the Vorl
// editor through its notify hook.
class WxVFXVorlPropertyWindow : public wxFrame
{
public:
    WxVFXVorlPropertyWindow(wxWindow* Parent, wxWindowID Id, WxVFXVorlEditor* InVorlEditor);
    // Saves its place and clears the time-line editor's pointer.
    ~WxVFXVorlPropertyWindow() override;

    void ShowObject(UObject* Object);

    WxVFXVorlEditor* VorlEditor;
    WxPropertyWindow* PropertyWindow = nullptr;
};

// A track kind's text in the menu: its class name's entry in the section
// "Objects" of the "Descriptions" texts, else the class name.
FString GetVorlTrackDescription(const UClass* Class);

// The track menu: "<description> 追加" per track kind, then "Duplicate" and
// "Export Track".
class WxVFXVorlTimeLineMenu : public wxMenu
{
public:
    explicit WxVFXVorlTimeLineMenu(WxVFXVorlEditor* InVorlEditor);
};

class WxVFXVorlTimeLineEditor : public wxFrame
{
public:
    // Parent and owner the Vorl editor frame; the caller shows the frame.
    WxVFXVorlTimeLineEditor(wxWindow* Parent, wxWindowID Id, WxVFXVorlEditor* InVorlEditor);
    // Saves the place and the sash, clears the Vorl editor's pointer.
    ~WxVFXVorlTimeLineEditor() override;

    // Made and shown (with the open timeline in it) on first use.
    WxVFXVorlPropertyWindow* GetPropertyWindow();
    void OnTrackMenu(wxCommandEvent& Event);
    // The menu's commands by id (11 + kind, then Duplicate, Export Track).
    void RunTrackCommand(int32 Id);
    // A new track of Class in Vorl: named uniquely, completed by its helper.
    // The director kind only while Vorl has no director (else refused with
    // a message); null when refused.
    UVFXTrack* AddTrack(UClass* Class, UVFXVorl* Vorl);
    // The time line drawn again (nothing without its pane).
    void RedrawTimeLine();

    // The sash's section and key in the editor ini, and its default.
    static constexpr const TCHAR* SashSection = TEXT("WindowPosManager");
    static constexpr const TCHAR* SashKey = TEXT("WxVFXVorlTimeLineEditorInfo");
    static constexpr int32 DefaultSash = 200;
    // The sash a stored value gives: its first comma-separated field's
    // leading digits (0 for none); Default for an empty value.
    static int32 ParseSash(const FString& Value, int32 Default);

    WxVFXVorlEditor* VorlEditor;
    WxVFXVorlTimeLineEditorToolBar* ToolBar = nullptr;
    WxCurveVorlEditor* CurveEditor = nullptr;
    WxVFXVorlPropertyWindow* PropertyWindow = nullptr;
    wxSplitterWindow* Splitter = nullptr;
    WxVFXVorlTimeLineWindow* TimeLineWindow = nullptr;
    UVFXTrack* ContextTrack = nullptr;
    UVFXVorl* ContextVorl = nullptr;
    // The curve pane's set-up (the timeline keeps none of its own); held
    // while the frame is open.
    UInterpCurveEdSetup* CurveEdSetup = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
