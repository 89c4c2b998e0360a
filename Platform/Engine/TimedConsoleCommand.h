// An actor that runs a console command once its delay has passed.
#pragma once

#include "Platform/Engine/World.h"

// While bBenchmark is set the actor keeps the engine's benchmark flag on
// from its start until its command runs, so the frames between are measured.
class ATimedConsoleCommand : public AActor
{
    DECLARE_CLASS(ATimedConsoleCommand, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    float Delay = 3.0f; // seconds of game time
    FString Command;
    bool bBenchmark = false;

    float Elapsed = 0.0f;
    bool bFired = false;
};
