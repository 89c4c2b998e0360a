// The sprite set editor's preview window: an MDI child with a tool bar for
// the background colour and the real-time switch over a viewport for
// FVFXSpriteSetPreviewClient, ticked once a frame by the engine.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetPreview.h"
#include "Platform/Editor/NotifyHook.h"
#include "Platform/Engine/Tickable.h"

#include <wx/mdi.h>
#include <wx/toolbar.h>

class WxLevelViewportWindow;
class WxVFXSpriteSetEditor;
class WxVFXSpriteSetPreview;

class WxVFXSpriteSetPreviewToolBar : public wxToolBar
{
public:
    WxVFXSpriteSetPreviewToolBar(WxVFXSpriteSetPreview* InPreview, wxWindowID Id);
    void OnToolClicked(wxCommandEvent& Event);
    // The background colour's dialog: false when cancelled.
    virtual bool PickBackgroundColour(FColor& InOutColour);

    WxVFXSpriteSetPreview* Preview;

private:
    wxDECLARE_EVENT_TABLE();
};

class WxVFXSpriteSetPreview : public wxMDIChildFrame,
                              public FVFXSpriteSetPreviewClient,
                              public FNotifyHook,
                              public FTickableObject
{
public:
    WxVFXSpriteSetPreview(wxMDIParentFrame* Parent, wxWindowID Id, WxVFXSpriteSetEditor* InEditor);
    ~WxVFXSpriteSetPreview() override;

    UVFXSpriteSet* GetSpriteSet() const override;
    float GetTimeLineTime() const override;
    // Both the engine's tickable list and the viewport reach it.
    void Tick(float DeltaSeconds) override { FVFXSpriteSetPreviewClient::Tick(DeltaSeconds); }

    WxLevelViewportWindow* GetViewportWindow() const { return ViewportWindow; }

    WxVFXSpriteSetEditor* SpriteSetEditor;
    WxVFXSpriteSetPreviewToolBar* ToolBar = nullptr;

private:
    void OnSize(wxSizeEvent& Event);

    WxLevelViewportWindow* ViewportWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
