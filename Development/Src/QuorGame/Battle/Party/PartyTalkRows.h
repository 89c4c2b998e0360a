// The rows of the party talk code: a member's counters, thresholds and
// messages, the talk list, and the message fields of each talk and advice
// type as tables of members.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include <array>

using FTalkWorkRow = FQuorPlanDatat_unit_party_talkSt;
using FTalkCountRow = FQuorPlanDataunit_growth_party_talkcountSt;
using FTalkMesRow = FQuorPlanDataunit_growth_party_talkmesSt;
using FTalkListRow = FQuorPlanDatat_party_talk_msgSt;

// The messages of one talk type or advice type: message, cursor, and per
// answer the select and result messages, the exe id and the aim type opened
// (null members where the type has none).
struct FTalkMessages
{
    s_short FTalkMesRow::*Mes;
    u_char FTalkMesRow::*DefaultPos;
    std::array<s_short FTalkMesRow::*, 3> Select;
    std::array<s_short FTalkMesRow::*, 3> Res;
    std::array<u_char FTalkMesRow::*, 3> Exe;
    std::array<u_char FTalkMesRow::*, 3> OpenAimType;
};

// Talk types 1-3, and advice types 1-4.
const FTalkMessages& PartyTalk_TalkMessages(int32 TalkType);
const FTalkMessages& PartyTalk_AdviseMessages(int32 Type);

// True for a type of 1 to Last; otherwise reports Report with the type.
bool PartyTalk_IsType(int32 Type, int32 Last, const char* Report);

FTalkWorkRow* PartyTalk_WorkRow(int32 Unit);
// A unit_growth_party_talkmes row by row number.
const FTalkMesRow* PartyTalk_MesRowAt(int32 MesRow);
const FTalkCountRow* PartyTalk_CountRow(int32 Unit);
const FTalkMesRow* PartyTalk_MesRow(int32 Unit);
FTalkListRow* PartyTalk_ListRow(int32 Row);
