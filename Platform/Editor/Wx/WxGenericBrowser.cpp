// Engine headers before wx ones: wx has a DECLARE_CLASS macro of its own.
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Factory.h"
#include "Platform/Editor/Thumbnails.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace
{
constexpr int TileWidth = 112;
constexpr int ThumbSize = 64;
constexpr int LineHeight = 15;
constexpr int LabelLines = 3;
constexpr int TileHeight = ThumbSize + 10 + LabelLines * LineHeight + 8;
constexpr EObjectFlags NewObjectFlags = RF_Public | RF_Standalone | RF_Transactional;

class FTreeNodeData : public wxTreeItemData
{
public:
    explicit FTreeNodeData(UObject* Object) : Ref(Object) {}
    FEditorObjectRef Ref;
};

// Whether Text can name an object: not empty, no space, dot or quote.
bool IsObjectName(const FString& Text)
{
    if (Text.IsEmpty())
        return false;
    for (TCHAR C : Text.Str())
        if (C == u' ' || C == u'.' || C == u'\'' || C == u'"' || C == u'\t')
            return false;
    return true;
}

// The package (made when missing) or group the names of the dialog give;
// null, with a message, when the group is not in the package. Packages hold
// no packages: a group names an object already in the package.
UObject* OuterOfNames(const WxDlgPackageGroupName& Names)
{
    UObject* Group = WxGenericBrowser::FindNewObjectOuter(Names.GetPackage(), Names.GetGroup());
    if (!Group)
        appMessageBox(AMT_OK, FString(),
                      FString::Printf(TEXT("%s has no %s to hold the new object"), *Names.GetPackage(),
                                      *Names.GetGroup()));
    return Group;
}

// Moves the objects of From into Into, each with what it holds.
void MoveObjectsInto(UObject* From, UObject* Into, TArray<FString>& OutErrors)
{
    TArray<UObject*> Inner;
    GetObjectsWithOuter(From, Inner, false);
    for (UObject* Object : Inner)
    {
        if (Object->IsPendingKill())
            continue;
        if (StaticFindObject(nullptr, Into, Object->GetName()) || !Object->Rename(Object->GetFName(), Into))
            OutErrors.push_back(LocalizeUnrealEd(TEXT("Error_ObjectNameAlreadyExists")) + TEXT(" ") +
                                Into->GetPathName() + TEXT(".") + Object->GetName());
    }
}

FString FileStem(const FString& Path)
{
    FString Name = Path;
    const int32 Slash = std::max(Name.InStr(TEXT("/"), true), Name.InStr(TEXT("\\"), true));
    if (Slash >= 0)
        Name = Name.Mid(Slash + 1);
    const int32 Dot = Name.InStr(TEXT("."), true);
    return Dot > 0 ? Name.Left(Dot) : Name;
}
} // namespace

// The tiles of the listed objects: thumbnail with its border colour, label
// lines under it; click selects, double-click opens, right-click the menu.
class WxGenericBrowserThumbnails : public wxScrolledCanvas
{
public:
    WxGenericBrowserThumbnails(wxWindow* Parent, WxGenericBrowser* InOwner)
        : wxScrolledCanvas(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
          Owner(InOwner)
    {
        SetName(wxT("Thumbnails"));
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetScrollRate(0, 16);
        Bind(wxEVT_PAINT, &WxGenericBrowserThumbnails::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &WxGenericBrowserThumbnails::OnLeftDown, this);
        Bind(wxEVT_LEFT_DCLICK, &WxGenericBrowserThumbnails::OnLeftDClick, this);
        Bind(wxEVT_RIGHT_DOWN, &WxGenericBrowserThumbnails::OnRightDown, this);
        Bind(wxEVT_SIZE,
             [this](wxSizeEvent& Event)
             {
                 UpdateLayout();
                 Event.Skip();
             });
    }

    int Columns() const { return std::max(1, GetClientSize().x / TileWidth); }

    void UpdateLayout()
    {
        const int Rows = (int(Owner->Listed.size()) + Columns() - 1) / Columns();
        SetVirtualSize(Columns() * TileWidth, Rows * TileHeight);
        wxScrolledCanvas::Refresh();
    }

    // The listed object under a window pixel; null for none.
    UObject* HitTest(const wxPoint& Pos) const
    {
        const wxPoint P = CalcUnscrolledPosition(Pos);
        const int Col = P.x / TileWidth;
        const int Row = P.y / TileHeight;
        if (P.x < 0 || P.y < 0 || Col >= Columns())
            return nullptr;
        const size_t Index = size_t(Row * Columns() + Col);
        return Index < Owner->Listed.size() ? Owner->Listed[Index] : nullptr;
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC Dc(this);
        DoPrepareDC(Dc);
        Dc.SetBackground(wxBrush(wxColour(48, 48, 48)));
        Dc.Clear();
        Dc.SetFont(GetFont());
        const TArray<UObject*> Selection = Owner->GetSelection();
        for (size_t I = 0; I < Owner->Listed.size(); ++I)
        {
            UObject* Object = Owner->Listed[I];
            const int X = int(I % size_t(Columns())) * TileWidth;
            const int Y = int(I / size_t(Columns())) * TileHeight;
            const bool bSelected = std::find(Selection.begin(), Selection.end(), Object) != Selection.end();
            if (bSelected)
            {
                Dc.SetPen(*wxTRANSPARENT_PEN);
                Dc.SetBrush(wxBrush(wxColour(70, 110, 170)));
                Dc.DrawRectangle(X + 2, Y + 2, TileWidth - 4, TileHeight - 4);
            }
            const FColor Border = WxGenericBrowser::GetBorderColor(Object);
            const int ThumbX = X + (TileWidth - ThumbSize) / 2;
            const int ThumbY = Y + 6;
            Dc.SetPen(wxPen(wxColour(Border.R, Border.G, Border.B), 3));
            Dc.SetBrush(wxBrush(wxColour(96, 96, 96)));
            Dc.DrawRectangle(ThumbX - 2, ThumbY - 2, ThumbSize + 4, ThumbSize + 4);
            DrawIcon(Dc, Object, ThumbX, ThumbY);
            Dc.SetTextForeground(*wxWHITE);
            const TArray<FString> Lines = WxGenericBrowser::GetLabelLines(Object);
            for (size_t L = 0; L < Lines.size() && L < size_t(LabelLines); ++L)
            {
                wxString Text = ToWx(Lines[L]);
                while (Text.length() > 1 && Dc.GetTextExtent(Text).x > TileWidth - 6)
                    Text.RemoveLast();
                const int TextX = X + (TileWidth - Dc.GetTextExtent(Text).x) / 2;
                Dc.DrawText(Text, TextX, ThumbY + ThumbSize + 6 + int(L) * LineHeight);
            }
        }
    }

    void DrawIcon(wxDC& Dc, UObject* Object, int X, int Y)
    {
        const FThumbnailRenderingInfo* Info = GetThumbnailManager().FindRenderingInfo(Object);
        FString IconName;
        if (auto* Icon = Info ? Cast<UIconThumbnailRenderer>(Info->Renderer) : nullptr)
            IconName = Icon->GetIconName(Object);
        if (!IconName.IsEmpty() &&
            GFileManager->FileExists(WxEditorBitmapFolder() + TEXT("/") + IconName + TEXT(".png")))
        {
            wxBitmap Bitmap = WxLoadEditorBitmap(IconName);
            if (Bitmap.IsOk())
            {
                const wxImage Scaled =
                    Bitmap.ConvertToImage().Scale(ThumbSize, ThumbSize, wxIMAGE_QUALITY_BILINEAR);
                Dc.DrawBitmap(wxBitmap(Scaled), X, Y, true);
                return;
            }
        }
        // No picture: the class's first letter.
        Dc.SetTextForeground(wxColour(220, 220, 220));
        const wxString Letter = ToWx(Object->GetClass()->GetName().Left(1));
        const wxSize Size = Dc.GetTextExtent(Letter);
        Dc.DrawText(Letter, X + (ThumbSize - Size.x) / 2, Y + (ThumbSize - Size.y) / 2);
    }

    void OnLeftDown(wxMouseEvent& Event)
    {
        SetFocus();
        UObject* Object = HitTest(Event.GetPosition());
        if (Object)
            Owner->SelectObject(Object, Event.ControlDown());
        else if (GEditor && !Event.ControlDown())
            GEditor->GetSelectedObjects()->DeselectAll();
        wxScrolledCanvas::Refresh();
    }
    void OnLeftDClick(wxMouseEvent& Event)
    {
        if (UObject* Object = HitTest(Event.GetPosition()))
            Owner->OpenObject(Object);
    }
    void OnRightDown(wxMouseEvent& Event)
    {
        UObject* Object = HitTest(Event.GetPosition());
        if (!Object)
            return;
        const TArray<UObject*> Selection = Owner->GetSelection();
        if (std::find(Selection.begin(), Selection.end(), Object) == Selection.end())
            Owner->SelectObject(Object, false);
        wxScrolledCanvas::Refresh();
        Owner->ShowContextMenu(Object, Event.GetPosition());
    }

    WxGenericBrowser* Owner;
};

FGenericBrowserHooks& GetGenericBrowserHooks()
{
    static FGenericBrowserHooks Hooks;
    return Hooks;
}

FWxGameEventTable& WxGenericBrowser::GameEventRows()
{
    static FWxGameEventTable Table;
    return Table;
}

WxGenericBrowser::WxGenericBrowser(wxWindow* Parent, wxWindowID Id) : wxPanel(Parent, Id)
{
    BuildMenus();
    SetName(wxT("GenericBrowser"));
    GameRows.Install(this, GameEventRows());
    auto* Buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<const wxChar*, const TCHAR*> ButtonNames[] = {
        {wxT("Import"), TEXT("Import")},
        {wxT("NewAsset"), TEXT("New")},
        {wxT("SavePackage"), TEXT("Save")},
        {wxT("Refresh"), TEXT("Refresh")},
    };
    for (const auto& [Name, Label] : ButtonNames)
    {
        auto* Button = new wxButton(this, wxID_ANY, ToWx(LocalizeUnrealEd(Label)), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, Name);
        Buttons->Add(Button, 0, wxALL, 2);
        Button->Bind(wxEVT_BUTTON, &WxGenericBrowser::OnButton, this);
    }
    auto* Splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE);
    Tree = new wxTreeCtrl(Splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT);
    Tree->SetName(wxT("PackageTree"));
    Thumbnails = new WxGenericBrowserThumbnails(Splitter, this);
    Splitter->SplitVertically(Tree, Thumbnails, 180);
    Splitter->SetMinimumPaneSize(60);
    auto* Sizer = new wxBoxSizer(wxVERTICAL);
    Sizer->Add(Buttons, 0, wxEXPAND);
    Sizer->Add(Splitter, 1, wxEXPAND);
    SetSizer(Sizer);

    Tree->Bind(wxEVT_TREE_SEL_CHANGED, &WxGenericBrowser::OnTreeSelChanged, this);
    Tree->Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& Event) { ShowMenus(Event.GetPoint()); });
    Bind(wxEVT_MENU, &WxGenericBrowser::OnMenu, this);
    for (ECallbackEventType Event : {CALLBACK_RefreshEditor, CALLBACK_PackageSaved, CALLBACK_SelChange})
        CallbackHandles.push_back(GCallbackEvent().Register(Event,
                                                            [this, Event](UObject*)
                                                            {
                                                                if (Event == CALLBACK_SelChange)
                                                                    Thumbnails->Refresh();
                                                                else
                                                                    CallAfter([this] { RefreshBrowser(); });
                                                            }));
    // The plan-data browser type opens property windows through this.
    if (!GOpenPropertyWindowFrame)
        WxInstallPropertyWindowOpener();
    RefreshBrowser();
}

WxGenericBrowser::~WxGenericBrowser()
{
    for (int32 Handle : CallbackHandles)
        GCallbackEvent().Unregister(Handle);
}

wxWindow* WxGenericBrowser::Make(wxWindow* Parent)
{
    return new WxGenericBrowser(Parent);
}

UPackage* WxGenericBrowser::GetSelectedPackage() const
{
    UObject* Node = SelectedNode.Get();
    return Node ? Node->GetOutermost() : nullptr;
}

void WxGenericBrowser::RefreshBrowser()
{
    FillTree();
    FillList();
}

void WxGenericBrowser::FillTree()
{
    bFillingTree = true;
    Tree->DeleteAllItems();
    const wxTreeItemId Root = Tree->AddRoot(wxT("Packages"));
    // Packages in memory by name; not the transient package nor the class
    // packages made at start.
    TArray<UPackage*> Packages;
    for (TObjectIterator<UPackage> It; It; ++It)
        if (!It->IsPendingKill() && *It != GetTransientPackage() &&
            !It->HasAnyFlags(RF_Transient | RF_Native))
            Packages.push_back(*It);
    std::sort(Packages.begin(), Packages.end(),
              [](UPackage* A, UPackage* B) { return A->GetPathName().Compare(B->GetPathName()) < 0; });
    TArray<std::pair<UObject*, wxTreeItemId>> Items;
    wxTreeItemId ToSelect;
    for (UPackage* Package : Packages)
    {
        UObject* Outer = Package->GetOuter();
        wxTreeItemId Parent = Root;
        if (Outer)
        {
            auto It =
                std::find_if(Items.begin(), Items.end(), [&](const auto& P) { return P.first == Outer; });
            if (It == Items.end())
                continue; // inside something that is not a listed package
            Parent = It->second;
        }
        const wxTreeItemId Item =
            Tree->AppendItem(Parent, ToWx(Package->GetName()), -1, -1, new FTreeNodeData(Package));
        Items.push_back({Package, Item});
        if (Package == SelectedNode.Get())
            ToSelect = Item;
    }
    if (!ToSelect.IsOk())
        SelectedNode = FEditorObjectRef();
    else
    {
        Tree->EnsureVisible(ToSelect);
        Tree->SelectItem(ToSelect);
    }
    bFillingTree = false;
}

void WxGenericBrowser::FillList()
{
    Listed.clear();
    if (UObject* Node = SelectedNode.Get())
    {
        TArray<UObject*> Inner;
        GetObjectsWithOuter(Node, Inner, true);
        for (UObject* Object : Inner)
            if (!Object->IsPendingKill() && !Object->IsA<UPackage>() && FindBrowserTypeFor(Object))
                Listed.push_back(Object);
        std::sort(Listed.begin(), Listed.end(),
                  [](UObject* A, UObject* B) { return A->GetName().Compare(B->GetName()) < 0; });
    }
    Thumbnails->UpdateLayout();
}

bool WxGenericBrowser::SelectNode(UObject* PackageOrGroup)
{
    SelectedNode = FEditorObjectRef(PackageOrGroup);
    RefreshBrowser();
    return SelectedNode.Get() != nullptr;
}

void WxGenericBrowser::OnTreeSelChanged(wxTreeEvent& Event)
{
    if (bFillingTree)
        return;
    auto* Data = static_cast<FTreeNodeData*>(Tree->GetItemData(Event.GetItem()));
    SelectedNode = Data ? Data->Ref : FEditorObjectRef();
    FillList();
}

TArray<FString> WxGenericBrowser::GetLabelLines(UObject* Object)
{
    TArray<FString> Lines;
    const FThumbnailRenderingInfo* Info = GetThumbnailManager().FindRenderingInfo(Object);
    if (Info && Info->LabelRenderer)
        Info->LabelRenderer->BuildLabelList(Object, Lines);
    return Lines;
}

FColor WxGenericBrowser::GetBorderColor(UObject* Object)
{
    UGenericBrowserType* Type = FindBrowserTypeFor(Object);
    return Type ? Type->GetBorderColor(Object) : FColor(255, 255, 255, 255);
}

void WxGenericBrowser::SelectObject(UObject* Object, bool bAdd)
{
    if (!GEditor || !Object)
        return;
    USelection* Selection = GEditor->GetSelectedObjects();
    if (bAdd)
        Selection->ToggleSelect(Object);
    else
    {
        Selection->DeselectAll();
        Selection->Select(Object);
    }
    Thumbnails->Refresh();
}

TArray<UObject*> WxGenericBrowser::GetSelection() const
{
    TArray<UObject*> Out;
    for (UObject* Object : appGetGenericBrowserSelection())
        if (std::find(Listed.begin(), Listed.end(), Object) != Listed.end())
            Out.push_back(Object);
    return Out;
}

wxMenu* WxGenericBrowser::MakeContextMenu(UObject* Object) const
{
    UGenericBrowserType* Type = FindBrowserTypeFor(Object);
    WxMBGenericBrowserContext* Menu = Type ? Type->GetContextMenu(Object) : nullptr;
    return Menu && !Menu->IsEmpty() ? WxMakeMenu(*Menu) : nullptr;
}

void WxGenericBrowser::ShowContextMenu(UObject* Object, const wxPoint& Where)
{
    wxMenu* Menu = MakeContextMenu(Object);
    if (!Menu)
        return;
    // The menu's commands come back here as wxEVT_MENU (OnMenu).
    Thumbnails->PopupMenu(Menu, Where);
    delete Menu;
}

void WxGenericBrowser::BuildMenus()
{
    FEditorMenu& File = MenuBar.Append(LocalizeUnrealEd(TEXT("&File")));
    File.Append(IDM_GB_NEW_ASSET, LocalizeUnrealEd(TEXT("&New")));
    File.Append(IDM_GB_IMPORT, LocalizeUnrealEd(TEXT("&ImportE")));
    File.Append(IDM_GB_SAVE_PACKAGE, LocalizeUnrealEd(TEXT("Save")));
    File.Append(IDM_GB_EXPORT, LocalizeUnrealEd(TEXT("ExportE")));
    File.AppendSeparator();
    FEditorMenu& PackageMenu = MenuBar.Append(LocalizeUnrealEd(TEXT("Package")));
    PackageMenu.Append(IDM_GB_PACKAGE_RENAME, LocalizeUnrealEd(TEXT("PackageRenameE")));
    if (GetGenericBrowserHooks().ExtendMenus)
        GetGenericBrowserHooks().ExtendMenus(MenuBar);
}

void WxGenericBrowser::ShowMenus(const wxPoint& Where)
{
    FEditorMenu All;
    for (const auto& [Title, Menu] : MenuBar.Menus)
        All.AppendSubMenu(wxID_ANY, Title, Menu);
    wxMenu* Menu = WxMakeMenu(All);
    // Its commands come back here as wxEVT_MENU (OnMenu).
    Tree->PopupMenu(Menu, Where);
    delete Menu;
}

void WxGenericBrowser::OnMenu(wxCommandEvent& Event)
{
    ProcessCommand(Event.GetId());
}

void WxGenericBrowser::OpenObject(UObject* Object)
{
    if (UGenericBrowserType* Type = FindBrowserTypeFor(Object))
        Type->DoubleClick(Object);
}

void WxGenericBrowser::ProcessCommand(int32 Command)
{
    if (GetGenericBrowserHooks().HandleCommand && GetGenericBrowserHooks().HandleCommand(*this, Command))
        return;
    const TArray<UObject*> Selection = GetSelection();
    switch (Command)
    {
        case IDM_GB_NEW_ASSET:
            NewAsset();
            return;
        case IDM_GB_IMPORT:
            Import();
            return;
        case IDM_GB_SAVE_PACKAGE:
            SaveSelectedPackage();
            return;
        case IDM_GB_PACKAGE_RENAME:
            RenameSelectedPackage();
            return;
        case IDM_GB_OPEN_EDITOR:
            appOpenObjectEditorForSelection(nullptr, Selection);
            return;
        case IDM_GB_PROPERTIES:
            for (UObject* Object : Selection)
                if (UGenericBrowserType* Type = FindBrowserTypeFor(Object))
                    Type->ShowObjectProperties(Object);
            return;
        case IDM_GB_REFRESH:
            RefreshBrowser();
            return;
        case IDM_GB_COPY_REFERENCE:
        {
            FString Text;
            for (UObject* Object : Selection)
                Text += (Text.IsEmpty() ? TEXT("") : TEXT("\n")) + Object->GetClass()->GetName() + TEXT("'") +
                        Object->GetPathName() + TEXT("'");
            LastCopiedReference = Text;
            if (!Text.IsEmpty() && wxTheClipboard->Open())
            {
                wxTheClipboard->SetData(new wxTextDataObject(ToWx(Text)));
                wxTheClipboard->Close();
            }
            return;
        }
        case IDM_GB_RENAME:
        case IDM_GB_DUPLICATE:
        {
            if (Selection.size() != 1)
                return;
            UObject* Object = Selection[0];
            WxDlgGenericStringEntry Dialog(this);
            const bool bRename = Command == IDM_GB_RENAME;
            if (Dialog.Show(LocalizeUnrealEd(bRename ? TEXT("Rename") : TEXT("Duplicate")),
                            LocalizeUnrealEd(TEXT("Name")), Object->GetName()) != wxID_OK)
                return;
            FString Error;
            if (bRename)
            {
                if (!RenameObject(Object, Dialog.GetEnteredString(), Error))
                    appMessageBox(AMT_OK, FString(), Error);
                return;
            }
            const FString NewName = Dialog.GetEnteredString();
            if (!IsObjectName(NewName) || StaticFindObject(nullptr, Object->GetOuter(), NewName))
            {
                appMessageBox(AMT_OK, FString(),
                              FString::Printf(TEXT("Cannot name an object \"%s\" here"), *NewName));
                return;
            }
            if (UObject* Copy = StaticDuplicateObject(Object, Object->GetOuter(), FName(NewName)))
            {
                Copy->SetFlags(NewObjectFlags);
                FillList();
                SelectObject(Copy);
            }
            return;
        }
        case IDM_GB_DELETE:
        {
            if (Selection.empty() ||
                !appMsgf(AMT_YesNo, TEXT("Delete %d object(s)?"), int32(Selection.size())))
                return;
            for (UObject* Object : Selection)
            {
                UGenericBrowserType* Type = FindBrowserTypeFor(Object);
                if (Type && !Type->NotifyPreDeleteObject(Object))
                    continue;
                if (GEditor)
                    GEditor->GetSelectedObjects()->Deselect(Object);
                // The collector frees it and clears the references to it.
                Object->ClearFlags(RF_Standalone | RF_Public);
                Object->MarkPendingKill();
            }
            FillList();
            return;
        }
        case IDM_GB_EXPORT:
        {
            for (UObject* Object : Selection)
            {
                FString Path;
                if (!appEditorFileDialog(true, LocalizeUnrealEd(TEXT("Export")),
                                         TEXT("Object text (*.t3d)|*.t3d"), FString(), Path))
                    return;
                if (!GFileManager->SaveStringToFile(ExportObjectText(Object), Path))
                    appMessageBox(AMT_OK, FString(), FString::Printf(TEXT("Cannot write %s"), *Path));
            }
            return;
        }
        default:
            break;
    }
    // A browser type's own item.
    for (UObject* Object : Selection)
        if (UGenericBrowserType* Type = FindBrowserTypeFor(Object))
            Type->InvokeCustomCommand(Command, Object);
}

UObject* WxGenericBrowser::FindNewObjectOuter(const FString& Package, const FString& Group)
{
    UObject* Outer = Package.IsEmpty() ? nullptr : CreatePackage(Package);
    return Outer && !Group.IsEmpty() ? StaticFindObject(nullptr, Outer, Group) : Outer;
}

bool WxGenericBrowser::RenamePackages(const TArray<UPackage*>& Packages, const FString& NewName,
                                      TArray<FString>& OutErrors)
{
    if (!IsObjectName(NewName))
    {
        OutErrors.push_back(FString::Printf(TEXT("\"%s\" cannot name a package"), *NewName));
        return false;
    }
    UPackage* Into = CreatePackage(NewName);
    if (!Into)
    {
        OutErrors.push_back(FString::Printf(TEXT("\"%s\" names an object that is no package"), *NewName));
        return false;
    }
    const size_t Before = OutErrors.size();
    for (UPackage* Package : Packages)
        if (Package && Package != Into)
            MoveObjectsInto(Package, Into, OutErrors);
    return OutErrors.size() == Before;
}

bool WxGenericBrowser::RenameSelectedPackage(const FString& Title, const std::function<bool(const FString&)>& Accept)
{
    UPackage* Package = GetSelectedPackage();
    if (!Package)
        return false;
    WxDlgGenericStringEntry Dialog(this);
    if (Dialog.Show(Title.IsEmpty() ? LocalizeUnrealEd(TEXT("PackageRenameE")) : Title,
                    LocalizeUnrealEd(TEXT("Name")), Package->GetName()) != wxID_OK)
        return false;
    const FString NewName = Dialog.GetEnteredString();
    if (Accept && !Accept(NewName))
        return false;
    TArray<FString> Errors;
    RenamePackages({Package}, NewName, Errors);
    if (!Errors.empty())
    {
        FString Text;
        for (const FString& Line : Errors)
            Text += (Text.IsEmpty() ? TEXT("") : TEXT("\n")) + Line;
        appMessageBox(AMT_OK, FString(), Text);
    }
    GCallbackEvent().Send(CALLBACK_RefreshEditor);
    if (IsObjectName(NewName))
        SelectNode(CreatePackage(NewName)); // made by the move
    else
        RefreshBrowser();
    return true;
}

bool WxGenericBrowser::RenameObject(UObject* Object, const FString& NewName, FString& OutError)
{
    if (!Object)
    {
        OutError = TEXT("nothing to rename");
        return false;
    }
    if (!IsObjectName(NewName))
    {
        OutError = FString::Printf(TEXT("\"%s\" cannot name an object"), *NewName);
        return false;
    }
    if (NewName.Equals(Object->GetName(), ESearchCase::CaseSensitive))
        return true;
    UObject* Taken = StaticFindObject(nullptr, Object->GetOuter(), NewName);
    if ((Taken && Taken != Object) || !Object->Rename(FName(NewName)))
    {
        OutError =
            FString::Printf(TEXT("The name %s is taken in %s"), *NewName, *Object->GetOuter()->GetPathName());
        return false;
    }
    FillList();
    return true;
}

UObject* WxGenericBrowser::ImportFile(const FString& Path, UObject* Outer, const FString& Name,
                                      FString& OutError)
{
    const FString Extension = appGetFileExtension(Path);
    UFactory* Factory = FindImportFactory(Extension);
    if (!Factory)
    {
        OutError = FString::Printf(TEXT("No importer reads \".%s\" files"), *Extension);
        return nullptr;
    }
    if (!IsObjectName(Name))
    {
        OutError = FString::Printf(TEXT("\"%s\" cannot name an object"), *Name);
        return nullptr;
    }
    if (!Outer)
        Outer = CreatePackage(TEXT("MyPackage"));
    UObject* Made = UFactory::StaticImportObject(Factory->ResolveSupportedClass(), Outer, FName(Name),
                                                 NewObjectFlags, Path, nullptr, Factory);
    if (!Made)
    {
        OutError = FString::Printf(TEXT("Cannot import %s"), *Path);
        return nullptr;
    }
    Made->SetFlags(NewObjectFlags);
    SelectedNode = FEditorObjectRef(Outer);
    RefreshBrowser();
    SelectObject(Made);
    return Made;
}

bool WxGenericBrowser::Import()
{
    FString Wildcard;
    for (UFactory* Factory : GetImportFactories())
        for (const FString& Format : Factory->Formats)
        {
            const int32 Semi = Format.InStr(TEXT(";"));
            const FString Ext = Semi >= 0 ? Format.Left(Semi) : Format;
            const FString Desc = Semi >= 0 ? Format.Mid(Semi + 1) : Ext;
            Wildcard +=
                (Wildcard.IsEmpty() ? TEXT("") : TEXT("|")) + Desc + TEXT(" (*.") + Ext + TEXT(")|*.") + Ext;
        }
    FString Path;
    if (!appEditorFileDialog(false, LocalizeUnrealEd(TEXT("Import")), Wildcard, FString(), Path))
        return false;
    UObject* Outer = SelectedNode.Get();
    FString Name = FileStem(Path);
    if (!Outer)
    {
        // No package chosen: the designer names where the import goes.
        WxDlgPackageGroupName Names(this);
        if (Names.Show(FString(TEXT("MyPackage")), FString(), Name) != wxID_OK)
            return false;
        Outer = OuterOfNames(Names);
        if (!Outer)
            return false;
        Name = Names.GetObjectName();
    }
    FString Error;
    if (!ImportFile(Path, Outer, Name, Error))
    {
        appMessageBox(AMT_OK, FString(), Error);
        return false;
    }
    return true;
}

UObject* WxGenericBrowser::CreateNewAsset(UFactory* Factory, UObject* Outer, const FString& Name,
                                          FString& OutError)
{
    if (!Factory || !Factory->bCreateNew)
    {
        OutError = TEXT("That factory makes no new assets");
        return nullptr;
    }
    if (!Outer)
        Outer = CreatePackage(TEXT("MyPackage"));
    if (!IsObjectName(Name) || StaticFindObject(nullptr, Outer, Name))
    {
        OutError = FString::Printf(TEXT("Cannot name an object \"%s\" in %s"), *Name, *Outer->GetPathName());
        return nullptr;
    }
    UObject* Made = Factory->FactoryCreateNew(Factory->ResolveSupportedClass(), Outer, FName(Name),
                                              NewObjectFlags, nullptr);
    if (!Made)
    {
        OutError = FString::Printf(TEXT("Cannot make %s"), *Name);
        return nullptr;
    }
    Made->SetFlags(NewObjectFlags);
    SelectedNode = FEditorObjectRef(Outer);
    RefreshBrowser();
    SelectObject(Made);
    if (Factory->bEditAfterNew)
        OpenObject(Made);
    return Made;
}

bool WxGenericBrowser::NewAsset()
{
    const TArray<UFactory*> Factories = GetNewAssetFactories();
    if (Factories.empty())
    {
        appMessageBox(AMT_OK, FString(), TEXT("No factory makes new assets"));
        return false;
    }
    TArray<FString> Descriptions;
    for (UFactory* Factory : Factories)
        Descriptions.push_back(Factory->Description);
    WxDlgGenericComboEntry Choose(this);
    if (Choose.Show(LocalizeUnrealEd(TEXT("NewObject")), LocalizeUnrealEd(TEXT("Factory")), Descriptions) !=
        wxID_OK)
        return false;
    const auto It = std::find(Descriptions.begin(), Descriptions.end(), Choose.GetSelectedString());
    if (It == Descriptions.end())
        return false;
    UFactory* Factory = Factories[size_t(It - Descriptions.begin())];
    UPackage* Package = GetSelectedPackage();
    WxDlgPackageGroupName Names(this);
    if (Names.Show(Package ? Package->GetName() : FString(TEXT("MyPackage")), FString(), FString()) !=
        wxID_OK)
        return false;
    UObject* Outer = OuterOfNames(Names);
    if (!Outer)
        return false;
    FString Error;
    if (!CreateNewAsset(Factory, Outer, Names.GetObjectName(), Error))
    {
        appMessageBox(AMT_OK, FString(), Error);
        return false;
    }
    return true;
}

FString WxGenericBrowser::GetPackageSavePath(UPackage* Package)
{
    return UEditorEngine::GetPackageSavePath(Package);
}

bool WxGenericBrowser::SaveSelectedPackage()
{
    UPackage* Package = GetSelectedPackage();
    if (!Package)
    {
        appMessageBox(AMT_OK, FString(), TEXT("Choose a package to save"));
        return false;
    }
    const FString Path = GetPackageSavePath(Package);
    FString Error;
    if (!SavePackage(Package, Path, SAVE_None, &Error))
    {
        appMessageBox(AMT_OK, FString(),
                      FString::Printf(TEXT("Cannot save %s: %s"), *Package->GetName(), *Error));
        return false;
    }
    Package->SetFileName(Path);
    GCallbackEvent().Send(CALLBACK_PackageSaved, Package);
    return true;
}

void WxGenericBrowser::OnButton(wxCommandEvent& Event)
{
    const wxString Name = static_cast<wxWindow*>(Event.GetEventObject())->GetName();
    if (Name == wxT("Import"))
        Import();
    else if (Name == wxT("NewAsset"))
        NewAsset();
    else if (Name == wxT("SavePackage"))
        SaveSelectedPackage();
    else if (Name == wxT("Refresh"))
        RefreshBrowser();
}
