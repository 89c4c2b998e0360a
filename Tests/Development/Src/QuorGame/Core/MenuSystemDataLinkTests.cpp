// The menu system data reaches the player controller through the links the
// game installs: the camera and vibration settings and the values a save
// keeps for the controller.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Runs one Data object through three stages: no controller, a spawned controller, then a save and
// load round trip.
TEST(MenuSystemDataLink, SettingsAndSaveValuesReachThePlayerController)
{
    UObject::StaticInitClasses();
    UWorld* World = ConstructObject<UWorld>();
    World->AddToRoot();
    GWorld = World;
    Game_InstallFieldLinks();

    FPellMenuSystemData Data;
    Data.SetCameraReverseY(true); // no controller yet: only stored
    EXPECT_TRUE(Data.IsCameraReverseY());

    AQuorPlayerController* Controller = World->SpawnActor<AQuorPlayerController>();
    ASSERT_NE(Controller, nullptr);
    ASSERT_EQ(GetQuorPlayerController(), Controller);
    // The true stored before the spawn is not carried over to the controller; once one exists, the
    // getter returns the controller's own flag, which starts false.
    EXPECT_FALSE(Data.IsCameraReverseY()) << "read from the controller";
    Data.SetCameraReverseX(true);
    Data.SetCameraReverseY(true);
    EXPECT_EQ(Controller->StateA & QPCA_LOOK_OPTIONS_NORMAL, QPCA_LOOK_OPTIONS_NORMAL);
    Data.SetCameraReverseX(false);
    // Clearing X leaves bit 8 as what remains of the mask, so that bit is the Y flag.
    EXPECT_EQ(Controller->StateA & QPCA_LOOK_OPTIONS_NORMAL, 1u << 8);
    Data.SetCameraSensitivity(0.3f);
    EXPECT_FLOAT_EQ(Controller->LookSpeedNormal, 0.3f);
    Data.SetCameraAutoFollow(false);
    EXPECT_FALSE(Controller->bCameraAutoFollow);
    Data.SetVibration(false);
    // The controller keeps the opposite sense: vibration false becomes an off flag of true.
    EXPECT_TRUE(Controller->bVibrationOff);
    // Written past the setter, so a copy kept in Data would still give 0.3 here.
    Controller->LookSpeedNormal = 0.9f;
    EXPECT_FLOAT_EQ(Data.GetCameraSensitivity(), 0.9f);

    Controller->MenuSavedValueA = 0.5f;
    Controller->MenuSavedValueB = 3;
    Controller->MenuSavedValueC = 4;
    std::vector<uint8> Block(PELL_MENU_SYSTEM_DATA_SIZE);
    ASSERT_EQ(Data.SaveSystemData(Block), 1);
    float A;
    // Value A sits at byte 20088 of the block; memcpy reads it without needing float alignment.
    std::memcpy(&A, Block.data() + 20088, 4);
    EXPECT_FLOAT_EQ(A, 0.5f);
    // Replaces the saved values, so the checks after the load pass only if the block restored
    // them.
    Controller->MenuSavedValueA = 1.0f;
    Controller->MenuSavedValueB = Controller->MenuSavedValueC = 0;
    ASSERT_EQ(Data.LoadSystemData(Block), 1);
    EXPECT_FLOAT_EQ(Controller->MenuSavedValueA, 0.5f);
    EXPECT_EQ(Controller->MenuSavedValueB, 3);
    EXPECT_EQ(Controller->MenuSavedValueC, 4);

    // The links are globals that outlive the test, so they go back to empty before the world is
    // released.
    GetFieldLinks() = FQuorFieldLinks();
    PellMessage_GetLinks() = FPellMessageLinks();
    PellMenu_GetSystemDataLinks() = FPellSystemDataLinks();
    GWorld = nullptr;
    World->RemoveFromRoot();
    UObject::StaticExit();
}
} // namespace
