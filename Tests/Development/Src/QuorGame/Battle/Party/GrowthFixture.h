// The rows the growth code reads, for the growth tests and for the battle
// code that triggers growth: a character as battle unit with its growth
// sources, level-difference rows and growth log, and its worn weapons.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"

#include <memory>
#include <utility>
#include <vector>

// Character 0 as battle unit 0 with a growth table of its own, a neutral
// level-difference row per difference -1..1 (others at 5000 x (2 + d)), the
// growth sources all off, one attack category and a free growth log.
class GrowthTest : public FBattleTest
{
protected:
    using FSourceRow = FQuorPlanDatadefine_battle_sys_unitprm_expSt;
    using FLvDifRow = FQuorPlanDatadefine_battle_sys_lvdif_offsetSt;
    using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
    using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;
    using FPcRow = FQuorPlanDataunit_battle_pcSt;

    static constexpr int32 UNIT = 0; // battle unit of character 0
    static constexpr int32 HERO = 0;
    static constexpr int32 PC = 1;       // its unit_battle_pc row
    static constexpr int32 RECORDS = 99; // growth records: level L needs 100 x (L - 1)
    static constexpr int32 STR = 2;
    static constexpr int32 ATTACK = 1; // an action of attack category 1

    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FQuorPlanDatat_battle_action_hit_logSt>(PLANDTID_t_battle_action_hit_log, 1);
        Sheets->Rows<FSourceRow>(PLANDTID_define_battle_sys_unitprm_exp, 25);
        Sheets->Rows<FLvDifRow>(PLANDTID_define_battle_sys_lvdif_offset, 3);
        for (int32 D = -1; D <= 1; ++D)
        {
            FLvDifRow& R = Sheets->Row<FLvDifRow>(PLANDTID_define_battle_sys_lvdif_offset, D + 1);
            R.km_lv_dif = s_char(D);
            R.km_lv_dif_hosei_skill = R.km_btl_rank_hosei_skill = R.km_lv_dif_hosei_hpap = 10000;
            R.km_lv_dif_hosei_others = 5000 * (2 + D);
            R.km_btl_rank_hosei_hpap = R.km_btl_rank_hosei_others = R.km_btl_rank_hosei_hpap_dec = 10000;
            R.km_lv_dif_hosei_eq = 5000 * (2 + D);
            R.km_btl_rank_hosei_eq = 10000;
        }
        Sheets->Rows<FQuorPlanDatabattle_act_skill_categorySt>(PLANDTID_battle_act_skill_category, 2);
        Sheets->Row<FQuorPlanDatabattle_act_skill_categorySt>(PLANDTID_battle_act_skill_category, 1)
            .km_attack_flag = 1;
        Sheets->Action(ATTACK).km_need_act_category = 1;
        Sheets->Action(0).km_need_act_category = -1;
        Sheets->Rows<FPcRow>(PLANDTID_unit_battle_pc, 2);
        Sheets->Rows<FQuorPlanDataunit_growth_paraSt>(PLANDTID_unit_growth_para, 1);
        Sheets->Cast(PLANDTID_unit_growth_para, RECORDS, 0, 8);
        for (int32 K = 0; K < RECORDS; ++K)
            Sheets->Poke<int32>(PLANDTID_unit_growth_para, 0, K * 8, 100 * K);
        Sheets->Param(HERO).km_btl_pc_id = PC;
        Sheets->Param(HERO).km_union_id = 0;
        for (int32 L = 1; L <= 6; ++L)
            Sheets->Param(HERO).km_hp_level = 1; // every parameter starts at level 1
        Sheets->Param(HERO).km_str_level = 1;
        Sheets->EnterUnit(UNIT, HERO);
        Sheets->Rows<FLogRow>(PLANDTID_t_unit_battle_growth_log, 8);
        Sheets->Rows<FMessageRow>(PLANDTID_define_battle_sys_gr_message, 13);
        UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
    }
    FSourceRow& Source(int32 Row)
    {
        return Sheets->Row<FSourceRow>(PLANDTID_define_battle_sys_unitprm_exp, Row);
    }
    void SetSource(int32 Row, int32 Base, int32 Critical = 0, int32 NotHit = 0)
    {
        Source(Row).km_base_exp = u_char(Base);
        Source(Row).km_hosei_critical = s_short(Critical);
        Source(Row).km_hosei_not_hit = s_short(NotHit);
    }
    FPcRow& Pc() { return Sheets->Row<FPcRow>(PLANDTID_unit_battle_pc, PC); }
    FLogRow& Log(int32 Row) { return Sheets->Row<FLogRow>(PLANDTID_t_unit_battle_growth_log, Row); }
    // Hits of the current action on units of the given levels (units 41...).
    void Hits(std::vector<std::pair<int32, int32>> LevelAndType)
    {
        UnitGrowthCommon_InitHitLog();
        for (size_t I = 0; I < LevelAndType.size(); ++I)
        {
            Sheets->Unit(41 + int32(I)).km_btl_lv = s_short(LevelAndType[I].first);
            UnitGrowthCommon_SetHitLog(41 + int32(I), LevelAndType[I].second, int32(I));
        }
    }
    // The symbols of the encounter, as the battle records them.
    void Symbols(int32 N)
    {
        Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_encount_count = u_char(N);
    }
    void Turn(int32 T)
    {
        Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_turn = T;
    }
};

// A sword (equipment_data 0) worn in the main slot and a shield or a second
// sword (rows 1 and 2) in the sub slot; level L of both needs 100 x (L + 9)
// and corrects the parameters by 10 x L percent.
class EquipGrowthTest : public GrowthTest
{
protected:
    void SetUp() override
    {
        GrowthTest::SetUp();
        Pieces = std::make_unique<FEquipmentRows>(*Sheets);
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 0);
        Pieces->CategorySize(1, FEquipmentRows::Shield, 6);
        Pieces->Piece(0, 0, {100, 50, 20, 20, 10, 10}).km_name_word_row = 12;
        Pieces->Piece(1, 1, {0, 0, 40, 40, 30, 30});
        Pieces->Piece(2, 0, {80, 40, 20, 20, 10, 10});
        for (int32 L = -9; L <= 9; ++L)
            Pieces->Level(0, L, 10 * L, 100 * (L + 9));
        Worn(0, 0, 900, 0);
        Worn(1, 1, 900, 0);
        Sheets->Param(HERO).km_eq_id_main = 0;
        Sheets->Param(HERO).km_eq_id_sub = 1;
        Sheets->Param(HERO).km_eq_style = 0;
        Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 0).km_pad_4[0] = 100;
        Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 1).km_pad_4[0] = 50;
    }
    FWornWeaponRow& Weapon(int32 Row)
    {
        return Sheets->Row<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Row);
    }
    void Worn(int32 Row, int32 Piece, int32 Exp, int32 Level)
    {
        Weapon(Row).km_eq_globalkey = FEquipmentRows::Key(Piece);
        Weapon(Row).km_eq_exp = Exp;
        Weapon(Row).km_eq_lv = s_char(Level);
    }
    std::unique_ptr<FEquipmentRows> Pieces;
};
