// The party stores with a few pieces and stack items, on top of the
// equipment fixture: t_system_work, t_party_common, a t_temp_work row and the
// slot kinds; a one-handed sword, a two-handed sword, a shield, a ring and a
// hidden ring; a herb (tool category 4) and a tool of category 0 with their
// preset t_party_item rows.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/EquipmentFixture.h"

class FItemsTest : public FEquipmentTest
{
protected:
    static constexpr int32 SWORD = 0;  // one-handed, style 0 for breed 0
    static constexpr int32 GREAT = 1;  // two-handed, style 3
    static constexpr int32 SHIELD = 2; // a shield of set 2
    static constexpr int32 RING = 3;   // an accessory
    static constexpr int32 HIDDEN = 4; // an accessory kept out of the menus
    static constexpr int32 SWORD2 = 5; // another one-handed sword
    static constexpr int32 HERB = (PLANDTID_item_dougu << 16) | 0;
    static constexpr int32 TOOL = (PLANDTID_item_dougu << 16) | 1;

    void SetUp() override
    {
        FEquipmentTest::SetUp();
        Sheets->Rows<FSystemWorkRow>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FPartyCommonRow>(PLANDTID_t_party_common, 1);
        Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 1);
        Sheets->Rows<FQuorPlanDatadefine_eqslot_kindSt>(PLANDTID_define_eqslot_kind, 4);
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 0, 2);
        Pieces->CategorySize(1, FEquipmentRows::Weapon, 0, 1, true);
        Pieces->CategorySize(2, FEquipmentRows::Shield, 6, 2);
        Pieces->CategorySize(3, FEquipmentRows::Accessory, 7, 0);
        Pieces->CategorySizeRow(0).km_sub_slot_ok = 1;
        Pieces->CategorySizeRow(2).km_sub_slot_ok = 1;
        Pieces->Piece(SWORD, 0, {10, 0, 0, 0, 0, 0}).km_ct = 5;
        Pieces->Piece(GREAT, 1, {30, 0, 0, 0, 0, 0}).km_ct = 12;
        Pieces->Piece(SHIELD, 2, {0, 0, 0, 0, 8, 4}).km_ct = 6;
        Pieces->Piece(RING, 3).km_ct = 1;
        Pieces->Piece(HIDDEN, 3).km_no_menu_flag = 1;
        Pieces->Piece(SWORD2, 0, {11, 0, 0, 0, 0, 0});
        Sheets->Rows<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 2);
        Sheets->Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 0).km_item_category = 4;
        PartyItem(0).km_globalkey = HERB;
        PartyItem(1).km_globalkey = TOOL;
        for (int32 R = 0; R < StoreRows; ++R)
        {
            PartyItem(R).km_menu_sort_id = -1;
            StoreAccessory(R).km_menu_sort_id = -1;
        }
        // Character 0 (the lead) and character 1 are party members of breed 0.
        for (int32 P = 0; P < 2; ++P)
        {
            Param(P).km_is_party_member = 1;
            Wear(P, 0, -1, -1);
        }
    }
    FSystemWorkRow& Work() { return Sheets->Row<FSystemWorkRow>(PLANDTID_t_system_work, 0); }
    FPartyCommonRow& Common() { return Sheets->Row<FPartyCommonRow>(PLANDTID_t_party_common, 0); }
    static constexpr int32 WeaponStoreKey(int32 Row)
    {
        return (PLANDTID_t_party_equipment_weapon << 16) | Row;
    }
    static constexpr int32 AccessoryStoreKey(int32 Row)
    {
        return (PLANDTID_t_party_equipment_accessory << 16) | Row;
    }
    // Fills every weapon-store row with a sword.
    void FillWeaponStore()
    {
        for (int32 R = 0; R < StoreRows; ++R)
        {
            StoreWeapon(R).km_globalkey = Key(SWORD2);
            StoreWeapon(R).km_menu_sort_id = s_short(R);
        }
    }
    void FillAccessoryStore()
    {
        for (int32 R = 0; R < StoreRows; ++R)
        {
            StoreAccessory(R).km_globalkey = Key(RING);
            StoreAccessory(R).km_menu_sort_id = s_short(R);
        }
    }
    // The places of the held rows of the weapon store, by row (-1 free).
    std::vector<int32> WeaponPlaces()
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < StoreRows; ++R)
            Out.push_back(StoreWeapon(R).km_globalkey < 0 ? -1 : StoreWeapon(R).km_menu_sort_id);
        return Out;
    }
};
