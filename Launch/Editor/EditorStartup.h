// The editor program's start: what it registers before a commandlet runs.
#pragma once

// Registers the editor's classes, commandlets, sound classes and material
// hooks, then initialises every class.
void VendrakeEd_RegisterClasses();
