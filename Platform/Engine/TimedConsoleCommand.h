// An actor that runs a console command once its delay has passed.
#pragma once

#include "Platform/Engine/World.h"

class ATimedConsoleCommand : public AActor
{
    DECLARE_CLASS(ATimedConsoleCommand, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    void Tick(float DeltaSeconds) override;

    float Delay = 3.0f; // seconds of game time
    FString Command;

    float Elapsed = 0.0f;
    bool bFired = false;
};
