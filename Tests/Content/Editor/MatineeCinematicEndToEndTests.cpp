// The cinematic the editor's Matinee walk edited and saved
// (Tests/Fixtures/Editor/EDT_MATINEE_MP0_EDITED.umap) played by a fresh
// game: the level streams in beside the figure's package, its level-loaded
// event starts the interp action, which ends at the new end time of 5 s; the
// camera runs its retimed keys (400 units each 1.25 s) and the frames at
// fixed times are compared with their pictures.
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/CinematicSceneKit.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/MatineeTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr const TCHAR* LevelName = TEXT("EDT_MATINEE_MP0");

class MatineeCinematicEndToEnd : public FMenuEndToEndTest
{
protected:
    void SetUp() override
    {
        EnterMenuGameTree();
        RegisterCinematicClasses();
        ASSERT_NO_FATAL_FAILURE(StartMenuGame([this] { SetVFXHook(&Hook); }));
        fs::create_directories(Tree.Path / "QuorGame/CookedPC");
        fs::create_directories(Tree.Path / "QuorGame/Maps");
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_MATINEE_CINE.upk",
                      Tree.Path / "QuorGame/CookedPC/EDT_MATINEE_CINE.upk");
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_MATINEE_MP0_EDITED.umap",
                      Tree.Path / "QuorGame/Maps/EDT_MATINEE_MP0.umap");

        APawn* Player = World->SpawnActor<APawn>();
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        PlayerView = Controller->GetViewTarget();
        AWorldInfo* Info = World->GetWorldInfo();
        ASSERT_TRUE(Info->PrepareMapChange({FName(LevelName)}));
        appProcessAsyncLoading();
        Info->CommitMapChange();
        World->UpdatePendingMapChange();
        Streamed = World->FindStreamingLevel(FName(LevelName));
        ASSERT_NE(Streamed, nullptr) << "the saved map streams in";
        ASSERT_NE(Streamed->GameSequence, nullptr);
        TArray<USequenceObject*> Found;
        Cast<USequence>(Streamed->GameSequence)->FindSeqObjectsByClass(USeqAct_Interp::StaticClass(), Found);
        ASSERT_EQ(Found.size(), 1u);
        Interp = Cast<USeqAct_Interp>(Found[0]);
        for (AActor* Actor : Streamed->Actors)
        {
            Camera = Camera ? Camera : Cast<ACameraActor>(Actor);
            Figure = Figure ? Figure : Cast<APawn>(Actor);
        }
        ASSERT_TRUE(Interp && Camera && Figure);
        Mesh = Cast<USkeletalMeshComponent>(Figure->Mesh);
        ASSERT_TRUE(Mesh && Mesh->SkeletalMesh && Mesh->AnimTreeTemplate);
        if (!Mesh->Animations)
            Mesh->SetAnimTreeTemplate(Mesh->AnimTreeTemplate);
        World->GetWorldInfo()->bBegunPlay = true;
    }
    void TearDown() override
    {
        EndMenuGame();
        Game_ResetPauseState();
        QuorGameSeqObjects_GetLinks() = {};
        SetVFXHook(nullptr);
        LeaveMenuGameTree();
    }

    FMatineeTestVFXHook Hook;
    AActor* PlayerView = nullptr;
    ULevel* Streamed = nullptr;
    USeqAct_Interp* Interp = nullptr;
    ACameraActor* Camera = nullptr;
    APawn* Figure = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
};

// Every frame of the play: the camera on the straight line at 320 units a
// second until its last key at 2.5 s, standing there after it; the play
// ends at 5 s and the player's view comes back. Before the play the camera
// stands where Set SRT put it.
TEST_F(MatineeCinematicEndToEnd, ThePlayEndsAtFiveSecondsWithTheCameraOnItsRetimedKeys)
{
    EXPECT_EQ(Camera->Location, FVector(-380.0f, -620.0f, 160.0f)) << "the saved placement";
    UInterpData* Data = Interp->FindInterpDataFromVariable();
    ASSERT_NE(Data, nullptr);
    EXPECT_FLOAT_EQ(Data->InterpLength, 5.0f);
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);

    bool bStarted = false, bEnded = false;
    float LastPosition = 0.0f;
    int32 Frames = 0;
    float AtLastKey = -1.0f; // the first time the camera stood on its last key
    for (int32 I = 0; I < 220 && !bEnded; ++I)
    {
        RunFrame();
        bStarted |= Interp->bIsPlaying;
        bEnded = bStarted && !Interp->bIsPlaying;
        if (!Interp->bIsPlaying)
            continue;
        const float At = Interp->Position;
        SCOPED_TRACE(::testing::Message() << "at " << At);
        LastPosition = At;
        ++Frames;
        const float X = At < 2.5f ? -400.0f + 320.0f * At : 400.0f;
        EXPECT_NEAR(Camera->Location.X, X, 0.05f);
        EXPECT_NEAR(Camera->Location.Y, -600.0f, 0.01f);
        EXPECT_NEAR(Camera->Location.Z, 150.0f, 0.01f);
        if (AtLastKey < 0.0f && Camera->Location.X > 399.99f)
            AtLastKey = At;
    }
    ASSERT_TRUE(bEnded) << "the cinematic played to its end";
    EXPECT_FLOAT_EQ(Interp->Position, 5.0f) << "the play ends at the new end time";
    EXPECT_GT(LastPosition, 5.0f - 1.0f / 30.0f) << "and not before it";
    EXPECT_EQ(Frames, 150) << "5 s at 30 frames a second";
    EXPECT_NEAR(AtLastKey, 2.5f, 1.0f / 30.0f + 1e-4f) << "the camera reaches its retimed last key at 800 / 320 s";
    EXPECT_TRUE(Log.Contains("Kismet: cinematic completed"));
    EXPECT_EQ(Controller->GetViewTarget(), PlayerView) << "the player's view is given back";
}

// Frames at fixed times, drawn through the game viewport from the camera:
// the figure on the left at 0.5 s and nearer the middle at 1 s, and on the
// right at 2 s once the camera passed it at its middle key (1.25 s); compared with their pictures and
// written beside the test's output for a person to look at.
TEST_F(MatineeCinematicEndToEnd, TheFramesAtFixedTimesMatchTheirPictures)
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
    } Shots[] = {{0.49f, "MatineeEditedCinematicOnTheWay.png"},
                 {0.99f, "MatineeEditedCinematicOneSecond.png"},
                 {1.99f, "MatineeEditedCinematicPastTheFigure.png"}};
    std::vector<std::string> Taken;
    size_t Next = 0;
    bool bStarted = false;
    for (int32 I = 0; I < 220 && Next < std::size(Shots); ++I)
    {
        RunFrame();
        bStarted |= Interp->bIsPlaying;
        if (!bStarted || Interp->Position < Shots[Next].At)
            continue;
        const char* Name = Shots[Next++].Name;
        SCOPED_TRACE(Name);
        CheckPicture(Context, Name);
        AActor* View = Controller->GetViewTarget();
        char Line[128];
        std::snprintf(Line, sizeof(Line), "%s at %.2f from %s, camera X %.0f", Name, Interp->Position,
                      View ? View->GetName().ToUtf8().c_str() : "none", Camera->Location.X);
        Taken.push_back(Line);
    }
    EXPECT_EQ(Taken, (std::vector<std::string>{"MatineeEditedCinematicOnTheWay.png at 0.50 from Camera, camera X -240",
                                               "MatineeEditedCinematicOneSecond.png at 1.00 from Camera, camera X -80",
                                               "MatineeEditedCinematicPastTheFigure.png at 2.00 from Camera, camera X 240"}));
}
} // namespace
