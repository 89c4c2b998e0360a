// The sprite set editor's texture preview window: an MDI child that fits
// itself to the shown texture, with a tool bar for the grid colour, the
// grid switch, the image scale and the grid and snap sizes, over a viewport
// for FVFXSpriteTexturePreviewClient.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteTexturePreview.h"
#include "Platform/Editor/NotifyHook.h"

#include <wx/combobox.h>
#include <wx/mdi.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <memory>

class WxLevelViewportWindow;
class WxVFXSpriteSetEditor;
class WxVFXSpriteSetTexturePreview;
class WxVFXSpriteSetViewRouter;

class WxVFXSpriteSetTexturePreviewToolBar : public wxToolBar
{
public:
    WxVFXSpriteSetTexturePreviewToolBar(WxVFXSpriteSetTexturePreview* InPreview, wxWindowID Id);
    void OnToolBarCommand(wxCommandEvent& Event);
    // The grid colour's dialog: false when cancelled (a test may answer).
    virtual bool PickGridColour(FColor& InOutColour);

    WxVFXSpriteSetTexturePreview* TexturePreview;
    wxComboBox* ScaleCombo = nullptr;
    wxTextCtrl* GridSizeText = nullptr;
    wxTextCtrl* SnapSizeText = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};

class WxVFXSpriteSetTexturePreview : public wxMDIChildFrame,
                                     public FVFXSpriteTexturePreviewClient,
                                     public FNotifyHook
{
public:
    WxVFXSpriteSetTexturePreview(wxMDIParentFrame* Parent, wxWindowID Id, WxVFXSpriteSetEditor* InEditor);
    ~WxVFXSpriteSetTexturePreview() override;

    UVFXSpriteSet* GetSpriteSet() const override;
    UObject* GetSelectedObject() const override;
    bool IsNewKeyRectMode() const override;
    const TArray<FSelectedUvKey>* GetSelectedKeys() const override;
    void FitToTexture(int32 W, int32 H) override;
    void SetPreviewTitle(const FString& Title) override;
    void RefreshViewport() override;
    void CaptureMouse(bool bCapture) override;

    WxLevelViewportWindow* GetViewportWindow() const { return ViewportWindow; }

    WxVFXSpriteSetTexturePreviewToolBar* ToolBar = nullptr;
    WxVFXSpriteSetEditor* SpriteSetEditor;

private:
    void OnSize(wxSizeEvent& Event);

    WxLevelViewportWindow* ViewportWindow = nullptr;
    std::unique_ptr<WxVFXSpriteSetViewRouter> Router;

    wxDECLARE_EVENT_TABLE();
};
