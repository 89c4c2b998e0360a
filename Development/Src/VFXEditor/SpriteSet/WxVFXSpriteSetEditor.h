// The sprite set editor: an MDI parent frame over the set's property window,
// texture preview, layer viewer, preview and the curve window (the time line
// above the effect curve editor). The frame owns the selection (the set or
// one sprite) and hears every property edit before and after the change, so
// the seconds follow the edited frame numbers.
//
// The asset keeps no material, texture, curve setup or seconds switch of its
// own: the frame keeps a sprite's material and texture (SetSpriteMaterial,
// GetSpriteTexture), the set's curve setup is an object inside the set named
// "CurveEdSetup" (found again on the next open) and bShowSeconds is the
// frame's.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Platform/Editor/NotifyHook.h"

#include <wx/mdi.h>
#include <wx/menu.h>

#include <map>

class UInterpCurveEdSetup;
class UMaterialInterface;
class UObject;
class UTexture;
class UVFXSpriteInfo;
class UVFXSpriteSet;
class WxPropertyWindow;
class WxVFXCurveEditor;
class WxVFXSpriteSetEditor;
class WxVFXSpriteSetLayerViewer;
class WxVFXSpriteSetPreview;
class WxVFXSpriteSetTexturePreview;
class WxVFXSpriteSetTimeLineEditor;
class wxSplitterWindow;

// The style of the property window, layer viewer and curve window: no
// minimise, maximise or close box.
inline constexpr long VFXSpriteSetChildStyle = wxCAPTION | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxRESIZE_BORDER |
                                               wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

// "Edit" and "View", both empty.
class WxVFXSpriteSetEditorMenuBar : public wxMenuBar
{
public:
    WxVFXSpriteSetEditorMenuBar();
};

class WxVFXSpriteSetPropertyWindow : public wxMDIChildFrame
{
public:
    WxVFXSpriteSetPropertyWindow(wxMDIParentFrame* Parent, wxWindowID Id, WxVFXSpriteSetEditor* InEditor);
    ~WxVFXSpriteSetPropertyWindow() override;

    WxVFXSpriteSetEditor* SpriteSetEditor = nullptr;
    WxPropertyWindow* PropertyView = nullptr; // none once it told its destruction
};

class WxVFXSpriteSetCurveWindow : public wxMDIChildFrame
{
public:
    WxVFXSpriteSetCurveWindow(wxMDIParentFrame* Parent, wxWindowID Id, WxVFXSpriteSetEditor* InEditor);
    ~WxVFXSpriteSetCurveWindow() override;

    WxVFXSpriteSetEditor* SpriteSetEditor = nullptr;
    WxVFXCurveEditor* CurveEditor = nullptr;
    wxSplitterWindow* Splitter = nullptr;
    WxVFXSpriteSetTimeLineEditor* TimeLine = nullptr;
};

class WxVFXSpriteSetEditor : public wxMDIParentFrame, public FNotifyHook
{
public:
    // Parent the editor's main frame; the caller shows the frame.
    WxVFXSpriteSetEditor(wxWindow* Parent, wxWindowID Id, UVFXSpriteSet* InSpriteSet);
    ~WxVFXSpriteSetEditor() override;

    // The set or one of its sprites becomes the selected object, shown by
    // every child; another object changes no tree selection.
    void SelectObject(UObject* Object);
    void ShowSpriteCurves(UVFXSpriteInfo* Sprite);
    // The sprite's index in the set's layers, or -1.
    int32 FindSpriteIndex(const UVFXSpriteInfo* Sprite) const;
    // No UV key selected on the time line and a sprite selected.
    bool IsNewKeyRectMode() const;

    // The sprite's material (null: the engine's default material) and the
    // texture of the last texture sample of its base material; without one
    // the texture stays as it was.
    void SetSpriteMaterial(UVFXSpriteInfo* Sprite, UMaterialInterface* Material);
    UMaterialInterface* GetSpriteMaterial(const UVFXSpriteInfo* Sprite) const;
    UTexture* GetSpriteTexture(const UVFXSpriteInfo* Sprite) const;
    // The set's curve setup ("CurveEdSetup" inside the set), made when missing.
    UInterpCurveEdSetup* GetCurveEdSetup();
    // Seconds (1) or frames (0) on the time line's ticks and the curve
    // editor's labels.
    void SetShowSeconds(bool bSeconds);

    // The layer viewer removes Sprite: the selection lets it go first.
    void ForgetSprite(UVFXSpriteInfo* Sprite);

    // FNotifyHook: the property window's edits.
    void NotifyDestroy(void* Src) override;
    void NotifyPreChange(void* Src, FProperty* PropertyAboutToChange) override;
    void NotifyPostChange(void* Src, FProperty* PropertyThatChanged) override;
    void NotifyExec(void* Src, const TCHAR* Cmd) override;

    WxVFXSpriteSetEditorMenuBar* MenuBar = nullptr;
    UVFXSpriteSet* SpriteSet = nullptr;
    WxVFXSpriteSetPreview* Preview = nullptr;
    WxVFXSpriteSetLayerViewer* LayerViewer = nullptr;
    WxVFXSpriteSetTexturePreview* TexturePreview = nullptr;
    WxVFXSpriteSetCurveWindow* CurveWindow = nullptr;
    WxVFXSpriteSetPropertyWindow* PropertyWindow = nullptr;
    UVFXSpriteInfo* CurrentSprite = nullptr;
    UObject* PendingCurve = nullptr;
    UObject* SelectedObject = nullptr;
    uint8 bShowSeconds = 0;

    // The frame's time line (null until the curve window made it).
    WxVFXSpriteSetTimeLineEditor* GetTimeLine() const;
    WxVFXCurveEditor* GetCurveEditor() const;

private:
    struct FSpriteLook
    {
        UMaterialInterface* Material = nullptr;
        UTexture* Texture = nullptr;
    };
    std::map<const UVFXSpriteInfo*, FSpriteLook> SpriteLooks;

    wxDECLARE_EVENT_TABLE();
};

// Opens a new sprite set editor on Set over the editor frame and shows it;
// null for no set. Every call makes a new editor.
WxVFXSpriteSetEditor* WxOpenVFXSpriteSetEditor(UVFXSpriteSet* Set);
