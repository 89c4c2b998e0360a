// A fixed run of whole actions (several formulas, hits, an avoided hit,
// statuses set, the low-HP statuses crossed both ways, a kill) pinned call by
// call: every built-in and stand-in call with its values and answer, and a
// digest of every sheet after each action. Any change in what the calculation
// does shows here; the same run on the game's own built-in table must leave
// the same sheets.
//
// To see what changed, set VDK_CALC_TRANSCRIPT to a file name: the run's
// transcript is written there (compare it with one from the previous code).
#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Platform/Core/Environment.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Sha1.h"
#include "Tests/Development/Src/QuorGame/Battle/Calc/CalcDamageTestFixture.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int32 ACT = 1;
constexpr int32 STATUS_SET = 1;
constexpr uint32 SEED = 12345;

struct FStep
{
    const char* What;
    int32 Formula, Caster, Target;
    int32 Reaction;  // 1 hit, 3 avoid
    int32 StatusSet; // the action's status set row, -1 none
    int32 TargetHp;  // the target's HP before the action, -1 as left
    int32 UnionHp;   // the target union's HP before the action, -1 as left
};

// The run; each action sees the sheets the previous one left.
const FStep Steps[] = {
    {"formula 20 hits", 20, 0, 41, 1, -1, 1000, 5000},
    {"formula 20 sets statuses", 20, 0, 41, 1, STATUS_SET, -1, -1},
    {"formula 180 drops the union below its low-HP rate", 180, 0, 41, 1, -1, 1000, 2200},
    {"formula 80 recovers it above", 80, 0, 41, 1, -1, -1, 4800},
    {"formula 30", 30, 0, 41, 1, -1, 1000, 5000},
    {"formula 40 sets statuses", 40, 0, 41, 1, STATUS_SET, 1000, 5000},
    {"formula 104", 104, 0, 41, 1, -1, 1000, 5000},
    {"formula 180 avoided", 180, 0, 41, 3, -1, -1, -1},
    {"formula 20 of a monster caster", 20, 40, 1, 1, STATUS_SET, -1, -1},
    {"formula 182", 182, 0, 41, 1, -1, 1000, 5000},
    {"formula 20 drops the unit below its low-HP rate", 20, 0, 41, 1, -1, 350, 5000},
    {"formula 80 recovers the unit above it", 80, 0, 41, 1, -1, 290, -1},
    {"formula 180 kills", 180, 0, 41, 1, -1, 5, 5000},
};

struct FPinned
{
    int32 Calls;            // built-in calls recorded
    const char* Transcript; // digest of the calls
    const char* Records;    // digest of the sheets after the action
};

// clang-format off
const FPinned Pinned[] = {
    {754, "f4d5a3518f4535f1", "27e2fbb79dad47cf"},
    {1769, "a7eff4ca69172619", "3a642c082023e394"},
    {682, "d214943ff2955035", "20c651719b0d0ad8"},
    {537, "a31815c64dd04746", "746e2bd60c9d27b0"},
    {903, "334ac2313cc2e7a5", "5684ed875e63b232"},
    {774, "4e6212ee2498f236", "38c3e828066a9b57"},
    {540, "a857424ff1386f0b", "851a09b6d3c65409"},
    {34, "48e32a9107d14c7d", "41289005e8834046"},
    {682, "427bc4c5d5514e1f", "05fab7a8c4d60bec"},
    {678, "879d3b0afacea2a2", "0551c4d18fab3bd6"},
    {903, "1d83bff8c56c8477", "33c24cad4beb2642"},
    {536, "6c7dc2ad7cf69526", "c9c76f1c16538d55"},
    {740, "5a9b34f9aa1ad23f", "fade08bfa5386e28"},
};
// clang-format on
static_assert(std::size(Pinned) == std::size(Steps));

std::string Digest(const void* Data, size_t Size)
{
    uint8 Out[20];
    FSHA1::HashBuffer(Data, Size, Out);
    char Text[17];
    for (int32 I = 0; I < 8; ++I)
        std::snprintf(Text + 2 * I, 3, "%02x", Out[I]);
    return Text;
}

std::string Escaped(const std::string& Text)
{
    std::string Out;
    for (char C : Text)
        Out += C == '\n' ? std::string("\\n") : C == '\t' ? std::string("\\t") : std::string(1, C);
    return Out;
}

class CalcActionTranscript : public FCalcDamageTest
{
protected:
    void SetUp() override
    {
        FCalcDamageTest::SetUp();
        Sheets->Unit(0).km_str = 40;
        Sheets->Unit(0).km_ap_butsu = 30;
        Sheets->Unit(40).km_str = 25;
        Sheets->Unit(41).km_dp_buts = 5;
        // Room for a run of hits before the kill.
        Sheets->Unit(41).km_hp_max = Sheets->Unit(41).km_hp_now = 1000;
        Sheets->Union(8).km_hp_max = Sheets->Union(8).km_hp_now = 5000;
        Sheets->Action(ACT).km_at_power = 10;
        Sheets->Action(ACT).km_at_rate = 100;
        Sheets->Action(ACT).km_action_attr = 1u << 8; // physical
        Sheets->Rows<FQuorPlanDatabattle_status_setSt>(PLANDTID_battle_status_set, 2);
        auto& Set = Sheets->Row<FQuorPlanDatabattle_status_setSt>(PLANDTID_battle_status_set, STATUS_SET);
        Set.km_unit_status[0] = 1u << 3 | 1u << 9;
        Set.km_union_status[0] = 1u << 5;
        Builtins->Clear();
    }

    // The recording table answers as the game's own table does: the status
    // built-ins run their bodies, those not built yet answer -1.
    void AnswerAsTheGame()
    {
        for (int32 I = 0; I < BUILTIN_COUNT; ++I)
            if (GBuiltinTable[I].Function == &Builtin_NotAvailableYet)
                Builtins->Fixed(EBuiltin(I), -1);
        for (EBuiltin Id :
             {EBuiltin::_Prog_BattleUnit_IsBadStatus, EBuiltin::_Prog_BattleUnion_IsBadStatus,
              EBuiltin::_Prog_BattleUnit_ApplyBadStatus, EBuiltin::_Prog_BattleUnit_ReleaseBadStatus,
              EBuiltin::_Prog_BattleUnion_ApplyBadStatus, EBuiltin::_Prog_BattleUnion_ReleaseBadStatus})
            Builtins->Answer(Id,
                             [Id](const BuiltinArgs& A)
                             {
                                 BuiltinArgs Copy = A;
                                 return GBuiltinTable[int32(Id)].Function(&Copy);
                             });
    }

    // One action of the run; the unit damage bits of its hit.
    int32 Act(const FStep& S)
    {
        FActionRow& A = Sheets->Action(ACT);
        A.km_Func = uint16(S.Formula);
        A.km_set_status_id = s_short(S.StatusSet);
        if (S.TargetHp >= 0)
            Sheets->Unit(S.Target).km_hp_now = S.TargetHp;
        if (S.UnionHp >= 0)
            Sheets->Union(S.Target / UNION_SLOT_COUNT).km_hp_now = S.UnionHp;
        Line(LineRow).km_caster_unit = s_short(S.Caster);
        Line(LineRow).km_target_unit = s_short(S.Target);
        const int32 Id = CalcFunc_CalcResult(S.Caster, S.Target, ACT);
        EXPECT_GE(Id, 0) << S.What;
        if (Id < 0)
            return 0;
        Line(LineRow).km_calc_work_id = s_short(Id);
        const int32 Bits =
            Script_SetUnitDamage(LineRow, 6, S.Reaction, 0, S.Caster, 0, 0, 0, S.Target, ACT, 0, 0, 0, 0);
        CalcFunc_ResetResultWork(Id);
        return Bits;
    }

    std::string RecordsDigest() const
    {
        FSHA1 Hash;
        for (const FQuorPlanSheet& Sheet : Sheets->Set->Sheets)
        {
            const int32 Size[] = {Sheet.RowCount, Sheet.RowSize};
            Hash.Update(Size, sizeof(Size));
            if (!Sheet.Rows.empty())
                Hash.Update(Sheet.Rows.data(), Sheet.Rows.size());
        }
        uint8 Out[20];
        Hash.Final(Out);
        return Digest(Out, sizeof(Out));
    }

    std::string CallsText() const
    {
        std::string Out;
        char Value[32];
        for (const FBuiltinCall& C : Builtins->Calls)
        {
            Out += GBuiltinTable[int32(C.Id)].Name;
            for (size_t I = 0; I < C.Args.size(); ++I)
            {
                if (C.PointerArgs >> I & 1u)
                    Out += C.Format.empty() ? std::string(" *") : " \"" + Escaped(C.Format) + "\"";
                else
                {
                    std::snprintf(Value, sizeof(Value), " %d", C.Args[I]);
                    Out += Value;
                }
            }
            std::snprintf(Value, sizeof(Value), " = %d\n", C.Result);
            Out += Value;
        }
        for (const FStandInCall& C : StandIns->Calls)
        {
            Out += "stand-in " + C.Name;
            for (int32 V : C.Args)
                Out += " " + std::to_string(V);
            Out += "\n";
        }
        return Out;
    }
};

TEST_F(CalcActionTranscript, TheRunMakesThePinnedCallsAndRecords)
{
    AnswerAsTheGame();
    appSRand(SEED);
    std::string Whole;
    std::vector<std::string> Records;
    int32 Killed = 0;
    for (size_t I = 0; I < std::size(Steps); ++I)
    {
        const FStep& S = Steps[I];
        Builtins->Clear();
        StandIns->Calls.clear();
        const int32 Bits = Act(S);
        Killed += (Bits & UNIT_DAMAGE_KILLED) != 0;
        const std::string Text = CallsText();
        Records.push_back(RecordsDigest());
        Whole += std::string("== ") + S.What + ": bits " + std::to_string(Bits) + ", target HP " +
                 std::to_string(Sheets->Unit(S.Target).km_hp_now) + ", union HP " +
                 std::to_string(Sheets->Union(S.Target / UNION_SLOT_COUNT).km_hp_now) + ", records " +
                 Records.back() + "\n" + Text;
        EXPECT_EQ(int32(Builtins->Calls.size()), Pinned[I].Calls) << S.What;
        EXPECT_EQ(Digest(Text.data(), Text.size()), Pinned[I].Transcript) << S.What;
        EXPECT_EQ(Records.back(), Pinned[I].Records) << S.What;
    }
    if (const char* Path = appGetEnvNonEmpty("VDK_CALC_TRANSCRIPT"))
        std::ofstream(Path) << Whole;

    // The run covers what it is meant to: statuses set and released, the
    // low-HP statuses, a kill.
    auto Has = [&Whole](const std::string& Text) { return Whole.find(Text) != std::string::npos; };
    EXPECT_TRUE(Has("_Prog_BattleUnit_ApplyBadStatus 41 3 ")) << "a unit status set by the action";
    EXPECT_TRUE(Has("_Prog_BattleUnion_ApplyBadStatus 8 5 ")) << "a union status set by the action";
    EXPECT_TRUE(Has("_Prog_BattleUnion_ApplyBadStatus 8 0 ")) << "the union's low-HP status";
    EXPECT_TRUE(Has("_Prog_BattleUnion_ReleaseBadStatus 8 0 ")) << "the union's low-HP status released";
    EXPECT_TRUE(Has("_Prog_BattleUnit_ApplyBadStatus 41 0 ")) << "the unit's low-HP status";
    EXPECT_EQ(Killed, 1);
}

TEST_F(CalcActionTranscript, TheGamesOwnTableLeavesTheSameRecords)
{
    Builtins.reset(); // the game's own table from here
    appSRand(SEED);
    for (size_t I = 0; I < std::size(Steps); ++I)
    {
        Act(Steps[I]);
        EXPECT_EQ(RecordsDigest(), Pinned[I].Records) << Steps[I].What;
    }
}
} // namespace
