/*
 * Adds up tick time and runs the command once, in the first tick where the sum reaches the delay:
 * with a delay of 3 and ticks of 2 seconds, that is the second tick, at 4.
 */
#include "Platform/Engine/TimedConsoleCommand.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"

IMPLEMENT_CLASS(ATimedConsoleCommand)

void ATimedConsoleCommand::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ATimedConsoleCommand, Delay, CPF_Edit);
    VDK_PROPERTY(ATimedConsoleCommand, Command, CPF_Edit);
    VDK_PROPERTY(ATimedConsoleCommand, Elapsed, CPF_Transient);
    VDK_PROPERTY(ATimedConsoleCommand, bFired, CPF_Transient);
}

void ATimedConsoleCommand::Tick(float DeltaSeconds)
{
    if (bFired)
        return;
    Elapsed += DeltaSeconds;
    if (Elapsed < Delay)
        return;
    // Set before Exec, so a command that leads back into Tick does not run twice.
    bFired = true;
    GLog->Logf(TEXT("%s: console command \"%s\" after %.2f s"), *GetName(), *Command, double(Elapsed));
    if (GEngine)
        GEngine->Exec(*Command);
}
