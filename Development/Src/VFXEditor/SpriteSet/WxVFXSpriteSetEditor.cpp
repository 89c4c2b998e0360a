// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Localization.h"
#include "Platform/Engine/Material.h"

#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetPreview.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTexturePreview.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTimeLineEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetLayerViewer.h"
#include "Development/Src/VFXEditor/Curve/WxVFXCurveEditor.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"

#include <wx/scrolbar.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

// ---- Menu bar ----

WxVFXSpriteSetEditorMenuBar::WxVFXSpriteSetEditorMenuBar()
{
    Append(new wxMenu(), ToWx(Localize(TEXT("UnrealEd"), TEXT("Edit"), TEXT("UnrealEd"))));
    Append(new wxMenu(), ToWx(Localize(TEXT("UnrealEd"), TEXT("View"), TEXT("UnrealEd"))));
}

// ---- Property window ----

WxVFXSpriteSetPropertyWindow::WxVFXSpriteSetPropertyWindow(wxMDIParentFrame* Parent, wxWindowID Id,
                                                           WxVFXSpriteSetEditor* InEditor)
    : wxMDIChildFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxDefaultSize, VFXSpriteSetChildStyle),
      SpriteSetEditor(InEditor)
{
    SetSize(930, 0, 350, 400);
    // The frame is passed as the notify hook, which is how edits made in this view reach its
    // NotifyPreChange and NotifyPostChange.
    PropertyView = new WxPropertyWindow(this, wxID_ANY, SpriteSetEditor);
    PropertyView->SetObject(SpriteSetEditor->SpriteSet, true, false, true);
    SetTitle(wxString::FromUTF8("プロパティウインドウ"));
    // The position the window really got after SetSize serves as the fallback place, while the
    // fallback size stays 350 x 400.
    const wxRect Rect = GetRect();
    RestoreWindowPlace(this, TEXT("WxVFXSpriteSetPropertyWindow"), Rect.x, Rect.y, 350, 400);
}

WxVFXSpriteSetPropertyWindow::~WxVFXSpriteSetPropertyWindow()
{
    SaveWindowPlace(this, TEXT("WxVFXSpriteSetPropertyWindow"));
    // Clears the frame's pointer only if it still names this window, so that later null checks in
    // the frame hold and a successor would not be lost.
    if (SpriteSetEditor && SpriteSetEditor->PropertyWindow == this)
        SpriteSetEditor->PropertyWindow = nullptr;
}

// ---- Curve window ----

WxVFXSpriteSetCurveWindow::WxVFXSpriteSetCurveWindow(wxMDIParentFrame* Parent, wxWindowID Id,
                                                     WxVFXSpriteSetEditor* InEditor)
    : wxMDIChildFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxDefaultSize, VFXSpriteSetChildStyle),
      SpriteSetEditor(InEditor)
{
    SetSize(0, 400, 1024, 570);
    SetTitle(wxString::FromUTF8("タイムライン・カーブエディタ"));
    RestoreWindowPlace(this, TEXT("WxVFXSpriteSetCurveWindow"), 0, 400, 1024, 570);

    // The setup lives inside the sprite set, so the curve editor works on the same object that
    // ShowSpriteCurves later refills through the frame.
    UInterpCurveEdSetup* Setup = SpriteSetEditor->GetCurveEdSetup();
    Splitter =
        new wxSplitterWindow(this, 8140, wxDefaultPosition, wxSize(200, 200), wxSP_3D, wxT("splitter"));
    Splitter->SetMinimumPaneSize(20);
    // The curve editor is made first because the time line takes it in its constructor; the link
    // back to the time line's viewport client can be set only once both exist.
    CurveEditor = new WxVFXCurveEditor(Splitter, wxID_ANY, Setup);
    TimeLine = new WxVFXSpriteSetTimeLineEditor(Splitter, wxID_ANY, SpriteSetEditor, CurveEditor);
    CurveEditor->SetLinkedViewportClient(TimeLine->ViewportClient.get());

    // Without a saved place the window sits below the other children.
    wxRect Rect = GetRect();
    if (Rect.y == 0)
        SetSize(Rect.x, 454, Rect.width, Rect.height);
    // The time line gets the upper third: a client height of 540 puts the sash at 180. This
    // follows all resizing above, since the sash position is computed from the final height.
    Splitter->SplitHorizontally(TimeLine, CurveEditor, GetClientSize().GetHeight() / 3);
}

WxVFXSpriteSetCurveWindow::~WxVFXSpriteSetCurveWindow()
{
    SaveWindowPlace(this, TEXT("WxVFXSpriteSetCurveWindow"));
    if (SpriteSetEditor && SpriteSetEditor->CurveWindow == this)
        SpriteSetEditor->CurveWindow = nullptr;
}

// ---- Frame ----

wxBEGIN_EVENT_TABLE(WxVFXSpriteSetEditor, wxMDIParentFrame) wxEND_EVENT_TABLE()

    WxVFXSpriteSetEditor::WxVFXSpriteSetEditor(wxWindow* Parent, wxWindowID Id, UVFXSpriteSet* InSpriteSet)
    : wxMDIParentFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxSize(512, 512),
                       wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
      SpriteSet(InSpriteSet)
{
    // The first layer becomes the current sprite although the set itself is selected. The two
    // fields are separate: CurrentSprite is the one whose curves property edits track,
    // SelectedObject is what the children show.
    CurrentSprite = SpriteSet && !SpriteSet->Layers.empty() ? SpriteSet->Layers[0] : nullptr;
    SelectedObject = SpriteSet;
    SetTitle(wxString::FromUTF8("VFXスプライトセットエディタ: ") +
             ToWx(SpriteSet ? SpriteSet->GetName() : FString(TEXT("None"))));

    MenuBar = new WxVFXSpriteSetEditorMenuBar();
    SetMenuBar(MenuBar);

    PropertyWindow = new WxVFXSpriteSetPropertyWindow(this, wxID_ANY, this);
    PropertyWindow->Show();
    TexturePreview = new WxVFXSpriteSetTexturePreview(this, wxID_ANY, this);
    TexturePreview->Show();
    LayerViewer = new WxVFXSpriteSetLayerViewer(this, wxID_ANY, this);
    LayerViewer->Show();
    Preview = new WxVFXSpriteSetPreview(this, wxID_ANY, this);
    Preview->Show();
    // CurveWindow stays null until this constructor returns, so GetTimeLine and GetCurveEditor
    // give null to anything that asks during the construction of the children.
    CurveWindow = new WxVFXSpriteSetCurveWindow(this, wxID_ANY, this);
    CurveWindow->Show();

    RestoreWindowPlace(this, TEXT("WxVFXSpriteSetEditor"), 0, 0, 1280, 1024);

    // Runs once all children exist, so each of them receives the initial selection.
    SelectObject(SelectedObject);
}

WxVFXSpriteSetEditor::~WxVFXSpriteSetEditor()
{
    SaveWindowPlace(this, TEXT("WxVFXSpriteSetEditor"));
    // The children go first, while the frame they clear their fields in is
    // whole. The two previews destroy their own children, tool bar included,
    // before their frame base lets go of it: they let go of it here first.
    if (TexturePreview)
        TexturePreview->SetToolBar(nullptr);
    if (Preview)
        Preview->SetToolBar(nullptr);
    DestroyChildren();
}

WxVFXSpriteSetTimeLineEditor* WxVFXSpriteSetEditor::GetTimeLine() const
{
    return CurveWindow ? CurveWindow->TimeLine : nullptr;
}

WxVFXCurveEditor* WxVFXSpriteSetEditor::GetCurveEditor() const
{
    return CurveWindow ? CurveWindow->CurveEditor : nullptr;
}

UInterpCurveEdSetup* WxVFXSpriteSetEditor::GetCurveEdSetup()
{
    if (!SpriteSet)
        return nullptr;
    auto* Setup = FindObject<UInterpCurveEdSetup>(SpriteSet, TEXT("CurveEdSetup"));
    // The fixed name is what lets the lookup above find this object again instead of making a
    // second one. RF_Transactional lets undo record changes to it.
    if (!Setup)
        Setup = ConstructObject<UInterpCurveEdSetup>(UInterpCurveEdSetup::StaticClass(), SpriteSet,
                                                     FName(TEXT("CurveEdSetup")), RF_Transactional);
    return Setup;
}

void WxVFXSpriteSetEditor::SetSpriteMaterial(UVFXSpriteInfo* Sprite, UMaterialInterface* Material)
{
    if (!Sprite)
        return;
    // Creates the entry on first use. The map is keyed by address, so ForgetSprite has to erase
    // the entry before another sprite can reuse that address and inherit the look.
    FSpriteLook& Look = SpriteLooks[Sprite];
    Look.Material = Material ? Material : UMaterial::GetDefaultMaterial();
    // A material without a sampled texture changes Material alone, so the stored texture may still
    // come from an earlier material.
    if (UTexture* Texture = FindMaterialSampledTexture(Look.Material))
    {
        Look.Texture = Texture;
        if (TexturePreview)
            TexturePreview->SetTexture(Texture);
    }
}

UMaterialInterface* WxVFXSpriteSetEditor::GetSpriteMaterial(const UVFXSpriteInfo* Sprite) const
{
    // Uses find rather than the index operator so that asking about an unknown sprite adds no
    // empty entry.
    auto It = SpriteLooks.find(Sprite);
    return It == SpriteLooks.end() ? nullptr : It->second.Material;
}

UTexture* WxVFXSpriteSetEditor::GetSpriteTexture(const UVFXSpriteInfo* Sprite) const
{
    auto It = SpriteLooks.find(Sprite);
    return It == SpriteLooks.end() ? nullptr : It->second.Texture;
}

void WxVFXSpriteSetEditor::SetShowSeconds(bool bSeconds)
{
    bShowSeconds = bSeconds ? 1 : 0;
    // The time line and the curve editor keep the opposite flag, frames instead of seconds, hence
    // the inversion here and below.
    if (WxVFXSpriteSetTimeLineEditor* TimeLine = GetTimeLine())
        TimeLine->ViewportClient->bShowFrames = bShowSeconds ? 0 : 1;
    if (WxVFXCurveEditor* CurveEditor = GetCurveEditor())
    {
        CurveEditor->bShowFrames = !bShowSeconds;
        CurveEditor->RedrawViewport();
    }
    if (WxVFXSpriteSetTimeLineEditor* TimeLine = GetTimeLine())
        TimeLine->RefreshViewport();
}

int32 WxVFXSpriteSetEditor::FindSpriteIndex(const UVFXSpriteInfo* Sprite) const
{
    if (!SpriteSet)
        return -1;
    for (size_t I = 0; I < SpriteSet->Layers.size(); ++I)
        if (SpriteSet->Layers[I] == Sprite)
            return int32(I);
    return -1;
}

bool WxVFXSpriteSetEditor::IsNewKeyRectMode() const
{
    const WxVFXSpriteSetTimeLineEditor* TimeLine = GetTimeLine();
    // A missing time line counts as having no selected keys, so the result then depends on the
    // selected object alone.
    const bool bNoKeys = !TimeLine || TimeLine->ViewportClient->SelectedKeys.empty();
    return bNoKeys && Cast<UVFXSpriteInfo>(SelectedObject) != nullptr;
}

// A sprite becomes CurrentSprite and is sent to the property view, texture preview, curve editor
// and tree. The set leaves CurrentSprite as it was and empties the texture preview. An object of
// another type passes both branches: the tree ends with nothing highlighted, yet the object still
// becomes SelectedObject.
void WxVFXSpriteSetEditor::SelectObject(UObject* Object)
{
    wxTreeItemId Item;
    wxTreeCtrl* Tree = LayerViewer ? LayerViewer->TreeCtrl : nullptr;
    if (auto* Sprite = Cast<UVFXSpriteInfo>(Object))
    {
        CurrentSprite = Sprite;
        if (PropertyWindow && PropertyWindow->PropertyView)
            PropertyWindow->PropertyView->SetObject(Sprite, true, false, true);
        // A sprite that never got a material has no stored look, so null is passed and the preview
        // shows no texture.
        if (TexturePreview)
            TexturePreview->SetTexture(GetSpriteTexture(Sprite));
        ShowSpriteCurves(Sprite);
        if (LayerViewer)
            Item = LayerViewer->FindSpriteItem(Sprite);
    }
    else if (Cast<UVFXSpriteSet>(Object))
    {
        if (TexturePreview)
        {
            // Emptied without refitting the window.
            TexturePreview->Texture = nullptr;
            TexturePreview->RefreshViewport();
        }
        if (PropertyWindow && PropertyWindow->PropertyView)
            PropertyWindow->PropertyView->SetObject(Object, true, false, true);
        if (WxVFXCurveEditor* CurveEditor = GetCurveEditor())
            CurveEditor->RedrawViewport();
        if (Tree)
            Item = Tree->GetRootItem();
    }
    if (Tree)
    {
        // Changing the tree from code can raise selection events; the flag is up during these
        // calls to tell them from a user's click, and must be lowered again before leaving.
        LayerViewer->bSelecting = true;
        Tree->UnselectAll();
        if (Item.IsOk())
            Tree->SelectItem(Item);
        LayerViewer->bSelecting = false;
    }
    WxVFXSpriteSetTimeLineEditor* TimeLine = GetTimeLine();
    // Compared before SelectedObject is overwritten below. Selecting the same object again
    // therefore keeps the selected keys, while a different object drops them because they belong
    // to the old selection.
    if (TimeLine && Object != SelectedObject)
        TimeLine->ViewportClient->ClearKeySelection();
    SelectedObject = Object;
    if (TimeLine)
        TimeLine->RefreshViewport();
}

void WxVFXSpriteSetEditor::ShowSpriteCurves(UVFXSpriteInfo* Sprite)
{
    UInterpCurveEdSetup* Setup = GetCurveEdSetup();
    if (!Setup)
        return;
    for (FCurveEdTab& Tab : Setup->Tabs)
        for (FCurveEdEntry& Entry : Tab.Curves)
            Entry.bHideCurve = false;
    FVFXUtility::RemoveTabCurves(Setup);
    // The setup is refilled even when there is no curve editor yet; one created later on the same
    // setup finds these curves in it.
    FVFXUtility::AddObjectCurvesToEditor(Sprite, Setup, true);
    WxVFXCurveEditor* CurveEditor = GetCurveEditor();
    if (!CurveEditor)
        return;
    // The scroll bar and the label offset are reset together: the new sprite may have fewer
    // curves, and an offset kept from a longer list could leave its labels out of view.
    if (wxScrollBar* Bar = CurveEditor->GetScrollBar())
        Bar->SetThumbPosition(0);
    CurveEditor->LabelScrollOffset = 0;
    CurveEditor->CurveChanged();
    CurveEditor->RedrawViewport();
}

// Must run while Sprite is still alive, because it detaches the pointers the frame, property view
// and texture preview hold. The current sprite and the selected object are checked separately:
// with the set selected, CurrentSprite can still be the sprite being removed.
void WxVFXSpriteSetEditor::ForgetSprite(UVFXSpriteInfo* Sprite)
{
    if (!Sprite)
        return;
    if (CurrentSprite == Sprite)
    {
        CurrentSprite = nullptr;
        // The pending curve was read from this sprite, so it must not outlive it into the next
        // NotifyPostChange.
        PendingCurve = nullptr;
    }
    if (SelectedObject == Sprite)
    {
        // Falls back to the set directly instead of through SelectObject, which leaves the tree
        // highlight alone.
        SelectedObject = SpriteSet;
        if (PropertyWindow && PropertyWindow->PropertyView)
            PropertyWindow->PropertyView->SetObject(SpriteSet, true, false, true);
        if (TexturePreview)
        {
            TexturePreview->Texture = nullptr;
            TexturePreview->RefreshViewport();
        }
        if (WxVFXSpriteSetTimeLineEditor* TimeLine = GetTimeLine())
            TimeLine->ViewportClient->ClearKeySelection();
    }
    SpriteLooks.erase(Sprite);
}

// ---- Property edits ----

void WxVFXSpriteSetEditor::NotifyDestroy(void* Src)
{
    // The view can die before the frame. With the field null, the checks in SelectObject,
    // ForgetSprite and NotifyPostChange skip it.
    if (PropertyWindow && Src == PropertyWindow->PropertyView)
        PropertyWindow->PropertyView = nullptr;
}

void WxVFXSpriteSetEditor::NotifyPreChange(void* /*Src*/, FProperty* PropertyAboutToChange)
{
    // Cleared before the early return below, so a curve remembered from an earlier edit cannot be
    // swapped in after this one.
    PendingCurve = nullptr;
    // Modify has to come before the value changes, since undo records the state at the time of the
    // call.
    if (SpriteSet)
        SpriteSet->Modify();
    if (!CurrentSprite || !SpriteSet || SpriteSet->Layers.empty())
        return;
    CurrentSprite->Modify();
    // The curve object is remembered now because the edit may put another object in the property,
    // and the setup's entries would still point to the old one.
    PendingCurve = GetCurvePropertyValue(CurrentSprite, PropertyAboutToChange);
}

void WxVFXSpriteSetEditor::NotifyPostChange(void* /*Src*/, FProperty* PropertyThatChanged)
{
    if (!PropertyThatChanged)
        return;
    if (UParticleSystem* System = Preview ? Preview->PartSys : nullptr)
        System->PostEditChange(PropertyThatChanged);

    // The edited object is taken from the layer viewer's selection, not from SelectedObject;
    // without one, the upkeep, loop and curve steps below are all skipped.
    UObject* Edited = LayerViewer ? LayerViewer->GetSelectedObject() : nullptr;
    if (!Edited)
        return;
    if (auto* Sprite = Cast<UVFXSpriteInfo>(Edited))
    {
        // The upkeep can change fields other than the edited one, which is why the property view
        // is refreshed afterwards.
        ApplySpriteFrameUpkeep(*Sprite, PropertyThatChanged);
        if (PropertyWindow && PropertyWindow->PropertyView)
            PropertyWindow->PropertyView->Refresh();
    }
    else if (auto* Set = Cast<UVFXSpriteSet>(Edited))
    {
        ApplySpriteSetFrameUpkeep(*Set, PropertyThatChanged);
        // Passes the current setting back unchanged; the call serves to redraw the time line and
        // curve editor with the new frame values.
        SetShowSeconds(bShowSeconds != 0);
        if (PropertyWindow && PropertyWindow->PropertyView)
            PropertyWindow->PropertyView->Refresh();
    }
    if (Preview && Preview->PartSys)
        ApplySpriteSetLoop(Preview->PartSys, SpriteSet);

    if (PendingCurve && CurrentSprite)
    {
        // Read from the same sprite as in NotifyPreChange, so PendingCurve and Now are the old and
        // new object of one property. The setup's entries move to the new object before the curve
        // editor is told.
        UObject* Now = GetCurvePropertyValue(CurrentSprite, PropertyThatChanged);
        ReplaceCurveInSetup(GetCurveEdSetup(), PendingCurve, Now);
        if (WxVFXCurveEditor* CurveEditor = GetCurveEditor())
            CurveEditor->CurveChanged();
    }
}

void WxVFXSpriteSetEditor::NotifyExec(void* /*Src*/, const TCHAR* Cmd)
{
    if (GEditor)
        GEditor->Exec(Cmd, nullptr);
}

WxVFXSpriteSetEditor* WxOpenVFXSpriteSetEditor(UVFXSpriteSet* Set)
{
    if (!Set)
        return nullptr;
    // The frame belongs to wx: its default close handling destroys it, so the caller must not
    // delete the returned pointer or use it after the window closes.
    auto* Frame = new WxVFXSpriteSetEditor(WxGetEditorParent(), wxID_ANY, Set);
    Frame->Show();
    return Frame;
}
