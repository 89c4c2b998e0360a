// What the Matinee tests and the Matinee benchmark share.
#pragma once

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"

// The effect tracks' slow motion and map colour land on this hook (its base
// keeps the map colour).
class FMatineeTestVFXHook : public CVFXAbstractClass
{
public:
    float GetTimeScale() override { return Scale; }
    void SetTimeScale(float InScale) override { Scale = InScale; }
    float Scale = 1.0f;
};
