// Battle state that the gambit and its special checks read, set on a test
// battle: the two sides, encounter counts and draws, tension, the force bit
// and the special battle.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <iterator>

// Party unions of union type 0 (an ally type), the others of type 1; no
// union locked up.
inline void SetUpGambitSides(FBattleFixture& S)
{
    S.Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
    for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
    {
        FUnionBattleRow& R = S.Union(U);
        std::fill(std::begin(R.km_lockup), std::end(R.km_lockup), s_char(-1));
        R.km_union_type = s_short(U < PARTY_UNION_COUNT ? 0 : 1);
    }
}

// The system work's encounter count; the sheet gets its row when it has none.
inline void SetEncounters(FBattleFixture& S, int32 Count)
{
    if (S.Set->Sheets[size_t(PLANDTID_t_system_work)].RowCount < 1)
        S.Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
    SystemWork_SetBattleCount_Encount(Count);
}

// What a summon's chance depends on: the encounter count and the battle's
// summon draw (main logic entry 0).
inline void SetSummonRoll(FBattleFixture& S, int32 Encounters, int32 Draw)
{
    SetEncounters(S, Encounters);
    BattleMain_SetLogicArray(0, Draw);
}

// The union's tension at Rate percent.
inline void SetTensionRate(FBattleFixture& S, int32 Union, int32 Rate)
{
    S.Union(Union).km_tension = s_short(Rate * 10);
}

// The union's force bit: every chance it rolls becomes 100.
inline void ForceChances(FBattleFixture& S, int32 Union)
{
    S.Union(Union).km_logic_flag |= 1 << 1;
}

inline void SetSpecialBattle(FBattleFixture& S, int32 Id)
{
    S.Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = s_short(Id);
}
