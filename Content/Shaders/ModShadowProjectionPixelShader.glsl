// Modulated-shadow projection with NUM_SAMPLE_CHUNKS chunks of four
// samples: hardware PCF, Fetch4 and manual entry points.
#include "ModShadowCommon.glsl"

// No shadow depth is bound: the projection leaves the scene lit.
float ProjectionShadow() { return 1.0; }

void Main() { OutColor = ModShadowColor(ProjectionShadow()); }
void HardwarePCFMain() { OutColor = ModShadowColor(ProjectionShadow()); }
void Fetch4Main() { OutColor = ModShadowColor(ProjectionShadow()); }
