/*
 * Checks how raw triangles become drawable LODs: tangent and normal smoothing, UV channels,
 * imported normals, welding, sections, bounds and serialization. Most tests make small triangles
 * by hand, pass them to Build, which fills a LOD and runs BuildStaticMeshLOD, and read the result
 * through Corner, which follows the index buffer. Seam supplies two triangles with a known fold
 * and UV jump, and TwoChannels one triangle whose tangent tells which channel was used. The later
 * tests go through UStaticMesh itself, building in place and then passing the mesh through
 * RoundTrip.
 */
#include "Platform/Engine/StaticMesh.h"

#include "Platform/Core/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr float Pi = 3.14159265f;

// UVs are indexed by corner first and channel second. Only channel 0 is filled and counted here; a
// test that needs more sets it afterwards.
FStaticMeshTriangle Triangle(FVector P0, FVector P1, FVector P2, FVector2D UV0, FVector2D UV1, FVector2D UV2,
                             uint32 SmoothingMask = 1)
{
    FStaticMeshTriangle T;
    T.Vertices[0] = P0;
    T.Vertices[1] = P1;
    T.Vertices[2] = P2;
    T.UVs[0][0] = UV0;
    T.UVs[1][0] = UV1;
    T.UVs[2][0] = UV2;
    T.NumUVs = 1;
    T.SmoothingMask = SmoothingMask;
    return T;
}

// Two triangles on the seam S0 = (0,0,0), S1 = (0,1,0). A lies in z = 0 to
// the left with U = 1 + x (its face normal is -z, its tangent +x). B, two
// long, is folded Fold radians up from A's plane; its U starts at Offset on
// the seam and runs along B away from it (Direction -1 mirrors it), leaning
// into -y so that its tangent differs from A's also along the seam.
TArray<FStaticMeshTriangle> Seam(float Fold, float Offset, float Direction = 1.0f)
{
    const FVector S0(0, 0, 0), S1(0, 1, 0);
    // Fold 0 puts this corner at (2, 0, 0), level with A on the other side of the seam; Pi / 2
    // puts it at (0, 0, 2), and Pi turns it back over A at about (-2, 0, 0).
    const FVector B2(2 * std::cos(Fold), 0, 2 * std::sin(Fold));
    return {Triangle(S0, S1, FVector(-1, 0, 0), {1, 0}, {1, 1}, {0, 0}),
            Triangle(S0, B2, S1, {Offset, 0}, {Offset + Direction, 0.5f}, {Offset, 1})};
}

// Takes its inputs by value and moves them into a fresh LOD, so a caller's triangles stay as they
// were. Messages are dropped unless OutMessages is given.
FStaticMeshLODModel Build(TArray<FStaticMeshTriangle> Triangles, uint32 Options = 0,
                          TArray<FStaticMeshImportedNormal> Normals = {},
                          TArray<FString>* OutMessages = nullptr)
{
    FStaticMeshLODModel LOD;
    LOD.RawTriangles = std::move(Triangles);
    LOD.ImportedNormals = std::move(Normals);
    TArray<FString> Messages;
    BuildStaticMeshLOD(LOD, Options, TEXT("Fold"), OutMessages ? *OutMessages : Messages);
    return LOD;
}

// The vertex drawn at corner K of the N-th triangle drawn.
const FStaticMeshVertex& Corner(const FStaticMeshLODModel& LOD, size_t N, size_t K)
{
    // N counts triangles in index order, which is section order and not raw order once materials
    // differ.
    return LOD.Vertices[LOD.Indices[N * 3 + K]];
}

::testing::AssertionResult Near(const FVector& A, const FVector& B, float Tolerance = 1e-5f)
{
    if (A.Equals(B, Tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << A.X << ", " << A.Y << ", " << A.Z << ") is not (" << B.X
                                         << ", " << B.Y << ", " << B.Z << ")";
}

// The counterpart of a plain options word of 0, which the tests below use for UE3 with channel 0
// and no discard.
const uint32 Quor0 = MakeStaticMeshBuildOptions(ETangentCalculationMethod::QUOR_0, 0, false);

TEST(StaticMeshBuildTest, TheOptionsWordPacksMethodChannelAndDiscard)
{
    // The method sits in the low bits, the channel in bits 16 to 23 and the discard flag in bit
    // 24. So QUOR_0 (1) with channel 2 and discard gives 1 + 0x20000 + 0x1000000 = 0x01020001, and
    // channel 0x103 keeps only 0x03.
    struct FCase
    {
        ETangentCalculationMethod Method;
        int32 Channel;
        bool bDiscard;
        uint32 Word;
    } Cases[] = {
        {ETangentCalculationMethod::UE3, 0, false, 0u},
        {ETangentCalculationMethod::QUOR_0, 2, true, 0x01020001u},
        {ETangentCalculationMethod::UE3, 0x103, false, 0x00030000u}, // the low 8 bits of the channel
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(MakeStaticMeshBuildOptions(C.Method, C.Channel, C.bDiscard), C.Word) << C.Channel;
}

// Whether a neighbour's tangents join a corner's: seen at A's seam corner,
// whose tangent leans along the seam only when B's tangent was added.
TEST(StaticMeshBuildTest, EachMethodDecidesWhetherNeighbourTangentsJoin)
{
    // The dot of the two face normals equals the cosine of the fold, so these angles give dots on
    // either side of the limit where QUOR_0 stops joining.
    const float Acos98 = std::acos(-0.98f), Acos995 = std::acos(-0.995f);
    struct FCase
    {
        const char* Name;
        uint32 Options;
        // A has U = 1 on the seam, so Offset 1 is continuous, 0 is one whole tile away, -1 two
        // tiles and 0.5 half a tile. The cases show UE3 asking for matching UVs and the same
        // handedness, and QUOR_0 for a whole-tile difference and normals that are not nearly
        // opposite.
        float Fold, Offset, Direction;
        bool bJoins;
    } Cases[] = {
        {"UE3 with continuous UVs", 0, Pi / 4, 1, 1, true},
        {"UE3 at a tiling seam (U 1.0 beside 0.0)", 0, Pi / 4, 0, 1, false},
        {"QUOR_0 at a tiling seam", Quor0, Pi / 4, 0, 1, true},
        {"QUOR_0 at a seam two tiles apart", Quor0, Pi / 4, -1, 1, true},
        {"QUOR_0 with UVs half a tile apart", Quor0, Pi / 4, 0.5f, 1, false},
        {"UE3 with mirrored UVs", 0, Pi / 4, 1, -1, false},
        {"QUOR_0 with mirrored UVs (handedness not tested)", Quor0, Pi / 4, 1, -1, true},
        {"QUOR_0 folded to a normal dot of -0.98", Quor0, Acos98, 1, 1, true},
        {"QUOR_0 folded to a normal dot of -0.995", Quor0, Acos995, 1, 1, false},
        {"QUOR_0 folded flat back (dot -1)", Quor0, Pi, 1, 1, false},
        {"UE3 folded to a normal dot of -0.995", 0, Acos995, 1, 1, true},
    };
    for (const FCase& C : Cases)
    {
        const FStaticMeshLODModel LOD = Build(Seam(C.Fold, C.Offset, C.Direction), C.Options);
        const FStaticMeshVertex& A = Corner(LOD, 0, 0);
        // A's own tangent is (1, 0, 0), and B's before normalising is (2 cos Fold, -0.5, 2 sin
        // Fold). A Y part can therefore come only from B, whatever the fold.
        EXPECT_EQ(std::fabs(A.TangentX.Y) > 1e-3f, C.bJoins) << C.Name;
        // The face normals join whatever the test says (one smoothing group).
        const FVector NormalB(std::sin(C.Fold), 0, -std::cos(C.Fold));
        // At a fold of Pi the two normals cancel. Dividing by a length near zero would give a
        // meaningless direction, so below 1e-4 the tiny sum itself is expected.
        const FVector Sum = FVector(0, 0, -1) + NormalB;
        EXPECT_TRUE(Near(A.TangentZ, Sum.Size() >= 1e-4f ? Sum / Sum.Size() : Sum, 1e-4f)) << C.Name;
        // A's corner away from the seam keeps A's own basis.
        const FStaticMeshVertex& Far = Corner(LOD, 0, 2);
        EXPECT_TRUE(Near(Far.TangentX, FVector(1, 0, 0))) << C.Name;
        EXPECT_TRUE(Near(Far.TangentZ, FVector(0, 0, -1))) << C.Name;
    }
}

TEST(StaticMeshBuildTest, JoinedTangentsAreTheNormalisedSumMadeOrthogonal)
{
    // Flat seam: B's tangent (2, -0.5, 0) normalised joins A's (1, 0, 0).
    const FStaticMeshLODModel LOD = Build(Seam(0, 0), Quor0);
    // B's tangent has a length of about 2.062 and normalises to (0.970, -0.243, 0). Adding (1, 0,
    // 0) and normalising again gives about (0.993, -0.122, 0). Without the first normalising, the
    // longer B would pull the result further its way.
    const FVector Expected = (FVector(1, 0, 0) + FVector(2, -0.5f, 0).SafeNormal()).SafeNormal();
    for (size_t N = 0; N < 2; ++N)
    {
        const FStaticMeshVertex& S0 = Corner(LOD, N, 0);
        EXPECT_TRUE(Near(S0.TangentX, Expected)) << N;
        EXPECT_TRUE(Near(S0.TangentZ, FVector(0, 0, -1))) << N;
        EXPECT_NEAR(S0.TangentX | S0.TangentY, 0.0f, 1e-5f) << N;
        EXPECT_NEAR(S0.TangentY.Size(), 1.0f, 1e-5f) << N;
    }
    // The seam corners differ in U, so nothing of the two triangles welds.
    EXPECT_EQ(LOD.Vertices.size(), 6u);
}

TEST(StaticMeshBuildTest, SmoothingGroupsChooseTheNeighbours)
{
    // Triangles are neighbours when their masks share a bit: 5 and 4 share bit 2, while 1 and 2
    // share none. A mask of 0 shares nothing, not even with another 0.
    struct FCase
    {
        uint32 MaskA, MaskB;
        bool bJoins;
    } Cases[] = {
        {1, 1, true}, {1 | 4, 4, true}, {1, 2, false}, {0, 0, false}, // a faceted triangle has only itself
    };
    for (const FCase& C : Cases)
    {
        TArray<FStaticMeshTriangle> Triangles = Seam(Pi / 2, 1);
        Triangles[0].SmoothingMask = C.MaskA;
        Triangles[1].SmoothingMask = C.MaskB;
        const FStaticMeshLODModel LOD = Build(Triangles);
        const FVector Expected = C.bJoins ? FVector(1, 0, -1).SafeNormal() : FVector(0, 0, -1);
        EXPECT_TRUE(Near(Corner(LOD, 0, 0).TangentZ, Expected)) << C.MaskA << " " << C.MaskB;
    }
}

// One triangle whose channel 0 runs U along +x and channel 1 U along +y.
FStaticMeshTriangle TwoChannels()
{
    FStaticMeshTriangle T = Triangle({0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0}, {1, 1}, {0, 0});
    T.UVs[0][1] = {0, 0};
    T.UVs[1][1] = {1, 0};
    T.UVs[2][1] = {0, 1};
    // Channel 2 holds data but is left out of NumUVs, so a test can raise the count to 3 to use it
    // or keep it at 2 to check that uncounted data is ignored.
    T.UVs[0][2] = {5, 5};
    T.UVs[1][2] = {6, 5};
    T.UVs[2][2] = {5, 6};
    T.NumUVs = 2;
    return T;
}

TEST(StaticMeshBuildTest, TheReferenceChannelGivesTheTangentsWhenTheTriangleHasIt)
{
    struct FCase
    {
        // The reference channel must be below NumUVs, otherwise channel 0 is used. With a count of
        // 2, channel 1 turns the tangent to +y, while 2 and 255 fall back to +x.
        int32 NumUVs, Channel;
        FVector TangentX;
    } Cases[] = {
        {2, 0, {1, 0, 0}},   {2, 1, {0, 1, 0}}, {2, 2, {1, 0, 0}}, // equal to the count: channel 0
        {2, 255, {1, 0, 0}}, {1, 1, {1, 0, 0}}, // the data is there, the channel is not counted
    };
    for (const FCase& C : Cases)
    {
        FStaticMeshTriangle T = TwoChannels();
        T.NumUVs = C.NumUVs;
        const FStaticMeshLODModel LOD =
            Build({T}, MakeStaticMeshBuildOptions(ETangentCalculationMethod::UE3, C.Channel, false));
        for (size_t K = 0; K < 3; ++K)
            EXPECT_TRUE(Near(Corner(LOD, 0, K).TangentX, C.TangentX)) << C.NumUVs << " " << C.Channel;
        EXPECT_EQ(LOD.NumTexCoords, C.NumUVs);
        EXPECT_EQ(Corner(LOD, 0, 1).GetUV(0), FVector2D(1, 1)) << "channel 0 is drawn as it is";
    }
}

TEST(StaticMeshBuildTest, DiscardingTheReferenceChannelDropsItAfterTheTangents)
{
    struct FCase
    {
        int32 NumUVs, Channel;
        int32 NumTexCoords;
        // Channels after the dropped one move down. With 3 channels and reference 1, channels 0
        // and 2 remain, so corner 1 has (1, 1) and (6, 5); with reference 0, channels 1 and 2
        // remain and give (1, 0) and (6, 5).
        TArray<FVector2D> UVsOfCorner1; // the drawn channels of corner 1
        FVector TangentX;
    } Cases[] = {
        {3, 1, 2, {{1, 1}, {6, 5}}, {0, 1, 0}},
        {3, 0, 2, {{1, 0}, {6, 5}}, {1, 0, 0}},
        {2, 2, 2, {{1, 1}, {1, 0}}, {1, 0, 0}}, // no channel 2: nothing dropped
        {1, 0, 1, {{1, 1}}, {1, 0, 0}},         // the only channel stays
    };
    for (const FCase& C : Cases)
    {
        FStaticMeshTriangle T = TwoChannels();
        T.NumUVs = C.NumUVs;
        FStaticMeshLODModel LOD;
        LOD.RawTriangles = {T};
        TArray<FString> Messages;
        const uint32 Options = MakeStaticMeshBuildOptions(ETangentCalculationMethod::UE3, C.Channel, true);
        BuildStaticMeshLOD(LOD, Options, TEXT("Discard"), Messages);
        ASSERT_EQ(LOD.NumTexCoords, C.NumTexCoords) << C.NumUVs << " " << C.Channel;
        for (int32 Channel = 0; Channel < C.NumTexCoords; ++Channel)
            EXPECT_EQ(Corner(LOD, 0, 1).GetUV(Channel), C.UVsOfCorner1[size_t(Channel)]) << Channel;
        // In the case that drops channel 0 the tangent is still +x, that channel's U direction;
        // the first remaining channel would have given +y.
        EXPECT_TRUE(Near(Corner(LOD, 0, 0).TangentX, C.TangentX)) << C.NumUVs << " " << C.Channel;
        // The raw triangles keep the channel: a second build gives the same.
        EXPECT_EQ(LOD.RawTriangles[0].NumUVs, C.NumUVs);
        // A copy, because the second build writes its vertices into the same LOD.
        const TArray<FStaticMeshVertex> First = LOD.Vertices;
        BuildStaticMeshLOD(LOD, Options, TEXT("Discard"), Messages);
        ASSERT_EQ(LOD.Vertices.size(), First.size());
        EXPECT_EQ(LOD.Vertices[1].GetUV(C.NumTexCoords - 1), First[1].GetUV(C.NumTexCoords - 1));
    }
}

FStaticMeshImportedNormal Record(uint16 TriangleIndex, FVector N0, FVector N1, FVector N2)
{
    FStaticMeshImportedNormal R;
    R.TriangleIndex = TriangleIndex;
    R.Normals[0] = N0;
    R.Normals[1] = N1;
    R.Normals[2] = N2;
    return R;
}

// A fold of 90 degrees in one smoothing group: smoothing gives the seam
// corners the diagonal (1, 0, -1), each imported normal its own direction.
TEST(StaticMeshBuildTest, ImportedNormalsReplaceTheSmoothedOnes)
{
    const FVector Diagonal = FVector(1, 0, -1).SafeNormal();
    const FVector Up(0, 0, -1), Side(1, 0, 0);
    // Divided by its length 5, this is a unit vector. A record of (0, 3, -4) must give the same
    // normal, which shows that the build normalises what it reads.
    const FVector Tilted = FVector(0, 3, -4) / 5.0f;
    struct FCase
    {
        const char* Name;
        uint32 SmoothingMask;
        TArray<FStaticMeshImportedNormal> Records;
        // When A's record is the short one and gives zero, B's seam corner still gets the
        // diagonal, because it is smoothed from the face normals and not from A's imported normal.
        FVector SeamA, SeamB; // normal at S0 of A and of B
        FVector FarA;         // normal at A's corner away from the seam
        // True only where a record names a triangle that is not there. With two triangles the
        // valid indices are 0 and 1, so records 2 and 5 spoil the set; the valid record for
        // triangle 1 is dropped too, and both seam corners return to the smoothed diagonal.
        bool bMessage;
    } Cases[] = {
        {"no records", 1, {}, Diagonal, Diagonal, Up, false},
        {"records for both",
         1,
         {Record(0, {0, 3, -4}, Up, {0, 0, -2}), Record(1, Side, Side, Side)},
         Tilted,
         Side,
         Up,
         false},
        {"faceted triangles keep the imported direction",
         0,
         {Record(0, Tilted, Up, Tilted), Record(1, Diagonal, Diagonal, Diagonal)},
         Tilted,
         Diagonal,
         Tilted,
         false},
        {"a record for B only", 1, {Record(1, Side, Side, Side)}, Diagonal, Side, Up, false},
        {"a later record replaces an earlier",
         1,
         {Record(1, Up, Up, Up), Record(1, Side, Side, Side)},
         Diagonal,
         Side,
         Up,
         false},
        {"a short record normal gives zero",
         1,
         {Record(0, {0, 0, 0.00005f}, Up, Up)},
         {0, 0, 0},
         Diagonal,
         Up,
         false},
        {"a record past the triangles drops them all",
         1,
         {Record(1, Side, Side, Side), Record(2, Side, Side, Side), Record(5, Up, Up, Up)},
         Diagonal,
         Diagonal,
         Up,
         true},
    };
    for (const FCase& C : Cases)
    {
        TArray<FStaticMeshTriangle> Triangles = Seam(Pi / 2, 1);
        for (FStaticMeshTriangle& T : Triangles)
            T.SmoothingMask = C.SmoothingMask;
        TArray<FString> Messages;
        const FStaticMeshLODModel LOD = Build(Triangles, 0, C.Records, &Messages);
        EXPECT_TRUE(Near(Corner(LOD, 0, 0).TangentZ, C.SeamA)) << C.Name;
        EXPECT_TRUE(Near(Corner(LOD, 1, 0).TangentZ, C.SeamB)) << C.Name;
        EXPECT_TRUE(Near(Corner(LOD, 0, 2).TangentZ, C.FarA)) << C.Name;
        // The whole list is compared, so two bad records must still give one message and good
        // records none.
        EXPECT_EQ(Messages,
                  C.bMessage ? TArray<FString>{TEXT("Fold:invalid vertex normal")} : TArray<FString>{})
            << C.Name;
        // The tangents stand square to whatever normal the corner got.
        for (size_t N = 0; N < 2; ++N)
            for (size_t K = 0; K < 3; ++K)
            {
                const FStaticMeshVertex& V = Corner(LOD, N, K);
                EXPECT_NEAR(V.TangentX | V.TangentZ, 0.0f, 1e-5f) << C.Name;
                EXPECT_NEAR(V.TangentY | V.TangentZ, 0.0f, 1e-5f) << C.Name;
                // Holds even in the short record case: a zero normal makes the two dot checks
                // trivially true there, so this length check is what shows that the tangent
                // survived.
                EXPECT_NEAR(V.TangentX.Size(), 1.0f, 1e-5f) << C.Name;
            }
    }
}

TEST(StaticMeshBuildTest, EqualCornersWeldAndMaterialsMakeSections)
{
    // A flat square of two triangles in one smoothing group, sharing the
    // diagonal with the same UVs: four vertices.
    auto Square = [](int32 MaterialA, int32 MaterialB)
    {
        TArray<FStaticMeshTriangle> T = {
            Triangle({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0}, {0, 1}, {1, 1}),
            Triangle({0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0}, {1, 1}, {1, 0}),
        };
        T[0].MaterialIndex = MaterialA;
        T[1].MaterialIndex = MaterialB;
        return T;
    };
    const FStaticMeshLODModel One = Build(Square(0, 0));
    EXPECT_EQ(One.Vertices.size(), 4u);
    // The second triangle reuses vertices 0 and 2, the ends of the diagonal already made by the
    // first, and adds only vertex 3.
    EXPECT_EQ(One.Indices, (TArray<uint32>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(One.Sections.size(), 1u);
    EXPECT_EQ(One.Sections[0].NumTriangles, 2u);
    FString Error;
    EXPECT_TRUE(ValidateMeshIndices(One.Indices, One.Vertices.size(), 0, Error)) << Error.ToUtf8();

    // Materials 3 and 1: the section of material 1 comes first, each section
    // holds its triangles in raw order.
    const FStaticMeshLODModel Two = Build(Square(3, 1));
    ASSERT_EQ(Two.Sections.size(), 2u);
    EXPECT_EQ(Two.Sections[0].MaterialIndex, 1);
    EXPECT_EQ(Two.Sections[1].MaterialIndex, 3);
    EXPECT_EQ(Two.Sections[1].FirstIndex, 3u);
    // The first triangle drawn is raw triangle 1, whose last corner lies at (1, 0, 0); in raw
    // order this would be (1, 1, 0).
    EXPECT_EQ(Corner(Two, 0, 2).Position, FVector(1, 0, 0));

    // A corner of another colour is a vertex of its own.
    TArray<FStaticMeshTriangle> Coloured = Square(0, 0);
    // This corner lies at (1, 1, 0) on the diagonal and was welded to vertex 2 before. The new
    // colour parts them, so four vertices become five.
    Coloured[1].Colors[1] = FColor(255, 0, 0, 128);
    const FStaticMeshLODModel Three = Build(Coloured);
    EXPECT_EQ(Three.Vertices.size(), 5u);
    EXPECT_EQ(Corner(Three, 1, 1).Color, FColor(255, 0, 0, 128));
}

TEST(StaticMeshBuildTest, MeshBuildKeepsLODsWithoutRawTrianglesAndSetsBounds)
{
    UStaticMesh* Mesh = ConstructObject<UStaticMesh>();
    Mesh->LODModels.resize(2);
    FStaticMeshLODModel& Made = Mesh->LODModels[0];
    // Filled by hand with no raw triangles, so there is nothing to rebuild LOD 0 from and Build
    // must leave these vertices alone.
    Made.Vertices.resize(3);
    Made.Vertices[1].Position = FVector(300, 0, 0);
    Made.Indices = {0, 1, 2};
    Made.Sections.push_back({0, 1, 0});
    Mesh->LODModels[1].RawTriangles = Seam(Pi / 2, 1);
    Mesh->BoundsRadius = 42.0f;
    TArray<FString> Messages;
    Mesh->Build(0, &Messages);
    EXPECT_EQ(Mesh->LODModels[0].Vertices.size(), 3u);
    EXPECT_EQ(Mesh->LODModels[0].Vertices[1].Position, FVector(300, 0, 0));
    EXPECT_EQ(Mesh->BoundsRadius, 42.0f) << "LOD 0 was not built";
    EXPECT_EQ(Mesh->LODModels[1].Indices.size(), 6u);
    EXPECT_TRUE(Messages.empty());

    // Built from raw triangles, LOD 0 gives the bounds.
    Mesh->LODModels[0].RawTriangles = {Triangle({0, 0, 0}, {0, 3, 4}, {1, 0, 0}, {0, 0}, {0, 1}, {1, 0})};
    Mesh->Build(0);
    EXPECT_EQ(Mesh->LODModels[0].Vertices.size(), 3u);
    // The farthest corner, (0, 3, 4), is 5 from the origin. The 42 set above is replaced because
    // LOD 0 now has raw triangles.
    EXPECT_FLOAT_EQ(Mesh->BoundsRadius, 5.0f);
    FString Error;
    EXPECT_TRUE(Mesh->Validate(Error)) << Error.ToUtf8();
}

// Saved and loaded through a plain memory archive.
bool RoundTrip(UStaticMesh* From, UStaticMesh* To, FString& OutError)
{
    TArray<uint8> Bytes;
    FMemoryWriter Writer(Bytes);
    From->Serialize(Writer);
    FMemoryReader Reader(Bytes);
    To->Serialize(Reader);
    OutError = Reader.IsError() ? Reader.GetError() : FString();
    return !Reader.IsError();
}

TEST(StaticMeshBuildTest, BuiltLODsKeepEverythingThroughSaveAndLoad)
{
    UStaticMesh* Mesh = ConstructObject<UStaticMesh>();
    Mesh->LODModels.resize(1);
    FStaticMeshTriangle T = TwoChannels();
    T.Colors[2] = FColor(1, 2, 3, 4);
    T.MaterialIndex = 2;
    // Sets the highest and lowest of the 32 bits, so a mask saved in fewer bits would not compare
    // equal later.
    T.SmoothingMask = 0x80000001u;
    Mesh->LODModels[0].RawTriangles = {T};
    Mesh->LODModels[0].ImportedNormals = {Record(0, {0, 0, -1}, {0, 1, 0}, {1, 0, 0})};
    Mesh->Build(0);

    UStaticMesh* Loaded = ConstructObject<UStaticMesh>();
    FString Error;
    ASSERT_TRUE(RoundTrip(Mesh, Loaded, Error)) << Error.ToUtf8();
    ASSERT_EQ(Loaded->LODModels.size(), 1u);
    const FStaticMeshLODModel& L = Loaded->LODModels[0];
    const FStaticMeshLODModel& M = Mesh->LODModels[0];
    EXPECT_EQ(L.NumTexCoords, 2);
    ASSERT_EQ(L.Vertices.size(), M.Vertices.size());
    for (size_t V = 0; V < L.Vertices.size(); ++V)
    {
        EXPECT_EQ(L.Vertices[V].TangentX, M.Vertices[V].TangentX);
        EXPECT_EQ(L.Vertices[V].TangentY, M.Vertices[V].TangentY);
        EXPECT_EQ(L.Vertices[V].TangentZ, M.Vertices[V].TangentZ);
        EXPECT_EQ(L.Vertices[V].Color, M.Vertices[V].Color);
        EXPECT_EQ(L.Vertices[V].GetUV(1), M.Vertices[V].GetUV(1));
    }
    ASSERT_EQ(L.RawTriangles.size(), 1u);
    EXPECT_EQ(L.RawTriangles[0].UVs[2][1], FVector2D(0, 1));
    EXPECT_EQ(L.RawTriangles[0].Colors[2], FColor(1, 2, 3, 4));
    EXPECT_EQ(L.RawTriangles[0].MaterialIndex, 2);
    EXPECT_EQ(L.RawTriangles[0].SmoothingMask, 0x80000001u);
    ASSERT_EQ(L.ImportedNormals.size(), 1u);
    EXPECT_EQ(L.ImportedNormals[0].Normals[1], FVector(0, 1, 0));
    // A rebuild of the loaded mesh gives the same vertices.
    Loaded->Build(0);
    EXPECT_EQ(Loaded->LODModels[0].Vertices.size(), M.Vertices.size());
    EXPECT_EQ(Loaded->LODModels[0].Vertices[0].TangentZ, M.Vertices[0].TangentZ);
}

TEST(StaticMeshBuildTest, LoadingRefusesChannelCountsAndMaterialsOutOfRange)
{
    struct FCase
    {
        const char* Name;
        // Applied after Build and before saving, so the bad value goes into the saved bytes
        // instead of into the build. The lambdas capture nothing, which lets them convert to a
        // plain function pointer.
        void (*Break)(FStaticMeshLODModel&);
        const char* Error;
    } Cases[] = {
        {"LOD channels", [](FStaticMeshLODModel& L) { L.NumTexCoords = 9; }, "a LOD with 9 UV channels"},
        {"no LOD channel", [](FStaticMeshLODModel& L) { L.NumTexCoords = 0; }, "a LOD with 0 UV channels"},
        {"triangle channels", [](FStaticMeshLODModel& L) { L.RawTriangles[0].NumUVs = -1; },
         "a raw triangle with -1 UV channels"},
        {"triangle material", [](FStaticMeshLODModel& L) { L.RawTriangles[0].MaterialIndex = 70000; },
         "a raw triangle with 2 UV channels and material 70000"},
    };
    for (const FCase& C : Cases)
    {
        UStaticMesh* Mesh = ConstructObject<UStaticMesh>();
        Mesh->LODModels.resize(1);
        Mesh->LODModels[0].RawTriangles = {TwoChannels()};
        Mesh->Build(0);
        C.Break(Mesh->LODModels[0]);
        UStaticMesh* Loaded = ConstructObject<UStaticMesh>();
        FString Error;
        EXPECT_FALSE(RoundTrip(Mesh, Loaded, Error)) << C.Name;
        EXPECT_NE(Error.ToUtf8().find(C.Error), std::string::npos) << C.Name << ": " << Error.ToUtf8();
        // A refused load must not leave a half-read LOD behind in the mesh.
        EXPECT_TRUE(Loaded->LODModels.empty()) << C.Name;
    }
}
} // namespace
