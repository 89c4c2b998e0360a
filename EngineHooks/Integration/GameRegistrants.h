// The game's entries of the engine's registrant lists, ready for the engine
// hooks: the engine runs them in list order after its own registrants.
#pragma once

#include "Platform/Engine/EngineHooks.h"

// "Engine" (the game's classes of the engine package), "QuorGame" (with its
// sister packages), "QuorEditor", "OnlineSubsystemPC".
TArray<FEngineRegistrant> GetGameClassRegistrants();
// "Engine" (the game's event names of the engine package), "QuorGame"
// (with its sister packages), "QuorEditor", "OnlineSubsystemPC".
TArray<FEngineRegistrant> GetGameNameRegistrants();
