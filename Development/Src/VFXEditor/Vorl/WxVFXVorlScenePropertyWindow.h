// The Vorl editor's scene properties: an MDI child with a property window on
// the editor's scene options; edits reach the editor frame as notifications.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/FString.h"

#include <wx/mdi.h>

class WxPropertyWindow;
class WxVFXVorlEditor;

class WxVFXVorlScenePropertyWindow : public wxMDIChildFrame
{
public:
    WxVFXVorlScenePropertyWindow(wxMDIParentFrame* Parent, wxWindowID Id, WxVFXVorlEditor* InOwner);
    // Saves its place and clears the owner's pointer.
    ~WxVFXVorlScenePropertyWindow() override;

    WxVFXVorlEditor* Owner = nullptr;
    WxPropertyWindow* PropertyWindow = nullptr;
};
