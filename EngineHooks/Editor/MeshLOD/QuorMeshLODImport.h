// The game's step in the static mesh editor's and the AnimSet viewer's
// import mesh LOD commands.
#pragma once

struct FMeshLODImportOptions;

// Shows WxDlgImportLODModel (its UV-channel options enabled for a static
// mesh) and, on OK, copies its five values into Options; false on Cancel.
bool QuorEditor_ChooseLODImportOptions(bool bStaticMesh, FMeshLODImportOptions& Options);

// Puts the step into the commands (GetMeshLODImportHooks); once at start-up.
void InstallQuorMeshLODImportHooks();
