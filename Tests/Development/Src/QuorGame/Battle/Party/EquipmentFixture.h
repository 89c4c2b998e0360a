// The sheets the equipment and item code reads, on top of the battle
// fixture: pieces on the test kit's type, category-size and level rows,
// characters whose unit_battle_pc row b is of breed b, classes, attribute and
// impression rows, the three party stores and the worn-weapon records.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitClass.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"

#include <memory>
#include <string>
#include <vector>

using FStrings = std::vector<std::string>;
using FDataRow = FQuorPlanDataequipment_dataSt;
using FRecordRow = FQuorPlanDatat_unit_equipment_weaponSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FAttributeRow = FQuorPlanDatabattle_specials_attributeSt;
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;

class FEquipmentTest : public FBattleTest
{
protected:
    static constexpr int32 StoreRows = 4;
    static constexpr int32 BreedCount = 5; // breeds 0-3 and one that is no breed (4)

    void SetUp() override
    {
        FBattleTest::SetUp();
        Pieces = std::make_unique<FEquipmentRows>(*Sheets);
        Sheets->Rows<FUnitPcRow>(PLANDTID_unit_battle_pc, BreedCount);
        Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, BreedCount);
        for (int32 B = 0; B < BreedCount; ++B)
        {
            Sheets->Row<FUnitPcRow>(PLANDTID_unit_battle_pc, B).km_chara_id = s_short(B);
            Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, B).km_breed = s_short(B);
        }
        Sheets->Rows<FUnitClassRow>(PLANDTID_unit_class, 2);
        for (int32 C = 0; C < 2; ++C)
            for (s_short& Bonus : Sheets->Row<FUnitClassRow>(PLANDTID_unit_class, C).km_class_bonus)
                Bonus = -1;
        Sheets->Rows<FAttributeRow>(PLANDTID_battle_specials_attribute, 2);
        Sheets->Rows<FImpressRow>(PLANDTID_battle_specials_impress, 4);
        Sheets->Rows<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, StoreRows);
        Sheets->Rows<FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, StoreRows);
        Sheets->Rows<FPartyItemRow>(PLANDTID_t_party_item, StoreRows);
        for (int32 R = 0; R < StoreRows; ++R)
        {
            StoreWeapon(R).km_globalkey = -1;
            StoreWeapon(R).km_menu_sort_id = -1;
            StoreAccessory(R).km_globalkey = -1;
            PartyItem(R).km_globalkey = -1;
        }
        for (int32 E = 0; E < 8; ++E)
        {
            FDataRow& D = Data(E);
            D.km_model_row = D.km_model_row_2 = -1;
            D.km_vorl_id = D.km_vorl_id_2 = -1;
            D.km_attribute_row = -1;
            D.km_impress_row = -1;
            Record(E).km_eq_globalkey = -1;
        }
        for (int32 P = 0; P < 8; ++P)
            Sheets->Param(P).km_class_id = -1;
    }

    FDataRow& Data(int32 Row) { return Sheets->Row<FDataRow>(PLANDTID_equipment_data, Row); }
    FRecordRow& Record(int32 Row) { return Sheets->Row<FRecordRow>(PLANDTID_t_unit_equipment_weapon, Row); }
    FStoreWeaponRow& StoreWeapon(int32 Row)
    {
        return Sheets->Row<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, Row);
    }
    FStoreAccessoryRow& StoreAccessory(int32 Row)
    {
        return Sheets->Row<FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, Row);
    }
    FPartyItemRow& PartyItem(int32 Row) { return Sheets->Row<FPartyItemRow>(PLANDTID_t_party_item, Row); }
    FUnitParamRow& Param(int32 P) { return Sheets->Param(P); }
    static int32 Key(int32 Row) { return FEquipmentRows::Key(Row); }

    // Character P (t_unit_param row 0-3) of breed Breed (4: no breed) in
    // style Style wearing the equipment_data rows Main and Sub (-1 none) in
    // its weapon records 2P and 2P + 1.
    void Wear(int32 P, int32 Breed, int32 Main, int32 Sub, int32 Style = 0)
    {
        FUnitParamRow& R = Param(P);
        R.km_btl_pc_id = s_short(Breed);
        R.km_eq_style = u_char(Style);
        R.km_eq_id_main = s_short(2 * P);
        R.km_eq_id_sub = s_short(2 * P + 1);
        Record(2 * P).km_eq_globalkey = Main < 0 ? -1 : Key(Main);
        Record(2 * P + 1).km_eq_globalkey = Sub < 0 ? -1 : Key(Sub);
    }
    // The enabled-style bits of character P: bits 0-6 of the word at 184,
    // bit 7 the aims' reserve bit.
    static constexpr int32 StyleWordOffset = 184;
    int32 StyleBits(int32 P) { return Sheets->Peek<u_char>(PLANDTID_t_unit_param, P, StyleWordOffset); }
    void SetStyleBits(int32 P, int32 Bits)
    {
        Sheets->Poke<u_char>(PLANDTID_t_unit_param, P, StyleWordOffset, u_char(Bits));
    }

    FStrings Reports() { return Builtins->FailedAsserts(); }

    std::unique_ptr<FEquipmentRows> Pieces;
};
