// Pad record and replay: the per-frame hooks the engine tick calls with the
// scaled frame time. They do nothing unless a take was started.
#pragma once

// Called every frame, record first, then replay; the replay hook may put the
// recorded frame's time step in place of TimeStep.
void KeyInfoRecord_Tick(float TimeStep);
void KeyInfoReplay_Tick(float& TimeStep);
