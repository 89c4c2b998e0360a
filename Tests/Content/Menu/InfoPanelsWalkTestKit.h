// The info panels' walk from the title: the title map in the walk's tree,
// the program started on the main map with the title's links kept, the
// program ended and started again over the same tree (its ini files and
// saves stay), saves written into slots as a player left them (whole,
// cleared or broken), a stick held while a key is pressed, and the records a
// walk may change read byte for byte: the config folder's ini files, the
// save folder's files and every sheet's rows.
#pragma once

#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Field/Battle/QuorSheetSaveData.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using FFileBytes = std::map<std::string, std::vector<uint8>>;

class FInfoPanelsWalkTest : public FMenuWalkTest
{
protected:
    FInfoPanelsWalkTest() : FMenuWalkTest(72) {}

    void SetUp() override
    {
        EnterWalkTree();
        CopyMaps({"TTL_0000_MP0"});
        NameTitleClasses();
        NameInfoScreenClasses();
        FirstBenchLinks = DaxBenchtitle_GetLinks();
        FirstInfoLinks = DaxMenuInfo_GetLinks();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        RecordConsoleCommands();
    }
    void TearDown() override
    {
        DaxMenuTitleloopTitle_GetRunValues() = {};
        EndWalk();
    }

    // The program's start as a first title sees it: the game on the main
    // map, the program's draw mode, no harness.
    void StartProgram()
    {
        DaxMenuTitleloopTitle_GetRunValues() = {};
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        EnterProgramDrawMode();
        DaxBenchtitle_GetLinks().IsRunRequested = [] { return false; };
    }

    // The program ends and starts again from the same tree: the objects,
    // managers, sheets and config cache go; the tree's ini files and saves
    // stay and are read again.
    void RestartProgram()
    {
        End_KeyInfoReplay();
        SaveTask_Finish();
        LeaveProgramDrawMode();
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        EndMenuGame();
        DaxBenchtitle_GetLinks() = FirstBenchLinks;
        DaxMenuInfo_GetLinks() = FirstInfoLinks;
        GetViewportDrawHooks() = {};
        ReleasePlayer();
        ResetScreenLayout();
        GConfig->Reset();
        RegisterPlayerClasses();
        for (UClass* C : {AQuorGameInfo::StaticClass(), AQuorField::StaticClass(), UPellUIList::StaticClass(),
                          UPellUITextBox::StaticClass(), UPellUIBitmapFont::StaticClass()})
            (void)C;
        NameTitleClasses();
        NameInfoScreenClasses();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }

    // A save of the running game in Slot; Cleared marks it as a cleared game
    // with the clear count. Whether it was written.
    static bool WriteSave(int32 Slot, bool bCleared = false, uint8 ClearCount = 0)
    {
        FQuorSaveHeader Header;
        SaveSlot_InitHeader(Header, Slot, DaxSaveLoad_CurrentLocation(), DaxSaveLoad_BattleRankByte());
        if (bCleared)
        {
            Header.Flags |= SHF_MenuFlag;
            Header.MenuByte = ClearCount;
        }
        return SaveSlot_Write(Header) == 1;
    }

    // A save in Slot whose digest no longer matches (one byte of its sheet
    // data flipped). Whether it was written.
    static bool WriteBrokenSave(int32 Slot)
    {
        if (!WriteSave(Slot))
            return false;
        const std::filesystem::path Path = SlotPath(Slot);
        std::fstream File(Path, std::ios::binary | std::ios::in | std::ios::out);
        File.seekg(-1, std::ios::end);
        const char Last = char(File.get());
        File.seekp(-1, std::ios::end);
        File.put(char(~Last));
        return bool(File);
    }

    static std::filesystem::path SaveFolder() { return SaveSlot_GetDirectory().ToUtf8(); }
    static std::filesystem::path SlotPath(int32 Slot)
    {
        char Name[16];
        std::snprintf(Name, sizeof(Name), "savegame%02d", Slot);
        return SaveFolder() / Name;
    }
    static std::vector<uint8> SlotImage(int32 Slot)
    {
        std::ifstream In(SlotPath(Slot), std::ios::binary);
        return std::vector<uint8>(std::istreambuf_iterator<char>(In), {});
    }

    // Every file under Folder (relative name, bytes); none when it is missing.
    static FFileBytes FolderBytes(const std::filesystem::path& Folder)
    {
        FFileBytes Out;
        std::error_code Error;
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder, Error))
        {
            if (!Entry.is_regular_file())
                continue;
            std::ifstream In(Entry.path(), std::ios::binary);
            Out[std::filesystem::relative(Entry.path(), Folder).string()] =
                std::vector<uint8>(std::istreambuf_iterator<char>(In), {});
        }
        return Out;
    }
    FFileBytes ConfigBytes() const { return FolderBytes(Tree.Path / "QuorGame/Config"); }

    // Every row byte of every sheet of the running set.
    static std::vector<std::vector<uint8>> AllSheetBytes()
    {
        std::vector<std::vector<uint8>> Out;
        if (const UQuorPlanDataBase* Set = PlanData_GetSheetSet())
            for (const auto& Sheet : Set->Sheets)
                Out.emplace_back(Sheet.Rows.begin(), Sheet.Rows.end());
        return Out;
    }

    // The running game's image under a save file's header: what a save of
    // the game now would write.
    static std::vector<uint8> RunningImage(const std::vector<uint8>& File)
    {
        if (File.size() != SaveFile_GetSize() || SaveFile_CheckImage(File, -1) != ESaveResult::Ok)
            return {};
        FQuorSaveHeader Header;
        std::memcpy(&Header, File.data() + SAVE_FILE_HEADER_OFFSET, sizeof(Header));
        std::vector<uint8> Out(File.size(), 0);
        if (!SaveFile_WriteToBuffer(Header, std::span<uint8>(Out.data(), Out.size())))
            return {};
        return Out;
    }

    // The sections of a save image past its header.
    struct FSection
    {
        const char* Name;
        uint32 From, To;
    };
    static std::vector<FSection> Sections()
    {
        const uint32 Field = SAVE_FILE_FIELD_OFFSET + SaveFile_GetFieldBlockSize();
        return {{"settings", SAVE_FILE_SETTINGS_OFFSET, SAVE_FILE_MENU_OFFSET},
                {"system data", SAVE_FILE_MENU_OFFSET, SAVE_FILE_SHEET_SIZE_OFFSET},
                {"field", SAVE_FILE_FIELD_OFFSET, Field},
                {"sheets", Field, SaveFile_GetSize()}};
    }
    // Where the section first differs in A and B, as text ("" when the
    // same). The system data's play time counts the wall clock's seconds
    // while the game runs and is left out.
    static std::string SectionDifference(const std::vector<uint8>& A, const std::vector<uint8>& B,
                                         const FSection& Section)
    {
        if (A.size() < Section.To || B.size() < Section.To)
            return std::string(Section.Name) + ": an image is short";
        const uint32 PlayTime = SAVE_FILE_MENU_OFFSET + uint32(offsetof(FPellSystemDataBlock, PlayTime));
        for (uint32 At = Section.From; At < Section.To; ++At)
            if (A[At] != B[At] && (At < PlayTime || At >= PlayTime + 4))
                return std::string(Section.Name) + " differs at byte " + std::to_string(At - Section.From) +
                       ": " + std::to_string(A[At]) + " against " + std::to_string(B[At]);
        return std::string();
    }

    // Frames Frames of a take in which the left stick is held at (X, Y)
    // throughout all but the last three, with Key pressed in the third.
    std::vector<FKeyInfoFrame> StickTake(float X, float Y, const std::string& Key, size_t Frames = 10) const
    {
        std::vector<FKeyInfoFrame> Take(Frames, TakeFrame());
        PressKey(Take, 2, Key.c_str());
        for (size_t F = 0; F + 3 < Frames; ++F)
        {
            Take[F].LeftX = X;
            Take[F].LeftY = Y;
        }
        return Take;
    }
    void PlayTake(const std::vector<FKeyInfoFrame>& Take)
    {
        StartTake(Take, TakeNumber);
        for (size_t F = 0; F < Take.size(); ++F)
            RunFrame();
        End_KeyInfoReplay();
    }

    // Frames until the title is back on its menu after a screen it opened.
    bool BackOnTitleMenu(UDaxMenuTitleloopTitleCtrl* Ctrl)
    {
        const bool bBack = RunUntil(
            [&]
            { return Ctrl->CurrentState == DAXTITLE_STATE_MENU && Ctrl->IsPanelOpen(DAXTITLE_SLOT_MENU); },
            150);
        for (int32 I = 0; I < 30; ++I)
            RunFrame();
        return bBack;
    }

private:
    FDaxBenchtitleLinks FirstBenchLinks;
    FDaxMenuInfoLinks FirstInfoLinks;
};
