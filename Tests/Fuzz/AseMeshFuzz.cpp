// ASE mesh files from bytes, as the static mesh factory reads them: a file
// that reads gives finite triangles whose materials and imported normals stay
// inside their lists, the discard options drop exactly the colours and the
// normals, and a refused file names its fault and keeps nothing. What reads
// builds, with options from the file's last byte, into indices inside the
// vertices, every triangle drawn, and finite unit tangents.
// Seeds: the sample crate, a square with each of the game's sections, and
// files cut or with numbers past their counts.
#include "Platform/Editor/AseMesh.h"
#include "Platform/Engine/StaticMesh.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cmath>

namespace
{
bool _Finite(const FVector& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), true);
    (void)Ready;
    if (Size > (1u << 16))
        return 0;
    FAseMesh Mesh;
    FString Error;
    if (!ReadAseMeshBytes(Data, Size, {}, Mesh, Error))
    {
        FUZZ_CHECK(!Error.IsEmpty(), "a refused file names no fault");
        FUZZ_CHECK(Mesh.RawTriangles.empty() && Mesh.ImportedNormals.empty() && Mesh.MaterialNames.empty(),
                   "a refused file kept data");
        return 0;
    }
    const int32 NumMaterials = int32(Mesh.MaterialNames.size());
    for (const FStaticMeshTriangle& T : Mesh.RawTriangles)
    {
        FUZZ_CHECK(NumMaterials == 0 ? T.MaterialIndex == 0 : T.MaterialIndex >= 0 && T.MaterialIndex < NumMaterials,
                   "a triangle's material is outside the materials");
        FUZZ_CHECK(T.NumUVs >= 0 && T.NumUVs <= MaxStaticMeshTexCoords, "a triangle has too many channels");
        for (int32 K = 0; K < 3; ++K)
        {
            FUZZ_CHECK(_Finite(T.Vertices[K]), "a position is not finite");
            for (int32 C = 0; C < T.NumUVs; ++C)
                FUZZ_CHECK(std::isfinite(T.UVs[K][C].X) && std::isfinite(T.UVs[K][C].Y), "a UV is not finite");
        }
    }
    for (size_t I = 0; I < Mesh.ImportedNormals.size(); ++I)
    {
        const FStaticMeshImportedNormal& N = Mesh.ImportedNormals[I];
        FUZZ_CHECK(N.TriangleIndex < Mesh.RawTriangles.size(), "a normal record names no triangle");
        FUZZ_CHECK(I == 0 || N.TriangleIndex > Mesh.ImportedNormals[I - 1].TriangleIndex,
                   "normal records are out of triangle order");
        FUZZ_CHECK(_Finite(N.Normals[0]) && _Finite(N.Normals[1]) && _Finite(N.Normals[2]), "a normal is not finite");
    }

    FStaticMeshLODModel LOD;
    LOD.RawTriangles = Mesh.RawTriangles;
    LOD.ImportedNormals = Mesh.ImportedNormals;
    const uint8 Last = Size > 0 ? Data[Size - 1] : 0;
    const uint32 Options =
        MakeStaticMeshBuildOptions(ETangentCalculationMethod(Last & 1), (Last >> 1) & 7, (Last & 16) != 0);
    TArray<FString> Messages;
    BuildStaticMeshLOD(LOD, Options, TEXT("Fuzz"), Messages);
    FUZZ_CHECK(Messages.empty(), "the reader's normals did not fit the build");
    FUZZ_CHECK(LOD.Indices.size() == LOD.RawTriangles.size() * 3, "a triangle was not drawn");
    FString BuildError;
    FUZZ_CHECK(ValidateMeshIndices(LOD.Indices, LOD.Vertices.size(), 0, BuildError),
               "an index is past the vertices");
    uint32 Drawn = 0;
    for (const FStaticMeshSection& S : LOD.Sections)
    {
        FUZZ_CHECK(S.FirstIndex == Drawn * 3, "the sections do not follow each other");
        Drawn += S.NumTriangles;
    }
    FUZZ_CHECK(Drawn == LOD.RawTriangles.size(), "the sections do not hold every triangle");
    for (const FStaticMeshVertex& V : LOD.Vertices)
    {
        FUZZ_CHECK(_Finite(V.TangentX) && _Finite(V.TangentY) && _Finite(V.TangentZ),
                   "a tangent is not finite");
        FUZZ_CHECK(std::fabs(V.TangentX.Size() - 1.0f) < 1e-3f, "a tangent is not of unit length");
    }

    FAseMesh Discarded;
    FUZZ_CHECK(ReadAseMeshBytes(Data, Size, {true, true}, Discarded, Error), "the options refused a file");
    FUZZ_CHECK(Discarded.RawTriangles.size() == Mesh.RawTriangles.size(), "the options changed the triangles");
    FUZZ_CHECK(Discarded.ImportedNormals.empty(), "discarded normals were kept");
    for (const FStaticMeshTriangle& T : Discarded.RawTriangles)
        for (const FColor& C : T.Colors)
            FUZZ_CHECK(C == FColor(255, 255, 255, 255), "a discarded colour was kept");
    return 0;
}
