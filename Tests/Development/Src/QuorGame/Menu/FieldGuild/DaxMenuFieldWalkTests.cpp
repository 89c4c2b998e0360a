// The field HUD over the field test map TST_0060 as a player meets it: the
// walk past the guide, the signpost and the gather point, the sprint to the
// map-jump gate, the icons of the flagged pawns let go when the map ends,
// and the location-map key without and then with the map's item. The HUD
// at the gate and the location map are compared with fixtures.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldWalkTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
class FieldWalk : public FFieldWalkTest
{
};

// The map's content as the HUD reads it: its data row (location-map texture,
// pan ranges and item), the gate's jump line, and the placed actors.
TEST_F(FieldWalk, TheTestMapCarriesWhatTheHudReads)
{
    const int32 Row = Field->SelectCurrentMapRow();
    ASSERT_GE(Row, 0) << "TST_0060 has a DATA_MAP row";
    EXPECT_STREQ(Field->Tables.Maps.GetTextAt(Row, 11), "FLD_LMAP_TST");
    EXPECT_STREQ(Field->Tables.Maps.GetTextAt(Row, 12), "tx_lmap_tst_0060");
    EXPECT_EQ(Field->Tables.Maps.GetIntAt(Row, DAXFIELD_MAP_COLUMN_MAP_ITEM), FieldWalkMapItem & 0xFFFF);

    struct FCase
    {
        const TCHAR* Name;
        uint8 Kind;
        uint8 ActionId;
    } Cases[] = {{TEXT("TST_0060_Guide"), 1, 1},
                 {TEXT("TST_0060_Sign"), 4, 2},
                 {TEXT("TST_0060_Gather1"), 3, 6},
                 {TEXT("TST_0060_Villager1"), 1, 1},
                 {TEXT("TST_0060_Villager2"), 1, 1}};
    for (const FCase& C : Cases)
    {
        const auto* Actor = Placed<AQuorPawnFieldActor>(C.Name);
        ASSERT_NE(Actor, nullptr) << FString(C.Name).ToUtf8();
        EXPECT_EQ(Actor->PawnKind, C.Kind) << FString(C.Name).ToUtf8();
        EXPECT_EQ(Actor->ActionId, C.ActionId) << FString(C.Name).ToUtf8();
    }
    const auto* Enemy = Placed<AQuorPawnFieldEnemy>(TEXT("TST_0060_Enemy1"));
    ASSERT_NE(Enemy, nullptr);
    EXPECT_EQ(Enemy->EnemyIconNumber, 0);
    const auto* Gate = Placed<AQuorDirectionalVolume>(TEXT("TST_0060_ToTST0000"));
    ASSERT_NE(Gate, nullptr);
    EXPECT_EQ(Gate->JumpLabel, TEXT("TST_0000"));
    EXPECT_TRUE(Gate->Encompasses(FVector(4500.0f, 0.0f, 100.0f)));
}

template <class T> int32 CountWindows(const UPellWindowManager& Windows)
{
    int32 Count = 0;
    for (UPellWindow* Window : Windows.Windows)
        Count += Cast<T>(Window) != nullptr;
    return Count;
}

TEST_F(FieldWalk, TheWalkPastTheActorsShowsTheHudAndItsIconsGoWithTheMap)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
    const std::string Forward = KeyOf("W", DAXLMAP_KEY_UP), Dash = KeyOf("LeftShift", VKEY_DASH);
    ASSERT_FALSE(Forward.empty() || Dash.empty());
    auto* FieldActor = World->SpawnActor<AQuorField>();
    ASSERT_NE(FieldActor, nullptr);

    // The field population's part, not run headless: the two villagers and
    // the enemy take their sets' work slots, flagged for a field icon, and
    // stand in the player's range.
    for (const auto& [Name, Slot] :
         {std::pair{TEXT("TST_0060_Villager1"), 2}, std::pair{TEXT("TST_0060_Villager2"), 3},
          std::pair{TEXT("TST_0060_Enemy1"), 5}})
    {
        auto* Flagged = Placed<AQuorPawnFieldBase>(Name);
        ASSERT_NE(Flagged, nullptr);
        Flagged->WorkSlot = Slot;
        Field->SetActorWork(Slot, int32(0x4u | (1u << 16)));
        Player->InRangeList.push_back(Flagged);
    }

    // Up to the guide: the script's targeting is not run headless, so the
    // actor before the player is made its action target.
    Hold(Forward.c_str(), 50);
    EXPECT_GT(Pawn->Location.X, 300.0f) << "the pawn walked east";
    auto* Guide = Placed<AQuorPawnFieldActor>(TEXT("TST_0060_Guide"));
    Player->ActionTarget = Guide;
    Frames(10);
    auto* Signal = Panel<UDaxMenuFieldPanelActSignal>(Hud->ActSignalHandle);
    ASSERT_NE(Signal, nullptr);
    EXPECT_TRUE(Signal->IsActive()) << "the action signal is up for the guide";
    EXPECT_EQ(Signal->Target, Guide);
    Player->ActionTarget = nullptr;
    Frames(10);
    EXPECT_FALSE(Signal->IsActive()) << "and goes once the guide is no target";

    // The signpost: using it runs its sequence, whose field message takes
    // the lower line.
    PellMessageManager::Get().LoadMessageResource(TEXT("TST_0060_MP0_MSG"), TEXT(""));
    auto* Sign = Placed<AQuorPawnFieldActor>(TEXT("TST_0060_Sign"));
    ASSERT_NE(Sign, nullptr);
    EXPECT_EQ(Kismet_ActivateUseEvent(Sign, Pawn), 1);
    Frames(20);
    EXPECT_TRUE(Hud->IsMessageVisible(false)) << "the signpost's line is up, the lower one";

    // The gather point, gathered twice: each gathering pops the chain up
    // with its count.
    auto* Gather = Placed<AQuorPawnFieldActor>(TEXT("TST_0060_Gather1"));
    ASSERT_NE(Gather, nullptr);
    Player->ActionTarget = Gather;
    Frames(5);
    EXPECT_TRUE(Signal->IsActive()) << "the gather point offers its action";
    Player->ActionTarget = nullptr;
    for (int32 Count = 1; Count <= 2; ++Count)
    {
        FieldActor->OpenGatherChain(Count);
        Frames(3);
        int32 Chains = 0, Shown = -1;
        for (UPellWindow* Window : Windows->Windows)
            if (auto* Chain = Cast<UDaxMenuFieldPanelCollectionChain>(Window))
            {
                ++Chains;
                Shown = Chain->ChainCount;
            }
        EXPECT_GE(Chains, 1) << "gathering " << Count;
        EXPECT_EQ(Shown, Count) << "gathering " << Count;
        Frames(20);
    }

    // On to the gate at a sprint, the dash key tapped (the dash is open in
    // this story): on this dungeon map the dash gauge comes up.
    Field->SetBoolWork(7, 198, true);
    Pawn->GroundSpeed = 3000.0f;
    HoldAndTap(Forward.c_str(), Dash.c_str(), 50);
    Pawn->GroundSpeed = 300.0f;
    auto* Gauge = Panel<UDaxMenuFieldPanelFieldParam>(Hud->FieldParamHandle);
    ASSERT_NE(Gauge, nullptr);
    EXPECT_TRUE(Gauge->IsActive()) << "the dash gauge is up on a dungeon map";
    // Inside the gate, its far side ahead: the guide names the destination,
    // undimmed while the player faces it.
    EXPECT_GT(Pawn->Location.X, 4400.0f) << "the pawn reached the gate";
    EXPECT_NE(Field->DirectionalVolumeResult, 0) << "the field finds the gate";
    EXPECT_EQ(Field->DirectionalVolumeLabel, TEXT("TST_0000"));
    EXPECT_EQ(Field->MapJumpGuideState, 2);
    EXPECT_FALSE(Field->GetMapJumpGuideText().empty()) << "the destination's name";
    Frames(15);
    auto* Guidance = Panel<UDaxMenuFieldPanelMapJumpGuide>(Hud->MapJumpGuideHandle);
    ASSERT_NE(Guidance, nullptr);
    EXPECT_TRUE(Guidance->IsActive());
    EXPECT_TRUE(Guidance->IsFacing());
    CheckPicture(Context, "FieldWalkHudAtTheGate.png");
    // Back out of the gate: the guide goes.
    const std::string Back = KeyOf("S", DAXLMAP_KEY_DOWN);
    ASSERT_FALSE(Back.empty());
    Pawn->GroundSpeed = 3000.0f;
    Hold(Back.c_str(), 20);
    Pawn->GroundSpeed = 300.0f;
    EXPECT_EQ(Field->MapJumpGuideState, 0);
    Frames(15);
    EXPECT_FALSE(Guidance->IsActive());

    // The icons the flagged pawns asked for hang on the UI effect actor
    // until the map ends: then the field's reset closes the icons and every
    // one is let go.
    auto* Icons = Panel<UDaxMenuFieldPanelFieldIcons>(Hud->FieldIconsHandle);
    ASSERT_NE(Icons, nullptr);
    const AActor* Holder = World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY);
    ASSERT_NE(Holder, nullptr);
    std::vector<const UActorComponent*> IconComponents;
    for (int32 Index = 0; Index < Icons->NextEffectIndex; ++Index)
        if (const UParticleSystemComponent* Effect = Icons->GetEffect(Index))
            IconComponents.push_back(Effect);
    EXPECT_GE(IconComponents.size(), 3u) << "an icon for each flagged pawn";
    Player->InRangeList.clear();
    for (AActor* Actor : std::vector<AActor*>(Level->Actors.begin(), Level->Actors.end()))
        if (Cast<AQuorPawnFieldBase>(Actor))
            World->DestroyActor(Actor);
    ASSERT_TRUE(bool(GetFieldLinks().ResetMenuFieldState));
    GetFieldLinks().ResetMenuFieldState();
    Frames(10);
    const auto& Held = Holder->GetComponents();
    for (const UActorComponent* Component : IconComponents)
        EXPECT_EQ(std::find(Held.begin(), Held.end(), Component), Held.end()) << "an icon is still attached";
    EXPECT_EQ(Field->MenuModeOn, 0);
}

TEST_F(FieldWalk, TheLocationMapKeyLocksWithoutTheItemAndOpensTheScreenWithIt)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
    const std::string Back = KeyOf("S", DAXLMAP_KEY_DOWN), Cancel = KeyOf("SpaceBar", DAXLMAP_KEY_CANCEL);
    const std::string ZoomOut = KeyOf("Q", DAXLMAP_KEY_ZOOM_OUT), ZoomIn = KeyOf("E", DAXLMAP_KEY_ZOOM_IN);
    const std::string Decide = KeyOf("Enter", PELLKEY_DECIDE), MapKey = KeyOf("M", VKEY_LOCATION_MAP);
    ASSERT_FALSE(Back.empty() || ZoomOut.empty() || ZoomIn.empty() || Cancel.empty() || Decide.empty() ||
                 MapKey.empty());

    // The location-map key without the map's item: the lock message, which
    // the decide key closes; the field leaves its menu mode.
    Field->SetWorkById(0, 400);
    Step(MapKey, 10);
    EXPECT_GT(Hud->LockedMapMessageHandle, 0) << "\"locamap_lock\"";
    EXPECT_EQ(CountWindows<UDaxMenuFieldPanelLocationMap>(*Windows), 0);
    EXPECT_NE(Field->MenuModeOn, 0);
    Frames(30);
    ASSERT_NE(Panel<UPellSystemMessageWindow>(Hud->LockedMapMessageHandle), nullptr);
    Step(Decide, 15);
    EXPECT_EQ(Panel<UPellSystemMessageWindow>(Hud->LockedMapMessageHandle), nullptr)
        << "the lock message went";
    // The controller's frames end the menu mode the lock message began.
    EXPECT_EQ(Field->MenuModeOn, 0);
    EXPECT_EQ(Hud->LockedMapMessageHandle, -1);
    EXPECT_FALSE(Player->LocationMapIsActive());
    Frames(10);

    // With the item: the screen opens, pans, zooms out and in, and the
    // cancel key closes it.
    ASSERT_NO_FATAL_FAILURE(GiveMapItem());
    Step(MapKey, 20);
    auto* Screen = Panel<UDaxMenuFieldPanelLocationMap>(Hud->LocationMapHandle);
    ASSERT_NE(Screen, nullptr) << "the screen opened";
    EXPECT_NE(Field->MenuModeOn, 0);
    const float StartX = Screen->ViewX, StartY = Screen->ViewY, StartZoom = Screen->Zoom;
    Hold(Back.c_str(), 15);
    EXPECT_TRUE(Screen->ViewX != StartX || Screen->ViewY != StartY) << "panned";
    Hold(ZoomOut.c_str(), 15);
    const float Out = Screen->Zoom;
    EXPECT_NE(Out, StartZoom) << "zoomed out";
    Hold(ZoomIn.c_str(), 15);
    EXPECT_NE(Screen->Zoom, Out) << "zoomed in";
    CheckPicture(Context, "FieldWalkLocationMap.png");
    Step(Cancel, 10);
    EXPECT_TRUE(RunUntil([&] { return Hud->LocationMapHandle <= 0 && Field->MenuModeOn == 0; }, 60))
        << "cancelled, the field is out of menu mode";
}
} // namespace
