// The game's side of every battle start and end: the battle's generators
// seeded alike, on the benchmark its commands decided without a player, the
// field's encounter handed to the battle's entry, and the battle's start and
// outcome (winner, turns) in the log.
#pragma once

// Installs the timeline manager's battle start and end hooks and the
// battle course's encounter records.
void Launch_InstallBattleHooks();
