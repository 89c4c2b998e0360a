// The classes of the game's editor packages.
#pragma once

// Makes the class objects of package "QuorEditor", the plan-data
// commandlets and the AI map import, so that the editor and the commandlet runner find them by name.
void QuorEditor_RegisterClasses();
