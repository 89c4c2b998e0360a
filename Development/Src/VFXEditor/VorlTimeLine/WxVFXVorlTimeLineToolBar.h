// The Vorl time-line editor's tool bar: the switches the Vorl editor's
// preview reads, the frame-rate cap, play speed and angle-of-view fields,
// the selected track's rename and moves, and the preview's reset, 16:9 and
// full-screen sizes, end of loop and capture mode.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Math.h"

#include <wx/toolbar.h>

class wxTextCtrl;
class FEditorLevelViewportClient;
class UVFXTrack;
class UVFXVorl;
class WxVFXVorlTimeLineEditor;

// The tools' ids.
enum EVorlTimeLineTool : int32
{
    IDM_VORLTL_REALTIME = 0,
    IDM_VORLTL_RENAME = 2,
    IDM_VORLTL_MOVE_UP = 3,
    IDM_VORLTL_MOVE_DOWN = 4,
    IDM_VORLTL_EDIT_CAMERA = 5,
    IDM_VORLTL_TRACK_NAMES = 6,
    IDM_VORLTL_MANIPULATOR = 7,
    IDM_VORLTL_TAKOYAKI = 8,
    IDM_VORLTL_CASCADE_COLLISION = 9,
    IDM_VORLTL_SIZE_16X9 = 10,
    IDM_VORLTL_SIZE_FULL = 11,
    IDM_VORLTL_END_LOOP = 12,
    IDM_VORLTL_COLLISION = 13,
    IDM_VORLTL_CAMERA_MODEL = 14,
    IDM_VORLTL_CAPTURE = 15,
    IDM_VORLTL_RESET = 16,
    IDM_VORLTL_MAX_FRAME = 17,
    IDM_VORLTL_PLAY_SPEED = 18,
    IDM_VORLTL_FOV = 19,
};

// The show flag the takoyaki tool switches in the preview.
inline constexpr uint64 VORL_TAKOYAKI_SHOW_FLAG = 0x200;

class WxVFXVorlTimeLineEditorToolBar : public wxToolBar
{
public:
    WxVFXVorlTimeLineEditorToolBar(WxVFXVorlTimeLineEditor* InTimeLineEditor, wxWindowID Id);

    void OnToolCommand(wxCommandEvent& Event);
    // The command of a tool or field by id (nothing until the three fields exist).
    void RunCommand(int32 Id);
    // The preview sized to 16:9 at Height (0: the window's own height less
    // 32), the Vorl editor frame grown to hold it.
    void ResizePreview(int32 Height);
    // The client sizes ResizePreview gives the preview window and the Vorl
    // editor frame, from their client sizes now.
    struct FPreviewSizes
    {
        wxSize Preview;
        wxSize Frame;
    };
    static FPreviewSizes ComputePreviewSizes(int32 Height, const wxSize& PreviewClient, const wxSize& FrameClient);

    WxVFXVorlTimeLineEditor* TimeLineEditor;
    int32 bRealtime = 1;
    int32 bShowMatrixManipulator = 1;
    int32 bShowTrackNames = 1;
    int32 bShowTakoyaki = 0;
    int32 bCapture = 0;
    int32 bShowCameraModel = 1;
    int32 bShowCollision = 0;
    wxTextCtrl* MaxFrameText = nullptr;
    float MaxFrameRate = 25.0f;
    wxTextCtrl* PlaySpeedText = nullptr;
    float PlaySpeed = 1.0f;
    wxTextCtrl* FovText = nullptr;
    int32 bEditCamera = 0;
    // The preview camera while the edit camera is on.
    struct FSavedCamera
    {
        FVector Location{0.0f, 0.0f, 0.0f};
        FRotator Rotation;
        float FOV = 45.0f;
    } SavedCamera;

private:
    FEditorLevelViewportClient* GetPreviewClient() const;
    void RedrawPreview() const;
    void RenameSelectedTrack();
    void MoveSelectedTrack(int32 Step);
    UVFXTrack* GetSelectedTrack(UVFXVorl*& OutOwner) const;
    // The field's number as _wtof reads it; below 0 it is 1 and the field
    // shows Format of 1.
    float ReadField(wxTextCtrl* Field, const TCHAR* Format) const;
    wxDECLARE_EVENT_TABLE();
};
