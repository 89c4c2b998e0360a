// Weapon instance values, the menus' party operations and the aimed weapons.
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;
using FSkillUsableRow = FQuorPlanDatat_unit_skill_usableSt;

// Checks the weapon value getters, the update after an equipment change, the menu operations on
// styles, items and skills, and the aimed weapon slots. The fixture builds small sheets with one
// character; tests that need worn equipment add it with a separate helper. Results are checked on
// the rows themselves as well as by return value, because several operations return the same
// number whether or not they stored anything. Global keys throughout carry the sheet number in the
// upper 16 bits and the row in the lower 16.
constexpr int32 CHARA = 1;
constexpr int32 WEAPON = 3;

class EquipmentValue : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // Rows 0 and 1 exist; the skill tests work on row 1 and use 2 as the row past the sheet.
        Sheets->Rows<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 2);
        Sheets->Rows<FQuorPlanDatat_party_equipment_weaponSt>(PLANDTID_t_party_equipment_weapon, 4);
        Sheets->Rows<FQuorPlanDatat_party_equipment_accessorySt>(PLANDTID_t_party_equipment_accessory, 4);
        Sheets->Rows<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, 4);
        // An action of -1 marks an entry as empty, so a skill can be marked only where a test has
        // filled the entry in.
        for (s_short& A : Skills().km_action)
            A = -1;
        // The character is of breed 0 (unit_battle_pc row 0, unit_characters row 0).
        Sheets->Rows<FUnitPcRow>(PLANDTID_unit_battle_pc, 1);
        Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, 1);
        Param().km_class_id = -1;
    }
    // The character wears in its main slot (weapon record 0) a two-handed
    // piece of set 1: style 3 (th_th).
    void WearTwoHanded()
    {
        Pieces = std::make_unique<FEquipmentRows>(*Sheets);
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 1, 1, true);
        Pieces->Piece(2, 0);
        Param().km_eq_id_main = 0;
        Weapon(0).km_eq_globalkey = FEquipmentRows::Key(2);
    }
    FUnitEquipmentWeaponRow& Weapon(int32 R)
    {
        return Sheets->Row<FUnitEquipmentWeaponRow>(PLANDTID_t_unit_equipment_weapon, R);
    }
    // The enabled-style bits 0-6 of the character (the word at 184).
    int32 StyleBits() { return Sheets->Peek<u_char>(PLANDTID_t_unit_param, CHARA, 184) & 0x7F; }
    std::unique_ptr<FEquipmentRows> Pieces;
    FSkillUsableRow& Skills() { return Sheets->Row<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 1); }
    FUnitParamRow& Param() { return Sheets->Param(CHARA); }
    FStrings Reports() { return Builtins->FailedAsserts(); }
};

// The values by id land on the weapon row's byte offsets.
TEST_F(EquipmentValue, ValuesByIdReadTheirFields)
{
    struct FCase
    {
        int32 (*Get)(int32, int32);
        int32 Id, Offset, Width; // 1 unsigned byte, 2 signed half-word
    };
    const FCase Cases[] = {
        {UnitEq_GetParam_Base, 100, 10, 2},  {UnitEq_GetParam_Base, 103, 28, 2},
        {UnitEq_GetParam_Base, 105, 40, 2},  {UnitEq_GetParam_Now, 100, 12, 1},
        {UnitEq_GetParam_Now, 102, 24, 1},   {UnitEq_GetParam_Now, 104, 36, 1},
        {UnitEq_GetParam_Now, 105, 42, 1},   {UnitEq_GetAttrAtk_Now, 200, 59, 1},
        {UnitEq_GetAttrAtk_Now, 201, 63, 1}, {UnitEq_GetAttrAtk_Now, 202, 67, 1},
        {UnitEq_GetAttrAtk_Now, 203, 71, 1},
    };
    for (const FCase& C : Cases)
    {
        if (C.Width == 2)
            Sheets->Poke<int16>(PLANDTID_t_unit_equipment_weapon, WEAPON, C.Offset, int16(-300 - C.Id));
        else
            Sheets->Poke<uint8>(PLANDTID_t_unit_equipment_weapon, WEAPON, C.Offset, uint8(C.Id));
        EXPECT_EQ(C.Get(WEAPON, C.Id), C.Width == 2 ? -300 - C.Id : C.Id) << C.Id;
    }
    // The ids just outside 100 to 105 read 0 without a report, and so does 204 after the attack
    // ids 200 to 203.
    for (const int32 Id : {99, 106})
    {
        EXPECT_EQ(UnitEq_GetParam_Now(WEAPON, Id), 0) << Id;
        EXPECT_EQ(UnitEq_GetParam_Base(WEAPON, Id), 0) << Id;
    }
    EXPECT_EQ(UnitEq_GetAttrAtk_Now(WEAPON, 204), 0);
    EXPECT_TRUE(Reports().empty());
}

// Negative values must survive: -5 read as an unsigned byte would come back as 251.
TEST_F(EquipmentValue, CriticalValuesAreSignedBytes)
{
    Sheets->Poke<int8>(PLANDTID_t_unit_equipment_weapon, WEAPON, 47, -5);
    Sheets->Poke<int8>(PLANDTID_t_unit_equipment_weapon, WEAPON, 50, 6);
    Sheets->Poke<int8>(PLANDTID_t_unit_equipment_weapon, WEAPON, 53, -7);
    Sheets->Poke<int8>(PLANDTID_t_unit_equipment_weapon, WEAPON, 56, 8);
    EXPECT_EQ(UnitEq_GetCoExec_Now(WEAPON), -5);
    EXPECT_EQ(UnitEq_GetCoSuccess_Now(WEAPON), 6);
    EXPECT_EQ(UnitEq_GetCdExec_Now(WEAPON), -7);
    EXPECT_EQ(UnitEq_GetCdSuccess_Now(WEAPON), 8);
    EXPECT_EQ(UnitEq_GetPhyAtk_Now(8), 0);
    // Exactly one report, from weapon row 8, which also shows that the four reads before it were
    // silent.
    EXPECT_EQ(Reports(), FStrings{"Invalid t_unit_equipment_weapon row (%d)\n"});
}

TEST_F(EquipmentValue, AnEquipmentChangeUpdatesEverythingInOrder)
{
    // Both worn records hold stale now values, the style bits and the weight
    // are stale: after the change each is brought up to date.
    WearTwoHanded();
    Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 1);
    // The worn pieces weigh 40 and 25, which makes the 65 expected below.
    Pieces->Piece(3, 0).km_ct = 40;
    Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 2).km_ct = 25;
    // The sub slot points to weapon record 5, so the update has to cover both worn records and not
    // just the main one.
    Param().km_eq_id_sub = 5;
    Weapon(5).km_eq_globalkey = FEquipmentRows::Key(3);
    for (int32 W : {0, 5})
    {
        // A base of 300 does not fit the now value, which is clamped to 255; wrapping would give
        // 44.
        Weapon(W).km_phy_atk_base = 300;
        Weapon(W).km_phy_atk_now = 1;
    }
    // A leftover bit of style 0, which the worn piece does not allow: the update has to clear it
    // as well as set bit 3.
    Param().km_style_oh_oh = 1;
    Param().km_weight_now = 7;
    EXPECT_EQ(PlayerUnit_UpdateParam_WhenEquipChange(CHARA), -1);
    EXPECT_EQ(Weapon(0).km_phy_atk_now, 255);
    EXPECT_EQ(Weapon(5).km_phy_atk_now, 255);
    EXPECT_EQ(StyleBits(), 1 << 3);
    EXPECT_EQ(Param().km_weight_now, 65) << "the two pieces' weights";
    Builtins->Clear();
    // The result is -1 here too, so the single report is what tells the failed update from the
    // good one.
    EXPECT_EQ(PlayerUnit_UpdateParam_WhenEquipChange(8), -1);
    // Character 8 has no t_unit_param row.
    EXPECT_EQ(Reports(), (FStrings{"Invalid t_unit_param row (%d)\n"}));
}

TEST_F(EquipmentValue, WeightAndStyleOfTheMenus)
{
    // The weight is clamped to 0 to 255 at both ends, unlike the battle unit's byte setters, which
    // wrap.
    const int32 Weights[][2] = {{120, 120}, {300, 255}, {-1, 0}};
    for (const auto& W : Weights)
    {
        PlayerUnit_SetWeight_Now(CHARA, W[0]);
        EXPECT_EQ(Param().km_weight_now, W[1]) << W[0];
    }
    // Setting the style rechecks the enabled styles: the two-handed piece
    // enables th_th only.
    WearTwoHanded();
    Param().km_style_oh_oh = 1;
    EXPECT_EQ(Script2Menu_PlayerUnit_SetEqStyle(CHARA, 5), -1);
    // Style 5 is stored although the worn piece enables just style 3: setting a style refreshes
    // the enabled bits but does not refuse a style they leave out.
    EXPECT_EQ(Param().km_eq_style, 5);
    EXPECT_EQ(StyleBits(), 1 << 3);
    EXPECT_EQ(Script2Menu_EqStyle_EnableCheck(CHARA, 3), 1);
    EXPECT_EQ(Script2Menu_EqStyle_EnableCheck(CHARA, 4), 0);
    EXPECT_TRUE(Reports().empty());
}

// The upper half of the key picks the store: 232 weapons, 231 accessories, 233 items. A key of
// another sheet, a row past the store or -1 is reported and answers 0.
TEST_F(EquipmentValue, ItemMarksGoToTheListOfTheKeysSheet)
{
    // One held row in each store, each at the end of its list of two.
    auto HoldAll = [this]
    {
        auto& W = Sheets->Row<FQuorPlanDatat_party_equipment_weaponSt>(PLANDTID_t_party_equipment_weapon, 2);
        auto& A =
            Sheets->Row<FQuorPlanDatat_party_equipment_accessorySt>(PLANDTID_t_party_equipment_accessory, 3);
        auto& I = Sheets->Row<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, 0);
        W = {};
        A = {};
        I = {};
        W.km_globalkey = FEquipmentRows::Key(1);
        W.km_menu_sort_id = 0;
        A.km_globalkey = FEquipmentRows::Key(1);
        A.km_menu_sort_id = 0;
        I.km_globalkey = (137 << 16) | 0;
        I.km_num = 1;
        I.km_menu_sort_id = 0;
    };
    // Reads the mark straight from the row the key names. Sheets other than 232 and 231 are
    // treated as items, so it may be called just for keys that are valid.
    const auto MarkOf = [this](int32 Key)
    {
        const uint8* Row = Sheets->Bytes(Key >> 16, Key & 0xFFFF);
        switch (Key >> 16)
        {
            case 232:
                return int32(
                    reinterpret_cast<const FQuorPlanDatat_party_equipment_weaponSt*>(Row)->km_list_top_mark);
            case 231:
                return int32(reinterpret_cast<const FQuorPlanDatat_party_equipment_accessorySt*>(Row)
                                 ->km_list_top_mark);
            default:
                return int32(reinterpret_cast<const FQuorPlanDatat_party_itemSt*>(Row)->km_list_top_mark);
        }
    };
    struct FCase
    {
        const char* Name;
        int32 Key;
        bool bForwarded; // false: reported
    };
    const FCase Cases[] = {
        {"weapon", (232 << 16) | 2, true},
        {"accessory", (231 << 16) | 3, true},
        {"item", (233 << 16) | 0, true},
        {"equipment key", (127 << 16) | 1, false},
        {"row past the list", (232 << 16) | 4, false},
        {"no key", -1, false},
    };
    for (const FCase& C : Cases)
    {
        // Zeroes and refills the rows, so the mark is 0 again and setting it to 1 counts as a
        // change.
        HoldAll();
        Builtins->Clear();
        const int32 Result = Script2Menu_PartyItem_Mark_Ctrl(C.Key, 1);
        if (C.bForwarded)
        {
            EXPECT_EQ(Result, 1) << C.Name;
            EXPECT_EQ(MarkOf(C.Key), 1) << C.Name;
            EXPECT_TRUE(Reports().empty()) << C.Name;
        }
        else
        {
            EXPECT_EQ(Result, 0) << C.Name;
            EXPECT_EQ(Reports(), FStrings{"Invalid Globalkey!(%d)"}) << C.Name;
        }
    }
    HoldAll();
    // The result tells whether the mark changed, so 0 stands for an unchanged mark as well as for
    // a bad key.
    EXPECT_EQ(Script2Menu_PartyItem_Mark_Ctrl((233 << 16) | 0, 0), 0) << "an unchanged mark";
}

TEST_F(EquipmentValue, SkillMarksChangeOnlyWhenTheyDiffer)
{
    Skills().km_action[4] = 17;
    struct FStep
    {
        int32 Mark, Result, NotUse;
    };
    // The steps build on each other: the result is 1 when the mark differs from the one left by
    // the step before, as in the second and fourth, and 0 when it is repeated.
    const FStep Steps[] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 1}, {0, 1, 0}};
    for (const FStep& S : Steps)
    {
        EXPECT_EQ(Script2Menu_PartySkill_Mark_Ctrl(1, 4, S.Mark), S.Result) << S.Mark;
        EXPECT_EQ(Skills().km_not_use[4], S.NotUse) << S.Mark;
    }
    EXPECT_EQ(Sheets->Peek<uint8>(PLANDTID_t_unit_skill_usable, 1, 800 + 4), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentValue, BadSkillMarksAreReportedAndChangeNothing)
{
    Skills().km_action[4] = 17;
    // Reports are compared as format texts, with the %d left in place, so the texts do not show
    // which numbers were passed.
    const std::string BadIndex =
        "Script2Menu_PartySkill_Mark_Ctrl : invalid array_index. skill_usable_id = %d, "
        "array_index = %d, marking = %d";
    const std::string BadMark =
        "Script2Menu_PartySkill_Mark_Ctrl : invalid marking value. skill_usable_id = %d, "
        "array_index = %d, marking = %d";
    struct FCase
    {
        const char* Name;
        int32 Row, Index, Mark;
        std::string Report;
    };
    // Each case has one bad argument. Index 5 lies inside the row but is empty, since the test
    // fills entry 4 alone, and it gets the same report as an index outside the row.
    const FCase Cases[] = {
        {"empty entry", 1, 5, 1, BadIndex},
        {"index past the row", 1, 200, 1, BadIndex},
        {"negative index", 1, -1, 1, BadIndex},
        {"mark 2", 1, 4, 2, BadMark},
        {"row past the sheet", 2, 4, 1, "Invalid t_unit_skill_usable row (%d)\n"},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(Script2Menu_PartySkill_Mark_Ctrl(C.Row, C.Index, C.Mark), 0) << C.Name;
        EXPECT_EQ(Reports(), FStrings{C.Report}) << C.Name;
    }
    EXPECT_EQ(Skills().km_not_use[4], 0);
}

// Slots 0 and 1 are stored at offsets 316 and 328. Other slots are ignored on writing and read -1,
// without a report.
TEST_F(EquipmentValue, AimedWeaponsBySlot)
{
    EXPECT_EQ(L_UnitParam_SetAimWeaponID(CHARA, 0, 0x7F0002), -1);
    L_UnitParam_SetAimWeaponID(CHARA, 1, (137 << 16) | 2);
    L_UnitParam_SetAimWeaponID(CHARA, 2, 55);
    EXPECT_EQ(Sheets->Peek<int32>(PLANDTID_t_unit_param, CHARA, 316), 0x7F0002);
    EXPECT_EQ(Sheets->Peek<int32>(PLANDTID_t_unit_param, CHARA, 328), (137 << 16) | 2);
    struct FCase
    {
        int32 Slot, Key, Row;
    };
    // The plain getter returns the whole key, the _L form the row number, and that for sheet 127
    // alone: 0x7F0002 is 127 in the upper half and 2 in the lower, so row 2, while a key of sheet
    // 137 gives -1.
    const FCase Cases[] = {{0, 0x7F0002, 2}, {1, (137 << 16) | 2, -1}, {2, -1, -1}, {-1, -1, -1}};
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(L_UnitParam_GetAimWeaponID(CHARA, C.Slot), C.Key) << C.Slot;
        EXPECT_EQ(L_UnitParam_GetAimWeaponID_L(CHARA, C.Slot), C.Row) << C.Slot;
    }
    // A key of sheet 127 whose row is not an equipment_data row names none.
    L_UnitParam_SetAimWeaponID(CHARA, 0, 0x7F0008);
    EXPECT_EQ(L_UnitParam_GetAimWeaponID_L(CHARA, 0), -1);
    EXPECT_TRUE(Reports().empty());
}
} // namespace
