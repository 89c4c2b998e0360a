// The editor's main window: an MDI parent with the engine's menus and main
// tool bar (built as data first, so a derived frame can add to them), the
// level viewport and a slot for the generic browser.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/Wx/WxGameEventRows.h"

#include <wx/bitmap.h>
#include <wx/mdi.h>

#include <functional>
#include <memory>

class WxLevelViewportWindow;
class FEditorLevelViewportClient;
class wxToolBar;

// The engine's ids of the frame's menus and tools.
enum EEditorFrameId : int32
{
    IDM_NEW_MAP = 6001,
    IDM_OPEN = 6003,
    IDM_SAVE_CURRENT_LEVEL = 6004,
    IDM_SAVE_ALL = 6005,
    IDM_IMPORT = 6006,
    IDM_EXIT = 6007,
    IDM_UNDO = 6050,
    IDM_REDO = 6051,
    IDM_CUT = 6054,
    IDM_COPY = 6055,
    IDM_PASTE = 6056,
    IDM_PASTE_HERE = 6058,
    IDM_DUPLICATE = 6059,
    IDM_DELETE = 6060,
    IDM_SELECT_NONE = 6066,
    IDM_SELECT_ALL = 6067,
    IDM_VIEW_BROWSER = 6100,
    IDM_VIEW_REALTIME = 6101,
    IDM_VIEW_REDRAW = 6102,
    IDM_WIDGET_TRANSLATE = 13022,
    IDM_WIDGET_ROTATE = 13023,
    IDM_WIDGET_SCALE = 13024,
    IDM_WIDGET_SCALE_NONUNIFORM = 13025,
    IDM_REBUILD_ALL = 13030,
    IDM_ADD_PICKUP_LIGHTS = 13036,
    IDM_ABOUT = 6200,
    IDM_SELECTED_ACTOR_PROPERTIES = 16243,
};

// One entry of a tool bar: a tool, or a separator (Id 0).
struct FEditorToolItem
{
    int32 Id = 0;
    FString Label;
    // Name of the bitmap in the editor's bitmap folder.
    FString BitmapName;
    FString ToolTip;
    EEditorMenuItemKind Kind = EEditorMenuItemKind::Normal;
};
using FEditorToolBarData = TArray<FEditorToolItem>;

// The folder of the editor's named tool bitmaps: "Bitmaps" beside the
// editor's XRC folder, unless set.
FString WxEditorBitmapFolder();
void WxSetEditorBitmapFolder(const FString& Folder);
// "<folder>/<Name>.png"; an empty, unreadable or unsafe name gives an invalid
// bitmap (a warning is logged).
wxBitmap WxLoadEditorBitmap(const FString& Name);
// Adds the tools to Bar in order (a separator for a separator or Id 0; a
// blank picture for a bitmap that does not load), then realizes it.
void WxAddTools(wxToolBar* Bar, const FEditorToolBarData& Tools);

class WxEditorFrame : public wxMDIParentFrame
{
public:
    WxEditorFrame();
    ~WxEditorFrame() override;

    // Makes the window: menus, tool bar, level viewport and browser slot, at
    // the stored position of "EditorFrame" (top-level only).
    virtual bool Create();

    // The engine's menus, in order; a derived frame calls this and adds.
    virtual void BuildMenuBar(FEditorMenuBar& Bar);
    // The main tool bar's entries.
    virtual void BuildMainToolBar(FEditorToolBarData& Tools);
    // The level viewport's right-click menu, built anew each time.
    virtual void BuildViewportContextMenu(FEditorMenu& Menu);
    // Builds the context menu and shows it at Pos (client coordinates of the
    // frame) with the frame as its parent; destroyed afterwards.
    void ShowViewportContextMenu(const wxPoint& Pos);

    // File > Open: the open-file dialog titled with the editor text "Open",
    // then the chosen map loaded into the editor world. Returns when the map
    // is open (true) or the dialog was cancelled or the map refused (false).
    bool MenuFileOpenMap();

    const FEditorMenuBar& GetMenuData() const { return MenuData; }
    const FEditorToolBarData& GetToolBarData() const { return ToolData; }
    wxToolBar* GetMainToolBar() const { return MainToolBar; }
    WxLevelViewportWindow* GetLevelViewport() const { return LevelViewport; }
    // The browser docked in the frame (null until one is opened).
    wxWindow* GetBrowserWindow() const { return BrowserWindow; }
    // View > Browser and the start open the generic browser in a tab of
    // its own, or what this maker makes instead (null restores the default).
    static void SetBrowserMaker(std::function<wxWindow*(WxEditorFrame* Parent)> Maker);
    wxWindow* OpenBrowser();

    // The game's rows of every editor frame.
    static FWxGameEventTable& GameEventRows();

protected:
    void OnMenuCommand(wxCommandEvent& Event);
    void OnClose(wxCloseEvent& Event);
    // The editor tick (the application's idle tick, at the editor's frame
    // rate): the editor engine, then the realtime viewport drawn.
    void TickEditor(float DeltaSeconds);

    FEditorMenuBar MenuData;
    FEditorToolBarData ToolData;
    wxToolBar* MainToolBar = nullptr;
    wxMDIChildFrame* ViewportFrame = nullptr;
    WxLevelViewportWindow* LevelViewport = nullptr;
    wxWindow* BrowserWindow = nullptr;
    std::unique_ptr<FEditorLevelViewportClient> ViewportClient;
    int32 RedrawHandle = -1;
    FWxGameEventRowsHook GameRows;
};

// The editor's frame while one exists.
WxEditorFrame* GetEditorFrame();
