// Volumes: convex regions of the level.
#pragma once

#include "Platform/Engine/World.h"

class AVolume : public AActor
{
    DECLARE_CLASS(AVolume, AActor, CLASS_None, Engine)

public:
    bool IsVolumeBrush() const override { return true; }
};
