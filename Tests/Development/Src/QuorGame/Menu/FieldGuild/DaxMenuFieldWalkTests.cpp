// The field HUD over the field test map TST_0060 as a player meets it: the
// walk past the guide, the signpost and the gather point, the sprint to the
// map-jump gate with the gauge draining and filling again, the icons of the
// flagged pawns let go when the map ends, and the location-map key without
// and then with the map's item. The HUD at the gate and the location map
// are compared with fixtures; the records the walk writes are the same
// without the HUD.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldWalkTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
    FieldFrame(); // the controller's input is made in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);

    auto* Guide = Placed<AQuorPawnFieldActor>(TEXT("TST_0060_Guide"));
    ASSERT_NE(Guide, nullptr);
    UDaxMenuFieldPanelActSignal* Signal = nullptr;
    WalkToTheGateAndBack(
        [&](EFieldWalkPoint Point, int32 Count)
        {
            switch (Point)
            {
                case EFieldWalkPoint::AtTheGuide:
                    EXPECT_GT(Pawn->Location.X, 300.0f) << "the pawn walked east";
                    Signal = Panel<UDaxMenuFieldPanelActSignal>(Hud->ActSignalHandle);
                    ASSERT_NE(Signal, nullptr);
                    EXPECT_TRUE(Signal->IsActive()) << "the action signal is up for the guide";
                    EXPECT_EQ(Signal->Target, Guide);
                    break;
                case EFieldWalkPoint::PastTheGuide:
                    EXPECT_FALSE(Signal && Signal->IsActive()) << "and goes once the guide is no target";
                    break;
                case EFieldWalkPoint::SignRead:
                    EXPECT_EQ(SignUses, 1);
                    EXPECT_TRUE(Hud->IsMessageVisible(false)) << "the signpost's line is up, the lower one";
                    break;
                case EFieldWalkPoint::AtTheGatherPoint:
                    EXPECT_TRUE(Signal && Signal->IsActive()) << "the gather point offers its action";
                    break;
                case EFieldWalkPoint::Gathered:
                {
                    int32 Chains = 0, Shown = -1;
                    for (UPellWindow* Window : Windows->Windows)
                        if (auto* Chain = Cast<UDaxMenuFieldPanelCollectionChain>(Window))
                        {
                            ++Chains;
                            Shown = Chain->ChainCount;
                        }
                    EXPECT_GE(Chains, 1) << "gathering " << Count;
                    EXPECT_EQ(Shown, Count) << "gathering " << Count;
                    break;
                }
                case EFieldWalkPoint::AtTheGate:
                {
                    // On this dungeon map the dash gauge is up. Inside the gate, its
                    // far side ahead: the guide names the destination, undimmed
                    // while the player faces it.
                    auto* Gauge = Panel<UDaxMenuFieldPanelFieldParam>(Hud->FieldParamHandle);
                    ASSERT_NE(Gauge, nullptr);
                    EXPECT_TRUE(Gauge->IsActive()) << "the dash gauge is up on a dungeon map";
                    EXPECT_GT(Pawn->Location.X, 4400.0f) << "the pawn reached the gate";
                    EXPECT_NE(Field->DirectionalVolumeResult, 0) << "the field finds the gate";
                    EXPECT_EQ(Field->DirectionalVolumeLabel, TEXT("TST_0000"));
                    EXPECT_EQ(Field->MapJumpGuideState, 2);
                    EXPECT_FALSE(Field->GetMapJumpGuideText().empty()) << "the destination's name";
                    auto* Guidance = Panel<UDaxMenuFieldPanelMapJumpGuide>(Hud->MapJumpGuideHandle);
                    ASSERT_NE(Guidance, nullptr);
                    EXPECT_TRUE(Guidance->IsActive());
                    EXPECT_TRUE(Guidance->IsFacing());
                    CheckPicture(Context, "FieldWalkHudAtTheGate.png");
                    break;
                }
                case EFieldWalkPoint::BackFromTheGate:
                {
                    EXPECT_EQ(Field->MapJumpGuideState, 0);
                    auto* Guidance = Panel<UDaxMenuFieldPanelMapJumpGuide>(Hud->MapJumpGuideHandle);
                    EXPECT_FALSE(Guidance && Guidance->IsActive()) << "the guide went";
                    break;
                }
            }
        });
    ASSERT_FALSE(HasFatalFailure());

    // The sprint as the gauge showed it: full until the dash began, then
    // draining in the sprint colours with the sprint effect up, and filling
    // again once the key was let go, to full.
    const auto Sprint = std::find_if(Gauge.begin(), Gauge.end(), [](const auto& G) { return G.bSprinting; });
    ASSERT_NE(Sprint, Gauge.end()) << "the dash key started a dash";
    const auto After = std::find_if(Sprint, Gauge.end(), [](const auto& G) { return !G.bSprinting; });
    ASSERT_NE(After, Gauge.end()) << "letting go ended the dash";
    EXPECT_FLOAT_EQ(Gauge.front().Shown, 1.0f);
    for (auto G = Sprint + 1; G != After; ++G)
    {
        EXPECT_LT(G->Shown, (G - 1)->Shown) << "draining, frame " << (G - Gauge.begin());
        EXPECT_TRUE(G->bEffectUp) << "the sprint effect, frame " << (G - Gauge.begin());
        EXPECT_FLOAT_EQ(G->AnimSwitch, 1.0f) << "the sprint colours, frame " << (G - Gauge.begin());
    }
    EXPECT_NEAR(After->Shown, 0.5f, 0.05f) << "a second's dash takes half the gauge";
    const auto Full = std::find_if(After, Gauge.end(), [](const auto& G) { return G.Shown >= 1.0f; });
    ASSERT_NE(Full, Gauge.end()) << "the gauge filled again";
    for (auto G = After + 1; G != Full + 1; ++G)
    {
        EXPECT_GT(G->Shown, (G - 1)->Shown) << "filling, frame " << (G - Gauge.begin());
        EXPECT_FALSE(G->bEffectUp) << "no sprint effect, frame " << (G - Gauge.begin());
        EXPECT_FLOAT_EQ(G->AnimSwitch, 0.0f) << "the walking colours, frame " << (G - Gauge.begin());
    }
    // Full again: one refill burst on the UI effect actor, and its sound.
    ASSERT_EQ(RefillBursts.size(), 1u) << "the refill burst played once";
    const AActor* Holder = World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY);
    ASSERT_NE(Holder, nullptr);
    EXPECT_EQ(RefillBursts[0]->GetOwner(), Holder);
    EXPECT_EQ(CountMenuSound(DAXFIELDPARAM_REFILL_SOUND), 1) << "the refill sound, once";

    // The icons the flagged pawns asked for hang on the UI effect actor
    // until the map ends: then the field's reset closes the icons and every
    // one is let go.
    auto* Icons = Panel<UDaxMenuFieldPanelFieldIcons>(Hud->FieldIconsHandle);
    ASSERT_NE(Icons, nullptr);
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

// The HUD only shows: the same take walked without it (its system entries
// off) and with it leaves the party's sheets and the field's works byte for
// byte the same. The one record the manager writes is the player's gather
// count, which it caps at 99, and that outside these records.
TEST_F(FieldWalk, TheWalkChangesTheSameRecordsWithAndWithoutTheHud)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FieldFrame(); // the controller's input is made in its first tick
    const FFieldWalkRecords AtTheStart = FFieldWalkRecords::Read(*Field);
    const FQuorFieldState StartState = Field->GetState();

    EnableHud(false);
    Frames(5);
    Player->GatherCount = 120;
    ASSERT_NO_FATAL_FAILURE(WalkToTheGateAndBack());
    const FFieldWalkRecords Bare = FFieldWalkRecords::Read(*Field);
    EXPECT_TRUE(RefillBursts.empty() && CountMenuSound(DAXFIELDPARAM_REFILL_SOUND) == 0)
        << "no gauge, no burst";
    EXPECT_NE(Bare, AtTheStart) << "the walk wrote its works";

    ASSERT_NO_FATAL_FAILURE(ReturnToTheStart(AtTheStart, StartState));
    ASSERT_EQ(FFieldWalkRecords::Read(*Field), AtTheStart);
    EnableHud(true);
    Player->GatherCount = 120;
    ASSERT_NO_FATAL_FAILURE(WalkToTheGateAndBack());
    EXPECT_EQ(CountMenuSound(DAXFIELDPARAM_REFILL_SOUND), 1) << "the HUD was up";
    EXPECT_EQ(Player->GatherCount, DAXFIELD_GATHER_COUNT_LIMIT);
    const FFieldWalkRecords WithHud = FFieldWalkRecords::Read(*Field);
    for (const auto& [Sheet, Bytes] : Bare.Sheets)
        EXPECT_TRUE(WithHud.Sheets.at(Sheet) == Bytes) << "sheet " << Sheet;
    EXPECT_TRUE(WithHud.FieldWork == Bare.FieldWork) << "the field's works";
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

    // Zoomed out to the most, the view is far larger than the map: the map
    // shows once, with the ground clear around it, never repeated.
    Hold(ZoomOut.c_str(), 30);
    EXPECT_FLOAT_EQ(Screen->Zoom, UDaxMenuFieldPanelLocationMap::GetZoomMaximum());
    CheckPicture(Context, "FieldWalkLocationMapZoomedOut.png");
    const FImage Shot = Context.ReadBack();
    ASSERT_EQ(Shot.SizeX, ViewX);
    const float Scale = float(ViewX) / 1280.0f;
    auto Pixel = [&](float X, float Y)
    {
        const size_t At = (size_t(Y * Scale) * size_t(Shot.SizeX) + size_t(X * Scale)) * 4;
        return std::vector<int32>(Shot.Pixels.begin() + At, Shot.Pixels.begin() + At + 3);
    };
    auto Near = [](const std::vector<int32>& A, const std::vector<int32>& B)
    {
        for (size_t C = 0; C < 3; ++C)
            if (std::abs(A[C] - B[C]) > 3)
                return false;
        return true;
    };
    // A row through the map: on the map beside the road, in the view box
    // well left of the map (the texture's width is a twentieth of the box
    // here), and left of the box.
    const FVector2D OnMap = Screen->WorldToScreen(2000.0f, -800.0f);
    ASSERT_GT(OnMap.X, Screen->BoxLeft + 200.0f);
    const std::vector<int32> Map = Pixel(OnMap.X, OnMap.Y);
    const std::vector<int32> InBox = Pixel(Screen->BoxLeft + 40.0f, OnMap.Y);
    const std::vector<int32> Ground = Pixel(Screen->BoxLeft - 40.0f, OnMap.Y);
    EXPECT_FALSE(Near(Map, Ground)) << "the map is drawn";
    EXPECT_TRUE(Near(InBox, Ground)) << "beyond the map's edge the view shows the ground, not the map again";

    Step(Cancel, 10);
    EXPECT_TRUE(RunUntil([&] { return Hud->LocationMapHandle <= 0 && Field->MenuModeOn == 0; }, 60))
        << "cancelled, the field is out of menu mode";
}
} // namespace
