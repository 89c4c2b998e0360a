// The game's classes in the engine's "Engine" package, and the registrant
// that obtains them after the engine's own classes.
#pragma once

#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"

// The 86 game classes of package "Engine", in registration order.
FClassList GetEnginePackageGameClassList();

// Obtains every built class of the list in order; appends natives at
// LookupCount where the list has them, then the particle component's.
void RegisterEnginePackageGameClasses(int32& LookupCount);
// The same for the engine's registrant list: the running count is the
// length of the native lookup list.
void EnginePackageGameClassRegistrant();
