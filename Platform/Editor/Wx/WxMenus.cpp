/*
 * Builds wx menus from the editor's menu data by walking the items in order and appending each to
 * a new wx menu, with recursion for sub-menus and one such walk for each title of a menu bar.
 */
#include "Platform/Editor/Wx/WxMenus.h"

#include "Platform/Editor/Wx/WxEditorApp.h"

namespace
{
wxItemKind _Kind(EEditorMenuItemKind Kind)
{
    switch (Kind)
    {
        case EEditorMenuItemKind::Check:
            return wxITEM_CHECK;
        case EEditorMenuItemKind::Radio:
            return wxITEM_RADIO;
        default:
            return wxITEM_NORMAL;
    }
}
} // namespace

wxMenu* WxMakeMenu(const FEditorMenu& Menu)
{
    wxMenu* Out = new wxMenu;
    for (const FEditorMenuItem& Item : Menu.GetItems())
    {
        wxMenuItem* Made;
        if (Item.Kind == EEditorMenuItemKind::Separator)
        {
            // A separator has no wx item to set up, so the loop moves on before the check and
            // enable steps read Made.
            Out->AppendSeparator();
            continue;
        }
        if (Item.Kind == EEditorMenuItemKind::SubMenu)
        {
            // A sub-menu item without data gets an empty menu. Append hands Sub to Out, so
            // deleting the outermost menu frees the nested ones too.
            wxMenu* Sub = Item.SubMenu ? WxMakeMenu(*Item.SubMenu) : new wxMenu;
            Made = Out->Append(Item.Id, ToWx(Item.Label), Sub, ToWx(Item.Help));
        }
        else
            Made = Out->Append(Item.Id, ToWx(Item.Label), ToWx(Item.Help), _Kind(Item.Kind));
        // A radio item is checked by checking another of its group; the
        // group's first stays checked when the data checks none.
        if (Item.Kind == EEditorMenuItemKind::Check ||
            (Item.Kind == EEditorMenuItemKind::Radio && Item.bChecked))
            Made->Check(Item.bChecked);
        if (!Item.bEnabled)
            Made->Enable(false);
    }
    return Out;
}

wxMenuBar* WxMakeMenuBar(const FEditorMenuBar& Bar)
{
    wxMenuBar* Out = new wxMenuBar;
    // A title without a menu still gets an empty one, so positions in the wx bar match those in
    // Bar.Menus.
    for (const auto& [Title, Menu] : Bar.Menus)
        Out->Append(Menu ? WxMakeMenu(*Menu) : new wxMenu, ToWx(Title));
    return Out;
}
