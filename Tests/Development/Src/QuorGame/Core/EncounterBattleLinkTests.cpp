// The field's encounter reaches the timeline manager through the links the
// game installs: the battle start, the end (the battle effect actor gone)
// and the result.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

namespace
{
TEST(EncounterBattleLink, TheFieldsBattleStartReachesTheTimelineManager)
{
    UObject::StaticInitClasses();
    UWorld* World = ConstructObject<UWorld>();
    World->AddToRoot();
    GWorld = World;
    // Starts from empty links, so the assertion below shows that the install call filled them.
    GetFieldLinks() = FQuorFieldLinks();
    Game_InstallFieldLinks();
    FQuorFieldLinks& Links = GetFieldLinks();
    ASSERT_TRUE(Links.StartBattle && Links.IsBattleOver && Links.GetBattleResult);
    Links.StartBattle(); // no manager: nothing
    EXPECT_EQ(FVFXVorlManager::GetQuorBattle(), nullptr);
    {
        // The links reach the manager only while it lives: inside this scope they start and query
        // its battle, and after the closing brace they fall back to a finished battle and result
        // 0.
        FVFXVorlManager Vorl;
        Links.StartBattle();
        EXPECT_TRUE(Vorl.IsBattleRunning());
        ASSERT_NE(FVFXVorlManager::GetQuorBattle(), nullptr);
        EXPECT_TRUE(FVFXVorlManager::GetQuorBattle()->bBattleRunning);
        EXPECT_FALSE(Links.IsBattleOver()) << "running until the manager ends it";
        // The result can be read before EndBattle is called.
        Vorl.SetFinishBattle(1, 1);
        EXPECT_EQ(Links.GetBattleResult(), 1);
        Vorl.EndBattle();
        EXPECT_TRUE(Links.IsBattleOver());
    }
    EXPECT_TRUE(Links.IsBattleOver()) << "no manager: nothing runs";
    EXPECT_EQ(Links.GetBattleResult(), 0) << "no manager: no defeat";
    // The links and the world pointer are globals, so both are reset before StaticExit tears the
    // objects down.
    GetFieldLinks() = FQuorFieldLinks();
    GWorld = nullptr;
    World->RemoveFromRoot();
    UObject::StaticExit();
}
} // namespace
