// LOD import without windows: a skeletal LOD from the sample figure's glTF
// into the figure's mesh (levels, the skeleton checks, the normal discard),
// the static crate's LODs with their per-import options, and the import scale.
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Editor/MeshLODImport.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Tests/Platform/Editor/MeshLODTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
FString FigureFile()
{
    return FString::FromUtf8(GSampleFigureFile);
}
FString CrateFile()
{
    return FString::FromUtf8(GSampleCrateFile);
}
} // namespace

// Each test gets a fresh fixture: SetUp imports the sample figure into a new package as a skeletal
// mesh with one LOD, and the tests add to, replace or copy that mesh. Indices in the skeletal
// tests therefore count from one existing level.
class MeshLODImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        Package = CreatePackage(TEXT("LODTarget"));
        FMeshImportResult Result;
        FString Error;
        // A failed ASSERT here leaves SetUp at once, and GoogleTest then skips the test body but
        // still runs TearDown, so no test works on a null Mesh.
        ASSERT_TRUE(ImportMeshFile(FigureFile(), Package, {TEXT("CC0010_SK_00"), FString()}, Result, Error))
            << Error.ToUtf8();
        Mesh = Result.SkeletalMesh;
        ASSERT_NE(Mesh, nullptr);
        ASSERT_EQ(Mesh->LODModels.size(), 1u);
        // The bone cases below edit the last bone and move it between parents 0 and 1. With three
        // bones or more, the last one is not the root and both those parents come before it.
        ASSERT_GE(Mesh->RefSkeleton.size(), 3u);
    }
    // Shuts the object system down after every test, so the next SetUp can register classes and
    // create LODTarget again. Package and Mesh must not be used after this.
    void TearDown() override { UObject::StaticExit(); }

    UPackage* Package = nullptr;
    USkeletalMesh* Mesh = nullptr;
};

TEST_F(MeshLODImportTest, SkeletalLODIsAddedAtTheCountReplacedBelowItAndRefusedElsewhere)
{
    FString Error;
    const size_t Vertices = Mesh->LODModels[0].Vertices.size();
    // With one level present, 0 is the base level, 2 would leave a gap and -1 is no index. A
    // refusal must also leave the level count as it was.
    for (int32 Bad : {0, 2, -1})
    {
        EXPECT_FALSE(ImportSkeletalMeshLOD(Mesh, FigureFile(), Bad, {}, Error)) << Bad;
        EXPECT_EQ(Mesh->LODModels.size(), 1u) << Bad;
    }
    // Index 1 equals the count, so this appends and the count goes from 1 to 2. The same call
    // further down finds level 1 present and replaces it, leaving 2; index 2 then appends a third.
    ASSERT_TRUE(ImportSkeletalMeshLOD(Mesh, FigureFile(), 1, {}, Error)) << Error.ToUtf8();
    ASSERT_EQ(Mesh->LODModels.size(), 2u);
    EXPECT_GE(Mesh->LODInfo.size(), 2u);
    EXPECT_EQ(Mesh->LODModels[1].Vertices.size(), Vertices);
    // The same skeleton: the bone maps name the same bones as LOD 0's.
    ASSERT_EQ(Mesh->LODModels[1].Sections.size(), Mesh->LODModels[0].Sections.size());
    for (size_t S = 0; S < Mesh->LODModels[0].Sections.size(); ++S)
        EXPECT_EQ(Mesh->LODModels[1].Sections[S].BoneMap, Mesh->LODModels[0].Sections[S].BoneMap) << S;
    ASSERT_TRUE(ImportSkeletalMeshLOD(Mesh, FigureFile(), 1, {}, Error)) << Error.ToUtf8();
    EXPECT_EQ(Mesh->LODModels.size(), 2u);
    ASSERT_TRUE(ImportSkeletalMeshLOD(Mesh, FigureFile(), 2, {}, Error)) << Error.ToUtf8();
    EXPECT_EQ(Mesh->LODModels.size(), 3u);
    FString Invalid;
    EXPECT_TRUE(Mesh->Validate(Invalid)) << Invalid.ToUtf8();
    // Nothing the file made stays behind.
    EXPECT_EQ(FindObject<USkeletalMesh>(GetTransientPackage(), TEXT("SkeletalMeshLODImport")), nullptr);
}

TEST_F(MeshLODImportTest, SkeletalLODWhoseSkeletonDiffersIsRefusedNamingTheCheck)
{
    struct FCase
    {
        const char* What;
        const TCHAR* Key;
        std::function<void(USkeletalMesh&)> Change; // what the mesh's skeleton differs in
    };
    // Every case changes the mesh, not the file, so that one difference is what the importer must
    // report.
    const FCase Cases[] = {
        {"root renamed", TEXT("LODRootNameIncorrect"),
         [](USkeletalMesh& M) { M.RefSkeleton[0].Name = FName(TEXT("OtherRoot")); }},
        {"bone renamed", TEXT("LODBoneDoesNotMatch"),
         [](USkeletalMesh& M) { M.RefSkeleton.back().Name = FName(TEXT("RenamedBone")); }},
        {"bone under another parent", TEXT("LODBoneHasIncorrectParent"),
         [](USkeletalMesh& M)
         {
             FMeshBone& Last = M.RefSkeleton.back();
             // The new parent always differs from the old one: 0 becomes 1, and anything else, say
             // 5, becomes 0.
             Last.ParentIndex = Last.ParentIndex == 0 ? 1 : 0;
         }},
        {"socket on a bone the LOD lacks", TEXT("LODMissingSocketBone"),
         [](USkeletalMesh& M)
         {
             USkeletalMeshSocket* Socket = ConstructObject<USkeletalMeshSocket>(
                 USkeletalMeshSocket::StaticClass(), &M, FName(TEXT("Extra")), RF_Public);
             Socket->SocketName = FName(TEXT("Extra"));
             // The bones still match the file here, so only the socket check can refuse this
             // import.
             Socket->BoneName = FName(TEXT("NotInTheFile"));
             M.Sockets.push_back(Socket);
         }},
    };
    for (const FCase& C : Cases)
    {
        // Each case works on its own copy of the fixture mesh, so changes do not add up from case
        // to case. The copy is destroyed at the end of the pass because the next one uses the same
        // name.
        USkeletalMesh* Target = ConstructObject<USkeletalMesh>(USkeletalMesh::StaticClass(), Package,
                                                               FName(TEXT("Target")), RF_Public);
        Target->RefSkeleton = Mesh->RefSkeleton;
        Target->LODModels = Mesh->LODModels;
        Target->LODInfo = Mesh->LODInfo;
        C.Change(*Target);
        // The inverse reference matrices come from RefSkeleton, so they are rebuilt after the
        // change, not before it.
        Target->CalculateInvRefMatrices();
        FString Error;
        EXPECT_FALSE(ImportSkeletalMeshLOD(Target, FigureFile(), 1, {}, Error)) << C.What;
        // rfind with position 0 gives 0 only when the error starts with the localized text, so
        // details such as bone names may follow it.
        EXPECT_EQ(Error.ToUtf8().rfind(LocalizeUnrealEd(C.Key).ToUtf8(), 0), 0u)
            << C.What << ": " << Error.ToUtf8();
        EXPECT_EQ(Target->LODModels.size(), 1u) << C.What;
        UObject::StaticDestroyObject(Target);
    }
}

TEST_F(MeshLODImportTest, SkeletalLODWithoutAFileOrASkinIsRefused)
{
    FTestScratchDir Dir;
    // A valid triangle with positions only, without joints, weights or a skin: 3 vertices of 3
    // floats of 4 bytes make the 36 byte buffer.
    const std::string Triangle = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
        "nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],
        "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}],
        "bufferViews":[{"buffer":0,"byteLength":36}],
        "buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]})";
    const std::string Still = (Dir.Path / "still.gltf").string();
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the import opens it.
    std::ofstream(Still) << Triangle;
    for (const std::string& File : {Still, (Dir.Path / "missing.gltf").string()})
    {
        FString Error;
        EXPECT_FALSE(ImportSkeletalMeshLOD(Mesh, FString::FromUtf8(File), 1, {}, Error)) << File;
        EXPECT_FALSE(Error.IsEmpty()) << File;
        EXPECT_EQ(Mesh->LODModels.size(), 1u) << File;
    }
}

TEST_F(MeshLODImportTest, DiscardedNormalsAreSmoothedFaceNormalsFacingTheFileOnes)
{
    FString Error;
    // Level 1 keeps the file's normals as the reference for level 2, which comes from the same
    // file with the normals discarded.
    ASSERT_TRUE(ImportSkeletalMeshLOD(Mesh, FigureFile(), 1, {}, Error)) << Error.ToUtf8();
    FMeshLODImportOptions Discard;
    Discard.bDiscardVertexNormal = true;
    ASSERT_TRUE(ImportSkeletalMeshLOD(Mesh, FigureFile(), 2, Discard, Error)) << Error.ToUtf8();
    const FStaticLODModel& Kept = Mesh->LODModels[1];
    const FStaticLODModel& Smoothed = Mesh->LODModels[2];
    // The loop below pairs vertices by index, so unequal counts must stop the test here.
    ASSERT_EQ(Kept.Vertices.size(), Smoothed.Vertices.size());
    double Agreement = 0.0;
    bool bAnyChanged = false;
    for (size_t V = 0; V < Kept.Vertices.size(); ++V)
    {
        const FVector& N = Smoothed.Vertices[V].TangentZ;
        EXPECT_NEAR(N.Size(), 1.0f, 1e-3f) << V;
        // The | operator is the dot product. For unit normals it gives 1 when they agree and -1
        // when they are opposed, so normals turned inside out would pull the average far below
        // 0.8.
        Agreement += Kept.Vertices[V].TangentZ | N;
        // The tolerance keeps plain rounding noise from counting as a change.
        bAnyChanged |= !N.Equals(Kept.Vertices[V].TangentZ, 1e-4f);
    }
    // Made from the faces (not the file), yet turned the file's way.
    EXPECT_TRUE(bAnyChanged);
    EXPECT_GT(Agreement / double(Kept.Vertices.size()), 0.8);
}

TEST_F(MeshLODImportTest, StaticLODOptionsApplyToTheirImportOnly)
{
    UStaticMesh* Crate =
        ConstructObject<UStaticMesh>(UStaticMesh::StaticClass(), Package, FName(TEXT("Crate")), RF_Public);
    FString Error;
    // Unlike the skeletal import, level 0 is accepted here, because the new crate has no levels
    // and 0 equals its count.
    ASSERT_TRUE(ImportStaticMeshLOD(Crate, CrateFile(), 0, {}, Error)) << Error.ToUtf8();
    FMeshLODImportOptions Discard;
    Discard.bDiscardVertexColor = true;
    ASSERT_TRUE(ImportStaticMeshLOD(Crate, CrateFile(), 1, Discard, Error)) << Error.ToUtf8();
    ASSERT_TRUE(ImportStaticMeshLOD(Crate, CrateFile(), 2, {}, Error)) << Error.ToUtf8();
    ASSERT_EQ(Crate->LODModels.size(), 3u);
    // The file's own colours must not be all white, or white at level 1 would prove nothing. Level
    // 2 shows that the discard option did not carry over.
    EXPECT_FALSE(AllWhite(Crate->LODModels[0]));
    EXPECT_TRUE(AllWhite(Crate->LODModels[1]));
    EXPECT_FALSE(AllWhite(Crate->LODModels[2]));
    // Past the count, or from a file that does not read: refused, nothing changed.
    EXPECT_FALSE(ImportStaticMeshLOD(Crate, CrateFile(), 4, {}, Error));
    // Index 1 is a valid one to replace, so the refusal comes from the file. Level 1 being white
    // afterwards shows the old level was kept.
    EXPECT_FALSE(ImportStaticMeshLOD(Crate, TEXT("/no/such/Crate.ase"), 1, {}, Error));
    EXPECT_EQ(Crate->LODModels.size(), 3u);
    EXPECT_TRUE(AllWhite(Crate->LODModels[1]));
}

TEST_F(MeshLODImportTest, ImportScaleIsTheFileScaleOverTheConfiguredDefault)
{
    struct FCase
    {
        const char* Configured; // nullptr: no such key
        float FileScale;
        float Scale;
    };
    // A positive default divides the file scale, as in 5 / 2 = 2.5. A missing, zero, negative or
    // non-numeric default counts as 1, and so does a file scale of 0: with a default of 4 it gives
    // 1 / 4 = 0.25.
    const FCase Cases[] = {
        {nullptr, 1.0f, 1.0f}, {"2.0", 1.0f, 0.5f}, {"2.0", 5.0f, 2.5f}, {"0", 3.0f, 3.0f},
        {"-4", 1.0f, 1.0f},    {"abc", 2.0f, 2.0f}, {"4", 0.0f, 0.25f},
    };
    FTestScratchDir Dir;
    const FString Ini = FString::FromUtf8((Dir.Path / "Engine.ini").string());
    const FString OldIni = GEngineIni;
    // Points the global ini name at a scratch file while the cases run. The checks in the loop are
    // EXPECTs, which do not return early, so the old name is put back even when a case fails.
    GEngineIni = Ini;
    for (const FCase& C : Cases)
    {
        // Clears the key left by the previous case; without this, a case with no key would read
        // the old value.
        GConfig->EmptySection(TEXT("Engine.SkeletalMesh"), Ini);
        if (C.Configured)
            GConfig->SetString(TEXT("Engine.SkeletalMesh"), TEXT("DefaultExportScale"),
                               FString::FromUtf8(C.Configured), Ini);
        EXPECT_FLOAT_EQ(GetSkeletalMeshImportScale(C.FileScale), C.Scale)
            << (C.Configured ? C.Configured : "none") << " " << C.FileScale;
    }
    GEngineIni = OldIni;
}
