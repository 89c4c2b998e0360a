// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorMode.h"

// Joins the editor's mode system to the open Vorl frame. The mode passes rendering and HUD drawing
// on to OwnerFrame when there is one, and closes that frame when the mode is left. The mode is
// registered once and found again by its id, and the frame sets and clears OwnerFrame as it opens
// and closes.
FModeTool_VorlEditor::FModeTool_VorlEditor()
{
    ID = MT_VorlEditor;
}

FEdModeVorlEditor::FEdModeVorlEditor() : FEdMode(EM_VorlEditor, TEXT("VorlEditor"))
{
    AddTool(new FModeTool_VorlEditor());
    SetCurrentTool(MT_VorlEditor);
}

void FEdModeVorlEditor::Exit()
{
    if (WxVFXVorlEditor* Frame = OwnerFrame)
    {
        // The frame's close handler reads this flag. While it is set the handler does not activate
        // the exit mode, which would start a second mode change inside this one.
        bClosingFromMode = 1;
        Frame->Close(true);
        bClosingFromMode = 0;
    }
    OwnerFrame = nullptr;
    FEdMode::Exit();
}

void FEdModeVorlEditor::Render(const FSceneView* View, FViewport* Viewport, FPrimitiveDrawInterface* PDI)
{
    FEdMode::Render(View, Viewport, PDI);
    if (OwnerFrame)
        OwnerFrame->RenderPreview(View, PDI);
}

void FEdModeVorlEditor::DrawHUD(FEditorLevelViewportClient* Client, FViewport* Viewport, const FSceneView* View,
                                FCanvas* Canvas)
{
    FEdMode::DrawHUD(Client, Viewport, View, Canvas);
    if (OwnerFrame)
        OwnerFrame->DrawPreviewHUD(Client, Viewport, View, Canvas);
}

WxModeBarVorlEditor::WxModeBarVorlEditor(wxWindow* Parent, wxWindowID Id) : wxPanel(Parent, Id), Bar(*this)
{
    SetSize(-1, -1, 400, 1, wxSIZE_AUTO);
    wxPanel::Show(false);
}

FEdModeVorlEditor* RegisterVorlEditorMode(wxWindow* Parent)
{
    FEditorModeTools& Tools = GEditorModeTools();
    // A repeated call answers the mode already there and adds neither a second mode nor a second
    // bar.
    if (FEdModeVorlEditor* Registered = GetVorlEditorMode())
        return Registered;
    auto* Mode = static_cast<FEdModeVorlEditor*>(Tools.AddMode(new FEdModeVorlEditor()));
    // The bar belongs to its parent window; a wx panel needs one.
    if (Mode && Parent)
        Tools.SetModeBar(EM_VorlEditor, &(new WxModeBarVorlEditor(Parent, wxID_ANY))->Bar);
    return Mode;
}

FEdModeVorlEditor* GetVorlEditorMode()
{
    return static_cast<FEdModeVorlEditor*>(GEditorModeTools().FindMode(EM_VorlEditor));
}
