// A numbered place of a field level where the player arrives after a map jump.
#pragma once

#include "Platform/Engine/NavigationPoint.h"

class AQuorFieldPlayerStart : public ANavigationPoint
{
    DECLARE_CLASS(AQuorFieldPlayerStart, ANavigationPoint, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);

    // The entry number a jump asks for.
    int32 Number = 0;
};
