// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetPreview.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTexturePreview.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTimeLineEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxDlgVFXAutoGenUvKey.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetLayerViewer.h"
#include "Development/Src/VFXEditor/Curve/WxVFXCurveEditor.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorColours.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace
{
// Shared by the two UV key handlers, which both refuse to run without a selected sprite.
const TCHAR* const NoSpriteMessage =
    TEXT("スプライトが選択されていません。スプライトを選択してから実行して下さい。");

// The number is the sprite's zero-based place in the set, so the first one reads "スプライト: 0". It is
// fixed text once the item is made, which is why a change of order needs the tree rebuilt.
wxString _SpriteLabel(int32 Index)
{
    return ToWx(FString::Printf(TEXT("スプライト: %d"), Index));
}

// The engine's edit notification of the preview's system and component.
void _NotifyPreviewEdited(WxVFXSpriteSetEditor* Editor)
{
    // A missing editor and a closed preview window end here alike. The system and the component
    // are then tested apart, as either may be null without the other.
    WxVFXSpriteSetPreview* Preview = Editor ? Editor->Preview : nullptr;
    if (!Preview)
        return;
    if (Preview->PartSys)
        Preview->PartSys->PostEditChange(nullptr);
    if (Preview->PartSysComp)
        Preview->PartSysComp->PostEditChange(nullptr);
}
} // namespace

// Tree items refer to these by position, so a new name belongs at the end; inserting one earlier
// would shift the icons that RefreshTree and OnAddSprite ask for by number.
const TCHAR* const WxVFXSpriteSetLayerViewer::ImageNames[9] = {
    TEXT("FolderClosed"),
    TEXT("FolderOpen"),
    TEXT("Texture"),
    TEXT("SCC_Doc"),
    TEXT("SCC_ReadOnly"),
    TEXT("SCC_CheckedOut"),
    TEXT("SCC_CheckedOutOther"),
    TEXT("SCC_NotCurrent"),
    TEXT("SCC_NotInDepot"),
};

// The buttons and the tree are children of the notebook page, not of this frame. Their events are
// command events, which climb the parent chain until they reach this table. Size events do not
// climb, so OnSize hears of the frame's own size.
wxBEGIN_EVENT_TABLE(WxVFXSpriteSetLayerViewer, wxFrame) EVT_BUTTON(IDM_VFXSPRITESET_ADDSPRITE,
                                                                   WxVFXSpriteSetLayerViewer::OnAddSprite)
    EVT_BUTTON(IDM_VFXSPRITESET_DELETESPRITE, WxVFXSpriteSetLayerViewer::OnDeleteSprite)
        EVT_BUTTON(IDM_VFXSPRITESET_MOVEUP, WxVFXSpriteSetLayerViewer::OnMoveSpriteUp)
            EVT_BUTTON(IDM_VFXSPRITESET_MOVEDOWN, WxVFXSpriteSetLayerViewer::OnMoveSpriteDown)
                EVT_BUTTON(IDM_VFXSPRITESET_GENUVKEYS, WxVFXSpriteSetLayerViewer::OnGenerateUvKeys)
                    EVT_BUTTON(IDM_VFXSPRITESET_ADDRECTKEY, WxVFXSpriteSetLayerViewer::OnAddRectAsUvKey)
                        EVT_TREE_SEL_CHANGED(IDM_VFXSPRITESET_TREE,
                                             WxVFXSpriteSetLayerViewer::OnTreeSelChanged)
                            EVT_SIZE(WxVFXSpriteSetLayerViewer::OnSize) wxEND_EVENT_TABLE()

                                WxVFXSpriteSetLayerViewer::WxVFXSpriteSetLayerViewer(
                                    wxMDIParentFrame* Parent, wxWindowID Id, WxVFXSpriteSetEditor* InEditor)
    : wxMDIChildFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxSize(256, 256), VFXSpriteSetChildStyle),
      SpriteSetEditor(InEditor)
{
    SetSize(1030, 400, 250, 430);
    SetTitle(wxString::FromUTF8("レイヤービューワー"));

    auto* Panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* PanelSizer = new wxBoxSizer(wxVERTICAL);
    Panel->SetSizer(PanelSizer);
    Notebook = new wxNotebook(Panel, wxID_ANY, wxDefaultPosition, wxSize(256, 335));
    PanelSizer->Add(Notebook, 1, wxEXPAND | wxALL, 4);

    auto* Page = new wxPanel(Notebook, wxID_ANY, wxDefaultPosition, wxSize(256, 335));
    auto* PageSizer = new wxBoxSizer(wxVERTICAL);
    Page->SetSizer(PageSizer);
    Notebook->AddPage(Page, wxString::FromUTF8("レイヤー"), true);

    TreeCtrl = new wxTreeCtrl(Page, IDM_VFXSPRITESET_TREE, wxDefaultPosition, wxDefaultSize,
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE);
    PageSizer->Add(TreeCtrl, 1, wxEXPAND | wxALL, 4);

    // Every bitmap must match this 16 by 15 size. The last argument asks for masks, which the grey
    // given to Add below relies on.
    ImageList = new wxImageList(16, 15, true);
    for (const TCHAR* Name : ImageNames)
    {
        wxBitmap Bitmap = WxLoadEditorBitmap(Name);
        // A bitmap that fails to load is replaced by a blank one rather than skipped. Skipping
        // would move the later images down: without "FolderOpen", index 3 would show
        // "SCC_ReadOnly" instead of "SCC_Doc".
        if (!Bitmap.IsOk())
            Bitmap = wxBitmap(16, 15);
        // Pixels of exactly this grey become transparent.
        ImageList->Add(Bitmap, wxColour(192, 192, 192));
    }
    // AssignImageList hands the list to the tree, which deletes it; SetImageList would leave that
    // to the viewer. The ImageList field must therefore not be deleted here.
    TreeCtrl->AssignImageList(ImageList);

    // Makes one horizontal row of buttons under the tree. Each entry pairs the address of a member
    // pointer with an id and a UTF-8 label, so the new button is stored straight into its field.
    auto AddRow = [&](std::initializer_list<std::pair<wxButton**, std::pair<int32, const char*>>> Buttons)
    {
        auto* Row = new wxBoxSizer(wxHORIZONTAL);
        for (const auto& [Field, Spec] : Buttons)
        {
            *Field = new wxButton(Page, Spec.first, wxString::FromUTF8(Spec.second));
            Row->Add(*Field, 0, wxEXPAND | wxALL, 4);
        }
        PageSizer->Add(Row, 0, wxEXPAND | wxALL, 0);
    };
    AddRow({{&AddSpriteButton, {IDM_VFXSPRITESET_ADDSPRITE, "新規スプライト追加"}},
            {&DeleteSpriteButton, {IDM_VFXSPRITESET_DELETESPRITE, "スプライトを削除"}}});
    AddRow({{&MoveUpButton, {IDM_VFXSPRITESET_MOVEUP, "上へ"}},
            {&MoveDownButton, {IDM_VFXSPRITESET_MOVEDOWN, "下へ"}}});
    AddRow({{&GenerateKeysButton, {IDM_VFXSPRITESET_GENUVKEYS, "UVキーフレーム自動生成"}}});
    AddRow({{&AddRectKeyButton, {IDM_VFXSPRITESET_ADDRECTKEY, "選択矩形をUVキーフレームに追加"}}});

    auto* FrameSizer = new wxBoxSizer(wxVERTICAL);
    FrameSizer->Add(Panel, 1, wxEXPAND, 0);
    SetSizer(FrameSizer);

    // Runs after all the rows are made, because the button fields are null until AddRow has filled
    // them.
    for (wxWindow* Window :
         {static_cast<wxWindow*>(Notebook), static_cast<wxWindow*>(Page), static_cast<wxWindow*>(TreeCtrl),
          static_cast<wxWindow*>(AddSpriteButton), static_cast<wxWindow*>(DeleteSpriteButton),
          static_cast<wxWindow*>(MoveUpButton), static_cast<wxWindow*>(MoveDownButton),
          static_cast<wxWindow*>(GenerateKeysButton), static_cast<wxWindow*>(AddRectKeyButton),
          static_cast<wxWindow*>(this)})
        SetDarkPanelColours(Window);

    // Needs the tree and its images in place, and fills the tree for the first time from the
    // editor's set.
    RefreshTree();
    const wxRect Rect = GetRect();
    RestoreWindowPlace(this, TEXT("WxVFXSpriteSetLayerViewer"), Rect.x, Rect.y, 250, 430);
    Layout();
}

// Clears the editor's pointer to this window, but just when it still points here, so a viewer that
// has already taken its place stays registered.
WxVFXSpriteSetLayerViewer::~WxVFXSpriteSetLayerViewer()
{
    SaveWindowPlace(this, TEXT("WxVFXSpriteSetLayerViewer"));
    if (SpriteSetEditor && SpriteSetEditor->LayerViewer == this)
        SpriteSetEditor->LayerViewer = nullptr;
}

// The tree allows several items to be selected, yet the commands work on one: the first that
// GetSelections reports. The cast holds because each item is made with this data type, the root
// included.
FVFXSpriteSetTreeItemData* WxVFXSpriteSetLayerViewer::GetSelectedItemData() const
{
    wxArrayTreeItemIds Selected;
    if (!TreeCtrl || TreeCtrl->GetSelections(Selected) == 0)
        return nullptr;
    return static_cast<FVFXSpriteSetTreeItemData*>(TreeCtrl->GetItemData(Selected[0]));
}

// Null has two causes here: nothing is selected, or the selected item outlived its object.
UObject* WxVFXSpriteSetLayerViewer::GetSelectedObject() const
{
    FVFXSpriteSetTreeItemData* Data = GetSelectedItemData();
    return Data ? Data->GetObject() : nullptr;
}

// The root item carries the sprite set, so with the root selected the cast gives null and the
// sprite commands treat it as no selection.
UVFXSpriteInfo* WxVFXSpriteSetLayerViewer::GetSelectedSprite() const
{
    return Cast<UVFXSpriteInfo>(GetSelectedObject());
}

// Looks through the root's direct children, which is where all sprites sit, and compares objects
// rather than labels, so the result does not depend on the numbering.
wxTreeItemId WxVFXSpriteSetLayerViewer::FindSpriteItem(const UVFXSpriteInfo* Sprite) const
{
    const wxTreeItemId Root = TreeCtrl ? TreeCtrl->GetRootItem() : wxTreeItemId();
    if (!Sprite || !Root.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue Cookie;
    for (wxTreeItemId Child = TreeCtrl->GetFirstChild(Root, Cookie); Child.IsOk();
         Child = TreeCtrl->GetNextChild(Root, Cookie))
    {
        auto* Data = static_cast<FVFXSpriteSetTreeItemData*>(TreeCtrl->GetItemData(Child));
        if (Data && Data->GetObject() == Sprite)
            return Child;
    }
    return wxTreeItemId();
}

// Rebuilds everything instead of patching items, since an add, a delete or a move can change the
// number of several sprites. The selection is carried over by object: with sprite 2 selected and
// moved up, the item now labelled 1 is selected.
void WxVFXSpriteSetLayerViewer::RefreshTree()
{
    UVFXSpriteSet* Set = SpriteSetEditor ? SpriteSetEditor->SpriteSet : nullptr;
    // Read before DeleteAllItems, which destroys the item data this comes from.
    UVFXSpriteInfo* Remembered = GetSelectedSprite();
    // Deleting and selecting items can raise selection events. The flag makes OnTreeSelChanged
    // ignore them, so a rebuild does not change the editor's selected object.
    bSelecting = true;
    TreeCtrl->DeleteAllItems();
    // The root is made even without a set, its data then holding null. The -1 means no separate
    // image for the selected state.
    const wxTreeItemId Root =
        TreeCtrl->AddRoot(wxString::FromUTF8("スプライトセット"), 0, -1, new FVFXSpriteSetTreeItemData(Set));
    if (Set)
    {
        RenumberSpriteLayers(*Set);
        for (size_t I = 0; I < Set->Layers.size(); ++I)
            TreeCtrl->AppendItem(Root, _SpriteLabel(int32(I)), 3, -1,
                                 new FVFXSpriteSetTreeItemData(Set->Layers[I]));
    }
    TreeCtrl->Expand(Root);
    if (Remembered)
    {
        const wxTreeItemId Item = FindSpriteItem(Remembered);
        // A remembered sprite that is no longer in the set has no item, and the tree is left with
        // nothing selected by this step.
        if (Item.IsOk())
            TreeCtrl->SelectItem(Item);
    }
    bSelecting = false;
}

// Passes the user's choice on to the editor. When no live object is selected the editor keeps its
// present one, instead of being handed null.
void WxVFXSpriteSetLayerViewer::OnTreeSelChanged(wxTreeEvent& /*Event*/)
{
    if (bSelecting || !SpriteSetEditor)
        return;
    if (UObject* Object = GetSelectedObject())
        SpriteSetEditor->SelectObject(Object);
}

void WxVFXSpriteSetLayerViewer::OnAddSprite(wxCommandEvent& /*Event*/)
{
    UVFXSpriteSet* Set = SpriteSetEditor ? SpriteSetEditor->SpriteSet : nullptr;
    if (!Set)
        return;
    // Taken before the sprite is added, so the old count is the new sprite's index: with three
    // layers, 0 to 2, the new one is 3.
    const int32 Index = int32(Set->Layers.size());
    UVFXSpriteInfo* Sprite = AddSpriteLayer(*Set);
    bSelecting = true;
    // The item goes in before SelectObject is called, so the tree already has an entry for the
    // sprite being selected.
    TreeCtrl->AppendItem(TreeCtrl->GetRootItem(), _SpriteLabel(Index), 3, -1,
                         new FVFXSpriteSetTreeItemData(Sprite));
    bSelecting = false;
    SpriteSetEditor->SelectObject(Sprite);
    _NotifyPreviewEdited(SpriteSetEditor);
    RefreshTree();
}

// The order matters: the editor forgets the sprite, its tree item goes, its curves leave the curve
// editor, and the set drops it last. FindSpriteIndex is asked while the sprite is still in the
// set. Answering no changes no data and just rebuilds the tree.
void WxVFXSpriteSetLayerViewer::OnDeleteSprite(wxCommandEvent& /*Event*/)
{
    UVFXSpriteInfo* Sprite = GetSelectedSprite();
    if (!Sprite || !SpriteSetEditor)
        return;
    if (appMsgf(AMT_YesNo, TEXT("選択しているスプライトデータを本当に削除しますか？")) == AMA_Yes)
    {
        UVFXSpriteSet* Set = SpriteSetEditor->SpriteSet;
        // The selection lets the sprite go before the set does.
        SpriteSetEditor->ForgetSprite(Sprite);
        wxArrayTreeItemIds Selected;
        bSelecting = true;
        // Deletes the item, and with it the weak reference. The sprite itself is still used below
        // through the pointer read at the start.
        if (TreeCtrl->GetSelections(Selected) > 0)
            TreeCtrl->Delete(Selected[0]);
        bSelecting = false;
        FVFXUtility::RemoveObjectCurvesFromEditor(Sprite, SpriteSetEditor->GetCurveEdSetup());
        RemoveSpriteLayer(*Set, SpriteSetEditor->FindSpriteIndex(Sprite));
        if (WxVFXCurveEditor* CurveEditor = SpriteSetEditor->GetCurveEditor())
            CurveEditor->CurveChanged();
        RefreshTree();
        // The set took the sprite's place as the selected object; the tree follows.
        SpriteSetEditor->SelectObject(SpriteSetEditor->SelectedObject);
        return;
    }
    RefreshTree();
}

// Dir is -1 for up and +1 for down. The tree is rebuilt just when MoveSpriteLayer reports a move,
// and RefreshTree then finds the sprite at its new place, so pressing the button again moves the
// same one.
void WxVFXSpriteSetLayerViewer::MoveSelectedSprite(int32 Dir)
{
    UVFXSpriteInfo* Sprite = GetSelectedSprite();
    if (!Sprite || !SpriteSetEditor)
        return;
    if (MoveSpriteLayer(*SpriteSetEditor->SpriteSet, SpriteSetEditor->FindSpriteIndex(Sprite), Dir))
        RefreshTree();
}

void WxVFXSpriteSetLayerViewer::OnMoveSpriteUp(wxCommandEvent& /*Event*/)
{
    MoveSelectedSprite(-1);
}

void WxVFXSpriteSetLayerViewer::OnMoveSpriteDown(wxCommandEvent& /*Event*/)
{
    MoveSelectedSprite(+1);
}

// The checks run from the sprite to its material to that material's texture, and the first one
// missing decides the message, so the user is told the earliest step to put right.
void WxVFXSpriteSetLayerViewer::OnGenerateUvKeys(wxCommandEvent& /*Event*/)
{
    UVFXSpriteInfo* Sprite = GetSelectedSprite();
    if (!Sprite || !SpriteSetEditor)
    {
        appMsgf(AMT_OK, NoSpriteMessage);
        return;
    }
    if (!SpriteSetEditor->GetSpriteMaterial(Sprite))
    {
        appMsgf(AMT_OK,
                TEXT("スプライトにマテリアルが設定されていません。マテリアルを選択してから実行して下さい。"));
        return;
    }
    if (!SpriteSetEditor->GetSpriteTexture(Sprite))
    {
        appMsgf(AMT_OK, TEXT("マテリアルのEmissiveにテクスチャが設定されていません。テクスチャを設定してから"
                             "実行して下さい。"));
        return;
    }
    // ShowModal returns once the dialog is closed, and Destroy then frees it. The result is not
    // looked at, so the time line is redrawn after a cancel too.
    auto* Dialog = new WxDlgVFXAutoGenUvKey(SpriteSetEditor, Sprite);
    Dialog->ShowModal();
    Dialog->Destroy();
    if (WxVFXSpriteSetTimeLineEditor* TimeLine = SpriteSetEditor->GetTimeLine())
        TimeLine->RefreshViewport();
}

void WxVFXSpriteSetLayerViewer::OnAddRectAsUvKey(wxCommandEvent& /*Event*/)
{
    UVFXSpriteInfo* Sprite = GetSelectedSprite();
    if (!Sprite || !SpriteSetEditor)
    {
        appMsgf(AMT_OK, NoSpriteMessage);
        return;
    }
    WxVFXSpriteSetTimeLineEditor* TimeLine = SpriteSetEditor->GetTimeLine();
    // The key goes to the time line's current time, or to 0 when there is no time line.
    const float Time = TimeLine ? TimeLine->ViewportClient->CurrentTime : 0.0f;
    // Two keys at one time are refused before the rectangle is looked at, so this message wins
    // when both checks would fail.
    if (HasUvKeyAt(*Sprite, Time))
    {
        appMsgf(AMT_OK, TEXT("指定フレームにはすでにキーフレームがあります。違うフレームを選択してから追加し"
                             "てください。"));
        return;
    }
    WxVFXSpriteSetTexturePreview* Preview = SpriteSetEditor->TexturePreview;
    // The -1 values stay as they are without a texture preview; the test on Preview below then
    // ends the command before they are used.
    int32 W = -1, H = -1;
    if (Preview)
        Preview->GetDrawnTextureSize(W, H);
    FVFXUVKey Key;
    if (!Preview || !MakeRectUvKey(Time, Preview->BoxStartX, Preview->BoxStartY, Preview->BoxEndX,
                                   Preview->BoxEndY, W, H, Key))
    {
        appMsgf(AMT_OK, TEXT("テクスチャが表示されていません。テクスチャを設定してから実行して下さい。"));
        return;
    }
    // The key is appended whatever its time, so with keys at 0, 2 and 4 a new one at 3 lands
    // behind 4. That is why SortUvKeys is called before the redraw.
    Sprite->UVKeys.push_back(Key);
    if (TimeLine)
    {
        TimeLine->ViewportClient->SortUvKeys();
        TimeLine->RefreshViewport();
    }
}

void WxVFXSpriteSetLayerViewer::OnSize(wxSizeEvent& Event)
{
    // Skip lets the frame's own size handling run as well, which lays out the sizer.
    Event.Skip();
}
