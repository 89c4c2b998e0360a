// wx menus built from the editor's menu data.
#pragma once

#include "Platform/Editor/EditorMenu.h"

#include <wx/menu.h>

// A new menu with the items of Menu: labels and help as given, kinds,
// sub-menus, separators, enabled and checked states. The caller owns it.
wxMenu* WxMakeMenu(const FEditorMenu& Menu);
// A new menu bar of the bar's menus under their titles.
wxMenuBar* WxMakeMenuBar(const FEditorMenuBar& Bar);
