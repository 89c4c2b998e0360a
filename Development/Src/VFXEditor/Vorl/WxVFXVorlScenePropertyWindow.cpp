// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlScenePropertyWindow.h"

#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"

#include <wx/sizer.h>

namespace
{
// Shows the editor's scene properties in an MDI child window that lasts no longer than its link to
// the owning frame. The constructor restores the saved placement and fills the client area with a
// property window; the destructor stores the placement under the same key and then unhooks itself
// from the owner.
constexpr const TCHAR* PlaceKey = TEXT("WxVFXVorlScenePropertyWindow");
}

WxVFXVorlScenePropertyWindow::WxVFXVorlScenePropertyWindow(wxMDIParentFrame* Parent, wxWindowID Id,
                                                           WxVFXVorlEditor* InOwner)
    : wxMDIChildFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxSize(512, 512),
                      wxCAPTION | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
                          wxFRAME_NO_TASKBAR),
      Owner(InOwner)
{
    SetTitle(ToWx(FString(TEXT("シーンプロパティ"))));
    RestoreWindowPlace(this, PlaceKey, 16, 16, 300, 400);
    // Owner is also the FNotifyHook that hears of edits, so it has to outlive this child control.
    PropertyWindow = new WxPropertyWindow(this, wxID_ANY, Owner);
    auto* Sizer = new wxBoxSizer(wxVERTICAL);
    Sizer->Add(PropertyWindow, 1, wxEXPAND);
    SetSizer(Sizer);
}

WxVFXVorlScenePropertyWindow::~WxVFXVorlScenePropertyWindow()
{
    SaveWindowPlace(this, PlaceKey);
    // Comparing with this keeps a window that is not the registered one from clearing another's
    // pointer.
    if (Owner && Owner->ScenePropertyWindow == this)
        Owner->ScenePropertyWindow = nullptr;
}
