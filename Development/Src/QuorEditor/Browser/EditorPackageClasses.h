// The engine's "Editor" package as the game changed it: its class list holds
// the game's package tools, binary-to-package and language-replace
// commandlets and the FBX camera data factory, and its registrant goes on to
// the registrant of the game's editor commandlets.
#pragma once

#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"

// The package's rows (EditorClassList.h).
FClassList Editor_GetClassList();

// The class registrant of package "Editor": asks every built class of the
// list once, in order, then runs OrvoQuorEditor_RegisterCommandlets. None of
// these classes has natives: LookupCount goes on as it is. A second run
// changes nothing.
void Editor_RegisterClasses(int32& LookupCount);
// The same, the running count being the length of the native lookup list.
void Editor_RegisterClasses();
