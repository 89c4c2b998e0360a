// A small battle for the status tests: player units 0 and 1 in union 0,
// monster unit 40 leading union 8, every status and check row empty, eight
// free message slots. The calculation's formula entry is overridden by a
// recorder of the formulas run (formula 0 is none).
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleHitReaction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <tuple>
#include <utility>
#include <vector>

// (formula, index, status) of each formula run.
using FFormulaRun = std::tuple<int32, int32, int32>;
inline std::vector<FFormulaRun> GStatusFormulaRuns;

inline int32 StatusTest_Formula(int32 Formula, int32 /*Caster*/, int32 Target, int32 /*Action*/, int32 Value)
{
    if (Formula != 0)
        GStatusFormulaRuns.emplace_back(Formula, Target, Value);
    return Formula;
}
inline const BattleFunctionDetail::FOverride GStatusFormulaOverride{
    5, "Battle_CalcFuncCallMain", &BattleFunctionDetail::Invoke<&StatusTest_Formula, 5>};

class FStatusTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Builtins->TrackStatusChanges();
        Sheets->EnterUnit(0, 0);
        Sheets->EnterUnit(1, 1);
        Sheets->EnterUnit(40, -1, 0);
        GStatusFormulaRuns.clear();
    }
    FStatusUnitRow& UnitRow(int32 S) { return Sheets->Row<FStatusUnitRow>(PLANDTID_battle_status_unit, S); }
    FStatusUnionRow& UnionRow(int32 S)
    {
        return Sheets->Row<FStatusUnionRow>(PLANDTID_battle_status_union, S);
    }
    FStatusUnitCheckRow& UnitCheck(int32 S)
    {
        return Sheets->Row<FStatusUnitCheckRow>(PLANDTID_battle_status_unit_chk, S);
    }
    FStatusUnionCheckRow& UnionCheck(int32 S)
    {
        return Sheets->Row<FStatusUnionCheckRow>(PLANDTID_battle_status_union_chk, S);
    }
    FStatusMessageRow& Message(int32 Slot)
    {
        return Sheets->Row<FStatusMessageRow>(PLANDTID_t_battle_status_info, Slot);
    }
    int32 UseCount() { return _StatusControl_GetMessageWorkUseNum(); }
    bool UnitHeld(int32 Unit, int32 S) { return Status_IsUnitHeld(Unit, S) != 0; }
    bool UnionHeld(int32 Union, int32 S) { return Status_IsUnionHeld(Union, S) != 0; }
    // (unit, timeline) of every effect started over a unit, in call order.
    std::vector<std::pair<int32, int32>> Effects() const
    {
        std::vector<std::pair<int32, int32>> Out;
        for (const auto& T : Builtins->UnitTimelines())
            Out.emplace_back(T[0], T[1]);
        return Out;
    }
    // The status pop-ups shown: (unit, timeline).
    std::vector<std::pair<int32, int32>> StatusPopups() const
    {
        std::vector<std::pair<int32, int32>> Out;
        for (const auto& E : Effects())
            if (E.second >= STATUS_POPUP_VORL_FIRST)
                Out.push_back(E);
        return Out;
    }
    int32 Popups() const { return int32(StatusPopups().size()); }
    int32 Resists() const
    {
        int32 N = 0;
        for (const auto& E : Effects())
            N += E.second == STATUS_RESIST_POPUP_EFFECT;
        return N;
    }
    // The status pop-up's timeline: 8 sets of 64 (monster, ground, on).
    static int32 StatusPopup(int32 Unit, int32 bOn, int32 Status)
    {
        return STATUS_POPUP_VORL_FIRST + STATUS_POPUP_COUNT * ((Unit >= PLAYER_UNIT_COUNT ? 4 : 0) + bOn) +
               Status;
    }
    // Gives a status row its on and off texts.
    template <class R> static void Texts(R& Row, int32 On, int32 Off)
    {
        Row.km_menu_on_text_id = s_short(On);
        Row.km_menu_on_text_one = 1;
        Row.km_menu_off_text_id = s_short(Off);
        Row.km_menu_off_text_one = 2;
    }
};
