/*
 * Allocates and frees the two zeroed blocks a trail payload points into. Each block is carved into
 * back-to-back arrays, so only Points and EdgesA own memory and the other pointers die with them.
 */
#include "Development/Src/VFX/Particle/VFXTrailPayload.h"

#include <cstdlib>

bool AllocateTrailBlocks(FVFXTrailPayload& Payload, int32 N, int32 P, bool bEdges)
{
    // Old blocks go first, so the payload's pointers must be null or from an earlier call; a bad N
    // also leaves it empty.
    ReleaseTrailBlocks(Payload);
    if (N <= 0)
        return false;
    const size_t Control = P > 0 ? size_t(P) : 0;
    // N = 10 and P = 4 take 24 vectors, with the control points starting at 20.
    auto* First = static_cast<FVector*>(std::calloc(2 * size_t(N) + Control, sizeof(FVector)));
    FVector* Second = nullptr;
    if (First && bEdges)
        Second = static_cast<FVector*>(std::calloc(2 * size_t(N) + 2 * Control, sizeof(FVector)));
    if (!First || (bEdges && !Second))
    {
        std::free(First);
        return false;
    }
    Payload.Points = First;
    Payload.OldPoints = First + N;
    Payload.ControlPoints = Control ? First + 2 * N : nullptr;
    if (Second)
    {
        Payload.EdgesA = Second;
        Payload.EdgesB = Second + N;
        Payload.ControlEdgesA = Control ? Second + 2 * N : nullptr;
        Payload.ControlEdgesB = Control ? Second + 2 * N + Control : nullptr;
    }
    return true;
}

void ReleaseTrailBlocks(FVFXTrailPayload& Payload)
{
    std::free(Payload.Points);
    std::free(Payload.EdgesA);
    Payload.Points = Payload.OldPoints = Payload.ControlPoints = nullptr;
    Payload.EdgesA = Payload.EdgesB = Payload.ControlEdgesA = Payload.ControlEdgesB = nullptr;
    Payload.TimeSinceRecord = 0.0f;
    Payload.ValidCount = 2;
}
