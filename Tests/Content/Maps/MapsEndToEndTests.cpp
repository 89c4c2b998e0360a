// The world and city maps as a person uses them, headless: the field test
// map TST_0050's level joins a world with the local player of the content's
// game ini and key setting, the game's managers, the game tree's packages,
// UI scenes, fonts, map data, field tables and sounds. The level's sequence
// asks the field for the jump to "wm_loca_label_ALM"; the jump arrives on the
// world's level WLD_WRLD and the world map opens on the city ALM, presents
// it as a newly opened place and plays its opening messages and party talk.
// Keys replayed through the pad replay move, toggle the whole-map view,
// decide the city into its city map on the level ALM_CITY, move and decide a
// place. The frames are compared with fixtures and written for a person to
// look at; the map works, the saved indices and the field's jump request are
// read afterwards. Another walk leaves the city by its exit and comes back
// to the world map on the city.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCityMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMap.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellPartyTalkMain.h"
#include "Development/Src/QuorGame/Window/Shop/PellWCMessageWindow.h"
#include "Platform/Engine/Sequence.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Content/ShopWalkSupport.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The effects the field's display holds: its panels stay on the field under
// the maps and after them.
int32 CountFieldDisplayEffects()
{
    int32 Count = 0;
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        for (UPellWindow* Window : Windows->Windows)
            if (auto* General = Cast<UPellGeneralWindow>(Window);
                General && General->GetClass()->GetName().StartsWith(TEXT("DaxMenuField")))
                for (const auto& Effect : General->OwnedEffects)
                    Count += Effect.Component ? 1 : 0;
    return Count;
}

// The content's world map: ALM (index 0, the only place not yet presented),
// BRG, FL1 (index 2, above ALM), DG1, BT1 and the hidden JVL. The city ALM:
// its gate (index 0, the entry the world map leads to) and above it the
// market (index 1), whose jump is entry 1 of ALM_CITY with fade table index 1.
constexpr int32 Alm = 0, Fl1 = 2, AlmGate = 0, AlmMarket = 1;
const FString AlmLocation = TEXT("wm_loca_label_ALM");
// The field's fade of the market's jump: fade table {2, 1, 3, 0} at index 1.
constexpr int32 MarketFade = 1, MarketEntry = 1;
// The exit (index 3): its jump has fade table index 1 too.
constexpr int32 AlmExit = 3, ExitFade = 1;
// The opening party talk's permission (bool work 8109).
constexpr int32 OpeningTalkWork = 108109;

// The map works and the indices restored from a save, as one record to compare.
struct FMapRecords
{
    std::vector<uint8> Works;
    int32 SavedCurrent = -1, SavedHome = -1;
    bool operator==(const FMapRecords&) const = default;
};

// The two indices the save data stores: the open map's current and home.
struct FOpenIndices
{
    int32 Current = -1, Home = -1;
};

class MapsEndToEnd : public FMenuWalkTest
{
protected:
    MapsEndToEnd() : FMenuWalkTest(74) {}

    void SetUp() override
    {
        EnterWalkTree();
        CopyMaps({"TST_0050_MP0", "WLD_WRLD_MP0", "ALM_CITY_MP0"});
        // The map's objects and the maps' windows are made by their class names.
        for (UClass* C : {UPellWorldMap::StaticClass(), UPellCityMap::StaticClass(),
                          UPellCityMapInstDesc::StaticClass(), APellCameraActor::StaticClass(),
                          UPellCursor3D::StaticClass(), UPellWCMessageWindow::StaticClass(),
                          UPellSystemMessageWindow::StaticClass(), UPellPartyTalkMain::StaticClass(),
                          USequence::StaticClass(), USeqEvent_LevelLoaded::StaticClass(),
                          UZevSeqAct_MapJump::StaticClass(), AQuorFieldPlayerStart::StaticClass()})
            (void)C;
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        SavedServices = ShopWalk::UseFieldWork();
        SavedSoftReset = Builtin_GetSettings().SoftResetEnable;
        // The engine loop's part of a frame the walk's frame leaves out: the
        // loader before the world's tick, the field's frame in it and the
        // pending level change after it.
        SavedHooks = GWorldHooks;
        GWorldHooks.TickStart = [](float) { appProcessAsyncLoading(); };
        GWorldHooks.WorldTick = &Game_WorldTickHook;
        GWorldHooks.TickEnd = [](float)
        {
            if (GWorld)
                GWorld->UpdatePendingMapChange();
        };
        ASSERT_NE(GQuorField, nullptr);
        ASSERT_NE(GPellMapManager, nullptr);
        // A returning player: the world map's tutorial was seen on an
        // earlier visit; the opening party talk is allowed.
        Menus->m_TutorialFlags |= PellMapBase::TUTORIAL_WorldMapSeen;
        GQuorField->SetWorkById(OpeningTalkWork, 1);
        ASSERT_EQ(GameInfo->WCMap_GetAccessWork(AlmLocation), 0) << "ALM is still to be presented";
    }
    void TearDown() override
    {
        Builtin_GetServices() = SavedServices;
        Builtin_GetSettings().SoftResetEnable = SavedSoftReset;
        GWorldHooks.TickStart = SavedHooks.TickStart;
        GWorldHooks.WorldTick = SavedHooks.WorldTick;
        GWorldHooks.TickEnd = SavedHooks.TickEnd;
        EndWalk();
    }

    UPellWorldMap* WorldMap() const { return GPellMapManager ? GPellMapManager->WorldMap : nullptr; }
    UPellCityMap* CityMap() const { return GPellMapManager ? GPellMapManager->CityMap : nullptr; }
    static bool InNormalMode(const UPellMapBase* Map)
    {
        return Map && Map->Mode == PMAPMODE_Normal && (Map->InputFlags & PMAP_InputStarted) != 0;
    }
    // The map works of the menu manager and the map manager's saved indices.
    FMapRecords Records() const
    {
        FMapRecords R;
        for (const FPellMapWorkRecord& Work : Menus->SystemData.GetMapWorks())
        {
            const auto* Bytes = reinterpret_cast<const uint8*>(&Work);
            R.Works.insert(R.Works.end(), Bytes, Bytes + sizeof(Work));
        }
        R.SavedCurrent = GPellMapManager->SavedCurrentLocation;
        R.SavedHome = GPellMapManager->SavedHomeLocation;
        return R;
    }
    // What the save data would store now, through its link.
    static FOpenIndices OpenIndices()
    {
        FOpenIndices I;
        const auto& Link = PellMenu_GetMapLinks().GetOpenMapIndices;
        if (!Link || !Link(I.Current, I.Home))
            I.Current = I.Home = -1;
        return I;
    }
    static bool OpenNotice(const UPellMapBase* Map)
    {
        auto* W = UPellWindowManager::GetInstance();
        auto* Notice = W && Map && Map->MessageWindowId > 0
                           ? W->FindWindow<UPellWCMessageWindow>(Map->MessageWindowId)
                           : nullptr;
        return Notice && Notice->GetState() == PELLWINDOW_OPEN && !Notice->Message.empty();
    }

    // The field test map's level comes in; its sequence asks for the jump to
    // the world map, which opens on ALM once the jump has arrived.
    void JumpToTheWorldMap()
    {
        RunFrame();
        ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
        Decide = KeyOf("Enter", 32);
        Up = KeyOf("Up", 28);
        Down = KeyOf("Down", 29);
        WholeView = KeyOf("I", 37);
        ASSERT_FALSE(Decide.empty() || Up.empty() || Down.empty() || WholeView.empty());
        EnterLevel("TST_0050_MP0");
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RunUntil([&] { return WorldMap() != nullptr; }, 300)) << "the world map opened";
        EXPECT_EQ(GQuorField->CurrentMapName.ToUtf8(), "WLD_WRLD") << "the jump arrived on the world's level";
        EXPECT_NE(WorldMap()->m_LocationInfo.size(), 0u);
        EXPECT_EQ(WorldMap()->OpenedName.ToUtf8(), "wm_loca_label_ALM");
        EXPECT_EQ(GQuorField->GetWorkById(OpeningTalkWork), 1);
        EXPECT_EQ(WorldMap()->TalkFlags & PMAP_TalkDone, 0u) << "the opening party talk is to come";
    }
    // Through the presentation of ALM (its notice answered with decide), the
    // opening messages and the opening party talk, to the waiting map.
    void PassTheOpening(const FImageTestContext* Context)
    {
        ASSERT_TRUE(RunUntil([&] { return OpenNotice(WorldMap()); }, 300)) << "the area-opening notice";
        EXPECT_EQ(WorldMap()->m_CurLocationNo, Alm) << "the notice presents ALM";
        EXPECT_EQ(GameInfo->WCMap_GetAccessWork(AlmLocation), 1) << "presented: access 1";
        if (Context)
        {
            Frames(20);
            CheckPicture(*Context, "MapsWorldNotice.png");
        }
        Step(Decide, 10);
        WaitForPlayer(WorldMap());
        ASSERT_TRUE(InNormalMode(WorldMap())) << "the world map waits for the player";
        // The talk ran after the messages (the party has no line due, so it
        // shows none).
        EXPECT_NE(WorldMap()->TalkFlags & PMAP_TalkDone, 0u) << "the opening party talk ran";
        EXPECT_EQ(WorldMap()->m_CurLocationNo, Alm);
        Frames(30);
    }
    // Decide on each message of the opening run until the map takes keys.
    void WaitForPlayer(UPellMapBase* Map)
    {
        for (int32 I = 0; I < 60 && !(InNormalMode(Map) && !(Map->MessageFlags & PMAP_MessagesRunning)); ++I)
            if (Map->Mode == PMAPMODE_Normal)
                Step(Decide, 10);
            else
                RunFrame();
    }
    void Frames(int32 N)
    {
        for (int32 I = 0; I < N; ++I)
            RunFrame();
    }

    FBuiltinServices SavedServices;
    int32 SavedSoftReset = 0;
    FWorldHooks SavedHooks;
    std::string Decide, Up, Down, WholeView;
};

// The whole journey: the world map presents ALM, moves, shows the whole
// map, decides the city into the city map, which moves to the market and
// decides it; the field is asked for the market's jump.
TEST_F(MapsEndToEnd, TheWorldMapLeadsIntoTheCityAndTheCityToAPlace)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ASSERT_NO_FATAL_FAILURE(JumpToTheWorldMap());
    ASSERT_NO_FATAL_FAILURE(PassTheOpening(&Context));
    CheckPicture(Context, "MapsWorldMap.png");
    EXPECT_EQ(OpenIndices().Current, Alm);
    EXPECT_EQ(OpenIndices().Home, Alm);

    // Up to the plain FL1 and back.
    Step(Up, 12);
    EXPECT_EQ(WorldMap()->m_CurLocationNo, Fl1);
    EXPECT_EQ(OpenIndices().Current, Fl1) << "the save data follows the selection";
    EXPECT_EQ(OpenIndices().Home, Alm);
    Step(Down, 12);
    EXPECT_EQ(WorldMap()->m_CurLocationNo, Alm);

    // The whole map, and back over ALM at the resting height.
    const float RestZ = WorldMap()->CameraZ;
    Step(WholeView, 8);
    EXPECT_NE(WorldMap()->ViewFlags & PMAP_WholeView, 0u);
    Frames(40);
    ASSERT_NE(WorldMap()->Camera, nullptr);
    EXPECT_NEAR(WorldMap()->Camera->Location.Z, PELLWORLDMAP_WHOLE_VIEW_HEIGHT, 1.0f);
    CheckPicture(Context, "MapsWorldWhole.png");
    Step(Up, 8);
    EXPECT_EQ(WorldMap()->m_CurLocationNo, Alm) << "the whole view holds the selection";
    Step(WholeView, 8);
    EXPECT_EQ(WorldMap()->ViewFlags & PMAP_WholeView, 0u);
    Frames(40);
    EXPECT_NEAR(WorldMap()->Camera->Location.Z, RestZ, 1.0f);

    // ALM decided: its map-select work 0 leads into the city by its gate.
    Step(Decide, 8);
    ASSERT_TRUE(RunUntil([&] { return CityMap() != nullptr; }, 300)) << "the city map opened";
    EXPECT_EQ(WorldMap(), nullptr) << "the world map is closed";
    EXPECT_EQ(GameInfo->WCMap_GetAccessWork(AlmLocation), 3) << "decided after its presentation: access 3";
    EXPECT_EQ(GQuorField->CurrentMapName.ToUtf8(), "ALM_CITY");
    EXPECT_EQ(CityMap()->OpenedName.ToUtf8(), "cm_zone_label_ALM_GATE");
    EXPECT_NE(CityMap()->TalkFlags & PMAP_TalkDone, 0u)
        << "a decision into the city plays no second opening talk";
    WaitForPlayer(CityMap());
    ASSERT_TRUE(InNormalMode(CityMap())) << "the city map waits for the player";
    EXPECT_EQ(CityMap()->m_CurLocationNo, AlmGate);
    UPellCityMapInstDesc* Desc = CityMap()->GetDescWindow();
    ASSERT_NE(Desc, nullptr);
    ASSERT_TRUE(
        RunUntil([&] { return Desc->GetState() == PELLWINDOW_OPEN && !Desc->ShownLabels.empty(); }, 120))
        << "the description window lists the gate's icons";
    Frames(20);
    CheckPicture(Context, "MapsCityMap.png");

    // Up to the market and decided: the field jumps to its entry.
    Step(Up, 12);
    EXPECT_EQ(CityMap()->m_CurLocationNo, AlmMarket);
    EXPECT_EQ(OpenIndices().Current, AlmMarket);
    EXPECT_EQ(OpenIndices().Home, AlmGate);
    // The shop; the smith stays away while work 107196 is 0.
    ASSERT_TRUE(RunUntil([&] { return Desc->ShownLabels.size() == 1; }, 120)) << "the market's icons";
    Step(Decide, 8);
    ASSERT_TRUE(RunUntil([&] { return CityMap() == nullptr; }, 300)) << "the city map closed on its decision";
    EXPECT_EQ(GQuorField->TargetMapName.ToUtf8(), "ALM_CITY");
    EXPECT_EQ(GQuorField->EntryNumber, MarketEntry);
    EXPECT_EQ(GQuorField->FadeInKind, MarketFade);
    EXPECT_EQ(GQuorField->FadeOutKind, MarketFade);
    EXPECT_EQ(ShopWalk::CountEffects(), CountFieldDisplayEffects()) << "no map effect outlives the maps";
}

// Out of the city by its exit: cancel puts the selection on the exit, its
// decision asks the field for the jump to the city's world-map place, which
// arrives on the world's level and opens the world map on the city again,
// without a second opening talk.
TEST_F(MapsEndToEnd, TheCityExitLeadsBackToTheWorldMapOnTheCity)
{
    ASSERT_NO_FATAL_FAILURE(JumpToTheWorldMap());
    ASSERT_NO_FATAL_FAILURE(PassTheOpening(nullptr));
    Step(Decide, 8);
    ASSERT_TRUE(RunUntil([&] { return CityMap() != nullptr; }, 300)) << "the city map opened";
    WaitForPlayer(CityMap());
    ASSERT_TRUE(InNormalMode(CityMap()));

    const std::string Cancel = KeyOf("SpaceBar", 33);
    ASSERT_FALSE(Cancel.empty());
    Step(Cancel, 12);
    ASSERT_EQ(CityMap()->m_CurLocationNo, AlmExit) << "cancel goes to the exit";
    Step(Decide, 8);
    ASSERT_TRUE(RunUntil([&] { return CityMap() == nullptr; }, 300)) << "the city map closed on its decision";
    EXPECT_EQ(GQuorField->EntryNumber, 0);
    EXPECT_EQ(GQuorField->FadeInKind, ExitFade);
    EXPECT_EQ(GQuorField->FadeOutKind, ExitFade);

    ASSERT_TRUE(RunUntil([&] { return WorldMap() != nullptr; }, 300)) << "the world map opened again";
    EXPECT_EQ(GQuorField->CurrentMapName.ToUtf8(), "WLD_WRLD");
    EXPECT_EQ(WorldMap()->OpenedName.ToUtf8(), "wm_loca_label_ALM");
    WaitForPlayer(WorldMap());
    EXPECT_EQ(WorldMap()->m_CurLocationNo, Alm);
    EXPECT_NE(WorldMap()->TalkFlags & PMAP_TalkDone, 0u) << "back from a city: no opening talk";
}

// Moving and then the return to the title: the held map ends for the title
// and the field jumps there; the map works and the save data's indices are
// as the map found them, byte for byte.
TEST_F(MapsEndToEnd, MovingAndReturningToTheTitleChangesNoRecord)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ASSERT_NO_FATAL_FAILURE(JumpToTheWorldMap());
    ASSERT_NO_FATAL_FAILURE(PassTheOpening(nullptr));
    const FMapRecords Before = Records();
    Step(Up, 12);
    Step(Down, 12);
    ASSERT_EQ(WorldMap()->m_CurLocationNo, Alm);
    // The key setting's soft-reset combo on the keyboard.
    Builtin_GetSettings().SoftResetEnable = 1;
    Step("F5", 8);
    ASSERT_TRUE(RunUntil([&] { return WorldMap() == nullptr; }, 300)) << "the held map ended for the title";
    EXPECT_EQ(GQuorField->TargetMapName.ToUtf8(), "TTL_0000");
    Frames(30);
    EXPECT_TRUE(Records() == Before) << "the map works and the saved indices are untouched";
}
} // namespace
