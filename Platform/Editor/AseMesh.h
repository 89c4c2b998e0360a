// Static meshes from ASE text ("*3DSMAX_ASCIIEXPORT", the modelling tool's
// export), as the static mesh factory reads them: materials (a material's
// sub-materials stand in its place), each "*GEOMOBJECT"'s vertices, faces,
// smoothing groups and texture channels, and the game's four sections of
// corner normals and corner colours with alpha:
//   *QUOR_MESH_NVERTLIST { *QUOR_MESH_VERTNRM i x y z }
//   *QUOR_MESH_NFACELIST { *QUOR_MESH_NFACE f a b c }
//   *QUOR_MESH_CVERTLIST { *QUOR_MESH_VERTCOL i r g b a }
//   *QUOR_MESH_CFACELIST { *QUOR_MESH_CFACE f a b c }
// An object's colours reach its triangles only when its colour face list
// holds exactly one entry per face (else every corner is opaque white), its
// normals only when the normal face list does (one imported-normal record
// per triangle); the options can discard either.
//
// Positions and normals are taken as (x, -y, z), the file's right-handed
// space in the engine's left-handed one, corners in the file's order; V is
// flipped (1 - v). Objects named "UCX", "MCDCX", "UBX" or "USP" at the
// start are collision shapes: they add no triangles and their game sections
// are passed over. The engine's own normal and colour lists are passed over.
//
// The file is refused, with its line, when an entry's number or a face's
// corner is outside the count the file declared (vertices, faces, texture
// vertices and faces, materials) or outside the game's list it names, when
// a number is not finite, or when a block is left open. Nothing of a refused
// file is kept.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Engine/StaticMeshTriangle.h"

#include <string_view>

class UStaticMesh;

// The static mesh factory's import options (the import-LOD-model dialog's
// fields). The reader uses the two discards; the build the tangent options.
struct FAseImportOptions
{
    bool bDiscardVertexNormal = false;
    bool bDiscardVertexColor = false;
    bool bDiscardUVChannel = false;
    uint8 CalculationMethod = 0; // ETangentCalculationMethod: 0 "UE3", 1 "QUOR_0"
    int32 ReferenceUVChannel = 0;
};

// The build's options word of the tangent options (only the low 8 bits of
// the reference channel and the method are kept).
uint32 GetAseBuildOptions(const FAseImportOptions& Options);

struct FAseMesh
{
    TArray<FStaticMeshTriangle> RawTriangles; // every object's faces, in file order
    TArray<FStaticMeshImportedNormal> ImportedNormals;
    TArray<FString> MaterialNames; // per material index of the triangles
};

// Reads the text of an ASE file. False with the cause (and its line) in
// OutError, Out left empty, when the text is refused.
bool ReadAseMesh(std::u16string_view Text, const FAseImportOptions& Options, FAseMesh& Out, FString& OutError);
// The same from a file: text after a byte-order mark as it says, else in the
// system's code page.
bool ReadAseMeshFile(const FString& Path, const FAseImportOptions& Options, FAseMesh& Out, FString& OutError);
// The same from a file's bytes.
bool ReadAseMeshBytes(const uint8* Bytes, size_t Size, const FAseImportOptions& Options, FAseMesh& Out,
                      FString& OutError);

// Reads the ASE file at Path and builds it, with the tangent options, as LOD
// LODIndex of Mesh: that LOD is replaced, or added when LODIndex is the
// mesh's LOD count. The file's material names are found in the mesh's
// MaterialNames, or added there. False with the cause in OutError, and the
// mesh untouched, when the file is refused, holds no triangles or LODIndex
// is outside 0 to the LOD count. Mesh.Modify() is called before the change.
// The build's messages ("Crate:invalid vertex normal") are logged and shown
// in a box, except in unattended runs.
bool ImportAseMeshLOD(UStaticMesh& Mesh, int32 LODIndex, const FString& Path,
                      const FAseImportOptions& Options, FString& OutError);
