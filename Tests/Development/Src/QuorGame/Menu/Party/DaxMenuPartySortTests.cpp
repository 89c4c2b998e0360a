// The sort submenu as its openers drive it through the party menu manager:
// the cursor and its sounds, the help of the row under it, a decision that
// leaves the row's key, a cancel that leaves -1, rows changed while open,
// openers that pass keys or counts out of range, the frame stretched to the
// rows and the shared cursor at the row; and every key's labels in the
// game tree's sheets.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartySortTestKit.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// The common windows' kit's controller, once in this test program.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace PartyKit;
using namespace SortKit;

namespace
{
// Fixture whose two label sheets hold texts built from the key number, so that a text read back
// names its key: key 12 shows "row12" in the list and "help12" in the help line. A wrong key, or a
// row number taken for a key, shows up at once in a failed comparison.
class FDaxPartySortKeysTest : public FDaxPartySortTest
{
protected:
    void SetUp() override
    {
        FDaxPartySortTest::SetUp();
        // A fatal assertion in the base's SetUp returns only from that function, so the check is
        // repeated here before the sheets are filled.
        ASSERT_FALSE(HasFatalFailure());
        // Every key's row text "row<key>" and help "help<key>".
        std::vector<std::pair<std::u16string, std::u16string>> Texts;
        std::vector<std::pair<FString, FPellCodes>> Rows, Helps;
        for (int32 Key = 0; Key < DAXPARTYSORT_KEY_COUNT; ++Key)
        {
            const FDaxPartySortLabels* Labels = DaxPartySort_Labels(Key);
            ASSERT_NE(Labels, nullptr);
            const std::u16string N = FString::Printf(TEXT("%d"), Key).Str();
            Rows.push_back({Labels->Row, FCodes().Text(u"row" + N).Close()});
            Helps.push_back({Labels->Help, FCodes().Text(u"help" + N).Close()});
        }
        Fill(QuorPlanSheet::word_menu_command, Rows);
        Fill(QuorPlanSheet::msg_active_help, Helps);
    }
    // Writes entry N of the list as sheet row N: a 4-byte row holding the index of its string,
    // plus the label by which the row is looked up. Both sheets go through here, one call each.
    void Fill(int32 Sheet, const std::vector<std::pair<FString, FPellCodes>>& Rows)
    {
        Sheets.SetRows(Sheet, 4, int32(Rows.size()));
        for (size_t Row = 0; Row < Rows.size(); ++Row)
        {
            const FPellCodes& Codes = Rows[Row].second;
            // The codes go in as raw bytes with an explicit length, so a zero byte among them does
            // not end the string early.
            Sheets.Poke<int32>(Sheet, int32(Row), 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()),
                                                                 Codes.size())));
            Set->Sheets[size_t(Sheet)].Labels[Row] = FName(*Rows[Row].first);
        }
    }
    // The shown rows' texts, top to bottom.
    std::vector<std::string> RowTexts() const
    {
        // Without an open submenu the count is taken as 0 and the result is an empty list.
        std::vector<std::string> Out;
        for (int32 Row = 0; Row < (Sort() ? Sort()->GetOfferedCount() : 0); ++Row)
            Out.push_back(RowText(Row).ToUtf8());
        return Out;
    }
};

// A frame part drawn: an image tile at the submenu's left edge, 240 wide.
struct FTile
{
    // Only the vertical extent is kept, since a tile's left edge and width are what select it as a
    // frame part.
    float Y, Height;
};
} // namespace

TEST_F(FDaxPartySortKeysTest, UpAndDownWalkTheRowsHeldKeysStopFreshPressesWrap)
{
    const std::vector<int32> Keys = {12, 14, 15, 16};
    // The up and down sounds, third and fourth in the list, differ here (205 and 204), so a swap
    // of the two would be noticed.
    ASSERT_NE(OpenSort(Keys, {206, 207, 205, 204}), nullptr);
    EXPECT_EQ(HelpLine(), FString(TEXT("help12"))) << "the first tick shows row 0's help";
    struct FCase
    {
        const char* Name;
        int32 From;
        uint8 Key;
        bool bFresh;
        int32 To;
        std::vector<int32> Sounds;
    };
    const FCase Cases[] = {
        {"down", 0, DOWN, true, 1, {204}},
        {"held down", 1, DOWN, false, 2, {204}},
        {"held down stops at the last row", 3, DOWN, false, 3, {}},
        {"a fresh down wraps to the top", 3, DOWN, true, 0, {204}},
        {"up", 2, UP, true, 1, {205}},
        {"held up stops at the top", 0, UP, false, 0, {}},
        {"a fresh up wraps to the bottom", 0, UP, true, 3, {205}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // While the submenu is open SortResult is the cursor's row, so writing it places the
        // cursor without a key, a sound or a new help text.
        Party->SortResult = C.From;
        // A marker in the help line tells a rewritten help from an untouched one, even where the
        // text would have been the same.
        Menu->SetInfoMessage0(TEXT("before"), 0.0f);
        // Reading the played sounds also empties the list, so the later comparison sees this
        // case's key alone.
        Played();
        C.bFresh ? Press(C.Key) : Hold(C.Key);
        EXPECT_EQ(Party->GetSortIndex(), C.To);
        EXPECT_EQ(Played(), C.Sounds);
        // The expected help is that of the key in the row reached, not of the row number: from row
        // 1 a held down reaches row 2, whose key is 15, hence "help15".
        const FString Help = C.From == C.To ? FString(TEXT("before"))
                                            : FString::Printf(TEXT("help%d"), Keys[size_t(C.To)]);
        EXPECT_EQ(HelpLine(), Help) << "a move rewrites the help at once, no move leaves it";
        EXPECT_FALSE(Party->IsSortMenuClosed());
    }
}

// GetSortIndex has two meanings: the cursor's row while the submenu is open, and after closing the
// chosen key or -1. The cases pick rows whose number differs from their key wherever that matters,
// so the two cannot be confused.
TEST_F(FDaxPartySortKeysTest, ADecisionLeavesTheRowsKeyACancelMinusOne)
{
    struct FCase
    {
        const char* Name;
        std::vector<int32> Keys;
        std::vector<int32> Sounds;
        std::vector<uint8> Moves;
        uint8 End;
        int32 Result;
        int32 Sound;
    };
    // In the first case two downs reach row 2, which holds key 15. In the second a fresh up on the
    // top row wraps to row 6, the last, with key 27.
    const FCase Cases[] = {
        {"weapons, third row", WEAPON_KEYS, ITEM_SOUNDS, {DOWN, DOWN}, DECIDE, 15, 206},
        {"accessories, last row", {12, 22, 23, 24, 25, 26, 27}, ITEM_SOUNDS, {UP}, DECIDE, 27, 206},
        {"units, by the unit sounds", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, UNIT_SOUNDS, {DOWN}, DECIDE, 1, 149},
        {"one row: the moves do nothing", {12}, ITEM_SOUNDS, {DOWN, UP}, DECIDE, 12, 206},
        {"cancel on row 1 is -1, not the row", {12, 13}, ITEM_SOUNDS, {DOWN}, CANCEL, -1, 207},
        {"cancel by the unit sounds", {0, 1}, UNIT_SOUNDS, {}, CANCEL, -1, 150},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Each opening has to put the cursor back on row 0, whatever the round before left: after
        // the result 27, one down in the units case is expected to give key 1.
        ASSERT_NE(OpenSort(C.Keys, C.Sounds), nullptr);
        UDaxMenuPartyEtcPanelSubMenuSortBg* Back = Bg();
        ASSERT_NE(Back, nullptr) << "the background opens with the submenu";
        UntilOpen(Sort());
        for (uint8 Key : C.Moves)
            Press(Key);
        // Drops the sounds of the opening and the moves, leaving only the one of the ending key to
        // compare.
        Played();
        // Taken before the key that closes it, so the closing window itself can be asked for its
        // state afterwards.
        UDaxMenuPartyEtcPanelSubMenuSort* Was = Sort();
        Press(C.End);
        EXPECT_EQ(Played(), std::vector<int32>{C.Sound});
        EXPECT_TRUE(Party->IsSortMenuClosed());
        EXPECT_EQ(Party->GetSortIndex(), C.Result);
        EXPECT_EQ(Was->GetState(), PELLWINDOW_CLOSING);
        EXPECT_EQ(Back->GetState(), PELLWINDOW_CLOSING) << "the background closes with it";
        EXPECT_TRUE(HelpLine().IsEmpty()) << "the help line goes";
        Frames(30);
        EXPECT_EQ(Party->GetSortIndex(), C.Result) << "the result stays for the opener";
    }
}

TEST_F(FDaxPartySortKeysTest, TheRowsShowTheirKeysTextsAndARebuildPutsTheCursorOnTop)
{
    ASSERT_NE(OpenSort(WEAPON_KEYS), nullptr);
    // Key 13 is not among the weapon keys, so from row 1 on a key is not simply 12 plus its row.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"row12", "row14", "row15", "row16", "row17", "row18", "row19",
                                                     "row20", "row21"}));
    UntilOpen(Sort());
    Press(DOWN);
    Press(DOWN);
    ASSERT_EQ(Party->GetSortIndex(), 2);
    // A shorter count: the cursor past it goes to the top at once, the rows
    // at the next draw.
    Party->SetSortItemCount(2);
    // With two rows left the valid rows are 0 and 1, so row 2 is the first one that no longer
    // exists. No frame has run yet, so the reset cannot come from the drawing.
    EXPECT_EQ(Party->GetSortIndex(), 0);
    Frame();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"row12", "row14"}));
    Press(DOWN);
    ASSERT_EQ(Party->GetSortIndex(), 1);
    // A changed key: the texts again, the cursor on the top row.
    Party->SetSortItemFlag(1, 13);
    Frame();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"row12", "row13"}));
    // Row 1 still exists here, yet the cursor leaves it: a changed key resets the cursor even when
    // the count stays the same.
    EXPECT_EQ(Party->GetSortIndex(), 0);
    // From the top one down reaches row 1 and its key 13. Had the cursor stayed on row 1, the same
    // press would have wrapped to row 0 and the decision would have left 12.
    Press(DOWN);
    Press(DECIDE);
    EXPECT_EQ(Party->GetSortIndex(), 13);
}

TEST_F(FDaxPartySortKeysTest, KeysOutOfRangeAndCountsPastTheKeysAreNotOffered)
{
    struct FCase
    {
        const char* Name;
        int32 Count;
        std::vector<std::pair<int32, int32>> Rows; // row, key
        std::vector<uint8> Offered;
        int32 Warnings;
        int32 LastKey; // the key a decision on the last row leaves
    };
    // A refused key takes its row with it and the rows below close up: 12, 40, 14 becomes the two
    // rows 12 and 14, with one warning. A row that was never given between two others is no error;
    // it stays in the list as key 0, the default unit sort. A count larger than the key list is
    // cut to the list without a warning.
    const FCase Cases[] = {
        {"a key above 31", 3, {{0, 12}, {1, 40}, {2, 14}}, {12, 14}, 1, 14},
        {"a negative key", 2, {{0, -1}, {1, 16}}, {16}, 1, 16},
        {"a count past the key list", 5, {{0, 12}, {1, 13}}, {12, 13}, 0, 13},
        {"a negative row", 1, {{-1, 12}, {0, 21}}, {21}, 1, 21},
        {"a row skipped is key 0", 3, {{0, 12}, {2, 14}}, {12, 0, 14}, 0, 14},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A new capture per round, made before the opening, counts the warnings of this round
        // alone.
        FLogCapture Warnings;
        Party->OpenSortMenu();
        Party->SetSortMenuParams(206, 207, 205, 205);
        // The count and the keys are given separately, so the two can disagree as the cases need.
        Party->SetSortItemCount(C.Count);
        for (const auto& [Row, Key] : C.Rows)
            Party->SetSortItemFlag(Row, Key);
        // Checked before any frame runs, so the warnings come from the calls above and not from a
        // later draw.
        EXPECT_EQ(int32(Warnings.Lines.size()), C.Warnings) << Warnings.All();
        ASSERT_NE(Sort(), nullptr);
        EXPECT_EQ(Sort()->GetOfferedKeys(), TArray<uint8>(C.Offered.begin(), C.Offered.end()));
        UntilOpen(Sort());
        EXPECT_EQ(int32(Sort()->OwnedTexts.size()), int32(C.Offered.size())) << "a text per offered row";
        // A fresh up on the top row wraps to the last offered row, so the decision below shows
        // which key that row really holds. With a single row, as in the negative row case, the
        // cursor stays at 0.
        Press(UP);
        EXPECT_EQ(Party->GetSortIndex(), int32(C.Offered.size()) - 1 > 0 ? int32(C.Offered.size()) - 1 : 0);
        Press(DECIDE);
        EXPECT_TRUE(Party->IsSortMenuClosed());
        EXPECT_EQ(Party->GetSortIndex(), C.LastKey);
    }
}

TEST_F(FDaxPartySortKeysTest, WithoutRowsNoKeyActsAndOnlyTheBackgroundShows)
{
    ASSERT_NE(OpenSort({}), nullptr);
    UntilOpen(Sort());
    // Cancel is among the keys that do nothing: without rows the submenu cannot be closed by the
    // player's input, and its index stays 0.
    for (uint8 Key : {DOWN, UP, DECIDE, CANCEL})
        Press(Key);
    EXPECT_FALSE(Party->IsSortMenuClosed());
    EXPECT_EQ(Party->GetSortIndex(), 0);
    EXPECT_TRUE(Sort()->OwnedTexts.empty());
    // Discards what earlier frames drew, so that the next reading holds this one drawing only.
    Glyphs();
    Sort()->Draw(Canvas.get());
    EXPECT_TRUE(Glyphs().empty()) << "the submenu draws nothing";
    ASSERT_NE(Bg(), nullptr);
    Bg()->Draw(Canvas.get());
    EXPECT_EQ(Glyphs().size(), 1u) << "the background's one image";
    // The opener gives rows after all: they show and answer.
    Party->SetSortItemCount(1);
    Party->SetSortItemFlag(0, 12);
    // The rows are rebuilt at the next draw, so a frame runs before the decision is sent.
    Frame();
    Press(DECIDE);
    EXPECT_EQ(Party->GetSortIndex(), 12);
}

TEST_F(FDaxPartySortKeysTest, TheAnswerOfADriverTakesOnlyKeysAndACancel)
{
    const struct
    {
        int32 Key;
        bool bTaken;
    } Cases[] = {{27, true}, {0, true}, {-1, true}, {32, false}, {-2, false}, {255, false}};
    // An answer is checked against the range of keys and not against the rows on offer: with only
    // 12 and 13 offered, 27 and 0 are taken. 32 is the first value past the last key, 31, and -1
    // is the one negative value accepted, as the cancel.
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Key);
        ASSERT_NE(OpenSort({12, 13}), nullptr);
        FLogCapture Warnings;
        EXPECT_EQ(Sort()->Answer(C.Key), C.bTaken);
        EXPECT_EQ(Party->IsSortMenuClosed(), C.bTaken);
        // A refused answer leaves the submenu open with the cursor still on row 0, which is why 0
        // is expected there and not a key.
        EXPECT_EQ(Party->GetSortIndex(), C.bTaken ? C.Key : 0);
        EXPECT_EQ(Warnings.Lines.empty(), C.bTaken);
        if (!C.bTaken)
        {
            // After a refusal the submenu is still open, so it is cancelled here before the next
            // round opens it again.
            ASSERT_TRUE(Sort()->Answer(-1));
        }
    }
}

TEST_F(FDaxPartySortKeysTest, TheFrameStretchesToTheRowsAndTheCursorFollowsTheRow)
{
    struct FCase
    {
        std::vector<int32> Keys;
        float Middle; // rows x 28 - 16
    };
    // The three sizes stretch the frame both ways from its authored middle of 240: nine rows give
    // 9 x 28 - 16 = 236, two give 40 and one gives 12.
    const FCase Cases[] = {{WEAPON_KEYS, 236.0f}, {{12, 13}, 40.0f}, {{12}, 12.0f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Keys.size());
        ASSERT_NE(OpenSort(C.Keys), nullptr);
        UntilOpen(Sort());
        const FDaxPartySortFrame Layout = Sort()->GetFrameLayout(int32(C.Keys.size()));
        EXPECT_FLOAT_EQ(Layout.Pitch, 28.0f) << "from the list's cells";
        EXPECT_FLOAT_EQ(Layout.AuthoredHeight, 240.0f) << "image 186's height";
        Glyphs();
        Sort()->Draw(Canvas.get());
        std::vector<FTile> Parts;
        // The frame parts are told from the other tiles by their left edge and width; the order in
        // which they were drawn, top to bottom, is kept.
        for (const FDrawnGlyph& G : Glyphs())
            if (G.X == 800.0f && G.W == 240.0f)
                Parts.push_back({G.Y, G.H});
        ASSERT_EQ(Parts.size(), 3u) << "top, middle, bottom";
        EXPECT_FLOAT_EQ(Parts[0].Y, 250.0f);
        EXPECT_FLOAT_EQ(Parts[0].Height, 12.0f);
        EXPECT_FLOAT_EQ(Parts[1].Y, 262.0f);
        EXPECT_FLOAT_EQ(Parts[1].Height, C.Middle);
        // The bottom part has to meet the end of the middle one: for nine rows 502 + (236 - 240) =
        // 498, which is also 262 + 236. For two rows both ways give 302.
        EXPECT_FLOAT_EQ(Parts[2].Y, 502.0f + (C.Middle - 240.0f)) << "the bottom moves by the extra length";
        // The shared cursor at the anchor of the row under it, while open.
        const int32 Last = int32(C.Keys.size()) - 1;
        Party->SortResult = Last;
        // Forgets the cursor requests made so far, so the last point belongs to the frame run
        // next.
        CursorPoints.clear();
        Frame();
        ASSERT_FALSE(CursorPoints.empty());
        EXPECT_FLOAT_EQ(CursorPoints.back().X, 812.0f);
        // The cursor moves down by one pitch per row: on the last of nine rows, row 8, it lies at
        // 271 + 224 = 495.
        EXPECT_FLOAT_EQ(CursorPoints.back().Y, 271.0f + 28.0f * float(Last));
        Press(CANCEL);
        CursorPoints.clear();
        Frame();
        EXPECT_TRUE(CursorPoints.empty()) << "closing: no cursor";
    }
}

// Runs on the plain sort fixture, since the texts come from the loaded sheets and not from
// generated ones. Each key is opened as a list of its own, so row 0 and the help line must both
// belong to that key.
TEST_F(FDaxPartySortTest, EveryKeyShowsItsRowAndHelpFromTheGameTreesSheets)
{
    // The labels of keys 0..31 as the menu's sheets name them.
    const struct
    {
        const char* Row;
        const char* Help;
    } Labels[DAXPARTYSORT_KEY_COUNT] = {
        {"unit_sort_default", "rsort_default"},
        {"unit_sort_hp", "rsort_hp"},
        {"unit_sort_ap", "rsort_ap"},
        {"unit_sort_initap", "rsort_initap"},
        {"unit_sort_atk", "rsort_atk"},
        {"unit_sort_mys", "rsort_mys"},
        {"unit_sort_def", "rsort_def"},
        {"unit_sort_mdef", "rsort_mdef"},
        {"unit_sort_str", "rsort_str"},
        {"unit_sort_int", "rsort_int"},
        {"unit_sort_spd", "rsort_spd"},
        {"unit_sort_employ_price", "rsort_employ_price"},
        {"item_sort_cmd_default", "isort_default"},
        {"item_sort_cmd_num", "isort_held"},
        {"item_sort_cmd_level", "isort_level"},
        {"item_sort_cmd_size", "isort_size"},
        {"item_sort_cmd_atk", "isort_atk"},
        {"item_sort_cmd_mys", "isort_mys"},
        {"item_sort_cmd_def", "isort_def"},
        {"item_sort_cmd_mdef", "isort_mdef"},
        {"item_sort_cmd_eva", "isort_eva"},
        {"item_sort_cmd_meva", "isort_meva"},
        {"item_sort_cmd_hpmax", "isort_maxhp"},
        {"item_sort_cmd_apmax", "isort_maxap"},
        {"item_sort_cmd_initap", "isort_initap"},
        {"item_sort_cmd_str", "isort_str"},
        {"item_sort_cmd_int", "isort_int"},
        {"item_sort_cmd_spd", "isort_spd"},
        {"item_sort_cmd_sell_price", "isort_sell_price"},
        {"item_sort_cmd_scrapping_price", "isort_scrapping_price"},
        {"item_sort_cmd_buy_price", "isort_buy_price"},
        {"item_sort_cmd_create_price", "isort_create_price"},
    };
    FGameTreeForTest GameTree;
    GameTree.UseTree();
    FString Error;
    UQuorPlanDataBase* Loaded = PlanData_LoadSheetSet(TEXT("JA"), &Error);
    // The tree is restored straight after the load and before its result is checked, so a failed
    // load does not leave the game tree in use.
    GameTree.RestoreTree();
    ASSERT_NE(Loaded, nullptr) << "the game tree's plan data (PlanDataContent): " << Error.ToUtf8();
    // Rooted because frames run while the sheets are in use and nothing here but a plain local
    // pointer refers to them.
    Loaded->AddToRoot();
    PlanData_SetSheetSet(Loaded);
    // A label that is not found gives an empty text, which the checks in the loop report by the
    // label's name.
    const auto Text = [](int32 Sheet, const char* Label)
    {
        FPellCodes Codes;
        return PellWindow_FindSheetText(Sheet, FString::FromUtf8(Label), Codes) ? PellMessageManager::ToPlainText(Codes)
                                                                               : FString();
    };
    for (int32 Key = 0; Key < DAXPARTYSORT_KEY_COUNT; ++Key)
    {
        SCOPED_TRACE(Key);
        const FString Row = Text(QuorPlanSheet::word_menu_command, Labels[Key].Row);
        const FString Help = Text(QuorPlanSheet::msg_active_help, Labels[Key].Help);
        // Checked before the comparison with the shown row, because two empty texts would compare
        // equal and hide a missing label.
        EXPECT_FALSE(Row.IsEmpty()) << Labels[Key].Row;
        EXPECT_FALSE(Help.IsEmpty()) << Labels[Key].Help;
        ASSERT_NE(OpenSort({Key}, Key < DAXPARTYSORT_FIRST_ITEM_KEY ? UNIT_SOUNDS : ITEM_SOUNDS), nullptr);
        EXPECT_EQ(RowText(0), Row);
        EXPECT_EQ(HelpLine(), Help);
        Press(DECIDE);
        EXPECT_EQ(Party->GetSortIndex(), Key);
    }
    // The fixture's own sheets become current again before the loaded ones lose their root, so the
    // current set is never one that may be collected.
    PlanData_SetSheetSet(Set);
    Loaded->RemoveFromRoot();
}

TEST_F(FDaxPartySortKeysTest, TheBackgroundLiesUnderTheSubmenuAndClosesWithItOnACloseAll)
{
    UDaxMenuPartyEtcPanelSubMenuSort* Open = OpenSort(WEAPON_KEYS);
    ASSERT_NE(Open, nullptr);
    UDaxMenuPartyEtcPanelSubMenuSortBg* Back = Bg();
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Open->GetLayer(), 10);
    // One layer below the submenu, so the background is drawn behind the rows.
    EXPECT_EQ(Back->GetLayer(), 9);
    UntilOpen(Open);
    Party->CloseAll();
    EXPECT_TRUE(Party->IsSortMenuClosed());
    EXPECT_EQ(Open->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(Back->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(Open->BgPanelId, -1);
    // The ids are copied while both windows exist; after the frames below the windows may be gone,
    // so they are looked up by id and not through the pointers.
    const int32 Ids[] = {Open->WindowId, Back->WindowId};
    Frames(30);
    for (int32 Id : Ids)
        EXPECT_EQ(Windows->FindWindow(Id), nullptr) << "removed once closed";
}
