// The camera, animation and hit animation tracks of one play together: the
// shot the battle camera takes, the figures' poses at key frames and the
// frame drawn headless through that camera; and the battle's own camera
// shots (the content's MoveCam01/03).
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXTrackCamera.h"
#include "Development/Src/VFX/Vorl/VFXVorlContent.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Development/Src/VFX/Vorl/VorlFigureTestKit.h"
#include "Tests/Platform/Engine/MaterialTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <memory>

// Stands for the point track: its instance holds the track's place and
// rotation from the reset on.
class UVorlTestPointTrack : public UVFXTrack
{
    DECLARE_CLASS(UVorlTestPointTrack, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*)
    {
        VDK_PROPERTY(UVorlTestPointTrack, PointLocation, CPF_Edit);
        VDK_PROPERTY(UVorlTestPointTrack, PointRotation, CPF_Edit);
    }
    void ResetInstance(UVFXTrackInstance* Instance) override
    {
        Instance->Location = PointLocation;
        Instance->Rotation = PointRotation;
    }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override
    {
        return MakeTrackInstance<UVorlTestInstance>(this, Outer);
    }
    FVector PointLocation;
    FRotator PointRotation;
};

IMPLEMENT_CLASS(UVorlTestPointTrack)

namespace
{
constexpr float Frame30 = 1.0f / 30.0f;
constexpr int32 GWidth = 128, GHeight = 96;

std::string ReadFixture(const char* Name)
{
    FString Text;
    EXPECT_TRUE(GFileManager->LoadFileToString(
        Text, FString::FromUtf8(std::string(VDK_FIXTURE_DIR) + "/Timelines/" + Name)));
    return Text.ToUtf8();
}

class VFXCameraAnimEndToEndTest : public FVorlFigureTest
{
protected:
    void SetUp() override
    {
        FVorlFigureTest::SetUp();
        Camera = FVFXVorlManager::GetBattleCamera();
        Camera->World = World;
        OldShaders = GetShaderSourceDirectory();
    }
    void TearDown() override
    {
        // The components leave the scene while the drawing context lives.
        FVorlFigureTest::TearDown();
        Context.reset();
        Scene.reset();
        SetShaderSourceDirectory(OldShaders);
    }

    // A world that draws: the scene (one directional light and some
    // ambient) and the source tree's shaders, on a headless context.
    bool MakeDrawingWorld()
    {
        Context = std::make_unique<FImageTestContext>(GWidth, GHeight);
        if (!Context->IsReady())
            return false;
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        Scene = std::make_unique<FScene>(World);
        World->Scene = Scene.get();
        Scene->AmbientColor = FLinearColor(0.15f, 0.15f, 0.15f);
        auto Light = std::make_unique<FLightSceneInfo>();
        Light->LightType = LightType_Directional;
        Light->Direction = FVector(0.4f, -1.0f, -0.6f).SafeNormal();
        Light->Color = FLinearColor(0.9f, 0.9f, 0.9f);
        Scene->AddLight(reinterpret_cast<ULightComponent*>(1), Light.release());
        return true;
    }

    // One frame: the figures' trees (their blends move on), then the play
    // (which sets the animation positions) and the battle view's camera.
    void Step(UVFXVorlComponent* Play, float Delta)
    {
        for (AQuorPawnBase* Pawn : {Caster, Target})
            Pawn->GetBodyMesh()->TickAnimation(Delta);
        Frame(Play, Delta);
        Camera->UpdateBattleView(Delta, false);
    }

    // What the battle camera actor sees (as the player's view is made).
    FImage DrawView()
    {
        const AVFXVorlCameraActor* View = Camera->GetCameraActor();
        FSceneViewFamily Family;
        Family.Scene = Scene.get();
        Family.TargetSizeX = GWidth;
        Family.TargetSizeY = GHeight;
        const FMatrix ViewMatrix =
            MakeLookAtViewMatrix(View->Location, View->Location + View->Rotation.Vector(), FVector(0, 0, 1));
        const FMatrix Projection = MakePerspectiveProjection(View->FOVAngle * 0.5f * float(PI) / 180.0f,
                                                             float(GWidth) / float(GHeight), 10.0f);
        Family.Views.emplace_back(&Family, 0.0f, 0.0f, float(GWidth), float(GHeight), ViewMatrix, Projection,
                                  FLinearColor(0.05f, 0.05f, 0.12f));
        RenderViewFamily(Family);
        return Context->ReadBack();
    }

    FVorlBattleCamera* Camera = nullptr;
    AQuorPawnBase* Caster = nullptr;
    AQuorPawnBase* Target = nullptr;
    std::unique_ptr<FImageTestContext> Context;
    std::unique_ptr<FScene> Scene;
    FString OldShaders;
};

TEST_F(VFXCameraAnimEndToEndTest, TheShotFramesTheBlowAndTheFiguresPoseAtKeyFrames)
{
    if (!MakeDrawingWorld())
        GTEST_SKIP() << "no headless OpenGL context (install Mesa's EGL): " << Context->GetReason().ToUtf8();
    // The target faces +x; the caster stands in front of it, facing it.
    Target = MakeFigure(FVector(0, 0, 0), FRotator(), Keep(MakeLitSkinnedMaterial(0.3f, 0.5f, 0.9f)));
    Caster =
        MakeFigure(FVector(150, 0, 0), FRotator(0, 32768, 0), Keep(MakeLitSkinnedMaterial(0.9f, 0.5f, 0.2f)));

    // In a battle: the shot marks the units it holds.
    AQuorBattle* Battle = FVFXVorlManager::SpawnQuorBattle();
    ASSERT_NE(Battle, nullptr);
    Battle->UnitPawns[0] = Caster;
    Battle->UnitPawns[40] = Target;

    UVFXVorl* Asset = MakeVorl(ReadFixture("VT_CamAttack.t3d"));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Play = PlayVorl(Asset, Units(Caster, Target));
    Step(Play, 0.0f);

    // The shot is the battle camera's, cut in at the point.
    auto* Shot = Cast<UVFXTrackInstanceCamera>(InstanceOf(Play, "Cam"));
    ASSERT_NE(Shot, nullptr);
    ASSERT_NE(Shot->Camera, nullptr);
    EXPECT_EQ(Camera->GetActiveCamera(0.0f), Shot->Camera);
    EXPECT_TRUE(Shot->Camera->CameraFlagsActive & VCAM_Cut);
    const AVFXVorlCameraActor* View = Camera->GetCameraActor();
    EXPECT_EQ(View->Location, FVector(75.0f, -270.0f, 100.0f));
    EXPECT_EQ(View->Rotation, FRotator(0, 16384, 0));
    EXPECT_FLOAT_EQ(View->FOVAngle, 55.0f);
    EXPECT_TRUE(Target->ActorFlags & ACTORBATTLE_Held);
    EXPECT_FALSE(Caster->ActorFlags & ACTORBATTLE_Held);
    // A blow from the front.
    EXPECT_EQ(Target->TimelineAnimName, FName(TEXT("CC0010_F0101")));
    EXPECT_EQ(Caster->TimelineAnimName, FName(TEXT("CC0010_A0001")));

    struct FKey
    {
        int32 Frames; // frames of 1/30 s since the last key
        float Arm;    // the caster's right arm, degrees about x
        float Spine;  // the target's spine, degrees about y
        bool bDraw;   // the frame drawn and compared
    };
    // The arm rises to -90 at 0.4 s; the front reaction bends back to -25 at 0.3 s.
    const FKey Keys[] = {{3, -22.5f, -8.33f, false}, {6, -67.5f, -25.0f, true}, {3, -90.0f, -16.67f, false}};
    for (const FKey& K : Keys)
    {
        for (int32 F = 0; F < K.Frames; ++F)
            Step(Play, Frame30);
        EXPECT_NEAR(Degrees(BoneRotation(Caster, TEXT("RightArm")), 0), K.Arm, 0.5f);
        EXPECT_NEAR(Degrees(BoneRotation(Target, TEXT("spine")), 1), K.Spine, 0.5f);
        if (K.bDraw)
        {
            EXPECT_TRUE(MatchesImageFixture(DrawView(), "VFXCameraAnimAttack.png"));
        }
    }
    // The play ends at 1 s by itself and takes its camera with it; both
    // poses blend back.
    for (int32 F = 0; F < 20 && IsRunning(Play); ++F)
        Step(Play, Frame30);
    EXPECT_FALSE(IsRunning(Play));
    if (IsRunning(Play))
        FVFXVorlManager::EndVorl(Play);
    EXPECT_TRUE(Camera->GetCandidates().empty());
    EXPECT_FALSE(Target->ActorFlags & ACTORBATTLE_Held);
    EXPECT_TRUE(Target->TimelineAnimName.IsNone());
    EXPECT_TRUE(Caster->TimelineAnimName.IsNone());
}

// The content's battle shots, compiled from Content/Timelines.
class VFXBattleShotsTest : public FVorlAnimTest
{
protected:
    void SetUp() override
    {
        FVorlAnimTest::SetUp();
        Camera = FVFXVorlManager::GetBattleCamera();
        Camera->World = World;
        // Another test's copy of the package may still be in memory.
        if (UPackage* Earlier = FindObject<UPackage>(nullptr, TEXT("EF_QJ_BTL_01")))
            UObject::StaticDestroyObject(Earlier);
        const FString Source =
            FString::FromUtf8(std::string(VDK_SOURCE_DIR) + "/Content/Timelines/EF_QJ_BTL_01.t3d");
        const FString Out = FString::FromUtf8((Scratch.Path / "EF_QJ_BTL_01.upk").string());
        FString Error;
        ASSERT_TRUE(CompileVorlPackage(Source, Out, Error)) << Error.ToUtf8();
        Package = LoadPackage(Out, &Error);
        ASSERT_NE(Package, nullptr) << Error.ToUtf8();
    }
    void TearDown() override
    {
        // The plays end before the timelines (and their tracks) go.
        for (UVFXVorlComponent* Play : TArray<UVFXVorlComponent*>(FVFXVorlManager::GetRunningVorls()))
            FVFXVorlManager::EndVorl(Play);
        if (Package)
            UObject::StaticDestroyObject(Package);
        FVorlAnimTest::TearDown();
    }
    static UVFXVorl* Shot(const TCHAR* Name)
    {
        return FindObject<UVFXVorl>(nullptr, FString::Printf(TEXT("EF_QJ_BTL_01.%s"), Name));
    }
    void Step(UVFXVorlComponent* Play, float Delta)
    {
        Frame(Play, Delta);
        Camera->UpdateBattleView(Delta, false);
    }
    static AVFXVorlCameraActor* CameraOf(UVFXVorlComponent* Play)
    {
        auto* Instance = Cast<UVFXTrackInstanceCamera>(InstanceOf(Play, "Cam"));
        return Instance ? Instance->Camera : nullptr;
    }
    FVorlBattleCamera* Camera = nullptr;
    UPackage* Package = nullptr;
};

TEST_F(VFXBattleShotsTest, TheOpeningCutsInAndTheEntryFollowsTheLeadUnitAndBlendsInFromIt)
{
    UVFXVorl* Opening = Shot(TEXT("MoveCam03"));
    UVFXVorl* Entry = Shot(TEXT("MoveCam01"));
    ASSERT_NE(Opening, nullptr);
    ASSERT_NE(Entry, nullptr);

    UVFXVorlComponent* OpeningPlay = PlayVorl(Opening);
    Step(OpeningPlay, 0.0f);
    AVFXVorlCameraActor* OpeningCam = CameraOf(OpeningPlay);
    ASSERT_NE(OpeningCam, nullptr);
    EXPECT_EQ(Camera->GetActiveCamera(0.0f), OpeningCam);
    EXPECT_TRUE(OpeningCam->CameraFlagsActive & VCAM_Cut);
    EXPECT_FLOAT_EQ(OpeningCam->FOVAngle, 60.0f);
    EXPECT_FLOAT_EQ(OpeningCam->AspectRatio, 1.777778f);
    EXPECT_GE(OpeningCam->Location.Z, 10.0f) << "kept above the ground";
    // Its eye: back from the battle centre and above it, looking down 15 degrees.
    EXPECT_LT(FDist(OpeningCam->Location, FVector(-800.0f, 0.0f, 301.0f)), 0.01f);
    EXPECT_NEAR(OpeningCam->Rotation.Pitch, -2730, 2);
    EXPECT_EQ(OpeningCam->Rotation.Yaw, 0);

    // The lead unit enters: its shot is the newer and blends from the opening's.
    auto* Lead = Keep(ConstructObject<AQuorPawnBase>());
    Lead->Location = Lead->SavedLocation = FVector(100.0f, 50.0f, 20.0f);
    UVFXVorlComponent* EntryPlay = PlayVorl(Entry, Units(Lead, nullptr));
    Step(EntryPlay, 0.0f);
    AVFXVorlCameraActor* EntryCam = CameraOf(EntryPlay);
    ASSERT_NE(EntryCam, nullptr);
    // Its eye: 600 behind the lead unit and 150 above its head.
    EXPECT_LT(FDist(EntryCam->Location, FVector(-500.0f, 50.0f, 170.0f)), 0.01f);
    EXPECT_NEAR(EntryCam->Rotation.Pitch, -1820, 2);
    EXPECT_EQ(EntryCam->FollowPawn, Lead);
    EXPECT_TRUE(EntryCam->CameraFlagsActive & VCAM_FollowCaster);
    EXPECT_FALSE(EntryCam->CameraFlagsActive & VCAM_Cut) << "near the opening shot: a blend";
    EXPECT_FLOAT_EQ(EntryCam->BlendAlpha, 0.5f);
    EXPECT_EQ(Camera->GetActiveCamera(0.0f), EntryCam);

    // Each shot lasts its timeline and takes its camera with it.
    struct FCase
    {
        UVFXVorlComponent* Play;
        float Length;
    };
    for (const FCase& C : {FCase{OpeningPlay, 3.0f}, FCase{EntryPlay, 2.0f}})
    {
        const int32 Frames = int32(C.Length / 0.1f);
        for (int32 F = 0; F < Frames - 1; ++F)
            Frame(C.Play, 0.1f);
        EXPECT_TRUE(IsRunning(C.Play));
        for (int32 F = 0; F < 3 && IsRunning(C.Play); ++F)
            Frame(C.Play, 0.1f);
        EXPECT_FALSE(IsRunning(C.Play));
    }
    EXPECT_TRUE(Camera->GetCandidates().empty());
}
} // namespace
