// The class objects of the effect package.
#pragma once

#include "Platform/Core/CoreTypes.h"

class UClass;

// Makes every class object of package "VFX" that does not exist yet; a
// second call makes none. Answers how many classes the package lists.
int32 RegisterVFXClasses();
