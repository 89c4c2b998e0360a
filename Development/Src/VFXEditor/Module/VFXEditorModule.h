// The effect editor package "VFXEditor": its class registrant and the
// package's (empty) name and native registration hooks. The game editor's
// registrant (QuorEditor_RegisterClasses) runs them at editor start-up.
#pragma once

#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"

#include <span>

// "VFXEditor" (the package's classes, VFXEditorClassList.h), then "VFX"
// (the module classes the package reaches; not run by the registrant).
std::span<const FClassList> VFXEditor_GetClassLists();

// Asks the accessor of every built class of "VFXEditor", in list order.
// The package appends no native lookup: LookupCount is left as it is.
void RegisterVFXEditorClasses(int32& LookupCount);
void RegisterVFXEditorClasses();

// The package's name and native registration: it has neither names nor
// natives of its own.
void RegisterVFXEditorNames();
void RegisterVFXEditorNatives(int32& LookupCount);
