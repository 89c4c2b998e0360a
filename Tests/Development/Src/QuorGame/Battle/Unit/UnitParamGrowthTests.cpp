// Parameter growth of party characters: the growth-table walk, levels from
// experience, impression gains, formation scaling and the weapon values.
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/JinRows.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;
using FNakamaTalkRow = FQuorPlanDatadefine_battle_sys_nakama_talkSt;

// Start values, growth types and the talk bonus sit on the battle row PC, not on the parameter row
// CHARA.
constexpr int32 CHARA = 2;  // t_unit_param row
constexpr int32 PC = 1;     // its unit_battle_pc row
constexpr int32 GROWTH = 4; // rows of unit_growth_para
constexpr int32 RECORDS = 100;
constexpr int32 PROBE = 3; // a battle unit that lends its impression slots
constexpr int32 UNION = 1; // the character's t_union_param row
constexpr int32 FORMATION = 2;

// Starts the character with no union, no impressions and the same three growth types for each
// parameter, so a test fills in only the start values, records or rows it is about.
class UnitParamGrowth : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FUnitPcRow>(PLANDTID_unit_battle_pc, 3);
        Sheets->Rows<FQuorPlanDataunit_growth_paraSt>(PLANDTID_unit_growth_para, GROWTH);
        Sheets->Cast(PLANDTID_unit_growth_para, RECORDS, 0, 8);
        Sheets->Rows<FNakamaTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 2);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, 8);
        Sheets->Rows<FQuorPlanDatabattle_jin_dataSt>(PLANDTID_battle_jin_data, 4);
        Rows = std::make_unique<FImpressRows>(*Sheets);
        // Pc() writes to the row linked here. The union link stays -1 until InFormation() sets it,
        // so formation scaling is off by default.
        Param().km_btl_pc_id = PC;
        Param().km_union_id = -1;
        for (s_short& Slot : Param().km_add_impress)
            Slot = -1;
        // Every parameter grows with growth type 0, 1 and 2 in its three bands.
        for (int32 T = 0; T < UNIT_PARAM_TYPE_COUNT; ++T)
            for (int32 B = 0; B < 3; ++B)
                Pc().km_growth_type[T * 3 + B] = s_short(B);
    }
    FUnitParamRow& Param() { return Sheets->Param(CHARA); }
    FUnitPcRow& Pc() { return Sheets->Row<FUnitPcRow>(PLANDTID_unit_battle_pc, PC); }
    // Record k of a growth type: need_exp and per-mille growth.
    void Record(int32 Type, int32 K, int32 Need, int32 Hosei)
    {
        // A record takes 8 bytes, so record 2 has its need at byte 16 and its growth at byte 20.
        Sheets->Poke<int32>(PLANDTID_unit_growth_para, Type, K * 8, Need);
        Sheets->Poke<uint16>(PLANDTID_unit_growth_para, Type, K * 8 + 4, uint16(Hosei));
    }
    // One rate for the whole type makes an expected value depend on the number of steps, not on
    // which record a step read.
    void EveryRecord(int32 Type, int32 Hosei)
    {
        for (int32 K = 0; K < RECORDS; ++K)
            Record(Type, K, 100 * K, Hosei);
    }
    // An impression of Percent on Kind in the character's slot Slot.
    void Impress(int32 Slot, int32 Kind, int32 Percent)
    {
        // The row is created for PROBE and only its index goes into the character's slot, so the
        // character reaches the impression through km_add_impress.
        const int32 Row = Rows->NewRow(PROBE);
        Rows->Write(Row, Kind, Percent);
        Param().km_add_impress[Slot] = s_short(Row);
    }
    // The character in slot 2 of union 1, whose formation is FORMATION.
    void InFormation()
    {
        // Both directions are set: the character names its union, and the union names the
        // character. The other slots are emptied so that slot 2 is the one match.
        Param().km_union_id = UNION;
        FUnionParamRow& U = Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, UNION);
        U.km_jin_id = FORMATION;
        U.km_charcter_id0 = U.km_charcter_id1 = U.km_charcter_id3 = U.km_charcter_id4 = -1;
        U.km_charcter_id2 = CHARA;
        // Slot 2 gets a percentage that differs by kind, such as 154 for kind 4 and 251 for kind
        // 101, while the other slots get 100. Reading a wrong slot or kind therefore shows in the
        // result.
        SetJinPositionHosei(*Sheets, FORMATION,
                            [](int32 Slot, int32 Kind) { return Slot == 2 ? 150 + Kind : 100; });
    }
    FStrings Reports() { return Builtins->FailedAsserts(); }

    std::unique_ptr<FImpressRows> Rows;
};

// Level 1 already includes one step, and each step truncates before the next: 1000 + 50 = 1050,
// then 1050 + 52 = 1102, then 1102 + 55 = 1157. Levels below 1 give 1 without a report.
TEST_F(UnitParamGrowth, BaseValueGrowsOneStepPerLevel)
{
    Pc().km_str_start = 10; // 1000 in hundredths
    EveryRecord(0, 50);
    struct FCase
    {
        int32 Level, Expected;
    };
    const FCase Cases[] = {{1, 1050}, {2, 1102}, {3, 1157}, {0, 1}, {-4, 1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(UnitParam_CalcParam(CHARA, 2, C.Level), C.Expected) << C.Level;
    EXPECT_TRUE(Reports().empty());
}

// The correction is 16 bits: 500 per mille is not 244.
TEST_F(UnitParamGrowth, CorrectionsPastOneByteGrowInFull)
{
    Pc().km_str_start = 10; // 1000 in hundredths
    EveryRecord(0, 500);
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 2, 1), 1500);
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 2, 2), 2250);
    EXPECT_TRUE(Reports().empty());
}

// Only the middle band grows, which pins its edges: level 100 is still at the start value, level
// 101 has taken exactly one step of type 1, and the levels after 200 leave the value alone.
TEST_F(UnitParamGrowth, EachBandReadsItsOwnGrowthType)
{
    Pc().km_mgc_start = 100; // 10000
    EveryRecord(0, 0);
    EveryRecord(1, 10);
    EveryRecord(2, 0);
    // Levels 1-100 do not grow, 101-200 grow 1 % a step, 201-255 do not.
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 3, 100), 10'000);
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 3, 101), 10'100);
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 3, 102), 10'201);
    const int32 At200 = UnitParam_CalcParam(CHARA, 3, 200);
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 3, 255), At200);
    EXPECT_TRUE(Reports().empty());
    // Past 255 the walk is reported and adds nothing more.
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 3, 300), At200);
    // One report for the whole call, though level 300 lies 45 levels past the limit.
    EXPECT_EQ(Reports(), FStrings{"Invalid param_level(%d)!"});
}

// A step is value + value * growth / 1000 in 32 bits. 0x7FFFFFFF * 2 wraps to -2, which divides to
// 0, so that value stays put.
TEST_F(UnitParamGrowth, GrowthStepsWrapAsThirtyTwoBitValues)
{
    EXPECT_EQ(UnitParam_CalcParam_Raw(1000, 50), 1050);
    EXPECT_EQ(UnitParam_CalcParam_Raw(-1000, 50), -1050);
    // The product wraps before the division, as the original's did.
    EXPECT_EQ(UnitParam_CalcParam_Raw(0x7FFFFFFF, 2), 0x7FFFFFFF);
    // The product wraps to -1'454'759'936, and a thousandth of that is -1'454'759, so the value
    // falls instead of doubling.
    EXPECT_EQ(UnitParam_CalcParam_Raw(2'000'000'000, 1000), 1'998'545'241);
}

// The bonus needs both the flag on the character and a row whose km_talk_pc_id is its battle row;
// with either one missing the value stays 2000.
TEST_F(UnitParamGrowth, PartyTalkBonusRaisesTypesZeroToFour)
{
    Pc().km_spd_start = 20;
    Pc().km_unq_start = 20;
    EveryRecord(0, 0);
    FNakamaTalkRow& Talk = Sheets->Row<FNakamaTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 1);
    Talk.km_talk_pc_id = PC;
    // Indexed by parameter type and counted in percent: 2000 of type 4 becomes 2200.
    Talk.km_talk_bonus[4] = 10;
    // Row 0 belongs to another character, so the right row has to be found by its id, not by its
    // position.
    Sheets->Row<FNakamaTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 0).km_talk_pc_id = 2;
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 4, 1), 2000) << "no bonus flag";
    Param().km_nakama_talk_bonus = 1;
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 4, 1), 2200);
    EXPECT_EQ(UnitParam_CalcParam_IgnoreNakamaTalk(CHARA, 4, 1), 2000);
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 5, 1), 2000) << "type 5 has no bonus";
    Talk.km_talk_pc_id = 0;
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 4, 1), 2000) << "no row of the character";
}

// Record K belongs to level K + 1, and the result is the highest level whose need is met: 985
// covers 980 but not 990, so it gives 98. Experience below the first need still gives level 1.
TEST_F(UnitParamGrowth, LevelFromExperienceStaysWithinOneTo99)
{
    for (int32 K = 0; K < RECORDS; ++K)
        Record(0, K, 10 + 10 * K, 0); // level L needs 10 L
    struct FCase
    {
        int32 Exp, Level;
    };
    const FCase Cases[] = {{0, 1},    {9, 1},    {10, 1},         {19, 1}, {20, 2},
                           {985, 98}, {990, 99}, {1'000'000, 99}, {-5, 1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(UnitParam_GetParamLv_ByExp(CHARA, 0, C.Exp), C.Level) << C.Exp;
    EXPECT_EQ(UnitParam_GetNeedExp(CHARA, 0, 99), 990);
    EXPECT_EQ(UnitParam_GetParamHosei(0, 5), 0);
    EXPECT_TRUE(Reports().empty());
}

// The ceiling is the need of level 99, here record 98 with 10 + 10 * 98 = 990, and the floor is 0.
TEST_F(UnitParamGrowth, ExperienceIsStoredWithinTheLevel99Need)
{
    for (int32 K = 0; K < RECORDS; ++K)
        Record(0, K, 10 + 10 * K, 0);
    const int32 Cases[][2] = {{500, 500}, {990, 990}, {5'000, 990}, {-7, 0}};
    for (const auto& C : Cases)
    {
        UnitParam_SetParam_Exp(CHARA, 1, C[0]);
        EXPECT_EQ(Param().km_ap_exp, C[1]) << C[0];
    }
    // Emptied so that the list compared below holds just the report for type 6.
    Builtins->Clear();
    UnitParam_SetParam_Exp(CHARA, 6, 5);
    EXPECT_EQ(Reports(), FStrings{"Invalid param_type (%d)"});

    // A battle unit's second exp uses its character; without one it is kept.
    Sheets->EnterUnit(7, CHARA);
    // The ceiling is found through km_id_pc, so 4'000 is cut to 990 for CHARA. Once that link is
    // -1 there is no character to take a limit from, and the value is stored as given.
    UnitParam_SetParam_Exp2nd(7, 2, 4'000);
    EXPECT_EQ(Sheets->Unit(7).km_str_exp2, 990);
    Sheets->Unit(7).km_id_pc = -1;
    UnitParam_SetParam_Exp2nd(7, 2, 4'000);
    EXPECT_EQ(Sheets->Unit(7).km_str_exp2, 4'000);
}

TEST_F(UnitParamGrowth, GrowthRecordsOutsideTheTableAreReportedAndReadZero)
{
    struct FCase
    {
        int32 GrowthType, Level;
    };
    // Each case lies just outside one edge: types run from 0 to GROWTH - 1 and levels from 1 to
    // 255.
    const FCase Cases[] = {{-1, 1}, {GROWTH, 1}, {0, 0}, {0, 256}};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(UnitParam_GetNeedExp_Raw(C.GrowthType, C.Level), 0) << C.GrowthType << " " << C.Level;
        EXPECT_EQ(Reports().size(), 1u);
    }
    // A walk through a missing growth type reports once and does not grow.
    Pc().km_hp_start = 50;
    // Type 9 has no row, so none of the 60 steps finds a record. The start value 50 * 100 comes
    // back unchanged, with one report instead of 60.
    Pc().km_growth_type[0] = 9;
    Builtins->Clear();
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 0, 60), 5000);
    EXPECT_EQ(Reports().size(), 1u);
}

// A growth row that holds fewer records than a band needs is read no further
// than its end.
TEST_F(UnitParamGrowth, RecordsPastTheEndOfAShortRowAreReportedNotRead)
{
    // Shrinks the table itself: 400 bytes at 8 a record hold 50 records, so level 50 reads the
    // last one and the record of level 51 would begin at byte 400, past the end.
    FQuorPlanSheet& S = Sheets->Set->Sheets[size_t(PLANDTID_unit_growth_para)];
    S.RowCount = 1;
    S.RowSize = 400;
    S.Rows.assign(400, 0);
    for (int32 K = 0; K < 50; ++K)
        Record(0, K, 100 * K, 10);
    Pc().km_str_start = 100;
    Builtins->Clear();
    const int32 At50 = UnitParam_CalcParam(CHARA, 2, 50);
    EXPECT_EQ(At50, UnitParam_CalcParam_Raw(UnitParam_CalcParam(CHARA, 2, 49), 10));
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(UnitParam_CalcParam(CHARA, 2, 51), At50);
    EXPECT_EQ(UnitParam_GetNeedExp_Raw(0, 51), 0);
    // One report comes from the walk to level 51 and one from the direct read.
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(UnitParamGrowth, ImpressionGainsAddToTheNowValue)
{
    struct FCase
    {
        const char* Name;
        int32 Base;
        std::vector<int32> Percents;
        int32 Expected;
    };
    // Bases are in hundredths, so 1000 shows as 10 and 50 truncates to 0. An impression adds its
    // percentage, but at least 1 unless the percentage is 0: 10 + 1 + 1 = 12, and 0 + 1 = 1.
    const FCase Cases[] = {
        {"no impression", 1000, {}, 10},
        {"one of +10 %", 1000, {10}, 11},
        {"two of +10 %", 1000, {10, 10}, 12},
        {"+1 % of 0.5 counts as 1", 50, {1}, 1},
        {"a percent of 0 does not count", 50, {0}, 0},
    };
    for (const FCase& C : Cases)
    {
        // Slots keep their rows between cases, so without this an earlier gain would be counted
        // again.
        for (s_short& Slot : Param().km_add_impress)
            Slot = -1;
        for (size_t I = 0; I < C.Percents.size(); ++I)
            Impress(int32(I), 3, C.Percents[I]);
        UnitParam_SetParam_Base(CHARA, 2, C.Base);
        EXPECT_EQ(UnitParam_CalcParam_Now(CHARA, 2), C.Expected) << C.Name;
    }
}

// Slot index 8 is left out of the Now value but counted in the Jin value: 20 percent of 10 is 2,
// giving 10 and 12. The GetParamPlus calls return the gain alone.
TEST_F(UnitParamGrowth, TheNinthSlotRaisesOnlyTheFormationValue)
{
    UnitParam_SetParam_Base(CHARA, 2, 1000);
    Impress(8, 3, 20);
    EXPECT_EQ(UnitParam_CalcParam_Now(CHARA, 2), 10);
    EXPECT_EQ(UnitParam_CalcParam_Jin(CHARA, 2), 12);
    EXPECT_EQ(UnitParam_CalcParam_GetParamPlus_Now(CHARA, 1000, 3), 0);
    EXPECT_EQ(UnitParam_CalcParam_GetParamPlus_Jin(CHARA, 1000, 3), 2);
}

// Kind 101 is attribute defence 1 and kind 203 is attack-type defence 3. Defence bases are whole
// numbers, not hundredths: 40 plus 50 percent is 60, and 60 plus 10 percent is 66.
TEST_F(UnitParamGrowth, DefencesAndApChargeUseTheirOwnKinds)
{
    UnitParam_SetAttrDef_Base(CHARA, 1, 40);
    UnitParam_SetAtkTypeDef_Base(CHARA, 3, 60);
    Impress(0, 101, 50);
    Impress(1, 203, 10);
    Impress(2, 2, 100);
    EXPECT_EQ(UnitParam_CalcParam_AttrDef_Now(CHARA, 1), 60);
    EXPECT_EQ(UnitParam_CalcParam_AttrDef_Jin(CHARA, 1), 60);
    EXPECT_EQ(UnitParam_CalcParam_AtkTypeDef_Now(CHARA, 3), 66);
    EXPECT_EQ(UnitParam_CalcParam_AtkTypeDef_Jin(CHARA, 3), 66);
    EXPECT_EQ(UnitParam_CalcParam_AttrDef_Now(CHARA, 0), 0);
    // AP charge: start 9 + AP base 25000 / 1000, doubled by the impression.
    Pc().km_ap_charge_start = 9;
    UnitParam_SetParam_Base(CHARA, 1, 25'000);
    EXPECT_EQ(UnitParam_CalcApChargeBase(CHARA), 34);
    // The AP part is divided by 1000 and truncated, so 999 adds nothing.
    EXPECT_EQ(UnitParam_CalcApChargeBase_Raw(9, 999), 9);
    EXPECT_EQ(UnitParam_CalcApCharge_Now(CHARA), 68);
    InFormation();
    EXPECT_EQ(UnitParam_CalcApCharge_Jin(CHARA), 68) << "AP charge is not position-scaled";
    // Slot 2 holds 251 percent for kind 101, so a scaled 60 would come out as 150.
    EXPECT_EQ(UnitParam_CalcParam_AttrDef_Jin(CHARA, 1), 60) << "defences are not position-scaled";
}

TEST_F(UnitParamGrowth, FormationValuesAreScaledByThePositionOfTheSlot)
{
    UnitParam_SetParam_Base(CHARA, 4, 10'000); // SPD 100
    UnitParam_SetParam_Base(CHARA, 0, 10'000);
    EXPECT_EQ(UnitParam_CalcParam_Jin(CHARA, 4), 100) << "no union";
    InFormation();
    EXPECT_EQ(UnitParam_CalcParam_Jin(CHARA, 4), 154);
    EXPECT_EQ(UnitParam_CalcParam_Jin(CHARA, 0), 100) << "HP is not scaled";
    EXPECT_EQ(UnitParam_CalcParam_JinPositionHosei(CHARA, 101, 40), 40 * 251 / 100);
    EXPECT_EQ(UnitParam_CalcParam_JinPositionHosei(CHARA, 5, 40), 40);
    // Slot 2 has 152 percent for kind 2, and 40 * 152 / 100 = 60.8 is truncated to 60.
    EXPECT_EQ(UnitParam_CalcParam_JinPositionHosei_Raw(40, FORMATION, 2, 2), 60);
    // A union without a valid formation leaves the value unscaled.
    Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, UNION).km_jin_id = 4;
    EXPECT_EQ(UnitParam_CalcParam_Jin(CHARA, 4), 100);
    // Formation 4 above and union 8 here are each one past the last row; both leave the value at
    // 100 with no report.
    Param().km_union_id = 8;
    EXPECT_EQ(UnitParam_CalcParam_Jin(CHARA, 4), 100);
    EXPECT_TRUE(Reports().empty());
}

// Adds a main and a sub weapon to the growth setup. The low part of km_eq_globalkey picks the
// equipment row, so 0x7F0004 leads to row 4, and the category of that row decides whether a sub
// piece counts.
class UnitParamWeapons : public UnitParamGrowth
{
protected:
    void SetUp() override
    {
        UnitParamGrowth::SetUp();
        Param().km_eq_id_main = 1;
        Param().km_eq_id_sub = 2;
        Weapon(1).km_eq_globalkey = 0x7F0004;
        Weapon(1).km_phy_atk_now = 40;
        Weapon(1).km_mgc_guard_ratio_now = 30;
        Weapon(2).km_eq_globalkey = 0x7F0005;
        Weapon(2).km_phy_atk_now = 21;
        Weapon(2).km_mgc_guard_ratio_now = 10;
        // Equipment rows 4 and 5 are weapons of category 0; row 6 a shield.
        Pieces = std::make_unique<FEquipmentRows>(*Sheets);
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 0, 2);
        Pieces->CategorySize(1, FEquipmentRows::Shield, FEquipmentRows::NoCategory, 10);
        Pieces->Piece(4, 0);
        Pieces->Piece(5, 0);
        Pieces->Piece(6, 1);
    }
    std::unique_ptr<FEquipmentRows> Pieces;
    FUnitEquipmentWeaponRow& Weapon(int32 R)
    {
        return Sheets->Row<FUnitEquipmentWeaponRow>(PLANDTID_t_unit_equipment_weapon, R);
    }
};

// Main and sub are averaged with truncation: (40 + 21) / 2 is 30 for id 100, and (30 + 10) / 2 is
// 20 for id 105. A shield or an empty sub slot leaves the main's 40.
TEST_F(UnitParamWeapons, ASubWeaponOfCategoryZeroIsAveragedWithTheMain)
{
    struct FCase
    {
        const char* Name;
        int32 SubKey, Id, Expected;
    };
    const FCase Cases[] = {
        {"category 0", 0x7F0005, 100, 30}, {"category 0, ratio", 0x7F0005, 105, 20},
        {"a shield", 0x7F0006, 100, 40},   {"an empty sub slot", -1, 100, 40},
        {"another id", 0x7F0005, 106, 0},
    };
    for (const FCase& C : Cases)
    {
        Weapon(2).km_eq_globalkey = C.SubKey;
        EXPECT_EQ(UnitParam_CalcEqParam_Base(CHARA, C.Id), C.Expected) << C.Name;
    }
    Param().km_eq_id_sub = -1;
    EXPECT_EQ(UnitParam_CalcEqParam_Base(CHARA, 100), 40);
    Param().km_eq_id_main = -1;
    EXPECT_EQ(UnitParam_CalcEqParam_Base(CHARA, 100), 0);
    EXPECT_TRUE(Reports().empty());
}

// Ids 100 and 101 come from the weapon and are scaled by 250 and 251 percent, giving 100 and 125.
// Ids 102 and 103 return the stored Jin values unscaled, and id 104 gives 0.
TEST_F(UnitParamWeapons, FormationPreviewScalesAttacksAndReadsStoredDefences)
{
    // A shield is not averaged in, which keeps the main's own 40 and 50 as the inputs to the
    // scaling.
    Weapon(2).km_eq_globalkey = 0x7F0006; // a shield in the sub slot
    Weapon(1).km_mgc_atk_now = 50;
    Param().km_dp_butsu_jin = 33;
    Param().km_dp_mgc_jin = 44;
    EXPECT_EQ(UnitParam_GetEqParam_Jin_Nise(CHARA, 100), 40) << "no union";
    InFormation();
    EXPECT_EQ(UnitParam_GetEqParam_Jin_Nise(CHARA, 100), 40 * 250 / 100);
    EXPECT_EQ(UnitParam_GetEqParam_Jin_Nise(CHARA, 101), 50 * 251 / 100);
    EXPECT_EQ(UnitParam_GetEqParam_Jin_Nise(CHARA, 102), 33);
    EXPECT_EQ(UnitParam_GetEqParam_Jin_Nise(CHARA, 103), 44);
    EXPECT_EQ(UnitParam_GetEqParam_Jin_Nise(CHARA, 104), 0);
}
} // namespace
