// The generic browser: the packages in memory, the objects of the chosen
// package that a browser type lists (thumbnail, label
// lines, border colour), their right-click menus and commands, import
// through the factories, new assets and saving a package.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Editor/Wx/WxGameEventRows.h"

#include <wx/panel.h>

#include <functional>

class UFactory;
class UGenericBrowserType;
class UPackage;
class wxButton;
class wxMenu;
class wxTreeCtrl;
class wxTreeEvent;
class WxGenericBrowserThumbnails;

class WxGenericBrowser;

// The commands of the browser's own menus (File, Package).
enum EGenericBrowserMenuCommand : int32
{
    IDM_GB_PACKAGE_RENAME = 6027, // the chosen package's objects into a package of a new name
    IDM_GB_NEW_ASSET = 16307,     // NewAsset
    IDM_GB_IMPORT = 16308,        // Import
    IDM_GB_SAVE_PACKAGE = 16309,  // SaveSelectedPackage
};

// What a game adds to the browser: items of its menus and their handlers.
struct FGenericBrowserHooks
{
    // Adds to the menus once the browser has made them.
    std::function<void(FEditorMenuBar&)> ExtendMenus;
    // A command before the browser's own handling; true when handled.
    std::function<bool(WxGenericBrowser&, int32 Command)> HandleCommand;
};
FGenericBrowserHooks& GetGenericBrowserHooks();

class WxGenericBrowser : public wxPanel
{
public:
    // Window names of its parts (for event scripts): "PackageTree",
    // "Thumbnails", buttons "Import", "NewAsset", "SavePackage", "Refresh".
    // A right click on the package tree opens the browser's menus.
    WxGenericBrowser(wxWindow* Parent, wxWindowID Id = wxID_ANY);
    ~WxGenericBrowser() override;

    // Reads the packages and the listed objects again, keeping the chosen
    // package and the selection where they still exist.
    void RefreshBrowser();

    // The chosen tree node (a package); null when none.
    UObject* GetSelectedNode() const { return SelectedNode.Get(); }
    UPackage* GetSelectedPackage() const;
    // Chooses a package or group in the tree; false when it is not there.
    bool SelectNode(UObject* PackageOrGroup);

    // The objects listed for the chosen node, by name.
    const TArray<UObject*>& GetListedObjects() const { return Listed; }
    // The text lines under an object's thumbnail (its label renderer's).
    static TArray<FString> GetLabelLines(UObject* Object);
    static FColor GetBorderColor(UObject* Object);

    // Selection: into GEditor's selected objects (bAdd keeps the others).
    void SelectObject(UObject* Object, bool bAdd = false);
    TArray<UObject*> GetSelection() const;

    // The right-click menu of an object (its browser type's); null when it has none.
    wxMenu* MakeContextMenu(UObject* Object) const;
    // A command of the context menus on the selection (open editor with its
    // confirmation, properties, copy reference, rename, duplicate, delete,
    // export, refresh; a browser type's own id goes to InvokeCustomCommand).
    void ProcessCommand(int32 Command);
    // Double-click: the object editor through its browser type.
    void OpenObject(UObject* Object);

    // Import: asks for a file, then imports it. The object is named after
    // the file's stem in the chosen package; with none chosen, the package,
    // group and name are asked first (package "MyPackage" offered).
    bool Import();
    UObject* ImportFile(const FString& Path, UObject* Outer, const FString& Name, FString& OutError);

    // New asset: a dialog listing the new-asset factories by description,
    // then a name; the new object goes into the chosen package.
    bool NewAsset();
    UObject* CreateNewAsset(UFactory* Factory, UObject* Outer, const FString& Name, FString& OutError);

    // Saves the chosen package into the game tree (the file it came from,
    // or "<Name>.upk" in the first package search path for a new one), then
    // CALLBACK_PackageSaved; errors through the message box.
    bool SaveSelectedPackage();
    static FString GetPackageSavePath(UPackage* Package);

    // The text the last copy-reference put on the clipboard ("Class'Path'" lines).
    const FString& GetLastCopiedReference() const { return LastCopiedReference; }

    // Renames the selected object (asks for the new name); RenameObject does it.
    bool RenameObject(UObject* Object, const FString& NewName, FString& OutError);

    // The menus: "File" (new, import, save, "ExportE" and a separator) and
    // "Package" ("PackageRenameE"), with what the hooks added. Their
    // commands come back through wxEVT_MENU to ProcessCommand.
    const FEditorMenuBar& GetMenuBar() const { return MenuBar; }

    // Command 6027: asks for a package name in a string entry titled Title
    // (the "UnrealEd" text "PackageRenameE" when empty) with the chosen
    // package's name; Accept, when given, may refuse the name (telling the
    // designer why). Then RenamePackages on the chosen package: the clashes
    // in one message box, the editor's refresh callback, the browser
    // refreshed on the new package. False when no package is chosen, the
    // designer cancelled or Accept refused.
    bool RenameSelectedPackage(const FString& Title = FString(),
                               const std::function<bool(const FString&)>& Accept = {});
    // Moves the objects of Packages into the package NewName (made when
    // missing), each with what it holds, so that every object keeps its
    // group path and name. An object whose name is taken there stays where
    // it is, with an "Error_ObjectNameAlreadyExists" line in OutErrors.
    // False, with a line, for a name that cannot name a package.
    static bool RenamePackages(const TArray<UPackage*>& Packages, const FString& NewName,
                               TArray<FString>& OutErrors);

    // Where a new object of the package and group names goes: the package
    // (made when missing), or the group ("G" or "G.H", an object already in
    // it). Null for an empty package name, a group not there or a name that
    // an object other than a package holds.
    static UObject* FindNewObjectOuter(const FString& Package, const FString& Group);

    // Opens a browser in Parent (the editor frame's maker).
    static wxWindow* Make(wxWindow* Parent);

    // The game's rows of every browser.
    static FWxGameEventTable& GameEventRows();

private:
    friend class WxGenericBrowserThumbnails;
    void FillTree();
    void FillList();
    void OnTreeSelChanged(wxTreeEvent& Event);
    void OnButton(wxCommandEvent& Event);
    void OnMenu(wxCommandEvent& Event);
    void ShowContextMenu(UObject* Object, const wxPoint& Where);
    void ShowMenus(const wxPoint& Where);
    void BuildMenus();

    wxTreeCtrl* Tree = nullptr;
    WxGenericBrowserThumbnails* Thumbnails = nullptr;
    FEditorObjectRef SelectedNode;
    TArray<UObject*> Listed;
    TArray<int32> CallbackHandles;
    FString LastCopiedReference;
    FEditorMenuBar MenuBar;
    bool bFillingTree = false;
    FWxGameEventRowsHook GameRows;
};
