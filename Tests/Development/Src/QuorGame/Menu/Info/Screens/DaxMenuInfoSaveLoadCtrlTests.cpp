/*
 * Runs the save/load screen through its states with googletest and checks what the player would
 * see, hear and find on disk. Most tests follow one path: save files, menu values and globals are
 * prepared, the screen is opened in load or save mode, keys are pressed or dialogs answered, and
 * steps run until an expected state comes up. The preparation has to come before the opening,
 * since the slot list, page count and cursor place are settled by then. Parameterised fixtures add
 * case tables to the common fixture. Played() hands over the sounds since its last call, so a bare
 * call to it discards earlier ones.
 */
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"

#include "Development/Src/QuorGame/Field/Battle/QuorSheetSaveData.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Platform/Engine/SaveGameDir.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SaveLoadTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace
{
using EState = EDaxSaveLoadState;

// The case tables hold the mode as uint8, so the enum values are cast once here.
constexpr uint8 Load = uint8(EDaxSaveLoadMode::Load);
constexpr uint8 Save = uint8(EDaxSaveLoadMode::Save);

using FDate = FSaveDate;

class DaxMenuInfoSaveLoadCtrlTest : public FSaveLoadScreenTest
{
};

// The order is year, month, day, hour, minute, second, with a two-digit year: these values match a
// slot date shown as 24/05/06 07:08:09.
constexpr FDate May6{24, 5, 6, 7, 8, 9};
} // namespace

TEST_F(DaxMenuInfoSaveLoadCtrlTest, OpeningHidesThePanelsAndListsTheFixtureFiles)
{
    // Fatal and first, because the table of expected slots further down holds just for files
    // without that block.
    ASSERT_EQ(GetSheetSaveSize(), 0u) << "the fixtures carry no sheet block";
    CopyFixture("autosave00.sav", 0);
    CopyFixture("valid01.sav", 1);
    CopyFixture("wrongsize02.sav", 2);
    CopyFixture("baddigest03.sav", 3);
    CopyFixture("valid01.sav", 4); // a file naming another slot

    // Opened by hand and without a mode, so that the bound but still inactive panels can be
    // examined before the screen goes on to its slot list.
    DaxMenuInfo_SetSaveLoadOpen(1);
    const int32 Handle = Info()->SaveLoadHandle;
    DaxMenuInfo_SetSaveLoadOpen(1);
    EXPECT_EQ(Info()->SaveLoadHandle, Handle) << "a second request does nothing";
    Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_OPEN}));
    EXPECT_EQ(Ctrl->GetScene(), Menu->GetUIScene(DAXSAVELOAD_SCENE));
    ASSERT_NE(Ctrl->GetScene(), nullptr);
    for (int32 Slot = 0; Slot < DAXSAVELOAD_PANELS; ++Slot)
    {
        auto* Panel = Ctrl->FindPanel(Slot);
        ASSERT_NE(Panel, nullptr) << Slot;
        EXPECT_FALSE(Panel->IsActive()) << Slot;
        EXPECT_TRUE(Panel->AreLayersBound()) << Slot;
        EXPECT_EQ(Panel->UIScene, Ctrl->GetScene());
    }
    EXPECT_EQ(Ctrl->FindPanel(DAXSAVELOAD_PANEL_TITLE)->GetLayer(), 7);
    EXPECT_EQ(Ctrl->PageCount, 1);
    EXPECT_EQ(Ctrl->Slots.size(), 5u);
    DaxMenuInfo_SetSaveLoadMode(Load);
    ASSERT_TRUE(Until(EState::SlotSelect));

    // A broken file still counts as existing, but its texts are empty and its three numbers fall
    // back to 1. Nothing inside it shows through: valid01.sav gives 12, 2 and 3 in slot 1, yet 1,
    // 1 and 1 as the misplaced copy in slot 4.
    const struct
    {
        bool bExists, bBroken;
        const char16_t* Location;
        const char16_t* Date;
        int32 Rank, Clears, MenuValue;
    } Expected[] = {
        {true, false, u"", u"24/05/06 07:08:09", 5, 0, 1},
        {true, false, u"", u"24/05/06 07:08:09", 12, 2, 3},
        {true, true, u"", u"", 1, 1, 1},
        {true, true, u"", u"", 1, 1, 1},
        {true, true, u"", u"", 1, 1, 1},
    };
    for (int32 Slot = 0; Slot < 5; ++Slot)
    {
        const FDaxSaveSlotEntry& E = Ctrl->Slots[size_t(Slot)];
        const auto& X = Expected[Slot];
        EXPECT_EQ(E.bExists, X.bExists) << Slot;
        EXPECT_EQ(E.bBroken, X.bBroken) << Slot;
        EXPECT_EQ(E.DateText.Str(), X.Date) << Slot;
        EXPECT_EQ(E.LocationText.Str(), X.Location) << Slot << " (no field: the place has no name)";
        EXPECT_EQ(E.BattleRank, X.Rank) << Slot;
        EXPECT_EQ(E.ClearCount, X.Clears) << Slot;
        EXPECT_EQ(E.MenuValue, X.MenuValue) << Slot;
        EXPECT_EQ(E.bAutoSaveSlot, Slot == 0);
    }
    EXPECT_EQ(Ctrl->GetDataListPanel()->m_ShownPage, 0) << "told to rebuild, the list built page 0 as it drew";
    EXPECT_TRUE(Ctrl->FindPanel(DAXSAVELOAD_PANEL_DATA_LIST)->IsActive());
    EXPECT_TRUE(Ctrl->FindPanel(DAXSAVELOAD_PANEL_TITLE)->IsActive());
    Step();
    EXPECT_FALSE(Ctrl->FindPanel(DAXSAVELOAD_PANEL_KEY_SIGNAL)->IsActive());
    EXPECT_EQ(Guidance(), TEXT("Load which?"));
}

// A full title has three parts joined by two "::", as the saving test below stores it. One
// separator or an empty title is not that form, so the text reaches the slot unchanged.
TEST_F(DaxMenuInfoSaveLoadCtrlTest, LocationTextsWithoutTwoSeparatorsStayAsTheyAre)
{
    WriteSave(1, May6, TEXT("Camp::Gate"));
    WriteSave(2, May6, TEXT(""));
    OpenScreen(Load);
    EXPECT_EQ(Ctrl->Slots[1].LocationText, TEXT("Camp::Gate"));
    EXPECT_EQ(Ctrl->Slots[2].LocationText, TEXT(""));
}

namespace
{
// One set of files by date, with the order the screen should work out from them.
struct FRankCase
{
    const char* Name;
    std::array<std::optional<FDate>, 5> Dates; // per slot, none: no file
    // 0 is the newest and the numbers count upwards with age; -1 marks a slot that is not ranked.
    // The auto-save in slot 0 takes part in this order.
    std::array<int32, 5> Ranks;
    // Can differ from the slot ranked 0, because the auto-save is passed over here: when slot 0 is
    // newest, the slot ranked 1 is the latest.
    int32 LatestSlot; // -1 none
};
// googletest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const FRankCase& C, std::ostream* Os)
{
    *Os << C.Name;
}
class SaveLoadRankTest : public DaxMenuInfoSaveLoadCtrlTest, public ::testing::WithParamInterface<FRankCase>
{
};
} // namespace

TEST_P(SaveLoadRankTest, NewestFirstEqualTimesLowerSlotAutoSaveNeverLatest)
{
    const FRankCase& C = GetParam();
    // Slots without a date get no file, which is how a case leaves a gap in the list.
    for (int32 Slot = 0; Slot < 5; ++Slot)
        if (C.Dates[size_t(Slot)])
            WriteSave(Slot, *C.Dates[size_t(Slot)]);
    OpenScreen(Load);
    for (int32 Slot = 0; Slot < 5; ++Slot)
    {
        EXPECT_EQ(Ctrl->Slots[size_t(Slot)].NewestRank, C.Ranks[size_t(Slot)]) << Slot;
        EXPECT_EQ(Ctrl->Slots[size_t(Slot)].bLatest, Slot == C.LatestSlot) << Slot;
    }
}

// In the first case slots 2 and 4 share a date, so the lower slot gets rank 0 and slot 4 rank 1,
// while the older slot 1 gets 2. Dates left out at the end of a row are empty optionals, so those
// slots have no file.
INSTANTIATE_TEST_SUITE_P(
    Ranking, SaveLoadRankTest,
    ::testing::Values(
        FRankCase{"EqualTimesLowerSlotNewer",
                  {std::nullopt, FDate{24, 1, 1, 0, 0, 0}, FDate{24, 3, 1, 0, 0, 0}, std::nullopt,
                   FDate{24, 3, 1, 0, 0, 0}},
                  {-1, 2, 0, -1, 1},
                  2},
        FRankCase{"AutoSaveNewestYetNotLatest",
                  {FDate{25, 1, 1, 0, 0, 0}, FDate{24, 12, 31, 23, 59, 59}, std::nullopt, std::nullopt,
                   FDate{24, 12, 31, 23, 59, 58}},
                  {0, 1, -1, -1, 2},
                  1},
        FRankCase{"OnlyTheAutoSave", {FDate{24, 1, 1, 0, 0, 0}}, {0, -1, -1, -1, -1}, -1},
        FRankCase{"SecondsDecide",
                  {std::nullopt, FDate{24, 6, 1, 12, 0, 1}, FDate{24, 6, 1, 12, 0, 2}, FDate{24, 6, 1, 12, 0, 0}},
                  {-1, 1, 0, 2, -1},
                  2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The damaged file in slot 2 takes no place in the order, so the good save in slot 1 is still rank
// 0 and the latest.
TEST_F(DaxMenuInfoSaveLoadCtrlTest, ABrokenSaveIsNotRanked)
{
    WriteSave(1, FDate{24, 1, 1, 0, 0, 0});
    CopyFixture("baddigest03.sav", 2);
    OpenScreen(Load);
    EXPECT_EQ(Ctrl->Slots[1].NewestRank, 0);
    EXPECT_TRUE(Ctrl->Slots[1].bLatest);
    EXPECT_TRUE(Ctrl->Slots[2].bBroken);
    EXPECT_EQ(Ctrl->Slots[2].NewestRank, -1);
}

namespace
{
// A starting situation and the page and row on which the cursor should then stand.
struct FPlaceCase
{
    const char* Name;
    uint8 Mode;
    int32 bNewGame;
    // The place remembered from before, set through the globals. It may lie outside the list on
    // purpose.
    int32 LastPage, LastRow;
    std::vector<int32> SavedSlots; // oldest first
    int32 Page, Row;
};
void PrintTo(const FPlaceCase& C, std::ostream* Os)
{
    *Os << C.Name;
}
class SaveLoadPlaceTest : public DaxMenuInfoSaveLoadCtrlTest, public ::testing::WithParamInterface<FPlaceCase>
{
};
} // namespace

TEST_P(SaveLoadPlaceTest, TheCursorStartsWhereTheModeWantsIt)
{
    const FPlaceCase& C = GetParam();
    // Ten slots make two pages of five rows, so slot 7 would be page 1, row 2.
    PellMenu_SetSaveValues(FPellMenuSaveValues{10});
    // Files are dated one second apart in the order listed, which makes the last listed slot the
    // newest: {1, 7, 3} leaves slot 3 on top.
    uint8 Second = 0;
    for (int32 Slot : C.SavedSlots)
        WriteSave(Slot, FDate{24, 1, 1, 0, 0, Second++});
    // The three globals have to be in place before the opening, which reads them to put the cursor
    // down.
    GSaveLoadNewGame = C.bNewGame;
    GSaveLoadLastPage = C.LastPage;
    GSaveLoadLastRow = C.LastRow;
    OpenScreen(C.Mode);
    EXPECT_EQ(Ctrl->Page, C.Page);
    EXPECT_EQ(Ctrl->CursorRow, C.Row);
    // The request to place the cursor is cleared once it has been carried out, so later moves by
    // the player are not undone.
    EXPECT_EQ(Ctrl->StatusFlags & DAXSAVELOAD_PLACE_CURSOR, 0u);
    // The new-game mark is used up by the first save screen that acts on it; a later opening would
    // go by the remembered place.
    if (C.Mode == Save && C.bNewGame)
    {
        EXPECT_EQ(GSaveLoadNewGame, 0) << "read once";
    }
}

// Loading ignores the remembered place: with no saves, 1/4 becomes 0/0. A new game looks for a
// free slot from 1 on, so slots 0 to 2 taken gives row 3, and slots 1 to 9 taken gives row 1 even
// though slot 0 is free. A remembered 6/9 is brought back to the last page and row, 1/4.
INSTANTIATE_TEST_SUITE_P(
    Placement, SaveLoadPlaceTest,
    ::testing::Values(FPlaceCase{"LoadOnTheNewestSave", Load, 0, 0, 3, {1, 7, 3}, 0, 3},
                      FPlaceCase{"LoadWithoutSavesOnTheFirstRow", Load, 0, 1, 4, {}, 0, 0},
                      FPlaceCase{"NewGameOnTheFirstFreeSlotFromOne", Save, 1, 1, 1, {0, 1, 2}, 0, 3},
                      FPlaceCase{"NewGameAllTakenOnRowOne", Save, 1, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 1},
                      FPlaceCase{"SaveOnTheRememberedPlace", Save, 0, 1, 2, {4}, 1, 2},
                      FPlaceCase{"ARememberedPlacePastTheListStaysOnIt", Save, 0, 6, 9, {}, 1, 4}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The second opening must find the newer save in slot 4 and not keep row 2 from the first.
TEST_F(DaxMenuInfoSaveLoadCtrlTest, EveryOpeningPlacesTheCursorAgain)
{
    WriteSave(2, May6);
    OpenScreen(Load);
    EXPECT_EQ(Ctrl->CursorRow, 2);
    Press(DAXSAVELOAD_KEY_CANCEL);
    EXPECT_EQ(Info()->SaveLoadHandle, -1);
    EXPECT_EQ(Info()->SaveLoadFlags & DAXSAVELOAD_INFO_LEFT, DAXSAVELOAD_INFO_LEFT);
    // The window takes some steps to go away after the cancel, and the next opening should start
    // without it. The limit of 50 keeps a window that stays open from hanging the test.
    for (int32 I = 0; I < 50 && Windows->FindWindow(Ctrl->WindowId); ++I)
        Step();
    WriteSave(4, FDate{25, 1, 1, 0, 0, 0});
    OpenScreen(Load);
    EXPECT_EQ(Ctrl->CursorRow, 4);
}

TEST_F(DaxMenuInfoSaveLoadCtrlTest, SevenSlotsFromTheMenuTableMakeOnePageOfFive)
{
    // Builds the menu table under the name for the current language, so the slot count comes from
    // its cell. The menu is restarted after the cell is set, and the count is checked before
    // anything relies on it.
    UPellMenuData* Table = ConstructObject<UPellMenuData>(
        UPellMenuData::StaticClass(), CreatePackage(TEXT("DEFINE_MENU") + Pell_CurrentLanguageSuffix()),
        FName(TEXT("define_menu")));
    Table->SetCell(7, 1, TEXT("7"));
    RestartMenu();
    ASSERT_EQ(SaveSlot_GetSlotCount(), 7);
    WriteSave(6, May6);
    OpenScreen(Save);
    // Just whole pages of five count: 7 slots give one page, and slots 5 and 6 get no row.
    EXPECT_EQ(Ctrl->PageCount, 1);
    EXPECT_EQ(Ctrl->Slots.size(), 5u);
    // The save in slot 6 reaches the summary list but has no entry on the screen, so the copying
    // from summaries to slots has to skip it.
    ASSERT_EQ(GSaveSummaryList.size(), 1u) << "the service lists slot 6";
    for (const FDaxSaveSlotEntry& Entry : Ctrl->Slots)
        EXPECT_FALSE(Entry.bExists) << "a summary past the slots is not shown";
    for (uint8 Key : {DAXSAVELOAD_KEY_RIGHT, DAXSAVELOAD_KEY_LEFT, DAXSAVELOAD_KEY_NEXT, DAXSAVELOAD_KEY_PREVIOUS})
    {
        Press(Key);
        EXPECT_EQ(Ctrl->Page, 0);
        EXPECT_TRUE(Played().empty()) << "one page does not turn";
    }
}

// At either end of the rows or pages a held key stops and a fresh press wraps round; away from the
// ends both move.
TEST_F(DaxMenuInfoSaveLoadCtrlTest, RowsStopWhenHeldWrapOnAFreshPressAndPagesTurn)
{
    PellMenu_SetSaveValues(FPellMenuSaveValues{15});
    OpenScreen(Save);
    ASSERT_EQ(Ctrl->PageCount, 3);
    // Each row gives a start, a key and the expected result. bFresh chooses a new press over a
    // held key, bWithPage also reports the page key as down, and a Sound of 0 means that nothing
    // is played.
    const struct
    {
        int32 Page, Row;
        uint8 Key;
        bool bFresh, bWithPage;
        int32 ToPage, ToRow, Sound;
    } Cases[] = {
        {0, 0, DAXSAVELOAD_KEY_UP, false, false, 0, 0, 0},
        {0, 0, DAXSAVELOAD_KEY_UP, true, false, 0, 4, DAXSAVELOAD_SOUND_CURSOR},
        {0, 4, DAXSAVELOAD_KEY_DOWN, false, false, 0, 4, 0},
        {0, 4, DAXSAVELOAD_KEY_DOWN, true, false, 0, 0, DAXSAVELOAD_SOUND_CURSOR},
        {0, 2, DAXSAVELOAD_KEY_DOWN, false, false, 0, 3, DAXSAVELOAD_SOUND_CURSOR},
        {1, 2, DAXSAVELOAD_KEY_PAGE_UP, true, false, 1, 0, DAXSAVELOAD_SOUND_JUMP},
        {1, 2, DAXSAVELOAD_KEY_PAGE_DOWN, true, false, 1, 4, DAXSAVELOAD_SOUND_JUMP},
        {2, 3, DAXSAVELOAD_KEY_UP, true, true, 2, 0, DAXSAVELOAD_SOUND_JUMP},
        {0, 0, DAXSAVELOAD_KEY_LEFT, false, false, 0, 0, 0},
        {0, 1, DAXSAVELOAD_KEY_LEFT, true, false, 2, 1, DAXSAVELOAD_SOUND_PAGE},
        {2, 1, DAXSAVELOAD_KEY_RIGHT, false, false, 2, 1, 0},
        {2, 1, DAXSAVELOAD_KEY_NEXT, true, false, 0, 1, DAXSAVELOAD_SOUND_PAGE},
        {1, 1, DAXSAVELOAD_KEY_PREVIOUS, false, false, 0, 1, DAXSAVELOAD_SOUND_PAGE},
    };
    for (const auto& C : Cases)
    {
        // The place is written directly, so a case does not depend on where the one before it
        // ended.
        Ctrl->Page = C.Page;
        Ctrl->CursorRow = C.Row;
        std::set<uint8> Keys{C.Key};
        // With the page key down, Up jumps to the first row, as in 2/3 to 2/0. The link answers
        // just for this fixture's input object and is cleared after the key, or later cases would
        // jump as well.
        if (C.bWithPage)
            PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 K)
            { return In == Input && K == DAXSAVELOAD_KEY_PAGE; };
        C.bFresh ? Press(C.Key) : Hold(C.Key);
        PellCommonWindow_GetLinks().IsVKeyPrs = nullptr;
        EXPECT_EQ(Ctrl->Page, C.ToPage) << int32(C.Key) << " from " << C.Page << "/" << C.Row;
        EXPECT_EQ(Ctrl->CursorRow, C.ToRow) << int32(C.Key) << " from " << C.Page << "/" << C.Row;
        EXPECT_EQ(Played(), C.Sound ? std::vector<int32>{C.Sound} : std::vector<int32>{})
            << int32(C.Key) << " from " << C.Page << "/" << C.Row;
    }
}

TEST_F(DaxMenuInfoSaveLoadCtrlTest, SavingWritesTheSlotShowsTheFinishAndReturnsToTheList)
{
    const FPellMenuFieldLinks SavedField = PellMenu_GetFieldLinks();
    PellMenu_GetFieldLinks().HasField = [] { return true; };
    PellMenu_GetFieldLinks().GetMapName = [] { return FString(TEXT("TSW_0000_MP0")); };
    PellMenu_GetFieldLinks().GetAreaName = [] { return FString(TEXT("TSW_0001")); };
    PellMenu_GetFieldLinks().GetLocationKey = [] { return FString(TEXT("KEY_A")); };
    OpenScreen(Save);
    Ctrl->CursorRow = 2;
    Press(DAXSAVELOAD_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_DECIDE}));
    // The result is stored and asserted after the links are restored. A failed ASSERT_TRUE leaves
    // the test at once and would otherwise leave the replaced functions in place for later tests.
    const bool bFinished = Until(EState::Finish);
    PellMenu_GetFieldLinks() = SavedField;
    ASSERT_TRUE(bFinished);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_DONE}));
    EXPECT_TRUE(fs::exists(SlotFile(2)));
    FQuorSaveHeader Stored;
    ASSERT_EQ(SaveSlot_ReadHeader(2, Stored), 1);
    EXPECT_FALSE(Stored.IsEmpty());
    // The title is put together from the three links while saving: map, area and location key,
    // joined by "::".
    EXPECT_EQ(Stored.GetTitle(), TEXT("TSW_0000_MP0::TSW_0001::KEY_A"));
    EXPECT_TRUE(Ctrl->Slots[2].bExists);
    EXPECT_TRUE(Ctrl->Slots[2].bLatest);
    EXPECT_EQ(Ctrl->ProgressLabel, TEXT("prg_save_finish"));
    // A finished save remembers its row, which is where a later save screen starts.
    EXPECT_EQ(GSaveLoadLastRow, 2);

    // The finish stays up until a key closes it. The label and the gauge must both be gone when
    // the list is back.
    Press(DAXSAVELOAD_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_FINISH_CLOSED}));
    ASSERT_TRUE(Until(EState::SlotSelect));
    EXPECT_EQ(Ctrl->StatusFlags & (DAXSAVELOAD_LABEL_SHOWN | DAXSAVELOAD_GAUGE_SHOWN), 0u);
}

namespace
{
// What stands in the way of a save, and how the player answers.
struct FConfirmCase
{
    const char* Name;
    bool bExisting;
    bool bCaution;
    // 0 is yes and 1 is no. An empty list means that the save should go through without being
    // asked.
    std::vector<int32> Answers; // to the dialogs in turn
    bool bWrites;
};
void PrintTo(const FConfirmCase& C, std::ostream* Os)
{
    *Os << C.Name;
}
class SaveLoadConfirmTest : public DaxMenuInfoSaveLoadCtrlTest, public ::testing::WithParamInterface<FConfirmCase>
{
};
} // namespace

TEST_P(SaveLoadConfirmTest, EveryDialogMustBeAnsweredYes)
{
    const FConfirmCase& C = GetParam();
    // The year 20 marks the old file, so reading the year back tells whether the slot was
    // overwritten.
    if (C.bExisting)
        WriteSave(3, FDate{20, 1, 1, 0, 0, 0});
    // Set before the screen opens; when it is on, a caution dialog comes ahead of any overwrite
    // question.
    GQuorField->SetBoolWork(0, 67, C.bCaution);
    OpenScreen(Save);
    Ctrl->CursorRow = 3;
    Press(DAXSAVELOAD_KEY_DECIDE);
    // Both questions use the same handle, so each answer waits for a dialog to be up first.
    for (int32 Answer : C.Answers)
    {
        ASSERT_TRUE(Until([this] { return Ctrl->ConfirmHandle > 0; }));
        this->Answer(Ctrl->ConfirmHandle, Answer);
    }
    if (C.bWrites)
    {
        ASSERT_TRUE(Until(EState::Finish));
        FQuorSaveHeader Stored;
        ASSERT_EQ(SaveSlot_ReadHeader(3, Stored), 1);
        EXPECT_NE(Stored.Year, 20);
    }
    else
    {
        ASSERT_TRUE(Until(EState::SlotSelect));
        FQuorSaveHeader Stored;
        // The header read gives 1 for a stored save and 0 for a slot without a file. A refused
        // save into an empty slot must leave it empty.
        EXPECT_EQ(SaveSlot_ReadHeader(3, Stored), C.bExisting ? 1 : 0);
        if (C.bExisting)
        {
            EXPECT_EQ(Stored.Year, 20) << "kept";
        }
    }
}

// In the last case the caution is accepted with 0 and the overwrite refused with 1, so slot 3
// keeps year 20: a yes to the first dialog does not cover the second.
INSTANTIATE_TEST_SUITE_P(Dialogs, SaveLoadConfirmTest,
                         ::testing::Values(FConfirmCase{"EmptySlotNoDialog", false, false, {}, true},
                                           FConfirmCase{"OverwriteYes", true, false, {0}, true},
                                           FConfirmCase{"OverwriteNo", true, false, {1}, false},
                                           FConfirmCase{"CautionNo", false, true, {1}, false},
                                           FConfirmCase{"CautionYesThenOverwriteYes", true, true, {0, 0}, true},
                                           FConfirmCase{"CautionYesThenOverwriteNo", true, true, {0, 1}, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DaxMenuInfoSaveLoadCtrlTest, LoadingAppliesTheSaveAndClosesWithTheLeftBitClear)
{
    // The value is saved as 1234 and then set to 0, so it can be 1234 again just by being loaded
    // from the file.
    GQuorField->SetIntWork(3, 4, 1234);
    WriteSave(1, May6);
    GQuorField->SetIntWork(3, 4, 0);
    // Both bits are set beforehand to show that closing after a load clears them, whereas
    // cancelling out of the list sets the left bit.
    Info()->SaveLoadFlags = DAXSAVELOAD_INFO_LEFT | DAXSAVELOAD_INFO_BIT2;
    OpenScreen(Load);
    ASSERT_EQ(Ctrl->CursorRow, 1);
    Press(DAXSAVELOAD_KEY_DECIDE);
    ASSERT_TRUE(Until(EState::Finish));
    EXPECT_EQ(GQuorField->GetIntWork(3, 4), 1234);
    EXPECT_EQ(Ctrl->ProgressLabel, TEXT("prg_load_finish"));
    // Drops the sounds of choosing and loading, so that the next check sees the closing sound
    // alone.
    Played();
    Press(DAXSAVELOAD_KEY_CANCEL);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_FINISH_CLOSED}));
    EXPECT_EQ(Info()->SaveLoadHandle, -1);
    EXPECT_EQ(Info()->SaveLoadFlags, 0u);
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
}

// Loading limits numbers to the range 0 to 1: -3 becomes 0, while 7.5 and infinity become 1. NaN
// has no nearest end, so that item takes its default.
TEST_F(DaxMenuInfoSaveLoadCtrlTest, ACraftedConfigurationBlockIsAppliedWithinRange)
{
    CopyFixture("crafted04.sav", 4);
    OpenScreen(Load);
    ASSERT_EQ(Ctrl->CursorRow, 4);
    Press(DAXSAVELOAD_KEY_DECIDE);
    ASSERT_TRUE(Until(EState::Finish));
    FDaxConfigValues Defaults;
    FDaxConfigValues::SetDefault(Defaults, FDaxConfigValues::AllItems);
    EXPECT_EQ(Game[0], 0.0f) << "brightness -3";
    EXPECT_EQ(Game[3], 1.0f) << "main volume 7.5";
    EXPECT_EQ(Game[4], Defaults.GetItem(4)) << "music volume NaN";
    EXPECT_EQ(Game[9], 1.0f) << "sensitivity infinity";
    // NaN fails both comparisons, so an item left as NaN is caught here along with values out of
    // range.
    for (int32 Item = 0; Item < 17; ++Item)
        EXPECT_TRUE(Game[size_t(Item)] >= 0.0f && Game[size_t(Item)] <= 1.0f) << Item;
}

namespace
{
// A broken file chosen in one of the modes, and what the answer to the delete question leads to.
struct FDeleteCase
{
    const char* Name;
    uint8 Mode;
    int32 Answer;
    bool bDeleted;
    // Deleting from the load screen ends at the list; in save mode the freed slot is written
    // straight away, which ends at the finish.
    EState After;
};
void PrintTo(const FDeleteCase& C, std::ostream* Os)
{
    *Os << C.Name;
}
class SaveLoadDeleteTest : public DaxMenuInfoSaveLoadCtrlTest, public ::testing::WithParamInterface<FDeleteCase>
{
};
} // namespace

TEST_P(SaveLoadDeleteTest, ABrokenFileIsDeletedOnlyOnYes)
{
    const FDeleteCase& C = GetParam();
    CopyFixture("wrongsize02.sav", 2);
    OpenScreen(C.Mode);
    Ctrl->CursorRow = 2;
    ASSERT_TRUE(Ctrl->Slots[2].bBroken);
    Press(DAXSAVELOAD_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_DECIDE, 35})) << "the dialog's own sound follows";
    ASSERT_GT(Ctrl->BrokenConfirmHandle, 0);
    Answer(Ctrl->BrokenConfirmHandle, C.Answer);
    // After a no, one step is run so that a delayed deletion would show, and the file must still
    // be there.
    if (!C.bDeleted)
    {
        Step();
        EXPECT_TRUE(fs::exists(SlotFile(2)));
        EXPECT_EQ(Ctrl->GetScreenState(), EState::SlotSelect);
        return;
    }
    ASSERT_GT(Ctrl->DeleteProgressHandle, 0);
    const int32 Message = Ctrl->DeleteProgressHandle;
    // 0.5 leaves the one-second message up and the file in place. The 0.6 that follows brings the
    // total to 1.1, past the second, so the file goes and the handle returns to -1.
    Step(0.5f);
    EXPECT_TRUE(fs::exists(SlotFile(2))) << "the message shows a second first";
    EXPECT_NE(Windows->FindWindow(Message), nullptr);
    Step(0.6f);
    EXPECT_FALSE(fs::exists(SlotFile(2)));
    EXPECT_EQ(Ctrl->DeleteProgressHandle, -1);
    // Load mode reports the deletion in a message that has to be dismissed; save mode carries on
    // to the save instead.
    if (C.Mode == Load)
        Dismiss(Ctrl->DeleteDoneHandle);
    ASSERT_TRUE(Until(C.After));
    EXPECT_FALSE(Ctrl->Slots[2].bBroken);
    EXPECT_EQ(Ctrl->Slots[2].bExists, C.Mode == Save) << "in save mode the freed slot was saved";
    EXPECT_EQ(fs::exists(SlotFile(2)), C.Mode == Save);
}

INSTANTIATE_TEST_SUITE_P(BrokenFiles, SaveLoadDeleteTest,
                         ::testing::Values(FDeleteCase{"LoadYes", Load, 0, true, EState::SlotSelect},
                                           FDeleteCase{"LoadNo", Load, 1, false, EState::SlotSelect},
                                           FDeleteCase{"SaveYesThenSaves", Save, 0, true, EState::Finish},
                                           FDeleteCase{"SaveNo", Save, 1, false, EState::SlotSelect}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DaxMenuInfoSaveLoadCtrlTest, ARefusedListingShowsTheMessageAndLeaves)
{
    // A listing with a per-frame step holds the service: the next start is refused.
    ASSERT_EQ(SaveTask_BeginList([](int32, const FQuorSaveHeader&) { return 0; }), 1);
    DaxMenuInfo_SetSaveLoadOpen(1);
    DaxMenuInfo_SetSaveLoadMode(Load);
    Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_TRUE(Until([this] { return Ctrl->CheckFailedHandle > 0; }));
    EXPECT_EQ(Ctrl->GetScreenState(), EState::DataCheck);
    EXPECT_EQ(Ctrl->StatusFlags & DAXSAVELOAD_LABEL_SHOWN, 0u);
    // The service is free from here on, so a new check could start. Staying in the same state
    // shows that the screen waits for the player instead.
    SaveTask_Finish();
    Step();
    EXPECT_EQ(Ctrl->GetScreenState(), EState::DataCheck) << "no retry while the message is up";
    // Closing the message closes the screen too, and sets the left bit just as a cancel does.
    Dismiss(Ctrl->CheckFailedHandle);
    Step();
    EXPECT_EQ(Info()->SaveLoadHandle, -1);
    EXPECT_EQ(Info()->SaveLoadFlags & DAXSAVELOAD_INFO_LEFT, DAXSAVELOAD_INFO_LEFT);
}

namespace
{
struct FFailCase
{
    const char* Name;
    uint8 Mode;
    // Called once the task is running. It takes the base fixture because the derived one is
    // declared further down, so the case lambdas cast back to it.
    std::function<void(DaxMenuInfoSaveLoadCtrlTest&)> Break;
};
void PrintTo(const FFailCase& C, std::ostream* Os)
{
    *Os << C.Name;
}
class SaveLoadFailTest : public DaxMenuInfoSaveLoadCtrlTest, public ::testing::WithParamInterface<FFailCase>
{
public:
    // The order counts: the field leaves the root set while the global still points to it, and the
    // pointer is copied before the global becomes null, so that RestoreField can bring back the
    // same object.
    void RemoveField() { GQuorField->RemoveFromRoot(), Field = GQuorField, GQuorField = nullptr; }
    void RestoreField()
    {
        // Cases that did not remove the field leave this pointer null, and restoring then does
        // nothing.
        if (Field)
            GQuorField = Field, GQuorField->AddToRoot();
    }
    void DamageSlot1() { CopyFixture("baddigest03.sav", 1); }
    void HoldTheService() { SaveTask_BeginList([](int32, const FQuorSaveHeader&) { return 0; }); }
    UQuorField* Field = nullptr;
};
} // namespace

// The failure shows its message, the row empties until the check that
// follows lists the files again, and nothing is applied.
TEST_P(SaveLoadFailTest, AFailedOrRefusedTaskShowsItsMessageAndChecksAgain)
{
    const FFailCase& C = GetParam();
    WriteSave(1, May6);
    // Set after the save was written, so a load that wrongly applied the file would replace the
    // 99.
    GQuorField->SetIntWork(3, 4, 99);
    OpenScreen(C.Mode);
    Ctrl->CursorRow = 1;
    Press(DAXSAVELOAD_KEY_DECIDE);
    // Slot 1 already has a file, so save mode asks about overwriting before it starts to work.
    if (C.Mode == Save)
    {
        ASSERT_TRUE(Until([this] { return Ctrl->ConfirmHandle > 0; }));
        Answer(Ctrl->ConfirmHandle, 0);
    }
    // The break has to come after the list check and the start of the task. Earlier damage would
    // show up as a broken slot in the list.
    ASSERT_TRUE(Until([this] { return Ctrl->GetScreenState() == EState::Working; }));
    C.Break(*this);
    // A reference, so that the waiting lambda sees the handle change as the screen runs.
    int32& Handle = C.Mode == Save ? Ctrl->SaveFailedHandle : Ctrl->LoadFailedHandle;
    ASSERT_TRUE(Until([&Handle] { return Handle > 0; }));
    // Unlike a broken file found by the check, a slot whose task failed does not count as
    // existing, which is what empties its row.
    EXPECT_TRUE(Ctrl->Slots[1].bBroken);
    EXPECT_FALSE(Ctrl->Slots[1].bExists);
    ASSERT_EQ(Ctrl->GetDataListPanel()->m_RowEmpty.size(), 5u);
    EXPECT_EQ(Ctrl->GetDataListPanel()->m_RowEmpty[1], 1) << "the list rebuilt at once: the row is empty";
    // The service is released and the field put back before the message is dismissed, because the
    // dismissal starts the new check and the last line reads the field again.
    SaveTask_Finish();
    static_cast<SaveLoadFailTest*>(this)->RestoreField();
    Dismiss(Handle);
    ASSERT_TRUE(Until(EState::SlotSelect));
    EXPECT_EQ(GQuorField->GetIntWork(3, 4), 99) << "nothing applied";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveLoadFailTest,
    ::testing::Values(
        FFailCase{"WriteFailsWithoutAField", Save,
                  [](DaxMenuInfoSaveLoadCtrlTest& T) { static_cast<SaveLoadFailTest&>(T).RemoveField(); }},
        FFailCase{"LoadOfAFileDamagedSinceTheList", Load,
                  [](DaxMenuInfoSaveLoadCtrlTest& T) { static_cast<SaveLoadFailTest&>(T).DamageSlot1(); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DaxMenuInfoSaveLoadCtrlTest, ARefusedSaveStartIsASaveFailure)
{
    OpenScreen(Save);
    Ctrl->CursorRow = 2;
    // Taken after the screen has listed its files; held any earlier, it would make the opening
    // check fail instead of the save.
    ASSERT_EQ(SaveTask_BeginList([](int32, const FQuorSaveHeader&) { return 0; }), 1);
    Press(DAXSAVELOAD_KEY_DECIDE);
    ASSERT_TRUE(Until([this] { return Ctrl->SaveFailedHandle > 0; }));
    EXPECT_FALSE(fs::exists(SlotFile(2)));
    // Frees the listing this test began, so that it does not hold the service any longer.
    SaveTask_Finish();
}

TEST_F(DaxMenuInfoSaveLoadCtrlTest, TheAutoSaveSlotIsRefusedForSaving)
{
    WriteSave(0, May6);
    OpenScreen(Save);
    // The cursor starts one row below and moves up by key, so the guidance text is refreshed for
    // slot 0 as it would be for a player.
    Ctrl->CursorRow = 1;
    Press(DAXSAVELOAD_KEY_UP);
    EXPECT_EQ(Guidance(), TEXT("Auto-save slot"));
    Played();
    Press(DAXSAVELOAD_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_REFUSED}));
    Step();
    EXPECT_EQ(Ctrl->GetScreenState(), EState::SlotSelect);
    // Slot 0 has a file, yet no overwrite question appears: the refusal comes before the dialogs.
    EXPECT_EQ(Ctrl->ConfirmHandle, -1);
}

TEST_F(DaxMenuInfoSaveLoadCtrlTest, WithoutRoomAnEmptySlotCannotBeSavedOrChosen)
{
    WriteSave(3, May6);
    EXPECT_TRUE(Player->HasSaveRoom()) << "the scratch disk takes one file";
    GetPlayerLinks().GetSaveFileSize = [] { return ~uint64(0); }; // more than any disk holds
    EXPECT_FALSE(Player->HasSaveRoom());

    OpenScreen(Save);
    EXPECT_EQ(Ctrl->StatusFlags & DAXSAVELOAD_NO_ROOM, DAXSAVELOAD_NO_ROOM);
    // Down leads from row 1 to the empty slot 2, where the lack of room matters. The second Down
    // further on reaches slot 3, whose file can be replaced, so the usual guidance returns.
    Ctrl->CursorRow = 1;
    Press(DAXSAVELOAD_KEY_DOWN);
    EXPECT_EQ(Guidance(), TEXT("No room"));
    Played();
    Press(DAXSAVELOAD_KEY_DECIDE);
    // The key's own sound comes first, then the one belonging to the message window.
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_DECIDE, PellSystemMessage_KindSound(0)}));
    EXPECT_GT(Ctrl->NoSpaceHandle, 0);
    Dismiss(Ctrl->NoSpaceHandle);
    EXPECT_EQ(Ctrl->GetScreenState(), EState::SlotSelect);
    Press(DAXSAVELOAD_KEY_DOWN);
    EXPECT_EQ(Guidance(), TEXT("Save where?")) << "an existing slot can be overwritten";
}

TEST_F(DaxMenuInfoSaveLoadCtrlTest, ALoadScreenWithoutRoomRefusesAnEmptySlotAudibly)
{
    // With no directory to ask about, the player reports no room instead of assuming there is
    // some.
    GetPlayerLinks().GetSaveDirectory = nullptr; // room cannot be told
    EXPECT_FALSE(Player->HasSaveRoom());
    OpenScreen(Load);
    // There are no saves, so the cursor is on an empty slot. Load mode answers with the refusal
    // sound alone and not with the no-room message of save mode.
    Press(DAXSAVELOAD_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSAVELOAD_SOUND_REFUSED}));
    // Puts the real directory function back, since the links are reached through a shared
    // accessor.
    GetPlayerLinks().GetSaveDirectory = &SaveSlot_GetDirectory;
}
