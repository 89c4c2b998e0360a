/*
 * Runs the menu manager in a world of its own and checks its sounds, its table of enabled menus,
 * its start-up, its controllers and lights, and the link slots through which field and player code
 * reach it. Controllers such as the battle and shop menus are made by class name on request, so a
 * class has to be registered first; they are released again by the release, reset and close calls.
 * The manager, the links and the journal are shared state, which is why the fixture resets them
 * around a test.
 */
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldRecordingTestKit.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/QuorGame/Window/PellMenuResourcesTestKit.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// A menu manager in a world of its own, with an audio device of no output
// and, when asked, a canvas scene of that world.
class PellMenuManagerTest : public FPellMenuResourcesTest
{
protected:
    void SetUp() override
    {
        // These two classes are registered ahead of the base set-up, because the tests below use
        // the guild and party menus without registering them.
        UDaxMenuGuild::StaticClass();
        UDaxMenuParty::StaticClass();
        FPellMenuResourcesTest::SetUp();
        World = ConstructObject<UWorld>();
        // GWorld is a plain pointer, so the root set is what keeps this world alive through a
        // collection.
        World->AddToRoot();
        SavedWorld = GWorld;
        GWorld = World;
        PellControllerJournal().clear();
        PellMenuManager_GetLinks() = {};
        // Made last, once GWorld is the test's own world and the links of an earlier test are
        // gone.
        Menu = UPellMenuManager::CreateInstance();
    }
    void TearDown() override
    {
        // The managers go first, while world, device and scene are still there. The links are
        // emptied before Scene is reset, as the canvas link hands out its pointer, and the world
        // leaves the root set before the collection so that it can be reclaimed.
        UPellMenuManager::DestroyInstance();
        UPellWindowManager::DestroyInstance();
        PellMenuManager_GetLinks() = {};
        Device.Teardown();
        Scene.reset();
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        UObject::CollectGarbage();
        FPellMenuResourcesTest::TearDown();
    }
    // The counter gives a new cue name per call, which matters because a cue is tracked once.
    // Declaring this overload hides the base ones, and the using line brings them back.
    USoundCue* Cue() { return FPellMenuResourcesTest::Cue(TEXT("TestCues"), FString::Printf(TEXT("Cue%d"), ++Cues)); }
    using FPellMenuResourcesTest::Cue;
    void OpenSound() { ASSERT_TRUE(Device.Init(false)); }
    void MakeCanvasScene()
    {
        Scene = std::make_unique<FScene>(World);
        PellMenuManager_GetLinks().GetCanvasScene = [this] { return static_cast<FSceneInterface*>(Scene.get()); };
    }
    void BenchmarkStart()
    {
        PellMenuManager_GetLinks().IsBenchmarkMap = [] { return true; };
    }

    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    UPellMenuManager* Menu = nullptr;
    FAudioDevice Device;
    std::unique_ptr<FScene> Scene;
    int32 Cues = 0;
};

TEST_F(PellMenuManagerTest, OneShotSoundsDestroyThemselvesAndAreNeverTracked)
{
    OpenSound();
    USoundCue* Sound = Cue();
    // The second argument chooses the kind: 1 plays a one-shot, so the same cue can sound twice at
    // once, and 0 plays a tracked sound.
    UAudioComponent* First = Menu->PlaySound(Sound, 1);
    UAudioComponent* Second = Menu->PlaySound(Sound, 1);
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_NE(First, Second);
    EXPECT_TRUE(Menu->TrackedSounds.empty());
    // Masking three flags and comparing with one shows that auto-destroy is on and that the other
    // two, spatialization and pausing with the game, are off.
    EXPECT_EQ(First->AudioFlags & (AC_AutoDestroy | AC_AllowSpatialization | AC_PausedWithGame), AC_AutoDestroy);
    EXPECT_EQ(First->VolumeMultiplier, 1.0f);
    EXPECT_EQ(Menu->PlaySound(nullptr, 1), nullptr);
}

TEST_F(PellMenuManagerTest, ATrackedCuePlaysAgainOnlyAfterTheTickRemovedItsFinishedSound)
{
    OpenSound();
    USoundCue* Sound = Cue();
    UAudioComponent* First = Menu->PlaySound(Sound, 0);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->AudioFlags & (AC_AutoDestroy | AC_AllowSpatialization | AC_PausedWithGame), 0u);
    EXPECT_EQ(Menu->PlaySound(Sound, 0), nullptr) << "a cue is tracked once";
    ASSERT_EQ(Menu->TrackedSounds.size(), 1u);

    // A cue without waves ends at once; the tick reads only the finished flag.
    First->AudioFlags &= ~AC_Finished;
    Menu->Tick(0.1f);
    ASSERT_EQ(Menu->TrackedSounds.size(), 1u) << "a playing sound stays";
    // The list entry is what blocks a replay, so the cue is free again after the tick and not at
    // the moment its sound finishes.
    First->AudioFlags |= AC_Finished;
    Menu->Tick(0.1f);
    EXPECT_TRUE(Menu->TrackedSounds.empty());
    EXPECT_TRUE(First->IsPendingKill());
    EXPECT_NE(Menu->PlaySound(Sound, 0), nullptr);
}

TEST_F(PellMenuManagerTest, TheTickDropsTrackedEntriesWhoseComponentIsGoneOrNotAnAudioComponent)
{
    USoundCue* A = Cue();
    USoundCue* B = Cue();
    // The first entry has no component, and the second holds a cue where the component belongs.
    // Both must go in one tick.
    Menu->TrackedSounds = {{A, nullptr}, {B, A}};
    Menu->Tick(0.0f);
    EXPECT_TRUE(Menu->TrackedSounds.empty());
}

TEST_F(PellMenuManagerTest, SystemSoundNumbersOutsideTheListPlayNothing)
{
    OpenSound();
    // Sound numbers count from 1, so 0 and the count plus 1 are the nearest numbers outside the
    // list.
    for (int32 N : {0, -1, Menu->Resources.GetSystemSoundCount() + 1})
        EXPECT_EQ(Menu->PlaySystemSound(N, 1), nullptr) << N;
}

TEST_F(PellMenuManagerTest, TheEnableTableGrowsWithEnabledEntries)
{
    // Even reading grows the table: asking for 5 leaves six entries of 1. Writing 8 extends it to
    // nine, with 6 and 7 filled in as 1. A negative number reads as 0 and leaves the size alone.
    EXPECT_EQ(Menu->GetMenuEnable(5), 1);
    EXPECT_EQ(Menu->GetMenuEnableTable(), (TArray<int32>(6, 1)));
    Menu->SetMenuEnable(8, 0);
    EXPECT_EQ(Menu->GetMenuEnableTable(), (TArray<int32>{1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(Menu->GetMenuEnable(8), 0);
    Menu->SetMenuEnable(-1, 0);
    EXPECT_EQ(Menu->GetMenuEnable(-1), 0);
    EXPECT_EQ(Menu->GetMenuEnableTable().size(), 9u);
}

TEST_F(PellMenuManagerTest, InitOnTheBenchmarkMapLoadsNoPackagesAndSetsTheTables)
{
    const char* Names[] = {"SE_SY_MD_001", "SE_SY_MD_003", "SE_SY_MD_004", "SE_SY_MD_008",
                           "SE_SY_MD_019", "SE_SY_MD_021", "SE_SY_MD_022"};
    for (const char* Name : Names)
        Cue(TEXT("SE_BENCH_000"), FString::FromUtf8(Name));
    // The link must be set before Init runs, since Init asks it whether to take the benchmark
    // path.
    BenchmarkStart();
    Menu->Init();
    EXPECT_TRUE(Menu->IsInitialized());
    EXPECT_TRUE(Menu->LoadedPackages.empty());
    // Of the 24 entries, 1 to 10 are off; entry 0 and entries 11 to 23 stay on.
    TArray<int32> Expected(24, 1);
    for (int32 I = 1; I <= 10; ++I)
        Expected[size_t(I)] = 0;
    EXPECT_EQ(Menu->GetMenuEnableTable(), Expected);
    EXPECT_EQ(Menu->Resources.GetUISceneCacheSize(), 76);
    EXPECT_TRUE(Cast<APellCameraActor>(Menu->GetAudioOwner()) != nullptr);
    EXPECT_TRUE(Menu->Resources.IsBenchmarkStartMap());
    EXPECT_TRUE(Menu->Voices.GetRecords().empty()) << "no voice tables on the benchmark map";
    EXPECT_TRUE(Menu->Voices.GetPreloadedVoices().empty()) << "no preloads";
    EXPECT_TRUE(Menu->Resources.GetResidentObjects().empty()) << "no preloads";
    // The seven cues are the system sounds, in order.
    ASSERT_EQ(Menu->Resources.GetSystemSoundCount(), 7);
    OpenSound();
    for (int32 N = 1; N <= 7; ++N)
    {
        UAudioComponent* Played = Menu->PlaySystemSound(N, 1);
        ASSERT_NE(Played, nullptr) << N;
        // Sound numbers start at 1 and the array at 0, so sound N is Names[N - 1].
        EXPECT_EQ(PathOf(Played->SoundCue), std::string("SE_BENCH_000.") + Names[N - 1]);
    }
    UAudioComponent* Tracked = Menu->PlaySystemSound(1, 0);
    ASSERT_NE(Tracked, nullptr);
    EXPECT_EQ(Tracked->Owner, Menu->GetAudioOwner()) << "the camera actor owns the menu sounds";
    EXPECT_EQ(Menu->PlaySystemSound(8, 1), nullptr);
}

TEST_F(PellMenuManagerTest, SystemSoundsAreTheCuesOfTheSoundListFromOne)
{
    // The table and the cues must be in place before Init reads them. Row 2 names no cue but keeps
    // its number, so the count is 3 and the decide cue remains sound 3.
    Table(TEXT("RES_FUNC_DAT_US"), TEXT("se_list"),
          {{"1", "cursor", "SE_SYS_CURSOR"}, {"2", "none"}, {"3", "decide", "SE_SYS_DECIDE"}});
    USoundCue* Cursor = Cue(TEXT("SE_SYSTEM_00"), TEXT("SE_SYS_CURSOR"));
    USoundCue* Decide = Cue(TEXT("SE_SYSTEM_00"), TEXT("SE_SYS_DECIDE"));
    Menu->Init();
    OpenSound();
    ASSERT_EQ(Menu->Resources.GetSystemSoundCount(), 3);
    UAudioComponent* First = Menu->PlaySystemSound(1, 0);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->SoundCue, Cursor);
    EXPECT_EQ(Menu->PlaySystemSound(1, 0), nullptr) << "tracked: not again while it plays";
    EXPECT_EQ(Menu->PlaySystemSound(2, 1), nullptr) << "a row without a cue";
    // Played as one-shots, so the second call gives a sound too; as a tracked sound it would be
    // refused, like the cursor above.
    ASSERT_NE(Menu->PlaySystemSound(3, 1), nullptr);
    EXPECT_EQ(Menu->PlaySystemSound(3, 1)->SoundCue, Decide);
    EXPECT_EQ(Menu->PlaySystemSound(0, 1), nullptr);
    EXPECT_EQ(Menu->PlaySystemSound(4, 1), nullptr);
}

TEST_F(PellMenuManagerTest, InitOnTheMainMapAsksForTheMenuPackagesInOrder)
{
    Menu->Init();
    // Compared as a sequence with its repeats: MENU_9900_00_INTER is asked for twice in a row, so
    // a change that folds the two requests into one fails here.
    const TArray<FString> Expected = {TEXT("SE_SYSTEM_00"),       TEXT("MENU_VOICE_0_INTER"), TEXT("BMP_FONT_000"),
                                      TEXT("MENU_9000_00_INTER"), TEXT("MENU_9100_10_INTER"), TEXT("MENU_9900_00_INTER"),
                                      TEXT("MENU_9900_00_INTER"), TEXT("P_FIELD_DATA"),       TEXT("P_QUEST_DATA")};
    EXPECT_EQ(Menu->LoadedPackages, Expected);
    EXPECT_FALSE(Menu->Resources.IsBenchmarkStartMap());
}

TEST_F(PellMenuManagerTest, ControllersAreMadeOnceAndReleasedWithTheirEndCall)
{
    // -2 says that there is no such menu. A running one gives 0, and once the shop's m_EndState is
    // 1 the state reads 1.
    EXPECT_EQ(Menu->GetShopMenuState(), -2);
    EXPECT_EQ(Menu->GetCustomizeShopState(), -2);
    EXPECT_EQ(Menu->GetBtlMenu(), nullptr);
    // The battle menu is made by its class name, rooted and initialised (its
    // windows made).
    UPellBattleMenu::StaticClass();
    // The class is registered and initialised before the call, because the manager finds it by
    // name.
    UObject::StaticInitClasses();
    // The battle menu makes its windows while it is initialised, so the window manager has to
    // exist by then.
    UPellWindowManager::CreateInstance();
    Menu->CreateBtlMenu();
    UPellBattleMenu* Battle = Menu->GetBtlMenu();
    ASSERT_NE(Battle, nullptr);
    Menu->CreateBtlMenu();
    EXPECT_EQ(Menu->GetBtlMenu(), Battle);
    EXPECT_EQ(Menu->GetBtlMenuOps(), static_cast<IPellBattleMenu*>(Battle));
    EXPECT_TRUE(Battle->HasAnyFlags(RF_RootSet));
    EXPECT_NE(Battle->GetUnionStatusList(), nullptr);
    // The shop menu is made by its class name, rooted, once.
    UPellShopMenu::StaticClass();
    UObject::StaticInitClasses();
    Menu->CreateShopMenu(TEXT("SHOP_A"));
    EXPECT_EQ(Menu->GetShopMenuState(), 0);
    UPellShopMenu* Shop = Cast<UPellShopMenu>(Menu->GetShopMenu());
    ASSERT_NE(Shop, nullptr);
    EXPECT_TRUE(Shop->HasAnyFlags(RF_RootSet));
    EXPECT_EQ(Shop->m_ShopName, TEXT("SHOP_A"));
    Menu->CreateShopMenu(TEXT("SHOP_B"));
    EXPECT_EQ(Menu->GetShopMenu(), Shop) << "a second name is ignored";
    EXPECT_EQ(Shop->m_ShopName, TEXT("SHOP_A"));
    Shop->m_EndState = 1;
    EXPECT_EQ(Menu->GetShopMenuState(), 1);
    // The customise shop is made by its class name too and runs once open.
    UPellCustomizeShop::StaticClass();
    UObject::StaticInitClasses();
    Menu->CreateCustomizeShop(TEXT("forge"));
    ASSERT_NE(Menu->GetCustomizeShop(), nullptr);
    EXPECT_EQ(Menu->GetCustomizeShop()->m_ShopName, TEXT("forge"));
    EXPECT_EQ(Menu->GetCustomizeShopState(), 0);
    // The shop holds the help menu while it is open (its top window clears
    // the model view, its preview list hides the help of the empty row).
    const UPellHelpMenu* Help = Menu->GetHelpMenu();
    ASSERT_NE(Help, nullptr);
    EXPECT_TRUE(Help->HasAnyFlags(RF_RootSet));
    EXPECT_FALSE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW));
    EXPECT_FALSE(Help->IsAnyHelpShown());
    // Releasing the shop menu also drops the help menu and asks the world for a garbage
    // collection. The battle menu has a release of its own.
    Menu->ReleaseShopMenu();
    EXPECT_EQ(Menu->GetHelpMenu(), nullptr) << "released with the shop";
    EXPECT_TRUE(World->IsGarbageCollectionRequested());
    Menu->ReleaseBtlMenu();
    EXPECT_EQ(Menu->GetBtlMenu(), nullptr);
    EXPECT_EQ(Menu->GetShopMenuState(), -2);
    EXPECT_EQ(Menu->GetShopMenu(), nullptr);

    Menu->OpenGuildMenu(TEXT("adv"), 7);
    // The label is stored even when no row matches it; the menu just stays closed.
    EXPECT_EQ(Menu->GetMenuGuild()->m_GuildLabel, TEXT("adv"));
    EXPECT_FALSE(Menu->GetMenuGuild()->IsOpen()) << "no guild row carries the label";
}

TEST_F(PellMenuManagerTest, InfoMessagesMakeTheInfoControllerAndReachTheirSlot)
{
    // FindMenuInfo looks without creating. The message call below is what makes the controller.
    EXPECT_EQ(Menu->FindMenuInfo(), nullptr);
    Menu->SetInfoMessage3(TEXT("found"), 2.5f);
    ASSERT_NE(Menu->FindMenuInfo(), nullptr);
    // A reference and not a copy, so the effect of the later calls shows up in it.
    const auto& Messages = Menu->FindMenuInfo()->InfoMessages;
    EXPECT_TRUE(Messages[3].bShown);
    EXPECT_EQ(Messages[3].Seconds, 2.5f);
    Menu->SetInfoMessageText3(TEXT(" again"));
    EXPECT_EQ(Messages[3].Text, TEXT("found again")) << "appended";
    Menu->ClearInfoMessage3();
    EXPECT_FALSE(Messages[3].bShown);
    EXPECT_FALSE(Messages[1].bShown);
}

TEST_F(PellMenuManagerTest, CloseAllMenusEndsThenClosesInOrder)
{
    FDaxRecordingFieldMenu FieldMenu(Menu);
    UPellShopMenu::StaticClass();
    UObject::StaticInitClasses();
    Menu->CreateShopMenu(TEXT(""));
    ASSERT_EQ(Menu->GetShopMenuState(), 0);
    UPellCustomizeShop::StaticClass();
    UObject::StaticInitClasses();
    Menu->CreateCustomizeShop(TEXT(""));
    ASSERT_EQ(Menu->GetCustomizeShopState(), 0);
    Menu->CreateHelpMenu();
    ASSERT_NE(Menu->GetHelpMenu(), nullptr);
    UPellBattleMenu::StaticClass();
    UObject::StaticInitClasses();
    Menu->CreateBtlMenu();
    ASSERT_NE(Menu->GetBtlMenu(), nullptr);
    Menu->GetMenuInfo()->m_BenchmarkPanel = 99; // a window id, gone or not
    IDaxMenuParty* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    // With an open flag set the party menu counts as open, so finding it closed afterwards really
    // shows the work of CloseAllMenus.
    Party->SetOpenFlags(DAXPARTY_OPEN_SHARED);
    // Emptied last, so the journal holds just what CloseAllMenus itself causes.
    PellControllerJournal().clear();
    Menu->CloseAllMenus();
    EXPECT_EQ(Menu->GetBtlMenu(), nullptr);
    EXPECT_EQ(Menu->GetHelpMenu(), nullptr);
    // The battle menu goes first, and its end lets the help menu go.
    EXPECT_EQ(PellControllerJournal(), (TArray<FString>{TEXT("MenuField.CloseAll")}));
    EXPECT_FALSE(Party->IsOpen()) << "the party menu closed all";
    EXPECT_EQ(Menu->GetCustomizeShopState(), -2) << "the customise shop closed and went";
    EXPECT_EQ(Menu->GetShopMenuState(), -2) << "the shop menu closed and went";
    EXPECT_EQ(Menu->FindMenuInfo()->m_BenchmarkPanel, -1) << "the info menu closed all its windows";
}

TEST_F(PellMenuManagerTest, ResetMenusClosesPanelsAndDestroysTheMenus)
{
    FDaxRecordingFieldMenu FieldMenu(Menu);
    UPellShopMenu::StaticClass();
    UObject::StaticInitClasses();
    Menu->CreateShopMenu(TEXT(""));
    ASSERT_EQ(Menu->GetShopMenuState(), 0);
    Menu->CreateBtlMenu();
    Menu->CreateHelpMenu();
    ASSERT_NE(Menu->GetHelpMenu(), nullptr);
    Menu->GetMenuInfo()->m_InfoPanel = 99;
    Menu->GetMenuInfo()->m_CursorPanel = 98;
    PellControllerJournal().clear();
    // A reset is narrower than CloseAllMenus: the field menu gets ClosePanels and not CloseAll,
    // and in the info menu the information panel closes while the cursor panel keeps its id 98.
    // The battle, help and shop menus go in both cases.
    Menu->ResetMenus();
    EXPECT_EQ(Menu->GetBtlMenu(), nullptr);
    EXPECT_EQ(PellControllerJournal(), (TArray<FString>{TEXT("MenuField.ClosePanels")}));
    EXPECT_EQ(Menu->GetHelpMenu(), nullptr) << "the help menu went";
    EXPECT_EQ(Menu->GetShopMenuState(), -2) << "the shop menu closed and went";
    EXPECT_EQ(Menu->FindMenuInfo()->m_InfoPanel, -1) << "the information panel closed";
    EXPECT_EQ(Menu->FindMenuInfo()->m_CursorPanel, 98) << "only that";
}

TEST_F(PellMenuManagerTest, LightsWaitForTheCanvasSceneThenShineWithTheirSettings)
{
    // Without a canvas scene the tick makes no light, but it tries again: the next tick, with the
    // scene there, makes all three.
    Menu->Tick(0.0f);
    EXPECT_EQ(Menu->GetMenuLight(0), nullptr);
    MakeCanvasScene();
    Menu->Tick(0.0f);
    struct FCase
    {
        int32 Pitch, Yaw;
        FLinearColor Colour;
    };
    const FCase Cases[] = {{26432, 11456, {0.7019608f, 0.7019608f, 0.7019608f, 1.0f}},
                           {2880, 59584, {0.48235294f, 0.48235294f, 0.48235294f, 1.0f}},
                           {3904, 17600, {0.38431373f, 0.3882353f, 0.3882353f, 1.0f}}};
    for (int32 I = 0; I < 3; ++I)
    {
        SCOPED_TRACE(I);
        ADirectionalLight* Light = Menu->GetMenuLight(I);
        ASSERT_NE(Light, nullptr);
        EXPECT_EQ(Light->Rotation, FRotator(Cases[I].Pitch, Cases[I].Yaw, 0));
        EXPECT_EQ(Light->SavedRotation, Light->Rotation);
        EXPECT_EQ(Light->LightComponent->LightColor, Cases[I].Colour.ToColor());
        EXPECT_EQ(Light->LightComponent->GetScene(), Scene.get());
    }
    EXPECT_EQ(Scene->GetNumLights(), 3);
    // Switching a light off takes it out of the scene, so the count drops from 3 to 2.
    Menu->SetMenuLightEnabled(1, false);
    EXPECT_EQ(Scene->GetNumLights(), 2);
    // The new rotation has to reach SavedRotation too, the field that matched Rotation when the
    // lights were made.
    Menu->SetMenuLightRotation(2, 100, 200, 300);
    EXPECT_EQ(Menu->GetMenuLight(2)->SavedRotation, FRotator(100, 200, 300));
    Menu->SetMenuLightColor(0, FLinearColor(1, 0, 0, 1));
    EXPECT_EQ(Menu->GetMenuLight(0)->LightComponent->LightColor, FColor(255, 0, 0, 255));
}

TEST_F(PellMenuManagerTest, LightsOfAnotherWorldsSceneAreNotMade)
{
    UWorld* Other = ConstructObject<UWorld>();
    // The scene exists but belongs to another world than GWorld, so the light is refused.
    Scene = std::make_unique<FScene>(Other);
    PellMenuManager_GetLinks().GetCanvasScene = [this] { return static_cast<FSceneInterface*>(Scene.get()); };
    Menu->EnsureMenuLight(0);
    EXPECT_EQ(Menu->GetMenuLight(0), nullptr);
}

TEST_F(PellMenuManagerTest, WindowsOfClassesNotBuiltLeaveTheirSlotEmpty)
{
    UPellWindowManager::CreateInstance();
    // The pause menu and the mask are built: one of each.
    Menu->OpenPauseMenu(0, nullptr);
    EXPECT_TRUE(Menu->IsPauseMenuOpen());
    const int32 Pause = Menu->GetPauseMenuId();
    // A second open keeps the window and its id. -1 stands for no window, both after closing and
    // for the system message below.
    Menu->OpenPauseMenu(1, nullptr);
    EXPECT_EQ(Menu->GetPauseMenuId(), Pause);
    Menu->ClosePauseMenu();
    EXPECT_EQ(Menu->GetPauseMenuId(), -1);
    UPellWindow* Mask = Menu->GetSubMenuMask();
    ASSERT_NE(Mask, nullptr);
    EXPECT_EQ(Menu->GetSubMenuMask(), Mask);
    Menu->DispLinkNum();
    EXPECT_NE(Menu->GetLinkNumId(), -1) << "the battle link counter is built";
    EXPECT_EQ(Menu->OpenSystemMessage(TEXT("msg"), 0, 0), -1);
}

TEST_F(PellMenuManagerTest, TickAndDrawReachTheControllersThatExist)
{
    UPellBattleMenu::StaticClass();
    UObject::StaticInitClasses();
    Menu->CreateBtlMenu();
    ASSERT_NE(Menu->GetBtlMenu(), nullptr);
    // The step serves as a counter: after one Tick and one Draw without a canvas it has gone from
    // 3 to 4.
    Menu->GetBtlMenu()->m_ResultStep = 3; // a result step that moves on with each tick
    Menu->Tick(0.1f);
    Menu->Draw(nullptr);
    EXPECT_EQ(Menu->GetBtlMenu()->m_ResultStep, 4);
    // The party menu manager is made by its class name once, and never ticked.
    IDaxMenuParty* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    EXPECT_EQ(Menu->GetMenuParty(), Party);
    EXPECT_FALSE(Party->AsMenuParty()->IsTickable());
    EXPECT_EQ(Menu->FindMenuInfo(), nullptr) << "the tick makes no controller";
}
TEST_F(PellMenuManagerTest, TheFieldAndPlayerMenuSlotsReachTheManager)
{
    // The link tables are global. They are copied here and put back at the end, so that later
    // tests do not run with the slots installed below.
    const FQuorFieldLinks SavedField = GetFieldLinks();
    const FQuorPlayerLinks SavedPlayer = GetPlayerLinks();
    const FPellMessageLinks SavedMessages = PellMessage_GetLinks();
    Game_InstallFieldLinks();
    FQuorFieldLinks& Field = GetFieldLinks();
    FQuorPlayerLinks& Player = GetPlayerLinks();
    UPellWindowManager::CreateInstance();
    Menu->Init();

    Field.SetMenuEntryEnabled(3, true);
    Field.SetMenuEntryEnabled(11, false);
    EXPECT_EQ(Menu->GetMenuEnable(3), 1);
    EXPECT_EQ(Menu->GetMenuEnable(11), 0);
    EXPECT_EQ(Field.OpenSystemMessage(TEXT("msg"), 1, 0), -1) << "no UI scene to show the message in";
    // Stands in for the field menu and records the calls that reach it, so the field slots can be
    // checked by their effect.
    FDaxRecordingFieldMenu FieldMenu(Menu);
    Field.ShowLocationName(TEXT("Rivertown"), 15);
    EXPECT_EQ(FieldMenu.LocationName, TEXT("Rivertown"));
    EXPECT_EQ(FieldMenu.LocationNameValue, 15);
    PellControllerJournal().clear();
    Field.ResetMenusAndWindows();
    EXPECT_EQ(PellControllerJournal(), (TArray<FString>{TEXT("MenuField.ClosePanels")}));

    EXPECT_FALSE(Player.IsPauseMenuOpen());
    Player.OpenPauseMenu();
    EXPECT_TRUE(Player.IsPauseMenuOpen());
    // CloseMenus is checked on two menus: the battle menu must be gone, while the party menu still
    // exists and is just no longer open.
    Menu->CreateBtlMenu();
    ASSERT_NE(Menu->GetMenuParty(), nullptr);
    Menu->GetMenuParty()->SetOpenFlags(DAXPARTY_OPEN_SHARED);
    Player.CloseMenus();
    EXPECT_EQ(Menu->GetBtlMenu(), nullptr);
    EXPECT_FALSE(Menu->GetMenuParty()->IsOpen()) << "the party menu closed all";
    Player.PlaySystemSound(1); // no sounds: nothing, and no fault

    // Without a manager every slot does nothing.
    UPellMenuManager::DestroyInstance();
    Field.SetMenuEntryEnabled(3, false);
    EXPECT_EQ(Field.OpenSystemMessage(TEXT("msg"), 1, 0), -1);
    EXPECT_FALSE(Player.IsPauseMenuOpen());
    Player.CloseMenus();
    GetFieldLinks() = SavedField;
    GetPlayerLinks() = SavedPlayer;
    PellMessage_GetLinks() = SavedMessages;
}
TEST_F(PellMenuManagerTest, TheResidentsAreReadyOnceTheQueuedMenuEffectsAreIn)
{
    Table(TEXT("RES_FUNC_DAT_US"), TEXT("icon_field_head"), {{"h0", "0", "", "ui_head_00"}});
    Make<UParticleSystem>(TEXT("MENU_9100_10_INTER"), TEXT("ui_head_00"));
    Menu->Init();
    // Ready is also true before anything has been asked for, so IsResidentLoadStarted is needed to
    // tell nothing begun from all done.
    EXPECT_TRUE(Menu->IsResidentReady()) << "nothing asked yet";
    Menu->PrepareResident();
    EXPECT_TRUE(Menu->IsResidentLoadStarted());
    EXPECT_FALSE(Menu->IsResidentReady());
    // A second call must not queue the effect again: the number of pending loads stays at 1.
    Menu->PrepareResident(); // once
    EXPECT_EQ(appGetNumAsyncLoads(), 1);
    // Working off the queue brings the effect in, and after FinishResident it can be had as field
    // icon 0, 0. The table row leads to it by its name, ui_head_00.
    appProcessAsyncLoading();
    EXPECT_TRUE(Menu->IsResidentReady());
    Menu->FinishResident();
    EXPECT_EQ(PathOf(Menu->Resources.GetFieldIconEffect(0, 0)), "MENU_9100_10_INTER.ui_head_00");
}
} // namespace
