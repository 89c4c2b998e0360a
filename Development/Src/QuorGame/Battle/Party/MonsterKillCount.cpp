#include "Development/Src/QuorGame/Battle/Party/MonsterKillCount.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"

namespace
{
constexpr int32 AllRow = 0;
constexpr int32 RareRow = 1;
constexpr int32 AchievementAllKills = 3;

// Count types that also count an achievement.
struct FKillAchievement
{
    int32 CountType;
    int32 Achievement;
};
constexpr FKillAchievement GKillAchievements[] = {{131, 18}, {261, 19}, {397, 22},
                                                  {399, 16}, {400, 17}, {406, 23}};

FKillCountRow* _Row(int32 Row)
{
    return BattleRecord_FindRow<FKillCountRow>(PLANDTID_t_monster_kill_count, Row);
}

// The row's count + 1, held at the cap.
void _CountUp(int32 Row)
{
    if (FKillCountRow* R = _Row(Row); R && R->km_kill_count < MONS_KILL_COUNT_MAX)
        ++R->km_kill_count;
}

void _CheckLabel(int32 Row)
{
    const FKillCountRow* R = _Row(Row);
    Battle_Assert(R && R->km_kill_count_type == Row, "eBTL_MONS_COUNT_TYPE != eMONS_KILL_COUNT");
}
} // namespace

int32 MonsKillCount(int32 Unit)
{
    const FUnitBattleRow* U = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    if (U)
        MonsKillCount_Raw(U->km_id_mons);
    return -1;
}
BATTLE_FUNCTION(MonsKillCount, 1)

int32 Script_MonsKillCount(int32 Unit)
{
    return MonsKillCount(Unit);
}
BATTLE_FUNCTION(Script_MonsKillCount, 1)

int32 MonsKillCount_Raw(int32 Monster)
{
    using FMonsterRow = FQuorPlanDataunit_battle_monsterSt;
    if (const FMonsterRow* M = BattleRecord_FindRow<FMonsterRow>(PLANDTID_unit_battle_monster, Monster))
        MonsKillCount_AddCount(M->km_kill_count_type, M->km_is_rare);
    return -1;
}
BATTLE_FUNCTION(MonsKillCount_Raw, 1)

int32 MonsKillCount_AddCount(int32 CountType, int32 Rare)
{
    MonsKillCount_AddCount_All();
    MonsKillCount_AddCount_Rare(Rare);
    Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementAllKills, 1);
    if (CountType == -1)
    {
        Battle_Trace(0, 0, "skip individual kill count\n");
        return -1;
    }
    MonsKillCount_AddCount_Indiv(CountType);
    MonsKillCount_AddCount_Achievement(CountType);
    return -1;
}
BATTLE_FUNCTION(MonsKillCount_AddCount, 2)

int32 MonsKillCount_AddCount_All()
{
    _CountUp(AllRow);
    return -1;
}
BATTLE_FUNCTION(MonsKillCount_AddCount_All, 0)

int32 MonsKillCount_AddCount_Rare(int32 Rare)
{
    if (Rare == 1)
        _CountUp(RareRow);
    return -1;
}
BATTLE_FUNCTION(MonsKillCount_AddCount_Rare, 1)

int32 MonsKillCount_AddCount_Indiv(int32 CountType)
{
    const int32 Row = MonsKillCount_GetSlabel_t_monster_kill_count(CountType);
    if (Row >= 0)
        _CountUp(Row);
    return -1;
}
BATTLE_FUNCTION(MonsKillCount_AddCount_Indiv, 1)

int32 MonsKillCount_AddCount_Achievement(int32 CountType)
{
    for (const FKillAchievement& A : GKillAchievements)
        if (A.CountType == CountType)
            Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, A.Achievement, 1);
    return -1;
}
BATTLE_FUNCTION(MonsKillCount_AddCount_Achievement, 1)

int32 MonsKillCount_GetSlabel_t_monster_kill_count(int32 CountType)
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_monster_kill_count);
    for (int32 Row = 0; Row < Count; ++Row)
        if (const FKillCountRow* R = _Row(Row); R && R->km_kill_count_type == CountType)
            return Row;
    Battle_Assert(0, "Can't find sBTL_MONS_COUNT_TYPE(%d) in t_monster_kill_count", CountType);
    return -1;
}
BATTLE_FUNCTION(MonsKillCount_GetSlabel_t_monster_kill_count, 1)

int32 MonsKillCount_Get(int32 Row)
{
    _CheckLabel(Row);
    const FKillCountRow* R = _Row(Row);
    return R ? R->km_kill_count : 0;
}
BATTLE_FUNCTION(MonsKillCount_Get, 1)

int32 MonsKillCount_CheckMeetNeedKillCount(int32 Row, int32 Need)
{
    return MonsKillCount_Get(Row) >= Need ? 1 : 0;
}
BATTLE_FUNCTION(MonsKillCount_CheckMeetNeedKillCount, 2)

int32 MonsKillCount_InitWork()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_monster_kill_count);
    for (int32 Row = 0; Row < Count; ++Row)
        if (FKillCountRow* R = _Row(Row))
            R->km_kill_count = 0;
    return -1;
}
BATTLE_FUNCTION(MonsKillCount_InitWork, 0)

int32 Script_MonsKillCount_InitWork()
{
    return MonsKillCount_InitWork();
}
BATTLE_FUNCTION(Script_MonsKillCount_InitWork, 0)
