// The battle script's turn, command-sequence and critical-trigger built-ins
// over the battle effect actor, and the install of what the actor and the
// battle host ask of each other.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Fills the battle effect actor's links (the battle logic by name, the
// battle host, the AI map) and the host's links to the actor (idle slots,
// idle step, sequence step and the current entry). Once; done at start-up.
void VFXVorl_InstallBattleActorLinks();

namespace VorlBuiltins
{
int32 _Prog_InitBtlCmdSeq();
int32 _Prog_RunBtlCmdSeq();
int32 _Prog_IsRunBtlCmdSeq();
int32 _Prog_SetBackBtlCmd(int32 Row);
int32 _Prog_RefreshBtlCmd();
int32 _Prog_CutSequenceList(int32 N);
int32 _Prog_TurnStart();
int32 _Prog_TurnEnd();
int32 _Prog_TurnEnd_0();
int32 _Prog_StartCriticalTriggerInput(int32 Unit, int32 bOpenMenu, int32 A, int32 B, int32 C, int32 D,
                                      int32 E);
} // namespace VorlBuiltins
