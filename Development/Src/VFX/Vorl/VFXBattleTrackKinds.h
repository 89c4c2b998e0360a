// The battle track kinds (callback, camera, death, effect, two-point
// effect, hit, nested timeline, window, ragdolls) registered with the object
// model, so that a timeline's text or package finds their classes in any
// program.
#pragma once

void RegisterBattleTrackKinds();
