// The sequence list's built-ins as the effect actor answers them, for tests
// that build and play t_battle_sequence_list without the actor: the action
// order sort, cutting the played entries and moving an entry back.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <algorithm>
#include <vector>

// Sorts the rows of t_battle_action_turn before the first unit of -1 by
// turn_value, lowest first, the lower unit first on a tie.
inline int32 SequencePlayer_SortActionTurn()
{
    std::vector<FActionTurnRow> Used;
    for (int32 Row = 0;; ++Row)
    {
        const FActionTurnRow* R = BattleRecord_FindRow<FActionTurnRow>(PLANDTID_t_battle_action_turn, Row);
        if (!R || R->km_unit == -1)
            break;
        Used.push_back(*R);
    }
    std::stable_sort(Used.begin(), Used.end(),
                     [](const FActionTurnRow& A, const FActionTurnRow& B) {
                         return A.km_turn_value != B.km_turn_value ? A.km_turn_value < B.km_turn_value
                                                                   : A.km_unit < B.km_unit;
                     });
    for (int32 Row = 0; Row < int32(Used.size()); ++Row)
        *BattleRecord_FindRow<FActionTurnRow>(PLANDTID_t_battle_action_turn, Row) = Used[size_t(Row)];
    return -1;
}

// Removes the entries before Seq: the entries from Seq up to the first empty
// one move to the front, sequence_count becomes their number, the rest are
// emptied. Position (the player's) moves back by Seq.
inline int32 SequencePlayer_CutList(int32 Seq, int32* Position = nullptr)
{
    const int32 Rows = BattleSequence_GetListRowCount();
    if (Seq <= 0 || Seq > Rows)
        return -1;
    int32 Kept = 0;
    for (int32 From = Seq; From < Rows && BattleSequence_FindEntry(From)->km_command_type != -1; ++From)
        *BattleSequence_FindEntry(Kept++) = *BattleSequence_FindEntry(From);
    for (int32 Row = Kept; Row < Rows; ++Row)
        BattleSequence_ClearOne(Row, 1);
    BattleMain_GetRow().km_sequence_count = Kept;
    if (Position)
        *Position = std::max(0, *Position - Seq);
    return -1;
}

// Moves entry Seq behind the others: a copy goes into the first empty row
// (when there is one), the entry itself is cut (-2).
inline int32 SequencePlayer_SetBack(int32 Seq)
{
    FSequenceRow* E = BattleSequence_FindEntry(Seq);
    if (!E || E->km_command_type < 0)
        return -1;
    for (int32 Row = Seq + 1; Row < BattleSequence_GetListRowCount(); ++Row)
    {
        FSequenceRow* End = BattleSequence_FindEntry(Row);
        if (End->km_command_type != -1)
            continue;
        *End = *E;
        E->km_command_type = BTLSEQ_CMDTYPE_CUT;
        FBattleMainWorkRow& W = BattleMain_GetRow();
        W.km_sequence_count = std::max(W.km_sequence_count, Row + 1);
        return -1;
    }
    return -1;
}

// Answers the three list built-ins on Builtins (Position: the player's).
inline void SequencePlayer_AnswerListBuiltins(FRecordingBuiltins& Builtins, int32* Position = nullptr)
{
    Builtins.Answer(EBuiltin::_Prog_SortBattleActionTurn,
                    [](const BuiltinArgs&) { return SequencePlayer_SortActionTurn(); });
    Builtins.Answer(EBuiltin::_Prog_CutSequenceList,
                    [Position](const BuiltinArgs& A) { return SequencePlayer_CutList(A.Int(1), Position); });
    Builtins.Answer(EBuiltin::_Prog_SetBackBtlCmd,
                    [](const BuiltinArgs& A) { return SequencePlayer_SetBack(A.Int(1)); });
}
