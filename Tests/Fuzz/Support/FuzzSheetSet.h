// A small sheet set installed as the loaded one: a work sheet with saved
// members of several types and a design sheet, for the readers that write
// into sheets (the save file, the work-sheet exchange).
#pragma once

#include "Platform/Core/FName.h"

class UObject;
class UQuorPlanDataBase;

// A new set of those sheets inside Outer.
UQuorPlanDataBase* Fuzz_MakeSheetSet(UObject* Outer, FName Name = NAME_None);

// Made once, rooted and installed; the same set on every call.
UQuorPlanDataBase* Fuzz_InstallSheetSet();
