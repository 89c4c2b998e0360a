// The world's debug lines: lines drawn for one frame, or kept (persistent)
// until they are flushed.
#pragma once

#include "Platform/Core/Math.h"

#include <vector>

class UWorld;

struct FDebugLine
{
    FVector Start;
    FVector End;
    FColor Color;
    bool bPersistent = false;
};

void DrawDebugLine(UWorld* World, const FVector& Start, const FVector& End, FColor Color, bool bPersistent);
// Drops the persistent lines (bPersistent) or the frame's lines of World.
void FlushDebugLines(UWorld* World, bool bPersistent);
// The lines of World in the order they were drawn; empty for none.
const std::vector<FDebugLine>& GetDebugLines(const UWorld* World);
