/*
 * Builds the editor's menus as data: a menu is an ordered list of items, an item may hold a shared
 * submenu, and a menu bar holds titled menus. Items enter a menu through InsertItem, which keeps
 * positions in range. Two lookups differ in reach: FindPosition sees one menu's own items, and
 * InsertAfter and Remove rest on it, while FindItem goes down into submenus, and Enable and Check
 * rest on that.
 */
#include "Platform/Editor/EditorMenu.h"

#include "Platform/Engine/Localization.h"

#include <algorithm>

FEditorMenuItem& FEditorMenu::InsertItem(int32 Position, FEditorMenuItem&& Item)
{
    // Positions out of range are pulled in: in a menu of 4 items, -3 becomes 0 and 99 becomes 4,
    // the end. The reference returned points into Items, so a later insertion or removal can
    // invalidate it.
    const int32 At = std::clamp(Position, 0, Num());
    return *Items.insert(Items.begin() + At, std::move(Item));
}

FEditorMenuItem& FEditorMenu::Append(int32 Id, const FString& Label, const FString& Help,
                                     EEditorMenuItemKind Kind)
{
    return Insert(Num(), Id, Label, Help, Kind);
}

void FEditorMenu::AppendSeparator()
{
    InsertSeparator(Num());
}

FEditorMenuItem& FEditorMenu::AppendSubMenu(int32 Id, const FString& Label,
                                            std::shared_ptr<FEditorMenu> SubMenu, const FString& Help)
{
    return InsertSubMenu(Num(), Id, Label, std::move(SubMenu), Help);
}

FEditorMenuItem& FEditorMenu::Insert(int32 Position, int32 Id, const FString& Label, const FString& Help,
                                     EEditorMenuItemKind Kind)
{
    FEditorMenuItem Item;
    Item.Kind = Kind;
    // A separator takes SeparatorId and drops the Id, Label and Help given.
    if (Kind == EEditorMenuItemKind::Separator)
    {
        Item.Id = SeparatorId;
        return InsertItem(Position, std::move(Item));
    }
    Item.Id = Id;
    Item.Label = Label;
    Item.Help = Help;
    // The item gets an empty menu of its own, to be filled through the item returned.
    if (Kind == EEditorMenuItemKind::SubMenu)
        Item.SubMenu = std::make_shared<FEditorMenu>(Label);
    return InsertItem(Position, std::move(Item));
}

void FEditorMenu::InsertSeparator(int32 Position)
{
    Insert(Position, SeparatorId, FString(), FString(), EEditorMenuItemKind::Separator);
}

FEditorMenuItem& FEditorMenu::InsertSubMenu(int32 Position, int32 Id, const FString& Label,
                                            std::shared_ptr<FEditorMenu> SubMenu, const FString& Help)
{
    FEditorMenuItem Item;
    Item.Id = Id;
    Item.Label = Label;
    Item.Help = Help;
    Item.Kind = EEditorMenuItemKind::SubMenu;
    // A menu passed in is shared, not copied, so later changes to it show here too. Null gives a
    // new empty one.
    Item.SubMenu = SubMenu ? std::move(SubMenu) : std::make_shared<FEditorMenu>(Label);
    return InsertItem(Position, std::move(Item));
}

FEditorMenuItem* FEditorMenu::InsertAfter(int32 AfterId, int32 Id, const FString& Label, const FString& Help,
                                          EEditorMenuItemKind Kind)
{
    const int32 Position = FindPosition(AfterId);
    // Tested before the addition: -1 + 1 would be 0 and put the item at the front.
    if (Position < 0)
        return nullptr;
    return &Insert(Position + 1, Id, Label, Help, Kind);
}

// Takes out the first item with this Id in this menu, not in its submenus; separators around it
// stay.
bool FEditorMenu::Remove(int32 Id)
{
    const int32 Position = FindPosition(Id);
    if (Position < 0)
        return false;
    Items.erase(Items.begin() + Position);
    return true;
}

int32 FEditorMenu::FindPosition(int32 Id) const
{
    // Separators are passed over, so looking for SeparatorId does not find one.
    for (int32 I = 0; I < Num(); ++I)
        if (!Items[I].IsSeparator() && Items[I].Id == Id)
            return I;
    return -1;
}

const FEditorMenuItem* FEditorMenu::FindItem(int32 Id) const
{
    // Goes depth first: an item is tested before its submenu, and that submenu before the next
    // item.
    for (const FEditorMenuItem& Item : Items)
    {
        if (Item.IsSeparator())
            continue;
        if (Item.Id == Id)
            return &Item;
        // A menu that directly holds itself would otherwise be searched without end.
        if (Item.SubMenu && Item.SubMenu.get() != this)
            if (const FEditorMenuItem* Found = static_cast<const FEditorMenu&>(*Item.SubMenu).FindItem(Id))
                return Found;
    }
    return nullptr;
}

FEditorMenuItem* FEditorMenu::FindItem(int32 Id)
{
    return const_cast<FEditorMenuItem*>(static_cast<const FEditorMenu*>(this)->FindItem(Id));
}

bool FEditorMenu::Enable(int32 Id, bool bEnable)
{
    // When several items share the Id, the first one found is changed and the others stay as they
    // are.
    FEditorMenuItem* Item = FindItem(Id);
    if (!Item)
        return false;
    Item->bEnabled = bEnable;
    return true;
}

bool FEditorMenu::Check(int32 Id, bool bCheck)
{
    FEditorMenuItem* Item = FindItem(Id);
    if (!Item)
        return false;
    Item->bChecked = bCheck;
    return true;
}

FEditorMenu& FEditorMenuBar::Append(const FString& Title)
{
    // The bar's shared pointer keeps the menu alive after the temporary is gone, and the menu does
    // not move when Menus grows, so the reference outlasts later appends.
    return *Append(Title, std::make_shared<FEditorMenu>(Title));
}

std::shared_ptr<FEditorMenu> FEditorMenuBar::Append(const FString& Title, std::shared_ptr<FEditorMenu> Menu)
{
    if (!Menu)
        Menu = std::make_shared<FEditorMenu>(Title);
    // Titles are not checked for duplicates; of two equal ones, FindMenu answers the first.
    Menus.emplace_back(Title, Menu);
    return Menu;
}

const FEditorMenu* FEditorMenuBar::FindMenu(const FString& Title) const
{
    for (const auto& [MenuTitle, Menu] : Menus)
        if (MenuTitle.Equals(Title))
            return Menu.get();
    return nullptr;
}

FEditorMenu* FEditorMenuBar::FindMenu(const FString& Title)
{
    return const_cast<FEditorMenu*>(static_cast<const FEditorMenuBar*>(this)->FindMenu(Title));
}

FEditorMenuItem* FEditorMenuBar::FindItem(int32 Id)
{
    for (auto& Entry : Menus)
        if (Entry.second)
            if (FEditorMenuItem* Item = Entry.second->FindItem(Id))
                return Item;
    return nullptr;
}

FString LocalizeUnrealEd(const FString& Key)
{
    if (Key.IsEmpty())
        return Key;
    // For the key "Duplicate" a missing text is "<?UnrealEd.UnrealEd.Duplicate?>"; the caller then
    // gets "Duplicate", which still reads as a label.
    const FString Text = Localize(TEXT("UnrealEd"), *Key, TEXT("UnrealEd"));
    // A missing text comes back as "<?Package.Section.Key?>".
    if (Text.Equals(FString::Printf(TEXT("<?UnrealEd.UnrealEd.%s?>"), *Key), ESearchCase::CaseSensitive))
        return Key;
    return Text;
}

void WxMBGenericBrowserContext::AppendCommonObjectItems()
{
    // Finding either item is taken to mean that the common ones are in already, so a second call
    // adds nothing.
    if (FindPosition(IDM_GB_PROPERTIES) >= 0 || FindPosition(IDM_GB_COPY_REFERENCE) >= 0)
        return;
    Append(IDM_GB_PROPERTIES, LocalizeUnrealEd(TEXT("PropertiesE")));
    AppendSeparator();
    Append(IDM_GB_COPY_REFERENCE, LocalizeUnrealEd(TEXT("CopyReference")));
    Append(IDM_GB_EXPORT, LocalizeUnrealEd(TEXT("ExportToFileE")));
    Append(IDM_GB_SHOW_REFERENCERS, LocalizeUnrealEd(TEXT("ShowReferencers")));
    AppendSeparator();
    Append(IDM_GB_DUPLICATE, LocalizeUnrealEd(TEXT("Duplicate")));
    Append(IDM_GB_RENAME, LocalizeUnrealEd(TEXT("RenameE")));
    Append(IDM_GB_DELETE, LocalizeUnrealEd(TEXT("Delete")));
}
