// Removing the menu models that windows own. The models live with the
// effects (VFX/Vorl/VFXMenuModels.h), which the window layer cannot reach;
// the effects install their destruction here, and where they are not part
// of the program no model exists to remove.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>

struct FMenuModelLinks
{
    // Destroys the model of a slot (MenuModel_Destroy).
    std::function<void(int32 Slot)> Destroy;
};
FMenuModelLinks& MenuModel_GetLinks();

// Both forms destroy the model of the slot; battle functions, answering 0.
int32 MenuModel_Remove(int32 Slot);
int32 MenuModel_Remove2(int32 Slot);
