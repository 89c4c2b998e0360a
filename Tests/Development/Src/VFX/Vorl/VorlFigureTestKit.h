// The sample figure in battle: its motion set with the reactions, the two
// face clip groups and the battle tree (Tests/Fixtures/Figure, written by
// Content/Tools/make_figure.py --battle), and pawns that wear it.
#pragma once

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/VorlAnimTestKit.h"

#include <cmath>
#include <string>

class FVorlFigureTest : public FVorlAnimTest
{
protected:
    void SetUp() override
    {
        FVorlAnimTest::SetUp();
        // A package of its own each time: an earlier test's may outlive it.
        static int32 Count = 0;
        UPackage* Package = Keep(CreatePackage(FString::Printf(TEXT("CC0010_FIG_T%d"), ++Count)));
        FString Error;
        ASSERT_TRUE(Import("CC0010_AS_01", TEXT("CC0010_SK_00"), Package, Motion, Error)) << Error.ToUtf8();
        ASSERT_TRUE(Import("FACE_CC0010_A", TEXT(""), Package, FaceA, Error)) << Error.ToUtf8();
        ASSERT_TRUE(Import("FACE_CC0010_B", TEXT(""), Package, FaceB, Error)) << Error.ToUtf8();
        FString Text;
        ASSERT_TRUE(GFileManager->LoadFileToString(Text, FString::FromUtf8(Dir() + "CC0010_AT_10.t3d")));
        TArray<UObject*> Objects;
        ASSERT_TRUE(ImportObjectsText(Text, Package, Objects, Error)) << Error.ToUtf8();
        Tree = Objects.empty() ? nullptr : Cast<UAnimTree>(Objects[0]);
        ASSERT_NE(Tree, nullptr);
    }

    // A pawn of the world wearing the figure (in Material when given), its
    // mesh attached (and so drawn when the world has a scene).
    AQuorPawnBase* MakeFigure(const FVector& Location, const FRotator& Rotation = FRotator(),
                              UMaterialInterface* Material = nullptr)
    {
        auto* Pawn = Keep(Cast<AQuorPawnBase>(
            World->SpawnActor(AQuorPawnBase::StaticClass(), NAME_None, Location, Rotation)));
        auto* Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
        Mesh->SkeletalMesh = Motion.SkeletalMesh;
        Mesh->AnimSets = {Motion.AnimSet, FaceA.AnimSet, FaceB.AnimSet};
        Pawn->Mesh = Mesh;
        Mesh->SetAnimTreeTemplate(Tree);
        if (Material)
            Mesh->SetMaterial(0, Material);
        Pawn->AttachComponent(Mesh);
        return Pawn;
    }

    // The local rotation of a bone of the pawn's present pose.
    static FQuat BoneRotation(AQuorPawnBase* Pawn, const TCHAR* Bone)
    {
        USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh();
        Mesh->TickAnimation(0.0f);
        const int32 Index = Mesh->MatchRefBone(FName(Bone));
        return Index >= 0 && size_t(Index) < Mesh->LocalAtoms.size()
                   ? Mesh->LocalAtoms[size_t(Index)].Rotation
                   : FQuat();
    }

    // The turn, in degrees, of a rotation about an axis (0 x, 1 y, 2 z).
    static float Degrees(const FQuat& Q, int32 Axis)
    {
        const float Component = Axis == 0 ? Q.X : Axis == 1 ? Q.Y : Q.Z;
        return 2.0f * std::atan2(Component, Q.W) * 57.29578f;
    }

    FMeshImportResult Motion, FaceA, FaceB;
    UAnimTree* Tree = nullptr;

private:
    static std::string Dir() { return VDK_SOURCE_DIR "/Tests/Fixtures/Figure/"; }
    static bool Import(const char* File, const TCHAR* MeshName, UObject* Outer, FMeshImportResult& Out,
                       FString& Error)
    {
        FMeshImportOptions Options;
        Options.MeshName = MeshName;
        Options.AnimSetName = FString::FromUtf8(File);
        return ImportMeshFile(FString::FromUtf8(Dir() + File + ".gltf"), Outer, Options, Out, Error);
    }
};
