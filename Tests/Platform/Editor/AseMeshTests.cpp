/*
 * Checks the reading of ASE text into raw triangles, colours, normals and material names, and the
 * import of such a file as one LOD of a static mesh. The reader tests put their text together from
 * Square, Section and Ase and pass it through ReadOk; the refusal test damages one piece of a good
 * text at a time and looks for the line and the culprit in the message. The import tests use the
 * sample crate or files written to a scratch directory, and share ImportOk. Throughout, the
 * expected values have y negated and V turned into 1 - V.
 */
#include "Platform/Editor/AseMesh.h"
#include "Tests/Support/TestSupport.h"

#include "Platform/Core/CodePage.h"
#include "Platform/Engine/StaticMesh.h"

#include <gtest/gtest.h>

namespace
{
// What a corner holds when its file gives it no usable colour or when colours are discarded.
constexpr FColor White(255, 255, 255, 255);

// A square of two faces (0 1 2, 0 2 3) with one texture channel, named Name,
// with Sections (the game's blocks) inside its "*GEOMOBJECT".
std::string Square(const std::string& Name, const std::string& Sections)
{
    // The two faces differ on purpose: smoothing groups 1 and 3 against none, material ids 0 and
    // 1, and texture corners in opposite order. The tabs, spaces and number of lines matter as
    // well, because the refusal test finds its pieces by exact text and expects fixed line
    // numbers.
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

// The closing line is a brace after one tab. A test that cuts a section short has to add that same
// line back.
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

// Reads text that should be accepted. A failure is reported with the reader's message but the mesh
// is returned all the same, so callers check the sizes with ASSERT before they index into it.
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
    // The list is flattened: a material with sub-materials gives their names in place of its own,
    // so "Multi" does not appear and its two parts take places 1 and 2.
    EXPECT_EQ(Mesh.MaterialNames, (TArray<FString>{TEXT("Plain"), TEXT("Wood Side"), TEXT("Lid")}));
    ASSERT_EQ(Mesh.RawTriangles.size(), 2u);
    const FStaticMeshTriangle& A = Mesh.RawTriangles[0];
    const FStaticMeshTriangle& B = Mesh.RawTriangles[1];
    // Corners keep the file's order while y changes sign: vertex 2 at (10, 20, 0) becomes (10,
    // -20, 0).
    EXPECT_EQ(A.Vertices[1], FVector(10, 0, 0));
    EXPECT_EQ(A.Vertices[2], FVector(10, -20, 0));
    EXPECT_EQ(B.Vertices[2], FVector(0, -20, 5));
    EXPECT_EQ(A.NumUVs, 1);
    // V is measured from the other edge: 0.25 in the file becomes 0.75. The second triangle starts
    // at texture vertex 2, (0.5, 1), which becomes (0.5, 0).
    EXPECT_EQ(A.UVs[1][0], FVector2D(1.0f, 0.75f));
    EXPECT_EQ(B.UVs[0][0], FVector2D(0.5f, 0.0f));
    // Smoothing group n sets bit n - 1, so groups 1 and 3 give 1 + 4 = 5. An empty group list
    // gives 0.
    EXPECT_EQ(A.SmoothingMask, 0b101u);
    EXPECT_EQ(B.SmoothingMask, 0u);
    // The object refers to material 1, whose parts start at place 1 of the flat list, and the
    // face's own id is added: 1 + 0 here and 1 + 1 for the other face.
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
        // One colour for each corner of both triangles. A case that leaves this out expects white
        // throughout.
        FColor Colors[2][3];
        // Counts triangles that carry normals, not single normals, so a fully covered square gives
        // 2.
        size_t NormalRecords;
    };
    // Channels are multiplied by 255 and cut off, not rounded: 0.5 gives 127.5 and so 127.
    const FColor Red(255, 127, 0, 255);         // 1 0.5 0 1
    // Values are first held to the range 0 to 1, so 1.2 gives 255 and -0.1 gives 0. The others are
    // cut off as before: 0.999 gives 254.7 and so 254, and 0.25 gives 63.
    const FColor Clamped(255, 0, 254, 63);      // 1.2 -0.1 0.999 0.25
    const FColor Blue(0, 0, 255, 0);            // 0 0 1 0
    const FColor AllWhite[2][3] = {{White, White, White}, {White, White, White}};
    // A face list that misses a face is dropped whole, so even the face it does cover stays white
    // or has no record. In the row with mixed order, colour 0 is first black and then red, and
    // face 1 names colour 1 and then colour 0: face 1 ends red and face 0 blue. In the last row
    // the entry for colour 0 has four values and not five, so 0 is a gap filled with white, and
    // face 0 (0 1 0) becomes white, blue, white.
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
        // Colours that were left out are value-initialised, so a default first colour marks the
        // cases that expect white. A case that really expected the default colour in that corner
        // could not be written this way.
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
    // Two objects of two triangles each; the collision object in front is not counted.
    ASSERT_EQ(Mesh.RawTriangles.size(), 4u);
    // The skipped object had colours and these objects have none, so any other colour here would
    // have leaked from one object into the next.
    for (const FColor& Corner : Mesh.RawTriangles[0].Colors)
        EXPECT_EQ(Corner, White);
    ASSERT_EQ(Mesh.ImportedNormals.size(), 4u);
    // The index counts through the whole mesh and does not start again with each object, so the
    // second object's faces are 2 and 3.
    for (size_t I = 0; I < 4; ++I)
        EXPECT_EQ(Mesh.ImportedNormals[I].TriangleIndex, I);
    EXPECT_EQ(Mesh.ImportedNormals[0].Normals[0], FVector(0, 0, 1));
    // Face 0 names normals 0, 0 and 1, so its last corner has (0.6, 0.8, 0) with y negated. Face 1
    // names 1, 1 and 0, which puts the upward normal last in the check below.
    EXPECT_EQ(Mesh.ImportedNormals[0].Normals[2], FVector(0.6f, -0.8f, 0));
    EXPECT_EQ(Mesh.ImportedNormals[3].Normals[2], FVector(0, 0, 1));

    // A file with nothing but a collision object is still read successfully, with an empty mesh.
    // Refusing a file without triangles is left to the import.
    for (const char* Prefix : {"MCDCX_", "UBX_", "USP_"})
        EXPECT_TRUE(ReadOk(Ase(Square(std::string(Prefix) + "Box", FullNormals))).RawTriangles.empty()) << Prefix;
}

TEST(AseMeshTest, ACornerNamingAGapInItsListTakesTheFill)
{
    const FAseMesh Mesh = ReadOk(Ase(Square(
        "Box", Section("*QUOR_MESH_NVERTLIST", "\t\t*QUOR_MESH_VERTNRM 2 1 0 0\n") +
                   Section("*QUOR_MESH_NFACELIST", "\t\t*QUOR_MESH_NFACE 0 0 1 2\n\t\t*QUOR_MESH_NFACE 1 2 2 2\n"))));
    // The list gives number 2 alone, so it is three long, and the missing 0 and 1 become zero
    // vectors. Because each face has an entry, both records are made; a number past the end of the
    // list would be refused instead.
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
        // The line the message must begin with, counted from 1 in the changed text.
        int32 Line;
        // A part of the message that names the culprit by its kind and number.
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
        // Without this check a change to the square's text could leave a case testing the good
        // file.
        ASSERT_NE(At, std::string::npos);
        Text.replace(At, C.From.size(), C.To);
        FAseMesh Mesh;
        FString Error;
        EXPECT_FALSE(ReadAseMesh(FString::FromUtf8(Text).Str(), {}, Mesh, Error));
        const std::string Message = Error.ToUtf8();
        EXPECT_EQ(Message.rfind("line " + std::to_string(C.Line) + ":", 0), 0u) << Message;
        EXPECT_NE(Message.find(C.Names), std::string::npos) << Message;
        // A refused read hands back nothing, not even the triangles or names from the lines before
        // the error.
        EXPECT_TRUE(Mesh.RawTriangles.empty() && Mesh.ImportedNormals.empty() && Mesh.MaterialNames.empty());
    }
    FAseMesh Mesh;
    FString Error;
    // Without the header on top the text is refused as a whole, before its blocks matter.
    EXPECT_FALSE(ReadAseMesh(u"*MESH {\n}\n", {}, Mesh, Error));
    EXPECT_NE(Error.ToUtf8().find("not an ASE file"), std::string::npos);
    // The opposite of a block left open: a brace with nothing to close is reported on its own
    // line.
    EXPECT_FALSE(ReadAseMesh(u"*3DSMAX_ASCIIEXPORT 200\n}\n", {}, Mesh, Error));
    EXPECT_EQ(Error.ToUtf8(), "line 2: a } closes no block");
}

TEST(AseMeshTest, TheSampleCrateHasItsFourSections)
{
    FAseMesh Mesh;
    FString Error;
    // The source directory is joined to the path as a string literal, so the macro must expand to
    // one. The checks below rely on the order of the faces in the sample, so reordering them there
    // breaks this test.
    ASSERT_TRUE(ReadAseMeshFile(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Samples/Crate.ase"), {}, Mesh, Error))
        << Error.ToUtf8();
    EXPECT_EQ(Mesh.MaterialNames, (TArray<FString>{TEXT("Crate_Side"), TEXT("Crate_Lid")}));
    // The collision hull adds nothing: six sides of two triangles, each with its normals.
    ASSERT_EQ(Mesh.RawTriangles.size(), 12u);
    ASSERT_EQ(Mesh.ImportedNormals.size(), 12u);
    // Triangles 2 and 3 are the lid: its own material, colour and upward normal.
    const FStaticMeshTriangle& Lid = Mesh.RawTriangles[2];
    // Index 1 is "Crate_Lid", the second name of the list above.
    EXPECT_EQ(Lid.MaterialIndex, 1);
    EXPECT_EQ(Lid.Colors[0], FColor(229, 191, 127, 255));
    EXPECT_EQ(Mesh.ImportedNormals[2].Normals[1], FVector(0, 0, 1));
    // The side facing +y in the file faces -y in the engine, and its first
    // corner is half transparent.
    EXPECT_EQ(Mesh.RawTriangles[8].MaterialIndex, 0);
    EXPECT_EQ(Mesh.ImportedNormals[8].Normals[0], FVector(0, -1, 0));
    EXPECT_EQ(Mesh.RawTriangles[8].Colors[0], FColor(153, 114, 76, 127));
    EXPECT_EQ(Mesh.RawTriangles[8].Colors[1], FColor(140, 102, 63, 255));
    // Bit 4 stands for smoothing group 5.
    EXPECT_EQ(Mesh.RawTriangles[8].SmoothingMask, 1u << 4);
}

TEST(AseMeshTest, AFileWithoutAMarkIsInTheSystemCodePage)
{
    FTestScratchDir Scratch;
    // The same name is written twice: here as code page 932 bytes with no mark, and below as UTF-8
    // after the three-byte UTF-8 mark. Both must come out as the same two characters.
    Scratch.Write("Box.ase", "*3DSMAX_ASCIIEXPORT 200\n*MATERIAL_LIST {\n*MATERIAL_COUNT 1\n*MATERIAL 0 {\n"
                             "*MATERIAL_NAME \"" + appToCP932(FString(u"木箱")) + "\"\n}\n}\n");
    // The star right after the mark also ends the last hex escape, since it is not a hex digit. A
    // letter from a to f or a digit there would be taken into the escape.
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
    // A file that cannot be opened fails with a message of its own, and not as an empty text
    // without a header.
    EXPECT_FALSE(ReadAseMeshFile(FString::FromUtf8((Scratch.Path / "Missing.ase").string()), {}, Mesh, Error));
    EXPECT_NE(Error.ToUtf8().find("cannot be read"), std::string::npos);
}

TEST(AseMeshTest, TheImportOptionsMakeTheBuildOptionsWord)
{
    // The third option becomes bit 0, the fourth starts at bit 24 and the fifth fills bits 16 to
    // 23, so 1 and 3 with the flag set give 0x01030001. The fifth is cut to its low byte: 258 is
    // 0x102, of which 0x02 stays, and nothing spills into the fourth's bits.
    struct FCase
    {
        FAseImportOptions Options;
        uint32 Word;
    } Cases[] = {
        {{}, 0u},
        {{true, true, false, 0, 0}, 0u}, // the discards are the reader's
        {{false, false, true, 1, 3}, 0x01030001u},
        {{false, false, false, 0, 258}, 0x00020000u},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(GetAseBuildOptions(C.Options), C.Word) << C.Options.ReferenceUVChannel;
}

const FString CratePath = FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Samples/Crate.ase");

// One triangle (0,0,0) (1,0,0) (0,1,0) with material "Tri_Mat": its channel 1
// runs U along x, its channel 2 U along y.
const std::string TwoChannelTriangle =
    "*3DSMAX_ASCIIEXPORT\t200\n"
    "*MATERIAL_LIST {\n\t*MATERIAL_COUNT 1\n\t*MATERIAL 0 {\n\t\t*MATERIAL_NAME \"Tri_Mat\"\n\t}\n}\n"
    "*GEOMOBJECT {\n\t*NODE_NAME \"Tri\"\n\t*MESH {\n"
    "\t\t*MESH_NUMVERTEX 3\n\t\t*MESH_NUMFACES 1\n"
    "\t\t*MESH_VERTEX_LIST {\n\t\t\t*MESH_VERTEX 0 0 0 0\n\t\t\t*MESH_VERTEX 1 1 0 0\n\t\t\t*MESH_VERTEX 2 0 "
    "1 0\n\t\t}\n"
    "\t\t*MESH_FACE_LIST {\n\t\t\t*MESH_FACE 0: A: 0 B: 1 C: 2 *MESH_SMOOTHING 1 *MESH_MTLID 0\n\t\t}\n"
    "\t\t*MESH_NUMTVERTEX 3\n"
    "\t\t*MESH_TVERTLIST {\n\t\t\t*MESH_TVERT 0 0 0 0\n\t\t\t*MESH_TVERT 1 1 0 0\n\t\t\t*MESH_TVERT 2 0 1 "
    "0\n\t\t}\n"
    "\t\t*MESH_NUMTVFACES 1\n\t\t*MESH_TFACELIST {\n\t\t\t*MESH_TFACE 0 0 1 2\n\t\t}\n"
    "\t\t*MESH_MAPPINGCHANNEL 2 {\n"
    "\t\t\t*MESH_NUMTVERTEX 3\n"
    "\t\t\t*MESH_TVERTLIST {\n\t\t\t\t*MESH_TVERT 0 0 0 0\n\t\t\t\t*MESH_TVERT 1 0 1 0\n\t\t\t\t*MESH_TVERT "
    "2 1 0 0\n\t\t\t}\n"
    "\t\t\t*MESH_NUMTVFACES 1\n\t\t\t*MESH_TFACELIST {\n\t\t\t\t*MESH_TFACE 0 0 1 2\n\t\t\t}\n"
    "\t\t}\n"
    "\t}\n\t*MATERIAL_REF 0\n}\n";

// Imports a file that should be accepted. Without a mesh it makes a new one; a given mesh is
// changed in place and returned, so that a test can add or replace LODs one after another. As in
// ReadOk, a failure is reported and the mesh still returned.
UStaticMesh* ImportOk(const FString& Path, const FAseImportOptions& Options = {}, UStaticMesh* Mesh = nullptr,
                      int32 LODIndex = 0)
{
    if (!Mesh)
        Mesh = ConstructObject<UStaticMesh>();
    FString Error;
    EXPECT_TRUE(ImportAseMeshLOD(*Mesh, LODIndex, Path, Options, Error)) << Error.ToUtf8();
    return Mesh;
}

TEST(AseMeshTest, TheCrateBuildsIntoAStaticMeshWithItsNormalsColoursAndMaterials)
{
    const UStaticMesh* Mesh = ImportOk(CratePath);
    EXPECT_EQ(Mesh->MaterialNames, (TArray<FName>{FName(TEXT("Crate_Side")), FName(TEXT("Crate_Lid"))}));
    ASSERT_EQ(Mesh->LODModels.size(), 1u);
    const FStaticMeshLODModel& LOD = Mesh->LODModels[0];
    EXPECT_EQ(LOD.RawTriangles.size(), 12u);
    EXPECT_EQ(LOD.ImportedNormals.size(), 12u);
    ASSERT_EQ(LOD.Sections.size(), 2u);
    // The triangles are grouped by material: ten for the sides and the two of the lid make up the
    // twelve.
    EXPECT_EQ(LOD.Sections[0].NumTriangles, 10u);
    EXPECT_EQ(LOD.Sections[1].MaterialIndex, 1);
    // The lid: upward, with its colour.
    const FStaticMeshVertex& Lid = LOD.Vertices[LOD.Indices[LOD.Sections[1].FirstIndex]];
    EXPECT_EQ(Lid.TangentZ, FVector(0, 0, 1));
    EXPECT_EQ(Lid.Color, FColor(229, 191, 127, 255));
    // The farthest corner lies 50, 50 and 100 from the origin along the axes, so the radius is the
    // square root of 15000, about 122.47.
    EXPECT_FLOAT_EQ(Mesh->BoundsRadius, std::sqrt(50.0f * 50.0f * 2 + 100.0f * 100.0f));
    FString Error;
    EXPECT_TRUE(Mesh->Validate(Error)) << Error.ToUtf8();

    // The crate's sides are faceted: the normals its faces give are the ones
    // it brings.
    FAseImportOptions NoNormals;
    NoNormals.bDiscardVertexNormal = true;
    const FStaticMeshLODModel& Smoothed = ImportOk(CratePath, NoNormals)->LODModels[0];
    EXPECT_TRUE(Smoothed.ImportedNormals.empty());
    // The loop walks both index lists with one counter, so they must be equally long before it
    // starts.
    ASSERT_EQ(Smoothed.Indices.size(), LOD.Indices.size());
    // Compared corner by corner through the indices, because the two builds may share and number
    // their vertices differently.
    for (size_t I = 0; I < LOD.Indices.size(); ++I)
        EXPECT_TRUE(Smoothed.Vertices[Smoothed.Indices[I]].TangentZ.Equals(
            LOD.Vertices[LOD.Indices[I]].TangentZ, 1e-5f))
            << I;

    FAseImportOptions NoColours;
    NoColours.bDiscardVertexColor = true;
    for (const FStaticMeshVertex& V : ImportOk(CratePath, NoColours)->LODModels[0].Vertices)
        EXPECT_EQ(V.Color, White);
}

TEST(AseMeshTest, TheTangentOptionsReachTheBuild)
{
    FTestScratchDir Scratch;
    Scratch.Write("Tri.ase", TwoChannelTriangle);
    const FString Path = FString::FromUtf8((Scratch.Path / "Tri.ase").string());
    struct FCase
    {
        // Picks the channel whose U direction gives the tangent. Channel 0 runs along x; channel 1
        // runs along the file's y, which is -y once the axis is negated.
        int32 ReferenceUVChannel;
        // Drops the reference channel after the tangents have been taken from it, and the other
        // one moves down. The tangent is therefore the same with and without it, while the number
        // of channels goes from 2 to 1.
        bool bDiscardUVChannel;
        FVector TangentX;
        int32 NumTexCoords;
        // The third corner has (0, 1) in the file's first channel and (1, 0) in its second, which
        // become (0, 0) and (1, 1) with V turned. Only the last case shows the second pair, since
        // there channel 0 was dropped and channel 1 took its place.
        FVector2D UV0Of2; // channel 0 drawn at the third corner
    } Cases[] = {
        {0, false, {1, 0, 0}, 2, {0, 0}},
        {1, false, {0, -1, 0}, 2, {0, 0}},
        {1, true, {0, -1, 0}, 1, {0, 0}},
        {0, true, {1, 0, 0}, 1, {1, 1}},
    };
    for (const FCase& C : Cases)
    {
        FAseImportOptions Options;
        Options.ReferenceUVChannel = C.ReferenceUVChannel;
        Options.bDiscardUVChannel = C.bDiscardUVChannel;
        const FStaticMeshLODModel& LOD = ImportOk(Path, Options)->LODModels[0];
        ASSERT_EQ(LOD.Indices.size(), 3u);
        // The third corner is used because the two channels differ there in both U and V.
        const FStaticMeshVertex& V = LOD.Vertices[LOD.Indices[2]];
        EXPECT_TRUE(V.TangentX.Equals(C.TangentX, 1e-5f))
            << C.ReferenceUVChannel << " " << C.bDiscardUVChannel;
        EXPECT_EQ(LOD.NumTexCoords, C.NumTexCoords);
        EXPECT_EQ(V.GetUV(0), C.UV0Of2) << C.ReferenceUVChannel << " " << C.bDiscardUVChannel;
    }
}

TEST(AseMeshTest, ALODIsAddedOrReplacedAndARefusedImportLeavesTheMesh)
{
    FTestScratchDir Scratch;
    Scratch.Write("Tri.ase", TwoChannelTriangle);
    // Half of the text ends with blocks still open, so the reader itself refuses it.
    Scratch.Write("Cut.ase", TwoChannelTriangle.substr(0, TwoChannelTriangle.size() / 2));
    // The header alone is a valid file to the reader, so this one gets as far as the import's own
    // check for triangles.
    Scratch.Write("Empty.ase", "*3DSMAX_ASCIIEXPORT\t200\n");
    auto At = [&](const char* File) { return FString::FromUtf8((Scratch.Path / File).string()); };

    UStaticMesh* Mesh = ImportOk(CratePath);
    // Index 1 equals the number of LODs so far, which is what adds one. A higher index would leave
    // a gap and is refused below.
    ImportOk(At("Tri.ase"), {}, Mesh, 1);
    ASSERT_EQ(Mesh->LODModels.size(), 2u);
    EXPECT_EQ(Mesh->LODModels[0].RawTriangles.size(), 12u);
    // The new LOD's material is added after the crate's.
    EXPECT_EQ(Mesh->MaterialNames.size(), 3u);
    EXPECT_EQ(Mesh->MaterialNames[2], FName(TEXT("Tri_Mat")));
    // The triangle's file numbers its material 0. The index is moved to where the name stands in
    // the mesh's list, behind the crate's two.
    EXPECT_EQ(Mesh->LODModels[1].Sections[0].MaterialIndex, 2);
    const float CrateBounds = Mesh->BoundsRadius;
    EXPECT_FLOAT_EQ(CrateBounds, std::sqrt(50.0f * 50.0f * 2 + 100.0f * 100.0f)) << "LOD 1 leaves the bounds";

    // The last three cases aim at LOD 1, which exists, so a refusal must also keep what it would
    // have replaced.
    struct FCase
    {
        int32 LODIndex;
        FString Path;
        const char* Error;
    } Cases[] = {
        {3, At("Tri.ase"), "has 2 LODs: LOD 3 cannot be imported"},
        {-1, At("Tri.ase"), "LOD -1 cannot be imported"},
        {1, At("Missing.ase"), "cannot be read"},
        {1, At("Cut.ase"), "is not closed"},
        {1, At("Empty.ase"), "the file holds no triangles"},
    };
    for (const FCase& C : Cases)
    {
        FString Error;
        EXPECT_FALSE(ImportAseMeshLOD(*Mesh, C.LODIndex, C.Path, {}, Error)) << C.Error;
        EXPECT_NE(Error.ToUtf8().find(C.Error), std::string::npos) << Error.ToUtf8();
        // Checked after each case on the same mesh, so a change left by one refusal would show at
        // once and not be hidden by a fresh import.
        ASSERT_EQ(Mesh->LODModels.size(), 2u) << C.Error;
        EXPECT_EQ(Mesh->LODModels[1].RawTriangles.size(), 1u) << C.Error;
        EXPECT_EQ(Mesh->MaterialNames.size(), 3u) << C.Error;
    }

    // LOD 0 replaced: the names stay, the bounds follow the new LOD 0.
    ImportOk(At("Tri.ase"), {}, Mesh, 0);
    ASSERT_EQ(Mesh->LODModels.size(), 2u);
    // Only LOD 0 is exchanged; the LOD count checked above shows that LOD 1 is not dropped with
    // it.
    EXPECT_EQ(Mesh->LODModels[0].RawTriangles.size(), 1u);
    // "Tri_Mat" is already in the list at 2, so it is found there and not added again. The crate's
    // names keep their places although no LOD uses them now, as moving them would upset the
    // indices of LOD 1.
    EXPECT_EQ(Mesh->LODModels[0].Sections[0].MaterialIndex, 2);
    EXPECT_EQ(Mesh->MaterialNames.size(), 3u);
    // The farthest vertices, (1, 0, 0) and (0, -1, 0), are 1 away from the origin. Measured from
    // the middle of the triangle's box the radius would be about 0.71.
    EXPECT_FLOAT_EQ(Mesh->BoundsRadius, 1.0f);
}
} // namespace
