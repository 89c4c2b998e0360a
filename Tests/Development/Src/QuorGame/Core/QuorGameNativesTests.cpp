/*
 * Calls the script-facing natives directly, each with an object and a parameter block, and checks
 * what they write back into the block or change on the object. Blocks often start with a value
 * that would be wrong as an answer, which separates a native that wrote its result from one that
 * left the block alone. The last test goes from a class name and a lookup text to the same
 * functions. The fixture swaps GWorld for a world of its own and restores it.
 */
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGameNativeBlocks.h"
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace
{
// Gives each test a rooted world with one game info in it, and GWorld pointing at that world.
class QuorGameNativesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        // Kept so that TearDown can put back whatever GWorld held before the test.
        SavedWorld = GWorld;
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        Game = World->SpawnActor<AQuorGameInfo>();
        ASSERT_NE(Game, nullptr);
    }
    void TearDown() override
    {
        UPellMenuManager::DestroyInstance();
        // The world is cleaned up and loses its root before StaticExit ends the object system, and
        // GWorld is restored in between so that it does not keep pointing at this world.
        World->CleanupWorld();
        World->RemoveFromRoot();
        GWorld = SavedWorld;
        UObject::StaticExit();
    }

    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    AQuorGameInfo* Game = nullptr;
};

TEST_F(QuorGameNativesTest, SpawnEmitterPlacesAtTheLocationWithoutTurningAndTheOriginByDefault)
{
    auto* Template = ConstructObject<UVFXParticleSystem>();
    FQuorNativeSpawnEmitterParams P;
    P.Template = Template;
    P.Unused = 7;
    P.Location = FVector(10.0f, 20.0f, 30.0f);
    P.Rotation = FRotator(100, 200, 300);
    AQuorGameInfo_execVFXSpawnEmitter(Game, &P);
    ASSERT_NE(P.ReturnValue, nullptr);
    EXPECT_EQ(P.ReturnValue->Location, FVector(10.0f, 20.0f, 30.0f));
    EXPECT_EQ(P.ReturnValue->Rotation, FRotator()) << "the rotator is not used";

    // Location keeps the block's default here, and the emitter must then stand at the origin.
    FQuorNativeSpawnEmitterParams Left; // the script left the location out
    Left.Template = Template;
    AQuorGameInfo_execVFXSpawnEmitter(Game, &Left);
    ASSERT_NE(Left.ReturnValue, nullptr);
    EXPECT_EQ(Left.ReturnValue->Location, FVector());
}

TEST_F(QuorGameNativesTest, EffectNativesAnswerNoneWithoutTheirObject)
{
    FQuorNativeSpawnEmitterParams Spawn;
    // Any pointer that is not null will do, since it is compared and not followed. The native has
    // to overwrite it with null when there is no template.
    Spawn.ReturnValue = reinterpret_cast<AActor*>(Game);
    AQuorGameInfo_execVFXSpawnEmitter(Game, &Spawn);
    EXPECT_EQ(Spawn.ReturnValue, nullptr);
    FQuorNativePlayEfxParams Play;
    Play.ReturnValue = Game;
    AQuorGameInfo_execVFXPlayEfx(Game, &Play);
    EXPECT_EQ(Play.ReturnValue, nullptr);
    // The effect is now an object, but of the wrong class, and the answer must be null just as
    // with no effect.
    Play.Effect = Game; // not an effect
    AQuorGameInfo_execVFXPlayEfx(Game, &Play);
    EXPECT_EQ(Play.ReturnValue, nullptr);
}

TEST_F(QuorGameNativesTest, MapWorkNativesPassTheNameAndReleaseIt)
{
    UPellMenuManager* Menu = UPellMenuManager::CreateInstance();
    Menu->SystemData.ClearMapWorks();
    Menu->SystemData.AddMapWork(TEXT("WCMAP_CITY_00_Rivertown"), 1, 2, 3);
    // A set goes by the short name and the get below by the whole name; both reach the same entry.
    FQuorNativeWorkSetParams Set{TEXT("Rivertown"), 42};
    AQuorGameInfo_execWCMap_SetVisibleWork(Game, &Set);
    EXPECT_TRUE(Set.Name.IsEmpty()) << "released";
    EXPECT_EQ(Menu->SystemData.GetMapWorks()[0].VisibleWork, 42);
    FQuorNativeWorkGetParams Get{TEXT("WCMAP_CITY_00_Rivertown"), 0};
    AQuorGameInfo_execWCMap_GetVisibleWork(Game, &Get);
    EXPECT_EQ(Get.ReturnValue, 42);
    EXPECT_TRUE(Get.Name.IsEmpty());
    // The first get emptied the name, so it has to be filled in again before the block is used a
    // second time.
    Get.Name = TEXT("WCMAP_CITY_00_Rivertown");
    AQuorGameInfo_execWCMap_GetAccessWork(Game, &Get);
    EXPECT_EQ(Get.ReturnValue, 3);
}

TEST_F(QuorGameNativesTest, TimelineComponentNativesAreItsFirstFiveSlots)
{
    auto* Play = ConstructObject<UVFXVorlComponent>();
    // Each of the two timer natives stores the seconds it is given and arms its own flag in
    // ControlFlags: setLoopEndTimer the loop release, setDelay the start delay.
    FQuorNativeFloatParams Delay{1.5f};
    UVFXVorlComponent_execsetLoopEndTimer(Play, &Delay);
    EXPECT_FLOAT_EQ(Play->LoopReleaseDelay, 1.5f);
    EXPECT_TRUE(Play->ControlFlags & VORLCTRL_LoopReleaseArmed);
    Delay.Value = 0.25f;
    UVFXVorlComponent_execsetDelay(Play, &Delay);
    EXPECT_FLOAT_EQ(Play->StartDelay, 0.25f);
    EXPECT_TRUE(Play->ControlFlags & VORLCTRL_StartDelayArmed);

    // Starts as 1, so the 0 below must have been written by the native.
    FQuorNativeBoolResultParams Looping{1};
    UVFXVorlComponent_execisLooping(Play, &Looping);
    EXPECT_EQ(Looping.ReturnValue, 0u) << "nothing loops";
    FQuorNativeIntResultParams Count;
    UVFXVorlComponent_execGetLoopingCnt(Play, &Count);
    // A component that was just made answers the largest int, not 0, so callers cannot take 0 to
    // mean that nothing loops.
    EXPECT_EQ(Count.ReturnValue, INT_MAX);
    // This native takes no parameters, so a null block is fine.
    UVFXVorlComponent_execsetLoopEnd(Play, nullptr);
}

// A native called on an object of another class, or with no block, does
// nothing and keeps the script's values.
TEST_F(QuorGameNativesTest, NativesOnAnotherObjectChangeNothing)
{
    FQuorNativeIntResultParams Count{5};
    UVFXVorlComponent_execGetLoopingCnt(Game, &Count);
    EXPECT_EQ(Count.ReturnValue, 5);
    FQuorNativeWorkGetParams Get{TEXT("Castle"), 9};
    // The reverse mix-up, a game info native on a timeline component. The name is kept as well, so
    // the release seen on a normal call does not happen when the object is of another class.
    AQuorGameInfo_execWCMap_GetAccessWork(ConstructObject<UVFXVorlComponent>(), &Get);
    EXPECT_EQ(Get.ReturnValue, 9);
    EXPECT_EQ(Get.Name, FString(TEXT("Castle")));
    UVFXVorlComponent_execsetDelay(ConstructObject<UVFXVorlComponent>(), nullptr);
}

TEST_F(QuorGameNativesTest, TickBattleAndTheWindowLeastBodiesChangeNothing)
{
    auto* Host = World->SpawnActor<AQuorBattle>();
    ASSERT_NE(Host, nullptr);
    // Values other than 0, so that both an advance by the 0.5 passed in and a reset would show.
    Host->FrameCount = 3;
    Host->ElapsedTime = 1.0f;
    FQuorNativeDeltaTimeParams Delta{0.5f};
    AQuorBattle_execTickBattle(Host, &Delta);
    EXPECT_EQ(Host->FrameCount, 3);
    EXPECT_EQ(Host->ElapsedTime, 1.0f);

    FQuorNativeIntParams Item{4};
    UQuorBattleCommandWindow_execRemoveAllItem(nullptr, nullptr);
    UQuorBattleCommandWindow_execRemoveSelectItem(nullptr, &Item);
    EXPECT_EQ(Item.Value, 4);
    // Without a battle menu to call the answers are left as they were.
    FQuorNativeBoolResultParams Tickable{1};
    UQuorBattleMenu_execIsTickable(nullptr, &Tickable);
    EXPECT_EQ(Tickable.ReturnValue, 1u);
    FQuorNativeObjectResultParams Window{Game};
    // The game info is not a battle menu, so the pointer already in the block has to stay.
    UQuorBattleMenu_execGetQuorBattleCommandWindow(Game, &Window);
    EXPECT_EQ(Window.ReturnValue, Game);
}

TEST_F(QuorGameNativesTest, BuiltNativesAreFoundByTheirLookupText)
{
    // Fills in the handlers of the window classes' tables. UPellMapManager below is one of those
    // classes, so its row depends on this call.
    QuorGame_InitWindowNativeHandlers();
    int32 Count = 0;
    QuorGame_RegisterClasses(Count);
    struct FRow
    {
        const char* Class;
        const char* Text;
        FNativeThunk Thunk;
    };
    const FRow Rows[] = {
        {"AQuorGameInfo", "intAQuorGameInfoexecVFXSpawnEmitter", &AQuorGameInfo_execVFXSpawnEmitter},
        {"UVFXVorlComponent", "intUVFXVorlComponentexecGetLoopingCnt", &UVFXVorlComponent_execGetLoopingCnt},
        {"AQuorBattle", "intAQuorBattleexecTickBattle", &AQuorBattle_execTickBattle},
        {"UPellMapManager", "intUPellMapManagerexecCleanup", &UPellMapManager_execCleanup},
    };
    // Two steps per row: the class name gives that class's lookup function, and the lookup
    // function turns the text into the thunk.
    for (const FRow& R : Rows)
        EXPECT_EQ(QuorGame_GetNativeLookup(R.Class)(R.Text), R.Thunk) << R.Text;
}
} // namespace
