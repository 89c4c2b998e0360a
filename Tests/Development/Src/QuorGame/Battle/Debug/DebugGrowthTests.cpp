/*
 * Runs the debug growth functions against small sheets and reads the result back from the growth
 * log, the chance-skill row and the usable-skill row. The accessors cast the sheet rows
 * themselves, so the assertions see the memory the functions write to. A log row is free while its
 * unit is -1, and new entries are expected from row 0 on. Random draws are answered by the
 * recording builtins, which fix the outcome and count the draws.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugGrowth.h"

#include "BattleDebugFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <array>
#include <cstring>
#include <vector>

namespace
{
using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;
using FUsableRow = FQuorPlanDatat_unit_skill_usableSt;
using FChanceSkillRow = FQuorPlanDatat_unit_magic_chance_get_skillSt;
using FEntry = std::array<int32, 4>; // unit, message, value, flag

// A growth log of LogRows free rows and thirteen message kinds whose ids
// are 100 + kind, all shown.
class DebugGrowth : public FBattleDebugTest
{
protected:
    // The full random log takes 12 * 10 = 120 rows, so 130 leave ten spare and the sheet does not
    // cut it short.
    static constexpr int32 LogRows = 130;
    void SetUp() override
    {
        FBattleDebugTest::SetUp();
        Rows(PLANDTID_t_unit_battle_growth_log, int32(sizeof(FLogRow)), LogRows);
        for (int32 R = 0; R < LogRows; ++R)
            Log(R).km_log_unit = -1;
        Rows(PLANDTID_define_battle_sys_gr_message, int32(sizeof(FMessageRow)), 13, false);
        for (int32 K = 0; K < 13; ++K)
        {
            Message(K).km_gr_message_id = s_short(100 + K);
            Message(K).km_gr_disp = 1;
        }
        Rows(PLANDTID_t_unit_skill_usable, int32(sizeof(FUsableRow)), 1);
        Rows(PLANDTID_t_unit_magic_chance_get_skill, int32(sizeof(FChanceSkillRow)), 1);
        for (int32 P = 0; P < 6; ++P)
        {
            BattleRecord_UnitParam(P)->km_skill_usable = P == 1 ? 0 : -1;
            BattleRecord_UnitParam(P)->km_magic_chance_get_skill = P == 0 ? 0 : -1;
        }
    }
    FLogRow& Log(int32 R)
    {
        return *reinterpret_cast<FLogRow*>(Set->Sheets[PLANDTID_t_unit_battle_growth_log].GetRow(R));
    }
    FMessageRow& Message(int32 K)
    {
        return *reinterpret_cast<FMessageRow*>(Set->Sheets[PLANDTID_define_battle_sys_gr_message].GetRow(K));
    }
    FUsableRow& Usable()
    {
        return *reinterpret_cast<FUsableRow*>(Set->Sheets[PLANDTID_t_unit_skill_usable].GetRow(0));
    }
    FEntry Entry(int32 R)
    {
        const FLogRow& L = Log(R);
        return {L.km_log_unit, L.km_log_message, L.km_log_name, L.km_log_is_magic};
    }
    int32 UsedRows()
    {
        int32 N = 0;
        for (int32 R = 0; R < LogRows; ++R)
            N += Log(R).km_log_unit != -1 ? 1 : 0;
        return N;
    }
    FRecordingBuiltins Builtins;
};

TEST_F(DebugGrowth, SkillEntriesByType)
{
    struct FCase
    {
        int32 Unit, Type;
        FEntry Expected;
    };
    // Types 1, 2, 8 and 10 give message 100 + type, so type 8 gives 108. The last two cases still
    // write an entry, with -1 as message and value.
    const FCase Cases[] = {
        {3, 1, {3, 101, 0x1D02F5, 0}}, {3, 2, {3, 102, 0x1D0674, 1}}, {3, 8, {3, 108, 0x1D0585, 0}},
        {3, 10, {3, 110, -1, 0}},      {0, 6, {0, -1, -1, 1}},        {4, 12, {4, -1, -1, 0}},
    };
    for (const FCase& C : Cases)
    {
        // Only the unit is reset, so the other fields keep the previous case's values. The -1
        // expected for type 10 after 0x1D0585 shows that a missing value is written too.
        Log(0).km_log_unit = -1;
        Debug_SetGrowthLog_Skill(C.Unit, C.Type);
        EXPECT_EQ(Entry(0), C.Expected) << C.Unit << "/" << C.Type;
    }
}

TEST_F(DebugGrowth, SelectedLogOfAnUnknownTypeWritesNothing)
{
    DebugScript_SetSelectedGrowthLog(2, 13);
    DebugScript_SetSelectedGrowthLog(2, -1);
    EXPECT_EQ(UsedRows(), 0);
    DebugScript_SetSelectedGrowthLog(2, 5);
    EXPECT_EQ(Entry(0), (FEntry{2, 105, 0x1D02F9, 0}));
}

TEST_F(DebugGrowth, ClassLogDoesNothingWhileItsMessageIsOff)
{
    Message(12).km_gr_disp = 0;
    Debug_SetGrowthLog_Class(1);
    // No draw at all means the display switch is tested before anything is chosen.
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_GetRandom), 0);
    EXPECT_EQ(UsedRows(), 0);
}

TEST_F(DebugGrowth, RandomLogWritesEveryEntryOnALuckyDrawAndOnlyTheFixedOneOtherwise)
{
    Builtins.Fixed(EBuiltin::_Prog_GetRandom, 0);
    Script_Debug_SetGrowthLog();
    EXPECT_EQ(UsedRows(), 120) << "twelve entries for each of ten units";
    EXPECT_EQ(Entry(0), (FEntry{0, 100, 0x36004F, 0}));
    EXPECT_EQ(Entry(8), (FEntry{0, -1, -1, 1})) << "after unit 0's six, one and one";
    EXPECT_EQ(Entry(11), (FEntry{0, 111, 0x250005, 0}));
    // Unit 1 starts at row 12, so row 20 is its ninth entry, the counterpart of row 8, where unit
    // 0 got -1 for message and value.
    EXPECT_EQ(Entry(20), (FEntry{1, 102, 0x1D05A2, 1}));
    const auto& Skills =
        reinterpret_cast<FChanceSkillRow*>(Set->Sheets[PLANDTID_t_unit_magic_chance_get_skill].GetRow(0))
            ->km_get_skill;
    EXPECT_EQ(Skills[0], 1659);
    EXPECT_EQ(Skills[19], 1678);
    EXPECT_EQ(Skills[20], -1);

    Builtins.Fixed(EBuiltin::_Prog_GetRandom, 25);
    Script_Debug_SetGrowthLog();
    // The test frees no rows between the two runs, so one used row after 120 means the call
    // empties the log before writing.
    EXPECT_EQ(UsedRows(), 1);
    EXPECT_EQ(Entry(0), (FEntry{0, -1, -1, 1}));
}

TEST_F(DebugGrowth, NewSkillForASkillAlreadyHeldChangesNothing)
{
    // Battle unit 2 is tied to unit param 1, the only one SetUp gives a usable-skill row. The
    // skill sits in slot 5, so looking at the first slot alone would miss it.
    BattleRecord_UnitBattle(2)->km_id_pc = 1;
    Usable().km_action[5] = 300;
    const FUsableRow Before = Usable();
    EXPECT_EQ(DebugScript_GetNewSkill(2, 300), 1);
    EXPECT_EQ(std::memcmp(&Before, &Usable(), sizeof(FUsableRow)), 0);
    EXPECT_EQ(DebugScript_GetNewSkill(80, 300), -1) << "no such battle unit";
}

TEST_F(DebugGrowth, RandomUsableSkillsNeedADrawableAction)
{
    using FActionRow = FQuorPlanDatabattle_action_dataSt;
    Rows(PLANDTID_battle_action_data, int32(sizeof(FActionRow)), 2029, false);
    Rows(PLANDTID_battle_act_category_sub, 8, 4, false);
    Script_Debug_SetSkillUsable();
    EXPECT_EQ(Builtins.Warnings(),
              (std::vector<std::string>{"Script_Debug_SetSkillUsable : No action to draw\n"}));
    // An undrawable action is drawn again, so with none drawable the drawing could not end; the
    // warning has to come before the first draw.
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_GetRandom), 0);

    // Action 7 is of category 3, whose row allows it; a draw of 0 (action 1) is drawn again.
    Poke<int16>(PLANDTID_battle_action_data, 7, 12, 3);
    Poke<int16>(PLANDTID_battle_act_category_sub, 3, 6, 1);
    // The action is the draw plus one: 0 gives action 1, which is refused, and 6 gives action 7.
    Builtins.Queue(EBuiltin::_Prog_GetRandom, {0, 6});
    Builtins.Fixed(EBuiltin::_Prog_GetRandom, 6);
    Script_Debug_SetSkillUsable();
    EXPECT_EQ(Usable().km_action[0], 7);
    EXPECT_EQ(Usable().km_usable_battle[0], 1);
    EXPECT_EQ(Usable().km_menu_disp[0], 1);
    EXPECT_EQ(Usable().km_action[1], -1) << "the same skill keeps its slot";
}
} // namespace
