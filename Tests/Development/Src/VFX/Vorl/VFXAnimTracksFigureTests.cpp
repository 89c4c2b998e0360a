// The animation tracks on the sample figure: its battle tree, reaction clips
// and face clip groups (Tests/Fixtures/Figure, written by
// Content/Tools/make_figure.py --battle), posed by a timeline.
#include "Development/Src/VFX/Vorl/VFXTrackFace.h"
#include "Development/Src/VFX/Vorl/VFXTrackHitAnim.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/MeshImport.h"
#include "Tests/Development/Src/VFX/Vorl/VorlAnimTestKit.h"

#include <cmath>

namespace
{
const std::string FigureDir = VDK_SOURCE_DIR "/Tests/Fixtures/Figure/";

class VFXAnimTracksFigureTest : public FVorlAnimTest
{
protected:
    void SetUp() override
    {
        FVorlAnimTest::SetUp();
        UPackage* Package = Keep(CreatePackage(TEXT("CC0010_FIG_T")));
        FMeshImportResult Motion, FaceA, FaceB;
        FString Error;
        ASSERT_TRUE(Import("CC0010_AS_01", TEXT("CC0010_SK_00"), Package, Motion, Error)) << Error.ToUtf8();
        ASSERT_TRUE(Import("FACE_CC0010_A", TEXT(""), Package, FaceA, Error)) << Error.ToUtf8();
        ASSERT_TRUE(Import("FACE_CC0010_B", TEXT(""), Package, FaceB, Error)) << Error.ToUtf8();
        FString Text;
        ASSERT_TRUE(GFileManager->LoadFileToString(Text, FString::FromUtf8(FigureDir + "CC0010_AT_10.t3d")));
        TArray<UObject*> Objects;
        ASSERT_TRUE(ImportObjectsText(Text, Package, Objects, Error)) << Error.ToUtf8();
        UAnimTree* Tree = Objects.empty() ? nullptr : Cast<UAnimTree>(Objects[0]);
        ASSERT_NE(Tree, nullptr);

        auto MakeFigure = [&](const FVector& Location)
        {
            auto* Pawn = Keep(ConstructObject<AQuorPawnBase>());
            auto* Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
            Mesh->SkeletalMesh = Motion.SkeletalMesh;
            Mesh->AnimSets = {Motion.AnimSet, FaceA.AnimSet, FaceB.AnimSet};
            Pawn->Mesh = Mesh;
            Pawn->Location = Location;
            Mesh->SetAnimTreeTemplate(Tree);
            return Pawn;
        };
        Target = MakeFigure(FVector(0, 0, 0));
        Attacker = MakeFigure(FVector(-150, 0, 0)); // behind the target, which faces +x
    }

    static bool Import(const char* File, const TCHAR* MeshName, UObject* Outer, FMeshImportResult& Out,
                       FString& Error)
    {
        FMeshImportOptions Options;
        Options.MeshName = MeshName;
        Options.AnimSetName = FString::FromUtf8(File);
        return ImportMeshFile(FString::FromUtf8(FigureDir + File + ".gltf"), Outer, Options, Out, Error);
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

    AQuorPawnBase* Target = nullptr;
    AQuorPawnBase* Attacker = nullptr;
};

TEST_F(VFXAnimTracksFigureTest, ABlowFromBehindBendsTheFigureAndTheFacePlaysOnTheHead)
{
    const std::string Tracks =
        VorlTrackText(FVorlTrackDesc("VFXTrackHitAnim", "Hit", VORLTRACK_Enabled, 0.0f, 2.0f,
                                     "        Role=1\n        AnimFlags=4\n        BlendOutTime=0.2\n")) +
        VorlTrackText(FVorlTrackDesc("VFXTrackFaceFX", "Face", VORLTRACK_Enabled, 0.0f, 2.0f,
                                     "        FaceUnit=1\n        FaceGroup=\"FACE_CC0010_A\"\n"
                                     "        FaceAnim=\"Frown\"\n"));
    const std::string Text = "Begin Object Class=VFXVorl Name=FigureHit\n    Length=3.0\n" + Tracks +
                             "    Tracks=(VFXTrackHitAnim'Hit',VFXTrackFaceFX'Face')\nEnd Object\n";
    UVFXVorlComponent* Component = PlayVorl(MakeVorl(Text), Units(Attacker, Target));
    Frame(Component, 0.0f);
    Target->GetBodyMesh()->TickAnimation(0.001f); // the blends reach their targets
    EXPECT_EQ(Target->TimelineAnimName, FName(TEXT("CC0010_F0102")));

    struct FKey
    {
        float Delta;
        float Spine; // degrees about y
        float Head;  // degrees about y
    };
    // Behind: the spine bends back to 25 degrees at 0.3 s; the frown turns the head 10 degrees a second.
    const FKey Keys[] = {{0.15f, 12.5f, 1.5f}, {0.15f, 25.0f, 3.0f}, {0.15f, 12.5f, 4.5f}};
    for (const FKey& K : Keys)
    {
        Frame(Component, K.Delta);
        EXPECT_NEAR(Degrees(BoneRotation(Target, TEXT("spine")), 1), K.Spine, 0.5f);
        EXPECT_NEAR(Degrees(BoneRotation(Target, TEXT("head")), 1), K.Head, 0.5f);
    }
    // The attacker's pose is its own.
    EXPECT_NEAR(Degrees(BoneRotation(Attacker, TEXT("spine")), 1), 0.0f, 0.01f);
    FVFXVorlManager::EndVorl(Component);
    EXPECT_TRUE(Target->TimelineAnimName.IsNone());
}
} // namespace
