// The battle host actor (keyed world actor 3).
//
// Least form until the battle host is built: the class object the
// timeline system registers, the host's running bit and its pawn table.
#pragma once

#include "Platform/Engine/Actor.h"

class AQuorPawnBase;

// Slots 0..79 are the units (union x 5 + position), 80..89 the demise ring.
inline constexpr int32 QUOR_UNIT_PAWN_SLOTS = 90;

class AQuorBattle : public AActor
{
    DECLARE_CLASS(AQuorBattle, AActor, CLASS_None, QuorGame)
public:
    // Set while the host runs its battle (the host issue steps it).
    bool bBattleRunning = false;

    // The pawn of a slot; null for an empty slot or an index outside 0..89.
    // The flag changes nothing.
    AQuorPawnBase* GetUnitPawn(int32 Index, bool bFlag = false) const;

    AQuorPawnBase* UnitPawns[QUOR_UNIT_PAWN_SLOTS] = {};
};

// Whether a battle host is in its running state.
bool QuorBattle_IsRunning();
