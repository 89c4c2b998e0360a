// The save and load screen's tests: the screen opened as the info menu opens
// it, over a scratch save directory, the save fixtures of Tests/Fixtures/Save,
// a field manager and a Quor player controller, with the steps that drive it.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Engine/SaveGameDir.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

struct FSaveDate
{
    uint8 Year, Month, Day, Hour, Minute, Second;
};

// The screen opened as the info menu opens it, over a scratch save
// directory, a field manager, a Quor player controller first in the world
// (it answers the room question) and the system sounds up to 300.
class FSaveLoadScreenTest : public FMenuScreenTest
{
protected:
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        AddSystemSounds(300);

        SheetRows(QuorPlanSheet::msg_active_help,
                  {{TEXT("data_list_load"), FCodes().Text(u"Load which?").Close()},
                   {TEXT("data_list_save"), FCodes().Text(u"Save where?").Close()},
                   {TEXT("data_list_save_err_auto_slot"), FCodes().Text(u"Auto-save slot").Close()},
                   {TEXT("data_list_save_err_nospace"), FCodes().Text(u"No room").Close()}});

        Scratch.emplace("saveload");
        appSetSaveGameDir(FString::FromUtf8((Scratch->Path / "SaveData").string()));
        PellMenu_SetSaveValues(FPellMenuSaveValues{});
        GQuorField = ConstructObject<UQuorField>();
        GQuorField->AddToRoot();
        World->DestroyActor(Controller);
        Player = World->SpawnActor<AQuorPlayerController>();
        SavedPlayerLinks = GetPlayerLinks();
        GetPlayerLinks().GetSaveDirectory = &SaveSlot_GetDirectory;
        GetPlayerLinks().GetSaveFileSize = &SaveFile_GetSize;
        KeepConfigValues();
        GSaveSummaryList.clear();
        GSaveLoadLastPage = GSaveLoadLastRow = 0;
        GSaveLoadNewGame = 0;
    }
    void TearDown() override
    {
        SaveTask_Finish();
        GetPlayerLinks() = SavedPlayerLinks;
        GQuorField->RemoveFromRoot();
        GQuorField = nullptr;
        appSetSaveGameDir(FString());
        PellMenu_SetSaveValues(FPellMenuSaveValues{});
        Scratch.reset();
        FMenuScreenTest::TearDown();
    }

    std::filesystem::path SlotFile(int32 Slot) const
    {
        char Name[16];
        std::snprintf(Name, sizeof(Name), "savegame%02d", Slot);
        return Scratch->Path / "SaveData" / Name;
    }
    // A save of the running game in Slot with its date set.
    void WriteSave(int32 Slot, FSaveDate Date, const TCHAR* Title = TEXT("Camp"))
    {
        FQuorSaveHeader H;
        SaveSlot_InitHeader(H, Slot, Title, 7);
        H.Year = Date.Year;
        H.Month = Date.Month;
        H.Day = Date.Day;
        H.Hour = Date.Hour;
        H.Minute = Date.Minute;
        H.Second = Date.Second;
        TArray<uint8> Image(SaveFile_GetSize(), 0);
        ASSERT_EQ(SaveFile_WriteToBuffer(H, Image), 1);
        std::filesystem::create_directories(SlotFile(Slot).parent_path());
        Scratch->Write(std::filesystem::relative(SlotFile(Slot), Scratch->Path).string(),
                       std::string_view(reinterpret_cast<const char*>(Image.data()), Image.size()));
    }
    // One of the files of Tests/Fixtures/Save as the slot's file.
    void CopyFixture(const char* Name, int32 Slot)
    {
        std::filesystem::create_directories(SlotFile(Slot).parent_path());
        std::filesystem::copy_file(std::filesystem::path(VDK_SOURCE_DIR) / "Tests/Fixtures/Save" / Name, SlotFile(Slot),
                      std::filesystem::copy_options::overwrite_existing);
    }

    void Step(float Seconds = 0.1f) { Frame({}, Seconds); }
    // Frames until the screen is in the state (or gone), a few seconds at most.
    bool Until(EDaxSaveLoadState State)
    {
        for (int32 I = 0; I < 100; ++I)
        {
            if (!Ctrl || !Windows->FindWindow(Ctrl->WindowId))
                return false;
            if (Ctrl->GetScreenState() == State && Ctrl->RequestedState == uint8(State))
                return true;
            Step();
        }
        return false;
    }
    bool Until(const std::function<bool()>& Done)
    {
        for (int32 I = 0; I < 100 && !Done(); ++I)
            Step();
        return Done();
    }
    // Opened in a mode and run to the slot list.
    UDaxMenuInfoSaveLoadCtrl* OpenScreen(uint8 Mode)
    {
        DaxMenuInfo_SetSaveLoadOpen(1);
        DaxMenuInfo_SetSaveLoadMode(Mode);
        Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
        EXPECT_NE(Ctrl, nullptr);
        EXPECT_TRUE(Until(EDaxSaveLoadState::SlotSelect));
        Step();
        Played();
        return Ctrl;
    }
    // The dialog answered, then a step.
    void Answer(int32 Handle, int32 Result) { FMenuScreenTest::Answer(Handle, Result, 0.1f); }
    // Presses decide until the message of Handle has gone.
    void Dismiss(int32& Handle)
    {
        ASSERT_GT(Handle, 0);
        const int32 Id = Handle;
        for (int32 I = 0; I < 100 && Windows->FindWindow(Id); ++I)
            I % 2 ? Press(DAXSAVELOAD_KEY_DECIDE) : Step();
        ASSERT_EQ(Windows->FindWindow(Id), nullptr);
    }
    FString Guidance() { return Info()->InfoMessages[1].Text; }

    std::optional<FTestScratchDir> Scratch;
    AQuorPlayerController* Player = nullptr;
    UDaxMenuInfoSaveLoadCtrl* Ctrl = nullptr;
    FQuorPlayerLinks SavedPlayerLinks;
};

