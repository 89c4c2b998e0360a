// The sheets that building a unit's parameters reads, on top of the battle
// fixture: characters, classes, formations with their board cells, attack
// attributes, monster entry rows, the party's battle rank, the growth table
// (type 0 keeps a value, type 1 adds 10 % a level), impression rows and the
// skill-level rows with their records.
#pragma once

#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/JinRows.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

using FWeaponRow = FQuorPlanDatat_unit_equipment_weaponSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FEqStyleRow = FQuorPlanDataequipment_eqstyleSt;
using FAttributeRow = FQuorPlanDatabattle_specials_attributeSt;
using FEntryRow = FQuorPlanDataentry_monster_unionSt;
using FSkillCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
using FStyleSkillRecord = FQuorPlanDatat_cast_unit_skill_eqstyleSt;
using FMgcSkillRecord = FQuorPlanDatat_cast_unit_skill_mgc_categorySt;

// Base fixture for the unit-building tests. SetUp lays out the sheets first and then fills the
// values that must not keep their initial state. The row accessors return references into those
// sheets, so a test edits a row in place before it calls the code under test. Warnings raised by
// that code collect in Warnings and WarningValues, and failed asserts are read through Reports.
class FBattleUnitBuildTest : public FBattleTest
{
protected:
    // Sizes the skill category sheet in SetUp, so valid arguments of SkillCategory() are 0 to 21.
    static constexpr int32 SkillCategoryRows = 22;

    void SetUp() override
    {
        // Must run first: the calls below already use Sheets and Builtins.
        FBattleTest::SetUp();
        Sheets->Rows<FUnitPcRow>(PLANDTID_unit_battle_pc, 4);
        Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, 4);
        Sheets->Rows<FUnitClassRow>(PLANDTID_unit_class, 4);
        Sheets->Rows<FJinRow>(PLANDTID_battle_jin_data, 2);
        Sheets->Rows<FJinCellRow>(PLANDTID_battle_jin_formation, 10);
        Sheets->Rows<FQuorPlanDataunit_growth_paraSt>(PLANDTID_unit_growth_para, 2);
        // Gives the growth sheet 100 records of 8 bytes; the loop below relies on that stride.
        Sheets->Cast(PLANDTID_unit_growth_para, 100, 0, 8);
        // Pokes byte 4 of each record of row 1, where 100 stands for the 10 % a level. Record 3,
        // for example, starts at byte 24 and is written at byte 28. Row 0 gets no rate, which is
        // what makes type 0 keep its value.
        for (int32 K = 0; K < 100; ++K)
            Sheets->Poke<uint8>(PLANDTID_unit_growth_para, 1, K * 8 + 4, 100);
        Impressions = std::make_unique<FImpressRows>(*Sheets);
        Sheets->Rows<FAttributeRow>(PLANDTID_battle_specials_attribute, 3);
        Sheets->Rows<FEntryRow>(PLANDTID_entry_monster_union, 4);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, SkillCategoryRows);
        SkillSheet<FQuorPlanDatat_unit_skill_eqstyleSt>(PLANDTID_t_unit_skill_eqstyle, 7);
        SkillSheet<FQuorPlanDatat_unit_skill_eqcategorySt>(PLANDTID_t_unit_skill_eqcategory, 6);
        SkillSheet<FQuorPlanDatat_unit_skill_mgc_categorySt>(PLANDTID_t_unit_skill_mgc_category, 7);
        // Set to -1 because 0 would be a valid row index; a test that wants skill growth names its
        // row itself.
        for (int32 R = 0; R < 8; ++R)
        {
            Sheets->Param(R).km_eqstyle_growth = -1;
            Sheets->Param(R).km_eqcategory_growth = -1;
            Sheets->Param(R).km_mgccategory_growth = -1;
        }
        // A class bonus of -1 means no impression, so a test sees just the bonuses it writes.
        for (int32 R = 0; R < 4; ++R)
            for (s_short& Bonus : Class(R).km_class_bonus)
                Bonus = -1;
        // Records each warning instead of showing it. Slot 2 holds the format string, which is
        // stored unexpanded, so tests compare against text that still contains %d; the two numbers
        // are kept separately from arguments 3 and 4.
        Builtins->Answer(EBuiltin::_Prog_Warning,
                         [this](const BuiltinArgs& A)
                         {
                             Warnings.push_back(reinterpret_cast<const char*>(A.Slot(2)));
                             WarningValues.push_back({A.Int(3), A.Int(4)});
                             return 0;
                         });
    }

    // Creates two rows whose records are 20 bytes long. SkillLevel computes its offsets with the
    // same 20, so the two must change together.
    template <class TRow> void SkillSheet(int32 Sheet, int32 Records)
    {
        Sheets->Rows<TRow>(Sheet, 2);
        Sheets->Cast(Sheet, Records, 0, 20);
    }
    // The level byte of skill record Cast of row Row.
    void SkillLevel(int32 Sheet, int32 Row, int32 Cast, int32 Level)
    {
        // The offset is taken from the style record whichever sheet is passed, so the other skill
        // records must hold their level at the same place. Record 3 is written at byte 60 plus
        // that offset.
        Sheets->Poke<s_char>(Sheet, Row, Cast * 20 + int32(offsetof(FStyleSkillRecord, km_lv_base)),
                             s_char(Level));
    }

    FUnitBattleRow& Unit(int32 U) { return Sheets->Unit(U); }
    FWeaponRow& Weapon(int32 R) { return Sheets->Row<FWeaponRow>(PLANDTID_t_unit_equipment_weapon, R); }
    FEquipmentRow& Equipment(int32 R) { return Sheets->Row<FEquipmentRow>(PLANDTID_equipment_data, R); }
    FEqStyleRow& Style(int32 R) { return Sheets->Row<FEqStyleRow>(PLANDTID_equipment_eqstyle, R); }
    FUnitPcRow& Pc(int32 R) { return Sheets->Row<FUnitPcRow>(PLANDTID_unit_battle_pc, R); }
    FUnitMonsterRow& Monster(int32 R)
    {
        return Sheets->Row<FUnitMonsterRow>(PLANDTID_unit_battle_monster, R);
    }
    FUnitCharactersRow& Character(int32 R)
    {
        return Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, R);
    }
    FUnitClassRow& Class(int32 R) { return Sheets->Row<FUnitClassRow>(PLANDTID_unit_class, R); }
    FJinRow& Jin(int32 R) { return Sheets->Row<FJinRow>(PLANDTID_battle_jin_data, R); }
    FAttributeRow& Attribute(int32 R)
    {
        return Sheets->Row<FAttributeRow>(PLANDTID_battle_specials_attribute, R);
    }
    FEntryRow& Entry(int32 R) { return Sheets->Row<FEntryRow>(PLANDTID_entry_monster_union, R); }
    FSkillCategoryRow& SkillCategory(int32 R)
    {
        return Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, R);
    }
    void SetBattleRank(int32 Rank)
    {
        Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_rank = s_short(Rank);
    }
    // The equipment key of an equipment_data row.
    static int32 EquipmentKey(int32 Row) { return (PLANDTID_equipment_data << 16) | Row; }
    // Sets the attack correction of a style (byte 5 of its row).
    void SetStyleAtkRate(int32 Row, int32 Percent) { Style(Row).km_pad_4[1] = u_char(Percent); }

    // Reads the log kept by Builtins, so Builtins->Clear() also drops earlier reports; tests that
    // loop over cases clear it before each one.
    std::vector<std::string> Reports() { return Builtins->FailedAsserts(); }

    // The two numbers of one warning: the rejected value and the row it came from. Entry N belongs
    // to Warnings[N], so both vectors must be cleared together.
    struct FWarningValues
    {
        int32 Value;
        int32 Source;
    };
    std::vector<std::string> Warnings;
    std::vector<FWarningValues> WarningValues;
    // Null until SetUp builds it on the finished sheets.
    std::unique_ptr<FImpressRows> Impressions;
};
