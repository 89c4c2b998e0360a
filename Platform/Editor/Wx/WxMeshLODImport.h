// The editors' import mesh LOD commands, with the engine's dialogs and the
// game's options step (GetMeshLODImportHooks) between them.
#pragma once

#include "Platform/Core/FString.h"

class UStaticMesh;
class USkeletalMesh;
class wxWindow;

// The engine's LOD level choice ("ChooseLODLevel", caption "LODLevel:") over
// Levels; the index chosen, INDEX_NONE when cancelled.
int32 WxChooseLODLevel(const TArray<FString>& Levels, wxWindow* Parent = nullptr);

// The static mesh editor's command: the file dialog ("ASE files|*.ase",
// "ImportMeshLOD"), the options step (UV options enabled), the level
// ("1" to "3"), the import and "LODImportSuccessful". True when a LOD was
// imported; a cancel at any step, or a failure (its message shown), leaves
// the mesh as it was.
bool WxImportStaticMeshLOD(UStaticMesh* Mesh, wxWindow* Parent = nullptr);

// The AnimSet viewer's command: the file dialog (glTF), the level (1 to the
// mesh's LOD count), then the options step (UV options disabled), the
// import and "LODImportSuccessful". True when a LOD was imported; a cancel
// at any step, or a failure (its message shown), leaves the mesh as it was.
bool WxImportSkeletalMeshLOD(USkeletalMesh* Mesh, wxWindow* Parent = nullptr);
