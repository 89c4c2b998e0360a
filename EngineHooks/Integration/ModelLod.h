// The model LOD factor: how much later meshes switch to coarser LODs, from
// the engine object's "nSettingFieldCharModelLodLevel".
#pragma once

// 0.15, 0.4, 0.6, 0.8, 1, 2, 3, 4, 5 and 100 for the levels 0 to 9; 1 for
// any other level and without an engine object. Read at every call.
float GetModelLodFactor();
