// Voice sheets for tests: design rows of a few cues and the voice work sheets
// as a battle starts, and the lines the voice built-ins were asked to play.
#pragma once

#include "Development/Src/QuorGame/Battle/Flow/BattleVoice.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

struct FVoiceCue
{
    int32 Cue;
    int32 Variants = 1;
    int32 Odds = 100;
    int32 Lock = 0;
};

// One design row per variant, sorted by cue, variant k with variation k;
// lock rows with the given lock_max values (lock 0 never refuses by default);
// the lock counters at 0 and every answer row free.
inline void VoiceRows_Give(FBattleSheetSet& Sheets, std::vector<FVoiceCue> Cues,
                           const std::vector<int32>& LockMax = {0})
{
    using FVoiceRow = FQuorPlanDatadefine_battle_voice_ctrlSt;
    std::sort(Cues.begin(), Cues.end(), [](const FVoiceCue& A, const FVoiceCue& B) { return A.Cue < B.Cue; });
    int32 Count = 0;
    for (const FVoiceCue& C : Cues)
        Count += C.Variants;
    Sheets.Rows<FVoiceRow>(PLANDTID_define_battle_voice_ctrl, Count);
    int32 Row = 0;
    for (const FVoiceCue& C : Cues)
        for (int32 K = 0; K < C.Variants; ++K)
        {
            FVoiceRow& R = Sheets.Row<FVoiceRow>(PLANDTID_define_battle_voice_ctrl, Row++);
            R.km_cue_id = u_char(C.Cue);
            R.km_variation = s_char(K);
            R.km_odds = u_char(C.Odds);
            R.km_lock_id = s_short(C.Lock);
        }
    using FLockRow = FQuorPlanDatadefine_battle_voice_lock_countSt;
    Sheets.Rows<FLockRow>(PLANDTID_define_battle_voice_lock_count, int32(LockMax.size()));
    for (size_t L = 0; L < LockMax.size(); ++L)
        Sheets.Row<FLockRow>(PLANDTID_define_battle_voice_lock_count, int32(L)).km_lock_max =
            u_char(LockMax[L]);
    Sheets.Rows<FQuorPlanDatat_battle_voice_ctrlSt>(PLANDTID_t_battle_voice_ctrl, 1);
    Sheets.Rows<FQuorPlanDatat_battle_voice_response_ctrlSt>(PLANDTID_t_battle_voice_response_ctrl,
                                                             VOICE_RESPONSE_ROWS);
    VoiceControl_InitControl();
}

// (unit, cue) of every line played through the two voice built-ins, in order.
inline std::vector<std::pair<int32, int32>> VoiceRows_Spoken(const FRecordingBuiltins& Builtins)
{
    std::vector<std::pair<int32, int32>> Out;
    for (const FBuiltinCall& C : Builtins.Calls)
        if (C.Id == EBuiltin::_Prog_CasterVoicePlay || C.Id == EBuiltin::_Prog_CasterVoicePlayOnCache)
            Out.emplace_back(C.Args[0], C.Args[1]);
    return Out;
}
