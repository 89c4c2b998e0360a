// The sprite set editor's layer viewer: the set and its sprites as a tree,
// the buttons that add, delete and order sprites, and the two that make UV
// keys of the selected sprite (from a flip-book grid, or from the rectangle
// drawn on the texture preview).
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/NotifyHook.h"
#include "Platform/Editor/Transactor.h"

#include <wx/mdi.h>
#include <wx/treectrl.h>

class UObject;
class UVFXSpriteInfo;
class WxVFXSpriteSetEditor;
class wxButton;
class wxImageList;
class wxNotebook;

enum EVFXSpriteSetLayerViewerId : int32
{
    IDM_VFXSPRITESET_TREE = 20506,
    IDM_VFXSPRITESET_MOVEUP = 20507,
    IDM_VFXSPRITESET_MOVEDOWN = 20508,
    IDM_VFXSPRITESET_ADDSPRITE = 20509,
    IDM_VFXSPRITESET_DELETESPRITE = 20510,
    IDM_VFXSPRITESET_GENUVKEYS = 20511,
    IDM_VFXSPRITESET_ADDRECTKEY = 100,
};

// A tree item's object, held weakly: null once the object is gone.
class FVFXSpriteSetTreeItemData : public wxTreeItemData
{
public:
    explicit FVFXSpriteSetTreeItemData(UObject* Object) : Ref(Object) {}
    UObject* GetObject() const { return Ref.Get(); }

private:
    FEditorObjectRef Ref;
};

class WxVFXSpriteSetLayerViewer : public wxMDIChildFrame, public FNotifyHook
{
public:
    WxVFXSpriteSetLayerViewer(wxMDIParentFrame* Parent, wxWindowID Id, WxVFXSpriteSetEditor* InEditor);
    ~WxVFXSpriteSetLayerViewer() override;

    // The tree made again from the set, the selected sprite kept selected.
    void RefreshTree();
    // The item data of the first selected item; null without one.
    FVFXSpriteSetTreeItemData* GetSelectedItemData() const;
    UObject* GetSelectedObject() const;
    // The root's child showing Sprite; an invalid item when none does.
    wxTreeItemId FindSpriteItem(const UVFXSpriteInfo* Sprite) const;

    void OnAddSprite(wxCommandEvent& Event);
    void OnDeleteSprite(wxCommandEvent& Event);
    void OnMoveSpriteUp(wxCommandEvent& Event);
    void OnMoveSpriteDown(wxCommandEvent& Event);
    void OnGenerateUvKeys(wxCommandEvent& Event);
    void OnAddRectAsUvKey(wxCommandEvent& Event);
    void OnTreeSelChanged(wxTreeEvent& Event);
    void OnSize(wxSizeEvent& Event);

    WxVFXSpriteSetEditor* SpriteSetEditor = nullptr;
    wxNotebook* Notebook = nullptr;
    wxTreeCtrl* TreeCtrl = nullptr;
    wxImageList* ImageList = nullptr; // owned by the tree
    wxButton* AddSpriteButton = nullptr;
    wxButton* DeleteSpriteButton = nullptr;
    wxButton* MoveUpButton = nullptr;
    wxButton* MoveDownButton = nullptr;
    wxButton* GenerateKeysButton = nullptr;
    wxButton* AddRectKeyButton = nullptr;
    // Set while the editor changes the tree's selection itself.
    bool bSelecting = false;

    // The image list's bitmaps in order: 0 the root, 3 every sprite.
    static const TCHAR* const ImageNames[9];

private:
    UVFXSpriteInfo* GetSelectedSprite() const;
    void MoveSelectedSprite(int32 Dir);

    wxDECLARE_EVENT_TABLE();
};
