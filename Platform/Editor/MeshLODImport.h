// Importing a file as a further level of detail (LOD) of an existing mesh:
// the options a mesh factory takes for it, the game's step that asks for
// them, and the import itself without any window. The commands with their
// dialogs are in Wx/WxMeshLODImport.h.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>

class UStaticMesh;
class USkeletalMesh;

// The mesh factories' import options (a static mesh takes all five, a
// skeletal mesh the two discards).
struct FMeshLODImportOptions
{
    bool bDiscardVertexColor = false;
    bool bDiscardVertexNormal = false;
    int32 ReferenceUVChannel = 0;
    bool bDiscardUVChannel = false;
    uint8 CalculationMethod = 0; // 0 "UE3", 1 "QUOR_0"
};

// Where the game adds its step to the LOD import commands.
struct FMeshLODImportHooks
{
    // Asks for the options (bStaticMesh: the UV-channel and tangent options
    // can be changed); false ends the command. Empty: the defaults are used.
    std::function<bool(bool bStaticMesh, FMeshLODImportOptions& InOutOptions)> ChooseOptions;
};
FMeshLODImportHooks& GetMeshLODImportHooks();

// Reads the ASE file with the options and makes it LOD LODIndex of Mesh:
// an existing LOD is replaced, LODIndex equal to the mesh's LOD count adds
// one. False with the cause, the mesh unchanged, when the file does not
// read or LODIndex is outside 0 to the LOD count.
bool ImportStaticMeshLOD(UStaticMesh* Mesh, const FString& File, int32 LODIndex,
                         const FMeshLODImportOptions& Options, FString& OutError);

// Imports the mesh file (glTF through MeshImport) as LOD LODIndex (1 to the
// mesh's LOD count) of Mesh. The new LOD's skeleton must be part of the
// mesh's: the same root ("LODRootNameIncorrect"), every bone in the mesh
// ("LODBoneDoesNotMatch") under the same parent ("LODBoneHasIncorrectParent"),
// and every socket's bone present ("LODMissingSocketBone"); the cause names
// the check's text and the bone. Its bone maps are turned into the mesh's
// bone indices. bDiscardVertexNormal replaces the file's normals with
// smoothed face normals; the vertex-colour discard has nothing to drop (the
// LOD keeps no colours). False with the cause, the mesh unchanged, otherwise.
bool ImportSkeletalMeshLOD(USkeletalMesh* Mesh, const FString& File, int32 LODIndex,
                           const FMeshLODImportOptions& Options, FString& OutError);

// The scale of an imported skeletal mesh: the file's export scale (1 for a
// file that gives none) divided by "DefaultExportScale" of the engine ini's
// section "Engine.SkeletalMesh"; a value that is missing, not positive or
// not finite counts as 1.
float GetSkeletalMeshImportScale(float FileExportScale = 1.0f);
