/*
 * Takes the game info actor, its three window managers and the viewport client through beginning a
 * game, ending it and closing the viewport. PellBeginGame makes or reuses the managers and puts
 * them on the engine's tick list, PellEndGame takes them off again, and closing a play in editor
 * viewport lets them go. The map work tests go through the game info into the menu manager's
 * SystemData. Managers, messages, the movie player and the engine flags are global, so the fixture
 * puts them back around each test.
 */
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGameViewportClient.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Tickable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A tickable that does nothing and stands for whatever was registered before the game began.
// Constructing it is enough to put it on the tick list.
struct FOtherTickable : FTickableObject
{
    void Tick(float) override {}
};

// A game info in a world, with the managers, the message manager and the
// engine's flags reset around each test.
class QuorGameInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        ASSERT_NE(World, nullptr);
        // Some tests collect garbage midway, and the root flag keeps the world alive through that.
        World->AddToRoot();
        Game = World->SpawnActor<AQuorGameInfo>();
        ASSERT_NE(Game, nullptr);
        PellMessageManager::Get().Init();
        Game_SetBenchmarkMap(false);
        GIsPlayInEditorWorld = false;
        GIsRequestingExit = false;
    }
    void TearDown() override
    {
        // The managers are rooted objects held by static instances, so they are destroyed while
        // the object system still runs. After StaticExit the instances would point at objects that
        // are gone.
        UPellMapManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        UPellWindowManager::DestroyInstance();
        PellMessageManager::Get().Init();
        GetFullScreenMovie().GameThreadStopMovie();
        Game_SetBenchmarkMap(false);
        GIsPlayInEditorWorld = false;
        GIsRequestingExit = false;
        World->RemoveFromRoot();
        UObject::StaticExit();
    }

    // Looks for the part's own address on the engine's tick list, so it tells whether that very
    // object is registered and not whether it wants to tick.
    static bool IsTicking(FTickableObject& Part)
    {
        const TArray<FTickableObject*>& List = FTickableObject::GetTickableObjects();
        return std::find(List.begin(), List.end(), &Part) != List.end();
    }

    UWorld* World = nullptr;
    AQuorGameInfo* Game = nullptr;
};

TEST_F(QuorGameInfoTest, StartsWithZeroedFields)
{
    EXPECT_EQ(Game->GameInfoWorkA, 0);
    EXPECT_EQ(Game->GameInfoWorkB, 0);
    EXPECT_EQ(World->GetGameInfo(), Game);
    EXPECT_EQ(AQuorGameInfo::StaticClass()->GetConfigName().ToUtf8(), "Game");
}

TEST_F(QuorGameInfoTest, BeginGameCreatesRootsAndStartsTheManagersOnce)
{
    // Its place on the list shows the order: the map manager has to be put in front of it and the
    // others behind it.
    FOtherTickable Earlier; // registered before the game begins
    Game->PellBeginGame();
    UPellMapManager* Map = UPellMapManager::GetInstance();
    UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    UPellWindowManager* Window = UPellWindowManager::GetInstance();
    ASSERT_NE(Map, nullptr);
    ASSERT_NE(Menu, nullptr);
    ASSERT_NE(Window, nullptr);
    for (UObject* Manager :
         {static_cast<UObject*>(Map), static_cast<UObject*>(Menu), static_cast<UObject*>(Window)})
    {
        EXPECT_TRUE(Manager->HasAnyFlags(RF_RootSet)) << Manager->GetName().ToUtf8();
        EXPECT_EQ(Manager->GetOuter(), static_cast<UObject*>(GetTransientPackage()));
    }
    EXPECT_EQ(Map->Flags & PMMF_TalkAllowed, uint32(PMMF_TalkAllowed));
    EXPECT_TRUE(Menu->IsInitialized());
    EXPECT_TRUE(Window->GetTickPart().IsTickableWhenPaused()); // windows tick in a paused game
    // The map manager ticks first of all, the other two after what was there.
    EXPECT_EQ(FTickableObject::GetTickableObjects(),
              (TArray<FTickableObject*>{&Map->GetTickPart(), &Earlier, &Menu->GetTickPart(),
                                        &Window->GetTickPart()}));
    EXPECT_TRUE(Map->GetTickPart().IsTickable());
    // Ticks all four entries once, to show that freshly started managers can take a tick.
    FTickableObject::TickObjects(0.1f);

    PellMessageManager& Messages = PellMessageManager::Get();
    ASSERT_EQ(Messages.GetMessageResources().size(), 1u);
    EXPECT_EQ(Messages.GetMessageResources()[0].Name.ToUtf8(), "FIELD_COMMON_MSG");

    // The collector keeps them; a second begin reuses them.
    UObject::CollectGarbage();
    // The managers are already registered and the collection has run. The list must still hold 4
    // entries, Earlier and the three managers, so a second begin may not register any of them
    // twice.
    Game->PellBeginGame();
    EXPECT_EQ(UPellMapManager::GetInstance(), Map);
    EXPECT_EQ(UPellMenuManager::GetInstance(), Menu);
    EXPECT_EQ(UPellWindowManager::GetInstance(), Window);
    EXPECT_EQ(FTickableObject::GetTickableObjects().size(), 4u);

    // Ending the game takes the managers off the tick list but does not destroy them, so the
    // pointers taken above can still be used.
    Game->PellEndGame();
    EXPECT_FALSE(IsTicking(Map->GetTickPart()));
    EXPECT_FALSE(IsTicking(Menu->GetTickPart()));
    EXPECT_FALSE(IsTicking(Window->GetTickPart()));
    EXPECT_TRUE(IsTicking(Earlier));
    EXPECT_EQ(UPellMenuManager::GetInstance(), Menu); // the managers stay
}

TEST_F(QuorGameInfoTest, BeginGameOnTheBenchmarkMapLoadsNoFieldMessages)
{
    // PellBeginGame reads the flag while it runs, so it has to be set first.
    Game_SetBenchmarkMap(true);
    Game->PellBeginGame();
    EXPECT_TRUE(PellMessageManager::Get().GetMessageResources().empty());
}

TEST_F(QuorGameInfoTest, BeginGameStartsAMenuManagerThatExistsWithoutMakingAnother)
{
    // Made before the game begins, so PellBeginGame finds an instance. It still has to register
    // that instance for ticking, but the initialisation that goes with making a new one is left
    // out.
    UPellMenuManager* Existing = UPellMenuManager::CreateInstance();
    Game->PellBeginGame();
    EXPECT_EQ(UPellMenuManager::GetInstance(), Existing);
    EXPECT_FALSE(Existing->IsInitialized()); // only a new one is initialised
    EXPECT_TRUE(Existing->GetTickPart().IsRegistered());
}

TEST_F(QuorGameInfoTest, EffectTimelineGameRunFollowsBeginAndEnd)
{
    Game->VFXBeginGame(); // no timeline manager: nothing to do
    // Constructing the manager is all it takes for the game info to reach it, and the second
    // VFXBeginGame then has something to start.
    FVFXVorlManager Vorl;
    Game->VFXBeginGame();
    EXPECT_TRUE(Vorl.IsGameRunning());
    Game->VFXEndGame();
    EXPECT_FALSE(Vorl.IsGameRunning());
}

// Picks which of an entry's three work values a case reads or writes.
enum class EWork
{
    Visible,
    MapSelect,
    Access,
};

// One get or set on the map work entries. For a get, Value is the expected answer and Entry is not
// used; for a set, Entry is the index in Entries whose value must become Value.
struct FWorkCase
{
    const char* Label;
    bool bSet;
    EWork Work;
    const TCHAR* Name;
    int32 Value; // set: the value written; get: the answer expected
    int32 Entry; // set: the entry expected to change, -1 for none
};

TEST_F(QuorGameInfoTest, MapWorkValuesAreFoundByName)
{
    // Without a menu manager there are no entries.
    EXPECT_EQ(Game->WCMap_GetVisibleWork(TEXT("anything")), -1);
    // There is no answer to look at; the call just has to return without a menu manager.
    Game->WCMap_SetAccessWork(TEXT("anything"), 5);

    struct FEntry
    {
        const TCHAR* Name;
        int32 VisibleWork, MapSelectWork, AccessWork;
    };
    // The order matters, since FWorkCase::Entry is an index into this list: Rivertown is 0, Castle
    // is 1 and the bare prefix is 2.
    const std::vector<FEntry> Entries = {
        {TEXT("WCMAP_CITY_00_Rivertown"), 1, 2, 3},
        {TEXT("Castle"), 4, 5, 6},
        {TEXT("WCMAP_CITY_00_"), 7, 8, 9}, // nothing after the prefix
    };
    // The two kinds of matching differ. The gets and the access set compare the whole name, while
    // the visible and map select sets compare what follows the 14 characters of WCMAP_CITY_00_. So
    // Rivertown sets entry 0 but reads as -1, Castle is too short to be set visible, and an empty
    // name matches entry 2, where nothing follows the prefix. Case does not count in either kind.
    const std::vector<FWorkCase> Cases = {
        {"get visible by whole name, any case", false, EWork::Visible, TEXT("wcmap_city_00_rivertown"), 1,
         -1},
        {"get visible by short name", false, EWork::Visible, TEXT("Rivertown"), -1, -1},
        {"get map select", false, EWork::MapSelect, TEXT("Castle"), 5, -1},
        {"get access of an unknown name", false, EWork::Access, TEXT("Nowhere"), -1, -1},
        {"set visible by short name", true, EWork::Visible, TEXT("RIVERTOWN"), 11, 0},
        {"set visible by whole name misses", true, EWork::Visible, TEXT("WCMAP_CITY_00_Rivertown"), 11, -1},
        {"set visible of a name shorter than the prefix", true, EWork::Visible, TEXT("Castle"), 11, -1},
        {"set map select by short name", true, EWork::MapSelect, TEXT("rivertown"), 12, 0},
        {"set map select of an empty rest", true, EWork::MapSelect, TEXT(""), 12, 2},
        {"set access by whole name", true, EWork::Access, TEXT("castle"), 13, 1},
        {"set access by short name misses", true, EWork::Access, TEXT("Rivertown"), 13, -1},
    };
    UPellMenuManager* Menu = UPellMenuManager::CreateInstance();
    // Returns a reference, so the caller can assign through it to the one field the case is about.
    auto Field = [](auto& E, EWork W) -> int32& {
        return W == EWork::Visible ? E.VisibleWork : W == EWork::MapSelect ? E.MapSelectWork : E.AccessWork;
    };
    for (const FWorkCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // Each case starts from fresh entries, otherwise a value set by one case would show up in
        // the next.
        Menu->SystemData.ClearMapWorks();
        for (const FEntry& E : Entries)
            Menu->SystemData.AddMapWork(E.Name, E.VisibleWork, E.MapSelectWork, E.AccessWork);
        if (!C.bSet)
        {
            const int32 Got = C.Work == EWork::Visible     ? Game->WCMap_GetVisibleWork(C.Name)
                              : C.Work == EWork::MapSelect ? Game->WCMap_GetMapSelectWork(C.Name)
                                                           : Game->WCMap_GetAccessWork(C.Name);
            EXPECT_EQ(Got, C.Value);
            continue;
        }
        if (C.Work == EWork::Visible)
            Game->WCMap_SetVisibleWork(C.Name, C.Value);
        else if (C.Work == EWork::MapSelect)
            Game->WCMap_SetMapSelectWork(C.Name, C.Value);
        else
            Game->WCMap_SetAccessWork(C.Name, C.Value);
        // Checks all three values of every entry, so a write to the wrong entry or the wrong field
        // fails too. After setting Rivertown visible to 11, entry 0 must read 11, 2, 3 and the
        // other two must be as they were added.
        for (int32 I = 0; I < int32(Entries.size()); ++I)
        {
            FEntry Expected = Entries[size_t(I)];
            // An Entry of -1 equals no index, so a set that misses expects all entries unchanged.
            if (I == C.Entry)
                Field(Expected, C.Work) = C.Value;
            const FPellMapWorkRecord& Got = Menu->SystemData.GetMapWorks()[size_t(I)];
            EXPECT_EQ(Got.VisibleWork, Expected.VisibleWork) << "entry " << I;
            EXPECT_EQ(Got.MapSelectWork, Expected.MapSelectWork) << "entry " << I;
            EXPECT_EQ(Got.AccessWork, Expected.AccessWork) << "entry " << I;
        }
    }
}

TEST_F(QuorGameInfoTest, EveryInputResetsTheIdleValue)
{
    UQuorGameViewportClient* Client = ConstructObject<UQuorGameViewportClient>();
    ASSERT_NE(Client, nullptr);
    FViewport Viewport(1280, 720);
    const FName Key(TEXT("Enter"));
    // Starts from a value other than 0, so that the reset can be seen. It is put back to 40 before
    // the axis input, which has to do the reset by itself.
    Client->InputIdleValue = 40;
    // The client resets the idle value as a side effect and still answers false.
    EXPECT_FALSE(Client->InputKey(&Viewport, 0, Key, EInputEvent::Pressed));
    EXPECT_EQ(Client->InputIdleValue, 0);
    Client->InputIdleValue = 40;
    EXPECT_FALSE(Client->InputAxis(&Viewport, 0, Key, 0.5f, 0.016f, true));
    EXPECT_EQ(Client->InputIdleValue, 0);
    EXPECT_EQ(UQuorGameViewportClient::StaticClass()->GetConfigName().ToUtf8(), "Game");
}

// Closes the viewport twice, first as a game and then as play in editor. The game pass asks for
// exit and leaves everything running, so the second pass begins with the managers of the first.
// The play in editor pass does the reverse: no exit request, but movie, text and managers are
// gone.
TEST_F(QuorGameInfoTest, ClosingAPlayInEditorViewportReleasesTheManagers)
{
    for (const bool bPlayInEditor : {false, true})
    {
        SCOPED_TRACE(bPlayInEditor ? "play in editor" : "game");
        GIsPlayInEditorWorld = bPlayInEditor;
        // The game pass leaves this flag set, and the second pass checks that closing does not
        // raise it.
        GIsRequestingExit = false;
        Game->PellBeginGame();
        // Taken before closing, because GetInstance answers null once the managers are released.
        // The object itself stays until the next collection, so its flags can still be read below.
        UPellMenuManager* Menu = UPellMenuManager::GetInstance();
        // The movie and the text below are there to be stopped or kept; what is left of them tells
        // the two ways of closing apart.
        GetFullScreenMovie().GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\loading.bik"));
        const int32 Text = PellMessageManager::Get().CreateText(PellMessage_FromString(u"A"), 0, 0, nullptr, 1, 1,
                                                                 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);

        UQuorGameViewportClient* Client = ConstructObject<UQuorGameViewportClient>();
        ASSERT_NE(Client, nullptr);
        FViewport Viewport(1280, 720);
        // The viewport is a local of this pass, so the client must have dropped its pointer by the
        // time the pass ends.
        Client->Viewport = &Viewport;
        Client->CloseRequested(&Viewport);
        EXPECT_EQ(Client->Viewport, nullptr);
        EXPECT_EQ(GIsRequestingExit, !bPlayInEditor);
        EXPECT_EQ(GetFullScreenMovie().GameThreadIsMoviePlaying(TEXT("")), !bPlayInEditor);
        EXPECT_EQ(PellMessageManager::Get().HasText(Text), !bPlayInEditor);
        EXPECT_EQ(UPellMapManager::GetInstance() == nullptr, bPlayInEditor);
        EXPECT_EQ(UPellWindowManager::GetInstance() == nullptr, bPlayInEditor);
        EXPECT_EQ(UPellMenuManager::GetInstance() == nullptr, bPlayInEditor);
        // Being released means losing the root flag. That is what lets the collection below take
        // the manager.
        EXPECT_EQ(Menu->HasAnyFlags(RF_RootSet), !bPlayInEditor);
        if (bPlayInEditor)
        {
            // Released managers go with the next collection, and stop ticking then.
            UObject::CollectGarbage();
            EXPECT_TRUE(FTickableObject::GetTickableObjects().empty());
        }
        // In the game pass the movie is still playing, and it must not run on into the next pass.
        GetFullScreenMovie().GameThreadStopMovie();
    }
}
} // namespace
