// The battle host actor (keyed world actor 3).
//
// Least form until the battle host is built: the class object the
// timeline system registers.
#pragma once

#include "Platform/Engine/Actor.h"

class AQuorBattle : public AActor
{
    DECLARE_CLASS(AQuorBattle, AActor, CLASS_None, QuorGame)
};
