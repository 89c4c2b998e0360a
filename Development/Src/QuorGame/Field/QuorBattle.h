// The battle host actor (keyed world actor 3).
//
// Least form until the battle host is built: the class object the
// timeline system registers and the host's running bit.
#pragma once

#include "Platform/Engine/Actor.h"

class AQuorBattle : public AActor
{
    DECLARE_CLASS(AQuorBattle, AActor, CLASS_None, QuorGame)
public:
    // Set while the host runs its battle (the host issue steps it).
    bool bBattleRunning = false;
};

// Whether a battle host is in its running state.
bool QuorBattle_IsRunning();
