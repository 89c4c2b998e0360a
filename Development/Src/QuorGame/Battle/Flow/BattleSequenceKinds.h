// The entry types of t_battle_sequence_list (command_type and command_src),
// apart from the list's records so that the effect timeline, which plays the
// list below the plan data's generated records, reads the same names.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Entry types (command_type and command_src).
inline constexpr int32 BTLSEQ_CMDTYPE_EMPTY = -1;
inline constexpr int32 BTLSEQ_CMDTYPE_CUT = -2;
inline constexpr int32 BTLSEQ_CMDTYPE_SINGLE = 0;
inline constexpr int32 BTLSEQ_CMDTYPE_MESSAGE = 100;
inline constexpr int32 BTLSEQ_CMDTYPE_LOCKUP = 1000;
inline constexpr int32 BTLSEQ_CMDTYPE_REINFORCE = 2000;
inline constexpr int32 BTLSEQ_CMDTYPE_IGNORED = 3000;
