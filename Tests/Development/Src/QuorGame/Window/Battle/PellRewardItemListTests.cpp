// The reward item list over party sheets laid out by a row builder: what it
// shows and in which order, its cursor and key tables, the tabs, the sort
// submenu round trip, the discard through the confirm dialog, the guidance
// line and help, and its drawing.
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellRewardItemTestKit.h"

#include "Platform/Core/Object/Package.h"
#include "Tests/Support/TestSupport.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

using namespace PellRewardItemTest;

namespace
{
// The party logic's delete and sorts, as stand-ins that change the party
// sheets as the real ones do.
// Deletes as the party logic does: the slot's globalkey becomes -1.
int32 Script_ItemDel(int32 Key, int32 Count)
{
    // The key packs the sheet number into the upper 16 bits and the row into the lower 16:
    // 0xE80002 is sheet 0xE8, row 2. The list builds its SlotKey the same way.
    const int32 Sheet = (Key >> 16) & 0xFFFF;
    const int32 Row = Key & 0xFFFF;
    const int32 Bytes = Sheet == QuorPlanSheet::t_party_equipment_weapon ? WeaponRowBytes : AccessoryRowBytes;
    // Writes go straight into the sheet's own memory, so whatever reads the row next sees the
    // change. A row that is not found leaves Held at -1.
    auto* Data = const_cast<uint8*>(PellSheet_FindRow(Sheet, Row, Bytes));
    // 1 means nothing was deleted and 0 means success, so the answer starts as a failure.
    int32 Deleted = 1;
    int32 Held = -1;
    if (Data)
        std::memcpy(&Held, Data, sizeof(Held));
    // A slot that is already empty counts as not deleted: a second call with the same key returns
    // 1. Held can differ from -1 only when Data was found, so the write below needs no null check
    // of its own.
    if (Held != -1)
    {
        const int32 None = -1;
        std::memcpy(Data, &None, sizeof(None));
        Deleted = 0;
    }
    // The row is changed before the call is recorded, so an answer forced through StandIns does
    // not bring the item back.
    return BattleStandIn("Script_ItemDel", Deleted, Key, Count);
}
// Renumbers the party rows' menu_sort_id by the plan.
void ApplySortPlan(int32 Sheet, int32 Offset, int32 Bytes)
{
    // The plan is indexed by sheet row and holds the new sort ids: {2, 0, 1} gives row 0 id 2, row
    // 1 id 0 and row 2 id 1, so row 1 is shown first. Rows past the plan's end keep their ids, and
    // an empty plan changes nothing.
    for (size_t Row = 0; Row < SortPlan().size(); ++Row)
        if (auto* Data = const_cast<uint8*>(PellSheet_FindRow(Sheet, int32(Row), Bytes)))
            std::memcpy(Data + Offset, &SortPlan()[Row], sizeof(int16));
}
// The ids are renumbered before the call returns, so a list rebuilt right after the sort already
// reads the new order.
int32 PartyWeapon_SortForMenu(int32 Mode)
{
    ApplySortPlan(QuorPlanSheet::t_party_equipment_weapon, WeaponSort, WeaponRowBytes);
    return BattleStandIn("PartyWeapon_SortForMenu", -1, Mode);
}
int32 PartyAccessory_SortForMenu(int32 Mode)
{
    ApplySortPlan(QuorPlanSheet::t_party_equipment_accessory, AccessorySort, AccessoryRowBytes);
    return BattleStandIn("PartyAccessory_SortForMenu", -1, Mode);
}

// The number given with each name is that function's parameter count and has to change with its
// signature.
BATTLE_FUNCTION_OVERRIDE(Script_ItemDel, 2)
BATTLE_FUNCTION_OVERRIDE(PartyWeapon_SortForMenu, 1)
BATTLE_FUNCTION_OVERRIDE(PartyAccessory_SortForMenu, 1)

constexpr uint8 KeyUp = 28, KeyDown = 29, KeyLeft = 30, KeyRight = 31, KeyDecide = 32, KeyCancel = 33,
                KeyPageHold = 34, KeyPageUp = 35, KeyPageDown = 36, KeySort = 41;
} // namespace

// Adds one shared party to the base fixture, for the tests that need several categories at once.
// Tests that only need a number of like items call SetBlades instead.
class PellRewardItemListTest : public FPellRewardItemTest
{
protected:
    // Weapons of every kind and an accessory set: pieces 0..5 are a blade
    // (+3), a breaker, a pole (-2), a shield, a second blade that may not
    // be thrown away, and an accessory.
    void SetMixedParty()
    {
        // A piece's index is what shows up in the item names (piece 2 becomes "W2"), and Kind 0 to
        // 3 ends up as category 1 to 4 in the list.
        SetPieces({{.Icon = 10, .Kind = 0},
                   {.Icon = 11, .Kind = 1},
                   {.Icon = 12, .Kind = 2},
                   {.Icon = 13, .Kind = 3},
                   {.Icon = 14, .Kind = 0, .bNoDiscard = true},
                   {.Icon = 15}});
        // Row 1 is empty, so from there on the row number and the piece number differ: piece 1
        // lies in row 2. Rows 0 and 5 share sort id 5 on purpose, to show how a tie is settled.
        SetWeapons({{.Piece = 0, .Level = 3, .Sort = 5},
                    {.Piece = -1},
                    {.Piece = 1, .Level = 0, .Sort = 1},
                    {.Piece = 2, .Level = -2, .Sort = 2},
                    {.Piece = 3, .Level = 1, .Sort = 0},
                    {.Piece = 4, .Level = 0, .Sort = 5}});
        // Both accessories are the same piece, so only their rows and sort ids tell them apart.
        // The empty row lies between them.
        SetAccessories({{.Piece = 5, .Sort = 1}, {.Piece = -1}, {.Piece = 5, .Sort = 0}});
    }
};

// ---------------------------------------------------------------------------
// What the list holds

TEST_F(PellRewardItemListTest, WeaponsAreReadInRowOrderWithNamesKeysAndCategories)
{
    SetMixedParty();
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    ASSERT_EQ(List->m_SourceItems.size(), 5u) << "the empty slot is left out";
    struct FExpect
    {
        const char* Name;
        int32 Slot;
        int32 Level;
        int32 Icon;
        uint8 Category;
        uint8 HelpKind;
        bool bNoDiscard;
    };
    // The slot numbers skip 1, the empty row. The three weapon kinds share help kind 1, while the
    // shield has help kind 2.
    const FExpect Expect[] = {{"W0+3", 0, 3, 10, 1, 1, false},
                              {"W1", 2, 0, 11, 2, 1, false},
                              {"W2-2", 3, -2, 12, 3, 1, false},
                              {"W3+1", 4, 1, 13, 4, 2, false},
                              {"W4", 5, 0, 14, 1, 1, true}};
    for (size_t I = 0; I < 5; ++I)
    {
        const FPellRewardItem& Item = List->m_SourceItems[I];
        SCOPED_TRACE(Expect[I].Name);
        EXPECT_EQ(PellMessageManager::ToPlainText(Item.Name).ToUtf8(), Expect[I].Name);
        // The slot key names the sheet row, so W1 in row 2 has 0xE80002. This is the key the
        // discard later hands to Script_ItemDel.
        EXPECT_EQ(Item.SlotKey, 0xE80000 | Expect[I].Slot);
        // The equipment key follows the piece, not the row. The loop index serves here because the
        // filled rows hold pieces 0 to 4 in that order.
        EXPECT_EQ(Item.EquipKey, EquipmentKeyBase | int32(I));
        EXPECT_EQ(Item.Level, Expect[I].Level);
        EXPECT_EQ(Item.IconNo, Expect[I].Icon);
        EXPECT_EQ(Item.Category, Expect[I].Category);
        EXPECT_EQ(Item.HelpKind, Expect[I].HelpKind);
        EXPECT_EQ(Item.NoDiscard, Expect[I].bNoDiscard);
    }
    // The first tab is blades: W0 and W4 share sort id 5 and keep their row order.
    EXPECT_EQ(List->m_Category, 1);
    // m_SourceItems keeps the items of every category, while the shown list holds those of the
    // current tab.
    EXPECT_EQ(Names(List), (std::vector<std::string>{"W0+3", "W4"}));
    // ItemCount stays at -1 although two rows are shown, so the size of m_Items is the count to go
    // by.
    EXPECT_EQ(List->ItemCount, -1);
    EXPECT_EQ(List->GetResult(), -1);
}

TEST_F(PellRewardItemListTest, LevelLabelsNameTheSignAndTheAbsoluteLevel)
{
    // The sign is spelled out in the label and the number carries none: -2 becomes minus_2, and 0
    // has no sign word at all.
    EXPECT_EQ(PellReward_LevelLabel(3).ToUtf8(), "eq_level_plus_3");
    EXPECT_EQ(PellReward_LevelLabel(-2).ToUtf8(), "eq_level_minus_2");
    EXPECT_EQ(PellReward_LevelLabel(0).ToUtf8(), "eq_level_0");
}

TEST_F(PellRewardItemListTest, KindsPickThePartySheet)
{
    SetMixedParty();
    struct FCase
    {
        int32 Kind;
        uint8 Category;
        std::vector<std::string> Shown;
    };
    // Kinds 1 and 2 both show the weapons and 3 the accessories under category 5. A kind without a
    // sheet, here 7, opens an empty list with category 0 rather than failing.
    const FCase Cases[] = {{1, 1, {"W0+3", "W4"}}, {2, 1, {"W0+3", "W4"}}, {3, 5, {"W5", "W5"}}, {7, 0, {}}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Kind);
        UPellRewardItemList* List = OpenList(Case.Kind);
        ASSERT_NE(List, nullptr);
        EXPECT_EQ(List->m_Category, Case.Category);
        EXPECT_EQ(Names(List), Case.Shown);
        if (Case.Kind == 3)
        {
            // Sort ids 1 and 0: the third row comes first.
            EXPECT_EQ(List->m_Items[0].SlotKey, 0xE70002);
            EXPECT_EQ(List->m_Items[0].Level, 0);
            EXPECT_EQ(List->m_Items[0].HelpKind, 3);
        }
        List->Close();
    }
}

TEST_F(PellRewardItemListTest, RebuildRereadsTheMenuOrderAndFiltersByCategory)
{
    SetMixedParty();
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    // The party sort renumbers in place: W4 before W0 now.
    Sheets.Poke<int16>(QuorPlanSheet::t_party_equipment_weapon, 5, WeaponSort, 4);
    List->m_Category = 0;
    List->CursorDown(1);
    // The sort ids are read afresh from the sheet here, while the items come from m_SourceItems as
    // they were read on opening. Category 0 filters nothing, so all five are ordered by id: W3 0,
    // W1 1, W2 2, W4 4, W0 5.
    List->RebuildList();
    EXPECT_EQ(Names(List), (std::vector<std::string>{"W3+1", "W1", "W2-2", "W4", "W0+3"}));
    // The cursor was moved to 1 before the rebuild, so these zeros show that a rebuild sends it
    // back to the first row.
    EXPECT_EQ(List->Cursor, 0);
    EXPECT_EQ(List->m_TopRow, 0);
    EXPECT_EQ(List->m_CursorRow, 0);
    List->m_Category = 4;
    List->RebuildList();
    EXPECT_EQ(Names(List), (std::vector<std::string>{"W3+1"}));
}

// ---------------------------------------------------------------------------
// Cursor and keys

TEST_F(PellRewardItemListTest, CursorMovesPageByEightRowsAndWrapOnlyFromTheEnds)
{
    struct FCase
    {
        int32 Count, Cursor, Row, Top;
        bool bDown;
        int32 Step;
        int32 ToCursor, ToRow, ToTop;
    };
    // Each start and each result keeps Cursor = Top + Row, with Row from 0 to 7. Stepping 8 down
    // from item 3 of 9 would give 11, which is cut to the last item 8; that sits on row 7, so the
    // top row is 1. A page up from item 11 on row 7 gives item 3 on row 0.
    const FCase Cases[] = {
        {9, 8, 7, 1, true, 1, 0, 0, 0},    // wrap to the first
        {9, 3, 3, 0, true, 8, 8, 7, 1},    // stops on the last
        {9, 6, 6, 0, true, 1, 7, 7, 0},    // within the page
        {9, 7, 7, 0, true, 1, 8, 7, 1},    // scrolls by one
        {5, 2, 2, 0, true, 8, 4, 4, 0},    // short list: to the last row
        {12, 3, 3, 0, false, 8, 0, 0, 0},  // to the first
        {5, 0, 0, 0, false, 1, 4, 4, 0},   // wrap, short list
        {10, 0, 0, 0, false, 1, 9, 7, 2},  // wrap, long list
        {12, 9, 0, 9, false, 1, 8, 0, 8},  // scrolls up by one
        {12, 11, 7, 4, false, 8, 3, 0, 3}, // a page up
        {0, 0, 0, 0, true, 1, 0, 0, 0},    // nothing to move
        {0, 0, 0, 0, false, 1, 0, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message()
                     << C.Count << " items, " << C.Cursor << (C.bDown ? " down " : " up ") << C.Step);
        SetBlades(C.Count);
        UPellRewardItemList* List = OpenList(1);
        ASSERT_NE(List, nullptr);
        // The three fields are set directly because some starts cannot be reached by walking down
        // from the first item: nine steps in a list of 12 end on row 7 with top row 2, not on row
        // 0 with top row 9.
        List->Cursor = C.Cursor;
        List->m_CursorRow = C.Row;
        List->m_TopRow = C.Top;
        if (C.bDown)
            List->CursorDown(C.Step);
        else
            List->CursorUp(C.Step);
        EXPECT_EQ(List->Cursor, C.ToCursor);
        EXPECT_EQ(List->m_CursorRow, C.ToRow);
        EXPECT_EQ(List->m_TopRow, C.ToTop);
        List->Close();
    }
}

TEST_F(PellRewardItemListTest, KeyTableMovesTheCursorWithItsSounds)
{
    struct FCase
    {
        const char* Name;
        int32 Count, Cursor;
        std::set<uint8> Fresh, Repeats, Holds;
        int32 ToCursor, ToRow, ToTop;
        std::vector<int32> Sounds;
    };
    // A step past either end wraps for a fresh press but stops for a repeat. A page step does not
    // wrap: page down from item 0 of 9 or more lands on item 8, on row 7 with top row 1. On an
    // empty list up still plays its sound, while down is silent.
    const FCase Cases[] = {
        {"down pressed on the last wraps", 9, 8, {KeyDown}, {}, {}, 0, 0, 0, {5}},
        {"down held on the last stays", 9, 8, {}, {KeyDown}, {}, 8, 7, 1, {}},
        {"down repeat moves", 9, 2, {}, {KeyDown}, {}, 3, 3, 0, {5}},
        {"up pressed on the first wraps", 5, 0, {KeyUp}, {}, {}, 4, 4, 0, {5}},
        {"up pressed on the first of ten", 10, 0, {KeyUp}, {}, {}, 9, 7, 2, {5}},
        {"up held on the first stays", 10, 0, {}, {KeyUp}, {}, 0, 0, 0, {}},
        {"up with the page key", 9, 5, {}, {KeyUp}, {KeyPageHold}, 0, 0, 0, {}},
        {"page up", 12, 3, {}, {KeyPageUp}, {}, 0, 0, 0, {}},
        {"page down", 12, 0, {}, {KeyPageDown}, {}, 8, 7, 1, {}},
        {"up on an empty list sounds and moves nothing", 0, 0, {KeyUp}, {}, {}, 0, 0, 0, {5}},
        {"down on an empty list does nothing", 0, 0, {KeyDown}, {}, {}, 0, 0, 0, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetBlades(C.Count);
        UPellRewardItemList* List = OpenList(1);
        ASSERT_NE(List, nullptr);
        // Walk to the start with single steps.
        for (int32 I = 0; I < C.Cursor; ++I)
            List->CursorDown(1);
        // Reading the sounds also empties the record, so the check below sees only what the keys
        // under test played.
        Played();
        Keys(C.Fresh, C.Repeats, C.Holds);
        EXPECT_EQ(List->Cursor, C.ToCursor);
        EXPECT_EQ(List->m_CursorRow, C.ToRow);
        EXPECT_EQ(List->m_TopRow, C.ToTop);
        // Sound 196 of the page moves lies past the test's cues.
        EXPECT_EQ(Played(), C.Sounds);
        List->Close();
    }
}

TEST_F(PellRewardItemListTest, KeysWaitWhileTheWeaponHelpIsBusy)
{
    SetBlades(4);
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    PellHelpTest_SetWeaponModelsLoading(Help, true);
    Keys({}, {KeyDown});
    EXPECT_EQ(List->Cursor, 0);
    // The key sent while the models were loading is dropped, not saved up. Had it been kept, the
    // next one would bring the cursor to 2 instead of 1.
    PellHelpTest_SetWeaponModelsLoading(Help, false);
    Keys({}, {KeyDown});
    EXPECT_EQ(List->Cursor, 1);
}

TEST_F(PellRewardItemListTest, ScrollOffsetEasesTowardTheTopRow)
{
    SetBlades(12);
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    List->CursorDown(8); // top row 1
    ASSERT_EQ(List->m_TopRow, 1);
    // A call without keys still runs a frame, and the easing moves on by one step per frame.
    Keys({});
    // Offsets are negative because the rows move up as the top row grows: the target is minus the
    // top row times the row pitch.
    EXPECT_FLOAT_EQ(List->m_ScrollTarget, -RowPitch);
    // Each frame covers a fifth of the distance that is left: 0.2 of a row after the first, then
    // 0.2 + 0.8 * 0.2 = 0.36 of a row after the second.
    EXPECT_FLOAT_EQ(List->m_ScrollOffset, -RowPitch * 0.2f);
    Keys({});
    EXPECT_FLOAT_EQ(List->m_ScrollOffset, -RowPitch * (0.2f + 0.8f * 0.2f));
}

TEST_F(PellRewardItemListTest, GuidanceAndHelpFollowTheCursorItem)
{
    SetMixedParty();
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(Guidance(), "pick");
    // The three numbers match W0's help kind 1, its equipment key and its level 3.
    EXPECT_EQ(PellHelpTest_Target(Help), (std::vector<int32>{1, EquipmentKeyBase | 0, 3}));
    EXPECT_EQ(PellHelpTest_UpHelps(Help), std::vector<int32>{1});
    List->CursorDown(1); // W4 may not be thrown away
    // No frame runs between the step and this check, so CursorDown itself has to refresh the
    // guidance and the help.
    EXPECT_EQ(Guidance(), "keep");
    EXPECT_EQ(Help->GetHelpTarget(), EquipmentKeyBase | 4);
    // An empty list hides the help and the cursor effect.
    List->m_Category = 3;
    // Index 2 is W2, the party's only pole. The rebuild works from m_SourceItems and does not
    // bring the erased entry back, which leaves category 3 empty.
    List->m_SourceItems.erase(List->m_SourceItems.begin() + 2);
    PellControllerJournal().clear();
    List->RebuildList();
    EXPECT_TRUE(List->m_Items.empty());
    // Without an item under the cursor the line falls back to "pick", although the last item shown
    // was one to keep.
    EXPECT_EQ(Guidance(), "pick");
    EXPECT_TRUE(PellHelpTest_UpHelps(Help).empty());
    ASSERT_NE(List->m_Cursor->m_PSComp, nullptr);
    // The effect is both stopped and hidden, since the one flag does not stand for the other.
    EXPECT_FALSE(List->m_Cursor->m_PSComp->bIsActive);
    EXPECT_FALSE(List->m_Cursor->m_PSComp->bDisp);
}

// ---------------------------------------------------------------------------
// Tabs

TEST_F(PellRewardItemListTest, WeaponTabsOfferAllFourAndStepWithHeldStopsAndFreshWraps)
{
    // Weapons only in categories 2 and 4.
    SetPieces({{.Icon = 1, .Kind = 1}, {.Icon = 2, .Kind = 3}});
    // The shield has the lowest sort id and lies in row 0, yet the list opens on tab 2: the first
    // category that holds anything counts, not the first item.
    SetWeapons({{.Piece = 1, .Sort = 0}, {.Piece = 0, .Sort = 1}});
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    UPellRewardCategoryTab* Tab = TabOf(List);
    ASSERT_NE(Tab, nullptr);
    ASSERT_EQ(Tab->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Tab->m_CurrentTab, 2);
    EXPECT_EQ(List->m_Category, 2);
    // The array is indexed by tab number. Tabs 1 to 4 are offered even where they are empty, as 1
    // and 3 are here; index 5 belongs to the accessories.
    EXPECT_EQ(Tab->m_TabPresent, (std::array<int32, 6>{0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(PellMessageManager::ToPlainText(Tab->m_Caption).ToUtf8(), "breaker");
    struct FStep
    {
        std::set<uint8> Fresh, Repeats;
        uint8 ToTab;
        std::vector<std::string> Shown;
    };
    // The steps build on one another, starting from tab 2, so changing or moving one shifts the
    // expected tab of those after it.
    const FStep Steps[] = {
        {{}, {KeyLeft}, 1, {}},      // to 1 though it is empty
        {{}, {KeyLeft}, 1, {}},      // held: stops at 1
        {{KeyLeft}, {}, 4, {"W1"}},  // fresh: wraps to 4
        {{}, {KeyRight}, 4, {"W1"}}, // held: stops at 4
        {{KeyRight}, {}, 1, {}},     // fresh: wraps to 1
        {{}, {KeyRight}, 2, {"W0"}}, {{}, {KeyRight}, 3, {}},
    };
    for (const FStep& Step : Steps)
    {
        List->CursorDown(1);
        Played();
        Keys(Step.Fresh, Step.Repeats);
        EXPECT_EQ(Tab->m_CurrentTab, Step.ToTab);
        EXPECT_EQ(List->m_Category, Step.ToTab);
        EXPECT_EQ(Names(List), Step.Shown);
        EXPECT_EQ(List->Cursor, 0) << "a step starts the list at its first row";
    }
    // A stop plays the step's sound too.
    Played();
    Keys({}, {KeyLeft});
    Keys({}, {KeyLeft});
    EXPECT_EQ(Played(), (std::vector<int32>{10, 10}));
}

TEST_F(PellRewardItemListTest, AccessoriesAreOneTabWithoutArrows)
{
    SetMixedParty();
    UPellRewardItemList* List = OpenList(3);
    ASSERT_NE(List, nullptr);
    UPellRewardCategoryTab* Tab = TabOf(List);
    ASSERT_NE(Tab, nullptr);
    EXPECT_EQ(Tab->m_CurrentTab, 5);
    EXPECT_EQ(Tab->m_TabPresent, (std::array<int32, 6>{0, 0, 0, 0, 0, 1}));
    // Fresh presses are the ones that would wrap among the weapon tabs. With a single tab they
    // change nothing and make no sound.
    Keys({KeyRight});
    Keys({KeyLeft});
    EXPECT_EQ(Tab->m_CurrentTab, 5);
    EXPECT_EQ(Played(), std::vector<int32>{});
    for (UParticleSystemComponent* Arrow : Tab->m_YajiIcon)
    {
        ASSERT_NE(Arrow, nullptr);
        EXPECT_FALSE(Arrow->IsDisp());
    }
}

// ---------------------------------------------------------------------------
// Sort submenu

TEST_F(PellRewardItemListTest, SortSubmenuOpensWithTheCategorysKindsAndAppliesTheChoice)
{
    SetBlades(3);
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    UPellRewardCategoryTab* Tab = TabOf(List);
    UPellRewardKeySignal* Signal = SignalOf(List);
    ASSERT_TRUE(Tab && Signal);
    EXPECT_TRUE(Signal->IsSortAvailable());
    List->CursorDown(2);
    Keys({KeySort});
    // The submenu is offered nine kinds, and a kind's place in this list is the mode its sort
    // gets: 12 gives 0, 15 gives 2 and 21 gives 8. Kind 13 is not among them.
    EXPECT_EQ(DaxPartyCallers_SortSetup(),
              (FDaxPartySortSetup{{206, 207, 205, 205}, 9, {12, 14, 15, 16, 17, 18, 19, 20, 21}}));
    EXPECT_FALSE(Help->IsInputOn()) << "the help takes no keys under the submenu";
    EXPECT_TRUE(List->m_ListFlags & PELLREWARDLIST_SORTING);
    EXPECT_FALSE(Signal->IsSortAvailable());
    // With the tab strip stopped as well, left and right cannot change the category under an open
    // submenu.
    EXPECT_FALSE(Tab->IsRunning());
    // The list reads no keys while the submenu is up.
    Keys({KeyUp});
    // The cursor was on the last of three blades; had the list read the key, it would now be on 1.
    EXPECT_EQ(List->Cursor, 2);
    // The player picks kind 15: the weapon sort of mode 2 renumbers the rows.
    SortPlan() = {2, 0, 1};
    // The answer is picked up on the next frame, so the sort plan has to be in place before that
    // frame runs.
    DaxPartyCallers_AnswerSort(15);
    Keys({});
    EXPECT_FALSE(List->m_ListFlags & PELLREWARDLIST_SORTING);
    ASSERT_EQ(StandIns.CountOf("PartyWeapon_SortForMenu"), 1);
    EXPECT_EQ(StandIns.CallsOf("PartyWeapon_SortForMenu")[0].Args, std::vector<int32>{2});
    // The plan {2, 0, 1} gives W0 id 2, W1 id 0 and W2 id 1, hence this order.
    EXPECT_EQ(Names(List), (std::vector<std::string>{"W1", "W2", "W0"}));
    EXPECT_EQ(List->Cursor, 0);
    EXPECT_TRUE(Signal->IsSortAvailable());
    EXPECT_TRUE(Tab->IsRunning());
    EXPECT_TRUE(Help->IsInputOn());
}

TEST_F(PellRewardItemListTest, SortKindsMapToModesAndACancelSortsNothing)
{
    SetMixedParty();
    struct FCase
    {
        int32 Kind, ListKind;
        const char* Sort;
        std::optional<int32> Mode; // none: nothing sorted
    };
    // Kinds 22 for weapons and 14 for accessories have no mode in their list, so nothing is
    // sorted, but they still count as a choice. Only -1 is a cancel.
    const FCase Cases[] = {
        {12, 1, "PartyWeapon_SortForMenu", 0},    {21, 1, "PartyWeapon_SortForMenu", 8},
        {22, 1, "PartyWeapon_SortForMenu", {}},   {12, 3, "PartyAccessory_SortForMenu", 0},
        {27, 3, "PartyAccessory_SortForMenu", 6}, {14, 3, "PartyAccessory_SortForMenu", {}},
        {-1, 3, "PartyAccessory_SortForMenu", {}}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << C.Kind << " list " << C.ListKind);
        UPellRewardItemList* List = OpenList(C.ListKind);
        ASSERT_NE(List, nullptr);
        // The sort key works from two items up, and each half of the mixed party shows exactly
        // two.
        ASSERT_GT(List->m_Items.size(), 1u);
        // Calls from the case before would otherwise be counted again.
        StandIns.Reset();
        Keys({KeySort});
        ASSERT_TRUE(List->m_ListFlags & PELLREWARDLIST_SORTING);
        // The cursor leaves the first row so that a rebuild, which resets it to 0, can be told
        // from a cancel, which does not.
        List->CursorDown(1);
        const int32 Before = List->Cursor;
        DaxPartyCallers_AnswerSort(C.Kind);
        Keys({});
        if (C.Mode)
        {
            ASSERT_EQ(StandIns.CountOf(C.Sort), 1);
            EXPECT_EQ(StandIns.CallsOf(C.Sort)[0].Args, std::vector<int32>{*C.Mode});
        }
        else
            EXPECT_EQ(StandIns.CountOf(C.Sort), 0);
        // A cancel does not rebuild; a chosen kind (sorting or not) does.
        EXPECT_EQ(List->Cursor, C.Kind == -1 ? Before : 0);
        List->Close();
    }
}

TEST_F(PellRewardItemListTest, SortKeyDoesNothingWithOneItem)
{
    SetBlades(1);
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    // A single item has no order to change, so the key guide does not offer the sort and the key
    // opens no submenu.
    EXPECT_FALSE(SignalOf(List)->IsSortAvailable());
    PellControllerJournal().clear();
    Keys({KeySort});
    EXPECT_TRUE(PellControllerJournal().empty());
    EXPECT_FALSE(List->m_ListFlags & PELLREWARDLIST_SORTING);
}

// ---------------------------------------------------------------------------
// Discard and backing out

TEST_F(PellRewardItemListTest, DiscardAskedAndAnsweredFirstDeletesTheItem)
{
    SetMixedParty();
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    Keys({KeyDecide});
    // More sounds may follow in the same frame, so only the first one is compared.
    const std::vector<int32> Sounds = Played();
    ASSERT_FALSE(Sounds.empty());
    EXPECT_EQ(Sounds[0], 6);
    UPellRewardConfirmDialog* Dialog = DialogOf(List);
    ASSERT_NE(Dialog, nullptr);
    EXPECT_NE(Dialog->GetState(), PELLWINDOW_UNOPENED);
    // The list hides rather than closes, because it has to come back if the discard falls through.
    // Its result stays at -1 until something is decided.
    EXPECT_EQ(List->GetState(), PELLWINDOW_HIDING);
    EXPECT_EQ(List->GetResult(), -1);
    // The player throws W0 away.
    UntilState(List, PELLWINDOW_HIDDEN);
    // Choice 0 is the one that discards. It is written into the dialog directly, and the list
    // reads it on the next frame.
    Dialog->m_Result = 0;
    Keys({});
    ASSERT_EQ(StandIns.CountOf("Script_ItemDel"), 1);
    EXPECT_EQ(StandIns.CallsOf("Script_ItemDel")[0].Args, (std::vector<int32>{0xE80000, 1}));
    // The slot is emptied in place, so the other rows keep their numbers and the slot keys built
    // from them stay valid.
    EXPECT_EQ(Sheets.Peek<int32>(QuorPlanSheet::t_party_equipment_weapon, 0, 0), -1);
    // The results are -1 while undecided, 0 for backing out and 1 for an item thrown away.
    EXPECT_EQ(List->GetResult(), 1);
    EXPECT_TRUE(List->IsDecided());
    EXPECT_EQ(List->m_ConfirmDialogId, -1);
    EXPECT_EQ(List->GetState(), PELLWINDOW_HIDDEN) << "the opener dismisses it";
    // Either state will do, since the dialog's closing may already be over by the time the frame
    // ends.
    EXPECT_EQ(Dialog->GetState() == PELLWINDOW_CLOSING || Dialog->GetState() == PELLWINDOW_CLOSED, true);
    // Decided: no more keys.
    Keys({KeyCancel});
    // A cancel that still got through would turn the result into 0.
    EXPECT_EQ(List->GetResult(), 1);
}

TEST_F(PellRewardItemListTest, ADiscardNotDoneReturnsToTheList)
{
    struct FCase
    {
        const char* What;
        int32 Answer;    // the confirm dialog's choice
        bool bDeleteFails;
        int32 Deletes;   // Script_ItemDel calls
    };
    // The two ways to fail differ in whether the delete is called at all, but both must drop the
    // dialog, leave the result at -1 and show the list again.
    const FCase Cases[] = {{"answered second", 1, false, 0}, {"the delete fails", 0, true, 1}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        SetMixedParty();
        StandIns.Calls.clear();
        UPellRewardItemList* List = OpenList(1);
        ASSERT_NE(List, nullptr);
        Keys({KeyDecide});
        UPellRewardConfirmDialog* Dialog = DialogOf(List);
        ASSERT_NE(Dialog, nullptr);
        UntilState(List, PELLWINDOW_HIDDEN);
        // The list has to go by the returned value: 1 is a failure even though the player chose to
        // discard.
        if (Case.bDeleteFails)
            StandIns.Fixed("Script_ItemDel", 1);
        Dialog->m_Result = Case.Answer;
        Keys({});
        EXPECT_EQ(StandIns.CountOf("Script_ItemDel"), Case.Deletes);
        EXPECT_EQ(List->m_ConfirmDialogId, -1);
        EXPECT_EQ(List->GetResult(), -1);
        EXPECT_FALSE(List->IsDecided());
        UntilOpen(List);
        EXPECT_EQ(Guidance(), "pick");
        List->Close();
        Frame();
    }
}

TEST_F(PellRewardItemListTest, ItemsThatMayNotBeThrownAwayAreRefused)
{
    SetMixedParty();
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    List->CursorDown(1); // W4
    Played();
    Keys({KeyDecide});
    // A refusal has its own sound, 7 instead of the 6 of an accepted choice, and no dialog is
    // made.
    EXPECT_EQ(Played(), std::vector<int32>{7});
    EXPECT_EQ(List->m_ConfirmDialogId, -1);
    EXPECT_EQ(List->GetState(), PELLWINDOW_OPEN);
}

TEST_F(PellRewardItemListTest, CancelBacksOutUnlessDisabled)
{
    SetMixedParty();
    for (int32 bNoCancel : {0, 1})
    {
        SCOPED_TRACE(bNoCancel);
        UPellRewardItemList* List = OpenList(1, bNoCancel);
        ASSERT_NE(List, nullptr);
        Keys({KeyCancel});
        // With cancel disabled the key leaves the list undecided at -1 instead of backing out with
        // 0.
        EXPECT_EQ(List->GetResult(), bNoCancel ? -1 : 0);
        EXPECT_EQ(List->IsDecided(), !bNoCancel);
        List->Close();
    }
}

TEST_F(PellRewardItemListTest, AClosedListGoesFromTheWindowManager)
{
    SetMixedParty();
    int32 Id = -1;
    UPellRewardItemList* List = OpenList(1, 0, &Id);
    ASSERT_NE(List, nullptr);
    List->Close();
    // The closing takes some frames, so the wait ends as soon as the id no longer leads to this
    // list, or after 120 frames. The list may be gone by then, so its pointer is only compared and
    // not followed.
    for (int32 I = 0; I < 120 && Windows->FindWindow<UPellRewardItemList>(Id) == List; ++I)
        Frame();
    EXPECT_NE(Windows->FindWindow<UPellRewardItemList>(Id), List) << "the closed list is still held";
}

TEST_F(PellRewardItemListTest, ReopenedAfterCloseTheListIsWhole)
{
    SetMixedParty();
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    // An opener that keeps its list past the close.
    List->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, false);
    // Without the flag cleared above, the window manager would let go of the list once it is
    // closed and there would be nothing to reopen.
    List->Close();
    UntilState(List, PELLWINDOW_CLOSED);
    Frame();
    EXPECT_EQ(List->m_Cursor, nullptr);
    // Closing gave up the cursor, so the reopening must build it anew. The list gets its scene
    // again first, and kind 3 shows that none of the weapons read earlier are left over.
    List->UIScene = Scene;
    List->OpenList(3, 0);
    UntilOpen(List);
    EXPECT_NE(List->m_Cursor, nullptr);
    EXPECT_EQ(Names(List), (std::vector<std::string>{"W5", "W5"}));
}

// ---------------------------------------------------------------------------
// Drawing

class PellRewardItemListDrawTest : public PellRewardItemListTest
{
protected:
    // The tiles of one drawing of the list.
    std::vector<FDrawnGlyph> Drawn(UPellRewardItemList* List)
    {
        // Reading the tiles empties the record, so this first call throws away earlier drawing and
        // the second returns just this one.
        Glyphs();
        List->Draw(Canvas.get());
        return Glyphs();
    }
    // The icon tiles, by their size.
    static std::vector<FDrawnGlyph> Icons(const std::vector<FDrawnGlyph>& Tiles)
    {
        // Size is the only mark used, so a tile of another sort with the icon's exact size would
        // be counted as an icon too.
        std::vector<FDrawnGlyph> Out;
        for (const FDrawnGlyph& T : Tiles)
            if (std::abs(T.W - IconW) < 0.01f && std::abs(T.H - IconH) < 0.01f)
                Out.push_back(T);
        return Out;
    }
    // An icon table of these numbers, each with its own texture.
    void SetIcons(UPellRewardItemList* List, std::initializer_list<int32> Numbers)
    {
        List->m_IconTable.clear();
        for (int32 N : Numbers)
        {
            const FString Name = FString::Printf(TEXT("icon_%d"), N);
            // A texture made by an earlier call is used again, so no second object of the same
            // name is built in the transient package.
            auto* Texture = FindObject<UTexture2D>(GetTransientPackage(), Name);
            if (!Texture)
            {
                Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), GetTransientPackage(),
                                                      FName(*Name));
                // Every byte is 255, which makes the texture plain white, so the colour of a drawn
                // tile comes from the list alone.
                Texture->Init(8, 8, TArray<uint8>(8 * 8 * 4, 255), false);
                Texture->UpdateResource();
            }
            List->m_IconTable.push_back({N, Texture});
        }
    }
    // The row a tile's y falls on (row 0 at the list's top).
    static int32 RowOf(float Y, float Offset)
    {
        // Taking the scroll offset away turns a screen position into an item row: at an offset of
        // -5 rows, a tile at the list's top is row 5. Floor, unlike a plain cast, puts a tile just
        // above the list on row -1 and not on row 0.
        return int32(std::floor((Y - PanelY - ListY - Offset) / RowPitch));
    }
};

TEST_F(PellRewardItemListDrawTest, AMissingIconGivesNoIcon)
{
    SetPieces({{.Icon = 10}, {.Icon = 99}, {.Icon = 11}});
    SetWeapons({{.Piece = 0, .Sort = 0}, {.Piece = 1, .Sort = 1}, {.Piece = 2, .Sort = 2}});
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    SetIcons(List, {10, 11});
    const auto Tiles = Icons(Drawn(List));
    ASSERT_EQ(Tiles.size(), 2u) << "row 1's icon 99 is not in the table";
    EXPECT_EQ(RowOf(Tiles[0].Y, 0.0f), 0);
    // The third item stays on row 2: a missing icon leaves a gap and does not pull the later ones
    // up.
    EXPECT_EQ(RowOf(Tiles[1].Y, 0.0f), 2);
}

TEST_F(PellRewardItemListDrawTest, RowsAtRestShowTheEightOfThePageAndFadeTheRest)
{
    std::vector<FPiece> Pieces(20, {.Icon = 1});
    std::vector<FSlot> Slots;
    for (int32 P = 0; P < 20; ++P)
        Slots.push_back({.Piece = P, .Sort = P});
    SetPieces(Pieces);
    SetWeapons(Slots);
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    SetIcons(List, {1});
    // Twelve single steps put the cursor on item 12, which sits on the page's last row 7, so the
    // top row is 12 - 7 = 5.
    for (int32 I = 0; I < 12; ++I)
        List->CursorDown(1); // top row 5
    ASSERT_EQ(List->m_TopRow, 5);
    // The offset is set to its resting place, as no frames run here to ease it there.
    List->m_ScrollOffset = -5.0f * RowPitch;
    // Half alpha shows that the rows take on the window's own fade and are not simply drawn
    // opaque.
    List->Color.A = 0.5f;
    const auto Tiles = Icons(Drawn(List));
    std::map<int32, float> AlphaOfRow;
    for (const FDrawnGlyph& T : Tiles)
        AlphaOfRow[RowOf(T.Y, List->m_ScrollOffset)] = T.Color.A;
    // Items 5 to 12 at the window's alpha; 4, 13 and 14 laid out but clear.
    std::map<int32, float> Expected;
    for (int32 I = 5; I <= 12; ++I)
        Expected[I] = 0.5f;
    // The whole maps are compared, so an icon drawn for any row outside 5 to 12 would fail the
    // test as well.
    EXPECT_EQ(AlphaOfRow, Expected);
}

TEST_F(PellRewardItemListDrawTest, RowsThatMayNotBeThrownAwayAreDimmedButTheCursorIsNot)
{
    SetPieces({{.Icon = 1, .bNoDiscard = true}, {.Icon = 1}});
    SetWeapons({{.Piece = 0, .Sort = 0}, {.Piece = 1, .Sort = 1}});
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    SetIcons(List, {1});
    const auto Tiles = Icons(Drawn(List));
    ASSERT_EQ(Tiles.size(), 2u);
    // Row 0 is both the item to keep and the cursor's row, so its icon is drawn at a quarter of
    // the colour while the cursor effect on it keeps the full colour.
    EXPECT_FLOAT_EQ(Tiles[0].Color.R, List->Color.R * 0.25f);
    EXPECT_FLOAT_EQ(Tiles[1].Color.R, List->Color.R);
    ASSERT_NE(List->m_Cursor->m_PSComp, nullptr);
    EXPECT_FLOAT_EQ(List->m_Cursor->m_PSComp->ComponentColour.R, List->Color.R) << "undimmed";
}

TEST_F(PellRewardItemListDrawTest, TheCursorEffectFollowsTheAnchorOfTheCursorRow)
{
    SetBlades(12);
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    List->CursorDown(9); // item 9 on screen row 7, top row 2
    List->m_ScrollOffset = -2.0f * RowPitch;
    // The cursor effect gets its target while the list is being drawn, so the checks have to come
    // after a draw.
    Drawn(List);
    const UPellCursor2D* Cursor = List->m_Cursor;
    EXPECT_NEAR(Cursor->TargetX, List->X + ListX, 0.5f);
    // The target is the screen row, not the item: item 9 lies nine rows down, and the offset of
    // two rows brings it to row 7.
    EXPECT_NEAR(Cursor->TargetY, List->Y + ListY + 7.0f * RowPitch, 0.5f);
    EXPECT_NEAR(Cursor->Rate, 1.0f, 0.5f);
}

TEST_F(PellRewardItemListDrawTest, AnEmptyListDrawsItsCaption)
{
    SetPieces({{.Icon = 1, .Kind = 3}});
    SetWeapons({{.Piece = 0, .Sort = 0}});
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    // With only a shield in the party the list opens on category 4, so the empty blade category
    // has to be set by hand.
    List->m_Category = 1;
    List->RebuildList();
    ASSERT_TRUE(List->m_Items.empty());
    const auto Tiles = Drawn(List);
    // Tiles without a character, such as plates and icons, are skipped. The caption is searched
    // for inside the joined text because other texts may be drawn along with it.
    std::u16string Text;
    for (const FDrawnGlyph& T : Tiles)
        if (T.Char)
            Text += T.Char;
    EXPECT_NE(Text.find(u"none"), std::u16string::npos);
    EXPECT_TRUE(Icons(Tiles).empty());
}

// The icon tables' textures come from a package that nothing has loaded yet:
// the package is read from its file, and a name it lacks gives no texture.
TEST(PellRewardTextureTest, TexturesLoadFromAPackageFileNotYetInMemory)
{
    const std::filesystem::path Dir = std::filesystem::path(::testing::TempDir()) / "PellRewardTextures";
    std::filesystem::create_directories(Dir);
    const TCHAR* const PackageName = TEXT("REWARD_ICONS_ON_DISK");
    {
        UPackage* Package = CreatePackage(PackageName);
        ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(TEXT("icon_key")),
                                    RF_Public | RF_Standalone);
        FString Error;
        // The file is named after the package, since the later load has only the package name and
        // the search paths to find it by.
        ASSERT_TRUE(SavePackage(Package, FString::FromUtf8((Dir / "REWARD_ICONS_ON_DISK.upk").string()), SAVE_None,
                                &Error))
            << Error.ToUtf8();
        // The package in memory has to go first, or the load could be answered from it without
        // touching the file.
        UObject::StaticDestroyObject(Package);
    }
    // The search paths are shared beyond this test, so they are kept here and put back at the end.
    const TArray<FString> Paths = GetPackageSearchPaths();
    AddPackageSearchPath(FString::FromUtf8(Dir.string()));
    // Asking for a missing texture may log warnings; they are caught and muted here to keep them
    // out of the test output.
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);

    UTexture2D* Key = PellReward_LoadTexture(PackageName, TEXT("icon_key"));
    ASSERT_NE(Key, nullptr);
    EXPECT_EQ(Key->GetName(), TEXT("icon_key"));
    // The second request must give the very same object, not a second copy read from the file.
    EXPECT_EQ(PellReward_LoadTexture(PackageName, TEXT("icon_key")), Key) << "the loaded package is kept";
    EXPECT_EQ(PellReward_LoadTexture(PackageName, TEXT("icon_missing")), nullptr);
    EXPECT_EQ(PellReward_LoadTexture(TEXT(""), TEXT("icon_key")), nullptr);

    // The reset drops the temporary directory, and the kept paths are then added back in their old
    // order, because the order decides which directory is searched first.
    ResetPackageSearchPaths();
    for (const FString& P : Paths)
        AddPackageSearchPath(P);
}
