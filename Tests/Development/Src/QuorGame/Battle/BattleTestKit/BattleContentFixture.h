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

class FBattleContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        FString Error;
        Loaded = PlanData_LoadSheetSet(TEXT("JA"), &Error);
        ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
        Loaded->AddToRoot();
        PlanData_SetSheetSet(Loaded);
        Builtins = std::make_unique<FRecordingBuiltins>();
    }
    void TearDown() override
    {
        Builtins.reset();
        PlanData_SetSheetSet(nullptr);
        if (Loaded)
            Loaded->RemoveFromRoot();
        UObject::StaticExit();
        GFileManager->SetBaseDir(FString());
    }
    UQuorPlanDataBase* Loaded = nullptr;
    std::unique_ptr<FRecordingBuiltins> Builtins;
};
