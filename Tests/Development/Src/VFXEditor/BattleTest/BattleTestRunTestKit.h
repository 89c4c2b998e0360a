// What the battle test's tests share: a world with the timeline manager and
// the battle host, a sheet set holding the sheets a run writes, and a
// scratch game tree whose config folder the slots are saved in.
#pragma once

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanSheet.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFXEditor/BattleTest/VFXBattleTestRun.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// GWorld, the sheet set, the base folder and the editor hold are shared by the whole process, so
// SetUp installs its own and TearDown restores or clears them before the next test.
class FBattleTestRunTest : public ::testing::Test
{
protected:
    static constexpr int32 SequenceRows = 24;
    // 124 bytes is 31 words of four bytes, so the last word of a row starts at 0x78.
    static constexpr size_t SequenceRowBytes = 0x7C;

    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Manager = std::make_unique<FVFXVorlManager>();
        SavedWorld = GWorld;
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;

        Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        // Rooted because only a plain pointer holds the set here, which does not keep an object
        // from being collected.
        Set->AddToRoot();
        Sequence = AddSheet(TEXT("t_battle_sequence_list"), SequenceRowBytes, SequenceRows);
        AddSheet(TEXT("t_battle_mainwork"), 64, 1);
        PlanData_SetSheetSet(Set);

        SavedBase = GFileManager->GetBaseDir();
        std::filesystem::create_directories(Scratch.Path / "Game/Binaries");
        std::filesystem::create_directories(Scratch.Path / "Game/QuorGame/Config");
        GFileManager->SetBaseDir(FString::FromUtf8((Scratch.Path / "Game/Binaries").string()));
        // Drops a copy cached by an earlier test, so settings are read from this test's scratch
        // tree.
        GConfig->UnloadFile(VORLTEST_SettingsFile);
        // Starts held, so that a test can tell a run that released the hold from one that did
        // nothing.
        GVorlEditorHold = 1;
    }

    void TearDown() override
    {
        // Comes first, while the world and the manager that the run used still exist.
        EndBattleTestStandingVorls();
        GConfig->UnloadFile(VORLTEST_SettingsFile);
        GFileManager->SetBaseDir(SavedBase);
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
        World->CleanupWorld();
        World->RemoveFromRoot();
        GWorld = SavedWorld;
        Manager.reset();
        // Runs after the set and the world have left the root, so that this pass can free them.
        UObject::CollectGarbage();
        GVorlEditorHold = 0;
    }

    // Adds a zeroed sheet and returns its index. Keep the index rather than a reference, since
    // adding another sheet can move the whole vector.
    int32 AddSheet(const TCHAR* Name, size_t RowSize, int32 Rows)
    {
        FQuorPlanSheet S;
        S.Name = FName(Name);
        S.RowSize = int32(RowSize);
        S.RowCount = Rows;
        S.SheetFlags = QPSF_Work;
        S.Rows.assign(RowSize * size_t(Rows), 0);
        S.Labels.assign(size_t(Rows), FName());
        Set->Sheets.push_back(std::move(S));
        return int32(Set->Sheets.size()) - 1;
    }

    // Offset counts bytes, not words: word 16 of a row is at 0x40.
    int32 Word(int32 Sheet, int32 Row, size_t Offset) const
    {
        return int32(appLoadLittle32(Set->Sheets[size_t(Sheet)].GetRow(Row) + Offset));
    }
    void FillSheet(int32 Sheet, uint8 Byte)
    {
        std::fill(Set->Sheets[size_t(Sheet)].Rows.begin(), Set->Sheets[size_t(Sheet)].Rows.end(), Byte);
    }

    std::filesystem::path SettingsPath() const { return Scratch.Path / "Game/QuorGame/Config/QuorEditorBattle.ini"; }

    std::unique_ptr<FVFXVorlManager> Manager;
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    UQuorPlanDataBase* Set = nullptr;
    int32 Sequence = -1;
    FTestScratchDir Scratch{"BattleTestRun"};
    FString SavedBase;
};
