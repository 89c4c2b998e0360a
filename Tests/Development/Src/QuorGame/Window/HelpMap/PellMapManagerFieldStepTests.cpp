// The field's map step over the map manager: a name that opens no map, and
// the return to the title while a map is held (the player controller hands
// the title jump to the map, the field's next step reads it and jumps;
// without a map the controller jumps itself).
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMap.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

namespace
{
// The fixture runs the real field, player controller and map manager together in a bare world. A
// test requests a map by name and then calls UpdateWorldMapChoice once for each field step, since
// opening, polling and jumping happen in those steps and not in the request. Global pointers,
// links and settings are saved before anything replaces them and put back afterwards.
class PellMapManagerFieldStepTest : public ::testing::Test
{
protected:
    // The world and the field are made before the first ASSERT. A failed ASSERT here skips the
    // test body but still runs TearDown, which uses both.
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SavedWorld = GWorld;
        SavedField = GetFieldLinks();
        SavedPlayer = GetPlayerLinks();
        SavedSoftReset = Builtin_GetSettings().SoftResetEnable;
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        GQuorField = ConstructObject<UQuorField>();
        GQuorField->AddToRoot();
        GQuorField->CurrentMapName = TEXT("FLD_0100");
        Controller = World->SpawnActor<AQuorPlayerController>();
        ASSERT_NE(Controller, nullptr);
        Pawn = World->SpawnActor<APawn>();
        ASSERT_NE(Pawn, nullptr);
        Controller->Pawn = Pawn;
        Builtin_GetSettings().SoftResetEnable = 1;
        ASSERT_NE(UPellMapManager::CreateInstance(), nullptr);
    }
    // The warning switch is lifted for every test, because the test that suppresses it does not
    // turn it back on. The manager goes before the links are restored, and StaticExit comes last
    // because the lines above still use live objects.
    void TearDown() override
    {
        GLog->Suppress(NAME_Warning, false);
        UPellMapManager::DestroyInstance();
        Builtin_GetSettings().SoftResetEnable = SavedSoftReset;
        GQuorField->RemoveFromRoot();
        GQuorField = nullptr;
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        GetFieldLinks() = SavedField;
        GetPlayerLinks() = SavedPlayer;
        UObject::StaticExit();
    }

    UWorld* SavedWorld = nullptr;
    FQuorFieldLinks SavedField;
    FQuorPlayerLinks SavedPlayer;
    int32 SavedSoftReset = 0;
    UWorld* World = nullptr;
    AQuorPlayerController* Controller = nullptr;
    APawn* Pawn = nullptr;
};

// The name begins with "wm" but lacks the full prefix "wm_". The request itself is accepted with
// 1, and the name is only found useless in the first step, which logs the single warning.
TEST_F(PellMapManagerFieldStepTest, ANameThatOpensNoMapEndsTheChoiceWithAWarning)
{
    FLogCapture Warnings;
    ASSERT_EQ(GQuorField->RequestWorldMapChoice(TEXT("wmx_WLD")), 1);
    GQuorField->UpdateWorldMapChoice(0.016f);
    ASSERT_EQ(Warnings.Lines.size(), 1u) << Warnings.All();
    EXPECT_NE(Warnings.Lines[0].find("\"wmx_WLD\""), std::string::npos) << Warnings.Lines[0];
    GQuorField->UpdateWorldMapChoice(0.016f);
    EXPECT_EQ(GQuorField->WorldMapState, 0) << "the field is free again";
    EXPECT_EQ(GQuorField->MapJumpState, 0) << "and jumps nowhere";
    EXPECT_EQ(GPellMapManager->WorldMap, nullptr);
}

TEST_F(PellMapManagerFieldStepTest, AHeldWorldMapTakesTheTitleJumpAndTheFieldMakesIt)
{
    GLog->Suppress(NAME_Warning); // the map opens without its content
    ASSERT_EQ(GQuorField->RequestWorldMapChoice(TEXT("wm_WLD_WRLD")), 1);
    // The first step opens the map and the second only polls it. An undecided map must survive any
    // number of such polls, or the player could not choose.
    GQuorField->UpdateWorldMapChoice(0.016f);
    UPellWorldMap* Map = GPellMapManager->WorldMap;
    ASSERT_NE(Map, nullptr);
    GQuorField->UpdateWorldMapChoice(0.016f);
    ASSERT_EQ(GPellMapManager->WorldMap, Map) << "undecided: the map stays";

    ASSERT_EQ(Controller->ExecSoftResetJump(), 1)
        << "the held map keeps the field busy, yet the return goes on";
    // The result mode is what makes the map hand out its result, so the next step can read the
    // title jump.
    EXPECT_EQ(Map->Mode, uint32(PMAPMODE_Result));
    EXPECT_EQ(Controller->GetViewTarget(), static_cast<AActor*>(Pawn));
    EXPECT_EQ(GQuorField->MapJumpState, 0) << "no jump of its own";

    // This step polls the decided result, closes the map and starts the jump with the values from
    // the result.
    GQuorField->UpdateWorldMapChoice(0.016f);
    EXPECT_EQ(GPellMapManager->WorldMap, nullptr) << "the field closed the maps";
    EXPECT_EQ(GQuorField->WorldMapState, 0);
    EXPECT_EQ(GQuorField->TargetMapName.ToUtf8(), "TTL_0000");
    // Entry 0 comes from the map's result. The controller's own jump uses -1, as the next test
    // shows, so this value tells which path was taken.
    EXPECT_EQ(GQuorField->EntryNumber, 0);
    EXPECT_EQ(GQuorField->FadeInKind, 1) << "fade kind 1 through the field's fade table";
    EXPECT_EQ(GQuorField->LoadingKind, 2);
}

// With no map held the jump is set up inside the call itself, without a field step, and the jump
// state is no longer 0.
TEST_F(PellMapManagerFieldStepTest, WithoutAMapTheControllerRequestsTheTitleJump)
{
    ASSERT_EQ(Controller->ExecSoftResetJump(), 1);
    EXPECT_EQ(GQuorField->TargetMapName.ToUtf8(), "TTL_0000");
    EXPECT_EQ(GQuorField->EntryNumber, -1);
    EXPECT_NE(GQuorField->MapJumpState, 0);
    // A jump under way keeps the field busy: no second return.
    EXPECT_EQ(Controller->ExecSoftResetJump(), 0);
}
} // namespace
