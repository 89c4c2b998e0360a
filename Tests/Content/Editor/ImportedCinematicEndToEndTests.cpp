// The editor's animation imports in the game: the package the editor's
// animation walk saved (Tests/Fixtures/Editor/EDT_E2E_ANIM.upk, the sample
// camera file and the sample expression file imported through the browser)
// in a fresh game's tree; the game (the player side with its managers, fonts
// and messages) loads that package from its file, streams in the sample
// cinematic with its FBX camera track on the imported camera data, and the
// sample figure plays the imported expression in its tree. The records of every frame are checked
// against the files' curves and the expression, and frames at fixed times
// are drawn and compared with their pictures.
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Development/Src/QuorGame/Kismet/QuorGameSeqObjects.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/Scene.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/CinematicSceneKit.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/MatineeTestKit.h"
#include "Tests/Content/Editor/FigureWithJawKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The package of the editor's imports and the assets the level plays.
constexpr const TCHAR* ImportedPackage = TEXT("EDT_E2E_ANIM");
constexpr const TCHAR* CameraAssetName = TEXT("CAM_SAMPLE_00");
constexpr const TCHAR* ExpressionAssetName = TEXT("JawFollowsHead");
// The sample figure with a jaw, made for the run (see MakeFigureWithJaw).
constexpr const TCHAR* FigurePackage = TEXT("CC0010_JAW");

// The sample cinematic as the level plays it here: the imported camera data
// on its FBX camera track, the figure with a jaw and its face set.
bool ImportedCinematicText(std::string& Text, std::string& OutError)
{
    FString Sample;
    if (!GFileManager->LoadFileToString(Sample, FString::FromUtf8(VDK_FIXTURE_DIR "/Matinee/SampleCinematic.t3d")))
    {
        OutError = "the sample cinematic cannot be read";
        return false;
    }
    Text = Sample.ToUtf8();
    const std::pair<std::string, std::string> Changes[] = {
        {"QvFBXCameraData'CAM_SAMPLE_00.CAM_SAMPLE_00'", "QvFBXCameraData'EDT_E2E_ANIM.CAM_SAMPLE_00'"},
        {"SkeletalMesh'CC0010_00_00.CC0010_SK_00'", "SkeletalMesh'CC0010_JAW.CC0010_SK_00'"},
        {"AnimTreeTemplate=AnimTree'CC0010_MOT_0.CC0010_AT_00'", "AnimTreeTemplate=AnimTree'CC0010_JAW.CC0010_AT_00'"},
        {"AnimSets=(AnimSet'CC0010_MOT_0.CC0010_AS_00')",
         "AnimSets=(AnimSet'CC0010_MOT_0.CC0010_AS_00',AnimSet'CC0010_MOT_0.FX_EVT')"},
    };
    for (const auto& [From, To] : Changes)
    {
        const size_t At = Text.find(From);
        if (At == std::string::npos || Text.find(From, At + 1) != std::string::npos)
        {
            OutError = "the sample cinematic has not one " + From;
            return false;
        }
        Text.replace(At, From.size(), To);
    }
    return true;
}

// A fresh game on the scratch tree with the imports' package written into
// it; the game loads the package, and the sample cinematic streams in as the
// level EV0010_0_EV0, whose level-loaded event starts it.
class ImportedCinematicEndToEnd : public FMenuEndToEndTest
{
protected:
    void SetUp() override
    {
        EnterMenuGameTree();
        RegisterCinematicClasses();
        UAnimExpressionAsset::StaticClass();
        UAnimNodeExpression::StaticClass();
        ASSERT_NO_FATAL_FAILURE(StartMenuGame(
            [this]
            {
                SetVFXHook(&Hook);
                Hook.SetMapColour(1.0f, 1.0f, 1.0f, 0.5f);
            }));

        FString Error;
        // The walk's file in the game tree's packages folder.
        fs::create_directories(Tree.Path / "QuorGame/CookedPC");
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_E2E_ANIM.upk",
                      Tree.Path / "QuorGame/CookedPC/EDT_E2E_ANIM.upk");
        const FString Pinned = FString::Printf(TEXT("..\\QuorGame\\CookedPC\\%s.upk"), ImportedPackage);
        ASSERT_EQ(FindObject<UPackage>(nullptr, ImportedPackage), nullptr) << "only the file is there";
        Expression = LoadObject<UAnimExpressionAsset>(ImportedPackage, ExpressionAssetName, &Error);
        ASSERT_NE(Expression, nullptr) << Error.ToUtf8();
        CameraData = LoadObject<UQvFBXCameraData>(ImportedPackage, CameraAssetName, &Error);
        ASSERT_NE(CameraData, nullptr) << Error.ToUtf8();
        EXPECT_EQ(CameraData->GetOutermost()->GetFileName(), Pinned) << "loaded from the walk's file";
        ASSERT_TRUE(MakeFigureWithJaw(CreatePackage(FigurePackage), Expression, Error)) << Error.ToUtf8();
        FindObject<UPackage>(nullptr, FigurePackage)->AddToRoot();

        // The level's messages as the field loads them for an EV level, the
        // player's pawn, then the level streamed in.
        PellMessageManager::Get().LoadMessageResource(TEXT("EV0010_0_EV0_MSG"), TEXT("EV"));
        APawn* Player = World->SpawnActor<APawn>();
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        PlayerView = Controller->GetViewTarget();
        std::string Level, LevelError;
        ASSERT_TRUE(ImportedCinematicText(Level, LevelError)) << LevelError;
        Tree.Write("QuorGame/Maps/EV0010_0_EV0.umap", Level);
        AWorldInfo* Info = World->GetWorldInfo();
        ASSERT_TRUE(Info->PrepareMapChange({FName(TEXT("EV0010_0_EV0"))}));
        appProcessAsyncLoading();
        Info->CommitMapChange();
        World->UpdatePendingMapChange();
        Streamed = World->FindStreamingLevel(FName(TEXT("EV0010_0_EV0")));
        ASSERT_NE(Streamed, nullptr);
        ASSERT_NE(Streamed->GameSequence, nullptr);
        World->GetWorldInfo()->bBegunPlay = true;
        TArray<USequenceObject*> Found;
        Cast<USequence>(Streamed->GameSequence)->FindSeqObjectsByClass(USeqAct_Interp::StaticClass(), Found);
        ASSERT_EQ(Found.size(), 1u);
        Interp = Cast<USeqAct_Interp>(Found[0]);
        Dolly = Cast<ACameraActor>(LevelActor("EV0010_0_EV0_Dolly"));
        Figure = Cast<APawn>(LevelActor("EV0010_0_EV0_Figure"));
        ASSERT_TRUE(Interp && Dolly && Figure) << "the level's cinematic, dolly and figure";
        Mesh = Cast<USkeletalMeshComponent>(Figure->Mesh);
        ASSERT_TRUE(Mesh && Mesh->SkeletalMesh && Mesh->AnimTreeTemplate) << "the figure's mesh and tree";
        ASSERT_EQ(Mesh->SkeletalMesh->GetOutermost()->GetName(), FString(FigurePackage));
        if (!Mesh->Animations)
            Mesh->SetAnimTreeTemplate(Mesh->AnimTreeTemplate);
        HeadBone = Mesh->SkeletalMesh->MatchRefBone(FName(TEXT("head")));
        JawBone = Mesh->SkeletalMesh->MatchRefBone(FName(TEXT("jaw")));
        ASSERT_TRUE(HeadBone != INDEX_NONE && JawBone != INDEX_NONE);
    }
    void TearDown() override
    {
        EndMenuGame();
        Game_ResetPauseState();
        QuorGameSeqObjects_GetLinks() = {};
        SetVFXHook(nullptr);
        if (UPackage* Figures = FindObject<UPackage>(nullptr, FigurePackage))
            Figures->RemoveFromRoot();
        LeaveMenuGameTree();
    }

    AActor* LevelActor(const char* Name) const
    {
        for (AActor* Actor : Streamed->Actors)
            if (Actor && Actor->GetName().ToUtf8() == Name)
                return Actor;
        return nullptr;
    }
    // The FBX camera track's first key, as the level holds it.
    const FQvFBXCameraTrackKey* CameraKey() const
    {
        UInterpData* Data = Interp->FindInterpDataFromVariable();
        UInterpGroup* Group = Data ? Data->FindGroupByName(FName(TEXT("Dolly"))) : nullptr;
        if (Group)
            for (UInterpTrack* Track : Group->InterpTracks)
                if (auto* Shots = Cast<UInterpTrackQvFBXCamera>(Track); Shots && !Shots->CameraKeys.empty())
                    return &Shots->CameraKeys[0];
        return nullptr;
    }

    FMatineeTestVFXHook Hook;
    AActor* PlayerView = nullptr;
    ULevel* Streamed = nullptr;
    USeqAct_Interp* Interp = nullptr;
    ACameraActor* Dolly = nullptr;
    APawn* Figure = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UAnimExpressionAsset* Expression = nullptr;
    UQvFBXCameraData* CameraData = nullptr;
    int32 HeadBone = INDEX_NONE, JawBone = INDEX_NONE;
};

constexpr float Degrees = 180.0f / PI;

// The turn about Y of a rotation that turns about Y alone (degrees), or NaN.
float PitchOf(const FQuat& Q)
{
    if (std::fabs(Q.X) > 1e-4f || std::fabs(Q.Z) > 1e-4f)
        return std::nanf("");
    return 2.0f * std::atan2(Q.Y, Q.W) * Degrees;
}

// Every frame of the play: the dolly stands where the imported camera data
// puts it (the file's curves: CamA slides along X looking at its target
// until 3 s, CamB turns from then on), and the figure's jaw turns by half
// its head's nod, as the imported expression says.
TEST_F(ImportedCinematicEndToEnd, TheDollyFollowsTheImportedCameraAndTheJawTheImportedExpression)
{
    const FQvFBXCameraTrackKey* Key = CameraKey();
    ASSERT_NE(Key, nullptr);
    EXPECT_EQ(Key->CameraData, CameraData) << "the track plays the asset loaded from the saved package";
    ASSERT_EQ(CameraData->Clips.size(), 2u);
    FFigureInScene InScene(World, Figure, Mesh, false);
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);

    const FVector JawRest = Mesh->SkeletalMesh->RefSkeleton[size_t(JawBone)].Position;
    int32 CameraFrames = 0, PoseFrames = 0;
    float LowestHead = 0.0f, HighestHead = -90.0f;
    struct FCamB
    {
        float At, Yaw, Pitch;
    };
    std::vector<FCamB> CamB;
    bool bStarted = false, bEnded = false;
    for (int32 I = 0; I < 260 && !bEnded; ++I)
    {
        RunFrame();
        bStarted |= Interp->bIsPlaying;
        bEnded = bStarted && !Interp->bIsPlaying;
        if (!Interp->bIsPlaying)
            continue;
        const float At = Interp->Position;
        SCOPED_TRACE(::testing::Message() << "at " << At);

        // The camera: the asset's evaluation, and the file's values by hand.
        FMatrix Expected;
        float Roll = 0.0f, Fov = 0.0f;
        const int32 Live = CameraData->Calc(At - Key->Time, Expected, Roll, Fov);
        ASSERT_GE(Live, 0);
        const FVector Where = Expected.GetOrigin();
        EXPECT_NEAR(Dolly->Location.X, Where.X, 0.01f);
        EXPECT_NEAR(Dolly->Location.Y, Where.Y, 0.01f);
        EXPECT_NEAR(Dolly->Location.Z, Where.Z, 0.01f);
        const FRotator Turn = Expected.Rotator();
        EXPECT_EQ(Dolly->Rotation.Pitch, Turn.Pitch);
        EXPECT_EQ(Dolly->Rotation.Yaw, Turn.Yaw);
        EXPECT_EQ(Dolly->Rotation.Roll, int32(float(Turn.Roll) + Roll * QvRollUnitsPerDegree));
        EXPECT_FLOAT_EQ(Dolly->FOVAngle, Fov);
        if (At < 3.0f)
        {
            // CamA: (-400 + 800 t / 6, 150, 600) in the file's axes (Y up),
            // looking at its target at the origin; field of view 60.
            EXPECT_NEAR(Dolly->Location.X, -400.0f + 800.0f * At / 6.0f, 0.05f);
            EXPECT_NEAR(Dolly->Location.Y, 600.0f, 0.05f);
            EXPECT_NEAR(Dolly->Location.Z, 150.0f, 0.05f);
            EXPECT_GT(Dolly->Rotation.Vector() | (-Dolly->Location).SafeNormal(), 0.9999f) << "looks at the target";
            EXPECT_FLOAT_EQ(Dolly->FOVAngle, 60.0f);
        }
        else
        {
            // CamB: at (0, 200, -800), field of view 45.
            EXPECT_NEAR(Dolly->Location.X, 0.0f, 0.05f);
            EXPECT_NEAR(Dolly->Location.Y, -800.0f, 0.05f);
            EXPECT_NEAR(Dolly->Location.Z, 200.0f, 0.05f);
            EXPECT_FLOAT_EQ(Dolly->FOVAngle, 45.0f);
            CamB.push_back({At, float(Dolly->Rotation.Yaw), float(Dolly->Rotation.Pitch)});
        }
        ++CameraFrames;

        // The jaw: half the head's nod about Y, at its rest place.
        ASSERT_GT(Mesh->LocalAtoms.size(), size_t(JawBone));
        const float Head = PitchOf(Mesh->LocalAtoms[size_t(HeadBone)].Rotation);
        ASSERT_FALSE(std::isnan(Head)) << "the head nods about Y alone";
        const FQuat Jaw = Mesh->LocalAtoms[size_t(JawBone)].Rotation;
        EXPECT_GT(std::fabs(Jaw | FQuat(FVector(0, 1, 0), 0.5f * Head / Degrees)), 1.0f - 1e-5f)
            << "head " << Head << ", jaw " << PitchOf(Jaw);
        const FVector JawAt = Mesh->LocalAtoms[size_t(JawBone)].Translation;
        EXPECT_NEAR((JawAt - JawRest).Size(), 0.0f, 1e-3f);
        LowestHead = std::min(LowestHead, Head);
        HighestHead = std::max(HighestHead, Head);
        ++PoseFrames;
    }
    ASSERT_TRUE(bEnded) << "the cinematic played to its end";
    EXPECT_EQ(CameraFrames, 180);
    EXPECT_EQ(PoseFrames, 180);
    // The nod ("Idle_01": 25 degrees and back in 1 s) ran, so the jaw moved.
    EXPECT_LT(LowestHead, -24.0f);
    EXPECT_GT(HighestHead, -1.0f);
    // CamB turns 45 degrees in 3 s: 15 degrees a second, in one of its angles.
    ASSERT_GE(CamB.size(), 2u);
    const FCamB& First = CamB.front();
    const FCamB& Last = CamB.back();
    const float Seconds = Last.At - First.At;
    const float Turned = std::max(std::fabs(Last.Yaw - First.Yaw), std::fabs(Last.Pitch - First.Pitch)) * 360.0f /
                         65536.0f;
    EXPECT_NEAR(Turned / Seconds, 15.0f, 0.1f);
    EXPECT_TRUE(Log.Contains("Kismet: cinematic completed"));
    EXPECT_EQ(Controller->GetViewTarget(), PlayerView) << "the player's view is given back";
}

// The figure's head in a frame, enlarged for a person to look at: Size
// pixels across from just above the topmost lit pixel (the head: the
// subtitles are lower), centred on what is lit there, each shown Scale
// times; empty when nothing is lit.
FImage HeadCloseUp(const FImage& Frame, int32 Size = 40, int32 Scale = 8)
{
    auto Lit = [&](int32 X, int32 Y)
    {
        const uint8* P = &Frame.Pixels[(size_t(Y) * Frame.SizeX + X) * 4];
        return P[0] > 24 || P[1] > 24 || P[2] > 24;
    };
    int32 TopX = -1, TopY = -1;
    for (int32 Y = 0; Y < Frame.SizeY && TopY < 0; ++Y)
        for (int32 X = 0; X < Frame.SizeX; ++X)
            if (Lit(X, Y))
            {
                TopX = X, TopY = Y;
                break;
            }
    if (TopY < 0)
        return {};
    // Centred on the lit pixels of the rows below the top.
    int64 SumX = 0, NumLit = 0;
    for (int32 Y = TopY; Y < std::min(Frame.SizeY, TopY + Size / 2); ++Y)
        for (int32 X = std::max(0, TopX - Size); X < std::min(Frame.SizeX, TopX + Size); ++X)
            if (Lit(X, Y))
                SumX += X, ++NumLit;
    const int32 MidX = int32(SumX / NumLit);
    const int32 Left = std::clamp(MidX - Size / 2, 0, std::max(0, Frame.SizeX - Size));
    const int32 Top = std::clamp(TopY - 4, 0, std::max(0, Frame.SizeY - Size));
    FImage Out(Size * Scale, Size * Scale);
    for (int32 Y = 0; Y < Out.SizeY; ++Y)
        for (int32 X = 0; X < Out.SizeX; ++X)
        {
            const int32 FromX = std::min(Left + X / Scale, Frame.SizeX - 1);
            const int32 FromY = std::min(Top + Y / Scale, Frame.SizeY - 1);
            std::copy_n(&Frame.Pixels[(size_t(FromY) * Frame.SizeX + FromX) * 4], 4,
                        &Out.Pixels[(size_t(Y) * Out.SizeX + X) * 4]);
        }
    return Out;
}

// Frames at fixed times of the play, drawn through the game viewport (the
// world's scene from the view target, the windows over it): the dolly on
// CamA with the jaw shut (the nod at its start) and open (the nod at its
// lowest), and the wide camera with the jaw open; compared with their
// pictures and written beside the test's output for a person to look at,
// each with a close-up of the head.
TEST_F(ImportedCinematicEndToEnd, TheFramesAtFixedTimesMatchTheirPictures)
{
    constexpr int32 ShotX = 640, ShotY = 360;
    FImageTestContext Context(ShotX, ShotY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    Viewport.SetSize(ShotX, ShotY);
    FFigureInScene InScene(World, Figure, Mesh, true);

    // Positions are 1/30 s steps summed in float: each time is asked a
    // little early so that the frame on it is taken.
    const struct
    {
        float At;
        const char* Name;
    } Shots[] = {{0.99f, "ImportedCinematicJawShut.png"},
                 {1.49f, "ImportedCinematicJawOpen.png"},
                 {4.49f, "ImportedCinematicWide.png"}};
    Strings Taken;
    size_t Next = 0;
    bool bStarted = false;
    for (int32 I = 0; I < 260 && Next < std::size(Shots); ++I)
    {
        RunFrame();
        bStarted |= Interp->bIsPlaying;
        if (!bStarted || Interp->Position < Shots[Next].At)
            continue;
        const char* Name = Shots[Next++].Name;
        SCOPED_TRACE(Name);
        const FImage Picture = CheckPicture(Context, Name);
        FString Error;
        const FImage Head = HeadCloseUp(Picture);
        EXPECT_FALSE(Head.IsEmpty()) << "the figure is in the frame";
        if (!Head.IsEmpty())
            EXPECT_TRUE(appSavePng(FString::FromUtf8((Saved / fs::path(Name).replace_extension(".head.png")).string()),
                                   Head, Error))
                << Error.ToUtf8();
        AActor* View = Controller->GetViewTarget();
        char Line[128];
        std::snprintf(Line, sizeof(Line), "%s at %.2f from %s, head %.1f jaw %.1f", Name, Interp->Position,
                      View ? View->GetName().ToUtf8().c_str() : "none",
                      PitchOf(Mesh->LocalAtoms[size_t(HeadBone)].Rotation),
                      PitchOf(Mesh->LocalAtoms[size_t(JawBone)].Rotation));
        Taken.push_back(Line);
    }
    EXPECT_EQ(Taken, (Strings{"ImportedCinematicJawShut.png at 1.00 from EV0010_0_EV0_Dolly, head -0.0 jaw -0.0",
                              "ImportedCinematicJawOpen.png at 1.50 from EV0010_0_EV0_Dolly, head -25.0 jaw -12.5",
                              "ImportedCinematicWide.png at 4.50 from EV0010_0_EV0_Wide, head -25.0 jaw -12.5"}));
}
} // namespace
