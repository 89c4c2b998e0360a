// The Vorl editor's stage view: an MDI child holding a perspective level
// viewport on the editor world, drawing in real time from a fixed start
// camera, that draws only while the editor has its time-line tool bar and
// applies the tool bar's capture mode.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/EditorViewportClient.h"

#include "Platform/Editor/Wx/WxViewport.h"

#include <wx/mdi.h>

class WxVFXVorlEditor;

// The viewport's client and window at once.
class WxVFXVorlLevelViewportWindow : public FEditorLevelViewportClient, public WxLevelViewportWindow
{
public:
    WxVFXVorlLevelViewportWindow(wxWindow* Parent, wxWindowID Id);

    // Nothing without the editor's time-line tool bar; else the capture
    // mode followed, then the level viewport's drawing.
    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    using WxLevelViewportWindow::Draw;

    WxVFXVorlEditor* OwnerFrame = nullptr;
    EShowFlags SavedShowFlags = 0;
    int32 bShowFlagsSaved = 0;
};

// The show flags the stage view starts with, and those capture mode clears.
inline constexpr EShowFlags VORL_VIEWPORT_SHOW_FLAGS = (EShowFlags(0x16A63FD9u) << 32) | 0x0300337Eu;
inline constexpr EShowFlags VORL_CAPTURE_HIDDEN_FLAGS =
    (1ull << 35) | (1ull << 40) | (1ull << 53) | (1ull << 60);
// The flag the editor clears once its stage is built.
inline constexpr EShowFlags VORL_VIEWPORT_CLEARED_FLAG = 0x200;

class WxVFXVorlEditorViewportWindow : public wxMDIChildFrame
{
public:
    WxVFXVorlEditorViewportWindow(wxMDIParentFrame* Parent, wxWindowID Id, WxVFXVorlEditor* InOwner);
    // Leaves the Vorl viewport list, saves its place, clears the owner's pointer.
    ~WxVFXVorlEditorViewportWindow() override;

    void OnSize(wxSizeEvent& Event);

    WxVFXVorlLevelViewportWindow* LevelViewport = nullptr;
    WxVFXVorlEditor* Owner = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
