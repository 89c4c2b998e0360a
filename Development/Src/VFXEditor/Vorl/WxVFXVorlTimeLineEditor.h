// The Vorl time-line editor, in its least form: the frame with its title and
// place, and the tool bar's switches that the Vorl editor's preview reads
// (with their starting values). The tracks, the time line view, the curve
// editor and the tool bar's tools are not here yet.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/FString.h"

#include <wx/frame.h>
#include <wx/toolbar.h>

class WxVFXVorlEditor;

class WxVFXVorlTimeLineEditorToolBar : public wxToolBar
{
public:
    WxVFXVorlTimeLineEditorToolBar(wxWindow* Parent, wxWindowID Id);

    int32 bRealtime = 1;
    int32 bShowMatrixManipulator = 1;
    int32 bShowTrackNames = 1;
    int32 bShowTakoyaki = 0;
    int32 bCapture = 0;
    int32 bShowCameraModel = 1;
    int32 bShowCollision = 0;
    int32 bEditCamera = 0;
};

class WxVFXVorlTimeLineEditor : public wxFrame
{
public:
    WxVFXVorlTimeLineEditor(wxWindow* Parent, wxWindowID Id, WxVFXVorlEditor* InVorlEditor);
    // Saves the place and clears the Vorl editor's pointer.
    ~WxVFXVorlTimeLineEditor() override;

    WxVFXVorlEditor* VorlEditor = nullptr;
    WxVFXVorlTimeLineEditorToolBar* ToolBar = nullptr;
    // The preview's time as the time line shows it.
    float CurrentTime = 0.0f;
};
