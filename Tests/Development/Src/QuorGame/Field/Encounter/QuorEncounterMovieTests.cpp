// The encounter and loading movies on the engine's movie player (no files:
// a play counts from its request until the next tick), and the location dump.
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounterMovie.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The movie player and both link tables are shared by the whole process. The fixture swaps in
// recorders that capture this, so TearDown has to remove them before the object dies.
class EncounterMovie : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The whole hook set is copied before two of its members are replaced, so TearDown can put
        // back exactly what was there.
        SavedHooks = Movie().GetHooks();
        Movie().GetHooks().PlayRequested = [this](const FString& Name) { Plays.push_back(Name.ToUtf8()); };
        Movie().GetHooks().StopRequested = [this] { ++Stops; };
        GetFieldLinks() = FQuorFieldLinks();
        GetFieldLinks().EndLoadingScreen = [this] { ++LoadingEnds; };
        GetPlayerLinks() = FQuorPlayerLinks();
        GetPlayerLinks().ClearInfoMenuBit6 = [this] { ++InfoFlagClears; };
        GLog->SetEcho(false);
    }
    void TearDown() override
    {
        // A play lasts from its request until a later tick, so a stop followed by a tick keeps
        // this movie from leaking into the next test. Both run while the recorders are still
        // installed and the fixture is alive.
        Movie().GameThreadStopMovie(0.0f, false, true);
        Movie().GameThreadTick(0.1f);
        Movie().GetHooks() = SavedHooks;
        GetFieldLinks() = FQuorFieldLinks();
        GetPlayerLinks() = FQuorPlayerLinks();
        GLog->SetEcho(true);
    }
    static FFullScreenMovie& Movie() { return GetFullScreenMovie(); }

    FFullScreenMovieHooks SavedHooks;
    std::vector<std::string> Plays;
    int32 Stops = 0;
    int32 LoadingEnds = 0;
    int32 InfoFlagClears = 0;
};

// The arguments 0, 1 and 7 all request the same clip. The second call adds nothing to Plays
// because the first play is still pending; after a tick it counts as finished and the third call
// is recorded.
TEST_F(EncounterMovie, PlayingTwiceWhileItPlaysStartsItOnce)
{
    Encounter_PlayMovie(0);
    Encounter_PlayMovie(1);
    EXPECT_EQ(Plays, (std::vector<std::string>{"encount_01"}));
    EXPECT_TRUE(Movie().GameThreadIsMoviePlaying(TEXT("encount_01")));
    EXPECT_TRUE(Movie().IsProcessingInput());
    // Once it has ended, the next call plays it again.
    Movie().GameThreadTick(0.1f);
    ASSERT_TRUE(Movie().GameThreadIsMovieFinished(TEXT("encount_01")));
    Encounter_PlayMovie(7);
    EXPECT_EQ(Plays, (std::vector<std::string>{"encount_01", "encount_01"}));
}

TEST_F(EncounterMovie, AnotherMovieIsStoppedAtOnceForTheEncounter)
{
    Movie().GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\loading_JA.bik"));
    // Zeroed after the loading movie was requested, so the single stop counted below can come from
    // the encounter call alone.
    Stops = 0;
    Encounter_PlayMovie(0);
    EXPECT_EQ(Stops, 1);
    EXPECT_EQ(Plays, (std::vector<std::string>{"loading_JA", "encount_01"}));
    EXPECT_TRUE(Movie().GameThreadIsMoviePlaying(TEXT("encount_01")));
}

// The game tree's sample clips (1 s each) in a scratch tree.
class EncounterMovieClips : public EncounterMovie
{
protected:
    // Binaries becomes the base directory and the clips go into QuorGame beside it, which matches
    // paths that climb one level up from the base. The clips must be in place before the first
    // play.
    void SetUp() override
    {
        namespace fs = std::filesystem;
        EncounterMovie::SetUp();
        fs::create_directories(Dir.Path / "Binaries");
        fs::create_directories(Dir.Path / "QuorGame/Movies");
        for (const char* Name : {"encount_01.mkv", "loading.mkv"})
            fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame/Movies" / Name,
                          Dir.Path / "QuorGame/Movies" / Name);
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
    }
    void TearDown() override
    {
        // The movie is stopped by the base class first, while the base directory still points at
        // the scratch tree.
        EncounterMovie::TearDown();
        GFileManager->SetBaseDir(FString());
    }
    void Run(float Seconds)
    {
        // The small margin absorbs rounding in the summed steps: Run(0.2f) ticks eight times, and
        // a sum that ends just under 0.2 does not cause a ninth.
        for (float T = 0.0f; T + 1e-4f < Seconds; T += 0.025f)
            Movie().GameThreadTick(0.025f);
    }
    FTestScratchDir Dir{"EncounterMovie"};
};

// The clip lasts 1 s, so finishing early proves the delayed stop. Ending is asked for after 0.2 s;
// 0.05 s later the movie still plays, and after another 0.1 s, 0.15 s past the request, it is
// finished.
TEST_F(EncounterMovieClips, TheEncounterMovieStartsOnceAndStopsATenthLater)
{
    Encounter_PlayMovie(0);
    Run(0.2f);
    Encounter_PlayMovie(0);
    EXPECT_EQ(Plays, (std::vector<std::string>{"encount_01"}));
    Encounter_EndMovie();
    EXPECT_EQ(InfoFlagClears, 1);
    EXPECT_EQ(LoadingEnds, 1);
    Run(0.05f);
    EXPECT_TRUE(Movie().GameThreadIsMoviePlaying(TEXT("encount_01")));
    Run(0.1f);
    EXPECT_TRUE(Movie().GameThreadIsMovieFinished(TEXT("encount_01")));
    EXPECT_EQ(Stops, 1);
}

// The wait of 0.3 s is longer than the delay of the encounter movie's stop and shorter than the 1
// s clip, so a stop applied to the wrong movie would show.
TEST_F(EncounterMovieClips, EndLeavesAnotherMoviePlaying)
{
    Movie().GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\loading.bik"));
    Encounter_EndMovie();
    Run(0.3f);
    EXPECT_TRUE(Movie().GameThreadIsMoviePlaying(TEXT("loading")));
    EXPECT_EQ(Stops, 0);
}

// With the link unset the map counts as not the main one. Once the link answers true, the missing
// engine is what still holds the movie back.
TEST_F(EncounterMovie, TheStartupLoadingMovieNeedsTheMainMapAndAnEngine)
{
    Game_PlayStartupLoadingMovie();
    EXPECT_TRUE(Plays.empty()) << "not the main game map";
    GetPlayerLinks().IsMainGameMap = [] { return true; };
    Game_PlayStartupLoadingMovie();
    EXPECT_TRUE(Plays.empty()) << "no engine with a client and a viewport";
}

class LocationDump : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Dir.Path / "Binaries");
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
        // The order matters: classes are registered, then initialised, and only then can the world
        // be constructed.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        // Rooting keeps the world alive through garbage collection; TearDown unroots it and
        // collects at once, after GWorld has let go of it.
        World->AddToRoot();
        GWorld = World;
    }
    void TearDown() override
    {
        GWorld = nullptr;
        World->RemoveFromRoot();
        UObject::CollectGarbage();
        GFileManager->SetBaseDir(FString());
    }
    // A failed load is reported as a test failure but does not end the test; the text is then
    // empty and the caller's comparison fails too.
    std::string Read(const FString& Path)
    {
        FString Text;
        EXPECT_TRUE(GFileManager->LoadFileToString(Text, Path));
        return Text.ToUtf8();
    }
    FTestScratchDir Dir{"LocationDump"};
    UWorld* World = nullptr;
};

TEST_F(LocationDump, TwoDumpsInOneSecondGetACounter)
{
    APlayerController* Controller = World->SpawnActor<APlayerController>();
    APawn* Pawn = World->SpawnActor<APawn>();
    Controller->Possess(Pawn);
    Pawn->SetLocation(FVector(1.5f, -2, 3));
    Pawn->SetRotation(FRotator(1, 16384, -3));
    // A fixed time makes both dumps want the same file name, so the second has to add _1. The year
    // loses its century and the other parts are padded to two digits.
    const FQuorDumpTime Time{2027, 1, 2, 3, 4, 5};
    const FString First = Game_DumpLocationAt(Time);
    const FString Second = Game_DumpLocationAt(Time);
    EXPECT_EQ(First.ToUtf8(), "..\\QuorGame\\ScreenShots\\QuorInfoText_270102_030405.txt");
    EXPECT_EQ(Second.ToUtf8(), "..\\QuorGame\\ScreenShots\\QuorInfoText_270102_030405_1.txt");
    // Lines end in CR LF and floats have six decimals, while rotations are written as whole units.
    // The camera block stays zero although a pawn is possessed.
    EXPECT_EQ(Read(First), "PlayerLocation: X(1.500000) Y(-2.000000) Z(3.000000)\r\n"
                           "PlayerRotation: Pitch(1) Yaw(16384) Roll(-3)\r\n"
                           "\r\n"
                           "CameraLocation: X(0.000000) Y(0.000000) Z(0.000000)\r\n"
                           "CameraRotation: Pitch(0) Yaw(0) Roll(0)\r\n"
                           "CameraFovy:     Fovy(0.000000)\r\n");
}

// The file is still written when there is no controller to read from.
TEST_F(LocationDump, WithoutAControllerEverythingIsZero)
{
    const FString Path = Game_DumpLocationAt({2030, 12, 31, 23, 59, 58});
    EXPECT_EQ(Path.ToUtf8(), "..\\QuorGame\\ScreenShots\\QuorInfoText_301231_235958.txt");
    EXPECT_NE(Read(Path).find("PlayerLocation: X(0.000000) Y(0.000000) Z(0.000000)\r\n"), std::string::npos);
}
} // namespace
