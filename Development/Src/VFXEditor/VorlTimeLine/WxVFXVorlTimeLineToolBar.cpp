// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlViewportWindows.h"
#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineViewportClient.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineEditor.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineToolBar.h"

#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
// The kind decides which fields of a row the constructor reads. A separator reads none, a label
// reads its Label, a field reads its Id, and buttons and checks read Id, Bitmap, Label and Help.
enum class EToolKind
{
    Button,
    Check,
    Separator,
    Label,
    Field,
};

// Null is allowed in the three text fields: a null Label or Help becomes an empty string, and a
// null Bitmap becomes a blank 18 by 18 picture.
struct FToolRow
{
    EToolKind Kind;
    // Rows with -1 are separators and labels, whose Id is not read.
    int32 Id;
    const TCHAR* Bitmap;
    const TCHAR* Label;
    const TCHAR* Help;
};

// The tools in the order they are added. A field's text comes from the tool bar.
constexpr FToolRow ToolRows[] = {
    {EToolKind::Button, IDM_VORLTL_RESET, TEXT("CASC_ResetSystem"), nullptr, TEXT("リセット")},
    {EToolKind::Check, IDM_VORLTL_REALTIME, TEXT("CASC_Realtime"), TEXT("リアルタイム"), TEXT("リアルタイム")},
    {EToolKind::Separator, -1, nullptr, nullptr, nullptr},
    {EToolKind::Label, -1, nullptr, TEXT("最大フレーム"), nullptr},
    {EToolKind::Field, IDM_VORLTL_MAX_FRAME, nullptr, nullptr, nullptr},
    {EToolKind::Label, -1, nullptr, TEXT("再生速度"), nullptr},
    {EToolKind::Field, IDM_VORLTL_PLAY_SPEED, nullptr, nullptr, nullptr},
    {EToolKind::Label, -1, nullptr, TEXT("画角"), nullptr},
    {EToolKind::Field, IDM_VORLTL_FOV, nullptr, nullptr, nullptr},
    {EToolKind::Separator, -1, nullptr, nullptr, nullptr},
    {EToolKind::Button, IDM_VORLTL_RENAME, TEXT("ListView"), nullptr, TEXT("Trackをリネームする")},
    {EToolKind::Button, IDM_VORLTL_MOVE_UP, TEXT("KIS_Parent"), nullptr, TEXT("選択Trackを上へ移動")},
    {EToolKind::Button, IDM_VORLTL_MOVE_DOWN, TEXT("Prop_NewObject"), nullptr, TEXT("選択Trackを下へ移動")},
    {EToolKind::Separator, -1, nullptr, nullptr, nullptr},
    {EToolKind::Check, IDM_VORLTL_EDIT_CAMERA, TEXT("CASC_SaveCam"), TEXT("エディットカメラ有効"),
     TEXT("エディットカメラ有効")},
    {EToolKind::Check, IDM_VORLTL_MANIPULATOR, TEXT("CASC_OrbitMode"), TEXT("マトリックスのマニピュレーターを表示する"),
     TEXT("マトリックスのマニピュレーターを表示する")},
    {EToolKind::Check, IDM_VORLTL_TRACK_NAMES, TEXT("MaterialEditor_A"), TEXT("Trackの名前を表示する"),
     TEXT("Trackの名前を表示する")},
    {EToolKind::Check, IDM_VORLTL_TAKOYAKI, TEXT("ME_Sphere"), TEXT("たこ焼きを表示する"), TEXT("たこ焼きを表示する")},
    {EToolKind::Check, IDM_VORLTL_CASCADE_COLLISION, TEXT("CASC_ShowVFXCollision"), TEXT("CASCADEコリジョン表示"),
     TEXT("CASCADEコリジョン表示")},
    {EToolKind::Check, IDM_VORLTL_COLLISION, TEXT("VORL_SHOWCOLLISION"), TEXT("コリジョンON"), TEXT("コリジョンOFF")},
    {EToolKind::Check, IDM_VORLTL_CAMERA_MODEL, TEXT("VORL_CAMMESH01"), TEXT("カメラモデルON"),
     TEXT("カメラモデルOFF")},
    {EToolKind::Separator, -1, nullptr, nullptr, nullptr},
    {EToolKind::Button, IDM_VORLTL_SIZE_16X9, TEXT("SCREEN_16x9"), TEXT("プレビューを16x9にする"), nullptr},
    {EToolKind::Button, IDM_VORLTL_SIZE_FULL, TEXT("SCREEN_FULL"), TEXT("プレビューをフルスクリーンにする"), nullptr},
    {EToolKind::Separator, -1, nullptr, nullptr, nullptr},
    {EToolKind::Button, IDM_VORLTL_END_LOOP, TEXT("VORL_LOOP_END"), TEXT("ループを終了させる"), nullptr},
    {EToolKind::Separator, -1, nullptr, nullptr, nullptr},
    {EToolKind::Check, IDM_VORLTL_CAPTURE, TEXT("SCREEN_CAPTURE"), TEXT("キャプチャーON"), TEXT("キャプチャーOFF")},
};

// Null gives an empty string, so a row can leave a text out.
wxString Wx(const TCHAR* Text)
{
    return Text ? ToWx(FString(Text)) : wxString();
}

// Returns a reference, so the same call serves to read the switch and to flip it in place. Without
// editor support it refers to a static that keeps its value between calls; that value is not
// carried over to the support object if one appears later.
int32& CascadeCollisionSwitch()
{
    static int32 Fallback = 0;
    FVFXEditorSupport* Support = GetVFXEditorSupport();
    return Support ? Support->bShowCollision : Fallback;
}
} // namespace

// The range takes ids 0 to 16, so IDM_VORLTL_REALTIME and IDM_VORLTL_RESET must stay the lowest
// and highest tool ids. The three text fields, 17 to 19, lie outside it and send text events
// instead, one for each change of their text. A new button above 16 needs an entry of its own.
wxBEGIN_EVENT_TABLE(WxVFXVorlTimeLineEditorToolBar, wxToolBar)
    EVT_MENU_RANGE(IDM_VORLTL_REALTIME, IDM_VORLTL_RESET, WxVFXVorlTimeLineEditorToolBar::OnToolCommand)
    EVT_TEXT(IDM_VORLTL_MAX_FRAME, WxVFXVorlTimeLineEditorToolBar::OnToolCommand)
    EVT_TEXT(IDM_VORLTL_PLAY_SPEED, WxVFXVorlTimeLineEditorToolBar::OnToolCommand)
    EVT_TEXT(IDM_VORLTL_FOV, WxVFXVorlTimeLineEditorToolBar::OnToolCommand)
wxEND_EVENT_TABLE()

WxVFXVorlTimeLineEditorToolBar::WxVFXVorlTimeLineEditorToolBar(WxVFXVorlTimeLineEditor* InTimeLineEditor,
                                                               wxWindowID Id)
    : wxToolBar(InTimeLineEditor, Id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL),
      TimeLineEditor(InTimeLineEditor)
{
    // Set before any tool is added, and equal to the size of the blank picture used below.
    SetToolBitmapSize(wxSize(18, 18));
    // The field shows the cap in force: the Vorl editor has set it before
    // the tool bar is made.
    MaxFrameRate = GEditorMaxFrameRate;
    for (const FToolRow& Row : ToolRows)
    {
        // Called only by the button and check cases. A picture that does not load is replaced by a
        // blank one, so the tool still gets a valid bitmap and keeps its place.
        auto Bitmap = [&Row]
        {
            wxBitmap B = Row.Bitmap ? WxLoadEditorBitmap(Row.Bitmap) : wxBitmap();
            return B.IsOk() ? B : wxBitmap(18, 18);
        };
        switch (Row.Kind)
        {
            case EToolKind::Separator: AddSeparator(); break;
            case EToolKind::Button: AddTool(Row.Id, Wx(Row.Label), Bitmap(), Wx(Row.Help)); break;
            case EToolKind::Check: AddCheckTool(Row.Id, Wx(Row.Label), Bitmap(), wxNullBitmap, Wx(Row.Help)); break;
            case EToolKind::Label: AddControl(new wxStaticText(this, wxID_ANY, Wx(Row.Label))); break;
            case EToolKind::Field:
            {
                FString Text;
                // Points at the member that is to hold the new control, so that one creation below
                // serves all three fields. FovText is filled last, as its row comes last; until
                // then RunCommand returns at once, and a text event sent while the fields are
                // being made changes nothing.
                wxTextCtrl** Field = nullptr;
                if (Row.Id == IDM_VORLTL_MAX_FRAME)
                {
                    Text = FString::Printf(TEXT("%0.1f"), MaxFrameRate);
                    Field = &MaxFrameText;
                }
                else if (Row.Id == IDM_VORLTL_PLAY_SPEED)
                {
                    Text = FString::Printf(TEXT("%0.1f"), PlaySpeed);
                    Field = &PlaySpeedText;
                }
                else
                {
                    Text = FString::Printf(TEXT("%3.1f"), 45.0f);
                    Field = &FovText;
                    // The starting angle goes to the field, the saved camera and the preview
                    // alike, so that the three agree. Without a preview window only the first two
                    // are set.
                    SavedCamera.FOV = 45.0f;
                    if (FEditorLevelViewportClient* Client = GetPreviewClient())
                        Client->ViewFOV = 45.0f;
                }
                *Field = new wxTextCtrl(this, Row.Id, ToWx(Text));
                AddControl(*Field);
                break;
            }
        }
    }
    // ToggleTool sends no command event, so these calls bring the buttons in line with the members
    // without flipping them. A new check tool needs its line here if its switch can start on.
    ToggleTool(IDM_VORLTL_REALTIME, bRealtime != 0);
    ToggleTool(IDM_VORLTL_EDIT_CAMERA, bEditCamera != 0);
    ToggleTool(IDM_VORLTL_MANIPULATOR, bShowMatrixManipulator != 0);
    ToggleTool(IDM_VORLTL_TRACK_NAMES, bShowTrackNames != 0);
    ToggleTool(IDM_VORLTL_TAKOYAKI, bShowTakoyaki != 0);
    ToggleTool(IDM_VORLTL_CASCADE_COLLISION, CascadeCollisionSwitch() != 0);
    ToggleTool(IDM_VORLTL_COLLISION, bShowCollision != 0);
    ToggleTool(IDM_VORLTL_CAMERA_MODEL, bShowCameraModel != 0);
    ToggleTool(IDM_VORLTL_CAPTURE, bCapture != 0);
    // wx lays the tools out here, so it comes after the last one has been added.
    Realize();
}

// Only the id is passed on, not the button's checked state. RunCommand flips its own switch, so
// button and switch agree as long as they started equal.
void WxVFXVorlTimeLineEditorToolBar::OnToolCommand(wxCommandEvent& Event)
{
    RunCommand(Event.GetId());
}

// Null when any link from the time-line editor to the preview's client is absent, so callers test
// the result before each use.
FEditorLevelViewportClient* WxVFXVorlTimeLineEditorToolBar::GetPreviewClient() const
{
    WxVFXVorlEditor* Vorl = TimeLineEditor ? TimeLineEditor->VorlEditor : nullptr;
    WxVFXVorlEditorViewportWindow* Window = Vorl ? Vorl->ViewportWindow : nullptr;
    return Window ? Window->LevelViewport : nullptr;
}

void WxVFXVorlTimeLineEditorToolBar::RedrawPreview() const
{
    if (FEditorLevelViewportClient* Client = GetPreviewClient())
        Client->Invalidate();
}

// Reads the leading number of the field's text: "30fps" gives 30, while an empty field or plain
// letters give 0. A negative number such as -5 gives 1 and rewrites the field.
float WxVFXVorlTimeLineEditorToolBar::ReadField(wxTextCtrl* Field, const TCHAR* Format) const
{
    const std::string Text = FromWx(Field->GetValue()).ToUtf8();
    double V = std::strtod(Text.c_str(), nullptr);
    // Text that is no finite number reads as 0.
    if (!std::isfinite(V))
        V = 0.0;
    // SetValue runs RunCommand again for the same field before this call returns. The inner read
    // finds 1, which is not negative, so it goes no deeper.
    if (V < 0.0)
    {
        V = 1.0;
        // The text event this sends stores the 1 again.
        Field->SetValue(ToWx(FString::Printf(Format, 1.0)));
    }
    return float(V);
}

// The selection belongs to the time-line pane's client. OutOwner can be set even when the result
// is null, because the selected object need not be a track; callers must test the result and not
// just the owner.
UVFXTrack* WxVFXVorlTimeLineEditorToolBar::GetSelectedTrack(UVFXVorl*& OutOwner) const
{
    OutOwner = nullptr;
    WxVFXVorlTimeLineWindow* Pane = TimeLineEditor ? TimeLineEditor->TimeLineWindow : nullptr;
    FVFXVorlTimeLineViewportClient* Client = Pane ? Pane->ViewportClient.get() : nullptr;
    if (!Client)
        return nullptr;
    OutOwner = Client->SelectedOwner;
    return Cast<UVFXTrack>(Client->SelectedObject);
}

// Runs one tool or field by its id. The plain switches only flip a member here; the other cases
// also pass the change on to the preview, the Vorl editor or a global. An id without a case, such
// as 1, does nothing.
void WxVFXVorlTimeLineEditorToolBar::RunCommand(int32 Id)
{
    if (!MaxFrameText || !PlaySpeedText || !FovText)
        return;
    WxVFXVorlEditor* Vorl = TimeLineEditor ? TimeLineEditor->VorlEditor : nullptr;
    switch (Id)
    {
        case IDM_VORLTL_REALTIME: bRealtime = !bRealtime; break;
        case IDM_VORLTL_RENAME: RenameSelectedTrack(); break;
        case IDM_VORLTL_MOVE_UP: MoveSelectedTrack(-1); break;
        case IDM_VORLTL_MOVE_DOWN: MoveSelectedTrack(1); break;
        case IDM_VORLTL_EDIT_CAMERA:
        {
            // Done both when the edit camera goes on and when it goes off: the battle's unit pawns
            // are shown again either way.
            if (AQuorBattle* Host = FVFXVorlManager::GetQuorBattle())
                for (AQuorPawnBase* Pawn : Host->UnitPawns)
                    if (Pawn)
                        SetActorHiddenForPreview(Pawn, false);
            bEditCamera = !bEditCamera;
            if (FEditorLevelViewportClient* Client = GetPreviewClient())
            {
                // The switch has already been flipped, so true means the edit camera has just come
                // on. The view is stored then, and put back when it goes off.
                if (bEditCamera)
                    SavedCamera = {Client->ViewLocation, Client->ViewRotation, Client->ViewFOV};
                else
                {
                    Client->ViewLocation = SavedCamera.Location;
                    Client->ViewRotation = SavedCamera.Rotation;
                    Client->ViewFOV = SavedCamera.FOV;
                }
            }
            RedrawPreview();
            break;
        }
        case IDM_VORLTL_TRACK_NAMES: bShowTrackNames = !bShowTrackNames; break;
        case IDM_VORLTL_MANIPULATOR: bShowMatrixManipulator = !bShowMatrixManipulator; break;
        case IDM_VORLTL_COLLISION: bShowCollision = !bShowCollision; break;
        case IDM_VORLTL_CAMERA_MODEL: bShowCameraModel = !bShowCameraModel; break;
        case IDM_VORLTL_TAKOYAKI:
            bShowTakoyaki = !bShowTakoyaki;
            // The switch is pushed into the preview's show flags here, so without a preview only
            // the member changes.
            if (FEditorLevelViewportClient* Client = GetPreviewClient())
                Client->SetShowFlags(VORL_TAKOYAKI_SHOW_FLAG, bShowTakoyaki != 0);
            break;
        case IDM_VORLTL_CASCADE_COLLISION:
        {
            // Must be a reference: the switch lives outside the tool bar, and a copy would leave
            // it unchanged.
            int32& Switch = CascadeCollisionSwitch();
            Switch = !Switch;
            break;
        }
        // 0 keeps the preview's present height and fits the width to it; 720 below gives a picture
        // of 1280 by 720.
        case IDM_VORLTL_SIZE_16X9: ResizePreview(0); break;
        case IDM_VORLTL_SIZE_FULL: ResizePreview(720); break;
        case IDM_VORLTL_END_LOOP:
            if (Vorl)
                Vorl->EndPreviewLoop();
            break;
        case IDM_VORLTL_CAPTURE:
            bCapture = !bCapture;
            // The global follows the capture switch both ways, so ending the capture also ends the
            // fixed time step.
            GFixedTimeStep = bCapture != 0;
            break;
        case IDM_VORLTL_RESET:
            if (Vorl)
            {
                Vorl->RestartPreview();
                // Cleared after the restart, so that the delay is 0 whatever the restart left in
                // it.
                Vorl->RestartDelay = 0.0f;
            }
            break;
        case IDM_VORLTL_MAX_FRAME:
            // Runs at each change of the text: typing 30 stores 3 and then 30, in the member and
            // in the global cap. A negative entry turns the field into "1".
            MaxFrameRate = ReadField(MaxFrameText, TEXT("%0.0f"));
            GEditorMaxFrameRate = MaxFrameRate;
            break;
        case IDM_VORLTL_PLAY_SPEED:
            PlaySpeed = ReadField(PlaySpeedText, TEXT("%0.1f"));
            // The speed is handed to the manager as a time scale at each change, so 0.5 typed from
            // an empty field passes through 0 on the way.
            FVFXVorlManager::SetTimeScale(PlaySpeed);
            break;
        case IDM_VORLTL_FOV:
        {
            const float V = ReadField(FovText, TEXT("%3.1f"));
            // Angles of 10 and below are ignored, which keeps half-typed numbers out of the view:
            // typing 60 gives 6 first, which changes nothing, and then 60, which is applied.
            if (V > 10.0f)
            {
                // Stored in the saved camera too, so an angle typed while the edit camera is on
                // survives switching it off. Location and rotation go back to the saved ones, but
                // the angle stays at the new value.
                SavedCamera.FOV = V;
                if (FEditorLevelViewportClient* Client = GetPreviewClient())
                    Client->ViewFOV = V;
                RedrawPreview();
            }
            break;
        }
        default: break;
    }
}

// Asks for a name, makes it unique within the owner, then has the owner's tracks change their
// references from the old name to the new one. Cancelling, or an empty entry, leaves the track as
// it was.
void WxVFXVorlTimeLineEditorToolBar::RenameSelectedTrack()
{
    UVFXVorl* Owner = nullptr;
    UVFXTrack* Track = GetSelectedTrack(Owner);
    if (!Track)
        return;
    WxDlgGenericStringEntry Dialog(this);
    if (Dialog.Show(TEXT("RenameTrack"), TEXT("Name"), Track->m_strName.ToString()) != wxID_OK)
        return;
    const FString Entered = Dialog.GetEnteredString();
    if (Entered.IsEmpty())
    {
        appMsgf(AMT_OK, TEXT("%s"), *LocalizeUnrealEd(TEXT("Error_ObjectNameEmpty")));
        return;
    }
    // Taken before the assignment, since references are looked up by the old name.
    const FName OldName = Track->m_strName;
    // The unique name can differ from what was entered, so the code below passes on m_strName and
    // not Entered.
    Track->m_strName = MakeUniqueTrackName(Owner, Track, FName(Entered));
    if (Owner)
    {
        // The director track is held apart from Tracks, so it needs a call of its own.
        if (Owner->DirectorTrack)
            Owner->DirectorTrack->RenameReferences(OldName, Track->m_strName);
        for (UVFXTrack* Other : Owner->Tracks)
            if (Other)
                Other->RenameReferences(OldName, Track->m_strName);
    }
    // TimeLineEditor needs no test here: GetSelectedTrack finds a track only through it.
    TimeLineEditor->RedrawTimeLine();
}

// Step is -1 for up and 1 for down. The track changes places with its neighbour in the owner's
// list: with tracks A, B, C, moving B up gives B, A, C.
void WxVFXVorlTimeLineEditorToolBar::MoveSelectedTrack(int32 Step)
{
    UVFXVorl* Owner = nullptr;
    UVFXTrack* Track = GetSelectedTrack(Owner);
    if (!Track || !Owner)
        return;
    const auto It = std::find(Owner->Tracks.begin(), Owner->Tracks.end(), Track);
    if (It == Owner->Tracks.end())
        return;
    const int32 Index = int32(It - Owner->Tracks.begin());
    const int32 Other = Index + Step;
    // No wrapping round: the first track cannot go up, nor the last one down.
    if (Other < 0 || Other >= int32(Owner->Tracks.size()))
        return;
    // The selection is held as a pointer and not as an index, so it stays on the moved track.
    std::swap(Owner->Tracks[Index], Owner->Tracks[Other]);
    TimeLineEditor->RedrawTimeLine();
}

// Works on numbers alone and touches no window. Height 720 gives a 1280 by 752 preview and a frame
// of at least 1320 by 844. Height 0 with a preview 572 high gives a picture of 960 by 540, a
// preview of 960 by 572 and a frame of at least 1000 by 664.
WxVFXVorlTimeLineEditorToolBar::FPreviewSizes
WxVFXVorlTimeLineEditorToolBar::ComputePreviewSizes(int32 Height, const wxSize& PreviewClient,
                                                    const wxSize& FrameClient)
{
    // A window lower than its 32-pixel bar gives a picture of no height.
    const int32 H = std::max(Height != 0 ? Height : PreviewClient.y - 32, 0);
    // Whole-number division rounds the width down: a height of 100 gives 177.
    const int32 W = (16 * H) / 9;
    // The larger of needed and present size is taken for each side, so the frame grows but never
    // shrinks.
    return {wxSize(W, H + 32), wxSize(std::max(W + 40, FrameClient.x), std::max(H + 32 + 92, FrameClient.y))};
}

void WxVFXVorlTimeLineEditorToolBar::ResizePreview(int32 Height)
{
    WxVFXVorlEditor* Vorl = TimeLineEditor ? TimeLineEditor->VorlEditor : nullptr;
    wxWindow* Preview = Vorl ? Vorl->ViewportWindow : nullptr;
    if (!Preview)
        return;
    // Worked out before anything is resized, because for height 0 the result depends on the
    // preview's present height, which a change of the frame could alter.
    const FPreviewSizes Sizes = ComputePreviewSizes(Height, Preview->GetClientSize(), Vorl->GetClientSize());
    Vorl->SetClientSize(Sizes.Frame);
    // With a given height the preview goes to the frame's top left corner; with 0 it stays where
    // it is.
    if (Height != 0)
        Preview->Move(0, 0);
    // Comes after the frame's resize, which makes room for it and can itself lay out the frame's
    // children.
    Preview->SetClientSize(Sizes.Preview);
}
