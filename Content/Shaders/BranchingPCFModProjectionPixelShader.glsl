// Branching-PCF modulated-shadow projection: NUM_REFINING_SAMPLE_CHUNKS
// refining and NUM_EDGE_SAMPLE_CHUNKS edge chunks.
#include "ModShadowCommon.glsl"

// No shadow depth is bound: the projection leaves the scene lit.
float BranchingShadow() { return 1.0; }

void Main() { OutColor = ModShadowColor(BranchingShadow()); }
void HardwarePCFMain() { OutColor = ModShadowColor(BranchingShadow()); }
void Fetch4Main() { OutColor = ModShadowColor(BranchingShadow()); }
