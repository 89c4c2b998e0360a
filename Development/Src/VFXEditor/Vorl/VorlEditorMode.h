// The Vorl editor mode (id 7): current while a Vorl editor frame is open. It
// closes the frame when the designer picks another mode, never lets the
// transform widget move anything, and lets the frame draw into every level
// viewport. Its one tool takes the pointer; its bar is an empty hidden panel.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/EditorModes.h"

#include <wx/panel.h>

class WxVFXVorlEditor;

class FModeTool_VorlEditor : public FModeTool
{
public:
    FModeTool_VorlEditor();
    FString GetName() const override { return TEXT("Vorl Edit"); }
    bool MouseMove(FEditorLevelViewportClient*, FViewport*, int32, int32) override { return true; }
    void SelectNone() override {}
};

class FEdModeVorlEditor : public FEdMode
{
public:
    FEdModeVorlEditor();

    void ActorMoveNotify() override {}
    void CamMoveNotify(FEditorLevelViewportClient*) override {}
    void ActorSelectionChangeNotify() override {}
    void ActorPropChangeNotify() override {}
    bool AllowWidgetMove() override { return false; }
    // Closes the owner frame by force (with bClosingFromMode set), then the base exit.
    void Exit() override;
    void Render(const FSceneView* View, FViewport* Viewport, FPrimitiveDrawInterface* PDI) override;
    void DrawHUD(FEditorLevelViewportClient* Client, FViewport* Viewport, const FSceneView* View,
                 FCanvas* Canvas) override;

    WxVFXVorlEditor* OwnerFrame = nullptr;
    int32 bClosingFromMode = 0;
};

class WxModeBarVorlEditor : public wxPanel
{
public:
    WxModeBarVorlEditor(wxWindow* Parent, wxWindowID Id);

    // What the mode tools show and hide.
    struct FBar : FEditorModeBar
    {
        explicit FBar(wxPanel& InPanel) : Panel(InPanel) {}
        void Show(bool bShow) override { Panel.Show(bShow); }
        wxPanel& Panel;
    };
    FBar Bar;
};

// The mode appended to the mode tools and given its bar (parented to Parent,
// the editor's main frame). Answers the mode.
FEdModeVorlEditor* RegisterVorlEditorMode(wxWindow* Parent);
// The registered mode, or null.
FEdModeVorlEditor* GetVorlEditorMode();
