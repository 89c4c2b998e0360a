// Menus as data: what an editor window's menus, menu bars and right-click
// menus hold. The wx layer turns them into wxMenu objects (WxMakeMenu); the
// logic here never sees a window.
#pragma once

#include "Platform/Core/FString.h"

#include <memory>
#include <utility>

class FEditorMenu;

enum class EEditorMenuItemKind
{
    Normal,
    Check,
    Radio,
    Separator,
    SubMenu,
};

struct FEditorMenuItem
{
    int32 Id = 0;
    FString Label;
    FString Help;
    EEditorMenuItemKind Kind = EEditorMenuItemKind::Normal;
    std::shared_ptr<FEditorMenu> SubMenu; // Kind SubMenu only
    bool bEnabled = true;
    bool bChecked = false;

    bool IsSeparator() const { return Kind == EEditorMenuItemKind::Separator; }
};

class FEditorMenu
{
public:
    // The id every separator carries (wx's wxID_SEPARATOR).
    static constexpr int32 SeparatorId = -2;

    FEditorMenu() = default;
    explicit FEditorMenu(const FString& InTitle) : Title(InTitle) {}
    virtual ~FEditorMenu() = default;

    // The item references answered stay valid until the next item is added or removed.
    FEditorMenuItem& Append(int32 Id, const FString& Label, const FString& Help = {},
                            EEditorMenuItemKind Kind = EEditorMenuItemKind::Normal);
    void AppendSeparator();
    FEditorMenuItem& AppendSubMenu(int32 Id, const FString& Label, std::shared_ptr<FEditorMenu> SubMenu,
                                   const FString& Help = {});

    // Position is clamped to 0..Num().
    FEditorMenuItem& Insert(int32 Position, int32 Id, const FString& Label, const FString& Help = {},
                            EEditorMenuItemKind Kind = EEditorMenuItemKind::Normal);
    void InsertSeparator(int32 Position);
    FEditorMenuItem& InsertSubMenu(int32 Position, int32 Id, const FString& Label,
                                   std::shared_ptr<FEditorMenu> SubMenu, const FString& Help = {});
    // Inserts right after the item AfterId of this menu; nothing is inserted
    // (nullptr) when this menu has no such item.
    FEditorMenuItem* InsertAfter(int32 AfterId, int32 Id, const FString& Label, const FString& Help = {},
                                 EEditorMenuItemKind Kind = EEditorMenuItemKind::Normal);

    // Removes the first item Id of this menu; false when there is none.
    bool Remove(int32 Id);
    void Clear() { Items.clear(); }

    // Position of the first item Id in this menu (not its sub-menus), -1 when none.
    // Separators are never found.
    int32 FindPosition(int32 Id) const;
    // The first item Id here or, depth first, in a sub-menu; nullptr when none.
    FEditorMenuItem* FindItem(int32 Id);
    const FEditorMenuItem* FindItem(int32 Id) const;

    // Enable/check the item Id wherever it is; false when there is none.
    bool Enable(int32 Id, bool bEnable);
    bool Check(int32 Id, bool bCheck);

    const TArray<FEditorMenuItem>& GetItems() const { return Items; }
    int32 Num() const { return int32(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }

    FString Title;

private:
    FEditorMenuItem& InsertItem(int32 Position, FEditorMenuItem&& Item);

    TArray<FEditorMenuItem> Items;
};

class FEditorMenuBar
{
public:
    // Adds a menu at the end and answers it.
    FEditorMenu& Append(const FString& Title);
    std::shared_ptr<FEditorMenu> Append(const FString& Title, std::shared_ptr<FEditorMenu> Menu);
    // The first menu with that title (letter case ignored); nullptr when none.
    FEditorMenu* FindMenu(const FString& Title);
    const FEditorMenu* FindMenu(const FString& Title) const;
    // The item Id in any menu.
    FEditorMenuItem* FindItem(int32 Id);

    TArray<std::pair<FString, std::shared_ptr<FEditorMenu>>> Menus;
};

// The editor's text of Key in section "UnrealEd"; the key itself when the
// lookup finds nothing (an empty key stays empty).
FString LocalizeUnrealEd(const FString& Key);

// The generic browser's command ids.
enum EGenericBrowserCommand : int32
{
    IDM_GB_OPEN_EDITOR = 13108,      // open the object editor of the selection
    IDM_GB_PROPERTIES = 13109,       // property window of the selection
    IDM_GB_REFRESH = 16224,          // refresh the browser
    IDM_GB_COPY_REFERENCE = 16301,   // the path name of the selection to the clipboard
    IDM_GB_EXPORT = 16302,           // export to a file
    IDM_GB_DUPLICATE = 16303,        // copy under a new package/group/name
    IDM_GB_RENAME = 16304,           // new package/group/name
    IDM_GB_DELETE = 16305,           // delete the selection
    IDM_GB_SHOW_REFERENCERS = 16306, // list the objects that refer to it
};

// The right-click menu of a kind of asset in the generic browser.
class WxMBGenericBrowserContext : public FEditorMenu
{
public:
    WxMBGenericBrowserContext() = default;

    // The items every asset has: properties, copy reference, export,
    // duplicate, rename, delete, show referencers. A menu that already holds
    // them is left as it is. Labels are the "UnrealEd" texts of their keys.
    void AppendCommonObjectItems();
};
