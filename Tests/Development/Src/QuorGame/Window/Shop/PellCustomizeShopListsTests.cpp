// The create and dismantle lists, their need-item panels and the three
// category tabs, inside an open customise shop whose create, dismantle and
// strengthen panels hold the windows the lists and tabs talk to but are not
// run: the lists are driven by keys through the window manager. The game
// logic is scripted: the test writes the sheets the list-ups would fill and
// records the calls.
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCategoryTabs.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopDismantleList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"

#include "Development/Src/QuorGame/Battle/Party/Customise.h"
#include "Development/Src/QuorGame/Battle/Party/MenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpTestKit.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTitles.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

#include <gtest/gtest.h>

namespace
{
using namespace ShopKeys;
// Key numbers used beside those of ShopKeys. PAGE_HOLD is read as a held key through the IsVKeyPrs
// link, by way of the fixture's Held set; the others are handed to a frame as presses or repeats.
constexpr uint8 PAGE_HOLD = 34, PAGE_UP = 35, PAGE_DOWN = 36, TOGGLE = 37, SORT = 41;

// The customise logic as the lists call it.
struct FCustomiseScript
{
    // While this is false the overrides pass each call on to the real function. They stay
    // registered for the rest of the program, so this switch is what keeps them out of tests that
    // do not use this fixture.
    static inline bool bOn = false;
    // The calls as text, in order, such as "CreateExe(1)"; a test compares the whole vector to
    // prove that nothing else was called in between.
    static inline std::vector<std::string> Calls;
    // What the creation returns. The new entry is written to the sheet only when this is 0.
    static inline int32 CreateAnswer = 0;
    static inline int32 NewEntry = -1;            // written to t_party_common byte 12 by a creation
    static inline void (*OnExe)(int32 Row) = nullptr; // the test's change of the sheets

    // Leaves bOn alone: SetUp and TearDown switch it themselves.
    static void Reset()
    {
        Calls.clear();
        CreateAnswer = 0;
        NewEntry = -1;
        OnExe = nullptr;
    }
    static void Log(const std::string& S) { Calls.push_back(S); }
    static void Install();
    static void InstallSorts();
};

class PellCustomiseListsTest;
// The overrides and OnExe are plain function pointers, whose lambdas cannot capture anything, so
// they reach the running test through this pointer. It is null outside a test, and the creation
// override checks for that.
PellCustomiseListsTest* GCurrent = nullptr;

// The row sizes in bytes that SetRows gets. SHOP_ROW_BYTES is also the number of talk lines, since
// MakeSheets writes one line for each byte offset of the shop row.
constexpr int32 SHOP_ROW_BYTES = 72;
constexpr int32 LIST_BYTES = 52;
constexpr int32 EQUIP_BYTES = 112;
constexpr int32 EQUIPMENT_ROWS = 12;
// Row numbers in equipment_category_size. SetSize writes one of them into an equipment row, which
// decides the kind and category the lists give to that piece.
constexpr int32 SIZE_BLADE = 0, SIZE_BREAKER = 1, SIZE_POLE = 2, SIZE_SHIELD = 3, SIZE_ACCESSORY = 4;

// Packs a key: 127 in the upper 16 bits and the row in the lower 16, so Equip(2) is 127 * 65536 +
// 2 = 8323074. Material and Tool do the same with their own upper half.
int32 Equip(int32 Row)
{
    return (127 << 16) | Row;
}
int32 Material(int32 Row)
{
    return (138 << 16) | Row;
}
int32 Tool(int32 Row)
{
    return (137 << 16) | Row;
}

// The characters of an encoded text, its control codes left out.
std::u16string Str(const FPellCodes& Codes)
{
    std::u16string Out;
    // The loop has no step of its own: ReadCode and SkipCodeParameters move this position forward.
    int32 Pos = 0;
    while (Pos < int32(Codes.size()))
    {
        const uint16 Code = PellMessage_ReadCode(Codes, Pos);
        if (Code == PELLCODE_StreamEnd)
            break;
        // A control code can be followed by parameters. They have to be skipped as well, or they
        // would end up in the text as characters.
        if (PellMessage_IsControlCode(Code))
            PellMessage_SkipCodeParameters(Code, Codes, Pos);
        else
            Out += char16_t(Code);
    }
    return Out;
}

// One row for SetRecipes. The tests fill it by position as key, price, materials, sort number and
// level, so a new field in the middle would shift the values of every such list.
struct FRecipe
{
    int32 Key;
    int32 Price = 0;
    // SetRecipes has room for three of these; a fourth would not be written.
    std::vector<std::pair<int32, int32>> Materials; // key, count
    int32 Sort = 0;
    // Stored in a signed byte, so a negative level such as -2 is possible.
    int32 Level = 0;
};

// One piece the party owns. EquipRow is a plain row of equipment_data, which SetPieces packs into
// a key. The level matters for weapons alone, as the accessory rows have no place for it.
struct FPiece
{
    int32 EquipRow;
    int32 Level = 0;
    int32 Sort = 0;
};

// SetUp writes the sheets, opens a customise shop and gives its create and dismantle panels the
// windows that the lists look up. A test then changes the sheets with SetRecipes, SetPieces or
// SetBreak, opens a list with OpenCreate or OpenDismantle, and sends keys that each run one frame.
// What happened is read from the list's fields, from LineSaid, from Played and from
// FCustomiseScript::Calls.
class PellCustomiseListsTest : public FPellShopPanelsTest
{
public:
    // Public because the creation override calls it from outside the class, through GCurrent.
    void WriteNewEntry(int32 Entry) { Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, Entry); }

protected:
    void SetUp() override
    {
        UPellCustomizeShop::StaticClass();
        // The loop body does nothing. Building the list is what calls StaticClass on each class,
        // and this comes before the base SetUp.
        for (UClass* Class :
             {UPellCustomizeShopCreate::StaticClass(), UPellCustomizeShopDismantle::StaticClass(),
              UPellCustomizeShopStrengthen::StaticClass(), UPellCustomizeShopCreateList::StaticClass(),
              UPellCustomizeShopDismantleList::StaticClass(), UPellCustomizeShopCreateNeedItemList::StaticClass(),
              UPellCustomizeShopDismantleNeedItemList::StaticClass(),
              UPellCustomizeShopStrengthenNeedItemList::StaticClass(),
              UPellCustomizeShopCreateCategoryTab::StaticClass(),
              UPellCustomizeShopDismantleCategoryTab::StaticClass(),
              UPellCustomizeShopStrengthenCategoryTab::StaticClass(),
              UPellCustomizeShopStrengthenTargetList::StaticClass(),
              UPellCustomizeShopCreateKeySignal::StaticClass(), UPellCustomizeShopDismantleKeySignal::StaticClass(),
              UPellCustomizeShopCreateHaveNum::StaticClass(), UPellCustomizeShopDismantleHaveNum::StaticClass(),
              UPellSubMenuMask::StaticClass(), UDaxMenuPartyGoodsCtrl::StaticClass()})
            (void)Class;
        DaxPartyCallers_NameClasses();
        FPellShopPanelsTest::SetUp();
        // Held keys are answered from the fixture's own set, and only for the fixture's input
        // object; any other object gets false.
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        // Once, at run time: after every function of the game has registered.
        static const bool bInstalled = (FCustomiseScript::Install(), true);
        (void)bInstalled;
        // Reset comes before the switch, so that no answer or callback of an earlier test is left
        // when the overrides start to take calls.
        FCustomiseScript::Reset();
        FCustomiseScript::bOn = true;
        GCurrent = this;
        AddMenuSounds();
        // The sheets must exist before the shop is created: the shop is opened by the name of a
        // row written there.
        MakeSheets();

        Menu->CreateCustomizeShop(TEXT("CUSTOM_TST_01"));
        Shop = PellCustomise_GetShop();
        ASSERT_NE(Shop, nullptr);
        // The modes without their start: the panels hold the windows the
        // lists reach; the top window is gone so that only the lists take keys.
        Windows->DestroyWindow(Shop->m_TopWindowId);
        // The id is written into the shop, because the lists and tabs find each other by way of
        // the shop and its mode panels.
        Shop->m_CreateWindowId = Windows->CreateWindow<UPellCustomizeShopCreate>();
        Create = Shop->GetCreateWindow();
        // A fatal failure inside a helper returns from the helper only; this macro makes SetUp
        // stop as well. The inner parentheses keep the commas of the template arguments from being
        // taken as macro arguments.
        ASSERT_NO_FATAL_FAILURE(
            (FillMode<UPellCustomizeShopCreateKeySignal, UPellCustomizeShopCreateHaveNum,
                      UPellCustomizeShopCreateNeedItemList>(Create, CreateList, CreateTab)));

        Shop->m_DismantleWindowId = Windows->CreateWindow<UPellCustomizeShopDismantle>();
        Dismantle = Shop->GetDismantleWindow();
        ASSERT_NO_FATAL_FAILURE(
            (FillMode<UPellCustomizeShopDismantleKeySignal, UPellCustomizeShopDismantleHaveNum,
                      UPellCustomizeShopDismantleNeedItemList>(Dismantle, DismantleList, DismantleTab)));
        // Lets the new windows settle. The sounds and journal entries of these frames are then
        // dropped, so that a test starts from nothing.
        for (int32 I = 0; I < 5; ++I)
            Frame();
        Played();
        ClearJournal();
    }
    // The windows of a mode panel the lists reach: key signal, have-num
    // panel, need-item list, tab and list; the list and the tab take Input.
    template <class TSignal, class THaveNum, class TNeed, class TMode, class TList, class TTab>
    void FillMode(TMode* Mode, TList*& List, TTab*& Tab)
    {
        // Callers name the first three window types; the mode, list and tab types are deduced from
        // the arguments.
        ASSERT_NE(Mode, nullptr);
        Mode->m_KeySignalWindowId = Windows->CreateWindow<TSignal>();
        Mode->m_HaveNumWindowId = Windows->CreateWindow<THaveNum>();
        Mode->m_NeedItemListWindowId = Windows->CreateWindow<TNeed>();
        Mode->m_CategoryTabWindowId = Windows->CreateWindow<TTab>();
        // The ids are stored in the mode panel, which is where ModeWindow and the windows
        // themselves look them up.
        Mode->m_ListWindowId = Windows->CreateWindow<TList>();
        List = Windows->FindWindow<TList>(Mode->m_ListWindowId);
        Tab = Windows->FindWindow<TTab>(Mode->m_CategoryTabWindowId);
        ASSERT_NE(List, nullptr);
        ASSERT_NE(Tab, nullptr);
        List->PlayerInput = Input;
        Tab->PlayerInput = Input;
    }
    void TearDown() override
    {
        // Switched off first, so that calls made during the clean-up go to the real functions and
        // are not recorded.
        FCustomiseScript::bOn = false;
        FCustomiseScript::Reset();
        GCurrent = nullptr;
        // Null if SetUp stopped before the menu existed. The shop is released before the base
        // fixture takes down what it stands on.
        if (Menu)
            Menu->ReleaseCustomizeShop();
        FPellShopPanelsTest::TearDown();
    }


    static FPellCodes Word(const char16_t* Text) { return PellMessage_FromString(Text); }

public:
    // Writes all the game data the lists read, byte by byte at fixed offsets. It ends with 1000
    // money, no recipes and no pieces, so a test that opens a list without adding rows gets the
    // empty case.
    void MakeSheets()
    {
        // The keeper's lines: field at byte B names row B.
        const int32 Talk = QuorPlanSheet::msg_shop_talk_help;
        // One line for each byte offset of a shop row. Since the shop's field at byte B holds the
        // number B, the row that LineSaid returns is also the offset of the field the code read: a
        // line of 34 means the field at byte 34.
        Sheets.SetRows(Talk, 4, SHOP_ROW_BYTES);
        for (int32 Row = 0; Row < SHOP_ROW_BYTES; ++Row)
        {
            const FPellCodes Line = FCodes().Text(u"L").Code(PELLCODE_MessageEnd).C;
            Sheets.Poke<int32>(Talk, Row, 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Line.data()), Line.size())));
        }
        SheetRows(QuorPlanSheet::word_character, {{TEXT("c0"), Word(u"Gorm")}});
        const int32 ShopSheet = QuorPlanSheet::outlet_shop_ctrl_custormize;
        Sheets.SetRows(ShopSheet, SHOP_ROW_BYTES, 1);
        // The same name that SetUp passes to CreateCustomizeShop.
        Set->Sheets[size_t(ShopSheet)].Labels[0] = FName(TEXT("CUSTOM_TST_01"));
        // The fields are two bytes wide, hence the step of 2.
        for (int32 Byte = 2; Byte < SHOP_ROW_BYTES; Byte += 2)
            Sheets.Poke<int16>(ShopSheet, 0, Byte, int16(Byte));

        // Equipment: row R is named "E<R>", blade, no materials.
        Sheets.SetRows(QuorPlanSheet::equipment_category_size, 6, 5);
        // Row S carries the number S, so the SIZE constants serve both as row and as value.
        for (int32 Size = 0; Size < 5; ++Size)
            Sheets.Poke<int16>(QuorPlanSheet::equipment_category_size, Size, 4, int16(Size));
        Sheets.SetRows(QuorPlanSheet::equipment_data, EQUIP_BYTES, EQUIPMENT_ROWS);
        SheetRows(QuorPlanSheet::word_equipment,
                  {{TEXT("e0"), Word(u"E0")}, {TEXT("e1"), Word(u"E1")}, {TEXT("e2"), Word(u"E2")},
                   {TEXT("e3"), Word(u"E3")}, {TEXT("e4"), Word(u"E4")}, {TEXT("e5"), Word(u"E5")},
                   {TEXT("e6"), Word(u"E6")}, {TEXT("e7"), Word(u"E7")}, {TEXT("e8"), Word(u"E8")},
                   {TEXT("e9"), Word(u"E9")}, {TEXT("e10"), Word(u"EA")}, {TEXT("e11"), Word(u"EB")}});
        for (int32 Row = 0; Row < EQUIPMENT_ROWS; ++Row)
        {
            Sheets.Poke<int16>(QuorPlanSheet::equipment_data, Row, 0, int16(Row));
            SetSize(Row, SIZE_BLADE);
            // Four material slots of 8 bytes, at 80, 88, 96 and 104. A key of -1 marks a slot
            // without a material.
            for (int32 M = 0; M < 4; ++M)
                Sheets.Poke<int32>(QuorPlanSheet::equipment_data, Row, 80 + 8 * M, -1);
        }
        // Level texts exist for 0, +3 and -2 only. A test that uses another level needs its text
        // added here.
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("eq_level_0"), Word(u"+0")},
                   {TEXT("eq_level_plus_3"), Word(u"+3")},
                   {TEXT("eq_level_minus_2"), Word(u"-2")}});
        // Materials "MA".."MD", a tool "T0" and a monster part "X0".
        Sheets.SetRows(QuorPlanSheet::item_material, 24, 4);
        for (int32 Row = 0; Row < 4; ++Row)
            Sheets.Poke<int16>(QuorPlanSheet::item_material, Row, 0, int16(Row));
        SheetRows(QuorPlanSheet::word_item_material, {{TEXT("m0"), Word(u"MA")},
                                                      {TEXT("m1"), Word(u"MB")},
                                                      {TEXT("m2"), Word(u"MC")},
                                                      {TEXT("m3"), Word(u"MD")}});
        Sheets.SetRows(QuorPlanSheet::item_dougu, 24, 1);
        SheetRows(QuorPlanSheet::word_item_dougu, {{TEXT("t0"), Word(u"T0")}});
        Sheets.SetRows(QuorPlanSheet::item_mons, 24, 1);
        SheetRows(QuorPlanSheet::word_item_mons, {{TEXT("x0"), Word(u"X0")}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("confirm_yes"), Word(u"Yes")},
                   {TEXT("confirm_no"), Word(u"No")},
                   {TEXT("item_Category_all"), Word(u"All")},
                   {TEXT("item_Category_weapon"), Word(u"Wpn")},
                   {TEXT("weapon_category_pole"), Word(u"Pole")}});

        // The money tests are built around this amount: a price of 1000 can just be paid and 1001
        // cannot.
        SetMoney(1000);
        SetTotals(0, 0);
        // No piece was made yet; a creation writes its new entry over this.
        Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, -1);
        SetRecipes({});
        SetPieces({}, {});
    }
    void SetSize(int32 EquipRow, int32 SizeRow)
    {
        // Byte 36 of the equipment row, which refers to a row of equipment_category_size.
        Sheets.Poke<uint16>(QuorPlanSheet::equipment_data, EquipRow, 36, uint16(SizeRow));
    }
    void Wearable(std::initializer_list<int32> Keys)
    {
        // Keys are added to the ones already marked and none is taken away, so two calls with
        // different keys leave both wearable.
        for (int32 Key : Keys)
            FShopLogicScript::Wearable[Key] = 0;
    }

    // "t_customise_list" as the list-up writes it; an unused row first.
    void SetRecipes(const std::vector<FRecipe>& Rows)
    {
        const int32 Sheet = QuorPlanSheet::t_customise_list;
        // One row more than asked for, as row 0 is unused with key -1. The first recipe is
        // therefore sheet row 1, which is why creating it is logged as "CreateExe(1)".
        Sheets.SetRows(Sheet, LIST_BYTES, int32(Rows.size()) + 1);
        Sheets.Poke<int32>(Sheet, 0, 0, -1);
        for (size_t I = 0; I < Rows.size(); ++I)
        {
            const int32 Row = int32(I) + 1;
            Sheets.Poke<int32>(Sheet, Row, 0, Rows[I].Key);
            Sheets.Poke<int8>(Sheet, Row, 8, int8(Rows[I].Level));
            Sheets.Poke<int32>(Sheet, Row, 12, Rows[I].Price);
            Sheets.Poke<int32>(Sheet, Row, 48, Rows[I].Sort);
            // Slot M has its key at 16 + 8 * M and its count four bytes further on: the second
            // material is at 24 with its count at 28. All three slots are written, so that an
            // unused one reads -1.
            for (int32 M = 0; M < 3; ++M)
            {
                const bool bUsed = M < int32(Rows[I].Materials.size());
                Sheets.Poke<int32>(Sheet, Row, 16 + 8 * M, bUsed ? Rows[I].Materials[size_t(M)].first : -1);
                Sheets.Poke<uint8>(Sheet, Row, 20 + 8 * M, uint8(bUsed ? Rows[I].Materials[size_t(M)].second : 0));
            }
        }
    }
    // The party's weapon and accessory sheets; an empty row first in each.
    void SetPieces(const std::vector<FPiece>& Weapons, const std::vector<FPiece>& Accessories)
    {
        // The two sheets differ in layout. A weapon row is 196 bytes long with the level at 8 and
        // the sort number at 190; an accessory row has 8 bytes, the sort number at 4 and no level.
        const int32 W = QuorPlanSheet::t_party_equipment_weapon;
        Sheets.SetRows(W, 196, int32(Weapons.size()) + 1);
        // As with the recipes, row 0 is empty, so the first piece is entry 1.
        Sheets.Poke<int32>(W, 0, 0, -1);
        for (size_t I = 0; I < Weapons.size(); ++I)
        {
            Sheets.Poke<int32>(W, int32(I) + 1, 0, Equip(Weapons[I].EquipRow));
            Sheets.Poke<int8>(W, int32(I) + 1, 8, int8(Weapons[I].Level));
            Sheets.Poke<int16>(W, int32(I) + 1, 190, int16(Weapons[I].Sort));
        }
        const int32 A = QuorPlanSheet::t_party_equipment_accessory;
        Sheets.SetRows(A, 8, int32(Accessories.size()) + 1);
        Sheets.Poke<int32>(A, 0, 0, -1);
        for (size_t I = 0; I < Accessories.size(); ++I)
        {
            Sheets.Poke<int32>(A, int32(I) + 1, 0, Equip(Accessories[I].EquipRow));
            Sheets.Poke<int16>(A, int32(I) + 1, 4, int16(Accessories[I].Sort));
        }
    }
    // Sets what dismantling costs and returns. This belongs to the equipment row and not to one
    // piece, so it holds for all pieces of that row.
    void SetBreak(int32 EquipRow, int32 Fee, std::vector<std::pair<int32, int32>> Materials)
    {
        Sheets.Poke<int32>(QuorPlanSheet::equipment_data, EquipRow, 28, Fee);
        // All four slots are written, which clears the materials of an earlier call for the same
        // row.
        for (int32 M = 0; M < 4; ++M)
        {
            const bool bUsed = M < int32(Materials.size());
            Sheets.Poke<int32>(QuorPlanSheet::equipment_data, EquipRow, 80 + 8 * M,
                               bUsed ? Materials[size_t(M)].first : -1);
            Sheets.Poke<uint8>(QuorPlanSheet::equipment_data, EquipRow, 84 + 8 * M,
                               uint8(bUsed ? Materials[size_t(M)].second : 0));
        }
    }
    // N wearable blade recipes of price 10 and sort numbers 0...
    void FillRecipes(int32 N)
    {
        std::vector<FRecipe> Rows;
        for (int32 I = 0; I < N; ++I)
        {
            // Past twelve recipes the equipment rows repeat. The price of 10 is far below the 1000
            // money and there are no materials, so each row can be created.
            Rows.push_back({Equip(I % EQUIPMENT_ROWS), 10, {}, I});
            Wearable({Equip(I % EQUIPMENT_ROWS)});
        }
        SetRecipes(Rows);
    }
    void FillPieces(int32 N)
    {
        std::vector<FPiece> Rows;
        for (int32 I = 0; I < N; ++I)
            Rows.push_back({I % EQUIPMENT_ROWS, 0, I});
        // The accessories are emptied along with it. The fees in equipment_data stay as they were.
        SetPieces(Rows, {});
    }

protected:
    // Can be called again in the same test after the sheets have changed: the list is built anew.
    // Sounds, journal and calls of the opening are dropped, so a "ListUp" seen later is a rebuild
    // and not the first listing.
    void OpenCreate()
    {
        CreateList->CreatePanels();
        UntilOpen(CreateList);
        Played();
        ClearJournal();
        FCustomiseScript::Calls.clear();
    }
    void OpenDismantle()
    {
        DismantleList->CreatePanels();
        UntilOpen(DismantleList);
        Played();
        ClearJournal();
        FCustomiseScript::Calls.clear();
    }
    // A fresh press (down and repeating) or a repeat alone.
    void Press(uint8 Key) { Frame({Key}, 1.0f / 30.0f, {Key}); }
    void Repeat(uint8 Key) { Frame({}, 1.0f / 30.0f, {Key}); }

    // The row of msg_shop_talk_help on show, or -1 without a talk window. Because of the way
    // MakeSheets numbers the lines, the value names the shop field the line came from.
    int32 LineSaid() const { return Shop->GetTalkWindow() ? Shop->GetTalkWindow()->MessageRow : -1; }
    bool LineWaits() const { return Shop->GetTalkWindow() && Shop->GetTalkWindow()->IsWaiting(); }
    void ConfirmLine()
    {
        // At most 200 frames, so that a line which never ends fails the check below and does not
        // hang the test.
        for (int32 I = 0; I < 200 && LineWaits(); ++I)
            Frame({DECIDE});
        ASSERT_FALSE(LineWaits());
        // One more frame without keys, in which the list can see that the line has been read.
        Frame();
    }
    // Takes the id field of the mode as a member pointer, so one helper can look up any window of
    // a mode panel.
    template <class T, class M> T* ModeWindow(M* Mode, int32 M::*Id) { return Windows->FindWindow<T>(Mode->*Id); }

    template <class R> static std::vector<int32> Rows(const TArray<R>& Items)
    {
        std::vector<int32> Out;
        // Keeps only the lower half of each key, the row. Equip(0) and Tool(0) both come out as 0,
        // so a test that mixes them has to tell them apart by another field.
        for (const R& Item : Items)
            Out.push_back(Item.ItemKey & 0xFFFF);
        return Out;
    }
    // The talk select window's answer as the player gives it.
    void Answer(int32 Choice)
    {
        UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
        ASSERT_NE(Select, nullptr);
        UntilOpen(Select);
        Select->PlayerInput = Input;
        // Moves one row for each frame until the wanted answer is under the cursor, whichever
        // answer the question opened on.
        while (Select->Cursor != Choice)
            Press(Select->Cursor > Choice ? UP : DOWN);
        Press(DECIDE);
        // Runs frames until the question bits of either list differ from those that Question
        // stored. A yes may turn the confirm bit into the equip question and a no clears it; both
        // end the wait. The limit of 200 keeps an answer without effect from hanging the test.
        for (int32 I = 0; I < 200 && (CreateList->m_ListFlags & (PELLCREATE_CONFIRM | PELLCREATE_EQUIP_ASK)) ==
                                         Flags && (DismantleList->m_ListFlags & PELLDISMANTLE_CONFIRM) == DFlags;
             ++I)
            Frame();
    }
    // Must be called after the question has opened and before Answer. Stored earlier, the bits
    // would already differ and Answer would return before the choice had taken effect.
    void Question()
    {
        Flags = CreateList->m_ListFlags & (PELLCREATE_CONFIRM | PELLCREATE_EQUIP_ASK);
        DFlags = DismantleList->m_ListFlags & PELLDISMANTLE_CONFIRM;
    }
    static std::vector<std::string> Journal(const std::string& Controller)
    {
        std::vector<std::string> Out;
        for (const FString& Entry : PellControllerJournal())
        {
            const std::string S = Entry.ToUtf8();
            if (S.rfind(Controller + ".", 0) == 0)
                Out.push_back(S.substr(Controller.size() + 1));
        }
        return Out;
    }
    static void ClearJournal() { PellControllerJournal().clear(); }
    bool TabHasInput(UPellWindow* Tab) const { return Tab->IsInputEnabled(); }

public:
    UPellCustomizeShop* Shop = nullptr;
    UPellCustomizeShopCreate* Create = nullptr;
    UPellCustomizeShopDismantle* Dismantle = nullptr;
    UPellCustomizeShopCreateList* CreateList = nullptr;
    UPellCustomizeShopDismantleList* DismantleList = nullptr;
    UPellCustomizeShopCreateCategoryTab* CreateTab = nullptr;
    UPellCustomizeShopDismantleCategoryTab* DismantleTab = nullptr;
    // The keys that the IsVKeyPrs link reports as held down; the tests add to it and clear it
    // again.
    std::set<uint8> Held;
    // The bits stored by Question for the create list; DFlags holds those of the dismantle list.
    uint32 Flags = 0;
    uint32 DFlags = 0;
};

void FCustomiseScript::Install()
{
    using S = FCustomiseScript;
    // Only records the call. The sheet it would fill has been written by the test already.
    BattleFunction_Override(0, "Script_CustomiseCreate_ListUp", [](const int32*) -> int32 {
        if (!S::bOn)
            return Script_CustomiseCreate_ListUp();
        S::Log("ListUp");
        return 0;
    });
    BattleFunction_Override(1, "Script_CustomiseCreate_Exe", [](const int32* A) -> int32 {
        if (!S::bOn)
            return Script_CustomiseCreate_Exe(A[0]);
        S::Log("CreateExe(" + std::to_string(A[0]) + ")");
        // The test's change comes first and the new entry after it, in the order in which the list
        // will find them when the call returns.
        if (S::OnExe)
            S::OnExe(A[0]);
        // Written only for an answer of 0. With NewEntry at its default of -1 the creation
        // succeeds but offers no piece to equip.
        if (GCurrent && S::CreateAnswer == 0)
            GCurrent->WriteNewEntry(S::NewEntry);
        return S::CreateAnswer;
    });
    BattleFunction_Override(1, "Script_CustomiseBreak_Exe", [](const int32* A) -> int32 {
        if (!S::bOn)
            return Script_CustomiseBreak_Exe(A[0]);
        // Logs the stock key as its two halves: (232 << 16) | 2 becomes "BreakExe(232,2)".
        S::Log("BreakExe(" + std::to_string(A[0] >> 16) + "," + std::to_string(A[0] & 0xFFFF) + ")");
        if (S::OnExe)
            S::OnExe(A[0]);
        return 0;
    });
    InstallSorts();
}

// The sorts, recorded by name and argument.
#define PELL_RECORD_SORT1(Name)                                                                                \
    BattleFunction_Override(1, #Name, [](const int32* A) -> int32 {                                             \
        if (!FCustomiseScript::bOn)                                                                             \
            return Name(A[0]);                                                                                  \
        FCustomiseScript::Log(std::string(#Name) + "(" + std::to_string(A[0]) + ")");                          \
        return 0;                                                                                                \
    })
// For each name the macro registers an override under the name's text and keeps a way to the real
// function. While the script is on nothing is sorted: the order the lists show comes from the sort
// numbers that the test wrote into the sheets.
void FCustomiseScript::InstallSorts()
{
    PELL_RECORD_SORT1(CustomiseList_SortForMenu);
    PELL_RECORD_SORT1(CustomiseListWeapon_SortForMenu);
    PELL_RECORD_SORT1(CustomiseListAccessory_SortForMenu);
    PELL_RECORD_SORT1(PartyWeapon_SortForMenu);
    PELL_RECORD_SORT1(PartyAccessory_SortForMenu);
    // Written out because the macro handles sorts with one argument and this one takes two.
    BattleFunction_Override(2, "CustomiseListItem_SortForMenu", [](const int32* A) -> int32 {
        if (!FCustomiseScript::bOn)
            return CustomiseListItem_SortForMenu(A[0], A[1]);
        FCustomiseScript::Log("CustomiseListItem_SortForMenu(" + std::to_string(A[0]) + "," + std::to_string(A[1]) +
                              ")");
        return 0;
    });
}
#undef PELL_RECORD_SORT1

// ---------------------------------------------------------------------------
// Paging, the same for both lists

TEST_F(PellCustomiseListsTest, BothListsPageStopAndWrapOnAFreshPressOnly)
{
    // The cursor is the top row plus the row within the page. With 8 rows and a page of 6, the
    // last row is 2 + 5 = 7. A page down from 3 would reach 9, so it stops on 7 with the page
    // moved to top row 2.
    struct FCase
    {
        const char* Name;
        int32 Cursor, PageRow, Top;
        uint8 Key;
        bool bFresh;    // a fresh press, else a repeat alone
        bool bPageHold; // key 34 held
        int32 ExpectedCursor, ExpectedPageRow, ExpectedTop;
        // Moves by one row are expected to play 261 and moves by a page 265. In the last case the
        // page key is held, but wrapping from the first row counts as a single step and plays 261.
        std::vector<int32> Sounds;
    };
    const FCase Cases[] = {
        {"down on the last wraps to the top", 7, 5, 2, DOWN, true, false, 0, 0, 0, {261}},
        {"up on the first wraps to the last page", 0, 0, 0, UP, true, false, 7, 5, 2, {261}},
        {"a repeat stops on the first", 0, 0, 0, UP, false, false, 0, 0, 0, {}},
        {"a repeat stops on the last", 7, 5, 2, DOWN, false, false, 7, 5, 2, {}},
        {"down past the page scrolls", 5, 5, 0, DOWN, true, false, 6, 5, 1, {261}},
        {"up above the page scrolls", 2, 0, 2, UP, true, false, 1, 0, 1, {261}},
        {"a page down stops on the last", 3, 3, 0, PAGE_DOWN, false, false, 7, 5, 2, {265}},
        {"a page down from the last wraps", 7, 5, 2, PAGE_DOWN, false, false, 0, 0, 0, {265}},
        {"a page up stops on the first", 2, 2, 0, PAGE_UP, false, false, 0, 0, 0, {265}},
        {"a page up from the first wraps", 0, 0, 0, PAGE_UP, false, false, 7, 5, 2, {265}},
        {"down with the page key held stops on the last", 4, 4, 0, DOWN, true, true, 7, 5, 2, {265}},
        {"up with the page key held from the first wraps by one", 0, 0, 0, UP, true, true, 7, 5, 2, {261}},
    };
    // Both lists get 8 rows, so that the same table of cases holds for either.
    FillRecipes(8);
    FillPieces(8);
    OpenCreate();
    OpenDismantle();
    for (UPellSelectWindow* List : {static_cast<UPellSelectWindow*>(CreateList),
                                    static_cast<UPellSelectWindow*>(DismantleList)})
    {
        // One list takes keys at a time.
        const bool bCreate = List == CreateList;
        (bCreate ? DismantleList->SetDecided() : DismantleList->ClearDecided());
        (bCreate ? CreateList->ClearDecided() : CreateList->SetDecided());
        // References to the fields of the list under test, so that the loop below can set and
        // compare them the same way for both classes.
        int32& PageRow = bCreate ? CreateList->m_PageRow : DismantleList->m_PageRow;
        int32& Top = bCreate ? CreateList->m_TopRow : DismantleList->m_TopRow;
        for (const FCase& C : Cases)
        {
            // Cursor, page row and top row are set together; they must add up as the list itself
            // would leave them.
            List->Cursor = C.Cursor;
            PageRow = C.PageRow;
            Top = C.Top;
            Played();
            if (C.bPageHold)
                Held.insert(PAGE_HOLD);
            if (C.bFresh)
                Press(C.Key);
            else
                Repeat(C.Key);
            // Cleared after each case, or the page key would turn the next case's steps into page
            // moves.
            Held.clear();
            const std::string Name = std::string(bCreate ? "create: " : "dismantle: ") + C.Name;
            EXPECT_EQ(List->Cursor, C.ExpectedCursor) << Name;
            EXPECT_EQ(PageRow, C.ExpectedPageRow) << Name;
            EXPECT_EQ(Top, C.ExpectedTop) << Name;
            EXPECT_EQ(Played(), C.Sounds) << Name;
        }
    }
}

// When fewer rows are left than the cursor needs, it moves to the last one, and the top row moves
// so that no line of the page stays blank. With 7 rows and the cursor on 7 it goes to 6, and the
// top to 7 - 6 = 1 with page row 5.
TEST_F(PellCustomiseListsTest, KeepCursorStaysWithinTheRowsAfterARebuild)
{
    struct FCase
    {
        int32 Count, Cursor, PageRow, Top;
        int32 ExpectedCursor, ExpectedPageRow, ExpectedTop;
    };
    const FCase Cases[] = {
        {5, 4, 4, 0, 4, 4, 0}, // still a row: kept
        {4, 4, 4, 0, 3, 3, 0}, // the last row went: onto the new last
        {0, 2, 2, 0, 0, 0, 0}, // nothing left
        {7, 7, 5, 2, 6, 5, 1}, // a long list keeps its page full
        {9, 3, 1, 2, 3, 1, 2}, // a row above the cursor went: unchanged
    };
    for (const FCase& C : Cases)
    {
        // Copies, because the function changes the three values in place.
        int32 Cursor = C.Cursor, PageRow = C.PageRow, Top = C.Top;
        PellCustomise_KeepCursor(C.Count, Cursor, PageRow, Top);
        EXPECT_EQ(std::vector<int32>({Cursor, PageRow, Top}),
                  std::vector<int32>({C.ExpectedCursor, C.ExpectedPageRow, C.ExpectedTop}))
            << C.Count << " rows, cursor " << C.Cursor;
    }
}

// A row keeps full alpha up to half a row (20) beyond a line and fades to 0 over the next 20. A
// centre of 70 is 30 above the top line at 100: (40 - 30) / 20 = 0.5. At 60 it is a whole row away
// and gives 0.
TEST_F(PellCustomiseListsTest, RowsFadeOverHalfARowPastThePageEdges)
{
    // Lines: top 100, bottom 300, rows of 40, window alpha 1.
    const struct
    {
        float Centre, Alpha;
    } Cases[] = {{100.0f, 1.0f}, {200.0f, 1.0f}, {300.0f, 1.0f}, {90.0f, 1.0f}, {80.0f, 1.0f},
                 {70.0f, 0.5f},  {60.0f, 0.0f},  {310.0f, 1.0f}, {330.0f, 0.5f}, {340.0f, 0.0f}};
    for (const auto& C : Cases)
        EXPECT_FLOAT_EQ(PellCustomise_RowAlpha(C.Centre, 100.0f, 300.0f, 40.0f, 1.0f), C.Alpha) << C.Centre;
    // The window's alpha caps every row.
    EXPECT_FLOAT_EQ(PellCustomise_RowAlpha(200.0f, 100.0f, 300.0f, 40.0f, 0.3f), 0.3f);
    // The window's alpha is a ceiling and not a factor: this row's own 0.5 becomes 0.3 and not
    // 0.15.
    EXPECT_FLOAT_EQ(PellCustomise_RowAlpha(70.0f, 100.0f, 300.0f, 40.0f, 0.3f), 0.3f);
}

// ---------------------------------------------------------------------------
// The create list

TEST_F(PellCustomiseListsTest, CreateRecordsCarryNameLevelKindMaterialsAndWearability)
{
    // Equipment is a blade unless its size is changed, so this makes one of each: row 0 stays a
    // blade, row 1 is a shield and row 2 an accessory.
    SetSize(1, SIZE_SHIELD);
    SetSize(2, SIZE_ACCESSORY);
    FShopLogicScript::Held[Material(0)] = 4;
    SetRecipes({{Equip(0), 50, {{Material(0), 2}, {Material(1), 1}}, 3, 3},
                {Equip(1), 20, {}, 1, 0},
                {Equip(2), 30, {}, 2, -2},
                {Tool(0), 5, {{Material(0), 1}}, 1}});
    Wearable({Equip(0)});
    OpenCreate();

    ASSERT_EQ(CreateList->m_AllItems.size(), 4u);
    const FPellCreateItem& Sword = CreateList->m_AllItems[0];
    EXPECT_EQ(Str(Sword.Name), u"E0+3");
    // The recipe's row in the sheet, which starts at 1 after the unused row. This is the number
    // that a creation passes on.
    EXPECT_EQ(Sword.ListRow, 1);
    EXPECT_EQ(Sword.Level, 3);
    EXPECT_EQ(Sword.HelpKind, 1);
    EXPECT_EQ(Sword.EquipClass, 1);
    EXPECT_TRUE(Sword.bCanEquip);
    ASSERT_EQ(Sword.Materials.size(), 2u);
    EXPECT_EQ(Str(Sword.Materials[0].Name), u"MA");
    EXPECT_EQ(Sword.Materials[0].Count, 2);
    EXPECT_EQ(Sword.Materials[0].Held, 4);
    // No held number was set for the second material, which must read as 0 and not drop the
    // material from the list.
    EXPECT_EQ(Sword.Materials[1].Held, 0);
    EXPECT_EQ(CreateList->m_AllItems[1].HelpKind, 2);
    EXPECT_EQ(CreateList->m_AllItems[1].EquipClass, 4);
    EXPECT_FALSE(CreateList->m_AllItems[1].bCanEquip);
    EXPECT_EQ(Str(CreateList->m_AllItems[2].Name), u"E2-2");
    EXPECT_EQ(CreateList->m_AllItems[2].HelpKind, 3);
    EXPECT_EQ(Str(CreateList->m_AllItems[3].Name), u"T0") << "an item gets no level text";
    EXPECT_EQ(CreateList->m_AllItems[3].HelpKind, 4);
    // Category 0 by sort number, equal numbers in sheet order.
    EXPECT_EQ(Rows(CreateList->m_ShownItems), (std::vector<int32>{1, 0, 2, 0}));
    // Rows gives 0 for the tool as well as for the first blade. The help kind 4 shows that the
    // tool is the one in second place: it shares sort number 1 with the shield and comes later in
    // the sheet.
    EXPECT_EQ(CreateList->m_ShownItems[1].HelpKind, 4);
    // The weapon tab takes weapons and shields.
    CreateList->m_Category = 1;
    CreateList->RefreshRows(1);
    EXPECT_EQ(Rows(CreateList->m_ShownItems), (std::vector<int32>{1, 0}));
}

TEST_F(PellCustomiseListsTest, CreatableAtExactMaterialsAndMoneyOneShortDims)
{
    // The recipe needs 3 of the material and the money is 1000, so the cases lie right at the
    // limit and one beyond it.
    struct FCase
    {
        const char* Name;
        int32 Held;
        int32 Price;
        bool bCreatable;
        int32 Line;
        std::vector<int32> DecideSounds;
    };
    const FCase Cases[] = {
        {"exact materials and money", 3, 1000, true, 34, {262}},
        {"one material short", 2, 1000, false, 44, {263}},
        {"price one above the money", 3, 1001, false, 46, {263}},
        {"both short: the material line wins", 2, 1001, false, 44, {263}},
    };
    for (const FCase& C : Cases)
    {
        FShopLogicScript::Held[Material(0)] = C.Held;
        SetRecipes({{Equip(0), C.Price, {{Material(0), 3}}}});
        Wearable({Equip(0)});
        OpenCreate();
        EXPECT_EQ(CreateList->IsCreatable(CreateList->m_ShownItems[0]), C.bCreatable) << C.Name;
        EXPECT_EQ(LineSaid(), C.Line) << C.Name;
        Press(DECIDE);
        // Compares the first sound only; anything played after it while the question opens is not
        // part of this test.
        EXPECT_EQ(Played().front(), C.DecideSounds.front()) << C.Name;
        EXPECT_EQ((CreateList->m_ListFlags & PELLCREATE_CONFIRM) != 0, C.bCreatable) << C.Name;
        // Answered with no, so that the next case does not start with a question still open.
        if (C.bCreatable)
        {
            Question();
            Answer(1);
        }
    }
}

TEST_F(PellCustomiseListsTest, TheStockTestComesBeforeTheCreatableTest)
{
    SetSize(2, SIZE_ACCESSORY);
    struct FCase
    {
        const char* Name;
        int32 Key;
        // What the party owns before the press. Weapons and shields share a limit of 100,
        // accessories have 50 and a single item 100. The rows that expect -1 also fill up another
        // kind, to show that one kind's limit does not block another.
        int16 Equipment, Accessories;
        int32 ItemsHeld;
        int32 Price;
        int32 Line; // -1: the confirmation opens
    };
    const FCase Cases[] = {
        {"100 weapons and shields, dimmed row", Equip(0), 100, 0, 0, 5000, 48},
        {"99 weapons and shields", Equip(0), 99, 0, 0, 10, -1},
        {"50 accessories", Equip(2), 0, 50, 0, 10, 52},
        {"49 accessories", Equip(2), 100, 49, 0, 10, -1},
        {"100 of the item", Tool(0), 0, 0, 100, 10, 48},
        {"99 of the item", Tool(0), 100, 50, 99, 10, -1},
    };
    for (const FCase& C : Cases)
    {
        SetTotals(C.Equipment, C.Accessories);
        FShopLogicScript::Held[Tool(0)] = C.ItemsHeld;
        SetRecipes({{C.Key, C.Price, {}}});
        OpenCreate();
        // Lets the tab take keys, so that the checks can see its input go off while the line waits
        // and come back afterwards.
        CreateTab->StatusBits |= PELLWINDOW_STATUS_RUNNING;
        Press(DECIDE);
        if (C.Line >= 0)
        {
            // In the first case the price of 5000 is also too high. That the line is 48 and not 46
            // shows that the stock is tested first.
            EXPECT_EQ(LineSaid(), C.Line) << C.Name;
            EXPECT_TRUE(LineWaits()) << C.Name;
            EXPECT_FALSE(CreateTab->IsInputEnabled()) << C.Name;
            EXPECT_EQ(Played(), std::vector<int32>{263}) << C.Name;
            EXPECT_FALSE(CreateList->m_ListFlags & PELLCREATE_CONFIRM) << C.Name;
            ConfirmLine();
            // The press that confirmed the line restores the list's line and
            // the tab (in that frame, or at the next press when the list
            // ticked first), and opens nothing.
            if (Shop->HasTalkFlag(PELLCUSTOMISE_TALK_CONFIRM))
                Press(DECIDE);
            EXPECT_FALSE(CreateList->m_ListFlags & PELLCREATE_CONFIRM) << C.Name;
            // The line for the row under the cursor comes back, which depends on the price: 5000
            // is more than the 1000 money and gives 46, while 10 gives 34.
            EXPECT_EQ(LineSaid(), C.Price > 1000 ? 46 : 34) << C.Name;
            EXPECT_TRUE(CreateTab->IsInputEnabled()) << C.Name;
            EXPECT_FALSE(Shop->HasTalkFlag(PELLCUSTOMISE_TALK_CONFIRM)) << C.Name;
        }
        else
        {
            EXPECT_TRUE(CreateList->m_ListFlags & PELLCREATE_CONFIRM) << C.Name;
            Question();
            Answer(1);
        }
    }
}

TEST_F(PellCustomiseListsTest, ConfirmOpensOnNoAndEquipNowOnYes)
{
    FShopLogicScript::Held[Material(0)] = 5;
    SetRecipes({{Equip(0), 100, {{Material(0), 2}}}});
    Wearable({Equip(0)});
    OpenCreate();
    Press(DECIDE);
    UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
    ASSERT_NE(Select, nullptr);
    EXPECT_EQ(Select->Cursor, 1) << "the confirmation opens on confirm_no";
    EXPECT_EQ(LineSaid(), 36);
    EXPECT_TRUE(Shop->IsConfirmFlash());

    // Must be set before the yes, because the override writes it to the sheet during the creation.
    // An entry other than the default -1 is what brings up the equip question.
    FCustomiseScript::NewEntry = (232 << 16) | 4;
    Question();
    Answer(0);
    EXPECT_EQ(FCustomiseScript::Calls, (std::vector<std::string>{"CreateExe(1)"}));
    EXPECT_TRUE(CreateList->m_ListFlags & PELLCREATE_EQUIP_ASK);
    EXPECT_EQ(Select->Cursor, 0) << "the equip-now question opens on confirm_yes";
    EXPECT_EQ(LineSaid(), 40);
    // The materials are spent in the need-item panel before any rebuild.
    auto* Need = ModeWindow<UPellCustomizeShopCreateNeedItemList>(Create, &UPellCustomizeShopCreate::m_NeedItemListWindowId);
    ASSERT_EQ(Need->m_Item.Materials.size(), 1u);
    // The panel subtracts by itself: 5 held less the 2 used leaves 3, although the scripted number
    // is still 5.
    EXPECT_EQ(Need->m_Item.Materials[0].Held, 3);

    // Stored anew, since the bits have changed from the confirmation to the equip question.
    Question();
    Answer(0);
    // The party's goods screen on the piece made; it hands the shop back.
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    // Answer runs frames, so by now the goods screen may be open or may have closed the menu
    // already; both are accepted.
    EXPECT_EQ(Party->GoodsCtrlId > 0 || !Party->IsOpen(), true);
    for (int32 I = 0; I < 5 && Party->IsOpen(); ++I)
        Frame();
    EXPECT_FALSE(Party->IsOpen()) << "the goods screen closed the menu";
    // The list needs a frame of its own to notice that the party menu has closed.
    Frame();
    EXPECT_FALSE(CreateList->m_ListFlags & PELLCREATE_PARTY);
    EXPECT_EQ(LineSaid(), 34);
    EXPECT_FALSE(CreateList->IsDecided());
}

TEST_F(PellCustomiseListsTest, TheShopWaitsHiddenWhileThePartyMenuIsOpenAndNoRebuildsAtOnce)
{
    SetRecipes({{Equip(0), 100, {}}, {Equip(1), 100, {}}});
    Wearable({Equip(0), Equip(1)});
    // Both answers go through the same checks at the end: after yes and after no, the list must be
    // back in the same state.
    struct FCase
    {
        const char* Name;
        int32 EquipAnswer;
    };
    for (const FCase& C : {FCase{"equip now", 0}, FCase{"not now", 1}})
    {
        OpenCreate();
        FCustomiseScript::NewEntry = (232 << 16) | 1;
        // Puts the new weapon into the party as entry 1, matching NewEntry above; the goods screen
        // looks for it there.
        DaxPartyCallers_StockWeapon(1, 0); // the piece made
        Press(DECIDE);
        Question();
        Answer(0);
        ASSERT_TRUE(CreateList->m_ListFlags & PELLCREATE_EQUIP_ASK) << C.Name;
        UDaxMenuParty* Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr);
        Question();
        if (C.EquipAnswer == 0)
        {
            // Yes, taken by the list alone: the goods screen it opens has not
            // run yet, and the player stays on it.
            UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
            ASSERT_NE(Select, nullptr);
            UntilOpen(Select);
            Select->Cursor = 0;
            // Decided by hand and followed by a tick of the list alone. A whole frame through
            // Answer would also run the party menu, and its opening could not be looked at by
            // itself.
            Select->SetDecided();
            CreateList->Tick(1.0f / 30.0f);
            EXPECT_TRUE(Party->IsOpen()) << C.Name;
            UDaxMenuPartyGoodsCtrl* Goods = Party->GetGoodsCtrl();
            ASSERT_NE(Goods, nullptr) << "the goods screen on the piece made";
            for (int32 I = 0; I < 5; ++I)
                Frame();
            EXPECT_TRUE(CreateList->m_ListFlags & PELLCREATE_PARTY) << C.Name;
            EXPECT_FALSE(CreateList->IsActive()) << "the list is hidden";
            EXPECT_FALSE(Shop->GetTalkWindow()->IsActive()) << "so is the keeper's window";
            ASSERT_EQ(Party->GetGoodsCtrl(), Goods);
            EXPECT_EQ(Goods->CurrentState, DAXPARTYGOODS_STATE_SLOT) << "the slot choice";
            ASSERT_NE(Goods->GetCursorEntry(), nullptr);
            EXPECT_EQ(Goods->GetCursorEntry()->SourceRow, 1) << "the piece made under the cursor";
            Press(CANCEL); // at the slot choice: the goods screen hands the shop back
            for (int32 I = 0; I < 5 && Party->IsOpen(); ++I)
                Frame();
            EXPECT_FALSE(Party->IsOpen());
            Frame();
        }
        else
        {
            Answer(C.EquipAnswer);
            EXPECT_FALSE(Party->IsOpen()) << C.Name;
        }
        EXPECT_FALSE(CreateList->m_ListFlags & (PELLCREATE_EQUIP_ASK | PELLCREATE_PARTY)) << C.Name;
        EXPECT_FALSE(CreateList->IsDecided()) << C.Name;
        EXPECT_EQ(LineSaid(), 34) << C.Name;
        EXPECT_TRUE(CreateTab->IsInputEnabled()) << C.Name;
        UntilOpen(CreateList);
        // The same for both answers: one creation and one rebuild, with no second listing after
        // the party menu has closed.
        EXPECT_EQ(FCustomiseScript::Calls, (std::vector<std::string>{"CreateExe(1)", "ListUp"})) << C.Name;
    }
}

TEST_F(PellCustomiseListsTest, ACategoryWithoutRowsMovesNothingAndDecidesNothing)
{
    FillRecipes(2);
    OpenCreate();
    // FillRecipes makes blades only, so this category is empty while the list itself still has
    // rows.
    CreateList->m_Category = 3;
    CreateList->RefreshRows(1);
    EXPECT_TRUE(CreateList->m_ShownItems.empty());
    EXPECT_EQ(LineSaid(), 34);
    UPellWindow* Need = ModeWindow<UPellWindow>(Create, &UPellCustomizeShopCreate::m_NeedItemListWindowId);
    // Without a row under the cursor there is nothing to show, so the panel with the needed items
    // closes by itself.
    UntilState(Need, PELLWINDOW_HIDDEN);
    EXPECT_FALSE(Need->IsActive());
    ClearJournal();
    // A step, a page move and a decision, one after the other; none may move the cursor, open the
    // question or play a sound.
    Press(DOWN);
    Repeat(PAGE_DOWN);
    Press(DECIDE);
    EXPECT_EQ(CreateList->Cursor, 0);
    EXPECT_FALSE(CreateList->m_ListFlags & PELLCREATE_CONFIRM);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(PellHelpTest_UpHelps(Menu->GetHelpMenu()).empty()) << "the help follows the empty row";
}

TEST_F(PellCustomiseListsTest, ACreationWithoutAPieceToOfferRebuildsAndKeepsTheCursorOnARow)
{
    FillRecipes(3);
    OpenCreate();
    Press(DOWN);
    Press(DOWN);
    // The checks further down mean something only if the cursor really stands on the row that is
    // about to go.
    ASSERT_EQ(CreateList->Cursor, 2);
    // The creation uses up the last recipe.
    FCustomiseScript::OnExe = [](int32) { GCurrent->SetRecipes({{Equip(0), 10, {}, 0}, {Equip(1), 10, {}, 1}}); };
    Press(DECIDE);
    Question();
    Answer(0);
    EXPECT_FALSE(CreateList->m_ListFlags & (PELLCREATE_CONFIRM | PELLCREATE_EQUIP_ASK));
    ASSERT_EQ(CreateList->m_ShownItems.size(), 2u);
    // The cursor was on row 2 of 3, and with 2 rows left it moves to the new last row, 1. As
    // NewEntry is -1, no equip question comes between the creation and the rebuild.
    EXPECT_EQ(CreateList->Cursor, 1);
    EXPECT_EQ(CreateList->m_PageRow, 1);
    EXPECT_NE(CreateList->GetCursorItem(), nullptr);
    EXPECT_FALSE(CreateList->IsDecided());
    Press(DOWN);
    EXPECT_EQ(CreateList->Cursor, 0) << "down from the new last row wraps";
}

TEST_F(PellCustomiseListsTest, ConfirmNoAndCancel)
{
    FillRecipes(2);
    OpenCreate();
    Press(DECIDE);
    Question();
    Answer(1);
    EXPECT_FALSE(CreateList->IsDecided());
    EXPECT_TRUE(FCustomiseScript::Calls.empty()) << "no creation";
    EXPECT_FALSE(Shop->IsConfirmFlash());
    // Drops the sounds of the question, so that the cancel sound is the only one left to compare.
    Played();
    Press(CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{264});
    // The list reports -1 once the player leaves it.
    EXPECT_EQ(CreateList->GetResult(), -1);
}

TEST_F(PellCustomiseListsTest, ToggleHidesAndShowsTheRowsTheHeroCannotEquip)
{
    SetRecipes({{Equip(0), 10, {}, 0}, {Equip(1), 10, {}, 1}, {Tool(0), 10, {}, 2}});
    Wearable({Equip(0)});
    OpenCreate();
    // The last 0 is the tool, since Rows shows the lower half of the key.
    EXPECT_EQ(Rows(CreateList->m_ShownItems), (std::vector<int32>{0, 1, 0}));
    EXPECT_TRUE(CreateList->m_ListFlags & PELLCREATE_UNEQUIPPABLE);
    Press(TOGGLE);
    EXPECT_EQ(Played(), std::vector<int32>{13});
    // Only the second blade goes. The tool was not marked wearable either, yet it stays: the
    // filter is about equipment.
    EXPECT_EQ(Rows(CreateList->m_ShownItems), (std::vector<int32>{0, 0}));
    Press(TOGGLE);
    EXPECT_EQ(Rows(CreateList->m_ShownItems), (std::vector<int32>{0, 1, 0}));
    // Every row equippable: the key does nothing.
    Wearable({Equip(1)});
    // The rows are rebuilt so that the list sees the newly wearable key. With nothing left to
    // hide, the toggle must stay silent.
    CreateList->RefreshRows(1);
    Played();
    Press(TOGGLE);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PellCustomiseListsTest, TheSortMenuOffersTheCategorysChoicesAndSortsByThem)
{
    FillRecipes(3);
    OpenCreate();
    CreateList->m_Category = 1;
    CreateList->RefreshRows(1);
    // Moves the cursor off the first row, so that the cursor of 0 after the sort proves a reset.
    Press(DOWN);
    Played();
    Press(SORT);
    EXPECT_EQ(Played(), std::vector<int32>{290});
    // What the list handed to the party's sort menu when the key was pressed.
    const FDaxPartySortSetup Sort = DaxPartyCallers_SortSetup();
    EXPECT_EQ(Sort.Sounds, (std::vector<int32>{206, 207, 205, 205}));
    EXPECT_EQ(Sort.Rows, 10);
    ASSERT_EQ(Sort.Keys.size(), 10u);
    EXPECT_EQ(Sort.Keys.back(), 31);
    EXPECT_TRUE(Shop->IsSubMenuOpen());
    // The party menu answers "attack" (16): the weapon sort 3; the sheet's
    // new numbers put the last row first.
    Sheets.Poke<int32>(QuorPlanSheet::t_customise_list, 3, 48, -1);
    // Sheet row 3, the third recipe, now has -1, which is below the 0 and 1 of the others, so it
    // is expected first: 2, 0, 1.
    DaxPartyCallers_AnswerSort(16);
    Frame();
    EXPECT_FALSE(Shop->IsSubMenuOpen());
    EXPECT_EQ(FCustomiseScript::Calls.back(), "CustomiseListWeapon_SortForMenu(3)");
    EXPECT_EQ(Rows(CreateList->m_ShownItems), (std::vector<int32>{2, 0, 1}));
    EXPECT_EQ(CreateList->Cursor, 0);
    // One row: no sort menu.
    FillRecipes(1);
    // Opened again with a single row; the sort key then does nothing, not even play a sound.
    OpenCreate();
    Press(SORT);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PellCustomiseListsTest, NothingToCreateEndsTheListOnceTheLineIsRead)
{
    // SetUp left the recipes empty, so the list opens with nothing to show.
    OpenCreate();
    EXPECT_EQ(LineSaid(), 8);
    EXPECT_TRUE(LineWaits());
    // While the keeper's line waits the result is -2, and it becomes -1 once the line is read, so
    // the caller keeps the list until then.
    EXPECT_EQ(CreateList->GetResult(), -2);
    ConfirmLine();
    EXPECT_EQ(CreateList->GetResult(), -1);
}

// A small list layout: rows of 40 in list 5 at (20, 40) of root 1 at
// (100, 100); images of 12 texels so that only the prices are 16 x 16 digit
// tiles.
UUIScene* ImportListScene()
{
    using namespace ShopScene;
    // One row of the list. The first number of each part is the widget's id, by which the list
    // finds it; 11 is the price, at 300 from the left with six digits.
    const std::string Row = Panel(6, 0, 0, 10, 10) + Image(8, 0, 0, 560, 40) + Image(13, 0, 0, 12, 12) +
                            Box(12, 40, 0) + Digits(11, 300, 0, 6) + Image(10, 420, 0, 12, 12) +
                            Vfx(77, 500, 0, 20, 20);
    const std::string Text =
        Scene("ui_list_test", Panel(1, 100, 100, 600, 400,
                                    Image(18, 0, 0, 600, 12) + List(5, 20, 40, 560, 40, 12, Row) +
                                        Label(19, 10, 10, "lbl_empty")));
    TArray<UUIScene*> Scenes;
    FString Error;
    // A non-fatal check, as a fatal one cannot be used in a function that returns a value. The
    // caller stops on the null pointer returned below.
    EXPECT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(Text), TEXT("LISTTEST"), Scenes, Error))
        << Error.ToUtf8();
    if (Scenes.empty())
        return nullptr;
    // Works out the positions; the expected tile coordinates rely on it.
    Scenes.front()->UpdateLayout();
    return Scenes.front();
}

TEST_F(PellCustomiseListsTest, CreateRowsDrawTheirPriceDimmedWhenNotCreatableAndOnlyThePageAtRest)
{
    UUIScene* Scene = ImportListScene();
    ASSERT_NE(Scene, nullptr);
    FillRecipes(10);
    OpenCreate();
    CreateList->UIScene = Scene;
    CreateList->ChildWidgets.clear(); // the widgets of the new layout
    CreateList->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Without names: the text pass would take the tiles away from the canvas.
    for (int32 I = 0; I < 10; ++I)
    {
        // Row 1 costs 2000, more than the 1000 money, and is the one to be dimmed. The other
        // prices differ from row to row, so a number also tells which row was drawn.
        CreateList->m_ShownItems[size_t(I)].Price = I == 1 ? 2000 : 10 + I;
        CreateList->m_ShownItems[size_t(I)].Name.clear();
    }
    // Makes sure that the list has found the price widget of the new layout, as without it no
    // price would be drawn at all.
    ASSERT_NE(CreateList->FindChildWidget(11), nullptr);
    ASSERT_TRUE(CreateList->IsActive());
    // The price column's tiles (the scroll bar draws beside it).
    const auto Prices = [](const std::vector<FTile>& All)
    {
        // Picks tiles by place and size. The price starts at 20 + 300 = 320 and has at most six
        // tiles of 16, so it ends at 416.
        std::vector<FTile> Out;
        for (const FTile& T : All)
            if (T.X >= 320.0f && T.X < 420.0f && T.W == 16.0f && T.H == 16.0f)
                Out.push_back(T);
        return Out;
    };
    // Drops the tiles recorded so far, so that the next call returns those of this Draw only.
    Tiles();
    CreateList->Draw(Canvas.get());
    std::vector<FTile> Drawn = Prices(Tiles());
    EXPECT_EQ(Numbers(Drawn), (std::vector<std::string>{"10", "2000", "12", "13", "14", "15"}))
        << "the six page rows; the row below stays out";
    // There is one tile for each digit: 0 and 1 are "10", 2 to 5 are "2000", and 6 is the first of
    // "12". Tiles 0, 2 and 6 therefore stand for rows 0, 1 and 2.
    ASSERT_GE(Drawn.size(), 7u);
    EXPECT_NEAR(Drawn[2].Color.R, Drawn[0].Color.R * 0.25f, 0.01f) << "a row short of money is dimmed";
    EXPECT_NEAR(Drawn[6].Color.R, Drawn[0].Color.R, 0.01f);
    EXPECT_FLOAT_EQ(Drawn[0].Color.A, 1.0f);

    // At rest on the second page: rows 2 to 7; the rows just above and below draw nothing.
    CreateList->Cursor = 7;
    CreateList->m_PageRow = 5;
    CreateList->m_TopRow = 2;
    // The offset is the top row times the row height, negative: 2 rows of 40 give -80. Offset and
    // target are equal, so the list is at rest.
    CreateList->m_ScrollOffset = CreateList->m_ScrollTarget = -2.0f * 40.0f;
    CreateList->Draw(Canvas.get());
    EXPECT_EQ(Numbers(Prices(Tiles())), (std::vector<std::string>{"12", "13", "14", "15", "16", "17"}));
    // On the way back up: the row coming in fades in linearly.
    CreateList->m_ScrollOffset = -1.4f * 40.0f;
    CreateList->Draw(Canvas.get());
    Drawn = Prices(Tiles());
    const std::vector<std::string> Moving = Numbers(Drawn);
    ASSERT_FALSE(Moving.empty());
    EXPECT_EQ(Moving.front(), "2000");
    EXPECT_NEAR(Drawn.front().Color.A, 0.2f, 1e-3f);
}

// ---------------------------------------------------------------------------
// The dismantle list

TEST_F(PellCustomiseListsTest, DismantleRecordsReadAllFourMaterialsAndSkipTheUnbreakable)
{
    SetSize(1, SIZE_SHIELD);
    SetSize(2, SIZE_POLE);
    // Four materials with different counts: a record that stopped after three, as many as a recipe
    // has, would fail the size check below.
    SetBreak(0, 40, {{Material(0), 1}, {Material(1), 2}, {Material(2), 3}, {Material(3), 4}});
    SetBreak(4, 10, {{Material(0), 1}});
    Sheets.Poke<uint8>(QuorPlanSheet::equipment_data, 3, 33, 1); // cannot be dismantled
    FShopLogicScript::Held[Material(3)] = 7;
    // Equipment row, level and sort number for each piece. The third weapon is the one just
    // marked, so of five pieces four are listed.
    SetPieces({{0, 3, 5}, {1, 0, 1}, {3, 0, 0}, {2, 0, 2}}, {{4, 0, 1}});
    OpenDismantle();

    ASSERT_EQ(DismantleList->m_AllItems.size(), 4u);
    const FPellDismantleItem& Blade = DismantleList->m_AllItems[0];
    // The piece is named by its place in the party's sheet, with 232 for weapons and 231 for
    // accessories, and not by its equipment key. Two pieces of the same equipment stay distinct
    // this way.
    EXPECT_EQ(Blade.StockKey, (232 << 16) | 1);
    EXPECT_EQ(Str(Blade.Name), u"E0+3");
    EXPECT_EQ(Blade.Fee, 40);
    EXPECT_EQ(Blade.Category, 1);
    ASSERT_EQ(Blade.Materials.size(), 4u) << "the fourth material is listed too";
    EXPECT_EQ(Blade.Materials[3].ItemKey, Material(3));
    EXPECT_EQ(Blade.Materials[3].Count, 4);
    EXPECT_EQ(Blade.Materials[3].Held, 7);
    EXPECT_EQ(Blade.Flags, 0u);
    EXPECT_EQ(DismantleList->m_AllItems[1].Category, 4);
    EXPECT_EQ(DismantleList->m_AllItems[1].HelpKind, 2);
    EXPECT_EQ(Str(DismantleList->m_AllItems[1].Name), u"E1+0") << "a shield at level 0";
    EXPECT_EQ(DismantleList->m_AllItems[2].Category, 3);
    const FPellDismantleItem& Ring = DismantleList->m_AllItems[3];
    EXPECT_EQ(Ring.StockKey, (231 << 16) | 1);
    EXPECT_EQ(Str(Ring.Name), u"E4") << "an accessory gets no level text";
    // Equipment row 4 still has the blade size of MakeSheets; category 5 and help kind 3 follow
    // from the piece being in the accessory sheet.
    EXPECT_EQ(Ring.Category, 5);
    EXPECT_EQ(Ring.HelpKind, 3);
    // Category 0 by sort number, weapons before accessories on equal numbers.
    EXPECT_EQ(Rows(DismantleList->m_ShownItems), (std::vector<int32>{1, 4, 2, 0}));
    // The need-item panel holds the cursor row's four materials.
    auto* Need = ModeWindow<UPellCustomizeShopDismantleNeedItemList>(
        Dismantle, &UPellCustomizeShopDismantle::m_NeedItemListWindowId);
    // In category 1 the first blade is the only row left, so it is under the cursor and its four
    // materials go to the panel.
    DismantleList->m_Category = 1;
    DismantleList->RefreshRows();
    TArray<FPellNeedItemRow> Drawn;
    Need->GetRows(Drawn);
    EXPECT_EQ(Drawn.size(), 4u);
}

TEST_F(PellCustomiseListsTest, AFeeEqualToTheMoneyIsAvailableOneAboveIsNot)
{
    const struct
    {
        int32 Fee;
        bool bAvailable;
        int32 Line;
        std::vector<int32> Sounds;
    } Cases[] = {{1000, true, 56, {262}}, {1001, false, 64, {263}}};
    for (const auto& C : Cases)
    {
        SetBreak(0, C.Fee, {});
        FillPieces(1);
        OpenDismantle();
        // The test is for money at least equal to the fee: 1000 of 1000 is enough and 1001 is not.
        EXPECT_EQ(DismantleList->IsAvailable(DismantleList->m_ShownItems[0]), C.bAvailable) << C.Fee;
        EXPECT_EQ(LineSaid(), C.Line) << C.Fee;
        Press(DECIDE);
        EXPECT_EQ(Played().front(), C.Sounds.front()) << C.Fee;
        if (C.bAvailable)
        {
            EXPECT_EQ(Shop->GetTalkSelectWindow()->Cursor, 1) << "the confirmation opens on confirm_no";
            EXPECT_EQ(LineSaid(), 58);
            Question();
            // Answered with no, which must leave the script's call list empty.
            Answer(1);
            EXPECT_TRUE(FCustomiseScript::Calls.empty());
        }
    }
}

TEST_F(PellCustomiseListsTest, DismantlingRebuildsFromThePartyAndTheLastPieceEndsTheList)
{
    FillPieces(2);
    OpenDismantle();
    // Moves to the second piece, which is entry 2 of the weapon sheet, hence the 2 in the logged
    // call.
    Press(DOWN);
    FCustomiseScript::OnExe = [](int32) { GCurrent->SetPieces({{0, 0, 0}}, {}); };
    Press(DECIDE);
    Question();
    Answer(0);
    EXPECT_EQ(FCustomiseScript::Calls, std::vector<std::string>{"BreakExe(232,2)"});
    EXPECT_EQ(DismantleList->m_ShownItems.size(), 1u);
    // One row is left, so the cursor drops from 1 to 0.
    EXPECT_EQ(DismantleList->Cursor, 0);
    EXPECT_FALSE(DismantleList->IsDecided());
    EXPECT_TRUE(DismantleTab->IsInputEnabled());

    // This time the dismantling takes the last piece. The list then says that nothing is left and
    // reports -2 until the line is read.
    FCustomiseScript::OnExe = [](int32) { GCurrent->SetPieces({}, {}); };
    Press(DECIDE);
    Question();
    Answer(0);
    EXPECT_EQ(LineSaid(), 10);
    EXPECT_TRUE(LineWaits());
    EXPECT_EQ(DismantleList->GetResult(), -2);
    ConfirmLine();
    EXPECT_EQ(DismantleList->GetResult(), -1);
}

TEST_F(PellCustomiseListsTest, NothingToDismantleReportsMinusThreeUntilTheLineIsRead)
{
    OpenDismantle();
    // Differs from the -2 after the last piece was dismantled: a list that is empty from the start
    // has a result of its own, and both end in -1.
    EXPECT_EQ(DismantleList->GetResult(), PELLDISMANTLE_EMPTY);
    EXPECT_EQ(LineSaid(), 10);
    EXPECT_FALSE(DismantleTab->IsInputEnabled());
    ConfirmLine();
    EXPECT_EQ(DismantleList->GetResult(), -1);
}

TEST_F(PellCustomiseListsTest, DismantleSortCodesMapToThePartySorts)
{
    SetSize(1, SIZE_ACCESSORY);
    FillPieces(3);
    // Replaces the pieces made just before with two weapons and two accessories.
    SetPieces({{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {1, 0, 1}});
    OpenDismantle();
    const struct
    {
        uint8 Category;
        int32 Code;
        // The sort expected for the code the menu answers. The same code can mean another number
        // by category: 29 is weapon sort 9 but accessory sort 7. A null pointer means that nothing
        // is sorted, as for category 0.
        const char* Call;
    } Cases[] = {{1, 12, "PartyWeapon_SortForMenu(0)"},  {2, 16, "PartyWeapon_SortForMenu(3)"},
                 {4, 29, "PartyWeapon_SortForMenu(9)"},  {5, 22, "PartyAccessory_SortForMenu(1)"},
                 {5, 29, "PartyAccessory_SortForMenu(7)"}, {0, 12, nullptr}};
    for (const auto& C : Cases)
    {
        DismantleList->m_Category = C.Category;
        DismantleList->RefreshRows();
        FCustomiseScript::Calls.clear();
        // The submenu is opened by hand and not with the key, so that each category and code can
        // be tried without the list having to offer it.
        Shop->SetSubMenuOpen(true);
        Menu->GetMenuParty()->OpenSortMenu(); // the submenu the sort key opens
        DaxPartyCallers_AnswerSort(C.Code);
        Frame();
        EXPECT_EQ(FCustomiseScript::Calls, C.Call ? std::vector<std::string>{C.Call} : std::vector<std::string>{})
            << int32(C.Category) << " " << C.Code;
    }
}

// ---------------------------------------------------------------------------
// Need-item panels

TEST_F(PellCustomiseListsTest, NeedItemShading)
{
    // The two panels shade by different rules. For creation the number held is compared with the
    // count: 2 of 3 is dimmed, and 0 of 0 is not. For dismantling the count plays no part: a held
    // 0 is dimmed and exactly 100 turns red, with R at 1.5, while 99 and 101 are plain.
    const struct
    {
        bool bDismantle;
        int32 Count, Held;
        float R, G;
        // Whether the shade also covers the name and the icon; true for the creation panel only.
        bool bNameAndIcon;
    } Cases[] = {
        {false, 3, 3, 1.0f, 1.0f, true},   {false, 3, 2, 0.25f, 0.25f, true}, {false, 0, 0, 1.0f, 1.0f, true},
        {true, 1, 0, 0.25f, 0.25f, false}, {true, 1, 100, 1.5f, 1.0f, false}, {true, 1, 99, 1.0f, 1.0f, false},
        {true, 1, 101, 1.0f, 1.0f, false}, {true, 5, 1, 1.0f, 1.0f, false},
    };
    for (const auto& C : Cases)
    {
        const FPellNeedItemShade Shade = PellNeedItem_Shade(C.bDismantle, C.Count, C.Held);
        EXPECT_FLOAT_EQ(Shade.R, C.R) << C.bDismantle << " " << C.Count << " " << C.Held;
        EXPECT_FLOAT_EQ(Shade.G, C.G) << C.bDismantle << " " << C.Count << " " << C.Held;
        EXPECT_FLOAT_EQ(Shade.A, 1.0f);
        EXPECT_EQ(Shade.bNameAndIcon, C.bNameAndIcon);
    }
}

TEST_F(PellCustomiseListsTest, SetItemReopensTheDismantlePanelStoreItemDoesNot)
{
    auto* Need = ModeWindow<UPellCustomizeShopDismantleNeedItemList>(
        Dismantle, &UPellCustomizeShopDismantle::m_NeedItemListWindowId);
    auto* CreateNeed =
        ModeWindow<UPellCustomizeShopCreateNeedItemList>(Create, &UPellCustomizeShopCreate::m_NeedItemListWindowId);
    FPellDismantleItem Item;
    Item.Materials.resize(2);
    Need->SetItem(Item);
    UntilOpen(Need);
    // Hidden fully before the second SetItem, so that being active afterwards can only come from
    // that call.
    Need->Hide();
    UntilState(Need, PELLWINDOW_HIDDEN);
    Need->SetItem(Item);
    EXPECT_TRUE(Need->IsActive()) << "SetItem opens the panel again";

    FPellCreateItem Recipe;
    Recipe.Materials.resize(3);
    CreateNeed->SetItem(Recipe);
    UntilOpen(CreateNeed);
    CreateNeed->Hide();
    UntilState(CreateNeed, PELLWINDOW_HIDDEN);
    CreateNeed->StoreItem(Recipe);
    EXPECT_EQ(CreateNeed->GetState(), PELLWINDOW_HIDDEN) << "StoreItem changes the rows only";
    TArray<FPellNeedItemRow> Drawn;
    CreateNeed->GetRows(Drawn);
    // The panel takes the new materials even while it is hidden and will show them once it opens.
    EXPECT_EQ(Drawn.size(), 3u);
}

TEST_F(PellCustomiseListsTest, TheDismantlePanelDrawsAFourthRowAndShadesOnlyTheHeldNumber)
{
    using namespace ShopScene;
    // The parts of one row by id. The count (64) has one digit and the held number (117) up to
    // three, so the digits of a row are drawn as count first and then held.
    const std::string Row = Image(65, 0, 0, 12, 12) + Box(63, 20, 0) + Image(62, 120, 0, 8, 8) +
                            Digits(64, 140, 0, 1) + Image(118, 160, 0, 8, 8) + Digits(117, 180, 0, 3) +
                            Image(120, 240, 0, 8, 8) + Image(58, 250, 0, 8, 8);
    const std::string Text =
        Scene("ui_need_test", Panel(80, 100, 100, 300, 100) +
                                  Panel(46, 100, 100, 300, 100,
                                        List(56, 0, 0, 300, 20, 4, Row) + Image(54, 0, 90, 10, 10) +
                                            Image(52, 20, 90, 10, 10) + Image(121, 40, 90, 10, 10)) +
                                  Panel(79, 100, 100, 300, 100));
    TArray<UUIScene*> Scenes;
    FString Error;
    ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(Text), TEXT("NEEDTEST"), Scenes, Error))
        << Error.ToUtf8();
    Scenes.front()->UpdateLayout();
    struct FCase
    {
        bool bDismantle;
        std::vector<std::pair<int32, int32>> Materials; // count, held
        std::vector<std::string> Numbers;
        // The red value is the same as in the shading test, so 1.5 stands for the held 100 and
        // 0.25 for a dimmed number.
        std::vector<float> HeldRed; // red of each row's held digits
        std::vector<float> CountRed;
    };
    const FCase Cases[] = {
        {true,
         {{1, 0}, {2, 100}, {3, 99}, {4, 5}},
         {"1", "0", "2", "100", "3", "99", "4", "5"},
         {0.25f, 1.5f, 1.0f, 1.0f},
         {1.0f, 1.0f, 1.0f, 1.0f}},
        {false, {{3, 3}, {3, 2}}, {"3", "3", "3", "2"}, {1.0f, 0.25f}, {1.0f, 1.0f}},
        {false, {}, {}, {}, {}},
    };
    for (const FCase& C : Cases)
    {
        // The two panels take different item types but share this base, through which the common
        // checks below run.
        UPellCustomizeShopNeedItemListBase* Panel = nullptr;
        if (C.bDismantle)
        {
            auto* Need = ModeWindow<UPellCustomizeShopDismantleNeedItemList>(
                Dismantle, &UPellCustomizeShopDismantle::m_NeedItemListWindowId);
            FPellDismantleItem Item;
            for (const auto& [Count, HeldCount] : C.Materials)
                Item.Materials.push_back({FPellCodes(), nullptr, Material(0), Count, HeldCount, false});
            Need->UIScene = Scenes.front();
            // Dropped so that the panel looks up its widgets in the layout just set and not in the
            // one before.
            Need->ChildWidgets.clear();
            Need->SetItem(Item);
            Panel = Need;
        }
        else
        {
            auto* Need = ModeWindow<UPellCustomizeShopCreateNeedItemList>(
                Create, &UPellCustomizeShopCreate::m_NeedItemListWindowId);
            FPellCreateItem Item;
            for (const auto& [Count, HeldCount] : C.Materials)
                Item.Materials.push_back({FPellCodes(), nullptr, Material(0), Count, HeldCount, false});
            Need->UIScene = Scenes.front();
            Need->ChildWidgets.clear();
            Need->SetItem(Item);
            Panel = Need;
        }
        // The panel must be open before it is drawn, as SetItem only starts the opening.
        UntilOpen(Panel);
        Panel->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        Tiles();
        Panel->Draw(Canvas.get());
        const std::vector<FTile> Drawn = Tiles();
        EXPECT_EQ(Numbers(Drawn), C.Numbers) << C.bDismantle;
        // The digit tiles row by row (the fourth in list cell row 3): count,
        // then held.
        const std::vector<FTile> Digits = Sized(Drawn, 16.0f, 16.0f);
        // Walks over the digit tiles by the length of the expected numbers. In the first case row
        // 0 uses tiles 0 and 1, and row 1 uses tile 2 for "2" and tiles 3 to 5 for "100", so row 2
        // starts at 6.
        size_t At = 0;
        for (size_t R = 0; R < C.Materials.size() && At < Digits.size(); ++R)
        {
            EXPECT_FLOAT_EQ(Digits[At].Color.R, C.CountRed[R]) << "count of row " << R;
            // Rows of 20 from the top: the fourth lies at 60, which shows that it got a cell of
            // its own.
            EXPECT_FLOAT_EQ(Digits[At].Y, 20.0f * float(R)) << "row " << R << " in list cell row " << R;
            At += C.Numbers[2 * R].size();
            EXPECT_NEAR(Digits[At].Color.R, C.HeldRed[R], 1e-4f) << "held of row " << R;
            At += C.Numbers[2 * R + 1].size();
        }
        // The fixed images close the panel, rows or not.
        EXPECT_EQ(Sized(Drawn, 10.0f, 10.0f).size(), 3u);
        // Closed again so that the next case's SetItem starts from a hidden panel.
        Panel->Hide();
        UntilState(Panel, PELLWINDOW_HIDDEN);
    }
}

// ---------------------------------------------------------------------------
// Category tabs

// Create-list records of these help kinds.
void GiveKinds(UPellCustomizeShopCreateList* List, std::initializer_list<uint8> Kinds)
{
    // Fills the records directly, without sheets or a listing. The tab looks at the help kinds, so
    // the same equipment key can serve for all records.
    List->m_AllItems.clear();
    for (uint8 Kind : Kinds)
    {
        FPellCreateItem Item;
        Item.ItemKey = Equip(0);
        Item.HelpKind = Kind;
        List->m_AllItems.push_back(Item);
    }
}

TEST_F(PellCustomiseListsTest, CreateTabScans)
{
    struct FCase
    {
        const char* Name;
        std::initializer_list<uint8> Kinds;
        // One entry for each tab, the all tab first. It is on when the list has several categories
        // or none, and off when a single category is left.
        std::array<int32, 7> Enabled;
        uint8 Tab;
        // The category given to the list, which is not always the tab's number: tab 2 filters by
        // category 3 and the last tab, 6, by category 8.
        uint8 Filter;
    };
    const FCase Cases[] = {
        {"one category: the all tab goes", {3, 3}, {0, 0, 1, 0, 0, 0, 0}, 2, 3},
        {"empty: the all tab alone", {}, {1, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"kinds 1, 3 and 6", {1, 3, 6}, {1, 1, 1, 0, 0, 1, 0}, 0, 0},
        {"shields only: the weapon tab", {2}, {0, 1, 0, 0, 0, 0, 0}, 1, 1},
        {"a kind outside the table is ignored", {7, 0, 9, 8}, {0, 0, 0, 0, 0, 0, 1}, 6, 8},
    };
    for (const FCase& C : Cases)
    {
        GiveKinds(CreateList, C.Kinds);
        // Opening scans the records, picks the tab and sets the list's category in one go.
        CreateTab->Open();
        std::array<int32, 7> Enabled{};
        for (size_t I = 0; I < 7; ++I)
            Enabled[I] = CreateTab->m_TabEnabled[I] ? 1 : 0;
        EXPECT_EQ(Enabled, C.Enabled) << C.Name;
        EXPECT_EQ(CreateTab->m_CurrentTab, C.Tab) << C.Name;
        EXPECT_EQ(CreateList->m_Category, C.Filter) << C.Name;
    }
}

TEST_F(PellCustomiseListsTest, TheStripPacksTheEnabledIconsRightAndDimsAllButTheCurrent)
{
    using namespace ShopScene;
    const std::string Text = Scene(
        "ui_tab_test", Panel(22, 100, 50, 400, 40,
                             Box(27, 0, 0) + List(23, 10, 20, 30, 30, 1, Image(24, 0, 0, 12, 12), 0) +
                                 Vfx(314, 0, 20, 10, 10) + Vfx(313, 300, 20, 10, 10)));
    TArray<UUIScene*> Scenes;
    FString Error;
    ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(Text), TEXT("TABTEST"), Scenes, Error))
        << Error.ToUtf8();
    Scenes.front()->UpdateLayout();
    // Three categories and the all tab make four enabled tabs out of seven.
    GiveKinds(CreateList, {1, 3, 6});
    CreateTab->UIScene = Scenes.front();
    CreateTab->ChildWidgets.clear();
    CreateTab->Open();
    UntilOpen(CreateTab);
    CreateTab->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    CreateTab->m_TabName.clear();
    Tiles();
    CreateTab->Draw(Canvas.get());
    const std::vector<FTile> Icons = Sized(Tiles(), 12.0f, 12.0f);
    // Tabs all, weapon, accessory and monster in cells 3 to 6 (three tabs are off).
    ASSERT_EQ(Icons.size(), 4u);
    for (size_t I = 0; I < Icons.size(); ++I)
    {
        // The three disabled tabs leave their cells free on the left, so the first icon is in cell
        // 3 at 10 + 30 * 3 = 100 and the last in cell 6 at 190.
        EXPECT_FLOAT_EQ(Icons[I].X, 10.0f + 30.0f * float(3 + I)) << I;
        // The all tab is current after opening and keeps its full colour; the other three are
        // drawn at a quarter.
        EXPECT_FLOAT_EQ(Icons[I].Color.R, I == 0 ? 1.0f : 0.25f) << I;
        EXPECT_FLOAT_EQ(Icons[I].Color.A, 1.0f) << I;
    }
}

TEST_F(PellCustomiseListsTest, CreateTabStepsStopsAndWrapsWithOneSoundAChange)
{
    // Enables tabs 0, 1, 2 and 5, so a step to the right from 2 has to jump over the two disabled
    // tabs to 5.
    GiveKinds(CreateList, {1, 3, 6});
    CreateTab->Open();
    UntilOpen(CreateTab);
    // The tab takes keys only while this bit is set; here the test sets it in place of the mode
    // that would run the tab.
    CreateTab->StatusBits |= PELLWINDOW_STATUS_RUNNING;
    Played();
    const struct
    {
        uint8 Key;
        bool bFresh;
        uint8 Tab;
        std::vector<int32> Sounds;
    } Steps[] = {
        {RIGHT, false, 1, {266}}, {RIGHT, false, 2, {266}}, {RIGHT, false, 5, {266}},
        {RIGHT, false, 5, {}},    // holding stops at the end
        {RIGHT, true, 0, {266}},  // a fresh press wraps
        {LEFT, true, 5, {266}},   // and back
        {LEFT, false, 2, {266}},
    };
    for (const auto& S : Steps)
    {
        if (S.bFresh)
            Press(S.Key);
        else
            Repeat(S.Key);
        EXPECT_EQ(CreateTab->m_CurrentTab, S.Tab);
        EXPECT_EQ(Played(), S.Sounds) << int32(S.Tab);
    }
    // The walk ended on tab 2, whose category in the list is 3.
    EXPECT_EQ(CreateList->m_Category, 3);
}

TEST_F(PellCustomiseListsTest, CreateTabGating)
{
    // One category: no changes, no sound.
    GiveKinds(CreateList, {4});
    CreateTab->Open();
    UntilOpen(CreateTab);
    CreateTab->StatusBits |= PELLWINDOW_STATUS_RUNNING;
    Played();
    Press(RIGHT);
    Press(LEFT);
    EXPECT_TRUE(Played().empty());
    // With one category the all tab is off and the strip starts on that category's own tab, with
    // nowhere else to go.
    EXPECT_EQ(CreateTab->m_CurrentTab, 3);
    // Empty: each key plays 266 and stays on all.
    GiveKinds(CreateList, {});
    // Scans the new records without opening the strip again.
    CreateTab->ResetTabs();
    Press(RIGHT);
    EXPECT_EQ(Played(), std::vector<int32>{266});
    Press(LEFT);
    EXPECT_EQ(Played(), std::vector<int32>{266});
    EXPECT_EQ(CreateTab->m_CurrentTab, 0);
    // No focus, or the sort menu open: no keys.
    GiveKinds(CreateList, {1, 3});
    CreateTab->ResetTabs();
    // Two reasons for ignoring keys are tried in turn: first the running bit is off, then it is on
    // again but the submenu is open. The silence of both presses is checked together at the end.
    CreateTab->StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    Press(RIGHT);
    CreateTab->StatusBits |= PELLWINDOW_STATUS_RUNNING;
    Shop->SetSubMenuOpen(true);
    Press(RIGHT);
    Shop->SetSubMenuOpen(false);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(CreateTab->m_CurrentTab, 0);
}

TEST_F(PellCustomiseListsTest, DismantleTabOffersEveryCategoryAndStartsOnTheFirstWithRows)
{
    SetSize(0, SIZE_POLE);
    SetSize(1, SIZE_POLE);
    FillPieces(2);
    // Called on its own: the tab needs the records of the list but not an open list.
    DismantleList->ListUp();
    DismantleTab->Open();
    UntilOpen(DismantleTab);
    DismantleTab->StatusBits |= PELLWINDOW_STATUS_RUNNING;
    // Both pieces are poles, so category 3 is the first one with rows.
    EXPECT_EQ(DismantleTab->m_CurrentTab, 3);
    EXPECT_EQ(DismantleList->m_Category, 3);
    // Unlike the create tab, categories without rows stay enabled here; the all tab at index 0 is
    // the one that is off.
    EXPECT_EQ((std::array<int32, 6>{DismantleTab->m_TabEnabled}), (std::array<int32, 6>{0, 1, 1, 1, 1, 1}));
    Played();
    // From 3 the repeats go to 4 and 5, and the third stops there without a sound. With the two
    // fresh presses below, which wrap to 1 and back to 5, that makes four sounds.
    Repeat(RIGHT);
    Repeat(RIGHT);
    Repeat(RIGHT);
    EXPECT_EQ(DismantleTab->m_CurrentTab, 5);
    Press(RIGHT);
    EXPECT_EQ(DismantleTab->m_CurrentTab, 1) << "wraps to blade, never to all";
    Press(LEFT);
    EXPECT_EQ(DismantleTab->m_CurrentTab, 5);
    EXPECT_EQ(Played(), (std::vector<int32>{266, 266, 266, 266}));
}

TEST_F(PellCustomiseListsTest, AMoveThatFindsNoTabPlaysItsSoundAndChangesNothing)
{
    DismantleTab->Open();
    // Puts the strip on the all tab by hand, marked as the first, so that a step to the left has
    // no enabled tab to land on.
    DismantleTab->m_CurrentTab = 0;
    DismantleTab->m_TabFlags = PELLCUSTOMTAB_AT_FIRST;
    DismantleList->m_Category = 0;
    Played();
    DismantleTab->PrevTab();
    EXPECT_EQ(Played(), std::vector<int32>{266});
    EXPECT_EQ(DismantleTab->m_CurrentTab, 0);
    EXPECT_EQ(DismantleTab->m_TabFlags, PELLCUSTOMTAB_AT_FIRST);
    EXPECT_EQ(DismantleList->m_Category, 0);
    // A list category beyond the tabs is ignored by the scan.
    FPellDismantleItem Odd;
    // Greater than the last tab, 5. The scan must skip it and not use it as an index, after which
    // the strip falls back to tab 1.
    Odd.Category = 9;
    DismantleList->m_AllItems = {Odd};
    DismantleTab->ScanCategories();
    EXPECT_EQ(DismantleTab->m_CurrentTab, 1);
}

TEST_F(PellCustomiseListsTest, StrengthenTabOnAnEmptyListStaysThenStepsToBlade)
{
    // The shared SetUp fills only the create and dismantle panels, so this test adds the
    // strengthen panel with the two windows it needs.
    Shop->m_StrengthenWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthen>();
    UPellCustomizeShopStrengthen* Mode = Shop->GetStrengthenWindow();
    ASSERT_NE(Mode, nullptr);
    Mode->m_TargetListWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenTargetList>();
    Mode->m_CategoryTabWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenCategoryTab>();
    auto* Tab = Windows->FindWindow<UPellCustomizeShopStrengthenCategoryTab>(Mode->m_CategoryTabWindowId);
    auto* Targets = Windows->FindWindow<UPellCustomizeShopStrengthenTargetList>(Mode->m_TargetListWindowId);
    ASSERT_NE(Tab, nullptr);
    Tab->PlayerInput = Input;
    // Opens with an empty target list: the strip stays on tab 0 until a key moves it to the first
    // real category.
    Tab->CreatePanels();
    UntilOpen(Tab);
    EXPECT_EQ(Tab->m_CurrentTab, 0);
    EXPECT_EQ(Targets->m_Category, 0);
    Played();
    Press(RIGHT);
    EXPECT_EQ(Tab->m_CurrentTab, 1);
    EXPECT_EQ(Targets->m_Category, 1);
    EXPECT_EQ(Played(), std::vector<int32>{266});
    // Hidden (the candidacy step): no keys.
    Tab->Hide();
    UntilState(Tab, PELLWINDOW_HIDDEN);
    Press(RIGHT);
    // A hidden strip must ignore the key, so the tab and with it the list's category stay as they
    // were.
    EXPECT_EQ(Tab->m_CurrentTab, 1);
}
} // namespace
