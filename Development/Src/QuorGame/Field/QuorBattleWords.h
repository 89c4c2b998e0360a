// The bits of a battle pawn's words, one name per meaning: the pawn's own
// flag word, its battle-state word and the battle uses of the actor's first
// flag word and status byte.
#pragma once

#include "Platform/Engine/Actor.h"

// AQuorPawnBase::PawnFlags.
inline constexpr uint32 PAWNFLAG_FootIk = 0x2;
inline constexpr uint32 PAWNFLAG_TurnStageA = 0x4;
inline constexpr uint32 PAWNFLAG_TurnStageB = 0x8;
inline constexpr uint32 PAWNFLAG_TurnStageEnd = 0x10;
inline constexpr uint32 PAWNFLAG_TurnStageMask =
    PAWNFLAG_TurnStageA | PAWNFLAG_TurnStageB | PAWNFLAG_TurnStageEnd;

// AQuorPawnBase::BattleStateBits.
inline constexpr uint32 BATTLESTATE_Leader = 0x1;
inline constexpr uint32 BATTLESTATE_Step = 0x2;
inline constexpr uint32 BATTLESTATE_MayCover = 0x4;
inline constexpr uint32 BATTLESTATE_Important = 0x8;
inline constexpr uint32 BATTLESTATE_DistanceHide = 0x10; // also the turn stage a new pawn starts in
inline constexpr uint32 BATTLESTATE_HitAnimHold = 0x20;
inline constexpr uint32 BATTLESTATE_Idle = 0x40;
inline constexpr uint32 BATTLESTATE_MoveLocked = 0x80; // ragdoll, out of play
inline constexpr uint32 BATTLESTATE_LowHp = 0x200;
inline constexpr uint32 BATTLESTATE_Bit400 = 0x400;
inline constexpr uint32 BATTLESTATE_ExtraUnit = 0x800;
inline constexpr uint32 BATTLESTATE_Highlighted = 0x1000; // close-up
inline constexpr uint32 BATTLESTATE_Removed = 0x4000;
inline constexpr uint32 BATTLESTATE_LinkMesh = 0x10000;        // link the mesh's linked object at creation
inline constexpr uint32 BATTLESTATE_IndicatorUnseen = 0x20000; // indicator not kept alive this step
// What a new pawn starts without.
inline constexpr uint32 BATTLESTATE_ClearedAtCreation =
    BATTLESTATE_Idle | BATTLESTATE_MoveLocked | BATTLESTATE_LowHp | BATTLESTATE_Bit400 | BATTLESTATE_Removed;

// AActor::ActorFlags as the battle uses it.
inline constexpr uint32 ACTORBATTLE_Spawned = 0x10;
inline constexpr uint32 ACTORBATTLE_Held = 0x20;
inline constexpr uint32 ACTORBATTLE_HideApplied = 0x100 | 0x200;
inline constexpr uint32 ACTORBATTLE_HideRequested = 0x400 | 0x800;
inline constexpr uint32 ACTORBATTLE_MovedByTimeline = 0x1000;
inline constexpr uint32 ACTORBATTLE_DeadWithoutDirector = 0x4000;
inline constexpr uint32 ACTORBATTLE_SceneHidden = ACTORFLAG_SceneHidden;
inline constexpr uint32 ACTORBATTLE_Shown = ACTORFLAG_Visible;

// AQuorPawnBase::StatusByte.
inline constexpr uint8 PAWNSTATUS_Placed = 0x40;
inline constexpr uint8 PAWNSTATUS_Busy = 0x80;
