// The battle track kinds (callback, camera, death, effect, two-point
// effect, hit, nested timeline, window, ragdolls, point, mesh, sound, light,
// the closing fade, animation) registered with the object model, so that a
// timeline's text or package finds their classes in any program.
#pragma once

void RegisterBattleTrackKinds();
