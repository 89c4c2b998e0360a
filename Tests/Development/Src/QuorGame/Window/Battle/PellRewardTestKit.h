// The tests of the reward confirm dialog and the field reward window: the
// common windows' kit (the game's reward scenes imported in memory, the menu
// manager, the pressed keys, the played sound numbers), the texts these
// windows look up, the help menu, and item rows laid out as the generated
// records lay them.
#pragma once

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardConfirmDialog.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A text sheet: each row its label and encoded text.
inline void PellRewardRows_Text(FPlanDataBuilder& Sheets, int32 Sheet,
                                std::initializer_list<std::pair<const TCHAR*, FPellCodes>> Rows)
{
    // A text row is just the 4 bytes of its string's place. The sheet is sized first, since the
    // loop writes into rows and labels that must already be there.
    Sheets.SetRows(Sheet, 4, int32(Rows.size()));
    int32 Row = 0;
    for (const auto& [Label, Codes] : Rows)
    {
        Sheets.Poke<int32>(
            Sheet, Row, 0,
            Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size())));
        // The label is what the windows look a text up by; the row number follows the order in
        // Rows, which matters where another sheet refers to a text by its row.
        Sheets.Set->Sheets[size_t(Sheet)].Labels[size_t(Row)] = FName(Label);
        ++Row;
    }
}

// Equipment rows 0-3: a sword (weapon), a buckler (shield), a ring
// (accessory), a relic that may not be dropped (weapon); item rows: a herb,
// an ore, a fang, two keys; the texts the reward windows look up.
inline constexpr int32 PELLREWARDTEST_ICON_SWORD = 11;
// Kept clear of the equipment icons, which run from 11 to 14, so that an icon number tells which
// thing was drawn.
inline constexpr int32 PELLREWARDTEST_ICON_HERB = 21;
// Works on the sheets alone and needs no fixture. The word sheets and the record sheets depend on
// each other by row number, so a text inserted in the middle moves the rows that the records below
// name.
inline void PellRewardRows_Lay(FPlanDataBuilder& Sheets)
{
    constexpr int32 ICON_SWORD = PELLREWARDTEST_ICON_SWORD, ICON_HERB = PELLREWARDTEST_ICON_HERB;
    constexpr int32 RELIC = 3;
    PellRewardRows_Text(Sheets, QuorPlanSheet::msg_system_dialog,
                        {{TEXT("equip_discard"), PellMessage_FromString(u"Throw it away?")},
                         {TEXT("eq_overflow_wep_normal"), PellMessage_FromString(u"No room for weapons")},
                         {TEXT("eq_overflow_acc_normal"), PellMessage_FromString(u"No room for rings")}});
    // The two key texts are rows 2 and 3 of this sheet, and the key items point to them by those
    // numbers (2 + R further down). A text added ahead of them would shift both.
    PellRewardRows_Text(
        Sheets, QuorPlanSheet::msg_system_message,
        {{TEXT("eq_overflow_wep_no_drop"), PellMessage_FromString(u"Make room for this weapon")},
         {TEXT("eq_overflow_acc_no_drop"), PellMessage_FromString(u"Make room for this ring")},
         {TEXT("key_get_0"), PellMessage_FromString(u"Got the first key")},
         {TEXT("key_get_1"), PellMessage_FromString(u"Got the second key")}});
    PellRewardRows_Text(Sheets, QuorPlanSheet::msg_active_help,
                        {{TEXT("reward"), PellMessage_FromString(u"Rewards")},
                         {TEXT("eq_overflow_normal"), PellMessage_FromString(u"Full")},
                         {TEXT("eqitem_cmd_discard_confirm"), PellMessage_FromString(u"Discard")},
                         {TEXT("eqitem_cmd_discard_err0"), PellMessage_FromString(u"Cannot drop")}});
    PellRewardRows_Text(Sheets, QuorPlanSheet::word_menu_command,
                        {{TEXT("confirm_yes"), PellMessage_FromString(u"Yes")},
                         {TEXT("confirm_no"), PellMessage_FromString(u"No")}});
    // Levels 0, +3 and -2 have a text. The last two begin with a space, which parts them from the
    // name they follow.
    PellRewardRows_Text(Sheets, QuorPlanSheet::word_menu_misc,
                        {{TEXT("rew_money"), PellMessage_FromString(u"Money")},
                         {TEXT("eq_level_0"), PellMessage_FromString(u"")},
                         {TEXT("eq_level_plus_3"), PellMessage_FromString(u" +3")},
                         {TEXT("eq_level_minus_2"), PellMessage_FromString(u" -2")}});
    // The order is that of the equipment rows, because equipment row R below names word row R: row
    // 2 is the ring in both.
    PellRewardRows_Text(Sheets, QuorPlanSheet::word_equipment,
                        {{TEXT("eq_sword"), PellMessage_FromString(u"Sword")},
                         {TEXT("eq_buckler"), PellMessage_FromString(u"Buckler")},
                         {TEXT("eq_ring"), PellMessage_FromString(u"Ring")},
                         {TEXT("eq_relic"), PellMessage_FromString(u"Relic")}});
    PellRewardRows_Text(Sheets, QuorPlanSheet::word_item_dougu,
                        {{TEXT("it_herb"), PellMessage_FromString(u"Herb")}});
    PellRewardRows_Text(Sheets, QuorPlanSheet::word_item_material,
                        {{TEXT("it_ore"), PellMessage_FromString(u"Ore")}});
    PellRewardRows_Text(Sheets, QuorPlanSheet::word_item_mons,
                        {{TEXT("it_fang"), PellMessage_FromString(u"Fang")}});
    PellRewardRows_Text(Sheets, QuorPlanSheet::word_item_daiji,
                        {{TEXT("it_key_0"), PellMessage_FromString(u"Old key")},
                         {TEXT("it_key_1"), PellMessage_FromString(u"New key")}});

    // Equipment types 0 weapon, 1 shield, 2 accessory, 3 none; category
    // sizes 0-3 name them.
    Sheets.SetRows(QuorPlanSheet::equipment_type, int32(sizeof(FQuorPlanDataequipment_typeSt)), 4);
    // Type row T has its flag at byte 3 + T: byte 3 for weapon, 4 for shield and 5 for accessory.
    // Row 3 is given no flag and so is none of them.
    for (int32 T = 0; T < 3; ++T)
        Sheets.Poke<uint8>(QuorPlanSheet::equipment_type, T, 3 + T, 1);
    Sheets.SetRows(QuorPlanSheet::equipment_category_size,
                   int32(sizeof(FQuorPlanDataequipment_category_sizeSt)), 4);
    // Category C names type C, which makes a category number and its type number the same in these
    // tests.
    for (int32 C = 0; C < 4; ++C)
        Sheets.Poke<uint16>(QuorPlanSheet::equipment_category_size, C, 4, uint16(C));
    Sheets.SetRows(QuorPlanSheet::equipment_data, int32(sizeof(FQuorPlanDataequipment_dataSt)), 4);
    // By equipment row: the sword is a weapon, the buckler a shield, the ring an accessory and the
    // relic a weapon again.
    const int32 Category[] = {0, 1, 2, 0};
    for (int16 R = 0; R < 4; ++R)
    {
        Sheets.Poke<int16>(QuorPlanSheet::equipment_data, R, 0, R);
        // Each row gets an icon of its own, counted on from the sword's: 11, 12, 13 and 14.
        Sheets.Poke<uint16>(QuorPlanSheet::equipment_data, R, 16, uint16(ICON_SWORD + R));
        Sheets.Poke<uint16>(QuorPlanSheet::equipment_data, R, 36, uint16(Category[R]));
    }
    // This flag is set for the relic alone and makes it the piece that may not be dropped.
    Sheets.Poke<uint8>(QuorPlanSheet::equipment_data, RELIC, 32, 1);
    Sheets.SetRows(QuorPlanSheet::item_dougu, int32(sizeof(FQuorPlanDataitem_douguSt)), 1);
    // Of the item rows, just the herb is given an icon number here.
    Sheets.Poke<uint16>(QuorPlanSheet::item_dougu, 0, 6, uint16(ICON_HERB));
    Sheets.SetRows(QuorPlanSheet::item_material, int32(sizeof(FQuorPlanDataitem_materialSt)), 1);
    Sheets.SetRows(QuorPlanSheet::item_mons, int32(sizeof(FQuorPlanDataitem_monsSt)), 1);
    Sheets.SetRows(QuorPlanSheet::item_daiji, int32(sizeof(FQuorPlanDataitem_daijiSt)), 2);
    for (int16 R = 0; R < 2; ++R)
    {
        // Key R takes its name from word row R and, at byte 4, the text shown when it is received:
        // key 1 leads to row 3, "Got the second key".
        Sheets.Poke<int16>(QuorPlanSheet::item_daiji, R, 0, R);
        Sheets.Poke<int16>(QuorPlanSheet::item_daiji, R, 4, int16(2 + R)); // key_get_<R>
    }
}

// Tests fill the reward work row with SetWork, open a dialog or a reward window over it and
// compare texts through Plain and TextOf. The item keys come from the small helpers below, so a
// test names things and not numbers.
class FPellRewardTest : public FPellCommonWindowTest
{
protected:
    // The length of one frame, for tests that step the windows by hand.
    static constexpr float Dt = 1.0f / 30.0f;

    // Equipment rows: a sword (weapon), a buckler (shield), a ring
    // (accessory), a relic that may not be dropped (weapon); item rows: a
    // herb, an ore, a fang, a key.
    static constexpr int32 SWORD = 0, BUCKLER = 1, RING = 2, RELIC = 3;
    // The sheet number goes into the upper 16 bits and the row into the lower ones, so a row must
    // lie within 0 to 65535. A key of -1, as FSlot has by default, means no item.
    static int32 Key(int32 Sheet, int32 Row) { return (Sheet << 16) | Row; }
    static int32 Equip(int32 Row) { return Key(QuorPlanSheet::equipment_data, Row); }
    static int32 Herb() { return Key(QuorPlanSheet::item_dougu, 0); }
    static int32 Ore() { return Key(QuorPlanSheet::item_material, 0); }
    static int32 Fang() { return Key(QuorPlanSheet::item_mons, 0); }
    static int32 KeyItem(int32 Row = 0) { return Key(QuorPlanSheet::item_daiji, Row); }
    // Icon numbers of the icon table rows.
    static constexpr int32 ICON_SWORD = PELLREWARDTEST_ICON_SWORD, ICON_HERB = PELLREWARDTEST_ICON_HERB;
    // Differs from the icons laid in the sheets, 11 to 14 and 21, so the money's icon cannot be
    // mistaken for an item's.
    static constexpr int32 ICON_MONEY = 99;

    void SetUp() override
    {
        // Makes the class objects of the windows and the cursor before the kit's SetUp runs; a
        // further window class belongs here too.
        UPellRewardConfirmDialog::StaticClass();
        UPellRewardWindow::StaticClass();
        UPellRewardHaveNum::StaticClass();
        UPellRewardItemList::StaticClass();
        UPellSystemMessageWindow::StaticClass();
        UPellCursor2D::StaticClass();
        FPellCommonWindowTest::SetUp();
        Menu->CreateHelpMenu();
        // A fatal failure in SetUp makes the test framework skip the test body, so a missing scene
        // shows up as this message and not as a null pointer later on.
        ASSERT_NE(Menu->GetUIScene(PELLREWARDWINDOW_SCENE), nullptr) << "scene 8, ui_rewa_01";

        PellRewardRows_Lay(Sheets);
        // The row has to exist before ClearWork, which writes into row 0.
        Sheets.SetRows(QuorPlanSheet::t_field_reward_list_work, int32(sizeof(FWorkRow)), 1);
        ClearWork();
        Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FQuorPlanDatat_system_workSt)), 1);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the help menu was made after the kit's SetUp, so it is released
        // before the kit's TearDown.
        Menu->ReleaseHelpMenu();
        FPellCommonWindowTest::TearDown();
    }

    using FWorkRow = FQuorPlanDatat_field_reward_list_workSt;
    static FPellCodes Codes(std::u16string_view Text) { return PellMessage_FromString(Text); }
    static std::string Plain(const FPellCodes& Codes)
    {
        return PellMessageManager::ToPlainText(Codes).ToUtf8();
    }
    // The plain text of a message-manager text; "" for none.
    static std::string TextOf(int32 Handle)
    {
        // A handle without an entry gives an empty string, so a test can compare without checking
        // for null first; an entry with an empty text reads the same.
        const FPellTextEntry* Entry = PellMessageManager::Get().FindText(Handle);
        return Entry ? Plain(Entry->Codes) : std::string();
    }

    // The reward work row: money and up to five (key, level, count) slots.
    struct FSlot
    {
        int32 Key = -1;
        int32 Level = 0;
        uint8 Count = 0;
    };
    // No money and five empty slots, the state each test starts from.
    void ClearWork() { SetWork(0, {}); }
    void SetWork(int32 Money, const std::vector<FSlot>& Slots)
    {
        // The braces zero the whole record, so levels and counts that are not given stay 0.
        FWorkRow Row{};
        Row.km_frw_money = Money;
        // The record has numbered fields instead of arrays; these tables of pointers let the loops
        // reach them by index.
        int32* Keys[] = {&Row.km_frw_item_0, &Row.km_frw_item_1, &Row.km_frw_item_2, &Row.km_frw_item_3,
                         &Row.km_frw_item_4};
        int32* Levels[] = {&Row.km_frw_level_0, &Row.km_frw_level_1, &Row.km_frw_level_2, &Row.km_frw_level_3,
                           &Row.km_frw_level_4};
        uint8* Counts[] = {&Row.km_frw_num_0, &Row.km_frw_num_1, &Row.km_frw_num_2, &Row.km_frw_num_3,
                           &Row.km_frw_num_4};
        // Zero would read as a real key, row 0 of sheet 0, so unused slots must be set to -1.
        for (int32 K = 0; K < PELLREWARDWINDOW_SLOTS; ++K)
            *Keys[K] = -1;
        // The index is not checked against the tables, so Slots may have five entries at most.
        // With two given, fields 0 and 1 are filled and 2 to 4 keep -1.
        int32 K = 0;
        for (const FSlot& S : Slots)
        {
            *Keys[K] = S.Key;
            *Levels[K] = S.Level;
            *Counts[K] = S.Count;
            ++K;
        }
        // The record is written as a whole from byte 0, so nothing of an earlier SetWork remains.
        Sheets.Poke<FWorkRow>(QuorPlanSheet::t_field_reward_list_work, 0, 0, Row);
    }

    // A dialog made and opened through the window manager.
    UPellRewardConfirmDialog* OpenDialog(int32 bDiscard, const FPellCodes& Name, int32 HelpKind, int32 Single)
    {
        // The arguments that the tests do not vary are fixed in the call below. If no window can
        // be made, the result is null and nothing is opened.
        auto* Dialog = Create<UPellRewardConfirmDialog>();
        if (Dialog)
            Dialog->OpenDialog(bDiscard, Name, nullptr, HelpKind, 7, 3, Single);
        return Dialog;
    }
    // A negative id stands for "no window" and gives null without asking the manager.
    template <class T> T* WindowOf(int32 Id) const { return Id < 0 ? nullptr : Windows->FindWindow<T>(Id); }
    // The first live window of the class, null when none.
    template <class T> T* FindFirst() const
    {
        // Goes through the manager's list in its own order. The cast also accepts derived classes,
        // so the first match may be one of those.
        for (UPellWindow* W : Windows->Windows)
            if (auto* Found = Cast<T>(W))
                return Found;
        return nullptr;
    }
};
