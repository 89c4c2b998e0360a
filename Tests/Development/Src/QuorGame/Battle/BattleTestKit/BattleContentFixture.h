// The plan data of the game tree (the sample content), loaded as the battle's
// sheet set, with a recording built-in table.
#pragma once

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Loads the game tree's plan data as the battle's sheet set (kept from
// garbage collection); nullptr with Error set when it cannot be loaded.
inline UQuorPlanDataBase* BattleContent_Load(FString* Error)
{
    UObject::StaticInitClasses();
    GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
    ResetPackageSearchPaths();
    UQuorPlanDataBase* Loaded = PlanData_LoadSheetSet(TEXT("JA"), Error);
    if (Loaded)
    {
        Loaded->AddToRoot();
        PlanData_SetSheetSet(Loaded);
    }
    return Loaded;
}

inline void BattleContent_Unload(UQuorPlanDataBase* Loaded)
{
    PlanData_SetSheetSet(nullptr);
    if (Loaded)
        Loaded->RemoveFromRoot();
    UObject::StaticExit();
    GFileManager->SetBaseDir(FString());
}

class FBattleContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FString Error;
        Loaded = BattleContent_Load(&Error);
        ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
        Builtins = std::make_unique<FRecordingBuiltins>();
    }
    void TearDown() override
    {
        Builtins.reset();
        BattleContent_Unload(Loaded);
        Loaded = nullptr;
    }
    UQuorPlanDataBase* Loaded = nullptr;
    std::unique_ptr<FRecordingBuiltins> Builtins;
};
