// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlTimeLineEditor.h"

#include "Platform/Editor/Wx/WxEditorApp.h"

namespace
{
// Builds the floating time-line frame around its tool bar and keeps its placement between
// openings. Construction restores the placement and attaches the bar; destruction saves the
// placement under the same key, then drops the editor's reference to the frame.
constexpr const TCHAR* PlaceKey = TEXT("WxVFXVorlTimeLineEditor");
}

WxVFXVorlTimeLineEditorToolBar::WxVFXVorlTimeLineEditorToolBar(wxWindow* Parent, wxWindowID Id)
    : wxToolBar(Parent, Id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL)
{
    // No tools are added before this call, so the bar only carries its switch fields.
    Realize();
}

WxVFXVorlTimeLineEditor::WxVFXVorlTimeLineEditor(wxWindow* Parent, wxWindowID Id, WxVFXVorlEditor* InVorlEditor)
    : wxFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxSize(512, 512),
              wxCAPTION | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
                  wxFRAME_NO_TASKBAR),
      VorlEditor(InVorlEditor)
{
    SetTitle(ToWx(FString(TEXT("VFXVorlタイムラインエディタ"))));
    RestoreVorlWindowPlace(this, PlaceKey, 16, 16, 1024, 400);
    ToolBar = new WxVFXVorlTimeLineEditorToolBar(this, wxID_ANY);
    // Handing the bar to the frame makes wx position it and destroy it with the frame.
    SetToolBar(ToolBar);
}

WxVFXVorlTimeLineEditor::~WxVFXVorlTimeLineEditor()
{
    SaveVorlWindowPlace(this, PlaceKey);
    if (VorlEditor && VorlEditor->TimeLineEditor == this)
        VorlEditor->TimeLineEditor = nullptr;
}
