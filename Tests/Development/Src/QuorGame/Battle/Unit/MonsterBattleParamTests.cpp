// Monster battle parameters: the unit_battle_monster readers and the values
// grown to a battle level with the battle unit's impressions.
#include "Development/Src/QuorGame/Battle/Unit/MonsterBattleParam.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/JinRows.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;

constexpr int32 UNIT = 42; // the monster's battle unit
constexpr int32 MONS = 1;  // its unit_battle_monster row

// Holds the sheets the tests share: one battle unit tied to one monster row, two growth types and
// an impression helper. A test changes the row through Mons() or adds impressions through
// Impress(), calls a UnitBtlMons_ function, and then checks the collected failed asserts through
// Reports().
class MonsterBattleParam : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // Three rows make 2 the last valid character id, so the breed test can use 3 as the first
        // id past the sheet.
        Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, 3);
        Sheets->Rows<FQuorPlanDataunit_growth_paraSt>(PLANDTID_unit_growth_para, 2);
        // The loop at the end of SetUp writes one byte at offset 4 of each of 100 entries, 8 bytes
        // apart, in row 1. Row 0 gets no such values, which is why growth type 0 stands still.
        Sheets->Cast(PLANDTID_unit_growth_para, 100, 0, 8);
        Sheets->Rows<FQuorPlanDatabattle_specials_attributeSt>(PLANDTID_battle_specials_attribute, 2);
        Sheets->EnterUnit(UNIT, -1, MONS);
        Rows = std::make_unique<FImpressRows>(*Sheets);
        FUnitMonsterRow& M = Mons();
        // Base values are in whole points, while the calculation runs in hundredths: 300 here
        // reads back as 30'000 from UnitBtlMons_GetBaseParam.
        M.km_hp_base = 300;
        M.km_ap_base = 40;
        M.km_ap_charge_base = 10;
        M.km_str_base = 20;
        M.km_mgc_base = 8;
        M.km_spd_base = 15;
        M.km_unq_base = 5;
        // Growth type 1 grows 10 per mille a step; type 0 not at all.
        for (int32 K = 0; K < 100; ++K)
            Sheets->Poke<uint8>(PLANDTID_unit_growth_para, 1, K * 8 + 4, 10);
    }
    // Returns a reference into the sheet, so an assignment through it changes what the next reader
    // call sees.
    FUnitMonsterRow& Mons() { return Sheets->Row<FUnitMonsterRow>(PLANDTID_unit_battle_monster, MONS); }
    // Kind is an impression kind, not a parameter type. The two differ from strength on: strength
    // is type 2 but kind 3, because kind 2 is the AP charge. Defence kinds are 100 plus the
    // attribute and 200 plus the attack type.
    void Impress(int32 Kind, int32 Percent, int32 Slot = -1)
    {
        // A slot value of -1 means that no impression row is attached. With Slot = 8, slots 0 to 7
        // are occupied first, so that the impression set afterwards ends up in slot 8.
        if (Slot >= 0)
        {
            // Fill the slots before Slot with empty rows.
            for (int32 S = 0; S < Slot; ++S)
                if (Sheets->Unit(UNIT).km_add_impress[S] == -1)
                    Rows->NewRow(UNIT);
        }
        Rows->Set(UNIT, Kind, Percent);
    }
    FStrings Reports() { return Builtins->FailedAsserts(); }

    // Built in SetUp rather than in the constructor, because it needs the sheets to work on.
    std::unique_ptr<FImpressRows> Rows;
};

// The level is the number of growth steps. Steps compound in hundredths and the result is cut to
// whole points at the end: HP 30'000 becomes 30'300, then 30'603, and 33'136 after ten steps,
// which gives 331. Simple growth of 1 % a step would give 330.
TEST_F(MonsterBattleParam, ParametersGrowWithTheMonstersGrowthTypes)
{
    struct FCase
    {
        const char* Name;
        int32 GrowthType, Level, Type, Expected;
    };
    const FCase Cases[] = {
        {"no growth at any level", 0, 50, 2, 20}, {"level 0 gives 1 hundredth", 0, 0, 2, 0},
        {"one step of 1 %", 1, 1, 2, 20},         {"HP after 10 steps", 1, 10, 0, 331},
        {"UNQ at level 1", 1, 1, 5, 5},
    };
    for (const FCase& C : Cases)
    {
        // The 18 entries are six parameter types with three level bands each. Filling them alike
        // makes the result independent of which band the level falls into.
        for (int32 I = 0; I < 18; ++I)
            Mons().km_growth_type[I] = s_short(C.GrowthType);
        EXPECT_EQ(UnitBtlMons_CalcParam_Base(UNIT, MONS, C.Level, C.Type), C.Expected) << C.Name;
    }
    EXPECT_TRUE(Reports().empty());
    // Valid types run from 0 to 5. The check stands after the report check, so it settles the
    // answer 0 but not whether type 6 is reported.
    EXPECT_EQ(UnitBtlMons_CalcParam_Base(UNIT, MONS, 5, 6), 0) << "no such type";
}

TEST_F(MonsterBattleParam, LevelZeroStillCountsImpressions)
{
    Impress(3, 10);
    // Level 0 leaves 1 hundredth; a +10 % impression on it counts as 1.
    EXPECT_EQ(UnitBtlMons_CalcParam_Base(UNIT, MONS, 0, 2), 1);
    // From level 1 on the base value counts in full: 2'000 hundredths plus 10 % is 2'200, or 22
    // points.
    EXPECT_EQ(UnitBtlMons_CalcParam_Base(UNIT, MONS, 3, 2), 22);
}

// Nine slots are in play, and index 8 counts for the Jin functions but not for the Base and Now
// ones. Code that sums impressions must keep that split.
TEST_F(MonsterBattleParam, TheNinthSlotRaisesOnlyTheFormationValues)
{
    Impress(3, 50, 8);
    EXPECT_EQ(Sheets->Unit(UNIT).km_add_impress[8] != -1, true);
    EXPECT_EQ(UnitBtlMons_CalcParam_Base(UNIT, MONS, 1, 2), 20);
    // Strength 20 plus 50 % is 30. The Base call above, with the same level and type, stays at 20.
    EXPECT_EQ(UnitBtlMons_CalcParam_Jin(UNIT, MONS, 1, 0, 0, 2), 30);
    EXPECT_EQ(UnitBtlMons_CalcParamPlus_Now(UNIT, 2000, 3), 0);
    // The Plus functions return just the added part and take an impression kind where CalcParam
    // takes a type. 2'000 hundredths at 50 % is 1'000 hundredths, so 10 points.
    EXPECT_EQ(UnitBtlMons_CalcParamPlus_Jin(UNIT, 2000, 3), 10);
}

TEST_F(MonsterBattleParam, FormationScalesStrengthMagicAndSpeedOnly)
{
    Sheets->Rows<FJinRow>(PLANDTID_battle_jin_data, 4);
    // Position 1 gets a different percentage for each kind, so reading the wrong kind's correction
    // changes the result. The other positions stay at 100 %, which would hide a correction taken
    // from the wrong position.
    SetJinPositionHosei(*Sheets, 3, [](int32 Slot, int32 Kind) { return Slot == 1 ? 120 + Kind : 100; });
    struct FCase
    {
        int32 Type, Expected;
    };
    // Fractions are dropped: 20 at 122 % is 24.4 and gives 24, 8 at 123 % is 9.84 and gives 9, 15
    // at 124 % is 18.6 and gives 18. HP, AP and UNQ keep their base value in the same position.
    const FCase Cases[] = {{0, 300}, {1, 40}, {2, 20 * 122 / 100}, {3, 8 * 123 / 100}, {4, 15 * 124 / 100},
                           {5, 5}};
    for (const FCase& C : Cases)
        EXPECT_EQ(UnitBtlMons_CalcParam_Jin(UNIT, MONS, 1, 3, 1, C.Type), C.Expected) << C.Type;
    EXPECT_EQ(UnitBtlMons_CalcApCharge_Jin(UNIT, MONS, 1), UnitBtlMons_CalcApCharge_Base(UNIT, MONS, 1));
}

TEST_F(MonsterBattleParam, ApChargeAddsAThousandthOfTheGrownAp)
{
    Mons().km_ap_base = 2500; // 250000 hundredths: a / 1000 = 250
    // The 250 from AP is added to the charge base of 10.
    EXPECT_EQ(UnitBtlMons_CalcApCharge_Base(UNIT, MONS, 1), 260);
    Impress(2, 10);
    // The impression applies to the sum, not just to the charge base: 260 plus 10 % is 286,
    // whereas raising the 10 alone would give 261.
    EXPECT_EQ(UnitBtlMons_CalcApCharge_Base(UNIT, MONS, 1), 286);
}

// The same impressions reach both forms here: attribute defence 30 plus 100 % is 60, and attack
// type defence 70 plus 10 % is 77. Attributes run from 0 to 3 and attack types from 0 to 4; an
// index past the end answers 0.
TEST_F(MonsterBattleParam, DefencesOfTheBaseAndFormationFormAgree)
{
    Mons().km_attr_def[2] = 30;
    Mons().km_type_def[4] = 70;
    EXPECT_EQ(UnitBtlMons_CalcAttrDef_Base(UNIT, MONS, 2), 30);
    EXPECT_EQ(UnitBtlMons_CalcAttrDef_Jin(UNIT, MONS, 2), 30);
    EXPECT_EQ(UnitBtlMons_CalcAtkTypeDef_Base(UNIT, MONS, 4), 70);
    EXPECT_EQ(UnitBtlMons_CalcAtkTypeDef_Jin(UNIT, MONS, 4), 70);
    Impress(102, 100);
    Impress(204, 10);
    EXPECT_EQ(UnitBtlMons_CalcAttrDef_Base(UNIT, MONS, 2), 60);
    EXPECT_EQ(UnitBtlMons_CalcAtkTypeDef_Jin(UNIT, MONS, 4), 77);
    EXPECT_EQ(UnitBtlMons_CalcAttrDef_Base(UNIT, MONS, 4), 0) << "no such attribute";
    EXPECT_EQ(UnitBtlMons_CalcAtkTypeDef_Base(UNIT, MONS, 5), 0) << "no such attack type";
}

TEST_F(MonsterBattleParam, RowReadersAndTheirNeutralValues)
{
    FUnitMonsterRow& M = Mons();
    M.km_chara_id = 2;
    M.km_class_id = 6;
    M.km_eq_main = 3;
    M.km_eq_main_lv = -1;
    M.km_eq_sub = 9; // past the 8 rows of equipment_data
    M.km_eq_sub_lv = 2;
    M.km_eq_acce1 = 0;
    M.km_eq_acce2 = -1;
    M.km_eq_style = 4;
    M.km_tension = 120;
    M.km_tension_style = 3;
    // Entries are ordered by type, then by band, so index 7 is type 2 in its second band, the one
    // level 150 falls into.
    M.km_growth_type[2 * 3 + 1] = 7;
    EXPECT_EQ(UnitBtlMons_GetCharaId(MONS), 2);
    EXPECT_EQ(UnitBtlMons_GetCLass(MONS), 6);
    EXPECT_EQ(UnitBtlMons_GetEqStyle(MONS), 4);
    EXPECT_EQ(UnitBtlMons_GetBaseTension(MONS), 120);
    EXPECT_EQ(UnitBtlMons_GetTensionStyle(MONS), 3);
    EXPECT_EQ(UnitBtlMons_GetBaseApCharge(MONS), 10);
    EXPECT_EQ(UnitBtlMons_GetBaseParam(MONS, 0), 30'000);
    EXPECT_EQ(UnitBtlMons_GetBaseParam(MONS, 6), 0);
    struct FSlot
    {
        int32 Slot, Equip, Level, Key;
    };
    // A key is 0x7F0000 plus the label, and -1 if there is no such equipment row. Label 9 is still
    // returned as stored although its key is -1, and label 0 is a real piece with key 0x7F0000.
    // Accessory slots have no level and answer 0.
    const FSlot Slots[] = {
        {0, 3, -1, 0x7F0003}, {1, 9, 2, -1}, {2, 0, 0, 0x7F0000}, {3, -1, 0, -1}, {4, -1, 0, -1}};
    for (const FSlot& S : Slots)
    {
        EXPECT_EQ(UnitBtlMons_GetEquip(MONS, S.Slot), S.Equip) << S.Slot;
        EXPECT_EQ(UnitBtlMons_GetEquipLevel(MONS, S.Slot), S.Level) << S.Slot;
        EXPECT_EQ(UnitBtlMons_GetEquipGlobalkey(MONS, S.Slot), S.Key) << S.Slot;
    }
    // Level 100 still belongs to the first band, whose entry is 0. Level 256 and type 6 also
    // answer 0, so a caller can't tell them from growth type 0. The party reader
    // UnitParam_GetGrowthType answers -1 in both cases.
    const int32 GrowthTypes[][3] = {{2, 150, 7}, {2, 100, 0}, {2, 256, 0}, {6, 1, 0}};
    for (const auto& G : GrowthTypes)
        EXPECT_EQ(UnitBtlMons_GetBaseParamGrowthType(MONS, G[0], G[1]), G[2]) << G[0] << " " << G[1];
    EXPECT_TRUE(Reports().empty());

    Builtins->Clear();
    EXPECT_EQ(UnitBtlMons_GetCLass(4), -1);
    EXPECT_EQ(UnitBtlMons_GetBaseParam(-1, 0), 0);
    EXPECT_EQ(UnitBtlMons_CalcParam_Base(UNIT, 4, 1, 0), 0);
    // Three calls leave exactly three reports, so a calculation on a bad row reports it once and
    // stops. The text is compared with its %d unfilled, hence the row number isn't covered.
    EXPECT_EQ(Reports(), FStrings(3, "Invalid unit_battle_monster row (%d)\n"));
}

TEST_F(MonsterBattleParam, BreedComesFromTheCharacterRow)
{
    FUnitCharactersRow& C = Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, 2);
    C.km_breed = 17;
    C.km_breed_category = 4;
    struct FCase
    {
        int32 CharaId, Breed, Category;
    };
    // A missing character (-1) and an id past the sheet (3) both answer -1 without a report when
    // reached through the monster row.
    const FCase Cases[] = {{2, 17, 4}, {-1, -1, -1}, {3, -1, -1}};
    for (const FCase& K : Cases)
    {
        Mons().km_chara_id = s_short(K.CharaId);
        EXPECT_EQ(UnitBtlMons_GetBreed(MONS), K.Breed) << K.CharaId;
        EXPECT_EQ(UnitBtlMons_GetBreedCategory(MONS), K.Category) << K.CharaId;
    }
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(UnitBtlMons_GetBreed_Raw(2), 17);
    EXPECT_EQ(UnitBtlMons_GetBreedCategory_Raw(2), 4);
    // The raw readers take the character id itself and do report a bad one, unlike the path
    // through the monster row.
    EXPECT_EQ(UnitBtlMons_GetBreed_Raw(3), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid unit_characters row (%d)\n"});
}

TEST_F(MonsterBattleParam, WeaponValuesByCode)
{
    auto& A = Sheets->Row<FQuorPlanDatabattle_specials_attributeSt>(PLANDTID_battle_specials_attribute, 1);
    const uint8 Attacks[] = {11, 12, 13, 14};
    std::copy(std::begin(Attacks), std::end(Attacks), A.km_attr_atk);
    for (int32 Id = 200; Id <= 203; ++Id)
        EXPECT_EQ(UnitBtlMons_GetWeaponAttrAtk(1, Id), Attacks[Id - 200]);
    // Pins the layout: the four attack bytes start at byte 3 of the row, in the order of codes 200
    // to 203.
    EXPECT_EQ(Sheets->Peek<uint8>(PLANDTID_battle_specials_attribute, 1, 3), 11);
    EXPECT_EQ(UnitBtlMons_GetWeaponAttrAtk(1, 204), 0);

    // Equipment row 4 holds 10, 20, ... 60 in parameter order; level -2
    // halves them.
    FEquipmentRows Pieces(*Sheets);
    Pieces.CategorySize(0, FEquipmentRows::Weapon, 0, 2);
    Pieces.Level(0, -2, -50);
    Pieces.Piece(4, 0, {10, 20, 30, 40, 50, 60});
    // Codes 100 to 105 pick the six parameters in order. Code 100 gives 10 at 50 %, so 5, and code
    // 105 gives 60 at 50 %, so 30.
    for (int32 Id = 100; Id <= 105; ++Id)
        EXPECT_EQ(UnitBtlMons_GetWeaponParam(4, -2, Id), (Id - 99) * 5) << Id;
    EXPECT_EQ(UnitBtlMons_GetWeaponParam(4, 0, 100), 10);
    EXPECT_TRUE(Reports().empty());
    // Another code reads no value: a read would now be reported.
    Pieces.CategorySizeRow(0).km_type_row = -1;
    // 106 and 99 lie just outside the valid codes on either side.
    EXPECT_EQ(UnitBtlMons_GetWeaponParam(4, 1, 106), 0);
    EXPECT_EQ(UnitBtlMons_GetWeaponParam(4, 1, 99), 0);
    EXPECT_TRUE(Reports().empty());
}
} // namespace
