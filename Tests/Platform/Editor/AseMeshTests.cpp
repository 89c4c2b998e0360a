#include "Platform/Editor/AseMesh.h"
#include "Tests/Support/TestSupport.h"

#include "Platform/Core/CodePage.h"

#include <gtest/gtest.h>

namespace
{
constexpr FColor White(255, 255, 255, 255);

// A square of two faces (0 1 2, 0 2 3) with one texture channel, named Name,
// with Sections (the game's blocks) inside its "*GEOMOBJECT".
std::string Square(const std::string& Name, const std::string& Sections)
{
    return "*GEOMOBJECT {\n"
           "\t*NODE_NAME \"" + Name + "\"\n"
           "\t*MESH {\n"
           "\t\t*MESH_NUMVERTEX 4\n"
           "\t\t*MESH_NUMFACES 2\n"
           "\t\t*MESH_VERTEX_LIST {\n"
           "\t\t\t*MESH_VERTEX 0\t0.0\t0.0\t0.0\n"
           "\t\t\t*MESH_VERTEX 1\t10.0\t0.0\t0.0\n"
           "\t\t\t*MESH_VERTEX 2\t10.0\t20.0\t0.0\n"
           "\t\t\t*MESH_VERTEX 3\t0.0\t20.0\t5.0\n"
           "\t\t}\n"
           "\t\t*MESH_FACE_LIST {\n"
           "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1,3 \t*MESH_MTLID 0\n"
           "\t\t\t*MESH_FACE    1:    A:    0 B:    2 C:    3 AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING \t*MESH_MTLID 1\n"
           "\t\t}\n"
           "\t\t*MESH_NUMTVERTEX 3\n"
           "\t\t*MESH_TVERTLIST {\n"
           "\t\t\t*MESH_TVERT 0\t0.0\t0.0\t0.0\n"
           "\t\t\t*MESH_TVERT 1\t1.0\t0.25\t0.0\n"
           "\t\t\t*MESH_TVERT 2\t0.5\t1.0\t0.0\n"
           "\t\t}\n"
           "\t\t*MESH_NUMTVFACES 2\n"
           "\t\t*MESH_TFACELIST {\n"
           "\t\t\t*MESH_TFACE 0\t0\t1\t2\n"
           "\t\t\t*MESH_TFACE 1\t2\t1\t0\n"
           "\t\t}\n"
           "\t}\n" +
           Sections + "}\n";
}

std::string Ase(const std::string& Objects)
{
    return "*3DSMAX_ASCIIEXPORT\t200\n" + Objects;
}

std::string Section(const char* Word, const std::string& Entries)
{
    return std::string("\t") + Word + " {\n" + Entries + "\t}\n";
}

// Both faces coloured: colours 0-2, face 0 (0 1 2), face 1 (2 2 0).
const std::string FullColors = Section("*QUOR_MESH_CVERTLIST", "\t\t*QUOR_MESH_VERTCOL 0 1 0.5 0 1\n"
                                                               "\t\t*QUOR_MESH_VERTCOL 1 1.2 -0.1 0.999 0.25\n"
                                                               "\t\t*QUOR_MESH_VERTCOL 2 0 0 1 0\n") +
                               Section("*QUOR_MESH_CFACELIST", "\t\t*QUOR_MESH_CFACE 0 0 1 2\n"
                                                               "\t\t*QUOR_MESH_CFACE 1 2 2 0\n");
// Both faces with normals: normals 0-1, face 0 (0 0 1), face 1 (1 1 0).
const std::string FullNormals = Section("*QUOR_MESH_NVERTLIST", "\t\t*QUOR_MESH_VERTNRM 0 0 0 1\n"
                                                                "\t\t*QUOR_MESH_VERTNRM 1 0.6 0.8 0\n") +
                                Section("*QUOR_MESH_NFACELIST", "\t\t*QUOR_MESH_NFACE 0 0 0 1\n"
                                                                "\t\t*QUOR_MESH_NFACE 1 1 1 0\n");

FAseMesh ReadOk(const std::string& Text, const FAseImportOptions& Options = {})
{
    FAseMesh Mesh;
    FString Error;
    EXPECT_TRUE(ReadAseMesh(FString::FromUtf8(Text).Str(), Options, Mesh, Error)) << Error.ToUtf8();
    return Mesh;
}

TEST(AseMeshTest, GeometryUVsSmoothingAndMaterialsOfAnObject)
{
    const FAseMesh Mesh = ReadOk(Ase("*MATERIAL_LIST {\n"
                                     "\t*MATERIAL_COUNT 2\n"
                                     "\t*MATERIAL 0 {\n\t\t*MATERIAL_NAME \"Plain\"\n\t}\n"
                                     "\t*MATERIAL 1 {\n\t\t*MATERIAL_NAME \"Multi\"\n\t\t*NUMSUBMTLS 2\n"
                                     "\t\t*SUBMATERIAL 0 {\n\t\t\t*MATERIAL_NAME \"Wood Side\"\n\t\t}\n"
                                     "\t\t*SUBMATERIAL 1 {\n\t\t\t*MATERIAL_NAME \"Lid\"\n\t\t}\n"
                                     "\t}\n"
                                     "}\n" +
                                     Square("Box", "\t*MATERIAL_REF 1\n")));
    EXPECT_EQ(Mesh.MaterialNames, (TArray<FString>{TEXT("Plain"), TEXT("Wood Side"), TEXT("Lid")}));
    ASSERT_EQ(Mesh.RawTriangles.size(), 2u);
    const FStaticMeshTriangle& A = Mesh.RawTriangles[0];
    const FStaticMeshTriangle& B = Mesh.RawTriangles[1];
    EXPECT_EQ(A.Vertices[1], FVector(10, 0, 0));
    EXPECT_EQ(A.Vertices[2], FVector(10, -20, 0));
    EXPECT_EQ(B.Vertices[2], FVector(0, -20, 5));
    EXPECT_EQ(A.NumUVs, 1);
    EXPECT_EQ(A.UVs[1][0], FVector2D(1.0f, 0.75f));
    EXPECT_EQ(B.UVs[0][0], FVector2D(0.5f, 0.0f));
    EXPECT_EQ(A.SmoothingMask, 0b101u);
    EXPECT_EQ(B.SmoothingMask, 0u);
    EXPECT_EQ(A.MaterialIndex, 1);
    EXPECT_EQ(B.MaterialIndex, 2);
    for (const FStaticMeshTriangle& T : Mesh.RawTriangles)
        for (const FColor& C : T.Colors)
            EXPECT_EQ(C, White);
    EXPECT_TRUE(Mesh.ImportedNormals.empty());
}

TEST(AseMeshTest, TheGameSectionsApplyPerTriangle)
{
    struct FCase
    {
        const char* What;
        std::string Sections;
        FAseImportOptions Options;
        FColor Colors[2][3];
        size_t NormalRecords;
    };
    const FColor Red(255, 127, 0, 255);         // 1 0.5 0 1
    const FColor Clamped(255, 0, 254, 63);      // 1.2 -0.1 0.999 0.25
    const FColor Blue(0, 0, 255, 0);            // 0 0 1 0
    const FColor AllWhite[2][3] = {{White, White, White}, {White, White, White}};
    const FCase Cases[] = {
        {"colour and normal faces for every face", FullColors + FullNormals, {}, {{Red, Clamped, Blue}, {Blue, Blue, Red}}, 2},
        {"colour faces for only some faces give white corners",
         Section("*QUOR_MESH_CVERTLIST", "\t\t*QUOR_MESH_VERTCOL 0 1 0.5 0 1\n") +
             Section("*QUOR_MESH_CFACELIST", "\t\t*QUOR_MESH_CFACE 1 0 0 0\n"),
         {}, {{White, White, White}, {White, White, White}}, 0},
        {"discarded colours are read and left white", FullColors + FullNormals, {false, true}, {{White, White, White}, {White, White, White}}, 2},
        {"discarded normals make no record", FullColors + FullNormals, {true, false}, {{Red, Clamped, Blue}, {Blue, Blue, Red}}, 0},
        {"normal faces for only some faces make no record",
         FullNormals.substr(0, FullNormals.find("\t\t*QUOR_MESH_NFACE 1")) + "\t}\n", {}, {}, 0},
        {"entries in any order, a later one replacing, words without case",
         Section("*quor_mesh_cfacelist", "\t\t*QUOR_MESH_CFACE 1 1 1 1\n\t\t*Quor_Mesh_CFace 0 1 1 1\n\t\t*QUOR_MESH_CFACE 1 0 0 0\n") +
             Section("*QUOR_MESH_CVERTLIST", "\t\t*QUOR_MESH_VERTCOL 1 0 0 1 0\n\t\t*QUOR_MESH_VERTCOL 0 0 0 0 1\n"
                                             "\t\t*QUOR_MESH_VERTCOL 0 1 0.5 0 1\n"),
         {}, {{Blue, Blue, Blue}, {Red, Red, Red}}, 0},
        {"an entry of another word count is passed over, its number filled with white",
         Section("*QUOR_MESH_CVERTLIST", "\t\t*QUOR_MESH_VERTCOL 0 1 0.5 0\n\t\t*QUOR_MESH_VERTCOL 1 0 0 1 0\n") +
             Section("*QUOR_MESH_CFACELIST", "\t\t*QUOR_MESH_CFACE 0 0 1 0\n\t\t*QUOR_MESH_CFACE 1 1 1 1\n"),
         {}, {{White, Blue, White}, {Blue, Blue, Blue}}, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const FAseMesh Mesh = ReadOk(Ase(Square("Box", C.Sections)), C.Options);
        ASSERT_EQ(Mesh.RawTriangles.size(), 2u);
        const bool bDefaultWhite = C.Colors[0][0] == FColor();
        for (size_t T = 0; T < 2; ++T)
            for (size_t K = 0; K < 3; ++K)
                EXPECT_EQ(Mesh.RawTriangles[T].Colors[K], bDefaultWhite ? AllWhite[T][K] : C.Colors[T][K])
                    << "triangle " << T << " corner " << K;
        EXPECT_EQ(Mesh.ImportedNormals.size(), C.NormalRecords);
    }
}

TEST(AseMeshTest, ImportedNormalsAreStoredWithYNegatedAndTheirTriangleIndex)
{
    // The collision object in front adds no triangles and its sections are passed over.
    const FAseMesh Mesh = ReadOk(Ase(Square("UCX_Box", FullColors + FullNormals) + Square("Box", FullNormals) +
                                     Square("Lid", FullNormals)));
    ASSERT_EQ(Mesh.RawTriangles.size(), 4u);
    for (const FColor& Corner : Mesh.RawTriangles[0].Colors)
        EXPECT_EQ(Corner, White);
    ASSERT_EQ(Mesh.ImportedNormals.size(), 4u);
    for (size_t I = 0; I < 4; ++I)
        EXPECT_EQ(Mesh.ImportedNormals[I].TriangleIndex, I);
    EXPECT_EQ(Mesh.ImportedNormals[0].Normals[0], FVector(0, 0, 1));
    EXPECT_EQ(Mesh.ImportedNormals[0].Normals[2], FVector(0.6f, -0.8f, 0));
    EXPECT_EQ(Mesh.ImportedNormals[3].Normals[2], FVector(0, 0, 1));

    for (const char* Prefix : {"MCDCX_", "UBX_", "USP_"})
        EXPECT_TRUE(ReadOk(Ase(Square(std::string(Prefix) + "Box", FullNormals))).RawTriangles.empty()) << Prefix;
}

TEST(AseMeshTest, ACornerNamingAGapInItsListTakesTheFill)
{
    const FAseMesh Mesh = ReadOk(Ase(Square(
        "Box", Section("*QUOR_MESH_NVERTLIST", "\t\t*QUOR_MESH_VERTNRM 2 1 0 0\n") +
                   Section("*QUOR_MESH_NFACELIST", "\t\t*QUOR_MESH_NFACE 0 0 1 2\n\t\t*QUOR_MESH_NFACE 1 2 2 2\n"))));
    ASSERT_EQ(Mesh.ImportedNormals.size(), 2u);
    EXPECT_EQ(Mesh.ImportedNormals[0].Normals[0], FVector(0, 0, 0));
    EXPECT_EQ(Mesh.ImportedNormals[0].Normals[2], FVector(1, 0, 0));
}

TEST(AseMeshTest, NumbersOutsideTheirCountsAreRefusedWithTheLine)
{
    struct FCase
    {
        const char* What;
        std::string From, To; // replaced in the square
        int32 Line;
        const char* Names;
    };
    // Lines of the square: 2 *GEOMOBJECT, 8-11 vertices, 14-15 faces, 19-21
    // texture vertices, 25-26 texture faces, 29-45 the sections, 46 its end.
    const FCase Cases[] = {
        {"a vertex number past the count", "*MESH_VERTEX 3\t", "*MESH_VERTEX 4\t", 11, "vertex 4"},
        {"a negative vertex number", "*MESH_VERTEX 3\t", "*MESH_VERTEX -1\t", 11, "vertex -1"},
        {"a face corner past the vertices", "C:    3", "C:    9", 15, "vertex 9"},
        {"a face number past the count", "*MESH_FACE    1:", "*MESH_FACE    2:", 15, "face 2"},
        {"a face that is not given", "*MESH_FACE    1:", "*MESH_FAC    1:", 46, "face 1"},
        {"a face without a corner", "C:    3", "", 15, "corner C"},
        {"a texture vertex past the count", "*MESH_TVERT 2", "*MESH_TVERT 3", 21, "texture vertex 3"},
        {"a texture face corner past the texture vertices", "*MESH_TFACE 1\t2", "*MESH_TFACE 1\t7", 26,
         "texture vertex 7"},
        {"a texture face past the count", "*MESH_TFACE 1", "*MESH_TFACE 5", 26, "texture face 5"},
        {"a number that is not finite", "10.0\t20.0\t0.0", "10.0\t1e999\t0.0", 10, "1e999"},
        {"a material past the count", "\t}\n\t*QUOR", "\t}\n\t*MATERIAL_REF 0\n\t*QUOR", 29, "material 0"},
        {"a normal face past the faces", "*QUOR_MESH_NFACE 1 1 1 0", "*QUOR_MESH_NFACE 2 1 1 0", 35, "face 2"},
        {"a normal face naming a normal past its list", "*QUOR_MESH_NFACE 1 1 1 0", "*QUOR_MESH_NFACE 1 1 2 0",
         35, "normal 2"},
        {"a colour face naming a negative colour", "*QUOR_MESH_CFACE 1 2 2 0", "*QUOR_MESH_CFACE 1 2 -1 0", 44,
         "colour -1"},
        {"a negative normal number", "*QUOR_MESH_VERTNRM 1", "*QUOR_MESH_VERTNRM -1", 31, "-1"},
        {"a block left open", "\t\t*MESH_TFACE 1\t2\t1\t0\n\t\t}\n", "\t\t*MESH_TFACE 1\t2\t1\t0\n", 2,
         "*GEOMOBJECT is not closed"},
    };
    const std::string Good = Ase(Square("Box", FullNormals + FullColors));
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        std::string Text = Good;
        const size_t At = Text.find(C.From);
        ASSERT_NE(At, std::string::npos);
        Text.replace(At, C.From.size(), C.To);
        FAseMesh Mesh;
        FString Error;
        EXPECT_FALSE(ReadAseMesh(FString::FromUtf8(Text).Str(), {}, Mesh, Error));
        const std::string Message = Error.ToUtf8();
        EXPECT_EQ(Message.rfind("line " + std::to_string(C.Line) + ":", 0), 0u) << Message;
        EXPECT_NE(Message.find(C.Names), std::string::npos) << Message;
        EXPECT_TRUE(Mesh.RawTriangles.empty() && Mesh.ImportedNormals.empty() && Mesh.MaterialNames.empty());
    }
    FAseMesh Mesh;
    FString Error;
    EXPECT_FALSE(ReadAseMesh(u"*MESH {\n}\n", {}, Mesh, Error));
    EXPECT_NE(Error.ToUtf8().find("not an ASE file"), std::string::npos);
    EXPECT_FALSE(ReadAseMesh(u"*3DSMAX_ASCIIEXPORT 200\n}\n", {}, Mesh, Error));
    EXPECT_EQ(Error.ToUtf8(), "line 2: a } closes no block");
}

TEST(AseMeshTest, TheSampleCrateHasItsFourSections)
{
    FAseMesh Mesh;
    FString Error;
    ASSERT_TRUE(ReadAseMeshFile(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Samples/Crate.ase"), {}, Mesh, Error))
        << Error.ToUtf8();
    EXPECT_EQ(Mesh.MaterialNames, (TArray<FString>{TEXT("Crate_Side"), TEXT("Crate_Lid")}));
    // The collision hull adds nothing: six sides of two triangles, each with its normals.
    ASSERT_EQ(Mesh.RawTriangles.size(), 12u);
    ASSERT_EQ(Mesh.ImportedNormals.size(), 12u);
    // Triangles 2 and 3 are the lid: its own material, colour and upward normal.
    const FStaticMeshTriangle& Lid = Mesh.RawTriangles[2];
    EXPECT_EQ(Lid.MaterialIndex, 1);
    EXPECT_EQ(Lid.Colors[0], FColor(229, 191, 127, 255));
    EXPECT_EQ(Mesh.ImportedNormals[2].Normals[1], FVector(0, 0, 1));
    // The side facing +y in the file faces -y in the engine, and its first
    // corner is half transparent.
    EXPECT_EQ(Mesh.RawTriangles[8].MaterialIndex, 0);
    EXPECT_EQ(Mesh.ImportedNormals[8].Normals[0], FVector(0, -1, 0));
    EXPECT_EQ(Mesh.RawTriangles[8].Colors[0], FColor(153, 114, 76, 127));
    EXPECT_EQ(Mesh.RawTriangles[8].Colors[1], FColor(140, 102, 63, 255));
    EXPECT_EQ(Mesh.RawTriangles[8].SmoothingMask, 1u << 4);
}

TEST(AseMeshTest, AFileWithoutAMarkIsInTheSystemCodePage)
{
    FTestScratchDir Scratch;
    Scratch.Write("Box.ase", "*3DSMAX_ASCIIEXPORT 200\n*MATERIAL_LIST {\n*MATERIAL_COUNT 1\n*MATERIAL 0 {\n"
                             "*MATERIAL_NAME \"" + appToCP932(FString(u"木箱")) + "\"\n}\n}\n");
    Scratch.Write("Marked.ase", "\xEF\xBB\xBF*3DSMAX_ASCIIEXPORT 200\n*MATERIAL_LIST {\n*MATERIAL_COUNT 1\n"
                                "*MATERIAL 0 {\n*MATERIAL_NAME \"\xE6\x9C\xA8\xE7\xAE\xB1\"\n}\n}\n");
    for (const char* File : {"Box.ase", "Marked.ase"})
    {
        FAseMesh Mesh;
        FString Error;
        ASSERT_TRUE(ReadAseMeshFile(FString::FromUtf8((Scratch.Path / File).string()), {}, Mesh, Error))
            << Error.ToUtf8();
        EXPECT_EQ(Mesh.MaterialNames, TArray<FString>{FString(u"木箱")}) << File;
    }
    FAseMesh Mesh;
    FString Error;
    EXPECT_FALSE(ReadAseMeshFile(FString::FromUtf8((Scratch.Path / "Missing.ase").string()), {}, Mesh, Error));
    EXPECT_NE(Error.ToUtf8().find("cannot be read"), std::string::npos);
}
} // namespace
