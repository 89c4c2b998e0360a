#include "EngineHooks/Integration/GameRegistrants.h"

#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"
#include "EngineHooks/Integration/EngineGameClasses.h"

TArray<FEngineRegistrant> GetGameClassRegistrants()
{
    return {
        {TEXT("Engine"), &EnginePackageGameClassRegistrant},
        {TEXT("QuorGame"), &QuorGame_ClassRegistrant},
        // The editor program registers the editor module's classes itself; the
        // game does not carry them.
        {TEXT("QuorEditor"), [] {}},
        // No online subsystem on this platform.
        {TEXT("OnlineSubsystemPC"), [] {}},
    };
}

TArray<FEngineRegistrant> GetGameNameRegistrants()
{
    return {
        {TEXT("Engine"), &RegisterEnginePackageNames},
        {TEXT("QuorGame"), &QuorGame_RegisterNames},
        {TEXT("QuorEditor"), &QuorGame_RegisterEditorModuleNames},
        {TEXT("OnlineSubsystemPC"), [] {}},
    };
}
