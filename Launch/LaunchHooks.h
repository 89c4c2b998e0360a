// Installs the game's side of the engine loop into the engine's hooks.
#pragma once

#include "Platform/Engine/EngineHooks.h"

void Launch_InstallEngineHooks(FEngineHooks& Hooks);

// The steps behind the hooks, callable on their own.
void Launch_PreInitStart();
void Launch_PreInitAfterBasics(const FString& DefaultMapName);
void Launch_PreInitGameSettings();
void Launch_InitAfterStartupPackages();
void Launch_InitAfterEngineObject();
// The start-up movies, on the main game map or the benchmark map only.
void Launch_InitMovieSteps();
void Launch_InitCreateCanvasScene();
void Launch_FrameStart();
void Launch_ExitAfterPreExit();
void Launch_ExitLast();
