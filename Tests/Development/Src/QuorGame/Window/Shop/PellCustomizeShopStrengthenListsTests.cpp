// The strengthen mode's two lists and its info plate, inside an open
// customise shop whose strengthen panel holds the windows the lists talk to
// (key signal, have-num, need-item list, info plate) but is not run: the
// lists are driven by keys through the window manager. The strengthening
// logic is scripted: the test writes the work sheets the list-ups would
// fill, and records the calls.
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"

#include "Development/Src/QuorGame/Battle/Party/Customise.h"
#include "Development/Src/QuorGame/Battle/Party/MenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpTestKit.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopEquipInfo.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

#include <gtest/gtest.h>

namespace
{
using namespace ShopKeys;
// PAGE_HOLD is a modifier: it takes effect through Held, which answers IsVKeyPrs, while the other
// four are sent as presses or repeats of a frame.
constexpr uint8 PAGE_HOLD = 34, PAGE_UP = 35, PAGE_DOWN = 36, TOGGLE = 37, SORT = 41;

// The strengthening logic as the lists call it.
struct FImproScript
{
    // The overrides stay in the function table outside these tests too, so this switch decides
    // between recording a call and passing it on. Reset leaves it alone; SetUp and TearDown set
    // it.
    static inline bool bOn = false;
    static inline std::vector<std::string> Calls;
    // What Exe answers: 0 stands for a strengthening that was done, -1 for one that was refused.
    static inline int32 ExeAnswer = 0;
    // Called for a sort with its kind (the test rewrites the sort numbers).
    static inline void (*OnSort)(int32 Kind) = nullptr;

    // The state is static and would carry over to the next test, so it is cleared both before and
    // after each one.
    static void Reset()
    {
        Calls.clear();
        ExeAnswer = 0;
        OnSort = nullptr;
    }
    // Off, a call goes to whatever another test put in place of the name
    // since, else to the logic itself.
    static int32 Forward(const char* Name, FBattleFunctionInvoker Self, FBattleFunctionInvoker Real,
                         const int32* A)
    {
        // The table normally holds the wrapper that is asking, so calling the entry unchecked
        // would recurse without end. Only an entry other than Self is called; with no entry, an
        // empty one or Self, the call goes to Real.
        const FBattleFunctionEntry* Now = BattleFunction_Find(Name);
        return (Now && Now->Function && Now->Function != Self ? Now->Function : Real)(A);
    }
    static int32 TargetsUp(const int32* A)
    {
        if (!bOn)
            return Forward(
                "Script_CustomiseImpro_ListUp_TargetEq", &TargetsUp,
                [](const int32*) { return Script_CustomiseImpro_ListUp_TargetEq(); }, A);
        // Only the call is noted. The sheet is left alone, so the rows written by SetTargets are
        // what the list reads afterwards.
        Calls.push_back("ListUpTargets");
        return 0;
    }
    // The top window's availability scan, at the shop's opening.
    static int32 CreationsUp(const int32* A)
    {
        if (!bOn)
            return Forward(
                "Script_CustomiseCreate_ListUp", &CreationsUp,
                [](const int32*) { return Script_CustomiseCreate_ListUp(); }, A);
        // Answered without a note in Calls, so that the tests compare strengthening calls only.
        return 0;
    }
    static int32 CandidatesUp(const int32* A)
    {
        if (!bOn)
            return Forward(
                "Script_CustomiseImpro_ListUp", &CandidatesUp,
                [](const int32* B) { return Script_CustomiseImpro_ListUp(B[0]); }, A);
        // The argument is the target's row in the work sheet, not its place in the list: deciding
        // the second target gives "ListUp(3)", since SetTargets puts it on row 3.
        Calls.push_back("ListUp(" + std::to_string(A[0]) + ")");
        return 0;
    }
    static int32 Exe(const int32* A)
    {
        if (!bOn)
            return Forward(
                "Script_CustomiseImpro_Exe", &Exe,
                [](const int32* B) { return Script_CustomiseImpro_Exe(B[0]); }, A);
        // The argument is the candidate's sheet row. SetCandidates leaves row 0 unused, so the
        // first candidate gives "Exe(1)".
        Calls.push_back("Exe(" + std::to_string(A[0]) + ")");
        return ExeAnswer;
    }
    static int32 Sort(const int32* A)
    {
        if (!bOn)
            return Forward(
                "CustomiseImproTargetWriteSortIdx", &Sort,
                [](const int32* B) { return CustomiseImproTargetWriteSortIdx(B[0]); }, A);
        // Noted before OnSort runs. The hook then changes the sort numbers in the sheet, as the
        // logic would, in time for the list's rebuild.
        Calls.push_back("Sort(" + std::to_string(A[0]) + ")");
        if (OnSort)
            OnSort(A[0]);
        return 0;
    }
    // The first number agrees with how many values each function reads from A: 0 for the two
    // list-ups without a parameter, 1 for the three that read A[0].
    static void Install()
    {
        BattleFunction_Override(0, "Script_CustomiseImpro_ListUp_TargetEq", &TargetsUp);
        BattleFunction_Override(0, "Script_CustomiseCreate_ListUp", &CreationsUp);
        BattleFunction_Override(1, "Script_CustomiseImpro_ListUp", &CandidatesUp);
        BattleFunction_Override(1, "Script_CustomiseImpro_Exe", &Exe);
        BattleFunction_Override(1, "CustomiseImproTargetWriteSortIdx", &Sort);
    }
};
// The comma expression runs Install during static initialisation, before any test starts. The bool
// exists only to carry that initialiser.
const bool GImproInstalled = (FImproScript::Install(), true);

// Also the row count of the talk sheet: a field at byte B names row B, so each offset from 0 to 71
// needs a row.
constexpr int32 SHOP_ROW_BYTES = 72;
constexpr int32 TARGET_BYTES = 20;
constexpr int32 CANDIDATE_BYTES = 52;
constexpr int32 EQUIPMENT_ROWS = 12;
// Size rows of the equipment: blade, breaker, pole, shield, one of no class.
constexpr int32 SIZE_BLADE = 0, SIZE_BREAKER = 1, SIZE_POLE = 2, SIZE_SHIELD = 3, SIZE_ODD = 4;
// A key holds the sheet's kind in its high 16 bits and the row in the low 16, so A is row 0 and B
// is row 1 of item_material.
constexpr int32 MATERIAL_A = (138 << 16) | 0;
constexpr int32 MATERIAL_B = (138 << 16) | 1;

int32 Equip(int32 Row)
{
    // Same key layout as the materials: Equip(2) is 0x7F0002, and masking with 0xFFFF, as
    // ShownKeys does, gives row 2 back.
    return (127 << 16) | Row;
}

// One target as a test states it. State 1 is the only one a decide accepts in these tests; 0, 2
// and 3 each have their own refusal line. Slot is 0 for the stock, 1 for the main hand and 2 for
// the sub hand.
struct FTargetRow
{
    int32 Key;
    int32 Level = 0;
    int32 Slot = 0;
    int32 State = 1;
    int32 Sort = 0;
};

// One candidate as a test states it. SetCandidates writes three material slots, so entries past
// the third would be dropped. Level stands last so that rows without one can leave it out.
struct FCandidateRow
{
    int32 Key;
    int32 Cost;
    std::vector<std::pair<int32, int32>> Materials; // key, count
    int32 Level = 0;
};

// Builds a shop already in its strengthen phase and keeps direct pointers to the two lists. A test
// fills the work sheets, opens a list, sends keys and then looks at the list's state, the sounds,
// the keeper's line and the recorded calls.
class PellStrengthenListsTest : public FPellShopPanelsTest
{
protected:
    void SetUp() override
    {
        (void)GImproInstalled;
        UPellCustomizeShop::StaticClass();
        UPellCustomizeShopStrengthen::StaticClass();
        UPellCustomizeShopStrengthenTargetList::StaticClass();
        UPellCustomizeShopStrengthenCandidacyList::StaticClass();
        UPellCustomizeShopStrengthenEquipInfo::StaticClass();
        UPellCustomizeShopStrengthenKeySignal::StaticClass();
        UPellCustomizeShopStrengthenNeedItemList::StaticClass();
        UPellCustomizeShopStrengthenHaveNum::StaticClass();
        UPellSubMenuMask::StaticClass();
        UDaxMenuPartyGoodsCtrl::StaticClass();
        DaxPartyCallers_NameClasses();
        FPellShopPanelsTest::SetUp();
        // Only the test's own input object is answered for, and only for keys put in Held. This is
        // how a key counts as held down without being pressed in a frame.
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        FImproScript::Reset();
        // Must be on before the shop is created, because opening the shop already calls into the
        // logic.
        FImproScript::bOn = true;
        Current = this;
        AddMenuSounds();
        MakeSheets();
        // Runs after the sheets are filled and before any window exists, so a derived fixture can
        // replace sheet rows and hook scene loading in time.
        BeforeShop();

        Menu->CreateCustomizeShop(TEXT("CUSTOM_TST_01"));
        Shop = PellCustomise_GetShop();
        ASSERT_NE(Shop, nullptr);
        // The strengthen mode without its start: the panel holds the windows
        // the lists reach; the top window is gone so that only the lists
        // take keys.
        Windows->DestroyWindow(Shop->m_TopWindowId);
        Shop->m_Phase = PELLCUSTOMISE_PHASE_STRENGTHEN;
        Shop->m_StrengthenWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthen>();
        Mode = Shop->GetStrengthenWindow();
        ASSERT_NE(Mode, nullptr);
        // The panel keeps window ids rather than pointers. The lists find their partners through
        // these ids, so each one has to be set before a list is opened.
        Mode->m_KeySignalWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenKeySignal>();
        Mode->m_HaveNumWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenHaveNum>();
        Mode->m_NeedItemListWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenNeedItemList>();
        Mode->m_EquipInfoWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenEquipInfo>();
        Mode->m_TargetListWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenTargetList>();
        Mode->m_CandidacyListWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenCandidacyList>();
        Targets = Windows->FindWindow<UPellCustomizeShopStrengthenTargetList>(Mode->m_TargetListWindowId);
        Candidates =
            Windows->FindWindow<UPellCustomizeShopStrengthenCandidacyList>(Mode->m_CandidacyListWindowId);
        ASSERT_NE(Targets, nullptr);
        ASSERT_NE(Candidates, nullptr);
        // Without the input object the lists would not see the keys that the frames send.
        Targets->PlayerInput = Input;
        Candidates->PlayerInput = Input;
        for (int32 I = 0; I < 10; ++I)
            Frame();
        // Reading the sounds also empties them, so this drops whatever the opening played. With
        // Calls cleared as well, each test starts from silence and an empty record.
        Played();
        FImproScript::Calls.clear();
    }
    void TearDown() override
    {
        // Switched off first, so that calls made while the shop is released reach the real logic
        // or another test's override instead of the record.
        FImproScript::bOn = false;
        FImproScript::Reset();
        Current = nullptr;
        // Menu can be null when the base set-up stopped early. The shop has to go before the base
        // class takes down what it stands on.
        if (Menu)
            Menu->ReleaseCustomizeShop();
        FPellShopPanelsTest::TearDown();
    }

    // Hook for derived fixtures, called by SetUp between MakeSheets and the creation of the shop.
    virtual void BeforeShop() {}

    static FPellCodes Word(const char16_t* Text) { return PellMessage_FromString(Text); }

    // Writes the smallest set of rows the shop and its lists read, all of it before the shop
    // exists. Tests then change single fields with SetSize, SetMoney, Wearable, SetTargets and
    // SetCandidates.
    void MakeSheets()
    {
        // The keeper's lines: field at byte B names row B.
        const int32 Talk = QuorPlanSheet::msg_shop_talk_help;
        Sheets.SetRows(Talk, 4, SHOP_ROW_BYTES);
        for (int32 Row = 0; Row < SHOP_ROW_BYTES; ++Row)
        {
            // The line is a run of message codes with its own end code, so it is handed over with
            // an explicit length instead of as a terminated string.
            const FPellCodes Line = FCodes().Text(u"L").Code(PELLCODE_MessageEnd).C;
            Sheets.Poke<int32>(
                Talk, Row, 0,
                Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Line.data()), Line.size())));
        }
        SheetRows(QuorPlanSheet::word_character, {{TEXT("c0"), Word(u"Gorm")}});
        const int32 ShopSheet = QuorPlanSheet::outlet_shop_ctrl_custormize;
        Sheets.SetRows(ShopSheet, SHOP_ROW_BYTES, 1);
        // SetUp opens the shop by this label, so the two names must stay the same.
        Set->Sheets[size_t(ShopSheet)].Labels[0] = FName(TEXT("CUSTOM_TST_01"));
        // Each even offset from 2 to 70 holds its own value. The row the keeper speaks is
        // therefore the byte offset of the field that was read: a LineSaid of 12 means the field
        // at byte 12.
        for (int32 Byte = 2; Byte < SHOP_ROW_BYTES; Byte += 2)
            Sheets.Poke<int16>(ShopSheet, 0, Byte, int16(Byte));

        // Equipment: row R is named "E<R>" and has icon number 0.
        Sheets.SetRows(QuorPlanSheet::equipment_category_size, 6, 5);
        // Size classes 0 to 3 equal their row numbers and lead to categories 1 to 4. The fifth row
        // gets 7, outside that range, to make a piece that belongs to no category.
        for (int32 Size = 0; Size < 4; ++Size)
            Sheets.Poke<int16>(QuorPlanSheet::equipment_category_size, Size, 4, int16(Size));
        Sheets.Poke<int16>(QuorPlanSheet::equipment_category_size, SIZE_ODD, 4, 7);
        // 38 bytes just hold the last field in use, the 16-bit size row at byte 36.
        Sheets.SetRows(QuorPlanSheet::equipment_data, 38, EQUIPMENT_ROWS);
        // Rows 10 and 11 are named EA and EB, which keeps every name at two characters.
        SheetRows(QuorPlanSheet::word_equipment, {{TEXT("e0"), Word(u"E0")},
                                                  {TEXT("e1"), Word(u"E1")},
                                                  {TEXT("e2"), Word(u"E2")},
                                                  {TEXT("e3"), Word(u"E3")},
                                                  {TEXT("e4"), Word(u"E4")},
                                                  {TEXT("e5"), Word(u"E5")},
                                                  {TEXT("e6"), Word(u"E6")},
                                                  {TEXT("e7"), Word(u"E7")},
                                                  {TEXT("e8"), Word(u"E8")},
                                                  {TEXT("e9"), Word(u"E9")},
                                                  {TEXT("e10"), Word(u"EA")},
                                                  {TEXT("e11"), Word(u"EB")}});
        for (int32 Row = 0; Row < EQUIPMENT_ROWS; ++Row)
        {
            // The field at byte 0 picks the row of word_equipment. Every piece begins as a blade;
            // tests that need another category call SetSize.
            Sheets.Poke<int16>(QuorPlanSheet::equipment_data, Row, 0, int16(Row));
            SetSize(Row, SIZE_BLADE);
        }
        // A shown name is the piece's word followed by its level's word, such as "E0" and "+3". A
        // test that uses a further level has to add its label here.
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("eq_level_0"), Word(u"+0")},
                                                  {TEXT("eq_level_plus_3"), Word(u"+3")},
                                                  {TEXT("eq_level_minus_2"), Word(u"-2")}});
        // Materials "MA" and "MB".
        Sheets.SetRows(QuorPlanSheet::item_material, 24, 2);
        Sheets.Poke<int16>(QuorPlanSheet::item_material, 1, 0, 1);
        SheetRows(QuorPlanSheet::word_item_material, {{TEXT("m0"), Word(u"MA")}, {TEXT("m1"), Word(u"MB")}});

        // Covers the cost of every candidate from FillCandidates, the dearest being 100, so money
        // matters only where a test lowers it.
        SetMoney(1000);
        // The field at byte 12 tells the candidacy list which new piece a strengthening left in
        // the stock; -1 means none, and then no equip question follows.
        Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, -1);
        SetTargets({});
        SetCandidates({});
    }
    // The size row leads to the size class, which gives the category. Call it before the list is
    // built, as the rows take their category then.
    void SetSize(int32 EquipRow, int32 SizeRow)
    {
        Sheets.Poke<uint16>(QuorPlanSheet::equipment_data, EquipRow, 36, uint16(SizeRow));
    }
    void Wearable(std::initializer_list<int32> Keys)
    {
        // Adds to the map and takes nothing out, so a second call widens what the hero can equip.
        // A key that is not in the map counts as one he cannot equip.
        for (int32 Key : Keys)
            FShopLogicScript::Wearable[Key] = 0;
    }

    // "t_customise_impro_target" as the list-up writes it; an unused row
    // between every two.
    void SetTargets(const std::vector<FTargetRow>& Rows)
    {
        const int32 Sheet = QuorPlanSheet::t_customise_impro_target;
        Sheets.SetRows(Sheet, TARGET_BYTES, int32(Rows.size()) * 2 + 1);
        // A key of -1 marks a row as unused. All rows get it first, then the odd ones are
        // overwritten.
        for (int32 Row = 0; Row < int32(Rows.size()) * 2 + 1; ++Row)
            Sheets.Poke<int32>(Sheet, Row, 0, -1);
        for (size_t I = 0; I < Rows.size(); ++I)
        {
            const int32 Row = int32(I) * 2 + 1;
            Sheets.Poke<int32>(Sheet, Row, 0, Rows[I].Key);
            // Signed, so that a level of -2 survives the narrowing to one byte.
            Sheets.Poke<int8>(Sheet, Row, 8, int8(Rows[I].Level));
            Sheets.Poke<uint8>(Sheet, Row, 9, uint8(Rows[I].Slot));
            Sheets.Poke<uint8>(Sheet, Row, 10, uint8(Rows[I].State));
            Sheets.Poke<int32>(Sheet, Row, 12, Rows[I].Sort);
        }
    }
    void SetCandidates(const std::vector<FCandidateRow>& Rows)
    {
        const int32 Sheet = QuorPlanSheet::t_customise_list;
        Sheets.SetRows(Sheet, CANDIDATE_BYTES, int32(Rows.size()) + 1);
        Sheets.Poke<int32>(Sheet, 0, 0, -1);
        for (size_t I = 0; I < Rows.size(); ++I)
        {
            const int32 Row = int32(I) + 1;
            Sheets.Poke<int32>(Sheet, Row, 0, Rows[I].Key);
            Sheets.Poke<int8>(Sheet, Row, 8, int8(Rows[I].Level));
            Sheets.Poke<int32>(Sheet, Row, 12, Rows[I].Cost);
            // Three slots of 8 bytes: keys at bytes 16, 24 and 32, counts at 20, 28 and 36. A slot
            // without a material gets key -1 and count 0.
            for (int32 M = 0; M < 3; ++M)
            {
                const bool bUsed = M < int32(Rows[I].Materials.size());
                Sheets.Poke<int32>(Sheet, Row, 16 + 8 * M, bUsed ? Rows[I].Materials[size_t(M)].first : -1);
                Sheets.Poke<uint8>(Sheet, Row, 20 + 8 * M,
                                   uint8(bUsed ? Rows[I].Materials[size_t(M)].second : 0));
            }
        }
    }
    // N ready targets of the blade category, sort numbers 0.., all wearable.
    void FillTargets(int32 N)
    {
        std::vector<FTargetRow> Rows;
        for (int32 I = 0; I < N; ++I)
        {
            // Keys repeat from the thirteenth row on, as there are 12 pieces. The sort number
            // equals the index, so the shown order is the sheet order.
            Rows.push_back({Equip(I % EQUIPMENT_ROWS), 0, 0, 1, I});
            Wearable({Equip(I % EQUIPMENT_ROWS)});
        }
        SetTargets(Rows);
    }
    void FillCandidates(int32 N)
    {
        std::vector<FCandidateRow> Rows;
        for (int32 I = 0; I < N; ++I)
        {
            // Each cost is one lower than the one before. The list shows the dearest first, so the
            // shown order again equals the sheet order.
            Rows.push_back({Equip(I % EQUIPMENT_ROWS), 100 - I, {}});
            Wearable({Equip(I % EQUIPMENT_ROWS)});
        }
        SetCandidates(Rows);
    }

    // CreatePanels reads the sheet again and rebuilds the rows, so fill the sheet first. The
    // sounds of the opening are dropped, and the next Played holds only what the test's own keys
    // caused.
    void OpenTargets()
    {
        Targets->CreatePanels();
        UntilOpen(Targets);
        Played();
    }
    // Like OpenTargets for the other list. It also serves to reopen a list within one test after
    // the sheets or the money have changed.
    void OpenCandidates()
    {
        Candidates->CreatePanels();
        UntilOpen(Candidates);
        Played();
    }
    // A fresh press (down and repeating) or a repeat alone.
    void Press(uint8 Key) { Frame({Key}, 1.0f / 30.0f, {Key}); }
    // The key is given as repeating but not as newly pressed. The lists tell the two apart when a
    // step would wrap.
    void Repeat(uint8 Key) { Frame({}, 1.0f / 30.0f, {Key}); }

    // The sheet row of the keeper's current message, or -1 without a talk window. MakeSheets makes
    // this row equal to the byte offset of the shop field behind it.
    int32 LineSaid() const { return Shop->GetTalkWindow() ? Shop->GetTalkWindow()->MessageRow : -1; }
    // Takes a pointer to the id member, so one helper serves each window the panel holds. The
    // window is looked up at every call instead of being kept.
    template <class T> T* ModeWindow(int32 UPellCustomizeShopStrengthen::*Id)
    {
        return Windows->FindWindow<T>(Mode->*Id);
    }
    UPellCustomizeShopStrengthenKeySignal* Signal()
    {
        return ModeWindow<UPellCustomizeShopStrengthenKeySignal>(
            &UPellCustomizeShopStrengthen::m_KeySignalWindowId);
    }
    UPellCustomizeShopStrengthenNeedItemList* NeedItems()
    {
        return ModeWindow<UPellCustomizeShopStrengthenNeedItemList>(
            &UPellCustomizeShopStrengthen::m_NeedItemListWindowId);
    }
    std::vector<int32> ShownKeys(const TArray<FPellStrengthenTarget>& Rows) const
    {
        std::vector<int32> Out;
        // The low 16 bits are the row given to Equip, which lets the tests compare plain lists
        // such as {0, 2}.
        for (const FPellStrengthenTarget& Row : Rows)
            Out.push_back(Row.ItemKey & 0xFFFF);
        return Out;
    }
    std::vector<int32> ShownKeys(const TArray<FPellStrengthenCandidate>& Rows) const
    {
        std::vector<int32> Out;
        for (const FPellStrengthenCandidate& Row : Rows)
            Out.push_back(Row.ItemKey & 0xFFFF);
        return Out;
    }
    // The talk select window's answer as the player gives it: the cursor
    // moved to Choice and decide pressed, then frames until it counts.
    void Answer(int32 Choice)
    {
        UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
        // A failed ASSERT leaves only this helper, not the calling test, whose own checks then
        // fail in turn.
        ASSERT_NE(Select, nullptr);
        UntilOpen(Select);
        Select->PlayerInput = Input;
        // One press per turn moves the cursor a single step towards Choice, so the loop relies on
        // the window being open and reading the test's input.
        while (Select->Cursor != Choice)
            Press(Select->Cursor > Choice ? UP : DOWN);
        Press(DECIDE);
        // The decision counts some frames after the key. The limit of 200 keeps a choice that is
        // never taken from hanging the run. Callers add one more Frame for the list to act on the
        // answer.
        for (int32 I = 0; I < 200 && Select->GetDecidedValue() == -1; ++I)
            Frame();
    }

    // The journal of a recording controller ("MenuParty"),
    // without its name.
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

    // A sort of the five rows of the ordering test: the last first.
    static void ReverseSortNumbers(int32)
    {
        // Writes sheet rows 1, 3, 5, 7 and 9, the places SetTargets gives to five targets, with
        // the numbers 4 down to 0. It fits a sheet of five targets only.
        for (int32 I = 0; I < 5; ++I)
            Current->Sheets.Poke<int32>(QuorPlanSheet::t_customise_impro_target, I * 2 + 1, 12, 4 - I);
    }

    // OnSort is a plain function pointer and cannot capture, so ReverseSortNumbers reaches the
    // fixture's sheets through this.
    static inline PellStrengthenListsTest* Current = nullptr;
    UPellCustomizeShop* Shop = nullptr;
    UPellCustomizeShopStrengthen* Mode = nullptr;
    UPellCustomizeShopStrengthenTargetList* Targets = nullptr;
    UPellCustomizeShopStrengthenCandidacyList* Candidates = nullptr;
    // Keys that count as held down, not to be confused with FShopLogicScript::Held, the number of
    // each item in stock.
    std::set<uint8> Held;
};

// ---------------------------------------------------------------------------
// The target list

TEST_F(PellStrengthenListsTest, TargetRowsComeFromTheWorkSheetWithTheirCategoryNameAndPlace)
{
    // Row 0 stays a blade, so the four rows cover classes 0, 1, 3 and the odd one.
    SetSize(1, SIZE_BREAKER);
    SetSize(2, SIZE_SHIELD);
    SetSize(3, SIZE_ODD);
    SetTargets(
        {{Equip(0), 3, 1, 1, 5}, {Equip(1), -2, 0, 2, 1}, {Equip(2), 0, 2, 3, 2}, {Equip(3), 0, 0, 0, 3}});
    Wearable({Equip(0), Equip(1), Equip(2), Equip(3)});
    OpenTargets();

    // All four are kept here, in sheet order, although their sort numbers are 5, 1, 2 and 3.
    // Sorting and the choice of category apply to m_ShownRows.
    ASSERT_EQ(Targets->m_AllTargets.size(), 4u);
    struct FExpected
    {
        int32 TargetRow, Level, Slot, State, Sort;
        uint8 Category, HelpKind;
        const char16_t* Name;
    };
    // Second row traced: it sits on sheet row 3, its size class 1 gives category 2, and "E1" with
    // level -2 reads "E1-2". The shield is class 3, hence category 4, and the only one of help
    // kind 2.
    const FExpected Expected[] = {
        {1, 3, 1, 1, 5, 1, 1, u"E0+3"},
        {3, -2, 0, 2, 1, 2, 1, u"E1-2"},
        {5, 0, 2, 3, 2, 4, 2, u"E2+0"},
        // A size class outside 0..3 names no category: never listed.
        {7, 0, 0, 0, 3, 0, 1, u"E3+0"},
    };
    for (size_t I = 0; I < 4; ++I)
    {
        const FPellStrengthenTarget& T = Targets->m_AllTargets[I];
        EXPECT_EQ(T.TargetRow, Expected[I].TargetRow) << I;
        EXPECT_EQ(T.ItemKey, Equip(int32(I))) << I;
        EXPECT_EQ(T.LevelOffset, Expected[I].Level) << I;
        EXPECT_EQ(T.HeroSlot, Expected[I].Slot) << I;
        EXPECT_EQ(T.State, Expected[I].State) << I;
        EXPECT_EQ(T.SortNumber, Expected[I].Sort) << I;
        EXPECT_EQ(T.Category, Expected[I].Category) << I;
        EXPECT_EQ(T.HelpKind, Expected[I].HelpKind) << I;
        EXPECT_EQ(T.Name, PellMessage_FromString(Expected[I].Name)) << I;
    }
    // Category 1 first; the tab moves it.
    EXPECT_EQ(ShownKeys(Targets->m_ShownRows), (std::vector<int32>{0}));
    // The category is set by hand here, so RefreshRows has to be called for the shown rows to
    // follow it.
    Targets->m_Category = 4;
    Targets->RefreshRows();
    EXPECT_EQ(ShownKeys(Targets->m_ShownRows), (std::vector<int32>{2}));
}

TEST_F(PellStrengthenListsTest, TargetRowsAreOrderedBySortNumberKeepingSheetOrderOnTies)
{
    // Sheet order 0..4; sort numbers 3, 1, 3, 0, 1.
    SetTargets({{Equip(0), 0, 0, 1, 3},
                {Equip(1), 0, 0, 1, 1},
                {Equip(2), 0, 0, 1, 3},
                {Equip(3), 0, 0, 1, 0},
                {Equip(4), 0, 0, 1, 1}});
    Wearable({Equip(0), Equip(1), Equip(2), Equip(3), Equip(4)});
    OpenTargets();
    // Number 0 is row 3, number 1 is rows 1 and 4, number 3 is rows 0 and 2, which gives 3, 1, 4,
    // 0, 2. Equal numbers keep their sheet order, so the sort has to be stable.
    EXPECT_EQ(ShownKeys(Targets->m_ShownRows), (std::vector<int32>{3, 1, 4, 0, 2}));

    // A sort rewrites the sheet's numbers; the rebuild reads them again.
    FImproScript::OnSort = &ReverseSortNumbers;
    Press(SORT);
    auto* Party = Menu->GetMenuParty();
    ASSERT_FALSE(Party->IsSortMenuClosed());
    EXPECT_TRUE(Shop->IsSubMenuOpen());
    // 15 stands at index 2 of the kinds the menu offers, and the logic is called with 2.
    DaxPartyCallers_AnswerSort(15);
    Frame();
    EXPECT_FALSE(Shop->IsSubMenuOpen());
    // The sort is the last call on record: the rebuild reads the changed numbers without asking
    // the logic to list the targets again.
    EXPECT_EQ(FImproScript::Calls.back(), "Sort(2)");
    EXPECT_EQ(ShownKeys(Targets->m_ShownRows), (std::vector<int32>{4, 3, 2, 1, 0}));
}

TEST_F(PellStrengthenListsTest, SortMenuOffersNineKindsAndAChoiceOfNoneChangesNothing)
{
    FillTargets(4);
    OpenTargets();
    // Moves the cursor off row 0, so that a reset by the menu or by its closing would be noticed.
    Press(DOWN);
    Press(DOWN);
    Played();
    Press(SORT);
    EXPECT_EQ(Played(), (std::vector<int32>{290}));
    EXPECT_EQ(DaxPartyCallers_SortSetup(),
              (FDaxPartySortSetup{{206, 207, 205, 205}, 9, {12, 14, 15, 16, 17, 18, 19, 20, 21}}));
    // The list takes no keys while the menu is open.
    Press(DOWN);
    EXPECT_EQ(Targets->Cursor, 2);
    // -1 is the menu closed without a choice: no call to the logic, and cursor and order stay as
    // they were.
    DaxPartyCallers_AnswerSort(-1);
    Frame();
    EXPECT_FALSE(Shop->IsSubMenuOpen());
    EXPECT_EQ(Targets->Cursor, 2);
    EXPECT_EQ(ShownKeys(Targets->m_ShownRows), (std::vector<int32>{0, 1, 2, 3}));
    EXPECT_TRUE(std::none_of(FImproScript::Calls.begin(), FImproScript::Calls.end(),
                             [](const std::string& C) { return C.rfind("Sort", 0) == 0; }));

    // One row: no sort key.
    FillTargets(1);
    // ListUp reads the sheet again on the open list. With a single row there is nothing to order,
    // so both the key and its signal go away.
    Targets->ListUp();
    Played();
    Press(SORT);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Menu->GetMenuParty()->IsSortMenuClosed()) << "no sort submenu";
    EXPECT_FALSE(Signal()->m_SignalFlags & PELLSTRENGTHENSIGNAL_SORT);
}

TEST_F(PellStrengthenListsTest, TheKeeperSaysWhyARowCanOrCannotBeStrengthened)
{
    struct FCase
    {
        const char* Name;
        int32 State;
        bool bStrengthened;
        int32 Line;
    };
    const FCase Cases[] = {
        {"ready", 1, false, 12},
        {"ready after a strengthening", 1, true, 20},
        {"no strengthening", 0, false, 22},
        {"conditions not met", 2, false, 24},
        {"key item missing", 3, false, 26},
    };
    // The list is never opened here; ListUp alone is enough to make the keeper speak about the row
    // under the cursor.
    for (const FCase& C : Cases)
    {
        SetTargets({{Equip(0), 0, 0, C.State, 0}});
        Wearable({Equip(0)});
        // The whole flag word is assigned, so no case inherits the strengthened step of the one
        // before. The flag changes only the line of a ready row, from 12 to 20.
        Mode->m_StepFlags = C.bStrengthened ? PELLSTRENGTHEN_STEP_STRENGTHENED : 0;
        Targets->ListUp();
        EXPECT_EQ(LineSaid(), C.Line) << C.Name;
    }
    // An empty category.
    SetTargets({});
    Targets->ListUp();
    EXPECT_EQ(LineSaid(), 12);
    EXPECT_TRUE(Targets->m_ShownRows.empty());
}

TEST_F(PellStrengthenListsTest, DecidingAReadyRowListsItsCandidatesOthersAreRefused)
{
    // The refused row, in state 2, comes first because the cursor starts there.
    SetTargets({{Equip(0), 0, 0, 2, 0}, {Equip(1), 0, 0, 1, 1}});
    Wearable({Equip(0), Equip(1)});
    OpenTargets();
    FImproScript::Calls.clear();

    Press(DECIDE);
    // 263 is the sound of a refused decide and 262 that of an accepted one. After a refusal the
    // result stays at -2, which means the list is still undecided.
    EXPECT_EQ(Played(), (std::vector<int32>{263}));
    EXPECT_EQ(Targets->GetResult(), -2);
    EXPECT_FALSE(Targets->IsDecided());
    EXPECT_TRUE(FImproScript::Calls.empty());

    Press(DOWN);
    Played();
    Press(DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{262}));
    EXPECT_EQ(Targets->GetResult(), 0);
    EXPECT_TRUE(Targets->IsDecided());
    // Only the accepted decide reaches the logic, with the target's sheet row: index 1 sits on row
    // 2 * 1 + 1 = 3.
    EXPECT_EQ(FImproScript::Calls, (std::vector<std::string>{"ListUp(3)"}));
    // Decided: no more keys.
    Press(UP);
    EXPECT_EQ(Targets->Cursor, 1);
}

TEST_F(PellStrengthenListsTest, ARebuildAfterAStrengtheningKeepsTheCursorOnTheNewRows)
{
    FillTargets(9);
    OpenTargets();
    // A fresh press on the first row wraps to the last, row 8 of 9, which also scrolls the page.
    Press(UP);
    ASSERT_EQ(Targets->Cursor, 8);
    // The strengthened piece and another left the list.
    FillTargets(2);
    // The cursor stood on 8 and two rows are left. Cursor, page row and top row must all start
    // again at 0, or the list would point past its end.
    Targets->CreatePanels();
    UntilOpen(Targets);
    EXPECT_EQ(Targets->Cursor, 0);
    EXPECT_EQ(Targets->m_PageRow, 0);
    EXPECT_EQ(Targets->m_TopRow, 0);
    ASSERT_NE(Targets->GetCursorTarget(), nullptr);
    Press(UP);
    EXPECT_EQ(Targets->Cursor, 1);
    // None left: no row under the cursor, nothing to decide.
    FillTargets(0);
    Targets->CreatePanels();
    UntilOpen(Targets);
    EXPECT_EQ(Targets->Cursor, 0);
    // Callers have to expect null here: with no rows, cursor 0 stands on nothing, and a decide
    // leaves the result at -2.
    EXPECT_EQ(Targets->GetCursorTarget(), nullptr);
    Press(DECIDE);
    EXPECT_EQ(Targets->GetResult(), -2);
}

TEST_F(PellStrengthenListsTest, CancelEndsWithMinusOneAndAnEmptyListTakesNoDecide)
{
    SetTargets({});
    OpenTargets();
    // Without rows the cursor and decide keys are silent and change nothing. Cancel must still
    // work, or the player could not leave the list.
    Press(DOWN);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(LineSaid(), 12);
    Press(DECIDE);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Targets->GetResult(), -2);
    Press(CANCEL);
    EXPECT_EQ(Played(), (std::vector<int32>{264}));
    EXPECT_EQ(Targets->GetResult(), -1);
    // A cancel counts as decided too; the result tells the cases apart: -1 for cancel, 0 for a
    // chosen row and -2 for none yet.
    EXPECT_TRUE(Targets->IsDecided());
}

TEST_F(PellStrengthenListsTest, TheToggleHidesRowsTheHeroCannotEquipOnlyWhenThereAreSome)
{
    SetTargets({{Equip(0), 0, 0, 1, 0}, {Equip(1), 0, 0, 1, 1}, {Equip(2), 0, 0, 1, 2}});
    // Equip(1) is left out, so one row of three is hidden by the toggle.
    Wearable({Equip(0), Equip(2)});
    OpenTargets();
    EXPECT_EQ(ShownKeys(Targets->m_ShownRows), (std::vector<int32>{0, 1, 2}));
    EXPECT_TRUE(Targets->m_Flags & PELLSTRENGTHEN_UNEQUIPPABLE);
    EXPECT_TRUE(Signal()->m_SignalFlags & PELLSTRENGTHENSIGNAL_TOGGLE);

    Press(TOGGLE);
    EXPECT_EQ(Played(), (std::vector<int32>{13}));
    EXPECT_EQ(ShownKeys(Targets->m_ShownRows), (std::vector<int32>{0, 2}));
    // Show-all is on when the list opens and the toggle clears it. The hide signal follows the
    // same state.
    EXPECT_FALSE(Targets->m_Flags & PELLSTRENGTHEN_SHOW_ALL);
    EXPECT_FALSE(Signal()->m_SignalFlags & PELLSTRENGTHENSIGNAL_HIDE);
    Press(TOGGLE);
    EXPECT_EQ(ShownKeys(Targets->m_ShownRows), (std::vector<int32>{0, 1, 2}));

    // Every row wearable: no toggle line, and the key does nothing.
    Wearable({Equip(1)});
    // Now that no row is unequippable, the toggle has nothing to hide: its signal goes and the key
    // leaves the show-all flag as it is.
    Targets->ListUp();
    Played();
    EXPECT_FALSE(Signal()->m_SignalFlags & PELLSTRENGTHENSIGNAL_TOGGLE);
    Press(TOGGLE);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Targets->m_Flags & PELLSTRENGTHEN_SHOW_ALL);
}

TEST_F(PellStrengthenListsTest, TheRowUnderTheCursorDrivesHelpAndHaveNum)
{
    // The second row holds Equip(2), so its index, its equipment row and its sheet row (3) are all
    // different, and using the wrong one would show.
    SetTargets({{Equip(0), 3, 0, 1, 0}, {Equip(2), -2, 0, 1, 1}});
    Wearable({Equip(0), Equip(2)});
    OpenTargets();
    UPellHelpMenu* Help = Menu->GetHelpMenu();
    ASSERT_NE(Help, nullptr);
    Press(DOWN);
    // The help gets kind, item key and level offset of the row under the cursor. The have-num
    // window gets the same key and kind.
    EXPECT_EQ(PellHelpTest_Target(Help), (std::vector<int32>{1, Equip(2), -2}));
    EXPECT_EQ(PellHelpTest_UpHelps(Help), std::vector<int32>{1});
    auto* HaveNum =
        ModeWindow<UPellCustomizeShopStrengthenHaveNum>(&UPellCustomizeShopStrengthen::m_HaveNumWindowId);
    EXPECT_EQ(HaveNum->m_ItemKey, Equip(2));
    EXPECT_EQ(HaveNum->m_Kind, 1);
}

// ---------------------------------------------------------------------------
// Paging, both lists: keys as the player presses them.

TEST_F(PellStrengthenListsTest, PagingStepsStopsAndWrapsOnlyOnAFreshPress)
{
    // Each case puts the list at a given position, sends one key and checks where it ends. Before
    // and after, Cursor equals Top plus PageRow, for example 8 = 2 + 6.
    struct FCase
    {
        const char* Name;
        bool bCandidacy;
        int32 Count;
        int32 Cursor, PageRow, Top;
        uint8 Key;
        bool bFresh;
        bool bPageHeld;
        int32 ExpectedCursor, ExpectedPageRow, ExpectedTop;
        std::vector<int32> Sounds;
    };
    // A page step is 7 rows here: from row 1 of 10 it lands on 8, the page's last row, with top
    // row 2. From row 3 of 8 it would reach 10 and stops on 7. Page up from 8 lands on 1, at the
    // top of the page. Single steps wrap on a fresh press only, but PAGE_DOWN on the last row
    // wraps on a repeat as well.
    const FCase Cases[] = {
        // The target list: 7 rows a page.
        {"down on row 6 of 8 moves the page", false, 8, 6, 6, 0, DOWN, true, false, 7, 6, 1, {261}},
        {"down on the last of 8 wraps", false, 8, 7, 6, 1, DOWN, true, false, 0, 0, 0, {261}},
        {"a repeat on the last does not wrap", false, 8, 7, 6, 1, DOWN, false, false, 7, 6, 1, {}},
        {"page down from row 3 of 8 stops on the last",
         false,
         8,
         3,
         3,
         0,
         PAGE_DOWN,
         false,
         false,
         7,
         6,
         1,
         {265}},
        {"page down from the last wraps", false, 8, 7, 6, 1, PAGE_DOWN, false, false, 0, 0, 0, {265}},
        {"held page key makes a step of 7", false, 10, 1, 1, 0, DOWN, false, true, 8, 6, 2, {265}},
        {"up on row 0 of 5", false, 5, 0, 0, 0, UP, true, false, 4, 4, 0, {261}},
        {"up on row 0 of 10", false, 10, 0, 0, 0, UP, true, false, 9, 6, 3, {261}},
        {"page up from 8 rows with top row 2 stops on row 0",
         false,
         10,
         8,
         6,
         2,
         PAGE_UP,
         false,
         false,
         1,
         0,
         1,
         {265}},
        {"a repeat on row 0 does not wrap", false, 10, 0, 0, 0, UP, false, false, 0, 0, 0, {}},
        // The candidacy list: 6 rows a page.
        {"down on row 5 of 7 moves the page", true, 7, 5, 5, 0, DOWN, true, false, 6, 5, 1, {261}},
        {"down on row 6 of 7 wraps", true, 7, 6, 5, 1, DOWN, true, false, 0, 0, 0, {261}},
        {"up on row 0 of 7", true, 7, 0, 0, 0, UP, true, false, 6, 5, 1, {261}},
        {"page down from row 1 of 4 stops on the last",
         true,
         4,
         1,
         1,
         0,
         PAGE_DOWN,
         false,
         false,
         3,
         3,
         0,
         {265}},
        {"one row does not move", true, 1, 0, 0, 0, DOWN, true, false, 0, 0, 0, {}},
        {"one row does not wrap up", true, 1, 0, 0, 0, UP, true, false, 0, 0, 0, {}},
    };
    for (const FCase& C : Cases)
    {
        // The cursor lives in the common base, but page row and top row are separate members of
        // each list, hence the two pointers.
        UPellSelectWindow* List = C.bCandidacy ? static_cast<UPellSelectWindow*>(Candidates) : Targets;
        int32* PageRow = C.bCandidacy ? &Candidates->m_PageRow : &Targets->m_PageRow;
        int32* Top = C.bCandidacy ? &Candidates->m_TopRow : &Targets->m_TopRow;
        if (C.bCandidacy)
        {
            // Both lists read the same input, so the other one is hidden to keep it from acting on
            // the key.
            Targets->Hide();
            FillCandidates(C.Count);
            OpenCandidates();
        }
        else
        {
            Candidates->Hide();
            FillTargets(C.Count);
            OpenTargets();
        }
        // Set after the opening, because building the rows can move the cursor. The three values
        // have to agree with each other.
        List->Cursor = C.Cursor;
        *PageRow = C.PageRow;
        *Top = C.Top;
        if (C.bPageHeld)
            Held = {PAGE_HOLD};
        if (C.bFresh)
            Press(C.Key);
        else
            Repeat(C.Key);
        // Cleared at once, or the next case would step by pages.
        Held.clear();
        EXPECT_EQ(List->Cursor, C.ExpectedCursor) << C.Name;
        EXPECT_EQ(*PageRow, C.ExpectedPageRow) << C.Name;
        EXPECT_EQ(*Top, C.ExpectedTop) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
    }
}

// ---------------------------------------------------------------------------
// The candidacy list

TEST_F(PellStrengthenListsTest, CandidatesAreDearestFirstWithTheirMaterials)
{
    // The stock: enough of A for every row, but one B where the second candidate needs two.
    FShopLogicScript::Held[MATERIAL_A] = 4;
    FShopLogicScript::Held[MATERIAL_B] = 1;
    SetCandidates({{Equip(0), 100, {{MATERIAL_A, 2}}, 3},
                   {Equip(1), 300, {{MATERIAL_A, 1}, {MATERIAL_B, 2}}},
                   {Equip(2), 100, {}},
                   {Equip(3), 200, {}}});
    Wearable({Equip(0), Equip(1), Equip(2), Equip(3)});
    SetMoney(250);
    OpenCandidates();
    EXPECT_EQ(Candidates->m_PartyMoney, 250);
    // The costs are 100, 300, 100 and 200, so rows 1 and 3 come first. Rows 0 and 2 tie at 100 and
    // keep their sheet order. The 250 held does not drop the piece that costs 300.
    EXPECT_EQ(ShownKeys(Candidates->m_ShownRows), (std::vector<int32>{1, 3, 0, 2}));
    const FPellStrengthenCandidate& Dear = Candidates->m_ShownRows[0];
    // Equip(1) is the second candidate and so sits on sheet row 2, though it is shown first.
    EXPECT_EQ(Dear.ListRow, 2);
    EXPECT_EQ(Dear.Cost, 300);
    ASSERT_EQ(Dear.Materials.size(), 2u);
    EXPECT_EQ(Dear.Materials[0].Name, Word(u"MA"));
    EXPECT_EQ(Dear.Materials[1].Name, Word(u"MB"));
    EXPECT_EQ(Dear.Materials[1].Count, 2);
    EXPECT_EQ(Dear.Materials[1].Held, 1);
    EXPECT_EQ(Candidates->m_ShownRows[2].Name, Word(u"E0+3"));
    // The need-item list shows the first row's materials.
    ASSERT_NE(NeedItems(), nullptr);
    EXPECT_EQ(NeedItems()->m_Item.ListRow, 2);
    Press(DOWN);
    // The second row shown is Equip(3), on sheet row 4. The need-item list follows the cursor and
    // not the sheet order.
    EXPECT_EQ(NeedItems()->m_Item.ListRow, 4);
}

TEST_F(PellStrengthenListsTest, AffordabilityDecidesTheLineTheShadeAndTheDecide)
{
    struct FCase
    {
        const char* Name;
        int32 Held;
        int32 Money;
        int32 Line;
        bool bAffordable;
    };
    // Cost 100, two of material A.
    const FCase Cases[] = {
        {"exactly enough", 2, 100, 14, true},
        {"one material short", 1, 100, 28, false},
        {"material short whatever the money", 1, 50, 28, false},
        {"money short by one", 2, 99, 30, false},
    };
    for (const FCase& C : Cases)
    {
        FShopLogicScript::Held[MATERIAL_A] = C.Held;
        SetMoney(C.Money);
        SetCandidates({{Equip(0), 100, {{MATERIAL_A, 2}}}});
        Wearable({Equip(0)});
        // The same list serves every case, so the decision and the flags of the one before are
        // wiped by hand.
        Candidates->ClearDecided();
        Candidates->m_Flags = 0;
        OpenCandidates();
        EXPECT_EQ(LineSaid(), C.Line) << C.Name;
        EXPECT_EQ(Candidates->IsAffordable(Candidates->m_ShownRows[0]), C.bAffordable) << C.Name;
        Press(DECIDE);
        // The list's own sound first (the question's opening may follow).
        const std::vector<int32> Sounds = Played();
        ASSERT_FALSE(Sounds.empty()) << C.Name;
        // Only the first sound is checked, since an accepted decide also opens the question, which
        // may add sounds of its own.
        EXPECT_EQ(Sounds.front(), C.bAffordable ? 262 : 263) << C.Name;
        EXPECT_EQ(Candidates->IsDecided(), C.bAffordable) << C.Name;
        EXPECT_EQ(bool(Candidates->m_Flags & PELLSTRENGTHEN_CONFIRM), C.bAffordable) << C.Name;
        // An accepted decide leaves the question open. Answering no closes it before the next
        // case, and the frame after it lets the list take the answer.
        if (C.bAffordable)
            Answer(1);
        Frame();
    }
}

TEST_F(PellStrengthenListsTest, TheConfirmationOpensOnNoAndNoGoesBackToTheSameRow)
{
    SetCandidates({{Equip(0), 10, {}}, {Equip(1), 5, {}}});
    // Only the first piece can be equipped, so the two rows ask with different lines: 32 for the
    // second and 16 for the first.
    Wearable({Equip(0)});
    OpenCandidates();
    Press(DOWN);
    Press(DECIDE);
    EXPECT_EQ(LineSaid(), 32); // the hero cannot equip the result
    EXPECT_TRUE(Shop->IsConfirmFlash());
    UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
    UntilOpen(Select);
    // Value 0 is yes and 1 is no. The cursor starts on no, so pressing decide twice by accident
    // strengthens nothing.
    EXPECT_EQ(Select->Cursor, 1);
    EXPECT_EQ(Select->Values, (TArray<int32>{0, 1}));
    UPellSubMenuMask* Mask = Shop->GetMaskWindow();
    ASSERT_NE(Mask, nullptr);
    EXPECT_TRUE(Mask->IsOpen());

    Answer(1);
    Frame();
    EXPECT_FALSE(Candidates->m_Flags & PELLSTRENGTHEN_CONFIRM);
    EXPECT_FALSE(Candidates->IsDecided());
    EXPECT_FALSE(Shop->IsConfirmFlash());
    EXPECT_EQ(Candidates->GetResult(), -2);
    EXPECT_EQ(Candidates->Cursor, 1);
    EXPECT_TRUE(FImproScript::Calls.empty());
    EXPECT_EQ(LineSaid(), 14);

    // The wearable one asks with the other line.
    Press(UP);
    Press(DECIDE);
    EXPECT_EQ(LineSaid(), 16);
}

TEST_F(PellStrengthenListsTest, YesStrengthensAndEndsWhenThereIsNothingToEquip)
{
    FShopLogicScript::Held[MATERIAL_A] = 5;
    SetCandidates({{Equip(0), 10, {{MATERIAL_A, 2}}}});
    Wearable({Equip(0)});
    OpenCandidates();
    Press(DECIDE);
    // The scripted Exe writes nothing, so the test leaves the result in the sheet itself, before
    // yes makes the list read it.
    Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, -1);
    Answer(0);
    Frame();
    EXPECT_EQ(FImproScript::Calls, (std::vector<std::string>{"Exe(1)"}));
    EXPECT_EQ(Candidates->GetResult(), 0);
    EXPECT_FALSE(Shop->IsConfirmFlash());
    EXPECT_TRUE(Mode->m_StepFlags & PELLSTRENGTHEN_STEP_STRENGTHENED);
    // What was used is taken off what is shown, without reading the stock.
    EXPECT_EQ(Candidates->m_ShownRows[0].Materials[0].Held, 3);
    EXPECT_EQ(NeedItems()->m_Item.Materials[0].Held, 3);

    // A refused strengthening ends the same way, whatever the sheet holds.
    Mode->m_StepFlags = 0;
    FImproScript::Calls.clear();
    FImproScript::ExeAnswer = -1;
    // A new piece is in the sheet, but the answer -1 has to win: no equip question, and m_NewEntry
    // stays -1.
    Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, 7);
    OpenCandidates();
    Press(DECIDE);
    Answer(0);
    Frame();
    EXPECT_EQ(Candidates->GetResult(), 0);
    EXPECT_FALSE(Candidates->m_Flags & PELLSTRENGTHEN_EQUIP_ASK);
    EXPECT_EQ(Candidates->m_NewEntry, -1);
}

TEST_F(PellStrengthenListsTest, ANewPieceInStockOffersEquippingThroughThePartyMenu)
{
    SetCandidates({{Equip(0), 10, {}}});
    Wearable({Equip(0)});
    OpenCandidates();
    Press(DECIDE);
    // Any value other than -1 means a new piece. The low 16 bits are its stock row, 3, which the
    // party's goods screen is expected to select.
    Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, 0x00E80003);
    Answer(0);
    Frame();
    EXPECT_TRUE(Candidates->m_Flags & PELLSTRENGTHEN_EQUIP_ASK);
    EXPECT_EQ(LineSaid(), 18);
    // The strengthening is done, but the list is not finished while the equip question is open.
    EXPECT_EQ(Candidates->GetResult(), -2);
    UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
    UntilOpen(Select);
    // This question opens on yes, unlike the confirmation, which opens on no.
    EXPECT_EQ(Select->Cursor, 0);

    // Puts a weapon on stock row 3 before the answer, so that the goods screen finds the piece it
    // is sent to.
    DaxPartyCallers_StockWeapon(3, 0);

    // The party's goods screen opens at the slot choice on the piece; the
    // player stays there.
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    Select->Cursor = 0;
    // Decided directly, not through Answer, because Answer runs whole frames and the goods screen
    // would move on before its entry mode could be read.
    Select->SetDecided();
    Candidates->Tick(1.0f / 30.0f); // taken by the list alone: the goods screen has not run yet
    UDaxMenuPartyGoodsCtrl* Goods = Party->GetGoodsCtrl();
    ASSERT_NE(Goods, nullptr);
    EXPECT_EQ(Goods->m_EntryMode, 1) << "the direct equip";
    Frame();
    EXPECT_TRUE(Candidates->m_Flags & PELLSTRENGTHEN_PARTY);
    EXPECT_TRUE(Party->IsOpen());
    for (int32 I = 0; I < 20; ++I)
        Frame();
    // While the party's screen is open, the list and the shop windows around it step back. The
    // list's result stays at -2 for that time, so the mode does not go on.
    for (UPellWindow* Window :
         {static_cast<UPellWindow*>(Candidates), static_cast<UPellWindow*>(NeedItems()),
          static_cast<UPellWindow*>(Signal()), static_cast<UPellWindow*>(Shop->GetTalkWindow()),
          static_cast<UPellWindow*>(Shop->GetTalkNameWindow()),
          static_cast<UPellWindow*>(Shop->GetHaveMoneyWindow())})
        EXPECT_FALSE(Window->IsActive()) << Window->GetClass()->GetName().ToUtf8();
    EXPECT_EQ(Candidates->GetResult(), -2);
    ASSERT_EQ(Party->GetGoodsCtrl(), Goods);
    EXPECT_EQ(Goods->CurrentState, DAXPARTYGOODS_STATE_SLOT) << "the slot choice";
    ASSERT_NE(Goods->GetCursorEntry(), nullptr);
    EXPECT_EQ(Goods->GetCursorEntry()->SourceRow, 3) << "the piece under the cursor";

    UPellHelpMenu* Help = Menu->GetHelpMenu();
    ASSERT_NE(Help, nullptr);
    // Cleared by hand, so that finding the flag set at the end proves that the return from the
    // party menu sets it.
    Help->DisplayFlags &= ~PELLHELP_DISPLAY_DETAIL;
    Press(CANCEL); // at the slot choice: the goods screen hands itself back
    for (int32 I = 0; I < 20; ++I)
        Frame();
    EXPECT_FALSE(Party->IsOpen());
    // Coming back ends the list with 0 whether or not a piece was equipped; here the player
    // cancelled.
    EXPECT_EQ(Candidates->GetResult(), 0);
    EXPECT_FALSE(Candidates->m_Flags & PELLSTRENGTHEN_PARTY);
    EXPECT_TRUE(Shop->GetTalkWindow()->IsActive());
    EXPECT_TRUE(Shop->GetTalkNameWindow()->IsActive());
    EXPECT_TRUE(Shop->GetHaveMoneyWindow()->IsActive());
    // The talk, name and money windows come back, but the key signal does not, since the list that
    // used it has ended.
    EXPECT_FALSE(Signal()->IsActive());
    EXPECT_TRUE(Help->HasDisplayFlag(PELLHELP_DISPLAY_DETAIL)) << "the detail flag is set again";
}

TEST_F(PellStrengthenListsTest, NoToTheEquipQuestionEndsTheList)
{
    SetCandidates({{Equip(0), 10, {}}});
    Wearable({Equip(0)});
    OpenCandidates();
    Press(DECIDE);
    // 5 is simply a value other than -1, enough to bring up the equip question.
    Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, 5);
    Answer(0);
    Frame();
    // The second question. No leads to the same result 0 as yes, only without the party menu,
    // because the strengthening itself is already done.
    Answer(1);
    Frame();
    EXPECT_EQ(Candidates->GetResult(), 0);
    EXPECT_FALSE(Candidates->m_Flags & (PELLSTRENGTHEN_EQUIP_ASK | PELLSTRENGTHEN_PARTY));
    EXPECT_TRUE(Mode->m_StepFlags & PELLSTRENGTHEN_STEP_STRENGTHENED);
}

TEST_F(PellStrengthenListsTest, CandidatesTheHeroCannotEquipEnableTheToggleAndItsKeySignal)
{
    // Falling costs keep the shown order equal to the sheet order, so only the toggle can change
    // the list.
    SetCandidates({{Equip(0), 30, {}}, {Equip(1), 20, {}}, {Equip(2), 10, {}}});
    Wearable({Equip(0), Equip(2)});
    OpenCandidates();
    EXPECT_TRUE(Candidates->m_Flags & PELLSTRENGTHEN_UNEQUIPPABLE);
    EXPECT_TRUE(Signal()->IsOpen());
    EXPECT_FALSE(Signal()->m_SignalFlags & PELLSTRENGTHENSIGNAL_LAYOUT_B);
    Press(TOGGLE);
    EXPECT_EQ(Played(), (std::vector<int32>{13}));
    EXPECT_EQ(ShownKeys(Candidates->m_ShownRows), (std::vector<int32>{0, 2}));

    // All wearable: the signal hides and the toggle is silent.
    Wearable({Equip(1)});
    OpenCandidates();
    EXPECT_FALSE(Candidates->m_Flags & PELLSTRENGTHEN_UNEQUIPPABLE);
    Press(TOGGLE);
    EXPECT_TRUE(Played().empty());
    // The toggle had turned show-all off above, yet all three rows appear, because the filter has
    // nothing left to hide.
    EXPECT_EQ(ShownKeys(Candidates->m_ShownRows), (std::vector<int32>{0, 1, 2}));
}

TEST_F(PellStrengthenListsTest, CancelLeavesTheCandidacyList)
{
    FillCandidates(2);
    OpenCandidates();
    Press(CANCEL);
    EXPECT_EQ(Played(), (std::vector<int32>{264}));
    // Without an open question, cancel ends the list at once with -1, just as in the target list.
    EXPECT_EQ(Candidates->GetResult(), -1);
}

// ---------------------------------------------------------------------------
// The info plate

TEST_F(PellStrengthenListsTest, InfoPlateMarksWhereThePieceIs)
{
    auto* Info =
        ModeWindow<UPellCustomizeShopStrengthenEquipInfo>(&UPellCustomizeShopStrengthen::m_EquipInfoWindowId);
    ASSERT_NE(Info, nullptr);
    struct FCase
    {
        const char* Name;
        int32 Slot;
        std::vector<int32> Shown;
    };
    // 377 and 376 are shown for every target. A piece in the stock adds 101; a worn one adds 38
    // and 39, then 378 for the main hand or 424 for the sub hand.
    const FCase Cases[] = {
        {"in the stock", 0, {377, 376, 101}},
        {"in the main hand", 1, {377, 376, 38, 39, 378}},
        {"in the sub hand", 2, {377, 376, 38, 39, 424}},
    };
    for (const FCase& C : Cases)
    {
        FPellStrengthenTarget Target;
        Target.HeroSlot = C.Slot;
        Target.Name = Word(u"X");
        Info->OpenWithTarget(Target);
        // Checked without running a frame: the plate is opening and its elements are chosen as
        // soon as OpenWithTarget returns.
        EXPECT_EQ(Info->GetState(), PELLWINDOW_OPENING) << C.Name;
        const TArray<int32> Shown = Info->GetShownElements();
        EXPECT_EQ(std::vector<int32>(Shown.begin(), Shown.end()), C.Shown) << C.Name;
        EXPECT_EQ(Info->m_Target.Name, Word(u"X")) << C.Name;
    }
}
// ---------------------------------------------------------------------------
// Drawing, over a small layout of scene 16 whose elements have sizes of
// their own: row bars 400 x 40, the hero marks 10 and 12, money sign 14,
// plates 8 and 6, the info plate's marks 11, 13, 15, 17 and 19.

std::string StrengthenScene()
{
    using namespace ShopScene;
    // Each element has a size that no other one in its window shares, so the tests can find and
    // count it with Sized.
    const std::string TargetRow = Panel(31, 0, 0, 1, 1) + Image(33, 0, 0, 400, 40, 1.0f) +
                                  Image(13, 40, 4, 32, 32) + Box(12, 80, 10) + Image(0, 300, 4, 10, 10) +
                                  Image(88, 320, 4, 12, 12);
    const std::string CandidateRow = Panel(6, 0, 0, 1, 1) + Image(8, 0, 0, 400, 40, 1.0f) +
                                     Vfx(77, 0, 0, 40, 40) + Image(36, 40, 4, 32, 32) + Box(35, 80, 10) +
                                     Digits(11, 300, 12, 3) + Image(10, 360, 12, 14, 14);
    return Scene("ui_custom_02",
                 Panel(20, 40, 100, 420, 300) + Panel(34, 40, 100, 420, 300) +
                     Panel(29, 40, 100, 420, 300,
                           List(30, 0, 0, 400, 40, 7, TargetRow) + Label(19, 0, 0, "lbl_empty")) +
                     Panel(25, 600, 100, 420, 260) + Panel(2, 600, 100, 420, 260) +
                     Panel(1, 600, 100, 420, 260,
                           List(5, 0, 0, 400, 40, 6, CandidateRow) + Label(37, 0, 0, "lbl_empty") +
                               Image(4, 0, 250, 8, 8) + Image(18, 20, 250, 6, 6)) +
                     Panel(103, 40, 500, 300, 60) + Panel(102, 40, 500, 300, 60) +
                     Panel(460, 40, 500, 300, 60,
                           Image(377, 0, 0, 32, 32) + Box(376, 40, 6) + Image(38, 250, 0, 11, 11) +
                               Image(39, 262, 0, 13, 13) + Image(378, 200, 30, 15, 15) +
                               Image(424, 220, 30, 17, 17) + Image(101, 240, 30, 19, 19)));
}

// These two are globals because a scene opener is a plain function pointer and cannot reach the
// fixture.
UUIScene* GStrengthenScene = nullptr;
FPellSceneOpener GKitOpener = nullptr;
UUIScene* OpenStrengthenScene(UUIScene* Loaded)
{
    // Replaces only the scene with this name. Everything else goes to the opener that was set
    // before, or comes back as it was loaded.
    if (Loaded && GStrengthenScene && Loaded->GetName() == FString(TEXT("ui_custom_02")))
        return GStrengthenScene;
    return GKitOpener ? GKitOpener(Loaded) : Loaded;
}

// The same shop and lists, but built on the small scene, for checking which tiles a window draws,
// where and in what colour.
class PellStrengthenDrawTest : public PellStrengthenListsTest
{
protected:
    void BeforeShop() override
    {
        TArray<UUIScene*> Scenes;
        FString Error;
        ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(StrengthenScene()), TEXT("STRENGTHEN_DRAW"),
                                               Scenes, Error))
            << Error.ToUtf8();
        GStrengthenScene = Scenes.front();
        // Has to be in place before the shop creates its windows. The opener it replaces is kept,
        // both to pass other scenes on and to be put back.
        GKitOpener = FPellMenuResources::SetSceneOpener(&OpenStrengthenScene);
        // Replaces the labels from MakeSheets: "lbl_empty" comes in and the words for +3 and -2
        // go, so the drawing tests use level 0 only.
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("eq_level_0"), Word(u"+0")}, {TEXT("lbl_empty"), Word(u"NONE")}});
    }
    void TearDown() override
    {
        // Put back before the globals are cleared, so that no scene is opened through them
        // afterwards.
        FPellMenuResources::SetSceneOpener(GKitOpener);
        GStrengthenScene = nullptr;
        GKitOpener = nullptr;
        PellStrengthenListsTest::TearDown();
    }
    // What the window alone draws now.
    std::vector<FTile> DrawnBy(UPellWindow* Window)
    {
        // Reading the tiles empties them, so this first call throws away what earlier frames drew.
        Tiles();
        Window->Draw(Canvas.get());
        return Tiles();
    }
    static std::vector<FTile> Glyphs(const std::vector<FTile>& Drawn)
    {
        std::vector<FTile> Out;
        // Picks out the letters by their height of 20 and leaves out tiles of that height that are
        // 200 wide.
        for (const FTile& T : Drawn)
            if (T.H == 20.0f && T.W != 200.0f)
                Out.push_back(T);
        return Out;
    }
    // Compares the colour only; alpha is not looked at.
    static void ExpectRgb(const FTile& Tile, float R, float G, float B, const char* What)
    {
        EXPECT_NEAR(Tile.Color.R, R, 1e-3f) << What;
        EXPECT_NEAR(Tile.Color.G, G, 1e-3f) << What;
        EXPECT_NEAR(Tile.Color.B, B, 1e-3f) << What;
    }
};

TEST_F(PellStrengthenDrawTest, TargetRowsThatCannotBeStrengthenedAreDarkAndOnlyWornPiecesAreMarked)
{
    SetTargets({{Equip(0), 0, 1, 1, 0}, {Equip(1), 0, 0, 2, 1}, {Equip(2), 0, 2, 1, 2}});
    Wearable({Equip(0), Equip(1), Equip(2)});
    OpenTargets();
    // The fade must be over before colours and tiles are judged.
    ASSERT_EQ(Targets->GetColor().A, 1.0f);

    std::vector<FTile> Drawn = DrawnBy(Targets);
    // Rows 0 and 2 are worn: both marks each; row 1 is in the stock.
    const std::vector<FTile> Marks = Sized(Drawn, 10, 10);
    ASSERT_EQ(Marks.size(), 2u);
    EXPECT_EQ(Sized(Drawn, 12, 12).size(), 2u);
    // The marks sit 4 below the top of their row: 100 + 4 for row 0, and 100 + 2 * 40 + 4 = 184
    // for row 2.
    EXPECT_FLOAT_EQ(Marks[0].Y, 104.0f);
    EXPECT_FLOAT_EQ(Marks[1].Y, 184.0f);
    // The cursor row's bar: the image's own colour times the row's.
    std::vector<FTile> Bars = Sized(Drawn, 400, 40);
    // One bar for three rows: it is drawn for the cursor row alone.
    ASSERT_EQ(Bars.size(), 1u);
    ExpectRgb(Bars[0], 0.5f, 1.0f, 1.0f, "bar of a bright row");
    // Names: the dark row at a quarter.
    std::vector<FTile> Names = Glyphs(Drawn);
    ASSERT_FALSE(Names.empty());
    for (const FTile& Glyph : Names)
    {
        // Row 1 spans y 140 to 180, so the position tells which row a letter belongs to.
        const bool bDarkRow = Glyph.Y >= 140.0f && Glyph.Y < 180.0f;
        ExpectRgb(Glyph, bDarkRow ? 0.25f : 1.0f, bDarkRow ? 0.25f : 1.0f, bDarkRow ? 0.25f : 1.0f, "name");
    }

    // On the dark row the bar is plain grey.
    Press(DOWN);
    Drawn = DrawnBy(Targets);
    Bars = Sized(Drawn, 400, 40);
    ASSERT_EQ(Bars.size(), 1u);
    ExpectRgb(Bars[0], 0.5f, 0.5f, 0.5f, "bar of a dark row");
    // The bar moved down one row of 40, from 100 to 140.
    EXPECT_FLOAT_EQ(Bars[0].Y, 140.0f);
}

TEST_F(PellStrengthenDrawTest, EmptyListsShowTheirEmptyText)
{
    SetTargets({});
    OpenTargets();
    // Only the list's own window is drawn, so its empty text is all the text there is.
    EXPECT_EQ(Text(DrawnBy(Targets)), u"NONE");
    SetCandidates({});
    OpenCandidates();
    const std::vector<FTile> Drawn = DrawnBy(Candidates);
    EXPECT_EQ(Text(Drawn), u"NONE");
    // The plates are drawn with or without rows.
    EXPECT_EQ(Sized(Drawn, 8, 8).size(), 1u);
    EXPECT_EQ(Sized(Drawn, 6, 6).size(), 1u);
}

TEST_F(PellStrengthenDrawTest, CandidatesShowTheirCostAndTheUnaffordableAreDark)
{
    // 150 lies between the two costs. The dear piece is shown first, so the cursor row is the one
    // that cannot be paid.
    SetMoney(150);
    SetCandidates({{Equip(0), 200, {}}, {Equip(1), 120, {}}});
    Wearable({Equip(0), Equip(1)});
    OpenCandidates();
    const std::vector<FTile> Drawn = DrawnBy(Candidates);
    EXPECT_EQ(Numbers(Drawn), (std::vector<std::string>{"200", "120"}));
    const std::vector<FTile> Signs = Sized(Drawn, 14, 14);
    ASSERT_EQ(Signs.size(), 2u);
    ExpectRgb(Signs[0], 0.25f, 0.25f, 0.25f, "sign of the dear row");
    ExpectRgb(Signs[1], 1.0f, 1.0f, 1.0f, "sign of the affordable row");
    const std::vector<FTile> Bars = Sized(Drawn, 400, 40);
    ASSERT_EQ(Bars.size(), 1u);
    // The bar follows its row: grey, as on a target that cannot be strengthened.
    ExpectRgb(Bars[0], 0.5f, 0.5f, 0.5f, "bar of the dear cursor row");
}

TEST_F(PellStrengthenDrawTest, InfoPlateDrawsTheMarksOfItsTargetAndReplacesThemOnTheNext)
{
    auto* Info =
        ModeWindow<UPellCustomizeShopStrengthenEquipInfo>(&UPellCustomizeShopStrengthen::m_EquipInfoWindowId);
    ASSERT_NE(Info, nullptr);
    FPellStrengthenTarget Target;
    Target.Name = Word(u"AB");
    Target.HeroSlot = PELLSTRENGTHEN_SLOT_SUB;
    Info->OpenWithTarget(Target);
    UntilOpen(Info);
    std::vector<FTile> Drawn = DrawnBy(Info);
    // Captures Drawn by reference, so after the second drawing the same lambda counts the new
    // tiles.
    const auto Count = [&](float Size) { return Sized(Drawn, Size, Size).size(); };
    EXPECT_EQ(Text(Drawn), u"AB");
    // The sizes 11 and 13 are the marks of a worn piece, 15 the main hand, 17 the sub hand and 19
    // the stock.
    EXPECT_EQ((std::vector<size_t>{Count(11), Count(13), Count(15), Count(17), Count(19)}),
              (std::vector<size_t>{1, 1, 0, 1, 0}));

    Target.Name = Word(u"CD");
    Target.HeroSlot = PELLSTRENGTHEN_SLOT_STOCK;
    // Opened again while still open: the text and marks of the first target have to be gone, not
    // drawn beside the new ones.
    Info->OpenWithTarget(Target);
    UntilOpen(Info);
    Drawn = DrawnBy(Info);
    EXPECT_EQ(Text(Drawn), u"CD");
    EXPECT_EQ((std::vector<size_t>{Count(11), Count(13), Count(15), Count(17), Count(19)}),
              (std::vector<size_t>{0, 0, 0, 0, 1}));
}
} // namespace
