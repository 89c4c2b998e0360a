// The editor program's start: what it registers before a commandlet runs,
// and the editor's windows when no commandlet is named.
#pragma once

#include "Platform/Core/FString.h"

// Registers the editor's classes, commandlets, sound classes and material
// hooks, then initialises every class.
void VendrakeEd_RegisterClasses();

// Whether the command line opens the editor: no word, or switches only
// ("-map=...", "-open=..."). A first word that is not a switch names a
// commandlet.
bool VendrakeEd_OpensEditor(const FString& CmdLine);

// Inside the running wx application: makes the editor engine (GEditor), the
// game's editor frame and its browser, then applies the switches of CmdLine:
// "-map=<name>" loads the map, "-open=<Package.Object>" opens that object's
// editor through its browser type, "-script=<file>" plays an event script.
// False, with the reason logged, when the frame cannot be made; a map or
// object that fails is reported and the editor stays open.
bool VendrakeEd_OpenEditor(const FString& CmdLine);
// After the last window closed: the editor engine's exit. 0, or 1 when the
// start script failed.
int32 VendrakeEd_CloseEditor();
