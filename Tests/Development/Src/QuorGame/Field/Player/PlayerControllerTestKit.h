// The player input's world with a field manager, the controller's camera
// modes, a player pawn and links that record what the controller asks of
// the menus.
#pragma once

#include "PlayerTestKit.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"

#include <vector>

// Tests reach the menus only through recorders: each link either returns one of the fields below
// or changes it, so a test sets a field to play a menu's state and reads it to see what was asked.
// The lambdas capture this fixture, so the links must not outlive it.
class FPlayerControllerTest : public FPlayerInputTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the world and controller used below come from it.
        FPlayerInputTest::SetUp();
        World->SpawnActor<AWorldInfo>();
        Field = ConstructObject<UQuorField>();
        // Rooted so that a garbage collection spares the field until TearDown releases it.
        Field->AddToRoot();
        GQuorField = Field;
        Field->CurrentMapName = TEXT("TSW_0000");
        // Taken by reference to the pointer, so the new object lands in the controller's own
        // array.
        for (UQuorPlayerCameraData*& Mode : Controller->CameraModes)
        {
            Mode = ConstructObject<UQuorPlayerCameraData>(Controller);
            Mode->StepCount = 4;
            const float Steps[8] = {100, 200, 300, 400, 0, 0, 0, 700};
            std::copy(std::begin(Steps), std::end(Steps), Mode->Steps);
            // Index 1 picks Steps[1], which is 200, the same as Distance, so the step and the
            // distance agree at the start.
            Mode->StepIndex = 1;
            Mode->Distance = 200.0f;
        }
        Pawn = World->SpawnActor<AQuorPawnBase>();
        Controller->Possess(Pawn);
        Controller->bPlayerPartsMade = true; // the fixture made them
        // These globals outlive a test, so they get known values here and again in TearDown.
        GQuitRequest = 0;
        GActiveControllerId = -1;
        GIsRequestingExit = false;
        FQuorPlayerLinks& Links = GetPlayerLinks();
        // Clearing first drops links set earlier; a link not assigned below stays at its default.
        Links = {};
        Links.PlaySystemSound = [this](int32 Sound) { Sounds.push_back(Sound); };
        Links.IsPartyMenuOpen = [this] { return bPartyOpen; };
        Links.OpenPartyMenu = [this] { bPartyOpen = true; };
        Links.IsLocationMapOpen = [this] { return bMapOpen; };
        Links.IsLocationMapAllowed = [this] { return bMapAllowed; };
        Links.OpenLocationMap = [this] { bMapOpen = true; };
        // Open from the first request on; a test closes it by setting PauseOpens back to 0.
        Links.IsPauseMenuOpen = [this] { return PauseOpens > 0; };
        Links.OpenPauseMenu = [this] { ++PauseOpens; };
        Links.IsMainGameMap = [this] { return bMainMap; };
        Links.OpenQuitConfirm = [this] { ++ConfirmOpens; };
        // Answer is read at each poll, so a test can change it between ticks.
        Links.PollQuitConfirm = [this] { return Answer; };
        Links.SetGamePause = [this](bool bOn) { Pauses.push_back(bOn); };
    }
    void TearDown() override
    {
        // Comes before the fixture dies, because the lambdas hold its address.
        GetPlayerLinks() = {};
        Builtin_ResetSettings();
        GQuitRequest = 0;
        GActiveControllerId = -1;
        GIsRequestingExit = false;
        // Cleared before the field loses its root, as the base's TearDown collects garbage and the
        // global would then dangle.
        GQuorField = nullptr;
        Field->RemoveFromRoot();
        FPlayerInputTest::TearDown();
    }

    UQuorPlayerCameraData& Mode() { return *Controller->GetCamModeParam(); }
    // The game's player camera, viewing the pawn.
    AQuorPlayerCamera* SpawnCamera()
    {
        auto* Camera =
            Cast<AQuorPlayerCamera>(Controller->SpawnPlayerCamera(AQuorPlayerCamera::StaticClass()));
        EXPECT_NE(Camera, nullptr);
        Controller->SetViewTarget(Pawn);
        return Camera;
    }
    // One press of a bound key, taken by the controller's tick.
    void Press(const char* KeyName, uint8 VKey, float DeltaTime = 0.1f)
    {
        Bind(KeyName, VKey);
        Key(KeyName, EInputEvent::Pressed);
        // The release is sent after the tick, so the controller sees the key down for the whole of
        // this tick.
        Controller->Tick(DeltaTime);
        Key(KeyName, EInputEvent::Released);
    }
    // A key held for the next update (the VKey reads "just pressed").
    void Trigger(const char* KeyName, uint8 VKey)
    {
        Bind(KeyName, VKey);
        Key(KeyName, EInputEvent::Pressed);
        // Runs the input's update without the controller's tick, leaving the test to call the
        // controller itself.
        Update(0.1f);
        Key(KeyName, EInputEvent::Released);
    }

    UQuorField* Field = nullptr;
    AQuorPawnBase* Pawn = nullptr;
    std::vector<int32> Sounds;
    std::vector<bool> Pauses;
    bool bPartyOpen = false;
    bool bMapOpen = false;
    bool bMapAllowed = true;
    bool bMainMap = false;
    int32 PauseOpens = 0;
    int32 ConfirmOpens = 0;
    EQuorQuitAnswer Answer = EQuorQuitAnswer::Pending;
};
