// Navigation points: places in a level that paths and moves aim for.
#pragma once

#include "Platform/Engine/Actor.h"

class ANavigationPoint : public AActor
{
    DECLARE_CLASS(ANavigationPoint, AActor, CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    bool bBlocked = false; // not to be moved to
};

class APathNode : public ANavigationPoint
{
    DECLARE_CLASS(APathNode, ANavigationPoint, CLASS_None, Engine)
};
