// Pawns: the actors controllers drive, walking on the ground.
#pragma once

#include "Platform/Engine/World.h"

class APawn : public AActor
{
    DECLARE_CLASS(APawn, AActor, CLASS_None, Engine)

public:
    APawn* GetAPawn() override { return this; }
};
