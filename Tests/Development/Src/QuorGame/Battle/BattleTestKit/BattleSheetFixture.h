// A small battle sheet set in memory for tests: the 320 catalogue sheets
// (empty), with the sheets a test needs given a few rows each. Row sizes and
// member offsets come from the generated row structs.
#pragma once

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

class FBattleSheetSet
{
public:
    FBattleSheetSet()
    {
        UObject::StaticInitClasses();
        Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        Set->AddToRoot();
        Set->Sheets.resize(QUOR_PLAN_SHEET_COUNT);
        for (int32 I = 0; I < QUOR_PLAN_SHEET_COUNT; ++I)
        {
            FQuorPlanSheet& S = Set->Sheets[size_t(I)];
            S.Name = FName(GQuorPlanSheetNames[I]);
            const TCHAR* N = GQuorPlanSheetNames[I];
            if (N[0] == u't' && N[1] == u'_')
                S.SheetFlags = QPSF_Work;
        }
        PlanData_SetSheetSet(Set);
    }
    ~FBattleSheetSet()
    {
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
        UObject::StaticExit();
    }
    FBattleSheetSet(const FBattleSheetSet&) = delete;
    FBattleSheetSet& operator=(const FBattleSheetSet&) = delete;

    // Gives the sheet Count zeroed rows of the generated row size of T (or
    // RowSize when larger).
    template <class T> void Rows(int32 Sheet, int32 Count, int32 RowSize = 0)
    {
        FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
        S.RowSize = RowSize > int32(sizeof(T)) ? RowSize : int32(sizeof(T));
        S.RowSize = (S.RowSize + 3) & ~3;
        S.RowCount = Count;
        S.Rows.assign(size_t(S.RowSize) * size_t(Count), 0);
        S.Labels.assign(size_t(Count), FName());
    }
    void Cast(int32 Sheet, int32 Count, int32 Base, int32 Stride)
    {
        FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
        S.CastCount = Count;
        S.CastBase = Base;
        S.CastStride = Stride;
    }
    template <class T> T& Row(int32 Sheet, int32 Index)
    {
        return *reinterpret_cast<T*>(Set->Sheets[size_t(Sheet)].GetRow(Index));
    }
    uint8* Bytes(int32 Sheet, int32 Index) { return Set->Sheets[size_t(Sheet)].GetRow(Index); }
    template <class V> void Poke(int32 Sheet, int32 Index, int32 Offset, V Value)
    {
        std::memcpy(Bytes(Sheet, Index) + Offset, &Value, sizeof(V));
    }
    template <class V> V Peek(int32 Sheet, int32 Index, int32 Offset)
    {
        V Value;
        std::memcpy(&Value, Bytes(Sheet, Index) + Offset, sizeof(V));
        return Value;
    }

    UQuorPlanDataBase* Set = nullptr;
};

// Units and unions as the calculation needs them: entered units with a
// character or monster id, unions with their slots.
class FBattleFixture : public FBattleSheetSet
{
public:
    // The battle records, the calculation works, the debug work and empty
    // design sheets of a few rows each.
    FBattleFixture(int32 CalcWorkRows = 8, int32 ActionRows = 8)
    {
        Rows<FUnitBattleRow>(PLANDTID_t_unit_battle, BATTLE_UNIT_COUNT);
        Rows<FUnionBattleRow>(PLANDTID_t_union_battle, BATTLE_UNION_COUNT);
        Rows<FUnitParamRow>(PLANDTID_t_unit_param, 8);
        Rows<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, 8);
        Rows<FQuorPlanDatat_battle_calc_tempSt>(PLANDTID_t_battle_calc_temp, 1);
        Rows<FQuorPlanDatat_battle_calc_damageSt>(PLANDTID_t_battle_calc_damage, CalcWorkRows);
        Cast(PLANDTID_t_battle_calc_damage, 2,
             int32(offsetof(FQuorPlanDatat_battle_calc_damageSt, km_TG_UNIT_HP_CHANGE)),
             int32(offsetof(FQuorPlanDatat_battle_calc_damageSt, km_CT_UNIT_HP_CHANGE) -
                   offsetof(FQuorPlanDatat_battle_calc_damageSt, km_TG_UNIT_HP_CHANGE)));
        Rows<FDebugWorkRow>(PLANDTID_t_debug_work, 8);
        Rows<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 1);
        // The rank work the entry counts its monsters in.
        Rows<FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 1);
        Rows<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 1);
        // The list of map symbols destroyed in the battle.
        Rows<FQuorPlanDatat_encount_destroy_infoSt>(PLANDTID_t_encount_destroy_info, 1);
        Rows<FQuorPlanDatat_encount_destroy_dataSt>(PLANDTID_t_encount_destroy_data, 8);
        // The encounter is special battle 0, which has no end condition.
        Rows<FQuorPlanDataentry_extra_battle_dataSt>(PLANDTID_entry_extra_battle_data, 1);
        Row<FQuorPlanDataentry_extra_battle_dataSt>(PLANDTID_entry_extra_battle_data, 0).km_end_data_row = -1;
        Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, ActionRows, 164);
        Rows<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 8);
        Rows<FQuorPlanDataequipment_category_sizeSt>(PLANDTID_equipment_category_size, 4);
        Rows<FQuorPlanDataequipment_typeSt>(PLANDTID_equipment_type, 4);
        Rows<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 4);
        Rows<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 4);
        Rows<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 4);
        // Kill counts of count types 0-7, each row labelled with its index.
        Rows<FQuorPlanDatat_monster_kill_countSt>(PLANDTID_t_monster_kill_count, 8);
        for (int32 Type = 0; Type < 8; ++Type)
            Row<FQuorPlanDatat_monster_kill_countSt>(PLANDTID_t_monster_kill_count, Type).km_kill_count_type =
                s_short(Type);
        // Every status id has its (empty) status and check rows; the message
        // work starts free.
        Rows<FStatusUnitRow>(PLANDTID_battle_status_unit, STATUS_COUNT);
        Rows<FStatusUnionRow>(PLANDTID_battle_status_union, STATUS_COUNT);
        Rows<FStatusUnitCheckRow>(PLANDTID_battle_status_unit_chk, STATUS_COUNT);
        Rows<FStatusUnionCheckRow>(PLANDTID_battle_status_union_chk, STATUS_COUNT);
        Rows<FStatusMessageRow>(PLANDTID_t_battle_status_info, 8);
        for (int32 Slot = 0; Slot < 8; ++Slot)
            Row<FStatusMessageRow>(PLANDTID_t_battle_status_info, Slot) = {255, 255, 0, -1, 0, 0, 0, 0};
        Rows<FQuorPlanDatadefine_effect_nameSt>(PLANDTID_define_effect_name, STATUS_RESIST_POPUP_EFFECT + 1);
        for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        {
            Unit(U).km_id_pc = -1;
            Unit(U).km_id_mons = -1;
            Unit(U).km_eq_style = -1;
            for (s_short& Slot : Unit(U).km_add_impress)
                Slot = -1;
        }
        for (int32 P = 0; P < 8; ++P)
        {
            Param(P).km_eq_id_main = -1;
            Param(P).km_eq_id_sub = -1;
            Param(P).km_eq_accessory1 = -1;
            Param(P).km_eq_accessory2 = -1;
        }
        for (int32 N = 0; N < BATTLE_UNION_COUNT; ++N)
        {
            s_short* Ids[] = {&Union(N).km_unit_id0, &Union(N).km_unit_id1, &Union(N).km_unit_id2,
                              &Union(N).km_unit_id3, &Union(N).km_unit_id4};
            for (s_short* Id : Ids)
                *Id = -1;
        }
    }

    FUnitBattleRow& Unit(int32 U) { return Row<FUnitBattleRow>(PLANDTID_t_unit_battle, U); }
    FUnionBattleRow& Union(int32 N) { return Row<FUnionBattleRow>(PLANDTID_t_union_battle, N); }
    FUnitParamRow& Param(int32 P) { return Row<FUnitParamRow>(PLANDTID_t_unit_param, P); }
    FQuorPlanDatat_battle_calc_tempSt& Temp()
    {
        return Row<FQuorPlanDatat_battle_calc_tempSt>(PLANDTID_t_battle_calc_temp, 0);
    }
    FQuorPlanDatat_battle_calc_damageSt& Work(int32 Id)
    {
        return Row<FQuorPlanDatat_battle_calc_damageSt>(PLANDTID_t_battle_calc_damage, Id);
    }
    FQuorPlanDatabattle_action_dataSt& Action(int32 A)
    {
        return Row<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, A);
    }
    FDebugWorkRow& DebugWork(int32 R) { return Row<FDebugWorkRow>(PLANDTID_t_debug_work, R); }

    // battle_lockup as the content holds it: 11/12 side attacks, 13/14 rear
    // assaults, 15/16 massive strikes; odd codes the player side's.
    void LockupSituations()
    {
        using FLockupRow = FQuorPlanDatabattle_lockupSt;
        Rows<FLockupRow>(PLANDTID_battle_lockup, 21);
        for (int32 S = 0; S < 21; ++S)
        {
            FLockupRow& R = Row<FLockupRow>(PLANDTID_battle_lockup, S);
            R.km_type = u_char(S == 11 || S == 12 ? 2 : S == 13 || S == 14 ? 1 : S == 15 || S == 16 ? 3 : 0);
            R.km_direction = u_char(S == 0 || S >= 19 ? 3 : S % 2 ? 1 : 2);
        }
    }

    // Enters unit U into slot U % 5 of union U / 5 (enabling the union) as a
    // party character (Character >= 0) or a monster (Monster >= 0).
    void EnterUnit(int32 U, int32 Character, int32 Monster = -1)
    {
        FUnitBattleRow& R = Unit(U);
        R.km_is_entry = 1;
        R.km_is_entry_model = 1;
        R.km_id_pc = s_short(Character);
        R.km_id_mons = s_short(Monster);
        FUnionBattleRow& N = Union(U / UNION_SLOT_COUNT);
        N.km_is_enable = 1;
        s_short* Ids[] = {&N.km_unit_id0, &N.km_unit_id1, &N.km_unit_id2, &N.km_unit_id3, &N.km_unit_id4};
        *Ids[U % UNION_SLOT_COUNT] = s_short(U);
    }
};

// A test with a battle sheet set, a recording built-in table and a recording of
// the stand-ins.
class FBattleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sheets = std::make_unique<FBattleFixture>();
        Builtins = std::make_unique<FRecordingBuiltins>();
        StandIns = std::make_unique<FRecordingStandIns>();
    }
    void TearDown() override
    {
        StandIns.reset();
        Builtins.reset();
        Sheets.reset();
    }

    std::unique_ptr<FBattleFixture> Sheets;
    std::unique_ptr<FRecordingBuiltins> Builtins;
    std::unique_ptr<FRecordingStandIns> StandIns;
};
