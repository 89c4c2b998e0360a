// Equipment levels: the level reached with experience, the parameters at a
// level with their caps, the price correction, the refresh of stored values
// and the read-out by kind over every key form.
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/ShopGoods.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/EquipmentFixture.h"

#include <cstdint>

namespace
{
// Runs the level arithmetic of equipment: experience to level, level to a percentage correction,
// and the correction to a parameter that is then capped. The fixture gives its pieces one linear
// growth row, so expected values can be worked out by hand. Later tests cover values already
// stored in worn records and store rows, which are capped or read back instead of being computed
// from the piece. The read-out by kind ties these together by choosing the source from the sheet
// in the key. Report lists are compared too, since some bad inputs are reported and others are
// not.
constexpr int32 SWORD = 1;
constexpr int32 SHIELD = 2;
constexpr int32 RING = 3;
constexpr int32 NO_CATEGORY = 4; // a piece whose type row has no flag

class EquipmentLevel : public FEquipmentTest
{
protected:
    void SetUp() override
    {
        // Pieces exists only after the base setup, so the rows below cannot be written earlier.
        FEquipmentTest::SetUp();
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 0, 2, false, 1);
        Pieces->CategorySize(1, FEquipmentRows::Shield, FEquipmentRows::NoCategory, 10);
        Pieces->CategorySize(2, FEquipmentRows::Accessory);
        Pieces->CategorySize(3, FEquipmentRows::Weapon, 0, 2);
        // With no type row to read, the category lookup fails for this piece, which is how the
        // no-category case is reached.
        Pieces->CategorySizeRow(3).km_type_row = 3; // past the type rows
        // Level row 0: level L needs (L + 9) x 100 experience and adds L x 10 %;
        // its price correction is 100 + L x 5 %.
        for (int32 L = -9; L <= 9; ++L)
            Pieces->Level(0, L, L * 10, (L + 9) * 100, 100 + L * 5);
        // The six values are physical attack, magic attack, physical defence, magic defence,
        // physical evasion and magic evasion. Their order matches kinds 0 to 5 of the read-out.
        Pieces->Piece(SWORD, 0, {200, 100, 50, 20, 90, 10});
        Pieces->Piece(SHIELD, 1, {0, 0, 30, 30, 60, 60});
        Pieces->Piece(RING, 2, {5, 5, 5, 5, 5, 5});
        Pieces->Piece(NO_CATEGORY, 3, {5, 5, 5, 5, 5, 5});
    }
};

TEST_F(EquipmentLevel, LevelIsTheLastThresholdReached)
{
    struct FCase
    {
        int32 Exp, Expected;
    };
    // A level is reached when the experience equals its threshold: level 0 needs (0 + 9) x 100 =
    // 900, so 899 is still -1. Experience below the first step, even -50, gives -9, and anything
    // above 1800 stays at 9.
    const FCase Cases[] = {{0, -9},   {99, -9},  {100, -8},       {899, -1}, {900, 0},
                           {1799, 8}, {1800, 9}, {1000000000, 9}, {-50, -9}};
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Weapon_GetLevel_EqGrowthType(0, C.Exp), C.Expected) << C.Exp;
        EXPECT_EQ(Weapon_GetLevel_Slabel(SWORD, C.Exp), C.Expected) << C.Exp;
        EXPECT_EQ(Weapon_GetLevel(Key(SWORD), C.Exp), C.Expected) << C.Exp;
    }
    // The threshold of level -9 is never read.
    Pieces->Level(0, -9, -90, 5000);
    // The threshold of level -9 is now 5000, yet no experience still gives -9, since that level is
    // the starting answer.
    EXPECT_EQ(Weapon_GetLevel_EqGrowthType(0, 0), -9);
    EXPECT_TRUE(Reports().empty());
    // Key -1 answers -1, but a key of another sheet answers 0, which is also a real level. A
    // caller that relies on either value must keep the two apart.
    EXPECT_EQ(Weapon_GetLevel(-1, 500), -1);
    EXPECT_EQ(Weapon_GetLevel(0x880000 + SWORD, 500), 0);
    EXPECT_EQ(Weapon_GetLevel_Slabel(8, 500), -1);
    // One report in the whole list shows that the two bad keys above stayed silent and that the
    // row lookup is the one that reports.
    EXPECT_EQ(Reports(), FStrings{"Invalid equip index (%d)"});
}

TEST_F(EquipmentLevel, ExperienceAndCorrectionOfALevel)
{
    struct FCase
    {
        int32 Row, Level, Exp, Hosei;
        FStrings Reports;
    };
    // Levels run from -9 to 9. The first level outside on either side gives 0 for experience and
    // for correction, the same as a row past the sheet but with a different report.
    const FCase Cases[] = {
        {SWORD, -9, 0, -90, {}},
        {SWORD, 9, 1800, 90, {}},
        {SWORD, 10, 0, 0, {"Invalid level!(%d)"}},
        {SWORD, -10, 0, 0, {"Invalid level!(%d)"}},
        {8, 0, 0, 0, {"Invalid SLabel!(%d)"}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(Weapon_CalcExp(C.Row, C.Level), C.Exp) << C.Row << " " << C.Level;
        EXPECT_EQ(Weapon_GetLevelHosei(C.Row, C.Level), C.Hosei) << C.Row << " " << C.Level;
        // Experience and correction are separate calls, and each reports the bad input once.
        EXPECT_EQ(Reports().size(), 2 * C.Reports.size());
        if (!C.Reports.empty())
        {
            EXPECT_EQ(Reports()[0], C.Reports[0]);
        }
    }
    // Level 3 needs (3 + 9) x 100 = 1200.
    EXPECT_EQ(Weapon_CalcExp_from_Globalkey(Key(SWORD), 3), 1200);
    EXPECT_EQ(Weapon_CalcExp_from_Globalkey(0x880000 + SWORD, 3), 0);
}

TEST_F(EquipmentLevel, ParameterAtALevelAndAsWornWithTheirCaps)
{
    using FParam = int32 (*)(int32, int32);
    struct FCase
    {
        const char* Name;
        FParam AtLevel, Worn;
        int32 Row, Level, ExpectedAtLevel, ExpectedWorn;
        FStrings Reports;
    };
    // The value at a level is base x (100 + correction) / 100 with no upper cap, and the worn
    // value caps it at 255 for attack and defence and 100 for evasion. So 200 at +30 % is 260 and
    // then 255, and 60 at +90 % is 114 and then 100. At level 12 a worn weapon gives 0 without a
    // report, whereas an accessory still gives its base value and reports the level.
    const FCase Cases[] = {
        {"attack 200 at +30 %", Weapon_CalcPhyAtk_Base, Weapon_GetPhyAtk, SWORD, 3, 260, 255, {}},
        {"evasion 90 at +20 %", Weapon_CalcPhyEva_Base, Weapon_GetPhyEva, SWORD, 2, 108, 100, {}},
        {"magic attack 100 at -90 %", Weapon_CalcMgcAtk_Base, Weapon_GetMgcAtk, SWORD, -9, 10, 10, {}},
        {"magic defence 20 at +90 %", Weapon_CalcMgcDef_Base, Weapon_GetMgcDef, SWORD, 9, 38, 38, {}},
        {"shield defence 30 at -50 %", Weapon_CalcPhyDef_Base, Weapon_GetPhyDef, SHIELD, -5, 15, 15, {}},
        {"shield magic evasion 60 at +90 %",
         Weapon_CalcMgcEva_Base,
         Weapon_GetMgcEva,
         SHIELD,
         9,
         114,
         100,
         {}},
        {"weapon at level 12",
         Weapon_CalcPhyAtk_Base,
         Weapon_GetPhyAtk,
         SWORD,
         12,
         200,
         0,
         {"Invalid level!(%d)"}},
        {"accessory at level 12",
         Weapon_CalcPhyAtk_Base,
         Weapon_GetPhyAtk,
         RING,
         12,
         5,
         5,
         {"Invalid level!(%d)", "Invalid level!(%d)"}},
        {"piece of no category",
         Weapon_CalcPhyAtk_Base,
         Weapon_GetPhyAtk,
         NO_CATEGORY,
         0,
         5,
         0,
         {"Invalid EqType!"}},
        {"row past the sheet",
         Weapon_CalcPhyAtk_Base,
         Weapon_GetPhyAtk,
         8,
         0,
         0,
         0,
         {"Invalid SLabel!(%d)", "Invalid SLabel!(%d)"}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // The order of the two calls matters, because the expected reports are listed with those
        // of this call first.
        EXPECT_EQ(C.AtLevel(C.Row, C.Level), C.ExpectedAtLevel) << C.Name;
        EXPECT_EQ(C.Worn(C.Row, C.Level), C.ExpectedWorn) << C.Name;
        EXPECT_EQ(Reports(), C.Reports) << C.Name;
    }
}

TEST_F(EquipmentLevel, ParameterAtALevelIsNeverNegative)
{
    // -128 % leaves a negative value, which is held at 0.
    Pieces->Level(0, 0, -128);
    // 200 x (100 - 128) / 100 is -56, which both the value at the level and the worn value turn
    // into 0.
    EXPECT_EQ(Weapon_CalcPhyAtk_Base(SWORD, 0), 0);
    EXPECT_EQ(Weapon_GetPhyAtk(SWORD, 0), 0);
    // The byte as stored, whatever the level.
    EXPECT_EQ(Weapon_GetPhyAtk_Raw(SWORD), 200);
    EXPECT_EQ(Weapon_GetMgcEva_Raw(SWORD), 10);
    EXPECT_EQ(Weapon_GetMgcEva_Raw(8), 0);
    // The single report belongs to row 8, so holding a negative value at 0 is not treated as an
    // error.
    EXPECT_EQ(Reports(), FStrings{"Invalid SLabel!(%d)"});
}

TEST_F(EquipmentLevel, ArithmeticHelpersWrapAsThirtyTwoBitValues)
{
    struct FCase
    {
        int32 Value, Hosei, Expected;
    };
    // The product wraps to 32 bits before the division. INT32_MAX x 100 wraps to -100, so the
    // result is -1, and INT32_MIN x 120 wraps to 0. This helper does not hold negative results at
    // 0: -200 at +30 % stays -260.
    const FCase Cases[] = {
        {200, 30, 260},
        {-200, 30, -260},
        {90, -100, 0},
        {INT32_MAX, 0, int32(uint32(INT32_MAX) * 100u) / 100},
        {INT32_MIN, 20, int32(uint32(INT32_MIN) * 120u) / 100},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Weapon_CalcParamBase(C.Value, C.Hosei), C.Expected) << C.Value << " " << C.Hosei;
    EXPECT_EQ(Weapon_CalcParamNow(-7), -7);
    // The value to limit is the middle argument, between the lower and the upper bound.
    EXPECT_EQ(Weapon_RoundMinMax(0, -5, 100), 0);
    EXPECT_EQ(Weapon_RoundMinMax(0, 105, 100), 100);
    EXPECT_EQ(Weapon_RoundMinMax(0, 55, 100), 55);
}

TEST_F(EquipmentLevel, PriceCorrectionOutsideTheLevelsIsNone)
{
    struct FCase
    {
        const char* Name;
        int32 Key, Level, Expected;
    };
    // The correction is a percentage of the price, so 100 means unchanged and is the answer for
    // each bad level or key. Level 9 gives 100 + 9 x 5 = 145 and level -9 gives 55.
    const FCase Cases[] = {
        {"level -9", Key(SWORD), -9, 55},       {"level 0", Key(SWORD), 0, 100},
        {"level 9", Key(SWORD), 9, 145},        {"level 10", Key(SWORD), 10, 100},
        {"level -10", Key(SWORD), -10, 100},    {"not equipment", 0x880000 + SWORD, 0, 100},
        {"row past the sheet", Key(8), 9, 100},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Weapon_GetPriceHosei(C.Key, C.Level), C.Expected) << C.Name;
    EXPECT_EQ(Weapon_GetPriceHosei_Raw(0, 9), 145);
    EXPECT_EQ(Weapon_GetPriceHosei_Raw(0, 10), 100) << "never 10000";
    EXPECT_EQ(Weapon_GetPriceHosei_Raw(5, 0), 100) << "a level row past the sheet";
    Data(SWORD).km_level_row = -1;
    EXPECT_EQ(Weapon_GetPriceHosei(Key(SWORD), 9), 100) << "no level row";
    // The correction is read as unsigned 16 bits.
    Pieces->Level(0, 2, 0, 0, 60000);
    // 60000 does not fit a signed 16-bit value and would come back negative if the field were read
    // as one.
    EXPECT_EQ(Weapon_GetPriceHosei_Raw(0, 2), 60000);
    // Bad levels and rows are silent here, unlike in the experience and correction lookups.
    EXPECT_TRUE(Reports().empty());
    // The answer is 1 for a level that is out of range, so 0 means the level may be used.
    EXPECT_EQ(Weapon_IsInvalid_ItemLevel(9), 0);
    EXPECT_EQ(Weapon_IsInvalid_ItemLevel(-9), 0);
    EXPECT_EQ(Weapon_IsInvalid_ItemLevel(10), 1);
    EXPECT_EQ(Weapon_IsInvalid_ItemLevel(-10), 1);
}

TEST_F(EquipmentLevel, StoredValuesAreRefreshedIntoTheirCaps)
{
    FRecordRow& R = Record(2);
    R.km_eq_globalkey = Key(SWORD);
    // The base fields start outside their limits on purpose: 300 must end at 255, -5 at 0, and a
    // guard ratio of 120 at 100.
    R.km_phy_atk_base = 300;
    R.km_mgc_atk_base = -5;
    R.km_phy_guard_base = 77;
    R.km_phy_guard_ratio_base = 120;
    R.km_mgc_guard_ratio_base = 100;
    // Records 2 and 3 are used so that the refresh has to follow the ids in the character's row;
    // record 0 would be hit by a default of 0.
    Param(0).km_eq_id_main = 2;
    Param(0).km_eq_id_sub = 3;
    Record(3).km_phy_atk_base = 12;
    // The refresh answers -1 even when it worked, the same value as for a bad record, so the
    // result cannot serve as an error check.
    EXPECT_EQ(Weapon_UpdateUnitEqParam(0), -1);
    EXPECT_EQ(R.km_phy_atk_now, 255);
    EXPECT_EQ(R.km_mgc_atk_now, 0);
    EXPECT_EQ(R.km_phy_guard_now, 77);
    EXPECT_EQ(R.km_phy_guard_ratio_now, 100);
    EXPECT_EQ(R.km_mgc_guard_ratio_now, 100);
    // Record 3 holds no piece, yet its values are refreshed. A worn record differs in this from a
    // store row, which is left alone while empty.
    EXPECT_EQ(Record(3).km_phy_atk_now, 12);
    EXPECT_EQ(Weapon_UpdateParam(-1), -1);
    EXPECT_EQ(Weapon_UpdateParam(8), -1);

    // A store row is refreshed only when it holds a piece.
    StoreWeapon(0).km_phy_eva_base = 150;
    StoreWeapon(0).km_mgc_def_base = 400;
    Weapon_PartyEq_MakeNowParam(0);
    // The row's key is still -1, so the base of 150 must not reach the current value.
    EXPECT_EQ(StoreWeapon(0).km_phy_eva_now, 0);
    StoreWeapon(0).km_globalkey = Key(SWORD);
    Weapon_PartyEq_MakeNowParam(0);
    EXPECT_EQ(StoreWeapon(0).km_phy_eva_now, 100);
    EXPECT_EQ(StoreWeapon(0).km_mgc_def_now, 255);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentLevel, SkillGrowthCorrectionOfAGrowthKind)
{
    for (int32 K = 0; K < 9; ++K)
        Data(SWORD).km_skill_growth_hosei[K] = u_char(10 + K);
    EXPECT_EQ(Weapon_GetSkillGrowthHosei_Raw(SWORD, 0), 10);
    EXPECT_EQ(Weapon_GetSkillGrowthHosei_Raw(SWORD, 8), 18);
    // The nine corrections occupy bytes 70 to 78 of the piece row, kind 8 being the last.
    EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_equipment_data, SWORD, 78), 18);
    EXPECT_EQ(Weapon_GetSkillGrowthHosei(Key(SWORD), 4), 14);
    EXPECT_EQ(Weapon_GetSkillGrowthHosei(-1, 4), 0);
    EXPECT_EQ(Weapon_GetSkillGrowthHosei(0x880000 + SWORD, 4), 0);
    EXPECT_EQ(Weapon_GetSkillGrowthHosei_Raw(8, 4), 0);
    // Bad keys and rows answer 0 quietly. The count is taken here, before the bad kinds below,
    // which warn once each.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 0);
    EXPECT_EQ(Weapon_GetSkillGrowthHosei_Raw(SWORD, 9), 0);
    EXPECT_EQ(Weapon_GetSkillGrowthHosei_Raw(SWORD, -1), 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 2);
}

TEST_F(EquipmentLevel, ReadOutByKindOverEveryKeyForm)
{
    // Worn record 2 and store row 1 hold the sword at level -3 with 450
    // experience and their own stored values; accessory store row 2 the ring.
    FRecordRow& R = Record(2);
    R.km_eq_globalkey = Key(SWORD);
    // 450 experience would give level -5 on this growth row, since -5 needs 400 and -4 needs 500.
    // The stored level is -3, so a read-out that recomputed the level would be noticed.
    R.km_eq_exp = 450;
    R.km_eq_lv = -3;
    R.km_phy_atk_base = 321;
    R.km_mgc_guard_ratio_base = 12;
    FStoreWeaponRow& S = StoreWeapon(1);
    S.km_globalkey = Key(SWORD);
    S.km_exp = 450;
    S.km_level = -3;
    S.km_phy_atk_base = 123;
    S.km_mgc_eva_base = 21;
    StoreAccessory(2).km_globalkey = Key(RING);
    Data(RING).km_impress_row = 1;
    // Bytes 4 to 9 of the impression row receive 40 to 45 and answer kinds 200 to 205, so kind 203
    // is 43.
    for (int32 K = 0; K < 6; ++K)
        Sheets->Poke<u_char>(PLANDTID_battle_specials_impress, 1, 4 + K, u_char(40 + K));
    for (int32 Row : {SWORD, RING})
    {
        Data(Row).km_sell_price = 300;
        Data(Row).km_default_sort_id = 42;
    }
    Data(SWORD).km_break_cost = SWORD * 1000;
    // Each key joins a sheet and a row: worn record 2, weapon store row 1 and accessory store row
    // 2.
    const int32 Worn = 0xF20002, Store = 0xE80001, Acce = 0xE70002;
    struct FCase
    {
        const char* Name;
        int32 Key, Level, Kind, Expected;
    };
    // A piece key computes from the level passed in, so attack at level 3 is 260 capped to 255.
    // Worn and store keys answer what is stored and ignore that level: the worn rows pass 9 and
    // still read -3. Their stored values are not capped either, as the 321 shows. Kinds 250 and
    // 251 repeat sell price and break cost for a piece key, but a worn key refuses 250 and a store
    // key 251.
    const FCase Cases[] = {
        {"piece: attack at level 3", Key(SWORD), 3, 0, 255},
        {"piece: magic evasion at level -5", Key(SWORD), -5, 5, 5},
        {"piece: experience of level 3", Key(SWORD), 3, 100, 1200},
        {"piece: the level asked", Key(SWORD), 4, 101, 4},
        {"piece: size", Key(SWORD), 0, 102, 1},
        {"piece: sell price", Key(SWORD), 0, 103, 300},
        {"piece: sell price (250)", Key(SWORD), 0, 250, 300},
        {"piece: break cost", Key(SWORD), 0, 104, SWORD * 1000},
        {"piece: break cost (251)", Key(SWORD), 0, 251, SWORD * 1000},
        {"piece: sort id", Key(SWORD), 0, 10000, 42},
        {"piece: accessory value", Key(RING), 0, 203, 43},
        {"piece: no such kind", Key(SWORD), 0, 106, -1},
        {"worn: stored attack", Worn, 9, 0, 321},
        {"worn: stored magic evasion", Worn, 9, 5, 12},
        {"worn: experience", Worn, 9, 100, 450},
        {"worn: level", Worn, 9, 101, -3},
        {"worn: size", Worn, 9, 102, 1},
        {"worn: sort id", Worn, 9, 10000, 42},
        {"worn: accessory kinds", Worn, 9, 200, -1},
        {"worn: 250", Worn, 9, 250, -1},
        {"store: stored attack", Store, 0, 0, 123},
        {"store: stored magic evasion", Store, 0, 5, 21},
        {"store: level", Store, 0, 101, -3},
        {"store: sell price", Store, 0, 103, 300},
        {"store: break cost", Store, 0, 104, SWORD * 1000},
        {"store: 251", Store, 0, 251, -1},
        {"empty store row", 0xE80000, 0, 0, -1},
        {"empty worn record", 0xF20003, 0, 100, -1},
        {"accessory store: value", Acce, 0, 205, 45},
        {"accessory store: sort id", Acce, 0, 10000, 42},
        {"empty accessory row", 0xE70000, 0, 200, -1},
        {"key item", 0x880000, 0, 0, -1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Weapon_GetParamBase_from_Globalkey(C.Key, C.Level, C.Kind), C.Expected) << C.Name;
    EXPECT_EQ(Accessory_GetParam_from_Globalkey(Key(RING), 200), 40);
    EXPECT_EQ(Accessory_GetParam_from_Globalkey(Acce, 103), 300);
    EXPECT_EQ(Accessory_GetParam_from_Globalkey(Key(SWORD), 200), -1) << "no impression";
    EXPECT_EQ(Accessory_GetParam_from_Globalkey(Store, 0), -1);
    // Without a valid impression row the accessory values give -1, while the sort id, which comes
    // from the piece itself, is still answered.
    Data(RING).km_impress_row = 4; // past the impression rows
    EXPECT_EQ(Accessory_GetParam_from_EqData(RING, 200), -1);
    EXPECT_EQ(Accessory_GetParam_from_EqData(RING, 10000), 42);
    EXPECT_EQ(Accessory_GetParam_from_PartyAcce(StoreRows, 200), -1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentLevel, ReadOutsOfOtherListsAreForwardedWithTheRow)
{
    // A shop goods row answers its price through the goods list.
    Sheets->Rows<FQuorPlanDatat_shop_goods_listSt>(PLANDTID_t_shop_goods_list, 6);
    Sheets->Row<FQuorPlanDatat_shop_goods_listSt>(PLANDTID_t_shop_goods_list, 5).km_price = 77;
    const int32 Goods = (PLANDTID_t_shop_goods_list << 16) | 5;
    EXPECT_EQ(Weapon_GetParamBase_from_Globalkey(Goods, 3, SHOP_PARAM_PRICE), 77);
    EXPECT_EQ(Accessory_GetParam_from_Globalkey(Goods, SHOP_PARAM_PRICE), 77);
    // The customise lists answer from row 5: a target's sort id, an entry's price.
    using FTargetRow = FQuorPlanDatat_customise_impro_targetSt;
    using FListRow = FQuorPlanDatat_customise_listSt;
    Sheets->Rows<FTargetRow>(PLANDTID_t_customise_impro_target, 6);
    Sheets->Row<FTargetRow>(PLANDTID_t_customise_impro_target, 5).km_default_sort_id = 77;
    Sheets->Rows<FListRow>(PLANDTID_t_customise_list, 6);
    Sheets->Row<FListRow>(PLANDTID_t_customise_list, 5).km_price = 88;
    const int32 Target = (PLANDTID_t_customise_impro_target << 16) | 5;
    const int32 Entry = (PLANDTID_t_customise_list << 16) | 5;
    EXPECT_EQ(Weapon_GetParamBase_from_Globalkey(Target, 3, 10000), 77);
    // A target has no answer for kind 30000, although a list entry gives its price for it.
    EXPECT_EQ(Accessory_GetParam_from_Globalkey(Target, 30000), -1);
    EXPECT_EQ(Weapon_GetParamBase_from_Globalkey(Entry, 3, 30000), 88);
    EXPECT_EQ(Accessory_GetParam_from_Globalkey(Entry, 30000), 88);
}
} // namespace
