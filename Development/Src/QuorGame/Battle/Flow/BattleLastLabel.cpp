// The labels of the last battle earned by the player's progress.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/MonsterKillCount.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"

namespace
{
// Flag 3109 is compared for exact equality with END_QUEST_CLEARED, so another nonzero value does
// not count as a cleared end quest.
constexpr int32 END_QUEST_FLAG = 3109;
constexpr int32 END_QUEST_CLEARED = 77777;
constexpr int32 KILL_ROW_GOD = 397;
constexpr int32 KILL_ROW_DLC7 = 420;
constexpr int32 KILL_ROW_MORROWGAST = 423;
constexpr int32 LABEL_BATTLE_COUNT = 1000;
constexpr int32 Accessories[] = {0x7F001E, 0x7F001F, 0x7F0020, 0x7F0021};
constexpr int32 KeyItems[] = {0x8800DB, 0x8800DC};

// Label flags of levels 2-8.
constexpr int32 LabelFlag(int32 Level)
{
    // Level 2 maps to 109010 and level 8 to 109016, one consecutive flag for each level. A level
    // outside 2-8 would land on a flag that is not a label.
    return 109010 + Level - 2;
}

// Sets the level's label flag to 1 when the condition holds and otherwise leaves it as it was.
// Nothing here writes 0, so a condition that stops holding later does not take a label back. The
// result is -1 in both cases and does not tell whether the label was earned.
int32 _Earn(int32 Level, int32 bEarned)
{
    if (bEarned)
        Battle_Builtin(EBuiltin::_Prog_SetGlobalFlag, 2, LabelFlag(Level), 1);
    return -1;
}

int32 _HasKills(int32 Row)
{
    return MonsKillCount_Get(Row) != 0 ? 1 : 0;
}
} // namespace

int32 LastBattleLabelCheck_CheckClear_EndQuest()
{
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, END_QUEST_FLAG) == END_QUEST_CLEARED ? 1 : 0;
}
BATTLE_FUNCTION(LastBattleLabelCheck_CheckClear_EndQuest, 0)

int32 LastBattleLabelCheck_Lv8()
{
    return _Earn(8, LastBattleLabelCheck_CheckClear_EndQuest());
}
BATTLE_FUNCTION(LastBattleLabelCheck_Lv8, 0)

int32 LastBattleLabelCheck_CheckKill_Morrowgast()
{
    return _HasKills(KILL_ROW_MORROWGAST);
}
BATTLE_FUNCTION(LastBattleLabelCheck_CheckKill_Morrowgast, 0)

int32 LastBattleLabelCheck_Lv7()
{
    return _Earn(7, LastBattleLabelCheck_CheckKill_Morrowgast());
}
BATTLE_FUNCTION(LastBattleLabelCheck_Lv7, 0)

int32 LastBattleLabelCheck_CheckKill_DLC7()
{
    return _HasKills(KILL_ROW_DLC7);
}
BATTLE_FUNCTION(LastBattleLabelCheck_CheckKill_DLC7, 0)

int32 LastBattleLabelCheck_Lv6()
{
    return _Earn(6, LastBattleLabelCheck_CheckKill_DLC7());
}
BATTLE_FUNCTION(LastBattleLabelCheck_Lv6, 0)

int32 LastBattleLabelCheck_CheckKill_God()
{
    return _HasKills(KILL_ROW_GOD);
}
BATTLE_FUNCTION(LastBattleLabelCheck_CheckKill_God, 0)

int32 LastBattleLabelCheck_LV5()
{
    return _Earn(5, LastBattleLabelCheck_CheckKill_God());
}
BATTLE_FUNCTION(LastBattleLabelCheck_LV5, 0)

int32 LastBattleLabelCheck_CheckIsOverBattleCount(int32 Count)
{
    // The limit itself counts: with Count 1000, 1000 battles pass and 999 do not.
    return SystemWork_GetBattleCount_Encount() >= Count ? 1 : 0;
}
BATTLE_FUNCTION(LastBattleLabelCheck_CheckIsOverBattleCount, 1)

int32 LastBattleLabelCheck_LV4()
{
    return _Earn(4, LastBattleLabelCheck_CheckIsOverBattleCount(LABEL_BATTLE_COUNT));
}
BATTLE_FUNCTION(LastBattleLabelCheck_LV4, 0)

int32 LastBattleLabelCheck_CheckIsNotHave_WendrakeOthers()
{
    // Counts the accessories never obtained, and two or more missing out of the four earn the
    // label. A player who got two of them has Missing 2 and passes; one who got three has Missing
    // 1 and does not.
    int32 Missing = 0;
    for (int32 Key : Accessories)
        Missing += ItemCheck_AccessoryIsAlreadyGet(Key) == 0 ? 1 : 0;
    return Missing >= 2 ? 1 : 0;
}
BATTLE_FUNCTION(LastBattleLabelCheck_CheckIsNotHave_WendrakeOthers, 0)

int32 LastBattleLabelCheck_LV3()
{
    return _Earn(3, LastBattleLabelCheck_CheckIsNotHave_WendrakeOthers());
}
BATTLE_FUNCTION(LastBattleLabelCheck_LV3, 0)

int32 LastBattleLabelCheck_CheckIsNotHave_WendrakeUnique()
{
    // One missing key item is enough to pass; 0 comes back only when the party holds both.
    for (int32 Key : KeyItems)
        if (ItemCheck_IsPossesion_PartyItem(Key) == 0)
            return 1;
    return 0;
}
BATTLE_FUNCTION(LastBattleLabelCheck_CheckIsNotHave_WendrakeUnique, 0)

int32 LastBattleLabelCheck_LV2()
{
    return _Earn(2, LastBattleLabelCheck_CheckIsNotHave_WendrakeUnique());
}
BATTLE_FUNCTION(LastBattleLabelCheck_LV2, 0)

int32 LastBattleLabelCheck()
{
    // The levels do not exclude one another. No check stops the next, so a single call can set
    // several label flags, and the choice among them is left to whoever reads the flags.
    LastBattleLabelCheck_Lv8();
    LastBattleLabelCheck_Lv7();
    LastBattleLabelCheck_Lv6();
    LastBattleLabelCheck_LV5();
    LastBattleLabelCheck_LV4();
    LastBattleLabelCheck_LV3();
    LastBattleLabelCheck_LV2();
    return -1;
}
BATTLE_FUNCTION(LastBattleLabelCheck, 0)

int32 Script_LastBattleLabelCheck()
{
    return LastBattleLabelCheck();
}
BATTLE_FUNCTION(Script_LastBattleLabelCheck, 0)
