// The property window: a grid of an object's editable declared properties,
// grouped by the class that declares them, edited as text through
// appEditProperty; and the top-level frame that holds one.
#pragma once

#include "Platform/Editor/NotifyHook.h"
#include "Platform/Editor/PropertyEdit.h"
#include "Platform/Editor/Transactor.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include "Platform/Editor/EditorMenu.h"

#include <functional>

class wxPropertyGrid;
class wxPropertyGridEvent;
class wxPGProperty;
class wxCloseEvent;

// The id of the new-object menu's first class; the others follow.
inline constexpr int32 IDM_PROPWINDOW_NEW_OBJECT_FIRST = 12818;

// What an object row's new-object menu is made for.
struct FNewObjectMenuContext
{
    FProperty* Property = nullptr;       // the row's object property
    FProperty* ParentProperty = nullptr; // the row above it (a struct holding it); null at the top
    bool bSupportsCustomControls = false;
};

struct FPropertyWindowHooks
{
    // Whether Class stays in a new-object menu; empty: the whole list.
    std::function<bool(const FNewObjectMenuContext&, UClass*)> FilterNewObjectClass;
};
FPropertyWindowHooks& GetPropertyWindowHooks();

class WxPropertyWindow : public wxPanel
{
public:
    // Hook (may be null) hears of every edit with this window as the source.
    WxPropertyWindow(wxWindow* Parent, wxWindowID Id, FNotifyHook* InHook = nullptr);
    ~WxPropertyWindow() override;

    // Shows Object (null: nothing). bExpandCategories opens every row with
    // rows under it; bSorted orders the rows by name; bShowCategories puts
    // each class's rows under a category row (else one flat list);
    // bShowHiddenOnly lists the properties that are not editable instead,
    // read-only.
    void SetObject(UObject* Object, bool bExpandCategories, bool bSorted, bool bShowCategories,
                   bool bShowHiddenOnly = false);
    // The object shown; null once it has been freed.
    UObject* GetObject() const { return Shown.Get(); }

    // Reads every value again (rows are made again when an array changed
    // size). While frozen the reading waits for Thaw.
    void Refresh(bool bEraseBackground = true, const wxRect* Rect = nullptr) override;

    void SetNotifyHook(FNotifyHook* InHook) { Hook = InHook; }
    FNotifyHook* GetNotifyHook() const { return Hook; }
    wxPropertyGrid* GetGrid() const { return Grid; }

    // The grid row of a display path ("Count", "Offset.X", "Items[1]");
    // null when there is none.
    wxPGProperty* FindRow(const FString& DisplayPath) const;
    // Sets a row from text as the designer does (the grid's own change
    // path); false when the row is missing or the edit was refused.
    bool EditRow(const FString& DisplayPath, const FString& Text);
    // The row selected and its button pressed (an object row's new-object
    // menu); false when the row is missing or has no button.
    bool PressRowButton(const FString& DisplayPath);

    // The custom-control support of the window and all its rows (an editor
    // with controls of its own switches it on).
    void SetSupportsCustomControls(bool bOn) { bCustomControls = bOn; }
    bool SupportsCustomControls() const { return bCustomControls; }

    // The new-object menu of an editable object row (its button opens it):
    // every class that derives from the property's class and may be made in
    // place (not abstract, not hidden from drop-downs), in registration
    // order, as the hook filters them. Empty for other rows.
    TArray<UClass*> GetNewObjectClasses(const FString& DisplayPath) const;
    // Those classes by name, ids from IDM_PROPWINDOW_NEW_OBJECT_FIRST on.
    FEditorMenu MakeNewObjectMenu(const FString& DisplayPath) const;
    // The menu's command: a new object of the chosen class inside the shown
    // object, set into the row as an edit. Null when the command or the row
    // does not fit or the edit was refused (OutError says why).
    UObject* CreateNewObject(const FString& DisplayPath, int32 Command, FString& OutError);

protected:
    void DoThaw() override;

private:
    struct FRow
    {
        FPropertyNode Node;
        wxPGProperty* Property = nullptr;
    };
    class FForwardHook;

    void Rebuild();
    void AddRows(wxPGProperty* Parent, UObject* Object, const FPropertyNode& Node, bool bReadOnly);
    void ReadValues();
    bool RowsMatchObject() const;
    void OnChanging(wxPropertyGridEvent& Event);
    const FRow* FindRowData(const FString& DisplayPath) const;
    void ShowNewObjectMenu(size_t RowIndex);

    wxPropertyGrid* Grid = nullptr;
    FNotifyHook* Hook = nullptr;
    std::unique_ptr<FForwardHook> Forward;
    FEditorObjectRef Shown;
    bool bExpand = true;
    bool bSortRows = false;
    bool bCategories = true;
    bool bHiddenOnly = false;
    bool bPendingRefresh = false;
    bool bInRefresh = false;
    bool bCustomControls = false;
    FString NewObjectRow; // the row whose new-object menu is open
    TArray<FRow> Rows;
    TArray<int32> CallbackHandles;
};

// A top-level frame holding one property window, titled with the object's
// path and placed from the window position key "WxPropertyWindowFrame".
// Closing it saves its place, tells the hook NotifyDestroy(this) and
// destroys it.
class WxPropertyWindowFrame : public wxFrame
{
public:
    WxPropertyWindowFrame(wxWindow* Parent, wxWindowID Id, bool bShowToolBar = false,
                          FNotifyHook* InHook = nullptr);
    ~WxPropertyWindowFrame() override;

    WxPropertyWindow* GetPropertyWindow() const { return PropertyWindow; }
    // SetObject of the window, and the title from the object.
    void SetObject(UObject* Object, bool bExpandCategories, bool bSorted, bool bShowCategories,
                   bool bShowHiddenOnly = false);

private:
    void OnClose(wxCloseEvent& Event);

    WxPropertyWindow* PropertyWindow = nullptr;
    FNotifyHook* Hook = nullptr;
};

// Opens a new property window frame on Object (parent: the editor frame when
// there is one), expanded, unsorted, with categories, and shows it.
WxPropertyWindowFrame* WxOpenPropertyWindowFrame(UObject* Object);
// Makes GOpenPropertyWindowFrame (the browser types' way to a property
// window) open frames through WxOpenPropertyWindowFrame.
void WxInstallPropertyWindowOpener();
