/*
 * Imports glTF and FBX files as skeletal meshes, static meshes and animation sets, from disk, from
 * memory and through the commandlet, and checks the objects that come out. Poses are compared with
 * positions worked out by hand, by driving a component with the imported mesh and clips. Broken
 * input is made by editing the text of a good file or the imported objects, and a refusal must
 * name the fault and leave no objects behind. The fixtures register the animation classes before
 * UObject::StaticInitClasses and end with UObject::StaticExit, after which pointers to imported
 * objects are no longer valid.
 */
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

namespace
{
const std::string GFigureDir = VDK_FIGURE_DIR;

FString FigureFile(const char* Name)
{
    return FString::FromUtf8(GFigureDir + "/" + Name);
}

// The tolerance is absolute and applies to each component on its own, so it suits coordinates of
// this figure's size.
void ExpectVectorNear(const FVector& Expected, const FVector& Actual, float Tolerance = 1e-3f)
{
    EXPECT_NEAR(Expected.X, Actual.X, Tolerance);
    EXPECT_NEAR(Expected.Y, Actual.Y, Tolerance);
    EXPECT_NEAR(Expected.Z, Actual.Z, Tolerance);
}

// Imports the whole figure anew for each test, so a test may change the objects freely.
class MeshImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        Package = CreatePackage(TEXT("ImportedFigure"));
        // The names given to the mesh and the animation set; both come out of the one file.
        FMeshImportOptions Options{TEXT("CC0010_SK_00"), TEXT("CC0010_AS_00")};
        FString Error;
        ASSERT_TRUE(ImportMeshFile(FigureFile("CC0010_SK_00.gltf"), Package, Options, Figure, Error))
            << Error.ToUtf8();
        ASSERT_NE(Figure.SkeletalMesh, nullptr);
        ASSERT_NE(Figure.AnimSet, nullptr);
    }
    void TearDown() override { UObject::StaticExit(); }
    UPackage* Package = nullptr;
    FMeshImportResult Figure;
};

TEST_F(MeshImportTest, FigureKeepsItsBonesSocketsAndClips)
{
    const USkeletalMesh* Mesh = Figure.SkeletalMesh;
    EXPECT_EQ(Mesh->RefSkeleton.size(), 22u);
    EXPECT_EQ(Mesh->RefSkeleton[0].Name, FName(TEXT("plan_trans")));
    for (const TCHAR* Bone : {TEXT("chara_center"), TEXT("spine"), TEXT("head"), TEXT("LeftToeBase")})
        EXPECT_NE(Mesh->MatchRefBone(FName(Bone)), INDEX_NONE) << FString(Bone).ToUtf8();
    // A parent must come before its children, so that one pass over the bones can build a pose.
    // Bone 0 is the root and is left out. Converted to size_t, a negative parent becomes huge and
    // fails too.
    for (size_t I = 1; I < Mesh->RefSkeleton.size(); ++I)
        EXPECT_LT(size_t(Mesh->RefSkeleton[I].ParentIndex), I);
    EXPECT_EQ(Mesh->RefSkeleton[size_t(Mesh->MatchRefBone(FName(TEXT("head"))))].ParentIndex,
              Mesh->MatchRefBone(FName(TEXT("neck"))));

    struct FSocketCase
    {
        const TCHAR* Socket;
        const TCHAR* Bone;
    } Sockets[] = {{TEXT("R_Wep"), TEXT("RightHand")},
                   {TEXT("L_Wep"), TEXT("LeftHand")},
                   {TEXT("R_Shield"), TEXT("RightForeArm")}};
    for (const FSocketCase& C : Sockets)
    {
        const USkeletalMeshSocket* Socket = Mesh->FindSocket(FName(C.Socket));
        ASSERT_NE(Socket, nullptr) << FString(C.Socket).ToUtf8();
        EXPECT_EQ(Socket->BoneName, FName(C.Bone));
    }

    struct FClipCase
    {
        const TCHAR* Name;
        float Length;
    } Clips[] = {{TEXT("idle"), 2.0f},
                 {TEXT("run"), 0.8f},
                 {TEXT("attack"), 1.0f},
                 {TEXT("hit"), 0.5f},
                 {TEXT("death"), 1.5f}};
    for (const FClipCase& C : Clips)
    {
        const UAnimSequence* Seq = Figure.AnimSet->FindSequenceByName(FName(C.Name));
        ASSERT_NE(Seq, nullptr) << FString(C.Name).ToUtf8();
        EXPECT_NEAR(Seq->SequenceLength, C.Length, 1e-4f);
        // The length is rounded to whole frame steps and one frame is added, because both ends of
        // the clip have a key. At 30 frames a second, 0.8 seconds would be 24 steps and 25 frames.
        EXPECT_EQ(Seq->NumFrames, int32(C.Length * GMeshImportFrameRate + 0.5f) + 1);
        // There is a track for each bone, including those a clip does not move.
        EXPECT_EQ(Seq->RawAnimData.size(), Mesh->RefSkeleton.size());
    }
    const FStaticLODModel& LOD = Mesh->LODModels[0];
    ASSERT_FALSE(LOD.Sections.empty());
    // A section can refer only to the bones in its own map, so a mesh with more bones than the
    // limit has to be split into sections.
    for (const FSkelMeshSection& S : LOD.Sections)
        EXPECT_LE(S.BoneMap.size(), size_t(USkeletalMesh::MaxBonesPerSection));
    for (const FSoftSkinVertex& V : LOD.Vertices)
    {
        // Weights are bytes in which 255 stands for 1, so rounding must not leave a sum of 254 or
        // 256. The sum is an int32 because a uint8 would wrap.
        int32 Sum = 0;
        for (uint8 W : V.InfluenceWeights)
            Sum += W;
        EXPECT_EQ(Sum, 255);
    }
}

TEST_F(MeshImportTest, ImportedFigureBlendsRunAndIdleToHandComputedMatrices)
{
    USkeletalMeshComponent* Comp = ConstructObject<USkeletalMeshComponent>(Package);
    Comp->SetSkeletalMesh(Figure.SkeletalMesh);
    Comp->AnimSets = {Figure.AnimSet};
    UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
    UAnimNodeBlend* Blend = ConstructObject<UAnimNodeBlend>(Tree);
    UAnimNodeSequence* Idle = ConstructObject<UAnimNodeSequence>(Tree);
    UAnimNodeSequence* Run = ConstructObject<UAnimNodeSequence>(Tree);
    Idle->AnimSeqName = FName(TEXT("idle"));
    Run->AnimSeqName = FName(TEXT("run"));
    // The order matters: idle becomes child 0 and run child 1. A blend target of 0.5 then weighs
    // the two equally.
    Blend->AddChild(FName(TEXT("Idle")), Idle);
    Blend->AddChild(FName(TEXT("Run")), Run);
    Tree->AddChild(FName(TEXT("Child")), Blend);
    Comp->Animations = Tree;
    Comp->InitAnimTree();
    // A blend time of 0 applies the weight at once. Nothing ticks the tree, so both clips are
    // posed at their start.
    Blend->SetBlendTarget(0.5f, 0.0f);
    Comp->UpdateSkeletonPose();

    // The left thigh: 30 degrees in run, 0 in idle, so 15 about Y.
    const float Leg = 15.0f * PI / 180.0f;
    // The thigh's joint does not move, and the lower leg hangs 40 below it. At 15 degrees that
    // puts it at about (-10.35, 10, 51.36).
    ExpectVectorNear({0, 10, 90}, Comp->GetBoneLocation(FName(TEXT("LeftUpLeg"))));
    ExpectVectorNear({-40 * appSin(Leg), 10, 90 - 40 * appCos(Leg)},
                     Comp->GetBoneLocation(FName(TEXT("LeftLeg"))));
    // The upper body leans 5 degrees (10 in run) about the spine, 100 up;
    // the right arm hangs 75 degrees about X from the shoulder, 25 out and
    // 40 up the spine, the socket 55 down the arm.
    const float Lean = 5.0f * PI / 180.0f;
    const float Arm = 75.0f * PI / 180.0f;
    // The socket's height above the spine joint before the lean: 40 - 55 x 0.966 is about -13.1,
    // so it hangs below the joint and the forward lean carries it backwards, to an X of about
    // -1.14.
    const float Up = 40 - 55 * appSin(Arm);
    FMatrix Socket;
    ASSERT_TRUE(Comp->GetSocketMatrix(FName(TEXT("R_Wep")), Socket));
    ExpectVectorNear({Up * appSin(Lean), -25 - 55 * appCos(Arm), 100 + Up * appCos(Lean)}, Socket.GetOrigin());
    // The socket's X axis turns with the lean alone, since the arm's rotation is about X itself.
    ExpectVectorNear({appCos(Lean), 0, -appSin(Lean)}, Socket.GetAxis(0));
}

TEST_F(MeshImportTest, BytesInMemoryImportAsTheFileDoes)
{
    std::ifstream In(GFigureDir + "/CC0010_SK_00.gltf", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    FMeshImportResult FromMemory;
    FString Error;
    // Bytes in memory have no file name, so the format is given as an extension. The new object
    // names let the copy share the package with the figure from SetUp.
    ASSERT_TRUE(ImportMeshMemory(Bytes.data(), Bytes.size(), "gltf", Package,
                                 {TEXT("Copy"), TEXT("CopyAnims")}, FromMemory, Error))
        << Error.ToUtf8();
    ASSERT_NE(FromMemory.SkeletalMesh, nullptr);
    EXPECT_EQ(FromMemory.SkeletalMesh->RefSkeleton.size(), Figure.SkeletalMesh->RefSkeleton.size());
    EXPECT_EQ(FromMemory.SkeletalMesh->LODModels[0].Vertices.size(),
              Figure.SkeletalMesh->LODModels[0].Vertices.size());
    EXPECT_EQ(FromMemory.AnimSet->Sequences.size(), 5u);

    // The names are taken now: the second import refuses and leaves nothing behind.
    const int32 Objects = UObject::GetObjectCount();
    // "Fresh" is free and only "CopyAnims" is taken, so a mesh made before the clash was noticed
    // would show up in the object count and under its name.
    EXPECT_FALSE(ImportMeshMemory(Bytes.data(), Bytes.size(), "gltf", Package,
                                  {TEXT("Fresh"), TEXT("CopyAnims")}, FromMemory, Error));
    EXPECT_EQ(UObject::GetObjectCount(), Objects);
    EXPECT_EQ(FindObject<USkeletalMesh>(Package, TEXT("Fresh")), nullptr);
    // The pointer is valid here and only the length is 0; empty input is a refusal.
    EXPECT_FALSE(
        ImportMeshMemory(Bytes.data(), 0, "gltf", Package, {TEXT("Empty"), TEXT("")}, FromMemory, Error));
}

TEST_F(MeshImportTest, StoredMeshesAndClipsThatDoNotHoldTogetherAreRefusedOnLoad)
{
    FTestScratchDir Scratch;
    // Each case damages a good import in one place, and Fault is a part of the message expected on
    // load. In turn: bone 3 gets the later bone 7 as its parent, an index points far beyond the
    // vertices, a section claims 1000 triangles too many, and a track loses its rotation keys.
    struct FCase
    {
        const char* Fault;
        std::function<void(USkeletalMesh*, UAnimSet*)> Break;
    } Cases[] = {
        {"parent", [](USkeletalMesh* M, UAnimSet*) { M->RefSkeleton[3].ParentIndex = 7; }},
        {"past", [](USkeletalMesh* M, UAnimSet*) { M->LODModels[0].Indices.push_back(1u << 30); }},
        {"lies outside",
         [](USkeletalMesh* M, UAnimSet*) { M->LODModels[0].Sections[0].NumTriangles += 1000; }},
        {"without keys",
         [](USkeletalMesh*, UAnimSet* S) { S->Sequences[0]->RawAnimData[2].RotKeys.clear(); }},
    };
    int32 N = 0;
    for (const FCase& C : Cases)
    {
        // Each case has a package name of its own, so nothing from the one before can answer for
        // it.
        const FString Name = FString::Printf(TEXT("BrokenFigure%d"), N++);
        UPackage* Broken = CreatePackage(Name);
        FMeshImportResult Copy;
        FString Error;
        ASSERT_TRUE(ImportMeshFile(FigureFile("CC0010_SK_00.gltf"), Broken, {TEXT("Mesh"), TEXT("Anims")},
                                   Copy, Error));
        C.Break(Copy.SkeletalMesh, Copy.AnimSet);
        const FString Path = FString::FromUtf8((Scratch.Path / (Name.ToUtf8() + ".upk")).string());
        // Saving does not object to the damage; the checks under test are those made on load.
        ASSERT_TRUE(SavePackage(Broken, Path, SAVE_None, &Error)) << Error.ToUtf8();
        // The damaged original is destroyed before loading, so a package of that name found
        // afterwards could only come from the failed load.
        UObject::StaticDestroyObject(Broken);
        FLogCapture Warnings;
        EXPECT_EQ(LoadPackage(Path, &Error), nullptr) << C.Fault;
        EXPECT_NE(Error.ToUtf8().find(C.Fault), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(FindObject<UPackage>(nullptr, *Name), nullptr) << "nothing of it stays in memory";
    }
}

class MeshImportCommandletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterAnimationClasses();
        // Run selects the commandlet by name only, so its class is named here before the classes
        // are initialised.
        UMeshImportCommandlet::StaticClass();
        UObject::StaticInitClasses();
    }
    void TearDown() override { UObject::StaticExit(); }
    int32 Run(const std::string& Args)
    {
        // Packages go to the scratch folder, each in a file called after its -package argument.
        return RunCommandlet(FString::FromUtf8("MeshImport -out=" + Scratch.Path.string() + " " + Args));
    }
    FTestScratchDir Scratch;
};

TEST_F(MeshImportCommandletTest, FigurePackagesLoadWithTheirTreeAndSockets)
{
    // No object names are passed, so the imported objects are called after their files, as the
    // lookups below expect.
    ASSERT_EQ(Run("-package=CC0010_00_00 -mesh=" + GFigureDir + "/CC0010_SK_00.gltf"), 0);
    // The figure's own tree holds game nodes; the body tree is the engine's part of it.
    ASSERT_EQ(Run("-package=CC0010_MOT_0 -anims=" + GFigureDir + "/CC0010_AS_00.gltf -text=" + GFigureDir +
                  "/Body_AT_00.t3d"),
              0);
    FString Error;
    UPackage* MeshPackage =
        LoadPackage(FString::FromUtf8((Scratch.Path / "CC0010_00_00.upk").string()), &Error);
    ASSERT_NE(MeshPackage, nullptr) << Error.ToUtf8();
    UPackage* MotionPackage =
        LoadPackage(FString::FromUtf8((Scratch.Path / "CC0010_MOT_0.upk").string()), &Error);
    ASSERT_NE(MotionPackage, nullptr) << Error.ToUtf8();
    auto* Mesh = FindObject<USkeletalMesh>(MeshPackage, TEXT("CC0010_SK_00"));
    auto* Set = FindObject<UAnimSet>(MotionPackage, TEXT("CC0010_AS_00"));
    auto* Tree = FindObject<UAnimTree>(MotionPackage, TEXT("Body_AT_00"));
    ASSERT_TRUE(Mesh && Set && Tree);
    EXPECT_EQ(FindObject<USkeletalMesh>(MotionPackage, TEXT("CC0010_AS_00")), nullptr)
        << "the clips' skeleton stays out of the package";

    USkeletalMeshComponent* Comp = ConstructObject<USkeletalMeshComponent>();
    Comp->SetSkeletalMesh(Mesh);
    Comp->AnimSets = {Set};
    Comp->SetAnimTreeTemplate(Tree);
    // The node names come from the text file. A null cast means that the node is absent or of
    // another class.
    auto* RunHub = Cast<UAnimNodeBlendList>(Comp->FindAnimNode(FName(TEXT("SpRunHub"))));
    ASSERT_NE(RunHub, nullptr);
    ASSERT_NE(Cast<UAnimNodeBlendPerBone>(Comp->FindAnimNode(FName(TEXT("FaceAnimHub")))), nullptr);
    EXPECT_NE(Cast<USkelControlLookAt>(Comp->FindSkelControl(FName(TEXT("head")))), nullptr);
    EXPECT_NE(Cast<USkelControlFootPlacement>(Comp->FindSkelControl(FName(TEXT("LeftFoot_FOOT_IK")))),
              nullptr);
    // Run is selected with no blend time, so the tick of 0.4 seconds advances only that clip, to
    // half of its 0.8 seconds.
    RunHub->SetActiveChild(1, 0.0f);
    Comp->TickAnimation(0.4f);
    // Halfway through run the thigh has swung to -30 degrees about Y.
    const float Swing = -30.0f * PI / 180.0f;
    // With a sine of -0.5 and a cosine of 0.866, the lower leg is 20 forward at a height of 93 -
    // 34.64 = 58.36. The wider tolerance allows for interpolation between keys.
    ExpectVectorNear({-40 * appSin(Swing), 10, 93 - 40 * appCos(Swing)},
                     Comp->GetBoneLocation(FName(TEXT("LeftLeg"))), 1e-2f);
    FVector Start;
    USkeletalMeshComponent* Weapon = ConstructObject<USkeletalMeshComponent>();
    ASSERT_EQ(Run("-package=WA_000000000 -mesh=" + GFigureDir + "/010203_SK_00.gltf"), 0);
    UPackage* WeaponPackage =
        LoadPackage(FString::FromUtf8((Scratch.Path / "WA_000000000.upk").string()), &Error);
    ASSERT_NE(WeaponPackage, nullptr) << Error.ToUtf8();
    Weapon->SetSkeletalMesh(FindObject<USkeletalMesh>(WeaponPackage, TEXT("010203_SK_00")));
    // The rotation is optional and null here. The component is not moved, so the world position
    // equals the socket's place on the weapon, 5 up.
    EXPECT_TRUE(Weapon->GetSocketWorldLocationAndRotation(FName(TEXT("wepstart")), Start, nullptr));
    ExpectVectorNear({0, 0, 5}, Start);
}

TEST_F(MeshImportCommandletTest, FilesThatDoNotImportWriteNothingAndNameTheFile)
{
    const std::filesystem::path Bad = Scratch.Path / "bad";
    std::filesystem::create_directories(Bad);
    // Writes a file and returns its path, so a case can create its input while its arguments are
    // being put together.
    auto Write = [&](const char* Name, const std::string& Text)
    {
        std::ofstream(Bad / Name, std::ios::binary) << Text;
        return (Bad / Name).string();
    };
    // A triangle with no skin, and a socket node at the top with no bone above it.
    const std::string Triangle =
        R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1]}],"nodes":[{"mesh":0},{"name":"socket_X"}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)"
        R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],"bufferViews":[{"buffer":0,"byteLength":36}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}]})";
    // Good input, used for cases in which the first file imports and a later one fails; the run
    // must then drop what it already has. Half of its text also serves as a truncated file.
    const std::string Figure = GFigureDir + "/CC0010_SK_00.gltf";
    std::ifstream In(Figure, std::ios::binary);
    const std::string FigureText((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // The triangle passed as -anims is a good scene but has no clips, so it fails as an animation
    // source, although the same text imports as a mesh at the end of the test.
    struct FCase
    {
        std::string Args;
        std::string File; // named in the error
    } Cases[] = {
        {"-mesh=" + Write("garbage.gltf", "this is not a scene"), "garbage.gltf"},
        {"-mesh=" + (Bad / "missing.gltf").string(), "missing.gltf"},
        {"-anims=" + Write("still.gltf", Triangle), "still.gltf"},
        {"-mesh=" + Write("cut.gltf", FigureText.substr(0, FigureText.size() / 2)), "cut.gltf"},
        {"-mesh=" + Figure + " -mesh=" + Write("garbage2.gltf", "{}"), "garbage2.gltf"},
        {"-mesh=" + Figure +
             " -text=" + Write("tree.t3d", "Begin Object Class=NoSuchClass Name=X\nEnd Object\n"),
         "tree.t3d"},
    };
    for (const FCase& C : Cases)
    {
        FLogCapture Errors(NAME_Error);
        EXPECT_EQ(Run("-package=Broken " + C.Args), 1) << C.Args;
        EXPECT_FALSE(std::filesystem::exists(Scratch.Path / "Broken.upk")) << C.Args;
        EXPECT_TRUE(Errors.Contains(C.File)) << Errors.All();
        // The package is made in memory before it is saved, so a failed run has to destroy it as
        // well as write no file.
        EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("Broken")), nullptr) << "nothing stays in memory";
    }
    // A plain triangle imports as a static mesh.
    EXPECT_EQ(Run("-package=Triangle -mesh=" + Write("tri.gltf", Triangle)), 0);
    FString Error;
    UPackage* Loaded = LoadPackage(FString::FromUtf8((Scratch.Path / "Triangle.upk").string()), &Error);
    ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
    // The mesh is called "tri" after its file and is a static mesh because the triangle has no
    // skin.
    const UStaticMesh* Tri = FindObject<UStaticMesh>(Loaded, TEXT("tri"));
    ASSERT_NE(Tri, nullptr);
    ASSERT_EQ(Tri->LODModels.size(), 1u);
    EXPECT_EQ(Tri->LODModels[0].Indices.size(), 3u);
}
} // namespace

namespace
{
const std::string GImportFixtures = std::string(VDK_FIXTURE_DIR) + "/MeshImport/";

std::string ReadText(const std::string& Path)
{
    // Reads the bytes unchanged. A file that does not open gives an empty string, which then shows
    // up as a failed Replaced or import.
    std::ifstream In(Path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

// The weapon seed of the fuzz target: two joints, eight vertices on them.
std::string WeaponText()
{
    return ReadText(std::string(VDK_FIXTURE_DIR) + "/Fuzz/MeshImport/weapon.gltf");
}

std::string Replaced(std::string Text, const std::string& From, const std::string& To)
{
    // Only the first match is replaced. A missing match fails the test, because the unchanged text
    // would still be a good file and the case would prove nothing.
    const size_t At = Text.find(From);
    EXPECT_NE(At, std::string::npos) << From;
    return At == std::string::npos ? Text : Text.replace(At, From.size(), To);
}

float MaxZ(const USkeletalMesh* Mesh)
{
    // The start value lies below any vertex here, and it is what a mesh without vertices would
    // return.
    float Z = -1e30f;
    for (const FSoftSkinVertex& V : Mesh->LODModels[0].Vertices)
        Z = Max(Z, V.Position.Z);
    return Z;
}

// Imports text edited by a test. A refused import leaves its name free, so failing cases can share
// the default name "Mesh"; a test that imports successfully more than once has to pass different
// names.
class MeshImportCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        Package = CreatePackage(TEXT("Checked"));
    }
    void TearDown() override { UObject::StaticExit(); }
    // Writes Text as Name in the scratch folder and imports it.
    bool ImportText(const std::string& Name, const std::string& Text, FMeshImportResult& Out, FString& Error,
                    const FMeshImportOptions& Options = {TEXT("Mesh"), TEXT("")})
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the import opens it.
        std::ofstream(Scratch.Path / Name, std::ios::binary) << Text;
        return ImportMeshFile(FString::FromUtf8((Scratch.Path / Name).string()), Package, Options, Out, Error);
    }
    FTestScratchDir Scratch;
    UPackage* Package = nullptr;
};

// glTF leaves a skin's inverse bind matrices optional (identities then):
// the tip's vertices are then placed by the tip's own transform, 60 up.
TEST_F(MeshImportCheckTest, SkinWithoutInverseBindMatricesImportsWithIdentities)
{
    const std::string Text =
        ReadText(std::string(VDK_FIXTURE_DIR) + "/Fuzz/Reproducers/MeshImport/skin-without-inverse-bind-matrices.gltf");
    FMeshImportResult Result;
    FString Error;
    ASSERT_TRUE(ImportText("weapon.gltf", Text, Result, Error)) << Error.ToUtf8();
    ASSERT_NE(Result.SkeletalMesh, nullptr);
    EXPECT_EQ(Result.SkeletalMesh->LODModels[0].Vertices.size(), 8u);
    // The highest vertices are 60 up in the file and the tip's transform adds 60 more, which gives
    // 120.
    EXPECT_NEAR(MaxZ(Result.SkeletalMesh), 120.0f, 1e-3f);

    // The same as binary glTF, from memory: its JSON chunk is mended too.
    // Buffer 0 is the file's binary chunk (four bytes here); the data stay
    // in the text's buffer, now 1.
    std::string Json = Replaced(Text, "\"buffers\": [", "\"buffers\": [{\"byteLength\": 4},");
    // The search text is 12 characters long and so is its replacement. A replaced entry no longer
    // matches, so the loop ends once all references point to buffer 1.
    for (size_t At; (At = Json.find("\"buffer\": 0,")) != std::string::npos;)
        Json.replace(At, 12, "\"buffer\": 1,");
    // Chunks must be multiples of four bytes long, and spaces after the JSON do not change it: a
    // length of 101 becomes 104.
    Json.resize((Json.size() + 3) / 4 * 4, ' ');
    std::string Glb = "glTF";
    // Writes the lowest byte first, as the binary format requires, whatever the machine's own byte
    // order.
    const auto Put32 = [&Glb](uint32 V)
    {
        for (int32 K = 0; K < 4; ++K)
            Glb += char(V >> (8 * K));
    };
    // The format version comes first, then the length of the whole file: 12 bytes of file header
    // and 8 of chunk header make 20, then the JSON, then 8 + 4 = 12 for the binary chunk.
    Put32(2);
    Put32(uint32(20 + Json.size() + 12));
    Put32(uint32(Json.size()));
    Put32(0x4E4F534Au); // JSON
    Glb += Json;
    // The chunk's length agrees with the byteLength of 4 declared for the new buffer 0.
    Put32(4);
    Put32(0x004E4942u); // BIN
    Put32(0);
    FMeshImportResult Binary;
    ASSERT_TRUE(ImportMeshMemory(Glb.data(), Glb.size(), "glb", Package, {TEXT("Binary"), TEXT("")}, Binary, Error))
        << Error.ToUtf8();
    EXPECT_NEAR(MaxZ(Binary.SkeletalMesh), 120.0f, 1e-3f);
}

TEST_F(MeshImportCheckTest, SkinsTheReaderCannotTakeAreRefusedNamingTheFileAndThePart)
{
    const std::string Weapon = WeaponText();
    const std::string Ibm = "\"inverseBindMatrices\": 5";
    // Wraps a number in 200 arrays, well past the limit of 128. It goes into "extras", where glTF
    // allows any value, so the depth is the only fault.
    std::string Deep = "1";
    for (int32 I = 0; I < 200; ++I)
        Deep = "[" + Deep + "]";
    // One edit a case, with the part of the message it must cause. The short buffer view, for
    // example, has 64 bytes, which is one 4 x 4 float matrix, while two joints need 128. The
    // search strings include the file's line breaks and indentation, so reformatting the weapon
    // file makes Replaced fail.
    struct FCase
    {
        std::string Text;
        const char* Part;
    } Cases[] = {
        {Replaced(Weapon, Ibm, "\"inverseBindMatrices\": 9"), "skin 0: its inverse bind matrices are not an accessor"},
        {Replaced(Weapon, Ibm, "\"inverseBindMatrices\": 4"), "(accessor 4) are not float 4x4 matrices"},
        {Replaced(Weapon, "\"count\": 2,\n   \"type\": \"MAT4\"", "\"count\": 1,\n   \"type\": \"MAT4\""),
         "(accessor 5) are fewer than the 2 joints"},
        {Replaced(Weapon, "\"byteOffset\": 456,\n   \"byteLength\": 128", "\"byteOffset\": 456,\n   \"byteLength\": 64"),
         "(accessor 5) lie outside their buffer"},
        {Replaced(Weapon, "\"joints\": [\n    0,\n    1\n   ]", "\"joints\": []"), "skin 0 has no joints"},
        {Replaced(Weapon, "\"joints\": [\n    0,\n    1\n   ]", "\"joints\": [0, 7]"), "skin 0: joint 1 is not a node"},
        {Replaced(Weapon, "\"generator\": \"make_figure.py\"", "\"extras\": " + Deep), "nests deeper than 128"},
        {Weapon.substr(0, Weapon.size() - 3), "at byte"},
    };
    for (const FCase& C : Cases)
    {
        // Counted afresh for each case, so an object left behind is blamed on the case that left
        // it.
        const int32 Objects = UObject::GetObjectCount();
        FMeshImportResult Result;
        FString Error;
        EXPECT_FALSE(ImportText("broken_weapon.gltf", C.Text, Result, Error)) << C.Part;
        EXPECT_NE(Error.ToUtf8().find("broken_weapon.gltf: "), std::string::npos) << Error.ToUtf8();
        EXPECT_NE(Error.ToUtf8().find(C.Part), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(UObject::GetObjectCount(), Objects) << C.Part;
    }
}

// Vertex 3's weights come from a file of their own; the reader drops
// negative and NaN weights itself, which leaves the vertex with none.
TEST_F(MeshImportCheckTest, WeightsThatAreNotFiniteNegativeOrAllZeroAreRefusedNamingTheVertex)
{
    // The three edits depend on each other: the weights' accessor moves to view 6, the view
    // appended after the last becomes number 6, and it reads buffer 1, the one appended at the
    // end. Its 128 bytes are 8 vertices x 4 weights x 4 bytes.
    std::string Text = Replaced(WeaponText(), "\"bufferView\": 3,", "\"bufferView\": 6,");
    Text = Replaced(Text, "\"byteOffset\": 456,\n   \"byteLength\": 128\n  }",
                    "\"byteOffset\": 456,\n   \"byteLength\": 128\n  },\n  {\"buffer\": 1, \"byteLength\": 128}");
    Text = Replaced(Text, "\"\n  }\n ]\n}", "\"\n  },\n  {\"byteLength\": 128, \"uri\": \"weights.bin\"}\n ]\n}");
    const float Inf = std::numeric_limits<float>::infinity();
    struct FCase
    {
        std::array<float, 4> Weights;
        const char* Fault; // empty: imports
    } Cases[] = {
        {{1, 0, 0, 0}, ""},
        {{Inf, 0, 0, 0}, "mesh 0 vertex 3: its weight inf for bone wep_root is not a finite, non-negative number"},
        {{0, 0, 0, 0}, "mesh 0 vertex 3: its weights are all zero"},
        {{-1, 0, 0, 0}, "mesh 0 vertex 3: its weights are all zero"},
        {{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}, "mesh 0 vertex 3: its weights are all zero"},
    };
    for (const FCase& C : Cases)
    {
        // Each vertex starts with its full weight on its first influence, so vertex 3 is the only
        // faulty one. Its four weights begin at 3 x 4 = 12.
        std::array<float, 32> Weights{};
        for (size_t V = 0; V < 8; ++V)
            Weights[V * 4] = 1.0f;
        std::copy(C.Weights.begin(), C.Weights.end(), Weights.begin() + 12);
        // The buffer's uri is relative, so the file has to lie beside the glTF file. It must also
        // be closed before the import, which the end of this statement sees to.
        std::ofstream(Scratch.Path / "weights.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(Weights.data()), sizeof(Weights));
        const int32 Objects = UObject::GetObjectCount();
        FMeshImportResult Result;
        FString Error;
        // The position of the case in the array makes the mesh name unique; the first case
        // succeeds and its mesh stays in the package.
        const bool bImported = ImportText("weighted.gltf", Text, Result, Error,
                                          {FString::Printf(TEXT("Weighted%d"), int32(&C - Cases)), TEXT("")});
        if (!*C.Fault)
        {
            EXPECT_TRUE(bImported) << Error.ToUtf8();
            continue;
        }
        EXPECT_FALSE(bImported) << C.Fault;
        EXPECT_NE(Error.ToUtf8().find(C.Fault), std::string::npos) << Error.ToUtf8();
        EXPECT_NE(Error.ToUtf8().find("weighted.gltf: "), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(UObject::GetObjectCount(), Objects) << C.Fault;
    }
}

// Root (scale 10) > Arm (scale 2) > Hand; the clip lifts Arm by 2 of its
// parent's units: 20 in the scene, and Hand with it.
TEST_F(MeshImportCheckTest, ClipsKeepTheScaleOfTheBonesAboveAndOfTheBoneItself)
{
    // The two formats must give the same skeleton, skin and motion, so they share the expected
    // numbers.
    for (const char* File : {"ScaledArm.gltf", "ScaledArm.fbx"})
    {
        SCOPED_TRACE(File);
        FMeshImportResult Arm;
        FString Error;
        // The last three letters, "ltf" and "fbx", keep the names of the two imports apart in
        // their shared package.
        const FString Name = FString::FromUtf8(std::string(File).substr(std::string(File).size() - 3));
        ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(GImportFixtures + File), Package,
                                   {TEXT("Arm_") + Name, TEXT("Clips_") + Name}, Arm, Error))
            << Error.ToUtf8();
        ASSERT_TRUE(Arm.SkeletalMesh && Arm.AnimSet);
        // The box around Hand reaches up to 80 + 5 = 85, so bounds worked out without the bones'
        // scales would be far too small.
        EXPECT_NEAR(Arm.SkeletalMesh->BoundsRadius, 85.0f, 1.0f);
        USkeletalMeshComponent* Comp = ConstructObject<USkeletalMeshComponent>(Package);
        Comp->SetSkeletalMesh(Arm.SkeletalMesh);
        Comp->AnimSets = {Arm.AnimSet};
        UAnimTree* Tree = ConstructObject<UAnimTree>(Comp);
        UAnimNodeSequence* Lift = ConstructObject<UAnimNodeSequence>(Tree);
        Tree->AddChild(FName(TEXT("Child")), Lift);
        Comp->Animations = Tree;
        Comp->InitAnimTree();
        // The sequence node has no clip yet, so this is the rest pose, and the positions taken
        // from it are the baseline for the lifted ones.
        Comp->UpdateSkeletonPose();
        ExpectVectorNear({0, 0, 20}, Comp->GetBoneLocation(FName(TEXT("Arm"))));
        // Hand is 60 above Arm, which is 3 of Arm's own units at a scale of 10 x 2.
        ExpectVectorNear({0, 0, 80}, Comp->GetBoneLocation(FName(TEXT("Hand"))));
        TArray<FVector> Rest;
        Comp->ComputeSkinnedPositions(Rest);

        Lift->SetAnim(FName(TEXT("lift")));
        ASSERT_NE(Lift->AnimSeq, nullptr);
        EXPECT_NEAR(Lift->AnimSeq->SequenceLength, 1.0f, 1e-4f);
        // At the end of the clip the lift is complete: 2 units x the root's scale of 10 = 20. A
        // clip that lost Arm's own scale of 2 would leave Hand 30 above Arm and not 60.
        Lift->SetPosition(1.0f, false);
        Comp->UpdateSkeletonPose();
        ExpectVectorNear({0, 0, 40}, Comp->GetBoneLocation(FName(TEXT("Arm"))), 1e-2f);
        ExpectVectorNear({0, 0, 100}, Comp->GetBoneLocation(FName(TEXT("Hand"))), 1e-2f);
        TArray<FVector> Lifted;
        Comp->ComputeSkinnedPositions(Lifted);
        ASSERT_EQ(Lifted.size(), Rest.size());
        for (size_t V = 0; V < Rest.size(); ++V)
        {
            EXPECT_NEAR(std::fabs(Rest[V].Z - 80.0f), 5.0f, 1e-2f) << "the box stands around the hand";
            // The box must move by 20 without growing or shrinking, so each vertex is compared
            // with its own rest position.
            ExpectVectorNear(Rest[V] + FVector(0, 0, 20), Lifted[V], 1e-2f);
        }
    }
}

// The quad's front (its normals' side, counter-clockwise in the file) faces
// -X; drawn one-sided in the default material, it shows from the front and
// is culled from behind.
TEST_F(MeshImportCheckTest, OneSidedQuadIsDrawnSeenFromItsFrontOnly)
{
    constexpr int32 Size = 48;
    FImageTestContext Context(Size, Size);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // The shader folder is a global setting, so the old one is kept and put back at the end.
    const FString OldShaders = GetShaderSourceDirectory();
    SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
    FMeshImportResult Quad;
    FString Error;
    ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(GImportFixtures + "OneSidedQuad.gltf"), Package,
                               {TEXT("OneSidedQuad"), TEXT("")}, Quad, Error))
        << Error.ToUtf8();
    FScene Scene;
    // The test adds no lights, so the white ambient colour is what makes the quad stand out from
    // the dark blue background.
    Scene.AmbientColor = FLinearColor(1, 1, 1, 1);
    USkeletalMeshComponent* Comp = ConstructObject<USkeletalMeshComponent>(Package);
    Comp->SetSkeletalMesh(Quad.SkeletalMesh);
    Comp->AttachToScene(&Scene);
    const FLinearColor Background(0.0f, 0.0f, 0.5f, 1.0f);
    auto Draw = [&](const FVector& Eye)
    {
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = Size;
        Family.TargetSizeY = Size;
        Family.Views.emplace_back(&Family, 0.0f, 0.0f, float(Size), float(Size),
                                  MakeLookAtViewMatrix(Eye, FVector(0, 0, 0), FVector(0, 0, 1)),
                                  MakePerspectiveProjection(PI / 4.0f, 1.0f, 0.1f), Background);
        RenderViewFamily(Family);
        return Context.ReadBack();
    };
    // The quad faces -X, so an eye at -4 on that axis sees its front and one at +4 its back. All
    // else is the same in both images.
    const FImage Front = Draw(FVector(-4, 0, 0));
    const FImage Back = Draw(FVector(4, 0, 0));
    // Allows a small error instead of comparing exactly: red and green have to be near 0 and blue
    // clearly above it.
    const auto IsBackground = [](const FImage& Image, int32 X, int32 Y)
    {
        const uint8* P = Image.GetPixel(X, Y);
        return P[0] < 8 && P[1] < 8 && P[2] > 100;
    };
    // The corner shows that the target was cleared and that the quad does not cover all of it,
    // which gives the checks at the centre their meaning.
    EXPECT_TRUE(IsBackground(Front, 0, 0));
    EXPECT_FALSE(IsBackground(Front, Size / 2, Size / 2)) << "the front is drawn";
    EXPECT_TRUE(IsBackground(Back, Size / 2, Size / 2)) << "the back is culled";
    EXPECT_TRUE(MatchesImageFixture(Front, "MeshImportOneSidedQuadFront.png"));
    // The component lives until TearDown but the scene is a local, so the component must leave it
    // before the test returns.
    Comp->DetachFromScene();
    SetShaderSourceDirectory(OldShaders);
}
} // namespace
