// The game's steps in the engine's frame and in a world's life: the
// draw-mode hooks and effect clocks of the world tick, the screen effect's
// commit around the particle render-data update, the field step, the level
// hooks with the level initialiser and the first begin-play's start-up steps.
#pragma once

#include "Platform/Engine/World.h"

// Fills the world's hooks with the game's steps (the slots of other steps
// are left as they are).
void InstallGameWorldHooks(FWorldHooks& Hooks);

// The steps one by one, in the order the world runs them.
void Game_WorldTickStart(float RawDeltaSeconds);
float Game_EffectTimeScale();
void Game_PreParticleUpdate();
void Game_PostParticleUpdate();
void Game_WorldTickEnd(float DeltaSeconds);
void Game_WorldBeginPlay(UWorld* World);
void Game_WorldBeganPlay(UWorld* World);
void Game_LevelAdded(UWorld* World, ULevel* Level);
void Game_LevelRemoved(UWorld* World, ULevel* Level);
