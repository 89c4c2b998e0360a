// The classes of the game's editor packages.
#pragma once

// Makes the class objects of package "QuorEditor", the plan-data
// commandlets, the AI map and FBX camera imports, so that the editor and the commandlet runner find them by name.
void QuorEditor_RegisterClasses();
