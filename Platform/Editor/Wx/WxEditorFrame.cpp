// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/WindowPosManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"

#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include <wx/timer.h>
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxViewportInputRouter.h"
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace
{
// Not an owning pointer: Create sets it, and OnClose or the destructor clears it. Both clear it
// just for the frame it points to, so a frame going away does not unhook another one that has
// taken its place.
WxEditorFrame* GFrame = nullptr;

// The level viewport's mouse; the right button's release also opens the
// viewport's menu (the window's own handler).
class FLevelViewportInputRouter : public WxViewportInputRouter
{
public:
    // InClient is borrowed from the frame's ViewportClient, so the router has to be deleted before
    // that member goes. The destroy handler bound in Create sees to this.
    FLevelViewportInputRouter(wxWindow* InView, FEditorLevelViewportClient* InClient)
        : WxViewportInputRouter(InView), Client(InClient)
    {
    }

private:
    FEditorLevelViewportClient* GetClient() const override { return Client; }
    bool IsLeftDragging() const override { return false; }
    void SyncModifiers(const wxKeyboardState& /*State*/) override {}
    // A skipped key goes on to the next handler in the chain, which is the view's own.
    void OnKey(wxKeyEvent& Event) override { Event.Skip(); }
    bool AlsoToView(const wxMouseEvent& Event) const override { return Event.GetEventType() == wxEVT_RIGHT_UP; }

    FEditorLevelViewportClient* Client;
};

// The string is made at the first call, so the folder can be set from any point of the program's
// start. Empty means that no folder has been set.
FString& BitmapFolderOverride()
{
    static FString Folder;
    return Folder;
}

// One maker serves all frames. An empty function selects the generic browser tab in OpenBrowser.
std::function<wxWindow*(WxEditorFrame*)>& BrowserMaker()
{
    static std::function<wxWindow*(WxEditorFrame*)> Maker;
    return Maker;
}

// Create loads and OnClose saves under this key. The two have to agree, or the stored position is
// never found again.
const TCHAR* const FramePositionKey = TEXT("EditorFrame");

// A bitmap name is one plain file name without its extension.
bool IsPlainBitmapName(const FString& Name)
{
    // The name is joined to a folder and ".png", so anything that could lead elsewhere is refused:
    // "New" passes, while "a/b", "..", "C:x" and an empty name do not.
    const std::u16string& S = Name.Str();
    return !S.empty() && S != u"." && S != u".." && S.find_first_of(u"/\\:") == std::u16string::npos;
}

// A menu item of the engine's, its label and help the editor's texts of their keys.
FEditorMenuItem& AddItem(FEditorMenu& Menu, int32 Id, const TCHAR* LabelKey, const TCHAR* HelpKey = TEXT(""),
                         EEditorMenuItemKind Kind = EEditorMenuItemKind::Normal)
{
    // The reference is to the item just added. Callers set bEnabled or bChecked through it at
    // once, before they add another item.
    return Menu.Append(Id, LocalizeUnrealEd(LabelKey), LocalizeUnrealEd(HelpKey), Kind);
}
} // namespace

// Worked out anew at each call, so a folder set later takes effect for the next bitmap. The result
// is empty when there is neither a set folder nor a resource folder.
FString WxEditorBitmapFolder()
{
    if (!BitmapFolderOverride().IsEmpty())
        return BitmapFolderOverride();
    const FString ResourceDir = WxFindEditorResourceDir();
    if (ResourceDir.IsEmpty())
        return FString();
    std::u16string S = ResourceDir.Str();
    // Trailing slashes go first, or the search below would find the last one and cut nothing off.
    // "Res/Editor/XRC/" becomes "Res/Editor/XRC".
    while (!S.empty() && (S.back() == u'/' || S.back() == u'\\'))
        S.pop_back();
    const size_t Slash = S.find_last_of(u"/\\");
    // Keeps the text up to and including the last slash: "Res/Editor/XRC" gives "Res/Editor/" and
    // so "Res/Editor/Bitmaps". With no slash at all the result is the relative "Bitmaps".
    return FString(S.substr(0, Slash == std::u16string::npos ? 0 : Slash + 1)) + TEXT("Bitmaps");
}

void WxSetEditorBitmapFolder(const FString& Folder)
{
    // Setting an empty folder brings back the one derived from the resource folder.
    BitmapFolderOverride() = Folder;
}

wxBitmap WxLoadEditorBitmap(const FString& Name)
{
    // The check comes before the path is built, so a refused name never reaches the file manager.
    if (!IsPlainBitmapName(Name))
    {
        GLog->Logf(NAME_Warning, TEXT("Not a bitmap name: \"%s\""), *Name);
        return wxBitmap();
    }
    const FString Path = WxEditorBitmapFolder() + TEXT("/") + Name + TEXT(".png");
    TArray<uint8> Bytes;
    if (!GFileManager->LoadFileToArray(Bytes, Path))
    {
        GLog->Logf(NAME_Warning, TEXT("Cannot read the bitmap %s"), *Path);
        return wxBitmap();
    }
    // wxImage reads PNG data just when a handler for it is registered, and it takes ownership of
    // the handler. The search first keeps repeated loads from adding more of them.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // The stream reads straight from Bytes without a copy, so Bytes has to live until LoadFile has
    // returned.
    wxMemoryInputStream Stream(Bytes.data(), Bytes.size());
    wxImage Image;
    if (!Image.LoadFile(Stream, wxBITMAP_TYPE_PNG))
    {
        GLog->Logf(NAME_Warning, TEXT("The bitmap %s is not a PNG"), *Path);
        return wxBitmap();
    }
    return wxBitmap(Image);
}

// Callers must check that Bar is not null, as CreateToolBar's result is used here directly.
void WxAddTools(wxToolBar* Bar, const FEditorToolBarData& Tools)
{
    for (const FEditorToolItem& Tool : Tools)
    {
        if (Tool.Kind == EEditorMenuItemKind::Separator || Tool.Id == 0)
        {
            Bar->AddSeparator();
            continue;
        }
        wxBitmap Bitmap = WxLoadEditorBitmap(Tool.BitmapName);
        // A tool whose picture is missing keeps its place and its command, with a 16 by 16 bitmap
        // standing in.
        if (!Bitmap.IsOk())
            Bitmap = wxBitmap(16, 16);
        const wxItemKind Kind = Tool.Kind == EEditorMenuItemKind::Radio   ? wxITEM_RADIO
                                : Tool.Kind == EEditorMenuItemKind::Check ? wxITEM_CHECK
                                                                          : wxITEM_NORMAL;
        Bar->AddTool(Tool.Id, ToWx(Tool.Label), Bitmap, ToWx(Tool.ToolTip), Kind);
    }
    // wx lays out the added tools at Realize, so it has to follow the last AddTool.
    Bar->Realize();
}

WxEditorFrame* GetEditorFrame()
{
    return GFrame;
}

// The window is not made here but in Create. Create calls the virtual Build methods, and from a
// constructor those calls would not reach a derived frame's overrides.
WxEditorFrame::WxEditorFrame() = default;

FWxGameEventTable& WxEditorFrame::GameEventRows()
{
    static FWxGameEventTable Table;
    return Table;
}

WxEditorFrame::~WxEditorFrame()
{
    // The children go while this is still the editor frame (their destroy
    // handlers clear its pointers).
    DestroyChildren();
    // The handle stays at -1 when Create failed or never ran. The registered callback captures
    // this frame, so it must not outlive it.
    if (RedrawHandle >= 0)
        GCallbackEvent().Unregister(RedrawHandle);
    // False after a normal close, where OnClose has done this already. It matters for a frame
    // deleted without a close event, whose idle tick would otherwise call into a dead object.
    if (GFrame == this)
    {
        GFrame = nullptr;
        WxEditor_SetIdleTick(nullptr);
    }
}

// The order counts: the window first, then GFrame, menus and tool bar, then the viewport with its
// client, and the idle tick last, when everything it touches exists.
bool WxEditorFrame::Create()
{
    int32 X = -1, Y = -1, W = -1, H = -1;
    // The four numbers are used just when a position was stored; otherwise wx places the frame and
    // the size is 1280 by 800.
    const bool bPlaced = FWindowPosManager::LoadPosition(FramePositionKey, X, Y, W, H);
    if (!wxMDIParentFrame::Create(nullptr, wxID_ANY, wxT("VendrakeEd"),
                                  bPlaced ? wxPoint(X, Y) : wxDefaultPosition,
                                  bPlaced ? wxSize(W, H) : wxSize(1280, 800)))
        return false;
    GFrame = this;
    GameRows.Install(this, GameEventRows());
    // The tabs fill the frame even beside other children (the editor modes'
    // bars), which the frame's own one-child layout leaves alone.
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& Event)
         {
             if (wxWindow* Client = GetClientWindow())
                 Client->SetSize(GetClientSize());
             // The skip lets wx's own size handling run as well.
             Event.Skip();
         });

    MenuData = FEditorMenuBar();
    // A virtual call: a derived frame's menus are in MenuData before the wx menu bar is made from
    // it. MenuData is kept, as OnMenuCommand updates the check mark in it.
    BuildMenuBar(MenuData);
    SetMenuBar(WxMakeMenuBar(MenuData));

    ToolData.clear();
    BuildMainToolBar(ToolData);
    MainToolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    WxAddTools(MainToolBar, ToolData);

    // The level viewport is an MDI child of its own (a tab on GTK).
    ViewportClient = std::make_unique<FEditorLevelViewportClient>();
    ViewportFrame = new wxMDIChildFrame(this, wxID_ANY, ToWx(LocalizeUnrealEd(TEXT("Perspective"))));
    LevelViewport = new WxLevelViewportWindow(ViewportFrame, wxID_ANY, ViewportClient.get());
    // The router is owned by neither window. Pushing it does not hand it over, so the destroy
    // handler below takes it off the view and deletes it.
    auto* Router = new FLevelViewportInputRouter(LevelViewport, ViewportClient.get());
    LevelViewport->PushEventHandler(Router);
    wxBoxSizer* Sizer = new wxBoxSizer(wxVERTICAL);
    Sizer->Add(LevelViewport, 1, wxEXPAND);
    ViewportFrame->SetSizer(Sizer);
    ViewportFrame->Bind(wxEVT_DESTROY,
                        [this, Router](wxWindowDestroyEvent& Event)
                        {
                            // Destroy events of child windows travel up to their parents, so this
                            // handler also hears of windows inside the tab. Without the test, the
                            // first such child to go would delete the router too early.
                            if (Event.GetEventObject() == ViewportFrame)
                            {
                                // The view goes with the frame: its router first.
                                if (LevelViewport)
                                    LevelViewport->RemoveEventHandler(Router);
                                delete Router;
                                // The tab can close while the frame stays open. TickEditor and the
                                // redraw callback test LevelViewport for null, so it has to be
                                // cleared here.
                                ViewportFrame = nullptr;
                                LevelViewport = nullptr;
                            }
                            Event.Skip();
                        });
    ViewportFrame->Show();
    // Lets code that knows nothing of this window ask for a redraw. The handle is kept for the
    // destructor to unregister.
    RedrawHandle = GCallbackEvent().Register(CALLBACK_RedrawAllViewports,
                                             [this](UObject*)
                                             {
                                                 if (LevelViewport)
                                                     LevelViewport->Draw();
                                             });

    // Bound without an id, so each menu and tool command arrives here. OnMenuCommand must skip the
    // ids it does not know, or no other handler would see them.
    Bind(wxEVT_MENU, &WxEditorFrame::OnMenuCommand, this);
    Bind(wxEVT_CLOSE_WINDOW, &WxEditorFrame::OnClose, this);
    WxEditor_SetIdleTick([this](float DeltaSeconds) { TickEditor(DeltaSeconds); });
    return true;
}

// The texts are keys for LocalizeUnrealEd, with their "&" as part of the key, and not the labels
// shown. Changing one here means changing it in the localized texts too.
void WxEditorFrame::BuildMenuBar(FEditorMenuBar& Bar)
{
    FEditorMenu& File = Bar.Append(LocalizeUnrealEd(TEXT("&File")));
    AddItem(File, IDM_NEW_MAP, TEXT("&New"));
    AddItem(File, IDM_OPEN, TEXT("&OpenE"));
    File.AppendSeparator();
    AddItem(File, IDM_SAVE_CURRENT_LEVEL, TEXT("&SaveCurrentLevel"));
    AddItem(File, IDM_SAVE_ALL, TEXT("SaveAll"));
    File.AppendSeparator();
    AddItem(File, IDM_IMPORT, TEXT("&ImportE"));
    File.AppendSeparator();
    AddItem(File, IDM_EXIT, TEXT("E&xit"));

    FEditorMenu& Edit = Bar.Append(LocalizeUnrealEd(TEXT("&Edit")));
    AddItem(Edit, IDM_UNDO, TEXT("&Undo"));
    AddItem(Edit, IDM_REDO, TEXT("&Redo"));
    Edit.AppendSeparator();
    AddItem(Edit, IDM_CUT, TEXT("Cu&t"));
    AddItem(Edit, IDM_COPY, TEXT("&Copy"));
    AddItem(Edit, IDM_PASTE, TEXT("&Paste"));
    Edit.AppendSeparator();
    AddItem(Edit, IDM_DUPLICATE, TEXT("Duplicate"));
    Edit.AppendSeparator();
    AddItem(Edit, IDM_DELETE, TEXT("Delete"));
    Edit.AppendSeparator();
    AddItem(Edit, IDM_SELECT_NONE, TEXT("SelectNone"));
    AddItem(Edit, IDM_SELECT_ALL, TEXT("SelectAll"));

    FEditorMenu& View = Bar.Append(LocalizeUnrealEd(TEXT("&View")));
    AddItem(View, IDM_VIEW_BROWSER, TEXT("GenericBrowser"));
    View.AppendSeparator();
    FEditorMenuItem& Realtime =
        AddItem(View, IDM_VIEW_REALTIME, TEXT("RealtimePreview"), TEXT(""), EEditorMenuItemKind::Check);
    // Create builds the menus before it makes ViewportClient, so the null test is needed and the
    // item starts unchecked.
    Realtime.bChecked = ViewportClient && ViewportClient->bRealtime;
    AddItem(View, IDM_VIEW_REDRAW, TEXT("RedrawViewports"));

    FEditorMenu& Tools = Bar.Append(LocalizeUnrealEd(TEXT("&Tools")));
    AddItem(Tools, IDM_REBUILD_ALL, TEXT("RebuildAll"));
    Tools.AppendSeparator();
    AddItem(Tools, IDM_ADD_PICKUP_LIGHTS, TEXT("AddPickupLights"));

    FEditorMenu& Help = Bar.Append(LocalizeUnrealEd(TEXT("&Help")));
    AddItem(Help, IDM_ABOUT, TEXT("&AboutUnrealEd"));
}

void WxEditorFrame::BuildMainToolBar(FEditorToolBarData& Tools)
{
    auto Tool = [&Tools](int32 Id, const TCHAR* Bitmap, const TCHAR* TipKey,
                         EEditorMenuItemKind Kind = EEditorMenuItemKind::Normal)
    {
        FEditorToolItem Item;
        Item.Id = Id;
        Item.BitmapName = Bitmap;
        Item.ToolTip = LocalizeUnrealEd(TipKey);
        Item.Kind = Kind;
        Tools.push_back(Item);
    };
    auto Separator = [&Tools]()
    {
        // Id keeps its default 0, which WxAddTools also takes for a separator.
        FEditorToolItem Item;
        Item.Kind = EEditorMenuItemKind::Separator;
        Tools.push_back(Item);
    };
    // The tools use the ids of the menu items. wx sends a tool click as the same event type as a
    // menu command, so OnMenuCommand serves both.
    Tool(IDM_NEW_MAP, TEXT("New"), TEXT("ToolTip_NewMap"));
    Tool(IDM_OPEN, TEXT("Open"), TEXT("ToolTip_OpenMap"));
    Tool(IDM_SAVE_ALL, TEXT("SaveAll"), TEXT("ToolTip_SaveAll"));
    Separator();
    Tool(IDM_UNDO, TEXT("Undo"), TEXT("ToolTip_Undo"));
    Tool(IDM_REDO, TEXT("Redo"), TEXT("ToolTip_Redo"));
    Separator();
    // wx makes one group of neighbouring radio tools, so these four have to stay together with no
    // other kind of tool between them.
    Tool(IDM_WIDGET_TRANSLATE, TEXT("WidgetTranslate"), TEXT("ToolTip_Translate"),
         EEditorMenuItemKind::Radio);
    Tool(IDM_WIDGET_ROTATE, TEXT("WidgetRotate"), TEXT("ToolTip_Rotate"), EEditorMenuItemKind::Radio);
    Tool(IDM_WIDGET_SCALE, TEXT("WidgetScale"), TEXT("ToolTip_Scale"), EEditorMenuItemKind::Radio);
    Tool(IDM_WIDGET_SCALE_NONUNIFORM, TEXT("WidgetScaleNonUniform"), TEXT("ToolTip_ScaleNonUniform"),
         EEditorMenuItemKind::Radio);
    Separator();
    Tool(IDM_VIEW_BROWSER, TEXT("Browser"), TEXT("ToolTip_GenericBrowser"));
    Tool(IDM_VIEW_REALTIME, TEXT("Realtime"), TEXT("ToolTip_Realtime"), EEditorMenuItemKind::Check);
}

void WxEditorFrame::BuildViewportContextMenu(FEditorMenu& Menu)
{
    AddItem(Menu, IDM_CUT, TEXT("Cu&t"));
    AddItem(Menu, IDM_COPY, TEXT("&Copy"));
    AddItem(Menu, IDM_PASTE, TEXT("&Paste"));
    AddItem(Menu, IDM_PASTE_HERE, TEXT("PasteHere"));
    // What follows depends on the selection.
    const int32 Selected = GEditor && GEditor->GetSelectedActors() ? GEditor->GetSelectedActors()->Num() : 0;
    // The count is read once while the menu is built, and the menu is built for each showing, so
    // the items match the selection at the moment of the click.
    AddItem(Menu, IDM_SELECTED_ACTOR_PROPERTIES, TEXT("ActorPropertiesE")).bEnabled = Selected > 0;
    Menu.AppendSeparator();
    AddItem(Menu, IDM_DUPLICATE, TEXT("Duplicate")).bEnabled = Selected > 0;
    AddItem(Menu, IDM_DELETE, TEXT("Delete")).bEnabled = Selected > 0;
    Menu.AppendSeparator();
    AddItem(Menu, IDM_SELECT_NONE, TEXT("SelectNone"));
}

void WxEditorFrame::ShowViewportContextMenu(const wxPoint& Pos)
{
    FEditorMenu Menu;
    BuildViewportContextMenu(Menu);
    std::unique_ptr<wxMenu> Popup(WxMakeMenu(Menu));
    // PopupMenu returns when the menu has closed, so the menu can be freed at the end of this
    // method.
    PopupMenu(Popup.get(), Pos);
}

bool WxEditorFrame::MenuFileOpenMap()
{
    FString Path;
    const FString MapsDir = FString::FromUtf8(GFileManager->ToNativePath(TEXT("..\\QuorGame\\Maps")));
    if (!appEditorFileDialog(false, LocalizeUnrealEd(TEXT("Open")), TEXT("Map (*.umap)|*.umap"), MapsDir,
                             Path) ||
        Path.IsEmpty())
        return false;
    // Tested after the dialog: without an editor the user can still choose a file, but nothing is
    // loaded and the result is false.
    if (!GEditor)
        return false;
    FString Error;
    // Maps load by name from the game's map folder.
    std::u16string Name = Path.Str();
    const size_t Slash = Name.find_last_of(u"/\\");
    // Both kinds of slash are accepted, whatever form the dialog gives: "C:\Maps\Arena.umap" and
    // "/maps/Arena.umap" both leave "Arena.umap". A path without a slash is used as it is.
    if (Slash != std::u16string::npos)
        Name = Name.substr(Slash + 1);
    if (!GEditor->LoadMap(UWorld::MapNameOf(FString(Name)), Error))
    {
        appMsgf(AMT_OK, TEXT("%s"), *Error);
        return false;
    }
    GEditor->RedrawLevelEditingViewports();
    return true;
}

// At most one browser is kept per frame: an open one is shown and raised, and no second one is
// made.
wxWindow* WxEditorFrame::OpenBrowser()
{
    if (BrowserWindow)
    {
        BrowserWindow->Show();
        BrowserWindow->Raise();
        return BrowserWindow;
    }
    // The maker may return null. Nothing is remembered then, and the next call asks it again.
    if (BrowserMaker())
        BrowserWindow = BrowserMaker()(this);
    else
    {
        // The generic browser in a tab of its own.
        wxMDIChildFrame* Child =
            new wxMDIChildFrame(this, wxID_ANY, ToWx(LocalizeUnrealEd(TEXT("GenericBrowser"))));
        wxBoxSizer* Sizer = new wxBoxSizer(wxVERTICAL);
        Sizer->Add(WxGenericBrowser::Make(Child), 1, wxEXPAND);
        Child->SetSizer(Sizer);
        Child->Show();
        BrowserWindow = Child;
    }
    // Forgets the window when it goes, so that the next call makes a new one and does not raise a
    // dead pointer. The object is compared because destroy events of its children come by here
    // too.
    if (BrowserWindow)
        BrowserWindow->Bind(wxEVT_DESTROY,
                            [this](wxWindowDestroyEvent& Event)
                            {
                                if (Event.GetEventObject() == BrowserWindow)
                                    BrowserWindow = nullptr;
                                Event.Skip();
                            });
    return BrowserWindow;
}

void WxEditorFrame::SetBrowserMaker(std::function<wxWindow*(WxEditorFrame* Parent)> Maker)
{
    // Takes effect the next time a browser has to be made; one that is already open stays.
    BrowserMaker() = std::move(Maker);
}

void WxEditorFrame::OnMenuCommand(wxCommandEvent& Event)
{
    // For commands the engine knows by text. Without an engine they do nothing, and what Exec
    // answers is not looked at.
    auto Send = [](const TCHAR* Cmd)
    {
        if (GEditor)
            GEditor->Exec(Cmd, nullptr);
    };
    switch (Event.GetId())
    {
        case IDM_NEW_MAP:
            if (GEditor)
                GEditor->NewMap();
            break;
        case IDM_OPEN:
            MenuFileOpenMap();
            break;
        case IDM_SAVE_CURRENT_LEVEL:
            Send(TEXT("MAP SAVE"));
            break;
        case IDM_SAVE_ALL:
            Send(TEXT("OBJ SAVEPACKAGES"));
            break;
        case IDM_IMPORT:
            Send(TEXT("MAP IMPORT"));
            break;
        case IDM_EXIT:
            // Goes through the close event, so OnClose stores the position as it does for the
            // window's own close button.
            Close();
            break;
        case IDM_UNDO:
            if (GEditor)
                GEditor->Undo();
            break;
        case IDM_REDO:
            if (GEditor)
                GEditor->Redo();
            break;
        case IDM_CUT:
            Send(TEXT("EDIT CUT"));
            break;
        case IDM_COPY:
            Send(TEXT("EDIT COPY"));
            break;
        case IDM_PASTE:
            Send(TEXT("EDIT PASTE"));
            break;
        case IDM_PASTE_HERE:
            Send(TEXT("EDIT PASTE TO=HERE"));
            break;
        case IDM_DUPLICATE:
            Send(TEXT("DUPLICATE"));
            break;
        case IDM_DELETE:
            Send(TEXT("DELETE"));
            break;
        case IDM_SELECT_NONE:
            if (GEditor && GEditor->GetSelectedActors())
            {
                // Done on the selection itself and not through Exec, so the redraw has to be asked
                // for here.
                GEditor->GetSelectedActors()->DeselectAll();
                GEditor->RedrawLevelEditingViewports();
            }
            break;
        case IDM_SELECT_ALL:
            Send(TEXT("ACTOR SELECT ALL"));
            break;
        case IDM_VIEW_BROWSER:
            OpenBrowser();
            break;
        case IDM_VIEW_REALTIME:
            if (ViewportClient)
            {
                // The client's flag is the one that counts; menu data, menu bar and tool bar are
                // copies of it. A click changes at most the control it came from, so all three are
                // set. Neither Check nor ToggleTool sends an event, so this does not call itself.
                ViewportClient->bRealtime = !ViewportClient->bRealtime;
                if (FEditorMenuItem* Item = MenuData.FindItem(IDM_VIEW_REALTIME))
                    Item->bChecked = ViewportClient->bRealtime;
                if (GetMenuBar())
                    GetMenuBar()->Check(IDM_VIEW_REALTIME, ViewportClient->bRealtime);
                if (MainToolBar)
                    MainToolBar->ToggleTool(IDM_VIEW_REALTIME, ViewportClient->bRealtime);
            }
            break;
        case IDM_VIEW_REDRAW:
            if (GEditor)
                GEditor->RedrawLevelEditingViewports();
            break;
        case IDM_REBUILD_ALL:
            Send(TEXT("MAP REBUILD"));
            break;
        case IDM_ADD_PICKUP_LIGHTS:
            Send(TEXT("ADDPICKUPLIGHTS"));
            break;
        case IDM_WIDGET_TRANSLATE:
        case IDM_WIDGET_ROTATE:
        case IDM_WIDGET_SCALE:
        case IDM_WIDGET_SCALE_NONUNIFORM:
            // Relies on the four ids being consecutive and in the same order as the widget modes:
            // IDM_WIDGET_ROTATE gives 13023 - 13022 = 1, so WM_Translate + 1, and the non-uniform
            // scale gives WM_Translate + 3.
            GEditorModeTools().SetWidgetMode(WM_Translate + (Event.GetId() - IDM_WIDGET_TRANSLATE));
            if (GEditor)
                GEditor->RedrawLevelEditingViewports();
            break;
        case IDM_ABOUT:
            appMsgf(AMT_OK, TEXT("VendrakeEd"));
            break;
        default:
            // Ids of a derived frame reach its own event table.
            Event.Skip();
            break;
    }
}

void WxEditorFrame::OnClose(wxCloseEvent& Event)
{
    // The rectangle of a maximized or minimized frame is not the one to restore, so the position
    // stored before is kept.
    if (!IsMaximized() && !IsIconized())
    {
        const wxRect Rect = GetRect();
        FWindowPosManager::SavePosition(FramePositionKey, Rect.x, Rect.y, Rect.width, Rect.height);
    }
    // wx destroys a closed frame some time after this event. The tick goes now, so that no idle
    // event in between runs the editor on a closing window.
    if (GFrame == this)
    {
        GFrame = nullptr;
        WxEditor_SetIdleTick(nullptr);
    }
    // The skip lets wx's default handling go on and destroy the frame.
    Event.Skip();
}

void WxEditorFrame::TickEditor(float DeltaSeconds)
{
    // The engine moves first, so the view then draws this tick's state and not the last one's.
    // Without realtime the view is drawn through the redraw callback instead.
    if (GEditor)
        GEditor->Tick(DeltaSeconds);
    if (ViewportClient)
    {
        ViewportClient->Tick(DeltaSeconds);
        if (ViewportClient->bRealtime && LevelViewport)
            LevelViewport->Draw();
    }
}
