// Which of the engine's emitter and module classes the game particle
// editor's menus offer: the effect sprite emitter as the only new emitter,
// the type-data classes without the engine's own mesh and trail kinds, and
// the category submenus without the axis-lock module. WxVFXMBCascadeBkg and
// WxVFXMBCascadeEmitterBkg build their items from these.
#pragma once

#include "Platform/Editor/Cascade/CascadeMenus.h"

class UClass;

// Whether the new-emitter items offer Class: exactly the effect sprite emitter.
bool VFXCascadeOffersEmitterClass(UClass* Class);

// The type-data and module entries of ModuleClasses (positions are list
// positions): every type-data class whose default object is a particle
// module, except the engine's mesh kinds (the game's mesh and morph kinds
// stay) and the engine's trail and trail-2 kinds; every other class as a
// module entry. Labels are "New_F" with the class description.
FCascadeModuleEntryLists BuildVFXCascadeModuleLists(const TArray<UClass*>& ModuleClasses);
// The lists of the engine's module class list, built on the first call of
// the process (later calls answer the same lists).
FCascadeModuleEntryLists& GetVFXCascadeModuleLists();

// Whether a category submenu offers ModuleClass: its default object is a
// particle module and not an orientation-axis-lock module.
bool VFXCascadeOffersCategoryModule(UClass* ModuleClass);
