// The goods screen's tests: the party kit with the party scenes, guidance
// lines that read as their labels, and a small stock. Unit 0 (breed 0)
// wears a sword, a shield and a ring; the stock holds a two-handed sword, a
// protected sword, a main-only axe, a sub-only dagger, a piece that fits
// neither hand, a placeholder, a second ring, tools, materials, a monster
// item and a key item. The screen opens through the manager as the top's
// inventory command opens it.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyForecastBytes.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace GoodsKit
{
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FCategorySizeRow = FQuorPlanDataequipment_category_sizeSt;
using FTypeRow = FQuorPlanDataequipment_typeSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FWornRow = FQuorPlanDatat_unit_equipment_weaponSt;

inline constexpr uint8 PREV = 30, NEXT = 31, MODIFIER = 34, PAGE_UP = 35, PAGE_DOWN = 36, MARK = 39,
                       SORT = 41;

// equipment_data rows.
enum : int32
{
    SWORD = 0,     // one-handed, either hand
    GREAT = 1,     // two-handed
    SHIELD = 2,    // the sub hand
    RING = 3,      // accessory
    RING2 = 4,     // accessory
    AXE = 5,       // main hand only
    DAGGER = 6,    // sub hand only
    STICK = 7,     // neither hand
    HIDDEN = 8,    // a placeholder piece
    PROTECTED = 9, // a sword that may not be discarded
    EQUIPMENT_ROWS = 10,
};
// Stock rows (t_party_equipment_weapon) in their menu order, then free rows.
inline constexpr int32 WeaponStock[] = {GREAT, PROTECTED, AXE, DAGGER, STICK};
inline constexpr int32 WEAPON_ROWS = 8;
inline constexpr int32 ACCESSORY_ROWS = 4;

constexpr int32 Key(int32 Sheet, int32 Row)
{
    return (Sheet << 16) | Row;
}
constexpr int32 Equip(int32 Row)
{
    return Key(PLANDTID_equipment_data, Row);
}
} // namespace GoodsKit

class FDaxPartyGoodsTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        Labels();
        Stock();
    }

    // ---- Sheets ----
    template <class T> void Rows(int32 Sheet, int32 Count) { Sheets.SetRows(Sheet, int32(sizeof(T)), Count); }
    template <class T> T& Row(int32 Sheet, int32 R)
    {
        return *reinterpret_cast<T*>(Set->Sheets[size_t(Sheet)].GetRow(R));
    }
    GoodsKit::FStoreWeaponRow& StoreWeapon(int32 R)
    {
        return Row<GoodsKit::FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, R);
    }
    GoodsKit::FStoreAccessoryRow& StoreAccessory(int32 R)
    {
        return Row<GoodsKit::FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, R);
    }
    GoodsKit::FWornRow& Worn(int32 R) { return Row<GoodsKit::FWornRow>(PLANDTID_t_unit_equipment_weapon, R); }
    FUnitParamRow& Unit(int32 U) { return Row<FUnitParamRow>(PLANDTID_t_unit_param, U); }
    // Every byte of the party's sheets, to see that nothing changed; the
    // equipment forecast's own fields of t_unit_param (the seven values and
    // the impression entries after them), which the small unit-info card
    // rewrites while a preview is on, read as 0.
    std::vector<uint8> PartyBytes() const
    {
        std::vector<uint8> Out;
        for (int32 Sheet :
             {PLANDTID_t_unit_param, PLANDTID_t_unit_equipment_weapon, PLANDTID_t_party_equipment_weapon,
              PLANDTID_t_party_equipment_accessory, PLANDTID_t_party_item})
        {
            const auto& Rows = Set->Sheets[size_t(Sheet)].Rows;
            std::vector<uint8> Bytes(Rows.begin(), Rows.end());
            if (Sheet == PLANDTID_t_unit_param)
                Bytes = PartyKit_WithoutForecast(std::move(Bytes));
            Out.insert(Out.end(), Bytes.begin(), Bytes.end());
        }
        return Out;
    }
    // The equipment rows the stock's weapon (accessory) rows hold, -1 free.
    std::vector<int32> WeaponStockRows()
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < GoodsKit::WEAPON_ROWS; ++R)
            Out.push_back(StoreWeapon(R).km_globalkey < 0 ? -1 : StoreWeapon(R).km_globalkey & 0xFFFF);
        return Out;
    }
    std::vector<int32> AccessoryStockRows()
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < GoodsKit::ACCESSORY_ROWS; ++R)
            Out.push_back(StoreAccessory(R).km_globalkey < 0 ? -1 : StoreAccessory(R).km_globalkey & 0xFFFF);
        return Out;
    }
    // The equipment rows unit 0 wears in its main and sub hands.
    int32 Hand(int32 Side)
    {
        const int32 Key = Worn(Side == 0 ? Unit(0).km_eq_id_main : Unit(0).km_eq_id_sub).km_eq_globalkey;
        return Key < 0 ? -1 : Key & 0xFFFF;
    }
    int32 Accessory(int32 Slot)
    {
        const int32 Key = Slot == 0 ? Unit(0).km_eq_accessory1 : Unit(0).km_eq_accessory2;
        return Key < 0 ? -1 : Key & 0xFFFF;
    }

    // Guidance lines read as their labels; the dialog and message texts too.
    void Labels()
    {
        const TCHAR* Help[] = {TEXT("pitem_weapon"),
                               TEXT("pitem_weapon_err0"),
                               TEXT("pitem_accessory"),
                               TEXT("pitem_accessory_err0"),
                               TEXT("pitem_consumable"),
                               TEXT("pitem_consumable_err0"),
                               TEXT("pitem_material"),
                               TEXT("pitem_material_err0"),
                               TEXT("pitem_monster"),
                               TEXT("pitem_monster_err0"),
                               TEXT("pitem_important"),
                               TEXT("pitem_important_err0"),
                               TEXT("equip_select_item_err0"),
                               TEXT("equip_select_item_err2"),
                               TEXT("equip_select_item_err3"),
                               TEXT("equip_select_slot"),
                               TEXT("eqitem_cmd_equip"),
                               TEXT("eqitem_cmd_equip_err0"),
                               TEXT("eqitem_cmd_discard"),
                               TEXT("eqitem_cmd_discard_err0"),
                               TEXT("eqitem_cmd_discard_confirm"),
                               TEXT("equip_two_handed"),
                               TEXT("ptm_party_inventory")};
        LabelRows(QuorPlanSheet::msg_active_help, std::begin(Help), std::end(Help));
        const TCHAR* Dialogs[] = {TEXT("equip_discard"), TEXT("equip_two_handed")};
        LabelRows(QuorPlanSheet::msg_system_dialog, std::begin(Dialogs), std::end(Dialogs));
        const TCHAR* Messages[] = {TEXT("equip_list_full"), TEXT("equip_list_full2")};
        LabelRows(QuorPlanSheet::msg_system_message, std::begin(Messages), std::end(Messages));
    }
    void LabelRows(int32 Sheet, const TCHAR* const* First, const TCHAR* const* Last)
    {
        Sheets.SetRows(Sheet, 4, int32(Last - First));
        int32 R = 0;
        for (const TCHAR* const* L = First; L != Last; ++L, ++R)
        {
            const FPellCodes Codes = FCodes().Text(std::u16string(*L)).End();
            Sheets.Poke<int32>(Sheet, R, 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()),
                                                                 Codes.size())));
            Set->Sheets[size_t(Sheet)].Labels[size_t(R)] = FName(*L);
        }
    }
    std::string GuidanceLine() { return Info()->InfoMessages[1].Text.ToUtf8(); }

    void Stock()
    {
        using namespace GoodsKit;
        Rows<FTypeRow>(PLANDTID_equipment_type, 3);
        Row<FTypeRow>(PLANDTID_equipment_type, 0).km_is_weapon = 1;
        Row<FTypeRow>(PLANDTID_equipment_type, 1).km_is_shield = 1;
        Row<FTypeRow>(PLANDTID_equipment_type, 2).km_is_accessory = 1;
        // Category-size rows: 0 sword (set 2, either hand), 1 two-handed
        // (set 1), 2 shield, 3 accessory, 4 main only, 5 sub only, 6 neither.
        struct FSize
        {
            int16 Type;
            uint8 Set, SubOk, TwoHanded, NoMain;
        };
        const FSize Sizes[] = {{0, 2, 1, 0, 0}, {0, 1, 0, 1, 0}, {1, 2, 1, 0, 0}, {2, 1, 0, 0, 0},
                               {0, 2, 0, 0, 0}, {0, 2, 1, 0, 1}, {0, 2, 0, 0, 1}};
        Rows<FCategorySizeRow>(PLANDTID_equipment_category_size, int32(std::size(Sizes)));
        for (int32 R = 0; R < int32(std::size(Sizes)); ++R)
        {
            FCategorySizeRow& C = Row<FCategorySizeRow>(PLANDTID_equipment_category_size, R);
            C.km_type_row = Sizes[R].Type;
            C.km_chara_only = -1;
            C.km_category_sword = Sizes[R].Type == 0 ? 1 : 0;
            C.km_size_0 = 1;
            C.km_sub_slot_ok = Sizes[R].SubOk;
            C.km_two_handed = Sizes[R].TwoHanded;
            C.km_no_main_slot = Sizes[R].NoMain;
            C.km_eq_set_breed0 = C.km_eq_set_breed1 = C.km_eq_set_breed2 = C.km_eq_set_breed3 = Sizes[R].Set;
        }
        const int16 SizeOf[EQUIPMENT_ROWS] = {0, 1, 2, 3, 3, 4, 5, 6, 0, 0};
        Rows<FEquipmentRow>(PLANDTID_equipment_data, EQUIPMENT_ROWS);
        for (int32 R = 0; R < EQUIPMENT_ROWS; ++R)
        {
            FEquipmentRow& E = Row<FEquipmentRow>(PLANDTID_equipment_data, R);
            E.km_category_size_row = SizeOf[R];
            E.km_model_row = E.km_model_row_2 = -1;
            E.km_vorl_id = E.km_vorl_id_2 = -1;
            E.km_attribute_row = E.km_impress_row = -1;
            E.km_default_sort_id = u_short(R);
        }
        Row<FEquipmentRow>(PLANDTID_equipment_data, HIDDEN).km_no_menu_flag = 1;
        Row<FEquipmentRow>(PLANDTID_equipment_data, PROTECTED).km_no_sell_flag = 1;
        Rows<FQuorPlanDatadefine_eqslot_kindSt>(PLANDTID_define_eqslot_kind, 4);
        Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Rows<FQuorPlanDatat_party_commonSt>(PLANDTID_t_party_common, 1);
        Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 1);
        Rows<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, PartyKit::UNIT_COUNT);
        Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 1);

        // Two weapon records per unit; unit 0 wears the sword and the shield
        // and the first ring.
        Rows<FWornRow>(PLANDTID_t_unit_equipment_weapon, 2 * PartyKit::UNIT_COUNT);
        for (int32 U = 0; U < PartyKit::UNIT_COUNT; ++U)
        {
            Unit(U).km_eq_id_main = s_short(2 * U);
            Unit(U).km_eq_id_sub = s_short(2 * U + 1);
            Unit(U).km_eq_accessory1 = Unit(U).km_eq_accessory2 = -1;
            Worn(2 * U).km_eq_globalkey = Worn(2 * U + 1).km_eq_globalkey = -1;
        }
        Worn(0).km_eq_globalkey = Equip(SWORD);
        Worn(1).km_eq_globalkey = Equip(SHIELD);
        Unit(0).km_eq_accessory1 = Equip(RING);

        Rows<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, WEAPON_ROWS);
        for (int32 R = 0; R < WEAPON_ROWS; ++R)
        {
            const bool bHeld = R < int32(std::size(WeaponStock));
            StoreWeapon(R).km_globalkey = bHeld ? Equip(WeaponStock[R]) : -1;
            StoreWeapon(R).km_menu_sort_id = s_short(bHeld ? R : -1);
            StoreWeapon(R).km_level = s_char(bHeld ? R : 0);
        }
        Rows<FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, ACCESSORY_ROWS);
        for (int32 R = 0; R < ACCESSORY_ROWS; ++R)
        {
            StoreAccessory(R).km_globalkey = R == 0 ? Equip(RING2) : -1;
            StoreAccessory(R).km_menu_sort_id = s_short(R == 0 ? 0 : -1);
        }
        // Tools of types 4 and 5, a material, a monster item, a key item.
        Rows<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 2);
        Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 0).km_item_category = 4;
        Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 1).km_item_category = 5;
        Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 1);
        Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_item_category = 10;
        Rows<FQuorPlanDataitem_monsSt>(PLANDTID_item_mons, 1);
        Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 1);
        const int32 Items[] = {Key(PLANDTID_item_dougu, 0), Key(PLANDTID_item_dougu, 1),
                               Key(PLANDTID_item_material, 0), Key(PLANDTID_item_mons, 0),
                               Key(PLANDTID_item_daiji, 0)};
        Rows<FPartyItemRow>(PLANDTID_t_party_item, int32(std::size(Items)));
        for (int32 R = 0; R < int32(std::size(Items)); ++R)
        {
            FPartyItemRow& P = Row<FPartyItemRow>(PLANDTID_t_party_item, R);
            P.km_globalkey = Items[R];
            P.km_num = u_char(R + 1);
            P.km_menu_sort_id = s_short(R);
        }
    }

    // The menu closed and the party and stock as they were set up.
    void Reset()
    {
        Party->CloseAll();
        Frames(2);
        PartySheets();
        Stock();
    }

    // ---- The screen ----
    // The menu opened, then the goods screen by the top's inventory command.
    UDaxMenuPartyGoodsCtrl* OpenGoods()
    {
        Party->SetOpen(1, 1);
        Frames(2);
        Party->SwitchToGoods(1);
        Frames(2);
        return Goods();
    }
    UDaxMenuPartyGoodsCtrl* Goods() const { return Screen<UDaxMenuPartyGoodsCtrl>(Party->GoodsCtrlId); }
    // Frames until the panel that gates the current state takes keys.
    void Settle()
    {
        for (int32 I = 0; I < 120; ++I)
        {
            UDaxMenuPartyGoodsCtrl* G = Goods();
            if (!G)
                return;
            const int32 Slot = G->CurrentState == 0   ? DAXPARTYGOODS_PANEL_MAIN_MENU
                               : G->CurrentState == 1 ? DAXPARTYGOODS_PANEL_KEY_SIGNAL
                               : G->CurrentState == 2 ? DAXPARTYGOODS_PANEL_SUBMENU_EQUIP
                                                      : -1;
            const UPellWindow* Panel = Slot >= 0 ? G->FindPanelWindow(Slot) : nullptr;
            if (G->CurrentState == G->RequestedState && (!Panel || Panel->GetState() == PELLWINDOW_OPEN))
                return;
            Frame();
        }
    }
    // A key pressed, then frames until the screen takes keys again.
    void Push(uint8 K)
    {
        Press(K);
        Settle();
    }
    // In the list of a category (0 weapons ...) at sub-list 0.
    UDaxMenuPartyGoodsCtrl* OpenList(int32 Category)
    {
        UDaxMenuPartyGoodsCtrl* G = OpenGoods();
        if (!G)
            return nullptr;
        Settle();
        for (int32 C = 0; C < Category; ++C)
            Push(PartyKit::DOWN);
        Push(PartyKit::DECIDE);
        return Goods();
    }
    // The confirm dialog of an id answered (0 yes, 1 no).
    void AnswerDialog(int32 Id, int32 Result)
    {
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Id);
        ASSERT_NE(Dialog, nullptr);
        Dialog->Result = Result;
        Frame();
        Settle();
    }
    // The item ids of the current sub-list.
    std::vector<int32> ListRows()
    {
        std::vector<int32> Out;
        if (const FDaxPartyItemList* L = Goods() ? Goods()->GetSubList() : nullptr)
            for (const FDaxPartyItemEntry& E : *L)
                Out.push_back(E.ItemId & 0xFFFF);
        return Out;
    }

    std::set<uint8> Held;
};
