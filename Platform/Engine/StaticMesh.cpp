/*
 * Loads, checks, builds and measures static meshes, and picks the LOD a component shows. On load,
 * the stream operators read each LOD and Validate then checks its ranges; a failure of either kind
 * empties the LOD list. Build goes the other way: it turns a LOD's raw triangles into bases,
 * smoothed corners, welded vertices and one run of indices per material, leaving the raw triangles
 * in place so that it can run again. Bounds are taken from LOD 0 after it has been rebuilt. A
 * component reads only the LOD count and the distance settings of its mesh, and copes with having
 * no mesh.
 */
#include "Platform/Engine/StaticMesh.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Engine/EngineHooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

IMPLEMENT_CLASS(UStaticMesh)
IMPLEMENT_CLASS(UStaticMeshComponent)

FStaticMeshHooks& GetStaticMeshHooks()
{
    // Constructed on the first call, so code that runs during static initialisation can already
    // fill the hooks in.
    static TNoDestroy<FStaticMeshHooks> Hooks;
    return Hooks.Get();
}

void UStaticMeshComponent::OnAttach(FSceneInterface* InScene)
{
    // An unset hook is skipped. A set one runs before the base class attaches, so it must not
    // count on anything Super::OnAttach does.
    if (const auto& Attach = GetStaticMeshHooks().Attach)
        Attach(*this);
    Super::OnAttach(InScene);
}

// Channel 0 lives in U and V, the later ones in ExtraUVs shifted down by one: channel 3 goes to
// ExtraUVs[2]. The index is used as given, so the caller keeps Channel within 0 to
// MaxStaticMeshTexCoords - 1.
void FStaticMeshVertex::SetUV(int32 Channel, const FVector2D& UV)
{
    if (Channel == 0)
    {
        U = UV.X;
        V = UV.Y;
    }
    else
        ExtraUVs[Channel - 1] = UV;
}

// The order here is the stored layout. Only UV channel 0 travels with the vertex, because the
// channel count belongs to the LOD, whose operator streams the extra channels after it knows that
// count.
static FArchive& operator<<(FArchive& Ar, FStaticMeshVertex& V)
{
    return Ar << V.Position << V.TangentZ << V.U << V.V << V.TangentX << V.TangentY << V.Color;
}
static FArchive& operator<<(FArchive& Ar, FStaticMeshSection& S)
{
    return Ar << S.FirstIndex << S.NumTriangles << S.MaterialIndex;
}
static FArchive& operator<<(FArchive& Ar, FStaticMeshTriangle& T)
{
    for (FVector& P : T.Vertices)
        Ar << P;
    Ar << T.NumUVs;
    // The count is checked before the loops below use it to index the fixed UV arrays. Resetting
    // it to 0 leaves a triangle whose count is in range even though the archive is now in error.
    if (T.NumUVs < 0 || T.NumUVs > MaxStaticMeshTexCoords)
    {
        Ar.SetError(FString::Printf(TEXT("a raw triangle with %d UV channels"), T.NumUVs));
        T.NumUVs = 0;
        return Ar;
    }
    // Stored corner by corner, all channels of one corner together: with two channels, six UV
    // pairs follow the count. Channels past the count are not stored.
    for (auto& Corner : T.UVs)
        for (int32 C = 0; C < T.NumUVs; ++C)
            Ar << Corner[C];
    for (FColor& Color : T.Colors)
        Ar << Color;
    return Ar << T.MaterialIndex << T.SmoothingMask;
}
static FArchive& operator<<(FArchive& Ar, FStaticMeshImportedNormal& N)
{
    Ar << N.TriangleIndex;
    for (FVector& Normal : N.Normals)
        Ar << Normal;
    return Ar;
}
// The count comes after the vertices in the stream, so the extra UVs form a block of their own
// behind it. With NumTexCoords 3 that block holds two pairs per vertex; with 1 it is empty.
static FArchive& operator<<(FArchive& Ar, FStaticMeshLODModel& L)
{
    Ar << L.Vertices << L.Indices << L.Sections << L.NumTexCoords;
    if (L.NumTexCoords < 1 || L.NumTexCoords > MaxStaticMeshTexCoords)
    {
        Ar.SetError(FString::Printf(TEXT("a LOD with %d UV channels"), L.NumTexCoords));
        L.NumTexCoords = 1;
        return Ar;
    }
    for (FStaticMeshVertex& V : L.Vertices)
        for (int32 C = 1; C < L.NumTexCoords && !Ar.IsError(); ++C)
            Ar << V.ExtraUVs[C - 1];
    return Ar << L.RawTriangles << L.ImportedNormals;
}

// Stops at the first bad index and reports that one. Indices count from zero, so with 4 vertices
// index 3 passes and index 4 fails; an empty index list passes for any vertex count.
bool ValidateMeshIndices(const TArray<uint32>& Indices, size_t NumVertices, int32 LODIndex, FString& OutError)
{
    for (uint32 I : Indices)
        if (I >= NumVertices)
        {
            OutError =
                FString::Printf(TEXT("LOD %d: index %u past %d vertices"), LODIndex, I, int32(NumVertices));
            return false;
        }
    return true;
}

// LODModels is not registered as a property; Serialize carries it by hand after the base class has
// done its part.
void UStaticMesh::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UStaticMesh, MaterialNames, CPF_Edit);
    VDK_PROPERTY(UStaticMesh, BoundsRadius, CPF_Edit);
    VDK_PROPERTY(UStaticMesh, LODDistanceRatio, CPF_Edit);
    VDK_PROPERTY(UStaticMesh, LODMaxRange, CPF_Edit);
}

void UStaticMesh::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar << LODModels;
    FString Error;
    // Validation runs only on data that was read without error, and turns its finding into an
    // archive error. The test below must come after it, so that a read error and a failed
    // validation both end in an empty LOD list.
    if (Ar.IsLoading() && !Ar.IsError() && !Validate(Error))
        Ar.SetError(FString::Printf(TEXT("static mesh %s: %s"), *GetPathName(), *Error));
    if (Ar.IsLoading() && Ar.IsError())
        LODModels.clear(); // nothing half read stays
}

bool UStaticMesh::Validate(FString& OutError) const
{
    for (size_t L = 0; L < LODModels.size(); ++L)
    {
        const FStaticMeshLODModel& M = LODModels[L];
        if (!ValidateMeshIndices(M.Indices, M.Vertices.size(), int32(L), OutError))
            return false;
        // The sum is made in 64 bits because 32 would wrap: 1431655766 triangles need 4294967298
        // indices, which would come out as 2 and pass. A section ending exactly at the last index
        // is accepted.
        for (const FStaticMeshSection& S : M.Sections)
            if (uint64(S.FirstIndex) + uint64(S.NumTriangles) * 3 > M.Indices.size())
            {
                OutError = FString::Printf(TEXT("LOD %d: a section lies past the indices"), int32(L));
                return false;
            }
        if (M.NumTexCoords < 1 || M.NumTexCoords > MaxStaticMeshTexCoords)
        {
            OutError = FString::Printf(TEXT("LOD %d: %d UV channels"), int32(L), M.NumTexCoords);
            return false;
        }
        // The material limit matches the build, which stores a section's material in 16 bits. Zero
        // UV channels are allowed in a raw triangle, though a LOD needs at least one.
        for (const FStaticMeshTriangle& T : M.RawTriangles)
            if (T.NumUVs < 0 || T.NumUVs > MaxStaticMeshTexCoords || T.MaterialIndex < 0 ||
                T.MaterialIndex > 65535)
            {
                OutError = FString::Printf(TEXT("LOD %d: a raw triangle with %d UV channels and material %d"),
                                           int32(L), T.NumUVs, T.MaterialIndex);
                return false;
            }
    }
    return true;
}

void UStaticMeshComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UStaticMeshComponent, StaticMesh, CPF_Edit);
    VDK_PROPERTY(UStaticMeshComponent, ForcedLodModel, CPF_Edit);
}

// ForcedLodModel counts from one, and zero or less means nothing is forced. With three LODs, 2
// gives index 1 and 9 is held at index 2. Without a mesh or LODs the result is 0, which then names
// no existing LOD.
int32 UStaticMeshComponent::GetLODIndex() const
{
    const int32 NumLODs = StaticMesh ? int32(StaticMesh->LODModels.size()) : 0;
    if (NumLODs == 0 || ForcedLodModel <= 0)
        return 0;
    return Min(ForcedLodModel - 1, NumLODs - 1);
}

// A forced LOD wins over distance. Otherwise the range is cut into equal steps, one per LOD: with
// 4 LODs, a factor of 1 and range times ratio 1000, a distance of 600 scales to 2.4 and gives LOD
// 2, while anything from 750 on gives LOD 3.
int32 UStaticMeshComponent::ChooseLOD(float Distance) const
{
    const int32 NumLODs = StaticMesh ? int32(StaticMesh->LODModels.size()) : 0;
    if (ForcedLodModel > 0)
        return NumLODs > 0 ? Min(ForcedLodModel - 1, NumLODs - 1) : 0;
    if (NumLODs <= 1)
        return 0;
    // Range x ratio is a single-precision value before the factor scales it,
    // and so is the scaled distance before it is truncated.
    const float RangeRatio = StaticMesh->LODMaxRange * StaticMesh->LODDistanceRatio;
    // The factor times range x ratio is kept in double on purpose: the product
    // of two floats is exact there and adds no rounding of its own.
    const double Denominator = double(appGetModelLodFactor()) * double(RangeRatio);
    // Written as a negated comparison so that NaN also ends here, along with a zero or negative
    // range. The test on the scaled distance below works the same way.
    if (!(Denominator > 0.0))
        return 0;
    const float Scaled = float(double(NumLODs) / Denominator * double(Distance));
    if (!(Scaled >= 1.0f))
        return 0;
    // The upper limit is compared as a float before the cast, since converting an infinite or very
    // large float to int32 is undefined.
    return Scaled >= float(NumLODs - 1) ? NumLODs - 1 : int32(Scaled);
}

// ---- The build from raw triangles ----

uint32 MakeStaticMeshBuildOptions(ETangentCalculationMethod CalculationMethod, int32 ReferenceUVChannel,
                                  bool bDiscardUVChannel)
{
    // Method from bit 24 up, reference channel in bits 16 to 23, discard flag in bit 0: method
    // value 1, channel 2 and discard give 0x01020001. The mask keeps the channel out of the
    // method's bits. BuildStaticMeshLOD unpacks the same layout, so both must change together.
    return uint32(CalculationMethod) << 24 | (uint32(ReferenceUVChannel) & 0xFFu) << 16 |
           (bDiscardUVChannel ? 1u : 0u);
}

namespace
{
constexpr float PointsAreSame = 0.002f;    // corners this close are at one position
constexpr float NormalsAreSame = 0.00002f; // basis components this close weld
constexpr float UVsAreSame = 1.0f / 1024.0f;
constexpr float MinVectorSize = 0.0001f;

// Normalised, or unchanged when shorter than MinVectorSize.
FVector _NormalOrSame(const FVector& V)
{
    const float Size = V.Size();
    return Size >= MinVectorSize ? V / Size : V;
}

// A sort key that orders every value (NaN goes last and equals nothing).
float _Key(float X)
{
    // A raw NaN would break the ordering that std::sort and std::multimap rely on. Mapped to
    // infinity it sorts consistently, and the exact comparison that follows each lookup still
    // rejects it, as any comparison with NaN is false.
    return std::isnan(X) ? INFINITY : X;
}

// A test per axis, not a distance, and not transitive: with X at 0, 0.0015 and 0.003 the middle
// point matches both others, yet they do not match each other. Results of welding can therefore
// depend on the order of the vertices.
bool _SamePoint(const FVector& A, const FVector& B)
{
    return Abs(A.X - B.X) <= PointsAreSame && Abs(A.Y - B.Y) <= PointsAreSame &&
           Abs(A.Z - B.Z) <= PointsAreSame;
}

bool _SameVector(const FVector& A, const FVector& B)
{
    return Abs(A.X - B.X) <= NormalsAreSame && Abs(A.Y - B.Y) <= NormalsAreSame &&
           Abs(A.Z - B.Z) <= NormalsAreSame;
}

bool _SameUV(const FVector2D& A, const FVector2D& B)
{
    return Abs(A.X - B.X) <= UVsAreSame && Abs(A.Y - B.Y) <= UVsAreSame;
}

// Both coordinates a whole number apart, up to 1/1024 (the remainder keeps
// the difference's sign).
bool _UVsTile(const FVector2D& A, const FVector2D& B)
{
    return Abs(std::fmod(B.X - A.X, 1.0f)) <= UVsAreSame && Abs(std::fmod(B.Y - A.Y, 1.0f)) <= UVsAreSame;
}

// Two unit vectors perpendicular to N (and each other).
void _AxesAround(const FVector& N, FVector& OutX, FVector& OutY)
{
    // The helper axis is X when N points mostly along Z, else Z, so it is never parallel to N. For
    // N = (0,0,1) this gives (1,0,0) and (0,1,0). A zero N still yields two perpendicular axes,
    // (0,0,1) and, through the fallback, (0,1,0).
    const FVector Axis = Abs(N.Z) > Abs(N.X) && Abs(N.Z) > Abs(N.Y) ? FVector(1, 0, 0) : FVector(0, 0, 1);
    OutX = (Axis - N * (N | Axis)).SafeNormal();
    if (OutX.IsZero())
        OutX = FVector(1, 0, 0);
    OutY = (N ^ OutX).SafeNormal();
    if (OutY.IsZero())
        OutY = FVector(0, 1, 0);
}

// One triangle's own basis, before smoothing. It copies the reference UVs because discarding a
// channel later shifts the triangle's UV array, while smoothing must still compare the UVs the
// tangents came from.
struct FTriangleBasis
{
    FVector TangentX, TangentY, Normal;
    bool bMirrored = false;    // (TangentX ^ TangentY) points away from the normal
    FVector2D ReferenceUVs[3]; // the UVs the tangents were made from
};

// Double precision for the triangle's basis: corners or UVs far apart or
// close together give neither infinities nor lost directions.
struct FVector3d
{
    double X = 0, Y = 0, Z = 0;

    FVector3d(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    explicit FVector3d(const FVector& V) : X(V.X), Y(V.Y), Z(V.Z) {}
    FVector3d operator-(const FVector3d& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    FVector3d operator*(double S) const { return {X * S, Y * S, Z * S}; }
    FVector3d operator^(const FVector3d& V) const
    {
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    // Its direction at unit length; zero when it has none.
    FVector Direction() const
    {
        // Dividing by the largest component first keeps the squares from overflowing or vanishing.
        // (3,4,0) becomes (0.75,1,0) with size 1.25, hence (0.6,0.8,0).
        const double Largest = std::max({std::fabs(X), std::fabs(Y), std::fabs(Z)});
        if (!(Largest > 0.0) || !std::isfinite(Largest))
            return FVector();
        const double SX = X / Largest, SY = Y / Largest, SZ = Z / Largest;
        const double Size = std::sqrt(SX * SX + SY * SY + SZ * SZ);
        return FVector(float(SX / Size), float(SY / Size), float(SZ / Size));
    }
};

// The face normal and the tangents along U and V of the reference channel
// (Channel when the triangle has it, else channel 0).
FTriangleBasis _TriangleBasis(const FStaticMeshTriangle& T, int32 Channel)
{
    FTriangleBasis B;
    const int32 C = Channel < T.NumUVs ? Channel : 0;
    for (int32 K = 0; K < 3; ++K)
        B.ReferenceUVs[K] = T.UVs[K][C];
    const FVector3d P0(T.Vertices[0]);
    const FVector3d P1 = FVector3d(T.Vertices[1]) - P0;
    const FVector3d P2 = FVector3d(T.Vertices[2]) - P0;
    // The operand order fixes which side is the front. Corners (0,0,0), (1,0,0), (0,1,0) give the
    // normal (0,0,-1); swapping the operands would turn every face around.
    B.Normal = (P2 ^ P1).Direction();
    const double U1 = double(B.ReferenceUVs[1].X) - B.ReferenceUVs[0].X;
    const double V1 = double(B.ReferenceUVs[1].Y) - B.ReferenceUVs[0].Y;
    const double U2 = double(B.ReferenceUVs[2].X) - B.ReferenceUVs[0].X;
    const double V2 = double(B.ReferenceUVs[2].Y) - B.ReferenceUVs[0].Y;
    // Zero when the three UVs lie on a line, so no tangent direction can be derived and the axes
    // around the normal stand in. UVs (0,0), (1,0), (0,1) give 1.
    const double Det = U1 * V2 - U2 * V1;
    FVector TangentX, TangentY;
    if (Det != 0.0 && std::isfinite(Det))
    {
        // Only the directions are kept: the sign of the determinant, not its size.
        const double Sign = Det > 0.0 ? 1.0 : -1.0;
        // Solves edge = dU * TangentX + dV * TangentY for both edges, without the division by the
        // determinant. With the UVs (0,0), (1,0), (0,1), TangentX follows the first edge and
        // TangentY the second.
        TangentX = ((P1 * V2 - P2 * V1) * Sign).Direction();
        TangentY = ((P2 * U1 - P1 * U2) * Sign).Direction();
    }
    if (TangentX.IsZero() || TangentY.IsZero())
        _AxesAround(B.Normal, TangentX, TangentY);
    B.TangentX = TangentX;
    B.TangentY = TangentY;
    B.bMirrored = ((TangentX ^ TangentY) | B.Normal) < 0.0f;
    return B;
}

// The corners of a LOD's triangles ordered along X, to find the corners at
// one position.
class FCornerIndex
{
public:
    // Keeps a reference to the triangles, so they must outlive the index and their positions must
    // not change. A corner is packed as triangle * 3 + corner: 17 is corner 2 of triangle 5.
    explicit FCornerIndex(const TArray<FStaticMeshTriangle>& InTriangles) : Triangles(InTriangles)
    {
        Sorted.reserve(Triangles.size() * 3);
        for (uint32 T = 0; T < Triangles.size(); ++T)
            for (uint32 K = 0; K < 3; ++K)
                Sorted.push_back({_Key(Triangles[T].Vertices[K].X), T * 3 + K});
        std::sort(Sorted.begin(), Sorted.end());
    }

    // Every triangle with a corner at P, once each, with its first such corner.
    void TrianglesAt(const FVector& P, TArray<std::pair<uint32, int32>>& Out) const
    {
        Out.clear();
        const float X = _Key(P.X);
        // The sort only narrows the search to a band in X; _SamePoint then checks all three axes.
        // Starting at packed corner 0 includes every corner that has the lowest X of the band.
        auto It =
            std::lower_bound(Sorted.begin(), Sorted.end(), std::pair<float, uint32>(X - PointsAreSame, 0u));
        for (; It != Sorted.end() && It->first <= X + PointsAreSame; ++It)
        {
            const uint32 T = It->second / 3;
            const int32 K = int32(It->second % 3);
            if (_SamePoint(Triangles[T].Vertices[K], P))
                Out.push_back({T, K});
        }
        // Sorting by triangle, then corner, puts a triangle's lowest matching corner first, which
        // is the one unique keeps. It also fixes the order in which the caller adds up the bases.
        std::sort(Out.begin(), Out.end());
        Out.erase(std::unique(Out.begin(), Out.end(),
                              [](const auto& A, const auto& B) { return A.first == B.first; }),
                  Out.end());
    }

private:
    const TArray<FStaticMeshTriangle>& Triangles;
    TArray<std::pair<float, uint32>> Sorted;
};

// The vertices of a LOD, found again by their values.
class FVertexWelder
{
public:
    // Works on the caller's array by reference. The map starts empty, so vertices already in the
    // array would not be found; the build passes an empty one.
    FVertexWelder(TArray<FStaticMeshVertex>& InVertices, int32 InNumTexCoords)
        : Vertices(InVertices), NumTexCoords(InNumTexCoords)
    {
    }

    // Returns the index of a stored vertex that matches, or appends V. On a match V's own values
    // are dropped and the earlier vertex stands for both. The map holds indices, not pointers, so
    // the array may reallocate as it grows.
    uint32 Add(const FStaticMeshVertex& V)
    {
        const float X = _Key(V.Position.X);
        for (auto It = ByX.lower_bound(X - PointsAreSame); It != ByX.end() && It->first <= X + PointsAreSame;
             ++It)
            if (Same(Vertices[It->second], V))
                return It->second;
        const uint32 Index = uint32(Vertices.size());
        Vertices.push_back(V);
        ByX.emplace(X, Index);
        return Index;
    }

private:
    bool Same(const FStaticMeshVertex& A, const FStaticMeshVertex& B) const
    {
        // Colours must match exactly, the rest within its tolerance. Comparing both tangents and
        // the normal keeps hard edges and mirrored UV seams as separate vertices.
        if (!_SamePoint(A.Position, B.Position) || !_SameVector(A.TangentX, B.TangentX) ||
            !_SameVector(A.TangentY, B.TangentY) || !_SameVector(A.TangentZ, B.TangentZ) ||
            A.Color != B.Color)
            return false;
        for (int32 C = 0; C < NumTexCoords; ++C)
            if (!_SameUV(A.GetUV(C), B.GetUV(C)))
                return false;
        return true;
    }

    TArray<FStaticMeshVertex>& Vertices;
    int32 NumTexCoords;
    std::multimap<float, uint32> ByX;
};
} // namespace

void BuildStaticMeshLOD(FStaticMeshLODModel& LOD, uint32 Options, const FString& MeshName,
                        TArray<FString>& OutMessages)
{
    const auto Method = ETangentCalculationMethod(Options >> 24);
    const int32 ReferenceChannel = int32((Options >> 16) & 0xFFu);
    const bool bDiscardUVChannel = (Options & 1u) != 0;
    const size_t NumTriangles = LOD.RawTriangles.size();

    // Which imported normals each triangle takes; one that names no triangle
    // drops them all.
    TArray<int32> ImportedNormalOf(NumTriangles, INDEX_NONE);
    bool bInvalidNormal = false;
    // When two records name the same triangle, the later one wins. One bad index undoes the
    // assignments made before it too, so a LOD uses its imported normals as a whole or not at all.
    for (size_t R = 0; R < LOD.ImportedNormals.size(); ++R)
    {
        const uint16 T = LOD.ImportedNormals[R].TriangleIndex;
        if (T >= NumTriangles)
        {
            std::fill(ImportedNormalOf.begin(), ImportedNormalOf.end(), INDEX_NONE);
            bInvalidNormal = true;
            break;
        }
        ImportedNormalOf[T] = int32(R);
    }

    // The bases come from the raw triangles as they are; the discard works
    // on a copy, so a second build of the same raw triangles gives the same.
    TArray<FStaticMeshTriangle> Triangles = LOD.RawTriangles;
    // Build does not call Validate, so the counts are bounded here before they index the UV
    // arrays.
    for (FStaticMeshTriangle& T : Triangles)
        T.NumUVs = Clamp(T.NumUVs, 0, MaxStaticMeshTexCoords);
    TArray<FTriangleBasis> Bases(NumTriangles);
    for (size_t T = 0; T < NumTriangles; ++T)
        Bases[T] = _TriangleBasis(Triangles[T], ReferenceChannel);
    if (bDiscardUVChannel)
        for (FStaticMeshTriangle& T : Triangles)
        {
            // A triangle keeps its last remaining channel, and one that lacks the reference
            // channel is left as it is.
            if (T.NumUVs <= 1 || T.NumUVs <= ReferenceChannel)
                continue;
            // Later channels move down one and the discarded pair goes to the freed slot past the
            // new count. Discarding channel 1 of A, B, C leaves A, C as the two live channels,
            // with B behind them.
            for (auto& Corner : T.UVs)
            {
                const FVector2D Discarded = Corner[ReferenceChannel];
                for (int32 C = ReferenceChannel; C + 1 < T.NumUVs; ++C)
                    Corner[C] = Corner[C + 1];
                Corner[T.NumUVs - 1] = Discarded;
            }
            --T.NumUVs;
        }

    // Smoothing: each corner sums the bases of the triangles at its position
    // that share a smoothing group with it (its own always). The tangents
    // join only when the method's test passes, on the UVs the bases were
    // made from.
    struct FCornerBasis
    {
        FVector TangentX, TangentY, Normal;
    };
    TArray<std::array<FCornerBasis, 3>> Corners(NumTriangles);
    const FCornerIndex Index(Triangles);
    TArray<std::pair<uint32, int32>> Neighbours;
    for (size_t I = 0; I < NumTriangles; ++I)
    {
        const FStaticMeshTriangle& T = Triangles[I];
        const FTriangleBasis& Own = Bases[I];
        for (int32 K = 0; K < 3; ++K)
        {
            FCornerBasis Sum{FVector(), FVector(), FVector()};
            Index.TrianglesAt(T.Vertices[K], Neighbours);
            for (auto [J, M] : Neighbours)
            {
                // The lookup reports the lowest matching corner, which need not be K when two
                // corners of this triangle coincide, so its own corner is put back. Taking this
                // branch also skips the mask test: a triangle with mask 0 still gets its own
                // normal and is flat shaded.
                if (J == I)
                    M = K;
                else if ((Triangles[J].SmoothingMask & T.SmoothingMask) == 0)
                    continue;
                const FTriangleBasis& Other = Bases[J];
                // Normals join whenever the smoothing groups allow it, whatever the tangent test
                // says. Each is of unit length, so a small triangle weighs as much as a large one.
                Sum.Normal += Other.Normal;
                const FVector2D& UV = Own.ReferenceUVs[K];
                const FVector2D& OtherUV = Other.ReferenceUVs[M];
                // QUOR_0 accepts UVs a whole tile apart but refuses faces turned almost fully away
                // from each other (beyond about 172 degrees). The other branch demands equal UVs
                // and equal handedness, so tangents do not cancel across a mirrored seam.
                const bool bTangents = Method == ETangentCalculationMethod::QUOR_0
                                           ? (Other.Normal | Own.Normal) > -0.99f && _UVsTile(UV, OtherUV)
                                           : Other.bMirrored == Own.bMirrored && _SameUV(UV, OtherUV);
                if (bTangents)
                {
                    Sum.TangentX += Other.TangentX;
                    Sum.TangentY += Other.TangentY;
                }
            }
            FCornerBasis& Corner = Corners[I][size_t(K)];
            Corner.TangentX = _NormalOrSame(Sum.TangentX);
            Corner.TangentY = _NormalOrSame(Sum.TangentY);
            Corner.Normal = _NormalOrSame(Sum.Normal);
            // An imported normal replaces the smoothed one, while the tangents still come from the
            // smoothed sums. One that is too short becomes zero instead of an arbitrary direction.
            if (ImportedNormalOf[I] != INDEX_NONE)
            {
                const FVector3d Imported(LOD.ImportedNormals[size_t(ImportedNormalOf[I])].Normals[K]);
                const double Size =
                    std::sqrt(Imported.X * Imported.X + Imported.Y * Imported.Y + Imported.Z * Imported.Z);
                Corner.Normal = Size >= MinVectorSize ? Imported.Direction() : FVector();
            }
            // The tangents made orthonormal to the normal.
            const FVector N = Corner.Normal;
            // X loses its part along N first, then Y loses its parts along N and the finished X,
            // so X must come first. With N = (0,0,1), a tangent (0.6,0,0.8) becomes (1,0,0). Y is
            // projected rather than made from N ^ X, which keeps the handedness of mirrored UVs.
            FVector X = (Corner.TangentX - N * (N | Corner.TangentX)).SafeNormal();
            FVector Y =
                (Corner.TangentY - N * (N | Corner.TangentY) - X * (X | Corner.TangentY)).SafeNormal();
            // X is zero when the tangents cancelled out or ran along the normal; both axes are
            // then made anew. If only Y is lost, the cross product completes the frame.
            if (X.IsZero())
                _AxesAround(N.IsZero() ? Own.Normal : N, X, Y);
            else if (Y.IsZero())
                Y = (N ^ X).SafeNormal();
            Corner.TangentX = X;
            Corner.TangentY = Y;
        }
    }

    // Vertices and indices, the triangles in sections by material.
    int32 NumTexCoords = 1;
    // The LOD takes the largest count among its triangles, at least 1. Triangles with fewer
    // channels leave the others of their vertices unset by the loop below.
    for (const FStaticMeshTriangle& T : Triangles)
        NumTexCoords = Max(NumTexCoords, T.NumUVs);
    TArray<uint32> Order(NumTriangles);
    for (size_t T = 0; T < NumTriangles; ++T)
        Order[T] = uint32(T);
    // Sorting brings each material into one run, hence one section; stability keeps the raw order
    // inside it. Materials 1, 0, 1, 0 give the order 1, 3, 0, 2 and sections starting at indices 0
    // and 6.
    std::stable_sort(Order.begin(), Order.end(),
                     [&](uint32 A, uint32 B)
                     { return Triangles[A].MaterialIndex < Triangles[B].MaterialIndex; });
    FStaticMeshLODModel Built;
    Built.NumTexCoords = NumTexCoords;
    FVertexWelder Welder(Built.Vertices, NumTexCoords);
    for (uint32 I : Order)
    {
        const FStaticMeshTriangle& T = Triangles[I];
        const uint16 Material = uint16(Clamp(T.MaterialIndex, 0, 65535));
        if (Built.Sections.empty() || Built.Sections.back().MaterialIndex != Material)
        {
            FStaticMeshSection Section;
            Section.FirstIndex = uint32(Built.Indices.size());
            Section.MaterialIndex = Material;
            Built.Sections.push_back(Section);
        }
        ++Built.Sections.back().NumTriangles;
        for (int32 K = 0; K < 3; ++K)
        {
            const FCornerBasis& Corner = Corners[I][size_t(K)];
            FStaticMeshVertex V;
            V.Position = T.Vertices[K];
            V.TangentX = Corner.TangentX;
            V.TangentY = Corner.TangentY;
            V.TangentZ = Corner.Normal;
            V.Color = T.Colors[K];
            for (int32 C = 0; C < T.NumUVs; ++C)
                V.SetUV(C, T.UVs[K][C]);
            // One welder serves the whole LOD, so triangles of different sections can share a
            // vertex.
            Built.Indices.push_back(Welder.Add(V));
        }
    }
    // The results replace the old ones only now, after the last Add, because the welder refers to
    // Built.Vertices. RawTriangles and ImportedNormals are not touched.
    LOD.Vertices = std::move(Built.Vertices);
    LOD.Indices = std::move(Built.Indices);
    LOD.Sections = std::move(Built.Sections);
    LOD.NumTexCoords = NumTexCoords;
    // Reported but not fatal: the LOD has been built with its computed normals.
    if (bInvalidNormal)
        OutMessages.push_back(FString::Printf(TEXT("%s:invalid vertex normal"), *MeshName));
}

// LODs without raw triangles keep the vertices and indices they have. Messages are logged in
// either case and appended to OutMessages when it is given, after whatever it already holds.
void UStaticMesh::Build(uint32 Options, TArray<FString>* OutMessages)
{
    TArray<FString> Messages;
    for (size_t L = 0; L < LODModels.size(); ++L)
    {
        FStaticMeshLODModel& LOD = LODModels[L];
        if (LOD.RawTriangles.empty())
            continue;
        BuildStaticMeshLOD(LOD, Options, GetName(), Messages);
        if (L == 0)
            UpdateBounds();
    }
    for (const FString& Message : Messages)
        warnf(TEXT("%s"), *Message);
    if (OutMessages)
        OutMessages->insert(OutMessages->end(), Messages.begin(), Messages.end());
}

// The radius is measured from the mesh's origin, not from the middle of its vertices: a farthest
// vertex at (3,4,0) gives 5. Only LOD 0 counts, and without LODs or vertices the radius is 0.
void UStaticMesh::UpdateBounds()
{
    float Radius = 0.0f;
    if (!LODModels.empty())
        for (const FStaticMeshVertex& V : LODModels[0].Vertices)
            Radius = Max(Radius, V.Position.Size());
    BoundsRadius = Radius;
}
