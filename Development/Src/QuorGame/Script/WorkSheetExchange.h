// Exchange of sheets with the external sheet tool over window data messages.
//
// Message 17 (tool to game) names sheets in 'SNAM' chunks; the answer,
// message 18, holds an 'SHTS' chunk of 'SHET' chunks (sheet id, then a 'VDAT'
// chunk of row records: label, row size, row bytes). The tool sends message
// 18 back to write rows and labels.
#pragma once

#include "Platform/Win32/CopyData.h"

inline constexpr int32 WORKSHEET_MSG_REQUEST = 17;
inline constexpr int32 WORKSHEET_MSG_DATA = 18;
inline constexpr int32 WORKSHEET_ANSWER_SIZE = 0x100000;

// The handler of one received data message. Messages other than 17 and 18,
// and every message while no sheet set is loaded, are ignored.
void WorkSheet_OnCopyData(const COPYDATASTRUCT* CopyData);

// The answer to a request message: WORKSHEET_ANSWER_SIZE bytes, word 0 = 18.
// A sheet whose records do not fit is left out (and logged).
TArray<uint8> WorkSheet_BuildAnswer(const uint8* Message, int32 Size);

// Writes the rows and labels of a write-back message. Every chunk is checked
// against the message first; a message with a chunk that does not fit is
// refused whole (false, logged) and changes nothing. A sheet with an id past
// the sheet set, more rows than the sheet or another row size is left out.
bool WorkSheet_ApplyWriteBack(const uint8* Message, int32 Size);
