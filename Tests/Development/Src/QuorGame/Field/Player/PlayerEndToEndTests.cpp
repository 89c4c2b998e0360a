// The player side as the game runs it, headless: a scratch game tree with the
// content's game ini and key setting, the local player's controller of the
// class the ini names, key events handed to the viewport client by the input
// devices, and the world ticking frame by frame.
#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Engine/InputDevice.h"
#include "Tests/Support/HeadlessPlayerTestKit.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
class PlayerEndToEnd : public FHeadlessPlayerTest
{
protected:
    static constexpr float Frame = 1.0f / 30.0f;

    void SetUp() override
    {
        WriteGameConfig();
        EnterGameTree();
        GIsRequestingExit = false;
        GQuitRequest = 0;
        GetPlayerLinks() = {};

        RegisterPlayerClasses();
        UObject::StaticInitClasses();
        ASSERT_NO_FATAL_FAILURE(SpawnPlayer());
        Pawn = World->SpawnActor<AQuorPawnBase>();
        Pawn->GroundSpeed = 300.0f;
        Controller->Possess(Pawn);
    }
    void TearDown() override
    {
        End_KeyInfoRecord();
        End_KeyInfoReplay();
        GetPlayerLinks() = {};
        GQuitRequest = 0;
        GIsRequestingExit = false;
        ReleasePlayer();
        LeaveGameTree();
    }

    // A key of the keyboard as SDL reports it.
    void SendKey(SDL_Scancode Code, bool bDown)
    {
        SDL_Event Event{};
        Event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
        Event.key.keysym.scancode = Code;
        ASSERT_TRUE(Devices.HandleEvent(Event, Client, nullptr));
    }
    // One frame of the main loop: the pad hooks, then the world.
    void RunFrame(float Step = Frame)
    {
        KeyInfoRecord_Tick(Step);
        KeyInfoReplay_Tick(Step);
        World->Tick(Step);
    }

    FInputDevice Devices;
    AQuorPawnBase* Pawn = nullptr;
};

TEST_F(PlayerEndToEnd, TheQuitKeyEndsTheLoopThroughQuit)
{
    int32 Frames = 0;
    int32 QuitFrame = -1;
    while (!GIsRequestingExit && Frames < 100)
    {
        if (Frames == 10)
            SendKey(SDL_SCANCODE_ESCAPE, true);
        if (Frames == 12)
            SendKey(SDL_SCANCODE_ESCAPE, false);
        RunFrame();
        if (GQuitRequest == 1 && QuitFrame < 0)
            QuitFrame = Frames;
        ++Frames;
    }
    EXPECT_TRUE(GIsRequestingExit);
    EXPECT_EQ(QuitFrame, 10) << "the frame of the key raises the request";
    EXPECT_EQ(Frames, 12) << "the next frame runs \"QUIT\"";
    EXPECT_TRUE(Cast<UQuorPlayerInput>(Controller->PlayerInput)) << "the game ini's input class";
    EXPECT_TRUE(Cast<AQuorPlayerCamera>(Controller->PlayerCamera)) << "the game ini's camera class";
    EXPECT_NE(Controller->QuorInput, nullptr);
}

TEST_F(PlayerEndToEnd, TheWindowsCloseRequestQuitsAtTheNextFrame)
{
    RunFrame();
    GQuitRequest = 1; // what the game window's close request raises
    RunFrame();
    EXPECT_TRUE(GIsRequestingExit);
    EXPECT_EQ(GQuitRequest, 0);
}

TEST_F(PlayerEndToEnd, ARecordedWalkReplaysToTheSameLocation)
{
    Start_KeyInfoRecord(9);
    ASSERT_TRUE(KeyInfo_IsRecording());
    for (int32 I = 0; I < 40; ++I)
    {
        if (I == 3)
            SendKey(SDL_SCANCODE_W, true);
        if (I == 15)
            SendKey(SDL_SCANCODE_D, true);
        if (I == 25)
            SendKey(SDL_SCANCODE_W, false);
        if (I == 30)
            SendKey(SDL_SCANCODE_D, false);
        // Frame times vary: the replay must bring back each one.
        RunFrame(I % 3 == 0 ? Frame * 2.0f : Frame);
    }
    End_KeyInfoRecord();
    const FVector Walked = Pawn->Location;
    ASSERT_GT(Walked.Size2D(), 100.0f) << "the pawn walked";

    Pawn->Location = FVector();
    Controller->Rotation = FRotator();
    Start_KeyInfoReplay(9);
    ASSERT_TRUE(KeyInfo_IsReplaying());
    int32 Frames = 0;
    while (KeyInfo_IsReplaying() && Frames < 100)
    {
        RunFrame(0.5f); // the real frame time, which the replay replaces
        ++Frames;
    }
    EXPECT_NEAR(Pawn->Location.X, Walked.X, 1e-3f);
    EXPECT_NEAR(Pawn->Location.Y, Walked.Y, 1e-3f);
    EXPECT_NEAR(Pawn->Location.Z, Walked.Z, 1e-3f);
}
} // namespace
