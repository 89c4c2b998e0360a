#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{
const std::string GFigureDir = VDK_FIGURE_DIR;

FString FigureFile(const char* Name)
{
    return FString::FromUtf8(GFigureDir + "/" + Name);
}

void ExpectVectorNear(const FVector& Expected, const FVector& Actual, float Tolerance = 1e-3f)
{
    EXPECT_NEAR(Expected.X, Actual.X, Tolerance);
    EXPECT_NEAR(Expected.Y, Actual.Y, Tolerance);
    EXPECT_NEAR(Expected.Z, Actual.Z, Tolerance);
}

class MeshImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        Package = CreatePackage(TEXT("ImportedFigure"));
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
        EXPECT_EQ(Seq->NumFrames, int32(C.Length * GMeshImportFrameRate + 0.5f) + 1);
        EXPECT_EQ(Seq->RawAnimData.size(), Mesh->RefSkeleton.size());
    }
    const FStaticLODModel& LOD = Mesh->LODModels[0];
    ASSERT_FALSE(LOD.Sections.empty());
    for (const FSkelMeshSection& S : LOD.Sections)
        EXPECT_LE(S.BoneMap.size(), size_t(USkeletalMesh::MaxBonesPerSection));
    for (const FSoftSkinVertex& V : LOD.Vertices)
    {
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
    Blend->AddChild(FName(TEXT("Idle")), Idle);
    Blend->AddChild(FName(TEXT("Run")), Run);
    Tree->AddChild(FName(TEXT("Child")), Blend);
    Comp->Animations = Tree;
    Comp->InitAnimTree();
    Blend->SetBlendTarget(0.5f, 0.0f);
    Comp->UpdateSkeletonPose();

    // The left thigh: 30 degrees in run, 0 in idle, so 15 about Y.
    const float Leg = 15.0f * PI / 180.0f;
    ExpectVectorNear({0, 10, 90}, Comp->GetBoneLocation(FName(TEXT("LeftUpLeg"))));
    ExpectVectorNear({-40 * appSin(Leg), 10, 90 - 40 * appCos(Leg)},
                     Comp->GetBoneLocation(FName(TEXT("LeftLeg"))));
    // The upper body leans 5 degrees (10 in run) about the spine, 100 up;
    // the right arm hangs 75 degrees about X from the shoulder, 25 out and
    // 40 up the spine, the socket 55 down the arm.
    const float Lean = 5.0f * PI / 180.0f;
    const float Arm = 75.0f * PI / 180.0f;
    const float Up = 40 - 55 * appSin(Arm);
    FMatrix Socket;
    ASSERT_TRUE(Comp->GetSocketMatrix(FName(TEXT("R_Wep")), Socket));
    ExpectVectorNear({Up * appSin(Lean), -25 - 55 * appCos(Arm), 100 + Up * appCos(Lean)}, Socket.GetOrigin());
    ExpectVectorNear({appCos(Lean), 0, -appSin(Lean)}, Socket.GetAxis(0));
}

TEST_F(MeshImportTest, BytesInMemoryImportAsTheFileDoes)
{
    std::ifstream In(GFigureDir + "/CC0010_SK_00.gltf", std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    FMeshImportResult FromMemory;
    FString Error;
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
    EXPECT_FALSE(ImportMeshMemory(Bytes.data(), Bytes.size(), "gltf", Package,
                                  {TEXT("Fresh"), TEXT("CopyAnims")}, FromMemory, Error));
    EXPECT_EQ(UObject::GetObjectCount(), Objects);
    EXPECT_EQ(FindObject<USkeletalMesh>(Package, TEXT("Fresh")), nullptr);
    EXPECT_FALSE(
        ImportMeshMemory(Bytes.data(), 0, "gltf", Package, {TEXT("Empty"), TEXT("")}, FromMemory, Error));
}

TEST_F(MeshImportTest, StoredMeshesAndClipsThatDoNotHoldTogetherAreRefusedOnLoad)
{
    FTestScratchDir Scratch;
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
        const FString Name = FString::Printf(TEXT("BrokenFigure%d"), N++);
        UPackage* Broken = CreatePackage(Name);
        FMeshImportResult Copy;
        FString Error;
        ASSERT_TRUE(ImportMeshFile(FigureFile("CC0010_SK_00.gltf"), Broken, {TEXT("Mesh"), TEXT("Anims")},
                                   Copy, Error));
        C.Break(Copy.SkeletalMesh, Copy.AnimSet);
        const FString Path = FString::FromUtf8((Scratch.Path / (Name.ToUtf8() + ".upk")).string());
        ASSERT_TRUE(SavePackage(Broken, Path, SAVE_None, &Error)) << Error.ToUtf8();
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
        UMeshImportCommandlet::StaticClass();
        UObject::StaticInitClasses();
    }
    void TearDown() override { UObject::StaticExit(); }
    int32 Run(const std::string& Args)
    {
        return RunCommandlet(FString::FromUtf8("MeshImport -out=" + Scratch.Path.string() + " " + Args));
    }
    FTestScratchDir Scratch;
};

TEST_F(MeshImportCommandletTest, FigurePackagesLoadWithTheirTreeAndSockets)
{
    ASSERT_EQ(Run("-package=CC0010_00_00 -mesh=" + GFigureDir + "/CC0010_SK_00.gltf"), 0);
    ASSERT_EQ(Run("-package=CC0010_MOT_0 -anims=" + GFigureDir + "/CC0010_AS_00.gltf -text=" + GFigureDir +
                  "/CC0010_AT_00.t3d"),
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
    auto* Tree = FindObject<UAnimTree>(MotionPackage, TEXT("CC0010_AT_00"));
    ASSERT_TRUE(Mesh && Set && Tree);
    EXPECT_EQ(FindObject<USkeletalMesh>(MotionPackage, TEXT("CC0010_AS_00")), nullptr)
        << "the clips' skeleton stays out of the package";

    USkeletalMeshComponent* Comp = ConstructObject<USkeletalMeshComponent>();
    Comp->SetSkeletalMesh(Mesh);
    Comp->AnimSets = {Set};
    Comp->SetAnimTreeTemplate(Tree);
    auto* RunHub = Cast<UAnimNodeBlendList>(Comp->FindAnimNode(FName(TEXT("SpRunHub"))));
    ASSERT_NE(RunHub, nullptr);
    ASSERT_NE(Cast<UAnimNodeBlendPerBone>(Comp->FindAnimNode(FName(TEXT("FaceAnimHub")))), nullptr);
    EXPECT_NE(Cast<USkelControlLookAt>(Comp->FindSkelControl(FName(TEXT("head")))), nullptr);
    EXPECT_NE(Cast<USkelControlFootPlacement>(Comp->FindSkelControl(FName(TEXT("LeftFoot_FOOT_IK")))),
              nullptr);
    RunHub->SetActiveChild(1, 0.0f);
    Comp->TickAnimation(0.4f);
    // Halfway through run the thigh has swung to -30 degrees about Y.
    const float Swing = -30.0f * PI / 180.0f;
    ExpectVectorNear({-40 * appSin(Swing), 10, 93 - 40 * appCos(Swing)},
                     Comp->GetBoneLocation(FName(TEXT("LeftLeg"))), 1e-2f);
    FVector Start;
    USkeletalMeshComponent* Weapon = ConstructObject<USkeletalMeshComponent>();
    ASSERT_EQ(Run("-package=WA_000000000 -mesh=" + GFigureDir + "/010203_SK_00.gltf"), 0);
    UPackage* WeaponPackage =
        LoadPackage(FString::FromUtf8((Scratch.Path / "WA_000000000.upk").string()), &Error);
    ASSERT_NE(WeaponPackage, nullptr) << Error.ToUtf8();
    Weapon->SetSkeletalMesh(FindObject<USkeletalMesh>(WeaponPackage, TEXT("010203_SK_00")));
    EXPECT_TRUE(Weapon->GetSocketWorldLocationAndRotation(FName(TEXT("wepstart")), Start, nullptr));
    ExpectVectorNear({0, 0, 5}, Start);
}

TEST_F(MeshImportCommandletTest, FilesThatDoNotImportWriteNothingAndNameTheFile)
{
    const std::filesystem::path Bad = Scratch.Path / "bad";
    std::filesystem::create_directories(Bad);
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
    const std::string Figure = GFigureDir + "/CC0010_SK_00.gltf";
    std::ifstream In(Figure, std::ios::binary);
    const std::string FigureText((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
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
        EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("Broken")), nullptr) << "nothing stays in memory";
    }
    // A plain triangle imports as a static mesh.
    EXPECT_EQ(Run("-package=Triangle -mesh=" + Write("tri.gltf", Triangle)), 0);
    FString Error;
    UPackage* Loaded = LoadPackage(FString::FromUtf8((Scratch.Path / "Triangle.upk").string()), &Error);
    ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
    const UStaticMesh* Tri = FindObject<UStaticMesh>(Loaded, TEXT("tri"));
    ASSERT_NE(Tri, nullptr);
    ASSERT_EQ(Tri->LODModels.size(), 1u);
    EXPECT_EQ(Tri->LODModels[0].Indices.size(), 3u);
}
} // namespace
