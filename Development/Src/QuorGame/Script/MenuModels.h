// The menu models of the menu screens: 3D models shown in menus, known by
// their handle. Least bodies until the menu-model helpers land: no model is
// made, and each removal is kept in order so that its callers can be checked.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Removes the menu model of the handle (both forms destroy the model).
void MenuModel_Remove(int32 Handle);
void MenuModel_Remove2(int32 Handle);

// One removal: the handle and which form was called (1 or 2).
struct FMenuModelRemoval
{
    int32 Handle = -1;
    int32 Form = 0;
    bool operator==(const FMenuModelRemoval&) const = default;
};
// The removals so far, oldest first; tests empty it.
TArray<FMenuModelRemoval>& MenuModel_GetRemovals();
