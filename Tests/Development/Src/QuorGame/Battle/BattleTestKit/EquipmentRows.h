// Equipment pieces for tests: equipment_type rows 0 weapon, 1 shield and 2
// accessory, category-size rows a test shapes with CategorySize, and level
// rows whose entries a test sets level by level. Piece points an
// equipment_data row at them and gives it its six parameter bytes; the
// row's other fields stay the test's own.
#pragma once

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <array>

class FEquipmentRows
{
public:
    using FDataRow = FQuorPlanDataequipment_dataSt;
    using FCategorySizeRow = FQuorPlanDataequipment_category_sizeSt;
    using FTypeRow = FQuorPlanDataequipment_typeSt;
    using FLevelRow = FQuorPlanDataequipment_levelSt;
    using FParams = std::array<u_char, 6>;
    enum EType : int32
    {
        Weapon = 0,
        Shield = 1,
        Accessory = 2,
    };
    static constexpr int32 NoCategory = -1;

    // Remakes the type, category-size and level sheets; the equipment_data
    // rows stay as they are. Every level entry starts with no correction, a
    // price correction of 100 % and no experience.
    explicit FEquipmentRows(FBattleSheetSet& InSheets, int32 CategorySizeRows = 8, int32 LevelRows = 2)
        : Sheets(InSheets)
    {
        Sheets.Rows<FTypeRow>(PLANDTID_equipment_type, 3);
        Sheets.Row<FTypeRow>(PLANDTID_equipment_type, Weapon).km_is_weapon = 1;
        Sheets.Row<FTypeRow>(PLANDTID_equipment_type, Shield).km_is_shield = 1;
        Sheets.Row<FTypeRow>(PLANDTID_equipment_type, Accessory).km_is_accessory = 1;
        Sheets.Rows<FCategorySizeRow>(PLANDTID_equipment_category_size, CategorySizeRows);
        for (int32 R = 0; R < CategorySizeRows; ++R)
            CategorySizeRow(R).km_chara_only = -1;
        Sheets.Rows<FLevelRow>(PLANDTID_equipment_level, LevelRows);
        for (int32 R = 0; R < LevelRows; ++R)
            for (int32 L = -9; L <= 9; ++L)
                Level(R, L, 0, 0, 100);
    }

    // Category-size row Row of a type, with one weapon-category flag (none
    // for NoCategory), one size flag, the same equipment set for every breed
    // and the two-handed mark.
    FCategorySizeRow& CategorySize(int32 Row, EType Type, int32 WeaponCategory = NoCategory, int32 Set = 0,
                                   bool bTwoHanded = false, int32 Size = 0)
    {
        FCategorySizeRow& C = CategorySizeRow(Row);
        C = FCategorySizeRow{};
        C.km_type_row = s_short(Type);
        C.km_chara_only = -1;
        if (WeaponCategory != NoCategory)
            Sheets.Poke<u_char>(PLANDTID_equipment_category_size, Row, 6 + WeaponCategory, 1);
        Sheets.Poke<u_char>(PLANDTID_equipment_category_size, Row, 14 + Size, 1);
        C.km_two_handed = bTwoHanded ? 1 : 0;
        C.km_eq_set_breed0 = C.km_eq_set_breed1 = C.km_eq_set_breed2 = C.km_eq_set_breed3 = u_char(Set);
        return C;
    }
    FCategorySizeRow& CategorySizeRow(int32 Row)
    {
        return Sheets.Row<FCategorySizeRow>(PLANDTID_equipment_category_size, Row);
    }

    // Entry of Level (-9..9) on level row LevelRow: the parameter correction
    // in percent, the experience that reaches the level and the price
    // correction in percent.
    void Level(int32 LevelRow, int32 Level, int32 Hosei, int32 NeedExp = 0, int32 PriceHosei = 100)
    {
        const int32 Entry = (Level + 9) * 8;
        Sheets.Poke<s_int>(PLANDTID_equipment_level, LevelRow, Entry, NeedExp);
        Sheets.Poke<s_char>(PLANDTID_equipment_level, LevelRow, Entry + 4, s_char(Hosei));
        Sheets.Poke<u_short>(PLANDTID_equipment_level, LevelRow, Entry + 6, u_short(PriceHosei));
    }

    // equipment_data row Row as a piece of category-size row CategorySizeRow
    // on level row LevelRow, with its six parameter bytes (physical and
    // magic attack, defence, evasion).
    FDataRow& Piece(int32 Row, int32 CategorySizeRow, const FParams& Params = {}, int32 LevelRow = 0)
    {
        FDataRow& E = Sheets.Row<FDataRow>(PLANDTID_equipment_data, Row);
        E.km_category_size_row = s_short(CategorySizeRow);
        E.km_level_row = s_short(LevelRow);
        E.km_phy_atk = Params[0];
        E.km_mgc_atk = Params[1];
        E.km_phy_def = Params[2];
        E.km_mgc_def = Params[3];
        E.km_phy_eva = Params[4];
        E.km_mgc_eva = Params[5];
        return E;
    }

    // The equipment key of an equipment_data row.
    static constexpr int32 Key(int32 Row) { return (PLANDTID_equipment_data << 16) | Row; }

private:
    FBattleSheetSet& Sheets;
};
